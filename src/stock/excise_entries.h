// The excise purchase entries a product came in under (the register PrdEnt
// with its purchase movements PrdEntDet), and how a line of the
// excise-trading sales invoice takes its quantity, duty and cess from one of
// them.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "platform/database.h"
#include "platform/write_result.h"

namespace hal {

// One register entry of a product, as the entry picker lists it.
struct ExciseEntry {
    QString entryNo;  // RgEntNo
    QString pageNo;   // RgPgNo
    QString supplier;
    QString purchasedQty;  // PrdQty of the entry's first movement, as stored
    long long prdEntId = 0;
    long long purchaseId = 0;      // the smallest SpId of the entry's movements
    long long purchaseLineId = 0;  // SpDetId of the first movement by SpId, SpDetId
    double ecessRate = 0.0;        // EcessRate of that purchase's line of the product
};

// The product's entries by the numeric value of their entry number; the
// supplier names come from the masters file `cnMst`.
QList<ExciseEntry> excisePurchaseEntries(const QSqlDatabase& cnYear, const QSqlDatabase& cnMst,
                                         long long prdId, WriteResult& st);

// The cells of the sales invoice's line grid the entry fills.
namespace excise_line {
constexpr int kQty = 5;
constexpr int kExRate = 13;
constexpr int kExPerUnit = 14;
constexpr int kExTotal = 15;
constexpr int kEcessRate = 16;
constexpr int kEcessValue = 17;
constexpr int kEntryNo = 24;
constexpr int kPageNo = 25;
constexpr int kPurchaseId = 27;
constexpr int kPurchasedQty = 28;
}  // namespace excise_line

// The line grid of the invoice that asks, as the picker sees it: the invoice
// implements it over its own grid.
class ExciseEntryLines {
  public:
    virtual ~ExciseEntryLines() = default;
    virtual int lineCount() const = 0;
    virtual int currentLine() const = 0;
    virtual QString cell(int line, int column) const = 0;
    virtual void setCell(int line, int column, const QString& text) = 0;
};

inline const QString kOneEntryMessage =
    QStringLiteral("Please select products from one entry number only!");
inline const QString kNoStockMessage = QStringLiteral("There is no stock of this product.");

// Why the entry may not be taken on the current line, or nothing: another
// line already carries a different entry number, or there is no stock.
std::optional<QString> exciseEntryRefusal(const ExciseEntryLines& lines, const QString& entryNo,
                                          double balance);

// Fills the current line from the entry: entry and page number, the quantity
// (the balance when it is above 0 and below the purchased quantity, else the
// purchased quantity as listed), the purchased quantity, the purchase line's
// excise rate and duty per unit (cnYear), the duty total, the purchase, the
// cess rate and the cess value.
void takeExciseEntry(ExciseEntryLines& lines, const ExciseEntry& entry, double balance,
                     const QSqlDatabase& cnYear, WriteResult& st);

// What Cancel leaves on the current line: no cess value.
void dropExciseCess(ExciseEntryLines& lines);

}  // namespace hal
