/*
 * Changes a declarant's NIF through a small modal dialog. The opener sets strNif to the current
 * NIF and booSimplificado, and beforeLoad moves strNif aside before afterLoad shows it in the box.
 * Leaving the box normalises what was typed. Aceptar normalises again, validates the number,
 * refuses any NIF a declarant already holds and then asks clsDeclarante to change it. Only a
 * successful change sets strNif to the new value and booModificado to true.
 */
#include "F_NIF.h"

#include "clsDeclarante.h"

#include "components/ValidadorNif.h"
#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/Diseno.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {
using Diseno::Tipo;
using Diseno::twips;
// The layout: control name, index within the group, kind, parent frame and position in twips.
const Diseno::FilaDiseno kDiseno[] = {
    {"Frame1", -1, Tipo::Marco, nullptr, twips(120, 60, 4470, 1215)},
    {"Lbl", 1, Tipo::Etiqueta, "Frame1", twips(180, 240, 4110, 255)},
    {"Lbl", 0, Tipo::Etiqueta, "Frame1", twips(180, 720, 780, 255)},
    {"txt", 0, Tipo::Caja, "Frame1", twips(1020, 690, 1800, 315)},
    {"Cmd", 0, Tipo::Boton, nullptr, twips(2070, 1440, 1200, 405)},
    {"Cmd", 1, Tipo::Boton, nullptr, twips(3390, 1440, 1200, 405)},
};
} // namespace

F_NIF::F_NIF(QWidget* parent)
    : DataScreen(QStringLiteral("F_NIF"), kDiseno, Diseno::Foco::PorGrupos, parent) {
    // A title bar without any box: the dialog closes only through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Nif del Declarante_"));
    ajustes.booDatos = false;
    ajustes.booCierre = false; // Esc leaves it open too
    ajustes.strTituloCarga = QStringLiteral("Form load");
    ajustes.strTituloBotones = QStringLiteral("Cmd Click");
    Diseno::Dimensionar(this, 4710, 2130);

    const Diseno::Controles& c = controles();
    Frame1 = c.control<QGroupBox>(QStringLiteral("Frame1"));
    for (int i = 0; i < 2; ++i) {
        Lbl[i] = c.control<QLabel>(QStringLiteral("Lbl"), i);
        Cmd[i] = c.control<QPushButton>(QStringLiteral("Cmd"), i);
    }
    txt[0] = c.control<ctlTextBox>(QStringLiteral("txt"), 0);
    Lbl[1]->setText(QStringLiteral("Introduzca el nuevo Nif del declarante _"));
    Lbl[0]->setText(QStringLiteral("Nif _"));
    Cmd[0]->setText(QStringLiteral("&Aceptar_"));
    Cmd[1]->setText(QStringLiteral("&Cancelar_"));
}

F_NIF::~F_NIF() = default;

void F_NIF::beforeLoad() {
    booModificado = false;
    // strNif is cleared here, so a cancelled dialog hands back an empty NIF.
    m_strNifActual = strNif;
    strNif.clear();
}

void F_NIF::afterLoad() {
    txt[0]->Text(m_strNifActual);
}

QString F_NIF::strNormalizar(const QString& texto) const {
    const auto validador = nuevoValidadorNif();
    validador->booOpcion(true);
    validador->FijarNif(texto);
    return validador->strNifNormalizado();
}

bool F_NIF::beforeLeave(int index) {
    // Only the NIF box, index 0, is normalised.
    if (index != 0) return false;
    // A normalising that fails leaves the text as typed.
    try {
        // When normalising throws, the box keeps its text as typed.
        txt[0]->Text(strNormalizar(txt[0]->Text()));
    } catch (...) {
    }
    return false;
}

bool F_NIF::acceptScreen(Rol) {
    // The outputs are reset first, so a refused Aceptar leaves an empty NIF and booModificado
    // false.
    booModificado = false;
    strNif.clear();
    // Normalised again: the box may not have been left before the click.
    beforeLeave(0);
    const QString nuevo = txt[0]->Text();
    // The NIF is changed only after it has passed validation; either failure has already shown its
    // own box.
    if (!booValidarNif(nuevo) || !booActualizarNif(nuevo, m_strNifActual)) return false;
    strNif = nuevo;
    booModificado = true;
    return true;
}

void F_NIF::Avisar(const QString& grupo, int numero) {
    msgBox(QARNO_MAIN::strObtenerMensaje(grupo, numero, strIdioma), Msg::Information, windowTitle());
}

bool F_NIF::booValidarNif(const QString& nif) {
    return trapped(QStringLiteral("Validar Nif"), false, [&] {
        const auto validador = nuevoValidadorNif();
        validador->FijarNif(nif);
        if (!validador->booValido()) {
            Avisar(QStringLiteral("VAL"), 7);
            return false;
        }
        // Only a simplified-regime declarant is asked about the kinds.
        if (booSimplificado && !validador->booTipoNifC() && !validador->booTipoNifA() &&
            !validador->booTipoNifB()) {
            Avisar(QStringLiteral("VAL"), 18);
            return false;
        }
        return true;
    });
}

bool F_NIF::booActualizarNif(const QString& nuevo, const QString& actual) {
    return trapped(QStringLiteral("Update NIf"), false, [&] {
        // Also the current NIF itself: nothing to change.
        if (clsDeclarante::booExisteNif(nuevo)) {
            Avisar(QStringLiteral("CLS"), 4);
            return false;
        }
        // A new clsDeclarante is used here, and its result decides whether the dialog accepts.
        return clsDeclarante().booCambiarNif(actual, nuevo);
    });
}
