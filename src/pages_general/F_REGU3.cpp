#include "F_REGU3.h"

#include "core/ErrorTrap.h"
#include "core/Prompts.h"
#include "core/RuntimeError.h"
#include "core/Text.h"
#include "forms/VarGlobal.h"
#include "pages/CambioModelo331.h"

#include <QRadioButton>

namespace {
using Diseno::celda;
using Diseno::Tipo;
using H = EstadosPagina::Hacer;

const QString DEC = QStringLiteral("DECLARACION");
const QString D331 = QStringLiteral("DEC_331");

// Eleven amount lines: captions Lbl(11) to Lbl(21), box numbers 29 to 39 and
// boxes 1 to 11, box 30 the territory's percentage; below them the choice.
const std::vector<Diseno::FilaDiseno> kDiseno = [] {
    std::vector<Diseno::LineaCasilla> lineas;
    for (int i = 1; i <= 11; ++i)
        lineas.push_back(i == 2 ? Diseno::LineaCasilla{i - 1, 10 + i, i, i, 0}
                                : Diseno::LineaCasilla{i - 1, 10 + i, i, i});
    auto f = Diseno::lineas(lineas, "fra_0");
    f.insert(f.end(), {{"pnlRes331", -1, Tipo::Panel, nullptr, celda(2, 0)},
                       {"opt", 0, Tipo::Opcion, "pnlRes331", celda(0, 0)},
                       {"opt", 1, Tipo::Opcion, "pnlRes331", celda(0, 1)}});
    return f;
}();

// The boxes of the refund test, 33 to 36.
const char* const kOperaciones[] = {"EXPOR", "ENT_INT", "OPER_SUJ", "OPER_NO_SUJ"};
// The 331's own boxes, 37 to 39.
const char* const kCasillas331[] = {"TOT_VNZ", "MAX_DEV", "RES_DIF"};
} // namespace

F_REGU3::F_REGU3(QWidget* parent)
    : PaginaDeclaracion(QStringLiteral("F_REGU3"), kDiseno, {.lineaAyuda = true}, parent) {
    ajustes.strMarcadorAyuda = QStringLiteral("AJUSTES");
    // No warning is asked: a screen with warnings only is stored.
    ajustes.bloqueados = {{DEC, QStringLiteral("ID_DIF")},
                          {DEC, QStringLiteral("CUOTA_VNZ")},
                          {D331, QStringLiteral("TOT_VNZ")},
                          {D331, QStringLiteral("MAX_DEV")},
                          {D331, QStringLiteral("RES_DIF")}};
    pagina.camposLineaAyuda = {{DEC, QStringLiteral("CUOTA_COMP")}};
    // As created: the choice shown, refund chosen.
    control<QRadioButton>(QStringLiteral("opt"), 0)->setChecked(true);
    m_opciones = std::make_unique<GrupoOpciones>(*this, [this](int i) { opt_Click(i); });

    // The choice after every memory-to-screen step, by the refund rules.
    const auto panel = EstadosPagina::control(QStringLiteral("pnlRes331"), -1);
    const auto devolver = EstadosPagina::control(QStringLiteral("opt"), 0);
    const auto compensar = EstadosPagina::control(QStringLiteral("opt"), 1);
    auto aparece = [this](const EstadosPagina& e) {
        return !booSinDevolucion() && booPanelOculto() && booPosibilidadDevolver(e) && !booCargando();
    };
    m_estados = std::make_unique<EstadosPagina>(
        *this,
        std::vector<EstadosPagina::Estado>{
            // No refundable result: no choice.
            {[this](const EstadosPagina&) { return booSinDevolucion(); },
             {{H::Ocultar, panel}, {H::Desmarcar, devolver}, {H::Desmarcar, compensar}}},
            // A refund becomes possible: the choice appears, with refund proposed
            // the first time and with the choice it last showed afterwards.
            {[this, aparece](const EstadosPagina& e) { return aparece(e) && m_intEleccionVista != 1; },
             {{H::Mostrar, panel}, {H::Marcar, devolver}}},
            {[this, aparece](const EstadosPagina& e) { return aparece(e) && m_intEleccionVista == 1; },
             {{H::Mostrar, panel}, {H::Marcar, compensar}}},
            // No operation with a right to a refund: carry forward (hidden
            // first, so that the choice it showed is the one remembered).
            {[this](const EstadosPagina& e) { return !booSinDevolucion() && !booPosibilidadDevolver(e); },
             {{H::Ocultar, panel}, {H::Marcar, compensar}}},
        },
        // The choice is memory to screen's last step.
        ajustes.strTituloMemPan);
    pagina.estados = m_estados.get();
}

F_REGU3::~F_REGU3() = default;

bool F_REGU3::booModeloCambiado() const {
    return m_cambio && m_cambio->booCambiado();
}

bool F_REGU3::booSinDevolucion() {
    return varGlobal().objGestorIVA->booSinDevolucion(*workingSet());
}

bool F_REGU3::booPanelOculto() const {
    return control<QWidget>(QStringLiteral("pnlRes331"))->isHidden();
}

void F_REGU3::beforeMemPan() {
    // The choice as the page last showed it, kept while the choice is hidden.
    if (!booCargando() && !booPanelOculto()) m_intEleccionVista = m_opciones->intElegida();
}

bool F_REGU3::booPosibilidadDevolver(const EstadosPagina& e) const {
    // An amount that cannot be read gives no right to a refund.
    return trapped(QStringLiteral("Posibilidad devolver"), false, [&] {
        for (const char* f : kOperaciones)
            if (e.importe(DEC, QLatin1String(f)) > Currency()) return true;
        return false;
    });
}

void F_REGU3::loadPage() {
    // The stored return every working set is rebuilt from: its key as the
    // page found it, and the declarant of the editor's set.
    m_strModeloGuardado = strModelo();
    m_claveGuardada = DataSet::create();
    m_claveGuardada->addObject(colDatos->object(QStringLiteral("DECLARANTE")), QStringLiteral("DECLARANTE"));
    m_claveGuardada->addObject(colDatos->object(DEC)->copy(), DEC);
}

void F_REGU3::afterLoadPage() {
    GestorIVA& iva = *varGlobal().objGestorIVA;
    const bool sinDevolucion = iva.booSinDevolucion(*colDatos);
    auto elegir = [this](int i) { control<QRadioButton>(QStringLiteral("opt"), i)->setChecked(true); };
    if (m_strModeloGuardado == QLatin1String("331")) {
        if (!sinDevolucion) elegir(0);
    } else if (!sinDevolucion) {
        elegir(1);
    }
    m_cambio = CambioModelo331::sobre(objDeclaracion);
    m_strModeloPagina = m_strModeloGuardado;
    // A stored 331 that gives no refund is shown as a 330 from the start:
    // switched in memory only, stored as a 330 on accept.
    if (m_strModeloGuardado == QLatin1String("331") && sinDevolucion) Recalcular();
    // A stored return that shows the choice has one made already.
    if (!booPanelOculto()) m_intEleccionVista = m_opciones->intElegida();
    // Loaded: the boxes show the return, nothing typed yet.
    marcarCambios(false);
}

DataSetPtr F_REGU3::Reconstruir() {
    if (!objDeclaracion) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
    auto datos = DataSet::create();
    if (!objDeclaracion->booRecargar(datos, m_claveGuardada)) {
        // Nothing is recalculated or stored from a return that could not be read whole.
        msgBox(textFor(
                   strIdioma,
                   "No se ha podido leer la declaración guardada: no se recalcula ni se guarda nada.",
                   "Ezin izan da gordetako aitorpena irakurri: ez da ezer berriro kalkulatzen ez gordetzen."),
               Msg::Information, windowTitle());
        return nullptr;
    }
    if (m_strModeloPagina.isEmpty()) return datos;
    // The stored return put into the page's model.
    if (m_strModeloPagina != m_strModeloGuardado &&
        !objDeclaracion->booCambioModelo_MEM(datos, m_strModeloGuardado))
        return nullptr;
    varGlobal().objGestorObjetos->AsignarValor(DEC, QStringLiteral("MODELO"), Value(m_strModeloPagina),
                                               *datos->object(DEC));
    return datos;
}

namespace {
// The working set of one step, and the one it interrupted put back after it
// (a choice the page makes while showing a set runs a step of its own).
struct EnUso {
    DataSetPtr& trabajo;
    DataSetPtr anterior;
    EnUso(DataSetPtr& t, DataSetPtr nuevo) : trabajo(t), anterior(t) { trabajo = std::move(nuevo); }
    ~EnUso() { trabajo = anterior; }
    EnUso(const EnUso&) = delete;
    EnUso& operator=(const EnUso&) = delete;
};
} // namespace

bool F_REGU3::Recalcular() {
    DataSetPtr datos = Reconstruir();
    if (!datos) return false;
    EnUso enUso(m_trabajo, datos);
    PAN_MEM();
    MEM_PAN();
    // Recalculated: what the screen shows is what memory holds.
    marcarCambios(false);
    return true;
}

bool F_REGU3::beforeLeave(int box) {
    PaginaDeclaracion::beforeLeave(box);
    // The page makes its own transfer on a rebuilt set; colDatos stays. A
    // set that could not be rebuilt leaves the change to the next leave.
    if (booCambios()) Recalcular();
    return false;
}

void F_REGU3::opt_Click(int) {
    Recalcular();
}

bool F_REGU3::acceptScreen(Rol rol) {
    DataSetPtr datos = Reconstruir();
    if (!datos) return false;
    EnUso enUso(m_trabajo, datos);
    return PaginaDeclaracion::acceptScreen(rol);
}

QString F_REGU3::calculationScreen() const {
    if (m_strModeloPagina == QLatin1String("331")) return QStringLiteral("F_REGU3");
    if (m_strModeloPagina == QLatin1String("330")) return QStringLiteral("F_REGU2");
    return QString(); // still loading
}

void F_REGU3::panMemExtra() {
    m_booCambioEnPaso = false;
    if (m_strModeloPagina.isEmpty() || !m_cambio) return;
    // The choice that disagrees with the page's model switches the set.
    const int elegida = m_opciones->intElegida();
    const bool cambiar = (m_strModeloPagina == QLatin1String("331") && elegida != 0) ||
                         (m_strModeloPagina == QLatin1String("330") && elegida == 0);
    if (!cambiar || !m_cambio->booCambiar(workingSet())) return;
    m_strModeloPagina = m_cambio->strModelo();
    m_booCambioEnPaso = true;
}

void F_REGU3::afterCalculation() {
    if (m_strModeloPagina != QLatin1String("330")) return;
    // A 331 made a 330, in this step or an earlier one: the 330's result is
    // made whole (the adjustment changes nothing when run again).
    if (m_booCambioEnPaso || m_strModeloGuardado == QLatin1String("331"))
        varGlobal().objGestorIVA->AjustarCambioModelo(*workingSet());
    // A 330 has no refund: the 331's boxes 37 to 39, which its own
    // calculation does not reach, show nothing rather than the figures of
    // the last time the page worked as a 331.
    DataSet& datos = *workingSet();
    if (!datos.hasObject(D331)) return;
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    for (const char* campo : kCasillas331)
        objetos.AsignarValor(D331, QLatin1String(campo), Value(Currency()), *datos.object(D331));
}
