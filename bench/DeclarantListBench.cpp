// The declarant window as the user opens it: Declarante > Abrir in the
// started program, over user databases of 1,000 to 1,000,000 generated
// declarants (the program's own template with its indexes as start-up leaves
// them), in the orders the sort dialog offers (set in the INI file as the
// dialog leaves them). Timed from the menu:
// - first: up to the window's first rows painted (the window built, its
//   filter boxes filled, the list's first read, the paint);
// - whole: up to the count shown, the rest read between events as in the
//   running program; stall: the longest turn of the event loop meanwhile
//   (what a key pressed during the read may wait);
// against the statement the list sent (captured from the connection),
// run bare on the same connection: stepped as far as the list's first read
// (it paints nothing) and to its end reading every column's text.
// The name filter: a letter chosen in the open list, one reload up to its
// first rows painted, against its own statement stepped as far.
// Warm: repeated in one process. bench/declarant_window_cold.sh runs each
// open once in a new process (--cold), the bare statement in another.
// The databases are generated once into $ORV_BENCH_DATA (default
// /tmp/orv_list_bench) and reused; the program opens them in place.
#include "DatosBench.h"
#include "DeclarantesGenerados.h"
#include "ProgramaArrancado.h"
#include "SentenciaCapturada.h"
#include "components/impl/grid/ListIndexes.h"
#include "components/impl/grid/ListReader.h"
#include "declarants/F_DECLARANTE_LISTA.h"
#include "library/IniFile.h"
#include "listcontrol/ctrlLista.h"
#include "startup/Mdi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// The orders measured: one per index of the list and the ones it leaves a
// part of to sort.
struct Orden {
    const char* nombre;
    std::vector<std::pair<const char*, const char*>> terminos;
};
const Orden kOrdenes[] = {
    {"nombre", {{"NOMBRE", "ASC"}}},
    {"nombre_desc", {{"NOMBRE", "DESC"}}},
    {"nif", {{"NIF", "ASC"}}},
    {"nif_desc", {{"NIF", "DESC"}}},
    {"situacion", {{"SIT_TRIB_CAS", "ASC"}}},
    {"situacion_nombre", {{"SIT_TRIB_CAS", "ASC"}, {"NOMBRE", "ASC"}}},
    {"situacion_nombre_inv", {{"SIT_TRIB_CAS", "ASC"}, {"NOMBRE", "DESC"}}},
    {"situacion_nif_inv", {{"SIT_TRIB_CAS", "DESC"}, {"NIF", "ASC"}}},
    {"nombre_nif_inv", {{"NOMBRE", "ASC"}, {"NIF", "DESC"}}},
    {"situacion_nif_nombre", {{"SIT_TRIB_CAS", "DESC"}, {"NIF", "DESC"}, {"NOMBRE", "ASC"}}},
};
constexpr int kNumOrdenes = static_cast<int>(std::size(kOrdenes));

// The program's empty user database with n declarants and the list's indexes.
QString usuarioGenerado(int n) {
    QByteArray definicion;
    for (const QString& indice : declarantListIndexNames())
        definicion += declarantListIndexSql(indice).toUtf8();
    const QString nombre =
        QStringLiteral("QARNOW06_%1_%2_programa.MDB").arg(n).arg(QString::number(qHash(definicion), 16));
    const QString ruta = dataFolder() + QLatin1Char('/') + nombre;
    if (QFile::exists(ruta)) return ruta;
    const QString parcial = ruta + QStringLiteral(".partial");
    QFile::remove(parcial);
    if (!QFile::copy(QStringLiteral(ORV_PROGRAM_DIR "/QARNOW06.MDB"), parcial))
        throw std::runtime_error("the program folder of the build is missing");
    QFile(parcial).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        Database bd;
        bd.open(parcial, Database::OpenMode::ReadWrite);
        insertarDeclarantes(bd, n);
        ensureDeclarantListIndex(bd);
    }
    if (!QFile::rename(parcial, ruta)) throw std::runtime_error("cannot keep the generated database");
    return ruta;
}

// The program started over the generated register of n declarants.
struct Programa : ProgramaArrancado {
    explicit Programa(int n) : ProgramaArrancado(usuarioGenerado(n)) {}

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
    // The order the sort dialog leaves in the INI file, read by the next open.
    static void ponerOrden(const Orden& o) {
        const QString ini = ProgramPaths::iniPath();
        const QString seccion = QStringLiteral("CONF_LST01_ITEM");
        IniFile::write(ini, seccion, QStringLiteral("NUMEROCAMPOS"), QString::number(o.terminos.size()));
        for (std::size_t i = 0; i < o.terminos.size(); ++i) {
            IniFile::write(ini, seccion, QStringLiteral("CAMPO_%1").arg(i + 1),
                           QLatin1String(o.terminos[i].first));
            IniFile::write(ini, seccion, QStringLiteral("ORDEN_%1").arg(i + 1),
                           QLatin1String(o.terminos[i].second));
        }
    }
    Database& usuario() const { return *varGlobal().objBDEscritura->dbBaseDatos(); }

    // One program at a time (the globals are the run's).
    static Programa& get(int n) {
        static std::unique_ptr<Programa> p;
        static int actual = -1;
        if (actual != n) {
            p.reset();
            p = std::make_unique<Programa>(n);
            actual = n;
        }
        return *p;
    }
};

// What one open measured, in milliseconds.
struct Apertura {
    double primeras = 0, entera = 0, parada = 0;
    int pasos = 0;
    QString sql;
};

// Paints what is pending, as the first frame after the window opened,
// without running the read's steps (timers).
void pintar(Programa& p) {
    QCoreApplication::sendPostedEvents();
    p.mdi->repaint();
}

// Declarante > Abrir, up to the first rows painted, then up to the count shown.
Apertura abrir(Programa& p) {
    Apertura a;
    StatementCapture captura(p.usuario());
    QElapsedTimer reloj;
    reloj.start();
    p.mdi->mnuDec[1]->trigger();
    F_DECLARANTE_LISTA* l = p.lista();
    if (!l) throw std::runtime_error("no list");
    pintar(p);
    a.primeras = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
    QLabel* cuenta = l->lstDeclarantes->lblNReg(1);
    while (cuenta->text().isEmpty()) {
        const qint64 antes = reloj.nsecsElapsed();
        QCoreApplication::processEvents();
        a.parada = std::max(a.parada, static_cast<double>(reloj.nsecsElapsed() - antes) / 1e6);
        ++a.pasos;
    }
    a.entera = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
    a.sql = captura.last();
    return a;
}

double ms(const std::function<void()>& f) {
    return seconds(f) * 1000;
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000, 1000000})
        for (int o = 0; o < kNumOrdenes; ++o)
            b->Args({n, o});
}

void BM_VentanaDesdeElMenu(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Orden& orden = kOrdenes[state.range(1)];
    Programa& p = Programa::get(n);
    Programa::ponerOrden(orden);
    double primeras = 0, entera = 0, parada = 0, desnudaPrimeras = 0, desnudaEntera = 0;
    int pasos = 0;
    for (auto _ : state) {
        const Apertura a = abrir(p);
        state.SetIterationTime(a.primeras / 1000);
        state.PauseTiming();
        const QString sql = a.sql;
        p.cerrarLista();
        desnudaPrimeras += ms([&] {
            benchmark::DoNotOptimize(bareQuery(p.usuario(), sql, QString(), ListReader::kFirstRecords));
        });
        desnudaEntera += ms([&] { benchmark::DoNotOptimize(bareQuery(p.usuario(), sql)); });
        primeras += a.primeras;
        entera += a.entera;
        parada = std::max(parada, a.parada);
        pasos += a.pasos;
        state.SetLabel(orden.nombre);
        state.ResumeTiming();
    }
    const double it = static_cast<double>(state.iterations());
    state.counters["first_bare_ms"] = desnudaPrimeras / it;
    state.counters["ratio_first"] = primeras / desnudaPrimeras;
    state.counters["whole_ms"] = entera / it;
    state.counters["whole_bare_ms"] = desnudaEntera / it;
    state.counters["ratio_whole"] = entera / desnudaEntera;
    state.counters["stall_max_ms"] = parada;
    state.counters["loop_turns"] = pasos / it;
}
BENCHMARK(BM_VentanaDesdeElMenu)->Apply(sizes)->UseManualTime()->Unit(benchmark::kMillisecond);

// A letter chosen in the name-from filter of the open list: one reload, up
// to its first rows painted, against its statement stepped as far.
void BM_FiltrarPorNombre(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Programa& p = Programa::get(n);
    Programa::ponerOrden(kOrdenes[0]);
    p.mdi->mnuDec[1]->trigger();
    F_DECLARANTE_LISTA* l = p.lista();
    if (!l) {
        state.SkipWithError("no list");
        return;
    }
    QLabel* cuenta = l->lstDeclarantes->lblNReg(1);
    const auto leerTodo = [&] {
        while (cuenta->text().isEmpty())
            QCoreApplication::processEvents();
    };
    leerTodo();
    const int desde = l->cbo[0]->findText(QStringLiteral("M"));
    double primeras = 0, desnuda = 0;
    QString sql;
    for (auto _ : state) {
        StatementCapture captura(p.usuario());
        const double t = ms([&] {
            l->cbo[0]->setCurrentIndex(desde);
            pintar(p);
        });
        state.SetIterationTime(t / 1000);
        state.PauseTiming();
        sql = captura.last();
        primeras += t;
        desnuda += ms([&] {
            benchmark::DoNotOptimize(bareQuery(p.usuario(), sql, QString(), ListReader::kFirstRecords));
        });
        leerTodo();
        state.counters["records"] = l->lstDeclarantes->lngNumRegistros();
        l->cbo[0]->setCurrentIndex(0);
        leerTodo();
        state.ResumeTiming();
    }
    state.counters["first_bare_ms"] = desnuda / static_cast<double>(state.iterations());
    state.counters["ratio_first"] = primeras / desnuda;
    p.cerrarLista();
}
BENCHMARK(BM_FiltrarPorNombre)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --cold window n order sqlfile: one open in this new process; prints
// "first whole stall" in ms and leaves the statement in sqlfile.
// --cold barefirst|bare n sqlfile: the statement on a new connection.
int frio(int argc, char** argv) {
    if (argc < 6) return 2;
    const QString que = QString::fromLatin1(argv[2]);
    const int n = QString::fromLatin1(argv[3]).toInt();
    if (que == QLatin1String("window")) {
        const QString fichero = QString::fromLocal8Bit(argv[5]);
        const int o = QString::fromLatin1(argv[4]).toInt();
        if (o < 0 || o >= kNumOrdenes) return 2;
        Programa p(n);
        Programa::ponerOrden(kOrdenes[o]);
        const Apertura a = abrir(p);
        QFile f(fichero);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(a.sql.toUtf8());
        std::printf("%.2f %.2f %.2f\n", a.primeras, a.entera, a.parada);
        return 0;
    }
    QFile f(QString::fromLocal8Bit(argv[4]));
    if (!f.open(QIODevice::ReadOnly)) return 1;
    const QString sql = QString::fromUtf8(f.readAll());
    Database bd;
    bd.open(usuarioGenerado(n), Database::OpenMode::ReadWrite);
    const double t = ms([&] {
        benchmark::DoNotOptimize(bareQuery(
            bd, sql, QString(), que == QLatin1String("barefirst") ? ListReader::kFirstRecords : -1));
    });
    std::printf("%.2f\n", t);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc > 1 && QByteArray(argv[1]) == "--cold") return frio(argc, argv);
    // --generate n: the database of n declarants, made once.
    if (argc > 2 && QByteArray(argv[1]) == "--generate") {
        std::printf("%s\n", qPrintable(usuarioGenerado(QString::fromLatin1(argv[2]).toInt())));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
