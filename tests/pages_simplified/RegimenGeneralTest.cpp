// The general-regime part of both simplified-regime returns (model 310's
// boxes 75 to 79, model 391's 108 to 115) with real widgets offscreen, on
// the program's reference data, as one table over the two configurations:
// the quota box locked or open by the stored manual-quota mark, and the
// mark box that opens or locks it, recalculating once and ending in the base.
#include "EntornoPaginas.h"

#include "library/ctlTextBox.h"
#include "pages_simplified/F_ACT_RG.h"
#include "pages_simplified/F_ACT_RG1.h"
#include "support/FakePrompts.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A model's page and its boxes: the base, the rate, the quota, the first
// deductible box and the result; the boxes the user always types.
struct Modelo {
    const char* modelo;
    const char* pantalla;
    std::function<std::unique_ptr<PaginaRegimenGeneral>()> crear;
    int base, tipo, cuota, deducible, resultado;
    const char *campoBase, *campoCuota;
    std::vector<int> abiertas;
};
const Modelo kModelos[] = {
    {"310",
     "F_ACT_RG1",
     [] { return std::make_unique<F_ACT_RG1>(); },
     7,
     8,
     9,
     10,
     11,
     "BASE_IMP",
     "CUOTA_IVA_DEV",
     {7, 10}},
    {"391",
     "F_ACT_RG",
     [] { return std::make_unique<F_ACT_RG>(); },
     0,
     1,
     2,
     3,
     7,
     "BASE_IVA_DEVENGADO",
     "CUOTA_IVA_DEVENGADO",
     {0, 3, 4, 5, 6}},
};

// A return of 2007 of the model with a base of 1000 (160 at 16 %), its page open on it.
struct Pagina {
    FakePrompts prompts;
    EntornoPaginas e;
    const Modelo& m;
    const QString objeto;
    std::unique_ptr<PaginaRegimenGeneral> p;

    Pagina(const Modelo& modelo, const char* marca, const char* cuota = "")
        : m(modelo), objeto(QStringLiteral("DEC_") + QLatin1String(modelo.modelo)) {
        auto registro = std::make_shared<RegistroPrueba>();
        registro->modelo = QLatin1String(m.modelo);
        DataSetPtr datos = e.datosNuevos();
        datos->addObject(e.globales->objGestorObjetos->objNuevoObjeto(objeto), objeto);
        auto poner = [&](const QString& o, const char* c, const char* v) {
            e.globales->objGestorObjetos->AsignarValor(o, QLatin1String(c), Value(QLatin1String(v)),
                                                       *datos->object(o));
        };
        poner(QStringLiteral("DECLARACION"), "MODELO", m.modelo);
        poner(QStringLiteral("DECLARACION"), "EJERCICIO", "2007");
        poner(objeto, "ACT_RG_MANUAL", marca);
        poner(objeto, m.campoBase, "1000");
        poner(objeto, m.campoCuota, cuota);
        p = m.crear();
        p->objDeclaracion = registro;
        p->colDatos = datos;
        p->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
        QTest::qWait(20);
    }
    QString valor(const char* campo) const {
        return e.globales->objGestorObjetos
            ->vntValor(objeto, QLatin1String(campo), *p->colDatos->object(objeto))
            .toText();
    }
    int recalculos() const { return e.llamadas.cuantas(QStringLiteral("CALC ") + QLatin1String(m.pantalla)); }
};

// A click on a tick box's square, as the user ticks it.
void clicEnCasilla(QCheckBox* c) {
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
}

// The manual-quota mark as stored opens the quota box or keeps it locked;
// the rate and the result are always locked. Exactly "" and "N" are
// automatic. Typed by hand the quota stays; computed it follows the base.
// The box shows the mark, so a manual "n" stays manual when stored; a mark
// the box shows as it is ("", "N", "S") is stored as it was.
TEST(RegimenGeneral, LaCuotaSegunLaMarcaAlAbrir) {
    const std::pair<const char*, bool> marcas[] = {{"", true}, {"N", true}, {"S", false}, {"n", false}};
    for (const Modelo& m : kModelos)
        for (const auto& [marca, bloqueada] : marcas) {
            SCOPED_TRACE(std::string(m.modelo) + " '" + marca + "'");
            Pagina t(m, marca, "150");
            EXPECT_EQ(t.p->txt(m.cuota)->booBloqueado(), bloqueada);
            EXPECT_TRUE(t.p->txt(m.tipo)->booBloqueado());
            EXPECT_TRUE(t.p->txt(m.resultado)->booBloqueado());
            for (int k : m.abiertas)
                EXPECT_FALSE(t.p->txt(k)->booBloqueado()) << k;
            EXPECT_EQ(t.p->chk()->isChecked(), !bloqueada);
            EXPECT_EQ(t.p->txt(m.cuota)->Text(),
                      bloqueada ? QStringLiteral("160,00") : QStringLiteral("150,00"));
            t.p->Cmd_Click(0);
            EXPECT_TRUE(t.p->booAceptar);
            EXPECT_EQ(t.valor(m.campoCuota), bloqueada ? QStringLiteral("160") : QStringLiteral("150"));
            EXPECT_EQ(t.valor("ACT_RG_MANUAL"), bloqueada ? QString::fromLatin1(marca) : QStringLiteral("S"));
        }
}

// Ticking and clearing the box: the lock follows, the page is recalculated
// once each time through the first deductible box, the mark reaches the
// data and the focus ends in the base.
TEST(RegimenGeneral, ElInterruptorDeCuotaManual) {
    for (const Modelo& m : kModelos) {
        SCOPED_TRACE(m.modelo);
        Pagina t(m, "");
        ASSERT_TRUE(t.p->txt(m.cuota)->booBloqueado());
        t.p->txt(m.deducible)->Enfocar();
        for (const bool marcada : {true, false}) {
            SCOPED_TRACE(marcada);
            t.e.llamadas.lista.clear();
            clicEnCasilla(t.p->chk());
            EXPECT_EQ(t.p->txt(m.cuota)->booBloqueado(), !marcada);
            EXPECT_EQ(t.recalculos(), 1);
            EXPECT_TRUE(Manos::foco(t.p->txt(m.base)));
            EXPECT_FALSE(t.p->booCambios());
            EXPECT_EQ(t.valor("ACT_RG_MANUAL"), marcada ? QStringLiteral("S") : QStringLiteral("N"));
            if (!marcada) break;
            Manos::escribir(t.p->txt(m.cuota), QStringLiteral("150"));
            Manos::tab();
            EXPECT_EQ(t.p->txt(m.resultado)->Text(), QStringLiteral("150,00"));
        }
        // Cleared: the quota is computed again from the base.
        EXPECT_EQ(t.p->txt(m.cuota)->Text(), QStringLiteral("160,00"));
        EXPECT_EQ(t.p->txt(m.resultado)->Text(), QStringLiteral("160,00"));
        // Cancel keeps the return as it was.
        t.p->Cmd_Click(1);
        EXPECT_FALSE(t.p->booAceptar);
    }
}

} // namespace
