// Vouchers for the voucher print tests: accounts under groups of a type,
// vouchers written through the accounts engine, and a cash deposit's
// denominations. Dated 15 Jun 2023 in the masters tests' company.
#pragma once

#include <QDate>

#include "invoice_print_fixture.h"
#include "store/postings.h"
#include "vouchers/voucher_print.h"

namespace hal::test {

class VoucherPrintTest : public InvoicePrintTest {
  protected:
    void SetUp() override;

    // An account under a group of `groupType` ("BANK", "CASH", ...).
    long long addAccount(const QString& name, const QString& groupType = QStringLiteral("PRTY"));
    // A voucher of `kind` whose header account is `actId` on `effect`; its
    // amount is the sum of the lines unless given. Returns the File1Id.
    long long saveVoucher(int kind, long long actId, const QString& effect,
                          const QList<AccountLine>& lines, const QString& narration = {},
                          const QString& chqNo = {}, std::optional<Money> docAmt = {},
                          const QDate& date = QDate(2023, 6, 15));
    static AccountLine entry(long long actId, double amt, const QString& effect = kCredit);
    // One denomination row of a cash deposit.
    void addNote(long long file1Id, const QString& note, double nos);

    // A print request for the voucher, as a voucher screen makes it.
    static VoucherPrintRequest request(int kind, long long file1Id, const QString& words = {});

    // The lines of a printed file, each without its CR LF.
    static QList<QByteArray> linesOf(const QByteArray& bytes);

    // The payment of No. PV/7 from "State Bank of India" (cheque 004512 of
    // 14 Jun 2023) to "Bharat Forge Ltd" 12500 and "Mahindra Logistics" 740.50.
    long long standardPayment();

    long long bank = 0;
};

}  // namespace hal::test
