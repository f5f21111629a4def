// The financial-year screens from their menu items, offscreen.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "app/program_screens.h"
#include "company/company.h"
#include "company/company_select.h"
#include "company/company_tree_screen.h"
#include "core/query.h"
#include "core/session.h"
#include "program_fixture.h"
#include "schema/schema.h"
#include "shell/main_window_screen.h"
#include "shell/menu_screen.h"
#include "test_support.h"
#include "yearend/carry_forward.h"
#include "yearend/generate_year_screen.h"
#include "yearend/update_balances_screen.h"
#include "yearend/year_generation.h"

using namespace hal;

namespace {

using test::settle;

using test::Program;

}  // namespace

// Drives the year generation and balance update screens by clicking their widgets, then checks
// labels, enabled states and the messages the prompter recorded. Each test builds its own Program
// on the year 1-Apr-2018 to 31-Mar-2019 and opens its screen through the menu, so neither depends
// on the other's data. Within a test the order of clicks matters, because later steps rely on the
// choices and the generated year left by earlier ones.
class YearEndScreensTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void generatingTheNextYearWithItsCarries() {
        Program p(QDate(2018, 4, 1), QDate(2019, 3, 31));
        auto* screen = p.fromMenu<frmGenYear>(QStringLiteral("mnuGenYr2"));
        QVERIFY(screen);
        QCOMPARE(screen->lblCurDate->text(), QStringLiteral(" 01-Apr-2018 To 31-Mar-2019"));
        QVERIFY(!screen->cmdGenerate->isEnabled());  // no kind chosen yet
        // The closing date may fall only within the twelve months after the current year, which
        // ends on 31-Mar-2019.
        QCOMPARE(screen->DTPClDate->minimumDate(), QDate(2019, 4, 1));
        QCOMPARE(screen->DTPClDate->maximumDate(), QDate(2020, 3, 31));

        // Index 1 picks the year before the current one, where account balances cannot be carried;
        // index 0 picks the year after.
        screen->optYear[1]->click();
        QCOMPARE(screen->lblNextDate->text(), QStringLiteral(" 01-Apr-2017 To 31-Mar-2018"));
        QVERIFY(!screen->chActBal->isEnabled());
        screen->optYear[0]->click();
        QCOMPARE(screen->lblNextDate->text(), QStringLiteral(" 01-Apr-2019 To 31-Mar-2020"));
        screen->ChClD->click();
        screen->DTPClDate->setDate(QDate(2019, 9, 30));
        QCOMPARE(screen->lblNextDate->text(), QStringLiteral(" 01-Apr-2019 To 30-Sep-2019"));
        QVERIFY(!screen->ChOvrWrt->isEnabled());
        // Unticking restores the full year and must come before the overwrite click, since Qt
        // ignores click() on a disabled button.
        screen->ChClD->click();

        // Overwriting is asked about; No leaves the box clear.
        p.data.prompter().answer(MsgAnswer::No);
        screen->ChOvrWrt->click();
        QVERIFY(!screen->ChOvrWrt->isChecked());
        QCOMPARE(p.data.prompter().texts(), QStringList{yearend::kOverwriteQuestion});
        QCOMPARE(p.data.prompter().titles(), QStringList{kAppTitle});
        // The comparisons cover the whole recorded list, so the overwrite question has to go
        // before the completion message is checked.
        p.data.prompter().clear();

        screen->chActBal->click();
        screen->chPrdStk->click();
        screen->ChLink->click();
        screen->cmdGenerate->click();
        QCOMPARE(p.data.prompter().texts(), QStringList{yearend::kCompletedMessage});
        QCOMPARE(p.data.prompter().titles(), QStringList{kAppTitle});
        QVERIFY(screen->PicPrg->isHidden());

        // Reading the years back through the system connection shows that generation registered
        // the new year under the same company, not as a second one.
        QTreeWidget tree;
        fillCompanyYearTree(&tree, p.session->cnSys);
        QCOMPARE(tree.topLevelItemCount(), 1);
        QTreeWidgetItem* company = tree.topLevelItem(0);
        QCOMPARE(company->childCount(), 2);
        QCOMPARE(company->child(1)->text(0), QStringLiteral("From   01/Apr/2019  To  31/Mar/2020"));

        // The same year once more is refused, and the process does not complete.
        p.data.prompter().clear();
        screen->cmdGenerate->click();
        QCOMPARE(p.data.prompter().texts(), QStringList{yearend::kYearGeneratedMessage});
    }

    void updatingWithoutANextYearSaysSo() {
        Program p(QDate(2018, 4, 1), QDate(2019, 3, 31));
        auto* screen = p.fromMenu<FrmUpBalStk>(QStringLiteral("mnuUPBal2"));
        QVERIFY(screen);
        QVERIFY(screen->OptVal[0]->isChecked());
        screen->chActBal->click();
        // With only 2018-19 on file there is no year to update, so the single message is the
        // refusal.
        screen->cmdUpdate->click();
        QCOMPARE(p.data.prompter().texts(), QStringList{yearend::kNoNextYearMessage});
        QVERIFY(screen->lblMessage->isHidden());
    }
};

QTEST_MAIN(YearEndScreensTest)
#include "yearend_screens_test.moc"
