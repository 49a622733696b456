#include "ComponentFixtures.h"

#include "components/impl/GestorFicherosBD.h"
#include "core/RuntimeError.h"

#include <gtest/gtest.h>

namespace {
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
    auto im = valores({"P00IM", Value(37), "-", "750"});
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
    const QString serie = f.strRegistro("F01", *f01);
    EXPECT_EQ(serie.size(), f.intLongitudRegistro("F01"));
    EXPECT_EQ(serie, "F01E A-2006" + QString(13, ' ') + "0000000001" + "0000000250");
    EXPECT_EQ(f.strTipoRegistro("P00IM037"), "P00IM");
    EXPECT_EQ(f.strTipoRegistro("X"), "");
}

TEST_F(FicherosTest, AValueThatDoesNotFitIsRefusedNotCut) {
    auto largo = valores({"P00TX", Value(1), QString(101, 'a')});
    EXPECT_THROW(f.strRegistro("P00TX", *largo), RuntimeError);
    auto cabe = valores({"P00TX", Value(1), QString(100, 'a')});
    EXPECT_EQ(f.strRegistro("P00TX", *cabe).size(), 108);
    auto control = valores({"P00TX", Value(1), "linea\r\notra"});
    EXPECT_THROW(f.strRegistro("P00TX", *control), RuntimeError);
    auto euro = valores({"P00TX", Value(1), QString::fromUtf8("€ 5")}); // in Windows-1252
    EXPECT_NO_THROW(f.strRegistro("P00TX", *euro));
    auto fuera = valores({"P00TX", Value(1), QString::fromUtf8("\u0141odz")});
    EXPECT_THROW(f.strRegistro("P00TX", *fuera), RuntimeError);
    auto noNumero = valores({"P00IM", Value(1), "+", "7.50"});
    EXPECT_THROW(f.strRegistro("P00IM", *noNumero), RuntimeError);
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
    ASSERT_TRUE(go.booAgregarValoresCodigo(*declaracion, "DECLARACION", claves, false));
    ASSERT_TRUE(go.booAgregarValoresCodigo(*declarante, "DECLARANTE", claves, false));

    const QString r01 = f.strRegistroClaves("R01", claves);
    EXPECT_TRUE(r01.startsWith("R0112345678ZPÉREZ"));
    EXPECT_EQ(r01.mid(72), "30020071 00003 "); // model, year, period, sequence, language (not set)
    // A code that is absent gives a blank field: an empty R02 trims to its type alone.
    EXPECT_EQ(f.strRegistroClaves("R02", Collection()).trimmed(), "R02");

    QString r06 = f.strRegistroClaves("R06", claves);
    bool ok = false;
    f.strInsertarCampo(r06, Value(claves.text("K_26") + claves.text("K_27")), "ACT_EPI");
    EXPECT_EQ(f.strExtraerCampo(r06, "ACT_EPI", "", 0, ok), "165210 ");
    EXPECT_TRUE(ok);
    f.strExtraerCampo(r06, "NO_EXISTE", "", 0, ok);
    EXPECT_FALSE(ok);
}

TEST_F(FicherosTest, TheLogFormatReadsTheErrorKindOfEveryLine) {
    GestorFicherosBD log;
    ASSERT_TRUE(log.booCargarFormato(*ref.bdLectura->dbBaseDatos(), "MI_FORMATO_LOG"));
    bool ok = false;
    EXPECT_EQ(log.strExtraerCampo("GRV000012P00IMImporte no válido", "TIPO_ERROR", "", 0, ok), "GRV");
    EXPECT_TRUE(ok);
    EXPECT_EQ(log.strExtraerCampo("AVI", "TIPO_ERROR", "", 0, ok), "AVI");
    GestorFicherosBD ninguno;
    EXPECT_FALSE(ninguno.booCargarFormato(*ref.bdLectura->dbBaseDatos(), "NO_EXISTE"));
}
