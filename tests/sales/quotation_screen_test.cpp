// The quotation window offscreen: a window per menu click, the tax columns
// switched by the date, a new quotation typed from the keyboard and saved,
// shown again and printed with the net it shows, and deleted.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

#include "core/query.h"
#include "grid_typing.h"
#include "program_fixture.h"
#include "sales/quotation_screen.h"

using namespace hal;

namespace {

// A party by code "P01", a supplier by code "S01", and a nut sold at 50
// without a dated tax entry.
void prepare(Session& s) {
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                 "ActGrpType) values (60, 0, 0, 'Parties', 'PRTY'), (61, 0, 0, "
                                 "'Suppliers', 'SUPL')"));
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                 "ActUsrCode1) values (100, ?, 0, 'MEHTA TRADERS', 60, 'P01'), "
                                 "(101, ?, 0, 'IRON SUPPLY CO', 61, 'S01')"),
                  {s.intSelNewId, s.intSelNewId});
    test::execRow(s.cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitsName, "
                                          "UnitSName) values (3, 'NUMBERS', 'NOS', 'NOS')"));
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                                 "values (2, ?, 'HEX NUT', 'HN1', 3)"),
                  {s.intSelNewId});
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, "
                                 "RateDate, ActId, SalRate) values (1, ?, 2, '1', '2017-04-01', "
                                 "0, 50)"),
                  {s.intSelNewId});
}

QString header(const frmQuatation* w, int column) {
    return w->grid()->model()->headerData(column, Qt::Horizontal).toString().trimmed();
}

}  // namespace

class QuotationScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void taxColumnsFollowTheDate() {
        test::Program p(QDate(2017, 4, 1), QDate(2018, 3, 31));
        p.session->dtWorkDate = QDate(2017, 6, 15);
        auto* w = p.fromMenu<frmQuatation>(QStringLiteral("mnuQuot2"));
        QVERIFY(w);
        w->DTPDate->setDate(QDate(2017, 6, 30));
        QCOMPARE(header(w, sales::qcol::Tax1Rate), QStringLiteral("TAX %"));
        QCOMPARE(header(w, sales::qcol::Tax1Val), QStringLiteral("TAX Val"));
        QVERIFY(!w->grid()->isColumnHidden(sales::qcol::TaxType));
        w->DTPDate->setDate(QDate(2017, 7, 1));
        QCOMPARE(header(w, sales::qcol::Tax1Rate), QStringLiteral("CGST %"));
        QCOMPARE(header(w, sales::qcol::Tax1Val), QStringLiteral("CGST Val"));
        QVERIFY(w->grid()->isColumnHidden(sales::qcol::TaxType));
        w->DTPDate->setDate(QDate(2017, 6, 30));
        QCOMPARE(header(w, sales::qcol::Tax1Rate), QStringLiteral("TAX %"));
        QVERIFY(w->grid()->isColumnHidden(sales::qcol::TaxType));
    }

    void newQuotationTypedSavedShownPrintedAndDeleted() {
        test::Program p;
        Session& s = *p.session;
        prepare(s);
        auto* first = p.fromMenu<frmQuatation>(QStringLiteral("mnuQuot2"));
        auto* w = p.fromMenu<frmQuatation>(QStringLiteral("mnuQuot2"));
        QVERIFY(first && w && first != w);
        QCOMPARE(p.window->mdiArea()->subWindowList().size(), 2);
        QCOMPARE(w->windowTitle(), QStringLiteral("Quotation"));
        QVERIFY(w->width() <= 1024 && w->height() <= 650);
        auto button = [w](const char* name) {
            return w->findChild<QPushButton*>(QString::fromLatin1(name));
        };
        QCOMPARE(button("CmdsavePrint")->text(), QStringLiteral("S&ave&&Print"));
        QCOMPARE(button("CmdClose")->text(), QStringLiteral("X  C&lose"));
        ScriptedPrompter& prompter = p.data.prompter();

        // No answers New's question: the number stays, nothing is entered.
        prompter.clear();
        prompter.answer(MsgAnswer::No);
        QTest::mouseClick(button("CmdNew"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{sales::kAddQuotationQuestion});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Question")});
        QCOMPARE(w->frame()->mode(), DocMode::Idle);

        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button("CmdNew"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::New);
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));

        // A supplier's code is no party's.
        prompter.clear();
        w->TxtParty->setFocus();
        w->TxtParty->setText(QStringLiteral("s01"));
        QTest::keyClick(w->TxtParty, Qt::Key_Tab);
        test::settle();
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no party with this code.")});
        w->TxtParty->setText(QStringLiteral(" p01 "));
        w->TxtParty->setFocus();
        QTest::keyClick(w->TxtParty, Qt::Key_Tab);
        test::settle();
        QCOMPARE(w->CmbParty->currentText(), QStringLiteral("MEHTA TRADERS"));

        // Typing into Qty before a product is refused.
        EntryGrid* g = w->grid();
        prompter.clear();
        g->setFocus();
        g->placeCursor(0, sales::qcol::Qty);
        QTest::keyClicks(g, QStringLiteral("2"));
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Please select the product first.")});
        QVERIFY(!g->editor());

        prompter.clear();
        test::typeInCell(g, 0, sales::qcol::Name, QStringLiteral("hex nut"));
        QCOMPARE(g->text(0, sales::qcol::Rate), QStringLiteral("50.00"));
        QCOMPARE(g->text(0, sales::qcol::TaxType), QStringLiteral("GST"));
        QCOMPARE(g->rows(), 2);
        test::typeInCell(g, 0, sales::qcol::Qty, QStringLiteral("2"));
        QCOMPARE(w->LblNet->text(), QStringLiteral("100.00"));
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));

        QTest::mouseClick(button("CmdSave"), Qt::LeftButton);
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        QCOMPARE(GetSqlNumber(prompter, s.cnDat,
                              QStringLiteral("Select Count(*) from SP where DocId = 77")),
                 1.0);
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(g->rows(), 1);

        // Shown again by its number; Print hands over the net it shows.
        w->TxtDocNo->setFocus();
        w->TxtDocNo->setText(QStringLiteral("1"));
        QTest::keyClick(w->TxtDocNo, Qt::Key_Tab);
        test::settle();
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QCOMPARE(w->LblNet->text(), QStringLiteral("100.00"));
        QList<QuotationRequest> printed;
        w->printRequested = [&](const QuotationRequest& r) { printed << r; };
        QTest::mouseClick(button("CmdPrint"), Qt::LeftButton);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed[0].dblQtnNet, 100.0);
        QCOMPARE(printed[0].lngPrnSPId, w->lngTrnId);
        // Save and Print of a shown quotation prints it without a save.
        QTest::mouseClick(button("CmdsavePrint"), Qt::LeftButton);
        QCOMPARE(printed.size(), 2);
        QCOMPARE(w->frame()->mode(), DocMode::Showing);

        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button("CmdDelete"), Qt::LeftButton);
        QVERIFY(prompter.texts().contains(QStringLiteral("Are you sure to delete the bill?")));
        QCOMPARE(GetSqlNumber(prompter, s.cnDat, QStringLiteral("Select Count(*) from SP")), 0.0);
        QCOMPARE(GetSqlNumber(prompter, s.cnDat, QStringLiteral("Select Count(*) from SPDet")),
                 0.0);
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
    }
};

QTEST_MAIN(QuotationScreenTest)
#include "quotation_screen_test.moc"
