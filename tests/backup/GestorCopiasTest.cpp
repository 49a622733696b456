// Our backup component on real database files: consistent backups of a
// database in use, and restores that replace the database wholly or not at all.
#include "../installation/ProbeProcess.h"
#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/GestorConexionesSQLBD.h"
#include "components/impl/copias/GestorCopiasSqlite.h"
#include "core/Database.h"
#include "core/LockedFile.h"
#include "core/StandardTexts.h"
#include "installation/SafeFiles.h"
#include "support/Danos.h"
#include "support/EsquemaAnterior.h"
#include "support/FakePrompts.h"
#include "support/SinPasarPermisos.h"
#include "support/TestFolders.h"

#include <QCryptographicHash>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kPrefijo = QStringLiteral("COP_IVA_2007");

void insertar(Database& db, const QString& nif) {
    db.exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)"),
            {Value(nif), Value("N " + nif)});
}

void insertar(const QString& ruta, const QString& nif) {
    Database db;
    db.open(ruta, Database::OpenMode::ReadWrite);
    insertar(db, nif);
}

// A data folder holding a user database, and a folder for backups.
struct Carpetas {
    QTemporaryDir dir;
    QString datos = dir.filePath(QStringLiteral("datos"));
    QString copias = dir.filePath(QStringLiteral("copias"));

    Carpetas() {
        QDir().mkpath(datos);
        QDir().mkpath(copias);
        for (const char* nombre : {"QARNOW06.MDB", "QARNON06.MDB"}) {
            const QString destino = datos + QLatin1Char('/') + QLatin1String(nombre);
            EXPECT_TRUE(QFile::copy(buildProgramPath(QLatin1String(nombre)), destino));
            QFile(destino).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    QString bd() const { return datos + QStringLiteral("/QARNOW06.MDB"); }

    std::unique_ptr<GestorCopiasSqlite> gestor(const QString& prefijo = kPrefijo) const {
        auto g = std::make_unique<GestorCopiasSqlite>();
        g->strPrefijo = prefijo;
        g->strAplicacion = QStringLiteral("IVA");
        g->intEjercicio = 2007;
        g->strCarpetaDatos = datos;
        g->strCarpetaCopia = copias;
        g->strBDLectura = buildProgramPath(QStringLiteral("QARNOR06.MDB"));
        bool ok = false;
        for (const char* tabla : {"PERSONAS", "DECLARACIONES", "DEC_300", "DEC_310", "DEC_331", "DEC_390",
                                  "DEC_391", "LIBROS_FACTURAS", "PRORRATA"})
            g->objTablas()->AgregarTabla(QLatin1String(tabla), true, ok);
        g->objTablas()->AgregarTabla(QStringLiteral("T_VERSION"), false, ok);
        return g;
    }

    // Makes a backup of the database, answering the folder chooser.
    QString copia(FakePrompts& prompts, const QString& prefijo = kPrefijo,
                  const QDateTime& cuando = {}) const {
        auto g = gestor(prefijo);
        if (cuando.isValid()) g->ahora = [cuando] { return cuando; };
        EXPECT_TRUE(g->booPrepararCopia(QString(), QStringLiteral("QARNOW06.MDB")));
        prompts.expectFile("chooseFolder", copias);
        QString fichero;
        bool cancelada = true;
        EXPECT_TRUE(g->booRealizarCopia(fichero, cancelada)) << g->strUltimoError().toStdString();
        EXPECT_FALSE(cancelada);
        return fichero;
    }
    // A backup that holds 11111111H, and 99999999R stored after it: a
    // restore takes the later one away.
    QString copiaConUnaPersonaDespues(FakePrompts& prompts) const {
        insertar(bd(), "11111111H");
        const QString fichero = copia(prompts);
        insertar(bd(), "99999999R");
        return fichero;
    }
};

QStringList personas(const QString& ruta) {
    Database db;
    db.open(ruta, Database::OpenMode::ReadOnly);
    QStringList out;
    for (const auto& fila : db.query(QStringLiteral("SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NIF")).rows)
        out << fila[0].toText() + QLatin1Char('|') + fila[1].toText();
    return out;
}

QByteArray huella(const QString& ruta) {
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The file's permission bits.
unsigned modo(const QString& ruta) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(ruta).constData(), &st), 0);
    return st.st_mode & 0777;
}

QStringList ficheros(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::Files, QDir::Name);
}

// Restores the backup fichero with g, the user confirming.
testing::AssertionResult recuperada(GestorCopiasSqlite& g, FakePrompts& prompts, const QString& fichero) {
    prompts.expectFile("openFile", fichero);
    prompts.expectMessage("¿Desea continuar?", Msg::Yes);
    bool cancelada = true, ok = false;
    g.RecuperarCopia(cancelada, true, ok);
    if (ok && !cancelada) return testing::AssertionSuccess();
    return testing::AssertionFailure() << g.strUltimoError().toStdString();
}

const std::pair<const char*, const char*> kEnUso{"La base de datos '%1' está en uso.",
                                                 "'%1' datu-basea erabiltzen ari dira."};

// The restore of fichero, confirmed, is refused in each language with its
// text of textos ("%1": the user database), and leaves nothing behind.
void rechazadaEnCadaIdioma(const Carpetas& c, FakePrompts& prompts, const QString& fichero,
                           const std::pair<const char*, const char*>& textos) {
    for (const auto& [idioma, texto] : {std::pair{"C", textos.first}, {"E", textos.second}}) {
        SCOPED_TRACE(idioma);
        const QString esperado = QString::fromUtf8(texto).arg(c.bd());
        auto g = c.gestor();
        g->strIdioma = QLatin1String(idioma);
        g->intEsperaMs = 100;
        prompts.expectFile("openFile", fichero);
        prompts.expectMessage("", Msg::Yes);
        prompts.expectMessage(esperado);
        bool cancelada = true, ok = true;
        g->RecuperarCopia(cancelada, true, ok);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(cancelada);
        EXPECT_EQ(g->strUltimoError(), esperado);
        EXPECT_FALSE(ficheros(c.datos).contains(QStringLiteral("QARNOW06.MDB-rec")));
    }
}

bool relojPuesto() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

} // namespace

TEST(GestorCopias, ABackupOfADatabaseInUseRestoresExactlyTheRowsCommittedWhenItWasMade) {
    Carpetas c;
    FakePrompts prompts;
    Database escritor;
    escritor.open(c.bd(), Database::OpenMode::ReadWrite);
    insertar(escritor, "11111111H");
    insertar(escritor, "22222222J");
    // Another connection is in the middle of a write while the backup is made.
    escritor.exec(QStringLiteral("BEGIN IMMEDIATE"));
    insertar(escritor, "33333333P");

    const QString fichero = c.copia(prompts, kPrefijo, QDateTime(QDate(2007, 6, 30), QTime(10, 11, 12)));
    EXPECT_EQ(prompts.last().title, QStringLiteral("Carpeta de la copia de seguridad"));
    EXPECT_EQ(prompts.last().text, c.copias);
    EXPECT_EQ(fichero, c.copias + QStringLiteral("/COP_IVA_2007_20070630_101112.MDB"));
    EXPECT_EQ(modo(fichero), 0600);
    // A second backup in the same second gets a name of its own.
    EXPECT_EQ(c.copia(prompts, kPrefijo, QDateTime(QDate(2007, 6, 30), QTime(10, 11, 12))),
              c.copias + QStringLiteral("/COP_IVA_2007_20070630_101112_2.MDB"));

    escritor.exec(QStringLiteral("COMMIT"));
    insertar(escritor, "44444444A");
    escritor.exec(QStringLiteral("DELETE FROM PERSONAS WHERE NIF = '11111111H'"));
    escritor.close();
    ASSERT_EQ(personas(c.bd()),
              (QStringList{"22222222J|N 22222222J", "33333333P|N 33333333P", "44444444A|N 44444444A"}));

    auto g = c.gestor();
    g->strIdioma = QStringLiteral("C");
    prompts.expectFile("openFile", fichero);
    prompts.expectMessage("de la copia de seguridad del 30/06/2007 10:11. ¿Desea continuar?", Msg::Yes);
    bool cancelada = true, ok = false;
    g->RecuperarCopia(cancelada, true, ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(cancelada);
    EXPECT_EQ(prompts.calls().at(prompts.calls().size() - 2).text, c.copias); // the chooser starts there

    EXPECT_EQ(personas(c.bd()), (QStringList{"11111111H|N 11111111H", "22222222J|N 22222222J"}));
    Database restaurada;
    restaurada.open(c.bd(), Database::OpenMode::ReadOnly);
    EXPECT_EQ(restaurada.query("PRAGMA integrity_check").rows.at(0).at(0).toText(), QStringLiteral("ok"));
    EXPECT_FALSE(restaurada.tableExists(QString::fromLatin1(GestorCopiasSqlite::kEtiqueta)));
    EXPECT_EQ(modo(c.bd()), 0600);
    EXPECT_EQ(ficheros(c.datos), (QStringList{"QARNON06.MDB", "QARNOW06.MDB"})); // nothing left behind
}

TEST(GestorCopias, ARestoreFromAnythingButASoundBackupOfThisProgramIsRefusedAndChangesNothing) {
    Carpetas c;
    FakePrompts prompts;
    // Enough rows for the tables to span many pages.
    {
        Database db;
        db.open(c.bd(), Database::OpenMode::ReadWrite);
        Database::Transaction t(db);
        for (int i = 0; i < 3000; ++i)
            insertar(db, QStringLiteral("%1X").arg(i, 8, 10, QLatin1Char('0')));
        t.commit();
    }
    const QString buena = c.copia(prompts);
    // In a local installation the data folder is the program folder: the
    // program and its settings lie beside the database.
    const QString programa = c.datos + QStringLiteral("/QARNO06");
    const QString ini = c.datos + QStringLiteral("/QARNO06.INI");
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x7f"
                           "ELF\x02\x01\x01") +
                QByteArray(4096, '\x01'));
    }
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Opciones]\r\nIdioma=C\r\n");
    }
    QTemporaryDir fuera;
    const QString ajeno = fuera.filePath(QStringLiteral("QARNOW06.MDB"));
    ASSERT_TRUE(QFile::copy(c.bd(), ajeno));
    auto etiqueta = [](const QString& fichero) {
        return QStringLiteral("UPDATE COPIA_SEGURIDAD SET VALOR = '%1' WHERE CLAVE = 'FICHERO';")
            .arg(fichero);
    };
    auto variante = [&](const QString& nombre, const std::function<void(const QString&)>& cambio) {
        const QString ruta = c.copias + QLatin1Char('/') + nombre;
        EXPECT_TRUE(QFile::copy(buena, ruta));
        QFile(ruta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        cambio(ruta);
        return ruta;
    };
    auto sql = [](const QString& texto) {
        return [texto](const QString& ruta) {
            Database db;
            db.open(ruta, Database::OpenMode::ReadWrite);
            db.execScript(texto);
        };
    };
    // A model-300 return whole, with one column of its row holding valor.
    auto declaracion = [](const char* columna, const char* valor) {
        return QStringLiteral(
                   "INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, %1) "
                   "VALUES ('00000004X', '300', '2007', '1', 1, '%2'); INSERT INTO DEC_300 (DEC_NIF, "
                   "MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES ('00000004X', '300', '2007', '1', 1);")
            .arg(QLatin1String(columna), QLatin1String(valor));
    };
    // A return of the model whole (its row and its model's), of that year and period.
    auto devuelta = [](const char* modelo, const char* ejercicio, const char* periodo) {
        const std::string m = modelo;
        const char* parte = m == "310"   ? "DEC_310"
                            : m == "331" ? "DEC_331"
                            : m == "390" ? "DEC_390"
                            : m == "391" ? "DEC_391"
                                         : "DEC_300";
        QString s;
        for (const char* tabla : {"DECLARACIONES", parte})
            s += QStringLiteral("INSERT INTO %1 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
                                "('00000004X', '%2', '%3', '%4', 1); ")
                     .arg(QLatin1String(tabla), QLatin1String(modelo), QLatin1String(ejercicio),
                          QLatin1String(periodo));
        if (m == "390" || m == "391")
            s +=
                QStringLiteral("INSERT INTO LIBROS_FACTURAS (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                               "VALUES ('00000004X', '%1', '%2', '%3', 1); ")
                    .arg(QLatin1String(modelo), QLatin1String(ejercicio), QLatin1String(periodo));
        return s;
    };
    // An annual return whole (its row and its invoice books) under a sequence.
    auto anual = [](const char* modelo, int secuencia) {
        QString s;
        for (const char* tabla :
             {"DECLARACIONES", modelo == std::string("390") ? "DEC_390" : "DEC_391", "LIBROS_FACTURAS"})
            s += QStringLiteral("INSERT INTO %1 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
                                "('00000004X', '%2', '2007', '0', %3); ")
                     .arg(QLatin1String(tabla), QLatin1String(modelo))
                     .arg(secuencia);
        return s;
    };

    struct Caso {
        const char* nombre;
        QString fichero;
        const char* motivo;
    };
    const std::vector<Caso> casos = {
        {"not a database",
         variante("COP_IVA_2007_texto.MDB",
                  [](const QString& r) {
                      QFile f(r);
                      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                      f.write(QByteArray("esto no es una base de datos\n").repeated(200));
                  }),
         "no es una copia de seguridad de este programa"},
        {"damaged pages",
         variante("COP_IVA_2007_danada.MDB",
                  [](const QString& r) {
                      QFile f(r);
                      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                      const qint64 tam = f.size();
                      f.seek(tam / 2);
                      f.write(QByteArray(static_cast<int>(tam / 4), '\x5a'));
                  }),
         "está dañada"},
        {"the user database itself", c.bd(), "no es una copia de seguridad de este programa"},
        {"another program's backup", c.copia(prompts, QStringLiteral("COP_IVA_2006")),
         "no es una copia de seguridad de este programa"},
        {"a user table missing", variante("COP_IVA_2007_sinpersonas.MDB", sql("DROP TABLE PERSONAS;")),
         "le falta la tabla PERSONAS"},
        {"naming another database",
         variante("COP_IVA_2007_red.MDB", sql("UPDATE COPIA_SEGURIDAD SET VALOR = 'QARNON06.MDB' "
                                              "WHERE CLAVE = 'FICHERO';")),
         "no es una copia de seguridad de este programa"},
        {"naming a path",
         variante("COP_IVA_2007_ruta.MDB", sql("UPDATE COPIA_SEGURIDAD SET VALOR = '../QARNOW06.MDB' "
                                               "WHERE CLAVE = 'FICHERO';")),
         "no es una copia de seguridad de este programa"},
        {"naming the program", variante("COP_IVA_2007_exe.MDB", sql(etiqueta("QARNO06"))),
         "no es una copia de seguridad de este programa"},
        {"naming the settings", variante("COP_IVA_2007_ini.MDB", sql(etiqueta("QARNO06.INI"))),
         "no es una copia de seguridad de este programa"},
        {"naming a file outside the folder", variante("COP_IVA_2007_fuera.MDB", sql(etiqueta(ajeno))),
         "no es una copia de seguridad de este programa"},
        {"a view in place of a user table",
         variante("COP_IVA_2007_vista.MDB",
                  sql("DROP TABLE DECLARACIONES; CREATE VIEW DECLARACIONES AS SELECT NIF AS DEC_NIF FROM "
                      "PERSONAS;")),
         "DECLARACIONES no es una tabla de datos"},
        {"a view in place of an auxiliary table",
         variante("COP_IVA_2007_vista2.MDB",
                  sql("DROP TABLE T_VERSION; CREATE VIEW T_VERSION AS SELECT 'ESQUEMA' AS CLAVE, '1' AS "
                      "VALOR;")),
         "T_VERSION no es una tabla de datos"},
        {"a column we do not know",
         variante("COP_IVA_2007_columna.MDB", sql("ALTER TABLE PERSONAS ADD COLUMN CLAVE_BANCO TEXT;")),
         "la tabla PERSONAS tiene columnas que este programa no conoce (CLAVE_BANCO)"},
        {"a generated column",
         variante("COP_IVA_2007_generada.MDB",
                  sql("ALTER TABLE PERSONAS ADD COLUMN CALCULO TEXT GENERATED ALWAYS AS (NOMBRE || NIF);")),
         "tiene columnas que este programa no conoce (CALCULO)"},
        {"a newer schema",
         variante("COP_IVA_2007_nueva.MDB", sql("UPDATE T_VERSION SET VALOR = '4' WHERE CLAVE = 'ESQUEMA';")),
         "es de una versión más reciente del programa (versión de datos 4; este programa trabaja con la 3)"},
        {"rows our schema refuses",
         variante("COP_IVA_2007_nulos.MDB",
                  sql("CREATE TABLE P2 AS SELECT * FROM PERSONAS; DROP TABLE PERSONAS; "
                      "CREATE TABLE PERSONAS AS SELECT * FROM P2; DROP TABLE P2; "
                      "INSERT INTO PERSONAS SELECT * FROM PERSONAS WHERE NIF = '00000001X';")),
         "la tabla PERSONAS tiene dos filas con la misma clave."},
        {"a missing value",
         variante("COP_IVA_2007_vacio.MDB",
                  sql("CREATE TABLE P2 AS SELECT * FROM PERSONAS; DROP TABLE PERSONAS; "
                      "CREATE TABLE PERSONAS AS SELECT * FROM P2; DROP TABLE P2; "
                      "UPDATE PERSONAS SET NOMBRE = NULL WHERE NIF = '00000005X';")),
         "el campo NOMBRE de la tabla PERSONAS no tiene valor en alguna fila, y este programa necesita uno."},
        // Values the program cannot hold: refused whole, naming table and field, never cut.
        {"a name longer than its field",
         variante("COP_IVA_2007_largo.MDB",
                  sql("UPDATE PERSONAS SET NOMBRE = printf('%.*c', 2000000, 'A') WHERE NIF = '00001234X';")),
         "el campo NOMBRE de la tabla PERSONAS tiene un valor que este programa no admite"},
        {"a name one character too long",
         variante("COP_IVA_2007_61.MDB",
                  sql("UPDATE PERSONAS SET NOMBRE = printf('%.*c', 61, 'B') WHERE NIF = '00002999X';")),
         "el campo NOMBRE de la tabla PERSONAS"},
        {"a key stored as a blob",
         variante("COP_IVA_2007_blob.MDB",
                  sql("CREATE TABLE P2 AS SELECT * FROM PERSONAS; DROP TABLE PERSONAS; "
                      "CREATE TABLE PERSONAS AS SELECT * FROM P2; DROP TABLE P2; "
                      "UPDATE PERSONAS SET NIF = CAST('00000002W' AS BLOB) WHERE NIF = '00000002X';")),
         "el campo NIF de la tabla PERSONAS"},
        {"a real number in a text field",
         variante("COP_IVA_2007_real.MDB",
                  sql("CREATE TABLE P2 AS SELECT * FROM PERSONAS; DROP TABLE PERSONAS; "
                      "CREATE TABLE PERSONAS (NIF, NOMBRE); INSERT INTO PERSONAS SELECT NIF, NOMBRE FROM P2; "
                      "DROP TABLE P2; UPDATE PERSONAS SET NOMBRE = 1.5e300 WHERE NIF = '00000003X';")),
         "el campo NOMBRE de la tabla PERSONAS"},
        {"an amount that is no number",
         variante("COP_IVA_2007_importe.MDB",
                  sql("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, RG_BI4) "
                      "VALUES ('00000004X', '300', '2007', '1T', 1, '1e5');")),
         "el campo RG_BI4 de la tabla DECLARACIONES"},
        {"an amount with more digits than its field",
         variante("COP_IVA_2007_digitos.MDB",
                  sql("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, RG_BI4) "
                      "VALUES ('00000004X', '300', '2007', '1T', 1, '12345678901234.56');")),
         "el campo RG_BI4 de la tabla DECLARACIONES"},
        // Amounts only in the program's stored number form.
        {"an amount with two points",
         variante("COP_IVA_2007_puntos.MDB", sql(declaracion("RG_BI4", "1.2.3"))),
         "el campo RG_BI4 de la tabla DECLARACIONES"},
        {"an amount with two signs", variante("COP_IVA_2007_signos.MDB", sql(declaracion("RG_CT4", "--5"))),
         "el campo RG_CT4 de la tabla DECLARACIONES"},
        {"an amount of a sign alone", variante("COP_IVA_2007_signo.MDB", sql(declaracion("RG_BI7", "-"))),
         "el campo RG_BI7 de la tabla DECLARACIONES"},
        {"an amount with the sign behind",
         variante("COP_IVA_2007_detras.MDB", sql(declaracion("RG_BI16", "5-"))),
         "el campo RG_BI16 de la tabla DECLARACIONES"},
        {"an amount with a zero in front",
         variante("COP_IVA_2007_cero.MDB", sql(declaracion("RG_CT16", "05"))),
         "el campo RG_CT16 de la tabla DECLARACIONES"},
        {"an amount with more decimals than its field",
         variante("COP_IVA_2007_decimales.MDB", sql(declaracion("RG_CT7", "5.125"))),
         "el campo RG_CT7 de la tabla DECLARACIONES"},
        // Rows that do not belong together.
        {"an orphan row of model 331",
         variante("COP_IVA_2007_huerfana331.MDB",
                  sql("INSERT INTO DEC_331 (DEC_NIF, MODELO, EJERCICIO, PERIODO, "
                      "SECUENCIA) VALUES ('00000004X', '331', '2007', 'E', 1);")),
         "la fila de la tabla DEC_331 (DEC_NIF 00000004X, MODELO 331, EJERCICIO 2007, PERIODO E, SECUENCIA "
         "1) no "
         "tiene su declaración en la tabla DECLARACIONES (campos DEC_NIF, MODELO, EJERCICIO, PERIODO, "
         "SECUENCIA)."},
        {"an orphan row of model 390",
         variante("COP_IVA_2007_huerfana390.MDB",
                  sql("INSERT INTO DEC_390 (DEC_NIF, MODELO, EJERCICIO, PERIODO, "
                      "SECUENCIA) VALUES ('00000004X', '390', '2007', '0', 1);")),
         "la fila de la tabla DEC_390"},
        {"orphan pro-rata lines",
         variante("COP_IVA_2007_prorrata.MDB",
                  sql(anual("390", 1) + "INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN) VALUES "
                                        "('00000004X', '2007', 2, 1);")),
         "la línea de prorrata de la tabla PRORRATA (DEC_NIF 00000004X, EJERCICIO 2007, SECUENCIA 2, ORDEN "
         "1) no "
         "pertenece a ninguna declaración del modelo 390"},
        {"a 391 without its row",
         variante("COP_IVA_2007_sin391.MDB",
                  sql("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
                      "('00000004X', '391', '2007', '0', 1); INSERT INTO LIBROS_FACTURAS (DEC_NIF, MODELO, "
                      "EJERCICIO, PERIODO, SECUENCIA) VALUES ('00000004X', '391', '2007', '0', 1);")),
         "la declaración de la tabla DECLARACIONES (DEC_NIF 00000004X, MODELO 391, EJERCICIO 2007, PERIODO "
         "0, "
         "SECUENCIA 1) no tiene su fila en la tabla DEC_391 (campos DEC_NIF, MODELO, EJERCICIO, PERIODO, "
         "SECUENCIA)."},
        {"a negative sequence", variante("COP_IVA_2007_negativa.MDB", sql(anual("390", -2))),
         "el campo SECUENCIA de la tabla DECLARACIONES tiene un número de secuencia que no es positivo"},
        {"a part of another model",
         variante(
             "COP_IVA_2007_ajena.MDB",
             sql("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
                 "('00000004X', '331', '2007', 'E', 1); INSERT INTO DEC_331 (DEC_NIF, MODELO, EJERCICIO, "
                 "PERIODO, SECUENCIA) VALUES ('00000004X', '331', '2007', 'E', 1); INSERT INTO DEC_300 "
                 "(DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES ('00000004X', '331', '2007', "
                 "'E', 1);")),
         "el campo MODELO de la tabla DEC_300 tiene un modelo que no corresponde a esa tabla"},
        {"a model the program does not know",
         variante("COP_IVA_2007_modelo.MDB",
                  sql("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
                      "('00000004X', '303', '2007', '1', 1);")),
         "el campo MODELO de la tabla DECLARACIONES tiene un modelo que este programa no conoce"},
        {"a number beyond the program's integers",
         variante("COP_IVA_2007_entero.MDB",
                  sql("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                      "VALUES ('00000004X', '300', '2007', '1T', 4294967296);")),
         "el campo SECUENCIA de la tabla DECLARACIONES"},
        {"a text in a number field",
         variante("COP_IVA_2007_texto_entero.MDB",
                  sql("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                      "VALUES ('00000004X', '300', '2007', '1T', 'uno');")),
         "el campo SECUENCIA de la tabla DECLARACIONES"},
        // Rows no box, list or dialog of the program could have written.
        {"a year that is no number",
         variante("COP_IVA_2007_anio_abcd.MDB", sql(devuelta("300", "abcd", "1"))),
         "el campo EJERCICIO de la tabla DECLARACIONES tiene un ejercicio que este programa no admite "
         "(DEC_NIF "
         "00000004X, MODELO 300, EJERCICIO abcd, PERIODO 1, SECUENCIA 1)."},
        {"a year with a blank in front",
         variante("COP_IVA_2007_anio_blanco.MDB", sql(devuelta("300", " 2007", "1"))),
         "el campo EJERCICIO de la tabla DECLARACIONES tiene un ejercicio que este programa no admite"},
        {"a year followed by letters",
         variante("COP_IVA_2007_anio_letras.MDB", sql(devuelta("390", "2005abc", "0"))),
         "el campo EJERCICIO de la tabla DECLARACIONES tiene un ejercicio que este programa no admite"},
        {"a year before the program's",
         variante("COP_IVA_2007_anio_2004.MDB", sql(devuelta("390", "2004", "0"))),
         "el campo EJERCICIO de la tabla DECLARACIONES"},
        {"a year after the program's",
         variante("COP_IVA_2007_anio_2008.MDB", sql(devuelta("300", "2008", "1"))),
         "el campo EJERCICIO de la tabla DECLARACIONES"},
        {"an amount of 12 integer digits",
         variante("COP_IVA_2007_doce.MDB", sql(declaracion("RG_BI4", "123456789012"))),
         "el campo RG_BI4 de la tabla DECLARACIONES tiene un valor que este programa no admite"},
        {"an amount of 15 integer digits",
         variante("COP_IVA_2007_quince.MDB", sql(declaracion("ID_DIF", "-123456789012345"))),
         "el campo ID_DIF de la tabla DECLARACIONES tiene un valor que este programa no admite"},
        // A sign only where a box of the field takes one, and no more digits than the box keeps.
        {"a pro-rata total below zero",
         variante("COP_IVA_2007_prorrata_menos.MDB",
                  sql(anual("390", 1) +
                      "INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, IMP_TOT) "
                      "VALUES ('00000004X', '2007', 1, 1, '-5');")),
         "el campo IMP_TOT de la tabla PRORRATA tiene un valor que este programa no admite"},
        {"a pro-rata deductible amount below zero",
         variante("COP_IVA_2007_deducible_menos.MDB",
                  sql(anual("390", 1) +
                      "INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, IMP_DED) "
                      "VALUES ('00000004X', '2007', 1, 1, '-0.01');")),
         "el campo IMP_DED de la tabla PRORRATA tiene un valor que este programa no admite"},
        {"a pro-rata total of 14 integer digits",
         variante("COP_IVA_2007_prorrata_catorce.MDB",
                  sql(anual("390", 1) +
                      "INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, IMP_TOT) "
                      "VALUES ('00000004X', '2007', 1, 1, '12345678901234');")),
         "el campo IMP_TOT de la tabla PRORRATA tiene un valor que este programa no admite"},
        {"negative units of a 310",
         variante("COP_IVA_2007_unidades_menos.MDB",
                  sql(devuelta("310", "2007", "1") + "UPDATE DEC_310 SET MODULO_1_1 = '-5';")),
         "el campo MODULO_1_1 de la tabla DEC_310 tiene un valor que este programa no admite"},
        {"a negative percentage of a territory",
         variante("COP_IVA_2007_territorio_menos.MDB",
                  sql(devuelta("390", "2007", "0") + "UPDATE DEC_390 SET POR_COM = '-5';")),
         "el campo POR_COM de la tabla DEC_390 tiene un valor que este programa no admite"},
        // A figure the tax component computes takes a sign only where a computation can give it one:
        // not a percentage or an index of the year's tables, a fixed rate, or a sum of percentages.
        {"a negative payment percentage of an activity",
         variante("COP_IVA_2007_porcen_epi.MDB",
                  sql(devuelta("310", "2007", "1") + "UPDATE DEC_310 SET PORCEN_EPI_1 = '-1';")),
         "el campo PORCEN_EPI_1 de la tabla DEC_310 tiene un valor que este programa no admite"},
        {"a negative payment percentage of an agricultural activity",
         variante("COP_IVA_2007_porcen_act.MDB",
                  sql(devuelta("310", "2007", "2") + "UPDATE DEC_310 SET PORCEN_ACT_2 = '-0.5';")),
         "el campo PORCEN_ACT_2 de la tabla DEC_310 tiene un valor que este programa no admite"},
        {"a negative index of quota of a 310",
         variante("COP_IVA_2007_ind_cuota.MDB",
                  sql(devuelta("310", "2007", "3") + "UPDATE DEC_310 SET IND_CUOTA_3 = '-2';")),
         "el campo IND_CUOTA_3 de la tabla DEC_310 tiene un valor que este programa no admite"},
        {"a negative tax rate of a 310",
         variante("COP_IVA_2007_tipo310.MDB",
                  sql(devuelta("310", "2007", "4") + "UPDATE DEC_310 SET TIPO = '-16';")),
         "el campo TIPO de la tabla DEC_310 tiene un valor que este programa no admite"},
        {"a negative total of the territories' percentages",
         variante("COP_IVA_2007_por_tot.MDB",
                  sql(devuelta("390", "2007", "0") + "UPDATE DEC_390 SET POR_TOT = '-100';")),
         "el campo POR_TOT de la tabla DEC_390 tiene un valor que este programa no admite"},
        {"a negative percentage of the minimum quota",
         variante("COP_IVA_2007_cuota_min.MDB",
                  sql(devuelta("391", "2007", "0") + "UPDATE DEC_391 SET PORCENT_CUOTA_MIN_4 = '-1';")),
         "el campo PORCENT_CUOTA_MIN_4 de la tabla DEC_391 tiene un valor que este programa no admite"},
        {"a negative seasonal index",
         variante("COP_IVA_2007_ind_temp.MDB",
                  sql(devuelta("391", "2007", "0") + "UPDATE DEC_391 SET IND_TEMP_5 = '-0.1';")),
         "el campo IND_TEMP_5 de la tabla DEC_391 tiene un valor que este programa no admite"},
        // A season empties the correction index: the rule that does so gives nothing below zero.
        {"a negative correction index of a 310 with a season",
         variante(
             "COP_IVA_2007_ind_corr_temporada.MDB",
             sql(devuelta("310", "2007", "2") + "UPDATE DEC_310 SET ACT_TEMP_1 = '1', IND_CORR_1 = '-0.5';")),
         "el campo IND_CORR_1 de la tabla DEC_310 tiene un valor que este programa no admite"},
        {"a negative index of quota of a 391",
         variante("COP_IVA_2007_ind_cuota391.MDB",
                  sql(devuelta("391", "2007", "0") + "UPDATE DEC_391 SET IND_CUOTA_1 = '-3';")),
         "el campo IND_CUOTA_1 de la tabla DEC_391 tiene un valor que este programa no admite"},
        {"a negative tax rate of a 391",
         variante("COP_IVA_2007_tipo391.MDB",
                  sql(devuelta("391", "2007", "0") + "UPDATE DEC_391 SET TIPO_IVA_DEVENGADO = '-16';")),
         "el campo TIPO_IVA_DEVENGADO de la tabla DEC_391 tiene un valor que este programa no admite"},
        // A mark holds only what a page writes into it (the 390's PR_GNAL: a test of its own).
        {"a mark in lower case",
         variante("COP_IVA_2007_marca_minuscula.MDB",
                  sql(devuelta("300", "2007", "1") + "UPDATE DEC_300 SET AUT_COMP = 's';")),
         "el campo AUT_COMP de la tabla DEC_300 tiene un valor que este programa no admite"},
        {"a mark of a tax situation no option writes",
         variante("COP_IVA_2007_marca_situacion.MDB",
                  sql("UPDATE PERSONAS SET SIT_TRIB_GE = 'N' WHERE NIF = '00000007X';")),
         "el campo SIT_TRIB_GE de la tabla PERSONAS tiene un valor que este programa no admite"},
        {"a negative first invoice number",
         variante("COP_IVA_2007_factura.MDB",
                  sql(anual("390", 1) + "UPDATE LIBROS_FACTURAS SET EMI_SERIE_01 = 'A', EMI_INICIO_01 = -1, "
                                        "EMI_FIN_01 = 5;")),
         "el campo EMI_INICIO_01 de la tabla LIBROS_FACTURAS tiene un valor que este programa no admite"},
        {"a pro-rata line numbered 0",
         variante("COP_IVA_2007_orden0.MDB",
                  sql(anual("390", 1) + "INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN) VALUES "
                                        "('00000004X', '2007', 1, 0);")),
         "el campo ORDEN de la tabla PRORRATA tiene un número de línea que no es positivo (DEC_NIF "
         "00000004X, "
         "EJERCICIO 2007, SECUENCIA 1, ORDEN 0)."},
        {"a pro-rata line numbered below 0",
         variante("COP_IVA_2007_orden_negativo.MDB",
                  sql(anual("390", 1) + "INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN) VALUES "
                                        "('00000004X', '2007', 1, -3);")),
         "el campo ORDEN de la tabla PRORRATA tiene un número de línea que no es positivo"},
        {"a pro-rata percentage above 100",
         variante("COP_IVA_2007_porcentaje.MDB",
                  sql(anual("390", 1) + "INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, PORC) "
                                        "VALUES ('00000004X', '2007', 1, 1, '100.001');")),
         "el campo PORC de la tabla PRORRATA tiene un porcentaje menor que 0 o mayor que 100 (DEC_NIF "
         "00000004X, EJERCICIO 2007, SECUENCIA 1, ORDEN 1, PORC 100.001)."},
        // A pro-rata line as its editor stores it.
        {"a pro-rata deductible amount above the total",
         variante("COP_IVA_2007_deducible_mayor.MDB",
                  sql(anual("390", 1) +
                      "INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, IMP_TOT, IMP_DED, PORC) "
                      "VALUES ('00000004X', '2007', 1, 1, '100', '100.01', '100');")),
         "el campo IMP_DED de la tabla PRORRATA tiene un importe con derecho a deducir mayor que el importe "
         "total de su línea (DEC_NIF 00000004X, EJERCICIO 2007, SECUENCIA 1, ORDEN 1, IMP_TOT 100, IMP_DED "
         "100.01)."},
        {"a pro-rata percentage that is not its amounts' ratio",
         variante("COP_IVA_2007_porcentaje_ratio.MDB",
                  sql(anual("390", 1) +
                      "INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, IMP_TOT, IMP_DED, PORC) "
                      "VALUES ('00000004X', '2007', 1, 1, '300', '200', '66.666');")),
         "el campo PORC de la tabla PRORRATA tiene un porcentaje que no es el del importe con derecho a "
         "deducir sobre el importe total de su línea (DEC_NIF 00000004X, EJERCICIO 2007, SECUENCIA 1, ORDEN "
         "1, IMP_TOT 300, IMP_DED 200, PORC 66.666)."},
        {"a pro-rata percentage without amounts",
         variante("COP_IVA_2007_porcentaje_sin_importes.MDB",
                  sql(anual("390", 1) + "INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, PORC) "
                                        "VALUES ('00000004X', '2007', 1, 1, '50');")),
         "el campo PORC de la tabla PRORRATA tiene un porcentaje que no es el del importe con derecho a "
         "deducir sobre el importe total de su línea"},
        {"a period no model has", variante("COP_IVA_2007_periodo_z9.MDB", sql(devuelta("300", "2007", "Z9"))),
         "el campo PERIODO de la tabla DECLARACIONES tiene un periodo que no existe para su modelo (DEC_NIF "
         "00000004X, MODELO 300, EJERCICIO 2007, PERIODO Z9, SECUENCIA 1)."},
        {"a thirteenth period", variante("COP_IVA_2007_periodo_13.MDB", sql(devuelta("331", "2007", "13"))),
         "el campo PERIODO de la tabla DECLARACIONES tiene un periodo que no existe para su modelo"},
        {"a month for a quarterly model",
         variante("COP_IVA_2007_periodo_mes.MDB", sql(devuelta("310", "2007", "E"))),
         "el campo PERIODO de la tabla DECLARACIONES tiene un periodo que no existe para su modelo"},
        {"a quarter for an annual model",
         variante("COP_IVA_2007_periodo_anual.MDB", sql(devuelta("391", "2006", "2"))),
         "el campo PERIODO de la tabla DECLARACIONES tiene un periodo que no existe para su modelo"},
        {"a variable-amount text not in its list",
         variante("COP_IVA_2007_texto_variable.MDB",
                  sql(devuelta("331", "2007", "E") + "UPDATE DEC_331 SET VAR2_TXT = '09';")),
         "el campo VAR2_TXT de la tabla DEC_331 tiene un código que no está en su lista (DEC_NIF 00000004X, "
         "MODELO 331, EJERCICIO 2007, PERIODO E, SECUENCIA 1, VAR2_TXT 09)."},
        {"a return without its declarant",
         variante("COP_IVA_2007_sin_declarante.MDB",
                  sql(devuelta("300", "2007", "1") + "UPDATE DECLARACIONES SET DEC_NIF = '99999999R'; "
                                                     "UPDATE DEC_300 SET DEC_NIF = '99999999R';")),
         "la declaración de la tabla DECLARACIONES (DEC_NIF 99999999R, MODELO 300, EJERCICIO 2007, PERIODO "
         "1, "
         "SECUENCIA 1) no tiene su declarante en la tabla PERSONAS (campo DEC_NIF)."},
    };

    insertar(c.bd(), "99999999R"); // the database differs from every backup
    const QByteArray antes = huella(c.bd());
    const QByteArray red = huella(c.datos + QStringLiteral("/QARNON06.MDB"));
    const QByteArray antesPrograma = huella(programa), antesIni = huella(ini), antesAjeno = huella(ajeno);
    const QStringList enDatos = ficheros(c.datos);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        prompts.clear();
        auto g = c.gestor();
        prompts.expectFile("openFile", caso.fichero);
        prompts.expectMessage(QString::fromUtf8(caso.motivo));
        bool cancelada = true, ok = true;
        g->RecuperarCopia(cancelada, true, ok);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(cancelada);
        EXPECT_EQ(prompts.last().title, QStringLiteral("Recuperar copia de seguridad"));
        EXPECT_EQ(prompts.last().style, Msg::Information);
        EXPECT_TRUE(g->strUltimoError().contains(QString::fromUtf8(caso.motivo)));
        EXPECT_EQ(huella(c.bd()), antes);
        EXPECT_EQ(huella(c.datos + QStringLiteral("/QARNON06.MDB")), red);
        EXPECT_EQ(huella(programa), antesPrograma);
        EXPECT_EQ(huella(ini), antesIni);
        EXPECT_EQ(huella(ajeno), antesAjeno);
        EXPECT_EQ(ficheros(c.datos), enDatos);
        EXPECT_EQ(ficheros(fuera.path()), QStringList{"QARNOW06.MDB"});
    }
}

// A mark restored with a value no page writes (a 390's general pro-rata
// mark "X", which the computation reads as not ticked while the filing
// writes it as "MR101X") is refused like any value the program could not
// have written, in the user's language, and nothing changes.
TEST(GestorCopias, AMarkNoPageWritesIsRefusedAndChangesNothing) {
    Carpetas c;
    FakePrompts prompts;
    insertar(c.bd(), "00000004X");
    const QString buena = c.copia(prompts);
    const QString fichero = c.copias + QStringLiteral("/COP_IVA_2007_marca.MDB");
    ASSERT_TRUE(QFile::copy(buena, fichero));
    QFile(fichero).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        Database db;
        db.open(fichero, Database::OpenMode::ReadWrite);
        QString s;
        for (const char* tabla : {"DECLARACIONES", "DEC_390", "LIBROS_FACTURAS"})
            s += QStringLiteral("INSERT INTO %1 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
                                "('00000004X', '390', '2007', '0', 1); ")
                     .arg(QLatin1String(tabla));
        db.execScript(s + QStringLiteral("UPDATE DEC_390 SET PR_GNAL = 'X';"));
    }
    insertar(c.bd(), "99999999R"); // the database differs from the backup
    const QByteArray antes = huella(c.bd());
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        setStandardTextsLanguage(QString::fromLatin1(idioma));
        prompts.clear();
        auto g = c.gestor();
        g->strIdioma = QString::fromLatin1(idioma);
        prompts.expectFile("openFile", fichero);
        prompts.expectMessage(
            *idioma == 'C'
                ? QString::fromUtf8(
                      "el campo PR_GNAL de la tabla DEC_390 tiene un valor que este programa no "
                      "admite (de otro tipo, más largo de lo permitido, con un signo que no "
                      "admite o una marca que no escribe).")
                : QStringLiteral("DEC_390 taulako PR_GNAL eremuak programa honek onartzen ez duen balio bat "
                                 "du (beste mota batekoa, onartutakoa baino luzeagoa, onartzen ez duen "
                                 "zeinu batekin edo idazten ez duen marka bat)."));
        bool cancelada = true, ok = true;
        g->RecuperarCopia(cancelada, true, ok);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(cancelada);
        EXPECT_EQ(huella(c.bd()), antes);
    }
    setStandardTextsLanguage(QStringLiteral("C"));
    // The same row with the mark ticked as the page writes it comes back.
    {
        Database db;
        db.open(fichero, Database::OpenMode::ReadWrite);
        db.exec(QStringLiteral("UPDATE DEC_390 SET PR_GNAL = 'S'"));
    }
    prompts.clear();
    auto g = c.gestor();
    prompts.expectFile("openFile", fichero);
    prompts.expectMessage("¿Desea continuar?", Msg::Yes);
    bool cancelada = true, ok = false;
    g->RecuperarCopia(cancelada, true, ok);
    EXPECT_TRUE(ok) << g->strUltimoError().toStdString();
    Database restaurada;
    restaurada.open(c.bd(), Database::OpenMode::ReadOnly);
    EXPECT_EQ(restaurada.scalar(QStringLiteral("SELECT PR_GNAL FROM DEC_390")).toText(), QStringLiteral("S"));
}

// Only rows come back: whatever else a backup holds (triggers, views,
// indexes, tables of its own, a changed version of one of our triggers)
// stays behind, and the restored database has exactly our schema.
TEST(GestorCopias, ARestoreBringsBackRowsAndNeverTheBackupsSchema) {
    Carpetas c;
    FakePrompts prompts;
    insertar(c.bd(), "11111111H");
    const QString fichero = c.copia(prompts);
    auto esquema = [](const QString& ruta) {
        Database db;
        db.open(ruta, Database::OpenMode::ReadOnly);
        QStringList out;
        for (const auto& fila :
             db.query(
                   "SELECT type, name, sql FROM sqlite_master WHERE name <> 'COPIA_SEGURIDAD' ORDER BY name")
                 .rows)
            out << fila[0].toText() + QLatin1Char('|') + fila[1].toText() + QLatin1Char('|') +
                       fila[2].toText();
        return out;
    };
    // Our schema: a database made by the start-up statements alone.
    QTemporaryDir vacia;
    const QString limpia = vacia.filePath(QStringLiteral("limpia.db"));
    {
        ConexionBDSqlite referencia;
        ASSERT_TRUE(referencia.booAbrir(buildProgramPath(QStringLiteral("QARNOR06.MDB")), 0, true));
        GestorConexionesSQLBD sql;
        ASSERT_TRUE(sql.booInicializar(referencia));
        Collection sentencias;
        sql.ObtenerSentenciasInicio(sentencias);
        Database db;
        db.open(limpia, Database::OpenMode::Create);
        for (int i = 1; i <= sentencias.count(); ++i)
            db.exec(SentenciaSQL::desde(sentencias.item(i)).strSQL);
    }
    const QStringList nuestro = esquema(limpia);
    ASSERT_FALSE(nuestro.isEmpty());
    {
        Database db;
        db.open(fichero, Database::OpenMode::ReadWrite);
        // A backup made before a column existed had no change stamps either.
        QuitarSellosDeCambio(db);
        db.execScript(QStringLiteral(
            "CREATE TABLE AJENA (X TEXT); INSERT INTO AJENA VALUES ('x');"
            "CREATE VIEW V_AJENA AS SELECT * FROM PERSONAS;"
            "CREATE INDEX IX_AJENO ON PERSONAS (TFNO);"
            "CREATE TRIGGER TR_AJENO AFTER INSERT ON PERSONAS BEGIN DELETE FROM DECLARACIONES; END;"
            // Our trigger, turned into one that deletes the returns of a declarant renamed.
            "DROP TRIGGER TR_PERSONAS_NIF;"
            "CREATE TRIGGER TR_PERSONAS_NIF AFTER UPDATE OF NIF ON PERSONAS BEGIN "
            "DELETE FROM DECLARACIONES WHERE DEC_NIF = OLD.NIF; END;"
            // A backup made before a column existed: the column takes its default.
            "ALTER TABLE PERSONAS DROP COLUMN EMAIL;"
            "INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
            "VALUES ('11111111H', '300', '2007', '1', 1);"
            "INSERT INTO DEC_300 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
            "VALUES ('11111111H', '300', '2007', '1', 1);"));
    }
    insertar(c.bd(), "99999999R");

    auto g = c.gestor();
    ASSERT_TRUE(recuperada(*g, prompts, fichero));

    const QStringList restaurado = esquema(c.bd());
    EXPECT_EQ(restaurado, nuestro) << restaurado.join(QLatin1Char('\n')).toStdString();
    for (const char* ajeno : {"AJENA", "V_AJENA", "IX_AJENO", "TR_AJENO"})
        EXPECT_FALSE(restaurado.join(QLatin1Char('\n')).contains(QLatin1String(ajeno))) << ajeno;
    EXPECT_EQ(personas(c.bd()), QStringList{"11111111H|N 11111111H"});
    Database db;
    db.open(c.bd(), Database::OpenMode::ReadWrite);
    EXPECT_EQ(db.scalar("SELECT EMAIL FROM PERSONAS").toText(), QString());
    // Our trigger is the one that works: a new NIF carries the returns along.
    db.exec("UPDATE PERSONAS SET NIF = '22222222J'");
    EXPECT_EQ(db.scalar("SELECT DEC_NIF FROM DECLARACIONES").toText(), QStringLiteral("22222222J"));
    EXPECT_EQ(ficheros(c.datos), (QStringList{"QARNON06.MDB", "QARNOW06.MDB"}));
}

// Returns of every model as the program writes them, their values at the
// edge of what the boxes and lists take, come back exactly: a typed amount
// of 11 integer digits, a difference the tax component computes from such
// amounts with 13, as the filing writes it, a pro-rata amount with the 13
// its dialog keeps; the percentages, indexes and rates the tax component
// takes from the year's tables, and pro-rata percentages as their editor
// rounds them (up to 100, down to 0, none without a total).
TEST(GestorCopias, ReturnsOfEveryModelAsTheProgramWritesThemComeBackExactly) {
    Carpetas c;
    FakePrompts prompts;
    const char* const tablas[] = {"PERSONAS", "DECLARACIONES", "DEC_300",         "DEC_310", "DEC_331",
                                  "DEC_390",  "DEC_391",       "LIBROS_FACTURAS", "PRORRATA"};
    auto contenido = [&] {
        Database db;
        db.open(c.bd(), Database::OpenMode::ReadOnly);
        QStringList out;
        for (const char* tabla : tablas)
            for (const auto& fila :
                 db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(tabla))).rows) {
                QStringList campos;
                for (const Value& v : fila)
                    campos << (v.isEmpty() ? QStringLiteral("<null>") : v.toText());
                out << QLatin1String(tabla) + QLatin1Char('|') + campos.join(QLatin1Char('|'));
            }
        return out;
    };
    {
        Database db;
        db.open(c.bd(), Database::OpenMode::ReadWrite);
        db.execScript(QStringLiteral(
            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ETXEBERRIA'), ('22222222j', "
            "'LARRAÑAGA');"
            "INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, RG_BI4, ID_DIF, "
            "POR_VNZ, "
            "FIRMA_DIA) VALUES ('11111111H', '300', '2007', '1', 1, '-99999999999.99', '-9999999999999.99', "
            "'100', "
            "31), ('11111111H', '310', '2007', '4', 2, '0', '0', '0', 0), ('22222222J', '320', '2007', 'D', "
            "1, "
            "'0.01', '0', '0', 0), ('22222222J', '330', '2007', 'N', 1, '0', '0', '0', 0), ('22222222J', "
            "'331', "
            "'2007', 'E', 1, '0', '0', '0', 0), ('11111111H', '390', '2005', '0', 1, '0', '0', '0', 0), "
            "('11111111H', '391', '2006', '0', 1, '0', '0', '0', 0);"
            "INSERT INTO DEC_300 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, RESULTADO) VALUES "
            "('11111111H', '300', '2007', '1', 1, '-99999999999.99'), ('22222222J', '320', '2007', 'D', 1, "
            "'0'), "
            "('22222222J', '330', '2007', 'N', 1, '0');"
            "INSERT INTO DEC_310 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, MODULO_1_1, "
            "TOTAL_DEVENGADO, PORCEN_EPI_1, IND_CUOTA_1, TIPO) "
            "VALUES ('11111111H', '310', '2007', '4', 2, '9999999.99', '12.5', '4', '0.5', '16');"
            "INSERT INTO DEC_331 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, VAR1_VAL, VAR1_TXT, "
            "VAR2_TXT) "
            "VALUES ('22222222J', '331', '2007', 'E', 1, '-99999999999.99', '05', '');"
            "INSERT INTO DEC_390 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, POR_COM, POR_TOT) VALUES "
            "('11111111H', '390', '2005', '0', 1, '100', '100');"
            "INSERT INTO DEC_391 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, IND_TEMP_1, "
            "PORCENT_CUOTA_MIN_1, TIPO_IVA_DEVENGADO) VALUES ('11111111H', '391', '2006', '0', 1, '1.5', "
            "'20', "
            "'16');"
            "INSERT INTO LIBROS_FACTURAS (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, EMI_SERIE_01, "
            "EMI_INICIO_01, EMI_FIN_01, REC_SERIE_12, REC_INICIO_12, REC_FIN_12) VALUES ('11111111H', '390', "
            "'2005', '0', 1, 'A', 0, 2147483647, 'RESTOFAC', 1, 9), ('11111111H', '391', '2006', '0', 1, '', "
            "0, "
            "0, '', 0, 0);"
            "INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, CNAE, IMP_TOT, IMP_DED, TIPO, PORC) "
            "VALUES ('11111111H', '2005', 1, 1, '011', '9999999999999.99', '9999999999999.99', 'G', '100'), "
            "('11111111H', '2005', 1, 2, '012', '5', '0', 'E', '0'), ('11111111H', '2005', 1, 3, '013', "
            "'300', '200', 'G', '66.667'), ('11111111H', '2005', 1, 4, '014', '9999999999999.99', "
            "'9999999999999.98', 'E', '100'), ('11111111H', '2005', 1, 5, '015', '400000', '1', 'G', '0'), "
            "('11111111H', '2005', 1, 6, '016', '0', '0', 'G', '0');"));
    }
    const QStringList antes = contenido();
    ASSERT_EQ(antes.size(), 24);
    const QString fichero = c.copia(prompts);
    {
        Database db;
        db.open(c.bd(), Database::OpenMode::ReadWrite);
        db.execScript(QStringLiteral("DELETE FROM PRORRATA; DELETE FROM DEC_331; DELETE FROM DECLARACIONES "
                                     "WHERE MODELO = '331';"));
    }
    ASSERT_NE(contenido(), antes);

    auto g = c.gestor();
    ASSERT_TRUE(recuperada(*g, prompts, fichero));
    EXPECT_EQ(contenido(), antes);
}

TEST(GestorCopias, GivingUpLeavesEverythingAsItWas) {
    Carpetas c;
    FakePrompts prompts;
    const QString fichero = c.copia(prompts);
    insertar(c.bd(), "99999999R");
    const QByteArray antes = huella(c.bd());

    // The folder of a backup, in Basque.
    auto g = c.gestor();
    g->strIdioma = QStringLiteral("E");
    ASSERT_TRUE(g->booPrepararCopia(QString(), QStringLiteral("QARNOW06.MDB")));
    prompts.expectFile("chooseFolder", "");
    QString nombre = QStringLiteral("x");
    bool cancelada = false;
    EXPECT_TRUE(g->booRealizarCopia(nombre, cancelada));
    EXPECT_TRUE(cancelada);
    EXPECT_TRUE(nombre.isEmpty());
    EXPECT_EQ(prompts.last().title, QStringLiteral("Segurtasun-kopiaren karpeta"));

    // The choice of a backup to restore, and the confirmation.
    bool ok = false;
    prompts.expectFile("openFile", "");
    g->RecuperarCopia(cancelada, true, ok);
    EXPECT_TRUE(ok && cancelada);
    prompts.expectFile("openFile", fichero);
    prompts.expectMessage("Uneko datuak", Msg::No);
    g->RecuperarCopia(cancelada, true, ok);
    EXPECT_TRUE(ok && cancelada);
    EXPECT_EQ(prompts.last().style, Msg::Question + Msg::YesNo + Msg::DefaultButton2);

    EXPECT_EQ(huella(c.bd()), antes);
    EXPECT_EQ(ficheros(c.copias), QStringList{QFileInfo(fichero).fileName()});
}

// A restore builds the database in a file of its own beside the user
// database and holds it until the swap. Another copy's restore at work
// holds that file: a second restore is refused, in the user's language,
// and leaves both databases alone. A file that a killed restore left
// (with the journal of its last write) is taken over.
TEST(GestorCopias, ARestoreTakesOverWhatADeadRestoreLeftAndNeverALiveOnesFile) {
    Carpetas c;
    FakePrompts prompts;
    const QString fichero = c.copiaConUnaPersonaDespues(prompts);
    const QByteArray antes = huella(c.bd());
    const QString enConstruccion = c.bd() + QStringLiteral("-rec");

    {
        {
            QFile f(enConstruccion);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("la de la otra copia");
        }
        // Held as a restore holds it.
        LockedFile otra;
        ASSERT_TRUE(otra.open(enConstruccion, O_RDWR));
        ASSERT_TRUE(otra.tryLock(LockedFile::Lock::Shared, LockedFile::Span::FirstByte));
        for (const auto& [idioma, texto] : {std::pair{"C", "La base de datos '%1' está en uso."},
                                            {"E", "'%1' datu-basea erabiltzen ari dira."}}) {
            auto g = c.gestor();
            g->strIdioma = QLatin1String(idioma);
            prompts.expectFile("openFile", fichero);
            prompts.expectMessage(QString::fromUtf8(texto).arg(c.bd()));
            bool cancelada = true, ok = true;
            g->RecuperarCopia(cancelada, true, ok);
            EXPECT_FALSE(ok);
            EXPECT_FALSE(cancelada);
            EXPECT_EQ(huella(c.bd()), antes);
            QFile f(enConstruccion);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("la de la otra copia"));
        }
        // The other copy is killed: its file stays, unheld.
    }
    ASSERT_TRUE(QFile::exists(enConstruccion));
    {
        QFile diario(enConstruccion + QStringLiteral("-journal"));
        ASSERT_TRUE(diario.open(QIODevice::WriteOnly));
        diario.write(QByteArray(512, '\x1'));
    }
    auto g = c.gestor();
    ASSERT_TRUE(recuperada(*g, prompts, fichero));
    EXPECT_EQ(personas(c.bd()), QStringList{"11111111H|N 11111111H"});
    EXPECT_EQ(ficheros(c.datos), QStringList({"QARNON06.MDB", "QARNOW06.MDB"}));
}

// A restore of a file that the program cannot take (another user's, a
// folder, a link) names that file and says what to do, in the user's
// language, and changes nothing. The file a restore builds is its own
// until the swap, whatever the user database's mode: one that a killed
// restore left can be taken by the next. The restored database gets the
// user database's mode.
TEST(GestorCopias, TheFileARestoreBuildsIsItsOwnUntilTheSwapAndOneItCannotTakeIsNamed) {
    Carpetas c;
    // Looks at the file being built when the user is asked to confirm.
    struct PromptsQueMiran : FakePrompts {
        QString fichero;
        unsigned modoAlPreguntar = 0;
        int message(const QString& text, int style, const QString& title) override {
            if (Msg::buttonsOf(style) == Msg::YesNo && QFileInfo::exists(fichero))
                modoAlPreguntar = modo(fichero);
            return FakePrompts::message(text, style, title);
        }
    } prompts;
    const QString enConstruccion = c.bd() + QStringLiteral("-rec");
    prompts.fichero = enConstruccion;
    const QString fichero = c.copiaConUnaPersonaDespues(prompts);
    ASSERT_TRUE(QFile(c.bd()).setPermissions(QFile::ReadOwner));

    auto g = c.gestor();
    ASSERT_TRUE(recuperada(*g, prompts, fichero));
    EXPECT_EQ(prompts.modoAlPreguntar, 0600u);
    EXPECT_EQ(modo(c.bd()), 0400u);
    EXPECT_EQ(personas(c.bd()), QStringList{"11111111H|N 11111111H"});
    EXPECT_EQ(ficheros(c.datos), (QStringList{"QARNON06.MDB", "QARNOW06.MDB"}));

    ASSERT_TRUE(QFile(c.bd()).setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    insertar(c.bd(), "99999999R");
    const QByteArray antes = huella(c.bd());
    const std::vector<std::pair<const char*, std::function<bool()>>> ajenos = {
        {"a folder", [&] { return QDir().mkdir(enConstruccion); }},
        {"a link to nothing",
         [&] { return QFile::link(c.dir.filePath(QStringLiteral("ninguno")), enConstruccion); }},
    };
    for (const auto& [nombre, crear] : ajenos) {
        SCOPED_TRACE(nombre);
        ASSERT_TRUE(crear());
        for (const auto& [idioma, texto] :
             {std::pair{"C",
                        "Ya existe el archivo '%1' y este programa no puede usarlo. Puede que otro puesto "
                        "esté recuperando una copia de seguridad; si no es así, borre ese archivo y "
                        "vuelva a intentarlo."},
              {"E",
               "'%1' fitxategia badago jadanik eta programa honek ezin du erabili. Baliteke beste postu "
               "bat segurtasun-kopia bat berreskuratzen aritzea; hala ez bada, ezabatu fitxategi hori eta "
               "saiatu berriro."}}) {
            auto g = c.gestor();
            g->strIdioma = QLatin1String(idioma);
            prompts.expectFile("openFile", fichero);
            prompts.expectMessage(QString::fromUtf8(texto).arg(enConstruccion));
            bool cancelada = true, ok = true;
            g->RecuperarCopia(cancelada, true, ok);
            EXPECT_FALSE(ok);
            EXPECT_FALSE(cancelada);
            EXPECT_EQ(g->strUltimoError(), QString::fromUtf8(texto).arg(enConstruccion));
            EXPECT_EQ(huella(c.bd()), antes);
        }
        EXPECT_TRUE(QFileInfo(enConstruccion).isDir() || QFileInfo(enConstruccion).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(c.dir.filePath(QStringLiteral("ninguno"))));
        ASSERT_TRUE(QDir().rmdir(enConstruccion) || QFile::remove(enConstruccion));
    }
}

TEST(GestorCopias, ADatabaseThatCannotBeCopiedIsReported) {
    Carpetas c;
    FakePrompts prompts;
    auto g = c.gestor();
    QString fichero;
    bool cancelada = false;
    EXPECT_FALSE(g->booRealizarCopia(fichero, cancelada)); // not prepared

    prompts.expectMessage("No se encuentra la base de datos '" + c.datos + "/sub/QARNOW06.MDB'.");
    EXPECT_FALSE(g->booPrepararCopia(QStringLiteral("sub"), QStringLiteral("QARNOW06.MDB")));
    EXPECT_EQ(prompts.last().title, QStringLiteral("Copia de seguridad"));

    {
        QFile f(c.bd());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("no es una base de datos\n").repeated(100));
    }
    prompts.expectMessage(c.bd());
    EXPECT_FALSE(g->booPrepararCopia(QString(), QStringLiteral("QARNOW06.MDB")));
    EXPECT_FALSE(g->booRealizarCopia(fichero, cancelada));
    EXPECT_TRUE(ficheros(c.copias).isEmpty());
}

TEST(GestorCopias, AJournalLeftByAnInterruptedWriteIsNeverAppliedToTheRestoredDatabase) {
    Carpetas c;
    FakePrompts prompts;
    insertar(c.bd(), "11111111H");
    const QString fichero = c.copia(prompts);

    // A copy of the program that stopped half way through a write left its
    // journal beside the database of another data folder.
    QTemporaryDir otra;
    const QString bd = otra.filePath(QStringLiteral("QARNOW06.MDB"));
    {
        Database escritor;
        escritor.open(c.bd(), Database::OpenMode::ReadWrite);
        escritor.exec(QStringLiteral("PRAGMA cache_size = 1"));
        escritor.exec(QStringLiteral("BEGIN IMMEDIATE"));
        for (int i = 0; i < 2000; ++i)
            insertar(escritor, QStringLiteral("%1Q").arg(i, 8, 10, QLatin1Char('0')));
        ASSERT_TRUE(QFile::exists(c.bd() + QStringLiteral("-journal")));
        ASSERT_TRUE(QFile::copy(c.bd(), bd));
        ASSERT_TRUE(QFile::copy(c.bd() + QStringLiteral("-journal"), bd + QStringLiteral("-journal")));
        escritor.exec(QStringLiteral("ROLLBACK"));
    }

    auto g = c.gestor();
    g->strCarpetaDatos = otra.path();
    ASSERT_TRUE(recuperada(*g, prompts, fichero));

    EXPECT_FALSE(QFile::exists(bd + QStringLiteral("-journal")));
    EXPECT_EQ(personas(bd), QStringList{"11111111H|N 11111111H"});
    Database restaurada;
    restaurada.open(bd, Database::OpenMode::ReadOnly);
    EXPECT_EQ(restaurada.query("PRAGMA integrity_check").rows.at(0).at(0).toText(), QStringLiteral("ok"));
}

// A copy of the program killed in the middle of a write leaves its journal
// beside the user database. A journal whose header was never synced (the
// write had not yet touched the file) or one of zeros SQLite rightly
// ignores: nobody uses the database, and a restore the user confirms goes
// through and takes the journal away. A hot journal holds what the write
// changed in the file: it is rolled back into the old file before the
// swap, and the restored file never gets it.
TEST(GestorCopias, AfterAWriteKilledBeforeItsCommitTheBackupRestores) {
    struct Caso {
        const char* nombre;
        int filas;   // written by the copy that is killed; -1: a journal of zeros made by hand
        int paginas; // its cache (0: SQLite's own)
        bool caliente;
    };
    for (const Caso& caso : {Caso{"killed before its journal was synced", 5, 0, false},
                             Caso{"killed after writing into the file", 3000, 1, true},
                             Caso{"a journal of zeros made by hand", -1, 0, false}}) {
        SCOPED_TRACE(caso.nombre);
        Carpetas c;
        FakePrompts prompts;
        const QString fichero = c.copiaConUnaPersonaDespues(prompts);
        const QStringList antes = personas(c.bd());
        const QByteArray huellaAntes = huella(c.bd());
        const QString diario = c.bd() + QStringLiteral("-journal");
        if (caso.filas < 0) {
            QFile f(diario);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4608, '\0'));
        } else {
            Probe escritor;
            escritor.send(QStringLiteral("ESCRIBIR %1 %2 %3").arg(c.bd()).arg(caso.filas).arg(caso.paginas));
            ASSERT_TRUE(escritor.waitForNote(QStringLiteral("escribiendo"), 30000))
                << escritor.boxes().join('\n').toStdString();
            escritor.kill();
        }
        {
            QFile f(diario);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The journal's magic and page count: zero until the journal is synced.
            const QByteArray cabecera = f.read(12);
            EXPECT_EQ(cabecera != QByteArray(12, '\0'), caso.caliente);
        }
        // The file holds the killed write's pages only when its journal is hot.
        EXPECT_EQ(huella(c.bd()) != huellaAntes, caso.caliente);
        // The old file, reachable after the swap.
        const QString vieja = c.dir.filePath(QStringLiteral("vieja.MDB"));
        ASSERT_EQ(::link(QFile::encodeName(c.bd()).constData(), QFile::encodeName(vieja).constData()), 0);

        auto g = c.gestor();
        ASSERT_TRUE(recuperada(*g, prompts, fichero));
        EXPECT_EQ(personas(c.bd()), QStringList{"11111111H|N 11111111H"});
        Database restaurada;
        restaurada.open(c.bd(), Database::OpenMode::ReadOnly);
        EXPECT_EQ(restaurada.query("PRAGMA integrity_check").rows.at(0).at(0).toText(), QStringLiteral("ok"));
        EXPECT_EQ(ficheros(c.datos), (QStringList{"QARNON06.MDB", "QARNOW06.MDB"}));
        // The old file is whole, as its last COMMIT left it.
        EXPECT_EQ(personas(vieja), antes);
        EXPECT_EQ(huella(vieja), huellaAntes);
    }
}

// Another connection that has begun a write (with no journal yet), or a
// copy of the program in the middle of one, keeps a restore out: it is
// refused as in use, in the user's language, and the write goes on to its
// COMMIT with nothing lost.
TEST(GestorCopias, AWriteAtWorkRefusesTheRestoreAsInUseAndLosesNothing) {
    Carpetas c;
    FakePrompts prompts;
    const QString fichero = c.copiaConUnaPersonaDespues(prompts);
    auto rechazada = [&] { rechazadaEnCadaIdioma(c, prompts, fichero, kEnUso); };
    {
        Database otra;
        otra.open(c.bd(), Database::OpenMode::ReadWrite);
        otra.exec(QStringLiteral("BEGIN IMMEDIATE"));
        ASSERT_FALSE(QFile::exists(c.bd() + QStringLiteral("-journal")));
        SCOPED_TRACE("a connection of this process");
        rechazada();
        insertar(otra, "22222222J");
        otra.exec(QStringLiteral("COMMIT"));
    }
    {
        SCOPED_TRACE("a copy of the program");
        Probe escritor;
        escritor.send(QStringLiteral("ESCRIBIR %1 5 0").arg(c.bd()));
        ASSERT_TRUE(escritor.waitForNote(QStringLiteral("escribiendo"), 30000))
            << escritor.boxes().join('\n').toStdString();
        rechazada();
        escritor.send(QStringLiteral("SEGUIR"));
        EXPECT_EQ(escritor.reply(), QStringLiteral("1"));
    }
    const QStringList filas = personas(c.bd());
    EXPECT_EQ(filas.size(), 8);
    EXPECT_TRUE(filas.contains(QStringLiteral("22222222J|N 22222222J")));
    EXPECT_TRUE(filas.contains(QStringLiteral("99999999R|N 99999999R")));
    EXPECT_TRUE(filas.contains(QStringLiteral("00000004E|ESCRITA")));
}

// A backup kept in WAL mode is read, never written: its last rows, which
// live in its log only, come back, and the backup, its log and its shared
// memory file stay as they were, byte for byte. Values as long as their
// fields allow come back whole.
TEST(GestorCopias, ABackupInWalModeIsReadWithoutWritingIntoIt) {
    Carpetas c;
    FakePrompts prompts;
    insertar(c.bd(), "11111111H");
    const QString fichero = c.copia(prompts);
    const QString nombre60 = QString(60, QLatin1Char('Z'));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(fichero).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
        const QByteArray sql =
            QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                           "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', '%1'); "
                           "INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, "
                           "SECUENCIA, RG_BI4) VALUES ('22222222J', '300', '2007', '1', 1, "
                           "'-99999999999.99'); INSERT INTO DEC_300 (DEC_NIF, MODELO, EJERCICIO, PERIODO, "
                           "SECUENCIA) VALUES ('22222222J', '300', '2007', '1', 1);")
                .arg(nombre60)
                .toUtf8();
        ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const QString log = fichero + QStringLiteral("-wal");
    ASSERT_TRUE(QFileInfo(log).size() > 0);
    // The shared memory file SQLite keeps beside a log, as a reader left it.
    const QString memoria = fichero + QStringLiteral("-shm");
    {
        QFile f(memoria);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(32768, '\x5a'));
    }
    const QByteArray antes = huella(fichero), antesLog = huella(log), antesMemoria = huella(memoria);
    const QDateTime cambiado = QFileInfo(memoria).lastModified();

    auto g = c.gestor();
    ASSERT_TRUE(recuperada(*g, prompts, fichero));
    EXPECT_EQ(personas(c.bd()), (QStringList{"11111111H|N 11111111H", "22222222J|" + nombre60}));
    Database db;
    db.open(c.bd(), Database::OpenMode::ReadOnly);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RG_BI4 FROM DECLARACIONES")).toText(),
              QStringLiteral("-99999999999.99"));
    EXPECT_EQ(huella(fichero), antes);
    ASSERT_TRUE(QFileInfo::exists(log));
    EXPECT_EQ(huella(log), antesLog);
    EXPECT_EQ(huella(memoria), antesMemoria);
    EXPECT_EQ(QFileInfo(memoria).lastModified(), cambiado);
}

// A restore that runs out of disk space says so, blames not the backup,
// leaves the database as it was and no file of its own behind.
TEST(GestorCopias, ARestoreOnAFullDiskSaysSoAndLeavesNothingBehind) {
    Carpetas c;
    FakePrompts prompts;
    {
        Database db;
        db.open(c.bd(), Database::OpenMode::ReadWrite);
        Database::Transaction t(db);
        for (int i = 0; i < 2000; ++i)
            insertar(db, QStringLiteral("%1X").arg(i, 8, 10, QLatin1Char('0')));
        t.commit();
    }
    const QString fichero = c.copia(prompts);
    insertar(c.bd(), "99999999R");
    const QByteArray antes = huella(c.bd());
    const QStringList enDatos = ficheros(c.datos);
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        setStandardTextsLanguage(QString::fromLatin1(idioma));
        auto g = c.gestor();
        g->strIdioma = QString::fromLatin1(idioma);
        g->intLimitePaginas = 60; // the schema fits, the rows do not
        prompts.expectFile("openFile", fichero);
        const QString texto =
            QString::fromLatin1(idioma) == QLatin1String("C")
                ? QStringLiteral("No se ha podido recuperar la copia de seguridad. El disco está "
                                 "lleno (database or disk is full)")
                : QStringLiteral("Ezin izan da segurtasun-kopia berreskuratu. Diskoa beteta dago "
                                 "(database or disk is full)");
        prompts.expectMessage(texto);
        bool cancelada = true, ok = true;
        g->RecuperarCopia(cancelada, true, ok);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(prompts.last().text.contains(QStringLiteral("no es válida")));
        EXPECT_FALSE(prompts.last().text.contains(QStringLiteral("ez da baliozkoa")));
        EXPECT_EQ(huella(c.bd()), antes);
        EXPECT_EQ(ficheros(c.datos), enDatos);
    }
    setStandardTextsLanguage(QStringLiteral("C"));
}

namespace {
// The user database damaged while a copy at work holds it (orden: the
// probe's step on it, nota: what the probe says once it is in the middle of
// it): the restore is refused as in use, in either language, the damaged
// file is left as it was, and the copy then ends its step.
void danadaEnUsoDe(Carpetas& c, FakePrompts& prompts, const QString& fichero, const QString& orden,
                   const QString& nota) {
    Probe copia;
    copia.send(orden.arg(c.bd()));
    ASSERT_TRUE(copia.waitForNote(nota, 30000)) << copia.boxes().join('\n').toStdString();
    ASSERT_TRUE(danar(c.bd(), Dano::PrimeraPagina));
    const QByteArray danada = huella(c.bd());
    rechazadaEnCadaIdioma(c, prompts, fichero, kEnUso);
    EXPECT_EQ(huella(c.bd()), danada);
    copia.send(QStringLiteral("SEGUIR"));
    EXPECT_EQ(copia.reply(), QStringLiteral("1"));
}
} // namespace

// A user database SQLite cannot read (its first page overwritten, the file
// cut to half) is replaced by its backup as a sound one is, in either
// language, as an emptied file and a table's zeroed page always were. Held
// by a copy of the program in the middle of a write, the damaged file is in
// use: the restore is refused and changes nothing, and the write goes on to
// its COMMIT.
TEST(GestorCopias, ADamagedUserDatabaseIsReplacedByItsBackupWhenNobodyHoldsIt) {
    const std::pair<const char*, const char*> preguntas[] = {{"C", "¿Desea continuar?"},
                                                             {"E", "Jarraitu nahi duzu?"}};
    for (const Dano dano : {Dano::PrimeraPagina, Dano::Mitad, Dano::Vacio, Dano::PaginaDeTabla})
        for (const auto& [idioma, pregunta] : preguntas) {
            SCOPED_TRACE(std::string(nombreDano(dano)) + " " + idioma);
            Carpetas c;
            FakePrompts prompts;
            const QString fichero = c.copiaConUnaPersonaDespues(prompts);
            ASSERT_TRUE(danar(c.bd(), dano));
            auto g = c.gestor();
            g->strIdioma = QLatin1String(idioma);
            prompts.expectFile("openFile", fichero);
            prompts.expectMessage(QString::fromUtf8(pregunta), Msg::Yes);
            bool cancelada = true, ok = false;
            g->RecuperarCopia(cancelada, true, ok);
            ASSERT_TRUE(ok) << g->strUltimoError().toStdString();
            EXPECT_FALSE(cancelada);
            EXPECT_EQ(personas(c.bd()), QStringList{"11111111H|N 11111111H"});
            Database restaurada;
            restaurada.open(c.bd(), Database::OpenMode::ReadOnly);
            EXPECT_EQ(restaurada.query("PRAGMA integrity_check").rows.at(0).at(0).toText(),
                      QStringLiteral("ok"));
            EXPECT_EQ(ficheros(c.datos), (QStringList{"QARNON06.MDB", "QARNOW06.MDB"}));
            EXPECT_EQ(modo(c.bd()), 0600u);
        }

    SCOPED_TRACE("held by a write at work");
    Carpetas c;
    FakePrompts prompts;
    const QString fichero = c.copiaConUnaPersonaDespues(prompts);
    danadaEnUsoDe(c, prompts, fichero, QStringLiteral("ESCRIBIR %1 5 0"), QStringLiteral("escribiendo"));
}

// A damaged user database that another copy is reading (in the middle of a
// read that began before the damage) is in use as well: the restore is
// refused, in either language, and changes nothing; once the reader has
// let go it goes through.
TEST(GestorCopias, ADamagedUserDatabaseBeingReadIsInUse) {
    Carpetas c;
    FakePrompts prompts;
    const QString fichero = c.copiaConUnaPersonaDespues(prompts);
    danadaEnUsoDe(c, prompts, fichero, QStringLiteral("LEER %1"), QStringLiteral("leyendo"));
    if (HasFatalFailure()) return;
    auto g = c.gestor();
    ASSERT_TRUE(recuperada(*g, prompts, fichero));
    EXPECT_EQ(personas(c.bd()), QStringList{"11111111H|N 11111111H"});
}

// While the restore waits for another connection to let the database go,
// the hourglass is up; it is down while the restore asks and when it tells
// the user it was refused, and gone once it has ended either way.
TEST(GestorCopias, WhileARestoreWaitsTheHourglassIsUpAndNeverWhileItAsksOrTells) {
    for (const bool libera : {true, false}) {
        SCOPED_TRACE(libera ? "the other connection lets the database go" : "it holds it");
        Carpetas c;
        FakePrompts prompts;
        const QString fichero = c.copiaConUnaPersonaDespues(prompts);
        Database otra;
        otra.open(c.bd(), Database::OpenMode::ReadWrite);
        otra.exec(QStringLiteral("BEGIN IMMEDIATE"));
        insertar(otra, "22222222J");
        auto g = c.gestor();
        g->intEsperaMs = libera ? 0 : 100;
        int esperas = 0;
        bool relojAlEsperar = false;
        g->alEsperar = [&] {
            ++esperas;
            relojAlEsperar = relojPuesto();
            if (libera) otra.exec(QStringLiteral("ROLLBACK"));
        };
        prompts.expectFile("openFile", fichero);
        prompts.expectMessage("¿Desea continuar?", Msg::Yes);
        if (!libera) prompts.expectMessage(QStringLiteral("La base de datos '%1' está en uso.").arg(c.bd()));
        bool cancelada = true, ok = !libera;
        g->RecuperarCopia(cancelada, true, ok);
        EXPECT_EQ(ok, libera);
        EXPECT_EQ(esperas, 1);
        EXPECT_TRUE(relojAlEsperar);
        // For each box, whether the hourglass was up when it came.
        QList<bool> relojes;
        for (const auto& llamada : prompts.calls())
            if (llamada.kind == QLatin1String("message")) relojes << llamada.reloj;
        EXPECT_EQ(relojes, QList<bool>(libera ? 1 : 2, false));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        if (libera) {
            EXPECT_EQ(personas(c.bd()), QStringList{"11111111H|N 11111111H"});
        }
    }
}

namespace {
// Confirms the restore and, at that moment, tells the holders of the
// database when to let go (ms after the confirmation).
class ConfirmacionQueSuelta : public FakePrompts {
public:
    int message(const QString& text, int style, const QString& title) override {
        if (Msg::buttonsOf(style) == Msg::YesNo)
            for (const auto& [sonda, ms] : soltar)
                sonda->send(QStringLiteral("SEGUIR %1").arg(ms));
        return FakePrompts::message(text, style, title);
    }
    std::vector<std::pair<Probe*, int>> soltar;
};
} // namespace

// The restore waits for other processes once, from the confirmation to its
// answer: the old file's opening statements wait within that one wait, not
// before it. Another process holding all of SQLite's lock bytes, or a
// commit's pending byte while a reader stays, past the wait: refused as in
// use, in either language, with nothing changed, although they let go
// before a second wait would have ended. Once they have let go the restore
// goes through.
TEST(GestorCopias, ARestoreWaitsOnceFromItsConfirmationToItsAnswer) {
    constexpr int kEsperaMs = 2000;
    struct Caso {
        const char* nombre;
        std::vector<std::pair<QString, int>> ordenes; // each holder's command, and when it lets go
    };
    const std::vector<Caso> casos = {
        {"all of SQLite's lock bytes", {{QStringLiteral("BLOQUEAR %1 0 512"), 2 * kEsperaMs}}},
        {"a commit's pending byte while a reader stays",
         {{QStringLiteral("LEER %1"), 2 * kEsperaMs},
          {QStringLiteral("BLOQUEAR %1 0 1"), 3 * kEsperaMs / 2}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Carpetas c;
        ConfirmacionQueSuelta prompts;
        const QString fichero = c.copiaConUnaPersonaDespues(prompts);
        const QByteArray antes = huella(c.bd());
        for (const auto& [idioma, texto] : {std::pair{"C", kEnUso.first}, {"E", kEnUso.second}}) {
            SCOPED_TRACE(idioma);
            std::vector<std::unique_ptr<Probe>> sondas;
            prompts.soltar.clear();
            for (const auto& [orden, ms] : caso.ordenes) {
                sondas.push_back(std::make_unique<Probe>());
                sondas.back()->send(orden.arg(c.bd()));
                const QString nota = orden.startsWith(QLatin1String("LEER")) ? QStringLiteral("leyendo")
                                                                             : QStringLiteral("bloqueado");
                ASSERT_TRUE(sondas.back()->waitForNote(nota, 30000))
                    << sondas.back()->boxes().join('\n').toStdString();
                prompts.soltar.emplace_back(sondas.back().get(), ms);
            }
            const QString esperado = QString::fromUtf8(texto).arg(c.bd());
            auto g = c.gestor();
            g->strIdioma = QLatin1String(idioma);
            g->intEsperaMs = kEsperaMs;
            prompts.expectFile("openFile", fichero);
            prompts.expectMessage("", Msg::Yes);
            prompts.expectMessage(esperado);
            bool cancelada = true, ok = true;
            g->RecuperarCopia(cancelada, true, ok);
            EXPECT_FALSE(ok);
            EXPECT_EQ(g->strUltimoError(), esperado);
            for (const auto& sonda : sondas)
                EXPECT_EQ(sonda->reply(30000), QStringLiteral("1"));
            EXPECT_EQ(huella(c.bd()), antes);
            EXPECT_EQ(ficheros(c.datos), (QStringList{"QARNON06.MDB", "QARNOW06.MDB"}));
            prompts.soltar.clear();
        }
        auto g = c.gestor();
        ASSERT_TRUE(recuperada(*g, prompts, fichero));
        EXPECT_EQ(personas(c.bd()), QStringList{"11111111H|N 11111111H"});
    }
}

// A copy of the program that keeps the user database open in WAL mode
// holds it, and the caller's own connection, which has read the file in
// that mode too, does not: the restore waits for the other copy once, from
// its confirmation; held past the wait, it is refused as in use, in either
// language, with nothing changed and the caller's connection reading as
// before; let go within the wait, the restore goes through.
TEST(GestorCopias, OnlyAnotherCopyThatKeepsTheDatabaseInWalModeKeepsARestoreOut) {
    constexpr int kEsperaMs = 2000;
    Carpetas c;
    ConfirmacionQueSuelta prompts;
    const QString fichero = c.copiaConUnaPersonaDespues(prompts);
    const QStringList antes = personas(c.bd());
    // The restore of fichero, confirmed, while another copy keeps the
    // database in WAL mode and lets it go sueltaMs after the question:
    // refused with rechazo, or done where rechazo is "".
    const auto recuperarConOtraEnWal = [&](const QString& idioma, int sueltaMs, const QString& rechazo) {
        // The caller's connection, open before the other copy switches the file.
        Database propia;
        propia.open(c.bd(), Database::OpenMode::ReadWrite);
        const auto leidas = [&] {
            return propia.query(QStringLiteral("SELECT NIF FROM PERSONAS")).rowCount();
        };
        Probe otra;
        otra.send(QStringLiteral("WAL %1").arg(c.bd()));
        ASSERT_TRUE(otra.waitForNote(QStringLiteral("en wal"), 30000))
            << otra.boxes().join('\n').toStdString();
        EXPECT_EQ(leidas(), antes.size());
        prompts.soltar = {{&otra, sueltaMs}};
        auto g = c.gestor();
        g->strIdioma = idioma;
        g->intEsperaMs = kEsperaMs;
        g->antesDeRetener = [&] { propia.useRollbackJournal(); };
        g->antesDeSustituir = [&] { propia.close(); };
        prompts.expectFile("openFile", fichero);
        prompts.expectMessage("", Msg::Yes);
        if (!rechazo.isEmpty()) prompts.expectMessage(rechazo);
        bool cancelada = true, ok = !rechazo.isEmpty();
        g->RecuperarCopia(cancelada, true, ok);
        EXPECT_EQ(ok, rechazo.isEmpty());
        EXPECT_EQ(g->strUltimoError(), rechazo);
        EXPECT_EQ(otra.reply(30000), QStringLiteral("1"));
        prompts.soltar.clear();
        // Refused, the caller's connection reads as before; restored, it went for the swap.
        EXPECT_EQ(propia.isOpen(), !rechazo.isEmpty());
        if (propia.isOpen()) {
            EXPECT_EQ(leidas(), antes.size());
        }
    };
    for (const auto& [idioma, texto] : {std::pair{"C", kEnUso.first}, {"E", kEnUso.second}}) {
        SCOPED_TRACE(idioma);
        recuperarConOtraEnWal(QLatin1String(idioma), 3 * kEsperaMs / 2, QString::fromUtf8(texto).arg(c.bd()));
        EXPECT_EQ(personas(c.bd()), antes);
    }
    recuperarConOtraEnWal(QStringLiteral("C"), kEsperaMs / 4, QString());
    EXPECT_EQ(personas(c.bd()), QStringList{"11111111H|N 11111111H"});
}

namespace {
// Sets the process's file-creation mask while it lives; the one before after it.
class MascaraCreacion {
public:
    explicit MascaraCreacion(mode_t mascara) : m_antes(::umask(mascara)) {}
    ~MascaraCreacion() { ::umask(m_antes); }
    MascaraCreacion(const MascaraCreacion&) = delete;
    MascaraCreacion& operator=(const MascaraCreacion&) = delete;

private:
    mode_t m_antes;
};
} // namespace

// A user database gone with no old file to take a mode from comes back
// with the mode the installation gives the database it copies into the
// folder, as far as the user's file-creation mask lets it: the folder's
// other users open it as they did.
TEST(GestorCopias, AMissingUserDatabaseComesBackWithTheModeTheInstallationGivesIt) {
    for (const mode_t mascara : {mode_t{022}, mode_t{002}, mode_t{027}, mode_t{077}}) {
        SCOPED_TRACE(QString::number(mascara, 8).toStdString());
        Carpetas c;
        FakePrompts prompts;
        const QString fichero = c.copiaConUnaPersonaDespues(prompts);
        ASSERT_TRUE(QFile::remove(c.bd()));
        const MascaraCreacion puesta(mascara);
        const QString instalada = c.dir.filePath(QStringLiteral("QARNOW06.MDB"));
        ASSERT_EQ(SafeFiles::copyNoReplace(buildProgramPath(QStringLiteral("QARNOW06.MDB")), instalada),
                  SafeFiles::CopyResult::Copied);
        auto g = c.gestor();
        ASSERT_TRUE(recuperada(*g, prompts, fichero));
        EXPECT_EQ(modo(c.bd()), modo(instalada));
        EXPECT_EQ(modo(c.bd()), 0666u & ~mascara);
        EXPECT_EQ(personas(c.bd()), QStringList{"11111111H|N 11111111H"});
    }
}

namespace {
// Whether the hourglass was up each time SQLite opened a connection while
// the restore read the backup and built the database: from the choice of
// the file to the question.
QList<bool> g_relojAlAbrir;
bool g_leyendoCopia = false;

int alAbrirConexion(sqlite3*, char**, const sqlite3_api_routines*) {
    if (g_leyendoCopia) g_relojAlAbrir << relojPuesto();
    return SQLITE_OK;
}

class LecturaVigilada : public FakePrompts {
public:
    QString openFile(const QString& title, const QString& folder, const QString& filter) override {
        const QString fichero = FakePrompts::openFile(title, folder, filter);
        g_leyendoCopia = true;
        return fichero;
    }
    int message(const QString& text, int style, const QString& title) override {
        g_leyendoCopia = false;
        return FakePrompts::message(text, style, title);
    }
};
} // namespace

// Reading the backup and building the restored database take a while: the
// hourglass is up for all of it.
TEST(GestorCopias, WhileARestoreReadsTheBackupAndBuildsTheDatabaseTheHourglassIsUp) {
    Carpetas c;
    LecturaVigilada prompts;
    const QString fichero = c.copiaConUnaPersonaDespues(prompts);
    g_relojAlAbrir.clear();
    using Entrada = void (*)();
    const auto entrada = reinterpret_cast<Entrada>(&alAbrirConexion);
    ASSERT_EQ(sqlite3_auto_extension(entrada), SQLITE_OK);
    auto g = c.gestor();
    const bool hecha = recuperada(*g, prompts, fichero);
    g_leyendoCopia = false;
    sqlite3_cancel_auto_extension(entrada);
    ASSERT_TRUE(hecha);
    // The backup's private copy, the reference database and the new file at least.
    EXPECT_GE(g_relojAlAbrir.size(), 3);
    EXPECT_FALSE(g_relojAlAbrir.contains(false)) << g_relojAlAbrir.size();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A journal left beside the database by another user's write, in a shared
// folder whose sticky bit keeps it from being removed by anyone but its
// owner: the restore names it with the system's reason and what to do, in
// the user's language, and changes nothing.
TEST(GestorCopias, AStaleJournalThatCannotBeRemovedIsNamedWithItsReasonAndWhatToDo) {
    Carpetas c;
    FakePrompts prompts;
    const QString fichero = c.copiaConUnaPersonaDespues(prompts);
    const QString diario = c.bd() + QStringLiteral("-journal");
    {
        QFile f(diario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4608, '\0'));
    }
    constexpr uid_t kOtroUsuario = 65534;
    ASSERT_EQ(::chown(QFile::encodeName(diario).constData(), kOtroUsuario, kOtroUsuario), 0);
    ASSERT_EQ(::chown(QFile::encodeName(c.datos).constData(), kOtroUsuario, kOtroUsuario), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(c.datos).constData(), 01777), 0);
    const QByteArray antes = huella(c.bd());
    // Not root: SQLite, run by root, gives every journal it opens the database's owner.
    SinPasarPermisos usuario({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER, CAP_CHOWN});
    ASSERT_TRUE(usuario.retenido());
    const std::pair<const char*, const char*> textos{
        "No se ha podido borrar el archivo '%1-journal', que quedó de una grabación interrumpida: Permiso "
        "denegado. Bórrelo, o pida que lo borre a quien pueda hacerlo (su propietario o el administrador), "
        "y "
        "vuelva a intentarlo.",
        "Ezin izan da '%1-journal' fitxategia ezabatu, eten zen idazketa batetik geratu zena: Baimena ukatu "
        "da. Ezabatu ezazu, edo eskatu hori egin dezakeenari (jabeari edo administratzaileari) ezabatzeko, "
        "eta saiatu berriro."};
    rechazadaEnCadaIdioma(c, prompts, fichero, textos);
    EXPECT_EQ(huella(c.bd()), antes);
    EXPECT_TRUE(QFileInfo::exists(diario));

    SCOPED_TRACE("beside a database that is gone");
    ASSERT_TRUE(QFile::remove(c.bd()));
    rechazadaEnCadaIdioma(c, prompts, fichero, textos);
    EXPECT_FALSE(QFileInfo::exists(c.bd()));
    EXPECT_TRUE(QFileInfo::exists(diario));
}

// A restore whose file cannot be made beside the user database is refused
// before its question, with nothing changed, telling the system's reason in
// the user's language: a data folder this user may not write is a matter
// of permission, not of a folder out of reach, and a full disk is a full disk.
TEST(GestorCopias, AFileTheRestoreCannotMakeIsRefusedNamingTheSystemsReason) {
    const auto esperado = [](const char* idioma, const QString& bd, const char* razon) {
        return QString::fromUtf8(*idioma == 'C'
                                     ? "No se ha podido recuperar la copia de seguridad. No se pudo "
                                       "abrir '%1-rec': %2 (unable to open database file)"
                                     : "Ezin izan da segurtasun-kopia berreskuratu. Ezin izan da "
                                       "'%1-rec' ireki: %2 (unable to open database file)")
            .arg(bd, QString::fromUtf8(razon));
    };
    // The restore of fichero, refused with texto before any question.
    const auto rechazadaAntesDePreguntar = [](const Carpetas& c, FakePrompts& prompts, const QString& fichero,
                                              const char* idioma, const QString& texto) {
        auto g = c.gestor();
        g->strIdioma = QLatin1String(idioma);
        prompts.expectFile("openFile", fichero);
        prompts.expectMessage(texto);
        bool cancelada = true, ok = true;
        g->RecuperarCopia(cancelada, true, ok);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(cancelada);
        EXPECT_EQ(g->strUltimoError(), texto);
    };
    {
        SCOPED_TRACE("a data folder the user may not write");
        Carpetas c;
        FakePrompts prompts;
        const QString fichero = c.copiaConUnaPersonaDespues(prompts);
        ASSERT_EQ(::chmod(QFile::encodeName(c.datos).constData(), 0555), 0);
        const QByteArray antes = huella(c.bd());
        for (const auto& [idioma, razon] : {std::pair{"C", "Permiso denegado"}, {"E", "Baimena ukatu da"}}) {
            SCOPED_TRACE(idioma);
            comoUsuarioCorriente([&, idioma = idioma, razon = razon] {
                rechazadaAntesDePreguntar(c, prompts, fichero, idioma, esperado(idioma, c.bd(), razon));
            });
            EXPECT_EQ(huella(c.bd()), antes);
            EXPECT_EQ(ficheros(c.datos), (QStringList{"QARNON06.MDB", "QARNOW06.MDB"}));
        }
    }
    SCOPED_TRACE("a full disk");
    Carpetas c;
    FakePrompts prompts;
    const QString fichero = c.copiaConUnaPersonaDespues(prompts);
    const QByteArray antes = huella(c.bd());
    for (const auto& [idioma, razon] :
         {std::pair{"C", "No queda espacio en el disco"}, {"E", "Ez dago lekurik diskoan"}}) {
        SCOPED_TRACE(idioma);
        // Each language on a thread of its own: the refused creations stay with it.
        std::thread hilo([&, idioma = idioma, razon = razon] {
            // Every file this thread makes as a restore makes the file it builds in
            // (a new name, not followed if a link) is refused as on a full disk;
            // the files SQLite makes are not.
            ASSERT_TRUE(rechazarAperturas(O_CREAT | O_EXCL | O_NOFOLLOW, ENOSPC));
            rechazadaAntesDePreguntar(c, prompts, fichero, idioma, esperado(idioma, c.bd(), razon));
        });
        hilo.join();
        EXPECT_EQ(huella(c.bd()), antes);
        EXPECT_EQ(ficheros(c.datos), (QStringList{"QARNON06.MDB", "QARNOW06.MDB"}));
    }
}

namespace {
// From here on, every lock of an open file description that this thread
// asks for fails as on a file system without locks; other threads, and the
// locks SQLite takes, are not touched. It cannot be undone.
bool sinBloqueosDeDescripcion() {
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
    sock_filter filtro[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fcntl, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_OFD_SETLK, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOLCK),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog programa{static_cast<unsigned short>(std::size(filtro)), filtro};
    return ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programa) == 0;
}

// Confirms the restore on a thread whose locks fail from then on.
class ConfirmacionSinBloqueos : public FakePrompts {
public:
    int message(const QString& text, int style, const QString& title) override {
        if (Msg::buttonsOf(style) == Msg::YesNo) sinBloqueos = sinBloqueosDeDescripcion();
        return FakePrompts::message(text, style, title);
    }
    bool sinBloqueos = false;
};
} // namespace

// A user who may only read the user database, for whom SQLite takes no
// exclusive lock, holds it by a read lock on SQLite's lock bytes, which
// keeps a write from starting or being committed: a copy of the program in
// the middle of a write refuses the restore as in use, in either language,
// with nothing changed, and its write then commits whole. Where those bytes
// cannot be locked at all, the restore says it cannot tell whether the
// database is in use, and why.
TEST(GestorCopias, AUserWhoMayOnlyReadTheDatabaseIsKeptOutByAWriteAtWork) {
    {
        SCOPED_TRACE("a write at work");
        Carpetas c;
        FakePrompts prompts;
        const QString fichero = c.copiaConUnaPersonaDespues(prompts);
        ASSERT_TRUE(QFile::setPermissions(c.bd(), QFile::ReadOwner));
        Probe escritor;
        escritor.send(QStringLiteral("ESCRIBIR %1 5 0").arg(c.bd()));
        ASSERT_TRUE(escritor.waitForNote(QStringLiteral("escribiendo"), 30000))
            << escritor.boxes().join('\n').toStdString();
        const QByteArray antes = huella(c.bd());
        comoUsuarioCorriente([&] { rechazadaEnCadaIdioma(c, prompts, fichero, kEnUso); });
        EXPECT_EQ(huella(c.bd()), antes);
        escritor.send(QStringLiteral("SEGUIR"));
        EXPECT_EQ(escritor.reply(), QStringLiteral("1"));
        const QStringList filas = personas(c.bd());
        EXPECT_EQ(filas.size(), 7);
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(filas.contains(QStringLiteral("%1E|ESCRITA").arg(i, 8, 10, QLatin1Char('0')))) << i;
    }
    SCOPED_TRACE("a lock that cannot be taken");
    Carpetas c;
    ConfirmacionSinBloqueos prompts;
    const QString fichero = c.copiaConUnaPersonaDespues(prompts);
    ASSERT_TRUE(QFile::setPermissions(c.bd(), QFile::ReadOwner));
    const QByteArray antes = huella(c.bd());
    for (const auto& [idioma, texto] :
         {std::pair{"C", "No se puede saber si la base de datos '%1' está en uso: El sistema de archivos no "
                         "admite bloqueos."},
          {"E", "Ezin da jakin '%1' datu-basea erabiltzen ari diren: Fitxategi-sistemak ez du blokeorik "
                "onartzen."}}) {
        SCOPED_TRACE(idioma);
        prompts.sinBloqueos = false;
        // Each language on a thread of its own: the failing locks stay with it.
        comoUsuarioCorriente([&, idioma = idioma, texto = texto] {
            auto g = c.gestor();
            g->strIdioma = QLatin1String(idioma);
            prompts.expectFile("openFile", fichero);
            prompts.expectMessage("", Msg::Yes);
            prompts.expectMessage(QString::fromUtf8(texto).arg(c.bd()));
            bool cancelada = true, ok = true;
            g->RecuperarCopia(cancelada, true, ok);
            EXPECT_FALSE(ok);
            EXPECT_EQ(g->strUltimoError(), QString::fromUtf8(texto).arg(c.bd()));
        });
        EXPECT_TRUE(prompts.sinBloqueos);
        EXPECT_EQ(huella(c.bd()), antes);
        EXPECT_EQ(ficheros(c.datos), (QStringList{"QARNON06.MDB", "QARNOW06.MDB"}));
    }
}

// A user database this user can neither read nor write: whether another
// copy holds it cannot be told, and the restore says so and why, in either
// language, rather than replacing it or blaming the folder.
TEST(GestorCopias, AUserDatabaseThisUserCannotOpenIsRefusedSayingWhy) {
    Carpetas c;
    FakePrompts prompts;
    const QString fichero = c.copiaConUnaPersonaDespues(prompts);
    ASSERT_TRUE(QFile::setPermissions(c.bd(), {}));
    comoUsuarioCorriente([&] {
        rechazadaEnCadaIdioma(c, prompts, fichero,
                              {"No se puede saber si la base de datos '%1' está en uso: Permiso denegado.",
                               "Ezin da jakin '%1' datu-basea erabiltzen ari diren: Baimena ukatu da."});
    });
    ASSERT_TRUE(QFile::setPermissions(c.bd(), QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(personas(c.bd()), (QStringList{"11111111H|N 11111111H", "99999999R|N 99999999R"}));
    EXPECT_EQ(ficheros(c.datos), (QStringList{"QARNON06.MDB", "QARNOW06.MDB"}));
}
