/*
 * Edits the shares of the capital accounts in a grid and lets the dialog go once they add up to
 * 100. The list passed in stays unchanged in shares_; typed values live in the grid's cells, and
 * shares() reads them back over that list. setShare rewrites a cell and then the total. Both
 * buttons, Escape and the close box pass through CheckShareTotal, and leaving_ records that the
 * check has succeeded.
 */
#include "accounts/profit_share_screen.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/values.h"
#include "platform/control_kit.h"
#include "platform/entry_grid.h"
#include "platform/sql_functions.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {

enum Column { kSr, kName, kShare, kId };

}  // namespace

FrmProfitShrDist::FrmProfitShrDist(const QList<ProfitShare>& shares, QWidget* parent)
    : QDialog(parent), shares_(shares) {
    setObjectName(QStringLiteral("FrmProfitShrDist"));
    setWindowTitle(QStringLiteral("Profit Share Distribution"));
    Fg = new EntryGrid(this);
    Fg->setObjectName(QStringLiteral("Fg"));
    Fg->setFormatString(
        QStringLiteral("Sr.  |Account Name                        |>Share        |"));
    Fg->setColumnHidden(kId, true);
    Fg->setColumnKind(kName, CellKind::Locked);
    Fg->setColumnEditing(kShare, {CellKind::Numeric, QStringLiteral("0123456789."), {}, 0});
    Fg->setEditorName(kShare, QStringLiteral("txtShare"));
    Fg->setKeepsEmptyLastRow(false);
    Fg->setColumnKind(kId, CellKind::Locked);
    // Only the share of an account row is edited; the blank row takes none.
    Fg->keyCheck = [this](int row, int, const QKeyEvent&) { return row < shares_.size(); };
    // Enter with a text writes the share with two decimals and goes to the next
    // row; an empty editor leaves the cell as it was.
    Fg->commitCheck = [this](int row, int, QString& text) {
        if (text.isEmpty()) return CommitAnswer::Stay;
        // setShare writes the cell and moves the cursor itself, so the grid gets the answer Stay
        // here too.
        setShare(row, text);
        return CommitAnswer::Stay;
    };
    LblNet = kit::label(this, QStringLiteral("LblNet"));
    LblNet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CmdSave = kit::button(this, QStringLiteral("CmdSave"), QStringLiteral("&Save"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("Total"), this));
    foot->addWidget(LblNet);
    foot->addStretch();
    foot->addWidget(CmdSave);
    foot->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Fg);
    layout->addLayout(foot);
    resize(kit::twips(7000), kit::twips(4500));

    connect(CmdSave, &QPushButton::clicked, this, [this] {
        if (!CheckShareTotal()) return;
        // saved_ is what tells Save from Close, as both demand the same total. It is set before
        // accept() so that it is already true when the dialog ends.
        saved_ = true;
        leaving_ = true;
        accept();
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (!CheckShareTotal()) return;
        leaving_ = true;
        // The base class is called directly because the total was just checked; the dialog's own
        // reject() would check it again.
        QDialog::reject();
    });
    LoadProfitShares();
}

void FrmProfitShrDist::LoadProfitShares() {
    // One row per account and the blank row at the end.
    Fg->setRows(int(shares_.size()) + 1);
    // A row's number is also its index in shares_. shares() and setShare rely on this, so the rows
    // must not be sorted or removed.
    for (int row = 0; row < shares_.size(); ++row) {
        const ProfitShare& s = shares_[row];
        Fg->setText(row, kName, s.name);
        Fg->setText(row, kShare, FormatAmount(s.share, 2));
        Fg->setText(row, kId, QString::number(s.actId));
    }
    Fg->setText(int(shares_.size()), kSr, QString());
    showTotal();
    if (!shares_.isEmpty()) Fg->placeCursor(0, kShare);
}

QList<ProfitShare> FrmProfitShrDist::shares() const {
    QList<ProfitShare> out = shares_;
    // The ids, names and self flags come from shares_; the grid supplies nothing but the share.
    for (int row = 0; row < out.size(); ++row) out[row].share = accessVal(Fg->text(row, kShare));
    return out;
}

void FrmProfitShrDist::setShare(int row, const QString& typed) {
    if (row < 0 || row >= shares_.size() || typed.isEmpty()) return;
    // The cell has to be written before showTotal(), which adds up what the grid holds.
    Fg->setText(row, kShare, FormatAmount(accessVal(typed), 2));
    showTotal();
    // The blank row counts in rows(): with three accounts, an entry in row 2 moves the cursor to
    // row 3, where keyCheck takes no keys.
    if (row + 1 < Fg->rows()) Fg->placeCursor(row + 1, kShare);
}

void FrmProfitShrDist::showTotal() {
    LblNet->setText(ShareTotal(shares()).toString());
}

bool FrmProfitShrDist::CheckShareTotal() {
    // The qualifier is needed because the method hides the free function of the same name.
    if (const std::optional<Refusal> r = hal::CheckShareTotal(shares())) {
        showRefusal(this, appPrompter(), *r);
        return false;
    }
    return true;
}

// Escape and the close box check the total as Close does; a wrong total
// keeps the window open.
void FrmProfitShrDist::reject() {
    if (!CheckShareTotal()) return;
    leaving_ = true;
    QDialog::reject();
}

void FrmProfitShrDist::closeEvent(QCloseEvent* event) {
    // Once leaving_ is set the total is not checked, or a refusal shown, a second time.
    if (leaving_ || CheckShareTotal()) {
        leaving_ = true;
        event->accept();
        return;
    }
    event->ignore();
}

}  // namespace hal

#include "moc_profit_share_screen.cpp"
