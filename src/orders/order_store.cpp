/*
 * Finds, guards, numbers, deletes and reads back the orders of the company year selected in the
 * session. Look-ups by prefix and number lead to an order id, and the guards, the delete and
 * loadOrder work from that id. Prefix searches share byPrefix, whose bound values must be laid out
 * to match its two arms. Guards turn a failed read into a refusal, while the other reads report
 * through the caller's WriteResult. The steps that take a RowWriter run inside a transaction the
 * caller has opened, as deleteOrder does for its own.
 */
#include "orders/order_store.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "links/link_guards.h"
#include "links/link_records.h"
#include "orders/order_kind.h"
#include "platform/database.h"
#include "platform/raw_rows.h"
#include "store/docstore.h"

namespace hal::orders {

namespace {

// An order of the prefix, along SPOrd_Series and SPOrd_WidePrefix: the
// prefixes SQLite's upper() folds, then those with letters beyond ASCII,
// compared in full. `tail` ends both arms (a number, the order of the rows).
QString byPrefix(const QString& select, const QString& tail) {
    // The second arm picks rows whose character count differs from their byte count: "é1" has 2
    // characters but 3 bytes, and upper() leaves its é small, so the first arm misses it for "É1".
    // A null prefix is matched as '' by the first arm and drops out of the second, where the
    // comparison yields null. Each arm takes year, old id, kind and prefix, then whatever the tail
    // binds, so a caller binds the whole set twice.
    return select +
           QStringLiteral(
               " from SPOrd where NewId = ? And OldId = ? And DocId = ? And "
               "upper(trim(coalesce(DocPref,''))) = ?") +
           tail + QStringLiteral(" Union All ") + select +
           QStringLiteral(
               " from SPOrd where NewId = ? And OldId = ? And DocId = ? And "
               "length(DocPref) <> length(cast(DocPref as blob)) And "
               "Trim(UCase(DocPref)) = ?") +
           tail;
}

// Builds the values for byPrefix's two arms, with `more` standing for the placeholders of the
// tail. Without it there are 8 values; with {number} there are 10, the number coming fifth and
// tenth. A new placeholder in the tail needs its value in `more`, at the same position.
QVariantList prefixValues(const Session& s, int docId, const QString& prefix,
                          const QVariantList& more = {}) {
    // The statement folds only the stored side, so the bound prefix must arrive already
    // normalized.
    const QString series = normalizedPrefix(prefix);
    QVariantList v = {s.intSelNewId, s.intSelOldId, docId, series};
    v << more << s.intSelNewId << s.intSelOldId << docId << series << more;
    return v;
}

// Names SPOrd from inside the subselect, so it can only be appended to a where clause whose from
// is SPOrd itself, as in the arms of byPrefix, and not to a select wrapped around them.
const QString kHasLines =
    QStringLiteral(" And Exists (Select 1 from SPOrdDet where SPOrdDet.SPOrdId = SPOrd.SPOrdId)");

// False means either no row or a failed read. A caller that acts on false has to look at st before
// it takes the answer as "none".
bool exists(Session& s, const QString& sql, const QVariantList& values, WriteResult& st) {
    DocStore& store = docStoreOf(s);
    const auto row = store.firstRow(sql, values, st);
    return st && row.has_value();
}

// Lets a guard refuse when it could not find out: the user sees the read's own message and the
// edit or delete does not go ahead.
std::optional<Refusal> failedRead(const WriteResult& st) {
    return Refusal{UserMessage{st.message(), kTitleInformation, MsgIcon::Information}};
}

// A guard's refusal under the orders' validation title.
Refusal orderRefused(const QString& text, MsgIcon icon = MsgIcon::Information) {
    return Refusal{UserMessage{text, QStringLiteral("Validation Message"), icon}};
}

// Works in two steps: a consumption row in the year's file shows that something was taken from the
// order, and only then is the link definition asked whether that forbids the change. An order
// nobody consumed passes without the masters file being read.
std::optional<Refusal> consumedRefusal(Session& s, int docId, long long id, BaseChange change,
                                       WriteResult& st) {
    const bool consumed =
        exists(s,
               QStringLiteral("Select LnkTrn2Id from LnkTrn2 where DocType = ? And TrnId = ? And "
                              "NewId = ? And OldId = ?"),
               {kOrderLinkType, id, s.intSelNewId, s.intSelOldId}, st);
    if (!st) return failedRead(st);
    if (!consumed) return std::nullopt;
    // An empty text means the definition allows the change even though the order is consumed. It
    // could also come with a failed read, so st is tested before the text.
    const QString text = baseEditRefusal(s.cnMst, s.intSelNewId, kOrderLinkType, docId, change, st);
    if (!st) return failedRead(st);
    if (text.isEmpty()) return std::nullopt;
    return orderRefused(text,
                        change == BaseChange::Delete ? MsgIcon::Critical : MsgIcon::Information);
}

// Only sales orders are amended: an amendment row never holds back a
// purchase order.
bool amended(Session& s, int docId, long long id, WriteResult& st) {
    // The kind is tested first, so for a purchase order the amendment table is not read and st
    // cannot fail here.
    return docId == kSalesOrder &&
           exists(s, QStringLiteral("Select SPOAId from SPOA where SPOrdId = ?"), {id}, st);
}

// An id of 0 or less is an order not yet saved: it has no schedule, and no statement is run for
// it.
bool scheduled(Session& s, long long id, WriteResult& st) {
    return id > 0 &&
           exists(s, QStringLiteral("Select SPOrdSchId from SPOrdSch where SPOrdId = ?"), {id}, st);
}

}  // namespace

// Among orders of the same newest date the one with the highest SPOrdId, the last added, gives the
// prefix.
QString proposedOrderPrefix(Session& s, int docId, WriteResult& st) {
    return GetSqlText(s.cnDat,
                      QStringLiteral("Select DocPref from SPOrd where NewId = ? And OldId = ? And "
                                     "DocId = ? Order By DocDate Desc, SPOrdId Desc Limit 1"),
                      {s.intSelNewId, s.intSelOldId, docId}, st);
}

// Each arm yields one row, its own maximum or null, and the outer Max ignores the null: arms of 41
// and null give 41, so the next number is 42. The alias DocNo is needed because the outer select
// reads the column by that name. Headers without lines count here too, so their numbers are not
// proposed again.
long long nextOrderNo(Session& s, int docId, const QString& prefix, WriteResult& st) {
    const QString sql = QStringLiteral("Select Max(DocNo) from (") +
                        byPrefix(QStringLiteral("Select Max(DocNo) As DocNo"), {}) +
                        QStringLiteral(")");
    return GetNextId(s.cnDat, sql, st, {}, prefixValues(s, docId, prefix));
}

// The tail adds the number and the lines test to both arms, which is why the number goes through
// prefixValues. Min always brings back a single row and settles on the oldest id if several orders
// carry the same prefix and number.
long long findOrder(Session& s, int docId, const QString& prefix, long long number,
                    WriteResult& st) {
    const QString sql =
        QStringLiteral("Select Min(SPOrdId) from (") +
        byPrefix(QStringLiteral("Select SPOrdId"), QStringLiteral(" And DocNo = ?") + kHasLines) +
        QStringLiteral(")");
    return static_cast<long long>(
        GetSqlNumber(s.cnDat, sql, prefixValues(s, docId, prefix, {number}), st));
}

// Compares the joined text, so the border between prefix and number is lost: "AB12" fits prefix AB
// with number 12 as well as prefix AB1 with number 2. The lowest SPOrdId wins. Only the ends are
// trimmed; blanks inside the text must match the stored ones.
long long findOrderByFullNumber(Session& s, int docId, const QString& text, WriteResult& st) {
    return static_cast<long long>(GetSqlNumber(
        s.cnDat,
        QStringLiteral("Select SPOrdId from SPOrd where NewId = ? And OldId = ? And DocId = ? And "
                       "Trim(UCase(coalesce(DocPref,'') || DocNo)) = ?") +
            kHasLines + QStringLiteral(" Order By SPOrdId Limit 1"),
        {s.intSelNewId, s.intSelOldId, docId, text.trimmed().toUpper()}, st));
}

QList<long long> orderSeries(Session& s, int docId, const QString& prefix, WriteResult& st) {
    QList<long long> out;
    QString sql;
    QVariantList values;
    // A blank prefix lifts the filter, so orders of every prefix come in one series. It does not
    // mean the orders stored without a prefix.
    if (prefix.trimmed().isEmpty()) {
        sql = QStringLiteral(
                  "Select SPOrdId from SPOrd where NewId = ? And OldId = ? And DocId = ?") +
              kHasLines + QStringLiteral(" Order By SPOrdId");
        values = {s.intSelNewId, s.intSelOldId, docId};
    } else {
        // The sort stands outside the union because it has to run over the rows of both arms
        // together.
        sql = QStringLiteral("Select SPOrdId from (") +
              byPrefix(QStringLiteral("Select SPOrdId"), kHasLines) +
              QStringLiteral(") Order By SPOrdId");
        values = prefixValues(s, docId, prefix);
    }
    for (const QVariant& v : docStoreOf(s).column(sql, values, st)) out << v.toLongLong();
    return out;
}

// The status is the one the caller passes in, not read again here, so it must be the order's
// stored status. It is checked first since it needs no statement.
std::optional<Refusal> orderEditRefusal(Session& s, int docId, long long id,
                                        const QString& sttsId) {
    if (sttsId.trimmed() == kStatusFromLink) return orderRefused(kLinkedNoEditMessage);
    WriteResult st;
    if (amended(s, docId, id, st))
        return orderRefused(QStringLiteral("Can't Edit. Amendment found for this order."));
    // amended answers false after a failed read, so without this test an unreadable amendment
    // table would pass for "not amended". The same test follows each check in orderDeleteRefusal.
    if (!st) return failedRead(st);
    return consumedRefusal(s, docId, id, BaseChange::Edit, st);
}

// A schedule blocks a delete but not an edit, which is why orderEditRefusal has no such check.
std::optional<Refusal> orderDeleteRefusal(Session& s, int docId, long long id) {
    WriteResult st;
    if (scheduled(s, id, st))
        return orderRefused(QStringLiteral("Can't Delete. Schedule is defined for this order."),
                            MsgIcon::Critical);
    if (!st) return failedRead(st);
    if (amended(s, docId, id, st))
        return orderRefused(QStringLiteral("Can't Delete. Amendment found for this order."));
    if (!st) return failedRead(st);
    return consumedRefusal(s, docId, id, BaseChange::Delete, st);
}

// The bare presence of a consumption row or a schedule is enough. Unlike consumedRefusal it does
// not ask the link definition, so an order may be open to editing and still be tied.
bool orderTied(Session& s, long long id) {
    WriteResult st;
    return exists(s,
                  QStringLiteral("Select LnkTrn2Id from LnkTrn2 where DocType = ? And TrnId = ? "
                                 "And NewId = ? And OldId = ?"),
                  {kOrderLinkType, id, s.intSelNewId, s.intSelOldId}, st) ||
           scheduled(s, id, st);
}

// Reads through the transaction's writer, so it also sees rows the same transaction has already
// written. With 12 typed, held by another order, and 40 the highest number of the prefix, the
// result is 41: gaps below the highest are not filled. After a failed read the returned number
// means nothing until st is checked.
long long freeOrderNo(RowWriter& w, int newId, int oldId, int docId, const QString& prefix,
                      long long typed, WriteResult& st) {
    const QString series = normalizedPrefix(prefix);
    // The same layout as prefixValues, built from plain ids because no session is at hand here.
    auto values = [&](const QVariantList& more) {
        return QVariantList{newId, oldId, docId, series} + more +
               QVariantList{newId, oldId, docId, series} + more;
    };
    // No test for lines here, unlike findOrder: a header without lines still occupies its number.
    const auto taken =
        w.firstRow(byPrefix(QStringLiteral("Select SPOrdId"), QStringLiteral(" And DocNo = ?")),
                   values({typed}), st);
    if (!st || !taken) return typed;
    const auto last = w.firstRow(QStringLiteral("Select Max(DocNo) from (") +
                                     byPrefix(QStringLiteral("Select Max(DocNo) As DocNo"), {}) +
                                     QStringLiteral(")"),
                                 values({}), st);
    return (last ? (*last)[0].toLongLong() : 0) + 1;
}

void removeOrderOffers(RowWriter& w, const QList<long long>& definitions, long long id, int newId,
                       int oldId, WriteResult& st, const QString& family) {
    for (long long def : definitions) {
        const QVariantList key = {def, family, id, newId, oldId};
        // The offered lines go first. They are found only through their LnkNew1 rows, so deleting
        // those first would leave the lines behind with nothing to reach them by.
        w.exec(QStringLiteral("Delete from LnkNew2 where LnkNew1Id In (Select LnkNew1Id from "
                              "LnkNew1 where AgQDefId = ? And DocType = ? And TrnId = ? And "
                              "NewId = ? And OldId = ?)"),
               key, st);
        w.exec(QStringLiteral("Delete from LnkNew1 where AgQDefId = ? And DocType = ? And TrnId "
                              "= ? And NewId = ? And OldId = ?"),
               key, st);
    }
}

// Takes the movements one by one, so an entry goes only with its last movement. If entry 7 holds
// movements 21 and 22, deleting 21 leaves the entry standing and deleting 22 removes it.
void removeRegisterMovements(RowWriter& w, const QList<long long>& moveIds, WriteResult& st) {
    for (long long move : moveIds) {
        // The entry's id must be read before the movement is deleted, since the movement row is
        // the only place it is taken from.
        const auto entry = w.firstRow(
            QStringLiteral("Select PrdEntId from PrdEntDet where PrdEntDetId = ?"), {move}, st);
        w.exec(QStringLiteral("Delete from PrdEntDet where PrdEntDetId = ?"), {move}, st);
        // Without a known entry there is nothing to tidy up: the movement was already gone, or a
        // statement failed.
        if (!st || !entry) continue;
        w.exec(QStringLiteral("Delete from PrdEnt where PrdEntId = ? And Not Exists (Select 1 "
                              "from PrdEntDet where PrdEntDet.PrdEntId = PrdEnt.PrdEntId)"),
               {(*entry)[0]}, st);
    }
}

// The prefix is compared trimmed but in its exact case, unlike the series look-ups, so callers
// should pass it as stored. deleteOrder takes it from the order's header.
QList<long long> orderMovements(RowWriter& w, int docId, long long id, const QString& prefix,
                                long long number, WriteResult& st) {
    QList<long long> out;
    for (const QVariant& v :
         w.column(QStringLiteral("Select PrdEntDetId from PrdEntDet where DocId = ? And SPId = ? "
                                 "And Trim(coalesce(DocPref,'')) = ? And DocNo = ? Order By "
                                 "PrdEntDetId"),
                  {docId, id, prefix.trimmed(), number}, st))
        out << v.toLongLong();
    return out;
}

WriteResult deleteOrder(Session& s, int docId, long long id) {
    // The link definitions lie in the masters file: read before the year
    // file's transaction starts.
    WriteResult read;
    const QList<long long> definitions =
        baseDefinitions(s.cnMst, s.intSelNewId, docId, read, kOrderLinkType);
    // Leaving here means nothing has been deleted yet. Going on with an incomplete list of
    // definitions would leave offers of the order behind.
    if (!read) return read;
    return writeInTransaction(s.cnDat, [&](RowWriter& w, WriteResult& st) {
        // The header has to be read before it is deleted: its status decides about the consumption
        // rows, and its prefix and number identify the register movements. If there is no header,
        // the movements are skipped and the deletes by id still run.
        const auto header = w.firstRow(
            QStringLiteral("Select SttsId, DocPref, DocNo from SPOrd where SPOrdId = ?"), {id}, st);
        const bool linked = header && (*header)[0].toString().trimmed() == kStatusFromLink;
        if (header)
            removeRegisterMovements(w,
                                    orderMovements(w, docId, id, (*header)[1].toString(),
                                                   (*header)[2].toLongLong(), st),
                                    st);
        w.exec(QStringLiteral("Delete from SPOrd where SPOrdId = ?"), {id}, st);
        w.exec(QStringLiteral("Delete from SPOrdDet where SPOrdId = ?"), {id}, st);
        w.exec(QStringLiteral("Delete from SPOrdTerm where SPOrdId = ?"), {id}, st);
        w.exec(QStringLiteral("Delete from SpFldDet where SPFldDocType = ? And SpId = ?"),
               {kOrderFieldType, id}, st);
        removeOrderOffers(w, definitions, id, s.intSelNewId, s.intSelOldId, st);
        // Only an order made from links has consumption rows of its own; for others the work ends
        // here.
        if (!linked) return;
        const QString own = QStringLiteral(
            "(Select LnkTrn1Id from LnkTrn1 where DocType = ? And TrnId = ? And NewId = ? And "
            "OldId = ?)");
        const QVariantList key = {kOrderLinkType, id, s.intSelNewId, s.intSelOldId};
        // LnkTrn1 must stay last, because the subselect that picks the rows of all three tables
        // reads it.
        for (const char* table : {"LnkTrn3", "LnkTrn2", "LnkTrn1"})
            w.exec(QStringLiteral("Delete from %1 where LnkTrn1Id In ").arg(QLatin1String(table)) +
                       own,
                   key, st);
    });
}

namespace {

// A saved order's header: the order's own members, and the stored columns
// some of them are worked out from.
struct OrderHeaderRow {
    // A reference, so the column map fills the caller's order directly; the order has to outlive
    // this row.
    StoredOrder& order;
    QString openMark;   // OrdIsOpen
    QVariant ext1;      // the chapter when stored
    QString chapterNo;  // else ChptNo
};

// Where an order keeps its header and lines.
struct OrderColumnMap {
    // Lines with the same SrNo fall back to SPOrdDetId, which keeps their order the same at each
    // reading.
    static constexpr DocumentTables tables{"SPOrd", "SPOrdId", "SPOrdDet", "SrNo, SPOrdDetId"};
    template <class Each>
    static void header(OrderHeaderRow& r, Each&& each) {
        // orderSelects and loadOrder both go through this map, so a column added here reaches the
        // statement and the reading together. SPOrdId is not among the columns; loadOrder sets the
        // id itself.
        StoredOrder& o = r.order;
        each("DocId", o.docId);
        eachNumberColumn(each, o.docPref, o.docNo, o.docDate);
        each("ActId", o.actId);
        each("cntid", o.cntId);
        each("CustId", o.custId);
        each("IdMark1", o.jobWork);
        each("IdMark2", o.color);
        each("OrdType", o.ordType);
        each("EffDate", o.effDate);
        each("ETRate", o.etRate);
        each("ETVal", o.etVal);
        each("DocAmt", o.docAmt);
        each("DocRmk", o.remarks);
        each("SttsId", o.sttsId);
        // These go to the row and not the order, since loadOrder still has to work out `open` and
        // `chapter` from them.
        each("OrdIsOpen", r.openMark);
        each("Ext1", r.ext1);
        each("ChptNo", r.chapterNo);
        each("ExcGoodsId", o.excGoodsId);
        eachReference(each, "OrderNo", "OrderDate", o.orderNo, o.orderDate);
    }
    template <class Each>
    static void line(StoredOrderLine& l, Each&& each) {
        each("SrNo", l.srNo);
        eachLineQuantityColumn(l, each);
        each("Add1Rate", l.addRate);
        each("Add1Val", l.addVal);
        each("Disc1Rate", l.discRate);
        each("Disc1Val", l.discVal);
        each("EDRate", l.edRate);
        each("EDVal", l.edVal);
        each("STax1Rate", l.taxRate);
        each("STax1Val", l.taxVal);
        each("PrdExt3", l.prdExt3);
        each("DRemark", l.ct3);
        each("PackChrgRate", l.packRate);
        each("PackChrgVal", l.packVal);
        each("ExRate", l.cessRate);
        each("ExPUnit", l.cessVal);
        each("HECessRAte", l.heCessRate);
        each("HECessVal", l.heCessVal);
    }
};

}  // namespace

const DocumentSelects& orderSelects() {
    // An empty order that only gives the column map members to name; no stored order is read for
    // it.
    StoredOrder probe;
    OrderHeaderRow row{probe, {}, {}, {}};
    return selectsOf<OrderColumnMap, OrderHeaderRow, StoredOrderLine>(row);
}

std::optional<StoredOrder> loadOrder(Session& s, long long id, WriteResult& st) {
    // The header once, then its lines, on statements the year's store
    // keeps: the window reads an order at every arrow of its series.
    StoredOrder o;
    OrderHeaderRow row{o, {}, {}, {}};
    WriteResult read;
    // False with a good `read` means there is no such order: the caller gets nothing and st is
    // left as it was. Only a failed read is reported.
    if (!loadDocument(docStoreOf(s), id, OrderColumnMap{}, row, o.lines, read)) {
        if (!read)
            st.fail(LabelledErrorMessage(QStringLiteral("(DispInfo) "), kTitleInformation,
                                         MsgIcon::Information, -1, read.error.description, {}));
        return std::nullopt;
    }
    o.id = id;
    o.ordType = o.ordType.trimmed();
    o.sttsId = o.sttsId.trimmed();
    o.open = row.openMark.trimmed() == QStringLiteral("1");
    // Only a null Ext1 falls back to ChptNo. An Ext1 stored as empty text counts as stored and
    // gives an empty chapter.
    o.chapter = row.ext1.isNull() ? row.chapterNo : row.ext1.toString();
    // An order without lines is shown nowhere.
    if (o.lines.isEmpty()) return std::nullopt;
    {
        // A link row that cannot be read is told, and the order shown without it.
        WriteResult read;
        // Uses a result of its own, so that a failure is passed on as a note and does not make st
        // fail for an order that was read.
        o.lnkTrn1Id = static_cast<long long>(GetSqlNumber(
            s.cnDat,
            QStringLiteral("Select LnkTrn1Id from LnkTrn1 where DocType = ? And TrnId = ? And "
                           "NewId = ? And OldId = ?"),
            {kOrderLinkType, id, s.intSelNewId, s.intSelOldId}, read));
        st.noteFailure(read);
    }
    // Terms and extra fields that cannot be read are left out.
    readKeptRows(
        s.cnDat,
        QStringLiteral(
            "Select TermId, TermVal from SPOrdTerm where SPOrdId = ? Order By SPOrdTermId"),
        {id},
        [&](const RowValue& v) {
            o.terms << StoredOrderTerm{v(0).toLongLong(), v(1).toString()};
            return true;
        },
        nullptr);
    readKeptRows(
        s.cnDat,
        QStringLiteral("Select spFldId, SpFldVal from SpFldDet where SpId = ? And SPFldDocType = ? "
                       "Order By SpFldDetId"),
        {id, kOrderFieldType},
        [&](const RowValue& v) {
            const long long field = v(0).toLongLong();
            // If a field has several stored values the first by SpFldDetId is kept and later ones
            // are ignored.
            if (!o.fieldValues.contains(field)) o.fieldValues.insert(field, v(1).toString());
            return true;
        },
        nullptr);
    return o;
}

// Nothing comes back both for a failed read and for an unknown id; st tells the two apart.
std::optional<std::pair<QString, long long>> orderNumberOf(Session& s, long long id,
                                                           WriteResult& st) {
    QSqlQuery q = runQuery(
        s.cnDat, QStringLiteral("Select DocPref, DocNo from SPOrd where SPOrdId = ?"), {id});
    if (!q.isActive()) {
        st.fail(LabelledErrorMessage(QStringLiteral("(SPOrd) "), kTitleInformation,
                                     MsgIcon::Information, -1, q.lastError().text(), {}));
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    return std::make_pair(q.value(0).toString(), q.value(1).toLongLong());
}

OrderSettings readOrderSettings(Session& s, const OrderKind& kind, WriteResult& st) {
    // A setting that cannot be read is told and its default taken.
    auto text = [&st](const QSqlDatabase& cn, const QString& sql, const QVariantList& values) {
        return GetSqlTextNoted(cn, sql, values, st);
    };
    OrderSettings o;
    // Asked for purchase orders only. mid(8, 1) counts from 0 and so takes the ninth character; a
    // text shorter than that, or no row, gives an empty string.
    if (kind.docId == kPurchaseOrder)
        o.exManual = text(s.cnSet,
                          QStringLiteral("Select Set1 from DocSet where NewId = ? and DocId = "
                                         "? and ERPDocType = ? and LocId = ?"),
                          {s.intSelNewId, kind.docId, kOrderLinkType, s.intLocId})
                         .mid(8, 1);
    // One placeholder goes in per document id, with its value right after the year's: two ids give
    // "?, ?" and three values in all. Marks and values must grow together.
    QStringList marks;
    QVariantList values = {s.intSelNewId};
    for (int id : kind.settingsDocIds) {
        marks << QStringLiteral("?");
        values << id;
    }
    // Without ids the list would be "in ()" and could match nothing, so the read is skipped and
    // both defaults stay.
    if (!marks.isEmpty()) {
        const QString set1 =
            text(s.cnSet,
                 QStringLiteral(
                     "Select Set1 from DocSet where NewId = ? and DocId in (%1) Order By DocSetId")
                     .arg(marks.join(QStringLiteral(", "))),
                 values);
        o.addMode = postext::readInt(set1, 22);
        o.numberNotRequired = postext::isOn(set1, 47);
    }
    const QString valid = text(s.cnMst,
                               QStringLiteral("Select DocValid from DocValid where DocType = "
                                              "? And DocId = ? And NewId = ?"),
                               {kOrderLinkType, kind.docId, s.intSelNewId});
    // Only the first character counts; an empty text, from a missing row or a noted failure,
    // leaves the header check off.
    o.strictHeader = valid.startsWith(QLatin1Char('1'));
    return o;
}

QList<OrderField> orderFields(Session& s, int docId, WriteResult& st) {
    QList<OrderField> out;
    // Receives the failed query from readKeptRows, so its error text can be put in the report.
    // loadOrder passes nullptr instead, because there a failure is not told.
    QSqlQuery failure;
    if (!readKeptRows(
            s.cnMst,
            QStringLiteral("Select SPFldId, SPFldName, SpFldValid from SPFldMst where SpFldNewId "
                           "= ? And SpFldDocId = ? And SPFldDocType = ? Order By SPFldId"),
            {s.intSelNewId, docId, kOrderFieldType},
            [&](const RowValue& v) {
                out << OrderField{v(0).toLongLong(), v(1).toString(), v(2).toString()};
                return true;
            },
            &failure))
        st.fail(LabelledErrorMessage(QStringLiteral("(SetFormDefault) "), kTitleInformation,
                                     MsgIcon::Information, -1, failure.lastError().text(), {}));
    return out;
}

QStringList chapterHeads(Session& s, WriteResult& st) {
    QStringList out;
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("Select Distinct Ext1 from SPOrd where NewId = ? and "
                                          "OldId = ? and Ext1 Is Not Null"),
                           {s.intSelNewId, s.intSelOldId});
    // No return is needed: next() on a query that is not active gives false, so the loop is passed
    // over and the list stays empty.
    if (!q.isActive())
        st.fail(LabelledErrorMessage(QStringLiteral("(Populating combo) "), kTitleInformation,
                                     MsgIcon::Information, -1, q.lastError().text(), {}));
    while (q.next()) out << q.value(0).toString();
    return out;
}

}  // namespace hal::orders
