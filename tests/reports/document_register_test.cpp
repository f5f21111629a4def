// The document registers and the sales register: who opens which register
// under which caption and template, the selection formula each screen
// writes, the rows the templates read from a small year of receipt notes,
// dispatch notes and invoices, and the printed files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/session.h"
#include "golden.h"
#include "platform/database.h"
#include "printing/print_run_shown.h"
#include "printing/report_data.h"
#include "printing/report_runner.h"
#include "reports/document_register.h"
#include "stock_movement_fixture.h"

namespace hal::test {
namespace {

// Checks the registers at three depths: the text of the settings built from a request, the rows a
// template fetches with those settings, and the printed file. SetUp seeds the company, items and
// accounts; documents come only from addYear, which a test calls itself before it reads rows or
// prints. A test starts from april(), adds a party, product or output, and passes the request to
// RegisterReportRun, whose settings go to rowsOf or ProduceReport. The menu table is checked
// without the fixture. Expected rows and golden files rest on the ids, names, dates and quantities
// seeded here, so they have to change together.
class DocumentRegister : public StockMovementTest {
  protected:
    // The base SetUp has to run first, because the lines after it already use the session and its
    // masters connection.
    void SetUp() override {
        StockMovementTest::SetUp();
        // These values come back in the company formulas, such as "CompName= 'Shree Ganesh
        // Traders'". No phone is set, which is why the formula test expects an empty phone slot.
        session->strCompName = QStringLiteral("Shree Ganesh Traders");
        session->strCompAdd1 = QStringLiteral("12 Mill Road");
        session->strCompCity = QStringLiteral("Pune");
        session->strCompPin = QStringLiteral("411001");
        addItem(7, QStringLiteral("Rod"), 0);
        addItem(8, QStringLiteral("Bar"), 0);
        // The two group types separate the account lists: accounts 31 and 32 go into the PRTY
        // group and 33 into the SALE group, so the party list must leave 33 out.
        ASSERT_TRUE(execSql(session->cnMst,
                            QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, ActGrpType) "
                                           "Values (901, ?, 'PRTY'), (902, ?, 'SALE')"),
                            {kCompany, kCompany}));
        // Bharat Steel was last saved in an earlier year.
        ASSERT_TRUE(execSql(session->cnMst,
                            QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, "
                                           "ActGrpId) Values (31, ?, 1, 'ACME', 901), (32, ?, 0, "
                                           "'Bharat Steel', 901), (33, ?, 1, 'Sales A/c', 902)"),
                            {kCompany, kCompany, kCompany}));
    }

    // One document line. Sales and dispatch lines give only product, quantity and rate; receipt
    // lines give quantity and rate as 0 and fill the last two fields instead.
    struct Line {
        long long prdId;
        double qty, rate, received = 0, rejected = 0;
    };
    // Creates the header through the fixture, then updates the columns that addDocument is not
    // given here. The party and custId are separate values, and custId stays 0 unless passed.
    // Failures are reported with EXPECT because the fatal ASSERT macros cannot be used in a
    // function that returns a value.
    long long document(int kind, const QDate& date, const char* prefix, int no, long long party,
                       const QList<Line>& lines, long long custId = 0, int company = kCompany) {
        const long long spId = addDocument(kind, date, party);
        EXPECT_TRUE(execSql(cnDat,
                            QStringLiteral("Update SP set DocPref = ?, DocNo = ?, CustId = ?, "
                                           "NewId = ? where SPId = ?"),
                            {QString::fromLatin1(prefix), no, custId, company, spId}));
        int srNo = 0;
        for (const Line& l : lines) {
            // The number is raised before use, so lines count from 1 and the update below finds
            // exactly the line just added by its document and SrNo.
            addDocumentLine(spId, ++srNo, l.prdId, l.qty, l.rate);
            // Qty3 is the accepted rest: 10 received with 1 rejected stores 9.
            EXPECT_TRUE(execSql(cnDat,
                                QStringLiteral("Update SPDet set UnitId = 1, Qty1 = ?, Qty2 = ?, "
                                               "Qty3 = ? where SPId = ? and SrNo = ?"),
                                {l.received, l.rejected, l.received - l.rejected, spId, srNo}));
        }
        return spId;
    }
    // Two receipt notes of three lines, dispatch notes inside and outside
    // April and of another company, and two invoices.
    void addYear() {
        // The three receipt lines end up with a Qty3 of 9, 5 and 18.
        document(125, day(4, 5), "GR", 1, 31, {{7, 0, 0, 10, 1}, {8, 0, 0, 5, 0}});
        document(125, day(4, 12), "GR", 2, 32, {{7, 0, 0, 20, 2}});
        document(128, day(4, 8), "DC", 1, 31, {{7, 4, 0}});
        document(128, day(4, 20), "DC", 2, 32, {{8, 6, 0}, {7, 2, 0}});
        document(128, day(5, 5), "DC", 3, 31, {{7, 1, 0}});
        // Kind, date and party all fit an April request for party 31, so only the company
        // condition can keep this note out of the rows.
        document(128, day(4, 9), "DC", 9, 31, {{7, 50, 0}}, 0, kCompany + 1);
        // The invoices pass the account twice, as party and as custId, since the summary screen
        // filters on the customer while other screens filter on the party.
        document(165, day(4, 10), "SI", 1, 31, {{7, 3, 100}}, 31);
        document(165, day(4, 15), "SI", 2, 32, {{8, 2, 50.5}}, 32);
    }

    // Leaves party, product and output at their defaults, which means no filter on either; a test
    // sets what it needs on the returned copy.
    RegisterRequest april(RegisterScreen screen, int kind) const {
        RegisterRequest rq;
        rq.screen = screen;
        rq.kind = kind;
        rq.from = day(4, 1);
        rq.to = day(4, 30);
        return rq;
    }
    // "prefix/number product quantity" of each row the run's template reads.
    QStringList rowsOf(const ReportRunSettings& run) {
        // Loads the template and fetches its data with the run's own formula and data files but
        // prints nothing, so a wrong selection shows up as a wrong list of rows.
        WriteResult why;
        const std::optional<ReportTemplate> t = loadReportTemplate(run.reportFileName, why);
        EXPECT_TRUE(t) << why.message().toStdString();
        // The expectation above does not stop the function, so it must leave here before the empty
        // optional is dereferenced.
        if (!t) return {};
        ReportInputs in;
        in.selectionFormula = run.selectionFormula;
        in.formulas = run.formulas;
        in.dataFiles = run.dataFiles;
        ReportDataSource source;
        ReportDataRows rows;
        ReportError e;
        EXPECT_TRUE(source.fetch(*t, in, &rows, &e)) << e.description.toStdString();
        QStringList out;
        const int pref = rows.indexOf({QStringLiteral("SP"), QStringLiteral("DocPref")});
        const int no = rows.indexOf({QStringLiteral("SP"), QStringLiteral("DocNo")});
        // This index is negative for a template that does not read the product name, as with the
        // sales summary; its rows then read "SI/1" instead of "SI/1 Rod".
        const int prd = rows.indexOf({QStringLiteral("PrdMst"), QStringLiteral("PrdName")});
        // Rows keep the order in which they were fetched, so the comparisons in the tests also
        // check the sorting.
        for (const QVariantList& r : rows.rows)
            out << r[pref].toString() + u'/' + r[no].toString() +
                       (prd >= 0 ? u' ' + r[prd].toString() : QString());
        return out;
    }
    // Goes through the same settings a printed register uses, so the selection formula is tested
    // by its effect as well as by its text.
    QStringList rowsOf(const RegisterRequest& rq) {
        return rowsOf(RegisterReportRun(*session, rq));
    }
};

// The menu's rows: caption, the kind's name in the title and the template.
TEST(RegisterTable, EachKindAndScreenGivesItsCaptionNameAndTemplate) {
    using S = RegisterScreen;
    // An empty menuItem or name is an expected value, not a field to skip: kind 259 has no menu
    // item, and kinds 209, 228 and 259 have no name for the title.
    struct Row {
        int kind;
        S screen;
        const char* menuItem;
        const char* caption;
        const char* name;
        const char* file;
    };
    // Texts are compared letter for letter, odd spellings included. Templates can be shared: kinds
    // 173 and 128 both use rptPrtyWseDC164.rpt, though on different screens.
    const Row rows[] = {
        {125, S::DateWise, "mnuGRN1DtWise3", "GRN - Non Retunable report - Date wise.",
         "GRN - Non-Returnable", "rptGRNReport.rpt"},
        {172, S::ProductWise, "mnuGRNPrcPrd3", "GRN - For process - Procuct wise.",
         "GRN - For process", "rptPrdWseGRN.rpt"},
        {126, S::Summary, "mnuGRN2Sum3", "GRN - Process Return - Summary", "GRN - Returnable",
         "rptGRNSummary.rpt"},
        {173, S::PartyWise, "mnu41Prt3", "GDN Process Return - Party Wise", "GDN - Process Return",
         "rptPrtyWseDC164.rpt"},
        {156, S::Summary, "mnu5Sum3", "GDN Rejection Report - Summary", "GDN - Rejection",
         "rptSummary.rpt"},
        {209, S::DateWise, "mnuIsuDeptDt2", "Issue to department - Date Wise", "",
         "rptIssuDept.rpt"},
        {179, S::ProductWise, "mnuIPDt3", "Issue to Production - Product wise",
         "Issue To Production", "RptIRPPrdWse.rpt"},
        {180, S::Summary, "mnuRPSum3", "Receive from production - Summary",
         "Receive From Production", "RptIRPSummary.rpt"},
        {228, S::PartyWise, "mnuSalLabP2", "Sales Labour Charges - Party Wise", "",
         "rptPrtyWseSal165.rpt"},
        {170, S::DateWise, "mnuDT2", "Purchase Report - General", "Purchase Voucher",
         "rptPurReportDCL.rpt"},
        {170, S::ProductWise, "mnuPurPrd2", "Purchase Report - Product Wise", "Purchase Voucher",
         "rptPrdWsePurDCL.rpt"},
        {259, S::Summary, "", "Sales Commercial - Summary", "", "rptSummarySal165.rpt"},
        {128, S::PartyProductWise, "mnuPrtPrd3", "GDN - Party wise product wise register.",
         "GDN - Sales", "rptPrtyWseDC164.rpt"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        const std::optional<RegisterOpening> o = RegisterOpeningOf(r.kind, r.screen);
        // Stops the test before the optional is dereferenced below.
        ASSERT_TRUE(o);
        EXPECT_EQ(o->menuItem, QString::fromLatin1(r.menuItem));
        EXPECT_EQ(o->caption, QString::fromLatin1(r.caption));
        EXPECT_EQ(RegisterKindName(r.kind, r.screen), QString::fromLatin1(r.name));
        EXPECT_EQ(RegisterTemplate(r.kind, r.screen), QString::fromLatin1(r.file));
    }
    // The sales items and the production kinds on the party screens.
    EXPECT_EQ(RegisterOpeningOf(0, S::Summary)->menuItem, QStringLiteral("mnuSR2"));
    // The production kinds have no party-wise menu entry, and the name is empty there too,
    // although kind 179 has one on the product screen.
    EXPECT_FALSE(RegisterOpeningOf(179, S::PartyWise));
    EXPECT_EQ(RegisterKindName(179, S::PartyWise), QString());
    EXPECT_EQ(RegisterKindName(173, S::PartyProductWise), QString());
    EXPECT_EQ(RegisterKindName(170, S::PartyProductWise), QStringLiteral("Purchase Voucher"));
    // The template choices of the sales kinds, and kinds without a template.
    EXPECT_EQ(RegisterTemplate(161, S::DateWise, true), QStringLiteral("rptSalReport165Cust.rpt"));
    // The two flags are positional: the third argument picks the "Cust" template and the fourth
    // the "No" template, which a request selects through byDocNumbers.
    EXPECT_EQ(RegisterTemplate(165, S::Summary, false, true),
              QStringLiteral("rptSummarySal165No.rpt"));
    // An empty name means that the kind has no template on that screen.
    EXPECT_EQ(RegisterTemplate(172, S::PartyProductWise), QString());
    EXPECT_EQ(RegisterTemplate(228, S::PartyProductWise), QString());
    EXPECT_EQ(RegisterTemplate(0, S::DateWise), QString());
    EXPECT_EQ(RegisterTemplate(209, S::PartyWise), QString());

    // Every kind a menu opens has its template on that screen, shipped and
    // readable (the variants too).
    for (const RegisterOpening& o : RegisterOpenings()) {
        // Kind 0 stands for the sales menu items and has no template of its own, so the two sales
        // kinds are tried in its place.
        const QList<int> kinds = o.kind == 0 ? QList<int>{161, 165} : QList<int>{o.kind};
        for (int kind : kinds)
            for (bool variant : {false, true}) {
                // Both flags get the same value, so each kind is loaded with neither set and with
                // both set.
                const QString file = RegisterTemplate(kind, o.screen, variant, variant);
                WriteResult why;
                EXPECT_TRUE(loadReportTemplate(file, why))
                    << o.caption.toStdString() << ": " << why.message().toStdString();
            }
    }
    WriteResult why;
    EXPECT_TRUE(loadReportTemplate(kSalesRegisterTemplate, why)) << why.message().toStdString();
}

// Takes one request per screen and compares the settings as text. Blanks and letter case count,
// and they differ between screens: the party-wise formula has no blank before its first "and",
// while the date-wise one has two before its second.
TEST_F(DocumentRegister, FormulasTitlesAndDataFilesAsEachScreenWritesThem) {
    // Two different values, so that a swap of company and year would show in the formula.
    session->intSelNewId = 1;
    session->intSelOldId = 2;
    using S = RegisterScreen;
    const QString mst = session->strMstDbPath, dat = session->strDatDbPath;

    ReportRunSettings run = RegisterReportRun(*session, april(S::DateWise, 125));
    EXPECT_EQ(run.selectionFormula,
              "{Sp.docdate} >= date(2017,04,01) and {Sp.docdate} <= date(2017,04,30)  and "
              "{SP.NewId} = 1 and {SP.OldId} = 2 and {SP.DocId} = 125 and {SP.SPId} = "
              "{SPDet.SPId}");
    // Slot 7 holds the title. It writes dates as day/month/year, while the selection formula
    // writes date(year,month,day).
    EXPECT_EQ(run.formulas.value(7),
              "RptTitle = 'Date Wise GRN - Non-Returnable Report - from 01/04/2017 to 30/04/2017'");
    EXPECT_TRUE(run.reportFileName.endsWith(QStringLiteral("/rptGRNReport.rpt")));
    EXPECT_EQ(run.formulas.value(1), "CompName= 'Shree Ganesh Traders'");
    EXPECT_EQ(run.formulas.value(6), "CompPhone1= ''");
    EXPECT_EQ(run.dataFiles.value(0), dat);
    EXPECT_EQ(run.dataFiles.value(5), mst);
    // The slot must be absent here, which is not the same as the present but empty slot of the
    // party-wise run further down.
    EXPECT_FALSE(run.dataFiles.contains(6));
    EXPECT_EQ(run.windowState, 2);

    // The party of a production document, on the production kinds only.
    RegisterRequest rq = april(S::DateWise, 179);
    // The id goes into the selection formula and the name into the title.
    rq.partyId = 31;
    rq.partyName = QStringLiteral("ACME");
    run = RegisterReportRun(*session, rq);
    EXPECT_TRUE(run.selectionFormula.endsWith("= {SPDet.SPId} and {SP.Act1Id} = 31"));
    EXPECT_TRUE(run.formulas.value(7).endsWith(" to 30/04/2017 for the party ACME'"));
    // The request still carries party 31, but a kind outside production ignores it on the
    // date-wise screen.
    rq.kind = 125;
    EXPECT_FALSE(RegisterReportRun(*session, rq).selectionFormula.contains("Act1Id"));
    // Kind 209 has an empty name, so the blanks on either side of it meet: "Date Wise" and
    // "Report" stand two blanks apart.
    EXPECT_EQ(RegisterReportRun(*session, april(S::DateWise, 209)).formulas.value(7),
              "RptTitle = 'Date Wise  Report - from 01/04/2017 to 30/04/2017'");
    // 165 and 170 read the masters file in slots 6 and 7 as well.
    run = RegisterReportRun(*session, april(S::DateWise, 165));
    EXPECT_EQ(run.dataFiles.value(7), mst);

    rq = april(S::PartyWise, 173);
    // The party-wise screen filters on {ActMst.ActId} rather than {SP.Act1Id}, and its title names
    // no party.
    rq.partyId = 31;
    run = RegisterReportRun(*session, rq);
    EXPECT_EQ(run.selectionFormula,
              "{Sp.DocDate} >= date(2017,04,01)and {Sp.DocDate} <= date(2017,04,30) and "
              "{SP.SPId} = {SPDet.SPId} and {SP.DocId} = 173 and {SP.NewId} = 1 and {SP.OldId} = "
              "2 and {ActMst.ActId} = 31");
    EXPECT_EQ(run.formulas.value(7),
              "RptTitle = 'Party Wise GDN - Process Return Report - from "
              "01/04/2017 to 30/04/2017'");
    // The contains check is needed because value() also returns an empty string for a slot that
    // was never set.
    EXPECT_TRUE(run.dataFiles.contains(6));
    EXPECT_EQ(run.dataFiles.value(6), QString());
    EXPECT_EQ(run.dataFiles.value(7), QString());
    // Same screen and party; only the kind decides whether slot 6 gets the masters path or stays
    // empty.
    rq.kind = 170;
    EXPECT_EQ(RegisterReportRun(*session, rq).dataFiles.value(6), mst);

    rq = april(S::PartyProductWise, 128);
    rq.partyId = 31;
    rq.productId = 7;
    run = RegisterReportRun(*session, rq);
    // The product condition comes before the party condition and is joined by "And" with a capital
    // letter.
    EXPECT_TRUE(run.selectionFormula.endsWith(
        "{SP.OldId} = 2 and {PrdMst.PrdId} = 7 And {ActMst.ActId} = 31"));
    EXPECT_TRUE(run.formulas.value(7).startsWith(
        "RptTitle = 'Party wise product wise GDN - Sales Report - from "));
    EXPECT_TRUE(run.reportFileName.endsWith("/rptPrtyWseDC164.rpt"));

    rq = april(S::Summary, 165);
    // Changes the template only; the title still gives the period by dates.
    rq.byDocNumbers = true;
    rq.partyId = 31;
    run = RegisterReportRun(*session, rq);
    EXPECT_TRUE(run.reportFileName.endsWith("/rptSummarySal165No.rpt"));
    // The summary filters on the customer recorded in the document, a third column after the
    // Act1Id and ActId of the other screens.
    EXPECT_TRUE(run.selectionFormula.endsWith("{SPDet.SPId} and {SP.CustId} = 31"));
    EXPECT_EQ(run.formulas.value(7),
              "RptTitle = ' Sales Invoice Summary Report - from 01/04/2017 to 30/04/2017'");

    // The sales register names no company or year.
    PrintOutput toFile{OutputDestination::File, PrinterMode::None, QStringLiteral("sr.txt")};
    run = SalesRegisterReportRun(*session, day(4, 1), day(4, 30), 31, toFile);
    EXPECT_EQ(run.selectionFormula,
              "{SP.DocId} = 165 and {SP.DocDate} >= date(2017,04,01) and {SP.DocDate} <= "
              "date(2017,04,30) and {SP.Act1Id} = 31 and {SP.SPId} = {SPDet.SPId}");
    EXPECT_EQ(run.destination, ReportDestination::File);
    EXPECT_EQ(run.printFileName, "sr.txt");
    // Slots are numbered differently in this report: 7 is the phone, where the document registers
    // keep their title.
    EXPECT_EQ(run.formulas.value(7), "CompPhone=''");
    EXPECT_EQ(run.dataFiles.size(), 4);
    // A template that is not there: its path after two carriage returns.
    run.reportFileName = QDir(session->dataFolder()).filePath(QStringLiteral("Missing.rpt"));
    // Earlier messages are dropped, because the whole list is compared below and must hold just
    // this one.
    prompter.clear();
    ReportRunner runner;
    EXPECT_FALSE(ProduceReport(runner, run, prompter, SalesRegisterFailureText, kTitleInformation));
    EXPECT_EQ(prompter.texts(),
              QStringList(QStringLiteral("Following file is missing.\r\r") + run.reportFileName));
}

// Runs the formulas against the seeded documents. It keeps the session's own company and year,
// unlike the formula test, because the documents have to match them.
TEST_F(DocumentRegister, TemplatesReadTheKindsLinesOfThePeriodCompanyAndYear) {
    addYear();
    using S = RegisterScreen;
    // Date-wise: the dispatch notes of April of this company, each line once.
    EXPECT_EQ(rowsOf(april(S::DateWise, 128)), QStringList({"DC/1 Rod", "DC/2 Bar", "DC/2 Rod"}));

    RegisterRequest rq = april(S::PartyWise, 128);
    // Party 31 also has a May note and one of another company; period and company remove both and
    // leave DC/1.
    rq.partyId = 31;
    EXPECT_EQ(rowsOf(rq), QStringList({"DC/1 Rod"}));
    rq = april(S::ProductWise, 128);
    // The filter works on lines, not whole documents: DC/2 also has a Rod line, which must not
    // appear.
    rq.productId = 8;
    EXPECT_EQ(rowsOf(rq), QStringList({"DC/2 Bar"}));
    rq = april(S::PartyProductWise, 128);
    // With no party set, product 7 is listed for both parties; adding party 32 below narrows it to
    // one line.
    rq.productId = 7;
    EXPECT_EQ(rowsOf(rq), QStringList({"DC/1 Rod", "DC/2 Rod"}));
    rq.partyId = 32;
    EXPECT_EQ(rowsOf(rq), QStringList({"DC/2 Rod"}));

    // The summary's customer is the one the invoice recorded: a dispatch
    // note records none and never matches.
    rq = april(S::Summary, 165);
    rq.partyId = 31;
    EXPECT_EQ(rowsOf(rq), QStringList({"SI/1"}));
    rq.kind = 128;
    EXPECT_EQ(rowsOf(rq), QStringList());

    // The sales labour kind reads the sales template without the last two
    // data files.
    EXPECT_EQ(rowsOf(april(S::PartyWise, 228)), QStringList());
    // The order follows the product, so Bar from SI/2 comes before Rod from SI/1.
    EXPECT_EQ(rowsOf(april(S::ProductWise, 165)), QStringList({"SI/2 Bar", "SI/1 Rod"}));

    // The sales register, of all parties or one.
    const PrintOutput screen;
    // Party 0 means all parties.
    EXPECT_EQ(rowsOf(SalesRegisterReportRun(*session, day(4, 1), day(4, 30), 0, screen)),
              QStringList({"SI/1 Rod", "SI/2 Bar"}));
    EXPECT_EQ(rowsOf(SalesRegisterReportRun(*session, day(4, 1), day(4, 30), 32, screen)),
              QStringList({"SI/2 Bar"}));
}

// Prints the receipt registers through the whole path and compares the written bytes with stored
// files, so a change to the seeded receipts or to the layout changes the expected files too.
TEST_F(DocumentRegister, ReceiptNoteRegistersPrintToTextFiles) {
    addYear();
    struct Case {
        RegisterScreen screen;
        const char* file;
    };
    for (const Case& c : {Case{RegisterScreen::DateWise, "register_grn_datewise.txt"},
                          Case{RegisterScreen::Summary, "register_grn_summary.txt"}}) {
        RegisterRequest rq = april(c.screen, 125);
        // The output file and the golden file share one name.
        rq.output = {OutputDestination::File, PrinterMode::None, QString::fromLatin1(c.file)};
        ReportRunner runner;
        // A failed run ends the test here, before a file that was not written could be compared.
        ASSERT_TRUE(ProduceReport(runner, RegisterReportRun(*session, rq), prompter,
                                  RegisterFailureText, kTitleInformative));
        expectGolden(QString::fromLatin1(c.file), readFileBytes(runner.writtenFile()));
    }
}

TEST_F(DocumentRegister, ListsAndNameLookUps) {
    // Keeps the order of the list, so the alphabetical sorting is checked along with the content.
    auto names = [](const QList<RegisterChoice>& list) {
        QStringList out;
        for (const RegisterChoice& c : list) out << c.name;
        return out;
    };
    // Every account, whichever year last saved it; the party list keeps the
    // party group types.
    EXPECT_EQ(names(RegisterAccounts(*session)),
              QStringList({"ACME", "Bharat Steel", "Sales A/c"}));
    EXPECT_EQ(names(RegisterPartyAccounts(*session)), QStringList({"ACME", "Bharat Steel"}));
    EXPECT_EQ(names(RegisterProducts(*session)), QStringList({"Bar", "Rod"}));
    // Look-up ignores letter case and surrounding blanks.
    EXPECT_EQ(FindRegisterParty(*session, QStringLiteral("  acme ")), 31);
    // Look-up covers all accounts, so it finds 33 although the party list leaves it out.
    EXPECT_EQ(FindRegisterParty(*session, QStringLiteral("Sales A/c")), 33);
    // A name that matches no account gives 0, here one with an apostrophe in it.
    EXPECT_EQ(FindRegisterParty(*session, QStringLiteral("O'Brien")), 0);
    EXPECT_EQ(FindRegisterProduct(*session, QStringLiteral("rod")), 7);
}

TEST_F(DocumentRegister, PeriodCheckOfTheDateWiseAndPartyScreens) {
    // The expected message and the name of the control to focus; an empty focus means that none is
    // named.
    struct Case {
        QDate from, to;
        const char* text;
        const char* focus;
    };
    // The year is checked before the order of the dates: in the third row the end lies before the
    // start, yet the year message is expected. That row also shows that an end date before the
    // year points at the start date control, while one after the year points at the end date
    // control.
    const Case cases[] = {
        {day(3, 31).addYears(-1), day(4, 30), "Out of financial year.", "dtpStartDate"},
        {day(4, 1), day(4, 1).addYears(1), "Out of financial year.", "dtpEndDate"},
        {day(4, 1), day(3, 31).addYears(-1), "Out of financial year.", "dtpStartDate"},
        {day(4, 30), day(4, 1), "From Date Should not be Greater than To Date", ""},
    };
    for (const Case& c : cases) {
        const std::optional<Refusal> r = CheckRegisterPeriod(*session, c.from, c.to);
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(r->message.text, QString::fromLatin1(c.text));
        EXPECT_EQ(r->focus, QString::fromLatin1(c.focus)) << c.text;
    }
    // An accepted period returns no refusal.
    EXPECT_FALSE(CheckRegisterPeriod(*session, day(4, 1), day(4, 30)));
}

}  // namespace
}  // namespace hal::test
