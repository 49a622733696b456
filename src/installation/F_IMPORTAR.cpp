/*
 * Offers three buttons for bringing data from the previous year's database into this year's: the
 * first copies declarants and their returns, the second copies declarants only, and the third
 * copies nothing. Each copy step runs inside paso, which turns any exception into a report and
 * drops the open ImportacionAnterior, so nothing is kept unless Confirmar succeeds. The
 * ImportacionAnterior made by the declarants step is shared by the returns step and the
 * confirmation, and it is reset after every copying click. Every path except a blank source ends
 * by unloading.
 */
#include "F_IMPORTAR.h"

#include "ImportacionAnterior.h"

#include "core/ErrorTrap.h"
#include "core/Geometry.h"
#include "core/ProgramPaths.h"
#include "core/Text.h"
#include "forms/Diseno.h"
#include "forms/Emblema.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"

#include <QLabel>
#include <QPushButton>

namespace {
using namespace Diseno;
constexpr int kWidth = 7200, kHeight = 2940;
// Rows are 480 twips apart, starting at 1320. Each label sits 30 twips below its button and starts
// at 855, after the 375-wide button at 360 and a 120 gap, ending 240 twips short of the right
// edge.
constexpr int kFirstRow = 1320, kRowStep = 480;
const FilaDiseno kDiseno[] = {
    {"LblDat", 0, Tipo::Etiqueta, nullptr, twips(0, 0, kWidth, 555)},
    {"imgEscudo", -1, Tipo::Etiqueta, nullptr, twips(120, 75, 405, 405)},
    {"Lbl", 0, Tipo::Etiqueta, nullptr, twips(240, 675, kWidth - 480, 540)},
    {"Cmd", 0, Tipo::Boton, nullptr, twips(360, kFirstRow, 375, 330)},
    {"Lbl", 1, Tipo::Etiqueta, nullptr, twips(855, kFirstRow + 30, kWidth - 1095, 285)},
    {"Cmd", 1, Tipo::Boton, nullptr, twips(360, kFirstRow + kRowStep, 375, 330)},
    {"Lbl", 2, Tipo::Etiqueta, nullptr, twips(855, kFirstRow + kRowStep + 30, kWidth - 1095, 285)},
    {"Cmd", 2, Tipo::Boton, nullptr, twips(360, kFirstRow + 2 * kRowStep, 375, 330)},
    {"Lbl", 3, Tipo::Etiqueta, nullptr, twips(855, kFirstRow + 2 * kRowStep + 30, kWidth - 1095, 285)},
};
const QString kTituloCopia = QStringLiteral("Recuperar Declaraciones");
} // namespace

F_IMPORTAR::F_IMPORTAR(QWidget* parent) : ClosedDialog(parent) {
    setObjectName(QStringLiteral("F_IMPORTAR"));
    Dimensionar(this, kWidth, kHeight);
    const Controles c = Construir(this, kDiseno);
    LblDat[0] = c.control<QLabel>(QStringLiteral("LblDat"), 0);
    imgEscudo = c.control<QLabel>(QStringLiteral("imgEscudo"));
    for (int i = 0; i < 4; ++i)
        Lbl[i] = c.control<QLabel>(QStringLiteral("Lbl"), i);
    for (int i = 0; i < 3; ++i) {
        Cmd[i] = c.control<QPushButton>(QStringLiteral("Cmd"), i);
        Cmd[i]->setText(QStringLiteral("..."));
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    // White bold text on dark blue, after the emblem.
    LblDat[0]->setAutoFillBackground(true);
    LblDat[0]->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 128); color: white;"));
    // The 660-twip indent keeps the banner text clear of the emblem, which ends at 525.
    LblDat[0]->setIndent(twipsToPixels(660));
    QFont negrita = LblDat[0]->font();
    negrita.setBold(true);
    LblDat[0]->setFont(negrita);
    imgEscudo->setPixmap(pixEmblema(imgEscudo->size()));
    // Raised so the banner, which covers the same area, cannot hide the emblem.
    imgEscudo->raise();
    Lbl[0]->setWordWrap(true);
}

F_IMPORTAR::~F_IMPORTAR() = default;

void F_IMPORTAR::showEvent(QShowEvent* event) {
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
    ClosedDialog::showEvent(event);
}

void F_IMPORTAR::Form_Load() {
    trappedVoid(QStringLiteral("Carga de Pantalla"), [&] {
        varGlobal()
            .objGestorPantallas->colPantallasInicio(QStringLiteral("F_IMPORTAR"))
            ->booInicializarPantalla(this, strIdioma, false);
    });
    // Appended outside the trapped block, so the caption gets its suffix even when initialisation
    // failed; Mensaje uses this caption as the title of its boxes.
    LblDat[0]->setText(LblDat[0]->text() + QStringLiteral(" 2005-2007"));
}

template <class F> bool F_IMPORTAR::paso(F&& cuerpo) {
    try {
        cuerpo();
        return true;
    } catch (...) {
        // Whatever went wrong, the unit of work goes back: nothing of the
        // import stays in this year's database.
        m_importacion.reset();
        // The report gives what failed and then states that nothing was imported.
        reportError(kTituloCopia, describeException(std::current_exception()) + QStringLiteral("\n") +
                                      textFor(strIdioma, QStringLiteral("No se ha importado ningún dato."),
                                              QStringLiteral("Ez da daturik inportatu.")));
        return false;
    }
}

bool F_IMPORTAR::booRecuperarDeclarantes(bool& booOrigenVacio) {
    booOrigenVacio = false;
    // A blank previous-database path is not an error: no import is opened, and booOrigenVacio
    // tells the caller so.
    if (trimBlanks(strNFBDAnterior).isEmpty()) {
        booOrigenVacio = true;
        return true;
    }
    return paso([&] {
        // With no reference database given, the one in the program folder is used.
        const QString referencia = strBDLectura.isEmpty() ? ProgramPaths::join(ProgramPaths::programFolder(),
                                                                               QStringLiteral("QARNOR06.MDB"))
                                                          : strBDLectura;
        // The import object outlives this step; the returns step and the confirmation use the same
        // one.
        m_importacion =
            std::make_unique<ImportacionAnterior>(strNFBDAnterior, strBaseDestino, strIdioma, referencia);
        m_importacion->Abrir();
        m_importacion->intCopiarDeclarantes();
    });
}

bool F_IMPORTAR::booRecuperarDeclaraciones() {
    return paso([&] {
        // Without an import opened by the declarants step, this step fails with code 91 instead of
        // dereferencing a null pointer.
        if (!m_importacion)
            throw RuntimeError(textFor(strIdioma, QStringLiteral("La importación no se ha abierto"),
                                       QStringLiteral("Inportazioa ez da ireki")),
                               91);
        m_importacion->intCopiarDeclaraciones();
    });
}

void F_IMPORTAR::Mensaje(int numero) {
    trappedVoid(kTituloCopia, [&] {
        msgBox(QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), numero, strIdioma), Msg::Information,
               LblDat[0]->text());
    });
}

void F_IMPORTAR::Cmd_Click(int index) {
    // Button 0 copies declarants and returns, and button 1 copies declarants only; button 2 skips
    // straight to unloading.
    if (index == 0 || index == 1) {
        bool booOrigenVacio = false;
        if (!booRecuperarDeclarantes(booOrigenVacio)) {
            Mensaje(55);
        } else if (booOrigenVacio) {
            return; // nothing to read from: the dialog stays
        } else if (index == 0 && !booRecuperarDeclaraciones()) {
            Mensaje(56);
        } else if (!paso([&] { m_importacion->Confirmar(); })) {
            Mensaje(index == 0 ? 56 : 55);
        }
        // Dropped after every attempt, confirmed or not, so the import object never outlives the
        // click.
        m_importacion.reset();
    }
    Form_Unload();
}

void F_IMPORTAR::Form_Unload() {
    // Cleared before unload, so it already reads false when the dialog closes.
    booActivo = false;
    unload();
}
