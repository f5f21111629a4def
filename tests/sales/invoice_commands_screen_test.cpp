// The invoice window's own buttons offscreen: the print, trading bill,
// label and envelope requests of a saved invoice, the line details and
// extra fields dialogs, and the bank to be paid through, each carried by
// the save into the year file.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "core/result_notes.h"
#include "core/shown.h"
#include "invoice_screen_fixture.h"
#include "platform/control_kit.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "printing/text_primitives.h"
#include "sales/bank_info_screen.h"
#include "sales/invoice_commands_screen.h"
#include "sales/line_details_screen.h"
#include "sales/sales_invoice_screen.h"
#include "screen_test_main.h"

using namespace hal;
using test::exec;
using test::typeInCell;

namespace {

// Looks the button up by object name through all nested children and gives null if there is none,
// so the names in the tests must match those set by the windows.
QPushButton* button(QWidget& w, const char* name) {
    return w.findChild<QPushButton*>(QString::fromLatin1(name));
}

// New, the party by code, ten bolts.
void enterInvoice(frmSales165& w) {
    QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
    w.findChild<QDateEdit*>(QStringLiteral("DTPDate"))->setDate(QDate(2023, 5, 10));
    auto* party = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
    party->setText(QStringLiteral("P01"));
    // Setting the text from code does not send editingFinished, so it is sent by hand to make the
    // window take the party code.
    Q_EMIT party->editingFinished();
    // Rows and columns count from 0: column 2 takes the product and column 9 the quantity. The
    // product goes in first, on the first line of the grid.
    typeInCell(w.grid(), 0, 2, QStringLiteral("steel bolt"));
    typeInCell(w.grid(), 0, 9, QStringLiteral("10"));
}

// Saves through the window's own button and expects no message at all. A failed check here returns
// from this helper only: the test is marked as failed, but the calling function goes on.
void save(frmSales165& w, test::SelectedCompany& p) {
    // Earlier messages are dropped first, so that any text found below was raised by this save,
    // and it becomes the failure message.
    p.data.prompter().clear();
    QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
    QVERIFY2(p.data.prompter().texts().isEmpty(),
             qPrintable(p.data.prompter().texts().join(QLatin1Char('|'))));
    QCOMPARE(w.frame()->mode(), DocMode::Showing);
}

// The invoice window of the prepared company with a new invoice entered.
struct InvoiceWindow {
    // Declared before the window, so it is destroyed after it: the window holds a reference to
    // this company's session.
    test::SelectedCompany p;
    std::unique_ptr<frmSales165> screen;
    // `decide` goes unchanged to the window; the trading bill test passes 2 and the others take 1.
    // The company's data is prepared before the window is built, and the window is shown and
    // settled before anything is typed.
    explicit InvoiceWindow(int decide = 1) {
        test::prepareInvoiceCompany(*p.session);
        screen = std::make_unique<frmSales165>(*p.session, decide);
        screen->show();
        test::settle();
        enterInvoice(*screen);
    }
};

// Runs `step` on the modal dialog of type D once it is open; a dialog the
// step left open (a failed check) is closed, so that the test goes on.
template <class D>
void onDialog(std::function<void(D&)> step) {
    // Has to be called before the click that opens the dialog. That click does not return while
    // the modal dialog is open, but the dialog's own event loop fires this timer. The step is
    // captured by copy because onDialog has long returned when it runs.
    QTimer::singleShot(0, [step] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* d = qobject_cast<D*>(modal);
        if (d) step(*d);
        // Whatever modal window is open gets closed, even one of another type, or the click that
        // opened it would never return and the test would hang.
        if (modal && modal->isVisible()) modal->close();
        // Comes last because a failed QVERIFY leaves the lambda at once, which would skip the
        // closing above. It fails when no dialog opened or it was not of type D.
        QVERIFY(d);
    });
}

// What the buttons handed over, in place of the dialogs and printers.
struct Captured {
    // Each member stays empty until its button hands something over, so a test can also check that
    // nothing was sent.
    std::optional<InvoicePrintRequest> invoice;
    std::optional<ExciseBillRequest> tradingBill;
    std::optional<LabelRequest> labels;
    std::optional<long long> envelope;
    // The initialiser runs before the constructor's body, so this copy holds the real outputs
    // before they are replaced.
    InvoiceOutputs saved = invoiceOutputs();
    Captured() {
        // The four functions are given in the order of InvoiceOutputs' members and write into this
        // object through `this`, so they may not be called once it is gone.
        invoiceOutputs() = {
            [this](Session&, const InvoicePrintRequest& r, QWidget*) { invoice = r; },
            [this](Session&, const ExciseBillRequest& r, QWidget*) { tradingBill = r; },
            [this](Session&, const LabelRequest& r, Prompter&, QWidget*) { labels = r; },
            [this](Session&, long long actId, Prompter&) { envelope = actId; }};
    }
    // Puts the real outputs back, so that the next test does not write into a destroyed object.
    // Tests declare Captured before the window, so the window is gone before this runs.
    ~Captured() { invoiceOutputs() = saved; }
};

}  // namespace

class InvoiceCommandsScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Takes one invoice through print, labels, envelope and Save & Print, and checks the request
    // each button hands over.
    void printLabelsAndEnvelopeActOnTheSavedInvoice() {
        Captured out;
        InvoiceWindow iw;
        test::SelectedCompany& p = iw.p;
        frmSales165& w = *iw.screen;
        // Nothing is saved yet, so there is no invoice to print.
        QVERIFY(!button(w, "CmdPrint")->isEnabled());
        save(w, p);
        const long long spId = w.lngTrnId;
        // Renumbered meanwhile: the stored number is shown before printing.
        exec(p.session->cnDat, QStringLiteral("Update SP set DocNo = 5 where SPId = ?"), {spId});
        QTest::mouseClick(button(w, "CmdPrint"), Qt::LeftButton);
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("TxtDocNo"))->text(), QStringLiteral("5"));
        QVERIFY(out.invoice);
        QCOMPARE(out.invoice->intDocId, 165);
        QCOMPARE(out.invoice->spId, spId);
        QCOMPARE(out.invoice->amountInWords, AmountInWords(1457, 0));
        // The plain print words the figure of the CGST label alone; Save & Print further down
        // words the whole tax total. The expected text is worked out from the label on screen, so
        // it follows the computed tax.
        const QString cgst = w.findChild<QLabel*>(QStringLiteral("lblCGSTVal"))->text();
        QCOMPARE(out.invoice->strTaxInWord, AmountInWords(cgst.toDouble(), 0));

        QTest::mouseClick(button(w, "cmdLabPrnt"), Qt::LeftButton);
        QVERIFY(out.labels);
        QCOMPARE(out.labels->spId, spId);
        QCOMPARE(out.labels->docId, 165);
        QCOMPARE(out.labels->date, QDate(2023, 5, 10));

        p.data.prompter().clear();
        // Answered No, the question must send nothing; answered Yes, the same button sends the
        // envelope.
        p.data.prompter().answer(MsgAnswer::No);
        QTest::mouseClick(button(w, "cmdActEnv"), Qt::LeftButton);
        QVERIFY(!out.envelope);
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "cmdActEnv"), Qt::LeftButton);
        // The prompter is not cleared between the two clicks, so entry 0 is the question from the
        // first one. value(0) gives an empty text if nothing was asked, and the comparison then
        // fails without reading past the list.
        QCOMPARE(p.data.prompter().texts().value(0),
                 QStringLiteral("Are you ready to Print Envolop for D'SOUZA & SONS."));
        // The envelope is addressed by the party's account id, 100, and not by the invoice's id.
        QCOMPARE(out.envelope, std::optional<long long>(100));

        // Save & Print takes the tax in words from the tax total.
        out.invoice.reset();
        QTest::mouseClick(button(w, "CmdEdit"), Qt::LeftButton);
        // While the invoice is being edited, printing is off again; only the button that saves
        // first may print. The earlier request was reset above, so the one found next must come
        // from that button.
        QVERIFY(!button(w, "CmdPrint")->isEnabled());
        QTest::mouseClick(button(w, "CmdsavePrint"), Qt::LeftButton);
        QVERIFY(out.invoice);
        const QString total = w.findChild<QLabel*>(QStringLiteral("LblTaxTotal"))->text();
        QCOMPARE(out.invoice->strTaxInWord, AmountInWords(total.toDouble(), 0));
    }

    void tradingBillPrintsAsKind165FromTheLabourScreen() {
        Captured out;
        // The window is opened with 2 in place of the usual 1, yet the bill's request must still
        // carry kind 165.
        InvoiceWindow iw(2);
        test::SelectedCompany& p = iw.p;
        frmSales165& w = *iw.screen;
        save(w, p);
        // The tick sends the same print button down another path: the trading bill request is
        // filled and the ordinary invoice request stays empty.
        w.findChild<QCheckBox*>(QStringLiteral("chkTradingBill"))->setChecked(true);
        QTest::mouseClick(button(w, "CmdPrint"), Qt::LeftButton);
        QVERIFY(!out.invoice);
        QVERIFY(out.tradingBill);
        QCOMPARE(out.tradingBill->intDocId, 165);
        QCOMPARE(out.tradingBill->lngSalId, w.lngTrnId);
    }

    // Follows the detail lines from the dialog into the invoice, through the save into the year
    // file, and back into the dialog on Edit.
    void lineDetailsAreTypedSavedAndShownAgain() {
        InvoiceWindow iw;
        test::SelectedCompany& p = iw.p;
        frmSales165& w = *iw.screen;
        // On the empty last row there is no product to describe.
        p.data.prompter().clear();
        // The invoice has one line, in row 0, so row 1 is the empty one. No step is queued with
        // onDialog because the window must answer with a message and open no dialog.
        w.grid()->placeCursor(1, 2);
        QTest::mouseClick(button(w, "cmdFields"), Qt::LeftButton);
        QCOMPARE(p.data.prompter().texts(),
                 QStringList{QStringLiteral("Please select proper product from product list.")});

        w.grid()->placeCursor(0, 2);
        onDialog<frmPrdDet>([](frmPrdDet& d) {
            for (const char* line : {"M8 x 40", "old text", "zinc plated"}) {
                // The grid adds an empty row after each line typed, so the last row is the one to
                // fill: rows 0, 1 and 2 in turn, which leaves 4 rows in the end.
                const int row = d.grid()->rows() - 1;
                typeInCell(d.grid(), row, 1, QString::fromLatin1(line));
            }
            QCOMPARE(d.grid()->rows(), 4);
            // An emptied second line goes; the third moves up.
            d.grid()->setFocus();
            d.grid()->placeCursor(1, 1);
            // Backspace opens the cell's editor, which is then emptied and closed with Return, as
            // a clerk would do it. details() must give two texts, with no gap where "old text"
            // was.
            QTest::keyClick(d.grid(), Qt::Key_Backspace);
            auto* editor = qobject_cast<QLineEdit*>(d.grid()->editor());
            QVERIFY(editor);
            editor->clear();
            QTest::keyClick(editor, Qt::Key_Return);
            QCOMPARE(d.details(),
                     (QStringList{QStringLiteral("M8 x 40"), QStringLiteral("zinc plated")}));
            // OK only hands the lines to the invoice window; they reach the file with the save
            // after the dialog.
            button(d, "CmdOk")->click();
        });
        QTest::mouseClick(button(w, "cmdFields"), Qt::LeftButton);
        save(w, p);
        const long long spId = w.lngTrnId;
        // The join with SPDet counts only details tied to an existing invoice line. The inner
        // select sorts by SPPrdDetId, so the joined text checks the order of the lines as well as
        // their words.
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& told) {
                               return GetSqlText(
                                   p.session->cnDat,
                                   QStringLiteral(
                                       "Select group_concat(PrdDet, '|') from (Select PrdDet "
                                       "from SPPrdDet, SPDet where SPPrdDet.SPId = ? And "
                                       "SPDet.SPDetId = SPPrdDet.SPDetId Order By SPPrdDetId)"),
                                   {spId}, told);
                           }),
                 QStringLiteral("M8 x 40|zinc plated"));

        QTest::mouseClick(button(w, "CmdEdit"), Qt::LeftButton);
        w.grid()->placeCursor(0, 2);
        // Filled inside the dialog but compared after it has closed, so that a mismatch ends the
        // test itself and not just the step.
        QStringList shown;
        onDialog<frmPrdDet>([&shown](frmPrdDet& d) {
            shown = d.details();
            button(d, "CmdClose")->click();
        });
        QTest::mouseClick(button(w, "cmdFields"), Qt::LeftButton);
        QCOMPARE(shown, (QStringList{QStringLiteral("M8 x 40"), QStringLiteral("zinc plated")}));
    }

    // The three dialogs open at their own place and size, wherever the
    // invoice window stands; the grids show all their columns side by side.
    void dialogsOpenAtTheirPlaceAndSize() {
        InvoiceWindow iw;
        frmSales165& w = *iw.screen;
        w.grid()->placeCursor(0, 2);
        struct Shape {
            const char* button;
            QPoint place;
            QSize size;
        };
        // Places and sizes are given in twips and turned into pixels by the kit, so they can be
        // compared with the widget's own position and size.
        const Shape shapes[] = {
            {"cmdBnkInfo", kit::twipsPoint(200, 2500), kit::twipsSize(11505, 5250)},
            {"cmdFields", kit::twipsPoint(4000, 2700), kit::twipsSize(5490, 5385)},
            {"cmdExtra", kit::twipsPoint(4000, 2700), kit::twipsSize(6540, 5385)},
        };
        for (const Shape& shape : shapes) {
            // Stays an empty rectangle if no dialog opens, and then the size check below fails.
            QRect opened;
            int columnsPast = 0;  // how far the shown columns reach past the grid
            // A timer of its own is used in place of onDialog because the three dialogs have
            // different types and only what they share as widgets is measured.
            QTimer::singleShot(0, [&opened, &columnsPast] {
                QWidget* d = QApplication::activeModalWidget();
                if (!d) return;
                opened = QRect(d->pos(), d->size());
                // A dialog without a grid of this name leaves columnsPast at 0 and passes that
                // check.
                if (auto* g = d->findChild<EntryGrid*>(QStringLiteral("Fg"))) {
                    int total = 0;
                    for (int c = 0; c < g->model()->columnCount(); ++c)
                        if (!g->isColumnHidden(c)) total += g->columnWidth(c);
                    // Hidden columns are left out of the sum. Shown columns of 400 pixels in a
                    // viewport of 380 would give 20, and the test fails because the grid would
                    // have to be scrolled sideways; 0 or less means all of them fit.
                    columnsPast = total - g->viewport()->width();
                }
                // Lets the click that opened the dialog return, so that the loop can go on to the
                // next one.
                d->close();
            });
            QTest::mouseClick(button(w, shape.button), Qt::LeftButton);
            QCOMPARE(opened.topLeft(), shape.place);
            QCOMPARE(opened.size(), shape.size);
            QVERIFY2(columnsPast <= 0, shape.button);
        }
    }

    // Escape over a detail line typed asks before the line is dropped;
    // "C&lose" drops it unasked.
    void escapeOverDetailsTypedAsksFirst() {
        InvoiceWindow iw;
        test::SelectedCompany& p = iw.p;
        frmSales165& w = *iw.screen;
        w.grid()->placeCursor(0, 2);
        bool stayed = false;
        onDialog<frmPrdDet>([&](frmPrdDet& d) {
            test::settle();  // the dialog has taken what it opened with
            typeInCell(d.grid(), 0, 1, QStringLiteral("M8 x 40"));
            p.data.prompter().clear();
            // The answer must be set before the key is sent, since the question is put and
            // answered while Escape is being handled.
            p.data.prompter().answer(MsgAnswer::No);
            QTest::keyClick(&d, Qt::Key_Escape);
            // Noted before the dialog is closed: after the No it must still be open with its typed
            // line.
            stayed = d.isVisible() && d.details() == QStringList{QStringLiteral("M8 x 40")};
            button(d, "CmdClose")->click();
        });
        QTest::mouseClick(button(w, "cmdFields"), Qt::LeftButton);
        // Exactly one text may be there. It shows that Escape asked, and that the Close button,
        // pressed with the same unsaved line, did not ask a second time.
        QCOMPARE(p.data.prompter().texts(),
                 QStringList{QStringLiteral("The changes are not saved. Are you sure to Quit?")});
        QVERIFY(stayed);
    }

    // Opens the dialog first without any field defined and then with three, to see which are
    // offered, and follows a typed and an empty value into the year file.
    void extraFieldsOfTheKindAreSaved() {
        InvoiceWindow iw;
        test::SelectedCompany& p = iw.p;
        frmSales165& w = *iw.screen;
        // No grid has -1 rows, so a step that never ran cannot pass for an empty grid.
        int rows = -1;
        onDialog<frmPrdDetExtra>([&rows](frmPrdDetExtra& d) {
            rows = d.grid()->rows();
            button(d, "CmdClose")->click();
        });
        QTest::mouseClick(button(w, "cmdExtra"), Qt::LeftButton);
        QCOMPARE(rows, 1);  // no field defined: the empty row alone

        // Fields 7 and 9 belong to kind 165 and field 8 to kind 228. The invoice may offer only
        // the first two, which with the empty last row makes the 3 rows checked below, Marks being
        // the first.
        exec(p.session->cnMst,
             QStringLiteral("Insert into SPFldMst (SPFldId, SpFldNewId, SpFldDocId, SPFldName) "
                            "values (7, ?, 165, 'Marks'), (8, ?, 228, 'Other kind'), "
                            "(9, ?, 165, 'Seal')"),
             {p.session->intSelNewId, p.session->intSelNewId, p.session->intSelNewId});
        onDialog<frmPrdDetExtra>([](frmPrdDetExtra& d) {
            QCOMPARE(d.grid()->rows(), 3);
            QCOMPARE(d.grid()->text(0, 1), QStringLiteral("Marks"));
            typeInCell(d.grid(), 0, 2, QStringLiteral("Pallet 3"));
            button(d, "CmdOk")->click();
        });
        QTest::mouseClick(button(w, "cmdExtra"), Qt::LeftButton);
        save(w, p);
        QCOMPARE(
            shownRead(appPrompter(),
                      [&](WriteResult& told) {
                          return GetSqlText(
                              p.session->cnDat,
                              QStringLiteral("Select SpFldVal from SpFldDet where SpId = ? And "
                                             "spFldId = 7"),
                              {w.lngTrnId}, told);
                      }),
            QStringLiteral("Pallet 3"));
        // A field left empty is stored as an empty text, its document type too.
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& told) {
                               return GetSqlText(
                                   p.session->cnDat,
                                   QStringLiteral("Select quote(SpFldVal) || quote(SPFldDocType) "
                                                  "from SpFldDet where SpId = ? And spFldId = 9"),
                                   {w.lngTrnId}, told);
                           }),
                 QStringLiteral("''''"));
    }

    // A country typed in another case than the bank's stored one keeps the
    // spelling typed, and the bank's row takes it.
    void countryTypedInAnotherCaseKeepsItsSpelling() {
        InvoiceWindow iw;
        frmSales165& w = *iw.screen;
        Session& s = *iw.p.session;
        // The account added next belongs to this group of type BANK and is then looked for by name
        // among the dialog's banks.
        exec(s.cnMst, QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                     "ActGrpType) values (60, 0, 0, 'Banks', 'BANK')"));
        exec(s.cnMst,
             QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId) "
                            "values (200, ?, 0, 'STATE BANK', 60)"),
             {s.intSelNewId});
        // The stored spelling is Germany; the clerk types GERMANY over it, so the two differ in
        // case only.
        exec(s.cnMst, QStringLiteral("Insert into BOCI (BOCIId, ActId, CountryName, BankName) "
                                     "values (1, 200, 'Germany', 'Deutsche Bank')"));
        QString shown;
        onDialog<frmBankInfo>([&](frmBankInfo& d) {
            auto* banks = d.findChild<QComboBox*>(QStringLiteral("cmbOurBank"));
            banks->setCurrentIndex(banks->findText(QStringLiteral("STATE BANK")));
            auto* country = d.findChild<QComboBox*>(QStringLiteral("CmbCntry"));
            // Come to by Tab, the list drops down; the clerk types over it.
            country->setFocus(Qt::TabFocusReason);
            test::settle();
            // The keys go to whichever widget has the focus, not to the combo box by name, because
            // the dropped list or the combo's edit field may be the one that receives them.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("GERMANY"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            test::settle();
            // Read before OK, while the dialog still stands, to catch the spelling being turned
            // back when the field is left.
            shown = country->currentText();
            button(d, "cmdOk")->click();
        });
        QTest::mouseClick(button(w, "cmdBnkInfo"), Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("GERMANY"));
        // All rows of the table are joined, so the one entry expected shows that row 1 was changed
        // in place and that no second row was added for the other spelling.
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& told) {
                               return GetSqlText(s.cnMst,
                                                 QStringLiteral("Select group_concat(BOCIId || "
                                                                "'/' || CountryName || '/' || "
                                                                "BankName) from BOCI"),
                                                 {}, told);
                           }),
                 QStringLiteral("1/GERMANY/Deutsche Bank"));
    }

    // Saves the invoice with one bank, then edits it and saves again with another, and checks
    // after each save which bank row the invoice points to and which print choice is kept.
    void bankChosenInTheDialogIsRecordedWithTheInvoice() {
        InvoiceWindow iw;
        test::SelectedCompany& p = iw.p;
        frmSales165& w = *iw.screen;
        Session& s = *p.session;
        exec(s.cnMst, QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                     "ActGrpType) values (60, 0, 0, 'Banks', 'BANK')"));
        // Both accounts go into the same bank group, so that the second round has another bank to
        // choose.
        for (auto [id, name] : {std::pair{200, "STATE BANK"}, {201, "CITY BANK"}})
            exec(s.cnMst,
                 QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId) "
                                "values (?, ?, 0, ?, 60)"),
                 {id, s.intSelNewId, QString::fromLatin1(name)});
        // Picks the bank by its shown name. A name not in the list gives index -1, which leaves no
        // bank chosen.
        auto choose = [](frmBankInfo& d, const char* bank) {
            auto* banks = d.findChild<QComboBox*>(QStringLiteral("cmbOurBank"));
            banks->setCurrentIndex(banks->findText(QString::fromLatin1(bank)));
        };
        onDialog<frmBankInfo>([&](frmBankInfo& d) {
            choose(d, "STATE BANK");
            d.findChild<QComboBox*>(QStringLiteral("CmbCntry"))
                ->setEditText(QStringLiteral("Germany"));
            // Text set from code is not a choice made by the user, so the dialog's handler is
            // called directly before the bank's name is filled in.
            d.countryChosen();
            d.findChild<QLineEdit*>(QStringLiteral("TxtBnkName"))
                ->setText(QStringLiteral("Deutsche Bank"));
            auto* print = d.findChild<QComboBox*>(QStringLiteral("cmbPrnt"));
            print->setCurrentIndex(print->findText(QStringLiteral("Bank Only")));
            button(d, "cmdOk")->click();
        });
        QTest::mouseClick(button(w, "cmdBnkInfo"), Qt::LeftButton);
        save(w, p);
        // Reads the pair of account and BOCI row for one invoice. The same statement is used after
        // both saves, so the expected text goes from 200/1 to 201/2.
        const QString sql =
            QStringLiteral("Select ActId || '/' || BOCIId from SPBOCI where SPid = ?");
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& told) {
                               return GetSqlText(s.cnDat, sql, {w.lngTrnId}, told);
                           }),
                 QStringLiteral("200/1"));
        // "Bank Only" is stored as 3. There is just one bank row so far, so no condition is
        // needed; the later check has to name row 2.
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& told) {
                               return GetSqlText(s.cnMst,
                                                 QStringLiteral("Select PrintSet from BankSet"), {},
                                                 told);
                           }),
                 QStringLiteral("3"));

        // Shown again: the dialog holds the choice; another bank is chosen.
        QTest::mouseClick(button(w, "CmdEdit"), Qt::LeftButton);
        // The dialog is checked field by field before anything is changed, so a value lost on
        // reopening is not hidden by the new choice.
        onDialog<frmBankInfo>([&](frmBankInfo& d) {
            QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("cmbOurBank"))->currentText(),
                     QStringLiteral("STATE BANK"));
            QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("CmbCntry"))->currentText(),
                     QStringLiteral("Germany"));
            QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("cmbPrnt"))->currentText(),
                     QStringLiteral("Bank Only"));
            QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("TxtBnkName"))->text(),
                     QStringLiteral("Deutsche Bank"));
            // Only our own bank is changed; the country, the bank's name and the print choice stay
            // as the dialog showed them.
            choose(d, "CITY BANK");
            button(d, "cmdOk")->click();
        });
        QTest::mouseClick(button(w, "cmdBnkInfo"), Qt::LeftButton);
        save(w, p);
        // The other account gets a BOCI row of its own, number 2, and the invoice now points to
        // that one instead of row 1.
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& told) {
                               return GetSqlText(s.cnDat, sql, {w.lngTrnId}, told);
                           }),
                 QStringLiteral("201/2"));
        // The print choice was not touched in the second round, yet it must be recorded for the
        // new row as well.
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& told) {
                               return GetSqlText(
                                   s.cnMst,
                                   QStringLiteral("Select PrintSet from BankSet where BOCIId = 2"),
                                   {}, told);
                           }),
                 QStringLiteral("3"));
    }
};

HALCYRA_SCREEN_TEST(InvoiceCommandsScreenTest)
#include "invoice_commands_screen_test.moc"
