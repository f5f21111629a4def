#include <QSqlQuery>

#include "core/result_notes.h"
#include "core/shown.h"
#include "masters/year_files.h"
#include "masters_fixture.h"
#include "platform/write_result.h"
#include "schema/schema.h"
#include "store/last_values.h"

using namespace hal;

namespace {

class PreviousYearTest : public test::MastersTest {};

TEST_F(PreviousYearTest, AYearEndingTheDayBeforeIsThePreviousOne) {
    const QDate april1(2023, 4, 1);
    WriteResult read;
    EXPECT_FALSE(HasPreviousYear(*session, april1, companyId, read));  // the first year
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return OpenPreviousYearDb(*session, april1, companyId, st);
                        }),
              nullptr);

    addYear(QStringLiteral("T12022.sdb"));  // 1 April 2022 to 31 March 2023
    EXPECT_TRUE(HasPreviousYear(*session, april1, companyId, read));
    EXPECT_FALSE(HasPreviousYear(*session, QDate(2023, 4, 2), companyId, read));
    EXPECT_FALSE(HasPreviousYear(*session, april1, companyId + 1, read));
    const auto previous = shownRead(prompter(), [&](WriteResult& st) {
        return OpenPreviousYearDb(*session, april1, companyId, st);
    });
    ASSERT_NE(previous, nullptr);
    EXPECT_TRUE(previous->isOpen());
    EXPECT_TRUE(prompter().shown().isEmpty());
    EXPECT_TRUE(read.ok);
}

TEST_F(PreviousYearTest, OnlyAPlainFileNameInTheDataFolderIsOpened) {
    exec(session->cnSys,
         QStringLiteral("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName, OldRes1) "
                        "VALUES (99, ?, '2022-04-01', '2023-03-31', '../elsewhere.sdb', '')"),
         {companyId});
    WriteResult read;
    EXPECT_TRUE(HasPreviousYear(*session, QDate(2023, 4, 1), companyId, read));
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return OpenPreviousYearDb(*session, QDate(2023, 4, 1), companyId, st);
                        }),
              nullptr);
}

TEST_F(PreviousYearTest, TheSelectedYearsSalesRateFallsBackOnThePreviousYearFile) {
    addYear(QStringLiteral("T12022.sdb"));
    QSqlDatabase previous = yearFile(QStringLiteral("T12022.sdb"));
    exec(previous,
         QStringLiteral("INSERT INTO SP (SPId, DocId, NewId, OldId, DocDate) VALUES (1, 165, ?, "
                        "7, '2023-03-10')"),
         {companyId});
    exec(previous,
         QStringLiteral("INSERT INTO SPDet (SPDetId, SPId, PrdId, Qty, Rate, SalRate) VALUES (1, "
                        "1, 5, 1, 0, 77)"));
    EXPECT_DOUBLE_EQ(shownRead(prompter(),
                               [&](WriteResult& told) {
                                   return GetPrtyLastDocValue(
                                       session->cnDat, 5, 165, companyId, yearId, kLastDocLatest,
                                       kPrtyDocSalesRate, 0, QString(), false, told,
                                       SelectedPreviousYear(*session, told));
                               }),
                     77);
    EXPECT_TRUE(prompter().shown().isEmpty());
    const QString name = previous.connectionName();
    previous = QSqlDatabase();
    closeDatabase(name);
}

}  // namespace
