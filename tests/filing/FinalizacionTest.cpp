// Completion of a filing run: the error file read back and the recording.
#include "EntornoPresentacion.h"

#include "core/TablasDeclaracion.h"
#include "filing/ClsPresentacion.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The key of the first return of 2007 of a model and period, as a run carries it.
CollectionPtr claveDeclaracion2007(const char* nif, const char* modelo, const char* periodo) {
    auto c = std::make_shared<Collection>();
    for (const auto& [k, v] : {std::pair{"NIF", nif},
                               {"EJERCICIO", "2007"},
                               {"PERIODO", periodo},
                               {"MODELO", modelo},
                               {"SECUENCIA", "1"}})
        c->add(Value(v), QLatin1String(k));
    return c;
}

} // namespace

TEST(Finalizacion, SoloGRVEsGraveYUnFicheroQueFaltaNoDaLaPresentacionPorBuena) {
    EntornoPresentacion e;
    ClsPresentacion p;
    struct Caso {
        QByteArray contenido;
        bool grave;
    };
    const Caso casos[] = {
        {"", false},
        {"   \r\n\r\n", false},
        {"AVI000012P00IMAviso\r\nAVI000013P00IMOtro\r\n", false},
        {"AVI000012P00IMAviso\r\n GRV000013R01  Grave\r\n",
         false}, // the kind is the line's first 3 characters
        {"AVI000012P00IMAviso\r\nGRV000013R01  Grave\r\n", true},
        {"grv000013R01  No es grave\r\n", false},
        {"GRV", true},
    };
    for (const Caso& c : casos) {
        e.carpeta.writeFile(QStringLiteral("ORVERR.TXT"), c.contenido);
        EXPECT_EQ(p.booHayErrorGrave(e.carpeta.file(QStringLiteral("ORVERR.TXT"))), c.grave)
            << c.contenido.constData();
    }
    e.prompts.expectMessage(QStringLiteral("NOEXISTE.TXT"));
    EXPECT_TRUE(p.booHayErrorGrave(e.carpeta.file(QStringLiteral("NOEXISTE.TXT"))));
    EXPECT_EQ(e.prompts.last().title, " Hay Error Grave");
}

TEST(Finalizacion, LaPresentacionDeUnaTandaSeAnotaEnteraONada) {
    EntornoPresentacion e;
    ClsPresentacion p;
    e.usuario->exec(
        QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                       "VALUES ('12345678Z', '300', '2007', '1', 1), ('87654321X', '300', '2007', '1', 2)"));
    auto clave = [](const char* nif, const char* secuencia) {
        auto c = std::make_shared<Collection>();
        for (const auto& [k, v] : {std::pair{"NIF", nif},
                                   {"EJERCICIO", "2007"},
                                   {"PERIODO", "1"},
                                   {"MODELO", "300"},
                                   {"SECUENCIA", secuencia}})
            c->add(Value(v), QLatin1String(k));
        return c;
    };
    auto anotadas = [&] {
        return e.usuario->scalar(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES WHERE FECHA <> ''"))
            .toInt();
    };
    // One return of the batch is not there: nothing is recorded, and the
    // user is told why in his language.
    Collection conUnaQueFalta;
    conUnaQueFalta.add(Value(clave("12345678Z", "1")));
    conUnaQueFalta.add(Value(clave("12345678Z", "9")));
    for (const auto& [idioma, texto] :
         {std::pair{"C", "El fichero para Internet se ha hecho, pero no se ha podido anotar la presentación "
                         "en la base de datos (No se ha encontrado el registro)."},
          {"E", "Interneteko fitxategia egin da, baina ezin izan da aurkezpena datu-basean idatzi (Ez da "
                "erregistroa aurkitu)."}}) {
        p.strIdioma = QLatin1String(idioma);
        e.prompts.expectMessage(QString());
        EXPECT_FALSE(p.booActualizarTabla(conUnaQueFalta, "I"));
        EXPECT_EQ(e.prompts.last().text, QString::fromUtf8(texto));
        EXPECT_EQ(e.prompts.last().title, "Orvandia");
        EXPECT_EQ(anotadas(), 0);
    }
    p.strIdioma = QStringLiteral("C");

    // A run's returns stored before the stamps, which have none: one that
    // went while the run waited, and one that changed (and got a stamp), are
    // handed back as changed; the one left as it was is recorded.
    {
        e.usuario->execScript(QStringLiteral(
            "INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
            "('12345678Z', '300', '2007', '1', 3), ('12345678Z', '300', '2007', '1', 4);"
            "DELETE FROM SELLOS_DECLARACIONES;"));
        Collection anteriores;
        for (const char* secuencia : {"1", "3", "4"}) {
            const CollectionPtr c = clave("12345678Z", secuencia);
            ClsPresentacion::AnotarSellos(*c, ClsPresentacion::sellosDeclaracion(*c));
            ASSERT_EQ(ClsPresentacion::sellosAnotados(*c)->declaracion, 0);
            anteriores.add(Value(c));
        }
        e.usuario->execScript(QStringLiteral("DELETE FROM DECLARACIONES WHERE SECUENCIA = 3;"
                                             "UPDATE DECLARACIONES SET RG_BI16 = '5' WHERE SECUENCIA = 4;"));
        Collection cambiadas;
        ASSERT_TRUE(p.booActualizarTabla(anteriores, "I", &cambiadas));
        ASSERT_EQ(cambiadas.count(), 2);
        EXPECT_EQ(cambiadas.objectAt<Collection>(1), anteriores.objectAt<Collection>(2));
        EXPECT_EQ(cambiadas.objectAt<Collection>(2), anteriores.objectAt<Collection>(3));
        EXPECT_EQ(e.usuario->scalar(QStringLiteral("SELECT SECUENCIA FROM DECLARACIONES WHERE FECHA <> ''"))
                      .toInt(),
                  1);
        e.usuario->execScript(
            QStringLiteral("DELETE FROM DECLARACIONES WHERE SECUENCIA = 4;"
                           "UPDATE DECLARACIONES SET FECHA = '', HORA = '', DESTINO = '-'"));
        ASSERT_EQ(anotadas(), 0);
    }

    Collection tanda;
    tanda.add(Value(clave("12345678Z", "1")));
    tanda.add(Value(clave("87654321x", " 2")));
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    ASSERT_TRUE(p.booActualizarTabla(tanda, "P"));
    const QueryResult r =
        e.usuario->query(QStringLiteral("SELECT FECHA, HORA, DESTINO FROM DECLARACIONES ORDER BY SECUENCIA"));
    ASSERT_EQ(r.rowCount(), 2);
    for (const auto& fila : r.rows) {
        EXPECT_EQ(fila[0].toText(), hoy);
        EXPECT_TRUE(QTime::fromString(fila[1].toText(), QStringLiteral("HH:mm:ss")).isValid());
        EXPECT_EQ(fila[2].toText(), "P");
    }
}

// The recording compares each return with what the run read of it: a
// change by another workstation to anything its forms or file take (the
// declarant, his account included, the return's boxes, its invoice series,
// the annual summary's pro-rata lines, its key; a return deleted and stored
// again under its key) leaves it unrecorded and handed back, and the other
// returns of the run are recorded; another run's recording and a row that
// another model keeps under the same key are no change.
TEST(Finalizacion, SoloSeAnotaLaDeclaracionTalComoSeLeyo) {
    struct Caso {
        QString caso;
        const char* modelo;
        QString sentencia;
        bool cambia;
    };
    std::vector<Caso> casos = {
        {"nombre", "390", "UPDATE PERSONAS SET NOMBRE = 'OTRO NOMBRE' WHERE NIF = '12345678Z'", true},
        {"domicilio", "300", "UPDATE PERSONAS SET VIA = 'OTRA CALLE' WHERE NIF = '12345678Z'", true},
        {"cuenta", "300",
         "UPDATE PERSONAS SET CODENT = '2095', CODSUC = '0611', DIGCON = '00', NUMCTA = '9876543210' "
         "WHERE NIF = '12345678Z'",
         true},
        {"casilla", "300", "UPDATE DECLARACIONES SET RG_BI16 = '500' WHERE DEC_NIF = '12345678Z'", true},
        {"casilla del modelo", "390", "UPDATE DEC_390 SET RG_BI16 = '500'", true},
        {"otra anotacion", "390",
         "UPDATE DECLARACIONES SET FECHA = '01/04/2007', HORA = '10:00:00', DESTINO = 'P'", false},
        {"serie de facturas", "390", "UPDATE LIBROS_FACTURAS SET EMI_SERIE_01 = 'B'", true},
        {"linea de prorrata", "390", "UPDATE PRORRATA SET IMP_TOT = '200'", true},
        {"prorrata nueva", "390",
         "INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, IMP_TOT) VALUES ('12345678Z', '2007', "
         "1, 2, "
         "'5')",
         true},
        {"prorrata de otro modelo", "300", "UPDATE PRORRATA SET IMP_TOT = '200'", false},
        {"otro periodo", "300",
         "UPDATE DECLARACIONES SET PERIODO = '2' WHERE DEC_NIF = '12345678Z' AND MODELO = '300'", true},
        {"nif", "390", "UPDATE PERSONAS SET NIF = '87654321X' WHERE NIF = '12345678Z'", true},
        {"borrada", "390", "DELETE FROM DECLARACIONES WHERE MODELO = '390'", true},
        // The annual summary was the last return written: stored again under
        // its key, it is still not the one the run read.
        {"borrada y guardada de nuevo", "390",
         "DELETE FROM DECLARACIONES WHERE MODELO = '390'; INSERT INTO DECLARACIONES (DEC_NIF, MODELO, "
         "EJERCICIO, PERIODO, SECUENCIA) VALUES ('12345678Z', '390', '2007', '0', 1)",
         true},
        {"reescrita igual", "390",
         "UPDATE DECLARACIONES SET RG_BI16 = RG_BI16; UPDATE DEC_390 SET RG_BI16 = RG_BI16; UPDATE PERSONAS "
         "SET NOMBRE = NOMBRE; UPDATE PRORRATA SET IMP_TOT = IMP_TOT",
         false},
        {"ninguno", "390", "SELECT 1", false},
    };
    {
        // A row of each table holding the parts of a return, added under
        // the key of a model-300 return or taken away: only its own count.
        EntornoPresentacion e;
        const QueryResult tablas =
            e.usuario->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        for (const auto& t : tablas.rows) {
            const QStringList columnas = e.usuario->tableColumns(t[0].toText());
            if (!columnas.contains(QStringLiteral("DEC_NIF")) ||
                !columnas.contains(QStringLiteral("MODELO")) ||
                !columnas.contains(QStringLiteral("SECUENCIA")) ||
                !columnas.contains(QStringLiteral("PERIODO")))
                continue;
            const bool hay =
                t[0].toText() == QLatin1String("DECLARACIONES") || t[0].toText() == QLatin1String("DEC_300");
            casos.push_back(
                {t[0].toText(), "300",
                 hay ? QStringLiteral("DELETE FROM %1 WHERE DEC_NIF = '12345678Z' AND MODELO = '300'")
                           .arg(t[0].toText())
                     : QStringLiteral(
                           "INSERT INTO %1 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
                           "('12345678Z', '300', '2007', '1', 1)")
                           .arg(t[0].toText()),
                 hay});
        }
        ASSERT_GE(casos.size(), 20u);
    }
    auto clave = [](const char* nif, const char* modelo, const char* periodo) {
        CollectionPtr c = claveDeclaracion2007(nif, modelo, periodo);
        const ClsPresentacion::Sellos sellos = ClsPresentacion::sellosDeclaracion(*c);
        EXPECT_NE(sellos.declaracion, 0) << nif << modelo;
        ClsPresentacion::AnotarSellos(*c, sellos);
        return c;
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caso.toStdString());
        EntornoPresentacion e;
        e.usuario->execScript(QStringLiteral(
            "INSERT INTO PERSONAS (NIF, NOMBRE, VIA) VALUES ('12345678Z', 'NOMBRE', 'CALLE'), ('11111111H', "
            "'OTRO', "
            "'');"
            "INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
            "('12345678Z', '390', '2007', '0', 1), ('12345678Z', '300', '2007', '1', 1), "
            "('11111111H', '300', '2007', '1', 1);"
            "INSERT INTO DEC_390 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
            "('12345678Z', '390', '2007', '0', 1);"
            "INSERT INTO DEC_300 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
            "('12345678Z', '300', '2007', '1', 1), ('11111111H', '300', '2007', '1', 1);"
            "INSERT INTO LIBROS_FACTURAS (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA, EMI_SERIE_01, "
            "EMI_INICIO_01, EMI_FIN_01) VALUES ('12345678Z', '390', '2007', '0', 1, 'A', 1, 10);"
            "INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, CNAE, IMP_TOT) VALUES "
            "('12345678Z', '2007', 1, 1, '011', '100');"));
        const bool anual = qstrcmp(k.modelo, "390") == 0;
        Collection claves;
        claves.add(Value(clave("12345678Z", k.modelo, anual ? "0" : "1")));
        claves.add(Value(clave("11111111H", "300", "1")));
        // The other workstation, on its connection.
        e.usuario->execScript(k.sentencia);
        ClsPresentacion p;
        Collection cambiadas;
        ASSERT_TRUE(p.booActualizarTabla(claves, QStringLiteral("I"), &cambiadas));
        ASSERT_EQ(cambiadas.count(), k.cambia ? 1 : 0);
        if (k.cambia) {
            EXPECT_EQ(cambiadas.objectAt<Collection>(1), claves.objectAt<Collection>(1));
        }
        EXPECT_EQ(e.usuario
                      ->scalar(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES WHERE DESTINO = 'I' AND "
                                              "DEC_NIF = '11111111H'"))
                      .toInt(),
                  1);
        EXPECT_EQ(e.usuario
                      ->scalar(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES WHERE DESTINO = 'I' AND "
                                              "DEC_NIF <> '11111111H'"))
                      .toInt(),
                  k.cambia ? 0 : 1);
    }
}

// Every column of the tables that a filing takes from a return (the tables
// keyed by a return, the pro-rata lines, the declarant's record) gives the
// return, or its declarant, a new stamp when its value changes, a NIF's
// case included; the columns that record a filing and those every filing
// run sets for itself give none, and a write
// that stores every value as it is gives none either. The tables and their
// columns are the schema's, so one added later is not missed; another
// return keeps its stamps throughout. A return deleted and stored again
// under its key gets a stamp above every one given before.
TEST(Finalizacion, CadaColumnaQueSePresentaDaUnSelloNuevo) {
    EntornoPresentacion e;
    // The schema's columns, from a user database as the build makes it (the
    // fixture's has test columns of its own).
    TempProgramFolder limpia;
    limpia.copyFromBuild(QStringLiteral("QARNOW06.MDB"));
    Database esquema;
    esquema.open(limpia.file(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadOnly);
    e.usuario->execScript(QStringLiteral(
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'NOMBRE'), ('11111111H', 'OTRO');"
        "INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
        "('12345678Z', '300', '2007', '1', 1), ('12345678Z', '310', '2007', '1', 1), "
        "('12345678Z', '331', '2007', 'E', 1), ('12345678Z', '390', '2007', '0', 1), "
        "('12345678Z', '391', '2007', '0', 1), ('11111111H', '300', '2007', '1', 1);"
        "INSERT INTO DEC_300 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
        "('12345678Z', '300', '2007', '1', 1), ('11111111H', '300', '2007', '1', 1);"
        "INSERT INTO DEC_310 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
        "('12345678Z', '310', '2007', '1', 1);"
        "INSERT INTO DEC_331 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
        "('12345678Z', '331', '2007', 'E', 1);"
        "INSERT INTO DEC_390 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
        "('12345678Z', '390', '2007', '0', 1);"
        "INSERT INTO DEC_391 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
        "('12345678Z', '391', '2007', '0', 1);"
        "INSERT INTO LIBROS_FACTURAS (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
        "('12345678Z', '391', '2007', '0', 1);"
        "INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN) VALUES ('12345678Z', '2007', 1, 1);"));
    const auto clave = claveDeclaracion2007;
    // The return whose stamps a table's row gives: one of a model it is a part of.
    const std::map<QString, CollectionPtr> claves = {
        {"DECLARACIONES", clave("12345678Z", "300", "1")},   {"DEC_300", clave("12345678Z", "300", "1")},
        {"DEC_310", clave("12345678Z", "310", "1")},         {"DEC_331", clave("12345678Z", "331", "E")},
        {"DEC_390", clave("12345678Z", "390", "0")},         {"DEC_391", clave("12345678Z", "391", "0")},
        {"LIBROS_FACTURAS", clave("12345678Z", "391", "0")}, {"PRORRATA", clave("12345678Z", "390", "0")},
        {"PERSONAS", clave("12345678Z", "300", "1")}};
    const CollectionPtr deOtro = clave("11111111H", "300", "1");
    const Collection& otra = *deOtro;
    const ClsPresentacion::Sellos deLaOtra = ClsPresentacion::sellosDeclaracion(otra);
    ASSERT_NE(deLaOtra.declaracion, 0);

    QStringList tablas = {QStringLiteral("PERSONAS"), QStringLiteral("PRORRATA")};
    for (const auto& t : e.globales->objGestorConexionesSQL->lstTablasClave())
        if (t.booDeclaracion) tablas << t.strTabla;
    int columnas = 0;
    for (const QString& tabla : tablas) {
        SCOPED_TRACE(tabla.toStdString());
        ASSERT_TRUE(claves.count(tabla)) << "a table of a return the test does not know";
        const Collection& c = *claves.at(tabla);
        // The row: the declarant's, the pro-rata line, or the return's own.
        const QString donde = tabla == QLatin1String("PERSONAS") ? QStringLiteral("NIF = '12345678Z'")
                              : tabla == QLatin1String("PRORRATA")
                                  ? QStringLiteral("DEC_NIF = '12345678Z'")
                                  : QStringLiteral("DEC_NIF = '12345678Z' AND MODELO = '%1'")
                                        .arg(c.text(QStringLiteral("MODELO")));
        const qint64 fila =
            e.usuario->scalar(QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(tabla, donde))
                .toText()
                .toLongLong();
        ASSERT_GT(fila, 0);
        const QStringList nombres = esquema.tableColumns(tabla);
        ASSERT_FALSE(nombres.isEmpty());
        // The whole row written again as it is.
        QStringList iguales;
        for (const QString& n : nombres)
            iguales << n + QStringLiteral(" = ") + n;
        const ClsPresentacion::Sellos antes = ClsPresentacion::sellosDeclaracion(c);
        ASSERT_NE(antes.declaracion, 0);
        ASSERT_NE(antes.declarante, 0);
        e.usuario->exec(
            QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(tabla, iguales.join(QStringLiteral(", "))),
            {Value(QString::number(fila))});
        EXPECT_EQ(ClsPresentacion::sellosDeclaracion(c), antes);
        for (const QString& columna : nombres) {
            SCOPED_TRACE(columna.toStdString());
            ++columnas;
            const QString leer = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columna, tabla);
            Database::Statement st(*e.usuario, leer);
            st.bind(1, Value(QString::number(fila)));
            ASSERT_TRUE(st.step());
            // Another value: a number one up, a text with its letters in the
            // other case (a NIF compares without regard to case), or one more
            // character where it has none.
            const int tipo = sqlite3_column_type(st.handle(), 0);
            const Value valor = st.column(0);
            Value otro;
            if (tipo == SQLITE_INTEGER) {
                otro = Value(valor.toInt() + 1);
            } else {
                QString t = st.columnIsNull(0) ? QString() : valor.toText();
                bool letras = false;
                for (QChar& ch : t)
                    if (ch.isLetter()) {
                        letras = true;
                        ch = ch.isUpper() ? ch.toLower() : ch.toUpper();
                    }
                otro = Value(letras ? t : t + QLatin1Char('1'));
            }
            st.reset();
            const ClsPresentacion::Sellos previos = ClsPresentacion::sellosDeclaracion(c);
            const QString escribir =
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(tabla, columna);
            e.usuario->exec(escribir, {otro, Value(QString::number(fila))});
            // The filing's own columns and those every run sets for itself weigh nothing.
            const bool propia = tabla == QLatin1String("DECLARACIONES") &&
                                (TablasDeclaracion::columnasAnotacion().contains(columna) ||
                                 TablasDeclaracion::columnasDelRun().contains(columna));
            EXPECT_EQ(ClsPresentacion::sellosDeclaracion(c) == previos, propia);
            e.usuario->exec(escribir, {valor, Value(QString::number(fila))});
            EXPECT_EQ(ClsPresentacion::sellosDeclaracion(otra), deLaOtra);
        }
    }
    EXPECT_GT(columnas, 600);

    // The 391 takes the last stamp given; deleted and stored again, it gets a new one above it.
    const Collection& anual = *claves.at(QStringLiteral("DEC_391"));
    e.usuario->exec(QStringLiteral("UPDATE DEC_391 SET AUT_COMP = 'S'"));
    const ClsPresentacion::Sellos ultima = ClsPresentacion::sellosDeclaracion(anual);
    e.usuario->execScript(QStringLiteral(
        "DELETE FROM DECLARACIONES WHERE MODELO = '391'; DELETE FROM DEC_391; DELETE FROM LIBROS_FACTURAS;"
        "INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
        "('12345678Z', '391', '2007', '0', 1);"));
    EXPECT_GT(ClsPresentacion::sellosDeclaracion(anual).declaracion, ultima.declaracion);
}

TEST(Finalizacion, LasCopiasDeLaUltimaTandaReemplazanALasAnterioresSinPerderNada) {
    TempProgramFolder carpeta;
    ClsPresentacion p;
    const QString trabajo = carpeta.file(QStringLiteral("ORV1234.tmp"));
    const QString copia = carpeta.file(QStringLiteral("ORVDAT.TXT"));
    carpeta.writeFile(QStringLiteral("ORVDAT.TXT"), "tanda anterior\r\n");
    carpeta.writeFile(QStringLiteral("ORV1234.tmp"), "esta tanda\r\n");
    p.voidMoverFichero(trabajo, copia);
    EXPECT_FALSE(QFile::exists(trabajo));
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "esta tanda\r\n");
    EXPECT_EQ(QFile::permissions(copia) &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // A working file that the run never got: the earlier copy goes, as it
    // belongs to another run.
    p.voidMoverFichero(carpeta.file(QStringLiteral("ORV9999.tmp")), copia);
    EXPECT_FALSE(QFile::exists(copia));
}

// A recording on a full disk says so in the program's words, not the
// database engine's.
TEST(Finalizacion, UnDiscoLlenoSeDiceConNuestrasPalabras) {
    for (const char* idioma : {"C", "E"}) {
        EntornoPresentacion e;
        ClsPresentacion p;
        p.strIdioma = QLatin1String(idioma);
        e.usuario->exec(QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, "
                                       "SECUENCIA) VALUES ('12345678Z', '300', '2007', '1', 1)"));
        // Every recording needs room the file cannot get, as on a full disk.
        e.usuario->exec(QStringLiteral("CREATE TABLE RELLENO (X BLOB)"));
        e.usuario->exec(QStringLiteral("CREATE TRIGGER TR_RELLENO AFTER UPDATE ON DECLARACIONES BEGIN INSERT "
                                       "INTO RELLENO VALUES (zeroblob(200000)); END"));
        Database& bd = *e.globales->objBDEscritura->dbBaseDatos();
        const int paginas = bd.scalar(QStringLiteral("PRAGMA page_count")).toInt();
        bd.query(QStringLiteral("PRAGMA max_page_count = %1").arg(paginas));
        Collection claves;
        auto c = std::make_shared<Collection>();
        for (const auto& [k, v] : {std::pair{"NIF", "12345678Z"},
                                   {"EJERCICIO", "2007"},
                                   {"PERIODO", "1"},
                                   {"MODELO", "300"},
                                   {"SECUENCIA", "1"}})
            c->add(Value(v), QLatin1String(k));
        claves.add(Value(c));
        e.prompts.expectMessage(idioma == std::string("C")
                                    ? QStringLiteral("en la base de datos: el disco está lleno.")
                                    : QStringLiteral("datu-basean idatzi: diskoa beteta dago."));
        EXPECT_FALSE(p.booActualizarTabla(claves, QStringLiteral("P")));
        EXPECT_FALSE(e.prompts.last().text.contains(QStringLiteral("database or disk is full")));
        EXPECT_EQ(
            e.usuario->scalar(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES WHERE FECHA <> ''")).toInt(),
            0);
    }
}

// Another workstation holds the database past the wait: nothing is
// recorded, and the user is told in his language, under the program's
// title, that the forms or the file were made and the filing is not
// recorded, and why, with none of the engine's words.
TEST(Finalizacion, UnaBaseDeDatosOcupadaSeDiceEnElIdiomaDelUsuario) {
    struct Caso {
        const char* idioma;
        const char* destino;
        const char* texto;
    };
    const Caso casos[] = {
        {"C", "P",
         "Los impresos se han hecho, pero no se ha podido anotar la presentación en la base de datos: otro "
         "puesto está grabando en la base de datos y no ha terminado a tiempo; inténtelo más tarde."},
        {"E", "P",
         "Inprimakiak egin dira, baina ezin izan da aurkezpena datu-basean idatzi: beste postu bat "
         "datu-basean "
         "idazten ari da eta ez du garaiz amaitu; saiatu geroago."},
        {"C", "I",
         "El fichero para Internet se ha hecho, pero no se ha podido anotar la presentación en la base de "
         "datos: otro puesto está grabando en la base de datos y no ha terminado a tiempo; inténtelo más "
         "tarde."},
        {"E", "I",
         "Interneteko fitxategia egin da, baina ezin izan da aurkezpena datu-basean idatzi: beste postu bat "
         "datu-basean idazten ari da eta ez du garaiz amaitu; saiatu geroago."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.idioma) + c.destino);
        EntornoPresentacion e;
        ClsPresentacion p;
        p.strIdioma = QLatin1String(c.idioma);
        e.usuario->exec(QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, "
                                       "SECUENCIA) VALUES ('12345678Z', '300', '2007', '1', 1)"));
        Collection claves;
        auto clave = std::make_shared<Collection>();
        for (const auto& [k, v] : {std::pair{"NIF", "12345678Z"},
                                   {"EJERCICIO", "2007"},
                                   {"PERIODO", "1"},
                                   {"MODELO", "300"},
                                   {"SECUENCIA", "1"}})
            clave->add(Value(v), QLatin1String(k));
        claves.add(Value(clave));
        // The program's wait for the database, shortened so that the test
        // does not sit it out.
        sqlite3_busy_timeout(e.globales->objBDEscritura->dbBaseDatos()->handle(), 50);
        {
            // The other workstation's write, held past the wait.
            Database::Transaction otro(*e.usuario);
            e.usuario->exec(QStringLiteral("UPDATE PERSONAS SET NOMBRE = NOMBRE"));
            e.prompts.expectMessage(QString::fromUtf8(c.texto));
            EXPECT_FALSE(p.booActualizarTabla(claves, QLatin1String(c.destino)));
            ASSERT_EQ(e.prompts.messageCount(), 1);
            EXPECT_EQ(e.prompts.last().text, QString::fromUtf8(c.texto));
            EXPECT_EQ(e.prompts.last().title, "Orvandia");
            EXPECT_EQ(e.prompts.last().style, Msg::Information);
        }
        EXPECT_EQ(
            e.usuario->scalar(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES WHERE FECHA <> ''")).toInt(),
            0);
    }
}

// A copy that runs out of disk leaves no part of itself beside the earlier
// copy, which stays as it was.
TEST(Finalizacion, UnaCopiaQueNoCabeNoDejaRestos) {
    TempProgramFolder carpeta;
    // Another file system than the program folder's, so the copy is made.
    QTemporaryDir otro(QStringLiteral("/dev/shm/orv-XXXXXX"));
    struct stat a {
    }, b{};
    if (!otro.isValid() || ::stat(QFile::encodeName(otro.path()).constData(), &a) != 0 ||
        ::stat(QFile::encodeName(carpeta.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system";
    const QString trabajo = otro.filePath(QStringLiteral("ORV1234.TMP"));
    {
        QFile f(trabajo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(256 * 1024, 'x'));
    }
    carpeta.writeFile(QStringLiteral("ORVDAT.TXT"), "tanda anterior\r\n");
    // No file may grow past 16 KiB meanwhile: the disk is full.
    rlimit antes{};
    ::getrlimit(RLIMIT_FSIZE, &antes);
    auto senal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lleno = antes;
    lleno.rlim_cur = 16 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &lleno);
    ClsPresentacion().voidMoverFichero(trabajo, carpeta.file(QStringLiteral("ORVDAT.TXT")));
    ::setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, senal);
    QFile copia(carpeta.file(QStringLiteral("ORVDAT.TXT")));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), "tanda anterior\r\n");
    EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
}
