// The agricultural rows of models 310 and 391 on the small catalogue: model
// 310 checks a typed code against "SA", completes "91100" with an extension
// kept inside the code field, and empties the row on a change; model 391
// checks against "EG" with "1" in front, keeps a refused code as typed,
// never offers six codes, and leaves storing to the code box's leave step.
#include "EntornoEpigrafes.h"

#include <gtest/gtest.h>

namespace {
const char* const kListaEpigrafes = "Régimen Simplificado - Epígrafe";
const char* const kListaExtensiones = "Seleccionar la descripción de la actividad";

struct PaginaAgricola {
    EntornoEpigrafes& entorno = EntornoEpigrafes::compartido();
    const PoliticaEpigrafe& politica;
    DataSetPtr datos;
    VistaPrueba vista;
    FilasEpigrafe filas;

    explicit PaginaAgricola(const PoliticaEpigrafe& p, const char* idioma = "C")
        : politica(p),
          datos(entorno.conjunto(p.strObjeto == QLatin1String("DEC_310") ? "DEC_310" : "DEC_391")),
          vista(datos),
          filas(p,
                p.strObjeto == QLatin1String("DEC_310") ? std::span<const FilaEpigrafe>(kFilasAgricolas310)
                                                        : std::span<const FilaEpigrafe>(kFilasAgricolas391),
                vista, entorno.iva(), QLatin1String(idioma), QStringLiteral("2007"), {}) {}

    QString campo(const QString& c) const { return datos->object(politica.strObjeto)->field(c).toText(); }
    void poner(const QString& c, const QString& v) {
        datos->object(politica.strObjeto)->setField(c, Value(v));
    }
    // Row 1 holding an activity, as memory to screen shows it, with its
    // description and an income typed.
    void actividad(const QString& codigo, const QString& extension = QString()) {
        poner("EPI_ACT_1", codigo + extension);
        if (politica.strObjeto == QLatin1String("DEC_310")) poner("ACT_EXT_1", extension);
        vista.m_textos["EPI_ACT_1"] = codigo;
        vista.m_textos["DECLARACION.ACTIVIDAD_1"] = "Descripción anterior";
        vista.m_textos["INGR_TRIM_1"] = "500,00";
        vista.m_textos["IND_CUOTA_1"] = "2";
    }
};

using Tras = FilasEpigrafe::TrasSalida;

// ---------------------------------------------------------------- model 310

struct CasoTecleado310 {
    const char* nombre;
    const char* codigo;    // row 1 when the box got the focus ("" empty)
    const char* extension; // its stored extension
    const char* tecleado;
    const char* extensionElegida; // nullptr: no extension list expected; "": declined
    Tras tras;
    const char* epiAct; // EPI_ACT_1 and ACT_EXT_1 afterwards
    const char* actExt;
    const char* caja;        // the code box afterwards
    const char* descripcion; // the description box afterwards
    bool vaciada;            // the income and the computed boxes emptied
};

TEST(FilasAgricolas310, CodigoTecleado) {
    const CasoTecleado310 casos[] = {
        {"new", "", "", "01100", nullptr, Tras::Recalcular, "01100", "", "01100", "Ganado bovino", true},
        {"changed", "01100", "", "01200", nullptr, Tras::Recalcular, "01200", "", "01200", "Ganado ovino",
         true},
        {"the same", "01100", "", "01100", nullptr, Tras::Recalcular, "01100", "", "01100",
         "Descripción anterior", false},
        // Emptied and led to the list; the code field goes with the box at the next transfer.
        {"not in the list", "01100", "", "99999", nullptr, Tras::RecalcularYElegir, "", "", "", "", true},
        // Model 391's list does not make a code of model 310's.
        {"only in EG", "", "", "101100", nullptr, Tras::RecalcularYElegir, "", "", "", "", true},
        {"erased keeps the extension", "91100", "1", "", nullptr, Tras::Recalcular, "", "1", "", "", true},
        {"91100 with an extension", "01100", "", "91100", "2", Tras::Recalcular, "911002", "2", "91100",
         "Otros servicios agrarios", true},
        // Declined: the code alone, with the check's description.
        {"91100 declined", "01100", "", "91100", "", Tras::Recalcular, "91100", "", "91100",
         "Servicios agrícolas", true},
        {"91100 again", "91100", "1", "91100", nullptr, Tras::Recalcular, "911001", "1", "91100",
         "Descripción anterior", false},
        // Stored without an extension: asked at every leave of the box.
        {"91100 again without one", "91100", "", "91100", "1", Tras::Recalcular, "911001", "1", "91100",
         "Cría de ganado", true},
    };
    for (const CasoTecleado310& c : casos) {
        SCOPED_TRACE(c.nombre);
        PaginaAgricola p(PoliticaEpigrafe::kAgricola310);
        if (*c.codigo) p.actividad(QLatin1String(c.codigo), QLatin1String(c.extension));
        p.vista.teclear("EPI_ACT_1", QLatin1String(c.codigo), QLatin1String(c.tecleado));
        if (c.extensionElegida) p.vista.responder(kListaExtensiones, c.extensionElegida);
        EXPECT_EQ(p.filas.alSalir(1), c.tras);
        EXPECT_EQ(p.campo("EPI_ACT_1"), QLatin1String(c.epiAct));
        EXPECT_EQ(p.campo("ACT_EXT_1"), QLatin1String(c.actExt));
        EXPECT_EQ(p.vista.texto("EPI_ACT_1"), QLatin1String(c.caja));
        EXPECT_EQ(p.vista.texto("DECLARACION.ACTIVIDAD_1"), QString::fromUtf8(c.descripcion));
        if (*c.codigo) {
            for (const char* importe : {"INGR_TRIM_1", "IND_CUOTA_1"})
                EXPECT_EQ(p.vista.texto(QLatin1String(importe)).isEmpty(), c.vaciada) << importe;
        }
        EXPECT_EQ(p.vista.pendientes(), 0);
        // Rows 2 and 3 are never touched; nothing is locked or asked.
        EXPECT_FALSE(p.vista.m_textos.contains("INGR_TRIM_2"));
        EXPECT_TRUE(p.vista.m_bloqueados.isEmpty());
        EXPECT_TRUE(p.vista.m_avisos.isEmpty());
        EXPECT_EQ(p.vista.m_recalculos, 0);
    }
}

TEST(FilasAgricolas310, ElegidoDeLaLista) {
    struct Caso {
        const char* nombre;
        const char* codigo; // row 2 before ("" empty)
        const char* extension;
        const char* elegido; // "" declines the list
        const char* extensionElegida;
        const char* epiAct;
        const char* descripcion;
        int recalculos;
    };
    const Caso casos[] = {
        {"new", "", "", "06910", nullptr, "06910", "Explotación forestal", 1},
        {"91100 with an extension", "01100", "", "91100", "1", "911001", "Cría de ganado", 1},
        {"91100 declined", "01100", "", "91100", "", "91100", "Servicios agrícolas", 1},
        {"the same code and extension", "91100", "2", "91100", nullptr, "911002", "Descripción anterior", 0},
        {"declined", "01100", "", "", nullptr, "01100", "Descripción anterior", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PaginaAgricola p(PoliticaEpigrafe::kAgricola310);
        if (*c.codigo) {
            p.poner("EPI_ACT_2", QLatin1String(c.codigo) + QLatin1String(c.extension));
            p.poner("ACT_EXT_2", QLatin1String(c.extension));
            p.vista.m_textos["EPI_ACT_2"] = QLatin1String(c.codigo);
            p.vista.m_textos["DECLARACION.ACTIVIDAD_2"] = "Descripción anterior";
        }
        p.vista.responder(kListaEpigrafes, c.elegido);
        if (c.extensionElegida) p.vista.responder(kListaExtensiones, c.extensionElegida);
        p.filas.alElegir(2);
        EXPECT_EQ(p.campo("EPI_ACT_2"), QLatin1String(c.epiAct));
        EXPECT_EQ(p.vista.texto("DECLARACION.ACTIVIDAD_2"), QString::fromUtf8(c.descripcion));
        EXPECT_EQ(p.vista.m_recalculos, c.recalculos);
        EXPECT_EQ(p.vista.pendientes(), 0);
        // The whole "SA" list; then the row's quarterly income.
        EXPECT_EQ(p.vista.m_codigosLista.size(), c.extensionElegida ? 2 : 4);
        EXPECT_EQ(p.vista.m_focos, QList<int>{5});
    }
}

// The code box shows the code alone while the field keeps its extension;
// screen to memory puts back only the extension of the special code.
TEST(FilasAgricolas310, ElCampoGuardaLaExtensionYLaCajaMuestraElCodigo) {
    PaginaAgricola p(PoliticaEpigrafe::kAgricola310);
    p.poner("EPI_ACT_1", "911002");
    p.poner("ACT_EXT_1", "2");
    p.poner("EPI_ACT_2", "01100");
    p.poner("ACT_EXT_2", "1"); // left from an emptied 91100
    p.filas.trasMemPan();
    EXPECT_EQ(p.vista.texto("EPI_ACT_1"), "91100");
    EXPECT_EQ(p.vista.texto("EPI_ACT_2"), "01100");
    EXPECT_EQ(p.vista.texto("EPI_ACT_3"), "");

    p.vista.m_textos["EPI_ACT_3"] = "91100"; // the screen moved on: row 3 holds 91100 without extension
    p.poner("EPI_ACT_1", "91100");           // what the box binding took
    p.poner("EPI_ACT_2", "01100");
    p.filas.trasPanMem();
    EXPECT_EQ(p.campo("EPI_ACT_1"), "911002");
    EXPECT_EQ(p.campo("EPI_ACT_2"), "01100");
    EXPECT_EQ(p.campo("EPI_ACT_3"), "91100");
}

// ---------------------------------------------------------------- model 391

TEST(FilasAgricolas391, CodigoTecleado) {
    struct Caso {
        const char* nombre;
        const char* tecleado;
        Tras tras;
        const char* descripcion; // the row's description box afterwards
    };
    const Caso casos[] = {
        {"in EG", "01100", Tras::Recalcular, "Ganado bovino"},
        {"91100 has no extension", "91100", Tras::Recalcular, "Servicios agrícolas"},
        {"in SA, not in EG", "01200", Tras::RecalcularYElegir, "Descripción anterior"},
        {"unknown", "99999", Tras::RecalcularYElegir, "Descripción anterior"},
        {"blank is not checked", "", Tras::Recalcular, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PaginaAgricola p(PoliticaEpigrafe::kAgricola391);
        p.actividad("01100");
        p.vista.teclear("EPI_ACT_1", "01100", QLatin1String(c.tecleado));
        EXPECT_EQ(p.filas.alSalir(1), c.tras);
        // The typed code stays; memory and the amounts are the leave step's.
        // The description follows a code that passes, and a blank one.
        EXPECT_EQ(p.vista.texto("EPI_ACT_1"), QLatin1String(c.tecleado));
        EXPECT_EQ(p.campo("EPI_ACT_1"), "01100");
        EXPECT_EQ(p.vista.texto("DECLARACION.ACTIVIDAD_1"), QString::fromUtf8(c.descripcion));
        EXPECT_EQ(p.vista.texto("INGR_TRIM_1"), "500,00");
        EXPECT_EQ(p.vista.pendientes(), 0);
        EXPECT_EQ(p.vista.m_recalculos, 0);
    }
}

TEST(FilasAgricolas391, LaListaNoOfreceLosExcluidosYSoloMuestraLoElegido) {
    const std::pair<const char*, const char*> elecciones[] = {
        {"91100", "Servicios agrícolas"}, {"01100", "Ganado bovino"}, {"", "Descripción anterior"}};
    for (const auto& [elegido, descripcion] : elecciones) {
        SCOPED_TRACE(elegido);
        PaginaAgricola p(PoliticaEpigrafe::kAgricola391, "E");
        p.actividad("01100");
        p.vista.responder("Araubide erraztua - Epigrafea", QLatin1String(elegido));
        p.filas.alElegir(1);
        // 06910 is in "SA" but never offered; no extension is asked.
        EXPECT_EQ(p.vista.m_codigosLista, (QStringList{"01100", "01200", "91100"}));
        EXPECT_EQ(p.vista.pendientes(), 0);
        const bool elegida = *elegido != '\0';
        EXPECT_EQ(p.vista.texto("EPI_ACT_1"), elegida ? QLatin1String(elegido) : QLatin1String("01100"));
        EXPECT_EQ(p.vista.texto("DECLARACION.ACTIVIDAD_1"), QString::fromUtf8(descripcion));
        // Nothing stored, emptied or recalculated: the code box's leave step
        // carries the pick when the focus passes from it to the income box.
        EXPECT_EQ(p.campo("EPI_ACT_1"), "01100");
        EXPECT_EQ(p.vista.texto("INGR_TRIM_1"), "500,00");
        EXPECT_EQ(p.vista.m_recalculos, 0);
        EXPECT_EQ(p.vista.m_focos, elegida ? (QList<int>{18, 3}) : QList<int>{3});
    }
}

} // namespace
