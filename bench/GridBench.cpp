// The returns list's grid (the grid component as the returns list sets it
// up: list "LISTA_DECLARACIONES", row object "CABECERA", order EJERCICIO,
// PER_ORDEN_DESDE, SECUENCIA) over user databases built from the program's
// own schema, with the reference database the build generates.
//
// Databases: 2, 20, 200 and 2,000 declarants with 500 returns each (1,000 to
// 1,000,000 returns); each return has its model-300 row, so the view's joins
// find data. "declarant": the returns of one declarant under the declarant's
// condition, reselecting one of them (what the returns list shows);
// "all": the grid without the condition, every return, nothing reselected.
//
// Each figure stands beside its baseline: the very statement the grid sends
// (taken from the component), with the same bound values and on a connection
// set up the same way (same collations, same columns), stepped reading every
// column's text. "first": the grid's load up to its first rows painted,
// against the statement stepped as far as the rows the grid read first;
// "whole": the same load until the rest is read between events and shown,
// against the statement stepped to its end. Warm figures come from the
// benchmark runs (same connection, SQLite's page cache filled); cold ones
// from bench/grid_cold.sh, one measurement per new process. The file cache
// of the system stays warm in both: a first open after a reboot is not
// covered, nor the window's own set-up (filter boxes, captions).
// The databases are generated once into $ORV_BENCH_DATA (default
// /tmp/orv_list_bench) and reused.

#include "DatosBench.h"
#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/GestorConexionesSQLBD.h"
#include "components/impl/GestorObjetosBD.h"
#include "components/impl/grid/GestorGridImpl.h"
#include "components/impl/grid/ListReader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>

namespace {

const char* const kUserFiles[] = {"data/user/QARNOW06_000_meta.sql", "data/user/QARNOW06_100_esquema.sql",
                                  "data/user/QARNOW06_200_datos.sql"};

// declarants × 500 returns: models 300 of 2005 to 2007, four quarters,
// sequences 1 to 42 (the last quarter of 2007 stops at 500). Named after
// the user schema it was built with, so that a changed schema builds anew.
QString userPath(int declarants) {
    static const QString version = [] {
        QByteArray all;
        for (const char* f : kUserFiles) {
            QFile file(QStringLiteral(ORV_SOURCE_DIR "/") + QString::fromLatin1(f));
            if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("missing user schema");
            all += file.readAll();
        }
        return QString::number(qHash(all), 16);
    }();
    const QString name = QStringLiteral("QARNOW06_returns_%1_%2.MDB").arg(declarants).arg(version);
    return buildOnce(name, [declarants](Database& db) {
        for (const char* f : kUserFiles)
            runSqlFile(db, QString::fromLatin1(f));
        Database::Transaction t(db);
        db.exec(QStringLiteral("WITH RECURSIVE d(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM d WHERE i < ?), "
                               "r(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM r WHERE j < 499) "
                               "INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                               "SELECT printf('%08dX', i), '300', CAST(2005 + j / 168 AS TEXT), "
                               "CAST(1 + (j / 42) % 4 AS TEXT), 1 + j % 42 FROM d, r"),
                {Value(declarants)});
        db.exec(QStringLiteral("INSERT INTO DEC_300 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                               "SELECT DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA FROM DECLARACIONES"));
        t.commit();
        db.execScript(QStringLiteral("ANALYZE;"));
    });
}

struct Reference {
    std::shared_ptr<ConexionBDSqlite> bd = std::make_shared<ConexionBDSqlite>();
    std::shared_ptr<GestorObjetosBD> objetos = std::make_shared<GestorObjetosBD>();
    std::shared_ptr<GestorConexionesSQLBD> sql = std::make_shared<GestorConexionesSQLBD>();
    Reference() {
        if (!bd->booAbrir(QStringLiteral(ORV_PROGRAM_DIR "/QARNOR06.MDB"), 0, true) ||
            !objetos->booInicializar(*bd->dbBaseDatos(), QStringLiteral("OBJETOS")) ||
            !sql->booInicializar(*bd))
            throw std::runtime_error("reference database");
    }
};
Reference& reference() {
    static Reference r;
    return r;
}

// Steps a statement as far as `rows` rows (-1: to its end) reading every column's text.
std::int64_t bareQuery(Database& db, const QString& sql, const std::vector<Value>& params, int rows = -1) {
    Database::Statement st(db, sql);
    st.bindAll(params);
    sqlite3_stmt* raw = st.handle();
    std::int64_t bytes = 0;
    const int columns = st.columnCount();
    for (int r = 0; r != rows && sqlite3_step(raw) == SQLITE_ROW; ++r)
        for (int c = 0; c < columns; ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(raw, c));
            bytes += sqlite3_column_bytes(raw, c);
        }
    return bytes;
}

// Statements of a connection stepped and not finished: the grid's read still pending.
bool readPending(Database& db) {
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s; s = sqlite3_next_stmt(db.handle(), s))
        if (sqlite3_stmt_busy(s)) return true;
    return false;
}

const QStringList kOrden = {QStringLiteral("EJERCICIO"), QStringLiteral("PER_ORDEN_DESDE"),
                            QStringLiteral("SECUENCIA")};

// The returns list's grid, shown offscreen, on a connection of its own.
struct ReturnsGrid {
    std::shared_ptr<ConexionBDSqlite> bd = std::make_shared<ConexionBDSqlite>();
    QWidget window;
    QTableView* view = new QTableView(&window);
    GestorGridImpl grid;
    const QString nif = QStringLiteral("00000001X");
    const bool declarant;

    ReturnsGrid(int declarants, bool oneDeclarant) : declarant(oneDeclarant) {
        Reference& ref = reference();
        if (!bd->booAbrir(userPath(declarants), 0, false)) throw std::runtime_error("user database");
        for (int c : {3, 7, 9, 15, 18})
            grid.MarcarColumna(c);
        if (declarant) grid.AgregarFiltro(QStringLiteral("NIF"), QStringLiteral("="), Value(nif), QString());
        for (int c = 1; c <= 22; ++c)
            grid.FormatearColumna(c, c <= 16 ? 900 : 0, c >= 8 ? 7 : 1);
        grid.Inicializar(nullptr, ref.sql, bd, ref.objetos, &window, QStringLiteral("LISTA_DECLARACIONES"),
                         QStringLiteral("CABECERA"), QStringLiteral("C"), view);
        window.resize(1000, 500);
        view->resize(1000, 500);
        window.show();
        QCoreApplication::processEvents();
    }
    Database& db() { return *bd->dbBaseDatos(); }
    // The connection opened anew: SQLite's page cache starts empty.
    void reopen(int declarants) {
        bd->Cerrar();
        if (!bd->booAbrir(userPath(declarants), 0, false)) throw std::runtime_error("user database");
    }
    QString statement(std::vector<Value>& params) const { return grid.strConsulta(kOrden, params); }
    // A load up to its first rows painted: the declarant's list reselects one
    // of its returns (in the middle of its 500), the list of every return none.
    void load() {
        grid.LimpiarClavesSeleccion();
        if (declarant)
            for (const Value& v : {Value(nif), Value(QStringLiteral("2006")), Value(QStringLiteral("300")),
                                   Value(QStringLiteral("2")), Value(20)})
                grid.AgregarClaveSeleccion(v);
        int estado = 0;
        grid.CargarFilas(kOrden, estado);
        view->viewport()->repaint();
    }
    // The rest of the result read between events, as the window's event loop reads it.
    void readRest() {
        while (readPending(db()))
            QCoreApplication::processEvents();
    }
    int rowsShown() const { return view->model()->rowCount(); }
};

// One load of the grid against its own statement run bare on the same
// connection, interleaved (the order alternates between iterations): up to
// the first rows painted against the statement stepped as far as the rows
// the grid read first, and up to the whole result read between events
// against the statement stepped to its end. Warm: the connection stays open.
void BM_ReturnsGrid(benchmark::State& state) {
    const int declarants = static_cast<int>(state.range(0));
    const bool declarant = state.range(1) != 0;
    ReturnsGrid g(declarants, declarant);
    std::vector<Value> params;
    const QString sql = g.statement(params);
    g.load(); // the statement prepared once before the measured runs
    g.readRest();
    double first = 0, whole = 0, bareFirst = 0, bareWhole = 0, paint = 0, snapshot = 0;
    int firstRows = 0;
    bool gridFirst = true;
    for (auto _ : state) {
        double f = 0, w = 0;
        auto gridRun = [&] {
            const auto start = std::chrono::steady_clock::now();
            g.load();
            f = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            firstRows = g.rowsShown();
            g.readRest();
            w = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        auto bareRun = [&] {
            bareFirst +=
                seconds([&] { benchmark::DoNotOptimize(bareQuery(g.db(), sql, params, firstRows)); });
            bareWhole += seconds([&] { benchmark::DoNotOptimize(bareQuery(g.db(), sql, params)); });
        };
        if (gridFirst) {
            gridRun();
            bareRun();
        } else {
            bareRun();
            gridRun();
        }
        gridFirst = !gridFirst;
        paint += seconds([&] { g.view->viewport()->repaint(); });
        snapshot += seconds([&] { benchmark::DoNotOptimize(ListSnapshot::open(g.db(), sql, params)); });
        first += f;
        whole += w;
        state.SetIterationTime(f);
    }
    const double it = static_cast<double>(state.iterations());
    state.counters["first_ms"] = first / it * 1000;
    state.counters["bare_first_ms"] = bareFirst / it * 1000;
    state.counters["first_ratio"] = first / bareFirst;
    state.counters["whole_ms"] = whole / it * 1000;
    state.counters["bare_whole_ms"] = bareWhole / it * 1000;
    state.counters["whole_ratio"] = whole / bareWhole;
    state.counters["paint_ms"] = paint / it * 1000; // a repaint of the grid alone, part of first_ms
    // The statement read whole into a snapshot at once, without the grid or the steps.
    state.counters["snapshot_ms"] = snapshot / it * 1000;
    state.counters["first_rows"] = firstRows;
    state.counters["rows"] = g.grid.lngNumeroFilas();
    state.counters["selected"] = g.grid.lngFilaSeleccionada();
}
// The declarant's returns (what the returns list shows) in databases of
// 1,000 to 1,000,000 returns.
BENCHMARK(BM_ReturnsGrid)
    ->ArgNames({"declarants", "declarant"})
    ->ArgsProduct({{2, 20, 200, 2000}, {1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Every return: the result is the whole database, so a fixed number of loads.
BENCHMARK(BM_ReturnsGrid)
    ->ArgNames({"declarants", "declarant"})
    ->ArgsProduct({{2, 20}, {0}})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReturnsGrid)
    ->ArgNames({"declarants", "declarant"})
    ->ArgsProduct({{200, 2000}, {0}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- Cold: one measurement in a process of its own (bench/grid_cold.sh)
//   --cold first D S       the grid's first load up to its first rows painted
//   --cold whole D S       the same, then the rest read between events
//   --cold barefirst D S   the grid's statement stepped as far as the grid's first read
//   --cold bare D S        the grid's statement stepped to its end
// D: declarants of 500 returns; S: 1 the declarant's returns, 0 every return.
// Each prints milliseconds. The connection is opened in the process before
// the time starts, for the grid as for the bare statement (which takes the
// statement from a grid set up beforehand): both times start with SQLite's
// page cache empty and include the statement's first prepare.
int coldRun(char** argv) {
    const QString mode = QString::fromLatin1(argv[2]);
    const int declarants = QString::fromLatin1(argv[3]).toInt();
    const bool declarant = QString::fromLatin1(argv[4]) == QLatin1String("1");
    double t = 0;
    if (mode == QLatin1String("first") || mode == QLatin1String("whole")) {
        std::unique_ptr<ReturnsGrid> g;
        g = std::make_unique<ReturnsGrid>(declarants, declarant);
        g->reopen(declarants);
        t = seconds([&] {
            g->load();
            if (mode == QLatin1String("whole")) g->readRest();
        });
    } else {
        std::vector<Value> params;
        const QString sql = ReturnsGrid(declarants, declarant).statement(params);
        const int rows = mode == QLatin1String("barefirst") ? ListReader::kFirstRecords : -1;
        ConexionBDSqlite other;
        if (!other.booAbrir(userPath(declarants), 0, false)) throw std::runtime_error("user database");
        t = seconds([&] { benchmark::DoNotOptimize(bareQuery(*other.dbBaseDatos(), sql, params, rows)); });
    }
    std::printf("%.3f\n", t * 1000);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc >= 5 && QByteArray(argv[1]) == "--cold") return coldRun(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
