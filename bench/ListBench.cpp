// The record list over a generated user database of 100,000 declarants:
// opening with the default order, moving a page, positioning on a key and
// the memory the open result takes, each beside the bare SQLite query over
// the same rows.
#include "listcontrol/ListSnapshot.h"
#include "listcontrol/ctrlLista.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kDeclarants = 100000;

struct Data {
    QTemporaryDir dir;
    DatabasePtr ref = std::make_shared<Database>();
    DatabasePtr user = std::make_shared<Database>();    // no index on the sort column
    DatabasePtr indexed = std::make_shared<Database>(); // NOMBRE indexed

    Data() {
        ref->open(dir.filePath(QStringLiteral("QARNOR06.MDB")), Database::OpenMode::Create);
        QFile defs(QStringLiteral(ORV_SOURCE_DIR "/data/reference/300_listas.sql"));
        if (!defs.open(QIODevice::ReadOnly)) throw std::runtime_error("list definitions not found");
        ref->execScript(QString::fromUtf8(defs.readAll()));
        fill(*user, QStringLiteral("QARNOW06.MDB"), false);
        fill(*indexed, QStringLiteral("QARNOW06_IDX.MDB"), true);
    }

    void fill(Database& db, const QString& name, bool withIndex) {
        db.open(dir.filePath(name), Database::OpenMode::Create);
        db.execScript(QStringLiteral(
            "CREATE TABLE LST01 (NIF TEXT COLLATE NOCASE, NOMBRE TEXT, SIT_TRIB_CAS TEXT, SIT_TRIB_EUS TEXT,"
            " NOMBRE_DESDE TEXT, NOMBRE_HASTA TEXT);"));
        // Names in an order unrelated to the rows', so that sorting has work to do.
        db.exec(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO LST01 SELECT printf('%08dX', i), "
                "printf('APELLIDO%05d NOMBRE%05d, S.L.', (i * 7919) % 100003, i % 977), "
                "CASE i % 3 WHEN 0 THEN 'Alta' WHEN 1 THEN 'Baja' ELSE 'Pendiente' END, "
                "CASE i % 3 WHEN 0 THEN 'Altan' WHEN 1 THEN 'Bajan' ELSE 'Zain' END, "
                "printf('APELLIDO%05d', (i * 7919) % 100003), printf('APELLIDO%05d', (i * 7919) % 100003) "
                "FROM n"),
            {Value(static_cast<std::int32_t>(kDeclarants))});
        if (withIndex) db.execScript(QStringLiteral("CREATE INDEX LST01_NOMBRE ON LST01 (NOMBRE);"));
    }

    static Data& get() {
        static Data data;
        return data;
    }
};

CollectionPtr nameOrder() {
    auto order = std::make_shared<Collection>();
    clsControlLista().booEstablecerOrden(QStringLiteral("NOMBRE"), order, QStringLiteral("ASC"));
    return order;
}

// The declarant list as its window sets it up, shown offscreen.
struct Declarants {
    QWidget host;
    std::unique_ptr<ctrlLista> lista;

    Declarants(const DatabasePtr& user, const QString& filter = QString()) {
        ListSettings settings;
        settings.set(QStringLiteral("WidthLista"), 6840);
        settings.set(QStringLiteral("HeightLista"), 3235);
        lista = std::make_unique<ctrlLista>(&host, &settings);
        lista->setBDRead(Data::get().ref);
        lista->setBDWrite(user);
        lista->setIdioma(QStringLiteral("C"));
        lista->ConfigurarLista(QStringLiteral("LST01_ITEM"));
        lista->setVisibleSel(false);
        lista->setOrden(nameOrder());
        lista->OcultarColumna(4, false);
        lista->setStrSQLWhere(filter);
        host.show();
        QCoreApplication::processEvents();
    }

    void load() {
        lista->CargarDatos();
        lista->grdLista()->viewport()->repaint();
    }
    void key(int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(lista->grdLista(), &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        QCoreApplication::sendEvent(lista->grdLista(), &release);
        lista->grdLista()->viewport()->repaint();
    }
};

const QString kSelect = QStringLiteral(
    "Select [LST01].[NIF] AS [NIF],[LST01].[NOMBRE] AS [NOMBRE],[LST01].[SIT_TRIB_CAS] AS [SIT_TRIB_CAS],"
    "[LST01].[SIT_TRIB_EUS] AS [SIT_TRIB_EUS] from [LST01]");

// Steps a statement to its end reading every column's text: what SQLite
// alone needs for the rows the list loads.
std::int64_t bareQuery(Database& db, const QString& sql, const QString& bound = QString()) {
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_prepare_v2(db.handle(), text.constData(), static_cast<int>(text.size()), &st, nullptr);
    const QByteArray value = bound.toUtf8();
    if (!bound.isEmpty())
        sqlite3_bind_text(st, 1, value.constData(), static_cast<int>(value.size()), SQLITE_STATIC);
    std::int64_t bytes = 0;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            bytes += sqlite3_column_bytes(st, c);
        }
    sqlite3_finalize(st);
    return bytes;
}

DatabasePtr databaseFor(const benchmark::State& state) {
    return state.range(0) ? Data::get().indexed : Data::get().user;
}

// ---- Open with the default order

void BM_Open(benchmark::State& state) {
    Declarants d(databaseFor(state));
    for (auto _ : state)
        d.load();
    state.counters["records"] = d.lista->lngNumRegistros();
}
BENCHMARK(BM_Open)->ArgName("indexed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The statement the list opens.
void BM_OpenBareQuery(benchmark::State& state) {
    Database& db = *databaseFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(bareQuery(db, kSelect + QStringLiteral(" order by +[NOMBRE] ASC")));
}
BENCHMARK(BM_OpenBareQuery)->ArgName("indexed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same order left to the planner, which walks the index when there is one.
void BM_OpenBareQueryPlannersChoice(benchmark::State& state) {
    Database& db = *databaseFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(bareQuery(db, kSelect + QStringLiteral(" order by [NOMBRE] ASC")));
}
BENCHMARK(BM_OpenBareQueryPlannersChoice)
    ->ArgName("indexed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ---- The snapshot's memory

void BM_SnapshotMemory(benchmark::State& state) {
    std::size_t bytes = 0;
    int records = 0;
    for (auto _ : state) {
        const auto snap =
            ListSnapshot::open(*Data::get().indexed, kSelect + QStringLiteral(" order by +[NOMBRE] ASC"));
        bytes = snap->memoryBytes();
        records = snap->recordCount();
    }
    state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["bytes_per_record"] = static_cast<double>(bytes) / std::max(records, 1);
}
BENCHMARK(BM_SnapshotMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// ---- A page move, for 1,000 and 100,000 records

void BM_PageMove(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    Declarants d(Data::get().indexed,
                 records < kDeclarants ? QStringLiteral("rowid <= %1").arg(records) : QString());
    d.load();
    int moves = 0;
    for (auto _ : state) {
        d.key(Qt::Key_PageDown);
        if (++moves % 50 == 0) {
            state.PauseTiming();
            d.key(Qt::Key_Home);
            state.ResumeTiming();
        }
    }
    state.counters["records"] = d.lista->lngNumRegistros();
}
BENCHMARK(BM_PageMove)
    ->ArgName("records")
    ->Arg(1000)
    ->Arg(kDeclarants)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_ArrowAtTheBottom(benchmark::State& state) {
    Declarants d(Data::get().indexed);
    d.load();
    for (int i = 0; i < 12; ++i)
        d.key(Qt::Key_Down);
    for (auto _ : state)
        d.key(Qt::Key_Down);
}
BENCHMARK(BM_ArrowAtTheBottom)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same page read from SQLite: one window of 13 rows of the sorted
// result, through the index of the sort column.
void BM_PageMoveBareQuery(benchmark::State& state) {
    Database& db = *Data::get().indexed;
    int first = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            bareQuery(db, kSelect + QStringLiteral(" order by [NOMBRE] ASC limit 13 offset %1").arg(first)));
        first = (first + 12) % (kDeclarants - 13);
    }
}
BENCHMARK(BM_PageMoveBareQuery)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---- Positioning on a key

// Keys at the start, the middle and the end of the sorted result, and one
// that no record has (a scan of every record).
QStringList positionKeys() {
    Database& db = *Data::get().indexed;
    QStringList keys;
    for (int offset : {0, kDeclarants / 2, kDeclarants - 1})
        keys << db.scalar(QStringLiteral("SELECT NIF FROM LST01 ORDER BY NOMBRE LIMIT 1 OFFSET ?"),
                          {Value(static_cast<std::int32_t>(offset))})
                    .toText();
    keys << QStringLiteral("NO EXISTE");
    return keys;
}

void BM_Posicionar(benchmark::State& state) {
    Declarants d(Data::get().indexed);
    d.load();
    const QString nif = positionKeys().at(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto c = std::make_shared<Collection>();
        d.lista->InicializarColeccionSeleccion(c);
        d.lista->ModificarCampoElementoSel(c, QStringLiteral("NIF"), Value(nif));
        d.lista->Posicionar(c);
        d.lista->grdLista()->viewport()->repaint();
    }
    state.counters["selected"] = d.lista->FilaSeleccionada();
}
BENCHMARK(BM_Posicionar)->ArgName("key")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// SQLite finding the same row by its key, without an index on it.
void BM_PosicionarBareQuery(benchmark::State& state) {
    Database& db = *Data::get().indexed;
    const QString nif = positionKeys().at(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareQuery(db, QStringLiteral("SELECT NIF FROM LST01 WHERE NIF = ?"), nif));
}
BENCHMARK(BM_PosicionarBareQuery)
    ->ArgName("key")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
