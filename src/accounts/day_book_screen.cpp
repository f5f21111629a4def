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

#include "core/dates.h"
#include "core/query.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_output_frame_screen.h"
#include "printing/print_run_shown.h"
#include "printing/report_runner.h"

namespace hal {

namespace {

QString failureText(const ReportError& e, const ReportRunSettings&) {
    return e.description + u' ' + QString::number(e.number) + u' ' + e.source;
}
QString printingFailureText(const ReportError& e, const ReportRunSettings& run) {
    return QStringLiteral("(Printing) ") + failureText(e, run);
}

void showAll(const QList<UserMessage>& messages) {
    for (const UserMessage& m : messages) m.showOn(appPrompter());
}

}  // namespace

// --- the frame

RegisterScreenBase::RegisterScreenBase(Session& session, const QString& name,
                                       const QString& caption, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(name);
    setWindowTitle(caption);
    dtpfrom = kit::dateBox(this, QStringLiteral("dtpfrom"));
    dtpto = kit::dateBox(this, QStringLiteral("dtpto"));
    for (QDateEdit* d : {dtpfrom, dtpto}) d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpfrom->setDate(session.dtFinYrFr);
    dtpto->setDate(
        FitDateInYear(session.dtFinYrFr, session.dtFinYrTo, QDate::currentDate(), appPrompter()));
    PrintOutputOptions options;
    options.withPrintMode = false;
    output = new PrintOutputFrame(options, this);
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    grid_ = new QGridLayout(this);
    grid_->addWidget(kit::label(this, QStringLiteral("lblFrom"), QStringLiteral("From Date")), row_,
                     0);
    grid_->addWidget(dtpfrom, row_, 1);
    grid_->addWidget(kit::label(this, QStringLiteral("lblTo"), QStringLiteral("To Date")), row_, 2);
    grid_->addWidget(dtpto, row_++, 3);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void RegisterScreenBase::finishLayout(std::initializer_list<QWidget*> own) {
    grid_->addWidget(output, row_++, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);
    grid_->addLayout(buttons, row_++, 0, 1, 4);
    QList<QWidget*> chain(own);
    chain << output << cmdOk << cmdClose;
    for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void RegisterScreenBase::produce(ReportRunSettings run, const QString& title, bool printingPrefix) {
    setReportDestination(output->output(), run, false);
    ReportRunner runner;
    ProduceReport(runner, run, appPrompter(), printingPrefix ? printingFailureText : failureText,
                  title);
}

// --- the day book and the journal and note registers

namespace {

struct RegisterLook {
    const char* name;
    const char* caption;
    int top;
};

RegisterLook lookOf(RegisterKind kind) {
    switch (kind) {
        case RegisterKind::Journal:
            return {"frmJVRegRpt", "J V  Register ", 1800};
        case RegisterKind::DebitNote:
            return {"frmDebitNoteRegRpt", "Debit Note Register ", 2000};
        case RegisterKind::CreditNote:
            return {"frmCreditNoteRegRpt", "Credit Note Register ", 1700};
        case RegisterKind::DayBook:
            break;
    }
    return {"frmDayBookRpt", "Day Book", 1500};
}

}  // namespace

RegisterScreen::RegisterScreen(Session& session, RegisterKind kind, QWidget* parent)
    : RegisterScreenBase(session, QLatin1String(lookOf(kind).name),
                         QLatin1String(lookOf(kind).caption), parent),
      kind_(kind) {
    kit::place(this, 2700, lookOf(kind).top, 6555, 4470);
    if (kind == RegisterKind::DayBook) {
        ChkPref = kit::check(this, QStringLiteral("ChkPref"), QStringLiteral("Filter on Prefix"));
        TxtPref = kit::textBox(this, QStringLiteral("TxtPref"));
        TxtPref->setEnabled(false);
        grid_->addWidget(ChkPref, row_, 0, 1, 2);
        grid_->addWidget(TxtPref, row_++, 2, 1, 2);
        connect(ChkPref, &QCheckBox::toggled, this, [this](bool on) {
            TxtPref->setEnabled(on);
            if (!on) TxtPref->clear();
        });
        finishLayout({dtpfrom, dtpto, ChkPref, TxtPref});
    } else {
        finishLayout({dtpfrom, dtpto});
    }
}

RegisterScreen::~RegisterScreen() {
    if (runId_ && session_.cnWork.isOpen()) DeleteRegisterRun(session_.cnWork, runId_);
}

void RegisterScreen::cmdOk_Click() {
    // A missing file name stops before anything is written.
    if (!output->check(appPrompter())) return;
    RegisterRequest rq;
    rq.kind = kind_;
    rq.from = dtpfrom->date();
    rq.to = dtpto->date();
    rq.prefixFilter = ChkPref && ChkPref->isChecked();
    rq.prefix = TxtPref ? TxtPref->text() : QString();
    // The journal register's new run takes the place of its previous one.
    rq.replaces = kind_ == RegisterKind::Journal ? runId_ : 0;
    const RegisterRun run =
        FillRegister(session_, rq, session_.cnDat, session_.cnMst, session_.cnWork);
    showAll(run.messages);
    const bool dayBook = kind_ == RegisterKind::DayBook;
    if (!run.st) {
        run.st.show(appPrompter(), dayBook ? kTitleInformation : kTitleInformative);
        return;
    }
    if (!run.found) return;
    runId_ = run.runId;
    if (kind_ != RegisterKind::Journal) cmdOk->setEnabled(false);
    produce(RegisterReportRun(session_, rq, runId_),
            dayBook ? kTitleInformation : kTitleInformative, dayBook);
}

// --- the traditional day book

rptDayBook::rptDayBook(Session& session, QWidget* parent)
    : RegisterScreenBase(session, QStringLiteral("rptDayBook"), QStringLiteral("Day Book"),
                         parent) {
    kit::place(this, 2000, 1500, 5955, 3045);
    // One day, not a period.
    dtpfrom->hide();
    dtpto->hide();
    for (const char* label : {"lblFrom", "lblTo"})
        if (auto* l = findChild<QLabel*>(QLatin1String(label))) l->hide();
    dtpDate = kit::dateBox(this, QStringLiteral("dtpDate"));
    dtpDate->setDate(dtpto->date());
    grid_->addWidget(kit::label(this, QStringLiteral("lblDate"), QStringLiteral("Date :")), row_,
                     0);
    grid_->addWidget(dtpDate, row_++, 1);
    cmdClose->setObjectName(QStringLiteral("cmdCancel"));
    cmdClose->setText(QStringLiteral("&Cancel"));
    connect(dtpDate, &QDateEdit::editingFinished, this, [this] {
        dtpDate->setDate(
            FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, dtpDate->date(), appPrompter()));
    });
    finishLayout({dtpDate});
}

rptDayBook::~rptDayBook() {
    if (runId_ && session_.cnWork.isOpen()) DeleteDayBookRun(session_.cnWork, runId_);
}

void rptDayBook::cmdOk_Click() {
    if (!output->check(appPrompter())) return;
    const DayBookRun run = FillDayBookTable(session_, dtpDate->date(), 0, session_.cnDat,
                                            session_.cnMst, session_.cnWork);
    if (!run.st) {
        appPrompter().message(QStringLiteral("(Printing) ") + run.st.message(), kTitleInformation);
        return;
    }
    runId_ = run.runId;
    cmdOk->setEnabled(false);
    produce(DayBookReportRun(session_, dtpDate->date(), runId_), kTitleInformation, true);
}

// --- the receipt, payment and cash deposit registers

namespace {

const QString kAll = QStringLiteral("All");

bool isNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

QString inGroups(const QStringList& types) {
    QStringList marks;
    for (qsizetype i = 0; i < types.size(); ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

}  // namespace

VoucherRegisterScreen::VoucherRegisterScreen(Session& session, VoucherRegisterKind kind,
                                             QWidget* parent)
    : RegisterScreenBase(session,
                         kind == VoucherRegisterKind::Receipt   ? QStringLiteral("frmRcptRegRpt")
                         : kind == VoucherRegisterKind::Payment ? QStringLiteral("frmPayRegRpt")
                                                                : QStringLiteral("frmCshDepRegRpt"),
                         kind == VoucherRegisterKind::Receipt ? QStringLiteral("Receipt Register")
                         : kind == VoucherRegisterKind::Payment
                             ? QStringLiteral("Payment Register")
                             : QStringLiteral("Cash Deposit Register"),
                         parent),
      kind_(kind) {
    if (kind == VoucherRegisterKind::Payment) {
        kit::place(this, 2000, 500, 7680, 6120);
        dtpfrom->setDate(QDate::currentDate());
        dtpto->setDate(QDate::currentDate());
    } else if (kind == VoucherRegisterKind::Receipt) {
        kit::place(this, 2000, 500, 7590, 6285);
    } else {
        kit::place(this, 2700, 1800, 6780, 4785);
    }
    txtaccount = kit::textBox(this, QStringLiteral("txtaccount"));
    cboAccount = kit::combo(this, QStringLiteral("cboAccount"));
    cboAccount->setEditable(true);
    cboAccount->setInsertPolicy(QComboBox::NoInsert);
    QList<QWidget*> chain{dtpfrom, dtpto};
    if (kind == VoucherRegisterKind::CashDeposit) {
        grid_->addWidget(kit::label(this, QStringLiteral("lblAccount"), QStringLiteral("Account ")),
                         row_, 0);
        grid_->addWidget(txtaccount, row_, 1);
        grid_->addWidget(cboAccount, row_++, 2, 1, 2);
        fillNames(cashPick());
        chain << txtaccount << cboAccount;
    } else {
        auto* cashFrame = new QGroupBox(QStringLiteral("Cash / Bank Account"), this);
        optall = kit::option(cashFrame, QStringLiteral("optall"), QStringLiteral("All"));
        optselected =
            kit::option(cashFrame, QStringLiteral("optselected"), QStringLiteral("Selected"));
        auto* c = new QGridLayout(cashFrame);
        c->addWidget(optall, 0, 0);
        c->addWidget(optselected, 0, 1);
        c->addWidget(txtaccount, 1, 0);
        c->addWidget(cboAccount, 1, 1);
        grid_->addWidget(cashFrame, row_++, 0, 1, 4);
        const bool receipt = kind == VoucherRegisterKind::Receipt;
        auto* lineFrame = new QGroupBox(
            receipt ? QStringLiteral("Debit Account") : QStringLiteral("Credit Account"), this);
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
        grid_->addWidget(lineFrame, row_++, 0, 1, 4);
        chain << optall << optselected << txtaccount << cboAccount << optLineAll << optLineSelected
              << txtLineAccount << cboLineAccount;

        auto choose = [this](const AccountPick& pick, bool selected, bool keepOnAll) {
            if (!selected && keepOnAll) return;
            pick.code->clear();
            pick.name->clear();
            pick.code->setEnabled(selected);
            pick.name->setEnabled(selected);
            if (selected)
                fillNames(pick);
            else
                pick.name->setEditText(kAll);
        };
        connect(optall, &QRadioButton::toggled, this,
                [this, choose](bool on) { choose(cashPick(), !on, false); });
        connect(optLineAll, &QRadioButton::toggled, this,
                [this, choose, receipt](bool on) { choose(linePick(), !on, receipt); });
        optall->setChecked(true);
        optLineAll->setChecked(true);
        txtLineAccount->setEnabled(false);
        cboLineAccount->setEnabled(false);
        if (!receipt) cboLineAccount->setEditText(kAll);
        connect(txtLineAccount, &QLineEdit::editingFinished, this,
                [this] { codeLeft(linePick()); });
        connect(cboLineAccount->lineEdit(), &QLineEdit::editingFinished, this,
                [this] { nameLeft(linePick()); });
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
            grid_->addWidget(sortFrame, row_, 0, 1, 2);
            cmbList = kit::combo(this, QStringLiteral("cmbList"));
            for (int n = 1; n <= 3; ++n) cmbList->addItem(QStringLiteral("List - %1").arg(n), n);
            cmbList->setCurrentIndex(-1);
            dropDownOnFocus(cmbList);
            grid_->addWidget(cmbList, row_++, 2, 1, 2);
            chain << optSortDt << optSortNo << cmbList;
        }
    }
    if (kind != VoucherRegisterKind::Payment) dropDownOnFocus(cboAccount);
    connect(txtaccount, &QLineEdit::editingFinished, this, [this] { codeLeft(cashPick()); });
    connect(cboAccount->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { nameLeft(cashPick()); });
    for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
    finishLayout({chain.last()});
}

AccountPick VoucherRegisterScreen::cashPick() const {
    return {txtaccount, cboAccount,
            kind_ == VoucherRegisterKind::CashDeposit
                ? QStringList{QStringLiteral("BANK")}
                : QStringList{QStringLiteral("CASH"), QStringLiteral("BANK")}};
}

AccountPick VoucherRegisterScreen::linePick() const {
    return {txtLineAccount, cboLineAccount, {}};
}

void VoucherRegisterScreen::fillNames(const AccountPick& pick) {
    pick.name->clear();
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
    pick.name->setCurrentIndex(-1);
}

void VoucherRegisterScreen::codeLeft(const AccountPick& pick) {
    const QString code = pick.code->text().trimmed();
    if (code.isEmpty()) {
        pick.name->setEditText(QString());
        return;
    }
    Prompter& p = appPrompter();
    if (!isNumber(code)) {
        p.message(QStringLiteral("Please enter the numeric code."), kTitleValidation);
        return;
    }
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
    const QString name = GetSqlText(p, session_.cnMst, sql, values);
    if (name.isEmpty()) {
        p.message(QStringLiteral("Could not find name corresponding to ") + code,
                  QStringLiteral("Information"));
        return;
    }
    pick.name->setEditText(name);
}

void VoucherRegisterScreen::nameLeft(const AccountPick& pick) {
    const QString name = pick.name->currentText();
    if (name.trimmed().isEmpty()) {
        pick.code->clear();
        return;
    }
    if (name == kAll && !pick.code->isEnabled()) return;
    Prompter& p = appPrompter();
    const QVariant id = GetSqlValue(
        p, session_.cnMst,
        QStringLiteral("SELECT ActId FROM ActMst WHERE UPPER(TRIM(ActName)) = ? AND NewId = ?"),
        {name.trimmed().toUpper(), session_.intSelNewId});
    if (id.isNull()) {
        p.message(QStringLiteral("Could not find name ") + name, QStringLiteral("Information"));
        pick.code->clear();
        return;
    }
    pick.code->setText(id.toString());
}

void VoucherRegisterScreen::cmdOk_Click() {
    Prompter& p = appPrompter();
    const bool cashDeposit = kind_ == VoucherRegisterKind::CashDeposit;
    const bool selected = cashDeposit || optselected->isChecked();
    if (selected &&
        (txtaccount->text().trimmed().isEmpty() || cboAccount->currentText().trimmed().isEmpty())) {
        p.message(kInvalidSelection, QStringLiteral("Information"));
        return;
    }
    cmdOk->setEnabled(false);
    if (dtpfrom->date() > dtpto->date()) {
        p.message(QStringLiteral("ToDate Should be Greater than From Date"), kAppTitle);
        return;
    }
    if (!output->check(p)) return;
    VoucherRegisterRequest rq;
    rq.kind = kind_;
    rq.from = dtpfrom->date();
    rq.to = dtpto->date();
    rq.accountSelected = selected;
    rq.accountCode = txtaccount->text();
    rq.accountName = selected ? cboAccount->currentText() : kAll;
    rq.lineAccountSelected = optLineSelected && optLineSelected->isChecked();
    rq.lineAccountCode = txtLineAccount ? txtLineAccount->text() : QString();
    rq.sortOnNumber = optSortNo && optSortNo->isChecked();
    rq.chequeList = cmbList ? cmbList->currentData().toInt() : 0;
    produce(VoucherRegisterRun(session_, rq), cashDeposit ? kTitleInformative : kTitleInformation,
            false);
}

}  // namespace hal

#include "moc_day_book_screen.cpp"
