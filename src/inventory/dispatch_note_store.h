// A dispatch note going to and from the year data file: its numbering,
// series, search and guards (the controller's row, shared with the delivery
// challans of the common dispatch series), a saved note read back, the
// checks before a save, and the save itself (header and lines, the issue
// from store stock, the offers to later documents, what a note made from
// links consumed, the extra-field values and the tie) in one transaction.
// The window hands its fields over; nothing here touches a widget.
#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include "inventory/challan.h"
#include "inventory/dispatch_note.h"
#include "inventory/goods_note_lookups.h"
#include "inventory/goods_note_save.h"
#include "trade/document_controller.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::inventory {

// The controller's row of the kind: numbers over the kind, or over the
// common dispatch series when the kind is in it; a number of another kind
// of the series refused; "Do you want to add new delivery challan?"; the
// series' ends said of "DC"; Edit refused for a note made from links and,
// for a consumed note, as the kind's link definitions say, then the
// password; Delete after the password and the link definitions, asked
// "Are you sure to delete this DC?"; "Are you sure to Quit?".
DocumentKind dispatchDocumentKind(Session& session, const DispatchNoteKind& kind,
                                  Prompter& prompter);

// A saved note's header.
struct DispatchNoteHeader {
    long long spId = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate, dcDate, poDate, billDate, lrDate;
    long long act1Id = 0;
    QString partyCode;
    QString dcNo, poNo, billNo, lrNo, vehNo, transport, remark;
    QString type;  // "BO", "SC" or empty
    QString sttsId;
    bool linked() const { return sttsId.trimmed() == QLatin1String("2"); }
};

// Reads the note of the kind (in the session's company and year) with its
// lines into `lines`, the empty entry row after them; false when there is no
// such note or it has no lines (never shown).
bool loadDispatchNote(Session& session, const DispatchNoteKind& kind, long long spId,
                      DispatchNoteHeader& header, ChallanLines& lines);
// The window's caption for a shown note.
QString shownDispatchCaption(const DispatchNoteKind& kind, bool linked);
// The accounts opened in the session's selected year, which are all the
// party list of a kind that names only parties of the year offers.
QSet<long long> accountsOfYear(const Session& session);

// The header as typed or chosen in the window: the goods-note fields and,
// on the rejection kinds, the type.
struct DispatchNoteTyped : GoodsNoteTyped {
    QString type;
};

// ValidateDocument: party, number, the compulsory header boxes (when the
// kind's header is compulsory), at least one line, each line's packing,
// unit and quantity (the chargeable kind: amount), the extra fields; the
// first that fails comes back. The date must have been fitted into the year
// by the caller.
std::optional<Refusal> ValidateDispatchNote(const DispatchNoteKind& kind, const ChallanLines& lines,
                                            const DispatchNoteTyped& typed,
                                            const QList<GoodsExtraField>& extra,
                                            bool headerCompulsory);

struct DispatchNoteSaved : SaveOutcome {
    long long spId = 0;
};

// SaveDocument: everything in one transaction; any failure leaves nothing
// written and comes back (told) for the window to show once. A new
// note whose number another note of its kind and prefix took meanwhile
// takes the next free one, unsaid. (The window makes a saved process
// return's date the working date.)
DispatchNoteSaved SaveDispatchNote(const YearContext& year, const DispatchNoteKind& kind,
                                   const ChallanLines& lines, const DispatchNoteTyped& typed,
                                   const QList<GoodsExtraField>& extra,
                                   const GoodsNoteState& state);

}  // namespace hal::inventory
