/*
 * Works out quantity balances per reel and per CT-3 entry, and the running balance of a duty
 * account. The reel and CT-3 functions differ only in document kind and filter: they pass through
 * reelQty or ct3Qty to sumOrReport, and a balance is one sum less another. GetExOpBal stands
 * apart, starting from a stored opening and applying the movements of EX1. A failed read is
 * reported in st and counts as 0, so a returned figure has to be read together with st.
 */
#include "stock/excise_quantities.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "stock/stock_sums.h"

namespace hal {
namespace {

// The text ends in WHERE, so each user must add a condition. total gives 0.0 over no rows, where
// sum would give NULL.
const QString kEntrySum = QStringLiteral(
    "SELECT total(D.PrdQty) FROM PrdEnt E JOIN PrdEntDet D ON D.PrdEntId = E.PrdEntId WHERE ");

// The first value of a sum, or 0 with the failure told under `routine`.
double sumOrReport(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                   const QString& routine, const QString& title, WriteResult& st) {
    QSqlQuery q = runQuery(cn, sql, values);
    if (!q.isActive()) {
        const DbError e = DbError::from(q.lastError(), cn);
        // The caller's arithmetic goes on with the 0: if 50 was received and the issues cannot be
        // read, the balance comes out as 50 with the failure in st.
        failAgain(
            st, {routine + e.description + QString::number(e.number), title, MsgIcon::Information});
        return 0.0;
    }
    return q.next() ? q.value(0).toDouble() : 0.0;
}

double reelQty(long long prdId, const QString& reelNo, const QDate& from, const QDate& to,
               const QSqlDatabase& cn, int kind, const QString& routine, WriteResult& st) {
    // The last day is included by comparing with the day after it: a range up to 30 April tests
    // for dates before 1 May, which also keeps a 30 April value that carries a time of day.
    return sumOrReport(
        cn,
        kEntrySum + QStringLiteral("E.PrdExt4 = ? AND E.PrdId = ? AND D.DocId = ? "
                                   "AND D.DocDate >= ? AND D.DocDate < ?"),
        {reelNo.trimmed(), prdId, kind, stock::isoDate(from), stock::isoDate(to.addDays(1))},
        routine, kTitleInformation, st);
}

double ct3Qty(long long prdId, const QString& entryNo, const QSqlDatabase& cn, int kind,
              const QString& routine, WriteResult& st) {
    // There is no date condition, so a CT-3 balance covers every movement of the entry on this
    // connection.
    return sumOrReport(cn,
                       kEntrySum + QStringLiteral("D.DocId = ? AND E.RgEntNo = ? AND E.PrdId = ?"),
                       {kind, entryNo.trimmed(), prdId}, routine, kTitleInformation, st);
}

}  // namespace

double RCTQtyReel(long long prdId, const QString& reelNo, const QDate& from, const QDate& to,
                  const QSqlDatabase& cn, WriteResult& st) {
    return reelQty(prdId, reelNo, from, to, cn, kReelReceived, QStringLiteral("RCTQtyReel"), st);
}

double IssuQtyReel(long long prdId, const QString& reelNo, const QDate& from, const QDate& to,
                   const QSqlDatabase& cn, WriteResult& st) {
    return reelQty(prdId, reelNo, from, to, cn, kReelIssued, QStringLiteral("IssuQtyReel"), st);
}

double BalQtyReel(const YearContext& s, long long prdId, const QString& reelNo, const QDate& date,
                  const QSqlDatabase& cn, WriteResult& st) {
    // Received is read in a statement of its own because C++ does not fix the order of the
    // operands of a minus; this way its failure is reported before that of the issues. BalQtyCT3
    // does the same.
    const double received = RCTQtyReel(prdId, reelNo, s.dtFinYrFr, date, cn, st);
    return received - IssuQtyReel(prdId, reelNo, s.dtFinYrFr, date, cn, st);
}

double OptQtyReel(const YearContext& s, long long prdId, const QString& reelNo, const QDate& date,
                  const QSqlDatabase& cn, WriteResult& st) {
    // The opening of a day is the balance at the end of the day before: for 10 May it counts
    // through 9 May. On the first day of the financial year or earlier nothing precedes it, so it
    // is 0.
    if (date <= s.dtFinYrFr) return 0.0;
    return BalQtyReel(s, prdId, reelNo, date.addDays(-1), cn, st);
}

double OrdqtyCT3(long long prdId, const QString& entryNo, const QSqlDatabase& cn, WriteResult& st) {
    return ct3Qty(prdId, entryNo, cn, kCt3Recorded, QStringLiteral("OrdqtyCT3"), st);
}

double IssuQTyCT3(long long prdId, const QString& entryNo, const QSqlDatabase& cn,
                  WriteResult& st) {
    return ct3Qty(prdId, entryNo, cn, kCt3Issued, QStringLiteral("IssuQTyCT3"), st);
}

double BalQtyCT3(long long prdId, const QString& entryNo, const QSqlDatabase& cn, WriteResult& st) {
    const double recorded = OrdqtyCT3(prdId, entryNo, cn, st);
    return recorded - IssuQTyCT3(prdId, entryNo, cn, st);
}

Money GetExOpBal(const YearContext& s, const QSqlDatabase& cn, const QDate& date,
                 const QString& kind, WriteResult& st) {
    struct Columns {
        const char* kind;
        const char* opening;  // EXOpBal
        const char* moved;    // EX1
    };
    // Column names cannot be bound as values, so they are joined into the SQL from this table. The
    // caller's kind is only compared with the first column, trimmed and in upper case.
    static constexpr Columns kColumns[] = {
        {"EX", "ExAmt", "ExAmt"}, {"ET", "ETAmt", "ETAmt"}, {"HEC", "HECessAmt", "HEAmt"}};
    const QString wanted = kind.trimmed().toUpper();
    const Columns* c = nullptr;
    for (const Columns& each : kColumns)
        if (wanted == QLatin1String(each.kind)) c = &each;
    // An unknown kind gives a zero balance and no report.
    if (!c) return Money();

    // Shared by the three reads below; after a failure the calculation goes on without that part.
    auto fail = [&](const QSqlQuery& q) {
        const DbError e = DbError::from(q.lastError(), cn);
        failAgain(st, {QStringLiteral("(GetExOpBal )") + QString::number(e.number) +
                           QStringLiteral(" - ") + e.description,
                       QStringLiteral("Information"), MsgIcon::Information});
    };
    Money balance;
    // Movements count from the start of the financial year unless the opening row carries a
    // readable date. Only its first ten characters are parsed, so a time after the date does no
    // harm.
    QDate start = s.dtFinYrFr;
    QSqlQuery op = runQuery(cn,
                            QStringLiteral("SELECT ") + QLatin1String(c->opening) +
                                QStringLiteral(", OpDate FROM EXOpBal WHERE NewId = ? AND "
                                               "OldId = ? ORDER BY ExOpBalId"),
                            {s.intSelNewId, s.intSelOldId});
    if (!op.isActive())
        fail(op);
    else if (op.next()) {
        balance = Money::fromVariant(op.value(0));
        const QDate opDate = QDate::fromString(op.value(1).toString().left(10), Qt::ISODate);
        if (opDate.isValid()) start = opDate;
    }

    // Nothing moves before the opening's own day.
    if (date <= start) return balance;
    // Sales duty paid from CENVAT goes out, purchase credit comes in.
    const QString sum = QStringLiteral("SELECT total(") + QLatin1String(c->moved) +
                        QStringLiteral(
                            ") FROM EX1 WHERE ExDocId = ? AND ExDocDate >= ? AND "
                            "ExDocDate < ?");
    // The end is exclusive, so the result is the balance before any movement of the day asked for.
    // With an opening of 1000 on 1 April, asking for 10 April counts 1 to 9 April; 300 paid and
    // 200 credited in that time give 900.
    const QVariantList period{stock::isoDate(start), stock::isoDate(date)};
    // The document kind must lead the values because ExDocId has the first placeholder; the added
    // IsPay condition is a literal and takes none.
    QSqlQuery paid =
        runQuery(cn, sum + QStringLiteral(" AND IsPay = '1'"), QVariantList{165} + period);
    if (!paid.isActive())
        fail(paid);
    else if (paid.next())
        balance -= Money::fromVariant(paid.value(0));
    // The credit side uses the sum without the IsPay condition, so all rows of its document kind
    // in the period count.
    QSqlQuery credit = runQuery(cn, sum, QVariantList{170} + period);
    if (!credit.isActive())
        fail(credit);
    else if (credit.next())
        balance += Money::fromVariant(credit.value(0));
    return balance;
}

}  // namespace hal
