// Several running copies as real processes: probes linked with the same
// network code, on a temporary working folder of the work disk.
#include "NetFolder.h"
#include "ProbeProcess.h"
#include "QtPrinters.h"
#include "core/Database.h"
#include "core/LockedFile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Probes = std::vector<std::unique_ptr<Probe>>;

// Starts n probe processes and waits until each answers PING before any test command goes out, so
// process start-up time does not distort the timing between probes.
Probes startProbes(int n) {
    Probes probes;
    for (int i = 0; i < n; ++i)
        probes.push_back(std::make_unique<Probe>());
    for (const QString& a : callAll(probes, "PING"))
        EXPECT_EQ(a, "READY");
    return probes;
}

// A probe registered and connected shared on the folder.
std::unique_ptr<Probe> connectedProbe(const NetFolder& f) {
    auto p = std::make_unique<Probe>();
    // NEW points the probe at the program folder and builds its network manager. INIT registers it
    // in the users folder and must report success. DB only stores the database path, so its answer
    // is not checked. SHARED then opens the shared connection.
    EXPECT_EQ(p->call("NEW " + f.program.path()), "OK");
    EXPECT_EQ(p->call("INIT " + f.users()), "1");
    p->call("DB " + f.db());
    EXPECT_EQ(p->call("SHARED"), "1");
    return p;
}

// Reads BLOQUEOS through its own read-only connection. Each row becomes one "object/value/user"
// string, sorted so that comparisons do not depend on insertion order.
QStringList rows(const QString& db) {
    Database d;
    d.open(db, Database::OpenMode::ReadOnly);
    QStringList out;
    for (const auto& r : d.query("SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS ORDER BY OBJETO, VALOR").rows)
        out << r[0].toText() + "/" + r[1].toText() + "/" + r[2].toText();
    return out;
}

// True only when the file opens and LockedFile reports a lock held by another process; a missing
// file gives false.
bool heldByARunningCopy(const QString& path) {
    LockedFile f;
    return f.open(path, O_RDONLY) && f.heldByOther();
}

} // namespace

// Twelve copies register at the same moment and must take the slots 1 to 12, no two the same, each
// slot file locked by its running copy. The second round in the same folder shows that slots freed
// by a normal EXIT are handed out again from 1.
TEST(NetworkProcesses, CopiesRegisteringAtOnceGetDistinctSlots) {
    NetFolder f;
    for (int round = 0; round < 2; ++round) {
        Probes probes = startProbes(12);
        callAll(probes, "NEW " + f.program.path());
        for (const QString& a : callAll(probes, "INIT " + f.users()))
            EXPECT_EQ(a, "1");
        const QStringList slotNames = callAll(probes, "SLOT?");
        QSet<QString> distinct(slotNames.begin(), slotNames.end());
        EXPECT_EQ(distinct.size(), 12) << slotNames.join(' ').toStdString();
        for (int n = 1; n <= 12; ++n) {
            EXPECT_TRUE(distinct.contains(QStringLiteral("Usuario_%1.TXT").arg(n, 4, 10, QLatin1Char('0'))));
            EXPECT_TRUE(heldByARunningCopy(f.slot(n)));
        }
        for (const QString& a : callAll(probes, "EXIT"))
            EXPECT_EQ(a, "BYE");
        EXPECT_TRUE(QDir(f.users()).entryList(QDir::Files).isEmpty()); // a normal end leaves nothing
    }
}

TEST(NetworkProcesses, AKilledCopysSlotAndLocksAreTakenOver) {
    NetFolder f;
    // Slots follow connection order, so a holds Usuario_0001 and b holds Usuario_0002. After a is
    // killed, b's request for X must take over a's dead slot.
    auto a = connectedProbe(f);
    auto b = connectedProbe(f);
    EXPECT_EQ(a->call("LOCK DECLARANTE X"), "1");
    EXPECT_EQ(a->call("LOCK DECLARANTE Y"), "1");
    EXPECT_EQ(a->call("LOCK DECLARANTE W"), "1");
    a->kill();
    EXPECT_TRUE(QFile::exists(f.slot(1))); // left behind, no longer held
    EXPECT_FALSE(heldByARunningCopy(f.slot(1)));

    // The next copy asking for one of its locks takes over all of them.
    EXPECT_EQ(b->call("LOCK DECLARANTE X"), "1");
    // Only X is left: the takeover deleted a's rows Y and W instead of passing them to b, and X is
    // recorded under b's slot.
    EXPECT_EQ(rows(f.db()), QStringList{"DECLARANTE/X/Usuario_0002.TXT"});
    EXPECT_FALSE(QFile::exists(f.slot(1)));

    // A copy killed with its locks, and a new copy that reuses its slot
    // number: its first connection clears the rows left under that name.
    auto c = connectedProbe(f);
    EXPECT_EQ(c->call("SLOT?"), "Usuario_0001.TXT");
    EXPECT_EQ(c->call("LOCK DECLARANTE Y"), "1");
    c->kill();
    auto d = connectedProbe(f);
    EXPECT_EQ(d->call("SLOT?"), "Usuario_0001.TXT");
    EXPECT_EQ(rows(f.db()), QStringList{"DECLARANTE/X/Usuario_0002.TXT"});
}

TEST(NetworkProcesses, ALiveCopysLockIsNeverTakenOver) {
    NetFolder f;
    auto a = connectedProbe(f);
    auto b = connectedProbe(f);
    auto c = connectedProbe(f);
    // As long as a's slot file stays locked, every competing request must be refused, and the row
    // must still name a's slot. A repeated request from a itself answers "1".
    ASSERT_EQ(a->call("LOCK DECLARANTE X"), "1");
    for (int i = 0; i < 100; ++i) {
        // Both requests are sent before either reply is read, so the attempts of b and c overlap
        // in each of the 100 rounds.
        b->send("LOCK DECLARANTE X");
        c->send("LOCK DECLARANTE X");
        ASSERT_EQ(b->reply(), "0") << i;
        ASSERT_EQ(c->reply(), "0") << i;
    }
    EXPECT_EQ(b->call("HOLDER?"), "Usuario_0001.TXT");
    EXPECT_TRUE(QFile::exists(f.slot(1)));
    EXPECT_TRUE(heldByARunningCopy(f.slot(1)));
    EXPECT_EQ(rows(f.db()), QStringList{"DECLARANTE/X/Usuario_0001.TXT"});
    EXPECT_EQ(a->call("LOCK DECLARANTE X"), "1");
}

// Six connected copies request each of 12 new values at once. Exactly one answer per value may be
// "1", which leaves 12 rows in all.
TEST(NetworkProcesses, ContendingCopiesGetALockExactlyOnce) {
    NetFolder f;
    Probes probes;
    for (int i = 0; i < 6; ++i)
        probes.push_back(connectedProbe(f));
    for (int round = 0; round < 12; ++round) {
        const QString nif = QStringLiteral("N%1").arg(round);
        const QStringList answers = callAll(probes, "LOCK DECLARANTE " + nif);
        EXPECT_EQ(answers.count("1"), 1) << answers.join(' ').toStdString();
    }
    EXPECT_EQ(rows(f.db()).size(), 12);
}

TEST(NetworkProcesses, ExclusiveAccessWaitsForTheOtherCopiesToLeave) {
    NetFolder f;
    auto a = connectedProbe(f);
    auto b = connectedProbe(f);
    // Exclusive access is refused while b is connected, and the refusal leaves a on its shared
    // connection. After b exits, the same request is granted.
    EXPECT_EQ(a->call("EXCL"), "0");
    EXPECT_EQ(a->call("CONN?"), "1"); // still connected shared
    EXPECT_EQ(b->call("EXIT"), "BYE");
    EXPECT_EQ(a->call("EXCL"), "1");

    auto c = std::make_unique<Probe>();
    c->call("NEW " + f.program.path());
    EXPECT_EQ(c->call("INIT " + f.users()), "1");
    c->call("DB " + f.db());
    // While a holds exclusive access, a newly registered copy is refused a shared connection
    // without any box being shown.
    EXPECT_EQ(c->call("SHARED"), "0");
    EXPECT_EQ(c->call("FAIL?"), "1"); // refused by another copy, not a database problem
    EXPECT_TRUE(c->boxes().isEmpty());

    // a's SHARED call gives up exclusive access, and only after that does c's shared connection
    // succeed.
    EXPECT_EQ(a->call("SHARED"), "1");
    EXPECT_EQ(c->call("SHARED"), "1");
}

TEST(NetworkProcesses, SimultaneousUpgradesNeverBothSucceedAndLeaveNoGap) {
    NetFolder f;
    auto a = connectedProbe(f);
    auto b = connectedProbe(f);
    // Fifty rounds of simultaneous upgrade requests. At most one may succeed, neither copy may
    // lose its connection, and both go back to shared before the next round.
    for (int round = 0; round < 50; ++round) {
        a->send("EXCL");
        b->send("EXCL");
        const QString ra = a->reply(), rb = b->reply();
        ASSERT_FALSE(ra == "1" && rb == "1") << round;
        ASSERT_EQ(a->call("CONN?"), "1");
        ASSERT_EQ(b->call("CONN?"), "1");
        a->call("SHARED");
        b->call("SHARED");
    }
}

TEST(NetworkProcesses, ACopyKilledWhileExclusiveFreesTheGateAtOnce) {
    NetFolder f;
    auto a = connectedProbe(f);
    ASSERT_EQ(a->call("EXCL"), "1");
    auto b = std::make_unique<Probe>();
    b->call("NEW " + f.program.path());
    EXPECT_EQ(b->call("INIT " + f.users()), "1");
    b->call("DB " + f.db());
    // b is refused while a is exclusive. Killing a lets b's very next attempt succeed, with no
    // cleanup step in between.
    EXPECT_EQ(b->call("SHARED"), "0");
    a->kill();
    EXPECT_EQ(b->call("SHARED"), "1");
}

TEST(NetworkProcesses, ACopyKilledInsideATransactionLeavesNoPartialRow) {
    NetFolder f;
    auto a = connectedProbe(f);
    auto b = connectedProbe(f);
    ASSERT_EQ(a->call("LOCK DECLARANTE KEPT"), "1");
    // a commits KEPT through the manager, then opens a separate write transaction, inserts Z and
    // Z2 into it and is killed before committing. b must then get Z and the database must pass its
    // integrity check.
    ASSERT_EQ(a->call("BEGINHOLD " + f.db()), "OK");
    ASSERT_EQ(a->call("HOLDINSERT DECLARANTE Z Usuario_0001.TXT"), "OK");
    ASSERT_EQ(a->call("HOLDINSERT DECLARANTE Z2 Usuario_0001.TXT"), "OK");
    a->kill();
    EXPECT_EQ(b->call("LOCK DECLARANTE Z"), "1");
    Database d;
    d.open(f.db(), Database::OpenMode::ReadOnly);
    EXPECT_EQ(d.scalar("PRAGMA integrity_check").toText(), "ok");
    d.close();
    // The uncommitted rows never appear; the committed one stays until someone asks for it.
    EXPECT_EQ(rows(f.db()),
              (QStringList{"DECLARANTE/KEPT/Usuario_0001.TXT", "DECLARANTE/Z/Usuario_0002.TXT"}));
}

TEST(NetworkProcesses, ALockWaitsForAShortWriteOfAnotherCopy) {
    NetFolder f;
    auto a = connectedProbe(f);
    auto b = connectedProbe(f);
    // a holds a write transaction. b's LOCK is sent meanwhile and must wait instead of failing,
    // and after a rolls back, b's answer is "1". The 300 ms pause gives b time to reach the busy
    // database.
    ASSERT_EQ(a->call("BEGINHOLD " + f.db()), "OK");
    b->send("LOCK DECLARANTE Z");
    QThread::msleep(300); // b is now waiting on the busy database
    EXPECT_EQ(a->call("ENDHOLD"), "OK");
    EXPECT_EQ(b->reply(), "1");
}

// Copies ending while others register: a slot name is never shared by two
// running copies, and each running copy's file exists and is locked.
TEST(NetworkProcesses, CopiesEndingWhileOthersRegisterNeverShareASlot) {
    NetFolder f;
    // Four copies stay registered. In each of 10 rounds, four new copies register while the old
    // four exit, with the sends interleaved so that slots are freed and taken at the same time.
    Probes live = startProbes(4);
    callAll(live, "NEW " + f.program.path());
    for (const QString& a : callAll(live, "INIT " + f.users()))
        ASSERT_EQ(a, "1");
    for (int round = 0; round < 10; ++round) {
        Probes fresh = startProbes(4);
        callAll(fresh, "NEW " + f.program.path());
        for (int i = 0; i < 4; ++i) {
            live[i]->send("EXIT");
            fresh[i]->send("INIT " + f.users());
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(live[i]->reply(), "BYE");
            ASSERT_EQ(fresh[i]->reply(), "1");
        }
        // The new probes become the live set; replacing the vector destroys the old Probe objects,
        // which have already answered BYE.
        live = std::move(fresh);
        const QStringList names = callAll(live, "SLOT?");
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 4) << round;
        for (const QString& name : names)
            EXPECT_TRUE(heldByARunningCopy(f.users() + "/" + name)) << round;
    }
}

// Two copies starting at once on one workstation: both run the per-start
// step on the same program folder.
TEST(NetworkProcesses, CopiesStartingTogetherLeaveCompleteFilesAndNoTemporaries) {
    TempProgramFolder program;
    QDir().mkpath(program.file("_HTML"));
    QDir().mkpath(program.file("windows"));
    QByteArray list, ini = "[Configuracion]\r\nArchivosInstalacion=1\r\n[ArchivosInstalacion1]\r\n"
                           "NombreOrigen=($APPPATH)origen.dat\r\n";
    // Eight 300 KiB help files, each starting with the digit n. Ayuda.txt gets the line
    // "S<n%3>|page<n>.htm" and the INI gets eight destinations for origen.dat. For n=4 the line is
    // "S1|page4.htm", and the test expects AYUDA004.DAT to end up as _HTML/S1/page4.htm.
    QByteArray big(300 * 1024, 'x');
    for (int n = 1; n <= 8; ++n) {
        big[0] = char('0' + n);
        program.writeFile(QStringLiteral("_HTML/AYUDA%1.DAT").arg(n, 3, 10, QLatin1Char('0')), big);
        list += "S" + QByteArray::number(n % 3) + "|page" + QByteArray::number(n) + ".htm\r\n";
        ini +=
            "NombreDestino" + QByteArray::number(n) + "=($APPPATH)copia" + QByteArray::number(n) + ".dat\r\n";
    }
    program.writeFile("_HTML/Ayuda.txt", list);
    program.writeFile("origen.dat", big);
    program.writeFile("QARNO06.INI", ini);

    Probes probes = startProbes(2);
    // SLOWCOPY 2 adds a 2 ms pause inside each copy, widening the window in which both probes work
    // on the same files.
    callAll(probes, "SLOWCOPY 2");
    for (const QString& a : callAll(probes, "PREPARE " + program.path()))
        EXPECT_EQ(a, "1");
    for (const auto& p : probes)
        EXPECT_TRUE(p->boxes().isEmpty()) << p->boxes().join('\n').toStdString();

    auto bytes = [&](const QString& name) {
        QFile f(program.file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (int n = 1; n <= 8; ++n) {
        big[0] = char('0' + n);
        // Full content is compared, first byte included, so each destination must be complete and
        // must come from the right source file.
        EXPECT_EQ(bytes(QStringLiteral("_HTML/S%1/page%2.htm").arg(n % 3).arg(n)), big) << n;
        EXPECT_EQ(bytes(QStringLiteral("copia%1.dat").arg(n)), bytes("origen.dat")) << n;
    }
    QStringList leftovers;
    // Searches the program folder, _HTML and the three subfolders for any name containing ".tmp".
    for (const QString& dir : {QString(), QStringLiteral("_HTML"), QStringLiteral("_HTML/S0"),
                               QStringLiteral("_HTML/S1"), QStringLiteral("_HTML/S2")})
        leftovers += QDir(program.file(dir)).entryList(QDir::Hidden | QDir::Files).filter(".tmp");
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(' ').toStdString();
}

namespace {
// Returns "<missing>" for a file that cannot be opened, so failure output shows absence rather
// than empty content.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

// Two workstations choosing one empty network folder at the same moment.
TEST(NetworkProcesses, TwoWorkstationsInstallingIntoOneFolderEndWithOneCompleteCopy) {
    TempProgramFolder program;
    program.copyFromBuild("QARNOW06.MDB");
    program.copyFromBuild("QARNON06.MDB");
    // Three rounds, each into a fresh empty folder red0 to red2, with two probes installing at
    // once under a 20 ms copy pause. Answers read "ok primerPuesto type": exactly one copy must
    // report "1 1 RED" and the other "1 0 RED".
    for (int round = 0; round < 3; ++round) {
        const QString folder = program.file(QStringLiteral("red%1").arg(round));
        QDir().mkpath(folder);
        Probes probes = startProbes(2);
        callAll(probes, "SLOWCOPY 20");
        for (const auto& p : probes)
            p->clearBoxes();
        probes[0]->send(
            QStringLiteral("INSTALL %1 %2 %3").arg(program.path(), folder, program.file("a.ini")));
        probes[1]->send(
            QStringLiteral("INSTALL %1 %2 %3").arg(program.path(), folder, program.file("b.ini")));
        const QStringList answers{probes[0]->reply(), probes[1]->reply()};
        EXPECT_EQ(answers.filter("1 1 RED").size(), 1) << answers.join(", ").toStdString();
        EXPECT_EQ(answers.filter("1 0 RED").size(), 1) << answers.join(", ").toStdString();
        for (const auto& p : probes)
            EXPECT_TRUE(p->boxes().isEmpty()) << p->boxes().join('\n').toStdString();
        EXPECT_EQ(fileBytes(folder + "/QARNOW06.MDB"), fileBytes(program.file("QARNOW06.MDB")));
        EXPECT_EQ(fileBytes(folder + "/QARNON06.MDB"), fileBytes(program.file("QARNON06.MDB")));
        // The folder must hold only the two databases and QARNON06.LCK, with no temporaries and no
        // other leftovers.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"QARNON06.LCK", "QARNON06.MDB", "QARNOW06.MDB"}));
    }
}

TEST(NetworkProcesses, AnInstallationKilledMidCopyLeavesNoFileAndCanBeRepeated) {
    TempProgramFolder program;
    program.copyFromBuild("QARNOW06.MDB");
    program.copyFromBuild("QARNON06.MDB");
    const QString folder = program.file("red");
    QDir().mkpath(folder);
    {
        Probe slow;
        // With a 5 s pause in each copy, waiting for the "copying" note ensures the kill falls
        // inside a copy, not before it starts.
        slow.call("SLOWCOPY 5000");
        slow.send(QStringLiteral("INSTALL %1 %2 %3").arg(program.path(), folder, program.file("a.ini")));
        ASSERT_TRUE(slow.waitForNote("copying"));
        slow.kill();
    }
    // Neither database may exist after the kill, and a new INSTALL into the same folder must
    // succeed as the first workstation.
    EXPECT_FALSE(QFile::exists(folder + "/QARNOW06.MDB"));
    EXPECT_FALSE(QFile::exists(folder + "/QARNON06.MDB"));
    Probe again;
    EXPECT_EQ(
        again.call(QStringLiteral("INSTALL %1 %2 %3").arg(program.path(), folder, program.file("a.ini"))),
        "1 1 RED");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"QARNON06.LCK", "QARNON06.MDB", "QARNOW06.MDB"}));
}
