#include "reports/bom_report_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/query.h"
#include "core/screen_opener.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_output_frame_screen.h"
#include "printing/print_run_shown.h"
#include "printing/report_runner.h"
#include "reports/bom_report.h"
#include "reports/document_register_screen.h"

namespace hal {

namespace {

// Ok and Close at the foot of a window.
QHBoxLayout* bomReportButtons(QPushButton* ok, QPushButton* close) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    return buttons;
}

}  // namespace

// --- the menu

RptBOMRpts::RptBOMRpts(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("RptBOMRpts"));
    setWindowTitle(QStringLiteral("B.O.M Reports"));
    kit::place(this, 250, 200, 5565, 4095);
    auto* frame =
        kit::named<QGroupBox>(this, QStringLiteral("fraChoose"), QStringLiteral("Choose Reports"));
    optBOMRpt = kit::option(frame, QStringLiteral("optBOMRpt"), QStringLiteral("B.O.M. Report"));
    optRMRpt =
        kit::option(frame, QStringLiteral("optRMRpt"), QStringLiteral("Raw Material Wise Report"));
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(optBOMRpt);
    fl->addWidget(optRMRpt);
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral(">> &Ok"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("X  C&lose"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addStretch(1);
    layout->addLayout(bomReportButtons(cmdOk, cmdClose));
    connect(cmdOk, &QPushButton::clicked, this, &RptBOMRpts::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

RptBOMRpts::~RptBOMRpts() {
    detachControls(this);
}

void RptBOMRpts::cmdOk_Click() {
    if (!optRMRpt->isChecked() || !session_.screenOpener) return;
    session_.screenOpener->showScreen({QStringLiteral("RptBOMRMWise"), false, {}, QString()});
}

// --- the bills by raw material

RptBOMRMWise::RptBOMRMWise(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("RptBOMRMWise"));
    setWindowTitle(QStringLiteral("BOM Report RM Wise"));
    kit::place(this, 2500, 1200, 6075, 4320);
    CmbSelected = registerNameBox(this, session, QStringLiteral("CmbSelected"),
                                  RegisterProducts(session), true);
    QGroupBox* products =
        registerAllOrSelected(this, QStringLiteral("Products"), OptAll, QStringLiteral("OptAll"),
                              OptSelected, QStringLiteral("OptSelected"), CmbSelected);
    PrintOutputOptions destinations;
    destinations.withPrintMode = false;
    destinations.withFile = false;
    FrDest = new PrintOutputFrame(destinations, this);
    FrDest->setObjectName(QStringLiteral("FrDest"));
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    skipLeaveChecks(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(products);
    layout->addWidget(FrDest);
    layout->addStretch(1);
    layout->addLayout(bomReportButtons(cmdOk, cmdClose));
    const QList<QWidget*> chain{OptAll, OptSelected, CmbSelected, FrDest, cmdOk, cmdClose};
    for (int i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);
    connect(cmdOk, &QPushButton::clicked, this, &RptBOMRMWise::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

RptBOMRMWise::~RptBOMRMWise() {
    detachControls(this);
}

void RptBOMRMWise::cmdOk_Click() {
    if (refuseUnchosenName(OptSelected, CmbSelected, kSelectProductText)) return;
    const long long product = OptSelected->isChecked() ? registerBoxId(CmbSelected) : 0;
    ReportRunner runner;
    ProduceReport(runner, BomRawMaterialReportRun(session_, product, FrDest->output()),
                  appPrompter(), RegisterFailureText, kTitleInformative, MsgIcon::Exclamation);
}

// --- the production register by bill of material

RptIsuRecProdBom::RptIsuRecProdBom(Session& session, int docKind, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("RptIsuRecProdBom")), parent),
      docKind_(docKind) {
    finishLayout({});
}

bool RptIsuRecProdBom::checkSelection() {
    return !refuseRegisterPeriod(session_, this);
}

void RptIsuRecProdBom::present(const PrintOutput& output) {
    Prompter& p = appPrompter();
    ReportRunner runner;
    runner.Reset();
    ProductionBomRegisterRun(session_, docKind_, dtpStartDate->date(), dtpEndDate->date(), output)
        .applyTo(runner);
    const ReportError e = runner.run();
    if (e.failed()) {
        ShowLibraryError(p, QStringLiteral("Korvane library detected following error."),
                         QStringLiteral("Korvane internal error(Printing)"), e.number,
                         e.description);
        return;
    }
    if (output.destination == OutputDestination::File)
        p.message(ProductionBomFileText(runner.writtenFile()), kProductionBomFileTitle,
                  MsgIcon::Information);
}

}  // namespace hal

#include "moc_bom_report_screen.cpp"
