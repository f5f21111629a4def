/*
 * Describes the payment and receipt vouchers as data: document id, texts, grid layout and the
 * switches that tell the two apart. Each description is built on the first call and then shared,
 * and voucherKindOf finds one by its document id. The rest adds up a voucher's lines and forms the
 * text keys for payee and voucher photos.
 */
#include "accounts/voucher_model.h"

namespace hal::vouchers {

// Lines stand on the side opposite the voucher's own account: a payment with effect "2" has lines
// of "1", a receipt with "1" has lines of "2". Any own effect other than "1" gives "1".
QString VoucherKind::lineEffect() const {
    return ownEffect == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
}

// The static is filled once and lives until the program ends, so references and pointers to it
// stay valid. Fields not set here keep the defaults of VoucherKind.
const VoucherKind& paymentKind() {
    static const VoucherKind k = [] {
        VoucherKind v;
        v.docId = 68;
        v.classCode = QStringLiteral("PMNT");
        v.screenName = QStringLiteral("frmPayVchrVQ");
        v.caption = QStringLiteral("Payment Voucher (VQ)");
        v.ownEffect = QStringLiteral("2");
        v.ownGroupTypes = {QStringLiteral("CASH"), QStringLiteral("BANK")};
        v.ownLabel = QStringLiteral("Pay By Account :");
        // The bars separate the grid's columns, eleven here, from Sr. at 0 to Grp Type at 10.
        v.gridFormat = QStringLiteral(
            "Sr.|Acct. Code     |Paid to                                                           "
            "      |>Balance Amount     |>Debit Amount            |Under Acct. Code|Under Account "
            "Name                  |Balance Amount|Act Id|Under Act Id|Grp Type");
        v.zeroAmountMessage = QStringLiteral("Debit Amount should not be zero.");
        v.noLineMessage = QStringLiteral("Enter atleast one debit transaction.");
        v.savedMessage = QStringLiteral("Voucher Saved.");
        v.emptySearchMessage = QStringLiteral("There is no Payment Voucher (VQ).");
        v.payeeCaption = QStringLiteral("Payed To.:");
        v.payeeName = QStringLiteral("txtPayTo");
        v.refusesRepeatedAccount = true;
        v.billWiseLines = true;
        v.logsActivity = true;
        v.defaultNarration = true;
        v.cheque = true;
        v.chequeUnique = true;
        v.cashControl = true;
        v.photos = true;
        v.chequePrint = true;
        v.printDecide = 1;
        v.screenHeight = 9090;
        return v;
    }();
    return k;
}

// Built like paymentKind, with the own account on the other side. Switches that only the payment
// sets, such as billWiseLines and photos, keep their defaults here.
const VoucherKind& receiptKind() {
    static const VoucherKind k = [] {
        VoucherKind v;
        v.docId = 67;
        v.classCode = QStringLiteral("RCPT");
        v.screenName = QStringLiteral("frmRecVchrVQ");
        v.caption = QStringLiteral("Receipt Voucher (VQ)");
        v.ownEffect = QStringLiteral("1");
        v.ownGroupTypes = {QStringLiteral("CASH"), QStringLiteral("BANK")};
        v.ownLabel = QStringLiteral("Received By Account :");
        v.gridFormat = QStringLiteral(
            "Sr.|Acct. Code     |Received from Account                                           "
            "   |>Balance Amount     |>Credit Amount            |Act Id|Under Act Id|Grp Type");
        // These positions must follow gridFormat above: Acct. Code is 1, Credit Amount 4, Act Id
        // 5, Under Act Id 6 and Grp Type 7. The three -1 stand for the under-account code, name
        // and balance, which the payment grid has and this one lacks. The closing 8 equals the
        // number of columns.
        v.columns = VoucherColumns{1, 2, 3, 4, -1, -1, -1, 5, 6, 7, 8};
        v.zeroAmountMessage = QStringLiteral("Credit Amount should not be zero.");
        v.noLineMessage = QStringLiteral("Enter atleast one credit transaction.");
        v.savedMessage = QStringLiteral("Voucher Saved.");
        v.emptySearchMessage = QStringLiteral("There is no Receipt Voucher (VQ).");
        v.payeeCaption = QStringLiteral("Received From");
        v.payeeName = QStringLiteral("txtRecFrm");
        v.refusesRepeatedAccount = true;
        v.cheque = true;
        v.drawnBank = true;
        v.showsDrilled = true;  // a drilled receipt is shown too (it used to open empty)
        v.printDecide = 0;
        v.screenHeight = 7245;
        return v;
    }();
    return k;
}

// 68 gives the payment and 67 the receipt. Any other id gives null, so the result needs a test
// before use.
const VoucherKind* voucherKindOf(int docId) {
    for (const VoucherKind* k : {&paymentKind(), &receiptKind()})
        if (k->docId == docId) return k;
    return nullptr;
}

// A voucher without lines totals zero.
Money Voucher::total() const {
    Money sum;
    for (const VoucherLine& l : lines) sum += l.amt;
    return sum;
}

QString payeePhotoKey(int companyId, long long actId) {
    return QString::number(companyId) + QString::number(actId);
}

// The prefix is trimmed, so padding around it does not change the key.
QString voucherPhotoKey(int companyId, int yearId, int docId, const QString& prefix,
                        long long docNo) {
    return QString::number(companyId) + QString::number(yearId) + QString::number(docId) +
           prefix.trimmed() + QString::number(docNo);
}

}  // namespace hal::vouchers
