#include "FiltroDeclarantes.h"

#include "core/Codec.h"
#include "core/Collation.h"
#include "core/Database.h"
#include "core/RuntimeError.h"
#include "core/Text.h"

#include <QStringList>

namespace FiltroDeclarantes {

QString strColumnaSituacion(const QString& strIdioma) {
    return basqueWhenE(strIdioma) ? QStringLiteral("SIT_TRIB_EUS") : QStringLiteral("SIT_TRIB_CAS");
}

QStringList SituacionesRegistradas(Database& db, const QString& strIdioma) {
    const QString columna = Database::checkedIdentifier(strColumnaSituacion(strIdioma));
    const QString orden = QStringLiteral("%1 COLLATE %2").arg(columna, QLatin1String(Collation::kSpanish));
    QStringList situaciones;
    // A missing situation sorts first, as its own entry.
    if (db.query(QStringLiteral("SELECT 1 FROM LST01 WHERE %1 IS NULL LIMIT 1").arg(columna)).rowCount() > 0)
        situaciones << QString();
    QueryResult fila = db.query(
        QStringLiteral("SELECT %1 FROM LST01 WHERE %1 IS NOT NULL ORDER BY %2 LIMIT 1").arg(columna, orden));
    const QString siguiente =
        QStringLiteral("SELECT %1 FROM LST01 WHERE %2 > ? ORDER BY %2 LIMIT 1").arg(columna, orden);
    while (fila.rowCount() > 0) {
        const Value valor = fila.rows.front().front();
        situaciones << valor.toText();
        fila = db.query(siguiente, {valor});
    }
    return situaciones;
}

QString strCaracterSiguiente(const QString& strTexto) {
    if (strTexto.isEmpty()) return {};
    const QString primero = strTexto.left(strTexto.at(0).isHighSurrogate() ? 2 : 1);
    if (!Cp1252::canEncode(primero)) return {};
    const auto codigo = static_cast<unsigned char>(Cp1252::encode(primero).at(0));
    if (codigo == 0xFF) return {};
    return Cp1252::decode(QByteArray(1, static_cast<char>(codigo + 1)));
}

CollectionPtr NuevoFiltro(const QString& strValor, const QString& strCampo, const QString& strOperador) {
    auto filtro = std::make_shared<Collection>();
    filtro->add(Value(strValor), QStringLiteral("VALOR"));
    filtro->add(Value(strCampo), QStringLiteral("CAMPO"));
    filtro->add(Value(strOperador), QStringLiteral("OPERADOR"));
    return filtro;
}

QString strComponerSQLFiltro(const Collection& colAcotacion) {
    static const QStringList operadores = {QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("=")};
    QStringList condiciones;
    for (const auto& entrada : colAcotacion.entries()) {
        const auto filtro = entrada->value.as<Collection>();
        const QString campo = Database::checkedIdentifier(filtro->text(QStringLiteral("CAMPO")));
        const QString operador = filtro->text(QStringLiteral("OPERADOR"));
        if (!operadores.contains(operador))
            throw RuntimeError(QStringLiteral("Operador de filtro no válido: '%1'").arg(operador), 5);
        QString valor = filtro->text(QStringLiteral("VALOR"));
        if (campo.compare(QLatin1String("NOMBRE_HASTA"), Qt::CaseInsensitive) == 0) {
            if (valor == QLatin1String("Z")) continue;
            valor = strCaracterSiguiente(valor);
        }
        if (valor.isEmpty()) continue;
        condiciones << campo + QLatin1Char(' ') + operador + QLatin1Char(' ') + Database::quoteLiteral(valor);
    }
    return condiciones.join(QStringLiteral(" AND "));
}

} // namespace FiltroDeclarantes
