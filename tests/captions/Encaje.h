#pragma once

// Whether the captions of a window fit their controls, measured with the
// font metrics of the platform in use: labels, buttons, check boxes and
// option buttons, group-box titles, combo-box items and grid or list
// header texts. A control that is hidden, or a label that holds a picture,
// is not measured.

#include <QString>
#include <QStringList>

class QWidget;

// One line per caption that does not fit: "window control: 'text' needs N px, has M".
// The controls named in datos show the user's data (paths, names), not captions.
QStringList captionsCortados(const QWidget* ventana, const QStringList& datos = {});
