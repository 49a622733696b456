#pragma once

#include "FormSupport.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// First run: local or network installation.
class F_RED : public ClosedDialog {
public:
    explicit F_RED(QWidget* parent = nullptr);

    bool booRed = false; // True when the user chose the network installation

    // The form's texts; the only place that sets them.
    void establecerTextos();

    QRadioButton* optRed[2];
    QPushButton* Cmd;
    QLabel* Lbl;
    QGroupBox* Fra;
    InstallBand band;

private:
    void Cmd_Click();
};
