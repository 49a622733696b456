/*
 * Rewrites a user database's change-stamp schema. One function drops every trigger whose SQL
 * mentions SELLOS_ and then every SELLOS_ table. The other adds the view V_SELLAR_DECLARACION with
 * its INSTEAD OF trigger, then drops each table's TR_*_SELLO_* trigger and recreates it with the
 * same head, its model condition removed, and a body that inserts into the view. A key-change
 * trigger is dropped and not recreated.
 */
#include "EsquemaAnterior.h"

#include "core/Database.h"

#include <QRegularExpression>

// Triggers go first, so none is left naming a SELLOS_ table that no longer exists.
void QuitarSellosDeCambio(Database& bd) {
    for (const auto& f : bd.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND "
                                                 "sql LIKE '%SELLOS_%'"))
                             .rows)
        bd.exec(QStringLiteral("DROP TRIGGER ") + Database::checkedIdentifier(f[0].toText()));
    // GLOB is case-sensitive, so only names that begin with exactly SELLOS_ are dropped.
    for (const auto& f : bd.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                 "name GLOB 'SELLOS_*'"))
                             .rows)
        bd.exec(QStringLiteral("DROP TABLE ") + Database::checkedIdentifier(f[0].toText()));
}

void PonerSellosDeLaPrimeraVersion(Database& bd) {
    // The view and its trigger, as that build made them.
    bd.execScript(QStringLiteral(
        "CREATE VIEW V_SELLAR_DECLARACION AS\n"
        "SELECT '' AS TABLA, NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA FROM SELLOS_DECLARACIONES;\n"
        "CREATE TRIGGER TR_SELLAR_DECLARACION INSTEAD OF INSERT ON V_SELLAR_DECLARACION\n"
        "WHEN CASE NEW.TABLA\n"
        "  WHEN 'DEC_300' THEN NEW.MODELO NOT IN ('310', '390', '391')\n"
        "  WHEN 'DEC_331' THEN NEW.MODELO IN ('330', '331')\n"
        "  WHEN 'DEC_310' THEN NEW.MODELO = '310'\n"
        "  WHEN 'DEC_390' THEN NEW.MODELO = '390'\n"
        "  WHEN 'DEC_391' THEN NEW.MODELO = '391'\n"
        "  WHEN 'LIBROS_FACTURAS' THEN NEW.MODELO IN ('390', '391')\n"
        "  WHEN 'PRORRATA' THEN NEW.MODELO = '390'\n"
        "  ELSE 1 END\n"
        "BEGIN\n"
        "  DELETE FROM SELLOS_DECLARACIONES WHERE NIF = NEW.NIF AND MODELO = NEW.MODELO AND EJERCICIO = "
        "NEW.EJERCICIO\n"
        "    AND PERIODO = NEW.PERIODO AND SECUENCIA = NEW.SECUENCIA;\n"
        "  INSERT INTO SELLOS_DECLARACIONES (NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA)\n"
        "  SELECT DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA FROM DECLARACIONES WHERE DEC_NIF = NEW.NIF\n"
        "    AND MODELO = NEW.MODELO AND EJERCICIO = NEW.EJERCICIO AND PERIODO = NEW.PERIODO AND SECUENCIA = "
        "NEW.SECUENCIA;\n"
        "END;"));
    // Each trigger of a return's table: the same columns compared, no model
    // of its own, and the view asked for the stamp of the key it wrote (and
    // of the key it left); none for a row that only moved.
    static const QRegularExpression modelo(QStringLiteral("\nWHEN \\(?(NEW|OLD)\\.MODELO[^\n]*(\n  AND |$)"));
    // The $ anchor fixes the suffix, so the greedy capture still takes the whole table name:
    // TR_DEC_300_SELLO_CAMBIO gives DEC_300 and CAMBIO.
    static const QRegularExpression nombre(QStringLiteral("^TR_(.+)_SELLO_(ALTA|CAMBIO|BAJA|CLAVE)$"));
    for (const auto& f : bd.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' "
                                                 "AND name GLOB 'TR_*_SELLO_*' AND tbl_name <> 'PERSONAS'"))
                             .rows) {
        // The name is checked before it is concatenated into DROP TRIGGER.
        const QString disparador = Database::checkedIdentifier(f[0].toText());
        const QRegularExpressionMatch m = nombre.match(disparador);
        // A name that fits the GLOB but not one of the four kinds keeps its trigger as it is.
        if (!m.hasMatch()) continue;
        // Dropped before it is recreated, since the rebuilt trigger keeps the same name.
        bd.exec(QStringLiteral("DROP TRIGGER ") + disparador);
        const QString tabla = m.captured(1), clase = m.captured(2);
        // Key-change triggers are only dropped: the first build had none.
        if (clase == QLatin1String("CLAVE")) continue;
        // The head is everything before the first body, i.e. CREATE TRIGGER with its event and
        // WHEN clause.
        QString cabeza = f[1].toText().section(QStringLiteral("\nBEGIN\n"), 0, 0);
        // If the model line is followed by further conditions, a fresh WHEN replaces it and the
        // rest stays: "\nWHEN NEW.MODELO = '390'\n  AND NEW.X <> OLD.X" becomes "\nWHEN NEW.X <>
        // OLD.X". If it was the whole condition, WHEN goes entirely.
        const QRegularExpressionMatch g = modelo.match(cabeza);
        if (g.hasMatch())
            cabeza.replace(g.capturedStart(), g.capturedLength(),
                           g.captured(2).isEmpty() ? QString() : QStringLiteral("\nWHEN "));
        // Builds the insert into the view for the NEW or OLD row. PRORRATA rows have no model or
        // period of their own, so every return in DECLARACIONES with that NIF, year and sequence
        // is requested; the view's trigger then keeps only model 390.
        const auto pedir = [&](const char* fila) {
            const QString de = QLatin1String(fila);
            return tabla == QLatin1String("PRORRATA")
                       ? QStringLiteral(
                             "INSERT INTO V_SELLAR_DECLARACION SELECT 'PRORRATA', DEC_NIF, MODELO, "
                             "EJERCICIO, PERIODO, SECUENCIA FROM DECLARACIONES WHERE DEC_NIF = "
                             "%1.DEC_NIF AND EJERCICIO = %1.EJERCICIO AND SECUENCIA = %1.SECUENCIA;")
                             .arg(de)
                       : QStringLiteral(
                             "INSERT INTO V_SELLAR_DECLARACION VALUES ('%1', %2.DEC_NIF, %2.MODELO, "
                             "%2.EJERCICIO, %2.PERIODO, %2.SECUENCIA);")
                             .arg(tabla, de);
        };
        QString cuerpo;
        // An insert asks for the new key's stamp, a delete for the old one's, and an update for
        // both, old first.
        if (clase == QLatin1String("ALTA"))
            cuerpo = pedir("NEW");
        else if (clase == QLatin1String("BAJA"))
            cuerpo = pedir("OLD");
        else
            cuerpo = pedir("OLD") + QLatin1Char('\n') + pedir("NEW");
        // Reassembled with a fresh body; the head still carries its own CREATE TRIGGER line.
        bd.exec(cabeza + QStringLiteral("\nBEGIN\n  ") + cuerpo + QStringLiteral("\nEND"));
    }
}
