// The record list as the declarant window sets it up, over user databases
// built from the program's own schema (table PERSONAS with the list's index
// in its collation, as start-up leaves it; view LST01) with 1,000, 10,000,
// 100,000 and 1,000,000 generated declarants.
//
// Each figure stands beside its baseline, measured in the same iteration so
// that the machine's load falls on both alike, and the ratio is printed:
// - open: the list's load up to its first page painted, against the very
//   statement the list sent (captured from the connection with SQLite's
//   trace), on the same connection (same collation, same columns), stepped
//   as far as the records the list reads before its first page (the
//   baseline paints nothing); and the list's whole read (its first page,
//   then the steps between events until the count is shown) against the
//   same statement stepped to its end reading every column's text, by the
//   usual column calls and as the list's snapshot reads them;
// - Posicionar by NIF, against the indexed look-up of the same declarant
//   through the view (SELECT the list's columns FROM LST01 WHERE NIF = ?);
// - a page move, on its own (the list reads nothing from the database for it).
// These are warm figures (the database files are in the file cache and the
// process has opened them before); bench/list_cold.sh runs the first open
// in new processes. The databases are generated once into
// $ORV_BENCH_DATA (default /tmp/orv_list_bench), named after the schema
// they were built with, and reused.
#include "DatosBench.h"
#include "DeclarantesGenerados.h"
#include "SentenciaCapturada.h"
#include "components/impl/grid/ListIndexes.h"
#include "components/impl/grid/ListReader.h"
#include "components/impl/grid/ListSnapshot.h"
#include "listcontrol/ListPrinter.h"
#include "listcontrol/ctrlLista.h"
#include "listcontrol/frmListaOrdenar.h"

#include "core/Prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace {

QString referencePath() {
    return buildOnce(QStringLiteral("QARNOR06.MDB"),
                     [](Database& db) { runSqlFile(db, QStringLiteral("data/reference/300_listas.sql")); });
}

// The user schema with n declarants: names in an order unrelated to the
// rows', one in ten starting with a small accented letter, the tax
// situations of the three regimes.
QString userPath(int n) {
    QFile schema(QStringLiteral(ORV_SOURCE_DIR "/data/user/QARNOW06_100_esquema.sql"));
    if (!schema.open(QIODevice::ReadOnly)) throw std::runtime_error("missing user schema");
    QByteArray definicion = schema.readAll();
    for (const QString& indice : declarantListIndexNames())
        definicion += declarantListIndexSql(indice).toUtf8();
    const QString version = QString::number(qHash(definicion), 16);
    return buildOnce(QStringLiteral("QARNOW06_%1_%2_lista.MDB").arg(n).arg(version), [n](Database& db) {
        for (const char* f : {"data/user/QARNOW06_000_meta.sql", "data/user/QARNOW06_100_esquema.sql",
                              "data/user/QARNOW06_200_datos.sql"})
            runSqlFile(db, QString::fromLatin1(f));
        insertarDeclarantes(db, n);
        // As start-up leaves it.
        ensureDeclarantListIndex(db);
        db.execScript(QStringLiteral("ANALYZE;"));
    });
}

DatabasePtr openDatabase(const QString& path, Database::OpenMode mode) {
    auto db = std::make_shared<Database>();
    db->open(path, mode);
    return db;
}

// Connections kept for the whole run: warm figures.
DatabasePtr reference() {
    static DatabasePtr db = openDatabase(referencePath(), Database::OpenMode::ReadOnly);
    return db;
}
DatabasePtr user(int n) {
    static std::map<int, DatabasePtr> dbs;
    DatabasePtr& db = dbs[n];
    if (!db) db = openDatabase(userPath(n), Database::OpenMode::ReadWrite);
    return db;
}

// The declarant list as its window sets it up, shown offscreen.
struct Declarants {
    QTemporaryDir iniFolder; // each list keeps its own sort order
    QWidget host;
    std::unique_ptr<ctrlLista> lista;

    Declarants(const DatabasePtr& ref, const DatabasePtr& userDb) {
        ListSettings settings;
        settings.set(QStringLiteral("WidthLista"), 6840);
        settings.set(QStringLiteral("HeightLista"), 3235);
        lista = std::make_unique<ctrlLista>(&host, &settings);
        lista->setBDRead(ref);
        lista->setBDWrite(userDb);
        lista->setIdioma(QStringLiteral("C"));
        lista->ConfigurarLista(QStringLiteral("LST01_ITEM"));
        lista->setVisibleSel(false);
        lista->setFicheroINI(iniFolder.filePath(QStringLiteral("QARNO06.INI")));
        lista->booEstablecerOrden(QStringLiteral("NOMBRE"), nullptr);
        lista->OcultarColumna(4, false);
        host.show();
        QCoreApplication::processEvents();
    }
    explicit Declarants(int n) : Declarants(reference(), user(n)) {}

    // Up to the first page painted.
    void load() {
        lista->CargarDatos();
        lista->grdLista()->viewport()->repaint();
    }
    // The rest of the result, read between events as the window does, up to the count shown.
    void readToEnd() {
        while (lista->lblNReg(1)->text().isEmpty())
            QCoreApplication::processEvents();
    }
    void key(int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(lista->grdLista(), &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        QCoreApplication::sendEvent(lista->grdLista(), &release);
        lista->grdLista()->viewport()->repaint();
    }
    // The statement the list sends on a load.
    QString capturedStatement() {
        StatementCapture capture(*lista->BDWrite());
        lista->CargarDatos();
        return capture.last();
    }
};

// The records the list reads before it shows its first page (its window
// shows fewer than half as many rows).
constexpr int kFirstRead = ListReader::kFirstRecords;

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000, 1000000})
        b->Arg(n);
}

// ---- Open: the list against the statement it sends

void BM_Open(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Declarants d(n);
    const QString sql = d.capturedStatement();
    d.readToEnd();
    Database& db = *d.lista->BDWrite();
    double first = 0, whole = 0, bareFirst = 0, bareWhole = 0, leanWhole = 0, snapshotWhole = 0;
    for (auto _ : state) {
        double f = 0;
        const double w = seconds([&] {
            f = seconds([&] { d.load(); });
            d.readToEnd();
        });
        // The same sort memory the list gives its connection for the first step.
        constexpr int kSort = ListSnapshot::kListSortMemoryKiB;
        const double bf = seconds([&] {
            benchmark::DoNotOptimize(bareQuery(db, sql, QString(), kFirstRead, Access::Plain, kSort));
        });
        const double bw = seconds(
            [&] { benchmark::DoNotOptimize(bareQuery(db, sql, QString(), -1, Access::Plain, kSort)); });
        const double lw = seconds(
            [&] { benchmark::DoNotOptimize(bareQuery(db, sql, QString(), -1, Access::Lean, kSort)); });
        const double sw =
            seconds([&] { ListSnapshot::openPartial(d.lista->BDWrite(), sql, 256)->complete(); });
        state.SetIterationTime(f);
        snapshotWhole += sw;
        first += f;
        whole += w;
        bareFirst += bf;
        bareWhole += bw;
        leanWhole += lw;
    }
    const double it = static_cast<double>(state.iterations());
    state.counters["first_rows_bare_ms"] = bareFirst / it * 1000;
    state.counters["ratio_first"] = first / bareFirst;
    state.counters["whole_ms"] = whole / it * 1000;
    state.counters["whole_bare_ms"] = bareWhole / it * 1000;
    state.counters["ratio_whole"] = whole / bareWhole;
    // Against the statement read as the snapshot reads it (mutex held, one value per cell).
    state.counters["whole_lean_ms"] = leanWhole / it * 1000;
    state.counters["ratio_whole_lean"] = whole / leanWhole;
    // The snapshot's read alone, without the list around it.
    state.counters["snapshot_whole_ms"] = snapshotWhole / it * 1000;
    state.counters["records"] = d.lista->lngNumRegistros();
    state.SetLabel(sql.right(60).toStdString());
}
BENCHMARK(BM_Open)->Apply(sizes)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- The snapshot's memory

void BM_SnapshotMemory(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Declarants d(n);
    const QString sql = d.capturedStatement();
    std::size_t bytes = 0, index = 0;
    int records = 0;
    for (auto _ : state) {
        const auto snap = ListSnapshot::open(*d.lista->BDWrite(), sql);
        bytes = snap->memoryBytes();
        snap->findFirst({{0, Value(QStringLiteral("NO EXISTE")), 0}});
        index = snap->indexBytes();
        records = snap->recordCount();
    }
    state.counters["bytes_per_record"] = static_cast<double>(bytes) / std::max(records, 1);
    state.counters["key_index_bytes_per_record"] = static_cast<double>(index) / std::max(records, 1);
}
BENCHMARK(BM_SnapshotMemory)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- A page move (the records come from the snapshot; nothing to set beside it)

void BM_PageMove(benchmark::State& state) {
    Declarants d(static_cast<int>(state.range(0)));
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
}
BENCHMARK(BM_PageMove)->Apply(sizes)->Unit(benchmark::kMicrosecond);

// ---- Positioning on a key, against the indexed look-up of the same row

// Keys at the start, the middle and the end of the list's order, and one
// that no record has.
QStringList positionKeys(int n) {
    Database& db = *user(n);
    QStringList keys;
    for (int offset : {0, n / 2, n - 1})
        keys << db.scalar(QStringLiteral(
                              "SELECT NIF FROM LST01 ORDER BY NOMBRE COLLATE SPANISH LIMIT 1 OFFSET ?"),
                          {Value(static_cast<std::int32_t>(offset))})
                    .toText();
    keys << QStringLiteral("NO EXISTE");
    return keys;
}

void BM_Posicionar(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Declarants d(n);
    d.load();
    const QString nif = positionKeys(n).at(static_cast<int>(state.range(1)));
    auto posicionar = [&] {
        auto c = std::make_shared<Collection>();
        d.lista->InicializarColeccionSeleccion(c);
        d.lista->ModificarCampoElementoSel(c, QStringLiteral("NIF"), Value(nif));
        d.lista->Posicionar(c);
        d.lista->grdLista()->viewport()->repaint();
    };
    // The first look-up after a load builds the key's index.
    const double first = seconds(posicionar);
    const QString indexed =
        QStringLiteral("SELECT NIF, NOMBRE, SIT_TRIB_CAS, SIT_TRIB_EUS FROM LST01 WHERE NIF = ?");
    Database& db = *d.lista->BDWrite();
    double list = 0, bare = 0;
    for (auto _ : state) {
        const double l = seconds(posicionar);
        const double b = seconds([&] { benchmark::DoNotOptimize(bareQuery(db, indexed, nif)); });
        state.SetIterationTime(l);
        list += l;
        bare += b;
    }
    const double it = static_cast<double>(state.iterations());
    state.counters["first_after_load_ms"] = first * 1000;
    state.counters["indexed_query_ms"] = bare / it * 1000;
    state.counters["ratio"] = list / bare;
    state.counters["selected"] = d.lista->FilaSeleccionada();
}
BENCHMARK(BM_Posicionar)
    ->ArgNames({"records", "key"})
    ->ArgsProduct({{1000, 10000, 100000, 1000000}, {0, 1, 2, 3}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- The collation alone

void BM_Collation(benchmark::State& state) {
    const QByteArray a = state.range(0) ? QByteArrayLiteral("ávila APELLIDO0012345 NOMBRE00123")
                                        : QByteArrayLiteral("KAPELLIDO0012345 NOMBRE00123");
    const QByteArray b = state.range(0) ? QByteArrayLiteral("Ávila APELLIDO0012346 NOMBRE00123")
                                        : QByteArrayLiteral("KAPELLIDO0012346 NOMBRE00123");
    sqlite3* db = user(1000)->handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT ? < ? COLLATE SPANISH", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, a.constData(), static_cast<int>(a.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 2, b.constData(), static_cast<int>(b.size()), SQLITE_STATIC);
    for (auto _ : state) {
        sqlite3_step(st);
        benchmark::DoNotOptimize(sqlite3_column_int(st, 0));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}
BENCHMARK(BM_Collation)->ArgName("accented")->Arg(0)->Arg(1);

// ---- The user's tools, over 100,000 declarants

// Answers every question Yes, so that nothing waits for a user.
class YesPrompts : public Prompts {
public:
    int message(const QString&, int, const QString&) override { return Msg::Yes; }
    QString input(const QString&, const QString&, const QString&) override { return QString(); }
    QString openFile(const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFile(const QString&, const QString&, const QString&) override { return QString(); }
    QString chooseFolder(const QString&, const QString&) override { return QString(); }
    bool openAddress(const QString&) override { return false; }
};

// A printer that takes the lines and prints nothing.
class NullPrinter : public ListPrinter {
public:
    std::int64_t characters = 0;
    Inicio begin(const QString&, bool, int, QString&) override { return Inicio::Listo; }
    void line(bool, const QString& text) override { characters += text.size(); }
    bool end(QString&) override { return true; }
};

// A search of the names for a text that no record holds: every record is read.
void BM_SearchWithoutMatch(benchmark::State& state) {
    YesPrompts answers;
    setPrompts(&answers);
    Declarants d(100000);
    d.load();
    d.lista->cmdBuscar()->click();
    frmListaBuscar* dialog = d.lista->frmBuscar();
    dialog->txtBuscar->setText(QStringLiteral("NO EXISTE"));
    dialog->cboBuscar[0]->setCurrentIndex(1);
    dialog->cboBuscar[1]->setCurrentIndex(static_cast<int>(state.range(0)));
    for (auto _ : state)
        dialog->cmdBuscar[0]->click();
    dialog->cmdBuscar[2]->click();
    setPrompts(nullptr);
}
BENCHMARK(BM_SearchWithoutMatch)->ArgName("kind")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The sort button: the dialog turns the name order round and is accepted;
// the list re-opens in the new order, stores it and finds the selected
// declarant again (one reload per iteration).
void BM_SortChangeAndReposition(benchmark::State& state) {
    YesPrompts answers;
    setPrompts(&answers);
    Declarants d(100000);
    d.load();
    for (int i = 0; i < 5; ++i)
        d.key(Qt::Key_PageDown);
    for (auto _ : state) {
        QTimer::singleShot(0, d.lista.get(), [&] {
            frmListaOrdenar* dialog = d.lista->findChild<frmListaOrdenar*>();
            QTreeWidgetItem* name = dialog->lvOrden->topLevelItem(0);
            name->setSelected(true);
            dialog->lvOrden_DblClick();
            dialog->cmdOrdenar[0]->click();
        });
        d.lista->cmdOrden()->click();
        d.lista->grdLista()->viewport()->repaint();
    }
    setPrompts(nullptr);
}
BENCHMARK(BM_SortChangeAndReposition)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The print button over every declarant, up to the lines handed to the printer.
void BM_ComposeListing(benchmark::State& state) {
    YesPrompts answers;
    setPrompts(&answers);
    Declarants d(100000);
    d.load();
    auto printer = std::make_shared<NullPrinter>();
    d.lista->setImpresora(printer);
    d.lista->BeforePrint = [&] {
        d.lista->setTipoImpresion(0);
        d.lista->setStrTituloImpresion(QStringLiteral("Declarantes"));
        d.lista->setStrTituloModelo(QStringLiteral("IVA"));
        d.lista->setIntTamanoFuenteImpresion(9);
    };
    for (auto _ : state)
        d.lista->cmdImprimirLista()->click();
    setPrompts(nullptr);
}
BENCHMARK(BM_ComposeListing)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// ---- Cold: one measurement in a process of its own (bench/list_cold.sh)
//   --cold first N         the list's first load up to its first page, connections opened in the process
//   --cold list N          the same, then the rest of the result read up to the count shown
//                          (both print the total, then its part up to the window built with the
//                          connections open, before the load)
//   --cold barefirst N FILE  the statement in FILE stepped as far as the list's first read, connection opened
//   in the process
//   --cold bare N FILE     the statement in FILE stepped to its end, connection opened in the process
//   --cold lean N FILE     the same, read as the snapshot reads it (Access::Lean)
//   --cold capture N FILE  writes the statement the list sends into FILE
int coldRun(int argc, char** argv) {
    const QString mode = QString::fromLatin1(argv[2]);
    const int n = QString::fromLatin1(argv[3]).toInt();
    const QString file = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    const QString ref = referencePath();
    const QString usr = userPath(n);
    if (mode == QLatin1String("capture") || mode == QLatin1String("list") || mode == QLatin1String("first")) {
        double t = 0, setup = 0;
        std::unique_ptr<Declarants> d;
        t = seconds([&] {
            setup = seconds([&] {
                d = std::make_unique<Declarants>(openDatabase(ref, Database::OpenMode::ReadOnly),
                                                 openDatabase(usr, Database::OpenMode::ReadWrite));
            });
            d->load();
            if (mode != QLatin1String("first")) d->readToEnd();
        });
        if (mode == QLatin1String("capture")) {
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly)) return 1;
            out.write(d->capturedStatement().toUtf8());
            return 0;
        }
        std::printf("%.3f %.3f\n", t * 1000, setup * 1000);
        return 0;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return 1;
    const QString sql = QString::fromUtf8(in.readAll());
    const int rows = mode == QLatin1String("barefirst") ? kFirstRead : -1;
    const double t = seconds([&] {
        const DatabasePtr db = openDatabase(usr, Database::OpenMode::ReadWrite);
        // The same sort memory the list gives its connection for the first step.
        benchmark::DoNotOptimize(bareQuery(*db, sql, QString(), rows,
                                           mode == QLatin1String("lean") ? Access::Lean : Access::Plain,
                                           ListSnapshot::kListSortMemoryKiB));
    });
    std::printf("%.3f\n", t * 1000);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc >= 4 && QByteArray(argv[1]) == "--cold") return coldRun(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
