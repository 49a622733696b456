/*
 * Creates the global utilities component and implements three text helpers: left padding, blank
 * testing and path ending.
 */
#include "UtilidadesGlobalesImpl.h"

#include "core/Text.h"

#include <QDir>

std::unique_ptr<UtilidadesGlobales> nuevoUtilidadesGlobales() {
    return std::make_unique<UtilidadesGlobalesImpl>();
}

QString UtilidadesGlobalesImpl::strRellenar(const QString& strTexto, int intLongitud,
                                            const QString& strRelleno) const {
    // Only the first character of strRelleno is used, and empty means a space. For example, "7"
    // with length 3 and "0" gives "007". Longer text is not cut.
    const QChar relleno = strRelleno.isEmpty() ? QLatin1Char(' ') : strRelleno.at(0);
    return strTexto.rightJustified(intLongitud, relleno);
}

bool UtilidadesGlobalesImpl::booCadenaVacia(const QString& strTexto) const {
    return trimBlanks(strTexto).isEmpty();
}

QString UtilidadesGlobalesImpl::strConBarraFinal(const QString& strRuta) const {
    // For example, "C:\datos\\" loses both backslashes and then gets the platform separator. An
    // empty path gives just the separator.
    QString r = strRuta;
    // Stored paths may be written with "\": both separators end a path.
    while (r.endsWith(QLatin1Char('/')) || r.endsWith(QLatin1Char('\\')))
        r.chop(1);
    return r + QDir::separator();
}
