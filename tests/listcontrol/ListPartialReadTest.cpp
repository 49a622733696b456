// A result read part-way: the snapshot's read on demand and its failures,
// and the list, which shows its first page before the rest is read and
// answers every operation during the read as it does after it.
#include "ListFixture.h"
#include "components/impl/grid/ListIndexes.h"
#include "components/impl/grid/ListSnapshot.h"
#include "core/RuntimeError.h"

#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Rows N = 1..n with a text column S = "s" + N.
QString numbered(int n) {
    return QStringLiteral("CREATE TABLE T (N INTEGER, S TEXT);"
                          "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1) "
                          "INSERT INTO T SELECT i, 's' || i FROM c;")
        .arg(n);
}

TEST(ListPartialRead, SnapshotReadsOnDemandAndAnswersAsTheWholeResult) {
    TempDatabase db({numbered(1000)});
    const QString sql = QStringLiteral("SELECT N, S FROM T ORDER BY N DESC");
    const auto whole = ListSnapshot::open(db.db(), sql);
    const auto part = ListSnapshot::openPartial(db.shared(), sql, 10);
    EXPECT_EQ(part->recordsRead(), 10);
    EXPECT_FALSE(part->isComplete());
    EXPECT_EQ(part->fieldNames(), whole->fieldNames());

    // A record beyond those read is read first, and no further.
    EXPECT_TRUE(part->hasRecord(499));
    EXPECT_EQ(part->recordsRead(), 500);
    EXPECT_EQ(part->text(499, 1), whole->text(499, 1));
    EXPECT_FALSE(part->readMore(100));
    EXPECT_EQ(part->recordsRead(), 600);

    // The first match is looked for in the whole result.
    EXPECT_EQ(part->findFirst({{1, Value(QStringLiteral("S1")), 0}}), 999);
    EXPECT_TRUE(part->isComplete());
    EXPECT_FALSE(part->hasRecord(1000));
    EXPECT_EQ(part->recordCount(), whole->recordCount());
    for (int r : {0, 9, 10, 600, 999})
        EXPECT_EQ(part->value(r, 0).toInt(), whole->value(r, 0).toInt());
    // The count alone also reads the rest.
    EXPECT_EQ(ListSnapshot::openPartial(db.shared(), sql, 3)->recordCount(), 1000);
}

TEST(ListPartialRead, SnapshotFailurePartWayIsReportedAndEndsTheRead) {
    struct Case {
        const char* what;
        QString sql;
        bool closeDatabase;
        int readBeforeFailure;
    };
    // abs() of the smallest integer fails when row 50 is stepped (rows in
    // table order: a sort would compute every row before the first).
    const Case cases[] = {
        {"statement fails",
         QStringLiteral("SELECT CASE WHEN N = 50 THEN abs(-9223372036854775758 - N) ELSE N END "
                        "FROM T ORDER BY rowid"),
         false, 49},
        {"connection closed", QStringLiteral("SELECT N FROM T ORDER BY rowid"), true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDatabase db({numbered(100)});
        const auto snap = ListSnapshot::openPartial(db.shared(), c.sql, 10);
        ASSERT_EQ(snap->recordsRead(), 10);
        if (c.closeDatabase) db.db().close();
        EXPECT_THROW(snap->readMore(1000), RuntimeError);
        EXPECT_TRUE(snap->isComplete());
        EXPECT_EQ(snap->recordsRead(), c.readBeforeFailure);
        // The failure stays: a later read reports it again.
        EXPECT_THROW(snap->complete(), RuntimeError);
        EXPECT_EQ(snap->text(c.readBeforeFailure - 1, 0), QString::number(c.readBeforeFailure));
    }
    // A failure in the first records throws from the open.
    TempDatabase db({numbered(100)});
    EXPECT_THROW(ListSnapshot::openPartial(db.shared(), cases[0].sql, 60), RuntimeError);
}

TEST(ListPartialRead, TheDeclarantListIsReadFromItsIndexInTheNamesOrder) {
    TempDatabase db({QStringLiteral("data/user/QARNOW06_000_meta.sql"),
                     QStringLiteral("data/user/QARNOW06_100_esquema.sql")});
    db.db().execScript(
        QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, SIT_TRIB_CAS) VALUES "
                       "('1X', 'ñu', 'A'), ('2X', 'Oso', 'B'), ('3X', 'ávila', 'A'), ('4X', 'nube', 'B');"));
    EXPECT_TRUE(ensureDeclarantListIndex(db.db()));
    EXPECT_TRUE(ensureDeclarantListIndex(db.db())); // a second start finds it
    const QString sql = QStringLiteral(
        "SELECT NIF, NOMBRE, SIT_TRIB_CAS, SIT_TRIB_EUS FROM LST01 "
        "WHERE SIT_TRIB_CAS = 'B' OR NOMBRE_DESDE >= 'A' ORDER BY NOMBRE COLLATE SPANISH DESC");
    QString plan;
    for (const auto& row : db.db().query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql).rows)
        plan += row.back().toText() + QLatin1Char('\n');
    EXPECT_TRUE(plan.contains(QLatin1String("COVERING INDEX IX_PERSONAS_LISTA"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << plan.toStdString();
    const auto snap = ListSnapshot::open(db.db(), sql);
    QStringList names;
    for (int r = 0; r < snap->recordCount(); ++r)
        names << snap->text(r, 1);
    EXPECT_EQ(names, QStringList({"Oso", "ñu", "nube", "ávila"}));
    EXPECT_EQ(db.db()
                  .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                         "'IX_PERSONAS_NOMBRE_SPANISH'"))
                  .toInt(),
              0);

    // A register of an older schema without the tax situations keeps its table as it is.
    TempDatabase vieja({QStringLiteral("CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY, NOMBRE TEXT);")});
    EXPECT_FALSE(ensureDeclarantListIndex(vieja.db()));
    EXPECT_EQ(vieja.db()
                  .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                         "name = 'IX_PERSONAS_LISTA'"))
                  .toInt(),
              0);
}

// Every start runs the schema again and then looks for the list's index: the
// register keeps that one index in the names' collation, whether it was
// made by this program or by an earlier one that also had a name-only index.
TEST(ListPartialRead, TheRegisterKeepsOneIndexInTheNamesCollationOverRepeatedStarts) {
    const QString schema = QStringLiteral("data/user/QARNOW06_100_esquema.sql");
    TempDatabase db({QStringLiteral("data/user/QARNOW06_000_meta.sql"), schema});
    const auto indices = [&] {
        QStringList nombres;
        for (const auto& row :
             db.db()
                 .query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                                       "'PERSONAS' AND sql LIKE '%COLLATE SPANISH%' ORDER BY name"))
                 .rows)
            nombres << row[0].toText();
        return nombres;
    };
    const QString textoEsquema = [&] {
        QFile f(sourcePath(schema));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }();
    for (int arranque = 1; arranque <= 3; ++arranque) {
        db.db().execScript(textoEsquema);
        EXPECT_TRUE(ensureDeclarantListIndex(db.db()));
        EXPECT_EQ(indices(), QStringList({"IX_PERSONAS_LISTA"})) << arranque;
    }
    // A register that an earlier program left with both.
    db.db().exec(
        QStringLiteral("CREATE INDEX IX_PERSONAS_NOMBRE_SPANISH ON PERSONAS (NOMBRE COLLATE SPANISH)"));
    EXPECT_TRUE(ensureDeclarantListIndex(db.db()));
    EXPECT_EQ(indices(), QStringList({"IX_PERSONAS_LISTA"}));
}

// The declarant list over enough records that its first read leaves most unread.
constexpr int kRecords = 3000;

// Reads the rest of the list's result as the window does between events.
void readToEnd(ctrlLista& lista) {
    for (int i = 0; i < 10000 && lista.lblNReg(1)->text().isEmpty(); ++i)
        QCoreApplication::processEvents();
}

void positionOnNif(ctrlLista& lista, const QString& nif) {
    auto c = std::make_shared<Collection>();
    lista.InicializarColeccionSeleccion(c);
    lista.ModificarCampoElementoSel(c, QStringLiteral("NIF"), Value(nif));
    lista.Posicionar(c);
}

TEST(ListPartialRead, ListShowsItsFirstPageAndCompletesTheReadBetweenEvents) {
    FakePrompts prompts;
    DeclarantList l(kRecords);
    ctrlLista& lista = *l.lista;
    // Before any event: the first page, no count yet, a scroll range over the records read.
    EXPECT_EQ(l.top(), 1);
    EXPECT_EQ(l.selectedNif(), nifOf(1));
    EXPECT_EQ(lista.TextMatrix(lista.LastRow(), 0), QStringLiteral("13"));
    EXPECT_TRUE(lista.lblNReg(1)->text().isEmpty());
    EXPECT_GT(lista.scbLista()->maximum(), 0);
    EXPECT_LT(lista.scbLista()->maximum(), kRecords - 13);
    // A page down keeps its place while the rest comes in.
    l.key(Qt::Key_PageDown);
    const int top = l.top();
    const QString selected = l.selectedNif();
    readToEnd(lista);
    EXPECT_EQ(lista.lblNReg(1)->text(), QString::number(kRecords));
    EXPECT_EQ(lista.scbLista()->maximum(), kRecords - 13);
    EXPECT_EQ(lista.grdLista()->model()->rowCount(), kRecords);
    EXPECT_EQ(l.top(), top);
    EXPECT_EQ(l.selectedNif(), selected);
    EXPECT_EQ(prompts.messageCount(), 0);
}

// Each operation run on a list still reading and on one that has read its
// whole result leaves both alike.
TEST(ListPartialRead, OperationsDuringTheReadAnswerAsAfterIt) {
    struct Case {
        const char* what;
        std::function<void(DeclarantList&)> operation;
    };
    const Case cases[] = {
        {"count", [](DeclarantList& l) { EXPECT_EQ(l.lista->lngNumRegistros(), kRecords); }},
        {"Posicionar near the end", [](DeclarantList& l) { positionOnNif(*l.lista, nifOf(2900)); }},
        {"End", [](DeclarantList& l) { l.key(Qt::Key_End); }},
        {"page downs past the first read",
         [](DeclarantList& l) {
             for (int i = 0; i < 30; ++i)
                 l.key(Qt::Key_PageDown);
             l.key(Qt::Key_Down);
         }},
        {"reload keeps a selection beyond the first read",
         [](DeclarantList& l) {
             positionOnNif(*l.lista, nifOf(2500));
             l.lista->CargarDatos();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePrompts prompts;
        DeclarantList read(kRecords);
        readToEnd(*read.lista);
        DeclarantList reading(kRecords);
        ASSERT_TRUE(reading.lista->lblNReg(1)->text().isEmpty());
        c.operation(reading);
        c.operation(read);
        for (DeclarantList* l : {&reading, &read})
            readToEnd(*l->lista);
        EXPECT_EQ(reading.lista->FilaSeleccionada(), read.lista->FilaSeleccionada());
        EXPECT_EQ(reading.selectedNif(), read.selectedNif());
        EXPECT_EQ(reading.top(), read.top());
        EXPECT_EQ(reading.lista->scbLista()->value(), read.lista->scbLista()->value());
        EXPECT_EQ(reading.lista->scbLista()->maximum(), kRecords - 13);
        EXPECT_EQ(reading.lista->lblNReg(1)->text(), QString::number(kRecords));
        EXPECT_EQ(prompts.messageCount(), 0);
    }
}

TEST(ListPartialRead, AFailureOfTheReadEmptiesTheListAndIsReported) {
    FakePrompts prompts;
    prompts.expectMessage(QStringLiteral("ctrlLista.CargarDatos"));
    DeclarantList l(kRecords);
    l.dbs.user.db().close();
    readToEnd(*l.lista);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(l.lista->lngNumRegistros(), 0);
    EXPECT_EQ(l.lista->grdLista()->model()->rowCount(), 0);
    EXPECT_FALSE(l.lista->grdLista()->isEnabled());
    EXPECT_TRUE(l.selectedNif().isEmpty());
}

} // namespace
