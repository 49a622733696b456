#pragma once

#include "components/FicherosTemporales.h"

// Temporary files in a private folder of the user (mode 0700) inside the
// program's temporary folder; each file is created with O_EXCL and mode 0600.
class FicherosTemporalesImpl : public FicherosTemporales {
public:
    QString strNuevoFicheroTemporal(const QString& strCarpeta, const QString& strPrefijo,
                                    int intOpciones) override;

    // The private folder, created when missing; throws when it cannot be
    // made private (another owner, a link, not a folder).
    static QString strCarpetaPrivada();
};
