// The figures of the quick stock window: a product's store stock on a day
// with its unit, its levels and location, and its latest rates and tax from
// the dated rate entries. Nothing is written.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <array>
#include <optional>

#include "core/row_writer.h"

namespace hal {

struct WriteResult;
class Session;

inline const QString kNoStockProductsMessage =
    QStringLiteral("No products found in the master to show stock.");
inline const QString kSelectStockProductMessage =
    QStringLiteral("Please select product to show stock.");
inline const QString kStockNameNotFound = QStringLiteral("Product name not found in the master.");
inline const QString kStockCodeNotFound = QStringLiteral("Product code not found in the master.");

struct StockProduct {
    long long prdId = 0;
    QString code;  // PCode: trimmed, upper case
    QString name;  // PName: trimmed, upper case
};
// The company's products by name.
QList<StockProduct> StockProducts(const Session& session);

// A product by its trimmed name or code in any letter case; the code and the
// name are the stored ones.
struct FoundProduct {
    long long prdId = 0;
    QString code;
    QString name;
};
std::optional<FoundProduct> FindStockProductByName(const Session& session, const QString& name);
std::optional<FoundProduct> FindStockProductByCode(const Session& session, const QString& code);

// The rate columns the window shows, in the order it reads them.
inline constexpr int kQuickRateCount = 12;
extern const std::array<const char*, kQuickRateCount> kQuickRateColumns;

struct QuickStock {
    QString stock;  // the closing stock with two decimals, a blank, the unit's short name
    QString maxLevel;
    QString minLevel;
    QString location;
    // The tax of the latest entry with a tax rate; both empty when there is
    // none. A type code without a name leaves taxType null: the label keeps
    // what it showed.
    QString taxType;
    QString taxPercent;
    std::array<QString, kQuickRateCount> rates;  // two decimals, "0.00" when none
    bool productFound = false;                   // false: only the stock is given
};

// The figures of the product on the day. The stock is the store stock at
// the end of the day in the selected company and year, read on cnDat2;
// a failing read counts 0 and its report is handed back in st. A failing
// read of the product or its rates leaves its figures empty ("0.00" for a
// rate) and its report is a note of st.
QuickStock ReadQuickStock(const Session& session, long long prdId, const QDate& day,
                          WriteResult& st);

// The same for a window that shows figure after figure: its statements are
// prepared once, for the reader's life (which ends before the session's
// connections close).
class QuickStockReader {
  public:
    explicit QuickStockReader(const Session& session);
    QuickStockReader(const QuickStockReader&) = delete;
    QuickStockReader& operator=(const QuickStockReader&) = delete;

    QuickStock read(long long prdId, const QDate& day, WriteResult& st);

  private:
    void readRates(long long prdId, const QDate& day, QuickStock* out, WriteResult& st);

    const Session& session_;
    QSqlQuery product_;
    QSqlQuery rates_;
    RowWriter stock_;  // the stock sums' statements on the year file, kept
};

// The name of a tax type code of the rate entries; null for an unknown code.
QString TaxTypeName(int code);

}  // namespace hal
