// The annual information of the annual summary ("F_INFA"): worked cases
// whose quotas and totals are worked out here from the rates (4, 7 and
// 16 %, each quota rounded once, half away from zero, to cents), and the
// warnings of the pro-rata marks against the return's pro-rata lines.
#include "ApoyoIVA.h"

#include "components/impl/iva/CodigosError.h"

#include <gtest/gtest.h>

namespace {
// Every case reads and writes this object; aviso puts the same name into the findings it builds.
const QString A = QStringLiteral("DEC_390");

using Campos = std::vector<std::pair<const char*, const char*>>;

// One worked case of the "F_INFA" screen: what is typed, which pro-rata lines validation receives,
// which fields must hold which amounts after calculation, and which findings must follow.
struct Caso {
    const char* nombre;
    // Written before the inputs. In the cases, "S" keeps typed quotas, while "" and "N" recompute
    // them from the base at the rate.
    const char* manual;              // INFA_MANUAL
    Campos entradas;                 // fields of DEC_390 as typed
    // An empty vector still becomes a collection, and validation takes an empty collection as no
    // lines at all.
    std::vector<const char*> lineas; // PR_TIPO of each pro-rata line
    // Compared as the Currency's plain text, so "160" and "2484.8" are written without trailing
    // zeros. Fields left out of the list are not checked.
    Campos esperados;                // computed fields, as plain amounts
    // The exact list hallazgos must return, each entry in the form "code:OBJECT.FIELD:A".
    QStringList avisos;
};

// The lines as the page hands them over: "PRORRATA" objects.
CollectionPtr lineasProrrata(EntornoIVA& e, const std::vector<const char*>& tipos) {
    // Each row is a fresh "PRORRATA" object whose only set field is PR_TIPO, so a line differs
    // from another only by its kind.
    auto filas = std::make_shared<Collection>();
    for (const char* t : tipos) {
        DataObjectPtr f = e.objetos().objNuevoObjeto("PRORRATA");
        e.objetos().AsignarValor("PRORRATA", "PR_TIPO", Value(QLatin1String(t)), *f);
        // Rows are stored wrapped in a Value. The second test takes the first back with
        // objectAt<DataObject>(1), so the collection counts from 1.
        filas->add(Value(f));
    }
    return filas;
}

// Builds a warning as hallazgos renders it for DEC_390, e.g. aviso(96, "PR_GNAL") gives
// "96:DEC_390.PR_GNAL:A".
QString aviso(int codigo, const char* campo) {
    return QStringLiteral("%1:DEC_390.%2:A").arg(codigo).arg(QLatin1String(campo));
}
} // namespace

TEST(InformacionAnual, CasosTrabajados) {
    // As TextosDeLosAvisos shows: 95 means general lines without the general mark, and 96 the mark
    // without general lines. 97 and 98 are the same pair for the special pro-rata. 114 means box
    // 100 above the total quotas (box 99), and 580 a mark with no box 100.
    const QString g95 = aviso(95, "PR_GNAL"), g96 = aviso(96, "PR_GNAL"), e97 = aviso(97, "PR_ESP"),
                  e98 = aviso(98, "PR_ESP"), c114 = aviso(114, "IMP_ANT_PR"), c580 = aviso(580, "IMP_ANT_PR");
    // Where several warnings are expected, their order matters. For example, "líneas generales sin
    // marca…" expects 98, then 95, then 580.
    const Caso casos[] = {
        {"compras al 4 %",
         "",
         {{"IA_BC_BI4", "1000"}},
         {},
         // 1000 x 4 % = 40
         {{"IA_BC_CT4", "40"},
          {"IA_BC_TOT", "40"},
          {"IA_GS_TOT", "0"},
          {"IA_BI_TOT", "0"},
          {"IA_TOT_BI", "1000"},
          {"IA_TOT_CT", "40"}},
         {}},
        {"compras a los tres tipos",
         "N",
         {{"IA_BC_BI4", "250.25"}, {"IA_BC_BI7", "1234.56"}, {"IA_BC_BI16", "999.99"}},
         {},
         // 10.01; 86.4192 -> 86.42; 159.9984 -> 160.00
         {{"IA_BC_CT4", "10.01"},
          {"IA_BC_CT7", "86.42"},
          {"IA_BC_CT16", "160"},
          {"IA_BC_TOT", "256.43"},
          {"IA_TOT_BI", "2484.8"},
          {"IA_TOT_CT", "256.43"}},
         {}},
        {"gastos: redondeo a céntimos",
         "",
         {{"IA_GS_BI4", "0.13"}, {"IA_GS_BI7", "0.5"}, {"IA_GS_BI16", "0.03"}},
         {},
         // 0.0052 -> 0.01; 0.035 -> 0.04 (half away from zero); 0.0048 -> 0
         {{"IA_GS_CT4", "0.01"},
          {"IA_GS_CT7", "0.04"},
          {"IA_GS_CT16", "0"},
          {"IA_GS_TOT", "0.05"},
          {"IA_TOT_BI", "0.66"},
          {"IA_TOT_CT", "0.05"}},
         {}},
        {"filas sin tipo",
         "",
         {{"IA_BC_BI0A", "100"},
          {"IA_BC_CT0A", "5.5"},
          {"IA_BC_BI0B", "50"},
          {"IA_BC_CT0B", "2.25"},
          {"IA_GS_BI0", "10"},
          {"IA_GS_CT0", "1"},
          {"IA_BI_BI0", "20"},
          {"IA_BI_CT0", "3"}},
         {},
         {{"IA_BC_TOT", "7.75"},
          {"IA_GS_TOT", "1"},
          {"IA_BI_TOT", "3"},
          {"IA_TOT_BI", "180"},
          {"IA_TOT_CT", "11.75"}},
         {}},
        {"bienes de inversión",
         "",
         {{"IA_BI_BI4", "100"}, {"IA_BI_BI7", "3000"}, {"IA_BI_BI16", "15000"}},
         {},
         // 4 + 210 + 2400
         {{"IA_BI_CT4", "4"},
          {"IA_BI_CT7", "210"},
          {"IA_BI_CT16", "2400"},
          {"IA_BI_TOT", "2614"},
          {"IA_TOT_BI", "18100"},
          {"IA_TOT_CT", "2614"}},
         {}},
        {"cuotas a mano",
         "S",
         {{"IA_BC_BI16", "1000"}, {"IA_BC_CT16", "150"}, {"IA_GS_BI4", "100"}, {"IA_GS_CT4", "4"}},
         {},
         // typed quotas stay: 150 where the rate gives 160
         {{"IA_BC_CT16", "150"},
          {"IA_GS_CT4", "4"},
          {"IA_BC_TOT", "150"},
          {"IA_GS_TOT", "4"},
          {"IA_TOT_BI", "1100"},
          {"IA_TOT_CT", "154"}},
         {}},
        {"cuota tecleada sin marca manual",
         "N",
         {{"IA_BC_BI16", "1000"}, {"IA_BC_CT16", "150"}},
         {},
         {{"IA_BC_CT16", "160"}, {"IA_BC_TOT", "160"}, {"IA_TOT_CT", "160"}},
         {}},
        {"base negativa",
         "",
         {{"IA_GS_BI16", "-100.05"}},
         {},
         // -16.008 -> -16.01
         {{"IA_GS_CT16", "-16.01"},
          {"IA_GS_TOT", "-16.01"},
          {"IA_TOT_BI", "-100.05"},
          {"IA_TOT_CT", "-16.01"}},
         {}},
        {"prorrata general con sus líneas",
         "",
         {{"IA_BC_BI16", "2000"}, {"PR_GNAL", "S"}, {"IMP_ANT_PR", "300"}},
         {"G", "G"},
         {{"IA_BC_CT16", "320"}, {"IA_TOT_CT", "320"}},
         {}},
        {"líneas generales sin marca, especial sin líneas ni casilla 100",
         "",
         {{"PR_ESP", "S"}},
         {"G"},
         {},
         {e98, g95, c580}},
        {"general sin líneas, casilla 100 sobre las cuotas",
         "",
         {{"IA_BC_BI4", "1000"}, {"PR_GNAL", "S"}, {"IMP_ANT_PR", "500"}},
         {},
         // 100 = 500 above 99 = 40
         {{"IA_TOT_CT", "40"}},
         {g96, c114}},
        {"líneas especiales sin marca; casilla 100 igual a las cuotas",
         "",
         {{"IA_BC_BI4", "1000"}, {"PR_GNAL", "S"}, {"IMP_ANT_PR", "40"}},
         {"G", "E"},
         {{"IA_TOT_CT", "40"}},
         {e97}},
        {"las dos prorratas con sus líneas (tipo en minúscula)",
         "",
         {{"IA_BC_BI7", "2000"}, {"PR_GNAL", "S"}, {"PR_ESP", "S"}, {"IMP_ANT_PR", "100"}},
         {"e", "G"},
         // 2000 x 7 % = 140
         {{"IA_BC_CT7", "140"}, {"IA_TOT_CT", "140"}},
         {}},
    };
    // The environment is shared, but each case builds its own data set, so no input or computed
    // field carries into the next case.
    EntornoIVA e;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_390"});
        // Set before calculation so that the screen's calculation sees the mark. An empty mark is
        // written too, as the cases with "" rely on it.
        e.poner(*datos, A, "INFA_MANUAL", Value(QLatin1String(c.manual)));
        for (const auto& [campo, valor] : c.entradas)
            e.poner(*datos, A, QLatin1String(campo), Value(QString::fromUtf8(valor)));
        // Quotas typed in entradas are overwritten here unless the mark is "S". In "cuota tecleada
        // sin marca manual", the typed 150 becomes 1000 × 16 % = 160.
        e.iva().CalcularPantalla(*datos, "F_INFA");
        for (const auto& [campo, valor] : c.esperados)
            EXPECT_EQ(e.valor(*datos, A, QLatin1String(campo)).toCurrency().toPlainText(),
                      QLatin1String(valor))
                << campo;
        ListaErrores lista;
        // The lines are built per case and passed by pointer; the collection stays alive through
        // the call.
        const CollectionPtr lineas = lineasProrrata(e, c.lineas);
        // Warnings only: the page may always be stored.
        EXPECT_TRUE(e.iva().booValidarPantalla(*datos, lista, "F_INFA", lineas.get()));
        // Compares the warnings themselves, since the return value above is true in every case.
        EXPECT_EQ(hallazgos(lista), c.avisos);
    }
}

// The rows handed over stand for the return's lines: an empty collection
// is no line at all, even when the data set holds some; the filing check
// of the annual summary reads the set's own.
TEST(InformacionAnual, LasLineasEntregadasYLasDelConjunto) {
    EntornoIVA e;
    auto datos = e.conjunto({"DECLARANTE", "DECLARACION", "DEC_390", "FACTURAS", "CABECERA"});
    // The header a filing check needs: a NIF, model 390, year 2006 and period "0".
    e.poner(*datos, "DECLARANTE", "NIF", Value("12345678Z"));
    e.poner(*datos, "DECLARACION", "MODELO", Value("390"));
    e.poner(*datos, "DECLARACION", "EJERCICIO", Value(std::int32_t(2006)));
    e.poner(*datos, "DECLARACION", "PERIODO", Value("0"));
    e.poner(*datos, A, "PR_GNAL", Value("S"));
    e.poner(*datos, A, "IA_BC_BI4", Value("1000"));
    // Box 100 at 10 stays below the 40 of 1000 at 4 %, so neither 114 nor 580 can appear. Only the
    // line-and-mark warnings depend on the lines.
    e.poner(*datos, A, "IMP_ANT_PR", Value("10"));
    e.iva().CalcularPantalla(*datos, "F_INFA");
    const CollectionPtr general = lineasProrrata(e, {"G"});
    // The data set now holds one general line of its own, taken from a built collection at index
    // 1.
    datos->rows("PRORRATA") = {general->objectAt<DataObject>(1)};

    ListaErrores vacias;
    // An empty collection is handed over, so the set's own general line is ignored and the marked
    // PR_GNAL draws 96.
    EXPECT_TRUE(e.iva().booValidarPantalla(*datos, vacias, "F_INFA", lineasProrrata(e, {}).get()));
    EXPECT_EQ(hallazgos(vacias), QStringList({aviso(96, "PR_GNAL")}));

    CollectionPtr h;
    // The filing check reads the set's rows: with its one general line, the mark matches and
    // nothing is found.
    EXPECT_TRUE(e.iva().booValidar390(*datos, h));
    EXPECT_EQ(h->count(), 0);
    datos->rows("PRORRATA").clear();
    // With the set's rows cleared, the same warning 96 makes the filing check fail, although the
    // screen validation above still returns true.
    EXPECT_FALSE(e.iva().booValidar390(*datos, h));
    ASSERT_EQ(h->count(), 1);
    // Findings are counted from 1, and each one carries its code as the text item "COD".
    EXPECT_EQ(h->objectAt<Collection>(1)->item(QStringLiteral("COD")).toText(), QStringLiteral("96"));
}

// The texts of the warnings say what the page does in answer, in both languages.
TEST(InformacionAnual, TextosDeLosAvisos) {
    EntornoIVA e;
    const struct {
        int codigo;
        const char* cas;
        const char* eus;
    } textos[] = {
        {95, "Hay líneas de prorrata general. ¿Desea marcar la prorrata general?",
         "Hainbanatze orokorreko lerroak"},
        {96, "No hay líneas de prorrata general. ¿Desea desmarcar la prorrata general?",
         "Ez dago hainbanatze orokorreko"},
        {97, "Hay líneas de prorrata especial. ¿Desea marcar la prorrata especial?",
         "Hainbanatze bereziko lerroak"},
        {98, "No hay líneas de prorrata especial. ¿Desea desmarcar la prorrata especial?",
         "Ez dago hainbanatze bereziko"},
        {114, "La cuota deducible antes de la prorrata (casilla 100) supera el total de cuotas (casilla 99).",
         "Hainbanatu aurreko kuota kengarria (100. laukia)"},
        {580, "Ha marcado una prorrata sin indicar la cuota deducible antes de la prorrata (casilla 100).",
         "Hainbanatze bat markatu duzu"},
    };
    for (const auto& t : textos) {
        ListaErrores lista;
        // Every code is attached to PR_GNAL; only the message text is checked, so the field does
        // not change what is compared.
        lista.AgregarError(t.codigo, A, ListaErrores::Aviso, QStringLiteral("PR_GNAL"), QString(), 0, 0);
        QString campo;
        // "C" gives the Spanish text and "E" the Basque one. Only the start of each message is
        // compared, and for Basque just the first words.
        EXPECT_TRUE(
            lista.objPrimerAviso()->strMsgBox(e.errores(), "C", campo).startsWith(QString::fromUtf8(t.cas)))
            << t.codigo;
        EXPECT_TRUE(
            lista.objPrimerAviso()->strMsgBox(e.errores(), "E", campo).startsWith(QString::fromUtf8(t.eus)))
            << t.codigo;
    }
}

// The checks of a pro-rata line: activity and kind required and from their
// lists, amounts not negative, the deductible part within the total, the
// percentage between 0 and 100.
TEST(InformacionAnual, ComprobacionesDeUnaLineaDeProrrata) {
    EntornoIVA e;
    const struct {
        Campos campos;
        QStringList esperado;
    } casos[] = {
        {{}, {}},
        {{{"PR_CNAE", ""}}, {"110:PRORRATA.PR_CNAE:E"}},
        {{{"PR_CNAE", "999"}}, {"13:PRORRATA.PR_CNAE:E"}},
        {{{"PR_TIPO", ""}}, {"111:PRORRATA.PR_TIPO:E"}},
        {{{"PR_TIPO", "X"}}, {"111:PRORRATA.PR_TIPO:E"}},
        {{{"PR_IM_OP", "-1"}, {"PR_IM_DED", "-2"}}, {"30:PRORRATA.PR_IM_OP:E", "30:PRORRATA.PR_IM_DED:E"}},
        {{{"PR_IM_DED", "200.01"}}, {"113:PRORRATA.PR_IM_DED:E"}},
        {{{"PR_IM_DED", "200"}, {"PR_POR", "100"}}, {}},
        {{{"PR_POR", "100.001"}}, {"33:PRORRATA.PR_POR:E"}},
    };
    for (const auto& c : casos) {
        // A data set holding only the line object, since "F_PRORRATA" reads nothing else here.
        auto datos = e.conjunto({"PRORRATA"});
        // A valid line, then the case's changes.
        const Campos valida = {
            {"PR_CNAE", "521"}, {"PR_TIPO", "G"}, {"PR_IM_OP", "200"}, {"PR_IM_DED", "50"}, {"PR_POR", "25"}};
        // The valid values go in first and the case's changes second, so a case overrides only the
        // fields it names.
        for (const Campos& campos : {valida, c.campos})
            for (const auto& [campo, valor] : campos)
                e.poner(*datos, "PRORRATA", QLatin1String(campo), Value(QLatin1String(valor)));
        ListaErrores lista;
        // Every expected finding here is blocking, so validation returns true exactly when none is
        // expected.
        EXPECT_EQ(e.iva().booValidarPantalla(*datos, lista, "F_PRORRATA", nullptr), c.esperado.isEmpty());
        EXPECT_EQ(hallazgos(lista), c.esperado);
    }
}
