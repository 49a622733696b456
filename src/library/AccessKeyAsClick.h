#pragma once

class QAbstractButton;
class QWidget;

// A button's access key pressed while the focus is in a box with a leave
// step acts as a click on the button: the focus moves to the button first,
// so that the box runs its leave step (its check, the transfer, the
// recalculation) before the button acts. Qt's own handling clicks the button
// without taking the focus, so the box would never be left.
//
// A button that takes the window's values does not act where that step
// refused the value: it asked the user something, left a step for later
// (a pick list, the focus sent back to a refused box) or kept the focus on
// the box. A button that discards the window or only shows something acts
// as its click does whatever the box held; only a question the step asked
// stops it, as the question stops the click.
//
// Elsewhere (the focus on a list, a button, a box without a leave step) a
// key is left to Qt, as it always was.
namespace AccessKeyAsClick {
// Watches the application's access keys: once, when the program starts
// (a box with a leave step also makes sure of it).
void install();
// The box (the control that takes the focus) runs a leave step when left.
void markLeaveStep(QWidget* box);
// The button discards its window or only shows something (Cancelar, Ayuda).
void markActsAlways(QAbstractButton* button);
// Told by a leave step that left work for after it (a pick list, the focus
// sent back to a refused box): the value was not taken as it stood.
void noteDeferredStep();
} // namespace AccessKeyAsClick
