/*
 * Finds the data file of the year that follows the selected one and writes carried rows into it.
 * FindNextYearFile comes first: the NextYear it returns (year id, first day, file path) tells the
 * other functions which file to open and which rows belong to that year. Reads and writes of the
 * year's tables are bound to the pair NewId and OldId. Failures travel in a WriteResult, and
 * carryFailure puts the name of the step in front of the text.
 */
#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlQuery>

#include "accounts/opening_balances.h"
#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "core/setup_places.h"
#include "core/values.h"
#include "platform/money.h"
#include "platform/prompter.h"
#include "stock/stock_sums.h"
#include "yearend/carry_common.h"
#include "yearend/carry_forward.h"

namespace hal::yearend {

// The next year is recognised by its start date alone: it must begin on the day after the selected
// year ends. For a year ending 2024-03-31 the query asks for OldFrDt 2024-04-01. Should several
// rows match, the lowest OldId wins. Each nullopt comes with a failure in st, so a caller has a
// message to show. The mode does not affect the search.
std::optional<NextYear> FindNextYearFile(const Session& session, CarryMode, WriteResult& st) {
    QSqlQuery q =
        runQuery(session.cnSys,
                 QStringLiteral("SELECT OldId, DbName, OldFrDt FROM OldMst WHERE NewId = ? "
                                "AND OldFrDt = ? ORDER BY OldId LIMIT 1"),
                 {session.intSelNewId, session.dtFinYrTo.addDays(1).toString(Qt::ISODate)});
    if (!q.isActive()) {
        st.take(detail::carryFailure(QStringLiteral("(Validating year) "),
                                     DbError::from(q.lastError(), session.cnSys)));
        return std::nullopt;
    }
    if (!q.next()) {
        st.fail(UserMessage{kNoNextYearMessage, QStringLiteral("Validation Message"),
                            MsgIcon::Exclamation});
        return std::nullopt;
    }
    const QString dbName = q.value(1).toString();
    // Only a file of the data folder, named alone, is ever opened.
    const QString path = session.yearFilePath(dbName);
    // The year list may name a file that is no longer on disk, so a row in OldMst is not enough.
    // An empty path means that yearFilePath gave no usable place for the stored name.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        st.fail(UserMessage{QStringLiteral("File Name ") + dbName +
                                QStringLiteral(" not found.\nFile has been deleted or renamed or "
                                               "removed by somebody.\nIf you have taken Backup "
                                               "then restore data from it. Or \nGoto Menu '") +
                                setup::generateYear().path() +
                                QStringLiteral("' and generate next year once again"),
                            QStringLiteral("File search message"), MsgIcon::Exclamation});
        return std::nullopt;
    }
    return NextYear{q.value(0).toInt(), q.value(2).toDate(), path};
}

QString openingDifferenceMessage(const QString& difference) {
    return QStringLiteral(
               "The opening balances carried into the next year differ by %1: the profit or "
               "loss of this year, which the carry-forward does not book, stands as the "
               "difference.\nBook it to the capital account in the next year's opening "
               "balances (select the next year, then Entries > Accounts Entries > Opening "
               "Banance); saving them there also makes the parties' balances open bills.")
        .arg(difference);
}

// OpAmt is signed, so a balanced set of openings adds up to zero: 5000 and -4200 leave a
// difference of 800, which is told as a note. A note does not make the result a failure; only a
// file that will not open or a sum that cannot be read does.
WriteResult OpeningDifference(const Session& session, const NextYear& next) {
    WriteResult told;
    detail::NextYearConnection cn(session, next, QStringLiteral("Difference"));
    if (!cn.isOpen()) return detail::carryFailure(kAccountsLabel, cn.error());
    WriteResult read;
    const QVariant sum = GetSqlValue(
        cn.db(), QStringLiteral("SELECT SUM(OpAmt) FROM OpBal WHERE NewId = ? AND OldId = ?"),
        {session.intSelNewId, next.oldId}, read);
    if (!read) return detail::carryFailure(kAccountsLabel, read);
    const Money difference = Money::fromVariant(sum);
    if (!difference.isZero())
        told.note(UserMessage{openingDifferenceMessage(FormatDrCr(difference.toDouble())),
                              kTitleInformation, MsgIcon::Information});
    return told;
}

namespace detail {

NextYearConnection::NextYearConnection(const Session& session, const NextYear& next,
                                       const QString& role) {
    // The counter is shared by all instances and gives every connection a name of its own. Qt
    // replaces a connection when another is added under the same name, so two open at once with
    // the same role would otherwise disturb each other.
    static QAtomicInt counter;
    name_ = session.connectionName(
        QStringLiteral("NextYear%1%2").arg(role).arg(counter.fetchAndAddRelaxed(1)));
    db_ = openDatabase(name_, next.path, OpenMode::MustExist);
}

NextYearConnection::~NextYearConnection() {
    // The handle is let go before the connection is closed by name, because Qt expects no
    // QSqlDatabase copy to be in use when a connection is removed.
    db_ = QSqlDatabase();
    closeDatabase(name_);
}

DbError NextYearConnection::error() const {
    return DbError::from(db_.lastError(), db_);
}

WriteResult carryFailure(const QString& label, const DbError& e) {
    WriteResult failed;
    failed.fail(
        UserMessage{stock::labelledText(label, e), kTitleInformation, MsgIcon::Information});
    failed.error = e;
    return failed;
}

// A success passes through unchanged, so a caller may wrap a result without testing it first. A
// plain database error goes to the other overload, which keeps the DbError in the result; a
// refusal or report keeps only its text, with the label in front.
WriteResult carryFailure(const QString& label, const WriteResult& st) {
    if (st.ok) return st;
    if (st.refusal.isEmpty() && !st.report) return carryFailure(label, st.error);
    WriteResult failed;
    failed.fail(UserMessage{label + st.message(), kTitleInformation, MsgIcon::Information});
    return failed;
}

// Only Update rounds, to two decimals with halves away from zero: 2.346 is written as 2.35, while
// in another mode it stays 2.346.
double written(double value, CarryMode mode) {
    return mode == CarryMode::Update ? roundHalfAway(value, 2) : value;
}

}  // namespace detail
namespace detail {

// Brings the target table in line with `rows`, one row per owner: an existing row is updated, a
// missing one is inserted, and an empty one is deleted or passed over. It all happens in one
// transaction of the next year's file, and st is replaced by the outcome of that transaction.
bool writeCarriedRows(const Session& s, const NextYear& next, CarryMode mode,
                      const CarryTable& target, const QList<CarriedRow>& rows,
                      CarryFeedback* feedback, WriteResult& st, const CarryStep& alsoWrite) {
    NextYearConnection cn(s, next, target.table);
    if (!cn.isOpen()) {
        st.fail(cn.error());
        return false;
    }
    st = writeInTransaction(cn.db(), [&](RowWriter& w, WriteResult& st) {
        // An owner's rows there: the first one is the one rewritten.
        QHash<long long, long long> found;
        {
            // Keys come in descending order and a later insert replaces an earlier one, so the
            // lowest key stays. For an owner with keys 9 and 4, 9 is stored first and then gives
            // way to 4.
            QSqlQuery q = runQuery(cn.db(),
                                   QStringLiteral("SELECT %1, %2 FROM %3 WHERE NewId = ? AND "
                                                  "OldId = ? ORDER BY %2 DESC")
                                       .arg(target.ownerColumn, target.keyColumn, target.table),
                                   {s.intSelNewId, next.oldId});
            if (!q.isActive()) return st.fail(DbError::from(q.lastError(), cn.db()));
            while (q.next()) found.insert(q.value(0).toLongLong(), q.value(1).toLongLong());
        }
        // Both counters are read once and then advance only for inserted rows. Starting at key 51
        // and number 8, the first insert takes 51 and 8 and the second 52 and 9, however many
        // updates lie between.
        long long nextKey = w.nextKey(target.table, target.keyColumn, st);
        long long nextNumber = w.nextId(target.numberSql, {s.intSelNewId, next.oldId}, st);
        if (!st) return;
        for (const CarriedRow& r : rows) {
            if (feedback) feedback->progressStep();
            const auto row = found.constFind(r.owner);
            if (r.empty) {
                // Only Update removes the row of an owner that has nothing left to carry; in
                // another mode an existing row stays as it is.
                if (mode == CarryMode::Update && row != found.constEnd() &&
                    !w.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                .arg(target.table, target.keyColumn),
                            {*row}, st))
                    return;
                continue;
            }
            if (row != found.constEnd()) {
                if (!w.updateRow(target.table, target.keyColumn, *row, r.values, st)) return;
                continue;
            }
            RowValues v = r.values;
            v.set(target.keyColumn, nextKey)
                .set(QStringLiteral("NewId"), s.intSelNewId)
                .set(QStringLiteral("OldId"), next.oldId);
            r.newRow(v, nextKey++, nextNumber++);
            if (!w.insertRow(target.table, v, st)) return;
        }
        // Runs after all the rows and inside the same transaction, so it can read what was just
        // written.
        if (alsoWrite) alsoWrite(w, st);
    });
    return st.ok;
}

// Keeps the opening balance of the closing stock account equal to the value of the opening stock,
// so OpStk must already hold its final rows. Quantities 10 at 25 and 4 at 50 give 450.
void writeStockValueAccount(RowWriter& w, const Session& s, const NextYear& next, WriteResult& st) {
    const QVariantList year{s.intSelNewId, next.oldId};
    const std::optional<QVariantList> stock = w.firstRow(
        QStringLiteral("SELECT SUM(Qty * Rate) FROM OpStk WHERE NewId = ? AND OldId = ?"), year,
        st);
    if (!st) return;
    const Money value = stock ? Money::fromVariant(stock->value(0)) : Money();
    const std::optional<QVariantList> row = w.firstRow(
        QStringLiteral("SELECT OpBalId FROM OpBal WHERE NewId = ? AND OldId = ? AND ActId = ? "
                       "ORDER BY OpBalId"),
        {s.intSelNewId, next.oldId, kClosingStockAccount}, st);
    if (!st) return;
    // A stock value of zero or less has no opening balance, so any rows the account has in that
    // year are removed.
    if (value.isZero() || value.isNegative()) {
        w.exec(QStringLiteral("DELETE FROM OpBal WHERE NewId = ? AND OldId = ? AND ActId = ?"),
               {s.intSelNewId, next.oldId, kClosingStockAccount}, st);
        return;
    }
    RowValues v;
    const QVariant group =
        GetSqlValueNoted(s.cnMst, QStringLiteral("SELECT ActGrpId FROM ActMst WHERE ActId = ?"),
                         {kClosingStockAccount}, st);
    // An account without a group leaves ActGrpId out of the row instead of writing a blank.
    if (!group.toString().isEmpty()) v.set(QStringLiteral("ActGrpId"), group);
    v.set(QStringLiteral("DocDate"), next.from)
        .set(QStringLiteral("ActId"), kClosingStockAccount)
        .set(QStringLiteral("OpRmk"), QStringLiteral(""))
        .set(QStringLiteral("OpAmt"), value);
    if (row) {
        w.updateRow(QStringLiteral("OpBal"), QStringLiteral("OpBalId"), row->value(0), v, st);
        return;
    }
    // The document number comes from the Auto series of this year alone, so numbers under other
    // prefixes do not push it up.
    const long long key = w.nextKey(QStringLiteral("OpBal"), QStringLiteral("OpBalId"), st);
    const long long number =
        w.nextId(QStringLiteral("SELECT MAX(DocNo) FROM OpBal WHERE NewId = ? AND OldId = ? AND "
                                "UPPER(TRIM(DocPref)) = 'AUTO'"),
                 year, st);
    if (!st) return;
    v.set(QStringLiteral("OpBalId"), key)
        .set(QStringLiteral("NewId"), s.intSelNewId)
        .set(QStringLiteral("OldId"), next.oldId)
        .set(QStringLiteral("SttsId"), s.strSttsId)
        .set(QStringLiteral("DocPref"), QStringLiteral("Auto"))
        .set(QStringLiteral("DocNo"), number);
    w.insertRow(QStringLiteral("OpBal"), v, st);
}

}  // namespace detail

}  // namespace hal::yearend
