// The editor's record over the program's return record class.
#include "F_DECLARACION.h"

#include "core/RuntimeError.h"

RegistroEditorPtr nuevoRegistroEditor() {
    throw RuntimeError(QStringLiteral("No implementado: el registro de la declaración del editor"));
}
