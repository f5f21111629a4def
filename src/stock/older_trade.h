// The older jewellery and bullion trade: its own transactions (Trn1 with
// the lines Trn1Det carrying gross weight, net weight and pieces), opening
// weights (Trn4), opening amounts of accounts (ActOpBal, ActOBDet) and
// bill-number series (TblNo), with products grouped by category (PrdCat)
// and group (PrdGrp). The routines answer how much metal a product, a
// category or a group holds or moved, an account's balance at the start of
// a date, the next bill number of a series and a metal's name. Every value
// is bound to its query.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

#include "core/year_context.h"
#include "platform/write_result.h"

namespace hal {

// Scopes of the weight routines.
constexpr int kOldScopeCategory = 1;
constexpr int kOldScopeGroup = 2;
constexpr int kOldScopeProduct = 3;

// Status choices: 1, 2 or 3 that status only; 4 statuses 1 and 3; 5 every status.
constexpr int kOldStatusOneAndThree = 4;
constexpr int kOldStatusAll = 5;

// Measures: gross weight, net weight, pieces.
constexpr int kOldGrossWeight = 1;
constexpr int kOldNetWeight = 2;
constexpr int kOldPieces = 3;

// The transaction codes that add to stock and those that take from it.
inline const QString kOldInwardCodes = QStringLiteral("7, 8, 9, 10, 12, 14, 24, 25");
inline const QString kOldOutwardCodes = QStringLiteral("1, 2, 3, 4, 5, 6, 11, 13");

// Every routine below that can fail gives 0 (or nothing) and fails st: a
// failing query, a scope other than 1 to 3, a status choice other than 1 to
// 5, a product-list kind other than 1 or 2. A measure other than 1 to 3
// gives 0.

// The ids of the products of category id (kind 1) or group id (kind 2) in
// the company masters database, separated by commas without blanks.
QString GetPrdIdList(int kind, long long id, const QSqlDatabase& cnMst, WriteResult& st);

// The figure moved in (inward codes) or out (outward codes) from `from` to
// `to`, both included, by the products of the scope, in the status choice,
// of the company (compared as trimmed text).
double GetPrdInwardWt(int scope, long long id, const QDate& from, const QDate& to,
                      const QSqlDatabase& cnYear, const QSqlDatabase& cnMst, int statusChoice,
                      int measure, const QString& company, WriteResult& st);
double GetPrdOutwardWt(int scope, long long id, const QDate& from, const QDate& to,
                       const QSqlDatabase& cnYear, const QSqlDatabase& cnMst, int statusChoice,
                       int measure, const QString& company, WriteResult& st);

// The opening figure (Trn4) of one product of the company, or of the listed
// products (ids separated by commas; none stands for no product) of the
// company `companyId`.
double GetPrdOpeningWt(long long prdId, const QSqlDatabase& cn, int statusChoice, int measure,
                       const QString& company, WriteResult& st);
double GetPrdListOpeningWt(const QString& prdIds, const QSqlDatabase& cn, int statusChoice,
                           int measure, int companyId, WriteResult& st);

// The figure as on the date: opening plus everything moved in, less
// everything moved out, up to and including the date. The opening of a
// category or group is that of the company given.
double GetPrdClosingWt(int scope, long long id, const QDate& asOn, const QSqlDatabase& cnYear,
                       const QSqlDatabase& cnMst, int statusChoice, int measure,
                       const QString& company, WriteResult& st);

// The account's balance (debits positive) at the start of the date in the
// status: its opening amount of the selected company and year, plus the
// transactions of the company and year dated before the date. On or before
// the first day of the selected year, the opening amount alone. A failed
// read of the opening amount fails st with the library's report and counts 0.
double GetActOpBalOnDate(const YearContext& session, long long actId, const QDate& date,
                         const QSqlDatabase& cn, int companyId, int yearId, int status,
                         WriteResult& st);

inline const QString kNoBillSeriesMessage = QStringLiteral(
    "From where to start bill number is not defined.\nPlease define, from where bill number "
    "should start.");

// The series in force for the transaction code on the date (TblNo of the
// company masters): the one with the latest start on or before the date.
// Without one: 0, and st fails with kNoBillSeriesMessage under "Validation
// message" for the caller to show.
long long GetBillNoSeriesId(const YearContext& session, int trnCode, const QDate& date,
                            WriteResult& st);
// The next bill number of the code and status in the series in force: one
// more than the largest so far, 1 for a series without bills; 0 without a
// series (st failed as GetBillNoSeriesId's).
long long GetNextBillNo(const YearContext& session, int trnCode, int status, const QDate& date,
                        WriteResult& st);
// True when a transaction of the code and status has that bill number; no
// answer when the read fails.
std::optional<bool> BillNoExists(int trnCode, int status, long long billNo, const QSqlDatabase& cn);

// The name of a metal code 1 to 14; "Not" for any other.
QString GetMetalName(int code);

// Three routines of the trade that were never filled in: they return a
// fixed value whatever they are given.
double OldTradeFiveArgs(const QVariant&, const QVariant&, const QVariant&, const QVariant&,
                        const QVariant&);
double OldTradeSevenArgs(const QVariant&, const QVariant&, const QVariant&, const QVariant&,
                         const QVariant&, const QVariant&, const QVariant&);
double OldTradeOneArg(const QVariant&);

}  // namespace hal
