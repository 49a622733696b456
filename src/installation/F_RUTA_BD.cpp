/*
 * Asks for the shared network folder. Examinar fills the text box from the folder selector.
 * Aceptar trims the typed path and drops one trailing separator. It refuses the path when
 * strCarpetaNoAdmitida reports a problem, when the path is relative or when the folder cannot be
 * created; otherwise it stores the path in strRuta, sets booAceptado and unloads. Cancelar unloads
 * with booAceptado false.
 */
#include "F_RUTA_BD.h"

#include "ClsConfInstalacion.h"
#include "F_SELECDIRECT.h"
#include "core/ErrorTrap.h"
#include "core/Prompts.h"
#include "core/Text.h"
#include "forms/Diseno.h"
#include "library/BFG_FIC.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using namespace Diseno;
constexpr int kWidth = 6180, kHeight = 2025;
const FilaDiseno kDiseno[] = {
    {"Lbl", 1, Tipo::Etiqueta, nullptr, twips(120, 690, 5940, 225)},
    {"Txt", 0, Tipo::Linea, nullptr, twips(240, 990, 4305, 315)},
    {"Cmd", 0, Tipo::Boton, nullptr, twips(4680, 975, 1260, 345)},
    {"Cmd", 1, Tipo::Boton, nullptr, twips(3360, 1530, 1260, 375)},
    {"Cmd", 2, Tipo::Boton, nullptr, twips(4680, 1530, 1260, 375)},
};
} // namespace

F_RUTA_BD::F_RUTA_BD(QWidget* parent) : ClosedDialog(parent) {
    setObjectName(QStringLiteral("F_RUTA_BD"));
    Dimensionar(this, kWidth, kHeight);
    band.build(this, kWidth);
    const Controles c = Construir(this, kDiseno);
    Lbl[1] = c.control<QLabel>(QStringLiteral("Lbl"), 1);
    QFont small = Lbl[1]->font();
    // A small bold font lets the instruction fit on its one line.
    small.setPointSizeF(6.75);
    small.setBold(true);
    Lbl[1]->setFont(small);
    Txt[0] = c.control<QLineEdit>(QStringLiteral("Txt"), 0);
    for (int i = 0; i < 3; ++i) {
        Cmd[i] = c.control<QPushButton>(QStringLiteral("Cmd"), i);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    establecerTextos();
}

void F_RUTA_BD::establecerTextos() {
    band.setText(QStringLiteral("Instalación en Red"));
    Lbl[1]->setText(
        QStringLiteral("Indique la Carpeta de Red donde el programa ubicará los datos compartidos"));
    Cmd[0]->setText(QStringLiteral("Examinar"));
    Cmd[1]->setText(QStringLiteral("&Aceptar"));
    Cmd[2]->setText(QStringLiteral("&Cancelar"));
}

void F_RUTA_BD::Cmd_Click(int index) {
    // Reset on every click, so only an accepted path leaves it true; Examinar and Cancelar leave
    // it false.
    booAceptado = false;
    trappedVoid(QStringLiteral("Buscar Base de Datos"), [&] {
        switch (index) {
        case 0: {
            F_SELECDIRECT selector(this);
            selector.exec();
            // The selector's path is trimmed before it goes into the box; a cancelled selector
            // leaves the box unchanged.
            if (selector.booAceptado) Txt[0]->setText(trimBlanks(selector.strPath));
            break;
        }
        case 1: {
            QString ruta = trimBlanks(Txt[0]->text());
            // An empty or all-blank entry is refused before any other check.
            if (ruta.isEmpty()) {
                msgBox(QStringLiteral("Debe especificar la ruta."), Msg::Information, QString());
                Txt[0]->setFocus();
                return;
            }
            // One trailing slash or backslash is removed, but a single-character path is kept:
            // 'D:/Compartido/' becomes 'D:/Compartido', while '/' stays '/'.
            if (ruta.size() > 1 && (ruta.endsWith(QLatin1Char('/')) || ruta.endsWith(QLatin1Char('\\'))))
                ruta.chop(1);
            // A folder the INI file cannot hold, or not read back whole, is refused
            // now, before anything is made: later it would fail at every start or
            // silently name another folder.
            const QString problema = ClsConfInstalacion::strCarpetaNoAdmitida(ruta, true, strIdioma);
            if (!problema.isEmpty()) {
                msgBox(problema, Msg::Information, QStringLiteral("Buscar Base de Datos"));
                Txt[0]->setFocus();
                return;
            }
            // Only a full path names one folder for every workstation; a relative
            // one would depend on where the program was started.
            if (!QDir::isAbsolutePath(ruta) || !BFG_FIC::booCrearRuta(ruta)) {
                msgBox(QStringLiteral("No se ha podido crear la carpeta ") + ruta, Msg::Information,
                       QStringLiteral("Buscar Base de Datos"));
                return;
            }
            booAceptado = true;
            strRuta = ruta;
            // strRuta and booAceptado are set before unload, so code that reads them after the
            // form closes gets the accepted path.
            unload();
            break;
        }
        case 2:
            unload();
            break;
        }
    });
}
