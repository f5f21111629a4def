#include "accounts/bill_outstanding.h"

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
#include "platform/sql_functions.h"

namespace hal {

namespace {

QString isoOf(const QDate& d) {
    return d.toString(Qt::ISODate);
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

OutstandingItem itemOf(const QSqlQuery& q) {
    OutstandingItem it;
    it.agA1Id = q.value(0).toLongLong();
    it.docId = q.value(1).toInt();
    it.docPref = q.value(2).toString();
    it.docNo = q.value(3).toLongLong();
    it.docDate = QDate::fromString(q.value(4).toString().left(10), Qt::ISODate);
    it.dueDate = QDate::fromString(q.value(5).toString().left(10), Qt::ISODate);
    it.actId = q.value(6).toLongLong();
    it.credit = q.value(7).toString().trimmed() == QLatin1String("2");
    it.docAmt = Money::fromVariant(q.value(8));
    it.pending = it.docAmt - Money::fromVariant(q.value(9));
    return it;
}

QString documentKey(int docId, const QString& pref, long long docNo, const QString& effect) {
    return QString::number(docId) + u'|' + pref.trimmed().toUpper() + u'|' +
           QString::number(docNo) + u'|' + effect.trimmed();
}

// The total each document of the account recorded when it adjusted other
// items (the amount of its first adjustment), by document and side.
bool readDocumentTotals(const Session& s, long long actId, QHash<QString, Money>& out,
                        WriteResult& st) {
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("SELECT DocId, DocPref, DocNo, ActEffect, DocAmt FROM "
                                          "AgA2 WHERE ActId = ? AND NewId = ? AND OldId = ? "
                                          "ORDER BY AgA2Id"),
                           {actId, s.intSelNewId, s.intSelOldId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return false;
    }
    while (q.next()) {
        const QString key = documentKey(q.value(0).toInt(), q.value(1).toString(),
                                        q.value(2).toLongLong(), q.value(3).toString());
        if (!out.contains(key)) out.insert(key, Money::fromVariant(q.value(4)));
    }
    return true;
}

// Reads the items of the selected company and year dated up to asOn that
// `where` (conditions of the caller's code on the alias a) selects.
bool readItems(const Session& s, const QString& where, QVariantList values, const QDate& asOn,
               const QString& orderBy, QList<OutstandingItem>& out, WriteResult& st) {
    const QString sql = QLatin1String(kItemColumns) +
                        QStringLiteral(
                            "FROM AgA1 a WHERE a.NewId = ? AND a.OldId = ? AND "
                            "a.LocId = ? AND a.DocDate <= ? AND ") +
                        where + QStringLiteral(" ORDER BY ") + orderBy;
    values =
        QVariantList{isoOf(asOn), s.intSelNewId, s.intSelOldId, s.intLocId, isoOf(asOn)} + values;
    QSqlQuery q = runQuery(s.cnDat, sql, values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return false;
    }
    while (q.next()) out.append(itemOf(q));
    return true;
}

// " AND a.DocId IN (...)" of a fixed kind list, its numbers bound.
QString kindCondition(const QString& kinds, QVariantList& values) {
    QString placeholders;
    BindNumberList(kinds, &placeholders, &values);
    return QStringLiteral(" AND a.DocId IN (") + placeholders + u')';
}

bool inKinds(const QString& kinds, int docId) {
    static const QHash<QString, QSet<int>> sets = [] {
        QHash<QString, QSet<int>> m;
        for (const QString& list : {kSalesBillKinds, kPurchaseBillKinds}) {
            QSet<int> ids;
            for (const QString& n : list.split(u',')) ids.insert(n.toInt());
            m.insert(list, ids);
        }
        return m;
    }();
    return sets.value(kinds).contains(docId);
}

// Writes the rows of a run in one transaction that takes its number; with no
// row the previous run goes and runId becomes 0.
WriteResult writeRun(const Session& s, const QStringList& columns, QVariantList rows,
                     long long& runId, bool* found) {
    if (found) *found = !rows.isEmpty();
    if (rows.isEmpty()) {
        WriteResult st = DeleteWorkRun(s.cnWork, kTmpBWTable, runId);
        if (st) runId = 0;
        return st;
    }
    const int width = int(columns.size());
    return ReplaceWorkRun(s.cnWork, kTmpBWTable, runId,
                          [&](RowWriter& work, long long run, WriteResult& w) {
                              for (int i = 0; i < rows.size(); i += width) rows[i] = run;
                              work.insertRows(kTmpBWTable.table, columns, rows, w);
                          });
}

Money signedFor(const OutstandingItem& it, Money amount) {
    return it.credit ? -amount : amount;
}

}  // namespace

bool BillKindCodes::read(const Session& s, WriteResult& st) {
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

bool ValidateInterestRate(bool ticked, const QString& rateText, Prompter& prompter) {
    if (!ticked || accessVal(rateText) > 0) return true;
    prompter.message(kNoRateText, kHelpTitle, MsgIcon::Information);
    return false;
}

double BillInterest(int docId, Money balance, const QDate& due, const QDate& asOn, double rate) {
    const qint64 days = due.isValid() && asOn.isValid() ? due.daysTo(asOn) : 0;
    if (days <= 0) return 0;
    const double interest = double(days) * balance.toDouble() * rate / 100.0 / 365.0;
    if (inKinds(kSalesBillKinds, docId)) return interest;
    if (inKinds(kPurchaseBillKinds, docId)) return -interest;
    return 0;
}

WriteResult FillPendingBills(const Session& s, const BillRunRequest& rq, long long& runId,
                             bool* found, const BillRunProgress& progress) {
    WriteResult st;
    if (found) *found = false;
    BillKindCodes codes;
    if (!codes.read(s, st)) return st;
    QVariantList values{rq.actId};
    QString where = QStringLiteral("a.ActId = ?");
    if (rq.bills == BillsOption::Sales) where += kindCondition(kSalesBillKinds, values);
    if (rq.bills == BillsOption::Purchase) where += kindCondition(kPurchaseBillKinds, values);
    QList<OutstandingItem> items;
    if (!readItems(s, where, values, rq.asOn, QStringLiteral("a.AgA1Id"), items, st)) return st;
    QHash<QString, Money> totals;
    if (!readDocumentTotals(s, rq.actId, totals, st)) return st;

    static const QStringList columns{
        QStringLiteral("TmpBWId"),  QStringLiteral("DocPref"),  QStringLiteral("DocNo"),
        QStringLiteral("DocDate"),  QStringLiteral("DocType"),  QStringLiteral("DueDate"),
        QStringLiteral("DocAmt"),   QStringLiteral("BalAmt"),   QStringLiteral("ext"),
        QStringLiteral("CurDate"),  QStringLiteral("Interest"), QStringLiteral("Account"),
        QStringLiteral("DocPrefA"), QStringLiteral("DocNoA"),   QStringLiteral("DocDateA"),
        QStringLiteral("DocTypeA"), QStringLiteral("AdjAmt")};
    QVariantList rows;
    int done = 0;
    for (const OutstandingItem& it : items) {
        if (progress) progress(++done, int(items.size()));
        if (it.pending.isZero()) continue;
        // A document that settled other items shows its whole amount.
        const Money total = totals.value(documentKey(
            it.docId, it.docPref, it.docNo, it.credit ? QStringLiteral("2") : QStringLiteral("1")));
        const Money docAmt = it.docAmt < total ? total : it.docAmt;
        const Money balance = signedFor(it, it.pending);
        const double interest =
            rq.withInterest ? BillInterest(it.docId, balance, it.dueDate, rq.asOn, rq.rate) : 0;
        rows << QVariant(0) << storedText(it.docPref) << it.docNo << isoOf(it.docDate)
             << codes.word(it.docId, true) << isoOf(it.dueDate) << signedFor(it, docAmt).toVariant()
             << balance.toVariant() << QStringLiteral("") << isoOf(rq.asOn) << interest
             << QStringLiteral("") << QStringLiteral("") << 0 << isoOf(rq.runDate)
             << QStringLiteral("") << 0.0;
    }
    return writeRun(s, columns, rows, runId, found);
}

WriteResult FillAdjustedBills(const Session& s, const BillRunRequest& rq, long long& runId,
                              bool* found, const BillRunProgress& progress) {
    WriteResult st;
    if (found) *found = false;
    BillKindCodes codes;
    if (!codes.read(s, st)) return st;
    QList<OutstandingItem> items;
    if (!readItems(s, QStringLiteral("a.ActId = ?"), {rq.actId}, rq.asOn,
                   QStringLiteral("a.AgA1Id"), items, st))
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
             << isoOf(it->docDate) << codes.word(it->docId, false) << isoOf(it->dueDate)
             << it->docAmt.toVariant() << it->pending.toVariant() << QStringLiteral("")
             << ZTISNullStr(q.value(1)) << q.value(2).toLongLong() << q.value(3).toString().left(10)
             << codes.code(q.value(4).toInt()) << Money::fromVariant(q.value(5)).toVariant();
    }
    return writeRun(s, columns, rows, runId, found);
}

WriteResult FillGroupBills(const Session& s, const GroupRunRequest& rq, long long& runId,
                           bool* found, const BillRunProgress& progress) {
    WriteResult st;
    if (found) *found = false;
    BillKindCodes codes;
    if (!codes.read(s, st)) return st;
    QVariantList values{rq.grpId};
    QString where = QStringLiteral("a.GrpId = ?");
    if (rq.side == GroupSide::Receivable) {
        where += QStringLiteral(" AND a.ActEffect = '1'");
        if (rq.billsOnly) where += kindCondition(kSalesBillKinds, values);
    } else if (rq.side == GroupSide::Payable) {
        where += QStringLiteral(" AND a.ActEffect = '2'");
        if (rq.billsOnly) where += kindCondition(kPurchaseBillKinds, values);
    }
    QList<OutstandingItem> items;
    if (!readItems(s, where, values, rq.asOn, QStringLiteral("a.DueDate, a.AgA1Id"), items, st))
        return st;

    static const QStringList columns{
        QStringLiteral("TmpBWId"), QStringLiteral("DocPref"), QStringLiteral("DocNo"),
        QStringLiteral("DocDate"), QStringLiteral("DocType"), QStringLiteral("DueDate"),
        QStringLiteral("DocAmt"),  QStringLiteral("BalAmt"),  QStringLiteral("ext"),
        QStringLiteral("CurDate"), QStringLiteral("Account")};
    QHash<long long, QString> names;
    QVariantList rows;
    int done = 0;
    for (const OutstandingItem& it : items) {
        if (progress) progress(++done, int(items.size()));
        if (it.pending.isZero()) continue;
        if (!names.contains(it.actId)) {
            QSqlQuery n = runQuery(s.cnMst,
                                   QStringLiteral("SELECT ActName FROM ActMst WHERE "
                                                  "ActId = ?"),
                                   {it.actId});
            if (!n.isActive()) {
                st.fail(DbError::from(n.lastError(), s.cnMst));
                return st;
            }
            names.insert(it.actId, n.next() ? ZTISNullStr(n.value(0)) : QString());
        }
        const QString kind = it.docId == -1 ? QStringLiteral("OpBal") : codes.word(it.docId, false);
        rows << QVariant(0) << storedText(it.docPref) << it.docNo << isoOf(it.docDate) << kind
             << isoOf(it.dueDate) << signedFor(it, it.docAmt).toVariant()
             << signedFor(it, it.pending).toVariant() << QStringLiteral("") << isoOf(rq.asOn)
             << storedText(names.value(it.actId));
    }
    return writeRun(s, columns, rows, runId, found);
}

WriteResult FillAgeingBills(const Session& s, long long actId, const QDate& asOn, bool receivable,
                            long long& runId, bool* found, const BillRunProgress& progress) {
    WriteResult st;
    if (found) *found = false;
    BillKindCodes codes;
    if (!codes.read(s, st)) return st;
    QList<OutstandingItem> items;
    if (!readItems(s, QStringLiteral("a.ActId = ? AND a.ActEffect = ?"),
                   {actId, receivable ? QStringLiteral("1") : QStringLiteral("2")}, asOn,
                   QStringLiteral("a.DocDate, a.AgA1Id"), items, st))
        return st;
    static const QStringList columns{QStringLiteral("TmpBWId"), QStringLiteral("DocPref"),
                                     QStringLiteral("DocNo"),   QStringLiteral("DocDate"),
                                     QStringLiteral("DocType"), QStringLiteral("DueDate"),
                                     QStringLiteral("DocAmt"),  QStringLiteral("BalAmt"),
                                     QStringLiteral("ext"),     QStringLiteral("CurDate")};
    QVariantList rows;
    int done = 0;
    for (const OutstandingItem& it : items) {
        if (progress) progress(++done, int(items.size()));
        if (it.pending.isZero()) continue;
        rows << QVariant(0) << storedText(it.docPref) << it.docNo << isoOf(it.docDate)
             << codes.word(it.docId, false) << isoOf(it.dueDate) << it.docAmt.toVariant()
             << it.pending.toVariant() << QStringLiteral("") << isoOf(asOn);
    }
    return writeRun(s, columns, rows, runId, found);
}

bool ValidateAgeingDays(const QString& age1, const QString& age2, const QString& age3,
                        Prompter& prompter) {
    if (age1.trimmed().isEmpty() && age2.trimmed().isEmpty() && age3.trimmed().isEmpty()) {
        prompter.message(QStringLiteral("Please enter the ageing days."), kTitleValidation,
                         MsgIcon::Information);
        return false;
    }
    const double d1 = accessVal(age1), d2 = accessVal(age2), d3 = accessVal(age3);
    if (d1 < 0 || (d1 > 0 && (d2 < 0 || d3 < 0))) {
        prompter.message(QStringLiteral("Ageing days should not be less than zero"), QString(),
                         MsgIcon::None);
        return false;
    }
    if (d1 > 0 && d1 >= d2) {
        prompter.message(QStringLiteral("Second ageing days sould be more than first."),
                         kTitleValidation, MsgIcon::Information);
        return false;
    }
    if (d2 > 0 && d2 >= d3) {
        prompter.message(QStringLiteral("Third ageing days sould be more than second."),
                         kTitleValidation, MsgIcon::Information);
        return false;
    }
    return true;
}

QList<QPair<QString, long long>> BillGroupNames(const Session& s, WriteResult& st) {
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

QStringList BillAccountNames(const Session& s, WriteResult& st) {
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

QString accountDetail(const Session& s, const char* column, long long actId) {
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
