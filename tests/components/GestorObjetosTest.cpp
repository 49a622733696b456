#include "ComponentFixtures.h"

#include "core/RuntimeError.h"

#include <gtest/gtest.h>

namespace {
struct ObjetosTest : ::testing::Test {
    ReferenceComponents ref;
    GestorObjetos& go = *ref.objetos;
};
} // namespace

TEST_F(ObjetosTest, CreatesEveryFieldInOrderWithTypedDefaults) {
    auto obj = std::make_shared<DataObject>("DEC_300");
    obj->add(Value("old"), "STALE");
    go.CrearObjeto("DEC_300", *obj);
    EXPECT_EQ(obj->fieldNames(), go.lstNombresCampos("DEC_300"));
    EXPECT_FALSE(obj->contains("STALE"));
    EXPECT_EQ(obj->keyAt(1), "RESULTADO");
    EXPECT_TRUE(obj->field("RESULTADO").isCurrency());
    EXPECT_TRUE(obj->field("SIN_ACTIVIDAD").isText());

    DataObjectPtr decl = go.objNuevoObjeto("DECLARACION");
    EXPECT_TRUE(decl->field("EJERCICIO").isInteger());
    EXPECT_EQ(decl->field("EJERCICIO").toInt(), 0);
    EXPECT_EQ(decl->field("MODELO").toText(), "");
    Collection nombres;
    go.colNombresCampos("DECLARACION", nombres);
    EXPECT_EQ(nombres.count(), decl->count());
    EXPECT_EQ(nombres.item(1).toText(), "MODELO");
}

TEST_F(ObjetosTest, ValuesTakeTheFieldsType) {
    struct Case {
        const char* objeto;
        const char* campo;
        Value dado;
        Value leido;
    } cases[] = {
        {"DEC_300", "RESULTADO", Value("12.5"), Value(Currency::fromPlainText("12.5"))},
        {"DEC_300", "RESULTADO", Value(""), Value(Currency())},
        {"DEC_300", "RESULTADO", Value(7), Value(Currency::fromUnits(7))},
        {"DEC_390", "POR_VNZ", Value("33.333"), Value(Currency::fromPlainText("33.333"))},
        {"DECLARACION", "EJERCICIO", Value("2007"), Value(2007)},
        {"DECLARACION", "SECUENCIA", Value(Currency::fromUnits(3)), Value(3)},
        {"DECLARANTE", "NIF", Value("12345678Z"), Value("12345678Z")},
        {"DECLARANTE", "COD_POS", Value(1234), Value("1234")},
        {"PRORRATA", "PR_POR", Value("-0.125"), Value(Currency::fromPlainText("-0.125"))},
    };
    for (const auto& c : cases) {
        DataObjectPtr obj = go.objNuevoObjeto(c.objeto);
        go.AsignarValor(c.objeto, c.campo, c.dado, *obj);
        Value v;
        go.ObtenerValor(c.objeto, c.campo, v, *obj);
        EXPECT_EQ(v, c.leido) << c.objeto << "." << c.campo << " <- " << c.dado.toText().toStdString();
    }
    DataObjectPtr obj = go.objNuevoObjeto("DEC_300");
    EXPECT_THROW(go.AsignarValor("DEC_300", "RESULTADO", Value("1.234,50"), *obj), RuntimeError);
    EXPECT_THROW(
        go.AsignarValor("DECLARACION", "EJERCICIO", Value("dos mil"), *go.objNuevoObjeto("DECLARACION")),
        RuntimeError);
}

TEST_F(ObjetosTest, UnknownObjectsAndFieldsAreErrorsNeverSilentReadsOrWrites) {
    DataObjectPtr obj = go.objNuevoObjeto("DECLARANTE");
    Value v;
    EXPECT_THROW(go.ObtenerValor("DECLARANTE", "NOMBRE_MAL", v, *obj), RuntimeError);
    EXPECT_THROW(go.AsignarValor("DECLARANTE", "NOMBRE_MAL", Value("x"), *obj), RuntimeError);
    EXPECT_FALSE(obj->contains("NOMBRE_MAL"));
    EXPECT_THROW(go.CrearObjeto("DECLARANTES", *obj), RuntimeError);
    EXPECT_THROW(go.lngCasillaCampo("DEC_300", "RESULTAD0"), RuntimeError);
    EXPECT_THROW(go.strTipoCampo("DEC_999", "RESULTADO"), RuntimeError);
    // A defined field missing from a hand-made object is no empty read either.
    DataObject hecho("DECLARANTE");
    hecho.add(Value("12345678Z"), "NIF");
    EXPECT_THROW(go.ObtenerValor("DECLARANTE", "NOMBRE", v, hecho), RuntimeError);
    // Names compare without regard to case.
    go.ObtenerValor("declarante", "nif", v, hecho);
    EXPECT_EQ(v.toText(), "12345678Z");
}

TEST_F(ObjetosTest, CopiarObjetoMakesAnIndependentCopy) {
    auto origen = DataSet::create();
    origen->addObject(go.objNuevoObjeto("DEC_300"));
    go.AsignarValor("DEC_300", "RESULTADO", Value("10"), *origen->object("DEC_300"));
    auto destino = DataSet::create();
    go.CopiarObjeto("DEC_300", *origen, *destino);
    go.AsignarValor("DEC_300", "RESULTADO", Value("99"), *destino->object("DEC_300"));
    EXPECT_EQ(origen->object("DEC_300")->field("RESULTADO").toText(), "10");
    EXPECT_EQ(destino->object("DEC_300")->field("RESULTADO").toText(), "99");
    // Copying again replaces the earlier copy.
    go.CopiarObjeto("DEC_300", *origen, *destino);
    EXPECT_EQ(destino->count(), 1);
    EXPECT_EQ(destino->object("DEC_300")->field("RESULTADO").toText(), "10");
}

TEST_F(ObjetosTest, BoxesCarryTheirObjectsThousandsOffset) {
    struct Case {
        const char* objeto;
        const char* campo;
        int casilla;
    } cases[] = {
        {"DECLARACION", "RG_BI4", 2},         {"DECLARACION", "TOT_CT", 22},
        {"DECLARACION", "MODELO", 0},         {"DEC_300", "RESULTADO", 1037},
        {"DEC_300", "TOTAL", 1045},           {"DEC_310", "BASE_IMP", 2075},
        {"DEC_331", "RES_DIF", 3039},         {"DEC_390", "RES", 4056},
        {"DEC_390", "OE_SUB_FIN", 4117},      {"DEC_391", "RESULTADO", 5125},
        {"DEC_391", "INGRESOS_EN_ORV", 5120}, {"DECLARANTE", "NIF", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(go.lngCasillaCampo(c.objeto, c.campo), c.casilla) << c.objeto << "." << c.campo;
    EXPECT_EQ(go.strAtributoCampo("DECLARACION", "RG_CT16"), "NO390");
    EXPECT_EQ(go.strAtributoCampo("DEC_390", "RG_CT16"), "");
    EXPECT_EQ(go.strTipoCampo("DEC_310", "EPIGRAFE_1"), "EPIGRAFE");
    EXPECT_EQ(go.intDecimalesCampo("PRORRATA", "PR_POR"), 3);
}

TEST_F(ObjetosTest, ValuesByCodeAreKeyedKPlusTheFieldCode) {
    DataObjectPtr declarante = go.objNuevoObjeto("DECLARANTE");
    go.AsignarValor("DECLARANTE", "ACT_CL", Value("1"), *declarante);
    go.AsignarValor("DECLARANTE", "ACT_EPI", Value("65210"), *declarante);
    Collection claves;
    ASSERT_TRUE(go.booAgregarValoresCodigo(*declarante, "DECLARANTE", claves, false));
    EXPECT_EQ(claves.count(), declarante->count());
    EXPECT_EQ(go.lngCodigoCampo("DECLARANTE", "ACT_CL"), 26);
    EXPECT_EQ(go.lngCodigoCampo("DECLARANTE", "ACT_EPI"), 27);
    EXPECT_EQ(claves.text("K_26") + claves.text("K_27"), "165210");
    EXPECT_EQ(claves.text(QStringLiteral("K_%1").arg(go.lngCodigoCampo("DECLARANTE", "NIF"))), "");

    // The return's common part adds its own codes; adding an object twice is refused without replacing.
    DataObjectPtr decl = go.objNuevoObjeto("DECLARACION");
    EXPECT_TRUE(go.booAgregarValoresCodigo(*decl, "DECLARACION", claves, false));
    go.AsignarValor("DECLARANTE", "ACT_CL", Value("2"), *declarante);
    EXPECT_FALSE(go.booAgregarValoresCodigo(*declarante, "DECLARANTE", claves, false));
    EXPECT_EQ(claves.text("K_26"), "1");
    EXPECT_TRUE(go.booAgregarValoresCodigo(*declarante, "DECLARANTE", claves, true));
    EXPECT_EQ(claves.text("K_26"), "2");
}

TEST_F(ObjetosTest, CaptionsFollowTheLanguage) {
    EXPECT_EQ(go.strEtiquetaCampo("DECLARANTE", "NOMBRE", "C"), "Apellidos y nombre o razón social");
    EXPECT_EQ(go.strEtiquetaCampo("DECLARANTE", "NOMBRE", "E"), "Abizenak eta izena edo sozietatearen izena");
    EXPECT_EQ(go.strEtiquetaCampo("DECLARANTE", "NOMBRE", "X"), "Apellidos y nombre o razón social");
    Collection listado;
    go.VolcarObjeto("DECLARANTE", *go.objNuevoObjeto("DECLARANTE"), listado, "C");
    EXPECT_EQ(listado.count(), go.lstNombresCampos("DECLARANTE").size());
    EXPECT_TRUE(listado.item(1).toText().startsWith("NIF"));
}
