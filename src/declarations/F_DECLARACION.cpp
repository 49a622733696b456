#include "F_DECLARACION.h"

#include "components/GrupoControles.h"
#include "core/CursorEspera.h"
#include "core/ErrorTrap.h"
#include "core/Geometry.h"
#include "core/Text.h"
#include "forms/AnchosRejilla.h"
#include "forms/Diseno.h"
#include "forms/Emblema.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/EnterAsTab.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kPantalla = QStringLiteral("F_DECLARACION");

// The frame that holds every control, in twips.
constexpr int kAnchoMarco = 12200;
constexpr int kAltoMarco = 6150;
constexpr int kAltoBoton = 405;

// Columns and rows of the summary panels, in twips; a value as wide as the
// largest amount with its sign and thousands points.
constexpr int kBoton = 120, kTitulo = 620, kRotulo1 = 3480, kValor1 = 5620, kRotulo2 = 7480, kValor2 = 10040;
constexpr int kAnchoBoton = 420, kAnchoTitulo = 2800, kAnchoRotulo1 = 2100, kAnchoValor = 1800,
              kAnchoRotulo2 = 2500, kAlto = 360, kAltoTitulo = 420;
constexpr int fila(int n) {
    return 90 + n * 450;
}
constexpr int kAnchoPanel = 12080;

using Diseno::Tipo;
using Diseno::twips;
// A row of a summary panel: its page button, heading, and the caption and
// value pairs that stand on it.
#define BOTON(i, marco, n)                                                                                   \
    { "cmd", i, Tipo::Boton, marco, twips(kBoton, fila(n), kAnchoBoton, kAlto) }
#define TITULO(i, marco, n)                                                                                  \
    {                                                                                                        \
        "lbl", i, Tipo::Etiqueta, marco,                                                                     \
            twips(kTitulo, fila(n) - (kAltoTitulo - kAlto) / 2, kAnchoTitulo, kAltoTitulo)                   \
    }
#define ROTULO1(i, marco, n)                                                                                 \
    { "lbl", i, Tipo::Etiqueta, marco, twips(kRotulo1, fila(n), kAnchoRotulo1, kAlto) }
#define VALOR1(i, marco, n)                                                                                  \
    { "lblDat", i, Tipo::Etiqueta, marco, twips(kValor1, fila(n), kAnchoValor, kAlto) }
#define ROTULO2(i, marco, n)                                                                                 \
    { "lbl", i, Tipo::Etiqueta, marco, twips(kRotulo2, fila(n), kAnchoRotulo2, kAlto) }
#define VALOR2(i, marco, n)                                                                                  \
    { "lblDat", i, Tipo::Etiqueta, marco, twips(kValor2, fila(n), kAnchoValor, kAlto) }

const Diseno::FilaDiseno kDiseno[] = {
    {"fra", 0, Tipo::Panel, nullptr, twips(90, 90, kAnchoMarco, kAltoMarco)},
    {"imgEscudo", -1, Tipo::Etiqueta, "fra_0", twips(60, 60, 320, 315)},
    {"lblTitulo", 0, Tipo::Etiqueta, "fra_0", twips(400, 60, 11740, 315)},
    // Header: declarant, tax situation, main activity, year and period, dates.
    {"pnlRetenedor", -1, Tipo::Panel, "fra_0", twips(60, 480, kAnchoPanel, 1380)},
    {"lbl", 0, Tipo::Etiqueta, "pnlRetenedor", twips(120, 60, 1900, 300)},
    {"lblDat", 0, Tipo::Etiqueta, "pnlRetenedor", twips(2060, 60, 1300, 300)},
    // The name, up to the panel's margin; the complementary-return mark stands on the next row.
    {"lblDat", 1, Tipo::Etiqueta, "pnlRetenedor", twips(3400, 60, kAnchoPanel - 3520, 300)},
    {"lbl", 1, Tipo::Etiqueta, "pnlRetenedor", twips(120, 380, 1900, 300)},
    {"lblDat", 2, Tipo::Etiqueta, "pnlRetenedor", twips(2060, 380, 6300, 300)},
    {"lblDat", 29, Tipo::Etiqueta, "pnlRetenedor", twips(8720, 380, 3240, 300)},
    {"lbl", 5, Tipo::Etiqueta, "pnlRetenedor", twips(120, 700, 1900, 300)},
    {"lblDat", 23, Tipo::Etiqueta, "pnlRetenedor", twips(2060, 700, 900, 300)},
    {"lblDat", 24, Tipo::Etiqueta, "pnlRetenedor", twips(3000, 700, 7800, 300)},
    {"lbl", 2, Tipo::Etiqueta, "pnlRetenedor", twips(120, 1020, 1900, 300)},
    {"lblDat", 25, Tipo::Etiqueta, "pnlRetenedor", twips(2060, 1020, 600, 300)},
    // The period by its description, which takes room from the date captions.
    {"lblDat", 3, Tipo::Etiqueta, "pnlRetenedor", twips(2700, 1020, 1800, 300)},
    {"cmd", 2, Tipo::Boton, "pnlRetenedor", twips(4540, 980, 1500, kAlto)},
    {"lbl", 3, Tipo::Etiqueta, "pnlRetenedor", twips(6100, 1020, 1400, 300)},
    {"lblDat", 4, Tipo::Etiqueta, "pnlRetenedor", twips(7500, 1020, 1300, 300)},
    {"lbl", 4, Tipo::Etiqueta, "pnlRetenedor", twips(8820, 1020, 1200, 300)},
    {"lblDat", 5, Tipo::Etiqueta, "pnlRetenedor", twips(10000, 1020, 1260, 300)},
    // General-regime summary.
    {"pnlOperaciones", 0, Tipo::Panel, "fra_0", twips(60, 1920, kAnchoPanel, 1890)},
    BOTON(3, "pnlOperaciones_0", 0),
    TITULO(7, "pnlOperaciones_0", 0),
    ROTULO1(8, "pnlOperaciones_0", 0),
    VALOR1(6, "pnlOperaciones_0", 0),
    BOTON(4, "pnlOperaciones_0", 1),
    TITULO(9, "pnlOperaciones_0", 1),
    ROTULO1(10, "pnlOperaciones_0", 1),
    VALOR1(7, "pnlOperaciones_0", 1),
    BOTON(5, "pnlOperaciones_0", 2),
    TITULO(11, "pnlOperaciones_0", 2),
    ROTULO1(12, "pnlOperaciones_0", 2),
    VALOR1(8, "pnlOperaciones_0", 2),
    ROTULO2(13, "pnlOperaciones_0", 2),
    VALOR2(9, "pnlOperaciones_0", 2),
    BOTON(6, "pnlOperaciones_0", 3),
    TITULO(14, "pnlOperaciones_0", 3),
    ROTULO1(15, "pnlOperaciones_0", 3),
    VALOR1(10, "pnlOperaciones_0", 3),
    ROTULO2(16, "pnlOperaciones_0", 3),
    VALOR2(11, "pnlOperaciones_0", 3),
    ROTULO1(28, "pnlOperaciones_0", 3),
    VALOR1(17, "pnlOperaciones_0", 3),
    ROTULO2(29, "pnlOperaciones_0", 3),
    VALOR2(18, "pnlOperaciones_0", 3),
    // Simplified-regime summary, shown in the place of the general one.
    {"pnlOperaciones", 1, Tipo::Panel, "fra_0", twips(60, 1920, kAnchoPanel, 1890)},
    BOTON(13, "pnlOperaciones_1", 0),
    TITULO(33, "pnlOperaciones_1", 0),
    VALOR1(26, "pnlOperaciones_1", 0),
    BOTON(14, "pnlOperaciones_1", 1),
    TITULO(25, "pnlOperaciones_1", 1),
    VALOR1(27, "pnlOperaciones_1", 1),
    BOTON(15, "pnlOperaciones_1", 2),
    TITULO(34, "pnlOperaciones_1", 2),
    ROTULO1(37, "pnlOperaciones_1", 2),
    VALOR1(28, "pnlOperaciones_1", 2),
    BOTON(16, "pnlOperaciones_1", 3),
    TITULO(35, "pnlOperaciones_1", 3),
    ROTULO1(30, "pnlOperaciones_1", 3),
    VALOR1(19, "pnlOperaciones_1", 3),
    ROTULO2(31, "pnlOperaciones_1", 3),
    VALOR2(20, "pnlOperaciones_1", 3),
    ROTULO1(36, "pnlOperaciones_1", 3),
    VALOR1(22, "pnlOperaciones_1", 3),
    ROTULO2(32, "pnlOperaciones_1", 3),
    VALOR2(21, "pnlOperaciones_1", 3),
    // Annual summary; pnl390 holds the rows of model 390 alone.
    {"pnlAnual", -1, Tipo::Panel, "fra_0", twips(60, 3900, kAnchoPanel, 1440)},
    {"pnl390", -1, Tipo::Panel, "pnlAnual", twips(0, 0, kAnchoPanel, 960)},
    BOTON(7, "pnl390", 0),
    TITULO(18, "pnl390", 0),
    ROTULO1(19, "pnl390", 0),
    VALOR1(12, "pnl390", 0),
    ROTULO2(20, "pnl390", 0),
    VALOR2(13, "pnl390", 0),
    BOTON(8, "pnl390", 1),
    TITULO(21, "pnl390", 1),
    ROTULO1(22, "pnl390", 1),
    VALOR1(14, "pnl390", 1),
    {"lblDat", 15, Tipo::Etiqueta, "pnl390", twips(kRotulo2, fila(1), kAnchoRotulo2 + kAnchoValor, kAlto)},
    BOTON(9, "pnlAnual", 2),
    TITULO(23, "pnlAnual", 2),
    {"lblDat", 16, Tipo::Etiqueta, "pnlAnual", twips(kRotulo1, fila(2), 7500, kAlto)},
    // Filing, help and Salir.
    {"pnlDetalle", -1, Tipo::Panel, "fra_0", twips(60, 5460, kAnchoPanel, 600)},
    {"cmd", 11, Tipo::Boton, "pnlDetalle", twips(120, 100, 1800, kAltoBoton)},
    {"cmd", 0, Tipo::Boton, "pnlDetalle", twips(2040, 100, 1800, kAltoBoton)},
    {"cmd", 10, Tipo::Boton, "pnlDetalle", twips(8280, 100, 1800, kAltoBoton)},
    {"cmd", 1, Tipo::Boton, "pnlDetalle", twips(10200, 100, 1800, kAltoBoton)},
};

#undef BOTON
#undef TITULO
#undef ROTULO1
#undef VALOR1
#undef ROTULO2
#undef VALOR2

// Each page button and the heading of its summary row.
const std::pair<int, int> kRotulosPagina[] = {{3, 7},   {4, 9},   {5, 11}, {6, 14}, {13, 33}, {14, 25},
                                              {15, 34}, {16, 35}, {7, 18}, {8, 21}, {9, 23}};

bool esPaso(int index) {
    return (index >= 3 && index <= 9) || (index >= 13 && index <= 16) || index == 88 || index == 99 ||
           index == 999;
}

} // namespace

F_DECLARACION::F_DECLARACION(RegistroEditorPtr registro, QWidget* parent)
    : VentanaHija(QStringLiteral("mnuVacio"), parent), objDeclaracion(std::move(registro)) {
    setObjectName(kPantalla);
    setWindowTitle(QStringLiteral("Declaración"));
    if (!objDeclaracion) objDeclaracion = nuevoRegistroEditor();
    Construir();
    new EnterAsTab(this);
    connect(this, &VentanaHija::Cerrada, this, [this] { m_booAvisado = true; });
}

F_DECLARACION::~F_DECLARACION() {
    // Gone without Salir (the main window closing): whoever waits still hears
    // of it while the data set is there to take back.
    booActivo = false;
    if (!m_booAvisado) emit Cerrada();
    disconnect(this, &VentanaHija::Cerrada, nullptr, nullptr);
}

void F_DECLARACION::Construir() {
    const Diseno::Controles c = Diseno::Construir(this, kDiseno, {}, Diseno::Foco::PorFilas);
    m_fra = c.control<QFrame>(QStringLiteral("fra"), 0);
    QFont letra = m_fra->font();
    letra.setPointSize(8);
    m_fra->setFont(letra);
    m_pnlOperaciones0 = c.control<QFrame>(QStringLiteral("pnlOperaciones"), 0);
    m_pnlOperaciones1 = c.control<QFrame>(QStringLiteral("pnlOperaciones"), 1);
    m_pnlAnual = c.control<QFrame>(QStringLiteral("pnlAnual"));
    m_pnl390 = c.control<QFrame>(QStringLiteral("pnl390"));
    for (QFrame* p :
         {m_pnlOperaciones0, m_pnlOperaciones1, m_pnlAnual, c.control<QFrame>(QStringLiteral("pnlRetenedor")),
          c.control<QFrame>(QStringLiteral("pnlDetalle"))})
        p->setFrameShape(QFrame::StyledPanel);
    m_pnl390->setFrameShape(QFrame::NoFrame);

    auto* escudo = c.control<QLabel>(QStringLiteral("imgEscudo"));
    escudo->setPixmap(pixEmblema(escudo->size()));
    auto* titulo = c.control<QLabel>(QStringLiteral("lblTitulo"), 0);
    titulo->setAutoFillBackground(true);
    titulo->setStyleSheet(
        QStringLiteral("background-color: rgb(0, 0, 128); color: white; padding-left: 4px;"));
    QFont grande = titulo->font();
    grande.setPointSize(12);
    grande.setBold(true);
    titulo->setFont(grande);

    for (const Diseno::FilaDiseno& f : kDiseno) {
        const QString grupo = QLatin1String(f.grupo);
        if (grupo == QLatin1String("lbl") || grupo == QLatin1String("lblDat")) {
            auto* l = c.control<QLabel>(grupo, f.indice);
            (grupo == QLatin1String("lbl") ? m_lbl : m_lblDat).insert(f.indice, l);
            // The headings of the summary rows may take two lines.
            if (f.lugar.height == kAltoTitulo) l->setWordWrap(true);
            l->setAlignment(Qt::AlignVCenter |
                            (grupo == QLatin1String("lblDat") && f.lugar.width == kAnchoValor
                                 ? Qt::AlignRight
                                 : Qt::AlignLeft));
        } else if (grupo == QLatin1String("cmd")) {
            auto* b = c.control<QPushButton>(grupo, f.indice);
            m_cmd.insert(f.indice, b);
            const int i = f.indice;
            connect(b, &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
        }
    }
    // A page button's access key is the one its row heading marks: the
    // heading hands Alt+key on to the button, which opens the page.
    for (const auto& [boton, rotulo] : kRotulosPagina) {
        m_cmd.value(boton)->setText(QStringLiteral("..."));
        m_lbl.value(rotulo)->setBuddy(m_cmd.value(boton));
    }
}

// ---- Loading, size and closing

void F_DECLARACION::Form_Load() {
    StepRunner pasos(QStringLiteral("Carga de la pantalla"));
    VarGlobal& g = varGlobal();
    booActivo = true;
    pasos.step([&] {
        g.objGestorPantallas->colPantallasInicio(kPantalla)->booInicializarPantalla(this, strIdioma, true);
    });
    pasos.step(
        [&] { g.objGestorPantallas->ConfigurarCampos(this, *g.objGestorObjetos, kPantalla, strIdioma); });
    pasos.step([&] { AjustarAnchoNombre(); });
    pasos.step([&] {
        m_pnlOperaciones0->setVisible(!booSimplificado);
        m_pnlOperaciones1->setVisible(booSimplificado);
        Diseno::Mover(m_pnlOperaciones1, pixelsToTwips(m_pnlOperaciones0->x()),
                      Diseno::intTop(m_pnlOperaciones0));
    });
    pasos.step([&] { MEM_PAN(); });
    pasos.step([&] { lblDat(2)->setText(QARNO_MAIN::strSituacionTributaria(*colDatos, strIdioma)); });
    // The notice after a page is for a return stored to compensate, whatever
    // its computed figures show now.
    pasos.step([&] {
        if (m_strTipoGuardado == QLatin1String("C")) booCompensaba = true;
    });
    pasos.step([&] {
        const QString modelo = objDeclaracion->clave().strModelo;
        if (modelo == QLatin1String("390")) {
            m_pnlAnual->setVisible(true);
        } else if (modelo == QLatin1String("391")) {
            m_pnlAnual->setVisible(true);
            m_pnl390->setVisible(false);
            // The invoice books take the first row of the panel, which shrinks to two thirds.
            const int arriba = Diseno::intTop(cmd(13));
            for (QWidget* w : std::initializer_list<QWidget*>{cmd(9), lbl(23), lblDat(16)})
                Diseno::Top(w, arriba);
            m_pnlAnual->resize(m_pnlAnual->width(), m_pnlAnual->height() * 2 / 3);
        } else {
            m_pnlAnual->setVisible(false);
        }
    });
}

// The header shows the longest name the declarant's name box takes, on the
// declarant's row right of the tax number: where the design's label is too
// narrow for it in the window's font, the label widens, and the frame and
// its panels with it; the buttons at the right of the bottom row keep to
// its right edge.
void F_DECLARACION::AjustarAnchoNombre() {
    QList<QWidget*> anchos = {m_pnlOperaciones0, m_pnlOperaciones1, m_pnlAnual, m_pnl390};
    for (const char* n : {"pnlDetalle", "lblTitulo_0"})
        anchos << findChild<QWidget*>(QLatin1String(n));
    if (Diseno::intEnsancharAlCampo(lblDat(1), QStringLiteral("DECLARANTE"), QStringLiteral("NOMBRE"),
                                    {{anchos.begin(), anchos.end()}, {cmd(10), cmd(1)}}) > 0)
        Form_Resize();
}

void F_DECLARACION::resizeEvent(QResizeEvent* event) {
    VentanaHija::resizeEvent(event);
    Form_Resize();
}

void F_DECLARACION::Form_Resize() {
    trappedVoid(QStringLiteral("Form_Resize"), [&] {
        const int ancho = pixelsToTwips(width());
        const int alto = pixelsToTwips(height());
        // Centred, a button's height above the middle; never pushed out at the top or left.
        Diseno::Mover(m_fra, qMax(0, (ancho - Diseno::intWidth(m_fra)) / 2),
                      qMax(0, (alto - kAltoMarco) / 2 - kAltoBoton));
    });
}

void F_DECLARACION::closeEvent(QCloseEvent* event) {
    // No longer active by the time the opener hears of the close.
    booActivo = false;
    VentanaHija::closeEvent(event);
    if (!event->isAccepted()) booActivo = true;
}

// ---- Buttons

QString F_DECLARACION::strTituloBotones() const {
    return windowTitle();
}

void F_DECLARACION::Cmd_Click(int index) {
    trappedVoid(strTituloBotones(), [&] {
        switch (index) {
        case 0:
            Presentar(QStringLiteral("I"));
            return;
        case 11:
            Presentar(QStringLiteral("P"));
            return;
        case 1:
            Descargar();
            return;
        case 2:
            MostrarPeriodo();
            return;
        case 10:
            varGlobal().frmPrincipal().MostrarAyuda(QStringLiteral("IVA"), QStringLiteral("DATDECS"));
            return;
        default:
            if (esPaso(index)) RecorrerCadena(index);
        }
    });
}

// ---- The page chain

// One page after another, as the pages' Siguiente and Anterior ask, in a
// loop rather than nested: moving back and forth does not pile up levels.
void F_DECLARACION::RecorrerCadena(int paso) {
    while (paso > 0) {
        // The page behind a step follows the model the record has now: a page
        // may have switched it.
        const std::optional<PasoCadena> p = pasoCadena(paso, objDeclaracion->clave().strModelo);
        if (!p) break;
        const Cierre cierre = MostrarFormulario(p->strPagina);
        if (cierre.booSiguiente)
            paso = p->siguiente;
        else if (cierre.booAnterior)
            paso = p->anterior;
        else
            paso = 0;
    }
}

DataSetPtr F_DECLARACION::CopiaDeTrabajo() const {
    VarGlobal& g = varGlobal();
    const QString modelo = objDeclaracion->clave().strModelo;
    QStringList objetos = {QStringLiteral("DECLARANTE"), QStringLiteral("DECLARACION"),
                           QStringLiteral("CABECERA"), g.objGestorIVA->strObjetoModelo(modelo)};
    if (modelo == QLatin1String("390") || modelo == QLatin1String("391"))
        objetos << QStringLiteral("FACTURAS");
    if (modelo == QLatin1String("330")) objetos << QStringLiteral("DEC_331");
    auto copia = DataSet::create();
    for (const QString& o : objetos)
        g.objGestorObjetos->CopiarObjeto(o, *colDatos, *copia);
    return copia;
}

// One page of a chain: its working copy, the page shown modal, its data set
// taken when accepted, the summary refreshed, the notice checked. The caller
// follows the chain from the flags it returns.
F_DECLARACION::Cierre F_DECLARACION::MostrarFormulario(const QString& strPagina) {
    StepRunner pasos(QStringLiteral("Mostrar Formulario:") + strPagina);
    Cierre cierre;
    std::unique_ptr<PaginaDeclaracion> pagina;
    DataSetPtr copia;
    {
        // The page is being made ready.
        const CursorEspera espera;
        pasos.step([&] { copia = CopiaDeTrabajo(); });
        pasos.step([&] {
            // A page kept from an earlier visit is shown again, loaded anew.
            if (auto it = m_paginas.find(strPagina); it != m_paginas.end()) {
                pagina = std::move(it->second);
                m_paginas.erase(it);
                pagina->setParent(this, pagina->windowFlags());
                pagina->Reabrir();
            } else {
                pagina.reset(serviciosPaginas().crear(strPagina, this));
            }
            // A page not built into the program is told by name; the chain stops there.
            if (!pagina)
                throw RuntimeError(
                    textFor(strIdioma,
                            QStringLiteral("La página %1 todavía no está disponible en el programa."),
                            QStringLiteral("%1 orria oraindik ez dago erabilgarri programan."))
                        .arg(strPagina));
            pagina->objDeclaracion = objDeclaracion->paraPaginas();
            pagina->colDatos = copia;
            pagina->booALTA = false;
            pagina->strIdioma = strIdioma;
        });
    }
    if (!pagina || !copia) return cierre;
    pasos.step([&] { pagina->exec(); });
    pasos.step([&] {
        cierre = {pagina->booAceptar, pagina->booSiguiente, pagina->booAnterior};
        // An accepted page without a saved data set leaves the editor's own in place.
        if (cierre.booAceptar && pagina->colDatosGuardados) colDatos = pagina->colDatosGuardados;
    });
    if (pagina->booReutilizable()) {
        // A kept page waits outside the editor: the editor's look-ups by
        // name never walk it, nor find one of its controls.
        pagina->SoltarVentana();
        pagina->setParent(nullptr, pagina->windowFlags());
        m_paginas[strPagina] = std::move(pagina);
    } else {
        pagina.reset();
    }
    if (cierre.booAceptar) pasos.step([&] { MEM_PAN(); });
    // A page that switched the return's model and then was not accepted
    // stored nothing: the record goes back to the key of the data set, the
    // one stored, so that the next page is the stored model's.
    else
        pasos.step([&] {
            const ClaveDeclaracion c = claveDeDatos();
            if (!(objDeclaracion->clave() == c)) objDeclaracion->fijarClave(c);
        });
    pasos.step([&] { AvisoPosterior(); });
    return cierre;
}
