/*
 * Reads what the invoice shows or copies from purchases and sales orders, and puts an order's
 * rates into the footer. Documents come from the session's data connection and account names from
 * its masters connection, so a name takes a second query rather than a join. Results start out
 * empty and are filled as rows are found, so a missing row leaves the defaults.
 */
#include "sales/excise_invoice_lookups.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "sales/excise_invoice_footer.h"
#include "store/doc_search.h"

namespace hal::sales {

namespace {

QDate orderRowDate(const QVariant& v) {
    // Only the first ten characters count, so a time after the day is dropped. Text that is no ISO
    // date gives an invalid date, which exciseDayMonthYear() turns into empty text.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QString exciseDayMonthYear(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

}  // namespace

LineSupplier lineSupplier(const Session& session, long long purchaseSpId, WriteResult& told) {
    LineSupplier s;
    if (purchaseSpId <= 0) return s;
    QSqlQuery q = runQuery(session.cnDat,
                           QStringLiteral("Select Act2Id, BillNo, BillDate from SP where SPId = ?"),
                           {purchaseSpId});
    if (!q.next()) return s;
    s.name =
        GetSqlTextNoted(session.cnMst, QStringLiteral("Select ActName from ActMst where ActId = ?"),
                        {q.value(0).toLongLong()}, told);
    s.bill = q.value(1).toString() + QStringLiteral(" - ") +
             exciseDayMonthYear(orderRowDate(q.value(2)));
    return s;
}

InvoiceOrder findInvoiceOrder(const Session& session, const QString& typed, WriteResult& st) {
    InvoiceOrder o;
    const long long id = findOrderByTypedNumber(session, kSPOrdSales, typed, st);
    if (id <= 0) return o;
    QSqlQuery q = runQuery(
        session.cnDat,
        QStringLiteral("Select O.ActId, O.DocDate, O.OrderNo, O.OrderDate, O.DiscRate, "
                       "O.DiscVal, O.STaxRate, O.STaxVal from SPOrd O where O.SPOrdId = ? and "
                       "exists (Select 1 from SPOrdDet D where D.SPOrdId = O.SPOrdId)"),
        {id});
    if (!q.next()) return o;
    // Set only once a row came back, so an order without lines keeps id 0 and a caller can test
    // the id alone.
    o.id = id;
    o.partyId = q.value(0).toLongLong();
    o.date = orderRowDate(q.value(1));
    o.customerOrder = q.value(2).toString() + QStringLiteral("  : ") +
                      exciseDayMonthYear(orderRowDate(q.value(3)));
    o.discRate = q.value(4).toDouble();
    o.discVal = q.value(5).toDouble();
    o.sTaxRate = q.value(6).toDouble();
    o.sTaxVal = q.value(7).toDouble();
    QSqlQuery a = runQuery(
        session.cnMst, QStringLiteral("Select ActUsrCode1, ActName from ActMst where ActId = ?"),
        {o.partyId});
    if (a.next()) {
        o.partyCode = a.value(0).toString();
        o.partyName = a.value(1).toString();
    }
    return o;
}

QString savedCustomerOrder(const Session& session, long long orderId, WriteResult& st) {
    // Joining null with || gives null in SQL, so each column is turned into empty text first. The
    // two spaces before the colon match findInvoiceOrder().
    return GetSqlText(session.cnDat,
                      // The order's customer order number and date, as the
                      // look-up of a typed order shows them.
                      QStringLiteral("Select coalesce(OrderNo, '') || '  : ' || "
                                     "coalesce(strftime('%d-%m-%Y', OrderDate), '') "
                                     "from SPOrd where SPOrdId = ?"),
                      {orderId}, st);
}

void copyOrderFooter(const InvoiceOrder& order, ExciseInvoiceFooter& footer) {
    // Sets the texts alone: the remembered values and the totals stay until a calc(), and one
    // without a marker works both values out again from the rates.
    footer.text[kInvDiscRate] = FormatAmount(order.discRate, 0);
    footer.text[kInvDiscVal] = FormatAmount(order.discVal, 0);
    footer.text[kInvVatRate] = FormatAmount(order.sTaxRate, 0);
    footer.text[kInvVatVal] = FormatAmount(order.sTaxVal, 0);
}

}  // namespace hal::sales
