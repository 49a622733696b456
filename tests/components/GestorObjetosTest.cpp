/*
 * Checks the object dictionary read from the reference database. It makes objects with their
 * fields in dictionary order and typed defaults, and converts values to each field's type on
 * assignment. It refuses unknown names, copies objects, and reports boxes, codes and captions.
 * Fields are found by name however an object holds them, and separate dictionaries stay apart.
 * Most tests share the fixture's go; the last builds its own dictionaries from two small tables.
 */
#include "ComponentFixtures.h"

#include "core/RuntimeError.h"

#include <gtest/gtest.h>

namespace {
struct ObjetosTest : ::testing::Test {
    ReferenceComponents ref;
    // go binds to the dictionary inside ref, so ref must stay declared first to be built before
    // go.
    GestorObjetos& go = *ref.objetos;
};
} // namespace

TEST_F(ObjetosTest, CreatesEveryFieldInOrderWithTypedDefaults) {
    auto obj = std::make_shared<DataObject>("DEC_300");
    obj->add(Value("old"), "STALE");
    // CrearObjeto clears what the object held, so the stale field is gone. It then adds every
    // defined field in order, with keys counting from 1 and RESULTADO first.
    go.CrearObjeto("DEC_300", *obj);
    EXPECT_EQ(obj->fieldNames(), go.lstNombresCampos("DEC_300"));
    EXPECT_FALSE(obj->contains("STALE"));
    EXPECT_EQ(obj->keyAt(1), "RESULTADO");
    EXPECT_TRUE(obj->field("RESULTADO").isCurrency());
    EXPECT_TRUE(obj->field("SIN_ACTIVIDAD").isText());

    DataObjectPtr decl = go.objNuevoObjeto("DECLARACION");
    // Defaults follow the type: an integer field starts at 0 and a text field empty.
    EXPECT_TRUE(decl->field("EJERCICIO").isInteger());
    EXPECT_EQ(decl->field("EJERCICIO").toInt(), 0);
    EXPECT_EQ(decl->field("MODELO").toText(), "");
    Collection nombres;
    // colNombresCampos gives one name per field, counted from 1 like the object's keys.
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
    // Each case makes a fresh object, assigns and reads back. Text becomes currency, an empty
    // string zero currency, a whole number currency units, currency 3 integer 3, and number 1234
    // the text "1234".
    for (const auto& c : cases) {
        DataObjectPtr obj = go.objNuevoObjeto(c.objeto);
        go.AsignarValor(c.objeto, c.campo, c.dado, *obj);
        Value v;
        go.ObtenerValor(c.objeto, c.campo, v, *obj);
        EXPECT_EQ(v, c.leido) << c.objeto << "." << c.campo << " <- " << c.dado.toText().toStdString();
    }
    DataObjectPtr obj = go.objNuevoObjeto("DEC_300");
    // Text the conversion cannot read, such as "1.234,50" with a comma for decimals or "dos mil",
    // throws instead of being stored.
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
    // The failed write adds no field.
    EXPECT_FALSE(obj->contains("NOMBRE_MAL"));
    // DECLARANTES is not a defined object and throws. So does the box of an unknown field and the
    // type of an unknown object.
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
    // The copy is a separate object, so changing destino's result to 99 leaves origen at 10.
    go.CopiarObjeto("DEC_300", *origen, *destino);
    go.AsignarValor("DEC_300", "RESULTADO", Value("99"), *destino->object("DEC_300"));
    EXPECT_EQ(origen->object("DEC_300")->field("RESULTADO").toText(), "10");
    EXPECT_EQ(destino->object("DEC_300")->field("RESULTADO").toText(), "99");
    // Copying again replaces the earlier copy.
    go.CopiarObjeto("DEC_300", *origen, *destino);
    // A second copy replaces the first, leaving one object that holds origen's 10.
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
    // Each reported box includes its object's thousands offset: DEC_300's boxes are in the 1000s,
    // DEC_310's in the 2000s, up to DEC_391 in the 5000s. DECLARACION's have none, and a field
    // with no box gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(go.lngCasillaCampo(c.objeto, c.campo), c.casilla) << c.objeto << "." << c.campo;
    // Attributes are kept per object: RG_CT16 has NO390 in DECLARACION and none in DEC_390.
    EXPECT_EQ(go.strAtributoCampo("DECLARACION", "RG_CT16"), "NO390");
    EXPECT_EQ(go.strAtributoCampo("DEC_390", "RG_CT16"), "");
    EXPECT_EQ(go.strTipoCampo("DEC_310", "EPIGRAFE_1"), "EPIGRAFE");
    // PR_POR keeps three decimals, which the "-0.125" case above relies on.
    EXPECT_EQ(go.intDecimalesCampo("PRORRATA", "PR_POR"), 3);
}

TEST_F(ObjetosTest, ValuesByCodeAreKeyedKPlusTheFieldCode) {
    DataObjectPtr declarante = go.objNuevoObjeto("DECLARANTE");
    go.AsignarValor("DECLARANTE", "ACT_CL", Value("1"), *declarante);
    go.AsignarValor("DECLARANTE", "ACT_EPI", Value("65210"), *declarante);
    Collection claves;
    // One entry is added per field, keyed "K_" plus the field code. ACT_CL is 26 and ACT_EPI 27,
    // so their texts join to "165210", and the unset NIF gives an empty text.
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
    // With the last argument false, adding DECLARANTE again returns false and keeps the old "1".
    // With true, the new "2" replaces it.
    EXPECT_FALSE(go.booAgregarValoresCodigo(*declarante, "DECLARANTE", claves, false));
    EXPECT_EQ(claves.text("K_26"), "1");
    EXPECT_TRUE(go.booAgregarValoresCodigo(*declarante, "DECLARANTE", claves, true));
    EXPECT_EQ(claves.text("K_26"), "2");
}

TEST_F(ObjetosTest, CaptionsFollowTheLanguage) {
    EXPECT_EQ(go.strEtiquetaCampo("DECLARANTE", "NOMBRE", "C"), "Apellidos y nombre o razón social");
    EXPECT_EQ(go.strEtiquetaCampo("DECLARANTE", "NOMBRE", "E"), "Abizenak eta izena edo sozietatearen izena");
    // An unknown language gets the Spanish caption.
    EXPECT_EQ(go.strEtiquetaCampo("DECLARANTE", "NOMBRE", "X"), "Apellidos y nombre o razón social");
    Collection listado;
    // VolcarObjeto lists one line per field in field order, each starting with the field's name.
    go.VolcarObjeto("DECLARANTE", *go.objNuevoObjeto("DECLARANTE"), listado, "C");
    EXPECT_EQ(listado.count(), go.lstNombresCampos("DECLARANTE").size());
    EXPECT_TRUE(listado.item(1).toText().startsWith("NIF"));
}

// A field is read and written under its own name wherever the object holds
// it: in an object made from the definition, and in one whose fields have
// moved (one taken out) or were named in another case.
TEST_F(ObjetosTest, FieldsAreFoundWhereverTheObjectHoldsThem) {
    DataObjectPtr hecho = go.objNuevoObjeto("DECLARANTE");
    go.AsignarValor("DECLARANTE", "NOMBRE", Value("ANTES"), *hecho);
    ASSERT_EQ(hecho->keyAt(1), "NIF");
    hecho->remove(1); // every field after NIF one place earlier
    // Assignment after the removal still finds NOMBRE by name, not by its former place.
    go.AsignarValor("DECLARANTE", "NOMBRE", Value("DESPUES"), *hecho);
    go.AsignarValor("DECLARANTE", "COD_POS", Value("01001"), *hecho);
    Value v;
    go.ObtenerValor("DECLARANTE", "NOMBRE", v, *hecho);
    EXPECT_EQ(v.toText(), "DESPUES");
    EXPECT_EQ(hecho->count(), go.lstNombresCampos("DECLARANTE").size() - 1);
    EXPECT_EQ(hecho->field("COD_POS").toText(), "01001");
    Collection claves;
    EXPECT_FALSE(go.booAgregarValoresCodigo(*hecho, "DECLARANTE", claves, false)); // NIF is missing
    // Despite the false result, NOMBRE's value is still in claves under its code.
    EXPECT_EQ(claves.text(QStringLiteral("K_%1").arg(go.lngCodigoCampo("DECLARANTE", "NOMBRE"))), "DESPUES");

    DataObject minusculas("DECLARANTE");
    minusculas.add(Value("B"), "nombre");
    minusculas.add(Value("12345678Z"), "nif");
    // The fields are held in lower case. Assignment writes the existing "nif" in place as item 2
    // rather than adding a NIF, so the count stays 2.
    go.AsignarValor("DECLARANTE", "NIF", Value("87654321X"), minusculas);
    go.ObtenerValor("DECLARANTE", "NOMBRE", v, minusculas);
    EXPECT_EQ(v.toText(), "B");
    EXPECT_EQ(minusculas.item(2).toText(), "87654321X");
    EXPECT_EQ(minusculas.count(), 2);
}

// Two dictionaries in one program, asked in turn, and one loaded again in
// place of another: each answer comes from the dictionary asked.
TEST(GestorObjetosDiccionarios, EachAnswersFromItsOwnDictionary) {
    // Builds a one-object table whose field A differs only in type and box, so each answer shows
    // which dictionary it came from.
    const auto diccionario = [](const char* tipo, int casilla) {
        return QStringLiteral(
                   "CREATE TABLE OBJETOS (OBJETO TEXT, CAMPO TEXT, TIPO TEXT, DECIMALES INTEGER, "
                   "CASILLA INTEGER, CODIGO INTEGER, ATRIBUTO TEXT, LONGITUD INTEGER, "
                   "TXT_CAS TEXT, TXT_EUS TEXT, ORDEN INTEGER);"
                   "INSERT INTO OBJETOS VALUES ('OBJ', 'A', '%1', 2, %2, 1, '', 0, 'a', 'a', 1);"
                   "INSERT INTO OBJETOS VALUES ('OBJ', 'B', 'TEXTO', 0, 0, 2, '', 0, 'b', 'b', 2);")
            .arg(QLatin1String(tipo))
            .arg(casilla);
    };
    TempDatabase uno({diccionario("IMPORTE", 11)}), dos({diccionario("TEXTO", 22)});
    ConexionBDSqlite bdUno, bdDos;
    ASSERT_TRUE(bdUno.booAbrir(uno.path(), 0, true));
    ASSERT_TRUE(bdDos.booAbrir(dos.path(), 0, true));
    GestorObjetosBD a, b;
    ASSERT_TRUE(a.booInicializar(*bdUno.dbBaseDatos(), "OBJETOS"));
    ASSERT_TRUE(b.booInicializar(*bdDos.dbBaseDatos(), "OBJETOS"));
    const QString obj = QStringLiteral("OBJ");
    // The two are asked in turn, twice, so an answer from one cannot pass for the other's.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        EXPECT_EQ(a.lngCasillaCampo(obj, "A"), 11);
        EXPECT_EQ(b.lngCasillaCampo(obj, "A"), 22);
        EXPECT_EQ(a.strTipoCampo(obj, "A"), "IMPORTE");
        EXPECT_EQ(b.strTipoCampo(obj, "A"), "TEXTO");
    }
    // Loaded again from the other file, the same instance answers anew.
    ASSERT_TRUE(a.booInicializar(*bdDos.dbBaseDatos(), "OBJETOS"));
    EXPECT_EQ(a.lngCasillaCampo(obj, "A"), 22);
    DataObjectPtr deA = a.objNuevoObjeto(obj);
    // In the reloaded dictionary A is TEXTO, so "x" is stored as given.
    a.AsignarValor(obj, "A", Value("x"), *deA);
    EXPECT_EQ(deA->field("A"), Value("x"));
    // A dictionary made in the place of one that is gone answers its own.
    auto c = std::make_unique<GestorObjetosBD>();
    ASSERT_TRUE(c->booInicializar(*bdUno.dbBaseDatos(), "OBJETOS"));
    EXPECT_EQ(c->lngCasillaCampo(obj, "A"), 11);
    c.reset();
    // d is made after c is destroyed, and answers nothing from c before it loads.
    auto d = std::make_unique<GestorObjetosBD>();
    EXPECT_THROW(d->lngCasillaCampo(obj, "A"), RuntimeError); // nothing loaded yet
    ASSERT_TRUE(d->booInicializar(*bdDos.dbBaseDatos(), "OBJETOS"));
    EXPECT_EQ(d->lngCasillaCampo(obj, "A"), 22);
}
