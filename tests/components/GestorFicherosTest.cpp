/*
 * Exercises the fixed-width file manager over the formats in the reference database. It builds
 * records from value collections and refuses values that do not fit their field. It builds header
 * records from values keyed by field code, checks a layout as it loads, and reads lines back into
 * typed fields with one fault per bad field. A format must be loaded with booCargarFormato before
 * any record is built or read, and the fixture loads the input format once per test. Values are
 * passed in the record's field order, the record type first.
 */
#include "ComponentFixtures.h"

#include "components/impl/GestorFicherosBD.h"
#include "core/Codec.h"
#include "core/RuntimeError.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {
// Builds a shared collection with the items in the order given, which the tests keep equal to the
// record's field order.
CollectionPtr valores(std::initializer_list<Value> items) {
    auto c = std::make_shared<Collection>();
    for (const Value& v : items)
        c->add(v);
    return c;
}

struct FicherosTest : ::testing::Test {
    ReferenceComponents ref;
    GestorFicherosBD f;
    void SetUp() override {
        ASSERT_TRUE(f.booCargarFormato(*ref.bdLectura->dbBaseDatos(), "MI_FORMATO_ENTRADA"));
    }
};
} // namespace

TEST_F(FicherosTest, BoxRecordsArePaddedByFieldKind) {
    struct Case {
        const char* tipo;
        Collection* valores;
        const char* linea;
    };
    // P00IM gives the type, box 37 as "037", the sign, then 750 zero-filled to 15 digits. Text
    // fields such as P00EP's value "165210" are filled with blanks on the right.
    auto im = valores({"P00IM", Value(37), "-", "750"});
    // In P00P2 the integer part "-5" keeps its sign in front and is zero-filled to four places as
    // "-005". P00P3's "0" becomes "0000".
    auto p2 = valores({"P00P2", Value(30), "-5", ".", "25"});
    auto p3 = valores({"P00P3", Value(101), "0", ".", "125"});
    auto n0 = valores({"P00N0", Value(5), "+", "12"});
    auto ep = valores({"P00EP", Value(2), "165210"});
    auto f01 = valores({"F01", "E", " A-2006", Value(1), Value(250)});
    const std::string ceros = "000000000000";
    Case cases[] = {
        {"P00IM", im.get(), "P00IM037-000000000000750"}, {"P00P2", p2.get(), "P00P2030-005.25"},
        {"P00P3", p3.get(), "P00P31010000.125"},         {"P00N0", n0.get(), "P00N0005+000000000000012"},
        {"P00EP", ep.get(), "P00EP002165210  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.strRegistro(c.tipo, *c.valores), c.linea) << c.tipo;
    // F01's text fields are blank-filled and its two numbers are zero-filled to ten digits. The
    // whole line must match the length the format declares.
    const QString serie = f.strRegistro("F01", *f01);
    EXPECT_EQ(serie.size(), f.intLongitudRegistro("F01"));
    EXPECT_EQ(serie, "F01E A-2006" + QString(13, ' ') + "0000000001" + "0000000250");
    // strTipoRegistro recognises a type at the line's start. It gives an empty string for a line
    // that opens with no type of the format.
    EXPECT_EQ(f.strTipoRegistro("P00IM037"), "P00IM");
    EXPECT_EQ(f.strTipoRegistro("X"), "");
}

TEST_F(FicherosTest, AValueThatDoesNotFitIsRefusedNotCut) {
    // P00TX holds 100 characters of text after its 5-character type and 3-digit box. So 100
    // characters fill 108 places, and 101 throw instead of being cut.
    auto largo = valores({"P00TX", Value(1), QString(101, 'a')});
    EXPECT_THROW(f.strRegistro("P00TX", *largo), RuntimeError);
    auto cabe = valores({"P00TX", Value(1), QString(100, 'a')});
    EXPECT_EQ(f.strRegistro("P00TX", *cabe).size(), 108);
    auto control = valores({"P00TX", Value(1), "linea\r\notra"});
    EXPECT_THROW(f.strRegistro("P00TX", *control), RuntimeError);
    auto euro = valores({"P00TX", Value(1), QString::fromUtf8("€ 5")}); // in Windows-1252
    EXPECT_NO_THROW(f.strRegistro("P00TX", *euro));
    // This character has no Windows-1252 byte, so it throws, unlike the euro sign above.
    auto fuera = valores({"P00TX", Value(1), QString::fromUtf8("\u0141odz")});
    EXPECT_THROW(f.strRegistro("P00TX", *fuera), RuntimeError);
    // The amount field takes digits only, so a decimal point throws.
    auto noNumero = valores({"P00IM", Value(1), "+", "7.50"});
    EXPECT_THROW(f.strRegistro("P00IM", *noNumero), RuntimeError);
    // A sign only where the field is signed.
    auto conSigno = valores({"P00IM", Value(1), "+", "-750"});
    EXPECT_THROW(f.strRegistro("P00IM", *conSigno), RuntimeError);
    auto signoDentro = valores({"P00P2", Value(30), "5-", ".", "25"});
    EXPECT_THROW(f.strRegistro("P00P2", *signoDentro), RuntimeError);
    // A character of a byte that Windows-1252 leaves undefined.
    auto indefinido = valores({"P00TX", Value(1), QString(QChar(0x81))});
    EXPECT_THROW(f.strRegistro("P00TX", *indefinido), RuntimeError);
    // Box 1000 does not fit the three box digits and throws. An unknown record type such as R99
    // throws as well.
    auto casilla = valores({"P00IM", Value(1000), "+", "1"});
    EXPECT_THROW(f.strRegistro("P00IM", *casilla), RuntimeError);
    EXPECT_THROW(f.strRegistro("R99", *cabe), RuntimeError);
}

TEST_F(FicherosTest, HeaderRecordsTakeTheirValuesByCode) {
    GestorObjetos& go = *ref.objetos;
    DataObjectPtr declarante = go.objNuevoObjeto("DECLARANTE");
    DataObjectPtr declaracion = go.objNuevoObjeto("DECLARACION");
    go.AsignarValor("DECLARANTE", "NIF", Value("12345678Z"), *declarante);
    go.AsignarValor("DECLARANTE", "NOMBRE", Value("PÉREZ"), *declarante);
    go.AsignarValor("DECLARANTE", "ACT_CL", Value("1"), *declarante);
    go.AsignarValor("DECLARANTE", "ACT_EPI", Value("65210"), *declarante);
    go.AsignarValor("DECLARACION", "MODELO", Value("300"), *declaracion);
    go.AsignarValor("DECLARACION", "EJERCICIO", Value(2007), *declaracion);
    go.AsignarValor("DECLARACION", "PERIODO", Value("1"), *declaracion);
    go.AsignarValor("DECLARACION", "SECUENCIA", Value(3), *declaracion);
    Collection claves;
    // Both objects' values go into one collection keyed by field code. strRegistroClaves then
    // fills each field of the record from its code.
    ASSERT_TRUE(go.booAgregarValoresCodigo(*declaracion, "DECLARACION", claves, false));
    ASSERT_TRUE(go.booAgregarValoresCodigo(*declarante, "DECLARANTE", claves, false));

    const QString r01 = f.strRegistroClaves("R01", claves);
    EXPECT_TRUE(r01.startsWith("R0112345678ZPÉREZ"));
    // The last 15 of R01's 87 places are "300", "2007", period "1" blank-filled to two places,
    // sequence 3 as "00003" and a blank language.
    EXPECT_EQ(r01.mid(72), "30020071 00003 "); // model, year, period, sequence, language (not set)
    // A code that is absent gives a blank field: an empty R02 trims to its type alone.
    EXPECT_EQ(f.strRegistroClaves("R02", Collection()).trimmed(), "R02");

    QString r06 = f.strRegistroClaves("R06", claves);
    bool ok = false;
    // strInsertarCampo writes a value into the named field of an existing line in place. K_26 and
    // K_27 join to "165210", which ACT_EPI holds with a blank after it.
    f.strInsertarCampo(r06, Value(claves.text("K_26") + claves.text("K_27")), "ACT_EPI");
    EXPECT_EQ(f.strExtraerCampo(r06, "ACT_EPI", "", 0, ok), "165210 ");
    EXPECT_TRUE(ok);
    // For a field the format does not have, strExtraerCampo clears ok.
    f.strExtraerCampo(r06, "NO_EXISTE", "", 0, ok);
    EXPECT_FALSE(ok);
}

TEST_F(FicherosTest, TheLogFormatReadsTheErrorKindOfEveryLine) {
    GestorFicherosBD log;
    ASSERT_TRUE(log.booCargarFormato(*ref.bdLectura->dbBaseDatos(), "MI_FORMATO_LOG"));
    bool ok = false;
    // In the log format the error kind is the first three characters, and a line of only those
    // three still reads.
    EXPECT_EQ(log.strExtraerCampo("GRV000012P00IMImporte no válido", "TIPO_ERROR", "", 0, ok), "GRV");
    EXPECT_TRUE(ok);
    EXPECT_EQ(log.strExtraerCampo("AVI", "TIPO_ERROR", "", 0, ok), "AVI");
    GestorFicherosBD ninguno;
    // An unknown format name makes booCargarFormato return false, while the layout faults below
    // throw instead.
    EXPECT_FALSE(ninguno.booCargarFormato(*ref.bdLectura->dbBaseDatos(), "NO_EXISTE"));
}

TEST(Formatos, UnaDisposicionConHuecosSolapesOLongitudAjenaSeRechaza) {
    struct Caso {
        const char* cambio;
        const char* motivo; // part of the error's description
    };
    // R01's NIF starts at 4, right after the 3-character type, so moving it to 5 leaves 4 free.
    // Widening it to 10 runs into NOMBRE. Its fields end at 87, so a declared 88 or 86 is refused,
    // and deleting the one-character IDIOMA ends them at 86. Foreign keys are switched off so
    // F01's record row can go while its fields stay.
    const Caso casos[] = {
        {"UPDATE FORMATOS_FICHERO SET POSICION = 5 WHERE TIPO_REGISTRO = 'R01' AND CAMPO = 'NIF';",
         "deja libres las posiciones 4 a 4"},
        {"UPDATE FORMATOS_FICHERO SET LONGITUD = 10 WHERE TIPO_REGISTRO = 'R01' AND CAMPO = 'NIF';",
         "el campo NOMBRE se solapa"},
        {"UPDATE REGISTROS_FICHERO SET LONGITUD = 88 WHERE TIPO_REGISTRO = 'R01';",
         "acaban en la posición 87 y la longitud declarada es 88"},
        {"UPDATE REGISTROS_FICHERO SET LONGITUD = 86 WHERE TIPO_REGISTRO = 'R01';",
         "acaban en la posición 87 y la longitud declarada es 86"},
        {"DELETE FROM FORMATOS_FICHERO WHERE TIPO_REGISTRO = 'R01' AND CAMPO = 'IDIOMA';",
         "acaban en la posición 86"},
        {"INSERT INTO REGISTROS_FICHERO VALUES ('MI_FORMATO_ENTRADA', 'R09', 10);", "R09: no tiene campos"},
        {"PRAGMA foreign_keys = OFF; DELETE FROM REGISTROS_FICHERO WHERE TIPO_REGISTRO = 'F01';",
         "F01: no tiene longitud declarada"},
        {"UPDATE FORMATOS_FICHERO SET POSICION = 2 WHERE TIPO_REGISTRO = 'T01' AND CAMPO = 'TIPO_REGISTRO';",
         "no abre su línea"},
    };
    for (const Caso& c : casos) {
        // Each case loads the shipped script plus one change into a fresh database, so one broken
        // layout never carries into the next.
        TempDatabase bd({QStringLiteral("data/reference/220_formatos.sql"), QString::fromUtf8(c.cambio)});
        GestorFicherosBD f;
        try {
            f.booCargarFormato(bd.db(), "MI_FORMATO_ENTRADA");
            // Reached only if loading did not throw, so a layout that slips through fails the
            // case.
            ADD_FAILURE() << c.cambio;
        } catch (const RuntimeError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.motivo))) << qPrintable(e.description());
        }
    }
    // The format as shipped loads, and so does the log format beside it.
    TempDatabase bd({QStringLiteral("data/reference/220_formatos.sql")});
    GestorFicherosBD f;
    EXPECT_TRUE(f.booCargarFormato(bd.db(), "MI_FORMATO_ENTRADA"));
    // The shipped R01 loads with 87 places, the end the cases above measure against.
    EXPECT_EQ(f.intLongitudRegistro("R01"), 87);
}

TEST_F(FicherosTest, CadaLineaEscritaSeLeeDeNuevoEnValoresConTipo) {
    const std::pair<const char*, CollectionPtr> registros[] = {
        {"P00IM", valores({"P00IM", Value(37), "-", "750"})},
        {"P00P2", valores({"P00P2", Value(30), "-5", ".", "25"})},
        {"P00P3", valores({"P00P3", Value(101), "12", ".", "125"})},
        {"P00D2", valores({"P00D2", Value(5), "+", "0", ".", "05"})},
        {"P00TX", valores({"P00TX", Value(7), QString::fromUtf8("  Ñandú € ")})},
        {"F01", valores({"F01", "R", " B", Value(1), Value(2147483647)})},
        {"T01", valores({"T01", "6411", "1000", "995", "01", "12345", "OBS"})},
    };
    for (const auto& [tipo, v] : registros) {
        // Each line is written, encoded to Windows-1252 bytes and read again. It must be valid,
        // keep its type and give one field per value written.
        const QString linea = f.strRegistro(tipo, *v);
        const auto leida = f.leerLinea(Cp1252::encode(linea));
        EXPECT_TRUE(leida.booValida()) << tipo;
        EXPECT_EQ(leida.strTipo, tipo);
        EXPECT_EQ(static_cast<int>(leida.campos.size()), v->count()) << tipo;
    }
    // leerLinea also takes the line as text. Fields come back typed, numbers in numero and text in
    // strTexto.
    const auto im = f.leerLinea(f.strRegistro("P00IM", *registros[0].second));
    EXPECT_EQ(im.campo("CASILLA")->numero, 37);
    EXPECT_EQ(im.campo("SIGNO")->strTexto, "-");
    EXPECT_EQ(im.campo("IMPORTE")->numero, 750);
    EXPECT_EQ(f.leerLinea(f.strRegistro("P00P2", *registros[1].second)).campo("ENTERO")->numero, -5);
    // On reading, the trailing blank of the P00TX value is dropped.
    const auto tx = f.leerLinea(f.strRegistro("P00TX", *registros[4].second));
    EXPECT_EQ(tx.campo("TEXTO")->strTexto, QString::fromUtf8("  Ñandú €")); // leading blanks are the value's
    // 2147483647, the largest 32-bit int, fills F01's ten-digit field and reads back unchanged.
    EXPECT_EQ(f.leerLinea(f.strRegistro("F01", *registros[5].second)).campo("ULTIMO")->numero, 2147483647);
}

TEST_F(FicherosTest, ElLectorSenalaCadaCampoQueNoCasaConSuClase) {
    const QString bien = "P00P2030-005.25";
    struct Caso {
        QByteArray linea;
        QStringList fallos; // field:position, "" for the whole line
    };
    // Positions count from 1: P00P2 is type 1-5, box 6-8, integer part 9-12, point 13 and decimals
    // 14-15. An empty field name with position 0 marks a fault of the whole line.
    const Caso casos[] = {
        {bien.toLatin1(), {}},
        {"P00P2030-005.2", {":0", "DECIMALES:14"}}, // short: the length and the cut field
        {"P00P2030-005.25 ", {":0"}},               // long
        {"P00P20300-05.25", {"ENTERO:9"}},          // the sign not first
        {"P00P2030+005.25", {}},                    // "+" is a sign too
        {"P00P2030--05.25", {"ENTERO:9"}},          // two signs
        {"P00P2 30-005.25", {"CASILLA:6"}},         // a blank in a numeric field
        {"P00P2-30-005.25", {"CASILLA:6"}},         // a sign in an unsigned field
        {"X0012", {":0"}},                          // no record type of the format
    };
    std::vector<Caso> todos(std::begin(casos), std::end(casos));
    // A byte that Windows-1252 leaves undefined.
    todos.push_back({QByteArray("P00P2030-005") + char(0x81) + QByteArray("25"), {"PUNTO:13"}});
    // Every fault is listed, not just the first, and a line is valid exactly when it has none.
    for (const Caso& c : todos) {
        const auto leida = f.leerLinea(c.linea);
        QStringList fallos;
        for (const auto& fallo : leida.fallos)
            fallos << fallo.strCampo + ":" + QString::number(fallo.intPosicion);
        EXPECT_EQ(fallos, c.fallos) << c.linea.constData();
        EXPECT_EQ(leida.booValida(), c.fallos.isEmpty());
    }
    // Text lines: a character outside Windows-1252 and a control character.
    EXPECT_EQ(f.leerLinea(QStringLiteral("P00MR001") + QChar(0x141) + "    ").fallos.size(), 1u);
    EXPECT_EQ(f.leerLinea(QStringLiteral("P00MR001\tX   ")).fallos.size(), 1u);
    EXPECT_TRUE(f.leerLinea(QStringLiteral("P00MR001X    ")).booValida());
}
