// Page moves in the return editor, as the user makes them: in the started
// program, over a stored return of each model (300, 320, 330, 331, 390, 310
// and 391), the editor's chain of the model walked from its first page with
// the pages' own Siguiente and Anterior buttons clicked, to the last page
// and back, each move timed from the click to the next page painted: the
// page left validates and stores the return, the editor takes its data set,
// refreshes its summary and builds, loads and shows the next page.
//  - MoverPagina/<model>: every move of the walk (median_ms, max_ms; the
//    label names the slowest), and in the same iteration its baseline, what
//    a move cannot do without: the return stored through the same record,
//    then the next page's working copy made, the page built, loaded, shown
//    and painted alone, with no editor around it (base_median_ms,
//    base_max_ms; store_ms: the store's part). "carga": the load average.
//  - AbrirEditor/<case>: a stored 300 opened in the editor as the returns
//    list opens it (the return loaded, the editor built, loaded and shown)
//    and closed again, in the same started program (model 300): 0 an
//    ordinary return; 1 one whose stored figures are not its computation
//    (stored to compensate 500,00 by hand), so that the editor's header
//    shows the summary of the computed figures; 2 the same while another
//    connection holds the user database's write lock (a store of its own
//    not committed), for 5 s at most or until the open has ended; 3 the
//    ordinary return under the same lock (median_ms, max_ms).
// Warm: repeated in one process, one model a process
// (--benchmark_filter=MoverPagina/<0-6>/): a second started program in the
// same process does not start cleanly. --cold prints the first walk of a new
// process (bench/editor_cold.sh runs it several times).
#include "DeclarantesGenerados.h"
#include "ProgramaArrancado.h"
#include "components/CadenaPaginas.h"
#include "components/GestorIVA.h"
#include "declarants/clsDeclarante.h"
#include "declarations/F_DECLARACION.h"
#include "declarations/clsDeclaracion.h"
#include "forms/ServiciosDeclaraciones.h"
#include "forms/ServiciosPaginas.h"
#include "pages/PaginaDeclaracion.h"
#include "pages_general/RegistroPaginasGenerales.h"
#include "pages_simplified/RegistroPaginasSimplificadas.h"
#include "support/FakePrompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <optional>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using Rol = DataScreen::Rol;

// The models, the period of the return stored and its tax-situation mark.
struct ModeloBench {
    const char* modelo;
    const char* periodo;
    const char* situacion;
    bool simplificado;
};
constexpr ModeloBench kModelosBench[] = {{"300", "1", "ST_RES", false}, {"320", "E", "ST_GRANEMP", false},
                                         {"330", "M", "ST_EXP", false}, {"331", "M", "ST_EXP", false},
                                         {"390", "0", "ST_RES", false}, {"310", "1", "ST_SIMP", true},
                                         {"391", "0", "ST_SIMP", true}};
constexpr int kNumModelos = static_cast<int>(std::size(kModelosBench));

// The program started over one declarant with one stored return of the
// model (2007), the return open in the editor.
struct Programa : ProgramaArrancado {
    explicit Programa(const ModeloBench& m)
        : ProgramaArrancado([](Database& bd) { insertarDeclarantes(bd, 1); }) {
        prompts.allowUnexpected(true);
        RegistrarPaginasGenerales();
        RegistrarPaginasSimplificadas();
        RegistrarEditor();
        VarGlobal& g = varGlobal();
        modelo = QLatin1String(m.modelo);
        for (const PasoCadena& paso : cadenaModelo(modelo)) {
            cadena << paso.strPagina;
            pantallas << paso.strPantalla;
        }
        for (const CadenaPaginas::Modelo& c : CadenaPaginas::kModelos)
            if (modelo == QLatin1String(c.modelo)) primerPaso = c.primerPaso;
        declarante = std::make_shared<DataObject>();
        if (!clsDeclarante().booBAS_MEM(declarante, QStringLiteral("00000001X")))
            throw std::runtime_error("no declarant");
        clsDeclaracion d;
        d.strModelo = modelo;
        d.strNif = QStringLiteral("00000001X");
        d.lngEjercicio = 2007;
        d.strPeriodo = QLatin1String(m.periodo);
        auto nueva = DataSet::create();
        nueva->addObject(declarante, QStringLiteral("DECLARANTE"));
        if (!d.booNUEVA(nueva)) throw std::runtime_error("no new return");
        DataObject& dec = *nueva->object(QStringLiteral("DECLARACION"));
        const QString o = QStringLiteral("DECLARACION");
        g.objGestorObjetos->AsignarValor(o, QStringLiteral("MODELO"), Value(modelo), dec);
        g.objGestorObjetos->AsignarValor(o, QStringLiteral("EJERCICIO"), Value(2007), dec);
        g.objGestorObjetos->AsignarValor(o, QStringLiteral("PERIODO"), Value(QLatin1String(m.periodo)), dec);
        g.objGestorObjetos->AsignarValor(o, QLatin1String(m.situacion), Value(QStringLiteral("S")), dec);
        // The monthly refund return with operations that give it a right to
        // one: it stays a model 331 as its pages store it.
        if (modelo == QLatin1String("331"))
            for (const auto& [campo, importe] :
                 {std::pair{"ID_INT", 3000}, {"EXPOR", 5000}, {"POR_VNZ", 100}})
                g.objGestorObjetos->AsignarValor(o, QLatin1String(campo), Value(Currency::fromUnits(importe)),
                                                 dec);
        if (!d.booALTA_SECUENCIA(nueva, QStringLiteral("C"))) throw std::runtime_error("return not stored");
        // Opened as the returns list opens it: loaded from the database.
        registro = std::make_shared<clsDeclaracion>();
        cargada = DataSet::create();
        if (!registro->booBAS_MEM(cargada, declarante, dec)) throw std::runtime_error("return not loaded");
        ServiciosDeclaraciones::Editor e;
        e.colDatos = cargada;
        e.booSimplificado = m.simplificado;
        e.strIdioma = QStringLiteral("C");
        if (!serviciosDeclaraciones().abrirEditor(mdi, e, {})) throw std::runtime_error("no editor");
        for (QMdiSubWindow* w : mdi->mdiArea->subWindowList())
            if (auto* f = qobject_cast<F_DECLARACION*>(w->widget())) editor = f;
        if (!editor) throw std::runtime_error("the editor did not open");
        QCoreApplication::processEvents();
    }

    // The objects of a page's working copy, as the editor makes it.
    QStringList objetosDeTrabajo() const {
        QStringList objetos = {QStringLiteral("DECLARANTE"), QStringLiteral("DECLARACION"),
                               QStringLiteral("CABECERA"), varGlobal().objGestorIVA->strObjetoModelo(modelo)};
        if (modelo == QLatin1String("390") || modelo == QLatin1String("391"))
            objetos << QStringLiteral("FACTURAS");
        if (modelo == QLatin1String("330")) objetos << QStringLiteral("DEC_331");
        return objetos;
    }

    // A box shown during a walk would be a failure of the moves measured:
    // it is answered with its default button and told.
    void sinAvisos() const {
        if (!prompts.calls().empty())
            throw std::runtime_error("a box was shown: " + prompts.last().text.toStdString());
    }

    // One program at a time: the one of another model ends first.
    static Programa& get(int m) {
        static std::unique_ptr<Programa> p;
        static int actual = -1;
        if (!p || actual != m) {
            p.reset();
            p = std::make_unique<Programa>(kModelosBench[m]);
            actual = m;
        }
        return *p;
    }

    QString modelo;
    QStringList cadena;    // the pages of the model's chain, in order
    QStringList pantallas; // the screens they show, in the same order
    int primerPaso = 0;    // the editor's page button of the first page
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
    const QStringList& kCadena = p.pantallas;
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
    p.editor->Cmd_Click(p.primerPaso);
    qApp->removeEventFilter(&pintura);
    p.sinAvisos();
    if (!fallo.isEmpty()) throw std::runtime_error(fallo.toStdString());
    if (movimientos.size() != static_cast<std::size_t>(2 * (n - 1)))
        throw std::runtime_error("the walk stopped early (a message box or a failed store?)");
    return movimientos;
}

// A later walk of the same process; a function of its own so that a profile
// can collect it alone (valgrind --toggle-collect).
std::vector<Movimiento> __attribute__((noinline)) recorrerOtraVez(Programa& p) {
    return recorrer(p);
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
    for (const QString& o : p.objetosDeTrabajo())
        g.objGestorObjetos->CopiarObjeto(o, *p.cargada, *copia);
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

// The pages a walk moves to, in its order: the chain's second page to its
// last, then back to its first.
QStringList destinos(const Programa& p) {
    QStringList d = p.cadena.mid(1);
    for (int i = static_cast<int>(p.cadena.size()) - 2; i >= 0; --i)
        d << p.cadena[i];
    return d;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void moverPagina(benchmark::State& state, Programa& p);

double cargaMedia() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

void MoverPagina(benchmark::State& state) {
    const int m = static_cast<int>(state.range(0));
    try {
        moverPagina(state, Programa::get(m));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void moverPagina(benchmark::State& state, Programa& p) {
    std::vector<double> todos, base;
    Movimiento peor;
    double guardado = 0;
    for (auto _ : state) {
        const std::vector<Movimiento> movimientos = recorrer(p);
        double suma = 0;
        for (const Movimiento& x : movimientos) {
            suma += x.ms;
            todos.push_back(x.ms);
            if (x.ms > peor.ms) peor = x;
        }
        state.SetIterationTime(suma / static_cast<double>(movimientos.size()) / 1000);
        for (const QString& d : destinos(p))
            base.push_back(paginaSola(p, d, &guardado));
    }
    state.counters["median_ms"] = mediana(todos);
    state.counters["max_ms"] = *std::max_element(todos.begin(), todos.end());
    state.counters["base_median_ms"] = mediana(base);
    state.counters["base_max_ms"] = *std::max_element(base.begin(), base.end());
    state.counters["store_ms"] = guardado / static_cast<double>(base.size());
    state.counters["carga"] = cargaMedia();
    state.SetLabel((p.modelo + QStringLiteral(", slowest to ") + peor.pagina).toStdString());
}
BENCHMARK(MoverPagina)
    ->DenseRange(0, kNumModelos - 1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Another workstation's store held open: its write lock taken and a change
// made, not committed, until told or for 5 s at most.
class OtroPuesto {
public:
    explicit OtroPuesto(const QString& ruta) {
        m_hilo = std::thread([this, ruta] {
            try {
                Database bd;
                bd.open(ruta, Database::OpenMode::ReadWrite);
                bd.exec(QStringLiteral("BEGIN IMMEDIATE"));
                bd.exec(QStringLiteral("UPDATE PERSONAS SET TFNO = '943000000' WHERE NIF = '00000001X'"));
                std::unique_lock<std::mutex> l(m_mutex);
                m_tomado = true;
                m_cambio.notify_all();
                m_cambio.wait_for(l, std::chrono::seconds(5), [this] { return m_soltar; });
                l.unlock();
                bd.exec(QStringLiteral("ROLLBACK"));
            } catch (...) {
                std::lock_guard<std::mutex> l(m_mutex);
                m_fallo = true;
                m_cambio.notify_all();
            }
        });
        std::unique_lock<std::mutex> l(m_mutex);
        m_cambio.wait(l, [this] { return m_tomado || m_fallo; });
        if (m_fallo) {
            l.unlock();
            m_hilo.join();
            throw std::runtime_error("the other workstation could not take the lock");
        }
    }
    ~OtroPuesto() {
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_soltar = true;
            m_cambio.notify_all();
        }
        m_hilo.join();
    }

private:
    std::thread m_hilo;
    std::mutex m_mutex;
    std::condition_variable m_cambio;
    bool m_tomado = false, m_soltar = false, m_fallo = false;
};

// The return of the period stored in the program of model 300; with
// cambiada, its stored figures then set by hand to another result.
DataObjectPtr guardar300(Programa& p, const char* periodo, bool cambiada) {
    VarGlobal& g = varGlobal();
    clsDeclaracion d;
    d.strModelo = QStringLiteral("300");
    d.strNif = QStringLiteral("00000001X");
    d.lngEjercicio = 2007;
    d.strPeriodo = QLatin1String(periodo);
    auto nueva = DataSet::create();
    nueva->addObject(p.declarante, QStringLiteral("DECLARANTE"));
    if (!d.booNUEVA(nueva)) throw std::runtime_error("no new return");
    const QString o = QStringLiteral("DECLARACION");
    DataObject& dec = *nueva->object(o);
    g.objGestorObjetos->AsignarValor(o, QStringLiteral("MODELO"), Value(QStringLiteral("300")), dec);
    g.objGestorObjetos->AsignarValor(o, QStringLiteral("EJERCICIO"), Value(2007), dec);
    g.objGestorObjetos->AsignarValor(o, QStringLiteral("PERIODO"), Value(QLatin1String(periodo)), dec);
    g.objGestorObjetos->AsignarValor(o, QStringLiteral("ST_RES"), Value(QStringLiteral("S")), dec);
    g.objGestorObjetos->AsignarValor(o, QStringLiteral("RG_BI16"), Value(Currency::fromUnits(1000)), dec);
    g.objGestorObjetos->AsignarValor(o, QStringLiteral("POR_VNZ"), Value(Currency::fromUnits(100)), dec);
    if (!d.booALTA_SECUENCIA(nueva, QStringLiteral("C"))) throw std::runtime_error("return not stored");
    if (cambiada)
        g.objBDEscritura->dbBaseDatos()->exec(
            QStringLiteral(
                "UPDATE DEC_300 SET RESULTADO = '-500', COMPENSAR = '500', INGRESAR = '0', TOTAL = "
                "'0' WHERE DEC_NIF = '00000001X' AND PERIODO = ?"),
            {Value(QLatin1String(periodo))});
    return nueva->object(o);
}

void AbrirEditor(benchmark::State& state) {
    const int caso = static_cast<int>(state.range(0));
    try {
        Programa& p = Programa::get(0);
        static const DataObjectPtr ordinaria = guardar300(p, "2", false);
        static const DataObjectPtr cambiada = guardar300(p, "3", true);
        const DataObjectPtr dec = caso == 0 || caso == 3 ? ordinaria : cambiada;
        const QString ruta = varGlobal().objBDEscritura->dbBaseDatos()->path();
        std::vector<double> tiempos;
        for (auto _ : state) {
            std::optional<OtroPuesto> otro;
            if (caso >= 2) otro.emplace(ruta);
            QElapsedTimer reloj;
            reloj.start();
            clsDeclaracion registro;
            auto datos = DataSet::create();
            if (!registro.booBAS_MEM(datos, p.declarante, *dec))
                throw std::runtime_error("return not loaded");
            ServiciosDeclaraciones::Editor e;
            e.colDatos = datos;
            e.strIdioma = QStringLiteral("C");
            if (!serviciosDeclaraciones().abrirEditor(p.mdi, e, {})) throw std::runtime_error("no editor");
            QCoreApplication::processEvents();
            const double ms = reloj.nsecsElapsed() / 1e6;
            otro.reset();
            tiempos.push_back(ms);
            state.SetIterationTime(ms / 1000);
            // The editor just opened is the active window; it goes.
            QMdiSubWindow* marco = p.mdi->mdiArea->activeSubWindow();
            if (!marco || !qobject_cast<F_DECLARACION*>(marco->widget()) ||
                qobject_cast<F_DECLARACION*>(marco->widget()) == p.editor)
                throw std::runtime_error("the editor did not open");
            delete marco;
            QCoreApplication::processEvents();
            p.sinAvisos();
        }
        state.counters["median_ms"] = mediana(tiempos);
        state.counters["max_ms"] = *std::max_element(tiempos.begin(), tiempos.end());
        state.counters["carga"] = cargaMedia();
        state.SetLabel(caso == 0   ? "ordinaria"
                       : caso == 1 ? "cambiada"
                       : caso == 2 ? "cambiada_bloqueada"
                                   : "ordinaria_bloqueada");
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(AbrirEditor)->DenseRange(0, 3)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // --cold walk|warm|page [model]: the first walk of this new process (each
    // move in ms, in order), three later walks (each move named), or the
    // baseline of the same moves.
    if (argc > 2 && QByteArray(argv[1]) == "--cold") {
        // A third argument names the model (300 by default).
        int m = 0;
        for (int i = 0; i < kNumModelos; ++i)
            if (argc > 3 && QByteArray(argv[3]) == kModelosBench[i].modelo) m = i;
        Programa& p = Programa::get(m);
        if (QByteArray(argv[2]) == "walk") {
            for (const Movimiento& x : recorrer(p))
                std::printf("%.2f ", x.ms);
        } else if (QByteArray(argv[2]) == "warm") {
            // The walk repeated: each later walk's moves on a line, named.
            recorrer(p);
            for (int i = 0; i < 3; ++i) {
                for (const Movimiento& x : recorrerOtraVez(p))
                    std::printf("%s %.2f ", qPrintable(x.pagina), x.ms);
                std::printf("\n");
            }
        } else {
            for (const QString& d : destinos(p))
                std::printf("%.2f ", paginaSola(p, d));
        }
        std::printf("\n");
        terminarSinCerrar();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    terminarSinCerrar();
}
