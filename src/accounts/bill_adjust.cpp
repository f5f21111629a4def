/*
 * Holds the grid in which one document's amount is spread over the open items of the opposite side
 * of its account. fill reads the rows, saved adjustments first and open items after them, and
 * shares out a new document's amount; checkAdjusted, setAdjusted and autoAdjust then change the
 * amounts, and validate comes before answer hands the rows over. The database is only read here.
 * The methods that change amounts end in recalcTotals, so the total stays equal to what others
 * adjusted, what the rows take and what is still available.
 */
#include "accounts/bill_adjust.h"

#include <QSqlQuery>
#include <algorithm>

#include "core/dockinds.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/raw_rows.h"
#include "store/postings.h"

namespace hal {

const QString AdjustmentGrid::kFormat = QStringLiteral(
    "SrNo |Date            |Doc No           |Type            |>Amount            |Dr/Cr    "
    "|>Amt. Adjusted    |   |   |   ");

namespace {

// The first ten characters are the date, so "2024-03-05 00:00:00" gives 5 March 2024. Empty or
// unreadable text gives an invalid QDate and no error.
QDate storedDate(const QString& text) {
    return QDate::fromString(text.left(10), Qt::ISODate);
}

// The columns of an open item the grid shows, from the item I.
const QString kGridItemColumns = QStringLiteral(
    "I.AgA1Id, I.DocDate, I.DocId, COALESCE(I.DocPref, ''), I.DocNo, "
    "TRIM(I.ActEffect), I.DocAmt");

// Reads by position, so it depends on the order in kGridItemColumns. Column 6, the item's amount,
// is left to the callers, which work out the pending amount differently; extra columns of a query
// start at 7.
AdjustmentGrid::Row gridRow(const RawRows& q) {
    AdjustmentGrid::Row r;
    r.choice.agA1Id = q.int64(0);
    r.docDate = storedDate(q.text(1));
    r.docId = int(q.int64(2));
    r.docPref = q.text(3);
    r.docNo = q.int64(4);
    r.effect = q.text(5);
    return r;
}

}  // namespace

// Appends the items of the opposite side that still have something open: 1000 with 300 and 200
// adjusted is listed with 500, and one at zero or below is left out. It reads doc_ and rows_, so
// fill sets the document and loads saved rows before calling it.
void AdjustmentGrid::addOpenItems(const QSqlDatabase& cnDat, WriteResult& st) {
    // What others adjusted against each item of the account, in one grouped
    // pass, then the open items by date.
    QHash<long long, Money> adjusted;
    {
        RawRows q(cnDat,
                  QStringLiteral("SELECT AgA1Id, SUM(AdjAmt) FROM AgA2 WHERE NewId = ? AND ActId "
                                 "= ? GROUP BY AgA1Id"),
                  {doc_.newId, doc_.actId});
        while (q.next()) adjusted.insert(q.int64(0), Money::fromDouble(q.real(1)));
        if (!q.ok()) {
            st.fail(q.error());
            return;
        }
    }
    RawRows q(cnDat,
              QStringLiteral("SELECT ") + kGridItemColumns +
                  QStringLiteral(" FROM AgA1 I WHERE I.ActId = ? AND TRIM(I.ActEffect) = ? AND "
                                 "I.NewId = ? AND I.OldId = ? ORDER BY I.DocDate, I.AgA1Id"),
              {doc_.actId, doc_.oppositeEffect.trimmed(), doc_.newId, doc_.oldId});
    // Items already shown through a saved adjustment are skipped. Their pending amount has this
    // document's share added back, and a second row would offer the same item twice.
    QSet<long long> listed;
    for (const Row& r : rows_) listed.insert(r.choice.agA1Id);
    rows_.reserve(rows_.size() + adjusted.size());
    while (q.next()) {
        const long long id = q.int64(0);
        const Money pending = Money::fromDouble(q.real(6)) - adjusted.value(id);
        if (pending <= Money() || listed.contains(id)) continue;
        Row r = gridRow(q);
        r.choice.pending = pending;
        rows_.append(std::move(r));
    }
    if (!q.ok()) st.fail(q.error());
}

// Starts the grid over for a document. On a failed read it returns false with the error in st, and
// the rows may then be incomplete. An account that is not found gives an empty name and no
// failure.
bool AdjustmentGrid::fill(const QSqlDatabase& cnDat, const QSqlDatabase& cnMst,
                          const BillWiseDoc& doc, PopGridMode mode, WriteResult& st) {
    doc_ = doc;
    rows_.clear();
    onAccount_ = false;
    adjustedBy_ = previous_ = Money();
    newDocument_ = mode != PopGridMode::Edited;
    {
        QSqlQuery name = runQuery(
            cnMst, QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"), {doc.actId});
        if (!name.isActive()) {
            st.fail(DbError::from(name.lastError(), cnMst));
            return false;
        }
        accountName_ = name.next() ? name.value(0).toString() : QString();
    }
    // Identifies the document's own rows. The same text serves AgA1 and AgA2, with unqualified
    // names, and its placeholders must keep the order of keyValues.
    const QString key = QStringLiteral(
        "NewId = ? AND OldId = ? AND COALESCE(LocId, 0) = ? AND DocId = ? AND "
        "UPPER(TRIM(COALESCE(DocPref, ''))) = ? AND DocNo = ? AND ActId = ? AND "
        "TRIM(ActEffect) = ?");
    const QVariantList keyValues{doc.newId,
                                 doc.oldId,
                                 doc.locId,
                                 doc.docId,
                                 storedText(doc.docPref.trimmed().toUpper()),
                                 doc.docNo,
                                 doc.actId,
                                 doc.ownEffect.trimmed()};
    if (mode == PopGridMode::Edited) {
        // The own item: what is on account, and what others adjusted against it.
        RawRows own(cnDat,
                    QStringLiteral("SELECT DocAmt, (SELECT COALESCE(SUM(X.AdjAmt), 0) FROM AgA2 X "
                                   "WHERE X.AgA1Id = AgA1.AgA1Id) FROM AgA1 WHERE ") +
                        key + QStringLiteral(" ORDER BY AgA1Id LIMIT 1"),
                    keyValues);
        if (own.next()) {
            // previous_ starts with the part on account and grows by each saved adjustment below,
            // which rebuilds the earlier amount: 400 on account with 250 and 350 saved makes 1000.
            previous_ = Money::fromDouble(own.real(0));
            adjustedBy_ = Money::fromDouble(own.real(1));
        }
        if (!own.ok()) {
            st.fail(own.error());
            return false;
        }
        // Its saved adjustments first, each with what it could settle.
        RawRows saved(
            cnDat,
            QStringLiteral("SELECT ") + kGridItemColumns +
                QStringLiteral(", (SELECT COALESCE(SUM(X.AdjAmt), 0) FROM AgA2 X WHERE X.AgA1Id "
                               "= I.AgA1Id), A.AgA2Id, A.AdjAmt FROM (SELECT * FROM AgA2 WHERE ") +
                key +
                QStringLiteral(") A JOIN AgA1 I ON I.AgA1Id = A.AgA1Id ORDER BY A.DocDate, "
                               "A.AgA2Id"),
            keyValues);
        while (saved.next()) {
            Row r = gridRow(saved);
            r.hasSaved = true;
            r.choice.agA2Id = saved.int64(8);
            r.choice.saved = Money::fromDouble(saved.real(9));
            r.choice.adjusted = r.choice.saved;
            // The sum of adjustments includes this document's own, so that is added back to get
            // what the row may take. An item of 1000 with 700 adjusted, 300 of it by this
            // document, can take 1000 - 700 + 300 = 600.
            r.choice.pending = Money::fromDouble(saved.real(6)) - Money::fromDouble(saved.real(7)) +
                               r.choice.saved;
            previous_ += r.choice.saved;
            rows_.append(r);
        }
        if (!saved.ok()) {
            st.fail(saved.error());
            return false;
        }
    } else {
        previous_ = doc.amount;
    }
    addOpenItems(cnDat, st);
    if (!st) return false;
    // A new document settles the items in row order, by date, until its amount is used up: 1000
    // over 600, 300 and 500 gives 600, 300 and 100. An edited one keeps its saved amounts.
    if (newDocument_) {
        Money remaining = doc.amount;
        for (Row& r : rows_) {
            if (remaining <= Money()) break;
            r.choice.adjusted = std::min(remaining, r.choice.pending);
            remaining -= r.choice.adjusted;
        }
    }
    recalcTotals();
    return true;
}

// Text of one cell; row must be a valid index. Amount shows what is still pending and not the
// item's full amount, an opening item has no document number, and the saved amount is blank unless
// the row came from a saved adjustment.
QString AdjustmentGrid::cell(int row, int column) const {
    const Row& r = rows_[row];
    switch (column) {
        case kSrNo:
            return QString::number(row + 1);
        case kDate:
            return r.docDate.toString(QStringLiteral("dd-MM-yyyy"));
        case kDocNo:
            return r.docId == kOpeningItemKind ? QString() : r.docPref + QString::number(r.docNo);
        case kType:
            return GetDocTypeCode(r.docId);
        case kAmount:
            return r.choice.pending.toString();
        case kDrCr:
            return r.effect == kDebit ? QStringLiteral("Dr") : QStringLiteral("Cr");
        case kAdjusted:
            return r.choice.adjusted.toString();
        case kItemId:
            return QString::number(r.choice.agA1Id);
        case kSavedId:
            return QString::number(r.choice.agA2Id);
        case kSavedAmount:
            return r.hasSaved ? r.choice.saved.toString() : QString();
        default:
            return {};
    }
}

// Must follow any change to the rows or the total, since validate relies on these sums. available_
// goes below zero when more is adjusted than the document has.
void AdjustmentGrid::recalcTotals() {
    adjusted_ = Money();
    for (const Row& r : rows_) adjusted_ += r.choice.adjusted;
    available_ = total() - adjustedBy_ - adjusted_;
}

// A new total sets the rows back to zero, so no amount shared out under the former total remains;
// autoAdjust can share it out again.
void AdjustmentGrid::setTotal(Money amount) {
    doc_.amount = amount;
    clearAdjusted();
}

void AdjustmentGrid::clearAdjusted() {
    for (Row& r : rows_) r.choice.adjusted = Money();
    recalcTotals();
}

// Replaces what the rows hold, typed amounts included, and fills them from the top. What others
// adjusted against the document is taken off first; if nothing remains, the rows stay at zero.
void AdjustmentGrid::autoAdjust() {
    Money remaining = total() - adjustedBy_;
    clearAdjusted();
    for (Row& r : rows_) {
        if (remaining <= Money()) break;
        r.choice.adjusted = std::min(remaining, r.choice.pending);
        remaining -= r.choice.adjusted;
    }
    recalcTotals();
}

void AdjustmentGrid::setOnAccount(bool onAccount) {
    onAccount_ = onAccount;
    if (onAccount) clearAdjusted();
}

// Tests a typed amount without storing it. The row's present amount is left out of the sum, as the
// new one replaces it: with a total of 1000, 200 adjusted by others and 500 on the other rows, up
// to 300 passes here.
std::optional<Refusal> AdjustmentGrid::checkAdjusted(int row, Money value) const {
    auto refuse = [](const char* text) {
        return Refusal{{QString::fromLatin1(text), kAdjustValidationTitle, MsgIcon::Information},
                       {}};
    };
    if (value.isNegative()) return refuse("Adjusted amount can not be less than zero.");
    if (value > rows_[row].choice.pending)
        return refuse("Adjusted amount can not be more than Doc Amount.");
    if (value > total()) return refuse("Adjusted amount can not be more than Total Amount.");
    Money others;
    for (int i = 0; i < rowCount(); ++i)
        if (i != row) others += rows_[i].choice.adjusted;
    if (others + value > total() - adjustedBy_)
        return refuse("Total Adjusted amount can not be more than Total Amount.");
    return std::nullopt;
}

// Stores without testing, so the caller runs checkAdjusted first.
void AdjustmentGrid::setAdjusted(int row, Money value) {
    rows_[row].choice.adjusted = value;
    recalcTotals();
}

// Final check of the whole grid. A row above its pending amount is reported with its index, so the
// caller can point at it; the last comparison holds as long as recalcTotals ran after the latest
// change.
std::optional<Refusal> AdjustmentGrid::validate() const {
    const Refusal notAdjusted{{kBillWiseNotAdjusted, kAdjustValidationTitle, MsgIcon::Information},
                              {}};
    if (available_.isNegative()) return notAdjusted;
    for (int i = 0; i < rowCount(); ++i)
        if (rows_[i].choice.adjusted > rows_[i].choice.pending)
            return Refusal{{QStringLiteral("Amount is greater than Doc Amount."),
                            kAdjustValidationTitle, MsgIcon::Information},
                           QStringLiteral("Fg"),
                           i};
    if (available_ + adjusted_ + adjustedBy_ != total()) return notAdjusted;
    return std::nullopt;
}

BillWiseChoice AdjustmentGrid::answer() const {
    BillWiseChoice a;
    a.actId = doc_.actId;
    a.ownEffect = doc_.ownEffect.trimmed();
    a.newDocument = newDocument_;
    a.adjustedByOthers = adjustedBy_;
    // Rows at zero go along too, so a saved adjustment that was cleared still reaches the receiver
    // with its AgA2Id and saved amount.
    for (const Row& r : rows_) a.rows << r.choice;
    return a;
}

}  // namespace hal
