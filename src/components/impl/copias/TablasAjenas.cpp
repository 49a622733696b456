#include "TablasAjenas.h"

#include "core/Database.h"
#include "core/RuntimeError.h"
#include "core/Text.h"

#include <algorithm>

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

DiccionarioDatos::DiccionarioDatos(const QString& bdLectura) {
    Database referencia;
    referencia.open(bdLectura, Database::OpenMode::ReadOnly);
    // A field maps to the column of its own name in the tables of its object's
    // mappings, and to the column a mapping row names for it (a key that
    // another table spells otherwise).
    const QueryResult r = referencia.query(QStringLiteral(
        "SELECT c.TABLA, o.CAMPO, o.TIPO, o.LONGITUD FROM CONEXIONES c JOIN OBJETOS o ON o.OBJETO = c.OBJETO "
        "UNION SELECT c.TABLA, cc.COLUMNA, o.TIPO, o.LONGITUD FROM CONEXIONES_CAMPOS cc "
        "JOIN CONEXIONES c ON c.CONEXION = cc.CONEXION "
        "JOIN OBJETOS o ON o.OBJETO = cc.OBJETO AND o.CAMPO = cc.CAMPO"));
    for (const auto& fila : r.rows) {
        const QString clave = (fila[0].toText() + QLatin1Char('.') + fila[1].toText()).toCaseFolded();
        const QString tipo = fila[2].toText().toUpper();
        const bool importe = tipo == QLatin1String("IMPORTE") || tipo == QLatin1String("PORCENTAJE") ||
                             tipo == QLatin1String("REAL");
        // A whole number kept as text (the year of a return) is read by its
        // value, blanks and all: its screen length does not bound the text.
        const int longitud = tipo == QLatin1String("ENTERO") ? 0 : fila[3].toInt();
        // A column that two fields reach takes the wider of their rules.
        auto it = m_campos.find(clave);
        if (it == m_campos.end()) {
            m_campos.insert(clave, {longitud, importe});
        } else {
            it->longitud = (it->longitud == 0 || longitud == 0) ? 0 : std::max(it->longitud, longitud);
            it->importe = it->importe && importe;
        }
    }
    if (m_campos.isEmpty())
        throw RuntimeError(
            QStringLiteral("La base de datos '%1' no define el diccionario de datos").arg(bdLectura));
}

std::vector<ReglaColumna> DiccionarioDatos::reglas(Database& nuestra, const QString& esquema,
                                                   const QString& tabla, const QStringList& columnas) const {
    QHash<QString, QString> tipos; // folded column -> declared type
    for (const auto& fila : nuestra
                                .query(QStringLiteral("SELECT name, type FROM pragma_table_xinfo(?, ?)"),
                                       {Value(tabla), Value(esquema)})
                                .rows)
        tipos.insert(fila[0].toText().toCaseFolded(), fila[1].toText().toUpper());
    std::vector<ReglaColumna> out;
    for (const QString& columna : columnas) {
        ReglaColumna r;
        r.columna = Database::checkedIdentifier(columna);
        const QString tipo = tipos.value(columna.toCaseFolded());
        if (tipo == QLatin1String("TEXT")) r.clase = ReglaColumna::Clase::Texto;
        if (tipo == QLatin1String("INTEGER")) r.clase = ReglaColumna::Clase::Entero;
        const auto it = m_campos.constFind((tabla + QLatin1Char('.') + columna).toCaseFolded());
        if (it != m_campos.cend() && r.clase == ReglaColumna::Clase::Texto) {
            r.longitud = it->longitud;
            r.importe = it->importe;
        }
        out.push_back(r);
    }
    return out;
}

QString columnaNoValida(Database& db, const QString& esquema, const QString& tabla,
                        const std::vector<ReglaColumna>& reglas, const QString& donde,
                        const std::vector<Value>& parametros) {
    QStringList casos, condiciones;
    for (size_t i = 0; i < reglas.size(); ++i) {
        const ReglaColumna& r = reglas[i];
        const QString c = Database::checkedIdentifier(r.columna);
        QStringList fallos;
        switch (r.clase) {
        case ReglaColumna::Clase::Cualquiera:
            break;
        case ReglaColumna::Clase::Texto:
            fallos << QStringLiteral("typeof(%1) NOT IN ('text', 'null')").arg(c);
            if (r.importe) {
                // Only digits, a point and a sign; the length counts the digits.
                fallos << QStringLiteral("%1 GLOB '*[^0-9.-]*'").arg(c);
                if (r.longitud > 0)
                    fallos << QStringLiteral("length(replace(replace(%1, '-', ''), '.', '')) > %2")
                                  .arg(c)
                                  .arg(r.longitud);
            } else if (r.longitud > 0) {
                fallos << QStringLiteral("length(%1) > %2").arg(c).arg(r.longitud);
            }
            break;
        case ReglaColumna::Clase::Entero:
            // The program's integers are 32-bit.
            fallos << QStringLiteral("typeof(%1) NOT IN ('integer', 'null')").arg(c)
                   << QStringLiteral("%1 NOT BETWEEN -2147483648 AND 2147483647").arg(c);
            break;
        }
        if (fallos.isEmpty()) continue;
        const QString condicion = QLatin1Char('(') + fallos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        casos << QStringLiteral("WHEN %1 THEN %2").arg(condicion).arg(i);
        condiciones << condicion;
    }
    if (condiciones.isEmpty()) return {};
    QString filtro = condiciones.join(QStringLiteral(" OR "));
    if (!donde.isEmpty()) filtro = QStringLiteral("(%1) AND (%2)").arg(donde, filtro);
    const Value hallado =
        db.scalar(QStringLiteral("SELECT CASE %1 END FROM %2.%3 WHERE %4 LIMIT 1")
                      .arg(casos.join(QLatin1Char(' ')), Database::checkedIdentifier(esquema),
                           Database::checkedIdentifier(tabla), filtro),
                  parametros);
    if (hallado.isEmpty()) return {};
    return reglas[static_cast<size_t>(hallado.toInt())].columna;
}

} // namespace TablasAjenas
