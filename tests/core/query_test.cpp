/*
 * Checks the helpers that read and write the databases: single values, existence, next numbers,
 * named row values and the RowWriter. Reads put a failure in a WriteResult and return a fixed
 * failure value, and the caller decides on which prompter the message is shown. The noted forms
 * add a note instead and leave the outcome ok, so a routine can go on. Many tests run a failing
 * statement between good ones, because a statement may be used again after an error and must then
 * still answer correctly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/row_writer.h"
#include "core/shown.h"
#include "platform/database.h"
#include "platform/raw_rows.h"
#include "test_support.h"

using namespace hal;

namespace {

class QueryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db = openDatabase(QStringLiteral("qt"), data.file(QStringLiteral("M1.sdb")),
                          OpenMode::Create);
        execSql(db,
                QStringLiteral("CREATE TABLE ActMst (ActId INTEGER, ActName TEXT, OpBal REAL)"));
        execSql(db,
                QStringLiteral(
                    "CREATE TABLE PrdDetFld (PrdId INTEGER, PrdFldId INTEGER, PrdFldVal TEXT)"));
    }
    void TearDown() override {
        // The fixture's handle is let go before the connection is closed, since Qt expects no copy
        // of it to remain in use.
        db = QSqlDatabase();
        closeDatabase(QStringLiteral("qt"));
    }
    // The reads on db, a failure shown on the fixture's prompter as a screen
    // shows it.
    QVariant value(const QString& sql, const QVariantList& values = {}) {
        return shownRead(data.prompter(),
                         [&](WriteResult& st) { return GetSqlValue(db, sql, values, st); });
    }
    QString text(const QString& sql, const QVariantList& values = {}) {
        return shownRead(data.prompter(),
                         [&](WriteResult& st) { return GetSqlText(db, sql, values, st); });
    }
    double number(const QString& sql, const QVariantList& values = {}) {
        return shownRead(data.prompter(),
                         [&](WriteResult& st) { return GetSqlNumber(db, sql, values, st); });
    }
    bool exists(const QString& sql, const QVariantList& values = {}) {
        return shownRead(data.prompter(),
                         [&](WriteResult& st) { return RecordExists(db, sql, values, st); });
    }
    long long nextId(const QString& sql, const QVariantList& values = {}) {
        // The empty braces stand in the place of the label that GetNextId puts between brackets in
        // its error title, hence the "[]" in the failure test below.
        return shownRead(data.prompter(),
                         [&](WriteResult& st) { return GetNextId(db, sql, st, {}, values); });
    }
    long long nextKey(const QString& table, const QString& column) {
        return shownRead(data.prompter(),
                         [&](WriteResult& st) { return GetNextKey(db, table, column, st); });
    }
    test::TempData data;
    QSqlDatabase db;
};

TEST_F(QueryTest, GetSqlValueReadsNoRowNullAndZeroApart) {
    execSql(db, QStringLiteral("INSERT INTO ActMst VALUES (31, NULL, 0)"));
    // A missing row and a stored Null both come back as an empty text, and as 0 when read as a
    // number. A failed read is different: it gives an invalid QVariant.
    EXPECT_EQ(value(QStringLiteral("Select ActName from ActMst where ActId = ?"), {99}),
              QVariant(QString()));
    EXPECT_EQ(number(QStringLiteral("Select ActName from ActMst where ActId = ?"), {99}), 0.0);
    EXPECT_EQ(value(QStringLiteral("Select ActName from ActMst where ActId = ?"), {31}),
              QVariant(QString()));
    QVariant zero = value(QStringLiteral("Select OpBal from ActMst where ActId = ?"), {31});
    // A stored zero has to stay a zero and must not be taken for an empty value.
    EXPECT_EQ(zero.toString(), QStringLiteral("0"));
    EXPECT_TRUE(data.prompter().shown().isEmpty());
}

// A caller that reads a stored text as a number gets the number the text
// starts with, as the old Val gave it; a whole figure reads as itself.
TEST_F(QueryTest, GetSqlNumberReadsATextByItsLeadingNumber) {
    // Blanks inside the figure are skipped, an exponent is understood, and text that does not
    // begin with a number gives 0, including "inf". The last case binds a double, which SQLite
    // stores as text because the column is declared TEXT.
    const struct {
        QVariant stored;
        double number;
    } cases[] = {
        {QStringLiteral("2.5 kg"), 2.5},   {QStringLiteral("12abc"), 12.0},
        {QStringLiteral("1 000"), 1000.0}, {QStringLiteral(" -7.25 "), -7.25},
        {QStringLiteral("1e+06"), 1e6},    {QStringLiteral("kg 2"), 0.0},
        {QStringLiteral(""), 0.0},         {QVariant(), 0.0},
        {QStringLiteral("inf"), 0.0},      {41.75, 41.75},
    };
    long long id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        execSql(db, QStringLiteral("INSERT INTO ActMst (ActId, ActName) VALUES (?, ?)"),
                {++id, c.stored});
        EXPECT_EQ(number(QStringLiteral("Select ActName from ActMst where ActId = ?"), {id}),
                  c.number);
        // The noted form has to agree with the plain one on each stored value.
        WriteResult notes;
        EXPECT_EQ(
            GetSqlNumberNoted(db, QStringLiteral("Select ActName from ActMst where ActId = ?"),
                              {id}, notes),
            c.number);
    }
    EXPECT_TRUE(data.prompter().shown().isEmpty());
}

TEST_F(QueryTest, GetNextIdCountsFromOneAndAfterTheLargest) {
    EXPECT_EQ(nextKey(QStringLiteral("ActMst"), QStringLiteral("ActId")), 1);
    execSql(db, QStringLiteral("INSERT INTO ActMst (ActId) VALUES (41)"));
    EXPECT_EQ(nextKey(QStringLiteral("ActMst"), QStringLiteral("ActId")), 42);
    // The only row has id 41, so the condition leaves nothing and Max is Null. Numbering then
    // starts from 1, just as in an empty table.
    EXPECT_EQ(nextId(QStringLiteral("Select Max(ActId) From ActMst Where ActId < ?"), {10}), 1);
    EXPECT_TRUE(data.prompter().shown().isEmpty());
}

TEST_F(QueryTest, FailuresShowTheLibraryReportAndGiveTheFailureValue) {
    // Numbering of an empty table starts at 1, so the 0 given on failure stands out from a first
    // key.
    EXPECT_EQ(nextId(QStringLiteral("Select Max(X) From Missing")), 0);
    ASSERT_EQ(data.prompter().shown().size(), 1);
    // A copy, not a reference: the reads that fail further down add to the same list and could
    // move its entries.
    auto shown = data.prompter().shown().first();
    EXPECT_EQ(shown.title, QStringLiteral("Korvane internal error(LibFun01/03) []"));
    EXPECT_EQ(shown.icon, MsgIcon::Critical);
    EXPECT_TRUE(shown.text.startsWith(
        QStringLiteral("Korvane library detected following error (01/03).\r\r1 ")));
    EXPECT_TRUE(shown.text.contains(QStringLiteral("no such table: Missing")));
    EXPECT_TRUE(shown.text.endsWith(QStringLiteral(
        "\r\rPlease write down the above error number and message, and contact Korvane support "
        "department. It is recommended that you capture the screen by 'Print Screen' key and save "
        "it.")));

    EXPECT_FALSE(exists(QStringLiteral("Select NoSuchColumn from ActMst")));
    EXPECT_EQ(data.prompter().shown().last().title,
              QStringLiteral("Korvane internal error(LibFun01/04)"));

    // Failure gives an invalid QVariant here, while a query without rows gives a valid empty text.
    // GetSqlText returns an empty text in both cases, so its caller has to look at the outcome to
    // tell them apart.
    EXPECT_FALSE(value(QStringLiteral("Select * from Missing")).isValid());
    EXPECT_EQ(text(QStringLiteral("Select * from Missing")), QString());
    EXPECT_EQ(data.prompter().shown().last().title,
              QStringLiteral("Korvane internal error (LibFun01/01)"));
    // Four reads failed above, and each one added a single message.
    EXPECT_EQ(data.prompter().shown().size(), 4);
}

// A failed read reports once, on the prompter its caller passed: the
// program-wide prompter (here the fixture's) sees nothing of it.
TEST_F(QueryTest, AFailingReadReportsOnceOnTheCallersPrompter) {
    struct Read {
        const char* name;
        std::function<void(WriteResult&)> run;
        QString title;
    };
    const QString missing = QStringLiteral("Select X from Missing");
    const QString libFun01 = QStringLiteral("Korvane internal error (LibFun01/01)");
    // Each entry checks its own failure value while it runs: an invalid QVariant, an empty text, 0
    // or false. The loop then checks what is common to them, the report and where it appears.
    const QList<Read> reads = {
        {"GetSqlValue",
         [&](WriteResult& st) { EXPECT_FALSE(GetSqlValue(db, missing, {}, st).isValid()); },
         libFun01},
        {"GetSqlText",
         [&](WriteResult& st) { EXPECT_EQ(GetSqlText(db, missing, {}, st), QString()); }, libFun01},
        {"GetSqlNumber",
         [&](WriteResult& st) { EXPECT_EQ(GetSqlNumber(db, missing, {}, st), 0.0); }, libFun01},
        {"RecordExists", [&](WriteResult& st) { EXPECT_FALSE(RecordExists(db, missing, {}, st)); },
         QStringLiteral("Korvane internal error(LibFun01/04)")},
    };
    for (const Read& r : reads) {
        // A new prompter and a new outcome for each read, so the count of one message cannot
        // include a report from the read before.
        ScriptedPrompter caller;
        WriteResult st;
        r.run(st);
        st.show(caller);
        ASSERT_EQ(caller.shown().size(), 1) << r.name;
        EXPECT_EQ(caller.shown().first().title, r.title) << r.name;
        EXPECT_TRUE(caller.shown().first().text.contains(QStringLiteral("no such table: Missing")))
            << r.name;
        EXPECT_TRUE(data.prompter().shown().isEmpty()) << r.name;
    }
}

// A noted read tells its failure as a note and leaves the routine's outcome
// alone: shown later, the notes are what the prompter forms showed, in order.
TEST_F(QueryTest, NotedReadsKeepGoingAndTellEachFailureInOrder) {
    WriteResult notes;
    EXPECT_EQ(GetSqlTextNoted(db, QStringLiteral("Select X from Missing"), {}, notes), QString());
    EXPECT_EQ(GetSqlNumberNoted(db, QStringLiteral("Select Y from Gone"), {}, notes), 0.0);
    // Two reads have failed, yet ok stays true. A caller that needs to know about such a failure
    // has to look at the notes, as the outcome does not tell.
    EXPECT_TRUE(notes.ok);
    ASSERT_EQ(notes.notes.size(), 2);

    // The same two statements go through the plain forms, each shown at once. Comparing both lists
    // whole checks the texts and titles and also that the notes keep the order in which the reads
    // failed.
    ScriptedPrompter direct;
    shownRead(direct, [&](WriteResult& st) {
        return GetSqlText(db, QStringLiteral("Select X from Missing"), {}, st);
    });
    shownRead(direct, [&](WriteResult& st) {
        return GetSqlNumber(db, QStringLiteral("Select Y from Gone"), {}, st);
    });
    ScriptedPrompter later;
    notes.show(later);
    EXPECT_EQ(later.texts(), direct.texts());
    EXPECT_EQ(later.titles(), direct.titles());
}

TEST(LibraryReports, TheOtherThreeFormsKeepTheirOwnTexts) {
    test::TempData data;
    ControlErrorMessage(QStringLiteral("Korvane Libraty Procedure 01/03 Error"), 5,
                        QStringLiteral("Invalid procedure call"))
        .showOn(data.prompter());
    LabelledErrorMessage(QStringLiteral("(Util-01/04) "), kTitleInformative, MsgIcon::Information,
                         383, QStringLiteral("'Text' property is read-only"),
                         QStringLiteral("Halcyra"))
        .showOn(data.prompter());
    CustomisationErrorMessage(3265, QStringLiteral("Item not found."), QStringLiteral("cnSet"))
        .showOn(data.prompter());
    const auto& shown = data.prompter().shown();
    // Asserted because the loop below indexes three entries, which would run past the end of a
    // shorter list.
    ASSERT_EQ(shown.size(), 3);
    struct Expected {
        const char* text;
        const char* title;
        MsgIcon icon;
    };
    // The parts are joined differently in each form: the first puts the number before the text,
    // the second puts number and source after it with blanks, and the third runs them together
    // without any, giving "Item not found.3265cnSet".
    const Expected expected[] = {
        {"Please note down the following error message, and contact Korvane.\n\n5, Invalid "
         "procedure call",
         "Korvane Libraty Procedure 01/03 Error", MsgIcon::Critical},
        {"(Util-01/04) 'Text' property is read-only 383 Halcyra", "Informative message",
         MsgIcon::Information},
        {"Update customisation settings: Item not found.3265cnSet", "Informative message",
         MsgIcon::Exclamation},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i].text, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(shown[i].title, QString::fromUtf8(expected[i].title));
        EXPECT_EQ(shown[i].icon, expected[i].icon);
    }
}

TEST_F(QueryTest, ApostrophesGoInAndOutUnchanged) {
    // Holds the characters that would break a statement built by pasting text together. The name
    // is bound each time, so it must match itself in a condition and come back unchanged.
    const QString name = QStringLiteral("O'Brien & Sons' \"Tools\" [1]");
    execSql(db, QStringLiteral("INSERT INTO ActMst (ActId, ActName) VALUES (?, ?)"), {31, name});
    EXPECT_TRUE(exists(QStringLiteral("Select * from ActMst where ActName = ?"), {name}));
    EXPECT_EQ(text(QStringLiteral("Select ActName from ActMst where ActName = ?"), {name}), name);
    EXPECT_EQ(nextId(QStringLiteral("Select Max(ActId) from ActMst where ActName = ?"), {name}),
              32);
    EXPECT_TRUE(data.prompter().shown().isEmpty());
}

TEST_F(QueryTest, ProductFieldOne) {
    execSql(db, QStringLiteral("INSERT INTO PrdDetFld VALUES (5, 1, 'Grade A')"));
    WriteResult st;
    EXPECT_EQ(GetPrdFieldOne(db, 5, st), QStringLiteral("Grade A"));
    // Product 6 has no row. That gives a fixed text and is not a failure, so st stays ok.
    EXPECT_EQ(GetPrdFieldOne(db, 6, st), QStringLiteral("Not defined"));
    EXPECT_TRUE(st.ok);
}

// A Null read back through the text reader is stored again as an empty
// text, never as Null.
TEST_F(QueryTest, ANullTextIsWrittenBackAsAnEmptyText) {
    // A null QString would be bound as Null, and in SQL a Null is never equal to ''. The row is
    // therefore found only if ZTISNullStr returned an empty text that is not null.
    execSql(db, QStringLiteral("INSERT INTO ActMst (ActId, ActName) VALUES (?, ?)"),
            {1, ZTISNullStr(QVariant())});
    EXPECT_TRUE(exists(QStringLiteral("Select * from ActMst where ActName = ''"), {}));
}

TEST(NullReaders, ReadNullAsZeroOrEmpty) {
    EXPECT_EQ(ZTISNullNum(QVariant()), 0.0);
    EXPECT_EQ(ZTISNullNum(QStringLiteral("12.5")), 12.5);
    EXPECT_EQ(ZTISNullNum(QStringLiteral("x")), 0.0);
    EXPECT_EQ(ZTISNullStr(QVariant()), QString());
    EXPECT_EQ(ZTISNullStr(42), QStringLiteral("42"));
}

}  // namespace

// Many rows in one call: every value as given (apostrophes, nulls, whole
// and decimal numbers), and a refusal of the database reported, not skipped.
TEST(RowValuesNames, AColumnIsOneEntryWhateverItsCase) {
    // Tax1Rate and Tax2Rate have the same length and the same first and last letters, so they can
    // be told apart only by comparing the whole name. An empty name is a column like the others,
    // and a letter outside ASCII may stand in a name.
    RowValues row;
    row.set(QStringLiteral("Tax1Rate"), 9)
        .set(QStringLiteral("Tax2Rate"), 9)
        .set(QStringLiteral("Tax1Val"), 1)
        .set(QStringLiteral("TaxRate"), 2)
        .set(QStringLiteral("ER1No"), 3)
        .set(QStringLiteral(""), 4)
        .set(QString::fromUtf8("Ma\u00dfE"), 5);
    // Found again under any case: the entry keeps its first spelling and place.
    row.set(QStringLiteral("TAX1RATE"), 18).set(QStringLiteral("tax2rate"), 12);
    row.set(QStringLiteral("er1no"), 30).set(QStringLiteral(""), 40);
    row.set(QString::fromUtf8("MA\u00dfe"), 50);
    // Names alike in length and first and last letter stay apart.
    row.set(QStringLiteral("Tax1Vat"), 6).set(QStringLiteral("TaxRatf"), 7);
    // Setting a name again in another case replaced the value where it stood: Tax1Rate went from 9
    // to 18 and kept its first place and spelling. Only the two new names were added at the end.
    EXPECT_EQ(row.columns(), (QStringList{"Tax1Rate", "Tax2Rate", "Tax1Val", "TaxRate", "ER1No", "",
                                          QString::fromUtf8("Ma\u00dfE"), "Tax1Vat", "TaxRatf"}));
    EXPECT_EQ(row.values(), (QVariantList{18, 12, 1, 2, 30, 40, 50, 6, 7}));
    EXPECT_EQ(row.value(QStringLiteral("tAx1vAl")), QVariant(1));
    EXPECT_FALSE(row.contains(QStringLiteral("Tax3Rate")));
    // Removal ignores case as well, and must leave TaxRatf alone, which differs from the removed
    // name in its last letter only.
    row.remove(QStringLiteral("TAXRATE"));
    EXPECT_FALSE(row.contains(QStringLiteral("TaxRate")));
    EXPECT_TRUE(row.contains(QStringLiteral("taxratf")));
}

// A row set in the order of another takes its list; set in another order,
// missing a column or with one of its own, it is what set() alone builds.
TEST(RowValuesNames, ARowAlikeAnotherHoldsWhatItsOwnSetsSay) {
    // The model for the rows below. A date is kept as its ISO text, so 30 September 2024 reads
    // back as "2024-09-30", and a null date is kept as a null value.
    RowValues first;
    first.setNamed(QLatin1StringView("Qty"), 1)
        .set(QStringLiteral("Rate"), 2.5)
        .setNamed(QLatin1StringView("Day"), QDate(2024, 9, 30));
    const QStringList names = {"Qty", "Rate", "Day"};
    ASSERT_EQ(first.columns(), names);
    struct Case {
        const char* name;
        std::function<void(RowValues&)> fill;
        QStringList columns;
        QVariantList values;
    };
    const QList<Case> cases = {
        {"same order",
         [](RowValues& r) {
             r.setNamed(QLatin1StringView("Qty"), 3)
                 .set(QStringLiteral("Rate"), 4.0)
                 .set(QStringLiteral("Day"), QDate(2025, 1, 2));
         },
         names,
         {3, 4.0, QStringLiteral("2025-01-02")}},
        {"a column left out, one set again in another case",
         [](RowValues& r) {
             // Rate is skipped, so the row can no longer follow the model's list by position. The
             // later "QTY" must still find Qty and turn its 3 into 5 without adding a column.
             r.setNamed(QLatin1StringView("Qty"), 3)
                 .setNamed(QLatin1StringView("Day"), QDate())
                 .set(QStringLiteral("QTY"), 5);
         },
         {"Qty", "Day"},
         {5, QVariant()}},
        {"the last columns never set",
         [](RowValues& r) { r.set(QStringLiteral("Qty"), 3); },
         {"Qty"},
         {3}},
        {"a column of its own, then the list's",
         [](RowValues& r) {
             // Extra is not in the model and comes between two of its columns. It has to keep that
             // place, with Rate and Day following it.
             r.set(QStringLiteral("Qty"), 3)
                 .setNamed(QLatin1StringView("Extra"), 9)
                 .set(QStringLiteral("Rate"), 4.0)
                 .set(QStringLiteral("Day"), QStringLiteral("2025-01-02"));
         },
         {"Qty", "Extra", "Rate", "Day"},
         {3, 9, 4.0, QStringLiteral("2025-01-02")}},
        {"in case other than the list's",
         [](RowValues& r) { r.set(QStringLiteral("qty"), 3).set(QStringLiteral("rate"), 4.0); },
         {"qty", "rate"},
         {3, 4.0}},
    };
    for (const Case& c : cases) {
        // A row made alike another starts empty: the model's names are known to it but do not
        // count as columns until they are set.
        RowValues row = RowValues::alike(first);
        EXPECT_TRUE(row.isEmpty()) << c.name;
        EXPECT_FALSE(row.contains(QStringLiteral("Day"))) << c.name;  // not set yet
        c.fill(row);
        EXPECT_EQ(row.values(), c.values) << c.name;
        EXPECT_EQ(row.columns(), c.columns) << c.name;
        for (qsizetype i = 0; i < c.columns.size(); ++i)
            EXPECT_EQ(row.value(c.columns[i]), c.values[i]) << c.name;
    }
    // Filling the other rows must not reach back into the model, whose names and values are the
    // same as at the start.
    EXPECT_EQ(first.columns(), names);
    EXPECT_EQ(first.values(), (QVariantList{1, 2.5, QStringLiteral("2024-09-30")}));
}

// The single-value read steps its kept statement: a failed step or a wrong
// count of values is reported, and the statement reads again afterwards.
TEST_F(QueryTest, SingleValueReadsReportAFailedStepAndReadOnAfter) {
    // SQLite's abs() fails for the smallest 64-bit integer, as its positive counterpart does not
    // fit. The statement prepares without trouble and fails only when it is stepped.
    const QString sql = QStringLiteral("Select abs(?)");
    struct Case {
        QVariantList values;
        QString told;  // empty: read
        QVariant value;
    };
    // The order matters: two failures of different kinds, an overflow and a surplus value, stand
    // between two good reads of the same statement. The closing -8 gives 8 only if neither left
    // the statement in a bad state.
    const QList<Case> cases = {
        {{-7}, {}, QVariant(qlonglong(7))},
        {{std::numeric_limits<qlonglong>::min()}, QStringLiteral("integer overflow"), QVariant()},
        {{1, 2}, QStringLiteral("2 values for a statement of 1"), QVariant()},
        {{-8}, {}, QVariant(qlonglong(8))},
    };
    for (const Case& c : cases) {
        WriteResult st;
        const QVariant v = GetSqlValue(db, sql, c.values, st);
        EXPECT_EQ(st.ok, c.told.isEmpty()) << c.values.first().toLongLong();
        EXPECT_EQ(v, c.value) << c.values.first().toLongLong();
        if (!c.told.isEmpty()) {
            ASSERT_TRUE(st.report.has_value());
            EXPECT_TRUE(st.report->text.contains(c.told)) << qPrintable(st.report->text);
            EXPECT_EQ(st.report->title, QStringLiteral("Korvane internal error (LibFun01/01)"));
        }
    }
}

TEST_F(QueryTest, InsertRowsWritesEveryRowAndReportsAFailure) {
    // The primary key is what makes the database refuse a repeated Id in the steps below.
    execSql(db, QStringLiteral("CREATE TABLE Pair (Id INTEGER PRIMARY KEY, Name TEXT, Qty REAL)"));
    RowWriter w(db);
    const QStringList columns = {QStringLiteral("Id"), QStringLiteral("Name"),
                                 QStringLiteral("Qty")};
    // The values form one flat list, row after row in the order of the columns: 1234 rows of 3
    // give 3702 entries. Row 7 carries a Null name among the texts.
    QVariantList values;
    for (int i = 1; i <= 1234; ++i)
        values << i << (i == 7 ? QVariant() : QVariant(QStringLiteral("O'Neil %1").arg(i)))
               << 0.1 * i;
    WriteResult st;
    EXPECT_TRUE(w.insertRows(QStringLiteral("Pair"), columns, values, st));
    EXPECT_TRUE(st.ok);
    EXPECT_EQ(number(QStringLiteral("Select Count(*) from Pair")), 1234.0);
    EXPECT_EQ(text(QStringLiteral("Select Name from Pair where Id = 1234")),
              QStringLiteral("O'Neil 1234"));
    EXPECT_TRUE(value(QStringLiteral("Select Name from Pair where Id = 7")).toString().isEmpty());
    // In doubles 0.1 * 3 is not quite 0.3. The exact comparison holds because the number is bound
    // as a double and never written out as text.
    EXPECT_EQ(number(QStringLiteral("Select Qty from Pair where Id = 3")), 0.1 * 3);

    WriteResult again;
    // Id 5 in the second row is already taken. The count of 1234 further down shows that the new
    // row 2000, given in the same call, has not stayed either.
    EXPECT_FALSE(
        w.insertRows(QStringLiteral("Pair"), columns, {2000, "new", 1.0, 5, "taken", 2.0}, again));
    EXPECT_FALSE(again.ok);
    EXPECT_FALSE(again.message().isEmpty());

    // A refusal in the middle of a long run of rows, written several to a
    // statement, is reported as well; the write's transaction, given up,
    // leaves none of the run behind, neither the rows of the statements
    // before the failed one nor those of the failed one before its clash.
    QVariantList clash;
    for (int i = 0; i < 200; ++i) clash << 3000 + i << QStringLiteral("more") << 1.0;
    // Each row takes three entries, so index 450 is the Id of the 151st row. It would have been
    // 3150 and becomes 1000, one of the keys 1 to 1234 written before.
    clash[3 * 150] = 1000;  // a key already taken
    WriteResult midway;
    {
        // No commit follows, so the transaction is given up when t leaves this block. The count is
        // read after the block for that reason.
        Transaction t(db);
        // Without an open transaction each statement would be committed on its own, and rows
        // written before the clash would stay.
        ASSERT_TRUE(t.active());
        EXPECT_FALSE(w.insertRows(QStringLiteral("Pair"), columns, clash, midway));
    }
    EXPECT_FALSE(midway.ok);
    EXPECT_FALSE(midway.message().isEmpty());
    EXPECT_EQ(number(QStringLiteral("Select Count(*) from Pair")), 1234.0);

    WriteResult unknown;
    EXPECT_FALSE(w.insertRows(QStringLiteral("Pair"), {QStringLiteral("Nope")}, {1}, unknown));
    EXPECT_FALSE(unknown.ok);
}

// The writer reads straight through SQLite: each value as Qt's driver hands
// it out, Null and no row told apart, and a step that fails after the
// statement started (here on its second row) reported, with nothing half-read
// handed back and the statement fit to run again.
TEST_F(QueryTest, WriterReadsKeepQtsValuesAndReportAFailedStep) {
    execSql(db,
            QStringLiteral("INSERT INTO ActMst VALUES (7, 'O''Neil \u20B9', 2.5), (9, NULL, 3)"));
    RowWriter w(db);
    WriteResult st;
    // The four columns cover a whole number, a text beyond ASCII, a decimal number and a blob with
    // a zero byte in it. The blob comes back whole only if its length is taken from SQLite and not
    // from a closing zero.
    const auto row = w.firstRow(
        QStringLiteral("Select ActId, ActName, OpBal, x'00ff' from ActMst where ActId = ?"), {7},
        st);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->size(), 4);
    EXPECT_EQ((*row)[0].typeId(), QMetaType::LongLong);
    EXPECT_EQ((*row)[0].toLongLong(), 7);
    EXPECT_EQ((*row)[1], QVariant(QStringLiteral("O'Neil \u20B9")));
    EXPECT_EQ((*row)[2].typeId(), QMetaType::Double);
    EXPECT_EQ((*row)[2].toDouble(), 2.5);
    // The size is given because the zero byte would otherwise end the literal at once.
    EXPECT_EQ((*row)[3], QVariant(QByteArray("\x00\xff", 2)));
    const auto null =
        w.firstRow(QStringLiteral("Select ActName from ActMst where ActId = ?"), {9}, st);
    ASSERT_TRUE(null);
    // A Null value still means that a row was found, and it keeps the type of a text. The next
    // read, for id 99, finds no row and returns nothing at all.
    EXPECT_TRUE((*null)[0].isNull());
    EXPECT_EQ((*null)[0].typeId(), QMetaType::QString);
    EXPECT_FALSE(
        w.firstRow(QStringLiteral("Select ActName from ActMst where ActId = ?"), {99}, st));
    EXPECT_EQ(w.column(QStringLiteral("Select ActId from ActMst Order By ActId"), {}, st),
              (QVariantList{7LL, 9LL}));
    EXPECT_EQ(w.nextKey(QStringLiteral("ActMst"), QStringLiteral("ActId"), st), 10);
    EXPECT_EQ(w.nextId(QStringLiteral("Select Max(ActId) from ActMst where ActId > ?"), {100}, st),
              1);
    // The same outcome went through all the reads above, so neither a Null nor a missing row may
    // count as a failure.
    EXPECT_TRUE(st.ok);

    // abs() of the smallest whole number fails when the row is stepped to.
    const qlonglong smallest = std::numeric_limits<qlonglong>::min();
    const QString overflow = QStringLiteral("Select abs(? - ActId) from ActMst Order By ActId");
    WriteResult column;
    // For row 7 the sum is smallest + 2, which abs() can handle; for row 9 it is the smallest
    // number itself, which fails. The list must come back empty although one value had already
    // been read.
    EXPECT_TRUE(w.column(overflow, {smallest + 9}, column).isEmpty());
    EXPECT_FALSE(column.ok);
    EXPECT_TRUE(column.message().contains(QStringLiteral("integer overflow")));
    WriteResult first;
    EXPECT_FALSE(w.firstRow(QStringLiteral("Select abs(?)"), {smallest}, first));
    EXPECT_FALSE(first.ok);
    WriteResult next;
    // The last argument is the label shown in the title's brackets. A failure gives 0 here as it
    // does from GetNextId.
    EXPECT_EQ(w.nextId(QStringLiteral("Select abs(?)"), {smallest}, next, QStringLiteral("Pair")),
              0);
    ASSERT_TRUE(next.report);
    EXPECT_EQ(next.report->title, QStringLiteral("Korvane internal error(LibFun01/03) [Pair]"));
    EXPECT_TRUE(next.report->text.contains(QStringLiteral("integer overflow")));
    WriteResult again;
    // The same statement with 0 bound gives abs(-7) and abs(-9), so the failed run left no old
    // value or half-finished step in it.
    EXPECT_EQ(w.column(overflow, {0}, again), (QVariantList{7LL, 9LL}));
    EXPECT_TRUE(again.ok);
}

// A writer asked for the next keys of several tables and columns in turn
// answers each from its own table and column, and follows the rows written
// since it last asked.
TEST_F(QueryTest, WriterNextKeysFollowEachTableAndColumn) {
    execSql(db, QStringLiteral("INSERT INTO ActMst VALUES (7, 'A', 0)"));
    // The two columns have different largest values, 3 and 20, so an answer taken from the wrong
    // column of this table would be seen.
    execSql(db, QStringLiteral("INSERT INTO PrdDetFld VALUES (3, 20, 'x')"));
    RowWriter w(db);
    WriteResult st;
    const QString act = QStringLiteral("ActMst"), prd = QStringLiteral("PrdDetFld");
    EXPECT_EQ(w.nextKey(act, QStringLiteral("ActId"), st), 8);
    EXPECT_EQ(w.nextKey(prd, QStringLiteral("PrdId"), st), 4);
    EXPECT_EQ(w.nextKey(prd, QStringLiteral("PrdFldId"), st), 21);
    w.exec(QStringLiteral("INSERT INTO ActMst (ActId) VALUES (?)"), {30}, st);
    // PrdId rises to 9, so its next key is 10. PrdFldId gets only 5, below the stored 20, and must
    // still give 21: the largest value counts, not the latest.
    w.exec(QStringLiteral("INSERT INTO PrdDetFld (PrdId, PrdFldId) VALUES (?, ?)"), {9, 5}, st);
    EXPECT_EQ(w.nextKey(act, QStringLiteral("ActId"), st), 31);
    // SQLite ignores the case of table and column names, and the writer has to give the same key
    // for either spelling.
    EXPECT_EQ(w.nextKey(QStringLiteral("actmst"), QStringLiteral("actid"), st), 31);
    EXPECT_EQ(w.nextKey(prd, QStringLiteral("PrdId"), st), 10);
    EXPECT_EQ(w.nextKey(prd, QStringLiteral("PrdFldId"), st), 21);
    EXPECT_TRUE(st.ok);
}

// A kept read stepped straight through SQLite: every row handed over, texts
// bound as they are stored (an empty text is no Null, a text beyond ASCII
// matches its stored self), and a step that fails on a later row reported
// with the statement fit to run again.
TEST_F(QueryTest, EachRowReadsAKeptStatementAndReportsAFailedStep) {
    RowWriter w(db);
    WriteResult st;
    const QString insert = QStringLiteral("Insert into ActMst Values (?, ?, ?)");
    w.exec(insert, {7, QStringLiteral("O'Neil \u20B9"), 2.5}, st);
    w.exec(insert, {8, QStringLiteral(""), 1}, st);
    // A null QString is bound as Null, while the empty literal in the row before stays a text of
    // length 0.
    w.exec(insert, {9, QString(), 3}, st);
    ASSERT_TRUE(st.ok);
    // length() counts characters, so the first name has 8 although its last sign takes several
    // bytes. For the Null row the whole expression is Null and group_concat leaves it out, so two
    // entries remain for three rows.
    EXPECT_EQ(text(QStringLiteral("Select group_concat(typeof(ActName) || length(ActName)) "
                                  "from ActMst")),
              QStringLiteral("text8,text0"));

    // IS finds a Null when a Null is bound, which = would never do. It still compares texts by
    // case, so the last case below matches no row.
    const QString byName =
        QStringLiteral("Select ActId, OpBal from ActMst where ActName IS ? Order By ActId");
    const struct {
        QVariant name;
        QList<long long> ids;
        double balance;
    } cases[] = {
        {QStringLiteral("O'Neil \u20B9"), {7}, 2.5},
        {QStringLiteral(""), {8}, 1.0},
        {QString(), {9}, 3.0},
        {QStringLiteral("o'neil \u20B9"), {}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toString().toStdString());
        QList<long long> ids;
        double balance = 0;
        // Running through no rows at all is a success too: the call returns true and the function
        // passed in is simply not called.
        EXPECT_TRUE(w.eachRow(byName, {c.name}, st, [&](const RawRows& r) {
            ids << r.int64(0);
            balance += r.real(1);
        }));
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(balance, c.balance);
    }
    EXPECT_TRUE(st.ok);

    // abs() of the smallest whole number fails when the second row is
    // stepped to (read in the order written, nothing sorted first).
    const qlonglong smallest = std::numeric_limits<qlonglong>::min();
    const QString overflow = QStringLiteral("Select abs(? - ActId) from ActMst");
    WriteResult failed;
    int rows = 0;
    // Row 7 gives smallest + 1 and passes, row 8 gives the smallest number and fails. Unlike
    // column(), which hands back nothing, eachRow has already passed on the first row, so a caller
    // must be ready to drop what it collected when false is returned.
    EXPECT_FALSE(w.eachRow(overflow, {smallest + 8}, failed, [&](const RawRows&) { ++rows; }));
    EXPECT_EQ(rows, 1);
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.message().contains(QStringLiteral("integer overflow")));
    QList<long long> again;
    EXPECT_TRUE(w.eachRow(overflow, {0}, st, [&](const RawRows& r) { again << r.int64(0); }));
    EXPECT_EQ(again, (QList<long long>{7, 8, 9}));
    // An unknown column is refused before any row is read. The outcome already holds the earlier
    // failure, so only the return value is checked here.
    EXPECT_FALSE(
        w.eachRow(QStringLiteral("Select Nope from ActMst"), {}, failed, [&](const RawRows&) {}));
}
