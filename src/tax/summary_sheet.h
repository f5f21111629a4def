// The selector's tax summary as worksheet rows: one row per document of the
// request's tax code, in the tax layout (tax name, rate, tax value, net
// amount) or, when the tax type is "Excise", in the excise layout (excise
// basic and duty, the cesses, net amount), written to "TaxSumm.xlsx" in the
// data folder. Also the summary's standard totals step.
#pragma once

#include "tax/selector_summary.h"
#include "tax/workbook.h"

namespace hal::tax {

inline const QString kTaxSummarySheetFile = QStringLiteral("TaxSumm.xlsx");

// The totals of the worksheet and of the standard totals step.
struct SheetTotals {
    SummaryFigures figures;
    double taxable = 0, taxValue = 0;
    double qty = 0, freeQty = 0, packs = 0;
};

class TaxSummarySheet : public SummaryRowWriter {
  public:
    TaxSummarySheet(Session& session, const SelectorRequest& request);

    // The whole worksheet: every document of the request walked, its rows
    // from row 1, the workbook saved. When a step fails the file is removed
    // and the failure handed back, after what the walk told on its way; no
    // part of a workbook is left.
    WriteResult run(const FillProgress& progress = {});
    // What the steps told so far, for a caller that drives them itself.
    const WriteResult& told() const { return told_; }

    // Adds the document to the totals, finds its party and, when it belongs
    // to the request's tax code (or the tax type is "Excise"), writes its
    // row; then clears the figures it printed. False when a cell could not
    // be written.
    bool WriteSheetRow(SelectorDocument& doc);
    bool PrintSummaryRow(SelectorDocument& doc) override { return WriteSheetRow(doc); }

    // Adds the document's standard figures to the totals and makes its
    // excise rate the mean over its lines; clears nothing.
    void CalStdVal(SelectorDocument& doc);

    const SheetTotals& totals() const { return totals_; }
    // The party of the last document handed to either step.
    const PartyTexts& party() const { return party_; }
    int rowNo() const { return rowNo_; }

  private:
    bool cell(int column, const QString& text);

    Session& session_;
    SelectorRequest request_;
    WriteResult told_;
    PartyBook parties_;
    gst::XlsxWorkbook book_;
    SheetTotals totals_;
    PartyTexts party_;
    int rowNo_ = 0;
    bool failed_ = false;
};

}  // namespace hal::tax
