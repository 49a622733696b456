// The pages of the quarterly return with real widgets: the locks at load,
// the manual quotas, the help line, the result page's boxes by the sign of
// the result and the complementary-return tick, and a return typed through
// the four pages and stored, and an annual return typed through its
// accrued, deductible and result pages and stored.
#include "EntornoPaginas.h"

#include "components/GrupoControles.h"
#include "library/ctlTextBox.h"
#include "pages_general/F_DEDU.h"
#include "pages_general/F_DEVEN.h"
#include "pages_general/F_REGU2.h"
#include "pages_general/F_RESUL1.h"
#include "pages_general/F_RESUL2.h"
#include "support/FakePrompts.h"
#include "support/TeclasEnCola.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString DEC = QStringLiteral("DECLARACION");
const QString RES = QStringLiteral("DEC_300");

// The return's record that stores through the SQL component into the user
// database: inserted the first time, updated afterwards.
class RegistroSQL : public RegistroDeclaracion {
public:
    QString strModelo() const override { return modelo; }
    bool booMEM_BAS(const DataSetPtr& colDatos, bool, const QString&) override {
        VarGlobal& g = varGlobal();
        Collection sentencias;
        const char* modeloMapa = modelo == QLatin1String("390") ? "DEC_390" : "DEC_300";
        for (const char* mapa : {"DEC_COMUN", modeloMapa}) {
            const bool ok = guardada
                                ? g.objGestorConexionesSQL->booSQLActualizar(QLatin1String(mapa), *colDatos,
                                                                             *g.objGestorObjetos, sentencias)
                                : g.objGestorConexionesSQL->booSQLInsertar(QLatin1String(mapa), *colDatos,
                                                                           *g.objGestorObjetos, sentencias);
            if (!ok) return false;
        }
        if (!g.objBDEscritura->booEjecutarLote(sentencias)) return false;
        guardada = true;
        ++intGuardados;
        return true;
    }
    QString modelo = QStringLiteral("300");
    bool guardada = false;
    int intGuardados = 0;
};

struct Trimestral {
    FakePrompts prompts;
    EntornoPaginas e;
    DataSetPtr datos;
    std::shared_ptr<RegistroSQL> registro = std::make_shared<RegistroSQL>();

    explicit Trimestral(const char* modelo = "300") {
        registro->modelo = QLatin1String(modelo);
        datos = e.datosNuevos();
        for (const char* o : {"DEC_300", "DEC_390"})
            datos->addObject(e.globales->objGestorObjetos->objNuevoObjeto(QLatin1String(o)));
        poner("DECLARANTE", "NIF", "12345678Z");
        poner(DEC, "MODELO", modelo);
        poner(DEC, "EJERCICIO", "2007");
        poner(DEC, "PERIODO", "2");
        poner(DEC, "SECUENCIA", "1");
        poner(DEC, "ST_RES", "S");
        poner(DEC, "SIT_TRIB_CAS", "RÉGIMEN GENERAL");
        e.usuario->exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'GARCIA')"));
    }
    void poner(const QString& objeto, const char* campo, const char* valor) {
        e.globales->objGestorObjetos->AsignarValor(objeto, QLatin1String(campo),
                                                   Value(QString::fromUtf8(valor)), *datos->object(objeto));
    }
    QString valor(const QString& objeto, const char* campo) {
        return e.globales->objGestorObjetos->vntValor(objeto, QLatin1String(campo), *datos->object(objeto))
            .toText();
    }
    // The page on the return, shown and active.
    template <class Pagina> std::unique_ptr<Pagina> abrir() {
        auto p = std::make_unique<Pagina>();
        p->objDeclaracion = registro;
        p->colDatos = datos;
        p->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
        QTest::qWait(20);
        return p;
    }
    QString columna(const char* tabla, const char* columna) {
        return e.usuario
            ->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE DEC_NIF = '12345678Z'")
                         .arg(QLatin1String(columna), QLatin1String(tabla)))
            .toText();
    }
};

QPushButton* boton(QWidget* p, int i) {
    return GrupoControles::control<QPushButton>(p, QStringLiteral("Cmd"), i);
}

// The seven quota boxes of the accrual page, in the order of their rows.
const int kCajasCuota[] = {2, 4, 6, 10, 12, 14, 20};

TEST(PaginaDevengado, LasCuotasSeBloqueanSalvoIntroducidasAMano) {
    for (const char* modelo : {"300", "390"})
        for (const char* marca : {"", "N", "S", "X"}) {
            SCOPED_TRACE(std::string(modelo) + " '" + marca + "'");
            Trimestral t(modelo);
            t.poner(DEC, "DEVEN_MANUAL", marca);
            t.poner(QLatin1String(modelo) == QLatin1String("390") ? QStringLiteral("DEC_390") : DEC,
                    "RG_BI16", "1000");
            auto p = t.abrir<F_DEVEN>();
            const bool bloqueadas =
                QLatin1String(marca).isEmpty() || QLatin1String(marca) == QLatin1String("N");
            for (int i : kCajasCuota)
                EXPECT_EQ(p->txt(i)->booBloqueado(), bloqueadas) << i;
            EXPECT_TRUE(p->txt(17)->booBloqueado());
            EXPECT_FALSE(p->txt(1)->booBloqueado());
            EXPECT_EQ(p->strNombrePantalla(), QLatin1String(modelo) == QLatin1String("390")
                                                  ? QStringLiteral("F_DEVEN_390")
                                                  : QStringLiteral("F_DEVEN"));
            // The annual screen shows the annual object's boxes.
            EXPECT_EQ(p->txt(5)->Text(), QStringLiteral("1.000,00"));
            EXPECT_FALSE(
                GrupoControles::control<QPushButton>(p.get(), QStringLiteral("Cmd"), 2)->isVisible());
            // Every call of the page names its own screen.
            t.e.llamadas.lista.clear();
            Manos::escribir(p->txt(1), QStringLiteral("100"));
            Manos::tab();
            EXPECT_EQ(t.e.llamadas.lista,
                      QStringList({"PAN_MEM " + p->strNombrePantalla(), "CALC " + p->strNombrePantalla(),
                                   "MEM_PAN " + p->strNombrePantalla()}));
            // The quota is computed unless typed by hand; a mark other than "S" goes to memory as
            // the unticked box's "N".
            EXPECT_EQ(p->txt(2)->Text(),
                      QLatin1String(marca) == QLatin1String("S") ? QString() : QStringLiteral("4,00"));
        }
}

// A fast typist on a busy machine: the bases typed after each Enter were
// already waiting when Enter was read. Each leave step works out the quota
// of the base left, and each base lands whole in the next base box.
TEST(PaginaDevengado, LoTecleadoTrasIntroVaALaCajaSiguiente) {
    Trimestral t;
    auto p = t.abrir<F_DEVEN>();
    Manos::escribir(p->txt(1), QStringLiteral("100"));
    ASSERT_TRUE(TeclasEnCola(p.get())
                    .tecla(Qt::Key_Return)
                    .texto(QStringLiteral("200"))
                    .tecla(Qt::Key_Return)
                    .texto(QStringLiteral("1000"))
                    .tecla(Qt::Key_Return)
                    .entregar());
    // 100 at 4 %, 200 at 7 %, 1000 at 16 %.
    const std::pair<int, const char*> cajas[] = {{1, "100,00"}, {2, "4,00"},     {3, "200,00"},
                                                 {4, "14,00"},  {5, "1.000,00"}, {6, "160,00"}};
    for (const auto& [caja, texto] : cajas)
        EXPECT_EQ(p->txt(caja)->Text(), QLatin1String(texto)) << caja;
    EXPECT_EQ(t.valor(DEC, "RG_BI16"), QStringLiteral("1000"));
    EXPECT_EQ(t.valor(DEC, "RG_CT16"), QStringLiteral("160"));
}

TEST(PaginaDevengado, LaMarcaDeCuotasManuales) {
    Trimestral t;
    t.poner(DEC, "RG_BI4", "100");
    t.poner(DEC, "RG_BI16", "1000");
    auto p = t.abrir<F_DEVEN>();
    auto* marca = GrupoControles::control<QCheckBox>(p.get(), QStringLiteral("chk"), 0);

    // Ticking unlocks the seven quotas and recalculates nothing.
    t.e.llamadas.lista.clear();
    marca->setChecked(true);
    for (int i : kCajasCuota)
        EXPECT_FALSE(p->txt(i)->booBloqueado()) << i;
    EXPECT_EQ(t.e.llamadas.cuantas(QStringLiteral("CALC F_DEVEN")), 0);

    // A quota typed by hand stays as typed.
    Manos::escribir(p->txt(6), QStringLiteral("150"));
    Manos::tab();
    EXPECT_EQ(t.valor(DEC, "RG_CT16"), QStringLiteral("150"));
    EXPECT_EQ(t.valor(DEC, "DEVEN_MANUAL"), QStringLiteral("S"));

    // Clearing locks them, recalculates once from the bases and leaves the focus in box 02.
    t.e.llamadas.lista.clear();
    marca->setChecked(false);
    for (int i : kCajasCuota)
        EXPECT_TRUE(p->txt(i)->booBloqueado()) << i;
    EXPECT_EQ(t.e.llamadas.cuantas(QStringLiteral("CALC F_DEVEN")), 1);
    EXPECT_EQ(t.valor(DEC, "RG_CT16"), QStringLiteral("160"));
    EXPECT_EQ(p->txt(6)->Text(), QStringLiteral("160,00"));
    EXPECT_EQ(p->txt(2)->Text(), QStringLiteral("4,00"));
    EXPECT_TRUE(Manos::foco(p->txt(1)));
}

TEST(PaginaDeducible, LaRegularizacionSoloEnLosResumenesAnuales) {
    for (const char* modelo : {"300", "320", "390", "391"}) {
        SCOPED_TRACE(modelo);
        Trimestral t(modelo);
        auto p = t.abrir<F_DEDU>();
        const bool anual = QLatin1String(modelo).startsWith(QLatin1String("39"));
        EXPECT_EQ(p->txt(5)->booBloqueado(), !anual);
        EXPECT_TRUE(p->txt(6)->booBloqueado());
        EXPECT_FALSE(p->txt(1)->booBloqueado());
    }
}

TEST(PaginaAjustes, LineaDeAyudaYCasillasCalculadas) {
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        Trimestral t;
        auto p = std::make_unique<F_REGU2>();
        p->strIdioma = QLatin1String(idioma);
        p->objDeclaracion = t.registro;
        p->colDatos = t.datos;
        p->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
        auto* linea = GrupoControles::control<QLabel>(p.get(), QStringLiteral("LblInformativa"), 0);
        EXPECT_TRUE(p->txt(1)->booBloqueado());
        EXPECT_TRUE(p->txt(3)->booBloqueado());
        p->txt(4)->Enfocar();
        EXPECT_EQ(
            linea->text(),
            QLatin1String(idioma) == QLatin1String("C")
                ? QStringLiteral("Pulse F1 o el botón de ayuda para ver la explicación de esta casilla.")
                : QStringLiteral("Sakatu F1 edo laguntza-botoia lauki honen azalpena ikusteko."));
        // Leaving empties it, also without a change.
        Manos::tab();
        EXPECT_TRUE(Manos::foco(p->txt(5)));
        EXPECT_EQ(linea->text(), QString());
        p->txt(4)->Enfocar();
        p->txt(2)->Enfocar();
        EXPECT_EQ(linea->text(), QString());
    }
}

// The result page's boxes by the sign of the result and the tick.
TEST(PaginaResultado, CasillasSegunElSignoDelResultado) {
    struct Caso {
        const char* cuota; // the territory's quota: the result
        bool marcada;
        bool interesesBloqueados, recargoBloqueado, marcaActiva, marcaMarcada, anteriorBloqueado;
        const char* anterior; // the box of the earlier payment after the load
    };
    const Caso casos[] = {
        {"100", true, false, false, true, true, false, "30,00"},
        {"100", false, false, false, true, false, true, "30,00"},
        // the tick is shown before the boxes: a stored earlier payment is kept
        {"-100", true, true, true, true, true, true, "30,00"},
        {"-100", false, true, true, true, false, true, "30,00"},
        {"0", true, false, true, false, false, true, ""},
        {"0", false, false, true, false, false, true, "30,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cuota) + (c.marcada ? " ticked" : ""));
        Trimestral t;
        // As stored: the result and the amount to pay agree with the quota.
        t.poner(DEC, "CUOTA_VNZ", c.cuota);
        t.poner(RES, "RESULTADO", c.cuota);
        t.poner(RES, "INGRESAR", QLatin1String(c.cuota).startsWith('-') ? "0" : c.cuota);
        t.poner(RES, "AUT_COMP", c.marcada ? "S" : "N");
        t.poner(RES, "AC_ING_ANT", "30");
        t.poner(RES, "AC_RES_ING", "70");
        auto p = t.abrir<F_RESUL2>();
        EXPECT_EQ(p->txt(5)->booBloqueado(), c.interesesBloqueados);
        EXPECT_EQ(p->txt(6)->booBloqueado(), c.recargoBloqueado);
        EXPECT_EQ(p->chkAuto()->isEnabled(), c.marcaActiva);
        EXPECT_EQ(p->chkAuto()->isChecked(), c.marcaMarcada);
        EXPECT_EQ(p->txt(8)->booBloqueado(), c.anteriorBloqueado);
        EXPECT_EQ(p->txt(8)->Text(), QLatin1String(c.anterior));
        for (int i : {1, 0, 2, 7, 10})
            EXPECT_TRUE(p->txt(i)->booBloqueado()) << i;
    }
}

TEST(PaginaResultado, LaCasillaDeDeclaracionComplementaria) {
    Trimestral t;
    t.poner(DEC, "CUOTA_VNZ", "100");
    t.poner(RES, "INGRESAR", "100");
    auto p = t.abrir<F_RESUL2>();
    EXPECT_TRUE(p->txt(8)->booBloqueado());

    // Ticked with something to pay: the earlier payment can be typed; the debt follows.
    p->chkAuto()->setChecked(true);
    EXPECT_FALSE(p->txt(8)->booBloqueado());
    Manos::escribir(p->txt(8), QStringLiteral("30"));
    Manos::tab();
    EXPECT_EQ(t.valor(RES, "AC_RES_ING"), QStringLiteral("70"));
    EXPECT_EQ(t.valor(RES, "TOTAL"), QStringLiteral("70"));

    // Unticked: both boxes emptied, the earlier payment locked; the page counts it as changed.
    p->chkAuto()->setChecked(false);
    EXPECT_EQ(p->txt(8)->Text(), QString());
    EXPECT_EQ(p->txt(10)->Text(), QString());
    EXPECT_TRUE(p->txt(8)->booBloqueado());
    EXPECT_TRUE(p->booCambios());
    p->Cmd_Click(0);
    EXPECT_EQ(t.valor(RES, "AUT_COMP"), QStringLiteral("N"));
    EXPECT_EQ(t.valor(RES, "TOTAL"), QStringLiteral("100"));
    EXPECT_EQ(t.registro->intGuardados, 1);
}

TEST(PaginaResultado, MarcarSinNadaQueIngresarVaciaLasCasillas) {
    Trimestral t;
    t.poner(DEC, "CUOTA_VNZ", "-50");
    t.poner(RES, "AC_ING_ANT", "30");
    auto p = t.abrir<F_RESUL2>();
    ASSERT_TRUE(p->chkAuto()->isEnabled());
    p->chkAuto()->setChecked(true);
    EXPECT_TRUE(p->chkAuto()->isChecked());
    EXPECT_EQ(p->txt(8)->Text(), QString());
    EXPECT_TRUE(p->txt(8)->booBloqueado());
}

TEST(PaginaResultado, LaCargaRecalculaUnaVezYCancelarNoGuarda) {
    Trimestral t;
    t.poner(DEC, "CUOTA_VNZ", "100");
    t.e.llamadas.lista.clear();
    auto p = t.abrir<F_RESUL2>();
    EXPECT_EQ(t.e.llamadas.lista,
              QStringList({"MEM_PAN F_RESUL2", "PAN_MEM F_RESUL2", "CALC F_RESUL2", "MEM_PAN F_RESUL2"}));
    EXPECT_EQ(p->txt(1)->Text(), QStringLiteral("100,00"));
    auto* linea = GrupoControles::control<QLabel>(p.get(), QStringLiteral("LblInformativa"), 0);
    for (int caja : {5, 6}) {
        p->txt(caja)->Enfocar();
        EXPECT_FALSE(linea->text().isEmpty()) << caja;
    }
    p->chkAuto()->setFocus(); // leaving the box empties the line
    EXPECT_EQ(linea->text(), QString());
    Manos::clic(boton(p.get(), 1));
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(p->booAceptar);
    EXPECT_EQ(t.registro->intGuardados, 0);
    EXPECT_EQ(t.e.usuario->scalar(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES")).toInt(), 0);
}

// A quarterly return typed through its four pages: quotas on leaving the
// bases, totals and result; a warning answered No and a blocking error keep
// the page; the stored rows hold the amounts in the normal database form.
TEST(DeclaracionTrimestral, SeRellenaPaginaAPaginaYSeGuarda) {
    Trimestral t;
    t.poner(DEC, "POR_VNZ", "100");
    {
        auto p = t.abrir<F_DEVEN>();
        Manos::escribir(p->txt(5), QStringLiteral("1000"));
        Manos::tab();
        EXPECT_EQ(p->txt(6)->Text(), QStringLiteral("160,00"));
        Manos::escribir(p->txt(13), QStringLiteral("100"));
        Manos::tab();
        EXPECT_EQ(p->txt(14)->Text(), QStringLiteral("4,00"));
        EXPECT_EQ(p->txt(17)->Text(), QStringLiteral("164,00"));
        // A quota typed by hand that does not match is asked about; No keeps the page.
        GrupoControles::control<QCheckBox>(p.get(), QStringLiteral("chk"), 0)->setChecked(true);
        Manos::escribir(p->txt(6), QStringLiteral("150"));
        Manos::tab();
        t.prompts.expectMessage(QStringLiteral("La cuota no corresponde a la base y al tipo."), Msg::No);
        Manos::clic(boton(p.get(), 3));
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(t.registro->intGuardados, 0);
        GrupoControles::control<QCheckBox>(p.get(), QStringLiteral("chk"), 0)->setChecked(false);
        EXPECT_EQ(p->txt(6)->Text(), QStringLiteral("160,00"));
        Manos::clic(boton(p.get(), 3));
        EXPECT_FALSE(p->isVisible());
        EXPECT_TRUE(p->booAceptar && p->booSiguiente && !p->booAnterior);
        EXPECT_EQ(t.registro->intGuardados, 1);
    }
    {
        auto p = t.abrir<F_DEDU>();
        Manos::escribir(p->txt(1), QStringLiteral("64"));
        Manos::tab();
        EXPECT_EQ(p->txt(6)->Text(), QStringLiteral("64,00"));
        Manos::clic(boton(p.get(), 3));
        EXPECT_TRUE(p->booAceptar && p->booSiguiente);
    }
    {
        auto p = t.abrir<F_REGU2>();
        Manos::escribir(p->txt(2), QStringLiteral("50"));
        Manos::tab();
        EXPECT_EQ(p->txt(1)->Text(), QStringLiteral("100,00"));
        EXPECT_EQ(p->txt(3)->Text(), QStringLiteral("50,00"));
        Manos::escribir(p->txt(4), QStringLiteral("20"));
        Manos::tab();
        Manos::clic(boton(p.get(), 3));
        EXPECT_TRUE(p->booAceptar && p->booSiguiente);
    }
    {
        auto p = t.abrir<F_RESUL2>();
        EXPECT_EQ(p->txt(1)->Text(), QStringLiteral("30,00"));
        EXPECT_EQ(p->txt(2)->Text(), QStringLiteral("30,00"));
        EXPECT_EQ(p->txt(0)->Text(), QString()); // nothing to compensate: the box shows no zero
        Manos::escribir(p->txt(6), QStringLiteral("3,5"));
        Manos::tab();
        EXPECT_EQ(p->txt(7)->Text(), QStringLiteral("33,50"));
        Manos::clic(boton(p.get(), 0));
        EXPECT_TRUE(p->booAceptar && !p->booSiguiente && !p->booAnterior);
    }
    const std::pair<const char*, const char*> comun[] = {
        {"RG_BI16", "1000"}, {"RG_CT16", "160"}, {"RE_CT4", "4"},     {"TOT_CT", "164"},   {"ID_TOT", "64"},
        {"ID_DIF", "100"},   {"POR_VNZ", "50"},  {"CUOTA_VNZ", "50"}, {"CUOTA_COMP", "20"}};
    for (const auto& [columna, valor] : comun)
        EXPECT_EQ(t.columna("DECLARACIONES", columna), QLatin1String(valor)) << columna;
    const std::pair<const char*, const char*> resultado[] = {
        {"RESULTADO", "30"}, {"COMPENSAR", "0"}, {"INGRESAR", "30"}, {"RECARGO", "3.5"}, {"TOTAL", "33.5"}};
    for (const auto& [columna, valor] : resultado)
        EXPECT_EQ(t.columna("DEC_300", columna), QLatin1String(valor)) << columna;
    EXPECT_EQ(t.registro->intGuardados, 4);
}

// An annual return typed through its accrued, deductible and result pages
// and stored in the annual object's table: the quotas computed on leaving
// the bases at the annual screens, and a credit refunded as chosen from the
// list. The adjustments page's difference is given as that page leaves it.
TEST(DeclaracionAnual, SeRellenaPaginaAPaginaYSeGuarda) {
    Trimestral t("390");
    const QString A = QStringLiteral("DEC_390");
    {
        auto p = t.abrir<F_DEVEN>();
        EXPECT_EQ(p->strNombrePantalla(), QStringLiteral("F_DEVEN_390"));
        Manos::escribir(p->txt(5), QStringLiteral("2000"));
        Manos::tab();
        EXPECT_EQ(p->txt(6)->Text(), QStringLiteral("320,00")); // 2.000,00 x 16 %
        Manos::escribir(p->txt(3), QStringLiteral("500"));
        Manos::tab();
        EXPECT_EQ(p->txt(4)->Text(), QStringLiteral("35,00")); // 500,00 x 7 %
        EXPECT_EQ(p->txt(17)->Text(), QStringLiteral("355,00"));
        Manos::clic(boton(p.get(), 3));
        EXPECT_TRUE(p->booAceptar && p->booSiguiente);
    }
    {
        auto p = t.abrir<F_DEDU>();
        EXPECT_EQ(p->strNombrePantalla(), QStringLiteral("F_DEDU_390"));
        Manos::escribir(p->txt(1), QStringLiteral("100"));
        Manos::tab();
        // The regularisation of investment goods is typed on the annual return.
        Manos::escribir(p->txt(5), QStringLiteral("5"));
        Manos::tab();
        EXPECT_EQ(p->txt(6)->Text(), QStringLiteral("105,00"));
        Manos::clic(boton(p.get(), 3));
        EXPECT_TRUE(p->booAceptar && p->booSiguiente);
    }
    // 355,00 - 105,00 = 250,00, all of it Venzaro's; 300,00 paid during the year.
    t.poner(A, "CTA_DIF", "250");
    t.poner(A, "ING_OVD", "300");
    {
        auto p = t.abrir<F_RESUL1>();
        // 250,00 - 300,00 = -50,00: to compensate until the user chooses.
        EXPECT_EQ(p->txt(1)->Text(), QStringLiteral("-50,00"));
        EXPECT_EQ(p->txt(0)->Text(), QStringLiteral("C"));
        EXPECT_EQ(p->txt(2)->Text(), QStringLiteral("50,00"));
        t.prompts.expectChoice(QStringLiteral("Selección del resultado"), 1);
        boton(p.get(), 4)->click();
        EXPECT_EQ(p->txt(3)->Text(), QStringLiteral("50,00"));
        Manos::clic(boton(p.get(), 0));
        EXPECT_TRUE(p->booAceptar && !p->booSiguiente);
    }
    const std::pair<const char*, const char*> anual[] = {
        {"RG_BI16", "2000"}, {"RG_CT16", "320"}, {"RG_CT7", "35"}, {"TOT_CT", "355"},
        {"ID_RI", "5"},      {"ID_TOT", "105"},  {"RES", "-50"},   {"TIPO_RES", "D"},
        {"A_COMP", "0"},     {"A_DEV", "50"},    {"A_ING", "0"},   {"TOT_DT", "0"}};
    for (const auto& [columna, valor] : anual)
        EXPECT_EQ(t.columna("DEC_390", columna), QLatin1String(valor)) << columna;
    EXPECT_EQ(t.registro->intGuardados, 3);
}

} // namespace
