// The sales invoice's own columns of its SP header and SPDet lines, as maps
// from column to member: the save writes them by these and the load reads
// them back by the same maps. The columns every trade document keeps alike are in
// store/document_columns.h; the columns made of several values (Ext1, the
// switches) and those stored alike whatever is typed are the save's own.
#pragma once

#include "store/document_columns.h"

namespace hal::sales {

// Calls each(column, member) for the header's own columns. The times keep
// the form the invoice has always stored (an invalid time an empty text,
// read back as stored); the added remark and the customer's order number
// (its first 20 characters) are stored trimmed.
template <class Header, class Each>
void eachSalesInvoiceColumn(Header& h, Each&& each) {
    each("cntid", h.cngeId);
    each("CustId", h.custId);
    each("NatRmvId", h.exGoodId);
    eachReference(each, "PONo", "PODate", h.poNo, h.poDate);
    each("DispThrough", h.booking);
    each("DispDocNo", h.newDocNo);
    each("BillNo", h.hundi);
    eachRemovalColumn(each, h.issDate, timeAsTyped(h.issTime), h.remDate, timeAsTyped(h.remTime));
    eachReference(each, "LRNo", "LRDate", h.lrNo, h.lrDate);
    each("DCGRN", h.dcSpId);
    each("Ext3", trimmedText(h.addRemark));
    each("CustOrderNo", trimmedText(h.custOrdNo, 20));
    each("CustOrderDate", h.custOrdDate);
    each("DistKM", h.distKm);
    each("TrptMode", h.trptMode);
    // A trading bill's purchase bill, apart from the lines' batch numbers.
    each("SpExt", idAsText(h.purBillId));
}

// Calls each(column, member) for the footer's own boxes: the surcharge,
// the insurance and the share of the amount the tax is on.
template <class Footer, class Each>
void eachSalesInvoiceFooterColumn(Footer& f, Each&& each) {
    each("SurRate", f.surRate);
    each("SurVal", f.surVal);
    each("TransIns", f.insurance);
    each("AmtRct", f.taxOn);
}

// Calls each(column, member) for a line's own columns beside those every
// kind keeps alike. The packs are stored as the number their text reads,
// the document number of the line's detail with a blank after it, the
// batch's manufacturing and expiry dates as dates (none when not a date).
template <class Line, class Each>
void eachInvoiceLineColumn(Line& l, Each&& each) {
    eachLineColumn(l, each);
    eachLineChargeColumn(each, numberAsText(l.packs, [](const QString& t) { return t.toDouble(); }),
                         l.addVal, l.packFwd);
    each("Add1Rate", l.addRate);
    each("MrpRate", l.mrp);
    each("AdlDuty", l.acd);
    each("DRemark", l.ct3);
    each("PrdExt4", l.poSrNo);
    each("DetDocNo", spacedText(l.detDocNo));
    // The batch with its dates.
    each("RgEntNo", l.batch);
    each("MfgDate", dateAsTyped(l.mfgDate));
    each("ExpDate", dateAsTyped(l.expDate));
}

// The line's duty rate and duty per unit: read back only while the company
// shows excise.
template <class Line, class Each>
void eachInvoiceLineDutyColumn(Line& l, Each&& each) {
    each("ExRate", l.exRate);
    each("ExPUnit", l.exPerUnit);
}

// The line's GST: read back only for a line with a tax type.
template <class Line, class Each>
void eachInvoiceLineGstColumn(Line& l, Each&& each) {
    eachLineGstColumn(each, l.tax1Rate, l.tax1Val, l.tax2Rate, l.tax2Val, l.tax3Rate, l.tax3Val);
}

}  // namespace hal::sales
