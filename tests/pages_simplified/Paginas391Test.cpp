// The later pages of model 391 with real widgets offscreen, on the
// program's reference data: a return walked through its seven pages, the
// boxes locked at load on the totals, the help line of the second totals page in both
// languages, the result page's controls by the type of the result and the
// complementary tick, its type list, its warning asked before the store,
// the whole return recomputed before each showing of the result.
#include "EntornoPaginas.h"

#include "components/CadenaPaginas.h"
#include "components/GrupoControles.h"
#include "forms/ServiciosPaginas.h"
#include "library/ctlTextBox.h"
#include "pages_general/RegistroPaginasGenerales.h"
#include "pages_simplified/F_ACT_RG.h"
#include "pages_simplified/F_REGU5.h"
#include "pages_simplified/F_REGU6.h"
#include "pages_simplified/F_RESUL5.h"
#include "pages_simplified/RegistroPaginasSimplificadas.h"
#include "support/FakePrompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QString M = QStringLiteral("DEC_391");

struct Declaracion391 {
    FakePrompts prompts;
    EntornoPaginas e;
    DataSetPtr datos;
    std::shared_ptr<RegistroPrueba> registro = std::make_shared<RegistroPrueba>();

    // booSinCalculo: the tax component only records its calls, so that the
    // page shows exactly what the test stored.
    explicit Declaracion391(bool booSinCalculo = false) {
        e.iva->booSinCalculo = booSinCalculo;
        registro->modelo = QStringLiteral("391");
        datos = e.datosNuevos();
        for (const char* o : {"DEC_391", "FACTURAS"})
            datos->addObject(e.globales->objGestorObjetos->objNuevoObjeto(QLatin1String(o)));
        poner(QStringLiteral("DECLARACION"), "MODELO", "391");
        poner(QStringLiteral("DECLARACION"), "EJERCICIO", "2006");
        poner(QStringLiteral("DECLARACION"), "PERIODO", "0");
    }
    void poner(const QString& objeto, const char* campo, const char* valor) {
        e.globales->objGestorObjetos->AsignarValor(objeto, QLatin1String(campo),
                                                   Value(QString::fromUtf8(valor)), *datos->object(objeto));
    }
    void poner(const char* campo, const char* valor) { poner(M, campo, valor); }
    QString valor(const char* campo) const {
        return e.globales->objGestorObjetos->vntValor(M, QLatin1String(campo), *datos->object(M)).toText();
    }
    Currency importe(const char* campo) const { return Value(valor(campo)).toCurrency(); }
    // The page on a copy of the return's set, as the editor opens it, shown and active.
    template <class Pagina> std::unique_ptr<Pagina> abrir(const char* idioma = "C") {
        auto p = std::make_unique<Pagina>();
        p->strIdioma = QLatin1String(idioma);
        p->objDeclaracion = registro;
        p->colDatos = datos->copy();
        p->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
        QTest::qWait(20);
        return p;
    }
    // The page the run's registry makes for a step of the chain.
    std::unique_ptr<PaginaDeclaracion> abrirPaso(int paso) {
        const QString pagina = pasoCadena(paso, QStringLiteral("391"))->strPagina;
        std::unique_ptr<PaginaDeclaracion> p(serviciosPaginas().crear(pagina, nullptr));
        EXPECT_TRUE(p) << pagina.toStdString();
        if (!p) return nullptr;
        p->objDeclaracion = registro;
        p->colDatos = datos->copy();
        p->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
        QTest::qWait(20);
        return p;
    }
    // What the editor does once a page has closed: an accepted page's set
    // becomes the return's; the step of the chain it leads to (-1: none).
    int cerrada(PaginaDeclaracion& p, int paso) {
        if (p.booAceptar) datos = p.colDatosGuardados;
        const std::optional<PasoCadena> actual = pasoCadena(paso, QStringLiteral("391"));
        if (p.booSiguiente) return actual->siguiente;
        if (p.booAnterior) return actual->anterior;
        return -1;
    }
    // A box of a page by the field it is bound to.
    ctlTextBox* caja(PaginaDeclaracion& p, const char* campo) {
        QWidget* w = nullptr;
        e.pantallas->booObtenerControl(&p, p.strNombrePantalla(), M, QLatin1String(campo), w);
        return qobject_cast<ctlTextBox*>(w);
    }
};

QPushButton* boton(QWidget* p, int i) {
    return GrupoControles::control<QPushButton>(p, QStringLiteral("Cmd"), i);
}
QLabel* lineaAyuda(QWidget* p) {
    return GrupoControles::control<QLabel>(p, QStringLiteral("LblInformativa"), 0);
}
void clicEnCasilla(QCheckBox* c) {
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
}
void teclear(ctlTextBox* caja, const char* texto) {
    Manos::escribir(caja, QString::fromUtf8(texto));
    Manos::tab();
}
// The boxes of a page, locked or not.
std::vector<int> bloqueadas(const PaginaDeclaracion& p, int desde, int hasta) {
    std::vector<int> b;
    for (int i = desde; i <= hasta; ++i)
        if (p.txt(i)->booBloqueado()) b.push_back(i);
    return b;
}

// A return of 2007 typed page by page along its chain of seven pages, each
// reached from the one before by Siguiente (Cmd(2) but on the activities
// page) and once back by Anterior (Cmd(3)): the activities bring their
// quota to the totals, the general regime's result changed on its page
// reaches the second totals page as it opens, and the result settles the
// year against its payments.
TEST(Paginas391, UnaDeclaracionPorSusSietePaginas) {
    Declaracion391 d;
    d.poner(QStringLiteral("DECLARACION"), "EJERCICIO", "2007");
    RegistrarPaginasSimplificadas();
    RegistrarPaginasGenerales();
    QStringList recorridas;
    int paso = CadenaPaginas::kModelos[6].primerPaso;
    ASSERT_STREQ(CadenaPaginas::kModelos[6].modelo, "391");
    auto entrar = [&](int esperado) {
        EXPECT_EQ(paso, esperado);
        recorridas << pasoCadena(paso, QStringLiteral("391"))->strPagina;
        return d.abrirPaso(paso);
    };
    auto pulsar = [&](PaginaDeclaracion& p, int b) {
        Manos::clic(boton(&p, b));
        EXPECT_FALSE(p.isVisible());
        paso = d.cerrada(p, paso);
    };
    {
        auto p = entrar(13);
        teclear(p->txt(0), "67320");
        // 10 units of module 7 at 12.50 = 125.00, less 1 % supported = 123.75.
        teclear(d.caja(*p, "MODULO_7_1"), "10");
        EXPECT_EQ(d.caja(*p, "CUOTA_DERIV_REG_SIMP_1")->Text(), QStringLiteral("123,75"));
        pulsar(*p, 7);
    }
    // The activities page brings the totals and the result along.
    EXPECT_EQ(d.importe("SUM_REG_SIMPL_NO_AGR"), Currency::fromPlainText(QStringLiteral("123.75")));
    EXPECT_EQ(d.importe("RESULTADO"), Currency::fromPlainText(QStringLiteral("123.75")));
    {
        auto p = entrar(99);
        pulsar(*p, 2);
    }
    {
        auto p = entrar(999);
        EXPECT_EQ(p->txt(0)->Text(), QStringLiteral("123,75"));
        teclear(p->txt(2), "100");   // 101, intra-Community acquisitions
        teclear(p->txt(6), "23,75"); // 105, fixed assets
        // 104 = 123.75 + 100 = 223.75; 107 = 223.75 - 23.75 = 200.00.
        EXPECT_EQ(p->txt(5)->Text(), QStringLiteral("223,75"));
        EXPECT_EQ(p->txt(8)->Text(), QStringLiteral("200,00"));
        pulsar(*p, 2);
    }
    {
        auto p = entrar(14);
        teclear(p->txt(0), "1000");
        teclear(p->txt(3), "60");
        // 1000 x 16 % = 160.00; 160.00 - 60.00 = 100.00.
        EXPECT_EQ(p->txt(1)->Text(), QStringLiteral("16,00"));
        EXPECT_EQ(p->txt(2)->Text(), QStringLiteral("160,00"));
        EXPECT_EQ(p->txt(7)->Text(), QStringLiteral("100,00"));
        pulsar(*p, 2);
    }
    {
        auto p = entrar(15);
        // 117 = 200.00 + 100.00.
        EXPECT_EQ(p->txt(9)->Text(), QStringLiteral("300,00"));
        teclear(p->txt(10), "50");
        teclear(p->txt(12), "200");
        EXPECT_EQ(p->txt(11)->Text(), QStringLiteral("250,00"));
        // The header keeps the period's description after a recalculation.
        EXPECT_EQ(GrupoControles::control<QLabel>(p.get(), QStringLiteral("lblDat"), 6)->text(),
                  QStringLiteral("ANUAL"));
        pulsar(*p, 3);
    }
    {
        auto p = entrar(14);
        Manos::escribir(p->txt(0), QStringLiteral("1500"));
        Manos::tab();
        // 1500 x 16 % = 240.00; 240.00 - 60.00 = 180.00.
        EXPECT_EQ(p->txt(7)->Text(), QStringLiteral("180,00"));
        pulsar(*p, 2);
    }
    {
        auto p = entrar(15);
        // Before any edit: 117 = 200.00 + 180.00 = 380.00; 119 = 380.00 - 50.00.
        EXPECT_EQ(p->txt(9)->Text(), QStringLiteral("380,00"));
        EXPECT_EQ(p->txt(11)->Text(), QStringLiteral("330,00"));
        pulsar(*p, 2);
    }
    {
        auto p = entrar(16);
        // 125 = 330.00 - 200.00 paid in the year = 130.00, to pay.
        EXPECT_EQ(p->txt(0)->Text(), QStringLiteral("I"));
        EXPECT_EQ(p->txt(1)->Text(), QStringLiteral("130,00"));
        EXPECT_EQ(p->txt(4)->Text(), QStringLiteral("130,00"));
        teclear(p->txt(6), "10"); // 133, surcharge
        EXPECT_EQ(p->txt(7)->Text(), QStringLiteral("140,00"));
        pulsar(*p, 2);
    }
    {
        auto p = entrar(9);
        pulsar(*p, 2);
    }
    {
        auto p = entrar(16);
        EXPECT_EQ(p->txt(7)->Text(), QStringLiteral("140,00"));
        Manos::clic(boton(p.get(), 0));
        EXPECT_TRUE(p->booAceptar && !p->booSiguiente && !p->booAnterior);
        paso = d.cerrada(*p, paso);
    }
    EXPECT_EQ(paso, -1);
    EXPECT_EQ(recorridas, QStringList({"F_ACT3", "F_ACT4", "F_REGU5", "F_ACT_RG", "F_REGU6", "F_ACT_RG",
                                       "F_REGU6", "F_RESUL5", "F_LIBFAC", "F_RESUL5"}));
    EXPECT_EQ(d.registro->intGuardados, 10);
    const std::pair<const char*, const char*> casillas[] = {{"CUOTA_DERIV_REG_SIMP_1", "123.75"},
                                                            {"TOTAL_CUOTA_DEVENGADA", "223.75"},
                                                            {"RESULTADO_REG_SIMPL", "200"},
                                                            {"CUOTA_IVA_DEVENGADO", "240"},
                                                            {"RESULTADO_REG_GEN", "180"},
                                                            {"TOTAL", "380"},
                                                            {"DIFERENCIA", "330"},
                                                            {"RESULTADO", "130"},
                                                            {"A_INGRESAR", "130"},
                                                            {"INTERESES_DEMORA_1", "10"},
                                                            {"TOTAL_DEUDA_TRIBUTARIA", "140"}};
    for (const auto& [campo, valor] : casillas)
        EXPECT_EQ(d.importe(campo), Currency::fromPlainText(QLatin1String(valor))) << campo;
}

// The computed boxes of the totals are read-only from the moment a page
// shows, the others open. The general-regime part's are tested with model
// 310's (RegimenGeneralTest.cpp).
TEST(Paginas391, LasCasillasBloqueadasAlAbrir) {
    {
        Declaracion391 d(true);
        auto p = d.abrir<F_REGU5>();
        EXPECT_EQ(bloqueadas(*p, 0, 8), (std::vector<int>{0, 1, 5, 8}));
    }
    {
        Declaracion391 d(true);
        auto p = d.abrir<F_REGU6>();
        EXPECT_EQ(bloqueadas(*p, 8, 13), (std::vector<int>{9, 11}));
        EXPECT_TRUE(lineaAyuda(p.get())->text().isEmpty());
    }
}

// The help line of the second totals page explains the three boxes the user
// types from his own records while one of them has the focus, in the
// page's language; any other box empties it.
TEST(Paginas391, LaLineaInformativaDeLosTotales) {
    const std::pair<const char*, const char*> idiomas[] = {
        {"C", "Pulse F1 o el botón de ayuda para ver la explicación de esta casilla."},
        {"E", "Sakatu F1 edo laguntza-botoia lauki honen azalpena ikusteko."}};
    // Box by box as the focus visits them, locked ones included.
    const std::pair<int, bool> cajas[] = {{8, false}, {9, false}, {10, true}, {11, false},
                                          {12, true}, {13, true}, {8, false}};
    for (const auto& [idioma, mensaje] : idiomas) {
        SCOPED_TRACE(idioma);
        Declaracion391 d(true);
        auto p = d.abrir<F_REGU6>(idioma);
        for (const auto& [caja, conTexto] : cajas) {
            SCOPED_TRACE(caja);
            p->txt(caja)->txt()->setFocus(Qt::TabFocusReason);
            QTest::qWait(5);
            EXPECT_EQ(lineaAyuda(p.get())->text(), conTexto ? QString::fromUtf8(mensaje) : QString());
        }
    }
}

// Boxes 125 to 135 by field.
enum Caja {
    TipoRes = 0,
    Resultado = 1,
    ACompensar = 2,
    ADevolver = 3,
    AIngresar = 4,
    Intereses = 5,
    Recargo = 6,
    Total = 7,
    IngAnt = 8,
    DevAnt = 9,
    ResIng = 10
};

// The result page as stored, by the type of the result and the tick: the
// list button, both late-payment boxes (both locked for "S"), what the
// earlier return paid and was refunded, and the tick itself. A type the
// page does not know changes nothing.
TEST(Paginas391, ElResultadoSegunSuTipo) {
    struct Caso {
        const char* tipo;
        bool marcada;
        bool lista, demoraAbierta, ingAbierto, devAbierto, casillaActiva, casillaMarcada;
    };
    const Caso casos[] = {
        {"C", false, true, false, false, false, true, false},
        {"C", true, true, false, false, false, true, true},
        {"D", false, true, false, false, false, true, false},
        {"D", true, true, false, false, true, true, true},
        {"I", false, false, true, false, false, true, false},
        {"I", true, false, true, true, true, true, true},
        {"S", false, false, false, false, false, false, false},
        {"S", true, false, false, false, false, false, false},
        {"", false, true, false, false, false, false, false},
        {"", true, true, false, false, false, false, false},
        {"X", false, true, false, false, false, true, false},
        {"X", true, true, false, false, false, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("'") + c.tipo + "'" + (c.marcada ? " ticked" : ""));
        Declaracion391 d(true);
        d.poner("TIPO_RES", c.tipo);
        const QString tipo = QLatin1String(c.tipo);
        if (tipo == QLatin1String("I")) d.poner("A_INGRESAR", "100");
        if (tipo == QLatin1String("D")) d.poner("A_DEVOLVER", "100");
        if (tipo == QLatin1String("C")) d.poner("A_COMPENSAR", "100");
        d.poner("AUT_COMP", c.marcada ? "S" : "N");
        auto p = d.abrir<F_RESUL5>();
        EXPECT_EQ(boton(p.get(), 4)->isVisible(), c.lista);
        EXPECT_TRUE(p->txt(TipoRes)->isVisible());
        EXPECT_EQ(p->txt(Recargo)->booBloqueado(), !c.demoraAbierta);
        EXPECT_EQ(p->txt(Intereses)->booBloqueado(), !c.demoraAbierta);
        EXPECT_EQ(p->txt(IngAnt)->booBloqueado(), !c.ingAbierto);
        EXPECT_EQ(p->txt(DevAnt)->booBloqueado(), !c.devAbierto);
        EXPECT_EQ(p->chkAuto()->isEnabled(), c.casillaActiva);
        EXPECT_EQ(p->chkAuto()->isChecked(), c.casillaMarcada);
        for (int k : {TipoRes, Resultado, ACompensar, ADevolver, AIngresar, Total, ResIng})
            EXPECT_TRUE(p->txt(k)->booBloqueado()) << k;
        // Previous left of Next, help in Cmd(5).
        EXPECT_LT(boton(p.get(), 3)->x(), boton(p.get(), 2)->x());
        EXPECT_TRUE(boton(p.get(), 5)->isVisible());
    }
}

// A result to pay turned into "S" within one opening locks both late-payment boxes again.
TEST(Paginas391, DeIngresarASinActividadSeBloqueanAmbasDemoras) {
    Declaracion391 d(true);
    d.poner("TIPO_RES", "I");
    d.poner("A_INGRESAR", "100");
    auto p = d.abrir<F_RESUL5>();
    ASSERT_FALSE(p->txt(Recargo)->booBloqueado());
    ASSERT_FALSE(p->txt(Intereses)->booBloqueado());
    // As the tax component turns it when the result comes to nothing.
    p->txt(TipoRes)->Text(QStringLiteral("S"));
    teclear(p->txt(Recargo), "5");
    EXPECT_TRUE(p->txt(Recargo)->booBloqueado());
    EXPECT_TRUE(p->txt(Intereses)->booBloqueado());
    EXPECT_FALSE(boton(p.get(), 4)->isVisible());
}

// The complementary tick: what the earlier return paid opens only with
// something to pay, what it was refunded with something to pay or refund;
// a side that closes is emptied (the paid side with what remains to pay).
TEST(Paginas391, LaCasillaDeComplementaria) {
    struct Caso {
        bool marcar;
        const char *ingresar, *devolver;
        bool ingAbierto, devAbierto;
    };
    const Caso casos[] = {
        {false, "100", "100", false, false},
        {true, "100", "0", true, true},
        {true, "0", "100", false, true},
        {true, "0", "0", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.marcar ? "ticked " : "cleared ") + c.ingresar + "/" + c.devolver);
        Declaracion391 d(true);
        d.poner("TIPO_RES", "D");
        d.poner("A_INGRESAR", c.ingresar);
        d.poner("A_DEVOLVER", c.devolver);
        d.poner("AUT_COMP", c.marcar ? "N" : "S");
        d.poner("AC_ING_ANT", "30");
        d.poner("AC_DEV_ANT", "20");
        d.poner("AC_RES_ING", "10");
        auto p = d.abrir<F_RESUL5>();
        clicEnCasilla(p->chkAuto());
        ASSERT_EQ(p->chkAuto()->isChecked(), c.marcar);
        EXPECT_EQ(p->txt(IngAnt)->booBloqueado(), !c.ingAbierto);
        EXPECT_EQ(p->txt(DevAnt)->booBloqueado(), !c.devAbierto);
        EXPECT_EQ(p->txt(IngAnt)->Text(), c.ingAbierto ? QStringLiteral("30,00") : QString());
        EXPECT_EQ(p->txt(ResIng)->Text(), c.ingAbierto ? QStringLiteral("10,00") : QString());
        EXPECT_EQ(p->txt(DevAnt)->Text(), c.devAbierto ? QStringLiteral("20,00") : QString());
        EXPECT_TRUE(p->txt(ResIng)->booBloqueado());
    }
}

// Every opening has the whole return recomputed before each showing, the
// page's own screen recalculated once between them.
TEST(Paginas391, ElResultadoRecalculaLaDeclaracionEnteraAlMostrarse) {
    Declaracion391 d(true);
    d.e.llamadas.lista.clear();
    auto p = d.abrir<F_RESUL5>();
    QStringList calculos;
    for (const QString& l : d.e.llamadas.lista)
        if (l.startsWith(QLatin1String("OBJ ")) || l.startsWith(QLatin1String("CALC "))) calculos << l;
    EXPECT_EQ(calculos, QStringList({"OBJ DEC_391", "CALC F_RESUL5", "OBJ DEC_391"}));
}

// The type list for a credit, titled the same in both languages: cancelled
// nothing runs; a code picked goes to the box and to the return, and the
// page recalculates at once.
TEST(Paginas391, LaListaDeTipos) {
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        Declaracion391 d(true);
        d.poner("TIPO_RES", "C");
        auto p = d.abrir<F_RESUL5>(idioma);
        auto recalculos = [&] { return d.e.llamadas.cuantas(QStringLiteral("CALC F_RESUL5")); };
        int n = recalculos();
        d.prompts.expectChoice(QStringLiteral("Orvandia"), -1);
        Manos::clic(boton(p.get(), 4));
        EXPECT_EQ(recalculos(), n);
        EXPECT_EQ(p->txt(TipoRes)->Text(), QStringLiteral("C"));
        d.prompts.expectChoice(QStringLiteral("Orvandia"), 1); // "D", to refund
        Manos::clic(boton(p.get(), 4));
        EXPECT_EQ(recalculos(), n + 1);
        EXPECT_EQ(p->txt(TipoRes)->Text(), QStringLiteral("D"));
        EXPECT_EQ(
            d.e.globales->objGestorObjetos->vntValor(M, QStringLiteral("TIPO_RES"), *p->colDatos->object(M))
                .toText(),
            QStringLiteral("D"));
        EXPECT_EQ(d.prompts.last().title, QStringLiteral("Orvandia"));
    }
}

// The first warning is asked before the store: No keeps the page open with
// nothing stored and no flag set; Yes stores and goes on.
TEST(Paginas391, ElAvisoAntesDeGuardarElResultado) {
    Declaracion391 d(true);
    d.poner("TIPO_RES", "I");
    d.poner("A_INGRESAR", "100");
    auto p = d.abrir<F_RESUL5>();
    d.e.iva->guion = IVAGrabado::Guion{{{4, M, QStringLiteral("INTERESES_DEMORA_1"), 2}}};
    d.prompts.expectMessage(QString(), Msg::No);
    Manos::clic(boton(p.get(), 2));
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->booAceptar || p->booSiguiente || p->booAnterior);
    EXPECT_NE(p->colDatosGuardados, p->colDatos);
    EXPECT_EQ(d.registro->intGuardados, 0);
    d.prompts.expectMessage(QString(), Msg::Yes);
    Manos::clic(boton(p.get(), 2));
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(p->booAceptar && p->booSiguiente && !p->booAnterior);
    EXPECT_EQ(p->colDatosGuardados, p->colDatos);
    EXPECT_EQ(d.registro->intGuardados, 1);
    EXPECT_EQ(d.prompts.messageCount(), 2);
}
} // namespace
