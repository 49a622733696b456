// The annual-information page of the annual summary with real widgets: the
// quotas computed at load and locked unless typed by hand, the no-stock
// box, the pro-rata marks with the lines button and the question before
// the lines are dropped (which happens only when the page is stored), the
// pro-rata lines opened through the page services, and the accept that
// answers the first warning by its code.
#include "EntornoPaginas.h"

#include "components/GrupoControles.h"
#include "forms/ServiciosPaginas.h"
#include "library/ctlTextBox.h"
#include "pages_general/F_INFA.h"
#include "support/FakePrompts.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString A = QStringLiteral("DEC_390");
const QString kPan65 = QStringLiteral("Se borrarán las líneas de prorrata de la declaración.");

// Boxes by field.
enum Caja {
    Previa = 0, // 100
    ExisIni = 1,
    ExisFin = 2,
    BcBi4 = 3,
    BcCt4 = 4,
    BcBi7 = 5,
    BcCt16 = 8,
    BcTot = 13,
    BiCt16 = 28,
    TotBi = 32,
    TotCt = 33
};
const QList<int> kCuotas = {4, 6, 8, 15, 17, 19, 24, 26, 28};
const QList<int> kTotales = {13, 22, 31, 32, 33};

// A click on a tick box's indicator.
void pulsar(QCheckBox* casilla) {
    QTest::mouseClick(casilla, Qt::LeftButton, {}, QPoint(6, casilla->height() / 2));
    QTest::qWait(20);
}

struct Informacion {
    FakePrompts prompts;
    EntornoPaginas e;
    DataSetPtr datos = e.datosNuevos();
    std::shared_ptr<RegistroPrueba> registro = std::make_shared<RegistroPrueba>();
    std::unique_ptr<F_INFA> p;

    explicit Informacion(std::initializer_list<std::pair<const char*, const char*>> campos = {},
                         QStringList lineas = {}) {
        registro->modelo = QStringLiteral("390");
        registro->tiposProrrata = lineas;
        for (const char* o : {"DEC_390", "FACTURAS"})
            datos->addObject(e.globales->objGestorObjetos->objNuevoObjeto(QLatin1String(o)));
        poner("DECLARACION", "MODELO", "390");
        for (const auto& [campo, valor] : campos)
            poner(A, campo, valor);
    }
    ~Informacion() { serviciosPaginas().prorratas = nullptr; }
    void poner(const QString& objeto, const char* campo, const char* valor) {
        e.globales->objGestorObjetos->AsignarValor(objeto, QLatin1String(campo),
                                                   Value(QString::fromUtf8(valor)), *datos->object(objeto));
    }
    QString valor(const char* campo) const {
        return e.globales->objGestorObjetos->vntValor(A, QLatin1String(campo), *datos->object(A)).toText();
    }
    void abrir(const char* idioma = "C") {
        p = std::make_unique<F_INFA>();
        p->strIdioma = QLatin1String(idioma);
        p->objDeclaracion = registro;
        p->colDatos = datos;
        p->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
        QTest::qWait(20);
    }
    QPushButton* boton(int i) const { return GrupoControles::control<QPushButton>(p.get(), "Cmd", i); }
    void teclear(int caja, const char* texto) {
        Manos::escribir(p->txt(caja), QString::fromUtf8(texto));
        Manos::tab();
    }
    int validaciones() const { return e.llamadas.cuantas(QStringLiteral("VALIDAR F_INFA")); }
};

} // namespace

// The load recalculates once: the quotas from their bases while they are not
// typed by hand, locked with the totals and box 100; typed by hand they stay
// open and as stored.
TEST(PaginaInformacionAnual, CuotasCalculadasOTecleadasAMano) {
    const struct {
        const char* manual;
        bool abiertas;
        const char* cuota16; // box 74 for a base of 1000 with 150 stored
    } casos[] = {{"", false, "160,00"}, {"N", false, "160,00"}, {"S", true, "150,00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.manual);
        Informacion t({{"INFA_MANUAL", c.manual}, {"IA_BC_BI16", "1000"}, {"IA_BC_CT16", "150"}});
        t.abrir();
        EXPECT_EQ(t.e.llamadas.cuantas(QStringLiteral("CALC F_INFA")), 1);
        EXPECT_EQ(t.p->chk(0)->isChecked(), c.abiertas);
        for (int i = 0; i <= 33; ++i) {
            const bool bloqueada =
                i == Previa || kTotales.contains(i) || (!c.abiertas && kCuotas.contains(i));
            EXPECT_EQ(t.p->txt(i)->booBloqueado(), bloqueada) << i;
        }
        EXPECT_EQ(t.p->txt(BcCt16)->Text(), QLatin1String(c.cuota16));
        EXPECT_EQ(t.p->txt(TotBi)->Text(), QStringLiteral("1.000,00"));
        EXPECT_FALSE(t.boton(5)->isEnabled());
    }
    // Unticking the mark locks the quotas, computes them again at once and
    // leaves the focus in the 4 % base of purchases.
    Informacion t({{"INFA_MANUAL", "S"}, {"IA_BC_BI16", "1000"}, {"IA_BC_CT16", "150"}});
    t.abrir();
    t.p->txt(BiCt16)->Enfocar();
    pulsar(t.p->chk(0));
    EXPECT_FALSE(t.p->chk(0)->isChecked());
    for (int i : kCuotas)
        EXPECT_TRUE(t.p->txt(i)->booBloqueado()) << i;
    EXPECT_EQ(t.p->txt(BcCt16)->Text(), QStringLiteral("160,00"));
    EXPECT_EQ(t.p->txt(BcTot)->Text(), QStringLiteral("160,00"));
    EXPECT_TRUE(Manos::foco(t.p->txt(BcBi4)));
    EXPECT_TRUE(t.prompts.calls().empty());
}

// Typed bases give their quotas and totals on leaving the box; the store
// carries them.
TEST(PaginaInformacionAnual, LasBasesDanSusCuotasAlSalir) {
    Informacion t;
    t.abrir();
    t.teclear(BcBi4, "250,25");
    t.teclear(BcBi7, "1234,56");
    EXPECT_EQ(t.p->txt(BcCt4)->Text(), QStringLiteral("10,01"));
    EXPECT_EQ(t.p->txt(6)->Text(), QStringLiteral("86,42"));
    EXPECT_EQ(t.p->txt(TotCt)->Text(), QStringLiteral("96,43"));
    Manos::clic(t.boton(0));
    EXPECT_FALSE(t.p->isVisible());
    EXPECT_EQ(t.registro->intGuardados, 1);
    EXPECT_EQ(t.valor("IA_TOT_BI"), QStringLiteral("1484.81"));
}

// No stock: both stocks "0,00" and locked; unticked they open again and keep it.
TEST(PaginaInformacionAnual, SinExistencias) {
    Informacion t({{"IA_EXIS_INI", "500"}, {"IA_EXIS_FIN", "700"}});
    t.abrir();
    pulsar(t.p->chk(1));
    for (int caja : {ExisIni, ExisFin}) {
        EXPECT_EQ(t.p->txt(caja)->Text(), QStringLiteral("0,00")) << caja;
        EXPECT_TRUE(t.p->txt(caja)->booBloqueado()) << caja;
    }
    pulsar(t.p->chk(1));
    for (int caja : {ExisIni, ExisFin}) {
        EXPECT_EQ(t.p->txt(caja)->Text(), QStringLiteral("0,00")) << caja;
        EXPECT_FALSE(t.p->txt(caja)->booBloqueado()) << caja;
    }
    Manos::clic(t.boton(0));
    EXPECT_EQ(t.valor("IA_EXIS_INI"), QStringLiteral("0"));
    // Stored without stock: locked at zero from the load on (the load's
    // recalculation shows a zero as an empty box).
    Informacion s({{"SIN_EXISTENCIAS", "S"}, {"IA_EXIS_INI", "500"}});
    s.abrir();
    EXPECT_EQ(s.valor("IA_EXIS_INI"), QStringLiteral("0"));
    EXPECT_TRUE(s.p->txt(ExisIni)->booBloqueado());
}

// The pro-rata marks: the lines button and box 100 follow them; unticking
// the last one with lines asks before the lines are dropped, and they go
// only with the store.
TEST(PaginaInformacionAnual, MarcasDeProrrata) {
    {
        SCOPED_TRACE("stored with the general mark");
        Informacion t({{"PR_GNAL", "S"}, {"IMP_ANT_PR", "80"}, {"IA_BC_BI16", "1000"}}, {"G"});
        t.abrir();
        EXPECT_TRUE(t.boton(5)->isEnabled());
        EXPECT_FALSE(t.p->txt(Previa)->booBloqueado());
        // The other mark ticked and unticked again: nothing is asked.
        pulsar(t.p->chk(3));
        pulsar(t.p->chk(3));
        EXPECT_TRUE(t.boton(5)->isEnabled());
        EXPECT_TRUE(t.prompts.calls().empty());
    }
    {
        SCOPED_TRACE("no lines");
        Informacion t({{"PR_GNAL", "S"}, {"IMP_ANT_PR", "80"}});
        t.abrir();
        pulsar(t.p->chk(2));
        EXPECT_FALSE(t.boton(5)->isEnabled());
        EXPECT_FALSE(t.p->txt(Previa)->booBloqueado());
        EXPECT_EQ(t.p->txt(Previa)->Text(), QStringLiteral("80,00"));
        EXPECT_TRUE(t.prompts.calls().empty());
    }
    {
        SCOPED_TRACE("lines kept: No");
        Informacion t({{"PR_ESP", "S"}, {"IMP_ANT_PR", "80"}, {"IA_BC_BI16", "1000"}}, {"E"});
        t.abrir();
        t.prompts.expectMessage(kPan65, Msg::No);
        pulsar(t.p->chk(3));
        ASSERT_EQ(t.prompts.messageCount(), 1);
        EXPECT_EQ(t.prompts.last().style, Msg::Question | Msg::YesNo | Msg::DefaultButton2);
        EXPECT_TRUE(t.p->chk(3)->isChecked());
        EXPECT_TRUE(t.boton(5)->isEnabled());
        Manos::clic(t.boton(0));
        EXPECT_EQ(t.registro->intGuardados, 1);
        EXPECT_EQ(t.registro->intVaciados, 0);
    }
    for (const bool aceptar : {false, true}) {
        SCOPED_TRACE(aceptar ? "lines dropped: Yes, accepted" : "lines dropped: Yes, cancelled");
        Informacion t({{"PR_GNAL", "S"}, {"IMP_ANT_PR", "80"}}, {"G", "G"});
        t.abrir();
        t.prompts.expectMessage(kPan65, Msg::Yes);
        pulsar(t.p->chk(2));
        EXPECT_FALSE(t.boton(5)->isEnabled());
        EXPECT_TRUE(t.p->txt(Previa)->booBloqueado());
        EXPECT_EQ(t.p->txt(Previa)->Text(), QString());
        // Nothing is dropped before the store.
        EXPECT_EQ(t.registro->intVaciados, 0);
        Manos::clic(t.boton(aceptar ? 0 : 1));
        EXPECT_FALSE(t.p->isVisible());
        // The validation saw no lines: nothing more was asked.
        EXPECT_EQ(t.prompts.messageCount(), 1);
        EXPECT_EQ(t.registro->intGuardados, aceptar ? 1 : 0);
        EXPECT_EQ(t.registro->intVaciados, aceptar ? 1 : 0);
        EXPECT_EQ(t.registro->tiposProrrata.size(), aceptar ? 0 : 2);
    }
    {
        SCOPED_TRACE("Yes, then the mark ticked again: the lines stay");
        Informacion t({{"PR_GNAL", "S"}, {"IMP_ANT_PR", "80"}, {"IA_BC_BI16", "1000"}}, {"G"});
        t.abrir();
        t.prompts.expectMessage(kPan65, Msg::Yes);
        pulsar(t.p->chk(2));
        pulsar(t.p->chk(2));
        t.teclear(Previa, "80");
        Manos::clic(t.boton(0));
        EXPECT_EQ(t.registro->intGuardados, 1);
        EXPECT_EQ(t.registro->intVaciados, 0);
        EXPECT_EQ(t.prompts.messageCount(), 1);
    }
}

// The lines button opens the return's lines through the page services with
// the page's record and language; the lines kept there are what the next
// validation reads.
TEST(PaginaInformacionAnual, ElBotonAbreLasLineas) {
    Informacion t({{"IA_BC_BI16", "1000"}});
    int abiertas = 0;
    serviciosPaginas().prorratas = [&](QWidget* parent, const RegistroDeclaracionPtr& r,
                                       const QString& idioma) {
        ++abiertas;
        EXPECT_EQ(parent, t.p.get());
        EXPECT_EQ(r, t.registro);
        EXPECT_EQ(idioma, QStringLiteral("E"));
        t.registro->tiposProrrata << QStringLiteral("E");
    };
    t.abrir("E");
    pulsar(t.p->chk(3));
    t.teclear(Previa, "100");
    Manos::clic(t.boton(5));
    EXPECT_EQ(abiertas, 1);
    Manos::clic(t.boton(0));
    EXPECT_FALSE(t.p->isVisible());
    EXPECT_EQ(t.registro->intGuardados, 1);
    EXPECT_TRUE(t.prompts.calls().empty());
}

// The first warning answered Yes, by its code: a mark ticked or unticked
// and the page validated again, or stored as it stands; the same warning
// back right after its answer ends the accept with the page open.
TEST(PaginaInformacionAnual, RespuestaAlPrimerAviso) {
    const QString t95 = QStringLiteral("Hay líneas de prorrata general."),
                  t96 = QStringLiteral("No hay líneas de prorrata general."),
                  t97 = QStringLiteral("Hay líneas de prorrata especial."),
                  t114 = QStringLiteral("supera el total de cuotas"), t580 = QStringLiteral("sin indicar");
    struct Respuesta {
        QString texto;
        int respuesta;
    };
    const struct Caso {
        const char* nombre;
        std::vector<std::pair<const char*, const char*>> campos;
        QStringList lineas;
        std::vector<Respuesta> preguntas;
        bool general, especial;
        int validaciones, guardados, vaciados;
    } casos[] = {
        {"95: general ticked, then stored",
         {{"IA_BC_BI16", "1000"}, {"IMP_ANT_PR", "100"}},
         {"G"},
         {{t95, Msg::Yes}},
         true,
         false,
         2,
         1,
         0},
        {"97 then 580 (box 100 empty), stored as it stands",
         {},
         {"E"},
         {{t97, Msg::Yes}, {t580, Msg::Yes}},
         false,
         true,
         2,
         1,
         0},
        {"96 without lines: unticked, nothing asked about lines",
         {{"PR_GNAL", "S"}, {"IMP_ANT_PR", "10"}, {"IA_BC_BI16", "1000"}},
         {},
         {{t96, Msg::Yes}},
         false,
         false,
         2,
         1,
         0},
        {"96 with special lines: asked, dropped with the store",
         {{"PR_GNAL", "S"}, {"IMP_ANT_PR", "10"}, {"IA_BC_BI16", "1000"}},
         {"E"},
         {{t96, Msg::Yes}, {kPan65, Msg::Yes}},
         false,
         false,
         2,
         1,
         1},
        {"96, the lines kept: the same warning back ends it",
         {{"PR_GNAL", "S"}, {"IMP_ANT_PR", "10"}, {"IA_BC_BI16", "1000"}},
         {"E"},
         {{t96, Msg::Yes}, {kPan65, Msg::No}},
         true,
         false,
         2,
         0,
         0},
        {"114: stored without validating again",
         {{"PR_GNAL", "S"}, {"IMP_ANT_PR", "500"}, {"IA_BC_BI4", "1000"}},
         {"G"},
         {{t114, Msg::Yes}},
         true,
         false,
         1,
         1,
         0},
        {"95 answered No: open, nothing stored", {}, {"G"}, {{t95, Msg::No}}, false, false, 1, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Informacion t({}, c.lineas);
        for (const auto& [campo, valor] : c.campos)
            t.poner(A, campo, valor);
        t.abrir();
        for (const Respuesta& r : c.preguntas)
            t.prompts.expectMessage(r.texto, r.respuesta);
        Manos::clic(t.boton(3));
        EXPECT_EQ(t.prompts.messageCount(), static_cast<int>(c.preguntas.size()));
        EXPECT_EQ(t.p->chk(2)->isChecked(), c.general);
        EXPECT_EQ(t.p->chk(3)->isChecked(), c.especial);
        EXPECT_EQ(t.validaciones(), c.validaciones);
        EXPECT_EQ(t.registro->intGuardados, c.guardados);
        EXPECT_EQ(t.registro->intVaciados, c.vaciados);
        EXPECT_EQ(t.p->isVisible(), c.guardados == 0);
        EXPECT_EQ(t.p->booSiguiente, c.guardados == 1);
    }
    // A warning of a code the page does not know, answered Yes, stores.
    Informacion t;
    t.abrir();
    t.e.iva->guion = IVAGrabado::Guion{{{999, A, QStringLiteral("IA_TOT_CT"), 2}}};
    t.prompts.expectMessage(QString(), Msg::Yes);
    Manos::clic(t.boton(0));
    EXPECT_EQ(t.validaciones(), 1);
    EXPECT_EQ(t.registro->intGuardados, 1);
}
