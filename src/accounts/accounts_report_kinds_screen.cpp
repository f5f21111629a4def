#include "accounts/accounts_report_kinds_screen.h"

#include <QDateEdit>

#include "accounts/day_book.h"
#include "accounts/ledger_run.h"
#include "core/dates.h"
#include "core/session.h"
#include "platform/prompter.h"

namespace hal {

namespace {

// What the account windows share: "From Date" and "To Date" taken as they
// are typed, "&Ok" and "&Close", no message while a run is computed.
ReportKind accountsKind(const char* formName, const char* caption, int left, int top, int width,
                        int height) {
    ReportKind k;
    k.formName = QString::fromLatin1(formName);
    k.caption = QString::fromLatin1(caption);
    k.left = left;
    k.top = top;
    k.width = width;
    k.height = height;
    k.startCaption = QStringLiteral("From Date");
    k.endCaption = QStringLiteral("To Date");
    k.periodInYear = false;
    k.periodChecked = false;
    k.generatingText.clear();
    k.okCaption = QStringLiteral("&Ok");
    k.closeCaption = QStringLiteral("&Close");
    return k;
}

// A start after the end stops Ok with the program's title.
void refuseReversedPeriod(ReportKind& k) {
    k.periodChecked = true;
    k.reversedText = QStringLiteral("ToDate Should be Greater than From Date");
    k.reversedTitle = kAppTitle;
    k.reversedIcon = MsgIcon::None;
}

// --- the day books and the voucher registers: the destinations with the
// file's name, emptied at each change of destination; no print mode.

ReportKind registerKind(const char* formName, const char* caption, int left, int top, int width,
                        int height) {
    ReportKind k = accountsKind(formName, caption, left, top, width, height);
    k.destinations.fileNameClearedOnChoice = true;
    k.startName = QStringLiteral("dtpfrom");
    k.endName = QStringLiteral("dtpto");
    k.destinations.withPrintMode = false;
    k.runProgress = false;
    return k;
}

// "Screen", "Printer" and "File" without access keys.
void plainDestinations(ReportKind& k, const char* fileCaption = "File") {
    k.destinations.screenCaption = QStringLiteral("Screen");
    k.destinations.printerCaption = QStringLiteral("Printer");
    k.destinations.fileCaption = QString::fromLatin1(fileCaption);
}

// The day book and the note registers allow one run per opening; the
// journal register's next run takes the place of its previous one. All four
// fill their run before they look at the file name: a period without
// documents says so first, and a name refused keeps the run (the day book's
// and the note registers' Ok then spent).
ReportKind journalKind(const char* formName, const char* caption, int top, bool onePerOpening) {
    ReportKind k = registerKind(formName, caption, 2700, top, 6555, 4470);
    plainDestinations(k);
    k.workTable = kRegisterRunTable;
    k.onePerOpening = onePerOpening;
    k.destinationCheckedAfterRun = true;
    return k;
}

// The traditional day book: one day ("Date :"), and "&Cancel".
ReportKind traditionalDayBookKind() {
    ReportKind k = registerKind("rptDayBook", "Day Book", 2000, 1500, 5955, 3045);
    k.asOnCaption = QStringLiteral("Date :");
    k.endName = QStringLiteral("dtpDate");
    k.closeName = QStringLiteral("cmdCancel");
    k.closeCaption = QStringLiteral("&Cancel");
    k.destinations.destinationCaption = QStringLiteral("Out Put");
    k.destinations.fileNameClearedOnChoice = false;
    k.destinations.fileNameAlwaysEnabled = true;
    k.workTable = kDayBookRunTable;
    // The day is filled and Ok spent before the file name is looked at: a
    // File without a name is refused with the run kept and Ok disabled.
    k.destinationCheckedAfterRun = true;
    k.onePerOpening = true;
    return k;
}

ReportKind voucherRegisterKind(const char* formName, const char* caption, int left, int top,
                               int width, int height) {
    ReportKind k = registerKind(formName, caption, left, top, width, height);
    const bool receipts = qstrcmp(formName, "frmRcptRegRpt") == 0;
    plainDestinations(k, receipts ? "File Name" : "File");
    // The receipt register's sort list leaves no room in its height for the
    // outputs one under another.
    k.destinations.destinationsInRow = receipts;
    refuseReversedPeriod(k);
    // Ok is spent once the account is taken (checkSelection), whatever
    // the dates and the file then say: one run per opening.
    k.onePerOpening = true;
    return k;
}

// --- the books and the ledger: the account above the period in the books,
// dates as "01-Apr-2023", the printer's "&Text Mode" chosen first.

ReportKind ledgerKind(const char* formName, const char* caption, int height) {
    ReportKind k = accountsKind(formName, caption, 2500, 1000, 6015, height);
    k.startName = QStringLiteral("DTPFrDt");
    k.endName = QStringLiteral("DTPToDt");
    k.dateFormat = QStringLiteral("dd-MMM-yyyy");
    k.destinations.textModes = {{QStringLiteral("optTextMode"), QStringLiteral("&Text Mode")}};
    k.destinations.firstTextModeChosen = true;
    k.workTable = kLedgerRunTable;
    // The destination and the print mode take the window's whole width.
    k.commandsBelowDestination = true;
    refuseReversedPeriod(k);
    return k;
}

ReportKind bookKind(const char* formName, const char* caption, int height) {
    ReportKind k = ledgerKind(formName, caption, height);
    k.headOptions = true;
    k.onePerOpening = true;
    return k;
}

// The account ledger offers "&Print Preview" too, and runs again at each Ok.
ReportKind accountLedgerKind() {
    ReportKind k = ledgerKind("rptLedger", "Ledger", 6495);
    k.destinations.withPreview = true;
    k.destinations.previewKeepsTheOthers = true;
    k.destinations.printerCaption = QStringLiteral("Printer");
    // The file name is looked at once the run is computed: a name refused
    // then still leaves the new run in place of the last.
    k.destinationCheckedAfterRun = true;
    return k;
}

// The opening register takes no period: the output alone.
ReportKind openingRegisterKind() {
    ReportKind k = accountsKind("RptOpBal", "Report of Opening Balance", 0, 0, 5340, 3120);
    k.withPeriod = false;
    k.runProgress = false;
    k.destinations.destinationCaption = QStringLiteral("Out Put");
    return k;
}

// The account list report: no period, "Out Put" with the three outputs and
// no file name.
ReportKind accountListKind() {
    ReportKind k = accountsKind("frmActMstRp", "Account Master Report", 2000, 0, 3195, 5400);
    k.withPeriod = false;
    k.runProgress = false;
    k.destinations.destinationCaption = QStringLiteral("Out Put");
    k.destinations.withPrintMode = false;
    k.destinations.withFileName = false;
    // The narrow window has Ok and Close under the outputs.
    k.commandsBelowDestination = true;
    return k;
}

QList<ReportKind> makeAccountsKinds() {
    QList<ReportKind> kinds{
        journalKind("frmDayBookRpt", "Day Book", 1500, true),
        journalKind("frmJVRegRpt", "J V  Register ", 1800, false),
        journalKind("frmDebitNoteRegRpt", "Debit Note Register ", 2000, true),
        journalKind("frmCreditNoteRegRpt", "Credit Note Register ", 1700, true),
        traditionalDayBookKind(),
        voucherRegisterKind("frmRcptRegRpt", "Receipt Register", 2000, 500, 7590, 6285),
        voucherRegisterKind("frmPayRegRpt", "Payment Register", 2000, 500, 7680, 6120),
        voucherRegisterKind("frmCshDepRegRpt", "Cash Deposit Register", 2700, 1800, 6780, 4785),
        bookKind("rptLedgerCash", "Cash Ledger", 4755),
        bookKind("rptLedgerBank", "Bank Ledger", 4545),
        accountLedgerKind(),
        openingRegisterKind(),
        accountListKind(),
    };
    return kinds;
}

}  // namespace

const QList<ReportKind>& accountsReportKinds() {
    static const QList<ReportKind> kinds = makeAccountsKinds();
    return kinds;
}

ReportKind accountsReportKind(const QString& formName) {
    return kindNamed(accountsReportKinds(), formName);
}

void registerAccountsReportKinds() {
    registerReportKinds(accountsReportKinds());
}

void openOnYearToToday(ReportSelectorFrame& window, const Session& session) {
    window.dtpStartDate->setDate(session.dtFinYrFr);
    window.dtpEndDate->setDate(
        FitDateInYear(session.dtFinYrFr, session.dtFinYrTo, QDate::currentDate(), appPrompter()));
}

void setWholeTabOrder(ReportSelectorFrame& window, const QList<QWidget*>& first,
                      const QList<QWidget*>& inDestination) {
    QList<QWidget*> chain = first;
    PrintOutputFrame* destination = window.FrDest;
    for (QWidget* w = destination->nextInFocusChain(); destination->isAncestorOf(w);
         w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus && !inDestination.contains(w)) chain << w;
    chain << inDestination << window.cmdOk << window.cmdClose;
    for (int i = 0; i + 1 < chain.size(); ++i) QWidget::setTabOrder(chain[i], chain[i + 1]);
}

}  // namespace hal
