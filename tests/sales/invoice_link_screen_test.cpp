// "Load from Lin&k" offscreen: the party's sales order offered under a link
// definition, both its lines picked, and the invoice saved with what it
// consumed.
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "document_screen_steps.h"
#include "grid_typing.h"
#include "links/link_pickers_screen.h"
#include "platform/database.h"
#include "platform/document_frame.h"
#include "program_fixture.h"
#include "sales/invoice_link_load.h"
#include "sales/sales_invoice_screen.h"
#include "screen_test_main.h"

using namespace hal;
using test::whenShown;

namespace {

using test::execRow;

// The table name is spliced into the SQL because a name cannot be bound as a value, so pass a
// fixed literal. The count covers the whole table without a filter, and a text that is no number,
// such as an empty one, counts as 0.
int count(Prompter& prompter, const QSqlDatabase& db, const char* table) {
    return shownRead(prompter,
                     [&](WriteResult& told) {
                         return GetSqlText(
                             db,
                             QStringLiteral("Select Count(*) from ") + QString::fromLatin1(table),
                             {}, told);
                     })
        .toInt();
}

}  // namespace

// One test runs the whole path. prepare() writes master rows through cnMst and order and link rows
// through cnDat, then the screen is driven by its widgets' object names, and at the end the link
// tables are counted directly in cnDat.
class InvoiceLinkScreenTest : public QObject {
    Q_OBJECT

    // A party "P01", two products, and sales order SO4 of both offered to
    // sales invoices under definition 5.
    void prepare(test::Program& p) {
        Session& s = *p.session;
        const int company = s.intSelNewId, year = s.intSelOldId;
        test::definePostings(s, {165}, QDate(2023, 4, 1));
        execRow(s.cnMst,
                QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                               "ActUsrCode1) values (100, ?, 0, 'MEHTA TRADERS', 4, 'P01')"),
                {company});
        for (int id : {1, 2})
            execRow(
                s.cnMst,
                QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                               "values (?, ?, ?, ?, 0)"),
                {id, company, QStringLiteral("VALVE %1").arg(id), QStringLiteral("V%1").arg(id)});
        // Definition 5 joins two kinds of document: type '2' with id 1, which is how the order is
        // stored below, and type '1' with id 165, the invoice kind that got its postings above.
        execRow(s.cnMst,
                QStringLiteral("Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, "
                               "DocType2, DocId2) values (5, ?, 'ORDER TO BILL', '2', 1, '1', "
                               "165)"),
                {company});
        execRow(s.cnDat,
                QStringLiteral("Insert into SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, DocId, "
                               "DocDate, ActId) values (10, 'SO', 4, ?, ?, 1, '2023-04-20', 100)"),
                {company, year});
        // Five of product 1 at 40 and three of product 2 at 75 give 200 and 225, the amounts that
        // the LnkNew2 rows below carry.
        execRow(s.cnDat,
                QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, "
                               "UnitId, Rate) values (1, 10, 1, 1, 5, 0, 40), (2, 10, 2, 2, 3, "
                               "0, 75)"));
        // This row repeats the order's header for linking: TrnId 10 is its SPOrdId, and number,
        // date and party must agree with SPOrd. Both LnkNew2 rows hang on its id 1.
        execRow(s.cnDat,
                QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, "
                               "TrnId, DocId, DocPref, DocNo, DocDate, ActId) values (1, ?, ?, "
                               "5, '2', 10, 1, 'SO', 4, '2023-04-20', 100)"),
                {company, year});
        execRow(s.cnDat,
                QStringLiteral("Insert into LnkNew2 (LnkNew2Id, LnkNew1Id, SrNo, PrdId, Qty, Rate, "
                               "Amt) values (1, 1, 1, 1, 5, 40, 200), (2, 1, 2, 2, 3, 75, 225)"));
    }

  private Q_SLOTS:
    void linkedLinesAreSavedWithWhatTheyConsumed() {
        test::Program p;
        prepare(p);
        Session& s = *p.session;
        frmSales165 w(s, 1);
        w.show();
        test::settle();
        // findChild gives null for a name that no button has, so these names must match the
        // screen's object names exactly.
        auto button = [&](const char* name) {
            return w.findChild<QPushButton*>(QString::fromLatin1(name));
        };
        QTest::mouseClick(button("CmdNew"), Qt::LeftButton);
        // The date is set before the load because its field is expected to be disabled afterwards.
        // 10 May lies after the order of 20 April and the postings of 1 April.
        w.findChild<QDateEdit*>(QStringLiteral("DTPDate"))->setDate(QDate(2023, 5, 10));

        // Without a party the loader says so.
        p.data.prompter().clear();
        QTest::mouseClick(button("CmdLink"), Qt::LeftButton);
        QCOMPARE(p.data.prompter().texts(), QStringList{sales::kSelectPartyMessage});

        auto* party = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
        party->setText(QStringLiteral("P01"));
        // setText does not emit editingFinished, so the signal is sent by hand to make the screen
        // take the typed code.
        Q_EMIT party->editingFinished();
        // The dialogs always close; what they listed is checked afterwards.
        int links = -1, offered = -1;
        // Both handlers are set before the click that opens the dialogs. A count left at -1 means
        // its dialog never appeared, while 0 means it appeared with an empty list. An empty list
        // is cancelled so that the dialog does not stay open and hold up the test.
        whenShown<frmSearchLink>([&links](frmSearchLink* search) {
            links = search->lvwDoc->topLevelItemCount();
            if (links == 0) return search->cmdCancel->click();
            search->lvwDoc->setCurrentItem(search->lvwDoc->topLevelItem(0));
            search->cmdOk->click();
        });
        whenShown<frmPrdOrdSel>([&offered](frmPrdOrdSel* picker) {
            offered = picker->LvwLnkNew2->topLevelItemCount();
            if (offered == 0) return picker->cmdClose->click();
            picker->chkSelectAll->setChecked(true);
            picker->cmdDone->click();
        });
        p.data.prompter().clear();
        QTest::mouseClick(button("CmdLink"), Qt::LeftButton);
        test::settle();
        QCOMPARE(links, 1);
        QCOMPARE(offered, 2);
        QCOMPARE(w.model().lineCount(), 2);
        QCOMPARE(w.windowTitle(), QStringLiteral("Sales Invoice  (Linked)"));
        QVERIFY(!party->isEnabled());
        QVERIFY(!w.findChild<QDateEdit*>(QStringLiteral("DTPDate"))->isEnabled());
        // The order number is the prefix 'SO' and the number 4 joined without a blank.
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("TxtOrderNo"))->text(),
                 QStringLiteral("SO4"));

        p.data.prompter().clear();
        QTest::mouseClick(button("CmdSave"), Qt::LeftButton);
        // On failure the prompter's texts are printed, so a refused save shows its reason. They
        // were cleared just before the click, so older messages do not mix in.
        QVERIFY2(w.ids().spId > 0, qPrintable(p.data.prompter().texts().join(QLatin1Char('|'))));
        QCOMPARE(GetSqlText(p.data.prompter(), s.cnDat,
                            QStringLiteral("Select SttsId from SP where SPId = ?"), {w.ids().spId}),
                 QStringLiteral("2"));
        // prepare() puts nothing into these three tables, so the rows come from the save. The two
        // in LnkTrn3 match the two lines picked.
        QCOMPARE(count(p.data.prompter(), s.cnDat, "LnkTrn1"), 1);
        QCOMPARE(count(p.data.prompter(), s.cnDat, "LnkTrn2"), 1);
        QCOMPARE(count(p.data.prompter(), s.cnDat, "LnkTrn3"), 2);
    }
};

HALCYRA_SCREEN_TEST(InvoiceLinkScreenTest)
#include "invoice_link_screen_test.moc"
