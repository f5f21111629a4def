/*
 * Sets up the accounts that a ledger test posts to, writes vouchers and computes ledgers from
 * them. addVoucher commits each voucher to the data connection, where a later ledger call finds
 * it, so vouchers come first and the run after them. A run is built into the work connection and
 * read back by the id that the build leaves in the window state.
 */
#include "ledger_fixture.h"

#include "platform/database.h"
#include "store/docstore.h"
#include "store/postings.h"

namespace hal::test {

void LedgerTest::SetUp() {
    AccountsTest::SetUp();
    group = addGroup(QStringLiteral("Current Assets"));
    bank = addAccount(QStringLiteral("State Bank"), group, QStringLiteral("SB"));
    p1 = addAccount(QStringLiteral("Patil Traders"), group, QStringLiteral("P1"));
    p2 = addAccount(QStringLiteral("Desai Steel"), group, QStringLiteral("P2"));
    p3 = addAccount(QStringLiteral("Kulkarni Brothers"), group, QStringLiteral("P3"));
    x = addAccount(QStringLiteral("Sundry Expenses"), group, QStringLiteral("X"));
    f = addAccount(QStringLiteral("Freight"), group, QStringLiteral("F"));
}

long long LedgerTest::addVoucher(const Voucher& v) {
    AccountHeader h;
    h.docId = QString::number(v.docId);
    h.docPref = QStringLiteral("JV ");
    h.docNo = nextDocNo++;
    h.newId = companyId;
    h.oldId = yearId;
    h.docDate = v.date;
    // Header and lines all take the one group made in SetUp, so an account used in a Voucher must
    // belong to it.
    h.grpId = group;
    h.actId = v.actId;
    h.actEffect = v.effect;
    h.docAmt = Money::fromDouble(v.amount);
    h.docRmk = v.remark;
    h.chqNo = v.chqNo;
    h.drawnBank = v.drawnBank;
    QList<AccountLine> lines;
    for (const Line& l : v.lines) {
        AccountLine a;
        a.grpId = group;
        a.actId = l.actId;
        a.actEffect = l.effect;
        a.amt = Money::fromDouble(l.amount);
        a.docRmk = l.remark;
        a.chqNo = l.chqNo;
        a.drawnBank = l.drawnBank;
        lines.append(a);
    }
    Transaction t(session->cnDat);
    WriteResult st;
    // An EXPECT that fails lets the function go on, so the id is returned even after a failed
    // write.
    const long long id = writeVoucher(docStoreOf(*session), h, lines, st);
    EXPECT_TRUE(st.ok) << st.message().toStdString();
    EXPECT_TRUE(t.commit());
    return id;
}

LedgerRequest LedgerTest::yearOf(long long actId) const {
    LedgerRequest rq;
    rq.from = session->dtFinYrFr;
    rq.to = session->dtFinYrTo;
    rq.actId = actId;
    return rq;
}

QList<LedgerRow> LedgerTest::ledger(const LedgerRequest& rq, LedgerRunState* state) {
    // Runs given the same state replace each other; pass another state to keep two runs side by
    // side.
    LedgerRunState& s = state ? *state : window;
    const WriteResult st =
        BuildLedgerRun(*session, rq, s, session->cnDat, session->cnMst, session->cnWork);
    EXPECT_TRUE(st.ok) << st.message().toStdString();
    QList<LedgerRow> rows;
    WriteResult read;
    EXPECT_TRUE(ReadLedgerRun(session->cnWork, s.lngActLedgId, rows, read));
    return rows;
}

}  // namespace hal::test
