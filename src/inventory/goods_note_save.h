// A receipt note going to and from the year data file: the checks before a
// save, the save itself (header and lines with their pack codes, the code
// file's rows of those codes, store stock, the offers to later documents,
// what a note made from links consumed, the extra-field values, the tie and
// the products' daily weighted rates) in one transaction, the rate-only
// correction of a note made from links, and the deletion. The window hands
// its fields over; nothing here touches a widget.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "inventory/goods_note.h"
#include "inventory/goods_note_lookups.h"
#include "links/link_records.h"
#include "store/save_recipe.h"

namespace hal {
class DocStore;
class Session;
}  // namespace hal

namespace hal::inventory {

// The header of the note as typed or chosen in the window.
struct GoodsNoteTyped {
    QString docPref, docNo;
    QDate docDate;
    long long partyId = 0;
    QString billNo, orderNo, dcNo, lrNo, vehNo, transport, remark;
    QDate billDate, orderDate, dcDate, lrDate;
    // The bill of material of a receipt for process: its id, output
    // product and the quantity of it the note stands for (0: none).
    long long bomId = 0, outPrdId = 0;
    double outQty = 0;
};

// The note the window holds: the saved one (spId, 0 for a new one), how it
// was made ("2": from links) and the link definition its lines came through.
struct GoodsNoteState {
    long long spId = 0;
    bool isNew = true;
    QString sttsId = QStringLiteral("1");
    long long agQDefId = 0;
};

inline const QString kGoodsSaveProblem =
    QStringLiteral("Can't Save. Some problem occured while saving.");
inline const QString kGoodsSaveErrorTitle = QStringLiteral("Save Error");

// ValidateDocument: the checks in their order (party, number, the
// compulsory header, the lines, the extra fields, and on kind 125 a DC
// number the party used on another note); the first that fails comes back,
// its focus the control to take it and its row the line (of the line grid)
// or the extra field (of fgExtra). The date must have been fitted into the
// year by the caller.
std::optional<Refusal> ValidateDocument(Session& session, const GoodsNoteKind& kind,
                                        const GoodsNoteLines& lines, const GoodsNoteTyped& typed,
                                        const QList<GoodsExtraField>& extra,
                                        const GoodsNoteState& state);

// Why an extra field's value is refused at the save, by its validity code
// (empty: accepted).
QString extraFieldRefusal(const QString& valid, const QString& value);

// The document's extra-field values (SpFldDet): the old ones deleted first
// when `replace`, then one row per field.
void writeExtraValues(DocStore& store, long long spId, bool replace,
                      const QList<GoodsExtraField>& extra, WriteResult& st);

// The check of a value typed into an extra field, by its validity code; a
// refusal comes back under "Validaiton Message".
std::optional<Refusal> CheckExtraValue(const QString& valid, const QString& text);

// The header columns of a goods note beyond the document store's own: the
// typed references, dates and transport, the fixed zeros and blanks, and
// today's issue and removal dates with the time "00:00"; a note without a
// bill stores an empty bill number dated today.
RowValues goodsNoteHeaderColumns(const GoodsNoteTyped& typed, const QDate& today);

// The save of a goods note as typed: its header in the session's company,
// year, location and user, the counter account (group 6, account 2), the
// stock moved, made from links or not as the window holds it.
void startGoodsNoteSave(const YearContext& year, int docId, const GoodsNoteTyped& typed,
                        const GoodsNoteState& state, DocumentSave& save);
// False, refused with "Can't Save. Some problem occured while saving.", when
// an offer a line was drawn from is gone.
bool sourceOffersKept(DocStore& store, const QList<ConsumedOffer>& sources, WriteResult& st);
// How a goods or dispatch note offers and consumes: `line` each line (or
// nothing), under the definitions of its kind without the guard of a
// consumed base; made from links, what the lines took from the offers of
// `linkIdColumn`, those offers read again first (sourceOffersKept).
LinkMapping goodsNoteLinks(DocStore& store, const GoodsNoteState& state, LinkMapping::Line line,
                           const QList<long long>& offerOfLine);
// The product a note or challan made to a bill of material offers, once,
// in place of its lines.
LinkLine billOutputOffered(long long prdId, double qty, double rate);

// told: the failure as the window shows it, once, in the kind's own words
// (ok when saved, or when the save was stopped without a failure).
struct GoodsNoteSaved : SaveOutcome {
    long long spId = 0;
};

inline const QString kGoodsNoteLockedMessage = QStringLiteral(
    "Someone else on network is working on same bill OR same data. Please save this bill after "
    "some time. Id:");

// SaveDocument of every receipt note: everything in one transaction, the
// code file attached to it for the notes with rates; any failure comes back
// in `told` for the window to show once and leaves nothing written. On success the lines of a note
// with rates get their pack codes (and numbers); on failure they stay as they were. The notes for
// process and of process returns store and offer every line; a note for process offers its bill's
// output when it has one, else each line's product to return under the setting that asks for one,
// and its offers carry the lines' amount; a return consumes its lines' accepted or, counted in the
// second unit, converted quantities.
GoodsNoteSaved SaveDocument(Session& session, const GoodsNoteKind& kind, GoodsNoteLines& lines,
                            const GoodsNoteTyped& typed, const QList<GoodsExtraField>& extra,
                            const GoodsNoteState& state);

// UpdateRatesOnly: each line's rate onto the stored line of its serial
// number, its stock line and its offered lines (with their amounts), in one
// transaction; a failure comes back (shown with ShowSaveFailure under
// kValidationTitle) and nothing changes.
WriteResult UpdateRatesOnly(Session& session, long long spId, const GoodsNoteLines& lines);

// CanDelete: fails when a link definition of the kind keeps the consumed
// note, with the guard's report.
WriteResult CanDelete(Session& session, const GoodsNoteKind& kind, long long spId);
// DeleteDocument: the note with everything its save wrote, in one
// transaction; the weighted rates of its day get its accepted quantities
// back. The code file's rows stay. A failure comes back as UpdateRatesOnly's.
WriteResult DeleteDocument(Session& session, const GoodsNoteKind& kind, long long spId);

}  // namespace hal::inventory
