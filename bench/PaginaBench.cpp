// The leave-box step of the accrual page "F_DEVEN", on a quarterly return
// (model 300) and on an annual one (model 390, the page's screen
// "F_DEVEN_390" on the annual object): a base typed, then the box left:
// screen to memory, recalculation of the screen's rules (seven quotas and
// the total), memory to screen. On the page fixture of the tests
// (copies of the generated databases), with the program's own screen and
// tax components; the page is shown offscreen.
//  - SalirDeUnaBasePorFoco: the box left as the user leaves it, by Tab: the
//    focus change reaches the leave step through the window's own path
//    (the step, the focus moved, the next box entered), timed from the key.
//  - SalirDeUnaBase: the baseline, the leave step's handler called directly.
#include "ComponentesReales.h"
#include "EntornoPaginas.h"

#include "components/impl/ConexionBDSqlite.h"
#include "library/ctlTextBox.h"
#include "pages_general/F_DEVEN.h"
#include "support/FakePrompts.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// The page with the program's own components, shown and active.
struct PaginaDeven {
    EntornoPaginas e;
    F_DEVEN p;
    explicit PaginaDeven(const char* modelo);
};

PaginaDeven::PaginaDeven(const char* modelo) {
    VarGlobal& g = *e.globales;
    usarComponentesReales(g, false);

    auto registro = std::make_shared<RegistroPrueba>();
    registro->modelo = QLatin1String(modelo);
    p.objDeclaracion = registro;
    p.colDatos = e.datosNuevos();
    p.colDatos->addObject(g.objGestorObjetos->objNuevoObjeto(QStringLiteral("DEC_390")));
    g.objGestorObjetos->AsignarValor(QStringLiteral("DECLARACION"), QStringLiteral("MODELO"),
                                     Value(QLatin1String(modelo)),
                                     *p.colDatos->object(QStringLiteral("DECLARACION")));
    p.show();
    QApplication::setActiveWindow(&p);
    QApplication::processEvents();
}

void comprobar(benchmark::State& state, const PaginaDeven& d, const FakePrompts& prompts,
               const char* modelo) {
    if (d.p.txt(6)->Text().isEmpty()) state.SkipWithError("the quota was not computed");
    if (d.p.strNombrePantalla() !=
        (QLatin1String(modelo) == QLatin1String("390") ? "F_DEVEN_390" : "F_DEVEN"))
        state.SkipWithError("the page is not on the model's screen");
    for (int n = 0; n < prompts.messageCount(); ++n)
        state.SkipWithError(prompts.last().text.toStdString().c_str());
}

void SalirDeUnaBase(benchmark::State& state, const char* modelo) {
    FakePrompts prompts; // a box shown would be a failure of the step measured
    PaginaDeven d(modelo);
    int i = 0;
    for (auto _ : state) {
        d.p.txt(5)->Text(QString::number(1000 + (++i % 1000)));
        d.p.txt_LostFocus(5);
    }
    comprobar(state, d, prompts, modelo);
}
BENCHMARK_CAPTURE(SalirDeUnaBase, 300, "300")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SalirDeUnaBase, 390, "390")->Unit(benchmark::kMillisecond);

void SalirDeUnaBasePorFoco(benchmark::State& state, const char* modelo) {
    FakePrompts prompts;
    PaginaDeven d(modelo);
    ctlTextBox* base = d.p.txt(5);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Back into the base (the box left for it is left unchanged) and a new amount typed.
        base->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        base->Text(QString::number(1000 + (++i % 1000)));
        state.ResumeTiming();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    if (QApplication::focusWidget() == base) state.SkipWithError("the focus did not move");
    comprobar(state, d, prompts, modelo);
}
BENCHMARK_CAPTURE(SalirDeUnaBasePorFoco, 300, "300")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SalirDeUnaBasePorFoco, 390, "390")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
