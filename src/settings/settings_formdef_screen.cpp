/*
 * Lets a user switch entry-form fields on and off, and applies the stored switches to an entry
 * screen when it loads. In the customisation window, Show reads the rows of the chosen kind into
 * two grids, a Y or N key changes the Required cell, and Save reads the grids back and stores
 * them. The grids hold the only copy of unsaved changes, so filling and reading must agree on the
 * column layout. After a save the lists are emptied and Show has to load them again.
 */
#include "settings/settings_formdef_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/entry_grid.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "settings/settings_controls_screen.h"
#include "settings/settings_formdef.h"

namespace hal::settings {

namespace {

// These texts are both what the Required cell shows and what rowsOf compares with when it reads
// the cell back; a cell that does not hold exactly Yes counts as not required.
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");

// Column 1 is the Required cell that the key filter edits. A width of 0 means hidden, so the two
// id columns stay out of sight while still holding the key that rowsOf reads back.
QTableWidget* makeGrid(QWidget* parent, const QString& name, const QString& firstTitle) {
    auto* grid = kit::grid(parent, name, 0, 5);
    grid->setHorizontalHeaderLabels({firstTitle, QStringLiteral("Required (Y/N)"),
                                     QStringLiteral("FormDef2Id"), QStringLiteral("BookMark"),
                                     QStringLiteral("Caption")});
    const int widths[] = {1500, 1500, 0, 0, 3000};
    for (int c = 0; c < 5; ++c) {
        grid->setColumnWidth(c, twips(widths[c]));
        grid->setColumnHidden(c, widths[c] == 0);
    }
    // With the built-in editors off, typing reaches a cell only through the key filter, which
    // keeps the Required texts to Yes or No.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control, as in every grid of the
    // program; the arrows move between the fields.
    grid->setTabKeyNavigation(false);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    return grid;
}

void fillGrid(QTableWidget* grid, const QList<CustomisationField>& rows) {
    grid->setRowCount(0);
    for (const CustomisationField& f : rows) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        const QString id = QString::number(f.formDef2Id);
        // All five cells get an item, which rowsOf relies on when it reads them. The id and the
        // caption are each stored twice; the copies in columns 3 and 4 are the ones read back.
        const QString cells[] = {f.caption, f.required ? kYes : kNo, id, id, f.caption};
        for (int c = 0; c < 5; ++c) grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

QList<CustomisationField> rowsOf(const QTableWidget* grid) {
    QList<CustomisationField> rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows.append({grid->item(r, 3)->text().toLongLong(), grid->item(r, 4)->text(),
                     grid->item(r, 1)->text() == kYes});
    return rows;
}

// Searches nested children too; null means the screen has no such grid, and column rules are then
// skipped.
QTableView* customisableGrid(QWidget* screen) {
    for (QTableView* grid : screen->findChildren<QTableView*>())
        if (grid->objectName().compare(QLatin1String("Fg"), Qt::CaseInsensitive) == 0) return grid;
    return nullptr;
}

}  // namespace

void ApplyFormCustomisation(QWidget* screen, const Session& session, int docId) {
    WriteResult read;
    const QList<CustomisationRule> rules =
        readFormCustomisation(session.cnSet, session.intSelNewId, docId, read);
    read.show(appPrompter());
    if (rules.isEmpty()) return;
    const QList<QWidget*> controls = screen->findChildren<QWidget*>();
    QTableView* grid = customisableGrid(screen);
    for (const CustomisationRule& r : rules) {
        if (r.gridColumn) {
            bool ok = false;
            // The column number is stored as text: "7" gives column 7, while an empty or
            // non-numeric text leaves ok false and the rule does nothing.
            const int column = r.ctrlName2.trimmed().toInt(&ok);
            // Hiding makes the column's width 0; a shown row leaves the design
            // alone. An entry grid keeps the column hidden when the window
            // lays it out again.
            if (!r.required && grid && ok) {
                if (auto* entry = qobject_cast<EntryGrid*>(grid))
                    entry->switchOffColumn(column);
                else
                    grid->setColumnHidden(column, true);
            }
            continue;
        }
        for (QWidget* w : controls) {
            const QString name = w->objectName();
            if (name.isEmpty()) continue;
            // A control may match any of three names, so one rule can switch a field together with
            // its label. The break stops at the first match because another would only repeat the
            // same call. When two rules name the same control, the later one wins.
            for (const QString& wanted : {r.ctrlName, r.ctrlName2, r.lblName})
                if (!wanted.isEmpty() && name.compare(wanted, Qt::CaseInsensitive) == 0) {
                    w->setVisible(r.required);
                    break;
                }
        }
    }
}

frmFormDef::frmFormDef(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmFormDef"));
    setWindowTitle(QStringLiteral("Entry form customisation"));
    kit::place(this, 250, 300, 11145, 6405);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    cboDoc_ = addCombo(this, top, QStringLiteral("cboDoc"), QString());
    cmdShow_ = addButton(this, top, QStringLiteral("cmdShow"), QStringLiteral("S&how"));
    top->addStretch();

    SSTab1_ = kit::named<QTabWidget>(this, QStringLiteral("SSTab1"));
    FG_ = makeGrid(this, QStringLiteral("FG"), QStringLiteral("Field Name"));
    FGP_ = makeGrid(this, QStringLiteral("FGP"), QStringLiteral("Field Nament"));
    SSTab1_->addTab(FG_, QStringLiteral("Header / Footer fields"));
    SSTab1_->addTab(FGP_, QStringLiteral("Products fields"));
    layout->addWidget(SSTab1_, 1);
    for (QTableWidget* grid : {FG_, FGP_}) grid->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    cmdSave_ = addButton(this, buttons, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdReset_ = addButton(this, buttons, QStringLiteral("cmdReset"), QStringLiteral("&Reset"));
    QPushButton* close =
        addButton(this, buttons, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));

    connect(cmdShow_, &QPushButton::clicked, this, [this] { ShowClicked(); });
    connect(cmdSave_, &QPushButton::clicked, this, &frmFormDef::SaveCustomisationFlags);
    connect(cmdReset_, &QPushButton::clicked, this, &frmFormDef::ResetClicked);
    connect(close, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frmFormDef::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window can be shown again after being hidden; the flag keeps the kinds from being added
    // twice and unsaved rows from being cleared.
    if (loaded_) return;
    loaded_ = true;
    for (const CustomisationKind& k : customisationKinds()) cboDoc_->addItem(k.name, k.docId);
    // Adding the first item to an empty combo box selects it, so the selection is cleared
    // afterwards; otherwise Show would accept a kind that nobody chose.
    cboDoc_->setCurrentIndex(-1);
    ResetCustomisationState();
}

void frmFormDef::ResetCustomisationState() {
    cmdShow_->setEnabled(true);
    cmdSave_->setEnabled(false);
    SSTab1_->setEnabled(false);
    FG_->setRowCount(0);
    FGP_->setRowCount(0);
}

bool frmFormDef::ShowClicked() {
    if (cboDoc_->currentIndex() < 0) {
        appPrompter().message(kChooseDocumentMessage, kChooseDocumentTitle, MsgIcon::Information);
        return false;
    }
    SSTab1_->setEnabled(true);
    cmdSave_->setEnabled(true);
    ShowCustomisation(cboDoc_->currentData().toInt());
    return true;
}

void frmFormDef::ShowCustomisation(int docId) {
    WriteResult read;
    const CustomisationList list = loadCustomisation(session_.cnSet, docId, read);
    read.show(appPrompter());
    fillGrid(FG_, list.fields);
    fillGrid(FGP_, list.columns);
}

void frmFormDef::SaveCustomisationFlags() {
    // Both lists go into one call so that they are stored in a single transaction.
    saveCustomisationFlags(session_.cnSet, rowsOf(FG_) + rowsOf(FGP_)).show(appPrompter());
    ResetCustomisationState();
}

void frmFormDef::ResetClicked() {
    const WriteResult reset = resetCustomisation(session_);
    reset.show(appPrompter());
    const bool ok = reset.ok;
    // The lists are loaded again even after a failed reset, because some forms may already have
    // had their rows replaced, and the ids in the grids would then be out of date.
    ShowClicked();
    if (ok) appPrompter().message(kResetCompletedMessage, kTitleInformation, MsgIcon::Information);
}

// Returning true keeps a key from the grid, and returning false lets the grid act on it, as it
// must for navigation. In column 1 a typed n is raised to N and sets No; an x there, or a y in the
// Caption column, brings the message instead.
bool frmFormDef::eventFilter(QObject* watched, QEvent* event) {
    auto* grid = qobject_cast<QTableWidget*>(watched);
    if (!grid || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Enter and Backspace are keys typed into the cell like any other; the
    // arrows, Tab and Escape move about or leave.
    const bool typed = isEnterKey(key->key()) || key->key() == Qt::Key_Backspace ||
                       (!text.isEmpty() && text.at(0).isPrint());
    if (!typed) return false;
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    if (row < 0 || column <= 0) return true;  // keys in the name column are ignored
    const QChar c = text.at(0).toUpper();
    if (column == 1 && (c == QLatin1Char('Y') || c == QLatin1Char('N'))) {
        grid->item(row, 1)->setText(c == QLatin1Char('Y') ? kYes : kNo);
        return true;
    }
    appPrompter().message(QStringLiteral("Please press either 'Y' or 'N'"),
                          QStringLiteral("Wrong key pressed"), MsgIcon::Information);
    return true;
}

}  // namespace hal::settings

#include "moc_settings_formdef_screen.cpp"
