// The footer of the excise trading sales invoice: the gross of the lines'
// nets, a discount on it, and VAT, freight and service charges on the gross
// after the discount, each a rate and a value that follow each other; the
// excise duty and education cess totals beside them, outside the net; the
// net rounded by the company's setting, with the difference as "Round up".
// The fields are texts, as the clerk sees them; the field typed in last
// (the model's intFooterField) is the fixed one of its pair and the cascade
// after it is worked out again, while each field remembers the value the
// footer last read or wrote, so that the footer's own writes start nothing.
#pragma once

#include <QString>
#include <array>

#include "accounts/excise_purchase_figures.h"
#include "trade/excise_document.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::sales {

class ExciseInvoiceModel;

// The footer's fields, numbered as intFooterField names them.
enum InvoiceFooterField {
    kInvDiscRate = kSaleDiscRate,
    kInvDiscVal = kSaleDiscVal,
    kInvVatRate = kSaleVatRate,
    kInvVatVal = kSaleVatVal,
    kInvFreightRate = kSaleFreightRate,
    kInvFreightVal = kSaleFreightVal,
    kInvServiceRate = kSaleServiceRate,
    kInvServiceVal = kSaleServiceVal
};
constexpr int kInvoiceFooterFields = kSaleFooterFields;

// The company's rounding of a net: the step code and style of NewMst.NewRes1
// (characters 4 and 5).
struct NetRounding {
    QString stepCode;
    int style = 0;
};
// A setting that cannot be read is a note of `told`; the net then stays
// as it is.
NetRounding readNetRounding(const Session& session, WriteResult& told);

// The footer's fields: the box each is typed in and the column of SP that
// stores it.
const QList<ExciseFooterField>& invoiceFooterFields();

class ExciseInvoiceFooter {
  public:
    std::array<QString, kInvoiceFooterFields> text;
    // LblGross, LblExAmt, lblTotEDuCess, txtRound, LblNet
    QString gross, exAmt, eduCess, roundUp, net;
    double dblGross = 0, dblExDutyTotal = 0, dblEduCessTotal = 0;
    double dblSalesAmt = 0;  // the net before rounding
    NetRounding rounding;

    ExciseInvoiceFooter() { reset(); }
    // Every field empty, nothing remembered, the totals blank.
    void reset();
    double value(int field) const;
    // The eight fields' values.
    ExciseSaleFooterFigures figures() const;

    // CalcFooter: the sums of the model's lines, the cascade of the field
    // `marker` (-1: none) and the rounded net. A rounding setting outside
    // the list is a note of `told` and leaves the net as it is.
    void calc(const ExciseInvoiceModel& model, int marker, WriteResult& told);
    // The field's text changed (Change): recomputes when `marker` names it,
    // its value differs from the remembered one and the gross is not 0.
    // True when it recomputed.
    bool changed(const ExciseInvoiceModel& model, int field, int marker, WriteResult& told);
    // The field left (Validate): recomputes as Change does whatever the
    // gross, then tidies the text to two decimals, which recomputes again
    // when that changed the value.
    void left(const ExciseInvoiceModel& model, int field, int marker, WriteResult& told);

  private:
    void write(int field, double value);
    void remember(int field) { prev_[size_t(field)] = value(field); }
    std::array<double, kInvoiceFooterFields> prev_{};
};

}  // namespace hal::sales
