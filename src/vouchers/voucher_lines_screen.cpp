#include "vouchers/voucher_lines_screen.h"

#include <QKeyEvent>

#include "core/shown.h"
#include "core/values.h"
#include "platform/prompter.h"

namespace hal {

using namespace vouchers;

VoucherLinesGrid::VoucherLinesGrid(Session& session, const VoucherKind& kind, Prompter& prompter,
                                   EntryGrid* grid, Hooks hooks)
    : session_(session), kind_(kind), prompter_(prompter), grid_(grid), hooks_(std::move(hooks)) {
    EntryGrid* g = grid_;
    const VoucherColumns& c = kind_.columns;
    g->setFormatString(kind_.gridFormat);
    g->setListsDropDown(true);
    for (int col = 1; col < c.count; ++col) g->setColumnKind(col, CellKind::Locked);
    g->setColumnKind(c.code, CellKind::Text);
    g->setColumnKind(c.name, CellKind::List);
    // The amount cell takes what the header's amount box takes: the point,
    // the slash and the digits; any other key opens it empty. Each of those
    // keys stands as typed: a text that is no figure reads as 0, which the
    // amount's check refuses at Enter with the editor left open.
    const QString amountKeys = QStringLiteral("./0123456789");
    CellEditing amount;
    amount.kind = CellKind::Numeric;
    amount.accepts = amountKeys;
    amount.seeds = amountKeys;
    amount.holdsFigure = false;
    // The amount is typed from the right, as the column shows it.
    amount.typesRight = true;
    g->setColumnEditing(c.amount, amount);
    g->setEditorName(c.code, QStringLiteral("txtGrid"));
    g->setEditorName(c.amount, QStringLiteral("txtGrid"));
    g->setEditorName(c.name, QStringLiteral("cmbAct"));
    g->setListItems(c.name, shownRead(prompter_, [&](WriteResult& st) {
                        return accountNames(session_, {}, {QStringLiteral("PERS")}, st);
                    }));
    // Hidden: under-account cells (no new line takes one), ids and group types.
    for (int col = c.amount + 1; col < c.count; ++col) g->setColumnHidden(col, true);
    g->rowFilled = [this](int row) { return account(row) > 0; };
    g->keyCheck = [this](int row, int column, const QKeyEvent& key) {
        return keyAllowed(row, column, key);
    };
    g->commitCheck = [this](int row, int column, QString& text) {
        return commitCell(row, column, text);
    };
    g->rowCheck = [this](int row) { return rowCheck(row); };
    // A voucher that is only shown takes no key, Enter included: the
    // cursor stays where the clerk put it.
    g->enterIgnored = [this] { return !hooks_.entering(); };
    // Leaving the lines for another control checks the line the cursor is
    // on, as moving to another line does.
    g->checkRowOnLeaving();
    // Enter on the name of a line without account ends the lines: the focus
    // goes on to the narration.
    if (kind_.enterLeavesEmptyLine)
        g->enterLeaves = [this](int row, int column) {
            return hooks_.entering() && column == kind_.columns.name && account(row) <= 0;
        };
    g->resetRows();
}

VoucherLinesGrid::~VoucherLinesGrid() {
    grid_->rowFilled = nullptr;
    grid_->keyCheck = nullptr;
    grid_->commitCheck = nullptr;
    grid_->rowCheck = nullptr;
    grid_->enterLeaves = nullptr;
    grid_->enterIgnored = nullptr;
}

void VoucherLinesGrid::show(const QList<VoucherLine>& lines, const QDate& date) {
    const VoucherColumns& c = kind_.columns;
    EntryGrid* g = grid_;
    g->setRows(int(lines.size()) + 1);
    for (int i = 0; i < lines.size(); ++i) {
        const VoucherLine& l = lines[i];
        const auto a = shownRead(
            prompter_, [&](WriteResult& st) { return accountById(session_, l.actId, st); });
        g->setText(i, c.code, a ? a->code : QString());
        g->setText(i, c.name, a ? a->name : QString());
        if (date.isValid()) {
            g->setText(i, c.balance, balanceText(session_, l.actId, date));
            g->setText(i, c.amount, FormatAmount(l.amt.toDouble(), 2));
        }
        g->setText(i, c.actId, QString::number(l.actId));
        g->setText(i, c.underActId, QString::number(l.underActId));
        g->setText(i, c.grpType, l.grpType);
        if (c.underCode >= 0 && l.underActId > 0) {
            const auto u = shownRead(prompter_, [&](WriteResult& st) {
                return accountById(session_, l.underActId, st);
            });
            g->setText(i, c.underCode, u ? u->code : QString());
            g->setText(i, c.underName, u ? u->name : QString());
            g->setText(i, c.underBalance, balanceText(session_, l.underActId, date));
        }
    }
    showTotal();
}

QList<VoucherLine> VoucherLinesGrid::lines() const {
    const VoucherColumns& c = kind_.columns;
    QList<VoucherLine> lines;
    for (int r = 0; r < grid_->rows(); ++r) {
        if (account(r) <= 0) continue;
        VoucherLine l;
        l.actId = account(r);
        l.underActId = grid_->text(r, c.underActId).toLongLong();
        l.grpType = grid_->text(r, c.grpType);
        l.amt = Money::fromDouble(typedAmount(grid_->text(r, c.amount)));
        lines << l;
    }
    return lines;
}

long long VoucherLinesGrid::account(int row) const {
    return grid_->text(row, kind_.columns.actId).toLongLong();
}

bool VoucherLinesGrid::holds(long long actId) const {
    for (int r = 0; r < grid_->rows(); ++r)
        if (account(r) == actId) return true;
    return false;
}

void VoucherLinesGrid::showSideOf(const QString& ownEffect) {
    const QString lines =
        ownEffect == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
    grid_->model()->setHeaderData(kind_.columns.amount, Qt::Horizontal, amountColumnTitle(lines));
}

// The voucher's line a grid row holds (the rows with an account); -1 for a
// row without one.
int VoucherLinesGrid::lineOfRow(int row) const {
    if (account(row) <= 0) return -1;
    int line = 0;
    for (int r = 0; r < row; ++r)
        if (account(r) > 0) ++line;
    return line;
}

bool VoucherLinesGrid::keyAllowed(int row, int column, const QKeyEvent&) {
    // A voucher that is only shown takes no key.
    if (!hooks_.entering()) return false;
    if (hooks_.amountsOnly() && column != kind_.columns.amount) return false;
    if (column > kind_.columns.name && account(row) <= 0) {
        prompter_.message(QStringLiteral("Please select the Account first."), kTitleValidation,
                          MsgIcon::Information);
        return false;
    }
    return true;
}

CommitAnswer VoucherLinesGrid::commitCell(int row, int column, QString& text) {
    const VoucherColumns& c = kind_.columns;
    if (column == c.code) return commitAccount(row, AccountBy::Code, text);
    if (column == c.name) return commitAccount(row, AccountBy::Name, text);
    if (column == c.amount) return commitAmount(row, text);
    return CommitAnswer::Write;
}

// The account of a line by its code or name: refused when unknown, the own
// account or (payment, receipt) another line's; an empty entry empties the
// line and removes it unless it is the empty last row.
CommitAnswer VoucherLinesGrid::commitAccount(int row, AccountBy by, QString& text) {
    const VoucherColumns& c = kind_.columns;
    EntryGrid* g = grid_;
    if (text.trimmed().isEmpty()) {
        clearLine(row);
        if (row < g->rows() - 1) g->removeGridRow(row);
        showTotal();
        // An emptied code moves on to the name, as a code taken does; an
        // emptied name keeps the cursor where it is.
        return by == AccountBy::Code ? CommitAnswer::Done : CommitAnswer::Stay;
    }
    const auto a = shownRead(prompter_, [&](WriteResult& st) {
        return findAccount(session_, by, text, {}, {QStringLiteral("PERS")}, st);
    });
    if (!a) {
        prompter_.message(by == AccountBy::Code ? kNoAccountWithCode : kNoAccountWithName,
                          kTitleValidation, MsgIcon::Exclamation);
        return CommitAnswer::Refuse;
    }
    Voucher v = hooks_.voucher();
    // The line of the row, for the refusal's "another row"; a new row's after
    // the lines.
    const int line = lineOfRow(row);
    if (auto refusal =
            lineAccountRefusal(kind_, v, line < 0 ? int(v.lines.size()) : line, a->actId)) {
        refusal->message.showOn(prompter_);
        return CommitAnswer::Refuse;
    }
    g->setText(row, c.actId, QString::number(a->actId));
    g->setText(row, c.code, by == AccountBy::Code ? text : a->code);
    g->setText(row, c.name, by == AccountBy::Name ? text : a->name);
    g->setText(row, c.balance, balanceText(session_, a->actId, hooks_.date()));
    g->setText(row, c.grpType, a->grpType);
    if (c.underCode >= 0) {
        g->setText(row, c.underCode, QString());
        g->setText(row, c.underName, QString());
    }
    g->setText(row, c.underActId, QString());
    g->ensureEmptyLastRow();
    hooks_.accountTaken();
    return CommitAnswer::Done;
}

CommitAnswer VoucherLinesGrid::commitAmount(int row, QString& text) {
    // An editor the clerk emptied only closes: the line keeps its amount.
    if (text.trimmed().isEmpty()) return CommitAnswer::Stay;
    const double value = typedAmount(text);
    if (value <= 0) return CommitAnswer::Refuse;
    const Money amount = Money::fromDouble(value);
    if (kind_.cashControl) {
        if (const WriteResult st = CheckCash(session_, hooks_.voucher(), lineOfRow(row), amount);
            !st) {
            st.show(prompter_);
            return CommitAnswer::Refuse;
        }
    }
    grid_->setText(row, kind_.columns.amount, FormatAmount(amount.toDouble(), 2));
    showTotal();
    // The amount ends the line: the grid goes on to the next one.
    return CommitAnswer::Done;
}

bool VoucherLinesGrid::rowCheck(int row) {
    if (account(row) <= 0) return true;
    const Voucher v = hooks_.voucher();
    if (auto refusal = lineRowRefusal(kind_, v, v.lines.value(lineOfRow(row)))) {
        refusal->message.showOn(prompter_);
        return false;
    }
    return true;
}

void VoucherLinesGrid::clearLine(int row) {
    for (int col = 1; col < kind_.columns.count; ++col) grid_->setText(row, col, QString());
}

void VoucherLinesGrid::showTotal() {
    Money total;
    for (const VoucherLine& l : lines()) total += l.amt;
    hooks_.totalChanged(total);
}

}  // namespace hal
