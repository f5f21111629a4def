// The dated rate history of a product in PrtyWRate, kept by value: a new
// value on the date of the latest row overwrites that row, a changed value
// on another date adds a row, the same value on another date adds nothing.
// One history is the rows of a product, a company and either the general
// rate (RateType "1") or one party's rate (RateType "2"). The tax defined
// for a product, its group or its main group is read from the same table.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "platform/write_result.h"

namespace hal {

// The value kinds of UpRatePrd and SavePrtyWRate, by the column they keep.
constexpr int kHistorySalRate = 1;
constexpr int kHistoryPurRate = 2;
constexpr int kHistoryMRP = 3;
constexpr int kHistoryTaxType = 4;
constexpr int kHistoryTaxRate = 5;
constexpr int kHistoryDiscRate = 6;

inline const QString kSaveRateLabel = QStringLiteral("(Util-01/08) ");
inline const QString kSaveRateCardLabel = QStringLiteral("(Util-01/16) ");
inline const QString kTaxDefLabel = QStringLiteral("(Util-01/10) ");
inline const QString kGridTaxLabel = QStringLiteral("(Util-01/18 Tax info) ");

// One value of the product's history as of the date, compared with the row
// in force on the date (the latest one on or before it): the party's
// history when partyId is above 0 and partyFlag is 1, and the general
// history when generalFlag is 1. Kinds 1, 2, 4 and 5 are kept; any other
// kind writes nothing. A failed write is rolled back and reported under
// "Informative message" with kSaveRateLabel; a history that fails does not
// stop the other, and each failure is told in the order it came.
WriteResult UpRatePrd(const QSqlDatabase& cnMst, long long prdId, const QDate& date,
                      long long partyId, int valueKind, double value, int companyId,
                      int generalFlag, int partyFlag);

// The history row a writer starts from: none, or the latest row (its key).
struct HistoryRow {
    long long id = 0;
    QDate date;
};

// Writes one value of the history in one transaction: the latest row is
// overwritten when it has the date, else (or without one) a row is added.
// A failure is rolled back and reported with kSaveRateLabel.
WriteResult SavePrtyWRate(const QSqlDatabase& cnMst, const std::optional<HistoryRow>& latest,
                          int companyId, long long prdId, long long partyId, double value,
                          int valueKind, const QDate& date);

// A whole rate card (the general one when partyId is 0 or below).
struct RateCard {
    double salRate = 0;
    int markUpSelector = 1;  // 1: markOrDisc is a mark-up (MarkRate); else a discount
    int wsMethod = 0;
    double markOrDisc = 0;
    double wsRate = 0;
    double purRate = 0;
    int taxType = 0;
    double taxRate = 0;
    double mrp = 0;
    double wsQty = 0;
};

// The card compared with the newest row of its history, whatever the date:
// a row is added when the date differs and the sales rate, or the mark-up
// (discount) against the row's MarkRate (DiscRate), differs; the row of the
// date is overwritten; otherwise nothing is written. UpPrtyWRate2 counts a
// party card as changed also when its tax type or tax rate differs.
WriteResult UpPrtyWRate(const QSqlDatabase& cnMst, long long prdId, const QDate& date,
                        long long partyId, int companyId, const RateCard& card);
WriteResult UpPrtyWRate2(const QSqlDatabase& cnMst, long long prdId, const QDate& date,
                         long long partyId, int companyId, const RateCard& card);

// Writes a card in one transaction: a new row when `latest` is empty, else
// over that row. A failure is rolled back and reported with kSaveRateCardLabel.
WriteResult SavePrtyWRateCard(const QSqlDatabase& cnMst, const std::optional<HistoryRow>& latest,
                              int companyId, long long prdId, long long partyId, const QDate& date,
                              const RateCard& card);

// Selectors of GetPrdTaxDef.
constexpr int kTaxDefType = 1;
constexpr int kTaxDefRate = 2;

// The tax type (selector 1) or rate (2) of the newest tax definition
// (TaxType above 0) on or before the date of the product, else of its
// group, else of its main group; 0 with none and for another selector. A
// failing read of a definition is reported with kTaxDefLabel and gives 0;
// a failed read of the group counts it 0 and goes on (each told in turn).
double GetPrdTaxDef(const QSqlDatabase& cnMst, long long prdId, const QDate& date, int companyId,
                    int selector, WriteResult& st);

// The tax type and rate of a general rate entry of the product on or before
// the date with a rate above 0 (the newest); nothing without one. A failing
// read fails st with its kGridTaxLabel report and gives nothing.
struct TaxPair {
    int taxType = 0;
    double taxRate = 0;
};
std::optional<TaxPair> GeneralTaxOf(const QSqlDatabase& cnMst, int companyId, long long prdId,
                                    const QDate& date, WriteResult& st);

}  // namespace hal
