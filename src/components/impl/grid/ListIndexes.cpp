#include "ListIndexes.h"

#include "core/Collation.h"

bool ensureDeclarantListIndex(Database& db) {
    const QStringList have = db.tableColumns(QStringLiteral("PERSONAS"));
    for (const char* column : {"NOMBRE", "NIF", "SIT_TRIB_CAS", "SIT_TRIB_EUS"})
        if (!have.contains(QLatin1String(column), Qt::CaseInsensitive)) return false;
    // Nothing is written when the index stands already.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?"),
                  {Value(QStringLiteral("IX_PERSONAS_LISTA"))})
            .toInt() > 0)
        return true;
    Database::Transaction unidad(db);
    db.exec(
        QStringLiteral("CREATE INDEX IX_PERSONAS_LISTA ON PERSONAS (NOMBRE COLLATE %1, NIF, SIT_TRIB_CAS, "
                       "SIT_TRIB_EUS)")
            .arg(QLatin1String(Collation::kSpanish)));
    db.exec(QStringLiteral("DROP INDEX IF EXISTS IX_PERSONAS_NOMBRE_SPANISH"));
    unidad.commit();
    return true;
}
