// The activities page of model 391 driven with real widgets offscreen, on the
// program's reference data: an epigraph opens its seven modules and the
// user's quotas, a change of epigraph leaves no module of the previous one
// open, the quotas follow the modules typed; the seasonal type locks the
// correction index and opens the seasonal amount, the season list's blank
// entry clears it, and emptying the column takes the season with it; a declined extension leaves the box as
// it was; the load keeps no change on a stored return and empties the main activity not carried out; Detail
// stores and opens the module grid of the column, unless the page does not validate; Accept goes on as Next
// does; the units typed ahead after a code, with Enter or Tab, reach its
// modules, and after a refused code stay in its box, under one pick list.
#include "PaginaSimplificadaPrueba.h"

#include "pages_simplified/F_ACT1.h"
#include "pages_simplified/F_MOD.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QTimer>

namespace {
class PaginaActividades391 : public PaginaSimplificadaPrueba<F_ACT3> {
protected:
    PaginaActividades391() : PaginaSimplificadaPrueba("391", "F_ACT3") {}
    void SetUp() override {
        PaginaSimplificadaPrueba::SetUp();
        poner("DECLARACION", "PERIODO", Value(QStringLiteral("0")));
    }
    // A new page on a new return, opened in the language.
    // A new page on a new return, opened in the language, with a code stored in activity 1 where one is
    // given.
    void abrirEn(const char* idioma, const char* guardado = nullptr) {
        SetUp();
        if (guardado) codigoGuardado(guardado);
        p->strIdioma = QLatin1String(idioma);
        abrir();
    }
};

TEST_F(PaginaActividades391, SieteModulosYLasCuotasDelUsuarioSeAbrenConElEpigrafe) {
    abrir();
    // Nothing is open before an epigraph.
    for (const char* c : {"MODULO_1_1", "IND_CORR_1", "USU_CTA_SOP_RS_1", "USU_CTA_MIN_RS_1", "IMP_TEMP_1",
                          "CUOTA_DEVENG_RS_1", "CUOTA_DERIV_REG_SIMP_1"})
        EXPECT_TRUE(caja(QLatin1String(c))->booBloqueado()) << c;
    EXPECT_FALSE(boton("Cmd", 2)->isEnabled());
    EXPECT_FALSE(boton("cmdL", 10)->isEnabled());

    teclear("EPI_COD_1", "67320");
    EXPECT_EQ(campo("EPIGRAFE_1"), QStringLiteral("167320"));
    // 167320 has the seven modules and a correction index.
    for (int m = 1; m <= 7; ++m)
        EXPECT_FALSE(caja(QStringLiteral("MODULO_%1_1").arg(m))->booBloqueado()) << m;
    for (const char* c : {"IND_CORR_1", "USU_CTA_SOP_RS_1", "USU_CTA_MIN_RS_1"})
        EXPECT_FALSE(caja(QLatin1String(c))->booBloqueado()) << c;
    EXPECT_TRUE(caja("CUOTA_DEVENG_RS_1")->booBloqueado());
    EXPECT_EQ(caja("MODULO_1_1")->txt()->toolTip(), QStringLiteral("Personal asalariado"));
    EXPECT_TRUE(boton("Cmd", 2)->isEnabled());
    EXPECT_TRUE(boton("cmdL", 10)->isEnabled());
    EXPECT_TRUE(Manos::foco(caja("MODULO_1_1")));

    // 10 x 12.50 = 125.00; 1 % = 1.25; 123.75; 22 % = 27.50
    teclear("MODULO_7_1", "10");
    EXPECT_EQ(importe("CUOTA_DEVENG_RS_1"), Currency::fromUnits(125));
    EXPECT_EQ(importe("CUOTA_DERIV_REG_SIMP_1"), Currency::fromPlainText(QStringLiteral("123.75")));
    EXPECT_EQ(caja("CUOTA_DERIV_REG_SIMP_1")->Text(), QStringLiteral("123,75"));
    // The user's supported quota brings the result below the minimum quota.
    teclear("USU_CTA_SOP_RS_1", "100");
    EXPECT_EQ(importe("CUOTA_SOPORT_RS_1"), Currency::fromPlainText(QStringLiteral("101.25")));
    EXPECT_EQ(importe("CUOTA_DERIV_REG_SIMP_1"), Currency::fromPlainText(QStringLiteral("27.5")));

    // Another epigraph without module 7 leaves it locked and empties the column's entries.
    p->txt(0)->Enfocar();
    teclear("EPI_COD_1", "64110");
    EXPECT_EQ(campo("EPIGRAFE_1"), QStringLiteral("164110"));
    for (int m = 1; m <= 7; ++m)
        EXPECT_EQ(caja(QStringLiteral("MODULO_%1_1").arg(m))->booBloqueado(), m > 4) << m;
    EXPECT_TRUE(caja("IND_CORR_1")->booBloqueado());
    EXPECT_TRUE(importe("MODULO_7_1").isZero());
    EXPECT_TRUE(importe("USU_CTA_SOP_RS_1").isZero());
    EXPECT_TRUE(importe("CUOTA_DERIV_REG_SIMP_1").isZero());
}

// 2006: 1 unit of module 1 of 167320 is 1.500,00 accrued; 1 % of difficult
// justification, 15,00, leaves 1.485,00, above the minimum quota (20 %, 300,00).
TEST_F(PaginaActividades391, LasUnidadesTecleadasTrasElCodigoLleganASuModulo) {
    for (const char* idioma : {"C", "E"})
        for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(std::string(idioma) + (tecla == Qt::Key_Tab ? " Tab" : " Enter"));
            SetUp();
            poner("DECLARACION", "EJERCICIO", Value(2006));
            p->strIdioma = QLatin1String(idioma);
            abrir();
            codigoYUnidadEnCola("67320", tecla);
            EXPECT_EQ(importe("CUOTA_DEVENG_RS_1"), Currency::fromUnits(1500));
            EXPECT_EQ(importe("CUOTA_DERIV_REG_SIMP_1"), Currency::fromUnits(1485));
            EXPECT_EQ(caja("CUOTA_DERIV_REG_SIMP_1")->Text(), QStringLiteral("1.485,00"));
        }
}

TEST_F(PaginaActividades391, UnCodigoRechazadoGuardaEnSuFilaLoTecleadoTrasEl) {
    for (const char* idioma : {"C", "E"})
        for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(std::string(idioma) + (tecla == Qt::Key_Tab ? " Tab" : " Enter"));
            abrirEn(idioma);
            codigoRechazadoYUnidadEnCola(tecla);
        }
}

TEST_F(PaginaActividades391, NadaSeGuardaAntesDeLaListaDeUnCodigoRechazado) {
    using T = TrasElRechazo;
    for (const char* idioma : {"C", "E"})
        for (const T luego : {T::ClicEnSiguiente, T::ClicEnAceptar, T::ListaAntesDeSoltar,
                              T::IntroYTeclaSiguiente, T::TeclaSiguienteDosVeces}) {
            SCOPED_TRACE(std::string(idioma) + " " + std::to_string(static_cast<int>(luego)));
            abrirEn(idioma, "67320");
            codigoRechazadoYLuego(luego);
        }
}

TEST_F(PaginaActividades391, LaTemporadaBloqueaElIndiceYAbreSuImporte) {
    abrir();
    teclear("EPI_COD_2", "67320");
    teclear("MODULO_1_2", "1");
    ASSERT_FALSE(caja("IND_CORR_2")->booBloqueado());
    // Declined: nothing changes but the focus, which goes to the activity's first module.
    p->txt(1)->Enfocar();
    prompts.expectChoice(QStringLiteral("Actividad de temporada"), -1);
    Manos::clic(boton("cmdL", 11));
    QTest::qWait(20);
    EXPECT_TRUE(Manos::foco(caja("MODULO_1_2")));
    EXPECT_EQ(caja("DES_TEMP_2")->Text(), QString());
    EXPECT_FALSE(caja("IND_CORR_2")->booBloqueado());

    // The types after the list's blank entry: the second is up to 120 days.
    prompts.expectChoice(QStringLiteral("Actividad de temporada"), 2);
    Manos::clic(boton("cmdL", 11));
    QTest::qWait(20);
    // The type reaches memory at once, the page is recalculated and the
    // focus is on the activity's first module.
    EXPECT_TRUE(Manos::foco(caja("MODULO_1_2")));
    EXPECT_EQ(campo("ACT_TEMP_2"), QStringLiteral("2"));
    EXPECT_EQ(caja("DES_TEMP_2")->Text(), QStringLiteral("ACTIVIDAD DE TEMPORADA DE 120 DÍAS"));
    EXPECT_TRUE(caja("IND_CORR_2")->booBloqueado());
    EXPECT_FALSE(caja("IMP_TEMP_2")->booBloqueado());
    // 1500; 15.00; 1485.00 x 1.35 = 2004.75
    EXPECT_EQ(importe("IND_TEMP_2"), Currency::fromPlainText(QStringLiteral("1.35")));
    EXPECT_EQ(importe("CUOTA_DERIV_REG_SIMP_2"), Currency::fromPlainText(QStringLiteral("2004.75")));
    teclear("IMP_TEMP_2", "900");
    EXPECT_EQ(importe("CUOTA_DERIV_REG_SIMP_2"), Currency::fromUnits(900));

    // The blank entry clears the type: the amount goes to 0 and is locked,
    // the correction index opens again and the quota is the modules' again.
    prompts.expectChoice(QStringLiteral("Actividad de temporada"), 0);
    Manos::clic(boton("cmdL", 11));
    QTest::qWait(20);
    EXPECT_EQ(campo("ACT_TEMP_2").toInt(), 0);
    EXPECT_EQ(caja("DES_TEMP_2")->Text(), QString());
    EXPECT_TRUE(importe("IMP_TEMP_2").isZero());
    EXPECT_TRUE(caja("IMP_TEMP_2")->booBloqueado());
    EXPECT_FALSE(caja("IND_CORR_2")->booBloqueado());
    EXPECT_TRUE(importe("IND_TEMP_2").isZero());
    // 1500; 15.00; 1485.00
    EXPECT_EQ(importe("CUOTA_DERIV_REG_SIMP_2"), Currency::fromUnits(1485));
    EXPECT_TRUE(Manos::foco(caja("MODULO_1_2")));
    prompts.expectChoice(QStringLiteral("Actividad de temporada"), 2);
    Manos::clic(boton("cmdL", 11));
    QTest::qWait(20);
    ASSERT_EQ(campo("ACT_TEMP_2"), QStringLiteral("2"));

    // Emptying the column takes its season, seasonal amount and quotas with it.
    p->txt(1)->Enfocar();
    teclear("EPI_COD_2", "");
    EXPECT_EQ(campo("ACT_TEMP_2"), QString());
    EXPECT_EQ(caja("DES_TEMP_2")->Text(), QString());
    EXPECT_TRUE(importe("IMP_TEMP_2").isZero());
    EXPECT_TRUE(importe("IND_TEMP_2").isZero());
    EXPECT_TRUE(importe("CUOTA_CAL_2").isZero());
    EXPECT_TRUE(caja("IMP_TEMP_2")->booBloqueado());
    EXPECT_FALSE(boton("cmdL", 11)->isEnabled());
    EXPECT_FALSE(boton("Cmd", 3)->isEnabled());
}

// A seasonal activity's accrued quota takes no correction index: choosing
// the season empties the index box, which the data set then holds as an
// unused box, and the page stores it so. 167320 of 2007, one unit of module 1
// (1.500,00): with the index 0,90, 1.350,00; 1 % = 13,50; 1.336,50 above the
// minimum 22 % = 297,00. With the season of 120 days: 1.500,00; 15,00;
// 1.485,00 above 330,00; x 1,35 = 2.004,75.
TEST_F(PaginaActividades391, LaTemporadaVaciaElIndiceQueElCalculoDejaFuera) {
    struct Caso {
        const char* idioma;
        const char* titulo;
        const char* temporada;
    };
    const Caso casos[] = {
        {"C", "Actividad de temporada", "ACTIVIDAD DE TEMPORADA DE 120 DÍAS"},
        {"E", "Denboraldiko jarduera", "120 EGUNEKO DENBORALDIKO JARDUERA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        abrirEn(c.idioma);
        teclear("EPI_COD_1", "67320");
        teclear("MODULO_1_1", "1");
        teclear("IND_CORR_1", "0,90");
        EXPECT_EQ(caja("IND_CORR_1")->Text(), QStringLiteral("0,90"));
        EXPECT_EQ(caja("CUOTA_DEVENG_RS_1")->Text(), QStringLiteral("1.350,00"));
        EXPECT_EQ(caja("CUOTA_DERIV_REG_SIMP_1")->Text(), QStringLiteral("1.336,50"));

        prompts.expectChoice(QString::fromUtf8(c.titulo), 2);
        Manos::clic(boton("cmdL", 10));
        QTest::qWait(20);
        EXPECT_EQ(caja("DES_TEMP_1")->Text(), QString::fromUtf8(c.temporada));
        EXPECT_EQ(caja("IND_CORR_1")->Text(), QString());
        EXPECT_TRUE(caja("IND_CORR_1")->booBloqueado());
        EXPECT_TRUE(importe("IND_CORR_1").isZero());
        EXPECT_EQ(caja("CUOTA_DEVENG_RS_1")->Text(), QStringLiteral("1.500,00"));
        EXPECT_EQ(caja("IND_TEMP_1")->Text(), QStringLiteral("1,35"));
        EXPECT_EQ(caja("CUOTA_DERIV_REG_SIMP_1")->Text(), QStringLiteral("2.004,75"));

        // Stored as shown: the index box as an unused box holds it.
        const int guardados = registro->intGuardados;
        Manos::clic(boton("Cmd", 0));
        ASSERT_TRUE(p->booAceptar);
        EXPECT_EQ(registro->intGuardados, guardados + 1);
        const DataObject& guardado = *p->colDatosGuardados->object(M);
        auto guardadoComo = [&](const char* campo) {
            return e.globales->objGestorObjetos->vntValor(M, QLatin1String(campo), guardado).toCurrency();
        };
        EXPECT_TRUE(guardadoComo("IND_CORR_1").isZero());
        EXPECT_EQ(guardadoComo("CUOTA_DEVENG_RS_1"), Currency::fromUnits(1500));
        EXPECT_EQ(guardadoComo("CUOTA_DERIV_REG_SIMP_1"), Currency::fromPlainText(QStringLiteral("2004.75")));
    }
}

TEST_F(PaginaActividades391, UnaExtensionDeclinadaDejaLaCajaComoEstaba) {
    abrir();
    prompts.expectChoice(QStringLiteral("Seleccionar la descripción de la actividad"), -1);
    teclear("EPI_COD_3", "45300");
    EXPECT_EQ(caja("EPI_COD_3")->Text(), QString());
    EXPECT_EQ(campo("EPI_COD_3"), QString());
    EXPECT_EQ(campo("EPIGRAFE_3"), QString());
    EXPECT_FALSE(p->booCambios());

    prompts.expectChoice(QStringLiteral("Seleccionar la descripción de la actividad"), 0);
    teclear("EPI_COD_3", "45300");
    EXPECT_EQ(campo("EPIGRAFE_3"), QStringLiteral("1453001"));
    EXPECT_TRUE(boton("cmdL", 7)->isVisible());
}

// A stored return whose first module holds a value keeps no change after the
// load; a new one recalculates on the first box left.
TEST_F(PaginaActividades391, LaCargaSoloMarcaCambiosSinElPrimerModulo) {
    for (const bool conModulo : {true, false}) {
        SetUp();
        poner("DEC_391", "EPI_COD_1", Value(QStringLiteral("41910")));
        poner("DEC_391", "EPI_SEC_1", Value(QStringLiteral("1")));
        poner("DEC_391", "EPIGRAFE_1", Value(QStringLiteral("141910")));
        if (conModulo) poner("DEC_391", "MODULO_1_1", Value(Currency::fromUnits(1)));
        abrir();
        EXPECT_EQ(p->booCambios(), !conModulo) << conModulo;
        EXPECT_FALSE(caja("MODULO_1_1")->booBloqueado()) << conModulo;
        p->close();
    }
}

TEST_F(PaginaActividades391, LaActividadPrincipalNoEjercidaSeVaciaAlCargar) {
    poner("DECLARANTE", "ACT_EPI", Value(QStringLiteral("41910")));
    poner("DEC_391", "NO_ACT_PPAL", Value(QStringLiteral("S")));
    poner("DEC_391", "EPI_COD_1", Value(QStringLiteral("41910")));
    poner("DEC_391", "EPI_SEC_1", Value(QStringLiteral("1")));
    poner("DEC_391", "EPIGRAFE_1", Value(QStringLiteral("141910")));
    poner("DEC_391", "MODULO_1_1", Value(Currency::fromUnits(2)));
    abrir();
    EXPECT_EQ(caja("EPI_COD_1")->Text(), QString());
    EXPECT_EQ(campo("EPIGRAFE_1"), QString());
    EXPECT_TRUE(importe("MODULO_1_1").isZero());
    EXPECT_TRUE(importe("CUOTA_DERIV_REG_SIMP_1").isZero());
    EXPECT_TRUE(caja("MODULO_1_1")->booBloqueado());
}

// The main-activity box on activity 1: ticked while activity 1 holds the
// main activity empties it, ticked while it holds another does nothing,
// unticked while it is empty puts the main activity back as a typed code.
TEST_F(PaginaActividades391, LaCasillaDeActividadPrincipal) {
    struct Caso {
        const char* nombre;
        const char* codigo; // activity 1 before the click
        bool marcar;
        const char* despues; // EPIGRAFE_1 afterwards
    };
    const Caso casos[] = {
        {"ticked on the main activity", "41910", true, ""},
        {"ticked on another activity", "64110", true, "164110"},
        {"unticked on an empty column", "", false, "141910"},
        {"unticked on another activity", "64110", false, "164110"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        poner("DECLARANTE", "ACT_EPI", Value(QStringLiteral("41910")));
        poner("DEC_391", "NO_ACT_PPAL", Value(QString::fromLatin1(c.marcar ? "N" : "S")));
        if (*c.codigo) {
            poner("DEC_391", "EPI_COD_1", Value(QString::fromLatin1(c.codigo)));
            poner("DEC_391", "EPI_SEC_1", Value(QStringLiteral("1")));
            poner("DEC_391", "EPIGRAFE_1", Value(QStringLiteral("1") + QLatin1String(c.codigo)));
        }
        abrir();
        auto* casilla = p->control<QCheckBox>(QStringLiteral("chk"), 0);
        casilla->setVisible(true);
        casilla->setChecked(c.marcar);
        QTest::qWait(10);
        EXPECT_EQ(campo("EPIGRAFE_1"), QLatin1String(c.despues));
        p->close();
    }
}

TEST_F(PaginaActividades391, DetalleGuardaYAbreLaRejillaDeLaColumnaSalvoConUnError) {
    abrir();
    teclear("EPI_COD_4", "64110");
    teclear("MODULO_1_4", "1");
    int fila = 0;
    QString pantalla;
    auto cerrarRejilla = [&] {
        QTimer::singleShot(0, [&] {
            if (auto* dlg = qobject_cast<F_MOD*>(QApplication::activeModalWidget())) {
                fila = dlg->intEpigrafe;
                pantalla = QLatin1String(dlg->definicion().pantalla);
                dlg->close();
            }
        });
    };
    cerrarRejilla();
    Manos::clic(boton("Cmd", 5));
    EXPECT_EQ(registro->intGuardados, 1);
    EXPECT_EQ(fila, 4);
    EXPECT_EQ(pantalla, QStringLiteral("F_MOD_391"));
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->booSiguiente);

    // An epigraph without figures for the return's year blocks the store,
    // and the grid stays closed.
    fila = 0;
    poner("DECLARACION", "EJERCICIO", Value(2004));
    prompts.expectMessage(QString());
    cerrarRejilla();
    Manos::clic(boton("Cmd", 5));
    QTest::qWait(20);
    EXPECT_EQ(registro->intGuardados, 1);
    EXPECT_EQ(fila, 0);
    EXPECT_TRUE(p->isVisible());
}

// A figure too large for the calculation (the correction index 9.999.999 on
// the largest units of a module) is refused at its box, in the page's
// language and naming the box: the box and every figure of the page are as
// they were before it was typed, the focus is back in it, and Aceptar then
// stores without a further box.
TEST_F(PaginaActividades391, UnaCifraQueElCalculoNoAdmiteSeRechazaEnSuCaja) {
    struct Caso {
        const char* idioma;
        const char* texto;
        const char* titulo;
    };
    const Caso casos[] = {
        {"C",
         "La cifra de la casilla 09 (Actividad 1: índice corrector) es demasiado grande para calcular la "
         "declaración. La casilla recupera su valor anterior.",
         "Actividades en régimen simplificado (resumen anual)"},
        {"E",
         "09. laukiko zifra (1. jarduera: indize zuzentzailea) handiegia da aitorpena kalkulatzeko. Laukiak "
         "aurreko balioa berreskuratzen du.",
         "Araubide erraztuko jarduerak (urteko laburpena)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        abrirEn(c.idioma);
        teclear("EPI_COD_1", "67320");
        teclear("MODULO_7_1", "9999999,99");
        // 9,999,999.99 x 12.50 = 124,999,999.875, to cents 124,999,999.88
        ASSERT_EQ(importe("CUOTA_DEVENG_RS_1"), Currency::fromPlainText(QStringLiteral("124999999.88")));
        const DataObjectPtr antes = p->colDatos->object(M)->copy();
        QMap<QString, QString> textos;
        for (const ctlTextBox* b : p->findChildren<ctlTextBox*>())
            textos[b->objectName()] = b->Text();
        prompts.clear();
        const int guardados = registro->intGuardados;

        prompts.expectMessage(QString::fromUtf8(c.texto));
        teclear("IND_CORR_1", "9999999");
        ASSERT_EQ(prompts.calls().size(), 1u);
        EXPECT_EQ(prompts.last().text, QString::fromUtf8(c.texto));
        EXPECT_EQ(prompts.last().title, QString::fromUtf8(c.titulo));
        EXPECT_EQ(prompts.last().style, Msg::Exclamation);
        EXPECT_EQ(caja("IND_CORR_1")->Text(), QString());
        EXPECT_TRUE(Manos::foco(caja("IND_CORR_1")));
        for (const QString& f : antes->fieldNames())
            EXPECT_EQ(p->colDatos->object(M)->field(f), antes->field(f)) << f.toStdString();
        for (const ctlTextBox* b : p->findChildren<ctlTextBox*>())
            EXPECT_EQ(b->Text(), textos.value(b->objectName())) << b->objectName().toStdString();
        EXPECT_FALSE(p->booCambios());

        Manos::clic(boton("Cmd", 0));
        EXPECT_EQ(prompts.calls().size(), 1u);
        EXPECT_FALSE(p->isVisible());
        EXPECT_TRUE(p->booAceptar);
        EXPECT_EQ(registro->intGuardados, guardados + 1);
    }
}

TEST_F(PaginaActividades391, AceptarSigueComoSiguiente) {
    abrir();
    teclear("EPI_COD_1", "41910");
    Manos::clic(boton("Cmd", 0));
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(p->booAceptar);
    EXPECT_TRUE(p->booSiguiente);
    EXPECT_EQ(registro->intGuardados, 1);
}
} // namespace
