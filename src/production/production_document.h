// Issues to production (kind 179: material out of the store into work in
// process) and receipts from production (kind 180: goods out of work in
// process into the store, with their rejected and accepted quantities).
// One window serves both kinds; this is its headless side: the kind table,
// the settings the window reads when it loads, the line grid as text cells
// and the rules of entering a line and of the check before save.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/setup_places.h"
#include "masters/product_lookup.h"
#include "platform/write_result.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::production {

inline constexpr int kIssueKind = 179;
inline constexpr int kReceiptKind = 180;
// PrdEntDet.DocId of a reel movement made by an issue to production.
inline constexpr int kReelMovementKind = 79;

// The columns of the line grid; hidden ones hold ids and the values the
// saves need.
namespace pcol {
enum : int {
    Sr = 0,
    Code = 1,  // product code, or the code file's code when ByCode is "1"
    Name = 2,
    BalStk = 3,
    Pack = 4,
    Method = 5,
    Qty = 6,
    BF = 7,
    GSM = 8,
    Size = 9,
    ReelNo = 10,
    ReelStock = 11,
    Units = 12,
    QtyRej = 13,
    QtyOk = 14,
    Rate = 15,
    Amount = 16,
    ForProduct = 17,
    ForQty = 18,
    Remark = 19,
    Batch = 20,
    MfgDate = 21,
    ExpDate = 22,
    PackCode = 23,
    PrdId = 24,
    UnitId = 25,
    ShownQty = 26,  // the quantity the weighted rate knew when the document was shown
    ForPrdId = 27,
    PackCodeNo = 28,
    PackId = 29,
    ByCode = 30,
    PrdEntId = 31,
    Count = 32,
};
}  // namespace pcol

struct PdnKind {
    int docId = 0;
    QString caption;
    bool receipt = false;
    // Quantities of the line the weighted rate follows: the issued quantity
    // of an issue, the accepted one of a receipt.
    int rateQtyColumn() const { return receipt ? pcol::QtyOk : pcol::Qty; }
};
// 179 or 180; any other kind is taken as the issue.
const PdnKind& pdnKind(int docId);

// The heading format of the grid (32 columns) for the kind.
QString pdnGridFormat(const PdnKind& kind);
// The entry kind of a column (0 text, 1 number, 2 list, 3 none), as the
// screen's grid uses it.
int pdnColumnKind(int column);

inline const QString kPdnValidationTitle = QStringLiteral("Validation message");
inline const QString kPdnValidationTitleUpper = QStringLiteral("Validation Message");

// What the window reads when it loads.
struct PdnSettings {
    int intRateDisplay = 0;       // 1 show rate and amount, 2 hide them
    int intStockControl = 0;      // 1 refuse, 2 ask when an issue exceeds stock
    int intIssueCeilingMode = 0;  // 1 ask, 3 refuse above the monthly ceiling
    QString strAutoIssueSwitch;   // "2": a receipt books its automatic issue
    QString strByProductSwitch;   // "1": ... and its by-product issue
    bool blnDocValid = false;     // the unit is compulsory on every line
};
// A setting that cannot be read is a note of `told` (in order) and counts
// as unset.
PdnSettings readPdnSettings(const Session& session, int docId, WriteResult& told);
inline const QString kRateDisplayMissing =
    QStringLiteral("You had not defined Rate And Amount Show or Hide.Please go the menu '") +
    setup::documentSetting().path() +
    QStringLiteral("' and select 'Rate and Amount column required'");

// The lines as the grid shows them: row 1 to lineCount() are lines, the row
// after them the empty entry row. Row 0 (the headings) is not held.
class PdnLines {
  public:
    PdnLines() { reset(); }
    // One empty entry row numbered 1.
    void reset();
    int rows() const { return int(cells_.size()); }  // lines and the entry row
    int lineCount() const { return rows() - 1; }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    double number(int row, int column) const;  // the leading number; 0 for none
    long long id(int row, int column) const { return static_cast<long long>(number(row, column)); }
    // Adds an empty row numbered one after the last; its row.
    int appendRow();
    // The cells of the rows below move up one row; numbers stay; the last row goes.
    void removeRow(int row);
    // A product on the last row gets an empty row after it.
    void keepEntryRow();
    // Sum of the amounts, two decimals.
    double net() const;

  private:
    QList<QStringList> cells_;  // cells_[0] is row 1
};

// A refusal of a typed value, told under its title with the information
// icon; an empty text refuses silently. The line rules answer
// std::optional<Refusal>: nothing when the value is accepted.
inline Refusal pdnRefusal(const QString& text = {}, const QString& title = kPdnValidationTitle,
                          const QString& focus = {}, int row = -1) {
    return Refusal{UserMessage{text, title, MsgIcon::Information}, focus, row};
}

// What the code column made of the typed text.
enum class PdnCodeEntry { Refused, Cleared, Repeated, Filled };

inline const QString kRejectedTooMuch =
    QStringLiteral("The quantity rejected is more than quantity produced!");
inline const QString kOkTooMuch = QStringLiteral("The OK quantity is more than quantity produced!");
inline const QString kOverBalance =
    QStringLiteral("The quantity you are issueing is more than balance Quantity ");
inline const QString kOverCeiling =
    QStringLiteral("The quantity you are issueing is more than the minimum qty.");
inline const QString kCeilingTitle = QStringLiteral("Quantity control message");

// The rules of entering a line, on the window's lines, for its kind, its
// settings and the document's date. `editedSpId` is the saved issue being
// edited (0 for a new document): its saved lines are not counted against the
// monthly ceiling a second time. What a rule tells (a failed read, a
// refusal) comes back for the window to show; the prompter asks the
// questions of the issue controls.
class PdnLineEntry {
  public:
    PdnLineEntry(const Session& session, PdnLines& lines, const PdnKind& kind,
                 const PdnSettings& settings, Prompter& prompter)
        : s_(session), lines_(lines), kind_(kind), settings_(settings), prompter_(prompter) {}

    QDate docDate;
    long long editedSpId = 0;
    bool blnStayInCode = false;  // a code added a pack to another line

    // Product by name (Enter: quantity 1, stock, rate); refused with its
    // message when not found. An empty name clears the line (removed above
    // the entry row). Failed reads are notes of `told`, as for the rules
    // below that take it.
    std::optional<Refusal> productByName(int row, const QString& name, WriteResult& told,
                                         bool enter = true);
    // "For Product" by name; `enter` also computes For Qty. Always accepted.
    void forProduct(int row, const QString& name, bool enter, WriteResult& told);
    // The code column: another line's code adds a pack there, a code of the
    // code file fills the line from its record, else a product code. Failed
    // reads are notes of `told`; a code of no product (Refused) fails it.
    PdnCodeEntry productByCode(int row, QString& text, WriteResult& told);
    std::optional<Refusal> commitPacks(int row, const QString& text, WriteResult& told);
    std::optional<Refusal> commitMethod(int row, const QString& text, WriteResult& told);
    std::optional<Refusal> commitUnit(int row, const QString& text, WriteResult& told);
    // Asks when the stock control or the monthly ceiling says to; what it
    // tells before a question it shows on the prompter itself.
    std::optional<Refusal> commitQty(int row, const QString& text, WriteResult& told);
    std::optional<Refusal> commitQtyRej(int row, const QString& text);
    std::optional<Refusal> commitQtyOk(int row, const QString& text);
    std::optional<Refusal> commitRate(int row, const QString& text);
    std::optional<Refusal> commitAmount(int row, const QString& text);
    // Mfg and Exp dates: stored "dd-mm-yyyy".
    std::optional<Refusal> commitDate(int row, int column, const QString& text);
    // The reel the picker chose (all empty and 0 for none).
    void setReel(int row, const QString& bf, const QString& gsm, const QString& size,
                 const QString& reelNo, const QString& stock, long long prdEntId);

    // The product's closing stock on the document date, two decimals; a
    // failed read is a note of `told`.
    double balanceStock(long long prdId, WriteResult& told) const;
    // The rate a receipt line takes: the net rate of the newest purchase
    // order or requisition line of the product; 0 when none.
    double orderRate(long long prdId) const;
    // The order rate as a receipt line shows it: "0.00" without an order.
    QString orderRateText(long long prdId) const;

  private:
    void removeOrClear(int row);
    void fillProduct(int row, long long prdId);
    double packQtyOf(long long prdId, long long packId, WriteResult& told) const;

    const Session& s_;
    PdnLines& lines_;
    const PdnKind& kind_;
    const PdnSettings& settings_;
    Prompter& prompter_;
};

// The sum of the quantities of the company's and year's issues (kind 179)
// of the product in the month of `date`, leaving out the document
// `leaveOut` (0: none).
double issuedInMonth(const Session& session, long long prdId, const QDate& date,
                     long long leaveOut = 0);

// A reel of the product's reel register as the reel picker lists it.
struct PdnReel {
    QString bf, gsm, size, reelNo;
    QString stock;  // every reel shows a stock of 100
    long long prdEntId = 0, prdId = 0;
};
// A list that cannot be read is told as "Poplvw <number> - <description>"
// in st; the reels read before the failure are kept.
QList<PdnReel> reelsOf(const Session& session, long long prdId, WriteResult& st);

// An extra field of the document: its definition and value.
struct PdnExtraField {
    long long fldId = 0;
    QString name, value, valid;
};
QList<PdnExtraField> pdnExtraFields(const Session& session, int docId);

// The check before save: the first refusal, with the control the focus
// goes to (the number, the line grid "Fg" or the extra fields' "fgExtra")
// and the grid's row at fault.
std::optional<Refusal> ValidatePdnDocument(const PdnKind& kind, const PdnSettings& settings,
                                           const QString& number, const PdnLines& lines,
                                           const QList<PdnExtraField>& extras);
// The first extra field its validity code refuses, at its row of "fgExtra";
// nothing when all may be saved.
std::optional<Refusal> refusedExtraField(const QList<PdnExtraField>& extras);

}  // namespace hal::production
