// Writing saved rows again in place, for the documents the program rewrites
// by itself over and over (the automatic production entries, rebuilt at
// every save of their source and by the reprocess of a period): only the
// columns whose stored values differ are written, and lines keep their
// keys. A row written whole touches every index of its table, and lines
// deleted and written again under new keys touch them twice; a document
// that did not change now costs its reads alone.
//
// The stored rows end as a whole rewrite by the same writer would leave
// them, provided the writer always sets the same columns of a table: a
// column it does not set keeps its stored value where a new row would take
// the column's default.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "core/row_writer.h"
#include "store/docstore.h"
#include "store/postings.h"

namespace hal {

// Writes to the row whose keyColumn is `key` those of `values` (one per
// column) that would change what it holds. *found false, and nothing
// written, when there is no such row.
bool updateChangedColumns(RowWriter& w, const QString& table, const QString& keyColumn,
                          const QVariant& key, const QStringList& columns,
                          const QVariantList& values, WriteResult& st, bool* found = nullptr);

// Brings the rows of `table` whose parentColumn is `parent` to `values`
// (rows of `columns`, one after another, without the key and the parent):
// the stored rows, in key order, take the new rows in order and have their
// changed columns written; stored rows left over are deleted, new rows left
// over are added under the table's largest key plus one. *keys gets the key
// of each new row in order, *gone the keys of the rows deleted.
bool rewriteRowsInPlace(RowWriter& w, const QString& table, const QString& keyColumn,
                        const QString& parentColumn, long long parent, const QStringList& columns,
                        const QVariantList& values, WriteResult& st,
                        QList<long long>* keys = nullptr, QList<long long>* gone = nullptr);

// DocStore::saveDocument for a saved document (header.spId set): the header
// and the lines written in place, each line's spDetId set. A header that is
// gone fails as deleted meanwhile. Lines that do not all fill the same
// columns are written again whole, as saveDocument writes them.
WriteResult rewriteDocumentInPlace(DocStore& store, Document& doc);

// postStock for a document posted before: the engine header, its lines and
// the tie written in place. A document without a tie, or whose tie names a
// header that is gone, is posted by postStock.
long long postStockInPlace(DocStore& store, PostingEngine engine, const DocumentHeader& doc,
                           const QList<StockLine>& lines, WriteResult& st,
                           const QString& lineExt = QString(),
                           const QString& headerExt = QString());

}  // namespace hal
