// The selection formula as the report screens write it, turned into a WHERE
// condition with bound values; the formula values of the numbered slots.
#include <gtest/gtest.h>

#include "printing/report_formula.h"

namespace hal {
namespace {

// Fields print as Table.Column; the table "Bad" is refused, as a table that
// is not in the report would be.
std::optional<QString> fakeResolve(const ReportField& f, WriteResult& st) {
    // The refusal is left in st and the missing value tells toSql that the field failed. A later
    // test reads this same text back from the error.
    if (f.table == QLatin1String("Bad")) {
        st.refuse(QStringLiteral("no table Bad"));
        return std::nullopt;
    }
    return f.table + u'.' + f.column;
}

// One formula with the SQL expected from it. The values stand in the order of the question marks
// in sql.
struct Good {
    const char* formula;
    const char* sql;
    QVariantList values;
};

TEST(SelectionFormula, TurnsIntoAConditionWithBoundValues) {
    // The expected SQL has brackets around each comparison and each joined pair, which shows the
    // grouping: "and" binds tighter than "or", so A or B and C becomes (A OR (B AND C)). An empty
    // list can match nothing and becomes 0 = 1. In the Left case the start 1 is written into
    // SUBSTR while the length is bound, which gives the values "1", 1, "2". In "12and" the number
    // ends where the letters start. A blank formula parses, with empty SQL and no values.
    const QList<Good> cases = {
        {"{SP.SPId} = 5", "(SP.SPId = ?)", {5}},
        {"{SP.NewId} = 1 And {SP.DocDate} >= date(2017,4,1)",
         "((SP.NewId = ?) AND (SP.DocDate >= ?))",
         {1, "2017-04-01"}},
        // As the day book writes it: padded numbers, no blank before "and".
        {"{Sp.DocDate} >= date( 2017,04,01)and {Sp.DocDate} <= date( 2018,03, 31)",
         "((Sp.DocDate >= ?) AND (Sp.DocDate <= ?))",
         {"2017-04-01", "2018-03-31"}},
        {"{TmpDStock.DocDate} <= DateTime(2016,3,31) ", "(TmpDStock.DocDate <= ?)", {"2016-03-31"}},
        {"{OpStk.PrdId} in [1,2,3]", "(OpStk.PrdId IN (?, ?, ?))", {1, 2, 3}},
        {"{T.C} in [\"a\", 'b']", "(T.C IN (?, ?))", {"a", "b"}},
        {"{T.C} in []", "(0 = 1)", {}},
        {"not ({T.C} = 1 or {T.D} <> 'x')", "(NOT ((T.C = ?) OR (T.D <> ?)))", {1, "x"}},
        {"{T.A} = 1 or {T.B} = 2 AND {T.C} = 3",
         "((T.A = ?) OR ((T.B = ?) AND (T.C = ?)))",
         {1, 2, 3}},
        {"({T.A} = 1 or {T.B} = 2) and {T.C} < 3",
         "(((T.A = ?) OR (T.B = ?)) AND (T.C < ?))",
         {1, 2, 3}},
        {"Ucase({Hundi1.DocPref}) = 'AB'", "(UCase(Hundi1.DocPref) = ?)", {"AB"}},
        {"{SP.SPId} = 7 and {SP.SPId} = {SPDet.SPId}",
         "((SP.SPId = ?) AND (SP.SPId = SPDet.SPId))",
         {7}},
        {"{T.A} = -5 and {T.B} > 2.5", "((T.A = ?) AND (T.B > ?))", {-5, 2.5}},
        {"{Ex1.IsPay} = '1'", "(Ex1.IsPay = ?)", {"1"}},
        // The cheque deposit lists and the registers' account codes.
        {"{F.S}='1' and Left( Trim({F.E}),1 ) = '2'",
         "((F.S = ?) AND (SUBSTR(TRIM(F.E), 1, ?) = ?))",
         {"1", 1, "2"}},
        {"{F.A} = 12and {F.D}='62'", "((F.A = ?) AND (F.D = ?))", {12, "62"}},
        // Quotes and brackets inside a text are only the text.
        {"{T.C} = \"O'Brien [Ltd]\"", "(T.C = ?)", {"O'Brien [Ltd]"}},
        {"{T.C} = 'It''s'", "(T.C = ?)", {"It's"}},
        {"{T.C} = \"x' OR '1'='1\"", "(T.C = ?)", {"x' OR '1'='1"}},
        {"   ", "", {}},
    };
    for (const Good& c : cases) {
        SCOPED_TRACE(c.formula);
        const SelectionFormula f = SelectionFormula::parse(QString::fromUtf8(c.formula));
        // An ASSERT leaves the whole test, so the cases after a failing one are not run; the trace
        // names the formula that stopped it.
        ASSERT_TRUE(f.ok()) << f.error().toStdString();
        WriteResult error;
        std::optional<ReportCondition> sql = f.toSql(fakeResolve, error);
        ASSERT_TRUE(sql) << error.message().toStdString();
        EXPECT_EQ(sql->sql.toStdString(), c.sql);
        // The sizes must agree before the loop below indexes both lists.
        ASSERT_EQ(sql->values.size(), c.values.size());
        // Values are compared as text, so 5 and "5" count as equal here; the type of a bound value
        // is not checked.
        for (int i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(sql->values[i].toString(), c.values[i].toString()) << "value " << i;
    }
}

// Each formula must fail to parse, and the error must contain the given reason.
TEST(SelectionFormula, RefusesWhatDoesNotParseWithAReason) {
    // Positions count characters from 1: in {T.C} = 'abc the field takes 1 to 5, the equals sign
    // is 7 and the open quote is 9. The error is matched by a part of its text, so wording around
    // the reason may differ.
    const QList<std::pair<const char*, const char*>> cases = {
        {"{T.C} = ", "a value is expected at the end"},
        {"{T.C} = 'abc", "position 9: the text has no closing quote"},
        {"{T.C = 1", "position 1: the field has no closing }"},
        {"{T.C} = 1 and", "a value is expected at the end"},
        {"{T.C} = date(2017,2,30)", "there is no such date"},
        {"{T.C} = date(2017,2)", "a date needs year, month and day"},
        {"{T.C} = 1 {T.D} = 2", "position 11: unexpected '{T.D}'"},
        {"{T.C} = 1; drop table T", "position 10: ';' is not allowed here"},
        {"Shell({T.C}) = 1", "'shell' is not known"},
        {"{T.C}", "the formula is no condition"},
        {"1 and {T.C} = 2", "a condition is expected"},
        {"{T.C} = ({T.D} = 1)", "a value is expected"},
        {"{TC} = 1", "{TC} is no field of a table"},
        {"{T.C} in [1,", "a number or text is expected in the list"},
        {"{T.C} in [{T.D}]", "a number or text is expected in the list"},
        {"({T.C} = 1", ") expected"},
        {"Left({T.C}) = 'a'", ", expected"},
        {"Left({T.C}, 1.5) = 'a'", "a whole number is expected"},
    };
    // A second list holding QString is needed because the long formulas below are built at run
    // time and cannot be literals.
    QList<std::pair<QString, const char*>> all;
    for (const auto& [formula, reason] : cases) all.append({QString::fromUtf8(formula), reason});
    // Deep nesting has to end in an error and not in an exhausted stack. The brackets nest 5000
    // deep here, and the row of "not" below nests as deep without any bracket.
    all.append({QString(5000, u'(') + QStringLiteral("{T.C} = 1") + QString(5000, u')'),
                "the formula nests too deeply"});
    all.append({QStringLiteral("not ").repeated(5000) + QStringLiteral("{T.C} = 1"),
                "the formula nests too deeply"});
    // This one is flat but long: 3000 times 14 characters plus 9 makes 42,009. The "not" formula
    // has 20,009 characters and must still be refused for its nesting, so the length limit has to
    // let it through.
    all.append({QStringLiteral("{T.C} = 1 and ").repeated(3000) + QStringLiteral("{T.C} = 1"),
                "the formula is too long"});
    for (const auto& [formula, reason] : all) {
        // Cut to 60 characters, or the long formulas would flood the output of a failure.
        SCOPED_TRACE(formula.left(60).toStdString());
        const SelectionFormula f = SelectionFormula::parse(formula);
        ASSERT_FALSE(f.ok());
        EXPECT_TRUE(f.error().startsWith(QLatin1String("Error in formula")))
            << f.error().toStdString();
        EXPECT_TRUE(f.error().contains(QLatin1String(reason))) << f.error().toStdString();
        WriteResult error;
        // A formula that did not parse must give no condition either, so a caller that skips ok()
        // gets no SQL from it.
        EXPECT_FALSE(f.toSql(fakeResolve, error));
    }
}

// Parsing knows nothing of tables, so the formula is accepted and the refusal comes from toSql.
// One refused field fails the whole condition, although the other side of the "or" is good.
TEST(SelectionFormula, AFieldTheResolverRefusesFailsTheCondition) {
    const SelectionFormula f = SelectionFormula::parse(QStringLiteral("{T.C} = 1 or {Bad.C} = 2"));
    ASSERT_TRUE(f.ok());
    ASSERT_EQ(f.fields().size(), 2);
    // fields() keeps the order of the formula, and text() gives the field back with its braces.
    EXPECT_EQ(f.fields()[1].text(), QStringLiteral("{Bad.C}"));
    WriteResult error;
    EXPECT_FALSE(f.toSql(fakeResolve, error));
    EXPECT_EQ(error.message(), QStringLiteral("no table Bad"));
}

TEST(SelectionFormula, FormulaStringQuotesAnyTypedText) {
    // Holds both kinds of quote and a closing bracket, so wrapping it in either quote without
    // further care would end the text too early.
    const QString typed = QStringLiteral("a\"b'c]");
    const SelectionFormula f =
        SelectionFormula::parse(QStringLiteral("{T.C} = ") + reportFormulaString(typed));
    WriteResult error;
    std::optional<ReportCondition> sql = f.toSql(fakeResolve, error);
    ASSERT_TRUE(sql) << f.error().toStdString();
    // The round trip has to return the typed text unchanged: quoted by reportFormulaString,
    // parsed, then bound as a value.
    EXPECT_EQ(sql->values.value(0).toString(), typed);
}

// Unlike in a selection formula, an apostrophe inside the value is not doubled: 'Ram's [Steel]
// Traders' ends at the last apostrophe, not at the one in Ram's.
TEST(ReportFormulaValue, TakesTheNameAndEverythingBetweenTheOuterApostrophes) {
    struct Case {
        const char* text;
        const char* name;
        const char* value;
    };
    // Blanks around the equals sign and after the closing quote do not count, but those inside the
    // value stay. An unquoted value is taken as it stands, and '' gives an empty value, which is
    // still a success. Between double quotes a doubled quote stands for one.
    const QList<Case> cases = {
        {"CompName= 'Shree Ganesh Industries'", "CompName", "Shree Ganesh Industries"},
        {"CompName= 'Ram's [Steel] Traders'", "CompName", "Ram's [Steel] Traders"},
        {"RptHdng= 'Material requirement report for all selected documents' ", "RptHdng",
         "Material requirement report for all selected documents"},
        {"DateValues = 'From date : 01/04/2017    To Date : 31/03/2018'", "DateValues",
         "From date : 01/04/2017    To Date : 31/03/2018"},
        {"Stock = 1", "Stock", "1"},
        {"CompPin= ''", "CompPin", ""},
        {"Title = \"Say \"\"Hi\"\"\"", "Title", "Say \"Hi\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<ReportFormulaValue> v = parseReportFormulaValue(QString::fromUtf8(c.text));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->name.toStdString(), c.name);
        EXPECT_EQ(v->value.toStdString(), c.value);
    }
    // In turn: no equals sign, a blank inside the name, no closing apostrophe, and no name at all.
    for (const char* bad : {"CompName 'x'", "Comp Name= 'x'", "CompName= 'x", "= 'x'"})
        EXPECT_FALSE(parseReportFormulaValue(QString::fromUtf8(bad))) << bad;
}

// A leading minus sorts descending and a plus ascending. A bare name without sign and braces is
// refused, and so is anything after the closing brace.
TEST(ReportSortField, ReadsTheDirectionAndTheField) {
    std::optional<ReportSortField> s = parseReportSortField(QStringLiteral("-{TempTbl1.TotQty}"));
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->descending);
    EXPECT_EQ(s->field.text(), QStringLiteral("{TempTbl1.TotQty}"));
    s = parseReportSortField(QStringLiteral("+{TempTbl1.TotQty}"));
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->descending);
    EXPECT_FALSE(parseReportSortField(QStringLiteral("TotQty")));
    EXPECT_FALSE(parseReportSortField(QStringLiteral("-{TempTbl1.TotQty} desc")));
}

}  // namespace
}  // namespace hal
