/*
 * Declares the global utilities component: padding, blank checks and paths ending in a separator.
 */
#pragma once

#include "components/UtilidadesGlobales.h"

class UtilidadesGlobalesImpl : public UtilidadesGlobales {
public:
    QString strRellenar(const QString& strTexto, int intLongitud, const QString& strRelleno) const override;
    bool booCadenaVacia(const QString& strTexto) const override;
    QString strConBarraFinal(const QString& strRuta) const override;
};
