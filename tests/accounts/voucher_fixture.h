// For the voucher tests without a screen: the cash, bank, expense and
// supplier groups with the cash account "CS", and a voucher built from its
// own account and (account, amount) lines, dated 1 June 2023. Header only.
#pragma once

#include <QSqlQuery>
#include <functional>

#include "accounts/bill_adjust.h"
#include "accounts_fixture.h"
#include "core/query.h"
#include "platform/database.h"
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
    std::optional<Refusal> validated(const vouchers::VoucherKind& kind, vouchers::Voucher& v) {
        WriteResult st;
        const std::optional<Refusal> r = vouchers::ValidateVoucher(*session, kind, v, st);
        st.show(prompter());
        if (r) r->message.showOn(prompter());
        return r;
    }

    // An open item of the account: a bill of the kind, prefix and number,
    // dated `date`, on the side `effect`; its AgA1Id.
    long long addOpenItem(long long act, long long grp, int docId, const QString& prefix,
                          long long docNo, const QDate& date, const QString& effect,
                          double amount) {
        WriteResult st;
        const long long id =
            GetNextKey(session->cnDat, QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), st);
        EXPECT_TRUE(execSql(session->cnDat,
                            QStringLiteral("Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, "
                                           "DocPref, DocNo, DocDate, DueDate, File1Id, GrpId, "
                                           "ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) values (?, "
                                           "?, ?, 0, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, '', '')"),
                            {id, session->intSelNewId, session->intSelOldId, docId, prefix, docNo,
                             date, date, grp, act, effect, amount}));
        return id;
    }
    // What is left to settle of an open item.
    Money pendingOf(long long agA1Id) {
        QSqlQuery q = runQuery(session->cnDat,
                               QStringLiteral("Select DocAmt - (Select Coalesce(Sum(AdjAmt), 0) "
                                              "from AgA2 where AgA1Id = ?) from AgA1 where AgA1Id "
                                              "= ?"),
                               {agA1Id, agA1Id});
        return q.next() ? Money::fromVariant(q.value(0)) : Money();
    }
    // Saves a voucher after the adjustment dialog's grids were read for it:
    // `answer` changes each grid as the clerk would and it is saved; without
    // it each dialog is closed unsaved.
    vouchers::PostResult postAnswered(const vouchers::VoucherKind& kind, const vouchers::Voucher& v,
                                      const std::function<void(AdjustmentGrid&)>& answer,
                                      QList<AdjustmentGrid>* shown = nullptr) {
        WriteResult st;
        QList<AdjustmentGrid> grids = vouchers::VoucherAdjustmentGrids(*session, kind, v, st);
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        BillWiseAnswers answers;
        for (AdjustmentGrid& g : grids) {
            if (!answer) continue;
            answer(g);
            answers.add(g.answer());
        }
        if (shown) *shown = grids;
        const BillWiseAnswerScope scope(answers);
        vouchers::PostResult r = vouchers::PostVoucher(*session, kind, v);
        r.told.show(prompter());
        return r;
    }

    long long cashGrp = 0, bankGrp = 0, expGrp = 0, supGrp = 0;
    long long cash = 0;
};

}  // namespace hal::test
