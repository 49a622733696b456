#include "FicheroErrores.h"

#include "components/impl/GestorFicherosBD.h"
#include "core/Codec.h"
#include "core/Collection.h"

namespace {
// The error file takes Windows-1252 without control characters: anything
// else in a text (a path, a value read from the data file) becomes "?".
QString textoEscribible(const QString& texto) {
    QString r = texto;
    for (QChar& ch : r)
        if (booCaracterNoValido(ch)) ch = QLatin1Char('?');
    return r;
}
} // namespace

QByteArray ficheroErrores(const GestorFicherosBD& formatoLog, const std::vector<Hallazgo>& hallazgos) {
    const QString tipo = formatoLog.strTipoRegistro(QString());
    QByteArray out;
    bool ok = false;
    const int largo =
        formatoLog
            .strExtraerCampo(formatoLog.strRegistro(tipo, Collection()), QStringLiteral("TEXTO"), tipo, 0, ok)
            .size();
    for (const Hallazgo& h : hallazgos) {
        Collection v;
        v.add(Value(tipo));
        v.add(Value(h.strTipo));
        v.add(Value(std::min(h.intLinea, 999999)));
        v.add(Value(textoEscribible(h.strRegistro)));
        v.add(Value(textoEscribible(h.strTexto).left(largo)));
        out += Cp1252::encode(formatoLog.strRegistro(tipo, v));
        out += kCrLf;
    }
    return out;
}
