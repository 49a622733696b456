// The declarant list of the program over a user database of 100,000
// declarants: the time from Declarante > Abrir to the list shown (query,
// filter boxes, first page painted), and a reload narrowed by a name range.
#include "DeclarantesGenerados.h"
#include "ProgramaArrancado.h"
#include "declarants/F_DECLARANTE_LISTA.h"
#include "listcontrol/ctrlLista.h"
#include "startup/Mdi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDeclarants = 100000;

// The program started over a user database of the declarants.
struct Programa : ProgramaArrancado {
    Programa() : ProgramaArrancado([](Database& bd) { insertarDeclarantes(bd, kDeclarants); }) {}

    F_DECLARANTE_LISTA* lista() const {
        for (QMdiSubWindow* w : mdi->mdiArea->subWindowList())
            if (auto* l = qobject_cast<F_DECLARANTE_LISTA*>(w->widget())) return l;
        return nullptr;
    }
    void cerrarLista() {
        for (QMdiSubWindow* w : mdi->mdiArea->subWindowList())
            delete w;
        QCoreApplication::processEvents();
    }

    static Programa& get() {
        static Programa p;
        return p;
    }
};

// Declarante > Abrir until the list is on screen with its first page painted.
void BM_AbrirListaDeDeclarantes(benchmark::State& state) {
    Programa& p = Programa::get();
    for (auto _ : state) {
        p.mdi->mnuDec[1]->trigger();
        F_DECLARANTE_LISTA* l = p.lista();
        if (!l) {
            state.SkipWithError("no list");
            return;
        }
        l->lstDeclarantes->grdLista()->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.counters["records"] = l->lstDeclarantes->lngNumRegistros();
        p.cerrarLista();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbrirListaDeDeclarantes)->Unit(benchmark::kMillisecond)->UseRealTime();

// A name range chosen in the open list: the list reloaded through the filter.
void BM_FiltrarPorNombre(benchmark::State& state) {
    Programa& p = Programa::get();
    p.mdi->mnuDec[1]->trigger();
    F_DECLARANTE_LISTA* l = p.lista();
    if (!l) {
        state.SkipWithError("no list");
        return;
    }
    const int desde = l->cbo[0]->findText(QStringLiteral("B"));
    const int hasta = l->cbo[1]->findText(QStringLiteral("D"));
    for (auto _ : state) {
        l->cbo[0]->setCurrentIndex(desde);
        l->cbo[1]->setCurrentIndex(hasta);
        l->lstDeclarantes->grdLista()->repaint();
        state.PauseTiming();
        state.counters["records"] = l->lstDeclarantes->lngNumRegistros();
        l->cbo[0]->setCurrentIndex(0);
        l->cbo[1]->setCurrentIndex(0);
        state.ResumeTiming();
    }
    p.cerrarLista();
}
BENCHMARK(BM_FiltrarPorNombre)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
