// The period screen "F_PERIODO": a year and a period that the program offers
// for the return's tax situation, and the return's situation texts.
#include "ApoyoIVA.h"

#include <gtest/gtest.h>

namespace {
// Every field of this screen is read and written on the "DECLARACION" object.
const QString R = QStringLiteral("DECLARACION");
const QString PANTALLA = QStringLiteral("F_PERIODO");

// Builds a return for one case. An empty situation string skips setting any flag, because
// `*situacion` tests its first character. The year is stored as a 32-bit integer and the period as
// a one-character code.
DataSetPtr periodo(EntornoIVA& e, const char* situacion, int ejercicio, const char* codigo) {
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION"});
    if (*situacion) e.poner(*datos, R, QLatin1String(situacion), Value("S"));
    e.poner(*datos, R, "EJERCICIO", Value(std::int32_t(ejercicio)));
    e.poner(*datos, R, "PERIODO", Value(QLatin1String(codigo)));
    return datos;
}

struct CasoPeriodo {
    const char* situacion;
    int ejercicio;
    const char* periodo;
    QStringList esperado;
};

TEST(PantallaPeriodo, EjercicioYPeriodoOfrecidos) {
    // Year 0 gives 20 and an empty period gives 21. A period not offered for the situation gives
    // 22, and a year not offered gives 522. For example, with "ST_RES", "0" passes for 2005 and
    // 2006 but gives 22 for 2007, while 2008 gives 522. With "ST_SIMP", "0" passes for 2006 but
    // 2005 gives 522.
    const CasoPeriodo casos[] = {
        {"ST_RES", 0, "", {"20:DECLARACION.EJERCICIO:E", "21:DECLARACION.PERIODO:E"}},
        {"ST_RES", 2007, "", {"21:DECLARACION.PERIODO:E"}},
        {"ST_RES", 0, "1", {"20:DECLARACION.EJERCICIO:E"}},
        {"ST_RES", 2007, "2", {}},
        {"ST_RES", 2005, "0", {}},
        {"ST_RES", 2006, "0", {}},
        {"", 2007, "4", {}}, // no situation: quarters, as the dialog offers
        {"ST_RES", 2007, "0", {"22:DECLARACION.PERIODO:E"}},
        {"ST_RES", 2006, "1", {"22:DECLARACION.PERIODO:E"}},
        {"ST_RES", 2007, "E", {"22:DECLARACION.PERIODO:E"}},
        {"ST_RES", 2007, "X", {"22:DECLARACION.PERIODO:E"}},
        {"ST_GRANEMP", 2007, "E", {}},
        {"ST_EXP", 2007, "D", {}},
        {"ST_GRANEMP", 2007, "1", {"22:DECLARACION.PERIODO:E"}},
        {"ST_GRANEMP", 2006, "0", {}},
        {"ST_SIMP", 2007, "3", {}},
        {"ST_SIMP", 2006, "0", {}},
        {"ST_SIMP", 2005, "0", {"522:DECLARACION.EJERCICIO:E"}},
        {"ST_SIMP", 2007, "F", {"22:DECLARACION.PERIODO:E"}},
        {"ST_RES", 2008, "1", {"522:DECLARACION.EJERCICIO:E"}},
    };
    EntornoIVA e;
    for (const CasoPeriodo& c : casos) {
        // A new data set for each case, built by `periodo` from the situation, year and period
        // code.
        auto datos = periodo(e, c.situacion, c.ejercicio, c.periodo);
        ListaErrores lista;
        const bool valido = e.iva().booValidarPantalla(*datos, lista, PANTALLA, nullptr);
        EXPECT_EQ(hallazgos(lista), c.esperado) << c.situacion << " " << c.ejercicio << " " << c.periodo;
        // Every expected finding here is blocking, so validity must match an empty list.
        EXPECT_EQ(valido, c.esperado.isEmpty()) << c.situacion << " " << c.ejercicio << " " << c.periodo;
    }
}

TEST(PantallaPeriodo, ElErrorSeMuestraEnElIdiomaPedido) {
    EntornoIVA e;
    // The same inputs that gave code 22 in the table above.
    auto datos = periodo(e, "ST_RES", 2007, "0");
    ListaErrores lista;
    e.iva().booValidarPantalla(*datos, lista, PANTALLA, nullptr);
    ASSERT_TRUE(lista.objPrimerError());
    QString campo;
    EXPECT_TRUE(
        lista.objPrimerError()->strMsgBox(e.errores(), "C", campo).startsWith("El periodo no corresponde"));
    EXPECT_TRUE(lista.objPrimerError()->strMsgBox(e.errores(), "E", campo).startsWith("Aldia ez dagokio"));
    // `campo` holds the field set by the last `strMsgBox` call.
    EXPECT_EQ(campo, "PERIODO");
}

TEST(PantallaPeriodo, SinModelo310NoSeOfrecenTrimestresDelSimplificado) {
    EntornoIVA e;
    // The objects are redefined with this list and `false` as the last argument. After that,
    // "ST_SIMP" 2007 period "1" is refused, while 2006 period "0" is still accepted.
    ASSERT_TRUE(e.iva().booDefinirObjetos("Titulo",
                                          {"DECLARANTE", "DECLARACION", "DEC_300", "DEC_310", "DEC_331",
                                           "DEC_390", "DEC_391", "FACTURAS", "CABECERA"},
                                          false));
    ListaErrores lista;
    EXPECT_FALSE(e.iva().booValidarPantalla(*periodo(e, "ST_SIMP", 2007, "1"), lista, PANTALLA, nullptr));
    EXPECT_TRUE(e.iva().booValidarPantalla(*periodo(e, "ST_SIMP", 2006, "0"), lista, PANTALLA, nullptr));
}

TEST(PantallaPeriodo, LaSituacionElegidaDaLosTextosDeLaDeclaracion) {
    EntornoIVA e;
    auto datos = periodo(e, "ST_EXP", 2007, "E");
    // A text left from another situation, which the calculation must replace.
    e.poner(*datos, R, "SIT_TRIB_CAS", Value("RÉGIMEN GENERAL")); // as copied from the declarant
    e.iva().CalcularPantalla(*datos, PANTALLA);
    EXPECT_EQ(e.texto(*datos, R, "SIT_TRIB_CAS"), "EXPORTADOR Y OTROS OPERADORES ECONÓMICOS");
    EXPECT_EQ(e.texto(*datos, R, "SIT_TRIB_EUS"), "ESPORTATZAILEA ETA BESTE OPERADORE EKONOMIKOAK");

    // A return that carries no situation keeps the texts it has.
    auto sinSituacion = periodo(e, "", 2006, "0");
    e.poner(*sinSituacion, R, "SIT_TRIB_CAS", Value("GRAN EMPRESA"));
    e.iva().CalcularPantalla(*sinSituacion, PANTALLA);
    EXPECT_EQ(e.texto(*sinSituacion, R, "SIT_TRIB_CAS"), "GRAN EMPRESA");
}
} // namespace
