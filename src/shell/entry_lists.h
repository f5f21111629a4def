// What entry screens and lists read of the company's settings and masters:
// the header fields an entry screen shows for a kind (EntFrmDef), a kind's
// form settings (FormSet), the text-print paper size, the clearing of party-wise rates, and lists
// of rows read once that a screen walks, searches and fills its combo boxes from.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

#include "platform/write_result.h"

namespace hal {

class Session;

// The header controls of an entry screen that each EntFrmDef flag shows or
// hides, by the names the screens give them.
struct EntryFormFlag {
    QString column;
    QStringList controls;
};
const QList<EntryFormFlag>& entryFormFlags();

// The flags of the company's row for the kind, in the order of
// entryFormFlags(): 0 hides, any other number shows, nullopt (a Null)
// leaves the controls as they are. nullopt for the whole when the kind has
// no row, and after a failed read.
std::optional<QList<std::optional<int>>> readEntryFormFlags(const QSqlDatabase& cnSet,
                                                            int companyId, int docId);

// The kind's form setting: option "1" its automatic numbering (AutoDocNo),
// "2" or "3" its discount type (DiscType); empty for another option or when
// the company has no row of the type and kind. A failed read fails st with
// the library's report (empty, 0 after it).
QString GetFormSetValue(const QSqlDatabase& cnSet, int companyId, const QString& erpDocType,
                        int docId, const QString& option, WriteResult& st);

// The text-print paper size of the company (PrintSet.Pprsize); 0 when none.
int GetPaperSize(const QSqlDatabase& cnSet, int companyId, WriteResult& st);

// Which party-wise rates ClearPrtyRates clears.
constexpr int kClearPurchaseRates = 1, kClearSalesRates = 2, kClearBothRates = 3;
// Sets the chosen rates of every party-wise rate row of the company's
// products to 0 and deletes the rows left with neither rate, in one
// transaction on cnMst; `step` is called after each product with the number
// done and the number of products. A failure rolls everything back and is
// handed back for the caller to show; a `which` of none of the three
// refuses without writing.
WriteResult ClearPrtyRates(const QSqlDatabase& cnMst, int companyId, int which,
                           const std::function<void(int done, int total)>& step);

// Shows a store id for checking ("KV_GdnId : " and the id) when above 0.
void GodownIdMsg(long long storeId, Prompter& prompter);

// Rows read once, with a current row, as a list screen walks them.
class RowList {
  public:
    RowList() = default;
    // Reads every row of the query; no rows when it fails, with the
    // library's report in the result.
    WriteResult read(const QSqlDatabase& db, const QString& sql, const QVariantList& values);
    void setRows(const QList<QSqlRecord>& rows) { rows_ = rows, pos_ = 0; }

    int size() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    int position() const { return pos_; }
    void moveTo(int row) { pos_ = qBound(0, row, size()); }
    void moveFirst() { pos_ = 0; }
    void moveNext() { pos_ = qMin(pos_ + 1, size()); }
    bool atEnd() const { return pos_ >= size(); }
    // A column of the current row; invalid at the end.
    QVariant value(const QString& column) const;

    // The first row from `from` on whose column meets the comparison
    // ("=", "<>", "<", "<=", ">", ">=", or "like" with a trailing "*" as the
    // wild card, letters compared without case); -1 when none.
    int find(const QString& column, const QString& op, const QVariant& operand, int from) const;

  private:
    QList<QSqlRecord> rows_;
    int pos_ = 0;
};

// The column's text of the first row meeting the comparison (searched from
// the first row); empty when none matches, the column is Null, or the
// comparison or column is unknown (st failed with the report under
// "Korvane internal error(GetData)" for an unknown comparison).
QString GetData(RowList& rows, const QString& column, const QString& op, const QVariant& operand,
                const QString& wantedColumn, WriteResult& st);

// The type-ahead search of a product list by the beginning of the name
// (PrdName), continuing from the row it reached last.
class ProductTypeAhead {
  public:
    void OpnPrd(RowList& products, const QString& name);

  private:
    std::optional<int> kept_;
};

}  // namespace hal
