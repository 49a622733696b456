#include "core/Database.h"
#include "core/RuntimeError.h"
#include "support/TestFolders.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
const char* kSchema = "CREATE TABLE T (NIF TEXT COLLATE NOCASE PRIMARY KEY, IMPORTE TEXT, N INTEGER);\n";
}

TEST(Database, BindsValuesAndNeverCreatesAMissingFile) {
    TempDatabase t({kSchema});
    Database& db = t.db();
    db.exec("INSERT INTO T VALUES (?, ?, ?)",
            {Value("a'; DROP TABLE T; --"), Value(Currency::fromPlainText("12.50")), Value(7)});
    auto r = db.query("SELECT NIF, IMPORTE, N FROM T WHERE NIF = ?", {Value("A'; drop table t; --")});
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.rows[0][1].toText(), "12.5");
    EXPECT_EQ(r.rows[0][2].toInt(), 7);
    EXPECT_EQ(r.columnIndex("importe"), 1);

    Database other;
    EXPECT_THROW(other.open(t.path() + ".missing", Database::OpenMode::ReadWrite), RuntimeError);
    EXPECT_FALSE(QFile::exists(t.path() + ".missing"));
    Database ro;
    ro.open(t.path(), Database::OpenMode::ReadOnly);
    EXPECT_THROW(ro.exec("DELETE FROM T"), RuntimeError);
}

TEST(Database, UnitsOfWorkNestAndRollBackUnlessCommitted) {
    TempDatabase t({kSchema});
    Database& db = t.db();
    {
        Database::Transaction outer(db);
        db.exec("INSERT INTO T (NIF) VALUES ('1')");
        {
            Database::Transaction inner(db);
            db.exec("INSERT INTO T (NIF) VALUES ('2')");
        } // not committed: only the inner work is undone
        {
            Database::Transaction inner(db);
            db.exec("INSERT INTO T (NIF) VALUES ('3')");
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(db.scalar("SELECT group_concat(NIF) FROM (SELECT NIF FROM T ORDER BY NIF)").toText(), "1,3");
    {
        Database::Transaction outer(db);
        db.exec("DELETE FROM T");
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 2);
    EXPECT_EQ(db.transactionDepth(), 0);
}

TEST(Database, IdentifiersAreCheckedAndLiteralsQuoted) {
    EXPECT_TRUE(Database::isSafeIdentifier("DEC_300"));
    for (const char* bad : {"", "a b", "T;", "x'--", "ñ"})
        EXPECT_FALSE(Database::isSafeIdentifier(bad)) << bad;
    EXPECT_THROW(Database::checkedIdentifier("T; DROP"), RuntimeError);
    EXPECT_EQ(Database::quoteLiteral("O'Hara"), "'O''Hara'");
    TempDatabase t({kSchema});
    t.db().exec("INSERT INTO T (NIF) VALUES (?)", {Value("O'Hara")});
    EXPECT_EQ(t.db().scalar("SELECT count(*) FROM T WHERE NIF = " + Database::quoteLiteral("o'hara")).toInt(),
              1);
}
