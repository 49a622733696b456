/*
 * Shows a choice between local and network installation with a single Continuar button. The choice
 * is read into booRed only when that button is pressed, and then the form unloads.
 */
#include "F_RED.h"

#include "forms/Diseno.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
using namespace Diseno;
constexpr int kWidth = 5685, kHeight = 2010;
const FilaDiseno kDiseno[] = {
    {"Lbl", -1, Tipo::Etiqueta, nullptr, twips(240, 660, 4200, 255)},
    {"Fra", -1, Tipo::Marco, nullptr, twips(240, 930, 3480, 900)},
    {"optRed", 0, Tipo::Opcion, "Fra", twips(165, 180, 3150, 285)},
    {"optRed", 1, Tipo::Opcion, "Fra", twips(165, 500, 3150, 285)},
    {"Cmd", -1, Tipo::Boton, nullptr, twips(3960, 1410, 1455, 405)},
};
} // namespace

F_RED::F_RED(QWidget* parent) : ClosedDialog(parent) {
    setObjectName(QStringLiteral("F_RED"));
    Dimensionar(this, kWidth, kHeight);
    // The band is built across the full form width before the layout rows are placed.
    band.build(this, kWidth);
    const Controles c = Construir(this, kDiseno);
    Lbl = c.control<QLabel>(QStringLiteral("Lbl"));
    Fra = c.control<QGroupBox>(QStringLiteral("Fra"));
    for (int i = 0; i < 2; ++i)
        optRed[i] = c.control<QRadioButton>(QStringLiteral("optRed"), i);
    Cmd = c.control<QPushButton>(QStringLiteral("Cmd"));
    QFont arial = Lbl->font();
    arial.setPointSizeF(9.75);
    arial.setBold(true);
    Lbl->setFont(arial);
    // Local installation is preselected, so pressing Continuar straight away gives booRed false.
    optRed[0]->setChecked(true);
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
    // Closing the form any other way leaves booRed at its initial false.
    booRed = optRed[1]->isChecked();
    unload();
}
