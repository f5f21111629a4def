/*
 * Builds the windows that ask for a register's period, party and product, and the small menu that
 * opens the sales ones. Each window puts its own controls into options_ and hands them to
 * finishLayout; checkSelection or checkOptions then refuses an incomplete choice, and present runs
 * the report. In the document registers present fills the shared part of a RegisterRequest and
 * leaves the rest to the window's fillRequest. An id of 0 means all throughout, so a choice that
 * does not apply is simply left out of the request. Boxes with typed names keep the id found in
 * their control tag, while plain lists keep it as item data.
 */
#include "reports/document_register_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "core/dates.h"
#include "core/result_notes.h"
#include "core/screen_opener.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_run_shown.h"
#include "printing/report_runner.h"

namespace hal {

namespace {

// A list of names with the id of each as its item data; `blankFirst` puts an
// entry of a single blank (id 0) before them when there are any.
void fillChoices(QComboBox* box, const QList<RegisterChoice>& entries, bool blankFirst = false) {
    // Id 0 reads as all parties, so the blank entry lets the user take back a choice. With no
    // names there is nothing to take back and the list stays empty.
    if (blankFirst && !entries.isEmpty()) box->addItem(QStringLiteral(" "), 0);
    for (const RegisterChoice& c : entries) box->addItem(c.name, c.id);
    // Qt selects the first item added to an empty combo box; without this line the first name
    // would look chosen. At index -1 currentData() is invalid and converts to 0, which the checks
    // read as no choice.
    box->setCurrentIndex(-1);
}

}  // namespace

// --- the lists of names the register windows choose from

QGroupBox* registerAllOrSelected(QWidget* parent, const QString& caption, QRadioButton*& all,
                                 const QString& allName, QRadioButton*& selected,
                                 const QString& selectedName, QComboBox* box, bool labelled,
                                 bool oneLine) {
    // The caption also makes the object name: "Products" gives "fraProducts".
    auto* frame = kit::named<QGroupBox>(parent, QStringLiteral("fra") + caption, caption);
    // Both buttons are children of the frame, and radio buttons exclude each other within one
    // parent. Two such frames in one window therefore keep separate choices.
    all = kit::option(frame, allName, QStringLiteral("All"));
    selected = kit::option(frame, selectedName, QStringLiteral("Selected"));
    auto* layout = new QGridLayout(frame);
    layout->addWidget(all, 0, 0);
    layout->addWidget(selected, 0, 1);
    // `oneLine` wins over `labelled`. The box was created with the window as parent; adding it to
    // this layout moves it into the frame, whichever branch runs.
    if (oneLine) {
        layout->addWidget(box, 0, 2);
        layout->setColumnStretch(2, 1);
    } else if (labelled) {
        layout->addWidget(
            kit::label(frame, QStringLiteral("lblSelected"), QStringLiteral("Selected")), 1, 0);
        layout->addWidget(box, 1, 1);
    } else {
        layout->addWidget(box, 1, 0, 1, 2);
    }
    // The start state is set by hand: `selected` is off from the beginning and so sends no toggled
    // signal that could grey the box. From then on the box is open exactly when "Selected" is
    // switched on.
    all->setChecked(true);
    box->setEnabled(false);
    QObject::connect(selected, &QRadioButton::toggled, box, &QWidget::setEnabled);
    return frame;
}

// An editable box whose name may be typed as well as picked. The id is therefore looked up from
// the text when the box is left and kept in the control tag, where registerBoxId reads it; the
// item data is not used for the choice.
QComboBox* registerNameBox(QWidget* parent, const Session& session, const QString& name,
                           const QList<RegisterChoice>& entries, bool products) {
    QComboBox* box = kit::combo(parent, name);
    // Has to come before lineEdit() is used below, since a box that is not editable has no line
    // edit and returns null.
    box->setEditable(true);
    fillChoices(box, entries);
    kit::refuseApostrophe(box->lineEdit());
    dropDownOnFocus(box);
    enterInOpenListMovesOn(box);
    // The check keeps a reference to the session, so the session must outlive the box. A name
    // found with id 42 leaves the tag "42"; a false result means the text names nothing in the
    // company.
    setLeaveCheck(box, [&session, box, products] {
        const QString text = box->currentText();
        // An empty box may be left, and clearing the tag stops an id found earlier from outliving
        // its text. Whether a name is required is decided later by refuseUnchosenName, as that
        // depends on the "Selected" button.
        if (text.trimmed().isEmpty()) {
            setControlTag(box, QString());
            return true;
        }
        const long long id =
            products ? FindRegisterProduct(session, text) : FindRegisterParty(session, text);
        // Written before the outcome is tested, so a name that is not found also drops the id of
        // the previous one.
        setControlTag(box, id > 0 ? QString::number(id) : QString());
        if (id > 0) return true;
        appPrompter().message(products ? kProductNotFoundText : kPartyNotFoundText,
                              kReportValidationTitle, MsgIcon::Information);
        return false;
    });
    return box;
}

// An empty tag converts to 0, the same value the request uses for all. Callers must therefore ask
// whether "Selected" is on before they trust a 0.
long long registerBoxId(const QComboBox* box) {
    return controlTag(box).toLongLong();
}

// Returns true when the choice is refused and the user has been told, so callers negate it. It
// goes by the tag and not by the text: a box that shows a name but has no id behind it is refused
// too.
bool refuseUnchosenName(const QRadioButton* selected, QComboBox* box, const QString& text) {
    if (!selected->isChecked() || registerBoxId(box) > 0) return false;
    appPrompter().message(text, kReportValidationTitle, MsgIcon::Information);
    focusDroppingList(box);
    return true;
}

// --- what the five registers share

DocumentRegisterWindow::DocumentRegisterWindow(Session& session, int docKind, RegisterScreen screen,
                                               QWidget* parent, RegisterFamily family)
    : ReportSelectorFrame(session, stockReportKind(RegisterFormName(screen, family)), parent),
      screen_(screen),
      family_(family),
      docKind_(docKind) {
    showKindCaption();
}

// Gives a window that already exists another kind. Only the kind and the caption change here; the
// lists and controls made by the constructor stay. present reads docKind_ at each run, so the next
// run uses the new kind.
void DocumentRegisterWindow::retarget(const ScreenArgs& args) {
    docKind_ = args.docId;
    showKindCaption();
}

// An order register's caption follows the kind it runs for; the other
// registers take the caption their opener sets.
void DocumentRegisterWindow::showKindCaption() {
    if (family_ != RegisterFamily::Orders) return;
    // A kind without an opening on this screen leaves the present title standing.
    if (const std::optional<RegisterOpening> o = RegisterOpeningOf(docKind_, screen_, family_)) {
        setWindowTitle(o->caption);
        // The cast gives null when the parent is not an MDI subwindow, or when there is no parent,
        // and then only the window's own title is set.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->setWindowTitle(o->caption);
    }
}

// Returns true when the period is refused, after telling the user, so callers stop on true. The
// window is passed along because the refusal may name one of its date fields for the focus.
bool refuseRegisterPeriod(const Session& session, ReportSelectorFrame* window) {
    const std::optional<Refusal> r =
        CheckRegisterPeriod(session, window->dtpStartDate->date(), window->dtpEndDate->date());
    if (!r) return false;
    showRefusal(window, appPrompter(), *r);
    return true;
}

bool DocumentRegisterWindow::refusePeriod() {
    return refuseRegisterPeriod(session_, this);
}

// Puts the request together and runs it. The order matters: the kind is settled first, as nothing
// may run without one, and the window's own fields are added last.
void DocumentRegisterWindow::present(const PrintOutput& output) {
    Prompter& p = appPrompter();
    RegisterRequest rq;
    rq.screen = screen_;
    rq.family = family_;
    // The answer goes into the request and not into docKind_. A sales window that holds kind 0
    // therefore asks the company's setting again at each run and picks up an entry form chosen in
    // the meantime.
    rq.kind =
        shownRead(p, [&](WriteResult& st) { return RegisterRunKind(session_, docKind_, st); });
    if (rq.kind == 0) return;
    rq.from = dtpStartDate->date();
    rq.to = dtpEndDate->date();
    rq.output = output;
    // Called after the shared fields are set. What a window leaves alone keeps its default: id 0
    // for all, and false for the customised template and the document-number order.
    fillRequest(rq);
    ReportRunner runner;
    // The rejection and order registers tell a failed run as "(Printing) ...".
    const bool documents = family_ == RegisterFamily::Documents;
    // The second message appears only when the run succeeded and the runner names a file it wrote;
    // a failed run has its own text, title and icon, chosen here by family.
    if (ProduceReport(runner, RegisterReportRun(session_, rq), p,
                      documents ? RegisterFailureText : MissingFileOrPrintingFailure,
                      documents ? kTitleInformative : kTitleInformation,
                      documents ? MsgIcon::Exclamation : MsgIcon::Information) &&
        !runner.writtenFile().isEmpty())
        p.message(reportFileWrittenMessage(runner.writtenFile()), kTitleInformative,
                  MsgIcon::Information);
}

// --- date-wise

RptVOKDatewise::RptVOKDatewise(Session& session, int docKind, QWidget* parent)
    : DocumentRegisterWindow(session, docKind, RegisterScreen::DateWise, parent) {
    // The date-wise, summary and sales register windows set this format themselves; the party and
    // product windows keep the one the frame gives them.
    for (QDateEdit* d : {dtpStartDate, dtpEndDate}) d->setDisplayFormat(kRegisterDateFormat);
    auto* type =
        kit::named<QGroupBox>(this, QStringLiteral("fraType"), QStringLiteral("Report Type"));
    optStandard = kit::option(type, QStringLiteral("optStandard"), QStringLiteral("Standard"));
    optCustomised =
        kit::option(type, QStringLiteral("optCustomised"), QStringLiteral("Customised"));
    auto* tl = new QHBoxLayout(type);
    tl->addWidget(optStandard);
    tl->addWidget(optCustomised);
    optStandard->setChecked(true);
    // The party list is made for every kind, even where it is hidden below, because fillRequest
    // and finishLayout both use it without a null test.
    cboParty = kit::combo(this, QStringLiteral("cboParty"));
    auto* label = kit::label(this, QStringLiteral("lblParty"), QStringLiteral("Party"));
    label->setBuddy(cboParty);
    dropDownOnFocus(cboParty);
    enterInOpenListMovesOn(cboParty);
    options_->addWidget(type, 0, 0, 1, 2);
    options_->addWidget(label, 1, 0);
    options_->addWidget(cboParty, 1, 1);
    options_->setRowStretch(2, 1);
    // The party of a production document, for the production kinds only.
    const bool production = docKind_ == 179 || docKind_ == 180;
    // The accounts are read only for the kinds that show the list, which spares the others the
    // query.
    if (production) fillChoices(cboParty, RegisterAccounts(session), true);
    label->setVisible(production);
    cboParty->setVisible(production);
    finishLayout({optStandard, optCustomised, cboParty});
}

void RptVOKDatewise::fillRequest(RegisterRequest& rq) const {
    rq.customised = optCustomised->isChecked();
    // isHidden() tells whether the list itself was hidden by the constructor. isVisible() would
    // also be false whenever the window around it is not on screen, and the party would then be
    // lost.
    if (!cboParty->isHidden()) {
        // Nothing picked and the blank entry both give id 0, so the register covers all parties.
        rq.partyId = cboParty->currentData().toLongLong();
        rq.partyName = cboParty->currentText();
    }
}

// --- summary

RptVOKSummary::RptVOKSummary(Session& session, int docKind, QWidget* parent)
    : DocumentRegisterWindow(session, docKind, RegisterScreen::Summary, parent) {
    for (QDateEdit* d : {dtpStartDate, dtpEndDate}) d->setDisplayFormat(kRegisterDateFormat);
    chkDocNo =
        kit::check(this, QStringLiteral("chkDocNo"), QStringLiteral("Arranger by Doc numbers"));
    auto* customers =
        kit::named<QGroupBox>(this, QStringLiteral("fraCustomers"), QStringLiteral("Customers"));
    chkSelParty =
        kit::check(customers, QStringLiteral("chkSelParty"), QStringLiteral("Selected party"));
    cmbAct = kit::combo(customers, QStringLiteral("cmbAct"));
    dropDownOnFocus(cmbAct);
    enterInOpenListMovesOn(cmbAct);
    // A failed read is told and the window opens with what was read.
    std::optional<DbError> failure;
    // Entries read before an error are still filled in; `failure` holds a value only when the read
    // went wrong.
    fillChoices(cmbAct, RegisterAccounts(session, &failure));
    if (failure)
        appPrompter().message(QStringLiteral("(Populating customers) ") + failure->description +
                                  u' ' + QString::number(failure->number) + u' ' + failure->source,
                              QStringLiteral("INformation message"), MsgIcon::Information);
    // The tick box starts off and sends no signal for that, so the list is greyed by hand to match
    // it.
    cmbAct->setEnabled(false);
    connect(chkSelParty, &QCheckBox::toggled, cmbAct, &QWidget::setEnabled);
    auto* cl = new QVBoxLayout(customers);
    cl->addWidget(chkSelParty);
    cl->addWidget(cmbAct);
    options_->addWidget(chkDocNo, 0, 0);
    options_->addWidget(customers, 1, 0);
    options_->setRowStretch(2, 1);
    finishLayout({chkDocNo, chkSelParty, cmbAct});
}

// Only the tick makes a customer necessary. An untouched list gives id 0 and is refused; without
// the tick the list is not looked at.
bool RptVOKSummary::checkOptions() {
    // A ticked "Selected party" needs a customer.
    if (!chkSelParty->isChecked() || cmbAct->currentData().toLongLong() > 0) return true;
    appPrompter().message(kSelectPartyText, kReportValidationTitle, MsgIcon::Information);
    focusDroppingList(cmbAct);
    return false;
}

void RptVOKSummary::fillRequest(RegisterRequest& rq) const {
    rq.byDocNumbers = chkDocNo->isChecked();
    // Unticking greys the list but does not clear it, so the tick has to be asked again here.
    // Otherwise a customer picked earlier would still narrow the register.
    if (chkSelParty->isChecked()) rq.partyId = cmbAct->currentData().toLongLong();
}

// --- party-wise and product-wise

RptVOKPrtyWse::RptVOKPrtyWse(Session& session, int docKind, QWidget* parent)
    : RptVOKPrtyWse(session, docKind, RegisterScreen::PartyWise, parent) {}

// One class serves both the party-wise and the product-wise screen: `screen` decides the names
// offered, the frame's caption and, later, which message and which id are used. The family adds
// the "Selected" label beside the box for rejections and orders.
RptVOKPrtyWse::RptVOKPrtyWse(Session& session, int docKind, RegisterScreen screen, QWidget* parent,
                             RegisterFamily family)
    : DocumentRegisterWindow(session, docKind, screen, parent, family) {
    const bool products = screen == RegisterScreen::ProductWise;
    // The box must exist before registerAllOrSelected, which takes it into its frame and wires it
    // to the buttons.
    CmbSelected = registerNameBox(
        this, session, QStringLiteral("CmbSelected"),
        products ? RegisterProducts(session) : RegisterPartyAccounts(session), products);
    options_->addWidget(
        registerAllOrSelected(
            this, products ? QStringLiteral("Products") : QStringLiteral("Parties"), OptAll,
            QStringLiteral("OptAll"), OptSelected, QStringLiteral("OptSelected"), CmbSelected,
            family != RegisterFamily::Documents),
        0, 0);
    options_->setRowStretch(1, 1);
    finishLayout({OptAll, OptSelected, CmbSelected});
}

// The period is checked first, so a wrong date is told before a missing name, and one Ok shows one
// message at most from this check.
bool RptVOKPrtyWse::checkSelection() {
    if (refusePeriod()) return false;
    return !refuseUnchosenName(
        OptSelected, CmbSelected,
        screen_ == RegisterScreen::ProductWise ? kSelectProductText : kSelectPartyText);
}

void RptVOKPrtyWse::fillRequest(RegisterRequest& rq) const {
    // "All" leaves both ids at 0. The test is needed because the box keeps its tag when the user
    // goes back from "Selected" to "All" in this window.
    if (!OptSelected->isChecked()) return;
    (screen_ == RegisterScreen::ProductWise ? rq.productId : rq.partyId) =
        registerBoxId(CmbSelected);
}

RptVOKPrdWse::RptVOKPrdWse(Session& session, int docKind, QWidget* parent)
    : RptVOKPrtyWse(session, docKind, RegisterScreen::ProductWise, parent) {}

// --- party and product

RptVOKPrtyPrdWse::RptVOKPrtyPrdWse(Session& session, int docKind, QWidget* parent)
    : RptVOKPrtyPrdWse(session, docKind, RegisterScreen::PartyProductWise, parent,
                       RegisterFamily::Documents) {}

// The two lists are independent, each with its own frame and buttons. `screen` does not change
// their places in the window; it changes the order in which checkSelection asks for them.
RptVOKPrtyPrdWse::RptVOKPrtyPrdWse(Session& session, int docKind, RegisterScreen screen,
                                   QWidget* parent, RegisterFamily family)
    : DocumentRegisterWindow(session, docKind, screen, parent, family) {
    CmbSelPrty = registerNameBox(this, session, QStringLiteral("CmbSelPrty"),
                                 RegisterPartyAccounts(session), false);
    CmbSelected = registerNameBox(this, session, QStringLiteral("CmbSelected"),
                                  RegisterProducts(session), true);
    // Two frames in the height the one-list windows have: each on one line.
    options_->addWidget(
        registerAllOrSelected(this, QStringLiteral("Parties"), OptAllPrty,
                              QStringLiteral("OptAllPrty"), OptSelPrty,
                              QStringLiteral("OptSelPrty"), CmbSelPrty, false, true),
        0, 0);
    options_->addWidget(
        registerAllOrSelected(this, QStringLiteral("Products"), OptAll, QStringLiteral("OptAll"),
                              OptSelected, QStringLiteral("OptSelected"), CmbSelected, false, true),
        1, 0);
    // "All" forgets the name and its id.
    for (auto [all, box] : {std::pair{OptAllPrty, CmbSelPrty}, std::pair{OptAll, CmbSelected}})
        connect(all, &QRadioButton::toggled, box, [box](bool on) {
            // toggled also fires when "All" is switched off. Without this test, choosing
            // "Selected" would run the clearing as well.
            if (!on) return;
            box->setEditText(QString());
            // Changing the text from code does not run the leave check, so the tag has to be
            // emptied separately. An old id left here would let an empty box pass
            // refuseUnchosenName once "Selected" is chosen again.
            setControlTag(box, QString());
        });
    options_->setRowStretch(2, 1);
    finishLayout({OptAllPrty, OptSelPrty, CmbSelPrty, OptAll, OptSelected, CmbSelected});
    // The rejection registers open with only the leading list greyed; the
    // other stays open until its "All" or "Selected" is chosen.
    if (family == RegisterFamily::Rejections)
        (screen == RegisterScreen::ProductPartyWise ? CmbSelPrty : CmbSelected)->setEnabled(true);
}

// Checks the dates step by step instead of through refusePeriod: start, end, then their order.
// Each failure returns at once, with the focus on the date at fault in the first two cases.
bool RptVOKPrtyPrdWse::checkSelection() {
    Prompter& p = appPrompter();
    if (const WriteResult st = ValidateDateInYear(session_, dtpStartDate->date()); !st) {
        st.show(p);
        dtpStartDate->setFocus();
        return false;
    }
    if (const WriteResult st = ValidateDateInYear(session_, dtpEndDate->date()); !st) {
        st.show(p);
        dtpEndDate->setFocus();
        return false;
    }
    // Equal dates pass, so a register of a single day is allowed.
    if (dtpStartDate->date() > dtpEndDate->date()) {
        p.message(kFromAfterToRegisterText, QString(), MsgIcon::None);
        return false;
    }
    // The list the screen is named after is asked for first. The && stops at the first refusal:
    // with both set to "Selected" and both empty, the product-party screen shows only "Please
    // Select the product."
    if (screen_ == RegisterScreen::ProductPartyWise)
        return !refuseUnchosenName(OptSelected, CmbSelected, kSelectProductText) &&
               !refuseUnchosenName(OptSelPrty, CmbSelPrty, kSelectPartyText);
    return !refuseUnchosenName(OptSelPrty, CmbSelPrty, kSelectPartyText) &&
           !refuseUnchosenName(OptSelected, CmbSelected, kSelectProductText);
}

void RptVOKPrtyPrdWse::fillRequest(RegisterRequest& rq) const {
    // The choices combine freely: party 12 with all products gives partyId 12 and productId 0.
    if (OptSelPrty->isChecked()) rq.partyId = registerBoxId(CmbSelPrty);
    if (OptSelected->isChecked()) rq.productId = registerBoxId(CmbSelected);
}

// --- the sales register

RptRegRpts::RptRegRpts(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("RptRegRpts")), parent) {
    for (QDateEdit* d : {dtpStartDate, dtpEndDate}) d->setDisplayFormat(kRegisterDateFormat);
    // This window sets its own starting period, while the document register constructors leave the
    // dates to the frame.
    dtpStartDate->setDate(session.dtFinYrFr);
    dtpEndDate->setDate(ReportDefaultEnd(session));
    auto* frame =
        kit::named<QGroupBox>(this, QStringLiteral("fraParty"), QStringLiteral("Party Option"));
    optAll = kit::option(frame, QStringLiteral("optAll"), QStringLiteral("All"));
    optSelect = kit::option(frame, QStringLiteral("optSelect"), QStringLiteral("Select"));
    cmbParty = kit::combo(frame, QStringLiteral("cmbParty"));
    dropDownOnFocus(cmbParty);
    // Every account of the company, whichever year last saved it; a failed
    // read is told and the window opens with what was read.
    std::optional<DbError> failure;
    // The choice here is read from the item data, not from a control tag, so no name has to be
    // looked up on leaving the list.
    fillChoices(cmbParty, RegisterAccounts(session, &failure));
    if (failure)
        appPrompter().message(QStringLiteral("(Popup Combo) ") + failure->description,
                              QStringLiteral("Information"), MsgIcon::Information);
    auto* label = kit::label(frame, QStringLiteral("lblParty"), QStringLiteral("Parties :"));
    label->setBuddy(cmbParty);
    auto* fl = new QGridLayout(frame);
    fl->addWidget(optAll, 0, 0);
    fl->addWidget(optSelect, 0, 1);
    fl->addWidget(label, 1, 0);
    fl->addWidget(cmbParty, 1, 1);
    // Set before the signals are connected; fillChoices has already left the list without a
    // choice, and the next line greys it to match "All".
    optAll->setChecked(true);
    cmbParty->setEnabled(false);
    connect(optSelect, &QRadioButton::toggled, cmbParty, &QWidget::setEnabled);
    connect(optAll, &QRadioButton::toggled, cmbParty, [this](bool on) {
        // Going back to "All" drops the party, so a later "Select" starts empty and checkOptions
        // asks for a new choice.
        if (on) cmbParty->setCurrentIndex(-1);
    });
    options_->addWidget(frame, 0, 0);
    options_->setRowStretch(1, 1);
    finishLayout({optAll, optSelect, cmbParty});
}

bool RptRegRpts::checkOptions() {
    // "All" passes whatever the list holds; "Select" needs an entry with an id above 0.
    if (!optSelect->isChecked() || cmbParty->currentData().toLongLong() > 0) return true;
    appPrompter().message(kSelectPartyText, kReportValidationTitle, MsgIcon::Information);
    cmbParty->setFocus();
    return false;
}

void RptRegRpts::present(const PrintOutput& output) {
    // With any other value of intDecide the call ends here, without a report or a message.
    if (intDecide != 1) return;
    Prompter& p = appPrompter();
    // The button decides, not the list: "All" sends 0, which runs the register for every party.
    const long long party = optSelect->isChecked() ? cmbParty->currentData().toLongLong() : 0;
    ReportRunner runner;
    if (ProduceReport(runner,
                      SalesRegisterReportRun(session_, dtpStartDate->date(), dtpEndDate->date(),
                                             party, output),
                      p, SalesRegisterFailureText, kTitleInformation) &&
        !runner.writtenFile().isEmpty())
        p.message(reportFileWrittenMessage(runner.writtenFile()), kTitleInformative,
                  MsgIcon::Information);
}

// --- the sales commercial reports menu

frmSalComRpt::frmSalComRpt(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmSalComRpt"));
    setWindowTitle(QStringLiteral("Sales Commercial Reports"));
    kit::place(this, 2500, 0, 5850, 4740);
    auto* layout = new QVBoxLayout(this);
    auto* heading =
        kit::label(this, QStringLiteral("lblHeading"), QStringLiteral("Sales Commercial Reports"));
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    layout->addWidget(heading);
    const char* captions[] = {"&1. Sales Report", "&2. Sales Report Date Wise",
                              "&3. Sales Report Party Wise", "&4. Sales Report Product Wise"};
    // The position in this array is the link to cmdOk_Click, whose table of screens must keep the
    // same order as the captions. Index 2, named "opt3", is the party-wise report in both.
    for (int i = 0; i < 4; ++i) {
        opt[i] =
            kit::option(this, QStringLiteral("opt%1").arg(i + 1), QString::fromLatin1(captions[i]));
        layout->addWidget(opt[i]);
    }
    layout->addStretch(1);
    auto* cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral(">> Sh&ow"));
    auto* cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &frmSalComRpt::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

frmSalComRpt::~frmSalComRpt() {
    detachControls(this);
}

// Opens the register window for the ticked option. The first ticked one ends the loop; with none
// ticked the click does nothing.
void frmSalComRpt::cmdOk_Click() {
    static const RegisterScreen screens[] = {RegisterScreen::Summary, RegisterScreen::DateWise,
                                             RegisterScreen::PartyWise,
                                             RegisterScreen::ProductWise};
    for (int i = 0; i < 4; ++i) {
        if (!opt[i]->isChecked()) continue;
        // All four options ask for the same kind, so only the screen tells the openings apart.
        const std::optional<RegisterOpening> o =
            RegisterOpeningOf(kSalesCommercialKind, screens[i]);
        // Without an opening there is no caption to show, and without a screen opener in the
        // session nobody to show the window; either way the menu stays as it is.
        if (!o || !session_.screenOpener) return;
        ScreenRequest request{RegisterFormName(screens[i]), false, {}, o->caption};
        // The kind travels as docId, the same name under which retarget receives it.
        request.docId = kSalesCommercialKind;
        session_.screenOpener->showScreen(request);
        return;
    }
}

}  // namespace hal

#include "moc_document_register_screen.cpp"
