// What the routines of the transaction stage share inside the transfer
// library: the records of merged documents and the reading of source rows.
#pragma once

#include <QDate>
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/money.h"
#include "store/docstore.h"
#include "transfer/transaction_merge.h"

namespace hal::transfer {

struct TransactionMerge::MergedLines {
    long long newId = 0;                         // the new SPId or SPOrdId
    QHash<int, int> srNo;                        // new line number by the source's
    QHash<long long, long long> lineIds;         // new line id by the source's
    QHash<long long, long long> productsOfLine;  // the new line's product by its id
};

struct TransactionMerge::Consumer {
    QString family;          // the links family of the merged document
    long long sourceId = 0;  // its id in the source year
    DocumentHeader header;   // as merged (spId: the new id)
    Money docAmt;
};

// A row of the source year as a merge reads it: its values, found by column
// name through an index of the query's columns built once per query rather
// than a walk of a record's fields per value.
class SourceRow {
  public:
    using Columns = QHash<QString, int>;  // by name, and by lower-case name
    SourceRow(QVariantList values, std::shared_ptr<const Columns> columns)
        : values_(std::move(values)), columns_(std::move(columns)) {}
    int indexOf(const QString& column) const {
        auto at = columns_->constFind(column);
        if (at == columns_->constEnd()) at = columns_->constFind(column.toLower());
        return at == columns_->constEnd() ? -1 : *at;
    }
    QVariant value(const QString& column) const {
        const int i = indexOf(column);
        return i < 0 ? QVariant() : values_.value(i);
    }
    QVariant value(int i) const { return values_.value(i); }

  private:
    QVariantList values_;
    std::shared_ptr<const Columns> columns_;
};

// A source value as the destination's text column takes it: Null as "".
inline QString mergedText(const QVariant& v) {
    return v.isNull() ? QStringLiteral("") : v.toString();
}

inline long long mergedKey(const QVariant& v) {
    return v.isNull() ? 0 : v.toLongLong();
}

// A stored date (ISO text, perhaps with a time) as a date.
inline QDate mergedDate(const QVariant& v) {
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The destination year's window as the source rows are selected by.
inline QVariantList yearWindow(const QDate& from, const QDate& to) {
    return {from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
}

}  // namespace hal::transfer
