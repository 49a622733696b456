// Completion of a filing run: the error file read back and the recording.
#include "EntornoPresentacion.h"

#include "filing/ClsPresentacion.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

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
    // One return of the run is not there: nothing is recorded.
    Collection conUnaQueFalta;
    conUnaQueFalta.add(Value(clave("12345678Z", "1")));
    conUnaQueFalta.add(Value(clave("12345678Z", "9")));
    e.prompts.expectMessage(QString());
    EXPECT_FALSE(p.booActualizarTabla(conUnaQueFalta, "I"));
    EXPECT_EQ(e.prompts.last().title, "Orvandia");
    EXPECT_EQ(anotadas(), 0);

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
// declarant, the return's boxes, its invoice series, the annual summary's
// pro-rata lines, its key) leaves it unrecorded and handed back, and the
// other returns of the run are recorded; the declarant's account (the bank
// step's own), another run's recording and a row that another model keeps
// under the same key are no change.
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
         "UPDATE PERSONAS SET CODENT = '2095', CODSUC = '0611', DIGCON = '00', NUMCTA = '9876543210'", false},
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
        auto c = std::make_shared<Collection>();
        for (const auto& [k, v] : {std::pair{"NIF", nif},
                                   {"EJERCICIO", "2007"},
                                   {"PERIODO", periodo},
                                   {"MODELO", modelo},
                                   {"SECUENCIA", "1"}})
            c->add(Value(v), QLatin1String(k));
        c->set(QStringLiteral("HUELLA"), Value(ClsPresentacion::strHuellaDeclaracion(*c)));
        EXPECT_FALSE(c->text(QStringLiteral("HUELLA")).isEmpty()) << nif << modelo;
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
        e.usuario->exec(k.sentencia);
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
