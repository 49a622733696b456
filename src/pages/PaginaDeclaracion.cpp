#include "PaginaDeclaracion.h"

#include "CambioModelo331.h"
#include "EstadosPagina.h"

#include "components/GrupoControles.h"
#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <utility>

namespace {

using Diseno::celda;
using Diseno::FilaDiseno;
using Diseno::Tipo;

// The header panel: the declarant and the tax situation, then the general
// regime's period and its dates, or the simplified regime's main activity
// (code and description), year and period. The screen component finds the
// value labels as LblDat or lblDat alike. The panel spans every column of
// the page, so that the declarant's name never widens the page's first
// column alone; its texts keep to its left (see Construir).
const FilaDiseno kCabecera[] = {
    {"pnlRetenedor", -1, Tipo::Panel, nullptr, celda(0, 0, 1, -1)},
    {"Lbl", 1, Tipo::Etiqueta, "pnlRetenedor", celda(0, 0)},
    {"LblDat", 1, Tipo::Etiqueta, "pnlRetenedor", celda(0, 1)},
    {"Lbl", 2, Tipo::Etiqueta, "pnlRetenedor", celda(0, 2)},
    {"LblDat", 2, Tipo::Etiqueta, "pnlRetenedor", celda(0, 3, 1, 3, 4800)},
    {"Lbl", 3, Tipo::Etiqueta, "pnlRetenedor", celda(1, 0)},
    {"LblDat", 3, Tipo::Etiqueta, "pnlRetenedor", celda(1, 1, 1, 5)},
};
const FilaDiseno kPeriodoGeneral[] = {
    {"Lbl", 4, Tipo::Etiqueta, "pnlRetenedor", celda(2, 0)},
    {"LblDat", 4, Tipo::Etiqueta, "pnlRetenedor", celda(2, 1)},
    {"Lbl", 5, Tipo::Etiqueta, "pnlRetenedor", celda(2, 2)},
    {"LblDat", 5, Tipo::Etiqueta, "pnlRetenedor", celda(2, 3)},
    {"Lbl", 6, Tipo::Etiqueta, "pnlRetenedor", celda(2, 4)},
    {"LblDat", 6, Tipo::Etiqueta, "pnlRetenedor", celda(2, 5)},
};
// The general header's main activity, below the period.
const FilaDiseno kActividadGeneral[] = {
    {"lbl", 15, Tipo::Etiqueta, "pnlRetenedor", celda(3, 0)},
    {"LblDat", 7, Tipo::Etiqueta, "pnlRetenedor", celda(3, 1)},
    {"LblDat", 0, Tipo::Etiqueta, "pnlRetenedor", celda(3, 2, 1, 4, 4800)},
};
const FilaDiseno kActividadYPeriodo[] = {
    {"Lbl", 4, Tipo::Etiqueta, "pnlRetenedor", celda(2, 0)},
    {"lblDat", 4, Tipo::Etiqueta, "pnlRetenedor", celda(2, 1)},
    {"lblDat", 0, Tipo::Etiqueta, "pnlRetenedor", celda(2, 2, 1, 4, 4800)},
    {"Lbl", 5, Tipo::Etiqueta, "pnlRetenedor", celda(3, 0)},
    {"lblDat", 5, Tipo::Etiqueta, "pnlRetenedor", celda(3, 1)},
    {"Lbl", 6, Tipo::Etiqueta, "pnlRetenedor", celda(3, 2)},
    {"lblDat", 6, Tipo::Etiqueta, "pnlRetenedor", celda(3, 3)},
};

// The header's columns: caption and value, three times over.
constexpr int kColumnasCabecera = 6;

// The room a window manager's title bar and borders take around a window, in pixels.
constexpr int kMarcoVentanaAncho = 16;
constexpr int kMarcoVentanaAlto = 48;

// The scroll area of a page: as large as the page's rows ask, up to what
// the screen leaves for it; beyond that the rows scroll inside it. The
// window's size follows any change of the rows' size.
class AreaPagina : public QScrollArea {
public:
    explicit AreaPagina(QWidget* ventana) : QScrollArea(ventana), m_ventana(ventana) {
        setObjectName(QStringLiteral("scrPagina"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // Tab goes from control to control, never to the area itself.
        setFocusPolicy(Qt::NoFocus);
    }
    // The window's part below the area (the button bar), which takes its height of the screen.
    void setPie(QWidget* pie, int margen) {
        m_pie = pie;
        m_margenPie = margen;
    }

    QSize sizeHint() const override {
        const QWidget* w = widget();
        if (!w) return QScrollArea::sizeHint();
        QSize pide = w->sizeHint().expandedTo(w->minimumSizeHint());
        const QSize cabe = espacio();
        // A scroll bar in one direction takes room in the other.
        const bool barraH = pide.width() > cabe.width();
        const bool barraV = pide.height() > cabe.height();
        if (barraH) pide.rheight() += horizontalScrollBar()->sizeHint().height();
        if (barraV) pide.rwidth() += verticalScrollBar()->sizeHint().width();
        return pide.boundedTo(cabe);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Tab moves the focus without scrolling: the page scrolls to where the
    // focus ends, once the leave step of the box left has run.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

    bool event(QEvent* e) override {
        if (e->type() == QEvent::LayoutRequest) seguirFilas();
        return QScrollArea::event(e);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == widget() && e->type() == QEvent::LayoutRequest) seguirFilas();
        return QScrollArea::eventFilter(o, e);
    }

private:
    // The rows asked for another size: the window takes it. A request that
    // leaves the rows' size as it was changes nothing (nor repaints the page).
    void seguirFilas() {
        if (!widget()) return;
        const QSize pide = widget()->sizeHint();
        if (pide == m_filas) return;
        m_filas = pide;
        updateGeometry();
    }

    // The screen's available room less the window's frame and other parts.
    QSize espacio() const {
        const QScreen* pantalla = m_ventana->screen();
        if (m_ventana->parentWidget() && m_ventana->parentWidget()->screen())
            pantalla = m_ventana->parentWidget()->screen();
        if (!pantalla) pantalla = QGuiApplication::primaryScreen();
        if (!pantalla) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
        // Always the same room for the window's frame: the frame a window
        // manager reports once the window is shown would resize it then.
        const QSize marco(kMarcoVentanaAncho, kMarcoVentanaAlto);
        const int pie = m_pie ? m_pie->sizeHint().height() + m_margenPie : 0;
        return (pantalla->availableGeometry().size() - marco - QSize(0, pie)).expandedTo({0, 0});
    }

    QWidget* m_ventana;
    QWidget* m_pie = nullptr;
    int m_margenPie = 0;
    QSize m_filas;
};

// The header, the frame fra_0 that holds the page's boxes, the page's rows
// (those with no parent go in the page's grid, rows 2 to 4), the help line
// and the button bar. The focus follows the rows' order.
Diseno::Controles Construir(QWidget* pagina, std::span<const FilaDiseno> propias, const MarcoPagina& m) {
    std::vector<FilaDiseno> filas(std::begin(kCabecera), std::end(kCabecera));
    if (m.cabecera == MarcoPagina::Cabecera::General) {
        filas.insert(filas.end(), std::begin(kPeriodoGeneral), std::end(kPeriodoGeneral));
        if (m.actividadPrincipal)
            filas.insert(filas.end(), std::begin(kActividadGeneral), std::end(kActividadGeneral));
    } else
        filas.insert(filas.end(), std::begin(kActividadYPeriodo), std::end(kActividadYPeriodo));
    filas.push_back({"fra", 0, Tipo::Marco, nullptr, celda(1, 0)});
    filas.insert(filas.end(), propias.begin(), propias.end());
    if (m.lineaAyuda) filas.push_back({"LblInformativa", 0, Tipo::Etiqueta, nullptr, celda(5, 0)});
    filas.push_back({"pnlBotones", -1, Tipo::Panel, nullptr, celda(6, 0)});
    int columna = 0;
    for (int i : m.barra)
        filas.push_back({"Cmd", i, Tipo::Boton, "pnlBotones", celda(0, columna++)});
    Diseno::Controles c = Diseno::Construir(pagina, filas, {}, Diseno::Foco::PorFilas);
    // A page wider than its header gives the room left to a column of its
    // own right of the texts: the texts keep their places at the left, the
    // declarant's name whole in sight where the page scrolls sideways.
    if (auto* g = qobject_cast<QGridLayout*>(c.control<QWidget>(QStringLiteral("pnlRetenedor"))->layout()))
        g->setColumnStretch(kColumnasCabecera, 1);
    return c;
}

} // namespace

PaginaDeclaracion::PaginaDeclaracion(const QString& strNombrePantalla, std::span<const FilaDiseno> filas,
                                     MarcoPagina marco, QWidget* parent)
    : DataScreen(strNombrePantalla, parent), m_marco(std::move(marco)) {
    ajustes.botones = {
        {0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Anterior}, {3, Rol::Siguiente}, {4, Rol::Ayuda}};
    // The page's rows lie in a scroll area, so that a page larger than the
    // screen scrolls inside its window; the button bar stays below it,
    // always in sight.
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setSizeConstraint(QLayout::SetFixedSize);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->setSpacing(0);
    m_area = new AreaPagina(this);
    auto* filasPagina = new QWidget;
    filasPagina->setObjectName(QStringLiteral("pnlPagina"));
    m_area->setWidget(filasPagina);
    disposicion->addWidget(m_area);
    setControles(Construir(filasPagina, filas, m_marco));
    // The rows keep the size they ask for; a smaller window scrolls them.
    filasPagina->layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (auto* barra =
            qobject_cast<QWidget*>(GrupoControles::buscar(this, QStringLiteral("pnlBotones"), -1))) {
        // Taken out of the rows' grid, with the grid's margins around it.
        QLayout* rejilla = filasPagina->layout();
        const QMargins m = rejilla->contentsMargins();
        rejilla->removeWidget(barra);
        rejilla->setContentsMargins(m.left(), m.top(), m.right(), 0);
        auto* pie = new QHBoxLayout;
        pie->setContentsMargins(m.left(), rejilla->spacing(), m.right(), m.bottom());
        pie->addWidget(barra);
        disposicion->addLayout(pie);
        static_cast<AreaPagina*>(m_area)->setPie(barra, rejilla->spacing() + m.bottom());
    }
    // The control that takes the focus is brought into sight once the
    // steps its move started have run: a leave step that sends the focus on
    // elsewhere scrolls the page once, to where the focus ends.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        if (!ahora || !m_area->widget() || !m_area->widget()->isAncestorOf(ahora) || m_booVistaPedida) return;
        m_booVistaPedida = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_booVistaPedida = false;
                QWidget* foco = QApplication::focusWidget();
                if (foco && m_area->widget() && m_area->widget()->isAncestorOf(foco))
                    m_area->ensureWidgetVisible(foco);
            },
            Qt::QueuedConnection);
    });
    // The screen's binding writes the period's code into the header; every
    // showing puts its description back.
    setPasoFinalMemPan([this] {
        aplicarEstados();
        PonerPeriodo();
    });
}

void PaginaDeclaracion::resizeEvent(QResizeEvent* event) {
    DataScreen::resizeEvent(event);
    if (!isVisible() || !screen()) return;
    const QRect area = screen()->availableGeometry();
    const QRect marco = frameGeometry();
    if (area.contains(marco)) return;
    QPoint p = marco.topLeft();
    p.setX(qMax(area.left(), qMin(p.x(), area.right() + 1 - marco.width())));
    p.setY(qMax(area.top(), qMin(p.y(), area.bottom() + 1 - marco.height())));
    move(p);
}

void PaginaDeclaracion::aplicarEstados() {
    if (pagina.estados) pagina.estados->Aplicar();
}

void PaginaDeclaracion::Reabrir() {
    DataScreen::Reabrir();
    booAceptar = false;
    booSiguiente = false;
    booAnterior = false;
    colDatosGuardados = DataSet::create();
    m_area->horizontalScrollBar()->setValue(0);
    m_area->verticalScrollBar()->setValue(0);
    reopenPage();
}

void PaginaDeclaracion::beforeLoad() {
    if (pagina.booPantalla390 && strModelo() == QLatin1String("390") &&
        !strNombrePantalla().endsWith(QStringLiteral("_390"))) {
        setNombrePantalla(strNombrePantalla() + QStringLiteral("_390"));
        pagina.strNombreObjeto = QStringLiteral("DEC_390");
    }
}

void PaginaDeclaracion::loadExtra() {
    if (!pagina.booSituacionAlFinal) PonerSituacion();
    if (!pagina.camposLineaAyuda.empty()) {
        m_lineaAyuda =
            qobject_cast<QLabel*>(GrupoControles::buscar(this, QStringLiteral("LblInformativa"), 0));
        if (m_lineaAyuda) m_lineaAyuda->setStyleSheet(QStringLiteral("color: blue"));
        if (!std::exchange(m_booLineaConectada, true))
            for (ctlTextBox* c : GrupoControles::miembros<ctlTextBox>(this, QStringLiteral("txt")))
                connect(c, &ctlTextBox::GotFocus, this, [this, c] { ActualizarLineaAyuda(c); });
    }
    loadPage();
}

void PaginaDeclaracion::afterLoad() {
    if (pagina.booSituacionAlFinal) PonerSituacion();
    PonerPeriodo();
    if (m_lineaAyuda) m_lineaAyuda->clear();
    if (m_marco.actividadPrincipal && pagina.modelosSinActividad.contains(strModelo()))
        for (const auto& [grupo, indice] : {std::pair{"lbl", 15}, {"LblDat", 7}, {"LblDat", 0}})
            if (QWidget* w =
                    qobject_cast<QWidget*>(GrupoControles::buscar(this, QLatin1String(grupo), indice)))
                w->setVisible(false);
    afterLoadPage();
}

void PaginaDeclaracion::PonerSituacion() {
    if (auto* l = qobject_cast<QLabel*>(GrupoControles::buscar(this, QStringLiteral("LblDat"), 3)))
        l->setText(QARNO_MAIN::strSituacionTributaria(*colDatos, strIdioma));
}

void PaginaDeclaracion::PonerPeriodo() {
    // The period by its description in the page's language ("1er TRIMESTRE",
    // "FEBRERO"); its dates are the screen's labels bound to the return.
    const int indice = m_marco.cabecera == MarcoPagina::Cabecera::General ? 4 : 6;
    auto* l = qobject_cast<QLabel*>(GrupoControles::buscar(this, QStringLiteral("LblDat"), indice));
    const QString objeto = QStringLiteral("DECLARACION");
    if (!l || !colDatos || !colDatos->hasObject(objeto)) return;
    VarGlobal& g = varGlobal();
    const QString codigo = trimBlanks(
        g.objGestorObjetos->vntValor(objeto, QStringLiteral("PERIODO"), *colDatos->object(objeto)).toText());
    const Value* v =
        g.colListas->object<Collection>(QStringLiteral("PERIODOS"))->find(QStringLiteral("K_") + codigo);
    const CollectionPtr periodo = v ? v->as<Collection>() : nullptr;
    l->setText(periodo ? textFor(strIdioma, periodo->text(QStringLiteral("DES_CAS")),
                                 periodo->text(QStringLiteral("DES_EUS")))
                       : codigo);
}

void PaginaDeclaracion::ActualizarLineaAyuda(ctlTextBox* c) {
    trappedVoid(QStringLiteral("Ayuda interactiva"), [&] {
        if (!m_lineaAyuda) return;
        for (const auto& [objeto, campo] : pagina.camposLineaAyuda) {
            if (caja(objeto, campo) != c) continue;
            m_lineaAyuda->setText(QARNO_MAIN::strObtenerMensaje(pagina.strGrupoLineaAyuda,
                                                                pagina.intMensajeLineaAyuda, strIdioma));
            return;
        }
        m_lineaAyuda->clear();
    });
}

bool PaginaDeclaracion::beforeLeave(int) {
    if (m_lineaAyuda) m_lineaAyuda->clear();
    return true;
}

QString PaginaDeclaracion::strModelo() const {
    return objDeclaracion ? objDeclaracion->strModelo() : QString();
}

void PaginaDeclaracion::Bloquear(const QString& objeto, const QString& campo, bool ajustar) {
    GestorPantallas& p = *varGlobal().objGestorPantallas;
    p.BloquearCampo(objeto, campo, this, strNombrePantalla());
    if (ajustar) p.AjustarCampo(objeto, campo, this, strNombrePantalla());
}

void PaginaDeclaracion::Desbloquear(const QString& objeto, const QString& campo) {
    varGlobal().objGestorPantallas->DesbloquearCampo(objeto, campo, this, strNombrePantalla());
}

bool PaginaDeclaracion::preValidate() {
    return !pagina.booCambio331AlAceptar || CambioModelo331::booAntesDeValidar(objDeclaracion, workingSet());
}

bool PaginaDeclaracion::store(Rol rol, const DataSetPtr& datos) {
    if (!objDeclaracion) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
    // A store that failed keeps the page open with its flags as they were,
    // so that the user can try again or cancel.
    if (!guardarRegistro(datos)) return false;
    // A page that stays open hands back what was stored, not what is typed after.
    const bool copia = pagina.booCopiaGuardada || rol == Rol::Detalle;
    colDatosGuardados = copia ? datos->copy() : datos;
    if (rol == Rol::Detalle) booAceptar = true;
    return true;
}

bool PaginaDeclaracion::guardarRegistro(const DataSetPtr& datos) {
    return objDeclaracion->booMEM_BAS(datos, booALTA, strIdioma);
}

void PaginaDeclaracion::closeAccepted(Rol rol) {
    booAceptar = true;
    booSiguiente = rol == Rol::Siguiente;
    booAnterior = rol == Rol::Anterior;
    DataScreen::closeAccepted(rol);
}
