/*
 * Keeps the lines of an issue to or a receipt from production as a grid of texts, fills them in as
 * the user types, and checks the document as a whole. PdnLineEntry takes a typed value, looks up
 * or computes what follows from it, and writes the results into the PdnLines it shares with its
 * caller. A value that cannot stand comes back as a refusal, while failed reads are mostly
 * gathered in the caller's WriteResult, told, so that entry can go on. The settings decide how
 * strictly stock and the issue ceiling are enforced, so they must be read before quantities are
 * entered.
 */
#include "production/production_document.h"

#include <QSqlQuery>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/values.h"
#include "masters/master_lookups.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/prompter.h"
#include "printing/product_rates.h"
#include "production/auto_production.h"
#include "settings/settings_company.h"
#include "settings/settings_document.h"
#include "stock/doc_lookups.h"
#include "stock/net_rate.h"
#include "stock/store_stock.h"

namespace hal::production {
namespace {

const QString kInformativeTitle = QStringLiteral("Informative message");
const QString kConfirmTitle = QStringLiteral("Confirmation question");

// Fifteen significant digits hide binary noise, so 0.1 + 0.2 gives "0.3", and a whole number gets
// no decimals: 12.0 gives "12".
QString plainNumber(double v) {
    return QString::number(v, 'g', 15);
}

// Codes are compared trimmed and in upper case, so " ab1 " and "AB1" count as the same code.
QString key(const QString& text) {
    return text.trimmed().toUpper();
}

// The company's product of the name; 0 when none, a failed read a note of
// `told`.
long long pdnProductNamed(const Session& s, const QString& name, WriteResult& told) {
    const Looked found = lookProductByName(s, name);
    told.noteFailure(found.read);
    return found.id;
}

int digitAt(const QString& text, int pos) {
    return postext::readInt(text, pos);
}

// A typed date, day first; null when the text is none.
QDate typedDate(const QString& text) {
    const QString t = text.trimmed();
    // The formats are tried in turn and the first that fits wins; two-digit years come last.
    for (const char* f : {"dd-MM-yyyy", "d-M-yyyy", "dd/MM/yyyy", "d/M/yyyy", "dd/MMM/yyyy",
                          "dd-MMM-yyyy", "yyyy-MM-dd", "dd-MM-yy", "dd/MM/yy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) {
            // Qt reads a two-digit year as 19xx, so years below 1950 move up a century: 23 is read
            // as 1923 and becomes 2023, while 75 stays 1975.
            if (d.year() < 1950) d = d.addYears(100);
            return d;
        }
    }
    return {};
}

}  // namespace

// Any id other than the receipt's gives the issue kind. Both records are static, so the returned
// reference stays valid while the program runs.
const PdnKind& pdnKind(int docId) {
    static const PdnKind issue{kIssueKind, QStringLiteral("Issue To Production"), false};
    static const PdnKind receipt{kReceiptKind, QStringLiteral("Receive From Production"), true};
    return docId == kReceiptKind ? receipt : issue;
}

// The captions stand in column order, divided by |, and a leading > right-aligns the column, as in
// a FlexGrid format string. Only the seventh caption depends on the kind.
QString pdnGridFormat(const PdnKind& kind) {
    return QStringLiteral(
               "Sr.|Prod.Code|Product Name                  |>Bal Stk  |>Pack  |>Method   "
               "|") +
           (kind.receipt ? QStringLiteral(">Qty Produced") : QStringLiteral(">Qty Issued")) +
           QStringLiteral(
               "|BF     |GSM     |SIZE    |REEL NO   |REEL STOCK|Units   |>Qty Rej  "
               "|>Qty Ok   |>Rate      |>Amount     |For Product             |For Qty  "
               "|Remark              |Batch No  |Mfg Date  |Exp Date  |Pack Code  "
               "|EEE Date|a|b|c|d|e|f|PrdEntId");
}

// Sorts the columns into four groups: 0 for codes, reel details, remark, batch and dates, 1 for
// numbers, 2 for names, method, units and reel stock. Whatever is not listed, such as the balance
// stock and the id columns, falls into 3, so a new column lands there until it gets a case.
int pdnColumnKind(int column) {
    using namespace pcol;
    switch (column) {
        case Code:
        case BF:
        case GSM:
        case Size:
        case ReelNo:
        case Remark:
        case Batch:
        case MfgDate:
        case ExpDate:
        case PackCode:
            return 0;
        case Pack:
        case Qty:
        case QtyRej:
        case QtyOk:
        case Rate:
        case Amount:
        case ForQty:
            return 1;
        case Name:
        case Method:
        case ReelStock:
        case Units:
        case ForProduct:
            return 2;
        default:
            return 3;
    }
}

// A failed read is noted in told and the remaining settings are still read, so the caller gets a
// usable record along with the note.
PdnSettings readPdnSettings(const Session& s, int docId, WriteResult& told) {
    PdnSettings st;
    WriteResult docRead;
    const settings::DocSetTexts doc =
        settings::readDocSetTexts(s.cnSet, s.intSelNewId, docId, docRead);
    told.noteFailure(docRead);
    st.intRateDisplay = digitAt(doc.set1, 1);
    WriteResult res1Read;
    const QString res1 = settings::readNewRes1(s.cnSys, s.intSelNewId, res1Read);
    told.noteFailure(res1Read);
    st.intStockControl = digitAt(res1, 8);
    // Without the text the mode is 0, and commitQty then neither asks nor refuses when the ceiling
    // is passed.
    st.intIssueCeilingMode = res1.isEmpty() ? 0 : digitAt(res1, 19);
    const QString sys = GetSqlTextNoted(
        s.cnSet, QStringLiteral("Select Set1 from SysSet where NewId = ?"), {s.intSelNewId}, told);
    st.strAutoIssueSwitch = receiptAutoIssueSwitch(sys);
    // mid counts from 0, so this is the sixth character; a shorter text gives an empty switch.
    st.strByProductSwitch = sys.mid(5, 1);
    // The unit is compulsory as the compulsory fields of the window's own kind say.
    st.blnDocValid =
        GetDocValid(s.cnMst, s.intSelNewId, QStringLiteral("1"), docId).value_or(false);
    return st;
}

// --- the lines

void PdnLines::reset() {
    // Even an emptied document keeps one blank row, with serial 1, for the first product to be
    // typed into.
    cells_.clear();
    appendRow();
}

// Rows count from 1 and columns from 0, hence the row - 1 below. Outside the grid this gives an
// empty text and setCell does nothing, so callers need not test the bounds.
QString PdnLines::cell(int row, int column) const {
    if (row < 1 || row > rows() || column < 0 || column >= pcol::Count) return {};
    return cells_[row - 1][column];
}

void PdnLines::setCell(int row, int column, const QString& text) {
    if (row < 1 || row > rows() || column < 0 || column >= pcol::Count) return;
    cells_[row - 1][column] = text;
}

double PdnLines::number(int row, int column) const {
    return postext::valueOf(cell(row, column));
}

int PdnLines::appendRow() {
    QStringList row;
    for (int c = 0; c < pcol::Count; ++c) row << QString();
    const int last = rows();
    // The serial follows that of the last row, not the row count; the first row gets 1.
    row[pcol::Sr] = QString::number(last > 0 ? postext::valueOf(cells_.last()[0]) + 1 : 1);
    cells_ << row;
    return rows();
}

void PdnLines::removeRow(int row) {
    if (row < 1 || row > rows()) return;
    // The contents move up one row but column 0 stays, so the serials remain unbroken: removing
    // row 2 of 3 puts the third line beside serial 2, and the last row, with serial 3, goes.
    for (int r = row; r < rows(); ++r)
        for (int c = 1; c < pcol::Count; ++c) cells_[r - 1][c] = cells_[r][c];
    cells_.removeLast();
    if (cells_.isEmpty()) appendRow();
}

// Adds a blank row once the last one holds a product id, so there is a free row for the next
// product. Calling it again changes nothing while that row is still blank.
void PdnLines::keepEntryRow() {
    if (!cell(rows(), pcol::PrdId).isEmpty()) appendRow();
}

double PdnLines::net() const {
    Money sum;
    // Each amount becomes Money before it is added, and only the finished total turns back into a
    // double.
    for (int r = 1; r <= rows(); ++r) sum += Money::fromDouble(number(r, pcol::Amount));
    return sum.toDouble();
}

// --- entering a line

double PdnLineEntry::balanceStock(long long prdId, WriteResult& told) const {
    // The document date is both ends of the period asked for, so the balance is the one on that
    // day. It is rounded to 2 decimals, halves away from zero: 2.125 gives 2.13.
    const double b = notedRead(told, [&](WriteResult& st) {
        return GetOpenCloseStock(s_, docDate, docDate, prdId, s_.cnDat, QStringLiteral("Cl"),
                                 s_.intSelNewId, s_.intSelOldId, st);
    });
    return roundHalfAway(b, 2);
}

double PdnLineEntry::orderRate(long long prdId) const {
    return GetLastOrdRate(s_.intSelNewId, s_.intSelOldId, prdId, s_.cnDat);
}

// A rate of 0 or less shows as "0.00"; a positive one keeps its own decimals instead of being cut
// to two.
QString PdnLineEntry::orderRateText(long long prdId) const {
    const double rate = orderRate(prdId);
    return rate > 0 ? plainNumber(rate) : QStringLiteral("0.00");
}

// A pack type can have several dated quantities for one product. The order puts the latest date
// first and, among equal dates, the highest id.
double PdnLineEntry::packQtyOf(long long prdId, long long packId, WriteResult& told) const {
    return notedRead(told, [&](WriteResult& st) {
        return GetSqlNumber(
            s_.cnMst,
            QStringLiteral("Select PackQty from PrdPack where NewId = ? And PrdId = ? "
                           "And TypeId = ? Order By PrdPackDate Desc, PrdPackId Desc"),
            {s_.intSelNewId, prdId, packId}, st);
    });
}

void PdnLineEntry::removeOrClear(int row) {
    // Callers blank the cells first. A row above the last is then taken out, while the last one
    // stays as the row for the next entry.
    if (row < lines_.rows()) lines_.removeRow(row);
}

void PdnLineEntry::fillProduct(int row, long long prdId) {
    QSqlQuery q = runQuery(s_.cnMst,
                           QStringLiteral("Select P.PrdName, P.PrdCode, P.PrdUnit1Id, U.UnitSName "
                                          "from PrdMst P Left Join UnitMst U On U.UnitId = "
                                          "P.PrdUnit1Id where P.PrdId = ?"),
                           {prdId});
    // Without a product row the line is left untouched. The Left Join lets a product without a
    // unit through, with its unit cells empty.
    if (!q.isActive() || !q.next()) return;
    lines_.setCell(row, pcol::PrdId, QString::number(prdId));
    lines_.setCell(row, pcol::Name, q.value(0).toString());
    lines_.setCell(row, pcol::UnitId, q.value(2).toString());
    lines_.setCell(row, pcol::Units, q.value(3).toString());
}

// A blank name empties the line. Otherwise the product is looked up first, because the code,
// balance and rate are all read by its id; a refused name returns before any of them is written.
std::optional<Refusal> PdnLineEntry::productByName(int row, const QString& name, WriteResult& told,
                                                   bool enter) {
    lines_.setCell(row, pcol::ByCode, QStringLiteral("0"));
    if (name.trimmed().isEmpty()) {
        for (int c : {pcol::PrdId, pcol::Name, pcol::Code}) lines_.setCell(row, c, QString());
        lines_.setCell(row, pcol::Qty, QStringLiteral("0"));
        removeOrClear(row);
        return std::nullopt;
    }
    const Looked found = lookProductByName(s_, name);
    told.noteFailure(found.read);
    if (found.refusal) return pdnRefusal(found.refusal->message.text, kInformativeTitle);
    const long long prdId = found.id;
    fillProduct(row, prdId);
    // The name as typed replaces the master's spelling that fillProduct has just written.
    lines_.setCell(row, pcol::Name, name);
    lines_.setCell(row, pcol::Qty, QStringLiteral("1"));
    lines_.setCell(row, pcol::Code, notedRead(told, [&](WriteResult& st) {
                       return GetSqlText(
                           s_.cnMst, QStringLiteral("Select PrdCode from PrdMst where PrdId = ?"),
                           {prdId}, st);
                   }));
    lines_.setCell(row, pcol::BalStk, FormatAmount(balanceStock(prdId, told), 2));
    // A receipt takes the last order rate. An issue takes the purchase rate, and only when enter
    // is set; otherwise the rate already in the cell stays and the amount below is worked out from
    // it.
    if (kind_.receipt) {
        lines_.setCell(row, pcol::Rate, orderRateText(prdId));
    } else if (enter) {
        lines_.setCell(row, pcol::Rate,
                       FormatAmount(GetProductRate(s_, docDate, prdId, 0, kRatePurchase), 4));
    }
    // Qty has just been set to 1, so the amount equals the rate.
    lines_.setCell(row, pcol::Amount, FormatAmount(lines_.number(row, pcol::Rate), 2));
    lines_.keepEntryRow();
    return std::nullopt;
}

// Sets the product this line is meant for. A blank name clears all three cells; otherwise the
// typed name is kept beside the id found for it, and the quantity is worked out only when enter is
// set.
void PdnLineEntry::forProduct(int row, const QString& name, bool enter, WriteResult& told) {
    if (name.trimmed().isEmpty()) {
        lines_.setCell(row, pcol::ForQty, QStringLiteral("0"));
        lines_.setCell(row, pcol::ForProduct, QString());
        lines_.setCell(row, pcol::ForPrdId, QStringLiteral("0"));
        return;
    }
    const long long id = pdnProductNamed(s_, name, told);
    lines_.setCell(row, pcol::ForPrdId, QString::number(id));
    lines_.setCell(row, pcol::ForProduct, name);
    if (!enter) return;
    // The pack quantity is that of the line's own product, not of the product it is for, and it is
    // the newest of any pack type. Qty 3 with PackQty 12 gives 36; without a pack row the old
    // ForQty stays.
    QSqlQuery q = runQuery(s_.cnMst,
                           QStringLiteral("Select PackQty from PrdPack where NewId = ? And PrdId "
                                          "= ? Order By PrdPackDate Desc, PrdPackId Desc"),
                           {s_.intSelNewId, lines_.id(row, pcol::PrdId)});
    if (q.isActive() && q.next())
        lines_.setCell(row, pcol::ForQty,
                       plainNumber(lines_.number(row, pcol::Qty) * q.value(0).toDouble()));
}

// Tries three sources in turn and stops at the first hit: a line that already has the code, the
// company's codes in CdMst, then the product master. text is changed only for a repeated code,
// where it is emptied so that the code does not remain in the edited cell.
PdnCodeEntry PdnLineEntry::productByCode(int row, QString& text, WriteResult& told) {
    const QString code = key(text);
    if (code.isEmpty()) {
        lines_.setCell(row, pcol::Code, QString());
        lines_.setCell(row, pcol::Name, QString());
        removeOrClear(row);
        return PdnCodeEntry::Cleared;
    }
    for (int r = 1; r <= lines_.rows(); ++r) {
        // The row being edited cannot repeat itself, and a row without a name is not yet a product
        // line.
        if (r == row || lines_.cell(r, pcol::Name).isEmpty()) continue;
        if (lines_.cell(r, pcol::Code).toUpper() != code) continue;
        // Entering a code again adds one pack to the line that has it: 2 packs become 3, and
        // CalQty then gives the quantity for 3. Without a product or pack id there is nothing to
        // count by, so the quantities become 0.
        const double packs = lines_.number(r, pcol::Pack) + 1;
        lines_.setCell(r, pcol::Pack, plainNumber(packs));
        const long long prd = lines_.id(r, pcol::PrdId), pack = lines_.id(r, pcol::PackId);
        if (prd <= 0 || pack <= 0) {
            lines_.setCell(r, pcol::Qty, QStringLiteral("0"));
            lines_.setCell(r, pcol::ForQty, QStringLiteral("0"));
        } else {
            const double qty =
                notedRead(told, [&](WriteResult& st) { return CalQty(s_, prd, pack, packs, st); });
            lines_.setCell(r, pcol::Qty, plainNumber(qty));
            lines_.setCell(r, pcol::ForQty, plainNumber(packs * qty));
            blnStayInCode = true;
        }
        text.clear();
        lines_.setCell(row, pcol::Code, QString());
        return PdnCodeEntry::Repeated;
    }
    // RetlCode is trimmed and put in upper case just as key() did with the typed code; without
    // that, stored codes in lower case would not match. If several rows share a code, the lowest
    // CDId wins.
    QSqlQuery c = runQuery(s_.cnCode,
                           QStringLiteral("Select PrdId, PrdName, UnitId, UnitName, PackQty, "
                                          "PurRate from CdMst where NewId = ? And "
                                          "upper(trim(RetlCode)) = ? Order By CDId"),
                           {s_.intSelNewId, code});
    if (c.isActive() && c.next()) {
        const long long prd = c.value(0).toLongLong();
        lines_.setCell(row, pcol::PrdId, QString::number(prd));
        lines_.setCell(row, pcol::Name, c.value(1).toString());
        lines_.setCell(row, pcol::UnitId, c.value(2).toString());
        lines_.setCell(row, pcol::Units, c.value(3).toString());
        lines_.setCell(row, pcol::Qty, plainNumber(c.value(4).toDouble()));
        lines_.setCell(row, pcol::Rate, plainNumber(c.value(5).toDouble()));
        // Both factors come from the code's row: PackQty 12 at PurRate 5 gives 60.00.
        lines_.setCell(row, pcol::Amount,
                       FormatAmount(c.value(4).toDouble() * c.value(5).toDouble(), 2));
        lines_.setCell(row, pcol::Pack, QStringLiteral("1"));
        // The product's newest pack row decides the method. An id of 0 leaves PackId blank and
        // skips the ForQty calculation below.
        const long long pack = static_cast<long long>(notedRead(told, [&](WriteResult& st) {
            return GetSqlNumber(
                s_.cnMst,
                QStringLiteral("Select TypeId from PrdPack where NewId = ? And PrdId = ? "
                               "Order By PrdPackDate Desc, PrdPackId Desc"),
                {s_.intSelNewId, prd}, st);
        }));
        lines_.setCell(row, pcol::PackId, pack > 0 ? QString::number(pack) : QString());
        lines_.setCell(row, pcol::Method, notedRead(told, [&](WriteResult& st) {
                           return GetSqlText(
                               s_.cnMst,
                               QStringLiteral("Select PackType from PackMst where TypeId = ?"),
                               {pack}, st);
                       }));
        if (prd > 0 && pack > 0)
            lines_.setCell(row, pcol::ForQty, plainNumber(notedRead(told, [&](WriteResult& st) {
                               return CalQty(s_, prd, pack, 1, st);
                           })));
        // 1 marks a line filled from CdMst; lines filled by name or from the product master get 0.
        lines_.setCell(row, pcol::ByCode, QStringLiteral("1"));
        lines_.setCell(row, pcol::Code, text);
        lines_.keepEntryRow();
        return PdnCodeEntry::Filled;
    }
    const Looked found = lookProductByCode(s_, code);
    told.noteFailure(found.read);
    if (found.refusal) {
        // The return value carries only the outcome, so the words of the refusal travel in told.
        // The line has not been changed at this point.
        told.fail({found.refusal->message.text, kPdnValidationTitle, MsgIcon::Information});
        return PdnCodeEntry::Refused;
    }
    const long long prdId = found.id;
    fillProduct(row, prdId);
    lines_.setCell(row, pcol::Code, text);
    lines_.setCell(row, pcol::ByCode, QStringLiteral("0"));
    if (kind_.receipt) lines_.setCell(row, pcol::Rate, orderRateText(prdId));
    lines_.keepEntryRow();
    return PdnCodeEntry::Filled;
}

// Negative packs are refused, zero is accepted. Without both a product and a pack method the
// quantities are set to 0 instead of keeping values from an earlier entry.
std::optional<Refusal> PdnLineEntry::commitPacks(int row, const QString& text, WriteResult& told) {
    const double packs = postext::valueOf(text);
    if (packs < 0) return pdnRefusal();
    const long long prd = lines_.id(row, pcol::PrdId), pack = lines_.id(row, pcol::PackId);
    if (prd <= 0 || pack <= 0) {
        lines_.setCell(row, pcol::Qty, QStringLiteral("0"));
        lines_.setCell(row, pcol::ForQty, QStringLiteral("0"));
        return std::nullopt;
    }
    const double qty =
        notedRead(told, [&](WriteResult& st) { return CalQty(s_, prd, pack, packs, st); });
    lines_.setCell(row, pcol::Qty, plainNumber(qty));
    lines_.setCell(row, pcol::ForQty, plainNumber(packs * qty));
    return std::nullopt;
}

std::optional<Refusal> PdnLineEntry::commitMethod(int row, const QString& text, WriteResult& told) {
    // Clearing the method drops its id as well, but leaves the quantity as it was.
    if (text.trimmed().isEmpty()) {
        lines_.setCell(row, pcol::Method, QString());
        lines_.setCell(row, pcol::PackId, QString());
        return std::nullopt;
    }
    // The name is taken as typed: blanks around it find no method.
    const Looked method = lookPack(s_, text, true);
    told.noteFailure(method.read);
    const long long pack = method.id;
    const long long prd = lines_.id(row, pcol::PrdId);
    // The id and quantity are written before the refusal is tested. A method without an id
    // therefore leaves PackId blank and Qty at 0, so no quantity remains from the former pack.
    lines_.setCell(row, pcol::PackId, pack > 0 ? QString::number(pack) : QString());
    lines_.setCell(row, pcol::Qty,
                   prd > 0 && pack > 0
                       ? plainNumber(notedRead(
                             told,
                             [&](WriteResult& st) {
                                 return CalQty(s_, prd, pack, lines_.number(row, pcol::Pack), st);
                             }))
                       : QStringLiteral("0"));
    if (method.refusal) return pdnRefusal(method.refusal->message.text, kPdnValidationTitleUpper);
    lines_.setCell(row, pcol::Method, text);
    return std::nullopt;
}

// The id and the name change together: a blank text clears both, and a refused name leaves both as
// they were.
std::optional<Refusal> PdnLineEntry::commitUnit(int row, const QString& text, WriteResult& told) {
    if (text.trimmed().isEmpty()) {
        lines_.setCell(row, pcol::UnitId, QString());
        lines_.setCell(row, pcol::Units, QString());
        return std::nullopt;
    }
    const Looked found = lookUnit(s_, text);
    told.noteFailure(found.read);
    if (found.refusal) return pdnRefusal(found.refusal->message.text, kInformativeTitle);
    const long long unit = found.id;
    lines_.setCell(row, pcol::Units, text);
    lines_.setCell(row, pcol::UnitId, QString::number(unit));
    return std::nullopt;
}

// Passes the typed quantity through the stock check, the test for a positive number and the
// ceiling check, in that order. No cell is written until all three have passed, so a refusal or a
// "No" leaves the line unchanged.
std::optional<Refusal> PdnLineEntry::commitQty(int row, const QString& text, WriteResult& told) {
    const double q = postext::valueOf(text);
    const long long prd = lines_.id(row, pcol::PrdId);
    // A failed read is shown at once, before any question that follows it.
    WriteResult balanceRead;
    const double balance = balanceStock(prd, balanceRead);
    balanceRead.show(prompter_);
    // Only an issue can exceed the balance. With 10 in stock and 12 typed, control 1 refuses,
    // control 2 asks first, and other values let it pass.
    if (!kind_.receipt && q > balance) {
        const QString over = kOverBalance + FormatAmount(balance, 2);
        if (settings_.intStockControl == 1) return pdnRefusal(over);
        if (settings_.intStockControl == 2 &&
            prompter_.message(over + QStringLiteral("\rDo you want to issue?"), kConfirmTitle,
                              MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
            return pdnRefusal();
    }
    if (q <= 0) return pdnRefusal();
    WriteResult ceilingRead;
    const double ceiling =
        GetSqlNumber(s_.cnMst, QStringLiteral("Select PrdMinLevel from PrdMst where PrdId = ?"),
                     {prd}, ceilingRead);
    ceilingRead.show(prompter_);
    // What the month has already issued counts together with this quantity: with a ceiling of 100
    // and 95 issued, typing 10 makes 105 and exceeds it. Mode 1 asks, mode 3 refuses, other modes
    // go on.
    if (ceiling < issuedInMonth(s_, prd, docDate, editedSpId) + q) {
        if (settings_.intIssueCeilingMode == 1 &&
            prompter_.message(kOverCeiling + QStringLiteral(" Do you want to proceed?"),
                              kConfirmTitle, MsgIcon::Question,
                              MsgButtons::YesNo) != MsgAnswer::Yes)
            return pdnRefusal();
        if (settings_.intIssueCeilingMode == 3) return pdnRefusal(kOverCeiling, kCeilingTitle);
    }
    if (lines_.number(row, pcol::QtyRej) <= 0)
        lines_.setCell(row, pcol::QtyRej, QStringLiteral("0"));
    // The rejected part already entered is kept and the rest counts as good: 10 with 2 rejected
    // gives 8.
    lines_.setCell(row, pcol::QtyOk, plainNumber(q - lines_.number(row, pcol::QtyRej)));
    lines_.setCell(row, pcol::Amount, FormatAmount(q * lines_.number(row, pcol::Rate), 2));
    // Without a product in ForProduct no pack quantity is read and ForQty becomes 0.
    const double perPack = lines_.cell(row, pcol::ForProduct).isEmpty()
                               ? 0
                               : packQtyOf(prd, lines_.id(row, pcol::PackId), told);
    lines_.setCell(row, pcol::ForQty, perPack > 0 ? plainNumber(q * perPack) : QStringLiteral("0"));
    lines_.setCell(row, pcol::Qty, plainNumber(q));
    return std::nullopt;
}

// Rejected and good quantity together make up Qty, so entering one sets the other: of 10, 3
// rejected leaves 7.00 good. The rejected part may be neither negative nor more than Qty.
std::optional<Refusal> PdnLineEntry::commitQtyRej(int row, const QString& text) {
    const double v = postext::valueOf(text), q = lines_.number(row, pcol::Qty);
    if (v < 0) return pdnRefusal();
    if (v > q) return pdnRefusal(kRejectedTooMuch);
    lines_.setCell(row, pcol::QtyRej, FormatAmount(v, 2));
    lines_.setCell(row, pcol::QtyOk, FormatAmount(q - v, 2));
    return std::nullopt;
}

// The mirror of commitQtyRej: here the good quantity is typed and the rejected one is what remains
// of Qty.
std::optional<Refusal> PdnLineEntry::commitQtyOk(int row, const QString& text) {
    const double v = postext::valueOf(text), q = lines_.number(row, pcol::Qty);
    if (v < 0) return pdnRefusal();
    if (v > q) return pdnRefusal(kOkTooMuch);
    lines_.setCell(row, pcol::QtyOk, FormatAmount(v, 2));
    lines_.setCell(row, pcol::QtyRej, FormatAmount(q - v, 2));
    return std::nullopt;
}

std::optional<Refusal> PdnLineEntry::commitRate(int row, const QString& text) {
    const double rate = postext::valueOf(text);
    if (rate <= 0) return pdnRefusal();
    // The amount uses the rate as typed, before it is rounded for its own cell: 2.346 for 100
    // pieces gives 234.60, although the rate then shows 2.35.
    lines_.setCell(row, pcol::Amount, FormatAmount(rate * lines_.number(row, pcol::Qty), 2));
    lines_.setCell(row, pcol::Rate, FormatAmount(rate, 2));
    return std::nullopt;
}

// Works back from the amount to the rate: 100 for 8 pieces gives 12.50. The amount itself stays as
// typed, so for 3 pieces the rate is 33.33 and the amount still 100.00.
std::optional<Refusal> PdnLineEntry::commitAmount(int row, const QString& text) {
    const double amount = postext::valueOf(text), q = lines_.number(row, pcol::Qty);
    if (amount <= 0) return pdnRefusal();
    // A line without quantity keeps a rate of 0 rather than dividing by it.
    lines_.setCell(row, pcol::Rate, FormatAmount(q > 0 ? amount / q : 0, 2));
    lines_.setCell(row, pcol::Amount, FormatAmount(amount, 2));
    return std::nullopt;
}

// Whichever accepted form was typed, the cell gets dd-MM-yyyy, so the date columns all read alike.
// A text that is no date, blank included, is refused and the cell keeps its old value.
std::optional<Refusal> PdnLineEntry::commitDate(int row, int column, const QString& text) {
    const QDate d = typedDate(text);
    if (!d.isValid())
        return pdnRefusal(QStringLiteral("Please enter correct date."),
                          QStringLiteral("Information message"));
    lines_.setCell(row, column, d.toString(QStringLiteral("dd-MM-yyyy")));
    return std::nullopt;
}

void PdnLineEntry::setReel(int row, const QString& bf, const QString& gsm, const QString& size,
                           const QString& reelNo, const QString& stock, long long prdEntId) {
    // Reel details belong to a product, so a row without one ignores the choice.
    if (lines_.id(row, pcol::PrdId) <= 0) return;
    lines_.setCell(row, pcol::BF, bf);
    lines_.setCell(row, pcol::GSM, gsm);
    lines_.setCell(row, pcol::Size, size);
    lines_.setCell(row, pcol::ReelNo, reelNo);
    lines_.setCell(row, pcol::ReelStock, stock);
    lines_.setCell(row, pcol::PrdEntId, QString::number(prdEntId));
}

// The quantity of the product on issue documents of the date's month, within the session's NewId
// and OldId. leaveOut is the document being edited; its saved lines would otherwise count on top
// of the quantity now typed. With no matching lines the sum is null, which reads as 0.
double issuedInMonth(const Session& s, long long prdId, const QDate& date, long long leaveOut) {
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("Select Sum(D.Qty) from SPDet D Join SP H On H.SPId = "
                                          "D.SPId where H.DocId = ? And H.NewId = ? And H.OldId = "
                                          "? And D.PrdId = ? And H.SPId <> ? And "
                                          "strftime('%m', H.DocDate) = ?"),
                           {kIssueKind, s.intSelNewId, s.intSelOldId, prdId, leaveOut,
                            date.toString(QStringLiteral("MM"))});
    return q.isActive() && q.next() ? q.value(0).toDouble() : 0;
}

QList<PdnReel> reelsOf(const Session& s, long long prdId, WriteResult& st) {
    QList<PdnReel> out;
    QSqlQuery q =
        runQuery(s.cnDat,
                 QStringLiteral("Select RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdEntId, PrdId "
                                "from PrdEnt where PrdId = ? Order By PrdEntId"),
                 {prdId});
    // The caller has to look at st, since a failed read returns the same empty list as a product
    // without reels.
    if (!q.isActive()) {
        const DbError e = DbError::from(q.lastError(), s.cnDat);
        st.fail(UserMessage{QStringLiteral("Poplvw ") + QString::number(e.number) +
                                QStringLiteral(" - ") + e.description,
                            QStringLiteral("Information"), MsgIcon::Information});
        return out;
    }
    while (q.next())
        out << PdnReel{q.value(0).toString(),  q.value(1).toString(), q.value(2).toString(),
                       q.value(3).toString(),  QStringLiteral("100"), q.value(4).toLongLong(),
                       q.value(5).toLongLong()};
    return out;
}

QList<PdnExtraField> pdnExtraFields(const Session& s, int docId) {
    QList<PdnExtraField> out;
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("Select SPFldId, SPFldName, SpFldValid from SPFldMst "
                                          "where SpFldNewId = ? And SpFldDocId = ? And "
                                          "SpFldDocType = '1' Order By SPFldId"),
                           {s.intSelNewId, docId});
    // The value starts empty, to be filled in by the user; SpFldValid travels along as the rule
    // that refusedExtraField applies to it.
    while (q.next())
        out << PdnExtraField{q.value(0).toLongLong(), q.value(1).toString(), QString(),
                             q.value(2).toString()};
    return out;
}

// Checks the number, then that there is a line, then each line, then the extra fields, and returns
// the first refusal with the field or grid row it concerns. No value means that the document
// passed.
std::optional<Refusal> ValidatePdnDocument(const PdnKind& kind, const PdnSettings& settings,
                                           const QString& number, const PdnLines& lines,
                                           const QList<PdnExtraField>& extras) {
    const QString grid = QStringLiteral("Fg");
    if (number.trimmed().isEmpty())
        return pdnRefusal(QStringLiteral("Please enter the document number."), kPdnValidationTitle,
                          QStringLiteral("TxtDocNo"));
    if (lines.lineCount() < 1)
        return pdnRefusal(QStringLiteral("Please select at least one product."),
                          kPdnValidationTitle, grid, 0);
    for (int r = 1; r <= lines.lineCount(); ++r) {
        QString refusal;
        // The unit is tested first, so a line lacking both unit and quantity is refused for its
        // unit. A receipt is judged by its good quantity, an issue by its whole quantity.
        if (settings.blnDocValid && lines.id(r, pcol::UnitId) == 0)
            refusal = QStringLiteral("Select Unit of product.");
        else if (lines.number(r, kind.receipt ? pcol::QtyOk : pcol::Qty) <= 0)
            refusal = QStringLiteral("Quantity Ok can not be zero.");
        // The lines count from 1, the grid's rows from 0.
        if (!refusal.isEmpty()) return pdnRefusal(refusal, kPdnValidationTitleUpper, grid, r - 1);
    }
    return refusedExtraField(extras);
}

// The valid code picks the test: 1 demands some text and 3 a number above zero, while a code
// outside 1 to 3 accepts anything. The first field that fails is returned with its index, which
// counts from 0.
std::optional<Refusal> refusedExtraField(const QList<PdnExtraField>& extras) {
    for (int i = 0; i < extras.size(); ++i) {
        const QString code = extras[i].valid.trimmed(), value = extras[i].value;
        QString refusal;
        if (code == QLatin1String("1") && value.trimmed().isEmpty())
            refusal = QStringLiteral("Blank Value is not allowded.");
        else if (code == QLatin1String("2") && postext::valueOf(value) < 0)
            refusal = QStringLiteral("Value can not be zero.");
        else if (code == QLatin1String("3") && postext::valueOf(value) <= 0)
            refusal = QStringLiteral("Value can not be Less than or equal to zero or blank.");
        if (refusal.isEmpty()) continue;
        return pdnRefusal(refusal, kPdnValidationTitleUpper, QStringLiteral("fgExtra"), i);
    }
    return std::nullopt;
}

}  // namespace hal::production
