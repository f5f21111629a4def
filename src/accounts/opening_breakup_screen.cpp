/*
 * Keeps the bills behind one account's opening amount in an editable grid and hands them back to
 * the caller. The caller must run setOpening before DispInfo, since the load takes the account id
 * from a hidden label and the totals need the opening amount; breakUp() then gives the lines and
 * the ids of removed items. The grid is the one store of the lines: hidden columns carry the kind,
 * item id, sign and ext, and gridItems() rebuilds the list from them whenever it is needed. Cell
 * entries go through commit(), a line being left through rowAccepted(), and both Ok and Cancel
 * through totalAccepted().
 */
#include "accounts/opening_breakup_screen.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {

// The bills' dates read "dd-MMM-yyyy".
const QString kBillDateFormat = QStringLiteral("dd-MMM-yyyy");

// The C locale keeps the month names English whatever the system language, so that dateOfCell can
// read the text back: 5 March 2024 shows as "05-Mar-2024". An invalid date becomes an empty cell.
QString cellDate(const QDate& d) {
    return d.isValid() ? QLocale::c().toString(d, kBillDateFormat) : QString();
}

// Must use the same locale and format as cellDate. Empty or unreadable text gives an invalid date,
// which cellDate turns into an empty cell again, so a bill without a date survives the round trip.
QDate dateOfCell(const QString& text) {
    return QLocale::c().toDate(text, kBillDateFormat);
}

}  // namespace

frmOpBalDEt::frmOpBalDEt(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("frmOpBalDEt"));
    setWindowTitle(QStringLiteral("Bill wise break up of opening balance"));
    setStartingSize(this, 10000, 5500);
    lblValActName = kit::label(this, QStringLiteral("lblValActName"));
    lblActId = kit::label(this, QStringLiteral("lblActId"));
    lblActId->hide();
    lblOpAmt = kit::label(this, QStringLiteral("lblOpAmt"));
    lblDrCr1 = kit::label(this, QStringLiteral("lblDrCr1"));
    lblOpAmtTot = kit::label(this, QStringLiteral("lblOpAmtTot"));
    lblDrCr2 = kit::label(this, QStringLiteral("lblDrCr2"));
    lblValOnAct = kit::label(this, QStringLiteral("lblValOnAct"));
    lblDrCr3 = kit::label(this, QStringLiteral("lblDrCr3"));
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdCancel = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one of them; here Enter has to move through the grid.
    cmdOk->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    // Cancel runs only its own check of the totals.
    skipLeaveChecks(cmdCancel);
    // Creates Fg, so it has to run before the layout and the tab order below use it.
    buildGrid();

    auto* grid = new QGridLayout(this);
    grid->addWidget(kit::label(this, QStringLiteral("lblAct"), QStringLiteral("Account")), 0, 0);
    grid->addWidget(lblValActName, 0, 1, 1, 2);
    grid->addWidget(kit::label(this, QStringLiteral("lblAmt"), QStringLiteral("Amount")), 1, 0);
    grid->addWidget(lblOpAmt, 1, 1);
    grid->addWidget(lblDrCr1, 1, 2);
    grid->addWidget(Fg, 2, 0, 1, 3);
    grid->addWidget(kit::label(this, QStringLiteral("lblTot"), QStringLiteral("Total of bills")), 3,
                    0);
    grid->addWidget(lblOpAmtTot, 3, 1);
    grid->addWidget(lblDrCr2, 3, 2);
    grid->addWidget(kit::label(this, QStringLiteral("lblOnAct"), QStringLiteral("On account")), 4,
                    0);
    grid->addWidget(lblValOnAct, 4, 1);
    grid->addWidget(lblDrCr3, 4, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 5, 0, 1, 3);
    grid->setRowStretch(2, 1);

    setTabOrder(Fg, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    connect(cmdOk, &QPushButton::clicked, this, &frmOpBalDEt::cmdOk_Click);
    // Goes to the override below, so the button meets the same check of the totals as Escape.
    connect(cmdCancel, &QPushButton::clicked, this, &frmOpBalDEt::reject);
}

void frmOpBalDEt::buildGrid() {
    Fg = kit::named<EntryGrid>(this, QStringLiteral("Fg"));
    // The headings stand in the order of the Col values. The serial number takes column 0, which
    // is why Col starts at 1; a column added here needs its place in the enum too, or the hidden
    // values are read from the wrong cells.
    Fg->setFormatString(QStringLiteral(
        "Sr.|Doc Type                  |Doc Prefix  |Doc Number  |Doc Date      |Due Date      "
        "|>Amount         |DrCr |Kind|Item|Sign|Ext"));
    // Leaving the kind list takes the kind typed as Enter does; an unknown
    // one is refused there too and keeps the list.
    CellEditing kindList;
    kindList.kind = CellKind::List;
    kindList.commitOnLeave = true;
    Fg->setColumnEditing(ColType, kindList);
    Fg->setListsDropDown(true);
    QStringList kinds;
    for (const DocKindEntry& k : BreakUpKinds(session_)) kinds << k.name;
    Fg->setListItems(ColType, kinds);
    Fg->setColumnEditing(ColNo, {CellKind::Numeric, QStringLiteral(".0123456789"),
                                 QStringLiteral(".0123456789"), 0});
    Fg->setDateFormat(kBillDateFormat);
    Fg->setColumnKind(ColDate, CellKind::Date);
    Fg->setColumnKind(ColDue, CellKind::Date);
    // Digits and a point but no minus: whether a bill is debit or credit comes from its kind
    // through ColSign, never from the typed amount.
    Fg->setColumnEditing(ColAmount, {CellKind::Numeric, QStringLiteral(".0123456789"),
                                     QStringLiteral(".0123456789"), 0});
    // The code fills these columns itself. The side stays visible, while the four from ColKind on
    // are hidden storage that travels with the row.
    for (int c = ColSide; c <= ColExt; ++c) Fg->setColumnKind(c, CellKind::Locked);
    for (int c = ColKind; c <= ColExt; ++c) Fg->setColumnHidden(c, true);
    Fg->setEditorName(ColType, QStringLiteral("cboDocType"));
    for (int c : {int(ColPref), int(ColNo), int(ColAmount)})
        Fg->setEditorName(c, QStringLiteral("txtGrid"));
    Fg->setEditorName(ColDate, QStringLiteral("DTPDocDate"));
    Fg->setEditorName(ColDue, QStringLiteral("DTPDocDate"));
    Fg->setFont(QFont(QStringLiteral("Verdana")));
    // A row counts as filled by its kind id and not by its typed text, the same test gridItems
    // uses to pick the lines.
    Fg->rowFilled = [this](int row) { return !Fg->text(row, ColKind).isEmpty(); };
    // Enter stops at the amount, past which only the side shows: the side
    // is never typed into.
    Fg->setEnterRowEnd(ColAmount);
    // The kind has to come first: other columns answer false until commit() has put a kind id in
    // the hidden column of this row.
    Fg->keyCheck = [this](int row, int column, const QKeyEvent&) {
        if (column == ColType || !Fg->text(row, ColKind).isEmpty()) return true;
        appPrompter().message(kSelectDocTypeFirst, kTitleValidation, MsgIcon::Information);
        return false;
    };
    Fg->commitCheck = [this](int row, int column, QString& text) {
        return commit(row, column, text);
    };
    Fg->rowCheck = [this](int row) { return rowAccepted(row); };
    // Leaving the lines checks the line the cursor is on, as moving to
    // another line does; a refusal keeps the focus on it.
    Fg->checkRowOnLeaving();
    // The same when they are left from a cell's editor, once the editor has
    // taken or dropped what was typed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Leaving Fg itself is covered by the check above, so this handles just the widgets inside
        // it. A pending return of the focus is skipped too, or the same refusal could be told
        // twice.
        if (!old || old == Fg || !Fg->isAncestorOf(old) || focusBackPending()) return;
        // No new focus widget means the focus left the application's widgets, and a move within
        // the grid is not leaving it; neither checks the line.
        if (!now || now == Fg || Fg->isAncestorOf(now)) return;
        if (!leftForAnotherControl(Fg, Qt::OtherFocusReason)) return;
        const int row = Fg->currentIndex().row();
        // The focus is taken back later because this runs while the focus change is still being
        // reported. A row of -1 means that no cell is current.
        if (row >= 0 && !rowAccepted(row)) takeFocusBackLater(Fg);
    });
    connect(Fg, &EntryGrid::cellCommitted, this, [this](int, int column) {
        if (column == ColAmount) OpDetCalNet();
    });
}

// Tells the refusal itself, so callers act on the answer alone. Just the kind and the amount are
// filled in, the two values the line rule is about; an empty kind cell reads as 0, which is no
// kind.
bool frmOpBalDEt::rowAccepted(int row) {
    // The row asked about may no longer exist, for instance after commit() has removed a line;
    // there is nothing left to refuse then.
    if (row >= Fg->rows()) return true;
    BreakUpItem item;
    item.docId = Fg->text(row, ColKind).toInt();
    item.amount = Fg->text(row, ColAmount);
    const QString m = CheckBreakUpRow(item);
    if (!m.isEmpty()) appPrompter().message(m, kTitleValidation, MsgIcon::Information);
    return m.isEmpty();
}

// The labels set here are data as well as display: DispInfo reads the account id back from
// lblActId, and totalAccepted reads the side from lblDrCr1. Changing how either is written changes
// those readers too.
void frmOpBalDEt::setOpening(long long actId, const QString& name, Money amount,
                             const QString& side) {
    opening_ = amount;
    lblActId->setText(QString::number(actId));
    lblValActName->setText(name);
    lblOpAmt->setText(amount.toString());
    lblDrCr1->setText(side);
}

// Staged lines take the place of the stored ones, so reopening the window goes on from the last
// Ok. The database is not read in that case and `read` stays as it was made.
void frmOpBalDEt::DispInfo(const BreakUp* staged) {
    WriteResult read;
    const QList<BreakUpItem> items =
        staged ? staged->items : LoadBreakUp(session_, lblActId->text().toLongLong(), read);
    read.show(appPrompter());
    // Removals confirmed earlier are carried on. If they were dropped here, the next breakUp()
    // would no longer name those items as removed.
    removedIds_ = staged ? staged->removedIds : QList<long long>();
    Fg->setRows(int(items.size()));
    for (int r = 0; r < items.size(); ++r) {
        const BreakUpItem& i = items[r];
        Fg->setText(r, ColType, i.docName);
        Fg->setText(r, ColPref, i.docPref);
        Fg->setText(r, ColNo, i.docNo);
        Fg->setText(r, ColDate, cellDate(i.docDate));
        Fg->setText(r, ColDue, cellDate(i.dueDate));
        Fg->setText(r, ColAmount, i.amount);
        Fg->setText(r, ColSide, i.sideText());
        // Written even when it is 0, because a non-empty kind cell is what marks the row as a
        // line. A zero item id or sign is written as empty text instead, which gridItems reads
        // back as 0.
        Fg->setText(r, ColKind, QString::number(i.docId));
        Fg->setText(r, ColItemId, i.agA1Id ? QString::number(i.agA1Id) : QString());
        Fg->setText(r, ColSign, i.sign ? QString::number(i.sign) : QString());
        Fg->setText(r, ColExt, i.ext);
    }
    // The empty row for the next bill. It has no kind id, so gridItems leaves it out until a kind
    // is committed in it.
    Fg->appendRow();
    if (!items.isEmpty()) OpDetCalNet();
    // The window opens on its lines, at the kind of the first.
    Fg->placeCursor(0, ColType);
    Fg->setFocus();
}

// Rebuilds the lines from the cells, the reverse of the fill in DispInfo. Anything typed in a row
// without a kind is left out, and number cells that are empty read as 0, so a new bill gets agA1Id
// 0, meaning not stored yet.
QList<BreakUpItem> frmOpBalDEt::gridItems() const {
    QList<BreakUpItem> items;
    for (int r = 0; r < Fg->rows(); ++r) {
        if (Fg->text(r, ColKind).isEmpty()) continue;
        BreakUpItem i;
        i.docId = Fg->text(r, ColKind).toInt();
        i.docName = Fg->text(r, ColType);
        i.docPref = Fg->text(r, ColPref);
        i.docNo = Fg->text(r, ColNo);
        i.docDate = dateOfCell(Fg->text(r, ColDate));
        i.dueDate = dateOfCell(Fg->text(r, ColDue));
        i.amount = Fg->text(r, ColAmount);
        i.sign = Fg->text(r, ColSign).toInt();
        i.agA1Id = Fg->text(r, ColItemId).toLongLong();
        i.ext = Fg->text(r, ColExt);
        items.append(i);
    }
    return items;
}

void frmOpBalDEt::OpDetCalNet() {
    // The hal:: is needed: inside the class the plain name means this method, which takes no
    // arguments.
    const BreakUpTotals t = hal::OpDetCalNet(gridItems(), opening_);
    lblOpAmtTot->setText(t.billsText());
    lblDrCr2->setText(t.billsSide());
    lblValOnAct->setText(t.onAccountText());
    lblDrCr3->setText(t.onAccountSide());
}

// Decides what becomes of a cell's text before the grid takes it. The kind column does the real
// work, since the hidden kind id and sign and the visible side must change together with the name.
CommitAnswer frmOpBalDEt::commit(int row, int column, QString& text) {
    if (column == ColType) {
        if (text.trimmed().isEmpty()) {
            // Emptying the kind removes the line, except in the last row, which stays as the entry
            // row: with three rows, 0 and 1 are removed while 2 is just cleared.
            if (row < Fg->rows() - 1) {
                // The id must be noted before the row goes, as its hidden cell goes with it. A
                // bill not stored yet has id 0 and needs no removal.
                if (const long long id = Fg->text(row, ColItemId).toLongLong())
                    removedIds_.append(id);
                Fg->removeGridRow(row);
                OpDetCalNet();
                // The row number now belongs to the line that followed: after row 1 goes, the old
                // row 2 is row 1. Writing the empty text there would blank the kind name of
                // another bill.
                return CommitAnswer::Stay;
            }
            Fg->setText(row, ColKind, QString());
            Fg->setText(row, ColPref, QString());
            return CommitAnswer::Write;
        }
        const std::optional<int> kind = BreakUpKindByName(session_, text);
        if (!kind) {
            // An unknown name returns before any hidden cell is touched, so the row keeps its
            // former kind id and sign. The wording differs between Enter and leaving the list.
            appPrompter().message(UnknownKindMessage(text, !Fg->committingOnLeave()),
                                  kTitleInformative, MsgIcon::Information);
            return CommitAnswer::Refuse;
        }
        const int sign = BreakUpSign(*kind);
        Fg->setText(row, ColKind, QString::number(*kind));
        Fg->setText(row, ColSign, sign ? QString::number(sign) : QString());
        // A throwaway item, so that the side's wording comes from sideText here as it does in
        // DispInfo.
        BreakUpItem side;
        side.sign = sign;
        Fg->setText(row, ColSide, side.sideText());
        return CommitAnswer::Write;
    }
    if ((column == ColPref || column == ColNo || column == ColAmount) && text.isEmpty())
        return CommitAnswer::Done;
    return CommitAnswer::Write;
}

Money frmOpBalDEt::billsTotal() const {
    return hal::OpDetCalNet(gridItems(), opening_).bills;
}

BreakUp frmOpBalDEt::breakUp() const {
    return {gridItems(), removedIds_};
}

// The editor is closed first, so that no cell is still being edited when the lines are read. The
// totals are worked out afresh instead of being taken from the labels, which are not refreshed on
// each change.
bool frmOpBalDEt::totalAccepted() {
    Fg->closeEditor();
    const QString m =
        CheckBreakUpTotal(hal::OpDetCalNet(gridItems(), opening_), opening_, lblDrCr1->text());
    if (m.isEmpty()) return true;
    appPrompter().message(m, kTitleValidation, MsgIcon::Information);
    return false;
}

void frmOpBalDEt::cmdOk_Click() {
    if (!totalAccepted()) return;
    // Matching totals do not prove the lines: against an opening of 500, bills of 500 and 0 add
    // up, yet the second has no amount.
    for (const BreakUpItem& item : gridItems()) {
        const QString m = CheckBreakUpRow(item);
        if (!m.isEmpty()) {
            appPrompter().message(m, kTitleValidation, MsgIcon::Information);
            return;
        }
    }
    RowWriter year(session_.cnDat);
    WriteResult st;
    const QString adjusted = CheckAdjustedBills(year, breakUp(), st);
    // A failed read is told before the answer is looked at, because an empty answer means "no
    // objection" only when the check could run.
    if (!st) {
        st.show(appPrompter());
        return;
    }
    if (!adjusted.isEmpty()) {
        appPrompter().message(adjusted, kTitleValidation, MsgIcon::Information);
        return;
    }
    // Nothing is written here; the caller takes breakUp() after the dialog is accepted.
    accept();
}

// If the totals are refused the base method is not called and the window stays open. The line
// check and the check against other documents belong to Ok and are not made here.
void frmOpBalDEt::reject() {
    if (totalAccepted()) QDialog::reject();
}

}  // namespace hal

#include "moc_opening_breakup_screen.cpp"
