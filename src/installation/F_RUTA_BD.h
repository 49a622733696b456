#pragma once

#include "FormSupport.h"

class QLabel;
class QLineEdit;
class QPushButton;

// First run of a network installation: the shared folder for the data.
class F_RUTA_BD : public ClosedDialog {
public:
    explicit F_RUTA_BD(QWidget* parent = nullptr);

    bool booAceptado = false;
    QString strRuta;                         // the accepted folder, without a trailing separator
    QString strIdioma = QStringLiteral("C"); // the form's texts are Spanish only; our own checks speak it

    void establecerTextos();

    QLabel* Lbl[2] = {nullptr, nullptr};
    QLineEdit* Txt[1];
    QPushButton* Cmd[3];
    InstallBand band;

private:
    void Cmd_Click(int index);
};
