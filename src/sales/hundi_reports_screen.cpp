#include "sales/hundi_reports_screen.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_output_frame_screen.h"
#include "printing/print_run_shown.h"

namespace hal {

using namespace sales;

namespace {

QString hundiPrintFailureText(const ReportError& e, const ReportRunSettings&) {
    return QStringLiteral("(Printing) ") + e.description;
}

}  // namespace

// --- print of one hundi

RptHundiInv::RptHundiInv(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("RptHundiInv"));
    setWindowTitle(QStringLiteral("Hundi Invoice Report"));
    auto* layout = new QVBoxLayout(this);
    PrintOutputOptions options;
    options.withPrintMode = false;
    output = new PrintOutputFrame(options, this);
    layout->addWidget(output);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOk = kit::addButton(this, buttons, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdClose = kit::addButton(this, buttons, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &RptHundiInv::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    installScreenKeys(this);
}

void RptHundiInv::cmdOk_Click() {
    HundiPrintChoice choice =
        hundiChoice ? hundiChoice(intDecideReport) : HundiPrintChoice{intDecideReport, 0, {}, {}};
    const PrintRun run = HundiPrintRun(session_, choice, output->output());
    if (CarryOutPrintRun(run, runner_, appPrompter(), nullptr, hundiPrintFailureText,
                         QStringLiteral("Information message")))
        output->focusFileName();
}

// --- report of a period

RptHundi::RptHundi(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("RptHundi"));
    setWindowTitle(QStringLiteral("Hundi Report"));
    resize(kit::twipsSize(6135, 4305));
    auto* layout = new QVBoxLayout(this);
    auto* dates = new QGridLayout;
    DTPFrDt = kit::dateBox(this, QStringLiteral("DTPFrDt"));
    DTPToDt = kit::dateBox(this, QStringLiteral("DTPToDt"));
    for (QDateEdit* d : {DTPFrDt, DTPToDt}) d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPFrDt->setDate(session_.dtFinYrFr);
    const QDate today = QDate::currentDate();
    DTPToDt->setDate(IsDateInYear(session_, today) ? today : session_.dtFinYrTo);
    dates->addWidget(new QLabel(QStringLiteral("From Date"), this), 0, 0);
    dates->addWidget(DTPFrDt, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("To Date"), this), 0, 2);
    dates->addWidget(DTPToDt, 0, 3);
    layout->addLayout(dates);
    for (QDateEdit* d : {DTPFrDt, DTPToDt})
        connect(d, &QDateEdit::editingFinished, this, [this, d] {
            d->setDate(
                FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, d->date(), appPrompter()));
        });

    auto* choices = new QHBoxLayout;
    auto* destination = new QGroupBox(QStringLiteral("Destination"), this);
    auto* dl = new QVBoxLayout(destination);
    optScreen = kit::option(destination, QStringLiteral("optScreen"), QStringLiteral("&Screen"));
    optPrinter = kit::option(destination, QStringLiteral("optPrinter"), QStringLiteral("&Printer"));
    dl->addWidget(optScreen);
    dl->addWidget(optPrinter);
    optScreen->setChecked(true);
    auto* kind = new QGroupBox(QStringLiteral("Report"), this);
    auto* kl = new QVBoxLayout(kind);
    optHundiWise = kit::option(kind, QStringLiteral("optHundiWise"), QStringLiteral("Hundi Wise"));
    optBillWise = kit::option(kind, QStringLiteral("optBillWise"), QStringLiteral("Billwise"));
    kl->addWidget(optHundiWise);
    kl->addWidget(optBillWise);
    optHundiWise->setChecked(true);
    choices->addWidget(destination);
    choices->addWidget(kind);
    layout->addLayout(choices);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOk = kit::addButton(this, buttons, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdClose = kit::addButton(this, buttons, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &RptHundi::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    installScreenKeys(this);
}

void RptHundi::cmdOk_Click() {
    if (auto refusal = CheckHundiReportDates(session_, DTPFrDt->date(), DTPToDt->date()))
        return showRefusal(this, appPrompter(), *refusal);
    HundiReportChoice c;
    c.from = DTPFrDt->date();
    c.to = DTPToDt->date();
    c.billWise = optBillWise->isChecked();
    c.printer = optPrinter->isChecked();
    ProduceReport(
        runner_, HundiReportSettings(session_, c), appPrompter(),
        [](const ReportError& e, const ReportRunSettings&) {
            return e.description + u' ' + QString::number(e.number) + u' ' + e.source;
        },
        kTitleInformative, MsgIcon::Exclamation);
}

}  // namespace hal

#include "moc_hundi_reports_screen.cpp"
