// The result page of model 331 with real widgets: the two lists of
// explanatory texts (their entries in both languages, open only while there
// is a refund), a text chosen opening its amount and becoming its tool tip,
// the blank entry emptying and locking it again, the help line, and no
// recalculation until the first box or list is left.
#include "EntornoPaginas.h"

#include "components/GrupoControles.h"
#include "library/ctlTextBox.h"
#include "pages_general/F_RESUL3.h"
#include "support/FakePrompts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString O = QStringLiteral("DEC_331");

// Boxes 39 to 44 by field.
enum Caja { ResDif = 1, DevVnz = 2, ResComp = 3, Var1 = 5, Var2 = 6, ResDev = 7 };

struct Pagina331 {
    FakePrompts prompts;
    EntornoPaginas e;
    DataSetPtr datos = e.datosNuevos();
    std::shared_ptr<RegistroPrueba> registro = std::make_shared<RegistroPrueba>();
    std::unique_ptr<F_RESUL3> p;

    // A stored return: box 38 (the maximum), 39 (the result), 40 (the refund
    // as it was stored) and the two variable amounts.
    Pagina331(const char* maximo, const char* resultado, const char* devolucion, const char* var1 = "0",
              const char* var2 = "0") {
        registro->modelo = QStringLiteral("331");
        datos->addObject(e.globales->objGestorObjetos->objNuevoObjeto(O));
        poner(QStringLiteral("DECLARACION"), "MODELO", "331");
        poner(O, "MAX_DEV", maximo);
        poner(O, "RES_DIF", resultado);
        poner(O, "DEV_VNZ", devolucion);
        poner(O, "VAR1_VAL", var1);
        poner(O, "VAR2_VAL", var2);
    }
    void poner(const QString& objeto, const char* campo, const char* valor) {
        e.globales->objGestorObjetos->AsignarValor(objeto, QLatin1String(campo), Value(QLatin1String(valor)),
                                                   *datos->object(objeto));
    }
    QString valor(const char* campo) const {
        return e.globales->objGestorObjetos->vntValor(O, QLatin1String(campo), *datos->object(O)).toText();
    }
    void abrir(const char* idioma = "C") {
        p = std::make_unique<F_RESUL3>();
        p->strIdioma = QLatin1String(idioma);
        p->objDeclaracion = registro;
        p->colDatos = datos;
        p->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
        QTest::qWait(20);
    }
    // The user moves into list i and picks entry n from its drop-down.
    void elegir(int i, int n) {
        QComboBox* c = p->cbo(i);
        c->setFocus(Qt::TabFocusReason);
        QTest::qWait(10);
        c->setCurrentIndex(n);
    }
    int recalculos() const { return e.llamadas.cuantas(QStringLiteral("CALC F_RESUL3")); }
    QString lineaAyuda() const {
        return GrupoControles::control<QLabel>(p.get(), QStringLiteral("LblInformativa"), 0)->text();
    }
};

QStringList entradas(QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i) + QLatin1Char('=') + c->itemData(i).toString();
    return r;
}

// Both lists hold the blank entry and every text but the first and the
// fourth, in the page's language, with the row as item data; they open with
// no entry chosen, and every box is locked.
TEST(PaginaResultado331, ListasDeTextosEnLosDosIdiomas) {
    const std::pair<const char*, QStringList> idiomas[] = {
        {"C",
         {" =-1", QString::fromUtf8("Regularización de deducciones anteriores al inicio de la actividad=2"),
          QString::fromUtf8("Rectificación de deducciones=3"),
          QString::fromUtf8("Otras regularizaciones=5")}},
        {"E",
         {" =-1", QString::fromUtf8("Jarduera hasi aurreko kenkarien erregularizazioa=2"),
          QString::fromUtf8("Kenkarien zuzenketa=3"), QString::fromUtf8("Beste erregularizazio batzuk=5")}},
    };
    for (const auto& [idioma, esperadas] : idiomas) {
        SCOPED_TRACE(idioma);
        Pagina331 t("5000", "-1000", "1000");
        t.abrir(idioma);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(entradas(t.p->cbo(i)), esperadas) << i;
            EXPECT_EQ(t.p->cbo(i)->currentIndex(), -1) << i;
            EXPECT_TRUE(t.p->cbo(i)->isEnabled()) << i;
            EXPECT_FALSE(t.p->cbo(i)->isEditable()) << i;
        }
        for (int c : {ResDif, DevVnz, ResComp, Var1, Var2, ResDev})
            EXPECT_TRUE(t.p->txt(c)->booBloqueado()) << c;
        EXPECT_FALSE(GrupoControles::control<QWidget>(t.p.get(), QStringLiteral("Cmd"), 3)->isVisible());
    }
}

// The entries for lists of other lengths: rows 1 and 4 are never offered.
TEST(PaginaResultado331, EntradasSegunLasFilasDeLaLista) {
    const std::pair<int, QStringList> casos[] = {
        {1, {" =-1"}},
        {4, {" =-1", "T2=2", "T3=3"}},
        {7, {" =-1", "T2=2", "T3=3", "T5=5", "T6=6", "T7=7"}},
    };
    for (const auto& [filas, esperadas] : casos) {
        SCOPED_TRACE(filas);
        Pagina331 t("5000", "-1000", "1000");
        auto lista = std::make_shared<Collection>();
        for (int n = 1; n <= filas; ++n) {
            auto fila = std::make_shared<Collection>();
            fila->add(Value(QString::number(n)), QStringLiteral("CODIGO"));
            fila->add(Value(QStringLiteral("T%1").arg(n)), QStringLiteral("DES_CAS"));
            fila->add(Value(QStringLiteral("E%1").arg(n)), QStringLiteral("DES_EUS"));
            lista->add(Value(fila), QStringLiteral("K_%1").arg(n));
        }
        t.e.globales->colListas->set(QStringLiteral("TEXTO_VARIABLE"), Value(lista));
        t.abrir();
        EXPECT_EQ(entradas(t.p->cbo(0)), esperadas);
        EXPECT_EQ(entradas(t.p->cbo(1)), esperadas);
    }
}

// The lists are open while the refund of box 40 is not zero, whatever its
// sign; without one they are closed with no choice, and the stored variable
// amounts stay shown in their locked boxes.
TEST(PaginaResultado331, ListasAbiertasSoloConDevolucion) {
    const struct {
        const char* devolucion;
        bool abiertas;
    } casos[] = {{"1000", true}, {"-0.01", true}, {"0", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.devolucion);
        Pagina331 t("0", "-50", c.devolucion, "12.5", "-3");
        t.abrir();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(t.p->cbo(i)->isEnabled(), c.abiertas) << i;
            EXPECT_EQ(t.p->cbo(i)->currentIndex(), -1) << i;
        }
        EXPECT_EQ(t.p->txt(Var1)->Text(), QStringLiteral("12,50"));
        EXPECT_EQ(t.p->txt(Var2)->Text(), QStringLiteral("-3,00"));
        EXPECT_TRUE(t.p->txt(Var1)->booBloqueado());
        EXPECT_TRUE(t.p->txt(Var2)->booBloqueado());
    }
}

// A text chosen in the second list opens box 43 only, with the text as its
// tool tip; the amount typed there is added to the refund once the box is
// left; the blank entry empties and locks the box, and leaving the list
// recalculates.
TEST(PaginaResultado331, ElTextoElegidoAbreYRotulaSuImporte) {
    Pagina331 t("5000", "-1000", "1000");
    t.abrir();
    // Nothing was recalculated at load.
    EXPECT_EQ(t.recalculos(), 0);
    t.elegir(1, 2);
    EXPECT_FALSE(t.p->txt(Var2)->booBloqueado());
    EXPECT_TRUE(t.p->txt(Var1)->booBloqueado());
    EXPECT_EQ(t.p->txt(Var2)->txt()->toolTip(), QStringLiteral("Rectificación de deducciones"));
    EXPECT_TRUE(t.p->txt(Var1)->txt()->toolTip().isEmpty());

    // The choice marked the page changed: leaving the list recalculates.
    int n = t.recalculos();
    Manos::escribir(t.p->txt(Var2), QStringLiteral("250,75"));
    EXPECT_EQ(t.recalculos(), n + 1);
    // 1.000,00 refunded plus 250,75 of the variable amount: 1.250,75 to refund.
    Manos::tab();
    EXPECT_EQ(t.recalculos(), n + 2);
    EXPECT_EQ(t.valor("VAR2_VAL"), QStringLiteral("250.75"));
    EXPECT_EQ(t.p->txt(ResDev)->Text(), QStringLiteral("1.250,75"));

    // The blank entry: the box is emptied and locked at once, its tool tip
    // kept; leaving the list takes the emptied amount to memory and recalculates.
    t.elegir(1, 0);
    EXPECT_TRUE(t.p->txt(Var2)->booBloqueado());
    EXPECT_TRUE(t.p->txt(Var2)->Text().isEmpty());
    EXPECT_EQ(t.p->txt(Var2)->txt()->toolTip(), QStringLiteral("Rectificación de deducciones"));
    n = t.recalculos();
    Manos::tab();
    EXPECT_EQ(t.recalculos(), n + 1);
    EXPECT_EQ(t.valor("VAR2_VAL"), QStringLiteral("0"));
    EXPECT_EQ(t.p->txt(ResDev)->Text(), QStringLiteral("1.000,00"));
}

// A recalculation that leaves no refund while a text is chosen closes the
// list, clears its choice and empties and locks its amount.
TEST(PaginaResultado331, SinDevolucionTrasRecalcularSeCierraLaLista) {
    // Stored with a refund that the result (no credit) no longer gives.
    Pagina331 t("5000", "80", "100");
    t.abrir();
    ASSERT_TRUE(t.p->cbo(0)->isEnabled());
    t.elegir(0, 3);
    ASSERT_FALSE(t.p->txt(Var1)->booBloqueado());
    EXPECT_EQ(t.p->txt(Var1)->txt()->toolTip(), QStringLiteral("Otras regularizaciones"));
    // Leaving the list recalculates: no refund any more.
    Manos::tab();
    EXPECT_EQ(t.valor("DEV_VNZ"), QStringLiteral("0"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(t.p->cbo(i)->isEnabled()) << i;
        EXPECT_EQ(t.p->cbo(i)->currentIndex(), -1) << i;
    }
    EXPECT_TRUE(t.p->txt(Var1)->booBloqueado());
    EXPECT_TRUE(t.p->txt(Var1)->Text().isEmpty());
}

// The help line speaks on the two variable amounts only, in the page's language.
TEST(PaginaResultado331, LineaDeAyudaEnLosImportesVariables) {
    const std::pair<const char*, QString> idiomas[] = {
        {"C", QStringLiteral("Pulse F1 o el botón de ayuda para ver la explicación de esta casilla.")},
        {"E", QStringLiteral("Sakatu F1 edo laguntza-botoia lauki honen azalpena ikusteko.")}};
    for (const auto& [idioma, texto] : idiomas) {
        SCOPED_TRACE(idioma);
        Pagina331 t("5000", "-1000", "1000");
        t.abrir(idioma);
        EXPECT_TRUE(t.lineaAyuda().isEmpty());
        t.elegir(0, 1);
        t.p->txt(Var1)->Enfocar();
        QTest::qWait(10);
        EXPECT_EQ(t.lineaAyuda(), texto);
        // Leaving the box empties the line.
        t.p->cbo(1)->setFocus(Qt::TabFocusReason);
        QTest::qWait(10);
        EXPECT_TRUE(t.lineaAyuda().isEmpty());
    }
}

// The text chosen for each amount is stored with the return (the code of its
// row of the list) and shown again, with its amount open, when the page
// opens; a list closed for want of a refund stores no text.
TEST(PaginaResultado331, ElTextoElegidoSeGuardaYSeVuelveAMostrar) {
    Pagina331 t("5000", "-1000", "1000");
    t.abrir();
    t.elegir(0, 2); // row 3, "Rectificación de deducciones"
    Manos::escribir(t.p->txt(Var1), QStringLiteral("100"));
    Manos::tab();
    t.elegir(1, 3); // row 5, "Otras regularizaciones"
    t.p->Cmd_Click(0);
    ASSERT_TRUE(t.p->booAceptar);
    EXPECT_EQ(t.valor("VAR1_TXT"), QStringLiteral("03"));
    EXPECT_EQ(t.valor("VAR2_TXT"), QStringLiteral("05"));

    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        t.abrir(idioma);
        EXPECT_EQ(t.p->cbo(0)->currentData().toInt(), 3);
        EXPECT_EQ(t.p->cbo(1)->currentData().toInt(), 5);
        EXPECT_FALSE(t.p->txt(Var1)->booBloqueado());
        EXPECT_EQ(t.p->txt(Var1)->txt()->toolTip(), t.p->cbo(0)->currentText());
        t.p->Cmd_Click(1);
    }

    // No refund: the lists close with no text, and none is stored.
    Pagina331 s("5000", "80", "100");
    s.poner(O, "VAR1_TXT", "02");
    s.abrir();
    EXPECT_EQ(s.p->cbo(0)->currentData().toInt(), 2);
    // The list left recalculates: no refund now, the list closed and cleared.
    s.p->cbo(0)->setFocus(Qt::TabFocusReason);
    QTest::qWait(10);
    Manos::tab();
    EXPECT_EQ(s.p->cbo(0)->currentIndex(), -1);
    s.p->Cmd_Click(0);
    EXPECT_EQ(s.valor("DEV_VNZ"), QStringLiteral("0"));
    EXPECT_EQ(s.valor("VAR1_TXT"), QString());
}

// Aceptar at once recalculates before it validates, and stores.
TEST(PaginaResultado331, AceptarRecalculaValidaYGuarda) {
    Pagina331 t("600.25", "-1500", "0");
    t.abrir();
    t.p->Cmd_Click(0);
    EXPECT_EQ(t.e.llamadas.lista.mid(t.e.llamadas.lista.indexOf(QStringLiteral("PAN_MEM F_RESUL3"))),
              QStringList({"PAN_MEM F_RESUL3", "CALC F_RESUL3", "VALIDAR F_RESUL3"}));
    EXPECT_EQ(t.registro->intGuardados, 1);
    EXPECT_TRUE(t.p->booAceptar);
    EXPECT_FALSE(t.p->isVisible());
    // 1.500,00 of credit: 600,25 refunded, 899,75 carried forward.
    EXPECT_EQ(t.valor("DEV_VNZ"), QStringLiteral("600.25"));
    EXPECT_EQ(t.valor("RES_COMP"), QStringLiteral("899.75"));
    EXPECT_EQ(t.valor("RES_DEV"), QStringLiteral("600.25"));
}

} // namespace
