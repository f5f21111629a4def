/*
 * Lets the user pick the entry screen a menu item opens, and stores the pick with its options for
 * the session's company and year. The constructor builds the controls and opens two connections;
 * the first show runs load, which selects the first menu item. Selecting an item goes through
 * chooseMenuItem, which reads the offered screens from the catalogue and the saved choice from the
 * settings database. Picking another screen empties the option lists, and save packs what the
 * controls hold into one option text. List rows index menus_ and combo rows index forms_, so each
 * pair must be refilled together.
 */
#include "shell/entry_form_setting_screen.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {

// The one saved form name for which chooseMenuItem brings out the rate protection box and the tax
// position.
const QString kPur170EX = QStringLiteral("frmPur170EX");

// Each open screen has connections of its own.
int nextConnectionNumber() {
    // Counts up for as long as the program runs, so the number of a closed screen is not given out
    // again.
    static int n = 0;
    return ++n;
}

// The number stored with the chosen entry, or 0 when nothing is chosen, as in an emptied list.
int dataOf(const QComboBox* box) {
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

// A description longer than its box is read from its start.
void showDescription(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
}

// The list and the options beside it keep their widths whichever options an
// item shows: each column of options keeps the room of its widest control,
// shown or hidden, and the rest is shared.
void keepColumnWidths(QGridLayout* grid) {
    for (int column : {1, 2}) {
        int widest = 0;
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QLayoutItem* item = grid->itemAtPosition(row, column);
            // Some cells are empty, and the button row is a nested layout, which has no widget.
            if (!item || !item->widget()) continue;
            int r = 0, c = 0, rows = 0, columns = 0;
            // itemAtPosition also returns an item that merely reaches into the cell, so its origin
            // and span are looked up. The description box starts in column 1 and spans 2; counting
            // it would widen one column for a control that has the room of both.
            grid->getItemPosition(grid->indexOf(item->widget()), &r, &c, &rows, &columns);
            if (c == column && columns == 1)
                widest = std::max(widest, item->widget()->sizeHint().width());
        }
        grid->setColumnMinimumWidth(column, widest);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
}

}  // namespace

frmFormSetting::frmFormSetting(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmFormSetting"));
    setWindowTitle(QStringLiteral("Form Setting"));
    auto* grid = new QGridLayout(this);
    lstFrmSet = kit::named<QListWidget>(this, QStringLiteral("lstFrmSet"));
    cboFrmSet = kit::combo(this, QStringLiteral("cboFrmSet"));
    txtFrmSet = kit::textBox(this, QStringLiteral("txtFrmSet"));
    txtFrmSet->setReadOnly(true);
    cboEntColOpt = kit::combo(this, QStringLiteral("cboEntColOpt"));
    cboDiscOpt = kit::combo(this, QStringLiteral("cboDiscOpt"));
    cboTaxOpt = kit::combo(this, QStringLiteral("cboTaxOpt"));
    cboTaxWhat = kit::combo(this, QStringLiteral("cboTaxWhat"));
    lblEntColOpt =
        kit::label(this, QStringLiteral("lblEntColOpt"), QStringLiteral("Entry columns options"));
    lblDiscOpt = kit::label(this, QStringLiteral("lblDiscOpt"), QStringLiteral("Discount optios"));
    lblTaxOpt = kit::label(this, QStringLiteral("lblTaxOpt"), QStringLiteral("Tax position"));
    lblTaxWhat = kit::label(this, QStringLiteral("lblTaxWhat"), QStringLiteral("Tax on what?"));
    chkFreeQty =
        kit::check(this, QStringLiteral("chkFreeQty"), QStringLiteral("Free Qty column required"));
    // The doubled ampersand shows as one; a single one would be taken as a shortcut mark.
    chkRateProtect = kit::check(this, QStringLiteral("chkRateProtect"),
                                QStringLiteral("Rate && remarks protection required"));
    cmdsave = kit::button(this, QStringLiteral("cmdsave"), QStringLiteral("&Save"));
    cmdclose = kit::button(this, QStringLiteral("cmdclose"), QStringLiteral("&Close"));

    grid->addWidget(kit::label(this, QStringLiteral("lblDocName"), QStringLiteral("Document Name")),
                    0, 0);
    // Spans rows 1 to 9, down to the last check box. An option added below that needs a longer
    // span here and a lower row for the buttons.
    grid->addWidget(lstFrmSet, 1, 0, 9, 1);
    grid->addWidget(
        kit::label(this, QStringLiteral("lblEntScreen"), QStringLiteral("Entry Screen")), 0, 1);
    grid->addWidget(cboFrmSet, 1, 1, 1, 2);
    grid->addWidget(kit::label(this, QStringLiteral("lblDesc"), QStringLiteral("Description")), 2,
                    1);
    grid->addWidget(txtFrmSet, 3, 1, 1, 2);
    grid->addWidget(lblEntColOpt, 4, 1);
    grid->addWidget(cboEntColOpt, 4, 2);
    grid->addWidget(lblDiscOpt, 5, 1);
    grid->addWidget(cboDiscOpt, 5, 2);
    grid->addWidget(lblTaxOpt, 6, 1);
    grid->addWidget(cboTaxOpt, 6, 2);
    grid->addWidget(lblTaxWhat, 7, 1);
    grid->addWidget(cboTaxWhat, 7, 2);
    // Each box on a line of its own across the options, so that the list
    // beside them keeps its share of the width.
    grid->addWidget(chkFreeQty, 8, 1, 1, 2);
    grid->addWidget(chkRateProtect, 9, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdsave);
    buttons->addWidget(cmdclose);
    grid->addLayout(buttons, 10, 0, 1, 3);
    // Measures the widgets already in the grid, so it has to follow the last addWidget.
    keepColumnWidths(grid);

    kit::place(this, 1800, 1800, 8295, 5355);
    for (QWidget* w : {static_cast<QWidget*>(cboEntColOpt), static_cast<QWidget*>(lblEntColOpt),
                       static_cast<QWidget*>(cboDiscOpt), static_cast<QWidget*>(lblDiscOpt),
                       static_cast<QWidget*>(cboTaxOpt), static_cast<QWidget*>(lblTaxOpt)})
        w->hide();
    cboEntColOpt->clear();
    cboDiscOpt->clear();
    cboTaxOpt->clear();
    dropDownOnFocus(cboTaxOpt);

    // Moving through the list with the keys chooses the item as a click does,
    // so that the entry screens offered always belong to the item shown.
    connect(lstFrmSet, &QListWidget::currentRowChanged, this, &frmFormSetting::chooseMenuItem);
    // A click on the row that is already current sends no currentRowChanged. This connection makes
    // such a click load the saved choice again, replacing a screen picked but not saved.
    connect(lstFrmSet, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseMenuItem(lstFrmSet->row(item)); });
    // The activated signal comes only from the user's own pick. With currentIndexChanged, the
    // setCurrentIndex calls in chooseMenuItem would run chooseEntryScreen and empty the option
    // lists while an item is being loaded.
    connect(cboFrmSet, &QComboBox::activated, this, &frmFormSetting::chooseEntryScreen);
    connect(cmdsave, &QPushButton::clicked, this, &frmFormSetting::save);
    // Close drops a choice not saved without asking.
    connect(cmdclose, &QPushButton::clicked, this, [this] { closeScreenAsked(this); });
    skipLeaveChecks(cmdclose);

    const int n = nextConnectionNumber();
    // Both names carry the same number, so two open screens do not share a connection and closing
    // one leaves the other's alone.
    setName_ = session_.connectionName(QStringLiteral("frmFormSetting.set.%1").arg(n));
    catalogueName_ = session_.connectionName(QStringLiteral("frmFormSetting.cat.%1").arg(n));
    cnSet_ = openDatabase(setName_, session_.strSetDbPath);
    cnCatalogue_ = openDatabase(catalogueName_, session_.strDatSetDbPath);
}

frmFormSetting::~frmFormSetting() {
    // Qt expects no QSqlDatabase object to refer to a connection that is being removed. The
    // members would otherwise live until after this body, so they are emptied before the
    // connections are closed by name.
    cnSet_ = QSqlDatabase();
    cnCatalogue_ = QSqlDatabase();
    closeDatabase(setName_);
    closeDatabase(catalogueName_);
}

void frmFormSetting::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Loading waits for the first show and happens once; a window hidden and shown again keeps the
    // user's place and any unsaved pick.
    if (!loaded_) {
        loaded_ = true;
        load();
    }
}

void frmFormSetting::load() {
    // The tax positions go in first, because selecting row 0 at the end runs chooseMenuItem, which
    // may look one up in that list.
    fillTaxPositionList();
    menus_ = entryform::FillMenuItems(cnCatalogue_);
    lstFrmSet->clear();
    // Added in the order of menus_, since chooseMenuItem and save use the list's row as an index
    // into it.
    for (const entryform::MenuChoice& m : menus_) lstFrmSet->addItem(m.menuUsrName);
    if (menus_.isEmpty()) {
        appPrompter().message(entryform::kNoMenuItems, entryform::kNoMenuItemsTitle,
                              MsgIcon::Information);
        return;
    }
    lstFrmSet->setCurrentRow(0);  // chooses it
}

void frmFormSetting::fillTaxPositionList() {
    cboTaxOpt->clear();
    for (const entryform::ListEntry& e : entryform::taxPositionList())
        cboTaxOpt->addItem(e.text, e.data);
    // A combo box selects its first entry when it is filled from empty. Without this reset,
    // collectFormOptions would report that entry's number although nobody chose it.
    cboTaxOpt->setCurrentIndex(-1);
}

// Shows the stored tax position for the selected company and year, taken from the matching row
// with the lowest FormDefId. Refilling the list first matters, as chooseEntryScreen may have left
// it empty.
void frmFormSetting::ShowPurRetlTaxOption() {
    fillTaxPositionList();
    const QString ext1 =
        GetSqlText(appPrompter(), cnSet_,
                   QStringLiteral("Select Ext1 from FormDef where FormName = ? and "
                                  "NewId = ? and OldId = ? order by FormDefId"),
                   {QStringLiteral("FrmPurRetlTP"), session_.intSelNewId, session_.intSelOldId});
    const int position = entryform::Ext1TaxPosition(ext1);
    // The 1 is a place in the list, its second entry, while position is a stored number that
    // findData has to look up. A position of 0 thus selects the second entry, and a positive one
    // that is not in the list selects nothing.
    cboTaxOpt->setCurrentIndex(position <= 0 ? 1 : cboTaxOpt->findData(position));
    cboTaxOpt->show();
    lblTaxOpt->show();
}

void frmFormSetting::hideOptions() {
    for (QWidget* w : std::initializer_list<QWidget*>{cboEntColOpt, lblEntColOpt, cboDiscOpt,
                                                      lblDiscOpt, cboTaxOpt, lblTaxOpt, cboTaxWhat,
                                                      lblTaxWhat, chkFreeQty, chkRateProtect})
        w->hide();
}

// Shows one menu item: the entry screens of its document type, then the saved choice with its
// options. With nothing saved, the combo and the description stay empty, and save asks for a
// screen.
void frmFormSetting::chooseMenuItem(int row) {
    // The list reports row -1 when it has no current item, which is no index into menus_.
    if (row < 0 || row >= menus_.size()) return;
    // For calls from code. Setting the row sends currentRowChanged and so enters this method
    // again; the inner call finds the row already current, which ends the recursion after one
    // level.
    if (lstFrmSet->currentRow() != row) lstFrmSet->setCurrentRow(row);
    hideOptions();
    const entryform::MenuChoice& menu = menus_[row];
    forms_ = entryform::FormsOfDocType(cnCatalogue_, menu.docType);
    cboFrmSet->clear();
    for (const entryform::FormChoice& f : forms_) cboFrmSet->addItem(f.formUsrName, f.formListId);
    cboFrmSet->setCurrentIndex(-1);
    txtFrmSet->clear();
    const std::optional<entryform::SavedForm> saved = entryform::LoadMenuFormChoice(
        cnSet_, menu.menuListId, session_.intSelNewId, session_.intSelOldId);
    if (!saved) return;
    // Gives -1 when the saved screen is not among those offered for this document type. The combo
    // then stays without a choice, and forms_ must not be indexed.
    const int index = cboFrmSet->findData(saved->formListId);
    cboFrmSet->setCurrentIndex(index);
    if (index >= 0) showDescription(txtFrmSet, forms_[index].formDesc);
    if (saved->formName == kPur170EX) {
        chkRateProtect->setChecked(entryform::Ext1RateProtect(saved->ext1));
        chkRateProtect->show();
        // Choosing another screen empties the list; it comes back with the item.
        if (cboTaxOpt->count() == 0) fillTaxPositionList();
        // A position missing from the list gives -1 and leaves the combo without a choice.
        cboTaxOpt->setCurrentIndex(cboTaxOpt->findData(entryform::Ext1TaxPosition(saved->ext1)));
        cboTaxOpt->show();
        lblTaxOpt->show();
    }
}

// Called when the user picks a screen. The options belonged to the earlier choice, so the four
// lists are emptied, after which collectFormOptions gives 0 for each of them.
void frmFormSetting::chooseEntryScreen(int index) {
    // Does nothing when the combo made the call; otherwise it brings the combo into line, and
    // since this sends no activated signal, the method is not entered again.
    if (cboFrmSet->currentIndex() != index) cboFrmSet->setCurrentIndex(index);
    for (QComboBox* box : {cboEntColOpt, cboDiscOpt, cboTaxOpt, cboTaxWhat}) {
        box->hide();
        box->clear();
    }
    for (QLabel* l : {lblEntColOpt, lblDiscOpt, lblTaxOpt, lblTaxWhat}) l->hide();
    chkFreeQty->hide();
    showDescription(txtFrmSet,
                    index >= 0 && index < forms_.size() ? forms_[index].formDesc : QString());
}

// Reads all the controls, shown or hidden, so a hidden one still counts with the value it holds.
entryform::FormOptions frmFormSetting::collectFormOptions() const {
    entryform::FormOptions o;
    o.entryColumns = dataOf(cboEntColOpt);
    o.discount = dataOf(cboDiscOpt);
    o.taxPosition = dataOf(cboTaxOpt);
    o.taxOnWhat = dataOf(cboTaxWhat);
    o.freeQty = chkFreeQty->isChecked();
    o.rateProtect = chkRateProtect->isChecked();
    return o;
}

// Stores the current row's menu item with the chosen screen and the options. Both indexes are
// checked first because each is -1 when nothing is selected.
void frmFormSetting::save() {
    const int row = lstFrmSet->currentRow();
    if (row < 0 || row >= menus_.size()) {
        appPrompter().message(entryform::kSelectMenuItem, kAppTitle, MsgIcon::Information);
        return;
    }
    const int index = cboFrmSet->currentIndex();
    if (index < 0 || index >= forms_.size()) {
        appPrompter().message(entryform::kSelectEntryForm, kAppTitle, MsgIcon::Information);
        return;
    }
    const WriteResult saved =
        entryform::SaveFormChoice(cnSet_, session_.intSelNewId, session_.intSelOldId, menus_[row],
                                  forms_[index], entryform::BuildFormExt1(collectFormOptions()));
    if (!saved) {
        // The failure's text, under the screen's own title and icon.
        if (const QString why = saved.message(); !why.isEmpty())
            appPrompter().message(why, kTitleInformation, MsgIcon::Exclamation);
        return;
    }
    appPrompter().message(entryform::kRecordSaved, kAppTitle, MsgIcon::Information);
}

}  // namespace hal

#include "moc_entry_form_setting_screen.cpp"
