// What the stock-note windows share, one row per window: the length limits
// their header boxes take from the field tables.
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "company_fixture.h"
#include "inventory/challan_screen.h"
#include "inventory/dispatch_note_screen.h"
#include "inventory/goods_note_screen.h"
#include "platform/text_width.h"
#include "screen_test_main.h"

using namespace hal;

// A named namespace: the folder's screen tests compile in batches.
namespace stock_note_screen_test {

QWidget* openGoodsNote(Session& s, const QString& form) {
    for (const auto& [name, make] : goodsNoteScreenMakers())
        if (name == form) return make(s);
    return nullptr;
}

class StockNoteScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void headerBoxesTakeTheirWindowsLimits() {
        test::SelectedCompany p;
        Session& s = *p.session;
        // The most characters each box takes; a box the window sets no limit
        // for takes the largest text column's.
        struct Row {
            const char* window;
            std::function<QWidget*()> open;
            QList<std::pair<const char*, int>> limits;
        };
        const QList<std::pair<const char*, int>> challan = {
            {"TxtDocPrefix", 20}, {"TxtOrderNo", 20}, {"txtLRNo", 20},
            {"txtVehNo", 20},     {"TxtTnpt", 50},    {"txtInvNo", kLargestTextWidth}};
        const QList<std::pair<const char*, int>> receipt = {{"TxtDocPrefix", 20},
                                                            {"TxtOrderNo", 20},
                                                            {"txtDCNo", 20},
                                                            {"txtLRNo", 20},
                                                            {"txtVehNo", 20},
                                                            {"txtTnpt", 20},
                                                            {"txtRmk", kLargestTextWidth}};
        const QList<Row> rows = {
            {"sale challan", [&] { return makeChallanWindow(s, QStringLiteral("frmDCSale"), 128); },
             challan},
            {"process challan",
             [&] { return makeChallanWindow(s, QStringLiteral("frmDCProcess"), 130); },
             {{"TxtDocPrefix", 20},
              {"TxtOrderNo", 20},
              {"txtLRNo", 20},
              {"txtVehNo", 20},
              {"TxtTnpt", 50}}},
            {"rejection dispatch note",
             [&] { return makeDispatchNoteWindow(s, QStringLiteral("frmGDNRej")); }, challan},
            {"non-returnable receipt note",
             [&] { return openGoodsNote(s, QStringLiteral("frmGRNNonRet")); }, receipt},
            {"resale receipt note",
             [&] { return openGoodsNote(s, QStringLiteral("frmGRNReSale")); }, receipt},
        };
        for (const Row& row : rows) {
            std::unique_ptr<QWidget> w(row.open());
            QVERIFY2(w, row.window);
            for (const auto& [name, limit] : row.limits) {
                const auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(name));
                QVERIFY2(box, qPrintable(QStringLiteral("%1: %2").arg(
                                  QString::fromLatin1(row.window), QString::fromLatin1(name))));
                QCOMPARE(box->maxLength(), limit);
            }
        }
    }
};

}  // namespace stock_note_screen_test

using stock_note_screen_test::StockNoteScreenTest;
HALCYRA_SCREEN_TEST(StockNoteScreenTest)
#include "stock_note_screen_test.moc"
