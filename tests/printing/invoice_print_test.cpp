// The invoice print dialog's runs as values, and the runs carried out: the
// shipped templates render the fixture's invoice, copies follow each other,
// text mode reaches the layouts, and the party's codes stay per run.
#include <gtest/gtest.h>

#include <QDir>

#include "core/result_notes.h"
#include "core/shown.h"
#include "golden.h"
#include "invoice_print_fixture.h"
#include "printing/invoice_print.h"
#include "printing/report_render.h"
#include "printing/text_primitives.h"
#include "recording_presenter.h"

namespace hal::test {
namespace {

// Every test here runs with the recording presenter in place, so a report meant for the window
// ends up in presenter.shown as lines of text. Some tests call BuildInvoiceRun and check the
// settings as values; others call RunInvoicePrint and check what reached the presenter or the
// port.
class InvoiceRunTest : public InvoicePrintTest {
  protected:
    // The base fixture is set up first and taken down last, so the presenter is in place only
    // while the session and its data exist.
    void SetUp() override {
        InvoicePrintTest::SetUp();
        setReportPresenter(&presenter);
    }
    // The presenter is a member and dies with the fixture, after TearDown, so its address has to
    // be withdrawn here.
    void TearDown() override {
        setReportPresenter(nullptr);
        InvoicePrintTest::TearDown();
    }
    // The words are a marker text that no amount would give, so a print that used them can be told
    // from one that worked out its own. The first figure is the net, 1488.02, and the second the
    // gross, 1255.00; both are constants and do not follow the saved invoice.
    InvoicePrintRequest request(long long spId) const {
        InvoicePrintRequest r;
        r.intDocId = 165;
        r.spId = spId;
        r.amountInWords = QStringLiteral("as the caller gave it");
        r.figures = InvoiceFigures{QStringLiteral("1488.02"), QStringLiteral("1255.00"), QString()};
        return r;
    }
    RecordingPresenter presenter;
    // Handed to each direct BuildInvoiceRun call as the template of an earlier run. It starts
    // empty, and the test of the missing template relies on that.
    QString lastTemplate;
};

// First the four runs are built as values for invoice id 42, which this test never saves: the
// settings checked here follow from the request, the choice and the session. Then the same choice
// is carried out on a saved invoice.
TEST_F(InvoiceRunTest, FourCopiesOnScreenCarryTheirCaptions) {
    session->strCompPhone = QStringLiteral("p1");
    session->strCompPhone2 = QStringLiteral("p2");
    InvoicePrintChoice choice;
    choice.report = InvoiceReport::SummaryBill;
    choice.copyIndex = kFourCopies;
    const QStringList captions = {
        QStringLiteral("Original"), QStringLiteral("Duplicate for Transport"),
        QStringLiteral("Triplicate for Accessee"), QStringLiteral("Extra Copy")};
    // k is the copy, counted from 0, and picks the caption: k = 1 gives "Duplicate for Transport".
    // The other settings checked below are the same for all four copies.
    for (int k = 0; k < 4; ++k) {
        const InvoiceRun run = shownRead(prompter(), [&](WriteResult& told) {
            return BuildInvoiceRun(*session, request(42), choice, k, lastTemplate, told);
        });
        ASSERT_EQ(run.kind, InvoiceRun::Report);
        EXPECT_EQ(run.settings.destination, ReportDestination::Window);
        EXPECT_EQ(run.settings.windowState, 2);
        // The id goes into the formula as a plain number, and the second half ties the detail
        // lines to their invoice.
        EXPECT_EQ(run.settings.selectionFormula,
                  QStringLiteral("{Sp.SPId} = 42 and {SP.SPId} = {SPDet.SPId}"));
        // Both phone numbers share one formula, parted by " / ". value() gives an empty text where
        // an entry is missing, so a list that is too short fails the comparison instead of reading
        // past its end.
        EXPECT_EQ(run.settings.formulas.value(7), QStringLiteral("CompPhone='p1 / p2'"));
        EXPECT_EQ(run.settings.formulas.value(10),
                  QStringLiteral("RptHdng1='") + captions[k] + QStringLiteral("'"));
        EXPECT_EQ(QFileInfo(run.settings.reportFileName).fileName(),
                  QStringLiteral("RptSalesBill.rpt"));
    }

    // Carried out: four previews of the saved invoice, one per copy.
    const long long spId = standardInvoice();
    ReportRunner runner;
    InvoicePrintState state;
    // One call carries out all the copies: RunInvoicePrint goes through them itself, where the
    // loop above had to pass each k.
    RunInvoicePrint(*session, request(spId), choice, state, runner, prompter(), port, nullptr);
    EXPECT_TRUE(prompter().shown().isEmpty()) << prompter().texts().join(u'\n').toStdString();
    ASSERT_EQ(presenter.shown.size(), 4);
    // shown is in printing order, so index 1 is the second copy and must carry the second caption.
    EXPECT_TRUE(
        presenter.shown[1].lines().join(u'\n').contains(QStringLiteral("Duplicate for Transport")));
}

// The same position in the formula list has two uses. Entry 12 holds an extra field while the
// invoice has no bank, and a bank caption once it has one, so the invoice is built before and
// after setInvoiceBank and the two results are compared.
TEST_F(InvoiceRunTest, ListModeTakesBankCaptionsAndExtraFields) {
    const long long spId = standardInvoice();
    setExtraField(spId, 5, QStringLiteral("<field 5>"));
    InvoicePrintChoice choice;
    choice.selectFromList = true;
    choice.listTemplate = QStringLiteral("RptSalInv.rpt");

    InvoiceRun run = shownRead(prompter(), [&](WriteResult& told) {
        return BuildInvoiceRun(*session, request(spId), choice, 0, lastTemplate, told);
    });
    // The formula's number is one below the field's: field 5 was filled and comes out as Ext4.
    EXPECT_EQ(run.settings.formulas.value(12), QStringLiteral("Ext4= '<field 5>'"));
    EXPECT_EQ(run.settings.dataFiles.size(), 15);

    // The last value, 2, lies within one to three, so the bank captions now take the places from
    // entry 12 on and Ext4 is no longer found there.
    setInvoiceBank(spId, 77, 3, 2);
    run = shownRead(prompter(), [&](WriteResult& told) {
        return BuildInvoiceRun(*session, request(spId), choice, 0, lastTemplate, told);
    });
    EXPECT_EQ(run.settings.formulas.value(12),
              QStringLiteral("BCntryCap= 'COUNTRY OF ORIGIN INDIA'"));
    EXPECT_EQ(run.settings.formulas.value(13), QStringLiteral("BBeneCap= ''"));
    // Without a remark the rupees-and-paise words; with one, the plain number.
    EXPECT_EQ(run.settings.formulas.value(18),
              QStringLiteral("RIW = '") + AmountInWords(1488.02, 0) + QStringLiteral(" only'"));
    // A copy of the same request with only the remark changed, so the different words in entry 18
    // can have no other cause.
    InvoicePrintRequest withRemark = request(spId);
    withRemark.figures->remark = QStringLiteral("Urgent");
    run = shownRead(prompter(), [&](WriteResult& told) {
        return BuildInvoiceRun(*session, withRemark, choice, 0, lastTemplate, told);
    });
    EXPECT_EQ(run.settings.formulas.value(18),
              QStringLiteral("RIW = '") + NumberInWords(1488.02, 0) + QStringLiteral(" only'"));
}

// The counterpart of the bank captions above: the same extra field and bank, but the last value is
// 5 instead of 2. Being outside one to three it brings no captions, and entry 12 stays Ext4
// although a bank is set.
TEST_F(InvoiceRunTest, BankSettingOutsideOneToThreeLeavesTheExtraField) {
    const long long spId = standardInvoice();
    setExtraField(spId, 5, QStringLiteral("<field 5>"));
    setInvoiceBank(spId, 77, 3, 5);
    InvoicePrintChoice choice;
    choice.selectFromList = true;
    choice.listTemplate = QStringLiteral("rptSalInv.rpt");
    const InvoiceRun run = shownRead(prompter(), [&](WriteResult& told) {
        return BuildInvoiceRun(*session, request(spId), choice, 0, lastTemplate, told);
    });
    EXPECT_EQ(run.settings.formulas.value(12), QStringLiteral("Ext4= '<field 5>'"));
}

// Both refusals come back as a value: the run is of kind Stop and carries the message, so nothing
// is shown or printed by building it. No invoice is saved in this test, as neither stop gets as
// far as needing one.
TEST_F(InvoiceRunTest, EmptyTemplateOrFileNameStops) {
    InvoicePrintChoice choice;  // no report option, no earlier run
    InvoiceRun run = shownRead(prompter(), [&](WriteResult& told) {
        return BuildInvoiceRun(*session, request(1), choice, 0, lastTemplate, told);
    });
    EXPECT_EQ(run.kind, InvoiceRun::Stop);
    // Compared as a whole, so the text, the title and the icon must all agree.
    EXPECT_EQ(run.message,
              (PrintMessage{QStringLiteral("Please set Report File"),
                            QStringLiteral("Validation Message"), MsgIcon::Information}));
    // Only the destination changes and the choice still has no report. That the message is now
    // about the file name shows that the name is checked before the template.
    choice.output.destination = OutputDestination::File;
    run = shownRead(prompter(), [&](WriteResult& told) {
        return BuildInvoiceRun(*session, request(1), choice, 0, lastTemplate, told);
    });
    EXPECT_EQ(run.kind, InvoiceRun::Stop);
    EXPECT_EQ(run.message.text, QStringLiteral("Please enter correct file name."));
    EXPECT_EQ(run.message.title, QStringLiteral("Validation message"));
    // Tells the dialog to put the focus back into the file name field, beside showing the message.
    EXPECT_TRUE(run.focusFileName);
}

// A template is reached in one of three ways, and each array stands for one: the company's own
// format under the Bill option, a fixed option of the dialog, or a name picked from the list. Each
// name must give exactly one preview and no message.
TEST_F(InvoiceRunTest, EveryShippedInvoiceTemplateRendersTheInvoice) {
    const long long party = addParty(QStringLiteral("Bharat Forge Ltd"));
    const long long bar = addProduct(QStringLiteral("Bright Bar"), QStringLiteral("BB"),
                                     QStringLiteral("Bar"), QStringLiteral("B"), QString(), kgUnit);
    setPartyCode(bar, party, QStringLiteral("CUST-BB"));
    const long long spId = saveInvoice(party, {line(bar, kgUnit, 10, 125.5)});
    const char* format[] = {"RptSalInv.rpt", "RptSalCom1.rpt", "RptSalCom2.rpt", "RptSalEx2.rpt",
                            "RptSalEx3.rpt", "RptSalEx4.rpt",  "RptSalEx5.rpt",  "RptSalEx6.rpt",
                            "RptSalEx7.rpt", "RptPurInv.rpt"};
    const char* fixed[] = {"RptSalesAnex.rpt", "RptSalesBill.rpt", "RptSalesBillPP.rpt"};
    const char* list[] = {"rptShipInst.rpt", "rptPackLst.rpt", "rptFormSDF.rpt",
                          "rptSalInv.rpt",   "rptHundi.rpt",   "rptHundiFin.rpt"};
    // Runs one choice to the preview; the text it shows, "" when none.
    auto runOne = [&](const InvoicePrintChoice& c, const char* name) -> QString {
        // A new state and runner for each template, so neither a remembered template nor a
        // supplier code run carries over from the one before.
        InvoicePrintState state;
        ReportRunner runner;
        presenter.shown.clear();
        RunInvoicePrint(*session, request(spId), c, state, runner, prompter(), port, nullptr);
        EXPECT_TRUE(prompter().shown().isEmpty())
            << name << ": " << prompter().texts().join(u'\n').toStdString();
        // Cleared after the check, so a message from one template is not counted against the next.
        prompter().clear();
        EXPECT_EQ(presenter.shown.size(), 1) << name;
        // The size check above does not end the test, so an empty list has to be caught before
        // shown[0] is read.
        return presenter.shown.isEmpty() ? QString() : presenter.shown[0].lines().join(u'\n');
    };
    for (const char* name : format) {
        setTemplateFormat(165, QString::fromLatin1(name));
        InvoicePrintChoice c;
        c.report = InvoiceReport::Bill;
        // The export invoices 4 to 7 print the party's own product codes.
        const QString n = QString::fromLatin1(name);
        // True for RptSalEx4 to RptSalEx7 only: Ex2 and Ex3 are taken out by name, and the others
        // do not start with RptSalEx. The check works both ways, so a template that prints the
        // code without being meant to fails as well.
        const bool codes = n.startsWith(QStringLiteral("RptSalEx")) &&
                           n != QStringLiteral("RptSalEx2.rpt") &&
                           n != QStringLiteral("RptSalEx3.rpt");
        EXPECT_EQ(runOne(c, name).contains(QStringLiteral("CUST-BB")), codes) << name;
        // Removes the format just used, so the next pass sets its own on an empty table and the
        // options and list names below run with none left behind.
        execSql(session->cnSet, QStringLiteral("DELETE FROM PrnFrmt"));
    }
    const InvoiceReport options[] = {InvoiceReport::Annexure, InvoiceReport::SummaryBill,
                                     InvoiceReport::SummaryBillPrePrinted};
    // options and fixed run in step: the option chooses the template, and the name from fixed
    // serves only the failure message. A new entry has to go into both at the same place.
    for (int i = 0; i < 3; ++i) {
        InvoicePrintChoice c;
        c.report = options[i];
        runOne(c, fixed[i]);
    }
    for (const char* name : list) {
        InvoicePrintChoice c;
        c.selectFromList = true;
        // In list mode the name itself chooses the template; no report option is set.
        c.listTemplate = QString::fromLatin1(name);
        runOne(c, name);
    }
}

// A GST invoice prints its CGST, SGST, IGST and cess under their own names,
// the company's GSTIN (kept as its CST number) and the party's; the excise
// and tax lines of the older invoices, which would carry the GST under their
// names, are left out. An invoice without GST prints as before.
TEST_F(InvoiceRunTest, AGstInvoicePrintsItsGstUnderItsOwnNames) {
    session->strCompCSTNo = QStringLiteral("27AAACS1234B1Z5");
    const long long party = addParty(QStringLiteral("Karnataka Fabricators"));
    // There is no WHERE, so each account present at this moment gets the number. standardInvoice()
    // is called only afterwards, and its print is expected to show no GSTIN at all.
    execSql(session->cnMst, QStringLiteral("UPDATE ActDet SET GSTIN = '29AABCK9876C1Z2'"));
    const long long bar = addProduct(QStringLiteral("Bracket"), QStringLiteral("BR"),
                                     QStringLiteral("Bracket"), QString(), QString(), kgUnit);
    // 150 x 120 = 18000, and 9% of that is 1620 for each of the two taxes. The CGST is kept in the
    // STax1 columns, while the SGST has columns of its own.
    const long long local = saveInvoice(
        party, {line(bar, kgUnit, 150, 120,
                     {{"STax1Rate", 9}, {"STax1Val", 1620}, {"SGSTRate", 9}, {"SGSTVal", 1620}})});
    // The IGST case: 20 x 120 = 2400, and 18% of that is 432. It has no CGST or SGST, so those
    // lines must be missing from its print.
    const long long other = saveInvoice(
        party, {line(bar, kgUnit, 20, 120, {{"IGSTRate", 18}, {"IGSTVal", 432}})}, {}, 43);
    const long long old = standardInvoice();
    // RptSalInv.rpt and rptSalInv.rpt are two different entries. They differ only in the case of
    // the first letter, and the comparisons below are case sensitive: the first is set as the
    // company's format, the second is picked from the list.
    const char* format[] = {"RptSalInv.rpt",      "RptSalCom1.rpt",   "RptSalCom2.rpt",
                            "RptSalEx2.rpt",      "RptSalEx3.rpt",    "RptSalEx4.rpt",
                            "RptSalEx5.rpt",      "RptSalEx6.rpt",    "RptSalEx7.rpt",
                            "RptPurInv.rpt",      "RptSalesAnex.rpt", "RptSalesBill.rpt",
                            "RptSalesBillPP.rpt", "rptSalInv.rpt"};
    // The company's format, the three fixed options, and a template of the list.
    auto printed = [&](long long spId, const char* name) {
        const QString n = QString::fromLatin1(name);
        InvoicePrintChoice c;
        c.report = n == QStringLiteral("RptSalesAnex.rpt")   ? InvoiceReport::Annexure
                   : n == QStringLiteral("RptSalesBill.rpt") ? InvoiceReport::SummaryBill
                   : n == QStringLiteral("RptSalesBillPP.rpt")
                       ? InvoiceReport::SummaryBillPrePrinted
                       : InvoiceReport::Bill;
        c.selectFromList = n == QStringLiteral("rptSalInv.rpt");
        if (c.selectFromList) c.listTemplate = n;
        // The table is emptied before each print, so a format left by the template before cannot
        // decide this one.
        execSql(session->cnSet, QStringLiteral("DELETE FROM PrnFrmt"));
        if (c.report == InvoiceReport::Bill) setTemplateFormat(165, n);
        InvoicePrintRequest r = request(spId);
        // What the invoice window passes: its SGST, IGST, cess and CGST
        // footer totals in the excise, cess and tax words.
        r.strEXInWord = r.strECessInWord = r.strHECessInWord = r.strTaxInWord =
            QStringLiteral("<footer words>");
        InvoicePrintState state;
        ReportRunner runner;
        presenter.shown.clear();
        RunInvoicePrint(*session, r, c, state, runner, prompter(), port, nullptr);
        EXPECT_TRUE(prompter().shown().isEmpty())
            << name << ": " << prompter().texts().join(u'\n').toStdString();
        prompter().clear();
        // With no preview this is an empty list, so the lookups below find nothing and fail as
        // ordinary checks.
        return presenter.shown.isEmpty() ? QStringList() : presenter.shown[0].lines();
    };
    // Gives the first line that starts with the text, or an empty string when there is none, which
    // is how a missing tax line is checked. The start is compared before the blanks are reduced,
    // so an indented line does not match.
    auto lineWith = [](const QStringList& lines, const QString& start) {
        for (const QString& l : lines)
            if (l.startsWith(start)) return l.simplified();
        return QString();
    };
    for (const char* name : format) {
        // Names the template in each failure message, as the checks below are the same for all of
        // them.
        SCOPED_TRACE(name);
        QStringList lines = printed(local, name);
        // The words must be those of the tax's own amount, 1620, and not the "<footer words>" that
        // the request carries.
        EXPECT_EQ(lineWith(lines, QStringLiteral("CGST : ")),
                  QStringLiteral("CGST : 1620.00 ") + AmountInWords(1620, 0).simplified());
        EXPECT_EQ(lineWith(lines, QStringLiteral("SGST : ")),
                  QStringLiteral("SGST : 1620.00 ") + AmountInWords(1620, 0).simplified());
        EXPECT_TRUE(lineWith(lines, QStringLiteral("IGST : ")).isEmpty());
        EXPECT_EQ(lineWith(lines, QStringLiteral("GSTIN : ")),
                  QStringLiteral("GSTIN : 27AAACS1234B1Z5"));
        // Looked for anywhere in the text, because lineWith stops at the first GSTIN line, which
        // is the company's.
        EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("GSTIN : 29AABCK9876C1Z2")));
        for (const char* gone : {"Education cess", "Excise duty", "Tax : ", "LST No."})
            EXPECT_FALSE(lines.join(u'\n').contains(QLatin1String(gone))) << gone;

        lines = printed(other, name);
        EXPECT_EQ(lineWith(lines, QStringLiteral("IGST : ")),
                  QStringLiteral("IGST : 432.00 ") + AmountInWords(432, 0).simplified());
        EXPECT_TRUE(lineWith(lines, QStringLiteral("CGST : ")).isEmpty());
        EXPECT_FALSE(lines.join(u'\n').contains(QLatin1String("Education cess")));

        // The older invoice is printed with the same company number in the session, yet no GSTIN
        // may appear: it is the invoice that decides, not the company.
        lines = printed(old, name);
        EXPECT_TRUE(lines.join(u'\n').contains(QLatin1String("Education cess :")));
        EXPECT_TRUE(lines.join(u'\n').contains(QLatin1String("LST No.")));
        EXPECT_FALSE(lines.join(u'\n').contains(QLatin1String("GSTIN")));
    }
}

// A GST invoice is a tax invoice: each line with its HSN code, its taxable
// value (quantity times rate, less its discount, plus its addition and
// packing) and each tax with its rate, the totals of the taxable value and
// of each tax, and the amount the words are of in figures beside them. The
// excise duty column is left out; an invoice without GST prints as before.
TEST_F(InvoiceRunTest, AGstInvoicePrintsEachLinesHsnTaxableValueAndTaxes) {
    // One invoice with two lines is made to cover each amount: the first line has a discount, an
    // addition, packing, CGST and SGST, the second only a cess. All templates print this invoice
    // and then one without GST, so the new columns and the old ones are checked side by side.
    const long long party = addParty(QStringLiteral("Karnataka Fabricators"));
    const long long bar = addProduct(QStringLiteral("Bracket"), QStringLiteral("BR"),
                                     QStringLiteral("Bracket"), QString(), QString(), kgUnit);
    const long long nut = addProduct(QStringLiteral("Hex Nut"), QStringLiteral("HN"),
                                     QStringLiteral("Nut"), QString(), QString(), kgUnit);
    // PrdIdMark is what the print shows as the HSN code. The two codes have different lengths,
    // four and six digits.
    execSql(session->cnMst, QStringLiteral("UPDATE PrdMst SET PrdIdMark = '7308' WHERE PrdId = ") +
                                QString::number(bar));
    execSql(session->cnMst,
            QStringLiteral("UPDATE PrdMst SET PrdIdMark = '731816' WHERE PrdId = ") +
                QString::number(nut));
    // 150 x 120 = 18000, less 300, plus 100 and 50 packing: 17850.
    const long long gst =
        saveInvoice(party, {line(bar, kgUnit, 150, 120,
                                 {{"Disc1Val", 300},
                                  {"Add1Val", 100},
                                  {"PackChrgVal", 50},
                                  {"STax1Rate", 9},
                                  {"STax1Val", 1606.5},
                                  {"SGSTRate", 9},
                                  {"SGSTVal", 1606.5}}),
                            line(nut, kgUnit, 20, 12.5, {{"CESSRate", 1}, {"CESSVal", 2.5}})});
    const long long old = standardInvoice();
    const char* templates[] = {"RptSalInv.rpt",     "RptSalCom1.rpt",   "RptSalCom2.rpt",
                               "RptSalEx2.rpt",     "RptSalEx3.rpt",    "RptSalEx4.rpt",
                               "RptSalEx5.rpt",     "RptSalEx6.rpt",    "RptSalEx7.rpt",
                               "RptPurInv.rpt",     "RptSalesAnex.rpt", "RptSalesBill.rpt",
                               "RptSalesBillPP.rpt"};
    // Unlike the test above, this gives the lines with their blanks already reduced. Whole rows
    // can then be compared as text whatever the column widths of a template are.
    auto printed = [&](long long spId, const QString& name) {
        InvoicePrintChoice c;
        c.report = name == QStringLiteral("RptSalesAnex.rpt")   ? InvoiceReport::Annexure
                   : name == QStringLiteral("RptSalesBill.rpt") ? InvoiceReport::SummaryBill
                   : name == QStringLiteral("RptSalesBillPP.rpt")
                       ? InvoiceReport::SummaryBillPrePrinted
                       : InvoiceReport::Bill;
        execSql(session->cnSet, QStringLiteral("DELETE FROM PrnFrmt"));
        if (c.report == InvoiceReport::Bill) setTemplateFormat(165, name);
        InvoicePrintRequest r = request(spId);
        // The totals are handed in with the request: the first figure is printed as the invoice
        // total and the second as the gross amount.
        r.figures =
            InvoiceFigures{QStringLiteral("21315.00"), QStringLiteral("18100.00"), QString()};
        InvoicePrintState state;
        ReportRunner runner;
        presenter.shown.clear();
        RunInvoicePrint(*session, r, c, state, runner, prompter(), port, nullptr);
        EXPECT_TRUE(prompter().shown().isEmpty()) << prompter().texts().join(u'\n').toStdString();
        prompter().clear();
        QStringList lines;
        if (!presenter.shown.isEmpty())
            for (const QString& l : presenter.shown[0].lines()) lines << l.simplified();
        return lines;
    };
    auto lineWith = [](const QStringList& lines, const QString& start) {
        for (const QString& l : lines)
            if (l.startsWith(start)) return l;
        return QString();
    };
    for (const char* t : templates) {
        const QString name = QString::fromLatin1(t);
        SCOPED_TRACE(t);
        QStringList lines = printed(gst, name);
        // The export invoices print the party's own code after the name.
        EXPECT_TRUE(lineWith(lines, QStringLiteral("1 Bracket"))
                        .endsWith(QStringLiteral("7308 150.000 Kg 120.00 17850.00")))
            << lineWith(lines, QStringLiteral("1 Bracket")).toStdString();
        // Without discount or additions the taxable value is just 20 x 12.50 = 250.00.
        EXPECT_TRUE(lineWith(lines, QStringLiteral("2 Hex Nut"))
                        .endsWith(QStringLiteral("731816 20.000 Kg 12.50 250.00")));
        EXPECT_TRUE(
            lines.contains(QStringLiteral("9.00 1606.50 9.00 1606.50 0.00 0.00 0.00 0.00")));
        // Four pairs of rate and value, in the order CGST, SGST, IGST and cess. This line has only
        // the cess, 1% of 250.00 = 2.50; the first line has 9% of 17850 = 1606.50 twice. A tax
        // that does not apply prints as zeros and keeps its place.
        EXPECT_TRUE(lines.contains(QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00 1.00 2.50")));
        // Quantities 150 + 20 = 170 and taxable values 17850 + 250 = 18100.
        EXPECT_EQ(lineWith(lines, QStringLiteral("Total ")),
                  QStringLiteral("Total 170.000 18100.00"));
        // The sum of each tax over both lines, in the same order as the pairs above but without
        // the rates.
        EXPECT_TRUE(lines.contains(QStringLiteral("1606.50 1606.50 0.00 2.50")));
        // The annexure closes with the gross amount, 18100, and the other templates with the
        // invoice total, 21315. Caption, figure and words have to change together.
        const bool gross = name == QStringLiteral("RptSalesAnex.rpt");
        EXPECT_EQ(lineWith(lines, gross ? QStringLiteral("Gross Amount : ")
                                        : QStringLiteral("Invoice Total : ")),
                  (gross ? QStringLiteral("Gross Amount : 18100.00 ") + AmountInWords(18100, 0)
                         : QStringLiteral("Invoice Total : 21315.00 ") + AmountInWords(21315, 0))
                          .simplified() +
                      QStringLiteral(" only"));
        const QString all = lines.join(u'\n');
        EXPECT_TRUE(all.contains(QStringLiteral("HSN")) &&
                    all.contains(QStringLiteral("Taxable Value")));
        // The old columns and the old caption for the words must be gone, not merely joined by the
        // new ones.
        EXPECT_FALSE(all.contains(QStringLiteral("Duty")));
        EXPECT_FALSE(all.contains(QStringLiteral("Amount in words")));

        lines = printed(old, name);
        const QString before = lines.join(u'\n');
        EXPECT_TRUE(before.contains(QStringLiteral("Duty")));
        EXPECT_TRUE(before.contains(QStringLiteral("Amount in words : ")));
        for (const char* gone : {"Taxable Value", "HSN", "Invoice Total", "Gross Amount"})
            EXPECT_FALSE(before.contains(QLatin1String(gone))) << gone;
    }
}

// A product name as long as its column, or longer, is cut so that a blank
// always parts it from the HSN code beside it.
TEST_F(InvoiceRunTest, ALongProductNameNeverRunsIntoItsHsnCode) {
    const long long party = addParty(QStringLiteral("Karnataka Fabricators"));
    // The names are 22, 26 and 6 characters long, so the short one shows the usual spacing beside
    // the two long ones.
    const struct {
        const char* name;
        const char* hsn;
    } products[] = {{"Cotton Shirting Fabric", "5208"},
                    {"Viscose Rayon Woven Fabric", "16006"},
                    {"Poplin", "52084"}};
    QList<DocumentLine> lines;
    for (const auto& p : products) {
        const long long id = addProduct(QString::fromLatin1(p.name), QString::fromLatin1(p.hsn),
                                        QString::fromLatin1(p.name), QString(), QString(), kgUnit);
        // The id and the code are bound as parameters. Each product is updated by its own id, so
        // the three codes stay apart.
        execSql(session->cnMst, QStringLiteral("UPDATE PrdMst SET PrdIdMark = ? WHERE PrdId = ?"),
                {QString::fromLatin1(p.hsn), id});
        lines << line(id, kgUnit, 10, 100,
                      {{"STax1Rate", 9}, {"STax1Val", 90}, {"SGSTRate", 9}, {"SGSTVal", 90}});
    }
    const long long spId = saveInvoice(party, lines);
    setTemplateFormat(165, QStringLiteral("RptSalInv.rpt"));
    InvoicePrintRequest r = request(spId);
    // Three lines of 10 x 100 make 3000.00, and 90 + 90 tax on each adds 540: 3540.00.
    r.figures = InvoiceFigures{QStringLiteral("3540.00"), QStringLiteral("3000.00"), QString()};
    InvoicePrintChoice c;
    c.report = InvoiceReport::Bill;
    InvoicePrintState state;
    ReportRunner runner;
    RunInvoicePrint(*session, r, c, state, runner, prompter(), port, nullptr);
    EXPECT_TRUE(prompter().shown().isEmpty()) << prompter().texts().join(u'\n').toStdString();
    ASSERT_EQ(presenter.shown.size(), 1);
    QStringList detail;
    // Keeps only the heading and the product rows, so the golden file does not depend on the rest
    // of the page. mid(4) looks behind the first four characters, for names that stand after the
    // serial number. The lines are kept with their blanks, since the blank before the code is what
    // is being checked.
    for (const QString& l : presenter.shown[0].lines())
        for (const char* start : {"Sr", "Cotton", "Viscose", "Poplin"})
            if (l.mid(4).startsWith(QLatin1String(start)) || l.startsWith(QLatin1String(start)))
                detail << l;
    expectGolden(QStringLiteral("RptSalInv_long_names.txt"), (detail.join(u'\n') + u'\n').toUtf8());
}

// The purchase invoice passes its net in words with the net in figures and no
// captions: its GST bill prints "Invoice Total :" with the figure beside the
// words, on its own template and on the annexure alike.
TEST_F(InvoiceRunTest, AGstPurchaseBillPrintsItsNetBesideItsWords) {
    const int purchase = 170;
    const long long supplier = addParty(QStringLiteral("Raj Steels"));
    const long long bar = addProduct(QStringLiteral("Bracket"), QStringLiteral("BR"),
                                     QStringLiteral("Bracket"), QString(), QString(), kgUnit);
    // 10 x 100 with 9% CGST and 9% SGST: 1180.
    const long long spId = saveDocument(
        purchase, supplier,
        {line(bar, kgUnit, 10, 100,
              {{"STax1Rate", 9}, {"STax1Val", 90}, {"SGSTRate", 9}, {"SGSTVal", 90}})});
    setTemplateFormat(purchase, QStringLiteral("RptPurInv.rpt"));
    InvoicePrintRequest r;
    r.intDocId = purchase;
    r.spId = spId;
    // The figure and the words are both made from 1180, and figures is left unset, unlike in the
    // sales requests above.
    r.amount = Money::fromDouble(1180);
    r.amountInWords = AmountInWords(1180, kWordsIndian);
    // The same request goes through both reports. The supplier's format was set for Bill; the
    // annexure is chosen by its option.
    for (InvoiceReport report : {InvoiceReport::Bill, InvoiceReport::Annexure}) {
        InvoicePrintChoice c;
        c.report = report;
        InvoicePrintState state;
        ReportRunner runner;
        presenter.shown.clear();
        RunInvoicePrint(*session, r, c, state, runner, prompter(), port, nullptr);
        EXPECT_TRUE(prompter().shown().isEmpty()) << prompter().texts().join(u'\n').toStdString();
        ASSERT_EQ(presenter.shown.size(), 1);
        QString printed;
        // Finds the closing line under either caption and keeps the last one found. The check
        // after it begins at the colon, so it is about the figure and the words beside it; with no
        // such line, printed stays empty and the check fails.
        for (const QString& l : presenter.shown[0].lines())
            if (l.simplified().startsWith(QStringLiteral("Invoice Total : ")) ||
                l.simplified().startsWith(QStringLiteral("Gross Amount : ")))
                printed = l.simplified();
        EXPECT_TRUE(printed.endsWith(
            QStringLiteral(": 1180.00 ") +
            (AmountInWords(1180, kWordsIndian) + QStringLiteral(" only")).simplified()))
            << printed.toStdString();
    }
}

TEST_F(InvoiceRunTest, TextModeGoesToTheCompanysLayout) {
    setMargins(165, 0, 0);
    const long long spId = standardInvoice();
    InvoicePrintChoice choice;
    // In order: where the output goes, the printer mode and the file name, which a printer run
    // leaves empty.
    choice.output = {OutputDestination::Printer, PrinterMode::Text, QString()};
    ReportRunner runner;
    InvoicePrintState state;
    // Without a text format: nothing is sent and nothing is said.
    RunInvoicePrint(*session, request(spId), choice, state, runner, prompter(), port, nullptr);
    EXPECT_TRUE(port.jobs.isEmpty());
    EXPECT_TRUE(prompter().shown().isEmpty());

    setTextFormat(165, 56);
    // The first run sent nothing, so the 4 jobs counted below are all from this one, one job for
    // each copy.
    choice.copyIndex = kFourCopies;
    RunInvoicePrint(*session, request(spId), choice, state, runner, prompter(), port, nullptr);
    EXPECT_EQ(port.jobs.size(), 4);
    // Text mode writes to the port and leaves the presenter out, even though one is set.
    EXPECT_TRUE(presenter.shown.isEmpty());
}

TEST_F(InvoiceRunTest, SupplierCodesStayWithTheirRun) {
    const long long party = addParty(QStringLiteral("Bharat Forge Ltd"));
    const long long bar = addProduct(QStringLiteral("Bright Bar"), QStringLiteral("BB"),
                                     QStringLiteral("Bar"), QString(), QString(), kgUnit);
    const long long rod = addProduct(QStringLiteral("Rod"), QStringLiteral("RD"),
                                     QStringLiteral("Rod"), QString(), QString(), kgUnit);
    setPartyCode(bar, party, QStringLiteral("CUST-BB"));
    const long long spId = saveInvoice(party, {line(bar, kgUnit, 1, 1), line(rod, kgUnit, 1, 1)});

    WriteResult filled;
    // Called with 0 both times, each fill opens a run of its own, and the later run gets the
    // higher number.
    const long long first = FillSupplierCodes(*session, spId, 0, filled);
    const long long second = FillSupplierCodes(*session, spId, 0, filled);
    ASSERT_GT(first, 0) << filled.message().toStdString();
    ASSERT_GT(second, first);
    // The rod has no code at the party: one row per run.
    EXPECT_EQ(count(session->cnWork, QStringLiteral("TSupCode")), 2);

    // Each template run reads its own run's codes only: one row per line.
    setTemplateFormat(165, QStringLiteral("RptSalEx4.rpt"));
    InvoicePrintChoice c;
    c.report = InvoiceReport::Bill;
    ReportRunner runner;
    // The state begins with the first run's number, as if this dialog had already printed once, so
    // the print has a run of its own to replace.
    InvoicePrintState state{QString(), first};
    RunInvoicePrint(*session, request(spId), c, state, runner, prompter(), port, nullptr);
    ASSERT_EQ(presenter.shown.size(), 1) << prompter().texts().join(u'\n').toStdString();
    // Both runs hold a row for the bar. If the template read the two together the code would show
    // twice, so a count of 1 proves that it keeps to one run.
    EXPECT_EQ(presenter.shown[0].lines().join(u'\n').count(QStringLiteral("CUST-BB")), 1);
    // The run replaced its own earlier rows; the other run's stay.
    EXPECT_EQ(count(session->cnWork, QStringLiteral("TSupCode")), 2);
    // The number is taken from the state after the print, so it is the run that print filled. Of
    // the two rows, the one left belongs to the second fill.
    ASSERT_TRUE(ClearSupplierCodes(*session, state.supplierCodeRun));
    EXPECT_EQ(count(session->cnWork, QStringLiteral("TSupCode")), 1);
}

}  // namespace
}  // namespace hal::test
