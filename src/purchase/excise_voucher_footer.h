// The footer of the excise purchase voucher: the gross of the lines, two
// discounts, VAT, a surcharge on the VAT and TOT, each a rate and a value
// that follow each other, the total excise duty and the net. The fields are
// texts, as the clerk sees them; the field typed in last (the model's
// intFooterField) is the fixed one of its pair and the cascade after it is
// worked out again, while each field remembers the value the footer last
// read or wrote, so that the footer's own writes start nothing.
#pragma once

#include <QString>
#include <array>

#include "accounts/excise_purchase_figures.h"
#include "trade/excise_document.h"

namespace hal::purchase {

class ExciseVoucherModel;

// The footer's fields: the box each is typed in and the column of SP that
// stores it.
const QList<ExciseFooterField>& voucherFooterFields();

// The fields are numbered as intFooterField names them (FooterField).
class VoucherFooter {
  public:
    std::array<QString, kFooterFields> text;
    QString gross, exAmt, subTotal, net;  // LblGross, LblExAmt, lblSubTot2, LblNet
    double dblGross = 0, dblExDutyTotal = 0, dblNetAmt = 0;

    VoucherFooter() { reset(); }
    // Every field empty, nothing remembered, gross and net 0.
    void reset();
    double value(int field) const;
    double grossShown() const;
    // The ten fields as figures.
    ExciseFooterFigures figures() const;

    // CalcFooter: the gross and excise total of the model's lines, the
    // cascade of the field `marker` (-1: none) and the net.
    void calc(const ExciseVoucherModel& model, int marker);
    // The field's text changed (Change): recomputes when `marker` names it,
    // its value differs from the remembered one and the gross is above 0.
    // True when it recomputed.
    bool changed(const ExciseVoucherModel& model, int field, int marker);
    // The field left (Validate): recomputes as Change does whatever the
    // gross, then tidies the text to two decimals, which recomputes again
    // when that changed the value.
    void left(const ExciseVoucherModel& model, int field, int marker);
    // The footer of figures shown as stored or copied: the fields as given,
    // the sub-total and net from them and the gross; the remembered values
    // follow the texts.
    void showFigures(double grossValue, double exciseTotal);

  private:
    void write(int field, double value);
    void remember(int field) { prev_[size_t(field)] = value(field); }
    double subTotalNow();
    void netNow();
    std::array<double, kFooterFields> prev_{};
};

}  // namespace hal::purchase
