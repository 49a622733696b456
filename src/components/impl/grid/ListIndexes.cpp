#include "ListIndexes.h"

#include "core/Collation.h"

bool ensureDeclarantListIndex(Database& db) {
    const QStringList have = db.tableColumns(QStringLiteral("PERSONAS"));
    for (const char* column : {"NOMBRE", "NIF", "SIT_TRIB_CAS", "SIT_TRIB_EUS"})
        if (!have.contains(QLatin1String(column), Qt::CaseInsensitive)) return false;
    // Nothing is written when the index stands and the name-only index of
    // earlier databases is gone.
    const auto tiene = [&](const char* nombre) {
        return db.scalar(
                     QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?"),
                     {Value(QLatin1String(nombre))})
                   .toInt() > 0;
    };
    const bool lista = tiene("IX_PERSONAS_LISTA");
    const bool antiguo = tiene("IX_PERSONAS_NOMBRE_SPANISH");
    if (lista && !antiguo) return true;
    Database::Transaction unidad(db);
    if (!lista)
        db.exec(QStringLiteral("CREATE INDEX IX_PERSONAS_LISTA ON PERSONAS (NOMBRE COLLATE %1, NIF, "
                               "SIT_TRIB_CAS, SIT_TRIB_EUS)")
                    .arg(QLatin1String(Collation::kSpanish)));
    if (antiguo) db.exec(QStringLiteral("DROP INDEX IX_PERSONAS_NOMBRE_SPANISH"));
    unidad.commit();
    return true;
}
