/*
 * Builds the declarant list's indexes on PERSONAS from a fixed table of names and column lists,
 * with the collation put in place of "%1" when each statement is made. ensureDeclarantListIndex
 * first checks that the four columns exist, then reads which of the list's indexes, and the old
 * name-only one, the database already has. It compares those with the table's names to get the
 * indexes to create and those to drop, and applies both in one transaction.
 */
#include "ListIndexes.h"

#include "core/Collation.h"

namespace {

// Each index: its name and its columns, "%1" standing for the list's
// collation. Every one holds the four columns the list reads.
struct IndiceLista {
    const char* nombre;
    const char* columnas;
};
// The order of entries is the order declarantListIndexNames returns and the order
// ensureDeclarantListIndex creates them in.
const IndiceLista kIndices[] = {
    {"IX_PERSONAS_LISTA", "NOMBRE COLLATE %1, NIF, SIT_TRIB_CAS, SIT_TRIB_EUS"},
    {"IX_PERSONAS_LISTA_NIF", "NIF COLLATE %1, NOMBRE, SIT_TRIB_CAS, SIT_TRIB_EUS"},
    {"IX_PERSONAS_LISTA_CAS_NOMBRE",
     "SIT_TRIB_CAS COLLATE %1, NOMBRE COLLATE %1, NIF COLLATE %1, SIT_TRIB_EUS"},
    {"IX_PERSONAS_LISTA_CAS_NOMBRE_INV",
     "SIT_TRIB_CAS COLLATE %1, NOMBRE COLLATE %1 DESC, NIF COLLATE %1 DESC, SIT_TRIB_EUS"},
    {"IX_PERSONAS_LISTA_CAS_NIF", "SIT_TRIB_CAS COLLATE %1, NIF COLLATE %1, NOMBRE COLLATE %1, SIT_TRIB_EUS"},
    {"IX_PERSONAS_LISTA_CAS_NIF_INV",
     "SIT_TRIB_CAS COLLATE %1, NIF COLLATE %1 DESC, NOMBRE COLLATE %1 DESC, SIT_TRIB_EUS"},
    {"IX_PERSONAS_LISTA_EUS_NOMBRE",
     "SIT_TRIB_EUS COLLATE %1, NOMBRE COLLATE %1, NIF COLLATE %1, SIT_TRIB_CAS"},
    {"IX_PERSONAS_LISTA_EUS_NOMBRE_INV",
     "SIT_TRIB_EUS COLLATE %1, NOMBRE COLLATE %1 DESC, NIF COLLATE %1 DESC, SIT_TRIB_CAS"},
    {"IX_PERSONAS_LISTA_EUS_NIF", "SIT_TRIB_EUS COLLATE %1, NIF COLLATE %1, NOMBRE COLLATE %1, SIT_TRIB_CAS"},
    {"IX_PERSONAS_LISTA_EUS_NIF_INV",
     "SIT_TRIB_EUS COLLATE %1, NIF COLLATE %1 DESC, NOMBRE COLLATE %1 DESC, SIT_TRIB_CAS"},
};

// The name-only index in the list's collation of earlier databases.
const char* const kIndiceAntiguo = "IX_PERSONAS_NOMBRE_SPANISH";

} // namespace

QStringList declarantListIndexNames() {
    QStringList nombres;
    for (const IndiceLista& i : kIndices)
        nombres << QLatin1String(i.nombre);
    return nombres;
}

QString declarantListIndexSql(const QString& name) {
    for (const IndiceLista& i : kIndices)
        if (name == QLatin1String(i.nombre))
            return QStringLiteral("CREATE INDEX %1 ON PERSONAS (%2)")
                .arg(name, QString::fromLatin1(i.columnas).arg(QLatin1String(Collation::kSpanish)));
    return {};
}

bool ensureDeclarantListIndex(Database& db) {
    // A missing column returns false before anything is read or written, so the table keeps
    // whatever indexes it has.
    const QStringList have = db.tableColumns(QStringLiteral("PERSONAS"));
    for (const char* column : {"NOMBRE", "NIF", "SIT_TRIB_CAS", "SIT_TRIB_EUS"})
        if (!have.contains(QLatin1String(column), Qt::CaseInsensitive)) return false;
    // The indexes of the register that are the list's, or were.
    QStringList existentes;
    // The underscores are escaped because "_" matches any character in LIKE. The bound parameter
    // is the old index's name, which is never among the table's names, so when present it always
    // lands in the drop set.
    for (const auto& fila :
         db.query(QStringLiteral(
                      "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'PERSONAS' "
                      "AND (name = ? OR name = 'IX_PERSONAS_LISTA' OR name LIKE 'IX\\_PERSONAS\\_LISTA\\_%' "
                      "ESCAPE '\\')"),
                  {Value(QLatin1String(kIndiceAntiguo))})
             .rows)
        existentes << fila[0].toText();
    const QStringList nombres = declarantListIndexNames();
    QStringList crear;
    for (const QString& n : nombres)
        if (!existentes.contains(n)) crear << n;
    QStringList quitar;
    for (const QString& n : existentes)
        if (!nombres.contains(n)) quitar << n;
    // Nothing is written when the set stands as it is.
    if (crear.isEmpty() && quitar.isEmpty()) return true;
    Database::Transaction unidad(db);
    for (const QString& n : crear)
        db.exec(declarantListIndexSql(n));
    for (const QString& n : quitar)
        db.exec(QStringLiteral("DROP INDEX %1").arg(Database::checkedIdentifier(n)));
    unidad.commit();
    return true;
}
