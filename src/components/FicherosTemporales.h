#pragma once

#include <QString>
#include <memory>

// The temporary-file component. Each new file is created at once (so the
// name cannot be taken twice), empty, readable and writable by the user
// alone (mode 0600).
class FicherosTemporales {
public:
    virtual ~FicherosTemporales() = default;

    // Full path of a new empty file. strCarpeta "" means the program's
    // private per-user temporary folder; strPrefijo begins the file name.
    // intOpciones is kept for the callers' argument list. Throws RuntimeError
    // when no file can be created.
    virtual QString strNuevoFicheroTemporal(const QString& strCarpeta, const QString& strPrefijo,
                                            int intOpciones) = 0;
};
using FicherosTemporalesPtr = std::shared_ptr<FicherosTemporales>;

// A new temporary-file component (short-lived: one per use).
std::unique_ptr<FicherosTemporales> nuevoFicherosTemporales();
