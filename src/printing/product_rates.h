// What a product's rate was on a date, as the report and entry screens ask
// it: the dated rate entries of the product master (party-wise first), the
// rate of the newest document or order line, or the general master rate.
#pragma once

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include "platform/write_result.h"

namespace hal {

class Session;

// Rate kinds of GetProductRate: the column of the rate entry it returns.
constexpr int kRatePurchase = 1;  // PurRate
constexpr int kRateSales = 2;     // SalRate
constexpr int kRateMRP = 3;       // MRP

// The product's rate as of the date from its dated rate entries in the
// company masters database of the selected company. With a party (partyId
// above 0) the party's newest entry up to the date wins; without one, or when
// the party has none, the newest general entry. Of entries of one date the
// one with the larger id counts. 0 when there is no entry, the column is
// empty or the rate kind is not 1, 2 or 3. A failing query gives 0 and fails
// st; the form without st reads it as 0 alike.
//
// Each look-up below has these two forms.
double GetProductRate(const Session& session, const QDate& date, long long prdId, long long partyId,
                      int rateKind, WriteResult& st);
double GetProductRate(const Session& session, const QDate& date, long long prdId, long long partyId,
                      int rateKind);

// The name the purchase invoice asks it by: the rate kind is the option
// (1 purchase, 2 sales, 3 MRP).
inline double GetPrtyWRate(const Session& session, const QDate& date, long long prdId,
                           long long partyId, int option) {
    return GetProductRate(session, date, prdId, partyId, option);
}

// Options of GetPrdTaxRate.
constexpr int kTaxAsPercent = 1;
constexpr int kTaxAsAmount = 2;
inline const QString kTaxOptionMessage = QStringLiteral("Value for 'RateVal' option is incorrect.");

// A tax of a product in force on the date: the company's newest PrdTax entry
// of the tax up to the date (company masters database `cnMst`). Option 1 the
// percentage, from the fixed amount per unit over the base rate when the
// entry holds only an amount; option 2 the amount per unit, from the
// percentage of the base rate when it holds only a percentage. No entry, or
// an empty value, is 0. Another option tells kTaxOptionMessage as a note of
// st (only when an entry exists) and gives 0. A failing query gives 0 and
// fails st, for the caller to show.
double GetPrdTaxRate(const QSqlDatabase& cnMst, long long prdId, int companyId, const QDate& date,
                     double baseRate, int taxId, int option, WriteResult& st);

inline const QString kRateParametersMessage = QStringLiteral("Enter parameters properly.");

// The last rate of a product up to the date, by source (any letter case,
// blanks around it ignored):
// - "TNS": the rate of the line of the newest document of the listed kinds,
//   from the year data file `cn`;
// - "PO": the same from the order lines;
// - "MST": the general master rate from the company masters database `cn`,
//   PurRate for the side "Pur", SalRate for "Sal", 0 for any other side.
// Company and year are the selected ones. docKinds is the list of document
// kinds separated by commas; each must be a whole number (they are bound,
// never written into the query), and a list holding anything else gives 0
// with st failed. Another source tells "Enter parameters properly." (a note
// of st) and gives 0.
double GetLastRate(const Session& session, const QSqlDatabase& cn, const QDate& date,
                   long long prdId, const QString& docKinds, const QString& source,
                   const QString& rateSide, WriteResult& st);

// GetLastRate with the company and year as arguments and the source
// compared exactly as passed: "Tns" (the newest document line, from the year
// data file cn) or "Mst" (the general master rate, from the company masters
// database cn; rate side "Pur" or "Sal"). Orders are not served. Another
// source tells "Enter parameters properly." and gives 0.
double GetYearLastRate(const QSqlDatabase& cn, int companyId, int yearId, const QDate& date,
                       long long prdId, const QString& docKinds, const QString& source,
                       const QString& rateSide, WriteResult& st);

// The rate of the product's newest document line of the listed kinds up to
// the date in the company and year given ("Tns" of GetYearLastRate).
double GetLastDocRate(const QSqlDatabase& cn, int companyId, int yearId, const QString& docKinds,
                      long long prdId, const QDate& date, WriteResult& st);
double GetLastDocRate(const QSqlDatabase& cn, int companyId, int yearId, const QString& docKinds,
                      long long prdId, const QDate& date);

// Rate columns of GetPrtyMarkDiscRate.
constexpr int kMarkUpColumn = 1;    // MarkRate
constexpr int kDiscountColumn = 2;  // DiscRate

// A party's mark-up or discount on the product as of the date, from the
// company masters database cn: the party's newest entry up to the date, else
// (no party, or none of its own) the newest entry of any party and rate
// type. 0 without an entry, for an empty value or another column.
double GetPrtyMarkDiscRate(const QSqlDatabase& cn, int companyId, long long prdId,
                           long long partyId, const QDate& date, int rateColumn, WriteResult& st);
double GetPrtyMarkDiscRate(const QSqlDatabase& cn, int companyId, long long prdId,
                           long long partyId, const QDate& date, int rateColumn);

// GetLastRate of every product at once, for a report that values them all:
// one read. A product absent from the result has rate 0. Sources "TNS",
// "PO" and "MST" as above; any other source gives nothing. A failed read
// gives nothing and fails st.
QHash<long long, double> lastRatesByProduct(const Session& session, const QSqlDatabase& cn,
                                            const QDate& date, const QString& docKinds,
                                            const QString& source, const QString& rateSide,
                                            WriteResult& st);
QHash<long long, double> lastRatesByProduct(const Session& session, const QSqlDatabase& cn,
                                            const QDate& date, const QString& docKinds,
                                            const QString& source, const QString& rateSide);

}  // namespace hal
