// Values that entry screens and valuation reports take from earlier
// documents of the selected year: a column of a product's latest (or
// earliest) document line, the landed rate of its latest purchase line, and
// the opening balance of the PLA duty register. They change nothing. Every
// value is bound to its query; failures are reported in the labelled form
// and give the routine's failure value (0).
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "core/year_context.h"
#include "platform/money.h"
#include "platform/write_result.h"

namespace hal {

// Which line GetLastDocValue reads.
constexpr int kLastDocLatest = 1;    // the line of the latest document
constexpr int kLastDocEarliest = 2;  // the line of the earliest document
constexpr int kLastDocOnDate = 3;    // a line of a document of the given date

// The column numbers that GetLastDocValue serves.
constexpr int kLastDocQty = 1;
constexpr int kLastDocRate = 2;
constexpr int kLastDocUnitId = 3;
constexpr int kLastDocDisc1Rate = 4;
constexpr int kLastDocDisc1Val = 5;
constexpr int kLastDocDisc2Rate = 6;
constexpr int kLastDocDisc2Val = 7;
constexpr int kLastDocMRPRate = 8;
constexpr int kLastDocQty3 = 9;
constexpr int kLastDocExumRate = 10;
constexpr int kLastDocTaxKind = 11;    // first character of PrdExt5; OpStk.TaxType for kind 99
constexpr int kLastDocExRate = 18;     // latest line only; OpStk.TaxRate for kind 99
constexpr int kLastDocExPUnit = 19;    // latest line only
constexpr int kLastDocOrderRate = 20;  // rate of the latest order line, latest only

// The opening-stock document kind.
constexpr int kOpeningStockKind = 99;

inline const QString kLastDocValueLabel = QStringLiteral("(Fun 01/18) ");
inline const QString kRevisedRateLabel = QStringLiteral("Get revised rate ");
inline const QString kRevisedRate2Label = QStringLiteral("Geting revised rate ");
inline const QString kPlaExLabel = QStringLiteral("(Op Bal PLA Ex) ");
inline const QString kPlaECessLabel = QStringLiteral("(Op Bal PLA ECess) ");
inline const QString kPlaHELabel = QStringLiteral("(Op Bal PLA HECess) ");

// The purchase kinds the valuation reports pass to the revised-rate routines.
inline const QString kPurchaseRateKinds =
    QStringLiteral("1,6,8,13,86,92,107,109,111,113,115,117,119,121,123,134,150,151,170");

// One column (numbered as above) of one document line of the product, kind,
// company and year on cn (the year data file): in mode 1 the line of the
// latest document, in mode 2 of the earliest, in mode 3 of a document dated
// `date` (the first found). Documents of one date come in the order the
// database gives. 0 when there is no such line, or the column is not served
// in that mode; a Null value or a failing read tells "(Fun 01/18) " (each a
// note of `told`) and gives 0. Amount columns (5 and 7) are read to the paisa.
double GetLastDocValue(const QSqlDatabase& cn, long long prdId, int kind, int companyId, int yearId,
                       int mode, int column, WriteResult& told, const QDate& date = {});

// The value codes of GetPrtyLastDocValue: the line column read and whom the
// party-id argument filters by.
constexpr int kPrtyDocRate = 2;        // Rate, by party
constexpr int kPrtyDocDisc1Rate = 4;   // Disc1Rate, by party
constexpr int kPrtyDocDisc2Rate = 6;   // Disc2Rate, by party
constexpr int kPrtyDocMRPRate = 8;     // MRPRate, never by party; the only code of mode 2
constexpr int kPrtyDocTaxKind = 11;    // the number in the first two characters of PrdExt5
constexpr int kPrtyDocSalesRate = 12;  // SalesRate or SalRate (below)
constexpr int kPrtyDocSubRate = 13;    // SubRate, by salesman (SP.SManId)
constexpr int kPrtyDocExRate = 14;
constexpr int kPrtyDocExVal = 15;
constexpr int kPrtyDocEduRate = 16;
constexpr int kPrtyDocEduVal = 17;

// Runs `read` on the data file of the year before the selected one and
// closes it again; false (and nothing run) when there is no such year.
using PreviousYearReader =
    std::function<bool(const std::function<void(const QSqlDatabase& previousYear)>& read)>;

// GetLastDocValue with a party (or, for code 13, salesman) filter when
// partyId is 1 or more, numbered by the value codes above; mode 1 the latest
// line, mode 2 (code 8 only) the earliest. Code 12 reads SalesRate when
// salesRateColumn is true, else SalRate; with no party and no kind (below 1)
// it takes the lines of every kind of kindList (whole numbers separated by
// commas). With no party, a kind, the SalRate column and no such line in the
// year, the latest line of the previous year (previousYear, when given)
// counts. 0 when there is no line, for another code or mode; a Null or a
// failing read tells "(01/17) Getting product information " (each a note of
// `told` in the order it came) and gives 0.
double GetPrtyLastDocValue(const QSqlDatabase& cn, long long prdId, int kind, int companyId,
                           int yearId, int mode, int code, long long partyId,
                           const QString& kindList, bool salesRateColumn, WriteResult& told,
                           const PreviousYearReader& previousYear = {});

// The landed per-unit rate of the product's latest line (latest date, then
// the largest document id) of the listed kinds ("1,6,8"; whole numbers
// only) up to `date` in the selected company and year; with docId of 1 or
// more, of the product's line in that document instead. Line discounts,
// excise, education cess, insurance and the header's discount, tax, other
// additions and deductions and turnover tax are applied per unit. 0 when
// there is no line. A step that fails (a Null value, a division by a
// quantity of 0) counts as 0 and tells "Get revised rate " (each a note of
// `told` in the order it came), except for 0 divided by 0, which is silent.
double GetRevisedRate(const YearContext& session, const QSqlDatabase& cn, const QDate& date,
                      long long prdId, const QString& kinds, long long docId, WriteResult& told);

// A simpler landed rate of the same line: the line value (quantity times
// rate less discount 1 plus discount 2) with the header's discount, tax and
// other additions and deductions, divided by the quantity. A failing step
// counts as 0 and tells "Geting revised rate " (a note of `told`).
double GetRevisedRate2(const YearContext& session, const QSqlDatabase& cn, const QDate& date,
                       long long prdId, const QString& kinds, long long docId, WriteResult& told);

// The last revised purchase rate of the stock movement selector: the same
// line as GetRevisedRate2, its value quantity times rate less both
// discounts, each header rate (discount, tax, other additions and
// deductions) taken on that value, divided by the quantity. A failing step
// counts as 0 and tells "Get revised rate " (a note of `told`); an overflow
// is silent.
double GetLastRevisedRate(const YearContext& session, const QSqlDatabase& cn, const QDate& date,
                          long long prdId, const QString& kinds, WriteResult& told);

// The net rate per unit of the product's first line in document spId, a
// document of the selected company and year (the line
// value less both discounts, less the header's discount rate, plus its tax
// and other-additions rates, less its other-deductions rate, each rate
// applied to the line value itself), divided by the quantity, or by 1 when
// that is 0 or below. 0 without such a line; a step that fails (a Null)
// counts as 0 and is a note of `told` under "(01/16) ".
double GetPrdNetRateInDoc(const YearContext& session, long long spId, long long prdId,
                          const QSqlDatabase& cn, WriteResult& told);

// The PLA balance (debits less credits) of one duty in the selected company
// and year on cnDat2, of the rows dated before `date`. A failing read fails
// st with the routine's label and gives 0.
Money GetPlaOpeningEX(const YearContext& session, const QDate& date,
                      WriteResult& st);  // basic excise
Money GetPlaOpeningET(const YearContext& session, const QDate& date,
                      WriteResult& st);  // education cess
Money GetPlaOpeningHE(const YearContext& session, const QDate& date,
                      WriteResult& st);  // higher-education cess

// The PLA duties of GetPlaOpeningHECess.
constexpr int kPlaDutyExcise = 1;
constexpr int kPlaDutyECess = 2;
constexpr int kPlaDutyHECess = 3;

// The balance of duty 1, 2 or 3 (above); 0 for any other duty number.
Money GetPlaOpeningHECess(const YearContext& session, int duty, const QDate& date, WriteResult& st);

// The excise register's opening balances: the duty, education cess or
// higher-education cess of the selected company and year's Ex1 entries of
// kind 225 dated before `date`, less those of the excise debits (226).
constexpr int kExciseOpeningAddKind = 225;
constexpr int kExciseOpeningSubtractKind = 226;
inline const QString kExOpDutyLabel = QStringLiteral("(Op Bal Excise) ");
inline const QString kExOpCessLabel = QStringLiteral("(Op Bal ECess) ");
inline const QString kExOpHECessLabel = QStringLiteral("(Op Bal HECess) ");
// A failing read fails st with the routine's label and gives 0.
Money GetExOpDuty(const YearContext& session, const QDate& date, WriteResult& st);
Money GetExOpCess(const YearContext& session, const QDate& date, WriteResult& st);
Money GetExOpHECess(const YearContext& session, const QDate& date, WriteResult& st);
// Part 1, 2 or 3 as the PLA duties above; 0 for any other part.
Money GetExOpeningBal(const YearContext& session, int part, const QDate& date, WriteResult& st);

// Account levels and product levels of GetTarget.
constexpr int kTargetAccount = 1, kTargetAccountGroup = 2;
constexpr int kTargetAnyProduct = 0, kTargetProduct = 1, kTargetProductGroup = 2,
              kTargetMainGroup = 3;

// The total of the targets (Target on cn) whose period lies within from..to,
// of the account (or account group, by accountLevel) `id`, narrowed by
// productLevel to a product, product group or main group. 0 when none, after
// a failed read (st failed with the library's report) and for a level
// outside those above (no query is run).
double GetTarget(const QSqlDatabase& cn, const QDate& from, const QDate& to, long long id,
                 int accountLevel, int productLevel, long long productSideId, WriteResult& st);

}  // namespace hal
