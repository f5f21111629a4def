// Lines of a delivery challan or a dispatch note taken from what earlier
// documents of the party still offer: the picker's ticked lines become the
// document's lines (with the source offer, its balance and its rate in the
// hidden columns), and the header takes its references from the document
// behind the first line, by the class of that document. How lines are priced
// and which references come is a row of the fill's table per family of
// screens (the kind's `linkFill`).
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "inventory/challan.h"

class QSqlQuery;
class QVariant;

namespace hal {
class Session;
}  // namespace hal

namespace hal::inventory {

// The header fields a link load fills; one left empty is not touched.
struct ChallanLinkHeader {
    std::optional<QString> orderNo, billNo, lrNo, vehNo, transport, dcNo;
    std::optional<QDate> orderDate, billDate, lrDate, dcDate;
};

// The shipment references of a saved note's header (a receipt note's, a
// challan's or a dispatch note's), every one given, as the note is shown:
// an empty reference empties its box, an empty date leaves its box as it was.
template <class SavedHeader>
ChallanLinkHeader savedShipment(const SavedHeader& h) {
    ChallanLinkHeader out;
    out.orderNo = h.poNo;
    out.orderDate = h.poDate;
    out.billNo = h.billNo;
    out.billDate = h.billDate;
    out.lrNo = h.lrNo;
    out.lrDate = h.lrDate;
    out.vehNo = h.vehNo;
    out.transport = h.transport;
    if constexpr (requires { h.dcNo; }) {
        out.dcNo = h.dcNo;
        out.dcDate = h.dcDate;
    }
    return out;
}

// A date of a linked document as stored (its first ten characters, ISO).
QDate linkedDay(const QVariant& stored);
// The shipment references of the document behind a link into the header:
// order number and date, LR number and date, vehicle and transport, from
// columns 2 to 7 of `source` (PONo, PODate, LRNo, LRDate, VehNo, TPTName).
void takeLinkedShipment(const QSqlQuery& source, ChallanLinkHeader& h);

// ShowGrid: the lines become the picker's ticked rows (columns as the
// picker's selection grid holds them: 0 product, 1 pending quantity, 2
// rate, 4 offer, 5 "1" ticked, 8 source line), then the entry row. The sale
// challan prices them by the company's rate source on the challan's date
// for the party; a rate of 0 becomes 1. Returns how many lines came in; with
// none the header is left as it was. `pickDone`, when given, is told the
// number (from 1) of each picker row once it is dealt with, ticked or not.
// The process-and-return family tells a failed read ("(showing in grid) ")
// as a note of `told` and goes on with the next step; the others pass over
// it silently. What the rates' reads did without are notes too, in order.
int loadChallanLinkLines(Session& session, ChallanLines& lines, const QList<QStringList>& picked,
                         const QDate& date, long long partyId, ChallanLinkHeader& header,
                         WriteResult& told, const std::function<void(int)>& pickDone = {});

}  // namespace hal::inventory
