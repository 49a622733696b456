#pragma once

// A button's access key acts as a click on the button: the focus moves to
// the button first, so that the box it leaves runs its leave step (its
// check, the transfer, the recalculation) before the button acts; where that
// step refuses the value (it asked the user something, left a step for
// later such as a pick list or the focus sent back, or kept the focus on
// the box) the button does not act. Qt's own handling clicks the button without taking
// the focus, so the box would never be left.
namespace AccessKeyAsClick {
// Watches the application's access keys; once per application, from every
// form with entry boxes.
void install();
// Told by a leave step that left work for after it (a pick list, the focus
// sent back to a refused box): the value was not taken as it stood.
void noteDeferredStep();
} // namespace AccessKeyAsClick
