/*
 * Builds the modal module-grid dialog from a fixed layout table, and loads it the first time it is
 * shown. The load configures the screen's texts, sets up the grid component, and loads the rows
 * for the activity's epigraph. The grid gets filters, column widths and alignments, and a row
 * source computed by the tax component from the stored data set. It then shows the epigraph, the
 * correction index and the amounts. The two definitions, 310 and 391, carry everything that
 * differs between the models: object names, field patterns, column tables and the period filter.
 * The opener must set strIdioma, intEpigrafe and colDatos before the dialog is shown, as
 * AbrirRejillaModulos does.
 */
#include "F_MOD.h"

#include "components/GestorGrid.h"
#include "components/GestorIVA.h"
#include "components/GestorObjetos.h"
#include "components/GestorPantallas.h"
#include "core/ErrorTrap.h"
#include "core/RuntimeError.h"
#include "core/Text.h"
#include "forms/AnchosRejilla.h"
#include "forms/Diseno.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/FuncConversionYColecciones.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

namespace {
using Columna = DefinicionRejillaModulos::Columna;

// Columns 2 and 4 (Spanish description and unit) show only in Spanish, 3 and
// 5 only in Basque.
const Columna kColumnas310[14] = {
    {500, 7, 500, 7}, {2000, 1, 0, 1},    {0, 1, 2000, 1},    {1900, 1, 0, 1},    {0, 1, 1900, 1},
    {800, 7, 800, 7}, {1200, 7, 1200, 7}, {1200, 7, 1200, 7}, {1000, 7, 1000, 7}, {1200, 7, 1200, 7},
    {0, 1, 0, 1},     {0, 1, 0, 1},       {0, 1, 0, 1},       {0, 1, 0, 1},
};
// Model 391's columns: the same first nine as model 310's, without its tenth amount column,
// followed by three hidden ones.
const Columna kColumnas391[12] = {
    {500, 7, 500, 7},   {2000, 1, 0, 1},  {0, 1, 2000, 1},    {1900, 1, 0, 1},
    {0, 1, 1900, 1},    {800, 7, 800, 7}, {1200, 7, 1200, 7}, {1200, 7, 1200, 7},
    {1000, 7, 1000, 7}, {0, 1, 0, 1},     {0, 1, 0, 1},       {0, 1, 0, 1},
};

using Diseno::Tipo;
using Diseno::twips;
// Height in twips of every one-line label in the layout.
constexpr int kAlto = 255;
// Each row names a control, its index, its kind and its rectangle in twips. Diseno::Construir
// creates them all. The single Propio row, grdModulos, is made by the factory passed in the
// constructor.
const Diseno::FilaDiseno kDiseno[] = {
    {"Lbl", 0, Tipo::Etiqueta, nullptr, twips(120, 120, 1500, kAlto)},
    {"LblDat", 0, Tipo::Etiqueta, nullptr, twips(1680, 120, 1300, kAlto)},
    {"LblDat", 1, Tipo::Etiqueta, nullptr, twips(3060, 120, 5715, kAlto)},
    {"Lbl", 1, Tipo::Etiqueta, nullptr, twips(120, 480, 1500, kAlto)},
    {"LblDat", 2, Tipo::Etiqueta, nullptr, twips(1680, 480, 600, kAlto)},
    {"Lbl", 2, Tipo::Etiqueta, nullptr, twips(2400, 480, 1200, kAlto)},
    {"LblDat", 3, Tipo::Etiqueta, nullptr, twips(3660, 480, 600, kAlto)},
    {"Lbl", 3, Tipo::Etiqueta, nullptr, twips(4380, 480, 1200, kAlto)},
    // The period by its name ("1. HIRUHILEKOA").
    {"LblDat", 4, Tipo::Etiqueta, nullptr, twips(5640, 480, 2400, kAlto)},
    {"Lbl", 4, Tipo::Etiqueta, nullptr, twips(120, 960, 1500, kAlto)},
    {"LblDat", 5, Tipo::Etiqueta, nullptr, twips(1680, 960, 300, kAlto)},
    {"LblDat", 6, Tipo::Etiqueta, nullptr, twips(2040, 960, 1000, kAlto)},
    {"LblDat", 7, Tipo::Etiqueta, nullptr, twips(3120, 960, 5655, kAlto)},
    {"Lbl", 5, Tipo::Etiqueta, nullptr, twips(120, 1320, 3800, kAlto)},
    {"LblDat", 8, Tipo::Etiqueta, nullptr, twips(3960, 1320, 300, kAlto)},
    {"Lbl", 6, Tipo::Etiqueta, nullptr, twips(4440, 1320, 2000, kAlto)},
    {"LblDat", 9, Tipo::Etiqueta, nullptr, twips(6480, 1320, 300, kAlto)},
    {"LblDat", 11, Tipo::Etiqueta, nullptr, twips(6840, 1320, 1200, kAlto)},
    {"grdModulos", -1, Tipo::Propio, nullptr, twips(120, 1800, 8655, 2415)},
    {"Lbl", 7, Tipo::Etiqueta, nullptr, twips(3600, 4320, 3000, kAlto)},
    {"LblDat", 10, Tipo::Etiqueta, nullptr, twips(6720, 4320, 2055, kAlto)},
    {"Lbl", 8, Tipo::Etiqueta, nullptr, twips(3600, 4680, 3000, kAlto)},
    {"LblDat", 12, Tipo::Etiqueta, nullptr, twips(6720, 4680, 2055, kAlto)},
    {"Lbl", 9, Tipo::Etiqueta, nullptr, twips(120, 4320, 3360, 720)},
    {"cmd", 0, Tipo::Boton, nullptr, twips(7575, 5100, 1200, 405)},
};
// The dialog's design size in twips, before AnchosColumnas or the declarant's name widen it.
constexpr int kAnchoFormulario = 8895;
constexpr int kAltoFormulario = 5640;

// Puts the activity row into a pattern's %1; for example ("EPIGRAFE_%1", 3) gives "EPIGRAFE_3".
QString enFila(const char* patron, int fila) {
    return QString::fromLatin1(patron).arg(fila);
}
} // namespace

// Six rows, with row 6 the one without an index. Its amount is read from INGR_EPI_6 instead of
// INGR_CAL_6. The rows are filtered by period, and there is no second amount.
const DefinicionRejillaModulos DefinicionRejillaModulos::kMod310{
    .pantalla = "F_MOD_310",
    .objetoModelo = "DEC_310",
    .objetoFilas = "LST_310",
    .prefijoLista = "LIST_MOD_EP",
    .tablaModulos = "EPIG_310",
    .booFiltroPeriodo = true,
    .intFilas = 6,
    .intFilaSinIndice = 6,
    .columnas = kColumnas310,
    .intColumnas = 14,
    .importe = "INGR_CAL_%1",
    .importeSinIndice = "INGR_EPI_%1",
    .importe2 = nullptr,
};

// Row numbers start at 1, so intFilaSinIndice 0 matches no row and every row shows an index. There
// is no period filter, and the second amount comes from CAL_CTA_MIN_RS_n.
const DefinicionRejillaModulos DefinicionRejillaModulos::kMod391{
    .pantalla = "F_MOD_391",
    .objetoModelo = "DEC_391",
    .objetoFilas = "LST_391",
    .prefijoLista = "LISTA_MOD_EP",
    .tablaModulos = "EPIG_391",
    .booFiltroPeriodo = false,
    .intFilas = 5,
    .intFilaSinIndice = 0,
    .columnas = kColumnas391,
    .intColumnas = 12,
    .importe = "CUOTA_DEVENG_RS_%1",
    .importeSinIndice = nullptr,
    .importe2 = "CAL_CTA_MIN_RS_%1",
};

// The comparison ignores case, so "f_mod_391" also finds kMod391.
const DefinicionRejillaModulos* DefinicionRejillaModulos::porPantalla(const QString& strPantalla) {
    for (const DefinicionRejillaModulos* d : {&kMod310, &kMod391})
        if (strPantalla.compare(QLatin1String(d->pantalla), Qt::CaseInsensitive) == 0) return d;
    return nullptr;
}

F_MOD::F_MOD(const DefinicionRejillaModulos& definicion, QWidget* parent)
    : F_MOD(definicion, nuevoGestorGrid(), parent) {}

// The definition is held by reference, so it must outlive the dialog; the static kMod310 and
// kMod391 do. The grid component is owned by the dialog.
F_MOD::F_MOD(const DefinicionRejillaModulos& definicion, std::unique_ptr<GestorGrid> grid, QWidget* parent)
    : QDialog(parent), m_definicion(definicion), m_grid(std::move(grid)) {
    setObjectName(QLatin1String(definicion.pantalla));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    const Diseno::Controles c = Diseno::Construir(
        this, kDiseno, [](const Diseno::FilaDiseno&, QWidget* padre) { return new QTableView(padre); },
        Diseno::Foco::PorFilas);
    grdModulos = c.control<QTableView>(QStringLiteral("grdModulos"));
    // The counts match the indexes in kDiseno: Lbl 0 to 9, LblDat 0 to 12 and cmd 0.
    for (int i = 0; i < 10; ++i)
        Lbl[i] = c.control<QLabel>(QStringLiteral("Lbl"), i);
    Lbl[9]->setWordWrap(true);
    Lbl[9]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Stays hidden until CargarGrid finds a carried rounding.
    Lbl[9]->hide();
    for (int i = 0; i < 13; ++i) {
        LblDat[i] = c.control<QLabel>(QStringLiteral("LblDat"), i);
        LblDat[i]->setStyleSheet(QStringLiteral("color: blue"));
    }
    for (int i : {10, 11, 12})
        LblDat[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmd[0] = c.control<QPushButton>(QStringLiteral("cmd"), 0);
    // The only button rejects; the dialog has no accept path.
    connect(cmd[0], &QPushButton::clicked, this, &QDialog::reject);
    // The second amount belongs to the definitions that have one.
    Lbl[8]->setVisible(definicion.importe2 != nullptr);
    LblDat[12]->setVisible(definicion.importe2 != nullptr);
    Diseno::Dimensionar(this, kAnchoFormulario, kAltoFormulario);
}

F_MOD::~F_MOD() = default;

// Loading waits for the first show, so the fields the opener sets after construction are already
// in place.
void F_MOD::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later shows, such as after a minimise, do not load a second time.
    if (m_booCargado) return;
    m_booCargado = true;
    Form_Load();
}

// Enter that reaches the dialog itself moves on as Tab does.
void F_MOD::keyPressEvent(QKeyEvent* event) {
    // Other keys go to QDialog, so Escape still closes the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString F_MOD::texto(const QString& campo) const {
    const QString objeto = QLatin1String(m_definicion.objetoModelo);
    return trimBlanks(colDatos->object(objeto)->field(campo).toText());
}

// An empty field shows as a zero amount, not as a blank label.
QString F_MOD::importe(const QString& campo) const {
    const Value& v = colDatos->object(QLatin1String(m_definicion.objetoModelo))->field(campo);
    return FuncConversionYColecciones::strCurrencyMEM_PAN(v.isEmpty() ? Currency() : v.toCurrency(), true, 2,
                                                          false);
}

void F_MOD::Form_Load() {
    const int n = intEpigrafe;
    QString epigrafe;
    VarGlobal& g = varGlobal();
    const QString pantalla = QLatin1String(m_definicion.pantalla);
    // Each step shows its failure titled with the caption and the load goes on.
    trappedVoid(windowTitle(), [&] {
        g.objGestorPantallas->colPantallasInicio(pantalla)->booInicializarPantalla(this, strIdioma, true);
        g.objGestorPantallas->ConfigurarCampos(this, *g.objGestorObjetos, pantalla, strIdioma);
    });
    trappedVoid(windowTitle(), [&] {
        if (!colDatos) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
        // For example, row 6 on model 391, whose intFilas is 5, stops here before the grid is
        // touched.
        if (n < 1 || n > m_definicion.intFilas)
            throw RuntimeError(QStringLiteral("La fila de epígrafe %1 no existe").arg(n), 9);
        // The same columns 2, 5 and 6 that AnchosColumnas makes bold.
        for (int columna : {2, 5, 6})
            m_grid->MarcarColumna(columna);
        epigrafe = texto(enFila("EPIGRAFE_%1", n));
        const DataObjectPtr declaracion = colDatos->object(QStringLiteral("DECLARACION"));
        const DataObjectPtr declarante = colDatos->object(QStringLiteral("DECLARANTE"));
        const QString igual = QStringLiteral("=");
        // Rows are those of this epigraph, declarant and year, and of the period only where the
        // definition asks for it.
        m_grid->AgregarFiltro(QStringLiteral("EPIGRAFE"), igual, Value(epigrafe), QString());
        m_grid->AgregarFiltro(QStringLiteral("NIF"), igual, Value(declarante->field("NIF").toText()),
                              QString());
        if (m_definicion.booFiltroPeriodo)
            m_grid->AgregarFiltro(QStringLiteral("PERIODO"), igual,
                                  Value(declaracion->field("PERIODO").toText()), QString());
        m_grid->AgregarFiltro(QStringLiteral("EJERCICIO"), igual,
                              Value(trimBlanks(declaracion->field("EJERCICIO").toText())), QString());
        // Widths come first because computing them can widen the dialog before the columns are
        // formatted.
        const std::vector<int> anchos = AnchosColumnas();
        // "C" selects the Spanish widths and alignments; any other language takes the Basque ones.
        const bool cas = strIdioma == QLatin1String("C");
        for (int i = 0; i < m_definicion.intColumnas; ++i)
            m_grid->FormatearColumna(i + 1, anchos[static_cast<size_t>(i)],
                                     cas ? m_definicion.columnas[i].alineacionCas
                                         : m_definicion.columnas[i].alineacionEus);
        // The activity's modules as its page computes them, on the data set it stored.
        const QString lista = QLatin1String(m_definicion.prefijoLista) + QString::number(n);
        // The rows are computed by the tax component from the data set and the activity row. The
        // carried-rounding flag is passed along with them, and CargarGrid reads it after the load.
        m_grid->AgregarOrigen(lista, {QStringLiteral("EPIGRAFE")}, [this, n] {
            return varGlobal().objGestorIVA->colFilasModulos(
                *colDatos, QLatin1String(m_definicion.objetoModelo), n, m_booRedondeoLlevado);
        });
        m_grid->Inicializar(g.objGestorPantallas.ref(), g.objGestorConexionesSQL.ref(),
                            g.objBDEscritura.ref(), g.objGestorObjetos.ref(), this, lista,
                            QLatin1String(m_definicion.objetoFilas), strIdioma, grdModulos);
        CargarGrid(epigrafe);
    });
    // The declarant's longest name shows whole.
    trappedVoid(windowTitle(), [&] {
        Diseno::intEnsancharAlCampo(LblDat[1], QStringLiteral("DECLARANTE"), QStringLiteral("NOMBRE"),
                                    arrastre());
    });
    trappedVoid(windowTitle(), [&] { MostrarEpigrafe(); });
    trappedVoid(windowTitle(), [&] {
        GestorObjetosPtr objetos = g.objGestorObjetos.ref();
        DataSetPtr datos = colDatos;
        // Memory to screen fills the bound labels first. LblDat(4) is set afterwards, so the
        // period's name replaces the code that memory to screen put there.
        g.objGestorPantallas->colPantallas(pantalla)->boomem_pan(this, datos, objetos, strIdioma);
        // The period by its name, not its code.
        if (colDatos)
            LblDat[4]->setText(QARNO_MAIN::strDescripcionPeriodo(
                trimBlanks(colDatos->object(QStringLiteral("DECLARACION"))->field("PERIODO").toText()),
                strIdioma));
    });
}

// Each column takes its language's width plus a bold mark; the total width then decides how far
// the dialog widens.
std::vector<int> F_MOD::AnchosColumnas() {
    const bool cas = strIdioma == QLatin1String("C");
    std::vector<Diseno::ColumnaRejilla> columnas;
    // Columns 2, 5 and 6 are marked: their cells are bold.
    for (int i = 0; i < m_definicion.intColumnas; ++i)
        columnas.push_back({cas ? m_definicion.columnas[i].anchoCas : m_definicion.columnas[i].anchoEus,
                            i + 1 == 2 || i + 1 == 5 || i + 1 == 6});
    const std::vector<int> anchos = Diseno::AnchosColumnas(
        grdModulos, QLatin1String(m_definicion.objetoFilas), columnas, strIdioma, false);
    Ensanchar(Diseno::intAnchoRejilla(grdModulos, anchos));
    return anchos;
}

void F_MOD::Ensanchar(int intAnchoRejilla) {
    // The dialog only grows. A grid needing 9000 twips that is 8655 wide widens by 345; one
    // needing less widens by 0.
    Diseno::Ensanchar(grdModulos, std::max(0, intAnchoRejilla - Diseno::intWidth(grdModulos)), arrastre());
}

Diseno::Arrastre F_MOD::arrastre() const {
    return {{grdModulos, LblDat[1], LblDat[7], Lbl[9]}, {Lbl[7], LblDat[10], Lbl[8], LblDat[12], cmd[0]}};
}

// The selection key is the epigraph, and the rows load by MODULO. Old keys are cleared first, so
// that a reload does not add a second key.
void F_MOD::CargarGrid(const QString& strEpigrafe) {
    // A list that cannot be read is told, never shown as a grid without modules.
    trappedVoid(QStringLiteral("Cargar Grid"), [&] {
        m_grid->LimpiarClavesSeleccion();
        m_grid->strIdioma(strIdioma);
        m_grid->AgregarClaveSeleccion(Value(strEpigrafe));
        int estado = 0;
        m_grid->CargarFilas({QStringLiteral("MODULO")}, estado);
    });
    // A cent carried from one module's rounding to the next is told under the grid.
    Lbl[9]->setVisible(m_booRedondeoLlevado);
}

void F_MOD::MostrarEpigrafe() {
    const int n = intEpigrafe;
    const QString seccion = texto(enFila("EPI_SEC_%1", n));
    const QString codigo = texto(enFila("EPI_COD_%1", n));
    const QString extension = texto(enFila("EPIG_EXT_%1", n));
    const QString epigrafe = texto(enFila("EPIGRAFE_%1", n));
    const QString ejercicio =
        trimBlanks(colDatos->object(QStringLiteral("DECLARACION"))->field("EJERCICIO").toText());
    const GestorIVA& iva = *varGlobal().objGestorIVA;
    LblDat[5]->setText(seccion);
    // For example, code 69190 with extension 2 shows as "69190-2"; without an extension only the
    // code shows.
    LblDat[6]->setText(extension.isEmpty() ? codigo : codigo + QLatin1Char('-') + extension);
    if (!extension.isEmpty()) {
        LblDat[7]->setText(iva.strDescripcionEpigrafe(seccion + codigo, extension, strIdioma));
    } else {
        QString descripcion;
        // If the epigraph does not validate, the description label is left as it was.
        if (iva.booValidarEpigrafe(seccion, epigrafe, descripcion, strIdioma))
            LblDat[7]->setText(descripcion);
    }
    LblDat[8]->setText(QStringLiteral("N"));
    // Only model 310's row 6 matches here. Its amount comes from the row's own field, and the
    // index caption, mark and value are blanked.
    const bool sinIndice = n == m_definicion.intFilaSinIndice;
    const char* patronImporte =
        sinIndice && m_definicion.importeSinIndice ? m_definicion.importeSinIndice : m_definicion.importe;
    LblDat[10]->setText(importe(enFila(patronImporte, n)));
    if (sinIndice) {
        Lbl[6]->setText(QString());
        LblDat[9]->setText(QString());
        LblDat[11]->setText(QString());
    } else {
        // The mark is "S" or "N" according to the tax component's answer for this epigraph, module
        // table and year.
        const bool indice =
            iva.booIndiceCorrector(epigrafe, QLatin1String(m_definicion.tablaModulos), ejercicio);
        LblDat[9]->setText(indice ? QStringLiteral("S") : QStringLiteral("N"));
        LblDat[11]->setText(importe(enFila("IND_CORR_%1", n)));
    }
    // The constructor already hid this label for definitions without a second amount.
    if (m_definicion.importe2) LblDat[12]->setText(importe(enFila(m_definicion.importe2, n)));
}

void AbrirRejillaModulos(QWidget* pagina, const DefinicionRejillaModulos& definicion,
                         const QString& strIdioma, int intFila, const DataSetPtr& colDatos) {
    // The dialog lives on the stack. exec blocks until it closes, so the page sees no change until
    // the user is done.
    F_MOD dlg(definicion, pagina);
    dlg.strIdioma = strIdioma;
    dlg.intEpigrafe = intFila;
    dlg.colDatos = colDatos;
    dlg.exec();
}

void MostrarCalculos(QWidget* pagina, const DefinicionRejillaModulos& definicion, const QString& strIdioma,
                     int intFila, const DataSetPtr& colDatos) {
    trappedVoid(QStringLiteral("Mostrar Cálculos"),
                [&] { AbrirRejillaModulos(pagina, definicion, strIdioma, intFila, colDatos); });
}
