#pragma once

// The base of every data screen: a modal dialog whose entry boxes are bound
// to data-object fields through the screen component. It runs the cycle
// that all of them share, so that a screen is its controls, its settings
// and a few hooks:
//   - load: the screen's texts, the boxes configured, the fields locked at
//     load, the screen's own steps, memory to screen, an optional
//     recalculation, the last steps;
//   - change tracking (booCambios) and the leave step: when the user really
//     moves the focus from a box (not because a message box or a pick list
//     opened), the screen's check of that box runs, and when something
//     changed the screen goes to memory, is recalculated and comes back;
//   - Enter as Tab, with no push button default;
//   - the buttons by role: Aceptar (screen to memory, validation, the first
//     error shown and focused, the first warning asked where the screen
//     says so, the store), Detalle (the same store, the screen stays open),
//     Cancelar (also Esc and the close box), help;
//   - every step trapped under its title; the highlighted box is always the
//     one with the focus, also after a message box or a pick list.

#include "core/DataSet.h"
#include "forms/Diseno.h"

#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <span>
#include <utility>
#include <vector>

class ctlTextBox;
class ListaErrores;

class DataScreen : public QDialog {
    Q_OBJECT
public:
    // What a command button does. Detalle stores the screen and keeps it
    // open, then runs afterDetail with the button's index.
    enum class Rol { Ninguno, Aceptar, Cancelar, Anterior, Siguiente, Ayuda, Detalle };
    // What follows a warning answered Yes: the store, the accept sequence
    // run again from the start, or nothing (the screen stays open).
    enum class TrasAviso { Guardar, Repetir, Quedarse };

    QString strIdioma = QStringLiteral("C");
    // The data set that the screen's boxes are bound to.
    DataSetPtr colDatos;

    // The command button Cmd(index) pressed (also by the tests).
    void Cmd_Click(int index);
    // The leave step of box txt(index).
    void txt_LostFocus(int index);

    // The button role that closed the screen; Ninguno while open or after Cancelar.
    Rol rolCierre() const { return m_rolCierre; }
    bool booCambios() const { return m_booCambios; }
    // True while the screen loads (from its first step to its last).
    bool booCargando() const { return m_booCargando; }
    // The index of the button with that role; -1 when the screen has none.
    int intBoton(Rol rol) const;
    const QString& strNombrePantalla() const { return m_strPantalla; }

    // The screen shown again after it closed, as a screen built anew: its
    // next showing runs the whole load again (the connections stay), with
    // no button role, no change noted, the focus on the first control and
    // the window placed anew.
    virtual void Reabrir();

    // The controls of the screen's design, by group and index: the box
    // txt(i), and any control as its type (a missing one is an error naming it).
    ctlTextBox* txt(int i) const;
    template <class T> T* control(const QString& grupo, int indice = -1) const {
        return m_controles.control<T>(grupo, indice);
    }

    ~DataScreen() override;

protected:
    explicit DataScreen(const QString& strNombrePantalla, QWidget* parent = nullptr);
    // A screen laid out from its design rows (Diseno::Construir).
    DataScreen(const QString& strNombrePantalla, std::span<const Diseno::FilaDiseno> filas, Diseno::Foco foco,
               QWidget* parent = nullptr);

    // The screen's settings, set in its constructor.
    struct CampoBloqueado {
        QString objeto, campo;
        bool ajustar = false; // AjustarCampo right after the lock
    };
    struct Ajustes {
        std::map<int, Rol> botones = {{0, Rol::Aceptar}, {1, Rol::Cancelar}};
        QList<int> botonesOcultos; // Cmd(n) hidden at load
        QString strDocumentoAyuda = QStringLiteral("IVA");
        QString strMarcadorAyuda;
        QString strTituloCarga; // title of the load's traps; "" is the caption
        QString strTituloBotones = QStringLiteral("Cmd_Click"); // "" is the caption
        bool booBotonesSinTitulo = false;                       // the buttons' traps have an empty title
        // The accept sequence's own title (validation and store): a failure
        // there is reported under it and keeps the screen open; "": it runs
        // under the buttons' title.
        QString strTituloGuardar;
        QString strTituloSalida = QStringLiteral("txt_LostFocus"); // the leave step's check
        QString strTituloPanMem = QStringLiteral("PAN->MEM");
        QString strTituloMemPan = QStringLiteral("MEM->PAN");
        bool booDatos = true;           // a data screen; false: texts only, no transfers
        bool booCierre = true;          // Esc and the close box cancel; false: both do nothing
        bool booPreguntarAviso = false; // the first warning is asked before the store
        bool booCalcular = true;        // screen to memory recalculates the screen; false: never
        // The change flag and the leave step: a changed box goes to memory
        // when left; false: nothing reaches memory before an accept.
        bool booSalida = true;
        bool booRecalcularAlCargar = false; // the load ends with the leave step of box intCajaRecalculo
        int intCajaRecalculo = 1;
        std::vector<CampoBloqueado> bloqueados; // locked at load, in this order
        QStringList pantallasRecalculadas;      // recalculated after the screen's own, in this order
    } ajustes;

    // Hooks, all optional.
    // The screen's check of a box being left, run on every real leave; false
    // vetoes the transfer and the recalculation that would follow a change.
    virtual bool beforeLeave(int box);
    // The end of a leave step that carried a change: after the transfer, or
    // after the check vetoed it, still inside the step, so before the next
    // key is read. A screen that sends the focus on itself does it here,
    // once the transfer has opened the boxes it may go to.
    virtual void afterLeave(int /*box*/) {}
    virtual void beforeLoad() {}  // load: before the screen's texts are set
    virtual void loadExtra() {}   // load: after the locks, before memory to screen
    virtual void afterLoad() {}   // load: the last steps
    virtual void panMemExtra() {} // screen to memory: transfers the binding does not make
    virtual void beforeMemPan() {}
    virtual void afterMemPan() {}
    // The data set that the transfers, the recalculation, the validation and
    // the store work on; colDatos unless the screen works on a set of its own.
    virtual DataSetPtr workingSet() { return colDatos; }
    // The screen whose rules recalculate the working set; the screen's own by
    // default. "" recalculates nothing (a page that knows its model only once loaded).
    virtual QString calculationScreen() const { return m_strPantalla; }
    // Screen to memory: right after the recalculation (also when there was none).
    virtual void afterCalculation() {}
    // Accept: after screen to memory, before validation; false ends the attempt.
    virtual bool preValidate() { return true; }
    // The extra data set handed to the validation (nullptr but on one page).
    virtual const Collection* validationExtra() { return nullptr; }
    // After a refused accept: the focus goes to the first error's box, where
    // the screen definition binds one. A screen with a list or option group
    // of its own for a field places the focus there itself.
    virtual void focusError(const QString& objeto, const QString& campo);
    // A first warning answered Yes, by its code: store, accept again, or stay.
    virtual TrasAviso answerWarning(int /*lngCodigo*/) { return TrasAviso::Guardar; }
    // The accept sequence up to the store; true when the screen may close
    // (or, for Detalle, stay open as stored). A screen with a check of its
    // own replaces it.
    virtual bool acceptScreen(Rol rol);
    // The store of a validated working set; false keeps the screen as it was
    // (the store has told the user).
    virtual bool store(Rol rol, const DataSetPtr& datos);
    // The screen closes after an accepted button.
    virtual void closeAccepted(Rol rol);
    // After a Detalle store, with the index of the button pressed.
    virtual void afterDetail(int /*boton*/) {}

    // Steps the hooks may call.
    // False when the transfer itself failed (it has been reported) or a
    // figure was refused: memory, recalculated, and the screen are then as
    // before the transfer.
    bool PAN_MEM();
    void MEM_PAN();
    // The leave step's transfer: when something changed, screen to memory
    // (with the recalculation) and back, and the change flag cleared. A
    // control other than a box (a combo box) runs it as its leave step.
    void TrasladarCambios();
    void marcarCambios(bool valor) { m_booCambios = valor; }
    // The leave step of another control (a combo box, an option button):
    // paso runs when the user really moves the focus out of it, as for a box.
    void conectarSalida(QWidget* control, std::function<void()> paso);
    // The box bound to a field; nullptr when the screen has none.
    ctlTextBox* caja(const QString& strObjeto, const QString& strCampo);
    int intIndice(const QString& strObjeto, const QString& strCampo);
    // Runs a step once the current handler has returned (a pick list asked
    // for inside a leave step), unless the screen has closed meanwhile.
    void despues(std::function<void()> paso);
    // A value refused with its pick list: the box has been emptied, and the
    // list, the refusal's notice, comes as a step of despues. Until it has
    // been answered or escaped, no button that takes the screen's values
    // acts, whether by click, by its key or by keys read behind it: the
    // screen stays open with nothing stored, and the focus is in the
    // refused box when the list opens.
    void listaTrasRechazo(ctlTextBox* caja, std::function<void()> lista);
    // A refusal's pick list is waiting or open.
    bool booRechazoPendiente() const { return !m_rechazos.empty(); }
    // Tells the user why a box was refused (an exclamation box titled with
    // the caption) and, once the step that moved the focus away has run,
    // puts the focus back on the box of that field.
    void Rechazar(const QString& texto, const QString& objeto, const QString& campo);
    // Closes the screen without storing anything.
    void Cancelar();
    bool booCerrando() const { return m_booCerrando; }
    QString strTitulo(const QString& ajuste) const { return ajuste.isEmpty() ? windowTitle() : ajuste; }
    void setNombrePantalla(const QString& nombre) { m_strPantalla = nombre; }
    const Diseno::Controles& controles() const { return m_controles; }
    void setControles(Diseno::Controles c) { m_controles = std::move(c); }
    // A step of the frame's that ends every memory-to-screen step, after afterMemPan.
    void setPasoFinalMemPan(std::function<void()> paso) { m_pasoFinalMemPan = std::move(paso); }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    // The recalculation of screen to memory. A figure too large for it is
    // refused at its box: memory goes back to antes and is recalculated,
    // the screen shows it, the user is told which box and the focus goes
    // there. False after a refusal.
    bool Recalcular(DataSet& datos, const DataSet& antes);
    void CalcularPantallas(DataSet& datos);
    // The field whose transferred value memory did not hold before (the box
    // being left, where it is one of them); false when there is none.
    bool booCampoCambiado(const DataSet& datos, const DataSet& antes, QString& objeto, QString& campo);
    void RechazarCifra(const QString& objeto, const QString& campo);
    // The boxes the transfer left out, their numbers beyond what their fields
    // hold: the screen shows memory again, the user is told which boxes and
    // the focus goes to the first.
    void RechazarNumeros(const std::vector<std::pair<QString, QString>>& campos);
    void Conectar();
    void Ayuda();
    // A leave step run as the user's: once at a time per control, and the
    // highlight put right when it asked the user something.
    void Salir(const void* control, const std::function<void()>& paso);
    bool booMovimientoReal(int razon) const;
    // The later step of despues; alFinal runs also when the screen has closed.
    void posponer(std::function<void()> paso, std::function<void()> alFinal);
    // The focus that a pressed button took goes back to the first refused
    // box whose list is waiting; a control the user moved on to keeps it.
    void VolverAlRechazado();
    // After a message box or a pick list, the highlighted box is the one with the focus.
    void AjustarResaltado();
    void PedirAjusteResaltado();

    QString m_strPantalla;
    Diseno::Controles m_controles;
    bool m_booCambios = false;
    bool m_booCargado = false;
    bool m_booRecargar = false; // Reabrir: the next showing loads again
    bool m_booCargando = false;
    bool m_booCerrando = false;
    bool m_booAjustando = false;
    bool m_booAjustePedido = false;
    int m_ultimaRazonFoco = 0;   // of the application's last focus event
    int m_intCajaSaliendo = -1;  // the box whose leave step is running
    bool m_booRechazada = false; // the last screen to memory refused a figure
    Rol m_rolCierre = Rol::Ninguno;
    QSet<const void*> m_saliendo; // controls whose leave step is running
    std::map<QObject*, std::function<void()>> m_salidas;
    std::function<void()> m_pasoFinalMemPan;
    // The boxes whose refusal's pick list is waiting or open, in the order the lists come.
    struct RechazoPendiente {
        int id;
        QPointer<ctlTextBox> caja;
    };
    std::vector<RechazoPendiente> m_rechazos;
    int m_intRechazos = 0;
    int m_intVisita = 0; // the showings since the screen was built (Reabrir)
};
