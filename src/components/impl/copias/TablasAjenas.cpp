#include "TablasAjenas.h"

#include "core/Database.h"
#include "core/Text.h"

namespace TablasAjenas {

TipoObjeto tipoObjeto(Database& db, const QString& esquema, const QString& nombre) {
    const QueryResult r =
        db.query(QStringLiteral("SELECT type, sql FROM %1.sqlite_master WHERE name = ? COLLATE NOCASE AND "
                                "type IN ('table', 'view')")
                     .arg(Database::checkedIdentifier(esquema)),
                 {Value(nombre)});
    if (r.rows.empty()) return TipoObjeto::Ninguno;
    const auto& fila = r.rows.front();
    const bool tabla =
        fila.at(0).toText() == QLatin1String("table") &&
        trimBlanks(fila.at(1).toText()).startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive);
    return tabla ? TipoObjeto::Tabla : TipoObjeto::Otro;
}

QStringList columnasTabla(Database& db, const QString& esquema, const QString& tabla) {
    QStringList columnas;
    for (const auto& fila :
         db.query(QStringLiteral("SELECT name FROM pragma_table_xinfo(?, ?)"), {Value(tabla), Value(esquema)})
             .rows)
        columnas << fila.at(0).toText();
    return columnas;
}

QStringList columnasConocidas(const QStringList& nuestras, const QStringList& suyas, QStringList& ajenas) {
    QStringList columnas;
    for (const QString& c : suyas) {
        qsizetype j = -1;
        for (qsizetype i = 0; i < nuestras.size() && j < 0; ++i)
            if (nuestras.at(i).compare(c, Qt::CaseInsensitive) == 0) j = i;
        if (j < 0)
            ajenas << c;
        else
            columnas << Database::checkedIdentifier(nuestras.at(j));
    }
    return columnas;
}

QString problemaIntegridad(Database& db) {
    QStringList hallazgos;
    for (const auto& fila : db.query(QStringLiteral("PRAGMA integrity_check")).rows)
        hallazgos << fila.at(0).toText();
    if (hallazgos == QStringList{QStringLiteral("ok")}) return {};
    return hallazgos.mid(0, 3).join(QStringLiteral("; "));
}

} // namespace TablasAjenas
