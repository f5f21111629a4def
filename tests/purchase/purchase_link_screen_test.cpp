// Offscreen: "Load from Lin&k" on the purchase bill (the link definition,
// the party's pending lines, the lines and references they bring, the party
// locked until the next bill), and the purchase bill picker answering the
// sales invoice's "Select Purchase Bill": Ok, Cancel and the close box.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "document_screen_steps.h"
#include "invoice_screen_fixture.h"
#include "links/link_pickers_screen.h"
#include "platform/document_frame.h"
#include "program_fixture.h"
#include "purchase/purchase_bill_picker.h"
#include "purchase/purchase_bill_picker_screen.h"
#include "purchase/purchase_link_load.h"
#include "purchase/purchase_link_screen.h"
#include "purchase/purchase_screen.h"
#include "sales/invoice_link_load.h"
#include "sales/sales_invoice_screen.h"
#include "screen_test_main.h"

using namespace hal;
using test::exec;
using test::typeInCell;
using test::whenShown;

namespace {

// Finds a button by its Qt object name. findChild gives null when no child has that name and type,
// and the callers use the result without a check, so the name must match the window's exactly.
QPushButton* button(QWidget& w, const char* name) {
    return w.findChild<QPushButton*>(QString::fromLatin1(name));
}

// A purchase bill PB12 of supplier "RAJ STEELS" with the bill number
// inv-7: one line of 10 bolts that carried duty 50.
void purchaseBill(Session& s) {
    // The supplier goes in under id 200, which the bill header below names in Act1Id.
    exec(s.cnMst,
         QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId) "
                        "values (200, ?, 0, 'RAJ STEELS', 4)"),
         {s.intSelNewId});
    // The number and date of the document (PB12, 5 April) differ on purpose from the supplier's
    // own bill number and date (inv-7, 3 April), so the label test can tell which pair is shown.
    exec(s.cnDat,
         QStringLiteral(
             "Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate, Act1Id, "
             "BillNo, BillDate) values (12, 170, ?, ?, 'PB', 12, '2023-04-05', 200, "
             "'inv-7', '2023-04-03')"),
         {s.intSelNewId, s.intSelOldId});
    // ExPUnit is the duty on one unit: 10 bolts at 5 make the 50 that the invoice line must show
    // later. ExRate 12.5 is carried over as the rate and does not enter that product.
    exec(s.cnDat, QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, ExPUnit, "
                                 "ExRate, ECessRate, HECessRate) values (1, 12, 1, 1, 10, 5, 12.5, "
                                 "2, 1)"));
}

}  // namespace

// Each test slot builds its own Program and session, so the fixed ids inserted here need only be
// unique within one slot.
class PurchaseLinkScreenTest : public QObject {
    Q_OBJECT

    // A supplier "P01", two products and purchase order PO4 of both offered
    // to purchase bills under definition 8.
    void prepareOrder(Session& s) {
        const int company = s.intSelNewId, year = s.intSelOldId;
        exec(s.cnMst,
             QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                            "ActUsrCode1) values (100, ?, 0, 'MEHTA TRADERS', 4, 'P01')"),
             {company});
        for (int id : {1, 2})
            exec(s.cnMst,
                 QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                                "values (?, ?, ?, ?, 0)"),
                 {id, company, QStringLiteral("VALVE %1").arg(id), QStringLiteral("V%1").arg(id)});
        // The definition joins the source side ('2', 6) to the target side ('1', 170). The order
        // and its offer below repeat the 6, and the offer names definition 8, so these values have
        // to change together.
        exec(s.cnMst,
             QStringLiteral("Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, "
                            "DocId1, DocType2, DocId2) values (8, ?, 'ORDER TO BILL', '2', "
                            "6, '1', 170)"),
             {company});
        // Prefix and number are stored apart and come back joined as PO4 in the order box; IdMark1
        // comes back in TxtJW.
        exec(s.cnDat,
             QStringLiteral("Insert into SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, DocId, "
                            "DocDate, ActId, ETRate, IdMark1) values (10, 'PO', 4, ?, ?, 6, "
                            "'2023-04-20', 100, 0, 'JOB-4')"),
             {company, year});
        exec(s.cnDat,
             QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, "
                            "UnitId, Rate, EDRate, PrdExt3, STax1Rate) values (1, 10, 1, 1, "
                            "5, 0, 40, 10, '1', 5), (2, 10, 2, 2, 3, 0, 75, 10, '1', 5)"));
        // TrnId 10 leads back to the order above, and ActId 100 ties the offer to the supplier
        // whose code the test types.
        exec(s.cnDat,
             QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, "
                            "TrnId, DocId, DocPref, DocNo, DocDate, ActId) values (1, ?, ?, "
                            "8, '2', 10, 6, 'PO', 4, '2023-04-20', 100)"),
             {company, year});
        // The offered quantities and rates equal the order's own lines, so the whole order is
        // still pending: 5 x 40 = 200 and 3 x 75 = 225.
        exec(s.cnDat,
             QStringLiteral("Insert into LnkNew2 (LnkNew2Id, LnkNew1Id, SrNo, PrdId, Qty, Rate, "
                            "Amt) values (1, 1, 1, 1, 5, 40, 200), (2, 1, 2, 2, 3, 75, 225)"));
    }

    // Runs the two pickers of "Load from Lin&k", ticking every line.
    static void pickEverything() {
        // An empty list is cancelled, as topLevelItem(0) would be null there. The dialog still
        // closes, and the test then fails on its later checks.
        whenShown<frmSearchLink>([](frmSearchLink* search) {
            if (search->lvwDoc->topLevelItemCount() == 0) return search->cmdCancel->click();
            search->lvwDoc->setCurrentItem(search->lvwDoc->topLevelItem(0));
            search->cmdOk->click();
        });
        // The second picker lists the lines of the document chosen in the first. With nothing to
        // tick it is closed without loading.
        whenShown<frmPrdOrdSel>([](frmPrdOrdSel* picker) {
            if (picker->LvwLnkNew2->topLevelItemCount() == 0) return picker->cmdClose->click();
            picker->chkSelectAll->setChecked(true);
            picker->cmdDone->click();
        });
    }

  private Q_SLOTS:
    void loadFromLinkFillsTheBillAndLocksTheParty() {
        test::Program p;
        Session& s = *p.session;
        prepareOrder(s);
        frmPur170EX w(s);
        w.show();
        test::settle();
        w.startNewBill();
        w.findChild<QDateEdit*>(QStringLiteral("DTPDate"))->setDate(QDate(2023, 5, 10));

        // Without a party the loader says so.
        p.data.prompter().clear();
        // No handler for a picker is registered yet, so this click has to end at the message
        // alone.
        QTest::mouseClick(button(w, "CmdLink"), Qt::LeftButton);
        QCOMPARE(p.data.prompter().texts(), QStringList{QStringLiteral("Select name of Party.")});

        auto* party = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
        // setText does not emit editingFinished, so the signal is sent by hand to make the window
        // look up the code P01.
        party->setText(QStringLiteral("P01"));
        Q_EMIT party->editingFinished();
        // Drops the message of the first click; otherwise the check for an empty prompter after
        // loading would fail.
        p.data.prompter().clear();
        // The handlers are registered before the click that opens the dialogs they answer.
        pickEverything();
        QTest::mouseClick(button(w, "CmdLink"), Qt::LeftButton);
        test::settle();
        QVERIFY2(p.data.prompter().texts().isEmpty(),
                 qPrintable(p.data.prompter().texts().join(QLatin1Char('|'))));

        QCOMPARE(w.windowTitle(), QStringLiteral("Purchase Invoice  (Linked)"));
        QCOMPARE(w.links().strBillStts, QStringLiteral("2"));
        QVERIFY(w.links().blnLinked);
        QCOMPARE(w.links().lngLinkDefId, 8LL);
        QVERIFY(!party->isEnabled());
        QCOMPARE(w.model().lineCount(), 2);
        QCOMPARE(w.model().line(2).rate, 75.0);
        QCOMPARE(w.model().line(2).lnkNew1Id, 1LL);
        QCOMPARE(w.model().line(2).duty.toString(), QStringLiteral("22.50"));
        QCOMPARE(w.grid()->rows(), 3);  // one empty row to go on
        QCOMPARE(w.grid()->text(1, 2), QStringLiteral("VALVE 2"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("TxtOrderNo"))->text(),
                 QStringLiteral("PO4"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("TxtJW"))->text(), QStringLiteral("JOB-4"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("txtDutyRate"))->text(),
                 QStringLiteral("10.00"));
        // An order is no goods note: the stock box stays the user's.
        QVERIFY(w.findChild<QCheckBox*>(QStringLiteral("ChkUpStk"))->isEnabled());

        // The next bill starts unlinked, the party free again.
        button(w, "CmdCancel")->click();
        // The same window is used again, which shows that the link state and the party lock are
        // reset and not merely absent in a fresh window.
        w.startNewBill();
        QCOMPARE(w.windowTitle(), QStringLiteral("Purchase Invoice"));
        QCOMPARE(w.links().strBillStts, QStringLiteral("1"));
        QVERIFY(!w.links().blnLinkRowsLoaded);
        QVERIFY(party->isEnabled());
    }

    void thePickerAnswersTheSalesInvoicesButton() {
        test::Program p;
        Session& s = *p.session;
        test::prepareInvoiceCompany(s);
        frmSales165 w(s, 1);
        w.show();
        test::settle();
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        w.findChild<QDateEdit*>(QStringLiteral("DTPDate"))->setDate(QDate(2023, 5, 10));
        auto* party = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
        party->setText(QStringLiteral("P01"));
        Q_EMIT party->editingFinished();
        typeInCell(w.grid(), 0, 2, QStringLiteral("steel bolt"));
        // The quantity matters later: the duty taken from the purchase bill is worked out on these
        // 10 units.
        typeInCell(w.grid(), 0, 9, QStringLiteral("10"));
        w.findChild<QCheckBox*>(QStringLiteral("chkTradingBill"))->setChecked(true);
        auto* label = w.findChild<QLabel*>(QStringLiteral("lblSelPurBill"));

        // No purchase bill yet: the picker says so and only Cancel works.
        p.data.prompter().clear();
        // Starts as true so that the check below also fails if the picker never appears. The
        // handler makes it false only when both the Ok button and the list are disabled.
        bool okEnabled = true;
        whenShown<frmSelPurBill>([&okEnabled](frmSelPurBill* d) {
            okEnabled = d->cmdOk->isEnabled() || d->lvwDoc->isEnabled();
            d->cmdCancel->click();
        });
        QTest::mouseClick(button(w, "cmdSelPurBill"), Qt::LeftButton);
        QCOMPARE(p.data.prompter().texts(), QStringList{QStringLiteral("There is no Document.")});
        QVERIFY(!okEnabled);
        QCOMPARE(label->text(), QString());

        // Ok without touching the list: the first line of PB12.
        purchaseBill(s);
        QString shown;
        // The handler selects nothing itself, so Ok must answer with the line the picker has
        // current on opening.
        whenShown<frmSelPurBill>([&shown](frmSelPurBill* d) {
            shown = d->lvwDoc->topLevelItem(0)->text(0);
            d->cmdOk->click();
        });
        QTest::mouseClick(button(w, "cmdSelPurBill"), Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("PB12"));
        const QString chosen =
            QStringLiteral("Purchase Bill No : inv-7 Purchase Bill Date 03-Apr-2023");
        QCOMPARE(label->text(), chosen);
        QCOMPARE(w.model().line(1).exRate, 12.5);
        // 10 units typed x 5 duty per unit = 50.00.
        QCOMPARE(w.model().line(1).duty.toString(), QStringLiteral("50.00"));

        // The close box answers nothing: the invoice keeps its bill.
        whenShown<frmSelPurBill>([](frmSelPurBill* d) { d->close(); });
        QTest::mouseClick(button(w, "cmdSelPurBill"), Qt::LeftButton);
        QCOMPARE(label->text(), chosen);

        // Cancel answers six zeros: the label empties.
        std::optional<sales::PurchaseBillChoice> answer;
        // The answer is copied out while the dialog is still at hand. An empty optional would mean
        // no answer, as with the close box, whereas Cancel must give one whose values are zero;
        // that difference decides whether the label is kept or emptied.
        whenShown<frmSelPurBill>([&answer](frmSelPurBill* d) {
            d->cmdCancel->click();
            answer = d->answer();
        });
        QTest::mouseClick(button(w, "cmdSelPurBill"), Qt::LeftButton);
        QVERIFY(answer.has_value());
        QCOMPARE(answer->purBillId, 0LL);
        QCOMPARE(answer->exPerUnit, 0.0);
        QCOMPARE(label->text(), QString());
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after the
// class, as the last line does.
HALCYRA_SCREEN_TEST(PurchaseLinkScreenTest)
#include "purchase_link_screen_test.moc"
