// The code checks and the activity catalogues: the contracts that the
// declarant screen and the simplified-regime pages rely on.
#include "ApoyoIVA.h"

#include "core/RuntimeError.h"

#include <gtest/gtest.h>

namespace {
// Every list type and section rejects an empty code, a blank code and the single digit "1". An
// empty type rejects even a code that SNANE accepts.
TEST(Epigrafes, UnCodigoVacioNoPerteneceANingunaLista) {
    EntornoIVA e;
    for (const char* tipo : {"SNANE", "SNAE", "SNA", "SA", "EG", "0", "1", "2"})
        for (const char* codigo : {"", "   ", "1"}) {
            QString descripcion = "sin tocar";
            EXPECT_FALSE(e.iva().booValidarEpigrafe(QLatin1String(tipo), QLatin1String(codigo), descripcion))
                << tipo << " '" << codigo << "'";
        }
    QString d;
    EXPECT_FALSE(e.iva().booValidarEpigrafe("", "64110", d));
}

// descripcion is only compared when pertenece is true.
struct CasoEpigrafe {
    const char* tipo;
    const char* codigo;
    bool pertenece;
    const char* descripcion; // Spanish
};

// The type chooses the list. SNANE, SNAE, SNA and SA take five-digit codes, while EG takes the
// six-digit code with the section digit in front, so "101100" passes and "01100" fails. Spaces
// around the code are trimmed. A digit type checks that the code starts with that section, so
// "273110" fails under "1". A seven-digit code such as "1453002" gives the text of its extension.
TEST(Epigrafes, CodigosPorTipoDeListaYPorSeccion) {
    const CasoEpigrafe casos[] = {
        {"SNANE", "64110", true, "Comercio al por menor de frutas, verduras y hortalizas"},
        {"SNANE", " 64110 ", true, "Comercio al por menor de frutas, verduras y hortalizas"},
        {"SNANE", "64680", false, ""},
        {"SNAE", "64680", true, "Comercio al por menor de labores de tabaco en régimen de comisión"},
        {"SNA", "72120", true, "Transporte por autotaxis"},
        {"SNANE", "01100", false, ""},
        {"SA", "01100", true, "Ganadería independiente: ganado bovino"},
        {"SA", "06910", true, "Explotaciones forestales de crecimiento lento"},
        {"EG", "101100", true, "Ganadería independiente: ganado bovino"},
        {"EG", "01100", false, ""},
        {"EG", "106910", false, ""},
        // By section: the section and the epigraph, from the general list first.
        {"1", "164110", true, "Comercio menor de frutas y verduras"},
        {"2", "273110", true, "Abogados"},
        {"1", "273110", false, ""},
        {"1", "145300", true, "Confección en serie de prendas de vestir y sus complementos"},
        {"1", "1453002", true,
         "Confección en serie de prendas de vestir y complementos por encargo a terceros"},
        {"1", "1683201", true, "Servicio de hospedaje en casas rurales"},
        {"1", "191100", true, "Servicios agrícolas y ganaderos"},
        {"1", "199999", false, ""},
        {"0", "000000", false, ""},
    };
    EntornoIVA e;
    for (const CasoEpigrafe& c : casos) {
        QString descripcion;
        EXPECT_EQ(e.iva().booValidarEpigrafe(QLatin1String(c.tipo), QLatin1String(c.codigo), descripcion),
                  c.pertenece)
            << c.tipo << " " << c.codigo;
        if (c.pertenece) {
            EXPECT_EQ(descripcion, QString::fromUtf8(c.descripcion)) << c.tipo << " " << c.codigo;
        }
    }
}

// FijarIdioma("E") switches the default language to Basque for later calls, including
// strDescripcionTemporada. An explicit "C" argument still gives Spanish for that one call, and the
// interface call with "E" gives the Basque text.
TEST(Epigrafes, ElIdiomaDeLaDescripcionEsElDeQuienPregunta) {
    EntornoIVA e;
    QString d;
    ASSERT_TRUE(e.iva().booValidarEpigrafe("SA", "01100", d));
    EXPECT_EQ(d, "Ganadería independiente: ganado bovino");
    e.iva().FijarIdioma("E");
    ASSERT_TRUE(e.iva().booValidarEpigrafe("SA", "01100", d));
    EXPECT_EQ(d, "Abeltzaintza independentea: behi-azienda");
    // A window opened in Spanish keeps Spanish after the switch to Basque.
    ASSERT_TRUE(e.iva().booValidarEpigrafe("SA", "01100", d, "C"));
    EXPECT_EQ(d, "Ganadería independiente: ganado bovino");
    EXPECT_EQ(e.iva().strDescripcionTemporada(60, "LISTA_TEMPORADA_310", "C"),
              "Actividad de temporada de hasta 60 días");
    EXPECT_EQ(e.iva().strDescripcionTemporada(60, "LISTA_TEMPORADA_310"),
              "60 egun arteko denboraldiko jarduera");
    // Through the interface, as the pages reach it.
    GestorIVA& interfaz = e.iva();
    ASSERT_TRUE(interfaz.booValidarEpigrafe("1", "164110", d, "E"));
    EXPECT_EQ(d, "Fruta eta barazkien txikizkako merkataritza");
}

// Lists are keyed "K_" plus the code, in code order, and keyAt is 1-based. SA has 13 items, SNANE
// 19 and SNAE 2 in this database.
TEST(Epigrafes, ListasDeSeleccionConClaveKMasCodigo) {
    EntornoIVA e;
    CollectionPtr lista;
    ASSERT_TRUE(e.iva().booListaEpigrafes("SA", lista, false, false));
    EXPECT_EQ(lista->count(), 13);
    // The model-391 page removes these six by key.
    for (const char* k : {"K_06910", "K_06920", "K_06930", "K_06940", "K_02210", "K_02410"})
        EXPECT_TRUE(lista->contains(QLatin1String(k))) << k;
    auto item = lista->object<Collection>("K_91100");
    EXPECT_EQ(item->text("CODIGO"), "91100");
    EXPECT_EQ(item->text("DES_CAS"), "Servicios agrícolas y ganaderos");
    EXPECT_EQ(item->text("DES_EUS"), "Nekazaritza- eta abeltzaintza-zerbitzuak");
    EXPECT_EQ(lista->keyAt(1), "K_01100"); // in code order

    ASSERT_TRUE(e.iva().booListaEpigrafes("SNANE", lista, false, false));
    EXPECT_EQ(lista->count(), 19);
    ASSERT_TRUE(e.iva().booListaEpigrafes("SNAE", lista, false, false));
    EXPECT_EQ(lista->count(), 2);
}

// A section list drops the section digit from the key: "273110" comes back as "K_73110". With the
// simplified flag the list comes from the simplified entries whatever the section, so "K_67210"
// and "K_01100" are in and "K_65310" is out.
TEST(Epigrafes, ListasDeLaPantallaDelDeclarante) {
    EntornoIVA e;
    CollectionPtr lista;
    // The epigraphs of a section are keyed by the epigraph alone: the screen
    // puts the picked code into the epigraph box beside the section.
    ASSERT_TRUE(e.iva().booListaEpigrafes("2", lista, true, false));
    EXPECT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->object<Collection>("K_73110")->text("DES_CAS"), "Abogados");
    ASSERT_TRUE(e.iva().booListaEpigrafes("1", lista, true, false));
    EXPECT_TRUE(lista->contains("K_65310"));
    EXPECT_TRUE(lista->contains("K_45300"));
    // The simplified regime lists its own epigraphs, whatever the section read.
    ASSERT_TRUE(e.iva().booListaEpigrafes("3", lista, true, true));
    EXPECT_TRUE(lista->contains("K_67210"));
    EXPECT_TRUE(lista->contains("K_01100"));
    EXPECT_FALSE(lista->contains("K_65310"));

    // A blank section or one without epigraphs builds no list and leaves the caller's as it was.
    CollectionPtr sinTocar = lista;
    // Each failing call returns false and leaves lista pointing at the same collection, as the
    // pointer compare on 493 shows.
    EXPECT_FALSE(e.iva().booListaEpigrafes("", lista, true, false));
    EXPECT_FALSE(e.iva().booListaEpigrafes("  ", lista, true, true));
    EXPECT_FALSE(e.iva().booListaEpigrafes("0", lista, true, false));
    EXPECT_EQ(lista, sinTocar);
}

// The extension chooses a more specific text of the epigraph. An empty or unknown extension such
// as "9" gives the base text. An unknown or empty code gives "".
TEST(Epigrafes, DescripcionConExtension) {
    EntornoIVA e;
    const std::tuple<const char*, const char*, const char*, const char*> casos[] = {
        {"191100", "1", "C", "Servicios de cría, guarda y engorde de ganado"},
        {"191100", "1", "E", "Abereak hazteko, zaintzeko eta gizentzeko zerbitzuak"},
        {"191100", "", "C", "Servicios agrícolas y ganaderos"},
        {"191100", "9", "E", "Nekazaritza- eta abeltzaintza-zerbitzuak"},
        {"172200", "2", "C", "Servicios de mudanzas"},
        {"168320", "1", "C", "Servicio de hospedaje en casas rurales"},
        {"199999", "1", "C", ""},
        {"", "", "C", ""},
    };
    for (const auto& [codigo, extension, idioma, descripcion] : casos)
        EXPECT_EQ(e.iva().strDescripcionEpigrafe(QLatin1String(codigo), QLatin1String(extension),
                                                 QLatin1String(idioma)),
                  QString::fromUtf8(descripcion))
            << codigo << " " << extension;
}

// The method returns whether the check could be made and sets r to refused. r starts true, so the
// false results on the last two rows show that r is written even when the method returns false.
// Five-digit "64110" can't be checked, while "" and "1" can and are accepted.
TEST(Epigrafes, ComprobacionDelModeloTrimestral) {
    EntornoIVA e;
    // code -> (the check could be made, refused)
    const std::tuple<const char*, bool, bool> casos[] = {
        {"1", true, false},     {"", true, false},        {"164110", true, false}, {"172120", true, true},
        {"175150", true, true}, {"199999", false, false}, {"64110", false, false},
    };
    for (const auto& [codigo, comprobado, rechazado] : casos) {
        bool r = true;
        EXPECT_EQ(e.iva().ComprobarEpigrafeTrimestral(QLatin1String(codigo), r), comprobado) << codigo;
        EXPECT_EQ(r, rechazado) << codigo;
    }
}

// The expected outputs of booModuloEpigrafe: found, sinModulo, the corrector-index flag and the
// module code.
struct CasoModulo {
    const char* epigrafe;
    int modulo;
    const char* tabla;
    const char* ejercicio;
    bool encontrado;
    bool sinModulo;
    bool indiceCorrector;
    const char* codigo;
};

// A table's rows depend on the year: EPIG_310 has none for 2004 and has rows from 2005. Modules 0
// and 7 are not found for 164110. An extension with no rows of its own, such as "1453002", uses
// its base's code "4".
TEST(Modulos, TablasDeModulosPorEjercicio) {
    const CasoModulo casos[] = {
        {"164110", 1, "EPIG_310", "2007", true, false, false, "1"},
        {"164110", 4, "EPIG_310", "2007", true, false, false, "4"},
        // A module without a row of a known activity does not apply.
        {"164110", 5, "EPIG_310", "2007", true, true, false, ""},
        {"165940", 4, "EPIG_310", "2007", true, true, false, ""},
        {"167140", 5, "EPIG_310", "2007", true, false, true, "12"},
        {"167140", 6, "EPIG_310", "2007", true, true, true, ""},
        {"1722001", 3, "EPIG_310", "2007", true, false, true, "6"},
        {"1722002", 3, "EPIG_310", "2007", true, false, false, "6"},
        // An extension without rows of its own takes its base's.
        {"1453002", 3, "EPIG_310", "2007", true, false, false, "4"},
        {"1683201", 3, "EPIG_310", "2007", true, false, true, "11"},
        {"164110", 7, "EPIG_310", "2007", false, true, false, ""},
        {"164110", 0, "EPIG_310", "2007", false, true, false, ""},
        {"164110", 1, "EPIG_310", "2004", false, true, false, ""},
        {"164110", 1, "EPIG_310", "2005", true, false, false, "1"},
        {"172120", 1, "EPIG_310", "2007", false, true, false, ""},
        {"172120", 3, "EPIG_391", "2006", true, false, true, "8"},
        {"167320", 7, "EPIG_391", "2006", true, false, true, "3"},
        {"", 1, "EPIG_391", "2006", false, true, false, ""},
    };
    EntornoIVA e;
    for (const CasoModulo& c : casos) {
        // Each output starts as the opposite of a likely result, and codigo starts as "x", so
        // every expected value shows that the method wrote it.
        bool sinModulo = false, indice = true;
        QString codigo = "x";
        EXPECT_EQ(e.iva().booModuloEpigrafe(QLatin1String(c.epigrafe), c.modulo, sinModulo, indice,
                                            QLatin1String(c.tabla), QLatin1String(c.ejercicio), codigo),
                  c.encontrado)
            << c.epigrafe << " " << c.modulo << " " << c.tabla;
        EXPECT_EQ(sinModulo, c.sinModulo) << c.epigrafe << " " << c.modulo;
        EXPECT_EQ(indice, c.indiceCorrector) << c.epigrafe << " " << c.modulo;
        EXPECT_EQ(codigo, QLatin1String(c.codigo)) << c.epigrafe << " " << c.modulo;
        // The module code keys MOD_SS.CODIGO: a number or nothing.
        bool numerico = codigo.isEmpty();
        if (!numerico) codigo.toInt(&numerico);
        EXPECT_TRUE(numerico) << c.epigrafe << " " << c.modulo;
    }
    // booIndiceCorrector follows the same year rule: 167140 has the index in 2005 and 2007 and
    // nothing in 2004.
    EXPECT_TRUE(e.iva().booIndiceCorrector("167140", "EPIG_310", "2007"));
    EXPECT_FALSE(e.iva().booIndiceCorrector("164110", "EPIG_310", "2007"));
    EXPECT_TRUE(e.iva().booIndiceCorrector("167140", "EPIG_310", "2005"));
    EXPECT_FALSE(e.iva().booIndiceCorrector("167140", "EPIG_310", "2004"));

    bool s, i;
    QString c;
    // A table name that is not a module table throws RuntimeError instead of returning false;
    // MOD_SS on 588 does the same.
    EXPECT_THROW(e.iva().booModuloEpigrafe("164110", 1, s, i, "EPIG_300; DROP TABLE X", "2007", c),
                 RuntimeError);
    EXPECT_THROW(e.iva().booIndiceCorrector("164110", "MOD_SS", "2007"), RuntimeError);
}

// A code of 0, an unknown code or a negative code gives an empty description. A list name that is
// not a seasons list, such as PERSONAS, throws.
TEST(Temporadas, DescripcionVaciaParaCeroYCodigosDesconocidos) {
    EntornoIVA e;
    EXPECT_EQ(e.iva().strDescripcionTemporada(0, "LISTA_TEMPORADA_310"), "");
    EXPECT_EQ(e.iva().strDescripcionTemporada(0, "LISTA_TEMPORADA_391"), "");
    EXPECT_EQ(e.iva().strDescripcionTemporada(999, "LISTA_TEMPORADA_310"), "");
    EXPECT_EQ(e.iva().strDescripcionTemporada(-60, "LISTA_TEMPORADA_391"), "");
    EXPECT_EQ(e.iva().strDescripcionTemporada(120, "LISTA_TEMPORADA_310"),
              "Actividad de temporada de hasta 120 días");
    // The annual list keeps its codes as text.
    EXPECT_EQ(e.iva().strDescripcionTemporada(60, "LISTA_TEMPORADA_391", "E"),
              "60 eguneko denboraldia (urtekoa)");
    EXPECT_THROW(e.iva().strDescripcionTemporada(60, "PERSONAS"), RuntimeError);
}

// hallazgo is the single expected finding in the "code:object.field:E" format of hallazgos.
struct CasoCodigo {
    const char* texto;
    const char* lista;
    bool valido;
    const char* hallazgo; // "" when none
};

// Matching ignores case and spaces around the text, and an empty text is valid. PROVINCIA accepts
// the code or the name, while SECCION accepts only the code. Each list reports its own error code
// on its own field, and an unknown list name such as CALLES throws.
TEST(CodigosDeLista, ValidarCodigoLista) {
    const CasoCodigo casos[] = {
        {"CL", "SIGLAS", true, ""},
        {" cl ", "SIGLAS", true, ""},
        {"", "SIGLAS", true, ""},
        {"XX", "SIGLAS", false, "4:DECLARANTE.SIGLAS:E"},
        {"20", "PROVINCIA", true, ""},
        {"VENZARO", "PROVINCIA", true, ""},
        {"surtena", "PROVINCIA", true, ""},
        {"NARNIA", "PROVINCIA", false, "5:DECLARANTE.PROVINCIA:E"},
        {"1", "SECCION", true, ""},
        {"0", "SECCION", true, ""},
        {"7", "SECCION", false, "6:DECLARANTE.ACT_CL:E"},
        {"Actividades empresariales", "SECCION", false, "6:DECLARANTE.ACT_CL:E"},
        {"521", "CNAE", true, ""},
        {"9999", "CNAE", false, "13:PRORRATA.PR_CNAE:E"},
        {"G", "TIPO_PRORRATA", true, ""},
        {"Z", "TIPO_PRORRATA", false, "111:PRORRATA.PR_TIPO:E"},
    };
    EntornoIVA e;
    for (const CasoCodigo& c : casos) {
        ListaErrores lista;
        // ok starts as the opposite of the expected value, so the check proves that
        // ValidarCodigoLista set it.
        bool ok = !c.valido;
        e.iva().ValidarCodigoLista(QLatin1String(c.texto), lista, QLatin1String(c.lista), ok);
        EXPECT_EQ(ok, c.valido) << c.texto << " " << c.lista;
        EXPECT_EQ(hallazgos(lista), *c.hallazgo ? QStringList{QLatin1String(c.hallazgo)} : QStringList())
            << c.texto << " " << c.lista;
    }
    ListaErrores lista;
    bool ok = true;
    EXPECT_THROW(e.iva().ValidarCodigoLista("CL", lista, "CALLES", ok), RuntimeError);
}

// booInicializar succeeds even without the siglas list and with an object manager that was never
// initialised. The missing list only shows up when a validation needs it, and that call throws.
TEST(CodigosDeLista, UnaListaQueElArranqueNoEntregoEsUnFallo) {
    EntornoIVA e;
    GestorIVA::Listas sinSiglas = listasPrueba();
    sinSiglas.siglas = nullptr;
    auto conexion = std::make_shared<ConexionBDSqlite>();
    ASSERT_TRUE(conexion->booAbrir(e.bd().path(), 0, true));
    GestorIVAMotor iva(fabricaNifPrueba());
    ASSERT_TRUE(iva.booInicializar(std::make_shared<GestorObjetosBD>(), conexion, nullptr, sinSiglas));
    ListaErrores lista;
    bool ok = true;
    EXPECT_THROW(iva.ValidarCodigoLista("CL", lista, "SIGLAS", ok), RuntimeError);
}

// r starts as the opposite of the expected result. An empty section or an empty epigraph is
// allowed, as are the four-digit "6411" and the agricultural "01100". Section 2 and the
// general-only "65310" are refused.
TEST(Simplificado, EpigrafeDelDeclaranteAdmitidoEnElRegimenSimplificado) {
    EntornoIVA e;
    // (section, epigraph) -> allowed
    const std::tuple<const char*, const char*, bool> casos[] = {
        {"1", "64110", true}, {"1", "6411", true},   {"", "64110", true},   {"1", "67210", true},
        {"1", "01100", true}, {"1", "65310", false}, {"2", "64110", false}, {"1", "", true},
    };
    for (const auto& [seccion, epigrafe, permitido] : casos) {
        auto datos = e.conjunto({"DECLARANTE"});
        e.poner(*datos, "DECLARANTE", "ACT_CL", Value(QLatin1String(seccion)));
        e.poner(*datos, "DECLARANTE", "ACT_EPI", Value(QLatin1String(epigrafe)));
        bool r = !permitido;
        e.iva().ComprobarEpigrafeSimplificado(*datos, r);
        EXPECT_EQ(r, permitido) << seccion << " " << epigrafe;
    }
}

// Shown only when the main activity's class matches the page: agricultural codes such as "01100"
// and "06910" on the agricultural page, the others on the modules page. Under model 391, "64680"
// and "06910" are not shown, and an empty or unlisted activity is never shown.
TEST(Simplificado, CasillaDeNoActividadPrincipalSoloEnLaPaginaDeSuClase) {
    EntornoIVA e;
    // (main activity, model, agricultural page, modules page) -> shown
    const std::tuple<const char*, const char*, bool, bool, bool> casos[] = {
        {"64110", "310", false, true, true}, {"64110", "310", true, false, false},
        {"64680", "310", false, true, true}, {"64680", "391", false, true, false},
        {"01100", "310", true, false, true}, {"01100", "310", false, true, false},
        {"06910", "310", true, false, true}, {"06910", "391", true, false, false},
        {"01100", "391", true, false, true}, {"72120", "391", false, true, true},
        {"", "310", false, true, false},     {"65310", "310", false, true, false},
    };
    for (const auto& [actividad, modelo, agricola, modulos, mostrar] : casos) {
        auto datos = e.conjunto({"DECLARANTE", "DECLARACION"});
        e.poner(*datos, "DECLARANTE", "ACT_CL", Value("1"));
        e.poner(*datos, "DECLARANTE", "ACT_EPI", Value(QLatin1String(actividad)));
        e.poner(*datos, "DECLARACION", "MODELO", Value(QLatin1String(modelo)));
        EXPECT_EQ(e.iva().booMostrarNoActividadPrincipal(*datos, agricola, modulos, QLatin1String(actividad),
                                                         Value("")),
                  mostrar)
            << actividad << " " << modelo << " " << agricola;
    }
}
} // namespace
