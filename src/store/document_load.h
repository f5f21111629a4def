// One saved document read back into a kind's own header and lines by its
// column map: the kind declares, beside its tables, which column goes into
// which member (with the helpers of store/document_columns.h), and the load
// selects exactly those columns, the header once and then its lines, on
// statements the year's store keeps prepared. The kind then reads only its
// satellite tables and works out its own derived values.
//
// A kind's columns are a type with
//   static constexpr DocumentTables tables;
//   template <class Each> static void header(Header& h, Each&& each);
//   template <class Each> static void line(Line& l, Each&& each);
// where header() and line() call each(column, member) for every column read,
// always the same columns in the same order.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "core/row_writer.h"
#include "platform/raw_rows.h"
#include "store/docstore.h"
#include "store/document_columns.h"
#include "store/saved_document.h"

namespace hal {

// Where a kind keeps its documents: the header table and its key, which the
// lines carry too, the lines' table and the order its lines are read in.
struct DocumentTables {
    const char* header;
    const char* key;
    const char* lines;
    const char* lineOrder;
};
// The trade and stock documents: SP and SPDet, lines by serial number.
inline constexpr DocumentTables kTradeDocumentTables{"SP", "SPId", "SPDet", "SrNo, SPDetId"};

// Calls each(column, member) for the header columns the store keeps as the
// members of every document's header.
template <class Each>
void eachDocumentHeaderColumn(DocumentHeader& h, Each&& each) {
    each("SPId", h.spId);
    each("DocId", h.docId);
    each("NewId", h.newId);
    each("OldId", h.oldId);
    each("LocId", h.locId);
    each("SttsId", h.sttsId);
    eachNumberColumn(each, h.docPref, h.docNo, h.docDate);
    each("Grp1Id", h.grp1Id);
    each("Act1Id", h.act1Id);
    each("Grp2Id", h.grp2Id);
    each("Act2Id", h.act2Id);
    each("UpStk", h.upStk);
    each("UserId", h.userId);
}

// Calls each(column, member) for the line columns the store keeps as the
// members of every document's line.
template <class Each>
void eachDocumentLineColumn(DocumentLine& l, Each&& each) {
    each("SPDetId", l.spDetId);
    each("SrNo", l.srNo);
    each("PrdId", l.prdId);
    each("Qty", l.qty);
    each("Qty1", l.qty1);
    each("UnitId", l.unitId);
    each("Rate", l.rate);
}

// Calls each(column, member) for a trade document's header: the store's own
// members and the columns every kind's screen fills alike.
template <class Header, class Each>
void eachTradeHeaderColumn(DocumentHeader& dh, Header& h, Each&& each) {
    eachDocumentHeaderColumn(dh, each);
    eachHeaderColumn(h, each);
}

// The company, year and kind a header must belong to, for a load that shows
// no other's document under a typed id.
struct DocumentScope {
    int newId = 0, oldId = 0, docId = 0;
};

// The statements a kind's document is read with.
struct DocumentSelects {
    QString header;        // its header by key
    QString scopedHeader;  // the same, of the scope's company, year and kind only
    QString lines;         // its lines by the header's key, in their order
};
DocumentSelects documentSelects(const DocumentTables& tables, const QStringList& headerColumns,
                                const QStringList& lineColumns);

// The names a map reads, in its order.
struct ColumnNameList {
    QStringList& names;
    template <class T>
    void operator()(const char* column, const T&) const {
        names << QString::fromLatin1(column);
    }
};

// A column kept as stored in `row`, for a part of a document the kind
// fills only after the load (one it empties once the document is found).
struct KeptColumn {
    RowValues& row;
    void readFrom(const SavedValues& saved, const char* column) const {
        row.setNamed(QLatin1StringView(column), saved.value(column));
    }
};
// A selected row's values into the members, column after column in the
// order the map names them.
struct SelectedRowReader {
    const RawRows& row;
    int& at;  // the next column's place, shared by every copy of the reader
    template <class T>
    requires(!ColumnReadRule<T>) void operator()(const char*, T& member) const {
        readSavedValue(row.value(at++), member);
    }
    template <ColumnReadRule Rule>
    void operator()(const char* column, const Rule& rule) const {
        const RowValues one({QString::fromLatin1(column)}, {row.value(at++)});
        rule.readFrom(SavedValues(one), column);
    }
    void operator()(const char* column, const KeptColumn& kept) const {
        kept.row.setNamed(QLatin1StringView(column), row.value(at++));
    }
};

// Hands each column a map names on to `each` as kept in `row`, whatever
// the member: map(part, KeepingColumns{each, row}).
template <class Each>
struct KeepingColumns {
    Each& each;
    RowValues& row;
    template <class T>
    void operator()(const char* column, T&&) const {
        each(column, KeptColumn{row});
    }
};

// Puts each member a map names back to its type's empty value: a part
// read with the rest that the kind shows only under a condition.
struct ColumnClearer {
    template <class T>
    void operator()(const char*, T& member) const {
        member = T{};
    }
};

// The statements of the kind's columns, made once.
template <class Columns, class Header, class Line>
const DocumentSelects& selectsOf(Header& probe) {
    static const DocumentSelects selects = [&probe] {
        QStringList header, lines;
        Columns::header(probe, ColumnNameList{header});
        Line line;
        Columns::line(line, ColumnNameList{lines});
        return documentSelects(Columns::tables, header, lines);
    }();
    return selects;
}

// The document `id` of the kind into `h` and `lines` (emptied first). False
// when there is no such header, or none in `scope`, with `h` and `lines` as
// they were; false too after a failed read, which is in st.
template <class Columns, class Header, class Line>
bool loadDocument(RowWriter& store, long long id, const Columns&, Header& h, QList<Line>& lines,
                  WriteResult& st, const std::optional<DocumentScope>& scope = std::nullopt) {
    const DocumentSelects& selects = selectsOf<Columns, Header, Line>(h);
    QVariantList key{id};
    if (scope) key << scope->newId << scope->oldId << scope->docId;
    bool found = false;
    if (!store.eachRow(scope ? selects.scopedHeader : selects.header, key, st,
                       [&](const RawRows& row) {
                           if (found) return;
                           found = true;
                           int at = 0;
                           Columns::header(h, SelectedRowReader{row, at});
                       }) ||
        !found)
        return false;
    QList<Line> read;
    if (!store.eachRow(selects.lines, {id}, st, [&](const RawRows& row) {
            Line l;
            int at = 0;
            Columns::line(l, SelectedRowReader{row, at});
            read << std::move(l);
        }))
        return false;
    lines = std::move(read);
    return true;
}

// A kind's document read into the store's Document: the header's and the
// lines' own members, and the further columns that Kept::header(keep) and
// Kept::line(keep) name (keep(column) for each) in their `more` values, as
// stored. Nothing when there is no such header, or after a failed read
// (in st).
template <class Kept>
struct KeptDocumentColumns {
    static constexpr DocumentTables tables = kTradeDocumentTables;
    template <class Each>
    static void header(DocumentHeader& h, Each&& each) {
        eachDocumentHeaderColumn(h, each);
        Kept::header([&](const char* column) { each(column, KeptColumn{h.more}); });
    }
    template <class Each>
    static void line(DocumentLine& l, Each&& each) {
        eachDocumentLineColumn(l, each);
        Kept::line([&](const char* column) { each(column, KeptColumn{l.more}); });
    }
};
template <class Kept>
std::optional<Document> loadKeptDocument(RowWriter& store, long long id, WriteResult& st) {
    Document doc;
    if (!loadDocument(store, id, KeptDocumentColumns<Kept>{}, doc.header, doc.lines, st))
        return std::nullopt;
    return doc;
}

}  // namespace hal
