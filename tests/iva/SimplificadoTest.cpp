// The rules of the simplified regime's activity pages of model 310: worked
// activities whose payments on account are worked out by hand below from the
// figures of the reference tables (data/reference/520 and 530 to 533), the
// checks of the pages, and the tables of every year for both models.
#include "ApoyoIVA.h"

#include "components/impl/iva/CatalogoIVA.h"

#include <gtest/gtest.h>

namespace {
const QString DEC = QStringLiteral("DECLARACION");
const QString M = QStringLiteral("DEC_310");

// One activity by modules of F_ACT1 (rows 1 to 5).
struct Actividad {
    const char* caso;
    int ejercicio;
    int fila;
    const char* epigrafe; // full epigraph: "1", code, extension
    const char* modulos[6];
    const char* indice; // IND_CORR_i; "" empty
    const char* temporada;
    const char* importeUsuario; // IMP_TEMP_i
    const char* porcentaje;     // expected PORCEN_EPI_i
    const char* calculado;      // expected INGR_CAL_i
    const char* ingreso;        // expected INGR_EPI_i
};

// Figures of the tables used here (amount per unit of modules 1 to 6; payment
// percentage 2005 and 2006 / 2007; correction index):
//   141910  1500 2800 90 15          4 / 5   no index
//   164110  1500 2800 12.5 90        2 / 3   no index
//   167140  1500 2800 90 210 250     5 / 6   index
//   167210  1500 2800 90 210 250     5 / 6   index
//   168320  1500 2800 120            4 / 5   index
//   145300  1500 2800 90             6 / 7   no index (1453001 takes its rows)
//   1722001 1500 2800 180            3 / 4   index
//   1722002 1500 2800 180            4 / 5   no index
//   172120  1500 2800 0.02 95 (2005) 3       index
// Seasonal indexes: type 1 1.50, type 2 1.35, type 3 1.25.
const Actividad kActividades[] = {
    // 1x1500 + 2x2800 + 100x90 + 50x15 = 16850; x 5 % = 842.50
    {"modulos_2007", 2007, 1, "141910", {"1", "2", "100", "50", "", ""}, "", "", "", "5", "842.5", "842.5"},
    // the same units in 2005 and 2006: 16850 x 4 % = 674.00
    {"modulos_2005", 2005, 1, "141910", {"1", "2", "100", "50", "", ""}, "", "", "", "4", "674", "674"},
    {"modulos_2006", 2006, 2, "141910", {"1", "2", "100", "50", "", ""}, "", "", "", "4", "674", "674"},
    // 1500 + 0.5x2800 + 200x12.5 + 30x90 = 8100; x 3 % = 243.00
    {"unidades_con_decimales",
     2007,
     3,
     "164110",
     {"1", "0.5", "200", "30", "", ""},
     "",
     "",
     "",
     "3",
     "243",
     "243"},
    // 2x1500 + 2800 + 40x90 + 10x210 + 8x250 = 13500; x 0.90 = 12150; x 6 % = 729.00
    {"indice_corrector",
     2007,
     4,
     "167140",
     {"2", "1", "40", "10", "8", ""},
     "0.9",
     "",
     "",
     "6",
     "729",
     "729"},
    // the index left empty counts as 1: 13500 x 6 % = 810.00
    {"indice_vacio_cuenta_uno",
     2007,
     5,
     "167140",
     {"2", "1", "40", "10", "8", ""},
     "",
     "",
     "",
     "6",
     "810",
     "810"},
    // an epigraph without correction index ignores a typed one: 842.50
    {"indice_sin_correccion",
     2007,
     1,
     "141910",
     {"1", "2", "100", "50", "", ""},
     "0.5",
     "",
     "",
     "5",
     "842.5",
     "842.5"},
    // 1500 + 2800 + 10x90 + 2x210 + 4x250 = 6620; season 1: x 1.50 = 9930 (the
    // correction index 0.80 gives way); x 6 % = 595.80
    {"temporada_60",
     2007,
     2,
     "167210",
     {"1", "1", "10", "2", "4", ""},
     "0.8",
     "1",
     "",
     "6",
     "595.8",
     "595.8"},
    // season 2: 6620 x 1.35 = 8937; x 6 % = 536.22; the user's 300.00 is paid
    {"temporada_120_importe_usuario",
     2007,
     3,
     "167210",
     {"1", "1", "10", "2", "4", ""},
     "",
     "2",
     "300",
     "6",
     "536.22",
     "300"},
    // season 3: 6620 x 1.25 = 8275; x 6 % = 496.50
    {"temporada_180", 2007, 4, "167210", {"1", "1", "10", "2", "4", ""}, "", "3", "", "6", "496.5", "496.5"},
    // season "0" is none: 6620 x 0.80 = 5296; x 6 % = 317.76
    {"temporada_cero",
     2007,
     5,
     "167210",
     {"1", "1", "10", "2", "4", ""},
     "0.8",
     "0",
     "",
     "6",
     "317.76",
     "317.76"},
    // 1500 + 0.1x12.5 = 1501.25; x 2 % = 30.025, half away from zero: 30.03
    {"redondeo_medio_centimo",
     2005,
     1,
     "164110",
     {"1", "", "0.1", "", "", ""},
     "",
     "",
     "",
     "2",
     "30.03",
     "30.03"},
    // an extension without rows takes its base's: 1500 + 2800 + 10x90 = 5200; x 7 % = 364.00
    {"extension_con_filas_de_la_base",
     2007,
     2,
     "1453001",
     {"1", "1", "10", "", "", ""},
     "",
     "",
     "",
     "7",
     "364",
     "364"},
    // own rows: 1500 + 2800 + 100x180 = 22300; x 1.2 = 26760; x 4 % = 1070.40
    {"extension_con_indice",
     2007,
     3,
     "1722001",
     {"1", "1", "100", "", "", ""},
     "1.2",
     "",
     "",
     "4",
     "1070.4",
     "1070.4"},
    // the other extension has no index: 22300 x 5 % = 1115.00
    {"extension_sin_indice",
     2007,
     4,
     "1722002",
     {"1", "1", "100", "", "", ""},
     "1.2",
     "",
     "",
     "5",
     "1115",
     "1115"},
    // "68320" stored without extension gets "0": 1500 + 2800 + 3x120 = 4660; x 4 % = 186.40
    {"casa_rural_extension_cero",
     2005,
     5,
     "1683200",
     {"1", "1", "3", "", "", ""},
     "",
     "",
     "",
     "4",
     "186.4",
     "186.4"},
    // 1500 + 2800 + 1000x0.02 + 10x95 = 5270; x 0.75 = 3952.5; x 3 % = 118.575: 118.58
    {"modulo_de_centimos",
     2005,
     1,
     "172120",
     {"1", "1", "1000", "10", "", ""},
     "0.75",
     "",
     "",
     "3",
     "118.58",
     "118.58"},
    // module 6 of 167320 (250) counts: 1500 + 2800 + 90 + 210 + 160 + 2x250 = 5260; x 6 % = 315.60
    {"seis_modulos", 2007, 2, "167320", {"1", "1", "1", "1", "1", "2"}, "", "", "", "6", "315.6", "315.6"},
    // a row without epigraph pays nothing, whatever its boxes hold
    {"sin_epigrafe", 2007, 3, "", {"5", "5", "", "", "", ""}, "0.9", "", "", "0", "0", "0"},
};

QString campo(const char* patron, int i) {
    return QString::fromLatin1(patron).arg(i);
}

class Actividades310 : public ::testing::TestWithParam<Actividad> {};

TEST_P(Actividades310, IngresoACuentaAlCentimo) {
    const Actividad& a = GetParam();
    EntornoIVA e;
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_310"});
    e.poner(*datos, DEC, "EJERCICIO", Value(a.ejercicio));
    const int i = a.fila;
    e.poner(*datos, M, campo("EPIGRAFE_%1", i), Value(QString::fromLatin1(a.epigrafe)));
    for (int m = 0; m < 6; ++m)
        if (*a.modulos[m])
            e.poner(*datos, M, QStringLiteral("MODULO_%1_%2").arg(m + 1).arg(i),
                    Value(Currency::fromPlainText(QLatin1String(a.modulos[m]))));
    if (*a.indice)
        e.poner(*datos, M, campo("IND_CORR_%1", i), Value(Currency::fromPlainText(QLatin1String(a.indice))));
    e.poner(*datos, M, campo("ACT_TEMP_%1", i), Value(QString::fromLatin1(a.temporada)));
    if (*a.importeUsuario)
        e.poner(*datos, M, campo("IMP_TEMP_%1", i),
                Value(Currency::fromPlainText(QLatin1String(a.importeUsuario))));

    e.iva().CalcularPantalla(*datos, QStringLiteral("F_ACT1"));

    EXPECT_EQ(e.valor(*datos, M, campo("PORCEN_EPI_%1", i)).toCurrency(),
              Currency::fromPlainText(QLatin1String(a.porcentaje)));
    EXPECT_EQ(e.valor(*datos, M, campo("INGR_CAL_%1", i)).toCurrency(),
              Currency::fromPlainText(QLatin1String(a.calculado)));
    EXPECT_EQ(e.valor(*datos, M, campo("INGR_EPI_%1", i)).toCurrency(),
              Currency::fromPlainText(QLatin1String(a.ingreso)));
}

INSTANTIATE_TEST_SUITE_P(Casos, Actividades310, ::testing::ValuesIn(kActividades),
                         [](const auto& info) { return std::string(info.param.caso); });

// Several activities and the commission row of one return, each on its own figures.
TEST(Actividades310Varias, CadaFilaConSusCifras) {
    EntornoIVA e;
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_310"});
    e.poner(*datos, DEC, "EJERCICIO", Value(2007));
    auto poner = [&](const QString& c, const char* v) {
        e.poner(*datos, M, c, Value(Currency::fromPlainText(QLatin1String(v))));
    };
    e.poner(*datos, M, "EPIGRAFE_1", Value(QStringLiteral("141910")));
    poner("MODULO_1_1", "1"); // 1500 x 5 % = 75.00
    e.poner(*datos, M, "EPIGRAFE_2", Value(QStringLiteral("167140")));
    poner("MODULO_1_2", "1");   // 1500
    poner("MODULO_5_2", "2");   // + 500 = 2000
    poner("IND_CORR_2", "0.5"); // 1000 x 6 % = 60.00
    e.poner(*datos, M, "EPIGRAFE_6", Value(QStringLiteral("164680")));
    poner("IMP_TRIM_COM", "12345.67"); // x 3 % = 370.3701: 370.37
    e.iva().CalcularPantalla(*datos, QStringLiteral("F_ACT1"));
    EXPECT_EQ(e.valor(*datos, M, "INGR_EPI_1").toCurrency(), Currency::fromUnits(75));
    EXPECT_EQ(e.valor(*datos, M, "INGR_EPI_2").toCurrency(), Currency::fromUnits(60));
    EXPECT_EQ(e.valor(*datos, M, "PORCEN_EPI_6").toCurrency(), Currency::fromUnits(3));
    EXPECT_EQ(e.valor(*datos, M, "INGR_EPI_6").toCurrency(),
              Currency::fromPlainText(QStringLiteral("370.37")));
    EXPECT_EQ(e.valor(*datos, M, "INGR_EPI_3").toCurrency(), Currency());
}

// The agricultural activities of F_ACT2: income x index of quota (per cent) x
// payment percentage. Indexes: 01100 2, 01700 3, 91100 6; percentage 30 in
// 2005 and 2006, 35 in 2007.
struct Agricola {
    const char* caso;
    int ejercicio;
    int fila;
    const char* epigrafe; // EPI_ACT_n: code and extension
    const char* ingresos;
    const char *indice, *porcentaje, *ingreso;
};
const Agricola kAgricolas[] = {
    // 25000 x 2 % = 500; x 35 % = 175.00
    {"ganaderia_2007", 2007, 1, "01100", "25000", "2", "35", "175"},
    // 12345.67 x 3 % = 370.3701; x 30 % = 111.11103: 111.11
    {"apicultura_2005", 2005, 2, "01700", "12345.67", "3", "30", "111.11"},
    // the extension behind 91100 keeps its figures: 8000 x 6 % = 480; x 30 % = 144.00
    {"servicios_con_extension_2006", 2006, 3, "911001", "8000", "6", "30", "144"},
    // 0.25 x 6 % x 30 % = 0.0045: 0.00
    {"ingreso_minimo", 2006, 1, "91100", "0.25", "6", "30", "0"},
    // 58.33 x 2 % = 1.1666; x 30 % = 0.34998: 0.35
    {"redondeo", 2005, 1, "01100", "58.33", "2", "30", "0.35"},
    {"sin_epigrafe", 2007, 2, "", "1000", "0", "0", "0"},
};

class Agricolas310 : public ::testing::TestWithParam<Agricola> {};

TEST_P(Agricolas310, IngresoACuentaAlCentimo) {
    const Agricola& a = GetParam();
    EntornoIVA e;
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_310"});
    e.poner(*datos, DEC, "EJERCICIO", Value(a.ejercicio));
    e.poner(*datos, M, campo("EPI_ACT_%1", a.fila), Value(QString::fromLatin1(a.epigrafe)));
    e.poner(*datos, M, campo("INGR_TRIM_%1", a.fila),
            Value(Currency::fromPlainText(QLatin1String(a.ingresos))));
    e.iva().CalcularPantalla(*datos, QStringLiteral("F_ACT2"));
    EXPECT_EQ(e.valor(*datos, M, campo("IND_CUOTA_%1", a.fila)).toCurrency(),
              Currency::fromPlainText(QLatin1String(a.indice)));
    EXPECT_EQ(e.valor(*datos, M, campo("PORCEN_ACT_%1", a.fila)).toCurrency(),
              Currency::fromPlainText(QLatin1String(a.porcentaje)));
    EXPECT_EQ(e.valor(*datos, M, campo("INGR_ACT_%1", a.fila)).toCurrency(),
              Currency::fromPlainText(QLatin1String(a.ingreso)));
}

INSTANTIATE_TEST_SUITE_P(Casos, Agricolas310, ::testing::ValuesIn(kAgricolas),
                         [](const auto& info) { return std::string(info.param.caso); });

// The pages' checks: negative entries, and an activity whose epigraph has no
// figures for the return's year (172120 has none in 2007's model-310 table).
TEST(Simplificado310Validacion, HallazgosDeLasPaginas) {
    struct Caso {
        const char* pantalla;
        const char* campo;
        Value valor;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"F_ACT1", "EPIGRAFE_2", Value(QStringLiteral("172120")), {"540:DEC_310.EPIGRAFE_2:E"}},
        {"F_ACT1", "EPIGRAFE_6", Value(QStringLiteral("199999")), {"540:DEC_310.EPIGRAFE_6:E"}},
        {"F_ACT1", "EPIGRAFE_1", Value(QStringLiteral("141910")), {}},
        {"F_ACT1", "MODULO_3_4", Value(Currency::fromUnits(-1)), {"30:DEC_310.MODULO_3_4:E"}},
        {"F_ACT1", "IMP_TRIM_COM", Value(Currency::fromUnits(-5)), {"30:DEC_310.IMP_TRIM_COM:E"}},
        {"F_ACT2", "EPI_ACT_3", Value(QStringLiteral("99999")), {"540:DEC_310.EPI_ACT_3:E"}},
        {"F_ACT2", "EPI_ACT_1", Value(QStringLiteral("911002")), {}},
        {"F_ACT2", "INGR_TRIM_2", Value(Currency::fromUnits(-1)), {"30:DEC_310.INGR_TRIM_2:E"}},
    };
    for (const Caso& c : casos) {
        EntornoIVA e;
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_310"});
        e.poner(*datos, DEC, "EJERCICIO", Value(2007));
        e.poner(*datos, M, QLatin1String(c.campo), c.valor);
        auto lista = e.errores().objNuevaListaErrores();
        const bool ok = e.iva().booValidarPantalla(*datos, *lista, QLatin1String(c.pantalla), nullptr);
        EXPECT_EQ(hallazgos(*lista), c.esperado) << c.pantalla << " " << c.campo;
        EXPECT_EQ(ok, c.esperado.isEmpty()) << c.campo;
    }
}

// Every tax year of the program has its figures for both models: each
// activity epigraph of the lists has modules and percentages in each year,
// each agricultural one its indexes, each season type its index.
TEST(TablasSimplificado, CadaEjercicioTieneSusCifras) {
    EntornoIVA e;
    const CatalogoIVA& c = e.iva().catalogo();
    const TablasSimplificado& t = c.simplificado();
    for (const char* anio : {"2005", "2006", "2007"}) {
        const QString y = QLatin1String(anio);
        for (const char* tipo : {"SNA", "SNANE"}) {
            const QString tabla = QLatin1String(tipo) == QLatin1String("SNA") ? QStringLiteral("EPIG_391")
                                                                              : QStringLiteral("EPIG_310");
            for (const EpigrafeCatalogo& ep : c.epigrafesTipo(QLatin1String(tipo))) {
                // The quarterly model leaves out what it refuses.
                if (tabla == QLatin1String("EPIG_310") && !ep.booTrimestral) continue;
                // A special epigraph is stored with one of its extensions.
                QStringList epigrafes;
                for (const EpigrafeCatalogo& x : c.extensiones(ep.strCodigo))
                    epigrafes << QLatin1Char('1') + ep.strCodigo + x.strCodigo;
                if (epigrafes.isEmpty()) epigrafes << QLatin1Char('1') + ep.strCodigo;
                for (const QString& epigrafe : epigrafes) {
                    EXPECT_TRUE(t.booEpigrafeConModulos(tabla, y, epigrafe))
                        << anio << " " << qPrintable(epigrafe);
                    EXPECT_TRUE(t.porcentajes(y, epigrafe)) << anio << " " << qPrintable(epigrafe);
                }
            }
        }
        for (const EpigrafeCatalogo& ep : c.epigrafesTipo(QStringLiteral("SNAE")))
            EXPECT_TRUE(t.porcentajes(y, QLatin1Char('1') + ep.strCodigo))
                << anio << " " << qPrintable(ep.strCodigo);
        for (const EpigrafeCatalogo& ep : c.epigrafesTipo(QStringLiteral("SA")))
            EXPECT_TRUE(t.agricola(y, ep.strCodigo)) << anio << " " << qPrintable(ep.strCodigo);
        for (const char* temporada : {"1", "2", "3"})
            EXPECT_TRUE(t.indiceTemporada(y, QLatin1String(temporada))) << anio << " " << temporada;
    }
    EXPECT_FALSE(t.porcentajes(QStringLiteral("2004"), QStringLiteral("141910")));
}
} // namespace
