// The list's snapshot of a query.
#include "components/impl/grid/ListSnapshot.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

TEST(ListSnapshot, HoldsTypedCellsAndFindsByTypedKeys) {
    TempDatabase db(
        {QStringLiteral("CREATE TABLE T (N INTEGER, S TEXT, A TEXT);"
                        "INSERT INTO T VALUES (1, 'ana', '10.50'), (2, NULL, '7'), (3, 'Ana', NULL),"
                        " (20, 'b''c', '-0.5');")});
    const auto snap = ListSnapshot::open(db.db(), QStringLiteral("SELECT N, S, A FROM T ORDER BY N"));
    ASSERT_EQ(snap->recordCount(), 4);
    EXPECT_EQ(snap->fieldNames(), QStringList({"N", "S", "A"}));
    EXPECT_EQ(snap->fieldIndex(QStringLiteral("s")), 1);
    EXPECT_TRUE(snap->value(0, 0).isInteger());
    EXPECT_EQ(snap->value(3, 0).toInt(), 20);
    EXPECT_TRUE(snap->isNull(1, 1));
    EXPECT_TRUE(snap->value(1, 1).isEmpty());
    EXPECT_EQ(snap->value(3, 1).toText(), QStringLiteral("b'c"));

    using C = ListSnapshot::Condition;
    struct Case {
        std::vector<C> conditions;
        int found;
    };
    const Case cases[] = {
        {{{1, Value("ANA"), 0}}, 0},  // text without regard to case
        {{{1, Value("b'c"), 0}}, 3},  // an apostrophe is just a character
        {{{2, Value("10.5"), 3}}, 0}, // amounts by value
        {{{2, Value(Currency::fromPlainText("7")), 3}}, 1},
        {{{0, Value(static_cast<std::int32_t>(20)), 1}}, 3},
        {{{0, Value("020"), 1}}, 3},
        {{{2, Value("10.5"), 0}}, -1},                   // as text 10.50 is not 10.5
        {{{1, Value("ana"), 0}, {0, Value("3"), 1}}, 2}, // every condition
        {{{1, Value(""), 0}}, -1},                       // a null cell matches nothing
        {{}, -1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(snap->findFirst(cases[i].conditions), cases[i].found) << "case " << i;
    EXPECT_GT(snap->memoryBytes(), 0u);
}

// Text conditions are answered from a hash index of the column: the same
// answers as reading every record, however the keys repeat or are spelt.
TEST(ListSnapshot, FindsTextKeysThroughItsIndexAsAScanWould) {
    TempDatabase db({QStringLiteral(
        "CREATE TABLE T (N INTEGER, K TEXT, R REAL);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 3000)"
        " INSERT INTO T SELECT i, CASE WHEN i % 500 = 0 THEN NULL ELSE printf('k%03d', i % 700) END, i / 4.0"
        " FROM n;"
        "INSERT INTO T VALUES (3001, 'Ñandú', 1), (3002, 'ñANDÚ', 2), (3003, '', 3), (3004, 'straße', 4);")});
    const auto snap = ListSnapshot::open(db.db(), QStringLiteral("SELECT N, K, R FROM T ORDER BY N DESC"));
    ASSERT_EQ(snap->recordCount(), 3004);
    EXPECT_EQ(snap->text(3004 - 10, 2), QStringLiteral("2.5")) << "a real reads as the program writes it";
    EXPECT_EQ(snap->text(0, 1), QStringLiteral("straße"));
    auto scan = [&](const QString& key) {
        for (int r = 0; r < snap->recordCount(); ++r)
            if (!snap->isNull(r, 1) && snap->text(r, 1).compare(key, Qt::CaseInsensitive) == 0) return r;
        return -1;
    };
    for (const char* key :
         {"k001", "K699", "k000", "k700", "ñandú", "ÑANDÚ", "", "STRASSE", "Straße", "nada"}) {
        const QString k = QString::fromUtf8(key);
        EXPECT_EQ(snap->findFirst({{1, Value(k), 0}}), scan(k)) << key;
    }
    EXPECT_EQ(snap->findFirst({{1, Value("Ñandú"), 0}}), 2) << "the first in the list's order";
    // With a second condition the index's candidates are checked in full.
    EXPECT_EQ(snap->findFirst({{1, Value("k005"), 0}, {0, Value("5"), 1}}), 3004 - 5);
    EXPECT_EQ(snap->findFirst({{0, Value("5"), 1}, {1, Value("K005"), 0}}), 3004 - 5);
    EXPECT_EQ(snap->findFirst({{1, Value("k005"), 0}, {0, Value("6"), 1}}), -1);
    EXPECT_GT(snap->indexBytes(), 0u);
    // Numbers alone are read record by record.
    EXPECT_EQ(snap->findFirst({{0, Value("0042"), 1}}), 3004 - 42);
}

TEST(ListSnapshot, LeavesNoReadLockOnTheDatabase) {
    TempDatabase db(
        {QStringLiteral("CREATE TABLE T (N INTEGER);"
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 500)"
                        " INSERT INTO T SELECT i FROM n;")});
    const auto snap = ListSnapshot::open(db.db(), QStringLiteral("SELECT N FROM T"));
    Database writer;
    writer.open(db.path(), Database::OpenMode::ReadWrite);
    // A writer on another connection needs no reader to finish first.
    EXPECT_NO_THROW(writer.exec(QStringLiteral("DELETE FROM T WHERE N > 10")));
    EXPECT_EQ(snap->recordCount(), 500) << "the snapshot keeps the rows as they were";
    EXPECT_EQ(snap->value(499, 0).toInt(), 500);
}

// Cells are kept in blocks: texts that end at, straddle or outgrow a block,
// empty texts, nulls and integers of every size read back as SQLite holds
// them, whether the result is read at once or in steps.
TEST(ListSnapshot, ReadsBackEveryCellAcrossItsStorage) {
    TempDatabase db({QStringLiteral("CREATE TABLE T (I INTEGER, S TEXT, N INTEGER);")});
    struct Row {
        QString text; // null for NULL
        qint64 number;
    };
    std::vector<Row> rows;
    db.db().exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < 3000; ++i) {
        // Two-byte letters, so that some texts end mid-letter at a block's edge if cut wrongly.
        QString text = QString(QChar(0xF1)).repeated((i * 7919) % 311) + QString::number(i);
        if (i % 13 == 0) text = QLatin1String("");
        if (i % 11 == 0) text = QString();
        if (i == 1500) text = QString(QChar(0xE9)).repeated(200000); // several blocks long
        const qint64 factor = i % 3 == 0 ? -1 : 1099511627;
        rows.push_back({text, factor * i});
        db.db().exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ? * %1)").arg(factor),
                     {Value(static_cast<std::int32_t>(i)), text.isNull() ? Value() : Value(text),
                      Value(static_cast<std::int32_t>(i))});
    }
    db.db().exec(QStringLiteral("COMMIT"));
    const QString sql = QStringLiteral("SELECT S, N FROM T ORDER BY I");
    auto check = [&](const ListSnapshot& snap, const char* how) {
        ASSERT_EQ(snap.recordCount(), static_cast<int>(rows.size())) << how;
        for (int r = 0; r < snap.recordCount(); ++r) {
            const Row& want = rows[static_cast<std::size_t>(r)];
            ASSERT_EQ(snap.isNull(r, 0), want.text.isNull()) << how << " record " << r;
            ASSERT_EQ(snap.text(r, 0), want.text.isNull() ? QString() : want.text) << how << " record " << r;
            ASSERT_EQ(snap.text(r, 1), QString::number(want.number)) << how << " record " << r;
            const bool small = want.number >= INT32_MIN && want.number <= INT32_MAX;
            ASSERT_EQ(snap.value(r, 1).isInteger(), small) << how << " record " << r;
        }
    };
    check(*ListSnapshot::open(db.db(), sql), "at once");
    const auto partial = ListSnapshot::openPartial(db.shared(), sql, 7);
    while (!partial->readMore(97)) {
    }
    check(*partial, "in steps");
    EXPECT_LT(partial->memoryBytes(), 2u * 1024 * 1024) << "the room beyond the cells is given back";
}

// Records longer than a block among short ones, over several megabytes:
// each long record needs blocks that follow one another, so some of them
// start a new piece where the rest of one is too short. Every cell reads
// back, and the reals are written as the program writes them.
TEST(ListSnapshot, KeepsLongRecordsWholeAcrossItsPieces) {
    TempDatabase db({QStringLiteral("CREATE TABLE T (I INTEGER, S TEXT, R REAL);")});
    db.db().exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < 120; ++i) {
        const QString text =
            i % 2 ? QString(QChar(u'a' + i % 26)).repeated(70000 + i * 997) : QString::number(i);
        db.db().exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ? / 8.0)"),
                     {Value(static_cast<std::int32_t>(i)), Value(text), Value(static_cast<std::int32_t>(i))});
    }
    db.db().exec(QStringLiteral("COMMIT"));
    const auto snap = ListSnapshot::open(db.db(), QStringLiteral("SELECT S, R, I FROM T ORDER BY I"));
    ASSERT_EQ(snap->recordCount(), 120);
    for (int i = 0; i < 120; ++i) {
        const QString want =
            i % 2 ? QString(QChar(u'a' + i % 26)).repeated(70000 + i * 997) : QString::number(i);
        ASSERT_EQ(snap->text(i, 0), want) << "record " << i;
        ASSERT_EQ(snap->text(i, 1), QString::number(i / 8.0, 'g', 15)) << "record " << i;
        ASSERT_EQ(snap->value(i, 2).toInt(), i) << "record " << i;
    }
}

// Texts a column repeats are kept once; every cell still reads back as it
// was, with its kind: nulls, empty texts, a number beside the same digits as
// text, more distinct texts than can be shared, texts too long to share, and
// a column of texts that do not repeat.
TEST(ListSnapshot, RepeatedTextsReadBackAsTheyWereWithTheirKinds) {
    TempDatabase db({QStringLiteral(
        "CREATE TABLE T (I INTEGER, R TEXT, M, U TEXT, L TEXT, G TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 600)"
        " INSERT INTO T SELECT i,"
        " CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN 'GRAN EMPRESA' WHEN 2 THEN 'RÉGIMEN GENERAL'"
        "   WHEN 3 THEN '' ELSE 'x' END,"
        " CASE i % 2 WHEN 1 THEN 12 ELSE '12' END,"
        " 'nombre ' || i, 'v' || (i % 70), printf('%0100d', i % 2) FROM n;")});
    const auto snap = ListSnapshot::open(db.db(), QStringLiteral("SELECT R, M, U, L, G FROM T ORDER BY I"));
    ASSERT_EQ(snap->recordCount(), 600);
    const QString r[] = {QString(), QStringLiteral("GRAN EMPRESA"), QStringLiteral("RÉGIMEN GENERAL"),
                         QString(), QStringLiteral("x")};
    for (int record = 0; record < 600; ++record) {
        const int i = record + 1;
        SCOPED_TRACE(i);
        EXPECT_EQ(snap->isNull(record, 0), i % 5 == 0);
        EXPECT_EQ(snap->text(record, 0), r[i % 5]);
        EXPECT_EQ(snap->value(record, 1).isInteger(), i % 2 == 1);
        EXPECT_EQ(snap->text(record, 1), QStringLiteral("12"));
        EXPECT_EQ(snap->text(record, 2), QStringLiteral("nombre %1").arg(i));
        EXPECT_EQ(snap->text(record, 3), QStringLiteral("v%1").arg(i % 70));
        EXPECT_EQ(snap->text(record, 4), QStringLiteral("%1").arg(i % 2, 100, 10, QLatin1Char('0')));
    }
    // Looked up by their texts as any other cell.
    using C = ListSnapshot::Condition;
    EXPECT_EQ(snap->findFirst({C{0, Value(QStringLiteral("régimen general")), 0}}), 1);
    EXPECT_EQ(snap->findFirst({C{3, Value(QStringLiteral("V69")), 0}}), 68);
    EXPECT_EQ(snap->findFirst({C{2, Value(QStringLiteral("NOMBRE 599")), 0}}), 598);
    EXPECT_EQ(snap->findFirst(
                  {C{1, Value(static_cast<std::int32_t>(12)), 1}, C{3, Value(QStringLiteral("v2")), 0}}),
              1);
}

// The sort memory is the connection's while the first records are read (the
// sort takes it then and keeps the whole result in memory), and the
// connection's own cache size comes back after; a connection with a larger
// cache keeps it throughout.
TEST(ListSnapshot, SortMemoryServesTheFirstReadAndIsGivenBack) {
    // Some 6 MB to sort by a column without an index: more than SQLite's usual cache.
    TempDatabase db({QStringLiteral(
        "CREATE TABLE T (I INTEGER, S TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 30000)"
        " INSERT INTO T SELECT i, printf('%06d', (i * 7919) % 30011) || printf('%0194d', i) FROM n;")});
    const QString sql = QStringLiteral("SELECT S, I FROM T ORDER BY S");
    const auto cacheSize = [&] { return db.db().scalar(QStringLiteral("PRAGMA cache_size")).toInt(); };
    const auto sorted = [](const ListSnapshot& snap) {
        for (int r = 1; r < snap.recordCount(); ++r)
            if (snap.text(r - 1, 0) >= snap.text(r, 0)) return false;
        return true;
    };
    const qint64 own = cacheSize();
    ASSERT_GT(own, -ListSnapshot::kListSortMemoryKiB);
    sqlite3_int64 used = 0, highest = 0;
    std::shared_ptr<ListSnapshot> snap;
    {
        const ListSnapshot::SortMemory sort(db.db(), ListSnapshot::kListSortMemoryKiB);
        EXPECT_EQ(cacheSize(), -ListSnapshot::kListSortMemoryKiB);
        sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &highest, 1);
        snap = ListSnapshot::openPartial(db.shared(), sql, 10);
        sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &highest, 0);
    }
    EXPECT_EQ(cacheSize(), own);
    EXPECT_GT(highest, 6'000'000) << "the sort kept its records in memory";
    EXPECT_FALSE(snap->isComplete());
    EXPECT_EQ(snap->recordCount(), 30000);
    EXPECT_TRUE(sorted(*snap));

    db.db().exec(QStringLiteral("PRAGMA cache_size = -65536"));
    {
        const ListSnapshot::SortMemory sort(db.db(), ListSnapshot::kListSortMemoryKiB);
        EXPECT_EQ(cacheSize(), -65536);
    }
    EXPECT_EQ(cacheSize(), -65536);
}

// A result opened again after the one before was closed writes into the
// pages that one left, already in memory: the second read takes a small
// fraction of the page faults of the first (each page of a fresh mapping
// faults once when it is first written), and holds the same cells.
TEST(ListSnapshot, ReopensIntoThePagesOfTheResultBefore) {
    TempDatabase db(
        {QStringLiteral("CREATE TABLE T (I INTEGER, S TEXT);"
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 60000)"
                        " INSERT INTO T SELECT i, printf('%0200d', i) FROM n;")});
    const QString sql = QStringLiteral("SELECT I, S FROM T ORDER BY I");
    auto faults = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_minflt;
    };
    // SQLite's own cache warmed by a result held open meanwhile, so that
    // only the snapshots' pages differ; no piece of an earlier test kept.
    const auto warm = ListSnapshot::open(db.db(), sql);
    ListSnapshot::releaseKeptPieces();
    long first = 0, second = 0;
    {
        const long before = faults();
        auto snap = ListSnapshot::open(db.db(), sql);
        first = faults() - before;
        ASSERT_EQ(snap->recordCount(), 60000);
    }
    EXPECT_GT(ListSnapshot::keptPieceBytes(), 0u) << "the closed result's pages are kept";
    {
        const long before = faults();
        auto snap = ListSnapshot::open(db.db(), sql);
        second = faults() - before;
        ASSERT_EQ(snap->recordCount(), 60000);
        EXPECT_EQ(snap->text(59999, 1), QStringLiteral("%1").arg(60000, 200, 10, QLatin1Char('0')));
        EXPECT_EQ(snap->value(123, 0).toInt(), 124);
    }
    // 60,000 records of some 210 bytes: about 3,000 pages of 4 KiB (fewer
    // where the system makes huge pages on its own).
    EXPECT_LE(second, std::max(first / 4, 50L)) << "first open " << first << " faults, second " << second;
}

// Reopened again and again, a large result takes back every piece the one
// before gave back: the pieces kept stay what one result gave back, and
// each result read into them holds the same cells as the first. A smaller
// result read after it gives back what it did not take, keeping what it
// would have kept on its own.
TEST(ListSnapshot, ReopenedAgainAndAgainReusesWhatItKeptAndGivesBackTheRest) {
    TempDatabase db(
        {QStringLiteral("CREATE TABLE T (I INTEGER, S TEXT, N TEXT);"
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 60000)"
                        " INSERT INTO T SELECT i, printf('%0200d', i), CASE i % 3 WHEN 0 THEN NULL"
                        " WHEN 1 THEN 'GRAN EMPRESA' ELSE 'EXPORTADOR Y OTROS' END FROM n;")});
    const QString large = QStringLiteral("SELECT I, S, N FROM T ORDER BY S DESC");
    const QString smaller = QStringLiteral("SELECT I, S, N FROM T WHERE I <= 20000 ORDER BY I");
    // Every cell as the list reads it.
    const auto cells = [](const ListSnapshot& snap) {
        QStringList all;
        for (int r = 0; r < snap.recordCount(); ++r)
            for (int f = 0; f < snap.fieldCount(); ++f)
                all << (snap.isNull(r, f) ? QStringLiteral("<null>")
                                          : snap.text(r, f) + (snap.value(r, f).isInteger() ? "#" : ""));
        return all;
    };
    ListSnapshot::releaseKeptPieces();
    QStringList first;
    {
        auto snap = ListSnapshot::openPartial(db.shared(), large, 256);
        first = cells(*snap);
    }
    ASSERT_EQ(first.size(), 3 * 60000);
    EXPECT_EQ(
        first.mid(0, 6),
        QStringList({"60000#", QStringLiteral("%1").arg(60000, 200, 10, QLatin1Char('0')), "<null>", "59999#",
                     QStringLiteral("%1").arg(59999, 200, 10, QLatin1Char('0')), "EXPORTADOR Y OTROS"}));
    const std::size_t keptOnce = ListSnapshot::keptPieceBytes();
    EXPECT_GT(keptOnce, 0u);
    for (int vez = 2; vez <= 4; ++vez) {
        {
            auto snap = ListSnapshot::openPartial(db.shared(), large, 256);
            EXPECT_EQ(cells(*snap), first) << "open " << vez;
        }
        EXPECT_EQ(ListSnapshot::keptPieceBytes(), keptOnce) << "open " << vez;
    }

    ListSnapshot::releaseKeptPieces();
    QStringList smallAlone;
    {
        auto snap = ListSnapshot::open(db.db(), smaller);
        smallAlone = cells(*snap);
    }
    const std::size_t keptBySmall = ListSnapshot::keptPieceBytes();
    ASSERT_GT(keptBySmall, 0u) << "the smaller result too takes pieces of its own";
    ASSERT_LT(keptBySmall, keptOnce);
    { auto snap = ListSnapshot::open(db.db(), large); }
    {
        auto snap = ListSnapshot::open(db.db(), smaller);
        EXPECT_EQ(cells(*snap), smallAlone);
    }
    EXPECT_EQ(ListSnapshot::keptPieceBytes(), keptBySmall);
    ListSnapshot::releaseKeptPieces();
}

} // namespace
