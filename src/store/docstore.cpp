#include "store/docstore.h"

#include <QSqlError>
#include <QSqlRecord>

#include "store/postings.h"
#include "core/query.h"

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

QVariant isoDate(const QDate& d) {
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

QDate dateOf(const QVariant& v) {
    if (v.isNull()) return {};
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QVariantList headerValues(const DocumentHeader& h) {
    return {
        h.docId,  h.newId,  h.oldId,  h.locId,  h.sttsId, h.docPref, h.docNo, isoDate(h.docDate),
        h.grp1Id, h.act1Id, h.grp2Id, h.act2Id, h.upStk,  h.userId};
}

bool isOneOf(const QString& name, const QStringList& list) {
    return list.contains(name, Qt::CaseInsensitive);
}

}  // namespace

QString normalizedPrefix(const QString& prefix) {
    // Blanks only, as the stored prefixes are compared with Trim().
    int b = 0, e = prefix.size();
    while (b < e && prefix[b] == QLatin1Char(' ')) ++b;
    while (e > b && prefix[e - 1] == QLatin1Char(' ')) --e;
    return prefix.mid(b, e - b).toUpper();
}

DocStore::DocStore(const QSqlDatabase& cnDat) : RowWriter(cnDat) {}

// --- numbering

QString DocStore::proposedPrefix(int newId, int oldId, int docId) {
    return GetSqlText(db(),
                      QStringLiteral("Select DocPref from SP where NewId = ? And OldId = ? And "
                                     "DocId = ? Order By DocDate Desc, SPId Desc Limit 1"),
                      {newId, oldId, docId});
}

long long DocStore::nextDocNo(int newId, int oldId, int docId, const QString& prefix,
                              WriteResult& st) {
    return nextId(QStringLiteral("Select Max(DocNo) from SP where NewId = ? And OldId = ? And "
                                 "DocId = ? And Trim(UCase(Coalesce(DocPref,''))) = ?"),
                  {newId, oldId, docId, normalizedPrefix(prefix)}, st);
}

// --- saving

WriteResult DocStore::saveDocument(Document& doc) {
    WriteResult st;
    DocumentHeader& h = doc.header;
    for (const QString& c : h.more.columns()) {
        if (isOneOf(c, kHeaderColumns) ||
            c.compare(QStringLiteral("SPId"), Qt::CaseInsensitive) == 0) {
            st.fail(errorOf(QStringLiteral("SP.%1 is set through the header itself.").arg(c)));
            return st;
        }
    }
    QStringList cols = kHeaderColumns + h.more.columns();
    QVariantList vals = headerValues(h) + h.more.values();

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
        // Line satellites keyed by the old line ids would point at nothing.
        if (hasTable(QStringLiteral("SPDetQty")))
            exec(QStringLiteral("Delete from SPDetQty where SpDetId In "
                                "(Select SPDetId from SPDet where SPId = ?)"),
                 {h.spId}, st);
        if (hasTable(QStringLiteral("SPPrdDet")))
            exec(QStringLiteral("Delete from SPPrdDet where SPId = ?"), {h.spId}, st);
        exec(QStringLiteral("Delete from SPDet where SPDet.SPId = ?"), {h.spId}, st);
        if (!st) return st;
    }

    if (doc.lines.isEmpty()) return st;
    long long lineId = nextKey(QStringLiteral("SPDet"), QStringLiteral("SPDetId"), st);
    if (!st) return st;
    int srNo = 0;
    QString sql;
    const QStringList* sqlColumns = nullptr;  // the extra columns sql was built for
    for (DocumentLine& line : doc.lines) {
        ++srNo;
        if (!sqlColumns || *sqlColumns != line.more.columns()) {
            for (const QString& c : line.more.columns()) {
                if (isOneOf(c, kLineColumns)) {
                    st.fail(
                        errorOf(QStringLiteral("SPDet.%1 is set through the line itself.").arg(c)));
                    return st;
                }
            }
            sql = insertSql(QStringLiteral("SPDet"), kLineColumns + line.more.columns(), st);
            if (!st) return st;
            sqlColumns = &line.more.columns();
        }
        if (!exec(sql,
                  QVariantList{lineId, h.spId, srNo, line.prdId, line.qty, line.qty1, line.unitId,
                               line.rate} +
                      line.more.values(),
                  st))
            return st;
        line.spDetId = lineId++;
    }
    return st;
}

std::optional<Document> DocStore::loadDocument(long long spId) {
    QSqlQuery q = runQuery(db(), QStringLiteral("Select * from SP where SPId = ?"), {spId});
    if (!q.isActive() || !q.next()) return std::nullopt;
    Document doc;
    DocumentHeader& h = doc.header;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i);
        const QVariant v = q.value(i);
        const QString k = name.toLower();
        if (k == QLatin1String("spid"))
            h.spId = v.toLongLong();
        else if (k == QLatin1String("docid"))
            h.docId = v.toInt();
        else if (k == QLatin1String("newid"))
            h.newId = v.toInt();
        else if (k == QLatin1String("oldid"))
            h.oldId = v.toInt();
        else if (k == QLatin1String("locid"))
            h.locId = v.toInt();
        else if (k == QLatin1String("sttsid"))
            h.sttsId = v.toString();
        else if (k == QLatin1String("docpref"))
            h.docPref = v.toString();
        else if (k == QLatin1String("docno"))
            h.docNo = v.toLongLong();
        else if (k == QLatin1String("docdate"))
            h.docDate = dateOf(v);
        else if (k == QLatin1String("grp1id"))
            h.grp1Id = v.toLongLong();
        else if (k == QLatin1String("act1id"))
            h.act1Id = v.toLongLong();
        else if (k == QLatin1String("grp2id"))
            h.grp2Id = v.toLongLong();
        else if (k == QLatin1String("act2id"))
            h.act2Id = v.toLongLong();
        else if (k == QLatin1String("upstk"))
            h.upStk = v.toString();
        else if (k == QLatin1String("userid"))
            h.userId = v.toInt();
        else
            h.more.set(name, v);
    }
    QSqlQuery l =
        runQuery(db(), QStringLiteral("Select * from SPDet where SPId = ? Order By SrNo"), {spId});
    while (l.next()) {
        DocumentLine line;
        const QSqlRecord lr = l.record();
        for (int i = 0; i < lr.count(); ++i) {
            const QString name = lr.fieldName(i);
            const QVariant v = l.value(i);
            const QString k = name.toLower();
            if (k == QLatin1String("spdetid"))
                line.spDetId = v.toLongLong();
            else if (k == QLatin1String("prdid"))
                line.prdId = v.toLongLong();
            else if (k == QLatin1String("qty"))
                line.qty = v.toDouble();
            else if (k == QLatin1String("qty1"))
                line.qty1 = v.toDouble();
            else if (k == QLatin1String("unitid"))
                line.unitId = v.toLongLong();
            else if (k == QLatin1String("rate"))
                line.rate = v.toDouble();
            else if (k == QLatin1String("spid") || k == QLatin1String("srno"))
                continue;
            else
                line.more.set(name, v);
        }
        doc.lines << line;
    }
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
            deleteVoucher(*this, g.id, st);
        }
        exec(QStringLiteral("Delete from System where SystemId = ?"), {g.systemId}, st);
        if (!st) return false;
    }
    return st.ok;
}

}  // namespace hal
