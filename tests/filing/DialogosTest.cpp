// The parameter dialog and the bank-data form, driven offscreen with their
// real texts from the reference database.
#include "filing/F_DATOS_BANCARIOS.h"
#include "filing/F_PARAMETROS_IMPRESION.h"

#include "../startup/EntornoArranque.h"
#include "components/impl/GestorMensajesBD.h"
#include "core/Prompts.h"
#include "filing/FormaPago.h"
#include "forms/VarGlobal.h"
#include "support/FakePrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Each test builds one of these first: the constructor puts the reference screens and a message
// component opened on the reference database into its own VarGlobal, so the forms find their real
// texts, and the FakePrompts member is where a test sets the message it expects and reads back
// what was shown.
struct Pantallas {
    Pantallas() {
        globales.objGestorPantallas = pantallasDeReferencia();
        auto mensajes = std::make_shared<GestorMensajesBD>();
        // A failed open is reported without stopping the test, so the text checks that follow fail
        // as well.
        EXPECT_TRUE(mensajes->booInicializar(buildProgramPath(QStringLiteral("QARNOR06.MDB")), "IVA", "IVA"));
        globales.objGestorMensajes = mensajes;
    }
    VarGlobal globales;
    FakePrompts prompts;
};

// The presentation component's bank step, showing the real form and
// answering it as the test says.
struct PagoConFormulario : PresentacionPago {
    // One record per screen; the form shown over a record writes its answers back into it, which
    // is how the tests see what was accepted.
    FormularioDatosBancarios datos, forma;
    // Run while the form is open. It must be set before either Mostrar call, since calling an
    // empty std::function throws std::bad_function_call.
    std::function<void(F_DATOS_BANCARIOS&)> responder;
    // Every record handed to the store, in call order, so a test can count the stores and read
    // what each held.
    std::vector<FormularioDatosBancarios> guardados;
    FormularioDatosBancarios& frmDatosBancarios() override { return datos; }
    FormularioDatosBancarios& frmFormaPago() override { return forma; }
    void MostrarDatosBancarios() override { mostrar(datos, "F_DATOS_BANCARIOS"); }
    void MostrarFormaPago() override { mostrar(forma, "F_FORMA_PAGO"); }
    // Messages of the payment step are dropped here; only the form's own messages reach the
    // prompts.
    void MostrarMensaje(const QString&) override {}
    // Builds the form over the given record on the named screen in language "C", and hooks its
    // store to record the record and report success. It then shows the form and hands it to
    // responder. The form is destroyed when this returns, so responder has to finish with it
    // first.
    void mostrar(FormularioDatosBancarios& f, const char* pantalla) {
        F_DATOS_BANCARIOS frm(f, pantalla, "C");
        frm.guardar = [this](const FormularioDatosBancarios& nuevo) {
            guardados.push_back(nuevo);
            return F_DATOS_BANCARIOS::Guardado::Hecho;
        };
        frm.show();
        responder(frm);
    }
};
} // namespace

TEST(F_PARAMETROS_IMPRESION, PrintingAsksTheSignatureAndChecksTheDate) {
    Pantallas p;
    F_PARAMETROS_IMPRESION frm;
    // With language "E", the title and label checked below are the reference database's texts in
    // that language.
    frm.strIdioma = "E";
    frm.booImpresion = true;
    frm.boohabildeudaaplaza = false;
    frm.booHabilPrevisualizacion = true;
    // Preparar runs before show, so the flags set above decide which boxes are visible and
    // enabled.
    frm.Preparar();
    frm.show();
    EXPECT_EQ(frm.windowTitle(), "Inprimatzeko parametroak");
    EXPECT_EQ(frm.Lbl[0]->text(), "Sinaduraren lekua");
    EXPECT_TRUE(frm.txtLugar->isVisible());
    EXPECT_FALSE(frm.txtFichero->isVisible()) << "no switch to an Internet filing";
    EXPECT_FALSE(frm.Chk[0]->isEnabled()) << "no debt answers without a payment due";
    EXPECT_TRUE(frm.Chk[2]->isEnabled());
    // The printer list ends with "PDF", which is picked further down.
    EXPECT_EQ(frm.cboImpresora->itemText(frm.cboImpresora->count() - 1), "PDF");

    frm.txtLugar->setText("Donostia");
    // 31 February is no date (February has at most 29 days), so Aceptar is refused after the
    // expected message, and the form stays open with booAceptarPulsado false.
    frm.txtFecha->setText("31/02/2007");
    p.prompts.expectMessage("data");
    frm.Cmd_Click(0);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_FALSE(frm.booAceptarPulsado);

    frm.txtFecha->setText("15/04/2007");
    frm.spnInteresado->setValue(1);
    frm.spnAdministracion->setValue(2);
    frm.Chk[2]->setChecked(true);
    frm.cboImpresora->setCurrentIndex(frm.cboImpresora->count() - 1);
    frm.Cmd_Click(0);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_TRUE(frm.booAceptarPulsado);
    EXPECT_TRUE(frm.booImpresion);
    // The values the accepted dialog hands back. DEU stays "N" because the debt box was disabled
    // and never ticked.
    const std::pair<const char*, const char*> esperado[] = {
        {"LOC", "Donostia"}, {"FEC", "15/04/2007"}, {"IMP", "PDF"}, {"INT", "1"},
        {"ADM", "2"},        {"DEU", "N"},          {"APL", "N"},   {"PREV", "X"}};
    // Streaming the key makes a failing check name which parameter was wrong.
    for (const auto& [clave, valor] : esperado)
        EXPECT_EQ(frm.STRVALORPARAMETRO(clave), valor) << clave;
}

// Aceptar clicked over a date that is no date: the message, then the focus
// back on the date box with its text selected, not left on the button.
TEST(F_PARAMETROS_IMPRESION, ARefusedSignatureDateTakesTheFocusBackSelected) {
    // For each language, the whole refusal text as it is stored.
    const std::pair<const char*, const char*> casos[] = {
        {"C", "La fecha de la firma debe ser una fecha válida (dd/mm/aaaa)."},
        {"E", "Sinaduraren datak baliozko data izan behar du (ee/hh/uuuu)."}};
    for (const auto& [idioma, texto] : casos) {
        SCOPED_TRACE(idioma);
        // A fresh fixture and form per language, so the message count starts from zero each time.
        Pantallas p;
        F_PARAMETROS_IMPRESION frm;
        frm.strIdioma = idioma;
        frm.booImpresion = true;
        frm.Preparar();
        frm.show();
        // The focus checks only hold on an active window. If activation fails, ASSERT ends the
        // whole test, not just this language.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
        frm.txtFecha->setFocus();
        frm.txtFecha->setText("31/02/2007");
        p.prompts.expectMessage(QString::fromUtf8(texto));
        // A real mouse click, unlike Cmd_Click, can move the focus to the button. The checks below
        // show it goes back to the date box with its text selected.
        QTest::mouseClick(frm.Cmd[0], Qt::LeftButton);
        ASSERT_EQ(p.prompts.messageCount(), 1);
        EXPECT_EQ(p.prompts.last().text, QString::fromUtf8(texto));
        // The message is titled with the dialog's own window title.
        EXPECT_EQ(p.prompts.last().title, frm.windowTitle());
        EXPECT_TRUE(frm.isVisible());
        EXPECT_FALSE(frm.booAceptarPulsado);
        EXPECT_EQ(QApplication::focusWidget(), frm.txtFecha);
        EXPECT_EQ(frm.txtFecha->selectedText(), "31/02/2007");
    }
}

TEST(F_PARAMETROS_IMPRESION, AnInternetFilingAsksTheFileNameWithoutLineBreaks) {
    Pantallas p;
    F_PARAMETROS_IMPRESION frm;
    frm.strIdioma = "C";
    // Without printing, the place box is hidden and the file-name box is shown instead.
    frm.booImpresion = false;
    // The two-argument call sets a parameter. Set before Preparar, its value shows up in
    // txtFichero.
    frm.STRVALORPARAMETRO("FIN", "300_2007T01_12345678Z.txt");
    frm.Preparar();
    frm.show();
    EXPECT_FALSE(frm.txtLugar->isVisible());
    EXPECT_TRUE(frm.txtFichero->isVisible());
    EXPECT_EQ(frm.txtFichero->text(), "300_2007T01_12345678Z.txt");
    // A name with a line break is refused with one message; a name of blanks only is refused with
    // another. Both keep the form open.
    frm.txtFichero->setText("a\nb");
    p.prompts.expectMessage("control");
    frm.Cmd_Click(0);
    EXPECT_TRUE(frm.isVisible());
    frm.txtFichero->setText("  ");
    p.prompts.expectMessage("fichero Internet");
    frm.Cmd_Click(0);
    EXPECT_TRUE(frm.isVisible());
    frm.txtFichero->setText("otro.txt");
    frm.Cmd_Click(0);
    EXPECT_TRUE(frm.booAceptarPulsado);
    // Aceptar hands back the name as typed.
    EXPECT_EQ(frm.STRVALORPARAMETRO("FIN"), "otro.txt");

    // Cancelar hands nothing back.
    frm.booAceptarPulsado = true;
    // Aceptar hid the form, so it is shown again. booAceptarPulsado was set to true first, so the
    // check can see that Cancelar clears it.
    frm.show();
    frm.Cmd_Click(1);
    EXPECT_FALSE(frm.booAceptarPulsado);
}

TEST(F_DATOS_BANCARIOS, ADebitNeedsAnAccountWithRightControlDigits) {
    Pantallas p;
    // Fields in order: entity, branch, control digits, account, NIF, and the debit flag.
    FormularioDatosBancarios f{"2095", "0001", "16", "1234567890", "12345678Z", true};
    F_DATOS_BANCARIOS frm(f, "F_DATOS_BANCARIOS", "C");
    int guardados = 0;
    bool guardarBien = true;
    // Counts every store attempt, checks the branch that reaches it, and reports success or
    // failure according to guardarBien.
    frm.guardar = [&](const FormularioDatosBancarios& nuevo) {
        ++guardados;
        EXPECT_EQ(nuevo.strSucursal, "0418");
        return guardarBien ? F_DATOS_BANCARIOS::Guardado::Hecho : F_DATOS_BANCARIOS::Guardado::Fallido;
    };
    frm.show();
    EXPECT_EQ(frm.windowTitle(), "Datos bancarios");
    // The NIF is shown as a label, not as an editable box.
    EXPECT_EQ(frm.Lbl[1]->text(), "12345678Z");
    EXPECT_TRUE(frm.Chk[0]->isChecked());

    // With the branch changed, control digits 16 no longer fit, so the account is refused before
    // any store.
    frm.txt[1]->setText("0418");
    p.prompts.expectMessage("cuenta no es correcta");
    frm.Cmd_Click(0);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(guardados, 0);

    // The other bank's account, right: stored first; a failed store keeps the form open.
    frm.txt[0]->setText("2100");
    // Entity 2100, branch 0418, digits 49 and account 4500004567 are an account the check accepts.
    frm.txt[2]->setText("49");
    frm.txt[3]->setText("4500004567");
    // A failed store shows a message and leaves the record untouched, so the form writes back only
    // after a successful store.
    guardarBien = false;
    p.prompts.expectMessage("guardar");
    frm.Cmd_Click(0);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_FALSE(f.booAceptar);
    EXPECT_EQ(f.strEntidad, "2095");

    guardarBien = true;
    frm.Cmd_Click(0);
    EXPECT_FALSE(frm.isVisible());
    // Two stores: the failed attempt is counted as well.
    EXPECT_EQ(guardados, 2);
    EXPECT_TRUE(f.booAceptar);
    EXPECT_TRUE(f.booModificado);
    EXPECT_EQ(f.strEntidad, "2100");
    EXPECT_EQ(f.strCuenta, "4500004567");
    EXPECT_EQ(f.strNif, "12345678Z");
}

TEST(F_DATOS_BANCARIOS, AcceptedUnchangedOrCancelledStoresNothing) {
    Pantallas p;
    // Button 0 is Aceptar and 1 is Cancelar. Both close the form, and neither stores anything when
    // nothing changed; booAceptar is set only for Aceptar.
    for (int boton : {0, 1}) {
        FormularioDatosBancarios f{"", "", "", "", "12345678Z", false};
        F_DATOS_BANCARIOS frm(f, "F_FORMA_PAGO", "E");
        int guardados = 0;
        frm.guardar = [&](const FormularioDatosBancarios&) {
            ++guardados;
            return F_DATOS_BANCARIOS::Guardado::Hecho;
        };
        frm.show();
        EXPECT_EQ(frm.windowTitle(), "Ordainketa modua");
        // Without a debit, the account boxes start disabled.
        EXPECT_FALSE(frm.txt[0]->isEnabled()) << "no account without a debit";
        frm.Cmd_Click(boton);
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(guardados, 0);
        EXPECT_EQ(f.booAceptar, boton == 0);
        EXPECT_FALSE(f.booModificado);
    }
}

// Clearing "Domiciliar el pago en esta cuenta" files the payment without the
// account: the boxes empty where the user sees it, and the empty account is
// what is stored and what goes on to the return's records. Ticked again,
// the boxes get back what they held.
TEST(F_DATOS_BANCARIOS, ClearingTheDebitTickFilesWithoutTheAccount) {
    Pantallas p;
    FormularioDatosBancarios f{"2095", "0001", "16", "1234567890", "12345678Z", true};
    F_DATOS_BANCARIOS frm(f, "F_DATOS_BANCARIOS", "C");
    std::vector<FormularioDatosBancarios> guardados;
    frm.guardar = [&](const FormularioDatosBancarios& nuevo) {
        guardados.push_back(nuevo);
        return F_DATOS_BANCARIOS::Guardado::Hecho;
    };
    frm.show();
    // click() rather than setChecked, so handlers on clicked run as they would for a user.
    frm.Chk[0]->click();
    for (QLineEdit* t : frm.txt) {
        EXPECT_TRUE(t->text().isEmpty());
        EXPECT_FALSE(t->isEnabled());
    }
    // Ticking the box again brings back the values held before it was cleared.
    frm.Chk[0]->click();
    EXPECT_EQ(frm.txt[3]->text(), "1234567890");
    EXPECT_TRUE(frm.txt[3]->isEnabled());
    frm.Chk[0]->click();
    frm.Cmd_Click(0);
    EXPECT_FALSE(frm.isVisible());
    ASSERT_EQ(guardados.size(), 1u);
    // The four parts joined are empty only if each of them is empty.
    EXPECT_EQ(
        guardados[0].strEntidad + guardados[0].strSucursal + guardados[0].strDC + guardados[0].strCuenta, "");
    EXPECT_EQ(guardados[0].strNif, "12345678Z");
    EXPECT_TRUE(f.booAceptar);
    EXPECT_TRUE(f.booModificado);
    // Both the debit flag and the account parts are cleared in the caller's record.
    EXPECT_FALSE(f.booDomiciliacion);
    EXPECT_EQ(f.strEntidad, "");

    // A form that came without a debit and stays so stores nothing and changes nothing.
    FormularioDatosBancarios sin{"0000", "0001", "16", "1234567890", "12345678Z", false};
    F_DATOS_BANCARIOS otro(sin, "F_FORMA_PAGO", "C");
    otro.guardar = [&](const FormularioDatosBancarios& nuevo) {
        guardados.push_back(nuevo);
        return F_DATOS_BANCARIOS::Guardado::Hecho;
    };
    otro.show();
    EXPECT_EQ(otro.txt[0]->text(), "0000");
    otro.Cmd_Click(0);
    EXPECT_EQ(guardados.size(), 1u);
    EXPECT_FALSE(sin.booModificado);
    EXPECT_EQ(sin.strCuenta, "1234567890");
}

TEST(F_DATOS_BANCARIOS, AnUntickedDebitReachesTheReturnWithoutAnAccount) {
    Pantallas p;
    PagoConFormulario pago;
    // Whichever screen the step opens, the debit box is cleared and the form accepted.
    pago.responder = [](F_DATOS_BANCARIOS& frm) {
        frm.Chk[0]->click();
        frm.Cmd_Click(0);
    };
    // A model-300 return whose declarant carries a full account, handed to the payment step.
    auto datos = DataSet::create();
    auto dec = std::make_shared<DataObject>("DECLARACION");
    dec->add(Value("300"), "MODELO");
    datos->addObject(dec, "DECLARACION");
    auto d = std::make_shared<DataObject>("DECLARANTE");
    for (const auto& [campo, valor] :
         {std::pair{"NIF", "12345678Z"}, std::pair{"CODENT", "2095"}, std::pair{"CODSUC", "0001"},
          std::pair{"DIGCON", "16"}, std::pair{"NUMCTA", "1234567890"}})
        d->add(Value(valor), campo);
    datos->addObject(d, "DECLARANTE");
    // Both flags start opposite to the expected outcome, so the checks show that the call sets
    // each of them.
    bool cancelar = true, refrescar = false;
    MostrarAvisoInternetDBancarios(
        pago, *datos, [](const QString&, const DataSet&) { return true; }, cancelar, refrescar);
    EXPECT_FALSE(cancelar);
    EXPECT_TRUE(refrescar);
    ASSERT_EQ(pago.guardados.size(), 1u);
    // The records of the return are built from these: no entity, no account record.
    for (const char* campo : {"CODENT", "CODSUC", "DIGCON", "NUMCTA"})
        EXPECT_EQ(d->text(campo), "") << campo;
    EXPECT_EQ(d->text("NIF"), "12345678Z");
    EXPECT_FALSE(booHayEntidad(d->text("CODENT")));

    // The filing list's payment form of a listed return: the same.
    pago.guardados.clear();
    // A row of the filing list keyed by its column names, given to booModificarFormaPago with the
    // same answering form.
    auto fila = std::make_shared<Collection>();
    for (const auto& [columna, valor] :
         {std::pair{"TIPO_RDO", "I"}, std::pair{"MODELO", "300"}, std::pair{"NIF", "12345678Z"},
          std::pair{"ENTIDAD", "2095"}, std::pair{"SUCURSAL", "0001"}, std::pair{"DC", "16"},
          std::pair{"CUENTA", "1234567890"}})
        fila->add(Value(valor), columna);
    EXPECT_TRUE(booModificarFormaPago(pago, *fila, "C"));
    ASSERT_EQ(pago.guardados.size(), 1u);
    EXPECT_EQ(pago.guardados[0].strEntidad + pago.guardados[0].strCuenta, "");
}

// A store refused because the declarant is in use elsewhere says so and keeps the form open.
TEST(F_DATOS_BANCARIOS, ADeclarantInUseElsewhereIsToldAndTheFormStaysOpen) {
    Pantallas p;
    // The form starts without a debit; the test ticks the box and types a full account before
    // accepting.
    FormularioDatosBancarios f{"", "", "", "", "12345678Z", false};
    F_DATOS_BANCARIOS frm(f, "F_FORMA_PAGO", "E");
    // The store always answers Ocupado, so every Aceptar here is refused.
    frm.guardar = [](const FormularioDatosBancarios&) { return F_DATOS_BANCARIOS::Guardado::Ocupado; };
    frm.show();
    frm.Chk[0]->click();
    frm.txt[0]->setText("2100");
    frm.txt[1]->setText("0418");
    frm.txt[2]->setText("49");
    frm.txt[3]->setText("4500004567");
    p.prompts.expectMessage(
        "Ezin izan dira banku-datuak gorde.\nBeste erabiltzaile bat aitortzaile honekin ari da.");
    frm.Cmd_Click(0);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_FALSE(f.booAceptar);
    // A refused store leaves the caller's record as it was.
    EXPECT_EQ(f.strEntidad, "");

    // Refused because the shared folder cannot be reached: the cause follows.
    frm.guardar = [&frm](const FormularioDatosBancarios&) {
        frm.strMotivoFallo = "Ezin da fitxategia irakurri edo idatzi (disk I/O error)";
        return F_DATOS_BANCARIOS::Guardado::Ocupado;
    };
    p.prompts.expectMessage(
        "Ezin izan dira banku-datuak gorde.\nBeste erabiltzaile bat aitortzaile honekin ari "
        "da. Saiatu geroago.\nEzin da fitxategia irakurri edo idatzi (disk I/O error)");
    frm.Cmd_Click(0);
    EXPECT_TRUE(frm.isVisible());
}
