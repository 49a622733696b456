// The previous year's data: the search for its database, the file dialog,
// and the import dialog copying into a working folder's user database. The
// previous year's database is made from our own schema, as the previous
// year's program of ours keeps it.
#include "../startup/EntornoArranque.h"
#include "DialogDriver.h"
#include "components/impl/GestorMensajesBD.h"
#include "core/Database.h"
#include "core/ProgramPaths.h"
#include "forms/ServiciosPrograma.h"
#include "forms/VarGlobal.h"
#include "installation/F_BUSCAR_BD.h"
#include "installation/F_IMPORTAR.h"
#include "installation/RegistroMantenimiento.h"
#include "installation/clsObtenerBdAnterior.h"
#include "library/IniFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>

namespace {

// Title of the follow-up box that comes after every refusal of an import.
const QString kTitulo = QStringLiteral("I.V.A. - Recuperación de datos 2005-2007");
// Follow-up text when the refusal came while bringing the declarants.
const QString kPAN55 = QStringLiteral("No se han podido recuperar los declarantes del ejercicio anterior.");
// Follow-up text when the refusal came while bringing the returns, even though the declarants are
// not kept either.
const QString kPAN56 = QStringLiteral("No se han podido recuperar las declaraciones del ejercicio anterior.");
// Last line that every refusal of the import ends with, after its own reason.
const QString kNadaImportado = QStringLiteral("No se ha importado ningún dato.");

// Rows of the previous year's database. The marked column of each table says
// "SI" on the rows that the import of returns brings and "NO" on the others:
// other years, other models.
const char* const kDeclarantes =
    "INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO) VALUES ('11111111H', 'SI', 'Ibarra'), "
    "('22222222J', 'SI', 'Olaberri'), ('33333333P', 'SI', '')";
// One statement per table of the returns. The rows brought are model 390, year 2005, sequence 1,
// marked "SI"; the others differ in model or year. The invoice tables mark other years, such as
// EMITIDAS 2006 and RECIBIDAS 2007, so the marks, not the years, say which rows come over. The
// brought pro-rata line has IMP_TOT 200 and IMP_DED 170, and 170/200 is its PORC of 85.
const char* const kDeclaraciones[] = {
    "INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, FEC_INI, RG_BI4) VALUES "
    "('11111111H', '390', '2005', '0', 1, 'SI', '1500.25'), ('22222222J', '390', '2005', '0', 1, 'SI', "
    "'7'), "
    "('11111111H', '300', '2005', '1T', 1, 'NO', '0'), ('11111111H', '390', '2004', '0', 1, 'NO', '0'), "
    "('11111111H', '390', '2006', '0', 1, 'NO', '0')",
    "INSERT INTO DEC_390 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, RG_BI4) VALUES "
    "('11111111H', '390', '2005', '0', 1, '1'), ('22222222J', '390', '2005', '0', 1, '1'), "
    "('11111111H', '390', '2004', '0', 1, '2'), ('11111111H', '390', '2006', '0', 1, '2')",
    "INSERT INTO LIBROS_FACTURAS (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, EMI_SERIE_01) VALUES "
    "('11111111H', '390', '2005', '0', 1, 'SI'), ('22222222J', '390', '2005', '0', 1, 'SI'), "
    "('11111111H', '300', '2005', '1T', 1, 'NO'), ('11111111H', '390', '2006', '0', 1, 'NO'), "
    "('11111111H', '390', '2004', '0', 1, 'NO')",
    "INSERT INTO EMITIDAS (NIF_DEC, EJERCICIO, NUMERO, SERIE, BASE) VALUES "
    "('11111111H', 2004, 1, 'NO', '10'), ('11111111H', 2005, 1, 'SI', '20.5'), ('11111111H', 2006, 1, 'SI', "
    "'30')",
    "INSERT INTO RECTIFICADAS (NIF_DEC, EJERCICIO, NUMERO, SERIE) VALUES "
    "('11111111H', 2004, 1, 'NO'), ('11111111H', 2005, 2, 'SI')",
    "INSERT INTO RECIBIDAS (NIF_DEC, EJERCICIO, NUMERO, SERIE) VALUES "
    "('22222222J', 2003, 1, 'NO'), ('22222222J', 2007, 4, 'SI')",
    "INSERT INTO LISTA_NIF (NIF_DEC, NIF, NOMBRE) VALUES "
    "('11111111H', '44444444A', 'SI'), ('22222222J', '55555555K', 'SI')",
    "INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, OBS, IMP_TOT, IMP_DED, PORC) VALUES "
    "('11111111H', '2005', 1, 1, 'SI', '200', '170', '85'), ('11111111H', '2006', 1, 1, 'NO', '10', '9', "
    "'90')",
};
// For one table, the column and value that select the rows the import should bring, which gives a
// test its expected rows.
struct Marca {
    const char* tabla;
    const char* columna;      // "SI" where the row is imported
    // DEC_390 has no free text column to mark, so its brought rows carry RG_BI4 "1" and the others
    // "2".
    const char* valor = "SI"; // an amount column is marked with an amount
};
// Nine tables: PERSONAS is followed by the declarants import, and every other table by the returns
// import.
const Marca kMarcas[] = {
    {"PERSONAS", "NOMBRE"},     {"DECLARACIONES", "FEC_INI"},
    {"DEC_390", "RG_BI4", "1"}, {"LIBROS_FACTURAS", "EMI_SERIE_01"},
    {"EMITIDAS", "SERIE"},      {"RECTIFICADAS", "SERIE"},
    {"RECIBIDAS", "SERIE"},     {"LISTA_NIF", "NOMBRE"},
    {"PRORRATA", "OBS"},
};

// Every column of the rows of a table, in a fixed order, one text a row.
QStringList filas(Database& db, const QString& tabla, const QString& donde = QString()) {
    // The table name and the WHERE text are pasted into the query as they are.
    QStringList out;
    const QueryResult r = db.query(QStringLiteral("SELECT * FROM %1 %2").arg(tabla, donde));
    // Each row becomes one text, its columns joined by "|", e.g. "11111111H|SI|Ibarra|<null>…".
    // Columns the insert left unset appear as whatever the schema stores.
    for (const auto& fila : r.rows) {
        QStringList campos;
        for (const Value& v : fila)
            campos << (v.isEmpty() ? QStringLiteral("<null>") : v.toText());
        out << campos.join(QLatin1Char('|'));
    }
    // Sorted, so the order in which a database returns its rows does not matter. Both sides of a
    // comparison must go through this function.
    out.sort();
    return out;
}

// SHA-256 of the whole file, compared before and after to prove the destination database was not
// changed by a single byte. A file that cannot be opened is recorded as a failure.
QByteArray huella(const QString& fichero) {
    QFile f(fichero);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A program folder, a working folder whose path holds a blank and an
// apostrophe, this year's empty user database in it, the screen and message
// components, and the previous year's database in its own folder.
struct Entorno {
    // Declared first: the working folder and the previous year's folder are both built from it.
    TempProgramFolder programa;
    // The blank and the apostrophe in this path test that the import handles such a path correctly
    // wherever it uses it.
    QString trabajo = programa.file(QStringLiteral("mis datos/d'Artagnan"));
    QString anteriorCarpeta = programa.file(QStringLiteral("ORV 2006"));
    // This year's user database in the working folder; every import writes into it.
    QString destino = trabajo + QStringLiteral("/QARNOW06.MDB");
    // The previous year's database; it carries the 05 name but is made from this year's empty
    // database, so its columns match the destination's.
    QString anterior = anteriorCarpeta + QStringLiteral("/QARNOW05.MDB");
    // Reference database holding the data dictionary; one test points it at a damaged copy before
    // importing.
    QString lectura = buildProgramPath(QStringLiteral("QARNOR06.MDB"));
    VarGlobal g;
    FakePrompts prompts;

    Entorno() {
        prompts.allowUnexpected(true); // the boxes are compared as a whole
        QDir().mkpath(trabajo);
        QDir().mkpath(anteriorCarpeta);
        // Both databases start as copies of the same empty user database, made writable owner-only
        // because QFile::copy keeps the source's permissions.
        for (const QString& f : {destino, anterior}) {
            EXPECT_TRUE(QFile::copy(buildProgramPath(QStringLiteral("QARNOW06.MDB")), f));
            QFile(f).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        // The start-up step takes its destination from this working folder.
        g.strRutaTrabajo = trabajo;
        g.objGestorPantallas = pantallasDeReferencia();
        auto mensajes = std::make_shared<GestorMensajesBD>();
        EXPECT_TRUE(mensajes->booInicializar(buildProgramPath(QStringLiteral("QARNOR06.MDB")), "IVA", "IVA"));
        g.objGestorMensajes = mensajes;
    }
    // Writes the declarants and then every table of the returns. The Database goes out of scope
    // before the import opens the file.
    void rellenarAnterior() {
        Database db;
        db.open(anterior, Database::OpenMode::ReadWrite);
        db.exec(QString::fromLatin1(kDeclarantes));
        for (const char* sql : kDeclaraciones)
            db.exec(QString::fromLatin1(sql));
    }
    // Opens the import dialog on the two databases and clicks one of its buttons.
    void importar(int boton, const QString& idioma = QStringLiteral("C")) {
        // A new form per call, destroyed on return, so one import cannot leave state in the next.
        F_IMPORTAR frm;
        frm.strIdioma = idioma;
        frm.strBaseDestino = destino;
        frm.strNFBDAnterior = anterior;
        frm.strBDLectura = lectura;
        frm.show();
        // Cmd[0] brings declarants and returns, Cmd[1] only declarants, and Cmd[2] nothing. Each
        // of them must end with the form inactive and hidden.
        QTest::mouseClick(frm.Cmd[boton], Qt::LeftButton);
        EXPECT_FALSE(frm.booActivo);
        EXPECT_FALSE(frm.isVisible());
    }
    // Only message prompts, each as "title|text", in the order they were shown; file and address
    // prompts are left out.
    QStringList boxes() const {
        QStringList out;
        for (const auto& c : prompts.calls())
            if (c.kind == QLatin1String("message")) out << c.title + QLatin1Char('|') + c.text;
        return out;
    }
};

} // namespace

// Each button brings exactly the marked rows of the tables it covers, with every column, and
// leaves its other tables empty. None of them shows a message.
TEST(ImportarAnterior, EachButtonCopiesItsRowsWhole) {
    struct Caso {
        int boton;
        bool declarantes, declaraciones;
    };
    // Button 0 brings both, button 1 only the declarants, and button 2 nothing.
    for (const Caso& caso : {Caso{0, true, true}, Caso{1, true, false}, Caso{2, false, false}}) {
        SCOPED_TRACE(caso.boton);
        Entorno e;
        e.rellenarAnterior();
        e.importar(caso.boton);
        EXPECT_TRUE(e.boxes().isEmpty()) << e.boxes().join(QLatin1Char('\n')).toStdString();
        Database origen, destino;
        origen.open(e.anterior, Database::OpenMode::ReadOnly);
        destino.open(e.destino, Database::OpenMode::ReadOnly);
        for (const Marca& m : kMarcas) {
            const QString tabla = QString::fromLatin1(m.tabla);
            SCOPED_TRACE(m.tabla);
            // PERSONAS follows the declarants flag, and every other table follows the returns
            // flag.
            const bool copiada = tabla == QLatin1String("PERSONAS") ? caso.declarantes : caso.declaraciones;
            // For a copied table, the expected rows are the source rows carrying its mark, e.g.
            // DEC_390 WHERE RG_BI4 = '1'.
            const QStringList esperadas =
                copiada ? filas(origen, tabla,
                                QStringLiteral("WHERE %1 = '%2'")
                                    .arg(QLatin1String(m.columna), QLatin1String(m.valor)))
                        : QStringList();
            // Compared as one joined text, so a mismatch prints both tables in full.
            EXPECT_EQ(filas(destino, tabla).join(QLatin1Char('\n')).toStdString(),
                      esperadas.join(QLatin1Char('\n')).toStdString());
        }
    }
}

// The source PERSONAS has its columns in the opposite order and lacks some. The import must match
// values by column name, not by position.
TEST(ImportarAnterior, ValuesLandInTheirColumnsWhateverTheOrderOfTheSource) {
    Entorno e;
    {
        Database db;
        db.open(e.anterior, Database::OpenMode::ReadWrite);
        // The table is rebuilt with NIF last, so a copy that went by column position would put the
        // NIF into MUNICIPIO.
        db.exec(QStringLiteral("DROP TABLE PERSONAS"));
        db.exec(QStringLiteral("CREATE TABLE PERSONAS (MUNICIPIO TEXT, NOMBRE TEXT, NIF TEXT PRIMARY KEY)"));
        db.exec(QStringLiteral("INSERT INTO PERSONAS VALUES ('Ibarra', 'Ane Etxeberria', '11111111H')"));
    }
    e.importar(1);
    EXPECT_TRUE(e.boxes().isEmpty()) << e.boxes().join(QLatin1Char('\n')).toStdString();
    Database destino;
    destino.open(e.destino, Database::OpenMode::ReadOnly);
    const QueryResult r = destino.query(QStringLiteral("SELECT NIF, NOMBRE, MUNICIPIO, VIA FROM PERSONAS"));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.rows[0][0].toText(), QStringLiteral("11111111H"));
    EXPECT_EQ(r.rows[0][1].toText(), QStringLiteral("Ane Etxeberria"));
    EXPECT_EQ(r.rows[0][2].toText(), QStringLiteral("Ibarra"));
    EXPECT_EQ(r.rows[0][3].toText(), QString()); // our default for what the source lacks
}

// The destination already holds a DEC_390 row with the key of a brought row. The import then fails
// part way, and the file's hash and the empty PERSONAS and DECLARACIONES show that the tables
// written before the failure were rolled back too.
TEST(ImportarAnterior, AFailureHalfWayLeavesThisYearsDatabaseAsItWas) {
    Entorno e;
    e.rellenarAnterior();
    {
        // This year's database already holds a row with the key of a model-390
        // figure row: the third table of the returns fails.
        Database db;
        db.open(e.destino, Database::OpenMode::ReadWrite);
        db.exec(QStringLiteral("INSERT INTO DEC_390 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                               "VALUES ('11111111H', '390', '2005', '0', 1)"));
    }
    // Hash taken after the conflicting row was added, so "as it was" includes that row.
    const QByteArray antes = huella(e.destino);
    e.importar(0);
    const QStringList cajas = e.boxes();
    // Exactly two boxes: the reason for the refusal, then the follow-up for the returns.
    ASSERT_EQ(cajas.size(), 2) << cajas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(cajas[0].startsWith(QStringLiteral("Recuperar Declaraciones|")));
    // Told in our words: the row was there before the import, a conflict
    // with this year's database and no fault of the previous year's.
    EXPECT_EQ(cajas[0],
              QStringLiteral("Recuperar Declaraciones|La tabla DEC_390 de la base de datos de este ejercicio "
                             "'%1' ya tiene una fila con la misma clave (DEC_NIF 11111111H, MODELO 390, "
                             "EJERCICIO 2005, PERIODO 0, SECUENCIA 1) que una de las que se traen del "
                             "ejercicio anterior.\n")
                      .arg(e.destino) +
                  kNadaImportado);
    EXPECT_EQ(cajas[1], kTitulo + QLatin1Char('|') + kPAN56);
    EXPECT_EQ(huella(e.destino), antes);
    Database destino;
    destino.open(e.destino, Database::OpenMode::ReadOnly);
    EXPECT_EQ(destino.scalar(QStringLiteral("SELECT count(*) FROM PERSONAS")).toInt(), 0);
    EXPECT_EQ(destino.scalar(QStringLiteral("SELECT count(*) FROM DECLARACIONES")).toInt(), 0);
}

// Each case damages the previous year's database in one way, then imports everything. The user
// must get a reason containing the case's text, with no raw engine wording, then the follow-up for
// the phase that failed, and the destination must keep its hash.
TEST(ImportarAnterior, RefusesWhatIsNotThePreviousYearsDatabaseAndWritesNothing) {
    struct Caso {
        const char* nombre;
        std::function<void(const QString& anterior)> preparar;
        const char* texto; // part of the refusal
        // 55 when the fault lies in the declarants, 56 when it lies in the tables of the returns.
        int pan = 55;      // the message that follows: declarants or returns not brought over
    };
    // Builds a case's preparation that opens the file and runs a whole script on it, so a case can
    // change several tables consistently.
    auto sql = [](const char* sentencias) {
        return [sentencias](const QString& f) {
            Database db;
            db.open(f, Database::OpenMode::ReadWrite);
            db.execScript(QString::fromUtf8(sentencias));
        };
    };
    // Builds a preparation that replaces the file with raw bytes, for sources that are not a
    // database at all.
    auto bytes = [](const QByteArray& contenido) {
        return [contenido](const QString& f) {
            QFile::remove(f);
            QFile out(f);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(contenido);
        };
    };
    // Several cases change every table of the brought returns alike, for the sequence, year or
    // period. Only the judged value is then wrong, not the links between rows. The pro-rata cases
    // break 170/200 = 85%: IMP_DED 150 gives 75% against a stored PORC of 85, and IMP_DED 200.01
    // exceeds IMP_TOT 200, with PORC set to 100 so that only the amount is wrong.
    const Caso casos[] = {
        {"another program's database",
         [](const QString& f) {
             // The file is replaced with a new database whose only table means nothing to this
             // program.
             QFile::remove(f);
             Database db;
             db.open(f, Database::OpenMode::Create);
             db.exec(QStringLiteral("CREATE TABLE CLIENTES (ID INTEGER)"));
         },
         "no es una base de datos del programa del ejercicio anterior: PERSONAS no es una tabla"},
        {"not a database", bytes(QByteArray("NIF;NOMBRE\r\n11111111H;Ane\r\n")),
         "no es una base de datos del programa del ejercicio anterior."},
        {"the Windows version's database",
         bytes(QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2000, '\0')),
         "para Windows, que este programa no puede leer"},
        {"a newer version", sql("INSERT OR REPLACE INTO T_VERSION (CLAVE, VALOR) VALUES ('ESQUEMA', '99')"),
         "es de una versión más reciente del programa"},
        {"a view for a table",
         sql("DROP TABLE PERSONAS; CREATE VIEW PERSONAS AS SELECT '11111111H' AS NIF, 'X' AS NOMBRE"),
         "PERSONAS no es una tabla de datos"},
        {"columns we do not know", sql("ALTER TABLE DEC_390 ADD COLUMN CLAVE_SECRETA TEXT"),
         "la tabla DEC_390 tiene las columnas CLAVE_SECRETA"},
        // Values the program cannot hold: refused whole, never cut to fit.
        {"a name longer than its field",
         sql("UPDATE PERSONAS SET NOMBRE = printf('%.*c', 2000000, 'A') WHERE NIF = '22222222J'"),
         "el campo NOMBRE de la tabla PERSONAS tiene un valor que este programa no admite"},
        {"a key stored as a blob",
         sql("CREATE TABLE P2 AS SELECT * FROM PERSONAS; DROP TABLE PERSONAS; "
             "CREATE TABLE PERSONAS AS SELECT * FROM P2; DROP TABLE P2; "
             "UPDATE PERSONAS SET NIF = CAST(NIF AS BLOB) WHERE NIF = '33333333P'"),
         "el campo NIF de la tabla PERSONAS"},
        {"a real number in a text field",
         sql("CREATE TABLE P2 AS SELECT * FROM PERSONAS; DROP TABLE PERSONAS; "
             "CREATE TABLE PERSONAS (NIF, NOMBRE, MUNICIPIO); INSERT INTO PERSONAS SELECT NIF, NOMBRE, "
             "MUNICIPIO FROM P2; DROP TABLE P2; UPDATE PERSONAS SET MUNICIPIO = 2.5 WHERE NIF = '11111111H'"),
         "el campo MUNICIPIO de la tabla PERSONAS"},
        {"an amount of a return brought over that is no number",
         sql("UPDATE DEC_390 SET RG_BI4 = '1,5' WHERE EJERCICIO = '2005' AND MODELO = '390'"),
         "el campo RG_BI4 de la tabla DEC_390", 56},
        // Amounts only in the program's stored number form.
        {"an amount with two points", sql("UPDATE DEC_390 SET RG_BI4 = '1.2.3' WHERE EJERCICIO = '2005'"),
         "el campo RG_BI4 de la tabla DEC_390", 56},
        {"an amount with two signs", sql("UPDATE DECLARACIONES SET RG_BI4 = '--5' WHERE FEC_INI = 'SI'"),
         "el campo RG_BI4 de la tabla DECLARACIONES", 56},
        {"an amount of a sign alone", sql("UPDATE PRORRATA SET PORC = '-' WHERE OBS = 'SI'"),
         "el campo PORC de la tabla PRORRATA", 56},
        {"an amount with the sign behind", sql("UPDATE DEC_390 SET RG_CT4 = '5-' WHERE EJERCICIO = '2005'"),
         "el campo RG_CT4 de la tabla DEC_390", 56},
        // A mark holds only what a page writes into it.
        {"a mark no page writes", sql("UPDATE DEC_390 SET PR_GNAL = 'X' WHERE EJERCICIO = '2005'"),
         "el campo PR_GNAL de la tabla DEC_390 tiene un valor que este programa no admite", 56},
        // A missing value, told in our words.
        {"a missing value",
         sql("CREATE TABLE P2 AS SELECT * FROM PERSONAS; DROP TABLE PERSONAS; "
             "CREATE TABLE PERSONAS AS SELECT * FROM P2; DROP TABLE P2; "
             "UPDATE PERSONAS SET NOMBRE = NULL WHERE NIF = '33333333P'"),
         "el campo NOMBRE de la tabla PERSONAS no tiene valor en alguna fila, y este programa necesita uno."},
        // Rows that do not belong together.
        {"an orphan row of the annual figures",
         sql("INSERT INTO DEC_390 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
             "('33333333P', '390', '2005', '0', 1)"),
         "la fila de la tabla DEC_390 (DEC_NIF 33333333P, MODELO 390, EJERCICIO 2005, PERIODO 0, SECUENCIA "
         "1) "
         "no tiene su declaración en la tabla DECLARACIONES",
         56},
        {"orphan pro-rata lines",
         sql("INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN) VALUES ('11111111H', '2005', 2, "
             "1)"),
         "la línea de prorrata de la tabla PRORRATA (DEC_NIF 11111111H, EJERCICIO 2005, SECUENCIA 2, ORDEN "
         "1) "
         "no pertenece a ninguna declaración del modelo 390",
         56},
        {"a return without its figures",
         sql("DELETE FROM DEC_390 WHERE DEC_NIF = '11111111H' AND EJERCICIO = '2005'"),
         "no tiene su fila en la tabla DEC_390", 56},
        {"a negative sequence",
         sql("UPDATE DECLARACIONES SET SECUENCIA = -2 WHERE FEC_INI = 'SI' AND DEC_NIF = '11111111H'; "
             "UPDATE DEC_390 SET SECUENCIA = -2 WHERE DEC_NIF = '11111111H' AND EJERCICIO = '2005'; "
             "UPDATE LIBROS_FACTURAS SET SECUENCIA = -2 WHERE EMI_SERIE_01 = 'SI' AND DEC_NIF = '11111111H'; "
             "UPDATE PRORRATA SET SECUENCIA = -2 WHERE OBS = 'SI'"),
         "el campo SECUENCIA de la tabla DECLARACIONES tiene un número de secuencia que no es positivo", 56},
        // Rows no box, list or dialog of the program could have written.
        {"a year with a blank in front",
         sql("UPDATE DECLARACIONES SET EJERCICIO = ' 2005' WHERE DEC_NIF = '22222222J'; "
             "UPDATE DEC_390 SET EJERCICIO = ' 2005' WHERE DEC_NIF = '22222222J'; "
             "UPDATE LIBROS_FACTURAS SET EJERCICIO = ' 2005' WHERE DEC_NIF = '22222222J'"),
         "el campo EJERCICIO de la tabla DECLARACIONES tiene un ejercicio que este programa no admite "
         "(DEC_NIF "
         "22222222J, MODELO 390, EJERCICIO  2005, PERIODO 0, SECUENCIA 1).",
         56},
        {"a year followed by letters",
         sql("UPDATE DECLARACIONES SET EJERCICIO = '2005abc' WHERE DEC_NIF = '22222222J'; "
             "UPDATE DEC_390 SET EJERCICIO = '2005abc' WHERE DEC_NIF = '22222222J'; "
             "UPDATE LIBROS_FACTURAS SET EJERCICIO = '2005abc' WHERE DEC_NIF = '22222222J'"),
         "el campo EJERCICIO de la tabla DECLARACIONES tiene un ejercicio que este programa no admite", 56},
        {"an amount of 12 integer digits",
         sql("UPDATE DEC_390 SET RG_BI4 = '123456789012' WHERE EJERCICIO = '2005'"),
         "el campo RG_BI4 de la tabla DEC_390 tiene un valor que este programa no admite", 56},
        {"an amount of 14 integer digits",
         sql("UPDATE DECLARACIONES SET ID_DIF = '-12345678901234.5' WHERE FEC_INI = 'SI'"),
         "el campo ID_DIF de la tabla DECLARACIONES tiene un valor que este programa no admite", 56},
        // A sign only where a box of the field takes one, and no more digits than the box keeps.
        {"a pro-rata total below zero", sql("UPDATE PRORRATA SET IMP_TOT = '-5' WHERE OBS = 'SI'"),
         "el campo IMP_TOT de la tabla PRORRATA tiene un valor que este programa no admite", 56},
        {"a pro-rata deductible amount below zero",
         sql("UPDATE PRORRATA SET IMP_DED = '-0.01' WHERE OBS = 'SI'"),
         "el campo IMP_DED de la tabla PRORRATA tiene un valor que este programa no admite", 56},
        {"a pro-rata total of 14 integer digits",
         sql("UPDATE PRORRATA SET IMP_TOT = '12345678901234' WHERE OBS = 'SI'"),
         "el campo IMP_TOT de la tabla PRORRATA tiene un valor que este programa no admite", 56},
        {"a negative percentage of a territory",
         sql("UPDATE DEC_390 SET POR_COM = '-5' WHERE EJERCICIO = '2005'"),
         "el campo POR_COM de la tabla DEC_390 tiene un valor que este programa no admite", 56},
        {"a negative total of the territories' percentages",
         sql("UPDATE DEC_390 SET POR_TOT = '-100' WHERE EJERCICIO = '2005'"),
         "el campo POR_TOT de la tabla DEC_390 tiene un valor que este programa no admite", 56},
        {"a negative first invoice number",
         sql("UPDATE LIBROS_FACTURAS SET REC_SERIE_03 = 'B', REC_INICIO_03 = -7 WHERE EMI_SERIE_01 = 'SI'"),
         "el campo REC_INICIO_03 de la tabla LIBROS_FACTURAS tiene un valor que este programa no admite", 56},
        {"a pro-rata line numbered 0", sql("UPDATE PRORRATA SET ORDEN = 0 WHERE OBS = 'SI'"),
         "el campo ORDEN de la tabla PRORRATA tiene un número de línea que no es positivo", 56},
        {"a pro-rata percentage above 100", sql("UPDATE PRORRATA SET PORC = '101' WHERE OBS = 'SI'"),
         "el campo PORC de la tabla PRORRATA tiene un porcentaje menor que 0 o mayor que 100", 56},
        // A pro-rata line as its editor stores it.
        {"a pro-rata deductible amount above the total",
         sql("UPDATE PRORRATA SET IMP_DED = '200.01', PORC = '100' WHERE OBS = 'SI'"),
         "el campo IMP_DED de la tabla PRORRATA tiene un importe con derecho a deducir mayor que el importe "
         "total de su línea (DEC_NIF 11111111H, EJERCICIO 2005, SECUENCIA 1, ORDEN 1, IMP_TOT 200, IMP_DED "
         "200.01).",
         56},
        {"a pro-rata percentage that is not its amounts' ratio",
         sql("UPDATE PRORRATA SET IMP_DED = '150' WHERE OBS = 'SI'"),
         "el campo PORC de la tabla PRORRATA tiene un porcentaje que no es el del importe con derecho a "
         "deducir sobre el importe total de su línea (DEC_NIF 11111111H, EJERCICIO 2005, SECUENCIA 1, ORDEN "
         "1, IMP_TOT 200, IMP_DED 150, PORC 85).",
         56},
        {"a period the annual summary does not have",
         sql("UPDATE DECLARACIONES SET PERIODO = 'Z9' WHERE DEC_NIF = '11111111H' AND EJERCICIO = '2005'; "
             "UPDATE DEC_390 SET PERIODO = 'Z9' WHERE DEC_NIF = '11111111H' AND EJERCICIO = '2005'; "
             "UPDATE LIBROS_FACTURAS SET PERIODO = 'Z9' WHERE DEC_NIF = '11111111H' AND EJERCICIO = '2005'"),
         "el campo PERIODO de la tabla DECLARACIONES tiene un periodo que no existe para su modelo", 56},
        {"a return without its declarant",
         sql("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
             "('99999999R', "
             "'390', '2005', '0', 1); INSERT INTO DEC_390 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
             "VALUES ('99999999R', '390', '2005', '0', 1); INSERT INTO LIBROS_FACTURAS (DEC_NIF, MODELO, "
             "EJERCICIO, PERIODO, SECUENCIA) VALUES ('99999999R', '390', '2005', '0', 1)"),
         "la declaración de la tabla DECLARACIONES (DEC_NIF 99999999R, MODELO 390, EJERCICIO 2005, PERIODO "
         "0, "
         "SECUENCIA 1) no tiene su declarante en la tabla PERSONAS (campo DEC_NIF).",
         56},
    };
    // A fresh environment per case, so a previous case's damage or a partly written import cannot
    // carry over.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Entorno e;
        e.rellenarAnterior();
        caso.preparar(e.anterior);
        // Taken after the source was damaged and before the import; only the destination is
        // judged.
        const QByteArray antes = huella(e.destino);
        e.importar(0);
        const QStringList cajas = e.boxes();
        ASSERT_EQ(cajas.size(), 2) << cajas.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(cajas[0].startsWith(QStringLiteral("Recuperar Declaraciones|")));
        EXPECT_TRUE(cajas[0].contains(QString::fromUtf8(caso.texto))) << cajas[0].toStdString();
        // Raw database engine wording must never reach the user; each refusal is told in the
        // program's words.
        EXPECT_FALSE(cajas[0].contains(QStringLiteral("constraint"))) << cajas[0].toStdString();
        EXPECT_EQ(cajas[1], kTitulo + QLatin1Char('|') + (caso.pan == 55 ? kPAN55 : kPAN56));
        EXPECT_EQ(huella(e.destino), antes);
    }
    // The same refusals in Basque.
    const Caso euskaraz[] = {
        {"a missing value",
         sql("CREATE TABLE P2 AS SELECT * FROM PERSONAS; DROP TABLE PERSONAS; CREATE TABLE PERSONAS AS "
             "SELECT "
             "* FROM P2; DROP TABLE P2; UPDATE PERSONAS SET NOMBRE = NULL WHERE NIF = '33333333P'"),
         "PERSONAS taulako NOMBRE eremuak ez du baliorik errenkadaren batean, eta programa honek balio bat "
         "behar du.\nEz da daturik inportatu."},
        {"a pro-rata deductible amount above the total",
         sql("UPDATE PRORRATA SET IMP_DED = '200.01', PORC = '100' WHERE OBS = 'SI'"),
         "PRORRATA taulako IMP_DED eremuak bere lerroko zenbateko osoa baino handiagoa den kentzeko "
         "eskubidea duen zenbatekoa du (DEC_NIF 11111111H, EJERCICIO 2005, SECUENCIA 1, ORDEN 1, IMP_TOT "
         "200, IMP_DED 200.01).\nEz da daturik inportatu."},
        {"a pro-rata percentage that is not its amounts' ratio",
         sql("UPDATE PRORRATA SET IMP_DED = '150' WHERE OBS = 'SI'"),
         "PRORRATA taulako PORC eremuak ez du kentzeko eskubidea duen zenbatekoak bere lerroko zenbateko "
         "osoarekiko duen ehunekoa (DEC_NIF 11111111H, EJERCICIO 2005, SECUENCIA 1, ORDEN 1, IMP_TOT 200, "
         "IMP_DED 150, PORC 85).\nEz da daturik inportatu."},
    };
    // The same faults in Basque: the reason must be in Basque and end with the Basque form of the
    // closing line. Only the first box is checked here.
    for (const Caso& caso : euskaraz) {
        SCOPED_TRACE(caso.nombre);
        Entorno e;
        e.rellenarAnterior();
        caso.preparar(e.anterior);
        const QByteArray antes = huella(e.destino);
        e.importar(0, QStringLiteral("E"));
        ASSERT_FALSE(e.boxes().isEmpty());
        EXPECT_TRUE(e.boxes()[0].contains(QString::fromUtf8(caso.texto))) << e.boxes()[0].toStdString();
        EXPECT_EQ(huella(e.destino), antes);
    }
    // A value that does not fit in a row the import leaves behind refuses nothing.
    Entorno e;
    e.rellenarAnterior();
    // sql returns the preparation, which is applied at once to this environment's previous year's
    // database.
    sql("UPDATE DEC_390 SET RG_BI4 = 'x' WHERE EJERCICIO = '2004'")(e.anterior);
    e.importar(0);
    EXPECT_TRUE(e.boxes().isEmpty()) << e.boxes().join(QLatin1Char('\n')).toStdString();
}

// A reference database whose data dictionary is missing or incomplete
// refuses the import in the user's language, naming the file.
TEST(ImportarAnterior, AReferenceDatabaseWithoutItsDataDictionaryIsToldInTheUsersLanguage) {
    struct Caso {
        const char* nombre;
        const char* sql;
        const char* castellano;
        const char* euskera;
    };
    // The dictionary is emptied in two ways: no field linked to a table, or no list of periods.
    // Each one gives its own message.
    const Caso casos[] = {
        {"no field reaches a table", "DELETE FROM CONEXIONES_CAMPOS; DELETE FROM CONEXIONES",
         "La base de datos '%1' no define el diccionario de datos.",
         "'%1' datu-baseak ez du datu-hiztegia definitzen."},
        {"no periods", "DELETE FROM LISTA_PERIODOS",
         "La base de datos '%1' no define los ejercicios y los periodos.",
         "'%1' datu-baseak ez ditu ekitaldiak eta aldiak definitzen."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(idioma);
            Entorno e;
            e.rellenarAnterior();
            // The reference database is replaced with a writable copy in the temporary program
            // folder, so the build's own file is never changed. The message must name this copy's
            // path.
            e.lectura = e.programa.file(QStringLiteral("QARNOR06.MDB"));
            ASSERT_TRUE(QFile::copy(buildProgramPath(QStringLiteral("QARNOR06.MDB")), e.lectura));
            QFile(e.lectura).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            {
                Database db;
                db.open(e.lectura, Database::OpenMode::ReadWrite);
                db.execScript(QString::fromUtf8(caso.sql));
            }
            const QByteArray antes = huella(e.destino);
            e.importar(0, QLatin1String(idioma));
            const QStringList cajas = e.boxes();
            ASSERT_FALSE(cajas.isEmpty());
            // The first letter of the language picks the expected text; "%1" becomes the path of
            // the damaged reference copy.
            const QString texto =
                QString::fromUtf8(*idioma == 'C' ? caso.castellano : caso.euskera).arg(e.lectura);
            EXPECT_TRUE(cajas[0].contains(texto)) << cajas[0].toStdString();
            EXPECT_EQ(huella(e.destino), antes);
        }
    }
}

// The import judges the rows it brings: rows this year's database held
// before, even ones no build of ours writes now, neither block it nor are
// blamed on the previous year's file; a key already here is a conflict with
// this year's database, told as such, and nothing is imported.
TEST(ImportarAnterior, OnlyTheRowsBroughtAreJudgedAndAKeyAlreadyHereNamesThisYearsDatabase) {
    // Rows already in this year's database are never judged. A key that is already present,
    // though, refuses the whole import and names this year's file.
    struct Caso {
        const char* nombre;
        const char* aqui; // this year's rows before the import
        const char* idioma;
        // An empty text means every row is expected to be imported, with no box.
        QString caja; // the refusal, "" when everything is imported
    };
    // The first two cases put rows here that would be refused if they were brought: a return
    // without its declarant, a part without its return, and a pro-rata line without its 390. The
    // import must go through all the same. In the last case the row here holds "22222222j" in
    // lower case and still conflicts with the brought "22222222J"; the box shows the key as
    // 22222222J.
    const Caso casos[] = {
        {"a 2007 return here without its declarant",
         "INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES ('99999999R', "
         "'300', '2007', '1', 1); INSERT INTO DEC_300 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
         "VALUES "
         "('99999999R', '300', '2007', '1', 1);",
         "C", QString()},
        {"a part here without its return and a pro-rata line without its 390",
         "INSERT INTO DEC_331 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES ('99999999R', '331', "
         "'2007', 'E', 1); INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN) VALUES ('11111111H', "
         "'2007', 3, 1);",
         "C", QString()},
        {"a declarant here", "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'OLABERRI');", "C",
         QStringLiteral(
             "Recuperar Declaraciones|La tabla PERSONAS de la base de datos de este ejercicio '%1' "
             "ya tiene una fila con la misma clave (NIF 22222222J) que una de las que se traen del "
             "ejercicio anterior.\nNo se ha importado ningún dato.")},
        {"a declarant here, in Basque",
         "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222j', 'OLABERRI');", "E",
         QStringLiteral(
             "Recuperar Declaraciones|Ekitaldi honetako '%1' datu-baseko PERSONAS taulak dagoeneko "
             "badu aurreko ekitalditik ekarri nahi den errenkada baten gako bera (NIF 22222222J) "
             "duen errenkada bat.\nEz da daturik inportatu.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Entorno e;
        e.rellenarAnterior();
        {
            Database db;
            db.open(e.destino, Database::OpenMode::ReadWrite);
            db.execScript(QString::fromLatin1(caso.aqui));
        }
        // Every compared table, plus DEC_300 and DEC_331, is read before the import, so the rows
        // that were here can be added to the expected result.
        std::map<std::string, QStringList> previas;
        {
            Database antes;
            antes.open(e.destino, Database::OpenMode::ReadOnly);
            for (const Marca& m : kMarcas)
                previas[m.tabla] = filas(antes, QString::fromLatin1(m.tabla));
            for (const char* tabla : {"DEC_300", "DEC_331"})
                previas[tabla] = filas(antes, QString::fromLatin1(tabla));
        }
        const QByteArray huellaAntes = huella(e.destino);
        e.importar(0, QLatin1String(caso.idioma));
        const QStringList cajas = e.boxes();
        // Refusal: the exact box naming this year's file and never the previous year's, and a
        // destination with an unchanged hash.
        if (!caso.caja.isEmpty()) {
            ASSERT_EQ(cajas.size(), 2) << cajas.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(cajas[0].toStdString(), caso.caja.arg(e.destino).toStdString());
            EXPECT_FALSE(cajas[0].contains(e.anterior));
            EXPECT_EQ(huella(e.destino), huellaAntes);
            continue;
        }
        EXPECT_TRUE(cajas.isEmpty()) << cajas.join(QLatin1Char('\n')).toStdString();
        // Every row of the previous year's comes over, and this year's stay as they were.
        Database origen, destino;
        origen.open(e.anterior, Database::OpenMode::ReadOnly);
        destino.open(e.destino, Database::OpenMode::ReadOnly);
        for (const Marca& m : kMarcas) {
            SCOPED_TRACE(m.tabla);
            // Expected rows are the rows held before plus the marked source rows. They are sorted
            // again because filas sorted each part on its own.
            QStringList esperadas =
                previas[m.tabla] +
                filas(
                    origen, QString::fromLatin1(m.tabla),
                    QStringLiteral("WHERE %1 = '%2'").arg(QLatin1String(m.columna), QLatin1String(m.valor)));
            esperadas.sort();
            EXPECT_EQ(filas(destino, QString::fromLatin1(m.tabla)).join(QLatin1Char('\n')).toStdString(),
                      esperadas.join(QLatin1Char('\n')).toStdString());
        }
        // Tables that the import does not write into keep exactly their earlier rows.
        for (const char* tabla : {"DEC_300", "DEC_331"})
            EXPECT_EQ(filas(destino, QString::fromLatin1(tabla)), previas[tabla]);
    }
}

// Two declarants under one NIF in the previous year's database are told as a
// restore tells them, in the user's language, and nothing is imported.
TEST(ImportarAnterior, ADuplicateKeyIsToldInTheUsersLanguage) {
    struct Caso {
        const char* idioma;
        QString texto;
    };
    const Caso casos[] = {
        {"C",
         QStringLiteral("Recuperar Declaraciones|La base de datos '%1' no es válida: la tabla PERSONAS tiene "
                        "dos filas con la misma clave.\nNo se ha importado ningún dato.")},
        {"E",
         QStringLiteral("Recuperar Declaraciones|'%1' datu-basea ez da baliozkoa: PERSONAS taulak gako bera "
                        "duten bi errenkada ditu.\nEz da daturik inportatu.")},
    };
    // PERSONAS is rebuilt through CREATE TABLE AS, which carries no primary key over, so the file
    // can hold two declarants whose NIFs differ only in case. The refusal names the previous
    // year's file, not this year's.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.idioma);
        Entorno e;
        e.rellenarAnterior();
        {
            // A table without its key, as a damaged or edited file may have it.
            Database db;
            db.open(e.anterior, Database::OpenMode::ReadWrite);
            // The duplicate is the row added last, picked by max(rowid), and only its NIF is
            // turned to lower case.
            db.execScript(QStringLiteral(
                "CREATE TABLE P2 AS SELECT * FROM PERSONAS; DROP TABLE PERSONAS; CREATE TABLE PERSONAS AS "
                "SELECT * FROM P2; DROP TABLE P2; INSERT INTO PERSONAS SELECT * FROM PERSONAS WHERE NIF = "
                "'22222222J'; UPDATE PERSONAS SET NIF = '22222222j' WHERE rowid = (SELECT max(rowid) FROM "
                "PERSONAS);"));
        }
        const QByteArray antes = huella(e.destino);
        e.importar(0, QLatin1String(caso.idioma));
        const QStringList cajas = e.boxes();
        ASSERT_EQ(cajas.size(), 2) << cajas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(cajas[0].toStdString(), caso.texto.arg(e.anterior).toStdString());
        EXPECT_EQ(huella(e.destino), antes);
    }
}

// A previous year's database kept in WAL mode is read, never written: its
// rows that live in its log only come over, and the file, its log and its
// shared memory file stay as they were; beside a file with no log nothing is made.
TEST(ImportarAnterior, ADatabaseInWalModeIsReadWithoutWritingIntoIt) {
    // With conLog set, closing does not checkpoint, so the added row stays only in the -wal file,
    // and -shm is overwritten with a fixed byte pattern. Without it, the close moves the row into
    // the main file and any log files are removed. In both cases the import must bring the row and
    // change no file in that folder.
    for (const bool conLog : {true, false}) {
        SCOPED_TRACE(conLog);
        Entorno e;
        e.rellenarAnterior();
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(e.anterior).constData(), &db), SQLITE_OK);
            // The close-time checkpoint is switched off only when the row has to stay in the log.
            ASSERT_EQ(sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, conLog ? 1 : 0, nullptr),
                      SQLITE_OK);
            // Automatic checkpoints are turned off as well, so the insert cannot reach the main
            // file before the close.
            const char* sql = "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                              "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('66666666Q', 'SI');";
            ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        const QString log = e.anterior + QStringLiteral("-wal"),
                      memoria = e.anterior + QStringLiteral("-shm");
        if (conLog) {
            // A non-empty log shows that the row exists only there before the import.
            ASSERT_TRUE(QFileInfo(log).size() > 0);
            QFile f(memoria);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(32768, '\x5a'));
        } else {
            QFile::remove(log);
            QFile::remove(memoria);
        }
        // The file list, the hashes and the -shm modification time are taken now. A new file, a
        // change to any of them, or a newer time would show a write.
        const QStringList ficheros = QDir(e.anteriorCarpeta).entryList(QDir::Files, QDir::Name);
        const QByteArray antes = huella(e.anterior);
        const QByteArray antesLog = conLog ? huella(log) : QByteArray();
        const QByteArray antesMemoria = conLog ? huella(memoria) : QByteArray();
        const QDateTime cambiado = QFileInfo(memoria).lastModified();

        // Button 1 brings only declarants, enough to see the row that lives in the log come over.
        e.importar(1);
        EXPECT_TRUE(e.boxes().isEmpty()) << e.boxes().join(QLatin1Char('\n')).toStdString();
        Database destino;
        destino.open(e.destino, Database::OpenMode::ReadOnly);
        EXPECT_EQ(
            destino.scalar(QStringLiteral("SELECT NOMBRE FROM PERSONAS WHERE NIF = '66666666Q'")).toText(),
            QStringLiteral("SI"));
        EXPECT_EQ(QDir(e.anteriorCarpeta).entryList(QDir::Files, QDir::Name), ficheros);
        EXPECT_EQ(huella(e.anterior), antes);
        if (conLog) {
            EXPECT_EQ(huella(log), antesLog);
            EXPECT_EQ(huella(memoria), antesMemoria);
            EXPECT_EQ(QFileInfo(memoria).lastModified(), cambiado);
        }
    }
}

// A source that is this year's own database is refused. So is an import whose destination is
// missing: it ends with the declarants follow-up and does not create the file.
TEST(ImportarAnterior, RefusesThisYearsOwnDatabaseAndAMissingDestination) {
    Entorno e;
    e.rellenarAnterior();
    // The source path is set to the destination after the environment is built, so both name the
    // same file.
    e.anterior = e.destino;
    e.importar(1);
    ASSERT_EQ(e.boxes().size(), 2);
    EXPECT_TRUE(e.boxes()[0].contains(QStringLiteral("es la base de datos de este ejercicio")));

    Entorno f;
    f.rellenarAnterior();
    QFile::remove(f.destino);
    f.importar(1);
    ASSERT_EQ(f.boxes().size(), 2);
    EXPECT_EQ(f.boxes()[1], kTitulo + QLatin1Char('|') + kPAN55);
    EXPECT_FALSE(QFile::exists(f.destino)); // never created
}

// The title and labels follow the language. A source made only of blanks keeps the dialog open and
// active with no box, and neither Esc nor closing the window leaves it.
TEST(ImportarAnterior, TitleInTheLanguageAndABlankSourceKeepsTheDialogOpen) {
    Entorno e;
    F_IMPORTAR frm;
    frm.strIdioma = QStringLiteral("E");
    frm.strBaseDestino = e.destino;
    frm.show();
    EXPECT_EQ(frm.LblDat[0]->text(), QStringLiteral("B.E.Z. - Datuak berreskuratzea 2005-2007"));
    EXPECT_EQ(frm.Lbl[2]->text(), QStringLiteral("Aitortzaileak bakarrik"));
    frm.strNFBDAnterior = QStringLiteral("  ");
    QTest::mouseClick(frm.Cmd[1], Qt::LeftButton);
    EXPECT_TRUE(frm.booActivo);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_TRUE(e.boxes().isEmpty());
    // Neither Esc nor the window's close leaves it.
    QTest::keyClick(&frm, Qt::Key_Escape);
    frm.close();
    EXPECT_TRUE(frm.isVisible());
}

namespace {

// The family INI file and the previous year's installation folder.
struct Familia : Entorno {
    // Writes the family INI in the system folder, linking code QJ05 to the program in the previous
    // year's folder; the installation INI sits beside that program. TipoInstalacion and CarpetaRed
    // are written only when given.
    void instalacion(const QString& tipo, const QString& carpetaRed = QString()) {
        IniFile::write(ProgramPaths::windowsFolder() + QStringLiteral("/ORV.INI"), QStringLiteral("KELDARA"),
                       QStringLiteral("QJ05"), anteriorCarpeta + QStringLiteral("/QARNO05.EXE"));
        const QString ini = anteriorCarpeta + QStringLiteral("/QARNO05.INI");
        if (!tipo.isEmpty())
            IniFile::write(ini, QStringLiteral("Instalacion"), QStringLiteral("TipoInstalacion"), tipo);
        if (!carpetaRed.isEmpty())
            IniFile::write(ini, QStringLiteral("Instalacion"), QStringLiteral("CarpetaRed"), carpetaRed);
    }
    // A finder set up for the QJ05 code, with the expected database name, the INI name and the
    // previous year's folder as its default.
    clsObtenerBdAnterior buscador() const {
        clsObtenerBdAnterior b;
        b.strBaseDatosEscritura = QStringLiteral("QARNOW05.MDB");
        b.strFicheroIni = QStringLiteral("QARNO05.INI");
        b.strRutaInstalacionDefecto = anteriorCarpeta;
        b.strTituloAplicacion = QStringLiteral("Razavi ZED");
        b.colCodigos << QStringLiteral("QJ05");
        return b;
    }
};

const QString kPregunta =
    QStringLiteral("No se ha encontrado la instalación del programa del ejercicio anterior.");
const QString kCaption = QStringLiteral("Razavi ZED - Recuperación de datos de la versión anterior.");

} // namespace

// The finder reads the family INI. It goes to CarpetaRed for a network type, and to the program's
// own folder otherwise. It asks the user when no database file is found there.
TEST(BuscarAnterior, FindsTheDatabaseThroughTheFamilyFileOrAsks) {
    struct Caso {
        const char* nombre;
        QString tipo;
        bool red;        // CarpetaRed names the folder that holds the database
        bool conBase;    // the database file is there
        bool encontrada; // found without a question
        QString enDisco = QStringLiteral("QARNOW05.MDB"); // the database's name on disk
    };
    // The type " red " finds the network folder, so the type is trimmed and compared regardless of
    // case. A network type without CarpetaRed is not found. A lower-case file name is found and
    // returned under its name on disk.
    const Caso casos[] = {
        {"local installation", QString(), false, true, true},
        {"network installation, any case and blanks", QStringLiteral(" red "), true, true, true},
        {"installation found, database missing", QString(), false, false, false},
        {"network type without its folder", QStringLiteral("RED"), false, true, false},
        {"database named in lower case", QString(), false, true, true, QStringLiteral("qarnow05.mdb")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Familia f;
        QString esperada = f.anterior;
        if (caso.red) {
            const QString red = f.programa.file(QStringLiteral("red"));
            QDir().mkpath(red);
            esperada = red + QStringLiteral("/QARNOW05.MDB");
            QFile::rename(f.anterior, esperada);
            f.instalacion(caso.tipo, red);
        } else {
            f.instalacion(caso.tipo);
        }
        if (caso.enDisco != QLatin1String("QARNOW05.MDB")) {
            const QString renombrada = QFileInfo(esperada).path() + QLatin1Char('/') + caso.enDisco;
            QFile::rename(esperada, renombrada);
            esperada = renombrada;
        }
        if (!caso.conBase) QFile::remove(esperada);
        // When nothing is found, the question is answered No. Any other prompt is unscripted and
        // fails the test.
        if (!caso.encontrada) f.prompts.allowUnexpected(false), f.prompts.expectMessage(kPregunta, Msg::No);
        clsObtenerBdAnterior b = f.buscador();
        // Preset to "x", so a failed search is seen clearing it to an empty text.
        QString bd = QStringLiteral("x");
        EXPECT_EQ(b.booObtenerBdEjAnterior(bd), caso.encontrada);
        EXPECT_EQ(bd, caso.encontrada ? esperada : QString());
        // After every search, whether it succeeds or not, the finder's list of codes is left
        // empty.
        EXPECT_TRUE(b.colCodigos.isEmpty());
    }
    // No family file at all: the question, and the answer No ends the search.
    Familia f;
    f.prompts.allowUnexpected(false);
    f.prompts.expectMessage(kPregunta, Msg::No);
    clsObtenerBdAnterior b = f.buscador();
    QString bd;
    EXPECT_FALSE(b.booObtenerBdEjAnterior(bd));
}

// After Yes, the file dialog shows the default folder joined with the expected name. It rejects a
// missing file and a file with another name. A cancelled browse keeps the text, and a chosen file
// fills it.
TEST(BuscarAnterior, TheFileDialogAcceptsOnlyAnExistingFileOfTheExpectedName) {
    Familia f;
    const QString otro = f.anteriorCarpeta + QStringLiteral("/OTRO.MDB");
    const QString minusculas = f.anteriorCarpeta + QStringLiteral("/qarnow05.mdb");
    QFile::copy(f.anterior, otro);
    QFile::rename(f.anterior, minusculas);
    f.prompts.expectMessage(kPregunta, Msg::Yes);
    DialogDriver driver;
    driver.then(QStringLiteral("F_BUSCAR_BD"), [&](QWidget* w) {
        auto* frm = static_cast<F_BUSCAR_BD*>(w);
        EXPECT_EQ(frm->windowTitle(), kCaption);
        EXPECT_EQ(
            frm->Lbl[0]->text(),
            QStringLiteral("Indique la ubicación del archivo QARNOW05.MDB si desea importar los datos que "
                           "tenía grabados en la versión anterior."));
        // Joined from the default folder and "QARNOW05.MDB", which equals f.anterior even though
        // that file has been renamed.
        EXPECT_EQ(frm->Txt[0]->text(), f.anterior); // the default folder joined with the name
        const std::pair<QString, QString> intentos[] = {
            {f.anteriorCarpeta + QStringLiteral("/nada.mdb"), QStringLiteral("No existe el fichero.")},
            {otro, QStringLiteral("Nombre de Fichero incorrecto. 'QARNOW05.MDB'")},
        };
        for (const auto& [ruta, mensaje] : intentos) {
            frm->Txt[0]->setText(ruta);
            QTest::mouseClick(frm->Cmd[1], Qt::LeftButton);
            EXPECT_TRUE(frm->isVisible());
            EXPECT_EQ(f.prompts.last().text, mensaje);
            EXPECT_EQ(f.prompts.last().title, kCaption);
        }
        // Browsing: a cancelled file dialog changes nothing; a chosen file fills the box.
        f.prompts.expectFile(QStringLiteral("openFile"), QString());
        QTest::mouseClick(frm->Cmd[0], Qt::LeftButton);
        // The cancelled browse leaves the text from the last rejected attempt.
        EXPECT_EQ(frm->Txt[0]->text(), otro);
        f.prompts.expectFile(QStringLiteral("openFile"), minusculas);
        QTest::mouseClick(frm->Cmd[0], Qt::LeftButton);
        // Accepted although the name is in lower case: the name is matched regardless of case, and
        // the search returns that path.
        QTest::mouseClick(frm->Cmd[1], Qt::LeftButton);
    });
    clsObtenerBdAnterior b = f.buscador();
    QString bd;
    EXPECT_TRUE(b.booObtenerBdEjAnterior(bd));
    EXPECT_EQ(bd, minusculas);
    EXPECT_TRUE(driver.finished());

    // Cancel: nothing found.
    f.prompts.expectMessage(kPregunta, Msg::Yes);
    DialogDriver cancelar;
    cancelar.then(QStringLiteral("F_BUSCAR_BD"), [](QWidget* w) {
        QTest::mouseClick(static_cast<F_BUSCAR_BD*>(w)->Cmd[2], Qt::LeftButton);
    });
    clsObtenerBdAnterior c = f.buscador();
    EXPECT_FALSE(c.booObtenerBdEjAnterior(bd));
    EXPECT_EQ(bd, QString());
}

// In Basque the question, the dialog and its refusals speak Basque.
TEST(BuscarAnterior, TheQuestionAndTheDialogSpeakBasque) {
    // With the finder's language set to Basque, the question, the dialog's labels and the
    // missing-file refusal are in Basque.
    Familia f;
    f.prompts.expectMessage(QStringLiteral("Ez da aurkitu aurreko ekitaldiko programaren instalazioa."),
                            Msg::Yes);
    DialogDriver driver;
    driver.then(QStringLiteral("F_BUSCAR_BD"), [&](QWidget* w) {
        auto* frm = static_cast<F_BUSCAR_BD*>(w);
        EXPECT_EQ(frm->windowTitle(),
                  QStringLiteral("Razavi ZED - Aurreko bertsioko datuak berreskuratzea."));
        EXPECT_TRUE(
            frm->Lbl[0]->text().startsWith(QStringLiteral("Adierazi QARNOW05.MDB fitxategiaren kokapena")));
        EXPECT_EQ(frm->Cmd[0]->text(), QStringLiteral("Arakatu"));
        EXPECT_EQ(frm->Cmd[2]->text(), QStringLiteral("&Utzi"));
        frm->Txt[0]->setText(f.anteriorCarpeta + QStringLiteral("/nada.mdb"));
        QTest::mouseClick(frm->Cmd[1], Qt::LeftButton);
        EXPECT_EQ(f.prompts.last().text, QStringLiteral("Fitxategia ez dago."));
        QTest::mouseClick(frm->Cmd[2], Qt::LeftButton);
    });
    clsObtenerBdAnterior b = f.buscador();
    b.strIdioma = QStringLiteral("E");
    QString bd;
    EXPECT_FALSE(b.booObtenerBdEjAnterior(bd));
    EXPECT_TRUE(driver.finished());
}

// For a local installation, the start-up step finds the previous year's database on its own. It
// opens the import with this year's database in the working folder and returns once the dialog
// closes; Cmd[1] brings the three declarants and no returns.
TEST(BuscarAnterior, StartUpStepOpensTheImportOnTheWorkingFolderAndReturnsWhenItCloses) {
    Familia f;
    f.rellenarAnterior();
    f.instalacion(QStringLiteral("LOCAL"));
    DialogDriver driver;
    driver.then(QStringLiteral("F_IMPORTAR"), [&](QWidget* w) {
        auto* frm = static_cast<F_IMPORTAR*>(w);
        EXPECT_EQ(frm->strBaseDestino, f.destino);
        EXPECT_EQ(frm->strNFBDAnterior, f.anterior);
        // Set inside the dialog's callback, so the import reads the build's reference database.
        frm->strBDLectura = buildProgramPath(QStringLiteral("QARNOR06.MDB"));
        QTest::mouseClick(frm->Cmd[1], Qt::LeftButton);
    });
    RecuperarDatosEjercicioAnterior(QStringLiteral("C"));
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(f.boxes().isEmpty()) << f.boxes().join(QLatin1Char('\n')).toStdString();
    Database destino;
    destino.open(f.destino, Database::OpenMode::ReadOnly);
    EXPECT_EQ(destino.scalar(QStringLiteral("SELECT count(*) FROM PERSONAS")).toInt(), 3);
    EXPECT_EQ(destino.scalar(QStringLiteral("SELECT count(*) FROM DECLARACIONES")).toInt(), 0);
}

// The dialogs of the first run open above the start-up splash, which stays
// on top: under it they would be hidden.
TEST(BuscarAnterior, TheFirstRunDialogsOpenAboveTheSplash) {
    // A splash that stays on top stands for the one shown at start-up. Each dialog must be a child
    // of it and stay on top as well.
    QWidget splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash.show();
    auto encima = [&](QWidget* w) {
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint) << w->objectName().toStdString();
        EXPECT_EQ(w->parentWidget(), &splash) << w->objectName().toStdString();
    };
    {
        // The first part covers the file dialog after a Yes; the second covers the import dialog
        // that the start-up step opens, which is left with Cmd[2].
        Familia f;
        f.prompts.expectMessage(kPregunta, Msg::Yes);
        DialogDriver driver;
        driver.then(QStringLiteral("F_BUSCAR_BD"), [&](QWidget* w) {
            encima(w);
            QTest::mouseClick(static_cast<F_BUSCAR_BD*>(w)->Cmd[2], Qt::LeftButton);
        });
        clsObtenerBdAnterior b = f.buscador();
        QString bd;
        EXPECT_FALSE(b.booObtenerBdEjAnterior(bd));
        EXPECT_TRUE(driver.finished());
    }
    Familia f;
    f.instalacion(QStringLiteral("LOCAL"));
    DialogDriver driver;
    driver.then(QStringLiteral("F_IMPORTAR"), [&](QWidget* w) {
        encima(w);
        QTest::mouseClick(static_cast<F_IMPORTAR*>(w)->Cmd[2], Qt::LeftButton);
    });
    RecuperarDatosEjercicioAnterior(QStringLiteral("C"));
    EXPECT_TRUE(driver.finished());
}

TEST(BuscarAnterior, TheStartUpStepNeverFails) {
    // No working folder is known: the failure is shown under the step's
    // title and the call returns.
    Familia f;
    f.rellenarAnterior();
    f.instalacion(QString());
    // Emptied after the environment set it, so the step has no working folder to import into.
    f.g.strRutaTrabajo.Liberar();
    // Through the entry that the program registers for start-up.
    RegistrarMantenimiento(serviciosPrograma());
    ASSERT_TRUE(serviciosPrograma().RecuperarDatosEjercicioAnterior);
    serviciosPrograma().RecuperarDatosEjercicioAnterior(QStringLiteral("C"));
    // A single box under the step's title, and the call returns normally.
    ASSERT_EQ(f.boxes().size(), 1);
    EXPECT_TRUE(f.boxes()[0].startsWith(QStringLiteral("Recuperar datos ejercicio anterior|")));
}
