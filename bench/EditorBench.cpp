// Page moves in the return editor, as the user makes them: in the started
// program, over a stored quarterly return of model 300, the editor's chain
// walked from its first page with the pages' own Siguiente and Anterior
// buttons clicked (F_DEVEN, F_DEDU, F_REGU2, F_RESUL2 and back), each move
// timed from the click to the next page painted: the page left validates
// and stores the return, the editor takes its data set, refreshes its
// summary and builds, loads and shows the next page.
//  - MoverPagina: every move of the walk; the label names the slowest.
//  - PaginaSola: the baseline, what a move cannot do without: the return
//    stored through the same record, then the next page's working copy
//    made, the page built, loaded, shown and painted alone, with no editor
//    around it (store_ms: the store's part).
// Warm: repeated in one process. --cold prints the first walk of a new
// process (bench/editor_cold.sh runs it several times).
#include "DeclarantesGenerados.h"
#include "ProgramaArrancado.h"
#include "declarants/clsDeclarante.h"
#include "declarations/F_DECLARACION.h"
#include "declarations/clsDeclaracion.h"
#include "forms/ServiciosDeclaraciones.h"
#include "forms/ServiciosPaginas.h"
#include "pages/PaginaDeclaracion.h"
#include "pages_general/RegistroPaginasGenerales.h"
#include "support/FakePrompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

using Rol = DataScreen::Rol;

const QStringList kCadena = {"F_DEVEN", "F_DEDU", "F_REGU2", "F_RESUL2"};
constexpr int kPrimerPaso = 3; // the editor's page button of the first page of the chain

// The program started over one declarant with one stored return of model
// 300 (2007, first quarter), the return open in the editor.
struct Programa : ProgramaArrancado {
    Programa() : ProgramaArrancado([](Database& bd) { insertarDeclarantes(bd, 1); }) {
        prompts.allowUnexpected(true);
        RegistrarPaginasGenerales();
        RegistrarEditor();
        VarGlobal& g = varGlobal();
        declarante = std::make_shared<DataObject>();
        if (!clsDeclarante().booBAS_MEM(declarante, QStringLiteral("00000001X")))
            throw std::runtime_error("no declarant");
        clsDeclaracion d;
        d.strModelo = QStringLiteral("300");
        d.strNif = QStringLiteral("00000001X");
        d.lngEjercicio = 2007;
        d.strPeriodo = QStringLiteral("1");
        auto nueva = DataSet::create();
        nueva->addObject(declarante, QStringLiteral("DECLARANTE"));
        if (!d.booNUEVA(nueva)) throw std::runtime_error("no new return");
        DataObject& dec = *nueva->object(QStringLiteral("DECLARACION"));
        const QString o = QStringLiteral("DECLARACION");
        g.objGestorObjetos->AsignarValor(o, QStringLiteral("MODELO"), Value(QStringLiteral("300")), dec);
        g.objGestorObjetos->AsignarValor(o, QStringLiteral("EJERCICIO"), Value(2007), dec);
        g.objGestorObjetos->AsignarValor(o, QStringLiteral("PERIODO"), Value(QStringLiteral("1")), dec);
        if (!d.booALTA_SECUENCIA(nueva, QStringLiteral("C"))) throw std::runtime_error("return not stored");
        // Opened as the returns list opens it: loaded from the database.
        registro = std::make_shared<clsDeclaracion>();
        cargada = DataSet::create();
        if (!registro->booBAS_MEM(cargada, declarante, dec)) throw std::runtime_error("return not loaded");
        ServiciosDeclaraciones::Editor e;
        e.colDatos = cargada;
        e.strIdioma = QStringLiteral("C");
        if (!serviciosDeclaraciones().abrirEditor(mdi, e, {})) throw std::runtime_error("no editor");
        for (QMdiSubWindow* w : mdi->mdiArea->subWindowList())
            if (auto* f = qobject_cast<F_DECLARACION*>(w->widget())) editor = f;
        if (!editor) throw std::runtime_error("the editor did not open");
        QCoreApplication::processEvents();
    }

    // A box shown during a walk would be a failure of the moves measured:
    // it is answered with its default button and told.
    void sinAvisos() const {
        if (!prompts.calls().empty())
            throw std::runtime_error("a box was shown: " + prompts.last().text.toStdString());
    }

    static Programa& get() {
        static std::unique_ptr<Programa> p;
        if (!p) p = std::make_unique<Programa>();
        return *p;
    }

    FakePrompts prompts;
    DataObjectPtr declarante;
    clsDeclaracionPtr registro; // the baseline's record, on the same return
    DataSetPtr cargada;
    QPointer<F_DECLARACION> editor;
};

// Runs after everything the paint of a page posted: the page painted.
class Pintura : public QObject {
public:
    // Called once per page, after its first paint, with the page.
    std::function<void(PaginaDeclaracion*)> alPintar;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        auto* w = qobject_cast<QWidget*>(o);
        auto* p = w ? qobject_cast<PaginaDeclaracion*>(w->window()) : nullptr;
        if (!p || p == m_ultima) return false;
        m_ultima = p;
        QPointer<PaginaDeclaracion> pagina(p);
        // Queued behind the rest of the frame: the children paint in the same pass.
        QTimer::singleShot(0, this, [this, pagina] {
            if (pagina && alPintar) alPintar(pagina);
        });
        return false;
    }

private:
    QPointer<PaginaDeclaracion> m_ultima;
};

// One move: the page it left for and the time from the click to its paint.
struct Movimiento {
    QString pagina;
    double ms = 0;
};

// The chain walked from its first page: Siguiente to the last page, then
// Anterior back to the first, whose Cancelar ends the chain.
std::vector<Movimiento> recorrer(Programa& p) {
    std::vector<Movimiento> movimientos;
    const int n = static_cast<int>(kCadena.size());
    int hechos = 0;
    QElapsedTimer reloj;
    QString fallo;
    Pintura pintura;
    pintura.alPintar = [&](PaginaDeclaracion* pagina) {
        if (hechos > 0) movimientos.push_back({pagina->strNombrePantalla(), reloj.nsecsElapsed() / 1e6});
        const QString esperada = kCadena[hechos < n ? hechos : 2 * (n - 1) - hechos];
        if (pagina->strNombrePantalla() != esperada)
            fallo = QStringLiteral("expected %1, shown %2").arg(esperada, pagina->strNombrePantalla());
        const bool fin = hechos == 2 * (n - 1) || !fallo.isEmpty();
        const Rol rol = fin ? Rol::Cancelar : hechos < n - 1 ? Rol::Siguiente : Rol::Anterior;
        auto* boton = pagina->control<QPushButton>(QStringLiteral("Cmd"), pagina->intBoton(rol));
        ++hechos;
        reloj.start();
        QTest::mouseClick(boton, Qt::LeftButton);
    };
    qApp->installEventFilter(&pintura);
    p.editor->Cmd_Click(kPrimerPaso);
    qApp->removeEventFilter(&pintura);
    p.sinAvisos();
    if (!fallo.isEmpty()) throw std::runtime_error(fallo.toStdString());
    if (movimientos.size() != static_cast<std::size_t>(2 * (n - 1)))
        throw std::runtime_error("the walk stopped early (a message box or a failed store?)");
    return movimientos;
}

// The baseline of a move to that page: the return stored through the
// record, then the page alone, from its working copy to its paint.
double paginaSola(Programa& p, const QString& nombre, double* guardado = nullptr) {
    VarGlobal& g = varGlobal();
    QElapsedTimer reloj;
    reloj.start();
    if (!p.registro->booMEM_BAS(p.cargada, false, QStringLiteral("C")))
        throw std::runtime_error("the baseline's store failed");
    if (guardado) *guardado += reloj.nsecsElapsed() / 1e6;
    auto copia = DataSet::create();
    for (const char* o : {"DECLARANTE", "DECLARACION", "CABECERA", "DEC_300"})
        g.objGestorObjetos->CopiarObjeto(QLatin1String(o), *p.cargada, *copia);
    std::unique_ptr<PaginaDeclaracion> pagina(serviciosPaginas().crear(nombre, p.editor));
    pagina->objDeclaracion = registroPaginas(p.registro);
    pagina->colDatos = copia;
    pagina->strIdioma = QStringLiteral("C");
    double ms = 0;
    QEventLoop bucle;
    Pintura pintura;
    pintura.alPintar = [&](PaginaDeclaracion*) {
        ms = reloj.nsecsElapsed() / 1e6;
        bucle.quit();
    };
    qApp->installEventFilter(&pintura);
    pagina->setWindowModality(Qt::ApplicationModal);
    pagina->show();
    bucle.exec();
    qApp->removeEventFilter(&pintura);
    p.sinAvisos();
    return ms;
}

void MoverPagina(benchmark::State& state) {
    Programa& p = Programa::get();
    std::vector<double> todos;
    Movimiento peor;
    for (auto _ : state) {
        const std::vector<Movimiento> m = recorrer(p);
        double suma = 0;
        for (const Movimiento& x : m) {
            suma += x.ms;
            todos.push_back(x.ms);
            if (x.ms > peor.ms) peor = x;
        }
        state.SetIterationTime(suma / static_cast<double>(m.size()) / 1000);
    }
    std::sort(todos.begin(), todos.end());
    state.counters["median_ms"] = todos[todos.size() / 2];
    state.counters["max_ms"] = todos.back();
    state.SetLabel(("slowest to " + peor.pagina).toStdString());
}
BENCHMARK(MoverPagina)->UseManualTime()->Unit(benchmark::kMillisecond);

void PaginaSola(benchmark::State& state) {
    Programa& p = Programa::get();
    std::vector<double> todos;
    double guardado = 0;
    for (auto _ : state) {
        double suma = 0;
        // The pages a walk moves to, in its order.
        const QStringList destinos = {"F_DEDU", "F_REGU2", "F_RESUL2", "F_REGU2", "F_DEDU", "F_DEVEN"};
        for (const QString& d : destinos) {
            const double ms = paginaSola(p, d, &guardado);
            suma += ms;
            todos.push_back(ms);
        }
        state.SetIterationTime(suma / static_cast<double>(destinos.size()) / 1000);
    }
    std::sort(todos.begin(), todos.end());
    state.counters["median_ms"] = todos[todos.size() / 2];
    state.counters["max_ms"] = todos.back();
    // Of which the store, per move.
    state.counters["store_ms"] = guardado / static_cast<double>(todos.size());
}
BENCHMARK(PaginaSola)->UseManualTime()->Unit(benchmark::kMillisecond);

// Ends the run without closing the program: its main window asks before it
// closes, and a benchmark has nobody to answer.
[[noreturn]] void terminar() {
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // --cold walk|page: the first walk of this new process (each move in ms,
    // in order), or the baseline of the same moves.
    if (argc > 2 && QByteArray(argv[1]) == "--cold") {
        Programa& p = Programa::get();
        if (QByteArray(argv[2]) == "walk") {
            for (const Movimiento& m : recorrer(p))
                std::printf("%.2f ", m.ms);
        } else {
            for (const char* d : {"F_DEDU", "F_REGU2", "F_RESUL2", "F_REGU2", "F_DEDU", "F_DEVEN"})
                std::printf("%.2f ", paginaSola(p, QLatin1String(d)));
        }
        std::printf("\n");
        terminar();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    terminar();
}
