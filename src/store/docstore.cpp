#include "store/docstore.h"

#include <QSqlError>
#include <QSqlRecord>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/year_context.h"
#include "store/in_place.h"
#include "store/postings.h"

namespace hal {
namespace {

// Header columns the store writes from DocumentHeader's own members.
const QStringList kHeaderColumns = {
    QStringLiteral("DocId"),  QStringLiteral("NewId"),   QStringLiteral("OldId"),
    QStringLiteral("LocId"),  QStringLiteral("SttsId"),  QStringLiteral("DocPref"),
    QStringLiteral("DocNo"),  QStringLiteral("DocDate"), QStringLiteral("Grp1Id"),
    QStringLiteral("Act1Id"), QStringLiteral("Grp2Id"),  QStringLiteral("Act2Id"),
    QStringLiteral("UpStk"),  QStringLiteral("UserId")};

const QStringList kLineColumns = {QStringLiteral("SPDetId"), QStringLiteral("SPId"),
                                  QStringLiteral("SrNo"),    QStringLiteral("PrdId"),
                                  QStringLiteral("Qty"),     QStringLiteral("Qty1"),
                                  QStringLiteral("UnitId"),  QStringLiteral("Rate")};

QDate dateOf(const QVariant& v) {
    if (v.isNull()) return {};
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QVariantList headerValues(const DocumentHeader& h) {
    return {h.docId,  h.newId,   h.oldId,  h.locId,
            h.sttsId, h.docPref, h.docNo,  isoDateOrNull(h.docDate),
            h.grp1Id, h.act1Id,  h.grp2Id, h.act2Id,
            h.upStk,  h.userId};
}

bool isOneOf(const QString& name, const QStringList& list) {
    return list.contains(name, Qt::CaseInsensitive);
}

// The members a loaded row fills, by lower-case column name, in the order
// of their numbers; columns named further on are not read, and all others go
// to the row's `more` values.
enum HeaderField {
    hSpId,
    hDocId,
    hNewId,
    hOldId,
    hLocId,
    hSttsId,
    hDocPref,
    hDocNo,
    hDocDate,
    hGrp1Id,
    hAct1Id,
    hGrp2Id,
    hAct2Id,
    hUpStk,
    hUserId
};
const QStringList kHeaderFields = {
    QStringLiteral("spid"),    QStringLiteral("docid"),  QStringLiteral("newid"),
    QStringLiteral("oldid"),   QStringLiteral("locid"),  QStringLiteral("sttsid"),
    QStringLiteral("docpref"), QStringLiteral("docno"),  QStringLiteral("docdate"),
    QStringLiteral("grp1id"),  QStringLiteral("act1id"), QStringLiteral("grp2id"),
    QStringLiteral("act2id"),  QStringLiteral("upstk"),  QStringLiteral("userid")};

enum LineField { lSpDetId, lPrdId, lQty, lQty1, lUnitId, lRate, lSrNo, lSkipped };
const QStringList kLineFields = {QStringLiteral("spdetid"), QStringLiteral("prdid"),
                                 QStringLiteral("qty"),     QStringLiteral("qty1"),
                                 QStringLiteral("unitid"),  QStringLiteral("rate"),
                                 QStringLiteral("srno"),    QStringLiteral("spid")};

}  // namespace

QString normalizedPrefix(const QString& prefix) {
    // Blanks only, as the stored prefixes are compared with Trim().
    int b = 0, e = prefix.size();
    while (b < e && prefix[b] == QLatin1Char(' ')) ++b;
    while (e > b && prefix[e - 1] == QLatin1Char(' ')) --e;
    // Never a null text: that would be bound as Null and match no prefix.
    const QString out = prefix.mid(b, e - b).toUpper();
    return out.isNull() ? QStringLiteral("") : out;
}

// --- DocStore

DocStore::DocStore(const QSqlDatabase& cnDat) : RowWriter(cnDat) {}

void DocStore::structureChanged() {
    headerMap_.reset();
    lineMap_.reset();
}

// --- numbering

// Both read along indexes of the year file's declaration (SP_KindDate,
// SP_Series and SP_WidePrefix); their expressions are written here as there.

QString DocStore::proposedPrefix(int newId, int oldId, int docId, WriteResult& st) {
    return GetSqlText(db(),
                      QStringLiteral("Select DocPref from SP where NewId = ? And OldId = ? And "
                                     "DocId = ? Order By DocDate Desc, SPId Desc Limit 1"),
                      {newId, oldId, docId}, st);
}

long long DocStore::nextDocNo(int newId, int oldId, int docId, const QString& prefix,
                              WriteResult& st) {
    // SQLite's upper() folds ASCII letters only, the prefix as typed is
    // folded in full (normalizedPrefix). Prefixes of ASCII letters compare
    // along SP_Series; a stored prefix with other letters ("ñ" of "Ñ") is
    // compared in full among the few that SP_WidePrefix holds.
    const QString sql = QStringLiteral(
        "Select Max(DocNo) from ("
        "Select Max(DocNo) As DocNo from SP where NewId = ? And OldId = ? And DocId = ? And "
        "upper(trim(coalesce(DocPref,''))) = ? "
        "Union All "
        "Select Max(DocNo) from SP where NewId = ? And OldId = ? And DocId = ? And "
        "length(DocPref) <> length(cast(DocPref as blob)) And Trim(UCase(DocPref)) = ?)");
    const QString series = normalizedPrefix(prefix);
    return nextId(sql, {newId, oldId, docId, series, newId, oldId, docId, series}, st);
}

// --- saving

namespace {

// The header's columns and values as the store writes them; false, with the
// failure in st, when `more` names a column the header sets itself.
bool headerRowOf(const RowWriter& w, const DocumentHeader& h, QStringList& cols, QVariantList& vals,
                 WriteResult& st) {
    for (const QString& c : h.more.columns()) {
        if (isOneOf(c, kHeaderColumns) ||
            c.compare(QStringLiteral("SPId"), Qt::CaseInsensitive) == 0) {
            st.fail(w.errorOf(QStringLiteral("SP.%1 is set through the header itself.").arg(c)));
            return false;
        }
    }
    cols = kHeaderColumns + h.more.columns();
    vals = headerValues(h) + h.more.values();
    return true;
}

// False, with the failure in st, when a line's `more` names a column the
// line sets itself.
bool checkLineColumns(const RowWriter& w, const QStringList& extra, WriteResult& st) {
    for (const QString& c : extra) {
        if (isOneOf(c, kLineColumns)) {
            st.fail(w.errorOf(QStringLiteral("SPDet.%1 is set through the line itself.").arg(c)));
            return false;
        }
    }
    return true;
}

// A line's values after its key and document, as kLineColumns and its
// `more` columns name them; `position` its place in the document, from 0.
void appendLineValues(const DocumentLine& line, qsizetype position, QVariantList& values) {
    values << (line.srNo > 0 ? line.srNo : int(position) + 1) << line.prdId << line.qty << line.qty1
           << line.unitId << line.rate;
    values += line.more.values();
}

// Deletes the document's lines with their satellites.
bool deleteLines(DocStore& store, long long spId, WriteResult& st) {
    // Line satellites keyed by the old line ids would point at nothing.
    if (store.hasTable(QStringLiteral("SPDetQty")))
        store.exec(QStringLiteral("Delete from SPDetQty where SpDetId In "
                                  "(Select SPDetId from SPDet where SPId = ?)"),
                   {spId}, st);
    if (store.hasTable(QStringLiteral("SPPrdDet")))
        store.exec(QStringLiteral("Delete from SPPrdDet where SPId = ?"), {spId}, st);
    return store.exec(QStringLiteral("Delete from SPDet where SPDet.SPId = ?"), {spId}, st);
}

// Writes the document's lines under new ids, setting each line's spDetId.
bool insertLines(DocStore& store, Document& doc, WriteResult& st) {
    if (doc.lines.isEmpty()) return st.ok;
    long long lineId = store.nextKey(QStringLiteral("SPDet"), QStringLiteral("SPDetId"), st);
    if (!st) return false;
    // Lines that fill the same columns go in together, several to a statement.
    for (qsizetype first = 0; first < doc.lines.size();) {
        const QStringList& extra = doc.lines[first].more.columns();
        if (!checkLineColumns(store, extra, st)) return false;
        qsizetype end = first;
        QVariantList values;
        for (; end < doc.lines.size() && doc.lines[end].more.columns() == extra; ++end) {
            DocumentLine& line = doc.lines[end];
            line.spDetId = lineId++;
            values << line.spDetId << doc.header.spId;
            appendLineValues(line, end, values);
        }
        if (!store.insertRows(QStringLiteral("SPDet"), kLineColumns + extra, values, st))
            return false;
        first = end;
    }
    return true;
}

}  // namespace

WriteResult DocStore::saveDocument(Document& doc) {
    WriteResult st;
    DocumentHeader& h = doc.header;
    QStringList cols;
    QVariantList vals;
    if (!headerRowOf(*this, h, cols, vals, st)) return st;

    if (h.spId == 0) {
        long long id = nextKey(QStringLiteral("SP"), QStringLiteral("SPId"), st);
        if (!st) return st;
        if (!insertRow(QStringLiteral("SP"), QStringList{QStringLiteral("SPId")} + cols,
                       QVariantList{id} + vals, st))
            return st;
        h.spId = id;
    } else {
        int n = 0;
        if (!updateRow(QStringLiteral("SP"), QStringLiteral("SPId"), h.spId, cols, vals, st, &n))
            return st;
        if (n == 0) {
            st.failDeleted();
            return st;
        }
        if (!deleteLines(*this, h.spId, st)) return st;
    }
    insertLines(*this, doc, st);
    return st;
}

WriteResult rewriteDocumentInPlace(DocStore& store, Document& doc) {
    WriteResult st;
    DocumentHeader& h = doc.header;
    QStringList cols;
    QVariantList vals;
    if (!headerRowOf(store, h, cols, vals, st)) return st;
    bool found = false;
    if (!updateChangedColumns(store, QStringLiteral("SP"), QStringLiteral("SPId"), h.spId, cols,
                              vals, st, &found))
        return st;
    if (!found) {
        st.failDeleted();
        return st;
    }
    // Lines keep their places only when they all fill the same columns.
    const QStringList extra =
        doc.lines.isEmpty() ? QStringList() : doc.lines.first().more.columns();
    for (const DocumentLine& line : std::as_const(doc.lines)) {
        if (line.more.columns() != extra) {
            if (deleteLines(store, h.spId, st)) insertLines(store, doc, st);
            return st;
        }
    }
    if (!checkLineColumns(store, extra, st)) return st;
    QVariantList values;
    for (qsizetype i = 0; i < doc.lines.size(); ++i) appendLineValues(doc.lines[i], i, values);
    QList<long long> keys, gone;
    if (!rewriteRowsInPlace(store, QStringLiteral("SPDet"), QStringLiteral("SPDetId"),
                            QStringLiteral("SPId"), h.spId, kLineColumns.mid(2) + extra, values, st,
                            &keys, &gone))
        return st;
    for (qsizetype i = 0; i < doc.lines.size(); ++i) doc.lines[i].spDetId = keys[i];
    // The satellites of the lines that went; kept lines keep theirs.
    if (!gone.isEmpty() && store.hasTable(QStringLiteral("SPDetQty")))
        for (const long long id : gone)
            store.exec(QStringLiteral("Delete from SPDetQty where SpDetId = ?"), {id}, st);
    return st;
}

DocStore::ColumnMap DocStore::columnMapOf(const QString& table, const QStringList& members) {
    ColumnMap map;
    const QSqlRecord record = db().record(table);
    QStringList names;
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        const int member = int(members.indexOf(name.toLower()));
        map.fields << member;
        if (member < 0) map.moreNames << name;
        names << QLatin1Char('"') + name + QLatin1Char('"');
    }
    map.columns = names.join(QStringLiteral(", "));
    return map;
}

std::optional<Document> DocStore::loadDocument(long long spId) {
    // The columns are named, not "Select *": a statement prepared before
    // another copy added a column still reads what it read before (Qt keeps
    // the count of a statement's columns). The header's first column is the
    // structure's version; after a change the maps and statements are made
    // afresh and the header is read again.
    WriteResult st;
    QSqlQuery* q = nullptr;
    for (int attempt = 0; attempt < 2 && !q; ++attempt) {
        if (!headerMap_) headerMap_ = columnMapOf(QStringLiteral("SP"), kHeaderFields);
        if (headerMap_->fields.isEmpty()) return std::nullopt;
        st = WriteResult();
        q = run(QStringLiteral("Select (Select schema_version from pragma_schema_version), ") +
                    headerMap_->columns + QStringLiteral(" from SP where SPId = ?"),
                {spId}, st);
        if (!q) {
            checkStructure();  // a column dropped or renamed meanwhile
            continue;
        }
        if (!q->next()) {
            q->finish();
            return std::nullopt;
        }
        const qlonglong version = q->value(0).toLongLong();
        if (version != knownStructure()) {
            q->finish();
            q = nullptr;
            noteStructure(version);
        }
    }
    if (!q) return std::nullopt;
    Document doc;
    DocumentHeader& h = doc.header;
    h.more.columns_ = headerMap_->moreNames;
    h.more.values_.reserve(headerMap_->moreNames.size());
    for (int i = 0; i < headerMap_->fields.size(); ++i) {
        const QVariant v = q->value(i + 1);
        switch (headerMap_->fields[i]) {
            case hSpId:
                h.spId = v.toLongLong();
                break;
            case hDocId:
                h.docId = v.toInt();
                break;
            case hNewId:
                h.newId = v.toInt();
                break;
            case hOldId:
                h.oldId = v.toInt();
                break;
            case hLocId:
                h.locId = v.toInt();
                break;
            case hSttsId:
                h.sttsId = v.toString();
                break;
            case hDocPref:
                h.docPref = v.toString();
                break;
            case hDocNo:
                h.docNo = v.toLongLong();
                break;
            case hDocDate:
                h.docDate = dateOf(v);
                break;
            case hGrp1Id:
                h.grp1Id = v.toLongLong();
                break;
            case hAct1Id:
                h.act1Id = v.toLongLong();
                break;
            case hGrp2Id:
                h.grp2Id = v.toLongLong();
                break;
            case hAct2Id:
                h.act2Id = v.toLongLong();
                break;
            case hUpStk:
                h.upStk = v.toString();
                break;
            case hUserId:
                h.userId = v.toInt();
                break;
            default:
                h.more.values_ << v;
                break;
        }
    }
    q->finish();

    // A document whose lines cannot be read is not handed out: saved again,
    // it would lose them.
    if (!lineMap_) lineMap_ = columnMapOf(QStringLiteral("SPDet"), kLineFields);
    QSqlQuery* l = run(QStringLiteral("Select ") + lineMap_->columns +
                           QStringLiteral(" from SPDet where SPId = ? Order By SrNo"),
                       {spId}, st);
    if (!l) return std::nullopt;
    while (l->next()) {
        DocumentLine line;
        line.more.columns_ = lineMap_->moreNames;
        line.more.values_.reserve(lineMap_->moreNames.size());
        for (int i = 0; i < lineMap_->fields.size(); ++i) {
            const int field = lineMap_->fields[i];
            if (field >= lSkipped) continue;
            const QVariant v = l->value(i);
            switch (field) {
                case lSpDetId:
                    line.spDetId = v.toLongLong();
                    break;
                case lPrdId:
                    line.prdId = v.toLongLong();
                    break;
                case lQty:
                    line.qty = v.toDouble();
                    break;
                case lQty1:
                    line.qty1 = v.toDouble();
                    break;
                case lUnitId:
                    line.unitId = v.toLongLong();
                    break;
                case lRate:
                    line.rate = v.toDouble();
                    break;
                case lSrNo:
                    line.srNo = v.toInt();
                    break;
                default:
                    line.more.values_ << v;
                    break;
            }
        }
        doc.lines << line;
    }
    l->finish();
    return doc;
}

// --- deletion

WriteResult DocStore::deleteDocumentChain(long long spId) {
    WriteResult st;
    auto row =
        firstRow(QStringLiteral("Select DocId, NewId, OldId from SP where SPId = ?"), {spId}, st);
    if (!st) return st;
    if (!row) {
        st.failDeleted();
        return st;
    }
    QSet<long long> done;
    deleteChainOf(spId, (*row)[0].toInt(), (*row)[1].toInt(), (*row)[2].toInt(), done, st);
    return st;
}

bool DocStore::deleteChainOf(long long spId, int docId, int newId, int oldId, QSet<long long>& done,
                             WriteResult& st) {
    if (done.contains(spId)) return st.ok;  // a generated document reached twice
    done.insert(spId);
    auto del = [&](const QString& table, const QString& sql, const QVariantList& values) {
        // A table this file does not have holds nothing of the document.
        if (st.ok && hasTable(table)) exec(sql, values, st);
    };

    // Lines with their satellites, the header, the header's satellites.
    del(QStringLiteral("SPDetQty"),
        QStringLiteral(
            "Delete from SPDetQty where SpDetId In (Select SPDetId from SPDet where SPId = ?)"),
        {spId});
    del(QStringLiteral("SPPrdDet"), QStringLiteral("Delete from SPPrdDet where SPId = ?"), {spId});
    del(QStringLiteral("SPDet"), QStringLiteral("Delete from SPDet where SPId = ?"), {spId});
    del(QStringLiteral("SP"), QStringLiteral("Delete from SP where SPId = ?"), {spId});
    del(QStringLiteral("SP1"), QStringLiteral("Delete from SP1 where SPId = ?"), {spId});
    del(QStringLiteral("SPTerm"), QStringLiteral("Delete from SPTerm where SPId = ?"), {spId});
    del(QStringLiteral("SpFldDet"),
        QStringLiteral("Delete from SpFldDet where SpId = ? And SPFldDocType = '1'"), {spId});
    del(QStringLiteral("SPBOCI"), QStringLiteral("Delete from SPBOCI where SPid = ?"), {spId});

    // Postings and their ties.
    const int mdlId = moduleOfKind(docId);
    for (PostingEngine e :
         {PostingEngine::Store, PostingEngine::WorkInProcess, PostingEngine::Accounts})
        if (st.ok) removePosting(*this, e, spId, docId, st);
    del(QStringLiteral("MdlsDefM"),
        QStringLiteral("Delete from MdlsDefM where MdlId = ? And MdlFrTrnId = ?"), {mdlId, spId});

    del(QStringLiteral("EX1"), QStringLiteral("Delete from EX1 where ExTrnId = ? And ExDocId = ?"),
        {spId, docId});

    // Offers the document made and what it consumed.
    del(QStringLiteral("LnkNew2"),
        QStringLiteral("Delete from LnkNew2 where LnkNew1Id In (Select LnkNew1Id from LnkNew1 "
                       "where DocType = '1' And TrnId = ? And NewId = ? And OldId = ?)"),
        {spId, newId, oldId});
    del(QStringLiteral("LnkNew1"),
        QStringLiteral(
            "Delete from LnkNew1 where DocType = '1' And TrnId = ? And NewId = ? And OldId = ?"),
        {spId, newId, oldId});
    const QString ownTrn1 = QStringLiteral(
        "(Select LnkTrn1Id from LnkTrn1 where DocType = '1' And TrnId = ? And NewId = ? And OldId "
        "= ?)");
    del(QStringLiteral("LnkTrn3"),
        QStringLiteral("Delete from LnkTrn3 where LnkTrn1Id In ") + ownTrn1, {spId, newId, oldId});
    del(QStringLiteral("LnkTrn2"),
        QStringLiteral("Delete from LnkTrn2 where LnkTrn1Id In ") + ownTrn1, {spId, newId, oldId});
    del(QStringLiteral("LnkTrn1"),
        QStringLiteral(
            "Delete from LnkTrn1 where DocType = '1' And TrnId = ? And NewId = ? And OldId = ?"),
        {spId, newId, oldId});

    if (!st.ok || !hasTable(QStringLiteral("System"))) return st.ok;
    // The document's own System row, when the program generated it.
    exec(QStringLiteral("Delete from System where DstType = '1' And DstId = ? And DstDocId = ?"),
         {spId, docId}, st);
    // The documents and vouchers generated from it.
    QSqlQuery gen = runQuery(db(),
                             QStringLiteral("Select SystemId, DstType, DstId, DstDocId from System "
                                            "where ScrType = '1' And ScrId = ? And ScrDocId = ?"),
                             {spId, docId});
    if (!gen.isActive()) {
        st.fail(DbError::from(gen.lastError(), db()));
        return false;
    }
    struct Generated {
        long long systemId;
        QString type;
        long long id;
        int docId;
    };
    QList<Generated> list;
    while (gen.next())
        list << Generated{gen.value(0).toLongLong(), gen.value(1).toString().trimmed(),
                          gen.value(2).toLongLong(), gen.value(3).toInt()};
    gen.finish();
    for (const Generated& g : list) {
        if (g.type == kFamilyDocument) {
            deleteChainOf(g.id, g.docId, newId, oldId, done, st);
        } else if (g.type == kFamilyVoucher) {
            // Only the program's own voucher that the row still names: a
            // voucher typed since under a reused id is not the document's.
            auto own = firstRow(QStringLiteral("Select File1Id from File1 where File1Id = ? And "
                                               "Trim(DocId) = ? And DocPref = ?"),
                                {g.id, QString::number(g.docId), kAutoPrefix}, st);
            if (st && own) deleteVoucher(*this, g.id, st);
        }
        exec(QStringLiteral("Delete from System where SystemId = ?"), {g.systemId}, st);
        if (!st) return false;
    }
    return st.ok;
}

namespace {

// The session's keeping of its year connection's store.
struct KeptDocStore : YearConnectionKeep {
    explicit KeptDocStore(const QSqlDatabase& cnDat) : store(cnDat) {}
    DocStore store;
};

}  // namespace

DocStore& docStoreOf(const YearContext& year) {
    auto* kept = dynamic_cast<KeptDocStore*>(year.yearKeep());
    // cnDat opened again (or by a test, on another file) has another driver.
    if (!kept || kept->store.db().driver() != year.cnDat.driver()) {
        auto made = std::make_unique<KeptDocStore>(year.cnDat);
        kept = made.get();
        year.setYearKeep(std::move(made));
    }
    return kept->store;
}

}  // namespace hal
