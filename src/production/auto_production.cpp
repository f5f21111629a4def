#include "production/auto_production.h"

#include <QHash>
#include <QSqlQuery>

#include "core/row_writer.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/raw_rows.h"
#include "production/bom.h"
#include "store/docstore.h"
#include "store/in_place.h"
#include "store/postings.h"
#include "store/save_recipe.h"

namespace hal::production {
namespace {

constexpr long long kSalesGroup = 6, kSalesAccount = 2;

}  // namespace

// A bill of material or an auto-issue definition: its output quantity and
// its rows (product, quantity, unit, rate).
struct AutoDefinition {
    bool found = false;
    double outQty = 0;
    struct Row {
        long long prdId = 0;
        double qty = 0;
        long long unitId = 0;
        double rate = 0;
    };
    QList<Row> rows;
};

// What the automatic documents read of the masters, each bill of material
// and auto-issue definition once for the reader's life.
class AutoPlanner::DefinitionReader {
  public:
    explicit DefinitionReader(const Session& s) : s_(s), bills_(s), reader_(s.cnMst) {}

    // The bill of material of the product on the date.
    AutoDefinition bill(long long prdId, const QDate& date) {
        const long long bomId = bills_.billOf(prdId, date);
        if (bills_.failed()) return fail(bills_.error());
        if (bomId == 0) return {};
        auto it = billCache_.constFind(bomId);
        if (it != billCache_.constEnd()) return *it;
        WriteResult e;
        const BillQuantities q = billQuantities(s_.cnMst, bomId, e);
        if (!q.found && !e.error.description.isEmpty()) return fail(e.error);
        AutoDefinition d;
        d.found = q.found;
        d.outQty = q.outQty;
        for (const BillQuantities::Row& r : q.rows)
            d.rows << AutoDefinition::Row{r.prdId, r.qty, r.unitId, r.rate};
        billCache_.insert(bomId, d);
        return d;
    }
    // The newest auto-issue definition on the date that holds the product.
    AutoDefinition autoIssue(long long prdId, const QDate& date) {
        const QPair<long long, qint64> key(prdId, date.toJulianDay());
        auto it = issues_.constFind(key);
        if (it != issues_.constEnd()) return *it;
        AutoDefinition d;
        // Kept prepared and stepped straight through SQLite: each save of an
        // invoice asks this for every product.
        WriteResult st;
        // One document asks for all its products on one date: its text is
        // made once.
        if (date != textDate_) {
            textDate_ = date;
            dateText_ = date.toString(Qt::ISODate);
        }
        const std::optional<QVariantList> h = reader_.firstRow(
            QStringLiteral("Select A.AI1Id, A.IsuQty from AutoIsue1 A where A.NewId = ? "
                           "And A.LocId = ? And Exists (Select 1 from AutoIsue2 R where "
                           "R.AI1Id = A.AI1Id And R.AI2PrdId = ?) And A.DocDate <= ? "
                           "Order By A.DocDate Desc, A.AI1Id Desc Limit 1"),
            {s_.intSelNewId, s_.intLocId, prdId, dateText_}, st);
        if (!st) return fail(st.error);
        if (h && h->size() == 2) {
            d.found = true;
            d.outQty = h->at(1).toDouble();
            reader_.eachRow(
                QStringLiteral("Select AI2PrdId, AI2Qty, AI2UnitId, Rate from "
                               "AutoIsue2 where AI1Id = ? Order By SrNo, AI2Id"),
                {h->at(0)}, st, [&d](const RawRows& r) {
                    d.rows << AutoDefinition::Row{r.int64(0), r.real(1), r.int64(2), r.real(3)};
                });
            if (!st) return fail(st.error);
        }
        issues_.insert(key, d);
        return d;
    }
    QString error;

  private:
    AutoDefinition fail(const DbError& e) {
        if (error.isEmpty()) error = saveErrorMessage(e);
        return {};
    }

    const Session& s_;
    DatedBills bills_;
    RowWriter reader_;
    QHash<long long, AutoDefinition> billCache_;  // by BOM1Id
    QHash<QPair<long long, qint64>, AutoDefinition> issues_;
    QDate textDate_;  // the date dateText_ gives as ISO text
    QString dateText_;
};

namespace {

// The lines a definition gives for `qty` of what the line names; with
// `reader` and levels above 1 each input's own bill adds its inputs below it.
bool addDefinitionLines(const AutoDefinition& d, const AutoSource& l, double qty,
                        QList<AutoLine>& out, QString& refusal,
                        AutoPlanner::DefinitionReader* reader = nullptr, const QDate& date = {},
                        int levels = 1) {
    if (!d.found) return true;
    if (d.outQty == 0) {
        refusal = zeroOutputMessage(l.name);
        return false;
    }
    for (const AutoDefinition::Row& r : d.rows) {
        const double q = qty * r.qty / d.outQty;
        out << AutoLine{l.srNo, r.prdId, q, r.unitId, r.rate, l.remark, l.prdId2};
        if (reader && levels > 1 &&
            !addDefinitionLines(reader->bill(r.prdId, date), l, q, out, refusal, reader, date,
                                levels - 1))
            return false;
    }
    return true;
}

// The dates of the day that an automatic document's header carries.
const QStringList& autoDocumentDates() {
    static const QStringList dates = {QStringLiteral("DcDate"),      QStringLiteral("PODate"),
                                      QStringLiteral("DispDocDate"), QStringLiteral("BillDate"),
                                      QStringLiteral("IssDate"),     QStringLiteral("RemvDate"),
                                      QStringLiteral("LRDate")};
    return dates;
}

// The header columns every automatic document fills alike, made once: the
// remark and the dates are left for each document to fill.
const RowValues& fixedHeaderColumns() {
    static const RowValues fixed = [] {
        RowValues m;
        m.set(QStringLiteral("DocRmk"), QStringLiteral(""));
        m.set(QStringLiteral("Ext1"), QStringLiteral(" "))
            .set(QStringLiteral("Ext3"), QStringLiteral(" "));
        for (const QString& c : autoDocumentDates()) m.set(c, QVariant());
        m.set(QStringLiteral("IssTime"), QStringLiteral("00:00"))
            .set(QStringLiteral("RemvTime"), QStringLiteral("00:00"));
        for (const char* c :
             {"IdMark1", "IdMark2", "DueDays", "DcNo", "PONo", "DispThrough", "DispDocNo",
              "Destination", "TermsDelevary", "BillNo", "VehNo", "LRNo", "FreightType", "TPTName"})
            m.set(QString::fromLatin1(c), QStringLiteral(""));
        for (const char* c :
             {"SManId",       "GdnId",       "cntid",       "CustId",     "NatRmvId",
              "CatId",        "DiscRate",    "DiscVal",     "STaxType",   "STaxRate",
              "STaxVal",      "SurRate",     "SurVal",      "TOTRate",    "TOTVal",
              "AddOthRate",   "AddOthVal",   "LessOthRate", "LessOthVal", "RoundUp",
              "AmtRct",       "File1Id",     "FreightVal",  "LinkId",     "DCGRN",
              "PackChrgRate", "PackChrgVal", "ExcRate",     "ExcVal",     "TransIns",
              "CostId",       "Ext2"})
            m.set(QString::fromLatin1(c), 0);
        return m;
    }();
    return fixed;
}

// The line columns every automatic line fills alike, made once; its remark
// and PrdId2 are left for each line to fill. Every line fills the same
// columns (PrdId2's default is 0), so that a document written again keeps
// its lines in place.
const RowValues& fixedLineColumns() {
    static const RowValues fixed = [] {
        RowValues m;
        m.set(QStringLiteral("PrdExt3"), QStringLiteral("")).set(QStringLiteral("PrdId2"), 0);
        for (const char* c : {"Disc1Rate", "Disc1Val", "Disc2Rate", "Disc2Val", "ExRate", "ExPUnit",
                              "Qty2", "Qty3", "Qty4", "PackId", "ArtNo"})
            m.set(QString::fromLatin1(c), 0);
        for (const char* c : {"RgEntNo", "RgPgNo", "PrdExt4", "PrdExt5", "SPDetExt"})
            m.set(QString::fromLatin1(c), QStringLiteral(""));
        return m;
    }();
    return fixed;
}

// The header of an automatic document as every save writes it; the number
// of a new one is the next of its kind in the "Auto" series.
Document autoDocument(const DocumentHeader& source, int kind, const QString& remark,
                      const QList<AutoLine>& lines) {
    Document doc;
    DocumentHeader& h = doc.header;
    h.docId = kind;
    h.newId = source.newId;
    h.oldId = source.oldId;
    h.locId = source.locId;
    h.sttsId = QStringLiteral("");
    h.docPref = kAutoPrefix;
    h.docDate = source.docDate;
    h.grp1Id = source.grp1Id;
    h.act1Id = source.act1Id;
    const bool issue = kind != kAutoReceiptKind;
    h.grp2Id = issue ? kSalesGroup : 0;
    h.act2Id = issue ? kSalesAccount : 0;
    h.upStk = kMovesStock;
    h.userId = source.userId;
    const QDate today = QDate::currentDate();
    RowValues& m = h.more;
    m = fixedHeaderColumns();
    // The texts are empty texts, never Null: a source without a remark too.
    m.set(QStringLiteral("DocRmk"), remark.isNull() ? QStringLiteral("") : remark);
    for (const QString& c : autoDocumentDates()) m.set(c, today);
    doc.lines.reserve(lines.size());
    for (const AutoLine& a : lines) {
        DocumentLine d;
        d.srNo = a.srNo;
        d.prdId = a.prdId;
        d.qty = a.qty;
        d.unitId = a.unitId;
        d.rate = a.rate;
        d.more = fixedLineColumns();
        d.more.set(QStringLiteral("PrdExt3"), a.remark.isNull() ? QStringLiteral("") : a.remark)
            .set(QStringLiteral("PrdId2"), a.prdId2);
        doc.lines << d;
    }
    return doc;
}

// The automatic document of a kind that the document had; 0 when none (or
// its header is gone).
long long earlierDocument(DocStore& store, const DocumentHeader& source, int kind, QString* pref,
                          long long* no, WriteResult& st) {
    const QList<long long> ids =
        generatedDocuments(store, source.spId, source.docId, kind, kFamilyDocument, st);
    for (long long id : ids) {
        auto row = store.firstRow(QStringLiteral("Select DocPref, DocNo from SP where SPId = ?"),
                                  {id}, st);
        if (!st) return 0;
        if (row) {
            *pref = (*row)[0].toString();
            *no = (*row)[1].toLongLong();
            return id;
        }
    }
    return 0;
}

}  // namespace

void writeAutoDocument(DocStore& store, const DocumentHeader& source, int kind,
                       const QString& remark, const QList<AutoLine>& lines, bool isNew,
                       WriteResult& st, const AutoDocumentShape& shape) {
    if (!st) return;
    QString pref;
    long long no = 0;
    const long long earlier = isNew ? 0 : earlierDocument(store, source, kind, &pref, &no, st);
    if (!st) return;
    if (lines.isEmpty()) {
        // Nothing to book: the earlier document goes with its ties and System row.
        if (earlier > 0) st = store.deleteDocumentChain(earlier);
        return;
    }
    Document doc = autoDocument(source, kind, remark, lines);
    if (shape.adjust) shape.adjust(doc);
    DocumentHeader& h = doc.header;
    if (earlier > 0) {
        h.spId = earlier;
        h.docPref = pref;
        h.docNo = no;
    } else {
        h.docNo = store.nextDocNo(h.newId, h.oldId, kind, kAutoPrefix, st);
        if (!st) return;
    }
    // A document written before is written again in place: a reprocess or
    // an edit of the source that changes nothing of it writes nothing.
    st = earlier > 0 ? rewriteDocumentInPlace(store, doc) : store.saveDocument(doc);
    if (!st) return;
    // Each line as stored, under the normal status, to the store and to the
    // work in process. A document written before is posted again in place,
    // as its rows are: a reprocess that changes nothing writes nothing.
    StockMapping stock = StockMapping::linesAsStored();
    stock.header = [withoutParty = shape.stockWithoutParty](DocumentHeader& e) {
        StockMapping::normalStatus(e);
        if (withoutParty) e.act1Id = 0;
    };
    // The stock rows' own texts are empty texts, never Null.
    stock.lineExt = shape.stockLineExt.isNull() ? QStringLiteral("") : shape.stockLineExt;
    stock.headerExt = QStringLiteral("");
    for (const PostingEngine e : {PostingEngine::Store, PostingEngine::WorkInProcess}) {
        stock.engine = e;
        if (earlier > 0)
            postStockInPlace(store, e, stock.headerOf(doc), stock.linesOf(doc), st, stock.lineExt,
                             stock.headerExt);
        else
            postMappedStock(store, stock, doc, true, st);
    }
    if (st && earlier == 0) {
        SystemTie tie;
        tie.scrId = source.spId;
        tie.scrDocId = source.docId;
        tie.dstId = h.spId;
        tie.dstDocId = kind;
        tie.sysExt = QStringLiteral(" ");
        writeSystemTie(store, tie, st);
    }
}

AutoProductionMode AutoProductionMode::of(const QString& mode, bool materialIssue) {
    AutoProductionMode m;
    m.issue = mode == QLatin1String("2") || mode == QLatin1String("3");
    m.receipt = mode == QLatin1String("3");
    m.materialIssue = materialIssue;
    return m;
}

QString receiptAutoIssueSwitch(const QString& sysSet1) {
    const QString mode = sysSet1.mid(0, 1), consumedBy = sysSet1.mid(1, 1);
    if (mode == QLatin1String("2") &&
        (consumedBy == QLatin1String("1") || consumedBy == QLatin1String("2")))
        return QString();
    return mode;
}

long long autoDocumentOf(DocStore& store, long long spId, int docId, int kind, WriteResult& st) {
    DocumentHeader h;
    h.spId = spId;
    h.docId = docId;
    QString pref;
    long long no = 0;
    return earlierDocument(store, h, kind, &pref, &no, st);
}

QString zeroOutputMessage(const QString& productName) {
    return QStringLiteral("The bill of material of ") + productName +
           QStringLiteral(" has an output quantity of 0.");
}

AutoPlanner::AutoPlanner(const Session& session, const AutoProductionMode& mode)
    : mode_(mode), read_(std::make_unique<DefinitionReader>(session)) {}

AutoPlanner::~AutoPlanner() = default;

bool AutoPlanner::plan(const QList<AutoSource>& lines, const QDate& date, AutoProductionPlan& plan,
                       QString& refusal) {
    plan = AutoProductionPlan{};
    plan.issue = mode_.issue;
    plan.receipt = mode_.receipt;
    plan.materialIssue = mode_.materialIssue;
    DefinitionReader& read = *read_;
    read.error.clear();
    for (const AutoSource& l : lines) {
        if (l.prdId <= 0) continue;
        if (plan.issue && !addDefinitionLines(read.bill(l.prdId, date), l, l.qty, plan.issueLines,
                                              refusal, &read, date, mode_.issueLevels))
            return false;
        if (plan.receipt)
            plan.receiptLines << AutoLine{l.srNo, l.prdId, l.qty, l.unitId, l.rate, l.remark};
        if (plan.materialIssue && !addDefinitionLines(read.autoIssue(l.prdId, date), l, l.qty,
                                                      plan.materialLines, refusal))
            return false;
        if (!read.error.isEmpty()) break;
    }
    if (!read.error.isEmpty()) {
        refusal = read.error;
        return false;
    }
    return true;
}

bool planAutoProduction(const Session& session, const AutoProductionMode& mode,
                        const QList<AutoSource>& lines, const QDate& date, AutoProductionPlan& plan,
                        QString& refusal) {
    return AutoPlanner(session, mode).plan(lines, date, plan, refusal);
}

void writeAutoProduction(DocStore& store, const AutoProductionPlan& plan,
                         const DocumentHeader& source, const QString& remark, bool isNew,
                         WriteResult& st) {
    if (plan.issue)
        writeAutoDocument(store, source, kAutoIssueKind, remark, plan.issueLines, isNew, st);
    if (plan.receipt)
        writeAutoDocument(store, source, kAutoReceiptKind, remark, plan.receiptLines, isNew, st);
    if (plan.materialIssue)
        writeAutoDocument(store, source, kAutoMaterialIssueKind, remark, plan.materialLines, isNew,
                          st);
}

}  // namespace hal::production
