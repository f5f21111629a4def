// The quantity of a product that moved in a period (both days included), by
// a category of document kinds, summed over the store-stock lines of the
// year file. The company and year arguments filter every read here.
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

// Category "REC", "ISS", "PRT", "SRT", "SAL", "PUR", "DC" or "GRN", in any
// letter case. A failure (an unknown category among them) is left to the
// caller: the result is 0 and st fails; the form without st gives the 0 alone.
double GetMovementQty(const QDate& fromDate, const QDate& toDate, long long prdId,
                      const QSqlDatabase& cnYear, const QString& category, int newId, int oldId,
                      WriteResult& st);
double GetMovementQty(const QDate& fromDate, const QDate& toDate, long long prdId,
                      const QSqlDatabase& cnYear, const QString& category, int newId, int oldId);
// GetMovementQty of every product at once: one grouped read. A product
// absent from the result moved nothing of the category. A failure gives
// nothing and fails st with the library's error.
QHash<long long, double> movementQtyByProduct(const QDate& fromDate, const QDate& toDate,
                                              const QSqlDatabase& cnYear, const QString& category,
                                              int newId, int oldId, WriteResult& st);

// The kinds whose catalogue type code (DocIdDef.DocType on session.cnDatSet)
// is in typeCodes, a list such as "'MRNS','PURC'"; when the list names none,
// the fixed category "PDN", "EXC" or "SHT" (as written; anything else counts
// nothing). A failure counts 0 and fails st with its labelled "Information
// message" (a later one is told after it).
double GetIssueRecQty(const YearContext& session, const QDate& fromDate, const QDate& toDate,
                      long long prdId, const QSqlDatabase& cnYear, const QString& category,
                      int newId, int oldId, const QString& typeCodes, WriteResult& st);
// The same on the pack quantity (Qty4) of the document lines.
double GetIssueRecQtyAlt(const YearContext& session, const QDate& fromDate, const QDate& toDate,
                         long long prdId, const QSqlDatabase& cnYear, const QString& category,
                         int newId, int oldId, const QString& typeCodes, WriteResult& st);

// GetIssueRecQty (packQty: GetIssueRecQtyAlt) of every product at once, for
// a report that lists them all: one grouped read. A product absent from the
// result moved nothing of those kinds. The first failure fails st with the
// library's error, nothing shown.
QHash<long long, double> issueRecQtyByProduct(const YearContext& session, const QDate& fromDate,
                                              const QDate& toDate, const QSqlDatabase& cnYear,
                                              const QString& category, int newId, int oldId,
                                              const QString& typeCodes, bool packQty,
                                              WriteResult& st);

// The type codes of a list such as "'MRNS', 'PURC'": each entry trimmed, its
// quotes removed, upper-cased; empty entries dropped.
QStringList parseTypeCodes(const QString& typeCodes);

// The physical stock counted (kind 198) on the to-date for the session's
// company and year; the other arguments are not read. A failed read counts 0.
double GetPhysStkQty(const YearContext& session, const QDate& fromDate, const QDate& toDate,
                     long long prdId, const QSqlDatabase& cnYear, const QString& text, int newId,
                     int oldId);

// GetPhysStkQty of every product at once: one grouped read. A product
// absent from the result was not counted that day. A failed read gives
// nothing and fails st.
QHash<long long, double> physStkQtyByProduct(const YearContext& session, const QDate& toDate,
                                             const QSqlDatabase& cnYear, WriteResult& st);

// GetMovementQty over every product of a main group or a group (as the
// masters file places them); a failure counts 0 and fails st with its
// labelled report.
double GetPrdMainGrpQty(const YearContext& session, const QDate& fromDate, const QDate& toDate,
                        long long prdGrpMnId, const QSqlDatabase& cnYear, const QString& category,
                        int newId, int oldId, WriteResult& st);
double GetPrdSubGrpQty(const YearContext& session, const QDate& fromDate, const QDate& toDate,
                       long long prdGrpId, const QSqlDatabase& cnYear, const QString& category,
                       int newId, int oldId, WriteResult& st);

}  // namespace hal
