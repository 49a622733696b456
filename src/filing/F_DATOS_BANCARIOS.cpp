/*
 * Runs a modal bank-account dialog over a FormularioDatosBancarios held by reference. The
 * constructor builds the layout from kDiseno, loads the form's NIF, account parts and debit tick
 * into the controls, and clears the form's accept and modified flags. Domiciliar empties and
 * disables the boxes when the tick is cleared, and restores them when it is set again. Cmd_Click
 * checks the account, builds the new form and stores it through the optional guardar callback
 * before writing it back to the caller's form. MostrarFormularioBancario connects guardar to a
 * ClsObjGrabarDatosBanco and runs the dialog.
 */
#include "F_DATOS_BANCARIOS.h"

#include "core/ErrorTrap.h"
#include "core/Prompts.h"
#include "core/StandardTexts.h"
#include "core/Text.h"
#include "declarants/ClsObjGrabarDatosBanco.h"
#include "forms/Diseno.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {
using Diseno::celda;
using Diseno::Tipo;
const Diseno::FilaDiseno kDiseno[] = {
    {"Lbl", 0, Tipo::Etiqueta, nullptr, celda(0, 0)},
    {"Lbl", 1, Tipo::Etiqueta, nullptr, celda(0, 1, 1, 3)},
    {"Chk", 0, Tipo::Casilla, nullptr, celda(1, 0, 1, 4)},
    {"Lbl", 2, Tipo::Etiqueta, nullptr, celda(2, 0)},
    {"Lbl", 3, Tipo::Etiqueta, nullptr, celda(2, 1)},
    {"Lbl", 4, Tipo::Etiqueta, nullptr, celda(2, 2)},
    {"Lbl", 5, Tipo::Etiqueta, nullptr, celda(2, 3)},
    {"txt", 0, Tipo::Linea, nullptr, celda(3, 0, 1, 1, 800)},
    {"txt", 1, Tipo::Linea, nullptr, celda(3, 1, 1, 1, 800)},
    {"txt", 2, Tipo::Linea, nullptr, celda(3, 2, 1, 1, 500)},
    {"txt", 3, Tipo::Linea, nullptr, celda(3, 3, 1, 1, 1700)},
    {"Cmd", 0, Tipo::Boton, nullptr, celda(4, 2)},
    {"Cmd", 1, Tipo::Boton, nullptr, celda(4, 3)},
};
// Maximum lengths of the four boxes in txt order: entity, branch, control digits, account.
// Together with the digits-only validator, the control-digits box holds at most two digits.
constexpr int kLargos[4] = {4, 4, 2, 10};
} // namespace

F_DATOS_BANCARIOS::F_DATOS_BANCARIOS(FormularioDatosBancarios& formulario, const QString& strPantalla,
                                     const QString& strIdioma, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_f(formulario),
      m_strIdioma(strIdioma) {
    setObjectName(strPantalla);
    setModal(true);
    const Diseno::Controles c = Diseno::Construir(this, kDiseno);
    for (int i = 0; i < 6; ++i)
        Lbl[i] = c.control<QLabel>(QStringLiteral("Lbl"), i);
    Chk[0] = c.control<QCheckBox>(QStringLiteral("Chk"), 0);
    for (int i = 0; i < 4; ++i) {
        txt[i] = c.control<QLineEdit>(QStringLiteral("txt"), i);
        txt[i]->setMaxLength(kLargos[i]);
        txt[i]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txt[i]));
    }
    for (int i = 0; i < 2; ++i) {
        Cmd[i] = c.control<QPushButton>(QStringLiteral("Cmd"), i);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    trappedVoid(QStringLiteral("Form_Load"), [&] {
        varGlobal()
            .objGestorPantallas->colPantallasInicio(strPantalla)
            ->booInicializarPantalla(this, strIdioma, true);
    });
    Lbl[1]->setText(m_f.strNif);
    txt[0]->setText(m_f.strEntidad);
    txt[1]->setText(m_f.strSucursal);
    txt[2]->setText(m_f.strDC);
    txt[3]->setText(m_f.strCuenta);
    Chk[0]->setChecked(m_f.booDomiciliacion);
    // This is connected only after setChecked above, so setting the initial tick does not run
    // Domiciliar and does not clear the boxes loaded from the form.
    connect(Chk[0], &QCheckBox::toggled, this, [this](bool si) { Domiciliar(si); });
    // A form that opens without a debit shows the account it was given, disabled.
    for (QLineEdit* t : txt)
        t->setEnabled(m_f.booDomiciliacion);
    // Closing with Cancelar or from the window leaves both flags false, so the caller sees nothing
    // accepted and nothing changed.
    m_f.booAceptar = false;
    m_f.booModificado = false;
    adjustSize();
}

// Without a debit there is no account to file: the boxes empty and go
// off; ticked again, they get back what they held.
void F_DATOS_BANCARIOS::Domiciliar(bool booSi) {
    for (int i = 0; i < 4; ++i) {
        if (booSi) {
            // Only an empty box is refilled, so text typed since is kept. For example, unticking
            // with 1234 in the entity box saves 1234 and clears the box, and ticking again puts
            // 1234 back. Before any untick, m_cuenta is empty and nothing is restored.
            if (txt[i]->text().isEmpty()) txt[i]->setText(m_cuenta[i]);
        } else {
            m_cuenta[i] = txt[i]->text();
            txt[i]->clear();
        }
        txt[i]->setEnabled(booSi);
    }
}

void F_DATOS_BANCARIOS::Cmd_Click(int index) {
    // Index 0 is Aceptar. Any other index rejects and leaves m_f as it was.
    if (index != 0) {
        reject();
        return;
    }
    const QString titulo = windowTitle();
    const bool domiciliar = Chk[0]->isChecked();
    if (domiciliar && !booCuentaCorrecta(txt[0]->text(), txt[1]->text(), txt[2]->text(), txt[3]->text())) {
        prompts().message(
            textFor(m_strIdioma,
                    QStringLiteral("La cuenta no es correcta: compruebe la entidad, la sucursal, los "
                                   "dígitos de control y el número de cuenta."),
                    QStringLiteral("Kontua ez da zuzena: egiaztatu entitatea, sukurtsala, kontrol-"
                                   "digituak eta kontu-zenbakia.")),
            Msg::Exclamation, titulo);
        txt[2]->setFocus();
        return;
    }
    // The changes go into a copy, so a failed store leaves m_f untouched and the form open for
    // another try.
    FormularioDatosBancarios nuevo = m_f;
    // A debit the user switched off: filed, and kept, without an account.
    // A form that came without a debit and stays so changes nothing.
    if (domiciliar || m_f.booDomiciliacion) {
        nuevo.strEntidad = domiciliar ? txt[0]->text() : QString();
        nuevo.strSucursal = domiciliar ? txt[1]->text() : QString();
        nuevo.strDC = domiciliar ? txt[2]->text() : QString();
        nuevo.strCuenta = domiciliar ? txt[3]->text() : QString();
    }
    nuevo.booDomiciliacion = domiciliar;
    // Only the four account parts count as a change, not the tick or the NIF. A form that came
    // debited and is unticked gets four empty parts and is stored. One that came unticked and
    // stays so keeps its parts and is not stored.
    nuevo.booModificado = nuevo.strEntidad != m_f.strEntidad || nuevo.strSucursal != m_f.strSucursal ||
                          nuevo.strDC != m_f.strDC || nuevo.strCuenta != m_f.strCuenta;
    // What the form accepts is stored first: the return is never filed with
    // an account that the declarant's record does not hold.
    strMotivoFallo.clear();
    // With nothing changed, or with no guardar set, the store is skipped and counts as done.
    // strMotivoFallo is cleared first so that a reason from an earlier attempt is not shown again.
    const Guardado guardado = nuevo.booModificado && guardar ? guardar(nuevo) : Guardado::Hecho;
    if (guardado != Guardado::Hecho) {
        QString texto = textFor(m_strIdioma, QStringLiteral("No se han podido guardar los datos bancarios."),
                                QStringLiteral("Ezin izan dira banku-datuak gorde."));
        if (guardado == Guardado::Ocupado)
            texto += QLatin1Char('\n') + QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 7, m_strIdioma);
        if (!strMotivoFallo.isEmpty()) texto += QLatin1Char('\n') + strMotivoFallo;
        prompts().message(texto, Msg::Exclamation, titulo);
        return;
    }
    nuevo.booAceptar = true;
    m_f = nuevo;
    accept();
}

void MostrarFormularioBancario(FormularioDatosBancarios& formulario, const QString& strPantalla,
                               const QString& strIdioma, const std::shared_ptr<ClsObjGrabarDatosBanco>& banco,
                               QWidget* parent) {
    setStandardTextsLanguage(strIdioma);
    F_DATOS_BANCARIOS frm(formulario, strPantalla, strIdioma, parent);
    if (banco)
        frm.guardar = [banco, &frm](const FormularioDatosBancarios& f) {
            banco->strNif = f.strNif;
            banco->strEntidad = f.strEntidad;
            banco->strSucursal = f.strSucursal;
            banco->strDC = f.strDC;
            banco->strCuenta = f.strCuenta;
            if (banco->booMEM_BAS()) return F_DATOS_BANCARIOS::Guardado::Hecho;
            frm.strMotivoFallo = banco->strMotivo;
            return banco->booOcupado ? F_DATOS_BANCARIOS::Guardado::Ocupado
                                     : F_DATOS_BANCARIOS::Guardado::Fallido;
        };
    frm.exec();
}
