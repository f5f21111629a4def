/*
 * Runs the delivery schedule window for sales and purchase orders alike, the kind supplying the
 * labels, document id and date rule. The document controller decides the mode, and modeShown()
 * turns it into enabled and locked controls. Picking an order or opening a schedule fills model_,
 * which the two grid helpers edit in place by reference; header values stay in the controls until
 * formFromScreen() joins them with the model for a save. The ids of the order and the party travel
 * in the "tag" property of their boxes, and lngTrnId_ holds the schedule shown, 0 for none.
 */
#include "orders/order_schedule_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/save_failure.h"
#include "core/session.h"
#include "core/shown.h"
#include "orders/order_picker_screen.h"
#include "orders/order_schedule_lines_screen.h"
#include "orders/order_schedule_periods_screen.h"
#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/entry_grid.h"
#include "platform/keyboard.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "printing/document_print.h"
#include "printing/document_print_screen.h"
#include "sales/invoice_lookups.h"
#include "security/passwords.h"
#include "trade/document_controller_screen.h"
#include "trade/party_fields_screen.h"

namespace hal::orders {

using namespace schedulecol;

namespace {

const QString kScheduleQuitQuestion = QStringLiteral("Are you sure to Quit?");

// The header, in its Enter order: the schedule's number and date, the order
// picked and its date, the party, and the period the schedule covers.
QList<kit::FieldPlace> scheduleHeader(ScheduleWindow& w, const ScheduleKind& kind) {
    using kit::FieldKind;
    // The labels for the order number and the party come from the kind; the other captions are the
    // same for both kinds.
    return {
        kit::FieldPlace{FieldKind::Text, "txtShedule", &w.txtShedule, 0, 1, "Shedule No",
                        "lblShedule"}
            .limitedTo(20),
        {FieldKind::Date, "DTPShedule", &w.DTPShedule, 0, 4, "Date", "lblDate"},
        kit::FieldPlace{FieldKind::Text, "txtSoNo", &w.txtSoNo, 1, 1, kind.orderLabel, "lblSoNo"}
            .limitedTo(20),
        {FieldKind::Button, "CmdSO", &w.CmdSO, 1, 2, ".."},
        {FieldKind::Date, "DTPSoNo", &w.DTPSoNo, 1, 4, "Date", "lblSoDate"},
        {FieldKind::Text, "txtCustomer", &w.txtCustomer, 2, 1, kind.partyLabel, "lblCustomer"},
        {FieldKind::EditList, "cboCustomer", &w.cboCustomer, 2, 2, {}, {}, 4},
        {FieldKind::Date, "DTPFrDt", &w.DTPFrDt, 3, 1, "From Date", "lblFrDt"},
        {FieldKind::Date, "DTPToDt", &w.DTPToDt, 3, 4, "To Date", "lblToDt"},
    };
}

}  // namespace

ScheduleWindow::ScheduleWindow(Session& session, const ScheduleKind& kind, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(appPrompter()), kind_(kind) {
    setObjectName(kind.formName);
    setWindowTitle(kind.caption);
    model_.docId = kind.docId;
    // The order matters: the grid helpers need the grids made by buildControls(), and the
    // controller binds to its number and date boxes. setIdle() comes last because it sets the mode
    // through doc_.
    buildControls();
    buildGrids();
    buildController();
    fillAccountLists(session_, kHeaderAccountTypes, {cboCustomer});
    kit::place(this, 30, 10, 11850, 6960);
    installScreenKeys(this);
    askOnClose(this, *doc_);
    clearControls();
    setIdle();
}

ScheduleWindow::~ScheduleWindow() {
    // C++ destroys the window's own members before the QWidget base deletes the child controls,
    // whose callbacks use those members, so the controls are detached while both still exist.
    detachControls(this);
}

// The schedule's number (no prefix), guards and modes run on the document
// controller; its command bar is its own and its number box answers itself.
void ScheduleWindow::buildController() {
    DocumentKind k;
    k.formName = kind_.formName;
    k.docId = kind_.docId;
    k.caption = kind_.caption;
    k.mayEdit = [this](long long id, WriteResult&) {
        // The id test comes first, so no password is asked when no stored schedule is shown.
        return id > 0 && CheckEditDeletePassword(session_, prompter_);
    };
    k.consumed = [this](long long id, WriteResult&) { return scheduleConsumed(session_, id); };
    k.password = [this] { return lngTrnId_ > 0 && CheckEditDeletePassword(session_, prompter_); };
    k.mayDelete = [this](long long id, WriteResult&) {
        // The reason is shown here; the controller gets just the yes or no.
        const auto refusal = scheduleDeleteRefusal(session_, kind_.docId, id);
        if (refusal) refusal->message.showOn(prompter_);
        return !refusal;
    };
    k.erase = [this](long long id, WriteResult&) {
        // DeleteSchedule works in one transaction, so after a failure the schedule is still stored
        // and false is returned.
        const WriteResult st = DeleteSchedule(session_, kind_.docId, id);
        if (!st) ShowSaveFailure(st, prompter_);
        return bool(st);
    };
    k.deleteQuestion = QStringLiteral("Are you sure to delete this order schedule?");
    k.deleteDefaultsToNo = true;
    k.numberLockedWhileEntering = false;  // the mode shown enables it
    k.closeQuestion = kScheduleQuitQuestion;

    DocumentWindowParts parts(this, nullptr, nullptr, txtShedule, DTPShedule);
    parts.connectsBoxes = false;
    // Read when asked for, as lngTrnId_ changes with each schedule shown or reset.
    parts.shown = [this] { return lngTrnId_; };
    parts.show = [this](long long id) { showSchedule(id); };
    parts.cancel = [this] {
        // Both editors are closed before the rows under them are cleared.
        fg->closeEditor();
        fgSch->closeEditor();
        clearControls();
        setIdle();
    };
    parts.modeShown = [this](DocMode mode) { modeShown(mode); };
    parts.picker = [this] {
        return OrderPickerDialog::pick(session_, OrderPicker::Schedules, kind_.docId, prompter_,
                                       this);
    };
    parts.reshowsWhenNonePicked = true;
    doc_ = bindDocumentController(std::move(k), parts, prompter_,
                                  [](DocumentScreen& w) { w.nonePicked = {}; });
}

ScheduleWindow::Mode ScheduleWindow::mode() const {
    switch (doc_->mode()) {
        case DocMode::New:
            return Mode::New;
        case DocMode::Edit:
            return Mode::Edit;
        // Idle and Showing both count as View, so this mode does not tell whether a schedule is on
        // screen.
        default:
            return Mode::View;
    }
}

bool ScheduleWindow::entering() const {
    return doc_->entering();
}

void ScheduleWindow::buildControls() {
    using namespace kit;
    auto* grid = new QGridLayout;
    placeFields(this, grid, scheduleHeader(*this, kind_));
    // Column 5 takes the spare width, so the fields to its left keep their size when the window
    // widens.
    grid->setColumnStretch(5, 1);
    // The labels exist only once placeFields() has made them.
    lblSoNo = findChild<QLabel*>(QStringLiteral("lblSoNo"));
    lblCustomer = findChild<QLabel*>(QStringLiteral("lblCustomer"));
    // Digits only, because the number is later read with toLongLong(); the pattern also matches an
    // empty box, which numberLeft() lets pass.
    txtShedule->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), txtShedule));
    txtSoNo->setReadOnly(true);
    // The party is the order's: its boxes show it and take no typing, and a
    // name chosen from the list gives way to the order's party again.
    txtCustomer->setReadOnly(true);
    cboCustomer->lineEdit()->setReadOnly(true);
    connect(cboCustomer, &QComboBox::activated, this, [this] {
        // The tag holds the order's party id. If that party is not in the list, findData gives -1
        // and its name is written into the box as text.
        const int at = cboCustomer->findData(txtCustomer->property("tag"));
        cboCustomer->setCurrentIndex(at);
        if (at < 0) cboCustomer->setEditText(model_.partyName);
    });
    for (QLineEdit* b : {txtShedule, txtSoNo, txtCustomer}) selectAllOnFocus(b);
    CmdSO->setFixedSize(twips(285) + 4, twips(285) + 4);
    refuseApostrophe(txtCustomer);
    cboCustomer->setMinimumWidth(twips(5565));
    cboCustomer->setInsertPolicy(QComboBox::NoInsert);
    dropDownOnFocus(cboCustomer);
    refuseApostrophe(cboCustomer->lineEdit());
    fg = named<EntryGrid>(this, QStringLiteral("fg"));
    fgSch = named<EntryGrid>(this, QStringLiteral("fgSch"));
    txtRemarks = named<QPlainTextEdit>(this, QStringLiteral("txtRemarks"));
    txtRemarks->setTabChangesFocus(true);
    txtRemarks->setMinimumWidth(twips(3735));
    // Each entry names the member that the loop below fills. In a caption a single & marks the
    // shortcut letter and && shows as one &, so "S&ave && Print" reads "Save & Print" with Alt+A.
    const QList<std::tuple<QPushButton**, const char*, const char*>> commands = {
        {&cmdNew, "cmdNew", "&New"},
        {&cmdEdit, "cmdEdit", "&Edit"},
        {&cmdDelete, "cmdDelete", "&Delete"},
        {&cmdSearch, "cmdSearch", "Sea&rch"},
        {&CmdPrint, "CmdPrint", "&Print"},
        {&cmdSave, "cmdSave", "&Save"},
        {&cmdSavePrint, "cmdSavePrint", "S&ave && Print"},
        {&cmdCancel, "cmdCancel", "&Cancel"},
        {&cmdClose, "cmdClose", "C&lose"},
    };
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const auto& [into, name, caption] : commands) {
        *into = button(this, QString::fromLatin1(name), QString::fromLatin1(caption));
        (*into)->setMinimumSize(twips(1035), twips(405));
        buttons->addWidget(*into);
    }
    buttons->addStretch(1);
    // Cancel and Close have to work while a row or a number is refused, otherwise the user could
    // not get out of a bad entry.
    skipLeaveChecks(cmdCancel);
    skipLeaveChecks(cmdClose);
    for (QDateEdit* d : {DTPShedule, DTPSoNo, DTPFrDt, DTPToDt}) d->setMinimumWidth(twips(1275));
    for (QLineEdit* b : {txtShedule, txtSoNo, txtCustomer}) b->setMinimumWidth(twips(1275));

    auto* lower = new QHBoxLayout;
    lower->addWidget(fgSch, 1);
    auto* remarks = new QVBoxLayout;
    remarks->addStretch(1);
    remarks->addWidget(label(this, QStringLiteral("lblRemarks"), QStringLiteral("Remarks")));
    remarks->addWidget(txtRemarks);
    lower->addLayout(remarks);

    auto* page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addWidget(fg, 1);
    page->addLayout(lower, 1);
    page->addLayout(buttons);

    tabChain({txtShedule, DTPShedule, txtSoNo,  CmdSO,   DTPSoNo,      txtCustomer, cboCustomer,
              DTPFrDt,    DTPToDt,    fg,       fgSch,   txtRemarks,   cmdNew,      cmdEdit,
              cmdDelete,  cmdSearch,  CmdPrint, cmdSave, cmdSavePrint, cmdCancel,   cmdClose});

    // doc_ is not bound yet when these handlers are set; they use it when they run, after the
    // constructor has called buildController().
    setLeaveCheck(txtShedule, [this] { return numberLeft(); });
    setLeaveCheck(txtCustomer, [this] { return customerCodeLeft(); });
    setLeaveCheck(cboCustomer, [this] { return customerNameLeft(); });
    // The year's limits are read from the session when the date is left, not when the window is
    // built.
    fitOnLeaving(DTPShedule, [this](const QDate& d) {
        return FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, d, prompter_);
    });
    connect(cmdNew, &QPushButton::clicked, this, &ScheduleWindow::newSchedule);
    connect(CmdSO, &QPushButton::clicked, this, &ScheduleWindow::pickOrder);
    connect(cmdEdit, &QPushButton::clicked, this, &ScheduleWindow::editSchedule);
    connect(cmdDelete, &QPushButton::clicked, this, [this] { doc_->remove(); });
    connect(cmdSearch, &QPushButton::clicked, this, &ScheduleWindow::search);
    connect(CmdPrint, &QPushButton::clicked, this, &ScheduleWindow::print);
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(false); });
    connect(cmdSavePrint, &QPushButton::clicked, this, [this] { save(true); });
    connect(cmdCancel, &QPushButton::clicked, this, &ScheduleWindow::cancel);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeDocumentWindow(this, *doc_); });
}

// The window's key filter takes F3 between the grids.
void ScheduleWindow::buildGrids() {
    fg->installEventFilter(this);
    fgSch->installEventFilter(this);
    // The period grid comes first because the line grid takes a reference to it. Both keep a
    // reference to model_, so the window replaces its contents but not the object.
    periods_ = std::make_unique<SchedulePeriodGrid>(prompter_, this, fg, fgSch, model_,
                                                    [this] { return entering(); });
    lines_ = std::make_unique<ScheduleLineGrid>(prompter_, fg, model_, *periods_,
                                                [this] { return entering(); });
    lines_->build();
    periods_->build();
}

bool ScheduleWindow::eventFilter(QObject* watched, QEvent* event) {
    // A schedule only shown takes no keys on its lines: Enter does not walk them.
    if (event->type() == QEvent::KeyPress && watched == fg && !entering() &&
        isEnterKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (watched == fg) {
            // In a schedule only shown the period grid is disabled, so the focus stays, yet the
            // key is still consumed.
            if (fgSch->isEnabled()) fgSch->setFocus();
            return true;
        }
        if (watched == fgSch) {
            // Going back to the products stores the period row first; a refused row keeps the
            // focus where it is.
            if (entering() && periods_->checkRow(fgSch->currentIndex().row())) fg->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- states

void ScheduleWindow::clearControls() {
    // Clears the controls alone. The model, lngTrnId_ and the tags are left to resetSchedule(), so
    // a caller that wants an empty window needs both.
    for (QLineEdit* b : {txtShedule, txtSoNo, txtCustomer}) b->clear();
    cboCustomer->setCurrentIndex(-1);
    txtRemarks->clear();
    const QDate today = QDate::currentDate();
    for (QDateEdit* d : {DTPShedule, DTPSoNo, DTPFrDt, DTPToDt}) d->setDate(today);
    fg->resetRows();
    fgSch->resetRows();
}

void ScheduleWindow::resetSchedule() {
    // formFromScreen() reads these tags as the order and party ids; one left behind would tie the
    // next schedule to the former order.
    txtSoNo->setProperty("tag", QVariant());
    txtCustomer->setProperty("tag", QVariant());
    cboCustomer->setCurrentIndex(-1);
    lngTrnId_ = 0;
    model_ = ScheduleModel{};
    // A fresh model starts with docId 1, so the kind's own id has to be put back.
    model_.docId = kind_.docId;
}

void ScheduleWindow::setEditing(bool on) {
    for (QWidget* w :
         QList<QWidget*>{txtShedule, DTPShedule, txtSoNo, CmdSO, txtCustomer, cboCustomer, DTPFrDt,
                         DTPToDt, fg, fgSch, txtRemarks, cmdSave, cmdSavePrint})
        w->setEnabled(on);
    // The order's date belongs to the order and is shown without being editable in any mode.
    DTPSoNo->setEnabled(false);
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdSearch, CmdPrint}) b->setEnabled(!on);
    cmdCancel->setEnabled(true);
    cmdClose->setEnabled(true);
}

void ScheduleWindow::setIdle() {
    // The reset goes before the mode change, so whatever reacts to Idle finds lngTrnId_ at 0.
    resetSchedule();
    doc_->setMode(DocMode::Idle);
}

void ScheduleWindow::modeShown(DocMode mode) {
    // The general state comes first and the cases below adjust it; the other way round,
    // setEditing() would undo them.
    setEditing(mode == DocMode::New || mode == DocMode::Edit);
    switch (mode) {
        case DocMode::Idle:
            // With nothing shown, setEditing(false) has just enabled these three, though they need
            // a stored schedule.
            for (QPushButton* b : {cmdEdit, cmdDelete, CmdPrint}) b->setEnabled(false);
            break;
        case DocMode::Showing:
            for (QPushButton* b : {cmdEdit, cmdDelete, CmdPrint}) b->setEnabled(true);
            // The product grid stays enabled for a shown schedule so that the cursor can move over
            // its lines and bring up the periods of each.
            fg->setEnabled(true);
            break;
        case DocMode::New:
            // An earlier edit may have left the box read-only.
            txtShedule->setReadOnly(false);
            break;
        case DocMode::Edit:
            // The schedule keeps the number its offers carry.
            txtShedule->setReadOnly(true);
            // An edited schedule keeps its order; pickOrder() refuses outside New as well.
            CmdSO->setEnabled(false);
            break;
    }
}

// --- the header and the grids

void ScheduleWindow::showHeader() {
    txtSoNo->setText(model_.orderNo);
    txtSoNo->setProperty("tag", model_.orderId);
    // Without a valid order date the box keeps the date it had.
    if (model_.orderDate.isValid()) DTPSoNo->setDate(model_.orderDate);
    txtCustomer->setProperty("tag", model_.actId);
    txtCustomer->setText(model_.partyCode);
    // A party missing from the list gives index -1, and its name from the model is shown as text
    // instead.
    cboCustomer->setCurrentIndex(cboCustomer->findData(model_.actId));
    if (cboCustomer->currentIndex() < 0) cboCustomer->setEditText(model_.partyName);
}

bool ScheduleWindow::numberLeft() {
    const QString text = txtShedule->text().trimmed();
    if (text.isEmpty() || !entering()) return true;
    WriteResult st;
    // lngTrnId_ is excepted, so a schedule being edited does not clash with its own number; in a
    // new one it is 0. After a failed read the answer is false, so the failure is shown and the
    // box can still be left.
    const bool taken = scheduleNoTaken(session_, kind_.docId, text.toLongLong(), lngTrnId_, st);
    st.show(prompter_);
    if (taken) {
        prompter_.message(QStringLiteral("This No already exist."),
                          QStringLiteral("Validation Message"), MsgIcon::Information);
        return false;
    }
    return true;
}

// The party by its code or its name: any account is found, and one outside
// the party groups is refused.
bool ScheduleWindow::customerCodeLeft() {
    const QString typed = txtCustomer->text().trimmed();
    if (typed.isEmpty() || !entering()) return true;
    const sales::AccountFound found =
        sales::accountByCode(session_, sales::AccountRole::Party, typed);
    // The id goes into the tag, which the save reads; the name box just follows it.
    if (found.actId > 0 && found.accepted) {
        txtCustomer->setProperty("tag", found.actId);
        cboCustomer->setCurrentIndex(cboCustomer->findData(found.actId));
        if (cboCustomer->currentIndex() < 0) cboCustomer->setEditText(found.name);
        return true;
    }
    prompter_.message(QStringLiteral("There is no party with this code."), kAppTitle);
    // An account outside the party groups clears the party held so far, while an unknown code
    // leaves the tag and the name as they were.
    if (found.actId > 0) {
        txtCustomer->setProperty("tag", QVariant());
        cboCustomer->setCurrentIndex(-1);
        cboCustomer->setEditText(QString());
    }
    return false;
}

bool ScheduleWindow::customerNameLeft() {
    if (!entering()) return true;
    const QString typed = cboCustomer->currentText().trimmed();
    // An emptied name takes the code and the id with it, so the save sees no party instead of the
    // former one.
    if (typed.isEmpty()) {
        txtCustomer->clear();
        txtCustomer->setProperty("tag", QVariant());
        return true;
    }
    const sales::AccountFound found =
        sales::accountByName(session_, sales::AccountRole::Party, typed);
    // An unknown name is refused with the code and tag left alone; a known account that is no
    // party, below, clears both.
    if (found.actId <= 0) {
        prompter_.message(QStringLiteral("There is no account with this name!"),
                          QStringLiteral("Search message"), MsgIcon::Exclamation);
        return false;
    }
    if (!found.accepted) {
        prompter_.message(QStringLiteral("There is no party with this name."), kAppTitle);
        txtCustomer->clear();
        txtCustomer->setProperty("tag", QVariant());
        return false;
    }
    // Code and id are set together so that they keep naming the same account.
    txtCustomer->setText(found.code);
    txtCustomer->setProperty("tag", found.actId);
    return true;
}

// --- commands

void ScheduleWindow::newSchedule() {
    clearControls();
    // lngTrnId_ goes to 0 before the number is asked for, so numberLeft() excepts no stored
    // schedule.
    resetSchedule();
    doc_->setMode(DocMode::New);
    WriteResult read;
    // The number is a proposal: it is not reserved, and SaveSchedule takes the next free one if
    // another schedule has it by then. A failed read shows 0.
    const long long number = nextScheduleNo(session_, kind_.docId, read);
    read.show(prompter_);
    txtShedule->setText(QString::number(number));
    // Focus comes after the mode change, since a disabled box cannot take it and New is what
    // enables this one.
    txtShedule->setFocus();
}

void ScheduleWindow::pickOrder() {
    if (doc_->mode() != DocMode::New) return;
    const long long id =
        OrderPickerDialog::pick(session_, OrderPicker::OpenOrders, kind_.docId, prompter_, this);
    if (id <= 0) return;
    // The pick fills a copy, so an order that is gone leaves the schedule on screen as it was.
    ScheduleModel picked = model_;
    WriteResult st;
    const bool found = pickScheduleOrder(session_, picked, id, kind_.datesFromOrder, st);
    st.show(prompter_);
    if (!found) return;
    model_ = picked;
    showHeader();
    // For a kind without this rule the From and To boxes keep what the user set.
    if (kind_.datesFromOrder) {
        DTPFrDt->setDate(model_.frDt);
        DTPToDt->setDate(model_.toDt);
    }
    // Runs after model_ has been replaced, since the grid is filled from it; the earlier periods
    // went with the pick.
    lines_->show();
}

void ScheduleWindow::search() {
    doc_->find();
}

void ScheduleWindow::showSchedule(long long id) {
    if (id <= 0) return;
    WriteResult read;
    // The read comes before anything is cleared, so a schedule that cannot be loaded leaves the
    // window unchanged.
    auto shown = loadSchedule(session_, id, read);
    read.show(prompter_);
    if (!shown) return;
    clearControls();
    model_ = *shown;
    // From here on this id is what Edit, Delete and Print work on.
    lngTrnId_ = model_.id;
    txtShedule->setText(model_.number);
    DTPShedule->setDate(model_.schDate);
    DTPFrDt->setDate(model_.frDt);
    DTPToDt->setDate(model_.toDt);
    txtRemarks->setPlainText(model_.remarks);
    showHeader();
    lines_->show();
    doc_->setMode(DocMode::Showing);
}

void ScheduleWindow::editSchedule() {
    // Nothing is focused when the edit is turned down. Otherwise the cursor goes to the schedule
    // date or, if that is disabled, to the lines.
    if (!editDocument(*doc_, {DTPShedule, txtCustomer, cboCustomer})) return;
    if (DTPShedule->isEnabled())
        DTPShedule->setFocus();
    else
        fg->setFocus();
}

void ScheduleWindow::cancel() {
    doc_->cancel();
}

ScheduleModel ScheduleWindow::formFromScreen() const {
    // Lines, periods and the order's texts come from the model, where the grids have kept them;
    // the header fields below are overwritten from the controls.
    ScheduleModel m = model_;
    // Id 0 makes the save write a new schedule; an edit passes the stored id and so keeps it.
    m.id = doc_->mode() == DocMode::Edit ? lngTrnId_ : 0;
    m.number = txtShedule->text();
    m.schDate = DTPShedule->date();
    m.frDt = DTPFrDt->date();
    m.toDt = DTPToDt->date();
    m.remarks = txtRemarks->toPlainText();
    // An unset tag reads as 0, which means no order or no party.
    m.orderId = txtSoNo->property("tag").toLongLong();
    m.actId = txtCustomer->property("tag").toLongLong();
    return m;
}

bool ScheduleWindow::save(bool andPrint) {
    saved_ = false;
    if (!entering()) return false;
    // Open editors are closed first, so that the checks below do not run beside an unfinished
    // cell.
    fg->closeEditor();
    fgSch->closeEditor();
    // The period row the cursor is on is stored before the save reads the
    // store: by the grid's leave check when the click took the focus from
    // it (a refusal there, or at the line left, has been shown), else here.
    for (QWidget* refusedFor : {periods_->takeRefusedFor(), lines_->takeRefusedFor()})
        if (refusedFor && (refusedFor == cmdSave || refusedFor == cmdSavePrint)) return false;
    QWidget* focus = QApplication::focusWidget();
    // Reached with the focus still in the period grid, as when no click moved it: its leave check
    // has not run, so the row is checked and stored here.
    if (focus && (focus == fgSch || fgSch->isAncestorOf(focus)) &&
        !periods_->checkRow(fgSch->currentIndex().row()))
        return false;
    // Taken after the row check, which may have added a period and changed the line's total in
    // model_.
    const ScheduleModel form = formFromScreen();
    if (const auto refusal = ValidateScheduleForm(form)) {
        showRefusal(this, prompter_, *refusal, PCode);
        return false;
    }
    const ScheduleSaved r = SaveSchedule(session_, form);
    // Shown whether or not the save went through; after a failure the entry stays on screen to be
    // corrected.
    r.told.show(prompter_);
    if (!r.saved) return false;
    saved_ = true;
    // The id comes from the result, because for a new schedule lngTrnId_ is 0 and setIdle() clears
    // it in any case.
    printedId_ = r.id;
    clearControls();
    setIdle();
    cmdNew->setFocus();
    // Printing comes last, when the schedule is stored and the window is idle again.
    if (andPrint) ShowSchedulePrint(session_, ScheduleRequest{kind_.docId, r.id}, this);
    return true;
}

void ScheduleWindow::print() {
    // Prints the stored schedule by its id, so there has to be one on screen.
    if (lngTrnId_ <= 0) return;
    ShowSchedulePrint(session_, ScheduleRequest{kind_.docId, lngTrnId_}, this);
}

}  // namespace hal::orders

#include "moc_order_schedule_screen.cpp"
