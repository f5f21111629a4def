// A year of the document-store fixture with the rows the data checks look
// at written straight into their tables: documents, stock and accounting
// postings with their ties, open items and adjustments.
#pragma once

#include <initializer_list>
#include <utility>

#include "datamgmt/correction.h"
#include "docstore_fixture.h"

namespace hal::test {

class DataMgmtTest : public DocStoreTest {
  protected:
    using Cols = std::initializer_list<std::pair<const char*, QVariant>>;

    // Inserts one row (into the year file unless db is given).
    void put(const QString& table, Cols cols, const QSqlDatabase& db = {});
    QVariant value(const QString& sql, const QVariantList& values = {},
                   const QSqlDatabase& db = {}) const;

    // A document with one line.
    long long document(int kind, const QString& prefix, long long no, long long party = 501);
    // A tie of a document to an engine header.
    long long tie(int mdlId, long long spId, int engine, long long headerId);
    // A stock header with one line; tied to spId on the store engine when given.
    long long stockPosting(int kind, const QString& prefix, long long no, long long spId = 0,
                           int mdlId = 19);
    // An accounting header with one line per (account, amount); tied to spId
    // on the accounts engine when given.
    long long voucher(int kind, const QString& prefix, long long no,
                      std::initializer_list<std::pair<long long, double>> lines, long long spId = 0,
                      const QDate& date = QDate(2024, 5, 1), long long headerAct = 900,
                      int mdlId = 19);
    long long openItem(int kind, const QString& prefix, long long no, long long act, double amt,
                       long long file1Id = 0, const QString& effect = QStringLiteral("1"));
    long long adjustment(long long itemId, int kind, const QString& prefix, long long no,
                         long long act, double docAmt, double adjAmt, long long file1Id = 0);

    // An error on the deletion of the row whose key column is `id` (every row
    // when id is 0): a statement that fails half-way through a correction.
    void failDeletesOf(const QString& table, const QString& key, long long id = 0,
                       const QSqlDatabase& db = {});

    long long nextId(const QString& table, const QString& key, const QSqlDatabase& db = {});

    // A check's or write's result, shown on `prompter` as the screen shows it.
    WriteResult shown(const WriteResult& result) {
        result.show(prompter);
        return result;
    }

    ScriptedPrompter prompter;
    datamgmt::CheckProgress progress;
};

}  // namespace hal::test
