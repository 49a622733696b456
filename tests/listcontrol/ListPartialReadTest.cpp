// A result read part-way: the snapshot's read on demand and its failures,
// and the list, which shows its first page before the rest is read and
// answers every operation during the read as it does after it.
#include "ListFixture.h"
#include "components/impl/grid/ListIndexes.h"
#include "components/impl/grid/ListSnapshot.h"
#include "core/RuntimeError.h"
#include "listcontrol/ListView.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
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
    QStringList lista = declarantListIndexNames();
    lista.sort();
    ASSERT_EQ(lista.size(), 10);
    for (int arranque = 1; arranque <= 3; ++arranque) {
        db.db().execScript(textoEsquema);
        EXPECT_TRUE(ensureDeclarantListIndex(db.db()));
        EXPECT_EQ(indices(), lista) << arranque;
    }
    // A register that an earlier program left with a name-only index, and
    // one with a list index this program no longer builds; one of the set
    // lost meanwhile is built again.
    db.db().execScript(
        QStringLiteral("CREATE INDEX IX_PERSONAS_NOMBRE_SPANISH ON PERSONAS (NOMBRE COLLATE SPANISH);"
                       "CREATE INDEX IX_PERSONAS_LISTA_TFNO ON PERSONAS (TFNO COLLATE SPANISH);"
                       "DROP INDEX IX_PERSONAS_LISTA_EUS_NIF_INV;"));
    EXPECT_TRUE(ensureDeclarantListIndex(db.db()));
    EXPECT_EQ(indices(), lista);
}

// Every order the sort dialog offers on the declarant list (up to its three
// shown columns, each ascending or descending, in both languages, with and
// without filters) reads from the index made for it: the first term's, or
// for a tax situation the situation's with the second term in the same or
// the opposite direction. What the index leaves to sort falls within groups
// of equal names or NIFs, so the first rows never wait for a sort of the
// register.
TEST(ListPartialRead, EveryOfferedOrderReadsFromItsOwnIndex) {
    TempDatabase db({QStringLiteral("data/user/QARNOW06_000_meta.sql"),
                     QStringLiteral("data/user/QARNOW06_100_esquema.sql")});
    db.db().execScript(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "INSERT INTO PERSONAS (NIF, NOMBRE, SIT_TRIB_CAS, SIT_TRIB_EUS) SELECT printf('%08dX', i), "
        "printf('N%05d', (i * 7) % 301), printf('S%d', i % 3), printf('E%d', i % 3) FROM n;"));
    ASSERT_TRUE(ensureDeclarantListIndex(db.db()));
    const QString select =
        QStringLiteral("Select [LST01].[NIF] AS [NIF],[LST01].[NOMBRE] AS [NOMBRE],[LST01].[SIT_TRIB_CAS] AS "
                       "[SIT_TRIB_CAS],[LST01].[SIT_TRIB_EUS] AS [SIT_TRIB_EUS] from [LST01]");
    int probados = 0;
    for (const QString& situacion : {QStringLiteral("SIT_TRIB_CAS"), QStringLiteral("SIT_TRIB_EUS")}) {
        const QStringList campos = {QStringLiteral("NIF"), QStringLiteral("NOMBRE"), situacion};
        const QString idioma =
            situacion.endsWith(QLatin1String("CAS")) ? QStringLiteral("CAS") : QStringLiteral("EUS");
        // Every sequence of distinct columns, 1 to 3 long, with every choice of directions.
        std::vector<QStringList> secuencias;
        for (const QString& a : campos) {
            secuencias.push_back({a});
            for (const QString& b : campos) {
                if (b == a) continue;
                secuencias.push_back({a, b});
                for (const QString& c : campos)
                    if (c != a && c != b) secuencias.push_back({a, b, c});
            }
        }
        for (const QStringList& secuencia : secuencias) {
            for (int sentidos = 0; sentidos < (1 << secuencia.size()); ++sentidos) {
                QStringList terminos;
                for (int i = 0; i < secuencia.size(); ++i)
                    terminos << QStringLiteral("[%1] COLLATE SPANISH %2")
                                    .arg(secuencia[i], sentidos & (1 << i) ? QStringLiteral("DESC")
                                                                           : QStringLiteral("ASC"));
                const bool mismo = secuencia.size() < 2 || ((sentidos & 1) != 0) == ((sentidos & 2) != 0);
                QString esperado = QStringLiteral("IX_PERSONAS_LISTA");
                if (secuencia[0] == QLatin1String("NIF"))
                    esperado += QStringLiteral("_NIF");
                else if (secuencia[0] == situacion && secuencia.size() > 1)
                    esperado += QStringLiteral("_%1_%2%3")
                                    .arg(idioma, secuencia[1], mismo ? QString() : QStringLiteral("_INV"));
                else if (secuencia[0] == situacion)
                    esperado += QStringLiteral("_%1_").arg(idioma);
                for (const QString& donde :
                     {QString(), QStringLiteral(" where NOMBRE_DESDE >= 'B' AND %1 = 'S1'").arg(situacion)}) {
                    const QString sql =
                        select + donde + QStringLiteral(" order by ") + terminos.join(QLatin1Char(','));
                    QString plan;
                    for (const auto& row : db.db().query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql).rows)
                        plan += row.back().toText() + QLatin1Char('\n');
                    SCOPED_TRACE(sql.toStdString() + "\n" + plan.toStdString());
                    EXPECT_TRUE(plan.contains(QStringLiteral("COVERING INDEX ") + esperado));
                    if (!esperado.endsWith(QLatin1Char('_'))) {
                        EXPECT_TRUE(plan.contains(esperado + QLatin1Char('\n')));
                    }
                    EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE FOR ORDER BY")));
                    ++probados;
                }
            }
        }
    }
    EXPECT_EQ(probados, 2 * 2 * (3 * 2 + 6 * 4 + 6 * 8));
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
    // The grid holds the page alone, however many records come in.
    EXPECT_EQ(lista.grdLista()->model()->rowCount(), 13);
    EXPECT_EQ(l.top(), top);
    EXPECT_EQ(l.selectedNif(), selected);
    EXPECT_EQ(prompts.messageCount(), 0);
}

// The list's connection keeps its own cache size once the list has read its
// first records: a read from an index goes on through the usual cache.
TEST(ListPartialRead, TheConnectionKeepsItsCacheSizeWhileTheListReads) {
    FakePrompts prompts;
    ListDatabases probe;
    const Value own = probe.user.db().scalar(QStringLiteral("PRAGMA cache_size"));
    DeclarantList l(kRecords);
    EXPECT_TRUE(l.lista->lblNReg(1)->text().isEmpty()) << "still reading";
    EXPECT_EQ(l.dbs.user.db().scalar(QStringLiteral("PRAGMA cache_size")).toInt(), own.toInt());
    readToEnd(*l.lista);
    EXPECT_EQ(l.lista->lblNReg(1)->text(), QString::number(kRecords));
    EXPECT_EQ(l.dbs.user.db().scalar(QStringLiteral("PRAGMA cache_size")).toInt(), own.toInt());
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

// A key the user presses once the first page is on screen is handled between
// two steps of the read, not after the whole result: each step stays within
// a frame. Enough records that the whole read takes several frames.
TEST(ListPartialRead, AKeyPressedWhileTheListReadsIsHandledBeforeTheReadEnds) {
    constexpr int kMany = 200000;
    FakePrompts prompts;
    DeclarantList l(kMany);
    ctrlLista& lista = *l.lista;
    ASSERT_TRUE(lista.lblNReg(1)->text().isEmpty());
    auto* vista = qobject_cast<ListView*>(l.view());
    ASSERT_NE(vista, nullptr);
    QStringList sucesos;
    QObject::connect(vista, &ListView::keyPressed, vista, [&](QKeyEvent* e) {
        if (e->key() == Qt::Key_Down)
            sucesos << (lista.lblNReg(1)->text().isEmpty() ? QStringLiteral("key while reading")
                                                           : QStringLiteral("key after the read"));
    });
    // The key comes as the user's would: queued after the read's first step.
    QTimer::singleShot(0, l.view(), [&] {
        QCoreApplication::postEvent(l.view(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
    });
    for (int i = 0; i < 100000 && lista.lblNReg(1)->text().isEmpty(); ++i) {
        QCoreApplication::processEvents();
        if (!lista.lblNReg(1)->text().isEmpty() && !sucesos.contains(QStringLiteral("read ended")))
            sucesos << QStringLiteral("read ended");
    }
    EXPECT_EQ(sucesos, QStringList({"key while reading", "read ended"}));
    EXPECT_EQ(lista.lblNReg(1)->text(), QString::number(kMany));
    EXPECT_EQ(l.selectedNif(), nifOf(2));
    EXPECT_EQ(prompts.messageCount(), 0);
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
