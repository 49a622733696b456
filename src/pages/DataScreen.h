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
//     says so, the store), Cancelar (also Esc and the close box), help;
//   - every step trapped under its title; the highlighted box is always the
//     one with the focus, also after a message box or a pick list.

#include "core/DataSet.h"

#include <QDialog>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class ctlTextBox;
class ListaErrores;

class DataScreen : public QDialog {
    Q_OBJECT
public:
    // What a command button does.
    enum class Rol { Ninguno, Aceptar, Cancelar, Anterior, Siguiente, Ayuda };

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
    // The index of the button with that role; -1 when the screen has none.
    int intBoton(Rol rol) const;
    const QString& strNombrePantalla() const { return m_strPantalla; }

    ~DataScreen() override;

protected:
    explicit DataScreen(const QString& strNombrePantalla, QWidget* parent = nullptr);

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
        bool booDatos = true;               // a data screen; false: texts only, no transfers
        bool booCierre = true;              // Esc and the close box cancel; false: both do nothing
        bool booPreguntarAviso = false;     // the first warning is asked before the store
        bool booCalcular = true;            // screen to memory recalculates the screen; false: never
        bool booRecalcularAlCargar = false; // the load ends with the leave step of box intCajaRecalculo
        int intCajaRecalculo = 1;
        std::vector<CampoBloqueado> bloqueados; // locked at load, in this order
        QStringList pantallasRecalculadas;      // recalculated after the screen's own, in this order
    } ajustes;

    // Hooks, all optional.
    // The screen's check of a box being left, run on every real leave; false
    // vetoes the transfer and the recalculation that would follow a change.
    virtual bool beforeLeave(int box);
    virtual void beforeLoad() {}  // load: before the screen's texts are set
    virtual void loadExtra() {}   // load: after the locks, before memory to screen
    virtual void afterLoad() {}   // load: the last steps
    virtual void panMemExtra() {} // screen to memory: transfers the binding does not make
    virtual void beforeMemPan() {}
    virtual void afterMemPan() {}
    // Accept: after screen to memory, before validation; false ends the attempt.
    virtual bool preValidate() { return true; }
    // The extra data set handed to the validation (nullptr but on one page).
    virtual const Collection* extraValidacion() { return nullptr; }
    // The accept sequence up to the store; true when the screen may close.
    // A screen with a check of its own replaces it.
    virtual bool booAceptarPantalla(Rol rol);
    // The store of a validated screen; false keeps it open (the store has told the user).
    virtual bool booGuardar(Rol rol);
    // The screen closes after an accepted button.
    virtual void cerrarAceptado(Rol rol);

    // Steps the hooks may call.
    bool PAN_MEM(); // false when the transfer itself failed (it has been reported)
    void MEM_PAN();
    void marcarCambios(bool valor) { m_booCambios = valor; }
    // The box bound to a field; nullptr when the screen has none.
    ctlTextBox* caja(const QString& strObjeto, const QString& strCampo);
    int intIndice(const QString& strObjeto, const QString& strCampo);
    // Runs a step once the current handler has returned (a pick list asked
    // for inside a leave step), unless the screen has closed meanwhile.
    void despues(std::function<void()> paso);
    // Closes the screen without storing anything.
    void Cancelar();
    bool booCerrando() const { return m_booCerrando; }
    QString strTitulo(const QString& ajuste) const { return ajuste.isEmpty() ? windowTitle() : ajuste; }
    void setNombrePantalla(const QString& nombre) { m_strPantalla = nombre; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Conectar();
    void Ayuda();
    // After a message box or a pick list, the highlighted box is the one with the focus.
    void AjustarResaltado();
    void PedirAjusteResaltado();

    QString m_strPantalla;
    bool m_booCambios = false;
    bool m_booCargado = false;
    bool m_booCerrando = false;
    bool m_booAjustando = false;
    bool m_booAjustePedido = false;
    int m_ultimaRazonFoco = 0; // of the application's last focus event
    Rol m_rolCierre = Rol::Ninguno;
    QSet<int> m_saliendo; // boxes whose leave step is running
};
