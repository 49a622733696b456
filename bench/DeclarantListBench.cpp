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
// (it paints nothing) and to its end reading every column's text, with the
// sort memory the list gives its first step.
// The name filter: "from M" chosen in the open list, one reload up to its
// first rows painted, against its limit: the seek of the names from "m" in
// the name's index, the list's four columns read bare from the register as
// far ("first_bare_ms", "ratio_first"); beside it the list's own statement
// stepped as far ("first_own_statement_ms").
// Warm: repeated in one process, one size per run (--benchmark_filter=/100000/).
// bench/declarant_window_cold.sh runs each open once in a new process (--cold), the bare statement in
// another; --machine shows what the machine itself takes from a thread meanwhile. The databases are generated
// once into $ORV_BENCH_DATA (default /tmp/orv_list_bench) and reused; the program opens them in place.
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
#include <QEventLoop>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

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
    explicit Programa(int n) : ProgramaArrancado(usuarioGenerado(n)), registros(n) {}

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

    // One program per run (the globals are the run's, and closing the
    // program asks the user): one size per run, chosen by the filter
    // (--benchmark_filter=/100000/).
    static Programa& get(int n) {
        static std::unique_ptr<Programa> p;
        if (!p) p = std::make_unique<Programa>(n);
        if (p->registros != n) throw std::runtime_error("one size per run: use --benchmark_filter");
        return *p;
    }
    int registros = 0;
};

// What one open measured, in milliseconds.
struct Apertura {
    double primeras = 0, entera = 0, parada = 0, paradaCpu = 0;
    int pasos = 0, vueltaParada = 0;
    double inicioParada = 0, sistemaParada = 0;
    long faltasParada = 0, cedidasParada = 0, quitadasParada = 0;
    int largas = 0;
    QString sql;
};

// The processor time this thread has used, in ms: a turn of the event loop
// measured on it leaves out the time the machine's load took the processor away.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The monotonic clock in seconds (the clock `perf record -k CLOCK_MONOTONIC` stamps its samples with).
double monotonico() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The load average of the last minute, as the system reports it.
double carga() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return f.readLine().split(' ').value(0).toDouble();
}

// What the process holds, in MiB: its resident memory (VmRSS).
double residenteMiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (QByteArray linea = f.readLine(); !linea.isEmpty(); linea = f.readLine())
        if (linea.startsWith("VmRSS:")) return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

// The pages this process has faulted in so far (minor faults: fresh memory
// made present, by a write or ahead of it), in MiB.
double paginasNuevasMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_minflt) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Paints what is pending, as the first frame after the window opened,
// without running the read's steps (timers).
void pintar(Programa& p) {
    QCoreApplication::sendPostedEvents();
    p.mdi->repaint();
}

// Runs the event loop until the count shows, handling a posted event as
// often as the loop lets it through.
class Sonda : public QObject {
public:
    Sonda(QLabel* cuenta, const QElapsedTimer& reloj) : m_cuenta(cuenta), m_reloj(reloj) {}
    void esperar() {
        m_antes = m_reloj.nsecsElapsed();
        m_cpu = cpuMs();
        m_monotonico = monotonico();
        getrusage(RUSAGE_THREAD, &m_uso);
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        m_bucle.exec();
    }
    double parada = 0, paradaCpu = 0;
    int vueltas = 0, vueltaParada = 0;
    double inicioParada = 0; // when the longest turn began, in s of the monotonic clock
    // In the longest turn: the thread's processor time in the system (ms),
    // the pages it faulted in, and how often it gave the processor up or lost it.
    double sistemaParada = 0;
    long faltasParada = 0, cedidasParada = 0, quitadasParada = 0;
    int largas = 0; // turns of more than a frame (16 ms) of processor time

protected:
    void customEvent(QEvent*) override {
        const qint64 ahora = m_reloj.nsecsElapsed();
        const double cpu = cpuMs();
        parada = std::max(parada, static_cast<double>(ahora - m_antes) / 1e6);
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        if (cpu - m_cpu > paradaCpu) {
            vueltaParada = vueltas;
            inicioParada = m_monotonico;
            sistemaParada = msDe(u.ru_stime) - msDe(m_uso.ru_stime);
            faltasParada = u.ru_minflt - m_uso.ru_minflt;
            cedidasParada = u.ru_nvcsw - m_uso.ru_nvcsw;
            quitadasParada = u.ru_nivcsw - m_uso.ru_nivcsw;
        }
        m_uso = u;
        paradaCpu = std::max(paradaCpu, cpu - m_cpu);
        if (cpu - m_cpu > 16) ++largas;
        ++vueltas;
        m_antes = ahora;
        m_cpu = cpu;
        m_monotonico = monotonico();
        if (!m_cuenta->text().isEmpty()) {
            m_bucle.quit();
            return;
        }
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

private:
    QLabel* m_cuenta;
    const QElapsedTimer& m_reloj;
    QEventLoop m_bucle;
    qint64 m_antes = 0;
    double m_cpu = 0, m_monotonico = 0;
    rusage m_uso{};
    static double msDe(const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_usec) / 1000;
    }
};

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
    // The rest read by the program's event loop; a probe event, posted
    // again each time it is handled, stands for a key pressed at any moment:
    // the longest wait between two of its handlings is the longest the
    // window left a key unanswered.
    Sonda sonda(cuenta, reloj);
    sonda.esperar();
    a.parada = sonda.parada;
    a.paradaCpu = sonda.paradaCpu;
    a.pasos = sonda.vueltas;
    a.vueltaParada = sonda.vueltaParada;
    a.inicioParada = sonda.inicioParada;
    a.sistemaParada = sonda.sistemaParada;
    a.faltasParada = sonda.faltasParada;
    a.cedidasParada = sonda.cedidasParada;
    a.quitadasParada = sonda.quitadasParada;
    a.largas = sonda.largas;
    a.entera = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
    a.sql = captura.list();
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
    double primeras = 0, entera = 0, parada = 0, paradaCpu = 0, desnudaPrimeras = 0, desnudaEntera = 0;
    int pasos = 0;
    for (auto _ : state) {
        const Apertura a = abrir(p);
        state.SetIterationTime(a.primeras / 1000);
        state.PauseTiming();
        const QString sql = a.sql;
        p.cerrarLista();
        desnudaPrimeras += ms([&] {
            benchmark::DoNotOptimize(bareQuery(p.usuario(), sql, QString(), ListReader::kFirstRecords,
                                               Access::Plain, ListSnapshot::kListSortMemoryKiB));
        });
        desnudaEntera += ms([&] {
            benchmark::DoNotOptimize(
                bareQuery(p.usuario(), sql, QString(), -1, Access::Plain, ListSnapshot::kListSortMemoryKiB));
        });
        primeras += a.primeras;
        entera += a.entera;
        parada = std::max(parada, a.parada);
        paradaCpu = std::max(paradaCpu, a.paradaCpu);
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
    state.counters["stall_cpu_max_ms"] = paradaCpu;
    state.counters["loop_turns"] = pasos / it;
    // What the process holds with the list closed, and the list's pieces kept for the next open of it.
    state.counters["rss_closed_MiB"] = residenteMiB();
    state.counters["kept_MiB"] = static_cast<double>(ListSnapshot::keptPieceBytes()) / (1024.0 * 1024.0);
    state.counters["load"] = carga();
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
    double primeras = 0, desnuda = 0, propia = 0;
    QString sql;
    const QString limite = QStringLiteral(
        "SELECT NIF, NOMBRE, SIT_TRIB_CAS, SIT_TRIB_EUS FROM PERSONAS WHERE NOMBRE COLLATE SPANISH >= 'm' "
        "ORDER BY NOMBRE COLLATE SPANISH");
    for (auto _ : state) {
        StatementCapture captura(p.usuario());
        const double t = ms([&] {
            l->cbo[0]->setCurrentIndex(desde);
            pintar(p);
        });
        state.SetIterationTime(t / 1000);
        state.PauseTiming();
        sql = captura.list();
        primeras += t;
        desnuda += ms([&] {
            benchmark::DoNotOptimize(bareQuery(p.usuario(), limite, QString(), ListReader::kFirstRecords));
        });
        propia += ms([&] {
            benchmark::DoNotOptimize(bareQuery(p.usuario(), sql, QString(), ListReader::kFirstRecords));
        });
        leerTodo();
        state.counters["records"] = l->lstDeclarantes->lngNumRegistros();
        l->cbo[0]->setCurrentIndex(0);
        leerTodo();
        state.ResumeTiming();
    }
    state.counters["first_bare_ms"] = desnuda / static_cast<double>(state.iterations());
    state.counters["first_own_statement_ms"] = propia / static_cast<double>(state.iterations());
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
// "first whole stall stall-cpu" in ms and leaves the statement in sqlfile.
// --cold barefirst|bare n sqlfile: the statement on a new connection.
int frio(int argc, char** argv) {
    if (argc < 5) return 2;
    const QString que = QString::fromLatin1(argv[2]);
    const int n = QString::fromLatin1(argv[3]).toInt();
    if (que == QLatin1String("window")) {
        if (argc < 6) return 2;
        const QString fichero = QString::fromLocal8Bit(argv[5]);
        const int o = QString::fromLatin1(argv[4]).toInt();
        if (o < 0 || o >= kNumOrdenes) return 2;
        Programa p(n);
        Programa::ponerOrden(kOrdenes[o]);
        const Apertura a = abrir(p);
        QFile f(fichero);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(a.sql.toUtf8());
        f.close();
        std::printf("%.2f %.2f %.2f %.2f %d/%d\n", a.primeras, a.entera, a.parada, a.paradaCpu,
                    a.vueltaParada, a.pasos);
        terminarSinCerrar();
    }
    QFile f(QString::fromLocal8Bit(argv[4]));
    if (!f.open(QIODevice::ReadOnly)) return 1;
    const QString sql = QString::fromUtf8(f.readAll());
    Database bd;
    bd.open(usuarioGenerado(n), Database::OpenMode::ReadWrite);
    const double t = ms([&] {
        benchmark::DoNotOptimize(bareQuery(bd, sql, QString(),
                                           que == QLatin1String("barefirst") ? ListReader::kFirstRecords : -1,
                                           Access::Plain, ListSnapshot::kListSortMemoryKiB));
    });
    std::printf("%.2f\n", t);
    return 0;
}

// --reopen n opens: the list opened and closed `opens` times in one process
// over n declarants, the ten orders in turn, as a user reopens the register
// through a day. One line per open: the longest turn of the event loop while
// the rest was read (the thread's processor time and wall time, which turn,
// and when it began on the monotonic clock, to find it in `perf record -k
// CLOCK_MONOTONIC`), the memory the process holds with the list open and
// after it closed, the list's kept pieces, the fresh pages the open faulted
// in, and the load average beside it; then the longest turn and the most
// memory held over every open.
int reabrir(int n, int veces) {
    Programa p(n);
    std::printf(
        "open order first_ms whole_ms turn_cpu_ms turn_wall_ms turn/turns over_16ms turn_at_s "
        "turn_sys_ms turn_faults turn_yields/preempted rss_open_MiB rss_closed_MiB kept_MiB faulted_MiB "
        "load\n");
    double peorCpu = 0, peorPared = 0, masResidente = 0, masCerrada = 0, masGuardada = 0;
    int peorApertura = 0, largas = 0, vueltas = 0;
    for (int vez = 1; vez <= veces; ++vez) {
        const int o = (vez - 1) % kNumOrdenes;
        Programa::ponerOrden(kOrdenes[o]);
        const double faltas = paginasNuevasMiB();
        const Apertura a = abrir(p);
        const double abierta = residenteMiB();
        const double nuevas = paginasNuevasMiB() - faltas;
        p.cerrarLista();
        const double cerrada = residenteMiB();
        const double guardada = static_cast<double>(ListSnapshot::keptPieceBytes()) / (1024.0 * 1024.0);
        std::printf("%d %s %.1f %.1f %.2f %.2f %d/%d %d %.3f %.1f %ld %ld/%ld %.1f %.1f %.1f %.1f %.2f\n",
                    vez, kOrdenes[o].nombre, a.primeras, a.entera, a.paradaCpu, a.parada, a.vueltaParada,
                    a.pasos, a.largas, a.inicioParada, a.sistemaParada, a.faltasParada, a.cedidasParada,
                    a.quitadasParada, abierta, cerrada, guardada, nuevas, carga());
        std::fflush(stdout);
        if (a.paradaCpu > peorCpu) {
            peorCpu = a.paradaCpu;
            peorApertura = vez;
        }
        peorPared = std::max(peorPared, a.parada);
        largas += a.largas;
        vueltas += a.pasos;
        masResidente = std::max(masResidente, abierta);
        masCerrada = std::max(masCerrada, cerrada);
        masGuardada = std::max(masGuardada, guardada);
    }
    std::printf(
        "longest turn over %d opens: %.2f ms processor time (open %d), %.2f ms wall; %d of %d turns over "
        "16 ms of processor time; most held: %.1f MiB with the list open, %.1f MiB closed, %.1f MiB of it "
        "kept pieces; load now %.2f\n",
        veces, peorCpu, peorApertura, peorPared, largas, vueltas, masResidente, masCerrada, masGuardada,
        carga());
    terminarSinCerrar();
}

// --costs n m: what each index of the list costs over a register of n
// declarants: its size in the file (pages it adds), the time to build it,
// and the time it adds to writing a declarant (m new declarants inserted in
// one unit of work with that index alone, less the same insert without any
// of the list's indexes, per declarant). The unit of work's own cost (the
// program stores each declarant in its own) is not in these figures.
int costes(int n, int m) {
    const QString base = dataFolder() + QStringLiteral("/costes_base_%1.MDB").arg(n);
    if (!QFile::exists(base)) {
        QFile::remove(base + QStringLiteral(".partial"));
        QFile::copy(QStringLiteral(ORV_PROGRAM_DIR "/QARNOW06.MDB"), base + QStringLiteral(".partial"));
        QFile(base + QStringLiteral(".partial")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        {
            Database bd;
            bd.open(base + QStringLiteral(".partial"), Database::OpenMode::ReadWrite);
            insertarDeclarantes(bd, n);
        }
        QFile::rename(base + QStringLiteral(".partial"), base);
    }
    const auto paginas = [](Database& bd) {
        return static_cast<qint64>(bd.scalar(QStringLiteral("PRAGMA page_count")).toInt()) *
               bd.scalar(QStringLiteral("PRAGMA page_size")).toInt();
    };
    const auto nuevos = [&](Database& bd) {
        return ms([&] {
            Database::Transaction t(bd);
            bd.exec(QStringLiteral(
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                        "INSERT INTO PERSONAS (NIF, NOMBRE, SIT_TRIB_CAS, SIT_TRIB_EUS) SELECT "
                        "printf('%08dY', i), char(65 + (i * 7907) % 26) || printf('NUEVO%07d', (i * "
                        "7907) % 1000003), CASE i % 3 WHEN 0 THEN 'GRAN EMPRESA' ELSE 'RÉGIMEN GENERAL' "
                        "END, CASE i % 3 WHEN 0 THEN 'ENPRESA HANDIA' ELSE 'ARAUBIDE OROKORRA' END FROM n"),
                    {Value(static_cast<std::int32_t>(m))});
            t.commit();
        });
    };
    // A copy of the register with one index (none: the baseline), the
    // index's pages, its build time and the time of the insert.
    struct Medida {
        qint64 bytes = 0;
        double construir = 0, escribir = 0;
    };
    const auto medir = [&](const QString& indice) {
        const QString copia = dataFolder() + QStringLiteral("/costes_copia.MDB");
        QFile::remove(copia);
        QFile::copy(base, copia);
        QFile(copia).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        Medida r;
        {
            Database bd;
            bd.open(copia, Database::OpenMode::ReadWrite);
            const qint64 antes = paginas(bd);
            if (!indice.isEmpty()) r.construir = ms([&] { bd.exec(declarantListIndexSql(indice)); });
            r.bytes = paginas(bd) - antes;
            r.escribir = nuevos(bd);
        }
        QFile::remove(copia);
        return r;
    };
    const auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // Each index measured five times, each time beside the baseline, so the
    // machine's load falls on both alike.
    std::printf("index | KiB in the file | bytes per declarant | build ms | write us per declarant\n");
    for (const QString& indice : declarantListIndexNames()) {
        std::vector<double> construir, extra;
        qint64 bytes = 0;
        for (int vez = 0; vez < 5; ++vez) {
            const Medida sin = medir(QString());
            const Medida con = medir(indice);
            bytes = con.bytes;
            construir.push_back(con.construir);
            extra.push_back((con.escribir - sin.escribir) * 1000 / m);
        }
        std::printf("%s | %.0f | %.1f | %.0f | %.2f\n", qPrintable(indice), bytes / 1024.0,
                    static_cast<double>(bytes) / n, mediana(construir), mediana(extra));
    }
    return 0;
}

// --machine seconds: what the machine alone takes from a thread that never
// yields, to read the stalls against: a loop that only reads the clocks for
// that long; prints the largest gap between two of its reads in wall time and
// in this thread's processor time, and how many gaps passed 10 ms, in ms.
int maquina(double segundos) {
    timespec t{};
    const auto leer = [&](clockid_t reloj) {
        clock_gettime(reloj, &t);
        return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    const double inicio = leer(CLOCK_MONOTONIC);
    double pared = inicio, cpu = cpuMs(), maxPared = 0, maxCpu = 0;
    int largos = 0;
    while (pared - inicio < segundos * 1000) {
        const double p = leer(CLOCK_MONOTONIC);
        const double c = cpuMs();
        maxPared = std::max(maxPared, p - pared);
        maxCpu = std::max(maxCpu, c - cpu);
        if (p - pared > 10) ++largos;
        pared = p;
        cpu = c;
    }
    std::printf("%.2f %.2f %d\n", maxPared, maxCpu, largos);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc > 1 && QByteArray(argv[1]) == "--cold") return frio(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "--machine")
        return maquina(QString::fromLatin1(argv[2]).toDouble());
    if (argc > 3 && QByteArray(argv[1]) == "--reopen")
        return reabrir(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt());
    if (argc > 3 && QByteArray(argv[1]) == "--costs")
        return costes(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt());
    // --generate n: the database of n declarants, made once.
    if (argc > 2 && QByteArray(argv[1]) == "--generate") {
        std::printf("%s\n", qPrintable(usuarioGenerado(QString::fromLatin1(argv[2]).toInt())));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    terminarSinCerrar();
}
