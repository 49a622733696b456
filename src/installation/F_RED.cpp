#include "F_RED.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Design data, in twips.
constexpr int kWidth = 5685, kHeight = 2010;
const ControlPlace kLbl{"Lbl", 240, 660, 4200, 255};
const ControlPlace kFra{"Fra", 240, 930, 3480, 900};
const ControlPlace kOpt[2] = {{"optRed(0)", 165, 180, 3150, 285}, {"optRed(1)", 165, 500, 3150, 285}};
const ControlPlace kCmd{"Cmd", 3960, 1410, 1455, 405};
} // namespace

F_RED::F_RED(QWidget* parent) : ClosedDialog(parent) {
    setObjectName(QStringLiteral("F_RED"));
    sizeForm(this, kWidth, kHeight);
    band.build(this, kWidth);
    Lbl = new QLabel(this);
    placeControl(Lbl, kLbl);
    QFont arial = Lbl->font();
    arial.setPointSizeF(9.75);
    arial.setBold(true);
    Lbl->setFont(arial);
    Fra = new QGroupBox(this);
    placeControl(Fra, kFra);
    for (int i = 0; i < 2; ++i) {
        optRed[i] = new QRadioButton(Fra);
        placeControl(optRed[i], kOpt[i]);
    }
    optRed[0]->setChecked(true);
    Cmd = new QPushButton(this);
    placeControl(Cmd, kCmd);
    Cmd->setAutoDefault(false);
    connect(Cmd, &QPushButton::clicked, this, [this] { Cmd_Click(); });
    establecerTextos();
}

void F_RED::establecerTextos() {
    band.setText(QStringLiteral("Instalación en Red"));
    Lbl->setText(QStringLiteral("Seleccione el tipo de Instalación"));
    optRed[0]->setText(QStringLiteral("Instalación NO de Red"));
    optRed[1]->setText(QStringLiteral("Instalación en Red"));
    Cmd->setText(QStringLiteral("Continuar"));
}

void F_RED::Cmd_Click() {
    booRed = optRed[1]->isChecked();
    unload();
}
