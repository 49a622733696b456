// The parameter dialog and the bank-data form, driven offscreen with their
// real texts from the reference database.
#include "filing/F_DATOS_BANCARIOS.h"
#include "filing/F_PARAMETROS_IMPRESION.h"

#include "../startup/EntornoArranque.h"
#include "core/Prompts.h"
#include "forms/VarGlobal.h"
#include "support/FakePrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {
struct Pantallas {
    Pantallas() { globales.objGestorPantallas = pantallasDeReferencia(); }
    VarGlobal globales;
    FakePrompts prompts;
};
} // namespace

TEST(F_PARAMETROS_IMPRESION, PrintingAsksTheSignatureAndChecksTheDate) {
    Pantallas p;
    F_PARAMETROS_IMPRESION frm;
    frm.strIdioma = "E";
    frm.booImpresion = true;
    frm.boohabildeudaaplaza = false;
    frm.booHabilPrevisualizacion = true;
    frm.Preparar();
    frm.show();
    EXPECT_EQ(frm.windowTitle(), "Inprimatzeko parametroak");
    EXPECT_EQ(frm.Lbl[0]->text(), "Sinaduraren lekua");
    EXPECT_TRUE(frm.txtLugar->isVisible());
    EXPECT_FALSE(frm.txtFichero->isVisible()) << "no switch to an Internet filing";
    EXPECT_FALSE(frm.Chk[0]->isEnabled()) << "no debt answers without a payment due";
    EXPECT_TRUE(frm.Chk[2]->isEnabled());
    EXPECT_EQ(frm.cboImpresora->itemText(frm.cboImpresora->count() - 1), "PDF");

    frm.txtLugar->setText("Donostia");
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
    const std::pair<const char*, const char*> esperado[] = {
        {"LOC", "Donostia"}, {"FEC", "15/04/2007"}, {"IMP", "PDF"}, {"INT", "1"},
        {"ADM", "2"},        {"DEU", "N"},          {"APL", "N"},   {"PREV", "X"}};
    for (const auto& [clave, valor] : esperado)
        EXPECT_EQ(frm.STRVALORPARAMETRO(clave), valor) << clave;
}

TEST(F_PARAMETROS_IMPRESION, AnInternetFilingAsksTheFileNameWithoutLineBreaks) {
    Pantallas p;
    F_PARAMETROS_IMPRESION frm;
    frm.strIdioma = "C";
    frm.booImpresion = false;
    frm.STRVALORPARAMETRO("FIN", "300_2007T01_12345678Z.txt");
    frm.Preparar();
    frm.show();
    EXPECT_FALSE(frm.txtLugar->isVisible());
    EXPECT_TRUE(frm.txtFichero->isVisible());
    EXPECT_EQ(frm.txtFichero->text(), "300_2007T01_12345678Z.txt");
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
    EXPECT_EQ(frm.STRVALORPARAMETRO("FIN"), "otro.txt");

    // Cancelar hands nothing back.
    frm.booAceptarPulsado = true;
    frm.show();
    frm.Cmd_Click(1);
    EXPECT_FALSE(frm.booAceptarPulsado);
}

TEST(F_DATOS_BANCARIOS, ADebitNeedsAnAccountWithRightControlDigits) {
    Pantallas p;
    FormularioDatosBancarios f{"2095", "0001", "16", "1234567890", "12345678Z", true};
    F_DATOS_BANCARIOS frm(f, "F_DATOS_BANCARIOS", "C");
    int guardados = 0;
    bool guardarBien = true;
    frm.guardar = [&](const FormularioDatosBancarios& nuevo) {
        ++guardados;
        EXPECT_EQ(nuevo.strSucursal, "0418");
        return guardarBien;
    };
    frm.show();
    EXPECT_EQ(frm.windowTitle(), "Datos bancarios");
    EXPECT_EQ(frm.Lbl[1]->text(), "12345678Z");
    EXPECT_TRUE(frm.Chk[0]->isChecked());

    frm.txt[1]->setText("0418");
    p.prompts.expectMessage("cuenta no es correcta");
    frm.Cmd_Click(0);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(guardados, 0);

    // The other bank's account, right: stored first; a failed store keeps the form open.
    frm.txt[0]->setText("2100");
    frm.txt[2]->setText("49");
    frm.txt[3]->setText("4500004567");
    guardarBien = false;
    p.prompts.expectMessage("guardar");
    frm.Cmd_Click(0);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_FALSE(f.booAceptar);
    EXPECT_EQ(f.strEntidad, "2095");

    guardarBien = true;
    frm.Cmd_Click(0);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(guardados, 2);
    EXPECT_TRUE(f.booAceptar);
    EXPECT_TRUE(f.booModificado);
    EXPECT_EQ(f.strEntidad, "2100");
    EXPECT_EQ(f.strCuenta, "4500004567");
    EXPECT_EQ(f.strNif, "12345678Z");
}

TEST(F_DATOS_BANCARIOS, AcceptedUnchangedOrCancelledStoresNothing) {
    Pantallas p;
    for (int boton : {0, 1}) {
        FormularioDatosBancarios f{"", "", "", "", "12345678Z", false};
        F_DATOS_BANCARIOS frm(f, "F_FORMA_PAGO", "E");
        int guardados = 0;
        frm.guardar = [&](const FormularioDatosBancarios&) { return ++guardados > 0; };
        frm.show();
        EXPECT_EQ(frm.windowTitle(), "Ordainketa modua");
        EXPECT_FALSE(frm.txt[0]->isEnabled()) << "no account without a debit";
        frm.Cmd_Click(boton);
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(guardados, 0);
        EXPECT_EQ(f.booAceptar, boton == 0);
        EXPECT_FALSE(f.booModificado);
    }
}
