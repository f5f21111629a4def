/*
 * Runs the GST reports window: it lays out the choices, turns them into a listing request and
 * shows the result. There are two paths, chosen by opt3B. The 3B path computes its figures in
 * computeRun, keeps them in rows3B_ and shows them as a list in present, so computeRun has to
 * succeed first. The other path checks a request in computeRun and builds it again from the
 * controls in present. The typed product and party travel as ids in the "tag" property of their
 * lists. The worksheet export stands apart and uses only the session and the two dates.
 */
#include "tax/gst_reports_screen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_output_frame_screen.h"
#include "printing/print_run_shown.h"
#include "printing/report_runner.h"
#include "tax/eway_bill.h"
#include "tax/gstr1_export.h"
#include "tax/gstr3b.h"
#include "tax/record_list.h"
#include "tax/record_list_screen.h"
#include "tax/tax_report_kinds_screen.h"

namespace hal {
namespace {

// Words the failure message for ProduceReport; the run settings are part of the expected signature
// and are not used.
QString gstReportFailure(const ReportError& e, const ReportRunSettings&) {
    return QStringLiteral("(GST Report) ") + e.description + u' ' + e.source;
}

// Moves the given buttons into a titled box and makes them exclusive among themselves, so that a
// choice in one box does not clear a choice in another.
QGroupBox* optionBox(QWidget* parent, const QString& title, const QList<QRadioButton*>& options) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (QRadioButton* o : options) {
        o->setParent(box);
        layout->addWidget(o);
        group->addButton(o);
        // Tab stops at the group's chosen button only; arrows move within it.
        QObject::connect(o, &QRadioButton::toggled, o, [o](bool on) {
            o->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
        });
        // Each button starts outside the tab order and enters it through the handler above when it
        // is checked. The starting choices must therefore be set after this function has run, as
        // the constructor does.
        o->setFocusPolicy(Qt::ClickFocus);
    }
    return box;
}

void fillCombo(QComboBox* combo, const QList<gst::NamedId>& items, const QString& first) {
    combo->clear();
    // The leading "All" entry carries id 0, the value that the request reads as no filter.
    if (!first.isEmpty()) combo->addItem(first, 0LL);
    for (const gst::NamedId& i : items) combo->addItem(i.name, i.id);
    // Qt selects the first entry added to an empty combo by itself, so a list without an "All"
    // entry is set back to nothing chosen.
    combo->setCurrentIndex(first.isEmpty() ? -1 : 0);
}

}  // namespace

// The base class is constructed first, so its two date fields and its FrDest box can be used here.
// DTPFrDt and DTPToDt are this window's names for the base's start and end date.
RptGST::RptGST(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, taxReportKind(QStringLiteral("RptGST")), parent),
      DTPFrDt(dtpStartDate),
      DTPToDt(dtpEndDate) {
    auto opt = [this](const char* name, const char* caption) {
        return kit::option(this, QLatin1String(name), QLatin1String(caption));
    };
    opt3B = opt("opt3B", "1. GST R-3 B");
    optSaleR = opt("optSaleR", "1. Sales Standard / Retail (GSTR-1)");
    optSaleWS = opt("optSaleWS", "2. Sales Labour charges");
    optSRR = opt("optSRR", "3. Sales Commercial");
    optPurR = opt("optPurR", "5. Purchase Standard / Retail (GSTR-2)");
    optGroup1 = opt("optGroup1", "1. No Grouping");
    optGroup2 = opt("optGroup2", "2. Bill wise HSN wise");
    optHSNSum = opt("optHSNSum", "3. HSN wise summary");
    optGroup3 = opt("optGroup3", "4. Bill Wise Tax Rate Wise");
    optGroup4 = opt("optGroup4", "5. Tax Rate Wise");
    optIGST = opt("optIGST", "6. IGST Tax Rate Wise");
    optBillSumm = opt("optBillSumm", "6. Bill wise summary");
    optBoth = opt("optBoth", "Both");
    optB2C = opt("optB2C", "B 2 C");
    optB2B = opt("optB2B", "B 2 B");
    OptAll = opt("OptAll", "All");
    OptSelected = opt("OptSelected", "Selected");
    // The destination buttons are made by the base and looked up by object name. The names must
    // match, since listingRequest uses optPrinter without a null test.
    optScreen = FrDest->findChild<QRadioButton*>(QStringLiteral("optScreen"));
    optPrinter = FrDest->findChild<QRadioButton*>(QStringLiteral("optPrinter"));
    auto* reports =
        optionBox(this, QStringLiteral("Report"), {opt3B, optSaleR, optSaleWS, optSRR, optPurR});
    auto* groupings =
        optionBox(this, QStringLiteral("Grouping"),
                  {optGroup1, optGroup2, optHSNSum, optGroup3, optGroup4, optIGST, optBillSumm});
    FrameB2B = optionBox(this, QString(), {optBoth, optB2C, optB2B});
    FrameB2B->setObjectName(QStringLiteral("FrameB2B"));
    FrameB2B->layout()->setSpacing(0);  // the filters' column sets the window's height
    auto* parties = optionBox(this, QStringLiteral("Parties"), {OptAll, OptSelected});
    CmbSelected = kit::combo(parties, QStringLiteral("CmbSelected"));
    CmbSelected->setEditable(true);
    parties->layout()->addWidget(CmbSelected);

    chkProduct = kit::check(this, QStringLiteral("chkProduct"), QStringLiteral("One product"));
    cmbProduct = kit::combo(this, QStringLiteral("cmbProduct"));
    cmbProduct->setEditable(true);
    cmbSalesman = kit::combo(this, QStringLiteral("cmbSalesman"));
    cmbSalAct = kit::combo(this, QStringLiteral("cmbSalAct"));
    cmdExportSheet = kit::button(this, QStringLiteral("cmdExportSheet"),
                                 QStringLiteral("Export to GST Offline tools worksheet"));
    lblRptFile = kit::label(this, QStringLiteral("lblRptFile"));
    lblRptFile->setWordWrap(true);
    pg = kit::named<QProgressBar>(this, QStringLiteral("pg"));
    pg->setValue(0);

    auto* filters = new QGridLayout;
    // The row number moves on only with the last widget of a row, so a label and its list share
    // one row.
    int row = 0;
    filters->addWidget(chkProduct, row, 0);
    filters->addWidget(cmbProduct, row++, 1);
    filters->addWidget(kit::label(this, QStringLiteral("lblSalesman"), QStringLiteral("Salesman")),
                       row, 0);
    filters->addWidget(cmbSalesman, row++, 1);
    filters->addWidget(
        kit::label(this, QStringLiteral("lblSalAct"), QStringLiteral("Sales Account")), row, 0);
    filters->addWidget(cmbSalAct, row++, 1);
    filters->addWidget(FrameB2B, row++, 0, 1, 2);
    filters->addWidget(parties, row++, 0, 1, 2);
    // The empty row below the last filter takes the spare height and keeps the filters together at
    // the top.
    filters->setRowStretch(row, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(reports);
    top->addWidget(groupings);
    top->addLayout(filters, 1);
    options_->addLayout(top, 0, 0);
    options_->addWidget(pg, 1, 0);
    // The export and the file it wrote on one line, for the window's height.
    auto* exported = new QHBoxLayout;
    exported->addWidget(cmdExportSheet);
    exported->addWidget(lblRptFile, 1);
    options_->addLayout(exported, 2, 0);
    // Every option of a group is in the chain, so that Tab stops at the
    // group's chosen one whichever it is.
    finishLayout({opt3B,      optSaleR,   optSaleWS,   optSRR,      optPurR,       optGroup1,
                  optGroup2,  optHSNSum,  optGroup3,   optGroup4,   optIGST,       optBillSumm,
                  chkProduct, cmbProduct, cmbSalesman, cmbSalAct,   optBoth,       optB2C,
                  optB2B,     OptAll,     OptSelected, CmbSelected, cmdExportSheet});
    // The report's choices come before the period; the export follows Close.
    kit::tabChain({opt3B,      optSaleR,   optSaleWS,   optSRR,    optPurR,       optGroup1,
                   optGroup2,  optHSNSum,  optGroup3,   optGroup4, optIGST,       optBillSumm,
                   chkProduct, cmbProduct, cmbSalesman, cmbSalAct, DTPFrDt,       DTPToDt,
                   optBoth,    optB2C,     optB2B,      OptAll,    OptSelected,   CmbSelected,
                   optScreen,  optPrinter, cmdOk,       cmdClose,  cmdExportSheet});

    // Load, in order.
    cmbProduct->setEnabled(false);
    // The lists are filled and the first choices made before the handlers below are connected, so
    // none of those handlers runs during loading. That is why the product and party lists are
    // disabled by hand here.
    fillLists();
    CmbSelected->setEnabled(false);
    opt3B->setChecked(true);
    optBoth->setChecked(true);
    OptAll->setChecked(true);
    optGroup1->setChecked(true);
    for (QComboBox* c : {CmbSelected, cmbSalesman, cmbProduct}) dropDownOnFocus(c);

    connect(chkProduct, &QCheckBox::toggled, this, [this](bool on) {
        cmbProduct->setEnabled(on);
        if (!on) {
            // Clearing the index alone is not relied on: the list is editable, so its typed text
            // is emptied as well.
            cmbProduct->setCurrentIndex(-1);
            cmbProduct->setEditText(QString());
        }
        // The tag is reset on switching on as well as off, so an id from an earlier choice cannot
        // stay in force behind an empty field.
        cmbProduct->setProperty("tag", 0LL);
    });
    // Going back to All only disables the list and leaves its text and tag. The request's
    // selectedParty flag decides whether the party counts.
    connect(OptSelected, &QRadioButton::toggled, CmbSelected, &QWidget::setEnabled);
    setLeaveCheck(cmbProduct, [this] {
        return checkTyped(cmbProduct, &gst::gstProductIdByName,
                          QStringLiteral("Product Name doesn't found"));
    });
    setLeaveCheck(CmbSelected, [this] {
        return checkTyped(CmbSelected, &gst::gstPartyIdByName,
                          QStringLiteral("Party Name does not found"));
    });
    connect(cmdExportSheet, &QPushButton::clicked, this, [this] { cmdExportSheet_Click(); });
}

// Salesman and sales account are optional filters and start at their "All" entry. Product and
// party have no such entry and start with nothing chosen.
void RptGST::fillLists() {
    fillCombo(cmbSalesman, gst::gstSalesmen(session_), QStringLiteral("All Salesman"));
    fillCombo(cmbSalAct, gst::gstSalesAccounts(session_), QStringLiteral("All Sales Accounts"));
    fillCombo(cmbProduct, gst::gstProducts(session_), QString());
    fillCombo(CmbSelected, gst::gstParties(session_), QString());
}

// A typed name must be one of the list's: its id becomes the list's tag.
bool RptGST::checkTyped(QComboBox* list,
                        long long (*lookup)(Session&, const QString&, WriteResult&),
                        const QString& notFound) {
    const QString text = list->currentText().trimmed();
    // Empty text is not looked up and counts as id 0, so leaving the field blank is accepted.
    const long long id = text.isEmpty() ? 0 : shownRead(appPrompter(), [&](WriteResult& st) {
        return lookup(session_, text, st);
    });
    // The tag is written before the name is judged, so an unknown name also wipes the id of the
    // name that stood there before.
    list->setProperty("tag", id);
    if (text.isEmpty() || id > 0) return true;
    appPrompter().message(notFound, QStringLiteral("Validation Message"), MsgIcon::Information);
    return false;
}

std::optional<Refusal> RptGST::checkPeriod(QDate& from, QDate& to) {
    // The dates are replaced through the references by what FitDateInYear returns. This check
    // itself refuses nothing.
    for (QDate* d : {&from, &to})
        *d = FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, *d, appPrompter());
    return std::nullopt;
}

// Prepares what present will show. False means there is nothing to present: a 3B run that gave no
// id or no rows, or a refused listing request.
bool RptGST::computeRun(const RunProgress&) {
    if (opt3B->isChecked()) {
        const long long taxId = shownRead(appPrompter(), [&](WriteResult& st) {
            return gst::Pros3BVOK(session_, DTPFrDt->date(), DTPToDt->date(), st);
        });
        if (taxId <= 0) return false;
        // The 3B run leaves its result in the work database under the id returned, and the list is
        // read back from there.
        QSqlQuery rs = runQuery(session_.cnWork2, gst::tax3BListSql(), {taxId});
        rows3B_ = gst::recordListModel(rs, QString(), false);
        // The work rows are deleted once they have been read into rows3B_, and before the test for
        // an empty list, so they are removed on both outcomes.
        gst::deleteTax3BRun(session_, taxId);
        if (rows3B_.rows.isEmpty()) {
            appPrompter().message(QStringLiteral("There is no record for this report."),
                                  kTitleInformation, MsgIcon::Information);
            return false;
        }
        return true;
    }
    const gst::GstListingRequest r = listingRequest();
    // Set before the check, so the document type is the chosen one even if the request is then
    // refused.
    intRptDocId = r.docId;
    if (const auto refusal = gst::checkGstListing(session_, r)) {
        showRefusal(this, appPrompter(), *refusal);
        return false;
    }
    return true;
}

// The output argument is not used: the listing takes its destination from the request's toPrinter,
// and the 3B list always opens as a child window.
void RptGST::present(const PrintOutput&) {
    if (opt3B->isChecked()) {
        showGstr3B();
        return;
    }
    const ReportRunSettings run = gst::gstListingRun(session_, listingRequest());
    ReportRunner runner;
    // The template's path is shown in the label only when ProduceReport returns true; after a
    // failure the label keeps its former text.
    if (ProduceReport(runner, run, appPrompter(), gstReportFailure,
                      QStringLiteral("Information message.")))
        lblRptFile->setText(run.reportFileName);
}

void RptGST::showGstr3B() {
    auto* list = new rptZT(session_);
    list->frmParent = this;
    // For April 2024 the title starts "GSTR - 3B report from 01-Apr-2024 to 30-Apr-2024" and ends
    // in an open "Section = ".
    list->strRptTitle =
        QStringLiteral("GSTR - 3B report from ") +
        DTPFrDt->date().toString(QStringLiteral("dd-MMM-yyyy")) + QStringLiteral(" to ") +
        DTPToDt->date().toString(QStringLiteral("dd-MMM-yyyy")) + QStringLiteral(" Section = ");
    list->dtFr = DTPFrDt->date();
    list->dtTo = DTPToDt->date();
    list->strTotal = QStringLiteral("NO");
    list->load(rows3B_);
    kit::showChild(this, list);
}

gst::GstListingRequest RptGST::listingRequest() const {
    gst::GstListingRequest r;
    // Purchase is what remains when none of the three sales options is checked. That would include
    // opt3B, but computeRun and present both leave before asking for a request in that case.
    r.docId = optSaleR->isChecked()    ? 165
              : optSaleWS->isChecked() ? 228
              : optSRR->isChecked()    ? 259
                                       : 170;
    using G = gst::GstGrouping;
    // Like the document type, the grouping is the first option found checked; optGroup1 needs no
    // test because None is the remaining case.
    r.grouping = optGroup2->isChecked()     ? G::BillHsn
                 : optHSNSum->isChecked()   ? G::HsnSummary
                 : optGroup3->isChecked()   ? G::BillRate
                 : optGroup4->isChecked()   ? G::Rate
                 : optIGST->isChecked()     ? G::IgstRate
                 : optBillSumm->isChecked() ? G::BillSummary
                                            : G::None;
    r.registration = optB2B->isChecked()   ? gst::RegistrationFilter::B2B
                     : optB2C->isChecked() ? gst::RegistrationFilter::B2C
                                           : gst::RegistrationFilter::Both;
    r.selectedParty = OptSelected->isChecked();
    // The id left by checkTyped; a tag that was never set reads as 0.
    r.partyId = CmbSelected->property("tag").toLongLong();
    r.oneProduct = chkProduct->isChecked();
    r.productId = cmbProduct->property("tag").toLongLong();
    // A product picked from the list may have no tag yet, so the chosen entry's own id is used
    // instead: with tag 0 and an entry of id 42 the result is 42. With no entry chosen the id
    // stays 0 and checkGstListing asks for a product.
    if (r.productId <= 0 && cmbProduct->currentIndex() >= 0)
        r.productId = cmbProduct->currentData().toLongLong();
    // Entry 0 is "All" and -1 means no entry at all; both give 0, no filter. The sales account
    // follows the same rule.
    r.salesmanId = cmbSalesman->currentIndex() > 0 ? cmbSalesman->currentData().toLongLong() : 0;
    r.salesAccountId = cmbSalAct->currentIndex() > 0 ? cmbSalAct->currentData().toLongLong() : 0;
    r.from = DTPFrDt->date();
    r.to = DTPToDt->date();
    r.toPrinter = optPrinter->isChecked();
    return r;
}

// Exports the period after a confirmation. The report, grouping and filter choices are not passed
// on, so they have no effect on the workbook.
void RptGST::cmdExportSheet_Click() {
    if (!gst::confirmGstr1Export(appPrompter())) return;
    gst::Gstr1Feedback feedback;
    feedback.status = [this](const QString& text) {
        lblRptFile->setText(text);
        // The export runs inside this click handler, so the label is painted at once instead of
        // waiting for the event loop.
        lblRptFile->repaint();
    };
    feedback.restart = [this](int maximum) {
        // The range is set before the value, so that 0 is judged against the new bounds.
        pg->setRange(0, maximum);
        pg->setValue(0);
    };
    // The value is held at the maximum: with a maximum of 10, an eleventh step leaves the bar at
    // 10.
    feedback.step = [this] { pg->setValue(qMin(pg->value() + 1, pg->maximum())); };
    // The feedback object is local and its functions use this window, so both must last until the
    // export returns. The export's result is not used here; its messages go through st.
    shownRead(appPrompter(), [&](WriteResult& st) {
        return gst::exportGstr1Workbook(session_, DTPFrDt->date(), DTPToDt->date(), st, feedback);
    });
}

}  // namespace hal

#include "moc_gst_reports_screen.cpp"
