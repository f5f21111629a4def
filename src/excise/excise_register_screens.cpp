#include "excise/excise_register_screens.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/result_notes.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "core/shown.h"
#include "excise/excise_registers.h"
#include "excise/excise_reports.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_output_frame_screen.h"
#include "printing/print_run_shown.h"

namespace hal {

namespace {

// How the registers word a failed run.
QString registerFailureText(const ReportError& e, const ReportRunSettings&) {
    return e.source + QStringLiteral(" : ") + QString::number(e.number) + QStringLiteral(" : ") +
           e.description;
}

const QString kInformativeTitle = QStringLiteral("Informative Message");

}  // namespace

ExciseRegisterWindow::ExciseRegisterWindow(Session& session, const QString& name,
                                           const QString& title, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(name);
    setWindowTitle(title);
    layout_ = new QVBoxLayout(this);
    auto* dates = new QHBoxLayout;
    DTPFrDt = kit::dateBox(this, QStringLiteral("DTPFrDt"));
    DTPToDt = kit::dateBox(this, QStringLiteral("DTPToDt"));
    DTPFrDt->setDate(session_.dtFinYrFr);
    DTPToDt->setDate(FitDateToYear(session_, QDate::currentDate()));
    kit::addCaptioned(this, dates, QStringLiteral("From :"), DTPFrDt);
    kit::addCaptioned(this, dates, QStringLiteral("To :"), DTPToDt);
    layout_->addLayout(dates);
    for (QDateEdit* d : {DTPFrDt, DTPToDt})
        connect(d, &QDateEdit::editingFinished, this, [this, d] {
            d->setDate(
                FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, d->date(), appPrompter()));
        });
}

void ExciseRegisterWindow::finishLayout(int widthTwips, int heightTwips) {
    PrintOutputOptions options;
    options.withPrintMode = false;
    output = new PrintOutputFrame(options, this);
    output->setObjectName(QStringLiteral("fraDestination"));
    layout_->addWidget(output);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOk = kit::addButton(this, buttons, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdClose = kit::addButton(this, buttons, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    layout_->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &ExciseRegisterWindow::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    setStartingSize(this, widthTwips, heightTwips);
    installScreenKeys(this);
}

void ExciseRegisterWindow::cmdOk_Click() {
    if (auto refusal = excise::ValidateReportPeriod(session_, DTPFrDt->date(), DTPToDt->date())) {
        showRefusal(this, appPrompter(), *refusal);
        return;
    }
    // The file name is checked before any row of the run is written.
    if (!output->check(appPrompter())) return;
    run();
}

void ExciseRegisterWindow::produce(const ReportRunSettings& settings) {
    ProduceReport(runner_, settings, appPrompter(), registerFailureText, kInformativeTitle);
}

// --- CENVAT register

RptCENVAT::RptCENVAT(Session& session, QWidget* parent)
    : ExciseRegisterWindow(session, QStringLiteral("RptCENVAT"), QStringLiteral("CENVAT Report"),
                           parent) {
    auto* type = new QGroupBox(QStringLiteral("Report Type"), this);
    auto* tl = new QHBoxLayout(type);
    optStdRpt = kit::option(type, QStringLiteral("optStdRpt"), QStringLiteral("&Standard"));
    optCust = kit::option(type, QStringLiteral("optCust"), QStringLiteral("&Customised"));
    tl->addWidget(optStdRpt);
    tl->addWidget(optCust);
    optCust->setChecked(true);
    layout_->addWidget(type);
    finishLayout(5730, 4320);
}

RptCENVAT::~RptCENVAT() {
    detachControls(this);
    excise::DeleteCenvatRun(session_, runId_);
}

void RptCENVAT::run() {
    excise::CenvatChoice c;
    c.from = DTPFrDt->date();
    c.to = DTPToDt->date();
    c.standard = optStdRpt->isChecked();
    WriteResult st;
    const QString list = excise::ListCenvatPaidSales(session_, c.from, c.to, st);
    if (st) st = excise::WriteCenvatSalesList(session_, list, runId_);
    if (!st) {
        st.show(appPrompter(), kInformativeTitle);
        return;
    }
    produce(shownRead(appPrompter(), [&](WriteResult& notes) {
        return excise::CenvatRunSettings(session_, c, output->output(), runId_, notes);
    }));
}

// --- PLA register

RptPLA::RptPLA(Session& session, QWidget* parent)
    : ExciseRegisterWindow(session, QStringLiteral("RptPLA"), QStringLiteral("PLA Report"),
                           parent) {
    finishLayout(4800, 2910);
}

RptPLA::~RptPLA() {
    detachControls(this);
    excise::DeletePlaRun(session_, runId_);
}

void RptPLA::run() {
    WriteResult st;
    const excise::PlaRegister reg =
        excise::ReadPlaRegister(session_, DTPFrDt->date(), DTPToDt->date(), st);
    if (st) st.take(excise::BuildPlaRegister(session_, reg, runId_));
    // What the balances' reads told, then a failure in the window's own words.
    WriteResult told;
    told.notes = st.notes;
    if (!st)
        told.fail(UserMessage{QStringLiteral("Populating Database ") + st.message(),
                              QStringLiteral("Information Message"), MsgIcon::Information});
    told.show(appPrompter());
    if (!st) return;
    produce(shownRead(appPrompter(), [&](WriteResult& notes) {
        return excise::PlaRunSettings(session_, DTPFrDt->date(), reg, output->output(), runId_,
                                      notes);
    }));
}

// --- E.R.-1 return

RptER1::RptER1(Session& session, QWidget* parent)
    : ExciseRegisterWindow(session, QStringLiteral("RptER1"), QStringLiteral("FORM E.R.-1"),
                           parent) {
    DTPFrDt->setDate(excise::monthStart(session_.dtFinYrFr));
    finishLayout(4800, 3540);
}

RptER1::~RptER1() {
    detachControls(this);
    excise::DeleteEr1Run(session_, runId_);
}

void RptER1::run() {
    const QDate from = DTPFrDt->date();
    const QDate to = DTPToDt->date();
    WriteResult st = excise::BuildEr1Rows(session_, from, to, runId_);
    QString sales;
    if (st) sales = excise::ListEr1Sales(session_, from, to, st);
    if (!st) {
        st.show(appPrompter(), QStringLiteral("Informative message"), MsgIcon::Exclamation);
        return;
    }
    produce(shownRead(appPrompter(), [&](WriteResult& notes) {
        return excise::Er1RunSettings(session_, from, to, output->output(), runId_, sales, notes);
    }));
}

}  // namespace hal

#include "moc_excise_register_screens.cpp"
