/*
 * Asks for the location of a previous version's database file. The path offered in strBDE fills
 * the text box on first show, and Examinar browses with strFiltro. Aceptar accepts the typed path
 * only if the file exists and its file name matches the offered one; it then writes the path back
 * to strBDE and sets booAceptado. Cancelar and every refusal leave booAceptado false.
 */
#include "F_BUSCAR_BD.h"

#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/Diseno.h"
#include "library/BFG_FIC.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using namespace Diseno;
constexpr int kWidth = 6840, kHeight = 2340;
// The text box ends at 5280 twips and the Examinar button starts at 5400; the right-hand buttons
// end 240 twips short of the form's right edge.
const FilaDiseno kDiseno[] = {
    {"Lbl", 0, Tipo::Etiqueta, nullptr, twips(240, 180, kWidth - 480, 540)},
    {"Txt", 0, Tipo::Linea, nullptr, twips(240, 840, kWidth - 1800, 315)},
    {"Cmd", 0, Tipo::Boton, nullptr, twips(kWidth - 1440, 810, 1200, 375)},
    {"Lbl", 1, Tipo::Etiqueta, nullptr, twips(240, 1350, kWidth - 480, 255)},
    {"Cmd", 1, Tipo::Boton, nullptr, twips(kWidth - 2760, 1800, 1200, 375)},
    {"Cmd", 2, Tipo::Boton, nullptr, twips(kWidth - 1440, 1800, 1200, 375)},
};

// Compares file names only, ignoring folder, case and surrounding blanks: 'C:/viejo/datos.mdb' and
// 'D:/copia/DATOS.MDB' both give 'DATOS.MDB'.
QString nombreComparable(const QString& ruta) {
    return trimBlanks(BFG_FIC::strExtraerFichero(ruta)).toUpper();
}
} // namespace

F_BUSCAR_BD::F_BUSCAR_BD(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("F_BUSCAR_BD"));
    setModal(true);
    Dimensionar(this, kWidth, kHeight);
    const Controles c = Construir(this, kDiseno);
    for (int i = 0; i < 2; ++i)
        Lbl[i] = c.control<QLabel>(QStringLiteral("Lbl"), i);
    Txt[0] = c.control<QLineEdit>(QStringLiteral("Txt"), 0);
    for (int i = 0; i < 3; ++i) {
        Cmd[i] = c.control<QPushButton>(QStringLiteral("Cmd"), i);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    Lbl[0]->setWordWrap(true);
    Lbl[1]->setText(QStringLiteral("Nota: sólo podrá ejecutar este proceso en este momento. "));
    QFont nota = Lbl[1]->font();
    nota.setBold(true);
    nota.setPointSizeF(nota.pointSizeF() * 0.9);
    Lbl[1]->setFont(nota);
    Cmd[0]->setText(QStringLiteral("Examinar"));
    Cmd[1]->setText(QStringLiteral("&Aceptar"));
    Cmd[2]->setText(QStringLiteral("&Cancelar"));
}

void F_BUSCAR_BD::showEvent(QShowEvent* event) {
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_BUSCAR_BD::Form_Load() {
    trappedVoid(QStringLiteral("Form Load"), [&] {
        // The texts are built on first show from strBDE and strAplicacion, so both must be set
        // before the dialog is shown.
        booAceptado = false;
        Lbl[0]->setText(
            QStringLiteral("Indique la ubicación del archivo ") + BFG_FIC::strExtraerFichero(strBDE) +
            QStringLiteral(" si desea importar los datos que tenía grabados en la versión anterior."));
        setWindowTitle(strAplicacion + QStringLiteral(" - Recuperación de datos de la versión anterior."));
        Txt[0]->setText(strBDE);
    });
}

void F_BUSCAR_BD::Cmd_Click(int index) {
    trappedVoid(QStringLiteral("Buscar Base de Datos"), [&] {
        // Every click starts from not accepted; only a successful Aceptar sets it.
        booAceptado = false;
        switch (index) {
        case 0: {
            // Cancelling the file dialog changes nothing and shows nothing.
            const QString elegido = prompts().openFile(windowTitle(), Txt[0]->text(), strFiltro);
            if (!elegido.isEmpty()) Txt[0]->setText(elegido);
            break;
        }
        case 1: {
            const QString ruta = Txt[0]->text();
            if (!BFG_FIC::booExisteFichero(ruta)) {
                msgBox(strErrorFicheroInexistente, Msg::Information, windowTitle());
                Txt[0]->setFocus();
            } else if (nombreComparable(ruta) != nombreComparable(strBDE)) {
                msgBox(strErrorNombreFichero + QStringLiteral(" '") + nombreComparable(strBDE) +
                           QStringLiteral("'"),
                       Msg::Information, windowTitle());
                Txt[0]->setFocus();
            } else {
                // The accepted path replaces the offered one, keeping whatever folder the user
                // chose.
                strBDE = ruta;
                booAceptado = true;
                done(QDialog::Accepted);
            }
            break;
        }
        case 2:
            done(QDialog::Rejected);
            break;
        }
    });
}
