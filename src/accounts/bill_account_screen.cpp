/*
 * Runs the screen on which one party's open debit and credit items are matched by hand. Party name
 * or code goes through a lookup to partyFound, which loads the four lists through LoadOpenItems;
 * ticks then drive a small state: the first tick on an unadjusted list picks the target, ticks on
 * the other side pick what settles it, and ticks on the lower lists pick what to take back. The
 * list cells are the working store, since amounts and ids are read back from them when a button is
 * pressed. After a write the lists are loaded again, which also clears that state.
 */
#include "accounts/bill_account_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeWidget>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {

// Column positions shared by the four lists. They must agree with the titles in openItemList and
// with the order in which fillList appends the key and the original amount after the five visible
// cells.
constexpr int kAmountColumn = 4;
constexpr int kKeyColumn = 5;
constexpr int kOriginalColumn = 6;

const QString kNoPartyByName = QStringLiteral("There is no party with this name.");
const QString kNoPartyByCode = QStringLiteral("There is no party with this code.");
const QString kAccountValidation = QStringLiteral("Validation Message");

// Builds one of the four lists with the same seven columns, of which the last two are hidden and
// carry the row's id and loaded amount as text. The list starts disabled; fillList enables it once
// it has rows.
QTreeWidget* openItemList(QWidget* parent, const QString& name, const QString& keyTitle) {
    QTreeWidget* list = kit::list(
        parent, name,
        {QStringLiteral("SrNo"), QStringLiteral("Date"), QStringLiteral("Doc No"),
         QStringLiteral("Type"), QStringLiteral("Amount"), keyTitle, QStringLiteral("OriAmt")});
    const int widths[] = {740, 1100, 1200, 660, 1400};
    for (int c = 0; c < 5; ++c) list->setColumnWidth(c, kit::twips(widths[c]));
    list->setColumnHidden(kKeyColumn, true);
    list->setColumnHidden(kOriginalColumn, true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEnabled(false);
    return list;
}

// Makes the hidden box in which an amount is typed over a list cell; openEditor places and shows
// it, while commitEditor, Escape or a loss of focus puts it away.
QLineEdit* amountEditor(QWidget* parent, const QString& name) {
    QLineEdit* e = kit::textBox(parent, name);
    setControlTag(e, QStringLiteral("NOENTER"));
    kit::refuseApostrophe(e);
    e->hide();
    return e;
}

void inform(const QString& text) {
    appPrompter().message(text, kAccountValidation, MsgIcon::Information);
}

}  // namespace

// The window opens with no party: loadedParty_ is 0, the lists are empty and disabled, and Adjust
// and Remove wait for a tick.
FrmBilAdjAct::FrmBilAdjAct(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("FrmBilAdjAct"));
    setWindowTitle(QStringLiteral("Bill Wise Account Adjustment"));
    kit::place(this, 0, 0, 12975, 8745);

    CboParty = kit::combo(this, QStringLiteral("CboParty"));
    CboParty->setEditable(true);
    CboParty->setInsertPolicy(QComboBox::NoInsert);
    kit::refuseApostrophe(CboParty->lineEdit());
    dropDownOnFocus(CboParty);
    TxtParty = kit::textBox(this, QStringLiteral("TxtParty"));
    kit::refuseApostrophe(TxtParty);
    selectAllOnFocus(TxtParty);
    cmdShow = kit::button(this, QStringLiteral("cmdShow"), QStringLiteral("S&how"));
    LUnAdDr = openItemList(this, QStringLiteral("LUnAdDr"), QStringLiteral("AgA1Id"));
    LUnAdCr = openItemList(this, QStringLiteral("LUnAdCr"), QStringLiteral("AgA1Id"));
    LToAd = openItemList(this, QStringLiteral("LToAd"), QStringLiteral("AgA1Id"));
    LAdj = openItemList(this, QStringLiteral("LAdj"), QStringLiteral("AgA2Id"));
    lblTotDr = kit::label(this, QStringLiteral("lblTotDr"), Money().toString());
    lblTotCr = kit::label(this, QStringLiteral("lblTotCr"), Money().toString());
    CmdAdjust = kit::button(this, QStringLiteral("CmdAdjust"), QStringLiteral("&Adjust"));
    CmdRemove = kit::button(this, QStringLiteral("CmdRemove"), QStringLiteral("&Remove"));
    cmdReset =
        kit::button(this, QStringLiteral("cmdReset"), QStringLiteral("Reset all adjustments"));
    CmdClose = kit::button(this, QStringLiteral("CmdClose"), QStringLiteral("&Close"));
    CmdAdjust->setEnabled(false);
    CmdRemove->setEnabled(false);
    // The editors are children of the viewport, not of the list, because openEditor places them
    // with viewport coordinates; under another parent they would sit beside the cell, off by the
    // height of the header.
    TxtDr = amountEditor(LUnAdDr->viewport(), QStringLiteral("TxtDr"));
    txtGrid = amountEditor(LUnAdCr->viewport(), QStringLiteral("txtGrid"));

    auto* layout = new QGridLayout(this);
    auto* partyRow = new QHBoxLayout;
    partyRow->addWidget(kit::label(this, QStringLiteral("lblAct"), QStringLiteral("Account")));
    partyRow->addWidget(CboParty, 3);
    partyRow->addWidget(TxtParty, 1);
    partyRow->addWidget(cmdShow);
    layout->addLayout(partyRow, 0, 0, 1, 2);
    const auto titled = [&](const char* title, QTreeWidget* list, int row, int column) {
        layout->addWidget(kit::label(this, list->objectName() + QStringLiteral("Cap"),
                                     QString::fromLatin1(title)),
                          row, column);
        layout->addWidget(list, row + 1, column);
    };
    titled("Unadjusted Debit", LUnAdDr, 1, 0);
    titled("Unadjusted Credit", LUnAdCr, 1, 1);
    for (auto [total, column] : {std::pair{lblTotDr, 0}, std::pair{lblTotCr, 1}}) {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(
            kit::label(this, QStringLiteral("lblTot%1").arg(column), QStringLiteral("Total :")));
        row->addWidget(total);
        layout->addLayout(row, 3, column);
    }
    titled("Adjusted Bills", LToAd, 4, 0);
    titled("Adjusted detail", LAdj, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdAdjust);
    buttons->addWidget(CmdRemove);
    buttons->addWidget(cmdReset);
    buttons->addStretch(1);
    buttons->addWidget(CmdClose);
    layout->addLayout(buttons, 6, 0, 1, 2);
    // Rows 2 and 5 hold the lists, so these take the spare height when the window grows.
    layout->setRowStretch(2, 1);
    layout->setRowStretch(5, 1);
    kit::tabChain({CboParty, TxtParty, cmdShow, LUnAdDr, LUnAdCr, LToAd, LAdj, CmdAdjust, CmdRemove,
                   cmdReset, CmdClose});

    WriteResult st;
    CboParty->addItems(PartyNames(session_.cnMst, session_.intSelNewId, st));
    // Filling an editable combo selects its first name; index -1 leaves the box blank, so no party
    // seems chosen before one has been looked up.
    CboParty->setCurrentIndex(-1);
    st.show(appPrompter());

    // Leaving a box looks the party up again only when its text changed, so
    // that moving about the window keeps the ticks.
    const auto changed = [this](const QString& shown, const QString& loaded) {
        // With no party loaded the text counts as changed, so an empty or refused box is checked
        // again at the next leave. Otherwise case and outer spaces are ignored: " abc " against a
        // loaded "ABC" causes no reload.
        return loadedParty_ <= 0 || shown.trimmed().toUpper() != loaded.trimmed().toUpper();
    };
    // A party refused keeps the focus each time its box is left.
    setLeaveCheck(CboParty, [this, changed] {
        return !changed(CboParty->currentText(), loadedName_) || CboParty_Validate();
    });
    connect(CboParty, &QComboBox::activated, this, [this, changed] {
        if (changed(CboParty->currentText(), loadedName_)) CboParty_Validate();
    });
    setLeaveCheck(TxtParty, [this, changed] {
        return !changed(TxtParty->text(), loadedCode_) || TxtParty_Validate();
    });
    // Show skips the comparison with the loaded text, so it reads the same party afresh and drops
    // the ticks and typed amounts.
    connect(cmdShow, &QPushButton::clicked, this, [this] { CboParty_Validate(); });
    connect(CmdAdjust, &QPushButton::clicked, this, &FrmBilAdjAct::CmdAdjust_Click);
    connect(CmdRemove, &QPushButton::clicked, this, &FrmBilAdjAct::CmdRemove_Click);
    connect(cmdReset, &QPushButton::clicked, this, &FrmBilAdjAct::CmdReset_Click);
    connect(CmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    skipLeaveChecks(CmdClose);
    for (QTreeWidget* list : {LUnAdDr, LUnAdCr, LToAd, LAdj}) {
        connect(list, &QTreeWidget::itemChanged, this,
                [this, list](QTreeWidgetItem* item, int column) {
                    // The signal also comes when commitEditor writes a new amount into its column;
                    // only column 0 holds the tick.
                    if (column == 0) itemChecked(list, item);
                });
        list->installEventFilter(this);
    }
    // Clearing or filling LToAd can move its current item too, so this also fires during a load,
    // where ShowAdjustments returns at once because filling_ is set.
    connect(LToAd, &QTreeWidget::currentItemChanged, this, [this] { ShowAdjustments(); });
    for (QLineEdit* e : {TxtDr, txtGrid}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, [this, e] { commitEditor(e); });
    }
    closeOnEscape(this);
}

// Shared end of both lookups. With an id it fills the box the user did not type in, loads the
// lists and returns true; with 0 or less it reports, empties the other box and returns false,
// which keeps the focus in the box being left.
bool FrmBilAdjAct::partyFound(long long id, bool byName) {
    // Noted before the id is tested, so a failed lookup leaves 0 here and CmdReset_Click then
    // refuses to reset anything.
    lastLookedUp_ = id;
    if (id <= 0) {
        if (byName) {
            inform(kNoPartyByName);
            TxtParty->clear();
        } else {
            appPrompter().message(kNoPartyByCode, QString(), MsgIcon::None);
            CboParty->setEditText(QString());
        }
        loadedParty_ = 0;
        return false;
    }
    QSqlQuery q =
        runQuery(session_.cnMst,
                 QStringLiteral("SELECT ActName, ActUsrCode1 FROM ActMst WHERE ActId = ?"), {id});
    if (q.next()) {
        if (byName)
            TxtParty->setText(q.value(1).toString());
        else
            CboParty->setEditText(q.value(0).toString());
    }
    LoadOpenItems(id);
    // Both texts are taken after the other box was filled; taken earlier, that box would differ
    // from its loaded text and cause a second load when left.
    loadedName_ = CboParty->currentText();
    loadedCode_ = TxtParty->text();
    return true;
}

// An empty name may be left and just clears the code. A database failure and an unknown name both
// return false, but the failure stops before partyFound, so the text in the boxes and the last id
// found stay as they were.
bool FrmBilAdjAct::CboParty_Validate() {
    const QString name = CboParty->currentText().trimmed();
    if (name.isEmpty()) {
        TxtParty->clear();
        loadedParty_ = 0;
        return true;
    }
    WriteResult st;
    const long long id = PartyByName(session_.cnMst, session_.intSelNewId, name, st);
    if (!st) {
        st.show(appPrompter());
        return false;
    }
    return partyFound(id, true);
}

// Unlike the name, an empty code is passed over without touching the name or the loaded party, so
// the code box may simply be left blank.
bool FrmBilAdjAct::TxtParty_Validate() {
    const QString code = TxtParty->text().trimmed();
    if (code.isEmpty()) return true;
    WriteResult st;
    const long long id = PartyByCode(session_.cnMst, session_.intSelNewId, code, st);
    if (!st) {
        st.show(appPrompter());
        return false;
    }
    return partyFound(id, false);
}

// Replaces the rows of one list. The caller sets filling_ around it, because building the rows and
// setting their check state fire itemChanged, which itemChecked would otherwise take for the
// user's ticks.
void FrmBilAdjAct::fillList(QTreeWidget* list, const QList<OpenItemRow>& rows) {
    list->clear();
    for (int i = 0; i < rows.size(); ++i) {
        auto* item = new kit::ListItem(
            list, rows[i].cells(i) << QString::number(rows[i].key) << rows[i].original.toString());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setTextAlignment(kAmountColumn, Qt::AlignRight | Qt::AlignVCenter);
    }
    // A date is read whole, also where the font is wider than planned.
    const int planned = list->columnWidth(1);
    // Fitting to the contents may also shrink the column, so the earlier width is kept as the
    // lower limit; the column can widen from load to load but does not narrow here.
    list->resizeColumnToContents(1);
    list->setColumnWidth(1, std::max(planned, list->columnWidth(1)));
    list->setEnabled(!rows.isEmpty());
}

// Loads the party's items and puts the screen back to its neutral state: no target, no removal
// pending, both action buttons off. Adjust, Remove and the lookups end here, so what is shown
// afterwards comes from the database and not from edited cells.
void FrmBilAdjAct::LoadOpenItems(long long party) {
    // Must come before the lists are cleared: clearing deletes the row that editedItem_ points to.
    hideEditors();
    filling_ = true;
    PartyItems items;
    WriteResult st;
    ::hal::LoadOpenItems(session_.cnDat, session_.intSelNewId, session_.intSelOldId, party, items,
                         st);
    fillList(LUnAdDr, items.debit);
    fillList(LUnAdCr, items.credit);
    fillList(LToAd, items.adjusted);
    fillList(LAdj, {});
    filling_ = false;
    loadedParty_ = party;
    target_ = Side::None;
    // The row it pointed to was deleted by fillList. Left set, the pointer would be compared and
    // read in ticked and CmdAdjust_Click.
    targetItem_ = nullptr;
    removeBills_ = removeSingles_ = false;
    CmdAdjust->setEnabled(false);
    CmdRemove->setEnabled(false);
    RefreshTotals();
    // Messages wait until lists, pointers and buttons agree again, so nothing behind the message
    // box is half loaded.
    st.show(appPrompter());
    for (const QString& m : items.negatives) inform(m);
}

// Adds up the amount cells of every row, ticked or not, as they now read. An amount lowered by
// hand therefore lowers the total: rows of 500 and 300 with the first cut to 200 give 500.
void FrmBilAdjAct::RefreshTotals() {
    const auto sum = [](QTreeWidget* list) {
        Money t;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            t += Money::fromVariant(list->topLevelItem(i)->text(kAmountColumn));
        return t;
    };
    lblTotDr->setText(sum(LUnAdDr).toString());
    lblTotCr->setText(sum(LUnAdCr).toString());
}

// Turns ticks into the screen's mode. The three modes (adjusting, removing whole bills, removing
// single adjustments) are kept apart by disabling lists, so a new mode has to be fitted in here
// and reset in LoadOpenItems.
void FrmBilAdjAct::itemChecked(QTreeWidget* list, QTreeWidgetItem* item) {
    if (filling_) return;
    const bool on = item->checkState(0) == Qt::Checked;
    const auto anyTicked = [](QTreeWidget* l) {
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->checkState(0) == Qt::Checked) return true;
        return false;
    };
    if (list == LUnAdDr || list == LUnAdCr) {
        // Only the first tick chooses the target. Its own list and the lower ones are then locked
        // and the other side opened; later ticks there find target_ set and just mark adjusting
        // items. Clearing a tick does not release the target, a reload does.
        if (target_ == Side::None && on) {
            target_ = list == LUnAdDr ? Side::Debit : Side::Credit;
            targetItem_ = item;
            list->setEnabled(false);
            LToAd->setEnabled(false);
            LAdj->setEnabled(false);
            QTreeWidget* other = list == LUnAdDr ? LUnAdCr : LUnAdDr;
            other->setEnabled(other->topLevelItemCount() > 0);
            CmdAdjust->setEnabled(true);
            if (!other->currentItem() && other->topLevelItemCount() > 0)
                other->setCurrentItem(other->topLevelItem(0));
            other->setFocus();
        }
        return;
    }
    if (list == LToAd && !removeSingles_) {
        removeBills_ = anyTicked(LToAd);
        CmdRemove->setEnabled(removeBills_);
        return;
    }
    if (list == LAdj) {
        removeSingles_ = anyTicked(LAdj);
        CmdRemove->setEnabled(removeSingles_);
        if (removeSingles_) {
            LUnAdDr->setEnabled(false);
            LUnAdCr->setEnabled(false);
            LToAd->setEnabled(false);
            // Ticks the bill whose detail is shown and clears the others, without these changes
            // coming back into itemChecked. The ticks are for the eye: CmdRemove_Click tests
            // removeSingles_ first and takes its keys from LAdj alone.
            filling_ = true;
            for (int i = 0; i < LToAd->topLevelItemCount(); ++i) {
                QTreeWidgetItem* b = LToAd->topLevelItem(i);
                b->setCheckState(0, b == LToAd->currentItem() ? Qt::Checked : Qt::Unchecked);
            }
            filling_ = false;
            target_ = Side::None;
            removeBills_ = false;
        }
    }
}

// Fills the detail of the current bill, found by the id in its hidden column. Refilling drops
// ticks in LAdj; while there are any, itemChecked keeps LToAd disabled, so the user cannot move to
// another bill.
void FrmBilAdjAct::ShowAdjustments() {
    if (filling_ || !LToAd->currentItem()) return;
    WriteResult st;
    const QList<OpenItemRow> rows =
        ::hal::ShowAdjustments(session_.cnDat, session_.intSelNewId,
                               LToAd->currentItem()->text(kKeyColumn).toLongLong(), st);
    filling_ = true;
    fillList(LAdj, rows);
    filling_ = false;
    st.show(appPrompter());
}

// Collects the ticked rows with the amounts now in their cells, so a part amount typed by the user
// is what gets adjusted. The target carries a tick as well and is left out, or it could settle
// itself.
QList<AdjustingItem> FrmBilAdjAct::ticked(QTreeWidget* list) const {
    QList<AdjustingItem> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked && item != targetItem_)
            out << AdjustingItem{item->text(kKeyColumn).toLongLong(),
                                 Money::fromVariant(item->text(kAmountColumn))};
    }
    return out;
}

// The side of the target decides which list supplies the settling items and which of the two
// writes runs. A refusal keeps the ticks for correction; after a write, successful or not, the
// party is loaded again.
void FrmBilAdjAct::CmdAdjust_Click() {
    if (target_ == Side::None || !targetItem_) return;
    const bool debit = target_ == Side::Debit;
    const QList<AdjustingItem> items = ticked(debit ? LUnAdCr : LUnAdDr);
    const Money targetAmount = Money::fromVariant(targetItem_->text(kAmountColumn));
    if (const auto refusal = adjustRefusal(debit, targetAmount, items)) {
        inform(*refusal);
        RefreshTotals();
        return;
    }
    WriteResult st;
    const long long targetId = targetItem_->text(kKeyColumn).toLongLong();
    if (debit)
        AdjustDebitItem(session_, session_.cnDat, targetId, targetAmount, items, st);
    else
        AdjustCreditItem(session_, session_.cnDat, targetId, targetAmount, items, st);
    st.show(appPrompter());
    // Also frees targetItem_, whose id and amount were read above; it must not be used after this
    // call.
    LoadOpenItems(loadedParty_);
}

void FrmBilAdjAct::CmdRemove_Click() {
    WriteResult st;
    const auto keys = [](QTreeWidget* list) {
        QList<long long> out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
                out << list->topLevelItem(i)->text(kKeyColumn).toLongLong();
        return out;
    };
    // Single adjustments go before whole bills, since a tick in LAdj also ticks its bill; tested
    // the other way round, one chosen adjustment could take the whole bill with it.
    if (removeSingles_)
        RemoveAdjustments(session_.cnDat, keys(LAdj), st);
    else if (removeBills_)
        RemoveAdjustedBills(session_.cnDat, keys(LToAd), st);
    else
        return;
    st.show(appPrompter());
    LoadOpenItems(loadedParty_);
}

// Asks first, with No as the default answer. On failure the message comes before the reload, on
// success after it, so "Reset completed." stands over the rebuilt items.
void FrmBilAdjAct::CmdReset_Click() {
    const MsgAnswer answer = appPrompter().message(resetQuestion(CboParty->currentText()),
                                                   QStringLiteral("Confirmation question"),
                                                   MsgIcon::Question, MsgButtons::YesNoDefaultNo);
    if (answer != MsgAnswer::Yes || lastLookedUp_ <= 0) return;
    WriteResult st;
    if (!ResetAdjustments(session_, session_.cnDat, lastLookedUp_, st)) {
        st.show(appPrompter());
        CboParty_Validate();
        return;
    }
    CboParty_Validate();
    appPrompter().message(QStringLiteral("Reset completed."), kTitleInformation,
                          MsgIcon::Information);
}

// Opens the amount editor on the current row if that row is ticked and is not the target; false
// lets the key go on to the list. key is a digit's character code or Qt::Key_Backspace: a 7
// replaces the amount by "7", while Backspace on "250.00" starts with "250.0".
bool FrmBilAdjAct::openEditor(QTreeWidget* list, int key) {
    QTreeWidgetItem* item = list->currentItem();
    if (!item || item == targetItem_ || item->checkState(0) != Qt::Checked) return false;
    const QString cell = item->text(kAmountColumn);
    if (key == Qt::Key_Backspace && cell.isEmpty()) return false;
    QLineEdit* editor = list == LUnAdDr ? TxtDr : txtGrid;
    editedItem_ = item;
    QRect r = list->visualItemRect(item);
    // The header's position follows horizontal scrolling, so the box lands on the cell also when
    // the list is scrolled sideways. The width comes after, because setLeft moves just the left
    // edge and changes the width.
    r.setLeft(list->header()->sectionViewportPosition(kAmountColumn));
    r.setWidth(list->columnWidth(kAmountColumn));
    editor->setGeometry(r);
    editor->setText(key == Qt::Key_Backspace ? cell.left(cell.size() - 1) : QString(QChar(key)));
    editor->show();
    editor->setFocus();
    // Puts the cursor behind the text with nothing selected, so the next character is added and
    // does not replace the first.
    editor->end(false);
    return true;
}

// Enter in an editor. The amount is written to the cell only after it passes the check; a refusal
// leaves the editor open with its text.
void FrmBilAdjAct::commitEditor(QLineEdit* editor) {
    if (!editedItem_ || targetItem_ == nullptr) return;
    const bool debitTarget = target_ == Side::Debit;
    QTreeWidget* list = editor == TxtDr ? LUnAdDr : LUnAdCr;
    const Money value = Money::fromVariant(editor->text());
    Money others;
    // The edited row is left out by its id, as its cell still holds the old amount and would be
    // counted beside the new one.
    for (const AdjustingItem& c : ticked(list))
        if (c.agA1Id != editedItem_->text(kKeyColumn).toLongLong()) others += c.amount;
    // The limit is the amount at load, not the one in the cell, so a lowered amount can be raised
    // again. A row loaded with 500 and cut to 200 may go back to 400 if the other ticked rows
    // leave 400 of the target.
    if (const auto refusal = adjustingAmountRefusal(
            debitTarget, value, Money::fromVariant(editedItem_->text(kOriginalColumn)), others,
            Money::fromVariant(targetItem_->text(kAmountColumn)))) {
        inform(*refusal);
        editor->setFocus();
        return;
    }
    editedItem_->setText(kAmountColumn, value.toString());
    if (editor == TxtDr) RefreshTotals();
    editor->clear();
    editor->hide();
    editedItem_ = nullptr;
    list->setFocus();
}

void FrmBilAdjAct::hideEditors() {
    for (QLineEdit* e : {TxtDr, txtGrid}) {
        e->clear();
        e->hide();
    }
    editedItem_ = nullptr;
}

// Watches the four lists and the two editors: it filters what is typed in an editor, opens one
// from a key on the list opposite the target, and ends an edit when the editor loses the focus.
// Other events take the normal way.
bool FrmBilAdjAct::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == TxtDr || watched == txtGrid) {
            auto* editor = static_cast<QLineEdit*>(watched);
            // Gives up the edit with the cell unchanged. The key is consumed, so the Escape
            // handling of the window does not act on it as well.
            if (key->key() == Qt::Key_Escape) {
                editor->hide();
                editedItem_ = nullptr;
                (editor == TxtDr ? LUnAdDr : LUnAdCr)->setFocus();
                return true;
            }
            // Only typed characters are filtered: the point, the slash and
            // the digits stand. Keys that type nothing (Tab, Delete, Home,
            // the arrows) keep their work, so Tab leaves the editor.
            const QString t = key->text();
            const bool typesNothing = t.isEmpty() || key->key() == Qt::Key_Tab ||
                                      key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete;
            // Character codes 46 to 57 are allowed; the minus sign, 45, falls just outside, so a
            // negative amount cannot be typed. Enter must pass, since returnPressed is what calls
            // commitEditor.
            const bool allowed = typesNothing || key->key() == Qt::Key_Backspace ||
                                 isEnterKey(key->key()) ||
                                 (t.size() == 1 && t[0].unicode() >= 46 && t[0].unicode() <= 57);
            return !allowed;
        }
        QTreeWidget* list = qobject_cast<QTreeWidget*>(watched);
        // With no target both tests are false, so a digit or Backspace starts an edit only on the
        // side that settles the target. For a watched object that is not a tree, list is null and
        // matches neither.
        const bool opposite = (target_ == Side::Debit && list == LUnAdCr) ||
                              (target_ == Side::Credit && list == LUnAdDr);
        if (opposite) {
            const QString t = key->text();
            const bool digit = t.size() == 1 && t[0].isDigit();
            if ((digit || key->key() == Qt::Key_Backspace) &&
                openEditor(list, digit ? int(t[0].unicode()) : int(Qt::Key_Backspace)))
                return true;
        }
    } else if (event->type() == QEvent::FocusOut && (watched == TxtDr || watched == txtGrid)) {
        // Leaving for another control drops the typed amount and brings the
        // focus back to the editor's list; a message box over the screen
        // does neither.
        auto* editor = static_cast<QLineEdit*>(watched);
        if (editor->isVisible() &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
            editor->hide();
            editedItem_ = nullptr;
            QTreeWidget* list = editor == TxtDr ? LUnAdDr : LUnAdCr;
            // Runs after the focus change under way has finished; set at once, the focus would go
            // on to the control being entered. The list is the timer's context, so nothing runs if
            // it is destroyed first, and by then it may be disabled or hidden.
            QTimer::singleShot(0, list, [list] {
                if (list->isEnabled() && list->isVisible()) list->setFocus();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace hal

#include "moc_bill_account_screen.cpp"
