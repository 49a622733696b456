// The activities page of model 310 driven with real widgets offscreen, on the
// program's reference data: a typed epigraph opens exactly its modules, with
// their descriptions as tool tips, and the payment follows the modules typed;
// a special epigraph asks for its extension, and declining it vetoes the
// leave; an epigraph the quarterly model refuses is refused with its message;
// emptying a row empties its fields; Detail stores the page and opens the
// module grid of the row; Accept goes on as Next does; a season is applied
// as soon as it is picked and its list's blank entry clears it, and an
// erased seasonal activity leaves no payment behind; the main activity not
// carried out, at load and by the box, on activity 1 or the commission row;
// the units typed ahead after a code, with Enter or Tab, reach its modules;
// after a refused code they stay in its box, under one pick list.
#include "PaginaSimplificadaPrueba.h"
#include "support/TeclaDeAcceso.h"

#include "pages_simplified/F_ACT1.h"
#include "pages_simplified/F_MOD.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

namespace {
class PaginaActividades : public PaginaSimplificadaPrueba<F_ACT1> {
protected:
    PaginaActividades() : PaginaSimplificadaPrueba("310", "F_ACT1") {}
    void SetUp() override {
        PaginaSimplificadaPrueba::SetUp();
        poner("DECLARACION", "PERIODO", Value(QStringLiteral("1")));
        abrir();
    }
    // A new page on a new return, opened in the language.
    // A new page on a new return, opened in the language, with a code stored in activity 1 where one is
    // given.
    void abrirEn(const char* idioma, const char* guardado = nullptr) {
        p->close();
        PaginaSimplificadaPrueba::SetUp();
        poner("DECLARACION", "PERIODO", Value(QStringLiteral("1")));
        if (guardado) codigoGuardado(guardado);
        p->strIdioma = QLatin1String(idioma);
        abrir();
    }
    // A button pressed as the user does: by its access key with the focus where it stands, or by a click.
    void pulsar(DataScreen::Rol rol, bool porTecla) {
        QPushButton* b = boton("Cmd", p->intBoton(rol));
        if (porTecla)
            teclaDeAcceso(b);
        else
            QTest::mouseClick(b, Qt::LeftButton);
    }
};

TEST_F(PaginaActividades, UnEpigrafeAbreSusModulosConSuDescripcionYCalculaElIngreso) {
    teclear("EPI_COD_1", "64110");
    EXPECT_EQ(campo("EPIGRAFE_1"), QStringLiteral("164110"));
    EXPECT_EQ(campo("EPI_SEC_1"), QStringLiteral("1"));
    // 164110 has modules 1 to 4 and no correction index.
    for (int m = 1; m <= 6; ++m)
        EXPECT_EQ(caja(QStringLiteral("MODULO_%1_1").arg(m))->booBloqueado(), m > 4) << m;
    EXPECT_TRUE(caja("IND_CORR_1")->booBloqueado());
    EXPECT_EQ(caja("MODULO_1_1")->txt()->toolTip(), QStringLiteral("Personal asalariado"));
    // The other activities stay closed.
    EXPECT_TRUE(caja("MODULO_1_2")->booBloqueado());
    EXPECT_TRUE(boton("Cmd", 3)->isEnabled());
    EXPECT_FALSE(boton("Cmd", 4)->isEnabled());
    // The focus went on to the activity's first module, and the highlight with it.
    EXPECT_TRUE(Manos::foco(caja("MODULO_1_1")));
    EXPECT_EQ(Manos::resaltadas(p.get()), QList<ctlTextBox*>{caja("MODULO_1_1")});

    // 2 x 1500 = 3000, at 3 % in 2007: 90.00 a quarter.
    teclear("MODULO_1_1", "2");
    EXPECT_EQ(Value(campo("PORCEN_EPI_1")).toCurrency(), Currency::fromUnits(3));
    EXPECT_EQ(Value(campo("INGR_EPI_1")).toCurrency(), Currency::fromUnits(90));
    EXPECT_EQ(caja("INGR_EPI_1")->Text(), QStringLiteral("90,00"));
}

// The first quarter of 2007: 1 unit of module 1 of 164110 (1.500,00) at 3 %
// is 45,00 on account.
TEST_F(PaginaActividades, LasUnidadesTecleadasTrasElCodigoLleganASuModulo) {
    for (const char* idioma : {"C", "E"})
        for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(std::string(idioma) + (tecla == Qt::Key_Tab ? " Tab" : " Enter"));
            abrirEn(idioma);
            codigoYUnidadEnCola("64110", tecla);
            EXPECT_EQ(importe("INGR_EPI_1"), Currency::fromUnits(45));
            EXPECT_EQ(caja("INGR_EPI_1")->Text(), QStringLiteral("45,00"));
        }
}

TEST_F(PaginaActividades, UnCodigoRechazadoGuardaEnSuFilaLoTecleadoTrasEl) {
    for (const char* idioma : {"C", "E"})
        for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(std::string(idioma) + (tecla == Qt::Key_Tab ? " Tab" : " Enter"));
            abrirEn(idioma);
            codigoRechazadoYUnidadEnCola(tecla);
        }
}

// A code the list refuses, typed over a stored one and followed at once by a
// click on Siguiente or Aceptar, or by Siguiente's key read in the same
// batch, is refused by its list alone: nothing is stored before the list
// has been answered.
TEST_F(PaginaActividades, NadaSeGuardaAntesDeLaListaDeUnCodigoRechazado) {
    using T = TrasElRechazo;
    for (const char* idioma : {"C", "E"})
        for (const T luego : {T::ClicEnSiguiente, T::ClicEnAceptar, T::ListaAntesDeSoltar,
                              T::IntroYTeclaSiguiente, T::TeclaSiguienteDosVeces}) {
            SCOPED_TRACE(std::string(idioma) + " " + std::to_string(static_cast<int>(luego)));
            abrirEn(idioma, "64110");
            codigoRechazadoYLuego(luego);
        }
}

// The list a refused code asked for holds back the next refusal's only
// while it is to come: once answered, another refused code has its own.
TEST_F(PaginaActividades, OtroCodigoRechazadoTrasLaListaTieneLaSuya) {
    for (int vez = 1; vez <= 2; ++vez) {
        prompts.expectChoice(listaEpigrafes(), -1);
        Manos::escribir(caja("EPI_COD_1"), QStringLiteral("99999"));
        Manos::tab();
        ASSERT_TRUE(TeclasEnCola(p.get()).entregar());
        EXPECT_EQ(prompts.calls().size(), static_cast<std::size_t>(vez));
    }
}

// Cancelar and Ayuda take nothing from the page: their keys act as their
// clicks, whatever the code box holds. Cancelar closes the page with nothing
// stored and the refused code's list is not asked; Ayuda shows the help, and
// the list comes after it.
TEST_F(PaginaActividades, CancelarYAyudaHacenConSuTeclaLoQueConSuClic) {
    for (const char* idioma : {"C", "E"})
        for (const bool porTecla : {true, false}) {
            SCOPED_TRACE(std::string(idioma) + (porTecla ? " key" : " click"));
            abrirEn(idioma);
            const int guardados = registro->intGuardados;
            prompts.clear();
            Manos::escribir(caja("EPI_COD_1"), QStringLiteral("99999"));
            pulsar(DataScreen::Rol::Cancelar, porTecla);
            QCoreApplication::processEvents();
            EXPECT_FALSE(p->isVisible());
            EXPECT_EQ(p->rolCierre(), DataScreen::Rol::Ninguno);
            EXPECT_EQ(registro->intGuardados, guardados);
            EXPECT_TRUE(prompts.calls().empty());

            abrirEn(idioma);
            const qsizetype ayudas = e.principal.ayudas.size();
            prompts.clear();
            prompts.expectChoice(listaEpigrafes(), -1);
            Manos::escribir(caja("EPI_COD_1"), QStringLiteral("99999"));
            pulsar(DataScreen::Rol::Ayuda, porTecla);
            ASSERT_TRUE(TeclasEnCola(p.get()).entregar());
            EXPECT_EQ(e.principal.ayudas.size(), ayudas + 1);
            EXPECT_EQ(prompts.calls().size(), 1u);
            EXPECT_TRUE(p->isVisible());
            EXPECT_EQ(registro->intGuardados, guardados);
        }
}

// A question the code's leave step asked (its extension), declined, keeps
// Siguiente's key from acting: the page stays open with nothing stored.
TEST_F(PaginaActividades, UnaPreguntaDeclinadaAlSalirDetieneLaTeclaDeSiguiente) {
    const int guardados = registro->intGuardados;
    prompts.expectChoice(QStringLiteral("Seleccionar la descripción de la actividad"), -1);
    Manos::escribir(caja("EPI_COD_1"), QStringLiteral("45300"));
    pulsar(DataScreen::Rol::Siguiente, true);
    ASSERT_TRUE(TeclasEnCola(p.get()).entregar());
    EXPECT_EQ(prompts.calls().size(), 1u);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->rolCierre(), DataScreen::Rol::Ninguno);
    EXPECT_EQ(registro->intGuardados, guardados);
}

// A module's units in the screen form of every amount, thousands points
// included, and read back as typed when the page goes to memory again.
TEST_F(PaginaActividades, LasUnidadesSeMuestranConPuntosDeMiles) {
    teclear("EPI_COD_1", "64110");
    teclear("MODULO_1_1", "1000");
    EXPECT_EQ(caja("MODULO_1_1")->Text(), QStringLiteral("1.000,00"));
    teclear("MODULO_2_1", "2,5");
    EXPECT_EQ(caja("MODULO_2_1")->Text(), QStringLiteral("2,50"));
    EXPECT_EQ(Value(campo("MODULO_1_1")).toCurrency(), Currency::fromUnits(1000));
    EXPECT_EQ(caja("MODULO_1_1")->Text(), QStringLiteral("1.000,00"));
}

TEST_F(PaginaActividades, UnEpigrafeEspecialPideSuExtensionYRechazarlaVetaLaSalida) {
    prompts.expectChoice(QStringLiteral("Seleccionar la descripción de la actividad"), -1);
    teclear("EPI_COD_1", "45300");
    // Declined: the box and the row are as before the typing.
    EXPECT_EQ(caja("EPI_COD_1")->Text(), QString());
    EXPECT_EQ(campo("EPI_COD_1"), QString());
    EXPECT_EQ(campo("EPIGRAFE_1"), QString());
    EXPECT_FALSE(p->booCambios());

    prompts.expectChoice(QStringLiteral("Seleccionar la descripción de la actividad"), 1);
    teclear("EPI_COD_1", "45300");
    EXPECT_EQ(campo("EPIG_EXT_1"), QStringLiteral("2"));
    EXPECT_EQ(campo("EPIGRAFE_1"), QStringLiteral("1453002"));
    EXPECT_TRUE(boton("cmdL", 6)->isVisible());
    EXPECT_FALSE(caja("MODULO_3_1")->booBloqueado());
}

TEST_F(PaginaActividades, UnEpigrafeQueElTrimestralNoAdmiteSeRechazaConSuMensaje) {
    prompts.expectMessage(QStringLiteral("Este epígrafe no puede declararse en el modelo trimestral."));
    prompts.expectChoice(QStringLiteral("Régimen Simplificado - Epígrafe"), -1);
    teclear("EPI_COD_2", "72120");
    QTest::qWait(20);
    EXPECT_EQ(prompts.messageCount(), 1);
    // The message under the page's caption, then the list to pick another.
    ASSERT_EQ(prompts.calls().size(), 2u);
    EXPECT_EQ(prompts.calls()[0].title, p->windowTitle());
    EXPECT_EQ(campo("EPI_COD_2"), QString());
    EXPECT_EQ(campo("EPIGRAFE_2"), QString());
    EXPECT_TRUE(caja("MODULO_1_2")->booBloqueado());
}

TEST_F(PaginaActividades, VaciarUnaFilaVaciaSusCampos) {
    teclear("EPI_COD_1", "64110");
    teclear("MODULO_1_1", "2");
    ASSERT_EQ(Value(campo("INGR_EPI_1")).toCurrency(), Currency::fromUnits(90));
    teclear("EPI_COD_1", "");
    for (const char* c : {"EPI_COD_1", "EPI_SEC_1", "EPIG_EXT_1", "EPIGRAFE_1"})
        EXPECT_EQ(campo(QLatin1String(c)), QString()) << c;
    EXPECT_EQ(caja("MODULO_1_1")->Text(), QString());
    EXPECT_TRUE(caja("MODULO_1_1")->booBloqueado());
    EXPECT_TRUE(Value(campo("MODULO_1_1")).toCurrency().isZero());
    EXPECT_TRUE(Value(campo("INGR_EPI_1")).toCurrency().isZero());
    EXPECT_FALSE(boton("Cmd", 3)->isEnabled());
    // No season, as a new return has it.
    EXPECT_EQ(campo("ACT_TEMP_1"), QString());
}

TEST_F(PaginaActividades, DetalleGuardaLaPaginaYAbreLaRejillaDeLaFila) {
    teclear("EPI_COD_2", "64110");
    teclear("MODULO_1_2", "1");
    int fila = 0;
    QString pantalla;
    QTimer::singleShot(0, [&] {
        if (auto* dlg = qobject_cast<F_MOD*>(QApplication::activeModalWidget())) {
            fila = dlg->intEpigrafe;
            pantalla = QLatin1String(dlg->definicion().pantalla);
            dlg->close();
        }
    });
    Manos::clic(boton("Cmd", 4));
    EXPECT_EQ(registro->intGuardados, 1);
    EXPECT_EQ(fila, 2);
    EXPECT_EQ(pantalla, QStringLiteral("F_MOD_310"));
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->booAceptar);
    EXPECT_FALSE(p->booSiguiente);
}

// What a page shows of its boxes and buttons, by control name; a locked
// box in the colour of a locked box (an open one's colour follows the focus).
QStringList estado(const F_ACT1& pagina) {
    QStringList r;
    for (const ctlTextBox* c : pagina.findChildren<ctlTextBox*>())
        r << QStringLiteral("%1 bloqueado=%2 gris=%3 ayuda='%4' texto='%5'")
                 .arg(c->objectName())
                 .arg(c->booBloqueado())
                 .arg(!c->booBloqueado() || c->booComoBloqueado(true))
                 .arg(c->txt()->toolTip(), c->Text());
    for (const QPushButton* b : pagina.findChildren<QPushButton*>())
        r << QStringLiteral("%1 activo=%2 visible=%3")
                 .arg(b->objectName())
                 .arg(b->isEnabled())
                 .arg(b->isVisibleTo(&pagina));
    r.sort();
    return r;
}

// Each leave decides the rows' boxes again but sets only those that change:
// after epigraphs typed, replaced and emptied, modules typed and a season
// chosen, the page shows what a page opened afresh on the same data shows.
TEST_F(PaginaActividades, TrasVariasSalidasLaPaginaMuestraLoQueMuestraAbiertaDeNuevo) {
    teclear("EPI_COD_1", "67140"); // modules 1 to 5 and a correction index
    teclear("MODULO_1_1", "2");
    teclear("IND_CORR_1", "1,1");
    prompts.expectChoice(QStringLiteral("Actividad de temporada"), 1);
    Manos::clic(boton("cmdL", 11));
    Manos::tab();
    QTest::qWait(10);
    teclear("EPI_COD_2", "67320"); // six modules
    teclear("MODULO_6_2", "3");
    teclear("EPI_COD_2", "65940"); // module 4 does not apply
    teclear("EPI_COD_3", "64110");
    teclear("EPI_COD_3", "");
    teclear("EPI_COD_1", "64110"); // four modules, no index
    teclear("MODULO_2_1", "1");
    EXPECT_TRUE(caja("MODULO_5_1")->booBloqueado());
    EXPECT_TRUE(caja("IND_CORR_1")->booBloqueado());
    EXPECT_TRUE(caja("MODULO_4_2")->booBloqueado());
    EXPECT_FALSE(caja("MODULO_3_2")->booBloqueado());
    ASSERT_EQ(prompts.messageCount(), 0);
    const QStringList antes = estado(*p);

    F_ACT1 otra;
    otra.objDeclaracion = registro;
    otra.colDatos = p->colDatos->copy();
    otra.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
    QTest::qWait(20);
    const QStringList despues = estado(otra);
    EXPECT_EQ(antes.size(), despues.size());
    for (qsizetype i = 0; i < std::min(antes.size(), despues.size()); ++i)
        EXPECT_EQ(antes[i].toStdString(), despues[i].toStdString());
}

TEST_F(PaginaActividades, AceptarSigueComoSiguiente) {
    teclear("EPI_COD_1", "64110");
    Manos::clic(boton("Cmd", 0));
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->rolCierre(), DataScreen::Rol::Aceptar);
    EXPECT_TRUE(p->booAceptar);
    EXPECT_TRUE(p->booSiguiente);
    EXPECT_EQ(registro->intGuardados, 1);
}
// A season picked is applied at once, without leaving another box, and the
// focus goes on to the seasonal amount it opened; the list's blank entry
// clears the type: the amount goes back to 0 and is locked, and the
// correction index opens again.
TEST_F(PaginaActividades, LaTemporadaSeAplicaAlElegirlaYLaEntradaEnBlancoLaQuita) {
    teclear("EPI_COD_2", "67320");
    teclear("MODULO_1_2", "1");
    // 1 x 1.500 at 6 %: 90,00.
    ASSERT_EQ(importe("INGR_EPI_2"), Currency::fromUnits(90));
    ASSERT_FALSE(caja("IND_CORR_2")->booBloqueado());

    // The types after the blank entry: the first is up to 60 days (index 1,5).
    prompts.expectChoice(QStringLiteral("Actividad de temporada"), 1);
    Manos::clic(boton("cmdL", 12));
    QTest::qWait(20);
    EXPECT_EQ(campo("ACT_TEMP_2"), QStringLiteral("1"));
    EXPECT_EQ(caja("DES_TEMP_2")->Text(), QStringLiteral("ACTIVIDAD DE TEMPORADA DE 60 DÍAS"));
    // 1.500 x 1,5 x 6 % = 135,00.
    EXPECT_EQ(caja("INGR_EPI_2")->Text(), QStringLiteral("135,00"));
    EXPECT_TRUE(caja("IND_CORR_2")->booBloqueado());
    EXPECT_FALSE(caja("IMP_TEMP_2")->booBloqueado());
    EXPECT_TRUE(Manos::foco(caja("IMP_TEMP_2")));
    teclear("IMP_TEMP_2", "500");
    ASSERT_EQ(importe("IMP_TEMP_2"), Currency::fromUnits(500));

    prompts.expectChoice(QStringLiteral("Actividad de temporada"), 0);
    Manos::clic(boton("cmdL", 12));
    QTest::qWait(20);
    EXPECT_EQ(campo("ACT_TEMP_2").toInt(), 0);
    EXPECT_EQ(caja("DES_TEMP_2")->Text(), QString());
    EXPECT_TRUE(importe("IMP_TEMP_2").isZero());
    EXPECT_TRUE(caja("IMP_TEMP_2")->booBloqueado());
    EXPECT_FALSE(caja("IND_CORR_2")->booBloqueado());
    EXPECT_EQ(importe("INGR_EPI_2"), Currency::fromUnits(90));
    EXPECT_EQ(caja("INGR_EPI_2")->Text(), QStringLiteral("90,00"));
}

// A seasonal activity with the user's own payment, then its epigraph
// erased: its payment goes with it, on the page and in the totals of the
// later pages held in memory.
TEST_F(PaginaActividades, UnaActividadDeTemporadaBorradaNoDejaSuIngreso) {
    teclear("EPI_COD_1", "67320");
    teclear("MODULO_1_1", "1");
    prompts.expectChoice(QStringLiteral("Actividad de temporada"), 1);
    Manos::clic(boton("cmdL", 11));
    QTest::qWait(20);
    teclear("IMP_TEMP_1", "500");
    ASSERT_EQ(importe("INGR_EPI_1"), Currency::fromUnits(500));
    ASSERT_EQ(importe("TOT_INGR_CTA"), Currency::fromUnits(500));

    p->txt(0)->Enfocar();
    teclear("EPI_COD_1", "");
    for (const char* c : {"INGR_EPI_1", "IMP_TEMP_1", "TOT_INGR_CTA", "RES_REG_SIMPL", "RESULTADO"})
        EXPECT_TRUE(importe(QLatin1String(c)).isZero()) << c;
    EXPECT_TRUE(caja("INGR_EPI_1")->Text().isEmpty() || caja("INGR_EPI_1")->Text() == QStringLiteral("0,00"))
        << caja("INGR_EPI_1")->Text().toStdString();
    EXPECT_EQ(campo("ACT_TEMP_1").toInt(), 0);
}

// The main activity not carried out in the period (64110 on activity 1, or
// the commission activity 65950 on row 6): at load, a return marked so
// opens without it; ticking the box empties the row that holds it, activity
// 1 first; unticking puts it back into activity 1, or into the commission
// row when activity 1 is taken, where it is checked against the commission
// list (64110 is refused with its message); the focus then goes to the
// row's first box.
TEST_F(PaginaActividades, LaActividadPrincipalNoEjercida) {
    struct Caso {
        const char* nombre;
        const char* principal;
        const char *fila1, *fila6; // the epigraphs stored in activity 1 and row 6
        const char* noEjercida;    // NO_ACT_PPAL as stored
        int marcar;                // -1: nothing clicked; 0 unticked; 1 ticked
        const char *epigrafe1, *epigrafe6;
        const char* aviso; // nullptr: none
        int foco;          // the box with the focus afterwards; -1 not looked at
    };
    const char* const kComision = "El epígrafe no corresponde a la actividad de comisionistas.";
    const Caso casos[] = {
        {"load", "64110", "64110", "", "S", -1, "", "", nullptr, -1},
        {"load, another activity", "64110", "65940", "", "S", -1, "165940", "", nullptr, -1},
        {"ticked on activity 1", "64110", "64110", "", "N", 1, "", "", nullptr, -1},
        {"ticked on the commission row", "65950", "64110", "65950", "N", 1, "164110", "", nullptr, -1},
        {"unticked, activity 1 empty", "64110", "", "", "S", 0, "164110", "", nullptr, 1},
        {"unticked, into the commission row", "65950", "64110", "", "S", 0, "164110", "165950", nullptr, 51},
        {"unticked, refused by the commission row", "64110", "65940", "", "S", 0, "165940", "", kComision,
         -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        p->close();
        PaginaSimplificadaPrueba::SetUp();
        poner("DECLARACION", "PERIODO", Value(QStringLiteral("1")));
        poner("DECLARANTE", "ACT_EPI", Value(QLatin1String(c.principal)));
        poner("DEC_310", "NO_ACT_PPAL", Value(QLatin1String(c.noEjercida)));
        for (const auto& [fila, codigo] : {std::pair{1, c.fila1}, std::pair{6, c.fila6}}) {
            if (!*codigo) continue;
            const QString n = QString::number(fila);
            poner(M, QStringLiteral("EPI_COD_") + n, Value(QLatin1String(codigo)));
            poner(M, QStringLiteral("EPI_SEC_") + n, Value(QStringLiteral("1")));
            poner(M, QStringLiteral("EPIGRAFE_") + n, Value(QStringLiteral("1") + QLatin1String(codigo)));
        }
        if (c.aviso) {
            prompts.expectMessage(QString::fromUtf8(c.aviso));
            prompts.expectChoice(QStringLiteral("Régimen Simplificado - Epígrafe"), -1);
        }
        abrir();
        if (c.marcar >= 0) {
            auto* casilla = p->control<QCheckBox>(QStringLiteral("chk"), 0);
            casilla->setVisible(true);
            casilla->setChecked(c.marcar == 1);
            QTest::qWait(20);
        }
        EXPECT_EQ(campo("EPIGRAFE_1"), QLatin1String(c.epigrafe1));
        EXPECT_EQ(campo("EPIGRAFE_6"), QLatin1String(c.epigrafe6));
        EXPECT_EQ(caja("EPI_COD_1")->Text(), campo("EPI_COD_1"));
        if (c.aviso) {
            ASSERT_EQ(prompts.messageCount(), 1);
            EXPECT_EQ(prompts.calls().front().title, p->windowTitle());
        } else {
            EXPECT_EQ(prompts.messageCount(), 0);
        }
        if (c.foco >= 0) {
            EXPECT_TRUE(Manos::foco(p->txt(c.foco)));
        }
        // Emptied or put back, the rows are recalculated: an empty activity pays nothing.
        if (!*c.epigrafe1) {
            EXPECT_TRUE(importe("INGR_EPI_1").isZero());
        }
    }
}

// Siguiente's access key pressed with the code still in its box leaves the
// box first, as a click on Siguiente does: an unknown code is refused with
// its list and the page stays open with nothing stored; a known one opens
// its modules and the page goes on, stored with it.
TEST_F(PaginaActividades, LaTeclaDeAccesoDeSiguienteSaleAntesDeLaCajaDelCodigo) {
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        abrirEn(idioma);
        const int guardados = registro->intGuardados;
        prompts.clear();
        prompts.expectChoice(QString(), -1);
        Manos::escribir(caja("EPI_COD_1"), QStringLiteral("99999"));
        teclaDeAcceso(boton("Cmd", p->intBoton(DataScreen::Rol::Siguiente)));
        TeclasEnCola(p.get()).entregar();
        ASSERT_EQ(prompts.calls().size(), 1u);
        EXPECT_EQ(prompts.last().kind, QStringLiteral("choice"));
        if (QLatin1String(idioma) == QLatin1String("C")) {
            EXPECT_EQ(prompts.last().title, QStringLiteral("Régimen Simplificado - Epígrafe"));
        }
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(p->rolCierre(), DataScreen::Rol::Ninguno);
        EXPECT_EQ(registro->intGuardados, guardados);
        EXPECT_EQ(campo("EPI_COD_1"), QString());
        EXPECT_EQ(caja("EPI_COD_1")->Text(), QString());
        EXPECT_TRUE(caja("MODULO_1_1")->booBloqueado());

        prompts.clear();
        Manos::escribir(caja("EPI_COD_1"), QStringLiteral("64110"));
        teclaDeAcceso(boton("Cmd", p->intBoton(DataScreen::Rol::Siguiente)));
        EXPECT_TRUE(prompts.calls().empty());
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(p->rolCierre(), DataScreen::Rol::Siguiente);
        EXPECT_EQ(registro->intGuardados, guardados + 1);
        EXPECT_EQ(campo("EPIGRAFE_1"), QStringLiteral("164110"));
    }
}

} // namespace
