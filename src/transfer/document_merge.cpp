// The SP documents of a merge: sales, purchases and returns with their
// accounts, challans and receipt notes with their stock, quotations; and
// the stand-alone stock adjustments (excess and shortage of stock).
#include <sqlite3.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "accounts/bill_save.h"
#include "core/session.h"
#include "links/link_records.h"
#include "platform/database.h"
#include "platform/raw_rows.h"
#include "schema/schema.h"
#include "store/postings.h"
#include "transfer/master_merge.h"
#include "transfer/transaction_merge_rows.h"

namespace hal::transfer {

namespace {

// Header columns copied as they stand (a Null stays Null).
const QStringList kSpCopied = {
    QStringLiteral("DueDays"),      QStringLiteral("DcDate"),      QStringLiteral("PODate"),
    QStringLiteral("DispDocDate"),  QStringLiteral("BillDate"),    QStringLiteral("DiscRate"),
    QStringLiteral("DiscVal"),      QStringLiteral("STaxRate"),    QStringLiteral("STaxVal"),
    QStringLiteral("SurRate"),      QStringLiteral("SurVal"),      QStringLiteral("TOTRate"),
    QStringLiteral("TOTVal"),       QStringLiteral("AddOthRate"),  QStringLiteral("AddOthVal"),
    QStringLiteral("LessOthRate"),  QStringLiteral("LessOthVal"),  QStringLiteral("RoundUp"),
    QStringLiteral("AmtRct"),       QStringLiteral("IssDate"),     QStringLiteral("RemvDate"),
    QStringLiteral("LRDate"),       QStringLiteral("FreightVal"),  QStringLiteral("DCGRN"),
    QStringLiteral("PackChrgRate"), QStringLiteral("PackChrgVal"), QStringLiteral("ExcRate"),
    QStringLiteral("ExcVal"),       QStringLiteral("ETRate"),      QStringLiteral("ETVal"),
    QStringLiteral("TransIns"),     QStringLiteral("OctrRate"),    QStringLiteral("OctrVal"),
    QStringLiteral("AORate2"),      QStringLiteral("AOVal2"),      QStringLiteral("LORate2"),
    QStringLiteral("LOVal2"),       QStringLiteral("Ext1"),        QStringLiteral("Ext2"),
    QStringLiteral("Ext3")};
// Header columns copied as text (a Null as empty text), cut to the column.
const QStringList kSpTexts = {
    QStringLiteral("IdMark1"),     QStringLiteral("IdMark2"),       QStringLiteral("DcNo"),
    QStringLiteral("PONo"),        QStringLiteral("DispThrough"),   QStringLiteral("DispDocNo"),
    QStringLiteral("Destination"), QStringLiteral("TermsDelevary"), QStringLiteral("BillNo"),
    QStringLiteral("STaxType"),    QStringLiteral("IssTime"),       QStringLiteral("RemvTime"),
    QStringLiteral("DocRmk"),      QStringLiteral("VehNo"),         QStringLiteral("LRNo"),
    QStringLiteral("FreightType"), QStringLiteral("TPTName")};

// Line columns every merged line copies; the trade documents' lines copy
// the second list too.
const QStringList kLineCopied = {
    QStringLiteral("Qty2"),      QStringLiteral("Qty3"),      QStringLiteral("Qty4"),
    QStringLiteral("RetlCode"),  QStringLiteral("MrpRate"),   QStringLiteral("Disc1Rate"),
    QStringLiteral("Disc1Val"),  QStringLiteral("Disc2Rate"), QStringLiteral("Disc2Val"),
    QStringLiteral("ExRate"),    QStringLiteral("ExPUnit"),   QStringLiteral("ArtNo"),
    QStringLiteral("STax1Rate"), QStringLiteral("STax1Val"),  QStringLiteral("EDRate"),
    QStringLiteral("EDVal")};
// Read only for SpMerge::Trade, where fillSpLines copies these columns raw, so a Null stays Null.
// A column the source table lacks gets place -1 from placesOf and is left unset in the new line.
const QStringList kTradeLineCopied = {
    QStringLiteral("SPDetExt"),    QStringLiteral("Qty5"),       QStringLiteral("PackChrgRate"),
    QStringLiteral("PackChrgVal"), QStringLiteral("Add1Rate"),   QStringLiteral("Add1Val"),
    QStringLiteral("ECessRate"),   QStringLiteral("ECessVal"),   QStringLiteral("HECessRate"),
    QStringLiteral("HECessVal"),   QStringLiteral("Qty6"),       QStringLiteral("QtyPrd2"),
    QStringLiteral("RatePrd2"),    QStringLiteral("PackCharge"), QStringLiteral("DetDocNo"),
    QStringLiteral("PackcodeNo"),  QStringLiteral("PackCode"),   QStringLiteral("AddCol2"),
    QStringLiteral("MfgDate"),     QStringLiteral("ExpDate"),    QStringLiteral("SGSTRate"),
    QStringLiteral("SGSTVal"),     QStringLiteral("IGSTRate"),   QStringLiteral("IGSTVal"),
    QStringLiteral("CESSRate"),    QStringLiteral("CESSVal")};
// These go through cutText, so their order is tied to lineTextWidths(): the width at index i
// belongs to the name at index i. Both come from this one list, so a name added here gets its
// width without a second edit.
const QStringList kLineTexts = {QStringLiteral("RgEntNo"), QStringLiteral("RgPgNo"),
                                QStringLiteral("PrdExt3"), QStringLiteral("PrdExt4"),
                                QStringLiteral("PrdExt5"), QStringLiteral("DRemark")};

// Reads a column as a number for sums and postings, where a Null must count as 0. Text is trimmed
// and parsed in the C locale: " 12.50 " gives 12.5, while empty text or text that is no number,
// such as "1,250" with its separator, gives 0 without any error.
double figure(const SourceRow& r, const QString& column) {
    const QVariant v = r.value(column);
    if (v.isNull()) return 0.0;
    // A stored real is read as itself, as its text would read back (a
    // negative zero's text reads as zero); anything else as its text.
    if (v.typeId() == QMetaType::Double) {
        // Reads the double in place instead of converting the variant. The cast holds only because
        // typeId() was just checked to be Double; for another stored type the bytes would be
        // misread.
        const double d = *static_cast<const double*>(v.constData());
        // -0.0 == 0.0 is true, so the test catches the negative zero too and hands back a plain
        // 0.0.
        return d == 0.0 ? 0.0 : d;
    }
    return v.toString().trimmed().toDouble();
}

// A source text cut to its column's width (0: as it stands).
QString cutText(const QVariant& v, int width) {
    // The cut counts QString characters, not bytes: with width 5, "ABCDEFG" becomes "ABCDE" and
    // "ABC" stays whole. The rest of a longer text is dropped without a message.
    const QString s = mergedText(v);
    return width > 0 ? s.left(width) : s;
}

// The widths of a table's text columns, in the list's order: the year
// file's declaration never changes while the program runs.
QList<int> widthsOf(const QString& table, const QStringList& columns) {
    // Result index i answers for columns[i]. Callers pair the two lists by index, so neither may
    // be sorted or filtered on its own.
    QList<int> widths;
    for (const QString& c : columns) widths << schema::textWidth(schema::Role::YearData, table, c);
    return widths;
}
// The static is filled on the first call and shared from then on, so the schema is asked once per
// column and not once per document. Index i matches kSpTexts[i].
const QList<int>& spTextWidths() {
    static const QList<int> widths = widthsOf(QStringLiteral("SP"), kSpTexts);
    return widths;
}
// Works as spTextWidths() does, for kLineTexts; with many lines per document, asking the schema
// for each line would repeat the same lookups.
const QList<int>& lineTextWidths() {
    static const QList<int> widths = widthsOf(QStringLiteral("SPDet"), kLineTexts);
    return widths;
}

// Where each of a list's columns stands in rows of one query (-1: not
// there); none when there are no rows.
QList<int> placesOf(const QList<SourceRow>& rows, const QStringList& columns) {
    // With no rows the list is empty, not filled with -1, so a caller may index it only while it
    // is handling a row. fillSpLines does so: its lookups sit inside the loop over those same
    // rows.
    QList<int> places;
    if (rows.isEmpty()) return places;
    for (const QString& c : columns) places << rows.first().indexOf(c);
    return places;
}

// The amount a merged document offers and posts: its lines' values
// (quantity times rate less both discounts plus the line tax, and under GST
// the line's SGST, IGST and GST cess, which are 0 before it) with the
// header's charges and less its discounts; a Null counts as 0.
Money documentAmount(const SourceRow& h, const QList<SourceRow>& lines) {
    // Worked example: one line of Qty 10 at Rate 50 with Disc1Val 20 and STax1Val 24 gives 500 -
    // 20 + 24 = 504. A header with DiscVal 4, PackChrgVal 10 and LessOthVal 5 then makes 504 - 4 +
    // 10 - 5 = 505.
    double lineSum = 0;
    for (const SourceRow& l : lines)
        lineSum += figure(l, QStringLiteral("Qty")) * figure(l, QStringLiteral("Rate")) -
                   figure(l, QStringLiteral("Disc1Val")) - figure(l, QStringLiteral("Disc2Val")) +
                   figure(l, QStringLiteral("STax1Val")) + figure(l, QStringLiteral("SGSTVal")) +
                   figure(l, QStringLiteral("IGSTVal")) + figure(l, QStringLiteral("CESSVal"));
    // RoundUp is left out of this sum on purpose of its callers: the offer and the consumer record
    // take the amount without it, and postMergedBill adds it for the bill alone.
    double amount = lineSum - figure(h, QStringLiteral("DiscVal"));
    for (const char* c : {"PackChrgVal", "ExcVal", "ETVal", "STaxVal", "SurVal", "TOTVal",
                          "AddOthVal", "TransIns", "AOVal2"})
        amount += figure(h, QString::fromLatin1(c));
    amount -= figure(h, QStringLiteral("LessOthVal")) + figure(h, QStringLiteral("LOVal2"));
    // The sum is carried as a double and turned into Money once, here. Converting each line first
    // could round each one and let the differences add up.
    return Money::fromDouble(amount);
}

// The bill's amounts by posting kind, from its source lines and header.
BillAmounts mergedBillAmounts(int docId, const QDate& docDate, const SourceRow& h,
                              const QList<SourceRow>& lines, Money net) {
    // LineAmounts is filled by position, so the order of the values below must follow its fields;
    // two swapped amounts would still compile and would post to the wrong kind.
    QList<LineAmounts> la;
    for (const SourceRow& l : lines)
        la << LineAmounts{Money::fromDouble(figure(l, QStringLiteral("EDVal"))),
                          Money::fromDouble(figure(l, QStringLiteral("ECessVal"))),
                          Money::fromDouble(figure(l, QStringLiteral("HECessVal"))),
                          Money::fromDouble(figure(l, QStringLiteral("Disc1Val")) +
                                            figure(l, QStringLiteral("Disc2Val"))),
                          Money::fromDouble(figure(l, QStringLiteral("Add1Val"))),
                          Money::fromDouble(figure(l, QStringLiteral("STax1Val"))),
                          storedLineTaxType(docId, mergedText(l.value(QStringLiteral("PrdExt5")))),
                          Money::fromDouble(figure(l, QStringLiteral("SGSTVal"))),
                          Money::fromDouble(figure(l, QStringLiteral("IGSTVal"))),
                          Money::fromDouble(figure(l, QStringLiteral("CESSVal")))};
    // The net passed in already holds the header's RoundUp, added by postMergedBill. The other
    // header figures go in separately so that they can be posted under their own kinds.
    BillAmounts a = billAmountsOf({net, Money::fromDouble(figure(h, QStringLiteral("AddOthVal"))),
                                   Money::fromDouble(figure(h, QStringLiteral("DiscVal"))),
                                   Money::fromDouble(figure(h, QStringLiteral("TransIns"))),
                                   Money::fromDouble(figure(h, QStringLiteral("LessOthVal")))},
                                  la, docDate);
    // The round-up is not among the header figures handed to billAmountsOf above, so it is set on
    // the result afterwards. Without this line the bill would lose its separate round-up amount
    // although the net includes it.
    a.roundUp = Money::fromDouble(figure(h, QStringLiteral("RoundUp")));
    return a;
}

// What a document's class decides about its posting: the side on which the party stands, and the
// main account with its group that takes the other part of the bill.
struct ClassPosting {
    PartySide side;
    MainAccount main;
};

// The class picks two things independently. A return keeps the main account of the trade it
// reverses but turns the party's side: SLRT posts to the sales account with the party credited,
// PRRT to the purchase account with the party debited.
ClassPosting postingOfClass(const QString& docClass) {
    if (docClass == QLatin1String("PURC"))
        return {PartySide::Credited, {kPurchaseAccount, kPurchaseGroup}};
    if (docClass == QLatin1String("SLRT"))
        return {PartySide::Credited, {kSalesAccount, kSalesGroup}};
    if (docClass == QLatin1String("PRRT"))
        return {PartySide::Debited, {kPurchaseAccount, kPurchaseGroup}};
    // The remaining case is the sale, and it also takes any class text not tested above. A new
    // class therefore needs its own test before this line, or it will post as a sale.
    return {PartySide::Debited, {kSalesAccount, kSalesGroup}};
}

// A merged document's stock: its SF1 header with the document's godown,
// salesman, cost centre and link definition, and its SF2 lines; the new
// SF1Id, 0 after a failure (in st).
long long writeMergedStock(DocStore& store, const Document& doc, WriteResult& st) {
    // Godown, salesman, cost centre and link definition are read back from header.more, where
    // fillSpHeader has put them already mapped to this company's keys. Calling this on a header
    // that was not filled that way would store empty references.
    const DocumentHeader& h = doc.header;
    const long long sf1Id = store.nextKey(QStringLiteral("SF1"), QStringLiteral("SF1Id"), st);
    RowValues sf1;
    sf1.set(QStringLiteral("SF1Id"), QVariant(sf1Id))
        .set(QStringLiteral("DocPrefix"), h.docPref)
        .set(QStringLiteral("DocNo"), QVariant(h.docNo))
        .set(QStringLiteral("NewId"), h.newId)
        .set(QStringLiteral("OldId"), h.oldId)
        .set(QStringLiteral("LocId"), h.locId)
        .set(QStringLiteral("SManId"), h.more.value(QStringLiteral("SManId")))
        .set(QStringLiteral("GdnId"), h.more.value(QStringLiteral("GdnId")))
        .set(QStringLiteral("SttsId"), kStatusNormal)
        .set(QStringLiteral("DocId"), h.docId)
        .set(QStringLiteral("DocDate"), h.docDate)
        .set(QStringLiteral("PartyId"), QVariant(h.act1Id))
        .set(QStringLiteral("LinkId"), h.more.value(QStringLiteral("LinkId")))
        .set(QStringLiteral("CostId"), h.more.value(QStringLiteral("CostId")))
        .set(QStringLiteral("UserId"), h.userId)
        .set(QStringLiteral("SF1Ext"), QStringLiteral(""));
    // The header row goes in before its lines, and only if a key was obtained. From here on st
    // carries a failure past the later steps, which each test it before they write.
    if (st) store.insertRow(QStringLiteral("SF1"), sf1, st);
    const QList<StockLine> stock = stockLinesOf(doc);
    // One key is asked for and then counted up in memory for the lines: with a first key of 70,
    // three lines take 70, 71 and 72. Nothing else may insert into SF2 between this call and
    // insertRows, or the keys would clash.
    long long sf2Id = store.nextKey(QStringLiteral("SF2"), QStringLiteral("SF2Id"), st);
    // One flat list for all rows, eight values to a row, in the order of the column names passed
    // to insertRows. Adding a column means changing both places alike.
    QVariantList values;
    for (const StockLine& s : stock)
        values << QVariant(sf2Id++) << QVariant(sf1Id) << s.srNo << QVariant(s.prdId) << s.qty
               << QVariant(s.unitId) << s.rate << QStringLiteral("");
    // A document whose stockLinesOf() is empty keeps an SF1 header without lines; the insert is
    // skipped because there is no row to bind.
    if (st && !values.isEmpty())
        store.insertRows(QStringLiteral("SF2"),
                         {QStringLiteral("SF2Id"), QStringLiteral("SF1Id"), QStringLiteral("SrNo"),
                          QStringLiteral("PrdId"), QStringLiteral("Qty"), QStringLiteral("UnitId"),
                          QStringLiteral("Rate"), QStringLiteral("SF2Ext")},
                         values, st);
    return sf1Id;
}

// A merged document's offers, one per link definition whose base is its
// kind. Nothing can have consumed a document just written, so no edit of a
// consumed base is asked about. Each offered line keeps its line's remark.
void offerMergedDocument(DocStore& store, const QSqlDatabase& cnMst, const Document& doc,
                         long long sf1Id, Money amount, WriteResult& st) {
    // The loop below takes the remark for lines[i] from doc.lines[i], so it needs linkLinesOf() to
    // give the document's lines one for one and in the same order.
    QList<LinkLine> lines = linkLinesOf(doc);
    for (int i = 0; i < lines.size(); ++i)
        lines[i].ext = doc.lines[i].more.value(QStringLiteral("DRemark")).toString();
    const DocumentHeader& h = doc.header;
    // The first offer that fails ends the loop, and st takes the error to mergeSpDocument, which
    // returns false so that the caller's transaction is not committed.
    for (long long def : baseDefinitions(cnMst, h.newId, h.docId, st))
        if (!writeOffer(store, offerOf(h, def, sf1Id, amount), lines, st)) return;
}

// Builds the marks for an SQL IN list, so that values are bound and not written into the text: 3
// gives "?, ?, ?" and 0 gives empty text.
QString placeholders(int n) {
    QStringList marks;
    for (int i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

}  // namespace

// Keeps one name-to-position map per SQL text, shared by all rows of that query, so a row carries
// a pointer and not its own names. The names argument matters only the first time a text is seen;
// later calls return the stored map without looking at it.
std::shared_ptr<const QHash<QString, int>> TransactionMerge::columnsOf(const QString& sql,
                                                                       const QStringList& names) {
    // operator[] puts a null pointer in the cache for an unknown text, and the reference lets the
    // assignment below fill that same entry.
    std::shared_ptr<const QHash<QString, int>>& columns = sourceColumns_[sql];
    if (!columns) {
        auto index = std::make_shared<QHash<QString, int>>();
        for (int i = 0; i < names.size(); ++i) {
            // Each column is entered as spelled and in lower case: DocNo at position 3 is found as
            // "DocNo" and as "docno". Where a result has two columns of the same name, the later
            // position replaces the earlier one.
            index->insert(names[i], i);
            index->insert(names[i].toLower(), i);
        }
        columns = index;
    }
    return columns;
}

// The slower reading through Qt's SQL layer, used by sourceRecords when direct stepping cannot
// start or breaks off. A failure is recorded with fail() and an empty list comes back, so callers
// must look at failure_ to tell an error from a query without rows.
QList<SourceRow> TransactionMerge::queriedRecords(const QString& sql, const QVariantList& values) {
    QList<SourceRow> rows;
    WriteResult st;
    QSqlQuery* q = srcReader_->run(sql, values, st);
    if (!q) {
        fail(st.error.description);
        return rows;
    }
    QStringList names;
    const QSqlRecord shape = q->record();
    for (int i = 0; i < shape.count(); ++i) names << shape.fieldName(i);
    const auto columns = columnsOf(sql, names);
    // Values only: a record per row would copy every field's description too.
    int width = 0;
    // The map may hold two entries per column, so its size is not the number of columns. The
    // highest position plus one is: positions 0 to 41 give a width of 42.
    for (const int i : *columns) width = qMax(width, i + 1);
    while (q->next()) {
        QVariantList values;
        values.reserve(width);
        for (int i = 0; i < width; ++i) values << q->value(i);
        rows << SourceRow(std::move(values), columns);
    }
    // The query object belongs to srcReader_ and is used again. finish() lets go of the result
    // now, so that no read stays open on the source until the next run.
    q->finish();
    return rows;
}

QList<SourceRow> TransactionMerge::sourceRecords(const QString& sql, const QVariantList& values) {
    // Stepped straight through SQLite on a statement the source connection
    // keeps prepared: the query layer's conversions cost more than the
    // reading. Any failure is read again through the query layer, which
    // reports it.
    bool prepared = false;
    // The shared pointer keeps the prepared query alive for the whole function. The bare
    // sqlite3_stmt taken from it below does not own anything and would dangle without it.
    const std::shared_ptr<QSqlQuery> kept = keptStatement(srcDat_, sql, &prepared);
    sqlite3_stmt* const statement = prepared ? sqliteStatement(*kept) : nullptr;
    if (!statement) return queriedRecords(sql, values);
    // Binds the values in the order of the question marks, so each caller has to build its list in
    // the order of its SQL text.
    RawRows raw(srcDat_, statement, values);
    const int width = raw.columnCount();
    // value() returns a null pointer for a text not seen before, so the column names are read from
    // the statement only once per SQL text.
    std::shared_ptr<const QHash<QString, int>> columns = sourceColumns_.value(sql);
    if (!columns) {
        // Named as the query layer names a result's fields: past a qualifier.
        QStringList names;
        for (int i = 0; i < width; ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(statement, i));
            // "SP.DocNo" has its dot at 2, so mid(3) leaves "DocNo". Without a dot lastIndexOf()
            // is -1 and mid(0) keeps the whole name.
            names << name.mid(name.lastIndexOf(u'.') + 1);
        }
        columns = columnsOf(sql, names);
    }
    QList<SourceRow> rows;
    while (raw.next()) {
        QVariantList row;
        row.reserve(width);
        // Each value as the query layer gives it: Null as a null text.
        for (int i = 0; i < width; ++i)
            row << (raw.isNull(i) ? QVariant(QMetaType::fromType<QString>()) : raw.value(i));
        rows << SourceRow(std::move(row), columns);
    }
    // An error part way through throws away the rows read so far and runs the query again from the
    // start. No caller gets the first half of a document's lines as if it were all of them.
    if (!raw.ok()) return queriedRecords(sql, values);
    return rows;
}

QList<SourceRow> TransactionMerge::sourceLines(long long sourceId) {
    // Read in the order of their ids, as the document's index gives them,
    // then put in order by number, equal numbers kept in id order: no sort
    // of whole rows in SQL. Numbers that are not all whole are left to SQL.
    QList<SourceRow> lines = sourceRecords(
        QStringLiteral("SELECT * FROM SPDet WHERE SPId = ? ORDER BY SPDetId"), {sourceId});
    // Also guards the first() below, which must not be called on an empty list.
    if (!failure_.isEmpty() || lines.isEmpty()) return lines;
    const int srNo = lines.first().indexOf(QStringLiteral("SrNo"));
    // A Null or a number stored as text or as a real makes the answer false, since toLongLong()
    // would not order such values as SQLite does. A missing SrNo column gives -1 and is left to
    // SQL as well.
    const bool whole = srNo >= 0 && std::all_of(lines.cbegin(), lines.cend(), [&](const auto& l) {
                           return l.value(srNo).typeId() == QMetaType::LongLong;
                       });
    if (!whole)
        return sourceRecords(
            QStringLiteral("SELECT * FROM SPDet WHERE SPId = ? ORDER BY SrNo, SPDetId"),
            {sourceId});
    // The sort must be stable, as it stands in for ORDER BY SrNo, SPDetId: ids 11, 12 and 13 with
    // numbers 2, 1 and 1 come out as 12, 13, 11, the two equal numbers still in id order.
    std::stable_sort(lines.begin(), lines.end(), [&](const SourceRow& a, const SourceRow& b) {
        return a.value(srNo).toLongLong() < b.value(srNo).toLongLong();
    });
    return lines;
}

QList<SourceRow> TransactionMerge::sourceDocuments(const QString& table, const QList<int>& kinds,
                                                   const QString& key) {
    // The order of binding follows the SQL below: company, year, one value per kind, then the two
    // ends of the financial year.
    QVariantList values{srcCompany_, srcYear_};
    for (int k : kinds) values << k;
    values << yearWindow(session_.dtFinYrFr, session_.dtFinYrTo);
    // Only the first ten characters of DocDate are compared, so a date stored with a time of day
    // still falls inside the year on its last day. Table and key are written into the text itself
    // because SQL cannot bind names; the callers pass fixed names.
    return sourceRecords(QStringLiteral("SELECT * FROM %1 WHERE NewId = ? AND OldId = ? AND DocId "
                                        "IN (%2) AND substr(DocDate, 1, 10) >= ? AND "
                                        "substr(DocDate, 1, 10) <= ? ORDER BY %3")
                             .arg(table, placeholders(kinds.size()), key),
                         values);
}

// Decides whether a source document is already in the open company and year, by number, prefix and
// kind. The return value tells only whether the question could be asked; the answer is in *exists,
// which stays untouched on failure. This is what lets a repeated merge pass over documents it has
// written before.
bool TransactionMerge::existsInDestination(DocStore& store, const QString& table,
                                           const QString& prefixColumn, const SourceRow& r,
                                           bool* exists) {
    WriteResult st;
    // The prefix is compared trimmed and in capitals, with a Null taken as empty, so
    // normalizedPrefix() has to give the source value in that same form. Otherwise a document
    // would look new and be written twice.
    const auto found = store.firstRow(
        QStringLiteral("SELECT 1 FROM %1 WHERE NewId = ? AND OldId = ? AND DocNo = ? AND "
                       "upper(trim(coalesce(%2, ''))) = ? AND DocId = ?")
            .arg(table, prefixColumn),
        {session_.intSelNewId, session_.intSelOldId, r.value(QStringLiteral("DocNo")),
         normalizedPrefix(mergedText(r.value(prefixColumn))), r.value(QStringLiteral("DocId"))},
        st);
    if (!st) return failWith(st);
    *exists = found.has_value();
    return true;
}

// Translates a link definition's key from the source to this company. Keys differ between the two,
// so the match is made on the kinds at both ends of the link; the result is 0 when the source row
// has no definition or no matching one is found.
long long TransactionMerge::definitionOf(const QVariant& sourceAgQDefId) {
    const long long from = mergedKey(sourceAgQDefId);
    if (from <= 0) return 0;
    // contains() is asked before value() because 0 is a stored answer too: a definition without a
    // counterpart is looked up once and not again for each document.
    if (definitions_.contains(from)) return definitions_.value(from);
    long long id = 0;
    QSqlQuery src = runQuery(
        srcMst_,
        QStringLiteral("SELECT DocType1, DocId1, DocType2, DocId2 FROM AgQDef WHERE AgQDefId = ?"),
        {from});
    if (src.next()) {
        QSqlQuery dst = runQuery(
            session_.cnMst,
            QStringLiteral("SELECT AgQDefId FROM AgQDef WHERE NewID = ? AND "
                           "upper(trim(DocType1)) = ? AND DocId1 = ? AND upper(trim(DocType2)) = ? "
                           "AND DocId2 = ? ORDER BY AgQDefId"),
            {session_.intSelNewId, src.value(0).toString().trimmed().toUpper(), src.value(1),
             src.value(2).toString().trimmed().toUpper(), src.value(3)});
        // With several matching definitions the one with the lowest AgQDefId is taken, by the
        // ORDER BY, so the choice is the same on each run.
        if (dst.next()) id = dst.value(0).toLongLong();
    }
    definitions_.insert(from, id);
    return id;
}

// Merges the trade documents of one class, in the order of their source ids. That order matters to
// fillSpLines: a line can be linked only to a line whose new id is already in mergedLineIds_.
bool TransactionMerge::mergeTradeDocuments(const QString& docClass, const QList<int>& kinds) {
    const QList<SourceRow> docs =
        sourceDocuments(QStringLiteral("SP"), kinds, QStringLiteral("SPId"));
    if (!failure_.isEmpty()) return false;
    progress_.rows(docs.size());
    DocStore& store = docStoreOf(session_);
    for (const SourceRow& r : docs) {
        // One transaction per document: a failure undoes the document in hand and ends the run,
        // while those committed before it remain. A later run finds these through
        // existsInDestination and goes on after them.
        Transaction t(store.db());
        if (!t.active()) return fail(t.error().description);
        if (!mergeSpDocument(store, r, docClass, SpMerge::Trade)) return false;  // rolled back
        if (!t.commit()) return fail(t.error().description);
        progress_.advanceRow();
    }
    return true;
}

// Merges documents that move stock but post no bill, which is why an empty class is passed:
// mergeSpDocument hands the class on only in Trade mode.
bool TransactionMerge::mergeStockDocuments(const QList<int>& kinds) {
    const QList<SourceRow> docs =
        sourceDocuments(QStringLiteral("SP"), kinds, QStringLiteral("SPId"));
    if (!failure_.isEmpty()) return false;
    progress_.rows(docs.size());
    DocStore& store = docStoreOf(session_);
    // One transaction spans the whole list, unlike the trade documents: an early return at any
    // document leaves it uncommitted, and none of the list is kept.
    Transaction t(store.db());
    if (!t.active()) return fail(t.error().description);
    for (const SourceRow& r : docs) {
        if (!mergeSpDocument(store, r, QString(), SpMerge::Stock)) return false;
        progress_.advanceRow();
    }
    if (!t.commit()) return fail(t.error().description);
    return true;
}

// Merges the quotations of the year in one transaction. In this mode mergeSpDocument stops after
// the lines and terms, so no stock, offers or accounts are written for them.
bool TransactionMerge::mergeQuotations() {
    const QList<SourceRow> docs =
        sourceDocuments(QStringLiteral("SP"), {kQuotationKind}, QStringLiteral("SPId"));
    if (!failure_.isEmpty()) return false;
    progress_.rows(docs.size());
    DocStore& store = docStoreOf(session_);
    Transaction t(store.db());
    if (!t.active()) return fail(t.error().description);
    for (const SourceRow& r : docs) {
        if (!mergeSpDocument(store, r, QString(), SpMerge::Quotation)) return false;
        progress_.advanceRow();
    }
    if (!t.commit()) return fail(t.error().description);
    // Logged after the commit, so the count is not reported for quotations that were rolled back.
    log_.writeCount(QStringLiteral("Quotation Stock Merged : "), count_);
    return true;
}

// Builds the new header from a source row. Company, year, location and user come from the session,
// while references to masters are translated by names.id(). Errors in translation are not returned
// here; they gather in names_->failure(), which mergeSpDocument must test before it saves.
void TransactionMerge::fillSpHeader(const SourceRow& r, SpMerge mode, DocumentHeader& h) {
    MergeNames& names = *names_;
    h.docId = r.value(QStringLiteral("DocId")).toInt();
    h.newId = session_.intSelNewId;
    h.oldId = session_.intSelOldId;
    h.locId = session_.intLocId;
    h.sttsId = mergedText(r.value(QStringLiteral("SttsId")));
    // A quotation, an import and a row without status all become normal. In the other cases the
    // status is kept, and kStatusFromLink among them later makes the document one of consumers_.
    if (h.sttsId.isEmpty() || mode == SpMerge::Quotation || importing_) h.sttsId = kStatusNormal;
    h.docPref = mergedText(r.value(QStringLiteral("DocPref")));
    h.docNo = mergedKey(r.value(QStringLiteral("DocNo")));
    h.docDate = mergedDate(r.value(QStringLiteral("DocDate")));
    h.act1Id = names.id(Master::Account, r.value(QStringLiteral("Act1Id")));
    // The group is taken from the translated account and not from the source row, as the account
    // may stand in another group in this company. act1Id must therefore be set first.
    h.grp1Id = names.groupOf(h.act1Id);
    h.act2Id = names.id(Master::Account, r.value(QStringLiteral("Act2Id")));
    h.grp2Id = names.groupOf(h.act2Id);
    const QVariant upStk = r.value(QStringLiteral("UpStk"));
    // A Null counts as moving stock, so mergeSpDocument writes SF1 and SF2 rows for such a
    // document. Text other than kMovesStock keeps a trade document out of stock.
    h.upStk = upStk.isNull() ? kMovesStock : upStk.toString();
    h.userId = session_.intUserId;
    const long long gdnId = names.id(Master::Godown, r.value(QStringLiteral("GdnId")));
    const long long costId = names.id(Master::CostCentre, r.value(QStringLiteral("CostId")));
    const long long sManId = names.id(Master::Account, r.value(QStringLiteral("SManId")));
    // The assignment below replaces all of h.more, so any column set before it would be lost.
    RowValues& more = h.more;
    // Documents of one source set their columns in the same order: each
    // header and first line follows the one of the document before.
    more = RowValues::alike(spHeaderShape_);
    // These columns hold keys and so are translated rather than copied. File1Id starts at 0
    // because the bill is not posted yet; postMergedBill writes the real value once the header has
    // its row.
    more.set(QStringLiteral("GdnId"), QVariant(gdnId))
        .set(QStringLiteral("CostId"), QVariant(costId))
        .set(QStringLiteral("SManId"), QVariant(sManId))
        .set(QStringLiteral("cntid"),
             QVariant(mode == SpMerge::Quotation
                          ? 0
                          : names.id(Master::Account, r.value(QStringLiteral("cntid")))))
        .set(QStringLiteral("CustId"),
             QVariant(names.id(Master::Account, r.value(QStringLiteral("CustId")))))
        .set(QStringLiteral("NatRmvId"),
             QVariant(names.id(Master::RemovalNature, r.value(QStringLiteral("NatRmvId")))))
        .set(QStringLiteral("CatId"),
             QVariant(names.id(Master::ConsigneeCategory, r.value(QStringLiteral("CatId")))))
        .set(QStringLiteral("LinkId"), QVariant(definitionOf(r.value(QStringLiteral("LinkId")))))
        .set(QStringLiteral("File1Id"), QVariant(0));
    // A column missing from the source table is skipped and not set to Null, so the new row simply
    // does not name it.
    for (const QString& c : kSpCopied)
        if (const int at = r.indexOf(c); at >= 0) more.set(c, r.value(at));
    // The same index serves the name and its width, so the loop runs by number and not over the
    // names.
    for (int i = 0; i < kSpTexts.size(); ++i) {
        const int at = r.indexOf(kSpTexts[i]);
        if (at >= 0) more.set(kSpTexts[i], cutText(r.value(at), spTextWidths()[i]));
    }
}

// Appends one line to doc.lines for each source row, in the same order and without leaving any
// out. mergeSpDocument depends on this when it pairs lines[i] with doc.lines[i] to record the new
// ids.
void TransactionMerge::fillSpLines(const QList<SourceRow>& lines, SpMerge mode, Document& doc) {
    MergeNames& names = *names_;
    // The lines are rows of one query: their columns are found once.
    const QList<int> copiedAt = placesOf(lines, kLineCopied);
    const QList<int> textsAt = placesOf(lines, kLineTexts);
    const QList<int> tradeCopiedAt = placesOf(lines, kTradeLineCopied);
    for (const SourceRow& l : lines) {
        DocumentLine line;
        line.prdId = names.id(Master::Product, l.value(QStringLiteral("PrdId")));
        // Quantity and rate pass through figure(), which makes a Null 0, as the amounts count it.
        // The columns of kLineCopied below keep a Null as Null.
        line.qty = figure(l, QStringLiteral("Qty"));
        line.qty1 = figure(l, QStringLiteral("Qty1"));
        line.unitId = names.id(Master::Unit, l.value(QStringLiteral("UnitId")));
        line.rate = figure(l, QStringLiteral("Rate"));
        RowValues& m = line.more;
        // Every line sets the same columns in the same order as the first.
        m = RowValues::alike(doc.lines.isEmpty() ? spLineShape_ : doc.lines.first().more);
        m.set(QStringLiteral("PackId"),
              QVariant(names.id(Master::Packing, l.value(QStringLiteral("PackId")))))
            .set(QStringLiteral("PGdnId"),
                 QVariant(names.id(Master::Godown, l.value(QStringLiteral("PGdnId")))));
        for (int i = 0; i < kLineCopied.size(); ++i)
            if (copiedAt[i] >= 0) m.set(kLineCopied[i], l.value(copiedAt[i]));
        // The remark is dropped for a quotation and kept in the other modes. The rest is cut to
        // the width found at the same index.
        for (int i = 0; i < kLineTexts.size(); ++i) {
            const QString& c = kLineTexts[i];
            if (textsAt[i] >= 0 && !(mode == SpMerge::Quotation && c == QLatin1String("DRemark")))
                m.set(c, cutText(l.value(textsAt[i]), lineTextWidths()[i]));
        }
        if (mode == SpMerge::Trade) {
            for (int i = 0; i < kTradeLineCopied.size(); ++i)
                if (tradeCopiedAt[i] >= 0) m.set(kTradeLineCopied[i], l.value(tradeCopiedAt[i]));
            m.set(QStringLiteral("Unit2Id"),
                  QVariant(names.id(Master::Unit, l.value(QStringLiteral("Unit2Id")))))
                .set(QStringLiteral("PrdId2"),
                     QVariant(names.id(Master::Product, l.value(QStringLiteral("PrdId2")))))
                .set(QStringLiteral("LnkSPDetId"),
                     QVariant(mergedLineIds_.value(mergedKey(l.value(QStringLiteral("LnkSPDetId"))),
                                                   0)));
        } else {
            m.set(QStringLiteral("SPDetExt"), QStringLiteral(""));
        }
        doc.lines << line;
    }
}

// Posts a trade document's accounts: it finds the accounts in force for kind and day, splits the
// amount by posting kind, posts it with the party's bill, and writes the resulting File1Id back.
// The SP row has to exist already, since h.spId is used in the update.
void TransactionMerge::postMergedBill(DocStore& store, const SourceRow& r,
                                      const QList<SourceRow>& lines, const DocumentHeader& h,
                                      const QString& docClass, Money amount, WriteResult& st) {
    const ClassPosting posting = postingOfClass(docClass);
    // Bills of one kind and day share the definition in force.
    const QString day = QString::number(h.docId) + u'|' + h.docDate.toString(Qt::ISODate);
    // A key looks like "12|2024-04-01": kind 12 on that day. The company and year are not part of
    // it, as both are the session's own and the same for each merged header.
    if (!accountsInForce_.contains(day)) {
        WriteResult read;
        accountsInForce_.insert(
            day, accountsInForce(session_.cnSet, h.newId, h.oldId, h.docId, h.docDate, read));
        if (!read) {
            // The entry was inserted before the read's outcome was known. Taking it out keeps
            // later bills of that kind and day from using the result of a failed read.
            accountsInForce_.remove(day);
            st.fail(read.error);
        }
    }
    const PostingAccounts accounts = accountsInForce_.value(day);
    BillParty party;
    party.group = h.grp1Id;
    party.billWise = keepsOpenItems(h.act1Id);
    // A Null or unreadable DueDays becomes 0, and qMax below stops a negative one from setting a
    // due date before the document: 1 April with 30 days falls due on 1 May, with -5 on 1 April
    // itself.
    const int dueDays = r.value(QStringLiteral("DueDays")).toInt();
    BillTies ties;
    // The round-up joins the amount only here, so an amount of 504.60 with RoundUp 0.40 posts a
    // net of 505.00 to the party.
    if (st)
        postBillAccounts(
            store, session_.cnMst, h, posting.side,
            mergedBillAmounts(h.docId, h.docDate, r, lines,
                              amount + Money::fromDouble(figure(r, QStringLiteral("RoundUp")))),
            accounts, posting.main, h.docDate.addDays(qMax(0, dueDays)), party, 0, true, today_,
            ties, st, {}, mergedText(r.value(QStringLiteral("DocRmk"))));
    // The ties are known only after the posting, when the header is already stored with File1Id 0,
    // hence a separate update of that one column.
    if (st)
        store.exec(QStringLiteral("UPDATE SP SET File1Id = ? WHERE SPId = ?"),
                   {QVariant(ties.file1Id), QVariant(h.spId)}, st);
}

// Carries one SP document over: check, read, translate, save, then stock, tie, offers, field
// values and accounts. It opens no transaction of its own; the caller must hold one and leave it
// uncommitted when false comes back, because rows may have been written by then.
bool TransactionMerge::mergeSpDocument(DocStore& store, const SourceRow& r, const QString& docClass,
                                       SpMerge mode) {
    bool exists = false;
    if (!existsInDestination(store, QStringLiteral("SP"), QStringLiteral("DocPref"), r, &exists))
        return false;
    // A document already present counts as success but leaves count_ and the maps of new ids as
    // they were.
    if (exists) return true;
    const long long sourceId = mergedKey(r.value(QStringLiteral("SPId")));
    const QList<SourceRow> lines = sourceLines(sourceId);
    if (!failure_.isEmpty()) return false;

    Document doc;
    DocumentHeader& h = doc.header;
    fillSpHeader(r, mode, h);
    fillSpLines(lines, mode, doc);
    // One test covers both fills above, and it comes before the save so that a header or line with
    // an untranslated master is not written.
    if (!names_->failure().isEmpty()) return fail(names_->failure());
    // Kept for the next document, whose header and first line start from these shapes through
    // RowValues::alike.
    spHeaderShape_ = h.more;
    if (!doc.lines.isEmpty()) spLineShape_ = doc.lines.first().more;

    // Saving fills in h.spId and each line's spDetId. The steps below use these ids, so none of
    // them can move ahead of it.
    WriteResult st = store.saveDocument(doc);
    if (!st) return failWith(st);
    ++count_;
    // Records where the document and its lines went, by source id. The entry is made for
    // quotations as well, since it stands before their early return.
    MergedLines& merged = mergedSp_[sourceId];
    merged.newId = h.spId;
    for (int i = 0; i < lines.size(); ++i) {
        const long long sourceLine = mergedKey(lines[i].value(QStringLiteral("SPDetId")));
        // Source numbers may have gaps, so each is mapped to its position from 1: lines numbered
        // 1, 3 and 4 become 1, 2 and 3.
        merged.srNo.insert(lines[i].value(QStringLiteral("SrNo")).toInt(), i + 1);
        merged.lineIds.insert(sourceLine, doc.lines[i].spDetId);
        mergedLineIds_.insert(sourceLine, doc.lines[i].spDetId);
    }
    if (mode == SpMerge::Quotation) return copyTerms(store, sourceId, h.spId);

    const Money amount = documentAmount(r, lines);
    // The status says that the document draws on a link. It is only noted here, with its new
    // header and amount; its consumption is not written in this method.
    if (h.sttsId == kStatusFromLink)
        consumers_ << Consumer{kLinkFamilyDocument, sourceId, h, amount};

    // Stock: always for a stock document, else as the document says.
    long long sf1Id = 0;
    const int module = moduleOfKind(h.docId);
    // Stock comes before the tie and the offers because both carry sf1Id. A document that does not
    // move stock passes 0 to them.
    if (mode == SpMerge::Stock || h.upStk == kMovesStock) sf1Id = writeMergedStock(store, doc, st);
    if (st) writeTie(store, module, h.spId, h.docDate, PostingEngine::Store, sf1Id, st);
    // A kind that is the base of no link definition offers nothing: asked once.
    if (st && !offersByKind_.contains(h.docId))
        offersByKind_.insert(h.docId,
                             !baseDefinitions(session_.cnMst, h.newId, h.docId, st).isEmpty());
    // value() gives false for a kind that is not in the map, so after a failed step nothing is
    // offered.
    if (st && offersByKind_.value(h.docId))
        offerMergedDocument(store, session_.cnMst, doc, sf1Id, amount, st);
    // An imported challan comes without its extra-field values.
    if (st && !importing_ && !copyFieldValues(store, sourceId, h.spId, QStringLiteral("1")))
        return false;
    // Accounts come last and for trade documents alone. As the steps above test st, a failure in
    // any of them also keeps the bill from being posted.
    if (st && mode == SpMerge::Trade) postMergedBill(store, r, lines, h, docClass, amount, st);
    if (!st) return failWith(st);
    return true;
}

// Copies a document's extra-field values under its new id, with the field's key translated.
// docType is part of the search because SpId alone does not say which sort of document a value
// belongs to; mergeSpDocument passes "1".
bool TransactionMerge::copyFieldValues(DocStore& store, long long sourceId, long long newId,
                                       const QString& docType) {
    const QList<SourceRow> values = sourceRecords(
        QStringLiteral("SELECT spFldId, SpFldVal FROM SpFldDet WHERE SPFldDocType = ? AND SpId = "
                       "? ORDER BY SpFldDetId"),
        {docType, sourceId});
    if (!failure_.isEmpty()) return false;
    // Most of the work is saved here for a document without values: no key is asked for and
    // nothing is written.
    if (values.isEmpty()) return true;
    WriteResult st;
    long long id = store.nextKey(QStringLiteral("SpFldDet"), QStringLiteral("SpFldDetId"), st);
    for (const SourceRow& v : values) {
        // Stops at the first failure, a failed nextKey included, and leaves the report to the
        // return below.
        if (!st) break;
        store.insertRow(
            QStringLiteral("SpFldDet"),
            {QStringLiteral("SpFldDetId"), QStringLiteral("SpId"), QStringLiteral("SPFldDocType"),
             QStringLiteral("spFldId"), QStringLiteral("SpFldVal")},
            {QVariant(id++), QVariant(newId), docType,
             QVariant(names_->id(Master::DocumentField, v.value(0))), v.value(1)},
            st);
    }
    return st ? true : failWith(st);
}

// Copies a quotation's terms. They are read in the order of their source ids and given rising new
// ids, so reading them by SPTermId gives the same order as in the source.
bool TransactionMerge::copyTerms(DocStore& store, long long sourceId, long long newId) {
    const QList<SourceRow> terms = sourceRecords(
        QStringLiteral("SELECT TermId, TermVal FROM SPTerm WHERE SPId = ? ORDER BY SPTermId"),
        {sourceId});
    if (!failure_.isEmpty()) return false;
    WriteResult st;
    // The key is asked for only when there is a term to write; the 0 is then never used, as the
    // loop has nothing to run over.
    long long id = terms.isEmpty()
                       ? 0
                       : store.nextKey(QStringLiteral("SPTerm"), QStringLiteral("SPTermId"), st);
    for (const SourceRow& t : terms) {
        if (!st) break;
        store.insertRow(QStringLiteral("SPTerm"),
                        {QStringLiteral("SPTermId"), QStringLiteral("SPId"),
                         QStringLiteral("TermId"), QStringLiteral("TermVal")},
                        {QVariant(id++), QVariant(newId),
                         QVariant(names_->id(Master::Term, t.value(0))), t.value(1)},
                        st);
    }
    return st ? true : failWith(st);
}

// Merges stock entries that have no SP document: SF1 headers and SF2 lines go over directly,
// without offers, ties or accounts. All of them share one transaction, so a failure at any entry
// leaves none of this list in the books.
bool TransactionMerge::mergeStockAdjustments(const QList<int>& kinds) {
    const QList<SourceRow> docs =
        sourceDocuments(QStringLiteral("SF1"), kinds, QStringLiteral("SF1Id"));
    if (!failure_.isEmpty()) return false;
    progress_.rows(docs.size());
    DocStore& store = docStoreOf(session_);
    Transaction t(store.db());
    if (!t.active()) return fail(t.error().description);
    MergeNames& names = *names_;
    for (const SourceRow& r : docs) {
        bool exists = false;
        if (!existsInDestination(store, QStringLiteral("SF1"), QStringLiteral("DocPrefix"), r,
                                 &exists))
            return false;
        // An entry already present is passed over, yet it still advances the progress, whose total
        // was set from all entries read.
        if (!exists) {
            const QList<SourceRow> lines = sourceRecords(
                QStringLiteral("SELECT * FROM SF2 WHERE SF1Id = ? ORDER BY SrNo, SF2Id"),
                {r.value(QStringLiteral("SF1Id"))});
            if (!failure_.isEmpty()) return false;
            WriteResult st;
            const long long sf1Id =
                store.nextKey(QStringLiteral("SF1"), QStringLiteral("SF1Id"), st);
            RowValues sf1;
            // The document's number, kind and date are taken as stored, while salesman, godown,
            // party and cost centre are translated. The status is set to normal whatever the
            // source row says.
            sf1.set(QStringLiteral("SF1Id"), QVariant(sf1Id))
                .set(QStringLiteral("DocPrefix"), mergedText(r.value(QStringLiteral("DocPrefix"))))
                .set(QStringLiteral("DocNo"), r.value(QStringLiteral("DocNo")))
                .set(QStringLiteral("NewId"), session_.intSelNewId)
                .set(QStringLiteral("OldId"), session_.intSelOldId)
                .set(QStringLiteral("LocId"), session_.intLocId)
                .set(QStringLiteral("SManId"),
                     QVariant(names.id(Master::Account, r.value(QStringLiteral("SManId")))))
                .set(QStringLiteral("GdnId"),
                     QVariant(names.id(Master::Godown, r.value(QStringLiteral("GdnId")))))
                .set(QStringLiteral("SttsId"), kStatusNormal)
                .set(QStringLiteral("DocId"), r.value(QStringLiteral("DocId")))
                .set(QStringLiteral("DocDate"), r.value(QStringLiteral("DocDate")))
                .set(QStringLiteral("PartyId"),
                     QVariant(names.id(Master::Account, r.value(QStringLiteral("PartyId")))))
                .set(QStringLiteral("LinkId"), r.value(QStringLiteral("LinkId")))
                .set(QStringLiteral("CostId"),
                     QVariant(names.id(Master::CostCentre, r.value(QStringLiteral("CostId")))))
                .set(QStringLiteral("UserId"), session_.intUserId)
                .set(QStringLiteral("SF1Ext"), QStringLiteral(""));
            if (st) store.insertRow(QStringLiteral("SF1"), sf1, st);
            long long sf2Id = store.nextKey(QStringLiteral("SF2"), QStringLiteral("SF2Id"), st);
            // Lines are numbered afresh from 1 in the order read: source numbers 2, 5 and 5 become
            // 1, 2 and 3, the equal ones in the order of their SF2Id.
            int srNo = 0;
            for (const SourceRow& l : lines) {
                if (!st) break;
                RowValues row;
                // Quantities and rates are copied without figure(), so a Null stays Null here,
                // unlike the lines built by fillSpLines.
                row.set(QStringLiteral("SF2Id"), QVariant(sf2Id++))
                    .set(QStringLiteral("SF1Id"), QVariant(sf1Id))
                    .set(QStringLiteral("PrdId"),
                         QVariant(names.id(Master::Product, l.value(QStringLiteral("PrdId")))))
                    .set(QStringLiteral("UnitId"),
                         QVariant(names.id(Master::Unit, l.value(QStringLiteral("UnitId")))))
                    .set(QStringLiteral("SrNo"), ++srNo)
                    .set(QStringLiteral("Qty"), l.value(QStringLiteral("Qty")))
                    .set(QStringLiteral("Rate"), l.value(QStringLiteral("Rate")))
                    .set(QStringLiteral("BasQty"), l.value(QStringLiteral("BasQty")))
                    .set(QStringLiteral("BasRate"), l.value(QStringLiteral("BasRate")))
                    .set(QStringLiteral("SF2Ext"), QStringLiteral(""))
                    .set(QStringLiteral("PGdnId"),
                         QVariant(names.id(Master::Godown, l.value(QStringLiteral("PGdnId")))));
                store.insertRow(QStringLiteral("SF2"), row, st);
            }
            if (!st) return failWith(st);
            // Tested after the rows are written, not before as in mergeSpDocument. That is enough
            // because the return leaves the transaction uncommitted, and the rows go with it.
            if (!names.failure().isEmpty()) return fail(names.failure());
            ++count_;
        }
        progress_.advanceRow();
    }
    if (!t.commit()) return fail(t.error().description);
    return true;
}

}  // namespace hal::transfer
