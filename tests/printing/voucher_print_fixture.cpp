/*
 * Writes the accounts, vouchers and denomination rows that the voucher print tests read back, and
 * builds the print requests for them. SetUp completes the company particulars in the session and
 * creates the bank account whose key the tests share through `bank`. Accounts go into the masters
 * database by plain inserts, while vouchers go through writeVoucher inside a transaction, so a
 * print reads what the accounts engine stored. An account has to exist before a voucher names it,
 * because the voucher header takes its group from ActMst.
 */
#include "voucher_print_fixture.h"

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "store/docstore.h"

namespace hal::test {

void VoucherPrintTest::SetUp() {
    InvoicePrintTest::SetUp();
    // A fatal failure in the base SetUp returns to this function without stopping it, so without
    // this check the code below would use a session that may not be ready.
    if (HasFatalFailure()) return;
    session->strCompPin = QStringLiteral("411026");
    session->strCompState = QStringLiteral("Maharashtra");
    session->strCompCountry = QStringLiteral("India");
    bank = addAccount(QStringLiteral("State Bank of India"), QStringLiteral("BANK"));
}

long long VoucherPrintTest::addAccount(const QString& name, const QString& groupType) {
    // A group of this type is reused when there is one; a lookup without a result converts to 0,
    // which the next test takes as "no group yet". Two accounts of type PRTY thus end up under the
    // same group.
    long long grpId =
        shownRead(appPrompter(), [&](WriteResult& st) {
            return GetSqlValue(session->cnMst,
                               QStringLiteral("SELECT ActGrpId FROM ActGrpMst WHERE ActGrpType = ? "
                                              "AND ActGrpCode = 'T'"),
                               {groupType}, st);
        }).toLongLong();
    if (grpId == 0) {
        grpId = GetNextKey(session->cnMst, QStringLiteral("ActGrpMst"), QStringLiteral("ActGrpId"),
                           prompter());
        insert(session->cnMst, QStringLiteral("ActGrpMst"),
               {{"ActGrpId", grpId},
                {"NewId", companyId},
                {"ActGrpCode", "T"},
                {"ActGrpName", groupType},
                {"ActGrpType", groupType}});
    }
    const long long id =
        GetNextKey(session->cnMst, QStringLiteral("ActMst"), QStringLiteral("ActId"), prompter());
    insert(session->cnMst, QStringLiteral("ActMst"),
           {{"ActId", id}, {"NewId", companyId}, {"ActName", name}, {"ActGrpId", grpId}});
    return id;
}

AccountLine VoucherPrintTest::entry(long long actId, double amt, const QString& effect) {
    AccountLine l;
    l.actId = actId;
    l.actEffect = effect;
    l.amt = Money::fromDouble(amt);
    return l;
}

long long VoucherPrintTest::saveVoucher(int kind, long long actId, const QString& effect,
                                        const QList<AccountLine>& lines, const QString& narration,
                                        const QString& chqNo, std::optional<Money> docAmt,
                                        const QDate& date) {
    AccountHeader h;
    h.docId = QString::number(kind);
    h.docPref = QStringLiteral("V/");
    h.docNo = 7;
    h.newId = companyId;
    h.oldId = yearId;
    h.docDate = date;
    h.actId = actId;
    h.grpId = shownRead(appPrompter(), [&](WriteResult& st) {
                  return GetSqlValue(session->cnMst,
                                     QStringLiteral("SELECT ActGrpId FROM ActMst WHERE ActId = ?"),
                                     {actId}, st);
              }).toLongLong();
    h.actEffect = effect;
    // The header amount defaults to the sum of the lines: 12500 and 740.50 give 13240.50. Passing
    // docAmt makes the header differ from its lines.
    Money sum;
    for (const AccountLine& l : lines) sum += l.amt;
    h.docAmt = docAmt.value_or(sum);
    h.docRmk = narration;
    h.chqNo = chqNo;
    if (!chqNo.isEmpty()) h.chqDate = QDate(2023, 6, 14);
    Transaction t(session->cnDat);
    WriteResult st;
    const long long id = writeVoucher(docStoreOf(*session), h, lines, st);
    // EXPECT and not ASSERT, since gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(st.ok) << st.message().toStdString();
    EXPECT_TRUE(t.commit());
    return id;
}

void VoucherPrintTest::addNote(long long file1Id, const QString& note, double nos) {
    insert(session->cnDat, QStringLiteral("File4"),
           {{"File4Id", GetNextKey(session->cnDat, QStringLiteral("File4"),
                                   QStringLiteral("File4Id"), prompter())},
            {"File1Id", file1Id},
            {"Note", note},
            {"Nos", nos}});
}

VoucherPrintRequest VoucherPrintTest::request(int kind, long long file1Id, const QString& words) {
    VoucherPrintRequest r;
    r.intDocId = kind;
    r.file1Id = file1Id;
    r.amountInWords = words;
    return r;
}

QList<QByteArray> VoucherPrintTest::linesOf(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    // Text that ends in a line feed splits into one empty piece too many: "A\r\nB\r\n" gives
    // "A\r", "B\r" and "". That piece goes first, then the chop takes the last byte of every line
    // whatever it is, so the input must use CR LF throughout.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& l : lines) l.chop(1);  // the CR
    return lines;
}

long long VoucherPrintTest::standardPayment() {
    const long long forge = addAccount(QStringLiteral("Bharat Forge Ltd"));
    const long long logistics = addAccount(QStringLiteral("Mahindra Logistics"));
    return saveVoucher(68, bank, kCredit,
                       {entry(forge, 12500, kDebit), entry(logistics, 740.5, kDebit)},
                       QStringLiteral("Settlement of June bills"), QStringLiteral("004512"));
}

}  // namespace hal::test
