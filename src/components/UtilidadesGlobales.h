#pragma once

#include <QString>
#include <memory>

// Small text and path routines.
class UtilidadesGlobales {
public:
    virtual ~UtilidadesGlobales() = default;

    // The text padded on the left with the fill character up to the length;
    // a text already that long or longer comes back unchanged.
    virtual QString strRellenar(const QString& strTexto, int intLongitud,
                                const QString& strRelleno) const = 0;
    // True when the text is empty or holds only blanks.
    virtual bool booCadenaVacia(const QString& strTexto) const = 0;
    // The path ending in exactly one separator (the platform's).
    virtual QString strConBarraFinal(const QString& strRuta) const = 0;
};
using UtilidadesGlobalesPtr = std::shared_ptr<UtilidadesGlobales>;

std::unique_ptr<UtilidadesGlobales> nuevoUtilidadesGlobales();
