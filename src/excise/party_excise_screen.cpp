/*
 * Lets the user edit the excise percentages of one account group in a grid, choose an earlier
 * definition date and print the list. Show loads the parties and sets accounts_, the number of
 * grid rows that hold one; editing, checking and saving all go by it. Save reads the grid back
 * into party records and hands them to the store with the effective date. The date dialog writes
 * its choice straight into the window's date box, and the print dialog reads the store again
 * instead of the grid.
 */
#include "excise/party_excise_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/row_writer.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/control_kit.h"
#include "platform/entry_grid.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "printing/list_window_print.h"

namespace hal {

namespace {

// Column 0 is the serial number, so these follow the order of the headings in the grid's format
// string. A column moved there must be moved here too.
constexpr int kPartyNameCol = 1;
constexpr int kPartyMrpCol = 2;
constexpr int kPartyActCol = 3;

const QString kNoGroupText = QStringLiteral("Please select the Account Group");

// Used by both the grid and the printed list, so that a percentage looks the same in each.
QString percentText(const Money& m) {
    return FormatAmount(m.toDouble(), 0);
}

// What a read or a save told: its notes, then its failure under the
// window's label.
void showLabelled(const WriteResult& st, const QString& label, const QString& title) {
    for (const UserMessage& m : st.notes) m.showOn(appPrompter());
    if (!st) appPrompter().message(label + st.message(), title, MsgIcon::Information);
}

}  // namespace

frmPrtyWEx::frmPrtyWEx(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmPrtyWEx"));
    setWindowTitle(QStringLiteral("Party wise Excise Definition"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    cmbActGrp =
        kit::addCombo(this, top, QStringLiteral("cmbActGrp"), QStringLiteral("Acount Group"));
    dropDownOnFocus(cmbActGrp);
    DTPEffDate = kit::dateBox(this, QStringLiteral("DTPEffDate"));
    kit::addCaptioned(this, top, QStringLiteral("Effective Date"), DTPEffDate);
    CmdShow = kit::addButton(this, top, QStringLiteral("CmdShow"), QStringLiteral("S&how"));
    layout->addLayout(top);

    Fg = kit::named<EntryGrid>(this, QStringLiteral("Fg"));
    // The last column has no heading: it holds the account key, which gridParties needs to tie a
    // row to its party, and is hidden below.
    Fg->setFormatString(
        QStringLiteral("Sr No.|Party Name                                        "
                       "|>MRP %       |"));
    Fg->setColumnKind(kPartyNameCol, CellKind::Locked);
    Fg->setColumnKind(kPartyMrpCol, CellKind::Numeric);
    Fg->setColumnKind(kPartyActCol, CellKind::Locked);
    Fg->setColumnHidden(kPartyActCol, true);
    Fg->setEditorName(kPartyMrpCol, QStringLiteral("txtGrid"));
    // Enter keeps to the party's row, and a percentage taken leaves the
    // cursor on it.
    Fg->setEnterWrapsToNextRow(false);
    Fg->setMoveAfterCommit(false);
    // Only the account rows take a percentage; the empty last row takes nothing.
    Fg->cellEditing = [this](int row, int column) {
        CellEditing e;
        // accounts_ is read each time the grid asks, so the rule follows every Show and Clear
        // without being set again. With 3 accounts, rows 0 to 2 take a percentage and row 3 is
        // locked.
        e.kind = column == kPartyMrpCol && row < accounts_ ? CellKind::Numeric : CellKind::Locked;
        return e;
    };
    Fg->rowFilled = [this](int row) { return row < accounts_; };
    Fg->commitCheck = [](int, int, QString& text) {
        if (text.trimmed().isEmpty()) return CommitAnswer::Done;  // the cell keeps its value
        text = FormatAmount(text.toDouble(), 0);
        return CommitAnswer::Write;
    };
    layout->addWidget(Fg, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CmdSave = kit::addButton(this, buttons, QStringLiteral("CmdSave"), QStringLiteral("&Save"));
    CmdSearch =
        kit::addButton(this, buttons, QStringLiteral("CmdSearch"), QStringLiteral("Sea&rch"));
    cndPrint = kit::addButton(this, buttons, QStringLiteral("cndPrint"), QStringLiteral("&Print"));
    cmdClear = kit::addButton(this, buttons, QStringLiteral("cmdClear"), QStringLiteral("Cl&ear"));
    cmdClose = kit::addButton(this, buttons, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    layout->addLayout(buttons);

    WriteResult st;
    // The group's key travels as the item's data, where selectedGroup finds it. A failed read
    // leaves the list empty and the window still opens after the message.
    for (const auto& [name, id] : excise::accountGroups(session_, st)) cmbActGrp->addItem(name, id);
    if (!st)
        appPrompter().message(QStringLiteral("(Popup Account Group) ") + st.message(),
                              QStringLiteral("Information"), MsgIcon::Information);
    // Must come after the groups are added: a combo box selects the first item it receives, and
    // this takes the selection away again.
    ClearControls();

    connect(CmdShow, &QPushButton::clicked, this, [this] {
        // Show needs only a group, so it tests that itself; ValidatePartyGrid would also demand
        // rows, which are not there before the first Show.
        if (selectedGroup() <= 0) {
            appPrompter().message(kNoGroupText, QStringLiteral("Information"),
                                  MsgIcon::Information);
            return;
        }
        ShowPartyDefinitions();
    });
    connect(CmdSave, &QPushButton::clicked, this, &frmPrtyWEx::SavePartyDefinitions);
    connect(CmdSearch, &QPushButton::clicked, this, [this] {
        // The dialog sets DTPEffDate itself when Ok is pressed. The grid is not reloaded, so the
        // percentages of the new date appear only after Show.
        frmSearchPrtyWEx search(session_, DTPEffDate, this);
        search.exec();
        cmbActGrp->setFocus();
    });
    connect(cndPrint, &QPushButton::clicked, this, [this] {
        if (!ValidatePartyGrid()) return;
        // The report gets the group and date, not the grid's rows, so percentages typed but not
        // yet saved do not appear in it.
        RptPrtyWEx report(session_, selectedGroup(), DTPEffDate->date(), this);
        report.exec();
    });
    connect(cmdClear, &QPushButton::clicked, this, &frmPrtyWEx::ClearControls);
    // Closes whatever the window holds, without a question.
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreenAsked(this); });
    skipLeaveChecks(cmdClose);
    kit::place(this, 2500, 0, 10400, 4900);
    installScreenKeys(this);
}

frmPrtyWEx::~frmPrtyWEx() {
    detachControls(this);
}

// Gives 0 when nothing is selected, which callers test with <= 0.
long long frmPrtyWEx::selectedGroup() const {
    return cmbActGrp->currentIndex() < 0 ? 0 : cmbActGrp->currentData().toLongLong();
}

// Brings the window back to its opening state: no group, today's date and no party rows. accounts_
// falls to 0 before the grid is touched, so the grid's callbacks already count no row as filled
// while it is reset.
void frmPrtyWEx::ClearControls() {
    cmbActGrp->setCurrentIndex(-1);
    DTPEffDate->setDate(QDate::currentDate());
    accounts_ = 0;
    Fg->closeEditor();
    Fg->resetRows();
}

void frmPrtyWEx::ShowPartyDefinitions() {
    WriteResult st;
    // If the accounts cannot be read the list comes back empty: the message is shown, the old rows
    // go, and Save and Print are then refused for want of data.
    const QList<excise::PartyExcise> parties =
        excise::ShowPartyDefinitions(session_, selectedGroup(), DTPEffDate->date(), st);
    showLabelled(st, QStringLiteral("(Display Body) "), QStringLiteral("Infomation"));
    // The editor is closed before the rows change, so that it is not left open over a row that now
    // belongs to another party.
    Fg->closeEditor();
    accounts_ = int(parties.size());
    // One row more than there are parties. That last row stays empty, and the editing rule locks
    // it because its index equals accounts_.
    Fg->setRows(accounts_ + 1);
    for (int i = 0; i < parties.size(); ++i) {
        Fg->setText(i, kPartyNameCol, parties[i].name);
        Fg->setText(i, kPartyMrpCol, percentText(parties[i].percent));
        Fg->setText(i, kPartyActCol, QString::number(parties[i].actId));
    }
}

// Rebuilds the records from the cell texts, with the key from the hidden column. It stops at
// accounts_, since the empty last row would otherwise give a party with key 0. The store uses only
// the key and the percentage when saving.
QList<excise::PartyExcise> frmPrtyWEx::gridParties() const {
    QList<excise::PartyExcise> parties;
    for (int i = 0; i < accounts_; ++i) {
        excise::PartyExcise p;
        p.actId = Fg->text(i, kPartyActCol).toLongLong();
        p.name = Fg->text(i, kPartyNameCol);
        p.percent = Money::fromDouble(Fg->text(i, kPartyMrpCol).toDouble());
        parties << p;
    }
    return parties;
}

// The common gate of Save and Print. The group is tested before the rows, and the focus goes to
// the control that needs attention.
bool frmPrtyWEx::ValidatePartyGrid() {
    if (selectedGroup() <= 0) {
        appPrompter().message(QStringLiteral("Please Select Account Group."), kTitleValidation,
                              MsgIcon::Information);
        cmbActGrp->setFocus();
        return false;
    }
    if (accounts_ == 0) {
        appPrompter().message(QStringLiteral("There is no data."), kTitleValidation,
                              MsgIcon::Information);
        Fg->setFocus();
        return false;
    }
    return true;
}

void frmPrtyWEx::SavePartyDefinitions() {
    // Closed first, because gridParties reads the cells' texts and none should still be in the
    // editor by then.
    Fg->closeEditor();
    if (!ValidatePartyGrid()) return;
    // The date is taken now, not from the last Show: percentages loaded for one day and saved
    // under another are compared with those in force on the date in the box, and the new rows
    // carry that date.
    const WriteResult st =
        excise::SavePartyDefinitions(session_, DTPEffDate->date(), gridParties());
    showLabelled(st, QStringLiteral("(Saving Data) "), QStringLiteral("Infomation"));
    // After a failure the grid keeps its contents, so the user can try again without typing the
    // percentages anew. Notes alone do not stop the clearing.
    if (!st) return;
    ClearControls();
}

// --- the definition dates

frmSearchPrtyWEx::frmSearchPrtyWEx(Session& session, QDateEdit* effectiveDate, QWidget* parent)
    : QDialog(parent), effectiveDate_(effectiveDate) {
    // effectiveDate is the caller's date box, kept as a plain pointer and written on Ok. It must
    // outlive the dialog, which holds here because the window runs the dialog modally and owns the
    // box.
    setObjectName(QStringLiteral("frmSearchPrtyWEx"));
    setWindowTitle(QStringLiteral("Search Definition Date"));
    kit::place(this, 2500, 1500, 4000, 5500);
    auto* layout = new QVBoxLayout(this);
    LvwPrtyWEx = kit::list(this, QStringLiteral("LvwPrtyWEx"), {QStringLiteral("Defination Date")});
    layout->addWidget(LvwPrtyWEx, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOk = kit::addButton(this, buttons, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    CmdCancel =
        kit::addButton(this, buttons, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    layout->addLayout(buttons);

    WriteResult st;
    for (const QDate& d : excise::ListDefinitionDates(session, st)) {
        auto* item = new QTreeWidgetItem(LvwPrtyWEx, {d.toString(QStringLiteral("dd-MM-yyyy"))});
        // The date itself is kept beside its text, so Ok does not have to parse the "dd-MM-yyyy"
        // form back.
        item->setData(0, Qt::UserRole, d);
    }
    if (!st)
        appPrompter().message(QStringLiteral("(Displaying Date) ") + st.message(),
                              QStringLiteral("Information"), MsgIcon::Information);
    // The dates arrive in ascending order and the first one listed is selected, so Ok pressed at
    // once takes that one.
    if (LvwPrtyWEx->topLevelItemCount() > 0)
        LvwPrtyWEx->setCurrentItem(LvwPrtyWEx->topLevelItem(0));
    // With no date listed Ok changes nothing.
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        if (QTreeWidgetItem* item = LvwPrtyWEx->currentItem())
            effectiveDate_->setDate(item->data(0, Qt::UserRole).toDate());
        accept();
    });
    // Activating a date goes through the Ok button, so both ways run the same code.
    connect(LvwPrtyWEx, &QTreeWidget::itemActivated, cmdOk, &QPushButton::click);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// --- the printed list

RptPrtyWEx::RptPrtyWEx(Session& session, long long groupId, const QDate& day, QWidget* parent)
    : QDialog(parent), session_(session) {
    // The whole list is filled here in the constructor, before the caller runs the dialog. It
    // shows the state of the store at that moment and is not refreshed afterwards.
    setObjectName(QStringLiteral("RptPrtyWEx"));
    setWindowTitle(QStringLiteral("Report for Party wise Excise Definition"));
    kit::place(this, 2500, 1500, 8670, 7185);
    auto* layout = new QVBoxLayout(this);
    const QString heading = QStringLiteral("Party wise excise calculation on percentage of MRP");
    lblHead = kit::label(this, QStringLiteral("lblHead"), heading);
    layout->addWidget(lblHead);
    list =
        kit::list(this, QStringLiteral("list"),
                  {QStringLiteral("Sr No."), QStringLiteral("Party Name"), QStringLiteral("MRP")});
    setControlTag(list, heading + u'~');
    // The three widths add up to 8000 twips; widening one takes room from the others.
    list->header()->resizeSection(0, kit::twips(800));
    list->header()->resizeSection(1, kit::twips(5500));
    list->header()->resizeSection(2, kit::twips(1700));
    list->headerItem()->setTextAlignment(2, Qt::AlignRight);
    layout->addWidget(list, 1);

    WriteResult st;
    const QList<excise::PartyExcise> parties =
        excise::ShowPartyDefinitions(session_, groupId, day, st);
    // The serial number is the position in the list, counted from 1, not a stored value.
    for (int i = 0; i < parties.size(); ++i) {
        auto* item = new QTreeWidgetItem(
            list, {QString::number(i + 1), parties[i].name, percentText(parties[i].percent)});
        item->setTextAlignment(2, Qt::AlignRight);
    }
    // Shown after the rows are added but before the dialog appears. Parties whose percentage could
    // not be read are still listed, with zero.
    showLabelled(st, QStringLiteral("(Popup List) "), QStringLiteral("Information"));

    auto* bottom = new QHBoxLayout;
    auto* mode = new QGroupBox(QStringLiteral("Print Mode"), this);
    auto* ml = new QHBoxLayout(mode);
    // Both options are children of the group box, which makes them exclude each other; with
    // different parents both could be checked at once.
    OptTxtMode = kit::option(mode, QStringLiteral("OptTxtMode"), QStringLiteral("Text Mode"));
    OptGrphMode = kit::option(mode, QStringLiteral("OptGrphMode"), QStringLiteral("Graphics Mode"));
    ml->addWidget(OptTxtMode);
    ml->addWidget(OptGrphMode);
    OptTxtMode->setChecked(true);
    bottom->addWidget(mode);
    bottom->addStretch(1);
    cmdPrint = kit::addButton(this, bottom, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    cmdClose = kit::addButton(this, bottom, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    layout->addLayout(bottom);
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        // Only the graphics option is asked: 1 when it is checked, otherwise 0 for text mode,
        // which is the choice at opening. The dialog stays open afterwards, so the list can be
        // printed again in the other mode.
        PrintListWindow(session_, list, OptGrphMode->isChecked() ? 1 : 0, appPrompter());
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace hal

#include "moc_party_excise_screen.cpp"
