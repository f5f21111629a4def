#include "accounts/opening_balance_screen.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/accounts_screens.h"
#include "accounts/bill_adjust_screen.h"
#include "accounts/opening_breakup_screen.h"
#include "accounts/opening_register_screen.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {
const QString kTitleRepeat = QStringLiteral("Validatino message");
}

FrmOpenBal::FrmOpenBal(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("FrmOpenBal"));
    setWindowTitle(QStringLiteral("Account Opening Balance"));
    setStartingSize(this, 10500, 6600);
    asksOwnCloseQuestion(this);
    buildGrid();
    txtOpStkVal = kit::textBox(this, QStringLiteral("txtOpStkVal"));
    lblDrTotal = kit::label(this, QStringLiteral("lblDrTotal"));
    lblCrTotal = kit::label(this, QStringLiteral("lblCrTotal"));
    lblOpDiffAct = kit::label(this, QStringLiteral("lblOpDiffAct"),
                              QStringLiteral("Opening Balance Differnce"));
    lblOpDiff = kit::label(this, QStringLiteral("lblOpDiff"));
    CmdSave = kit::button(this, QStringLiteral("CmdSave"), QStringLiteral("&Save"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    cmdPrint = kit::button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    cmdGetStkVal =
        kit::button(this, QStringLiteral("cmdGetStkVal"), QStringLiteral("&Get Op. Stock Value"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Fg, 0, 0, 1, 4);
    grid->addWidget(kit::label(this, QStringLiteral("lblStk"), QStringLiteral("Stock Value :")), 1,
                    0);
    grid->addWidget(txtOpStkVal, 1, 1);
    grid->addWidget(cmdGetStkVal, 1, 2);
    grid->addWidget(kit::label(this, QStringLiteral("lblDr"), QStringLiteral("Dr Total :")), 2, 0);
    grid->addWidget(lblDrTotal, 2, 1);
    grid->addWidget(kit::label(this, QStringLiteral("lblCr"), QStringLiteral("Cr Total :")), 2, 2);
    grid->addWidget(lblCrTotal, 2, 3);
    grid->addWidget(lblOpDiffAct, 3, 0);
    grid->addWidget(lblOpDiff, 3, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdSave, cmdPrint, cmdClose}) buttons->addWidget(b);
    grid->addLayout(buttons, 4, 0, 1, 4);
    grid->setRowStretch(0, 1);

    connect(CmdSave, &QPushButton::clicked, this, &FrmOpenBal::CmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &FrmOpenBal::cmdClose_Click);
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        auto* report = new RptOpBal(session_);
        report->setWindowModality(Qt::ApplicationModal);
        report->setAttribute(Qt::WA_DeleteOnClose);
        report->show();
    });
    connect(cmdGetStkVal, &QPushButton::clicked, this, [this] {
        txtOpStkVal->setText(shownRead(
            appPrompter(), [&](WriteResult& st) { return GetOpeningStockValue(session_, st); }));
    });
    connect(txtOpStkVal, &QLineEdit::textChanged, this, [this] { RecalcOpeningTotals(); });

    EnsureReservedAccounts(session_).show(appPrompter());
    txtOpStkVal->setText(
        shownRead(appPrompter(), [&](WriteResult& st) { return StoredStockValue(session_, st); }));
    LoadOpeningGrid();
    lblOpDiffAct->setText(shownRead(appPrompter(), [&](WriteResult& st) {
        return AccountName(session_, kOpeningDifferenceAccount, st);
    }));
}

void FrmOpenBal::buildGrid() {
    Fg = kit::named<EntryGrid>(this, QStringLiteral("Fg"));
    Fg->setFormatString(QStringLiteral(
        "Sr.|Act.Code      |Account Name                            |>Opening Balance  |Dr/Cr  "
        "|Remark                        |ActId|OpBalId|Mark"));
    // The account list stays open over its cell when left, until Enter.
    CellEditing name;
    name.kind = CellKind::List;
    name.staysOnLeave = true;
    Fg->setColumnEditing(ColName, name);
    Fg->setListsDropDown(true);
    Fg->setColumnEditing(ColAmount, {CellKind::Numeric, QStringLiteral(".0123456789"),
                                     QStringLiteral(".0123456789"), 0});
    Fg->setColumnKind(ColSide, CellKind::List);
    Fg->setListItems(ColSide, {QStringLiteral("Dr"), QStringLiteral("Cr")});
    for (int c = ColActId; c <= ColMark; ++c) {
        Fg->setColumnKind(c, CellKind::Locked);
        Fg->setColumnHidden(c, true);
    }
    Fg->setEditorName(ColCode, QStringLiteral("txtGrid"));
    Fg->setEditorName(ColName, QStringLiteral("cmbAct"));
    Fg->setEditorName(ColAmount, QStringLiteral("txtGrid"));
    Fg->setEditorName(ColSide, QStringLiteral("cmbDrCr"));
    Fg->setEditorName(ColRemark, QStringLiteral("txtGrid"));
    Fg->setFont(QFont(QStringLiteral("Verdana")));
    Fg->listItems = [this](int, int column) {
        if (column == ColSide) return QStringList{QStringLiteral("Dr"), QStringLiteral("Cr")};
        QStringList names;
        for (const AccountRef& a : AccountList(session_)) names << a.name;
        return names;
    };
    Fg->rowFilled = [this](int row) { return !Fg->text(row, ColActId).isEmpty(); };
    // Enter on the name of a row without an account moves on out of the
    // grid.
    Fg->enterLeaves = [this](int row, int column) {
        return column == ColName && Fg->text(row, ColActId).isEmpty();
    };
    Fg->keyCheck = [this](int row, int column, const QKeyEvent&) {
        if (column > ColName && Fg->text(row, ColActId).isEmpty()) {
            appPrompter().message(kSelectAccountFirst, kTitleValidation, MsgIcon::Information);
            return false;
        }
        changed_ = true;
        return true;
    };
    Fg->commitCheck = [this](int row, int column, QString& text) {
        return commit(row, column, text);
    };
    connect(Fg, &EntryGrid::cellCommitted, this, [this](int row, int column) {
        if (column == ColAmount || column == ColSide) RecalcOpeningTotals();
        if (column == ColSide) showBreakUp(row);
    });
}

void FrmOpenBal::LoadOpeningGrid() {
    WriteResult read;
    const QList<OpeningLine> lines = hal::LoadOpeningGrid(session_, read);
    read.show(appPrompter());
    Fg->setRows(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const OpeningLine& l = lines[r];
        Fg->setText(r, ColCode, l.code);
        Fg->setText(r, ColName, l.name);
        Fg->setText(r, ColAmount, l.amount);
        Fg->setText(r, ColSide, l.side);
        Fg->setText(r, ColRemark, l.remark);
        Fg->setText(r, ColActId, QString::number(l.actId));
        Fg->setText(r, ColOpBalId, QString::number(l.opBalId));
        Fg->setText(r, ColMark, l.breakUp ? QStringLiteral("1") : QString());
    }
    Fg->appendRow();
    changed_ = false;
    RecalcOpeningTotals();
}

QList<OpeningLine> FrmOpenBal::gridLines() const {
    QList<OpeningLine> lines;
    for (int r = 0; r < Fg->rows() - 1; ++r) {
        OpeningLine l;
        l.actId = Fg->text(r, ColActId).toLongLong();
        l.code = Fg->text(r, ColCode);
        l.name = Fg->text(r, ColName);
        l.amount = Fg->text(r, ColAmount);
        l.side = Fg->text(r, ColSide);
        l.remark = Fg->text(r, ColRemark);
        l.opBalId = Fg->text(r, ColOpBalId).toLongLong();
        l.breakUp = Fg->text(r, ColMark) == QLatin1String("1");
        lines.append(l);
    }
    return lines;
}

void FrmOpenBal::RecalcOpeningTotals() {
    const OpeningTotals t = hal::RecalcOpeningTotals(gridLines(), txtOpStkVal->text());
    lblDrTotal->setText(t.debit.toString());
    lblCrTotal->setText(t.credit.toString());
    lblOpDiff->setText(t.differenceText());
}

CommitAnswer FrmOpenBal::commit(int row, int column, QString& text) {
    switch (column) {
        case ColCode:
            return commitCode(row, text);
        case ColName:
            return commitName(row, text);
        case ColAmount:
            if (text.isEmpty()) text = QStringLiteral("0");
            return CommitAnswer::Write;
        case ColSide:
            text = text.trimmed().startsWith(QLatin1Char('C'), Qt::CaseInsensitive)
                       ? QStringLiteral("Cr")
                       : QStringLiteral("Dr");
            return CommitAnswer::Write;
        case ColRemark:
            return text.isEmpty() ? CommitAnswer::Done : CommitAnswer::Write;
        default:
            return CommitAnswer::Write;
    }
}

CommitAnswer FrmOpenBal::commitCode(int row, QString& text) {
    if (text.trimmed().isEmpty()) {
        if (row < Fg->rows() - 1) {
            removeRow(row);
            return CommitAnswer::Stay;
        }
        Fg->setText(row, ColName, QString());
        Fg->setText(row, ColActId, QString());
        text.clear();
        return CommitAnswer::Write;
    }
    const std::optional<AccountRef> a = AccountByCode(session_, text);
    if (!a) {
        appPrompter().message(kNoAccountWithCode, kTitleValidation, MsgIcon::Information);
        return CommitAnswer::Refuse;
    }
    Fg->setText(row, ColActId, QString::number(a->actId));
    Fg->setText(row, ColName, a->name);
    showHeldSide(row);
    return CommitAnswer::Write;
}

CommitAnswer FrmOpenBal::commitName(int row, QString& text) {
    if (text.trimmed().isEmpty()) {
        Fg->setText(row, ColActId, QString());
        Fg->setText(row, ColCode, QString());
        text.clear();
        return CommitAnswer::Write;
    }
    const std::optional<AccountRef> a = AccountByName(session_, text);
    if (!a) {
        if (appPrompter().confirm(AccountNotFoundQuestion(text)))
            AddPartyAccount(this, session_, text, PartyFrom::OtherDocument);
        return CommitAnswer::Refuse;
    }
    if (const int other = CheckAccountRepeat(gridLines(), row, a->actId)) {
        appPrompter().message(AccountRepeatMessage(other), kTitleRepeat, MsgIcon::Information);
        return CommitAnswer::Refuse;
    }
    Fg->setText(row, ColActId, QString::number(a->actId));
    Fg->setText(row, ColCode, a->code);
    showHeldSide(row);
    return CommitAnswer::Write;
}

void FrmOpenBal::showHeldSide(int row) {
    // A line without a side counts as a debit: it shows so from the moment
    // it has an account, not only once saved and read back.
    if (Fg->text(row, ColSide).isEmpty()) Fg->setText(row, ColSide, QStringLiteral("Dr"));
}

void FrmOpenBal::removeRow(int row) {
    Fg->removeGridRow(row);
    RecalcOpeningTotals();
}

void FrmOpenBal::showBreakUp(int row) {
    const long long actId = Fg->text(row, ColActId).toLongLong();
    if (!actId) return;
    frmOpBalDEt window(session_, this);
    window.setOpening(actId, Fg->text(row, ColName), TypedAmount(Fg->text(row, ColAmount)),
                      Fg->text(row, ColSide));
    const auto staged = breakUps_.find(actId);
    window.DispInfo(staged == breakUps_.end() ? nullptr : &staged.value());
    if (window.exec() == QDialog::Accepted) {
        // A window confirmed without lines, on an account that had none,
        // leaves nothing to write.
        const BreakUp confirmed = window.breakUp();
        if (!confirmed.items.isEmpty() || !confirmed.removedIds.isEmpty() ||
            staged != breakUps_.end())
            breakUps_.insert(actId, confirmed);
        if (window.billsTotal() > Money()) Fg->setText(row, ColMark, QStringLiteral("1"));
    }
    Fg->setFocus();
}

void FrmOpenBal::CmdSave_Click() {
    Fg->closeEditor();
    OpeningBook book;
    book.lines = gridLines();
    book.stockValue = txtOpStkVal->text();
    book.breakUps = breakUps_;
    BillWiseAnswers answers;
    if (billAdjustmentsAsked()) {
        WriteResult read;
        const QList<AdjustmentGrid> grids = OpeningAdjustmentGrids(session_, book, read);
        read.show(appPrompter());
        if (!read) return;
        AskBillWiseAdjustments(this, grids, answers);
    }
    const BillWiseAnswerScope scope(answers);
    const WriteResult st = SaveOpeningBalances(session_, book);
    st.show(appPrompter(), st.refusal.isEmpty() ? kTitleInformation : kTitleValidation);
    if (!st) return;
    appPrompter().message(kOpeningRecordsSaved, kTitleInformation, MsgIcon::Information);
    changed_ = false;
    closing_ = true;
    closeScreen(this);
}

bool FrmOpenBal::askToSave(bool typedOnly) {
    // "C&lose" asks over keys typed into the grid alone: a changed stock
    // value is dropped without a word. Escape and the close box also ask
    // over any line or stock value that differs from what was loaded.
    if (!changed_ && (typedOnly || !holdsUnsavedWork(this))) return true;
    switch (appPrompter().message(kSaveChangesQuestion, kTitleConfirmation, MsgIcon::Question,
                                  MsgButtons::YesNoCancel)) {
        case MsgAnswer::Yes:
            CmdSave_Click();
            return false;  // a successful save closes the window itself
        case MsgAnswer::Cancel:
            return false;
        default:
            return true;
    }
}

void FrmOpenBal::cmdClose_Click() {
    if (!askToSave(true)) return;
    closing_ = true;
    closeScreen(this);
}

void FrmOpenBal::closeEvent(QCloseEvent* event) {
    if (!closing_ && !askToSave(false)) {
        event->ignore();
        return;
    }
    closing_ = true;
    QWidget::closeEvent(event);
}

}  // namespace hal

#include "moc_opening_balance_screen.cpp"
