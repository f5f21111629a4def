// What each box of the document and voucher windows takes as it is typed
// into: the apostrophe dropped from the texts that refuse it and kept in the
// others, the number boxes taking digits alone (or, on the receipt notes,
// the point and the slash as well), the figure boxes a figure. Keys go where
// a real display sends them: into a list, not its line box.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "platform/entry_grid.h"
#include "program_fixture.h"
#include "screen_test_main.h"

using namespace hal;

namespace key_filter_test {

using test::settle;

struct Typed {
    const char* window;
    const char* item;    // the menu item that opens it, or the form shown
    const char* first;   // the button clicked before typing (New), or null
    const char* box;     // a line box, or a list whose text is typed
    const char* keys;    // typed one key after another
    const char* stands;  // what the box then holds
};

const char* const kQuote = "a'b";
const char* const kQuoteless = "ab";
const char* const kNumber = "1a./-'2";
const char* const kDigits = "12";
// A figure box refuses a slash that would make its text no figure.
const char* const kFigure = "1.2";

const Typed kBoxes[] = {
    {"payment voucher", "mnuPmtVchr2", nullptr, "txtDocNo0", kQuote, kQuoteless},
    {"payment voucher", "mnuPmtVchr2", nullptr, "txtDocNo1", kNumber, kDigits},
    {"payment voucher", "mnuPmtVchr2", "cmdVchr0", "txtActCode", kQuote, kQuoteless},
    {"payment voucher", "mnuPmtVchr2", "cmdVchr0", "cmbActName", kQuote, kQuoteless},
    {"journal voucher", "mnuJV2", nullptr, "txtDocNo1", kNumber, kDigits},
    {"renumbering", "mnuReNum1", nullptr, "TxtNewPref", kQuote, kQuote},
    {"cash deposit", "mnuCsDepEnt2", nullptr, "txtDocNo1", kNumber, kDigits},
    {"cash deposit", "mnuCsDepEnt2", "cmdVchr0", "cmbBnkName", kQuote, kQuoteless},
    {"sales invoice", "mnuSalCom2", nullptr, "TxtDocPrefix", kQuote, kQuoteless},
    {"sales invoice", "mnuSalCom2", nullptr, "TxtDocNo", kNumber, kDigits},
    {"sales invoice", "mnuSalCom2", "CmdNew", "TxtDueDays", kNumber, kDigits},
    {"sales invoice", "mnuSalCom2", "CmdNew", "TxtJW", kQuote, kQuoteless},
    {"sales invoice", "mnuSalCom2", "CmdNew", "TxtColor", kQuote, kQuoteless},
    {"sales invoice", "mnuSalCom2", "CmdNew", "TxtParty", kQuote, kQuoteless},
    {"sales invoice", "mnuSalCom2", "CmdNew", "CboParty", kQuote, kQuoteless},
    {"sales invoice", "mnuSalCom2", "CmdNew", "TxtCnge", kQuote, kQuoteless},
    {"sales invoice", "mnuSalCom2", "CmdNew", "CboCnge", kQuote, kQuoteless},
    {"sales invoice", "mnuSalCom2", "CmdNew", "TxtCustCode", kQuote, kQuoteless},
    {"sales invoice", "mnuSalCom2", "CmdNew", "CboCustName", kQuote, kQuoteless},
    {"sales invoice excise", "mnuSI2", "CmdNew", "CboExGood", kQuote, kQuoteless},
    {"sales invoice excise trading", "mnuSalExTrd2", "CmdNew", "CmbParty", kQuote, kQuoteless},
    {"sales invoice excise trading", "mnuSalExTrd2", "CmdNew", "TxtDcNo", kQuote, kQuoteless},
    {"sales invoice excise trading", "mnuSalExTrd2", "CmdNew", "TxtOrdNo", kQuote, kQuoteless},
    {"sales invoice excise trading", "mnuSalExTrd2", "CmdNew", "TxtDispThru", kQuote, kQuoteless},
    {"sales invoice excise trading", "mnuSalExTrd2", "CmdNew", "TxtTnpt", kQuote, kQuoteless},
    {"sales invoice excise trading", "mnuSalExTrd2", "CmdNew", "TxtDestination", kQuote,
     kQuoteless},
    {"sales invoice excise trading", "mnuSalExTrd2", "CmdNew", "txtVehNo", kQuote, kQuoteless},
    {"sales invoice excise trading", "mnuSalExTrd2", "CmdNew", "txtLRNo", kQuote, kQuoteless},
    {"purchase excise trading", "mnuPurExTrd2", "CmdNew", "CmbParty", kQuote, kQuoteless},
    {"pending link report", "RptPendLink", nullptr, "CboLink", kQuote, kQuoteless},
    {"executed link report", "RptNonPendLink", nullptr, "CboLink", kQuote, kQuoteless},
    {"pending document link report", "RptPendLinkDoc", nullptr, "CboLink", kQuote, kQuoteless},
    {"pending document link report", "RptPendLinkDoc", nullptr, "TxtDocNo", kQuote, kQuoteless},
    {"executed document link report", "RptNonPendLinkDoc", nullptr, "CboLink", kQuote, kQuoteless},
    {"executed document link report", "RptNonPendLinkDoc", nullptr, "TxtDocNo", kQuote, kQuoteless},
    {"material requirement report", "RptMtrlRqmt", nullptr, "CboLink", kQuote, kQuoteless},
    {"document adjustment report", "RptDocAdj23", "OptSelect", "TxtParty", kQuote, kQuoteless},
    {"document adjustment report", "RptDocAdj23", "OptSelect", "CboParty", kQuote, kQuoteless},
    {"document adjustment report", "RptDocAdj23", "OptSelPrd", "TxtPrdCode", kQuote, kQuoteless},
    {"document adjustment report", "RptDocAdj23", "OptSelPrd", "CboProduct", kQuote, kQuoteless},
    {"purchase bill", "mnuPurBill2", "CmdNew", "TxtDocPrefix", kQuote, kQuoteless},
    {"purchase bill", "mnuPurBill2", "CmdNew", "TxtDocNo", kNumber, kDigits},
    {"purchase bill", "mnuPurBill2", "CmdNew", "TxtDueDays", kNumber, kDigits},
    {"purchase bill", "mnuPurBill2", "CmdNew", "TxtGRNNo", kQuote, kQuoteless},
    {"purchase bill", "mnuPurBill2", "CmdNew", "TxtOrderNo", kQuote, kQuoteless},
    {"purchase bill", "mnuPurBill2", "CmdNew", "TxtParty", kQuote, kQuoteless},
    {"purchase bill", "mnuPurBill2", "CmdNew", "CboParty", kQuote, kQuoteless},
    {"purchase bill", "mnuPurBill2", "CmdNew", "TxtCnge", kQuote, kQuoteless},
    {"purchase bill", "mnuPurBill2", "CmdNew", "CboCnge", kQuote, kQuoteless},
    {"purchase bill", "mnuPurBill2", "CmdNew", "TxtJW", kQuote, kQuoteless},
    {"purchase bill", "mnuPurBill2", "CmdNew", "TxtColor", kQuote, kQuoteless},
    {"purchase bill", "mnuPurBill2", "CmdNew", "CboExGood", kQuote, kQuoteless},
    {"receipt note", "mnuGRN1NonRet2", nullptr, "TxtDocPrefix", kQuote, kQuoteless},
    {"receipt note", "mnuGRN1NonRet2", nullptr, "TxtDocNo", kNumber, "1./2"},
    {"receipt note", "mnuGRN1NonRet2", "CmdNew", "TxtOrderNo", kQuote, kQuote},
    {"receipt note", "mnuGRN1NonRet2", "CmdNew", "txtDCNo", kQuote, kQuote},
    {"receipt note", "mnuGRN1NonRet2", "CmdNew", "txtLRNo", kQuote, kQuote},
    {"receipt note", "mnuGRN1NonRet2", "CmdNew", "txtVehNo", kQuote, kQuote},
    {"receipt note", "mnuGRN1NonRet2", "CmdNew", "txtTnpt", kQuote, kQuote},
    {"receipt note", "mnuGRN1NonRet2", "CmdNew", "txtRmk", kQuote, kQuote},
    {"receipt note", "mnuGRN1NonRet2", "CmdNew", "txtBillNo", kQuote, kQuote},
    {"receipt note for process", "mnuGRNProc2", nullptr, "TxtDocNo", kNumber, "1./2"},
    {"receipt note, process return", "mnuGRNRet2", nullptr, "TxtDocNo", kNumber, "1./2"},
    {"dispatch note", "mnuGDNSal2", nullptr, "TxtDocPrefix", kQuote, kQuoteless},
    {"dispatch note", "mnuGDNSal2", nullptr, "TxtDocNo", kNumber, kDigits},
    {"dispatch note for process", "mnuGDNProc2", nullptr, "TxtDocNo", kNumber, kDigits},
    {"dispatch note, process return", "mnuGDNPrRet2", nullptr, "TxtDocNo", kNumber, kDigits},
    {"receipt note, resale", "frmGRNReSale", nullptr, "TxtDocPrefix", kQuote, kQuoteless},
    {"receipt note, resale", "frmGRNReSale", nullptr, "TxtDocNo", kNumber, "1./2"},
    {"issue to production", "mnuIsuProd1", nullptr, "TxtDocPrefix", kQuote, kQuoteless},
    {"issue to production", "mnuIsuProd1", nullptr, "TxtDocNo", kNumber, kDigits},
    {"issue to production", "mnuIsuProd1", "CmdNew", "TxtParty", kQuote, kQuote},
    {"issue to production", "mnuIsuProd1", "CmdNew", "CboParty", kQuote, kQuoteless},
    {"issue to production", "mnuIsuProd1", "CmdNew", "txtRmk", kQuote, kQuote},
    {"issue to production, BOM", "mnuIsuProdBOM1", nullptr, "TxtDocPrefix", kQuote, kQuoteless},
    {"issue to production, BOM", "mnuIsuProdBOM1", nullptr, "TxtDocNo", kNumber, kDigits},
    {"issue to production, BOM", "mnuIsuProdBOM1", "CmdNew", "TxtParty", kQuote, kQuote},
    {"issue to production, BOM", "mnuIsuProdBOM1", "CmdNew", "CboParty", kQuote, kQuote},
    {"issue to production, BOM", "mnuIsuProdBOM1", "CmdNew", "txtBatchNo", kQuote, kQuote},
    {"issue to production, BOM", "mnuIsuProdBOM1", "CmdNew", "txtBatchSize", "-1a'2", "-12"},
    {"issue to production, BOM", "mnuIsuProdBOM1", "CmdNew", "txtQtyPrd", kNumber, kFigure},
    {"issue to production, BOM", "mnuIsuProdBOM1", "CmdNew", "txtQtyRej", kNumber, kFigure},
    {"issue to production, BOM", "mnuIsuProdBOM1", "CmdNew", "txtRate", kNumber, kFigure},
    {"issue to production, BOM", "mnuIsuProdBOM1", "CmdNew", "txtRmk", kQuote, kQuote},
    {"bill of material", "mnuBOM2", nullptr, "TxtDocPrefix", kQuote, kQuoteless},
    {"bill of material", "mnuBOM2", nullptr, "TxtDocNo", kNumber, kDigits},
    {"bill of material", "mnuBOM2", "CmdNew", "TxtPrdCode", kQuote, kQuoteless},
    {"bill of material", "mnuBOM2", "CmdNew", "CboProduct", kQuote, kQuoteless},
    {"bill of material", "mnuBOM2", "CmdNew", "TxtQty", kNumber, kFigure},
    {"bill of material", "mnuBOM2", "CmdNew", "txtQty2", kNumber, kFigure},
    {"bill-wise account adjustment", "mnuBWAdj2", nullptr, "TxtParty", kQuote, kQuoteless},
    {"bill-wise account adjustment", "mnuBWAdj2", nullptr, "CboParty", kQuote, kQuoteless},
    {"profit and loss", "mnuPNL2", nullptr, "TxtOpStk", kNumber, kFigure},
    {"profit and loss", "mnuPNL2", nullptr, "TxtClStk", kNumber, kFigure},
    {"balance sheet", "mnuBS2", nullptr, "TxtOpStk", kNumber, kFigure},
    {"balance sheet", "mnuBS2", nullptr, "TxtClStk", kNumber, kFigure},
    {"purchase excise trading", "mnuPurExTrd2", "CmdNew", "TxtDiscRate", kNumber, kFigure},
    {"purchase excise trading", "mnuPurExTrd2", "CmdNew", "TxtDiscVal", kNumber, kFigure},
    {"purchase excise trading", "mnuPurExTrd2", "CmdNew", "TxtLORate", kNumber, kFigure},
    {"purchase excise trading", "mnuPurExTrd2", "CmdNew", "TxtLOVal", kNumber, kFigure},
    {"purchase excise trading", "mnuPurExTrd2", "CmdNew", "TxtSTaxRate", kNumber, kFigure},
    {"purchase excise trading", "mnuPurExTrd2", "CmdNew", "TxtSTaxVal", kNumber, kFigure},
    {"purchase excise trading", "mnuPurExTrd2", "CmdNew", "txtSurRate", kNumber, kFigure},
    {"purchase excise trading", "mnuPurExTrd2", "CmdNew", "txtSurVal", kNumber, kFigure},
    {"purchase excise trading", "mnuPurExTrd2", "CmdNew", "txtTOTRate", kNumber, kFigure},
    {"purchase excise trading", "mnuPurExTrd2", "CmdNew", "txtTOTVal", kNumber, kFigure},
    {"sales order", "mnuSO2", "CmdNew", "TxtETRate", kNumber, kFigure},
    {"purchase order", "frmPO", "CmdNew", "TxtETRate", kNumber, kFigure},
    {"sales order", "mnuSO2", "CmdNew", "TxtColor", kQuote, kQuoteless},
    {"sales order", "mnuSO2", "CmdNew", "TxtJW", kQuote, kQuoteless},
    {"sales order", "mnuSO2", "CmdNew", "TxtOldSoNo", kQuote, kQuoteless},
    {"sales order", "mnuSO2", "CmdNew", "txtOrderNo", kQuote, kQuote},
    {"sales order", "mnuSO2", "CmdNew", "TxtParty", kQuote, kQuoteless},
    {"sales order", "mnuSO2", "CmdNew", "CboParty", kQuote, kQuoteless},
    {"sales order", "mnuSO2", "CmdNew", "TxtCustomer", kQuote, kQuoteless},
    {"sales order", "mnuSO2", "CmdNew", "CboCustomer", kQuote, kQuoteless},
    {"sales order", "mnuSO2", "CmdNew", "cmbCons", kQuote, kQuoteless},
    {"sales order", "mnuSO2", "CmdNew", "CboExGood", kQuote, kQuoteless},
    {"purchase order", "frmPO", "CmdNew", "TxtJW", kQuote, kQuote},
    {"purchase order", "frmPO", "CmdNew", "TxtColor", kQuote, kQuote},
    {"quotation", "mnuQuot2", nullptr, "TxtDocNo", kNumber, kDigits},
    {"quotation", "mnuQuot2", nullptr, "TxtDocPrefix", kQuote, kQuote},
    {"quotation", "mnuQuot2", "CmdNew", "TxtBillNo", kQuote, kQuote},
    {"quotation", "mnuQuot2", "CmdNew", "txtRmk", kQuote, kQuote},
    {"quotation", "mnuQuot2", "CmdNew", "TxtParty", kQuote, kQuoteless},
    {"quotation", "mnuQuot2", "CmdNew", "CmbParty", kQuote, kQuoteless},
    {"shortage of stock", "mnuShrtStk1", nullptr, "TxtDocPrefix", kQuote, kQuoteless},
    {"shortage of stock", "mnuShrtStk1", nullptr, "TxtDocNo", kNumber, kDigits},
    {"opening stock of a party", "mnuOpStkPrty1", nullptr, "CboSrchPrd", kQuote, kQuoteless},
    {"opening stock of a party", "mnuOpStkPrty1", nullptr, "TxtParty", kQuote, kQuote},
    {"bill-wise outstanding of an account", "rptBWOST", nullptr, "txtActCode", kQuote, kQuoteless},
    {"bill-wise outstanding of an account", "rptBWOST", nullptr, "cmbActName", kQuote, kQuoteless},
    {"excise debit entry", "frmExDbEn", nullptr, "TxtDocPrefix", kQuote, kQuoteless},
    {"excise debit entry", "frmExDbEn", nullptr, "TxtDocNo", kNumber, kDigits},
    {"excise debit entry", "frmExDbEn", "CmdNew", "txtFrDocNo", kNumber, kDigits},
    {"excise debit entry", "frmExDbEn", "CmdNew", "txtFrDocPref", kQuote, kQuote},
    {"excise debit entry", "frmExDbEn", "CmdNew", "txtToDocPref", kQuote, kQuote},
    {"purchase excise trading", "mnuPurExTrd2", "CmdNew", "TxtOrderNo", kQuote, kQuoteless},
    {"purchase excise trading", "mnuPurExTrd2", "CmdNew", "TxtBillNo", kQuote, kQuote},
    {"purchase excise trading", "mnuPurExTrd2", "CmdNew", "txtRmk", kQuote, kQuote},
    {"sales invoice excise trading", "mnuSalExTrd2", "CmdNew", "txtRmk", kQuote, kQuote},
    {"sales invoice excise", "mnuSI2", "CmdNew", "TxtETRate", kNumber, kFigure},
    {"sales invoice excise", "mnuSI2", "CmdNew", "TxtETVal", kNumber, ""},
    {"purchase bill", "mnuPurBill2", "CmdNew", "TxtETRate", kNumber, kFigure},
    {"purchase bill", "mnuPurBill2", "CmdNew", "TxtETVal", kNumber, ""},
    {"TR-6 challan", "FrmTR6Chl", nullptr, "txtDocNo0", kQuote, kQuoteless},
    {"TR-6 challan", "FrmTR6Chl", nullptr, "txtDocNo1", kNumber, kDigits},
    {"TR-6 challan", "FrmTR6Chl", "cmdVchr0", "txtActCode", kQuote, kQuoteless},
    {"TR-6 challan", "FrmTR6Chl", "cmdVchr0", "cmbActName", kQuote, kQuoteless},
    {"TR-6 challan", "FrmTR6Chl", "cmdVchr0", "txtRmk", kQuote, kQuote},
    {"payment advice", "mnuPayAdvVchr2", nullptr, "txtDocNo0", kQuote, kQuoteless},
    {"payment advice", "mnuPayAdvVchr2", nullptr, "txtDocNo1", kNumber, kDigits},
    {"payment advice", "mnuPayAdvVchr2", "cmdVchr0", "cmbActName", kQuote, kQuoteless},
    {"payment advice", "mnuPayAdvVchr2", "cmdVchr0", "txtAmount", kNumber, kNumber},
    {"payment advice", "mnuPayAdvVchr2", "cmdVchr0", "txtRmk", kQuote, kQuote},
    {"stock movement", "rptStkMntTree", "optStk3", "TxtQty", "1a.,/-' 2", kDigits},
    {"stock movement with physical stock", "rptStkMntTreeSel", "optStk3", "TxtQty", "1a.,/-' 2",
     kDigits},
    {"stock position", "RptStkPosTree", "optStk3", "TxtQty", "1a.,+/-' 2", kDigits},
};

// The cheque number, open once a bank is the voucher's own account: no
// filter, so every key stands, the apostrophe too.
struct TypedCheque {
    const char* window;
    const char* item;
};
const TypedCheque kCheques[] = {
    {"payment voucher", "mnuPmtVchr2"},
    {"receipt voucher", "mnuRctVchr2"},
    {"TR-6 challan", "FrmTR6Chl"},
    {"payment advice", "mnuPayAdvVchr2"},
};

// The bank "STATE BANK" of the company.
void addBank(const Session& s) {
    execSql(s.cnMst,
            QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                           "ActGrpType) values (90, ?, 0, 'Banks', 'BANK')"),
            {s.intSelNewId});
    execSql(s.cnMst,
            QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                           "ActUsrCode1) values (900, ?, 0, 'STATE BANK', 90, 'BA')"),
            {s.intSelNewId});
}

// A grid cell typed into: the first key on the grid opens the cell's editor,
// the others go to the editor.
struct TypedCell {
    const char* window;
    const char* item;
    const char* first;
    const char* grid;
    int column;
    int accountColumn;  // the hidden account id a line needs first, or -1
    const char* keys;
    const char* stands;  // what the editor then holds
};

// Amount cells take the keys of the header's amount box: a minus opens the
// cell empty, as a letter does; so do the order lines' number cells.
const TypedCell kCells[] = {
    {"payment voucher", "mnuPmtVchr2", "cmdVchr0", "Fg", 4, 8, "-1a.5", "1.5"},
    {"receipt voucher", "mnuRctVchr2", "cmdVchr0", "Fg", 4, 5, "-1a.5", "1.5"},
    {"journal voucher", "mnuJV2", "cmdVchr0", "Fg", 4, 8, "-1a.5", "1.5"},
    {"debit note", "mnuDrNote2", "cmdVchr0", "Fg", 4, 8, "-1a.5", "1.5"},
    {"credit note", "mnuCrNote2", "cmdVchr0", "Fg", 4, 8, "-1a.5", "1.5"},
    {"sales order", "mnuSO2", "CmdNew", "fg", 5, 20, "-1a.5", "1.5"},
    {"purchase order", "frmPO", "CmdNew", "fg", 4, 23, "-1a.5", "1.5"},
    {"opening stock of a party", "mnuOpStkPrty1", nullptr, "Fg", 3, 9, "-1a.5", "1.5"},
    {"TR-6 challan", "FrmTR6Chl", "cmdVchr0", "Fg", 4, 8, "-1a./'2", "1./2"},
    {"TR-6 challan", "FrmTR6Chl", "cmdVchr0", "Fg", 2, -1, "a'b", "ab"},
};

// A time box of a document's header (hours and minutes): Tab and Shift+Tab
// leave it from the hours, as they leave a date box.
const Typed kTimes[] = {
    {"sales invoice excise trading", "mnuSalExTrd2", "CmdNew", "DTPIsuTime", nullptr, nullptr},
    {"sales invoice excise trading", "mnuSalExTrd2", "CmdNew", "DTPRemTime", nullptr, nullptr},
    {"sales invoice excise", "mnuSI2", "CmdNew", "DTPIssTime", nullptr, nullptr},
    {"sales invoice excise", "mnuSI2", "CmdNew", "DTPRemTime", nullptr, nullptr},
};

template <class Row>
QWidget* opened(test::Program& p, const Row& t) {
    const QString item = QString::fromLatin1(t.item);
    if (item.startsWith(QLatin1String("mnu")))
        p.window->dispatcher()->trigger(item);
    else
        p.window->dispatcher()->showScreen({item, false, {}, QString()});
    settle();
    QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
    QWidget* window = sub ? sub->widget() : nullptr;
    if (window && t.first) {
        auto* first = window->findChild<QAbstractButton*>(QString::fromLatin1(t.first));
        if (!first) return nullptr;
        first->click();
        settle();
    }
    return window;
}

class KeyFilterTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void eachBoxTakesTheKeysOfItsField_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kBoxes)); ++i)
            QTest::addRow("%s, %s", kBoxes[i].window, kBoxes[i].box) << i;
    }

    void eachBoxTakesTheKeysOfItsField() {
        QFETCH(int, row);
        const Typed& t = kBoxes[row];
        test::Program p;
        QWidget* window = opened(p, t);
        QVERIFY(window);
        QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(t.box));
        QVERIFY(control && control->isEnabled());
        QLineEdit* box = qobject_cast<QLineEdit*>(control);
        if (auto* list = qobject_cast<QComboBox*>(control)) box = list->lineEdit();
        QVERIFY(box && !box->isReadOnly());
        // A click brings the focus: a list stays closed.
        box->setFocus(Qt::MouseFocusReason);
        settle();
        box->clear();
        QTest::keyClicks(QApplication::focusWidget() == control ? control : box,
                         QString::fromLatin1(t.keys));
        QCOMPARE(box->text(), QString::fromLatin1(t.stands));
    }

    void tabLeavesATimeBoxFromItsHours_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("back");
        for (int i = 0; i < int(std::size(kTimes)); ++i)
            for (const bool back : {false, true})
                QTest::addRow("%s, %s, %s", kTimes[i].window, kTimes[i].box,
                              back ? "Shift+Tab" : "Tab")
                    << i << back;
    }

    void tabLeavesATimeBoxFromItsHours() {
        QFETCH(int, row);
        QFETCH(bool, back);
        test::Program p;
        QWidget* window = opened(p, kTimes[row]);
        QVERIFY(window);
        auto* time = window->findChild<QWidget*>(QString::fromLatin1(kTimes[row].box));
        QVERIFY(time && time->isEnabled());
        time->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        settle();
        QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        settle();
        QVERIFY(QApplication::focusWidget() != time &&
                !time->isAncestorOf(QApplication::focusWidget()));
    }

    void theChequeNumberTakesEveryKey_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kCheques)); ++i)
            QTest::addRow("%s", kCheques[i].window) << i;
    }

    void theChequeNumberTakesEveryKey() {
        QFETCH(int, row);
        const TypedCheque& t = kCheques[row];
        test::Program p;
        addBank(*p.session);
        QWidget* window = opened(p, Typed{t.window, t.item, "cmdVchr0", nullptr, nullptr, nullptr});
        QVERIFY(window);
        // The bank chosen by name, and the list left by Tab.
        auto* bank = window->findChild<QComboBox*>(QStringLiteral("cmbActName"));
        QVERIFY(bank && bank->isEnabled());
        bank->setFocus(Qt::MouseFocusReason);
        settle();
        bank->setEditText(QStringLiteral("STATE BANK"));
        QTest::keyClick(bank, Qt::Key_Tab);
        settle();
        auto* cheque = window->findChild<QLineEdit*>(QStringLiteral("txtChqNo"));
        QVERIFY(cheque);
        cheque->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY2(cheque->isEnabled() && QApplication::focusWidget() == cheque,
                 qPrintable(p.data.prompter().texts().join(u'|')));
        cheque->clear();
        QTest::keyClicks(cheque, QStringLiteral("A'1/2-b"));
        QCOMPARE(cheque->text(), QStringLiteral("A'1/2-b"));
    }

    // A list chosen from only keeps its entry whatever letter is typed, with
    // its drop-down open as the focus opens it.
    void theAccountsPartyTypeTakesNoTypedKey() {
        test::Program p;
        auto* window = p.fromMenu<QWidget>(QStringLiteral("mnuActMst2"));
        QVERIFY(window);
        window->findChild<QAbstractButton*>(QStringLiteral("cmdNew"))->click();
        settle();
        auto* groups = window->findChild<QComboBox*>(QStringLiteral("cmbGrp"));
        auto* type = window->findChild<QComboBox*>(QStringLiteral("CboMType"));
        QVERIFY(groups && type);
        for (int i = 0; i < groups->count() && !type->isEnabled(); ++i) {
            groups->setCurrentIndex(i);
            settle();
        }
        QVERIFY(type->isEnabled());
        type->setCurrentIndex(0);
        const QString before = type->currentText();
        type->setFocus(Qt::TabFocusReason);
        settle();
        QWidget* typedInto = type->view()->isVisible() ? static_cast<QWidget*>(type->view()) : type;
        QTest::keyClicks(typedInto, QStringLiteral("nm"));
        QTest::keyClick(typedInto, Qt::Key_Return);
        settle();
        QCOMPARE(type->currentText(), before);
    }

    void eachCellTakesTheKeysOfItsField_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kCells)); ++i)
            QTest::addRow("%s, %s column %d", kCells[i].window, kCells[i].grid, kCells[i].column)
                << i;
    }

    void eachCellTakesTheKeysOfItsField() {
        QFETCH(int, row);
        const TypedCell& t = kCells[row];
        test::Program p;
        QWidget* window = opened(p, t);
        QVERIFY(window);
        auto* grid = window->findChild<EntryGrid*>(QString::fromLatin1(t.grid));
        QVERIFY(grid && grid->isEnabled());
        if (t.accountColumn >= 0) grid->setText(0, t.accountColumn, QStringLiteral("1"));
        grid->setFocus();
        grid->placeCursor(0, t.column);
        const QString keys = QString::fromLatin1(t.keys);
        QTest::keyClicks(grid, keys.left(1));
        auto* editor = qobject_cast<QLineEdit*>(grid->editor());
        QWidget* typedInto = editor;
        // A list editor takes the keys where the focus is, its line box or
        // its open drop-down.
        if (auto* list = qobject_cast<QComboBox*>(grid->editor())) {
            editor = list->lineEdit();
            typedInto = QApplication::focusWidget();
        }
        QVERIFY(editor && typedInto);
        QTest::keyClicks(typedInto, keys.mid(1));
        QCOMPARE(editor->text(), QString::fromLatin1(t.stands));
    }

    // The quotation's number cells open as the order lines' do, on a line
    // that has its product.
    void theQuotationsNumberCellsOpenOnFigureKeys() {
        test::Program p;
        Session& s = *p.session;
        execSql(s.cnMst, QStringLiteral("INSERT INTO UnitMst (UnitId, UnitName, UnitsName) "
                                        "VALUES (1, 'NUMBERS', 'NOS')"));
        execSql(s.cnMst,
                QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdCode, PrdName, PrdUnit1Id) "
                               "VALUES (1, ?, 'B1', 'BOLT', 1)"),
                {s.intSelNewId});
        auto* window = p.fromMenu<QWidget>(QStringLiteral("mnuQuot2"));
        QVERIFY(window);
        window->findChild<QAbstractButton*>(QStringLiteral("CmdNew"))->click();
        settle();
        auto* grid = window->findChild<EntryGrid*>(QStringLiteral("Fg"));
        QVERIFY(grid);
        grid->setFocus();
        grid->placeCursor(0, 1);
        QTest::keyClicks(grid, QStringLiteral("B"));
        QVERIFY(grid->editor());
        QTest::keyClicks(grid->editor(), QStringLiteral("1"));
        QTest::keyClick(grid->editor(), Qt::Key_Return);
        settle();
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(grid->currentIndex().column(), 3);
        QTest::keyClicks(grid, QStringLiteral("-"));
        auto* editor = qobject_cast<QLineEdit*>(grid->editor());
        QVERIFY2(editor, qPrintable(p.data.prompter().texts().join(u'|')));
        QTest::keyClicks(editor, QStringLiteral("1a.5"));
        QCOMPARE(editor->text(), QStringLiteral("1.5"));
    }
};

}  // namespace key_filter_test

using key_filter_test::KeyFilterTest;
HALCYRA_SCREEN_TEST(KeyFilterTest)
#include "key_filter_test.moc"
