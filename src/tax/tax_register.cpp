/*
 * Turns a register request into a template, a selection formula, a heading and a set of data
 * files, and runs them on a report runner. RunTaxRegister leads: it corrects the period, checks
 * the output, lets the lookup change the request, then has BuildTaxRegisterRun derive the settings
 * from it. The kind decides between document lines and whole documents, and between sales and
 * purchase, and template, formula and heading have to agree on that choice. The account and tax
 * type functions supply values for a request.
 */
#include "tax/tax_register.h"

#include <QRegularExpression>

#include "core/dates.h"
#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "printing/report_runner.h"
#include "tax/tax_parties.h"
#include "tax/tax_summary.h"

namespace hal::tax {

namespace {

// The number a typed text begins with, as the formula takes it; 0 for a
// text that begins with none.
double registerNumber(const QString& text) {
    // Takes the number at the start and drops the rest: "12.5%" gives 12.5, ".5" gives 0.5 and
    // "1e3" gives 1.
    static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = leading.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

// Numbers in the formula in their plain shortest form ("12.5", "4").
QString plainNumber(double value) {
    return QString::number(value, 'g', 15);
}

// The date's parts as the formula writes them: " 2017", then the month and
// the day as "0" and the digit, or a blank and both digits.
QString formulaDate(const QDate& d) {
    auto part = [](int n) {
        return n <= 9 ? QStringLiteral("0%1").arg(n) : QStringLiteral(" %1").arg(n);
    };
    // 5 April 2017 gives "date( 2017,04,05)" and 12 November 2017 gives "date( 2017, 11, 12)".
    return QStringLiteral("date( %1,%2,%3)").arg(d.year()).arg(part(d.month()), part(d.day()));
}

// The kinds that work on document lines: for them the formula joins SPDet and tests its rate and
// tax type in place of the document's.
bool productLevel(int kind) {
    return kind == kRegSalesLines || kind == kRegPurchaseLines;
}
bool salesKind(int kind) {
    return kind == kRegSalesLines || kind == kRegSalesBills;
}

QString joinKinds(const QList<int>& kinds) {
    QStringList out;
    for (int k : kinds) out << QString::number(k);
    return out.join(u',');
}

}  // namespace

// A request's taxType is a position in this list, not a code: 1 is VAT, and 5 is URD with code 11.
// Reordering the entries would change what a request selects.
const QList<RegisterTaxType>& registerTaxTypes() {
    static const QList<RegisterTaxType> types = {
        {QStringLiteral("All taxes"), QStringLiteral("0")},
        {QStringLiteral("VAT"), QStringLiteral("1")},
        {QStringLiteral("CST"), QStringLiteral("2")},
        {QStringLiteral("LST"), QStringLiteral("3")},
        {QStringLiteral("RST"), QStringLiteral("4")},
        {QStringLiteral("URD"), QStringLiteral("11")},
        {QStringLiteral("S.T."), QStringLiteral("10")},
        {QStringLiteral("No tax"), QStringLiteral("14")},
    };
    return types;
}

// The all-accounts entry goes in first, so the list has it even when the query fails and st
// carries the error.
QStringList registerAccounts(const Session& s, int side, WriteResult& st) {
    QStringList out = {kRegisterAllAccounts};
    QSqlQuery q = runQuery(
        s.cnMst,
        QStringLiteral("SELECT ActName FROM ActMst, ActGrpMst WHERE "
                       "ActMst.ActGrpId = ActGrpMst.ActGrpId AND "
                       "ActMst.NewId = ? AND ActGrpType = ?"),
        {s.intSelNewId, side == kSidePurchase ? QStringLiteral("PURC") : QStringLiteral("SALE")});
    if (!q.isActive()) {
        st.fail(LibraryErrorMessage(QStringLiteral("Korvane library detected following error."),
                                    QStringLiteral("Korvane internal error (LibFun01/01)"), 0,
                                    q.lastError().text()));
        return out;
    }
    while (q.next()) out << q.value(0).toString();
    return out;
}

// Names are compared trimmed and in capitals. A null value becomes 0, which
// registerSelectionFormula takes as no condition on the account.
long long registerAccountId(const Session& s, const QString& name, WriteResult& st) {
    return GetSqlValue(s.cnMst2,
                       QStringLiteral("SELECT ActId FROM ActMst WHERE NewId = ? AND "
                                      "UPPER(TRIM(ActName)) = ?"),
                       {s.intSelNewId, name.trimmed().toUpper()}, st)
        .toLongLong();
}

// Cash memos give {5} on either side. Sales with cash memos gives {165, 5}, but {170} on the
// purchase side, the same as its plain list. Returns use the summary's kinds, so sales returns
// include 142 and 231.
QList<int> registerDocumentKinds(int side, RegisterOption option) {
    const bool purchase = side == kSidePurchase;
    switch (option) {
        case RegisterOption::CashMemo:
            return documentKinds(kCashMemo, KindSet::Summary);
        case RegisterOption::SalesAndCashMemo:
            return purchase ? QList<int>{170} : QList<int>{165, 5};
        case RegisterOption::SalesReturn:
            return documentKinds(purchase ? kPurchaseReturn : kSalesReturn, KindSet::Summary);
        case RegisterOption::Sales:
            break;
    }
    return purchase ? QList<int>{170} : QList<int>{165};
}

QString registerTemplate(int kind, bool withProducts, bool reverse) {
    switch (kind) {
        case kRegSalesLines:
            if (withProducts)
                return reverse ? QStringLiteral("RptTaxRegDtPrdRGrp.rpt")
                               : QStringLiteral("RptTaxVOK.rpt");
            return reverse ? QStringLiteral("RptTaxRegRGrpSum.rpt")
                           : QStringLiteral("RptTaxRegDt.rpt");
        case kRegPurchaseLines:
            if (withProducts)
                return reverse ? QStringLiteral("RptTaxRegDtPrdRGrp.rpt")
                               : QStringLiteral("RptTaxVOK23.rpt");
            // reverse has no effect here: without products, purchase lines have just this
            // template.
            return QStringLiteral("RptTaxRegDt.rpt");
        case kRegPurchaseBills:
            return QStringLiteral("RptTaxReg.rpt");
        default:
            // Sales bills end up here too, whatever withProducts and reverse say.
            return QStringLiteral("RptTaxVOK23.rpt");
    }
}

QString registerDateFormula(const QDate& from, const QDate& to) {
    return QStringLiteral("{Sp.DocDate} >= ") + formulaDate(from) +
           QStringLiteral("and {Sp.DocDate} <= ") + formulaDate(to);
}

QString registerSelectionFormula(const Session& s, const TaxRegisterRequest& r) {
    const bool lines = productLevel(r.kind);
    const QList<int> kinds =
        registerDocumentKinds(salesKind(r.kind) ? kSideSales : kSidePurchase, r.option);
    QString f = registerDateFormula(r.from, r.to);
    if (lines) f += QStringLiteral(" and {SP.SPId} = {SPDet.SPId}");
    f += QStringLiteral(" and {SP.DocId} In [") + joinKinds(kinds) + u']';
    f += QStringLiteral(" and {SP.NewId} = %1 and {SP.OldId} = %2")
             .arg(s.intSelNewId)
             .arg(s.intSelOldId);
    if (r.actId != 0) f += QStringLiteral(" And {Sp.Act2Id} = %1").arg(r.actId);
    // An empty text sets no condition, while a typed "0", or a text without a leading number, asks
    // for rate 0.
    if (!r.rateText.isEmpty())
        f += (lines ? QStringLiteral(" and {SPDet.Disc2Rate} = ")
                    : QStringLiteral(" and {SP.STaxRate} = ")) +
             plainNumber(registerNumber(r.rateText));
    if (r.taxType > 0 && r.taxType < registerTaxTypes().size()) {
        const RegisterTaxType& t = registerTaxTypes()[r.taxType];
        // "No tax" is matched as a blank type, not by its code 14.
        const QString code = t.code == QLatin1String("14") ? QString() : t.code;
        // For lines the type is read from the first two characters of PrdExt5; trimming lets "1 "
        // match code 1 while "10" stays apart.
        f += (lines ? QStringLiteral(" and Trim(Left({SPDet.PrdExt5},2)) = '")
                    : QStringLiteral(" and Trim({SP.STaxType}) = '")) +
             code + u'\'';
    }
    // Unlike the rate, an amount of 0 or less sets no condition. It is compared with the
    // document's AmtRct, for line kinds too.
    const double taxOn = registerNumber(r.taxOnText);
    if (taxOn > 0) f += QStringLiteral(" and {SP.AmtRct} = ") + plainNumber(taxOn);
    return f;
}

QString registerHeading(const TaxRegisterRequest& r) {
    // With an empty heading, BuildTaxRegisterRun leaves formula slot 5 alone.
    if (r.option == RegisterOption::SalesAndCashMemo || r.option == RegisterOption::CashMemo)
        return {};
    const bool rate = !r.rateText.isEmpty();
    const bool returns = r.option == RegisterOption::SalesReturn;
    QString words;
    QString period;
    if (salesKind(r.kind)) {
        words = !returns ? QStringLiteral(" Tax Register Sales of ")
                : rate   ? QStringLiteral(" Tax Register Sales return of ")
                         : QStringLiteral(" Tax Register Sales Return of ");
        period = QStringLiteral(" for the period from ");
    } else {
        words = returns ? QStringLiteral(" Tax Register Purchase return of ")
                        : QStringLiteral(" Tax Register Purchase of ");
        period = QStringLiteral(" From ");
    }
    const QString type = registerTaxTypes().value(r.taxType).text;
    // VAT sales of an account "Local" for April 2017 at 12.5 give RptHead='VAT Tax Register Sales
    // of Local for the period from 01-Apr-2017 To 30-Apr-2017 @ 12.5 %'. The rate appears as
    // typed, not as the number the formula uses.
    QString head = QStringLiteral("RptHead='") + type + words + r.actName + period +
                   reportDate(r.from) + QStringLiteral(" To ") + reportDate(r.to);
    if (rate) head += QStringLiteral(" @ ") + r.rateText + QStringLiteral(" %");
    return head + u'\'';
}

ReportRunSettings BuildTaxRegisterRun(const Session& s, const TaxRegisterRequest& r) {
    ReportRunSettings run;
    const QString name = registerTemplate(r.kind, r.withProducts, r.reverse);
    run.reportFileName = templatePath(s, name);
    run.windowState = 2;
    run.selectionFormula = registerSelectionFormula(s, r);
    PrintOutput out = r.output;
    // The ending goes on a copy: "REG" becomes "REG.Txt" for this run while the request keeps
    // "REG", so a second run does not add it twice.
    if (out.destination == OutputDestination::File) out.fileName += QStringLiteral(".Txt");
    setReportDestination(out, run, false);
    companyAddressFormulas(s, run.formulas);
    const QString heading = registerHeading(r);
    if (!heading.isEmpty()) run.formulas.insert(5, heading);
    if (sameTemplateName(name, "RptTaxRegDtPrdRGrp.rpt") ||
        sameTemplateName(name, "RptTaxRegRGrpSum.rpt")) {
        // The rate definitions of this window's own lookup.
        run.formulas.insert(6, formulaSlot(QStringLiteral("TempId"), QString::number(r.taxRun)));
        // The index pairs run on without a gap: 0 to 7 here, 0 to 5 in the next branch, 0 to 4 in
        // the last. The branch is chosen by template name, so a template added to registerTemplate
        // falls into the last one unless it is named here.
        addDataFiles(run.dataFiles, s, DataFile::Masters, 0, 1);
        addDataFiles(run.dataFiles, s, DataFile::Year, 2, 3);
        addDataFiles(run.dataFiles, s, DataFile::Masters, 4, 4);
        addDataFiles(run.dataFiles, s, DataFile::Work, 5, 5);
        addDataFiles(run.dataFiles, s, DataFile::Masters, 6, 7);
    } else if (sameTemplateName(name, "RptTaxVOK23.rpt") ||
               sameTemplateName(name, "RptTaxReg.rpt")) {
        addDataFiles(run.dataFiles, s, DataFile::Masters, 0, 0);
        addDataFiles(run.dataFiles, s, DataFile::Year, 1, 1);
        addDataFiles(run.dataFiles, s, DataFile::Masters, 2, 4);
        addDataFiles(run.dataFiles, s, DataFile::Year, 5, 5);
    } else {
        addDataFiles(run.dataFiles, s, DataFile::Masters, 0, 1);
        addDataFiles(run.dataFiles, s, DataFile::Year, 2, 3);
        addDataFiles(run.dataFiles, s, DataFile::Masters, 4, 4);
    }
    return run;
}

std::optional<UserMessage> CheckTaxRegisterPeriod(const Session& s, QDate& from, QDate& to,
                                                  Prompter& prompter) {
    // Both dates are fitted to the financial year, each with its own message, before they are
    // compared, so the order test sees the fitted dates.
    for (QDate* date : {&from, &to}) {
        std::optional<UserMessage> moved;
        *date = FitDateInYear(s.dtFinYrFr, s.dtFinYrTo, *date, moved);
        if (moved) moved->showOn(prompter);
    }
    if (from <= to) return std::nullopt;
    // A reversed period is not swapped: both ends become today's date fitted to the year, and the
    // message is handed back for the caller to show.
    from = to = FitDateToYear(s, QDate::currentDate());
    return UserMessage{QStringLiteral("Invalid Date Entered.\rPlease Enter New Date"),
                       QStringLiteral("Date Input Error"), MsgIcon::Exclamation};
}

TaxRegisterOutcome RunTaxRegister(Session& s, TaxRegisterRequest& r, ReportRunner& runner,
                                  Prompter& prompter,
                                  const std::function<void(TaxRegisterRequest&)>& lookup) {
    TaxRegisterOutcome out;
    const std::optional<UserMessage> reversed = CheckTaxRegisterPeriod(s, r.from, r.to, prompter);
    // Set before the first return, so the caller gets the corrected dates even when nothing runs.
    out.from = r.from;
    out.to = r.to;
    if (reversed) {
        reversed->showOn(prompter);
        return out;
    }
    if (std::optional<PrintMessage> m = CheckPrintOutput(r.output)) {
        prompter.message(m->text, m->title, m->icon);
        out.focusFileName = true;
        return out;
    }
    // Has to come before the run is built: the lookup can change the request, and
    // BuildTaxRegisterRun reads taxRun from it.
    if (r.reverse && lookup) lookup(r);

    const ReportRunSettings run = BuildTaxRegisterRun(s, r);
    // Reset comes before applyTo, so that nothing of an earlier run is mixed with the settings of
    // this one.
    runner.Reset();
    run.applyTo(runner);
    const ReportError e = runner.run();
    if (e.failed()) {
        // A template that cannot be opened is reported with its path; other errors show the
        // runner's number and description.
        if (e.number == report_error::kCannotOpenTemplate)
            prompter.message(QStringLiteral("Following file is missing.\r\r") + run.reportFileName,
                             kTitleInformation, MsgIcon::Information);
        else
            LibraryErrorMessage(QStringLiteral("Korvane library detected following error."),
                                QStringLiteral("Korvane internal error(Printing)"), e.number,
                                e.description)
                .showOn(prompter);
        return out;
    }
    out.ran = true;
    // The name is asked of the runner, because the ending was added to a copy and r.output does
    // not have it.
    if (run.destination == ReportDestination::File)
        prompter.message(QStringLiteral("Report Transferd in ") + runner.writtenFile() +
                             QStringLiteral(" File Successfully."),
                         kRegisterFileTitle, MsgIcon::Information);
    return out;
}

}  // namespace hal::tax
