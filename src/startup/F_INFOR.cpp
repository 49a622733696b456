/*
 * Builds the information dialog from the design rows below and loads its texts from the screen
 * component on the first show. It then keeps one of two layouts depending on the model. Toggling
 * the check box writes the Instalacion/Mostrar key of the program's INI file at once.
 */
#include "F_INFOR.h"

#include "core/ErrorTrap.h"
#include "core/ProgramPaths.h"
#include "forms/Diseno.h"
#include "forms/VarGlobal.h"
#include "library/BFG_FINI.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {
using namespace Diseno;
const FilaDiseno kDiseno[] = {
    {"lbl", 0, Tipo::Etiqueta, nullptr, twips(240, 120, 5520, 255)},
    {"fra", 0, Tipo::Marco, nullptr, twips(240, 480, 5520, 1215)},
    {"lbl", 1, Tipo::Etiqueta, "fra_0", twips(240, 300, 5040, 255)},
    {"lbl", 2, Tipo::Etiqueta, "fra_0", twips(240, 570, 5040, 255)},
    {"lbl", 3, Tipo::Etiqueta, "fra_0", twips(240, 840, 5040, 255)},
    {"fra", 1, Tipo::Marco, nullptr, twips(240, 1815, 5520, 1035)},
    {"lbl", 5, Tipo::Etiqueta, "fra_1", twips(240, 300, 5040, 255)},
    {"lbl", 6, Tipo::Etiqueta, "fra_1", twips(240, 660, 5040, 255)},
    {"lbl", 8, Tipo::Etiqueta, nullptr, twips(240, 2910, 5520, 450)},
    {"chk", 0, Tipo::Casilla, nullptr, twips(240, 3420, 3720, 285)},
    {"cmd", 0, Tipo::Boton, nullptr, twips(4305, 3360, 1455, 405)},
};
} // namespace

F_INFOR::F_INFOR(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_INFOR"));
    setModal(true);
    Diseno::Dimensionar(this, 6000, 3960);
    const Diseno::Controles c = Diseno::Construir(this, kDiseno);
    // Indices 4 and 7 have no design row and stay null.
    for (int i : {0, 1, 2, 3, 5, 6, 8})
        lbl[i] = c.control<QLabel>(QStringLiteral("lbl"), i);
    for (int i : {0, 1})
        fra[i] = c.control<QGroupBox>(QStringLiteral("fra"), i);
    chk[0] = c.control<QCheckBox>(QStringLiteral("chk"), 0);
    cmd[0] = c.control<QPushButton>(QStringLiteral("cmd"), 0);

    QFont negrita = lbl[0]->font();
    negrita.setBold(true);
    lbl[0]->setFont(negrita);
    lbl[8]->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));
    lbl[8]->setWordWrap(true); // the note takes two lines in either language
    // toggled fires on any change of state, including one made in code, not only on user clicks.
    connect(chk[0], &QCheckBox::toggled, this, [this] { chk_Click(); });
    cmd[0]->setDefault(true);
    connect(cmd[0], &QPushButton::clicked, this, [this] { accept(); });
}

void F_INFOR::showEvent(QShowEvent* event) {
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_INFOR::Form_Load() {
    StepRunner pasos(QStringLiteral("Carga del formulario"));
    pasos.step([&] {
        varGlobal()
            .objGestorPantallas->colPantallasInicio(QStringLiteral("F_INFOR"))
            ->booInicializarPantalla(this, strIdioma, true);
    });
    pasos.step([&] {
        // For model 310 the note is hidden. Otherwise the second simplified-regime line is hidden
        // and the first moves 200 down, from 300 to 500 in its frame with the design tops.
        if (varGlobal().booModelo310()) {
            lbl[8]->hide();
        } else {
            lbl[6]->hide();
            Diseno::Top(lbl[5], Diseno::intTop(lbl[5]) + 200);
        }
    });
}

void F_INFOR::chk_Click() {
    // Each click is written at once; the main window reads the key at the next start.
    try {
        // A checked box writes N (do not show) and an unchecked one writes S. Any error while
        // writing is dropped, and the box keeps its state.
        BFG_FINI::EscribirINI(ProgramPaths::iniPath(), QStringLiteral("Instalacion"),
                              QStringLiteral("Mostrar"),
                              chk[0]->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
    } catch (...) {
    }
}
