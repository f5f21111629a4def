/*
 * Checks date handling against a financial year of 1 April 2017 to 31 March 2018: whether a date
 * belongs to it, which date replaces one that does not, and what the user is told. The fixture
 * puts the bounds in a session for the routines that read them there, and keeps them as constants
 * for those that take them as arguments. Messages are handed back by the routines and shown by the
 * tests on a recording prompter, so an empty prompter means silence. Month lengths, the clock's
 * day and stored date text are checked without a session.
 */
#include <gtest/gtest.h>

#include "core/dates.h"
#include "test_support.h"

using namespace hal;

namespace {

class DatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The same bounds as first and last below. Expected values use the constants while the
        // session routines read these fields, so both pairs have to change together.
        session->dtFinYrFr = QDate(2017, 4, 1);
        session->dtFinYrTo = QDate(2018, 3, 31);
    }
    test::TempData data;
    std::unique_ptr<Session> session = data.newSession();
    const QDate first{2017, 4, 1};
    const QDate last{2018, 3, 31};
};

TEST_F(DatesTest, BothBoundsBelongToTheYear) {
    struct Case {
        QDate date;
        bool inYear;
        QDate fitted;
    };
    // Both bounds and a day between them are kept. A date outside becomes the last day on either
    // side, so 31 March 2017, one day too early, gives 31 March 2018. A null date counts as
    // outside too.
    const Case cases[] = {
        {QDate(2017, 4, 1), true, QDate(2017, 4, 1)},
        {QDate(2018, 3, 31), true, QDate(2018, 3, 31)},
        {QDate(2017, 10, 2), true, QDate(2017, 10, 2)},
        {QDate(2017, 3, 31), false, QDate(2018, 3, 31)},
        {QDate(2017, 3, 15), false, QDate(2018, 3, 31)},  // before the year: its last day too
        {QDate(2018, 4, 15), false, QDate(2018, 3, 31)},
        {QDate(), false, QDate(2018, 3, 31)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDateInYear(*session, c.date), c.inYear) << c.date.toString().toStdString();
        EXPECT_EQ(FitDateToYear(*session, c.date), c.fitted) << c.date.toString().toStdString();
    }
    EXPECT_TRUE(data.prompter().shown().isEmpty());
}

TEST_F(DatesTest, ValidateDateInYearTellsTheUser) {
    const WriteResult inYear = ValidateDateInYear(*session, QDate(2018, 3, 31));
    inYear.show(data.prompter());
    EXPECT_TRUE(inYear.ok);
    EXPECT_TRUE(data.prompter().shown().isEmpty());
    const WriteResult outside = ValidateDateInYear(*session, QDate(2018, 4, 1));
    outside.show(data.prompter());
    EXPECT_FALSE(outside.ok);
    ASSERT_EQ(data.prompter().shown().size(), 1);
    const auto& shown = data.prompter().shown().first();
    EXPECT_EQ(shown.text, QStringLiteral("Date is out of financial year"));
    EXPECT_EQ(shown.title, QStringLiteral("Validation Message"));
    EXPECT_EQ(shown.icon, MsgIcon::Information);
}

TEST_F(DatesTest, FitDateInYearGivesTheNearerBoundAndSaysWhich) {
    using Fit = QDate (*)(const QDate&, const QDate&, const QDate&, std::optional<UserMessage>&);
    for (Fit fitting : {Fit(&FitDateInYear), Fit(&FitDateInYear2)}) {
        // The date, the message that says which date is used shown as a screen shows it.
        const auto fit = [&](const QDate& date) {
            std::optional<UserMessage> note;
            const QDate fitted = fitting(first, last, date, note);
            if (note) note->showOn(data.prompter());
            return fitted;
        };
        // Drops the two messages left by the first function's pass; otherwise the check for
        // silence would fail when the second function is tried.
        data.prompter().clear();
        EXPECT_EQ(fit(QDate(2017, 12, 25)), QDate(2017, 12, 25));
        EXPECT_EQ(fit(first), first);
        EXPECT_EQ(fit(last), last);
        EXPECT_TRUE(data.prompter().shown().isEmpty());

        // 15 March 2017 goes to the first day here, whereas FitDateToYear gives the last day for
        // the same date.
        EXPECT_EQ(fit(QDate(2017, 3, 15)), first);
        EXPECT_EQ(fit(QDate(2019, 1, 1)), last);
        ASSERT_EQ(data.prompter().shown().size(), 2);
        EXPECT_EQ(data.prompter().texts(),
                  QStringList({QStringLiteral("Date is ealier than the selected financial year. "
                                              "01-04-2017 will be assigned."),
                               QStringLiteral("Date is after the selected financial year. "
                                              "31-03-2018 will be assigned.")}));
        for (const auto& shown : data.prompter().shown()) {
            EXPECT_EQ(shown.title, kTitleValidation);
            EXPECT_EQ(shown.icon, MsgIcon::Information);
        }
    }
}

TEST_F(DatesTest, FitDateInYearOfNoDateReportsAndGivesTheFirstDay) {
    std::optional<UserMessage> note;
    // A null date takes the first day, and its message carries the information title instead of
    // the validation one.
    EXPECT_EQ(FitDateInYear(first, last, QDate(), note), first);
    if (note) note->showOn(data.prompter());
    ASSERT_EQ(data.prompter().shown().size(), 1);
    EXPECT_TRUE(data.prompter().shown().first().text.startsWith(QStringLiteral("(01/9) ")));
    EXPECT_EQ(data.prompter().shown().first().title, kTitleInformation);
}

TEST(DaysInMonth, LengthsOfEveryMonth) {
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(DaysInMonth(month, 2017), lengths[month - 1]);
    // 2016 divides by 4 and 2000 by 400, so February has 29 days; 1900 divides by 100 but not by
    // 400 and has 28. Month numbers outside 1 to 12 give 0.
    EXPECT_EQ(DaysInMonth(2, 2016), 29);
    EXPECT_EQ(DaysInMonth(2, 2000), 29);
    EXPECT_EQ(DaysInMonth(2, 1900), 28);
    EXPECT_EQ(DaysInMonth(13, 2017), 0);
    EXPECT_EQ(DaysInMonth(0, 2017), 0);
    EXPECT_EQ(DaysInMonth(-1, 2017), 0);
}

TEST(DaysInMonth, ByTheMonthsNameWithItsLetterCase) {
    EXPECT_EQ(DaysOfMonthName(QStringLiteral("February"), 2024), 29);
    EXPECT_EQ(DaysOfMonthName(QStringLiteral("February"), 1900), 28);
    EXPECT_EQ(DaysOfMonthName(QStringLiteral("February"), 2000), 29);
    EXPECT_EQ(DaysOfMonthName(QStringLiteral("February"), 2023), 28);
    EXPECT_EQ(DaysOfMonthName(QStringLiteral("September"), 2023), 30);
    EXPECT_EQ(DaysOfMonthName(QStringLiteral("December"), 2023), 31);
    EXPECT_EQ(DaysOfMonthName(QStringLiteral("february"), 2024), 0);
    EXPECT_EQ(DaysOfMonthName(QStringLiteral("Feb"), 2024), 0);
    EXPECT_EQ(DaysOfMonthName(QString(), 2024), 0);
}

TEST_F(DatesTest, DefaultDocumentDateIsTheWorkingDateTodayOrTheNearerEndOfTheYear) {
    const QDate inside(2017, 9, 1), before(2016, 1, 1), after(2019, 1, 1);
    session->dtWorkDate = QDate(2017, 6, 1);
    EXPECT_EQ(GetDefaultDocDate(*session, inside), QDate(2017, 6, 1));
    // A working date outside the year is passed over. The second argument, today, is then taken if
    // it lies in the year, else the bound nearer to it: 2019 gives 31 March 2018, 2016 gives 1
    // April 2017.
    session->dtWorkDate = QDate(2019, 6, 1);
    EXPECT_EQ(GetDefaultDocDate(*session, inside), inside);
    EXPECT_EQ(GetDefaultDocDate(*session, after), last);
    EXPECT_EQ(GetDefaultDocDate(*session, before), first);
    session->dtWorkDate = QDate();
    EXPECT_EQ(GetDefaultDocDate(*session, last), last);
}

}  // namespace

// The day kept between calls is the clock's day.
TEST(CurrentDate, IsTheClocksDay) {
    EXPECT_EQ(hal::CurrentDate(), QDate::currentDate());
    EXPECT_EQ(hal::CurrentDate(), hal::CurrentDate());
}

// Stored dates: yyyy-MM-dd as Qt writes it, years outside four digits too;
// a date asked for again, or again after another, reads the same.
TEST(IsoDateText, WritesAsQtDoes) {
    // The same date comes twice running and again after another, so an answer kept from an earlier
    // call would show up if it were given for the wrong day.
    for (const QDate& d : {QDate(2024, 1, 5), QDate(2024, 1, 5), QDate(1999, 12, 31),
                           QDate(2024, 1, 5), QDate(999, 3, 4), QDate(999, 3, 4),
                           QDate(12345, 6, 7), QDate(1999, 12, 31), QDate(2024, 1, 6)})
        EXPECT_EQ(hal::IsoDateText(d), d.toString(Qt::ISODate)) << qPrintable(d.toString());
    EXPECT_TRUE(hal::IsoDateText(QDate()).isEmpty());
}
