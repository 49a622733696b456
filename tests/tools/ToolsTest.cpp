/*
 * Tests that run the built tools as child processes through run() and check their exit codes,
 * their error text and what they leave on disk. The database builder must run its SQL files in the
 * order given and must name the failing file and line. The program folder must hold three
 * databases that open read-only. The KSV tool must succeed with its INI file and fail without one.
 */
#include "core/Database.h"
#include "support/TestFolders.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
// Gives -1 when the tool is still running after 60 seconds, so a hung tool fails its test instead
// of blocking. Otherwise it gives the exit code, with standard error decoded as local 8-bit text
// when err is given.
int run(const QString& program, const QStringList& args, QString* err = nullptr) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) return -1;
    if (err) *err = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitCode();
}
} // namespace

TEST(DatabaseBuilder, RunsFilesInOrderAndReportsTheFailingLine) {
    TempProgramFolder folder;
    folder.writeFile("1.sql", "CREATE TABLE A (X TEXT);\n-- comment\nINSERT INTO A VALUES ('1');\n");
    folder.writeFile("2.sql", "INSERT INTO A VALUES ('2');\n\n\nINSERT INTO NADA VALUES (1);\n");
    const QString out = folder.file("OUT.MDB");
    EXPECT_EQ(run(ORV_DBBUILDER, {out, folder.file("1.sql")}), 0);
    Database db;
    db.open(out, Database::OpenMode::ReadOnly);
    // Only 1.sql ran, so A holds one row; the comment line between its statements is passed over.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM A").toInt(), 1);
    db.close();

    QString err;
    EXPECT_NE(run(ORV_DBBUILDER, {folder.file("BAD.MDB"), folder.file("1.sql"), folder.file("2.sql")}, &err),
              0);
    EXPECT_TRUE(err.contains("2.sql:4:")) << err.toStdString();
    // A failed build leaves no output database behind.
    EXPECT_FALSE(QFile::exists(folder.file("BAD.MDB")));
}

TEST(ProgramFolder, HoldsTheGeneratedDatabases) {
    for (const char* name : {"QARNOR06.MDB", "QARNOW06.MDB", "QARNON06.MDB"}) {
        Database db;
        ASSERT_NO_THROW(db.open(buildProgramPath(name), Database::OpenMode::ReadOnly)) << name;
    }
    Database net;
    net.open(buildProgramPath("QARNON06.MDB"), Database::OpenMode::ReadOnly);
    EXPECT_TRUE(net.tableExists("BLOQUEOS"));
}

TEST(KsvTool, ReadsItsIniFileAndFailsWithoutIt) {
    TempProgramFolder folder;
    folder.writeFile("Q.INI", "[KSV]\r\nArchivoKSV=a\r\n[KSV_AGREGAR]\r\nArchivo=b\r\n");
    EXPECT_EQ(run(ORV_KSV, {folder.file("Q.INI")}), 0);
    EXPECT_NE(run(ORV_KSV, {folder.file("missing.INI")}), 0);
    EXPECT_NE(run(ORV_KSV, {}), 0);
}
