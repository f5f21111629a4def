// A company and year made by the program's own creation routine, with the
// masters an invoice print reads (accounts with their details, products with
// name parts, units, packs, extra fields and the party's own codes, bank
// settings) and invoices saved through the document store. Text prints go to
// a recording printer port.
#pragma once

#include <gtest/gtest.h>

#include <QVariantMap>
#include <memory>

#include "core/session.h"
#include "masters_fixture.h"
#include "printing_fixture.h"
#include "store/docstore.h"
#include "test_support.h"

namespace hal::test {

// The company of the masters tests, with the details its prints show.
class InvoicePrintTest : public MastersTest {
  protected:
    long long printedId = 0;  // the document the text layouts below print

    void SetUp() override;
    void TearDown() override;

    // Inserts one row; the column names come from the test.
    void insert(const QSqlDatabase& db, const QString& table, const QVariantMap& values);

    // An account with its ActDet row (unless withDetail is false).
    long long addParty(const QString& name, bool withDetail = true);
    // A product named by its three name parts, in `unitId`.
    long long addProduct(const QString& name, const QString& code, const QString& part1,
                         const QString& part2, const QString& part3, long long unitId);
    void setProductField(long long prdId, int fieldId, const QString& value);
    void setPartyCode(long long prdId, long long actId, const QString& code);
    // A bank of the invoice (SPBOCI) and what the company prints for it.
    void setInvoiceBank(long long spId, long long bankActId, long long bociId, int printSet);
    void setExtraField(long long spId, int fieldId, const QString& value);

    // The company's print formats of a kind.
    void setTextFormat(int docId, int layout);
    void setTemplateFormat(int docId, const QString& templateName);
    void setMargins(int docId, int top, int bottom);

    // An invoice of kind 165 dated 15 Jun 2023 with the given lines; more
    // header columns in `header`. Returns its SPId.
    long long saveInvoice(long long partyId, QList<DocumentLine> lines,
                          const QVariantMap& header = {}, long long docNo = 42);
    // The same for a document of any kind.
    long long saveDocument(int docId, long long partyId, QList<DocumentLine> lines,
                           const QVariantMap& header = {}, long long docNo = 42);
    // One line: quantity, rate and further SPDet columns.
    static DocumentLine line(long long prdId, long long unitId, double qty, double rate,
                             const QVariantMap& more = {});

    // The standard invoice: party "Bharat Forge Ltd" with its details, one
    // line of 10 "Bright Bar" at 125.50 with excise, cess and VAT.
    long long standardInvoice();

    // The standard quotation (kind 77, No. 15): two lines, the first a product
    // of the 90-character name below at 1234.5 x 40, the second 2 "Hex Nut
    // M12" at 3.50; its term "Delivery" reads "Within 2 weeks".
    long long standardQuotation();

  public:
    static const QString kLongProductName;

  protected:
    RecordingPrinterPort port;
    int docKind = 165;  // the kind of the document the test prints
    long long kgUnit = 0;
    long long packBox = 0;
};

}  // namespace hal::test
