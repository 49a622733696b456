// The record list over a generated user database of 100,000 declarants:
// opening with the default order, moving a page, positioning on a key and
// the memory the open result takes, each beside the bare SQLite query over
// the same rows; then the user's tools: a search that finds nothing, a
// change of the sort order through the sort dialog, and the whole printed
// listing composed.
#include "listcontrol/ListPrinter.h"
#include "listcontrol/ListSnapshot.h"
#include "listcontrol/ctrlLista.h"
#include "listcontrol/frmListaOrdenar.h"

#include "core/Prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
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

// The declarant list as its window sets it up, shown offscreen.
struct Declarants {
    QTemporaryDir iniFolder; // each list keeps its own sort order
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
        lista->setFicheroINI(iniFolder.filePath(QStringLiteral("QARNO06.INI")));
        lista->booEstablecerOrden(QStringLiteral("NOMBRE"), nullptr);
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

// ---- The user's tools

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
    Declarants d(Data::get().indexed);
    d.load();
    d.lista->cmdBuscar()->click();
    frmListaBuscar* dialog = d.lista->frmBuscar();
    dialog->txtBuscar->setText(QStringLiteral("NO EXISTE"));
    dialog->cboBuscar[0]->setCurrentIndex(1);
    dialog->cboBuscar[1]->setCurrentIndex(static_cast<int>(state.range(0)));
    for (auto _ : state)
        dialog->cmdBuscar[0]->click();
    state.counters["selected"] = d.lista->FilaSeleccionada();
    dialog->cmdBuscar[2]->click();
    setPrompts(nullptr);
}
BENCHMARK(BM_SearchWithoutMatch)
    ->ArgName("kind")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The sort button: the dialog turns the name order round and is accepted;
// the list re-opens in the new order, stores it and finds the selected
// declarant again.
void BM_SortChangeAndReposition(benchmark::State& state) {
    YesPrompts answers;
    setPrompts(&answers);
    Declarants d(Data::get().indexed);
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
    state.counters["selected"] = d.lista->FilaSeleccionada();
    setPrompts(nullptr);
}
BENCHMARK(BM_SortChangeAndReposition)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The print button over every declarant, up to the lines handed to the printer.
void BM_ComposeListing(benchmark::State& state) {
    YesPrompts answers;
    setPrompts(&answers);
    Declarants d(Data::get().indexed);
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
    state.counters["MiB_printed"] = static_cast<double>(printer->characters) * 2 / (1024.0 * 1024.0) /
                                    static_cast<double>(state.iterations());
    setPrompts(nullptr);
}
BENCHMARK(BM_ComposeListing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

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
