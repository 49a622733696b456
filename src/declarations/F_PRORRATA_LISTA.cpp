#include "F_PRORRATA_LISTA.h"

#include "F_PRORRATA.h"
#include "clsProrrata.h"

#include "components/GestorGrid.h"
#include "core/ErrorTrap.h"
#include "core/Prompts.h"
#include "core/Text.h"
#include "forms/AnchosRejilla.h"
#include "forms/Diseno.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

namespace {

const QString kPantalla = QStringLiteral("F_PRORRATA_LISTA");
const QString kObjeto = QStringLiteral("PRORRATA");
const QString kOrden = QStringLiteral("ORDEN");

constexpr int kAltoBoton = 405;

using Diseno::Tipo;
using Diseno::twips;
const Diseno::FilaDiseno kDiseno[] = {
    {"grdProrratas", -1, Tipo::Propio, nullptr, twips(120, 120, 10080, 3600)},
    {"Cmd", 0, Tipo::Boton, nullptr, twips(10320, 120, 1200, kAltoBoton)},
    {"Cmd", 1, Tipo::Boton, nullptr, twips(10320, 570, 1200, kAltoBoton)},
    {"Cmd", 2, Tipo::Boton, nullptr, twips(10320, 1020, 1200, kAltoBoton)},
    {"Cmd", 3, Tipo::Boton, nullptr, twips(10320, 3315, 1200, kAltoBoton)},
    {"Lbl", 0, Tipo::Etiqueta, nullptr, twips(120, 3840, 2700, 300)},
    {"LblDat", 0, Tipo::Etiqueta, nullptr, twips(2880, 3840, 600, 300)},
};

// The grid's columns: width in twips (0 hides) and alignment (1 left, 4
// centre, 7 right). The row object shows the line number, activity code,
// remarks, the two amounts, the type and the percentage; the return's key
// is hidden.
struct Columna {
    int ancho, alineacion;
};
const Columna kColumnas[10] = {{700, 7}, {700, 4}, {3250, 1}, {1750, 7}, {1750, 7},
                               {700, 4}, {850, 7}, {0, 1},    {0, 1},    {0, 1}};

const int kMarcadas[] = {2, 3, 7, 9};
const QString kObjetoFilas = QStringLiteral("LST_PRORRATA");
constexpr int kAnchoRejilla = 10080;
constexpr int kAnchoFormulario = 11640;
constexpr int kAltoFormulario = 4320;

const QString kTituloLista = QStringLiteral("Lista de prorratas");

} // namespace

F_PRORRATA_LISTA::F_PRORRATA_LISTA(QWidget* parent) : F_PRORRATA_LISTA(nuevoGestorGrid(), parent) {}

F_PRORRATA_LISTA::F_PRORRATA_LISTA(std::unique_ptr<GestorGrid> grid, QWidget* parent)
    : QDialog(parent), m_grid(std::move(grid)) {
    setObjectName(kPantalla);
    setWindowTitle(QStringLiteral("Prorratas"));
    const Diseno::Controles c = Diseno::Construir(
        this, kDiseno, [](const Diseno::FilaDiseno&, QWidget* padre) { return new QTableView(padre); },
        Diseno::Foco::PorFilas);
    grdProrratas = c.control<QTableView>(QStringLiteral("grdProrratas"));
    for (int i = 0; i < 4; ++i) {
        Cmd[i] = c.control<QPushButton>(QStringLiteral("Cmd"), i);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    Lbl[0] = c.control<QLabel>(QStringLiteral("Lbl"), 0);
    LblDat[0] = c.control<QLabel>(QStringLiteral("LblDat"), 0);
    LblDat[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A mouse click on a row opens it, as Modificar does.
    connect(grdProrratas, &QTableView::clicked, this, [this] { grdProrratas_Click(); });
    Diseno::Dimensionar(this, kAnchoFormulario, kAltoFormulario);
}

void F_PRORRATA_LISTA::Ensanchar(int intAnchoRejilla) {
    const int extra = std::max(0, intAnchoRejilla - kAnchoRejilla);
    if (extra == 0) return;
    Diseno::Ancho(grdProrratas, kAnchoRejilla + extra);
    // The buttons stand at the grid's right edge.
    for (QPushButton* b : Cmd)
        Diseno::Mover(b, Diseno::intLeft(b) + extra, Diseno::intTop(b));
    Diseno::Dimensionar(this, kAnchoFormulario + extra, kAltoFormulario);
}

F_PRORRATA_LISTA::~F_PRORRATA_LISTA() = default;

void F_PRORRATA_LISTA::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_booCargado) return;
    m_booCargado = true;
    Form_Load();
}

// Enter that reaches the window itself moves on as Tab does.
void F_PRORRATA_LISTA::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void F_PRORRATA_LISTA::Form_Load() {
    trappedVoid(windowTitle(), [&] {
        VarGlobal& g = varGlobal();
        g.objGestorPantallas->colPantallasInicio(kPantalla)->booInicializarPantalla(this, strIdioma, true);
        if (!objDeclaracion) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
        for (int columna : kMarcadas)
            m_grid->MarcarColumna(columna);
        m_grid->AgregarFiltro(QStringLiteral("NIF"), QStringLiteral("="), Value(objDeclaracion->strNif),
                              QString());
        m_grid->AgregarFiltro(QStringLiteral("EJERCICIO"), QStringLiteral("="),
                              Value(objDeclaracion->lngEjercicio), QString());
        m_grid->AgregarFiltro(QStringLiteral("SECUENCIA"), QStringLiteral("="),
                              Value(objDeclaracion->lngSecuencia), QString());
        m_grid->AgregarBotonSeleccion(QStringLiteral("Cmd"), 1);
        m_grid->AgregarBotonSeleccion(QStringLiteral("Cmd"), 2);
        // Each column as wide as its widest value (the largest amounts, the
        // longest remark), the grid and the window widened to show them all.
        std::vector<Diseno::ColumnaRejilla> columnas;
        for (int i = 0; i < 10; ++i)
            columnas.push_back(
                {kColumnas[i].ancho, std::ranges::find(kMarcadas, i + 1) != std::end(kMarcadas)});
        const std::vector<int> anchos =
            Diseno::AnchosColumnas(grdProrratas, kObjetoFilas, columnas, strIdioma, true);
        Ensanchar(Diseno::intAnchoRejilla(grdProrratas, anchos));
        for (int i = 0; i < 10; ++i)
            m_grid->FormatearColumna(i + 1, anchos[static_cast<std::size_t>(i)], kColumnas[i].alineacion);
        m_grid->Inicializar(g.objGestorPantallas.ref(), g.objGestorConexionesSQL.ref(),
                            g.objBDEscritura.ref(), g.objGestorObjetos.ref(), this,
                            QStringLiteral("LIST_PRORRATA"), kObjetoFilas, strIdioma, grdProrratas);
    });
    CargarGrid(-1);
}

// Reloads the lines and selects the one of that order number (-1: none).
void F_PRORRATA_LISTA::CargarGrid(int lngOrden) {
    trappedVoid(QStringLiteral("Cargar Grid"), [&] {
        m_grid->LimpiarClavesSeleccion();
        m_grid->strIdioma(strIdioma);
        // The selection key in the order of the list's key fields: the line
        // number, then the return's NIF, year and sequence number.
        m_grid->AgregarClaveSeleccion(Value(lngOrden));
        m_grid->AgregarClaveSeleccion(Value(objDeclaracion->strNif));
        m_grid->AgregarClaveSeleccion(Value(objDeclaracion->lngEjercicio));
        m_grid->AgregarClaveSeleccion(Value(objDeclaracion->lngSecuencia));
        int estado = 0;
        m_grid->CargarFilas({kOrden}, estado);
    });
    // Also after a failed load: the count shows what the grid holds.
    trappedVoid(QStringLiteral("Cargar Grid"),
                [&] { LblDat[0]->setText(QString::number(m_grid->lngNumeroFilas())); });
}

int F_PRORRATA_LISTA::lngOrden(int lngFila) const {
    return m_grid->colFilas(lngFila)->field(kOrden).toInt();
}

int F_PRORRATA_LISTA::lngOrdenVecino(int lngFila, int lngFilas, const std::function<int(int)>& ordenes) {
    if (lngFilas <= 1) return -1;
    return ordenes(lngFila == 1 ? 2 : lngFila - 1);
}

void F_PRORRATA_LISTA::Cmd_Click(int index) {
    trappedVoid(kTituloLista, [&] {
        switch (index) {
        case 0:
            // A return that somehow holds more lines is not given another
            // either. The window's one refusal is the same Spanish box in
            // both languages.
            if (m_grid->lngNumeroFilas() >= clsProrrata::kMaximoLineas) {
                msgBox(QStringLiteral("Máximo de 9 prorratas"), Msg::Information,
                       QStringLiteral("Prorratas"));
                return;
            }
            MostrarProrrata(-1);
            return;
        case 1:
            Modificar();
            return;
        case 2: {
            const int filas = m_grid->lngNumeroFilas();
            const int fila = m_grid->lngFilaSeleccionada();
            if (filas < 1 || fila < 1 || fila > filas) return;
            const int orden = lngOrden(fila);
            const int vecino = lngOrdenVecino(fila, filas, [this](int f) { return lngOrden(f); });
            const QString titulo =
                textFor(strIdioma, QStringLiteral("Borrar prorrata:"), QStringLiteral("Laina ezabatu:")) +
                QLatin1Char(' ') + QString::number(orden);
            if (msgBox(QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 4, strIdioma),
                       Msg::YesNo | Msg::Question | Msg::DefaultButton2, titulo) == Msg::Yes)
                BorrarProrrata(orden, vecino);
            return;
        }
        case 3:
            close();
            return;
        default:
            return;
        }
    });
}

void F_PRORRATA_LISTA::grdProrratas_Click() {
    trappedVoid(kTituloLista, [&] { Modificar(); });
}

void F_PRORRATA_LISTA::Modificar() {
    const int filas = m_grid->lngNumeroFilas();
    const int fila = m_grid->lngFilaSeleccionada();
    if (filas < 1 || fila < 1 || fila > filas) return;
    MostrarProrrata(lngOrden(fila));
}

// The line editor on line lngOrden, or on a new line (-1); then the grid is
// reloaded on the line stored, or on the line opened when it was cancelled.
void F_PRORRATA_LISTA::MostrarProrrata(int lngOrden) {
    const QString titulo = QStringLiteral("Mostrar Prorrata");
    int seleccion = lngOrden;
    trappedVoid(titulo, [&] {
        auto linea = std::make_shared<DataObject>();
        if (lngOrden > 0 &&
            !clsProrrata().booBAS_MEM(linea, lngOrden, objDeclaracion->strNif, objDeclaracion->lngEjercicio,
                                      objDeclaracion->lngSecuencia)) {
            // Gone since the list was loaded: never opened as a blank line.
            msgBox(QARNO_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 1, strIdioma), Msg::Information,
                   titulo);
            seleccion = -1;
            return;
        }
        F_PRORRATA editor(this);
        editor.strIdioma = strIdioma;
        if (lngOrden > 0) {
            editor.colDatos = DataSet::create();
            editor.colDatos->addObject(linea, kObjeto);
        }
        editor.objDeclaracion = objDeclaracion;
        editor.exec();
        if (editor.colDatos && editor.colDatos->hasObject(kObjeto))
            seleccion = varGlobal()
                            .objGestorObjetos
                            ->vntValor(kObjeto, QStringLiteral("PR_ORDEN"), *editor.colDatos->object(kObjeto))
                            .toInt();
    });
    CargarGrid(seleccion);
}

// Deletes line lngOrden and reloads the grid on lngOrdenVecino; a line that
// could not be deleted is told, and the reload shows what is stored.
void F_PRORRATA_LISTA::BorrarProrrata(int lngOrden, int lngOrdenVecino) {
    const QString titulo = QStringLiteral("Borrar Prorrata");
    trappedVoid(titulo, [&] {
        auto linea = std::make_shared<DataObject>();
        clsProrrata prorrata;
        if (!prorrata.booBAS_MEM(linea, lngOrden, objDeclaracion->strNif, objDeclaracion->lngEjercicio,
                                 objDeclaracion->lngSecuencia) ||
            !prorrata.booELIMINAR(linea, strIdioma))
            msgBox(textFor(strIdioma, QStringLiteral("No se ha podido borrar la línea de prorrata."),
                           QStringLiteral("Ezin izan da hainbanatze-lerroa ezabatu.")),
                   Msg::Information, titulo);
    });
    CargarGrid(lngOrdenVecino);
}
