// What the saves of a sales invoice, a purchase bill and a payment voucher
// leave in the year file, every table row by row against a golden dump
// (tests/trade/golden/saved_rows.txt): a change to how a document is saved
// or read back that alters one stored value, its kind (a number, a text) or
// a null fails here. Each document is saved, read back and saved again, so
// the dump holds what an edit writes from what the load read.
//
// After a deliberate change of the stored rows, run the test with
// HALCYRA_UPDATE_GOLDEN=1 and read the changed dump before committing it.
#include <gtest/gtest.h>

#include <QSqlRecord>

#include "accounts/posting_definitions.h"
#include "company_fixture.h"
#include "golden.h"
#include "invoice_fixture.h"
#include "purchase/purchase_columns.h"
#include "purchase/purchase_save.h"
#include "vouchers/voucher_model.h"
#include "vouchers/voucher_save.h"

namespace hal::sales {
namespace {

using test::kCash;
using test::kDebtor;

constexpr long long kSupplier = 102, kPurchaseAct = 300;

class SavedRows : public test::SalesInvoiceTest {
  protected:
    void SetUp() override {
        SalesInvoiceTest::SetUp();
        exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                   "ActGrpType) values (53, 0, 0, 'Suppliers', 'SCRD')"));
        exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                   "ActGrpType) values (54, 0, 0, 'Purchases', 'PURC')"));
        addAccount(kSupplier, "RAJ STEELS", 53);
        addAccount(kPurchaseAct, "PURCHASE A/C", 54);
        hal::test::definePostings(*session, {kSalesInvoiceKind, kPurchaseInvoiceKind},
                                  QDate(2023, 4, 1));
    }

    // The GST invoice with a header that fills the columns the invoice keeps
    // of its own.
    void saveInvoice() {
        gstInvoice(kDebtor);
        header.poNo = QStringLiteral("PO-9");
        header.poDate = QDate(2023, 5, 2);
        header.booking = QStringLiteral("ROAD");
        header.hundi = QStringLiteral("H-4");
        header.issDate = header.remDate = header.docDate;
        header.issTime = QTime(9, 30);
        header.lrNo = QStringLiteral("LR-77");
        header.lrDate = QDate(2023, 5, 9);
        header.addRemark = QStringLiteral(" by hand ");
        header.custOrdNo = QStringLiteral("CO-1");
        header.custOrdDate = QDate(2023, 5, 1);
        header.distKm = 42.5;
        header.trptMode = QStringLiteral("1");
        header.dcNo = QStringLiteral("DC-3");
        header.dcDate = QDate(2023, 5, 8);
        header.vehNo = QStringLiteral("MH12AB1234");
        header.remark = QStringLiteral("first lot");
        const SaveResult first = save();
        ASSERT_TRUE(first.saved) << prompter().texts().join('|').toStdString();
        InvoiceIds ids;
        ASSERT_TRUE(test::loadInvoice(*session, first.ids.spId, model, header, ids, prompter()));
        ASSERT_TRUE(save(ids).saved) << prompter().texts().join('|').toStdString();
    }

    // Two lines of bolts, the second with CGST.
    void saveBill() {
        using namespace purchase;
        PurchaseModel m;
        for (int row : {1, 2}) {
            PurchaseLine& l = m.line(row);
            l.prdId = 1;
            l.unitId = 3;
            l.qty = row * 5;
            l.rate = 40.25;
            l.exciseSt = QStringLiteral("Excise");
            l.taxTypeId = row == 2 ? 1 : 11;
            l.cgstRate = row == 2 ? 9 : 0;
            m.CalPrdVal(row, pcol::Qty);
        }
        m.CalTotal();
        PurchaseHeader h;
        h.docPref = QStringLiteral("PB");
        h.docNo = QStringLiteral("7");
        h.docDate = h.dueDate = h.billDate = QDate(2023, 5, 12);
        h.partyId = kSupplier;
        h.purActId = kPurchaseAct;
        h.billType = 1;
        h.billNo = QStringLiteral("RS/118");
        h.orderNo = QStringLiteral("PO-2");
        h.orderDate = QDate(2023, 5, 3);
        const PurchaseSaveResult first = SaveBill(*session, m, h, {}, prompter());
        ASSERT_TRUE(first.saved) << prompter().texts().join('|').toStdString();
        PurchaseModel back;
        PurchaseHeader shown;
        PurchaseIds ids;
        WriteResult read;
        ASSERT_TRUE(LoadBill(*session, first.ids.spId, back, shown, ids, read));
        ASSERT_TRUE(SaveBill(*session, back, shown, ids, prompter()).saved)
            << prompter().texts().join('|').toStdString();
    }

    // Cash paid to the supplier.
    void saveVoucher() {
        using namespace vouchers;
        Voucher v;
        v.docPref = QStringLiteral("CP");
        v.docNo = QStringLiteral("3");
        v.docDate = QDate(2023, 5, 15);
        v.actId = kCash;
        v.grpId = 51;
        v.narration = QStringLiteral("part payment");
        v.lines << VoucherLine{kSupplier, 0, QString(), Money::fromDouble(500.5)};
        const PostResult first = PostVoucher(*session, paymentKind(), v);
        ASSERT_TRUE(first.saved) << prompter().texts().join('|').toStdString();
        Voucher back;
        {
            WriteResult read;
            ASSERT_TRUE(LoadVoucher(*session, paymentKind(), first.file1Id, back, read))
                << read.message().toStdString();
        }
        ASSERT_TRUE(PostVoucher(*session, paymentKind(), back).saved)
            << prompter().texts().join('|').toStdString();
    }

    // Every table of the year file that holds rows, by name, its rows in
    // the order of their keys: "Table: Column=value ..." with each value as
    // SQLite quotes it (nulls left out), the day of the run as <today>.
    QByteArray dump() {
        const QSqlDatabase& dat = session->cnDat;
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QStringList tables;
        QSqlQuery t = runQuery(
            dat, QStringLiteral("Select name from sqlite_master where type = 'table' And name Not "
                                "Like 'sqlite%' Order By name"));
        while (t.next()) tables << t.value(0).toString();
        QByteArray out;
        for (const QString& table : tables) {
            QSqlQuery cols = runQuery(dat, QStringLiteral("Select * from %1 Limit 0").arg(table));
            const QSqlRecord rec = cols.record();
            QStringList quoted;
            for (int i = 0; i < rec.count(); ++i)
                quoted << QStringLiteral("quote(%1)").arg(rec.fieldName(i));
            cols.finish();
            QSqlQuery rows = runQuery(dat, QStringLiteral("Select %1 from %2 Order By 1, rowid")
                                               .arg(quoted.join(QStringLiteral(", ")), table));
            while (rows.next()) {
                QString line = table + QLatin1Char(':');
                for (int i = 0; i < rec.count(); ++i) {
                    const QString v = rows.value(i).toString();
                    if (v == QLatin1String("NULL")) continue;
                    line += QLatin1Char(' ') + rec.fieldName(i) + QLatin1Char('=') +
                            QString(v).replace(today, QStringLiteral("<today>"));
                }
                out += line.toUtf8() + '\n';
            }
        }
        return out;
    }
};

TEST_F(SavedRows, InvoiceBillAndVoucherWriteTheRowsOfTheGoldenDump) {
    saveInvoice();
    saveBill();
    saveVoucher();
    hal::test::expectGolden(QStringLiteral("saved_rows.txt"), dump());
}

}  // namespace
}  // namespace hal::sales
