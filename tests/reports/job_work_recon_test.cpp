#include <gtest/gtest.h>

#include <QDir>

#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "golden.h"
#include "platform/database.h"
#include "printing/list_print.h"
#include "production_reports_fixture.h"
#include "reports/job_work_recon.h"
#include "stock/job_work.h"

namespace hal::test {
namespace {

class JobWorkReconTest : public ProductionReportsTest {
  protected:
    // ACME holds 100 R from the opening (219); 500 sent (130), 20 sent back as
    // they were (126), 300 of 310 F accepted back (126) at 3 R per 2 F.
    void processOut() {
        addBill(1, kF, 4, day(4, 1), {{kR, 1}});  // an older bill of the same pair
        addBill(2, kF, 2, day(4, 1), {{kR, 3}, {kS, 1}});
        addLine({.docId = 219, .date = day(4, 1), .prdId = kR, .qty = 100, .party = kAcme});
        addLine({.docId = 130, .date = day(4, 5), .prdId = kR, .qty = 500, .party = kAcme});
        addLine(
            {.docId = 126, .date = day(4, 10), .prdId = kR, .qty = 20, .qty3 = 20, .party = kAcme});
        addLine({.docId = 126,
                 .date = day(4, 20),
                 .prdId = kF,
                 .qty = 310,
                 .qty3 = 300,
                 .party = kAcme,
                 .docPref = QStringLiteral("GRN/"),
                 .docNo = 7});
        addLine({.docId = 130, .date = day(5, 3), .prdId = kS, .qty = 40, .party = kAcme});
        addLine(
            {.docId = 126, .date = day(5, 9), .prdId = kF, .qty = 10, .qty3 = 10, .party = kAcme});
        addLine({.docId = 130, .date = day(4, 6), .prdId = kR, .qty = 999, .party = kAcme + 1});
    }
};

TEST_F(JobWorkReconTest, ProcessOutFiguresAndDetailOfOneParty) {
    processOut();
    WriteResult read;
    const QList<ReconProduct> products =
        ReconProducts(*session, JobWorkMode::ProcessOut, kAcme, read);
    ASSERT_EQ(products.size(), 2);
    EXPECT_EQ(products[0].prdId, kS);
    EXPECT_EQ(products[1].prdId, kR);
    EXPECT_EQ(products[1].prdName, QStringLiteral("RAW"));

    const QList<ReconFigures> rows = shownRead(prompter, [&](WriteResult& st) {
        return ReconFiguresOf(*session, JobWorkMode::ProcessOut, kAcme, day(4, 1), day(4, 30), {kR},
                              cnDat, session->cnMst, st);
    });
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].prdName, QStringLiteral("RAW"));
    EXPECT_DOUBLE_EQ(rows[0].opening, 100);
    EXPECT_DOUBLE_EQ(rows[0].movement, 480);
    EXPECT_DOUBLE_EQ(rows[0].consumed, 450);
    EXPECT_DOUBLE_EQ(rows[0].balance(), 130);

    const QList<ReconDetailLine> lines = shownRead(prompter, [&](WriteResult& st) {
        return ReconDetailLines(*session, JobWorkMode::ProcessOut, kAcme, day(4, 1), day(4, 30), kR,
                                cnDat, session->cnMst, st);
    });
    ASSERT_EQ(lines.size(), 1);  // R sent back has no bill using R
    EXPECT_EQ(lines[0].docDate, day(4, 20));
    EXPECT_EQ(lines[0].docNo, QStringLiteral("GRN/7"));
    EXPECT_EQ(lines[0].prdName, QStringLiteral("FINISHED"));
    EXPECT_DOUBLE_EQ(lines[0].qty, 300);
    EXPECT_EQ(lines[0].unitName, QStringLiteral("NUMBERS"));
    EXPECT_DOUBLE_EQ(lines[0].consumed, 450);
    EXPECT_EQ(
        ReconDetailHeading(JobWorkMode::ProcessOut, QStringLiteral("ACME"), day(4, 1), day(4, 30)),
        QStringLiteral("Material Reconsilation Detail Report Process Out of ACME. 01-Apr-2017 To "
                       "30-Apr-2017"));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// 30 pieces of R out for process in April. Back on a process return of 15,
// 5 of them rejected and taken back: 20 stay dispatched. Back on ACME's
// purchase bill of 20, which stores no accepted quantity: 10 stay. The same
// figure lies with ACME at the start of May.
TEST_F(JobWorkReconTest, WhatStaysDispatchedAfterAReturnOrABill) {
    struct Case {
        int kind;
        double qty, accepted, dispatched;
    };
    const auto figures = [&](const QDate& from, const QDate& to) {
        const QList<ReconFigures> rows = shownRead(prompter, [&](WriteResult& st) {
            return ReconFiguresOf(*session, JobWorkMode::ProcessOut, kAcme, from, to, {kR}, cnDat,
                                  session->cnMst, st);
        });
        EXPECT_EQ(rows.size(), 1);
        return rows.value(0);
    };
    for (const Case& c : {Case{126, 15, 10, 20}, Case{170, 20, 0, 10}}) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(execSql(cnDat, "Delete from SPDet"));
        ASSERT_TRUE(execSql(cnDat, "Delete from SP"));
        addLine({.docId = 130, .date = day(4, 5), .prdId = kR, .qty = 30, .party = kAcme});
        addLine({.docId = c.kind,
                 .date = day(4, 10),
                 .prdId = kR,
                 .qty = c.qty,
                 .qty3 = c.accepted,
                 .party = kAcme});
        const ReconFigures april = figures(day(4, 1), day(4, 30));
        EXPECT_DOUBLE_EQ(april.movement, c.dispatched);
        EXPECT_DOUBLE_EQ(april.balance(), c.dispatched);
        EXPECT_DOUBLE_EQ(figures(day(5, 1), day(5, 31)).opening, c.dispatched);
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Every product at once gives what the job-work routines give one at a time,
// in both modes, for a period at the year's start and one after it.
TEST_F(JobWorkReconTest, AllProductsAtOnceEqualTheRoutines) {
    processOut();
    addBill(3, kS, 1, day(4, 1), {{kR, 2}});
    addBill(4, kX, 0, day(4, 1), {{kR, 9}});  // makes nothing
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into OpStkPrty (OpStkPrtyId, NewId, OldId, ActId, "
                                       "PrdId, Qty) Values (1,?,?,?,?,25)"),
                        {kCompany, kYear, kAcme, kR}));
    addLine({.docId = 172, .date = day(4, 4), .prdId = kR, .qty = 70, .qty3 = 60, .party = kAcme});
    addLine({.docId = 2, .date = day(4, 12), .prdId = kS, .qty = 8, .party = kAcme});
    addLine({.docId = 2, .date = day(5, 12), .prdId = kF, .qty = 6, .party = kAcme});
    addLine({.docId = 2, .date = day(5, 13), .prdId = kX, .qty = 1, .party = kAcme});

    const QList<long long> ids{kF, kS, kR, kX};
    const QSqlDatabase& mst = session->cnMst;
    struct Period {
        QDate from, to;
    };
    for (const Period& p : {Period{day(4, 1), day(4, 30)}, Period{day(5, 1), day(5, 31)},
                            Period{day(4, 15), day(5, 20)}}) {
        for (const JobWorkMode mode : {JobWorkMode::ProcessOut, JobWorkMode::ProcessIn}) {
            const QList<ReconFigures> rows = shownRead(prompter, [&](WriteResult& st) {
                return ReconFiguresOf(*session, mode, kAcme, p.from, p.to, ids, cnDat, mst, st);
            });
            ASSERT_EQ(rows.size(), ids.size());
            for (int i = 0; i < ids.size(); ++i) {
                const long long id = ids[i];
                const bool out = mode == JobWorkMode::ProcessOut;
                const double opening =
                    out ? shownRead(prompter,
                                    [&](WriteResult& st) {
                                        return GetPrtyOpBal(*session, id, kAcme, p.from, p.to,
                                                            cnDat, mst, st);
                                    })
                        : shownRead(prompter, [&](WriteResult& st) {
                              return GetPrtyOpStk(*session, id, kAcme, p.from, p.to, cnDat, mst,
                                                  st);
                          });
                const double movement =
                    out ? shownRead(prompter,
                                    [&](WriteResult& st) {
                                        return GetPrtyNetIssue(*session, id, kAcme, p.from, p.to,
                                                               cnDat, st);
                                    })
                        : shownRead(prompter, [&](WriteResult& st) {
                              return GetPrtyNetReceipt(*session, id, kAcme, p.from, p.to, cnDat,
                                                       st);
                          });
                const double consumed =
                    out ? shownRead(prompter,
                                    [&](WriteResult& st) {
                                        return GetRMConsRec(*session, id, kAcme, p.from, p.to,
                                                            cnDat, mst, st);
                                    })
                        : shownRead(prompter, [&](WriteResult& st) {
                              return GetRMConsIss(*session, id, kAcme, p.from, p.to, cnDat, mst,
                                                  st);
                          });
                const std::string where = std::to_string(id) + (out ? " out " : " in ") +
                                          p.from.toString(Qt::ISODate).toStdString();
                EXPECT_EQ(rows[i].prdId, id) << where;
                EXPECT_DOUBLE_EQ(rows[i].opening, opening) << where;
                EXPECT_DOUBLE_EQ(rows[i].movement, movement) << where;
                EXPECT_DOUBLE_EQ(rows[i].consumed, consumed) << where;
                // The detail's lines add up to the consumed figure.
                double detail = 0;
                for (const ReconDetailLine& l : shownRead(prompter, [&](WriteResult& st) {
                         return ReconDetailLines(*session, mode, kAcme, p.from, p.to, id, cnDat,
                                                 mst, st);
                     }))
                    detail += l.consumed;
                EXPECT_DOUBLE_EQ(detail, consumed) << where;
            }
        }
    }
    // The bill that makes nothing was told, and never counted.
    EXPECT_FALSE(prompter.shown().isEmpty());
}

// The list and the detail as printed in text mode.
TEST_F(JobWorkReconTest, ListAndDetailPrints) {
    processOut();
    session->strCompName = QStringLiteral("Shree Ganesh Traders");
    const JobWorkMode out = JobWorkMode::ProcessOut;
    const QList<ReconFigures> rows = shownRead(prompter, [&](WriteResult& st) {
        return ReconFiguresOf(*session, out, kAcme, day(4, 1), day(4, 30), {kS, kR}, cnDat,
                              session->cnMst, st);
    });
    const ListViewModel list = ReconListModel(
        out, ReconListHeading(out, QStringLiteral("ACME"), day(4, 1), day(4, 30)), rows);
    ASSERT_EQ(list.rows.size(), 2);
    EXPECT_EQ(
        list.rows[1].subItems,
        (QStringList{QStringLiteral("100.00"), QStringLiteral("480.00"), QStringLiteral("450.00"),
                     QStringLiteral("130.00"), QString::number(kR)}));
    const QString file = QDir(session->dataFolder()).filePath(kListPrintFile);
    PrintListView(*session, list, kListPrintText, 1).show(prompter);
    expectGolden(QStringLiteral("recon_LvwPrint.txt"), readFileBytes(file));

    const ListViewModel detail = ReconDetailModel(
        out, ReconDetailHeading(out, QStringLiteral("ACME"), day(4, 1), day(4, 30)), rows[1],
        shownRead(prompter, [&](WriteResult& st) {
            return ReconDetailLines(*session, out, kAcme, day(4, 1), day(4, 30), kR, cnDat,
                                    session->cnMst, st);
        }));
    EXPECT_TRUE(detail.tag.endsWith(QStringLiteral("~Consumption Details of RAW.~")));
    PrintListView(*session, detail, kListPrintText, 1).show(prompter);
    expectGolden(QStringLiteral("recon_detail_LvwPrint.txt"), readFileBytes(file));
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(ReconProductCounter(0, 1), QStringLiteral("1 of 1."));
    EXPECT_EQ(SplitProductIds(QStringLiteral("3,12,")), (QList<long long>{3, 12}));
    EXPECT_EQ(SplitProductIds(QStringLiteral("7")), (QList<long long>{7}));
}

TEST_F(JobWorkReconTest, ProcessInListsOpeningProductsAfterTheDocuments) {
    addLine({.docId = 172, .date = day(6, 1), .prdId = kS, .qty = 5, .qty3 = 5, .party = kAcme});
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into OpStkPrty (OpStkPrtyId, NewId, OldId, ActId, "
                                       "PrdId, Qty) Values (1,?,?,?,?,25), (2,?,?,?,?,3)"),
                        {kCompany, kYear, kAcme, kR, kCompany, kYear, kAcme, kS}));
    WriteResult read;
    const QList<ReconProduct> products =
        ReconProducts(*session, JobWorkMode::ProcessIn, kAcme, read);
    ASSERT_EQ(products.size(), 2);
    EXPECT_EQ(products[0].prdId, kS);
    EXPECT_EQ(products[1].prdId, kR);
    EXPECT_TRUE(ReconProducts(*session, JobWorkMode::ProcessOut, kAcme, read).isEmpty());
    EXPECT_EQ(
        ReconListHeading(JobWorkMode::ProcessIn, QStringLiteral("ACME"), day(4, 1), day(4, 30)),
        QStringLiteral(" Material Reconsilation Report Process-In of ACME. 01-Apr-2017 To "
                       "30-Apr-2017"));
}

}  // namespace
}  // namespace hal::test
