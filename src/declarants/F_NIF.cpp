#include "F_NIF.h"

#include "clsDeclarante.h"

#include "components/ValidadorNif.h"
#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/Diseno.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/EnterAsTab.h"
#include "library/ctlTextBox.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

F_NIF::F_NIF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_NIF"));
    setModal(true);
    // A title bar without any box: the dialog closes only through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Nif del Declarante_"));
    Diseno::Dimensionar(this, 4710, 2130);

    Frame1 = new QGroupBox(this);
    Diseno::Colocar(Frame1, QStringLiteral("Frame1"), -1, 120, 60, 4470, 1215);
    Lbl[1] = new QLabel(QStringLiteral("Introduzca el nuevo Nif del declarante _"), Frame1);
    Diseno::Colocar(Lbl[1], QStringLiteral("Lbl"), 1, 180, 240, 4110, 255);
    Lbl[0] = new QLabel(QStringLiteral("Nif _"), Frame1);
    Diseno::Colocar(Lbl[0], QStringLiteral("Lbl"), 0, 180, 720, 780, 255);
    txt[0] = new ctlTextBox(Frame1);
    Diseno::Colocar(txt[0], QStringLiteral("txt"), 0, 1020, 690, 1800, 315);
    connect(txt[0], &ctlTextBox::LostFocus, this, [this] { txt_LostFocus(0); });

    const QString textos[2] = {QStringLiteral("&Aceptar_"), QStringLiteral("&Cancelar_")};
    for (int i = 0; i < 2; ++i) {
        Cmd[i] = new QPushButton(textos[i], this);
        Diseno::Colocar(Cmd[i], QStringLiteral("Cmd"), i, 2070 + i * 1320, 1440, 1200, 405);
        // Enter moves on and never presses a button.
        Cmd[i]->setAutoDefault(false);
        Cmd[i]->setDefault(false);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    new EnterAsTab(this);
}

F_NIF::~F_NIF() = default;

void F_NIF::showEvent(QShowEvent* event) {
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_NIF::closeEvent(QCloseEvent* event) {
    if (m_booCerrando)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void F_NIF::Descargar() {
    m_booCerrando = true;
    QDialog::done(booModificado ? QDialog::Accepted : QDialog::Rejected);
}

void F_NIF::Form_Load() {
    StepRunner pasos(QStringLiteral("Form load"));
    VarGlobal& g = varGlobal();
    booModificado = false;
    m_strNifActual = strNif;
    strNif.clear();
    pasos.step([&] {
        g.objGestorPantallas->colPantallasInicio(strNombre)->booInicializarPantalla(this, strIdioma, false);
    });
    pasos.step(
        [&] { g.objGestorPantallas->ConfigurarCampos(this, *g.objGestorObjetos, strNombre, strIdioma); });
    pasos.step([&] { txt[0]->Text(m_strNifActual); });
}

QString F_NIF::strNormalizar(const QString& texto) const {
    const auto validador = nuevoValidadorNif();
    validador->booOpcion(true);
    validador->FijarNif(texto);
    return validador->strNifNormalizado();
}

void F_NIF::txt_LostFocus(int index) {
    if (index != 0) return;
    // A normalising that fails leaves the text as typed.
    try {
        txt[0]->Text(strNormalizar(txt[0]->Text()));
    } catch (...) {
    }
}

void F_NIF::Cmd_Click(int index) {
    trappedVoid(QStringLiteral("Cmd Click"), [&] {
        booModificado = false;
        strNif.clear();
        switch (index) {
        case 0: {
            // Normalised again: the box may not have been left before the click.
            txt_LostFocus(0);
            const QString nuevo = txt[0]->Text();
            if (booValidarNif(nuevo) && booActualizarNif(nuevo, m_strNifActual)) {
                strNif = nuevo;
                booModificado = true;
                Descargar();
            }
            return;
        }
        case 1:
            Descargar();
            return;
        default:
            return;
        }
    });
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
        return clsDeclarante().booCambiarNif(actual, nuevo);
    });
}
