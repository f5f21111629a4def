// The registers as a user meets them offscreen, from the menu: the receipt
// notes' date-wise register written to a file, the sales items that take
// their kind from the company's entry form, the sales commercial menu, the
// party-wise register's checks and the sales register.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/session.h"
#include "platform/database.h"
#include "program_fixture.h"
#include "recording_presenter.h"
#include "reports/bom_report_screen.h"
#include "reports/consumption_screen.h"
#include "reports/document_register_screen.h"
#include "reports/register_families_screen.h"
#include "screen_test_main.h"
#include "shell/menu_tree.h"

using namespace hal;

namespace {

using test::Program;
using test::settle;

// The company of 2017-18 with two receipt notes of three lines in April.
struct RegisterProgram : Program {
    // Program gets the financial year 1 April 2017 to 31 March 2018. The company fields are fixed
    // here because grnDateWiseToAFileFromTheMenu compares a whole printed file, so changing any
    // seeded text or quantity can break that comparison.
    RegisterProgram() : Program(QDate(2017, 4, 1), QDate(2018, 3, 31)) {
        Session& s = *session;
        s.strCompName = QStringLiteral("Shree Ganesh Traders");
        s.strCompAdd1 = QStringLiteral("12 Mill Road");
        s.strCompAdd2.clear();
        s.strCompCity = QStringLiteral("Pune");
        s.strCompPin = QStringLiteral("411001");
        s.strCompPhone.clear();
        // These two ids key the rows below to the session's company and year. A row written with
        // other values belongs to another company or year for any query that filters on them.
        const int c = s.intSelNewId, y = s.intSelOldId;
        execSql(s.cnMst,
                "Insert into UnitMst (UnitId, UnitName, UnitSName) Values (1, 'NUMBERS', 'NOS')");
        execSql(s.cnMst,
                "Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) Values "
                "(7, ?, 'Rod', '', 1), (8, ?, 'Bar', '', 1)",
                {c, c});
        execSql(s.cnMst,
                "Insert into ActGrpMst (ActGrpId, NewId, ActGrpType) Values (901, ?, 'PRTY')", {c});
        // Account 31 carries the session's OldId, while account 32 carries 0. That difference is
        // deliberate test data: salesRegisterIsANewWindowPerClick needs an account that a filter
        // on the current year would drop.
        execSql(s.cnMst,
                "Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId) Values "
                "(31, ?, ?, 'ACME', 901), (32, ?, 0, 'Bharat Steel', 901)",
                {c, y, c});
        struct Doc {
            int spId;
            const char* date;
            int no;
            int party;
        };
        // Both notes are of kind 125, the kind that the mnuGRN1DtWise3 item reports. Their dates,
        // 5 and 12 April, lie inside the period of 1 to 30 April that the tests set.
        for (const Doc& d : {Doc{1, "2017-04-05", 1, 31}, Doc{2, "2017-04-12", 2, 32}})
            execSql(s.cnDat,
                    "Insert into SP (SPId, NewId, OldId, DocId, DocDate, DocPref, DocNo, Act1Id, "
                    "CustId) "
                    "Values (?, ?, ?, 125, ?, 'GR', ?, ?, 0)",
                    {d.spId, c, y, QString::fromLatin1(d.date), d.no, d.party});
        // In each line Qty1 is the sum of Qty2 and Qty3: 10 = 1 + 9, 5 = 0 + 5, 20 = 2 + 18. Only
        // the two Rod lines have a Qty2 above zero, and rejectionRegistersFromTheMenu counts on
        // that to find Rod and miss Bar.
        execSql(s.cnDat,
                "Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Rate, UnitId, Qty1, Qty2, "
                "Qty3) Values "
                "(1, 1, 1, 7, 0, 0, 1, 10, 1, 9), (2, 1, 2, 8, 0, 0, 1, 5, 0, 5), "
                "(3, 2, 1, 7, 0, 0, 1, 20, 2, 18)");
    }
    // Replaces the form on record for mnuSal1. The delete comes first, so at most one row is left,
    // and an empty form leaves none, which is how a test sets up a company without an entry form.
    // It can be called again between two openings in one program.
    void setEntryForm(const QString& form) {
        execSql(session->cnSet, "Delete from FormDef where MenuName = 'mnuSal1'");
        if (!form.isEmpty())
            execSql(session->cnSet,
                    "Insert into FormDef (NewId, OldId, MenuName, FormName) Values (?, ?, "
                    "'mnuSal1', ?)",
                    {session->intSelNewId, session->intSelOldId, form});
    }
    // Looks the button up by object name at any depth below the screen and returns null if there
    // is none. Callers use the result at once, so the name must exist on the screen they pass.
    QRadioButton* option(QWidget* screen, const char* name) {
        return screen->findChild<QRadioButton*>(QString::fromLatin1(name));
    }
};

// Returns an empty array for a file that cannot be opened, which looks the same as an empty file.
// A test that must tell the two apart has to check that the file exists, as
// productionBomRegisterToAFile does.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Qt Test runs each private slot as a test of its own. Tests that open windows build a fresh
// RegisterProgram, so rows, prompts and windows do not carry over and the slots do not depend on
// their order.
class RegisterScreensTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void grnDateWiseToAFileFromTheMenu() {
        RegisterProgram p;
        auto* screen = p.fromMenu<RptVOKDatewise>(QStringLiteral("mnuGRN1DtWise3"));
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("GRN - Non Retunable report - Date wise."));
        QCOMPARE(screen->docKind(), 125);
        // The same window class serves several kinds, and the party box depends on the kind:
        // hidden here for 125, shown for the production item in the next test.
        QVERIFY(screen->cboParty->isHidden());
        QVERIFY(screen->optStandard->isChecked());
        QCOMPARE(screen->dtpStartDate->displayFormat(), QStringLiteral("dd-MM-yyyy"));
        // Only the end is moved. The start stays as the window opened it, so the printed period
        // also depends on the default start date.
        screen->dtpEndDate->setDate(QDate(2017, 4, 30));
        p.option(screen, "optFile")->setChecked(true);
        auto* name = screen->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
        // The name is typed without a folder, and the file is expected in the session's data
        // folder.
        const QString path = QDir(p.session->dataFolder()).filePath(QStringLiteral("grn.txt"));
        name->setText(QStringLiteral("grn.txt"));
        QCOMPARE(screen->cmdOk->text(), QStringLiteral("&Ok"));
        screen->cmdOk->click();
        settle();
        // The comparison is byte for byte, so spacing, line ends and page layout count as well as
        // the figures. An intended change to the register's layout needs a new golden file.
        QCOMPARE(fileBytes(path),
                 fileBytes(QStringLiteral(PRINTING_GOLDEN_DIR "/register_grn_datewise.txt")));
    }

    // The production kinds list every account, after a blank entry.
    void productionDateWiseOffersTheParties() {
        RegisterProgram p;
        auto* screen = p.fromMenu<RptVOKDatewise>(QStringLiteral("mnuIPGEN3"));
        QVERIFY(screen);
        QVERIFY(!screen->cboParty->isHidden());
        // The blank entry is one space, not an empty text, and carries 0 as its account id, which
        // no seeded account uses.
        QCOMPARE(screen->cboParty->itemText(0), QStringLiteral(" "));
        QCOMPARE(screen->cboParty->itemData(0).toLongLong(), 0LL);
        // findText gives -1 when nothing matches, and index 0 is the blank entry, so a real
        // account must be above 0.
        const int acme = screen->cboParty->findText(QStringLiteral("ACME"));
        QVERIFY(acme > 0);
        QCOMPARE(screen->cboParty->itemData(acme).toLongLong(), 31LL);
    }

    void salesItemsTakeTheKindOfTheEntryForm() {
        RegisterProgram p;
        // Without a FormDef row there is nothing to derive the kind from, so the window opens with
        // kind 0 and tells the user.
        p.setEntryForm(QString());
        auto* screen = p.fromMenu<RptVOKDatewise>(QStringLiteral("mnuSRDt2"));
        QVERIFY(screen);  // it opens all the same
        QCOMPARE(screen->docKind(), 0);
        const QString noForm =
            QStringLiteral("You have not defined which entry form you want to work on.");
        // The filter keeps the prompts that contain this sentence. One match means that opening
        // the window told it once; the count of 2 further down shows that the click on Ok told it
        // once more.
        QCOMPARE(p.data.prompter().texts().filter(noForm).size(), 1);
        // Ok asks again and runs nothing.
        p.option(screen, "optFile")->setChecked(true);
        screen->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
            ->setText(QStringLiteral("s.txt"));
        screen->cmdOk->click();
        settle();
        QCOMPARE(p.data.prompter().texts().filter(noForm).size(), 2);
        // The missing file is the proof that the run was stopped, since the file destination and a
        // name were both set.
        QVERIFY(!QFile::exists(QDir(p.session->dataFolder()).filePath(QStringLiteral("s.txt"))));

        // From here the kind comes from the form on record when the menu item is used: frmSales165
        // gives 165, and frmSales161 below gives 161. Each step opens a different register class,
        // so an earlier window cannot answer for a later one.
        p.setEntryForm(QStringLiteral("frmSales165"));
        auto* party = p.fromMenu<RptVOKPrtyWse>(QStringLiteral("mnuSRPrty2"));
        QVERIFY(party);
        QCOMPARE(party->docKind(), 165);
        QCOMPARE(party->windowTitle(), QStringLiteral("Sales Report - Party Wise"));
        p.setEntryForm(QStringLiteral("frmSales161"));
        auto* product = p.fromMenu<RptVOKPrdWse>(QStringLiteral("mnuPrd2"));
        QVERIFY(product);
        QCOMPARE(product->docKind(), 161);
    }

    void salesCommercialMenuOpensTheRegisters() {
        RegisterProgram p;
        auto* menu = p.fromMenu<frmSalComRpt>(QStringLiteral("mnuSalComRpt1"));
        QVERIFY(menu);
        // The number of open windows is taken after the menu window itself is up, so that any
        // difference comes from its Ok.
        const int before = p.window->mdiArea()->subWindowList().size();
        menu->cmdOk_Click();  // no option chosen: nothing
        settle();
        QCOMPARE(p.window->mdiArea()->subWindowList().size(), before);
        // Option 2 leads to the party-wise register with kind 259. The index is tied to the order
        // of the options in frmSalComRpt, so reordering them there changes what this test opens.
        menu->opt[2]->setChecked(true);
        menu->cmdOk_Click();
        settle();
        // qobject_cast gives null for a window of another class, so the check that follows also
        // proves which register became the active window.
        auto* screen =
            qobject_cast<RptVOKPrtyWse*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), QStringLiteral("RptVOKPrtyWse"));
        QCOMPARE(screen->docKind(), 259);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Sales Commercial - Party Wise"));
    }

    void partyWiseChecksItsParty() {
        RegisterProgram p;
        auto* screen = p.fromMenu<RptVOKPrtyWse>(QStringLiteral("mnu1Prty3"));
        QVERIFY(screen);
        // The window opens for all parties with the list greyed. OptSelected must be ticked first
        // before a missing party matters.
        QVERIFY(screen->OptAll->isChecked());
        QVERIFY(!screen->CmbSelected->isEnabled());
        // This register offers no file destination. isHidden reports whether the button itself was
        // hidden, so it does not depend on its parents being visible.
        QVERIFY(screen->FrDest->findChild<QRadioButton*>(QStringLiteral("optFile"))->isHidden());
        // The option is ticked but no party is picked, so Ok has to stop with the prompt.
        screen->OptSelected->setChecked(true);
        screen->cmdOk->click();
        settle();
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Please Select the Party."));
        // A name that is no account keeps the focus in the box.
        screen->CmbSelected->setFocus();
        // The name is checked when the focus leaves the box. That is why the box gets the focus
        // before the text is set and cmdOk gets it afterwards; without that move nothing would
        // trigger the message.
        screen->CmbSelected->setEditText(QStringLiteral("Nobody"));
        screen->cmdOk->setFocus();
        settle();
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Party Name does not found"));
    }

    void salesRegisterIsANewWindowPerClick() {
        RegisterProgram p;
        // Two clicks on one item must give two separate windows. The date-wise register behaves
        // the other way: familyMenuItemsAgreeWithTheirTables gets the same window back when it is
        // opened again.
        auto* first = p.fromMenu<RptRegRpts>(QStringLiteral("mnuSalReg2"));
        auto* second = p.fromMenu<RptRegRpts>(QStringLiteral("mnuSalReg2"));
        QVERIFY(first && second && first != second);
        QCOMPARE(first->windowTitle(), QStringLiteral("Sales register"));
        QCOMPARE(first->intDecide, 1);
        // Bharat Steel, last saved in another year, can be chosen.
        const int bharat = first->cmbParty->findText(QStringLiteral("Bharat Steel"));
        // Here index 0 would be a valid hit, as the test assumes no blank entry; only -1 means not
        // found. The item's data must be the account's id, 32.
        QVERIFY(bharat >= 0);
        QCOMPARE(first->cmbParty->itemData(bharat).toLongLong(), 32LL);
        first->optSelect->setChecked(true);
        first->cmdOk->click();
        settle();
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Please Select the Party."));
    }

    // A party list that cannot be read is told, and the window still opens
    // and runs for all parties: the sales register and the summary's
    // customers.
    void registersTellAFailedPartyList() {
        {
            // The inner block ends this program, with its database and prompts, before the second
            // one is built for the summary.
            RegisterProgram p;
            // Renaming the table makes the reading of the parties fail while the rest of the
            // company's data stays readable.
            execSql(p.session->cnMst, "Alter Table ActMst Rename To ActMstGone");
            auto* screen = p.fromMenu<RptRegRpts>(QStringLiteral("mnuSalReg2"));
            QVERIFY(screen);
            // Comparing the whole list of titles also proves that there was exactly one prompt.
            QCOMPARE(p.data.prompter().titles(), QStringList{QStringLiteral("Information")});
            QVERIFY2(
                p.data.prompter().texts().value(0).startsWith(QStringLiteral("(Popup Combo) ")),
                qPrintable(p.data.prompter().texts().value(0)));
            QVERIFY(p.data.prompter().texts().value(0).contains(QStringLiteral("ActMst")));
            // After the failure the list is empty, and "all parties" remains ticked, so the window
            // is left in a state that needs no list.
            QCOMPARE(screen->cmbParty->count(), 0);
            QVERIFY(screen->optAll->isChecked());
        }
        RegisterProgram p;
        execSql(p.session->cnMst, "Alter Table ActMst Rename To ActMstGone");
        auto* screen = p.fromMenu<RptVOKSummary>(QStringLiteral("mnu1Sum3"));
        QVERIFY(screen);
        // The summary words its title differently from the sales register, and the odd capitals
        // are part of the expected text.
        QCOMPARE(p.data.prompter().titles(), QStringList{QStringLiteral("INformation message")});
        QVERIFY(p.data.prompter().shown().value(0).icon == MsgIcon::Information);
        // The expected form is "(Populating customers) <description> 1 <connection name>". The
        // description must name ActMst, and the connection name tells which database failed.
        // value(0) yields an empty text when nothing was told, so the check fails with a message
        // instead of reading past the list.
        const QString told = p.data.prompter().texts().value(0);
        // The description, the number and the source, each after a blank.
        QVERIFY2(told.startsWith(QStringLiteral("(Populating customers) ")) &&
                     told.contains(QStringLiteral("ActMst")) &&
                     told.endsWith(QStringLiteral(" 1 ") + p.session->cnMst.connectionName()),
                 qPrintable(told));
        QCOMPARE(screen->cmbAct->count(), 0);
        QVERIFY(!screen->chkSelParty->isChecked());
    }

    // Every register item of the menu opens the window, kind and caption of
    // the register table.
    void menuItemsAgreeWithTheRegisterTable() {
        int items = 0;
        for (const RegisterOpening& o : RegisterOpenings()) {
            // Openings without a menu item have no entry to compare. They are skipped before the
            // counter, so the total at the end covers menu items alone.
            if (o.menuItem.isEmpty()) continue;
            const menu::MenuEntry* e = menu::findEntry(o.menuItem);
            QVERIFY2(e, qPrintable(o.menuItem));
            QCOMPARE(e->dispatch.screen, RegisterFormName(o.screen));
            QCOMPARE(e->dispatch.caption(), o.caption);
            // Kind 0 in the table means that the kind is not fixed. The menu entry must then be
            // one that sets the sales document id, and any other entry must carry the table's kind
            // itself.
            if (o.kind == 0)
                QVERIFY(e->dispatch.setsSalesDocId());
            else
                QCOMPARE(e->dispatch.docId().value_or(-1), o.kind);
            ++items;
        }
        // The fixed total keeps the loop from passing on an empty or shortened table. Adding or
        // removing a register item means changing this number too.
        QCOMPARE(items, 48);
    }

    // The rejection and order items open the windows, kinds and captions of
    // their families; an order window's caption follows its kind.
    void familyMenuItemsAgreeWithTheirTables() {
        // Unlike the register table above, blank menu items are not skipped here: each opening of
        // these two families must be found in the menu.
        for (RegisterFamily family : {RegisterFamily::Rejections, RegisterFamily::Orders}) {
            for (const RegisterOpening& o : RegisterOpenings(family)) {
                const menu::MenuEntry* e = menu::findEntry(o.menuItem);
                QVERIFY2(e, qPrintable(o.menuItem));
                QCOMPARE(e->dispatch.screen, RegisterFormName(o.screen, family));
                QCOMPARE(e->dispatch.docId().value_or(-1), o.kind);
                if (family == RegisterFamily::Rejections)
                    QCOMPARE(e->dispatch.caption(), o.caption);
            }
        }
        RegisterProgram p;
        auto* po = p.fromMenu<RptSOPrdWse>(QStringLiteral("mniuPOPrd2"));
        QVERIFY(po);
        QCOMPARE(po->windowTitle(), QStringLiteral("Purchse Order Product wise"));
        QCOMPARE(po->docKind(), 2);
        // The other kind's item points the one window at its kind.
        auto* so = p.fromMenu<RptSOPrdWse>(QStringLiteral("mnuSOPrd2"));
        // Equal pointers prove that the open window was reused. Its kind goes from 2 to 1, and its
        // caption must follow.
        QCOMPARE(so, po);
        QCOMPARE(so->docKind(), 1);
        QCOMPARE(so->windowTitle(), QStringLiteral("Sales Order Product Wise"));
        // The frame in the main window has a title of its own, so it is checked apart from the
        // widget's title.
        QCOMPARE(p.window->mdiArea()->currentSubWindow()->windowTitle(),
                 QStringLiteral("Sales Order Product Wise"));
        // A register opened again from another kind's item runs for that kind
        // under its caption; its dates stay as the user left them.
        auto* grn = p.fromMenu<RptVOKDatewise>(QStringLiteral("mnuGRN1DtWise3"));
        QVERIFY(grn);
        // This date is set so that the check after the second opening can tell whether the reuse
        // reset the period.
        grn->dtpEndDate->setDate(QDate(2017, 4, 30));
        // The same window comes back, now with kind 128 in place of 125.
        QCOMPARE(p.fromMenu<RptVOKDatewise>(QStringLiteral("mnu1DtWs3")), grn);
        QCOMPARE(grn->docKind(), 128);
        QCOMPARE(p.window->mdiArea()->currentSubWindow()->windowTitle(),
                 QStringLiteral("GDN Sales Report - Date Wise"));
        QCOMPARE(grn->dtpEndDate->date(), QDate(2017, 4, 30));
        auto* general = p.fromMenu<RptSODatewise>(QStringLiteral("mnuPODT2"));
        QVERIFY(general);
        QCOMPARE(general->windowTitle(), QStringLiteral("Purchase Order Report General"));
    }

    void rejectionRegistersFromTheMenu() {
        RegisterProgram p;
        auto* both = p.fromMenu<RptRejPrdPrtyWse>(QStringLiteral("mnuGRNRetPrdPrt3"));
        QVERIFY(both);
        QCOMPARE(both->windowTitle(),
                 QStringLiteral("GRN non returnable rejection product wise Party wise"));
        QCOMPARE(both->dtpStartDate->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        // Only the leading list opens greyed.
        QVERIFY(!both->CmbSelected->isEnabled());
        QVERIFY(both->CmbSelPrty->isEnabled());
        // Both choices are left open on purpose. The prompt then shows which one is checked first:
        // the product in this window, the party in the next one, matching the list that leads in
        // each.
        both->OptSelPrty->setChecked(true);
        both->OptSelected->setChecked(true);
        both->cmdOk->click();
        settle();
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Please Select the product."));
        auto* party = p.fromMenu<RptRejPrtyPrdWse>(QStringLiteral("mnuGRNRetPrtPrd3"));
        QVERIFY(party);
        QVERIFY(!party->CmbSelPrty->isEnabled());
        QVERIFY(party->CmbSelected->isEnabled());
        party->OptSelPrty->setChecked(true);
        party->OptSelected->setChecked(true);
        party->cmdOk->click();
        settle();
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Please Select the Party."));

        // The general register to a file: the rejected lines of both notes.
        auto* general = p.fromMenu<RptRejDatewise>(QStringLiteral("mnuGRNRetGen3"));
        QVERIFY(general);
        QCOMPARE(general->windowTitle(), QStringLiteral("GRN non returnable rejection General"));
        general->dtpEndDate->setDate(QDate(2017, 4, 30));
        p.option(general, "optFile")->setChecked(true);
        general->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
            ->setText(QStringLiteral("rej.txt"));
        general->cmdOk->click();
        settle();
        // If the file was not written, fileBytes gives nothing and the first check on the text
        // fails.
        const QString text = QString::fromUtf8(
            fileBytes(QDir(p.session->dataFolder()).filePath(QStringLiteral("rej.txt"))));
        // The start date was not touched, so the heading shows the first day of the financial
        // year.
        QVERIFY(text.contains(QStringLiteral("Date Wise Rejection Report - from 01/04/2017")));
        QVERIFY(text.contains(QStringLiteral("Rod")));
        // The Bar line has a Qty2 of 0 and must be left out. The search respects case and
        // spelling, so the party name Bharat Steel would not count as a hit.
        QVERIFY(!text.contains(QStringLiteral("Bar")));
    }

    void consumptionFromTheMenuPreviewsItsRows() {
        RegisterProgram p;
        Session& s = *p.session;
        // Rod has a rate of 12 from 10 April and 13.5 from 15 April, and none before. The dates of
        // the issues below are placed around these two days.
        execSql(s.cnDat,
                "Insert into WTRate (WTRId, NewId, WTDate, PrdId, BalQty, WTRate) Values "
                "(1, ?, '2017-04-10', 7, 0, 12), (2, ?, '2017-04-15', 7, 0, 13.5)",
                {s.intSelNewId, s.intSelNewId});
        struct Doc {
            int spId, kind;
            const char* date;
            double qty;
        };
        // Each issue takes the latest rate up to its date: 5 April has none, so 10 pieces give
        // 0.00; 12 April gives 6 x 12 = 72.00; 20 April gives 4 x 13.5 = 54.00. The fourth, of
        // kind 209, must not appear at all.
        for (const Doc& d : {Doc{11, 179, "2017-04-05", 10}, Doc{12, 130, "2017-04-12", 6},
                             Doc{13, 179, "2017-04-20", 4}, Doc{14, 209, "2017-04-21", 3}}) {
            // The document number repeats the SPId, so document 11 prints as IP11. Ids from 11 up
            // also stay clear of the receipt notes already in SP and SPDet.
            execSql(s.cnDat,
                    "Insert into SP (SPId, NewId, OldId, DocId, DocDate, DocPref, DocNo) Values "
                    "(?, ?, ?, ?, ?, 'IP', ?)",
                    {d.spId, s.intSelNewId, s.intSelOldId, d.kind, QString::fromLatin1(d.date),
                     d.spId});
            // The line's own rate is 0, so any value in the report can only come from WTRate.
            execSql(s.cnDat,
                    "Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Rate, UnitId) Values "
                    "(?, ?, 1, 7, ?, 0, 1)",
                    {d.spId, d.spId, d.qty});
        }
        auto* screen = p.fromMenu<RptCons>(QStringLiteral("mnuConsRptN3"));
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Consumption Report"));
        // Neither detail nor summary is ticked at the start, so the test has to choose one before
        // the run.
        QVERIFY(!screen->optDet->isChecked() && !screen->optSum->isChecked());
        screen->dtpEndDate->setDate(QDate(2017, 4, 30));
        // "Selected" without a product runs nothing.
        screen->OptSelected->setChecked(true);
        screen->cmdOk->click();
        settle();
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Please Select the product."));
        screen->OptAll->setChecked(true);
        screen->optDet->setChecked(true);
        QVERIFY(p.option(screen, "optScreen")->isChecked());
        test::RecordingPresenter presenter;
        // The presenter is a local object, so it must be taken out again before the test ends;
        // otherwise a later report would reach a destroyed object.
        setReportPresenter(&presenter);
        screen->cmdOk->click();
        settle();
        setReportPresenter(nullptr);
        QCOMPARE(presenter.shown.size(), 1);
        const QStringList lines = presenter.shown.first().lines();
        // The pattern joins the end of the date to the IP prefix, so it picks the document rows
        // and passes over headings that show a date alone.
        const QStringList rows = lines.filter(QStringLiteral("/04/2017 IP"));
        // Three of the four inserted documents are expected, which leaves out the one of kind 209.
        QCOMPARE(rows.size(), 3);
        // The blank before the figure matters: without it 10.00 would also end in "0.00", and
        // further down 172.00 would pass for 72.00.
        QVERIFY(rows[0].contains(QStringLiteral("IP11")) &&
                rows[0].endsWith(QStringLiteral(" 0.00")));
        QVERIFY(rows[1].contains(QStringLiteral("IP12")) &&
                rows[1].endsWith(QStringLiteral(" 72.00")));
        QVERIFY(rows[2].contains(QStringLiteral("IP13")) &&
                rows[2].endsWith(QStringLiteral(" 54.00")));
        QVERIFY(screen->cmdOk->isEnabled());
    }

    void billOfMaterialReportsMenu() {
        RegisterProgram p;
        // The bill of material's "Rep&orts" opens the menu.
        auto* bom = p.fromMenu<QWidget>(QStringLiteral("mnuBOM2"));
        QVERIFY(bom);
        auto* reports = bom->findChild<QPushButton*>(QStringLiteral("cmdReports"));
        // The pointer is tested first, so a missing button fails the check instead of being used.
        QVERIFY(reports && reports->isEnabled());
        reports->click();
        settle();
        auto* menuScreen =
            qobject_cast<RptBOMRpts*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(menuScreen);
        QCOMPARE(menuScreen->windowTitle(), QStringLiteral("B.O.M Reports"));
        // One count covers both clicks that follow: the one without a choice and the one with
        // optBOMRpt ticked. Neither may open a window.
        const int before = p.window->mdiArea()->subWindowList().size();
        menuScreen->cmdOk_Click();  // no choice
        menuScreen->optBOMRpt->setChecked(true);
        menuScreen->cmdOk_Click();
        settle();
        QCOMPARE(p.window->mdiArea()->subWindowList().size(), before);
        menuScreen->optRMRpt->setChecked(true);
        menuScreen->cmdOk_Click();
        settle();
        auto* rm = qobject_cast<RptBOMRMWise*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(rm);
        QCOMPARE(rm->windowTitle(), QStringLiteral("BOM Report RM Wise"));
        // The menu of reports stays open behind the report it started.
        QVERIFY(!menuScreen->isHidden());
        rm->OptSelected->setChecked(true);
        rm->cmdOk_Click();
        settle();
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Please Select the product."));
    }

    void productionBomRegisterToAFile() {
        RegisterProgram p;
        auto* screen = p.fromMenu<RptIsuRecProdBom>(QStringLiteral("mnuRctPrdnBOM2"));
        QVERIFY(screen);
        QCOMPARE(screen->docKind(), 182);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Report View "));
        screen->dtpStartDate->setDate(QDate(2017, 4, 1));
        screen->dtpEndDate->setDate(QDate(2017, 4, 30));
        p.option(screen, "optFile")->setChecked(true);
        auto* name = screen->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
        // The name is typed without an extension, and the file is expected as "bom.Txt". The
        // capital T matters on file systems that tell case apart.
        name->setText(QStringLiteral("bom"));
        screen->cmdOk->click();
        settle();
        const QString path = QDir(p.session->dataFolder()).filePath(QStringLiteral("bom.Txt"));
        QVERIFY(QFile::exists(path));
        // RegisterProgram adds no document of kind 182, so this also shows that the file and its
        // heading are written without any seeded rows to list.
        QVERIFY(fileBytes(path).contains("Recive From Production (Bom) Report 01-Apr-2017"));
        // The message carries the full path with a blank on each side, so the path is built the
        // same way as for the check on the file.
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Report Transferd in ' ") + path +
                                                       QStringLiteral(" ' File Successfully."));
    }
};

}  // namespace

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included after
// it, at the end.
HALCYRA_SCREEN_TEST(RegisterScreensTest)
#include "register_screens_test.moc"
