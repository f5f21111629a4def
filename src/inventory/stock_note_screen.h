// What the stock-note windows (receipt notes, challans, dispatch notes)
// share besides the document frame: the extra-field grid, the refusal of a
// check before the save, the parts they hand the document controller, the
// proposed prefix of an empty window and the lines loaded from links.
#pragma once

#include <QList>
#include <functional>

#include "inventory/challan_links.h"
#include "inventory/goods_note_lookups.h"
#include "links/link_pickers_screen.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "trade/document_controller.h"
#include "trade/document_controller_screen.h"

#include <QWidget>

// The controls the stock-note windows hold.
class QComboBox;
class QDate;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hal {

class PartyFields;
class Prompter;
class Session;

// The extra-field grid of a goods note's window ("Sr.", "Field Name",
// "Field Value", "Field Id", "Valid"): only the value takes keys, as the
// field's validity code allows, and Enter checks it.
void setUpExtraGrid(EntryGrid* grid, Prompter& prompter);
// The fields with their values into the grid, one row each.
void showExtraFieldRows(EntryGrid* grid, const QList<inventory::GoodsExtraField>& fields);
// The fields with the values typed.
QList<inventory::GoodsExtraField> extraFieldValues(const EntryGrid* grid);
// A check's refusal before the save of a stock document: its message, then
// the focus on its control and the cursor on its row, in the value column
// of the extra fields ("fgExtra") and in `lineColumn` of the lines.
void showStockRefusal(QWidget* window, Prompter& prompter, const Refusal& refusal,
                      int lineColumn = 1);
// The parts every stock note window hands the document controller: a new
// note unlocks the fields, "No" and Search put the stored number of the note
// shown back, the saved notes of `docId` picked; the window adds its own.
DocumentWindowParts stockNoteParts(Session& session, Prompter& prompter, int docId, QWidget* window,
                                   DocumentFrame* frame, QLineEdit* prefix, QLineEdit* number,
                                   QWidget* date, std::function<long long()> shown);
// What a note window (receipt, challan, dispatch) adds of its own: the note
// it shows and its mark of a new note, how it shows a note, empties its form
// (after the fields), cancels and shows its mode.
struct StockNoteWindow {
    const long long* shownId = nullptr;
    bool* newDoc = nullptr;
    std::function<void(long long id)> show;
    std::function<void()> clearForm;
    std::function<void()> cancel;
    std::function<void(DocMode)> modeShown;
};
DocumentWindowParts stockNoteParts(Session& session, Prompter& prompter, int docId, QWidget* window,
                                   DocumentFrame* frame, QLineEdit* prefix, QLineEdit* number,
                                   QWidget* date, const StockNoteWindow& own);

// The emptied window's prefix: the one proposed for a new note of `docId`;
// the prefix and number boxes open for a number.
void showProposedPrefix(Session& session, Prompter& prompter, int docId, QLineEdit* prefix,
                        QLineEdit* number);

// The header boxes a link load fills; a window leaves out (nullptr) the
// boxes it has not.
struct ChallanHeaderBoxes {
    QLineEdit *orderNo = nullptr, *billNo = nullptr, *dcNo = nullptr, *lrNo = nullptr,
              *vehNo = nullptr, *transport = nullptr;
    QDateEdit *orderDate = nullptr, *billDate = nullptr, *dcDate = nullptr, *lrDate = nullptr;
};

// Puts what the link load found of the source's header into the boxes; a
// value not found leaves its box as it was.
void showChallanLinkHeader(const inventory::ChallanLinkHeader& header,
                           const ChallanHeaderBoxes& boxes);

// The note's date kept inside the financial year: a date outside is told and
// replaced as the year's rule gives it.
void fitDateInYear(Session& session, Prompter& prompter, QDateEdit* date);

// "Load From Lin&k": the link picker for the party of `party` on `date`.
// `loaded` starts false and the window's ShowGrid sets it when the picker's
// lines came in; then
// the link definition chosen goes into `linkDefId` and the boxes of
// `lockedWhenLoaded` (the date and the party) stay locked. NoParty: no party
// was named and nothing happened; a run that loads no line keeps the
// definition of an earlier one.
enum class LinkLoad { NoParty, NoLines, Loaded };
LinkLoad loadStockNoteLinks(Session& session, Prompter& prompter, QWidget* window,
                            LinkLinesReceiver* receiver, QLineEdit* party, int docId,
                            const QDate& date, bool& loaded, long long& linkDefId,
                            const QList<QWidget*>& lockedWhenLoaded);

}  // namespace hal
