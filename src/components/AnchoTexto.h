#pragma once

// The width in pixels a control needs to show a text whole on one line, in
// its own font and style: the one measure that the program's forms (in
// twips, through their layout helpers) and the windows of our components
// share.

#include <QString>

class QLineEdit;

namespace AnchoTexto {

// An entry box: the text beside the box's frame, its margins and the cursor.
int intCaja(const QLineEdit* caja, const QString& texto);

} // namespace AnchoTexto
