// The pro-rata record on the user database of a started program.
#include "declarations/clsProrrata.h"
#include "EntornoDeclaraciones.h"

#include "core/Database.h"
#include "support/FakePrompts.h"

#include <gtest/gtest.h>

namespace {

const QString kC = QStringLiteral("C");
// Name under which every line is put in its data set, and that asignar uses to find the line.
const QString kP = QStringLiteral("PRORRATA");

// Reads a field of a line as text, which is how every stored and loaded value is compared here.
QString campo(const DataObject& linea, const char* nombre) {
    return linea.field(QLatin1String(nombre)).toText();
}

// Wraps a line in a new set under PRORRATA; the set holds the same object, so a value set through
// any wrapper changes the line itself.
DataSetPtr conjuntoDe(const DataObjectPtr& linea) {
    auto datos = DataSet::create();
    datos->addObject(linea, QStringLiteral("PRORRATA"));
    return datos;
}

// A new line of return (A1, 2007, 1) with its amounts.
DataObjectPtr lineaNueva(int orden, const char* porc = "33.333", const char* total = "1234567.89") {
    auto linea = std::make_shared<DataObject>();
    // Prepares the line's fields before the values below are set into them.
    clsProrrata().booNuevo(*linea);
    auto datos = conjuntoDe(linea);
    asignar(*datos, kP, QStringLiteral("NIF"), Value(QStringLiteral("A1")));
    asignar(*datos, kP, QStringLiteral("EJERCICIO"), Value(2007));
    asignar(*datos, kP, QStringLiteral("SECUENCIA"), Value(1));
    asignar(*datos, kP, QStringLiteral("PR_ORDEN"), Value(orden));
    asignar(*datos, kP, QStringLiteral("PR_CNAE"), Value(QStringLiteral("0111")));
    asignar(*datos, kP, QStringLiteral("PR_POR"), Value(Currency::fromPlainText(QLatin1String(porc))));
    asignar(*datos, kP, QStringLiteral("PR_IM_OP"), Value(Currency::fromPlainText(QLatin1String(total))));
    asignar(*datos, kP, QStringLiteral("PR_IM_DED"), Value(Currency::fromPlainText(QStringLiteral("0.01"))));
    // Observation with a single quote, a double quote and "%d", which the load below gets back
    // unchanged.
    asignar(*datos, kP, QStringLiteral("PR_OBS"), Value(QStringLiteral("línea ' \"%d")));
    return linea;
}

} // namespace

TEST(clsProrrata, UnaLineaNuevaNoConsultaNada) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    auto linea = std::make_shared<DataObject>();
    linea->add(Value("lo que había"), QStringLiteral("RESTO"));
    const int consultas = e.bd->intConsultas;
    for (int orden : {0, -1}) {
        // Order 0 or -1 means a new line: the object is cleared, with "RESTO" removed and blank
        // key fields, and the query count checked after the loop shows that no query ran.
        EXPECT_TRUE(clsProrrata().booBAS_MEM(linea, orden, QStringLiteral("A1"), 2007, 1));
        EXPECT_FALSE(linea->contains(QStringLiteral("RESTO")));
        EXPECT_EQ(campo(*linea, "NIF"), QString());
        EXPECT_EQ(campo(*linea, "EJERCICIO"), QStringLiteral("0"));
        EXPECT_EQ(campo(*linea, "PR_ORDEN"), QStringLiteral("0"));
    }
    EXPECT_EQ(e.bd->intConsultas, consultas);
    EXPECT_TRUE(prompts.calls().empty());
}

// Amounts and percentage come back exactly as stored, as decimal text in the table.
TEST(clsProrrata, AltaCargaModificacionYBorrado) {
    FakePrompts prompts;
    EntornoDeclaraciones e;
    clsProrrata p;
    for (int orden : {1, 2, 3})
        ASSERT_TRUE(p.booMEM_BAS(conjuntoDe(lineaNueva(orden, "0.001", "0.1")), true, kC)) << orden;
    ASSERT_TRUE(p.booMEM_BAS(conjuntoDe(lineaNueva(4)), true, kC));
    // Reads the raw row: percentage and amounts are held as decimal text with their digits kept,
    // and the year is stored as text, not as an integer.
    const auto fila =
        e.usuario().query(QStringLiteral("SELECT PORC, IMP_TOT, IMP_DED, EJERCICIO, typeof(EJERCICIO) "
                                         "FROM PRORRATA WHERE ORDEN = 4"));
    ASSERT_EQ(fila.rowCount(), 1);
    EXPECT_EQ(fila.rows[0][0].toText(), QStringLiteral("33.333"));
    EXPECT_EQ(fila.rows[0][1].toText(), QStringLiteral("1234567.89"));
    EXPECT_EQ(fila.rows[0][2].toText(), QStringLiteral("0.01"));
    EXPECT_EQ(fila.rows[0][3].toText(), QStringLiteral("2007"));
    EXPECT_EQ(fila.rows[0][4].toText(), QStringLiteral("text"));

    auto cargada = std::make_shared<DataObject>();
    ASSERT_TRUE(p.booBAS_MEM(cargada, 4, QStringLiteral("a1"), 2007, 1));
    EXPECT_EQ(campo(*cargada, "PR_POR"), QStringLiteral("33.333"));
    EXPECT_EQ(campo(*cargada, "PR_IM_OP"), QStringLiteral("1234567.89"));
    EXPECT_EQ(campo(*cargada, "PR_IM_DED"), QStringLiteral("0.01"));
    EXPECT_EQ(campo(*cargada, "PR_OBS"), QStringLiteral("línea ' \"%d"));
    EXPECT_EQ(campo(*cargada, "PR_CNAE"), QStringLiteral("0111"));

    // Sets the new observation through a fresh wrapper; the modification then stores it, and the
    // query reads back "otra".
    asignar(*conjuntoDe(cargada), kP, QStringLiteral("PR_OBS"), Value(QStringLiteral("otra")));
    ASSERT_TRUE(p.booMEM_BAS(conjuntoDe(cargada), false, kC));
    EXPECT_EQ(e.usuario().scalar(QStringLiteral("SELECT OBS FROM PRORRATA WHERE ORDEN = 4")).toText(),
              QStringLiteral("otra"));

    // Deleting line 2 leaves the others with their numbers.
    auto segunda = std::make_shared<DataObject>();
    ASSERT_TRUE(p.booBAS_MEM(segunda, 2, QStringLiteral("A1"), 2007, 1));
    EXPECT_TRUE(p.booELIMINAR(segunda, kC));
    EXPECT_EQ(e.Claves(QStringLiteral("PRORRATA")), (QStringList{"2007/1/1", "2007/1/3", "2007/1/4"}));

    // A line that is not stored: False, its key fields written, the rest blank.
    auto ausente = std::make_shared<DataObject>();
    EXPECT_FALSE(p.booBAS_MEM(ausente, 2, QStringLiteral("A1"), 2007, 1));
    EXPECT_EQ(campo(*ausente, "PR_ORDEN"), QStringLiteral("2"));
    EXPECT_EQ(campo(*ausente, "NIF"), QStringLiteral("A1"));
    EXPECT_EQ(campo(*ausente, "EJERCICIO"), QStringLiteral("2007"));
    EXPECT_EQ(campo(*ausente, "SECUENCIA"), QStringLiteral("1"));
    EXPECT_EQ(campo(*ausente, "PR_CNAE"), QString());
    // Its UPDATE and DELETE find no row: failures; only the store tells the user.
    prompts.expectMessage(QStringLiteral("No se han podido grabar los datos."));
    // The UPDATE of a missing line fails with one message; the DELETE that follows fails without
    // one, so the count stays at 1 and the three stored lines are untouched.
    EXPECT_FALSE(p.booMEM_BAS(conjuntoDe(ausente), false, kC));
    EXPECT_EQ(prompts.last().title, QStringLiteral("Orvandia"));
    EXPECT_FALSE(p.booELIMINAR(ausente, kC));
    EXPECT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(e.Claves(QStringLiteral("PRORRATA")), (QStringList{"2007/1/1", "2007/1/3", "2007/1/4"}));
}

TEST(clsProrrata, UnaLineaRepetidaOLaDecimaSeRechazan) {
    struct Caso {
        const char* idioma;
        const char* repetida;
        const char* maximo;
        const char* titulo;
    };
    const Caso casos[] = {
        {"C", "No se han podido grabar los datos.", "Máximo de 9 prorratas", "Prorratas"},
        {"E", "Ezin izan dira datuak grabatu.", "Gehienez 9 hainbanatze-lerro", "Hainbanatzeak"},
    };
    for (const Caso& k : casos) {
        FakePrompts prompts;
        EntornoDeclaraciones e;
        const QString idioma = QLatin1String(k.idioma);
        clsProrrata p;
        ASSERT_TRUE(p.booMEM_BAS(conjuntoDe(lineaNueva(1)), true, idioma));
        prompts.expectMessage(QString::fromUtf8(k.repetida));
        // Order 1 again for the same return is refused with the storage-failure text in the case's
        // language.
        EXPECT_FALSE(p.booMEM_BAS(conjuntoDe(lineaNueva(1, "1")), true, idioma));
        EXPECT_EQ(prompts.last().title, QStringLiteral("Orvandia"));
        for (int orden = 2; orden <= 9; ++orden)
            ASSERT_TRUE(p.booMEM_BAS(conjuntoDe(lineaNueva(orden)), true, idioma));
        // The limit counts the stored lines, whatever window added them.
        prompts.expectMessage(QString::fromUtf8(k.maximo));
        // The tenth order is refused with the limit message, whose title also follows the
        // language, and 9 lines stay stored.
        EXPECT_FALSE(p.booMEM_BAS(conjuntoDe(lineaNueva(10)), true, idioma));
        EXPECT_EQ(prompts.last().title, QString::fromUtf8(k.titulo));
        EXPECT_EQ(e.Claves(QStringLiteral("PRORRATA")).size(), 9);
        // Another return's lines do not count.
        auto otra = lineaNueva(1);
        // Sequence 2 makes this a line of another return, so order 1 is accepted and the limit
        // does not apply; the message count stays at 2.
        asignar(*conjuntoDe(otra), kP, QStringLiteral("SECUENCIA"), Value(2));
        EXPECT_TRUE(p.booMEM_BAS(conjuntoDe(otra), true, idioma));
        EXPECT_EQ(prompts.messageCount(), 2);
    }
}
