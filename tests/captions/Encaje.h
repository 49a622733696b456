#pragma once

// Whether the captions of a window fit their controls, measured with the
// font metrics of the platform in use: labels, buttons, check boxes and
// option buttons, group-box titles, combo-box items, grid or list header
// texts and the cells of the rows in sight, the entries of a tree (wrapped
// where the tree wraps them), and the text of an entry box the user cannot
// type into (a description taken from a list, a computed figure). A control that is
// hidden, or a label that holds a picture, is not measured.
// Also: the access keys of a window, every amount box with the largest
// amount, and the window on the screen with every control within reach.

#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

// One line per caption that does not fit: "window control: 'text' needs N px, has M".
// The controls named in datos show the user's data (paths, names), not captions.
QStringList captionsCortados(const QWidget* ventana, const QStringList& datos = {});

// The width in pixels in which an entry box shows its text: its contents
// less the text margins and the box's own margin on either side.
int anchoTextoCaja(const QLineEdit* caja);

// One line per access key that two shown controls of the window share:
// "window Alt+H: Cmd_3, Cmd_5".
QStringList teclasRepetidas(const QWidget* ventana);

// The screen form of the largest amount the program takes or computes: 11
// integer digits, the sign and the thousands points.
QString importeMayor();

// Every amount box of the window shown with the largest amount: one line
// per box that does not show it whole. The boxes get their texts back.
QStringList importesCortados(QWidget* ventana);

// One line per fault of the window's place on its screen: the window (its
// frame included) outside the screen's available area, or a control shown
// and enabled that cannot be brought into sight (scrolled into the
// window's visible part where it lies in a scroll area), or a scroll area
// that scrolls sideways while the screen has height to spare.
QStringList fueraDeAlcance(QWidget* ventana);

// One line per shown label whose text runs into what stands beside it on
// its line: another label's text closer than two spaces, or a control it
// overlaps: "window label 'text': N px from control, needs M".
QStringList etiquetasJuntas(const QWidget* ventana);
