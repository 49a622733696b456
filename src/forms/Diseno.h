#pragma once

#include <QString>

class QWidget;

// Design data of the start-up forms: positions and sizes in twips, kept on
// each control so that the forms can move controls by twips as their design
// does (a pixel position would round differently at every move).
namespace Diseno {

// Names the control by its group and index ("lbl", 8 -> the group helper's
// name; -1 for a control outside any group) and places it.
void Colocar(QWidget* control, const QString& grupo, int indice, int left, int top, int width, int height);
// Top of a control in twips, and a move to another top.
int intTop(const QWidget* control);
void Top(QWidget* control, int top);
// A fixed-size form, centred on the screen.
void Dimensionar(QWidget* formulario, int width, int height);

} // namespace Diseno
