/*
 * Drives the data management screens the way a user does, by clicks and keystrokes, then reads
 * back the rows and the messages to see what happened. Each case first builds a Ground, the data
 * checks' fixture put to use outside googletest, and hands its session to the screens. The
 * screens' handlers run inside click(), so a scripted answer or password has to be queued before
 * the click that will ask for it.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "admin/update_database_screen.h"
#include "datamgmt/data_management_screen.h"
#include "datamgmt/delete_data.h"
#include "datamgmt/posting_checks.h"
#include "datamgmt/value_update.h"
#include "datamgmt_fixture.h"
#include "security/passwords.h"

using namespace hal;

namespace {

// The data checks' year, with a company whose edit/delete password is set
// and two products.
class Ground : public test::DataMgmtTest {
  public:
    // No googletest runner drives this fixture, so the constructor calls SetUp itself and the
    // destructor TearDown. Declare a Ground before the screens of a test: locals are destroyed in
    // reverse order, so the screens are gone before the session they were given is torn down.
    Ground() {
        SetUp();
        put(QStringLiteral("NewMst"), {{"NewId", kCompany}, {"NewName", QStringLiteral("Alpha")}},
            session->cnSys);
        SetEditDeletePassword(session->cnSys, kCompany, QStringLiteral("secret"));
        for (long long prd : {1, 2})
            put(QStringLiteral("PrdMst"),
                {{"PrdId", prd},
                 {"NewId", kCompany},
                 {"PrdCode", QStringLiteral("C%1").arg(prd)},
                 {"PrdName", QStringLiteral("Product %1").arg(prd)}},
                session->cnMst);
    }
    ~Ground() override { TearDown(); }
    // Pure virtual in testing::Test; without this empty body a Ground could not be created as a
    // plain local.
    void TestBody() override {}
    ScriptedPrompter& answers() { return data.prompter(); }
    using DataMgmtTest::cnDat;
    using DataMgmtTest::count;
    using DataMgmtTest::document;
    using DataMgmtTest::put;
    using DataMgmtTest::session;
    using DataMgmtTest::stockPosting;
};

// Finds a control by its object name, for screens whose members the test does not reach directly.
// A wrong name or type ends the run with the name printed, instead of a null pointer failing
// somewhere later.
template <class T>
T* child(QWidget* screen, const char* name) {
    T* w = screen->findChild<T*>(QLatin1String(name));
    if (!w) qFatal("no control %s", name);
    return w;
}

}  // namespace

// Qt Test runs each private slot as a case of its own, so a new case must be declared here as well
// as defined below.
class DataManagementScreens : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void replacingAProductFromTheLauncher();
    void deleteDataAsksForThePasswordAndThenAQuestion();
    void startChecksAtOnceAndStaysOpen();
    void codeBoxesRefuseTheApostrophe();
    void valueUpdateRunsAtOnceAndTheScreenStays();
    void unbuiltUtilitiesAreOpenedByName();
};

void DataManagementScreens::replacingAProductFromTheLauncher() {
    Ground g;
    g.document(165, QStringLiteral("INV"), 1);  // its line is of product 1
    std::unique_ptr<QWidget> opened;
    // The launcher only passes on a name; the callback builds the screen. A QCOMPARE failing in
    // here returns from the lambda alone, leaving opened null, and the QVERIFY after the click
    // then stops the test.
    FrmData launcher(*g.session, [&](const QString& screen) {
        QCOMPARE(screen, QStringLiteral("frmDataMng"));
        opened = std::make_unique<FrmDataMng>(*g.session);
    });
    launcher.show();
    auto* cmd9 = child<QPushButton>(&launcher, "cmd9");
    QCOMPARE(cmd9->text(), QStringLiteral("&9. Data management"));
    cmd9->click();
    QVERIFY(opened);
    auto* screen = static_cast<FrmDataMng*>(opened.get());
    screen->show();
    // Names are long and codes short: each name list is the wider of its pair.
    const std::pair<QLineEdit*, QComboBox*> pairs[] = {{screen->txtPrdCode1, screen->cmbPrd1},
                                                       {screen->txtPrdCode2, screen->cmbPrd2},
                                                       {screen->txtActCode1, screen->cmbAct1},
                                                       {screen->txtActCode2, screen->cmbAct2}};
    for (const auto& [code, names] : pairs)
        QVERIFY2(names->width() > code->width(), qPrintable(names->objectName()));
    // The codes are looked up as the focus leaves them, in the active window.
    QApplication::setActiveWindow(screen);
    // The code box takes input only once its check box is ticked.
    QVERIFY(!screen->txtPrdCode1->isEnabled());
    screen->chPrd->click();
    QCOMPARE(screen->chPrd->text(), QStringLiteral("Replace Product"));
    screen->txtPrdCode1->setFocus();
    // Typed as "c1" against the stored "C1", and below as " C2 " with blanks around it: the lookup
    // has to ignore case and outer blanks. The Tab moves the focus on, which sets the lookup off.
    QTest::keyClicks(screen->txtPrdCode1, QStringLiteral("c1"));
    QTest::keyClick(screen->txtPrdCode1, Qt::Key_Tab);
    QCOMPARE(screen->cmbPrd1->currentText(), QStringLiteral("Product 1"));
    screen->txtPrdCode2->setFocus();
    QTest::keyClicks(screen->txtPrdCode2, QStringLiteral(" C2 "));
    QTest::keyClick(screen->txtPrdCode2, Qt::Key_Tab);
    QCOMPARE(screen->cmbPrd2->currentText(), QStringLiteral("Product 2"));

    // Replace asks nothing first: one click, one message.
    QCOMPARE(screen->cmdReplace->text(), QStringLiteral("&Replace"));
    // Counted just before the click, so that exactly one more message afterwards proves that no
    // question came first.
    const qsizetype before = g.answers().shown().size();
    screen->cmdReplace->click();
    QCOMPARE(g.count(QStringLiteral("SPDet"), QStringLiteral("PrdId = 1")), 0LL);
    QCOMPARE(g.count(QStringLiteral("SPDet"), QStringLiteral("PrdId = 2")), 1LL);
    QCOMPARE(g.answers().shown().size(), before + 1);
    QCOMPARE(g.answers().shown().last().text,
             QStringLiteral("Replaced 'Product 1' by 'Product 2'"));
}

void DataManagementScreens::deleteDataAsksForThePasswordAndThenAQuestion() {
    Ground g;
    g.document(165, QStringLiteral("INV"), 1);
    QStringList opened;
    FrmData launcher(*g.session, [&](const QString& screen) { opened << screen; });
    // The wrong password must leave the callback uncalled; only the right one lets the screen's
    // name through.
    g.answers().answerText(QStringLiteral("wrong"));
    child<QPushButton>(&launcher, "cmd8")->click();
    QVERIFY(opened.isEmpty());
    g.answers().answerText(QStringLiteral("secret"));
    child<QPushButton>(&launcher, "cmd8")->click();
    QCOMPARE(opened, QStringList{QStringLiteral("frmDelDat")});

    FrmDelDat screen(*g.session);
    screen.show();
    // No option is chosen yet, so the click ends in a message and no answer needs queueing.
    screen.cmdYes->click();
    QCOMPARE(g.answers().shown().last().text, datamgmt::kNoDeleteOptionMessage);
    screen.optTrn->setChecked(true);
    g.answers().answer(MsgAnswer::No);
    screen.cmdYes->click();
    QCOMPARE(g.count(QStringLiteral("SP")), 1LL);
    QVERIFY(screen.isVisible());
    // A bare question under "Question", No preselected.
    const ScriptedPrompter::Shown& question = g.answers().shown().last();
    QCOMPARE(question.text, QStringLiteral("Are you sure you want to delete data?"));
    QCOMPARE(question.title, QStringLiteral("Question"));
    QCOMPARE(question.icon, MsgIcon::None);
    QCOMPARE(question.buttons, MsgButtons::YesNoDefaultNo);
    // Only this path empties SP and closes the screen; after No, both the document and the screen
    // were still there.
    g.answers().answer(MsgAnswer::Yes);
    screen.cmdYes->click();
    QCOMPARE(g.count(QStringLiteral("SP")), 0LL);
    QCOMPARE(g.answers().shown().last().text, datamgmt::kDeletedMessage);
    QCOMPARE(g.answers().shown().last().title, QStringLiteral("Confirmation message"));
    QVERIFY(!screen.isVisible());
}

void DataManagementScreens::startChecksAtOnceAndStaysOpen() {
    Ground g;
    const long long note = g.document(125, QStringLiteral("G"), 1);
    // Tied to an existing note, so the check must keep it: of the two postings one is left, not
    // none.
    g.stockPosting(125, QStringLiteral("G"), 1, note);
    g.stockPosting(125, QStringLiteral("G"), 2, 99);  // tied to a document that is gone
    FrmChkEnt screen(*g.session);
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("Form1"));
    screen.cmdStart->click();
    QCOMPARE(g.count(QStringLiteral("SF1")), 1LL);
    QCOMPARE(g.answers().shown().size(), 1);
    QCOMPARE(g.answers().shown().last().text, datamgmt::kEntriesCheckedMessage);
    QVERIFY(screen.isVisible());
}

void DataManagementScreens::codeBoxesRefuseTheApostrophe() {
    Ground g;
    FrmDataMng screen(*g.session);
    screen.show();
    screen.chPrd->click();
    screen.chAct->click();
    // Covers plain code boxes and the editors inside the name lists. Both check boxes are ticked
    // first because a disabled widget ignores keys.
    for (QLineEdit* box : {screen.txtPrdCode1, screen.txtActCode2, screen.cmbPrd2->lineEdit(),
                           screen.cmbAct1->lineEdit()}) {
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("O'R"));
        // Only the apostrophe is dropped; the letter typed after it still arrives.
        QCOMPARE(box->text(), QStringLiteral("OR"));
    }
}

void DataManagementScreens::valueUpdateRunsAtOnceAndTheScreenStays() {
    Ground g;
    g.document(165, QStringLiteral("INV"), 1);
    // Put directly, since document() would write a line along with the header.
    g.put(QStringLiteral("SP"), {{"SPId", 50}, {"NewId", 1}, {"OldId", 1}, {"DocId", 125}});
    // (a header without lines)
    FrmUpDatabase screen(*g.session, g.answers());
    // The update is handed to the screen as a function, and the lambda adds the screen itself as
    // first argument. It has to be set before cmdData is clicked.
    screen.setValuesUpdate(
        [&screen](Session& s, Prompter& p) { UpdateDatabaseValuesOn(&screen, s, p); });
    screen.show();
    auto* cmdData = child<QPushButton>(&screen, "cmdData");
    QVERIFY(cmdData->isEnabled());
    cmdData->click();
    QCOMPARE(g.count(QStringLiteral("SP"), QStringLiteral("SPId = 50")), 0LL);
    // Comparing the whole list shows that this was the only message, with no question before it.
    QCOMPARE(g.answers().texts(), QStringList{datamgmt::kValuesUpdatedMessage});
    QCOMPARE(g.answers().shown().last().title, kTitleInformative);
    QVERIFY(screen.isVisible());
}

void DataManagementScreens::unbuiltUtilitiesAreOpenedByName() {
    Ground g;
    QStringList opened;
    FrmData launcher(*g.session, [&](const QString& screen) { opened << screen; });
    // The callback just records names, so their order must match the order of the clicks.
    for (const char* name : {"cmd4", "cmd7", "cmdCNCorEnt"})
        child<QPushButton>(&launcher, name)->click();
    QCOMPARE(opened, (QStringList{QStringLiteral("frmRecalWTR"), QStringLiteral("frmUpDatabase"),
                                  QStringLiteral("frmChkEnt")}));
}

// Supplies main() with a QApplication, which widgets need. The moc include below is required
// because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(DataManagementScreens)
#include "data_management_screen_test.moc"
