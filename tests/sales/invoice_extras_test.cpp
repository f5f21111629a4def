// What an invoice carries beside its lines: line details, extra field
// values and the bank to be paid through, saved with the invoice, read back
// and removed with it; the bank details dialog's store; the checks of the
// e-way bill file and the print requests of the invoice buttons.
#include <gtest/gtest.h>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "invoice_save_fixture.h"
#include "platform/database.h"
#include "printing/text_primitives.h"
#include "sales/bank_info.h"
#include "sales/invoice_columns.h"
#include "sales/invoice_commands.h"
#include "sales/invoice_entry.h"
#include "sales/invoice_save.h"

namespace hal::sales {
// A named namespace: the test program compiles its sources in batches.
namespace invoice_extras_test {

constexpr long long kBankA = 200, kBankB = 201, kConsignee = 300;

class InvoiceExtrasTest : public InvoiceSave {
  protected:
    void SetUp() override {
        InvoiceSave::SetUp();
        exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                   "ActGrpType) values (60, 0, 0, 'Banks', 'BANK')"));
        addAccount(kBankA, "STATE BANK", 60);
        addAccount(kBankB, "CITY BANK", 60);
        exec(mst(),
             QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                            "values (2, ?, 'STEEL NUT', 'SN1', 3)"),
             {companyId});
    }
    // The GST invoice of bolts with a second line of nuts, carried by road.
    void twoLines() {
        gstInvoice(kDebtor);
        InvoiceLine& l = model.line(2);
        l = model.line(1);
        l.prdId = 2;
        l.name = QStringLiteral("STEEL NUT");
        model.CalcLine(2, col::Name).show(prompter());
        header.distKm = 120;
        header.trptMode = QStringLiteral("Road");
    }
    SaveResult saved(const InvoiceIds& ids = {}) {
        const SaveResult r = save(ids);
        EXPECT_TRUE(r.saved) << prompter().texts().join(QLatin1Char('|')).toStdString();
        return r;
    }
    InvoiceModel reload(long long spId) {
        InvoiceModel m;
        InvoiceHeader h;
        InvoiceIds ids;
        EXPECT_TRUE(test::loadInvoice(*session, spId, m, h, ids, prompter()));
        return m;
    }
    QVariant valueIn(const QSqlDatabase& db, const QString& sql, const QVariantList& v = {}) {
        return shownRead(prompter(),
                         [&](WriteResult& told) { return GetSqlValue(db, sql, v, told); });
    }
    BankInfoEntry germany(long long bank, const QString& spelt = QStringLiteral("Germany")) {
        BankInfoEntry e;
        e.actId = bank;
        e.country = QStringLiteral("  ") + spelt + QStringLiteral(" ");
        e.own.accNo = QStringLiteral(" 0042 ");
        e.own.swiftCode = QStringLiteral("SBININBB");
        e.details.bankName = QStringLiteral("Deutsche Bank");
        e.details.iban = QStringLiteral("DE89370400440532013000");
        e.printSetting = kPrintBankOnly;
        return e;
    }
};

TEST_F(InvoiceExtrasTest, LineDetailsAreStoredUnderTheNewInvoiceAndFollowTheirLine) {
    twoLines();
    setLineDetails(model.line(1), {QStringLiteral("M8 x 40"), QStringLiteral("zinc plated")});
    setLineDetails(model.line(2), {QStringLiteral("hex, grade 8")});
    const SaveResult r = saved();
    const long long sp = r.ids.spId;
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SPPrdDet"), QStringLiteral("SPId = ?"), {sp}),
              3);
    // Each row names the line's own new SPDetId.
    EXPECT_EQ(
        valueIn(session->cnDat,
                QStringLiteral("Select SPPrdDet.SPDetId = SPDet.SPDetId from SPPrdDet, SPDet "
                               "where SPPrdDet.PrdDet = 'hex, grade 8' And SPDet.SPId = ? And "
                               "SPDet.PrdId = 2"),
                {sp})
            .toInt(),
        1);

    InvoiceModel shown = reload(sp);
    EXPECT_EQ(lineDetails(shown.line(1)),
              (QStringList{QStringLiteral("M8 x 40"), QStringLiteral("zinc plated")}));
    // The first line removed: the nuts keep their details as line 1.
    RemoveLine(shown, 1).show(prompter());
    model = std::move(shown);
    InvoiceIds ids = r.ids;
    saved(ids);
    EXPECT_EQ(lineDetails(reload(sp).line(1)), QStringList{QStringLiteral("hex, grade 8")});
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SPPrdDet"), QStringLiteral("SPId = ?"), {sp}),
              1);
    EXPECT_EQ(
        valueIn(session->cnDat, QStringLiteral("Select SrNo from SPPrdDet where SPId = ?"), {sp})
            .toInt(),
        1);
}

TEST_F(InvoiceExtrasTest, ALineWhoseProductChangedHasNoDetails) {
    twoLines();
    setLineDetails(model.line(1), {QStringLiteral("M8 x 40")});
    model.line(1).prdId = 2;
    EXPECT_TRUE(lineDetails(model.line(1)).isEmpty());
    saved();
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SPPrdDet")), 0);
}

TEST_F(InvoiceExtrasTest, FieldValuesAreKeptPerInvoiceAndAnEmptiedValueStays) {
    twoLines();
    model.extras.fields[7] = {QStringLiteral("by air"), QString()};
    model.extras.fields[8] = {QStringLiteral("Pallet 3"), QString()};
    const SaveResult first = saved();
    // A second invoice from another model holds none of them.
    twoLines();
    header.docNo = QStringLiteral("2");
    const SaveResult second = saved();
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SpFldDet"), QStringLiteral("SpId = ?"),
                    {second.ids.spId}),
              0);

    model = reload(first.ids.spId);
    EXPECT_EQ(model.extras.fields.value(7).value, QStringLiteral("by air"));
    model.extras.fields[7].value.clear();
    saved(first.ids);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SpFldDet"), QStringLiteral("SpId = ?"),
                    {first.ids.spId}),
              2);
    EXPECT_EQ(
        valueIn(session->cnDat,
                QStringLiteral("Select SpFldVal from SpFldDet where SpId = ? And spFldId = 7"),
                {first.ids.spId})
            .toString(),
        QString());

    // Deleted with the invoice, so that a later invoice under its id starts clean.
    ASSERT_TRUE(DeleteInvoice(*session, first.ids));
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SpFldDet"), QStringLiteral("SpId = ?"),
                    {first.ids.spId}),
              0);
}

TEST_F(InvoiceExtrasTest, BankInfoIsStoredTrimmedAndFoundAgainByCountryInAnyCase) {
    const BankInfoSaved first = SaveBankInfo(*session, germany(kBankA));
    ASSERT_TRUE(first.result.ok) << first.result.message().toStdString();
    EXPECT_EQ(first.bociId, 1);
    EXPECT_EQ(valueIn(mst(), QStringLiteral("Select BankSetId || '/' || PrintSet from BankSet"))
                  .toString(),
              QStringLiteral("1/3"));
    EXPECT_EQ(
        valueIn(mst(), QStringLiteral("Select ActUsrCode1 from ActMst where ActId = ?"), {kBankA})
            .toString(),
        QStringLiteral("0042"));
    EXPECT_EQ(valueIn(mst(), QStringLiteral("Select CSTNo from ActDet where ActId = ?"), {kBankA})
                  .toString(),
              QStringLiteral("SBININBB"));

    // "germany" for the same bank updates its row in the new spelling.
    const BankInfoSaved again = SaveBankInfo(*session, germany(kBankA, QStringLiteral("germany")));
    EXPECT_EQ(again.bociId, 1);
    EXPECT_EQ(count(mst(), QStringLiteral("BOCI")), 1);
    EXPECT_EQ(bociRow(*session, 1)->countryName, QStringLiteral("germany"));
    EXPECT_EQ(count(mst(), QStringLiteral("BankSet")), 1);

    // Another bank gets a row of its own, starting from the known details.
    EXPECT_EQ(bociByCountry(*session, QStringLiteral(" GERMANY"))->details.bankName,
              QStringLiteral("Deutsche Bank"));
    EXPECT_EQ(SaveBankInfo(*session, germany(kBankB)).bociId, 2);
    EXPECT_EQ(countriesOf(*session, kBankB).size(), 1);
    EXPECT_EQ(bankPrintSetting(*session, kBankB, 2), kPrintBankOnly);
    EXPECT_EQ(bankPrintSetting(*session, kBankB, 1), 0);

    // Once the other bank has its own row, that bank is shown its own
    // details, not the first bank's; a bank without the country still
    // starts from the first row.
    BankInfoEntry b = germany(kBankB);
    b.details.bankName = QStringLiteral("Commerzbank");
    ASSERT_EQ(SaveBankInfo(*session, b).bociId, 2);
    EXPECT_EQ(bociByCountry(*session, QStringLiteral("GERMANY"), kBankB)->bociId, 2);
    EXPECT_EQ(bociByCountry(*session, QStringLiteral("GERMANY"), kBankB)->details.bankName,
              QStringLiteral("Commerzbank"));
    EXPECT_EQ(bociByCountry(*session, QStringLiteral("GERMANY"), kBankA)->bociId, 1);
    EXPECT_EQ(bociByCountry(*session, QStringLiteral("GERMANY"), 999)->bociId, 1);
}

TEST_F(InvoiceExtrasTest, BankInfoIsStoredWholeOrNotAtAll) {
    exec(mst(), QStringLiteral("Drop table BankSet"));
    const BankInfoSaved saved = SaveBankInfo(*session, germany(kBankA));
    EXPECT_FALSE(saved.result.ok);
    // Told in the dialog's form: label, number, blank, description.
    EXPECT_EQ(
        saved.result.message(),
        QStringLiteral("Populating %1 no such table: BankSet").arg(saved.result.error.number));
    EXPECT_EQ(saved.result.shownAs().title, QStringLiteral("Information Message"));
    EXPECT_EQ(saved.bociId, 0);
    EXPECT_EQ(count(mst(), QStringLiteral("BOCI")), 0);
    EXPECT_EQ(count(mst(), QStringLiteral("ActDet"), QStringLiteral("ActId = ?"), {kBankA}), 0);
    EXPECT_EQ(valueIn(mst(),
                      QStringLiteral("Select coalesce(ActUsrCode1, '') from ActMst where "
                                     "ActId = ?"),
                      {kBankA})
                  .toString(),
              QString());
}

TEST_F(InvoiceExtrasTest, TheInvoiceKeepsOneBankRowThatFollowsTheChosenBank) {
    const long long rowA = SaveBankInfo(*session, germany(kBankA)).bociId;
    const long long rowB = SaveBankInfo(*session, germany(kBankB)).bociId;
    twoLines();
    model.extras = {{}, rowA, kBankA};
    const SaveResult r = saved();
    const QString sql = QStringLiteral(
        "Select SPBOCIId || '/' || ActId || '/' || BOCIId || '/' || "
        "DocPref || DocNo from SPBOCI where SPid = ?");
    EXPECT_EQ(valueIn(session->cnDat, sql, {r.ids.spId}).toString(),
              QStringLiteral("1/200/%1/INV1").arg(rowA));

    // Shown again and saved with another bank: still one row, of that bank.
    model = reload(r.ids.spId);
    EXPECT_EQ(model.extras.bociId, rowA);
    model.extras.bociId = rowB;
    model.extras.bankActId = kBankB;
    saved(r.ids);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SPBOCI")), 1);
    EXPECT_EQ(valueIn(session->cnDat, sql, {r.ids.spId}).toString(),
              QStringLiteral("1/201/%1/INV1").arg(rowB));

    // No country chosen: the next save removes the row.
    model.extras.bociId = 0;
    model.extras.bankActId = 0;
    saved(r.ids);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SPBOCI")), 0);

    model.extras = {{}, rowA, kBankA};
    saved(r.ids);
    ASSERT_TRUE(DeleteInvoice(*session, r.ids));
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SPBOCI")), 0);
}

TEST_F(InvoiceExtrasTest, EwayBillChecksStopAtTheFirstFailure) {
    twoLines();
    const long long sp = saved().ids.spId;
    exec(mst(),
         QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                        "GSTStateCode) values (?, ?, 0, 'CONSIGNEE', 50, '27')"),
         {kConsignee, companyId});
    exec(mst(),
         QStringLiteral("Insert into ActDet (ActId, GSTIN, MPin) values (?, "
                        "'27AAACA1234A1Z5', '411001')"),
         {kConsignee});
    const QString stateMessage = QStringLiteral(
        "Please enter State in your company information. Goto menu "
        "'Administration=>Companies & Financial Years=>Edit Company Information'");
    // Each consignee refusal says where the missing value is entered.
    const QString chooseConsignee = QStringLiteral(
        "\r\nChoose the consignee in the invoice's \"Consignee\" box and save the invoice. "
        "The box is shown while \"Consignee and customer not required in sales invoice\" is "
        "clear under Administration > Settings & Definitions > Document Setting, Sales "
        "Invoice.");
    const QString inAccount = QStringLiteral(
        "\r\nEnter it in the consignee's account under Administration > Masters > Accounts "
        "Master.");
    struct Case {
        const char* what;
        QString state, pin;
        QString setSql;  // on the saved invoice or the consignee
        long long consignee;
        QString message;  // empty: every check passes
    };
    const QList<Case> cases = {
        {"no state nor PIN", {}, {}, {}, kConsignee, stateMessage},
        {"no PIN",
         QStringLiteral("27"),
         {},
         {},
         kConsignee,
         QStringLiteral("Please enter PIN code in your company information. Goto menu "
                        "'Administration=>Companies & Financial Years=>Edit Company Information'")},
        {"distance 0", QStringLiteral("27"), QStringLiteral("411001"),
         QStringLiteral("Update SP set DistKM = 0"), kConsignee,
         QStringLiteral("Please enter distance in KM.")},
        {"no mode", QStringLiteral("27"), QStringLiteral("411001"),
         QStringLiteral("Update SP set TrptMode = ''"), kConsignee,
         QStringLiteral("Please select mode of transport.")},
        {"no consignee",
         QStringLiteral("27"),
         QStringLiteral("411001"),
         {},
         0,
         QStringLiteral("The GSTIN of Consignee is not entered. JSON file not generated") +
             chooseConsignee},
        {"no consignee GSTIN", QStringLiteral("27"), QStringLiteral("411001"),
         QStringLiteral("Update ActDet set GSTIN = ''"), kConsignee,
         QStringLiteral("The GSTIN of Consignee is not entered. JSON file not generated") +
             inAccount},
        {"no consignee PIN", QStringLiteral("27"), QStringLiteral("411001"),
         QStringLiteral("Update ActDet set MPin = ''"), kConsignee,
         QStringLiteral("The PIN code of Consignee is not entered. JSON file not generated") +
             inAccount},
        {"no consignee state", QStringLiteral("27"), QStringLiteral("411001"),
         QStringLiteral("Update ActMst set GSTStateCode = ''"), kConsignee,
         QStringLiteral("The State code of Consignee is not entered. JSON file not generated") +
             inAccount},
        {"all pass", QStringLiteral("27"), QStringLiteral("411001"), {}, kConsignee, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(session->cnDat, QStringLiteral("Update SP set DistKM = 120, TrptMode = 'Road'"));
        exec(mst(), QStringLiteral("Update ActDet set MPin = '411001', GSTIN = '27AAACA1234A1Z5'"));
        exec(mst(), QStringLiteral("Update ActMst set GSTStateCode = '27' where ActId = ?"),
             {kConsignee});
        if (!c.setSql.isEmpty())
            exec(c.setSql.contains(QLatin1String("SP ")) ? session->cnDat : mst(), c.setSql);
        session->strCompStateCode = c.state;
        session->strCompPin = c.pin;
        const auto refusal = checkEwayBill(*session, sp, c.consignee);
        EXPECT_EQ(refusal ? refusal->message.text : QString(), c.message);
        if (refusal) {
            EXPECT_EQ(refusal->message.title, QStringLiteral("Validation message"));
        }
    }
}

TEST_F(InvoiceExtrasTest, EwayBillSaysCreatedOnlyWhenTheFileWasWritten) {
    twoLines();
    const long long sp = saved().ids.spId;
    session->strCompStateCode = QStringLiteral("27");
    session->strCompPin = QStringLiteral("411001");
    exec(mst(), QStringLiteral("Insert into ActDet (ActId, GSTIN, MPin) values (?, 'X', '1')"),
         {kDebtor});
    exec(mst(), QStringLiteral("Update ActMst set GSTStateCode = '27' where ActId = ?"), {kDebtor});

    setEwayBillWriter({});
    prompter().clear();
    ExportEwayBill(*session, sp, kDebtor).show(prompter());
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("This screen is not available in this version.")});

    bool written = false;
    long long asked = 0;
    setEwayBillWriter([&](Session&, long long spId, WriteResult&) {
        asked = spId;
        return written;
    });
    prompter().clear();
    ExportEwayBill(*session, sp, kDebtor).show(prompter());
    EXPECT_EQ(asked, sp);
    EXPECT_TRUE(prompter().texts().isEmpty());
    written = true;
    ExportEwayBill(*session, sp, kDebtor).show(prompter());
    ASSERT_EQ(prompter().texts().size(), 1);
    EXPECT_EQ(prompter().texts().first(),
              QStringLiteral("JSON file for E-Way bill GST has been created at location ") +
                  session->dataFolder() + QStringLiteral("\\EWAY_BILL"));
    setEwayBillWriter({});
}

TEST_F(InvoiceExtrasTest, PrintRequestsCarryTheAmountsInWordsAndTheTradingBillKind) {
    InvoiceTotalsText t;
    t.net = QStringLiteral("1457.00");
    t.tax = QStringLiteral("111.11");
    const InvoicePrintRequest r = invoicePrintRequest(228, 9, t);
    EXPECT_EQ(r.intDocId, 228);
    EXPECT_EQ(r.spId, 9);
    EXPECT_EQ(r.amountInWords, AmountInWords(1457, kWordsIndian));
    EXPECT_EQ(r.strTaxInWord, AmountInWords(111.11, kWordsIndian));
    EXPECT_EQ(r.strEXInWord, QStringLiteral("Zero Ruppes"));

    twoLines();
    header.docId = 228;
    header.purBillId = 77;
    const long long sp = saved().ids.spId;
    const ExciseBillRequest b = tradingBillRequest(*session, sp);
    EXPECT_EQ(b.intDocId, 165);
    EXPECT_EQ(b.lngSalId, sp);
    EXPECT_EQ(b.lngPurBId, 77);
}

}  // namespace invoice_extras_test
}  // namespace hal::sales
