// The product-wise registers and the prints of one automatic-issue
// definition or order amendment: the runs they hand the report runner and
// what their templates print from a small year.
#include <gtest/gtest.h>

#include "core/session.h"
#include "platform/database.h"
#include "printing/report_runner.h"
#include "reports/definition_prints.h"
#include "reports/product_register.h"
#include "schema/schema.h"
#include "stock_movement_fixture.h"

namespace hal::test {
namespace {

// Supplies the company name and phone and the items Rod and Bar, which the register and definition
// prints look up. Tests check the run's settings as text and, where the data matters, render it
// and search the printed lines.
class ProductRegister : public StockMovementTest {
  protected:
    void SetUp() override {
        StockMovementTest::SetUp();
        session->strCompName = QStringLiteral("Shree Ganesh Traders");
        session->strCompPhone = QStringLiteral("020-2345");
        addItem(7, QStringLiteral("Rod"), 0);
        addItem(8, QStringLiteral("Bar"), 0);
    }
    // The one-digit days and months, 5 March among them, show whether dates are padded in formulas
    // and titles. Product and party are left for the test to fill in.
    ProductRegisterRequest request(ProductRegisterScreen screen, int kind) const {
        ProductRegisterRequest rq;
        rq.screen = screen;
        rq.kind = kind;
        rq.from = QDate(2017, 3, 5);
        rq.to = QDate(2017, 10, 12);
        return rq;
    }
    // Renders in memory, without a printer or a file. A failure is recorded but does not stop the
    // test, so the checks on the returned lines still run.
    QStringList rendered(const ReportRunSettings& run) {
        ReportRunner runner;
        run.applyTo(runner);
        RenderedReport out;
        const ReportError e = runner.render(&out);
        EXPECT_FALSE(e.failed()) << e.description.toStdString();
        return out.lines();
    }
};

// The formulas are compared character by character, so their uneven blanks are part of what is
// expected.
TEST_F(ProductRegister, FormulasTitlesAndTemplatesByScreenAndKind) {
    using S = ProductRegisterScreen;
    const QString company = QString::number(kCompany);
    const QString year = QString::number(session->intSelOldId);
    // One screen and kind with the ids asked for and the three strings they must give. An id of 0
    // adds no condition to the formula.
    struct Case {
        S screen;
        int kind;
        long long product, party;
        QString formula, title, file;
    };
    // The start of the period is the same in all the cases; the blank after it is not, so each
    // case adds its own.
    const QString period = QStringLiteral("{Sp.DocDate} >= date(2017,03,05)");
    const Case cases[] = {
        {S::ProductParty, 166, 7, 31,
         period +
             QStringLiteral("and {Sp.DocDate} <= date(2017,10,12) and {SP.SPId} = "
                            "{SPDet.SPId} and {SP.DocId} = 166 and {SP.NewId} = ") +
             company + QStringLiteral(" and {SP.OldId} = ") + year +
             QStringLiteral(" and {PrdMst.PrdId} = 7 And {ActMst.ActId} = 31"),
         QStringLiteral("RptTitle = 'Product wise party wise GRN - Vendor Return Report - from "
                        "05/03/2017 to 12/10/2017'"),
         QStringLiteral("rptPrdPrtyWseGRN.rpt")},
        {S::ProductGroup, 179, 0, 31,
         period +
             QStringLiteral(" and {Sp.DocDate} <= date(2017,10,12) and {SP.SPId} = "
                            "{SPDet.SPId} and {SP.DocId} in [130, 179, 181]  and "
                            "{SP.NewId} = ") +
             company,
         QStringLiteral("RptTitle ='Consumption Report - from 05/03/2017 to 12/10/2017'"),
         QStringLiteral("RptPrdGrpWse.rpt")},
        {S::ProductGroup, 161, 0, 0,
         period +
             QStringLiteral(" and {Sp.DocDate} <= date(2017,10,12) and {SP.SPId} = "
                            "{SPDet.SPId} and {SP.DocId} = 161 and {SP.NewId} = ") +
             company + QStringLiteral(" and {SP.OldId} = ") + year,
         QStringLiteral("RptTitle =' Report - from 05/03/2017 to 12/10/2017'"),
         QStringLiteral("rptPrdWseSal165.rpt")},
    };
    // The group case of kind 179 is given party 31 although its formula has no party condition,
    // which shows that the group screen ignores the party there. It also lacks the OldId condition
    // that the other two have.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ProductRegisterRequest rq = request(c.screen, c.kind);
        rq.productId = c.product;
        rq.partyId = c.party;
        const std::optional<ReportRunSettings> run = ProductRegisterRun(*session, rq);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->selectionFormula, c.formula);
        // Kind 161 has no name for the title on this screen, so a blank stands before Report.
        EXPECT_EQ(run->formulas.value(7), c.title);
        EXPECT_TRUE(run->reportFileName.endsWith(c.file));
        EXPECT_EQ(run->windowState, 2);
        EXPECT_EQ(run->formulas.value(6), QStringLiteral("CompPhone1= '020-2345'"));
        // None of these kinds redirects table 6 to another data file; an entry that is absent also
        // reads as empty.
        EXPECT_TRUE(run->dataFiles.value(6).isEmpty());
    }
    // The party screen has no template for the production kinds, the sales
    // and purchase kinds read the masters in 6 and 7.
    EXPECT_FALSE(ProductRegisterRun(*session, request(S::ProductParty, 179)));
    // The group screen can refuse as well: it gives no run for kind 172.
    EXPECT_FALSE(ProductRegisterRun(*session, request(S::ProductGroup, 172)));
    EXPECT_FALSE(
        ProductRegisterRun(*session, request(S::ProductParty, 165))->dataFiles.value(7).isEmpty());
}

// Kind 179 lists the dispatches for process, the issues to production and
// the issues with a bill together, of the company in any year; 180 only itself.
TEST_F(ProductRegister, TheConsumptionRegisterListsTheThreeIssueKinds) {
    // Each document has a quantity of its own, so a number found in the print tells which kind it
    // came from.
    struct Doc {
        int kind;
        long long product;
        double qty;
    };
    // Kind 180 is added as the odd one out: it must be missing from the consumption register and
    // appear only in its own.
    for (const Doc& d : {Doc{130, 7, 11}, Doc{179, 7, 12}, Doc{181, 8, 13}, Doc{180, 8, 14}}) {
        const long long sp = addDocument(d.kind, QDate(2017, 4, 10));
        addDocumentLine(sp, 1, d.product, d.qty, 1);
    }
    ProductRegisterRequest rq = request(ProductRegisterScreen::ProductGroup, 179);
    rq.from = QDate(2017, 4, 1);
    const QStringList lines = rendered(*ProductRegisterRun(*session, rq));
    // The decimal point is part of the search text, so a bare 11 in a date or number does not
    // count as the quantity.
    for (const char* qty : {"11.", "12.", "13."})
        EXPECT_FALSE(lines.filter(QString::fromLatin1(qty)).isEmpty()) << qty;
    EXPECT_TRUE(lines.filter(QStringLiteral("14.")).isEmpty());
    // The same request with only the kind changed, so the difference in the lines comes from the
    // kind alone.
    rq.kind = 180;
    const QStringList production = rendered(*ProductRegisterRun(*session, rq));
    EXPECT_FALSE(production.filter(QStringLiteral("14.")).isEmpty());
    EXPECT_TRUE(production.filter(QStringLiteral("12.")).isEmpty());
}

// One definition issuing Rod with a single line for Bar. The print is first refused for want of a
// file name, then built and rendered.
TEST_F(ProductRegister, AutoIssueDefinitionPrint) {
    ASSERT_TRUE(execSql(session->cnMst,
                        QStringLiteral("INSERT INTO AutoIsue1 (AI1Id, NewId, DocPref, DocNo, "
                                       "DocDate, IsuPrdId, IsuQty, IsuUnitId) VALUES (4, ?, 'AI', "
                                       "9, '2017-04-01', 7, 10, 1)"),
                        {kCompany}));
    ASSERT_TRUE(
        execSql(session->cnMst,
                QStringLiteral("INSERT INTO AutoIsue2 (AI2Id, AI1Id, SrNo, AI2PrdId, "
                               "AI2Qty, AI2UnitId, Rate) VALUES (1, 4, 1, 8, 2.5, 1, 40)")));
    PrintOutput file;
    file.destination = OutputDestination::File;
    // Output to a file with no name stops before any report is made, and the result asks for the
    // focus to go to the file name.
    const PrintRun refused = AutoIssuePrintRun(*session, 4, file);
    EXPECT_EQ(refused.kind, PrintRun::Stop);
    EXPECT_EQ(refused.message.text, QStringLiteral("Please enter correct file name."));
    EXPECT_TRUE(refused.focusFileName);

    // The default output needs no file name, so the same definition now gives a report.
    const PrintRun run = AutoIssuePrintRun(*session, 4, PrintOutput{});
    ASSERT_EQ(run.kind, PrintRun::Report);
    // The second condition joins the lines to their header; the first alone would not tie
    // AutoIsue2 to definition 4.
    EXPECT_EQ(run.settings.selectionFormula,
              QStringLiteral("{AutoIsue1.AI1Id} = 4 and {AutoIsue1.AI1Id} = {AutoIsue2.AI1Id}"));
    EXPECT_EQ(run.settings.formulas.value(7), QStringLiteral("CompPhone='020-2345'"));
    const QStringList lines = rendered(run.settings);
    EXPECT_EQ(lines.filter(QStringLiteral("Rod")).size(), 1);
    ASSERT_EQ(lines.filter(QStringLiteral("Bar")).size(), 1);
    // The quantity stored as 2.5 is printed with three decimals.
    EXPECT_TRUE(lines.filter(QStringLiteral("Bar")).first().contains(QStringLiteral("2.500")));
}

// The print format is a row of PrnFrmt in the company settings. The same call is made without and
// then with that row, to show that the format decides between a refusal and a report.
TEST_F(ProductRegister, AmendmentPrintNeedsTheCompanysFormat) {
    const QString settings = data.file(QStringLiteral("X1.sdb"));
    // The settings database is created here and put on the session, since the formats are read
    // through cnSet; it has to be open before the first run is asked for.
    ASSERT_TRUE(schema::createDatabaseFile(settings, schema::Role::CompanySettings, kCompany).ok);
    session->cnSet = openDatabase(session->connectionName(QStringLiteral("set")), settings);
    EXPECT_EQ(AmendmentPrintCaption(2), QStringLiteral("Purchase Order Amendment Report"));
    EXPECT_EQ(AmendmentPrintCaption(7), QStringLiteral("Sales Order Amendment Report"));
    WriteResult told;
    // No format exists yet, so the run stops. The reason comes back in the run's own message, not
    // through told.
    const PrintRun none = AmendmentPrintRun(*session, 2, 5, QString(), PrintOutput{}, told);
    EXPECT_EQ(none.kind, PrintRun::Stop);
    EXPECT_EQ(none.message.text, QStringLiteral("Please set Report File"));
    EXPECT_EQ(none.message.title, QStringLiteral("Validation Message"));

    // The row is for document kind 2, the kind passed to the run. Its RptHdng becomes the heading
    // of the print.
    ASSERT_TRUE(execSql(session->cnSet,
                        QStringLiteral("INSERT INTO PrnFrmt (PrnFrmtId, NewID, OldId, DocId, "
                                       "FrmtName, RptHdng, ERPDocType) VALUES (1, ?, 1, 2, "
                                       "'RptSOA.rpt', 'PO Amendment', '4')"),
                        {kCompany}));
    ASSERT_TRUE(
        execSql(cnDat, QStringLiteral("INSERT INTO SPOA (SPOAId, SPOrdId, DocId, AmdPref, AmdNo, "
                                      "AmdDate) VALUES (5, 0, 2, 'AM', 3, '2017-05-02')")));
    // 5 is the SPOAId of the amendment just inserted, and appears again in the subreport's
    // selection.
    const PrintRun run = AmendmentPrintRun(*session, 2, 5, QStringLiteral("Rupees One Hundred"),
                                           PrintOutput{}, told);
    // Shown before the assertions that can end the test, so anything told reaches the prompter;
    // the last line expects nothing there.
    told.show(prompter);
    ASSERT_EQ(run.kind, PrintRun::Report);
    EXPECT_EQ(run.settings.formulas.value(7), QStringLiteral("RptHdng = 'PO Amendment'"));
    // The amount in words is put in capitals and ONLY is added at the end.
    EXPECT_EQ(run.settings.formulas.value(8), QStringLiteral("RIW = 'RUPEES ONE HUNDRED ONLY'"));
    EXPECT_EQ(run.settings.subreportName, QStringLiteral("SubRpt"));
    EXPECT_EQ(run.settings.subreportSelection, QStringLiteral("{SPOA.SPOAId} = 5"));
    const QStringList lines = rendered(run.settings);
    EXPECT_EQ(lines.filter(QStringLiteral("PO Amendment")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("RUPEES ONE HUNDRED ONLY")).size(), 1);
    EXPECT_TRUE(prompter.texts().isEmpty());
}

}  // namespace
}  // namespace hal::test
