// The epigraph rows of the activity pages of models 310 and 391 on a small
// catalogue: typed and picked codes, extensions, the quarterly refusal, the
// module boxes with their tool tips, and what a row keeps or loses.
#include "EntornoEpigrafes.h"

#include <gtest/gtest.h>

namespace {
const char* const kK71 = "Epígrafe no admitido en el modelo trimestral";
const char* const kPan42 = "Epígrafe no válido para la actividad en comisión";
const char* const kListaEpigrafes = "Régimen Simplificado - Epígrafe";
const char* const kListaExtensiones = "Seleccionar la descripción de la actividad";

struct Pagina {
    EntornoEpigrafes& entorno = EntornoEpigrafes::compartido();
    DataSetPtr datos;
    VistaPrueba vista;
    FilasEpigrafe filas;

    explicit Pagina(const PoliticaEpigrafe& politica = PoliticaEpigrafe::kModelo310, const char* idioma = "C")
        : datos(entorno.conjunto(politica.strObjeto == QLatin1String("DEC_310") ? "DEC_310" : "DEC_391")),
          vista(datos),
          filas(politica,
                politica.strObjeto == QLatin1String("DEC_310") ? std::span<const FilaEpigrafe>(kFilas310)
                                                               : std::span<const FilaEpigrafe>(kFilas391),
                vista, entorno.iva(), QLatin1String(idioma),
                politica.strObjeto == QLatin1String("DEC_310") ? QStringLiteral("2007")
                                                               : QStringLiteral("2006"),
                {QString::fromUtf8(kK71), QString::fromUtf8(kPan42)}),
          m_objeto(politica.strObjeto) {}

    QString campo(const QString& c) const { return datos->object(m_objeto)->field(c).toText(); }
    void poner(const QString& c, const QString& v) { datos->object(m_objeto)->setField(c, Value(v)); }
    // A row holding an epigraph, as memory to screen shows it.
    void epigrafe(int fila, const QString& codigo, const QString& extension = QString()) {
        const QString n = QString::number(fila);
        poner("EPI_COD_" + n, codigo);
        poner("EPIG_EXT_" + n, extension);
        poner("EPI_SEC_" + n, "1");
        poner("EPIGRAFE_" + n, "1" + codigo + extension);
        vista.m_textos["EPI_COD_" + n] = codigo;
        vista.m_textos["EPIG_EXT_" + n] = extension;
    }
    QStringList cuatroCampos(int fila) const {
        const QString n = QString::number(fila);
        return {campo("EPI_COD_" + n), campo("EPI_SEC_" + n), campo("EPIG_EXT_" + n), campo("EPIGRAFE_" + n)};
    }
    bool bloqueado(const QString& c) const { return vista.m_bloqueados.contains(c); }

private:
    QString m_objeto;
};

using Tras = FilasEpigrafe::TrasSalida;

// ---------------------------------------------------------------- typed codes

struct CasoTecleado {
    const char* nombre;
    int fila;
    const char* anterior; // the row's epigraph and the box's text when it got the focus
    const char* tecleado;
    const char* extensionElegida; // nullptr: no extension list expected; "": declined
    Tras tras;
    QStringList campos; // EPI_COD, EPI_SEC, EPIG_EXT, EPIGRAFE afterwards
    const char* caja;   // the code box afterwards
    const char* aviso;  // nullptr: none
    const PoliticaEpigrafe* politica = &PoliticaEpigrafe::kModelo310;
};

// The same treatment on both models; model 391 has no quarterly refusal and
// no commission row.
TEST(FilasEpigrafe, CodigoTecleado) {
    const PoliticaEpigrafe* const m391 = &PoliticaEpigrafe::kModelo391;
    const CasoTecleado casos[] = {
        {"valid", 1, "", "10001", nullptr, Tras::Recalcular, {"10001", "1", "", "110001"}, "10001", nullptr},
        {"changed",
         2,
         "10001",
         "10002",
         nullptr,
         Tras::Recalcular,
         {"10002", "1", "", "110002"},
         "10002",
         nullptr},
        {"not in the list",
         1,
         "10001",
         "99999",
         nullptr,
         Tras::RecalcularYElegir,
         {"", "", "", ""},
         "",
         nullptr},
        {"erased", 3, "10001", "", nullptr, Tras::Recalcular, {"", "", "", ""}, "", nullptr},
        {"commission refused",
         6,
         "",
         "10001",
         nullptr,
         Tras::RecalcularYElegir,
         {"", "", "", ""},
         "",
         kPan42},
        {"commission",
         6,
         "",
         "20001",
         nullptr,
         Tras::Recalcular,
         {"20001", "1", "", "120001"},
         "20001",
         nullptr},
        {"quarterly refusal",
         1,
         "10001",
         "10003",
         nullptr,
         Tras::RecalcularYElegir,
         {"", "", "", ""},
         "",
         kK71},
        {"fixed extension",
         4,
         "",
         "68320",
         nullptr,
         Tras::Recalcular,
         {"68320", "1", "1", "1683201"},
         "68320",
         nullptr},
        {"special, extension chosen",
         5,
         "",
         "45300",
         "2",
         Tras::Recalcular,
         {"45300", "1", "2", "1453002"},
         "45300",
         nullptr},
        // Declined: nothing stored, the box shows the row's epigraph again.
        {"special, declined",
         1,
         "10001",
         "45300",
         "",
         Tras::Vetar,
         {"10001", "1", "", "110001"},
         "10001",
         nullptr},
        {"special typed again",
         2,
         "45300",
         "45300",
         nullptr,
         Tras::Recalcular,
         {"45300", "1", "1", "1453001"},
         "45300",
         nullptr},
        {"391 valid",
         3,
         "",
         "10002",
         nullptr,
         Tras::Recalcular,
         {"10002", "1", "", "110002"},
         "10002",
         nullptr,
         m391},
        // Not in "SNA": the column is cleared and its list opens, without a message.
        {"391 not in the list",
         1,
         "10001",
         "10003",
         nullptr,
         Tras::RecalcularYElegir,
         {"", "", "", ""},
         "",
         nullptr,
         m391},
        {"391 erased", 5, "10001", "", nullptr, Tras::Recalcular, {"", "", "", ""}, "", nullptr, m391},
        {"391 special, extension chosen",
         4,
         "",
         "45300",
         "2",
         Tras::Recalcular,
         {"45300", "1", "2", "1453002"},
         "45300",
         nullptr,
         m391},
        {"391 special, declined",
         2,
         "10001",
         "45300",
         "",
         Tras::Vetar,
         {"10001", "1", "", "110001"},
         "10001",
         nullptr,
         m391},
    };
    for (const CasoTecleado& c : casos) {
        SCOPED_TRACE(c.nombre);
        Pagina p(*c.politica);
        const QString n = QString::number(c.fila);
        if (*c.anterior) p.epigrafe(c.fila, c.anterior, QLatin1String(c.anterior) == "45300" ? "1" : "");
        p.vista.teclear("EPI_COD_" + n, c.anterior, c.tecleado);
        if (c.extensionElegida) p.vista.responder(kListaExtensiones, c.extensionElegida);
        EXPECT_EQ(p.filas.alSalir(c.fila), c.tras);
        EXPECT_EQ(p.cuatroCampos(c.fila), c.campos);
        EXPECT_EQ(p.vista.texto("EPI_COD_" + n), QString::fromUtf8(c.caja));
        EXPECT_EQ(p.vista.m_avisos, c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList());
        EXPECT_EQ(p.vista.pendientes(), 0);
        if (c.tras == Tras::Vetar) {
            EXPECT_FALSE(p.vista.m_cambios);
        }
        // A typed code is recalculated by the leave step itself, once.
        EXPECT_EQ(p.vista.m_recalculos, 0);
    }
}

TEST(FilasEpigrafe310, UnCambioDeEpigrafeVaciaLaFilaYElMismoNo) {
    for (bool mismo : {false, true}) {
        Pagina p;
        p.epigrafe(1, "10001");
        p.vista.m_textos["MODULO_1_1"] = "3";
        p.vista.m_textos["INGR_EPI_1"] = "120,00";
        p.vista.m_textos["INGR_CAL_1"] = "120,00";
        p.vista.teclear("EPI_COD_1", "10001", mismo ? "10001" : "10002");
        EXPECT_EQ(p.filas.alSalir(1), Tras::Recalcular);
        EXPECT_EQ(p.vista.texto("MODULO_1_1"), mismo ? "3" : "");
        EXPECT_EQ(p.vista.texto("INGR_EPI_1"), mismo ? "120,00" : "");
        // Computed by the component, not emptied by the row.
        EXPECT_EQ(p.vista.texto("INGR_CAL_1"), "120,00");
    }
}

// ---------------------------------------------------------------- pick lists

TEST(FilasEpigrafe310, LaListaSeRepiteTrasUnRechazoTrimestralHastaQueSeDeclina) {
    Pagina p;
    p.epigrafe(1, "10001");
    p.vista.responder(kListaEpigrafes, "10003");
    p.vista.responder(kListaEpigrafes, "");
    p.filas.alElegir(1);
    EXPECT_EQ(p.vista.m_avisos, QStringList{kK71});
    EXPECT_EQ(p.vista.m_titulosListas.size(), 2);
    EXPECT_EQ(p.cuatroCampos(1), (QStringList{"", "", "", ""}));
    EXPECT_EQ(p.vista.m_foco, 1);
}

TEST(FilasEpigrafe310, UnaEleccionGuardaElEpigrafeYRecalcula) {
    Pagina p;
    p.vista.responder(kListaEpigrafes, "45300");
    p.vista.responder(kListaExtensiones, "1");
    p.filas.alElegir(2);
    EXPECT_EQ(p.cuatroCampos(2), (QStringList{"45300", "1", "1", "1453001"}));
    EXPECT_EQ(p.vista.texto("EPI_COD_2"), "45300");
    EXPECT_EQ(p.vista.m_recalculos, 1);
    EXPECT_EQ(p.vista.m_foco, 10);
    // The commission row picks from its own list.
    p.vista.responder(kListaEpigrafes, "20001");
    p.filas.alElegir(6);
    EXPECT_EQ(p.campo("EPIGRAFE_6"), "120001");
    EXPECT_EQ(p.vista.m_foco, 51);
}

// The list a refused code asks for: a choice sends the focus on as the
// list button does; declined, the focus is left where the refusal put it.
TEST(FilasEpigrafe310, LaListaTrasUnRechazoSoloMueveElFocoConUnaEleccion) {
    for (const bool elegida : {true, false}) {
        SCOPED_TRACE(elegida ? "chosen" : "declined");
        Pagina p;
        p.vista.responder(kListaEpigrafes, elegida ? "10001" : "");
        p.filas.alElegir(1, true);
        EXPECT_EQ(p.campo("EPIGRAFE_1"), elegida ? "110001" : "");
        EXPECT_EQ(p.vista.m_focos, elegida ? QList<int>{1} : QList<int>{});
    }
}

TEST(FilasEpigrafe391, UnaExtensionDeclinadaEnLaListaNoGuardaNada) {
    Pagina p(PoliticaEpigrafe::kModelo391);
    p.epigrafe(3, "10001");
    p.vista.responder(kListaEpigrafes, "45300");
    p.vista.responder(kListaExtensiones, "");
    p.filas.alElegir(3);
    EXPECT_EQ(p.cuatroCampos(3), (QStringList{"10001", "1", "", "110001"}));
    EXPECT_EQ(p.vista.m_recalculos, 0);
    EXPECT_EQ(p.vista.m_foco, 7);
}

// ---------------------------------------------------------------- extensions

TEST(FilasEpigrafe310, BotonDeExtension) {
    Pagina p;
    p.epigrafe(1, "45300", "1");
    // The same extension changes nothing; another one stores the epigraph anew.
    p.vista.responder(kListaExtensiones, "1");
    p.filas.alExtension(1);
    EXPECT_EQ(p.vista.m_recalculos, 0);
    p.vista.responder(kListaExtensiones, "2");
    p.filas.alExtension(1);
    EXPECT_EQ(p.cuatroCampos(1), (QStringList{"45300", "1", "2", "1453002"}));
    EXPECT_EQ(p.vista.texto("EPIG_EXT_1"), "2");
    EXPECT_EQ(p.vista.m_recalculos, 1);
    // An empty code box asks nothing.
    p.filas.alExtension(2);
}

TEST(FilasEpigrafe310, LaExtensionQueFaltaSePreguntaUnaVezPorFila) {
    Pagina p;
    p.epigrafe(1, "45300");
    p.epigrafe(2, "68320");
    p.vista.m_cargando = true;
    p.filas.antesDeMemPan(); // no question while loading
    p.vista.m_cargando = false;
    p.vista.responder(kListaExtensiones, "");
    p.filas.antesDeMemPan();
    p.filas.antesDeMemPan(); // declined once: left to the validation
    EXPECT_EQ(p.vista.m_titulosListas.size(), 1);
    EXPECT_EQ(p.campo("EPIGRAFE_1"), "145300");
    // A stored 68320 without extension takes "0" and shows no extension button.
    EXPECT_EQ(p.cuatroCampos(2), (QStringList{"68320", "1", "0", "1683200"}));
    EXPECT_FALSE(p.vista.m_extension.value(2));

    Pagina q;
    q.epigrafe(4, "45300");
    q.vista.responder(kListaExtensiones, "2");
    q.filas.antesDeMemPan();
    EXPECT_EQ(q.campo("EPIGRAFE_4"), "1453002");
    EXPECT_TRUE(q.vista.m_extension.value(4));
}

// ---------------------------------------------------------------- module boxes

TEST(FilasEpigrafe310, LosModulosDelEpigrafeSeAbrenConSuDescripcion) {
    Pagina p;
    p.epigrafe(1, "10002");
    p.filas.antesDeMemPan();
    // Modules 1-4 and 6 exist; 5 has no row; the epigraph has a correction index.
    for (int m = 1; m <= 6; ++m)
        EXPECT_EQ(p.bloqueado(QStringLiteral("MODULO_%1_1").arg(m)), m == 5) << m;
    EXPECT_FALSE(p.bloqueado("IND_CORR_1"));
    EXPECT_EQ(p.vista.m_ayudas.value("MODULO_2_1"), "Superficie del local");
    EXPECT_EQ(p.vista.m_ayudas.value("MODULO_6_1"), "Personal no asalariado");
    EXPECT_EQ(p.vista.m_ayudas.value("MODULO_5_1"), "");
    EXPECT_TRUE(p.vista.m_botones.value(1));
    EXPECT_FALSE(p.vista.m_extension.value(1));

    // Another epigraph: what it lacks is locked again, tool tips included.
    p.epigrafe(1, "10001");
    p.filas.antesDeMemPan();
    for (int m = 1; m <= 6; ++m)
        EXPECT_EQ(p.bloqueado(QStringLiteral("MODULO_%1_1").arg(m)), m > 2) << m;
    EXPECT_TRUE(p.bloqueado("IND_CORR_1"));
    EXPECT_EQ(p.vista.m_ayudas.value("MODULO_6_1"), "");

    // No epigraph: everything locked, no buttons.
    p.epigrafe(1, "");
    p.poner("EPI_SEC_1", "");
    p.filas.antesDeMemPan();
    for (int m = 1; m <= 6; ++m)
        EXPECT_TRUE(p.bloqueado(QStringLiteral("MODULO_%1_1").arg(m))) << m;
    EXPECT_FALSE(p.vista.m_botones.value(1));
}

TEST(FilasEpigrafe310, EpigrafesConExtensionYSuBase) {
    Pagina p;
    p.epigrafe(1, "45300", "2"); // rows of its own
    p.epigrafe(2, "68320", "1"); // the rows of 168320
    p.filas.antesDeMemPan();
    EXPECT_FALSE(p.bloqueado("MODULO_2_1"));
    EXPECT_EQ(p.vista.m_ayudas.value("MODULO_2_1"), "Potencia eléctrica");
    EXPECT_TRUE(p.vista.m_extension.value(1));
    EXPECT_FALSE(p.bloqueado("MODULO_1_2"));
    EXPECT_FALSE(p.bloqueado("IND_CORR_2"));
    EXPECT_FALSE(p.vista.m_extension.value(2));
}

TEST(FilasEpigrafe310, LaComisionAbreSuImporteSoloConEpigrafe) {
    Pagina p;
    p.datos->object("DEC_310")->setField("IMP_TRIM_COM", Value(Currency::fromUnits(250)));
    p.filas.antesDeMemPan();
    EXPECT_TRUE(p.bloqueado("IMP_TRIM_COM"));
    EXPECT_EQ(p.datos->object("DEC_310")->field("IMP_TRIM_COM").toCurrency(), Currency());
    EXPECT_FALSE(p.vista.m_botones.value(6));
    p.epigrafe(6, "20001");
    p.filas.antesDeMemPan();
    EXPECT_FALSE(p.bloqueado("IMP_TRIM_COM"));
    EXPECT_TRUE(p.vista.m_botones.value(6));
}

TEST(FilasEpigrafe391, SieteModulosYLasCuotasDelUsuario) {
    Pagina p(PoliticaEpigrafe::kModelo391, "E");
    p.epigrafe(2, "10001");
    p.filas.antesDeMemPan();
    for (int m = 1; m <= 7; ++m)
        EXPECT_EQ(p.bloqueado(QStringLiteral("MODULO_%1_2").arg(m)), m != 1 && m != 7) << m;
    EXPECT_EQ(p.vista.m_ayudas.value("MODULO_7_2"), "Mahaiak");
    EXPECT_EQ(p.vista.m_ayudas.value("MODULO_1_2"), "Soldatapeko langileak");
    EXPECT_FALSE(p.bloqueado("USU_CTA_SOP_RS_2"));
    EXPECT_FALSE(p.bloqueado("USU_CTA_MIN_RS_2"));
    EXPECT_TRUE(p.bloqueado("IND_CORR_2"));
    // A row without an epigraph keeps its user quotas locked.
    EXPECT_TRUE(p.bloqueado("USU_CTA_SOP_RS_1"));

    // Erasing the code empties the quotas and locks them with the modules.
    p.vista.m_textos["USU_CTA_SOP_RS_2"] = "10,00";
    p.vista.teclear("EPI_COD_2", "10001", "");
    EXPECT_EQ(p.filas.alSalir(2), Tras::Recalcular);
    EXPECT_EQ(p.vista.texto("USU_CTA_SOP_RS_2"), "");
    EXPECT_TRUE(p.bloqueado("USU_CTA_SOP_RS_2"));
    EXPECT_TRUE(p.bloqueado("MODULO_1_2"));
    EXPECT_FALSE(p.vista.m_botones.value(2));
}

TEST(FilasEpigrafe391, SinComprobacionTrimestralYTitulosEnEuskera) {
    Pagina p(PoliticaEpigrafe::kModelo391, "E");
    // "SNA" has no quarterly refusal; a code outside it opens the list.
    p.vista.teclear("EPI_COD_1", "", "10003");
    EXPECT_EQ(p.filas.alSalir(1), Tras::RecalcularYElegir);
    EXPECT_TRUE(p.vista.m_avisos.isEmpty());
    p.vista.responder("Araubide erraztua - Epigrafea", "10002");
    p.filas.alElegir(1);
    EXPECT_EQ(p.campo("EPIGRAFE_1"), "110002");
    EXPECT_EQ(p.vista.m_foco, 5);
}
} // namespace
