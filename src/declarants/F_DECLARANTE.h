#pragma once

// The declarant detail screen: identification, address and contact, tax
// situation and bank account, and the main activity of one declarant. It
// binds its boxes to the fields of "DECLARANTE" through the screen
// component, has the tax-calculation component recalculate and validate the
// screen "F_DECLARANTE" and stores the record through clsDeclarante. Five
// fields are checked and completed as the user leaves their boxes, with
// pick lists beside four of them.

#include "clsDeclarante.h"

#include "core/DataSet.h"

#include <QDialog>
#include <QSet>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ctlTextBox;

class F_DECLARANTE : public QDialog {
    Q_OBJECT
public:
    explicit F_DECLARANTE(QWidget* parent = nullptr);
    ~F_DECLARANTE() override;

    // Set by the opener before the screen is shown.
    QString strIdioma = QStringLiteral("C");
    // Empty for a new declarant; for a stored one the opener adds its loaded
    // record under "DECLARANTE". When the screen has closed it holds the
    // record as last transferred from the boxes.
    DataSetPtr colDatos = DataSet::create();
    // View only: the identification and tax-situation frames and Aceptar are disabled.
    bool booSoloVer = false;

    // Controls, by group and index as the screen definition names them.
    ctlTextBox* txt(int i) const;
    QPushButton* Cmd[3] = {};  // Aceptar, Cancelar, help
    QPushButton* cmdL[4] = {}; // look-ups: street kind, province, section, epigraph
    QRadioButton* opt[4] = {}; // large company, exporter, general regime, simplified regime
    QGroupBox* fra[3] = {};
    QLabel* lblAviso[1] = {};
    QLabel* imgAviso = nullptr;

    // The buttons, the options, the look-ups and the leave-check of a box.
    void Cmd_Click(int index);
    void opt_Click(int index);
    void cmdL_Click(int index);
    void txt_LostFocus(int index);

    // State that the tests read.
    bool booNuevoRegistro() const { return m_booNuevo; }
    bool booCambiado() const { return m_booCambiado; }

protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the close box leave as Cancelar does.
    void reject() override;

private:
    void Form_Load();
    void PAN_MEM();
    void MEM_PAN();
    // The box bound to a field of "DECLARANTE", found through the screen
    // component; nullptr when the screen has none.
    ctlTextBox* caja(const QString& strCampo);
    int intIndice(const QString& strCampo);
    // A pick list asked for inside a leave-check opens once the check is over.
    void PedirBusqueda(int index);

    const QString m_strPantalla = QStringLiteral("F_DECLARANTE");
    clsDeclarante m_objDeclarante;
    bool m_booNuevo = false;    // Aceptar inserts
    bool m_booCambiado = false; // some box changed since the screen was last filled
    bool m_booSimplificado = false;
    bool m_booCargado = false;
    bool m_booCerrando = false;
    QSet<int> m_comprobando; // boxes whose leave-check is running
    ctlTextBox* m_txt[21] = {};
};
