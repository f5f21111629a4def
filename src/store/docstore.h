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

#include "core/dates.h"
#include "core/row_writer.h"
#include "core/year_context.h"
#include "platform/database.h"
#include "platform/money.h"

namespace hal {

class Session;

// A date as the document tables store it: ISO text, or Null for no date.
inline QVariant isoDateOrNull(const QDate& d) {
    return d.isValid() ? QVariant(IsoDateText(d)) : QVariant();
}

// SP.SttsId: entered normally, or built from pending links (not editable).
inline const QString kStatusNormal = QStringLiteral("1");
inline const QString kStatusFromLink = QStringLiteral("2");
// SP.UpStk: the document moves stock, or it does not.
inline const QString kMovesStock = QStringLiteral("1");
inline const QString kNoStockMovement = QStringLiteral("2");
// The prefix of documents that the program writes by itself.
inline const QString kAutoPrefix = QStringLiteral("Auto");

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
    int srNo = 0;           // 0: its position in the document
    long long prdId = 0;
    double qty = 0.0;
    double qty1 = 0.0;  // free quantity
    long long unitId = 0;
    double rate = 0.0;
    RowValues more;  // the other SPDet columns the writing kind fills
};

// SrNo of a line is its position in `lines`, from 1, unless the line gives its own.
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
// on the open year connection and let it go before the connection closes;
// a session keeps one for its year connection (docStoreOf).
class DocStore : public RowWriter {
  public:
    explicit DocStore(const QSqlDatabase& cnDat);

    // --- numbering
    // The prefix of the newest document of the kind in the year; "" when none
    // and after a failed read (st failed with the library's report).
    QString proposedPrefix(int newId, int oldId, int docId, WriteResult& st);
    // Largest DocNo of the series plus one; 1 for a new series; 0 after an
    // error, which is in st.
    long long nextDocNo(int newId, int oldId, int docId, const QString& prefix, WriteResult& st);

    // --- saving, inside the caller's Transaction
    // Writes the header (new: a new SPId; else updated in place) and the
    // lines (the old ones deleted with their line satellites, then written
    // again with new ids and SrNo 1, 2, ...). Sets doc.header.spId and each
    // line's spDetId. A failure leaves the transaction for the caller to
    // roll back, and nothing shown: the caller shows the result once.
    WriteResult saveDocument(Document& doc);

    // The document as stored; nothing when there is no such header.
    std::optional<Document> loadDocument(long long spId);

    // Deletes the document and its whole chain: lines, header, satellites,
    // stock and account postings with their ties, excise register rows, link
    // offers and consumption, and the documents generated from it with their
    // System rows. Runs inside the caller's Transaction; on failure the
    // caller rolls back and everything stays. Whether the link definitions
    // let a consumed document go is the caller's check: deleteDocument of
    // links/link_records.h makes it first.
    WriteResult deleteDocumentChain(long long spId);

  protected:
    void structureChanged() override;

  private:
    // Where each column of a table goes when a document is read: one of the
    // row's own members, or its `more` values.
    struct ColumnMap {
        QList<int> fields;      // per column: a member's number, or -1 for `more`
        QStringList moreNames;  // the names of the `more` columns, in order
        QString columns;        // the select list, every column by name
    };
    // members: the lower-case names of the members, by number.
    ColumnMap columnMapOf(const QString& table, const QStringList& members);

    bool deleteChainOf(long long spId, int docId, int newId, int oldId, QSet<long long>& done,
                       WriteResult& st);

    std::optional<ColumnMap> headerMap_, lineMap_;
};

// The document store of the session's open year connection (cnDat): made on
// first use, kept until that connection closes or is replaced.
DocStore& docStoreOf(const YearContext& year);

// The table of extra line quantities is made on demand by CreateSPDetQtyTable
// (admin/structure_upgrade.h), from the year file's declaration.

}  // namespace hal
