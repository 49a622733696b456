// Backup and restore of the main window on a temporary program folder: the
// real network manager, connections and message texts; the backup component
// real or recording.
#include "startup/CopiasSeguridad.h"
#include "../installation/ProbeProcess.h"
#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/GestorMensajesBD.h"
#include "components/impl/copias/GestorCopiasSqlite.h"
#include "core/Database.h"
#include "core/ProgramPaths.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "installation/clsGestorRed.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace QARNO_MAIN;

namespace {

// The caption given to the test window. caja expects it as the title of the boxes the backup code
// shows.
const QString kCaption = QStringLiteral("I.V.A. 2005-2007 (v6.0)");
// The expected message texts in Castellano. In the box, kPAN33 is followed by a space and the
// backup file's path.
const QString kPAN6 =
    QStringLiteral("Hay otros usuarios trabajando con el programa. Inténtelo cuando hayan salido todos.");
const QString kPAN33 = QStringLiteral("La copia de seguridad se ha realizado correctamente:");
const QString kPAN34 = QStringLiteral("La copia de seguridad se ha recuperado correctamente.");
const QString kPAN35 = QStringLiteral("No se ha podido realizar la copia de seguridad.");
const QString kPAN36 = QStringLiteral("No se ha podido recuperar la copia de seguridad.");

// A connection whose next closings fail.
class ConexionQueNoCierra : public ConexionBDSqlite {
public:
    // The number of upcoming Cerrar calls that fail. Each failure counts it down, so with 1 only
    // the next close throws and the one after succeeds.
    int fallos = 0;
    void Cerrar() override {
        if (fallos > 0) {
            --fallos;
            throw RuntimeError(QStringLiteral("la base de datos está ocupada"));
        }
        ConexionBDSqlite::Cerrar();
    }
};

// A program folder with its working folder, the globals of a started
// program, and this copy registered for network use.
struct Entorno {
    TempProgramFolder programa;
    // This relies on declaration order: programa is built before trabajo reads a path from it.
    QString trabajo = programa.file(QStringLiteral("trabajo"));
    VarGlobal g;
    FakePrompts prompts;
    QWidget ventana;
    std::shared_ptr<clsGestorRed> red = std::make_shared<clsGestorRed>();
    // Kept as the concrete type so a test can set fallos on the same object the program uses as
    // objBDEscritura.
    std::shared_ptr<ConexionQueNoCierra> escritura = std::make_shared<ConexionQueNoCierra>();

    Entorno() {
        // Unexpected prompts are tolerated; the tests compare the whole list of boxes through
        // cajas instead.
        prompts.allowUnexpected(true); // the boxes are compared as a whole
        QDir().mkpath(trabajo);
        programa.copyFromBuild(QStringLiteral("QARNOR06.MDB"));
        for (const char* nombre : {"QARNOW06.MDB", "QARNON06.MDB"}) {
            EXPECT_TRUE(
                QFile::copy(buildProgramPath(QLatin1String(nombre)), enTrabajo(QLatin1String(nombre))));
            // The copies are made writable by their owner so the program can store into them and
            // the restore can replace them.
            QFile(enTrabajo(QLatin1String(nombre))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        ventana.setWindowTitle(kCaption);
        g.strRutaTrabajo = trabajo;
        auto lectura = std::make_shared<ConexionBDSqlite>();
        EXPECT_TRUE(lectura->booAbrir(programa.file(QStringLiteral("QARNOR06.MDB")), 0, true));
        g.objBDLectura = lectura;
        EXPECT_TRUE(escritura->booAbrir(enTrabajo(QStringLiteral("QARNOW06.MDB")), 0, false));
        g.objBDEscritura = escritura;
        auto mensajes = std::make_shared<GestorMensajesBD>();
        EXPECT_TRUE(mensajes->booInicializar(programa.file(QStringLiteral("QARNOR06.MDB")), "IVA", "IVA"));
        g.objGestorMensajes = mensajes;
        // As in a started program, the network manager keeps its users in the working folder's
        // _Usuarios and connects to the network database with shared access.
        EXPECT_TRUE(red->booInicializar(enTrabajo(QStringLiteral("_Usuarios"))));
        red->strBD_RED = enTrabajo(QStringLiteral("QARNON06.MDB"));
        EXPECT_TRUE(red->booConectarAccesoCompartido());
        g.objGestorRed = red;
    }
    QString enTrabajo(const QString& nombre) const { return trabajo + QLatin1Char('/') + nombre; }

    // Through the program's own connection.
    void insertar(const QString& nif) {
        // The row goes in through objBDEscritura, the same connection the backup code closes and
        // reopens.
        ASSERT_TRUE(g.objBDEscritura->booEjecutar(
            SentenciaSQL(QStringLiteral("INSERT INTO PERSONAS (NIF) VALUES (?)"), {Value(nif)}), true, true));
    }
    QStringList consultar(const QString& sql) {
        Collection filas;
        EXPECT_TRUE(g.objBDEscritura->booConsultar(SentenciaSQL(sql), filas));
        QStringList out;
        // A Collection is 1-based: rows run from 1 to count, and item(1) of each row is its first
        // column.
        for (int i = 1; i <= filas.count(); ++i)
            out << filas.objectAt<Collection>(i)->item(1).toText();
        return out;
    }
    QStringList personas() { return consultar(QStringLiteral("SELECT NIF FROM PERSONAS ORDER BY NIF")); }
    int modulos() { return consultar(QStringLiteral("SELECT COUNT(*) FROM EPIG_310")).value(0).toInt(); }
    void vaciarModulos() {
        // Emptying EPIG_310 lets a test tell whether an operation refreshed the module tables;
        // modulos then turns positive again.
        ASSERT_TRUE(g.objBDEscritura->booEjecutar(SentenciaSQL("DELETE FROM EPIG_310"), true, false));
        ASSERT_EQ(modulos(), 0);
    }
    // The boxes shown, as "title|style|text".
    QStringList cajas() const {
        QStringList out;
        for (const auto& c : prompts.calls())
            if (c.kind == QLatin1String("message"))
                out << QStringLiteral("%1|%2|%3").arg(c.title).arg(c.style).arg(c.text);
        return out;
    }
    QString caja(const QString& texto) const { return kCaption + QStringLiteral("|64|") + texto; }
    // This copy is back on shared access with the user database open.
    void enSuEstado() {
        // Checked after every operation: whatever happened, exclusive access must be given up, the
        // user database reopened and the window enabled again.
        EXPECT_TRUE(red->booConectado());
        EXPECT_FALSE(red->exclusive());
        EXPECT_TRUE(g.objBDEscritura->booAbierta());
        EXPECT_TRUE(ventana.isEnabled());
    }
};

// A backup component that records how it was set up and what it was asked,
// and what the program's state was while it worked.
class CopiasGrabadas : public GestorCopias {
public:
    struct Guion {
        // preparar and realizar are the answers of booPrepararCopia and booRealizarCopia, cancelar
        // is the cancelled flag, ok is the restore's result, and alRecuperar runs at the end of a
        // restore.
        bool preparar = true;
        bool realizar = true;
        bool cancelar = false;
        bool ok = true;
        std::function<void()> alRecuperar = nullptr;
    };
    CopiasGrabadas(const Guion& guion, QStringList& registro, Entorno& e)
        : m_guion(guion), m_r(registro), m_e(e) {}

    TablasCopiaPtr objTablas() override {
        // The list is made on first request and kept, so RecuperarCopia lists the tables that the
        // code under test registered in it.
        if (!m_tablas) m_tablas = std::make_shared<TablasCopiaLista>();
        return m_tablas;
    }
    bool booPrepararCopia(const QString& sub, const QString& fichero) override {
        m_r << QStringLiteral("booPrepararCopia(%1,%2) %3").arg(sub, fichero, ajustes());
        return m_guion.preparar;
    }
    bool booRealizarCopia(QString& fichero, bool& cancelada) override {
        m_r << QStringLiteral("booRealizarCopia ") + estado();
        // The path is fixed, so in the "made" case the box ends with it.
        fichero = QStringLiteral("/copias/COP_IVA_2007_X.MDB");
        cancelada = m_guion.cancelar;
        return m_guion.realizar;
    }
    void RecuperarCopia(bool& cancelada, bool confirmar, bool& ok) override {
        QStringList tablas;
        for (int i = 1; m_tablas && i <= m_tablas->intNumeroTablas(); ++i)
            tablas << m_tablas->objTabla(i).strNombre + (m_tablas->objTabla(i).booDatosUsuario ? "+" : "-");
        QStringList adicionales;
        for (int i = 1; i <= colObjetosAdicionales.count(); ++i)
            adicionales << colObjetosAdicionales.item(i).toText();
        m_r << QStringLiteral("RecuperarCopia(%1) %2 bdl=%3 ini=%4 adicionales=%5 tablas=%6")
                   .arg(confirmar)
                   .arg(ajustes(), strBDLectura, strFicheroIni, adicionales.join(','), tablas.join(','))
            << QStringLiteral("durante ") + estado() +
                   QStringLiteral(" ventana=%1").arg(m_e.ventana.isEnabled());
        cancelada = m_guion.cancelar;
        ok = m_guion.ok;
        // As the real component does just before the swap.
        if (ok && !cancelada && antesDeSustituir) {
            try {
                antesDeSustituir();
            } catch (const RuntimeError& e) {
                m_r << QStringLiteral("no sustituida: ") + e.description();
                ok = false;
                return;
            }
            m_r << QStringLiteral("sustituida ") + estado();
        }
        // The hook runs whether or not a swap happened, except after a swap refused by an
        // exception.
        if (m_guion.alRecuperar) m_guion.alRecuperar();
    }
    QString strUltimoError() const override { return {}; }

private:
    QString ajustes() const {
        // Folders equal to the working folder print as "trabajo", so the expectations do not
        // depend on the temporary path.
        return QStringLiteral("idioma=%1 prefijo=%2 aplicacion=%3 ejercicio=%4 datos=%5 copia=%6")
            .arg(strIdioma, strPrefijo, strAplicacion)
            .arg(intEjercicio)
            .arg(strCarpetaDatos == m_e.trabajo ? "trabajo" : strCarpetaDatos)
            .arg(strCarpetaCopia == m_e.trabajo ? "trabajo" : strCarpetaCopia);
    }
    QString estado() const {
        // The booleans go through arg as integers, so they print as 1 or 0, as in "exclusivo=1
        // abierta=0".
        return QStringLiteral("exclusivo=%1 abierta=%2")
            .arg(m_e.red->exclusive())
            .arg(m_e.g.objBDEscritura->booAbierta());
    }
    Guion m_guion;
    QStringList& m_r;
    Entorno& m_e;
    TablasCopiaPtr m_tablas;
};

FabricaGestorCopias grabadas(const CopiasGrabadas::Guion& guion, QStringList& registro, Entorno& e) {
    // Each call of the returned factory logs "nuevo" and makes a fresh component. registro and e
    // are captured by reference and must outlive the factory; guion is copied.
    return [&, guion] {
        registro << QStringLiteral("nuevo");
        return std::make_unique<CopiasGrabadas>(guion, registro, e);
    };
}

// The tables the restore code must register, in order, because the list is compared as one joined
// string.
const QString kTablas =
    QStringLiteral("PERSONAS+,DECLARACIONES+,DEC_300+,DEC_310+,DEC_331+,DEC_390+,DEC_391+,LIBROS_FACTURAS+,"
                   "PRORRATA+,EMITIDAS+,RECIBIDAS+,RECTIFICADAS+,LISTA_NIF+,ABECEDARIO-,EPIG_310-,EPIG_391-,"
                   "LISTA_PERIODOS-,MOD_SS-,SELECCION_FACTURAS-,T_DESTINOS-,TIPO_RES-,T_VERSION-");

} // namespace

// The real backup component is used throughout. The module table is emptied before the backup and
// is full again after the restore, so the restore refreshes it from the reference database.
TEST(CopiasSeguridad, ABackupThenARestoreBringBackTheDataOfTheBackup) {
    Entorno e;
    e.insertar("11111111H");
    e.insertar("22222222J");
    e.vaciarModulos();

    // The folder chooser is answered with the working folder, so the backup file is written there.
    e.prompts.expectFile("chooseFolder", e.trabajo);
    e.prompts.expectMessage(kPAN33);
    HacerCopiaSeguridad(e.ventana, "C");
    // The backup's file name is not known in advance; the pattern finds the single file written.
    const QStringList ficheros = QDir(e.trabajo).entryList({"COP_IVA_2007_*.MDB"}, QDir::Files);
    ASSERT_EQ(ficheros.size(), 1);
    const QString copia = e.enTrabajo(ficheros.at(0));
    EXPECT_EQ(e.cajas(), QStringList{e.caja(kPAN33 + QLatin1Char(' ') + copia)});
    e.enSuEstado();

    e.insertar("33333333P");
    ASSERT_TRUE(e.g.objBDEscritura->booEjecutar(SentenciaSQL("DELETE FROM PERSONAS WHERE NIF = '11111111H'"),
                                                true, true));
    e.prompts.clear();
    e.prompts.expectFile("openFile", copia);
    // The confirmation box is answered Yes.
    e.prompts.expectMessage("Uneko datuak", Msg::Yes);
    e.prompts.expectMessage("Segurtasun-kopia behar bezala berreskuratu da.");
    RecuperarCopiaSeguridad(e.ventana, "E");
    EXPECT_EQ(e.cajas().last(), e.caja(QStringLiteral("Segurtasun-kopia behar bezala berreskuratu da.")));
    // What the program reads now is the backup, with the module tables refreshed.
    EXPECT_EQ(e.personas(), (QStringList{"11111111H", "22222222J"}));
    EXPECT_GT(e.modulos(), 0);
    e.enSuEstado();
}

TEST(CopiasSeguridad, WhileAnotherCopyIsConnectedNothingIsCopiedOrReplaced) {
    Entorno e;
    e.insertar("11111111H");
    // A second registration on the same user folder and network database acts as another user
    // connected at the same time.
    clsGestorRed otra;
    ASSERT_TRUE(otra.booInicializar(e.enTrabajo(QStringLiteral("_Usuarios"))));
    otra.strBD_RED = e.enTrabajo(QStringLiteral("QARNON06.MDB"));
    ASSERT_TRUE(otra.booConectarAccesoCompartido());
    const QStringList antes = QDir(e.trabajo).entryList(QDir::Files);
    QStringList registro;

    // Both operations are refused with PAN6 before any component is made: registro stays empty.
    HacerCopiaSeguridad(e.ventana, "C", grabadas({}, registro, e));
    EXPECT_EQ(e.cajas(), QStringList{e.caja(kPAN6)});
    e.enSuEstado();

    e.vaciarModulos();
    e.prompts.clear();
    RecuperarCopiaSeguridad(e.ventana, "C", grabadas({}, registro, e));
    EXPECT_EQ(e.cajas(), QStringList{e.caja(kPAN6)});
    e.enSuEstado();
    EXPECT_GT(e.modulos(), 0); // refreshed after a refused restore too

    EXPECT_TRUE(registro.isEmpty()); // no backup component was made
    // The unchanged folder listing shows that no backup was written and nothing was replaced.
    EXPECT_EQ(QDir(e.trabajo).entryList(QDir::Files), antes);
    e.insertar("22222222J");
    // The user database still takes rows after both refusals.
    EXPECT_EQ(e.personas(), (QStringList{"11111111H", "22222222J"}));
}

TEST(CopiasSeguridad, TheBackupComponentWorksWithExclusiveAccessAndTheDatabaseClosed) {
    struct Caso {
        const char* nombre;
        CopiasGrabadas::Guion guion;
        QStringList cajas;
        bool realizada;
    };
    // When preparation fails, booRealizarCopia is never called and no box is shown; a cancelled
    // backup also shows no box.
    const std::vector<Caso> casos = {
        {"made", {}, {kPAN33 + QStringLiteral(" /copias/COP_IVA_2007_X.MDB")}, true},
        {"cancelled", {.cancelar = true}, {}, true},
        {"failed", {.realizar = false}, {kPAN35}, true},
        {"not prepared", {.preparar = false}, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entorno e;
        QStringList registro;
        HacerCopiaSeguridad(e.ventana, "C", grabadas(c.guion, registro, e));
        // The backup passes an empty first argument, the prefix COP_IVA_2007, the application IVA
        // and the exercise 2007.
        QStringList esperado{"nuevo",
                             "booPrepararCopia(,QARNOW06.MDB) idioma=C prefijo=COP_IVA_2007 aplicacion=IVA "
                             "ejercicio=2007 datos=trabajo copia=trabajo"};
        // The backup itself runs with exclusive access and the user database closed.
        if (c.realizada) esperado << "booRealizarCopia exclusivo=1 abierta=0";
        EXPECT_EQ(registro, esperado);
        QStringList cajas;
        for (const QString& t : c.cajas)
            cajas << e.caja(t);
        EXPECT_EQ(e.cajas(), cajas);
        e.enSuEstado();
    }
}

TEST(CopiasSeguridad, TheRestoreComponentGetsTheTablesAndTheWindowIsDisabledWhileItWorks) {
    // The user database stays open while the component works, and is
    // closed only for the swap; the module tables of a database replaced or
    // kept by the user are refreshed, those of one a refused restore left as
    // it was are not written.
    struct Caso {
        const char* nombre;
        CopiasGrabadas::Guion guion;
        QStringList cajas;
        bool sustituida;
        bool refrescada;
    };
    const std::vector<Caso> casos = {
        {"restored", {}, {kPAN34}, true, true},
        {"cancelled", {.cancelar = true}, {}, false, true},
        {"failed", {.ok = false}, {kPAN36}, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entorno e;
        e.vaciarModulos();
        QStringList registro;
        RecuperarCopiaSeguridad(e.ventana, "C", grabadas(c.guion, registro, e));
        // confirmar prints as 1. A restore leaves the application empty and the exercise 0, unlike
        // a backup, and the window is disabled while the component works.
        QStringList esperado{
            "nuevo",
            "RecuperarCopia(1) idioma=C prefijo=COP_IVA_2007 aplicacion= ejercicio=0 datos=trabajo "
            "copia=trabajo bdl=" +
                e.programa.file("QARNOR06.MDB") + " ini=" + ProgramPaths::iniPath() +
                " adicionales=RESUMEN_DECLARANTES tablas=" + kTablas,
            "durante exclusivo=1 abierta=1 ventana=0"};
        // The swap alone happens with the database closed.
        if (c.sustituida) esperado << "sustituida exclusivo=1 abierta=0";
        EXPECT_EQ(registro, esperado);
        QStringList cajas;
        for (const QString& t : c.cajas)
            cajas << e.caja(t);
        EXPECT_EQ(e.cajas(), cajas);
        e.enSuEstado();
        // The tables are refreshed after a restore and after a cancellation, but not after a
        // failed restore.
        EXPECT_EQ(e.modulos() > 0, c.refrescada);
    }
}

TEST(CopiasSeguridad, AUserDatabaseThatDoesNotCloseIsNeverReplaced) {
    Entorno e;
    e.insertar("11111111H");
    e.escritura->fallos = 1;
    QStringList registro;
    RecuperarCopiaSeguridad(e.ventana, "C", grabadas({}, registro, e));
    // The four entries are "nuevo", the RecuperarCopia line, the "durante" line and the refusal.
    ASSERT_EQ(registro.size(), 4);
    EXPECT_EQ(registro.last(), QStringLiteral("no sustituida: la base de datos está ocupada"));
    EXPECT_EQ(e.cajas(), QStringList{e.caja(kPAN36)});
    e.enSuEstado();
    EXPECT_EQ(e.personas(), QStringList{"11111111H"});

    // Closing it again after the restore fails: the restore is not reported as done.
    Entorno f;
    CopiasGrabadas::Guion guion;
    // fallos is set only inside the hook, after the swap, so the close that fails is the one after
    // it. The box carries the exception's text under the entry's title instead of PAN34.
    guion.alRecuperar = [&] { f.escritura->fallos = 1; };
    RecuperarCopiaSeguridad(f.ventana, "C", grabadas(guion, registro, f));
    EXPECT_EQ(f.cajas(),
              QStringList{QStringLiteral("Recuperar Copia Seguridad|64|la base de datos está ocupada")});
    f.enSuEstado();
}

TEST(CopiasSeguridad, AUserDatabaseThatDoesNotOpenAgainIsReportedAndNothingIsStoredIntoNothing) {
    Entorno e;
    CopiasGrabadas::Guion guion;
    // Whatever the component did, the database is gone afterwards.
    guion.alRecuperar = [&] { QFile::remove(e.enTrabajo(QStringLiteral("QARNOW06.MDB"))); };
    QStringList registro;
    RecuperarCopiaSeguridad(e.ventana, "C", grabadas(guion, registro, e));
    const QStringList cajas = e.cajas();
    // There are two boxes: the restore reported done, then the failure to open the database again.
    ASSERT_EQ(cajas.size(), 2);
    EXPECT_EQ(cajas.at(0), e.caja(kPAN34));
    EXPECT_TRUE(cajas.at(1).startsWith(
        QStringLiteral("Recuperar Copia Seguridad|64|No se ha podido abrir de nuevo la "
                       "base de datos '") +
        e.enTrabajo(QStringLiteral("QARNOW06.MDB")) + QStringLiteral("'")))
        << cajas.at(1).toStdString();
    EXPECT_TRUE(cajas.at(1).endsWith(
        QStringLiteral("No se podrán guardar datos hasta que se reinicie el programa.")));
    EXPECT_FALSE(e.g.objBDEscritura->booAbierta());
    // The database stays closed and refuses writes. The file check below shows that opening it
    // again did not create an empty database in its place.
    EXPECT_FALSE(e.g.objBDEscritura->booEjecutar(SentenciaSQL("INSERT INTO PERSONAS (NIF) VALUES ('X')"),
                                                 true, false));
    EXPECT_FALSE(QFile::exists(e.enTrabajo(QStringLiteral("QARNOW06.MDB"))));
    EXPECT_FALSE(e.red->exclusive());

    // The same after a backup, in Basque.
    Entorno f;
    CopiasGrabadas::Guion copia;
    copia.preparar = false;
    // The database is removed before the backup. Preparation fails, so the only box is the reopen
    // failure, in Basque.
    QFile::remove(f.enTrabajo(QStringLiteral("QARNOW06.MDB")));
    HacerCopiaSeguridad(f.ventana, "E", grabadas(copia, registro, f));
    ASSERT_EQ(f.cajas().size(), 1);
    EXPECT_TRUE(f.cajas().at(0).startsWith(QStringLiteral("Hacer copia seguridad|64|Ezin izan da '")));
    EXPECT_FALSE(f.g.objBDEscritura->booAbierta());
}

// Another process holds all of SQLite's lock bytes of the user database for
// longer than the restore waits: the restore is refused as in use, in
// either language, with no box about opening the database again; the
// program's connection is the one it had, and once the other process lets
// go the next store works, and so does a restore.
TEST(CopiasSeguridad, ARestoreRefusedForADatabaseInUseKeepsTheProgramsConnection) {
    struct Idioma {
        const char* codigo;
        const char* pregunta;
        const char* enUso;
    };
    for (const Idioma& idioma :
         {Idioma{"C", "¿Desea continuar?", "La base de datos '%1' está en uso."},
          Idioma{"E", "Jarraitu nahi duzu?", "'%1' datu-basea erabiltzen ari dira."}}) {
        SCOPED_TRACE(idioma.codigo);
        const QString codigo = QLatin1String(idioma.codigo);
        Entorno e;
        e.insertar("11111111H");
        e.prompts.expectFile("chooseFolder", e.trabajo);
        HacerCopiaSeguridad(e.ventana, codigo);
        const QStringList copias = QDir(e.trabajo).entryList({"COP_IVA_2007_*.MDB"}, QDir::Files);
        ASSERT_EQ(copias.size(), 1);
        e.insertar("22222222J");
        const QString bd = e.enTrabajo(QStringLiteral("QARNOW06.MDB"));
        // The program's database handle, compared after the refusal to show that the same
        // connection was kept.
        const DatabasePtr conexion = e.g.objBDEscritura->dbBaseDatos();
        const auto gestor = [] {
            auto g = std::make_unique<GestorCopiasSqlite>();
            // The component gives up after 1000 ms, while the probe holds its locks until it is
            // told SEGUIR.
            g->intEsperaMs = 1000;
            return g;
        };

        Probe otro;
        otro.send(QStringLiteral("BLOQUEAR %1 0 512").arg(bd));
        // The probe is a separate process; the test waits up to 30 seconds for its note.
        ASSERT_TRUE(otro.waitForNote(QStringLiteral("bloqueado"), 30000))
            << otro.boxes().join('\n').toStdString();
        e.prompts.clear();
        e.prompts.expectFile("openFile", e.enTrabajo(copias.at(0)));
        e.prompts.expectMessage(QString::fromUtf8(idioma.pregunta), Msg::Yes);
        RecuperarCopiaSeguridad(e.ventana, codigo, gestor);
        const QStringList cajas = e.cajas();
        // There are three boxes: the question, the in-use box and PAN36.
        ASSERT_EQ(cajas.size(), 3) << cajas.join('\n').toStdString();
        EXPECT_TRUE(cajas.at(1).endsWith(QLatin1Char('|') + QString::fromUtf8(idioma.enUso).arg(bd)))
            << cajas.at(1).toStdString();
        EXPECT_EQ(cajas.at(2), e.caja(strObtenerMensaje(QStringLiteral("PAN"), 36, codigo)));
        e.enSuEstado();
        EXPECT_EQ(e.g.objBDEscritura->dbBaseDatos(), conexion);

        otro.send(QStringLiteral("SEGUIR"));
        EXPECT_EQ(otro.reply(), QStringLiteral("1"));
        e.insertar("33333333P");
        EXPECT_EQ(e.personas(), (QStringList{"11111111H", "22222222J", "33333333P"}));

        e.prompts.clear();
        e.prompts.expectFile("openFile", e.enTrabajo(copias.at(0)));
        e.prompts.expectMessage(QString::fromUtf8(idioma.pregunta), Msg::Yes);
        RecuperarCopiaSeguridad(e.ventana, codigo, gestor);
        EXPECT_EQ(e.cajas().last(), e.caja(strObtenerMensaje(QStringLiteral("PAN"), 34, codigo)));
        // The second restore goes through, and the backup held only the first NIF.
        EXPECT_EQ(e.personas(), QStringList{"11111111H"});
        e.enSuEstado();
    }
}

// Another program switches the user database to WAL mode, stores a row and
// closes, cleanly, while this program has it open; the program reads it,
// and so holds it in that mode. The restore from the main window goes
// through all the same, in either language: the program's own connection
// never keeps it out. The restored database has a rollback journal, and
// the program stores into it.
TEST(CopiasSeguridad, ARestoreGoesThroughAfterAnotherProgramLeftTheDatabaseInWalMode) {
    for (const auto& [codigo, pregunta] :
         {std::pair{"C", "¿Desea continuar?"}, std::pair{"E", "Jarraitu nahi duzu?"}}) {
        SCOPED_TRACE(codigo);
        Entorno e;
        e.insertar("11111111H");
        e.prompts.expectFile("chooseFolder", e.trabajo);
        HacerCopiaSeguridad(e.ventana, QLatin1String(codigo));
        const QStringList copias = QDir(e.trabajo).entryList({"COP_IVA_2007_*.MDB"}, QDir::Files);
        ASSERT_EQ(copias.size(), 1);
        const QString bd = e.enTrabajo(QStringLiteral("QARNOW06.MDB"));
        {
            sqlite3* otro = nullptr;
            // A raw SQLite connection, separate from the program's connection.
            ASSERT_EQ(sqlite3_open(QFile::encodeName(bd).constData(), &otro), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(
                          otro, "PRAGMA journal_mode=WAL; INSERT INTO PERSONAS (NIF) VALUES ('22222222J');",
                          nullptr, nullptr, nullptr),
                      SQLITE_OK);
            ASSERT_EQ(sqlite3_close(otro), SQLITE_OK);
        }
        // The program's connection reads the row stored by the other connection after the switch
        // to WAL.
        EXPECT_EQ(e.personas(), (QStringList{"11111111H", "22222222J"}));

        e.prompts.clear();
        e.prompts.expectFile("openFile", e.enTrabajo(copias.at(0)));
        e.prompts.expectMessage(QString::fromUtf8(pregunta), Msg::Yes);
        RecuperarCopiaSeguridad(e.ventana, QLatin1String(codigo), [] {
            auto g = std::make_unique<GestorCopiasSqlite>();
            g->intEsperaMs = 1000;
            return g;
        });
        const QStringList cajas = e.cajas();
        // There are two boxes: the question and PAN34.
        ASSERT_EQ(cajas.size(), 2) << cajas.join('\n').toStdString();
        EXPECT_EQ(cajas.at(1), e.caja(strObtenerMensaje(QStringLiteral("PAN"), 34, QLatin1String(codigo))));
        e.enSuEstado();
        EXPECT_EQ(e.personas(), QStringList{"11111111H"});
        e.insertar("33333333P");
        EXPECT_EQ(e.personas(), (QStringList{"11111111H", "33333333P"}));
        // The file format's journal versions: 1 for a rollback journal, 2 for WAL.
        QFile fichero(bd);
        ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
        // Bytes 18 and 19 of the SQLite header are the write and read format versions, so both
        // being 1 means a rollback journal. No -wal file may be left either.
        EXPECT_EQ(fichero.read(20).mid(18), QByteArray("\x01\x01", 2));
        EXPECT_FALSE(QFileInfo::exists(bd + QStringLiteral("-wal")));
    }
}
