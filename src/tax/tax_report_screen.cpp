/*
 * Runs the tax report window, where the user picks a period, a kind of transaction and either a
 * standard report, as summary or detail, or a custom one by tax type and rate. The controls are
 * built in the constructor but filled at the first show, because the RG-1 variant is chosen by a
 * member that load() reads. On OK, computeRun() stores the transaction number and tax code, and
 * present() must follow it, as it puts them into a request and opens the matching list window.
 * These windows share this window's progress bar.
 */
#include "tax/tax_report_screen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/screen_opener.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/date_box.h"
#include "platform/prompter.h"
#include "tax/col_options_screen.h"
#include "tax/tax_list_screen.h"
#include "tax/tax_report_kinds_screen.h"
#include "tax/tax_summary.h"

namespace hal {

namespace {

// Stands in the edit field as text and is not a row of the list, so it has no index and present()
// takes it as no party.
const QString kAllParties = QStringLiteral("<...All...>");

}  // namespace

rptTaxReportNew::rptTaxReportNew(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, taxReportKind(QStringLiteral("rptTaxReportNew")), parent),
      DTPFrDt(dtpStartDate),
      DTPToDt(dtpEndDate) {
    frameDestination = kit::named<QGroupBox>(this, QStringLiteral("frameDestination"),
                                             QStringLiteral("Transactions"));
    // The order matters: computeRun() turns the position into the transaction number, position
    // plus 1, so "Cash Memo" at index 4 becomes 5. load() and customize() also rely on indexes 0
    // and 1.
    const char* names[7] = {"otpSales",    "optPurchase", "optSalesR", "optPurchaseR",
                            "optCashMemo", "optPurMnuf",  "optSalMnuf"};
    const char* captions[7] = {"Sales All",          "Purchase All", "Sales Re&turn",
                               "Purchase Return",    "Cash Memo",    "Purchase Manufacturing",
                               "Sales Manufacturing"};
    auto* transactions = new QVBoxLayout(frameDestination);
    // Radio buttons under one parent exclude one another by default, so these seven need no button
    // group.
    for (int i = 0; i < 7; ++i) {
        options[i] = kit::option(frameDestination, QString::fromLatin1(names[i]),
                                 QString::fromLatin1(captions[i]));
        transactions->addWidget(options[i]);
    }

    frTaxOpt =
        kit::named<QGroupBox>(this, QStringLiteral("frTaxOpt"), QStringLiteral("Tax Option"));
    optStd = kit::option(frTaxOpt, QStringLiteral("optStd"), QStringLiteral("Standadrd"));
    optCustom = kit::option(frTaxOpt, QStringLiteral("optCustom"), QStringLiteral("Custom"));
    optSummary = kit::option(frTaxOpt, QStringLiteral("optSummary"), QStringLiteral("Summary"));
    optDetail = kit::option(frTaxOpt, QStringLiteral("optDetail"), QStringLiteral("Detail"));
    // The four options share a parent and would all exclude one another. Two groups keep Standard
    // or Custom apart from Summary or Detail, so one of each pair can be checked together.
    auto* style = new QButtonGroup(this);
    style->addButton(optStd);
    style->addButton(optCustom);
    auto* kind = new QButtonGroup(this);
    kind->addButton(optSummary);
    kind->addButton(optDetail);
    lblTaxType = kit::label(frTaxOpt, QStringLiteral("lblTaxType"), QStringLiteral("Tax Type"));
    cmbTaxType = kit::combo(frTaxOpt, QStringLiteral("cmbTaxType"));
    lblTaxType->setBuddy(cmbTaxType);
    lblTaxPer = kit::label(frTaxOpt, QStringLiteral("lblTaxPer"), QStringLiteral("Tax %"));
    txtTaxPer = kit::textBox(frTaxOpt, QStringLiteral("txtTaxPer"));
    lblTaxPer->setBuddy(txtTaxPer);
    txtTaxPer->installEventFilter(this);
    auto* taxLayout = new QGridLayout(frTaxOpt);
    // Summary over Detail beside the standard report: the frame has the
    // height, not the width, for them.
    taxLayout->addWidget(optStd, 0, 0);
    taxLayout->addWidget(optSummary, 0, 1);
    taxLayout->addWidget(optDetail, 1, 1);
    taxLayout->addWidget(optCustom, 2, 0);
    taxLayout->addWidget(lblTaxType, 3, 0);
    taxLayout->addWidget(cmbTaxType, 3, 1, 1, 2);
    taxLayout->addWidget(lblTaxPer, 4, 0);
    taxLayout->addWidget(txtTaxPer, 4, 1, 1, 2);

    auto* lblParty = kit::label(this, QStringLiteral("lblParty"), QStringLiteral("Party"));
    cmbParty = kit::combo(this, QStringLiteral("cmbParty"));
    // Editable so that a party can be found by typing; NoInsert keeps typed text from becoming a
    // row without an account id.
    cmbParty->setEditable(true);
    cmbParty->setInsertPolicy(QComboBox::NoInsert);
    lblParty->setBuddy(cmbParty);
    dropDownOnFocus(cmbParty);

    cmdColOpt = kit::button(this, QStringLiteral("cmdColOpt"), QStringLiteral("Cus&tomize"));
    Pg = kit::named<QProgressBar>(this, QStringLiteral("Pg"));
    kit::keepPlaceWhenHidden(Pg);

    options_->addWidget(frameDestination, 0, 0);
    options_->addWidget(frTaxOpt, 0, 1);
    auto* party = new QHBoxLayout;
    party->addWidget(lblParty);
    party->addWidget(cmbParty, 1);
    options_->addLayout(party, 1, 0, 1, 2);
    options_->addWidget(cmdColOpt, 2, 0, Qt::AlignLeft);
    options_->addWidget(Pg, 3, 0, 1, 2);

    QList<QWidget*> own;
    for (QRadioButton* o : options) own << o;
    own << optStd << optSummary << optDetail << optCustom << cmbTaxType << txtTaxPer << cmbParty
        << cmdColOpt;
    finishLayout(own);

    // A change of style emits toggled from both buttons, so the slot may run twice. It works from
    // the present state of optCustom, so the repeat changes nothing.
    connect(optStd, &QRadioButton::toggled, this, &rptTaxReportNew::styleChosen);
    connect(optCustom, &QRadioButton::toggled, this, &rptTaxReportNew::styleChosen);
    connect(cmdColOpt, &QPushButton::clicked, this, &rptTaxReportNew::customize);
    // customize() runs its dialog through this member, so assigning another function changes how
    // the dialog is run without touching customize().
    execDialog = [](QDialog& d) { return d.exec(); };
}

// Filling waits for the first show so that lngRg1Rpt can be set after construction. Later shows
// skip it, which keeps the user's dates and choices when the window is hidden and shown again.
void rptTaxReportNew::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!loaded_) load();
}

void rptTaxReportNew::load() {
    // Set before the work, as PopCombo() can show a message, and a show event arriving meanwhile
    // must not start a second load.
    loaded_ = true;
    Pg->setVisible(false);
    DTPFrDt->setDate(session_.dtFinYrFr);
    DTPToDt->setDate(ReportDefaultEnd(session_));
    options[0]->setChecked(true);
    optStd->setChecked(true);
    optSummary->setChecked(true);
    // Called directly because setChecked() emits no toggled signal when the button is already
    // checked, and the custom fields must start disabled.
    styleChosen();
    PopCombo();
    // For RG-1 the choices are hidden but keep the defaults set above. Standard and Summary stay
    // checked, and that is what leads present() to the RG-1 listing.
    const bool standard = lngRg1Rpt != 1;
    frameDestination->setVisible(standard);
    frTaxOpt->setVisible(standard);
    cmdColOpt->setVisible(standard);
    DTPFrDt->setFocus();
}

// Fills the tax types and the parties. computeRun() recognises a tax type by its text and not by
// the number stored with it, so a text changed here must be changed there as well.
void rptTaxReportNew::PopCombo() {
    cmbTaxType->clear();
    const QList<QPair<const char*, int>> types = {{"All Tax", 0}, {"VAT", 1},    {"CST", 2},
                                                  {"LST", 3},     {"RST", 4},    {"URD", 11},
                                                  {"S.T.", 10},   {"Excise", 11}};
    for (const auto& [text, data] : types) cmbTaxType->addItem(QString::fromLatin1(text), data);
    cmbTaxType->setCurrentIndex(0);

    cmbParty->clear();
    QSqlQuery q(session_.cnMst2);
    q.prepare(QStringLiteral(
        "SELECT ActId, ActName FROM ActMst, ActGrpMst WHERE ActMst.ActGrpId = "
        "ActGrpMst.ActGrpId AND ActMst.NewId = ? AND ActGrpType IN ('ASST', 'LIAB', 'EMPY', "
        "'PRTY', 'CASH') ORDER BY ActName"));
    q.addBindValue(session_.intSelNewId);
    // A failed query is told and leaves the list empty; the window can still be used for all
    // parties.
    if (!q.exec()) {
        appPrompter().message(QStringLiteral("(PopCombo) ") + q.lastError().text(),
                              kTitleInformation, MsgIcon::Information);
    } else {
        while (q.next()) cmbParty->addItem(q.value(1).toString(), q.value(0).toLongLong());
    }
    // The first row added to an empty combo box becomes the current one, so the selection is
    // cleared here. The text must be set afterwards, because clearing the selection also empties
    // the edit field.
    cmbParty->setCurrentIndex(-1);
    cmbParty->setEditText(kAllParties);
}

// The custom style uses the tax type and rate, the standard one Summary or Detail. Disabling a
// button does not uncheck it, so the earlier Summary or Detail choice is back when Standard is
// chosen again.
void rptTaxReportNew::styleChosen() {
    const bool custom = optCustom->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(lblTaxType), static_cast<QWidget*>(cmbTaxType),
                       static_cast<QWidget*>(lblTaxPer), static_cast<QWidget*>(txtTaxPer)})
        w->setEnabled(custom);
    optSummary->setEnabled(!custom);
    optDetail->setEnabled(!custom);
}

// Limits what can be typed as the tax rate. Returning true swallows the key before the field sees
// it: "5" and "." go through, a letter or "%" does not. Other events and widgets pass on to the
// frame.
bool rptTaxReportNew::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTaxPer && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Editing and movement keys carry either no text or a control character, so they would
        // fail the character test below and have to be named here. Combinations with Alt pass too.
        const bool control = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return ||
                             key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab ||
                             key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Left ||
                             key->key() == Qt::Key_Right || key->key() == Qt::Key_Delete ||
                             key->key() == Qt::Key_Home || key->key() == Qt::Key_End ||
                             key->key() == Qt::Key_Escape || (key->modifiers() & Qt::AltModifier);
        // The length is tested first: at(0) needs a character, and contains() is true for an empty
        // string, which would let a key without text count as allowed.
        const bool allowed =
            text.size() == 1 && (text.at(0).isDigit() || QStringLiteral("./*+-").contains(text));
        if (!control && !allowed) return true;
    }
    return ReportSelectorFrame::eventFilter(watched, event);
}

void rptTaxReportNew::customize() {
    const QString report = options[1]->isChecked() ? QStringLiteral("Purchase") : QString();
    // 1 is the standard summary, 2 the standard detail and 0 the custom report. With Custom
    // checked the result is 0 whichever of Summary and Detail is still checked.
    const int decide = optStd->isChecked() ? (optSummary->isChecked() ? 1 : 2) : 0;
    frmColOptions dialog(session_, report, decide, this);
    execDialog(dialog);
}

void rptTaxReportNew::showWindow(QWidget* window) {
    if (window) kit::showChild(this, window);
}

// Stores what present() needs. With "Purchase Return" checked, index 3, lastOptType_ becomes 4; if
// no option were checked, the earlier number would stay.
bool rptTaxReportNew::computeRun(const RunProgress&) {
    for (int i = 0; i < 7; ++i)
        if (options[i]->isChecked()) {
            lastOptType_ = i + 1;
            break;
        }
    // "All Tax" and "Excise" are passed on by name, the other types as a number in text form:
    // "CST" gives "2".
    const QString taxType = cmbTaxType->currentText();
    if (taxType == QLatin1String("All Tax") || taxType == QLatin1String("Excise"))
        lastTaxCode_ = taxType;
    else if (taxType == QLatin1String("VAT"))
        lastTaxCode_ = QStringLiteral("1");
    else if (taxType == QLatin1String("CST"))
        lastTaxCode_ = QStringLiteral("2");
    // Each of the other types asks for its own code, never the previous request's.
    else if (taxType == QLatin1String("LST"))
        lastTaxCode_ = QStringLiteral("3");
    else if (taxType == QLatin1String("RST"))
        lastTaxCode_ = QStringLiteral("4");
    else if (taxType == QLatin1String("URD"))
        lastTaxCode_ = QStringLiteral("11");
    else if (taxType == QLatin1String("S.T."))
        lastTaxCode_ = QStringLiteral("10");
    return true;
}

void rptTaxReportNew::present(const PrintOutput&) {
    const QString taxType = cmbTaxType->currentText();
    const QDate from = DTPFrDt->date();
    const QDate to = DTPToDt->date();
    long long partyId = 0;
    QString partyName;
    // The index can still point to the party picked earlier after its text has been typed over, so
    // the row's text is compared as well. With no match partyId stays 0 and the name empty.
    const int party = cmbParty->currentIndex();
    // Only a party picked from the list limits the report; a typed name does not.
    if (party >= 0 && cmbParty->itemText(party) == cmbParty->currentText()) {
        partyId = cmbParty->itemData(party).toLongLong();
        partyName = cmbParty->currentText();
    }
    if (optStd->isChecked()) {
        tax::SummaryRequest standard;
        standard.from = from;
        standard.to = to;
        standard.optType = lastOptType_;
        standard.partyId = partyId;
        standard.partyName = partyName;
        if (optSummary->isChecked()) {
            standard.rg1 = lngRg1Rpt == 1;
            // The RG-1 listing is one of sales invoices, whatever was chosen before.
            if (standard.rg1) standard.optType = tax::kSalesAll;
            showWindow(new RptLvTax(session_, standard, Pg));
        } else if (optDetail->isChecked()) {
            showWindow(new RptLvTaxDetail(session_, standard, Pg));
        }
        return;
    }
    // The custom request carries no party; a party picked in the list limits the standard reports
    // alone.
    if (optCustom->isChecked()) {
        tax::CustomRequest custom;
        custom.from = from;
        custom.to = to;
        custom.optType = lastOptType_;
        custom.exciseLayout = taxType == QLatin1String("Excise");
        custom.taxType = lastTaxCode_;
        const QString rate = txtTaxPer->text();
        // An empty rate becomes -1, which keeps "no rate given" apart from a typed 0. The text as
        // typed goes along in taxPerText.
        custom.taxPer = rate.isEmpty() ? -1 : postext::valueOf(rate);
        custom.taxTypeText = taxType;
        custom.taxPerText = rate;
        showWindow(new RptNewTax(session_, custom, Pg));
        return;
    }
}

// Opens the same window for RG-1. The value 1 must reach lngRg1Rpt before the window is first
// shown, since load() then hides the transaction and tax options, and present() asks for sales
// invoices. Without a screen opener nothing happens.
void ShowRg1TaxReport(Session& session) {
    if (!session.screenOpener) return;
    ScreenRequest request;
    request.screen = QStringLiteral("rptTaxReportNew");
    request.members.insert(QStringLiteral("lngRg1Rpt"), 1);
    session.screenOpener->showScreen(request);
}

}  // namespace hal

#include "moc_tax_report_screen.cpp"
