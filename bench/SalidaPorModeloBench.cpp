// The leave-box step on the largest page of each model's chain that has
// one, through a real focus change: an amount typed, then Tab, timed from
// the key to the next box entered (the step: screen to memory, the screen's
// rules, memory to screen). On the page fixture of the tests (copies of the
// generated databases) with the program's own screen and tax components;
// the page shown offscreen.
//  - 300, 320, 330 and 331: the accrual page "F_DEVEN" (26 bound controls),
//    a base at 16 % left; its quota and the total recomputed.
//  - 390: the annual-information page "F_INFA" (42), a base of current
//    goods at 16 % left; its quota and the totals recomputed. The invoice
//    series page "F_LIBFAC" (78) is larger but has no leave step: what is
//    typed there is read at accept.
//  - 310: the activities page "F_ACT1" (81), and 391: "F_ACT3" (127), a
//    module's units left with five activities holding an epigraph; the rows'
//    payments recomputed from the module table of the year.
// Baseline: the same page's leave step called by its handler (no focus
// change, no key).
#include "ComponentesReales.h"
#include "EntornoPaginas.h"

#include "library/ctlTextBox.h"
#include "pages_general/F_DEVEN.h"
#include "pages_general/F_INFA.h"
#include "pages_simplified/F_ACT1.h"
#include "support/FakePrompts.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// What one model's page needs: its model, the object of the model, the box
// typed, the box its rules fill, and the activities when it has them.
struct Caso {
    const char* modelo;
    const char* objeto;
    int caja;
    int calculada;
    bool actividades = false;
};

template <class Pagina> struct Montada {
    EntornoPaginas e;
    Pagina p;
    explicit Montada(const Caso& k) {
        VarGlobal& g = *e.globales;
        usarComponentesReales(g, QLatin1String(k.modelo) == QLatin1String("310"));
        auto registro = std::make_shared<RegistroPrueba>();
        registro->modelo = QLatin1String(k.modelo);
        p.objDeclaracion = registro;
        p.colDatos = e.datosNuevos();
        const QString objeto = QLatin1String(k.objeto);
        p.colDatos->addObject(g.objGestorObjetos->objNuevoObjeto(objeto), objeto);
        auto poner = [&](const QString& o, const QString& c, const Value& v) {
            g.objGestorObjetos->AsignarValor(o, c, v, *p.colDatos->object(o));
        };
        poner(QStringLiteral("DECLARACION"), QStringLiteral("MODELO"), Value(QLatin1String(k.modelo)));
        poner(QStringLiteral("DECLARACION"), QStringLiteral("EJERCICIO"), Value(2007));
        if (k.actividades) {
            const char* const epigrafes[] = {"64110", "67140", "67320", "41910", "97210"};
            for (int i = 1; i <= 5; ++i) {
                const QString codigo = QLatin1String(epigrafes[i - 1]);
                poner(objeto, QStringLiteral("EPI_COD_%1").arg(i), Value(codigo));
                poner(objeto, QStringLiteral("EPI_SEC_%1").arg(i), Value(QStringLiteral("1")));
                poner(objeto, QStringLiteral("EPIGRAFE_%1").arg(i), Value(QLatin1Char('1') + codigo));
                poner(objeto, QStringLiteral("MODULO_1_%1").arg(i), Value(Currency::fromUnits(1)));
            }
        }
        p.show();
        QApplication::setActiveWindow(&p);
        QApplication::processEvents();
    }
};

const Caso kDeven300{"300", "DEC_300", 5, 6};
const Caso kDeven320{"320", "DEC_300", 5, 6};
const Caso kDeven330{"330", "DEC_300", 5, 6};
const Caso kDeven331{"331", "DEC_331", 5, 6};
const Caso kInfa390{"390", "DEC_390", 7, 8};
const Caso kAct310{"310", "DEC_310", 2, 64, true};
const Caso kAct391{"391", "DEC_391", 5, 45, true};

template <class Pagina>
void comprobar(benchmark::State& state, const Montada<Pagina>& m, const FakePrompts& prompts, const Caso& k) {
    if (m.p.txt(k.calculada)->Text().isEmpty()) state.SkipWithError("the rules did not fill their box");
    for (int n = 0; n < prompts.messageCount(); ++n)
        state.SkipWithError(prompts.last().text.toStdString().c_str());
}

QString importe(int i) {
    return QString::number(1 + (i % 100));
}

template <class Pagina> void PorFoco(benchmark::State& state, const Caso& k) {
    FakePrompts prompts; // a box shown would be a failure of the step measured
    Montada<Pagina> m(k);
    ctlTextBox* caja = m.p.txt(k.caja);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Back into the box (the box left for it is left unchanged) and a new amount typed.
        caja->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        caja->Text(importe(++i));
        state.ResumeTiming();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    if (QApplication::focusWidget() == caja) state.SkipWithError("the focus did not move");
    comprobar(state, m, prompts, k);
}

template <class Pagina> void PorSuManejador(benchmark::State& state, const Caso& k) {
    FakePrompts prompts;
    Montada<Pagina> m(k);
    int i = 0;
    for (auto _ : state) {
        m.p.txt(k.caja)->Text(importe(++i));
        m.p.txt_LostFocus(k.caja);
    }
    comprobar(state, m, prompts, k);
}

template <class Pagina> void registrar(const char* pagina, const Caso& k) {
    const std::string nombre = std::string(pagina) + "/" + k.modelo;
    benchmark::RegisterBenchmark((nombre + "/por_foco").c_str(), [&k](benchmark::State& s) {
        PorFoco<Pagina>(s, k);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((nombre + "/por_su_manejador").c_str(), [&k](benchmark::State& s) {
        PorSuManejador<Pagina>(s, k);
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registrar<F_DEVEN>("F_DEVEN", kDeven300);
    registrar<F_DEVEN>("F_DEVEN", kDeven320);
    registrar<F_DEVEN>("F_DEVEN", kDeven330);
    registrar<F_DEVEN>("F_DEVEN", kDeven331);
    registrar<F_INFA>("F_INFA", kInfa390);
    registrar<F_ACT1>("F_ACT1", kAct310);
    registrar<F_ACT3>("F_ACT3", kAct391);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
