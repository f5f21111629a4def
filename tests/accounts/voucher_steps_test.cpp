// A voucher kind's own steps in place of the accounting voucher's: its
// checks asked the own account's group type only when they weigh it, and a
// delete that resets the window only when the voucher is gone.
#include "vouchers/voucher_steps.h"
#include "voucher_fixture.h"

using namespace hal;
using namespace hal::vouchers;

namespace {

class VoucherStepsTest : public test::VoucherFixture {
  protected:
    void SetUp() override {
        VoucherFixture::SetUp();
        rent = addAccount(QStringLiteral("Rent"), expGrp, QStringLiteral("E1"));
    }

    // A saved payment of cash for rent; its id.
    long long savedPayment() {
        const PostResult r = PostVoucher(
            *session, paymentKind(), voucherOf(QStringLiteral("PV"), cash, cashGrp, {{rent, 5}}));
        EXPECT_TRUE(r.saved) << r.told.message().toStdString();
        return r.file1Id;
    }

    Voucher stored(long long file1Id) {
        Voucher v;
        WriteResult read;
        EXPECT_TRUE(LoadVoucher(*session, paymentKind(), file1Id, v, read));
        return v;
    }

    long long rent = 0;
};

TEST_F(VoucherStepsTest, OwnChecksAloneAskTheOwnAccountsGroupType) {
    int asked = 0;
    const auto groupType = [&] {
        ++asked;
        return QStringLiteral("BANK");
    };
    Voucher v = voucherOf(QStringLiteral("PV"), cash, cashGrp, {{rent, 5}});
    WriteResult st;
    EXPECT_FALSE(checkVoucherOfKind(*session, paymentKind(), v, groupType, st));
    EXPECT_EQ(asked, 0);

    VoucherKind own = paymentKind();
    auto hooks = std::make_shared<VoucherKindHooks>();
    hooks->validate = [](Session&, Voucher&, const QString& grpType, WriteResult&) {
        return std::optional<Refusal>(
            Refusal{{grpType, kTitleValidation, MsgIcon::Exclamation}, {}, -1});
    };
    own.hooks = hooks;
    const std::optional<Refusal> r = checkVoucherOfKind(*session, own, v, groupType, st);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message.text, QStringLiteral("BANK"));
    EXPECT_EQ(asked, 1);
}

// Whether the window resets after a delete, and what it is told: the own
// delete's failure resets it only when the voucher can no more be read.
TEST_F(VoucherStepsTest, ADeleteResetsTheWindowOnlyWhenTheVoucherIsGone) {
    enum class Own { None, Deletes, Refuses, RefusesGone };
    const struct {
        Own own;
        bool deletedBefore;  // another copy deleted the voucher first
        bool gone;
        QString told;
    } cases[] = {
        {Own::None, false, true, QStringLiteral("Voucher Deleted.")},
        {Own::Deletes, false, true, QStringLiteral("Deleted here.")},
        {Own::Refuses, false, false, QStringLiteral("Refused here.")},
        {Own::RefusesGone, true, true, QStringLiteral("Refused here.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.own));
        const long long id = savedPayment();
        const Voucher v = stored(id);
        VoucherKind kind = paymentKind();
        if (c.own != Own::None) {
            auto hooks = std::make_shared<VoucherKindHooks>();
            const bool refuses = c.own != Own::Deletes;
            hooks->remove = [refuses](Session&, long long) {
                WriteResult st;
                if (refuses)
                    st.refuse(QStringLiteral("Refused here."));
                else
                    st.note(
                        {QStringLiteral("Deleted here."), kTitleInformation, MsgIcon::Information});
                return st;
            };
            kind.hooks = hooks;
        }
        if (c.deletedBefore) {
            ASSERT_TRUE(DeleteVoucher(*session, paymentKind(), v));
        }
        WriteResult told;
        EXPECT_EQ(deleteVoucherOfKind(*session, kind, v, told), c.gone);
        prompter().clear();
        told.show(prompter());
        ASSERT_FALSE(prompter().texts().isEmpty());
        EXPECT_EQ(prompter().texts().last(), c.told);
    }
}

}  // namespace
