// Every registered document window, opened as the program opens it, runs on
// the document controller through the standard binding: one row per kind,
// with its form name, caption, questions and their preselected answers, and
// the standard hooks driven alike on each (a number not on file asked about,
// "No" leaving the window as it was, "Yes" beginning a new document under
// the number typed, the close question).
#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include "platform/prompter.h"
#include "program_fixture.h"
#include "report_stock_rows.h"
#include "screen_test_main.h"
#include "trade/document_controller_screen.h"

using namespace hal;

namespace document_kinds_screen_test {

struct KindRow {
    const char* opens;  // a menu item ("mnu...") or the form's registered name
    const char* form;
    const char* caption;
    const char* numberBox;
    const char* addQuestion;  // empty: a new document begins unasked
    const char* deleteQuestion;
    const char* deleteTitle;
    bool deleteDefaultsToNo;
    const char* closeQuestion;  // empty: closes unasked (or the window asks itself)
    bool closeDefaultsToNo;
    bool walksNumbers = true;  // leaving the number box goes to the controller
};

constexpr const char* kApp = "Halcyra";
constexpr const char* kQuit = "Are you sure to Quit?";
constexpr const char* kSalesBill = "Do you want to add new Sales bill?";
constexpr const char* kDeleteBill = "Are you sure to delete the bill?";
constexpr const char* kAddChallan = "Do you want to add new delivery challan?";
constexpr const char* kDeleteChallan = "Are you sure to delete this DC?";
constexpr const char* kAddGrn = "Do you want to add new GRN?";
constexpr const char* kDeleteGrn = "Are you sure to delete the GRN?";
constexpr const char* kAddPdn = "Do you want to add new Document?";
constexpr const char* kDeletePdn = "Are you sure to delete this Document?";
constexpr const char* kAddVoucher = "Do you want to add new voucher?";
constexpr const char* kDeleteRecord = "Are you sure to delete this Record?";
constexpr const char* kAddOrder = "Do you want to add new Sales Order?";
constexpr const char* kDeleteOrder = "Are you sure to delete the Sales Order?";
constexpr const char* kDeleteSchedule = "Are you sure to delete this order schedule?";

// clang-format off
const KindRow kRows[] = {
    {"frmSales165", "frmSales165", "Sales Bill\\Invoice", "TxtDocNo", kSalesBill, kDeleteBill, kApp, false, kQuit, false},
    {"mnuQuot2", "frmQuatation", "Quotation", "TxtDocNo", "Do you want to add new Quotation?", kDeleteBill, kApp, false, "", false},
    {"mnuHundi2", "frmHundi", "Form1", "TxtDocNo", "Do you want to add new Hundi Entry?", kDeleteRecord, kApp, false, "", false},
    {"mnuSalExTrd2", "FrmSales", "Sales Invoice", "TxtDocNo", kSalesBill, "Are you sure you want to delete this sales invoice?", "Confirmation question", true, "", false},
    {"frmPur170EX", "frmPur170EX", "Purchase Invoice", "TxtDocNo", kSalesBill, kDeleteBill, kApp, false, kQuit, false},
    {"mnuPurExTrd2", "FrmPurchase", "Purchase voucher", "TxtDocNo", "Do you want to add new purchase voucher?", "Are you sure to delete the Purchase Voucher?", "Confirmation Message", true, "", false},
    {"mnuSO2", "frmSO", "Sales Order", "TxtDocNo", kAddOrder, kDeleteOrder, kApp, false, kQuit, false},
    {"frmPO", "frmPO", "Purchase Order", "TxtDocNo", kAddOrder, kDeleteOrder, kApp, false, kQuit, false},
    {"mnuSOSch2", "frmSOSch", "Sales Order Shedule", "txtShedule", "", kDeleteSchedule, kApp, true, kQuit, false, false},
    {"mnuPOSch2", "frmPOSch", "Purchase Order Shedule", "txtShedule", "", kDeleteSchedule, kApp, true, kQuit, false, false},
    {"mnuGDNSal2", "frmDCSale", "GDN For Sales", "TxtDocNo", kAddChallan, kDeleteChallan, kApp, false, kQuit, true},
    {"mnuGDNProc2", "frmDCProcess", "DC for Processing", "TxtDocNo", kAddChallan, kDeleteChallan, kApp, false, kQuit, true},
    {"mnuGDNPrRet2", "frmGDNPrRet", "GDN - Process & Return", "TxtDocNo", kAddChallan, kDeleteChallan, kApp, false, kQuit, true},
    {"mnuGDNRej2", "frmGDNRej", "REJECTION GOODS DISPATCH NOTE", "TxtDocNo", kAddChallan, kDeleteChallan, kApp, false, kQuit, true},
    {"mnuOpStkVend2", "frmDCProcess", "Opening stock with vendor", "TxtDocNo", kAddChallan, kDeleteChallan, kApp, false, kQuit, true},
    {"mnuGRN1NonRet2", "frmGRNNonRet", "GRN - Non Returnable", "TxtDocNo", kAddGrn, kDeleteGrn, kApp, false, kQuit, false},
    {"mnuGRNProc2", "FrmGRNProcess", "GRN For Process", "TxtDocNo", kAddGrn, kDeleteGrn, kApp, false, kQuit, true},
    {"mnuGRNRet2", "frmGRNReturn", "Returnable GRN", "TxtDocNo", kAddGrn, kDeleteGrn, kApp, false, kQuit, true},
    {"mnuGRNRej2", "frmGRNNonRet", "GRN - Rejection", "TxtDocNo", kAddGrn, kDeleteGrn, kApp, false, kQuit, false},
    {"mnuIsuProd1", "frmIsuRecPdn", "Issue To Production", "TxtDocNo", kAddPdn, kDeletePdn, kApp, false, kQuit, true},
    {"mnuRecProd1", "frmIsuRecPdn", "Receive From Production", "TxtDocNo", kAddPdn, kDeletePdn, kApp, false, kQuit, true},
    {"mnuIsuProdBOM1", "frmIsuPdnBOM", "Issue To Production with BOM ", "TxtDocNo", kAddPdn, kDeletePdn, kApp, false, kQuit, true},
    {"mnuRFPBOM1", "frmIsuPdnBOM", "Receive From Production with BOM ", "TxtDocNo", kAddPdn, kDeletePdn, kApp, false, kQuit, true},
    {"mnuExStk1", "FrmExcsStk", "Excess Of Stock", "TxtDocNo", "Do you want to add new record?", "Are you sure to delete the stock entry?", kApp, false, kQuit, true},
    {"mnuShrtStk1", "FrmShortStk", "Shortage of Stock", "TxtDocNo", "Do you want to add new record?", kDeleteBill, kApp, false, kQuit, true},
    {"mnuBOM2", "frmBOM", "BOM (Bill Of Material) Entry", "TxtDocNo", "Do you want to add new BOM Entry?", kDeleteRecord, kApp, false, "", false},
    {"frmExDbEn", "frmExDbEn", "Excise Debit Entry", "TxtDocNo", "", "Are you sure to delete the Excise Debit Entry?", kApp, true, kQuit, true},
    // The voucher windows ask their own delete and close questions.
    {"mnuRctVchr2", "frmRecVchrVQ", "Receipt Voucher (VQ)", "txtDocNo1", kAddVoucher, "", kApp, false, "", false},
    {"mnuPmtVchr2", "frmPayVchrVQ", "Payment Voucher (VQ)", "txtDocNo1", kAddVoucher, "", kApp, false, "", false},
    {"mnuPayAdvVchr2", "FrmPayAdvVchr", "Payment Voucher (VQ)", "txtDocNo1", kAddVoucher, "", kApp, false, "", false},
    {"mnuCsDepEnt2", "frmCashDep", "Cash Deposit", "txtDocNo1", kAddVoucher, "", kApp, false, "", false},
    {"mnuCsWithEnt2", "frmCashWi", "Cash Withdraw", "txtDocNo1", kAddVoucher, "", kApp, false, "", false},
    {"mnuJV2", "frmJVVQ", "Journal Voucher (VQ)", "txtDocNo1", kAddVoucher, "", kApp, false, "", false},
    {"mnuDrNote2", "frmJVDbtVQ", "Debit Note (VQ)", "txtDocNo1", kAddVoucher, "", kApp, false, "", false},
    {"mnuCrNote2", "frmJVCdtVQ", "Credit Note (VQ)", "txtDocNo1", kAddVoucher, "", kApp, false, "", false},
};
// clang-format on

QString text(const char* s) {
    return QString::fromUtf8(s);
}

// Opens the row's window as the menus do (its menu item, else its form
// name) and gives the child window it opened in.
QMdiSubWindow* openKind(test::Program& p, const KindRow& r) {
    const QString opens = text(r.opens);
    if (opens.startsWith(QLatin1String("mnu")))
        p.window->dispatcher()->trigger(opens);
    else
        p.window->dispatcher()->open(opens);
    test::settle();
    return p.window->mdiArea()->currentSubWindow();
}

class DocumentKindsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void eachKindOnTheStandardBinding_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kRows)); ++i) QTest::newRow(kRows[i].opens) << i;
    }

    void eachKindOnTheStandardBinding() {
        QFETCH(int, row);
        const KindRow& r = kRows[row];
        test::Program p;
        ScriptedPrompter& prompter = p.data.prompter();
        QMdiSubWindow* sub = openKind(p, r);
        QVERIFY(sub);
        QWidget* w = sub->widget();
        QCOMPARE(w->objectName(), text(r.form));
        DocumentController* c = documentControllerOf(w);
        QVERIFY(c);
        // A label takes no input and is never drawn greyed (a window's net).
        for (QLabel* l : w->findChildren<QLabel*>())
            QVERIFY2(l->isEnabled(), qPrintable(l->objectName()));

        const DocumentKind& k = c->kind();
        QCOMPARE(k.formName, text(r.form));
        QCOMPARE(k.caption, text(r.caption));
        QCOMPARE(k.deleteQuestion, text(r.deleteQuestion));
        QCOMPARE(k.deleteTitle, text(r.deleteTitle));
        QCOMPARE(k.deleteDefaultsToNo, r.deleteDefaultsToNo);

        // A number not on file: the kind's question, "No" keeps the window
        // as it was, "Yes" begins a new document under that number.
        auto* number = w->findChild<QLineEdit*>(text(r.numberBox));
        QVERIFY(number);
        if (r.walksNumbers) {
            const bool asks = *r.addQuestion != 0;
            QCOMPARE(k.asksToAdd, asks);
            const DocMode before = c->mode();
            if (asks) {
                QCOMPARE(k.addQuestion, text(r.addQuestion));
                prompter.clear();
                prompter.answer(MsgAnswer::No);
                number->setText(QStringLiteral("9999"));
                c->numberLeft();
                QCOMPARE(prompter.texts().value(0), k.addQuestion);
                QCOMPARE(prompter.shown().value(0).buttons, MsgButtons::YesNo);
                QCOMPARE(c->mode(), before);
                prompter.answer(MsgAnswer::Yes);
            }
            prompter.clear();
            number->setText(QStringLiteral("9999"));
            c->numberLeft();
            test::settle();
            QCOMPARE(number->text(), QStringLiteral("9999"));
            QCOMPARE(prompter.texts().count(k.addQuestion), asks ? 1 : 0);
            // The voucher windows keep the mode on their frame.
            if (qstrcmp(r.numberBox, "txtDocNo1") != 0) QCOMPARE(c->mode(), DocMode::New);
        }

        // The close question, with its preselected answer.
        prompter.clear();
        prompter.answer(MsgAnswer::No);
        const bool closes = c->mayClose();
        QCOMPARE(k.closeQuestion, text(r.closeQuestion));
        if (k.closeQuestion.isEmpty()) {
            QVERIFY(closes);
            QVERIFY(prompter.texts().isEmpty());
        } else {
            QVERIFY(!closes);
            QCOMPARE(prompter.texts(), QStringList{k.closeQuestion});
            QCOMPARE(prompter.shown().value(0).buttons,
                     r.closeDefaultsToNo ? MsgButtons::YesNoDefaultNo : MsgButtons::YesNo);
        }
        prompter.clear();
    }

    // Another window taking the focus is no leaving of a box: a number
    // typed and not yet looked up asks nothing when Quick Stock opens over
    // the document (Ctrl+S), when the document comes forward again, nor when
    // a dialog takes the focus; Tab inside the window then looks it up once.
    void anotherWindowLeavesNoBox_data() { eachKindOnTheStandardBinding_data(); }

    void anotherWindowLeavesNoBox() {
        QFETCH(int, row);
        const KindRow& r = kRows[row];
        test::Program p;
        test::addReportStockRows(*p.session);
        ScriptedPrompter& prompter = p.data.prompter();
        QMdiSubWindow* sub = openKind(p, r);
        QVERIFY(sub);
        auto* number = sub->widget()->findChild<QLineEdit*>(text(r.numberBox));
        QVERIFY(number);
        // A schedule's number is chosen by its order: its window waits idle.
        const bool typed = number->isEnabled();
        if (typed) {
            number->setFocus(Qt::OtherFocusReason);
            number->selectAll();
            QTest::keyClicks(number, QStringLiteral("9999"));
        }
        QWidget* box = QApplication::focusWidget();
        QVERIFY(box && sub->isAncestorOf(box));
        prompter.clear();
        prompter.answer(MsgAnswer::No);

        p.window->dispatcher()->trigger(QStringLiteral("mnuQStk2"));  // Ctrl+S
        test::settle();
        QMdiSubWindow* stock = p.window->mdiArea()->currentSubWindow();
        QVERIFY(stock && stock != sub);
        QCOMPARE(stock->widget()->objectName(), QStringLiteral("FrmQkStk"));
        p.window->mdiArea()->setActiveSubWindow(sub);
        test::settle();
        QVERIFY(sub->isAncestorOf(QApplication::focusWidget()));

        QDialog dialog;
        auto* other = new QLineEdit(&dialog);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        other->setFocus(Qt::ActiveWindowFocusReason);
        test::settle();
        dialog.close();
        QApplication::setActiveWindow(p.window.get());
        box->setFocus(Qt::ActiveWindowFocusReason);
        test::settle();
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        if (!typed) return;
        QCOMPARE(number->text(), QStringLiteral("9999"));

        if (!r.walksNumbers || *r.addQuestion == 0) return;
        QTest::keyClick(number, Qt::Key_Tab);
        // A window whose other controls wait locked for a document has
        // nowhere for Tab to go.
        if (number->hasFocus()) return;
        test::settle();
        QCOMPARE(prompter.texts(), QStringList{text(r.addQuestion)});
    }

    // A number not on file typed over a shown note and left by Tab: "No"
    // puts the shown note's number back and keeps the focus in the box.
    void noToANewNumberPutsTheShownNumberBack() {
        test::Program p;
        Session& s = *p.session;
        test::addReportStockRows(s);
        QVERIFY(execSql(s.cnDat,
                        "Insert into SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate) "
                        "Values (1, ?, ?, 125, 'GRN/', 7, ?)",
                        {s.intSelNewId, s.intSelOldId, s.dtFinYrFr}));
        QVERIFY(execSql(
            s.cnDat, "Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty) Values (1, 1, 1, 7, 2)"));
        ScriptedPrompter& prompter = p.data.prompter();
        const KindRow* grn = std::find_if(std::begin(kRows), std::end(kRows), [](const KindRow& r) {
            return qstrcmp(r.opens, "mnuGRN1NonRet2") == 0;
        });
        QVERIFY(grn != std::end(kRows));
        QMdiSubWindow* sub = openKind(p, *grn);
        QVERIFY(sub);
        QWidget* w = sub->widget();
        auto* prefix = w->findChild<QLineEdit*>(QStringLiteral("TxtDocPrefix"));
        auto* number = w->findChild<QLineEdit*>(QStringLiteral("TxtDocNo"));
        QVERIFY(prefix && number);
        prefix->setText(QStringLiteral("GRN/"));
        number->setFocus(Qt::TabFocusReason);
        number->setText(QStringLiteral("7"));
        QTest::keyClick(number, Qt::Key_Tab);
        test::settle();
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        prompter.clear();
        prompter.answer(MsgAnswer::No);
        number->setFocus(Qt::TabFocusReason);
        number->setText(QStringLiteral("8"));
        QTest::keyClick(number, Qt::Key_Tab);
        test::settle();
        QCOMPARE(prompter.texts(), QStringList{QString::fromLatin1(kAddGrn)});
        QCOMPARE(number->text(), QStringLiteral("7"));
        QCOMPARE(prefix->text(), QStringLiteral("GRN/"));
        QTRY_VERIFY(number->hasFocus());
    }
};

}  // namespace document_kinds_screen_test

using document_kinds_screen_test::DocumentKindsTest;
HALCYRA_SCREEN_TEST(DocumentKindsTest)
#include "document_kinds_screen_test.moc"
