#include "SucesionPeriodos.h"

#include "core/RuntimeError.h"
#include "core/Text.h"

namespace SucesionPeriodos {

namespace {

bool esNumerico(const QString& codigo) {
    bool ok = false;
    codigo.toInt(&ok);
    return ok;
}

// The starting month of a list item (its third value).
int mesInicio(const Collection& item) {
    return item.item(3).toInt();
}

} // namespace

QString strMesPosterior(const QString& strPeriodo, const Collection& iniPer) {
    const Value* propio = iniPer.find(QStringLiteral("K_") + strPeriodo);
    if (!propio)
        throw RuntimeError(QStringLiteral("El periodo '%1' no está en la lista de periodos").arg(strPeriodo),
                           5);
    const int siguiente = mesInicio(*propio->as<Collection>()) + 1;
    // The quarters and the year share starting months with the months: only a month follows a month.
    for (int i = 1; i <= iniPer.count(); ++i) {
        const auto item = iniPer.objectAt<Collection>(i);
        const QString codigo = item->item(1).toText();
        if (mesInicio(*item) == siguiente && !esNumerico(codigo)) return codigo;
    }
    return QString();
}

ClavePosterior clavePosterior(const QString& strModelo, int lngEjercicio, const QString& strPeriodo,
                              const Collection& iniPer) {
    const QString modelo = trimBlanks(strModelo);
    const QString periodo = trimBlanks(strPeriodo);
    auto es = [&](std::initializer_list<const char*> modelos) {
        for (const char* m : modelos)
            if (modelo == QLatin1String(m)) return true;
        return false;
    };
    // The last month or quarter of the year is followed by the annual summary.
    if ((es({"320", "330"}) && periodo == QLatin1String("N")) ||
        (modelo == QLatin1String("331") && periodo == QLatin1String("D")) ||
        (modelo == QLatin1String("300") && periodo == QLatin1String("3")))
        return {QStringLiteral("390"), lngEjercicio, QStringLiteral("0")};
    if (modelo == QLatin1String("310") && periodo == QLatin1String("3"))
        return {QStringLiteral("391"), lngEjercicio, QStringLiteral("0")};
    if (es({"320", "330", "331"})) return {modelo, lngEjercicio, strMesPosterior(periodo, iniPer)};
    if (es({"300", "310"})) return {modelo, lngEjercicio, QString::number(periodo.toInt() + 1)};
    if (es({"390", "391"})) return {modelo, lngEjercicio + 1, periodo};
    return {};
}

ImporteCompensado importeCompensado(const QString& strModelo) {
    const QString modelo = trimBlanks(strModelo);
    // The column that holds the amount taken over from the period before.
    if (modelo == QLatin1String("310")) return {QStringLiteral("DEC_310"), QStringLiteral("CUOTA_COMPENSAR")};
    if (modelo == QLatin1String("390")) return {QStringLiteral("DEC_390"), QStringLiteral("CTA_COMP")};
    if (modelo == QLatin1String("391"))
        return {QStringLiteral("DEC_391"), QStringLiteral("CUOTA_COMP_EJ_AN_ANT")};
    return {QStringLiteral("DECLARACIONES"), QStringLiteral("CUOTA_COMP")};
}

} // namespace SucesionPeriodos
