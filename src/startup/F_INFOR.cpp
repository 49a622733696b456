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

F_INFOR::F_INFOR(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_INFOR"));
    setModal(true);
    Diseno::Dimensionar(this, 6000, 3960);
    const QString grupo = QStringLiteral("lbl");

    lbl[0] = new QLabel(this);
    Diseno::Colocar(lbl[0], grupo, 0, 240, 120, 5520, 255);
    QFont negrita = lbl[0]->font();
    negrita.setBold(true);
    lbl[0]->setFont(negrita);

    fra[0] = new QGroupBox(this);
    Diseno::Colocar(fra[0], QStringLiteral("fra"), 0, 240, 480, 5520, 1215);
    for (int i = 1; i <= 3; ++i) {
        lbl[i] = new QLabel(fra[0]);
        Diseno::Colocar(lbl[i], grupo, i, 240, 300 + (i - 1) * 270, 5040, 255);
    }
    fra[1] = new QGroupBox(this);
    Diseno::Colocar(fra[1], QStringLiteral("fra"), 1, 240, 1815, 5520, 1035);
    lbl[5] = new QLabel(fra[1]);
    Diseno::Colocar(lbl[5], grupo, 5, 240, 300, 5040, 255);
    lbl[6] = new QLabel(fra[1]);
    Diseno::Colocar(lbl[6], grupo, 6, 240, 660, 5040, 255);

    lbl[8] = new QLabel(this);
    Diseno::Colocar(lbl[8], grupo, 8, 240, 2940, 5520, 255);
    lbl[8]->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));

    chk[0] = new QCheckBox(this);
    Diseno::Colocar(chk[0], QStringLiteral("chk"), 0, 240, 3420, 3720, 285);
    connect(chk[0], &QCheckBox::toggled, this, [this] { chk_Click(); });

    cmd[0] = new QPushButton(this);
    Diseno::Colocar(cmd[0], QStringLiteral("cmd"), 0, 4305, 3360, 1455, 405);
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
        BFG_FINI::EscribirINI(ProgramPaths::iniPath(), QStringLiteral("Instalacion"),
                              QStringLiteral("Mostrar"),
                              chk[0]->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
    } catch (...) {
    }
}
