// Hundis on saved sales invoices: numbering, what a save writes, which
// invoices the picker offers, the refusals, the search list, the period
// report's checks and the letter to the financer as a file.
#include <gtest/gtest.h>

#include "company_fixture.h"

#include "golden.h"
#include "invoice_fixture.h"
#include "printing/report_runner.h"
#include "sales/hundi.h"
#include "sales/hundi_reports.h"

namespace hal::sales {
// A named namespace: the test program compiles its sources in batches.
namespace hundi_test {

using test::kCash;
using test::kDebtor;

// Account id of the financer that SetUp adds. The stored header test expects it as ActId2, after
// 100 for the debtor in ActId1.
constexpr long long kFinancer = 102;

// Invoices go in through the inherited save(), hundis are built from the picker's own rows and
// stored with SaveHundi, and the results are read back through the sales functions or straight
// from the tables with SQL. A test thus sees both what callers get and what was written.
class HundiTest : public test::SalesInvoiceTest {
  protected:
    // The base fixture is set up first, because the account helper and the session used after it
    // belong to it.
    void SetUp() override {
        SalesInvoiceTest::SetUp();
        addAccount(kFinancer, "PRAGATI FINANCE", 51);
        // Kinds 165 and 228 are the document kinds the tests save invoices under. The start date
        // lies before the invoices' own date of 10 May 2023.
        hal::test::definePostings(*session, {165, 228, 259}, QDate(2023, 4, 1));
    }
    // A saved GST invoice of the debtor (net 1457.00).
    SaveResult invoice(const QString& prefix, int no, const QString& poNo = {}, int kind = 165) {
        // The header fields are set after gstInvoice, so the kind, prefix, number and PO number
        // passed in are what save() sees.
        gstInvoice(kDebtor);
        header.docId = kind;
        header.docPref = prefix;
        header.docNo = QString::number(no);
        header.poNo = poNo;
        const SaveResult r = save();
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. If the save is refused, the texts told to the prompter appear in the
        // failure.
        EXPECT_TRUE(r.saved) << prompter().texts().join(QLatin1Char('|')).toStdString();
        return r;
    }
    // The debtor's invoices that are free to go on a hundi at this moment. A failed read fails the
    // test here, so an empty list elsewhere means that nothing is free.
    QList<PickerInvoice> offered() {
        WriteResult read;
        const QList<PickerInvoice> out = UnhundiedInvoices(*session, kDebtor, read);
        EXPECT_TRUE(read.ok) << read.message().toStdString();
        return out;
    }
    // The picker's texts are prefix and number run together, as in INV1, in the picker's order.
    QStringList offeredNumbers() {
        QStringList out;
        for (const PickerInvoice& i : offered()) out << i.text();
        return out;
    }
    // Builds a hundi in memory without storing it; its id stays 0 until SaveHundi succeeds. The
    // lines keep the order of the invoices passed in, which becomes their SrNo. The prefix is
    // passed on as given, so a test can check what saving makes of it.
    Hundi hundiOf(const QString& prefix, long long no, const QList<PickerInvoice>& invoices) {
        Hundi h;
        h.docPref = prefix;
        h.docNo = no;
        h.docDate = QDate(2023, 6, 1);
        h.partyId = kDebtor;
        h.financerId = kFinancer;
        for (const PickerInvoice& i : invoices) h.lines.append(i.line());
        return h;
    }
    // A table name cannot be a bound value in SQL, so it is joined into the text. Pass literal
    // table names.
    long long rows(const char* table) {
        return value(QStringLiteral("Select Count(*) from ") + QString::fromLatin1(table))
            .toLongLong();
    }
};

TEST_F(HundiTest, NumbersRunOverThePrefixesAndTheFirstHundiIsOne) {
    WriteResult read;
    // With no hundi stored the proposal is 1, not 0 and not a failed read.
    EXPECT_EQ(NextHundiNo(*session, read), 1);
    invoice(QStringLiteral("INV"), 1);
    Hundi a = hundiOf(QStringLiteral("A"), 5, offered());
    ASSERT_TRUE(SaveHundi(*session, a));
    // SaveHundi writes the new id back into the hundi it was given, which is why it needs a
    // variable and not a temporary.
    EXPECT_EQ(a.id, 1);
    // Prefix "B" proposes the number after A 5.
    EXPECT_EQ(NextHundiNo(*session, read), 6);
    // The prefix is trimmed and its case ignored: " a " finds the hundi stored as A 5.
    EXPECT_EQ(FindHundi(*session, QStringLiteral(" a "), 5, read), 1);
    // Number 5 exists under A but not under B, so the lookup goes by prefix and number together.
    // Not found is 0 with read.ok still true; callers must test both to tell it from a failed
    // read.
    EXPECT_EQ(FindHundi(*session, QStringLiteral("B"), 5, read), 0);
    EXPECT_TRUE(read.ok);
}

TEST_F(HundiTest, SaveWritesTheHeaderAndOneLinePerInvoiceAsTyped) {
    invoice(QStringLiteral("INV"), 7, QStringLiteral("PO-12"));
    invoice(QString(), 8, QStringLiteral("45/2018"));
    // The lower-case prefix is deliberate: the stored header below has to show A.
    Hundi h = hundiOf(QStringLiteral("a"), 1, offered());
    ASSERT_EQ(h.lines.size(), 2);
    // The GR number does not come from the invoice; it is typed on the line, here on the second
    // one so that an empty and a filled value are both stored.
    h.lines[1].grNo = QStringLiteral("GR 9");
    ASSERT_TRUE(SaveHundi(*session, h));

    // One joined text checks the whole header at once: prefix, number, ISO date, party 100,
    // financer 102, and the company's id in NewId.
    EXPECT_EQ(value(QStringLiteral("Select DocPref || '|' || DocNo || '|' || DocDate || '|' || "
                                   "ActId1 || '|' || ActId2 || '|' || NewId from Hundi1"))
                  .toString(),
              QStringLiteral("A|1|2023-06-01|100|102|%1").arg(companyId));
    QStringList lines;
    // Reading by Hundi2Id gives the lines in the order they were inserted, so SrNo is checked
    // against that order instead of sorting by itself.
    QSqlQuery q = runQuery(session->cnDat,
                           QStringLiteral("Select SrNo, DocId, DocPref, DocNo, DocAmt, PONo, GRNO, "
                                          "Hundi1Id from Hundi2 Order By Hundi2Id"));
    while (q.next())
        lines << QStringLiteral("%1 %2 [%3] %4 %5 %6 %7 %8")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString(), Money::fromVariant(q.value(4)).toString(),
                          q.value(5).toString(), q.value(6).toString(), q.value(7).toString());
    // The two blanks after PO-12 surround an empty GRNO. The invoice without a prefix is stored
    // with a single blank, hence [ ], and 45/2018 stays text just as it was typed.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("1 165 [INV] 7 1457.00 PO-12  1"),
                                  QStringLiteral("2 165 [ ] 8 1457.00 45/2018 GR 9 1")}));
    // The invoices' own texts are the hundi's no business.
    EXPECT_EQ(value(QStringLiteral("Select Count(*) from SP where Ext1 <> ?"),
                    {QString(12, QLatin1Char(' ')) + QStringLiteral("00")})
                  .toInt(),
              0);
    // A stored hundi is never saved a second time.
    EXPECT_FALSE(SaveHundi(*session, h));
    // Still one header row: the refused second save wrote nothing to Hundi1.
    EXPECT_EQ(rows("Hundi1"), 1);
}

TEST_F(HundiTest, LoadReadsTheHundiBackAndHandsAFailedReadToItsCaller) {
    invoice(QStringLiteral("INV"), 7, QStringLiteral("PO-12"));
    Hundi h = hundiOf(QStringLiteral("a"), 1, offered());
    ASSERT_TRUE(SaveHundi(*session, h));
    // The id is taken from the table, so loading is checked against what was stored rather than
    // against the hundi in memory.
    const long long id = value(QStringLiteral("Select Hundi1Id from Hundi1")).toLongLong();

    Hundi back;
    WriteResult st;
    // LoadHundi has three outcomes: true; false with st.ok still true when there is no such hundi;
    // and false with a report in st when a read fails.
    ASSERT_TRUE(LoadHundi(*session, id, back, st));
    EXPECT_TRUE(st.ok);
    EXPECT_EQ(back.id, id);
    EXPECT_EQ(back.docPref, QStringLiteral("A"));
    EXPECT_EQ(back.financerId, kFinancer);
    ASSERT_EQ(back.lines.size(), 1);
    EXPECT_EQ(back.lines[0].docNo, 7);
    EXPECT_EQ(back.lines[0].poNo, QStringLiteral("PO-12"));
    // No such hundi: nothing to tell.
    EXPECT_FALSE(LoadHundi(*session, id + 1, back, st));
    EXPECT_TRUE(st.ok);

    // Lines that cannot be read: the caller shows the body's report, once.
    QSqlQuery(session->cnDat).exec(QStringLiteral("Alter Table Hundi2 Rename To Hundi2Away"));
    // The header can still be read here and the lines cannot, so a half-read hundi has to count as
    // a failure.
    EXPECT_FALSE(LoadHundi(*session, id, back, st));
    EXPECT_EQ(back.id, id);  // left as it was
    // Cleared so that the count of one covers just what st.show tells.
    prompter().clear();
    st.show(prompter());
    ASSERT_EQ(prompter().texts().size(), 1);
    EXPECT_TRUE(prompter().texts()[0].startsWith(QStringLiteral("(Display1 body) ")));
    EXPECT_EQ(prompter().titles(), QStringList{kTitleInformation});
}

TEST_F(HundiTest, PickerOffersOnlyFreeSalesInvoicesAtTheirNet) {
    // The ids are kept because this invoice is saved over itself further down.
    const SaveResult inv1 = invoice(QStringLiteral("INV"), 1);
    invoice(QStringLiteral("INV"), 2);
    invoice(QStringLiteral("LC"), 3, {}, 228);  // a labour-charge invoice
    // Built by hand, since invoice() is tied to the debtor.
    gstInvoice(kCash);
    header.docNo = QStringLiteral("4");
    ASSERT_TRUE(save().saved);  // another party's

    const QList<PickerInvoice> all = offered();
    // Four invoices are saved and two offered: the one of kind 228 and the one of the cash account
    // are left out.
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].text(), QStringLiteral("INV1"));
    EXPECT_EQ(all[0].amount.toString(), QStringLiteral("1457.00"));
    EXPECT_EQ(all[0].docDate, QDate(2023, 5, 10));

    Hundi h = hundiOf(QStringLiteral("H"), 1, {all[0]});
    ASSERT_TRUE(SaveHundi(*session, h));
    // INV1 drops out as soon as its hundi is stored, without any change to the invoice by the
    // test.
    EXPECT_EQ(offeredNumbers(), QStringList{QStringLiteral("INV2")});

    // Saving the invoice again rewrites its texts; it stays on the hundi.
    gstInvoice(kDebtor);
    header.docNo = QStringLiteral("1");
    // Saving with the existing ids replaces the stored invoice instead of adding another. If the
    // tie to the hundi were lost by this, INV1 would be offered again and could be put on a second
    // hundi.
    ASSERT_TRUE(save(inv1.ids).saved);
    EXPECT_EQ(offeredNumbers(), QStringList{QStringLiteral("INV2")});

    // Deleting the hundi frees its invoice and removes its lines too; a leftover line would show
    // in the count of Hundi2.
    ASSERT_TRUE(DeleteHundi(*session, h.id));
    EXPECT_EQ(offeredNumbers(), (QStringList{QStringLiteral("INV1"), QStringLiteral("INV2")}));
    EXPECT_EQ(rows("Hundi2"), 0);
}

TEST_F(HundiTest, AFailedLineLeavesNoHundiAndTheInvoicesFree) {
    invoice(QStringLiteral("INV"), 1);
    invoice(QStringLiteral("INV"), 2);
    // The trigger lets the header and the first line through and aborts on the second, so the save
    // fails half-way. Both tables must be empty afterwards, which takes one transaction around the
    // whole save.
    exec(session->cnDat,
         QStringLiteral("Create Trigger NoSecondLine Before Insert On Hundi2 When "
                        "New.SrNo = 2 Begin Select Raise(Abort, 'disk full'); End"));
    Hundi h = hundiOf(QStringLiteral("H"), 1, offered());
    const WriteResult st = SaveHundi(*session, h);
    EXPECT_FALSE(st);
    EXPECT_TRUE(st.message().contains(QStringLiteral("disk full"))) << st.message().toStdString();
    // The id stays 0 although a header had been inserted; an id left here would point to a row
    // that no longer exists.
    EXPECT_EQ(h.id, 0);
    EXPECT_EQ(rows("Hundi1"), 0);
    EXPECT_EQ(rows("Hundi2"), 0);
    EXPECT_EQ(offered().size(), 2);
}

TEST_F(HundiTest, AnInvoiceIsTakenOnceAndNotDeletedWhileOnAHundi) {
    const SaveResult inv = invoice(QStringLiteral("INV"), 7);
    // Picked once, before either hundi is saved, so both hundis carry the same invoice. The
    // picker's list may be out of date by the time of saving, and SaveHundi therefore has to check
    // again.
    const QList<PickerInvoice> picked = offered();
    Hundi first = hundiOf(QStringLiteral("H"), 1, picked);
    ASSERT_TRUE(SaveHundi(*session, first));
    // A second entry that picked the same invoice before the first was saved.
    Hundi second = hundiOf(QStringLiteral("H"), 2, picked);
    const WriteResult st = SaveHundi(*session, second);
    // The refusal names the invoice and the hundi that holds it, so the clerk knows where to look.
    EXPECT_EQ(st.refusal, QStringLiteral("Invoice INV7 is already on hundi H1."));
    EXPECT_EQ(rows("Hundi1"), 1);

    const WriteResult onHundi = DeleteInvoice(*session, inv.ids);
    onHundi.show(prompter());
    EXPECT_FALSE(onHundi);
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("This invoice is on hundi H1. Delete the hundi first.")});
    EXPECT_EQ(rows("SP"), 1);
    // The order matters: the hundi goes first, and after that the same invoice can be deleted.
    ASSERT_TRUE(DeleteHundi(*session, first.id));
    EXPECT_TRUE(DeleteInvoice(*session, inv.ids));
    // Id 0 stands for a hundi that was not stored, and deleting it reports failure.
    EXPECT_FALSE(DeleteHundi(*session, 0));
}

TEST_F(HundiTest, ChecksComeInTheirOrder) {
    // Starts without lines but with party and financer set, so the steps below can bring up one
    // refusal after another.
    Hundi h = hundiOf(QString(), 1, {});
    // Turns an empty optional into "ok", so a check that wrongly passes shows up as a readable
    // difference.
    auto text = [](const std::optional<Refusal>& r) {
        return r ? r->message.text : QStringLiteral("ok");
    };
    // Number and lines are both missing here, and the number is answered first.
    EXPECT_EQ(text(ValidateHundi(QString(), h)),
              QStringLiteral("Please enter the document number."));
    EXPECT_EQ(text(ValidateHundi(QStringLiteral("1"), h)),
              QStringLiteral("Please select at least one Invoice."));
    // An empty line is enough to pass the check for invoices. The party is cleared in the same
    // step, so the answer moves on to it.
    h.lines.append(HundiLine{});
    h.partyId = 0;
    EXPECT_EQ(text(ValidateHundi(QStringLiteral("1"), h)),
              QStringLiteral("Please Select the Party Name."));
    h.partyId = kDebtor;
    h.financerId = 0;
    EXPECT_EQ(text(ValidateHundi(QStringLiteral("1"), h)),
              QStringLiteral("Please Select the Financer Name."));
    EXPECT_EQ(ValidateHundi(QStringLiteral("1"), h)->message.title, kTitleValidation);

    // The picker has its own check, with a wording and title that differ from ValidateHundi's. Its
    // focus names the control to return to.
    const auto noParty = CheckPickerChoice(0, kFinancer);
    ASSERT_TRUE(noParty);
    EXPECT_EQ(noParty->message.text, QStringLiteral("Please select Party Name"));
    EXPECT_EQ(noParty->message.title, QStringLiteral("Information"));
    EXPECT_EQ(noParty->focus, QStringLiteral("CboParty"));
    EXPECT_EQ(text(CheckPickerChoice(kDebtor, 0)), QStringLiteral("Please select Financer Name"));
    // No value means no refusal, so false is the good outcome here.
    EXPECT_FALSE(CheckPickerChoice(kDebtor, kFinancer));
}

TEST_F(HundiTest, SearchListsHundisWithLinesByTheirFirstAndLastBill) {
    invoice(QStringLiteral("INV"), 7);
    Hundi one = hundiOf(QStringLiteral("A"), 1, offered());
    ASSERT_TRUE(SaveHundi(*session, one));
    invoice(QStringLiteral("INV"), 8);
    invoice(QString(), 9);
    // offered() holds just what is still free, so the second hundi takes INV8 and 9 and not INV7,
    // which is already on A1.
    Hundi two = hundiOf(QStringLiteral("A"), 2, offered());
    ASSERT_TRUE(SaveHundi(*session, two));
    // A hundi whose lines are gone is not listed.
    invoice(QStringLiteral("INV"), 10);
    Hundi bare = hundiOf(QStringLiteral("A"), 3, offered());
    ASSERT_TRUE(SaveHundi(*session, bare));
    // The lines are deleted directly and not with DeleteHundi, because the header has to remain
    // for this case.
    exec(session->cnDat, QStringLiteral("Delete from Hundi2 where Hundi1Id = ?"), {bare.id});

    QStringList listed;
    WriteResult read;
    for (const HundiListEntry& e : ListHundis(*session, read)) listed << e.docNo + u' ' + e.billNos;
    // A hundi with one invoice names it twice, as first and last. The invoice without a prefix
    // appears as plain 9.
    EXPECT_EQ(listed,
              (QStringList{QStringLiteral("A1 INV7 to INV7"), QStringLiteral("A2 INV8 to 9")}));
}

TEST_F(HundiTest, PeriodChecksAndSelection) {
    // An empty message means that the period is accepted.
    struct Case {
        QDate from, to;
        const char* message;
        const char* focus;
    };
    const QDate first = session->dtFinYrFr, last = session->dtFinYrTo;
    // The fourth period breaks two rules: its end lies before the year and before its own start.
    // The year is checked first and the focus goes to DTPFrDt. The last period, day 10 to day 4,
    // lies inside the year, so the order of its dates is what gets refused.
    const Case cases[] = {
        {first, last, "", ""},
        {first.addDays(-1), last, "Out of financial year.", "DTPFrDt"},
        {first, last.addDays(1), "Out of financial year.", "DTPToDt"},
        {first, first.addDays(-1), "Out of financial year.", "DTPFrDt"},
        {first.addDays(9), first.addDays(3), "From Date Should not be Greater than To Date", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto r = CheckHundiReportDates(*session, c.from, c.to);
        EXPECT_EQ(r ? r->message.text : QString(), QString::fromLatin1(c.message));
        // The focus is compared when there is a refusal; reading through an empty optional is
        // undefined.
        if (r) {
            EXPECT_EQ(r->focus, QString::fromLatin1(c.focus));
        }
    }
    const QString sel = HundiReportSelection(*session, QDate(2018, 4, 1), QDate(2018, 10, 15));
    // The start date is written without blanks after the commas and the end date with them. The
    // test pins both spellings, so a tidied format fails here.
    EXPECT_TRUE(sel.contains(QStringLiteral("date( 2018,04,01)"))) << sel.toStdString();
    EXPECT_TRUE(sel.contains(QStringLiteral("date( 2018, 10, 15)"))) << sel.toStdString();

    // The third value chooses the bill-wise layout, which decides both the report file and the
    // title.
    const ReportRunSettings r =
        HundiReportSettings(*session, {QDate(2023, 4, 1), QDate(2023, 10, 15), true, false});
    EXPECT_TRUE(r.reportFileName.endsWith(QStringLiteral("rptHundiBillWise.rpt")));
    EXPECT_EQ(r.windowState, 2);  // the preview maximised
    EXPECT_EQ(r.formulas.value(7),
              QStringLiteral("RptTitle = 'Hundi report bill wise  from 01/04/2023 to 15/10/2023'"));
}

TEST_F(HundiTest, ReportsReadTheStoredHundis) {
    invoice(QStringLiteral("INV"), 7);
    invoice(QStringLiteral("INV"), 8);
    Hundi h = hundiOf(QStringLiteral("A"), 1, offered());
    ASSERT_TRUE(SaveHundi(*session, h));
    // Both layouts read the same hundi. 2914.00 is the sum of its two invoices, 2 x 1457.00, so a
    // report that dropped a line would not show it.
    for (bool billWise : {false, true}) {
        ReportRunSettings run = HundiReportSettings(
            *session, {session->dtFinYrFr, session->dtFinYrTo, billWise, false});
        ReportRunner runner;
        run.applyTo(runner);
        RenderedReport out;
        const ReportError e = runner.render(&out);
        // Stops at a failed report, since the text checks below would say nothing useful about it.
        ASSERT_FALSE(e.failed()) << e.description.toStdString();
        const QString text = out.lines().join(u'\n');
        EXPECT_TRUE(text.contains(QStringLiteral("PRAGATI FINANCE"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("2914.00"))) << text.toStdString();
    }
}

TEST_F(HundiTest, LetterToTheFinancerToAFile) {
    // These company details are part of the letter's surroundings and must stay fixed, because the
    // result is compared with a stored file byte for byte.
    session->strCompName = QStringLiteral("SHREE GANESH TRADERS");
    session->strCompAdd1 = QStringLiteral("12, MG ROAD");
    session->strCompCity = QStringLiteral("PUNE");
    session->strCompPin = QStringLiteral("411001");
    session->strCompPhone = QStringLiteral("020-2555");
    // The address belongs to the financer's account, to whom the letter goes.
    exec(mst(),
         QStringLiteral("Insert into ActDet (ActId, MAdd1, MCity, MPin) values (?, "
                        "'FC ROAD', 'PUNE', '411004')"),
         {kFinancer});
    invoice(QStringLiteral("INV"), 7, QStringLiteral("45/2018"));
    invoice(QString(), 8);
    Hundi h = hundiOf(QStringLiteral("a"), 1, offered());
    ASSERT_TRUE(SaveHundi(*session, h));

    // Prefix and number are given as typed. " a" has to reach the hundi stored as A 1.
    HundiPrintChoice choice{int(HundiPrint::FinanceLetter), kDebtor, QStringLiteral(" a"),
                            QStringLiteral("1")};
    PrintOutput out;
    out.destination = OutputDestination::File;
    // Output to a file without a name stops before any report is set up, and focusFileName sends
    // the clerk back to that box.
    const PrintRun stop = HundiPrintRun(*session, choice, out);
    EXPECT_EQ(stop.kind, PrintRun::Stop);
    EXPECT_EQ(stop.message.text, QStringLiteral("Please enter correct file name."));
    EXPECT_TRUE(stop.focusFileName);

    out.fileName = QStringLiteral("letter.txt");
    const PrintRun run = HundiPrintRun(*session, choice, out);
    ASSERT_EQ(run.kind, PrintRun::Report);
    EXPECT_EQ(run.settings.formulas.value(7), QStringLiteral("CompPhone='020-2555'"));
    EXPECT_EQ(run.settings.windowState, 2);  // the preview maximised
    ReportRunner runner;
    run.settings.applyTo(runner);
    // The runner has to finish first; writtenFile() is then read for the comparison.
    const ReportError e = runner.run();
    ASSERT_FALSE(e.failed()) << e.description.toStdString();
    hal::test::expectGolden(QStringLiteral("hundi_finance_letter.txt"),
                            hal::test::readFileBytes(runner.writtenFile()));

    // A prefix that tries to close the formula's literal selects nothing.
    choice.prefix = QStringLiteral("A\" or \"1\" = \"1");
    const PrintRun odd = HundiPrintRun(*session, choice, PrintOutput{});
    ReportRunner oddRunner;
    odd.settings.applyTo(oddRunner);
    RenderedReport rendered;
    ASSERT_FALSE(oddRunner.render(&rendered).failed());
    // 1457.00 is the amount of both stored lines, so its absence shows that neither was selected,
    // while the report itself still runs without failing.
    EXPECT_FALSE(rendered.lines().join(u'\n').contains(QStringLiteral("1457.00")));
    // 7 is not a kind that HundiPrintRun prints. It answers Nothing, even though the output has a
    // valid file name by now.
    const PrintRun none = HundiPrintRun(*session, {7, kDebtor, {}, QStringLiteral("1")}, out);
    EXPECT_EQ(none.kind, PrintRun::Nothing);
}

}  // namespace hundi_test
}  // namespace hal::sales
