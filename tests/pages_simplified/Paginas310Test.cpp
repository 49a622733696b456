// The last three pages of model 310 with real widgets offscreen, on the
// program's reference data: a return walked through its five pages along
// the chain with Anterior and Siguiente, the totals' locked boxes, and the
// result's boxes by the sign of the result and the complementary-return
// tick. The general-regime part is tested with model 391's
// (RegimenGeneralTest.cpp).
#include "EntornoPaginas.h"

#include "components/CadenaPaginas.h"
#include "components/GrupoControles.h"
#include "library/ctlTextBox.h"
#include "pages_simplified/F_ACT_RG1.h"
#include "pages_simplified/F_REGU4.h"
#include "pages_simplified/F_RESUL4.h"
#include "pages_simplified/RegistroPaginasSimplificadas.h"
#include "support/FakePrompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QString M = QStringLiteral("DEC_310");

struct Declaracion310 {
    FakePrompts prompts;
    EntornoPaginas e;
    DataSetPtr datos;
    std::shared_ptr<RegistroPrueba> registro = std::make_shared<RegistroPrueba>();

    Declaracion310() {
        RegistrarPaginasSimplificadas();
        registro->modelo = QStringLiteral("310");
        datos = e.datosNuevos();
        datos->addObject(e.globales->objGestorObjetos->objNuevoObjeto(M), M);
        poner("DECLARACION", "MODELO", "310");
        poner("DECLARACION", "EJERCICIO", "2007");
        poner("DECLARACION", "PERIODO", "1");
        // Activity 1 by modules is 164110 (modules 1500, 2800, 12.5, 90; 3 % in
        // 2007); agricultural activity 1 is 01100 (2 %, then 35 %).
        poner(M, "EPI_COD_1", "64110");
        poner(M, "EPI_SEC_1", "1");
        poner(M, "EPIGRAFE_1", "164110");
        poner(M, "EPI_ACT_1", "01100");
    }
    void poner(const QString& objeto, const char* campo, const char* valor) {
        e.globales->objGestorObjetos->AsignarValor(objeto, QLatin1String(campo),
                                                   Value(QString::fromUtf8(valor)), *datos->object(objeto));
    }
    QString valor(const char* campo) const {
        return e.globales->objGestorObjetos->vntValor(M, QLatin1String(campo), *datos->object(M)).toText();
    }
    Currency importe(const char* campo) const { return Value(valor(campo)).toCurrency(); }
    // The page on a copy of the return's set, as the editor opens it, shown and active.
    template <class Pagina> std::unique_ptr<Pagina> mostrar(std::unique_ptr<Pagina> p) {
        p->objDeclaracion = registro;
        p->colDatos = datos->copy();
        p->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
        QTest::qWait(20);
        return p;
    }
    // The page the run's registry makes for a step of the chain.
    std::unique_ptr<PaginaDeclaracion> abrir(const QString& pagina) {
        std::unique_ptr<PaginaDeclaracion> p(serviciosPaginas().crear(pagina, nullptr));
        EXPECT_TRUE(p) << pagina.toStdString();
        return p ? mostrar(std::move(p)) : nullptr;
    }
    template <class Pagina> std::unique_ptr<Pagina> abrir() { return mostrar(std::make_unique<Pagina>()); }
    // What the editor does once a page has closed: an accepted page's set
    // becomes the return's; the step of the chain it leads to (-1: none).
    int cerrada(PaginaDeclaracion& p, int paso) {
        if (p.booAceptar) datos = p.colDatosGuardados;
        const std::optional<PasoCadena> actual = pasoCadena(paso, QStringLiteral("310"));
        if (p.booSiguiente) return actual->siguiente;
        if (p.booAnterior) return actual->anterior;
        return -1;
    }
};

QPushButton* boton(QWidget* p, int i) {
    return GrupoControles::control<QPushButton>(p, QStringLiteral("Cmd"), i);
}
// A click on a tick box's square, as the user ticks it.
void clicEnCasilla(QCheckBox* c) {
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
}
void teclear(ctlTextBox* caja, const char* texto) {
    Manos::escribir(caja, QString::fromUtf8(texto));
    Manos::tab();
}

// A return typed page by page: each page reached through the chain from the
// one before by Siguiente, the totals and the result following what the
// earlier pages stored; Anterior from the result goes back to the totals.
TEST(Paginas310, UnaDeclaracionPorSusCincoPaginas) {
    Declaracion310 d;
    QStringList recorridas;
    int paso = CadenaPaginas::kModelos[5].primerPaso;
    ASSERT_STREQ(CadenaPaginas::kModelos[5].modelo, "310");
    auto entrar = [&](int esperado) {
        EXPECT_EQ(paso, esperado);
        const QString pagina = pasoCadena(paso, QStringLiteral("310"))->strPagina;
        recorridas << pagina;
        return d.abrir(pagina);
    };
    {
        auto p = entrar(13);
        teclear(p->txt(1), "1"); // one unit of module 1: 1500 x 3 % = 45.00
        Manos::clic(boton(p.get(), 2));
        paso = d.cerrada(*p, paso);
    }
    EXPECT_EQ(d.importe("INGR_EPI_1"), Currency::fromUnits(45));
    // The activities' page brings the totals along.
    EXPECT_EQ(d.importe("TOT_INGR_CTA"), Currency::fromUnits(45));
    {
        auto p = entrar(88);
        teclear(p->txt(1), "25000"); // 25000 x 2 % x 35 % = 175.00
        Manos::clic(boton(p.get(), 3));
        paso = d.cerrada(*p, paso);
    }
    EXPECT_EQ(d.importe("RESULTADO"), Currency::fromUnits(220));
    {
        auto p = entrar(14);
        teclear(p->txt(7), "1000");
        EXPECT_EQ(p->txt(9)->Text(), QStringLiteral("160,00"));
        EXPECT_EQ(p->txt(8)->Text(), QStringLiteral("16,00"));
        teclear(p->txt(10), "60");
        EXPECT_EQ(p->txt(11)->Text(), QStringLiteral("100,00"));
        Manos::clic(boton(p.get(), 3));
        paso = d.cerrada(*p, paso);
    }
    {
        auto p = entrar(15);
        // 45 + 175 from the activities, 100 from the general regime.
        EXPECT_EQ(p->txt(0)->Text(), QStringLiteral("220,00"));
        EXPECT_EQ(p->txt(6)->Text(), QStringLiteral("220,00"));
        EXPECT_EQ(p->txt(7)->Text(), QStringLiteral("100,00"));
        teclear(p->txt(9), "20"); // quotas to compensate from earlier periods
        Manos::clic(boton(p.get(), 3));
        paso = d.cerrada(*p, paso);
    }
    {
        auto p = entrar(16);
        EXPECT_FALSE(boton(p.get(), 3)->isVisible());
        EXPECT_EQ(p->txt(1)->Text(), QStringLiteral("300,00"));
        EXPECT_EQ(p->txt(2)->Text(), QStringLiteral("300,00"));
        teclear(p->txt(6), "10"); // surcharge
        EXPECT_EQ(p->txt(7)->Text(), QStringLiteral("310,00"));
        Manos::clic(boton(p.get(), 2));
        paso = d.cerrada(*p, paso);
    }
    {
        auto p = entrar(15);
        teclear(p->txt(9), "50");
        Manos::clic(boton(p.get(), 3));
        paso = d.cerrada(*p, paso);
    }
    {
        auto p = entrar(16);
        EXPECT_EQ(p->txt(1)->Text(), QStringLiteral("270,00"));
        EXPECT_EQ(p->txt(7)->Text(), QStringLiteral("280,00"));
        Manos::clic(boton(p.get(), 0));
        EXPECT_FALSE(p->isVisible());
        EXPECT_TRUE(p->booAceptar && !p->booSiguiente && !p->booAnterior);
        paso = d.cerrada(*p, paso);
    }
    EXPECT_EQ(paso, -1);
    EXPECT_EQ(recorridas,
              QStringList({"F_ACT1", "F_ACT2", "F_ACT_RG1", "F_REGU4", "F_RESUL4", "F_REGU4", "F_RESUL4"}));
    EXPECT_EQ(d.registro->intGuardados, 7);
    const std::pair<const char*, int> casillas[] = {
        {"TOT_INGR_CTA", 220},      {"RES_REG_SIMPL", 220},  {"CUOTA_IVA_DEV", 160},
        {"CUOTA_RES_REG_GEN", 100}, {"CUOTA_COMPENSAR", 50}, {"RESULTADO", 270},
        {"RES_INGRESAR", 270},      {"RECARGO", 10},         {"TOTAL_DEUDA", 280}};
    for (const auto& [campo, valor] : casillas)
        EXPECT_EQ(d.importe(campo), Currency::fromUnits(valor)) << campo;
}

// The totals: their four computed boxes locked, the six others open; an
// opening shows the totals of what the earlier pages stored, recalculated
// once; a box changed and left recalculates once.
TEST(Paginas310, LosTotales) {
    Declaracion310 d;
    d.poner(M, "INGR_EPI_1", "45");
    d.poner(M, "INGR_ACT_1", "175");
    d.poner(M, "CUOTA_RES_REG_GEN", "-30");
    d.e.llamadas.lista.clear();
    auto p = d.abrir<F_REGU4>();
    EXPECT_EQ(d.e.llamadas.cuantas(QStringLiteral("CALC F_REGU4")), 1);
    for (int i = 0; i <= 9; ++i)
        EXPECT_EQ(p->txt(i)->booBloqueado(), i == 0 || i == 4 || i == 6 || i == 7) << i;
    EXPECT_EQ(p->txt(0)->Text(), QStringLiteral("220,00"));
    EXPECT_EQ(p->txt(7)->Text(), QStringLiteral("-30,00"));
    d.e.llamadas.lista.clear();
    teclear(p->txt(1), "10");
    teclear(p->txt(5), "100");
    EXPECT_EQ(d.e.llamadas.cuantas(QStringLiteral("CALC F_REGU4")), 2);
    EXPECT_EQ(p->txt(4)->Text(), QStringLiteral("230,00"));
    EXPECT_EQ(p->txt(6)->Text(), QStringLiteral("130,00"));
}

// The result page's boxes by the sign of the result, ticked or not: the
// surcharge, the interest and the amount paid before open only with
// something to pay; with nothing to pay or compensate the tick is cleared
// and disabled, emptying the complementary boxes.
TEST(Paginas310, ElResultadoSegunSuSigno) {
    struct Caso {
        const char* simplificado;
        bool marcada;
        bool recargoBloqueado, interesesBloqueados, marcaActiva, marcaMarcada, anteriorBloqueado;
        const char* anterior;
    };
    const Caso casos[] = {
        {"100", true, false, false, true, true, false, "30,00"},
        {"100", false, false, false, true, false, true, "30,00"},
        {"-100", true, true, true, true, true, true, "30,00"},
        {"-100", false, true, true, true, false, true, "30,00"},
        {"0", true, true, false, false, false, true, ""},
        {"0", false, true, false, false, false, true, "30,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.simplificado) + (c.marcada ? " ticked" : ""));
        Declaracion310 d;
        // As stored: the result and its split agree with the totals.
        const bool negativo = QLatin1String(c.simplificado).startsWith(QLatin1Char('-'));
        d.poner(M, "RES_REG_SIMPL", c.simplificado);
        d.poner(M, "RESULTADO", c.simplificado);
        d.poner(M, negativo ? "RES_COMPENSAR" : "RES_INGRESAR",
                negativo ? c.simplificado + 1 : c.simplificado);
        d.poner(M, "AUT_COMP", c.marcada ? "S" : "N");
        d.poner(M, "AC_ING_ANT", "30");
        auto p = d.abrir<F_RESUL4>();
        EXPECT_EQ(p->txt(6)->booBloqueado(), c.recargoBloqueado);
        EXPECT_EQ(p->txt(5)->booBloqueado(), c.interesesBloqueados);
        EXPECT_EQ(p->chkAuto()->isEnabled(), c.marcaActiva);
        EXPECT_EQ(p->chkAuto()->isChecked(), c.marcaMarcada);
        EXPECT_EQ(p->txt(8)->booBloqueado(), c.anteriorBloqueado);
        EXPECT_EQ(p->txt(8)->Text(), QLatin1String(c.anterior));
        for (int i : {1, 0, 2, 7, 10})
            EXPECT_TRUE(p->txt(i)->booBloqueado()) << i;
    }
}

// The complementary tick is the return's mark: ticked with something to
// pay, the amount paid before is typed and the debt follows; stored, the
// return reopens ticked with that box open.
TEST(Paginas310, LaDeclaracionComplementariaSeGuardaYSeReabre) {
    Declaracion310 d;
    for (const char* campo : {"RES_REG_SIMPL", "RESULTADO", "RES_INGRESAR"})
        d.poner(M, campo, "100");
    {
        auto p = d.abrir<F_RESUL4>();
        auto* linea = GrupoControles::control<QLabel>(p.get(), QStringLiteral("LblInformativa"), 0);
        EXPECT_EQ(linea->text(), QString());
        p->txt(6)->Enfocar();
        EXPECT_FALSE(linea->text().isEmpty());
        clicEnCasilla(p->chkAuto());
        EXPECT_FALSE(p->txt(8)->booBloqueado());
        teclear(p->txt(8), "30");
        EXPECT_EQ(p->txt(10)->Text(), QStringLiteral("70,00"));
        EXPECT_EQ(p->txt(7)->Text(), QStringLiteral("70,00"));
        Manos::clic(boton(p.get(), 0));
        ASSERT_TRUE(p->booAceptar);
        d.datos = p->colDatosGuardados;
    }
    EXPECT_EQ(d.valor("AUT_COMP"), QStringLiteral("S"));
    {
        auto p = d.abrir<F_RESUL4>();
        EXPECT_TRUE(p->chkAuto()->isChecked());
        EXPECT_FALSE(p->txt(8)->booBloqueado());
        EXPECT_EQ(p->txt(8)->Text(), QStringLiteral("30,00"));
        // Cleared: both complementary boxes emptied, the debt is the whole amount again.
        clicEnCasilla(p->chkAuto());
        EXPECT_TRUE(p->txt(8)->booBloqueado());
        Manos::clic(boton(p.get(), 0));
        d.datos = p->colDatosGuardados;
    }
    EXPECT_EQ(d.valor("AUT_COMP"), QStringLiteral("N"));
    EXPECT_TRUE(d.importe("AC_ING_ANT").isZero());
    EXPECT_EQ(d.importe("TOTAL_DEUDA"), Currency::fromUnits(100));
}
} // namespace
