// The engine: screen modules run as rule tables, the whole-return pass in
// chain order, and its set-up.
#include "ApoyoIVA.h"

#include "core/RuntimeError.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// A registry whose screens record each run, so the order can be checked.
RegistroPantallas registroQueAnota(std::shared_ptr<QStringList> anotadas, const QStringList& pantallas) {
    RegistroPantallas r;
    for (const QString& p : pantallas) {
        ModuloPantalla m;
        m.strPantalla = p;
        // Each screen gets one rule on DECLARACION.PERIODO and one on DEC_391.PERIODO, so the
        // records show which object each run was for.
        for (const char* objeto : {"DECLARACION", "DEC_391"}) {
            ReglaCalculo c;
            c.strObjeto = QLatin1String(objeto);
            c.strCampo = QStringLiteral("PERIODO");
            // Records "screen:object" and returns no value; the list is captured through the
            // shared_ptr, so it stays alive as long as any copy of the rule does.
            c.formula = [anotadas, p, objeto](const ContextoReglas&) -> std::optional<Value> {
                *anotadas << p + QLatin1Char(':') + QLatin1String(objeto);
                return std::nullopt;
            };
            m.calculos.push_back(c);
        }
        r.registrar(m);
    }
    return r;
}

// Every screen that any chain below names; since each one records itself, the records give the
// order the chain ran in.
const QStringList kTodas = {"F_PERIODO", "F_DEVEN",   "F_DEDU",      "F_REGU2",    "F_RESUL2",
                            "F_REGU3",   "F_RESUL3",  "F_DEVEN_390", "F_DEDU_390", "F_REGU1",
                            "F_RESUL1",  "F_INFA",    "F_OPERESP",   "F_LIBFAC",   "F_ACT1",
                            "F_ACT2",    "F_ACT_RG1", "F_REGU4",     "F_RESUL4",   "F_ACT3",
                            "F_ACT4",    "F_REGU5",   "F_ACT_RG",    "F_REGU6",    "F_RESUL5"};

// Keeps the screen part of each record for one object, in the order recorded:
// "F_DEVEN:DECLARACION" gives F_DEVEN when objeto is DECLARACION.
QStringList soloObjeto(const QStringList& anotadas, const QString& objeto) {
    QStringList r;
    for (const QString& a : anotadas)
        if (a.endsWith(QLatin1Char(':') + objeto)) r << a.section(':', 0, 0);
    return r;
}

TEST(Motor, LaDeclaracionSeRecalculaEnElOrdenDeLaCadenaDeSuModelo) {
    auto anotadas = std::make_shared<QStringList>();
    EntornoIVA e(registroQueAnota(anotadas, kTodas));
    // No row for 320; 330 and 331 share F_REGU3 but end on different result screens, and both
    // annual chains end with F_LIBFAC.
    const std::pair<const char*, QStringList> casos[] = {
        {"300", {"F_PERIODO", "F_DEVEN", "F_DEDU", "F_REGU2", "F_RESUL2"}},
        {"330", {"F_PERIODO", "F_DEVEN", "F_DEDU", "F_REGU3", "F_RESUL2"}},
        {"331", {"F_PERIODO", "F_DEVEN", "F_DEDU", "F_REGU3", "F_RESUL3"}},
        {"390",
         {"F_PERIODO", "F_DEVEN_390", "F_DEDU_390", "F_REGU1", "F_RESUL1", "F_INFA", "F_OPERESP",
          "F_LIBFAC"}},
        {"310", {"F_PERIODO", "F_ACT1", "F_ACT2", "F_ACT_RG1", "F_REGU4", "F_RESUL4"}},
        {"391", {"F_PERIODO", "F_ACT3", "F_ACT4", "F_REGU5", "F_ACT_RG", "F_REGU6", "F_RESUL5", "F_LIBFAC"}},
    };
    for (const auto& [modelo, cadena] : casos) {
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION"});
        e.poner(*datos, "DECLARACION", "MODELO", Value(QLatin1String(modelo)));
        // Cleared before each pass, so only this model's runs are compared.
        anotadas->clear();
        e.iva().RecalcularDeclaracion(*datos);
        EXPECT_EQ(soloObjeto(*anotadas, "DECLARACION"), cadena) << modelo;
        EXPECT_TRUE(soloObjeto(*anotadas, "DEC_391").isEmpty())
            << modelo; // objects the set lacks are passed over
    }

    // A return without its model yet: the one its declarant and period imply.
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_391"});
    // A simplified-regime declarant with period 0 implies 391; the set now has DEC_391, so the
    // chain is checked on that object.
    e.poner(*datos, "DECLARANTE", "SIT_TRIB_SIMP", Value("S"));
    e.poner(*datos, "DECLARACION", "PERIODO", Value("0"));
    anotadas->clear();
    e.iva().RecalcularDeclaracion(*datos);
    EXPECT_EQ(soloObjeto(*anotadas, "DEC_391"), QStringList({"F_PERIODO", "F_ACT3", "F_ACT4", "F_REGU5",
                                                             "F_ACT_RG", "F_REGU6", "F_RESUL5", "F_LIBFAC"}));

    // One object of the return: only the rules that compute it.
    anotadas->clear();
    // Only rules on DEC_391 run: eight records, one per screen of the 391 chain rather than one
    // per registered screen, and none on DECLARACION.
    e.iva().CalcularObjeto(*datos, "DEC_391");
    EXPECT_TRUE(soloObjeto(*anotadas, "DECLARACION").isEmpty());
    EXPECT_EQ(soloObjeto(*anotadas, "DEC_391").size(), 8);

    // With no DECLARACION object the pass has no return to work on and throws.
    auto sinDeclaracion = e.conjunto({"DECLARANTE"});
    EXPECT_THROW(e.iva().RecalcularDeclaracion(*sinDeclaracion), RuntimeError);
}

TEST(Motor, LasReglasCorrenEnSuOrdenYUnaLeeLoQueEscribioLaAnterior) {
    // A screen of our own: the 16 % quota of a base, rounded half away from
    // zero to two decimals, then a total of it; the base is never written.
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_DEVEN");
    // Each rule names the object and field it writes and the fields it reads, here
    // DECLARACION.RG_BI16.
    ReglaCalculo cuota{QStringLiteral("DECLARACION"), QStringLiteral("RG_CT16"), {"DECLARACION.RG_BI16"}, {}};
    cuota.formula = [](const ContextoReglas& ctx) -> std::optional<Value> {
        return Value((ctx.importe("DECLARACION", "RG_BI16") * Currency::fromPlainText("0.16"))
                         .roundedHalfAwayFromZero(2));
    };
    ReglaCalculo total{QStringLiteral("DECLARACION"), QStringLiteral("TOT_CT"), {"DECLARACION.RG_CT16"}, {}};
    total.formula = [](const ContextoReglas& ctx) -> std::optional<Value> {
        return Value(ctx.importe("DECLARACION", "RG_CT16"));
    };
    // The quota rule is listed before the total, so the total reads the quota written earlier in
    // the same pass.
    m.calculos = {cuota, total};
    RegistroPantallas r;
    r.registrar(m);
    EntornoIVA e(std::move(r));

    auto datos = e.conjunto({"DECLARACION"});
    e.poner(*datos, "DECLARACION", "RG_BI16", Value("100.03"));
    e.iva().CalcularPantalla(*datos, "F_DEVEN");
    EXPECT_EQ(e.valor(*datos, "DECLARACION", "RG_CT16").toCurrency(),
              Currency::fromPlainText("16.00")); // 16.0048
    EXPECT_EQ(e.valor(*datos, "DECLARACION", "TOT_CT").toCurrency(), Currency::fromPlainText("16.00"));
    EXPECT_EQ(e.valor(*datos, "DECLARACION", "RG_BI16").toCurrency(), Currency::fromPlainText("100.03"));
}

TEST(Cuotas, UnRedondeoAMediasLejosDeCeroADosDecimales) {
    // Each quota rounds the exact product once, with halves going away from zero in both signs:
    // 0.005 becomes 0.01 and -0.005 becomes -0.01, while 0.00495 becomes 0, though rounding first
    // to three decimals would give 0.005 and then 0.01.
    const std::tuple<const char*, Currency, const char*> casos[] = {
        {"100.03", TiposIVA::General, "16"},                  // 16.0048
        {"0.125", TiposIVA::SuperReducido, "0.01"},           // 0.005
        {"-0.125", TiposIVA::SuperReducido, "-0.01"},         // -0.005
        {"0.5", TiposIVA::Reducido, "0.04"},                  // 0.035
        {"10", TiposIVA::RecargoTabaco, "0.18"},              // 0.175
        {"0.99", TiposIVA::RecargoSuperReducido, "0"},        // 0.00495: one rounding, not two
        {"1234567.89", TiposIVA::RecargoGeneral, "49382.72"}, // 49382.7156
        {"0", TiposIVA::General, "0"},
    };
    for (const auto& [base, tipo, cuota] : casos)
        EXPECT_EQ(ReglasComunes::cuota(Currency::fromPlainText(base), tipo), Currency::fromPlainText(cuota))
            << base;
    // The product of the largest amount and 200 cannot be held as a currency amount, so cuota
    // throws RuntimeError.
    EXPECT_THROW(ReglasComunes::cuota(Currency::max(), Currency::fromUnits(200)), RuntimeError);
}

TEST(Motor, PantallasSinReglasYPantallasDesconocidas) {
    EntornoIVA e(registroSin({"F_REGU5"}));
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_300"});
    // A known result before the calls, so the check below shows the failed calls left it alone.
    e.poner(*datos, "DEC_300", "RESULTADO", Value("10"));
    auto antes = datos->copy();
    // A page of the program whose rules are not written yet: it fails as not
    // implemented, changes nothing and finds nothing (ReglasTest lists them).
    EXPECT_THROW(e.iva().CalcularPantalla(*datos, "F_REGU5"), RuntimeError);
    ListaErrores lista;
    EXPECT_THROW(e.iva().booValidarPantalla(*datos, lista, "F_REGU5", nullptr), RuntimeError);
    EXPECT_EQ(lista.intNumeroErrores(), 0);
    EXPECT_EQ(e.valor(*datos, "DEC_300", "RESULTADO"), e.valor(*antes, "DEC_300", "RESULTADO"));
    // A misspelt screen is the caller's mistake, not a screen without rules.
    EXPECT_THROW(e.iva().CalcularPantalla(*datos, "F_RESULT2"), RuntimeError);
    EXPECT_THROW(e.iva().booValidarPantalla(*datos, lista, "F_DECLARANTES", nullptr), RuntimeError);
}

TEST(Motor, ElRegistroNoAdmiteDosModulosDeUnaPantalla) {
    // The standard registry lists each screen once, in registration order; registering the period
    // screen a second time throws.
    RegistroPantallas r = registroEstandar();
    EXPECT_EQ(r.pantallas(),
              QStringList({"F_DECLARANTE", "F_PERIODO", "F_DEVEN",    "F_DEDU",    "F_REGU2",  "F_RESUL2",
                           "F_REGU3",      "F_RESUL3",  "F_RESUL1",   "F_ACT1",    "F_ACT2",   "F_DEVEN_390",
                           "F_DEDU_390",   "F_REGU1",   "F_INFA",     "F_OPERESP", "F_LIBFAC", "F_ACT_RG1",
                           "F_REGU4",      "F_RESUL4",  "F_PRORRATA", "F_ACT3",    "F_ACT4",   "F_REGU5",
                           "F_ACT_RG",     "F_REGU6",   "F_RESUL5"}));
    EXPECT_THROW(r.registrar(pantallaPeriodo()), RuntimeError);
}

TEST(Motor, Inicializacion) {
    EntornoIVA e;
    GestorIVAMotor iva(fabricaNifPrueba());
    auto datos = e.declaranteValido();
    // A calculation on an engine that was never initialised throws.
    EXPECT_THROW(iva.CalcularPantalla(*datos, "F_DECLARANTE"), RuntimeError);

    auto cerrada = std::make_shared<ConexionBDSqlite>();
    // A connection that was never opened makes start-up fail, whether an objects manager is given
    // or nullptr.
    EXPECT_FALSE(iva.booInicializar(std::make_shared<GestorObjetosBD>(), cerrada, nullptr, listasPrueba()));
    EXPECT_FALSE(iva.booInicializar(nullptr, cerrada, nullptr, listasPrueba()));

    // A reference database without the component's tables cannot start it.
    TempDatabase vacia({QStringLiteral("CREATE TABLE PROGRAMA (CLAVE TEXT);")});
    auto conexion = std::make_shared<ConexionBDSqlite>();
    ASSERT_TRUE(conexion->booAbrir(vacia.path(), 0, true));
    try {
        iva.booInicializar(std::make_shared<GestorObjetosBD>(), conexion, nullptr, listasPrueba());
        FAIL() << "se esperaba un error";
    } catch (const RuntimeError& error) {
        // The error must name the missing LISTA_EPIGRAFES_TIPO table, not merely report that
        // start-up failed.
        EXPECT_TRUE(error.description().contains("LISTA_EPIGRAFES_TIPO")) << qPrintable(error.description());
    }
}
} // namespace
