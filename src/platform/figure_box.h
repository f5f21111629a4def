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
// (`pastedMayBeNegative` false). Where the box's keys take "," (`grouped`),
// the digits before the point may be grouped as a clerk groups them
// ("1,00,000.00"), and the figure is read whole (figureText, figureIn).
void figureBox(QLineEdit* box, bool mayBeNegative, bool pastedMayBeNegative, bool grouped = false);
void groupedFigureBox(QLineEdit* box, bool mayBeNegative = false);
// A box whose typed keys are only the full stop, the slash and the digits,
// as many as typed ("1/2.5"); the window reads it by its leading number
// when it is left. No figure check, no message.
void leadingNumberKeys(QLineEdit* box);
// True for a box made a figure box.
bool isFigureBox(const QLineEdit* box);
// The figure a box holds as its text, without the commas a grouped figure
// box's figure is grouped by; any other box's text as it is.
QString figureText(const QLineEdit* box);
// The figure a box holds, read whole (0 for an empty box).
double figureIn(const QLineEdit* box);

}  // namespace hal::kit
