// A company with a bank, parties and a journal account, vouchers written
// through the accounts engine's own writer, and ledger runs computed and read
// back as the ledger window does.
#pragma once

#include <QList>

#include "accounts/ledger_run.h"
#include "accounts_fixture.h"

namespace hal::test {

class LedgerTest : public AccountsTest {
  protected:
    void SetUp() override;

    struct Line {
        long long actId = 0;
        QString effect;
        double amount = 0.0;
        QString remark = {};
        QString chqNo = {};
        long long drawnBank = 0;
    };
    struct Voucher {
        QDate date;
        long long actId = 0;  // the header's account
        QString effect;
        double amount = 0.0;
        QList<Line> lines;
        QString remark = {};
        QString chqNo = {};
        long long drawnBank = 0;
        int docId = 69;
    };
    // Writes the voucher through writeVoucher; returns its File1Id.
    long long addVoucher(const Voucher& v);

    // A ledger request over the whole year for the account.
    LedgerRequest yearOf(long long actId) const;
    // Computes a run in the window state `state` (the fixture's own by default)
    // and reads it back.
    QList<LedgerRow> ledger(const LedgerRequest& rq, LedgerRunState* state = nullptr);

    long long group = 0, bank = 0, p1 = 0, p2 = 0, p3 = 0, x = 0, f = 0;
    LedgerRunState window;
    long long nextDocNo = 1;
};

}  // namespace hal::test
