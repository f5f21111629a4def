// The voucher print dialog as values: what each "&Ok" hands to the report
// runner or the text layouts, the customer balance of the receipt template,
// and the activity-log row of a print from the payment screen. Every shipped
// voucher and cheque template runs on the fixture's vouchers.
#include <gtest/gtest.h>

#include "accounts/account_balances.h"
#include "core/dockinds.h"
#include "core/query.h"
#include "core/values.h"
#include "printing/report_render.h"
#include "recording_presenter.h"
#include "voucher_print_fixture.h"
#include "vouchers/voucher_print.h"
#include "vouchers/voucher_text.h"

namespace hal::test {
namespace {

// The default output is the screen: the cheque test below gets ReportDestination::Window from it.
const PrintOutput kScreen{};
const PrintOutput kPrinterText{OutputDestination::Printer, PrinterMode::Text, {}};

// Runs prints without the dialog. build() yields a PrintRun whose settings, layout or stop message
// the tests inspect as values, and produce() carries a report run out into `presenter`, where its
// lines can be read.
class VoucherRunTest : public VoucherPrintTest {
  protected:
    void SetUp() override {
        VoucherPrintTest::SetUp();
        setReportPresenter(&presenter);
    }
    void TearDown() override {
        setReportPresenter(nullptr);
        VoucherPrintTest::TearDown();
    }
    QString produce(const PrintRun& run) { return produceReport(run); }
    // Spells the expected database file of each report table as one letter, keyed by position from
    // 0: Y is the data database, any other letter the masters. "YYMM" puts the data file at 0 and
    // 1 and the masters file at 2 and 3.
    QMap<int, QString> files(const QString& pattern) const {
        QMap<int, QString> m;
        for (int i = 0; i < pattern.size(); ++i)
            m.insert(i, pattern[i] == u'Y' ? session->strDatDbPath : session->strMstDbPath);
        return m;
    }
    long long logRows() { return count(session->cnChng, QStringLiteral("ActivityLog")); }
    // One "&Ok" as the dialog runs it: what the build told is shown first.
    PrintRun build(const VoucherPrintRequest& r, const PrintOutput& out, int cheque) {
        // Two kinds of message are kept apart here. What the build tells while it goes on arrives
        // in `told` and reaches the prompter; the reason for a stopped run stays in run.message,
        // so the prompter remains empty for it.
        WriteResult told;
        PrintRun run = BuildVoucherRun(*session, r, out, cheque, told);
        told.show(prompter());
        return run;
    }
    RecordingPresenter presenter;
};

TEST_F(VoucherRunTest, CaptionsAndChequeTemplates) {
    EXPECT_EQ(voucherCaption(68), QStringLiteral("Payment Voucher Report"));
    EXPECT_EQ(voucherCaption(69), QStringLiteral("Jernal Voucher Report"));
    // Kind 63 stands for a kind without a caption of its own, which falls back to the general one.
    EXPECT_EQ(voucherCaption(63), QStringLiteral("Report View"));
    // The first option's template has no number; the later ones checked here carry the option less
    // one, so option 4 gives RptChqPrn3 and option 6 gives RptChqPrn5.
    EXPECT_EQ(chequeTemplate(1), QStringLiteral("RptChqPrn.rpt"));
    EXPECT_EQ(chequeTemplate(4), QStringLiteral("RptChqPrn3.rpt"));
    EXPECT_EQ(chequeTemplate(6), QStringLiteral("RptChqPrn5.rpt"));
}

TEST_F(VoucherRunTest, ChequeFourRunsItsTemplateWithNineFormulas) {
    const long long id = standardPayment();
    VoucherPrintRequest r = request(68, id, QStringLiteral("Rupees Thirteen Thousand Only"));
    r.blnChqPrn = true;
    r.FDrAmt = 1234.5;
    const PrintRun run = build(r, kScreen, 4);
    ASSERT_EQ(run.kind, PrintRun::Report);
    const ReportRunSettings& st = run.settings;
    EXPECT_TRUE(st.reportFileName.endsWith(QStringLiteral("/RptChqPrn3.rpt")));
    EXPECT_EQ(st.selectionFormula,
              QStringLiteral("{File1.File1Id} = %1 and {File1.File1Id} = {File2.File1Id}").arg(id));
    // The formulas are keyed from 1, not 0, and every value is passed as quoted text. The amount
    // set in the request, 1234.5, arrives as '1234.5', while the last credit amount, which the
    // request leaves unset, arrives as '0'.
    ASSERT_EQ(st.formulas.size(), 9);
    EXPECT_EQ(st.formulas.value(1), QStringLiteral("CompName= 'Shree Ganesh Engineering Works'"));
    EXPECT_EQ(st.formulas.value(2), QStringLiteral("Address= 'Plot 14, MIDC Bhosari'"));
    EXPECT_EQ(st.formulas.value(4), QStringLiteral("RIW= 'Rupees Thirteen Thousand Only'"));
    EXPECT_EQ(st.formulas.value(5), QStringLiteral("CompPhone= 'Ph. p1'"));
    EXPECT_EQ(st.formulas.value(6), QStringLiteral("FirstDrAmount= '1234.5'"));
    EXPECT_EQ(st.formulas.value(9), QStringLiteral("lastCrAmount= '0'"));
    EXPECT_EQ(st.dataFiles, files(QStringLiteral("YYMM")));
    EXPECT_EQ(st.destination, ReportDestination::Window);
    EXPECT_EQ(produce(run), QString());
    ASSERT_EQ(presenter.shown.size(), 1);
    EXPECT_TRUE(
        presenter.shown[0].lines().join(u'\n').contains(QStringLiteral("Bharat Forge Ltd")));
    // The cheque command in text mode prints the voucher's text layout.
    setTextFormat(68, 8);
    // Same request and same cheque option as above, but the text printer output makes the build
    // look at the kind's text format, here 8, and leave the cheque template aside.
    EXPECT_EQ(build(r, kPrinterText, 4).layout, kVoucherLayout8X6);
}

TEST_F(VoucherRunTest, EveryVoucherTemplateRunsWithTheDataFilesOfItsKind) {
    const long long party = addAccount(QStringLiteral("Bharat Forge Ltd"));
    // `dataFiles` uses the letters that files() reads.
    struct Case {
        int kind;
        const char* templateName;
        const char* dataFiles;
    };
    // Kinds 67 and 68 appear twice with different patterns, so the data files depend on the
    // template as well as on the kind. RptRctVchrVQ needs five, for instance, and RptRctVchrVQ2
    // seven.
    const QList<Case> cases = {
        {62, "RptCashDep.rpt", "YYM"},        {67, "RptRctVchrVQ.rpt", "YYMMM"},
        {67, "RptRctVchrVQ2.rpt", "YYMMMMM"}, {68, "RptPayVchrVQ.rpt", "YYMM"},
        {68, "RptPayVchrVQ_1.rpt", "YYMMMM"}, {69, "RptJVVQ.rpt", "YYMM"},
        {70, "RptDrNoteVQ.rpt", "YYMM"},      {71, "RptCrNoteVQ.rpt", "YYMM"},
    };
    for (const Case& c : cases) {
        // Clears the format of the case before; otherwise the second template of kind 67 or 68
        // would have to compete with the first.
        execSql(session->cnSet, QStringLiteral("DELETE FROM PrnFrmt"));
        setTemplateFormat(c.kind, QString::fromLatin1(c.templateName));
        const long long id = saveVoucher(c.kind, bank, kDebit, {entry(party, 2500)},
                                         QStringLiteral("Against bill 42"));
        // The selection for a cash deposit also joins File4, so the voucher needs a denomination
        // row to appear in the report. Five notes of 500 make up the 2500 of the voucher.
        if (c.kind == 62) addNote(id, QStringLiteral("500"), 5);
        const PrintRun run = build(request(c.kind, id), kScreen, 2);
        EXPECT_EQ(run.settings.dataFiles, files(QString::fromLatin1(c.dataFiles)))
            << c.templateName;
        EXPECT_EQ(run.settings.selectionFormula.endsWith(QStringLiteral("{File4.File1Id}")),
                  c.kind == 62);
        // produceReport returns a message when it fails, so empty text means that the report ran.
        EXPECT_EQ(produce(run).toStdString(), "") << c.templateName;
        ASSERT_FALSE(presenter.shown.isEmpty());
        // The cash deposit is recognised by its header account, the bank; the other templates by
        // the account of the voucher's line.
        EXPECT_TRUE(presenter.shown.last().lines().join(u'\n').contains(
            c.kind == 62 ? QStringLiteral("State Bank of India")
                         : QStringLiteral("Bharat Forge Ltd")))
            << c.templateName;
    }
    // Checked after the loop, so it covers all the cases: no build had anything to tell.
    EXPECT_TRUE(prompter().shown().isEmpty()) << prompter().texts().join(u'\n').toStdString();
}

TEST_F(VoucherRunTest, ReceiptTemplateGetsTheFirstLineAccountsBalanceOnTheVoucherDate) {
    setTemplateFormat(67, QStringLiteral("RptRctVchrVQ2.rpt"));
    const long long party = addAccount(QStringLiteral("Bharat Forge Ltd"));
    const long long other = addAccount(QStringLiteral("Kalyani Steels"));
    // A sale to the party before, and one after, the receipt.
    saveVoucher(69, party, kDebit, {entry(other, 10000)}, {}, {}, {}, QDate(2023, 6, 1));
    // Dated after the receipt, with an amount that would stand out: if it were counted on 15 June,
    // the balance would be 8277 and not 7500.
    saveVoucher(69, party, kDebit, {entry(other, 777)}, {}, {}, {}, QDate(2023, 7, 1));
    // The party stands on the first line and another account on the second, so taking the wrong
    // line would give another account's balance. The receipt credits the party with 2500 on the
    // default date, 15 June.
    const long long id =
        saveVoucher(67, bank, kDebit, {entry(party, 2500), entry(other, 99)}, {}, {}, {});
    const Money expected = GetActBal(party, QDate(2023, 6, 15), QStringLiteral("Cl"),
                                     session->cnDat, companyId, yearId);
    // Pins the engine's own answer to a figure worked out by hand: 10000 debited on 1 June less
    // 2500 credited on 15 June is 7500. Without this, the formula could agree with a wrong
    // balance.
    ASSERT_EQ(expected, Money::fromDouble(7500));
    const PrintRun run = build(request(67, id), kScreen, 2);
    EXPECT_EQ(run.settings.formulas.value(6),
              QStringLiteral("CustBal = '") + FormatDrCr(7500) + u'\'');
    // A date the caller gives is used as given.
    VoucherPrintRequest r = request(67, id);
    // By 31 July the sale of 777 counts too: 7500 + 777 = 8277.
    r.dtDate = QDate(2023, 7, 31);
    EXPECT_EQ(build(r, kScreen, 2).settings.formulas.value(6),
              QStringLiteral("CustBal = '") + FormatDrCr(8277) + u'\'');
}

TEST_F(VoucherRunTest, TextModeFollowsTheKindsTextFormat) {
    const long long id = standardPayment();
    const VoucherPrintRequest r = request(68, id);
    // Leaves the kind with a graphic template and at most one text format, 0 meaning none, so that
    // the text format is the one thing that varies between the runs.
    auto formats = [&](int text) {
        execSql(session->cnSet, QStringLiteral("DELETE FROM PrnFrmt"));
        setTemplateFormat(68, QStringLiteral("RptPayVchrVQ.rpt"));
        if (text) setTextFormat(68, text);
    };
    formats(0);
    // A graphic template alone does not serve a text print, so the run stops with its message in
    // the run itself.
    PrintRun run = build(r, kPrinterText, 2);
    EXPECT_EQ(run.kind, PrintRun::Stop);
    EXPECT_EQ(run.message.text, QStringLiteral("Printing format is not defined."));
    EXPECT_EQ(run.message.title, QStringLiteral("Validation Message"));
    struct Case {
        int format;
        PrintRun::Kind kind;
        int layout;
    };
    // Formats 8 and 55 share the eight-inch layout and 9 takes the five-inch one. 66 matches no
    // layout: the run is then Nothing with layout 0, which is not a Stop and carries no message to
    // the prompter, as the check after the loop shows.
    for (const Case& c :
         {Case{8, PrintRun::TextLayout, kVoucherLayout8X6},
          Case{55, PrintRun::TextLayout, kVoucherLayout8X6},
          Case{9, PrintRun::TextLayout, kVoucherLayout5X6}, Case{66, PrintRun::Nothing, 0}}) {
        formats(c.format);
        run = build(r, kPrinterText, 2);
        EXPECT_EQ(run.kind, c.kind) << c.format;
        EXPECT_EQ(run.layout, c.layout) << c.format;
    }
    EXPECT_TRUE(prompter().shown().isEmpty()) << prompter().texts().join(u'\n').toStdString();
    // A missing graphic template is told first; the text print goes on.
    execSql(session->cnSet, QStringLiteral("DELETE FROM PrnFrmt"));
    setTextFormat(68, 8);
    // Inserted directly so that the chosen format can name a template file that does not exist.
    execSql(session->cnSet,
            QStringLiteral("INSERT INTO PrnFrmt (PrnFrmtId, NewID, OldId, DocId, "
                           "FrmtName) VALUES (99, ?, 1, 68, 'Gone.rpt')"),
            {companyId});
    run = build(r, kPrinterText, 2);
    EXPECT_EQ(run.layout, kVoucherLayout8X6);
    // The prompter was still empty before this build, so the single message must come from it.
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("The file Gone.rpt does not exists"));
}

TEST_F(VoucherRunTest, MissingTemplateOrFileNameStopsTheRun) {
    const long long id = standardPayment();
    // With no format chosen the catalogue's first template of the kind
    // serves; with none there either, the run stops.
    PrintRun run = build(request(68, id), kScreen, 2);
    EXPECT_NE(run.kind, PrintRun::Stop) << run.message.text.toStdString();
    // Removes the catalogue's templates for the kind. PrnFrmt has no choice for it either, so no
    // source of a template is left.
    execSql(session->cnDatSet, QStringLiteral("DELETE FROM FrmtList WHERE DocId = 68"));
    run = build(request(68, id), kScreen, 2);
    EXPECT_EQ(run.kind, PrintRun::Stop);
    EXPECT_EQ(run.message.text, QStringLiteral("Report File not Selected."));
    // The catalogue is still empty here, yet the message is about the file name: the name is
    // checked before the template. focusFileName tells the dialog to put the cursor in that box.
    run = build(request(68, id), {OutputDestination::File, PrinterMode::None, {}}, 2);
    EXPECT_EQ(run.message.text, QStringLiteral("Please enter correct file name."));
    EXPECT_TRUE(run.focusFileName);
}

TEST_F(VoucherRunTest, PaymentScreenPrintIsLoggedWithItsFields) {
    const long long id = standardPayment();
    const long long before = logRows();
    // Not from the payment screen: no row.
    EXPECT_TRUE(LogVoucherPrint(*session, request(68, id)).ok);
    EXPECT_EQ(logRows(), before);

    VoucherPrintRequest r = request(68, id);
    r.intDecide = 1;
    // The stored voucher has the prefix V/ and the number 7. Giving PV/ and 12 here proves that
    // the log row takes both from the request and not from File1.
    r.logPrefix = QStringLiteral("PV/");
    r.logNumber = QStringLiteral("12");
    r.logAccount = QStringLiteral("State Bank of India");
    r.logDate = QDate(2023, 6, 15);
    ASSERT_TRUE(LogVoucherPrint(*session, r).ok) << prompter().texts().join(u'\n').toStdString();
    ASSERT_EQ(logRows(), before + 1);
    // Newest row first, so the first record is the one just written, whatever was logged before.
    QSqlQuery q =
        runQuery(session->cnChng,
                 QStringLiteral("SELECT DocType, Action, DocPref, DocNo, DocDate, ActName, "
                                "AmtOld, AmtNew FROM ActivityLog ORDER BY ActivityId DESC"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), GetDocTypeCode(68));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Printed"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("PV/"));
    EXPECT_EQ(q.value(3).toInt(), 12);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("15-06-2023"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("State Bank of India"));
    // Unset, the amount is the voucher's.
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 13240.5);
    EXPECT_DOUBLE_EQ(q.value(7).toDouble(), 13240.5);
}

}  // namespace
}  // namespace hal::test
