#pragma once

#include "ctrlLista.h"

#include "core/CursorEspera.h"
#include "core/RuntimeError.h"

#include <QIcon>
#include <QString>
#include <utility>

// What the parts of the list control share.
namespace ctrlListaComun {

inline const QString kTituloAplicacion = QStringLiteral("Orvandia");
inline const QString kClaveRegistro = QStringLiteral("K_CLAVE");
inline const QString kSinFicheroINI = QStringLiteral("Debe indicar primero el Fichero INI del programa.");
inline const QString kNumeroCampos = QStringLiteral("NUMEROCAMPOS");

[[noreturn]] inline void sinObjeto() {
    throw RuntimeError(QStringLiteral("Variable de objeto o bloque With no establecido"), 91);
}

// The print button's icon where the desktop's theme has none.
QIcon iconoImpresora();
} // namespace ctrlListaComun

// Runs one step of a titled procedure: a failure is shown under its title.
template <class F> bool ctrlLista::paso(const char* procedimiento, F&& body) {
    try {
        std::forward<F>(body)();
        return true;
    } catch (...) {
        MostrarError(QString::fromLatin1(procedimiento), describeException(std::current_exception()));
        return false;
    }
}
