// The result page of the annual return with real widgets: the controls by
// the type of the result (its list button, title and legend, surcharge and
// interest open only for a result to pay, the complementary tick), the
// choice between compensation and refund from the list, recalculated at
// once, the complementary tick's boxes, and the help line on interest and
// surcharge.
#include "EntornoPaginas.h"

#include "components/GrupoControles.h"
#include "library/ctlTextBox.h"
#include "pages_general/F_RESUL1.h"
#include "support/FakePrompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString O = QStringLiteral("DEC_390");

// Boxes 56 to 66 by field.
enum Caja {
    TipoRes = 0,
    Res = 1,
    AComp = 2,
    ADev = 3,
    AIng = 4,
    IntDem = 5,
    Recargo = 6,
    TotDt = 7,
    IngAnt = 8,
    DevAnt = 9,
    ResIng = 10
};

struct Pagina390 {
    FakePrompts prompts;
    EntornoPaginas e;
    DataSetPtr datos = e.datosNuevos();
    std::shared_ptr<RegistroPrueba> registro = std::make_shared<RegistroPrueba>();
    std::unique_ptr<F_RESUL1> p;

    // A stored return: the adjustments page's difference (box 53) and the
    // type as stored. The page recomputes the whole return from its first
    // boxes, so the difference comes from them: a base at 16 % whose quota
    // is the difference (1.500,00 = 9.375,00 x 16 %), or, for a credit, a
    // deductible quota of the difference.
    Pagina390(const char* diferencia, const char* tipo = "") {
        registro->modelo = QStringLiteral("390");
        datos->addObject(e.globales->objGestorObjetos->objNuevoObjeto(O));
        poner(QStringLiteral("DECLARACION"), "MODELO", "390");
        const Currency d = Currency::fromPlainText(QLatin1String(diferencia));
        if (d > Currency())
            poner(O, "RG_BI16",
                  (d * Currency::fromPlainText(QStringLiteral("6.25"))).toPlainText().toLatin1().constData());
        else if (d < Currency())
            poner(O, "ID_INT", (-d).toPlainText().toLatin1().constData());
        poner(O, "CTA_DIF", diferencia);
        poner(O, "TIPO_RES", tipo);
    }
    void poner(const QString& objeto, const char* campo, const char* valor) {
        e.globales->objGestorObjetos->AsignarValor(objeto, QLatin1String(campo), Value(QLatin1String(valor)),
                                                   *datos->object(objeto));
    }
    QString valor(const char* campo) const {
        return e.globales->objGestorObjetos->vntValor(O, QLatin1String(campo), *datos->object(O)).toText();
    }
    void abrir(const char* idioma = "C") {
        p = std::make_unique<F_RESUL1>();
        p->strIdioma = QLatin1String(idioma);
        p->objDeclaracion = registro;
        p->colDatos = datos;
        p->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
        QTest::qWait(20);
    }
    template <class W> W* c(const char* grupo, int i) const {
        return GrupoControles::control<W>(p.get(), QLatin1String(grupo), i);
    }
    int recalculos() const { return e.llamadas.cuantas(QStringLiteral("CALC F_RESUL1")); }
};

// The page after its load's recalculation, by the result of the year: the
// type, the list button, title and legend, surcharge and interest, and the tick.
TEST(PaginaResultado390, ControlesSegunElTipoDeResultado) {
    const struct {
        const char *diferencia, *tipoGuardado, *tipo;
        bool lista, recargo, casilla;
        const char* titulo;
    } casos[] = {
        {"1500", "", "I", false, true, true, ""},
        {"-1500", "", "C", true, false, true, "Resultado de la declaración"},
        {"-1500", "D", "D", true, false, true, "Resultado de la declaración"},
        // Surcharge left from the stored "to pay" is locked too: it no longer counts.
        {"0", "I", "S", false, false, false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.diferencia) + "/" + c.tipoGuardado);
        Pagina390 t(c.diferencia, c.tipoGuardado);
        t.abrir();
        EXPECT_EQ(t.recalculos(), 1);
        EXPECT_EQ(t.p->txt(TipoRes)->Text(), QLatin1String(c.tipo));
        EXPECT_EQ(t.c<QPushButton>("Cmd", 4)->isVisible(), c.lista);
        EXPECT_EQ(t.p->txt(TipoRes)->isVisible(), c.lista);
        EXPECT_EQ(t.c<QLabel>("Lbl", 16)->isVisible(), c.lista);
        EXPECT_EQ(t.c<QLabel>("Lbl", 0)->text(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(t.p->txt(IntDem)->booBloqueado(), !c.recargo);
        EXPECT_EQ(t.p->txt(Recargo)->booBloqueado(), !c.recargo);
        EXPECT_EQ(t.p->chkAuto()->isEnabled(), c.casilla);
        for (int k : {TipoRes, Res, AComp, ADev, AIng, TotDt, IngAnt, DevAnt, ResIng})
            EXPECT_TRUE(t.p->txt(k)->booBloqueado()) << k;
        // All four buttons of the bar and help in Cmd(5).
        for (int b : {0, 1, 2, 3, 5})
            EXPECT_TRUE(t.c<QPushButton>("Cmd", b)->isVisible()) << b;
    }
}

// For a credit the user picks compensation or refund from the list, titled
// in his language; the page recalculates at once. Cancel changes nothing.
TEST(PaginaResultado390, ElegirEntreCompensarYDevolver) {
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        Pagina390 t("-1500");
        t.abrir(idioma);
        EXPECT_EQ(t.p->txt(AComp)->Text(), QStringLiteral("1.500,00"));
        const QString titulo = QLatin1String(idioma) == QLatin1String("C")
                                   ? QStringLiteral("Selección del resultado de la declaración")
                                   : QStringLiteral("Aitorpenaren emaitza hautatu");
        int n = t.recalculos();
        t.prompts.expectChoice(titulo, 1); // "D", to refund
        t.c<QPushButton>("Cmd", 4)->click();
        EXPECT_EQ(t.recalculos(), n + 1);
        EXPECT_EQ(t.valor("TIPO_RES"), QStringLiteral("D"));
        EXPECT_EQ(t.p->txt(TipoRes)->Text(), QStringLiteral("D"));
        EXPECT_EQ(t.p->txt(ADev)->Text(), QStringLiteral("1.500,00"));
        EXPECT_EQ(t.valor("A_COMP"), QStringLiteral("0"));
        // Cancelled: nothing runs.
        n = t.recalculos();
        t.prompts.expectChoice(titulo, -1);
        t.c<QPushButton>("Cmd", 4)->click();
        EXPECT_EQ(t.recalculos(), n);
        EXPECT_EQ(t.valor("TIPO_RES"), QStringLiteral("D"));
        // "To pay" picked for a credit: the result decides, back to compensation.
        t.prompts.expectChoice(titulo, 2);
        t.c<QPushButton>("Cmd", 4)->click();
        EXPECT_EQ(t.valor("TIPO_RES"), QStringLiteral("C"));
        EXPECT_EQ(t.p->txt(AComp)->Text(), QStringLiteral("1.500,00"));
    }
}

// Interest typed on a result to pay counts in the debt once its box is
// left; the complementary tick opens what the earlier return paid and was
// refunded, and unticking empties and locks them again.
TEST(PaginaResultado390, InteresesYComplementaria) {
    Pagina390 t("1000");
    t.abrir();
    Manos::escribir(t.p->txt(IntDem), QStringLiteral("15,30"));
    Manos::tab();
    // 1.000,00 + 15,30 = 1.015,30.
    EXPECT_EQ(t.p->txt(TotDt)->Text(), QStringLiteral("1.015,30"));
    t.p->chkAuto()->setChecked(true);
    EXPECT_FALSE(t.p->txt(IngAnt)->booBloqueado());
    EXPECT_FALSE(t.p->txt(DevAnt)->booBloqueado());
    Manos::escribir(t.p->txt(IngAnt), QStringLiteral("400"));
    Manos::tab();
    // 1.000,00 - 400,00 paid before = 600,00; + 15,30 = 615,30.
    EXPECT_EQ(t.p->txt(ResIng)->Text(), QStringLiteral("600,00"));
    EXPECT_EQ(t.p->txt(TotDt)->Text(), QStringLiteral("615,30"));
    t.p->chkAuto()->setChecked(false);
    EXPECT_TRUE(t.p->txt(IngAnt)->booBloqueado());
    EXPECT_TRUE(t.p->txt(DevAnt)->booBloqueado());
    EXPECT_TRUE(t.p->txt(IngAnt)->Text().isEmpty());
    EXPECT_TRUE(t.p->txt(ResIng)->Text().isEmpty());
}

// The tick on a credit: only what was refunded before opens, and only for
// a refund (nothing to pay or refund on a credit to compensate). A refund of
// 300,00 after 500,00 were refunded leaves 200,00 to pay back, the debt.
TEST(PaginaResultado390, ComplementariaDeUnaDevolucion) {
    const struct {
        const char* tipo;
        bool devuelto;
    } casos[] = {{"D", true}, {"C", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        Pagina390 t("-300", c.tipo);
        t.abrir();
        t.p->chkAuto()->setChecked(true);
        EXPECT_TRUE(t.p->txt(IngAnt)->booBloqueado());
        EXPECT_EQ(t.p->txt(DevAnt)->booBloqueado(), !c.devuelto);
        if (!c.devuelto) continue;
        // The next recalculation keeps it open by the page's states.
        Manos::escribir(t.p->txt(DevAnt), QStringLiteral("500"));
        Manos::tab();
        EXPECT_FALSE(t.p->txt(DevAnt)->booBloqueado());
        EXPECT_EQ(t.valor("AC_DEV_ANT"), QStringLiteral("500"));
        EXPECT_EQ(t.p->txt(ADev)->Text(), QStringLiteral("300,00"));
        EXPECT_EQ(t.p->txt(ResIng)->Text(), QStringLiteral("200,00"));
        EXPECT_EQ(t.p->txt(TotDt)->Text(), QStringLiteral("200,00"));
    }
}

// Focusing interest (box 65) or surcharge (box 64) explains the box in the
// help line, in the page's language; leaving the box empties it, also
// without a change.
TEST(PaginaResultado390, LaLineaDeAyudaDeInteresesYRecargo) {
    const std::pair<const char*, const char*> idiomas[] = {
        {"C", "Pulse F1 o el botón de ayuda para ver la explicación de esta casilla."},
        {"E", "Sakatu F1 edo laguntza-botoia lauki honen azalpena ikusteko."}};
    for (const auto& [idioma, mensaje] : idiomas) {
        SCOPED_TRACE(idioma);
        Pagina390 t("1000");
        t.abrir(idioma);
        auto* linea = t.c<QLabel>("LblInformativa", 0);
        EXPECT_EQ(linea->text(), QString());
        // Surcharge (box 64), then interest (box 65) below it, then on.
        t.p->txt(Recargo)->Enfocar();
        EXPECT_EQ(linea->text(), QString::fromUtf8(mensaje));
        Manos::tab();
        EXPECT_TRUE(Manos::foco(t.p->txt(IntDem)));
        EXPECT_EQ(linea->text(), QString::fromUtf8(mensaje));
        Manos::tab();
        EXPECT_FALSE(Manos::foco(t.p->txt(IntDem)));
        EXPECT_EQ(linea->text(), QString());
    }
}

} // namespace
