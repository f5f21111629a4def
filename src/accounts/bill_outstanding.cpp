#include "accounts/bill_outstanding.h"

#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

#include "accounts/bill_items.h"
#include "accounts/final_text_pages.h"
#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/raw_rows.h"
#include "platform/sql_functions.h"

namespace hal {

namespace {

QString isoOf(const QDate& d) {
    return d.toString(Qt::ISODate);
}

// julianday() of the day's midnight, worked out once for a run instead of
// for every item (SQLite parses a bound date text again on every row): a
// whole day number less a half, exactly as julianday() gives it; Null for an
// invalid date, as julianday('') gives.
QVariant julianMidnight(const QDate& d) {
    if (!d.isValid()) return {};
    return double(d.toJulianDay()) - 0.5;
}

// An open item as a run reads it, with its pending amount as on the run's date.
struct OutstandingItem {
    long long agA1Id = 0;
    int docId = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    QDate dueDate;
    long long actId = 0;
    bool credit = false;
    Money docAmt;
    Money pending;
};

// The columns every read of items selects, in this order; the adjustments
// count up to the as-on date (the first value bound).
const char* const kItemColumns =
    "SELECT a.AgA1Id, a.DocId, a.DocPref, a.DocNo, a.DocDate, a.DueDate, a.ActId, a.ActEffect, "
    "a.DocAmt, (SELECT SUM(b.AdjAmt) FROM AgA2 b WHERE b.AgA1Id = a.AgA1Id AND b.DocDate <= ?) ";

// A stored date as the run writes it: its first ten characters read as an
// ISO date, "" when they are none. Runs repeat few dates, so each distinct
// text is read once.
class StoredDates {
  public:
    QDate date(QLatin1StringView raw) {
        const QLatin1StringView day = raw.left(10);
        const auto found = dates_.constFind(QString(day));
        if (found != dates_.cend()) return *found;
        const QDate d = QDate::fromString(QString(day), Qt::ISODate);
        dates_.insert(QString(day), d);
        return d;
    }
    QString iso(const QDate& d) {
        const auto found = texts_.constFind(d);
        if (found != texts_.cend()) return *found;
        return *texts_.insert(d, d.toString(Qt::ISODate));
    }

  private:
    QHash<QString, QDate> dates_;
    QHash<QDate, QString> texts_;
};

OutstandingItem itemOf(const RawRows& q, StoredDates& dates) {
    OutstandingItem it;
    it.agA1Id = q.int64(0);
    it.docId = int(q.int64(1));
    it.docPref = q.text(2);
    it.docNo = q.int64(3);
    it.docDate = dates.date(q.latin1(4));
    it.dueDate = dates.date(q.latin1(5));
    it.actId = q.int64(6);
    it.credit = q.text(7).trimmed() == QLatin1String("2");
    it.docAmt = Money::fromDouble(q.real(8));
    it.pending = it.docAmt - Money::fromDouble(q.real(9));
    return it;
}

// Reads the items of the selected company and year dated up to asOn that
// `where` (conditions of the caller's code on the alias a) selects.
bool readItems(const YearContext& s, const QString& where, QVariantList values, const QDate& asOn,
               const QString& orderBy, QList<OutstandingItem>& out, StoredDates& dates,
               WriteResult& st) {
    const QString sql = QLatin1String(kItemColumns) +
                        QStringLiteral(
                            "FROM AgA1 a WHERE a.NewId = ? AND a.OldId = ? AND "
                            "a.LocId = ? AND a.DocDate <= ? AND ") +
                        where + QStringLiteral(" ORDER BY ") + orderBy;
    values =
        QVariantList{isoOf(asOn), s.intSelNewId, s.intSelOldId, s.intLocId, isoOf(asOn)} + values;
    RawRows q(s.cnDat, sql, values);
    while (q.next()) out.append(itemOf(q, dates));
    if (!q.ok()) st.fail(q.error());
    return bool(st);
}

// " AND a.DocId IN (...)" of a fixed kind list, its numbers bound.
QString kindCondition(const QString& kinds, QVariantList& values) {
    QString placeholders;
    BindNumberList(kinds, &placeholders, &values);
    return QStringLiteral(" AND a.DocId IN (") + placeholders + u')';
}

// Appends row i of a run (its first value the run's number) to rows.
using RunRowOf = std::function<void(qsizetype i, long long run, QVariantList& rows)>;

// Writes the count rows of a run in one transaction that takes its number,
// a block at a time so that a long run never holds all its values at once;
// with no row the previous run goes and runId becomes 0.
WriteResult writeRun(const YearContext& s, const QStringList& columns, qsizetype count,
                     const RunRowOf& rowOf, long long& runId, bool* found) {
    if (found) *found = count > 0;
    if (count == 0) {
        WriteResult st = DeleteWorkRun(s.cnWork, kTmpBWTable, runId);
        if (st) runId = 0;
        return st;
    }
    constexpr qsizetype kBlock = 512;
    return ReplaceWorkRun(s.cnWork, kTmpBWTable, runId,
                          [&](RowWriter& work, long long run, WriteResult& w) {
                              QVariantList rows;
                              rows.reserve(std::min(count, kBlock) * columns.size());
                              for (qsizetype from = 0; from < count && w; from += kBlock) {
                                  rows.clear();
                                  for (qsizetype i = from; i < std::min(count, from + kBlock); ++i)
                                      rowOf(i, run, rows);
                                  work.insertRows(kTmpBWTable.table, columns, rows, w);
                              }
                          });
}

// Runs fill on the year's connection, whose pages are read often enough to
// stay in its cache, with the work file attached as BWWork (SQLite attaches
// outside a transaction only; the file stays attached for the next run); the
// run replaces runId in BWWork.TmpBW, its one statement of tens of thousands
// of rows written outside a transaction (ReplaceWorkRunByOneStatement). A run
// of no rows leaves none, runId 0 and *found false.
WriteResult runInYear(const YearContext& s,
                      const std::function<void(RowWriter&, long long, WriteResult&)>& fill,
                      long long& runId, bool* found, const BillRunProgress& progress) {
    WriteResult st;
    QSqlError error;
    if (!KeepWorkAttached(s.cnDat, s.cnWork.databaseName(), QStringLiteral("BWWork"), &error)) {
        st.fail(DbError::from(error, s.cnDat));
        return st;
    }
    const WorkTable attached{QStringLiteral("BWWork.") + kTmpBWTable.table, kTmpBWTable.runColumn};
    long long rows = 0;
    st = ReplaceWorkRunByOneStatement(
        s.cnDat, attached, runId, [&](RowWriter& w, long long run, WriteResult& ws) {
            fill(w, run, ws);
            if (ws)
                rows = w.firstRow(QStringLiteral("SELECT changes()"), {}, ws)
                           .value_or(QVariantList{0})
                           .value(0)
                           .toLongLong();
        });
    if (!st) return st;
    if (progress) progress(int(rows), int(rows));
    if (found) *found = rows > 0;
    if (rows == 0) {
        st = DeleteWorkRun(s.cnWork, kTmpBWTable, runId);
        if (st) runId = 0;
    }
    return st;
}

// Fills a temporary table of the year's connection (its name from the
// caller's code: BWWords, the kind words) with pairs of a key and a text,
// for a run's statement to join.
bool writeKeyedTexts(RowWriter& w, const QString& table, const QVariantList& pairs,
                     WriteResult& st) {
    w.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") + table +
               QStringLiteral(" (Id INTEGER PRIMARY KEY, Txt TEXT)"),
           {}, st);
    w.exec(QStringLiteral("DELETE FROM temp.") + table, {}, st);
    if (st && !pairs.isEmpty())
        w.insertRows(table, {QStringLiteral("Id"), QStringLiteral("Txt")}, pairs, st);
    return bool(st);
}

// A stored date as its first ten characters when they read as one.
const QString kDateOf = QStringLiteral("IsoDay(%1)");

// An item's sign by its side: -1 for a credit ("2", also with blanks about
// it), else 1. The plain codes are compared first, which spares the trim of
// every item stored as the program writes them.
const QString kSideSign = QStringLiteral(
    "CASE a.ActEffect WHEN '1' THEN 1 WHEN '2' THEN -1 ELSE CASE WHEN trim(a.ActEffect) = '2' "
    "THEN -1 ELSE 1 END END");

// Fills temp.BWKinds of the year's connection with the kinds a party's run
// joins: every kind of the catalogue, of the two bill lists and of the
// adjustments, with its word (payments shortened), the sign its interest
// takes (1 for sales bills, -1 for purchase bills, 0 for none) and whether
// some adjustment was made by a document of the kind. The adjusting kinds
// are found a key at a time along the adjustments' kind index; should one not
// be a whole number, everyKindAdjusts tells the run to take every kind, also
// one the table lacks, as adjusting.
bool writeBillKinds(RowWriter& w, const BillKindCodes& codes, bool& everyKindAdjusts,
                    WriteResult& st) {
    struct Kind {
        int sign = 0;
        bool adjusts = false;
    };
    QMap<long long, Kind> kinds;
    for (const int docId : codes.kinds()) kinds[docId];
    const auto signKinds = [&](const QString& list, int sign) {
        QString placeholders;
        QVariantList numbers;
        BindNumberList(list, &placeholders, &numbers);
        for (const QVariant& n : numbers) kinds[n.toLongLong()].sign = sign;
    };
    signKinds(kPurchaseBillKinds, -1);
    signKinds(kSalesBillKinds, 1);
    everyKindAdjusts = false;
    auto next = w.firstRow(QStringLiteral("SELECT min(DocId) FROM AgA2"), {}, st);
    while (st && next && !next->value(0).isNull()) {
        const QVariant kind = next->value(0);
        if (kind.typeId() != QMetaType::LongLong) {
            everyKindAdjusts = true;
            break;
        }
        kinds[kind.toLongLong()].adjusts = true;
        next =
            w.firstRow(QStringLiteral("SELECT min(DocId) FROM AgA2 WHERE DocId > ?"), {kind}, st);
    }
    w.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS BWKinds (Id INTEGER PRIMARY KEY, Txt "
                          "TEXT, Sg INTEGER, Adj INTEGER)"),
           {}, st);
    w.exec(QStringLiteral("DELETE FROM temp.BWKinds"), {}, st);
    QVariantList rows;
    for (auto k = kinds.cbegin(); k != kinds.cend(); ++k)
        rows << k.key() << codes.word(int(k.key()), true) << k->sign << int(k->adjusts);
    if (st && !rows.isEmpty())
        w.insertRows(QStringLiteral("BWKinds"),
                     {QStringLiteral("Id"), QStringLiteral("Txt"), QStringLiteral("Sg"),
                      QStringLiteral("Adj")},
                     rows, st);
    return bool(st);
}

}  // namespace

bool BillKindCodes::read(const YearContext& s, WriteResult& st) {
    codes_.clear();
    // A kind listed twice (an order and an invoice share a number) is read
    // as the document kind (ERPDocType 1).
    QSqlQuery q = runQuery(s.cnDatSet, QStringLiteral("SELECT DocId, DocType FROM DocIdDef ORDER "
                                                      "BY DocId, ERPDocType"));
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDatSet));
        return false;
    }
    while (q.next())
        if (!codes_.contains(q.value(0).toInt()))
            codes_.insert(q.value(0).toInt(), ZTISNullStr(q.value(1)));
    return true;
}

QString BillKindCodes::word(int docId, bool shortPayment) const {
    const QString c = code(docId);
    if (c == QLatin1String("RVVQ")) return QStringLiteral("Rcpt");
    if (c == QLatin1String("PVVQ")) return shortPayment ? QStringLiteral("Paynt") : c;
    if (c == QLatin1String("JVCH")) return QStringLiteral("J.V.");
    if (c == QLatin1String("DRNT") || c == QLatin1String("DNVQ")) return QStringLiteral("Dr.Nt");
    if (c == QLatin1String("CRNT") || c == QLatin1String("CNVQ")) return QStringLiteral("Cr.Nt");
    return c;
}

WriteResult ValidateInterestRate(bool ticked, const QString& rateText) {
    WriteResult st;
    if (ticked && !(accessVal(rateText) > 0))
        st.fail(UserMessage{kNoRateText, kHelpTitle, MsgIcon::Information});
    return st;
}

WriteResult FillPendingBills(const YearContext& s, const BillRunRequest& rq, long long& runId,
                             bool* found, const BillRunProgress& progress) {
    WriteResult st;
    if (found) *found = false;
    BillKindCodes codes;
    if (!codes.read(s, st)) return st;
    QVariantList kinds{rq.actId};
    QString where = QStringLiteral("a.ActId = ?");
    if (rq.bills == BillsOption::Sales) where += kindCondition(kSalesBillKinds, kinds);
    if (rq.bills == BillsOption::Purchase) where += kindCondition(kPurchaseBillKinds, kinds);

    // The run is computed where its rows go, in one statement: a busy party's run
    // writes tens of thousands of rows. Amounts are taken, compared and signed in
    // whole paise (Paise rounds as Money does); an item is listed while something
    // of it is pending; a document that settled other items of the account shows
    // its whole amount (its first adjustment's, matched by kind, number, prefix in
    // capitals and side), looked up only for the kinds some adjustment was made by
    // (an item of any other kind, most of them, is compared with 0 without a call
    // of max()); interest runs from the due date, negated for purchase bills
    // (BillInterest reckons it in one call as the CASE it stands for would). Each
    // item's kind is joined once (its word, its interest sign and whether it
    // adjusts, from BWKinds). The items are worked out once each (their days too)
    // and streamed to the rows as they are read: the LIMIT keeps SQLite from
    // folding I into the query that filters it, which would sum an item's
    // adjustments twice, without storing the items in a temporary table as
    // MATERIALIZED would. The items come in the order of their keys, which the
    // account's index gives without a sort, and the rows are numbered as they are
    // written, so that they stand, and are read, in that order. I carries an
    // item's figures only; its texts are read from its row (found by key) as the
    // row is written, which costs less than copying them through I.
    const QString due = kDateOf.arg(QStringLiteral("a.DueDate"));
    const QString bal = QStringLiteral("I.Sg * (I.AmtP - I.AdjP) / 100.0");
    const QString sql =
        QStringLiteral(
            "INSERT INTO BWWork.TmpBW (TmpBWId, DocPref, DocNo, DocDate, DocType, "
            "DueDate, DocAmt, BalAmt, ext, CurDate, Interest, Account, DocPrefA, DocNoA, "
            "DocDateA, DocTypeA, AdjAmt) "
            "WITH I AS (SELECT a.AgA1Id, a.DocId, %3 AS Sg, "
            "Paise(a.DocAmt) AS AmtP, Paise((SELECT SUM(b.AdjAmt) FROM AgA2 b WHERE b.AgA1Id = "
            "a.AgA1Id AND b.DocDate <= ?)) AS AdjP, CASE WHEN ? THEN "
            "DaysToJulian(a.DueDate, ?) ELSE 0 END AS Days FROM AgA1 a WHERE a.NewId = "
            "? "
            "AND a.OldId = ? AND a.LocId = ? AND a.DocDate <= ? AND %4 ORDER BY a.AgA1Id LIMIT "
            "-1) "
            "SELECT ?, coalesce(a.DocPref, ''), coalesce(CAST(a.DocNo AS INTEGER), 0), %1, "
            "coalesce(W.Txt, ''), %2, (I.Sg * "
            "CASE WHEN coalesce(W.Adj, ?) THEN max(I.AmtP, coalesce(Paise((SELECT b.DocAmt FROM "
            "AgA2 b WHERE b.DocId = I.DocId AND b.DocNo = coalesce(CAST(a.DocNo AS INTEGER), 0) "
            "AND b.ActId = ? AND b.NewId = ? "
            "AND b.OldId = ? AND upper(trim(coalesce(b.DocPref, ''))) = "
            "upper(trim(coalesce(a.DocPref, ''))) AND "
            "trim(b.ActEffect) = CASE I.Sg WHEN -1 THEN '2' ELSE '1' END ORDER BY b.AgA2Id LIMIT "
            "1)), 0)) WHEN I.AmtP > 0 THEN I.AmtP ELSE 0 END) / 100.0, %5, '', ?, "
            "BillInterest(I.Days, I.Sg, I.AmtP, I.AdjP, W.Sg, ?), '', '', 0, ?, '', 0.0 FROM I "
            "CROSS JOIN AgA1 a ON a.AgA1Id = I.AgA1Id LEFT JOIN temp.BWKinds W ON W.Id = I.DocId "
            "WHERE I.AmtP <> I.AdjP")
            .arg(kDateOf.arg(QStringLiteral("a.DocDate")), due, kSideSign, where, bal);
    const QString asOn = isoOf(rq.asOn);
    const auto fill = [&](RowWriter& w, long long run, WriteResult& ws) {
        bool everyKindAdjusts = false;
        if (!writeBillKinds(w, codes, everyKindAdjusts, ws)) return;
        QVariantList values{asOn,          rq.withInterest, julianMidnight(rq.asOn),
                            s.intSelNewId, s.intSelOldId,   s.intLocId,
                            asOn};
        values << kinds << run << everyKindAdjusts << rq.actId << s.intSelNewId << s.intSelOldId
               << asOn << rq.rate << isoOf(rq.runDate);
        w.exec(sql, values, ws);
    };
    return runInYear(s, fill, runId, found, progress);
}

WriteResult FillAdjustedBills(const YearContext& s, const BillRunRequest& rq, long long& runId,
                              bool* found, const BillRunProgress& progress) {
    WriteResult st;
    if (found) *found = false;
    BillKindCodes codes;
    if (!codes.read(s, st)) return st;
    QList<OutstandingItem> items;
    StoredDates dates;
    if (!readItems(s, QStringLiteral("a.ActId = ?"), {rq.actId}, rq.asOn,
                   QStringLiteral("a.AgA1Id"), items, dates, st))
        return st;
    QHash<long long, const OutstandingItem*> byId;
    for (const OutstandingItem& it : items) byId.insert(it.agA1Id, &it);

    // The adjustments made up to the as-on date, item by item.
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("SELECT b.AgA1Id, b.DocPref, b.DocNo, b.DocDate, b.DocId, b.AdjAmt FROM "
                       "AgA2 b JOIN AgA1 a ON a.AgA1Id = b.AgA1Id WHERE a.ActId = ? AND "
                       "a.NewId = ? AND a.OldId = ? AND a.LocId = ? AND a.DocDate <= ? AND "
                       "b.DocDate <= ? ORDER BY b.AgA1Id, b.AgA2Id"),
        {rq.actId, s.intSelNewId, s.intSelOldId, s.intLocId, isoOf(rq.asOn), isoOf(rq.asOn)});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return st;
    }
    static const QStringList columns{
        QStringLiteral("TmpBWId"),  QStringLiteral("AgId"),     QStringLiteral("DocPref"),
        QStringLiteral("DocNo"),    QStringLiteral("DocDate"),  QStringLiteral("DocType"),
        QStringLiteral("DueDate"),  QStringLiteral("DocAmt"),   QStringLiteral("BalAmt"),
        QStringLiteral("ext"),      QStringLiteral("DocPrefA"), QStringLiteral("DocNoA"),
        QStringLiteral("DocDateA"), QStringLiteral("DocTypeA"), QStringLiteral("AdjAmt")};
    QVariantList rows;
    int done = 0;
    while (q.next()) {
        const OutstandingItem* it = byId.value(q.value(0).toLongLong());
        if (progress) progress(++done, int(items.size()));
        if (!it) continue;
        rows << QVariant(0) << it->agA1Id << storedText(it->docPref) << it->docNo
             << dates.iso(it->docDate) << codes.word(it->docId, false) << dates.iso(it->dueDate)
             << it->docAmt.toVariant() << it->pending.toVariant() << QStringLiteral("")
             << ZTISNullStr(q.value(1)) << q.value(2).toLongLong() << q.value(3).toString().left(10)
             << codes.code(q.value(4).toInt()) << Money::fromVariant(q.value(5)).toVariant();
    }
    const qsizetype width = columns.size();
    return writeRun(
        s, columns, rows.size() / width,
        [&](qsizetype i, long long run, QVariantList& out) {
            out << run;
            for (qsizetype c = 1; c < width; ++c) out << rows[i * width + c];
        },
        runId, found);
}

WriteResult FillGroupBills(const YearContext& s, const GroupRunRequest& rq, long long& runId,
                           bool* found, const BillRunProgress& progress) {
    WriteResult st;
    if (found) *found = false;
    BillKindCodes codes;
    if (!codes.read(s, st)) return st;
    QVariantList words;
    for (const int docId : codes.kinds()) words << docId << codes.word(docId, false);
    QVariantList values{rq.grpId};
    QString where = QStringLiteral("a.GrpId = ?");
    if (rq.side == GroupSide::Receivable) {
        where += QStringLiteral(" AND a.ActEffect = '1'");
        if (rq.billsOnly) where += kindCondition(kSalesBillKinds, values);
    } else if (rq.side == GroupSide::Payable) {
        where += QStringLiteral(" AND a.ActEffect = '2'");
        if (rq.billsOnly) where += kindCondition(kPurchaseBillKinds, values);
    }

    // The run is computed where its rows go, in one statement, as the
    // party's pending run is: the items listed while something of them is
    // pending as on the date, by due date and key, signed by their side,
    // each with its party's name as the masters file holds it (attached as
    // BWMst). I is streamed as the party's run streams its items (the LIMIT
    // keeps each sum from being worked out twice), in the order of the
    // group's due-date index, so that nothing is sorted: the rows are
    // numbered as they are written, and stand, and are read, by due date.
    const QString sql =
        QStringLiteral(
            "INSERT INTO BWWork.TmpBW (TmpBWId, DocPref, DocNo, DocDate, DocType, DueDate, DocAmt, "
            "BalAmt, ext, CurDate, Account) "
            "WITH I AS (SELECT a.AgA1Id, a.DocId, a.ActId, "
            "coalesce(a.DocPref, '') AS Pref, coalesce(CAST(a.DocNo AS INTEGER), 0) AS No, %1 AS "
            "Dd, %2 AS Due, %3 AS Sg, Paise(a.DocAmt) AS AmtP, Paise((SELECT SUM(b.AdjAmt) FROM "
            "AgA2 b WHERE b.AgA1Id = a.AgA1Id AND b.DocDate <= ?)) AS AdjP FROM AgA1 a WHERE "
            "a.NewId = ? AND a.OldId = ? AND a.LocId = ? AND "
            "a.DocDate <= ? AND %4 ORDER BY a.DueDate, a.AgA1Id LIMIT -1) "
            "SELECT ?, I.Pref, I.No, I.Dd, CASE WHEN I.DocId = -1 THEN 'OpBal' ELSE "
            "coalesce(W.Txt, '') END, I.Due, I.Sg * I.AmtP / 100.0, I.Sg * (I.AmtP - I.AdjP) / "
            "100.0, "
            "'', "
            "?, coalesce(N.ActName, '') FROM I LEFT JOIN temp.BWWords W ON W.Id = I.DocId LEFT "
            "JOIN BWMst.ActMst N ON N.ActId = I.ActId WHERE I.AmtP <> I.AdjP")
            .arg(kDateOf.arg(QStringLiteral("a.DocDate")), kDateOf.arg(QStringLiteral("a.DueDate")),
                 kSideSign, where);
    const QString asOn = isoOf(rq.asOn);
    const auto fill = [&](RowWriter& w, long long run, WriteResult& ws) {
        if (!writeKeyedTexts(w, QStringLiteral("BWWords"), words, ws)) return;
        QVariantList bound{asOn, s.intSelNewId, s.intSelOldId, s.intLocId, asOn};
        bound << values << run << asOn;
        w.exec(sql, bound, ws);
    };
    // SQLite attaches outside a transaction only: the masters go on before
    // the run's transaction and come off after it, whatever its outcome.
    QSqlError error;
    if (!attachDatabase(s.cnDat, s.cnMst.databaseName(), QStringLiteral("BWMst"), &error)) {
        st.fail(DbError::from(error, s.cnDat));
        return st;
    }
    st = runInYear(s, fill, runId, found, progress);
    detachDatabase(s.cnDat, QStringLiteral("BWMst"));
    return st;
}

WriteResult FillAgeingBills(const YearContext& s, long long actId, const QDate& asOn,
                            bool receivable, long long& runId, bool* found,
                            const BillRunProgress& progress) {
    WriteResult st;
    if (found) *found = false;
    BillKindCodes codes;
    if (!codes.read(s, st)) return st;
    QList<OutstandingItem> items;
    StoredDates dates;
    if (!readItems(s, QStringLiteral("a.ActId = ? AND a.ActEffect = ?"),
                   {actId, receivable ? QStringLiteral("1") : QStringLiteral("2")}, asOn,
                   QStringLiteral("a.DocDate, a.AgA1Id"), items, dates, st))
        return st;
    static const QStringList columns{QStringLiteral("TmpBWId"), QStringLiteral("DocPref"),
                                     QStringLiteral("DocNo"),   QStringLiteral("DocDate"),
                                     QStringLiteral("DocType"), QStringLiteral("DueDate"),
                                     QStringLiteral("DocAmt"),  QStringLiteral("BalAmt"),
                                     QStringLiteral("ext"),     QStringLiteral("CurDate")};
    QList<const OutstandingItem*> listed;
    int done = 0;
    for (const OutstandingItem& it : items) {
        if (progress) progress(++done, int(items.size()));
        if (!it.pending.isZero()) listed.append(&it);
    }
    const QString asOnText = isoOf(asOn);
    const auto rowOf = [&](qsizetype i, long long run, QVariantList& rows) {
        const OutstandingItem& it = *listed[i];
        rows << run << storedText(it.docPref) << it.docNo << dates.iso(it.docDate)
             << codes.word(it.docId, false) << dates.iso(it.dueDate) << it.docAmt.toVariant()
             << it.pending.toVariant() << QStringLiteral("") << asOnText;
    };
    return writeRun(s, columns, listed.size(), rowOf, runId, found);
}

WriteResult ValidateAgeingDays(const QString& age1, const QString& age2, const QString& age3) {
    WriteResult st;
    if (age1.trimmed().isEmpty() && age2.trimmed().isEmpty() && age3.trimmed().isEmpty()) {
        st.fail(UserMessage{QStringLiteral("Please enter the ageing days."), kTitleValidation,
                            MsgIcon::Information});
        return st;
    }
    const double d1 = accessVal(age1), d2 = accessVal(age2), d3 = accessVal(age3);
    if (d1 < 0 || (d1 > 0 && (d2 < 0 || d3 < 0)))
        st.fail(UserMessage{QStringLiteral("Ageing days should not be less than zero"), QString(),
                            MsgIcon::None});
    else if (d1 > 0 && d1 >= d2)
        st.fail(UserMessage{QStringLiteral("Second ageing days sould be more than first."),
                            kTitleValidation, MsgIcon::Information});
    else if (d2 > 0 && d2 >= d3)
        st.fail(UserMessage{QStringLiteral("Third ageing days sould be more than second."),
                            kTitleValidation, MsgIcon::Information});
    return st;
}

QList<QPair<QString, long long>> BillGroupNames(const YearContext& s, WriteResult& st) {
    QList<QPair<QString, long long>> out;
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("SELECT ActGrpName, ActGrpId FROM ActGrpMst WHERE "
                                          "NewId = ? AND ActGrpType IN ('ASST', 'LIAB', 'EMPY', "
                                          "'PERS') ORDER BY ActGrpName"),
                           {s.intSelNewId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return out;
    }
    while (q.next()) out.append({ZTISNullStr(q.value(0)), q.value(1).toLongLong()});
    return out;
}

QStringList BillAccountNames(const YearContext& s, WriteResult& st) {
    QStringList out;
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("SELECT ActMst.ActName FROM ActMst JOIN ActGrpMst ON "
                                          "ActMst.ActGrpId = ActGrpMst.ActGrpId WHERE "
                                          "ActMst.NewId = ? ORDER BY ActMst.ActName"),
                           {s.intSelNewId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return out;
    }
    while (q.next()) out.append(ZTISNullStr(q.value(0)));
    return out;
}

namespace {

// What every bill-wise template run shares: the template, the run as the
// selection, the work database, the destination and slots 1 to 6.
ReportRunSettings billRun(const Session& s, const QString& templateName, long long runId,
                          const BillRunOutput& output) {
    ReportRunSettings run;
    run.reportFileName = templatePath(s, templateName);
    run.windowState = 2;
    run.selectionFormula = QStringLiteral("{TmpBW.TmpBWId} = ") + QString::number(runId);
    run.dataFiles.insert(0, s.strWorkDbPath);
    switch (output.destination) {
        case OutputDestination::Printer:
            run.destination = ReportDestination::Printer;
            break;
        case OutputDestination::File:
            run.destination = ReportDestination::File;
            run.printFileName = output.fileName.trimmed();
            break;
        case OutputDestination::Screen:
        case OutputDestination::Email:
            run.destination = ReportDestination::Window;
            break;
    }
    companyAddressFormulas(s, run.formulas);
    run.formulas.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    run.formulas.insert(6, QStringLiteral("CompPhone='") + s.strCompPhone + QStringLiteral(" / ") +
                               s.strCompPhone2 + u'\'');
    return run;
}

QString slot(const QString& opening, const QString& value) {
    return opening + value + u'\'';
}

QString onDate(const QDate& d) {
    return slot(QStringLiteral("OnDate='"), d.toString(QStringLiteral("dd-MMM-yyyy")));
}

QString accountDetail(const YearContext& s, const char* column, long long actId) {
    // The column is one of the fixed names of the letter's slots.
    QSqlQuery q = runQuery(
        s.cnMst, QStringLiteral("SELECT %1 FROM ActDet WHERE ActId = ?").arg(QLatin1String(column)),
        {actId});
    return q.next() ? ZTISNullStr(q.value(0)) : QString();
}

}  // namespace

ReportRunSettings BillTemplateRun(const Session& s, const BillRunRequest& rq,
                                  const QString& accountName, long long runId,
                                  const BillRunOutput& output, const QString& rateText) {
    const QString name = rq.output == BillOutput::Adjusted ? kAdjustedBillsTemplate
                         : rq.output == BillOutput::Letter ? kBillLetterTemplate
                                                           : kPendingBillsTemplate;
    ReportRunSettings run = billRun(s, name, runId, output);
    run.formulas.insert(7, slot(QStringLiteral("AccountName='"), accountName));
    run.formulas.insert(8, onDate(rq.asOn));
    if (rq.output != BillOutput::Letter) {
        run.formulas.insert(9,
                            slot(QStringLiteral("Interest = 'Int @ "), rateText.trimmed() + u'%'));
        return run;
    }
    const char* const columns[] = {"MAdd1", "MAdd2", "MAdd3", "MCity", "MPhoneO"};
    const char* const names[] = {"ActAdd1='", "ActAdd2='", "ActAdd3='", "ActCity='", "ActPhone='"};
    for (int i = 0; i < 5; ++i)
        run.formulas.insert(9 + i,
                            slot(QLatin1String(names[i]), accountDetail(s, columns[i], rq.actId)));
    return run;
}

ReportRunSettings GroupTemplateRun(const Session& s, const GroupRunRequest& rq,
                                   const QString& groupName, long long runId,
                                   const BillRunOutput& output) {
    ReportRunSettings run = billRun(s, kGroupBillsTemplate, runId, output);
    const QString opening =
        rq.side == GroupSide::Receivable ? QStringLiteral("AccountName='Bills receivable of ")
        : rq.side == GroupSide::Payable  ? QStringLiteral("AccountName='Bills payable of ")
                                         : QStringLiteral("AccountName='Bills of ");
    run.formulas.insert(7, slot(opening, groupName));
    run.formulas.insert(8, onDate(rq.asOn));
    return run;
}

ReportRunSettings AgeingTemplateRun(const Session& s, const QString& accountName, const QDate& asOn,
                                    const QStringList& limits, long long runId,
                                    const BillRunOutput& output) {
    ReportRunSettings run = billRun(s, kAgeingBillsTemplate, runId, output);
    run.formulas.insert(7, slot(QStringLiteral("AccountName='"), accountName));
    run.formulas.insert(8, onDate(asOn));
    const QString a = limits.value(0), b = limits.value(1), c = limits.value(2);
    const QString names[] = {QStringLiteral("Days1='"), QStringLiteral("Days2='"),
                             QStringLiteral("Days3='")};
    for (int i = 0; i < 3; ++i)
        run.formulas.insert(9 + i, slot(names[i], QString::number(accessVal(limits.value(i)))));
    run.formulas.insert(13, slot(QStringLiteral("txtAmt1='below "), a));
    run.formulas.insert(14, slot(QStringLiteral("txtAmt2='"), a + QStringLiteral(" to ") + b));
    run.formulas.insert(15, slot(QStringLiteral("txtAmt3='"), b + QStringLiteral(" to ") + c));
    run.formulas.insert(16, slot(QStringLiteral("txtAmt4='above "), c));
    return run;
}

QString BillReportFailure(const ReportError& e, const ReportRunSettings& run) {
    return FinalPrintFailure(QStringLiteral("(Reporting) "), e, run);
}

}  // namespace hal
