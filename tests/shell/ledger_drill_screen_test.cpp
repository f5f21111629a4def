// A ledger line opening its document through the main window's dispatcher,
// against stand-ins for the voucher and invoice screens.
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "core/ledger_drill.h"
#include "menu_fixture.h"
#include "screen_test_main.h"
#include "shell/menu_screen.h"

using namespace hal;

namespace {

// Remembers what it found when it loaded (its first show), as the voucher
// and invoice screens read the request then.
class StandIn : public QWidget {
    Q_OBJECT
  public:
    explicit StandIn(const ScreenArgs& a) : drillTrnId_(a.drillTrnId) {}
    // -1 tells a screen that never loaded from one that loaded with no request, which finds 0.
    long long drillAtLoad = -1;
    QVariant trnIdAtLoad;
    int loads = 0;

  protected:
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        // Later shows still count in loads, but the values of the first one stay; what the screen
        // needs must therefore be set before it is shown.
        if (loads++) return;
        drillAtLoad = drillTrnId_;
        trnIdAtLoad = property("Frm_lngTrnId");
    }

  private:
    long long drillTrnId_;
};

const QStringList kVoucherScreens = {QStringLiteral("frmCashDep"),   QStringLiteral("frmCashWi"),
                                     QStringLiteral("frmRecVchrVQ"), QStringLiteral("frmPayVchrVQ"),
                                     QStringLiteral("frmJVVQ"),      QStringLiteral("frmJVDbtVQ"),
                                     QStringLiteral("frmJVCdtVQ")};

}  // namespace

class LedgerDrillScreenTest : public QObject {
    Q_OBJECT
  private:
    // One main window with its own year database and only the named screens registered. Members
    // are built in this order: f before s, which refers to its session, and window and mdi before
    // the dispatcher that takes them.
    struct Rig {
        test::MenuFixture f;
        Session& s = *f.session;
        QSqlDatabase cnDat;
        QMainWindow window;
        QMdiArea* mdi = new QMdiArea(&window);
        MenuDispatcher dispatcher{&window, mdi, s};

        explicit Rig(const QStringList& screens) {
            const QString path = s.pathOf(files::yearData(1, 1));
            schema::createDatabaseFile(path, schema::Role::YearData, 1);
            cnDat = openDatabase(s.connectionName(QStringLiteral("cnDat")), path);
            // Both names share one connection, so a posting written through cnDat is found when
            // drill passes cnDat2.
            s.cnDat = s.cnDat2 = cnDat;
            window.setCentralWidget(mdi);
            dispatcher.build();
            window.show();
            for (const QString& name : screens)
                dispatcher.registerScreen(name, [name](Session&, const ScreenArgs& a) {
                    auto* w = new StandIn(a);
                    w->setObjectName(name);
                    return w;
                });
        }
        void addPosting(long long file1Id, int docId) {
            QVERIFY(execSql(cnDat,
                            QStringLiteral("Insert into File1 (File1Id, DocId) Values (?, ?)"),
                            {file1Id, QString::number(docId)}));
        }
        // Ties a posting to the invoice it came from: EngnFrTrnId holds the posting and MdlFrTrnId
        // the invoice. addPosting alone leaves a line untied.
        void addTie(long long file1Id, long long spId) {
            QVERIFY(execSql(cnDat,
                            QStringLiteral("Insert into MdlsDefM (MdlDefMId, MdlId, EngnId, "
                                           "EngnFrTrnId, MdlFrTrnId) Values (?, 5, 1, ?, ?)"),
                            {file1Id, file1Id, spId}));
        }
        // Opens the line and hands back the window that came to the front.
        StandIn* drill(long long file1Id, int kind) {
            OpenLedgerSourceDoc(s, file1Id, kind, s.cnDat2).show(appPrompter());
            QMdiSubWindow* sub = mdi->currentSubWindow();
            // If the line opens nothing, this is null only when no other window is open; an
            // earlier window would be handed back instead.
            return sub ? qobject_cast<StandIn*>(sub->widget()) : nullptr;
        }
        int windows() const { return int(mdi->subWindowList().size()); }
        void closeAll() {
            mdi->closeAllSubWindows();
            // Closed windows may wait for a deferred delete; it is carried out here so that none
            // is left for the next case.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };

  private Q_SLOTS:
    // Several kinds share a screen, such as 67 and 136, and kind 160 has none. A voucher is opened
    // at the File1 id of its posting, with no tie needed.
    void eachVoucherKindOpensItsScreenAtThatVoucher() {
        Rig r(kVoucherScreens + QStringList{QStringLiteral("frmSales165")});
        const struct {
            int kind;
            const char* screen;
        } cases[] = {{67, "frmRecVchrVQ"}, {136, "frmRecVchrVQ"}, {68, "frmPayVchrVQ"},
                     {69, "frmJVVQ"},      {138, "frmJVVQ"},      {139, "frmJVVQ"},
                     {70, "frmJVDbtVQ"},   {137, "frmJVDbtVQ"},   {71, "frmJVCdtVQ"},
                     {62, "frmCashDep"},   {63, "frmCashWi"},     {160, nullptr}};
        long long id = 100;
        for (const auto& c : cases) {
            r.addPosting(++id, c.kind);
            StandIn* screen = r.drill(id, c.kind);
            const QByteArray what = QByteArray::number(c.kind);
            if (!c.screen) {
                QVERIFY2(!screen, what.constData());
            } else {
                QVERIFY2(screen, what.constData());
                QCOMPARE(screen->objectName(), QString::fromLatin1(c.screen));
                QCOMPARE(screen->drillAtLoad, id);
            }
            // A receipt left open by kind 67 would only come to the front for kind 136, still
            // holding the id 101 it loaded with.
            r.closeAll();
        }
        QVERIFY(r.f.data.prompter().texts().isEmpty());
    }

    void aSecondReceiptLineOnlyBringsTheOpenReceiptForward() {
        Rig r(kVoucherScreens);
        r.addPosting(1, 67);
        r.addPosting(2, 67);
        r.addPosting(3, 68);
        StandIn* receipt = r.drill(1, 67);
        QVERIFY(receipt);
        QVERIFY(r.drill(3, 68) != receipt);
        // Voucher 2 is asked for, but the open window keeps voucher 1: it is raised and does not
        // load again.
        QCOMPARE(r.drill(2, 67), receipt);
        QCOMPARE(r.windows(), 2);
        QCOMPARE(receipt->loads, 1);
        QCOMPARE(receipt->drillAtLoad, 1LL);
    }

    // Invoice lines go through the tie: posting 11 opens 801, not 11. Sale (165) and labour (228)
    // share one screen, told apart by intDecide, 1 and 2, which is set from outside the screen.
    void invoiceLinesOpenANewInvoiceWindowEachTime() {
        Rig r({QStringLiteral("frmSales165")});
        r.addPosting(11, 165);
        r.addTie(11, 801);
        r.addPosting(12, 228);
        r.addTie(12, 802);

        StandIn* first = r.drill(11, 165);
        QVERIFY(first);
        QCOMPARE(first->property("intDecide").toInt(), 1);
        QCOMPARE(first->trnIdAtLoad.toLongLong(), 801LL);
        QCOMPARE(first->drillAtLoad, 801LL);
        QCOMPARE(first->windowTitle(), QStringLiteral("Sales invoice"));
        StandIn* second = r.drill(11, 165);
        QVERIFY(second && second != first);
        QCOMPARE(second->trnIdAtLoad.toLongLong(), 801LL);

        StandIn* labour = r.drill(12, 228);
        QVERIFY(labour);
        QCOMPARE(labour->property("intDecide").toInt(), 2);
        QCOMPARE(labour->trnIdAtLoad.toLongLong(), 802LL);
        QCOMPARE(labour->windowTitle(), QStringLiteral("Sales Invoice labour charges"));
        QCOMPARE(r.windows(), 3);
    }

    // Posting 21 has a tie but a kind that opens nothing; posting 22 has the right kind but no
    // tie. Both are passed over in silence.
    void purchaseAndUntiedLinesOpenNothingAndLeaveNoRequest() {
        Rig r(kVoucherScreens + QStringList{QStringLiteral("frmSales165")});
        r.addPosting(21, 170);
        r.addTie(21, 803);
        r.addPosting(22, 165);
        QVERIFY(!r.drill(21, 170));
        QVERIFY(!r.drill(22, 165));
        QCOMPARE(r.windows(), 0);

        // Opened from the menu, the payment screen would pick up a request left behind by the
        // refused lines; 0 shows that none was.
        r.dispatcher.trigger(QStringLiteral("mnuPmtVchr2"));
        auto* payment = qobject_cast<StandIn*>(r.mdi->currentSubWindow()->widget());
        QVERIFY(payment);
        QCOMPARE(payment->drillAtLoad, 0LL);
        QVERIFY(r.f.data.prompter().texts().isEmpty());
    }

    void aVoucherScreenNotBuiltYetIsReported() {
        // Kind 71 needs frmJVCdtVQ, which is not registered here. Unlike a kind with no screen,
        // this gives a message.
        Rig r({QStringLiteral("frmRecVchrVQ")});
        r.addPosting(31, 71);
        QVERIFY(!r.drill(31, 71));
        QCOMPARE(r.f.data.prompter().texts(),
                 QStringList{QStringLiteral("This screen is not available in this version.")});
    }
};

HALCYRA_SCREEN_TEST(LedgerDrillScreenTest)
#include "ledger_drill_screen_test.moc"
