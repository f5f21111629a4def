#include "excise/excise_ledger.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "core/work_run.h"
#include "excise/excise_reports.h"
#include "platform/write_unit.h"

namespace hal::excise {

namespace {

const WorkTable kLedgerTable{QStringLiteral("TempExLedger"), QStringLiteral("RunId")};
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

// Party names of the accounts, one read of the masters.
QHash<long long, QString> partyNames(const Session& s, const QList<long long>& ids,
                                     WriteResult& st) {
    QHash<long long, QString> names;
    QSqlQuery q(s.cnMst);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("Select ActName from ActMst where ActId = ?"))) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return names;
    }
    for (long long id : ids) {
        if (names.contains(id)) continue;
        q.addBindValue(id);
        if (!q.exec()) {
            st.fail(DbError::from(q.lastError(), s.cnMst));
            return names;
        }
        names.insert(id, q.next() ? q.value(0).toString() : QString());
    }
    return names;
}

}  // namespace

ExciseLedger FillExciseLedger(const Session& s, const QDate& from, const QDate& to,
                              const LedgerFilter& filter, Prompter& prompter, WriteResult& st) {
    ExciseLedger l;
    l.from = from;
    l.to = to;
    l.opening = cenvatOpenings(s, from, prompter);
    // A document number above 0 keeps that document's rows alone.
    const long long docNo = filter.docNo > 0 ? filter.docNo : 0;
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral(
            "Select Ex1Id, ExDocId, DocType, ExDocPref, ExDocNo, ExDocDate, ExActId, ExAmt, ETAmt, "
            "HEAmt, IsPay from EX1 where NewId = ? And OldId = ? And ExDocDate >= ? And "
            "ExDocDate <= ? And (? = 0 Or (coalesce(ExDocPref,'') = ? And ExDocNo = ?)) "
            "Order By ExDocDate, ExDocNo, Ex1Id"),
        {s.intSelNewId, s.intSelOldId, from.toString(Qt::ISODate), to.toString(Qt::ISODate), docNo,
         filter.prefix.trimmed(), docNo});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        RecalcLedgerBalances(l);
        return l;
    }
    QList<long long> parties;
    // Amounts are stored as numbers: read as such, not through their text.
    auto amount = [&q](int i) { return Money::fromDouble(q.value(i).toDouble()); };
    while (q.next()) {
        LedgerRow r;
        r.ex1Id = q.value(0).toLongLong();
        r.docId = q.value(1).toInt();
        r.docType = q.value(2).toString();
        r.docNo = q.value(3).toString() + q.value(4).toString();
        const QString day = q.value(5).toString();
        r.date = QDate(QStringView(day).left(4).toInt(), QStringView(day).mid(5, 2).toInt(),
                       QStringView(day).mid(8, 2).toInt());
        parties << q.value(6).toLongLong();
        const DutyAmounts duty{amount(7), amount(8), amount(9)};
        // Sales and the debit entries take from the credit; the rest give to it.
        if (r.docId == kExciseSaleKind || r.docId == kDebitEntryKind)
            r.debit = duty;
        else
            r.credit = duty;
        if (r.docId != kExcisePurchaseKind)
            r.consider = q.value(10).toString().trimmed().toUpper() == QLatin1String("1")
                             ? kConsiderYes
                             : kConsiderNo;
        l.rows.append(std::move(r));
    }
    const QHash<long long, QString> names = partyNames(s, parties, st);
    for (int i = 0; i < l.rows.size(); ++i) l.rows[i].party = names.value(parties[i]);
    RecalcLedgerBalances(l);
    return l;
}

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
        if (!w.updateRow(QStringLiteral("EX1"), QStringLiteral("Ex1Id"), r.ex1Id, v, st)) return st;
    }
    if (!unit.commit()) st.fail(unit.error());
    return st;
}

WriteResult WriteLedgerRun(const Session& s, const ExciseLedger& l, long long& runId) {
    return ReplaceWorkRun(s.cnWork, kLedgerTable, runId,
                          [&](RowWriter& work, long long run, WriteResult& st) {
                              QVariantList values;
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
                                      bool preview, Prompter& prompter) {
    ReportRunSettings r;
    r.reportFileName = templatePath(s, QStringLiteral("RptExLedger.rpt"));
    r.selectionFormula = QStringLiteral("{TempExLedger.RunId} = ") + QString::number(runId);
    r.destination = preview ? ReportDestination::Window : ReportDestination::Printer;
    exciseCompanyFormulas(s, r.formulas, prompter);
    cenvatOpeningFormulas(l.opening, r.formulas);
    r.formulas.insert(10, QStringLiteral("Daterange = 'Report For the Month ") +
                              l.from.toString(QStringLiteral("MMM-yyyy")) + u'\'');
    addDataFiles(r.dataFiles, s, DataFile::Work, 0, 0);
    return r;
}

}  // namespace hal::excise
