// Job-work reconciliation: how much of an input product lies with a party
// (material sent to a processor) or with the firm (a party's material in for
// processing). The party of a document is its SP.Act1Id; documents count by
// the job-work kind lists (stock_kinds.h), and the input contained in the
// output products comes from the bills of material of the masters file.
//
// Company and year are the session's. A failing read counts that part 0 and
// is told under the routine's label (see below).
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "core/year_context.h"
#include "platform/write_result.h"

namespace hal {

struct DbError;

namespace jobwork {

// The labels the job-work routines show their failures under.
inline const QString kLabelConsRec = QStringLiteral("(ZTFUNVOK 01) ");
inline const QString kLabelNetIssue = QStringLiteral("(ZTFUNVOK 02) ");
inline const QString kLabelConsIss = QStringLiteral("(ZTFUNVOK 04) ");
inline const QString kLabelOpStk = QStringLiteral("(ZTFUNVOK 05) ");
inline const QString kLabelNetReceipt = QStringLiteral("(ZTFUNVOK 06) ");

// The kind of a vendor's opening stock.
constexpr int kVendorOpeningKind = 219;

// The purchase bill: a job worker may bill what he sends back.
constexpr int kPurchaseBillKind = 170;

// Kinds whose accepted quantity (Qty3) counts the input received back in
// products: the receipt notes and the purchase bill.
bool isAcceptedQtyKind(int kind);
// Receipt-note kinds whose accepted quantity is what moved back from the
// party. The purchase bill stores no accepted quantity: its quantity is what
// came back.
bool movesAcceptedQty(int kind);
// What a line of the kind moves between the firm and the party: the accepted
// quantity of a receipt note (pieces rejected there stay with the party),
// else the line's quantity.
inline double movedQty(int kind, double qty, double acceptedQty) {
    return movesAcceptedQty(kind) ? acceptedQty : qty;
}

// A failed read under its label, as the job-work routines tell it.
UserMessage failureMessage(const QString& label, const DbError& e);

}  // namespace jobwork

// Each figure below counts a failed read 0 and tells it through st under its
// label (a later failure or remark after it, in the order they came).

// Sent to the party less received from it, from the from-date to the to-date.
// A receipt-note line (kinds 125, 126, 172, 199) counts its accepted
// quantity (Qty3): what was rejected at the receipt is still with the party.
// A purchase bill's line counts its quantity.
double GetPrtyNetIssue(const YearContext& session, long long prdId, long long partyId,
                       const QDate& fromDate, const QDate& toDate, const QSqlDatabase& cnYear,
                       WriteResult& st);
// Received from the party less sent to it.
double GetPrtyNetReceipt(const YearContext& session, long long prdId, long long partyId,
                         const QDate& fromDate, const QDate& toDate, const QSqlDatabase& cnYear,
                         WriteResult& st);

// The input product contained in the output products sent to (received
// from) the party in the period: each line's quantity times the bill's input
// per output quantity. Of several bills making one output from the input the
// newest (largest BOM1Id) counts. Receipt-note lines (kinds 125, 126, 170,
// 172, 199) count their accepted quantity (Qty3). A bill with an output
// quantity of 0 adds nothing, with a message.
double GetRMConsIss(const YearContext& session, long long inputPrdId, long long partyId,
                    const QDate& fromDate, const QDate& toDate, const QSqlDatabase& cnYear,
                    const QSqlDatabase& cnMst, WriteResult& st);
double GetRMConsRec(const YearContext& session, long long inputPrdId, long long partyId,
                    const QDate& fromDate, const QDate& toDate, const QSqlDatabase& cnYear,
                    const QSqlDatabase& cnMst, WriteResult& st);

// The firm's input with the party at the from-date: what the party's opening
// documents (kind 219) dated up to the from-date hold, plus the net issue
// less the input received back in products, from the year's first day to the
// day before. Rounded to the hundredth; the to-date is not read.
double GetPrtyOpBal(const YearContext& session, long long prdId, long long partyId,
                    const QDate& fromDate, const QDate& toDate, const QSqlDatabase& cnYear,
                    const QSqlDatabase& cnMst, WriteResult& st);
// The party's input with the firm at the from-date: its opening stock with
// the party (OpStkPrty) plus the net receipt less the input sent back in
// products, likewise.
double GetPrtyOpStk(const YearContext& session, long long prdId, long long partyId,
                    const QDate& fromDate, const QDate& toDate, const QSqlDatabase& cnYear,
                    const QSqlDatabase& cnMst, WriteResult& st);

}  // namespace hal
