/*
 * Runs the windows that print the day books and the voucher registers, from the choice of dates
 * and accounts to the finished report. RegisterScreen and rptDayBook fill a work run in computeRun
 * and keep its number in runId_, which present then needs to build the report.
 * VoucherRegisterScreen fills no work table: it checks the account and has present turn its
 * controls into a request. Its code and name boxes are handled in pairs, where leaving one box
 * looks up the other. All three send their report through produceRegister.
 */
#include "accounts/day_book_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "accounts/accounts_report_kinds_screen.h"
#include "core/dates.h"
#include "core/query.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_output_frame_screen.h"
#include "printing/print_run_shown.h"
#include "printing/report_runner.h"

namespace hal {

namespace {

// The settings are not used, but the parameter stays so that this function and printingFailureText
// have one signature and ProduceReport can be given either.
QString failureText(const ReportError& e, const ReportRunSettings&) {
    return e.description + u' ' + QString::number(e.number) + u' ' + e.source;
}
QString printingFailureText(const ReportError& e, const ReportRunSettings& run) {
    return QStringLiteral("(Printing) ") + failureText(e, run);
}

// A failed fill as the day book and the registers tell it: the database's
// description, its number and its source.
QString fillFailureText(const WriteResult& st) {
    // A refusal, a row deleted meanwhile and a report carry their own wording in message(). What
    // remains is a database error, spelled out here with number and source.
    if (!st.refusal.isEmpty() || st.deletedMeanwhile || st.report) return st.message();
    return st.error.description + u' ' + QString::number(st.error.number) + u' ' + st.error.source;
}

void showAll(const QList<UserMessage>& messages) {
    for (const UserMessage& m : messages) m.showOn(appPrompter());
}

}  // namespace

// --- the day book and the journal and note registers

namespace {

// The name is the key by which the constructor fetches the window's settings from
// accountsReportKind, so it has to match an entry there. A kind without a case would open as the
// day book.
const char* registerFormName(RegisterKind kind) {
    switch (kind) {
        case RegisterKind::Journal:
            return "frmJVRegRpt";
        case RegisterKind::DebitNote:
            return "frmDebitNoteRegRpt";
        case RegisterKind::CreditNote:
            return "frmCreditNoteRegRpt";
        case RegisterKind::DayBook:
            break;
    }
    return "frmDayBookRpt";
}

// The run to the chosen destination; a failure shown under `title`.
void produceRegister(const PrintOutput& output, ReportRunSettings run, const QString& title,
                     bool printingPrefix) {
    // `run` is taken by value, so setting the destination changes this copy and not the caller's
    // settings. It has to happen before ProduceReport, which acts on them.
    setReportDestination(output, run, false);
    ReportRunner runner;
    ProduceReport(runner, run, appPrompter(), printingPrefix ? printingFailureText : failureText,
                  title);
}

}  // namespace

RegisterScreen::RegisterScreen(Session& session, RegisterKind kind, QWidget* parent)
    : ReportSelectorFrame(session, accountsReportKind(QLatin1String(registerFormName(kind))),
                          parent),
      register_(kind) {
    openOnYearToToday(*this, session);
    // The prefix filter exists in the day book alone. In the registers its two pointers have no
    // control behind them, which is why request() tests them before use.
    if (kind == RegisterKind::DayBook) {
        ChkPref = kit::check(this, QStringLiteral("ChkPref"), QStringLiteral("Filter on Prefix"));
        TxtPref = kit::textBox(this, QStringLiteral("TxtPref"));
        TxtPref->setEnabled(false);
        options_->addWidget(ChkPref, 0, 0);
        options_->addWidget(TxtPref, 0, 1);
        // Unticking empties the box as well as disabling it, so a prefix typed earlier does not
        // come back unnoticed when the filter is ticked again.
        connect(ChkPref, &QCheckBox::toggled, this, [this](bool on) {
            TxtPref->setEnabled(on);
            if (!on) TxtPref->clear();
        });
        finishLayout({ChkPref, TxtPref});
    } else {
        finishLayout({});
    }
}

// Reads the controls anew at each call, and both computeRun and present call it. Period and title
// therefore agree with the filled run as long as the dates are not changed in between. In present,
// `replaces` may already name the run just made; RegisterReportRun does not read it.
RegisterRequest RegisterScreen::request() const {
    RegisterRequest rq;
    rq.kind = register_;
    rq.from = dtpStartDate->date();
    rq.to = dtpEndDate->date();
    rq.prefixFilter = ChkPref && ChkPref->isChecked();
    rq.prefix = TxtPref ? TxtPref->text() : QString();
    // The journal register's new run takes the place of its previous one.
    rq.replaces = register_ == RegisterKind::Journal ? runId_ : 0;
    return rq;
}

bool RegisterScreen::computeRun(const RunProgress&) {
    const RegisterRun run =
        FillRegister(session_, request(), session_.cnDat, session_.cnMst, session_.cnWork);
    // Shown before the failure is looked at, because a fill that fails late may already have
    // collected messages about vouchers without lines.
    showAll(run.messages);
    if (!run.st) {
        // The day book tells a failure as its prints do; the registers plainly.
        if (register_ == RegisterKind::DayBook)
            appPrompter().message(QStringLiteral("(Printing) ") + fillFailureText(run.st),
                                  kTitleInformation, MsgIcon::Information);
        else
            appPrompter().message(fillFailureText(run.st), kTitleInformative, MsgIcon::Information);
        return false;
    }
    // Nothing was found, or a register met a voucher without lines; the user has been told by the
    // messages above. runId_ keeps its earlier number, which still fits, since FillRegister did
    // not commit the removal of that run.
    if (!run.found) return false;
    runId_ = run.runId;
    // A register of one run per opening spends its Ok with the run, before
    // the file name is looked at.
    if (kind_.onePerOpening) cmdOk->setEnabled(false);
    return true;
}

// Needs the runId_ that a successful computeRun stored. The day book differs from the registers in
// the title of a failure and in the "(Printing)" before its text.
void RegisterScreen::present(const PrintOutput& output) {
    const bool dayBook = register_ == RegisterKind::DayBook;
    produceRegister(output, RegisterReportRun(session_, request(), runId_),
                    dayBook ? kTitleInformation : kTitleInformative, dayBook);
}

// --- the traditional day book

rptDayBook::rptDayBook(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, accountsReportKind(QStringLiteral("rptDayBook")), parent),
      dtpDate(dtpEndDate) {
    // dtpDate is the frame's end date under a second name, so what sets one sets the other. The
    // start date plays no part in this window's fill or report.
    openOnYearToToday(*this, session);
    // On leaving, the date is fitted to the session's financial year, so the fill is asked for a
    // day within its bounds.
    fitOnLeaving(dtpDate, [this](const QDate& d) {
        return FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, d, appPrompter());
    });
    finishLayout({});
}

bool rptDayBook::computeRun(const RunProgress&) {
    // One fill per opening, whatever the fill or the file name then say.
    cmdOk->setEnabled(false);
    // Passes 0 for the run to replace: Ok works once per opening, so this window has no earlier
    // run of its own.
    const DayBookRun run = FillDayBookTable(session_, dtpDate->date(), 0, session_.cnDat,
                                            session_.cnMst, session_.cnWork);
    if (!run.st) {
        appPrompter().message(QStringLiteral("(Printing) ") + run.st.message(), kTitleInformation);
        return false;
    }
    runId_ = run.runId;
    return true;
}

// Reads the day from the control again, for the report's DateRange; it is the filled day because
// nothing here changes the control after the fill.
void rptDayBook::present(const PrintOutput& output) {
    produceRegister(output, DayBookReportRun(session_, dtpDate->date(), runId_), kTitleInformation,
                    true);
}

// --- the receipt, payment and cash deposit registers

namespace {

// Serves as the text shown in a disabled name box, as the mark nameLeft recognises, and as the
// account name sent with the request. The three uses have to stay the same text.
const QString kAll = QStringLiteral("All");

bool isNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// Gives one placeholder per type, "?, ?" for CASH and BANK, and the types are bound as values
// after it. An empty list would give IN (), so callers test for that first.
QString inGroups(const QStringList& types) {
    QStringList marks;
    for (qsizetype i = 0; i < types.size(); ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

}  // namespace

VoucherRegisterScreen::VoucherRegisterScreen(Session& session, VoucherRegisterKind kind,
                                             QWidget* parent)
    : ReportSelectorFrame(
          session,
          accountsReportKind(kind == VoucherRegisterKind::Receipt ? QStringLiteral("frmRcptRegRpt")
                             : kind == VoucherRegisterKind::Payment
                                 ? QStringLiteral("frmPayRegRpt")
                                 : QStringLiteral("frmCshDepRegRpt")),
          parent),
      register_(kind) {
    openOnYearToToday(*this, session);
    // The payment register opens on today alone, in place of the period set above.
    if (kind == VoucherRegisterKind::Payment) {
        dtpStartDate->setDate(QDate::currentDate());
        dtpEndDate->setDate(QDate::currentDate());
    }
    txtaccount = kit::textBox(this, QStringLiteral("txtaccount"));
    cboAccount = kit::combo(this, QStringLiteral("cboAccount"));
    cboAccount->setEditable(true);
    // Without this, pressing Enter on a typed name would add it to the list as if it were an
    // account.
    cboAccount->setInsertPolicy(QComboBox::NoInsert);
    QList<QWidget*> chain;
    // The cash deposit register needs one bank account and has no All, so its list is filled at
    // once. The other two fill theirs when Selected is chosen.
    if (kind == VoucherRegisterKind::CashDeposit) {
        options_->addWidget(
            kit::label(this, QStringLiteral("lblAccount"), QStringLiteral("Account ")), 0, 0);
        options_->addWidget(txtaccount, 0, 1);
        options_->addWidget(cboAccount, 0, 2);
        fillNames(cashPick());
        chain << txtaccount << cboAccount;
    } else {
        auto* cashFrame = new QGroupBox(QStringLiteral("Cash / Bank Account"), this);
        optall = kit::option(cashFrame, QStringLiteral("optall"), QStringLiteral("All"));
        optselected =
            kit::option(cashFrame, QStringLiteral("optselected"), QStringLiteral("Selected"));
        // The code and name boxes were made as children of the window; adding them to this layout
        // moves them into the group box.
        auto* c = new QGridLayout(cashFrame);
        c->addWidget(optall, 0, 0);
        c->addWidget(optselected, 0, 1);
        c->addWidget(txtaccount, 1, 0);
        c->addWidget(cboAccount, 1, 1);
        options_->addWidget(cashFrame, 0, 0, 1, 2);
        const bool receipt = kind == VoucherRegisterKind::Receipt;
        // Radio buttons exclude each other within one parent. A group box of its own keeps this
        // All and Selected pair independent of the cash or bank pair.
        auto* lineFrame = new QGroupBox(
            receipt ? QStringLiteral("Debit Account") : QStringLiteral("Credit Account"), this);
        // The object names differ between the receipt and payment registers while the members are
        // shared, so the code below the constructor need not tell the two apart.
        optLineAll = kit::option(lineFrame,
                                 receipt ? QStringLiteral("optdrall") : QStringLiteral("optcrall"),
                                 QStringLiteral("All"));
        optLineSelected = kit::option(
            lineFrame, receipt ? QStringLiteral("optdrselected") : QStringLiteral("optcrselected"),
            QStringLiteral("Selected"));
        txtLineAccount = kit::textBox(
            lineFrame, receipt ? QStringLiteral("txtdraccount") : QStringLiteral("txtcraccount"));
        cboLineAccount = kit::combo(
            lineFrame, receipt ? QStringLiteral("cbodraccount") : QStringLiteral("cbocraccount"));
        cboLineAccount->setEditable(true);
        cboLineAccount->setInsertPolicy(QComboBox::NoInsert);
        auto* l = new QGridLayout(lineFrame);
        l->addWidget(optLineAll, 0, 0);
        l->addWidget(optLineSelected, 0, 1);
        l->addWidget(txtLineAccount, 1, 0);
        l->addWidget(cboLineAccount, 1, 1);
        options_->addWidget(lineFrame, 1, 0, 1, 2);
        chain << optall << optselected << txtaccount << cboAccount << optLineAll << optLineSelected
              << txtLineAccount << cboLineAccount;

        auto choose = [this](const AccountPick& pick, bool selected, bool keepOnAll) {
            // With keepOnAll, going back to All leaves the boxes enabled with their text as it
            // was. The receipt register's debit account works this way, and the choice itself
            // travels in lineAccountSelected, not in the boxes.
            if (!selected && keepOnAll) return;
            // Code and name are cleared together in both directions, so a pair left over from the
            // earlier choice cannot be taken for the new one.
            pick.code->clear();
            pick.name->clear();
            pick.code->setEnabled(selected);
            pick.name->setEnabled(selected);
            if (selected)
                fillNames(pick);
            else
                pick.name->setEditText(kAll);
        };
        // Listening to All is enough: the pair is exclusive, so its toggled signal covers both
        // directions and fires once per change. `choose` is captured by copy because it is local
        // to the constructor, which has ended by the time a button is clicked.
        connect(optall, &QRadioButton::toggled, this,
                [this, choose](bool on) { choose(cashPick(), !on, false); });
        connect(optLineAll, &QRadioButton::toggled, this,
                [this, choose, receipt](bool on) { choose(linePick(), !on, receipt); });
        // Done after the connections, so that checking All runs `choose` and puts the boxes in
        // their opening state.
        optall->setChecked(true);
        optLineAll->setChecked(true);
        // Set by hand for the receipt register, where `choose` returned early on All and left the
        // boxes enabled. It opens with them disabled and the name empty, while the payment
        // register shows "All".
        txtLineAccount->setEnabled(false);
        cboLineAccount->setEnabled(false);
        if (!receipt) cboLineAccount->setEditText(kAll);
        lookUpOnLeave(linePick());
        if (receipt) {
            auto* sortFrame = new QGroupBox(QStringLiteral("Sort Options"), this);
            optSortDt =
                kit::option(sortFrame, QStringLiteral("optSortDt"), QStringLiteral("Sort on date"));
            optSortNo = kit::option(sortFrame, QStringLiteral("optSortNo"),
                                    QStringLiteral("Sort on document number"));
            optSortDt->setChecked(true);
            auto* s = new QHBoxLayout(sortFrame);
            s->addWidget(optSortDt);
            s->addWidget(optSortNo);
            options_->addWidget(sortFrame, 2, 0);
            cmbList = kit::combo(this, QStringLiteral("cmbList"));
            // Each entry carries its number as data: "List - 2" holds 2, which present reads back
            // without parsing the text.
            for (int n = 1; n <= 3; ++n) cmbList->addItem(QStringLiteral("List - %1").arg(n), n);
            // No list is chosen at first. currentData() is then invalid and present turns it into
            // 0.
            cmbList->setCurrentIndex(-1);
            dropDownOnFocus(cmbList);
            options_->addWidget(cmbList, 2, 1);
            chain << optSortDt << optSortNo << cmbList;
        }
    }
    if (kind != VoucherRegisterKind::Payment) dropDownOnFocus(cboAccount);
    // The receipt register's debit account list drops as its cash or bank
    // list does; the payment register's lists stay closed.
    if (kind == VoucherRegisterKind::Receipt) dropDownOnFocus(cboLineAccount);
    // The cash deposit register makes no second account pair, so that pointer is tested.
    for (QLineEdit* code : {txtaccount, txtLineAccount})
        if (code) selectAllOnFocus(code);
    lookUpOnLeave(cashPick());
    finishLayout(chain);
}

void VoucherRegisterScreen::lookUpOnLeave(const AccountPick& pick) {
    // Each leaving looks the account up again, typed in or not; whatever it
    // finds, the focus moves on.
    setLeaveCheck(pick.code, [this, pick] {
        // `pick` is captured by value, since it comes from a temporary; the copy holds pointers to
        // controls that belong to this window.
        codeLeft(pick);
        return true;
    });
    setLeaveCheck(pick.name, [this, pick] {
        nameLeft(pick);
        return true;
    });
}

// The group types limit both the list in fillNames and the codes codeLeft accepts, so a typed code
// has to belong to the same groups as the names on offer.
AccountPick VoucherRegisterScreen::cashPick() const {
    return {txtaccount, cboAccount,
            register_ == VoucherRegisterKind::CashDeposit
                ? QStringList{QStringLiteral("BANK")}
                : QStringList{QStringLiteral("CASH"), QStringLiteral("BANK")}};
}

// An empty list of types means no condition on the group: accounts of whatever group in the
// selected year qualify.
AccountPick VoucherRegisterScreen::linePick() const {
    return {txtLineAccount, cboLineAccount, {}};
}

void VoucherRegisterScreen::fillNames(const AccountPick& pick) {
    pick.name->clear();
    // Values are bound by position: here the year first and then the group types. codeLeft puts
    // the account's id before the year, so the two orders are not interchangeable.
    QVariantList values{session_.intSelNewId};
    QString sql = QStringLiteral("SELECT ActMst.ActName FROM ActMst");
    if (!pick.groupTypes.isEmpty()) {
        sql += QStringLiteral(
                   " JOIN ActGrpMst ON ActMst.ActGrpId = ActGrpMst.ActGrpId WHERE "
                   "ActMst.NewId = ? AND ActGrpMst.ActGrpType IN (") +
               inGroups(pick.groupTypes) + u')';
        for (const QString& t : pick.groupTypes) values << t;
    } else {
        sql += QStringLiteral(" WHERE ActMst.NewId = ?");
    }
    QSqlQuery q = runQuery(session_.cnMst, sql + QStringLiteral(" ORDER BY ActMst.ActId"), values);
    while (q.next()) pick.name->addItem(q.value(0).toString());
    // Adding the first entry to an empty combo box selects it. This takes the selection back, so
    // that no account looks chosen before the user picks one.
    pick.name->setCurrentIndex(-1);
}

void VoucherRegisterScreen::codeLeft(const AccountPick& pick) {
    const QString code = pick.code->text().trimmed();
    // An emptied code empties the name without a message, and checkSelection then refuses the pair
    // if an account is required.
    if (code.isEmpty()) {
        pick.name->setEditText(QString());
        return;
    }
    Prompter& p = appPrompter();
    // A text that is no number gets a message and no lookup; the name beside it stays as it was.
    if (!isNumber(code)) {
        p.message(QStringLiteral("Please enter the numeric code."), kTitleValidation);
        return;
    }
    // Converted by way of double to match isNumber, so "12.0" is looked up as 12. The box keeps
    // the text as typed.
    QVariantList values{qint64(code.toDouble()), session_.intSelNewId};
    QString sql = QStringLiteral("SELECT ActMst.ActName FROM ActMst");
    if (!pick.groupTypes.isEmpty()) {
        sql += QStringLiteral(
                   " JOIN ActGrpMst ON ActMst.ActGrpId = ActGrpMst.ActGrpId WHERE "
                   "ActMst.ActId = ? AND ActMst.NewId = ? AND ActGrpMst.ActGrpType IN (") +
               inGroups(pick.groupTypes) + u')';
        for (const QString& t : pick.groupTypes) values << t;
    } else {
        sql += QStringLiteral(" WHERE ActMst.ActId = ? AND ActMst.NewId = ?");
    }
    // The name found, or none, takes the list's place: a code of no account
    // leaves no other account's name beside it for the run to be asked on.
    const QString name = GetSqlText(p, session_.cnMst, sql, values);
    pick.name->setEditText(name);
    if (name.isEmpty())
        p.message(QStringLiteral("Could not find name corresponding to ") + code,
                  QStringLiteral("Information"));
}

// The counterpart of codeLeft: finds the id for the name shown and writes it to the code box.
// Blanks at the ends and capitals do not matter, so " cash " finds an account named "Cash".
void VoucherRegisterScreen::nameLeft(const AccountPick& pick) {
    const QString name = pick.name->currentText();
    if (name.trimmed().isEmpty()) {
        pick.code->clear();
        return;
    }
    // "All" beside a disabled code box is the text put there by the constructor, not an account.
    // With the code box enabled it is looked up like another name.
    if (name == kAll && !pick.code->isEnabled()) return;
    Prompter& p = appPrompter();
    // No account gives an empty text, not a null value.
    const QString id = GetSqlText(
        p, session_.cnMst,
        QStringLiteral("SELECT ActId FROM ActMst WHERE UPPER(TRIM(ActName)) = ? AND NewId = ?"),
        {name.trimmed().toUpper(), session_.intSelNewId});
    // Clearing the code matters to the cash or bank account: checkSelection refuses an empty code,
    // so an unknown name cannot go to the report with the code of an earlier account.
    if (id.isEmpty()) {
        p.message(QStringLiteral("Could not find name ") + name, QStringLiteral("Information"));
        pick.code->clear();
        return;
    }
    pick.code->setText(id);
}

bool VoucherRegisterScreen::checkSelection() {
    // The cash deposit register has no optselected. Testing the kind first keeps the missing
    // button from being touched; present does the same.
    const bool selected = register_ == VoucherRegisterKind::CashDeposit || optselected->isChecked();
    if (selected &&
        (txtaccount->text().trimmed().isEmpty() || cboAccount->currentText().trimmed().isEmpty())) {
        appPrompter().message(kInvalidSelection, QStringLiteral("Information"));
        return false;
    }
    // Past the account, Ok is spent, whatever stops the run after it.
    cmdOk->setEnabled(false);
    return true;
}

// There is no work run to fill here; present builds the whole request from the controls.
bool VoucherRegisterScreen::computeRun(const RunProgress&) {
    return true;
}

void VoucherRegisterScreen::present(const PrintOutput& output) {
    const bool cashDeposit = register_ == VoucherRegisterKind::CashDeposit;
    const bool selected = cashDeposit || optselected->isChecked();
    VoucherRegisterRequest rq;
    rq.kind = register_;
    rq.from = dtpStartDate->date();
    rq.to = dtpEndDate->date();
    rq.accountSelected = selected;
    // With All chosen the code is empty, since `choose` cleared it, and the name is sent as kAll
    // whatever the name box shows.
    rq.accountCode = txtaccount->text();
    rq.accountName = selected ? cboAccount->currentText() : kAll;
    // The controls for the line account, the sort order and the list are missing in some kinds.
    // The tests give those kinds false, an empty code and 0.
    rq.lineAccountSelected = optLineSelected && optLineSelected->isChecked();
    rq.lineAccountCode = txtLineAccount ? txtLineAccount->text() : QString();
    rq.sortOnNumber = optSortNo && optSortNo->isChecked();
    rq.chequeList = cmbList ? cmbList->currentData().toInt() : 0;
    produceRegister(output, VoucherRegisterRun(session_, rq),
                    cashDeposit ? kTitleInformative : kTitleInformation, false);
}

}  // namespace hal

#include "moc_day_book_screen.cpp"
