/*
 * Builds the five voucher kinds as constant rows and works out which side of a voucher is debited
 * and which credited. A row is made in layers: what all kinds start from, then what the cash and
 * bank pair or the three transfer kinds share, then the kind's own settings, so a later layer
 * replaces what an earlier one set. Effects are the texts "1" for debit and "2" for credit, and
 * the lines take the one opposite the own account. The functions that also take a voucher let its
 * own choice of side replace the row's, where the kind offers that choice.
 */
#include "vouchers/voucher_model.h"

#include "platform/prompter.h"

namespace hal::vouchers {

// Whatever is not exactly "1", an empty effect included, puts the lines on "1". The payment's own
// effect "2" gives "1", so its lines are debits; the receipt's "1" gives "2".
QString VoucherKind::lineEffect() const {
    return ownEffect == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
}

namespace {

// What every kind's row starts from: its names, its own account's effect,
// and the texts that name the side its lines take.
VoucherKind voucherKindRow(int docId, const QString& classCode, const QString& screenName,
                           const QString& caption, const QString& ownEffect) {
    VoucherKind v;
    v.docId = docId;
    v.classCode = classCode;
    v.screenName = screenName;
    v.caption = caption;
    v.ownEffect = ownEffect;
    // Must follow the assignment of ownEffect: asked before it, the empty effect would give every
    // kind the debit texts.
    const bool debits = v.linesAreDebits();
    v.zeroAmountMessage = debits ? QStringLiteral("Debit Amount should not be zero.")
                                 : QStringLiteral("Credit Amount should not be zero.");
    v.noLineMessage = debits ? QStringLiteral("Enter atleast one debit transaction.")
                             : QStringLiteral("Enter atleast one credit transaction.");
    v.savedMessage = QStringLiteral("Voucher Saved.");
    v.boxesSelectOnEntry = true;
    // For the payment this reads "There is no Payment Voucher (VQ)."
    v.emptySearchMessage = QStringLiteral("There is no ") + caption + QLatin1Char('.');
    return v;
}

// The payment and the receipt: a cash or bank account of their own, a
// cheque for a bank, and each account on one line only.
VoucherKind cashBankKind(int docId, const QString& classCode, const QString& screenName,
                         const QString& caption, const QString& ownEffect) {
    VoucherKind v = voucherKindRow(docId, classCode, screenName, caption, ownEffect);
    // ownExceptTypes stays empty, so this list alone limits the own account; transferKind does the
    // reverse and names only the type it refuses.
    v.ownGroupTypes = {QStringLiteral("CASH"), QStringLiteral("BANK")};
    v.refusesRepeatedAccount = true;
    v.cheque = true;
    return v;
}

// The journal and the two notes: an own account of any group but cash, a
// header amount the lines must match, and bill-wise steps on both sides.
VoucherKind transferKind(int docId, const QString& classCode, const QString& screenName,
                         const QString& caption, const QString& ownEffect) {
    VoucherKind v = voucherKindRow(docId, classCode, screenName, caption, ownEffect);
    v.ownExceptTypes = {QStringLiteral("CASH")};
    v.ownLabel = QStringLiteral("Account :");
    v.numberCaptionsAbove = true;
    v.enterLeavesEmptyLine = true;
    // The titles follow the default VoucherColumns, Sr. being column 0 and Grp Type column 10, so
    // a title moved here needs its column number moved too. %1 becomes the lines' side: the debit
    // note's own effect "1" gives "Credit Amount". The journal gets the title of its default side
    // only, as its side may differ by voucher.
    v.gridFormat = QStringLiteral(
                       "Sr.|Acct. Code     |Account Name                                        "
                       "                       |>Balance Amount     |>%1            |Under Acct. "
                       "Code|Under Account Name                  |Balance Amount|Act Id|Under "
                       "Act Id|Grp Type")
                       .arg(amountColumnTitle(v.lineEffect()));
    v.mismatchMessage = QStringLiteral("Total Amount is not matching with entered Amout.");
    v.billWiseLines = true;
    v.billWiseHeader = true;
    v.headerAmount = true;
    v.printDecide = 0;
    v.screenHeight = 6480;
    return v;
}

}  // namespace

const VoucherKind& paymentKind() {
    // The lambda runs once, on the first call. The row then stays at one address until the program
    // ends, so references and pointers to it may be kept.
    static const VoucherKind k = [] {
        VoucherKind v = cashBankKind(68, QStringLiteral("PMNT"), QStringLiteral("frmPayVchrVQ"),
                                     QStringLiteral("Payment Voucher (VQ)"), QStringLiteral("2"));
        v.ownLabel = QStringLiteral("Pay By Account :");
        v.gridFormat = QStringLiteral(
            "Sr.|Acct. Code     |Paid to                                                           "
            "      |>Balance Amount     |>Debit Amount            |Under Acct. Code|Under Account "
            "Name                  |Balance Amount|Act Id|Under Act Id|Grp Type");
        v.payeeCaption = QStringLiteral("Payed To.:");
        v.payeeName = QStringLiteral("txtPayTo");
        v.billWiseLines = true;
        v.enterLeavesEmptyLine = true;
        v.logsActivity = true;
        v.defaultNarration = true;
        v.chequeUnique = true;
        v.tieKind = VoucherTieKind::Commission;
        v.cashControl = true;
        v.photos = true;
        v.chequePrint = true;
        v.printDecide = 1;
        v.screenHeight = 9090;
        return v;
    }();
    return k;
}

const VoucherKind& receiptKind() {
    static const VoucherKind k = [] {
        VoucherKind v = cashBankKind(67, QStringLiteral("RCPT"), QStringLiteral("frmRecVchrVQ"),
                                     QStringLiteral("Receipt Voucher (VQ)"), QStringLiteral("1"));
        v.ownLabel = QStringLiteral("Received By Account :");
        v.gridFormat = QStringLiteral(
            "Sr.|Acct. Code     |Received from Account                                           "
            "   |>Balance Amount     |>Credit Amount            |Act Id|Under Act Id|Grp Type");
        // Filled by position, in the order of the struct's fields: the three under-account columns
        // are -1, Act Id moves from 8 to 5 and the count is 8. Code shared by the kinds must test
        // for -1 before it reads an under-account column.
        v.columns = VoucherColumns{1, 2, 3, 4, -1, -1, -1, 5, 6, 7, 8};
        v.payeeCaption = QStringLiteral("Received From");
        v.payeeName = QStringLiteral("txtRecFrm");
        v.drawnBank = true;
        v.tieKind = VoucherTieKind::ReceiptBill;
        v.numberCaptionsAbove = true;
        v.showsDrilled = true;  // a drilled receipt is shown too (it used to open empty)
        v.idleDatesToday = true;
        v.printDecide = 0;
        v.screenHeight = 7245;
        return v;
    }();
    return k;
}

const VoucherKind& journalKind() {
    static const VoucherKind k = [] {
        VoucherKind v = transferKind(69, QStringLiteral("JV"), QStringLiteral("frmJVVQ"),
                                     QStringLiteral("Journal Voucher (VQ)"), QStringLiteral("2"));
        // Makes ownEffectOf look at the voucher first; the "2" given above then serves only a
        // journal that holds neither "1" nor "2".
        v.effectChoice = true;
        v.mismatchMessage = QStringLiteral("Total Amount is not matching with entered Amount.");
        // Names no side, because the lines of a journal may be debits or credits.
        v.noLineMessage = QStringLiteral("Enter atleast one transaction.");
        v.zeroAmountSaveTitle = kTitleValidation;
        v.tieKind = VoucherTieKind::JournalBill;
        return v;
    }();
    return k;
}

const VoucherKind& debitNoteKind() {
    static const VoucherKind k = [] {
        VoucherKind v = transferKind(70, QStringLiteral("DRNT"), QStringLiteral("frmJVDbtVQ"),
                                     QStringLiteral("Debit Note (VQ)"), QStringLiteral("1"));
        v.savedMessage = QStringLiteral("Debit Note Saved.");
        return v;
    }();
    return k;
}

const VoucherKind& creditNoteKind() {
    static const VoucherKind k = [] {
        VoucherKind v = transferKind(71, QStringLiteral("CRNT"), QStringLiteral("frmJVCdtVQ"),
                                     QStringLiteral("Credit Note (VQ)"), QStringLiteral("2"));
        v.savedMessage = QStringLiteral("Credit Note Saved.");
        v.logsActivity = true;
        return v;
    }();
    return k;
}

// voucherKindOf searches this list alone, so a new kind has to be added here to be found by its
// docId.
QList<const VoucherKind*> voucherKinds() {
    return {&paymentKind(), &receiptKind(), &journalKind(), &debitNoteKind(), &creditNoteKind()};
}

const VoucherKind* voucherKindOf(int docId) {
    // Compares docId in turn: 67 stops at the receipt, while an id of no listed kind runs through
    // to nullptr, which the caller has to test for.
    for (const VoucherKind* k : voucherKinds())
        if (k->docId == docId) return k;
    return nullptr;
}

// The voucher's effect counts only if the kind has the choice and the text is exactly "1" or "2".
// A journal holding "1" gives "1", one holding an empty text gives the row's "2", and a payment
// gives "2" whatever the voucher holds.
QString ownEffectOf(const VoucherKind& kind, const Voucher& v) {
    if (kind.effectChoice &&
        (v.ownEffect == QLatin1String("1") || v.ownEffect == QLatin1String("2")))
        return v.ownEffect;
    return kind.ownEffect;
}

QString lineEffectOf(const VoucherKind& kind, const Voucher& v) {
    // Starts from ownEffectOf and not from kind.lineEffect(), which knows nothing of the voucher's
    // choice: a journal set to "1" has lines of "2".
    return ownEffectOf(kind, v) == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
}

QString zeroAmountMessageOf(const VoucherKind& kind, const Voucher& v) {
    // The row's stored text is right while the side is fixed; with a choice it is worked out anew
    // for each voucher.
    if (!kind.effectChoice) return kind.zeroAmountMessage;
    return lineEffectOf(kind, v) == QLatin1String("1")
               ? QStringLiteral("Debit Amount should not be zero.")
               : QStringLiteral("Credit Amount should not be zero.");
}

QString amountColumnTitle(const QString& lineEffect) {
    return lineEffect == QLatin1String("1") ? QStringLiteral("Debit Amount")
                                            : QStringLiteral("Credit Amount");
}

double typedAmount(const QString& text) {
    return text.trimmed().toDouble();
}

// Adds each line whatever its group type, memo lines of "PERS" included.
Money Voucher::total() const {
    Money sum;
    for (const VoucherLine& l : lines) sum += l.amt;
    return sum;
}

QString payeePhotoKey(int companyId, long long actId) {
    return QString::number(companyId) + QString::number(actId);
}

// The parts follow one another without a separator: company 1, year 4, kind 68, prefix " P " and
// number 27 give "1468P27". The prefix is trimmed so that blanks around it do not make another
// key.
QString voucherPhotoKey(int companyId, int yearId, int docId, const QString& prefix,
                        long long docNo) {
    return QString::number(companyId) + QString::number(yearId) + QString::number(docId) +
           prefix.trimmed() + QString::number(docNo);
}

}  // namespace hal::vouchers
