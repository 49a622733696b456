// The rules of the simplified regime's activity pages of models 310 and 391:
// worked activities whose payments on account (310) and quotas (391) are
// worked out by hand below from the figures of the reference tables
// (data/reference/520, 521 and 530 to 533), the checks of the pages, and the
// tables of every year for both models.
#include "ApoyoIVA.h"

#include "components/impl/iva/CatalogoIVA.h"

#include <gtest/gtest.h>
#include <ostream>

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
void PrintTo(const Actividad& c, std::ostream* os) {
    *os << c.caso << " (" << c.ejercicio << ", row " << c.fila << ", " << c.epigrafe << ")";
}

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

    // A season's index replaces the correction index: the box keeps none.
    const bool conTemporada = *a.temporada && QLatin1String(a.temporada) != QLatin1String("0");
    EXPECT_EQ(e.valor(*datos, M, campo("IND_CORR_%1", i)).toCurrency(),
              conTemporada || !*a.indice ? Currency() : Currency::fromPlainText(QLatin1String(a.indice)));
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
void PrintTo(const Agricola& c, std::ostream* os) {
    *os << c.caso << " (" << c.ejercicio << ", row " << c.fila << ", " << c.epigrafe << ")";
}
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

// The pages' checks of both models: negative entries, an activity whose
// epigraph has no figures for the return's year (172120 has none in 2007's
// model-310 table), and an agricultural code that the annual return does not
// admit: the forestry and sharecropping codes of the list "SA" are no
// epigraph of "EG".
TEST(SimplificadoValidacion, HallazgosDeLasPaginas) {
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
        {"F_ACT3", "EPIGRAFE_3", Value(QStringLiteral("199999")), {"540:DEC_391.EPIGRAFE_3:E"}},
        {"F_ACT3", "EPIGRAFE_1", Value(QStringLiteral("167320")), {}},
        {"F_ACT3", "MODULO_7_5", Value(Currency::fromUnits(-1)), {"30:DEC_391.MODULO_7_5:E"}},
        {"F_ACT3", "USU_CTA_SOP_RS_2", Value(Currency::fromUnits(-1)), {"30:DEC_391.USU_CTA_SOP_RS_2:E"}},
        {"F_ACT3", "USU_CTA_MIN_RS_4", Value(Currency::fromUnits(-1)), {"30:DEC_391.USU_CTA_MIN_RS_4:E"}},
        {"F_ACT3", "IMP_TEMP_1", Value(Currency::fromUnits(-1)), {"30:DEC_391.IMP_TEMP_1:E"}},
        {"F_ACT4", "EPI_ACT_1", Value(QStringLiteral("01100")), {}},
        {"F_ACT4", "EPI_ACT_2", Value(QStringLiteral("06910")), {"620:DEC_391.EPI_ACT_2:E"}},
        {"F_ACT4", "EPI_ACT_3", Value(QStringLiteral("02410")), {"620:DEC_391.EPI_ACT_3:E"}},
        {"F_ACT4", "EPI_ACT_1", Value(QStringLiteral("99999")), {"620:DEC_391.EPI_ACT_1:E"}},
        {"F_ACT4", "VOL_INGR_AG_2", Value(Currency::fromUnits(-1)), {"30:DEC_391.VOL_INGR_AG_2:E"}},
        {"F_ACT4", "USU_CTA_SOP_AG_3", Value(Currency::fromUnits(-1)), {"30:DEC_391.USU_CTA_SOP_AG_3:E"}},
    };
    for (const Caso& c : casos) {
        EntornoIVA e;
        // F_ACT1 and F_ACT2 are model 310's, F_ACT3 and F_ACT4 model 391's.
        const bool anual = std::string(c.pantalla) >= "F_ACT3";
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION", anual ? "DEC_391" : "DEC_310"});
        e.poner(*datos, DEC, "EJERCICIO", Value(2007));
        e.poner(*datos, anual ? QStringLiteral("DEC_391") : M, QLatin1String(c.campo), c.valor);
        auto lista = e.errores().objNuevaListaErrores();
        const bool ok = e.iva().booValidarPantalla(*datos, *lista, QLatin1String(c.pantalla), nullptr);
        EXPECT_EQ(hallazgos(*lista), c.esperado) << c.pantalla << " " << c.campo;
        EXPECT_EQ(ok, c.esperado.isEmpty()) << c.campo;
    }
}

// ---------------------------------------------------------------- model 391

const QString M391 = QStringLiteral("DEC_391");

// One activity by modules of F_ACT3 (columns 1 to 5) with the quotas worked
// out by hand: the accrued quota, the supported quota (1 % of difficult
// justification plus the user's), the result, the minimum quota (the
// epigraph's percentage plus the user's), the derived quota (the greater of
// the two) and the derived quota of the regime (a seasonal activity's is the
// user's amount, or the derived quota times the seasonal index).
struct Actividad391 {
    const char* caso;
    int ejercicio;
    int fila;
    const char* epigrafe;
    const char* modulos[7];
    const char* indice;       // IND_CORR_i
    const char* temporada;    // ACT_TEMP_i
    const char* importeTemp;  // IMP_TEMP_i
    const char* usuSoportada; // USU_CTA_SOP_RS_i
    const char* usuMinima;    // USU_CTA_MIN_RS_i
    const char* esperado[10]; // CUOTA_DEVENG_RS, CAL_CTA_SOP_RS, CUOTA_SOPORT_RS, RESULTADO,
                              // PORCENT_CUOTA_MIN, CAL_CTA_MIN_RS, CUOTA_MINIMA, CUOTA_CAL,
                              // IND_TEMP, CUOTA_DERIV_REG_SIMP
};
void PrintTo(const Actividad391& c, std::ostream* os) {
    *os << c.caso << " (" << c.ejercicio << ", row " << c.fila << ", " << c.epigrafe << ")";
}
const char* const kCampos391[10] = {"CUOTA_DEVENG_RS_%1",     "CAL_CTA_SOP_RS_%1",    "CUOTA_SOPORT_RS_%1",
                                    "RESULTADO_%1",           "PORCENT_CUOTA_MIN_%1", "CAL_CTA_MIN_RS_%1",
                                    "CUOTA_MINIMA_%1",        "CUOTA_CAL_%1",         "IND_TEMP_%1",
                                    "CUOTA_DERIV_REG_SIMP_%1"};

// Figures of EPIG_391 used here (amount per unit of modules 1 to 7; minimum-
// quota percentage 2005 and 2006 / 2007; correction index):
//   141910  1500 2800 90 15                   20 / 22  no index
//   164110  1500 2800 12.5 90                 20 / 22  no index
//   167210  1500 2800 90 210 250              20 / 22  index
//   167320  1500 2800 90 210 160 250 12.5     20 / 22  index
//   168320  1500 2800 120                     20 / 22  index
//   145300  1500 2800 90                      20 / 22  no index (1453001 takes its rows)
//   1722001 1500 2800 180                     20 / 22  index
//   172120  1500 2800 0.02 95                 20 / 22  index
// Difficult justification 1 % every year; seasonal indexes 1.50, 1.35, 1.25.
const Actividad391 kActividades391[] = {
    // 1500 + 2x2800 + 100x90 + 50x15 = 16850; 1 % = 168.50; 16850 - 168.50 = 16681.50;
    // minimum 22 % = 3707.00; the result is greater
    {"modulos_2007",
     2007,
     1,
     "141910",
     {"1", "2", "100", "50", "", "", ""},
     "",
     "",
     "",
     "",
     "",
     {"16850", "168.5", "168.5", "16681.5", "22", "3707", "3707", "16681.5", "0", "16681.5"}},
    // the user's supported quota 14000: 16850 - 14168.50 = 2681.50 < 3707.00, the minimum
    {"soportada_del_usuario_y_minima",
     2007,
     2,
     "141910",
     {"1", "2", "100", "50", "", "", ""},
     "",
     "",
     "",
     "14000",
     "",
     {"16850", "168.5", "14168.5", "2681.5", "22", "3707", "3707", "3707", "0", "3707"}},
    // and the user's minimum quota 500: 3707 + 500 = 4207.00
    {"minima_del_usuario",
     2007,
     3,
     "141910",
     {"1", "2", "100", "50", "", "", ""},
     "",
     "",
     "",
     "14000",
     "500",
     {"16850", "168.5", "14168.5", "2681.5", "22", "3707", "4207", "4207", "0", "4207"}},
    // seven modules: 1500 + 2800 + 90 + 210 + 160 + 2x250 + 10x12.5 = 5385; x 0.90 = 4846.50;
    // 1 % = 48.465: 48.47; 4798.03; 22 % = 1066.23
    {"siete_modulos_indice",
     2007,
     4,
     "167320",
     {"1", "1", "1", "1", "1", "2", "10"},
     "0.9",
     "",
     "",
     "",
     "",
     {"4846.5", "48.47", "48.47", "4798.03", "22", "1066.23", "1066.23", "4798.03", "0", "4798.03"}},
    // 2005: 2x1500 + 2800 = 5800, the index left empty counts as 1; 58.00; 20 % = 1160.00
    {"ejercicio_2005_indice_vacio",
     2005,
     5,
     "167320",
     {"2", "1", "", "", "", "", ""},
     "",
     "",
     "",
     "",
     "",
     {"5800", "58", "58", "5742", "20", "1160", "1160", "5742", "0", "5742"}},
    // season 1: 1500 + 2800 + 10x90 + 2x210 + 4x250 = 6620, the correction index 0.80
    // gives way; 66.20; 6553.80; 22 % = 1456.40; x 1.50 = 9830.70
    {"temporada_60",
     2007,
     1,
     "167210",
     {"1", "1", "10", "2", "4", "", ""},
     "0.8",
     "1",
     "",
     "",
     "",
     {"6620", "66.2", "66.2", "6553.8", "22", "1456.4", "1456.4", "6553.8", "1.5", "9830.7"}},
    // season 2 with the user's amount 5000.00, which is the derived quota
    {"temporada_120_importe_usuario",
     2007,
     2,
     "167210",
     {"1", "1", "10", "2", "4", "", ""},
     "",
     "2",
     "5000",
     "",
     "",
     {"6620", "66.2", "66.2", "6553.8", "22", "1456.4", "1456.4", "6553.8", "1.35", "5000"}},
    // season 3, 2006: 1500; 15.00 + 1400 = 1415.00; 85.00 < 20 % = 300.00; x 1.25 = 375.00
    {"temporada_180_sobre_la_minima",
     2006,
     3,
     "167210",
     {"1", "", "", "", "", "", ""},
     "",
     "3",
     "",
     "1400",
     "",
     {"1500", "15", "1415", "85", "20", "300", "300", "300", "1.25", "375"}},
    // season "0" is none: 6620 x 0.80 = 5296; 52.96; 5243.04; 22 % = 1165.12
    {"temporada_cero",
     2007,
     4,
     "167210",
     {"1", "1", "10", "2", "4", "", ""},
     "0.8",
     "0",
     "",
     "",
     "",
     {"5296", "52.96", "52.96", "5243.04", "22", "1165.12", "1165.12", "5243.04", "0", "5243.04"}},
    // an epigraph without correction index ignores a typed one: 1500; 15; 1485; 330
    {"indice_sin_correccion",
     2007,
     5,
     "141910",
     {"1", "", "", "", "", "", ""},
     "0.5",
     "",
     "",
     "",
     "",
     {"1500", "15", "15", "1485", "22", "330", "330", "1485", "0", "1485"}},
    // 12.50; 1 % = 0.125, half away from zero: 0.13; 12.37; 20 % = 2.50
    {"redondeo_medio_centimo",
     2005,
     1,
     "164110",
     {"", "", "1", "", "", "", ""},
     "",
     "",
     "",
     "",
     "",
     {"12.5", "0.13", "0.13", "12.37", "20", "2.5", "2.5", "12.37", "0", "12.37"}},
    // own rows with index: 1500 + 2800 + 100x180 = 22300; x 1.2 = 26760; 267.60; 22 % = 5887.20
    {"extension_con_indice",
     2007,
     2,
     "1722001",
     {"1", "1", "100", "", "", "", ""},
     "1.2",
     "",
     "",
     "",
     "",
     {"26760", "267.6", "267.6", "26492.4", "22", "5887.2", "5887.2", "26492.4", "0", "26492.4"}},
    // an extension without rows takes its base's: 1500 + 2800 + 10x90 = 5200; 52; 22 % = 1144
    {"extension_con_filas_de_la_base",
     2007,
     3,
     "1453001",
     {"1", "1", "10", "", "", "", ""},
     "",
     "",
     "",
     "",
     "",
     {"5200", "52", "52", "5148", "22", "1144", "1144", "5148", "0", "5148"}},
    // "68320" with "0": 1500 + 2800 + 3x120 = 4660; 46.60; 4613.40; 20 % = 932
    {"casa_rural",
     2005,
     4,
     "1683200",
     {"1", "1", "3", "", "", "", ""},
     "",
     "",
     "",
     "",
     "",
     {"4660", "46.6", "46.6", "4613.4", "20", "932", "932", "4613.4", "0", "4613.4"}},
    // 1500 + 2800 + 1000x0.02 + 10x95 = 5270; x 0.75 = 3952.50; 39.525: 39.53; 3912.97; 20 % = 790.50
    {"modulo_de_centimos",
     2006,
     5,
     "172120",
     {"1", "1", "1000", "10", "", "", ""},
     "0.75",
     "",
     "",
     "",
     "",
     {"3952.5", "39.53", "39.53", "3912.97", "20", "790.5", "790.5", "3912.97", "0", "3912.97"}},
    // a column without epigraph gives nothing, whatever its modules and season hold
    {"sin_epigrafe",
     2007,
     1,
     "",
     {"5", "5", "", "", "", "", ""},
     "0.9",
     "1",
     "",
     "",
     "",
     {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
};

class Actividades391 : public ::testing::TestWithParam<Actividad391> {};

TEST_P(Actividades391, CuotasAlCentimo) {
    const Actividad391& a = GetParam();
    EntornoIVA e;
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_391"});
    e.poner(*datos, DEC, "EJERCICIO", Value(a.ejercicio));
    const int i = a.fila;
    auto importe = [&](const QString& c, const char* v) {
        if (*v) e.poner(*datos, M391, c, Value(Currency::fromPlainText(QLatin1String(v))));
    };
    e.poner(*datos, M391, campo("EPIGRAFE_%1", i), Value(QString::fromLatin1(a.epigrafe)));
    for (int m = 0; m < 7; ++m)
        importe(QStringLiteral("MODULO_%1_%2").arg(m + 1).arg(i), a.modulos[m]);
    importe(campo("IND_CORR_%1", i), a.indice);
    e.poner(*datos, M391, campo("ACT_TEMP_%1", i), Value(QString::fromLatin1(a.temporada)));
    importe(campo("IMP_TEMP_%1", i), a.importeTemp);
    importe(campo("USU_CTA_SOP_RS_%1", i), a.usuSoportada);
    importe(campo("USU_CTA_MIN_RS_%1", i), a.usuMinima);

    e.iva().CalcularPantalla(*datos, QStringLiteral("F_ACT3"));

    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(e.valor(*datos, M391, campo(kCampos391[k], i)).toCurrency(),
                  Currency::fromPlainText(QLatin1String(a.esperado[k])))
            << kCampos391[k];
}

INSTANTIATE_TEST_SUITE_P(Casos, Actividades391, ::testing::ValuesIn(kActividades391),
                         [](const auto& info) { return std::string(info.param.caso); });

// A seasonal activity's accrued quota takes no correction index, and the
// recalculation leaves none in its box; without a season (none, or type
// "0") the index typed stays and corrects the quota. One unit of module 1
// (1500) in 2007, difficult justification 1 %, minimum 22 %.
TEST(Actividades391, LaTemporadaVaciaElIndiceQueLaCuotaDejaFuera) {
    const struct {
        const char* caso;
        const char* epigrafe;
        const char* indice;
        const char* temporada;
        const char *indiceTras, *devengada, *derivada;
    } casos[] = {
        // 1500 x 0.90 = 1350; 13.50; 1336.50 > 297
        {"indice_sin_temporada", "167320", "0.9", "", "0.9", "1350", "1336.5"},
        {"temporada_cero", "167320", "0.9", "0", "0.9", "1350", "1336.5"},
        // 1500; 15; 1485 > 330; x 1.35 = 2004.75
        {"temporada_120", "167320", "0.9", "2", "0", "1500", "2004.75"},
        // an epigraph without index: 1485 x 1.25 = 1856.25
        {"temporada_180_sin_indice_en_el_epigrafe", "141910", "0.5", "3", "0", "1500", "1856.25"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EntornoIVA e;
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_391"});
        e.poner(*datos, DEC, "EJERCICIO", Value(2007));
        e.poner(*datos, M391, "EPIGRAFE_1", Value(QString::fromLatin1(c.epigrafe)));
        e.poner(*datos, M391, "MODULO_1_1", Value(Currency::fromUnits(1)));
        e.poner(*datos, M391, "IND_CORR_1", Value(Currency::fromPlainText(QLatin1String(c.indice))));
        e.poner(*datos, M391, "ACT_TEMP_1", Value(QString::fromLatin1(c.temporada)));
        e.iva().CalcularPantalla(*datos, QStringLiteral("F_ACT3"));
        EXPECT_EQ(e.valor(*datos, M391, "IND_CORR_1").toCurrency(),
                  Currency::fromPlainText(QLatin1String(c.indiceTras)));
        EXPECT_EQ(e.valor(*datos, M391, "CUOTA_DEVENG_RS_1").toCurrency(),
                  Currency::fromPlainText(QLatin1String(c.devengada)));
        EXPECT_EQ(e.valor(*datos, M391, "CUOTA_DERIV_REG_SIMP_1").toCurrency(),
                  Currency::fromPlainText(QLatin1String(c.derivada)));
    }
}

// The agricultural activities of F_ACT4: income x index of quota (per cent)
// is the accrued quota; 1 % of it and the user's supported quota are
// deducted; there is no minimum quota. Indexes: 01100 2, 01700 3, 91100 6.
struct Agricola391 {
    const char* caso;
    int ejercicio;
    int fila;
    const char* epigrafe;
    const char *ingresos, *usuario;
    const char *indice, *devengada, *calculada, *soportada, *cuota;
};
void PrintTo(const Agricola391& c, std::ostream* os) {
    *os << c.caso << " (" << c.ejercicio << ", row " << c.fila << ", " << c.epigrafe << ")";
}
const Agricola391 kAgricolas391[] = {
    // 25000 x 2 % = 500.00; 1 % = 5.00; 495.00
    {"ganaderia_2007", 2007, 1, "01100", "25000", "", "2", "500", "5", "5", "495"},
    // 12345.67 x 3 % = 370.3701: 370.37; 3.7037: 3.70; + 100 = 103.70; 266.67
    {"apicultura_con_cuota_del_usuario", 2005, 2, "01700", "12345.67", "100", "3", "370.37", "3.7", "103.7",
     "266.67"},
    // 208.33 x 6 % = 12.4998: 12.50; 0.125: 0.13; 12.37
    {"redondeo_medio_centimo", 2006, 3, "91100", "208.33", "", "6", "12.5", "0.13", "0.13", "12.37"},
    // the user's supported quota above the accrued one: 20.00 - 50.20 = -30.20
    {"soportada_mayor", 2007, 1, "01100", "1000", "50", "2", "20", "0.2", "50.2", "-30.2"},
    {"sin_epigrafe", 2007, 2, "", "1000", "", "0", "0", "0", "0", "0"},
};

class Agricolas391 : public ::testing::TestWithParam<Agricola391> {};

TEST_P(Agricolas391, CuotaDelRegimenAlCentimo) {
    const Agricola391& a = GetParam();
    EntornoIVA e;
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_391"});
    e.poner(*datos, DEC, "EJERCICIO", Value(a.ejercicio));
    const int n = a.fila;
    e.poner(*datos, M391, campo("EPI_ACT_%1", n), Value(QString::fromLatin1(a.epigrafe)));
    e.poner(*datos, M391, campo("VOL_INGR_AG_%1", n),
            Value(Currency::fromPlainText(QLatin1String(a.ingresos))));
    if (*a.usuario)
        e.poner(*datos, M391, campo("USU_CTA_SOP_AG_%1", n),
                Value(Currency::fromPlainText(QLatin1String(a.usuario))));
    e.iva().CalcularPantalla(*datos, QStringLiteral("F_ACT4"));
    const std::pair<const char*, const char*> esperados[] = {{"IND_CUOTA_%1", a.indice},
                                                             {"CUOTA_DEVENG_AG_%1", a.devengada},
                                                             {"CAL_CTA_SOP_AG_%1", a.calculada},
                                                             {"CUOTA_SOPORT_AG_%1", a.soportada},
                                                             {"CUOTA_AGF_REG_SIMPL_%1", a.cuota}};
    for (const auto& [c, v] : esperados)
        EXPECT_EQ(e.valor(*datos, M391, campo(c, n)).toCurrency(), Currency::fromPlainText(QLatin1String(v)))
            << c;
}

INSTANTIATE_TEST_SUITE_P(Casos, Agricolas391, ::testing::ValuesIn(kAgricolas391),
                         [](const auto& info) { return std::string(info.param.caso); });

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
        EXPECT_TRUE(t.porcentajeDificilJustificacion(y)) << anio;
    }
    EXPECT_FALSE(t.porcentajes(QStringLiteral("2004"), QStringLiteral("141910")));
}
} // namespace
