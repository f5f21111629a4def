// For the voucher tests without a screen: the cash, bank, expense and
// supplier groups with the cash account "CS", and a voucher built from its
// own account and (account, amount) lines, dated 1 June 2023. Header only.
#pragma once

#include "accounts_fixture.h"
#include "vouchers/voucher_model.h"
#include "vouchers/voucher_save.h"

namespace hal::test {

class VoucherFixture : public AccountsTest {
  protected:
    void SetUp() override {
        AccountsTest::SetUp();
        cashGrp = addGroup(QStringLiteral("Cash"), QStringLiteral("CASH"));
        bankGrp = addGroup(QStringLiteral("Banks"), QStringLiteral("BANK"));
        expGrp = addGroup(QStringLiteral("Expenses"), QStringLiteral("EXPN"));
        supGrp = addGroup(QStringLiteral("Suppliers"), QStringLiteral("SCRD"));
        cash = addAccount(QStringLiteral("Cash In Hand"), cashGrp, QStringLiteral("CS"));
    }

    vouchers::Voucher voucherOf(const QString& prefix, long long own, long long grp,
                                const QList<std::pair<long long, double>>& lines) {
        vouchers::Voucher v;
        v.docPref = prefix;
        v.docNo = QStringLiteral("1");
        v.docDate = QDate(2023, 6, 1);
        v.actId = own;
        v.grpId = grp;
        for (const auto& [act, amt] : lines)
            v.lines << vouchers::VoucherLine{act, 0, QString(), Money::fromDouble(amt)};
        return v;
    }

    // The checks before a save, their messages shown as the window shows them.
    vouchers::ValidationAnswer validated(const vouchers::VoucherKind& kind, vouchers::Voucher& v) {
        WriteResult st;
        const vouchers::ValidationAnswer a = vouchers::ValidateVoucher(*session, kind, v, st);
        st.show(prompter());
        return a;
    }

    long long cashGrp = 0, bankGrp = 0, expGrp = 0, supGrp = 0;
    long long cash = 0;
};

}  // namespace hal::test
