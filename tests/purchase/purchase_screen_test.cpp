// The purchase bill window offscreen: a line entered from the keyboard with
// the party by code and the product by name, the grid's key checks, the
// party and agent checks, list cells left with Tab, and a bill entered,
// saved, found and deleted from the commands.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "company/company.h"
#include "company/company_select.h"
#include "company_fixture.h"
#include "core/query.h"
#include "core/shown.h"
#include "document_screen_steps.h"
#include "grid_typing.h"
#include "masters/product_from_entry.h"
#include "platform/database.h"
#include "platform/doc_search_screen.h"
#include "platform/entry_grid.h"
#include "purchase/purchase_columns.h"
#include "purchase/purchase_entry.h"
#include "purchase/purchase_lookups.h"
#include "purchase/purchase_screen.h"
#include "sales/invoice_commands_screen.h"
#include "schema/schema.h"
#include "screen_test_main.h"

using namespace hal;

using test::execRow;
using test::typeInCell;

namespace {

// A data folder with a company and its first year selected.
struct Company {
    test::TempData data;
    std::unique_ptr<Session> session = data.newSession();

    Company() {
        schema::provideShippedDatabases(data.path());
        session->OpenSystemConnections();
        CompanyInfo info;
        info.NewName = QStringLiteral("Shree Ganesh Traders");
        info.from = QDate(2023, 4, 1);
        info.to = QDate(2024, 3, 31);
        const CreateResult r = CreateCompany(*session, info);
        SelectCompanyYear(*session, r.newId, r.oldId);
        data.prompter().clear();
    }
};

// What the print buttons hand to the invoice print dialog.
struct PrintCapture {
    std::optional<InvoicePrintRequest> request;
    InvoiceOutputs saved = invoiceOutputs();
    PrintCapture() {
        invoiceOutputs().invoice = [this](Session&, const InvoicePrintRequest& r, QWidget*) {
            request = r;
        };
    }
    ~PrintCapture() { invoiceOutputs() = saved; }
};

}  // namespace

class PurchaseScreenTest : public QObject {
    Q_OBJECT

    // A party "S01" of a supplier group, an account of group type SUPL and a
    // product at no rate.
    void prepare(Company& p) {
        Session& s = *p.session;
        test::definePostings(s, {170}, QDate(2023, 4, 1));
        execRow(s.cnMst,
                QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                               "ActGrpType) values (60, 0, 0, 'Suppliers', 'SUPL')"));
        execRow(s.cnMst,
                QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                               "ActUsrCode1) values (100, ?, 0, 'RAJ STEELS', 4, 'S01')"),
                {s.intSelNewId});
        execRow(s.cnMst,
                QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                               "ActUsrCode1) values (101, ?, 0, 'MEHTA TRADERS', 60, 'M01')"),
                {s.intSelNewId});
        execRow(s.cnMst,
                QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                               "values (1, ?, 'MS PLATE', 'MP1', 0)"),
                {s.intSelNewId});
    }

    // A purchase account, then New and Yes, the dates, the party by code,
    // the account and one line of 10 at 100.
    void enterBill(Company& p, frmPur170EX& w) {
        Session& s = *p.session;
        execRow(s.cnMst,
                QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                               "ActGrpType) values (70, 0, 0, 'Purchases', 'PURC')"));
        execRow(s.cnMst,
                QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId) values "
                               "(300, ?, 0, 'PURCHASE A/C', 70)"),
                {s.intSelNewId});
        w.findChild<QLineEdit*>(QStringLiteral("TxtDocPrefix"))->setText(QStringLiteral("PB"));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        QVERIFY(p.data.prompter().showed(QStringLiteral("Do you want to add new Sales bill?")));
        QCOMPARE(w.frame()->mode(), DocMode::New);
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("TxtDocNo"))->text(), QStringLiteral("1"));
        w.findChild<QDateEdit*>(QStringLiteral("DTPDate"))->setDate(QDate(2023, 5, 10));
        w.findChild<QDateEdit*>(QStringLiteral("DTPBillDate"))->setDate(QDate(2023, 5, 10));
        auto* party = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
        party->setText(QStringLiteral("S01"));
        Q_EMIT party->editingFinished();
        w.findChild<QComboBox*>(QStringLiteral("cmbPurAct"))->setCurrentIndex(0);
        typeInCell(w.grid(), 0, 2, QStringLiteral("ms plate"));
        typeInCell(w.grid(), 0, 10, QStringLiteral("10"));
        typeInCell(w.grid(), 0, 12, QStringLiteral("100"));
        p.data.prompter().clear();
    }

    // Bills of kind 170 as they are stored: (SPId, prefix, number, status,
    // product, quantity, rate), one line each, from the party S01.
    void storeBills(
        Company& p,
        const QList<std::tuple<int, const char*, int, const char*, int, double, double>>& bills) {
        Session& s = *p.session;
        for (const auto& [id, prefix, no, stts, prdId, qty, rate] : bills) {
            execRow(s.cnDat,
                    QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, SttsId, DocPref, "
                                   "DocNo, DocDate, Act1Id) values (?, 170, ?, ?, ?, ?, ?, "
                                   "'2023-05-0' || ?, 100)"),
                    {id, s.intSelNewId, s.intSelOldId, QString::fromLatin1(stts),
                     QString::fromLatin1(prefix), no, id % 9 + 1});
            execRow(s.cnDat,
                    QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Rate, "
                                   "UnitId, PrdExt5) values (?, ?, 1, ?, ?, ?, 0, '11')"),
                    {id, id, prdId, qty, rate});
        }
    }

  private Q_SLOTS:
    void lineByPartyCodeAndProductNameGivesTheNet() {
        Company p;
        prepare(p);
        frmPur170EX w(*p.session);
        w.show();
        test::settle();
        QCOMPARE(w.windowTitle(), QStringLiteral("Purchase Invoice"));
        QCOMPARE(w.grid()->columns(), 52);
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("CmdSave"))->isEnabled());

        w.startNewBill();
        QCOMPARE(w.frame()->mode(), DocMode::New);
        QVERIFY(w.findChild<QPushButton*>(QStringLiteral("CmdSave"))->isEnabled());
        w.findChild<QDateEdit*>(QStringLiteral("DTPDate"))->setDate(QDate(2023, 5, 10));
        auto* party = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
        party->setText(QStringLiteral("s01"));
        Q_EMIT party->editingFinished();
        QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("CboParty"))->currentText(),
                 QStringLiteral("RAJ STEELS"));

        EntryGrid* grid = w.grid();
        p.data.prompter().clear();
        typeInCell(grid, 0, 2, QStringLiteral("ms plate"));
        QCOMPARE(grid->text(0, 1), QStringLiteral("MP1"));
        QCOMPARE(grid->rows(), 2);  // the empty last row
        // With no rate, no key goes right of it.
        grid->setFocus();
        grid->placeCursor(0, 13);
        QTest::keyClicks(grid, QStringLiteral("5"));
        QVERIFY(!grid->editor());
        QCOMPARE(p.data.prompter().texts(), QStringList{purchase::kRateZero});

        typeInCell(grid, 0, 10, QStringLiteral("10"));
        typeInCell(grid, 0, 12, QStringLiteral("100"));
        typeInCell(grid, 0, 29, QStringLiteral("9"));
        typeInCell(grid, 0, 31, QStringLiteral("9"));
        QCOMPARE(grid->text(0, 37), QStringLiteral("1180.00"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LblNet"))->text(), QStringLiteral("1180.00"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("TxtRound"))->text(),
                 QStringLiteral("0.00"));

        // A product first on an empty row; Delete on the name after its question.
        p.data.prompter().clear();
        grid->setFocus();
        grid->placeCursor(1, 5);
        QTest::keyClicks(grid, QStringLiteral("x"));
        QCOMPARE(p.data.prompter().texts(), QStringList{purchase::kSelectProductFirst});
        p.data.prompter().answer(MsgAnswer::Yes);
        grid->placeCursor(0, 2);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(w.model().lineCount(), 0);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LblNet"))->text(), QStringLiteral("0.00"));

        // Cancel goes back to idle; in idle the grid takes no key.
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdCancel")), Qt::LeftButton);
        QCOMPARE(w.frame()->mode(), DocMode::Idle);
        grid->setFocus();
        grid->placeCursor(0, 2);
        QTest::keyClicks(grid, QStringLiteral("m"));
        QVERIFY(!grid->editor());
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex().column(), 2);
    }

    // Leaving the bill type or a TDS rate takes the TDS box from the net as
    // it then is.
    void leavingTheTdsBoxComputesItFromTheNet() {
        Company p;
        prepare(p);
        frmPur170EX w(*p.session);
        w.show();
        test::settle();
        enterBill(p, w);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LblNet"))->text(), QStringLiteral("1000.00"));
        w.findChild<QLineEdit*>(QStringLiteral("txtTDSRate"))->setText(QStringLiteral("2"));
        auto* type = w.findChild<QComboBox*>(QStringLiteral("cmbBillType"));
        auto* tds = w.findChild<QLineEdit*>(QStringLiteral("txtTDSVal"));
        QApplication::setActiveWindow(&w);
        type->setFocus();
        test::settle();
        type->setCurrentIndex(type->findData(2));  // "Service"
        type->hidePopup();
        test::settle();
        w.findChild<QLineEdit*>(QStringLiteral("TxtDestination"))->setFocus();
        test::settle();
        QCOMPARE(tds->text(), QStringLiteral("20.00"));
        // "Input" empties the box when it is left.
        type->setFocus();
        test::settle();
        type->setCurrentIndex(type->findData(1));
        type->hidePopup();
        test::settle();
        w.findChild<QLineEdit*>(QStringLiteral("TxtDestination"))->setFocus();
        test::settle();
        QVERIFY(tds->text().isEmpty());

        // A TDS rate box left again, unchanged, follows a net changed since.
        auto* rate = w.findChild<QLineEdit*>(QStringLiteral("txtTDSRate"));
        rate->setText(QStringLiteral("2"));
        rate->setFocus();
        test::settle();
        w.findChild<QLineEdit*>(QStringLiteral("TxtDestination"))->setFocus();
        test::settle();
        QCOMPARE(tds->text(), QStringLiteral("20.00"));
        typeInCell(w.grid(), 0, 10, QStringLiteral("20"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LblNet"))->text(), QStringLiteral("2000.00"));
        QCOMPARE(tds->text(), QStringLiteral("20.00"));
        rate->setFocus();
        test::settle();
        w.findChild<QLineEdit*>(QStringLiteral("TxtDestination"))->setFocus();
        test::settle();
        QCOMPARE(tds->text(), QStringLiteral("40.00"));
    }

    // The transit insurance typed from the keyboard: the net follows it as
    // typed, and the box left shows it to the paisa. The duty rate clicked
    // into is typed over whole.
    void footerFiguresTypedLeftAndClicked() {
        Company p;
        prepare(p);
        frmPur170EX w(*p.session);
        w.show();
        QApplication::setActiveWindow(&w);
        test::settle();
        enterBill(p, w);
        auto* box = w.findChild<QLineEdit*>(QStringLiteral("txtTransIns"));
        box->setFocus();
        test::settle();
        QTest::keyClicks(box, QStringLiteral("50.5"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LblNet"))->text(), QStringLiteral("1051.00"));
        w.findChild<QLineEdit*>(QStringLiteral("TxtDestination"))->setFocus();
        test::settle();
        QCOMPARE(box->text(), QStringLiteral("50.50"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("TxtRound"))->text(),
                 QStringLiteral("0.50"));

        auto* duty = w.findChild<QLineEdit*>(QStringLiteral("txtDutyRate"));
        duty->setFocus(Qt::MouseFocusReason);
        test::settle();
        QCOMPARE(duty->selectedText(), QStringLiteral("0.00"));
    }

    // The add-other charge stays as typed when the lines change, however the
    // clerk later moves through its box without typing into it.
    void addOtherStaysUntilItsBoxIsTypedInto() {
        Company p;
        prepare(p);
        frmPur170EX w(*p.session);
        w.show();
        QApplication::setActiveWindow(&w);
        test::settle();
        enterBill(p, w);
        auto* rate = w.findChild<QLineEdit*>(QStringLiteral("txtAddOthRate"));
        rate->setFocus();
        test::settle();
        QTest::keyClicks(rate, QStringLiteral("2"));
        auto* value = w.findChild<QLineEdit*>(QStringLiteral("txtAddOthVal"));
        QCOMPARE(value->text(), QStringLiteral("20.00"));
        typeInCell(w.grid(), 0, 10, QStringLiteral("20"));
        rate->setFocus();
        test::settle();
        for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Home, Qt::Key_Shift})
            QTest::keyClick(rate, key);
        auto* insurance = w.findChild<QLineEdit*>(QStringLiteral("txtTransIns"));
        insurance->setFocus();
        test::settle();
        QTest::keyClicks(insurance, QStringLiteral("10"));
        QCOMPARE(value->text(), QStringLiteral("20.00"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LblNet"))->text(), QStringLiteral("2030.00"));
    }

    // Delete in the add-other rate box, after its value was typed, changes the
    // box's text alone: the charge typed stays until a key is typed into one of
    // the four boxes. Backspace is such a key. Each key comes with the text the
    // X keyboard gives it.
    void deleteInTheAddOtherRateLeavesTheTypedCharge() {
        struct Case {
            Qt::Key key;
            char16_t text;
            const char* value;
            const char* net;
        } cases[] = {{Qt::Key_Delete, u'\x7f', "30.00", "1030.00"},
                     {Qt::Key_Backspace, u'\b', "0.00", "1000.00"}};
        for (const Case& c : cases) {
            Company p;
            prepare(p);
            frmPur170EX w(*p.session);
            w.show();
            QApplication::setActiveWindow(&w);
            test::settle();
            enterBill(p, w);
            auto* rate = w.findChild<QLineEdit*>(QStringLiteral("txtAddOthRate"));
            auto* value = w.findChild<QLineEdit*>(QStringLiteral("txtAddOthVal"));
            rate->setFocus();
            test::settle();
            QTest::keyClicks(rate, QStringLiteral("2"));
            value->setFocus();
            test::settle();
            QTest::keyClicks(value, QStringLiteral("30"));
            rate->setFocus();
            test::settle();
            rate->selectAll();
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent key(type, c.key, Qt::NoModifier, QString(QChar(c.text)));
                QApplication::sendEvent(rate, &key);
            }
            QVERIFY(rate->text().isEmpty());
            QCOMPARE(value->text(), QString::fromLatin1(c.value));
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LblNet"))->text(),
                     QString::fromLatin1(c.net));
        }
    }

    // New, Yes, party, product, quantity, Save; then Print, Search and Delete.
    void newSaveSearchDelete() {
        Company p;
        prepare(p);
        Session& s = *p.session;
        frmPur170EX w(s);
        w.show();
        test::settle();
        auto button = [&](const char* name) {
            return w.findChild<QPushButton*>(QString::fromLatin1(name));
        };
        auto count = [&](const char* table) {
            QSqlQuery q(s.cnDat);
            q.exec(QStringLiteral("Select count(*) from %1").arg(QLatin1String(table)));
            return q.next() ? q.value(0).toInt() : -1;
        };
        enterBill(p, w);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(button("CmdSave")->text(), QStringLiteral(">>  &Save"));
        QCOMPARE(button("CmdsavePrint")->text(), QStringLiteral("S&ave && Print"));
        QTest::mouseClick(button("CmdSave"), Qt::LeftButton);
        QVERIFY2(p.data.prompter().texts().isEmpty(),
                 qPrintable(p.data.prompter().texts().join(QLatin1Char('|'))));
        const long long spId = w.ids().spId;
        QVERIFY(spId > 0);
        QCOMPARE(w.frame()->mode(), DocMode::Showing);
        // The saved bill shown again, the focus back on the prefix.
        QCOMPARE(QApplication::focusWidget(),
                 w.findChild<QLineEdit*>(QStringLiteral("TxtDocPrefix")));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LblNet"))->text(), QStringLiteral("1000.00"));
        QCOMPARE(w.grid()->text(0, 2), QStringLiteral("MS PLATE"));
        QCOMPARE(count("SP"), 1);
        QCOMPARE(count("File1"), 1);

        // Print (hidden in the design, still a command): the stored number
        // back in the boxes, the bill and its net in words and in figures
        // to the dialog.
        {
            PrintCapture printed;
            QVERIFY(!button("cmdPrint")->isVisible());
            QVERIFY(!button("CmdsavePrint")->isVisible());
            w.findChild<QLineEdit*>(QStringLiteral("TxtDocNo"))->setText(QStringLiteral("99"));
            QTest::mouseClick(button("cmdPrint"), Qt::LeftButton);
            QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("TxtDocNo"))->text(),
                     QStringLiteral("1"));
            QVERIFY(printed.request.has_value());
            QCOMPARE(printed.request->intDocId, 170);
            QCOMPARE(printed.request->spId, spId);
            QCOMPARE(printed.request->amountInWords, QStringLiteral("Rupees One Thousand"));
            QCOMPARE(printed.request->amount, std::optional(Money::fromDouble(1000)));
        }

        // Cancel, then Search picks it again.
        test::cancelThenSearchFindsAgain(w, spId);
        if (QTest::currentTestFailed()) return;

        // Edit opens every field, the narration too, and the save keeps it.
        QTest::mouseClick(button("CmdEdit"), Qt::LeftButton);
        QCOMPARE(w.frame()->mode(), DocMode::Edit);
        auto* narration = w.findChild<QPlainTextEdit*>(QStringLiteral("txtRmk"));
        QVERIFY(narration->isEnabled());
        narration->setPlainText(QStringLiteral("short by two"));
        p.data.prompter().clear();
        QTest::mouseClick(button("CmdSave"), Qt::LeftButton);
        QVERIFY2(p.data.prompter().texts().isEmpty(),
                 qPrintable(p.data.prompter().texts().join(QLatin1Char('|'))));
        QSqlQuery remark(s.cnDat);
        QVERIFY(remark.exec(QStringLiteral("Select DocRmk from SP")) && remark.next());
        QCOMPARE(remark.value(0).toString(), QStringLiteral("short by two"));

        // Delete, after the password (none set) and its question.
        p.data.prompter().clear();
        p.data.prompter().answerCancel();
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(button("CmdDelete"), Qt::LeftButton);
        QVERIFY2(p.data.prompter().showed(QStringLiteral("Are you sure to delete the bill?")),
                 qPrintable(p.data.prompter().texts().join(QLatin1Char('|'))));
        QCOMPARE(w.frame()->mode(), DocMode::Idle);
        QCOMPARE(count("SP"), 0);
        QCOMPARE(count("File2"), 0);
    }

    // A save stopped by another copy holding the year leaves the working
    // date; a saved bill makes its own date the working date.
    void theWorkingDateFollowsOnlyABillTheSaveTookOrRefused() {
        Company p;
        prepare(p);
        Session& s = *p.session;
        frmPur170EX w(s);
        w.show();
        test::settle();
        enterBill(p, w);
        if (QTest::currentTestFailed()) return;
        const QDate before(2023, 4, 20);
        s.dtWorkDate = before;
        p.data.prompter().clear();
        s.cnDat.exec(QStringLiteral("PRAGMA busy_timeout = 50"));
        {
            QSqlDatabase other =
                openDatabase(s.connectionName(QStringLiteral("other")), s.cnDat.databaseName());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("PRAGMA busy_timeout = 50")));
            Transaction held(other);
            QVERIFY(held.active());
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
            held.rollback();
        }
        QVERIFY(p.data.prompter().texts().join(u'|').contains(QStringLiteral("Someone else")));
        QCOMPARE(w.ids().spId, 0);
        QCOMPARE(s.dtWorkDate, before);
        p.data.prompter().clear();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
        QVERIFY(w.ids().spId > 0);
        QCOMPARE(s.dtWorkDate, QDate(2023, 5, 10));
    }

    // Save and Print opens the print dialog only after a save that went in.
    void saveAndPrintPrintsOnlyASavedBill() {
        Company p;
        prepare(p);
        frmPur170EX w(*p.session);
        w.show();
        test::settle();
        enterBill(p, w);
        if (QTest::currentTestFailed()) return;
        PrintCapture printed;
        auto* account = w.findChild<QComboBox*>(QStringLiteral("cmbPurAct"));
        auto* saveAndPrint = w.findChild<QPushButton*>(QStringLiteral("CmdsavePrint"));
        account->setCurrentIndex(-1);
        QTest::mouseClick(saveAndPrint, Qt::LeftButton);
        QVERIFY(!p.data.prompter().texts().isEmpty());
        QCOMPARE(w.ids().spId, 0);
        QVERIFY(!printed.request.has_value());

        p.data.prompter().clear();
        account->setCurrentIndex(0);
        QTest::mouseClick(saveAndPrint, Qt::LeftButton);
        QVERIFY2(p.data.prompter().texts().isEmpty(),
                 qPrintable(p.data.prompter().texts().join(QLatin1Char('|'))));
        QVERIFY(w.ids().spId > 0);
        QVERIFY(printed.request.has_value());
        QCOMPARE(printed.request->spId, w.ids().spId);
        QCOMPARE(printed.request->amountInWords, QStringLiteral("Rupees One Thousand"));
        QCOMPARE(printed.request->amount, std::optional(Money::fromDouble(1000)));
    }

    // The header keys both trade windows share, and the figure boxes'.
    void headerAndFigureBoxesTakeOnlyTheirKeys() {
        Company p;
        frmPur170EX w(*p.session);
        w.show();
        test::settle();
        // PageDown in the prefix walks the series: there is none yet.
        QTest::keyClick(w.findChild<QLineEdit*>(QStringLiteral("TxtDocPrefix")), Qt::Key_PageDown);
        QVERIFY(p.data.prompter().showed(QStringLiteral("No records")));

        w.startNewBill();
        // Every date of the bill shows in figures, day first.
        for (QDateEdit* d : w.findChildren<QDateEdit*>()) {
            d->setDate(QDate(2023, 5, 10));
            QCOMPARE(d->text(), QStringLiteral("10/05/2023"));
        }
        struct Case {
            const char* box;
            const char* typed;
            const char* shown;
        };
        const Case cases[] = {{"TxtDueDays", "1a'5", "15"},
                              {"TxtJW", "O'Neil", "ONeil"},
                              {"TxtRound", "-0.5x", "-0.5"},
                              {"txtTransIns", "-12/a", "12"}};
        for (const Case& c : cases) {
            auto* box = w.findChild<QLineEdit*>(QString::fromLatin1(c.box));
            QVERIFY2(box, c.box);
            box->clear();
            box->setFocus();
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            QCOMPARE(box->text(), QString::fromLatin1(c.shown));
        }
    }

    // The party's kind (a supplier here) follows the party however it was
    // chosen: by name, by code, or with a saved bill shown.
    void partyKindFollowsEveryWayOfChoosingTheParty() {
        Company p;
        prepare(p);
        Session& s = *p.session;
        execRow(s.cnMst, QStringLiteral("Insert into ActDet (ActId, MType) values (100, 3)"));
        execRow(s.cnMst,
                QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                               "ActUsrCode1) values (102, ?, 0, 'KAPOOR METALS', 4, 'K01')"),
                {s.intSelNewId});
        frmPur170EX w(s);
        w.show();
        test::settle();
        enterBill(p, w);
        if (QTest::currentTestFailed()) return;
        auto* code = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
        auto* name = w.findChild<QComboBox*>(QStringLiteral("CboParty"));
        struct Case {
            bool byName;
            const char* typed;
            int kind;
        };
        const Case cases[] = {{false, "K01", 0},          {true, "RAJ STEELS", 3},
                              {true, "KAPOOR METALS", 0}, {false, "S01", 3},
                              {false, "K01", 0},          {false, "S01", 3}};
        for (const Case& c : cases) {
            if (c.byName) {
                name->setCurrentText(QString::fromLatin1(c.typed));
                Q_EMIT name->lineEdit()->editingFinished();
            } else {
                code->setText(QString::fromLatin1(c.typed));
                Q_EMIT code->editingFinished();
            }
            QVERIFY2(p.data.prompter().texts().isEmpty(), c.typed);
            QVERIFY2(w.model().intPartyMType == c.kind, c.typed);
        }
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
        const long long supplierBill = w.ids().spId;
        QVERIFY(supplierBill > 0);

        // A new bill for the other party, then the supplier's bill shown.
        w.startNewBill();
        code->setText(QStringLiteral("K01"));
        Q_EMIT code->editingFinished();
        QCOMPARE(w.model().intPartyMType, 0);
        QVERIFY(w.showSaved(supplierBill));
        QCOMPARE(w.model().intPartyMType, 3);
    }

    void supplierAccountIsAnAgentNotAParty() {
        Company p;
        prepare(p);
        frmPur170EX w(*p.session);
        w.show();
        test::settle();
        w.startNewBill();
        p.data.prompter().answer(MsgAnswer::No);
        auto* party = w.findChild<QComboBox*>(QStringLiteral("CboParty"));
        party->setCurrentText(QStringLiteral("mehta traders"));
        Q_EMIT party->lineEdit()->editingFinished();
        QCOMPARE(p.data.prompter().texts().value(0),
                 QStringLiteral("There is no party with this name.\n Do you want to add new one?"));
        QVERIFY(w.findChild<QLineEdit*>(QStringLiteral("TxtParty"))
                    ->property("tag")
                    .toString()
                    .isEmpty());

        p.data.prompter().clear();
        auto* agent = w.findChild<QComboBox*>(QStringLiteral("CboCnge"));
        agent->setCurrentText(QStringLiteral("MEHTA TRADERS"));
        Q_EMIT agent->lineEdit()->editingFinished();
        QVERIFY(p.data.prompter().texts().isEmpty());
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("TxtCnge"))->text(), QStringLiteral("M01"));
    }

    // The excisable goods are found by name whatever the case and blanks
    // around; an unknown name joins the master only on Yes.
    void exciseGoodsFoundByNameOrAddedOnYes() {
        Company p;
        prepare(p);
        Session& s = *p.session;
        execRow(s.cnMst,
                QStringLiteral("Insert into ExGood (ExGoodId, ExGoodName) values (3, 'BOLTS')"));
        frmPur170EX w(s);
        w.show();
        test::settle();
        w.startNewBill();
        auto* goods = w.findChild<QComboBox*>(QStringLiteral("CboExGood"));
        auto leave = [&](const QString& typed) {
            p.data.prompter().clear();
            goods->setCurrentText(typed);
            Q_EMIT goods->lineEdit()->editingFinished();
            test::settle();
        };
        const auto count = [&] {
            return shownRead(appPrompter(), [&](WriteResult& st) {
                return GetSqlNumber(s.cnMst, QStringLiteral("Select Count(*) from ExGood"), {}, st);
            });
        };
        leave(QStringLiteral(" bolts "));
        QVERIFY(p.data.prompter().texts().isEmpty());
        QCOMPARE(goods->property("tag").toString(), QStringLiteral("3"));
        p.data.prompter().answer(MsgAnswer::No);
        leave(QStringLiteral("Rivets"));
        QCOMPARE(p.data.prompter().texts(),
                 QStringList{
                     QStringLiteral("Excisable Goods Name not found.\nDo you want add new one? ")});
        QCOMPARE(count(), 1.0);
        p.data.prompter().answer(MsgAnswer::Yes);
        leave(QStringLiteral("Rivets"));
        QCOMPARE(count(), 2.0);
        QCOMPARE(goods->property("tag").toString(), QStringLiteral("4"));
        QVERIFY(goods->findText(QStringLiteral("Rivets")) >= 0);
    }

    // A unit, packing, tax type or excise/ST entry left with Tab gets the
    // check Enter gives: an unknown unit or packing keeps its editor open
    // with the message, a known entry goes into the line.
    void listCellsLeftWithTabAreChecked() {
        Company p;
        prepare(p);
        Session& s = *p.session;
        execRow(s.cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitsName) "
                                        "values (7, 'Numbers', 'NOS')"));
        execRow(s.cnMst,
                QStringLiteral("Insert into PackMst (TypeId, PackType) values (3, 'BOX')"));
        frmPur170EX w(s);
        w.show();
        test::settle();
        w.startNewBill();
        auto* party = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
        party->setText(QStringLiteral("S01"));
        Q_EMIT party->editingFinished();
        EntryGrid* grid = w.grid();
        typeInCell(grid, 0, 2, QStringLiteral("MS PLATE"));
        typeInCell(grid, 0, 10, QStringLiteral("10"));
        typeInCell(grid, 0, 12, QStringLiteral("100"));

        auto line = [&]() -> const purchase::PurchaseLine& { return w.model().line(1); };
        struct Case {
            int column;
            QString typed;
            QString message;  // empty: taken without one
            std::function<bool()> taken;
        };
        const QList<Case> cases = {
            {11, QStringLiteral("ZZ"), unitNotFoundMessage(QStringLiteral("ZZ")), {}},
            {11, QStringLiteral("NOS"), {}, [&] { return line().unitId == 7; }},
            {5, QStringLiteral("CRATE"), kPackNotFound, {}},
            {5, QStringLiteral("BOX"), {}, [&] { return line().packId == 3; }},
            {28, QStringLiteral("VAT"), {}, [&] { return line().taxTypeId == 1; }},
            {28, QStringLiteral("cst"), {}, [&] { return line().taxTypeId == 2; }},
            {19, QStringLiteral("ST"), {}, [&] { return line().exciseSt == QLatin1String("ST"); }},
            // Only an entry of the list, whatever its case: nothing else.
            {19,
             QStringLiteral("excise"),
             {},
             [&] { return line().exciseSt == QLatin1String("Excise"); }},
            {19, QStringLiteral("XYZ"), {}, [&] { return line().exciseSt.isEmpty(); }},
        };
        for (const Case& c : cases) {
            p.data.prompter().clear();
            grid->closeEditor();
            grid->setFocus();
            grid->placeCursor(0, c.column);
            // Space opens each list, the text typed then replacing what it
            // opens on.
            QTest::keyClick(grid, Qt::Key_Space);
            QWidget* editor = grid->editor();
            QVERIFY2(editor, qPrintable(c.typed));
            QTest::keyClicks(editor, c.typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            test::settle();
            if (c.message.isEmpty()) {
                QVERIFY2(p.data.prompter().texts().isEmpty(), qPrintable(c.typed));
                QVERIFY2(!grid->editor(), qPrintable(c.typed));
                QVERIFY2(c.taken(), qPrintable(c.typed));
            } else {
                QCOMPARE(p.data.prompter().texts(), QStringList{c.message});
                QVERIFY2(grid->editor(), qPrintable(c.typed));
            }
        }
    }

    // The product list left for another control: an emptied name takes its
    // line out, where Enter only clears the product; an unknown name
    // refused for the master leaves the line and closes the list.
    void aProductNameLeftWithTabTakesOrKeepsItsLine() {
        Company p;
        prepare(p);
        execRow(p.session->cnMst,
                QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                               "values (2, ?, 'GI PIPE', 'GP1', 0)"),
                {p.session->intSelNewId});
        frmPur170EX w(*p.session);
        w.show();
        test::settle();
        w.startNewBill();
        auto* party = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
        party->setText(QStringLiteral("S01"));
        Q_EMIT party->editingFinished();
        EntryGrid* grid = w.grid();
        typeInCell(grid, 0, 2, QStringLiteral("MS PLATE"));
        typeInCell(grid, 1, 2, QStringLiteral("GI PIPE"));
        QCOMPARE(w.model().lineCount(), 2);
        const auto typeAnd = [&](int row, const QString& name, Qt::Key key) {
            QApplication::setActiveWindow(&w);
            grid->setFocus();
            grid->placeCursor(row, 2);
            QTest::keyClick(grid, Qt::Key_Space);
            auto* list = qobject_cast<QComboBox*>(grid->editor());
            QVERIFY(list);
            list->hidePopup();
            list->setEditText(name);
            list->setFocus();
            QTest::keyClick(QApplication::focusWidget(), key);
            test::settle();
        };

        p.data.prompter().answer(MsgAnswer::No);
        typeAnd(0, QStringLiteral("BRASS ROD"), Qt::Key_Tab);
        QVERIFY(p.data.prompter().showed(AddProductQuestion(QStringLiteral("BRASS ROD"))));
        QVERIFY(!grid->editor());
        QCOMPARE(w.model().line(1).prdId, 1LL);
        QCOMPARE(grid->text(0, 2), QStringLiteral("MS PLATE"));
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 2));

        typeAnd(0, QString(), Qt::Key_Tab);
        QCOMPARE(w.model().lineCount(), 1);
        QCOMPARE(grid->text(0, 1), QStringLiteral("GP1"));
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 2));
        typeAnd(0, QString(), Qt::Key_Return);
        QCOMPARE(w.model().lineCount(), 1);
        QCOMPARE(w.model().line(1).prdId, 0LL);
        QCOMPARE(grid->text(0, 1), QString());
    }

    // A key on the unit, tax-type or excise/ST cell opens its list on what
    // the line holds, not on the key: the line's unit, the line's tax type,
    // the excise/ST entry chosen last.
    void theLineListsOpenOnTheLinesOwnEntry() {
        Company p;
        prepare(p);
        Session& s = *p.session;
        execRow(s.cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitsName) "
                                        "values (7, 'Numbers', 'NOS')"));
        execRow(s.cnMst, QStringLiteral("Update PrdMst set PrdUnit1Id = 7 where PrdId = 1"));
        frmPur170EX w(s);
        w.show();
        test::settle();
        w.startNewBill();
        auto* party = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
        party->setText(QStringLiteral("S01"));
        Q_EMIT party->editingFinished();
        EntryGrid* grid = w.grid();
        typeInCell(grid, 0, 2, QStringLiteral("MS PLATE"));
        typeInCell(grid, 0, 12, QStringLiteral("100"));
        const auto opensOn = [&](int column, const char* key) {
            grid->closeEditor();
            grid->setFocus();
            grid->placeCursor(0, column);
            QTest::keyClicks(grid, QString::fromLatin1(key));
            auto* list = qobject_cast<QComboBox*>(grid->editor());
            return list ? list->currentText() : QStringLiteral("(none)");
        };
        QCOMPARE(opensOn(11, "k"), QStringLiteral("NOS"));
        QCOMPARE(opensOn(28, "c"), QStringLiteral("VAT"));
        QCOMPARE(opensOn(19, "s"), QString());
        for (const auto& [column, text] : {std::pair{19, "ST"}, {28, "CST"}}) {
            grid->closeEditor();
            grid->setFocus();
            grid->placeCursor(0, column);
            QTest::keyClick(grid, Qt::Key_Space);
            QTest::keyClicks(grid->editor(), QString::fromLatin1(text));
            QTest::keyClick(grid->editor(), Qt::Key_Return);
            test::settle();
        }
        QCOMPARE(w.model().line(1).taxTypeId, 2);
        QCOMPARE(opensOn(28, "v"), QStringLiteral("CST"));
        QCOMPARE(opensOn(19, "e"), QStringLiteral("ST"));
    }

    // Enter on the name of the empty last line ends the lines: the focus
    // goes on to the control Tab takes it to, the cursor staying put.
    void enterOnTheEmptyLinesNameGoesWhereTabGoes() {
        Company p;
        prepare(p);
        frmPur170EX w(*p.session);
        w.show();
        QApplication::setActiveWindow(&w);
        test::settle();
        w.startNewBill();
        EntryGrid* grid = w.grid();
        const auto leave = [&](Qt::Key key) {
            grid->setFocus();
            grid->placeCursor(0, 2);
            QTest::keyClick(grid, key);
            test::settle();
            return QApplication::focusWidget();
        };
        QWidget* byTab = leave(Qt::Key_Tab);
        QVERIFY(byTab && byTab != grid);
        QCOMPARE(leave(Qt::Key_Return), byTab);
        QCOMPARE(grid->currentIndex().column(), 2);
    }

    // A value the column refuses on Enter leaves the cell as it was and the
    // cursor goes on to the next column, the text box closed.
    void aRefusedValueKeepsTheCellAndMovesOn() {
        Company p;
        prepare(p);
        frmPur170EX w(*p.session);
        w.show();
        test::settle();
        w.startNewBill();
        auto* party = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
        party->setText(QStringLiteral("S01"));
        Q_EMIT party->editingFinished();
        EntryGrid* grid = w.grid();
        typeInCell(grid, 0, 2, QStringLiteral("MS PLATE"));
        typeInCell(grid, 0, 10, QStringLiteral("10"));
        struct Case {
            int column;
            const char* typed;
            QString message;  // empty: refused without one
            const char* kept;
        };
        const Case cases[] = {
            {10, "0", {}, "10.00"},
            {1, "ZZ9", kNoProductWithCode, "MP1"},
        };
        for (const Case& c : cases) {
            p.data.prompter().clear();
            typeInCell(grid, 0, c.column, QString::fromLatin1(c.typed));
            QCOMPARE(p.data.prompter().texts(),
                     c.message.isEmpty() ? QStringList() : QStringList{c.message});
            QVERIFY2(!grid->editor(), c.typed);
            QCOMPARE(grid->text(0, c.column), QString::fromLatin1(c.kept));
            QCOMPARE(grid->currentIndex().column(), c.column + 1);
        }
        QCOMPARE(w.model().line(1).qty, 10.0);
    }

    // A bill whose line was taken "As per DC detail" (no product of its own)
    // shows that line's quantity, rate and amount, under the linked caption.
    void aLineAsPerDcDetailShowsItsFigures() {
        Company p;
        prepare(p);
        storeBills(p, {{7, "B", 1, "2", -1, 3, 10.5}});
        frmPur170EX w(*p.session);
        w.show();
        test::settle();
        auto* prefix = w.findChild<QLineEdit*>(QStringLiteral("TxtDocPrefix"));
        auto* number = w.findChild<QLineEdit*>(QStringLiteral("TxtDocNo"));
        prefix->setText(QStringLiteral("B"));
        number->setFocus();
        number->setText(QStringLiteral("1"));
        QTest::keyClick(number, Qt::Key_Tab);
        test::settle();
        QCOMPARE(w.ids().spId, 7LL);
        QCOMPARE(w.windowTitle(), QStringLiteral("Purchase Invoice   (Linked)"));
        const QList<std::pair<int, QString>> cells = {
            {purchase::pcol::Code, QString()},
            {purchase::pcol::Name, QStringLiteral("As per DC detail")},
            {purchase::pcol::Qty, QStringLiteral("3.00")},
            {purchase::pcol::Rate, QStringLiteral("10.50")},
            {purchase::pcol::Assessable, QStringLiteral("31.50")},
            {purchase::pcol::Amount, QStringLiteral("31.50")},
        };
        for (const auto& [column, text] : cells) {
            QCOMPARE(w.grid()->text(0, column), text);
        }
        // The row after the last line is the empty one, numbered on.
        QCOMPARE(w.grid()->text(1, purchase::pcol::Sr), QStringLiteral("2"));
        QCOMPARE(w.grid()->text(1, purchase::pcol::Qty), QString());
    }

    // Emptying the number clears the window and puts the newest prefix
    // back; the series the arrows walk stays open, so the next arrow goes
    // on from the bill it stood on, not from the first of the prefix put
    // back.
    void anEmptiedNumberKeepsTheWalkWhereItStood() {
        Company p;
        prepare(p);
        storeBills(p, {{1, "A", 1, "1", 1, 1, 10},
                       {2, "A", 2, "1", 1, 2, 10},
                       {3, "A", 3, "1", 1, 3, 10},
                       {4, "C", 1, "1", 1, 4, 10}});
        frmPur170EX w(*p.session);
        w.show();
        test::settle();
        auto* prefix = w.findChild<QLineEdit*>(QStringLiteral("TxtDocPrefix"));
        auto* number = w.findChild<QLineEdit*>(QStringLiteral("TxtDocNo"));
        QCOMPARE(prefix->text(), QStringLiteral("C"));  // the newest bill's
        // The arrow clicked twice, then the number box clicked into: the
        // prefix is not left on the way, so nothing closes the series.
        prefix->setText(QStringLiteral("A"));
        QPushButton* next = w.frame()->button(DocCommand::Next);
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        test::settle();
        QCOMPARE(w.ids().spId, 2LL);

        number->setFocus();
        number->clear();
        QTest::keyClick(number, Qt::Key_Tab);
        test::settle();
        QCOMPARE(w.ids().spId, 0LL);
        QCOMPARE(prefix->text(), QStringLiteral("C"));
        QCOMPARE(w.frame()->mode(), DocMode::Idle);

        p.data.prompter().clear();
        prefix->setFocus();
        QTest::keyClick(prefix, Qt::Key_PageUp);
        test::settle();
        QCOMPARE(w.ids().spId, 3LL);
        QCOMPARE(number->text(), QStringLiteral("3"));
        QTest::keyClick(prefix, Qt::Key_PageUp);
        test::settle();
        QCOMPARE(p.data.prompter().texts(), QStringList{QStringLiteral("Last Bill of the series")});
        QCOMPARE(w.ids().spId, 3LL);
    }

    void linkOnlyBillRefusesTyping() {
        Company p;
        prepare(p);
        execRow(p.session->cnMst,
                QStringLiteral("Insert into AgQDef (AgQDefId, NewID, DocType2, DocId2, AgQDefExt1) "
                               "values (1, ?, '1', 170, '2')"),
                {p.session->intSelNewId});
        frmPur170EX w(*p.session);
        w.show();
        test::settle();
        w.startNewBill();
        p.data.prompter().clear();
        w.grid()->setFocus();
        w.grid()->placeCursor(0, 2);
        QTest::keyClicks(w.grid(), QStringLiteral("m"));
        QVERIFY(!w.grid()->editor());
        QCOMPARE(p.data.prompter().texts(), QStringList{purchase::kLinkOnlyMessage});
        // Enter is a key like any other there: told, and the cursor stays.
        p.data.prompter().clear();
        QTest::keyClick(w.grid(), Qt::Key_Return);
        QCOMPARE(p.data.prompter().texts(), QStringList{purchase::kLinkOnlyMessage});
        QCOMPARE(w.grid()->currentIndex().column(), 2);
    }
};

HALCYRA_SCREEN_TEST(PurchaseScreenTest)
#include "purchase_screen_test.moc"
