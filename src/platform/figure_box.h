// Amount, rate and quantity boxes.
#pragma once

class QLineEdit;

namespace hal::kit {

// An amount, rate or quantity box: it takes only a figure (digits, one
// decimal point, a leading minus where `mayBeNegative`), typed or pasted. A
// pasted text that is no figure is refused whole, with a message; the text
// already in the box stays as it was. A screen's own key filter still runs
// first.
void figureBox(QLineEdit* box, bool mayBeNegative = false);
// A grid cell that a minus key may open while its check refuses a negative
// figure at Enter takes a typed leading minus but no pasted one
// (`pastedMayBeNegative` false).
void figureBox(QLineEdit* box, bool mayBeNegative, bool pastedMayBeNegative);
// True for a box made a figure box.
bool isFigureBox(const QLineEdit* box);

}  // namespace hal::kit
