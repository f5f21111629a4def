// What the stock-note windows share, one row per window: the length limits
// their header boxes take from the field tables, and a cleared window that
// keeps no party of the note it showed.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "company_fixture.h"
#include "grid_typing.h"
#include "inventory/challan_screen.h"
#include "inventory/dispatch_note_screen.h"
#include "inventory/goods_note_screen.h"
#include "platform/text_width.h"
#include "screen_test_main.h"

using namespace hal;

// A named namespace: the folder's screen tests compile in batches.
namespace stock_note_screen_test {

// Looks the window up by form name in the maker table. A name the table lacks gives nullptr, which
// the tests report with the row's window name. The caller owns the window that is returned.
QWidget* openGoodsNote(Session& s, const QString& form) {
    for (const auto& [name, make] : goodsNoteScreenMakers())
        if (name == form) return make(s);
    return nullptr;
}

// Opens the stock-note windows through one factory per row and checks them from outside, by object
// name, text and tag. The first test only reads length limits. The second stores a note for each
// window, loads it by typing its prefix and number, then clears the window and looks at what is
// left of the party. Each test sets up its own company, and each window is destroyed before the
// next row opens another.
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
            // The factory runs only when the loop reaches its row, so building the list opens no
            // window. It holds the session by reference, so the company must outlive the list.
            std::function<QWidget*()> open;
            QList<std::pair<const char*, int>> limits;
        };
        const QList<std::pair<const char*, int>> challan = {
            {"TxtDocPrefix", 20}, {"TxtOrderNo", 20}, {"txtLRNo", 20},
            {"txtVehNo", 20},     {"TxtTnpt", 50},    {"txtInvNo", kLargestTextWidth}};
        // The transporter box differs from the challan's in both name and limit: txtTnpt takes 20
        // here, TxtTnpt takes 50 there. Object names are matched with their case, so the spelling
        // counts.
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
            // Deletes the window at the end of the pass, also when a failed check returns early.
            std::unique_ptr<QWidget> w(row.open());
            QVERIFY2(w, row.window);
            for (const auto& [name, limit] : row.limits) {
                // Null when no child has this name or when it is not a QLineEdit; both fail with
                // the window and box named.
                const auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(name));
                QVERIFY2(box, qPrintable(QStringLiteral("%1: %2").arg(
                                  QString::fromLatin1(row.window), QString::fromLatin1(name))));
                QCOMPARE(box->maxLength(), limit);
            }
        }
    }

    // A note shown and the window cleared: the party's id goes with its
    // code, so that a note begun next is not saved under that party.
    void aClearedWindowKeepsNoPartyOfTheNoteShown() {
        test::SelectedCompany p;
        Session& s = *p.session;
        // One party serves the four rows. Its ActId 100 is the Act1Id written into each note below
        // and the tag expected once a note is shown.
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                     "ActUsrCode1) values (100, ?, 0, 'CITY TRADERS', 4, 'T1')"),
                      {s.intSelNewId});
        struct Row {
            const char* window;
            // Must be the kind the window itself looks notes up by, since the note is stored under
            // it before the window opens.
            int docId;
            std::function<QWidget*()> open;
        };
        const QList<Row> rows = {
            {"sale challan", 128,
             [&] { return makeChallanWindow(s, QStringLiteral("frmDCSale"), 128); }},
            {"rejection dispatch note", 156,
             [&] { return makeDispatchNoteWindow(s, QStringLiteral("frmGDNRej")); }},
            {"non-returnable receipt note", 125,
             [&] { return openGoodsNote(s, QStringLiteral("frmGRNNonRet")); }},
            {"resale receipt note", 127,
             [&] { return openGoodsNote(s, QStringLiteral("frmGRNReSale")); }},
        };
        // Runs from 1 to 4 and serves as both SPId and SPDetId. The notes share prefix N and
        // number 1 and differ by DocId: the second pass stores SPId 2 under DocId 156. A window
        // that ignored its kind could find another row's note.
        long long id = 0;
        for (const Row& row : rows) {
            ++id;
            test::execRow(
                s.cnDat,
                QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, "
                               "DocDate, SttsId, Act1Id) values (?, ?, ?, ?, 'N', 1, ?, "
                               "'1', 100)"),
                {id, row.docId, s.intSelNewId, s.intSelOldId, s.dtFinYrFr});
            test::execRow(
                s.cnDat,
                QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Qty1, "
                               "Qty3, UnitId) values (?, ?, 1, 1, 2, 2, 2, 0)"),
                {id, id});
            std::unique_ptr<QWidget> window(row.open());
            // Null for a window that was not made as well as for one that is no NoteWindow, so the
            // one check below covers both.
            auto* w = qobject_cast<NoteWindow*>(window.get());
            QVERIFY2(w, row.window);
            w->show();
            w->TxtDocPrefix->setText(QStringLiteral("N"));
            w->TxtDocNo->setFocus();
            // Setting the text counts as no user entry; the Return key sent next is what commits
            // the number and brings up the note.
            w->TxtDocNo->setText(QStringLiteral("1"));
            QTest::keyClick(w->TxtDocNo, Qt::Key_Return);
            test::settle();
            QVERIFY2(w->lngTrnId() == id, row.window);
            // The party must be there first. Without this check, the zero tag expected after
            // clearing would also pass for a window that never loaded a party.
            QCOMPARE(w->TxtParty->property("tag").toLongLong(), 100LL);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdCancel")),
                              Qt::LeftButton);
            QVERIFY2(w->TxtParty->text().isEmpty(), row.window);
            // A tag that was removed reads as 0 too, so either way of clearing it passes.
            QVERIFY2(w->TxtParty->property("tag").toLongLong() == 0, row.window);
        }
    }
};

}  // namespace stock_note_screen_test

using stock_note_screen_test::StockNoteScreenTest;
// The macro is given the bare class name, which the using line above brings out of the namespace.
HALCYRA_SCREEN_TEST(StockNoteScreenTest)
#include "stock_note_screen_test.moc"
