#include "core/Database.h"
#include "core/RuntimeError.h"
#include "core/StandardTexts.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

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

// A path is opened as it is, whatever characters it holds: none of them is
// read as part of a URI. An attached file opened read-only is never written.
TEST(Database, PathsOpenAsTheyAreAndAReadOnlyAttachWritesNothing) {
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(QStringLiteral("a ?b#c%20d&mode=ro;ñ"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString ruta = carpeta + QStringLiteral("/file:x?mode=memory.db");
    {
        Database db;
        db.open(ruta, Database::OpenMode::Create);
        db.exec(QStringLiteral("CREATE TABLE T (A TEXT)"));
        db.exec(QStringLiteral("INSERT INTO T VALUES ('uno')"));
    }
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), QStringList{"file:x?mode=memory.db"});

    Database otra;
    otra.open(dir.filePath(QStringLiteral("otra.db")), Database::OpenMode::Create);
    otra.attach(ruta, QStringLiteral("aux"), true);
    EXPECT_EQ(otra.scalar(QStringLiteral("SELECT A FROM aux.T")).toText(), QStringLiteral("uno"));
    EXPECT_THROW(otra.exec(QStringLiteral("INSERT INTO aux.T VALUES ('dos')")), RuntimeError);
    otra.detach(QStringLiteral("aux"));
    EXPECT_THROW(otra.attach(ruta + QStringLiteral(".no"), QStringLiteral("aux"), true), RuntimeError);
    EXPECT_FALSE(QFile::exists(ruta + QStringLiteral(".no")));
    EXPECT_THROW(otra.attach(ruta, QStringLiteral("a; DROP"), true), RuntimeError);
}

// The failures that lie with the file, the disk, the folder or another
// workstation are told in our words, in the program's language, with
// SQLite's own text after them; the others keep SQLite's text.
TEST(Database, FailuresOfTheFileOrTheDiskAreToldInOurWords) {
    struct Caso {
        int codigo;
        const char* castellano;
        const char* euskera;
    };
    const Caso casos[] = {
        {SQLITE_FULL, "el disco está lleno", "diskoa beteta dago"},
        {SQLITE_READONLY, "el archivo es de solo lectura o no hay permiso para escribir en él",
         "fitxategia irakurtzeko soilik da edo ez dago bertan idazteko baimenik"},
        {SQLITE_IOERR_WRITE, "la carpeta compartida o el disco donde está no está disponible",
         "karpeta partekatua edo diskoa ez dago eskuragarri"},
        {SQLITE_CANTOPEN, "la carpeta compartida o el disco donde está no está disponible",
         "karpeta partekatua edo diskoa ez dago eskuragarri"},
        // A file whose folder went away under an open connection is refused as "read-only".
        {SQLITE_READONLY_DBMOVED, "la carpeta compartida o el disco donde está no está disponible",
         "karpeta partekatua edo diskoa ez dago eskuragarri"},
        {SQLITE_BUSY, "otro puesto está grabando en la base de datos", "beste postu bat datu-basean idazten"},
        {SQLITE_CONSTRAINT_PRIMARYKEY, "puede que otro puesto lo haya creado mientras tanto",
         "beste postu batek sortu du bitartean"},
        {SQLITE_CONSTRAINT_UNIQUE, "ya existe un registro con la misma clave", "gako bera duen erregistro"},
        {SQLITE_CORRUPT, "el archivo está dañado", "fitxategia hondatuta dago"},
        {SQLITE_CONSTRAINT_NOTNULL, "", ""},
        {SQLITE_ERROR, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(Database::failureCause(c.codigo, "C").contains(QString::fromUtf8(c.castellano)), true);
        EXPECT_EQ(Database::failureCause(c.codigo, "E").contains(QString::fromUtf8(c.euskera)), true);
        EXPECT_EQ(Database::failureCause(c.codigo, "C").isEmpty(), !*c.castellano);
    }
    setStandardTextsLanguage(QStringLiteral("E"));
    EXPECT_EQ(Database::failureText(SQLITE_FULL, QStringLiteral("database or disk is full")),
              QStringLiteral("Diskoa beteta dago (database or disk is full)"));
    setStandardTextsLanguage(QStringLiteral("C"));
    EXPECT_EQ(Database::failureText(SQLITE_FULL, QStringLiteral("database or disk is full")),
              QStringLiteral("El disco está lleno (database or disk is full)"));
    EXPECT_EQ(Database::failureText(SQLITE_ERROR, QStringLiteral("no such table: X")),
              QStringLiteral("no such table: X"));

    // As a store meets it: a key another connection made meanwhile.
    TempDatabase t({kSchema});
    t.db().exec("INSERT INTO T (NIF) VALUES ('A')");
    try {
        t.db().exec("INSERT INTO T (NIF) VALUES ('a')");
        ADD_FAILURE() << "no failure";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.description(),
                  QStringLiteral("Ya existe un registro con la misma clave; puede que otro puesto "
                                 "lo haya creado mientras tanto (UNIQUE constraint failed: T.NIF)"));
        EXPECT_EQ(DatabaseError::codeOf(e), SQLITE_CONSTRAINT_PRIMARYKEY);
    }
    EXPECT_EQ(DatabaseError::codeOf(RuntimeError(QStringLiteral("x"), SQLITE_FULL)), 0);
}
