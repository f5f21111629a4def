/*
 * Keeps one catalogue of the header and footer fields of the sales invoice and the purchase bill,
 * and turns it into the ordered list of placements for one of the two windows. tradeHeaderFields
 * and tradeFooterFields both go through placesOf, which picks each field's cell for the form,
 * keeps the header's block or the footer's, sorts the cells and makes a kit::FieldPlace of each.
 * The places carry addresses of members of the caller's TradeFields, so that object must stay
 * where it is for as long as the places are used.
 */
#include "trade/trade_fields_screen.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "schema/schema.h"

namespace hal {

namespace {

// A field's cell in one window. Block 0 is the header; the footer's blocks
// follow, and Tab goes through a window's blocks in order, each row by
// row. The caption stands before the field as kit::FieldPlace says.
struct TradeCell {
    // A cell written as {} in the catalogue keeps this -1, which is how a field of one window only
    // is left out of the other by placesOf.
    int block = -1;  // -1: the window does not place the field
    // Rows and columns run on across a footer's blocks and do not start again in each: the bill's
    // block 9 ends in row 7 and its block 12 begins in row 8. A field moved to another block
    // therefore still needs a row and column that are free in the whole footer.
    int row = 0;
    int column = 0;
    // Null for a field with no caption of its own, such as CboParty, which stands right after the
    // TxtParty box that has one.
    const char* caption = nullptr;
    const char* captionName = nullptr;
    int columnSpan = 1;
    // Given where the caption stands apart from its field: the invoice's LblGross has its figure
    // in column 2 and this at 0, which leaves column 1 free between them, in line with the rate
    // boxes of the rows below. At -1 the cell names no column for the caption.
    int captionColumn = -1;
    int rowSpan = 1;
    int maxLength = 0;    // the most characters the box takes; 0 no limit
    // Together with captionColumn this must end before the field's own column. The bill's
    // CboExGood has its caption from column 6 over 3 cells, 6 to 8, and its list from column 9
    // over 4 cells, 9 to 12.
    int captionSpan = 1;  // the cells the caption runs on over

    // Written after the cell in the catalogue: `TradeCell{...}.limitedTo(20)`.
    TradeCell limitedTo(int characters) const {
        // A changed copy is returned and the cell itself stays as it is, so the call can follow a
        // braced temporary in the catalogue and be chained with captionSpanning.
        TradeCell limited = *this;
        limited.maxLength = characters;
        return limited;
    }
    TradeCell captionSpanning(int columns) const {
        TradeCell spanning = *this;
        spanning.captionSpan = columns;
        return spanning;
    }
};

// One entry of the catalogue: what the field is, where its pointer is kept, and its cell in either
// window. A control that differs between the windows in more than its cell takes two entries, each
// with the other window's cell empty: txtRmk is a Text box on the invoice and a Notes box on the
// bill, kept in different members.
struct TradeField {
    kit::FieldKind kind;
    // Null for a plain caption label that nothing refers to by name. Letter case counts: TxtTQty
    // is the invoice's quantity box and txtTQty the bill's, with a member each.
    const char* name;
    // Empty for a control that has no member named in its entry, such as the rate and value boxes
    // of the charges; of those the entry gives only the name.
    kit::FieldInto into;
    // The order matters in the catalogue's braces: the first cell is the invoice's and the second
    // the bill's. Swapped cells would still compile and would put the field in the other window's
    // place.
    TradeCell invoice, bill;
};

// The sales invoice's footer blocks: 1 the left figures, 2 the taxes and
// charges down to the net, 3 the GST totals, 4 the narration and note. The
// bill's: 1 to 8 the line totals, a caption above each figure, 9 the
// destination down to the note, 10 the TDS box, 11 the charges down to the
// net, 12 the charges of the older tax regimes. The bill's first row, the
// widest, sets the header's columns: the later rows' long captions run on
// over empty cells and their lists and order number span several, so that
// none widens a column of the first row past the bill's 14835 twips.
QList<TradeField> catalogue(TradeFields& f) {
    using K = kit::FieldKind;
    // A box limited to the width of the document's column it is saved to.
    auto spWidth = [](const char* column) {
        // The limit is asked of the schema for a column of SP in the year's data, so it follows
        // the column's declared width and needs no number here. A width of 0 would leave the box
        // without a limit, as maxLength reads it.
        return schema::textWidth(schema::Role::YearData, QStringLiteral("SP"),
                                 QString::fromLatin1(column));
    };
    // Worked out once because TxtJW takes the same limit in both windows' cells.
    const int jobWidth = spWidth("IdMark1");
    // Kind, name, where it is kept; the invoice's cell; the bill's cell.
    // clang-format off
    return {
        // Both windows.
        {K::Text, "TxtParty", &f.TxtParty, {0, 1, 1, "Account", "lblParty"}, {0, 1, 1, "Party ", "lblParty"}},
        {K::EditList, "CboParty", &f.CboParty, {0, 1, 2, nullptr, nullptr, 3}, {0, 1, 2, nullptr, nullptr, 4}},
        {K::Text, "TxtCnge", &f.TxtCnge, {0, 2, 6, "Consignee", "lblCnge"}, {0, 2, 1, "Agent", "lblCnge"}},
        {K::EditList, "CboCnge", &f.CboCnge, {0, 2, 7, nullptr, nullptr, 3}, {0, 2, 2, nullptr, nullptr, 4}},
        {K::Text, "TxtOrderNo", &f.TxtOrderNo, TradeCell{0, 3, 5, "Order E No && date", "lblOrdNo"}.limitedTo(30), TradeCell{0, 4, 1, "Order No Dt", "lblOrderNo", 3}.limitedTo(12)},
        {K::Date, "DTPOrderDate", &f.DTPOrderDate, {0, 3, 6}, {0, 4, 5, "Order Date", "lblOrderDate"}},
        {K::Text, "txtLRNo", &f.txtLRNo, TradeCell{0, 5, 3, "LR No", "lblLRNo"}.limitedTo(20), TradeCell{0, 2, 7, "DC No.", "lblLRNo"}.limitedTo(20)},
        {K::Date, "DTPLRDate", &f.DTPLRDate, {0, 5, 5, "LR Date", "lblLRDate"}, {0, 2, 9, "DC Date", "lblLRDate"}},
        {K::Text, "txtVehNo", &f.txtVehNo, TradeCell{0, 5, 7, "Vehicle No", "lblVehNo"}.limitedTo(20), TradeCell{9, 4, 1, "Vehicle No", "lblVehNo"}.limitedTo(20)},
        {K::Text, "TxtDestination", &f.TxtDestination, {0, 5, 9, "Destination", "Label19"}, {9, 2, 1, "Destination", "lblDestination"}},
        {K::Text, "TxtJW", &f.TxtJW, TradeCell{0, 6, 5, "JobName", "lblJW"}.limitedTo(jobWidth), TradeCell{0, 3, 7, "JobName", "lblJW"}.limitedTo(jobWidth)},
        {K::Text, "TxtColor", &f.TxtColor, {0, 6, 7, "Color", "lblClr"}, {0, 3, 9, "Color", "lblColor"}},
        {K::EditList, "cmbChptNo", &f.cmbChptNo, {0, 7, 1, "Chapt Head", "lblChptNo"}, {0, 5, 1, "Chapt Head", "lblChptNo", 3}},
        {K::EditList, "CboExGood", &f.CboExGood, {0, 7, 3, "Name of Excisable Goods", "lblExGd"}, TradeCell{0, 5, 9, "Name of Excisable Goods", "lblExGood", 4, 6}.captionSpanning(3)},
        {K::Text, "txtDutyRate", &f.txtDutyRate, {0, 7, 5, "Duty Rate", "lblDutyRate"}, {0, 5, 5, "Duty Rate", "lblDutyRate"}},
        {K::List, "CmbSTaxType", &f.CmbSTaxType, {0, 8, 1, "SalesTax Type", "Label12(0)"}, {0, 6, 1, "SalesTax Type", "lblSTaxType", 3}},
        {K::Figure, "LblGross", &f.LblGross, {1, 0, 2, "Gross", nullptr, 1, 0}, {8, 1, 7}},
        {K::Text, "TxtDiscRate", {}, {1, 2, 1, "Discount"}, {12, 8, 1, "Discount", "lblTxtDiscVal"}},
        {K::Text, "TxtDiscVal", {}, {1, 2, 2}, {12, 8, 2}},
        {K::Text, "txtPackRate", {}, {1, 3, 1, "Packing Charges", "lblPackChrg"}, {12, 8, 4, "Packing Charges", "lbltxtPackVal"}},
        {K::Text, "txtPackVal", {}, {1, 3, 2}, {12, 8, 5}},
        {K::Figure, "lblSubTot1", &f.lblSubTot1, {1, 4, 2, "SubTotal I", nullptr, 1, 0}, {12, 12, 1, "SubTotal I", "lblSubTotI"}},
        {K::Figure, "lblExcVal", &f.lblExcVal, {1, 5, 2}, {4, 1, 3}},
        {K::Text, "TxtETRate", {}, {1, 6, 1, "Edu.Cess.", "lblET"}, {12, 9, 1, "Edu.Cess.", "lblTxtETVal"}},
        {K::Text, "TxtETVal", {}, {1, 6, 2}, {12, 9, 2}},
        {K::Figure, "lblSubTot2", &f.lblSubTot2, {1, 7, 2, "SubTotal II", nullptr, 1, 0}, {12, 12, 4, "SubTotal II", "lblSubTotII"}},
        {K::Option, "optSTax", &f.optSTax, {2, 0, 3, "&VAT"}, {12, 11, 3, "VAT"}},
        {K::Option, "optCST", &f.optCST, {2, 0, 4, "C.S.&T."}, {12, 11, 4, "C.S.&T."}},
        {K::Text, "TxtSTaxRate", {}, {2, 2, 4}, {12, 9, 4, "VAT", "lblTxtSTaxVal"}},
        {K::Text, "TxtSTaxVal", {}, {2, 2, 5}, {12, 9, 5}},
        {K::Text, "txtSurRate", {}, {2, 3, 4}, {12, 10, 4, "Surcharge", "lbltxtSurVal"}},
        {K::Text, "txtSurVal", {}, {2, 3, 5}, {12, 10, 5}},
        {K::Text, "txtTOTRate", {}, {2, 4, 4, "TOT"}, {12, 11, 1, "TOT", "lbltxtTOTVal"}},
        {K::Text, "txtTOTVal", {}, {2, 4, 5}, {12, 11, 2}},
        {K::Text, "TxtAORate", {}, {2, 5, 4, "Add other :"}, {12, 10, 1, "CST", "lblTxtAOVal"}},
        {K::Text, "TxtAOVal", {}, {2, 5, 5}, {12, 10, 2}},
        {K::Text, "txtLessOthRate", {}, {2, 6, 4, "Less Other"}, {11, 3, 7, "Less Other", "lbltxtLessOthVal"}},
        {K::Text, "txtLessOthVal", {}, {2, 6, 5}, {11, 3, 8}},
        {K::Text, "txtTransIns", &f.txtTransIns, {2, 8, 5, "Transit Insurance :", nullptr, 1, 3}, {11, 4, 8, "Insurance", nullptr, 1, 6}},
        {K::Text, "TxtRound", &f.TxtRound, {2, 9, 5, "Round", nullptr, 1, 3}, {11, 5, 8, "Rounding", nullptr, 1, 6}},
        {K::Figure, "LblNet", &f.LblNet, {2, 10, 5, "Net", nullptr, 1, 3}, {11, 6, 8, "Net", nullptr, 1, 6}},
        {K::Check, "ChkUpStk", &f.ChkUpStk, {3, 5, 6, "Don't Update Stock", nullptr, 2}, {8, 1, 8, "Don't &Update Stock"}},
        {K::Label, "Label2", {}, {4, 13, 0, "Note :"}, {9, 7, 0, "Note :"}},
        {K::Label, "lblNote", &f.lblNote, {4, 13, 1, nullptr, nullptr, 6}, {9, 7, 1, nullptr, nullptr, 3}},
        // The invoice's own.
        {K::Label, "lblAddress", &f.lblAddress, {0, 1, 5, nullptr, nullptr, 5}, {}},
        {K::Text, "TxtCustCode", &f.TxtCustCode, {0, 2, 1, "Customer", "lblCust"}, {}},
        {K::EditList, "CboCustName", &f.CboCustName, {0, 2, 2, nullptr, nullptr, 3}, {}},
        {K::Text, "TxtDcNo", &f.TxtDcNo, TradeCell{0, 3, 1, "DC No", "lblDcNo"}.limitedTo(20), {}},
        {K::Date, "DTPDCDate", &f.DTPDCDate, {0, 3, 3, "DC Date", "lblDcDate"}, {}},
        {K::Text, "txtCustOrdNo", &f.txtCustOrdNo, TradeCell{0, 3, 8, "Order No", "Label15"}.limitedTo(spWidth("CustOrderNo")), {}},
        {K::Date, "DTPCustOrdDate", &f.DTPCustOrdDate, {0, 4, 1, "Order Date", "Label14"}, {}},
        {K::Text, "txtBooking", &f.txtBooking, {0, 4, 3, "Booking", "lblBooking"}, {}},
        {K::Text, "txtNewDocNo", &f.txtNewDocNo, {0, 4, 5, "Document", "lblDocumnet"}, {}},
        {K::Text, "txtHundi", &f.txtHundi, {0, 4, 7, "Hundi", "lblHundi"}, {}},
        {K::EditList, "cboTrpt", &f.cboTrpt, {0, 5, 1, "Transport", "Label3"}, {}},
        {K::List, "cmbTrptMode", &f.cmbTrptMode, {0, 6, 1, "Transpt Mode", "Label17"}, {}},
        {K::Text, "txtKM", &f.txtKM, {0, 6, 3, "Dist KM", "Label16"}, {}},
        {K::Date, "DTPIssDate", &f.DTPIssDate, {0, 7, 7, "Date of Invoice", "lblDtInv"}, {}},
        {K::Date, "DTPRemDate", &f.DTPRemDate, {0, 7, 9, "Date of Removal", "lblDtRem"}, {}},
        {K::Time, "DTPIssTime", &f.DTPIssTime, {0, 9, 7, "Time of Invoice", "lblTimeInv"}, {}},
        {K::Time, "DTPRemTime", &f.DTPRemTime, {0, 9, 9, "Time of removal", "lblTimeRem"}, {}},
        {K::Check, "chkTradingBill", &f.chkTradingBill, {0, 8, 2, "Trading Bill"}, {}},
        {K::Check, "chkExOnly", &f.chkExOnly, {0, 8, 3, "Excise only bill"}, {}},
        {K::Check, "chkAddlDuty", &f.chkAddlDuty, {0, 8, 4, "AddlDuty"}, {}},
        {K::Text, "txtBalQty", &f.txtBalQty, {0, 8, 6, "Balance Qty", "lblBalQty"}, {}},
        {K::Text, "TxtTQty", &f.TxtTQty, {0, 8, 8, "Qty", "Label13"}, {}},
        {K::Label, "lblAdCol", &f.lblAdCol, {1, 1, 0}, {}},
        {K::Figure, "lblAdColVal", &f.lblAdColVal, {1, 1, 2}, {}},
        {K::Text, "txtTaxOn", &f.txtTaxOn, {2, 1, 4}, {}},
        {K::Label, nullptr, {}, {2, 2, 3}, {}},
        {K::Label, nullptr, {}, {2, 3, 3}, {}},
        {K::Text, "txtInsurence", &f.txtInsurence, {2, 7, 5, "Insurance", nullptr, 1, 3}, {}},
        {K::Figure, "lblCGSTVal", &f.lblCGSTVal, {3, 0, 7, "CGST"}, {}},
        {K::Figure, "LblExTotal", &f.LblExTotal, {3, 1, 7, "SGST"}, {}},
        {K::Figure, "LblEcessTotal", &f.LblEcessTotal, {3, 2, 7, "IGST"}, {}},
        {K::Figure, "LblHecessTotal", &f.LblHecessTotal, {3, 3, 7, "CESS"}, {}},
        {K::Figure, "LblTaxTotal", &f.LblTaxTotal, {3, 4, 7, "Tax Total "}, {}},
        {K::Text, "txtRmk", &f.txtRmk, {4, 11, 1, "Narration", "lblRmk", 4}, {}},
        {K::Text, "txtAddRmk", &f.txtAddRmk, TradeCell{4, 12, 1, "Add Remarks", "lblAddRmk(2)", 4}.limitedTo(spWidth("Ext3")), {}},
        // The bill's own.
        {K::List, "cmbBillType", &f.cmbBillType, {}, {0, 0, 11, "Bill type", "lblBillType"}},
        {K::Button, "CmdLink", &f.CmdLink, {}, {0, 0, 12, "Load from Lin&k"}},
        {K::Text, "TxtGRNNo", &f.TxtGRNNo, {}, TradeCell{0, 1, 7, "GRN No", "lblGRNNo"}.limitedTo(20)},
        {K::Date, "DTPGRNDate", &f.DTPGRNDate, {}, {0, 1, 9, "GRN Date", "lblGRNDate"}},
        {K::List, "cmbPurAct", &f.cmbPurAct, {}, TradeCell{0, 3, 2, "Purchase account", "lblPurAct", 4, 0}.captionSpanning(2)},
        {K::Text, "TxtBillNo", &f.TxtBillNo, {}, {0, 4, 7, "Party Bill No/Dt ", "lblBillNo"}},
        {K::Date, "DTPBillDate", &f.DTPBillDate, {}, {0, 4, 9, "Bill Date", "lblBillDate"}},
        {K::Text, "txtTQty", &f.txtTQty, {}, {0, 4, 11, "Qty", "lblTQty"}},
        {K::Label, nullptr, {}, {}, {1, 0, 0, "Amount"}},
        {K::Figure, "lblAmt", &f.lblAmt, {}, {1, 1, 0}},
        {K::Label, nullptr, {}, {}, {2, 0, 1, "Discount"}},
        {K::Figure, "lblPrdDisc", &f.lblPrdDisc, {}, {2, 1, 1}},
        {K::Label, nullptr, {}, {}, {3, 0, 2, "Packing Ch"}},
        {K::Figure, "lblPackCh", &f.lblPackCh, {}, {3, 1, 2}},
        {K::Label, nullptr, {}, {}, {4, 0, 3, "Excise Duty"}},
        {K::Label, nullptr, {}, {}, {5, 0, 4, "E.Cess"}},
        {K::Figure, "lblECess", &f.lblECess, {}, {5, 1, 4}},
        {K::Label, nullptr, {}, {}, {6, 0, 5, "H.E.Cess"}},
        {K::Figure, "lblHECess(0)", &f.lblHECess, {}, {6, 1, 5}},
        {K::Label, nullptr, {}, {}, {7, 0, 6, "Tax"}},
        {K::Figure, "lblTax", &f.lblTax, {}, {7, 1, 6}},
        {K::Label, nullptr, {}, {}, {8, 0, 7, "Total"}},
        {K::Text, "TxtTnpt", &f.TxtTnpt, {}, {9, 3, 1, "Transport", "lblTnpt"}},
        {K::Notes, "txtRmk", &f.txtNarration, {}, {9, 5, 1, "Narration", "lblRmk", 2, -1, 2}},
        {K::Text, "txtTDSRate", {}, {}, {10, 2, 4, "TDS"}},
        {K::Text, "txtTDSVal", {}, {}, {10, 2, 5}},
        {K::Text, "txtTDSSurRate", {}, {}, {10, 3, 4, "TDS Sur"}},
        {K::Text, "txtTDSSurVal", {}, {}, {10, 3, 5}},
        {K::Text, "txtECessRate", {}, {}, {10, 4, 4, "E.Cess"}},
        {K::Text, "txtEcessVal", {}, {}, {10, 4, 5}},
        {K::Text, "txtHECessRate", {}, {}, {10, 5, 4, "H.E.Cess"}},
        {K::Text, "txtHECessVal", {}, {}, {10, 5, 5}},
        {K::Text, "txtAddOthRate", {}, {}, {11, 2, 7, "Add Other", "lbltxtAddOthVal"}},
        {K::Text, "txtAddOthVal", {}, {}, {11, 2, 8}},
    };
    // clang-format on
}

// Makes the placements of one form's header, or of its footer when `header` is false. It works in
// three steps: gather the entries with a cell on that side, sort them by place, then convert each
// one. The catalogue is built anew on each call, since its entries hold the addresses of this
// caller's `fields`.
QList<kit::FieldPlace> placesOf(TradeFields& fields, TradeForm form, bool header) {
    // The pairs below point into this list, so it has to live until the places are made. Being
    // const, it is also walked without detaching, which keeps the addresses of its entries steady.
    const QList<TradeField> all = catalogue(fields);
    QList<std::pair<const TradeField*, const TradeCell*>> cells;
    for (const TradeField& f : all) {
        const TradeCell& c = form == TradeForm::Invoice ? f.invoice : f.bill;
        // The test for -1 has to come first: an unplaced field is not in block 0 either, so with
        // `header` false the second test alone would take it for a footer field. After it, true
        // keeps block 0 and false keeps the blocks from 1 up.
        if (c.block >= 0 && (c.block == 0) == header) cells.append({&f, &c});
    }
    // The catalogue groups its entries by the windows that have them and not by place, so this
    // sort is what puts them in the order Tab follows. In the bill's header TxtGRNNo, in row 1,
    // comes out before TxtOrderNo, in row 4, though it is listed long after it. Entries with the
    // same place would keep the catalogue's order.
    std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        const TradeCell &x = *a.second, &y = *b.second;
        // The block decides before the row, and the row before the column: on the invoice
        // TxtDiscVal at block 1, row 2 comes before optSTax at block 2, row 0, so a block is
        // finished before the next one begins.
        return std::tie(x.block, x.row, x.column) < std::tie(y.block, y.row, y.column);
    });
    QList<kit::FieldPlace> places;
    // fromLatin1 turns a null name or caption into a null string, so entries without them need no
    // case of their own. The cell's defaults pass through in the same way: a maxLength of 0 sets
    // no limit and a captionSpan of 1 keeps the caption to one cell.
    for (const auto& [f, c] : cells)
        places.append(kit::FieldPlace(f->kind, QString::fromLatin1(f->name), f->into, c->row,
                                      c->column, QString::fromLatin1(c->caption),
                                      QString::fromLatin1(c->captionName), c->columnSpan,
                                      c->captionColumn, c->rowSpan)
                          .limitedTo(c->maxLength)
                          .captionSpanning(c->captionSpan));
    return places;
}

}  // namespace

// Takes block 0 alone, so the places come row by row and, within a row, from left to right.
QList<kit::FieldPlace> tradeHeaderFields(TradeFields& fields, TradeForm form) {
    return placesOf(fields, form, true);
}

// Takes the blocks from 1 up: 1 to 4 on the invoice and 1 to 12 on the bill. A new footer block
// needs only cells with its number in the catalogue; nothing here counts the blocks.
QList<kit::FieldPlace> tradeFooterFields(TradeFields& fields, TradeForm form) {
    return placesOf(fields, form, false);
}

}  // namespace hal
