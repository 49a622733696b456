// The leave-box step of the activities page "F_ACT1" of model 310: a
// module's units typed, then the box left: the epigraph rows' check, screen
// to memory, the recalculation of the screen's rules (the percentage and the
// payments of six rows from the module amounts of the year), memory to
// screen with the rows' module boxes decided again from the module table.
// On the page fixture of the tests (copies of the generated databases), with
// the program's own screen and tax components; the page is shown offscreen
// with all five activities holding an epigraph.
//  - SalirDeUnModuloPorFoco: the box left by Tab, timed from the key.
//  - SalirDeUnModulo: the leave step's handler called directly.
#include "ComponentesReales.h"
#include "EntornoPaginas.h"

#include "components/impl/ConexionBDSqlite.h"
#include "library/ctlTextBox.h"
#include "pages_simplified/F_ACT1.h"
#include "support/FakePrompts.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

struct PaginaActividades {
    EntornoPaginas e;
    F_ACT1 p;
    PaginaActividades();
};

PaginaActividades::PaginaActividades() {
    VarGlobal& g = *e.globales;
    usarComponentesReales(g, true);

    auto registro = std::make_shared<RegistroPrueba>();
    registro->modelo = QStringLiteral("310");
    p.objDeclaracion = registro;
    p.colDatos = e.datosNuevos();
    const QString m = QStringLiteral("DEC_310");
    p.colDatos->addObject(g.objGestorObjetos->objNuevoObjeto(m), m);
    auto poner = [&](const QString& o, const QString& c, const Value& v) {
        g.objGestorObjetos->AsignarValor(o, c, v, *p.colDatos->object(o));
    };
    poner(QStringLiteral("DECLARACION"), QStringLiteral("EJERCICIO"), Value(2007));
    const char* const epigrafes[] = {"64110", "67140", "67320", "41910", "97210"};
    for (int i = 1; i <= 5; ++i) {
        const QString codigo = QLatin1String(epigrafes[i - 1]);
        poner(m, QStringLiteral("EPI_COD_%1").arg(i), Value(codigo));
        poner(m, QStringLiteral("EPI_SEC_%1").arg(i), Value(QStringLiteral("1")));
        poner(m, QStringLiteral("EPIGRAFE_%1").arg(i), Value(QLatin1Char('1') + codigo));
        poner(m, QStringLiteral("MODULO_1_%1").arg(i), Value(Currency::fromUnits(1)));
    }
    p.show();
    QApplication::setActiveWindow(&p);
    QApplication::processEvents();
}

void comprobar(benchmark::State& state, const PaginaActividades& d, const FakePrompts& prompts) {
    if (d.p.txt(64)->Text().isEmpty()) state.SkipWithError("the payment was not computed");
    for (int n = 0; n < prompts.messageCount(); ++n)
        state.SkipWithError(prompts.last().text.toStdString().c_str());
}

void SalirDeUnModulo(benchmark::State& state) {
    FakePrompts prompts; // a box shown would be a failure of the step measured
    PaginaActividades d;
    int i = 0;
    for (auto _ : state) {
        d.p.txt(2)->Text(QString::number(1 + (++i % 100)));
        d.p.txt_LostFocus(2);
    }
    comprobar(state, d, prompts);
}
BENCHMARK(SalirDeUnModulo)->Unit(benchmark::kMillisecond);

void SalirDeUnModuloPorFoco(benchmark::State& state) {
    FakePrompts prompts;
    PaginaActividades d;
    ctlTextBox* modulo = d.p.txt(2);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        modulo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        modulo->Text(QString::number(1 + (++i % 100)));
        state.ResumeTiming();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    if (QApplication::focusWidget() == modulo) state.SkipWithError("the focus did not move");
    comprobar(state, d, prompts);
}
BENCHMARK(SalirDeUnModuloPorFoco)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
