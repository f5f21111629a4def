/*
 * Checks how the year before a given start date is found in the list of years, how its file is
 * opened, and how a rate lookup falls back on that file. HasPreviousYear answers from the list
 * alone, while OpenPreviousYearDb also needs the file, so the two can disagree. The tests add
 * years through the fixture or write OldMst rows directly, then read through shownRead, so that
 * messages end up in the prompter and can be compared.
 */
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
    // With no year added yet, the answer is no and the open gives null.
    EXPECT_FALSE(HasPreviousYear(*session, april1, companyId, read));  // the first year
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return OpenPreviousYearDb(*session, april1, companyId, st);
                        }),
              nullptr);

    addYear(QStringLiteral("T12022.sdb"));  // 1 April 2022 to 31 March 2023
    EXPECT_TRUE(HasPreviousYear(*session, april1, companyId, read));
    // The match is exact to the day: a year ending 31 March precedes 1 April, but a start of 2
    // April would need one ending 1 April. The list is also kept per company.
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

// A listed year whose file cannot be opened is told under the routine's own
// label, so a caller does not take it for the company's first year.
TEST_F(PreviousYearTest, AListedYearWhoseFileCannotBeOpenedIsTold) {
    struct Case {
        QString dbName;
        bool made;
    };
    const Case cases[] = {
        {QStringLiteral("../elsewhere.sdb"), false},  // only a plain name in the data folder
        {QStringLiteral("T12022.sdb"), false},        // listed, but the file is gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dbName.toStdString());
        // Both cases insert OldId 99, so the row of the pass before has to go first; otherwise two
        // listed years would also compete for the same dates.
        exec(session->cnSys, QStringLiteral("DELETE FROM OldMst WHERE OldId = 99"));
        exec(session->cnSys,
             QStringLiteral("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName, OldRes1) "
                            "VALUES (99, ?, '2022-04-01', '2023-03-31', ?, '')"),
             {companyId, c.dbName});
        WriteResult read;
        // Still true, since the row is listed even though its file cannot be opened.
        EXPECT_TRUE(HasPreviousYear(*session, QDate(2023, 4, 1), companyId, read));
        // Emptied so that the count of one below covers this open alone.
        prompter().clear();
        EXPECT_EQ(shownRead(prompter(),
                            [&](WriteResult& st) {
                                return OpenPreviousYearDb(*session, QDate(2023, 4, 1), companyId,
                                                          st);
                            }),
                  nullptr);
        ASSERT_EQ(prompter().shown().size(), 1);
        EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("(Util-01/19 Last connection) File ") +
                                                  c.dbName + QStringLiteral(" not found"));
        EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Information message"));
    }
}

TEST_F(PreviousYearTest, TheSelectedYearsSalesRateFallsBackOnThePreviousYearFile) {
    addYear(QStringLiteral("T12022.sdb"));
    QSqlDatabase previous = yearFile(QStringLiteral("T12022.sdb"));
    exec(previous,
         QStringLiteral("INSERT INTO SP (SPId, DocId, NewId, OldId, DocDate) VALUES (1, 165, ?, "
                        "7, '2023-03-10')"),
         {companyId});
    // Rate is 0 and SalRate 77, so a result of 77 can only have come from SalRate.
    exec(previous,
         QStringLiteral("INSERT INTO SPDet (SPDetId, SPId, PrdId, Qty, Rate, SalRate) VALUES (1, "
                        "1, 5, 1, 0, 77)"));
    // This test puts no sale in the current year's file, so the value has to come from the
    // connection SelectedPreviousYear returns. Product 5 and document 165 match the rows inserted
    // above.
    EXPECT_DOUBLE_EQ(shownRead(prompter(),
                               [&](WriteResult& told) {
                                   return GetPrtyLastDocValue(
                                       session->cnDat, 5, 165, companyId, yearId, kLastDocLatest,
                                       kPrtyDocSalesRate, 0, QString(), false, told,
                                       SelectedPreviousYear(*session, told));
                               }),
                     77);
    EXPECT_TRUE(prompter().shown().isEmpty());
    // Qt expects no QSqlDatabase handle to be left when a connection is removed, so the name is
    // copied first, then the handle is dropped, and only then is the connection closed by name.
    const QString name = previous.connectionName();
    previous = QSqlDatabase();
    closeDatabase(name);
}

}  // namespace
