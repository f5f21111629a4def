/*
 * Runs the day book, the journal and debit note registers, the traditional day book and the
 * receipt, payment and cash deposit formulas against a few ledger accounts. The table tests store
 * vouchers, fill a work table with FillRegister or FillDayBookTable, and read the rows back by the
 * returned run id in rowid order. The formula tests need no run: they compare the selection text
 * built from a request, and for receipts also render the report with it. Account ids and the
 * voucher counter are fixture state, so expected numbers such as JV1 depend on the order in which
 * a test adds its vouchers.
 */
#include <gtest/gtest.h>

#include "accounts/day_book.h"
#include "accounts/voucher_registers.h"
#include "accounts_fixture.h"
#include "core/dockinds.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "printing/report_formula.h"
#include "printing/report_render.h"
#include "printing/report_runner.h"

using namespace hal;

// A named namespace: the test program compiles its sources in batches.
namespace day_book_test {

// Effects are passed as text. In the day book a header with "1" lands in DrAmt and its lines,
// stored with "2", in CrAmt.
const QString kDr = QStringLiteral("1");
const QString kCr = QStringLiteral("2");

// googletest builds a new fixture object for each TEST_F, so nextNo starts at 1 again and a test's
// first default voucher is JV1.
class DayBookTest : public test::AccountsTest {
  protected:
    void SetUp() override {
        AccountsTest::SetUp();
        group = addGroup(QStringLiteral("Current Assets"));
        party = addAccount(QStringLiteral("Patil Traders"), group, QStringLiteral("P1"));
        other = addAccount(QStringLiteral("Desai Steel"), group, QStringLiteral("P2"));
        third = addAccount(QStringLiteral("Kulkarni Brothers"), group, QStringLiteral("P3"));
    }
    // Stores one voucher with its header on `act` and its lines on the opposite effect: a kDr
    // header of 1000 with lines of 600 and 400 gives two kCr postings. Nothing here compares the
    // lines with the header amount, and an empty list is allowed, which is how tests make a header
    // without lines. `group` is written for the header and the lines even if an account was
    // created in another group.
    long long voucher(const QDate& d, long long act, const QString& effect, double amount,
                      const QList<std::pair<long long, double>>& lines, int docId = 69,
                      const QString& prefix = QStringLiteral("JV"), long long no = 0) {
        QList<Posting> posted;
        const QString lineEffect = effect == kDr ? kCr : kDr;
        for (const auto& [a, amt] : lines) posted << Posting{a, group, lineEffect, amt};
        // 0 means "take the next number". An explicit number leaves the counter alone, so a later
        // default voucher can repeat it.
        return addVoucher(d, {act, group, effect, amount}, posted, docId, prefix,
                          no ? no : nextNo++);
    }
    struct Row {
        QVariant srNo, file1Id, docDate, docNo, docId, particuler, drAmt, crAmt;
    };
    QList<Row> rows(long long runId) {
        QList<Row> out;
        // The fields of Row are filled by position, so the SELECT list must keep the order of the
        // struct. Tests index the result, so the rowid order matters too.
        QSqlQuery q = runQuery(session->cnWork,
                               QStringLiteral("SELECT SrNo, File1Id, DocDate, DocNo, DocId, "
                                              "Particuler, DrAmt, CrAmt FROM JVTempReg WHERE "
                                              "TempId = ? ORDER BY rowid"),
                               {runId});
        while (q.next())
            out << Row{q.value(0), q.value(1), q.value(2), q.value(3),
                       q.value(4), q.value(5), q.value(6), q.value(7)};
        return out;
    }
    // Covers the whole financial year. `replaces` is the id of an earlier run to drop, 0 for none.
    // The filter flag is separate from its text because an empty text with the flag on still
    // filters: it selects the vouchers without a prefix.
    RegisterRun fill(RegisterKind kind, long long replaces = 0, bool prefix = false,
                     const QString& text = {}) {
        RegisterRequest rq;
        rq.kind = kind;
        rq.from = yearStart();
        rq.to = session->dtFinYrTo;
        rq.prefixFilter = prefix;
        rq.prefix = text;
        rq.replaces = replaces;
        const RegisterRun run =
            FillRegister(*session, rq, session->cnDat, session->cnMst, session->cnWork);
        // An empty result is not an error: `st` must be ok even when `found` is false. EXPECT is
        // used because googletest's ASSERT macros cannot stand in a function that returns a value.
        EXPECT_TRUE(run.st.ok) << run.st.message().toStdString();
        return run;
    }
    // The report of a run as its lines.
    static QString rendered(const ReportRunSettings& run) {
        ReportRunner runner;
        run.applyTo(runner);
        RenderedReport out;
        const ReportError e = runner.render(&out);
        EXPECT_FALSE(e.failed()) << e.description.toStdString();
        return out.lines().join(u'\n');
    }
    // Joining title and text lets one list comparison check the number of messages, their order,
    // their titles and their wording.
    static QStringList texts(const RegisterRun& run) {
        QStringList out;
        for (const UserMessage& m : run.messages) out << m.title + u':' + m.text;
        return out;
    }

    long long group = 0, party = 0, other = 0, third = 0;
    long long nextNo = 1;
};

TEST_F(DayBookTest, TheDayBookCopiesEveryHeaderAndItsLinesOnTheOppositeSide) {
    const long long id =
        voucher(QDate(2023, 4, 3), party, kDr, 1000, {{other, 600}, {third, 400}}, 15);
    const RegisterRun run = fill(RegisterKind::DayBook);
    ASSERT_TRUE(run.found);
    EXPECT_TRUE(run.messages.isEmpty());
    const QList<Row> r = rows(run.runId);
    // Stops the test here on a wrong count, because the checks below index r[0] to r[2].
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].file1Id.toLongLong(), id);
    EXPECT_EQ(r[0].docNo.toString(), QStringLiteral("JV1"));
    EXPECT_EQ(r[0].docId.toString(), QStringLiteral("15"));
    EXPECT_EQ(r[0].particuler.toString(), QStringLiteral("Patil Traders"));
    EXPECT_EQ(r[0].drAmt.toDouble(), 1000.0);
    EXPECT_EQ(r[0].crAmt.toDouble(), 0.0);
    EXPECT_EQ(r[1].crAmt.toDouble(), 600.0);
    EXPECT_EQ(r[1].drAmt.toDouble(), 0.0);
    EXPECT_EQ(r[2].crAmt.toDouble(), 400.0);
    EXPECT_EQ(r[2].particuler.toString(), QStringLiteral("Kulkarni Brothers"));
    // SrNo counts vouchers, not rows, so the header and both lines share 1.
    for (const Row& row : r) EXPECT_EQ(row.srNo.toInt(), 1);

    // `kind` is left at its default, and the title expected below shows that this default is the
    // day book.
    RegisterRequest year;
    year.from = QDate(2023, 4, 1);
    year.to = QDate(2024, 3, 31);
    const ReportRunSettings report = RegisterReportRun(*session, year, run.runId);
    EXPECT_EQ(report.formulas.value(5),
              QStringLiteral("RptTitle= 'Day Book  From  01/04/2023 to 31/03/2024'"));
    // Runs share one table, so the report has to be narrowed to the rows of this run by its
    // TempId.
    EXPECT_EQ(report.selectionFormula,
              QStringLiteral("{JVTempReg.TempId} = ") + QString::number(run.runId));
    EXPECT_TRUE(rendered(report).contains(QStringLiteral("Kulkarni Brothers")));
}

TEST_F(DayBookTest, TheDayBookNamesHeadersWithoutLinesAndSaysWhenThereIsNothing) {
    RegisterRun none = fill(RegisterKind::DayBook);
    EXPECT_FALSE(none.found);
    EXPECT_EQ(texts(none), QStringList{QStringLiteral("Information:No record found")});
    // Counts the whole table rather than one run, so a row left under any TempId would show.
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return GetSqlNumber(session->cnWork,
                                                QStringLiteral("SELECT COUNT(*) FROM JVTempReg"),
                                                {}, st);
                        }),
              0);

    const long long bare = voucher(QDate(2023, 4, 2), party, kDr, 50, {});
    voucher(QDate(2023, 4, 3), party, kDr, 70, {{other, 70}});
    const RegisterRun run = fill(RegisterKind::DayBook);
    ASSERT_TRUE(run.found);
    EXPECT_EQ(texts(run), QStringList{QStringLiteral("Information:Missing records in File2 of ") +
                                      QString::number(bare)});
    // One row for the bare header and two for the complete voucher: the day book names a header
    // without lines but keeps it, where the journal register gives up the whole run.
    EXPECT_EQ(rows(run.runId).size(), 3);
}

TEST_F(DayBookTest, TheDayBookWritesAGoneAccountAndNoNarrationAsEmptyText) {
    voucher(QDate(2023, 4, 3), party, kDr, 90, {{9999, 90}});  // the line's account is gone
    const RegisterRun run = fill(RegisterKind::DayBook);
    ASSERT_TRUE(run.found);
    QSqlQuery q = runQuery(session->cnWork,
                           QStringLiteral("SELECT Particuler, DocRmk FROM JVTempReg WHERE "
                                          "TempId = ? ORDER BY rowid"),
                           {run.runId});
    // NULL is written out as "<Null>" because toString() would turn both NULL and empty text into
    // an empty string, and the test is about that difference.
    QStringList stored;
    while (q.next())
        for (int c = 0; c < 2; ++c)
            stored << (q.value(c).isNull() ? QStringLiteral("<Null>") : q.value(c).toString());
    // Two columns for each of two rows: the header's account name and narration, then the line's.
    // Only the header's account exists, so the other three are empty text.
    EXPECT_EQ(stored,
              (QStringList{QStringLiteral("Patil Traders"), QString(), QString(), QString()}));
}

TEST_F(DayBookTest, ThePrefixFilterMatchesTheTrimmedPrefixInCapitals) {
    // The stored blanks decide the order: " cs " sorts before "CS" because a space comes before
    // the letters, so number 7 is listed ahead of number 2.
    voucher(QDate(2023, 4, 3), party, kDr, 10, {{other, 10}}, 69, QStringLiteral(" cs "), 7);
    voucher(QDate(2023, 4, 3), party, kDr, 20, {{other, 20}}, 69, QStringLiteral("CS"), 2);
    voucher(QDate(2023, 4, 3), party, kDr, 30, {{other, 30}}, 69, QStringLiteral("JV"), 1);
    voucher(QDate(2023, 4, 4), party, kDr, 40, {{other, 40}}, 69, QString(), 1);
    struct Case {
        QString typed;
        QStringList docNos;  // header rows, in order
    } cases[] = {
        // One date: by prefix as stored, then number.
        {QStringLiteral("cs"), {QStringLiteral("cs7"), QStringLiteral("CS2")}},
        {QStringLiteral(" JV"), {QStringLiteral("JV1")}},
        {QString(), {QStringLiteral("1")}},
        {QStringLiteral("X' OR '1'='1"), {}},
    };
    // The last typed text holds quotes and an OR. It must be compared as a plain prefix and match
    // no voucher, not widen the selection.
    for (const Case& c : cases) {
        const RegisterRun run = fill(RegisterKind::DayBook, 0, true, c.typed);
        QStringList headers;
        // Header rows are picked out by a date and a debit amount. That works only because the
        // vouchers of this test all have debit headers; their lines carry the credit.
        for (const Row& r : rows(run.runId))
            if (!r.docDate.isNull() && r.drAmt.toDouble() > 0) headers << r.docNo.toString();
        EXPECT_EQ(headers, c.docNos) << c.typed.toStdString();
    }
    // A line row keeps the prefix as stored.
    const RegisterRun all = fill(RegisterKind::DayBook);
    // Each voucher takes two rows, header then line, so index 1 is the line of " cs " 7 and index
    // 5 the line of JV 1, after the two rows of CS 2.
    EXPECT_EQ(rows(all.runId)[1].docNo.toString(), QStringLiteral(" cs 7"));
    EXPECT_EQ(rows(all.runId)[5].docNo.toString(), QStringLiteral("JV1"));
}

TEST_F(DayBookTest, TheJournalRegisterListsBothJournalKindsOfTheStatusAndReplacesItsRun) {
    voucher(QDate(2023, 5, 2), party, kCr, 500, {{other, 200}, {third, 300}}, 69);
    voucher(QDate(2023, 5, 1), other, kDr, 90, {{party, 90}}, 64);
    voucher(QDate(2023, 5, 3), other, kDr, 80, {{party, 80}}, 70);  // a debit note
    const long long draft = voucher(QDate(2023, 5, 4), third, kDr, 60, {{party, 60}}, 69);
    // The voucher is of a journal kind and inside the period, so its changed status is the only
    // thing that keeps it out of the register.
    exec(session->cnDat, QStringLiteral("UPDATE File1 SET SttsId = '9' WHERE File1Id = ?"),
         {draft});

    const RegisterRun first = fill(RegisterKind::Journal);
    ASSERT_TRUE(first.found);
    const QList<Row> r = rows(first.runId);
    // Two rows for the voucher of 90 and three for the one of 500; the debit note and the voucher
    // with status 9 add none.
    ASSERT_EQ(r.size(), 5);
    // By date: the kind-64 voucher of 1 May first.
    EXPECT_EQ(r[0].drAmt.toDouble(), 90.0);
    EXPECT_EQ(r[2].crAmt.toDouble(), 500.0);
    // In this register the unused amount column is NULL, not 0, so isNull() is checked rather than
    // the value.
    EXPECT_TRUE(r[2].drAmt.isNull());
    EXPECT_TRUE(r[2].docId.isNull());
    EXPECT_EQ(r[3].drAmt.toDouble(), 200.0);
    EXPECT_EQ(r[4].drAmt.toDouble(), 300.0);
    EXPECT_TRUE(r[4].crAmt.isNull());
    EXPECT_TRUE(r[4].docNo.isNull());
    // Numbers follow the date order, not the order of entry: the voucher of 2 May was added first
    // but is second, and its lines repeat the 2.
    for (int i = 2; i < 5; ++i) EXPECT_EQ(r[i].srNo.toInt(), 2);

    RegisterRequest journal;
    journal.kind = RegisterKind::Journal;
    journal.from = yearStart();
    journal.to = session->dtFinYrTo;
    const QString report = rendered(RegisterReportRun(*session, journal, first.runId));
    EXPECT_TRUE(report.contains(QStringLiteral("J  V  Register  From  01/04/2023")));
    EXPECT_TRUE(report.contains(QStringLiteral("Kulkarni Brothers")));

    // Run again from the same window: the first run is gone.
    const RegisterRun second = fill(RegisterKind::Journal, first.runId);
    EXPECT_NE(second.runId, first.runId);
    // Passing the first run's id as `replaces` removes its rows, while the new run gets an id of
    // its own.
    EXPECT_TRUE(rows(first.runId).isEmpty());
    EXPECT_EQ(rows(second.runId).size(), 5);
    ASSERT_TRUE(DeleteRegisterRun(session->cnWork, second.runId).ok);
    EXPECT_TRUE(rows(second.runId).isEmpty());

    // The note register has no SrNo.
    const RegisterRun notes = fill(RegisterKind::DebitNote);
    ASSERT_EQ(rows(notes.runId).size(), 2);
    EXPECT_TRUE(rows(notes.runId)[0].srNo.isNull());
}

// Unlike the day book, one header without lines ends this register. The complete voucher of 1 May
// is dated before the bare one, so the count of 0 at the end shows that its rows are not kept
// either.
TEST_F(DayBookTest, ARegisterStopsAtAVoucherWithoutLinesAndKeepsNothing) {
    voucher(QDate(2023, 5, 1), party, kCr, 500, {{other, 500}}, 69);
    voucher(QDate(2023, 5, 2), party, kCr, 50, {}, 69);
    const RegisterRun run = fill(RegisterKind::Journal);
    EXPECT_FALSE(run.found);
    EXPECT_EQ(texts(run), QStringList{QStringLiteral("Information:Missing records in File2")});
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return GetSqlNumber(session->cnWork,
                                                QStringLiteral("SELECT COUNT(*) FROM JVTempReg"),
                                                {}, st);
                        }),
              0);
}

TEST_F(DayBookTest, TheTraditionalDayBookTotalsSalesAndListsTheRestInThreeStages) {
    const long long sales = addAccount(QStringLiteral("Sales"),
                                       addGroup(QStringLiteral("Sales"), QStringLiteral("SALE")));
    const long long tax = addAccount(QStringLiteral("Output VAT"), group);
    const long long cash = 1;  // the company's own cash account
    // Opening 700 plus the receipt of 100 on 9 June gives the day's opening balance of 800; the
    // 300 received on 10 June brings the closing balance to 1100.
    addOpening(cash, group, 700);
    const QDate day(2023, 6, 10);
    voucher(QDate(2023, 6, 9), cash, kDr, 100, {{third, 100}});
    // The sales posting names `group`, although the account was created in the SALE group; the
    // expected total still picks it up as a sale.
    addVoucher(day, {party, group, kDr, 1180}, {{sales, group, kCr, 1000}, {tax, group, kCr, 180}},
               1, QStringLiteral("SI"), 5);
    voucher(day, cash, kDr, 300, {{other, 300}}, 15, QStringLiteral("RC"), 3);

    const DayBookRun run =
        FillDayBookTable(*session, day, 0, session->cnDat, session->cnMst, session->cnWork);
    ASSERT_TRUE(run.st.ok) << run.st.message().toStdString();
    QSqlQuery q = runQuery(session->cnWork,
                           QStringLiteral("SELECT DocNo, DocType, ActId, DbtAmt, CdtAmt, OpBal, "
                                          "ClBal FROM DayBook WHERE DBId = ? ORDER BY rowid"),
                           {run.runId});
    QStringList got;
    while (q.next()) {
        got << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toString());
        // Both balances are repeated on each row of the run, so they are checked inside the loop.
        EXPECT_EQ(q.value(5).toDouble(), 800.0);
        EXPECT_EQ(q.value(6).toDouble(), 1100.0);
    }
    // The sales total comes first, without number or type, then the header accounts of the day,
    // then the remaining lines. The 1000 is not listed again under SI 5, and the voucher of 9 June
    // appears only through the opening balance.
    const QStringList expected{
        QStringLiteral("||%1|0|1000").arg(sales),
        QStringLiteral("SI 5|%1|%2|1180|0").arg(GetDocTypeCode(1)).arg(party),
        QStringLiteral("RC 3|%1|%2|300|0").arg(GetDocTypeCode(15)).arg(cash),
        QStringLiteral("SI 5|%1|%2|0|180").arg(GetDocTypeCode(1)).arg(tax),
        QStringLiteral("RC 3|%1|%2|0|300").arg(GetDocTypeCode(15)).arg(other)};
    EXPECT_EQ(got, expected);
    const QString report = rendered(DayBookReportRun(*session, day, run.runId));
    EXPECT_TRUE(report.contains(QStringLiteral("10-06-2023")));
    EXPECT_TRUE(report.contains(QStringLiteral("Output VAT")));

    // A second run of the same window replaces the first.
    const DayBookRun again =
        FillDayBookTable(*session, day, run.runId, session->cnDat, session->cnMst, session->cnWork);
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            return GetSqlNumber(
                                session->cnWork,
                                QStringLiteral("SELECT COUNT(*) FROM DayBook WHERE DBId = ?"),
                                {run.runId}, st);
                        }),
              0);
    ASSERT_TRUE(DeleteDayBookRun(session->cnWork, again.runId).ok);
}

// --- the receipt, payment and cash deposit registers

TEST_F(DayBookTest, TheReceiptRegisterFormulaSelectsExactlyTheReceiptsOfTheStatus) {
    const long long bank = addAccount(QStringLiteral("State Bank"),
                                      addGroup(QStringLiteral("Banks"), QStringLiteral("BANK")));
    // The amounts must stay distinct, because the lambda below recognises a voucher in the report
    // by its amount. The third receipt falls on the last day of the period to show that the end
    // date is included.
    const long long r1 = voucher(QDate(2023, 4, 5), bank, kDr, 100, {{party, 100}}, 15);
    const long long r2 = voucher(QDate(2023, 9, 5), bank, kDr, 200, {{other, 200}}, 67);
    const long long r3 = voucher(QDate(2024, 3, 31), bank, kDr, 300, {{party, 300}}, 15);
    voucher(QDate(2023, 9, 6), bank, kCr, 450, {{party, 450}}, 16);  // a payment
    // The leading blank makes the trim matter: without it the first character would be a space and
    // not the 2 that the cheque list looks for.
    exec(session->cnDat, QStringLiteral("UPDATE File1 SET File1Ext = ' 2x' WHERE File1Id = ?"),
         {r2});

    VoucherRegisterRequest rq;
    rq.from = QDate(2023, 4, 1);
    rq.to = QDate(2024, 3, 31);
    const QString all = VoucherRegisterFormula(*session, rq);
    // Compared character by character: month and day are padded to two digits, DocId and SttsId
    // are quoted as text, and the company and year ids are bare numbers.
    EXPECT_EQ(all, QStringLiteral("{File1.DocDate} >= date(2023,04,01) and {File1.DocDate} <= "
                                  "date(2024,03,31) and ({File1.DocId}='15' OR "
                                  "{File1.DocId}='67') and {File1.NewId}=%1 and "
                                  "{File1.OldId}=%2 and {File1.SttsId}='1'")
                       .arg(companyId)
                       .arg(yearId));

    // Returns the ids, in File1Id order, of the vouchers whose amount with two decimals occurs
    // anywhere in the rendered text. Any other printed figure equal to a voucher's amount would
    // count as a hit.
    auto vouchers = [&](const VoucherRegisterRequest& r) {
        const QString text = rendered(VoucherRegisterRun(*session, r));
        QList<long long> ids;
        QSqlQuery q = runQuery(
            session->cnDat, QStringLiteral("SELECT File1Id, DocAmt FROM File1 ORDER BY File1Id"));
        while (q.next())
            if (text.contains(QString::number(q.value(1).toDouble(), 'f', 2)))
                ids << q.value(0).toLongLong();
        return ids;
    };
    EXPECT_EQ(vouchers(rq), (QList<long long>{r1, r2, r3}));

    // "List - 2": the receipts whose trimmed File1Ext starts with 2.
    rq.chequeList = 2;
    EXPECT_TRUE(VoucherRegisterFormula(*session, rq)
                    .endsWith(QStringLiteral(" and Left( Trim({File1.File1Ext}),1 ) = '2'")));
    // Choosing a cheque list changes the report file as well as the formula.
    EXPECT_TRUE(
        VoucherRegisterRun(*session, rq).reportFileName.endsWith(QStringLiteral("RptChqDep1.rpt")));
    EXPECT_EQ(vouchers(rq), QList<long long>{r2});

    // A line account: its code, read as a number, on the lines.
    rq.chequeList = 0;
    // The request is reused, so the cheque list is set back to 0 first; otherwise its condition
    // would still narrow the result.
    rq.lineAccountSelected = true;
    // Only the leading digits may reach the formula: the text after them is dropped, and the
    // formula ends with the bare account number.
    rq.lineAccountCode = QString::number(party) + QStringLiteral("' OR 1=1");
    EXPECT_TRUE(VoucherRegisterFormula(*session, rq)
                    .endsWith(QStringLiteral("{File1.SttsId}='1' and {File2.ActId}=") +
                              QString::number(party)));
    // The second receipt is left out because its line is on `other`, not on `party`.
    EXPECT_EQ(vouchers(rq), (QList<long long>{r1, r3}));
}

TEST_F(DayBookTest, ThePaymentAndCashDepositFormulasPutTheAccountBeforeTheKinds) {
    VoucherRegisterRequest rq;
    rq.kind = VoucherRegisterKind::Payment;
    rq.from = QDate(2023, 4, 1);
    rq.to = QDate(2023, 4, 30);
    rq.accountSelected = true;
    rq.accountCode = QStringLiteral("12");
    // Both kinds end with the same company, year and status conditions, so the two expected texts
    // differ only in the DocId part.
    const QString tail = QStringLiteral(
                             " and {File1.NewId}=%1 and {File1.OldId}=%2 and "
                             "{File1.SttsId}='1'")
                             .arg(companyId)
                             .arg(yearId);
    // The match is exact, including the missing blank before "and" after the end date and after
    // the account number, so a change of spacing in the builder shows up here.
    EXPECT_EQ(VoucherRegisterFormula(*session, rq),
              QStringLiteral("{File1.DocDate} >= date(2023,04,01) and {File1.DocDate} <= "
                             "date(2023,04,30)and {File1.ActId} = 12and ({File1.DocId}='16' OR "
                             "{File1.DocId}='68')") +
                  tail);
    // Only the kind changes; dates and account carry over. With a single DocId the condition has
    // no brackets and no OR.
    rq.kind = VoucherRegisterKind::CashDeposit;
    EXPECT_EQ(VoucherRegisterFormula(*session, rq),
              QStringLiteral("{File1.DocDate} >= date(2023,04,01) and {File1.DocDate} <= "
                             "date(2023,04,30)and {File1.ActId} = 12and {File1.DocId}='62'") +
                  tail);
    // The formula parses, with the number followed at once by "and".
    const SelectionFormula parsed = SelectionFormula::parse(VoucherRegisterFormula(*session, rq));
    EXPECT_TRUE(parsed.ok()) << parsed.error().toStdString();
}

}  // namespace day_book_test
