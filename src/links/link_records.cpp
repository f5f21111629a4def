/*
 * Keeps the link rows that tie a base document to the documents made from it. A saved base writes
 * an offer (LnkNew1 with LnkNew2 lines) for each definition that starts from its kind; a document
 * made from offers writes its consumption (LnkTrn1, an LnkTrn2 per offer, LnkTrn3 per line).
 * addLinkSteps hangs both on a save. What is left of an offer is not stored: GetPendLnkQty
 * computes it over the company's year files. The link writers report errors through a WriteResult
 * and undo nothing themselves, so they need a transaction around them; deleteDocument opens its
 * own.
 */
#include "links/link_records.h"

#include <algorithm>
#include <memory>

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include "core/dates.h"
#include "core/session.h"
#include "store/save_recipe.h"
#include "store/saved_document.h"

namespace hal {
namespace {

QVariant isoDate(const QDate& d) {
    return d.isValid() ? QVariant(IsoDateText(d)) : QVariant();
}

// Column names for offerValues, which must list its values in this same order; the two are joined
// by position alone.
const QStringList kOfferColumns = {
    QStringLiteral("NewId"),    QStringLiteral("OldId"),       QStringLiteral("LocId"),
    QStringLiteral("AgQDefId"), QStringLiteral("DocType"),     QStringLiteral("TrnId"),
    QStringLiteral("SF1Id"),    QStringLiteral("DocId"),       QStringLiteral("DocPref"),
    QStringLiteral("DocNo"),    QStringLiteral("DocDate"),     QStringLiteral("GrpId"),
    QStringLiteral("ActId"),    QStringLiteral("DocAmt"),      QStringLiteral("LnkNew1Ext"),
    QStringLiteral("UserId"),   QStringLiteral("LnkNew1FrDt"), QStringLiteral("LnkNew1ToDt")};

QVariantList offerValues(const LinkOffer& o) {
    // Without a given date the offer counts as written today, and writtenTo falls back to the same
    // day as writtenOn.
    const QDate on = o.writtenOn.isValid() ? o.writtenOn : QDate::currentDate();
    return {o.newId,
            o.oldId,
            o.locId,
            o.agQDefId,
            o.docType,
            o.trnId,
            o.sf1Id,
            o.docId,
            o.docPref,
            o.docNo,
            isoDate(o.docDate),
            o.grpId,
            o.actId,
            o.docAmt.toVariant(),
            QStringLiteral(""),  // an empty text, never Null
            o.userId,
            isoDate(on),
            isoDate(o.writtenTo.isValid() ? o.writtenTo : on)};
}

// The columns an LnkTrn2 row copies from the offer it consumed.
const QStringList kConsumedOfferColumns = {
    QStringLiteral("NewId"), QStringLiteral("OldId"),   QStringLiteral("AgQDefId"),
    QStringLiteral("LocId"), QStringLiteral("DocType"), QStringLiteral("TrnId"),
    QStringLiteral("SF1Id"), QStringLiteral("DocId"),   QStringLiteral("DocPref"),
    QStringLiteral("DocNo"), QStringLiteral("DocDate"), QStringLiteral("GrpId"),
    QStringLiteral("ActId"), QStringLiteral("DocAmt"),  QStringLiteral("UserId")};

bool writeLinkLines(DocStore& store, const QString& table, const QString& key,
                    const QStringList& parentColumns, const QVariantList& parentValues,
                    const QString& extColumn, const QList<LinkLine>& lines, WriteResult& st) {
    if (lines.isEmpty()) return st.ok;
    // The key is asked for once and counted up here: with 41 as the answer, three lines get 41, 42
    // and 43. That holds only while nothing else adds rows to the table before insertRows runs.
    long long id = store.nextKey(table, key, st);
    const QStringList cols =
        QStringList{key} + parentColumns +
        QStringList{QStringLiteral("SrNo"), QStringLiteral("PrdId"), QStringLiteral("Qty"),
                    QStringLiteral("Rate"), QStringLiteral("Amt"),   extColumn};
    // One flat list, row after row, in the order of cols: key, parent values, then the six line
    // fields. parentValues must match parentColumns in number and order, or the values shift under
    // the wrong columns.
    QVariantList values;
    values.reserve(lines.size() * cols.size());
    for (const LinkLine& l : lines) {
        values << id++;
        values += parentValues;
        values << l.srNo << l.prdId << l.qty << l.rate << l.amt
               << (l.ext.isNull() ? QStringLiteral("") : l.ext);
    }
    // Several lines to a statement.
    return store.insertRows(table, cols, values, st) && st.ok;
}

// Connections to the company's year files for one pending-quantity reading;
// the session's own year connection is used for its file, so that a save in
// progress sees what it has written.
class YearFiles {
  public:
    explicit YearFiles(const Session& s) : s_(s) {}
    // Closes just the connections opened here; the session's own is not in the list and stays
    // open.
    ~YearFiles() {
        for (const QString& name : opened_) closeDatabase(name);
    }
    // A file that cannot be opened adds its line to failures.
    QSqlDatabase open(int oldId, const QString& dbName, QString& failures) {
        const QString path = s_.yearFilePath(dbName);
        if (path.isEmpty()) {
            failures += dbName + QStringLiteral(": not a file name in the data folder.\n");
            return {};
        }
        // Canonical paths resolve links and relative parts, so two spellings of the same file
        // compare equal.
        if (s_.cnDat.isOpen() && !s_.strDatDbPath.isEmpty() &&
            QFileInfo(path).canonicalFilePath() == QFileInfo(s_.strDatDbPath).canonicalFilePath())
            return s_.cnDat;
        const QString name = s_.connectionName(QStringLiteral("PendLnk%1").arg(oldId));
        QSqlDatabase db = openDatabase(name, path, OpenMode::MustExist);
        // Noted even when the opening failed, so that the destructor lets go of the name as well.
        opened_ << name;
        if (!db.isOpen()) failures += QStringLiteral("%1: %2\n").arg(dbName, db.lastError().text());
        return db;
    }

  private:
    const Session& s_;
    QStringList opened_;
};

// A failed read adds its line to failures and counts nothing.
double sumOf(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
             QString& failures) {
    QSqlQuery q = runQuery(db, sql, values);
    if (!q.isActive()) {
        failures += q.lastError().text() + QLatin1Char('\n');
        return 0.0;
    }
    // Sum over no rows is Null in SQL, and a Null reads as 0.0 here.
    return q.next() ? q.value(0).toDouble() : 0.0;
}

}  // namespace

// Copies the header fields that an offer repeats. docType is not set here; offerLines gives it the
// family afterwards.
LinkOffer offerOf(const DocumentHeader& doc, long long agQDefId, long long sf1Id, Money docAmt) {
    LinkOffer o;
    o.agQDefId = agQDefId;
    o.trnId = doc.spId;
    o.sf1Id = sf1Id;
    o.newId = doc.newId;
    o.oldId = doc.oldId;
    o.locId = doc.locId;
    o.docId = doc.docId;
    o.docPref = doc.docPref;
    o.docNo = doc.docNo;
    o.docDate = doc.docDate;
    o.grpId = doc.grp1Id;
    o.actId = doc.act1Id;
    o.docAmt = docAmt;
    o.userId = doc.userId;
    return o;
}

LinkLine linkLineOf(const DocumentLine& line, int index) {
    LinkLine k;
    k.srNo = index + 1;
    k.prdId = line.prdId;
    // The quantity takes both qty and qty1, the amount qty alone: qty 10, qty1 2 and rate 5 give a
    // quantity of 12 and an amount of 50.
    k.qty = line.qty + line.qty1;
    k.rate = line.rate;
    k.amt = line.rate * line.qty;
    return k;
}

QList<LinkLine> linkLinesOf(const Document& doc) {
    QList<LinkLine> out;
    out.reserve(doc.lines.size());
    for (int i = 0; i < doc.lines.size(); ++i) out << linkLineOf(doc.lines[i], i);
    return out;
}

QList<long long> baseDefinitions(const QSqlDatabase& cnMst, int newId, int docId, WriteResult& st,
                                 const QString& family) {
    QList<long long> out;
    if (!st) return out;
    // Read on the masters connection's kept statement, straight through SQLite.
    RowWriter masters(cnMst);
    const QVariantList ids =
        masters.column(QStringLiteral("Select AgQDefId from AgQDef where NewId = ? And "
                                      "Trim(DocType1) = ? And DocId1 = ? Order By AgQDefId"),
                       {newId, family, docId}, st);
    for (const QVariant& id : ids) out << id.toLongLong();
    return out;
}

long long writeOffer(DocStore& store, const LinkOffer& offer, const QList<LinkLine>& lines,
                     WriteResult& st) {
    // An offer is known by its definition, family, TrnId, company and year. Saving the base again
    // finds that row and keeps its LnkNew1Id; a second row for the same base would add its
    // quantities to what is offered.
    auto found = store.firstRow(
        QStringLiteral("Select LnkNew1Id from LnkNew1 where AgQDefId = ? And DocType = ? And "
                       "TrnId = ? And NewId = ? And OldId = ? Order By LnkNew1Id"),
        {offer.agQDefId, offer.docType, offer.trnId, offer.newId, offer.oldId}, st);
    if (!st) return 0;
    long long id = 0;
    if (found) {
        id = (*found)[0].toLongLong();
        // kOfferColumns has no Carried, so an update leaves the stored value alone, while a new
        // offer starts at 0.
        store.updateRow(QStringLiteral("LnkNew1"), QStringLiteral("LnkNew1Id"), id, kOfferColumns,
                        offerValues(offer), st);
        // The old lines go and are written afresh below, so a line dropped from the document is
        // gone from the offer too.
        store.exec(QStringLiteral("Delete from LnkNew2 where LnkNew1Id = ?"), {id}, st);
    } else {
        id = store.nextKey(QStringLiteral("LnkNew1"), QStringLiteral("LnkNew1Id"), st);
        store.insertRow(QStringLiteral("LnkNew1"),
                        QStringList{QStringLiteral("LnkNew1Id")} + kOfferColumns +
                            QStringList{QStringLiteral("Carried")},
                        QVariantList{id} + offerValues(offer) + QVariantList{0}, st);
    }
    writeLinkLines(store, QStringLiteral("LnkNew2"), QStringLiteral("LnkNew2Id"),
                   {QStringLiteral("LnkNew1Id")}, {id}, QStringLiteral("LnkNew2Ext"), lines, st);
    return st ? id : 0;
}

namespace {

// One offer of `lines` per link definition whose base is the kind baseDocId;
// with `guarded`, refused first when the document was consumed and its
// kind's definitions forbid the edit.
bool offerLines(DocStore& store, const QSqlDatabase& cnMst, const DocumentHeader& doc,
                int baseDocId, bool guarded, const QList<LinkLine>& lines, long long sf1Id,
                Money docAmt, WriteResult& st, const QString& family = kLinkFamilyDocument) {
    if (guarded) {
        const QString refusal = consumedBaseRefusal(store, cnMst, doc, BaseChange::Edit, st);
        if (!refusal.isEmpty()) st.refuse(refusal);
    }
    if (!st) return false;
    const QList<long long> defs = baseDefinitions(cnMst, doc.newId, baseDocId, st, family);
    for (long long def : defs) {
        // Each definition gets a full offer of the same lines. Pending quantities are reckoned per
        // definition, so what is consumed under one does not lessen what another offers.
        LinkOffer offer = offerOf(doc, def, sf1Id, docAmt);
        offer.docType = family;
        if (!writeOffer(store, offer, lines, st)) return false;
    }
    return st.ok;
}

// The link lines `map` gives of the document's lines, and beside each the
// document line's entry of `perLine` (when given).
QList<LinkLine> mappedLinkLines(const Document& doc, const LinkMapping::Line& map,
                                const QList<long long>& perLine = {},
                                QList<long long>* kept = nullptr) {
    QList<LinkLine> out;
    for (int i = 0; i < doc.lines.size(); ++i) {
        // The mapping may drop a line by returning nothing. `kept` is filled in step with the
        // result so that both stay parallel: with three lines, the second dropped, and perLine 7,
        // 8, 9, it gets 7 and 9. A perLine shorter than the document gives 0 for the rest, which
        // consumedOffersOf reads as no offer.
        std::optional<LinkLine> l = map(doc.lines[i], i);
        if (!l) continue;
        out << *l;
        if (kept) *kept << perLine.value(i);
    }
    return out;
}

}  // namespace

bool offerDocument(DocStore& store, const QSqlDatabase& cnMst, const Document& doc, long long sf1Id,
                   Money docAmt, WriteResult& st) {
    return offerLines(store, cnMst, doc.header, doc.header.docId, true, linkLinesOf(doc), sf1Id,
                      docAmt, st);
}

long long consumptionHeaderOf(DocStore& store, const DocumentHeader& doc, WriteResult& st,
                              const QString& family) {
    auto row = store.firstRow(QStringLiteral("Select LnkTrn1Id from LnkTrn1 where DocType = ? "
                                             "And TrnId = ? And NewId = ? And OldId = ?"),
                              {family, doc.spId, doc.newId, doc.oldId}, st);
    // 0 stands for both no consumption and a failed read; st tells them apart.
    return row ? (*row)[0].toLongLong() : 0;
}

bool releaseConsumption(DocStore& store, const DocumentHeader& doc, WriteResult& st,
                        const QString& family) {
    // LnkTrn3 and LnkTrn2 are found through LnkTrn1, so the header has to go last; deleted first,
    // it would leave the subselect empty and the child rows behind.
    const QString own = QStringLiteral(
        "(Select LnkTrn1Id from LnkTrn1 where DocType = ? And TrnId = ? And NewId = ? And "
        "OldId = ?)");
    const QVariantList key = {family, doc.spId, doc.newId, doc.oldId};
    store.exec(QStringLiteral("Delete from LnkTrn3 where LnkTrn1Id In ") + own, key, st);
    store.exec(QStringLiteral("Delete from LnkTrn2 where LnkTrn1Id In ") + own, key, st);
    store.exec(QStringLiteral("Delete from LnkTrn1 where DocType = ? And TrnId = ? And "
                              "NewId = ? And OldId = ?"),
               key, st);
    return st.ok;
}

// Groups lines by the offer they were drawn from, in order of first appearance. For offers 7, 0,
// 9, 7 the first and fourth lines go to 7, the third to 9, and the second, drawn from no offer, is
// skipped. Lines past the end of offerOfLine are skipped as well.
QList<ConsumedOffer> consumedOffersOf(const QList<long long>& offerOfLine,
                                      const QList<LinkLine>& lines) {
    QList<ConsumedOffer> out;
    for (int i = 0; i < lines.size() && i < offerOfLine.size(); ++i) {
        const long long offer = offerOfLine[i];
        if (offer <= 0) continue;
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const ConsumedOffer& c) { return c.lnkNew1Id == offer; });
        if (it == out.end()) {
            // Appending may move the list's storage, so the iterator is taken again from the end.
            out << ConsumedOffer{offer, {}};
            it = out.end() - 1;
        }
        it->lines << lines[i];
    }
    return out;
}

long long writeConsumption(DocStore& store, const DocumentHeader& doc, long long agQDefId,
                           Money docAmt, const QList<ConsumedOffer>& consumed, WriteResult& st,
                           const QString& family) {
    // What the document consumed before is removed first, so a second save replaces its rows and
    // does not count them twice.
    if (!releaseConsumption(store, doc, st, family)) return 0;
    const long long trn1 =
        store.nextKey(QStringLiteral("LnkTrn1"), QStringLiteral("LnkTrn1Id"), st);
    store.insertRow(
        QStringLiteral("LnkTrn1"),
        {QStringLiteral("LnkTrn1Id"), QStringLiteral("NewId"), QStringLiteral("OldId"),
         QStringLiteral("LocId"), QStringLiteral("AgQDefId"), QStringLiteral("DocType"),
         QStringLiteral("TrnId"), QStringLiteral("DocId"), QStringLiteral("DocPref"),
         QStringLiteral("DocNo"), QStringLiteral("DocDate"), QStringLiteral("GrpId"),
         QStringLiteral("ActId"), QStringLiteral("DocAmt"), QStringLiteral("LnkTrn1Ext"),
         QStringLiteral("Carried"), QStringLiteral("UserId")},
        {trn1, doc.newId, doc.oldId, doc.locId, agQDefId, family, doc.spId, doc.docId, doc.docPref,
         doc.docNo, isoDate(doc.docDate), doc.grp1Id, doc.act1Id, docAmt.toVariant(),
         QStringLiteral(""), 0, doc.userId},
        st);
    // Built from kConsumedOfferColumns so that the row read can be spliced into the LnkTrn2 insert
    // as it stands. The copy carries the base document's identity, by which consumingDefinitions
    // and pendingLinkQty find it; the LnkNew1Id itself is not stored there.
    const QString copyOffer = QStringLiteral("Select ") +
                              kConsumedOfferColumns.join(QLatin1Char(',')) +
                              QStringLiteral(" from LnkNew1 where LnkNew1Id = ?");
    for (const ConsumedOffer& c : consumed) {
        auto offer = store.firstRow(copyOffer, {c.lnkNew1Id}, st);
        if (!st) return 0;
        if (!offer) {
            // The base document was deleted while this one was being entered.
            st.failDeleted();
            return 0;
        }
        const long long trn2 =
            store.nextKey(QStringLiteral("LnkTrn2"), QStringLiteral("LnkTrn2Id"), st);
        store.insertRow(QStringLiteral("LnkTrn2"),
                        QStringList{QStringLiteral("LnkTrn2Id"), QStringLiteral("LnkTrn1Id")} +
                            kConsumedOfferColumns + QStringList{QStringLiteral("LnkTrn2Ext")},
                        QVariantList{trn2, trn1} + *offer + QVariantList{QStringLiteral("")}, st);
        // Each consumed line belongs to the offer it was drawn from.
        writeLinkLines(store, QStringLiteral("LnkTrn3"), QStringLiteral("LnkTrn3Id"),
                       {QStringLiteral("LnkTrn2Id"), QStringLiteral("LnkTrn1Id")}, {trn2, trn1},
                       QStringLiteral("LnkTrn3Ext"), c.lines, st);
        if (!st) return 0;
    }
    // The status lives in SP, keyed by SPId, so the update is made for the document family alone.
    if (family == kLinkFamilyDocument)
        store.exec(QStringLiteral("Update SP Set SttsId = ? Where SPId = ?"),
                   {kStatusFromLink, doc.spId}, st);
    return st ? trn1 : 0;
}

QList<long long> consumingDefinitions(DocStore& store, int newId, int oldId, long long spId,
                                      WriteResult& st) {
    QList<long long> out;
    // TrnId in LnkTrn2 is the consumed base, not the consuming document, so this answers which
    // definitions used spId. An empty list means that none did or that the read failed, which st
    // tells.
    const QVariantList ids = store.column(
        QStringLiteral("Select Distinct AgQDefId from LnkTrn2 where DocType = '1' And TrnId = ? "
                       "And NewId = ? And OldId = ? Order By AgQDefId"),
        {spId, newId, oldId}, st);
    for (const QVariant& v : ids) out << v.toLongLong();
    return out;
}

QString consumedBaseRefusal(DocStore& store, const QSqlDatabase& cnMst, const DocumentHeader& doc,
                            BaseChange change, WriteResult& st) {
    if (!st || doc.spId == 0) return {};
    // Consumption is checked before the definitions are read: a base that nothing consumed may be
    // changed whatever BaseEdit says.
    if (consumingDefinitions(store, doc.newId, doc.oldId, doc.spId, st).isEmpty()) return {};
    if (!st) return {};
    return baseEditRefusal(cnMst, doc.newId, QStringLiteral("1"), doc.docId, change, st);
}

QString baseEditRefusal(const QSqlDatabase& cnMst, int newId, const QString& docType1, int docId1,
                        BaseChange change, WriteResult& st) {
    // Every definition of the kind decides, not only those that consumed it.
    QSqlQuery q = runQuery(cnMst,
                           QStringLiteral("Select BaseEdit from AgQDef where NewId = ? And "
                                          "Trim(DocType1) = ? And DocId1 = ? Order By AgQDefId"),
                           {newId, docType1, docId1});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cnMst));
        return {};
    }
    while (q.next()) {
        // 1 forbids deleting, 2 editing, 4 both; other values forbid nothing, nor does a Null or a
        // text that is no number, which reads as 0. One forbidding definition is enough: with 0
        // and 2 in the list an edit is refused and a delete goes through.
        const int baseEdit = q.value(0).toString().trimmed().toInt();
        if (change == BaseChange::Delete && (baseEdit == 1 || baseEdit == 4))
            return kLinkNoDeleteMessage;
        if (change == BaseChange::Edit && (baseEdit == 2 || baseEdit == 4))
            return kLinkNoEditMessage;
    }
    return {};
}

namespace {

// GetPendLnkQty, each failed read or year file adding its line to failures.
double pendingLinkQty(const Session& s, const PendingLinkQuery& q, QString& failures) {
    struct Year {
        int oldId;
        QString dbName;
    };
    QList<Year> years;
    {
        QSqlQuery y = runQuery(s.cnSys,
                               QStringLiteral("Select OldId, DbName from OldMst where NewId = ? "
                                              "Order By OldId"),
                               {q.newId});
        if (!y.isActive()) {
            failures += y.lastError().text() + QLatin1Char('\n');
            return 0.0;
        }
        while (y.next()) years << Year{y.value(0).toInt(), y.value(1).toString().trimmed()};
    }

    YearFiles files(s);
    QList<QSqlDatabase> dbs;
    // dbs runs parallel to years. A file that failed to open keeps its place as a closed
    // connection, which the loops below step over.
    for (const Year& y : years) dbs << files.open(y.oldId, y.dbName, failures);

    // The offer as the base year's file holds it; a carried copy in a later
    // file names the same base document.
    struct OfferKey {
        long long trnId;
        QString docType;
        QString docDate;
    };
    QList<OfferKey> keys;
    double offered = 0.0;
    // The date bound compares stored texts, which works because ISO dates sort in calendar order.
    // The stored prefix is trimmed, put in capitals and read as '' when Null, so normalizedPrefix
    // has to bring the argument to the same form.
    const QString offerSql = QStringLiteral(
        "Select LnkNew1Id, TrnId, Trim(UCase(DocType)), DocDate from LnkNew1 where NewId = ? "
        "And OldId = ? And AgQDefId = ? And ActId = ? And DocId = ? And DocNo = ? And "
        "Trim(UCase(Coalesce(DocPref,''))) = ? And DocDate <= ? Order By LnkNew1Id");
    const QVariantList offerArgs = {q.newId,
                                    q.oldId,
                                    q.agQDefId,
                                    q.actId,
                                    q.docId,
                                    q.docNo,
                                    normalizedPrefix(q.docPref),
                                    isoDate(q.docDate)};
    for (int i = 0; i < years.size(); ++i) {
        if (!dbs[i].isOpen()) continue;
        QSqlQuery o = runQuery(dbs[i], offerSql, offerArgs);
        if (!o.isActive()) {
            failures += o.lastError().text() + QLatin1Char('\n');
            continue;
        }
        while (o.next()) {
            OfferKey k{o.value(1).toLongLong(), o.value(2).toString(), o.value(3).toString()};
            // A carried copy repeats the same three values. Listed twice, its key would count the
            // same consumption twice in the loop over keys below.
            bool known = false;
            for (const OfferKey& e : keys)
                known = known ||
                        (e.trnId == k.trnId && e.docType == k.docType && e.docDate == k.docDate);
            if (!known) keys << k;
            // Quantities are counted in the base year's file only, since a carried copy would add
            // the offer again. With 100 offered, 30 consumed in the first year's file and 20 in
            // the next, the result is 100 - 50 = 50.
            if (years[i].oldId == q.oldId)
                offered += sumOf(dbs[i],
                                 QStringLiteral("Select Sum(Qty) from LnkNew2 where LnkNew1Id = ? "
                                                "And PrdId = ?"),
                                 {o.value(0), q.prdId}, failures);
        }
    }

    // Consumption rows copy the offer's company and year, so rows of another
    // year's document that happens to have the same id do not count.
    double consumed = 0.0;
    const QString consumedSql = QStringLiteral(
        "Select Sum(LnkTrn3.Qty) from LnkTrn1 Inner Join LnkTrn2 On LnkTrn2.LnkTrn1Id = "
        "LnkTrn1.LnkTrn1Id Inner Join LnkTrn3 On LnkTrn3.LnkTrn2Id = LnkTrn2.LnkTrn2Id where "
        "LnkTrn2.NewId = ? And LnkTrn2.OldId = ? And LnkTrn2.AgQDefId = ? And LnkTrn2.TrnId = ? "
        "And Trim(UCase(LnkTrn2.DocType)) = ? And LnkTrn1.DocDate >= ? And LnkTrn3.PrdId = ?");
    // Unlike the offered quantity, consumption is summed over each file that opened, because a
    // later year's documents can draw on this year's offer.
    for (int i = 0; i < years.size(); ++i) {
        if (!dbs[i].isOpen()) continue;
        for (const OfferKey& k : keys)
            consumed += sumOf(
                dbs[i], consumedSql,
                {q.newId, q.oldId, q.agQDefId, k.trnId, k.docType, k.docDate, q.prdId}, failures);
    }
    // The handles are let go before `files` closes its connections; Qt warns when a connection is
    // removed while a QSqlDatabase still refers to it.
    dbs.clear();
    return offered - consumed;
}

}  // namespace

double GetPendLnkQty(const Session& s, const PendingLinkQuery& q, WriteResult& st) {
    QString failures;
    const double pending = pendingLinkQty(s, q, failures);
    // The figure is still returned although st is refused, so the caller must look at st before
    // using it.
    if (!failures.isEmpty()) st.refuse(failures);
    return pending;
}

double GetPendLnkQty(const Session& s, const PendingLinkQuery& q) {
    // Failures are gathered and dropped; a caller that has to know whether the files were read
    // takes the overload with st.
    QString failures;
    return pendingLinkQty(s, q, failures);
}

WriteResult deleteDocument(DocStore& store, const QSqlDatabase& cnMst, long long spId) {
    WriteResult st;
    // The check and the deletion share one transaction, so a refusal or a failed step leaves the
    // document as it was.
    Transaction t(store.db());
    if (!t.active()) {
        st.fail(t.error());
        return st;
    }
    // Only the fields that consumedBaseRefusal looks at are filled in. When no row is found the
    // check is skipped and the id goes to deleteDocumentChain as it is.
    auto row = store.firstRow(QStringLiteral("Select DocId, NewId, OldId from SP where SPId = ?"),
                              {spId}, st);
    if (st && row) {
        DocumentHeader doc;
        doc.spId = spId;
        doc.docId = (*row)[0].toInt();
        doc.newId = (*row)[1].toInt();
        doc.oldId = (*row)[2].toInt();
        const QString refusal = consumedBaseRefusal(store, cnMst, doc, BaseChange::Delete, st);
        if (!refusal.isEmpty()) st.refuse(refusal);
    }
    if (st) st = store.deleteDocumentChain(spId);
    if (!st) return st;  // the transaction rolls back as it goes
    if (!t.commit()) st.fail(t.error());
    return st;
}

WriteResult deleteDocument(const YearContext& session, long long spId) {
    return deleteDocument(docStoreOf(session), session.cnMst, spId);
}

void addLinkSteps(SaveRecipe& recipe, DocStore& store, const QSqlDatabase& cnMst,
                  DocumentSave& save, LinkMapping mapping) {
    // Both steps hold the mapping through one shared pointer, so it lives as long as they do.
    // `store` and `save` are captured by reference: they must outlive the run, and the steps see
    // the ids and amounts that save holds by then, not those of now.
    auto m = std::make_shared<const LinkMapping>(std::move(mapping));
    if (m->offers)
        recipe.add(SaveStage::Links, [&store, cnMst, &save, m](WriteResult& st) {
            const DocumentHeader& dh = save.doc.header;
            // baseDocId overrides the document's own kind when it is above 0, and offeredInstead
            // replaces the mapped lines altogether. The returned bool is not needed, as a failure
            // is in st.
            offerLines(
                store, cnMst, dh, m->baseDocId > 0 ? m->baseDocId : dh.docId, m->guardConsumedBase,
                m->offeredInstead ? *m->offeredInstead : mappedLinkLines(save.doc, m->offered),
                save.sf1Id, save.net, st, m->family);
        });
    if (!m->consumes) return;
    recipe.add(
        SaveStage::Links,
        [&store, &save, m](WriteResult& st) {
            QList<long long> sources;
            // Without a mapping of its own, consumption uses the one for offers. `sources` comes
            // back parallel to the lines, as consumedOffersOf needs it.
            const QList<LinkLine> lines = mappedLinkLines(
                save.doc, m->consumed ? m->consumed : m->offered, m->offerOfLine, &sources);
            const QList<ConsumedOffer> offers = consumedOffersOf(sources, lines);
            // The mapping's own check sees the grouped offers before a row is written and can stop
            // the step through st.
            if (m->checkSources) m->checkSources(offers, st);
            if (!st) return;
            save.lnkTrn1Id = writeConsumption(store, save.doc.header, m->agQDefId, save.net, offers,
                                              st, m->family);
        },
        m->consumptionLabel);
}

DocumentIds savedDocumentIds(DocStore& store, const DocumentHeader& dh, WriteResult& st) {
    const SavedTies ties = savedTies(store, dh.docId, dh.spId, st);
    DocumentIds ids;
    ids.spId = dh.spId;
    ids.acMdlDefMId = ties.acMdlDefMId;
    ids.file1Id = ties.file1Id;
    ids.stkMdlDefMId = ties.stkMdlDefMId;
    ids.sf1Id = ties.sf1Id;
    ids.lnkTrn1Id = consumptionHeaderOf(store, dh, st);
    ids.act1Id = dh.act1Id;
    ids.sttsId = dh.sttsId.trimmed().isEmpty() ? kStatusNormal : dh.sttsId.trimmed();
    return ids;
}

}  // namespace hal
