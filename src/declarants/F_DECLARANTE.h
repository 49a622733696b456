#pragma once

// The declarant detail screen: identification, address and contact, tax
// situation and bank account, and the main activity of one declarant. Its
// boxes are bound to the fields of "DECLARANTE"; the data-screen cycle
// recalculates and validates the screen "F_DECLARANTE" and the screen
// stores the record through clsDeclarante. Five fields are checked and
// completed as the user leaves their boxes, with pick lists beside four.

#include "clsDeclarante.h"

#include "pages/DataScreen.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class F_DECLARANTE : public DataScreen {
    Q_OBJECT
public:
    explicit F_DECLARANTE(QWidget* parent = nullptr);
    ~F_DECLARANTE() override;

    // colDatos is empty for a new declarant; for a stored one the opener adds
    // its loaded record under "DECLARANTE". When the screen has closed it
    // holds the record as last transferred from the boxes.
    // View only: the identification and tax-situation frames and Aceptar are disabled.
    bool booSoloVer = false;

    // Controls, by group and index as the screen definition names them (the boxes: txt(i)).
    QPushButton* Cmd[3] = {};  // Aceptar, Cancelar, help
    QPushButton* cmdL[4] = {}; // look-ups: street kind, province, section, epigraph
    QRadioButton* opt[4] = {}; // large company, exporter, general regime, simplified regime
    QGroupBox* fra[3] = {};
    QLabel* lblAviso[1] = {};
    QLabel* imgAviso = nullptr;

    void opt_Click(int index);
    void cmdL_Click(int index);

    // State that the tests read.
    bool booNuevoRegistro() const { return m_booNuevo; }
    bool booCambiado() const { return booCambios(); }

protected:
    bool beforeLeave(int index) override;
    void loadExtra() override;
    void afterLoad() override;
    // What the transfer itself wrote into the boxes is no change of the user's.
    void afterMemPan() override { marcarCambios(false); }
    bool store(Rol, const DataSetPtr&) override;

private:
    ctlTextBox* caja(const QString& strCampo) {
        return DataScreen::caja(QStringLiteral("DECLARANTE"), strCampo);
    }
    bool booCodigoValido(ctlTextBox* c, const QString& lista, int busqueda);
    // Section "0" opens the description to the user; any other locks it.
    void SeccionElegida(bool booCero);

    clsDeclarante m_objDeclarante;
    bool m_booNuevo = false; // Aceptar inserts
};
