// What the windows of trade documents (sales invoice, purchase bill) read
// back from a saved document besides its lines' own figures: its further
// columns as text, numbers, amounts, dates and ids; the product and unit
// names of its lines; and its ties to the account and stock postings.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTime>
#include <QVariant>

#include "platform/money.h"

namespace hal {

class DocStore;
class RowValues;
struct WriteResult;

// A stored value into a member of its type, one rule per type for every
// load: Null is an empty text, 0, no date or no time; a date is stored as ISO
// text, a time as "HH:mm" (blanks around it ignored).
inline void readSavedValue(const QVariant& v, QString& member) {
    member = v.toString();
}
inline void readSavedValue(const QVariant& v, double& member) {
    member = v.toDouble();
}
inline void readSavedValue(const QVariant& v, int& member) {
    member = int(v.toDouble());
}
inline void readSavedValue(const QVariant& v, long long& member) {
    member = v.isNull() ? 0 : v.toLongLong();
}
inline void readSavedValue(const QVariant& v, Money& member) {
    member = Money::fromVariant(v);
}
inline void readSavedValue(const QVariant& v, QDate& member) {
    member = QDate::fromString(v.toString().left(10), Qt::ISODate);
}
inline void readSavedValue(const QVariant& v, QTime& member) {
    member = QTime::fromString(v.toString().trimmed(), QStringLiteral("HH:mm"));
}
// The value as stored, for a kind that derives its member from it.
inline void readSavedValue(const QVariant& v, QVariant& member) {
    member = v;
}

// The further columns of a saved header or line (Document's `more`).
class SavedValues {
  public:
    explicit SavedValues(const RowValues& values) : values_(values) {}
    // The value as stored; invalid when the row has no such column.
    QVariant value(const char* column) const;
    QString text(const char* column) const;
    double number(const char* column) const;
    Money money(const char* column) const;
    // A date stored as ISO text; invalid for Null or empty.
    QDate date(const char* column) const;
    // An id; 0 for Null.
    long long id(const char* column) const;

  private:
    const RowValues& values_;
};

// The line of a delivery challan a document was made from has no product.
constexpr long long kChallanLineProduct = -1;
inline const QString kChallanLineName = QStringLiteral("As per DC detail");

struct SavedProduct {
    QString code, name, hsn;
    int qtyDecimals = 0, rateDecimals = 0;  // PrdExt1 positions 3 and 4
};

// The masters' names of saved lines, one prepared read for all the lines of
// a document. A failed read of a unit's name is noted in `notes` (the
// library's report) and the load goes on.
class SavedLineMasters {
  public:
    SavedLineMasters(const QSqlDatabase& cnMst, WriteResult& notes);
    // A challan's line is named kChallanLineName; a product that is not
    // there, or cannot be read, shows empty.
    SavedProduct product(long long prdId);
    // UnitMst.UnitSName; empty when not there or after a failed read.
    QString unitName(long long unitId);

  private:
    QSqlDatabase cnMst_;
    WriteResult& notes_;
    QSqlQuery product_;
};

// What a saved document's postings are tied to (MdlsDefM of its module):
// the account voucher and the stock document with their tie rows; 0 where
// there is none.
struct SavedTies {
    long long acMdlDefMId = 0, file1Id = 0;
    long long stkMdlDefMId = 0, sf1Id = 0;
};
SavedTies savedTies(DocStore& store, int docId, long long spId, WriteResult& st);

}  // namespace hal
