/*
 * Converts stored column values and master rows into what a loaded document shows. The typed
 * readers of SavedValues fetch a column through value() and pass it to readSavedValue, so a type
 * converts alike everywhere. SavedLineMasters looks up names in the masters database, and
 * savedTies gathers the ids tying the document to its postings.
 */
#include "store/saved_document.h"

#include "core/query.h"
#include "core/row_writer.h"
#include "store/docstore.h"
#include "store/postings.h"

namespace hal {

QVariant SavedValues::value(const char* column) const {
    return values_.value(QString::fromLatin1(column));
}

namespace {
// T picks the readSavedValue overload. A missing column arrives as an invalid QVariant and reads
// like Null: empty text, 0 or an invalid date.
template <class T>
T savedAs(const QVariant& v) {
    T member{};
    readSavedValue(v, member);
    return member;
}
}  // namespace

QString SavedValues::text(const char* column) const {
    return savedAs<QString>(value(column));
}

double SavedValues::number(const char* column) const {
    return savedAs<double>(value(column));
}

Money SavedValues::money(const char* column) const {
    return savedAs<Money>(value(column));
}

QDate SavedValues::date(const char* column) const {
    return savedAs<QDate>(value(column));
}

long long SavedValues::id(const char* column) const {
    return savedAs<long long>(value(column));
}

SavedLineMasters::SavedLineMasters(const QSqlDatabase& cnMst, WriteResult& notes)
    : cnMst_(cnMst), notes_(notes), product_(cnMst) {
    product_.prepare(
        QStringLiteral("Select PrdCode, PrdName, PrdIdMark, PrdExt1 from PrdMst "
                       "where PrdId = ?"));
}

SavedProduct SavedLineMasters::product(long long prdId) {
    SavedProduct p;
    if (prdId == kChallanLineProduct) {
        p.name = kChallanLineName;
        return p;
    }
    product_.bindValue(0, prdId);
    if (product_.exec() && product_.next()) {
        p.code = product_.value(0).toString();
        p.name = product_.value(1).toString();
        p.hsn = product_.value(2).toString();
        const QString ext1 = product_.value(3).toString();
        // mid() counts from 0: "0023" gives 2 quantity and 3 rate decimals. A text too short gives
        // 0.
        p.qtyDecimals = ext1.mid(2, 1).toInt();
        p.rateDecimals = ext1.mid(3, 1).toInt();
    }
    // Releases the read cursor, so the prepared statement can be bound again for the next line.
    product_.finish();
    return p;
}

QString SavedLineMasters::unitName(long long unitId) {
    const QString sql = QStringLiteral("Select UnitSName from UnitMst where UnitId = ?");
    return GetSqlTextNoted(cnMst_, sql, {unitId}, notes_);
}

SavedTies savedTies(DocStore& store, int docId, long long spId, WriteResult& st) {
    SavedTies t;
    const int module = moduleOfKind(docId);
    // The two lookups are independent: a document tied to one engine keeps 0 in the other pair.
    if (auto tie = findTie(store, module, PostingEngine::Accounts, spId, st)) {
        t.acMdlDefMId = tie->mdlDefMId;
        t.file1Id = tie->engineHeaderId;
    }
    if (auto tie = findTie(store, module, PostingEngine::Store, spId, st)) {
        t.stkMdlDefMId = tie->mdlDefMId;
        t.sf1Id = tie->engineHeaderId;
    }
    return t;
}

}  // namespace hal
