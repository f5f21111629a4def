/*
 * Builds and runs the list from which a saved voucher is chosen. PickVoucher reads the rows of one
 * document type, turns them into text cells and hands them, with a layout, to the shared picker,
 * whose answer it returns. The layout and the cells are built apart, so both must be given the
 * same VoucherPicker and keep the same column order.
 */
#include "vouchers/voucher_search_screen.h"

#include <QHash>

#include "core/result_notes.h"
#include "core/shown.h"

namespace hal::vouchers {

namespace {

// The picker selects the table and the document type the message: 67 has one only under
// WithAccount, 15 only under the older picker, 62 under both. A type missing from the selected
// table gives an empty string.
QString emptyMessage(int docId, VoucherPicker picker) {
    static const QHash<int, QString> withAccount = {
        {62, QStringLiteral("There is no Cash Deposited.")},
        {63, QStringLiteral("There is no Cash Withdrawal.")},
        {67, QStringLiteral("There is no Receipt Voucher (VQ).")},
        {68, QStringLiteral("There is no Payment Voucher (VQ).")},
        {69, QStringLiteral("There is no Journal Voucher (VQ).")},
        {70, QStringLiteral("There is no Debit Note (VQ).")},
        {71, QStringLiteral("There is no Credit Note (VQ).")}};
    static const QHash<int, QString> older = {{15, QStringLiteral("There is no Receipt Voucher.")},
                                              {16, QStringLiteral("There is no Payment Voucher.")},
                                              {62, QStringLiteral("There is no Cash Deposited.")},
                                              {63, QStringLiteral("There is no Cash Withdrawal.")},
                                              {64, QStringLiteral("There is no Journal Voucher.")},
                                              {65, QStringLiteral("There is no Debit Note.")},
                                              {66, QStringLiteral("There is no Credit Note.")}};
    return (picker == VoucherPicker::WithAccount ? withAccount : older).value(docId);
}

}  // namespace

SearchPickLayout voucherSearchLayout(int docId, VoucherPicker picker) {
    SearchPickLayout l;
    const bool account = picker == VoucherPicker::WithAccount;
    l.objectName = account ? QStringLiteral("frmSearchVchrVQ") : QStringLiteral("frmSearchVchr");
    l.caption = QStringLiteral("Search for Voucher");
    l.titles = {QStringLiteral("Voucher No"), QStringLiteral("Voucher Date"),
                QStringLiteral("Vchr Id"), QStringLiteral("Date")};
    l.widthsTwips = {account ? 1800 : 2500, 1500, 0, 0};
    l.widthTwips = account ? 8565 : 4755;
    l.heightTwips = account ? 6450 : 6060;
    l.leftTwips = 3700;
    l.topTwips = 1500;
    // Ok answers the row last clicked or walked to; a typed letter that
    // moves the highlight does not choose.
    l.answerChosenRow = true;
    l.enterAnswers = true;
    // The title, the width and, in voucherPickRows, the cell of the account are added under the
    // same condition; one without the others would leave the columns out of step.
    if (account) {
        l.titles << QStringLiteral("Account");
        l.widthsTwips << 4400;
    }
    // Voucher Date is ordered by the fourth cell. As text, 05/Jan/2018 would come before
    // 10/Dec/2017, while 2018/01/05 rightly follows 2017/12/10.
    l.sortedColumn = 1;
    l.sortKeyColumn = 3;
    l.emptyMessage = emptyMessage(docId, picker);
    l.emptyTitle = QStringLiteral("Search for Voucher");
    return l;
}

QList<SearchPickRow> voucherPickRows(const QList<VoucherSearchRow>& rows, VoucherPicker picker) {
    QList<SearchPickRow> out;
    for (const VoucherSearchRow& r : rows) {
        QStringList cells{r.docPref + QStringLiteral("  ") + QString::number(r.docNo),
                          r.docDate.toString(QStringLiteral("dd/MMM/yyyy")),
                          QString::number(r.file1Id),
                          r.docDate.toString(QStringLiteral("yyyy/MM/dd"))};
        if (picker == VoucherPicker::WithAccount) cells << r.account;
        // The id goes beside the cells as the row's answer, so it need not be read back from its
        // text.
        out << SearchPickRow{r.file1Id, cells};
    }
    return out;
}

long long PickVoucher(Session& session, int docId, VoucherPicker picker, Prompter& prompter,
                      QWidget* parent) {
    const QList<VoucherSearchRow> rows =
        shownRead(prompter, [&](WriteResult& st) { return searchVouchers(session, docId, st); });
    return frmSearchDoc::pick(voucherSearchLayout(docId, picker), voucherPickRows(rows, picker),
                              prompter, parent);
}

}  // namespace hal::vouchers
