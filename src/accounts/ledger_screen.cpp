/*
 * Turns an account, a period and a few options into a computed ledger run and sends that run to a
 * list window, a printer, a file or a preview. computeRun reads the controls and leaves the run's
 * id in state_; showList and printRequest take the id from there, so presenting relies on a run
 * computed first. The chosen account is kept as an id in the code box's tag, which the leave
 * checks set or clear as the texts change. The list window reads the run's rows back by id through
 * the working connection, and a line's cells hold the ids that open its source document.
 */
#include "accounts/ledger_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "accounts/accounts_report_kinds_screen.h"
#include "accounts/accounts_ui_common.h"
#include "accounts/ledger_list.h"
#include "accounts/ledger_outputs.h"
#include "core/dates.h"
#include "core/ledger_drill.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/sql_functions.h"
#include "platform/window_helpers.h"
#include "printing/print_output_frame_screen.h"
#include "printing/print_run_shown.h"
#include "printing/printer_canvas.h"
#include "printing/printer_port.h"
#include "printing/report_runner.h"

namespace hal {

namespace {

// Handed to ProduceReport by toPreview to word a failed report. Description, number and source are
// joined by single spaces, so "Cannot open", 20 and "Viewer" give "Cannot open 20 Viewer".
QString reportFailure(const ReportError& e, const ReportRunSettings&) {
    return e.description + u' ' + QString::number(e.number) + u' ' + e.source;
}

}  // namespace

// --- the account of a selection window

LedgerAccountFields::LedgerAccountFields(Session& session, QWidget* window,
                                         const QString& groupType)
    : code(kit::textBox(window, QStringLiteral("txtActCode"))),
      name(kit::combo(window, QStringLiteral("cmbActName"))),
      session_(session),
      groupType_(groupType) {
    name->setEditable(true);
    // An editable combo would otherwise add typed text to its entries on Enter, and an unknown
    // name would then look like an account of the list.
    name->setInsertPolicy(QComboBox::NoInsert);
    kit::refuseApostrophe(code);
    kit::refuseApostrophe(name->lineEdit());
    selectAllOnFocus(code);
    dropDownOnFocus(name);
    // Checked each time either is left for another control, typed in or not.
    setLeaveCheck(code, [this, alive = alive_] { return !*alive || codeLeft(); });
    // The lambda holds its own copy of the shared flag and tests it before touching any member.
    // Once the destructor has set the flag to false the check passes at once, without calling
    // nameLeft on an object that is gone.
    setLeaveCheck(name, [this, alive = alive_] { return !*alive || nameLeft(); });
    // activated comes only from a choice by the user, so the code box follows a pick from the list
    // at once, without waiting for the focus to leave. Index changes made in code, as in codeLeft,
    // do not come through here.
    connections_ << QObject::connect(name, &QComboBox::activated, window, [this] { nameLeft(); });
}

// In rptLedger this object is a member, so it is destroyed before the QWidget base deletes the two
// boxes. A focus change during that deletion can still run a leave check, which is why the flag is
// lowered as well as the connections cut.
LedgerAccountFields::~LedgerAccountFields() {
    *alive_ = false;
    for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
}

// The tag is the only record of the choice; the visible texts are not consulted. After a failed
// lookup the tag is empty and this gives 0.
long long LedgerAccountFields::accountId() const {
    return qint64(accessVal(controlTag(code)));
}

// Looks an account up by code or name within the selected company. Both sides of the comparison
// are trimmed and upper-cased, so " cash " finds an account stored as "Cash". Callers take a
// result of 0 or less as not found.
long long LedgerAccountFields::accountBy(const QString& column, const QString& text) const {
    // The column is one of two fixed names; the group type is bound.
    QString sql = QStringLiteral(
                      "SELECT ActMst.ActId FROM ActMst JOIN ActGrpMst ON "
                      "ActMst.ActGrpId = ActGrpMst.ActGrpId WHERE ActMst.NewId = ? "
                      "AND UPPER(TRIM(ActMst.%1)) = ?")
                      .arg(column == QLatin1String("ActUsrCode1") ? QStringLiteral("ActUsrCode1")
                                                                  : QStringLiteral("ActName"));
    // The values must stay in the order of the question marks: company, text, then the group type,
    // whose condition is appended last.
    QVariantList values = {session_.intSelNewId, text.trimmed().toUpper()};
    if (!groupType_.isEmpty()) {
        sql += QStringLiteral(" AND ActGrpMst.ActGrpType = ?");
        values << groupType_;
    }
    return qint64(GetSqlNumber(appPrompter(), session_.cnMst, sql, values));
}

// Resolves the typed code to an id, stores it in the tag and shows the matching name. Returning
// false tells the leave check that the field was refused.
bool LedgerAccountFields::codeLeft() {
    const QString typed = code->text();
    if (typed.trimmed().isEmpty()) return true;
    const long long id = accountBy(QStringLiteral("ActUsrCode1"), typed);
    if (id <= 0) {
        appPrompter().message(QStringLiteral("There is no Account with this code!"),
                              kTitleValidation, MsgIcon::Exclamation);
        // The tag is emptied before the focus returns, so accountId cannot go on giving the
        // earlier account while an unknown code stands in the box. Selecting the text lets the
        // next keystroke replace it.
        setControlTag(code, QString());
        code->selectAll();
        takeFocusBack(code);
        return false;
    }
    setControlTag(code, QString::number(id));
    // Keeps the combo's own signals from reaching listeners while the name is set from the code.
    const QSignalBlocker quiet(name);
    // findText matches the whole name exactly, case included. A name that is not among the entries
    // gives -1, which leaves the name list without a choice while the tag still holds the id.
    name->setCurrentIndex(name->findText(
        GetSqlText(appPrompter(), session_.cnMst,
                   QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"), {id})));
    return true;
}

// Runs on leaving the name list and on picking an entry. It works from the text, not the index, so
// a typed name and a picked one take the same path.
bool LedgerAccountFields::nameLeft() {
    const QString typed = name->currentText();
    // An emptied name drops the account altogether: code and tag go with it, and accountId gives 0
    // from then on.
    if (typed.trimmed().isEmpty()) {
        code->clear();
        setControlTag(code, QString());
        return true;
    }
    const long long id = accountBy(QStringLiteral("ActName"), typed);
    if (id <= 0) {
        appPrompter().message(QStringLiteral("There is no Account with this name!"),
                              kTitleValidation, MsgIcon::Exclamation);
        setControlTag(code, QString());
        takeFocusBack(name);
        return false;
    }
    setControlTag(code, QString::number(id));
    code->setText(GetSqlText(appPrompter(), session_.cnMst,
                             QStringLiteral("SELECT ActUsrCode1 FROM ActMst WHERE ActId = ?"),
                             {id}));
    return true;
}

// --- the list window

LedgerListWindow::LedgerListWindow(Session& session, const QString& name, const QString& title,
                                   const QList<ListColumn>& columns, DrillColumns drill,
                                   QWidget* parent)
    : QWidget(parent), session_(session), columns_(columns), drill_(drill) {
    setObjectName(name);
    setWindowTitle(title);
    kit::place(this, 10, 10, 11880, 7200);
    lblHdng = kit::label(this, QStringLiteral("lblHdng"));
    QStringList titles;
    for (const ListColumn& c : columns) titles << c.caption;
    lvwLedger = kit::list(this, QStringLiteral("lvwLedger"), titles);
    lvwLedger->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < columns.size(); ++i) {
        lvwLedger->setColumnWidth(i, kit::twips(int(columns[i].width)));
        // A width of 0 marks a column that is hidden. Its text stays in the item, so it can still
        // be read from the line.
        lvwLedger->setColumnHidden(i, columns[i].width == 0);
        if (columns[i].alignment == kAlignRight)
            lvwLedger->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHdng);
    layout->addWidget(lvwLedger, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(lvwLedger, &QTreeWidget::itemClicked, this, [this] { openSelected(); });
    setControlTag(lvwLedger, QStringLiteral("NOENTER"));
    lvwLedger->installEventFilter(this);
}

// Watches the list for both Enter keys: Key_Return is the main one, Key_Enter the one on the
// number pad. Returning true uses the key up, so the tree does not handle it a second time.
bool LedgerListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvwLedger && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openSelected();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString LedgerListWindow::accountName(long long actId) const {
    return GetSqlText(appPrompter(), session_.cnMst,
                      QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"), {actId});
}

// Appends one line and formats it. Alignment has to be set on every item, since the header's
// alignment does not carry over to the lines.
void LedgerListWindow::addLine(const QStringList& cells, const QList<int>& boldCells,
                               int redColumn) {
    auto* item = new QTreeWidgetItem(lvwLedger, cells);
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].alignment == kAlignRight)
            item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : boldCells) {
        QFont f = item->font(c);
        f.setBold(true);
        item->setFont(c, f);
    }
    if (redColumn >= 0) item->setForeground(redColumn, Qt::red);
    // The date (the first column) and the figures show whole: their columns
    // grow to the widest line, never narrower than they start.
    const int row = lvwLedger->topLevelItemCount() - 1;
    // Only the line just added is measured, not the whole list. A column 80 wide grows to 95 for a
    // line that needs 95, and a later line needing 60 leaves it at 95. Hidden columns are passed
    // over, and text columns after the first keep their starting width.
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].width == 0 || (i != 0 && columns_[i].alignment != kAlignRight)) continue;
        const int need = lvwLedger->sizeHintForIndex(lvwLedger->model()->index(row, i)).width();
        if (need > lvwLedger->columnWidth(i)) lvwLedger->setColumnWidth(i, need);
    }
}

// Searches from the top-level window down to its MDI area. The match is by class name through
// inherits, so a class derived from the wanted kind counts too; each kind needs its own Q_OBJECT
// for the names to differ.
bool LedgerListWindow::raiseOpen(QWidget* from, const QMetaObject& kind) {
    auto* area = from->window()->findChild<QMdiArea*>();
    if (!area) return false;
    for (QMdiSubWindow* w : area->subWindowList()) {
        if (w->widget() && w->widget()->inherits(kind.className())) {
            area->setActiveSubWindow(w);
            return true;
        }
    }
    return false;
}

void LedgerListWindow::openSelected() {
    QTreeWidgetItem* item = lvwLedger->currentItem();
    // The current item need not be selected: a Ctrl+click on the selected line deselects it but
    // leaves it current. Such a click opens nothing.
    if (!item || !item->isSelected()) return;
    const long long trnId = qint64(accessVal(item->text(drill_.trnId)));
    const int docId = int(accessVal(item->text(drill_.docId)));
    OpenLedgerSourceDoc(session_, trnId, docId, session_.cnDat2, session_.cnMst2)
        .show(appPrompter());
}

frmLedger::frmLedger(Session& session, const LedgerListRequest& request, QWidget* parent)
    : LedgerListWindow(session, QStringLiteral("frmLedger"), QStringLiteral("Ledger"),
                       LedgerListColumns(), {kLedgerTrnIdColumn, kLedgerDocIdColumn}, parent),
      request_(request) {
    FillLedgerList();
}

// Called from the constructor, so the window is filled before it is shown. The heading is set
// first; if the rows cannot be read, the reason is told and the window stays open with an empty
// list.
void frmLedger::FillLedgerList() {
    lblHdng->setText(LedgerListHeading(accountName(request_.actId), request_.from, request_.to));
    QList<LedgerRow> rows;
    WriteResult st;
    if (!ReadLedgerRun(session_.cnWork, request_.runId, rows, st)) {
        appPrompter().message(QStringLiteral("(Working) ") + st.message(), kTitleInformation,
                              MsgIcon::Information);
        return;
    }
    // A line either has its balance cell in red or, with -1, no red cell at all.
    for (const LedgerListLine& line : LedgerListLines(rows, request_.interest, request_.to))
        addLine(line.cells, line.boldCells, line.redBalance ? kLedgerBalanceColumn : -1);
}

// --- the selection window

rptLedger::rptLedger(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, accountsReportKind(QStringLiteral("rptLedger")), parent),
      DTPFrDt(dtpStartDate),
      DTPToDt(dtpEndDate),
      account_(session, this) {
    // The period opens on the year's first day and today, as it is.
    DTPFrDt->setDate(session.dtFinYrFr);
    DTPToDt->setDate(QDate::currentDate());
    // The two boxes were created by account_ in the initializer list. These pointers only give
    // them the window's own names; lookups and the tag stay with account_.
    txtActCode = account_.code;
    cmbActName = account_.name;
    chkInt =
        kit::check(this, QStringLiteral("chkInt"), QStringLiteral("Calculate interest by rate"));
    txtIntRate = kit::textBox(this, QStringLiteral("txtIntRate"));
    selectAllOnFocus(txtIntRate);
    chkActFilt =
        kit::check(this, QStringLiteral("chkActFilt"), QStringLiteral("Filter on account"));
    cmbActFilt = kit::combo(this, QStringLiteral("cmbActFilt"));
    dropDownOnFocus(cmbActFilt);

    // The stationery and the pages belong to the print mode: enabled with it.
    auto* mode = FrDest->findChild<QGroupBox*>(QStringLiteral("fraPrintMode"));
    auto* paper = kit::named<QWidget>(mode, QStringLiteral("fraPaper"));
    // Radio buttons exclude one another among those with the same parent. With their own parent
    // widget, choosing a paper size does not clear the choice made in another group of options.
    OptA4 = kit::option(paper, QStringLiteral("OptA4"), QStringLiteral("A4 Size"));
    Opt12 = kit::option(paper, QStringLiteral("Opt12"), QStringLiteral("12 inch"));
    chSelPg = kit::check(paper, QStringLiteral("chSelPg"), QStringLiteral("Selected Pages"));
    txtPgNo = kit::textBox(paper, QStringLiteral("txtPgNo"));
    OptA4->setChecked(true);
    txtPgNo->setEnabled(false);
    auto* paperLayout = new QGridLayout(paper);
    paperLayout->setContentsMargins(0, 0, 0, 0);
    paperLayout->addWidget(OptA4, 0, 0);
    paperLayout->addWidget(Opt12, 0, 1);
    paperLayout->addWidget(chSelPg, 1, 0);
    auto* pageLabel =
        kit::label(paper, QStringLiteral("lblPgNo"), QStringLiteral("From Page No. "));
    pageLabel->setBuddy(txtPgNo);
    paperLayout->addWidget(pageLabel, 2, 0);
    paperLayout->addWidget(txtPgNo, 2, 1);
    if (mode) mode->layout()->addWidget(paper);

    options_->addWidget(kit::label(this, QStringLiteral("lblActCode"), QStringLiteral("Account")),
                        0, 0);
    options_->addWidget(txtActCode, 0, 1);
    options_->addWidget(cmbActName, 0, 2, 1, 2);
    options_->addWidget(chkInt, 1, 0, 1, 2);
    options_->addWidget(txtIntRate, 1, 2);
    options_->addWidget(
        kit::label(this, QStringLiteral("lblIntRate"), QStringLiteral("% per year")), 1, 3);
    options_->addWidget(chkActFilt, 2, 0, 1, 2);
    options_->addWidget(cmbActFilt, 2, 2, 1, 2);
    options_->setColumnStretch(2, 1);
    finishLayout({txtActCode, cmbActName, chkInt, txtIntRate, chkActFilt, cmbActFilt});
    // The stationery and the pages after the destination's choices.
    setWholeTabOrder(
        *this,
        {DTPFrDt, DTPToDt, txtActCode, cmbActName, chkInt, txtIntRate, chkActFilt, cmbActFilt},
        {OptA4, Opt12, chSelPg, txtPgNo});

    // Unticking also clears the choice. With no current entry, currentData is invalid and
    // computeRun passes 0 as the account to filter on.
    connect(chkActFilt, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) cmbActFilt->setCurrentIndex(-1);
        cmbActFilt->setEnabled(on);
    });
    connect(chSelPg, &QCheckBox::toggled, txtPgNo, &QLineEdit::setEnabled);
    // The filter list opens enabled; its entry counts only while the filter
    // is ticked.
    fillAccountLists();
}

// Fills both lists with the company's accounts from one query. Only the filter list stores the
// ActId with its entries, because computeRun reads it from there; the account's own id is found
// from the text by the leave checks.
void rptLedger::fillAccountLists() {
    QSqlQuery q =
        runQuery(session_.cnMst,
                 QStringLiteral("SELECT ActMst.ActId, ActMst.ActName FROM ActMst JOIN ActGrpMst ON "
                                "ActMst.ActGrpId = ActGrpMst.ActGrpId WHERE ActMst.NewId = ? "
                                "ORDER BY ActMst.ActName"),
                 {session_.intSelNewId});
    while (q.next()) {
        cmbActName->addItem(q.value(1).toString());
        cmbActFilt->addItem(q.value(1).toString(), q.value(0).toLongLong());
    }
    // The first entry added to an empty combo becomes current by itself. Without this reset both
    // lists would open showing the first account as if it had been chosen.
    cmbActName->setCurrentIndex(-1);
    cmbActFilt->setCurrentIndex(-1);
}

long long rptLedger::accountId() const {
    return account_.accountId();
}

bool rptLedger::txtActCode_Validate() {
    return account_.codeLeft();
}

bool rptLedger::cmbActName_Validate() {
    return account_.nameLeft();
}

bool rptLedger::checkSelection() {
    // Ok fits the dates into the year, the start first.
    Prompter& p = appPrompter();
    // The fitted dates are written back to the boxes because computeRun, printRequest and showList
    // read them there. The period shown is therefore the one computed and printed.
    DTPFrDt->setDate(FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, DTPFrDt->date(), p));
    DTPToDt->setDate(FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, DTPToDt->date(), p));
    return true;
}

// Checks each option only while its box is ticked, and puts the focus on the field at fault before
// refusing. With interest ticked, a rate of "0" is refused and "12" passes; unticked, the rate
// text is not looked at.
bool rptLedger::checkOptions() {
    Prompter& p = appPrompter();
    if (chkInt->isChecked() && accessVal(txtIntRate->text()) <= 0) {
        p.message(QStringLiteral("Please enter rate of interest."), QStringLiteral("Help message"),
                  MsgIcon::Information);
        txtIntRate->setFocus();
        return false;
    }
    if (chkActFilt->isChecked()) {
        if (cmbActFilt->currentIndex() < 0) {
            p.message(
                QStringLiteral("You had selected account filter. Please select account to filter."),
                kTitleValidation, MsgIcon::Exclamation);
            focusDroppingList(cmbActFilt);
            return false;
        }
        // An entry can be chosen and still have no text, when an account's name is empty. It is
        // refused without a message, with only the focus moved to the list.
        if (cmbActFilt->currentText().isEmpty()) {
            focusDroppingList(cmbActFilt);
            return false;
        }
    }
    return true;
}

// Gathers the controls into a request and has the run built into the working database. The rate
// goes on as typed text, and the filter's id is passed along with the flag that says whether it
// applies.
bool rptLedger::computeRun(const RunProgress& progress) {
    LedgerRequest rq;
    rq.from = DTPFrDt->date();
    rq.to = DTPToDt->date();
    rq.actId = accountId();
    rq.interest = chkInt->isChecked();
    rq.rateText = txtIntRate->text();
    rq.filter = chkActFilt->isChecked();
    rq.filterActId = cmbActFilt->currentData().toLongLong();
    const WriteResult st = BuildLedgerRun(session_, rq, state_, session_.cnDat, session_.cnMst,
                                          session_.cnWork, progress);
    // Taken over before the result is tested, so runId_ matches state_ after a failed run as well
    // as after a good one.
    runId_ = state_.lngActLedgId;
    if (!st) {
        LedgerFailureMessage(st).showOn(appPrompter());
        return false;
    }
    return true;
}

// Preview is tested first and wins whatever destination is set. Anything that is neither preview,
// printer nor file ends in the list window.
void rptLedger::present(const PrintOutput& out) {
    if (out.preview)
        toPreview();
    else if (out.destination == OutputDestination::Printer)
        toPrinter(out);
    else if (out.destination == OutputDestination::File)
        toFile(out);
    else
        showList();
}

LedgerPrintRequest rptLedger::printRequest() const {
    LedgerPrintRequest rq;
    rq.runId = state_.lngActLedgId;
    rq.accountName = cmbActName->currentText();
    rq.from = DTPFrDt->date();
    rq.to = DTPToDt->date();
    rq.twelveInch = Opt12->isChecked();
    // Page numbers start at 1. With the box ticked, "3" starts at page 3 and "0" is raised to 1;
    // unticked, the start is 1 whatever the field holds.
    rq.startPage = chSelPg->isChecked() ? qMax(1, int(accessVal(txtPgNo->text()))) : 1;
    return rq;
}

void rptLedger::showList() {
    if (LedgerListWindow::raiseOpen(this, frmLedger::staticMetaObject)) return;
    LedgerListRequest rq{state_.lngActLedgId, accountId(), DTPFrDt->date(), DTPToDt->date(),
                         chkInt->isChecked()};
    kit::showChild(this, new frmLedger(session_, rq));
}

// Prints the computed run in one of two ways: drawn on a QPrinter in window mode, or sent as text
// to the printer port otherwise. Each way reports failure through its own helper.
void rptLedger::toPrinter(const PrintOutput& out) {
    // The page to start from is asked for after the run is computed, as the
    // file name is: a refusal here keeps the new run.
    if (chSelPg->isChecked() && txtPgNo->text().trimmed().isEmpty()) {
        appPrompter().message(QStringLiteral("Enter Page No."), QString(), MsgIcon::Information);
        txtPgNo->setFocus();
        return;
    }
    WriteResult st;
    if (out.mode == PrinterMode::Window) {
        QPrinter printer(QPrinter::HighResolution);
        // The canvas points to the printer and is declared after it, so it is destroyed first and
        // never outlives what it draws on.
        PainterCanvas canvas(&printer);
        // An inactive canvas means painting could not start. The failure is put into st by hand,
        // so it is reported through the same call as an error from the printing itself.
        if (!canvas.isActive()) {
            st.fail(DbError{-1, QStringLiteral("The printer is not ready."),
                            QStringLiteral("Printer")});
        } else {
            PrintLedgerWindow(session_, session_.cnWork, printRequest(), canvas, st);
        }
        if (!st) accounts::showPrintFailure(st);
        return;
    }
    // A text print that fails is told as every failure of Ok is.
    st = PrintLedgerText(session_, session_.cnWork, printRequest(), textPrinterPort());
    accounts::showOkFailure(st);
}

// Writes the run to the file name that came with the output choice, using the same request as the
// printer. Only a failure is told; a written file brings no message from here.
void rptLedger::toFile(const PrintOutput& out) {
    WriteResult st;
    if (!WriteLedgerFile(session_, session_.cnWork, printRequest(), out.fileName, st))
        st.show(appPrompter(), kTitleInformative, MsgIcon::Exclamation);
}

void rptLedger::toPreview() {
    ReportRunner runner;
    ProduceReport(runner, LedgerPreviewRun(session_, printRequest()), appPrompter(), reportFailure,
                  kTitleInformative, MsgIcon::Exclamation);
}

}  // namespace hal

#include "moc_ledger_screen.cpp"
