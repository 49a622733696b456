/*
 * Tests the payment-form rules of a filing: parsing of account numbers, the bank-data form shown
 * before a payment return, the count of payment rows with and without a bank entity, and the
 * change of payment form of a listed return. A scripted component stands in for the forms; each
 * test calls the functions under test with it and checks what the forms got, what was shown and
 * what was written back. FakePrompts is created first in the tests whose calls can show a message
 * box.
 */
#include "filing/FormaPago.h"

#include "core/Prompts.h"
#include "declarants/ClsObjGrabarDatosBanco.h"
#include "support/FakePrompts.h"

#include <gtest/gtest.h>

namespace {
// The component's forms, answered by the test.
struct ComponenteGuionizado : PresentacionPago {
    FormularioDatosBancarios datos, forma;
    std::function<void(FormularioDatosBancarios&)> respuesta = [](FormularioDatosBancarios& f) {
        f.booAceptar = true;
    };
    int formasMostradas = 0;
    int datosMostrados = 0;
    QStringList mensajes;
    FormularioDatosBancarios& frmDatosBancarios() override { return datos; }
    FormularioDatosBancarios& frmFormaPago() override { return forma; }
    void MostrarDatosBancarios() override {
        ++datosMostrados;
        // The bank-data form must find a store object already set on the component when it is
        // shown.
        EXPECT_TRUE(objGrabarDatosBanco) << "a new store object before the form";
        respuesta(datos);
    }
    void MostrarFormaPago() override {
        ++formasMostradas;
        EXPECT_TRUE(objGrabarDatosBanco);
        respuesta(forma);
    }
    void MostrarMensaje(const QString& clave) override { mensajes << clave; }
};

// Builds one row of a filing list: each pair is a column name and its text value, in the given
// order.
std::shared_ptr<Collection> fila(std::initializer_list<std::pair<const char*, const char*>> columnas) {
    auto f = std::make_shared<Collection>();
    for (const auto& [c, v] : columnas)
        f->add(Value(v), c);
    return f;
}

// Builds a model 300 return whose declarant has a fixed NIF and the four given bank fields, as
// MostrarAvisoInternetDBancarios reads them.
DataSetPtr declaracion(const char* entidad, const char* sucursal, const char* dc, const char* cuenta) {
    auto datos = DataSet::create();
    auto dec = std::make_shared<DataObject>("DECLARACION");
    dec->add(Value("300"), "MODELO");
    datos->addObject(dec, "DECLARACION");
    auto d = std::make_shared<DataObject>("DECLARANTE");
    d->add(Value("12345678Z"), "NIF");
    d->add(Value(entidad), "CODENT");
    d->add(Value(sucursal), "CODSUC");
    d->add(Value(dc), "DIGCON");
    d->add(Value(cuenta), "NUMCTA");
    datos->addObject(d, "DECLARANTE");
    return datos;
}
// The payment-due predicates: aIngresar treats only model 300 as a return to pay, and aDevolver
// treats no return as one.
auto aIngresar = [](const QString& modelo, const DataSet&) { return modelo == "300"; };
auto aDevolver = [](const QString&, const DataSet&) { return false; };
} // namespace

TEST(FormaPago, NumbersAndControlDigitsOfABankAccount) {
    struct Valor {
        const char* texto;
        qint64 numero;
    };
    // Each text is read as its leading signed number, after blanks: "12ab" gives 12, " +7 1" stops
    // at the inner blank and gives 7, and text with no number gives 0.
    for (const Valor& v : {Valor{"", 0}, Valor{"0000", 0}, Valor{"  2095", 2095}, Valor{"12ab", 12},
                           Valor{"-5", -5}, Valor{"abc", 0}, Valor{" +7 1", 7}})
        EXPECT_EQ(lngValorNumerico(v.texto), v.numero) << v.texto;
    // An entity of only zeros or only blanks counts as no entity.
    EXPECT_FALSE(booHayEntidad("0000"));
    EXPECT_FALSE(booHayEntidad("  "));
    EXPECT_TRUE(booHayEntidad("2095"));

    struct Cuenta {
        const char *e, *s, *dc, *c;
        bool correcta;
    };
    // Each account is checked by entity, branch, control digits and number. A changed control
    // digit, a number or entity one digit short, or a letter in the branch all fail, as do four
    // empty parts.
    const Cuenta cuentas[] = {
        {"2095", "0001", "16", "1234567890", true},  {"2100", "0418", "49", "4500004567", true},
        {"2095", "0001", "61", "1234567890", false}, {"2095", "0001", "17", "1234567890", false},
        {"2095", "0001", "16", "123456789", false},  {"209", "0001", "16", "1234567890", false},
        {"2095", "000A", "16", "1234567890", false}, {"", "", "", "", false},
    };
    for (const Cuenta& c : cuentas)
        EXPECT_EQ(booCuentaCorrecta(c.e, c.s, c.dc, c.c), c.correcta) << c.e << c.s << c.dc << c.c;
}

TEST(FormaPago, TheBankFormOfOneReturnCopiesAcceptedChangesIntoTheDeclarant) {
    FakePrompts prompts;
    // No payment due: no form, cancel clear, refresh unchanged.
    {
        ComponenteGuionizado c;
        auto datos = declaracion("2095", "0001", "16", "1234567890");
        bool cancelar = true, refrescar = true;
        // With aDevolver no payment is due, so no form is shown and cancelar is cleared. refrescar
        // is left as the caller set it.
        MostrarAvisoInternetDBancarios(c, *datos, aDevolver, cancelar, refrescar);
        EXPECT_EQ(c.datosMostrados, 0);
        EXPECT_FALSE(cancelar);
        EXPECT_TRUE(refrescar);
    }
    // The form gets the declarant's data; debit only with a non-zero entity.
    for (const auto& [entidad, domiciliacion] :
         {std::pair{"0000", false}, std::pair{"", false}, std::pair{"2095", true}}) {
        ComponenteGuionizado c;
        auto datos = declaracion(entidad, "0001", "16", "1234567890");
        bool cancelar = false, refrescar = false;
        MostrarAvisoInternetDBancarios(c, *datos, aIngresar, cancelar, refrescar);
        EXPECT_EQ(c.datosMostrados, 1);
        EXPECT_EQ(c.datos.booDomiciliacion, domiciliacion) << entidad;
        EXPECT_EQ(c.datos.strNif, "12345678Z");
        EXPECT_EQ(c.datos.strCuenta, "1234567890");
    }
    // Accepted unchanged: nothing copied, a refresh already asked is kept.
    {
        ComponenteGuionizado c;
        // The form edits the branch and accepts, but booModificado stays false, so the declarant
        // keeps "0001".
        c.respuesta = [](FormularioDatosBancarios& f) {
            f.strSucursal = "9999";
            f.booAceptar = true;
        };
        auto datos = declaracion("2095", "0001", "16", "1234567890");
        bool cancelar = true, refrescar = true;
        MostrarAvisoInternetDBancarios(c, *datos, aIngresar, cancelar, refrescar);
        EXPECT_FALSE(cancelar);
        EXPECT_TRUE(refrescar);
        EXPECT_EQ(datos->object("DECLARANTE")->text("CODSUC"), "0001");
    }
    // The branch changed: the four bank fields are copied, never the NIF.
    {
        ComponenteGuionizado c;
        // The form also edits the NIF. Only the four bank fields reach the declarant, and
        // refrescar becomes true.
        c.respuesta = [](FormularioDatosBancarios& f) {
            f.strEntidad = "2100";
            f.strSucursal = "0418";
            f.strDC = "49";
            f.strCuenta = "4500004567";
            f.strNif = "00000000T";
            f.booAceptar = true;
            f.booModificado = true;
        };
        auto datos = declaracion("2095", "0001", "16", "1234567890");
        bool cancelar = true, refrescar = false;
        MostrarAvisoInternetDBancarios(c, *datos, aIngresar, cancelar, refrescar);
        EXPECT_FALSE(cancelar);
        EXPECT_TRUE(refrescar);
        const auto d = datos->object("DECLARANTE");
        EXPECT_EQ(d->text("CODENT"), "2100");
        EXPECT_EQ(d->text("CODSUC"), "0418");
        EXPECT_EQ(d->text("DIGCON"), "49");
        EXPECT_EQ(d->text("NUMCTA"), "4500004567");
        EXPECT_EQ(d->text("NIF"), "12345678Z");
    }
    // Not accepted: the filing is cancelled.
    {
        ComponenteGuionizado c;
        // Not accepting cancels the filing even when booModificado is set, and the declarant keeps
        // its entity.
        c.respuesta = [](FormularioDatosBancarios& f) {
            f.booAceptar = false;
            f.booModificado = true;
        };
        auto datos = declaracion("2095", "0001", "16", "1234567890");
        bool cancelar = false, refrescar = false;
        MostrarAvisoInternetDBancarios(c, *datos, aIngresar, cancelar, refrescar);
        EXPECT_TRUE(cancelar);
        EXPECT_EQ(datos->object("DECLARANTE")->text("CODENT"), "2095");
    }
}

TEST(FormaPago, AFailureInTheBankStepCancelsTheFiling) {
    FakePrompts prompts;
    // With no DECLARANTE object the bank step fails. The failure is shown through the prompts with
    // the function's name as title, and the filing is cancelled.
    prompts.expectMessage("");
    ComponenteGuionizado c;
    auto datos = declaracion("2095", "0001", "16", "1234567890");
    datos->remove("DECLARANTE");
    bool cancelar = false, refrescar = false;
    MostrarAvisoInternetDBancarios(c, *datos, aIngresar, cancelar, refrescar);
    EXPECT_TRUE(cancelar);
    EXPECT_EQ(prompts.last().title, "MostrarAvisoInternetDBancarios");
}

TEST(FormaPago, ASelectionCountsPaymentReturnsWithAndWithoutABankEntity) {
    Collection filas;
    filas.add(Value(fila({{"TIPO_RDO", "I"}, {"ENTIDAD", "2095"}})));
    filas.add(Value(fila({{"TIPO_RDO", "I"}, {"ENTIDAD", "2100"}})));
    filas.add(Value(fila({{"TIPO_RDO", "I"}, {"ENTIDAD", "  "}})));
    filas.add(Value(fila({{"TIPO_RDO", "I"}, {"ENTIDAD", "0000"}})));
    filas.add(Value(fila({{"TIPO_RDO", "D"}, {"ENTIDAD", "2095"}})));
    // Both counts start at -1, so the expected values also prove that the function sets them. Of
    // the four "I" rows, the blank entity and the zero entity count as without one, and the "D"
    // row counts in neither total.
    int con = -1, sin = -1;
    voidCalculoFormaPago(con, sin, filas);
    EXPECT_EQ(con, 2);
    EXPECT_EQ(sin, 2) << "an entity of zeros is no entity, as for the form";
}

TEST(FormaPago, TheChangeOfPaymentFormDependsOnTheResultType) {
    FakePrompts prompts;
    struct Caso {
        const char* tipo;
        const char* modelo;
        const char* idioma;
        const char* formaCas;
        const char* formaEus;
        const char* mensaje; // "" none
        int formas;
    };
    // Each case gives a result type, model, language, the Spanish and Basque payment forms, the
    // message key expected (none when "") and the number of payment forms shown. Only "I" opens
    // the form. For example, a "D" model 391 in Basque gives M_MENSAJE4 when its Basque form has
    // text and M_MENSAJE5 when that form is blanks.
    const Caso casos[] = {
        {"C", "300", "C", "", "", "M_MENSAJE3", 0},
        {"S", "390", "C", "", "", "M_MENSAJE3", 0},
        {"Z", "310", "E", "", "", "M_MENSAJE3", 0},
        {"D", "391", "E", "texto", "  ", "M_MENSAJE5", 0},
        {"D", "391", "E", "", "ordainketa", "M_MENSAJE4", 0},
        {"D", "390", "C", "", "x", "M_MENSAJE5", 0},
        {"D", "331", "C", "", "", "M_MENSAJE6", 0},
        {"D", "300", "C", "", "", "", 0},
        {"X", "300", "C", "", "", "", 0},
        {"I", "300", "C", "", "", "", 1},
    };
    for (const Caso& c : casos) {
        ComponenteGuionizado comp;
        auto f = fila({{"TIPO_RDO", c.tipo},
                       {"MODELO", c.modelo},
                       {"FORMA_PAGO_CAS", c.formaCas},
                       {"FORMA_PAGO_EUS", c.formaEus},
                       {"ENTIDAD", "0000"},
                       {"SUCURSAL", "0001"},
                       {"DC", "16"},
                       {"CUENTA", "1234567890"},
                       {"NIF", "12345678Z"}});
        // Every one of these cases returns true, because the default answer accepts the form in
        // the "I" case.
        EXPECT_TRUE(booModificarFormaPago(comp, *f, c.idioma)) << c.tipo << c.modelo;
        EXPECT_EQ(comp.mensajes, *c.mensaje ? QStringList{c.mensaje} : QStringList()) << c.tipo << c.modelo;
        EXPECT_EQ(comp.formasMostradas, c.formas);
    }
    // The payment-form form: filled from the row; not accepted gives False.
    ComponenteGuionizado comp;
    // The payment form is declined, so booModificarFormaPago returns false. The form was still
    // filled from the row, and booDomiciliacion is set from the row's non-zero entity.
    comp.respuesta = [](FormularioDatosBancarios& f) { f.booAceptar = false; };
    auto f = fila({{"TIPO_RDO", "I"},
                   {"MODELO", "300"},
                   {"ENTIDAD", "2095"},
                   {"SUCURSAL", "0001"},
                   {"DC", "16"},
                   {"CUENTA", "1234567890"},
                   {"NIF", "12345678Z"}});
    EXPECT_FALSE(booModificarFormaPago(comp, *f, "C"));
    EXPECT_TRUE(comp.forma.booDomiciliacion);
    EXPECT_EQ(comp.forma.strSucursal, "0001");
    EXPECT_EQ(comp.forma.strNif, "12345678Z");
}
