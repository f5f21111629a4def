/*
 * Puts the bill-wise adjustment model on an entry grid and runs the modal window around it before
 * a document is saved. The model holds the amounts; the grid and the labels are redrawn from it
 * after a fill, Auto Adjust or a tick of the on-account box, and a typed amount reaches it through
 * the grid's commit check. The asking functions open one dialog per account and collect the answer
 * of those closed by saving. Nothing is written to the database here: the answers take effect when
 * the save's PopGrid finds them, which needs a BillWiseAnswerScope in force around it.
 */
#include "accounts/bill_adjust_screen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/dockinds.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"

namespace hal {

// The callbacks keep a reference to `model`, not a copy, so it must stay at the same address for
// as long as the grid can call them. `editable` is asked again at each cell, so its answer may
// change while the grid is shown.
void setUpAdjustmentGrid(EntryGrid* fg, AdjustmentGrid& model, std::function<bool()> editable,
                         std::function<void()> changed) {
    fg->setFormatString(AdjustmentGrid::kFormat);
    for (int c = 1; c < AdjustmentGrid::kColumnCount; ++c) fg->setColumnKind(c, CellKind::Locked);
    // An adjusted amount is never negative: the editor opens on no minus.
    CellEditing amount{CellKind::Numeric, QStringLiteral("./0123456789"),
                       QStringLiteral("+,./0123456789"), 0};
    // An amount left without Enter is dropped and the cursor stays on it:
    // the clerk is still on the open items.
    amount.focusBackOnLeave = true;
    fg->setColumnEditing(AdjustmentGrid::kAdjusted, amount);
    fg->setEditorName(AdjustmentGrid::kAdjusted, QStringLiteral("txtGrid"));
    // Columns 7 to 9 are hidden yet still filled. The answer is built by the model, not read back
    // from these cells.
    for (int c = AdjustmentGrid::kItemId; c < AdjustmentGrid::kColumnCount; ++c)
        fg->setColumnHidden(c, true);
    fg->setKeepsEmptyLastRow(false);
    fg->setTabKeyNavigation(false);
    // Each row is an open item, not a line typed after the last: Enter on the
    // adjusted amount goes back to the row's first cell, and an amount taken
    // leaves the cursor on it.
    fg->setEnterWrapsToNextRow(false);
    fg->setMoveAfterCommit(false);
    // The row test matters for an account without open items: the grid still has row 0 while
    // rowCount() is 0, so 0 >= 0 locks that cell and no amount can be typed for a row the model
    // lacks.
    fg->cellEditing = [&model, editable, amount](int row, int column) {
        if (column != AdjustmentGrid::kAdjusted || !editable() || row >= model.rowCount())
            return CellEditing{CellKind::Locked, {}, {}, 0};
        return amount;
    };
    fg->commitCheck = [&model, changed](int row, int column, QString& text) {
        if (column != AdjustmentGrid::kAdjusted || row >= model.rowCount())
            return CommitAnswer::Refuse;
        // The text is read into Money first, so the check, the model and the cell all work on the
        // same value.
        const Money value = Money::fromVariant(text.trimmed());
        if (const auto refusal = model.checkAdjusted(row, value)) {
            refusal->message.showOn(appPrompter());
            return CommitAnswer::Refuse;
        }
        // The model takes the amount before `changed` runs, because the dialog's callback reads
        // its totals from the model. The text is replaced by Money's own form, so the cell shows
        // what was stored and not what was typed.
        model.setAdjusted(row, value);
        text = value.toString();
        changed();
        return CommitAnswer::Write;
    };
}

void showAdjustmentRows(EntryGrid* fg, const AdjustmentGrid& model) {
    fg->setRows(std::max(1, model.rowCount()));
    // Column 0 is left out: no text is written to it here.
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 1; c < AdjustmentGrid::kColumnCount; ++c) fg->setText(r, c, model.cell(r, c));
}

FrmBilAdjDoc::FrmBilAdjDoc(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmBilAdjDoc"));
    setWindowTitle(QStringLiteral("Bill Wise Adjustment"));
    setModal(true);
    kit::place(this, 1500, 1200, 9165, 6495);

    lblAccount = kit::label(this, QStringLiteral("lblAccount"));
    lblTotal = kit::label(this, QStringLiteral("lblTotal"), Money().toString());
    lblAdjBy = kit::label(this, QStringLiteral("lblAdjBy"), Money().toString());
    lblAdjust = kit::label(this, QStringLiteral("lblAdjust"), Money().toString());
    lblUnAdjust = kit::label(this, QStringLiteral("lblUnAdjust"), Money().toString());
    lblPreAmt = kit::label(this, QStringLiteral("lblPreAmt"));
    lblPreAmt->hide();
    for (QLabel* l : {lblTotal, lblAdjBy, lblAdjust, lblUnAdjust})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CmdAdjust = kit::button(this, QStringLiteral("CmdAdjust"), QStringLiteral("&Auto Adjust"));
    ChZero = kit::check(this, QStringLiteral("ChZero"),
                        QStringLiteral("Accept &Total Amount On Account"));
    CmdSaveClose =
        kit::button(this, QStringLiteral("CmdSaveClose"), QStringLiteral("&Save && Close (F12)"));
    // In a QDialog push buttons are auto-default, and Enter would press one. Here Enter moves to
    // the next control, so that is turned off.
    for (QPushButton* b : {CmdAdjust, CmdSaveClose}) b->setAutoDefault(false);

    Fg = kit::named<EntryGrid>(this, QStringLiteral("Fg"));
    // The grid works on the member grid_, and the box is read at the moment a cell is about to be
    // edited, so ticking it locks the amounts without setting up the grid again.
    setUpAdjustmentGrid(
        Fg, grid_, [this] { return !ChZero->isChecked(); }, [this] { showTotals(); });
    Fg->setRows(1);

    auto* frame = kit::named<QGroupBox>(this, QStringLiteral("fraAmt"),
                                        QStringLiteral("Current Document Amount"));
    auto* amounts = new QGridLayout(frame);
    const QList<std::pair<const char*, QLabel*>> captions{
        {"Total Document Amount :", lblTotal},
        {"Adjusted By Other Document :", lblAdjBy},
        {"Adjusted Against Other Document :", lblAdjust},
        {"Avialable for Adjustment :", lblUnAdjust}};
    for (int i = 0; i < captions.size(); ++i) {
        // Two captions to a row, each followed by its amount: i = 2 gives row 1, columns 0 and 1;
        // i = 3 gives row 1, columns 2 and 3.
        amounts->addWidget(kit::label(frame, QStringLiteral("lblCap%1").arg(i),
                                      QString::fromLatin1(captions[i].first)),
                           i / 2, (i % 2) * 2);
        amounts->addWidget(captions[i].second, i / 2, (i % 2) * 2 + 1);
    }
    amounts->addWidget(lblPreAmt, 2, 0);

    auto* layout = new QGridLayout(this);
    auto* account = new QHBoxLayout;
    account->addWidget(kit::label(this, QStringLiteral("lblAcc"), QStringLiteral("Account")));
    account->addWidget(lblAccount, 1);
    layout->addLayout(account, 0, 0);
    layout->addWidget(Fg, 1, 0);
    layout->addWidget(frame, 2, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdAdjust);
    buttons->addWidget(ChZero);
    buttons->addStretch(1);
    buttons->addWidget(CmdSaveClose);
    layout->addLayout(buttons, 3, 0);
    layout->setRowStretch(1, 1);
    kit::tabChain({Fg, CmdAdjust, ChZero, CmdSaveClose});
    // Escape and the close box over amounts changed since the dialog was
    // filled ask before they are dropped.
    markSaveCommand(CmdSaveClose);
    guardUnsavedWork(this);

    connect(CmdAdjust, &QPushButton::clicked, this, &FrmBilAdjDoc::CmdAdjust_Click);
    connect(CmdSaveClose, &QPushButton::clicked, this, &FrmBilAdjDoc::CmdSaveClose_Click);
    // Also runs when showModel unticks a ticked box. Only a tick redraws, since that is when the
    // rows drop to nothing; unticking frees the button and the amounts for a new split.
    connect(ChZero, &QCheckBox::toggled, this, [this](bool on) {
        grid_.setOnAccount(on);
        CmdAdjust->setEnabled(!on);
        if (on) showGrid();
    });
}

bool FrmBilAdjDoc::PopGrid(const QSqlDatabase& cnDat, const QSqlDatabase& cnMst,
                           const BillWiseDoc& doc, PopGridMode mode, WriteResult& st) {
    // After a failed read the window is not refreshed and the reason is in st for the caller to
    // show.
    if (!grid_.fill(cnDat, cnMst, doc, mode, st)) return false;
    showModel(grid_);
    return true;
}

void FrmBilAdjDoc::showModel(const AdjustmentGrid& grid) {
    // PopGrid passes grid_ itself, which needs no copy. Another grid is copied into the same
    // object, so the references held by Fg's callbacks stay good and the caller's grid is not
    // changed by what is typed.
    if (&grid != &grid_) grid_ = grid;
    ChZero->setChecked(false);
    lblAccount->setText(grid_.accountName());
    lblPreAmt->setText(QString::number(grid_.previousAmount().toDouble()));
    showGrid();
    // Comes after showGrid, which leaves at least one row, so row 0 exists even for an account
    // with no open items.
    Fg->placeCursor(0, AdjustmentGrid::kAdjusted);
    // The adjusted amounts are what the clerk came to type: the grid takes
    // the focus when the dialog opens.
    Fg->setFocus();
}

void FrmBilAdjDoc::showGrid() {
    showAdjustmentRows(Fg, grid_);
    showTotals();
}

// Enough on its own after a typed amount, since the grid writes that one cell itself; changes to
// several rows go through showGrid.
void FrmBilAdjDoc::showTotals() {
    lblTotal->setText(grid_.total().toString());
    lblAdjBy->setText(grid_.adjustedBy().toString());
    lblAdjust->setText(grid_.adjustedAgainst().toString());
    lblUnAdjust->setText(grid_.available().toString());
}

void FrmBilAdjDoc::CmdAdjust_Click() {
    grid_.autoAdjust();
    showGrid();
}

void FrmBilAdjDoc::CmdSaveClose_Click() {
    // The editor is closed first so that the checks run on the amounts the model holds, with no
    // half-typed text left open over them.
    if (Fg->editor()) Fg->closeEditor();
    if (const auto refusal = grid_.validate()) {
        showRefusal(this, appPrompter(), *refusal, AdjustmentGrid::kAdjusted);
        return;
    }
    // Makes exec() return Accepted, the one result for which the asking functions take the answer.
    accept();
}

void FrmBilAdjDoc::keyPressEvent(QKeyEvent* event) {
    // F12 and Enter are dealt with before QDialog sees them, as its own handling of Enter would
    // press a default button. Escape falls through to it and rejects the dialog.
    if (event->key() == Qt::Key_F12) {
        CmdSaveClose_Click();
        return;
    }
    // Enter moves on (the grid's editor keeps it); Escape closes unsaved.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        EnterToTab(focusWidget(), event->key()))
        return;
    QDialog::keyPressEvent(event);
}

// Stops at the first failed read; answers collected from earlier accounts stay in `answers`, so
// the caller must go by the returned value.
bool AskBillWiseAdjustments(QWidget* parent, Session& session,
                            const QList<std::pair<BillWiseDoc, PopGridMode>>& accounts,
                            BillWiseAnswers& answers) {
    for (const auto& [doc, mode] : accounts) {
        // A dropped account has nothing to split: the save's PopGrid ignores answers in this mode
        // and returns the adjustments itself.
        if (mode == PopGridMode::Dropped) continue;
        FrmBilAdjDoc dialog(parent);
        WriteResult st;
        if (!dialog.PopGrid(session.cnDat, session.cnMst, doc, mode, st)) {
            st.show(appPrompter());
            return false;
        }
        // For example, a saved document cut to 500 when others adjusted 800 against it: with no
        // answer, the save's PopGrid goes to ReadjustDocument, which sees 500 < 800 and calls
        // SaveNegative.
        if (dialog.model().needsSaveNegative()) continue;
        // Closed otherwise, the account gets no answer: the save then puts a new document wholly
        // on account, and re-adjusts an edited one over its saved adjustments only, without other
        // open items.
        if (dialog.exec() == QDialog::Accepted) answers.add(dialog.model().answer());
    }
    return true;
}

// Reads nothing, so there is no failure to return.
void AskBillWiseAdjustments(QWidget* parent, const QList<AdjustmentGrid>& grids,
                            BillWiseAnswers& answers) {
    for (const AdjustmentGrid& grid : grids) {
        if (grid.needsSaveNegative()) continue;
        FrmBilAdjDoc dialog(parent);
        dialog.showModel(grid);
        if (dialog.exec() == QDialog::Accepted) answers.add(dialog.model().answer());
    }
}

namespace {
bool adjustmentsAsked = false;
}  // namespace

void setBillAdjustmentsAsked(bool asked) {
    adjustmentsAsked = asked;
}

bool billAdjustmentsAsked() {
    return adjustmentsAsked;
}

bool AskBillPartyAdjustment(QWidget* parent, Session& session, const BillWiseDoc& item, bool isNew,
                            BillWiseAnswers& answers) {
    // Tested from left to right, so the account's group is read only when asking is on and there
    // is an account. True here means the save may go on without an answer, not that the dialog was
    // shown.
    if (!adjustmentsAsked || item.actId <= 0 || shownRead(appPrompter(), [&](WriteResult& st) {
            return IsActInGroupType(session.cnMst, item.actId, kNonPartyGroupTypes, st);
        }))
        return true;
    return AskBillWiseAdjustments(
        parent, session, {{item, isNew ? PopGridMode::NewDocument : PopGridMode::Edited}}, answers);
}

}  // namespace hal

#include "moc_bill_adjust_screen.cpp"
