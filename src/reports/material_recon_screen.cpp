/*
 * Lets the user choose the mode, period and product groups of a material reconciliation, has its
 * rows built in the work database and prints them. The constructor lays out the frames, fills the
 * boxes and sets the defaults; after that the widgets hold the choices, and request() reads them
 * afresh for both computeRun() and present(). Kept beside the widgets are the party id, which
 * checkSelection() stores and request() needs, and the run number runId_, which ties the printed
 * report and the deletion on closing to the same rows.
 */
#include "reports/material_recon_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_run_shown.h"
#include "printing/report_frame.h"
#include "printing/report_runner.h"

namespace hal {

namespace {

// Appends to what the box already holds, so a caller that refills must clear it first. The id goes
// in as item data and comes back through currentData().
void fillReconChoices(QComboBox* box, const QList<RegisterChoice>& entries) {
    for (const RegisterChoice& c : entries) box->addItem(c.name, c.id);
}

// "All main groups" (0) and the main groups; the first entry chosen.
void fillMainGroups(QComboBox* box, const Session& s) {
    box->clear();
    box->addItem(QStringLiteral("All main groups"), 0);
    fillReconChoices(box, ProductMainGroups(s));
    box->setCurrentIndex(0);
}

// "All sub groups" (0) and the groups of the main group, the first entry
// chosen; for "All main groups" the one entry, none chosen.
void fillSubGroups(QComboBox* box, const Session& s, long long mainId) {
    box->clear();
    box->addItem(QStringLiteral("All sub groups"), 0);
    // With no current entry, currentData() is an invalid QVariant that converts to 0, so
    // groupChoice() still reads "all sub groups" here.
    if (mainId <= 0) {
        box->setCurrentIndex(-1);
        return;
    }
    fillReconChoices(box, ProductSubGroups(s, mainId));
    box->setCurrentIndex(0);
}

// Relies on the 0 stored with the "All" entries: {0, 0} means no restriction, {5, 0} the whole of
// main group 5, {5, 12} its sub-group 12.
ProductGroupChoice groupChoice(const QComboBox* main, const QComboBox* sub) {
    return {main->currentData().toLongLong(), sub->currentData().toLongLong()};
}

// Hands the two combos back through the reference parameters, so the members cmbMnGrp, cmbSubGrp
// and their input counterparts are unset until this has run. The frame is returned without being
// placed; the constructor puts it into the options grid.
QGroupBox* groupFrame(QWidget* parent, const char* name, const char* caption, QComboBox*& main,
                      const char* mainName, QComboBox*& sub, const char* subName) {
    auto* frame =
        kit::named<QGroupBox>(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
    main = kit::combo(frame, QString::fromLatin1(mainName));
    sub = kit::combo(frame, QString::fromLatin1(subName));
    // The main group and its sub group on one line: the window is short
    // for the in-house mode's two group frames.
    auto* l = new QHBoxLayout(frame);
    auto* ml = kit::label(frame, QStringLiteral("lbl") + QString::fromLatin1(mainName),
                          QStringLiteral("Maing Group"));
    ml->setBuddy(main);
    auto* sl = kit::label(frame, QStringLiteral("lbl") + QString::fromLatin1(subName),
                          QStringLiteral("Sub Group"));
    sl->setBuddy(sub);
    l->addWidget(ml);
    l->addWidget(main, 1);
    l->addWidget(sl);
    l->addWidget(sub, 1);
    return frame;
}

}  // namespace

// The order matters here: the combos must exist before FillCombos(), and the signals are connected
// last, so that setting the defaults runs no handler.
rptMR::rptMR(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("rptMR")), parent) {
    dtpStartDate->setObjectName(QStringLiteral("DTPFrDt"));
    dtpEndDate->setObjectName(QStringLiteral("DTPToDt"));

    Frame1 = kit::named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Parties"));
    optInHouse = kit::option(Frame1, QStringLiteral("optInHouse"), QStringLiteral("&In house"));
    OptSelPrty = kit::option(Frame1, QStringLiteral("OptSelPrty"), QStringLiteral("P&arty"));
    optAllPrty = kit::option(Frame1, QStringLiteral("optAllPrty"), QStringLiteral("&All"));
    CboParty = kit::combo(Frame1, QStringLiteral("CboParty"));
    TxtParty = kit::named<QLineEdit>(Frame1, QStringLiteral("TxtParty"));
    auto* f1 = new QGridLayout(Frame1);
    f1->addWidget(optInHouse, 0, 0);
    f1->addWidget(OptSelPrty, 0, 1);
    f1->addWidget(optAllPrty, 0, 2);
    // Each frame's choices and its boxes on as few lines as they fit: the
    // window is short.
    auto* party = new QHBoxLayout;
    // The stretch factors give the combo two thirds of the line and the text box one third; the
    // line spans the three columns of the option buttons above it.
    party->addWidget(CboParty, 2);
    party->addWidget(TxtParty, 1);
    f1->addLayout(party, 1, 0, 1, 3);
    f1->setVerticalSpacing(2);

    Frame2 = kit::named<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Raw Material"));
    optAllPrd = kit::option(Frame2, QStringLiteral("optAllPrd"), QStringLiteral("A&ll"));
    optSelPrd = kit::option(Frame2, QStringLiteral("optSelPrd"), QStringLiteral("S&elected"));
    CboProduct = kit::combo(Frame2, QStringLiteral("CboProduct"));
    TxtPrdCode = kit::named<QLineEdit>(Frame2, QStringLiteral("TxtPrdCode"));
    auto* f2 = new QGridLayout(Frame2);
    f2->addWidget(optAllPrd, 0, 0);
    f2->addWidget(optSelPrd, 0, 1);
    f2->addWidget(TxtPrdCode, 0, 2);
    f2->addWidget(CboProduct, 0, 3);
    f2->setColumnStretch(3, 1);

    Frame4 = kit::named<QGroupBox>(this, QStringLiteral("Frame4"), QStringLiteral("Report Type"));
    optDet = kit::option(Frame4, QStringLiteral("optDet"), QStringLiteral("Detail"));
    optSum = kit::option(Frame4, QStringLiteral("optSum"), QStringLiteral("Summary"));
    auto* f4 = new QHBoxLayout(Frame4);
    f4->addWidget(optDet);
    f4->addWidget(optSum);

    Frame5 = groupFrame(this, "Frame5", "Product Main Group / Sub Group for Output material",
                        cmbMnGrp, "cmbMnGrp", cmbSubGrp, "cmbSubGrp");
    Frame6 = groupFrame(this, "Frame6", "Product Main Group / Sub Group for Intput material",
                        cmbMnGrpIn, "cmbMnGrpIn", cmbSubGrpIn, "cmbSubGrpIn");

    // "Raw Material" and "Report Type" side by side, for the same reason.
    options_->addWidget(Frame1, 0, 0, 1, 2);
    options_->addWidget(Frame2, 1, 0);
    options_->addWidget(Frame4, 1, 1);
    options_->addWidget(Frame5, 2, 0, 1, 2);
    options_->addWidget(Frame6, 3, 0, 1, 2);
    // "Raw Material" and "Report Type" share their row 3 to 2; the other frames span both columns
    // and are not split by it.
    options_->setColumnStretch(0, 3);
    options_->setColumnStretch(1, 2);
    // Row 4 holds no frame; it takes up the spare height, so that the frames stay together at the
    // top.
    options_->setRowStretch(4, 1);
    finishLayout({optInHouse, OptSelPrty, optAllPrty, CboParty, TxtParty, optAllPrd, optSelPrd,
                  TxtPrdCode, CboProduct, optDet, optSum, cmbMnGrp, cmbSubGrp, cmbMnGrpIn,
                  cmbSubGrpIn});

    for (QComboBox* c : {CboParty, CboProduct, cmbMnGrp, cmbSubGrp, cmbMnGrpIn, cmbSubGrpIn})
        dropDownOnFocus(c);
    for (QLineEdit* e : {TxtParty, TxtPrdCode}) selectAllOnFocus(e);
    FillCombos();
    CboParty->setCurrentIndex(CboParty->count() > 0 ? 0 : -1);
    optSum->setChecked(true);
    OptSelPrty->setChecked(true);
    // Done by hand because modeChanged() is not connected yet when OptSelPrty is checked above;
    // the state must match what its party branch would set.
    Frame5->hide();
    // The year's first day and today, told when it lies outside the year.
    dtpStartDate->setDate(session.dtFinYrFr);
    dtpEndDate->setDate(
        FitDateInYear(session.dtFinYrFr, session.dtFinYrTo, QDate::currentDate(), appPrompter()));

    // activated comes from a choice of the user, not from setCurrentIndex(), so refilling a box in
    // code does not start another refill. A new main group drops the previous sub-group choice,
    // which would belong to another group.
    connect(cmbMnGrp, &QComboBox::activated, this,
            [this] { fillSubGroups(cmbSubGrp, session_, cmbMnGrp->currentData().toLongLong()); });
    connect(cmbMnGrpIn, &QComboBox::activated, this, [this] {
        fillSubGroups(cmbSubGrpIn, session_, cmbMnGrpIn->currentData().toLongLong());
    });
    // A switch between these two buttons toggles both, so modeChanged() may run twice. That does
    // no harm, as it looks at which button is checked and not at which one sent the signal.
    for (QRadioButton* o : {optInHouse, OptSelPrty})
        connect(o, &QRadioButton::toggled, this, [this] { modeChanged(); });
}

rptMR::~rptMR() {
    // A run fills two tables; the frame deletes the first.
    if (runId_ != 0 && session_.cnWork.isOpen()) DeleteMaterialReconRun(session_, runId_);
}

// The party and product boxes are filled without being cleared, so a second call would double
// their entries; the group boxes clear themselves. No product is preselected, while the
// constructor picks the first party.
void rptMR::FillCombos() {
    fillReconChoices(CboParty, MaterialReconParties(session_));
    fillReconChoices(CboProduct, MaterialReconProducts(session_));
    CboProduct->setCurrentIndex(-1);
    fillMainGroups(cmbMnGrp, session_);
    fillMainGroups(cmbMnGrpIn, session_);
    fillSubGroups(cmbSubGrp, session_, 0);
    fillSubGroups(cmbSubGrpIn, session_, 0);
}

void rptMR::modeChanged() {
    // "&All" has no handler of its own: after "&In house" the party stays
    // disabled and the groups of the finished products shown.
    if (optInHouse->isChecked()) {
        CboParty->setEnabled(false);
        TxtParty->setEnabled(false);
        Frame5->show();
    } else if (OptSelPrty->isChecked()) {
        Frame5->hide();
        CboParty->setEnabled(true);
        TxtParty->setEnabled(true);
    }
}

// partyId_ is the value stored by the last successful checkSelection(), whereas the party name is
// read from the box now. The output groups are passed on in party mode too, although their frame
// is hidden then.
MaterialReconRequest rptMR::request() const {
    MaterialReconRequest rq;
    rq.mode = optInHouse->isChecked() ? MaterialReconMode::InHouse : MaterialReconMode::Party;
    rq.partyId = partyId_;
    rq.partyName = CboParty->currentText();
    rq.from = dtpStartDate->date();
    rq.to = dtpEndDate->date();
    rq.finished = groupChoice(cmbMnGrp, cmbSubGrp);
    rq.inputs = groupChoice(cmbMnGrpIn, cmbSubGrpIn);
    return rq;
}

bool rptMR::checkSelection() {
    // The test does not depend on the mode: in house the box is disabled but keeps its entry, and
    // that entry passes. An entry with an empty name is refused like no entry at all.
    if (CboParty->currentIndex() < 0 || CboParty->currentText().isEmpty()) {
        appPrompter().message(QStringLiteral("Please select the party name"),
                              QStringLiteral("Help message"), MsgIcon::Information);
        CboParty->setFocus();
        return false;
    }
    partyId_ = CboParty->currentData().toLongLong();
    return true;
}

bool rptMR::computeRun(const RunProgress&) {
    // runId_ goes in as the run to replace and comes back as the new one. After a failure it still
    // names the previous run, which the destructor then deletes.
    const MaterialReconFill fill = FillMaterialRecon(session_, request(), runId_);
    fill.st.show(appPrompter(), kTitleInformative, MsgIcon::Exclamation);
    // An empty period counts as a failure in the fill, so found_ becomes false for it just as for
    // a failed read or write.
    found_ = fill.st.ok;
    return found_;
}

void rptMR::present(const PrintOutput&) {
    // The template's own destination: the output choice changes nothing.
    ReportRunner runner;
    // The request is rebuilt from the widgets for the heading and the template, while the rows
    // come from runId_. The two agree as long as the choices have not changed since computeRun().
    ProduceReport(runner, MaterialReconReportRun(session_, request(), optSum->isChecked(), runId_),
                  appPrompter(), MissingFileOrPrintingFailure, kTitleInformation);
}

}  // namespace hal

#include "moc_material_recon_screen.cpp"
