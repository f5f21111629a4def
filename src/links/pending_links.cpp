#include "links/pending_links.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

#include "core/session.h"
#include "core/query.h"
#include "core/values.h"
#include "masters/year_files.h"
#include "platform/database.h"
#include "store/docstore.h"

namespace hal {
namespace {

// What names one base document's offer wherever a year file keeps a copy of
// it: the fields GetPendLnkQty matches an offer by, the date aside.
struct OfferIdentity {
    int newId = 0, oldId = 0;
    long long agQDefId = 0, actId = 0;
    int docId = 0;
    long long docNo = 0;
    QString prefix;  // trimmed, upper case
    bool operator==(const OfferIdentity&) const = default;
};
size_t qHash(const OfferIdentity& k, size_t seed = 0) {
    return qHashMulti(seed, k.newId, k.oldId, k.agQDefId, k.actId, k.docId, k.docNo, k.prefix);
}

// Consumption rows copy the offer's company, year and link, and name the
// base document by id and family.
struct ConsumedKey {
    int newId = 0, oldId = 0;
    long long agQDefId = 0, trnId = 0;
    QString docType;
    long long prdId = 0;
    bool operator==(const ConsumedKey&) const = default;
};
size_t qHash(const ConsumedKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.newId, k.oldId, k.agQDefId, k.trnId, k.docType, k.prdId);
}

struct LineKey {
    long long lnkNew1Id = 0, prdId = 0;
    bool operator==(const LineKey&) const = default;
};
size_t qHash(const LineKey& k, size_t seed = 0) { return qHashMulti(seed, k.lnkNew1Id, k.prdId); }

// An offer row of some year file that carries a run offer's identity.
struct OfferCopy {
    int file = 0;
    long long lnkNew1Id = 0;
    long long trnId = 0;
    QString docType;  // trimmed, upper case
    QString docDate;  // ISO text
};

struct DatedQty {
    QString date;
    double qty = 0.0;
};

// "?,?,?" for the values, which are appended to `values`.
template <typename T>
QString placeholders(const QSet<T>& set, QVariantList& values) {
    QStringList marks;
    for (const T& v : set) {
        marks << QStringLiteral("?");
        values << QVariant::fromValue(v);
    }
    return marks.join(QLatin1Char(','));
}

QString isoText(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }

bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

// The selected file's lines of the run's offers grouped by offer and
// product, with the first line (lowest SrNo) of each.
struct SelectedLines {
    QHash<LineKey, OfferedProduct> products;
    QHash<long long, QList<long long>> productsOf;  // per offer, ascending
    QHash<LineKey, double> offeredInBaseYear;       // lines of offers of the file's own year
};

}  // namespace

QString LinkOfferRow::number() const { return docPref + QString::number(docNo); }

double roundQuantity(double qty) { return FormatAmount(qty, 4).toDouble(); }

QList<LinkOfferRow> readOffers(const QSqlDatabase& cnDat, const OfferFilter& f, QString* error) {
    QString sql = QStringLiteral(
        "Select LnkNew1Id, AgQDefId, NewId, OldId, DocType, TrnId, DocId, DocPref, DocNo, "
        "DocDate, ActId from LnkNew1 where AgQDefId = ? And NewId = ?");
    QVariantList values = {f.agQDefId, f.newId};
    if (f.oldId != 0) {
        sql += QStringLiteral(" And OldId = ?");
        values << f.oldId;
    }
    if (f.actId != 0) {
        sql += QStringLiteral(" And ActId = ?");
        values << f.actId;
    }
    if (f.from.isValid()) {
        sql += QStringLiteral(" And DocDate >= ?");
        values << isoText(f.from);
    }
    if (f.to.isValid()) {
        sql += QStringLiteral(" And DocDate <= ?");
        values << isoText(f.to);
    }
    if (!f.number.trimmed().isEmpty()) {
        sql += QStringLiteral(" And Coalesce(DocPref,'') || Coalesce(DocNo,'') = ?");
        values << f.number.trimmed();
    }
    sql += f.orderByDate ? QStringLiteral(" Order By DocDate, LnkNew1Id")
                         : QStringLiteral(" Order By LnkNew1Id");
    QList<LinkOfferRow> out;
    QSqlQuery q = runQuery(cnDat, sql, values);
    if (!q.isActive()) {
        if (error) *error = q.lastError().text();
        return out;
    }
    while (q.next()) {
        LinkOfferRow r;
        r.lnkNew1Id = q.value(0).toLongLong();
        r.agQDefId = q.value(1).toLongLong();
        r.newId = q.value(2).toInt();
        r.oldId = q.value(3).toInt();
        r.docType = q.value(4).toString().trimmed().toUpper();
        r.trnId = q.value(5).toLongLong();
        r.docId = q.value(6).toInt();
        r.docPref = ZTISNullStr(q.value(7));
        r.docNo = q.value(8).toLongLong();
        r.docDate = QDate::fromString(q.value(9).toString().left(10), Qt::ISODate);
        r.actId = q.value(10).toLongLong();
        out << r;
    }
    return out;
}

namespace {

class PendingReader {
  public:
    PendingReader(const Session& s, const QSqlDatabase& cnDat, const QList<LinkOfferRow>& offers,
                  long long prdId)
        : s_(s), cnDat_(cnDat), offers_(offers), prdId_(prdId) {
        for (const LinkOfferRow& r : offers) {
            links_ << r.agQDefId;
            companies_ << r.newId;
            years_ << r.oldId;
            parties_ << r.actId;
            wanted_.insert(identityOf(r));
        }
    }

    PendingRead read() {
        PendingRead out;
        if (offers_.isEmpty()) return out;
        QString why;
        const std::optional<QList<YearFile>> years = CompanyYearFiles(s_, &why);
        if (!years) {
            out.error = why;
            return out;
        }
        years_list_ = *years;
        if (!readSelectedLines(out.error)) return out;

        QList<bool> readable;
        for (int i = 0; i < years_list_.size(); ++i) {
            const bool ok = readFile(i, out);
            readable << ok;
        }
        for (const LinkOfferRow& r : offers_) {
            PendingOffer p;
            p.offer = r;
            for (int i = 0; i < years_list_.size(); ++i) {
                const YearFile& y = years_list_[i];
                if (!readable[i] && (y.oldId == r.oldId || !y.to.isValid() || !r.docDate.isValid() ||
                                     y.to >= r.docDate))
                    p.unreadable = true;
            }
            fillProducts(p);
            out.offers << p;
        }
        return out;
    }

  private:
    static OfferIdentity identityOf(const LinkOfferRow& r) {
        return {r.newId, r.oldId, r.agQDefId, r.actId, r.docId, r.docNo,
                normalizedPrefix(r.docPref)};
    }

    // Offers and consumption rows of the run's links and companies; of its
    // parties too when they are few (a picker's one party), which the rows
    // copy from the offer.
    QString runCondition(const QString& table, QVariantList& values) const {
        // One statement per placeholder list: the values go in the text's order.
        QString sql = table + QStringLiteral(".AgQDefId In (");
        sql += placeholders(links_, values);
        sql += QStringLiteral(") And ") + table + QStringLiteral(".NewId In (");
        sql += placeholders(companies_, values);
        sql += QStringLiteral(")");
        if (parties_.size() <= kFewParties) {
            sql += QStringLiteral(" And ") + table + QStringLiteral(".ActId In (");
            sql += placeholders(parties_, values);
            sql += QStringLiteral(")");
        }
        return sql;
    }

    QString productCondition(const QString& column, QVariantList& values) const {
        if (prdId_ == 0) return {};
        values << prdId_;
        return QStringLiteral(" And ") + column + QStringLiteral(" = ?");
    }

    bool readSelectedLines(QString& error) {
        QVariantList values;
        QString sql = QStringLiteral(
            "Select LnkNew2.LnkNew1Id, LnkNew2.PrdId, Sum(LnkNew2.Qty), Min(LnkNew2.SrNo), "
            "LnkNew2.LnkNew2Id, LnkNew2.Qty, LnkNew2.Rate, LnkNew1.OldId from LnkNew2 Inner Join "
            "LnkNew1 On LnkNew1.LnkNew1Id = LnkNew2.LnkNew1Id where ");
        sql += runCondition(QStringLiteral("LnkNew1"), values);
        sql += productCondition(QStringLiteral("LnkNew2.PrdId"), values);
        // SQLite takes the bare columns from the row of the smallest SrNo.
        sql += QStringLiteral(" Group By LnkNew2.LnkNew1Id, LnkNew2.PrdId Order By "
                              "LnkNew2.LnkNew1Id, LnkNew2.PrdId");
        QSqlQuery q = runQuery(cnDat_, sql, values);
        if (!q.isActive()) {
            error = q.lastError().text();
            return false;
        }
        while (q.next()) {
            OfferedProduct p;
            const long long offer = q.value(0).toLongLong();
            p.prdId = q.value(1).toLongLong();
            p.offered = q.value(2).toDouble();
            p.srNo = q.value(3).toInt();
            p.firstLineId = q.value(4).toLongLong();
            p.firstQty = q.value(5).toDouble();
            p.rate = q.value(6).toDouble();
            const LineKey key{offer, p.prdId};
            lines_.products.insert(key, p);
            lines_.productsOf[offer] << p.prdId;
            lines_.offeredInBaseYear.insert(key, p.offered);
            lineYear_.insert(offer, q.value(7).toInt());
        }
        return true;
    }

    // The offers, offered lines and consumption of one year file.
    bool readFile(int i, PendingRead& out) {
        const YearFile& y = years_list_[i];
        const bool selected = sameFile(s_.yearFilePath(y.dbName), s_.strDatDbPath) &&
                              cnDat_.isOpen();
        std::unique_ptr<YearFileConnection> own;
        QSqlDatabase db = cnDat_;
        if (!selected) {
            own = std::make_unique<YearFileConnection>(s_, y);
            if (!own->isOpen()) {
                out.unreadableFiles
                    << y.dbName + QStringLiteral(": ") +
                           (own->readError().isEmpty() ? QStringLiteral("not found")
                                                       : own->readError());
                return false;
            }
            db = own->db();
        }
        QString failure;
        if (!readCopies(i, db, failure) || !readOffered(i, db, selected, failure) ||
            !readConsumed(db, failure)) {
            out.unreadableFiles << y.dbName + QStringLiteral(": ") + failure;
            return false;
        }
        return true;
    }

    bool readCopies(int i, const QSqlDatabase& db, QString& failure) {
        QVariantList values;
        QString sql =
            QStringLiteral("Select LnkNew1Id, NewId, OldId, AgQDefId, ActId, DocId, DocNo, "
                           "Trim(UCase(Coalesce(DocPref,''))), TrnId, Trim(UCase(DocType)), "
                           "DocDate from LnkNew1 where ");
        sql += runCondition(QStringLiteral("LnkNew1"), values);
        sql += QStringLiteral(" And OldId In (");
        sql += placeholders(years_, values);
        sql += QStringLiteral(")");
        QSqlQuery q = runQuery(db, sql, values);
        if (!q.isActive()) {
            failure = q.lastError().text();
            return false;
        }
        while (q.next()) {
            if (q.value(10).isNull()) continue;
            const OfferIdentity id{q.value(1).toInt(),       q.value(2).toInt(),
                                   q.value(3).toLongLong(),  q.value(4).toLongLong(),
                                   q.value(5).toInt(),       q.value(6).toLongLong(),
                                   q.value(7).toString()};
            if (!wanted_.contains(id)) continue;
            copies_[id] << OfferCopy{i, q.value(0).toLongLong(), q.value(8).toLongLong(),
                                     q.value(9).toString(), q.value(10).toString()};
        }
        return true;
    }

    // Offered quantities count in the base year's own file only.
    bool readOffered(int i, const QSqlDatabase& db, bool selected, QString& failure) {
        const int year = years_list_[i].oldId;
        if (!years_.contains(year)) return true;
        QHash<LineKey, double>& sums = offered_[i];
        if (selected) {
            for (auto it = lines_.offeredInBaseYear.cbegin(); it != lines_.offeredInBaseYear.cend();
                 ++it)
                if (lineYear_.value(it.key().lnkNew1Id) == year) sums.insert(it.key(), it.value());
            return true;
        }
        QVariantList values;
        QString sql = QStringLiteral(
            "Select LnkNew2.LnkNew1Id, LnkNew2.PrdId, Sum(LnkNew2.Qty) from LnkNew2 Inner Join "
            "LnkNew1 On LnkNew1.LnkNew1Id = LnkNew2.LnkNew1Id where ");
        sql += runCondition(QStringLiteral("LnkNew1"), values);
        sql += QStringLiteral(" And LnkNew1.OldId = ?");
        values << year;
        sql += productCondition(QStringLiteral("LnkNew2.PrdId"), values);
        sql += QStringLiteral(" Group By LnkNew2.LnkNew1Id, LnkNew2.PrdId");
        QSqlQuery q = runQuery(db, sql, values);
        if (!q.isActive()) {
            failure = q.lastError().text();
            return false;
        }
        while (q.next())
            sums.insert({q.value(0).toLongLong(), q.value(1).toLongLong()}, q.value(2).toDouble());
        return true;
    }

    bool readConsumed(const QSqlDatabase& db, QString& failure) {
        QVariantList values;
        QString sql = QStringLiteral(
            "Select LnkTrn2.NewId, LnkTrn2.OldId, LnkTrn2.AgQDefId, LnkTrn2.TrnId, "
            "Trim(UCase(LnkTrn2.DocType)), LnkTrn1.DocDate, LnkTrn3.PrdId, Sum(LnkTrn3.Qty) "
            "from LnkTrn1 Inner Join LnkTrn2 On LnkTrn2.LnkTrn1Id = LnkTrn1.LnkTrn1Id Inner "
            "Join LnkTrn3 On LnkTrn3.LnkTrn2Id = LnkTrn2.LnkTrn2Id where ");
        sql += runCondition(QStringLiteral("LnkTrn2"), values);
        sql += QStringLiteral(" And LnkTrn2.OldId In (");
        sql += placeholders(years_, values);
        sql += QStringLiteral(")");
        sql += productCondition(QStringLiteral("LnkTrn3.PrdId"), values);
        sql += QStringLiteral(
            " And LnkTrn1.DocDate Is Not Null Group By LnkTrn2.NewId, LnkTrn2.OldId, "
            "LnkTrn2.AgQDefId, LnkTrn2.TrnId, Trim(UCase(LnkTrn2.DocType)), LnkTrn1.DocDate, "
            "LnkTrn3.PrdId");
        QSqlQuery q = runQuery(db, sql, values);
        if (!q.isActive()) {
            failure = q.lastError().text();
            return false;
        }
        while (q.next()) {
            const ConsumedKey k{q.value(0).toInt(),     q.value(1).toInt(),
                                q.value(2).toLongLong(), q.value(3).toLongLong(),
                                q.value(4).toString(),   q.value(6).toLongLong()};
            consumed_[k] << DatedQty{q.value(5).toString(), q.value(7).toDouble()};
        }
        return true;
    }

    void fillProducts(PendingOffer& p) const {
        const LinkOfferRow& r = p.offer;
        const QString date = isoText(r.docDate);
        // The copies of this base document's offer dated up to its own date.
        QList<const OfferCopy*> matches;
        QList<const OfferCopy*> keys;  // distinct by document, family and date
        const auto found = copies_.constFind(identityOf(r));
        if (found != copies_.cend() && !date.isEmpty()) {
            for (const OfferCopy& c : *found) {
                if (c.docDate > date) continue;
                matches << &c;
                bool known = false;
                for (const OfferCopy* k : keys)
                    known = known || (k->trnId == c.trnId && k->docType == c.docType &&
                                      k->docDate == c.docDate);
                if (!known) keys << &c;
            }
        }
        for (long long prd : lines_.productsOf.value(r.lnkNew1Id)) {
            OfferedProduct op = lines_.products.value({r.lnkNew1Id, prd});
            double offered = 0.0;
            for (const OfferCopy* m : matches)
                if (years_list_[m->file].oldId == r.oldId)
                    offered += offered_.value(m->file).value({m->lnkNew1Id, prd});
            double consumed = 0.0;
            for (const OfferCopy* k : keys) {
                const auto rows = consumed_.constFind(
                    ConsumedKey{r.newId, r.oldId, r.agQDefId, k->trnId, k->docType, prd});
                if (rows == consumed_.cend()) continue;
                for (const DatedQty& d : *rows)
                    if (d.date >= k->docDate) consumed += d.qty;
            }
            op.pending = offered - consumed;
            p.products << op;
        }
    }

    const Session& s_;
    QSqlDatabase cnDat_;
    const QList<LinkOfferRow>& offers_;
    long long prdId_;
    QSet<long long> links_;
    static constexpr int kFewParties = 200;
    QSet<long long> parties_;
    QSet<int> companies_, years_;
    QSet<OfferIdentity> wanted_;
    QList<YearFile> years_list_;
    SelectedLines lines_;
    QHash<long long, int> lineYear_;
    QHash<OfferIdentity, QList<OfferCopy>> copies_;
    QHash<int, QHash<LineKey, double>> offered_;
    QHash<ConsumedKey, QList<DatedQty>> consumed_;
};

}  // namespace

PendingRead readPending(const Session& s, const QSqlDatabase& cnDat,
                        const QList<LinkOfferRow>& offers, long long prdId) {
    return PendingReader(s, cnDat, offers, prdId).read();
}

}  // namespace hal
