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

namespace {

// The name in the list's order, as its index holds it.
const QString kNombre = QStringLiteral("NOMBRE COLLATE ") + QLatin1String(Collation::kSpanish);

} // namespace

QString strRangoNombre(const QString& strCampo, const QString& strValor) {
    // The name columns differ from the name only in its leading blanks, and
    // in the accent and case of its letters: a name whose letters sort
    // before (or after) the value's sorts so in both. The range takes every
    // name with letters from (or up to) the value's; the column's own
    // condition beside it decides between the names with the value's letters.
    const QString menor = Collation::lowestWithSameLetters(strValor);
    if (Collation::compareSpanish(menor, strValor) > 0) return {};
    const QString menorLiteral = Database::quoteLiteral(menor);
    // Names with leading blanks lie between these two.
    const bool trasBlancos = Collation::compareSpanish(menor, QStringLiteral("!")) > 0;
    if (strCampo.compare(QLatin1String("NOMBRE_DESDE"), Qt::CaseInsensitive) == 0) {
        if (!trasBlancos) return QStringLiteral("%1 >= %2").arg(kNombre, menorLiteral);
        // A name with leading blanks sorts before every letter, yet is
        // compared without them: where the register holds one, the range
        // starts at the blanks (the whole register is read, as before).
        return QStringLiteral("%1 >= CASE WHEN EXISTS (SELECT 1 FROM LST01 WHERE %1 >= ' ' AND %1 < '!') "
                              "THEN ' ' ELSE %2 END")
            .arg(kNombre, menorLiteral);
    }
    if (strCampo.compare(QLatin1String("NOMBRE_HASTA"), Qt::CaseInsensitive) == 0 && trasBlancos)
        // Up to every name with the value's letters and no further: a name
        // that goes on after them sorts after them and a character 1; names
        // with leading blanks sort before every letter.
        return QStringLiteral("%1 < %2 || char(1)").arg(kNombre, menorLiteral);
    return {};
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
        const QString condicion =
            campo + QLatin1Char(' ') + operador + QLatin1Char(' ') + Database::quoteLiteral(valor);
        const QString rango = strRangoNombre(campo, valor);
        condiciones << (rango.isEmpty() ? condicion : rango + QStringLiteral(" AND ") + condicion);
    }
    return condiciones.join(QStringLiteral(" AND "));
}

} // namespace FiltroDeclarantes
