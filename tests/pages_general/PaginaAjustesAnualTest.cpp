// The adjustments page of the annual summary with real widgets: the
// territorial table summed and the attributable quota computed on leaving a
// box, the five computed boxes locked, the help line of boxes 52, 54 and 55,
// and the warning of a table that does not add up, asked before the store.
#include "EntornoPaginas.h"

#include "components/GrupoControles.h"
#include "library/ctlTextBox.h"
#include "pages_general/F_REGU1.h"
#include "support/FakePrompts.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString A = QStringLiteral("DEC_390");

struct Anual {
    FakePrompts prompts;
    EntornoPaginas e;
    DataSetPtr datos = e.datosNuevos();
    std::shared_ptr<RegistroPrueba> registro = std::make_shared<RegistroPrueba>();

    Anual() {
        registro->modelo = QStringLiteral("390");
        for (const char* o : {"DEC_390", "FACTURAS"})
            datos->addObject(e.globales->objGestorObjetos->objNuevoObjeto(QLatin1String(o)));
        poner("DECLARACION", "MODELO", "390");
        // From the accrued and deductible pages: a difference of 800.
        poner(A, "TOT_CT", "1000");
        poner(A, "ID_TOT", "200");
    }
    void poner(const QString& objeto, const char* campo, const char* valor) {
        e.globales->objGestorObjetos->AsignarValor(objeto, QLatin1String(campo),
                                                   Value(QString::fromUtf8(valor)), *datos->object(objeto));
    }
    QString valor(const char* campo) {
        return e.globales->objGestorObjetos->vntValor(A, QLatin1String(campo), *datos->object(A)).toText();
    }
    std::unique_ptr<F_REGU1> abrir(const char* idioma = "C") {
        auto p = std::make_unique<F_REGU1>();
        p->strIdioma = QLatin1String(idioma);
        p->objDeclaracion = registro;
        p->colDatos = datos;
        p->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
        QTest::qWait(20);
        return p;
    }
};

QPushButton* boton(QWidget* p, int i) {
    return GrupoControles::control<QPushButton>(p, QStringLiteral("Cmd"), i);
}

// Typed into a box and left with Tab.
void teclear(F_REGU1& p, int caja, const char* texto) {
    Manos::escribir(p.txt(caja), QLatin1String(texto));
    Manos::tab();
}

TEST(PaginaAjustesAnual, LaTablaTerritorialSeSumaAlSalirDeCadaCasilla) {
    Anual t;
    auto p = t.abrir();
    // No recalculation at load: the stored boxes as they are.
    EXPECT_EQ(p->txt(1)->Text(), QString());

    // The common territory 60 %, Venzaro 40 %.
    teclear(*p, 12, "300000");
    EXPECT_EQ(p->txt(17)->Text(), QStringLiteral("300.000,00"));
    EXPECT_EQ(p->txt(1)->Text(), QStringLiteral("800,00"));
    teclear(*p, 5, "60");
    teclear(*p, 15, "200000");
    teclear(*p, 4, "40");
    EXPECT_EQ(p->txt(17)->Text(), QStringLiteral("500.000,00"));
    EXPECT_EQ(p->txt(11)->Text(), QStringLiteral("100,00"));
    EXPECT_EQ(p->txt(6)->Text(), QStringLiteral("320,00")); // 800 x 40 %
    // Quotas of earlier years, larger than the attributable quota, and the
    // periodic returns' payment: box 53 carries the whole credit.
    teclear(*p, 7, "500");
    EXPECT_EQ(p->txt(8)->Text(), QStringLiteral("-180,00"));
    teclear(*p, 9, "100");
    EXPECT_EQ(t.valor("ING_OVD"), QStringLiteral("100"));

    // A table emptied again: Venzaro alone, the whole difference.
    for (int caja : {12, 5, 15, 4})
        teclear(*p, caja, "");
    EXPECT_EQ(p->txt(11)->Text(), QString()); // a zero shows as an empty box
    EXPECT_EQ(p->txt(6)->Text(), QStringLiteral("800,00"));
    EXPECT_EQ(p->txt(8)->Text(), QStringLiteral("300,00"));

    Manos::clic(boton(p.get(), 3));
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(p->booAceptar && p->booSiguiente && !p->booAnterior);
    EXPECT_EQ(t.registro->intGuardados, 1);
    EXPECT_EQ(t.valor("CTA_DIF"), QStringLiteral("300"));
}

TEST(PaginaAjustesAnual, CincoCasillasCalculadasYLineaDeAyuda) {
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        Anual t;
        auto p = t.abrir(idioma);
        // Boxes 48, 49, 50, 51 and 53; every other box is open.
        const QList<int> bloqueadas = {17, 11, 1, 6, 8};
        for (int i = 0; i <= 17; ++i)
            EXPECT_EQ(p->txt(i)->booBloqueado(), bloqueadas.contains(i)) << i;

        auto* linea = GrupoControles::control<QLabel>(p.get(), QStringLiteral("LblInformativa"), 0);
        const QString ayuda =
            QLatin1String(idioma) == QLatin1String("C")
                ? QStringLiteral("Pulse F1 o el botón de ayuda para ver la explicación de esta casilla.")
                : QStringLiteral("Sakatu F1 edo laguntza-botoia lauki honen azalpena ikusteko.");
        // Boxes 52, 54 and 55 show the same help; the table's boxes none,
        // and leaving a box with the help empties it, also without a change.
        for (int caja : {7, 9, 10}) {
            p->txt(12)->Enfocar();
            EXPECT_EQ(linea->text(), QString()) << caja;
            p->txt(caja)->Enfocar();
            EXPECT_EQ(linea->text(), ayuda) << caja;
        }
        p->txt(0)->Enfocar();
        EXPECT_EQ(linea->text(), QString());
        EXPECT_EQ(t.e.llamadas.cuantas(QStringLiteral("CALC F_REGU1")), 0);
    }
}

// A table filled in whose percentages do not add up to 100: asked before
// the store; No leaves the page open with nothing stored and no flag set.
TEST(PaginaAjustesAnual, ElAvisoDeLaTablaSePreguntaAntesDeGuardar) {
    Anual t;
    auto p = t.abrir();
    teclear(*p, 4, "90");
    t.prompts.expectMessage(QStringLiteral("no suman 100 (casilla 49)"), Msg::No);
    Manos::clic(boton(p.get(), 2));
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->booAceptar || p->booSiguiente || p->booAnterior);
    EXPECT_EQ(t.registro->intGuardados, 0);

    t.prompts.expectMessage(QStringLiteral("no suman 100 (casilla 49)"), Msg::Yes);
    Manos::clic(boton(p.get(), 2));
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(p->booAceptar && p->booAnterior && !p->booSiguiente);
    EXPECT_EQ(t.registro->intGuardados, 1);
    EXPECT_EQ(t.valor("CTA_VNZR"), QStringLiteral("720")); // 800 x 90 %
}
} // namespace
