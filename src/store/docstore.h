// The shared store of trade and stock documents in a year data file: the
// header SP, its lines SPDet and their satellites. Every document screen
// numbers, saves, reads and deletes its documents through this store, so
// that all of them keep one contract: keys are the largest plus one read
// inside the save transaction, lines are rewritten as a whole on each save,
// and a deletion takes the document's whole chain of postings, ties, link
// rows and generated documents with it, or nothing at all.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>

#include "platform/database.h"
#include "platform/money.h"

namespace hal {

// SP.SttsId: entered normally, or built from pending links (not editable).
inline const QString kStatusNormal = QStringLiteral("1");
inline const QString kStatusFromLink = QStringLiteral("2");
// SP.UpStk: the document moves stock, or it does not.
inline const QString kMovesStock = QStringLiteral("1");
inline const QString kNoStockMovement = QStringLiteral("2");
// The prefix of documents that the program writes by itself.
inline const QString kAutoPrefix = QStringLiteral("Auto");

// The outcome of a write. A write that fails leaves the caller's transaction
// to be rolled back; message() is what the user is told.
struct StoreStatus {
    bool ok = true;
    bool deletedMeanwhile = false;  // the document was gone when it was written again
    DbError error;

    QString refusal;  // a rule of the program refused the write; the text says which

    void fail(const DbError& e);
    void failDeleted();
    void refuse(const QString& text);
    QString message() const;
    explicit operator bool() const { return ok; }
};

// Values of one row by column name, in the order the writer sets them.
// Column names come from the writer's code; the store refuses a name that is
// not a column of the table. Amounts go in as Money, dates as ISO text.
class RowValues {
  public:
    RowValues& set(const QString& column, const QVariant& value);
    RowValues& set(const QString& column, Money amount) { return set(column, amount.toVariant()); }
    RowValues& set(const QString& column, const QDate& date);
    RowValues& set(const QString& column, const char* text) {
        return set(column, QString::fromUtf8(text));
    }
    RowValues& set(const QString& column, const QString& text) {
        return set(column, QVariant(text));
    }

    bool contains(const QString& column) const { return indexOf(column) >= 0; }
    QVariant value(const QString& column) const;
    const QStringList& columns() const { return columns_; }
    const QVariantList& values() const { return values_; }
    bool isEmpty() const { return columns_.isEmpty(); }
    void remove(const QString& column);

  private:
    int indexOf(const QString& column) const;
    QStringList columns_;
    QVariantList values_;
};

// The columns that every document header carries; the rest of SP's columns
// (taxes, charges, dispatch details, option texts ...) go in `more` as the
// writing kind fills them.
struct DocumentHeader {
    long long spId = 0;  // 0: a new document; set by the save
    int docId = 0;       // the document kind
    int newId = 0;
    int oldId = 0;
    int locId = 0;
    QString sttsId = kStatusNormal;
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    long long grp1Id = 0, act1Id = 0;  // party group and account
    long long grp2Id = 0, act2Id = 0;  // counter account
    QString upStk = kMovesStock;
    int userId = 0;
    RowValues more;
};

struct DocumentLine {
    long long spDetId = 0;  // set by the save (lines get new ids on every save)
    long long prdId = 0;
    double qty = 0.0;
    double qty1 = 0.0;  // free quantity
    long long unitId = 0;
    double rate = 0.0;
    RowValues more;  // the other SPDet columns the writing kind fills
};

// SrNo of a line is its position in `lines`, from 1.
struct Document {
    DocumentHeader header;
    QList<DocumentLine> lines;
};

// Trimmed of surrounding blanks and upper-cased: prefixes compared so share
// one number series ("inv" and " INV").
QString normalizedPrefix(const QString& prefix);

// A year data file's writer. It keeps its prepared statements for the life
// of the object, so that saving many documents in a row (the year generation,
// merges, the data generator) does not prepare every statement anew. Make it
// on the open year connection and let it go before the connection closes.
class DocStore {
  public:
    explicit DocStore(const QSqlDatabase& cnDat);
    ~DocStore();
    DocStore(const DocStore&) = delete;
    DocStore& operator=(const DocStore&) = delete;

    const QSqlDatabase& db() const { return db_; }

    // --- numbering
    // The prefix of the newest document of the kind in the year; "" when none.
    QString proposedPrefix(int newId, int oldId, int docId);
    // Largest DocNo of the series plus one; 1 for a new series; 0 after an error.
    long long nextDocNo(int newId, int oldId, int docId, const QString& prefix);

    // --- saving, inside the caller's Transaction
    // Writes the header (new: a new SPId; else updated in place) and the
    // lines (the old ones deleted with their line satellites, then written
    // again with new ids and SrNo 1, 2, ...). Sets doc.header.spId and each
    // line's spDetId. A failure leaves the transaction for the caller to
    // roll back.
    StoreStatus saveDocument(Document& doc);

    // The document as stored; nothing when there is no such header.
    std::optional<Document> loadDocument(long long spId);

    // Deletes the document and its whole chain: lines, header, satellites,
    // stock and account postings with their ties, excise register rows, link
    // offers and consumption, and the documents generated from it with their
    // System rows. Runs inside the caller's Transaction; on failure the
    // caller rolls back and everything stays. Whether the link definitions
    // let a consumed document go is the caller's check: deleteDocument of
    // links/link_records.h makes it first.
    StoreStatus deleteDocumentChain(long long spId);

    // --- statements for the store's writers (postings, links, opening stock)
    bool exec(const QString& sql, const QVariantList& values, StoreStatus& st,
              int* rowsAffected = nullptr);
    // First column of every row.
    QVariantList column(const QString& sql, const QVariantList& values, StoreStatus& st);
    // The first row, or nothing.
    std::optional<QVariantList> firstRow(const QString& sql, const QVariantList& values,
                                         StoreStatus& st);
    // Inserts one row; the column names are checked against the table.
    bool insertRow(const QString& table, const QStringList& columns, const QVariantList& values,
                   StoreStatus& st);
    // The insert statement of those columns, checked once, for writers that
    // insert many rows alike; empty after a failure.
    QString insertSql(const QString& table, const QStringList& columns, StoreStatus& st);
    // Updates the row whose keyColumn is key; rowsAffected tells whether it was there.
    bool updateRow(const QString& table, const QString& keyColumn, long long key,
                   const QStringList& columns, const QVariantList& values, StoreStatus& st,
                   int* rowsAffected = nullptr);
    // GetNextKey over table.keyColumn; 0 (after the library's message) stops the write.
    long long nextKey(const QString& table, const QString& keyColumn, StoreStatus& st);
    bool hasTable(const QString& table);
    // Lower-case column names of a table of the file.
    const QSet<QString>& columnsOf(const QString& table);
    DbError errorOf(const QString& description) const;

  private:
    QSqlQuery* prepared(const QString& sql, StoreStatus& st);
    bool deleteChainOf(long long spId, int docId, int newId, int oldId, QSet<long long>& done,
                       StoreStatus& st);

    QSqlDatabase db_;
    QHash<QString, std::shared_ptr<QSqlQuery>> statements_;
    QHash<QString, bool> tables_;
    QHash<QString, QSet<QString>> columns_;
};

// The table of extra line quantities is made on demand by CreateSPDetQtyTable
// (admin/structure_upgrade.h), from the year file's declaration.

}  // namespace hal
