/*
 * Builds the trial balance and the schedule of one group as runs of a work table, and turns a run
 * into text pages or template settings. A build reads the accounts from the masters, then their
 * closing balances from the year file, and replaces the old run last. Printing finds the rows by
 * rq.runId, so the build has to come first. Trial balance and schedule share WriteTBText and
 * differ there by rq.scheduleOf, which is empty for the trial balance. Throughout, a positive
 * amount is a debit and a negative one a credit.
 */
#include "accounts/trial_balance.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

#include "accounts/account_balances.h"
#include "accounts/final_text_pages.h"
#include "accounts/ledger_outputs.h"
#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "printing/print_settings.h"
#include "printing/text_primitives.h"
#include "printing/text_print_file.h"
#include "printing/text_print_job.h"

namespace hal {

namespace {

// The group id travels with the account because it is stored in the run, where WriteTBText uses it
// to find the group breaks.
struct TBAccount {
    long long actId = 0;
    long long grpId = 0;
};

// Appends either the accounts that have a group, by group and name, or those with group 0, by
// name. False means that the read failed and st holds the error; finding no accounts is a success.
bool readTBAccounts(const YearContext& s, bool grouped, QList<TBAccount>& out, WriteResult& st) {
    QSqlQuery q = runQuery(
        s.cnMst,
        grouped ? QStringLiteral("SELECT ActId, ActGrpId FROM ActMst WHERE ActGrpId <> 0 AND "
                                 "NewId = ? ORDER BY ActGrpId, ActName")
                : QStringLiteral("SELECT ActId, ActGrpId FROM ActMst WHERE ActGrpId = 0 AND "
                                 "NewId = ? ORDER BY ActName"),
        {s.intSelNewId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return false;
    }
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
    return true;
}

// writeBalanceRun lays out its values in this order and takes the row width from the size of this
// list, so a change here needs the same change there.
const QStringList kTBColumns{QStringLiteral("TBStdId"), QStringLiteral("SrNo"),
                             QStringLiteral("Amt"), QStringLiteral("ActId"),
                             QStringLiteral("ActGrpId")};

}  // namespace

namespace {

// Writes the closing balances on `asOn` of the accounts, in their order, as
// the run replacing runId. SrNo counts every account read from 0, or with
// `numberWritten` the rows written from 1.
WriteResult writeBalanceRun(const YearContext& s, const QDate& asOn,
                            const QList<TBAccount>& accounts, bool numberWritten, long long& runId,
                            bool* built, const TBProgress& progress) {
    WriteResult st;
    // The balances first, on the year file; the run's rows are then written
    // in one transaction that also takes the run's number.
    QVariantList rows;
    // For balances of 500, 0 and -200, a schedule numbers its two rows 1 and 2. The trial balance
    // numbers them 0 and 2, with a gap for the account without a balance.
    int srNo = numberWritten ? 1 : 0;
    int done = 0;
    for (const TBAccount& a : accounts) {
        WriteResult read;
        const Money bal = GetActBal(a.actId, asOn, QStringLiteral("CL"), s.cnDat, s.intSelNewId,
                                    s.intSelOldId, read);
        // A failed balance ends the build before ReplaceWorkRun is reached, so the previous run
        // stays whole.
        if (!read) {
            st.fail(DbError{-1, read.error.description, QStringLiteral("GetActBal")});
            return st;
        }
        if (!bal.isZero()) {
            // The leading 0 keeps the place of the run number, which is not known until the
            // transaction below.
            rows << QVariant(0) << srNo << bal.toVariant() << a.actId << a.grpId;
            if (numberWritten) ++srNo;
        }
        if (!numberWritten) ++srNo;
        // Accounts with a zero balance are reported too, so the count reaches the full number of
        // accounts.
        if (progress) progress(++done, int(accounts.size()));
    }

    st = ReplaceWorkRun(s.cnWork, kTBStdTable, runId,
                        [&](RowWriter& work, long long run, WriteResult& w) {
                            // With no balance to store the run gets no rows, yet it still counts
                            // as built. WriteTBText then writes no page for it.
                            if (rows.isEmpty()) return;
                            const int width = int(kTBColumns.size());
                            // The run number is the first of five values in a row, so the places
                            // 0, 5, 10 and so on are filled.
                            for (int i = 0; i < rows.size(); i += width) rows[i] = run;
                            work.insertRows(kTBStdTable.table, kTBColumns, rows, w);
                        });
    // `built` is optional and turns true only after the run was replaced; both callers set it to
    // false at their start.
    if (st && built) *built = true;
    return st;
}

}  // namespace

WriteResult BuildTBRun(const YearContext& s, const QDate& asOn, long long& runId, bool* built,
                       const TBProgress& progress) {
    WriteResult st;
    if (built) *built = false;
    QList<TBAccount> grouped, ungrouped;
    if (!readTBAccounts(s, true, grouped, st)) return st;
    // Without a single grouped account there is no trial balance, even if ungrouped accounts
    // exist. The result is a success with `built` false and runId unchanged, so the caller has to
    // look at `built` as well.
    if (grouped.isEmpty()) return st;
    if (!readTBAccounts(s, false, ungrouped, st)) return st;
    // The accounts without a group go after the grouped ones, which decides their SrNo.
    return writeBalanceRun(s, asOn, grouped + ungrouped, false, runId, built, progress);
}

WriteResult BuildScheduleRun(const YearContext& s, const QDate& asOn, long long groupId,
                             long long& runId, bool* built, const TBProgress& progress) {
    WriteResult st;
    if (built) *built = false;
    QSqlQuery q = runQuery(
        s.cnMst,
        QStringLiteral("SELECT ActId, ActGrpId FROM ActMst WHERE ActGrpId = ? ORDER BY ActName"),
        {groupId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return st;
    }
    QList<TBAccount> accounts;
    while (q.next()) accounts.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
    // A group without accounts is no error either: `built` stays false and runId keeps its value.
    if (accounts.isEmpty()) return st;
    return writeBalanceRun(s, asOn, accounts, true, runId, built, progress);
}

namespace {

// Gives the first column of the first row. No row and a failed query both give an invalid
// QVariant, so callers cannot tell the two apart.
QVariant groupValue(const YearContext& s, const QString& sql, const QVariantList& values) {
    QSqlQuery q = runQuery(s.cnMst, sql, values);
    return q.next() ? q.value(0) : QVariant();
}

}  // namespace

// Case and outer spaces do not matter, as both sides are trimmed and put in upper case: " sd1 "
// finds "SD1". The result is 0 when no group has the code, since an invalid QVariant converts to
// 0.
long long ScheduleGroupOfCode(const YearContext& s, const QString& code) {
    return groupValue(s,
                      QStringLiteral("SELECT ActGrpId FROM ActGrpMst WHERE NewId = ? AND "
                                     "UPPER(TRIM(ActGrpCode)) = ?"),
                      {s.intSelNewId, code.trimmed().toUpper()})
        .toLongLong();
}

// Matches as ScheduleGroupOfCode does, on the name, and also gives 0 when nothing is found.
long long ScheduleGroupOfName(const YearContext& s, const QString& name) {
    return groupValue(s,
                      QStringLiteral("SELECT ActGrpId FROM ActGrpMst WHERE NewId = ? AND "
                                     "UPPER(TRIM(ActGrpName)) = ?"),
                      {s.intSelNewId, name.trimmed().toUpper()})
        .toLongLong();
}

QString ScheduleGroupName(const YearContext& s, long long groupId) {
    return ZTISNullStr(groupValue(
        s, QStringLiteral("SELECT ActGrpName FROM ActGrpMst WHERE ActGrpId = ?"), {groupId}));
}

QString ScheduleGroupCode(const YearContext& s, long long groupId) {
    return ZTISNullStr(groupValue(
        s, QStringLiteral("SELECT ActGrpCode FROM ActGrpMst WHERE ActGrpId = ?"), {groupId}));
}

QStringList ScheduleGroupNames(const YearContext& s) {
    QStringList names;
    QSqlQuery q = runQuery(
        s.cnMst,
        QStringLiteral("SELECT ActGrpName FROM ActGrpMst WHERE NewId = ? ORDER BY ActGrpId"),
        {s.intSelNewId});
    while (q.next()) names.append(ZTISNullStr(q.value(0)));
    return names;
}

namespace {

// Amounts print without decimals. Only an exact zero is blanked, so 0.40 still prints as a figure.
QString tbAmount(Money m, bool blankZero) {
    if (blankZero && m.isZero()) return QStringLiteral(" ");
    return FormatAmount(m.toDouble(), 0);
}

QString nameOf(const YearContext& s, const QString& sql, long long id) {
    QSqlQuery q = runQuery(s.cnMst, sql, {id});
    return q.next() ? ZTISNullStr(q.value(0)) : QString();
}

QString companyLine(const Session& s) {
    // The padding centres a name whose letters each take two of the 80 columns: 20 letters fill 40
    // columns and leave 20 before them.
    return SpaceStr(40 - int(s.strCompName.size())) + kSO + s.strCompName;
}

// The title of a print's pages: the trial balance's, or a schedule's of its group.
QString tbTitle(const TBPrintRequest& rq, const QString& date, bool firstPage) {
    if (rq.scheduleOf.isEmpty())
        return (firstPage ? QStringLiteral("  Trial Balance As on Date :")
                          : QStringLiteral("  Trial Balance As On Date :")) +
               date;
    return QStringLiteral("  Schedule of ") + rq.scheduleOf +
           (firstPage ? QStringLiteral(" As on Date :") : QStringLiteral(" As On Date :")) + date;
}

// The first page has nine header lines, with the address and phone. Later pages use the shorter
// header of seven lines that WriteTBText passes to FinalTextPages.
QStringList tbFirstHeader(const Session& s, const QString& title, const QString& columns) {
    return {QString(),
            companyLine(s),
            AlignText(80, s.strCompAdd1 + u' ' + s.strCompAdd2, kAlignCentre),
            AlignText(80,
                      s.strCompCity + u'-' + s.strCompPin + QStringLiteral(", ") + s.strCompState +
                          QStringLiteral(", ") + s.strCompCountry + QStringLiteral(". Phone: ") +
                          s.strCompPhone + QStringLiteral(", ") + s.strCompPhone2,
                      kAlignCentre),
            QString(),
            kSO + kSI + title,
            FinalDc2Rule(),
            columns,
            RepeatStr(QStringLiteral("-"), 80)};
}

}  // namespace

// Prints one run group by group, each with a heading, its accounts and its net, and ends with the
// grand totals. The sort by ActGrpId is what keeps a group together; SrNo is not read, so accounts
// come by id and not in the name order of the build. A run without rows writes nothing and is a
// success.
bool WriteTBText(const Session& s, const TBPrintRequest& rq, TextPrintFile& file, WriteResult& st) {
    QSqlQuery q = runQuery(s.cnWork,
                           QStringLiteral("SELECT ActId, ActGrpId, Amt FROM TBStd WHERE "
                                          "TBStdId = ? ORDER BY ActGrpId, ActId"),
                           {rq.runId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnWork));
        return false;
    }
    // This already stands on the first row, which is why the loop below reads a row before it
    // moves on.
    if (!q.next()) return true;

    const QString date = rq.asOn.toString(QStringLiteral("dd/MM/yyyy"));
    const QString columns = SpaceStr(3) + AlignText(45, QStringLiteral("Particulars"), kAlignLeft) +
                            AlignText(15, QStringLiteral("Debit Balance"), kAlignRight) +
                            AlignText(15, QStringLiteral("Credit Balance"), kAlignRight);
    const QString rule = RepeatStr(QStringLiteral("-"), 80);
    FinalTextPages pages(file, FinalPageLines(rq.paper), rq.startPage, [&] {
        return QStringList{QString(),      companyLine(s), QString(), tbTitle(rq, date, false),
                           FinalDc2Rule(), columns,        rule};
    });
    pages.begin(tbFirstHeader(s, tbTitle(rq, date, true), columns));

    // The 48 spaces skip the margin of 3 and the name of 45, so the 30 dashes lie under the two
    // amount columns of 15.
    const QString groupRule = SpaceStr(48) + RepeatStr(QStringLiteral("-"), 30);
    Money grandDr, grandCr, groupNet;
    bool first = true;
    long long group = 0;
    // A group shows its net on one side: 500 debit and 200 credit print as 300 debit. The width 63
    // is 3 + 45 + 15, which ends the figure in the debit column of the account lines. A net of
    // zero leaves both sides blank.
    auto closeGroup = [&] {
        const Money dr = groupNet.isNegative() ? Money() : groupNet;
        const Money cr = groupNet.isNegative() ? -groupNet : Money();
        pages.line(groupRule);
        pages.line(AlignText(63, tbAmount(dr, true), kAlignRight) +
                   AlignText(15, tbAmount(cr, true), kAlignRight));
        pages.line(groupRule);
    };
    do {
        const long long actId = q.value(0).toLongLong();
        const long long grpId = q.value(1).toLongLong();
        const Money amt = Money::fromVariant(q.value(2));
        // `first` is needed because 0 is a real group id, that of the ungrouped accounts. Compared
        // with the starting value of `group` alone, a run that begins with them would get no
        // heading.
        if (first || grpId != group) {
            if (!first) closeGroup();
            first = false;
            group = grpId;
            groupNet = Money();
            pages.line(
                u' ' +
                AlignText(
                    77,
                    nameOf(s, QStringLiteral("SELECT ActGrpName FROM ActGrpMst WHERE ActGrpId = ?"),
                           grpId),
                    kAlignLeft));
        }
        const Money dr = amt.isNegative() ? Money() : amt;
        const Money cr = amt.isNegative() ? -amt : Money();
        // The grand totals add each account on its own side and not the group nets. A group with
        // 500 and -200 adds 500 to the debits and 200 to the credits, though its own line shows
        // 300.
        grandDr += dr;
        grandCr += cr;
        groupNet += amt;
        pages.line(
            SpaceStr(3) +
            AlignText(
                45, nameOf(s, QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"), actId),
                kAlignLeft) +
            AlignText(15, tbAmount(dr, true), kAlignRight) +
            AlignText(15, tbAmount(cr, true), kAlignRight));
    } while (q.next());
    // The loop closes a group when the next one starts, so the last one has to be closed here.
    closeGroup();
    pages.line(FinalDc2Rule());
    // A grand total of zero is printed as a figure, unlike the blanks in the lines above.
    pages.line(SpaceStr(3) + AlignText(45, QStringLiteral("Total : "), kAlignRight) +
               AlignText(15, tbAmount(grandDr, false), kAlignRight) +
               AlignText(15, tbAmount(grandCr, false), kAlignRight));
    pages.finish(FinalDc2Rule());
    return true;
}

namespace {

// The writer holds references to s and rq, so it must not outlive them. The callers here use it
// within their own call.
RunTextWriter tbText(const Session& s, const TBPrintRequest& rq) {
    return [&](TextPrintFile& file, WriteResult& st) { return WriteTBText(s, rq, file, st); };
}

}  // namespace

WriteResult PrintTBText(const Session& s, const TBPrintRequest& rq, TextPrinterPort& port) {
    WriteResult st;
    PrintFinalText(s, kTotBalTextFile, tbText(s, rq), port, st, kTBPrintLabel);
    return st;
}

bool WriteTBFile(const Session& s, const TBPrintRequest& rq, const QString& fileName,
                 WriteResult& st) {
    // The file gets its text from the same writer as the printer, so a change of layout reaches
    // both.
    return WriteRunTextFile(s, fileName, tbText(s, rq), st);
}

ReportRunSettings TBTemplateRun(const Session& s, const TBPrintRequest& rq) {
    ReportRunSettings run;
    run.reportFileName = templatePath(s, kTotBalTemplate);
    run.windowState = 2;
    run.destination = ReportDestination::Window;
    run.selectionFormula = QStringLiteral("{TBStd.TBStdId} = ") + QString::number(rq.runId);
    // The slot numbers carry meaning: 0 is the work database with the run, and 1 and 2 are both
    // the masters. ScheduleTemplateRun goes on from here with data file 3 and formulas 4 and 5.
    run.dataFiles.insert(0, s.strWorkDbPath);
    run.dataFiles.insert(1, s.strMstDbPath);
    run.dataFiles.insert(2, s.strMstDbPath);
    run.formulas.insert(0, QStringLiteral("CompName = '") + s.strCompName + u'\'');
    run.formulas.insert(
        1, QStringLiteral("Address = '") + s.strCompAdd1 + u' ' + s.strCompAdd2 + u'\'');
    run.formulas.insert(2, QStringLiteral("City = '") + s.strCompCity + QStringLiteral(" - ") +
                               s.strCompPin + u'\'');
    run.formulas.insert(
        3, QStringLiteral("OnDate = '") + rq.asOn.toString(QStringLiteral("dd/MM/yyyy")) + u'\'');
    return run;
}

WriteResult PrintScheduleText(const Session& s, const TBPrintRequest& rq, TextPrinterPort& port) {
    WriteResult st;
    // The schedule passes its own folder and failure message to PrintFinalText, which the trial
    // balance leaves to the defaults. The folder lookup and the print report into the same st.
    const QString folder = GetLocalFolder(s, s.intSelNewId, st);
    PrintFinalText(s, kScheduleTextFile, tbText(s, rq), port, st, kSchedulePrintLabel, folder,
                   ScheduleFailureMessage);
    return st;
}

ReportRunSettings ScheduleTemplateRun(const Session& s, const TBPrintRequest& rq, bool withPhone,
                                      bool toPrinter) {
    // Starts from the trial balance's settings, so a change to the run selection or the company
    // formulas there changes the schedule too.
    ReportRunSettings run = TBTemplateRun(s, rq);
    // The template with phone numbers also reads the accounts' details.
    if (withPhone) {
        run.reportFileName = templatePath(s, kSchedulePhoneTemplate);
        run.dataFiles.insert(3, s.strMstDbPath);
    }
    // This replaces the preview window that TBTemplateRun sets in each case.
    run.destination = toPrinter ? ReportDestination::Printer : ReportDestination::Window;
    run.formulas.insert(
        4, QStringLiteral("RptHdng = 'Scedule of ") + rq.scheduleOf + QStringLiteral(" '"));
    run.formulas.insert(5, QStringLiteral("FrmCall = '2'"));
    return run;
}

QString TBPrintFailure(const ReportError& e, const ReportRunSettings& run) {
    return FinalPrintFailure(kTBPrintLabel, e, run);
}

QString SchedulePrintFailure(const ReportError& e, const ReportRunSettings&) {
    // A missing template is told as any other failure of the run.
    return QStringLiteral("(Printing)") + QString::number(e.number) + u'\n' + e.description;
}

}  // namespace hal
