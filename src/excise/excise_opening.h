// The opening CENVAT credit of the selected company's year: one ExOpBal row
// per company and year, one amount per duty head, counted from its date.
#pragma once

#include <QDate>

#include "excise/excise_records.h"
#include "platform/write_result.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::excise {

struct ExciseOpening {
    QDate opDate;
    DutyAmounts amounts;
};

// The year's row; without one (or after a failed read, in st), nothing as
// of the year's first day.
ExciseOpening LoadExciseOpening(Session& session, WriteResult& st);
// Writes the year's row, creating it on the first save and keeping its key
// on later ones; "Record Saved" after the write, as a note. A failure is
// rolled back and handed back for the screen to show as a save's failure.
WriteResult SaveExciseOpening(Session& session, const ExciseOpening& opening);

// Whether a key typed into an opening amount is taken: "+", ",", "-", ".",
// "/" and the digits, Backspace and Enter.
bool openingAmountKey(QChar c);

}  // namespace hal::excise
