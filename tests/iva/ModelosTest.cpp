// Models, data-object names, the key of a return and the initialisation of a
// new simplified-regime return.
#include "ApoyoIVA.h"

#include <gtest/gtest.h>

namespace {
// Every test below looks up the declarant and return objects through these two names, both when
// writing fields with e.poner and when reading objects back with datos->object.
const QString DECLARANTE = QStringLiteral("DECLARANTE");
const QString DECLARACION = QStringLiteral("DECLARACION");

// One row of the model table: an optional tax-situation flag on the declarant, an optional one on
// the return, the PERIODO text typed, and the model strModeloDeclaracion must give for them; an
// empty model means the inputs imply none.
struct CasoModelo {
    const char* situacionDeclarante;  // SIT_TRIB_... field set to "S", "" none
    const char* situacionDeclaracion; // ST_... field set to "S", "" none
    const char* periodo;
    const char* modelo;
};

TEST(Modelos, ModeloDeLaSituacionYElPeriodo) {
    EntornoIVA e;
    // Quarterly periods give the situation's quarterly model (1 gives 300, E 320, F 330, 2 310)
    // and period 0 the annual summary, 390, or 391 for the simplified regime; with no flag at all
    // period 3 still gives 300, and a blank period gives no model.
    const CasoModelo casos[] = {{"SIT_TRIB_RES", "", "1", "300"},
                                {"SIT_TRIB_RES", "", "0", "390"},
                                {"SIT_TRIB_GE", "", "E", "320"},
                                {"SIT_TRIB_GE", "", "0", "390"},
                                {"SIT_TRIB_EXP", "", "F", "330"},
                                {"SIT_TRIB_EXP", "", "0", "390"},
                                {"SIT_TRIB_SIMP", "", "2", "310"},
                                {"SIT_TRIB_SIMP", "", "0", "391"},
                                {"", "", "3", "300"},
                                // The situation chosen for the return wins over the declarant's.
                                {"SIT_TRIB_RES", "ST_SIMP", "1", "310"},
                                {"SIT_TRIB_SIMP", "ST_GRANEMP", "D", "320"},
                                {"SIT_TRIB_RES", "", "", ""}};
    for (const CasoModelo& c : casos) {
        // A fresh set for each row, so a flag set by an earlier row cannot reach the next one.
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION"});
        // *c.situacionDeclarante is false only for an empty string, so only a named flag is
        // written, always with the value "S".
        if (*c.situacionDeclarante)
            e.poner(*datos, DECLARANTE, QLatin1String(c.situacionDeclarante), Value("S"));
        if (*c.situacionDeclaracion)
            e.poner(*datos, DECLARACION, QLatin1String(c.situacionDeclaracion), Value("S"));
        e.poner(*datos, DECLARACION, QStringLiteral("PERIODO"), Value(QLatin1String(c.periodo)));
        // The streamed inputs label a failing row, since every row runs in the same test.
        EXPECT_EQ(e.iva().strModeloDeclaracion(*datos->object(DECLARANTE), *datos->object(DECLARACION)),
                  QLatin1String(c.modelo))
            << c.situacionDeclarante << " " << c.situacionDeclaracion << " " << c.periodo;
    }
}

TEST(Modelos, ModeloDeUnaFilaDeLaListaDeDeclaraciones) {
    EntornoIVA e;
    auto datos = e.conjunto({"DECLARANTE"});
    e.poner(*datos, DECLARANTE, QStringLiteral("SIT_TRIB_EXP"), Value("S"));
    // The row's PERIODO has spaces around it; " F " must be read as F, and with no situation
    // columns in the row the declarant's SIT_TRIB_EXP decides, giving 330.
    Collection fila; // a returns-list row: texts, no tax-situation columns
    fila.add(Value(" F "), QStringLiteral("PERIODO"));
    EXPECT_EQ(e.iva().strModeloDeclaracion(*datos->object(DECLARANTE), fila), "330");
}

TEST(Modelos, ObjetoYTablaDelModelo) {
    EntornoIVA e;
    // 300, 320 and 330 share DEC_300, while 331, 310, 390 and 391 each have their own object; "
    // 391 " shows spaces are ignored, and an empty or unlisted model such as 303 gives an empty
    // name. Object and table are expected to match in every row.
    const std::tuple<const char*, const char*> casos[] = {
        {"300", "DEC_300"}, {"320", "DEC_300"}, {"330", "DEC_300"},   {"331", "DEC_331"}, {"310", "DEC_310"},
        {"390", "DEC_390"}, {"391", "DEC_391"}, {" 391 ", "DEC_391"}, {"", ""},           {"303", ""}};
    for (const auto& [modelo, objeto] : casos) {
        EXPECT_EQ(e.iva().strObjetoModelo(QLatin1String(modelo)), QLatin1String(objeto)) << modelo;
        EXPECT_EQ(e.iva().strTablaModelo(QLatin1String(modelo)), QLatin1String(objeto)) << modelo;
    }
}

TEST(Modelos, DefinirObjetosExigeLosNueveNombres) {
    // Built from nullptr with no initialisation, so only the object-name mapping is exercised
    // here.
    GestorIVAMotor iva(nullptr);
    // A list of two names is refused, and so is a list of nine with an empty fourth slot; the
    // check after them shows a refused call leaves 310 mapped to DEC_310.
    EXPECT_FALSE(iva.booDefinirObjetos("Titulo", {"DECLARANTE", "DECLARACION"}, true));
    EXPECT_FALSE(iva.booDefinirObjetos(
        "Titulo",
        {"DECLARANTE", "DECLARACION", "DEC_300", "", "DEC_331", "DEC_390", "DEC_391", "FACTURAS", "CABECERA"},
        true));
    EXPECT_EQ(iva.strObjetoModelo("310"), "DEC_310");
    // A complete list of nine replaces the names; its fourth slot is the 310 object, so 310 now
    // maps to DEC_310B.
    EXPECT_TRUE(iva.booDefinirObjetos("Titulo",
                                      {"DECLARANTE", "DECLARACION", "DEC_300", "DEC_310B", "DEC_331",
                                       "DEC_390", "DEC_391", "FACTURAS", "CABECERA"},
                                      true));
    EXPECT_EQ(iva.strObjetoModelo("310"), "DEC_310B");
}

TEST(Claves, IdaYVueltaPorLosObjetosDeLaDeclaracion) {
    EntornoIVA e;
    auto origen = e.conjunto({"DECLARANTE", "DECLARACION"});
    // Typed in lower case: the key must carry it upper-cased, 12345678Z.
    e.poner(*origen, DECLARANTE, QStringLiteral("NIF"), Value("12345678z"));
    e.poner(*origen, DECLARACION, QStringLiteral("MODELO"), Value("300"));
    e.poner(*origen, DECLARACION, QStringLiteral("EJERCICIO"), Value(std::int32_t(2007)));
    e.poner(*origen, DECLARACION, QStringLiteral("PERIODO"), Value("2"));
    e.poner(*origen, DECLARACION, QStringLiteral("SECUENCIA"), Value(std::int32_t(3)));

    // EJERCICIO and SECUENCIA are stored as integers; the key holds them as text ("2007", "3"),
    // and AsignarClaves must turn them back into integers.
    CollectionPtr claves = e.iva().ObtenerClaves(*origen->object(DECLARANTE), *origen->object(DECLARACION));
    // Exactly five fields: model, NIF, year, period and sequence.
    ASSERT_EQ(claves->count(), 5);
    EXPECT_EQ(claves->text("MODELO"), "300");
    EXPECT_EQ(claves->text("NIF"), "12345678Z");
    EXPECT_EQ(claves->text("EJERCICIO"), "2007");
    EXPECT_EQ(claves->text("PERIODO"), "2");
    EXPECT_EQ(claves->text("SECUENCIA"), "3");

    // Into a new return's data set: every object that has the key fields gets them.
    auto destino = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_300", "CABECERA"});
    // The destination holds DEC_300 and CABECERA too; CABECERA must receive NIF and EJERCICIO, and
    // the declarant, blank here, the NIF.
    e.iva().AsignarClaves(*destino, *claves);
    EXPECT_EQ(e.valor(*destino, DECLARACION, "EJERCICIO"), Value(std::int32_t(2007)));
    EXPECT_EQ(e.valor(*destino, DECLARACION, "SECUENCIA"), Value(std::int32_t(3)));
    EXPECT_EQ(e.texto(*destino, DECLARACION, "PERIODO"), "2");
    EXPECT_EQ(e.texto(*destino, "CABECERA", "NIF"), "12345678Z");
    EXPECT_EQ(e.texto(*destino, "CABECERA", "EJERCICIO"), "2007");
    EXPECT_EQ(e.texto(*destino, DECLARANTE, "NIF"), "12345678Z"); // a blank declarant gets the NIF

    // Reading the key back from the destination must give the same five texts, so nothing the key
    // needs is lost on the way in.
    CollectionPtr otraVez =
        e.iva().ObtenerClaves(*destino->object(DECLARANTE), *destino->object(DECLARACION));
    for (const char* k : {"MODELO", "NIF", "EJERCICIO", "PERIODO", "SECUENCIA"})
        EXPECT_EQ(otraVez->text(QLatin1String(k)), claves->text(QLatin1String(k))) << k;
}

TEST(Claves, DeUnaFilaDeLaListaYSinTocarElDeclaranteDelLlamador) {
    EntornoIVA e;
    auto declarante = e.conjunto({"DECLARANTE"});
    e.poner(*declarante, DECLARANTE, QStringLiteral("NIF"), Value("87654321X"));
    Collection fila;
    // A returns-list row holds every key field as text, with a NIF that differs from the
    // declarant's.
    for (const auto& [k, v] : {std::pair{"NIF", "11111111H"},
                               {"EJERCICIO", "2006"},
                               {"MODELO", "390"},
                               std::pair{"PERIODO", "0"},
                               {"SECUENCIA", "1"}})
        fila.add(Value(QLatin1String(v)), QLatin1String(k));
    // The row's 11111111H is passed over: the key's NIF comes from the declarant object given.
    CollectionPtr claves = e.iva().ObtenerClaves(*declarante->object(DECLARANTE), fila);
    EXPECT_EQ(claves->text("NIF"), "87654321X"); // the return belongs to the declarant
    EXPECT_EQ(claves->text("EJERCICIO"), "2006");

    // A key of another NIF reaches the return's objects, never the caller's declarant.
    auto datos = e.conjunto({"DECLARACION", "CABECERA"});
    // The declarant object from the caller's own set joins this set, next to the return and header
    // objects.
    datos->addObject(declarante->object(DECLARANTE));
    // The key's NIF is replaced by another one; the checks below expect CABECERA to take it and
    // the declarant to keep 87654321X.
    claves->set(QStringLiteral("NIF"), Value("11111111H"));
    e.iva().AsignarClaves(*datos, *claves);
    EXPECT_EQ(e.texto(*datos, DECLARANTE, "NIF"), "87654321X");
    EXPECT_EQ(e.texto(*datos, "CABECERA", "NIF"), "11111111H");
    EXPECT_EQ(e.texto(*datos, DECLARACION, "MODELO"), "390");
}

// One initialisation row: the model, the declarant's activity section ACT_CL and epigraph ACT_EPI,
// and the expected outcome.
struct CasoInicio {
    const char* modelo;
    const char* seccion;
    const char* epigrafe;
    // Expected: "fila:EPIGRAFE" for a module row, "agr:CODE" for the agricultural row, "" nothing.
    const char* esperado;
};

TEST(InicializarObjetoModelo, LaActividadPrincipalOcupaLaPrimeraFilaDeSuPagina) {
    EntornoIVA e;
    // 6411 is read as 64110; a blank section still gives section 1; 64680 takes row 6 of its page,
    // not row 1; 01100 is the agricultural row; section 2, an empty epigraph, or an epigraph the
    // model refuses leave the object as it was.
    const CasoInicio casos[] = {
        {"310", "1", "64110", "1:164110"},  {"310", "1", "6411", "1:164110"},
        {"310", "", "68320", "1:1683201"},  {"310", "1", "64680", "6:164680"},
        {"310", "1", "01100", "agr:01100"}, {"310", "1", "72120", ""}, // refused by the quarterly model
        {"310", "2", "64110", ""},          {"310", "1", "", ""},
        {"391", "1", "72120", "1:172120"},  {"391", "1", "01100", "agr:01100"},
        {"391", "1", "06910", ""}, // not an agricultural activity of model 391
    };
    for (const CasoInicio& c : casos) {
        const QString obj = QStringLiteral("DEC_") + QLatin1String(c.modelo);
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION"});
        // The model object is created fresh, so any field it has afterwards comes from
        // InicializarObjetoModelo.
        datos->addObject(e.objetos().objNuevoObjeto(obj));
        e.poner(*datos, DECLARANTE, QStringLiteral("ACT_CL"), Value(QLatin1String(c.seccion)));
        e.poner(*datos, DECLARANTE, QStringLiteral("ACT_EPI"), Value(QLatin1String(c.epigrafe)));
        // A copy from before the call, so a case expected to change nothing can be checked field
        // by field.
        auto antes = datos->copy();
        e.iva().InicializarObjetoModelo(*datos, obj);

        const QString esperado = QLatin1String(c.esperado);
        const QString caso = QStringLiteral("%1 %2 %3").arg(c.modelo, c.seccion, c.epigrafe);
        // An empty expectation: every field of the model object must equal the copy's.
        if (esperado.isEmpty()) {
            for (const QString& f : e.objetos().lstNombresCampos(obj))
                EXPECT_EQ(e.valor(*datos, obj, f), e.valor(*antes, obj, f))
                    << qPrintable(caso) << " " << qPrintable(f);
        } else if (esperado.startsWith("agr:")) {
            // For agr:01100 the code goes to EPI_ACT_1 and the activity's name to the return's
            // ACTIVIDAD_1, while the module row's EPI_COD_1 stays empty.
            EXPECT_EQ(e.texto(*datos, obj, "EPI_ACT_1"), esperado.mid(4)) << qPrintable(caso);
            EXPECT_EQ(e.texto(*datos, DECLARACION, "ACTIVIDAD_1"), "Ganadería independiente: ganado bovino")
                << qPrintable(caso);
            EXPECT_EQ(e.texto(*datos, obj, "EPI_COD_1"), "") << qPrintable(caso);
        } else {
            // For "1:164110", n is 1 and completo is 164110: EPIGRAFE_1 holds 164110, EPI_COD_1
            // holds characters 1 to 5 (64110), EPI_SEC_1 holds 1, and EPIG_EXT_1 holds what
            // follows the sixth character, empty here; for "1:1683201" the code is 68320 and the
            // extension is 1.
            const QString n = esperado.section(':', 0, 0);
            const QString completo = esperado.section(':', 1);
            EXPECT_EQ(e.texto(*datos, obj, "EPIGRAFE_" + n), completo) << qPrintable(caso);
            EXPECT_EQ(e.texto(*datos, obj, "EPI_COD_" + n), completo.mid(1, 5)) << qPrintable(caso);
            EXPECT_EQ(e.texto(*datos, obj, "EPI_SEC_" + n), "1") << qPrintable(caso);
            EXPECT_EQ(e.texto(*datos, obj, "EPIG_EXT_" + n), completo.mid(6)) << qPrintable(caso);
        }
    }
}

TEST(InicializarObjetoModelo, NoPisaUnaFilaYaOcupadaNiTocaOtrosModelos) {
    EntornoIVA e;
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_310", "DEC_300"});
    e.poner(*datos, DECLARANTE, QStringLiteral("ACT_EPI"), Value("64110"));
    // Row 1 already holds another code, so the declarant's 64110 must not overwrite it, and
    // EPIGRAFE_1 must stay empty.
    e.poner(*datos, "DEC_310", QStringLiteral("EPI_COD_1"), Value("67210"));
    e.iva().InicializarObjetoModelo(*datos, "DEC_310");
    EXPECT_EQ(e.texto(*datos, "DEC_310", "EPI_COD_1"), "67210");
    EXPECT_EQ(e.texto(*datos, "DEC_310", "EPIGRAFE_1"), "");
    auto antes = datos->copy();
    // DEC_300 is not a module model: every one of its fields must be left as it was.
    e.iva().InicializarObjetoModelo(*datos, "DEC_300");
    for (const QString& f : e.objetos().lstNombresCampos("DEC_300"))
        EXPECT_EQ(e.valor(*datos, "DEC_300", f), e.valor(*antes, "DEC_300", f));
}
} // namespace
