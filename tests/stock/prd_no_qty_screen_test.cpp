// "Quantity of Selected Product" offscreen, on a fake line grid of the
// excise-trading sales invoice.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "core/session.h"
#include "platform/database.h"
#include "screen_test_main.h"
#include "stock/prd_no_qty_screen.h"
#include "stock/stock_sums.h"
#include "stock_fixture.h"

using namespace hal;

namespace {

using Ground = test::StockGround;

// The invoice's grid: rows of 30 cells, the current one chosen by the test.
class FakeLines : public ExciseEntryLines {
  public:
    // Rows start with 30 empty strings, so an isEmpty() check later proves that the dialog never
    // wrote to that cell.
    explicit FakeLines(int rows) : cells_(rows, QStringList(30, QString())) {}
    int lineCount() const override { return int(cells_.size()); }
    int currentLine() const override { return current; }
    QString cell(int line, int column) const override { return cells_[line][column]; }
    void setCell(int line, int column, const QString& text) override {
        cells_[line][column] = text;
    }
    // Public, so that a test can place the invoice's cursor before it opens the dialog.
    int current = 0;

  private:
    QList<QStringList> cells_;
};

}  // namespace

// Starts each test from two entries of product 1: entry 12 over 300 units and entry 7 over 100.
// The expected figures below follow from these.
class PrdNoQtyScreenTest : public QObject {
    Q_OBJECT

  private:
    // Rebuilt for each test. The dialogs are built on its session and prompter, but they are
    // locals of the test and so are gone before cleanup() drops it.
    std::unique_ptr<Ground> ground_;

    // Entry `entryNo` of product 1 over a purchase of `qty` from Shree Mills
    // at duty 4 a unit (rate 12.5) and cess 2 percent.
    void addEntry(long long id, const QString& entryNo, double qty) {
        const QSqlDatabase& cn = ground_->cnDat;
        const long long sp = ground_->addDocument(170, Ground::day(4, 10));
        // Account 50 is the party that init() names in ActMst; the list's third column is expected
        // to show that name.
        QVERIFY(execSql(cn, QStringLiteral("Update SP set Act2Id = 50 where SPId = ?"), {sp}));
        // The key is taken before the insert because the PrdEntDet row below has to refer to the
        // same purchase line.
        const long long det = ground_->nextKey(QStringLiteral("SPDet"), QStringLiteral("SPDetId"));
        QVERIFY(execSql(cn,
                        QStringLiteral("Insert into SPDet (SPDetId, SPId, PrdId, Qty, ExRate, "
                                       "ExPUnit, ECessRate) Values (?,?,1,?,12.5,4,2)"),
                        {det, sp, qty}));
        // The page number is '3' for both entries, so only the entry number and the quantity tell
        // them apart in the list.
        QVERIFY(execSql(cn,
                        QStringLiteral("Insert into PrdEnt (PrdEntId, PrdId, RgEntNo, RgPgNo) "
                                       "Values (?,1,?,'3')"),
                        {id, entryNo}));
        // Ties the entry to its purchase line for the full quantity. `id` serves as key in both
        // PrdEnt and PrdEntDet, so it must differ from call to call.
        QVERIFY(execSql(cn,
                        QStringLiteral("Insert into PrdEntDet (PrdEntDetId, PrdEntId, DocId, SPId, "
                                       "SPDetId, PrdQty) Values (?,?,170,?,?,?)"),
                        {id, id, sp, det, qty}));
    }

    // Opens the dialog as the invoice does, with the balance given.
    std::unique_ptr<frmPrdNoQty> open(FakeLines& lines, double balance, long long prdId = 1,
                                      int docId = 2) {
        // The dialog writes its result into `lines`, so the tests declare the grid first and it
        // outlives the dialog. show() returns at once, unlike exec(), which leaves the test free
        // to click buttons and look at the open dialog.
        auto dialog =
            std::make_unique<frmPrdNoQty>(*ground_->session, docId, lines, ground_->prompter);
        dialog->setBalance(balance);
        dialog->showPrdNoQty(prdId, Ground::day(5, 1), 0);
        dialog->show();
        return dialog;
    }
    // The click is handled before this returns, so the result, the prompts and the cells can be
    // checked straight away.
    static void ok(frmPrdNoQty& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    }

  private Q_SLOTS:
    void init() {
        ground_ = std::make_unique<Ground>();
        ground_->setUp();
        ground_->addProduct(1, QStringLiteral("Kraft Paper"));
        QVERIFY(execSql(ground_->session->cnMst,
                        QStringLiteral("Insert into ActMst (ActId, NewId, ActName) Values (50, 1, "
                                       "'Shree Mills')")));
        // Entry 12 goes in before entry 7, and as text "12" also sorts before "7". Seeing 7 on top
        // therefore rules out both insertion order and text order.
        addEntry(1, QStringLiteral("12"), 300);
        addEntry(2, QStringLiteral("7"), 100);
    }
    void cleanup() {
        ground_->tearDown();
        ground_.reset();
    }

    void listsTheEntriesByNumberAndFillsTheLine() {
        // The current line is the middle one of three, so a write to either neighbour would show.
        FakeLines lines(3);
        lines.current = 1;
        auto d = open(lines, 40);
        QCOMPARE(d->windowTitle(), QStringLiteral("Quantity of Selected Product"));
        QCOMPARE(d->findChild<QLabel*>(QStringLiteral("lblPrdName"))->text(),
                 QStringLiteral("Kraft Paper"));
        QCOMPARE(d->findChild<QLabel*>(QStringLiteral("lblStock"))->text(),
                 QStringLiteral("40.00"));
        auto* list = d->findChild<QTreeWidget*>(QStringLiteral("lvwClrQty"));
        QCOMPARE(list->topLevelItemCount(), 2);
        const QTreeWidgetItem* first = list->topLevelItem(0);
        QCOMPARE(first->text(0), QStringLiteral("7"));  // by number, not as text
        QCOMPARE(first->text(1), QStringLiteral("3"));
        QCOMPARE(first->text(2), QStringLiteral("Shree Mills"));
        QCOMPARE(first->text(3), QStringLiteral("100"));
        QVERIFY(list->isColumnHidden(4) && list->isColumnHidden(7) && !list->isColumnHidden(3));
        // The first entry is already selected, which is why OK works below without a click in the
        // list.
        QCOMPARE(list->currentItem(), first);

        ok(*d);
        QVERIFY(ground_->prompter.shown().isEmpty());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        const auto cell = [&](int column) { return lines.cell(1, column); };
        // The quantity sold is the smaller of the balance and the purchase: 40 of 100. Column 28
        // keeps the purchase's own 100.
        QCOMPARE(cell(5), QStringLiteral("40"));
        QCOMPARE(cell(28), QStringLiteral("100"));
        QCOMPARE(cell(13), QStringLiteral("12.5"));
        QCOMPARE(cell(14), QStringLiteral("4"));
        QCOMPARE(cell(15), QStringLiteral("160"));  // 4 x 40
        QCOMPARE(cell(16), QStringLiteral("2"));
        QCOMPARE(cell(17), QStringLiteral("3.2"));  // 160 x 2 / 100
        QCOMPARE(cell(24), QStringLiteral("7"));
        QCOMPARE(cell(25), QStringLiteral("3"));
        QCOMPARE(cell(27), QStringLiteral("2"));  // the second purchase
        QVERIFY(lines.cell(0, 5).isEmpty() && lines.cell(2, 5).isEmpty());
    }

    void aBalanceAboveThePurchaseSellsThePurchase() {
        // With a balance of 150 over a purchase of 100, the line gets 100, and its duty is 4 x 100
        // = 400.
        FakeLines lines(1);
        auto d = open(lines, 150);
        ok(*d);
        QCOMPARE(lines.cell(0, 5), QStringLiteral("100"));
        QCOMPARE(lines.cell(0, 15), QStringLiteral("400"));
    }

    void checksKeepTheDialogOpen() {
        FakeLines lines(2);
        lines.setCell(0, 24, QStringLiteral("12"));
        lines.current = 1;
        auto d = open(lines, 40);
        ok(*d);
        QCOMPARE(ground_->prompter.texts(),
                 QStringList{QStringLiteral("Please select products from one entry number only!")});
        QCOMPARE(ground_->prompter.titles(), QStringList{kTitleValidation});
        QVERIFY(d->isVisible());
        QVERIFY(lines.cell(1, 5).isEmpty());

        // The same entry on another line passes; no stock does not.
        ground_->prompter.clear();
        lines.setCell(0, 24, QStringLiteral("7"));
        // The balance is changed on the open dialog, and the next OK must go by the new value.
        d->setBalance(0);
        ok(*d);
        QCOMPARE(ground_->prompter.texts(),
                 QStringList{QStringLiteral("There is no stock of this product.")});
        QVERIFY(d->isVisible());

        // The prompter gathers its messages, so it is emptied before each further attempt;
        // otherwise the earlier refusal would still be counted.
        ground_->prompter.clear();
        d->setBalance(25);
        ok(*d);
        QVERIFY(ground_->prompter.shown().isEmpty());
        QCOMPARE(lines.cell(1, 5), QStringLiteral("25"));
    }

    void withoutEntriesOnlyCancelCloses() {
        ground_->addProduct(2, QStringLiteral("Board"));
        FakeLines lines(1);
        // A value left over in the cess column, there to show that it is reset to "0" although the
        // dialog ends in Cancel.
        lines.setCell(0, 17, QStringLiteral("9.5"));
        auto d = open(lines, 40, 2);
        QVERIFY(!d->findChild<QTreeWidget*>(QStringLiteral("lvwClrQty"))->isEnabled());
        QVERIFY(!d->findChild<QPushButton*>(QStringLiteral("cmdOk"))->isEnabled());
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(lines.cell(0, 17), QStringLiteral("0"));
    }

    void anotherRequestKindLeavesTheLineAlone() {
        FakeLines lines(1);
        // Same product, entries and balance as in the first test; only the request kind differs,
        // 165 in place of the default 2. OK still accepts, but the quantity and entry number cells
        // stay empty.
        auto d = open(lines, 40, 1, 165);
        ok(*d);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(lines.cell(0, 5).isEmpty() && lines.cell(0, 24).isEmpty());
    }
};

// The class has Q_OBJECT inside a source file, so moc's output must be included here, after the
// class definition, or its meta-object code would be missing at link time.
HALCYRA_SCREEN_TEST(PrdNoQtyScreenTest)
#include "prd_no_qty_screen_test.moc"
