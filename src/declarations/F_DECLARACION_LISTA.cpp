#include "F_DECLARACION_LISTA.h"

#include "AvisosNuevaDeclaracion.h"
#include "DestinosDeclaracion.h"
#include "F_PERIODO.h"
#include "MovimientosDeclaracion.h"
#include "forms/ServiciosDeclaraciones.h"

#include "components/GestorGrid.h"
#include "components/GrupoControles.h"
#include "core/CursorEspera.h"
#include "core/ErrorTrap.h"
#include "core/Geometry.h"
#include "core/Prompts.h"
#include "core/RuntimeError.h"
#include "core/Text.h"
#include "forms/AnchosRejilla.h"
#include "forms/Diseno.h"
#include "forms/Emblema.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/FuncConversionYColecciones.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

namespace {

const QString kPantalla = QStringLiteral("F_DECLARACION_LISTA");
const QString kLista = QStringLiteral("LISTA_DECLARACIONES");
const QString kFila = QStringLiteral("CABECERA");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kDeclaracion = QStringLiteral("DECLARACION");

constexpr int kAnchoMarco = 8955; // the design's; the grid's columns may widen it
constexpr int kAltoMarco = 6285;
constexpr int kAnchoRejilla = 7245;
constexpr int kAnchoNombre = 5925; // the declarant's name, right of the tax number
constexpr int kAltoBoton = 405;

// The design, in twips, in the order the focus moves. The filter boxes of
// the year, the model and the result type are wider than the design's, so
// that every entry fits in either language.
using Diseno::Tipo;
using Diseno::twips;
const Diseno::FilaDiseno kDiseno[] = {
    {"Fra", 0, Tipo::Panel, nullptr, twips(60, 90, kAnchoMarco, kAltoMarco)},
    {"imgEscudo", -1, Tipo::Etiqueta, "Fra_0", twips(20, 100, 320, 315)},
    {"lblTitulo", 0, Tipo::Etiqueta, "Fra_0", twips(340, 100, 8590, 315)},
    {"lblDat", 1, Tipo::Etiqueta, "Fra_0", twips(210, 630, 1320, 315)},
    {"lblDat", 0, Tipo::Etiqueta, "Fra_0", twips(1530, 630, kAnchoNombre, 315)},
    {"lbl", 0, Tipo::Etiqueta, "Fra_0", twips(210, 1080, 1200, 240)},
    {"cbo", 0, Tipo::Combo, "Fra_0", twips(210, 1320, 1200, 315)},
    {"lbl", 1, Tipo::Etiqueta, "Fra_0", twips(1530, 1080, 1200, 240)},
    {"cbo", 1, Tipo::Combo, "Fra_0", twips(1530, 1320, 1200, 315)},
    {"lbl", 2, Tipo::Etiqueta, "Fra_0", twips(2850, 1080, 1575, 240)},
    {"cbo", 2, Tipo::Combo, "Fra_0", twips(2850, 1320, 1575, 315)},
    {"lbl", 4, Tipo::Etiqueta, "Fra_0", twips(4545, 1080, 1575, 240)},
    {"cbo", 4, Tipo::Combo, "Fra_0", twips(4545, 1320, 1575, 315)},
    {"lbl", 3, Tipo::Etiqueta, "Fra_0", twips(6240, 1080, 2250, 240)},
    {"cbo", 3, Tipo::Combo, "Fra_0", twips(6240, 1320, 2250, 315)},
    {"grdDeclaraciones", -1, Tipo::Propio, "Fra_0", twips(210, 1800, kAnchoRejilla, 4395)},
    {"Cmd", 0, Tipo::Boton, "Fra_0", twips(7560, 1830, 1200, kAltoBoton)},
    {"Cmd", 1, Tipo::Boton, "Fra_0", twips(7560, 2280, 1200, kAltoBoton)},
    {"Cmd", 2, Tipo::Boton, "Fra_0", twips(7560, 2730, 1200, kAltoBoton)},
    {"Cmd", 5, Tipo::Boton, "Fra_0", twips(7560, 3180, 1200, kAltoBoton)},
    {"Cmd", 4, Tipo::Boton, "Fra_0", twips(7560, 5790, 1200, kAltoBoton)},
    {"Cmd", 3, Tipo::Boton, "Fra_0", twips(8280, 630, 435, kAltoBoton)},
};

// The filter of each box: field and operator.
struct Filtro {
    const char* campo;
    const char* operador;
};
const Filtro kFiltros[5] = {{"EJERCICIO", "="},
                            {"MODELO", "="},
                            {"PER_ORDEN_DESDE", ">="},
                            {"TIPO_RDO", "="},
                            {"PER_ORDEN_HASTA", "<="}};

// Column widths in twips (0 hides) and alignments (1 left, 4 centre, 7 right),
// by position in the row; two columns of each pair show one language. The
// year, model, sequence and amount-to-compensate columns are a little wider
// than the design's, so that their titles fit in either language. The
// amount to refund (17) is shown too, so that a refund return's row shows
// its refund.
struct Columna {
    int anchoC, anchoE, alineacion;
};
const Columna kColumnas[22] = {
    {0, 0, 1},       {900, 900, 4},   {750, 750, 4},   {0, 0, 1},       {1500, 0, 1},    {0, 1500, 1},
    {1080, 1080, 7}, {1200, 1200, 7}, {1200, 1200, 7}, {1200, 1200, 7}, {1500, 1500, 7}, {1200, 1200, 7},
    {1200, 1200, 4}, {1800, 0, 1},    {0, 1800, 1},    {0, 0, 1},       {1200, 1200, 7}, {0, 0, 7},
    {0, 0, 7},       {0, 0, 7},       {0, 0, 7},       {0, 0, 7}};

// Shows the stored values of one column as the screens show them.
class TextoDeColumna : public QStyledItemDelegate {
public:
    TextoDeColumna(std::function<QString(const QString&)> mostrar, QObject* parent)
        : QStyledItemDelegate(parent), m_mostrar(std::move(mostrar)) {}
    QString displayText(const QVariant& valor, const QLocale&) const override {
        return m_mostrar(valor.toString());
    }

private:
    std::function<QString(const QString&)> m_mostrar;
};

QString strTodos(const QString& strIdioma) {
    return textFor(strIdioma, QStringLiteral("(Todos)"), QStringLiteral("(Denak)"));
}

} // namespace

F_DECLARACION_LISTA::F_DECLARACION_LISTA(QWidget* parent) : F_DECLARACION_LISTA(nuevoGestorGrid(), parent) {}

F_DECLARACION_LISTA::F_DECLARACION_LISTA(std::unique_ptr<GestorGrid> grid, QWidget* parent)
    : VentanaHija(QStringLiteral("Mnu"), parent), m_grid(std::move(grid)) {
    setObjectName(kPantalla);
    setWindowTitle(QStringLiteral("Declaraciones"));
    const Diseno::Controles c = Diseno::Construir(
        this, kDiseno, [](const Diseno::FilaDiseno&, QWidget* padre) { return new QTableView(padre); },
        Diseno::Foco::PorFilas);
    Fra[0] = c.control<QFrame>(QStringLiteral("Fra"), 0);
    imgEscudo = c.control<QLabel>(QStringLiteral("imgEscudo"));
    imgEscudo->setPixmap(pixEmblema(imgEscudo->size()));
    lblTitulo[0] = c.control<QLabel>(QStringLiteral("lblTitulo"), 0);
    lblTitulo[0]->setAutoFillBackground(true);
    lblTitulo[0]->setStyleSheet(
        QStringLiteral("background-color: rgb(0, 0, 128); color: white; padding-left: 4px;"));
    QFont titulo = lblTitulo[0]->font();
    titulo.setPointSize(12);
    titulo.setBold(true);
    lblTitulo[0]->setFont(titulo);
    for (int i = 0; i < 2; ++i) {
        lblDat[i] = c.control<QLabel>(QStringLiteral("lblDat"), i);
        lblDat[i]->setStyleSheet(QStringLiteral(
            "background-color: rgb(255, 255, 192); border: 1px solid gray; padding-left: 2px;"));
        QFont dato = lblDat[i]->font();
        dato.setBold(true);
        lblDat[i]->setFont(dato);
    }
    for (int i = 0; i < 5; ++i) {
        lbl[i] = c.control<QLabel>(QStringLiteral("lbl"), i);
        cbo[i] = c.control<QComboBox>(QStringLiteral("cbo"), i);
        cbo[i]->setEditable(false);
        connect(cbo[i], &QComboBox::currentIndexChanged, this, [this, i] { cbo_Click(i); });
    }
    grdDeclaraciones = c.control<QTableView>(QStringLiteral("grdDeclaraciones"));
    grdDeclaraciones->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDeclaraciones->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDeclaraciones->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(grdDeclaraciones, &QTableView::doubleClicked, this, [this] {
        try {
            const int fila = lngFilaValida();
            if (fila > 0) MostrarDeclaracion(fila);
        } catch (...) {
        }
    });
    for (int i = 0; i < 6; ++i) {
        Cmd[i] = c.control<QPushButton>(QStringLiteral("Cmd"), i);
        Cmd[i]->setAutoDefault(false);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    Cmd[3]->setText(QStringLiteral("?"));
}

F_DECLARACION_LISTA::~F_DECLARACION_LISTA() = default;

DataObjectPtr F_DECLARACION_LISTA::Declarante() const {
    return colDatos->object(kDeclarante);
}

void F_DECLARACION_LISTA::Avisar(const QString& strTexto, const QString& strTitulo) {
    msgBox(strTexto, Msg::Information, strTitulo);
}

// ---- Loading, size and closing

void F_DECLARACION_LISTA::Form_Load() {
    StepRunner pasos(QStringLiteral("Carga de la pantalla"));
    VarGlobal& g = varGlobal();
    m_booCargando = true;
    pasos.step([&] {
        g.objGestorPantallas->colPantallasInicio(kPantalla)->booInicializarPantalla(this, strIdioma, true);
    });
    pasos.step([&] {
        for (int columna : {3, 7, 9, 15, 18})
            m_grid->MarcarColumna(columna);
        m_grid->AgregarBotonSeleccion(QStringLiteral("Cmd"), 1);
        m_grid->AgregarBotonSeleccion(QStringLiteral("Cmd"), 2);
        m_grid->AgregarBotonSeleccion(QStringLiteral("cmd"), 5);
    });
    pasos.step([&] {
        const QString nif =
            g.objGestorObjetos->vntValor(kDeclarante, QStringLiteral("NIF"), *Declarante()).toText();
        m_grid->AgregarFiltro(QStringLiteral("NIF"), QStringLiteral("="), Value(nif), QString());
    });
    pasos.step([&] {
        const bool castellano = spanishWhenC(strIdioma);
        for (int i = 0; i < 22; ++i)
            m_grid->FormatearColumna(i + 1, castellano ? kColumnas[i].anchoC : kColumnas[i].anchoE,
                                     kColumnas[i].alineacion);
    });
    pasos.step([&] {
        m_grid->Inicializar(g.objGestorPantallas.ref(), g.objGestorConexionesSQL.ref(),
                            g.objBDEscritura.ref(), g.objGestorObjetos.ref(), this, kLista, kFila, strIdioma,
                            grdDeclaraciones);
        ConectarSeleccion();
    });
    pasos.step([&] { FormatearTextos(); });
    pasos.step([&] { booCargarGridDeclaraciones(false); });
    pasos.step([&] { CargarValoresCombo(); });
    pasos.step([&] {
        g.objGestorPantallas->colPantallas(kPantalla)->boomem_pan(this, colDatos, g.objGestorObjetos.ref(),
                                                                  strIdioma);
    });
    // The grid's width follows its columns, the name's label the longest name.
    pasos.step([&] {
        m_lngAnchoNombre = Diseno::intAnchoEtiqueta(
            lblDat[0], Diseno::strTextoMayor(QStringLiteral("DECLARANTE"), QStringLiteral("NOMBRE")));
    });
    pasos.step([&] { Form_Resize(); });
    m_booCargando = false;
}

void F_DECLARACION_LISTA::resizeEvent(QResizeEvent* event) {
    VentanaHija::resizeEvent(event);
    Form_Resize();
}

void F_DECLARACION_LISTA::Form_Resize() {
    trappedVoid(QStringLiteral("Form_Resize"), [&] {
        AjustarAnchoRejilla();
        // Centred, a button's height above the middle; never pushed out at the top or left.
        const int left = qMax(0, (pixelsToTwips(width()) - Diseno::intWidth(Fra[0])) / 2);
        const int top = qMax(0, (pixelsToTwips(height()) - kAltoMarco) / 2 - kAltoBoton);
        Diseno::Mover(Fra[0], left, top);
    });
}

// The grid takes the width its shown columns need, and the declarant's
// name label the width of the longest name the name box takes, as far as
// the window has room, so that no horizontal scroll bar hides the last
// columns and no name is cut; the frame, the title bar and the buttons on
// the right move with their edge.
void F_DECLARACION_LISTA::AjustarAnchoRejilla() {
    const int columnas = grdDeclaraciones->horizontalHeader()->length();
    if (columnas <= 0) return; // not formatted yet
    const int borde = 2 * grdDeclaraciones->frameWidth() +
                      grdDeclaraciones->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                             grdDeclaraciones->verticalScrollBar());
    // In twips, from the design's widths; one pixel to spare for the rounding.
    const int falta =
        qMax(pixelsToTwips(columnas + borde + 1) - kAnchoRejilla, m_lngAnchoNombre - kAnchoNombre);
    const int extra = qBound(0, falta, qMax(0, pixelsToTwips(width()) - kAnchoMarco));
    const int cambio = extra - m_lngAnchoExtra;
    if (cambio == 0) return;
    m_lngAnchoExtra = extra;
    Diseno::Ensanchar(grdDeclaraciones, cambio,
                      {{lblTitulo[0], lblDat[0]}, {std::begin(Cmd), std::end(Cmd)}});
}

void F_DECLARACION_LISTA::closeEvent(QCloseEvent* event) {
    // Not while the editor opened from here is open: it comes back to this window.
    if (m_booEditorAbierto) {
        event->ignore();
        return;
    }
    VentanaHija::closeEvent(event);
}

// ---- The grid

bool F_DECLARACION_LISTA::booCargarGridDeclaraciones(bool booReseleccionar) {
    return trapped(QStringLiteral("Cargar Grid Declaración"), false, [&] {
        VarGlobal& g = varGlobal();
        // The reload runs start to end without processing events, so no user
        // input reaches the window meanwhile; the grid repaints itself.
        const CursorEspera espera;
        CollectionPtr claves;
        if (booReseleccionar && colDatos->hasObject(kDeclaracion))
            claves = g.objGestorIVA->ObtenerClaves(*Declarante(), *colDatos->object(kDeclaracion));
        m_grid->LimpiarClavesSeleccion();
        m_grid->strIdioma(strIdioma);
        if (claves)
            for (const char* campo : {"NIF", "EJERCICIO", "MODELO", "PERIODO", "SECUENCIA"})
                m_grid->AgregarClaveSeleccion(claves->item(QLatin1String(campo)));
        int estado = 0;
        m_grid->CargarFilas(
            {QStringLiteral("EJERCICIO"), QStringLiteral("PER_ORDEN_DESDE"), QStringLiteral("SECUENCIA")},
            estado);
        ConectarSeleccion();
        AjustarColumnas();
        return true;
    });
}

// No column is narrower than its title or what it shows, in the window's
// font: the design's widths are a minimum, and the grid grows with them.
void F_DECLARACION_LISTA::AjustarColumnas() {
    QHeaderView* cabecera = grdDeclaraciones->horizontalHeader();
    const QAbstractItemView* vista = grdDeclaraciones;
    bool cambio = false;
    for (int c = 0; c < cabecera->count(); ++c) {
        if (cabecera->isSectionHidden(c)) continue;
        const int necesita = qMax(cabecera->sectionSizeHint(c), vista->sizeHintForColumn(c));
        if (necesita <= cabecera->sectionSize(c)) continue;
        cabecera->resizeSection(c, necesita);
        cambio = true;
    }
    if (cambio) Form_Resize();
}

// Amounts as every screen shows them ("1.430,30", a zero left blank), and
// the filing mark in words of the language.
void F_DECLARACION_LISTA::FormatearTextos() {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    const QStringList campos = objetos.lstNombresCampos(kFila);
    for (int c = 0; c < campos.size(); ++c) {
        const QString tipo = objetos.strTipoCampo(kFila, campos[c]);
        std::function<QString(const QString&)> mostrar;
        if (campos[c].compare(QLatin1String("DESTINO"), Qt::CaseInsensitive) == 0) {
            const QHash<QString, QString> palabras = textosDestino(strIdioma);
            mostrar = [palabras](const QString& marca) { return palabras.value(trimBlanks(marca), marca); };
        } else if (tipo == QLatin1String("IMPORTE") || tipo == QLatin1String("PORCENTAJE")) {
            const auto decimales = static_cast<std::int16_t>(objetos.intDecimalesCampo(kFila, campos[c]));
            const bool miles = tipo == QLatin1String("IMPORTE");
            mostrar = [decimales, miles](const QString& guardado) {
                Currency importe;
                // A value that is no stored amount is shown as it is, never hidden.
                if (!Currency::tryFromPlainText(trimBlanks(guardado), importe)) return guardado;
                return FuncConversionYColecciones::strCurrencyMEM_PAN(importe, miles, decimales, false);
            };
        } else {
            continue;
        }
        grdDeclaraciones->setItemDelegateForColumn(c,
                                                   new TextoDeColumna(std::move(mostrar), grdDeclaraciones));
    }
}

void F_DECLARACION_LISTA::ConectarSeleccion() {
    // The grid tells the component of every change of its selection (a new
    // model brings a new selection model).
    QItemSelectionModel* s = grdDeclaraciones->selectionModel();
    if (!s || s == m_seleccion) return;
    m_seleccion = s;
    connect(s, &QItemSelectionModel::selectionChanged, this, [this] {
        try {
            m_grid->CambiarSeleccion(grdDeclaraciones, lngFilaMarcada(grdDeclaraciones));
        } catch (...) {
        }
    });
}

int F_DECLARACION_LISTA::lngFilaValida() const {
    const int filas = m_grid->lngNumeroFilas();
    const int fila = m_grid->lngFilaSeleccionada();
    return filas >= 1 && fila > 0 && fila <= filas ? fila : 0;
}

// ---- The filter boxes

void F_DECLARACION_LISTA::CargarValoresCombo() {
    trappedVoid(QStringLiteral("Cargar valores combo"), [&] {
        const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
        for (QComboBox* c : cbo) {
            const QSignalBlocker bloqueo(c);
            c->clear();
        }
        auto marca = [&](const char* campo) {
            return objetos.vntValor(kDeclarante, QLatin1String(campo), *Declarante()).toText() ==
                   QLatin1String("S");
        };
        const bool mensual = marca("SIT_TRIB_GE") || marca("SIT_TRIB_EXP");
        const bool euskera = strIdioma == QLatin1String("E");
        const QString periodos = QStringLiteral("PER_%1_%2")
                                     .arg(euskera ? QStringLiteral("EUS") : QStringLiteral("CAS"),
                                          mensual ? QStringLiteral("M") : QStringLiteral("T"));
        CargarCombo(0, QStringLiteral("EJERCICIO"));
        CargarCombo(1, QStringLiteral("MODELO"));
        CargarCombo(2, periodos);
        CargarCombo(4, periodos);
        CargarCombo(3, QStringLiteral("TIPO_RDO"));
        // Every box on its all-entry: with no filter active this changes nothing.
        for (int i = 0; i < 5; ++i) {
            {
                const QSignalBlocker bloqueo(cbo[i]);
                cbo[i]->setCurrentIndex(-1);
            }
            cbo[i]->setCurrentIndex(0);
        }
    });
}

void F_DECLARACION_LISTA::CargarCombo(int index, const QString& strTipo) {
    trappedVoid(QStringLiteral("Cargar combo"), [&] {
        VarGlobal& g = varGlobal();
        QComboBox* c = cbo[index];
        const QSignalBlocker bloqueo(c);
        c->addItem(strTodos(strIdioma));
        Collection filas;
        const SentenciaSQL consulta(
            QStringLiteral("SELECT VALOR, ORDEN FROM DECLARACION_COMBOS WHERE TIPO = ? ORDER BY ORDEN"),
            {Value(strTipo)});
        if (!g.objBDLectura->booConsultar(consulta, filas))
            throw RuntimeError(g.objBDLectura->strUltimoError());
        const Collection& resDec = *g.colListas->object<Collection>(QStringLiteral("RES_DEC"));
        for (int i = 1; i <= filas.count(); ++i) {
            const auto fila = filas.objectAt<Collection>(i);
            const QString v = fila->item(1).toText();
            // Each entry keeps the value of its condition as its data: the
            // period's order as two digits, the result type's code.
            if (index == 2 || index == 4) {
                c->addItem(v, QStringLiteral("%1").arg(fila->item(2).toInt(), 2, 10, QLatin1Char('0')));
            } else if (index == 3) {
                const Value* item = resDec.find(QStringLiteral("K_") + v);
                const QString texto =
                    item ? item->as<Collection>()->text(spanishWhenC(strIdioma) ? QStringLiteral("DES_CAS")
                                                                                : QStringLiteral("DES_EUS"))
                         : v;
                c->addItem(texto, v);
            } else {
                c->addItem(v, v);
            }
        }
    });
}

void F_DECLARACION_LISTA::cbo_Click(int index) {
    trappedVoid(QStringLiteral("Selección combo"), [&] {
        if (index < 0 || index > 4) return;
        const int i = cbo[index]->currentIndex();
        // An index that cannot be read counts as the all-entry.
        const bool todos = i <= 0;
        if (!booFiltro[index] && todos) return;
        const QString campo = QLatin1String(kFiltros[index].campo);
        if (booFiltro[index] || todos) m_grid->QuitarFiltro(campo);
        booFiltro[index] = !todos;
        if (!todos) {
            const QString descriptor =
                varGlobal().objGestorConexionesSQL->strDescriptorCampoLista(kLista, kFila, campo);
            m_grid->AgregarFiltro(campo, QLatin1String(kFiltros[index].operador),
                                  Value(cbo[index]->itemData(i).toString()), descriptor);
        }
        booCargarGridDeclaraciones(!m_booCargando && colDatos->count() > 1);
    });
}

void F_DECLARACION_LISTA::QuitarSeleccion() {
    trappedVoid(QStringLiteral("Quitar selección"), [&] {
        for (QComboBox* c : cbo)
            if (c->currentIndex() != 0 && c->count() > 0) c->setCurrentIndex(0);
    });
}

// ---- The buttons

void F_DECLARACION_LISTA::Cmd_Click(int index) {
    trappedVoid(QStringLiteral("cmd_click"), [&] {
        VarGlobal& g = varGlobal();
        switch (index) {
        case 0:
            if (booNuevaDeclaracion()) {
                QuitarSeleccion();
                // The new return, by its key, whatever row the grid shows selected.
                AbrirDeclaracion(*colDatos->object(kDeclaracion));
            }
            return;
        case 1:
        case 2:
        case 5: {
            const int fila = lngFilaValida();
            if (fila <= 0) return;
            if (index == 1) MostrarDeclaracion(fila);
            if (index == 5) CopiarDeclaracion(fila);
            if (index == 2) {
                const DataObjectPtr r = m_grid->colFilas(fila);
                const QString titulo =
                    textFor(strIdioma, QStringLiteral("Borrar declaración:"),
                            QStringLiteral("Aitorpena ezabatu:")) +
                    QLatin1Char(' ') + r->text(QStringLiteral("EJERCICIO")) + QLatin1Char('-') +
                    r->text(QStringLiteral("MODELO")) + QLatin1Char('-') +
                    r->text(basqueWhenE(strIdioma) ? QStringLiteral("PER_EUS") : QStringLiteral("PER_CAS"));
                // A question that destroys defaults to No.
                if (msgBox(g.objGestorMensajes->strTextoMensaje(QStringLiteral("PAN"), 1, strIdioma),
                           Msg::YesNo | Msg::Question | Msg::DefaultButton2, titulo) == Msg::Yes)
                    BorrarDeclaracion(fila);
            }
            return;
        }
        case 3:
            g.frmPrincipal().MostrarAyuda(QStringLiteral("IVA"), QStringLiteral("LISDECS"));
            return;
        case 4: {
            const QString nif =
                g.objGestorObjetos->vntValor(kDeclarante, QStringLiteral("NIF"), *Declarante()).toText();
            {
                const CursorEspera espera;
                for (QPushButton* b : Cmd)
                    b->setEnabled(false);
                trappedVoid(QStringLiteral("cmd_click"),
                            [&] { g.frmPrincipal().ListaDeclarantes(false, nif, colAcotacionDeclarantes); });
            }
            Descargar();
            return;
        }
        default:
            return;
        }
    });
}

// ---- Opening, deleting and copying a return

void F_DECLARACION_LISTA::MostrarDeclaracion(int lngFila) {
    trappedVoid(QStringLiteral("Mostrar Declaración"), [&] { AbrirDeclaracion(*m_grid->colFilas(lngFila)); });
}

void F_DECLARACION_LISTA::AbrirDeclaracion(const Collection& clave) {
    trappedVoid(QStringLiteral("Mostrar Declaración"), [&] {
        const auto& abrir = serviciosDeclaraciones().abrirEditor;
        auto datos = DataSet::create();
        if (!m_objDeclaracion.booBAS_MEM(datos, Declarante(), clave)) {
            // A return that cannot be loaded is not opened half-loaded; the user is told.
            Avisar(textFor(strIdioma, QStringLiteral("No se ha podido cargar la declaración."),
                           QStringLiteral("Ezin izan da aitorpena kargatu.")),
                   QStringLiteral("Mostrar Declaración"));
            return;
        }
        if (!abrir) {
            Avisar(textFor(strIdioma,
                           QStringLiteral("Esta opción todavía no está disponible en el programa."),
                           QStringLiteral("Aukera hau oraindik ez dago erabilgarri programan.")),
                   QStringLiteral("Mostrar Declaración"));
            return;
        }
        colDatos = datos;
        ServiciosDeclaraciones::Editor editor;
        editor.colDatos = datos;
        editor.booSimplificado = m_objDeclaracion.strModelo == QLatin1String("310") ||
                                 m_objDeclaracion.strModelo == QLatin1String("391");
        editor.strIdioma = strIdioma;
        QPointer<F_DECLARACION_LISTA> yo(this);
        // A return moved to another year or period shows under its new key at once.
        editor.alCambiarClave = [yo](const DataSetPtr& movida) {
            if (!yo || !movida) return;
            yo->colDatos = movida;
            yo->booCargarGridDeclaraciones(true);
        };
        // The list waits, disabled, for the editor to close; then it takes the
        // editor's data set and reselects the return, also under a changed key.
        m_booEditorAbierto = true;
        setEnabled(false);
        const bool abierto = abrir(this, editor, [yo](const DataSetPtr& final) {
            if (!yo) return;
            yo->m_booEditorAbierto = false;
            yo->setEnabled(true);
            if (final) yo->colDatos = final;
            yo->booCargarGridDeclaraciones(true);
            yo->RecuperarTeclado();
        });
        if (!abierto && m_booEditorAbierto) {
            m_booEditorAbierto = false;
            setEnabled(true);
        }
    });
}

// The list disabled itself while the editor was open, so the focus left it;
// its access keys act only while the focus is inside its frame. Once the
// editor's frame has gone, the list's frame is the active one again and
// the grid, on the reselected return, has the keyboard.
void F_DECLARACION_LISTA::RecuperarTeclado() {
    QTimer::singleShot(0, this, [this] {
        if (!isEnabled()) return;
        if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()))
            if (QMdiArea* area = marco->mdiArea()) area->setActiveSubWindow(marco);
        grdDeclaraciones->setFocus(Qt::OtherFocusReason);
    });
}

void F_DECLARACION_LISTA::BorrarDeclaracion(int lngFila) {
    trappedVoid(QStringLiteral("Borrar Declaracion"), [&] {
        VarGlobal& g = varGlobal();
        // Deleted by its key, over every table of the return: a return with a
        // missing part can be deleted too.
        const DataObjectPtr fila = m_grid->colFilas(lngFila);
        const CollectionPtr claves = g.objGestorIVA->ObtenerClaves(*Declarante(), *fila);
        m_objDeclaracion.strNif = claves->text(QStringLiteral("NIF"));
        m_objDeclaracion.strModelo = claves->text(QStringLiteral("MODELO"));
        m_objDeclaracion.lngEjercicio = claves->text(QStringLiteral("EJERCICIO")).toInt();
        m_objDeclaracion.strPeriodo = claves->text(QStringLiteral("PERIODO"));
        m_objDeclaracion.lngSecuencia = claves->text(QStringLiteral("SECUENCIA")).toInt();
        auto datos = DataSet::create();
        datos->addObject(Declarante(), kDeclarante);
        bool borrada = m_objDeclaracion.booNUEVA(datos);
        if (borrada) {
            g.objGestorIVA->AsignarClaves(*datos, *claves);
            borrada = m_objDeclaracion.booELIMINAR(datos, strIdioma, 0);
        }
        if (!borrada)
            Avisar(textFor(strIdioma, QStringLiteral("No se ha podido borrar la declaración."),
                           QStringLiteral("Ezin izan da aitorpena ezabatu.")),
                   QStringLiteral("Borrar Declaracion"));
        // The list shows what is stored, after a failure too.
        booCargarGridDeclaraciones(false);
    });
}

void F_DECLARACION_LISTA::CopiarDeclaracion(int lngFila) {
    trappedVoid(QStringLiteral("Copiar Declaracion"), [&] {
        DataSetPtr copia;
        if (!booCopiarDeclaracion(Declarante(), *m_grid->colFilas(lngFila), strIdioma, copia) || !copia)
            return;
        colDatos = copia;
        booCargarGridDeclaraciones(true);
    });
}

// ---- A new return

bool F_DECLARACION_LISTA::booNuevaDeclaracion() {
    VarGlobal& g = varGlobal();
    const GestorObjetos& objetos = *g.objGestorObjetos;
    // The first failure after the dialog ends the run with its one message:
    // no question is asked for a return that will not be stored.
    StepRunner pasos(QStringLiteral("Nueva Declaracion"), true);
    auto nuevo = DataSet::create();
    m_objDeclaracion.strModelo.clear();
    m_objDeclaracion.strNif.clear();
    m_objDeclaracion.lngEjercicio = 0;
    m_objDeclaracion.strPeriodo.clear();
    m_objDeclaracion.lngSecuencia = 0;
    bool aceptado = false;
    pasos.step([&] { nuevo->addObject(Declarante(), kDeclarante); });
    // booNUEVA and CalcularSecuencia tell their own failures: one box each, never a second one here.
    pasos.check([&] { return m_objDeclaracion.booNUEVA(nuevo); });
    pasos.step([&] {
        F_PERIODO dialogo(this);
        dialogo.colDatos = nuevo;
        dialogo.strIdioma = strIdioma;
        dialogo.booALTA = true;
        dialogo.exec();
        aceptado = dialogo.booAceptar;
    });
    if (!aceptado || pasos.failed()) return false;
    // The new set stays local until it is stored: a run that fails leaves
    // the list's current return as it was.
    QString modelo, objetoModelo;
    pasos.step([&] {
        DataObject& declaracion = *nuevo->object(kDeclaracion);
        modelo = g.objGestorIVA->strModeloDeclaracion(*Declarante(), declaracion);
        m_objDeclaracion.strModelo = modelo;
        objetos.AsignarValor(kDeclaracion, QStringLiteral("MODELO"), Value(modelo), declaracion);
        m_objDeclaracion.lngEjercicio =
            objetos.vntValor(kDeclaracion, QStringLiteral("EJERCICIO"), declaracion).toInt();
        m_objDeclaracion.strPeriodo =
            objetos.vntValor(kDeclaracion, QStringLiteral("PERIODO"), declaracion).toText();
        m_objDeclaracion.lngSecuencia =
            objetos.vntValor(kDeclaracion, QStringLiteral("SECUENCIA"), declaracion).toInt();
        m_objDeclaracion.strNif =
            objetos.vntValor(kDeclarante, QStringLiteral("NIF"), *Declarante()).toText();
        objetoModelo = g.objGestorIVA->strObjetoModelo(modelo);
        // Rebuilt by name: the declarant, the return, the model's object, the
        // invoice books of the annual summaries, the list row.
        DataObjectPtr cabecera =
            nuevo->hasObject(kFila) ? nuevo->object(kFila) : objetos.objNuevoObjeto(kFila);
        for (int i = nuevo->count(); i >= 1; --i) {
            const QString nombre = nuevo->keyAt(i);
            if (nombre.compare(kDeclarante, Qt::CaseInsensitive) != 0 &&
                nombre.compare(kDeclaracion, Qt::CaseInsensitive) != 0)
                nuevo->remove(i);
        }
        if (!objetoModelo.isEmpty()) nuevo->addObject(objetos.objNuevoObjeto(objetoModelo), objetoModelo);
        if (modelo == QLatin1String("390") || modelo == QLatin1String("391"))
            nuevo->addObject(objetos.objNuevoObjeto(QStringLiteral("FACTURAS")), QStringLiteral("FACTURAS"));
        nuevo->addObject(cabecera, kFila);
    });
    // A sequence number that cannot be worked out is a failure, never 0.
    pasos.check([&] { return m_objDeclaracion.CalcularSecuencia(nuevo); });
    pasos.step([&] {
        if (modelo == QLatin1String("310") || modelo == QLatin1String("391"))
            g.objGestorIVA->InicializarObjetoModelo(*nuevo, objetoModelo);
    });
    pasos.step([&] {
        AvisosNuevaDeclaracion::CompensarPeriodoAnterior(*nuevo, modelo, m_objDeclaracion.lngEjercicio,
                                                         m_objDeclaracion.strPeriodo, strIdioma);
    });
    pasos.step([&] {
        if (modelo == QLatin1String("390"))
            AvisosNuevaDeclaracion::AvisoAutoliquidacionComplementaria(
                m_objDeclaracion.strNif, modelo, m_objDeclaracion.lngEjercicio, strIdioma);
    });
    if (pasos.failed()) return false;
    // The sequence number is taken again with the insert, in one unit, so
    // that another running copy cannot take the same one meanwhile.
    bool guardada = false;
    pasos.step([&] { guardada = m_objDeclaracion.booALTA_SECUENCIA(nuevo, strIdioma); });
    if (!guardada) return false;
    colDatos = nuevo;
    booCargarGridDeclaraciones(true);
    return !pasos.failed();
}
