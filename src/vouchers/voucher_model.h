// The accounting voucher as its entry screens hold it: the voucher's own
// cash, bank or party account with its effect, the counter-account lines of
// the opposite effect, the narration, cheque and payee, and the tie to the
// document it was made from. One table of kinds tells what each voucher
// screen does differently; the screens, the checks, the save and the
// display all read it, so that a new voucher screen is one row more.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/money.h"

namespace hal::vouchers {

struct VoucherKindHooks;

// Grid columns of the eleven-column grid (payment, journal, notes) and of
// the eight-column grid of the receipt; -1 where a grid has no such column.
struct VoucherColumns {
    int code = 1, name = 2, balance = 3, amount = 4;
    int underCode = 5, underName = 6, underBalance = 7;
    int actId = 8, underActId = 9, grpType = 10;
    int count = 11;
};

// The document a voucher of the kind may be tied to, and how the tie guards
// it.
enum class VoucherTieKind {
    None,         // nothing ties a voucher of the kind
    Commission,   // the payment made by a commission entry
    ReceiptBill,  // the receipt of a sales bill: received amount
    JournalBill,  // the journal of a sales bill: surcharge or link
};

struct VoucherKind {
    int docId = 0;               // File1.DocId (stored as text)
    QString classCode;           // the activity log's class ("PMNT")
    QString screenName;          // the window's objectName ("frmPayVchrVQ")
    QString caption;             // "Payment Voucher (VQ)"
    QString ownEffect;           // effect of the voucher's own account: "1" or "2"
    QStringList ownGroupTypes;   // the own account's group types; empty: any
    QStringList ownExceptTypes;  // group types the own account may not have
    QString ownLabel;            // "Pay By Account :"
    QString gridFormat;          // the grid's titles
    VoucherColumns columns;
    QString zeroAmountMessage;  // a line of amount 0 or less
    QString noLineMessage;      // a voucher without lines
    QString savedMessage;
    QString emptySearchMessage;           // the search window without vouchers
    QString payeeCaption;                 // "Payed To.:" / "Received From"; empty: none
    QString payeeName;                    // the payee box's objectName
    bool refusesRepeatedAccount = false;  // one account on several lines
    bool enterLeavesEmptyLine = false;    // Enter on an empty line's name leaves the grid
    bool numberCaptionsAbove = false;     // "Prefix" and "No" over the number boxes
    bool billWiseLines = false;           // party lines are adjusted bill-wise
    bool billWiseHeader = false;          // so is the own account
    bool logsActivity = false;            // edit and delete are logged
    bool defaultNarration = false;        // NarrSet's narration starts a new voucher
    bool cheque = false;                  // cheque number and date for a bank account
    bool drawnBank = false;               // the bank a received cheque is drawn on
    bool chequeUnique = false;            // a bank's cheque number is issued once
    bool cashControl = false;             // lines may not exceed the cash balance
    bool photos = false;                  // payee and voucher photographs
    bool chequePrint = false;             // "Print Che&que"
    bool showsDrilled = true;             // the ledger drill-down shows the voucher
    bool idleDatesToday = false;          // no voucher on screen: dated today, not the working date
    bool effectChoice = false;            // cmbCrDr: the own account debited or credited
    bool headerAmount = false;            // txtAmt: the amount the lines must add up to
    bool boxesSelectOnEntry = false;      // number and own-account code select their text on entry
    QString mismatchMessage;              // the header amount differs from the lines' total
    QString zeroAmountSaveTitle = QStringLiteral("Validation Message");
    VoucherTieKind tieKind = VoucherTieKind::None;
    int printDecide = 0;      // the print dialog's intDecide
    int screenHeight = 9090;  // twips
    // The question before a number not found becomes a new voucher, the one
    // before a delete, and the title of an empty series.
    QString addNewQuestion = QStringLiteral("Do you want to add new voucher?");
    QString deleteQuestion = QStringLiteral("Are you sure to delete this Voucher?");
    QString noRecordsTitle = QStringLiteral("Halcyra");
    bool zeroLinesAllowed = false;  // a line may keep an amount of 0
    bool searchWithAccount = true;  // the search lists each voucher's first account
    // What a kind of another subsystem adds to the voucher screen; none for
    // the accounting vouchers.
    std::shared_ptr<const VoucherKindHooks> hooks;

    QString lineEffect() const;
    // The effect of the lines' side as a word: "Debit" or "Credit".
    bool linesAreDebits() const { return lineEffect() == QLatin1String("1"); }
};

const VoucherKind& paymentKind();
const VoucherKind& receiptKind();
const VoucherKind& journalKind();
const VoucherKind& debitNoteKind();
const VoucherKind& creditNoteKind();
// Every kind with a voucher screen here.
QList<const VoucherKind*> voucherKinds();
// The kind of a File1.DocId; nullptr for a kind without a voucher screen here.
const VoucherKind* voucherKindOf(int docId);

// A line of the grid: the line's account (a personal account for a line
// posted to an under-account) and its amount.
struct VoucherLine {
    long long actId = 0;
    long long underActId = 0;  // 0: the line is posted to actId
    QString grpType;           // trimmed, upper-case; "PERS" for a memo line
    Money amt;
    // The account the line is posted to in File2.
    long long postedAccount() const { return underActId > 0 ? underActId : actId; }
};

// The voucher's tie to the document it was made from (MdlsDefM, engine 1).
struct VoucherTie {
    long long mdlDefMId = 0;
    long long sourceId = 0;  // MdlFrTrnId: a CommEntId or an SPId
    int mdlId = 0;
    QString sourceText;  // commission date "dd/MM/yyyy", or the bill's number
    bool isCommission() const { return mdlId == kCommissionModule && sourceId > 0; }
    static constexpr int kCommissionModule = 17;
};

// LinkId of a receipt made by a sales bill that is neither edited nor deleted.
constexpr long long kLinkIdLockedReceipt = 15;
// LinkIds of a journal tied to a sales bill: the bill column that follows
// the journal's total (the surcharge percentage or amount), or the bill's
// own link, which refuses an edit.
constexpr long long kLinkIdSurchargeRate = 3;
constexpr long long kLinkIdSurchargeValue = 4;
constexpr long long kLinkIdBillLink = 5;

// What every voucher's File1 header holds: the cash deposit's and
// withdrawal's too.
struct VoucherHead {
    long long file1Id = 0;  // 0 for a new voucher
    QString docPref;        // as typed
    QString docNo;          // as typed, digits
    QDate docDate;
    long long actId = 0, grpId = 0;  // the own account (the bank) and its group
    QString narration;
    QString chqNo;
    Money amount;  // a kind with a header amount: as typed
};

struct Voucher : VoucherHead {
    QString ownEffect;  // a kind with the Dr/Cr choice: "1" or "2"; else the kind's
    QDate chqDate;
    long long drawnBank = 0;
    QString paidTo;
    long long linkId = 0;
    QList<VoucherLine> lines;
    VoucherTie tie;
    Money loadedTotal;  // the total as last shown: the activity log's old amount

    // The sum of the lines, in paise.
    Money total() const;
};

// The effect of the voucher's own account and of its lines.
QString ownEffectOf(const VoucherKind& kind, const Voucher& v);
QString lineEffectOf(const VoucherKind& kind, const Voucher& v);
// The refusal of a line of amount 0 or less; on a kind with the Dr/Cr choice
// it names the side the lines take.
QString zeroAmountMessageOf(const VoucherKind& kind, const Voucher& v);
// The title of the grid's amount column: the side the lines take.
QString amountColumnTitle(const QString& lineEffect);
// An amount as a box or a grid cell holds it: its trimmed text as a number,
// 0 for a text that is none.
double typedAmount(const QString& text);

// The photograph keys: the payee's (company and account run together) and
// the voucher's (company, year, kind, trimmed prefix and number).
QString payeePhotoKey(int companyId, long long actId);
QString voucherPhotoKey(int companyId, int yearId, int docId, const QString& prefix,
                        long long docNo);

}  // namespace hal::vouchers
