// The options that shape a sales invoice screen: one-character flags at
// fixed places of the company's system, preference and document settings
// texts, read when the screen loads and kept for its life.
#pragma once

#include <QString>

#include "platform/write_result.h"
#include "trade/trade_kind.h"

namespace hal {

class Session;
}  // namespace hal

namespace hal::sales {

struct InvoiceSettings {
    QString strAutoPrdn;    // automatic production: "2", "3", "0" or ""
    int intPrdTaxRate = 0;  // 1: line taxes from the product's dated tax rates
    int intExciseOff = 0;   // 1: no excise fields or columns
    int intTaxOnConfirm = 0;
    int intShowCustomer = 0;  // not 0: customer and consignee entry shown
    int intAddCol = 0;        // 1: the additional column is shown
    int intAddColMode = 0;    // 1 to 4: how its value is computed
    QString strAdCol;         // its caption, 15 characters as stored
    int intShowLR = 0, intShowOrder = 0, intShowJob = 0, intShowDest = 0, intShowVehicle = 0,
        intShowTransport = 0;
    int intSet1Pos45 = 0;     // 1: duty and cesses to whole rupees
    int intTaxDecimals = 0;   // decimals of the line tax values; 0 gives 2
    int intSet1Pos48 = 0;     // 0: the additional value enters the assessable value
    int intSet1Pos49 = 0;     // 0: the additional value enters the tax base
    int intExciseOnMRP = 0;   // 1: assessable value from the MRP
    double dblMRPPct = 0;     // MRP abatement of excise on MRP
    int intSet2Pos6 = 0;      // 1: packing and forwarding enters the assessable value
    int intSet2Pos7 = 0;      // base of the cesses: 0 duty, 1 assessable, 2 basic + duty
    double dblSet2Pos9 = 0;   // share of the tax base that is taxed, per cent
    double dblSet2Pos14 = 0;  // excise exemption, per cent
    int intTaxOnPct = 0;      // 1: VAT on txtTaxOn per cent of SubTotal II
    QString strRes1Pos18;     // the rate source of a line
    int intRatePassword = 0;  // 1: the rate column asks the edit password
    int intStockCheck = 0;    // 1 refuse, 2 ask, other: no stock check
    int intRes1Pos37 = 0;     // 1: only products of the party's sales orders
    // The rounding of the net (NewRes1 characters 4 and 5).
    QString roundStepCode;
    int roundStyle = 0;

    int taxDecimals() const { return intTaxDecimals > 0 ? intTaxDecimals : 2; }
};

// Reads the options for the invoice kind (0 before the kind is known: the
// settings row of kind 161 alone) into `s`. The excise switch of a settings
// text that holds neither "1" nor "0" there keeps what `s` held, so the load
// reads twice into one value as the screen does. A settings text that
// cannot be read is a note of `told` and read as empty.
void ReadInvoiceSettings(const Session& session, int invDocId, InvoiceSettings& s,
                         WriteResult& told);

// The same from the texts themselves (the system, preference and document
// settings texts), for the reader above and for tests.
void applyInvoiceSettingTexts(const QString& sysSet1, const QString& newRes1, const QString& set1,
                              const QString& set2, InvoiceSettings& s);

// The invoice's fields its settings show or hide, in the order they apply.
QList<FieldsShown> invoiceFieldsShown(const InvoiceSettings& s);

// The kind of the invoice screen opened as `decide` (1 sales, 2 labour
// charges, 3 proforma, 4 commercial); 0 for another.
int invoiceDocId(int decide);

// The window's caption of a sales (`decide` 1) or labour charges (2)
// invoice, made from linked documents or not; empty for the other kinds,
// whose caption stays as it was.
QString invoiceCaption(int decide, bool linked);

// The note the company keeps for its sales invoices, shown below the
// footer; empty when it has none or it cannot be read.
QString invoiceNote(const Session& session);

}  // namespace hal::sales
