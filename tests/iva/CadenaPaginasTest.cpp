// The one page-chain table: every model's chain as the return editor walks
// it, step by step with its links, and the screens the tax component runs
// for each model, all read from it.
#include "components/CadenaPaginas.h"
#include "components/impl/iva/Pantallas.h"

#include <gtest/gtest.h>

namespace {

struct Paso {
    int paso;
    const char* pagina;
};

// The chains of the return editor, first page to last.
const std::pair<const char*, std::vector<Paso>> kCadenas[] = {
    {"300", {{3, "F_DEVEN"}, {4, "F_DEDU"}, {5, "F_REGU2"}, {6, "F_RESUL2"}}},
    {"320", {{3, "F_DEVEN"}, {4, "F_DEDU"}, {5, "F_REGU2"}, {6, "F_RESUL2"}}},
    {"330", {{3, "F_DEVEN"}, {4, "F_DEDU"}, {5, "F_REGU3"}, {6, "F_RESUL2"}}},
    {"331", {{3, "F_DEVEN"}, {4, "F_DEDU"}, {5, "F_REGU3"}, {6, "F_RESUL3"}}},
    {"390",
     {{3, "F_DEVEN"},
      {4, "F_DEDU"},
      {5, "F_REGU1"},
      {6, "F_RESUL1"},
      {7, "F_INFA"},
      {8, "F_OPERESP"},
      {9, "F_LIBFAC"}}},
    {"310", {{13, "F_ACT1"}, {88, "F_ACT2"}, {14, "F_ACT_RG1"}, {15, "F_REGU4"}, {16, "F_RESUL4"}}},
    {"391",
     {{13, "F_ACT3"},
      {99, "F_ACT4"},
      {999, "F_REGU5"},
      {14, "F_ACT_RG"},
      {15, "F_REGU6"},
      {16, "F_RESUL5"},
      {9, "F_LIBFAC"}}},
};

TEST(CadenaPaginas, CadaModeloSigueSuCadena) {
    for (const auto& [modelo, pasos] : kCadenas) {
        SCOPED_TRACE(modelo);
        const std::vector<PasoCadena> cadena = cadenaModelo(QLatin1String(modelo));
        ASSERT_EQ(cadena.size(), pasos.size());
        QStringList pantallas = {"F_PERIODO"};
        for (size_t i = 0; i < pasos.size(); ++i) {
            const PasoCadena& p = cadena[i];
            EXPECT_EQ(p.paso, pasos[i].paso);
            EXPECT_EQ(p.strPagina, QLatin1String(pasos[i].pagina));
            // Each link points at the step before or after in the same chain.
            EXPECT_EQ(p.anterior, i == 0 ? -1 : pasos[i - 1].paso) << p.paso;
            EXPECT_EQ(p.siguiente, i + 1 == pasos.size() ? -1 : pasos[i + 1].paso) << p.paso;
            // The editor's step gives the same row.
            const std::optional<PasoCadena> editor = pasoCadena(p.paso, QLatin1String(modelo));
            ASSERT_TRUE(editor);
            EXPECT_EQ(editor->strPagina, p.strPagina);
            EXPECT_TRUE(booPantallaConocida(p.strPagina)) << qPrintable(p.strPagina);
            // The annual return runs its first two pages' rules on its own object.
            const bool anual = QLatin1String(modelo) == QLatin1String("390") && p.paso <= 4;
            pantallas << (anual ? p.strPagina + "_390" : p.strPagina);
        }
        EXPECT_EQ(cadenaPantallas(QLatin1String(modelo)), pantallas);
    }
    EXPECT_EQ(cadenaPantallas(QStringLiteral("999")), QStringList({"F_PERIODO"}));
    EXPECT_TRUE(cadenaModelo(QString()).empty());
}

// Steps with a page for one model only give none for the others; the steps
// of the first two general pages and of the agricultural and totals pages
// of the simplified chains open their page whatever the model.
TEST(CadenaPaginas, PasosDeUnModeloYPasosDeCualquiera) {
    const struct {
        int paso;
        const char* modelo;
        const char* pagina; // nullptr: none
    } casos[] = {
        {5, "310", nullptr},     {6, "391", nullptr},      {9, "300", nullptr},   {13, "300", nullptr},
        {14, "390", nullptr},    {16, "331", nullptr},     {7, "391", nullptr},   {5, "", nullptr},
        {3, "310", "F_DEVEN"},   {4, "", "F_DEDU"},        {88, "300", "F_ACT2"}, {99, "310", "F_ACT4"},
        {999, "390", "F_REGU5"}, {6, " 330 ", "F_RESUL2"}, {10, "300", nullptr},  {0, "300", nullptr},
    };
    for (const auto& c : casos) {
        const std::optional<PasoCadena> p = pasoCadena(c.paso, QLatin1String(c.modelo));
        if (c.pagina)
            EXPECT_EQ(p ? p->strPagina : QString(), QLatin1String(c.pagina)) << c.paso << " " << c.modelo;
        else
            EXPECT_FALSE(p) << c.paso << " " << c.modelo;
    }
    // The known screens are those of the chains and the three outside them.
    for (const char* p :
         {"F_DECLARANTE", "F_PERIODO", "F_PRORRATA", "F_DEVEN_390", "F_DEDU_390", " f_regu3 "})
        EXPECT_TRUE(booPantallaConocida(QLatin1String(p))) << p;
    EXPECT_FALSE(booPantallaConocida(QStringLiteral("F_DECLARACION")));
}

} // namespace
