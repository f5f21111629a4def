// The entry documents' print dialogs as values (what each run hands to the
// report runner or to a text layout), and every shipped template run on the
// fixture's company with the data files its dialog passes.
#include <gtest/gtest.h>

#include "invoice_print_fixture.h"
#include "printing/document_print.h"
#include "printing/print_run_shown.h"
#include "printing/report_render.h"
#include "printing/text_primitives.h"
#include "recording_presenter.h"

namespace hal::test {
namespace {

// A default PrintOutput stands for the screen, which is why the runs built with it can be read
// back from the presenter.
const PrintOutput kScreen{};
const PrintOutput kPrinterText{OutputDestination::Printer, PrinterMode::Text, {}};

// Tests build a PrintRun, check its settings as plain values, and then often run it as well.
// Screen output goes to the recording presenter, which is removed before the base fixture is torn
// down.
class DocumentRunTest : public InvoicePrintTest {
  protected:
    void SetUp() override {
        InvoicePrintTest::SetUp();
        setReportPresenter(&presenter);
    }
    void TearDown() override {
        setReportPresenter(nullptr);
        InvoicePrintTest::TearDown();
    }
    // An empty result means the report ran; otherwise the text tells what failed, which the
    // comparison with QString() then prints.
    QString produce(const PrintRun& run) { return produceReport(run); }
    // Builds the expected map from a data file's position in the template to its path. Should a
    // position be given twice, the later path wins.
    QMap<int, QString> files(std::initializer_list<std::pair<int, QString>> list) const {
        QMap<int, QString> m;
        for (const auto& [k, v] : list) m.insert(k, v);
        return m;
    }
    RecordingPresenter presenter;
};

// --- RptVOKBill

TEST_F(DocumentRunTest, EntryDocumentTextModeFollowsTheKindsTextFormat) {
    setTextFormat(128, 66);  // an invoice layout: nothing, no message
    setTextFormat(130, 58);
    setTextFormat(131, 62);
    struct Case {
        int kind;
        PrintRun::Kind result;
        int layout;
    };
    // Kinds 130 and 131 hand their stored number on as the layout, 58 and 62. Kind 128 holds an
    // invoice layout and ends quietly with Nothing, while kind 152 has no text format set here and
    // stops. Layout stays 0 where there is no text layout to run.
    const Case cases[] = {{128, PrintRun::Nothing, 0},
                          {130, PrintRun::TextLayout, 58},
                          {131, PrintRun::TextLayout, 62},
                          {152, PrintRun::Stop, 0}};
    for (const Case& c : cases) {
        const PrintRun run = test::shownBuild(prompter(), [&](WriteResult& told) {
            return BuildEntryDocumentRun(*session, {c.kind, 1, {}}, kPrinterText, told);
        });
        EXPECT_EQ(run.kind, c.result) << c.kind;
        EXPECT_EQ(run.layout, c.layout) << c.kind;
    }
    // Kind 152 is built once more to look at the message its Stop carries.
    const PrintRun none = test::shownBuild(prompter(), [&](WriteResult& told) {
        return BuildEntryDocumentRun(*session, {152, 1, {}}, kPrinterText, told);
    });
    EXPECT_EQ(none.message.text, QStringLiteral("Please define the Printing format."));
    EXPECT_EQ(none.message.title, QStringLiteral("Information Message"));
    // Building a run shows nothing by itself: the message travels inside the run, and whoever
    // carries the run out has to show it.
    EXPECT_TRUE(prompter().shown().isEmpty());
}

TEST_F(DocumentRunTest, ProcessLayoutsWaitForTheirPrinter) {
    // With no process challan printer registered, the layout is answered by a message instead of a
    // print.
    PrintEntryDocumentLayout(*session, printedId, docKind, kLayoutProcessChallan, port)
        .show(prompter());
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text,
              QStringLiteral("This screen is not available in this version."));
    int printed = 0;
    setProcessChallanPrinter([&](Session&, long long, int, int layout, TextPrinterPort&) {
        printed = layout;
        return WriteResult();
    });
    PrintEntryDocumentLayout(*session, printedId, docKind, kLayoutDispatchForProcess, port)
        .show(prompter());
    // The hook is global and the lambda refers to the local variable printed, so it must be
    // removed before this test returns.
    setProcessChallanPrinter(nullptr);
    EXPECT_EQ(printed, kLayoutDispatchForProcess);
}

TEST_F(DocumentRunTest, EntryDocumentsPrintTheirTemplateWithTheirDataFiles) {
    setTemplateFormat(128, QStringLiteral("RptStkDoc.rpt"));
    setTemplateFormat(179, QStringLiteral("RptPdnDoc.rpt"));
    const long long party = addParty(QStringLiteral("Bharat Forge Ltd"));
    const long long bar = addProduct(QStringLiteral("Bright Bar EN8 25mm"), QStringLiteral("BB"),
                                     QStringLiteral("Bar"), QString(), QString(), kgUnit);
    // Y is the path of the data database and M that of the master database; the expected data file
    // maps are written with them.
    const QString Y = session->strDatDbPath, M = session->strMstDbPath;
    for (int kind : {128, 179}) {
        const long long spId = saveDocument(kind, party, {line(bar, kgUnit, 4, 10)});
        // A goods note prints only the words its caller gives.
        const PrintRun run = test::shownBuild(prompter(), [&](WriteResult& told) {
            return BuildEntryDocumentRun(*session, {kind, spId, {}}, kScreen, told);
        });
        // The closing word is added even when the caller gives no words, which leaves a lone '
        // only' between the quotes.
        EXPECT_EQ(run.settings.formulas.value(10), QStringLiteral("RIW = ' only'"));
        // The selection names the document and also joins its lines to it by SPId.
        EXPECT_EQ(run.settings.selectionFormula,
                  QStringLiteral("{Sp.SPId} = %1 and {SP.SPId} = {SPDet.SPId}").arg(spId));
        // The two templates open different sets of tables. For kind 179 each position is checked,
        // two files from the data database and then two from the master; for kind 128 just the
        // number of files.
        if (kind == 179)
            EXPECT_EQ(run.settings.dataFiles, files({{0, Y}, {1, Y}, {2, M}, {3, M}}));
        else
            EXPECT_EQ(run.settings.dataFiles.size(), 7);
        EXPECT_EQ(produce(run), QString()) << kind;
        ASSERT_FALSE(presenter.shown.isEmpty());
        // Finding the product's name in the output shows that the run reached the rows saved
        // above, not merely that the template loaded.
        EXPECT_TRUE(presenter.shown.last().lines().join(u'\n').contains(
            QStringLiteral("Bright Bar EN8 25mm")));
    }
}

// A challan's print is a delivery challan: its title (the company's heading
// when it set one), the company's GSTIN (kept as its CST number) and the
// party's, each line's value (quantity times rate) and their total. A
// receipt note on the same template prints as before.
TEST_F(DocumentRunTest, DeliveryChallanPrintCarriesItsTitleGstinsAndValue) {
    session->strCompCSTNo = QStringLiteral("27AAACS1234B1Z5");
    const long long party = addParty(QStringLiteral("Karnataka Fabricators"));
    // Without a WHERE clause this sets the GSTIN on every account, the new party included.
    execSql(session->cnMst, QStringLiteral("UPDATE ActDet SET GSTIN = '29AABCK9876C1Z2'"));
    const long long bar = addProduct(QStringLiteral("Bright Bar"), QStringLiteral("BB"),
                                     QStringLiteral("Bar"), QString(), QString(), kgUnit);
    const long long nut = addProduct(QStringLiteral("Hex Nut"), QStringLiteral("HN"),
                                     QStringLiteral("Nut"), QString(), QString(), kgUnit);
    // Saves a new document of the given kind, prints it to the screen and returns the lines of the
    // latest report. Runs of spaces are collapsed, so a row can be compared as words whatever its
    // column widths. If no report was shown the list is empty and the checks for a line fail.
    auto printed = [&](int kind) {
        const long long spId =
            saveDocument(kind, party, {line(bar, kgUnit, 4, 10), line(nut, kgUnit, 2, 2.5)});
        const PrintRun run = test::shownBuild(prompter(), [&](WriteResult& told) {
            return BuildEntryDocumentRun(*session, {kind, spId, {}}, kScreen, told);
        });
        EXPECT_EQ(produce(run), QString()) << kind;
        QStringList lines;
        if (!presenter.shown.isEmpty())
            for (const QString& l : presenter.shown.last().lines()) lines << l.simplified();
        return lines;
    };
    // The figures expected of each kind come from the two lines saved in the lambda: 4 * 10 =
    // 40.00 and 2 * 2.5 = 5.00, so the total row shows quantity 4 + 2 = 6.000 and value 45.00.
    for (int kind : {128, 209, 130, 219, 131}) {
        SCOPED_TRACE(kind);
        setTemplateFormat(kind, QStringLiteral("RptStkDoc.rpt"));
        const QStringList lines = printed(kind);
        EXPECT_TRUE(lines.contains(QStringLiteral("DELIVERY CHALLAN")));
        EXPECT_TRUE(lines.contains(QStringLiteral("GSTIN : 27AAACS1234B1Z5")));
        EXPECT_TRUE(lines.contains(QStringLiteral("GSTIN : 29AABCK9876C1Z2")));
        EXPECT_TRUE(lines.contains(QStringLiteral("Sr Product Qty Unit Rate Value Remark")));
        EXPECT_TRUE(lines.contains(QStringLiteral("1 Bright Bar 4.000 Kg 10.00 40.00")));
        EXPECT_TRUE(lines.contains(QStringLiteral("2 Hex Nut 2.000 Kg 2.50 5.00")));
        EXPECT_TRUE(lines.contains(QStringLiteral("Total 6.000 45.00")));
    }
    // The company's own heading stands.
    execSql(session->cnSet,
            QStringLiteral("UPDATE PrnFrmt SET RptHdng = 'Returnable Challan' WHERE DocId = 130"));
    // Kind 130 already printed with the default title in the loop, and its template is unchanged,
    // so the new title can come from RptHdng alone.
    QStringList lines = printed(130);
    EXPECT_TRUE(lines.contains(QStringLiteral("Returnable Challan")));
    EXPECT_FALSE(lines.contains(QStringLiteral("DELIVERY CHALLAN")));

    // Kind 125 is the receipt note: same template, same party and products, but without the
    // challan's additions.
    setTemplateFormat(125, QStringLiteral("RptStkDoc.rpt"));
    lines = printed(125);
    const QString note = lines.join(u'\n');
    // The search runs over the whole text, so neither GSTIN nor a Value heading may appear
    // anywhere on the note.
    for (const char* gone : {"DELIVERY CHALLAN", "GSTIN", "Value"})
        EXPECT_FALSE(note.contains(QLatin1String(gone))) << gone;
    // The column row loses Rate along with Value.
    EXPECT_TRUE(lines.contains(QStringLiteral("Sr Product Qty Unit Remark")));
}

// --- RptPrnBill

TEST_F(DocumentRunTest, ExciseBillPassesTheDutyOfThePurchaseBill) {
    setTemplateFormat(2, QStringLiteral("rptextrdkv.rpt"));
    const long long party = addParty(QStringLiteral("Tata Steel Ltd"));
    const long long bar = addProduct(QStringLiteral("Bright Bar EN8 25mm"), QStringLiteral("BB"),
                                     QStringLiteral("Bar"), QString(), QString(), kgUnit);
    // The duty is worked out from these two purchase lines, quantity times ExPUnit: 10 * 12.5 =
    // 125 and 4 * 2.25 = 9, together 134. The cess is the EcessVal of the second line, 3. Both
    // figures are expected in words below.
    const long long purchase =
        saveDocument(1, party,
                     {line(bar, kgUnit, 10, 100, {{"ExPUnit", 12.5}}),
                      line(bar, kgUnit, 4, 100, {{"ExPUnit", 2.25}, {"EcessVal", 3}})});
    const long long sale = saveDocument(2, party, {line(bar, kgUnit, 14, 150)});
    const PrintRun run = test::shownBuild(appPrompter(), [&](WriteResult& told) {
        return BuildExciseBillRun(*session, {2, sale, purchase, bar, {}}, kScreen, 2, told);
    });
    const auto& f = run.settings.formulas;
    // The caption follows the copy number passed to the builder: 2 gives the triplicate here, and
    // 0 gives the buyer's copy at the end of this test. The trailing space belongs to the text.
    EXPECT_EQ(f.value(12), QStringLiteral("Copies = 'Triplicate '"));
    EXPECT_EQ(f.value(6), QStringLiteral("InWordsTotDuty='") + AmountInWords(134, 0) + u'\'');
    EXPECT_EQ(f.value(10), QStringLiteral("TotECInWords='") + AmountInWords(3, 0) + u'\'');
    // Slots 9 and 11 must be absent, not just empty.
    EXPECT_FALSE(f.contains(9));
    EXPECT_FALSE(f.contains(11));
    EXPECT_EQ(run.settings.selectionFormula, QStringLiteral("{SP.SPId} = %1").arg(sale));
    // The main report selects the sale while its subreport selects the purchase bill, so the two
    // ids must not be swapped.
    EXPECT_EQ(run.settings.subreportName, QStringLiteral("SubRptPurBill"));
    EXPECT_EQ(run.settings.subreportSelection, QStringLiteral("{SP.SPId} = %1").arg(purchase));
    EXPECT_EQ(produce(run), QString());

    // Another template gets no copy caption; kind 165 always prints RPTEXTRDKV.
    execSql(session->cnSet, QStringLiteral("update PrnFrmt set FrmtName = 'RptSalCom1.rpt'"));
    EXPECT_FALSE(
        test::shownBuild(appPrompter(), [&](WriteResult& told) {
            return BuildExciseBillRun(*session, {2, sale, purchase, 0, {}}, kScreen, 0, told);
        }).settings.formulas.contains(12));
    EXPECT_EQ(
        test::shownBuild(
            appPrompter(),
            [&](WriteResult& told) {
                return BuildExciseBillRun(*session, {165, sale, purchase, 0, {}}, kScreen, 0, told);
            })
            .settings.formulas.value(12),
        QStringLiteral("Copies = 'Orignal for buyer'"));
}

// --- RptQuotBill

TEST_F(DocumentRunTest, QuotationWithoutAGraphicFormatSaysWhereToSetIt) {
    // Screen and file output both need a graphic template, so both stop with the same message when
    // kind 77 has none.
    for (const PrintOutput& out :
         {kScreen, PrintOutput{OutputDestination::File, PrinterMode::None, {}}}) {
        const PrintRun run = test::shownBuild(appPrompter(), [&](WriteResult& told) {
            return BuildQuotationRun(*session, {77, 1, 0}, out, told);
        });
        EXPECT_EQ(run.kind, PrintRun::Stop);
        EXPECT_EQ(run.message.text,
                  QStringLiteral("Printing format for this has not been set.\r\n\r\nGo to menu "
                                 "'Administration\\Settings & Definitions\\Document Print Format "
                                 "Definition', set the format and "
                                 "proceed."));
        EXPECT_EQ(run.message.title, QStringLiteral("Validation Message"));
    }
    // Text printing gets past that check. The layout is taken from the output itself, its fourth
    // value, and not from a format stored for the kind.
    const PrintRun text = test::shownBuild(appPrompter(), [&](WriteResult& told) {
        return BuildQuotationRun(
            *session, {77, 1, 0},
            {OutputDestination::Printer, PrinterMode::Text, {}, kQuotationText8x6}, told);
    });
    EXPECT_EQ(text.kind, PrintRun::TextLayout);
    EXPECT_EQ(text.layout, kQuotationText8x6);
}

TEST_F(DocumentRunTest, QuotationTemplatesGetTheirSlotsAndDataFiles) {
    const long long spId = standardQuotation();
    const QString Y = session->strDatDbPath, M = session->strMstDbPath;

    setTemplateFormat(77, QStringLiteral("RPTQTNNEW.RPT"));
    PrintRun run = test::shownBuild(appPrompter(), [&](WriteResult& told) {
        return BuildQuotationRun(*session, {77, spId, 1488.5}, kScreen, told);
    });
    // The third value of the request is the amount, and it reaches the template already turned
    // into words.
    EXPECT_EQ(run.settings.formulas.value(10),
              QStringLiteral("AmtInWords='") + AmountInWords(1488.5, 0) + u'\'');
    // The main report takes 13 data files. The terms subreport has a list of its own that counts
    // from 0 again, so the two maps must be kept apart.
    EXPECT_EQ(run.settings.dataFiles.size(), 13);
    EXPECT_EQ(run.settings.subreportName, QStringLiteral("subRptTerm"));
    EXPECT_EQ(run.settings.subreportSelection, QStringLiteral("{Sp.SPId} = %1").arg(spId));
    EXPECT_EQ(run.settings.subreportDataFiles, files({{0, M}, {1, Y}, {2, Y}}));
    EXPECT_EQ(produce(run), QString());
    // This text belongs to the quotation's terms, so it shows that the subreport was rendered too.
    EXPECT_TRUE(
        presenter.shown.last().lines().join(u'\n').contains(QStringLiteral("Within 2 weeks")));

    // Without the company's part captions the three-part template sets no slots 10 to 14.
    execSql(session->cnSet, QStringLiteral("update PrnFrmt set FrmtName = 'RPTQTN3PART.RPT'"));
    run = test::shownBuild(appPrompter(), [&](WriteResult& told) {
        return BuildQuotationRun(*session, {77, spId, 0}, kScreen, told);
    });
    for (int n = 10; n <= 14; ++n) EXPECT_FALSE(run.settings.formulas.contains(n)) << n;
    EXPECT_EQ(run.settings.dataFiles.value(6), Y);
    EXPECT_EQ(produce(run), QString());
    // One caption row for the company switches the slots on. Slot 9 + n carries part n: Cap1 goes
    // to slot 10 as Part1, and slot 14 carries Part5.
    insert(session->cnMst, QStringLiteral("PrdCaption"),
           {{"PrdCapId", 1}, {"NewId", companyId}, {"Cap1", "Grade"}, {"Cap2", "Size"}});
    run = test::shownBuild(appPrompter(), [&](WriteResult& told) {
        return BuildQuotationRun(*session, {77, spId, 0}, kScreen, told);
    });
    EXPECT_EQ(run.settings.formulas.value(10), QStringLiteral("Part1='Grade'"));
    // Cap5 was not stored, yet its slot is set, with an empty text.
    EXPECT_EQ(run.settings.formulas.value(14), QStringLiteral("Part5=''"));

    // The remaining quotation templates are checked just for running through without an error. The
    // update renames the format in every PrnFrmt row, so the next build picks the new template up.
    for (const char* name : {"RPTQUOTVOK.RPT", "RptQuatationSR.rpt"}) {
        execSql(session->cnSet, QStringLiteral("update PrnFrmt set FrmtName = ?"),
                {QString::fromLatin1(name)});
        EXPECT_EQ(produce(test::shownBuild(
                      appPrompter(),
                      [&](WriteResult& told) {
                          return BuildQuotationRun(*session, {77, spId, 0}, kScreen, told);
                      })),
                  QString())
            << name;
    }
}

// --- RptSO, RptSOSch, RptBom, RptStock

TEST_F(DocumentRunTest, PurchaseOrderHeadingAndWordsInCapitals) {
    setTemplateFormat(2, QStringLiteral("rptPO.rpt"));
    const PrintRun run = test::shownBuild(prompter(), [&](WriteResult& told) {
        return BuildOrderRun(*session, {2, 5, QStringLiteral("Rupees One Hundred")}, kScreen, told);
    });
    const auto& f = run.settings.formulas;
    EXPECT_EQ(f.value(8), QStringLiteral("RptHdng = 'PURCHASE ORDER'"));
    // Orders put the whole phrase in capitals and add ONLY, unlike the stock documents, which add
    // a small 'only' to the words as given.
    EXPECT_EQ(f.value(12), QStringLiteral("RIW = 'RUPEES ONE HUNDRED ONLY'"));
    EXPECT_EQ(run.settings.selectionFormula,
              QStringLiteral("{SPOrd.SPOrdId} = 5 and {SPOrd.SPOrdId} = {SPOrdDet.SPOrdId}"));
    // The subreport is limited to the same order but needs no join to the lines.
    EXPECT_EQ(run.settings.subreportSelection, QStringLiteral("{SPOrd.SPOrdId} = 5"));
    EXPECT_EQ(produce(run), QString());
    // The sales order and kind 5 have templates of their own; here they just have to run without
    // an error.
    for (auto [kind, name] : {std::pair{1, "rptSO.rpt"}, std::pair{5, "RptSLStdVatPrd8X6.rpt"}}) {
        setTemplateFormat(kind, QString::fromLatin1(name));
        EXPECT_EQ(produce(test::shownBuild(
                      prompter(),
                      [&](WriteResult& told) {
                          return BuildOrderRun(*session, {kind, 5, {}}, kScreen, told);
                      })),
                  QString())
            << name;
    }
    // Without a format for the kind.
    const PrintRun none = test::shownBuild(prompter(), [&](WriteResult& told) {
        return BuildOrderRun(*session, {7, 5, {}}, kScreen, told);
    });
    // An order kind without a format gives a message of its own, different from the one for
    // quotations.
    EXPECT_EQ(none.message.text, QStringLiteral("Please set Report File"));
}

// An order line is stored without its amount: each order print shows the
// quantity times the rate, and nothing for an open quantity.
TEST_F(DocumentRunTest, OrderPrintsShowEachLinesQuantityTimesRate) {
    const long long party = addParty(QStringLiteral("Ravi Stores"));
    const long long hammer = addProduct(QStringLiteral("Hammer"), QStringLiteral("H1"),
                                        QStringLiteral("Hammer"), {}, {}, kgUnit);
    const long long chisel = addProduct(QStringLiteral("Chisel"), QStringLiteral("C1"),
                                        QStringLiteral("Chisel"), {}, {}, kgUnit);
    for (int kind : {1, 2, 5}) {
        // Gives the orders the ids 41, 42 and 45, which the print loop below works out again as 40
        // + kind.
        const long long id = 40 + kind;
        insert(session->cnDat, QStringLiteral("SPOrd"),
               {{"SPOrdId", id},
                {"DocId", kind},
                {"NewId", companyId},
                {"OldId", yearId},
                {"ActId", party},
                {"DocNo", 1},
                {"DocDate", QDate(2023, 6, 15)},
                {"DocAmt", 2500}});
        // The braces below are evaluated from left to right, so the detail id uses sr before SrNo
        // increments it: order 41 gets details 410 and 411, numbered 1 and 2.
        int sr = 0;
        for (auto [prd, qty, rate] :
             {std::tuple{hammer, 10.0, 250.0}, std::tuple{chisel, -1.0, 40.0}})
            insert(session->cnDat, QStringLiteral("SPOrdDet"),
                   {{"SPOrdDetId", id * 10 + sr},
                    {"SPOrdId", id},
                    {"SrNo", ++sr},
                    {"PrdId", prd},
                    {"UnitId", kgUnit},
                    {"Qty", qty},
                    {"Rate", rate},
                    {"PrdAmt", 0}});
    }
    for (auto [kind, name] : {std::pair{1, "rptSO.rpt"}, std::pair{2, "rptPO.rpt"},
                              std::pair{5, "RptSLStdVatPrd8X6.rpt"}}) {
        setTemplateFormat(kind, QString::fromLatin1(name));
        const PrintRun run = test::shownBuild(prompter(), [&](WriteResult& told) {
            return BuildOrderRun(*session, {kind, 40 + kind, {}}, kScreen, told);
        });
        // The runner is used directly here, because the test wants the rendered lines themselves.
        // It is reset first and then given the run's settings.
        ReportRunner runner;
        runner.Reset();
        run.settings.applyTo(runner);
        RenderedReport out;
        ASSERT_FALSE(runner.render(&out).failed()) << name;
        const QStringList lines = out.lines();
        // Finds the first line that contains the text anywhere, not just at its start, with its
        // spaces collapsed. No match gives an empty string, which fails the checks below.
        auto lineOf = [&](const char* start) {
            for (const QString& l : lines)
                if (l.simplified().contains(QLatin1String(start))) return l.simplified();
            return QString();
        };
        EXPECT_TRUE(lineOf("Hammer").endsWith(QLatin1String("250.00 2500.00")))
            << name << ": " << lineOf("Hammer").toStdString();
        EXPECT_TRUE(lineOf("Chisel").endsWith(QLatin1String("40.00 0.00")))
            << name << ": " << lineOf("Chisel").toStdString();
        // The whole row is compared, so the total is 2500.00 + 0.00 and the open line takes
        // nothing off it.
        EXPECT_EQ(lineOf("Total"), QStringLiteral("Total 2500.00")) << name;
    }
}

TEST_F(DocumentRunTest, ScheduleAndBillOfMaterialRunTheirFixedTemplates) {
    // No template format is set in this test: the schedule and the bill of material do not look
    // one up for the kind.
    const PrintRun schedule = BuildScheduleRun(*session, {2, 3}, kScreen);
    EXPECT_EQ(schedule.settings.formulas.value(8),
              QStringLiteral("RptHdng = 'PURCHASE ORDER SCHEDULE'"));
    EXPECT_EQ(produce(schedule), QString());

    const PrintRun bom = BuildBomRun(*session, {7}, kScreen);
    EXPECT_EQ(bom.settings.subreportName, QStringLiteral("BOM3"));
    // The subreport's selection ties the BOM3 rows to the one BOM1 record asked for.
    EXPECT_EQ(bom.settings.subreportSelection,
              QStringLiteral("{BOM1.BOM1Id} = 7 and {BOM1.BOM1Id} = {BOM3.BOM1Id}"));
    EXPECT_EQ(produce(bom), QString());
}

TEST_F(DocumentRunTest, FailingScheduleIsReportedAndTheDialogGoesOn) {
    // A kind without the schedule template: the run fails at the runner.
    const PrintRun run = BuildScheduleRun(*session, {3, 3}, kScreen);
    ReportRunner runner;
    // Building the run raised no error; the failure comes out when it is carried out. The false
    // result tells the caller that printing failed, and the message is shown under the title
    // passed in.
    EXPECT_FALSE(CarryOutPrintRun(run, runner, prompter(), {}, printingFailureText,
                                  QStringLiteral("Information Message")));
    ASSERT_EQ(prompter().shown().size(), 1);
    // The start of the message is enough: the caption and error number are fixed there, and the
    // rest is left unchecked.
    EXPECT_TRUE(prompter().shown()[0].text.startsWith(QStringLiteral("Printing 20507 ")))
        << prompter().shown()[0].text.toStdString();
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Information Message"));
}

TEST_F(DocumentRunTest, OpeningStockSelectsTheRequestedProductsAndParty) {
    // Company and year are set to 1 so that the expected formula can be written out with plain
    // numbers.
    session->intSelNewId = 1;
    session->intSelOldId = 1;
    // The request gives the kind, the party, the product list and a stock record id. The list is
    // copied between the square brackets as it stands, and party 12 adds the ActId condition at
    // the end.
    PrintRun run = BuildStockRun(*session, {85, 12, QStringLiteral("3,7"), 0}, kScreen);
    EXPECT_EQ(
        run.settings.selectionFormula,
        QStringLiteral("{OpStk.DocId} = 85 And {OpStk.NewId} = 1 and {OpStk.OldId} = 1 and "
                       "{OpStk.RefId} = 1 and {OpStk.PrdId} in [3,7] and {OpStk.ActId} = 12"));
    EXPECT_EQ(produce(run), QString());

    // A group without products: no line, no error.
    session->intSelNewId = companyId;
    // Back to the fixture's own company and year, which the row stored below belongs to.
    session->intSelOldId = yearId;
    const long long bar = addProduct(QStringLiteral("Bright Bar EN8 25mm"), QStringLiteral("BB"),
                                     QStringLiteral("Bar"), QString(), QString(), kgUnit);
    insert(session->cnDat, QStringLiteral("OpStk"),
           {{"OpStkId", 1},
            {"NewId", companyId},
            {"OldId", yearId},
            {"DocId", 85},
            {"SrNo", 1},
            {"PrdId", bar},
            {"Qty", 5},
            {"UnitId", kgUnit},
            {"RefId", 1}});
    // Party 0 adds no ActId condition, so the formula ends with the product list. An empty list
    // becomes in [], which matches no row: the report is still shown, without the product.
    run = BuildStockRun(*session, {85, 0, QString(), 0}, kScreen);
    EXPECT_TRUE(run.settings.selectionFormula.endsWith(QStringLiteral("in []")));
    EXPECT_EQ(produce(run), QString());
    EXPECT_FALSE(presenter.shown.last().lines().join(u'\n').contains(QStringLiteral("Bright Bar")));
    // NOT in place of a list lifts the limit on products, and the same stored row is now printed.
    run = BuildStockRun(*session, {85, 0, QStringLiteral("NOT"), 0}, kScreen);
    EXPECT_EQ(produce(run), QString());
    EXPECT_TRUE(presenter.shown.last().lines().join(u'\n').contains(QStringLiteral("Bright Bar")));

    // Kind 83 reads a different table: it selects the SF1 record by the fourth value, 9, and has
    // no use for the product list.
    run = BuildStockRun(*session, {83, 0, QString(), 9}, kScreen);
    EXPECT_EQ(run.settings.selectionFormula, QStringLiteral("{SF1.SF1Id} = 9"));
    EXPECT_EQ(run.settings.formulas.value(6), QStringLiteral("RptHdng='Excess Of Stock'"));
    EXPECT_EQ(produce(run), QString());
}

}  // namespace
}  // namespace hal::test
