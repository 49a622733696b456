// The network manager inside one process: open-file-description locks make
// two managers of one process behave like two running copies.
#include "NetFolder.h"
#include "QtPrinters.h"
#include "core/Database.h"
#include "core/LockedFile.h"
#include "core/ProgramPaths.h"
#include "core/StandardTexts.h"
#include "installation/clsGestorRed.h"
#include "support/FakePrompts.h"
#include "support/SinPasarPermisos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

// Reads the whole BLOQUEOS table as OBJETO/VALOR/USUARIO strings, sorted by object and value, so a
// test can compare the table with one list.
QStringList rows(const QString& db) {
    Database d;
    d.open(db, Database::OpenMode::ReadOnly);
    QStringList out;
    for (const auto& r : d.query("SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS ORDER BY OBJETO, VALOR").rows)
        out << r[0].toText() + "/" + r[1].toText() + "/" + r[2].toText();
    return out;
}

// Writes a row straight into the table, the way another copy or a crashed one would have left it,
// without going through clsGestorRed.
void addRow(const QString& db, const QString& objeto, const QString& valor, const QString& usuario) {
    Database d;
    d.open(db, Database::OpenMode::ReadWrite);
    d.exec("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES (?, ?, ?)", {objeto, valor, usuario});
}

// A registered manager connected shared to the folder's database.
std::unique_ptr<clsGestorRed> connected(const NetFolder& f) {
    auto red = std::make_unique<clsGestorRed>();
    // Registration comes first: it takes the slot whose name marks this copy's rows, and
    // connecting before it fails with NotRegistered.
    EXPECT_TRUE(red->booInicializar(f.users()));
    red->strBD_RED = f.db();
    EXPECT_TRUE(red->booConectarAccesoCompartido());
    return red;
}

} // namespace

// Each case writes its files into a fresh program folder and creates a manager only after they
// exist. Files ending in .ini, in any case, are read in name order with case ignored, and the
// first one whose Habilitado is SI or NO decides. When none decides, the network stays enabled and
// configurationFile is empty.
TEST(GestorRedConfig, FirstDecidingIniFileInSortedOrderWins) {
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QByteArray>> files;
        bool enabled;
        QString decidingFile; // "" when no file decides
    } cases[] = {
        {"no section", {{"QARNO06.INI", "[Opciones]\r\nIdioma=C\r\n"}}, true, ""},
        {"si in lower case", {{"a.ini", "[Configuracion Red]\r\nHabilitado= si \r\n"}}, true, "a.ini"},
        {"NO", {{"red.INI", "[Configuracion Red]\r\nHabilitado=NO\r\n"}}, false, "red.INI"},
        {"first in sorted order, names compared without case",
         {{"b.ini", "[Configuracion Red]\r\nHabilitado=SI\r\n"},
          {"A.INI", "[Configuracion Red]\r\nHabilitado=NO\r\n"}},
         false,
         "A.INI"},
        {"undecided value is passed over",
         {{"a.ini", "[Configuracion Red]\r\nHabilitado=X\r\n"},
          {"b.Ini", "[Configuracion Red]\r\nHabilitado=NO\r\n"}},
         false,
         "b.Ini"},
        {"other extensions are not read", {{"a.txt", "[Configuracion Red]\r\nHabilitado=NO\r\n"}}, true, ""},
    };
    for (const auto& c : cases) {
        TempProgramFolder folder;
        for (const auto& [name, bytes] : c.files)
            folder.writeFile(name, bytes);
        clsGestorRed red;
        EXPECT_EQ(red.networkEnabled(), c.enabled) << c.name;
        EXPECT_EQ(red.configurationFile(), c.decidingFile.isEmpty() ? QString() : folder.file(c.decidingFile))
            << c.name;
    }
}

TEST(GestorRedConfig, SwitchedOffEverythingSucceedsAndNothingIsHeld) {
    NetFolder f;
    f.program.writeFile("red.ini", "[Configuracion Red]\r\nHabilitado=NO\r\nCarpeta Usuarios=/nowhere\r\n");
    FakePrompts prompts;
    prompts.expectMessage("La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\n"
                          "Comprobar configuración en: '" +
                          f.program.file("red.ini") + "'.");
    clsGestorRed red;
    // With the network switched off, registration still succeeds and shows one exclamation box
    // naming the deciding file.
    EXPECT_TRUE(red.booInicializar(f.users()));
    EXPECT_EQ(prompts.last().title, "Orvandia");
    EXPECT_EQ(prompts.last().style, Msg::Exclamation);
    EXPECT_TRUE(QFileInfo(f.users()).isDir()); // the users folder is made all the same
    EXPECT_TRUE(QDir(f.users()).isEmpty());    // but no slot file is taken
    red.strBD_RED = f.db();
    EXPECT_TRUE(red.booConectarAccesoCompartido());
    EXPECT_TRUE(red.booConectado());
    EXPECT_TRUE(red.booActivo());
    EXPECT_TRUE(red.booBloquear("DECLARANTE", "B1"));
    red.Desbloquear("", "");
    // The lock reported success, yet no row was written.
    EXPECT_TRUE(rows(f.db()).isEmpty());
}

TEST(GestorRedConfig, SwitchedOffStillKeepsExclusiveWorkApart) {
    NetFolder f;
    f.program.writeFile("red.ini", "[Configuracion Red]\r\nHabilitado=NO\r\n");
    FakePrompts prompts;
    prompts.allowUnexpected(true);
    clsGestorRed a;
    auto b = std::make_unique<clsGestorRed>();
    // Both managers are left unregistered; the switched-off configuration lets them connect
    // without it.
    a.strBD_RED = b->strBD_RED = f.db();
    EXPECT_TRUE(a.booConectarAccesoCompartido());
    EXPECT_TRUE(b->booConectarAccesoCompartido());
    EXPECT_FALSE(a.booConectarAccesoExclusivo()); // b runs on the same folder
    // Destroying b ends its shared connection, which is what lets a get exclusive access.
    b.reset();
    EXPECT_TRUE(a.booConectarAccesoExclusivo());
}

TEST(GestorRedSlots, CopiesTakeTheFirstFreeSlotAndANormalEndFreesIt) {
    NetFolder f;
    auto a = std::make_unique<clsGestorRed>();
    auto b = std::make_unique<clsGestorRed>();
    auto c = std::make_unique<clsGestorRed>();
    // booInicializar takes the folder by reference and trims it in place, so the padding added
    // here is gone afterwards.
    QString folder = "  " + f.users() + "  ";
    EXPECT_TRUE(a->booInicializar(folder));
    EXPECT_EQ(folder, f.users()); // the caller's variable comes back trimmed
    EXPECT_TRUE(b->booInicializar(f.users()));
    EXPECT_TRUE(c->booInicializar(f.users()));
    EXPECT_EQ(a->slotName(), "Usuario_0001.TXT");
    EXPECT_EQ(b->slotName(), "Usuario_0002.TXT");
    EXPECT_EQ(c->slotName(), "Usuario_0003.TXT");
    EXPECT_TRUE(b->booActivo());
    // Destroying a manager is a normal end: it removes its slot file, so the next registration
    // reuses number 2 before it would take 4.
    b.reset();
    EXPECT_FALSE(QFile::exists(f.slot(2)));
    EXPECT_TRUE(QFile::exists(f.slot(1)));
    auto d = std::make_unique<clsGestorRed>();
    EXPECT_TRUE(d->booInicializar(f.users()));
    EXPECT_EQ(d->slotName(), "Usuario_0002.TXT");
}

TEST(GestorRedSlots, AnUnlockedLeftoverSlotIsReusedAndAFullFolderGivesFalseSilently) {
    NetFolder f;
    QDir().mkpath(f.users());
    QFile(f.slot(1)).open(QIODevice::WriteOnly); // left by a copy that crashed
    FakePrompts prompts;
    // With 3 given to each constructor, the test expects the fourth registration to find no free
    // slot.
    clsGestorRed a(3), b(3), c(3), d(3);
    EXPECT_TRUE(a.booInicializar(f.users()));
    EXPECT_EQ(a.slotName(), "Usuario_0001.TXT");
    EXPECT_TRUE(b.booInicializar(f.users()));
    EXPECT_TRUE(c.booInicializar(f.users()));
    EXPECT_FALSE(d.booInicializar(f.users()));
    EXPECT_FALSE(d.booActivo());
    // A full users folder is reported only through the false result, never through a box.
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(GestorRedSlots, AnUnusableUsersFolderStopsAtOnceWithOneBox) {
    NetFolder f;
    f.program.writeFile("work/_Usuarios", "a file where the folder should be");
    FakePrompts prompts;
    prompts.expectMessage("No se puede crear el fichero de usuario en la carpeta '" + f.users() + "'.");
    clsGestorRed red;
    // Registration stops at the first failure with one box titled Crear Usuario, rather than
    // trying further slots.
    EXPECT_FALSE(red.booInicializar(f.users()));
    EXPECT_EQ(prompts.last().title, "Crear Usuario");
    EXPECT_EQ(prompts.messageCount(), 1);
}

TEST(GestorRedLocks, LockCases) {
    NetFolder f;
    FakePrompts prompts;
    auto a = connected(f);
    auto b = connected(f);
    // The holder names checked below depend on a having slot 1 and b having slot 2.
    ASSERT_EQ(b->slotName(), "Usuario_0002.TXT");

    // The same copy twice: one row; value upper-cased, so b1 and B1 are one lock.
    EXPECT_TRUE(a->booBloquear("declarante", " b1 "));
    EXPECT_TRUE(a->booBloquear("DECLARANTE", "B1"));
    EXPECT_EQ(rows(f.db()), QStringList{"DECLARANTE/B1/Usuario_0001.TXT"});
    // A blank value is stored as "-".
    EXPECT_TRUE(a->booBloquear("DECLARANTE", ""));
    // A running copy's lock is refused and its holder named.
    EXPECT_FALSE(b->booBloquear("DECLARANTE", "b1"));
    // After a refusal, strUsuarioenLinea holds the slot name of the copy that has the lock.
    EXPECT_EQ(b->strUsuarioenLinea, "Usuario_0001.TXT");
    // Slot 1 belongs to a running copy, so its file is left in place.
    EXPECT_TRUE(QFile::exists(f.slot(1)));
    // Values with an apostrophe are data, not SQL.
    EXPECT_TRUE(b->booBloquear("DECLARANTE", "O'BRIEN"));
    // The "-" row sorts before the letters, which puts it first.
    EXPECT_EQ(rows(f.db()), (QStringList{"DECLARANTE/-/Usuario_0001.TXT", "DECLARANTE/B1/Usuario_0001.TXT",
                                         "DECLARANTE/O'BRIEN/Usuario_0002.TXT"}));

    // A blank object: the warning, and no lock.
    prompts.expectMessage("Debe especificar el Objeto que desea bloquear.");
    // An object made only of spaces counts as blank.
    EXPECT_FALSE(a->booBloquear(" ", "B2"));
    EXPECT_EQ(prompts.last().title, "Red");
    EXPECT_EQ(prompts.last().style, Msg::Exclamation);
}

TEST(GestorRedLocks, LocksOfACopyThatHasGoneAreTakenOver) {
    NetFolder f;
    FakePrompts prompts;
    auto a = connected(f);
    // Slot 5 crashed: its file is there but nobody holds it. Slot 7 left no file.
    QFile(f.slot(5)).open(QIODevice::WriteOnly);
    addRow(f.db(), "DECLARANTE", "X", "Usuario_0005.TXT");
    addRow(f.db(), "DECLARANTE", "Y", "Usuario_0005.TXT");
    // This holder is written in upper case, and it is still treated as slot 7's name.
    addRow(f.db(), "DECLARANTE", "Z", "USUARIO_0007.TXT");
    EXPECT_TRUE(a->booBloquear("DECLARANTE", "X"));
    EXPECT_FALSE(QFile::exists(f.slot(5)));
    // A successful takeover names no holder.
    EXPECT_EQ(a->strUsuarioenLinea, "");
    EXPECT_TRUE(a->booBloquear("DECLARANTE", "Z"));
    EXPECT_FALSE(QFile::exists(f.slot(7))); // the placeholder made during the takeover is gone too
    // Y, the other row of slot 5, is gone as well, so a takeover removes every row of the departed
    // copy, not just the one asked for.
    EXPECT_EQ(rows(f.db()), (QStringList{"DECLARANTE/X/Usuario_0001.TXT", "DECLARANTE/Z/Usuario_0001.TXT"}));
}

TEST(GestorRedLocks, AHolderThatIsNotASlotNameTouchesNoFile) {
    NetFolder f;
    FakePrompts prompts;
    auto a = connected(f);
    const QString victim = f.work + "/QARNOW06.MDB";
    QFile(victim).open(QIODevice::WriteOnly);
    // A decoy slot file one level above the users folder, reachable only through "../".
    QFile(f.work + "/Usuario_0009.TXT").open(QIODevice::WriteOnly);
    // Each holder is a path leading out of the users folder, an absolute path, a number with too
    // few digits, slot zero, or a slot name behind a parent step. Each one must be refused, with
    // its row kept and no file removed.
    for (const char* holder : {"../QARNOW06.MDB", "..\\QARNOW06.MDB", "/etc/passwd", "Usuario_9.TXT",
                               "Usuario_0000.TXT", "../Usuario_0009.TXT"}) {
        Database d;
        d.open(f.db(), Database::OpenMode::ReadWrite);
        d.exec("DELETE FROM BLOQUEOS");
        d.exec("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES ('DECLARANTE', 'T', ?)",
               {QString(holder)});
        // The connection is closed before the lock attempt, so a does not have to wait on it.
        d.close();
        EXPECT_FALSE(a->booBloquear("DECLARANTE", "T")) << holder;
        EXPECT_EQ(rows(f.db()).size(), 1) << holder;
    }
    EXPECT_TRUE(QFile::exists(victim));
    EXPECT_TRUE(QFile::exists(f.work + "/Usuario_0009.TXT"));
}

TEST(GestorRedLocks, ReleaseForms) {
    NetFolder f;
    FakePrompts prompts;
    auto a = connected(f);
    auto b = connected(f);
    a->booBloquear("DECLARANTE", "A1");
    a->booBloquear("DECLARANTE", "");
    a->booBloquear("OTRO", "A2");
    // b's row must survive the object-only release that follows, since that form touches only a's
    // rows.
    b->booBloquear("DECLARANTE", "B1");
    // Object only: this copy's rows of that object, the "-" row included.
    a->Desbloquear("declarante", "");
    EXPECT_EQ(rows(f.db()), (QStringList{"DECLARANTE/B1/Usuario_0002.TXT", "OTRO/A2/Usuario_0001.TXT"}));
    // Object and value: that lock, whoever holds it.
    a->Desbloquear("DECLARANTE", "b1");
    EXPECT_EQ(rows(f.db()), QStringList{"OTRO/A2/Usuario_0001.TXT"});
    // Both blank: every row of this copy.
    b->booBloquear("DECLARANTE", "B1");
    a->Desbloquear("", "");
    EXPECT_EQ(rows(f.db()), QStringList{"DECLARANTE/B1/Usuario_0002.TXT"});
}

TEST(GestorRedConnection, ExclusiveAccessIsRefusedWhileAnotherCopyIsConnected) {
    NetFolder f;
    FakePrompts prompts;
    auto a = connected(f);
    auto b = connected(f);
    a->booBloquear("DECLARANTE", "A1");
    b->booBloquear("DECLARANTE", "B1");

    // Exclusive access is refused while b holds a shared connection.
    EXPECT_FALSE(a->booConectarAccesoExclusivo());
    EXPECT_EQ(a->lastConnectFailure(), clsGestorRed::ConnectFailure::Refused);
    EXPECT_TRUE(a->booConectado()); // still connected shared: no gap
    EXPECT_FALSE(a->exclusive());
    // As every connection, the refused one released this copy's own locks.
    EXPECT_EQ(rows(f.db()), QStringList{"DECLARANTE/B1/Usuario_0002.TXT"});
    EXPECT_TRUE(a->booBloquear("DECLARANTE", "A1"));

    b.reset();
    EXPECT_TRUE(a->booConectarAccesoExclusivo());
    EXPECT_TRUE(a->exclusive());
    EXPECT_TRUE(rows(f.db()).isEmpty()); // every row is stale once this copy is alone

    // A copy starting meanwhile cannot connect: start-up's "bloqueado" case.
    clsGestorRed c;
    EXPECT_TRUE(c.booInicializar(f.users()));
    c.strBD_RED = f.db();
    // c is registered, but its shared connection is refused while a holds exclusive access.
    EXPECT_FALSE(c.booConectarAccesoCompartido());
    EXPECT_EQ(c.lastConnectFailure(), clsGestorRed::ConnectFailure::Refused);
    EXPECT_FALSE(c.booConectado());

    // When a returns to shared access, c can connect.
    EXPECT_TRUE(a->booConectarAccesoCompartido());
    EXPECT_FALSE(a->exclusive());
    EXPECT_TRUE(c.booConectarAccesoCompartido());
    // None of these refusals shows a box.
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(GestorRedConnection, FirstSharedConnectionClearsRowsLeftUnderItsSlotName) {
    NetFolder f;
    addRow(f.db(), "DECLARANTE", "OLD", "Usuario_0001.TXT");
    addRow(f.db(), "DECLARANTE", "KEEP", "Usuario_0002.TXT");
    FakePrompts prompts;
    auto a = connected(f);
    // Only the rows under this copy's own slot name are cleared; slot 2's row stays.
    EXPECT_EQ(rows(f.db()), QStringList{"DECLARANTE/KEEP/Usuario_0002.TXT"});
}

TEST(GestorRedConnection, ConnectionFailuresSayWhy) {
    NetFolder f;
    FakePrompts prompts;
    clsGestorRed red;

    prompts.expectMessage("No se puede conectar si el usuario no está dado de alta.");
    red.strBD_RED = f.db();
    EXPECT_FALSE(red.booConectarAccesoCompartido());
    EXPECT_EQ(red.lastConnectFailure(), clsGestorRed::ConnectFailure::NotRegistered);
    EXPECT_EQ(prompts.last().style, Msg::Information);

    ASSERT_TRUE(red.booInicializar(f.users()));
    prompts.expectMessage("Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar");
    // A value made only of spaces counts as unset.
    red.strBD_RED = "  ";
    EXPECT_FALSE(red.booConectarAccesoCompartido());
    EXPECT_EQ(prompts.last().style, Msg::OkOnly);

    // A missing database is named, never created, and is not "locked by another copy".
    const QString missing = f.work + "/otra/QARNON06.MDB";
    QDir().mkpath(f.work + "/otra");
    prompts.expectMessage("No se puede abrir la base de datos de red '" + missing + "'.");
    red.strBD_RED = missing;
    EXPECT_FALSE(red.booConectarAccesoCompartido());
    EXPECT_EQ(red.lastConnectFailure(), clsGestorRed::ConnectFailure::Database);
    EXPECT_FALSE(QFile::exists(missing));
    // No file of any kind is left in that folder by the failed attempt.
    EXPECT_EQ(QDir(f.work + "/otra").entryList(QDir::Files), QStringList{});

    // A file that is not a database.
    f.program.writeFile("work/otra/QARNON06.MDB", "not a database at all, just text");
    prompts.expectMessage("No se puede abrir la base de datos de red '" + missing + "'.");
    EXPECT_FALSE(red.booConectarAccesoCompartido());
    EXPECT_EQ(red.lastConnectFailure(), clsGestorRed::ConnectFailure::Database);
    EXPECT_FALSE(red.booConectado());
}

// The network folder's boxes are worded in Spanish only: under Basque the
// system's reason in them is Spanish too, and names the true cause (a
// folder the user may not enter is not a missing file).
TEST(GestorRedConnection, ItsBoxesSpeakOneLanguage) {
    NetFolder f;
    FakePrompts prompts;
    setStandardTextsLanguage(QStringLiteral("E"));
    // The expected box is the fixed sentence naming the database, then \r\n, then the system's
    // reason for the failure.
    const auto caja = [](const QString& bd, const char* motivo) {
        return "No se puede abrir la base de datos de red '" + bd + "'.\r\n" + QString::fromUtf8(motivo);
    };
    const QString otra = f.work + "/otra/QARNON06.MDB";
    QDir().mkpath(f.work + "/otra");
    const QString cerrada = f.work + "/cerrada/QARNON06.MDB";
    QDir().mkpath(f.work + "/cerrada");
    ASSERT_TRUE(QFile::copy(f.db(), cerrada));
    // A valid database copy is placed in a folder whose permissions have all been removed.
    ASSERT_TRUE(QFile::setPermissions(f.work + "/cerrada", {}));
    struct Caso {
        const char* nombre;
        std::function<void(clsGestorRed&)> paso;
        QString texto;
        QString titulo;
    };
    const Caso casos[] = {
        {"a missing network database",
         [&](clsGestorRed& red) {
             red.strBD_RED = otra;
             EXPECT_FALSE(red.booConectarAccesoCompartido());
         },
         caja(otra, "No existe el archivo o la carpeta."), "Orvandia"},
        {"a network database in a folder the user may not enter",
         [&](clsGestorRed& red) {
             red.strBD_RED = cerrada;
             comoUsuarioCorriente([&] { EXPECT_FALSE(red.booConectarAccesoCompartido()); });
         },
         caja(cerrada, "Permiso denegado."), "Orvandia"},
        {"a network database that is not a database",
         [&](clsGestorRed& red) {
             f.program.writeFile("work/otra/QARNON06.MDB", "not a database at all, just text");
             red.strBD_RED = otra;
             EXPECT_FALSE(red.booConectarAccesoCompartido());
         },
         caja(otra, "El archivo está dañado (file is not a database)"), "Orvandia"},
        {"a users folder that cannot hold a user file",
         [&](clsGestorRed& red) {
             // The database file is passed as the users folder, so the slot file's path runs
             // through a file.
             QString carpeta = f.db();
             EXPECT_FALSE(red.booInicializar(carpeta));
         },
         "No se puede crear el fichero de usuario en la carpeta '" + f.db() +
             "'.\r\nUna parte de la ruta no es una carpeta.",
         "Crear Usuario"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        clsGestorRed red;
        ASSERT_TRUE(red.booInicializar(f.users()));
        // The prompts are cleared after registration, so only the box shown by the step itself is
        // counted.
        prompts.clear();
        prompts.expectMessage(QStringLiteral("No se puede"));
        c.paso(red);
        ASSERT_EQ(prompts.messageCount(), 1);
        EXPECT_EQ(prompts.last().text, c.texto);
        EXPECT_EQ(prompts.last().title, c.titulo);
    }
    // The language and the folder permissions are restored so that later tests and the removal of
    // the temporary folder are not affected; an assertion that fails earlier skips this.
    setStandardTextsLanguage(QStringLiteral("C"));
    ASSERT_TRUE(
        QFile::setPermissions(f.work + "/cerrada", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

TEST(GestorRedConnection, ABusyDatabaseIsNotALockHeldByAnotherCopy) {
    NetFolder f;
    FakePrompts prompts;
    auto a = connected(f);
    Database writer; // another copy in the middle of a write, longer than the wait
    writer.open(f.db(), Database::OpenMode::ReadWrite);
    // BEGIN IMMEDIATE holds the database's write lock until the COMMIT below.
    writer.exec("BEGIN IMMEDIATE");
    writer.exec(
        "INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES ('DECLARANTE', 'W', 'Usuario_0009.TXT')");
    // The lock fails because the database is busy, not because another copy holds it.
    EXPECT_FALSE(a->booBloquear("DECLARANTE", "Z"));
    EXPECT_EQ(a->strUsuarioenLinea, ""); // no holder was looked for
    writer.exec("COMMIT");
    // Only the writer's row is in the table: a's failed attempt left nothing.
    EXPECT_EQ(rows(f.db()), QStringList{"DECLARANTE/W/Usuario_0009.TXT"});
    // Once the write lock is released, the same lock succeeds.
    EXPECT_TRUE(a->booBloquear("DECLARANTE", "Z"));
}

namespace {

// A lock that fails because the shared folder cannot be reached any more
// says so after the message of a declarant in use, in the program's
// language; a lock another copy holds keeps that message alone.
void lockInAFolderCutOff(const char* idioma, const std::function<void(NetFolder&)>& cortar,
                         const char* causa) {
    NetFolder f;
    FakePrompts prompts;
    auto a = connected(f);
    auto b = connected(f);
    ASSERT_TRUE(a->booBloquear("DECLARANTE", "B1"));
    EXPECT_FALSE(b->booBloquear("DECLARANTE", "B1"));
    // An ordinary refusal gives no reason, and strConMotivoBloqueo returns the caller's text
    // unchanged.
    EXPECT_EQ(b->strMotivoBloqueo(), "");
    EXPECT_EQ(b->strConMotivoBloqueo("En uso."), "En uso.");

    // The language is set before the folder is cut off, so the reason comes in that language.
    setStandardTextsLanguage(QString::fromLatin1(idioma));
    cortar(f);
    EXPECT_FALSE(b->booBloquear("DECLARANTE", "B2"));
    EXPECT_TRUE(b->strMotivoBloqueo().startsWith(QString::fromUtf8(causa)))
        << b->strMotivoBloqueo().toStdString();
    // When a reason exists, it is appended after the caller's text on a new line.
    EXPECT_EQ(b->strConMotivoBloqueo("En uso."), "En uso.\n" + b->strMotivoBloqueo());
    // Permissions are restored so the temporary folder can be removed.
    QFile(f.work).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setStandardTextsLanguage(QStringLiteral("C"));
    // A lost folder is reported only through these strings; no box is shown.
    EXPECT_EQ(prompts.messageCount(), 0);
}

// Only the fixed start of the reason is compared; the system's detail after the parenthesis
// varies.
const char* const kCausaCastellano = "No se puede leer ni escribir el archivo: la carpeta compartida o el "
                                     "disco donde está no está disponible (";

} // namespace

TEST(GestorRedLocks, AnUnreachableSharedFolderIsNamedAsTheCause) {
    {
        SCOPED_TRACE("removed");
        lockInAFolderCutOff(
            "C", [](NetFolder& f) { ASSERT_TRUE(QDir(f.work).removeRecursively()); }, kCausaCastellano);
    }
    {
        SCOPED_TRACE("renamed, in Basque");
        lockInAFolderCutOff(
            "E", [](NetFolder& f) { ASSERT_TRUE(QDir().rename(f.work, f.work + QStringLiteral("-fuera"))); },
            "Ezin da fitxategia irakurri edo idatzi: dagoen karpeta partekatua edo diskoa ez dago "
            "eskuragarri (");
    }
}

TEST(GestorRedLocks, ASharedFolderWithoutPermissionsIsNamedAsTheCause) {
    // The superuser ignores folder permissions, so the cut-off would not happen.
    if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not stop the superuser";
    lockInAFolderCutOff(
        "C", [](NetFolder& f) { ASSERT_TRUE(QFile(f.work).setPermissions(QFileDevice::Permissions())); },
        kCausaCastellano);
}

TEST(GestorRedSlots, ReleaseRemovesTheNameBeforeTheLockGoes) {
    NetFolder f;
    auto a = std::make_unique<clsGestorRed>();
    ASSERT_TRUE(a->booInicializar(f.users()));
    // Another copy probing the slot sees it held, then absent; never unlocked under the name.
    LockedFile probe;
    ASSERT_TRUE(probe.open(f.slot(1), O_RDONLY));
    // The probe opens the slot file and sees it locked by the live manager.
    EXPECT_TRUE(probe.heldByOther());
    a.reset();
    // After the manager ends, the probe finds the name already gone. The slot is never seen
    // unlocked while its file is still there.
    EXPECT_FALSE(probe.stillNamed());
    EXPECT_FALSE(QFile::exists(f.slot(1)));
}
