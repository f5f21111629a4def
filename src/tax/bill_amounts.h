// The bill amount and the taxable basic amount of a stored trade document,
// recomputed from its header (SP) and lines (SPDet) in the year data file.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace hal {

struct WriteResult;

namespace gst {

// What the party owes, taxes included: the lines' value, duties and GST, plus
// the header's additions, packing, transport and round-off, less its
// discount and deduction. Unrounded; an empty column counts 0, an unknown
// document gives 0. A part that cannot be read is told in `notes` and
// counts 0 (the header's failure leaves the whole amount 0).
double ZTGetBillAmtVOK(const QSqlDatabase& cnDat, long long spId, WriteResult& notes);
// The lines' value before duties and GST, with the header's additions and
// round-off, less its discount and both deductions. Unrounded.
double ZTGetTaxBasicAmtVOK(const QSqlDatabase& cnDat, long long spId, WriteResult& notes);
// ZTGetBillAmtVOK to the paisa.
double ZTGetBillAmt(const QSqlDatabase& cnDat, long long spId, WriteResult& notes);

// The two parts of the bill amount as SQL expressions, for a query that
// reads many documents at once: one line's share (over SPDet) and the
// header's share (over SP); the bill amount is the sum of the lines' shares
// plus the header's.
QString billLineExpression();
QString billHeaderExpression();

// The same line share worked out here, for a run that reads a great many
// lines: the SPDet columns it is made of, in the order it adds them (Qty
// and Rate multiplied, Disc1Val taken off, then the rest added), and the
// share from the values of those columns in that order, an empty column read
// as 0. The additions are SQLite's, in its order, so that the figures agree
// with billLineExpression() to the last bit. billLineBasic is the part before
// duties and GST: the line's basic value, as ZTGetTaxBasicAmtVOK adds it.
const QStringList& billLineColumns();
double billLineBasic(const double* values);
double billLineShare(const double* values);

}  // namespace gst
}  // namespace hal
