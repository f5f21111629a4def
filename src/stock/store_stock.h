// The store stock of a product, a group or a storage section on a day. No
// balance is stored: each figure is the year's opening stock plus the
// receipts less the issues from the first day of the year, read afresh on
// the connection the caller passes (inside its transaction it sees the
// transaction's own rows).
//
// Mode "OP" gives the stock before the from-date (on the first day of the
// year the opening stock alone), "CL" the stock at the end of the to-date;
// the mode is read in any letter case. The company and year arguments choose
// the opening rows; the movements are those of the session's company and
// year from its first day. A failing read counts 0 and fails `st` with its
// labelled "Information message" (a later one is told after it), for the
// caller to show. The result is the raw figure and may be negative.
#pragma once

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "core/year_context.h"
#include "platform/database.h"
#include "platform/write_result.h"

namespace hal {

class RowWriter;

// kept: the statements a reader keeps on cnYear, to ask again and again
// without preparing them each time (see stock_sums.h).
double GetOpenCloseStock(const YearContext& session, const QDate& fromDate, const QDate& toDate,
                         long long prdId, const QSqlDatabase& cnYear, const QString& mode,
                         int newId, int oldId, WriteResult& st, RowWriter* kept = nullptr);

// GetOpenCloseStock of a set of products at once: one read for them all. A
// product absent from the result has no stock row (its stock is 0).
QHash<long long, double> storeStockOfProducts(const YearContext& session, const QDate& fromDate,
                                              const QDate& toDate, const QList<long long>& prdIds,
                                              const QSqlDatabase& cnYear, const QString& mode,
                                              int newId, int oldId, WriteResult& st);

// The same on the pack quantity (Qty4) of the document lines of the listed kinds.
double GetOpenCloseStockAlt(const YearContext& session, const QDate& fromDate, const QDate& toDate,
                            long long prdId, const QSqlDatabase& cnYear, const QString& mode,
                            int newId, int oldId, WriteResult& st);

// The same for every product of a group (PrdGrpId) or of a main group
// (PrdGrpMnId); the products of a group are those the masters file
// (session.cnMst) places in it.
double GetPrdSubGrpOpStk(const YearContext& session, const QDate& fromDate, const QDate& toDate,
                         long long prdGrpId, const QSqlDatabase& cnYear, const QString& mode,
                         int newId, int oldId, WriteResult& st);
double GetPrdMainGrpOpStk(const YearContext& session, const QDate& fromDate, const QDate& toDate,
                          long long prdGrpMnId, const QSqlDatabase& cnYear, const QString& mode,
                          int newId, int oldId, WriteResult& st);

// The stock of one storage section (gdnId below 1: every section), with the
// section's own kind lists and the stock adjustments (kind 283) counted by
// their sign.
double GetPOSBSec(const YearContext& session, const QDate& fromDate, const QDate& toDate,
                  long long prdId, const QSqlDatabase& cnYear, const QString& mode, int newId,
                  int oldId, int gdnId, WriteResult& st);
// The same with its own lists; GetPOSBSec itself when session.intABMode is 1.
double GetStockSection(const YearContext& session, const QDate& fromDate, const QDate& toDate,
                       long long prdId, const QSqlDatabase& cnYear, const QString& mode, int newId,
                       int oldId, int gdnId, WriteResult& st);

// GetOpenCloseStock "OP" on `day` for the session's company and year, for
// routines that handle failures themselves: the first failed read fails st
// with the library's error, nothing labelled (a later one leaves it as it is).
double storeStockBefore(const YearContext& session, const QDate& day, long long prdId,
                        const QSqlDatabase& cnYear, WriteResult& st);

// GetOpenCloseStock of every product at once, for reports that list them
// all: one read of the year instead of one per product. A product absent
// from the result has no opening row and no movement (its stock is 0).
// Every failed read is told in st in the order it came.
QHash<long long, double> storeStockByProduct(const YearContext& session, const QDate& fromDate,
                                             const QDate& toDate, const QSqlDatabase& cnYear,
                                             const QString& mode, int newId, int oldId,
                                             WriteResult& st);
// The same on the stock or (packQty) the pack quantity, for a run that
// stops at a failure: the first failed read fails st with the library's
// error, nothing labelled.
QHash<long long, double> storeStockByProduct(const YearContext& session, const QDate& fromDate,
                                             const QDate& toDate, const QSqlDatabase& cnYear,
                                             const QString& mode, int newId, int oldId,
                                             bool packQty, WriteResult& st);

}  // namespace hal
