// Two running copies of the program as real processes on one working
// folder: a declarant that one of them has open cannot be opened by the
// other, and is free again once the first closes it or is killed.
#include "../installation/ProbeProcess.h"
#include "core/Database.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A program folder installed for one workstation with one declarant.
struct Carpeta {
    QTemporaryDir dir;
    Carpeta() {
        for (const char* nombre : {"QARNOR06.MDB", "QARNOW06.MDB", "QARNON06.MDB"}) {
            const QString destino = dir.filePath(QString::fromLatin1(nombre));
            QFile::copy(buildProgramPath(QString::fromLatin1(nombre)), destino);
            QFile(destino).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        QFile ini(dir.filePath(QStringLiteral("QARNO06.INI")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\nCarpetaRed=\r\nMostrar=N\r\n"
                      "[Opciones]\r\nIdioma=C\r\n");
        ini.close();
        Database bd;
        bd.open(dir.filePath(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadWrite);
        bd.exec(QStringLiteral(
            "INSERT INTO PERSONAS (NIF, NOMBRE, SIT_TRIB_RES) VALUES ('12345678Z', 'COMPARTIDO', 'S')"));
    }
};

std::unique_ptr<Probe> copiaArrancada(const Carpeta& c) {
    auto p = std::make_unique<Probe>();
    EXPECT_EQ(p->call(QStringLiteral("START ") + c.dir.path()), QStringLiteral("OK"));
    EXPECT_EQ(p->call(QStringLiteral("OPEN")), QStringLiteral("OK"));
    return p;
}

bool avisoDeBloqueo(const Probe& p) {
    for (const QString& b : p.boxes())
        if (b.contains(QStringLiteral("Otro usuario está trabajando con este declarante."))) return true;
    return false;
}

} // namespace

TEST(DosCopias, UnDeclaranteAbiertoEnUnaNoSeAbreEnLaOtraHastaQueSeLibera) {
    Carpeta c;
    auto a = copiaArrancada(c);
    auto b = copiaArrancada(c);

    EXPECT_EQ(a->call(QStringLiteral("MODIFY 12345678Z")), QStringLiteral("OK"));
    ASSERT_TRUE(a->waitForNote(QStringLiteral("shown 1")));

    EXPECT_EQ(b->call(QStringLiteral("MODIFY 12345678Z")), QStringLiteral("OK"));
    ASSERT_TRUE(b->waitForNote(QStringLiteral("ended 1")));
    EXPECT_TRUE(avisoDeBloqueo(*b));

    // Closed by the first copy: the second one opens it.
    EXPECT_EQ(a->call(QStringLiteral("CANCEL")), QStringLiteral("OK"));
    ASSERT_TRUE(a->waitForNote(QStringLiteral("ended 1")));
    b->clearBoxes();
    EXPECT_EQ(b->call(QStringLiteral("MODIFY 12345678Z")), QStringLiteral("OK"));
    ASSERT_TRUE(b->waitForNote(QStringLiteral("shown 2")));
    EXPECT_EQ(b->call(QStringLiteral("CANCEL")), QStringLiteral("OK"));
    ASSERT_TRUE(b->waitForNote(QStringLiteral("ended 2")));
    EXPECT_FALSE(avisoDeBloqueo(*b));

    // Held by a copy that is killed: free for the other one.
    EXPECT_EQ(a->call(QStringLiteral("MODIFY 12345678Z")), QStringLiteral("OK"));
    ASSERT_TRUE(a->waitForNote(QStringLiteral("shown 2")));
    a->kill();
    EXPECT_EQ(b->call(QStringLiteral("MODIFY 12345678Z")), QStringLiteral("OK"));
    ASSERT_TRUE(b->waitForNote(QStringLiteral("shown 3")));
    EXPECT_FALSE(avisoDeBloqueo(*b));
    EXPECT_EQ(b->call(QStringLiteral("CANCEL")), QStringLiteral("OK"));
    ASSERT_TRUE(b->waitForNote(QStringLiteral("ended 3")));
    EXPECT_EQ(b->call(QStringLiteral("EXIT")), QStringLiteral("BYE"));
}

// The bank data set at filing time take the declarant's record lock: while
// another copy has the declarant's detail screen open (and would store its
// own copy of the bank fields over them) nothing is stored and the caller
// is told; once it is closed they are stored, and the lock is left free.
TEST(DosCopias, LosDatosBancariosNoSeGuardanMientrasOtraCopiaTieneElDeclaranteAbierto) {
    Carpeta c;
    auto a = copiaArrancada(c);
    auto b = copiaArrancada(c);
    auto cuenta = [&] {
        Database bd;
        bd.open(c.dir.filePath(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadOnly);
        return bd
            .scalar(QStringLiteral("SELECT COALESCE(CODENT, '') || '-' || COALESCE(NUMCTA, '') FROM PERSONAS "
                                   "WHERE NIF = '12345678Z'"))
            .toText();
    };

    EXPECT_EQ(a->call(QStringLiteral("MODIFY 12345678Z")), QStringLiteral("OK"));
    ASSERT_TRUE(a->waitForNote(QStringLiteral("shown 1")));
    EXPECT_EQ(b->call(QStringLiteral("BANK 12345678Z 2100 0418 49 4500004567")), QStringLiteral("BUSY"));
    EXPECT_EQ(cuenta(), QStringLiteral("-"));

    EXPECT_EQ(a->call(QStringLiteral("CANCEL")), QStringLiteral("OK"));
    ASSERT_TRUE(a->waitForNote(QStringLiteral("ended 1")));
    EXPECT_EQ(b->call(QStringLiteral("BANK 12345678Z 2100 0418 49 4500004567")), QStringLiteral("STORED"));
    EXPECT_EQ(cuenta(), QStringLiteral("2100-4500004567"));

    // The store let go of the lock: the other copy opens the declarant.
    EXPECT_EQ(a->call(QStringLiteral("MODIFY 12345678Z")), QStringLiteral("OK"));
    ASSERT_TRUE(a->waitForNote(QStringLiteral("shown 2")));
    EXPECT_FALSE(avisoDeBloqueo(*a));
    EXPECT_EQ(a->call(QStringLiteral("CANCEL")), QStringLiteral("OK"));
    ASSERT_TRUE(a->waitForNote(QStringLiteral("ended 2")));
    EXPECT_EQ(a->call(QStringLiteral("EXIT")), QStringLiteral("BYE"));
    EXPECT_EQ(b->call(QStringLiteral("EXIT")), QStringLiteral("BYE"));
}
