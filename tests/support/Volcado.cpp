#include "Volcado.h"

#include "core/Database.h"

QStringList Volcado(Database& bd, const QStringList& fuera) {
    QStringList filas;
    for (const auto& t :
         bd.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")).rows) {
        const QString tabla = Database::checkedIdentifier(t[0].toText());
        QStringList columnas;
        for (const auto& c : bd.query(QStringLiteral("PRAGMA table_info(%1)").arg(tabla)).rows) {
            const QString columna = Database::checkedIdentifier(c[1].toText());
            if (!fuera.contains(tabla + QLatin1Char('.') + columna))
                columnas << QStringLiteral("quote(%1)").arg(columna);
        }
        for (const auto& f : bd.query(QStringLiteral("SELECT %1 FROM %2")
                                          .arg(columnas.join(QStringLiteral(" || '|' || ")), tabla))
                                 .rows)
            filas << tabla + QLatin1Char('|') + f[0].toText();
    }
    filas.sort();
    return filas;
}
