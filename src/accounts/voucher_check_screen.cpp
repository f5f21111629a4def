/*
 * Shows the result of CheckVoucherTotals as a list, one row for each voucher and a total row at
 * the end. Nothing is read when the window opens; each press of cmdShow clears the list and runs
 * the check again on the session's company and year. Rows whose amounts differ get a red line
 * total, a remark and the difference.
 */
#include "accounts/voucher_check_screen.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "accounts/voucher_check.h"
#include "core/values.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {

// The values are column indexes and must keep the order of the headings and widths given in the
// constructor. A new column needs a change in all three places and in the loop bound of 9.
enum TallyColumn { Date, DocNo, Type, Particulars, File1Amt, File2Amt, Remark, TrnId, DiffAmt };

}  // namespace

FrmTallyActAmt::FrmTallyActAmt(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("FrmTallyActAmt"));
    setWindowTitle(QStringLiteral("Tally Account's Amount"));
    kit::place(this, 0, 1000, 11910, 7020);
    closeOnEscape(this);
    LVWActT = kit::list(
        this, QStringLiteral("LVWActT"),
        {QStringLiteral("Date"), QStringLiteral("Doc No"), QStringLiteral("Type"),
         QStringLiteral("Particulars"), QStringLiteral("File1.Amt"), QStringLiteral("File2.Amt"),
         QStringLiteral("Remark"), QStringLiteral("TrnId"), QStringLiteral("Diff Amt")});
    const int widths[] = {1100, 1200, 750, 3000, 1400, 1400, 1700, 1000, 1500};
    for (int i = 0; i < 9; ++i) LVWActT->setColumnWidth(i, kit::twips(widths[i]));
    LVWActT->headerItem()->setTextAlignment(File1Amt, Qt::AlignRight);
    LVWActT->headerItem()->setTextAlignment(File2Amt, Qt::AlignRight);
    pg = kit::named<QProgressBar>(this, QStringLiteral("pg"));
    // A range of 0 to 1 at value 0 draws an empty bar; in Qt a range of 0 to 0 would show a moving
    // busy indicator instead.
    pg->setRange(0, 1);
    pg->setValue(0);
    cmdShow = kit::button(this, QStringLiteral("cmdShow"), QStringLiteral("S&how"));
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pg, 1);
    buttons->addWidget(cmdShow);
    buttons->addWidget(cmdOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LVWActT);
    layout->addLayout(buttons);
    connect(cmdShow, &QPushButton::clicked, this, &FrmTallyActAmt::cmdShow_Click);
    connect(cmdOk, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void FrmTallyActAmt::cmdShow_Click() {
    // Without this a second press would add its rows below those of the first, total row included.
    LVWActT->clear();
    const VoucherTotals check = CheckVoucherTotals(session_);
    if (check.failed)
        appPrompter().message(QStringLiteral("(Showing) ") + check.error.description +
                                  QString::number(check.error.number) + check.error.source,
                              QStringLiteral("Informatino message"));
    // Without a document the bar keeps its state.
    if (!check.rows.isEmpty()) pg->setRange(0, int(check.rows.size()));
    // The texts fill the first six columns in the order of TallyColumn. Remark and DiffAmt are set
    // only for a voucher that does not match.
    for (const VoucherCheckRow& r : check.rows) {
        auto* item = new kit::ListItem(
            LVWActT, QStringList{r.docDate.toString(QStringLiteral("dd-MM-yyyy")), r.docNo, r.type,
                                 r.particulars, r.headerAmount.toString(), r.lineTotal.toString()});
        item->setTextAlignment(File1Amt, Qt::AlignRight);
        item->setTextAlignment(File2Amt, Qt::AlignRight);
        // The difference reads as the plain number it is (100, 0.5), not
        // in the two-decimal form of the amounts beside it.
        if (!r.matches()) {
            item->setForeground(File2Amt, Qt::red);
            item->setText(Remark, kAmountNotMatching);
            item->setText(DiffAmt, PlainNumber(r.difference().toDouble()));
        }
    }
    if (!check.rows.isEmpty()) pg->setValue(pg->maximum());
    // Added in every case, so a year without vouchers still shows a total row.
    auto* total = new kit::ListItem(
        LVWActT, QStringList{QString(), QString(), QString(), QStringLiteral("Total "),
                             check.headerTotal.toString(), check.lineTotal.toString()});
    total->setTextAlignment(File1Amt, Qt::AlignRight);
    total->setTextAlignment(File2Amt, Qt::AlignRight);
    // Compares the two sums, not the rows. One voucher 5 over and another 5 under leave the totals
    // equal, so this row stays unmarked while both vouchers are marked above. Otherwise
    // differenceTotal equals the header total less the line total, as matching rows add nothing to
    // it.
    if (!check.totalMatches()) {
        total->setForeground(File2Amt, Qt::red);
        total->setText(Remark, kTotalNotMatching);
        total->setText(DiffAmt, PlainNumber(check.differenceTotal.toDouble()));
    }
    // font returns a copy, so the bold version has to be set again on each column from Date to
    // Remark.
    QFont bold = total->font(0);
    bold.setBold(true);
    for (int c = Date; c <= Remark; ++c) total->setFont(c, bold);
}

}  // namespace hal

#include "moc_voucher_check_screen.cpp"
