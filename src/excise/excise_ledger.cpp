/*
 * Builds the CENVAT ledger of a period from the register table EX1, works out its running balances
 * and writes the clerk's marks back. FillExciseLedger reads the opening and the rows into an
 * ExciseLedger, and RecalcLedgerBalances derives balances, totals and closing from them;
 * typeConsider changes a mark and recalculates, so the figures follow the rows. SaveLedgerConsider
 * stores the marks in the year file. For printing, WriteLedgerRun must come before
 * LedgerPrintSettings, whose selection needs the run's number.
 */
#include "excise/excise_ledger.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVarLengthArray>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "core/work_run.h"
#include "excise/excise_reports.h"
#include "platform/raw_rows.h"
#include "platform/write_unit.h"

namespace hal::excise {

namespace {

const WorkTable kLedgerTable{QStringLiteral("TempExLedger"), QStringLiteral("RunId")};
// The order is that of the 16 values WriteLedgerRun streams for a row; a column added or moved
// here must be added or moved there too, or amounts land under the wrong name.
const QStringList kLedgerColumns{
    QStringLiteral("RunId"),    QStringLiteral("SrNo"),    QStringLiteral("DocType"),
    QStringLiteral("DocNo"),    QStringLiteral("DocDate"), QStringLiteral("Party"),
    QStringLiteral("ExCr"),     QStringLiteral("EDCr"),    QStringLiteral("HECr"),
    QStringLiteral("ExDr"),     QStringLiteral("EDDr"),    QStringLiteral("HEDr"),
    QStringLiteral("Consider"), QStringLiteral("ExBal"),   QStringLiteral("EDBal"),
    QStringLiteral("HEBal")};

DutyAmounts operator+(const DutyAmounts& a, const DutyAmounts& b) {
    return {a.ex + b.ex, a.et + b.et, a.he + b.he};
}

DutyAmounts operator-(const DutyAmounts& a, const DutyAmounts& b) {
    return {a.ex - b.ex, a.et - b.et, a.he - b.he};
}

// Party names of the accounts, each read once from the masters as the rows
// name it; a failed read is kept in `st` and leaves the names empty.
class PartyNames {
  public:
    PartyNames(const Session& s, WriteResult& st) : cn_(s.cnMst), q_(s.cnMst), st_(st) {
        q_.setForwardOnly(true);
        if (!q_.prepare(QStringLiteral("Select ActName from ActMst where ActId = ?"))) fail();
    }
    QString of(long long id) {
        auto it = names_.constFind(id);
        if (it != names_.constEnd()) return *it;
        QString name;
        // After a failure no further query is run: the error is noted once and the parties not yet
        // read stay empty.
        if (!failed_) {
            q_.addBindValue(id);
            if (!q_.exec())
                fail();
            else if (q_.next())
                name = q_.value(0).toString();
            q_.finish();
        }
        // Empty names are kept as well, so an account missing from ActMst is looked up once and
        // not again for each of its rows.
        names_.insert(id, name);
        return name;
    }

  private:
    void fail() {
        st_.fail(DbError::from(q_.lastError(), cn_));
        failed_ = true;
    }

    QSqlDatabase cn_;
    QSqlQuery q_;
    WriteResult& st_;
    bool failed_ = false;
    QHash<long long, QString> names_;
};

}  // namespace

// The document number is bound twice. As 0 it makes the filter's first test true, so the whole
// period passes and the prefix is ignored; as 12 with prefix "A" it keeps the period's rows
// numbered 12 under "A". A negative number counts as 0.
ExciseLedger FillExciseLedger(const Session& s, const QDate& from, const QDate& to,
                              const LedgerFilter& filter, WriteResult& st) {
    ExciseLedger l;
    l.from = from;
    l.to = to;
    l.opening = cenvatOpenings(s, from, st);
    // A document number above 0 keeps that document's rows alone.
    const long long docNo = filter.docNo > 0 ? filter.docNo : 0;
    // Stepped straight through SQLite: a year's register has its rows by the
    // hundred thousand, each read once.
    RawRows q(s.cnDat,
              QStringLiteral(
                  "Select Ex1Id, ExDocId, DocType, ExDocPref, ExDocNo, ExDocDate, ExActId, ExAmt, "
                  "ETAmt, HEAmt, IsPay from EX1 where NewId = ? And "
                  "OldId = ? And ExDocDate >= ? And ExDocDate <= ? And (? = 0 Or "
                  "(coalesce(ExDocPref,'') = ? And ExDocNo = ?)) Order By ExDocDate, ExDocNo, "
                  "Ex1Id"),
              {s.intSelNewId, s.intSelOldId, from.toString(Qt::ISODate), to.toString(Qt::ISODate),
               docNo, filter.prefix.trimmed(), docNo});
    {
        // The register's size bounds the period's rows: the list is made
        // once at that size rather than grown and copied row by row (room
        // left unused is never touched).
        RawRows count(s.cnDat, QStringLiteral("Select count(*) from EX1"));
        if (count.next()) l.rows.reserve(qsizetype(count.int64(0)));
    }
    PartyNames parties(s, st);
    // Amounts are stored as numbers: read as such, not through their text.
    auto amount = [&q](int i) { return Money::fromDouble(q.real(i)); };
    // A year's rows fall on a few hundred days: each day is read once.
    QByteArray lastDay;
    QDate lastDate;
    RawTextPool docTypes;
    QVarLengthArray<char, 64> docNoBytes;
    while (q.next()) {
        LedgerRow r;
        r.ex1Id = q.int64(0);
        r.docId = int(q.int64(1));
        r.docType = docTypes.of(q, 2);
        // Prefix and number joined as stored, made a text once.
        const QLatin1StringView pref = q.latin1(3), no = q.latin1(4);
        docNoBytes.resize(0);
        docNoBytes.append(pref.data(), pref.size());
        docNoBytes.append(no.data(), no.size());
        // The views merely name raw bytes; decoding them as UTF-8 here keeps letters beyond ASCII
        // in a prefix. Prefix "EX/" and number 45 give "EX/45".
        r.docNo = QString::fromUtf8(docNoBytes.constData(), docNoBytes.size());
        const QLatin1StringView day = q.latin1(5);
        if (day != QLatin1StringView(lastDay)) {
            // A copy of the bytes, as the view owns none and the next row is compared with this
            // day.
            lastDay = QByteArray(day.data(), day.size());
            const QString text(day);
            // The text is cut by position: "2024-04-15" gives year 2024 from places 0 to 3, month
            // 4 from places 5 and 6, day 15 from places 8 and 9.
            lastDate = QDate(QStringView(text).left(4).toInt(), QStringView(text).mid(5, 2).toInt(),
                             QStringView(text).mid(8, 2).toInt());
        }
        r.date = lastDate;
        r.party = parties.of(q.int64(6));
        const DutyAmounts duty{amount(7), amount(8), amount(9)};
        // Sales and the debit entries take from the credit; the rest give to it.
        if (r.docId == kExciseSaleKind || r.docId == kDebitEntryKind)
            r.debit = duty;
        else
            r.credit = duty;
        // Purchases keep an empty mark. For the other kinds "1" reads as YES and anything else, an
        // empty IsPay included, as NO.
        if (r.docId != kExcisePurchaseKind)
            r.consider =
                q.latin1(10).trimmed() == QLatin1StringView("1") ? kConsiderYes : kConsiderNo;
        l.rows.append(std::move(r));
    }
    // A read that breaks off midway would give the balances of half a period, so the rows are
    // dropped; the recalculation then leaves zero totals and a closing equal to the opening.
    if (!q.ok()) {
        st.fail(q.error());
        l.rows.clear();
        RecalcLedgerBalances(l);
        return l;
    }
    RecalcLedgerBalances(l);
    return l;
}

// With an opening of 1000, a purchase of 200 gives 1200, a sale of 300 marked YES gives 900, and a
// sale of 100 marked NO leaves 900. The debit total is still 400, so opening plus credits less
// debits need not equal the closing. The rows must already be in ledger order.
void RecalcLedgerBalances(ExciseLedger& l) {
    DutyAmounts bal = l.opening;
    l.creditTotal = l.debitTotal = DutyAmounts{};
    for (LedgerRow& r : l.rows) {
        if (r.docId == kExcisePurchaseKind) bal = bal + r.credit;
        if (r.docId == kExciseSaleKind && r.consider == kConsiderYes) bal = bal - r.debit;
        r.balance = bal;
        l.creditTotal = l.creditTotal + r.credit;
        l.debitTotal = l.debitTotal + r.debit;
    }
    l.closing = bal;
}

// The bounds are tested before the row is touched, as the grid's opening row arrives as i = -1.
// The whole ledger is recalculated because one mark can move the balance of its own row and of the
// rows below.
bool typeConsider(ExciseLedger& l, int i, QChar key) {
    if (i < 0 || i >= l.rows.size() || l.rows[i].docId != kExciseSaleKind) return false;
    const QChar k = key.toUpper();
    if (k != u'Y' && k != u'N') return false;
    l.rows[i].consider = k == u'Y' ? kConsiderYes : kConsiderNo;
    RecalcLedgerBalances(l);
    return true;
}

WriteResult SaveLedgerConsider(const Session& s, const ExciseLedger& l) {
    WriteResult st;
    WriteUnit unit(s.cnDat, QStringLiteral("ledger_consider"));
    if (!unit.active()) {
        st.fail(unit.error());
        return st;
    }
    RowWriter w(s.cnDat);
    for (const LedgerRow& r : l.rows) {
        RowValues v;
        v.set(QStringLiteral("IsPay"),
              r.consider == kConsiderYes ? QStringLiteral("1") : QStringLiteral("2"));
        // Returning here skips the commit, and that is what takes back the rows already updated.
        if (!w.updateRow(QStringLiteral("EX1"), QStringLiteral("Ex1Id"), r.ex1Id, v, st)) return st;
    }
    if (!unit.commit()) st.fail(unit.error());
    return st;
}

WriteResult WriteLedgerRun(const Session& s, const ExciseLedger& l, long long& runId) {
    return ReplaceWorkRun(s.cnWork, kLedgerTable, runId,
                          [&](RowWriter& work, long long run, WriteResult& st) {
                              QVariantList values;
                              // SrNo is raised before it is written, so the first register row is
                              // 1; the opening is not a row of the run and reaches the report
                              // through its formulas.
                              int srNo = 0;
                              for (const LedgerRow& r : l.rows)
                                  values << run << ++srNo << r.docType << r.docNo
                                         << r.date.toString(QStringLiteral("dd-MM-yyyy")) << r.party
                                         << r.credit.ex.toVariant() << r.credit.et.toVariant()
                                         << r.credit.he.toVariant() << r.debit.ex.toVariant()
                                         << r.debit.et.toVariant() << r.debit.he.toVariant()
                                         << r.consider << r.balance.ex.toVariant()
                                         << r.balance.et.toVariant() << r.balance.he.toVariant();
                              if (!values.isEmpty())
                                  work.insertRows(kLedgerTable.table, kLedgerColumns, values, st);
                          });
}

WriteResult DeleteLedgerRun(const Session& s, long long runId) {
    return DeleteWorkRun(s.cnWork, kLedgerTable, runId);
}

ReportRunSettings LedgerPrintSettings(const Session& s, const ExciseLedger& l, long long runId,
                                      bool preview, WriteResult& notes) {
    ReportRunSettings r;
    r.windowState = 2;  // the viewer options: a maximised preview
    r.reportFileName = templatePath(s, QStringLiteral("RptExLedger.rpt"));
    // This ties the report to one run of the shared work table: run 7 gives "{TempExLedger.RunId}
    // = 7".
    r.selectionFormula = QStringLiteral("{TempExLedger.RunId} = ") + QString::number(runId);
    r.destination = preview ? ReportDestination::Window : ReportDestination::Printer;
    exciseCompanyFormulas(s, r.formulas, notes);
    cenvatOpeningFormulas(l.opening, r.formulas);
    // The month comes from the ledger's start date: a period from 1 April 2024 prints "Report For
    // the Month Apr-2024". The closing quote ends the formula's text.
    r.formulas.insert(10, QStringLiteral("Daterange = 'Report For the Month ") +
                              l.from.toString(QStringLiteral("MMM-yyyy")) + u'\'');
    addDataFiles(r.dataFiles, s, DataFile::Work, 0, 0);
    return r;
}

}  // namespace hal::excise
