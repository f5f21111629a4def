/*
 * Shows a small master as a list window and edits one row in a modal entry dialog, the same two
 * classes serving all four masters. listLook and entryLook supply names, captions and sizes, while
 * reading, checking, saving and deleting are left to the functions of small_masters. The list
 * holds each row's key in a hidden third column; Edit and Delete take it from there, and the
 * dialog is given 0 to add. The dialog keeps the key in id_ for the duplicate checks, and once it
 * closes the list is read again.
 */
#include "masters/small_masters_screen.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/session.h"
#include "masters/master_messages.h"
#include "masters/master_reports_screen.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "schema/column_limits_screen.h"
#include "security/passwords.h"

namespace hal {

namespace {

// The texts are string literals, which last for the whole run, so plain pointers to them can be
// returned by value. idLabel is the object name of the hidden label that holds the key.
struct ListLook {
    const char* form;
    const char* caption;
    int width, height, left, top;  // twips
    const char* idLabel;
};

ListLook listLook(SmallMaster m) {
    switch (m) {
        case SmallMaster::Unit:
            return {"frmUnitMaster", "Unit Master", 6105, 6135, 3000, 1000, "lblUnitId"};
        case SmallMaster::Pack:
            return {"frmPackMaster", "Pack Master", 5340, 6135, 3000, 500, "lblTermId"};
        case SmallMaster::Term:
            return {"frmTermMaster", "Term Master", 5580, 6135, 3000, 1000, "lblTermId"};
        case SmallMaster::Field:
            break;
    }
    return {"frmFldMaster", "Extra Field Master", 6225, 6255, 2500, 100, "lblFldId"};
}

// table and nameColumn feed limitToColumn for the name box. They repeat the names in the records
// of desc in small_masters.cpp, so a renamed column must be changed in both places.
struct EntryLook {
    const char* form;
    const char* caption;
    QSize size;
    QPoint place;
    const char* nameLabel;
    const char* idLabel;
    const char* table;  // where the name is stored
    const char* nameColumn;
    bool refusesApostrophe;  // the name boxes take no apostrophe key
};

EntryLook entryLook(SmallMaster m) {
    switch (m) {
        case SmallMaster::Unit:
            return {"frmUnitEntry",
                    "Add/Edit Unit Entry",
                    kit::twipsSize(5520, 2940),
                    kit::twipsPoint(3200, 3500),
                    "Unit Name :",
                    "lblUnit1Id",
                    "UnitMst",
                    "UnitName",
                    true};
        case SmallMaster::Pack:
            return {"frmPackEntry",
                    "Add/Edit Pack Method",
                    kit::twipsSize(5115, 2040),
                    kit::twipsPoint(3500, 3500),
                    "Pack Method Type :",
                    "lblTerm1Id",
                    "PackMst",
                    "PackType",
                    true};
        case SmallMaster::Term:
            return {"frmTermEntry",
                    "Add/Edit Term Entry",
                    kit::twipsSize(5115, 1875),
                    kit::twipsPoint(3200, 3500),
                    "Term Name :",
                    "lblTerm1Id",
                    "TermMst",
                    "TermName",
                    false};
        case SmallMaster::Field:
            break;
    }
    return {"frmFldEntry",
            "Add/Edit Field Entry",
            kit::twipsSize(4965, 1980),
            kit::twipsPoint(3000, 3000),
            "Field Name :",
            "lblPrdFldId",
            "PrdFld",
            "PrdFldName",
            false};
}

// Extra fields have no report; the empty result makes print return without opening anything.
std::optional<MasterReport> reportOf(SmallMaster m) {
    switch (m) {
        case SmallMaster::Unit:
            return MasterReport::Unit;
        case SmallMaster::Pack:
            return MasterReport::Pack;
        case SmallMaster::Term:
            return MasterReport::Term;
        case SmallMaster::Field:
            break;
    }
    return std::nullopt;
}

}  // namespace

// Builds the window from the master's look and fills it at the end, when the list and the buttons
// that FillList works on exist. An empty master therefore shows its message from inside the
// constructor.
MasterListScreen::MasterListScreen(Session& session, SmallMaster master, QWidget* parent)
    : QWidget(parent), session_(session), master_(master) {
    const ListLook look = listLook(master);
    setObjectName(QString::fromLatin1(look.form));
    setWindowTitle(QString::fromLatin1(look.caption));
    kit::place(this, look.left, look.top, look.width, look.height);

    lvwList = kit::named<QTreeWidget>(this, QStringLiteral("lvwList"));
    lvwList->setRootIsDecorated(false);
    lvwList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwList->setHeaderLabels(ListColumnTitles(master));
    const QList<int> widths = ListColumnWidths(master);
    for (int i = 0; i < widths.size(); ++i) {
        // The width 0 marks the key column. Hidden, it still holds its text, which selectedId
        // reads.
        if (widths[i] == 0)
            lvwList->setColumnHidden(i, true);
        else
            lvwList->setColumnWidth(i, kit::twips(widths[i]));
    }
    lvwList->header()->setSectionsClickable(true);
    lvwList->installEventFilter(this);
    connect(lvwList->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { lvwList->sortItems(column, Qt::AscendingOrder); });
    lblId = kit::label(this, QString::fromLatin1(look.idLabel), QString());
    lblId->hide();

    // The positions are fixed: Command1 0 to 4 are New, Edit, Delete, Print and Close, and the
    // connections below and FillList address them by number.
    const QStringList captions = {
        QStringLiteral("&New"), QStringLiteral("&Edit"), QStringLiteral("&Delete"),
        QStringLiteral("&Print"),
        master == SmallMaster::Field ? QStringLiteral("C&lose") : QStringLiteral("&Close")};
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        Command1[i] = kit::button(this, QStringLiteral("Command1_%1").arg(i), captions[i]);
        row->addWidget(Command1[i]);
    }
    auto* grid = new QGridLayout(this);
    grid->addWidget(lvwList, 0, 0);
    grid->addLayout(row, 1, 0);
    connect(Command1[0], &QPushButton::clicked, this, [this] { openEntry(false); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { openEntry(true); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(Command1[3], &QPushButton::clicked, this, [this] { print(); });
    connect(Command1[4], &QPushButton::clicked, this, [this] { closeScreen(this); });
    FillList();
}

MasterListScreen::~MasterListScreen() {
    if (report_) closeScreen(report_);
}

// The rows come in the query's order; the list sorts only when asked (a
// heading clicked, the field list after each fill). Turning the view's own
// sorting off here would also make the headings unclickable.
void MasterListScreen::FillList() {
    lvwList->clear();
    const QList<MasterListRow> rows = ReadMasterList(session_, master_);
    for (const MasterListRow& r : rows)
        new kit::ListItem(lvwList, QStringList{r.first, r.second, QString::number(r.id)});
    if (rows.isEmpty())
        appPrompter().message(EmptyListMessage(master_), kAppTitle, MsgIcon::Information);
    else
        lvwList->setCurrentItem(lvwList->topLevelItem(0));
    // The field list keeps the order of the column the clerk last sorted by
    // (the name until a heading is clicked).
    if (master_ == SmallMaster::Field && !rows.isEmpty())
        lvwList->sortItems(lvwList->sortColumn(), Qt::AscendingOrder);
    // Edit and Delete need a row; the Delete key is not covered by this and is stopped by the id
    // test in deleteSelected.
    Command1[1]->setEnabled(!rows.isEmpty());
    Command1[2]->setEnabled(!rows.isEmpty());
}

// Takes the key from the hidden third column, which FillList filled with the id as text; 0 stands
// for no current row, and callers stop on it.
long long MasterListScreen::selectedId() const {
    const QTreeWidgetItem* item = lvwList->currentItem();
    return item ? item->text(2).toLongLong() : 0;
}

// Opens the dialog to add or to edit. For an edit a row must be selected and the password, where
// the master asks one, must be given before the dialog is built. The list is read again even after
// Cancel.
void MasterListScreen::openEntry(bool edit) {
    if (edit) {
        if (selectedId() == 0) return;
        if (EditDeleteNeedsPassword(master_) && !CheckEditDeletePassword(session_, appPrompter()))
            return;
    }
    // The label passes the key on: its text is empty when adding, which toLongLong turns into 0,
    // the dialog's sign for a new entry.
    lblId->setText(edit ? QString::number(selectedId()) : QString());
    MasterEntryDialog dialog(session_, master_, lblId->text().toLongLong(), this);
    dialog.exec();
    FillList();
    lvwList->setFocus();
}

void MasterListScreen::deleteSelected() {
    const long long id = selectedId();
    if (id == 0) return;
    // DeleteMasterEntry searches and asks by itself; what is left to show here is in st. Only a
    // row that is gone causes a refill, so a refused or cancelled delete keeps the selection.
    const DeleteResult deleted = DeleteMasterEntry(session_, master_, id, appPrompter());
    deleted.st.show(appPrompter());
    if (deleted.outcome == DeleteOutcome::Deleted) FillList();
    lvwList->setFocus();
}

void MasterListScreen::print() {
    const std::optional<MasterReport> report = reportOf(master_);
    if (!report) return;
    auto* screen = new MasterReportScreen(session_, *report);
    report_ = screen;
    // lvwList is the context of the connection below, so Qt drops it when the list is destroyed
    // and the lambda no longer runs.
    if (master_ == SmallMaster::Pack) {
        // The pack report opens modally and gives the focus back to the list,
        // not to the Print button that its access key focused.
        connect(screen, &QObject::destroyed, lvwList, [this] { lvwList->setFocus(); });
        showModalScreen(screen);
        return;
    }
    kit::showChild(this, screen);
}

// The Delete key runs the same delete as the Delete button, password included.
bool MasterListScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvwList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Returning true ends the key's handling here, so the tree view does not see it; other
        // events take the normal path.
        deleteSelected();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Builds the boxes that the master needs, wires the checks, and loads the row last when id is not
// 0. Boxes the master lacks stay null, and the loading and saving code tests the pointers to know
// which values to move.
MasterEntryDialog::MasterEntryDialog(Session& session, SmallMaster master, long long id,
                                     QWidget* parent)
    : QDialog(parent), session_(session), master_(master), id_(id) {
    const EntryLook look = entryLook(master);
    setObjectName(QString::fromLatin1(look.form));
    setWindowTitle(QString::fromLatin1(look.caption));
    resize(look.size);  // a starting size: the layout grows it to fit
    move(look.place);
    txtName = kit::textBox(this, entryNameBox(master_));
    txtShortName = nullptr;
    cmbUQC = nullptr;
    cmbFldValid = nullptr;
    lblId = kit::label(this, QString::fromLatin1(look.idLabel), QString());
    lblId->hide();
    auto* form = new QFormLayout(this);
    form->addRow(QString::fromLatin1(look.nameLabel), txtName);
    selectAllOnFocus(txtName);
    limitToColumn(txtName, schema::Role::Masters, QString::fromLatin1(look.table),
                  QString::fromLatin1(look.nameColumn));
    if (look.refusesApostrophe) kit::refuseApostrophe(txtName);
    if (master == SmallMaster::Unit) {
        txtShortName = kit::textBox(this, QStringLiteral("txtUnit_1"));
        limitToColumn(txtShortName, schema::Role::Masters, QStringLiteral("UnitMst"),
                      QStringLiteral("UnitsName"));
        kit::refuseApostrophe(txtShortName);
        selectAllOnFocus(txtShortName);
        cmbUQC = kit::combo(this, QStringLiteral("cmbUQC"));
        for (const GstUqc& u : ReadGstUqcList(session_)) cmbUQC->addItem(u.name, u.id);
        // Qt selects the first item added to an empty combo box. Resetting to -1 leaves no code
        // chosen, so a save without a choice is refused instead of storing the first code.
        cmbUQC->setCurrentIndex(-1);
        dropDownOnFocus(cmbUQC);
        form->addRow(QStringLiteral("Unit's Short Name :"), txtShortName);
        form->addRow(QStringLiteral("GST UQC"), cmbUQC);
        setLeaveCheck(txtShortName,
                      [this] { return leaveName(txtShortName, EntryBox::ShortName); });
    }
    if (master == SmallMaster::Field) {
        cmbFldValid = kit::combo(this, QStringLiteral("cmbFldValid"));
        const QStringList kinds = FieldKindEntryTexts();
        for (int k = 0; k < kinds.size(); ++k) cmbFldValid->addItem(kinds[k], k);
        cmbFldValid->setCurrentIndex(0);
        dropDownOnFocus(cmbFldValid);
        form->addRow(QStringLiteral("Validation :"), cmbFldValid);
    }
    const bool units = master == SmallMaster::Unit;
    Command1[0] = kit::button(this, QStringLiteral("Command1_0"),
                              units ? QStringLiteral(">>  &Save") : QStringLiteral("&Save"));
    Command1[1] = kit::button(this, QStringLiteral("Command1_1"),
                              units ? QStringLiteral("X  &Cancel") : QStringLiteral("&Cancel"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Command1[0]);
    row->addWidget(Command1[1]);
    form->addRow(row);
    // Checked each time the box is left, whether or not it was typed in
    // since the last refusal: a duplicate kept in the box holds the focus.
    setLeaveCheck(txtName, [this] { return leaveName(txtName, EntryBox::Name); });
    skipLeaveChecks(Command1[1]);
    connect(Command1[0], &QPushButton::clicked, this, &MasterEntryDialog::save);
    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);
    markSaveCommand(Command1[0]);
    guardUnsavedWork(this);
    // Save pressed by its letter leaves the name box as Tab does: a name
    // the box refuses keeps the focus, and Save waits.
    buttonLettersBeforeMenus(this);

    if (id_ == 0) return;
    lblId->setText(QString::number(id_));
    if (const std::optional<MasterEntry> e = ReadMasterEntry(session_, master_, id_)) {
        txtName->setText(e->name);
        if (txtShortName) txtShortName->setText(e->shortName);
        // MatchFixedString compares the whole text without regard to case, so a stored "nos" finds
        // "NOS". A name not in the list gives -1: nothing is shown as chosen and a save asks for a
        // code.
        if (cmbUQC)
            cmbUQC->setCurrentIndex(cmbUQC->findText(e->uqc.trimmed(), Qt::MatchFixedString));
        // A stored kind without an item, such as 7, gives -1 and an empty combo; save then reads
        // no data, which converts to 0.
        if (cmbFldValid) cmbFldValid->setCurrentIndex(cmbFldValid->findData(e->fieldKind));
    }
}

// Cancel leaves the box without its check; leaving it for Save checks it
// there and then, as any other way out of the box does.
bool MasterEntryDialog::leaveName(QLineEdit* box, EntryBox which) {
    // id_ leaves the entry's own row out of the search. A check that could not be read is shown
    // but carries no refusal, so the box may be left.
    const WriteResult st = CheckNameOnLeave(session_, master_, which, box->text(), id_);
    st.show(appPrompter(), masters::kTitleValidationCapital);
    if (st.refusal.isEmpty()) return true;
    if (LeaveClearsDuplicate(master_)) box->clear();
    return false;
}

// A refusal or a failed write leaves the dialog open with Save enabled; success alone reaches
// accept.
void MasterEntryDialog::save() {
    MasterEntry e;
    e.id = id_;
    e.name = txtName->text();
    if (txtShortName) e.shortName = txtShortName->text();
    if (cmbUQC && cmbUQC->currentIndex() >= 0) e.uqc = cmbUQC->currentText();
    if (cmbFldValid) e.fieldKind = qMax(0, cmbFldValid->currentData().toInt());
    const EntrySave r = SaveMasterEntry(session_, master_, e);
    // The entry is this one's from now on: the name box, left while the
    // saved message shows, finds its own name and no other entry's.
    if (r.id != 0) id_ = r.id;
    // Shown before the refusal: it may hold the note of a check that could not be read, and after
    // the checks the failure or the saved message.
    r.result.show(appPrompter());
    if (r.refusal) {
        showRefusal(this, appPrompter(), *r.refusal);
        // focus is an object name, so the box is found by it among the dialog's children. The UQC
        // combo is no QLineEdit, but its refusal does not ask for clearing.
        if (r.clearRefusedBox)
            if (auto* line = findChild<QLineEdit*>(r.refusal->focus)) line->clear();
        return;
    }
    if (r.id == 0) return;
    lblId->setText(QString::number(r.id));
    txtName->setReadOnly(true);
    if (txtShortName) txtShortName->setReadOnly(true);
    Command1[0]->setEnabled(false);
    accept();
}

}  // namespace hal

#include "moc_small_masters_screen.cpp"
