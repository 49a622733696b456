// The rule constructors, the declared inputs a rule may read, a screen's
// rules moved to another object, and the operations not written yet.
#include "ApoyoIVA.h"

#include "components/CadenaPaginas.h"
#include "components/impl/iva/NoImplementada.h"
#include "core/RuntimeError.h"

#include <gtest/gtest.h>

namespace {
const QString DEC = QStringLiteral("DECLARACION");

Currency importe(const char* texto) {
    return Currency::fromPlainText(QLatin1String(texto));
}

EntornoIVA entornoCon(ModuloPantalla m) {
    RegistroPantallas r;
    r.registrar(std::move(m));
    return EntornoIVA(std::move(r));
}

TEST(Reglas, LosConstructoresCalculanConImportesExactos) {
    // Each case: a rule, the inputs set before, the value of its target after
    // ("=" keeps what the target held, "7.77").
    struct Caso {
        ReglaCalculo regla;
        std::vector<std::pair<const char*, const char*>> entradas;
        const char* esperado;
    };
    const Caso casos[] = {
        // quota: one product, one rounding half away from zero to cents
        {Regla::cuota("DECLARACION.RG_CT16", "DECLARACION.RG_BI16", TiposIVA::General),
         {{"RG_BI16", "100.03"}},
         "16"},
        {Regla::cuota("DECLARACION.RE_CT05", "DECLARACION.RE_BI05", TiposIVA::RecargoSuperReducido),
         {{"RE_BI05", "-1"}},
         "-0.01"}, // -0.005
        {Regla::cuota("DECLARACION.RG_CT4", "DECLARACION.RG_BI4", TiposIVA::SuperReducido), {}, "0"},
        // percentage of a field
        {Regla::porcentaje("DECLARACION.CUOTA_VNZ", "DECLARACION.ID_DIF", "DECLARACION.POR_VNZ"),
         {{"ID_DIF", "1000.01"}, {"POR_VNZ", "33.33"}},
         "333.3"}, // 333.303333
        {Regla::porcentaje("DECLARACION.CUOTA_VNZ", "DECLARACION.ID_DIF", "DECLARACION.POR_VNZ"),
         {{"ID_DIF", "0.03"}, {"POR_VNZ", "50"}},
         "0.02"}, // 0.015
        // sums and differences are exact
        {Regla::suma("DECLARACION.ID_TOT",
                     {"DECLARACION.ID_INT", "DECLARACION.ID_IMP", "DECLARACION.ID_AI", "DECLARACION.ID_RI"}),
         {{"ID_INT", "0.1"}, {"ID_IMP", "0.2"}, {"ID_RI", "-0.3"}},
         "0"},
        {Regla::diferencia("DECLARACION.ID_DIF", "DECLARACION.TOT_CT", "DECLARACION.ID_TOT"),
         {{"TOT_CT", "10.05"}, {"ID_TOT", "20.1"}},
         "-10.05"},
        {Regla::copia("DECLARACION.ACTIVIDAD_2", "DECLARACION.ACTIVIDAD_1"),
         {{"ACTIVIDAD_1", "HUERTA"}},
         "HUERTA"},
        // limits
        {Regla::limite("DECLARACION.POR_VNZ", "DECLARACION.POR_VNZ", importe("0"), importe("100")),
         {{"POR_VNZ", "100.01"}},
         "100"},
        {Regla::limite("DECLARACION.POR_VNZ", "DECLARACION.POR_VNZ", importe("0"), importe("100")),
         {{"POR_VNZ", "-1"}},
         "0"},
        {Regla::limite("DECLARACION.CUOTA_COMP", "DECLARACION.CUOTA_COMP", std::nullopt, importe("5")),
         {{"CUOTA_COMP", "-7"}},
         "-7"},
        {Regla::limiteCampo("DECLARACION.CUOTA_COMP", "DECLARACION.CUOTA_COMP", "DECLARACION.CUOTA_VNZ"),
         {{"CUOTA_COMP", "90"}, {"CUOTA_VNZ", "80.5"}},
         "80.5"},
        // a conditional on a flag: the branch of the flag, or the value kept
        {Regla::condicional("DECLARACION.DEVEN_MANUAL",
                            Regla::copia("DECLARACION.RG_CT7", "DECLARACION.RG_CT4"),
                            Regla::cuota("DECLARACION.RG_CT7", "DECLARACION.RG_BI7", TiposIVA::Reducido)),
         {{"DEVEN_MANUAL", "N"}, {"RG_CT4", "1"}, {"RG_BI7", "100"}},
         "7"},
        {Regla::condicional("DECLARACION.DEVEN_MANUAL",
                            Regla::copia("DECLARACION.RG_CT7", "DECLARACION.RG_CT4"),
                            Regla::cuota("DECLARACION.RG_CT7", "DECLARACION.RG_BI7", TiposIVA::Reducido)),
         {{"DEVEN_MANUAL", "S"}, {"RG_CT4", "1"}, {"RG_BI7", "100"}},
         "1"},
        {Regla::condicional("DECLARACION.DEVEN_MANUAL",
                            Regla::cuota("DECLARACION.RG_CT7", "DECLARACION.RG_BI7", TiposIVA::Reducido)),
         {{"DEVEN_MANUAL", ""}, {"RG_BI7", "100"}},
         "="},
        // the value of the one flag set, nothing for none or several
        {Regla::segunMarca("DECLARACION.SIT_TRIB_CAS",
                           {{"DECLARACION.ST_EXP", Value("EXP")}, {"DECLARACION.ST_RES", Value("RES")}}),
         {{"ST_RES", "S"}},
         "RES"},
        {Regla::segunMarca("DECLARACION.SIT_TRIB_CAS",
                           {{"DECLARACION.ST_EXP", Value("EXP")}, {"DECLARACION.ST_RES", Value("RES")}}),
         {{"ST_RES", "S"}, {"ST_EXP", "S"}},
         "="},
        // a rule that runs only for some texts of a field: "" and "N" here
        {Regla::siValor("DECLARACION.DEVEN_MANUAL", {"", "N"},
                        Regla::cuota("DECLARACION.RG_CT4", "DECLARACION.RG_BI4", TiposIVA::SuperReducido)),
         {{"DEVEN_MANUAL", ""}, {"RG_BI4", "100"}},
         "4"},
        {Regla::siValor("DECLARACION.DEVEN_MANUAL", {"", "N"},
                        Regla::cuota("DECLARACION.RG_CT4", "DECLARACION.RG_BI4", TiposIVA::SuperReducido)),
         {{"DEVEN_MANUAL", "X"}, {"RG_BI4", "100"}},
         "="},
        // a rule that runs only above zero, otherwise a fixed value or the value kept
        {Regla::siPositivo("DECLARACION.ID_DIF",
                           Regla::suma("DECLARACION.CUOTA_VNZ", {"DECLARACION.ID_DIF", "DECLARACION.EXPOR"}),
                           Currency()),
         {{"ID_DIF", "0.01"}, {"EXPOR", "2"}},
         "2.01"},
        {Regla::siPositivo("DECLARACION.ID_DIF",
                           Regla::suma("DECLARACION.CUOTA_VNZ", {"DECLARACION.ID_DIF", "DECLARACION.EXPOR"}),
                           Currency()),
         {{"ID_DIF", "0"}, {"EXPOR", "2"}},
         "0"},
        {Regla::siPositivo("DECLARACION.ID_DIF", Regla::copia("DECLARACION.CUOTA_VNZ", "DECLARACION.ID_DIF")),
         {{"ID_DIF", "-3"}},
         "="},
        // how far below zero
        {Regla::negativo("DECLARACION.CUOTA_COMP", "DECLARACION.ID_DIF"), {{"ID_DIF", "-10.05"}}, "10.05"},
        {Regla::negativo("DECLARACION.CUOTA_COMP", "DECLARACION.ID_DIF"), {{"ID_DIF", "10.05"}}, "0"},
    };
    // The rules run as the engine runs them: a view of their declared inputs.
    EntornoIVA e;
    EntornoReglas entorno;
    entorno.objetos = &e.objetos();
    int n = 0;
    for (const Caso& c : casos) {
        auto datos = e.conjunto({"DECLARACION"});
        const bool texto = c.regla.strCampo.startsWith("ACTIVIDAD") || c.regla.strCampo.startsWith("SIT_");
        e.poner(*datos, DEC, c.regla.strCampo, texto ? Value("=") : Value(importe("7.77")));
        for (const auto& [campo, valor] : c.entradas)
            e.poner(*datos, DEC, QLatin1String(campo), Value(QLatin1String(valor)));
        const ContextoReglas ctx(*datos, entorno, c.regla.entradas, nullptr, QStringLiteral("prueba"));
        if (std::optional<Value> calculado = c.regla.formula(ctx))
            e.poner(*datos, DEC, c.regla.strCampo, *calculado);
        const Value v = e.valor(*datos, DEC, c.regla.strCampo);
        if (texto)
            EXPECT_EQ(v.toText(), QLatin1String(c.esperado)) << n;
        else if (QLatin1String(c.esperado) == QLatin1String("="))
            EXPECT_EQ(v.toCurrency(), importe("7.77")) << n;
        else
            EXPECT_EQ(v.toCurrency(), importe(c.esperado)) << n;
        ++n;
    }
}

TEST(Reglas, LosConstructoresDeclaranLoQueLeen) {
    const ReglaCalculo c = Regla::condicional(
        "DECLARACION.DEVEN_MANUAL", Regla::copia("DECLARACION.RG_CT7", "DECLARACION.RG_CT4"),
        Regla::cuota("DECLARACION.RG_CT7", "DECLARACION.RG_BI7", TiposIVA::Reducido));
    EXPECT_EQ(c.strObjeto, DEC);
    EXPECT_EQ(c.strCampo, "RG_CT7");
    EXPECT_EQ(c.entradas,
              QStringList({"DECLARACION.DEVEN_MANUAL", "DECLARACION.RG_CT4", "DECLARACION.RG_BI7"}));
    // Malformed names and branches of two targets are refused when the rule is made.
    EXPECT_THROW(Regla::copia("RG_CT7", "DECLARACION.RG_CT4"), RuntimeError);
    EXPECT_THROW(Regla::suma("DECLARACION.TOT_CT", {"DECLARACION.RG_CT4", "RG_CT7"}), RuntimeError);
    EXPECT_THROW(Regla::condicional("DECLARACION.DEVEN_MANUAL",
                                    Regla::copia("DECLARACION.RG_CT7", "DECLARACION.RG_CT4"),
                                    Regla::copia("DECLARACION.RG_CT4", "DECLARACION.RG_CT7")),
                 RuntimeError);
    EXPECT_THROW(Regla::condicional("DECLARACION.DEVEN_MANUAL", std::nullopt), RuntimeError);
    EXPECT_THROW(Regla::limite("DECLARACION.POR_VNZ", "DECLARACION.POR_VNZ", importe("100"), importe("0")),
                 RuntimeError);
}

// What a constructor knows of the sign of its result, which the checks of a
// database from outside read: a figure of the tables and a fixed rate not
// below zero never are, a sum only where an input is; a figure of the
// tables below zero is an error, never a value.
TEST(Reglas, LosConstructoresDicenSiSuResultadoPuedeSerNegativo) {
    using S = ReglaCalculo::Signo;
    const Regla::Formula menosUno = [](const ContextoReglas&) -> std::optional<Value> {
        return Value(importe("-1"));
    };
    EXPECT_EQ(Regla::deTablas("DECLARACION.POR_VNZ", {}, menosUno).signo, S::NoNegativo);
    EXPECT_EQ(Regla::fijo("DECLARACION.POR_VNZ", TiposIVA::General).signo, S::NoNegativo);
    EXPECT_EQ(Regla::fijo("DECLARACION.POR_VNZ", importe("-1")).signo, S::Cualquiera);
    EXPECT_EQ(Regla::suma("DECLARACION.ID_TOT", {"DECLARACION.ID_INT"}).signo, S::ComoEntradas);
    EXPECT_EQ(Regla::calculo("DECLARACION.POR_VNZ", {}, menosUno).signo, S::Cualquiera);
    EXPECT_EQ(Regla::diferencia("DECLARACION.ID_DIF", "DECLARACION.TOT_CT", "DECLARACION.ID_TOT").signo,
              S::Cualquiera);

    EntornoIVA e;
    EntornoReglas entorno;
    entorno.objetos = &e.objetos();
    auto datos = e.conjunto({"DECLARACION"});
    const ContextoReglas ctx(*datos, entorno, {}, nullptr, QStringLiteral("prueba"));
    EXPECT_THROW(Regla::deTablas("DECLARACION.POR_VNZ", {}, menosUno).formula(ctx), RuntimeError);
    EXPECT_EQ(Regla::fijo("DECLARACION.POR_VNZ", TiposIVA::General).formula(ctx)->toCurrency(),
              TiposIVA::General);
}

// Each validation constructor, run as the engine runs it (a view of the
// validation's field and its declared inputs): whether it finds the fault.
TEST(Reglas, LosConstructoresDeValidacion) {
    using G = ReglaValidacion::Gravedad;
    struct Caso {
        ReglaValidacion regla;
        std::vector<std::tuple<const char*, const char*, const char*>> valores; // object, field, value
        bool encontrada;
    };
    const ReglaValidacion noNegativo = Regla::noNegativo("DECLARACION.EXPOR");
    const ReglaValidacion nombre = Regla::vacio(3, "DECLARANTE.NOMBRE");
    const ReglaValidacion ejercicio = Regla::vacio(20, "DECLARACION.EJERCICIO");
    const ReglaValidacion porcentaje =
        Regla::fueraDeRango(33, "DECLARACION.POR_VNZ", Currency(), Currency::fromUnits(100));
    const ReglaValidacion compensar =
        Regla::mayorQueCampo(35, "DECLARACION.CUOTA_COMP", "DECLARACION.CUOTA_VNZ");
    const ReglaValidacion siglas = Regla::noEnLista(4, "DECLARANTE.SIGLAS", "SIGLAS");
    const ReglaValidacion complementaria =
        Regla::siMarca("DEC_300.AUT_COMP", Regla::vacio(43, "DEC_300.AC_ING_ANT", G::Aviso));
    const Caso casos[] = {
        {noNegativo, {{"DECLARACION", "EXPOR", "-0.01"}}, true},
        {noNegativo, {{"DECLARACION", "EXPOR", "0"}}, false},
        {noNegativo, {{"DECLARACION", "EXPOR", ""}}, false},
        {nombre, {{"DECLARANTE", "NOMBRE", "   "}}, true},
        {nombre, {{"DECLARANTE", "NOMBRE", "0"}}, false},
        {ejercicio, {}, true},
        {ejercicio, {{"DECLARACION", "EJERCICIO", "2007"}}, false},
        {porcentaje, {{"DECLARACION", "POR_VNZ", "100"}}, false},
        {porcentaje, {{"DECLARACION", "POR_VNZ", "100.01"}}, true},
        {porcentaje, {{"DECLARACION", "POR_VNZ", "-0.01"}}, true},
        {porcentaje, {{"DECLARACION", "POR_VNZ", ""}}, false},
        {compensar, {{"DECLARACION", "CUOTA_COMP", "100"}, {"DECLARACION", "CUOTA_VNZ", "100"}}, false},
        {compensar, {{"DECLARACION", "CUOTA_COMP", "100.01"}, {"DECLARACION", "CUOTA_VNZ", "100"}}, true},
        {compensar, {{"DECLARACION", "CUOTA_COMP", "0"}, {"DECLARACION", "CUOTA_VNZ", "-50"}}, true},
        {siglas, {{"DECLARANTE", "SIGLAS", "AV"}}, false},
        {siglas, {{"DECLARANTE", "SIGLAS", "XX"}}, true},
        {siglas, {{"DECLARANTE", "SIGLAS", " "}}, false},
        {complementaria, {{"DEC_300", "AUT_COMP", "S"}, {"DEC_300", "AC_ING_ANT", "0"}}, true},
        {complementaria, {{"DEC_300", "AUT_COMP", "S"}, {"DEC_300", "AC_ING_ANT", "0.01"}}, false},
        {complementaria, {{"DEC_300", "AUT_COMP", "N"}, {"DEC_300", "AC_ING_ANT", "0"}}, false},
    };
    EntornoIVA e;
    EntornoReglas entorno;
    entorno.objetos = &e.objetos();
    entorno.catalogo = &e.iva().catalogo();
    int n = 0;
    for (const Caso& c : casos) {
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_300"});
        for (const auto& [objeto, campo, valor] : c.valores)
            e.poner(*datos, QLatin1String(objeto), QLatin1String(campo), Value(QLatin1String(valor)));
        const ContextoReglas ctx(
            *datos, entorno, c.regla.entradas + QStringList{nombreCampo(c.regla.strObjeto, c.regla.strCampo)},
            nullptr, QStringLiteral("prueba"));
        EXPECT_EQ(c.regla.incumple(ctx), c.encontrada) << n;
        ++n;
    }
    // What each one is about, its code, its kind and what it declares.
    EXPECT_EQ(noNegativo.lngCodigo, 30);
    EXPECT_EQ(noNegativo.gravedad, G::Bloqueante);
    EXPECT_EQ(compensar.strCampo, "CUOTA_COMP");
    EXPECT_EQ(compensar.entradas, QStringList({"DECLARACION.CUOTA_VNZ"}));
    EXPECT_EQ(complementaria.lngCodigo, 43);
    EXPECT_EQ(complementaria.gravedad, G::Aviso);
    EXPECT_EQ(complementaria.strObjeto, "DEC_300");
    EXPECT_EQ(complementaria.strCampo, "AC_ING_ANT");
    EXPECT_EQ(complementaria.entradas, QStringList({"DEC_300.AUT_COMP"}));
    EXPECT_THROW(Regla::fueraDeRango(33, "DECLARACION.POR_VNZ", Currency::fromUnits(1), Currency()),
                 RuntimeError);
    EXPECT_THROW(Regla::mayorQueCampo(35, "DECLARACION.CUOTA_COMP", "CUOTA_VNZ"), RuntimeError);
}

TEST(Reglas, UnaReglaNoLeeLoQueNoDeclara) {
    // A hand-written rule that declares the base but also reads the 4 % quota.
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_DEVEN");
    m.calculos.push_back({DEC, "TOT_CT", {"DECLARACION.RG_CT16"}, [](const ContextoReglas& ctx) {
                              return std::optional<Value>(ctx.importe("DECLARACION", "RG_CT16") +
                                                          ctx.importe("DECLARACION", "RG_CT4"));
                          }});
    m.validaciones.push_back(Regla::validacion(
        1, "DECLARACION.TOT_CT", ReglaValidacion::Bloqueante, {"DECLARACION.RG_CT16"},
        [](const ContextoReglas& ctx) { return ctx.importe("DECLARACION", "RG_BI16") < Currency(); }));
    EntornoIVA e = entornoCon(m);
    auto datos = e.conjunto({"DECLARACION"});
    try {
        e.iva().CalcularPantalla(*datos, "F_DEVEN");
        FAIL() << "se esperaba un error";
    } catch (const RuntimeError& error) {
        EXPECT_TRUE(error.description().contains("DECLARACION.RG_CT4")) << qPrintable(error.description());
        EXPECT_TRUE(error.description().contains("F_DEVEN DECLARACION.TOT_CT"))
            << qPrintable(error.description());
    }
    ListaErrores lista;
    EXPECT_THROW(e.iva().booValidarPantalla(*datos, lista, "F_DEVEN", nullptr), RuntimeError);

    // The same for the new kinds of input: a series declares its fields
    // only, and the rows of an object are read only when declared.
    ModuloPantalla filas;
    filas.strPantalla = QStringLiteral("F_INFA");
    filas.calculos.push_back(Regla::calculo("DEC_310.RESULTADO", Regla::serie("DEC_310.INGR_EPI_%1", 1, 5),
                                            [](const ContextoReglas& ctx) -> std::optional<Value> {
                                                return Value(ctx.importe("DEC_310", "INGR_EPI_6"));
                                            }));
    filas.validaciones.push_back(
        Regla::validacion(34, "DEC_390.POR_VNZ", ReglaValidacion::Bloqueante, {"DEC_390.RG_BI16"},
                          [](const ContextoReglas& ctx) { return !ctx.filas("PRORRATA").empty(); }));
    EntornoIVA ef = entornoCon(filas);
    auto conFilas = ef.conjunto({"DEC_310", "DEC_390"});
    for (const char* m : {"CalcularPantalla", "booValidarPantalla"}) {
        SCOPED_TRACE(m);
        try {
            if (QLatin1String(m) == QLatin1String("CalcularPantalla"))
                ef.iva().CalcularPantalla(*conFilas, "F_INFA");
            else
                ef.iva().booValidarPantalla(*conFilas, lista, "F_INFA", nullptr);
            ADD_FAILURE() << "se esperaba un error";
        } catch (const RuntimeError& error) {
            const QString leido =
                QLatin1String(m) == QLatin1String("CalcularPantalla") ? "DEC_310.INGR_EPI_6" : "PRORRATA[]";
            EXPECT_TRUE(error.description().contains(leido)) << qPrintable(error.description());
        }
    }
}

// A formula of its own over a declared series, and a check over the rows of
// an object: the rows handed to the validation, or else the data set's own.
TEST(Reglas, CalculoSobreUnaSerieYValidacionSobreFilas) {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_INFA");
    // The largest payment on account of the six activities.
    m.calculos.push_back(Regla::calculo("DEC_310.RESULTADO", Regla::serie("DEC_310.INGR_EPI_%1", 1, 6),
                                        [](const ContextoReglas& ctx) -> std::optional<Value> {
                                            Currency mayor = ctx.importe(0);
                                            for (int i = 1; i < ctx.numeroEntradas(); ++i)
                                                mayor = std::max(mayor, ctx.importe(i));
                                            return Value(mayor);
                                        }));
    // The pro-rata percentages add up to 100 when there are any.
    m.validaciones.push_back(Regla::validacion(34, "DEC_390.POR_VNZ", ReglaValidacion::Bloqueante,
                                               {nombreFilas("PRORRATA")}, [](const ContextoReglas& ctx) {
                                                   const DataRows& filas = ctx.filas("PRORRATA");
                                                   Currency suma;
                                                   for (const DataObjectPtr& f : filas)
                                                       suma += ctx.importe(*f, "PR_POR");
                                                   return !filas.empty() && suma != Currency::fromUnits(100);
                                               }));
    EXPECT_EQ(m.calculos[0].entradas,
              QStringList({"DEC_310.INGR_EPI_1", "DEC_310.INGR_EPI_2", "DEC_310.INGR_EPI_3",
                           "DEC_310.INGR_EPI_4", "DEC_310.INGR_EPI_5", "DEC_310.INGR_EPI_6"}));
    EntornoIVA e = entornoCon(m);
    EXPECT_EQ(incoherencias(m, e.objetos()), QStringList());

    auto datos = e.conjunto({"DEC_310", "DEC_390"});
    const char* pagos[] = {"10", "250.5", "", "-3", "250.49", "7"};
    for (int i = 0; i < 6; ++i)
        e.poner(*datos, "DEC_310", QStringLiteral("INGR_EPI_%1").arg(i + 1), Value(QLatin1String(pagos[i])));
    e.iva().CalcularPantalla(*datos, "F_INFA");
    EXPECT_EQ(e.valor(*datos, "DEC_310", "RESULTADO").toCurrency(), importe("250.5"));

    auto fila = [&](const char* porcentaje) {
        DataObjectPtr f = e.objetos().objNuevoObjeto("PRORRATA");
        e.objetos().AsignarValor("PRORRATA", "PR_POR", Value(QLatin1String(porcentaje)), *f);
        return f;
    };
    auto filas = [&](std::initializer_list<const char*> porcentajes) {
        auto c = std::make_shared<Collection>();
        for (const char* p : porcentajes)
            c->add(Value(fila(p)));
        return c;
    };
    const struct {
        CollectionPtr extra; // none: no rows handed over
        QStringList esperado;
    } casos[] = {
        {filas({"60", "30"}), {"34:DEC_390.POR_VNZ:E"}},
        {filas({"60.125", "39.875"}), {}},
        {filas({}), {}},
        {nullptr, {}}, // no rows at all
    };
    for (const auto& c : casos) {
        ListaErrores lista;
        e.iva().booValidarPantalla(*datos, lista, "F_INFA", c.extra.get());
        EXPECT_EQ(hallazgos(lista), c.esperado);
    }
    // Without rows handed over, the data set's own rows count.
    datos->rows("PRORRATA") = {fila("99")};
    ListaErrores propias;
    EXPECT_FALSE(e.iva().booValidarPantalla(*datos, propias, "F_INFA", nullptr));
    ListaErrores dadas;
    EXPECT_TRUE(e.iva().booValidarPantalla(*datos, dadas, "F_INFA", filas({"100"}).get()));

    // The consistency check knows both kinds of input.
    m.calculos.push_back(Regla::calculo(
        "DEC_310.RECARGO", Regla::serie("DEC_310.INGR_EPI_%1", 6, 7) + QStringList{"NO_EXISTE[]"},
        [](const ContextoReglas&) { return std::optional<Value>(); }));
    EXPECT_EQ(incoherencias(m, e.objetos()),
              QStringList({"F_INFA DEC_310.RECARGO lee DEC_310.INGR_EPI_7, que no está en el diccionario",
                           "F_INFA DEC_310.RECARGO lee NO_EXISTE[], que no está en el diccionario"}));
    EXPECT_THROW(Regla::serie("DEC_310.INGR_EPI", 1, 6), RuntimeError);
    EXPECT_THROW(Regla::serie("DEC_310.INGR_EPI_%1", 3, 2), RuntimeError);
    EXPECT_THROW(Regla::calculo("DEC_310.TOTAL", {"PRORRATA.[]"}, m.calculos[0].formula), RuntimeError);
}

// The rules of the quarterly accrued-tax screen as a test writes them, on
// "DECLARACION": the manual-quota flag decides whether the quota is computed.
ModuloPantalla devengadoTrimestral() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_DEVEN");
    m.calculos = {
        Regla::condicional("DECLARACION.DEVEN_MANUAL", std::nullopt,
                           Regla::cuota("DECLARACION.RG_CT16", "DECLARACION.RG_BI16", TiposIVA::General)),
        // hand-written, reading by name
        {DEC,
         "RG_CT4",
         {"DECLARACION.RG_BI4"},
         [](const ContextoReglas& ctx) -> std::optional<Value> {
             return Value(
                 ReglasComunes::cuota(ctx.importe("DECLARACION", "RG_BI4"), TiposIVA::SuperReducido));
         }},
        Regla::suma("DECLARACION.TOT_CT", {"DECLARACION.RG_CT4", "DECLARACION.RG_CT16"}),
    };
    m.validaciones.push_back(Regla::validacion(
        1, "DECLARACION.TOT_CT", ReglaValidacion::Bloqueante, {"DECLARACION.RG_BI16"},
        [](const ContextoReglas& ctx) { return ctx.importe("DECLARACION", "RG_BI16") < Currency(); }));
    return m;
}

TEST(Reglas, UnaPantallaSeReubicaEnOtroObjetoYOtroNombre) {
    const ModuloPantalla anual =
        reubicar(devengadoTrimestral(), "F_DEVEN_390", "DECLARACION", "DEC_390", {"DEVEN_MANUAL"});
    EXPECT_EQ(anual.strPantalla, "F_DEVEN_390");
    EXPECT_EQ(anual.calculos[0].strObjeto, "DEC_390");
    EXPECT_EQ(anual.calculos[0].entradas, QStringList({"DECLARACION.DEVEN_MANUAL", "DEC_390.RG_BI16"}));
    EXPECT_EQ(anual.validaciones[0].strObjeto, "DEC_390");

    RegistroPantallas r;
    r.registrar(devengadoTrimestral());
    r.registrar(anual);
    EntornoIVA e(std::move(r));
    auto datos = e.conjunto({"DECLARACION", "DEC_390"});
    for (const char* objeto : {"DECLARACION", "DEC_390"}) {
        e.poner(*datos, objeto, "RG_BI16", Value("200"));
        e.poner(*datos, objeto, "RG_BI4", Value("100"));
    }
    e.iva().CalcularPantalla(*datos, "F_DEVEN_390");
    EXPECT_EQ(e.valor(*datos, "DEC_390", "RG_CT16").toCurrency(), importe("32"));
    EXPECT_EQ(e.valor(*datos, "DEC_390", "RG_CT4").toCurrency(), importe("4"));
    EXPECT_EQ(e.valor(*datos, "DEC_390", "TOT_CT").toCurrency(), importe("36"));
    EXPECT_EQ(e.valor(*datos, DEC, "TOT_CT").toCurrency(), Currency()); // the quarterly object is left alone

    // The flag that stays on "DECLARACION" still rules the annual quotas.
    e.poner(*datos, DEC, "DEVEN_MANUAL", Value("S"));
    e.poner(*datos, "DEC_390", "RG_CT16", Value("30"));
    e.iva().CalcularPantalla(*datos, "F_DEVEN_390");
    EXPECT_EQ(e.valor(*datos, "DEC_390", "RG_CT16").toCurrency(), importe("30"));
    EXPECT_EQ(e.valor(*datos, "DEC_390", "TOT_CT").toCurrency(), importe("34"));

    e.poner(*datos, "DEC_390", "RG_BI16", Value("-1"));
    ListaErrores lista;
    EXPECT_FALSE(e.iva().booValidarPantalla(*datos, lista, "F_DEVEN_390", nullptr));
    EXPECT_EQ(hallazgos(lista), QStringList({"1:DEC_390.TOT_CT:E"}));
    ListaErrores trimestral;
    EXPECT_TRUE(e.iva().booValidarPantalla(*datos, trimestral, "F_DEVEN", nullptr));
}

TEST(Reglas, LaCoherenciaDeUnModuloSeComprueba) {
    EntornoIVA e;
    EXPECT_EQ(incoherencias(devengadoTrimestral(), e.objetos()), QStringList());
    ModuloPantalla m = devengadoTrimestral();
    // TOT_CT read before the rule that computes it; a field the dictionary lacks.
    m.calculos.insert(m.calculos.begin(), Regla::copia("DECLARACION.ID_DIF", "DECLARACION.TOT_CT"));
    m.calculos.push_back(Regla::copia("DECLARACION.NO_EXISTE", "DECLARACION.RG_BI4"));
    m.validaciones.push_back(Regla::validacion(2, "DECLARACION.TOT_CT", ReglaValidacion::Aviso,
                                               {"DEC_300.NO_EXISTE"},
                                               [](const ContextoReglas&) { return false; }));
    EXPECT_EQ(incoherencias(m, e.objetos()),
              QStringList({"F_DEVEN DECLARACION.ID_DIF lee DECLARACION.TOT_CT, que se calcula después",
                           "F_DEVEN DECLARACION.NO_EXISTE no está en el diccionario",
                           "F_DEVEN 2 lee DEC_300.NO_EXISTE, que no está en el diccionario"}));
}

// The operations of the component that are not written yet. Each later piece
// of work removes the entries it writes.
// A payment is due exactly when the summary's result type is "I"; a refund
// is never turned into an amount to compensate by the summary.
TEST(Reglas, ElTipoDeResultadoDiceSiHayQueIngresar) {
    EntornoIVA e;
    GestorIVAMotor& iva = e.iva();
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_300", "CABECERA"});
    const std::pair<const char*, bool> casos[] = {{"I", true},  {" I ", true}, {"C", false}, {"D", false},
                                                  {"Z", false}, {"S", false},  {"", false}};
    for (const auto& [tipo, ingresar] : casos) {
        e.poner(*datos, "CABECERA", "TIPO_RDO", Value(QString::fromLatin1(tipo)));
        QString texto;
        EXPECT_EQ(iva.booResultadoAIngresar("300", *datos, texto), ingresar) << tipo;
        bool comoCompensar = true;
        EXPECT_TRUE(iva.booMostrarComoCompensar("300", *datos, comoCompensar));
        EXPECT_FALSE(comoCompensar);
    }
}

TEST(Reglas, LoQueNoEstaEscritoFallaComoNoImplementado) {
    // Every screen of the program has its rules now: a program in which the
    // later pages of model 391 had none yet stands for one that is not whole.
    const QStringList sinReglas = {"F_ACT_RG", "F_REGU5", "F_REGU6", "F_RESUL5"};
    EntornoIVA e(registroSin(sinReglas));
    GestorIVAMotor& iva = e.iva();
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_300", "CABECERA"});
    e.poner(*datos, DEC, "MODELO", Value("300"));
    auto datos391 = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_391", "FACTURAS", "CABECERA"});
    e.poner(*datos391, DEC, "MODELO", Value("391"));
    ListaErrores lista;
    const std::vector<std::pair<QString, std::function<void()>>> operaciones = {
        // the whole return, while a screen of its chain has no rules
        {"GestorIVA.RecalcularDeclaracion F_REGU5", [&] { iva.RecalcularDeclaracion(*datos391); }},
        {"GestorIVA.CalcularObjeto F_REGU5", [&] { iva.CalcularObjeto(*datos391, "DEC_391"); }},
    };
    // The screens whose computed fields are written and whose checks are not: none now.
    const QStringList sinComprobaciones;
    std::vector<std::pair<QString, std::function<void()>>> todas = operaciones;
    for (const QString& p : sinReglas + sinComprobaciones) {
        if (!sinComprobaciones.contains(p))
            todas.emplace_back("GestorIVA.CalcularPantalla " + p,
                               [&, p] { iva.CalcularPantalla(*datos, p); });
        todas.emplace_back("GestorIVA.booValidarPantalla " + p,
                           [&, p] { iva.booValidarPantalla(*datos, lista, p, nullptr); });
    }
    for (const char* idioma : {"C", "E"}) {
        iva.FijarIdioma(QLatin1String(idioma));
        for (const auto& [nombre, llamada] : todas) {
            const auto antes = datos->copy();
            try {
                llamada();
                ADD_FAILURE() << qPrintable(nombre) << " respondió como si estuviera escrita";
            } catch (const RuntimeError& error) {
                EXPECT_EQ(error.number(), kErrorNoImplementada) << qPrintable(nombre);
                EXPECT_TRUE(error.description().contains(nombre + " ")) << qPrintable(error.description());
            }
            EXPECT_EQ(e.valor(*datos, DEC, "MODELO"), e.valor(*antes, DEC, "MODELO"));
        }
    }
    // The standard registry has the rules of every page of every chain.
    const RegistroPantallas estandar = registroEstandar();
    for (const QString& p : paginasCadenas())
        EXPECT_TRUE(estandar.buscar(p)) << qPrintable(p);
}
} // namespace
