// A generated year of 1,000,000 stock lines (SF1/SF2) of 5,000 products,
// each with an opening stock, and 2,000 purchase orders, made once per run
// in a temporary folder, for the benchmarks of the stock figures.
#pragma once

#include <QDate>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"

namespace hal::bench {

constexpr int kStockProducts = 5000;
constexpr long long kStockLines = 1000000;
// The movements name parties 1 to kStockParties in turn, eight headers each;
// every product has an opening stock with one of them.
constexpr int kStockParties = 50;
inline const QDate kStockYearStart(2024, 4, 1);
inline const QDate kStockDay(2024, 9, 30);

struct StockYear {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;  // company 1, year 1; cnDat and cnDatSet open
};

// The year, made on first use.
StockYear& stockYear();
// The year with its masters file M1.sdb (the generator's masters, one group
// of every product) open as cnMst, made on first use.
Session& stockYearWithMasters();
// The year with its masters and the work database (cnWork) open, made on
// first use.
Session& stockYearWithWork();
// Closes and removes the year; main calls it before the application object goes.
void releaseStockYear();

}  // namespace hal::bench
