#pragma once

// The print-parameter dialog of a filing run: for printing, the place and
// date of signature, the printer, the copies for the taxpayer and for the
// authority, and the answers about debt recognition and deferral; for an
// Internet filing, the name of the file to produce. The destination is
// fixed by the run: the dialog does not offer to switch it.

#include "ParametrosImpresion.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class F_PARAMETROS_IMPRESION : public QDialog, public DialogoParametros {
    Q_OBJECT
public:
    explicit F_PARAMETROS_IMPRESION(QWidget* parent = nullptr);

    // Fills the boxes from the flags and values set, shows the dialog modal
    // and leaves the answers in the values and booAceptarPulsado.
    void MostrarDialogoParametros() override;

    // 0 place, 1 date, 2 printer, 3 taxpayer copies, 4 authority copies, 5 Internet file
    QLabel* Lbl[6] = {};
    QLineEdit* txtLugar = nullptr;
    QLineEdit* txtFecha = nullptr;
    QComboBox* cboImpresora = nullptr;
    QSpinBox* spnInteresado = nullptr;
    QSpinBox* spnAdministracion = nullptr;
    QLineEdit* txtFichero = nullptr;
    QCheckBox* Chk[3] = {};   // 0 debt recognition, 1 deferral, 2 preview
    QPushButton* Cmd[2] = {}; // 0 Aceptar, 1 Cancelar

    // Aceptar: checks the answers; the dialog stays open on a fault.
    void Cmd_Click(int index);
    // Sets the texts and the boxes for the destination and language.
    void Preparar();
};
