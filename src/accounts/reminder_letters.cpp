/*
 * Lists the debtors who owe money on a date, stores the ticked ones as a run of the work table and
 * describes the print of that run. The balance shown in the list is the one written to the run; it
 * is not worked out again. The run id that BuildRemLetRun leaves in runId is what
 * ReminderTemplateRun needs to select the letters, so the run is built first.
 */
#include "accounts/reminder_letters.h"

#include <QSqlError>
#include <QSqlQuery>

#include "accounts/account_balances.h"
#include "accounts/final_text_pages.h"
#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "platform/database.h"

namespace hal {

namespace {

constexpr long long kSundryDebtorsGroup = 4;

}  // namespace

QList<ReminderDebtor> ListDebtors(const YearContext& s, const QDate& asOn, WriteResult& st) {
    QList<ReminderDebtor> out;
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("SELECT ActId, ActName FROM ActMst WHERE ActGrpId = ? "
                                          "AND NewId = ? ORDER BY ActName, ActId"),
                           {kSundryDebtorsGroup, s.intSelNewId});
    // An inactive query means that the read failed, which must not pass for a group without
    // debtors.
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return out;
    }
    // Every account's closing balance in one grouped read: the opening
    // balance and the documents up to and including the date.
    WriteResult read;
    // The balances are keyed by account id, so the loop below looks each debtor up without a query
    // of its own.
    const QHash<long long, AccountSides> sides =
        AllAccountSides(s.cnDat, s.intSelNewId, s.intSelOldId, QDate(), asOn, true, read);
    if (!read) {
        st.fail(DbError{-1, read.error.description, QStringLiteral("ListDebtors")});
        return out;
    }
    while (q.next()) {
        const long long actId = q.value(0).toLongLong();
        const Money balance = sides.value(actId).net();
        // A debit is positive: a net of 1500 is listed, while 0 or a credit of -200 is left out.
        if (balance > Money()) out.append({ZTISNullStr(q.value(1)), balance, actId});
    }
    return out;
}

WriteResult BuildRemLetRun(const YearContext& s, const QList<ReminderDebtor>& ticked,
                           long long& runId) {
    static const QStringList columns{QStringLiteral("RemLetId"), QStringLiteral("ActId"),
                                     QStringLiteral("DrBal")};
    return ReplaceWorkRun(s.cnWork, kRemLetTable, runId,
                          [&](RowWriter& work, long long run, WriteResult& w) {
                              // The values lie flat, three per party in the order of `columns`, so
                              // two parties give six values. The run number comes from the
                              // callback because it is not known earlier.
                              QVariantList rows;
                              for (const ReminderDebtor& d : ticked)
                                  rows << run << d.actId << d.balance.toVariant();
                              if (!rows.isEmpty())
                                  work.insertRows(kRemLetTable.table, columns, rows, w);
                          });
}

QString ReminderTemplate(int layout) {
    switch (layout) {
        case 2:
            return QStringLiteral("RptRemLetPlain.Rpt");
        case 3:
            return QStringLiteral("RptRemLet5X6.Rpt");
        // Layout 1 comes here, and so does any number without a template of its own.
        default:
            return QStringLiteral("RptRemLet.Rpt");
    }
}

ReportRunSettings ReminderTemplateRun(const Session& s, int layout, long long runId,
                                      const QDate& asOn, bool toPrinter) {
    ReportRunSettings run;
    run.reportFileName = templatePath(s, ReminderTemplate(layout));
    run.windowState = 2;
    // The work table can hold other runs; for run 12 the formula is "{RemLet.RemLetId} = 12",
    // which keeps their letters out.
    run.selectionFormula = QStringLiteral("{RemLet.RemLetId} = ") + QString::number(runId);
    run.destination = toPrinter ? ReportDestination::Printer : ReportDestination::Window;
    addDataFiles(run.dataFiles, s, DataFile::Work, 0, 0);
    addDataFiles(run.dataFiles, s, DataFile::Masters, 1, 2);
    companyFormulas(s, run.formulas);
    // Slot 8 follows the company's slots 1 to 7. The date goes in as quoted text, such as OnDate =
    // '31-03-2024'.
    run.formulas.insert(
        8, QStringLiteral("OnDate = '") + asOn.toString(QStringLiteral("dd-MM-yyyy")) + u'\'');
    return run;
}

QString ReminderPrintFailure(const ReportError& e, const ReportRunSettings& run) {
    return FinalPrintFailure(kRemLetPrintLabel, e, run);
}

}  // namespace hal
