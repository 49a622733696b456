#include "DataScreen.h"

#include "components/GrupoControles.h"
#include "core/ErrorTrap.h"
#include "core/Prompts.h"
#include "core/Text.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/AccessKeyAsClick.h"
#include "library/EnterAsTab.h"
#include "library/FuncConversionYColecciones.h"
#include "library/ctlTextBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <limits>
#include <utility>

namespace {

// The colour of the box with the focus (0x00BBGGRR), as the box paints it.
constexpr std::int32_t kResaltado = 0xFF0000;
// The number of the run-time error of a figure too large for its amount.
constexpr int kDesbordamiento = 6;
// A field's box in the data dictionary is the form's box plus its object's thousands offset.
constexpr int kDesplazamientoCasillas = 1000;

// A button that takes the screen's values (and waits for a refused value's
// list); the others close the screen unstored or only show something.
bool tomaValores(DataScreen::Rol rol) {
    return rol == DataScreen::Rol::Aceptar || rol == DataScreen::Rol::Anterior ||
           rol == DataScreen::Rol::Siguiente || rol == DataScreen::Rol::Detalle;
}

// While it lives, counts the questions put to the user (message boxes,
// pick lists ...).
class PreguntasContadas {
public:
    int intPreguntas() const { return static_cast<int>(promptsAsked() - m_antes); }

private:
    unsigned long m_antes = promptsAsked();
};

} // namespace

DataScreen::DataScreen(const QString& strNombrePantalla, QWidget* parent)
    : QDialog(parent), m_strPantalla(strNombrePantalla) {
    setObjectName(strNombrePantalla);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    new EnterAsTab(this);
    // The reason of every focus move, so that the leave step can tell a
    // move of the user's from the focus coming back after another window.
    QCoreApplication::instance()->installEventFilter(this);
}

DataScreen::DataScreen(const QString& strNombrePantalla, std::span<const Diseno::FilaDiseno> filas,
                       Diseno::Foco foco, QWidget* parent)
    : DataScreen(strNombrePantalla, parent) {
    m_controles = Diseno::Construir(this, filas, {}, foco);
}

DataScreen::~DataScreen() {
    // The controls outlive these members while the dialog deletes them.
    QCoreApplication::instance()->removeEventFilter(this);
    for (const auto& [control, paso] : m_salidas)
        disconnect(control, &QObject::destroyed, this, nullptr);
}

ctlTextBox* DataScreen::txt(int i) const {
    return control<ctlTextBox>(QStringLiteral("txt"), i);
}

bool DataScreen::booMovimientoReal(int razon) const {
    // The focus coming back from another window is no move of the user's.
    return !m_booAjustando && razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason;
}

void DataScreen::conectarSalida(QWidget* control, std::function<void()> paso) {
    m_salidas[control] = std::move(paso);
    AccessKeyAsClick::markLeaveStep(control);
    connect(control, &QObject::destroyed, this, [this, control] { m_salidas.erase(control); });
}

bool DataScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        m_ultimaRazonFoco = static_cast<QFocusEvent*>(event)->reason();
    if (event->type() == QEvent::FocusOut && m_booCargado) {
        const auto it = m_salidas.find(watched);
        if (it != m_salidas.end() && booMovimientoReal(static_cast<QFocusEvent*>(event)->reason())) {
            const std::function<void()> paso = it->second;
            Salir(watched, paso);
        }
    }
    // Back from a message box or a pick list of its own.
    if (watched == this && event->type() == QEvent::WindowActivate && m_booCargado) PedirAjusteResaltado();
    return QDialog::eventFilter(watched, event);
}

void DataScreen::showEvent(QShowEvent* event) {
    if (!m_booCargado || m_booRecargar) {
        if (!m_booCargado) Conectar();
        m_booCargado = true;
        m_booRecargar = false;
        Form_Load();
        // The window takes the size of its loaded texts before it is placed,
        // so that it is placed inside the screen at that size: the layouts
        // from the innermost out, each one sizing what holds it.
        // Nothing is painted yet: the controls moved here mark nothing to
        // paint again.
        setUpdatesEnabled(false);
        const QList<QWidget*> controles = findChildren<QWidget*>();
        for (auto it = controles.crbegin(); it != controles.crend(); ++it) {
            if (QLayout* l = (*it)->layout()) l->activate();
            if (qobject_cast<QScrollArea*>(*it)) (*it)->updateGeometry();
        }
        if (layout()) layout()->activate();
        setUpdatesEnabled(true);
    }
    QDialog::showEvent(event);
}

void DataScreen::Reabrir() {
    m_rolCierre = Rol::Ninguno;
    m_booCerrando = false;
    m_booCambios = false;
    m_booRecargar = true;
    // What the last showing left for later is not this one's.
    ++m_intVisita;
    m_rechazos.clear();
    // The boxes start empty, as on a page built anew, so the load's writes
    // note the same changes they note there.
    for (ctlTextBox* c : GrupoControles::miembros<ctlTextBox>(this, QStringLiteral("txt"))) {
        const QSignalBlocker silencio(c->txt());
        c->txt()->clear();
        c->strCodigo(QString());
    }
    if (QWidget* foco = focusWidget()) foco->clearFocus();
    setAttribute(Qt::WA_Moved, false);
}

void DataScreen::Conectar() {
    // Enter moves to the next box and never presses a button.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    for (const auto& [indice, rol] : ajustes.botones) {
        auto* b = qobject_cast<QPushButton*>(GrupoControles::buscar(this, QStringLiteral("Cmd"), indice));
        if (!b) continue;
        const int i = indice;
        connect(b, &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
        // Closing the screen unstored and showing the help take nothing from
        // its boxes: their keys act as their clicks, whatever a box holds.
        if (rol != Rol::Ninguno && !tomaValores(rol)) AccessKeyAsClick::markActsAlways(b);
    }
    if (!ajustes.booSalida) return;
    for (ctlTextBox* c : GrupoControles::miembros<ctlTextBox>(this, QStringLiteral("txt"))) {
        const int i = GrupoControles::intIndice(c);
        connect(c, &ctlTextBox::Change, this, [this] { m_booCambios = true; });
        connect(c, &ctlTextBox::LostFocus, this, [this, i] {
            if (booMovimientoReal(m_ultimaRazonFoco)) txt_LostFocus(i);
        });
    }
}

void DataScreen::Form_Load() {
    VarGlobal& g = varGlobal();
    m_booCargando = true;
    struct Fin {
        bool& cargando;
        ~Fin() { cargando = false; }
    } fin{m_booCargando};
    // The caption is the title once the screen's texts are set.
    auto paso = [&](const std::function<void()>& cuerpo) {
        try {
            cuerpo();
        } catch (...) {
            reportError(strTitulo(ajustes.strTituloCarga), describeException(std::current_exception()));
        }
    };
    paso([&] { beforeLoad(); });
    paso([&] {
        g.objGestorPantallas->colPantallasInicio(m_strPantalla)
            ->booInicializarPantalla(this, strIdioma, ajustes.booDatos);
    });
    paso(
        [&] { g.objGestorPantallas->ConfigurarCampos(this, *g.objGestorObjetos, m_strPantalla, strIdioma); });
    for (int i : ajustes.botonesOcultos)
        paso(
            [&] { GrupoControles::control<QPushButton>(this, QStringLiteral("Cmd"), i)->setVisible(false); });
    for (const CampoBloqueado& b : ajustes.bloqueados)
        paso([&] {
            g.objGestorPantallas->BloquearCampo(b.objeto, b.campo, this, m_strPantalla);
            if (b.ajustar) g.objGestorPantallas->AjustarCampo(b.objeto, b.campo, this, m_strPantalla);
        });
    paso([&] { loadExtra(); });
    if (ajustes.booDatos) paso([&] { MEM_PAN(); });
    if (ajustes.booRecalcularAlCargar) {
        m_booCambios = true;
        txt_LostFocus(ajustes.intCajaRecalculo);
    }
    paso([&] { afterLoad(); });
}

bool DataScreen::PAN_MEM() {
    VarGlobal& g = varGlobal();
    const QString titulo = ajustes.strTituloPanMem;
    m_booRechazada = false;
    DataSetPtr datos;
    bool ok = trappedVoid(titulo, [&] { datos = workingSet(); });
    if (!datos) return false;
    const bool propio = datos == colDatos;
    // Memory as it stands before the transfer, for a figure that is refused.
    const DataSetPtr antes = ajustes.booCalcular ? datos->copy() : nullptr;
    // Boxes whose numbers their fields cannot hold, left out of the transfer.
    std::vector<std::pair<QString, QString>> rechazadas;
    ok = trappedVoid(titulo,
                     [&] {
                         try {
                             g.objGestorPantallas->colPantallas(m_strPantalla)
                                 ->booPAN_MEM(this, datos, g.objGestorObjetos.ref(), strIdioma);
                         } catch (const CifrasNoAdmitidas& e) {
                             rechazadas = e.campos();
                         }
                     }) &&
         ok;
    // The transfer may hand back another set, which then replaces the screen's.
    if (propio) colDatos = datos;
    trappedVoid(titulo, [&] { panMemExtra(); });
    // The recalculation runs even after a failed transfer.
    const bool calculada = !ajustes.booCalcular || Recalcular(*datos, *antes);
    if (calculada) trappedVoid(titulo, [&] { afterCalculation(); });
    if (!rechazadas.empty()) {
        RechazarNumeros(rechazadas);
        return false;
    }
    return calculada && ok;
}

void DataScreen::CalcularPantallas(DataSet& datos) {
    const QString pantalla = calculationScreen();
    if (pantalla.isEmpty()) return;
    GestorIVA& iva = *varGlobal().objGestorIVA;
    iva.CalcularPantalla(datos, pantalla);
    for (const QString& p : ajustes.pantallasRecalculadas)
        iva.CalcularPantalla(datos, p);
}

bool DataScreen::Recalcular(DataSet& datos, const DataSet& antes) {
    const QString titulo = ajustes.strTituloPanMem;
    bool desbordado = false;
    QString descripcion;
    try {
        CalcularPantallas(datos);
        return true;
    } catch (const RuntimeError& e) {
        desbordado = e.number() == kDesbordamiento;
        descripcion = e.description();
    } catch (...) {
        descripcion = describeException(std::current_exception());
    }
    // Only a figure the user changed is refused; any other failure, or an
    // overflow of figures that memory already held, is reported as it stands.
    QString objeto, campo;
    bool cambiado = false;
    if (desbordado) trappedVoid(titulo, [&] { cambiado = booCampoCambiado(datos, antes, objeto, campo); });
    if (!cambiado) {
        reportError(titulo, descripcion);
        return true;
    }
    // Every figure agrees again with the earlier value, recalculated.
    datos.restoreFrom(antes);
    trappedVoid(titulo, [&] { CalcularPantallas(datos); });
    trappedVoid(titulo, [&] { afterCalculation(); });
    MEM_PAN();
    m_booRechazada = true;
    trappedVoid(titulo, [&] { RechazarCifra(objeto, campo); });
    return false;
}

bool DataScreen::booCampoCambiado(const DataSet& datos, const DataSet& antes, QString& objeto,
                                  QString& campo) {
    GestorPantallas& pantallas = *varGlobal().objGestorPantallas;
    const QObject* saliendo = m_intCajaSaliendo >= 0
                                  ? GrupoControles::buscar(this, QStringLiteral("txt"), m_intCajaSaliendo)
                                  : nullptr;
    bool hallado = false;
    for (const auto& e : antes.entries()) {
        const DataObjectPtr previo = antes.object(e->key);
        const Value* v = datos.find(e->key);
        const DataObjectPtr actual =
            v && v->isObject() ? std::dynamic_pointer_cast<DataObject>(v->toObject()) : nullptr;
        if (!previo || !actual) continue;
        for (const auto& f : previo->entries()) {
            const Value* ahora = actual->find(f->key);
            if (!ahora || *ahora == f->value) continue;
            QWidget* control = nullptr;
            if (!QARNO_MAIN::booExisteControl(e->key, f->key, m_strPantalla) ||
                !pantallas.booObtenerControl(this, m_strPantalla, e->key, f->key, control))
                continue;
            if (!hallado || control == saliendo) {
                objeto = e->key;
                campo = f->key;
                hallado = true;
            }
            if (control == saliendo) return true;
        }
    }
    return hallado;
}

void DataScreen::RechazarCifra(const QString& objeto, const QString& campo) {
    // The box by its number on the form and its caption in the data dictionary.
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    const int casilla = objetos.lngCasillaCampo(objeto, campo) % kDesplazamientoCasillas;
    const QString etiqueta = objetos.strEtiquetaCampo(objeto, campo, strIdioma);
    const QString texto =
        casilla > 0 ? QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 76, strIdioma)
                          .arg(QStringLiteral("%1").arg(casilla, 2, 10, QLatin1Char('0')), etiqueta)
                    : QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 77, strIdioma).arg(etiqueta);
    Rechazar(texto, objeto, campo);
}

void DataScreen::RechazarNumeros(const std::vector<std::pair<QString, QString>>& campos) {
    // Memory kept their earlier values: the screen shows them again.
    m_booRechazada = true;
    MEM_PAN();
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    const QString mayor = FuncConversionYColecciones::strCurrencyMEM_PAN(
        Currency::fromPlainText(QString::number(std::numeric_limits<std::int32_t>::max())), true, 0, false);
    QStringList textos;
    for (const auto& [objeto, campo] : campos)
        textos << QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 78, strIdioma)
                      .arg(objetos.strEtiquetaCampo(objeto, campo, strIdioma), mayor);
    Rechazar(textos.join(QLatin1Char('\n')), campos.front().first, campos.front().second);
}

void DataScreen::Rechazar(const QString& texto, const QString& objeto, const QString& campo) {
    msgBox(texto, Msg::Exclamation, windowTitle());
    // Once the step that moved the focus away has run.
    despues([this, objeto, campo] { focusError(objeto, campo); });
}

void DataScreen::MEM_PAN() {
    VarGlobal& g = varGlobal();
    StepRunner pasos(ajustes.strTituloMemPan);
    pasos.step([&] { beforeMemPan(); });
    pasos.step([&] {
        DataSetPtr datos = workingSet();
        const bool propio = datos == colDatos;
        g.objGestorPantallas->colPantallas(m_strPantalla)
            ->boomem_pan(this, datos, g.objGestorObjetos.ref(), strIdioma);
        if (propio) colDatos = datos;
    });
    pasos.step([&] { afterMemPan(); });
    if (m_pasoFinalMemPan) pasos.step([&] { m_pasoFinalMemPan(); });
}

void DataScreen::focusError(const QString& objeto, const QString& campo) {
    if (QARNO_MAIN::booExisteControl(objeto, campo, m_strPantalla))
        varGlobal().objGestorPantallas->EnfocarCampo(objeto, campo, this, m_strPantalla);
}

bool DataScreen::beforeLeave(int) {
    return true;
}

void DataScreen::Salir(const void* control, const std::function<void()>& paso) {
    // A step that moves the focus or opens a box does not run itself again.
    if (m_saliendo.contains(control)) return;
    m_saliendo.insert(control);
    struct Fin {
        QSet<const void*>& s;
        const void* c;
        ~Fin() { s.remove(c); }
    } fin{m_saliendo, control};
    PreguntasContadas preguntas;
    paso();
    if (preguntas.intPreguntas() > 0) PedirAjusteResaltado();
}

void DataScreen::txt_LostFocus(int index) {
    QObject* c = GrupoControles::buscar(this, QStringLiteral("txt"), index);
    Salir(c ? static_cast<const void*>(c) : this, [&] {
        const int anterior = std::exchange(m_intCajaSaliendo, index);
        const bool cambios = m_booCambios;
        bool seguir = true;
        trappedVoid(ajustes.strTituloSalida, [&] { seguir = beforeLeave(index); });
        if (seguir) TrasladarCambios();
        if (cambios) trappedVoid(ajustes.strTituloSalida, [&] { afterLeave(index); });
        m_intCajaSaliendo = anterior;
    });
}

void DataScreen::TrasladarCambios() {
    if (!m_booCambios || !ajustes.booDatos) return;
    // A refused figure has already put the screen back as memory holds it.
    if (PAN_MEM() || !m_booRechazada) MEM_PAN();
    m_booCambios = false;
}

void DataScreen::Cmd_Click(int index) {
    const auto it = ajustes.botones.find(index);
    if (it == ajustes.botones.end()) return;
    const Rol rol = it->second;
    // A refused value's pick list is still to come: a button that takes the
    // screen's values waits for it, and the list comes as it would have.
    if (tomaValores(rol) && booRechazoPendiente()) {
        VolverAlRechazado();
        return;
    }
    PreguntasContadas preguntas;
    auto aceptar = [&] {
        if (ajustes.strTituloGuardar.isEmpty()) return acceptScreen(rol);
        return trapped(ajustes.strTituloGuardar, false, [&] { return acceptScreen(rol); });
    };
    trappedVoid(ajustes.booBotonesSinTitulo ? QString() : strTitulo(ajustes.strTituloBotones), [&] {
        switch (rol) {
        case Rol::Cancelar:
            Cancelar();
            return;
        case Rol::Ayuda:
            Ayuda();
            return;
        case Rol::Aceptar:
        case Rol::Anterior:
        case Rol::Siguiente:
            if (aceptar()) closeAccepted(rol);
            return;
        case Rol::Detalle:
            if (aceptar()) afterDetail(index);
            return;
        case Rol::Ninguno:
            return;
        }
    });
    if (preguntas.intPreguntas() > 0) PedirAjusteResaltado();
}

int DataScreen::intBoton(Rol rol) const {
    for (const auto& [indice, r] : ajustes.botones)
        if (r == rol) return indice;
    return -1;
}

bool DataScreen::acceptScreen(Rol rol) {
    VarGlobal& g = varGlobal();
    // The sequence runs again after a warning whose answer changed something;
    // a warning that comes back right after its own answer was applied (the
    // user undid the change) ends it with the screen open and nothing stored.
    int lngRepetido = 0;
    for (;;) {
        // A screen whose values did not reach memory is neither validated nor stored.
        if (!PAN_MEM()) return false;
        if (!preValidate()) return false;
        const DataSetPtr datos = workingSet();
        const ListaErroresPtr errores = g.objGestorErrores->objNuevaListaErrores();
        if (!g.objGestorIVA->booValidarPantalla(*datos, *errores, m_strPantalla, validationExtra())) {
            if (!errores->booHayErrores()) {
                // Refused without a reason: the user is told rather than left guessing.
                msgBox(QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 75, strIdioma), Msg::Exclamation,
                       windowTitle());
                return false;
            }
            QString objeto, campo;
            QARNO_MAIN::MostrarError(errores, strIdioma, windowTitle(), objeto, campo);
            focusError(objeto, campo);
            return false;
        }
        if (ajustes.booPreguntarAviso) {
            const ErrorValidacionPtr primero = errores->objPrimerAviso();
            if (primero && lngRepetido != 0 && primero->lngCodigo == lngRepetido) return false;
            bool booSi = true;
            QString objeto, campo;
            QARNO_MAIN::booMostrarAviso(errores, strIdioma, windowTitle(), objeto, campo, booSi);
            if (!booSi) return false;
            if (const ErrorValidacionPtr aviso = errores->objPrimerAviso()) {
                switch (answerWarning(aviso->lngCodigo)) {
                case TrasAviso::Guardar:
                    break;
                case TrasAviso::Quedarse:
                    return false;
                case TrasAviso::Repetir:
                    lngRepetido = aviso->lngCodigo;
                    continue;
                }
            }
        }
        return store(rol, datos);
    }
}

bool DataScreen::store(Rol, const DataSetPtr&) {
    throw RuntimeError(
        QStringLiteral("No implementado: la pantalla %1 no guarda sus datos").arg(m_strPantalla));
}

void DataScreen::closeAccepted(Rol rol) {
    m_rolCierre = rol;
    m_booCerrando = true;
    QDialog::accept();
}

void DataScreen::Cancelar() {
    m_rolCierre = Rol::Ninguno;
    m_booCerrando = true;
    QDialog::reject();
}

void DataScreen::reject() {
    if (ajustes.booCierre) Cancelar();
}

void DataScreen::closeEvent(QCloseEvent* event) {
    if (m_booCerrando || ajustes.booCierre)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void DataScreen::Ayuda() {
    varGlobal().frmPrincipal().MostrarAyuda(ajustes.strDocumentoAyuda, ajustes.strMarcadorAyuda);
}

ctlTextBox* DataScreen::caja(const QString& strObjeto, const QString& strCampo) {
    QWidget* control = nullptr;
    if (!varGlobal().objGestorPantallas->booObtenerControl(this, m_strPantalla, strObjeto, strCampo, control))
        return nullptr;
    return qobject_cast<ctlTextBox*>(control);
}

int DataScreen::intIndice(const QString& strObjeto, const QString& strCampo) {
    ctlTextBox* c = caja(strObjeto, strCampo);
    return c ? GrupoControles::intIndice(c) : -1;
}

void DataScreen::despues(std::function<void()> paso) {
    posponer(std::move(paso), {});
}

void DataScreen::posponer(std::function<void()> paso, std::function<void()> alFinal) {
    AccessKeyAsClick::noteDeferredStep();
    QMetaObject::invokeMethod(
        this,
        [this, paso = std::move(paso), alFinal = std::move(alFinal), visita = m_intVisita] {
            const auto fin = qScopeGuard([&] {
                if (alFinal) alFinal();
            });
            if (m_booCerrando || !isVisible() || visita != m_intVisita) return;
            PreguntasContadas preguntas;
            paso();
            if (preguntas.intPreguntas() > 0) AjustarResaltado();
        },
        Qt::QueuedConnection);
}

void DataScreen::listaTrasRechazo(ctlTextBox* caja, std::function<void()> lista) {
    const int id = ++m_intRechazos;
    m_rechazos.push_back({id, caja});
    posponer(
        [this, lista = std::move(lista)] {
            // A button still held down when the list comes is let go without
            // acting: its release goes to the list.
            for (QAbstractButton* b : findChildren<QAbstractButton*>())
                if (b->isDown()) b->setDown(false);
            VolverAlRechazado();
            lista();
        },
        [this, id] { std::erase_if(m_rechazos, [id](const RechazoPendiente& r) { return r.id == id; }); });
}

void DataScreen::VolverAlRechazado() {
    if (m_rechazos.empty() || !m_rechazos.front().caja) return;
    // Only a button pressed, by the mouse or by its key: one reached with Tab keeps the focus.
    const QWidget* foco = QApplication::focusWidget();
    const bool pulsado =
        m_ultimaRazonFoco == Qt::MouseFocusReason || m_ultimaRazonFoco == Qt::ShortcutFocusReason;
    if (!pulsado || !foco || foco->window() != this || !qobject_cast<const QPushButton*>(foco)) return;
    m_rechazos.front().caja->SetFocus();
}

void DataScreen::PedirAjusteResaltado() {
    if (m_booAjustePedido) return;
    m_booAjustePedido = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_booAjustePedido = false;
            AjustarResaltado();
        },
        Qt::QueuedConnection);
}

void DataScreen::AjustarResaltado() {
    // A step that moved the focus, or a box that opened, while the focus was
    // on its way to another box can leave the highlight on a box that no
    // longer has the focus. The focus is then given again to its box: the
    // boxes' own focus handling takes the highlight from the others.
    QWidget* foco = QApplication::focusWidget();
    if (m_booCerrando || !foco || foco->window() != this) return;
    bool desajustado = false;
    for (ctlTextBox* c : findChildren<ctlTextBox*>())
        if ((c->lngBackColor() == kResaltado) != (c->txt() == foco)) desajustado = true;
    if (!desajustado) return;
    auto* linea = qobject_cast<QLineEdit*>(foco);
    const int inicio = linea ? linea->selectionStart() : -1;
    const int largo = linea ? static_cast<int>(linea->selectedText().size()) : 0;
    const int cursor = linea ? linea->cursorPosition() : 0;
    m_booAjustando = true;
    foco->clearFocus();
    foco->setFocus(Qt::OtherFocusReason);
    m_booAjustando = false;
    if (linea) {
        if (inicio >= 0)
            linea->setSelection(inicio, largo);
        else
            linea->setCursorPosition(cursor);
    }
}
