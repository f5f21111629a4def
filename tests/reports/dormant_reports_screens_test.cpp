// The report windows that no menu item opens, as the dispatch opens them by
// form name offscreen: the material reconciliation, the product-wise
// registers and the main window's openers, the definition prints, and the
// report list's blank row and the stock movement's location option.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "core/session.h"
#include "platform/database.h"
#include "program_fixture.h"
#include "recording_presenter.h"
#include "reports/definition_prints_screen.h"
#include "reports/document_register_screen.h"
#include "reports/material_recon_screen.h"
#include "reports/product_register_screen.h"
#include "reports/stock_movement_screen.h"
#include "screen_test_main.h"
#include "tax/record_list_screen.h"

using namespace hal;

namespace {

using test::Program;
using test::settle;

// F made of R (3 R to 2 F), 10 F received from production on 5-Apr with 2
// rejected; the party ACME only when asked.
struct ProductionProgram : Program {
    explicit ProductionProgram(bool withParty) : Program(QDate(2017, 4, 1), QDate(2018, 3, 31)) {
        Session& s = *session;
        const int c = s.intSelNewId, y = s.intSelOldId;
        execSql(s.cnMst,
                "Insert into UnitMst (UnitId, UnitName, UnitSName) Values (1, 'NUMBERS', 'NOS')");
        execSql(s.cnMst,
                "Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, PrdType) Values "
                "(1, ?, 'FINISHED', 'F', 1, '1'), (3, ?, 'RAW', 'R', 1, '1')",
                {c, c});
        execSql(s.cnMst,
                "Insert into BOM1 (BOM1Id, NewId, DocDate, OPPrdId, OpQty) Values (1, ?, "
                "'2017-04-01', 1, 2)",
                {c});
        execSql(s.cnMst,
                "Insert into BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty) Values (1, 1, 1, 3, 3)");
        execSql(s.cnDat,
                "Insert into SP (SPId, NewId, OldId, DocId, DocDate, DocPref, DocNo) Values "
                "(1, ?, ?, 180, '2017-04-05', 'RP', 1)",
                {c, y});
        execSql(s.cnDat,
                "Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Qty2, UnitId) Values "
                "(1, 1, 1, 1, 10, 2, 1)");
        if (!withParty) return;
        execSql(s.cnMst,
                "Insert into ActGrpMst (ActGrpId, NewId, ActGrpType) Values (901, ?, 'PRTY')", {c});
        execSql(s.cnMst,
                "Insert into ActMst (ActId, NewId, ActName, ActGrpId) Values (50, ?, 'ACME', 901)",
                {c});
    }
    template <class W>
    W* open(const QString& form, int docId = 0) {
        ScreenRequest r;
        r.screen = form;
        r.docId = docId;
        window->dispatcher()->showScreen(r);
        settle();
        QMdiSubWindow* sub = window->mdiArea()->currentSubWindow();
        return sub ? qobject_cast<W*>(sub->widget()) : nullptr;
    }
    QList<QWidget*> screensNamed(const QString& name) const {
        QList<QWidget*> out;
        for (QMdiSubWindow* w : window->mdiArea()->subWindowList())
            if (w->widget() && w->widget()->objectName() == name) out << w->widget();
        return out;
    }
    QString lastText() { return data.prompter().texts().last(); }
};

class DormantReportsScreensTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void materialReconciliationInHouse() {
        {
            ProductionProgram p(false);
            auto* screen = p.open<rptMR>(QStringLiteral("rptMR"));
            QVERIFY(screen);
            QCOMPARE(screen->windowTitle(), QStringLiteral("Material Reconciliation"));
            // A company without party accounts lists none.
            screen->CboParty->clear();
            screen->optInHouse->click();
            screen->cmdOk->click();
            settle();
            QCOMPARE(p.lastText(), QStringLiteral("Please select the party name"));
            QCOMPARE(p.data.prompter().titles().last(), QStringLiteral("Help message"));
            QCOMPARE(screen->runId(), 0LL);
        }
        ProductionProgram p(true);
        auto* screen = p.open<rptMR>(QStringLiteral("rptMR"));
        QVERIFY(screen);
        QVERIFY(screen->OptSelPrty->isChecked() && screen->optSum->isChecked());
        QVERIFY(screen->Frame5->isHidden());
        QCOMPARE(screen->CboParty->currentText(), QStringLiteral("ACME"));
        screen->optInHouse->click();
        QVERIFY(screen->optInHouse->isChecked());
        QVERIFY(!screen->Frame5->isHidden() && !screen->CboParty->isEnabled());
        // The groups of the finished products shown, every control still has
        // the room it needs in the window's given size.
        settle();
        const QSize needs = screen->layout()->minimumSize();
        QVERIFY2(needs.height() <= screen->height() && needs.width() <= screen->width(),
                 qPrintable(QStringLiteral("needs %1x%2 px of %3x%4")
                                .arg(needs.width())
                                .arg(needs.height())
                                .arg(screen->width())
                                .arg(screen->height())));
        // "&All" keeps the in-house look.
        screen->optAllPrty->click();
        QVERIFY(!screen->Frame5->isHidden() && !screen->CboParty->isEnabled());
        screen->optInHouse->click();
        screen->optDet->click();
        screen->dtpEndDate->setDate(QDate(2017, 4, 30));
        test::RecordingPresenter presenter;
        setReportPresenter(&presenter);
        screen->cmdOk->click();
        settle();
        setReportPresenter(nullptr);
        QVERIFY(screen->found());
        QCOMPARE(presenter.shown.size(), 1);
        const QStringList lines = presenter.shown.first().lines();
        QVERIFY(!lines
                     .filter(QStringLiteral("Material reconciliation In house from "
                                            "01-Apr-2017 to 30-Apr-2017"))
                     .isEmpty());
        const QStringList production = lines.filter(QStringLiteral("RP1"));
        QCOMPARE(production.size(), 1);
        QVERIFY(production.first().contains(QStringLiteral("15.000")));
        QVERIFY(production.first().contains(QStringLiteral("3.000")));
        const long long run = screen->runId();
        QVERIFY(run > 0);
        screen->cmdClose->click();
        settle();
        QSqlQuery left = runQuery(
            p.session->cnWork, QStringLiteral("SELECT COUNT(*) FROM MR2 WHERE RptId = ?"), {run});
        QVERIFY(left.next());
        QCOMPARE(left.value(0).toInt(), 0);
    }

    void openersAndProductRegisters() {
        ProductionProgram p(true);
        MenuDispatcher* d = p.window->dispatcher();
        d->runCommand(QStringLiteral("ShowVendorReturnPartyRegister"));
        d->runCommand(QStringLiteral("ShowVendorReturnPartyRegister"));
        settle();
        const QList<QWidget*> party = p.screensNamed(QStringLiteral("RptVOKPrtyWse"));
        QCOMPARE(party.size(), 1);
        QCOMPARE(qobject_cast<RptVOKPrtyWse*>(party.first())->docKind(), 166);
        QCOMPARE(party.first()->windowTitle(), QStringLiteral("GRN - Vendor Return - Party wise."));
        d->runCommand(QStringLiteral("ShowResaleDispatchSummary"));
        settle();
        const QList<QWidget*> summary = p.screensNamed(QStringLiteral("RptVOKSummary"));
        QCOMPARE(summary.size(), 1);
        QCOMPARE(summary.first()->windowTitle(), QStringLiteral("GDN Resales Report - Summary"));
        d->runCommand(QStringLiteral("ShowUserMaster"));
        settle();
        QCOMPARE(p.screensNamed(QStringLiteral("frmUserMaster")).size(), 1);

        d->runCommand(QStringLiteral("ShowConsumptionRegister"));
        settle();
        auto* consumption = qobject_cast<RptVOKPrdGrpWse*>(
            p.screensNamed(QStringLiteral("RptVOKPrdGrpWse")).value(0));
        QVERIFY(consumption);
        QCOMPARE(consumption->docKind(), 179);
        QCOMPARE(consumption->windowTitle(), QStringLiteral("Product Wise Report"));
        consumption->OptSelected->setChecked(true);
        consumption->cmdOk->click();
        settle();
        QCOMPARE(p.lastText(), QStringLiteral("Please Select the product."));
        consumption->OptAll->setChecked(true);
        test::RecordingPresenter presenter;
        setReportPresenter(&presenter);
        consumption->cmdOk->click();
        settle();
        QCOMPARE(presenter.shown.size(), 1);

        // A kind without a template runs nothing.
        auto* byParty = p.open<RptVOKPrdPrtyWse>(QStringLiteral("RptVOKPrdPrtyWse"), 172);
        QVERIFY(byParty);
        QCOMPARE(byParty->windowTitle(), QStringLiteral("Product Wise Party wise Report"));
        byParty->cmdOk->click();
        settle();
        setReportPresenter(nullptr);
        QCOMPARE(p.lastText(), QStringLiteral("Please set Report File"));
        QCOMPARE(presenter.shown.size(), 1);
    }

    void definitionPrints() {
        ProductionProgram p(false);
        ScreenRequest rq;
        rq.screen = QStringLiteral("RptSOA");
        rq.members = {{QStringLiteral("intDocId"), 2}, {QStringLiteral("spId"), 5}};
        p.window->dispatcher()->showScreen(rq);
        settle();
        auto* soa = qobject_cast<RptSOA*>(p.screensNamed(QStringLiteral("RptSOA")).value(0));
        QVERIFY(soa);
        QCOMPARE(soa->windowTitle(), QStringLiteral("Purchase Order Amendment Report"));
        soa->cmdOk->click();
        settle();
        QCOMPARE(p.lastText(), QStringLiteral("Please set Report File"));

        auto* auto_ = p.open<RptAutoIsue>(QStringLiteral("RptAutoIsue"));
        QVERIFY(auto_);
        QCOMPARE(auto_->windowTitle(), QStringLiteral("Report View"));
    }

    void blankRowAndLocationOption() {
        ProductionProgram p(false);
        rptZT list(*p.session);
        list.AddBlankRow();
        QTreeWidgetItem* plain = list.lvwLedger->topLevelItem(0);
        QCOMPARE(plain->columnCount(), 9);
        for (int c = 0; c < 9; ++c) QCOMPARE(plain->text(c), QStringLiteral(" "));
        QWidget parent;
        auto* rate = new QCheckBox(&parent);
        rate->setObjectName(QStringLiteral("chRate"));
        rate->setChecked(true);
        list.frmParent = &parent;
        list.intDecideScr = 1;
        list.AddBlankRow();  // no column choice: every flag 0, the rate ticked
        QCOMPARE(list.lvwLedger->topLevelItem(1)->columnCount(), 8);
        list.columnChoice = StockColumnChoice{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        list.AddBlankRow();
        QCOMPARE(list.lvwLedger->topLevelItem(2)->columnCount(), 18);

        auto* stock = p.open<rptStkMntTree>(QStringLiteral("rptStkMntTree"));
        QVERIFY(stock);
        stock->chkChap->setTristate(true);
        stock->chkChap->setCheckState(Qt::Checked);
        stock->ApplyLocationWiseOption();
        QVERIFY(stock->Frame3->isEnabled() && !stock->OptDetail->isEnabled() &&
                !stock->OptSimple->isEnabled());
        stock->chkChap->setCheckState(Qt::PartiallyChecked);
        stock->ApplyLocationWiseOption();
        QVERIFY(stock->Frame3->isEnabled() && !stock->OptSimple->isEnabled());
        stock->chkChap->setCheckState(Qt::Unchecked);
        stock->ApplyLocationWiseOption();
        QVERIFY(!stock->Frame3->isEnabled() && stock->OptDetail->isEnabled());
    }
};

}  // namespace

HALCYRA_SCREEN_TEST(DormantReportsScreensTest)
#include "dormant_reports_screens_test.moc"
