// The sales invoice's own columns of its SP header, as one map from column
// to member: the save writes them by it and the load reads them back by the
// same map. The columns every trade document keeps alike are in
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

}  // namespace hal::sales
