// The one description of a return's tables (which model takes which table,
// the mappings that load and store it, the columns a filing run writes for
// itself) against the schema, and the change stamps' triggers it makes from
// the tables' own columns.
#include "../support/TestFolders.h"
#include "core/Database.h"
#include "core/TablasDeclaracion.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace TablasDeclaracion;

QStringList columnas(Database& bd, const QString& tabla) {
    return bd.tableColumns(tabla);
}

bool tiene(const QStringList& lista, const QString& c) {
    return lista.contains(c, Qt::CaseInsensitive);
}

// The triggers that write a stamps' table, by name.
QMap<QString, QString> disparadoresSellos(Database& bd) {
    QMap<QString, QString> r;
    for (const auto& f :
         bd.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND "
                                 "sql LIKE '%SELLOS_%'"))
             .rows)
        r.insert(f[0].toText(), f[1].toText());
    return r;
}

// Every stamp of the database: "D model" a return's, "F model" its
// signature's, "P" the declarant's, "C" his account's, "FA year" his
// invoices' of that year.
QMap<QString, qint64> sellos(Database& bd) {
    QMap<QString, qint64> r;
    for (const auto& f :
         bd.query(QStringLiteral(
                      "SELECT 'D ' || MODELO, SELLO FROM SELLOS_DECLARACIONES UNION ALL SELECT 'F ' || "
                      "MODELO, SELLO FROM SELLOS_FIRMAS UNION ALL SELECT 'P', SELLO FROM SELLOS_PERSONAS "
                      "UNION ALL SELECT 'C', SELLO FROM SELLOS_CUENTAS UNION ALL SELECT 'FA ' || "
                      "EJERCICIO, SELLO FROM SELLOS_FACTURAS"))
             .rows)
        r.insert(f[0].toText(), f[1].toText().toLongLong());
    return r;
}

QStringList movidos(const QMap<QString, qint64>& antes, const QMap<QString, qint64>& despues) {
    QSet<QString> claves;
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        claves.insert(it.key());
    for (auto it = despues.cbegin(); it != despues.cend(); ++it)
        claves.insert(it.key());
    QStringList r;
    for (const QString& k : claves)
        if (antes.value(k, 0) != despues.value(k, 0)) r << k;
    r.sort();
    return r;
}

} // namespace

// Every table of the description is in the user database with its key, its
// mappings load it into its object; every table that carries a return's key
// is described; every model has its own table; the columns named apart are
// there; the user database the build makes and the start-up batch hold the
// stamps' triggers the description makes from the schema's tables, and no
// other trigger writes a stamp.
TEST(TablasDeclaracion, LaDescripcionCoincideConElEsquema) {
    TempProgramFolder carpeta;
    carpeta.copyFromBuild(QStringLiteral("QARNOW06.MDB"));
    carpeta.copyFromBuild(QStringLiteral("QARNOR06.MDB"));
    Database u, r;
    u.open(carpeta.file(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadOnly);
    r.open(carpeta.file(QStringLiteral("QARNOR06.MDB")), Database::OpenMode::ReadOnly);

    QSet<QString> descritas;
    for (const Tabla& t : tablas()) {
        SCOPED_TRACE(t.nombre.toStdString());
        descritas.insert(t.nombre);
        const QStringList c = columnas(u, t.nombre);
        ASSERT_FALSE(c.isEmpty());
        const QStringList clave = t.clave == Clave::Prorrata
                                      ? QStringList{"DEC_NIF", "EJERCICIO", "SECUENCIA"}
                                      : QStringList{"DEC_NIF", "MODELO", "EJERCICIO", "PERIODO", "SECUENCIA"};
        for (const QString& k : clave)
            EXPECT_TRUE(tiene(c, k)) << k.toStdString();
        EXPECT_FALSE(t.modelos.isEmpty());
        for (const QString& m : t.modelos)
            EXPECT_TRUE(modelos().contains(m)) << m.toStdString();
        for (const QString& conexion : t.conexiones) {
            const QueryResult q = r.query(
                QStringLiteral("SELECT TABLA, OBJETO FROM CONEXIONES WHERE CONEXION = ?"), {Value(conexion)});
            ASSERT_EQ(q.rows.size(), 1u) << conexion.toStdString();
            EXPECT_EQ(q.rows[0][0].toText(), t.nombre);
            EXPECT_EQ(q.rows[0][1].toText(), t.objeto);
        }
    }
    for (const auto& f :
         u.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                "LIKE 'sqlite_%' AND name NOT LIKE 'SELLOS_%'"))
             .rows) {
        const QString tabla = f[0].toText();
        const QStringList c = columnas(u, tabla);
        if (tiene(c, QStringLiteral("DEC_NIF")) && tiene(c, QStringLiteral("SECUENCIA"))) {
            EXPECT_TRUE(descritas.contains(tabla)) << tabla.toStdString();
        }
    }
    for (const QString& m : modelos())
        EXPECT_FALSE(strTablaModelo(m).isEmpty()) << m.toStdString();
    EXPECT_EQ(strTablaModelo(QStringLiteral("330")), QStringLiteral("DEC_300"));
    EXPECT_EQ(strTablaModelo(QStringLiteral("331")), QStringLiteral("DEC_331"));
    const QStringList declaraciones = columnas(u, QStringLiteral("DECLARACIONES"));
    for (const QString& c : columnasAnotacion() + columnasDelRun() + columnasFirma())
        EXPECT_TRUE(tiene(declaraciones, c)) << c.toStdString();
    const QStringList personas = columnas(u, QStringLiteral("PERSONAS"));
    for (const QString& c : columnasCuenta())
        EXPECT_TRUE(tiene(personas, c)) << c.toStdString();
    for (const QString& t : tablasFacturas()) {
        EXPECT_TRUE(tiene(columnas(u, t), QStringLiteral("NIF_DEC"))) << t.toStdString();
        EXPECT_TRUE(tiene(columnas(u, t), QStringLiteral("EJERCICIO"))) << t.toStdString();
    }

    // The triggers, as the description makes them from these tables.
    const QStringList hechos = sentenciasSellos([&](const QString& t) { return columnas(u, t); });
    const QMap<QString, QString> suyos = disparadoresSellos(u);
    QStringList nombres;
    for (const QString& s : hechos) {
        const QString nombre = s.section(QLatin1Char(' '), 5, 5);
        nombres << nombre;
        EXPECT_EQ(suyos.value(nombre), QStringLiteral("CREATE TRIGGER ") + s.section(QLatin1Char(' '), 5))
            << nombre.toStdString();
    }
    nombres.sort();
    EXPECT_EQ(suyos.keys(), nombres);
    QStringList lote;
    for (const auto& f : r.query(QStringLiteral("SELECT SENTENCIA FROM SENTENCIAS_INICIO")).rows)
        lote << f[0].toText();
    for (const QString& s : hechos)
        EXPECT_TRUE(lote.contains(s)) << s.left(60).toStdString();
}

// A column added to a table of a return or to the declarant's record is
// weighed by the stamps that the description makes from the tables, without
// being named anywhere; a write that leaves it as it was weighs nothing.
// The columns a run sets for itself move no stamp, the signature and the
// account move their own, a row of a table the return's model does not take
// moves none, and a declarant's first invoice of a year moves his stamp of
// that year.
TEST(TablasDeclaracion, UnaColumnaNuevaPesaEnLosSellosSinNombrarla) {
    TempProgramFolder carpeta;
    carpeta.copyFromBuild(QStringLiteral("QARNOW06.MDB"));
    Database bd;
    bd.open(carpeta.file(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadWrite);
    for (const QString& nombre : disparadoresSellos(bd).keys())
        bd.exec(QStringLiteral("DROP TRIGGER ") + Database::checkedIdentifier(nombre));
    bd.execScript(QStringLiteral("ALTER TABLE DEC_310 ADD COLUMN NUEVA_310 TEXT NOT NULL DEFAULT '';"
                                 "ALTER TABLE DECLARACIONES ADD COLUMN NUEVA_COMUN TEXT NOT NULL DEFAULT '';"
                                 "ALTER TABLE PERSONAS ADD COLUMN NUEVA_PERSONA TEXT NOT NULL DEFAULT '';"));
    for (const QString& s : sentenciasSellos([&](const QString& t) { return columnas(bd, t); }))
        bd.exec(s);
    bd.execScript(
        QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'UNO');"
                       "INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
                       "('12345678Z', '310', '2007', '1', 1), ('12345678Z', '331', '2007', 'E', 1);"
                       "INSERT INTO DEC_310 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
                       "('12345678Z', '310', '2007', '1', 1);"
                       "INSERT INTO DEC_331 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
                       "('12345678Z', '331', '2007', 'E', 1);"
                       "INSERT INTO DEC_300 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
                       "('12345678Z', '331', '2007', 'E', 1);"));
    struct Caso {
        const char* sentencia;
        QStringList movidos;
    };
    const Caso casos[] = {
        {"UPDATE DEC_310 SET NUEVA_310 = 'X'", {"D 310"}},
        {"UPDATE DEC_310 SET NUEVA_310 = 'X'", {}},
        {"UPDATE DECLARACIONES SET NUEVA_COMUN = 'X' WHERE MODELO = '331'", {"D 331"}},
        {"UPDATE PERSONAS SET NUEVA_PERSONA = 'X'", {"P"}},
        {"UPDATE PERSONAS SET NUEVA_PERSONA = 'X', NOMBRE = 'UNO'", {}},
        {"UPDATE DECLARACIONES SET IDIOMA = 'E', MARCA_FACT = 'T', REC_DEUDA = 'X', SOL_APLAZ = 'X'", {}},
        {"UPDATE DECLARACIONES SET FECHA = '16/04/2007', HORA = '09:05:07', DESTINO = 'P'", {}},
        {"UPDATE DECLARACIONES SET FIRMA_LOC = 'LUGAR' WHERE MODELO = '310'", {"F 310"}},
        {"UPDATE PERSONAS SET NUMCTA = '1111111111'", {"C"}},
        {"UPDATE DEC_300 SET RESULTADO = '5'", {}},
        {"UPDATE DEC_331 SET RES_DEV = '5'", {"D 331"}},
        {"INSERT INTO EMITIDAS (NIF_DEC, EJERCICIO, NUMERO) VALUES ('12345678Z', 2007, 1)", {"FA 2007"}},
        {"INSERT INTO RECIBIDAS (NIF_DEC, EJERCICIO, NUMERO) VALUES ('12345678Z', 2007, 1)", {}},
        {"DELETE FROM EMITIDAS", {}},
        {"DELETE FROM RECIBIDAS", {"FA 2007"}},
        {"DELETE FROM DEC_310", {"D 310"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.sentencia);
        const QMap<QString, qint64> antes = sellos(bd);
        bd.exec(QLatin1String(k.sentencia));
        EXPECT_EQ(movidos(antes, sellos(bd)), k.movidos);
    }
}
