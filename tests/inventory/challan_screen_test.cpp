// The challan window offscreen, for its five kinds: opened as the menu opens
// it, numbered over the common dispatch series, the party and the department
// checked, lines typed with their rates and amounts, the extra fields, a
// saved challan found, walked, edited and deleted under its link guards.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "company_fixture.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "document_screen_steps.h"
#include "grid_typing.h"
#include "inventory/challan_screen.h"
#include "inventory/challan_series_screen.h"
#include "inventory/dispatch_note_screen.h"
#include "links/link_pickers_screen.h"
#include "platform/doc_search_screen.h"
#include "platform/prompter.h"
#include "printing/document_print_screen.h"
#include "printing/printer_port.h"
#include "screen_test_main.h"
#include "security/passwords.h"

using namespace hal;
using namespace hal::inventory;

// A named namespace: the folder's screen tests compile in batches.
namespace challan_screen_test {

// A party under the sundry debtors and a sales account, units, two products
// (the bolt counted to three decimals), the party's dated rate of the bolt,
// a department and two extra fields of the sale challan.
void prepareChallans(test::SelectedCompany& p) {
    // The ids written here (accounts 100 and 101, products 1 and 2, department 5, units 3 and 4)
    // are fixed numbers that the tests compare with later, for example in the party box's tag, so
    // changing one here means changing those expectations too.
    Session& s = *p.session;
    const int co = s.intSelNewId;
    // The group type decides who counts as a party: account 100 hangs under the PRTY group and is
    // accepted, while 101 under the SALE group is refused in partyAndDepartmentChecks although its
    // code exists.
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) "
                                 "values (901, ?, 'DEBTORS', 'PRTY'), (902, ?, 'SALES', 'SALE')"),
                  {co, co});
    // The doubled quote stores the name as D'SOUZA & SONS. The apostrophe is there on purpose: the
    // lookup by name has to cope with it, as partyAndDepartmentChecks types this name in lower
    // case.
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                 "ActUsrCode1) values (100, ?, 0, 'D''SOUZA & SONS', 901, 'DS1'), "
                                 "(101, ?, 0, 'SALES ACCOUNT', 902, 'SA1')"),
                  {co, co});
    test::execRow(s.cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) "
                                          "values (3, 'NUMBERS', 'NOS'), (4, 'KILOGRAM', 'KG')"));
    // The two PrdExt1 values make the products differ in their decimals. With '0030' the process
    // challan writes a quantity of the bolt as 1.000, while the sale challan still starts the same
    // product at 1.
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, "
                                 "PrdExt1) values (1, ?, 'STEEL BOLT', 'SB1', 3, '0030'), "
                                 "(2, ?, 'HEX NUT', 'HN1', 3, '0000')"),
                  {co, co});
    // Two rates of the bolt compete: 12.5 for account 100 and 9 for no account in particular.
    // Tests that pick the bolt for this party expect 12.50, so a lookup that fell back to the
    // general rate would show up as 9.00.
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, "
                                 "RateDate, ActId, SalRate) values (1, ?, 1, '2', '2023-04-01', "
                                 "100, 12.5), (2, ?, 1, '1', '2023-04-01', 0, 9)"),
                  {co, co});
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into DeptMst (DeptId, NewId, LocId, DeptCode, DeptName) "
                                 "values (5, ?, 0, 'D1', 'STORES')"),
                  {co});
    // The last value is the check code that extraFieldsFollowTheirCheckCodes exercises: the field
    // with '3' refuses blank and zero, the one with '4' takes a negative number. Because of the
    // first, a test that saves a sale challan has to fill the weight.
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into SPFldMst (SPFldId, SpFldNewId, SPFldDocType, "
                                 "SpFldDocId, SPFldName, SpFldValid) values (1, ?, '1', 128, "
                                 "'Weight', '3'), (2, ?, '1', 128, 'Adjustment', '4')"),
                  {co, co});
}

// A saved challan with one line of the bolt.
void addChallan(test::SelectedCompany& p, long long spId, int docId, const char* pref, long long no,
                const char* date = "2023-05-02", const char* stts = "1", long long act1Id = 100) {
    // The defaults give an open challan of party 100 dated inside the year. Passing "2" as stts
    // makes the window treat the challan as linked, which linkGuardsOfEditAndDelete relies on.
    Session& s = *p.session;
    test::execRow(s.cnDat,
                  QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, "
                                 "DocDate, SttsId, Act1Id) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {spId, docId, s.intSelNewId, s.intSelOldId, QString::fromLatin1(pref), no,
                   QString::fromLatin1(date), QString::fromLatin1(stts), act1Id});
    // The line reuses the challan's id as its own key, so each challan gets exactly one line and
    // spId must be unique within a test. No amount is written: the window is expected to show
    // 50.00, worked out from 4 at 12.5.
    test::execRow(s.cnDat,
                  QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, UnitId, "
                                 "Rate) values (?, ?, 1, 1, 4, 3, 12.5)"),
                  {spId, spId});
}

// Opens a window through the same factory for each kind, taking the form name from the kind's own
// definition. The caller owns the result; the tests declare it after the company it works on, so
// the window is destroyed while the session still exists.
std::unique_ptr<ChallanWindow> openChallan(test::SelectedCompany& p, int kind) {
    const ChallanKind* k = challanKind(kind);
    auto* w = qobject_cast<ChallanWindow*>(makeChallanWindow(*p.session, k->formName, kind));
    w->show();
    test::settle();
    return std::unique_ptr<ChallanWindow>(w);
}

// Returns the first column of the first row, so it serves for counts and for reading one value of
// a table with a single row. A failed query or an empty result gives -1, which cannot be mistaken
// for a count of 0.
long long rowsOf(const QSqlDatabase& db, const char* sql) {
    QSqlQuery q(db);
    return q.exec(QString::fromLatin1(sql)) && q.next() ? q.value(0).toLongLong() : -1;
}

// Finds a button by its object name at any depth below the window. The result is null when no
// button has that name, and most callers use it unchecked, so renaming a button in the window must
// be followed here.
QPushButton* button(QWidget* w, const char* name) {
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

void leave(QLineEdit* box, const QString& text) {
    // From the box, as a clerk leaves it: not from the New button, where the
    // window opens.
    box->setFocus();
    // Setting the text in code does not make Qt emit editingFinished, so the signal is sent by
    // hand on the next line; without it the window's lookup for the box would not run.
    box->setText(text);
    Q_EMIT box->editingFinished();
    test::settle();
}

// Starts a new challan of the next number, answering Yes.
void startNew(test::SelectedCompany& p, ChallanWindow* w) {
    // The answer is queued before the click because the question is asked while the click is still
    // being handled. Queued afterwards, it would come too late and wait for the next question
    // instead.
    p.data.prompter().answer(MsgAnswer::Yes);
    QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
    // A failed comparison returns from this helper and not from the test that called it. The test
    // is marked failed but runs on with the date left unset, so later failures in the same test
    // may just follow from this one.
    QCOMPARE(w->frame()->mode(), DocMode::New);
    // The date also lies after 1 April 2023, the date of the rates in prepareChallans, so those
    // rates are in force for the challan.
    w->DTPDate->setDate(QDate(2023, 5, 2));  // inside the year
}

// Runs `act` on the search dialog once it shows.
void onSearchDialog(std::function<void(frmSearchDoc*)> act) {
    // Must be called before the click that opens the dialog. That click does not return while the
    // modal dialog is open, so the zero timer fires inside the dialog's own event loop. For the
    // same reason act has to close the dialog, or the test would hang. The function is captured by
    // value because it runs after this call has returned.
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<frmSearchDoc*>(QApplication::activeModalWidget());
        // Leaves just the timer's function on failure. The check is needed because qobject_cast
        // gives null both when no modal window is up and when it is a dialog of another type.
        QVERIFY(d);
        act(d);
    });
}

// The bytes against the expected file beside the test (HALCYRA_UPDATE_GOLDEN=1
// writes it afresh).
bool sameAsGolden(const QString& name, const QByteArray& bytes) {
    QFile f(QStringLiteral(CHALLAN_GOLDEN_DIR "/") + name);
    // It is enough that the variable exists, whatever its value. In that mode nothing is compared:
    // the result tells whether the bytes were written in full, so such a run proves nothing about
    // the print.
    if (qEnvironmentVariableIsSet("HALCYRA_UPDATE_GOLDEN"))
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    // Both files are opened without text translation, so line ends and control bytes must match
    // exactly. A missing expected file counts as a mismatch.
    return f.open(QIODevice::ReadOnly) && f.readAll() == bytes;
}

// Keeps what the text printer was sent.
class KeptPrints : public TextPrinterPort {
  public:
    // One entry for each file sent, in the order of sending, so a test can check both the number
    // of print jobs and their bytes.
    QList<QByteArray> jobs;
    QStringList installedPrinters() const override { return {}; }
    // Stands in for the printer and reads the file during the call, so the bytes remain available
    // even if the sender removes its file afterwards. The printer name is ignored.
    WriteResult send(const QString& filePath, const QString&) override {
        WriteResult st;
        QFile f(filePath);
        if (!f.open(QIODevice::ReadOnly)) {
            // A file that cannot be opened is reported back to the sender as a refusal and adds no
            // job, so the test sees both a message and a wrong job count.
            st.refuse(f.errorString());
            return st;
        }
        jobs << f.readAll();
        return st;
    }
};

// Bill BM5 of 100 HEX NUT (12 to a dozen) from 20 STEEL BOLT without a rate,
// and the process challan's text print 62 without margins.
void prepareBill(test::SelectedCompany& p) {
    // Builds on prepareChallans, which must run first: the bill refers to its products 1 and 2 and
    // its unit 3, and the update below needs product 2 to exist.
    Session& s = *p.session;
    const int co = s.intSelNewId;
    test::execRow(s.cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) "
                                          "values (5, 'DOZEN', 'DZ')"));
    // The factor turns the first quantity into the second by multiplication: an output of 100 is
    // expected to show 1200.00 beside it, and 24 typed as the second quantity converts back to 24
    // / 12 = 2.
    test::execRow(s.cnMst,
                  QStringLiteral("Update PrdMst set Unit2Id = 5, UnitConv = 12 where PrdId = 2"));
    // The bill's id 4 and its output product 2 come back in the saved challan as File1Id and
    // Act2Id. The output quantity of 100 is the base to which the input lines are scaled.
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into BOM1 (BOM1Id, NewId, LocId, DocPref, DocNo, DocDate, "
                                 "OPPrdId, OpQty, OPUnitId) values (4, ?, ?, 'BM', 5, "
                                 "'2023-04-01', 2, 100, 3)"),
                  {co, s.intLocId});
    // 20 bolts go into 100 nuts, so the line needs 0.2 bolt for each nut: 250 nuts give 50, 2 nuts
    // give 0.4. The rate of 0 is deliberate, as the window is expected to start such a line at
    // 1.00.
    test::execRow(
        s.cnMst, QStringLiteral("Insert into BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty, IPUnitId, "
                                "Rate) values (1, 4, 1, 1, 20, 3, 0)"));
    // The output product's general purchase rate in force.
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, "
                                 "RateDate, ActId, PurRate) values (9, ?, 2, '1', '2023-04-01', "
                                 "0, 7.5)"),
                  {co});
    test::execRow(s.cnSet,
                  QStringLiteral("Insert into PrnFrmt (PrnFrmtId, NewID, OldId, DocId, FrmtName) "
                                 "values (1, ?, 2, 130, '62')"),
                  {co});
    test::execRow(s.cnFrmt, QStringLiteral(
                                "Insert into Frmt1 (FrmtId, DocId, FrmtName, TopMargin, BotMargin) "
                                "values (1, 130, 'Std', 0, 0)"));
}

// Qt Test runs each private slot as a test. Each slot builds its own company and fills it with the
// rows it needs, so the tests share no data and can run in any order. Messages go to the company's
// scripted prompter, where answers are queued before the step that asks and the shown texts are
// compared afterwards.
class ChallanScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Opens the five kinds in turn over one company and compares title, enabled commands and
    // visible fields while no challan is chosen, then checks Cancel and Close.
    void eachKindOpensWithItsLayout() {
        test::SelectedCompany p;
        prepareChallans(p);
        struct Case {
            int kind;
            const char* form;
            const char* caption;
            const char* cleared;
        };
        // Two pairs of kinds share a form, so the kind and not the form must decide the layout.
        // Kind 219 is the odd one: it opens under its own title, but Cancel leaves it with the
        // title of kind 130, hence the separate column for the cleared caption.
        const Case cases[] = {
            {128, "frmDCSale", "GDN For Sales", "GDN For Sales"},
            {209, "frmDCSale", "GDN For Sales", "GDN For Sales"},
            {130, "frmDCProcess", "DC for Processing", "DC for Processing"},
            {219, "frmDCProcess", "Opening stock with vendor", "DC for Processing"},
            {131, "frmDCReSale", "DC for ReSale", "DC for ReSale"},
        };
        for (const Case& c : cases) {
            auto owned = openChallan(p, c.kind);
            ChallanWindow* w = owned.get();
            QCOMPARE(w->objectName(), QString::fromLatin1(c.form));
            QCOMPARE(w->windowTitle(), QString::fromLatin1(c.caption));
            // The window has to fit this size for each kind, with a different set of fields
            // visible in each.
            QVERIFY(w->size().width() <= 1024 && w->size().height() <= 650);
            // Idle: the number boxes and the commands that choose a challan.
            QStringList enabled;
            // Collects by search instead of by a fixed list, so a button that is wrongly enabled
            // is caught as well as one that is missing. Buttons without an object name are left
            // out, since they could not be told apart in the result.
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->isEnabled() && b->isVisibleTo(w) && !b->objectName().isEmpty())
                    enabled << b->objectName();
            // The sort is case sensitive and puts capitals first, which is why CmdSearch stands
            // before cmdClose in the expected text.
            enabled.sort();
            QCOMPARE(enabled.join(QLatin1Char(',')),
                     QStringLiteral("CmdCancel,CmdNew,CmdSearch,cmdClose,cmdDown,cmdUp"));
            QVERIFY(w->TxtDocPrefix->isEnabled() && w->TxtDocNo->isEnabled());
            // Kind 209 issues to a department, so the department's box takes the place of the
            // party's; exactly one of the two is visible in each kind.
            const bool dept = c.kind == 209;
            QCOMPARE(w->lblParty->text(),
                     dept ? QStringLiteral("Department") : QStringLiteral("Party"));
            QCOMPARE(w->txtDept->isVisibleTo(w), dept);
            QCOMPARE(w->TxtParty->isVisibleTo(w), !dept);
            // The vendor's opening stock has no order number, no extra fields, no link button and
            // no packs column. The rate column is a separate matter: it is hidden for the resale
            // kind 131 alone.
            const bool vendor = c.kind == 219;
            QCOMPARE(w->TxtOrderNo->isVisibleTo(w), !vendor);
            QCOMPARE(w->fgExtra->isVisibleTo(w), !vendor);
            QCOMPARE(w->CmdLink->isVisibleTo(w), !vendor);
            const ChallanColumns& col = w->kind().col;
            QCOMPARE(w->Fg()->isColumnHidden(col.packs), vendor);
            QCOMPARE(w->Fg()->isColumnHidden(col.rate), c.kind == 131);
            QTest::mouseClick(button(w, "CmdCancel"), Qt::LeftButton);
            QCOMPARE(w->windowTitle(), QString::fromLatin1(c.cleared));
            // Close asks first, No preselected; No keeps the window.
            p.data.prompter().answer(MsgAnswer::No);
            QTest::mouseClick(button(w, "cmdClose"), Qt::LeftButton);
            // Looks at the last message, because the prompter is not cleared between the kinds and
            // still holds those of the earlier rounds.
            QCOMPARE(p.data.prompter().shown().last().text,
                     QStringLiteral("Are you sure to Quit?"));
            QCOMPARE(p.data.prompter().shown().last().buttons, MsgButtons::YesNoDefaultNo);
        }
    }

    // Checks how the next number is found and when a typed number is refused, first with a common
    // series of two kinds, then without one, and then for kinds outside it.
    void numbersRunOverTheCommonSeries() {
        test::SelectedCompany p;
        prepareChallans(p);
        Session& s = *p.session;
        // Kind 130 uses ids 1 to 7 and kind 128 ids 11 to 13, all under the prefix DC. Number 2
        // therefore exists in both kinds, while 5 exists in kind 130 alone, and the id tells which
        // of them was shown.
        for (long long n = 1; n <= 7; ++n) addChallan(p, n, 130, "DC", n);
        for (long long n = 1; n <= 3; ++n) addChallan(p, 10 + n, 128, "DC", n);
        // Replaces the stored series with the given kinds; an empty list leaves no common series
        // at all. The open window is expected to follow the change without being opened again.
        auto series = [&s](std::initializer_list<int> kinds) {
            test::execRow(s.cnSet, QStringLiteral("Delete from GDNSr"));
            int id = 0;
            for (int k : kinds)
                test::execRow(s.cnSet,
                              QStringLiteral("Insert into GDNSr (GDNSrId, NewId, GDNDocId) values "
                                             "(?, ?, ?)"),
                              {++id, s.intSelNewId, k});
        };
        series({128, 130});
        auto owned = openChallan(p, 128);
        ChallanWindow* w = owned.get();
        QCOMPARE(w->TxtDocPrefix->text(), QStringLiteral("DC"));  // the newest challan's
        // The spaces and the lower case are part of the check: the prefix must still match DC.
        // With both kinds in the series the highest number is 7, so 8 is offered.
        leave(w->TxtDocPrefix, QStringLiteral(" dc "));
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("8"));
        series({});
        leave(w->TxtDocPrefix, QStringLiteral(" dc "));
        // Without a series kind 128 counts its own challans alone: the highest is 3, so the next
        // is 4.
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("4"));

        series({128, 130});
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.clear();
        // Number 5 is free within kind 128 but taken by kind 130 in the same series, so the window
        // must refuse it and not offer a new challan.
        leave(w->TxtDocNo, QStringLiteral("5"));
        QCOMPARE(prompter.texts(), QStringList{kSeriesClashMessage});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Informative message")});
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        // Number 2 is taken in both kinds. The window's own kind is looked at first, so it shows
        // challan 12 (10 + 2) and gives no clash message.
        leave(w->TxtDocNo, QStringLiteral("2"));
        QCOMPARE(w->lngTrnId(), 12LL);  // its own number is shown
        QCOMPARE(w->frame()->mode(), DocMode::Showing);

        // The issue to departments is never in the series, yet a number of a
        // series kind is taken.
        auto deptOwned = openChallan(p, 209);
        ChallanWindow* d = deptOwned.get();
        // The prefix is set without leaving its box, so just the check on the number runs.
        d->TxtDocPrefix->setText(QStringLiteral("DC"));
        prompter.clear();
        leave(d->TxtDocNo, QStringLiteral("2"));
        QCOMPARE(prompter.texts(), QStringList{kSeriesClashMessage});
        prompter.clear();
        prompter.answer(MsgAnswer::No);
        // Number 9 is free everywhere, so the window asks whether to start a new challan. The
        // queued No must leave it idle.
        leave(d->TxtDocNo, QStringLiteral("9"));
        QCOMPARE(prompter.texts(), QStringList{kChallanQuestion});
        QCOMPARE(d->TxtDocNo->text(), QString());  // nothing shown: both boxes emptied
        QCOMPARE(d->frame()->mode(), DocMode::Idle);

        // A kind without challans starts at 1.
        for (int kind : {219, 131}) {
            // The series of 128 and 130 is still stored at this point, and its numbers must not
            // leak into these two kinds.
            auto other = openChallan(p, kind);
            startNew(p, other.get());
            QCOMPARE(other->TxtDocNo->text(), QStringLiteral("1"));
            QCOMPARE(other->TxtDocPrefix->text(), QString());
        }
    }

    // Follows the code box and the name box in both directions for the party, then for the
    // department. The id of the chosen record is kept in the code box's tag property, so the tests
    // read it there.
    void partyAndDepartmentChecks() {
        test::SelectedCompany p;
        prepareChallans(p);
        ScriptedPrompter& prompter = p.data.prompter();
        auto owned = openChallan(p, 128);
        ChallanWindow* w = owned.get();
        startNew(p, w);
        // Load From Link wants a party first.
        prompter.clear();
        w->CmdLink->click();
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Select name of Party.")});
        prompter.clear();
        leave(w->TxtParty, QStringLiteral("SA1"));  // a sales account is no party
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no party with this code.")});
        // No account is chosen after the refusal: the tag is 0 and the name is empty, so the
        // refused code cannot be saved as a party.
        QCOMPARE(w->TxtParty->property("tag").toLongLong(), 0LL);
        QCOMPARE(w->CboParty->currentText(), QString());
        leave(w->TxtParty, QStringLiteral("ds1"));
        QCOMPARE(w->CboParty->currentText(), QStringLiteral("D'SOUZA & SONS"));
        QCOMPARE(w->TxtParty->property("tag").toLongLong(), 100LL);
        // The code is emptied first, so that its return below can come from nothing but the lookup
        // by name. The name is typed in lower case and with its apostrophe.
        w->TxtParty->clear();
        w->CboParty->setEditText(QStringLiteral("d'souza & sons"));
        Q_EMIT w->CboParty->lineEdit()->editingFinished();
        test::settle();
        QCOMPARE(w->TxtParty->text(), QStringLiteral("DS1"));

        auto deptOwned = openChallan(p, 209);
        ChallanWindow* d = deptOwned.get();
        startNew(p, d);
        leave(d->txtDept, QStringLiteral(" d1 "));
        QCOMPARE(d->cboDept->currentText(), QStringLiteral("STORES"));
        QCOMPARE(d->txtDept->property("tag").toLongLong(), 5LL);
        prompter.clear();
        // The apostrophe in the code must lead to the ordinary message for an unknown department
        // and not to a database error.
        leave(d->txtDept, QStringLiteral("X'9"));
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("There is no Dept with this code.")});
        QCOMPARE(d->txtDept->property("tag").toLongLong(), 5LL);  // the one chosen before stays
        prompter.clear();
        // One answer is enough for two messages: the first asks whether to add the department, the
        // second just informs that the screen for it cannot be opened.
        prompter.answer(MsgAnswer::Yes);
        d->cboDept->setEditText(QStringLiteral("WORKSHOP"));
        Q_EMIT d->cboDept->lineEdit()->editingFinished();
        test::settle();
        QCOMPARE(prompter.texts(),
                 (QStringList{QStringLiteral("There is no Dept with this name.\n Do you want to "
                                             "add new one?"),
                              QStringLiteral("This screen is not available in this version.")}));
    }

    // The unit list of a line: a challan lists the units by their names, a
    // dispatch note by their short names, both in the order of the names.
    void unitListsByKind() {
        test::SelectedCompany p;
        prepareChallans(p);
        // BOXES comes first by name but its short name ZBX comes last. An order taken from the
        // short names would give KG, NOS, ZBX, so the dispatch note's list shows which order is
        // really used.
        test::execRow(p.session->cnMst,
                      QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) values "
                                     "(5, 'BOXES', 'ZBX')"));
        auto challan = openChallan(p, 128);
        startNew(p, challan.get());
        auto* note = qobject_cast<DispatchNoteWindow*>(
            makeDispatchNoteWindow(*p.session, QStringLiteral("frmGDNRej")));
        std::unique_ptr<DispatchNoteWindow> ownedNote(note);
        note->show();
        test::settle();
        // Started by hand, because startNew takes a challan window and not a dispatch note.
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(button(note, "CmdNew"), Qt::LeftButton);
        // Holds the grid and its columns side by side, so that the same steps run on two window
        // classes. The columns are references into the windows' kinds, which outlive the loop.
        const struct {
            EntryGrid* grid;
            const ChallanColumns& col;
            QStringList units;
        } cases[] = {
            {challan->Fg(), challan->kind().col, {"BOXES", "KILOGRAM", "NUMBERS"}},
            {note->Fg(), note->kind().grid.col, {"ZBX", "KG", "NOS"}},
        };
        for (const auto& c : cases) {
            test::typeInCell(c.grid, 0, c.col.name, QStringLiteral("STEEL BOLT"));
            c.grid->setFocus();
            c.grid->placeCursor(0, c.col.unit);
            // Space on the unit cell opens its editor, which must be a list here. The cast gives
            // null for a plain text editor, and the check after it stops the test before it is
            // used.
            QTest::keyClick(c.grid, Qt::Key_Space);
            auto* list = qobject_cast<QComboBox*>(c.grid->editor());
            QVERIFY(list);
            QStringList shown;
            for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
            QCOMPARE(shown, c.units);
            c.grid->closeEditor();
        }
    }

    // Follows one challan through its lines: a product by name, one by code, typed quantities,
    // rates and amounts, a refused rate, an unknown code, a change of unit and the removal of a
    // line. Each step builds on the values left by the one before, so the order matters.
    void linesTypedWithRatesAndAmounts() {
        test::SelectedCompany p;
        prepareChallans(p);
        ScriptedPrompter& prompter = p.data.prompter();
        auto owned = openChallan(p, 128);
        ChallanWindow* w = owned.get();
        startNew(p, w);
        leave(w->TxtParty, QStringLiteral("DS1"));
        EntryGrid* g = w->Fg();
        const ChallanColumns& c = w->kind().col;
        // Cleared once here so that the check further down can prove that none of the steps in
        // between showed a message, the refused rate of 0 included.
        prompter.clear();
        // The sale challan's grid writes in Verdana; the reason for removal
        // is 3000 twips wide.
        QCOMPARE(g->font().family(), QStringLiteral("Verdana"));
        // There are 1440 twips to an inch, so at 96 pixels to the inch one pixel is 15 twips and
        // 3000 / 15 gives 200.
        QCOMPARE(g->columnWidth(c.reason), 200);

        // From the list: quantity 1, the party's dated rate, the amount the rate.
        test::typeInCell(g, 0, c.name, QStringLiteral("STEEL BOLT"));
        QCOMPARE(g->text(0, c.code), QStringLiteral("SB1"));
        QCOMPARE(g->text(0, c.qty), QStringLiteral("1"));
        QCOMPARE(g->text(0, c.rate), QStringLiteral("12.50"));
        QCOMPARE(g->text(0, c.amount), QStringLiteral("12.50"));
        QCOMPARE(g->text(0, c.unit), QStringLiteral("NOS"));
        // Filling the first line adds an empty one below it, so the grid holds one row more than
        // the lines typed.
        QCOMPARE(g->rows(), 2);
        test::typeInCell(g, 0, c.qty, QStringLiteral("4"));
        // A new quantity keeps the rate and works out the amount: 4 at 12.50 is 50.00.
        QCOMPARE(g->text(0, c.amount), QStringLiteral("50.00"));
        // A typed amount works the other way and changes the rate: 51 / 4 = 12.75, with the
        // quantity left at 4.
        test::typeInCell(g, 0, c.amount, QStringLiteral("51"));
        QCOMPARE(g->text(0, c.rate), QStringLiteral("12.75"));
        QCOMPARE(w->LblNet->text(), QStringLiteral("51.00"));

        // By code in lower case: the code kept as typed, no quantity yet.
        test::typeInCell(g, 1, c.code, QStringLiteral("hn1"));
        QCOMPARE(g->text(1, c.code), QStringLiteral("hn1"));
        QCOMPARE(g->text(1, c.name), QStringLiteral("HEX NUT"));
        QCOMPARE(g->text(1, c.qty), QString());
        test::typeInCell(g, 1, c.qty, QStringLiteral("3"));
        test::typeInCell(g, 1, c.amount, QStringLiteral("10"));
        // 10 / 3 is rounded to 3.33 for the rate, but the amount must stay as typed. Worked out
        // again from the rounded rate it would be 9.99.
        QCOMPARE(g->text(1, c.rate), QStringLiteral("3.33"));
        QCOMPARE(g->text(1, c.amount), QStringLiteral("10.00"));
        // Enter on an emptied editor: a remark goes, an amount stays; the
        // cursor stays on the cell either way.
        test::typeInCell(g, 1, c.remark, QStringLiteral("urgent"));
        for (int column : {c.remark, c.amount}) {
            test::typeInCell(g, 1, column, QString());
            QCOMPARE(g->currentIndex().column(), column);
        }
        QCOMPARE(g->text(1, c.remark), QString());
        QCOMPARE(g->text(1, c.amount), QStringLiteral("10.00"));
        // A rate of 0 is refused and the editor stays open.
        g->placeCursor(1, c.rate);
        // The key goes to the grid, which opens the editor with that character in it; Enter then
        // has to go to the editor. The refusal is silent, so the open editor is the sign of it,
        // and it has to be closed by hand before the next step.
        QTest::keyClicks(g, QStringLiteral("0"));
        QTest::keyClick(g->editor(), Qt::Key_Return);
        QVERIFY(g->editor());
        g->closeEditor();
        QCOMPARE(g->text(1, c.rate), QStringLiteral("3.33"));
        QCOMPARE(prompter.texts(), QStringList());

        // An unknown code: the message, the editor kept with its text.
        g->placeCursor(2, c.code);
        // The first character opens the editor and the rest is typed into it, so the code looked
        // up is ZZ9.
        QTest::keyClicks(g, QStringLiteral("Z"));
        QTest::keyClicks(g->editor(), QStringLiteral("Z9"));
        QTest::keyClick(g->editor(), Qt::Key_Return);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no product with this code!")});
        QVERIFY(g->editor());
        g->closeEditor();

        // A unit by its full name writes that unit's short name and id.
        test::typeInCell(g, 1, c.unit, QStringLiteral("kilogram"));
        QCOMPARE(g->text(1, c.unit), QStringLiteral("KG"));
        // The id is read from the window's lines and not from the grid's text, as the short name
        // alone would not show that the right unit is stored.
        QCOMPARE(w->lines().cell(1, c.unitId), QStringLiteral("4"));

        // Three lines; Delete on line 2, Yes: line 3 moves up, serials stay.
        test::typeInCell(g, 2, c.code, QStringLiteral("SB1"));
        test::typeInCell(g, 2, c.qty, QStringLiteral("2"));
        test::typeInCell(g, 2, c.rate, QStringLiteral("5"));
        // 51.00 and 10.00 from the first two lines and 2 at 5 from the third make 71.00.
        QCOMPARE(w->LblNet->text(), QStringLiteral("71.00"));
        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        g->placeCursor(1, c.code);
        QTest::keyClick(g, Qt::Key_Delete);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Are you sure to delete the product?")});
        // Before the removal the grid had three lines and an empty one. Three rows are left, and
        // the numbers in column 0 still run from 1 without a gap.
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->text(0, 0), QStringLiteral("1"));
        QCOMPARE(g->text(1, 0), QStringLiteral("2"));
        QCOMPARE(g->text(2, 0), QStringLiteral("3"));
        // The code is what proves that the right line went: the removed line and the one that
        // moved up both had an amount of 10.00, but the removed one had the code hn1.
        QCOMPARE(g->text(1, c.code), QStringLiteral("SB1"));
        QCOMPARE(g->text(1, c.amount), QStringLiteral("10.00"));
        // 71.00 less the 10.00 of the removed line.
        QCOMPARE(w->LblNet->text(), QStringLiteral("61.00"));
    }

    // The counterpart of the first step in linesTypedWithRatesAndAmounts: the same product chosen
    // the same way starts at 1.000 here and at 1 on the sale challan, while rate and amount have
    // two decimals in both.
    void processLineFromTheListTakesTheProductsDecimals() {
        test::SelectedCompany p;
        prepareChallans(p);
        auto owned = openChallan(p, 130);
        ChallanWindow* w = owned.get();
        startNew(p, w);
        leave(w->TxtParty, QStringLiteral("DS1"));
        EntryGrid* g = w->Fg();
        const ChallanColumns& c = w->kind().col;
        test::typeInCell(g, 0, c.name, QStringLiteral("STEEL BOLT"));
        QCOMPARE(g->text(0, c.qty), QStringLiteral("1.000"));
        QCOMPARE(g->text(0, c.rate), QStringLiteral("12.50"));
        QCOMPARE(g->text(0, c.amount), QStringLiteral("12.50"));
    }

    // The resale and process challans end a line's entry at its last column:
    // Enter there goes back to the start of the same line; the sale challan's
    // unit moves on to the rate.
    void enterAtTheLastColumnStaysOnTheLine() {
        test::SelectedCompany p;
        prepareChallans(p);
        // Each pair is a kind and the grid column where the cursor must be after Enter in the
        // unit: column 1 for the resale challan, column 8 for the sale challan.
        const std::pair<int, int> cases[] = {{131, 1}, {128, 8}};
        for (const auto& [kind, after] : cases) {
            auto owned = openChallan(p, kind);
            ChallanWindow* w = owned.get();
            startNew(p, w);
            leave(w->TxtParty, QStringLiteral("DS1"));
            EntryGrid* g = w->Fg();
            const ChallanColumns& c = w->kind().col;
            test::typeInCell(g, 0, c.name, QStringLiteral("STEEL BOLT"));
            test::typeInCell(g, 0, c.unit, QStringLiteral("NOS"));
            // The kind is passed as the message because the loop would otherwise not tell which of
            // the two failed.
            QVERIFY2(g->currentIndex().row() == 0 && g->currentIndex().column() == after,
                     qPrintable(QString::number(kind)));
            if (kind == 128) {
                // The sale challan's remark: its editor goes on to the reason
                // for removal, Enter on the grid to the next line's code.
                test::typeInCell(g, 0, c.remark, QStringLiteral("FOR SITE"));
                QCOMPARE(g->currentIndex().column(), c.reason);
                // The cursor is put back on the remark without opening an editor, so that Enter
                // now reaches the grid itself and takes the other path.
                g->placeCursor(0, c.remark);
                QTest::keyClick(g, Qt::Key_Return);
                test::settle();
                QCOMPARE(g->currentIndex().row(), 1);
                QCOMPARE(g->currentIndex().column(), c.code);
            }
            p.data.prompter().clear();
        }
    }

    // Tab out of the lines checks the line the cursor is on: a line without
    // an amount keeps the focus in the grid; with its amount it may be left.
    void leavingTheLinesChecksTheLine() {
        test::SelectedCompany p;
        prepareChallans(p);
        ScriptedPrompter& prompter = p.data.prompter();
        auto owned = openChallan(p, 128);
        ChallanWindow* w = owned.get();
        startNew(p, w);
        leave(w->TxtParty, QStringLiteral("DS1"));
        EntryGrid* g = w->Fg();
        const ChallanColumns& c = w->kind().col;
        // A line started by its code has no quantity and so no amount, which is the state the
        // check has to catch.
        test::typeInCell(g, 0, c.code, QStringLiteral("hn1"));
        prompter.clear();
        // The focus comparisons below mean nothing unless the window is active, since Qt reports
        // no focus widget for an inactive application. The test fails here when the platform does
        // not activate the window.
        QVERIFY(QTest::qWaitForWindowActive(w));
        g->setFocus();
        g->placeCursor(0, c.code);
        QTest::keyClick(g, Qt::Key_Tab);
        test::settle();
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Amount should not be zero.")});
        QCOMPARE(QApplication::focusWidget(), g);
        QCOMPARE(g->currentIndex().row(), 0);
        test::typeInCell(g, 0, c.qty, QStringLiteral("3"));
        test::typeInCell(g, 0, c.amount, QStringLiteral("10"));
        prompter.clear();
        // The same key as before, now with 3 for 10 on the line: no message may appear and the
        // focus must leave the grid.
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Tab);
        test::settle();
        QCOMPARE(prompter.texts(), QStringList{});
        QVERIFY(QApplication::focusWidget() != g);
    }

    // A company that takes sale rates from its sales orders (rate source 7,
    // no order here): the sale challan starts the line at the order's rate,
    // the process and resale challans at the party's dated rate.
    void onlyTheSaleChallanTakesTheRateFromOrders() {
        test::SelectedCompany p;
        prepareChallans(p);
        // Written before a window is opened, so each of the three windows starts under this
        // setting.
        test::execRow(p.session->cnSys,
                      QStringLiteral("Update NewMst Set NewRes1 = '000000000000000007' where "
                                     "NewId = ?"),
                      {p.session->intSelNewId});
        // With no order to take a rate from, the sale challan has to show 0.00 and must not fall
        // back to the party's 12.50. The other two kinds ignore the setting.
        const std::pair<int, const char*> cases[] = {{128, "0.00"}, {130, "12.50"}, {131, "12.50"}};
        for (const auto& [kind, rate] : cases) {
            auto owned = openChallan(p, kind);
            ChallanWindow* w = owned.get();
            startNew(p, w);
            leave(w->TxtParty, QStringLiteral("DS1"));
            EntryGrid* g = w->Fg();
            const ChallanColumns& c = w->kind().col;
            test::typeInCell(g, 0, c.name, QStringLiteral("STEEL BOLT"));
            QVERIFY2(g->text(0, c.rate) == QString::fromLatin1(rate),
                     qPrintable(QString::number(kind)));
            p.data.prompter().clear();
        }
    }

    // Types into the grid of extra fields, where column 1 holds the field's name and column 2 its
    // value. The two rows come from the field definitions in prepareChallans.
    void extraFieldsFollowTheirCheckCodes() {
        test::SelectedCompany p;
        prepareChallans(p);
        ScriptedPrompter& prompter = p.data.prompter();
        auto owned = openChallan(p, 128);
        ChallanWindow* w = owned.get();
        EntryGrid* x = w->fgExtra;
        QCOMPARE(x->rows(), 2);
        QCOMPARE(x->text(0, 1), QStringLiteral("Weight"));
        startNew(p, w);
        // Blank and zero must be refused alike. Blank cannot be typed as keys, so in that round
        // Space opens the editor and Enter is pressed with nothing entered.
        for (const char* typed : {"", "0"}) {
            prompter.clear();
            x->setFocus();
            x->placeCursor(0, 2);
            if (*typed) {
                QTest::keyClicks(x, QString::fromLatin1(typed));
            } else {
                QTest::keyClick(x, Qt::Key_Space);
            }
            QVERIFY(x->editor());
            QTest::keyClick(x->editor(), Qt::Key_Return);
            QCOMPARE(prompter.texts(),
                     QStringList{QStringLiteral(
                         "Value less than or equal to zero or blank is not allowded.")});
            QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Validaiton Message")});
            // The refusal leaves the editor open for another try. It is closed here so that the
            // next round starts from the plain cell.
            QVERIFY(x->editor());
            x->closeEditor();
        }
        test::typeInCell(x, 0, 2, QStringLiteral("12.5"));
        QCOMPARE(x->text(0, 2), QStringLiteral("12.5"));
        // The second field has the other check code, which lets a value below zero through.
        test::typeInCell(x, 1, 2, QStringLiteral("-5"));
        QCOMPARE(x->text(1, 2), QStringLiteral("-5"));
    }

    // Two separate guards are checked: the challan's own status, which marks it as linked, and the
    // link definition of a later document that consumed it.
    void linkGuardsOfEditAndDelete() {
        test::SelectedCompany p;
        prepareChallans(p);
        Session& s = *p.session;
        // Editing and deleting ask for this password. It is queued below in the steps that need
        // it; the first two refused edits have no answer waiting.
        QVERIFY(SetEditDeletePassword(s.cnSys, s.intSelNewId, "Del123"));
        addChallan(p, 1, 128, "DC", 1, "2023-05-02", "2");
        addChallan(p, 2, 128, "DC", 2);
        ScriptedPrompter& prompter = p.data.prompter();
        auto owned = openChallan(p, 128);
        ChallanWindow* w = owned.get();
        // Challan 1 carries status 2, which adds the mark to the title and is enough to refuse an
        // edit. The captions are compared character for character, spaces included.
        w->showChallan(1);
        QCOMPARE(w->windowTitle(), QStringLiteral("GDN For Sales   (Linked)"));
        QCOMPARE(w->Fg()->text(0, w->kind().col.amount), QStringLiteral("50.00"));
        prompter.clear();
        QTest::mouseClick(button(w, "CmdEdit"), Qt::LeftButton);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("This document has  adjusted against some other "
                                            "document. Hence can't Edit.\nInstead Delete & Add New "
                                            "document.")});
        QCOMPARE(w->frame()->mode(), DocMode::Showing);

        // Consumed by a later document: as the kind's link definitions say.
        test::execRow(s.cnDat,
                      QStringLiteral("Insert into LnkTrn2 (LnkTrn2Id, NewId, OldId, AgQDefId, "
                                     "DocType, TrnId) values (1, ?, ?, 1, '1', 2)"),
                      {s.intSelNewId, s.intSelOldId});
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into AgQDef (AgQDefId, NewID, DocType1, DocId1, "
                                     "BaseEdit) values (1, ?, '1', 128, '2')"),
                      {s.intSelNewId});
        w->showChallan(2);
        QCOMPARE(w->windowTitle(), QStringLiteral("GDN For Sales"));
        prompter.clear();
        QTest::mouseClick(button(w, "CmdEdit"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{kLinkNoEditMessageText()});
        // The definition is changed while challan 2 stays on screen, and the test does not show it
        // again. The commands pressed next must already follow the new value.
        test::execRow(s.cnMst, QStringLiteral("Update AgQDef set BaseEdit = '1'"));
        prompter.clear();
        prompter.answerText(QStringLiteral("Del123"));
        // Permission to edit does not extend to deleting: even with the right password the delete
        // is refused and the challan stays on screen.
        QTest::mouseClick(button(w, "CmdDelete"), Qt::LeftButton);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral(
                     "In Link defination it is defined that it can not be Deleted.")});
        QCOMPARE(w->lngTrnId(), 2LL);
        // Editing is allowed; the date and the party stay locked.
        prompter.clear();
        prompter.answerText(QStringLiteral("Del123"));
        QTest::mouseClick(button(w, "CmdEdit"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Edit);
        QVERIFY(!w->DTPDate->isEnabled());
        QVERIFY(!w->TxtParty->isEnabled());
        QVERIFY(w->txtRmk->isEnabled());
    }

    // Deletes one of two sale challans and checks that the two documents recorded as made from it
    // go as well, with their lines, and that the other sale challan stays.
    void deletingASaleChallanTakesItsProductionDocuments() {
        test::SelectedCompany p;
        prepareChallans(p);
        Session& s = *p.session;
        QVERIFY(SetEditDeletePassword(s.cnSys, s.intSelNewId, "Del123"));
        addChallan(p, 1, 128, "DC", 1);
        // Documents 2 and 3 are of other kinds, and nothing but the rows in System ties them to
        // challan 1: the source is document 1 of kind 128, the targets are 2 and 3. Challan 4 has
        // no such row and serves as the check that not too much is deleted.
        addChallan(p, 2, 179, "Auto", 1);
        addChallan(p, 3, 180, "Auto", 1);
        addChallan(p, 4, 128, "DC", 2);
        test::execRow(s.cnDat,
                      QStringLiteral("Insert into System (SystemId, ScrType, ScrId, ScrDocId, "
                                     "DstType, DstId, DstDocId) values (1, '1', 1, 128, '1', 2, "
                                     "179), (2, '1', 1, 128, '1', 3, 180)"));
        ScriptedPrompter& prompter = p.data.prompter();
        auto owned = openChallan(p, 128);
        ChallanWindow* w = owned.get();
        // Just the number is entered; the prefix DC is the one the window took from the newest
        // challan when it opened.
        leave(w->TxtDocNo, QStringLiteral("1"));
        QCOMPARE(w->lngTrnId(), 1LL);
        prompter.clear();
        // Deleting needs two things queued in advance, the password and the Yes to the question.
        prompter.answerText(QStringLiteral("Del123"));
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdDelete"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{kChallanDeleteQuestion});
        QCOMPARE(w->lngTrnId(), 0LL);
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        // Reads through the program's own helper and passes a failed read to the prompter, so an
        // error is shown as a message instead of passing silently as a count.
        auto count = [&s](const char* sql) {
            return shownRead(appPrompter(), [&](WriteResult& told) {
                return GetSqlNumber(s.cnDat, QString::fromLatin1(sql), {}, told);
            });
        };
        QCOMPARE(count("Select count(*) from SP where SPId in (1, 2, 3)"), 0.0);
        QCOMPARE(count("Select count(*) from SPDet where SPId in (1, 2, 3)"), 0.0);
        QCOMPARE(count("Select count(*) from System"), 0.0);
        QCOMPARE(count("Select count(*) from SP where SPId = 4"), 1.0);
    }

    // Goes from a kind without challans to one with three, first through the search dialog and
    // then with the arrows.
    void searchAndSeriesArrows() {
        test::SelectedCompany p;
        prepareChallans(p);
        ScriptedPrompter& prompter = p.data.prompter();
        auto owned = openChallan(p, 131);
        ChallanWindow* w = owned.get();
        // None saved: the search says so and answers nothing; the arrows too.
        prompter.clear();
        bool shownEmpty = false;
        // Arranged before the click, like onSearchDialog, because the picker opens even when it
        // has nothing to list. The flag starts false and proves that it did appear.
        test::cancelEmptyPicker(shownEmpty);
        QTest::mouseClick(button(w, "CmdSearch"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("There is no Document.")});
        QVERIFY(shownEmpty);
        QCOMPARE(w->lngTrnId(), 0LL);
        prompter.clear();
        QTest::mouseClick(button(w, "cmdUp"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("No records")});
        QCOMPARE(prompter.titles(), QStringList{kChallanSearchTitle});

        // Prefix order and date order differ on purpose: by prefix the ids run 2, 1, 3 and by date
        // 3, 2, 1. A result can therefore be traced to the order that produced it.
        addChallan(p, 1, 131, "B", 2, "2019-01-01");
        addChallan(p, 2, 131, "A", 1, "2018-02-01");
        addChallan(p, 3, 131, "C", 3, "2018-01-05");
        addChallan(p, 4, 128, "A", 1, "2018-01-01");  // another kind: never listed
        // OK at once answers the first in prefix and number order.
        QStringList dates;
        onSearchDialog([&dates](frmSearchDoc* d) {
            QCOMPARE(d->lvwDoc->topLevelItemCount(), 3);
            QCOMPARE(d->lvwDoc->headerItem()->text(2), QStringLiteral("Party name"));
            // Sorting must go by the date and not by its text: as text 01/Feb/2018 would come
            // before 05/Jan/2018. OK is pressed after the sort and still answers challan 2, the
            // first by prefix, although challan 3 is then on top.
            d->lvwDoc->sortByColumn(1, Qt::AscendingOrder);
            for (int i = 0; i < 3; ++i) dates << d->lvwDoc->topLevelItem(i)->text(1);
            d->cmdOk->click();
        });
        QTest::mouseClick(button(w, "CmdSearch"), Qt::LeftButton);
        QCOMPARE(dates, (QStringList{QStringLiteral("05/Jan/2018"), QStringLiteral("01/Feb/2018"),
                                     QStringLiteral("01/Jan/2019")}));
        QCOMPARE(w->lngTrnId(), 2LL);
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        // The close box answers nothing: the challan shown stays.
        onSearchDialog([](frmSearchDoc* d) { d->close(); });
        QTest::mouseClick(button(w, "CmdSearch"), Qt::LeftButton);
        QCOMPARE(w->lngTrnId(), 2LL);

        // The arrows over the kind's series, without a prefix.
        QTest::mouseClick(button(w, "CmdCancel"), Qt::LeftButton);
        // Both boxes are emptied so that the walk starts at the beginning and covers all prefixes.
        // The first step gives challan 1, which is B 2 of 2019, so the walk follows neither the
        // prefix, the number nor the date.
        w->TxtDocPrefix->clear();
        w->TxtDocNo->clear();
        QTest::mouseClick(button(w, "cmdUp"), Qt::LeftButton);
        QCOMPARE(w->lngTrnId(), 1LL);
        QTest::mouseClick(button(w, "cmdUp"), Qt::LeftButton);
        QTest::mouseClick(button(w, "cmdUp"), Qt::LeftButton);
        QCOMPARE(w->lngTrnId(), 3LL);
        prompter.clear();
        // Beyond the last challan the arrow gives a message and stays there; it does not start
        // again from the first.
        QTest::mouseClick(button(w, "cmdUp"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Last DC of the series")});
        QCOMPARE(w->lngTrnId(), 3LL);
    }

    // A prefix no challan of the kind carries: "No records", and the challan
    // that was on screen is gone with its commands; the next press walks the
    // series of the prefix typed then.
    void anEmptySeriesLeavesNoChallanToEditDeleteOrPrint() {
        // The two kinds run the same steps, each over a fresh company, so the ids 1 and 2 can be
        // used again.
        for (int kind : {128, 131}) {
            test::SelectedCompany p;
            prepareChallans(p);
            ScriptedPrompter& prompter = p.data.prompter();
            addChallan(p, 1, kind, "A", 1);
            addChallan(p, 2, kind, "A", 2);
            auto owned = openChallan(p, kind);
            ChallanWindow* w = owned.get();
            w->TxtDocPrefix->setText(QStringLiteral("A"));
            w->TxtDocNo->clear();
            QTest::mouseClick(button(w, "cmdUp"), Qt::LeftButton);
            QCOMPARE(w->lngTrnId(), 1LL);
            QVERIFY(button(w, "CmdEdit")->isEnabled());

            w->TxtDocPrefix->setFocus();
            w->TxtDocPrefix->selectAll();
            // Typed as keys, and the box is not left, so the lookup on leaving does not run before
            // Page Up. The key does the arrow's work from inside the box.
            QTest::keyClicks(w->TxtDocPrefix, QStringLiteral("ZZ"));
            prompter.clear();
            QTest::keyClick(w->TxtDocPrefix, Qt::Key_PageUp);
            QCOMPARE(prompter.texts(), QStringList{QStringLiteral("No records")});
            QCOMPARE(prompter.shown()[0].icon, MsgIcon::Information);
            // The id must go back to 0 along with the fields. If it kept its value, a later
            // command could act on a challan the clerk no longer sees.
            QCOMPARE(w->lngTrnId(), 0LL);
            QVERIFY(w->TxtParty->text().isEmpty());
            QCOMPARE(w->frame()->mode(), DocMode::Idle);
            for (const char* name : {"CmdEdit", "CmdDelete", "cmdPrint"})
                QVERIFY2(!button(w, name)->isEnabled(), name);
            // The arrows have to stay usable, as they are the way back after a prefix that has no
            // challans.
            QVERIFY(button(w, "cmdUp")->isEnabled());

            // The walk starts afresh at number 1 of the prefix and does not go on to number 2 from
            // the challan shown earlier.
            w->TxtDocPrefix->setText(QStringLiteral("A"));
            QTest::mouseClick(button(w, "cmdUp"), Qt::LeftButton);
            QCOMPARE(w->lngTrnId(), 1LL);
            QCOMPARE(w->frame()->mode(), DocMode::Showing);
        }
    }

    // The shortest full path of a challan: started, one line typed, saved. The line comes to 5 at
    // 12.5, which is 62.50.
    void newChallanTypedFromTheMenu() {
        test::SelectedCompany p;
        prepareChallans(p);
        ScriptedPrompter& prompter = p.data.prompter();
        auto owned = openChallan(p, 128);
        ChallanWindow* w = owned.get();
        prompter.clear();
        startNew(p, w);
        QCOMPARE(prompter.texts(), QStringList{kChallanQuestion});
        leave(w->TxtParty, QStringLiteral("DS1"));
        EntryGrid* g = w->Fg();
        const ChallanColumns& c = w->kind().col;
        test::typeInCell(g, 0, c.code, QStringLiteral("HN1"));
        test::typeInCell(g, 0, c.qty, QStringLiteral("5"));
        test::typeInCell(g, 0, c.rate, QStringLiteral("12.5"));
        QCOMPARE(w->LblNet->text(), QStringLiteral("62.50"));
        // Saved without a message: the window is empty again.
        w->fgExtra->setText(0, 2, QStringLiteral("5"));  // the weight must be above 0
        prompter.clear();
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        // A successful save is silent, so an empty list of messages is the check. If there are
        // any, they are joined into the failure text to show why the save was refused.
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(QLatin1Char('|'))));
        QCOMPARE(rowsOf(p.session->cnDat, "Select Count(*) from SPDet"), 1LL);
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        // The single row is the empty line that a cleared challan starts with.
        QCOMPARE(w->lines().rows(), 1);
    }

    // Loads two lines of a sales order into a new challan through the two link dialogs, saves it
    // and counts the link rows written with it.
    void linkedLinesAreSavedWithWhatTheyConsumed() {
        test::SelectedCompany p;
        prepareChallans(p);
        Session& s = *p.session;
        const int co = s.intSelNewId, year = s.intSelOldId;
        // The definition joins the order (type 2, document 1) to the sale challan (type 1,
        // document 128). The rows below have to use its id 5 and the same type and document, or
        // the order would not be offered.
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, "
                                     "DocId1, DocType2, DocId2) values (5, ?, 'ORDER TO DC', '2', "
                                     "1, '1', 128)"),
                      {co});
        test::execRow(s.cnDat,
                      QStringLiteral("Insert into SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, "
                                     "DocId, DocDate, ActId) values (10, 'SO', 4, ?, ?, 1, "
                                     "'2023-04-20', 100)"),
                      {co, year});
        // What the order still has to deliver: one head row that points to order 10, and below it
        // two product lines, 5 at 40 for 200 and 3 at 75 for 225.
        test::execRow(s.cnDat,
                      QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, "
                                     "DocType, TrnId, DocId, DocPref, DocNo, DocDate, ActId) "
                                     "values (1, ?, ?, 5, '2', 10, 1, 'SO', 4, '2023-04-20', 100)"),
                      {co, year});
        test::execRow(s.cnDat,
                      QStringLiteral("Insert into LnkNew2 (LnkNew2Id, LnkNew1Id, SrNo, PrdId, Qty, "
                                     "Rate, Amt) values (1, 1, 1, 1, 5, 40, 200), (2, 1, 2, 2, 3, "
                                     "75, 225)"));
        ScriptedPrompter& prompter = p.data.prompter();
        auto owned = openChallan(p, 128);
        ChallanWindow* w = owned.get();
        startNew(p, w);
        leave(w->TxtParty, QStringLiteral("DS1"));
        // Starts at -1 so that a picker that did not open can be told from one that opened with no
        // lines.
        int offered = -1;
        // Both handlers are set up before the click, because the two dialogs open one after the
        // other while the click is being handled: first the order is chosen, then its lines.
        test::whenShown<frmSearchLink>([](frmSearchLink* search) {
            search->lvwDoc->setCurrentItem(search->lvwDoc->topLevelItem(0));
            search->cmdOk->click();
        });
        test::whenShown<frmPrdOrdSel>([&offered](frmPrdOrdSel* picker) {
            offered = picker->LvwLnkNew2->topLevelItemCount();
            picker->chkSelectAll->setChecked(true);
            picker->cmdDone->click();
        });
        prompter.clear();
        QTest::mouseClick(w->CmdLink, Qt::LeftButton);
        test::settle();
        QCOMPARE(offered, 2);
        QCOMPARE(w->windowTitle(), QStringLiteral("GDN For Sales  (Linked)"));
        // The two lines taken from the order and the empty one below them.
        QCOMPARE(w->lines().rows(), 3);
        // Prefix and number of the order run together, SO and 4.
        QCOMPARE(w->TxtOrderNo->text(), QStringLiteral("SO4"));
        w->fgExtra->setText(0, 2, QStringLiteral("5"));
        prompter.clear();
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(QLatin1Char('|'))));
        // One head row, one row for the order consumed and two for its product lines.
        QCOMPARE(rowsOf(s.cnDat, "Select Count(*) from LnkTrn1"), 1LL);
        QCOMPARE(rowsOf(s.cnDat, "Select Count(*) from LnkTrn2"), 1LL);
        QCOMPARE(rowsOf(s.cnDat, "Select Count(*) from LnkTrn3"), 2LL);

        // The next challan in the same window takes its own date and party.
        startNew(p, w);
        for (QWidget* box : QList<QWidget*>{w->DTPDate, w->TxtParty, w->CboParty})
            QVERIFY2(box->isEnabled(), qPrintable(box->objectName()));
        QCOMPARE(w->windowTitle(), QStringLiteral("GDN For Sales"));
    }

    // Takes a process challan from the choice of a bill through the scaling of its input and the
    // saving to the printed text. It relies on the numbers in prepareBill: 20 bolts for 100 nuts
    // and 12 as the conversion factor.
    void processChallanUnderABillIsSavedAndPrinted() {
        test::SelectedCompany p;
        prepareChallans(p);
        prepareBill(p);
        ScriptedPrompter& prompter = p.data.prompter();
        auto owned = openChallan(p, 130);
        ChallanWindow* w = owned.get();
        ChallanBillHeader* b = w->billHeader();
        QVERIFY(b->TxtBomNo->isVisibleTo(w));
        startNew(p, w);
        leave(w->TxtParty, QStringLiteral("DS1"));
        // Until a bill is chosen the output quantity is locked and the link button is free;
        // choosing one turns both round, so the lines come from a bill or from a link but not from
        // both.
        QVERIFY(!b->TxtQty->isEnabled());
        QVERIFY(w->CmdLink->isEnabled());
        // The bill is chosen in the same kind of search dialog as a challan. OK at once takes the
        // first entry, and one bill is all there is.
        onSearchDialog([](frmSearchDoc* d) { d->cmdOk->click(); });
        QTest::mouseClick(b->CmdBOM, Qt::LeftButton);
        QCOMPARE(b->TxtBomNo->text(), QStringLiteral("BM5"));
        QCOMPARE(b->TxtProduct->text(), QStringLiteral("HEX NUT"));
        QCOMPARE(b->lblUnit2->text(), QStringLiteral("DZ"));
        QCOMPARE(b->TxtQty->text(), QStringLiteral("100"));
        QCOMPARE(b->txtQty2->text(), QStringLiteral("1200.00"));
        QCOMPARE(b->txtRate->text(), QStringLiteral("7.5"));
        QVERIFY(b->TxtQty->isEnabled());
        QVERIFY(!w->CmdLink->isEnabled());
        EntryGrid* g = w->Fg();
        const ChallanColumns& c = w->kind().col;
        QCOMPARE(g->text(0, c.qty), QStringLiteral("20.000"));
        // The bill's line has a rate of 0, and the window starts it at 1.00. The bolt's rates of
        // 12.5 and 9 are not used here.
        QCOMPARE(g->text(0, c.rate), QStringLiteral("1.00"));
        // The lines follow the bill: their code and name take no key, and
        // Delete removes nothing.
        const int lineRows = g->rows();
        for (int column : {c.code, c.name}) {
            g->setFocus();
            g->placeCursor(0, column);
            QTest::keyClick(g, Qt::Key_A);
            QVERIFY(!g->editor());
            prompter.clear();
            QTest::keyClick(g, Qt::Key_Delete);
            QVERIFY(prompter.texts().isEmpty());
            QCOMPARE(g->rows(), lineRows);
        }

        // 250 typed (a letter refused): the input follows.
        b->TxtQty->setFocus();
        b->TxtQty->selectAll();
        // Typed key by key, so the lines are scaled at each change without leaving the box. At the
        // end 20 × 250 / 100 = 50 bolts at 1.00, and the second quantity is 250 × 12 = 3000.
        QTest::keyClicks(b->TxtQty, QStringLiteral("25x0"));
        QCOMPARE(b->TxtQty->text(), QStringLiteral("250"));
        QCOMPARE(g->text(0, c.qty), QStringLiteral("50.000"));
        QCOMPARE(g->text(0, c.amount), QStringLiteral("50.00"));
        QCOMPARE(b->txtQty2->text(), QStringLiteral("3000.00"));
        QCOMPARE(w->LblNet->text(), QStringLiteral("50.00"));
        // 24 dozen, Yes: 2 of the first unit, the input again scaled.
        prompter.clear();
        // Yes lets the second quantity rule the first: 24 / 12 = 2, and the input becomes 20 × 2 /
        // 100 = 0.4. The No is covered by leavingTheOutputQuantityKeepsTheSecondQuantities.
        prompter.answer(MsgAnswer::Yes);
        leave(b->txtQty2, QStringLiteral("24"));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral(
                     "Do you want to convert first quantity as per conversion factor 12 ?")});
        QCOMPARE(b->TxtQty->text(), QStringLiteral("2.00"));
        QCOMPARE(b->txtQty2->text(), QStringLiteral("24.00"));
        QCOMPARE(g->text(0, c.qty), QStringLiteral("0.400"));
        b->TxtQty->setText(QStringLiteral("250"));
        // Qt emits textEdited for typing but not for setText, so it is sent by hand to have the
        // lines scaled for 250 again before the save.
        Q_EMIT b->TxtQty->textEdited(b->TxtQty->text());

        prompter.clear();
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(QLatin1Char('|'))));
        Session& s = *p.session;
        // The bill's id, its output product and the output quantity are kept in these three
        // columns of the challan's head. The queries need no condition, as this is the sole
        // challan in the company.
        QCOMPARE(rowsOf(s.cnDat, "Select File1Id from SP"), 4LL);
        QCOMPARE(rowsOf(s.cnDat, "Select Act2Id from SP"), 2LL);
        QCOMPARE(rowsOf(s.cnDat, "Select AmtRct from SP"), 250LL);

        // Shown again, the bill's header comes back; its button stays off.
        QSqlQuery saved(s.cnDat);
        // Prefix and number are read back from the table, so the test does not depend on how the
        // window numbered the challan.
        QVERIFY(saved.exec(QStringLiteral("Select DocPref, DocNo from SP")) && saved.next());
        w->TxtDocPrefix->setText(saved.value(0).toString());
        leave(w->TxtDocNo, saved.value(1).toString());
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QCOMPARE(b->TxtBomNo->text(), QStringLiteral("BM5"));
        // Quantities read from the database come with two decimals, unlike the 250 that was typed.
        QCOMPARE(b->TxtQty->text(), QStringLiteral("250.00"));
        QCOMPARE(b->txtQty2->text(), QStringLiteral("3000.00"));
        QVERIFY(!b->CmdBOM->isEnabled());
        QVERIFY(b->cmdDocAdj->isEnabled());

        // Print, Printer, Text Mode: layout 62 reaches the printer.
        KeptPrints port;
        setTextPrinterPort(&port);
        inventory::installProcessChallanPrinter();
        // The dialog stays open after OK, so the handler closes it as its last step; until then
        // the click on Print does not return.
        test::whenShown<RptVOKBill>([](RptVOKBill* d) {
            d->findChild<QRadioButton*>(QStringLiteral("optPrinter"))->click();
            d->findChild<QRadioButton*>(QStringLiteral("optTextMode"))->click();
            d->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            d->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        });
        prompter.clear();
        QTest::mouseClick(button(w, "cmdPrint"), Qt::LeftButton);
        // Both are reset straight after the print and ahead of the checks, because a failing check
        // leaves the test at once and would leave the pointer to the destroyed port behind.
        setTextPrinterPort(nullptr);
        setProcessChallanPrinter(nullptr);
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(QLatin1Char('|'))));
        // Checked before the bytes are compared, as jobs[0] needs at least one job.
        QCOMPARE(port.jobs.size(), 1);
        QVERIFY(sameAsGolden(QStringLiteral("VOKGDNFP-window.txt"), port.jobs[0]));
    }

    // Checks what leaving the output quantity unchanged does: the first quantity of the line is
    // worked out from the bill again, while the quantities in the second unit are left alone.
    void leavingTheOutputQuantityKeepsTheSecondQuantities() {
        test::SelectedCompany p;
        prepareChallans(p);
        prepareBill(p);
        ScriptedPrompter& prompter = p.data.prompter();
        auto owned = openChallan(p, 130);
        ChallanWindow* w = owned.get();
        ChallanBillHeader* b = w->billHeader();
        startNew(p, w);
        leave(w->TxtParty, QStringLiteral("DS1"));
        onSearchDialog([](frmSearchDoc* d) { d->cmdOk->click(); });
        QTest::mouseClick(b->CmdBOM, Qt::LeftButton);
        EntryGrid* g = w->Fg();
        const ChallanColumns& c = w->kind().col;
        // The clerk keeps 30 dozen beside 100 (No), types 3 bolts and a
        // second quantity of 7 on the line.
        prompter.answer(MsgAnswer::No);
        leave(b->txtQty2, QStringLiteral("30"));
        test::typeInCell(g, 0, c.qty, QStringLiteral("3"));
        test::typeInCell(g, 0, c.conv, QStringLiteral("7"));
        QCOMPARE(g->text(0, c.qty), QStringLiteral("3.000"));
        QCOMPARE(g->text(0, c.conv), QStringLiteral("7.000"));

        // Passing through the output quantity puts the line's quantity and
        // amount back to it; both second quantities stay as left.
        test::tabFromTo(b->TxtQty, b->txtRate);
        QCOMPARE(g->text(0, c.qty), QStringLiteral("20.000"));
        QCOMPARE(g->text(0, c.amount), QStringLiteral("20.00"));
        QCOMPARE(w->LblNet->text(), QStringLiteral("20.00"));
        QCOMPARE(g->text(0, c.conv), QStringLiteral("7.000"));
        QCOMPARE(b->txtQty2->text(), QStringLiteral("30"));
    }

    // With the setting stored for kind 130 the bill, its product and the output quantity
    // disappear, while the second quantity, the rate, the date and the first unit stay visible.
    void documentSettingHidesTheBill() {
        test::SelectedCompany p;
        prepareChallans(p);
        Session& s = *p.session;
        // Stored before the window is opened, as the test looks at the layout it opens with.
        test::execRow(s.cnSet,
                      QStringLiteral("Insert into DocSet (DocSetId, NewId, DocId, Set1) values "
                                     "(1, ?, 130, '1000000')"),
                      {s.intSelNewId});
        auto owned = openChallan(p, 130);
        ChallanWindow* w = owned.get();
        ChallanBillHeader* b = w->billHeader();
        // The object name is passed as the message, so a failure tells which of the fields was in
        // the wrong state.
        for (QWidget* hidden : QList<QWidget*>{b->lblBom, b->TxtBomNo, b->CmdBOM, b->TxtProduct,
                                               b->lblQty, b->TxtQty, b->lblQty2})
            QVERIFY2(!hidden->isVisibleTo(w), qPrintable(hidden->objectName()));
        for (QWidget* shown : QList<QWidget*>{b->txtQty2, b->txtRate, b->DTPBomNo, b->lblUnit1})
            QVERIFY2(shown->isVisibleTo(w), qPrintable(shown->objectName()));
    }

    // Saves, reopens, changes and saves the series settings again, then makes a save fail. The
    // rows are counted for this company and for another one, since both share the table.
    void seriesSettingsKeepTheTickedKinds() {
        test::SelectedCompany p;
        Session& s = *p.session;
        // Another company's row stays as it is.
        test::execRow(s.cnSet,
                      QStringLiteral("Insert into GDNSr (GDNSrId, NewId, GDNDocId) "
                                     "values (1, ?, 156)"),
                      {s.intSelNewId + 1});
        ScriptedPrompter& prompter = p.data.prompter();
        // Each call makes a new window, which has to read its ticks from the table. Assigning the
        // result to w destroys the window before it, so ticks seen afterwards come from what was
        // saved.
        auto open = [&s] {
            auto* w = qobject_cast<frmGDNSr*>(makeGDNSeriesWindow(s));
            w->show();
            test::settle();
            return std::unique_ptr<frmGDNSr>(w);
        };
        auto ticked = [](frmGDNSr* w) {
            QStringList out;
            for (QCheckBox* b : w->boxes)
                if (b->isChecked()) out << b->objectName();
            return out.join(QLatin1Char(','));
        };
        // The company's id is bound to the single placeholder of the query, and the result is -1
        // when the query fails, for instance because the table is gone.
        auto rows = [&s](const char* sql) {
            QSqlQuery q(s.cnSet);
            q.prepare(QString::fromLatin1(sql));
            q.addBindValue(s.intSelNewId);
            return q.exec() && q.next() ? q.value(0).toInt() : -1;
        };
        auto w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("GDN Series Settings"));
        QCOMPARE(w->boxes.size(), 9);
        QCOMPARE(w->boxes[4]->text(), QStringLiteral("GRN - Chargable"));
        // The other company's row must not show up as a tick here.
        QCOMPARE(ticked(w.get()), QString());
        w->boxes[0]->setChecked(true);
        w->boxes[1]->setChecked(true);
        prompter.clear();
        w->cmdSave->click();
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Setting saved successfully.")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Informative message")});
        QCOMPARE(rows("Select Count(*) from GDNSr where NewId = ?"), 2);
        // The row ids are unique across companies: id 1 belongs to the other company, so the two
        // new rows must get 2 and 3. The two boxes ticked stand for kinds 128 and 158.
        QCOMPARE(rows("Select Count(*) from GDNSr where NewId = ? and GDNDocId in (128, 158) and "
                      "GDNSrId in (2, 3)"),
                 2);

        w = open();
        QCOMPARE(ticked(w.get()), QStringLiteral("chkSales,chkRet"));
        w->boxes[1]->setChecked(false);
        w->cmdSave->click();
        // The save replaces the company's rows with the ticks as they are, so the row of the
        // unticked kind goes.
        QCOMPARE(rows("Select Count(*) from GDNSr where NewId = ?"), 1);
        // The bound value is this company's id, and the query adds 1 to reach the other company's
        // row.
        QCOMPARE(rows("Select Count(*) from GDNSr where NewId = ? + 1 and GDNDocId = 156"), 1);

        // A failed save says so and keeps the ticks.
        w = open();
        w->boxes[2]->setChecked(true);
        // Dropping the table is the way to make the save fail. It comes after the window has read
        // its ticks and is the last step on this table, as nothing could be read from it
        // afterwards.
        test::execRow(s.cnSet, QStringLiteral("Drop table GDNSr"));
        prompter.clear();
        w->cmdSave->click();
        QCOMPARE(prompter.shown().size(), 1);
        QVERIFY(prompter.texts()[0].startsWith(QStringLiteral("The setting could not be saved")));
        QVERIFY(w->isVisible());
        // The first tick was read from the saved row and the second was set just now; both must
        // survive the failed save so that the clerk can try again.
        QCOMPARE(ticked(w.get()), QStringLiteral("chkSales,chkProcess"));
    }

  private:
    // The window's message for an edit refused by a link definition. It is compared letter by
    // letter, so the text has to stay the same as the window's.
    static QString kLinkNoEditMessageText() {
        return QStringLiteral("In Link defination it is defined that it can not be Edited.");
    }
};

}  // namespace challan_screen_test

using challan_screen_test::ChallanScreenTest;
// The class with Q_OBJECT is defined in this source file and not in a header, so the output of moc
// has to be included after it; without it the class would not link.
HALCYRA_SCREEN_TEST(ChallanScreenTest)
#include "challan_screen_test.moc"
