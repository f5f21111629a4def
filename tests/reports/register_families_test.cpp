// The rejection and order registers, the consumption report and the
// bill-of-material reports: the formulas and titles each run hands the report
// runner, the rows the templates read from a small year, and the printed
// rejection register and consumption detail.
#include <gtest/gtest.h>

#include <QDir>

#include "core/session.h"
#include "golden.h"
#include "platform/database.h"
#include "printing/print_run_shown.h"
#include "printing/report_data.h"
#include "printing/report_runner.h"
#include "reports/bom_report.h"
#include "reports/consumption.h"
#include "reports/document_register.h"
#include "stock/stock_sums.h"
#include "stock_movement_fixture.h"

namespace hal::test {
namespace {

// Adds parties, products and company details to the stock movement fixture, with helpers that
// store documents and rates and read a run back through its own template. The tests can so check
// both the text of a selection formula and the rows it really picks.
class RegisterFamilies : public StockMovementTest {
  protected:
    // The base class goes first, because the session and its connections are used right after it.
    // The products 7 and 8 and the parties 31 and 32 are named by these numbers in the tests. A
    // failed ASSERT here keeps googletest from running the test body.
    void SetUp() override {
        StockMovementTest::SetUp();
        session->strCompName = QStringLiteral("Shree Ganesh Traders");
        session->strCompAdd1 = QStringLiteral("12 Mill Road");
        session->strCompCity = QStringLiteral("Pune");
        session->strCompPin = QStringLiteral("411001");
        addItem(7, QStringLiteral("Rod"), 0);
        addItem(8, QStringLiteral("Bar"), 0);
        ASSERT_TRUE(execSql(session->cnMst,
                            QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName) "
                                           "Values (31, ?, 1, 'ACME'), (32, ?, 1, 'Bharat Steel')"),
                            {kCompany, kCompany}));
    }

    // A document of the kind with lines of (product, quantity, received,
    // rejected); the accepted quantity is the difference.
    struct Line {
        long long prdId;
        // The defaults let a consumption line be written as {7, 10}, while a receipt line such as
        // {8, 0, 10, 2} fills all four.
        double qty, received = 0, rejected = 0;
    };
    // Stores the header first, then gives it prefix and number, then adds the lines one by one.
    // The checks are EXPECT and not ASSERT because a function that returns a value cannot use
    // googletest's fatal assertions.
    long long document(int kind, const QDate& date, const char* prefix, int no, long long party,
                       const QList<Line>& lines) {
        const long long spId = addDocument(kind, date, party);
        EXPECT_TRUE(execSql(cnDat,
                            QStringLiteral("Update SP set DocPref = ?, DocNo = ? where SPId = ?"),
                            {QString::fromLatin1(prefix), no, spId}));
        // Serial numbers run from 1 in the order of the list. The tests that swap two lines with 3
        // - SrNo depend on this.
        int srNo = 0;
        for (const Line& l : lines) {
            addDocumentLine(spId, ++srNo, l.prdId, l.qty, 0);
            // The line just inserted is found again by document and serial number. For {8, 0, 10,
            // 2} this writes Qty1 = 10, Qty2 = 2 and Qty3 = 8.
            EXPECT_TRUE(execSql(cnDat,
                                QStringLiteral("Update SPDet set UnitId = 1, Qty1 = ?, Qty2 = ?, "
                                               "Qty3 = ? where SPId = ? and SrNo = ?"),
                                {l.received, l.rejected, l.received - l.rejected, spId, srNo}));
        }
        return spId;
    }
    // Stores a rate that holds from the given date, for the fixture's company unless another is
    // named. A failed ASSERT leaves this helper only; the calling test goes on.
    void weightedRate(long long prdId, const QDate& date, double rate, int company = kCompany) {
        ASSERT_TRUE(execSql(cnDat,
                            QStringLiteral("Insert into WTRate (WTRId, NewId, WTDate, PrdId, "
                                           "BalQty, WTRate) Values (?, ?, ?, ?, 0, ?)"),
                            {nextKey(QStringLiteral("WTRate"), QStringLiteral("WTRId")), company,
                             stock::isoDate(date), prdId, rate}));
    }

    // Leaves the product and party filters unset, so a test that wants them sets them on the
    // returned request.
    RegisterRequest april(RegisterScreen screen, RegisterFamily family, int kind) const {
        RegisterRequest rq;
        rq.screen = screen;
        rq.family = family;
        rq.kind = kind;
        rq.from = day(4, 1);
        rq.to = day(4, 30);
        return rq;
    }
    // The rows the run's template reads, each as the given fields joined by blanks.
    QStringList rowsOf(const ReportRunSettings& run, const QList<ReportField>& fields) {
        // Follows the path of a real report up to the data and stops before printing: the run
        // names the template, and its selection formula, formulas and data files go to the data
        // source.
        WriteResult why;
        const std::optional<ReportTemplate> t = loadReportTemplate(run.reportFileName, why);
        EXPECT_TRUE(t) << why.message().toStdString();
        // Keeps the empty optional from being dereferenced. The empty list could pass for a report
        // without rows, but the EXPECT above has already failed the test.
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
        for (const QVariantList& r : rows.rows) {
            QStringList cells;
            // QList::value gives an empty QVariant for an index out of range, so a field that is
            // not among the fetched columns shows as an empty cell instead of stopping the test.
            for (const ReportField& f : fields) cells << r.value(rows.indexOf(f)).toString();
            out << cells.join(u' ');
        }
        return out;
    }
    // Each row becomes the document number and the rejected quantity, so "1 2" means document 1
    // with 2 rejected.
    QStringList documentRows(const RegisterRequest& rq) {
        return rowsOf(RegisterReportRun(*session, rq),
                      {{QStringLiteral("SP"), QStringLiteral("DocNo")},
                       {QStringLiteral("SPDet"), QStringLiteral("Qty2")}});
    }
    // Builds a run and reads it back under the same id. runId_ outlives the call, so the next
    // build meets the id of the previous one and can replace its rows. A prdId of 0 takes in every
    // product.
    QList<ConsumptionRow> consumption(const QDate& from, const QDate& to, long long prdId = 0) {
        WriteResult st = BuildConsumptionRun(*session, from, to, prdId, runId_);
        EXPECT_TRUE(st) << st.error.description.toStdString();
        QList<ConsumptionRow> rows;
        EXPECT_TRUE(ReadConsumptionRun(*session, runId_, rows, st));
        return rows;
    }
    // The consumption year: rates of Rod from 10 and 15 April; an issue
    // before the first rate, a dispatch for process and an issue after each
    // change, and an issue to a department.
    void addConsumptionYear() {
        // Taken together, these give the issue of 5 April no rate, the dispatch of 12 April 12.0
        // and the issue of 20 April 13.5. The rate of 99 would show up on the first of them if
        // companies were mixed.
        weightedRate(7, day(4, 10), 12.0);
        weightedRate(7, day(4, 15), 13.5);
        weightedRate(7, day(4, 1), 99.0, kCompany + 1);  // another company's rate never counts
        document(179, day(4, 5), "IP", 7, 0, {{7, 10}});
        document(130, day(4, 12), "DP", 3, 31, {{7, 6}});
        document(179, day(4, 20), "IP", 8, 0, {{7, 4}});
        // The department issue is of kind 209, which the consumption report leaves out; it is here
        // to prove that.
        document(209, day(4, 21), "ID", 1, 0, {{7, 3}});
    }
};

TEST_F(RegisterFamilies, RejectionRunsAddTheRejectedQuantityAndNameRejections) {
    // Both numbers go as they are into the selection formulas below, as SP.NewId and SP.OldId.
    session->intSelNewId = 1;
    session->intSelOldId = 2;
    using S = RegisterScreen;
    const RegisterFamily rej = RegisterFamily::Rejections;
    ReportRunSettings run = RegisterReportRun(*session, april(S::DateWise, rej, 125));
    EXPECT_EQ(run.selectionFormula,
              "{Sp.docdate} >= date(2017,04,01) and {Sp.docdate} <= date(2017,04,30)  and "
              "{SP.NewId} = 1 and {SP.OldId} = 2 and {SP.DocId} = 125 and {SP.SPId} = "
              "{SPDet.SPId} And {SpDet.Qty2} > 0");
    EXPECT_EQ(run.formulas.value(7),
              "RptTitle = 'Date Wise Rejection Report - from 01/04/2017 to 30/04/2017'");
    EXPECT_TRUE(run.reportFileName.endsWith("/rptGRNReport.rpt"));
    // Presence is checked apart from the value, because value() gives an empty text for an absent
    // key too.
    EXPECT_TRUE(run.dataFiles.contains(7));
    EXPECT_EQ(run.dataFiles.value(7), QString());

    run = RegisterReportRun(*session, april(S::Summary, rej, 125));
    // The texts are compared exactly, so the blank after the opening quote belongs to the title.
    EXPECT_EQ(run.formulas.value(7),
              "RptTitle = ' Rejection Summary Report - from 01/04/2017 to 30/04/2017'");
    EXPECT_TRUE(run.reportFileName.endsWith("/rptGRNSummary.rpt"));
    EXPECT_FALSE(run.dataFiles.contains(6));

    struct Case {
        S screen;
        const char* title;
        const char* file;
    };
    for (const Case& c :
         {Case{S::PartyProductWise,
               "RptTitle = 'Party Wise Rejecton Report - from 01/04/2017 to 30/04/2017'",
               "/rptPrtyPrdWseGRN.rpt"},
          Case{S::ProductPartyWise,
               "RptTitle = 'Product Wise Rejection Report - from 01/04/2017 to 30/04/2017'",
               "/rptPrdPrtyWseGRN.rpt"}}) {
        // With both filters set, the product condition comes before the party condition, and both
        // follow the one on the rejected quantity.
        RegisterRequest rq = april(c.screen, rej, 125);
        rq.productId = 7;
        rq.partyId = 31;
        run = RegisterReportRun(*session, rq);
        EXPECT_EQ(run.selectionFormula,
                  "{Sp.DocDate} >= date(2017,04,01)and {Sp.DocDate} <= date(2017,04,30) and "
                  "{SP.SPId} = {SPDet.SPId} and {SP.DocId} = 125 and {SP.NewId} = 1 and "
                  "{SP.OldId} = 2 And {SpDet.Qty2} > 0 and {PrdMst.PrdId} = 7 And "
                  "{ActMst.ActId} = 31");
        EXPECT_EQ(run.formulas.value(7), QString::fromLatin1(c.title));
        EXPECT_TRUE(run.reportFileName.endsWith(QLatin1String(c.file)));
    }
    RegisterRequest rq = april(S::PartyWise, rej, 125);
    // Only the party is set, so its condition follows the rejected quantity directly, with no
    // product condition between them.
    rq.partyId = 32;
    EXPECT_TRUE(RegisterReportRun(*session, rq)
                    .selectionFormula.endsWith("And {SpDet.Qty2} > 0 and {ActMst.ActId} = 32"));
    EXPECT_EQ(RegisterOpeningOf(125, S::ProductPartyWise, rej)->menuItem,
              QStringLiteral("mnuGRNRetPrdPrt3"));
    EXPECT_EQ(RegisterFormName(S::ProductPartyWise, rej), QStringLiteral("RptRejPrdPrtyWse"));
}

TEST_F(RegisterFamilies, RejectionTemplatesReadOnlyTheRejectedLinesOfKind125) {
    // Of these documents a single line qualifies, the one of product 8 with 2 rejected. Document 2
    // has no rejects, document 3 is of another kind and document 4 lies in May.
    document(125, day(4, 5), "GR", 1, 31, {{7, 0, 10, 0}, {8, 0, 10, 2}, {7, 0, 5, 0}});
    document(125, day(4, 6), "GR", 2, 32, {{7, 0, 4, 0}});
    document(126, day(4, 7), "GR", 3, 31, {{7, 0, 6, 1}});
    document(125, day(5, 2), "GR", 4, 31, {{7, 0, 6, 1}});
    using S = RegisterScreen;
    const RegisterFamily rej = RegisterFamily::Rejections;
    for (S screen : {S::DateWise, S::Summary, S::PartyWise, S::ProductWise, S::PartyProductWise,
                     S::ProductPartyWise}) {
        // Names the screen by its number in a failure message, since the six screens share one
        // expectation.
        SCOPED_TRACE(int(screen));
        EXPECT_EQ(documentRows(april(screen, rej, 125)), QStringList({"1 2"}));
    }
    // The filters: the one line is Bar's, of ACME.
    RegisterRequest rq = april(S::ProductPartyWise, rej, 125);
    // Product 7 is in document 1 as well, but with nothing rejected, so the filter leaves no row.
    rq.productId = 7;
    EXPECT_EQ(documentRows(rq), QStringList());
    rq.productId = 8;
    rq.partyId = 31;
    EXPECT_EQ(documentRows(rq), QStringList({"1 2"}));
    // The same register of receipt notes lists every line.
    EXPECT_EQ(documentRows(april(S::DateWise, RegisterFamily::Documents, 125)).size(), 4);
}

TEST_F(RegisterFamilies, OrderRunsReadTheOrdersOfTheirKind) {
    const long long po = addOrder(day(4, 3), 2);
    addOrderLine(po, 1, 7, 5, 20);
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Update SPOrd set DocPref = 'PO', DocNo = 1, ActId = 31 "
                                       "where SPOrdId = ?"),
                        {po}));
    // Dated on the last day of the period, so the product wise run further down also proves that
    // the end date is included.
    const long long so = addOrder(day(4, 30), 1);
    addOrderLine(so, 1, 8, 2, 50);
    // A purchase order one day after the period; it must not appear beside the order of 3 April.
    addOrderLine(addOrder(day(5, 1), 2), 1, 8, 9, 1);
    using S = RegisterScreen;
    const RegisterFamily ord = RegisterFamily::Orders;
    const QList<ReportField> fields{{QStringLiteral("SPOrd"), QStringLiteral("SPOrdId")},
                                    {QStringLiteral("PrdMst"), QStringLiteral("PrdName")}};
    EXPECT_EQ(rowsOf(RegisterReportRun(*session, april(S::DateWise, ord, 2)), fields),
              QStringList({QString::number(po) + " Rod"}));
    EXPECT_EQ(rowsOf(RegisterReportRun(*session, april(S::ProductWise, ord, 1)), fields),
              QStringList({QString::number(so) + " Bar"}));
    // The order belongs to party 31, so asking for 32 must give no rows.
    RegisterRequest rq = april(S::PartyWise, ord, 2);
    rq.partyId = 32;
    EXPECT_EQ(rowsOf(RegisterReportRun(*session, rq), fields), QStringList());

    // Changed only after the rows have been read, because both numbers enter the selection formula
    // that picks the orders.
    session->intSelNewId = 1;
    session->intSelOldId = 2;
    ReportRunSettings run = RegisterReportRun(*session, april(S::DateWise, ord, 2));
    EXPECT_EQ(run.selectionFormula,
              "{SPOrd.DocDate} >= date(2017,04,01) And {SPOrd.DocDate} <= date(2017,04,30)  And "
              "{SPOrd.NewId} = 1 And {SPOrd.OldId} = 2 And {SPOrd.DocId} = 2 And "
              "{SPOrd.SPOrdId} = {SPOrdDet.SPOrdId}");
    // Order titles write the dates with dashes and have no blank before the equals sign, unlike
    // the rejection titles with their slashes.
    EXPECT_EQ(run.formulas.value(7),
              "RptTitle= 'Date Wise Purchase Order report - from 01-04-2017 to 30-04-2017'");
    EXPECT_TRUE(run.reportFileName.endsWith("/RptPOReportDCL.rpt"));
    EXPECT_EQ(run.dataFiles.size(), 5);
    EXPECT_EQ(run.dataFiles.value(4), session->strMstDbPath);
    rq = april(S::ProductWise, ord, 1);
    rq.productId = 8;
    run = RegisterReportRun(*session, rq);
    EXPECT_TRUE(run.selectionFormula.endsWith("{SPOrdDet.SPOrdId} and {PrdMst.PrdId} = 8"));
    EXPECT_TRUE(run.formulas.value(7).startsWith("RptTitle= 'Product Wise Sales Order report"));

    // Each kind's caption and template, shipped and readable.
    struct Case {
        int kind;
        S screen;
        const char* caption;
        const char* file;
    };
    // Caption and template are looked up by kind and screen together: the same screen has another
    // template for purchase orders (2) than for sales orders (1).
    for (const Case& c :
         {Case{2, S::DateWise, "Purchase Order Report General", "RptPOReportDCL.rpt"},
          Case{2, S::ProductWise, "Purchse Order Product wise", "rptPrdWsePO.rpt"},
          Case{2, S::PartyWise, "Purchase Order Party Wise", "RptPoPrtyDCL.rpt"},
          Case{1, S::DateWise, "Sales Order Report General", "rptSOReport.rpt"},
          Case{1, S::PartyWise, "Sales Order Party Wise", "rptPrtyWseSO.rpt"},
          Case{1, S::ProductWise, "Sales Order Product Wise", "rptPrdWseSO.rpt"}}) {
        EXPECT_EQ(RegisterOpeningOf(c.kind, c.screen, ord)->caption,
                  QString::fromLatin1(c.caption));
        EXPECT_EQ(OrderRegisterTemplate(c.kind, c.screen), QString::fromLatin1(c.file));
        WriteResult why;
        // Here the loader gets the bare file name, whereas rowsOf hands it the full name from a
        // run; it has to find the template either way.
        EXPECT_TRUE(loadReportTemplate(QString::fromLatin1(c.file), why))
            << why.message().toStdString();
    }
}

TEST_F(RegisterFamilies, ConsumptionTakesTheNewestRateOnOrBeforeEachLine) {
    addConsumptionYear();
    const QList<ConsumptionRow> rows = consumption(day(4, 1), day(4, 30));
    // The rate is 0 where no rate of the company is old enough: the issue of 5 April comes before
    // the first one, of 10 April. The dispatch of the 12th takes that one, and the issue of the
    // 20th the one of the 15th.
    EXPECT_EQ(rows, QList<ConsumptionRow>({{day(4, 5), QStringLiteral("IP7"), 7, 10, 0},
                                           {day(4, 12), QStringLiteral("DP3"), 7, 6, 12.0},
                                           {day(4, 20), QStringLiteral("IP8"), 7, 4, 13.5}}));
    // A line on the day of a rate takes that day's rate; a period of one day
    // has its lines; another product's lines stay out.
    document(179, day(4, 10), "IP", 9, 0, {{7, 1}, {8, 2}});
    EXPECT_EQ(consumption(day(4, 10), day(4, 10), 7),
              QList<ConsumptionRow>({{day(4, 10), QStringLiteral("IP9"), 7, 1, 12.0}}));
    // The same day without a product filter brings both lines of IP9.
    EXPECT_EQ(consumption(day(4, 10), day(4, 10)).size(), 2);
    EXPECT_TRUE(consumption(day(6, 1), day(6, 30)).isEmpty());
    // A new run replaces the window's previous one.
    QSqlQuery q(session->cnWork);
    // The last build was for June and found no lines. The table is empty now, so a build clears
    // the previous rows even when it has none to put in their place.
    ASSERT_TRUE(q.exec(QStringLiteral("Select count(*) from Cons")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);

    // The settings need no stored rows: Cons is empty at this point, and 4 is simply the id passed
    // in.
    const ReportRunSettings run =
        ConsumptionReportRun(*session, 4, day(4, 1), day(4, 30), false, PrintOutput{});
    EXPECT_EQ(run.selectionFormula, "{Cons.ConsId} = 4");
    EXPECT_EQ(run.formulas.value(7),
              "RptTitle='Consumption report from 01-Apr-2017 To 30-Apr-2017'");
    EXPECT_EQ(run.formulas.value(4), "CompCity= 'Pune'");
    EXPECT_TRUE(run.reportFileName.endsWith("/RptCons.rpt"));
    // Entry 0 is the work database, where the run's rows are, and entry 3 the master database.
    EXPECT_EQ(run.dataFiles.value(0), session->strWorkDbPath);
    EXPECT_EQ(run.dataFiles.value(3), session->strMstDbPath);
    EXPECT_TRUE(ConsumptionReportRun(*session, 4, day(4, 1), day(4, 30), true, PrintOutput{})
                    .reportFileName.endsWith("/RptConsSum.rpt"));
}

// A rate row stamped with a time counts from its own day, the later of two
// rows of one day wins, and each product keeps to its own rows.
TEST_F(RegisterFamilies, ConsumptionRatesCountFromTheirDayWhateverTheirTime) {
    addConsumptionYear();
    // Two rates fall on 20 April at different hours and one on the day after. The rate of 20 would
    // show if a later day were let in, and the one of product 8 if products were mixed.
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into WTRate (WTRId, NewId, WTDate, PrdId, BalQty, "
                                       "WTRate) Values (90, ?, '2017-04-20 09:00:00', 7, 0, 14), "
                                       "(91, ?, '2017-04-20 17:30:00', 7, 0, 14.25), "
                                       "(92, ?, '2017-04-21', 7, 0, 20), "
                                       "(93, ?, '2017-04-01', 8, 0, 5)"),
                        {kCompany, kCompany, kCompany, kCompany}));
    document(179, day(4, 20), "IP", 10, 0, {{8, 2}});
    const QList<ConsumptionRow> rows = consumption(day(4, 20), day(4, 20));
    // IP8 takes 14.25, the rate of 17:30, because the document date has no time and the whole day
    // counts. Bar takes its own rate of 1 April.
    EXPECT_EQ(rows, QList<ConsumptionRow>({{day(4, 20), QStringLiteral("IP8"), 7, 4, 14.25},
                                           {day(4, 20), QStringLiteral("IP10"), 8, 2, 5.0}}));
}

// Lines of both kinds on one day come in the order their documents were
// entered, and a document's lines in their serial order.
TEST_F(RegisterFamilies, ConsumptionListsOneDaysKindsInEntryOrder) {
    document(130, day(4, 8), "DP", 4, 31, {{7, 1}});
    const long long issue = document(179, day(4, 8), "IP", 11, 0, {{7, 2}, {8, 3}});
    document(130, day(4, 8), "DP", 5, 31, {{8, 4}});
    // 3 - SrNo turns serials 1 and 2 into 2 and 1, so Bar now comes first although its line was
    // stored second. This tells serial order from the order of insertion.
    ASSERT_TRUE(
        execSql(cnDat, QStringLiteral("Update SPDet set SrNo = 3 - SrNo where SPId = ?"), {issue}));
    // The two kinds alternate as DP4, IP11, DP5. Reading one kind after the other would put both
    // dispatches together. No rates are stored in this test, hence the zeros.
    EXPECT_EQ(consumption(day(4, 8), day(4, 8)),
              QList<ConsumptionRow>({{day(4, 8), QStringLiteral("DP4"), 7, 1, 0},
                                     {day(4, 8), QStringLiteral("IP11"), 8, 3, 0},
                                     {day(4, 8), QStringLiteral("IP11"), 7, 2, 0},
                                     {day(4, 8), QStringLiteral("DP5"), 8, 4, 0}}));
}

// A period with documents of one kind only: its lines in date, entry and
// serial order with their rates, as when both kinds are there.
TEST_F(RegisterFamilies, ConsumptionOfAPeriodWithOneKindOnly) {
    addConsumptionYear();
    // The dispatch gets two lines, swapped below, so that serial order is tested for a period with
    // a single kind as well.
    const long long dispatch = document(130, day(4, 13), "DP", 6, 31, {{7, 2}, {8, 5}});
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Update SPDet set SrNo = 3 - SrNo where SPId = ?"),
                        {dispatch}));
    // Only dispatches lie between 11 and 14 April. Rod's rate of 12.0 dates from 10 April, before
    // the period begins, and Bar has no rate at all.
    EXPECT_EQ(consumption(day(4, 11), day(4, 14)),
              QList<ConsumptionRow>({{day(4, 12), QStringLiteral("DP3"), 7, 6, 12.0},
                                     {day(4, 13), QStringLiteral("DP6"), 8, 5, 0},
                                     {day(4, 13), QStringLiteral("DP6"), 7, 2, 12.0}}));
    // Only the issue of 20 April counts. The department issue of the 21st lies within the period
    // but is not of a reported kind.
    EXPECT_EQ(consumption(day(4, 16), day(4, 25)),
              QList<ConsumptionRow>({{day(4, 20), QStringLiteral("IP8"), 7, 4, 13.5}}));
}

// One product's lines through a month of rates, in date order: lines
// between the same two rates, a line on a rate's day, a jump over many
// rates, and a product whose rate rows include one dated by a number (which
// SQLite orders before every text).
TEST_F(RegisterFamilies, ConsumptionFollowsOneProductsRatesThroughTheMonth) {
    // Rod gets a rate on each even day from 2 to 24 April, 101 up to 112, so the rate of day 2 * d
    // is 100 + d.
    for (int d = 1; d <= 12; ++d) weightedRate(7, day(4, 2 * d), 100 + d);
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into WTRate (WTRId, NewId, WTDate, PrdId, BalQty, "
                                       "WTRate) Values (90, ?, 20170401, 8, 0, 1), (91, ?, "
                                       "'2017-04-10', 8, 0, 2), (92, ?, '2017-04-15', 8, 0, 3)"),
                        {kCompany, kCompany, kCompany}));
    // For example, 13 April takes Rod's rate of the 12th, 106, and 30 April the last one, 112. Bar
    // stays at 0 until its rate of 10 April; the rate 1 of the row dated by a number is never
    // expected.
    const struct {
        int day, no;
        double rate7, rate8;
    } cases[] = {{1, 1, 0, 0},    {3, 2, 101, 0},   {3, 3, 101, 0},  {4, 4, 102, 0},
                 {5, 5, 102, 0},  {13, 6, 106, 2},  {14, 7, 107, 2}, {14, 8, 107, 2},
                 {15, 9, 107, 3}, {24, 10, 112, 3}, {30, 11, 112, 3}};
    QList<ConsumptionRow> expected;
    for (const auto& c : cases) {
        // Each document has one line of either product, so the lookup has to switch between the
        // two rate histories at every line. Rod comes first in the expected rows because its
        // serial number is 1.
        document(179, day(4, c.day), "IP", c.no, 0, {{7, 1}, {8, 1}});
        expected << ConsumptionRow{day(4, c.day), QStringLiteral("IP%1").arg(c.no), 7, 1, c.rate7}
                 << ConsumptionRow{day(4, c.day), QStringLiteral("IP%1").arg(c.no), 8, 1, c.rate8};
    }
    EXPECT_EQ(consumption(day(4, 1), day(4, 30)), expected);
}

TEST_F(RegisterFamilies, RejectionRegisterAndConsumptionPrintToTextFiles) {
    document(125, day(4, 5), "GR", 1, 31, {{7, 0, 10, 0}, {8, 0, 10, 2}, {7, 0, 5, 0}});
    // The fraction makes the printed register show a rejected quantity that is not whole.
    document(125, day(4, 12), "GR", 2, 32, {{7, 0, 20, 2.5}});
    RegisterRequest rq = april(RegisterScreen::DateWise, RegisterFamily::Rejections, 125);
    rq.output = {OutputDestination::File, PrinterMode::None, QStringLiteral("rejection.txt")};
    ReportRunner runner;
    // ASSERT stops the test here if printing fails, so that the comparison below does not read a
    // file that was not written.
    ASSERT_TRUE(ProduceReport(runner, RegisterReportRun(*session, rq), prompter,
                              MissingFileOrPrintingFailure, kTitleInformation));
    expectGolden(QStringLiteral("register_rejection_datewise.txt"),
                 readFileBytes(runner.writtenFile()));

    addConsumptionYear();
    // Called for its effect, not its result: it leaves the rows under runId_, and both the detail
    // and the summary print from them.
    consumption(day(4, 1), day(4, 30));
    struct Case {
        bool summary;
        const char* file;
    };
    // One runner serves all three reports, so writtenFile() has to be read right after each run.
    for (const Case& c :
         {Case{false, "consumption_detail.txt"}, Case{true, "consumption_summary.txt"}}) {
        const PrintOutput out{OutputDestination::File, PrinterMode::None,
                              QString::fromLatin1(c.file)};
        ASSERT_TRUE(ProduceReport(
            runner, ConsumptionReportRun(*session, runId_, day(4, 1), day(4, 30), c.summary, out),
            prompter, MissingFileOrPrintingFailure, kTitleInformation));
        expectGolden(QString::fromLatin1(c.file), readFileBytes(runner.writtenFile()));
    }
}

TEST_F(RegisterFamilies, BillOfMaterialReports) {
    session->intSelNewId = 1;
    session->intSelOldId = 2;
    // Product 0 means no filter: the formula holds the NewId condition alone, without the OldId
    // set above.
    ReportRunSettings run = BomRawMaterialReportRun(*session, 0, PrintOutput{});
    EXPECT_EQ(run.selectionFormula, " {BOM1.NewId} = 1");
    EXPECT_EQ(run.formulas.value(7), "RptTitle = 'BOM Report Raw Material wise'");
    EXPECT_EQ(run.dataFiles.size(), 4);
    // The product filter applies to the raw material of the bill's lines (IPPrdId), not to the
    // product the bill makes.
    EXPECT_EQ(BomRawMaterialReportRun(*session, 7, PrintOutput{}).selectionFormula,
              " {BOM1.NewId} = 1 and {BOM2.IPPrdId} = 7");

    const QDate from(2024, 4, 5), to(2024, 4, 9);
    run = ProductionBomRegisterRun(*session, 181, from, to, PrintOutput{});
    EXPECT_EQ(run.selectionFormula,
              "{Sp.DocDate} >= date(2024,04,05)and {Sp.DocDate} <= date(2024,04,09) and "
              "{SP.DocId} = 181 and {SP.NewId} = 1 and {SP.OldId} = 2");
    // The title depends on the document kind: 181 is headed as an issue to production, and 182
    // below as a receipt from it.
    EXPECT_EQ(run.formulas.value(5),
              "RptHead='Issue to Production (Bom) Report 05-Apr-2024 To 09-Apr-2024'");
    EXPECT_FALSE(run.formulas.contains(3));
    EXPECT_EQ(run.formulas.value(2), "CompAdd= '12 Mill Road'");
    EXPECT_EQ(run.dataFiles.value(4), session->strMstDbPath);
    EXPECT_EQ(run.dataFiles.value(1), session->strDatDbPath);
    run = ProductionBomRegisterRun(*session, 182, from, to,
                                   {OutputDestination::File, PrinterMode::None, "bom"});
    EXPECT_TRUE(run.formulas.value(5).startsWith("RptHead='Recive From Production (Bom) Report "));
    // The name was given without an extension, and the settings add ".Txt" for file output.
    EXPECT_EQ(run.printFileName, "bom.Txt");
}

TEST_F(RegisterFamilies, BillOfMaterialTemplatesReadTheirRows) {
    // The bills below are stored under kCompany, and the raw material report selects by this
    // number.
    session->intSelNewId = kCompany;
    // Bill 1 makes Bar and bill 2 makes Rod. Bill 3 also makes Bar but belongs to company 9 and
    // must stay out.
    ASSERT_TRUE(execSql(session->cnMst,
                        QStringLiteral("Insert into BOM1 (BOM1Id, NewId, DocPref, DocNo, DocDate, "
                                       "OPPrdId, OpQty) Values (1, ?, 'B', 1, '2017-04-01', 8, "
                                       "1), (2, ?, 'B', 2, '2017-04-01', 7, 1), (3, 9, 'B', 3, "
                                       "'2017-04-01', 8, 1)"),
                        {kCompany, kCompany}));
    ASSERT_TRUE(
        execSql(session->cnMst,
                QStringLiteral("Insert into BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty) "
                               "Values (1, 1, 1, 7, 2.5), (2, 2, 1, 8, 4), (3, 3, 1, 7, 1)")));
    // Both columns are named PrdName and differ only in the table name, IPPrd for the material
    // used and OPPrd for the product made.
    const QList<ReportField> fields{{QStringLiteral("IPPrd"), QStringLiteral("PrdName")},
                                    {QStringLiteral("OPPrd"), QStringLiteral("PrdName")}};
    // "Bar Rod" is bill 2, Bar used to make Rod. It comes before bill 1 although it was entered
    // later.
    EXPECT_EQ(rowsOf(BomRawMaterialReportRun(*session, 0, PrintOutput{}), fields),
              QStringList({"Bar Rod", "Rod Bar"}));
    // Filtering on Rod as material keeps bill 1 and drops bill 2, where Rod is the product made.
    EXPECT_EQ(rowsOf(BomRawMaterialReportRun(*session, 7, PrintOutput{}), fields),
              QStringList({"Rod Bar"}));

    // Only the first document fits the run below: the second is of kind 182, and the third is
    // dated one day after the period ends.
    document(181, day(4, 5), "IB", 1, 0, {{7, 3}});
    document(182, day(4, 5), "RB", 1, 0, {{8, 1}});
    document(181, day(4, 10), "IB", 2, 0, {{7, 9}});
    EXPECT_EQ(rowsOf(ProductionBomRegisterRun(*session, 181, day(4, 5), day(4, 9), PrintOutput{}),
                     {{QStringLiteral("SP"), QStringLiteral("DocPref")},
                      {QStringLiteral("PrdMst"), QStringLiteral("PrdName")}}),
              QStringList({"IB Rod"}));
}

}  // namespace
}  // namespace hal::test
