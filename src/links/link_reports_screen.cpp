/*
 * Puts up the option windows for link reports and turns what is chosen in them into a filled run
 * and a printed or written report. A menu opens a report window, or brings forward the one already
 * open under the same object name. Leave checks on the fields resolve typed names and codes to
 * ids, and the runs are filled from those ids rather than from the text. The frame's hooks then
 * share state in order: checkSelection and checkOptions settle the choice, computeRun fills the
 * work tables under a run number, and present reports on that number. The run number also passes
 * into the next fill and into the destructor, which deletes the run.
 */
#include "links/link_reports_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <algorithm>

#include "core/dates.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "masters/product_entry.h"
#include "masters/quick_stock.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/window_helpers.h"
#include "printing/print_output_frame_screen.h"
#include "printing/print_run_shown.h"

namespace hal {
namespace {

const QString kValidation = QStringLiteral("Validation Message");

void info(const QString& text, const QString& title = kValidation) {
    appPrompter().message(text, title, MsgIcon::Information);
}

// The kind name shown beside a link, a failed read told at once.
QString baseNameOf(const Session& s, const LinkListEntry& l) {
    // The lambda hands the status object to LinkBaseName, so shownRead can tell a failure while
    // the caller still gets a plain string to show.
    return shownRead(appPrompter(),
                     [&](WriteResult& st) { return LinkBaseName(s, l.docId1, l.docType1, st); });
}

QComboBox* linkList(QWidget* parent, const QList<LinkListEntry>& links, bool docNames,
                    const Session& s) {
    auto* combo = kit::combo(parent, QStringLiteral("CboLink"));
    combo->setEditable(!docNames);
    for (const LinkListEntry& l : links)
        combo->addItem(
            docNames ? baseNameOf(s, l) + QStringLiteral(" - ( ") + l.text + QStringLiteral(" )")
                     : l.text,
            l.agQDefId);
    // Adding the first item to an empty combo makes it current, so the index is put back to -1 and
    // the user starts with no link chosen.
    combo->setCurrentIndex(-1);
    // The list opens as it is reached, Enter in the open list takes the
    // entry and moves on, and a typed name takes no apostrophe.
    dropDownOnFocus(combo);
    enterInOpenListMovesOn(combo);
    // A combo that is not editable has no line edit, hence the test before the apostrophe filter
    // is attached.
    if (combo->lineEdit()) kit::refuseApostrophe(combo->lineEdit());
    return combo;
}

// The label of the kind beside the link list, as wide as the longest kind
// among the links: choosing a link then squeezes no other control of the
// window, which keeps the size it opened at.
QLabel* baseKindLabel(QWidget* parent, const QList<LinkListEntry>& links, const Session& s) {
    QLabel* label = kit::label(parent, QStringLiteral("lblBaseMdl"));
    int widest = 0;
    // The label itself is used for measuring, so its own font and margins count. With kinds 60, 90
    // and 75 pixels wide the minimum becomes 90; with no links it stays 0.
    for (const LinkListEntry& l : links) {
        label->setText(baseNameOf(s, l));
        widest = std::max(widest, label->sizeHint().width());
    }
    // The last measured name must go, or the window would open showing a kind before a link is
    // chosen.
    label->clear();
    label->setMinimumWidth(widest);
    return label;
}

// The link list's check (the run and single-document screens).
std::optional<ChosenLink> checkLink(const Session& s, const QString& typed) {
    // Blank text and an unknown name get different messages, but both come back as nullopt, so
    // callers have one refusal to handle and nothing more to tell.
    if (typed.trimmed().isEmpty()) {
        info(QStringLiteral("Select Link Name."));
        return std::nullopt;
    }
    // The typed text is matched against a fresh list instead of the combo's current item, so a
    // name typed in full counts like a picked one. Case and outer blanks are ignored: " abc "
    // finds "ABC". If two links share a name, the first in the list wins.
    for (const LinkListEntry& l : LinkReportLinks(s))
        if (l.text.trimmed().compare(typed.trimmed(), Qt::CaseInsensitive) == 0)
            return ChosenLink{l.agQDefId, l.docId1, l.docType1, baseNameOf(s, l)};
    info(QStringLiteral("Link Name not found."));
    return std::nullopt;
}

// The link reports' rows: the dates named and captioned as these windows
// have them, taken as picked (the selection's check looks at them), Screen,
// Printer or File without print modes, the file name checked once the run
// is filled.
ReportKind linkReportKind(const char* formName, const char* caption, bool withPeriod) {
    ReportKind k;
    // The form name is the key by which the LinkReportFrame constructor finds its row, so it must
    // be spelled exactly as the screens pass it.
    k.formName = QString::fromLatin1(formName);
    k.caption = QString::fromLatin1(caption);
    k.startCaption = QStringLiteral("From Date");
    k.endCaption = QStringLiteral("To Date");
    k.startName = QStringLiteral("DTPFrDt");
    k.endName = QStringLiteral("DTPToDt");
    k.periodInYear = false;
    k.periodChecked = false;
    k.periodOpensOnYear = true;
    k.destinationCheckedAfterRun = true;
    // Both period flags follow the one argument: the run reports place the period row among their
    // own options through addPeriod, while the single-document reports have no period at all.
    k.withPeriod = withPeriod;
    k.periodAmongOptions = withPeriod;
    k.destinations.withPrintMode = false;
    k.destinations.destinationCaption = QStringLiteral("Out Put");
    k.generatingText.clear();
    k.okCaption = QStringLiteral("&Ok");
    k.closeCaption = QStringLiteral("&Close");
    return k;
}

QGridLayout* buttonsRow(QWidget* parent, QPushButton* ok, QPushButton* close) {
    auto* row = new QGridLayout;
    // The empty first column takes all the spare width, which keeps the two buttons together at
    // the right edge.
    row->setColumnStretch(0, 1);
    row->addWidget(ok, 0, 1);
    row->addWidget(close, 0, 2);
    Q_UNUSED(parent);
    return row;
}

// Looks through the MDI area of the caller's top window for a child whose widget has the object
// name `name`, and calls `make` if none is found. The name has to tell the windows apart, because
// the pending and the executed form are the same C++ class. It works only if the screen that
// `make` builds carries that object name.
template <class Screen>
Screen* openShared(QWidget* from, const QString& name, const std::function<Screen*()>& make) {
    if (auto* area = from ? from->window()->findChild<QMdiArea*>() : nullptr)
        for (QMdiSubWindow* w : area->subWindowList())
            if (w->widget() && w->widget()->objectName() == name) {
                area->setActiveSubWindow(w);
                // The cast gives null if a widget of another class bears the same name, so a
                // caller that uses the result has to allow for that.
                return qobject_cast<Screen*>(w->widget());
            }
    Screen* screen = make();
    // Reached also when `from` is null or its window has no MDI area, since the search is then
    // skipped.
    kit::showChild(from, screen);
    return screen;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Two rows share the caption "Non Pending Report"; the form name is what
// distinguishes them.
const QList<ReportKind>& linkReportKinds() {
    static const QList<ReportKind> kinds = {
        linkReportKind("RptPendLink", "Pending Report", true),
        linkReportKind("RptNonPendLink", "Non Pending Report", true),
        linkReportKind("RptPendLinkDoc", "Pending Report of Single Document", false),
        linkReportKind("RptNonPendLinkDoc", "Non Pending Report of Single Document", false),
        linkReportKind("RptDocAdj23", "Non Pending Report", true),
    };
    return kinds;
}

void registerLinkReportKinds() {
    registerReportKinds(linkReportKinds());
}

// --- the menu

frmPenRpts::frmPenRpts(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmPenRpts"));
    setWindowTitle(QStringLiteral("Pending and executed reports"));
    auto* box = new QVBoxLayout(this);
    // The position of a caption is its meaning: cmdOk_Click tests options[0] to options[4] in this
    // same order, so a caption inserted or moved here needs the same change there.
    const QStringList captions = {QStringLiteral("Pending Reports"),
                                  QStringLiteral("Pending Document"),
                                  QStringLiteral("Executed / Adjusted reports"),
                                  QStringLiteral("Executed / Adjiusted Document"),
                                  QStringLiteral("Document adjustment report")};
    for (int i = 0; i < captions.size(); ++i) {
        // The buttons share this window as parent, and Qt then keeps at most one of them checked.
        options << kit::option(this, QStringLiteral("Option1_%1").arg(i), captions[i]);
        box->addWidget(options.last());
    }
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral(">>  &Ok"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("X  C&lose"));
    box->addLayout(buttonsRow(this, cmdOk, cmdClose));
    connect(cmdOk, &QPushButton::clicked, this, &frmPenRpts::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    closeOnEscape(this);
}

// Each branch pairs an object name with the kind its screen is built for; the two must agree, or
// openShared would bring forward the wrong form. With no option checked nothing opens. The lambdas
// may hold `s` by reference because openShared calls them before it returns.
void frmPenRpts::cmdOk_Click() {
    Session& s = session_;
    if (options[0]->isChecked())
        openShared<RptPendLink>(this, QStringLiteral("RptPendLink"),
                                [&] { return new RptPendLink(s, LinkReportKind::Pending); });
    else if (options[1]->isChecked())
        openShared<RptPendLinkDoc>(this, QStringLiteral("RptPendLinkDoc"),
                                   [&] { return new RptPendLinkDoc(s, LinkReportKind::Pending); });
    else if (options[2]->isChecked())
        openShared<RptPendLink>(this, QStringLiteral("RptNonPendLink"),
                                [&] { return new RptPendLink(s, LinkReportKind::Executed); });
    else if (options[3]->isChecked())
        openShared<RptPendLinkDoc>(this, QStringLiteral("RptNonPendLinkDoc"),
                                   [&] { return new RptPendLinkDoc(s, LinkReportKind::Executed); });
    else if (options[4]->isChecked())
        openShared<RptDocAdj23>(this, QStringLiteral("RptDocAdj23"),
                                [&] { return new RptDocAdj23(s); });
}

// --- party and product

LinkFilterFrames::LinkFilterFrames(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The party and the product buttons have separate group boxes as parents, so Qt treats them as
    // two independent pairs and a choice in one leaves the other alone.
    auto* party = new QGroupBox(QStringLiteral("Party / Account"), this);
    auto* pg = new QGridLayout(party);
    OptAll = kit::option(party, QStringLiteral("OptAll"), QStringLiteral("All"));
    OptSelect = kit::option(party, QStringLiteral("OptSelect"), QStringLiteral("Select"));
    TxtParty = kit::textBox(party, QStringLiteral("TxtParty"));
    CboParty = kit::combo(party, QStringLiteral("CboParty"));
    CboParty->setEditable(true);
    for (const SupplierAccount& a : ReadSupplierAccounts(session_)) CboParty->addItem(a.name);
    CboParty->setCurrentIndex(-1);
    pg->addWidget(OptAll, 0, 0);
    pg->addWidget(OptSelect, 0, 1);
    pg->addWidget(TxtParty, 1, 0);
    pg->addWidget(CboParty, 1, 1);
    auto* product = new QGroupBox(QStringLiteral("Product"), this);
    auto* pr = new QGridLayout(product);
    OptAllPrd = kit::option(product, QStringLiteral("OptAllPrd"), QStringLiteral("All"));
    OptSelPrd = kit::option(product, QStringLiteral("OptSelPrd"), QStringLiteral("Select"));
    TxtPrdCode = kit::textBox(product, QStringLiteral("TxtPrdCode"));
    CboProduct = kit::combo(product, QStringLiteral("CboProduct"));
    CboProduct->setEditable(true);
    // Product names are limited to the session's selected NewId, which is passed as a bound value
    // and not built into the SQL text.
    QSqlQuery q = runQuery(session_.cnMst,
                           QStringLiteral("Select PrdName from PrdMst where NewId = ? Order By "
                                          "PrdName"),
                           {session_.intSelNewId});
    while (q.next()) CboProduct->addItem(ZTISNullStr(q.value(0)));
    CboProduct->setCurrentIndex(-1);
    pr->addWidget(OptAllPrd, 0, 0);
    pr->addWidget(OptSelPrd, 0, 1);
    pr->addWidget(TxtPrdCode, 1, 0);
    pr->addWidget(CboProduct, 1, 1);
    layout->addWidget(party);
    layout->addWidget(product);
    // The codes come up selected to be typed over, the lists open as they
    // are reached and Enter in an open list moves on, and none of the four
    // takes an apostrophe.
    for (QLineEdit* code : {TxtParty, TxtPrdCode}) {
        selectAllOnFocus(code);
        kit::refuseApostrophe(code);
    }
    for (QComboBox* list : {CboParty, CboProduct}) {
        dropDownOnFocus(list);
        enterInOpenListMovesOn(list);
        // Both combos were made editable above, so lineEdit() is not null here.
        kit::refuseApostrophe(list->lineEdit());
    }
    // The starting state is set before the signals are connected, and modeChanged is called once
    // by hand to apply it. Later a switch makes both buttons of a pair emit toggled, so
    // modeChanged runs twice; it works from the current button states, so the repeat changes
    // nothing.
    OptAll->setChecked(true);
    OptAllPrd->setChecked(true);
    modeChanged();
    for (QRadioButton* o : {OptAll, OptSelect, OptAllPrd, OptSelPrd})
        connect(o, &QRadioButton::toggled, this, [this] { modeChanged(); });
    setLeaveCheck(TxtParty, [this] { return partyCodeLeft(); });
    setLeaveCheck(CboParty, [this] { return partyNameLeft(); });
    setLeaveCheck(TxtPrdCode, [this] { return productCodeLeft(); });
    setLeaveCheck(CboProduct, [this] { return productNameLeft(); });
}

// Brings the fields in line with the two button pairs. Going back to All clears the texts and also
// sets the id to 0, so readInto cannot hand on a party or product that is no longer shown.
void LinkFilterFrames::modeChanged() {
    const bool party = OptSelect->isChecked();
    TxtParty->setEnabled(party);
    CboParty->setEnabled(party);
    if (!party) {
        TxtParty->clear();
        CboParty->setCurrentIndex(-1);
        CboParty->setEditText(QString());
        actId = 0;
    }
    const bool product = OptSelPrd->isChecked();
    TxtPrdCode->setEnabled(product);
    CboProduct->setEnabled(product);
    if (!product) {
        TxtPrdCode->clear();
        CboProduct->setCurrentIndex(-1);
        CboProduct->setEditText(QString());
        prdId = 0;
    }
}

// Turns the code into actId and writes the party's name beside it, so both fields show the same
// account. A blank code passes and changes nothing, which lets the user move on and choose by
// name. An unknown code drops the id and the name and refuses to leave.
bool LinkFilterFrames::partyCodeLeft() {
    if (TxtParty->text().trimmed().isEmpty()) return true;
    const auto a = FindSupplierByCode(session_, TxtParty->text());
    if (!a) {
        appPrompter().message(QStringLiteral("There is no party with this code."), QString(),
                              MsgIcon::None);
        actId = 0;
        CboParty->setEditText(QString());
        return false;
    }
    actId = a->actId;
    CboParty->setEditText(a->name);
    return true;
}

// The counterpart of partyCodeLeft, starting from the name and filling in the code. Here blank
// text does clear the choice: the code is emptied and actId goes to 0.
bool LinkFilterFrames::partyNameLeft() {
    if (CboParty->currentText().trimmed().isEmpty()) {
        TxtParty->clear();
        actId = 0;
        return true;
    }
    const auto a = FindSupplierByName(session_, CboParty->currentText());
    if (!a) {
        info(QStringLiteral("There is no party with this name."));
        TxtParty->clear();
        actId = 0;
        return false;
    }
    actId = a->actId;
    TxtParty->setText(a->code);
    return true;
}

// Resolves the code to prdId and shows the product's name in the list. As with the party, a blank
// code passes and leaves the id as it is.
bool LinkFilterFrames::productCodeLeft() {
    if (TxtPrdCode->text().trimmed().isEmpty()) return true;
    const auto p = FindStockProductByCode(session_, TxtPrdCode->text());
    if (!p) {
        info(QStringLiteral("There is no product with this code."));
        prdId = 0;
        return false;
    }
    prdId = p->prdId;
    CboProduct->setEditText(p->name);
    return true;
}

// Starts from the name and fills in the code; blank text clears the code and sets prdId to 0.
bool LinkFilterFrames::productNameLeft() {
    if (CboProduct->currentText().trimmed().isEmpty()) {
        TxtPrdCode->clear();
        prdId = 0;
        return true;
    }
    const auto p = FindStockProductByName(session_, CboProduct->currentText());
    if (!p) {
        info(QStringLiteral("There is no product with this name."));
        prdId = 0;
        return false;
    }
    prdId = p->prdId;
    TxtPrdCode->setText(p->code);
    return true;
}

// Hands over ids and not texts. With Select checked and nothing resolved the id is 0, and the
// flags let the receiver tell that from All, where the id is 0 as well.
void LinkFilterFrames::readInto(LinkReportChoice& c) const {
    c.allParties = OptAll->isChecked();
    c.actId = actId;
    c.allProducts = OptAllPrd->isChecked();
    c.prdId = prdId;
}

// --- what the reports share

LinkReportFrame::LinkReportFrame(Session& session, const QString& formName, QWidget* parent)
    : ReportSelectorFrame(session, kindNamed(linkReportKinds(), formName), parent) {}

// Creates the check box and its number field, which starts disabled. The field follows the box
// only after lockedBySingle has connected them, so that call has to come later.
void LinkReportFrame::addSingleDocument(int row) {
    chkSingle = kit::check(this, QStringLiteral("chkSingle"),
                           QStringLiteral("Show report for single ducument number"));
    txtDocNo = kit::textBox(this, QStringLiteral("txtDocNo"));
    selectAllOnFocus(txtDocNo);
    txtDocNo->setEnabled(false);
    options_->addWidget(chkSingle, row, 0, 1, 2);
    options_->addWidget(txtDocNo, row, 2, 1, 2);
}

// The two date pointers are further names for the frame's own date fields, not new widgets. They
// are null until this runs, so it must come before anything that lists them for lockedBySingle or
// calls readInto.
void LinkReportFrame::addPeriod(int row) {
    DTPFrDt = dtpStartDate;
    DTPToDt = dtpEndDate;
    for (QDateEdit* d : {DTPFrDt, DTPToDt}) d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    options_->addLayout(periodRow_, row, 0, 1, 4);
}

void LinkReportFrame::addFilters(int row) {
    filters = new LinkFilterFrames(session_, this);
    options_->addWidget(filters, row, 0, 1, 4);
}

// Must follow addSingleDocument, since it connects to chkSingle. The list is copied into the
// lambda, so its pointers must already be set when it is passed. Disabling the filters as one
// widget keeps the children's own state: a party code switched off by All is still off when the
// filters come back.
void LinkReportFrame::lockedBySingle(const QList<QWidget*>& others) {
    connect(chkSingle, &QCheckBox::toggled, this, [this, others](bool on) {
        txtDocNo->setEnabled(on);
        if (!on) txtDocNo->clear();
        for (QWidget* w : others) w->setEnabled(!on);
    });
}

void LinkReportFrame::readInto(LinkReportChoice& c) const {
    // A form without the single-document row has null pointers here and reads as "not single" with
    // an empty number. The period and the filters have no such test, so a screen must have called
    // addPeriod and addFilters before using this.
    c.single = chkSingle && chkSingle->isChecked();
    c.docNo = txtDocNo ? txtDocNo->text() : QString();
    c.from = DTPFrDt->date();
    c.to = DTPToDt->date();
    filters->readInto(c);
}

bool LinkReportFrame::tookRun(const LinkRun& run) {
    // The number is kept before the status is looked at, so even a failed run that got a number is
    // passed to the next fill and to the delete in the destructor. A number of 0 or less leaves
    // the earlier one in place.
    if (run.runNumber > 0) runId_ = run.runNumber;
    if (!run.st) run.st.show(appPrompter());
    return bool(run.st);
}

void LinkReportFrame::produce(const ReportRunSettings& settings) {
    // The file message needs both a successful report and a file name from the runner, so output
    // that wrote no file ends without it.
    if (ProduceReport(runner_, settings, appPrompter(), MissingFileOrPrintingFailure,
                      QStringLiteral("Information message")) &&
        !runner_.writtenFile().isEmpty())
        info(reportFileWrittenMessage(runner_.writtenFile()), kTitleInformative);
}

// --- run reports

RptPendLink::RptPendLink(Session& session, LinkReportKind kind, QWidget* parent)
    : LinkReportFrame(session,
                      kind == LinkReportKind::Pending ? QStringLiteral("RptPendLink")
                                                      : QStringLiteral("RptNonPendLink"),
                      parent),
      kind_(kind) {
    const bool pending = kind == LinkReportKind::Pending;
    // Read once and used for both the list and the label's width, so the two agree on the set of
    // links.
    const QList<LinkListEntry> links = LinkReportLinks(session_);
    CboLink = linkList(this, links, false, session_);
    lblBaseMdl = baseKindLabel(this, links, session_);
    options_->addWidget(new QLabel(QStringLiteral("Link Name"), this), 0, 0);
    options_->addWidget(CboLink, 0, 1);
    options_->addWidget(lblBaseMdl, 0, 2);
    options_->addWidget(
        new QLabel(pending ? QStringLiteral("Pending") : QStringLiteral("Executed"), this), 0, 3);
    // The rows close up when the single-document row is absent. Pending uses 1 for the single
    // document, 2 for the period, 3 for job work and color and 4 for the filters; executed uses 1,
    // 2 and 3 for the last three.
    int row = 1;
    if (pending) addSingleDocument(row++);
    addPeriod(row++);
    TxtJW = kit::textBox(this, QStringLiteral("TxtJW"));
    TxtColor = kit::textBox(this, QStringLiteral("TxtColor"));
    options_->addWidget(new QLabel(QStringLiteral("JobWork"), this), row, 0);
    options_->addWidget(TxtJW, row, 1);
    options_->addWidget(new QLabel(QStringLiteral("Color"), this), row, 2);
    options_->addWidget(TxtColor, row++, 3);
    addFilters(row);
    QList<QWidget*> own{CboLink};
    // chkSingle is set only in the pending form. The call below comes after addPeriod and
    // addFilters because the pointers it lists are copied as they stand.
    if (chkSingle) {
        own << chkSingle << txtDocNo;
        lockedBySingle({DTPFrDt, DTPToDt, TxtJW, TxtColor, filters});
    }
    finishLayout(own << DTPFrDt << DTPToDt << TxtJW << TxtColor << filters);
    setLeaveCheck(CboLink, [this] { return linkLeft(); });
}

RptPendLink::~RptPendLink() {
    // Removes this window's run from the work connection when the window goes, so the session has
    // to outlive the screen.
    DeleteLinkRun(session_.cnWork, runNumber());
}

bool RptPendLink::linkLeft() {
    const auto l = checkLink(session_, CboLink->currentText());
    if (!l) return false;
    // The ids and the base name are taken over together, after the name was found; checkOptions
    // and present read them from link_ and not from the field.
    link_ = *l;
    lblBaseMdl->setText(link_.baseName);
    return true;
}

bool RptPendLink::checkSelection() {
    // An id of 0 means no link has been accepted yet. In that case the leave check runs now and
    // shows its own message, so a refusal here is not silent.
    return link_.agQDefId != 0 || linkLeft();
}

bool RptPendLink::checkOptions() {
    // Starting from an empty choice keeps values of an earlier run out of this one.
    choice_ = {};
    choice_.agQDefId = link_.agQDefId;
    choice_.baseFamily = link_.docType1;
    choice_.baseDocId = link_.docId1;
    choice_.baseName = link_.baseName;
    readInto(choice_);
    choice_.jobWork = TxtJW->text();
    choice_.color = TxtColor->text();
    const bool pending = kind_ == LinkReportKind::Pending;
    // The two flags are opposites here: pending passes true and false, executed false and true.
    // The adjustment report passes true for both. An empty result means the selection is accepted.
    if (const auto r = CheckLinkSelection(session_, choice_, pending, !pending)) {
        showRefusal(this, appPrompter(), *r);
        return false;
    }
    return true;
}

bool RptPendLink::computeRun(const RunProgress&) {
    // The number of the previous run goes into the fill, and tookRun then stores the one that
    // comes back.
    const LinkRun run = kind_ == LinkReportKind::Pending
                            ? FillPendingRun(session_, choice_, runNumber())
                            : FillExecutedRun(session_, choice_, runNumber());
    if (!tookRun(run)) return false;
    // The bounds are those the fill reports, which can differ from the picked dates; present uses
    // them, so the report states the period that was really covered.
    runFrom_ = run.from;
    runTo_ = run.to;
    // A single document is looked for over the whole year, and the dates
    // say so: they are set to the year's bounds, as the heading shows them.
    if (choice_.single) {
        DTPFrDt->setDate(run.from);
        DTPToDt->setDate(run.to);
    }
    // Finding nothing pending is told to the user but is not a failure: the method still returns
    // true.
    if (run.nothingPending) info(kNothingPendingText, kNothingPendingTitle);
    return true;
}

// Relies on computeRun having succeeded first, since the run number and both dates come from
// there.
void RptPendLink::present(const PrintOutput& output) {
    produce(
        LinkReportSettings(session_, kind_, link_.baseName, runFrom_, runTo_, runNumber(), output));
}

// --- single documents

RptPendLinkDoc::RptPendLinkDoc(Session& session, LinkReportKind kind, QWidget* parent)
    : LinkReportFrame(session,
                      kind == LinkReportKind::Pending ? QStringLiteral("RptPendLinkDoc")
                                                      : QStringLiteral("RptNonPendLinkDoc"),
                      parent),
      kind_(kind) {
    // This form calls neither addPeriod nor addFilters, so those base pointers stay null and the
    // base readInto must not be used; computeRun builds its choice itself.
    const QList<LinkListEntry> links = LinkReportLinks(session_);
    CboLink = linkList(this, links, false, session_);
    lblBaseMdl = baseKindLabel(this, links, session_);
    TxtDocNo = kit::textBox(this, QStringLiteral("TxtDocNo"));
    // The number comes up selected to be typed over and takes no apostrophe.
    selectAllOnFocus(TxtDocNo);
    kit::refuseApostrophe(TxtDocNo);
    options_->addWidget(new QLabel(QStringLiteral("Link Name"), this), 0, 0);
    options_->addWidget(CboLink, 0, 1);
    options_->addWidget(lblBaseMdl, 0, 2);
    options_->addWidget(new QLabel(QStringLiteral("Pending"), this), 0, 3);
    options_->addWidget(new QLabel(QStringLiteral("Document Number"), this), 1, 0);
    options_->addWidget(TxtDocNo, 1, 1);
    finishLayout({CboLink, TxtDocNo});
    setLeaveCheck(CboLink, [this] { return linkLeft(); });
    setLeaveCheck(TxtDocNo, [this] { return docNoLeft(); });
}

RptPendLinkDoc::~RptPendLinkDoc() {
    // Clears this window's run from the work connection, as RptPendLink does.
    DeleteLinkRun(session_.cnWork, runNumber());
}

bool RptPendLinkDoc::linkLeft() {
    const auto l = checkLink(session_, CboLink->currentText());
    if (!l) return false;
    link_ = *l;
    lblBaseMdl->setText(link_.baseName);
    return true;
}

bool RptPendLinkDoc::docNoLeft() {
    // In the pending form an empty number may be left and drops the document, so checkSelection
    // asks for one when the report is started. The executed form goes on to the check below.
    if (kind_ == LinkReportKind::Pending && TxtDocNo->text().isEmpty()) {
        doc_ = {};
        return true;
    }
    const QString f = link_.docType1.trimmed();
    // The lookup needs the family and base document of the link, so a link must have been accepted
    // before the number can be resolved.
    if (f == QLatin1String("1") || f == QLatin1String("2"))
        doc_ = FindLinkDocument(session_, f, link_.docId1, TxtDocNo->text());
    if (doc_.id == 0) {
        info(QStringLiteral("Document not found with this number."));
        return false;
    }
    return true;
}

bool RptPendLinkDoc::checkSelection() {
    // Tests the document that docNoLeft stored and does not read the number again; an id of 0
    // means none.
    if (doc_.id != 0) return true;
    info(QStringLiteral("Enter document number."));
    TxtDocNo->setFocus();
    return false;
}

bool RptPendLinkDoc::computeRun(const RunProgress&) {
    // Only the link's fields are filled; the document goes in as its own argument, and the rest of
    // the choice keeps its defaults.
    LinkReportChoice c;
    c.agQDefId = link_.agQDefId;
    c.baseFamily = link_.docType1;
    c.baseDocId = link_.docId1;
    return tookRun(FillDocRun(session_, kind_, c, doc_, runNumber()));
}

void RptPendLinkDoc::present(const PrintOutput& output) {
    produce(LinkDocReportSettings(session_, kind_, link_.baseName, runNumber(), output));
}

// --- adjustment

RptDocAdj23::RptDocAdj23(Session& session, QWidget* parent)
    : LinkReportFrame(session, QStringLiteral("RptDocAdj23"), parent) {
    // This list is not made editable, so an entry is picked and never typed, and its item data is
    // enough to identify the link.
    CboLink = kit::combo(this, QStringLiteral("CboLink"));
    dropDownOnFocus(CboLink);
    enterInOpenListMovesOn(CboLink);
    options_->addWidget(new QLabel(QStringLiteral("Document"), this), 0, 0);
    options_->addWidget(CboLink, 0, 1, 1, 3);
    addSingleDocument(1);
    addPeriod(2);
    chkCust = kit::check(this, QStringLiteral("chkCust"), QStringLiteral("Customised"));
    options_->addWidget(chkCust, 3, 0);
    addFilters(4);
    lockedBySingle({DTPFrDt, DTPToDt, filters});
    finishLayout({CboLink, chkSingle, txtDocNo, DTPFrDt, DTPToDt, chkCust, filters});
    setLeaveCheck(CboLink, [this] { return linkLeft(); });
    // Comes last because in caller mode it touches the widgets created above. intDecide is still 0
    // at this point, so this first call loads the full list.
    LoadAdjLists();
}

RptDocAdj23::~RptDocAdj23() {
    DeleteAdjustmentRun(session_.cnWork, runNumber());
}

// Fills the list in one of two ways. With intDecide at 2 it asks for the links of intLocDocId,
// selects the first and presets the single document; otherwise it passes 0 and leaves nothing
// selected.
void RptDocAdj23::LoadAdjLists() {
    const bool caller = intDecide == 2;
    // OpenForDocument makes this run a second time on the same combo, so the entries of the first
    // call have to go.
    CboLink->clear();
    for (const LinkListEntry& l : LinkReportLinks(session_, caller ? intLocDocId : 0))
        CboLink->addItem(
            baseNameOf(session_, l) + QStringLiteral(" - ( ") + l.text + QStringLiteral(" )"),
            l.agQDefId);
    CboLink->setCurrentIndex(caller && CboLink->count() > 0 ? 0 : -1);
    if (!caller) return;
    // Checking the box fires the handler from lockedBySingle, which enables the number field and
    // disables the period and the filters. They are hidden below but still read by readInto.
    chkSingle->setChecked(true);
    txtDocNo->setText(strDocNo);
    FrDest->setEnabled(false);
    // The element type is spelled out because the pointers are of different classes and the
    // compiler could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{chkSingle, txtDocNo, DTPFrDt, DTPToDt,
                                                      chkCust, filters, FrDest})
        w->hide();
}

bool RptDocAdj23::linkLeft() {
    if (CboLink->currentIndex() < 0) {
        info(QStringLiteral("Select Link Name."));
        return false;
    }
    // The data is the link's agQDefId; a value that is missing or not a number also reads as 0 and
    // is refused here.
    if (CboLink->currentData().toLongLong() == 0) {
        info(QStringLiteral("Document Name not found."));
        return false;
    }
    return true;
}

bool RptDocAdj23::checkSelection() {
    if (linkLeft()) return true;
    CboLink->setFocus();
    return false;
}

// The link comes straight from the selected item, so no ChosenLink is kept. The base family, base
// document and base name stay at their defaults, unlike in RptPendLink.
bool RptDocAdj23::checkOptions() {
    choice_ = {};
    choice_.agQDefId = CboLink->currentData().toLongLong();
    readInto(choice_);
    if (const auto r = CheckLinkSelection(session_, choice_, true, true)) {
        showRefusal(this, appPrompter(), *r);
        return false;
    }
    return true;
}

bool RptDocAdj23::computeRun(const RunProgress&) {
    const LinkRun run = FillAdjustmentRun(session_, choice_, runNumber());
    if (!tookRun(run)) return false;
    // Kept for present, which puts the dates the fill returned on the report.
    runFrom_ = run.from;
    runTo_ = run.to;
    return true;
}

void RptDocAdj23::present(const PrintOutput& output) {
    produce(AdjustmentReportSettings(session_, chkCust->isChecked(), runFrom_, runTo_, runNumber(),
                                     output));
}

// Makes a new window on every call, without the search that openShared does. The three caller
// fields must be set before LoadAdjLists is called again, because the call in the constructor ran
// without them.
RptDocAdj23* RptDocAdj23::OpenForDocument(QWidget* from, Session& session, int kind,
                                          const QString& docNo) {
    auto* screen = new RptDocAdj23(session);
    screen->intDecide = 2;
    screen->intLocDocId = kind;
    screen->strDocNo = docNo.trimmed();
    screen->LoadAdjLists();
    kit::showChild(from, screen);
    // With one entry it is already selected, so the report can start. With none there is nothing
    // to run, and with two or more the first is only a suggestion and the window waits for the
    // user.
    if (screen->CboLink->count() == 1) screen->cmdOk_Click();
    return screen;
}

}  // namespace hal

#include "moc_link_reports_screen.cpp"
