#include "core/Database.h"
#include "core/Collection.h"
#include "core/LockedFile.h"
#include "core/RuntimeError.h"
#include "core/StandardTexts.h"
#include "support/SinPasarPermisos.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
const char* kSchema = "CREATE TABLE T (NIF TEXT COLLATE NOCASE PRIMARY KEY, IMPORTE TEXT, N INTEGER);\n";

// The description of the failure op throws; "" when it throws none.
QString fallo(const std::function<void()>& op) {
    try {
        op();
    } catch (const RuntimeError& e) {
        return e.description();
    }
    return {};
}

// Sets the program's language while it lives; Spanish again after it.
struct EnIdioma {
    explicit EnIdioma(const QString& idioma) { setStandardTextsLanguage(idioma); }
    ~EnIdioma() { setStandardTextsLanguage(QStringLiteral("C")); }
};

const char* const kCarpetaNoDisponible =
    "No se puede leer ni escribir el archivo: la carpeta compartida o el disco donde está no está disponible";
const char* const kKarpetaEzEskuragarri =
    "Ezin da fitxategia irakurri edo idatzi: dagoen karpeta partekatua edo diskoa ez dago eskuragarri";
} // namespace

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

// A file that cannot be opened or made is told by the system's reason, in
// its words and the program's language, where that reason is one the user
// can act on; a folder that is not there or does not answer stays an
// unreachable folder. Only files that cannot be opened are told so.
TEST(Database, AFileThatCannotBeOpenedOrMadeNamesTheSystemsReason) {
    struct Razon {
        int error;
        const char* castellano;
        const char* euskera;
    };
    const Razon razones[] = {
        {EACCES, "Permiso denegado", "Baimena ukatu da"},
        {EPERM, "Permiso denegado", "Baimena ukatu da"},
        {EROFS, "El disco es de sólo lectura", "Diskoa irakurtzeko soilik da"},
        {ENOSPC, "No queda espacio en el disco", "Ez dago lekurik diskoan"},
        {EDQUOT, "Se ha superado la cuota de disco", "Disko-kuota gainditu da"},
        {ENOENT, "No existe el archivo o la carpeta", "Ez dago fitxategia edo karpeta"},
        {0, kCarpetaNoDisponible, kKarpetaEzEskuragarri},
        {EIO, kCarpetaNoDisponible, kKarpetaEzEskuragarri},
        {ESTALE, kCarpetaNoDisponible, kKarpetaEzEskuragarri},
        {ENOTDIR, kCarpetaNoDisponible, kKarpetaEzEskuragarri},
    };
    for (const Razon& r : razones) {
        SCOPED_TRACE(r.error);
        EXPECT_EQ(Database::failureText(SQLITE_CANTOPEN, QStringLiteral("x"), QStringLiteral("C"), r.error),
                  QString::fromUtf8(r.castellano) + QStringLiteral(" (x)"));
        EXPECT_EQ(Database::failureText(SQLITE_CANTOPEN, QStringLiteral("x"), QStringLiteral("E"), r.error),
                  QString::fromUtf8(r.euskera) + QStringLiteral(" (x)"));
    }
    EXPECT_EQ(Database::failureCause(SQLITE_IOERR_WRITE, QStringLiteral("C"), EACCES),
              Database::failureCause(SQLITE_IOERR_WRITE, QStringLiteral("C")));

    // On real files, by a user who is not root.
    QTemporaryDir dir;
    const QString cerrada = dir.filePath(QStringLiteral("cerrada.db"));
    Database().open(cerrada, Database::OpenMode::Create);
    ASSERT_TRUE(QFile::setPermissions(cerrada, {}));
    const QString soloLectura = dir.filePath(QStringLiteral("solo lectura"));
    ASSERT_TRUE(QDir().mkpath(soloLectura));
    ASSERT_TRUE(QFile::setPermissions(soloLectura, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    struct Caso {
        const char* nombre;
        QString ruta;
        Database::OpenMode modo;
        QString castellano, euskera; // after the path and before SQLite's text
    };
    const Caso casos[] = {
        {"a database the user cannot open", cerrada, Database::OpenMode::ReadWrite,
         QStringLiteral("Permiso denegado"), QStringLiteral("Baimena ukatu da")},
        {"the same read-only", cerrada, Database::OpenMode::ReadOnly, QStringLiteral("Permiso denegado"),
         QStringLiteral("Baimena ukatu da")},
        {"a database made in a folder the user may not write", soloLectura + QStringLiteral("/nueva.db"),
         Database::OpenMode::Create, QStringLiteral("Permiso denegado"), QStringLiteral("Baimena ukatu da")},
        {"a database made in a folder that is not there", dir.filePath(QStringLiteral("no está/nueva.db")),
         Database::OpenMode::Create, QString::fromUtf8(kCarpetaNoDisponible),
         QString::fromUtf8(kKarpetaEzEskuragarri)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const auto& [idioma, esperado] :
             {std::pair{"C", QStringLiteral("No se pudo abrir '%1': %2 (unable to open database file)")
                                 .arg(c.ruta, c.castellano)},
              {"E", QStringLiteral("Ezin izan da '%1' ireki: %2 (unable to open database file)")
                        .arg(c.ruta, c.euskera)}}) {
            SCOPED_TRACE(idioma);
            const EnIdioma enIdioma{QString::fromLatin1(idioma)};
            comoUsuarioCorriente([&, esperado = esperado] {
                Database db;
                EXPECT_EQ(fallo([&] { db.open(c.ruta, c.modo); }), esperado);
                EXPECT_FALSE(db.isOpen());
            });
        }
    }
    EXPECT_EQ(QDir(soloLectura).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

namespace {
// A database of kSchema holding one row, at ruta.
void crearBase(const QString& ruta) {
    Database db;
    db.open(ruta, Database::OpenMode::Create);
    db.execScript(QString::fromLatin1(kSchema));
    db.exec("INSERT INTO T (NIF) VALUES ('1')");
}

int filas(const QString& ruta) {
    Database db;
    db.open(ruta, Database::OpenMode::ReadOnly);
    return db.scalar("SELECT count(*) FROM T").toInt();
}
} // namespace

// A failure names no cause that is not the true one. The system's reason
// is named where it is known for the step that failed (the journal's own
// creation, the folder's permission, the longest path SQLite takes); a
// journal another user's interrupted write left is named with what to do;
// each in the program's language. The step is refused all the same.
TEST(Database, AFailureNamesItsTrueCause) {
    QTemporaryDir dir;
    const QString bd = dir.filePath(QStringLiteral("datos.db"));
    crearBase(bd);
    // Over the 512 bytes SQLite takes for a path, no level over 255.
    QString larga = dir.path();
    while (larga.size() < 600)
        larga += QLatin1Char('/') + QString(200, QLatin1Char('x'));
    ASSERT_TRUE(QDir().mkpath(larga));
    larga += QStringLiteral("/datos.db");
    ASSERT_TRUE(QFile::copy(bd, larga));
    const QString cerrada = dir.filePath(QStringLiteral("cerrada"));
    ASSERT_TRUE(QDir().mkpath(cerrada));
    crearBase(cerrada + QStringLiteral("/datos.db"));
    ASSERT_TRUE(QFile::setPermissions(cerrada, {}));
    // A journal left by a write that was cut off before it wrote anything to
    // undo, which this user may only read.
    const auto dejarDiario = [](const QString& base) {
        QFile f(base + QStringLiteral("-journal"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4608, '\0'));
        f.close();
        ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    };
    // The same in a folder the user may not write, where nobody but its
    // owner or root can remove it.
    const QString soloLectura = dir.filePath(QStringLiteral("solo lectura"));
    ASSERT_TRUE(QDir().mkpath(soloLectura));
    const QString conDiario = soloLectura + QStringLiteral("/con diario.db");
    crearBase(conDiario);
    dejarDiario(conDiario);
    ASSERT_TRUE(QFile::setPermissions(soloLectura, QFile::ReadOwner | QFile::ExeOwner));

    const auto escribir = [](const QString& ruta) {
        return [ruta] {
            Database db;
            db.open(ruta, Database::OpenMode::ReadWrite);
            return fallo([&] { db.exec("INSERT INTO T (NIF) VALUES ('2')"); });
        };
    };
    const auto abrir = [](const QString& ruta) {
        return [ruta] { return fallo([&] { Database().open(ruta, Database::OpenMode::ReadWrite); }); };
    };
    const QString noAbre = QStringLiteral("No se pudo abrir '%1': %2 (unable to open database file)");
    const QString ezDaIrekitzen =
        QStringLiteral("Ezin izan da '%1' ireki: %2 (unable to open database file)");
    const QString diarioAjeno = QString::fromUtf8(
        "No se puede escribir en el archivo '%1-journal', que quedó de una grabación interrumpida: Permiso "
        "denegado. Bórrelo, o pida que lo borre a quien pueda hacerlo (su propietario o el administrador), y "
        "vuelva a intentarlo.");
    const QString egunkariArrotza = QString::fromUtf8(
        "Ezin da '%1-journal' fitxategian idatzi, eten zen idazketa batetik geratu zena: Baimena ukatu da. "
        "Ezabatu ezazu, edo eskatu hori egin dezakeenari (jabeari edo administratzaileari) ezabatzeko, eta "
        "saiatu berriro.");
    struct Caso {
        const char* nombre;
        bool sinInodos; // the step's thread can make no file
        std::function<QString()> paso;
        QString castellano, euskera;
        QString intacta; // a database the step must leave as it was
    };
    std::vector<Caso> casos = {
        {"a write on a disk out of inodes: the journal cannot be made", true, escribir(bd),
         QStringLiteral("No queda espacio en el disco (unable to open database file)"),
         QStringLiteral("Ez dago lekurik diskoan (unable to open database file)"), bd},
        {"an existing database whose path is longer than SQLite takes",
         false,
         abrir(larga),
         noAbre.arg(larga, QStringLiteral("La ruta del archivo es demasiado larga")),
         ezDaIrekitzen.arg(larga, QStringLiteral("Fitxategiaren bidea luzeegia da")),
         {}},
        {"a database in a folder the user may not enter",
         false,
         abrir(cerrada + QStringLiteral("/datos.db")),
         noAbre.arg(cerrada + QStringLiteral("/datos.db"), QStringLiteral("Permiso denegado")),
         ezDaIrekitzen.arg(cerrada + QStringLiteral("/datos.db"), QStringLiteral("Baimena ukatu da")),
         {}},
        {"the same attached",
         false,
         [&] {
             Database db;
             db.open(bd, Database::OpenMode::ReadOnly);
             return fallo(
                 [&] { db.attach(cerrada + QStringLiteral("/datos.db"), QStringLiteral("aux"), true); });
         },
         noAbre.arg(cerrada + QStringLiteral("/datos.db"), QStringLiteral("Permiso denegado")),
         ezDaIrekitzen.arg(cerrada + QStringLiteral("/datos.db"), QStringLiteral("Baimena ukatu da")),
         {}},
        {"a write beside a stale journal the user may neither write nor remove", false, escribir(conDiario),
         diarioAjeno.arg(conDiario), egunkariArrotza.arg(conDiario), conDiario},
    };
    // Another user's journal, in a shared folder whose sticky bit keeps it
    // from being removed by anyone but its owner: only root can make one.
    const QString pegajosa = dir.filePath(QStringLiteral("compartida"));
    const QString ajena = pegajosa + QStringLiteral("/datos.db");
    if (::geteuid() == 0) {
        constexpr uid_t kOtroUsuario = 65534;
        ASSERT_TRUE(QDir().mkpath(pegajosa));
        crearBase(ajena);
        dejarDiario(ajena);
        ASSERT_EQ(::chown(QFile::encodeName(ajena + QStringLiteral("-journal")).constData(), kOtroUsuario,
                          kOtroUsuario),
                  0);
        ASSERT_EQ(::chown(QFile::encodeName(pegajosa).constData(), kOtroUsuario, kOtroUsuario), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(pegajosa).constData(), 01777), 0);
        casos.push_back({"a write beside another user's stale journal in a sticky folder", false,
                         escribir(ajena), diarioAjeno.arg(ajena), egunkariArrotza.arg(ajena), ajena});
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const auto& [idioma, esperado] : {std::pair{"C", c.castellano}, {"E", c.euskera}}) {
            SCOPED_TRACE(idioma);
            const EnIdioma enIdioma{QString::fromLatin1(idioma)};
            // A thread of its own for each, held to the files' modes as a user
            // who is not root (SQLite, run by root, gives a journal it opens
            // the database's owner): what it is held to stays with it.
            std::thread hilo([&, esperado = esperado] {
                SinPasarPermisos usuario({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER, CAP_CHOWN});
                ASSERT_TRUE(usuario.retenido());
                if (c.sinInodos) {
                    ASSERT_TRUE(rechazarAperturas(O_CREAT, ENOSPC));
                }
                EXPECT_EQ(c.paso().toStdString(), esperado.toStdString());
                if (!c.intacta.isEmpty()) {
                    EXPECT_EQ(filas(c.intacta), 1);
                }
            });
            hilo.join();
        }
    }
    EXPECT_TRUE(QFileInfo::exists(conDiario + QStringLiteral("-journal")));
    for (const QString& carpeta : {cerrada, soloLectura})
        ASSERT_TRUE(QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// What the database layer says of its own is said in the program's language.
TEST(Database, ItsOwnTextsSpeakTheProgramsLanguage) {
    TempDatabase t({kSchema});
    Database cerrada;
    for (const auto& [idioma, textos] :
         {std::pair{"C",
                    QStringList{"Base de datos no abierta", "Nombre de tabla o campo no válido: 'T; DROP'",
                                "Número de parámetros incorrecto", "No se puede guardar un objeto"}},
          {"E", QStringList{"Datu-basea ez dago irekita", "Taularen edo eremuaren izen baliogabea: 'T; DROP'",
                            "Parametro kopuru okerra", "Ezin da objektu bat gorde"}}}) {
        SCOPED_TRACE(idioma);
        const EnIdioma enIdioma{QString::fromLatin1(idioma)};
        EXPECT_EQ(fallo([&] { cerrada.exec(QStringLiteral("SELECT 1")); }), textos[0]);
        EXPECT_EQ(fallo([] { Database::checkedIdentifier(QStringLiteral("T; DROP")); }), textos[1]);
        EXPECT_EQ(fallo([&] { t.db().exec(QStringLiteral("INSERT INTO T (NIF) VALUES (?)")); }), textos[2]);
        EXPECT_EQ(fallo([&] {
                      t.db().exec(QStringLiteral("INSERT INTO T (NIF) VALUES (?)"),
                                  {Value(std::make_shared<Collection>())});
                  }),
                  textos[3]);
    }
}

// The system's errors are told in the program's language, by their
// meaning: a number we have no words for is named as a number.
TEST(LockedFile, SystemErrorsAreDescribedInEachLanguage) {
    struct Caso {
        int error;
        const char* castellano;
        const char* euskera;
    };
    const Caso casos[] = {
        {ENOENT, "No existe el archivo o la carpeta.", "Ez dago fitxategia edo karpeta."},
        {EACCES, "Permiso denegado.", "Baimena ukatu da."},
        {EROFS, "El disco es de sólo lectura.", "Diskoa irakurtzeko soilik da."},
        {ENOSPC, "No queda espacio en el disco.", "Ez dago lekurik diskoan."},
        {EDQUOT, "Se ha superado la cuota de disco.", "Disko-kuota gainditu da."},
        {EIO, "Error de entrada/salida.", "Sarrera/irteerako errorea."},
        {ENOLCK, "El sistema de archivos no admite bloqueos.",
         "Fitxategi-sistemak ez du blokeorik onartzen."},
        {ENOEXEC, "Error del sistema 8.", "Sistema-errorea: 8."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(describeSystemError(c.error, QStringLiteral("C")), QString::fromUtf8(c.castellano));
        EXPECT_EQ(describeSystemError(c.error, QStringLiteral("E")), QString::fromUtf8(c.euskera));
    }
    // Where no language is given, the program's own.
    for (const char* idioma : {"E", "C"}) {
        setStandardTextsLanguage(QLatin1String(idioma));
        EXPECT_EQ(describeSystemError(EACCES), QLatin1String(idioma) == QLatin1String("E")
                                                   ? QStringLiteral("Baimena ukatu da.")
                                                   : QStringLiteral("Permiso denegado."));
    }
}

// A statement of data is prepared once per connection: the next one of the
// same text runs the kept statement, reset and with nothing bound from
// before. Two of the same text at once are two statements. A change of the
// schema drops what was kept, and the statements after it see the new
// schema; closing the connection finalizes everything it kept.
TEST(Database, KeepsPreparedStatementsUntilTheSchemaChanges) {
    TempDatabase t({kSchema});
    Database& db = t.db();
    const QString insertar = QStringLiteral("INSERT INTO T (NIF, N) VALUES (?, ?)");
    const auto vecesEjecutada = [&](const QString& sql) {
        Database::Statement st(db, sql);
        return sqlite3_stmt_status(st.handle(), SQLITE_STMTSTATUS_RUN, 0);
    };
    for (int i = 1; i <= 3; ++i)
        db.exec(insertar, {Value(QString::number(i)), Value(i)});
    EXPECT_EQ(vecesEjecutada(insertar), 3) << "one statement ran the three inserts";
    {
        Database::Statement a(db, QStringLiteral("SELECT NIF FROM T ORDER BY NIF"));
        ASSERT_TRUE(a.step());
        Database::Statement b(db, QStringLiteral("SELECT NIF FROM T ORDER BY NIF"));
        EXPECT_NE(a.handle(), b.handle());
        ASSERT_TRUE(b.step());
        ASSERT_TRUE(a.step());
        EXPECT_EQ(a.column(0).toText(), "2");
        EXPECT_EQ(b.column(0).toText(), "1");
    }
    // Kept with a binding cleared: a parameter left unbound is NULL.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T WHERE N = ?", {Value(2)}).toInt(), 1);
    {
        Database::Statement st(db, QStringLiteral("SELECT count(*) FROM T WHERE N = ?"));
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.column(0).toInt(), 0);
    }
    EXPECT_GT(db.keptStatements(), 0);
    db.exec("DROP TABLE T");
    EXPECT_EQ(db.keptStatements(), 0);
    db.exec("CREATE TABLE T (NIF TEXT, N INTEGER, OTRA TEXT)");
    db.exec(insertar, {Value(QStringLiteral("9")), Value(9)});
    EXPECT_EQ(vecesEjecutada(insertar), 1) << "prepared again after the change";
    EXPECT_EQ(db.query("SELECT * FROM T").columns, QStringList({"NIF", "N", "OTRA"}));
    db.execScript("ALTER TABLE T ADD COLUMN MAS TEXT; INSERT INTO T (NIF) VALUES ('10');");
    EXPECT_EQ(db.keptStatements(), 0);
    EXPECT_EQ(db.query("SELECT * FROM T").columns.size(), 4);
    // A kept statement holds no lock: another connection writes at once.
    Database otra;
    otra.open(t.path(), Database::OpenMode::ReadWrite);
    EXPECT_EQ(otra.exec("DELETE FROM T"), 2);
    const QString ruta = t.path();
    db.close();
    EXPECT_EQ(db.keptStatements(), 0);
    db.open(ruta, Database::OpenMode::ReadWrite);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 0);
}

// Every query gives its own column names: statements made and dropped in
// turn (SQLite may hold a new name where an old one was), names outside
// ASCII, a table made again with other columns.
TEST(Database, EachQueryGivesItsOwnColumnNames) {
    TempDatabase t({kSchema});
    Database& db = t.db();
    for (int i = 0; i < 600; ++i) {
        const QString nombre = QStringLiteral("C%1").arg(i % 300);
        const QString otro = QStringLiteral("D%1").arg(i);
        ASSERT_EQ(db.query(QStringLiteral("SELECT 1 AS %1, 2 AS %2").arg(nombre, otro)).columns,
                  QStringList({nombre, otro}));
    }
    EXPECT_EQ(db.query(QStringLiteral("SELECT 1 AS \"A\u00d1O\", 2 AS \"\u00e1rea\"")).columns,
              QStringList({QStringLiteral("A\u00d1O"), QStringLiteral("\u00e1rea")}));
    const QString todas = QStringLiteral("SELECT * FROM T");
    EXPECT_EQ(db.query(todas).columns, QStringList({"NIF", "IMPORTE", "N"}));
    db.execScript("DROP TABLE T; CREATE TABLE T (NIF TEXT, CUOTA TEXT, N INTEGER, MAS TEXT);");
    EXPECT_EQ(db.query(todas).columns, QStringList({"NIF", "CUOTA", "N", "MAS"}));
    // Another connection changes the table under the kept statement: the
    // names and the rows both follow the new table.
    db.exec("INSERT INTO T (NIF, CUOTA, N, MAS) VALUES ('1', '2', 3, '4')");
    ASSERT_EQ(db.query(todas).columns.size(), 4);
    Database otra;
    otra.open(t.path(), Database::OpenMode::ReadWrite);
    otra.execScript("ALTER TABLE T ADD COLUMN ULTIMA TEXT; UPDATE T SET ULTIMA = 'u';");
    const QueryResult r = db.query(todas);
    EXPECT_EQ(r.columns, QStringList({"NIF", "CUOTA", "N", "MAS", "ULTIMA"}));
    ASSERT_EQ(r.rows.size(), 1u);
    ASSERT_EQ(r.rows[0].size(), 5u);
    EXPECT_EQ(r.rows[0][4].toText(), "u");
}

// A unit of reads holds one read of the file: another connection's write
// waits for it to end; units of work inside it are savepoints.
TEST(Database, AUnitOfReadsReadsOneStateOfTheFile) {
    TempDatabase t({kSchema});
    Database& db = t.db();
    db.exec("INSERT INTO T (NIF) VALUES ('1')");
    Database otra;
    otra.open(t.path(), Database::OpenMode::ReadWrite);
    sqlite3_busy_timeout(otra.handle(), 0);
    {
        Database::ReadTransaction lectura(db);
        EXPECT_EQ(db.transactionDepth(), 1);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 1);
        EXPECT_THROW(otra.exec("INSERT INTO T (NIF) VALUES ('2')"), RuntimeError);
        {
            Database::ReadTransaction dentro(db);
            EXPECT_EQ(db.transactionDepth(), 1);
        }
        EXPECT_FALSE(sqlite3_get_autocommit(db.handle()));
    }
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_TRUE(sqlite3_get_autocommit(db.handle()));
    otra.exec("INSERT INTO T (NIF) VALUES ('2')");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 2);
}
