#include <gtest/gtest.h>

#include "core/session.h"
#include "platform/database.h"
#include "printing/report_formula.h"
#include "printing/report_runner.h"
#include "production_reports_fixture.h"
#include "reports/material_recon.h"

namespace hal::test {
namespace {

class MaterialReconTest : public ProductionReportsTest {
  protected:
    // The run with its messages shown on the test's prompter; true when a
    // report follows.
    bool fill(const MaterialReconRequest& rq, long long& run) {
        const MaterialReconFill done = FillMaterialRecon(*session, rq, run);
        done.st.show(prompter, kTitleInformative, MsgIcon::Exclamation);
        return done.st.ok;
    }
    MaterialReconRequest april(MaterialReconMode mode) const {
        MaterialReconRequest rq;
        rq.mode = mode;
        rq.partyId = kAcme;
        rq.partyName = QStringLiteral("ACME");
        rq.from = day(4, 1);
        rq.to = day(4, 30);
        return rq;
    }
    // The MR2 rows of a run under one input: kind, DocNo and the four
    // quantities, by MR2Id.
    QList<QVariantList> linesOf(long long run, long long input) const {
        return workRows(QStringLiteral("SELECT B.DocId, B.DocNo, B.QtyDsp, B.QtyCns, B.QtyRej, "
                                       "B.QtyRejCns FROM MR2 B JOIN MR1 A ON A.MR1Id = B.MR1Id "
                                       "WHERE B.RptId = ? AND A.PrdId = ? ORDER BY B.MR2Id"),
                        {run, input});
    }
    // The rows of a run in MR1 (or MR2); run 0: of every run.
    long long rowsOf(bool lines, long long run = 0) const {
        static const QString heads =
            QStringLiteral("SELECT COUNT(*) FROM MR1 WHERE RptId = ? OR ? = 0");
        static const QString details =
            QStringLiteral("SELECT COUNT(*) FROM MR2 WHERE RptId = ? OR ? = 0");
        return workRows(lines ? details : heads, {run, run}).first().first().toLongLong();
    }
};

// F's older bill lists R and X, its newer one (the one in force) R and S; a
// bill dated after the from-date counts for nothing, even inside the period.
TEST_F(MaterialReconTest, PartyModeSetsDispatchesAndRejectionsAgainstTheBillInForce) {
    addBill(1, kF, 1, day(3, 1).addYears(-1), {{kR, 1}, {kX, 2}});
    addBill(2, kF, 10, day(4, 1), {{kR, 20}, {kS, 5}});
    addBill(3, kF, 1, day(4, 3), {{kR, 100}});
    addLine({.docId = 165,
             .date = day(4, 5),
             .prdId = kF,
             .qty = 30,
             .party = kAcme,
             .docPref = QStringLiteral("SI"),
             .docNo = 12});
    addLine({.docId = 199, .date = day(4, 9), .prdId = kF, .qty = 4, .party = kAcme});
    addLine({.docId = 165, .date = day(4, 6), .prdId = kF, .qty = 99, .party = kAcme + 1});
    addLine({.docId = 170, .date = day(4, 7), .prdId = kF, .qty = 99, .party = kAcme});

    long long run = 0;
    ASSERT_TRUE(fill(april(MaterialReconMode::Party), run))
        << prompter.texts().join(u'|').toStdString();
    EXPECT_TRUE(prompter.texts().isEmpty());
    ASSERT_GT(run, 0);
    const QList<QVariantList> inputs = workRows(
        QStringLiteral("SELECT PrdId, PrdName, DocType, DocNo, Unit FROM MR1 WHERE RptId = ? "
                       "ORDER BY PrdId"),
        {run});
    ASSERT_EQ(inputs.size(), 3);
    EXPECT_EQ(inputs[0][0].toLongLong(), kS);
    EXPECT_EQ(inputs[1][1].toString(), QStringLiteral("RAW"));
    EXPECT_EQ(inputs[1][2].toString(), QStringLiteral("0"));
    EXPECT_EQ(inputs[1][3].toString(), QStringLiteral(" "));
    EXPECT_EQ(inputs[1][4].toString(), QStringLiteral("NOS"));

    struct Case {
        long long input;
        double invoiceCns, rejectedCns;
    };
    for (const Case& c : {Case{kR, 60, 8}, Case{kS, 15, 2}, Case{kX, 60, 8}}) {
        SCOPED_TRACE(c.input);
        const QList<QVariantList> lines = linesOf(run, c.input);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0][0].toInt(), 165);
        EXPECT_EQ(lines[0][1].toString(), QStringLiteral("SI12"));
        EXPECT_DOUBLE_EQ(lines[0][2].toDouble(), 30);
        EXPECT_DOUBLE_EQ(lines[0][3].toDouble(), c.invoiceCns);
        EXPECT_DOUBLE_EQ(lines[0][4].toDouble(), 0);
        EXPECT_EQ(lines[0][5].toDouble(), 0);  // not assigned
        EXPECT_EQ(lines[1][0].toInt(), 199);
        EXPECT_DOUBLE_EQ(lines[1][2].toDouble(), 0);
        EXPECT_EQ(lines[1][3].toDouble(), 0);  // not assigned
        EXPECT_DOUBLE_EQ(lines[1][4].toDouble(), 4);
        EXPECT_DOUBLE_EQ(lines[1][5].toDouble(), c.rejectedCns);
    }

    // The summary template prints the run; a second run replaces it.
    const ReportRunSettings print =
        MaterialReconReportRun(*session, april(MaterialReconMode::Party), true, run);
    EXPECT_TRUE(print.reportFileName.endsWith(QStringLiteral("RptMR1Sum.rpt")));
    EXPECT_EQ(print.selectionFormula, QStringLiteral("{MR1.RptId} = ") + QString::number(run));
    EXPECT_EQ(print.windowState, 2);  // the preview maximised
    EXPECT_EQ(print.formulas.value(7),
              QStringLiteral(
                  "RptHdng=' Material reconciliation for ACME from 01-Apr-2017 to 30-Apr-2017'"));
    ReportRunner runner;
    print.applyTo(runner);
    RenderedReport shown;
    ASSERT_FALSE(runner.render(&shown).failed());
    const QStringList raw = shown.lines().filter(QStringLiteral("RAW"));
    ASSERT_EQ(raw.size(), 1);
    EXPECT_TRUE(raw.first().contains(QStringLiteral("60.000")));
    EXPECT_TRUE(raw.first().contains(QStringLiteral("8.000")));

    ASSERT_TRUE(fill(april(MaterialReconMode::Party), run));
    EXPECT_EQ(rowsOf(false), 3);
    EXPECT_EQ(rowsOf(true), 6);
    EXPECT_EQ(rowsOf(true, run), 6);
    ASSERT_TRUE(DeleteMaterialReconRun(*session, run));
    EXPECT_EQ(rowsOf(false, run), 0);
    EXPECT_EQ(rowsOf(true, run), 0);
}

// Two windows' runs share the tables: replacing one keeps the other's rows.
TEST_F(MaterialReconTest, ReplacingARunKeepsAnotherWindowsRun) {
    addBill(1, kF, 10, day(4, 1), {{kR, 20}, {kS, 5}});
    addLine({.docId = 165, .date = day(4, 5), .prdId = kF, .qty = 30, .party = kAcme});
    long long first = 0, second = 0;
    ASSERT_TRUE(fill(april(MaterialReconMode::Party), first));
    ASSERT_TRUE(fill(april(MaterialReconMode::Party), second));
    ASSERT_TRUE(fill(april(MaterialReconMode::Party), second));
    EXPECT_EQ(rowsOf(true, first), 2);
    EXPECT_EQ(rowsOf(true), 4);
    ASSERT_TRUE(DeleteMaterialReconRun(*session, first));
    ASSERT_TRUE(fill(april(MaterialReconMode::Party), second));
    EXPECT_EQ(rowsOf(false), 2);
    EXPECT_EQ(rowsOf(true), 2);
}

// Every column of the line rows: numbered on under each input in turn, the
// lines in date order (not in the order they were entered), with the
// party, product, groups and unit of the masters and the prefix and number
// each trimmed.
TEST_F(MaterialReconTest, LineRowsCarryTheMastersAndAreNumberedByInputThenDate) {
    addMainGroup(7, QStringLiteral("FINISHED GOODS"));
    addNamedGroup(70, 7, QStringLiteral("FG"));
    ASSERT_TRUE(execSql(session->cnMst,
                        QStringLiteral("UPDATE PrdMst SET PrdGrpId = 70 WHERE PrdId = ?"), {kF}));
    addBill(1, kF, 2, day(4, 1), {{kS, 1}, {kR, 3}});
    addLine({.docId = 165,
             .date = day(4, 9),
             .prdId = kF,
             .qty = 4,
             .rate = 7.5,
             .party = kAcme,
             .docPref = QStringLiteral(" SI "),
             .docNo = 9});
    const QString plain = QString::number(
        addLine({.docId = 161, .date = day(4, 5), .prdId = kF, .qty = 6, .party = kAcme}));

    long long run = 0;
    ASSERT_TRUE(fill(april(MaterialReconMode::Party), run));
    const QList<QVariantList> heads = workRows(
        QStringLiteral("SELECT MR1Id, PrdId FROM MR1 WHERE RptId = ? ORDER BY MR1Id"), {run});
    ASSERT_EQ(heads.size(), 2);
    EXPECT_EQ(heads[0][1].toLongLong(), kS);  // inputs in id order
    const QList<QVariantList> rows = workRows(
        QStringLiteral("SELECT MR2Id, MR1Id, DocType, DocId, substr(DocDate, 1, 10), DocNo, "
                       "PartyName, PrdName, PrdId, GrpId, GrpMnId, Unit, Rate, QtyCns FROM MR2 "
                       "WHERE RptId = ? ORDER BY rowid"),
        {run});
    ASSERT_EQ(rows.size(), 4);
    const long long first = rows[0][0].toLongLong();
    struct Expected {
        int head, docId;
        QString date, docNo;
        double rate, consumed;
    };
    const Expected expected[] = {
        {0, 161, QStringLiteral("2017-04-05"), plain, 0, 3},
        {0, 165, QStringLiteral("2017-04-09"), QStringLiteral("SI9"), 7.5, 2},
        {1, 161, QStringLiteral("2017-04-05"), plain, 0, 9},
        {1, 165, QStringLiteral("2017-04-09"), QStringLiteral("SI9"), 7.5, 6},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QVariantList& r = rows[i];
        const Expected& e = expected[i];
        EXPECT_EQ(r[0].toLongLong(), first + i);
        EXPECT_EQ(r[1].toLongLong(), heads[e.head][0].toLongLong());
        EXPECT_EQ(r[2].toString(), QStringLiteral("0"));
        EXPECT_EQ(r[3].toInt(), e.docId);
        EXPECT_EQ(r[4].toString(), e.date);
        EXPECT_EQ(r[5].toString(), e.docNo);
        EXPECT_EQ(r[6].toString(), QStringLiteral("ACME"));
        EXPECT_EQ(r[7].toString(), QStringLiteral("FINISHED"));
        EXPECT_EQ(r[8].toLongLong(), kF);
        EXPECT_EQ(r[9].toLongLong(), 70);
        EXPECT_EQ(r[10].toLongLong(), 7);
        EXPECT_EQ(r[11].toString(), QStringLiteral("NOS"));
        EXPECT_DOUBLE_EQ(r[12].toDouble(), e.rate);
        EXPECT_DOUBLE_EQ(r[13].toDouble(), e.consumed);
    }
}

// A party named with an apostrophe reaches the heading whole.
TEST_F(MaterialReconTest, TheHeadingKeepsANameWithAnApostrophe) {
    MaterialReconRequest rq = april(MaterialReconMode::Party);
    rq.partyName = QStringLiteral("D'Souza & Sons");
    const std::optional<ReportFormulaValue> v =
        parseReportFormulaValue(MaterialReconReportRun(*session, rq, false, 4).formulas.value(7));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->value,
              QStringLiteral(" Material reconciliation for D'Souza & Sons from 01-Apr-2017 to "
                             "30-Apr-2017"));
}

TEST_F(MaterialReconTest, AnEmptyPeriodTellsTheModesMessageAndWritesNothing) {
    addBill(1, kF, 10, day(4, 1), {{kR, 20}});
    addLine({.docId = 165, .date = day(5, 5), .prdId = kF, .qty = 30, .party = kAcme});
    struct Case {
        MaterialReconMode mode;
        QStringList texts;
    };
    const QString none = QStringLiteral(
        "There is no product from the selected groups. Rerport for all products will be "
        "displayed.");
    for (const Case& c :
         {Case{MaterialReconMode::Party,
               {QStringLiteral("Nothing has been dispatched to ACME from 01-Apr-2017 to "
                               "30-Apr-2017")}},
          Case{MaterialReconMode::InHouse,
               {none, QStringLiteral("There is no production of inhouse material from "
                                     "01-Apr-2017 to 30-Apr-2017")}}}) {
        prompter.clear();
        long long run = 0;
        EXPECT_FALSE(fill(april(c.mode), run));
        EXPECT_EQ(prompter.texts(), c.texts);
        EXPECT_EQ(prompter.titles().last(), QStringLiteral("Informtive message"));
        EXPECT_EQ(run, 0);
    }
    EXPECT_TRUE(workRows(QStringLiteral("SELECT 1 FROM MR1"), {}).isEmpty());
}

// In house the production receipts of every product (no group chosen) are
// set against the bills with their rejected quantity; a bill that makes
// nothing (OpQty 0) is named once and leaves its lines without consumption.
// A receipt without a party and an input no longer in the masters get empty
// names.
TEST_F(MaterialReconTest, InHouseRunsSetProductionWithItsRejectionsAgainstTheBills) {
    constexpr long long kGone = 99;
    addBill(1, kF, 2, day(4, 1), {{kR, 3}});
    addBill(2, kS, 0, day(4, 1), {{kR, 1}, {kGone, 1}});
    addLine({.docId = 180, .date = day(4, 5), .prdId = kF, .qty = 10, .qty2 = 2});
    addLine({.docId = 182, .date = day(4, 6), .prdId = kS, .qty = 5});
    addLine({.docId = 182, .date = day(4, 7), .prdId = kS, .qty = 6});
    addLine({.docId = 165, .date = day(4, 8), .prdId = kF, .qty = 50, .party = kAcme});

    long long run = 0;
    MaterialReconRequest rq = april(MaterialReconMode::InHouse);
    ASSERT_TRUE(fill(rq, run));
    ASSERT_EQ(prompter.texts().size(), 2);
    EXPECT_EQ(prompter.texts().first(), kNoGroupProductsText);
    EXPECT_EQ(prompter.titles().first(), kTitleInformative);
    EXPECT_TRUE(prompter.texts().last().contains(QStringLiteral("B2 of SEMI")));
    const QList<QVariantList> lines = linesOf(run, kR);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0][0].toInt(), 180);
    EXPECT_DOUBLE_EQ(lines[0][2].toDouble(), 10);
    EXPECT_DOUBLE_EQ(lines[0][3].toDouble(), 15);
    EXPECT_DOUBLE_EQ(lines[0][4].toDouble(), 2);
    EXPECT_DOUBLE_EQ(lines[0][5].toDouble(), 3);
    for (int i : {1, 2}) {
        EXPECT_EQ(lines[i][0].toInt(), 182);
        EXPECT_TRUE(lines[i][3].isNull() || lines[i][3].toDouble() == 0);
    }
    EXPECT_EQ(workRows(QStringLiteral("SELECT DocType FROM MR2 WHERE RptId = ?"), {run})
                  .first()
                  .first()
                  .toString(),
              QStringLiteral("RPRD"));
    struct Name {
        const char* sql;
        QVariantList values;
    };
    for (const Name& n :
         {Name{"SELECT PartyName FROM MR2 WHERE RptId = ?", {run}},
          Name{"SELECT PrdName FROM MR1 WHERE RptId = ? AND PrdId = ?", {run, kGone}}}) {
        const char* what = n.sql;
        const QList<QVariantList> names = workRows(QString::fromLatin1(n.sql), n.values);
        ASSERT_FALSE(names.isEmpty()) << what;
        for (const QVariantList& name : names) {
            EXPECT_FALSE(name.first().isNull()) << what;
            EXPECT_EQ(name.first().toString(), QString()) << what;
        }
    }

    // A main group narrows the production to its products.
    addMainGroup(7, QStringLiteral("FINISHED GOODS"));
    addNamedGroup(70, 7, QStringLiteral("FG"));
    ASSERT_TRUE(execSql(session->cnMst,
                        QStringLiteral("UPDATE PrdMst SET PrdGrpId = 70 WHERE "
                                       "PrdId = ?"),
                        {kF}));
    rq.finished.mainId = 7;
    prompter.clear();
    ASSERT_TRUE(fill(rq, run));
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(linesOf(run, kR).size(), 1);
    EXPECT_EQ(rowsOf(true), 1);
}

}  // namespace
}  // namespace hal::test
