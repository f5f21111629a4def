/*
 * Runs the window where a hundi is entered, shown, saved, deleted and printed, with the invoice
 * picker and hundi search it opens. Picked invoices become grid lines through fillGrid, and
 * hundiFromScreen reads them back for checking and saving, so the screen itself is the only store
 * of a hundi being entered. The document controller in doc_ drives the modes and calls back into
 * showHundi, cancel and validate. hundiId_ tells a stored hundi from a new one, for which it is 0.
 * Construction has a fixed order: the frame, then the fields and controller, then the grid set-up,
 * and cancel() last.
 */
#include "sales/hundi_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "masters/dated_rates.h"
#include "platform/control_kit.h"
#include "platform/entry_grid.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_output_frame_screen.h"
#include "sales/hundi_reports_screen.h"
#include "schema/schema.h"
#include "trade/document_controller_screen.h"

namespace hal {

using namespace sales;

namespace {

// The grid's columns.
namespace hundiCol {
// The numbers follow the order of the titles in kGridFormat, where column 0 is the serial number.
// Moving a title means moving its number here too, since fillGrid and hundiFromScreen reach the
// cells by these numbers alone.
constexpr int InvoiceNo = 1, Date = 2, Amount = 3, PoNo = 4, GrNo = 5, CenvatNo = 6, SpId = 7,
              DocPref = 8, DocNo = 9;
}

const QString kGridFormat = QStringLiteral(
    "Sr.No.|Invoice No      |Invoice Date       |>Invoice Amount                |>PO No.       "
    "             |GRNo             |CENVATNo       | | | |");
// Grid dates are written and parsed back with this one format. If the two sides differed,
// hundiFromScreen would get invalid dates from text that fillGrid wrote.
const QString kGridDate = QStringLiteral("dd-MM-yyyy");

// Index 0 is the blank entry that fillAccounts puts first and -1 means no selection, so both
// answer 0. Callers can therefore treat any id above 0 as a real account.
long long chosenId(const QComboBox* list) {
    return list->currentIndex() > 0 ? list->currentData().toLongLong() : 0;
}

// The blank first entry carries id 0, which keeps real accounts at index 1 and up as chosenId
// expects. The list is left with nothing selected.
void fillAccounts(QComboBox* list, const QList<PartyRef>& accounts) {
    list->clear();
    list->addItem(QString(), 0);
    for (const PartyRef& a : accounts) list->addItem(a.name, a.actId);
    list->setCurrentIndex(-1);
}

}  // namespace

// --- picker

frmSelectInv::frmSelectInv(Session& session, long long partyId, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSelectInv"));
    setWindowTitle(QStringLiteral("Form1"));
    auto* layout = new QVBoxLayout(this);
    LvwPrty = kit::list(this, QStringLiteral("LvwPrty"),
                        {QStringLiteral("Doc No"), QStringLiteral("Doc Date"),
                         QStringLiteral("Amount"), QStringLiteral("PO No."), QStringLiteral("SPId"),
                         QStringLiteral("DocPref"), QStringLiteral("DocNo")});
    // Widths are given for the four columns the user sees. The three after them are hidden and
    // only carry the invoice's identity.
    const int widths[] = {1000, 1200, 1500, 1500};
    for (int c = 0; c < 4; ++c) LvwPrty->setColumnWidth(c, kit::twips(widths[c]));
    for (int c = 4; c < 7; ++c) LvwPrty->setColumnHidden(c, true);
    kit::drawGridLines(LvwPrty);
    layout->addWidget(LvwPrty);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOk = kit::addButton(this, buttons, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdCancel =
        kit::addButton(this, buttons, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    WriteResult read;
    invoices_ = UnhundiedInvoices(session, partyId, read);
    read.show(appPrompter());
    // One item is added for each invoice in the order of invoices_, and checked() relies on that
    // match. Sorting the list or leaving out an invoice here would make a tick answer for another
    // invoice.
    for (const PickerInvoice& i : invoices_) {
        auto* item = new QTreeWidgetItem(LvwPrty);
        item->setText(0, i.text());
        item->setText(1, i.docDate.toString(kGridDate));
        item->setText(2, i.amount.toString());
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(3, i.poNo);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(4, QString::number(i.spId));
        item->setText(5, i.docPref);
        item->setText(6, QString::number(i.docNo));
        // A tree item shows a check box only once it has a check state, so the unticked state has
        // to be set explicitly.
        item->setCheckState(0, Qt::Unchecked);
    }
    if (LvwPrty->topLevelItemCount() > 0) LvwPrty->setCurrentItem(LvwPrty->topLevelItem(0));
}

// The row number serves as the index into invoices_, so the full invoice is returned and nothing
// is parsed back from the cell texts.
QList<PickerInvoice> frmSelectInv::checked() const {
    QList<PickerInvoice> out;
    for (int i = 0; i < LvwPrty->topLevelItemCount(); ++i)
        if (LvwPrty->topLevelItem(i)->checkState(0) == Qt::Checked) out.append(invoices_[i]);
    return out;
}

// --- search

SearchPickLayout hundiSearchLayout() {
    SearchPickLayout l;
    l.objectName = QStringLiteral("frmSearchHundiInv");
    l.caption = QStringLiteral("Form1");
    l.titles = {QStringLiteral("Doc No"), QStringLiteral("Date"), QStringLiteral("Bill No."),
                QStringLiteral("Hundi1Id")};
    // One width for each title. The 0 keeps the id column from taking any room, and the other
    // three come to 3700 twips in a window of 4600.
    l.widthsTwips = {1000, 1200, 1500, 0};
    l.widthTwips = 4600;
    l.heightTwips = 6800;
    l.leftTwips = 2500;
    l.topTwips = 1500;
    l.enterMovesOn = true;
    l.sortedAtStart = false;
    l.gridLines = true;
    return l;
}

long long PickHundi(Session& session, Prompter& prompter, QWidget* parent) {
    WriteResult read;
    const QList<HundiListEntry> hundis = ListHundis(session, read);
    read.show(prompter);
    // Each row carries the hundi's id twice: as the row's own id and as text in the zero-width
    // fourth column, so that the texts match the four titles.
    QList<SearchPickRow> rows;
    for (const HundiListEntry& e : hundis)
        rows << SearchPickRow{
            e.id, {e.docNo, e.docDate.toString(kGridDate), e.billNos, QString::number(e.id)}};
    return frmSearchDoc::pick(hundiSearchLayout(), rows, prompter, parent);
}

// --- entry

frmHundi::frmHundi(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(appPrompter()) {
    setObjectName(QStringLiteral("frmHundi"));
    setWindowTitle(QStringLiteral("Form1"));
    kit::place(this, 2500, 0, 10380, 6045);
    auto* layout = new QVBoxLayout(this);
    frame_ = new DocumentFrame(
        this, {{DocCommand::New, QStringLiteral("CmdNew"), QStringLiteral("&New")},
               {DocCommand::Save, QStringLiteral("CmdSave"), QStringLiteral("&Save")},
               {DocCommand::Delete, QStringLiteral("CmdDelete"), QStringLiteral("&Delete")},
               {DocCommand::Search, QStringLiteral("CmdSearch"), QStringLiteral("Sea&rch")},
               {DocCommand::Cancel, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel")},
               {DocCommand::Close, QStringLiteral("cmdClose"), QStringLiteral("C&lose")}});
    layout->addWidget(frame_);
    // Has to come before answerCommands: buildHeader ends by calling buildController, which
    // creates the doc_ that is dereferenced on the next line. It also needs frame_, whose header
    // and footer areas it fills.
    buildHeader();
    answerCommands(this, frame_, *doc_, [this](bool) { save(); }, {});
    installScreenKeys(this);

    EntryGrid* g = grid();
    g->setObjectName(QStringLiteral("fg"));
    g->setFormatString(kGridFormat);
    // These cells come from the chosen invoice and identify it, so they are locked; only amount,
    // order, GR and CENVAT number can be typed over.
    for (int c :
         {hundiCol::InvoiceNo, hundiCol::Date, hundiCol::SpId, hundiCol::DocPref, hundiCol::DocNo})
        g->setColumnKind(c, CellKind::Locked);
    g->setColumnEditing(hundiCol::Amount, {CellKind::Numeric, {}, {}, 0});
    // An order number takes a number's keys but is no figure ("12/2023").
    g->setColumnEditing(hundiCol::PoNo, {CellKind::Text, QStringLiteral("./0123456789"),
                                         QStringLiteral("+,-./0123456789"), 20});
    g->setColumnEditing(hundiCol::GrNo, {CellKind::Text, {}, {}, 30});
    g->setColumnEditing(hundiCol::CenvatNo, {CellKind::Text, {}, {}, 30});
    // The ids stay out of sight, and so does the empty column after the
    // format string's closing bar: the grid shows its seven titled columns.
    for (int c = hundiCol::SpId; c < g->model()->columnCount(); ++c) g->setColumnHidden(c, true);
    // fillGrid sets the number of rows itself, with one blank row at the end, so the grid is not
    // asked to keep one.
    g->setKeepsEmptyLastRow(false);
    // Enter on the grid walks right; from the order number it goes back to
    // the line's start, and it goes no further than the CENVAT number.
    g->setEnterHomeColumn(hundiCol::PoNo);
    g->setEnterStaysAtRowEnd(true);
    g->setEditorName(hundiCol::Amount, QStringLiteral("txtGrid"));
    for (int c : {hundiCol::PoNo, hundiCol::GrNo, hundiCol::CenvatNo})
        g->setEditorName(c, QStringLiteral("txtGrid"));
    // Space edits an amount in its two-decimal form.
    g->spaceText = [](int, int column, const QString& text) {
        return column == hundiCol::Amount ? FormatAmount(text.toDouble(), 2) : QString();
    };
    // Both checks are answered by the window, since whether a cell may be edited depends on the
    // frame's mode and on the row holding an invoice.
    g->keyCheck = [this](int row, int column, const QKeyEvent&) { return cellKey(row, column); };
    g->commitCheck = [this](int row, int column, QString& text) {
        return commitCell(row, column, text);
    };
    // Works together with commitCell, which sets cenvatStored_ just before the cursor has to move.
    // The flag is dropped at once, so one stored number moves the cursor once. With three rows,
    // storing on row 0 goes to row 1, while on row 2 the cursor stays in row 2.
    connect(g, &EntryGrid::cellCommitted, this, [this](int row, int column) {
        // After a CENVAT number the next line's GR number (on the grid's
        // last line, its own).
        if (column != hundiCol::CenvatNo || !cenvatStored_) return;
        cenvatStored_ = false;
        grid()->placeCursor(row + 1 < grid()->rows() ? row + 1 : row, hundiCol::GrNo);
    });

    // Starts the window empty and idle. It touches the fields, the grid and doc_, so it can only
    // run after all of them exist.
    cancel();
}

EntryGrid* frmHundi::grid() const {
    return frame_->grid();
}

void frmHundi::buildHeader() {
    using kit::FieldKind;
    kit::placeFields(
        frame_->headerArea(), frame_->headerLayout(),
        {kit::FieldPlace{FieldKind::Text, "TxtDocPrefix", &TxtDocPrefix, 0, 1, "Prefix"}.limitedTo(
             schema::textWidth(schema::Role::YearData, QStringLiteral("Hundi1"),
                               QStringLiteral("DocPref"))),
         kit::FieldPlace{FieldKind::Text, "TxtDocNo", &TxtDocNo, 0, 3, "No"}.limitedTo(9),
         {FieldKind::Date, "DTPDate", &DTPDate, 0, 5, "Date"},
         {FieldKind::Text, "TxtParty", &TxtParty, 1, 1, "Party"},
         {FieldKind::List, "CboParty", &CboParty, 1, 2, {}, {}, 3},
         {FieldKind::Text, "txtFinancer", &txtFinancer, 2, 1, "Financer"},
         {FieldKind::List, "cboFinancer", &cboFinancer, 2, 2, {}, {}, 3},
         {FieldKind::Button, "cmbSelInv", &cmbSelInv, 2, 5, "Select Invoice"}});
    kit::placeFields(frame_->footerArea(), frame_->footerLayout(),
                     {{FieldKind::Label, {}, {}, 0, 1, "Total Amount"},
                      {FieldKind::Label, "lblTotAmount", &lblTotAmount, 0, 2}});
    // The pattern also accepts an empty field, which hundiFromScreen reads as number 0. With the
    // limit of nine digits the largest number is 999999999, far within a long long.
    TxtDocNo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), TxtDocNo));
    selectAllOnFocus(TxtDocNo);
    DTPDate->setDisplayFormat(kGridDate);
    // Party and financer are chosen from the same accounts, so they are read once for both lists.
    const QList<PartyRef> accounts = CompanyParties(session_);
    for (QComboBox* list : {CboParty, cboFinancer}) {
        fillAccounts(list, accounts);
        dropDownOnFocus(list);
    }
    // The codes are only shown: accountChosen fills them from the list beside them, and the id
    // that is saved comes from the list.
    for (QLineEdit* code : {TxtParty, txtFinancer}) code->setReadOnly(true);
    cmbSelInv->setAutoDefault(false);
    lblTotAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    frame_->footerLayout()->setColumnStretch(0, 1);

    cmdLeterFin =
        kit::button(this, QStringLiteral("cmdLeterFin"), QStringLiteral("Letter to Financer"));
    cmdLeterPrty =
        kit::button(this, QStringLiteral("cmdLeterPrty"), QStringLiteral("Letter to Party"));
    cmdInvDetail =
        kit::button(this, QStringLiteral("cmdInvDetail"), QStringLiteral("Invoice Detail"));
    for (QPushButton* b : {cmdLeterFin, cmdLeterPrty, cmdInvDetail}) {
        b->setAutoDefault(false);
        frame_->extraButtons()->addWidget(b);
    }

    buildController();
    // The activated signal comes only from a choice by the user, not from setCurrentIndex.
    // Clearing the lists in cancel() therefore sets off nothing, and showHundi has to call
    // accountChosen itself.
    connect(CboParty, qOverload<int>(&QComboBox::activated), this,
            [this] { accountChosen(CboParty, TxtParty); });
    connect(cboFinancer, qOverload<int>(&QComboBox::activated), this,
            [this] { accountChosen(cboFinancer, txtFinancer); });
    connect(cmbSelInv, &QPushButton::clicked, this, &frmHundi::selectInvoices);
    connect(cmdLeterFin, &QPushButton::clicked, this,
            [this] { openPrint(HundiPrint::FinanceLetter); });
    connect(cmdLeterPrty, &QPushButton::clicked, this,
            [this] { openPrint(HundiPrint::PartyLetter); });
    connect(cmdInvDetail, &QPushButton::clicked, this,
            [this] { openPrint(HundiPrint::InvoiceDetail); });
}

// --- modes

// The number is chosen while no hundi is being entered; a stored hundi is
// only shown, never picked for again.
void frmHundi::buildController() {
    DocumentKind k;
    k.formName = objectName();
    k.caption = windowTitle();
    // The prefix is ignored, so the next number is the same whatever prefix is typed. Like find
    // below, it shows its own read failure and leaves the caller's result untouched.
    k.nextNumber = [this](const QString&, WriteResult&) {
        WriteResult read;
        const long long next = NextHundiNo(session_, read);
        read.show(prompter_);
        return next;
    };
    k.find = [this](const QString& prefix, long long number, WriteResult&) {
        WriteResult read;
        const long long id = FindHundi(session_, prefix, number, read);
        read.show(prompter_);
        return id;
    };
    k.addQuestion = QStringLiteral("Do you want to add new Hundi Entry?");
    // Deleting needs a stored hundi and a screen that passes the same checks as saving; validate()
    // shows the refusal itself.
    k.mayDelete = [this](long long id, WriteResult&) { return id > 0 && validate(); };
    k.erase = [this](long long id, WriteResult&) {
        const WriteResult st = DeleteHundi(session_, id);
        if (!st) st.show(prompter_, QStringLiteral("Information message"));
        return bool(st);
    };
    k.deleteQuestion = QStringLiteral("Are you sure to delete this Record?");

    DocumentWindowParts parts{this, frame_, TxtDocPrefix, TxtDocNo, DTPDate};
    // These callbacks let the controller work without knowing the fields. Clearing and cancelling
    // are the same action here, and cancel() uses doc_, so neither may run before doc_ is assigned
    // at the end of this method.
    parts.shown = [this] { return hundiId_; };
    parts.show = [this](long long id) { showHundi(id); };
    parts.clear = [this] { cancel(); };
    parts.cancel = parts.clear;
    parts.modeShown = [this](DocMode mode) {
        // Invoices can be picked only while editing, and the three print buttons work only for a
        // hundi that is being shown, not for one still being typed.
        cmbSelInv->setEnabled(frame_->isEditing());
        for (QPushButton* b : {cmdLeterFin, cmdLeterPrty, cmdInvDetail})
            b->setEnabled(mode == DocMode::Showing);
    };
    // A new hundi is dated today.
    parts.markNew = [this](bool isNew) {
        if (isNew) DTPDate->setDate(QDate::currentDate());
    };
    parts.newNumber = digitsTypedNumber;
    parts.picker = [this] { return PickHundi(session_, prompter_, this); };
    doc_ = bindDocumentController(std::move(k), parts, prompter_, [](DocumentScreen& w) {
        w.addDeclined = [] {};
        w.nonePicked = {};  // the hundi shown, or none, stays
    });
}

// With nothing chosen the code field keeps its text, which is why showHundi empties both fields
// before calling this. The accounts are read afresh on each call to find the code that belongs to
// the id.
void frmHundi::accountChosen(QComboBox* list, QLineEdit* code) {
    const long long id = chosenId(list);
    if (id <= 0) return;
    for (const PartyRef& a : CompanyParties(session_))
        if (a.actId == id) code->setText(a.code);
}

// The date is left as it stands, because markNew sets it to today when a new hundi begins. The
// mode changes last, once the old hundi's id and lines are gone.
void frmHundi::cancel() {
    hundiId_ = 0;
    TxtDocPrefix->clear();
    TxtDocNo->clear();
    TxtParty->clear();
    txtFinancer->clear();
    CboParty->setCurrentIndex(-1);
    cboFinancer->setCurrentIndex(-1);
    fillGrid({});
    doc_->setMode(DocMode::Idle);
}

// --- showing

void frmHundi::fillGrid(const QList<HundiLine>& lines, bool picked) {
    EntryGrid* g = grid();
    // An editor still open belongs to a row that is about to be replaced, so it is closed before
    // any cell changes.
    g->closeEditor();
    // One row more than there are lines. The extra row has no SPId, which is how cellKey refuses
    // it and hundiFromScreen skips it; with no lines it is the only row.
    g->setRows(int(lines.size()) + 1);
    // Summed as Money and turned into a double only for display, so the total does not gather
    // binary fractions line by line.
    Money total;
    for (int r = 0; r < lines.size(); ++r) {
        const HundiLine& l = lines[r];
        g->setText(r, hundiCol::InvoiceNo, l.invoiceNo());
        g->setText(r, hundiCol::Date, l.docDate.toString(kGridDate));
        g->setText(r, hundiCol::Amount,
                   picked ? PlainNumber(l.amount.toDouble()) : l.amount.toString());
        g->setText(r, hundiCol::PoNo, l.poNo);
        g->setText(r, hundiCol::GrNo, l.grNo);
        g->setText(r, hundiCol::CenvatNo, l.cenvatNo);
        g->setText(r, hundiCol::SpId, QString::number(l.spId));
        g->setText(r, hundiCol::DocPref, l.docPref);
        g->setText(r, hundiCol::DocNo, QString::number(l.docNo));
        total += l.amount;
    }
    lblTotAmount->setText(PlainNumber(total.toDouble()));
}

// A hundi that cannot be loaded leaves the screen exactly as it was, since nothing is written
// before the found check. Otherwise the fields, codes and lines are replaced and the mode turns to
// Showing.
void frmHundi::showHundi(long long id) {
    Hundi h;
    WriteResult read;
    const bool found = LoadHundi(session_, id, h, read);
    read.show(prompter_);
    if (!found) return;
    hundiId_ = id;
    TxtDocPrefix->setText(h.docPref);
    TxtDocNo->setText(QString::number(h.docNo));
    DTPDate->setDate(h.docDate);
    SetComboValue(CboParty, h.partyId, QString());
    SetComboValue(cboFinancer, h.financerId, QString());
    // Emptied first so that a party or financer missing from the list does not keep the code of
    // the hundi shown before.
    TxtParty->clear();
    txtFinancer->clear();
    accountChosen(CboParty, TxtParty);
    accountChosen(cboFinancer, txtFinancer);
    fillGrid(h.lines);
    doc_->setMode(DocMode::Showing);
}

// Builds the hundi afresh from fields and grid on each call, so edits made in the cells are
// included. An id of 0 marks a new entry.
Hundi frmHundi::hundiFromScreen() const {
    Hundi h;
    h.id = hundiId_;
    h.docPref = TxtDocPrefix->text();
    h.docNo = TxtDocNo->text().trimmed().toLongLong();
    h.docDate = DTPDate->date();
    h.partyId = chosenId(CboParty);
    h.financerId = chosenId(cboFinancer);
    const EntryGrid* g = grid();
    for (int r = 0; r < g->rows(); ++r) {
        // The hidden SPId decides whether a row is a line; the blank last row has none.
        if (g->text(r, hundiCol::SpId).isEmpty()) continue;
        HundiLine l;
        l.spId = g->text(r, hundiCol::SpId).toLongLong();
        l.docPref = g->text(r, hundiCol::DocPref);
        l.docNo = g->text(r, hundiCol::DocNo).toLongLong();
        l.docDate = QDate::fromString(g->text(r, hundiCol::Date), kGridDate);
        l.amount = Money::fromDouble(g->text(r, hundiCol::Amount).toDouble());
        l.poNo = g->text(r, hundiCol::PoNo);
        l.grNo = g->text(r, hundiCol::GrNo);
        l.cenvatNo = g->text(r, hundiCol::CenvatNo);
        h.lines.append(l);
    }
    return h;
}

// --- grid

bool frmHundi::cellKey(int row, int column) {
    if (!frame_->isEditing()) return false;
    // Leaves the four columns from amount to CENVAT number open to typing.
    if (column < hundiCol::Amount || column > hundiCol::CenvatNo) return false;
    return !grid()->text(row, hundiCol::SpId).isEmpty();
}

// Decides what becomes of a typed text: Write lets the grid store it, Stay does not. The text may
// be changed on the way, as happens to an amount with too many decimals.
CommitAnswer frmHundi::commitCell(int row, int column, QString& text) {
    // Enter on an empty editor leaves the cell as it was.
    if (text.isEmpty()) return CommitAnswer::Stay;
    // An amount stands as typed; one typed past the paisa is kept to it.
    if (column == hundiCol::Amount) {
        // Compares the typed figure with its Money value: 1500 and 1500.5 come through unchanged
        // and keep their typed form, while 10.999 does not and is replaced by the Money text.
        const Money amount = Money::fromDouble(text.toDouble());
        if (amount.toDouble() != text.toDouble()) text = amount.toString();
    }
    if (column != hundiCol::CenvatNo) return CommitAnswer::Write;
    // The cell is written here because Stay is answered, which leaves the cursor to the
    // cellCommitted handler. The flag tells this Stay from the one for an empty editor, after
    // which the cursor must not move.
    grid()->setText(row, column, text);
    cenvatStored_ = true;
    return CommitAnswer::Stay;
}

// --- commands

bool frmHundi::validate() {
    // The open editor is closed before the cells are read, so no cell is checked in the middle of
    // an edit.
    grid()->closeEditor();
    // The number goes along as typed, because in the Hundi an empty field and a typed 0 both read
    // as 0.
    if (auto refusal = ValidateHundi(TxtDocNo->text(), hundiFromScreen())) {
        showRefusal(this, prompter_, *refusal);
        return false;
    }
    return true;
}

// Party and financer are checked before the picker opens, as its list is read for the chosen
// party. The ticked invoices replace the grid's lines and are not added to them, so figures typed
// into earlier lines are lost.
void frmHundi::selectInvoices() {
    if (!frame_->isEditing()) return;
    if (auto refusal = CheckPickerChoice(chosenId(CboParty), chosenId(cboFinancer)))
        return showRefusal(this, prompter_, *refusal);
    frmSelectInv picker(session_, chosenId(CboParty), this);
    QList<HundiLine> lines;
    if (picker.exec() == QDialog::Accepted)
        for (const PickerInvoice& i : picker.checked()) lines.append(i.line());
    fillGrid(lines, true);
}

void frmHundi::save() {
    // Only a new entry is saved; a stored hundi on screen is never written again from here.
    if (frame_->mode() != DocMode::New || !validate()) return;
    Hundi h = hundiFromScreen();
    const WriteResult st = SaveHundi(session_, h);
    // On failure the screen and its mode stay as they are, so the user can press Save again
    // without retyping.
    if (!st) {
        st.show(prompter_, QStringLiteral("Help message - Save bill after some time"),
                MsgIcon::Exclamation);
        return;
    }
    // The controller is told the saved prefix and number before cancel() empties the fields; the
    // focus then returns to the prefix, ready for the next hundi.
    doc_->saved(h.docPref, h.docNo);
    cancel();
    TxtDocPrefix->setFocus();
}

// Read at the moment the print window asks, so it reflects what the entry shows then and not what
// it showed when the button was pressed.
HundiPrintChoice frmHundi::printChoice(int decideReport) const {
    HundiPrintChoice c;
    c.decideReport = decideReport;
    c.partyId = chosenId(CboParty);
    c.prefix = TxtDocPrefix->text();
    c.docNo = TxtDocNo->text();
    return c;
}

void frmHundi::openPrint(HundiPrint kind) {
    if (!validate()) return;
    // One print window: a second button press sets its kind again.
    RptHundiInv* print = window()->findChild<RptHundiInv*>();
    // findChild looks through everything below the top-level window, so a print window already
    // placed there is used again. Its kind and its source are both set anew, which ties it to the
    // entry whose button was pressed last.
    const bool shown = print != nullptr;
    if (!shown) print = new RptHundiInv(session_);
    print->intDecideReport = int(kind);
    // The print window can outlive this entry. The guarded pointer turns null when the entry is
    // destroyed, and the print then gets a choice with party 0 and no number.
    QPointer<frmHundi> entry(this);
    print->hundiChoice = [entry](int decide) {
        return entry ? entry->printChoice(decide) : HundiPrintChoice{decide, 0, {}, {}};
    };
    if (!shown) {
        kit::showChild(this, print);
    } else {
        print->window()->show();
        print->setFocus();
    }
}

}  // namespace hal

#include "moc_hundi_screen.cpp"
