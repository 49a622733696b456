// The returns list's grid (the grid component as the returns list sets it
// up: list "LISTA_DECLARACIONES", row object "CABECERA", the declarant's
// condition, order EJERCICIO, PER_ORDEN_DESDE, SECUENCIA, reselection by the
// return's key) over user databases built from the program's own schema,
// with the reference database the build generates.
//
// Databases: one declarant with 500 returns; 200 declarants with 500 returns
// each (100,000 returns); 2,000 declarants with 500 each (1,000,000). Each
// return has its model-300 row, so the view's joins find data.
//
// Each figure stands beside its baseline, measured in the same iteration:
// the very statement the grid sends (taken from the component), with the
// same bound values, on the same connection (same collation, same
// columns), stepped to its end reading every column's text. The grid's
// figure is its load up to the grid painted with the selected row.
// "declarant": the returns of one declarant (what the returns list shows);
// "all": the grid without the declarant's condition, every return.
// The first load on a newly opened connection is reported as cold_ms, beside
// the statement's first run on another new connection (cold_bare_ms); the
// file cache is warm for both: a first open after a reboot is not covered.
// The databases are generated once into $ORV_BENCH_DATA (default
// /tmp/orv_list_bench) and reused.

#include "DatosBench.h"
#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/GestorConexionesSQLBD.h"
#include "components/impl/GestorObjetosBD.h"
#include "components/impl/grid/GestorGridImpl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <map>

namespace {

// declarants × 500 returns: models 300 of 2005 to 2007, four quarters,
// sequences 1 to 42 (the last quarter of 2007 stops at 500).
QString userPath(int declarants) {
    return buildOnce(QStringLiteral("QARNOW06_returns_%1.MDB").arg(declarants), [declarants](Database& db) {
        for (const char* f : {"data/user/QARNOW06_000_meta.sql", "data/user/QARNOW06_100_esquema.sql",
                              "data/user/QARNOW06_200_datos.sql"})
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

// Steps a statement reading every column's text to its end.
std::int64_t bareQuery(Database& db, const QString& sql, const std::vector<Value>& params) {
    Database::Statement st(db, sql);
    st.bindAll(params);
    sqlite3_stmt* raw = st.handle();
    std::int64_t bytes = 0;
    const int columns = st.columnCount();
    while (sqlite3_step(raw) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(raw, c));
            bytes += sqlite3_column_bytes(raw, c);
        }
    return bytes;
}

const QStringList kOrden = {QStringLiteral("EJERCICIO"), QStringLiteral("PER_ORDEN_DESDE"),
                            QStringLiteral("SECUENCIA")};

// The returns list's grid, shown offscreen, on a new connection.
struct ReturnsGrid {
    std::shared_ptr<ConexionBDSqlite> bd = std::make_shared<ConexionBDSqlite>();
    QWidget window;
    QTableView* view = new QTableView(&window);
    GestorGridImpl grid;
    const QString nif = QStringLiteral("00000001X");

    ReturnsGrid(int declarants, bool declarant) {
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
    // A load with the reselection of a return in the middle of the list.
    void load() {
        grid.LimpiarClavesSeleccion();
        for (const Value& v : {Value(nif), Value(QStringLiteral("2006")), Value(QStringLiteral("300")),
                               Value(QStringLiteral("2")), Value(20)})
            grid.AgregarClaveSeleccion(v);
        int estado = 0;
        grid.CargarFilas(kOrden, estado);
        view->viewport()->repaint();
    }
};

void BM_ReturnsList(benchmark::State& state) {
    const int declarants = static_cast<int>(state.range(0));
    const bool declarant = state.range(1) != 0;
    ReturnsGrid g(declarants, declarant);
    std::vector<Value> params;
    const QString sql = g.grid.strConsulta(kOrden, params);
    Database& db = *g.bd->dbBaseDatos();
    // The bare statement's first run on a connection of its own.
    double coldBare = 0;
    {
        ConexionBDSqlite other;
        if (!other.booAbrir(userPath(declarants), 0, false)) throw std::runtime_error("user database");
        coldBare = seconds([&] { benchmark::DoNotOptimize(bareQuery(*other.dbBaseDatos(), sql, params)); });
    }
    double grid = 0, bare = 0, snapshot = 0, paint = 0, cold = -1;
    for (auto _ : state) {
        const double l = seconds([&] { g.load(); });
        const double b = seconds([&] { benchmark::DoNotOptimize(bareQuery(db, sql, params)); });
        paint += seconds([&] { g.view->viewport()->repaint(); });
        snapshot += seconds([&] { benchmark::DoNotOptimize(ListSnapshot::open(db, sql, params)); });
        if (cold < 0) cold = l;
        state.SetIterationTime(l);
        grid += l;
        bare += b;
    }
    const double it = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bare / it * 1000;
    state.counters["ratio"] = grid / bare;
    state.counters["snapshot_ms"] = snapshot / it * 1000;
    state.counters["paint_ms"] = paint / it * 1000;
    state.counters["cold_ms"] = cold * 1000;
    state.counters["cold_bare_ms"] = coldBare * 1000;
    state.counters["rows"] = g.grid.lngNumeroFilas();
    state.counters["selected"] = g.grid.lngFilaSeleccionada();
}
BENCHMARK(BM_ReturnsList)
    ->ArgNames({"declarants", "declarant"})
    ->Args({1, 1})
    ->Args({200, 1})
    ->Args({2000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Every return at once: a second or more per load, so a fixed number of loads.
BENCHMARK(BM_ReturnsList)
    ->ArgNames({"declarants", "declarant"})
    ->Args({200, 0})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
