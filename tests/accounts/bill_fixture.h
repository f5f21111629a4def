// Trade bills as the invoice saves leave them: an SP header, its SPDet
// lines and, when asked, an accounting header tied to the bill, on the
// accounts fixture's company and year. Posting definitions of the company.
#pragma once

#include "accounts/posting_definitions.h"
#include "accounts_fixture.h"

namespace hal::test {

class BillTest : public AccountsTest {
  protected:
    void SetUp() override;

    // One bill line: quantity, rate, tax value and tax kind (PrdExt5).
    struct BillLine {
        double qty = 1;
        double rate = 0;
        double sTax1Val = 0;
        QString taxKind = QStringLiteral("1");
    };

    // An SP header of the kind, party and date; header columns by name in
    // `header` (DiscVal, RoundUp, ...). Returns its SPId.
    long long addBill(int docId, const QDate& date, long long party, const QList<BillLine>& lines,
                      const QVariantMap& header = {});
    // Sets line columns by name on every line of the bill.
    void setLineColumns(long long spId, const QVariantMap& columns);
    // The bill's accounting header (the party's side of `amount`), tied to
    // it by the module `mdlId`; returns File1Id.
    long long addBillVoucher(long long spId, int docId, const QDate& date, long long party,
                             double amount, int mdlId = 19);

    // A definition of the kind from `day` with the given accounts.
    long long define(int docId, const QDate& day, const PostingAccounts& accounts);

    // The lines of an accounting header, ordered by File2Id: tag, account,
    // group, effect, amount.
    struct Line {
        QString tag;
        long long actId = 0;
        long long grpId = 0;
        QString effect;
        double amt = 0;
    };
    QList<Line> linesOf(long long file1Id);
    long long nextKey(const QSqlDatabase& db, const char* table, const char* key);
    long long AccountGroupOfParty(long long actId);

    long long party = 0;       // a debtor
    long long vatAccount = 0;  // "VAT PAYABLE" in group taxes
    long long taxGroup = 0;
};

}  // namespace hal::test
