#include "links/pending_links.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "masters/master_store.h"
#include "masters/year_files.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/raw_rows.h"
#include "store/docstore.h"

namespace hal {

using masters::compareForm;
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
// base document by id and family (numbered by FamilyCodes).
struct ConsumedKey {
    int newId = 0, oldId = 0;
    long long agQDefId = 0, trnId = 0;
    int family = 0;
    long long prdId = 0;
    bool operator==(const ConsumedKey&) const = default;
};
size_t qHash(const ConsumedKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.newId, k.oldId, k.agQDefId, k.trnId, k.family, k.prdId);
}

struct LineKey {
    long long lnkNew1Id = 0, prdId = 0;
    bool operator==(const LineKey&) const = default;
};
size_t qHash(const LineKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.lnkNew1Id, k.prdId);
}

// An offer row of some year file that carries a run offer's identity.
struct OfferCopy {
    int file = 0;
    long long lnkNew1Id = 0;
    long long trnId = 0;
    int family = 0;   // of the trimmed, upper-case DocType
    QString docDate;  // ISO text
};

// A consumed quantity of one date; rows of one key are chained by index.
struct DatedQty {
    QString date;
    double qty = 0.0;
    qsizetype next = -1;
};

// Texts read many times over (dates, families) held once: each row's text
// shares the first copy instead of making its own.
class TextPool {
  public:
    const QString& of(QLatin1StringView stored, const RawRows& q, int column) {
        const std::string key(stored.data(), size_t(stored.size()));
        auto it = pool_.find(key);
        if (it == pool_.end()) it = pool_.emplace(key, q.text(column)).first;
        return it->second;
    }

  private:
    std::unordered_map<std::string, QString> pool_;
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

QString isoText(const QDate& d) {
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

// The selected file's lines of the run's offers grouped by offer and
// product, with the first line (lowest SrNo) of each: one row per offer and
// product, by offer and then product, and where each offer's rows lie.
struct SelectedLines {
    QList<OfferedProduct> products;
    QHash<long long, std::pair<qsizetype, qsizetype>> rangeOf;  // offer: [first, end)

    const OfferedProduct* find(long long offer, long long prdId) const {
        const auto it = rangeOf.constFind(offer);
        if (it == rangeOf.cend()) return nullptr;
        for (qsizetype i = it->first; i < it->second; ++i)
            if (products[i].prdId == prdId) return &products[i];
        return nullptr;
    }
};

}  // namespace

QString LinkOfferRow::number() const {
    return docPref + QString::number(docNo);
}

double roundQuantity(double qty) {
    // The rounded figure is already the number its four-decimal text reads
    // back as, wherever a double holds that text's every digit.
    if (std::isfinite(qty) && std::abs(qty) < 1e11) return roundHalfAway(qty, 4);
    return FormatAmount(qty, 4).toDouble();
}

QList<LinkOfferRow> readOffers(const QSqlDatabase& cnDat, const OfferFilter& f, WriteResult& st) {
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
    RawRows q(cnDat, sql, values);
    TextPool texts;
    std::unordered_map<std::string, QDate> dates;  // by stored text
    while (q.next()) {
        LinkOfferRow r;
        r.lnkNew1Id = q.int64(0);
        r.agQDefId = q.int64(1);
        r.newId = int(q.int64(2));
        r.oldId = int(q.int64(3));
        r.docType = compareForm(texts.of(q.latin1(4), q, 4));
        r.trnId = q.int64(5);
        r.docId = int(q.int64(6));
        r.docPref = q.isNull(7) ? QString() : texts.of(q.latin1(7), q, 7);
        r.docNo = q.int64(8);
        const QLatin1StringView date = q.latin1(9);
        const std::string dateKey(date.data(), size_t(date.size()));
        auto d = dates.find(dateKey);
        if (d == dates.end())
            d = dates.emplace(dateKey, QDate::fromString(q.text(9).left(10), Qt::ISODate)).first;
        r.docDate = d->second;
        r.actId = q.int64(10);
        out << r;
    }
    if (!q.ok()) {
        st.fail(q.error());
        out.clear();
    }
    return out;
}

namespace {

// Families (trimmed, upper case) by number, so that consumed rows are keyed
// by numbers only; shared by the threads that read the year files.
class FamilyCodes {
  public:
    int of(const QString& family) {
        const std::lock_guard<std::mutex> lock(mutex_);
        auto it = codes_.constFind(family);
        if (it == codes_.cend()) it = codes_.insert(family, int(codes_.size()));
        return *it;
    }

  private:
    std::mutex mutex_;
    QHash<QString, int> codes_;
};

// The texts and families one reading thread has met.
class FileTexts {
  public:
    explicit FileTexts(FamilyCodes& codes) : codes_(codes) {}
    const QString& text(QLatin1StringView stored, const RawRows& q, int column) {
        return pool_.of(stored, q, column);
    }
    int family(QLatin1StringView stored, const RawRows& q, int column) {
        const std::string key(stored.data(), size_t(stored.size()));
        auto it = families_.find(key);
        if (it == families_.end())
            it = families_.emplace(key, codes_.of(compareForm(q.text(column)))).first;
        return it->second;
    }

  private:
    FamilyCodes& codes_;
    TextPool pool_;
    std::unordered_map<std::string, int> families_;
};

// What one year file holds for a run.
struct FileRows {
    bool readable = false;
    QString failure;  // "DbName: reason" when it could not be read
    QHash<OfferIdentity, QList<OfferCopy>> copies;
    QHash<LineKey, double> offered;          // in the base year's own file
    QHash<ConsumedKey, qsizetype> consumed;  // the last of the key's dated rows
    std::vector<DatedQty> dated;
};

// Joins its threads however the reading ends.
class ReadingThreads {
  public:
    ~ReadingThreads() {
        for (std::thread& t : threads_) t.join();
    }
    template <typename F>
    void start(F work) {
        threads_.emplace_back(std::move(work));
    }

  private:
    std::vector<std::thread> threads_;
};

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
        WriteResult yearsRead;
        const std::optional<QList<YearFile>> years = CompanyYearFiles(s_, yearsRead);
        if (!years) {
            out.error = yearsRead.error.description;
            return out;
        }
        years_list_ = *years;
        files_ = std::vector<FileRows>(size_t(years_list_.size()));
        // The selected file is read here, through its own connection; each
        // other file on a connection of its own in a thread of its own, a
        // few at a time, while this one reads.
        QList<int> selected, others;
        for (int i = 0; i < years_list_.size(); ++i) {
            const bool isSelected =
                sameFile(s_.yearFilePath(years_list_[i].dbName), s_.strDatDbPath) &&
                cnDat_.isOpen();
            (isSelected ? selected : others) << i;
        }
        if (!selected.isEmpty()) selectedFile_ = selected.last();
        bool linesRead = false;
        {
            std::atomic<qsizetype> next{0};  // the next of `others` to read
            ReadingThreads threads;
            const int count = int(std::min<qsizetype>(others.size(), kReadingThreads));
            for (int t = 0; t < count; ++t)
                threads.start([&] {
                    FileTexts texts(codes_);
                    for (qsizetype k; (k = next.fetch_add(1)) < others.size();)
                        readOther(others[k], texts);
                });
            linesRead = readSelectedLines(out.error);
            if (linesRead) {
                FileTexts texts(codes_);
                for (int i : selected) readSelected(i, texts);
            }
        }
        if (!linesRead) return out;
        for (const FileRows& f : files_)
            if (!f.readable) out.unreadableFiles << f.failure;

        // What is read is only read from here on: a large run's offers are
        // put together in stretches, each on a thread of its own.
        const qsizetype n = offers_.size();
        out.offers.resize(n);
        PendingOffer* filled = out.offers.data();
        const int stretches = int(std::clamp<qsizetype>(n / kOffersPerThread, 1, kReadingThreads));
        {
            ReadingThreads threads;
            for (int t = 1; t < stretches; ++t)
                threads.start(
                    [=, this] { fillOffers(filled, n * t / stretches, n * (t + 1) / stretches); });
            fillOffers(filled, 0, n / stretches);
        }
        return out;
    }

  private:
    static constexpr int kReadingThreads = 4;
    static constexpr qsizetype kOffersPerThread = 256;

    static OfferIdentity identityOf(const LinkOfferRow& r) {
        return {
            r.newId, r.oldId, r.agQDefId, r.actId, r.docId, r.docNo, normalizedPrefix(r.docPref)};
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

    // Lines come by offer (the line index's order) and are put together per
    // product here, an offer's few lines at a time.
    bool readSelectedLines(QString& error) {
        QVariantList values;
        QString sql = QStringLiteral(
            "Select LnkNew2.LnkNew1Id, LnkNew2.PrdId, LnkNew2.Qty, LnkNew2.SrNo, "
            "LnkNew2.LnkNew2Id, LnkNew2.Rate from LnkNew1 Inner Join LnkNew2 On "
            "LnkNew2.LnkNew1Id = LnkNew1.LnkNew1Id where ");
        sql += runCondition(QStringLiteral("LnkNew1"), values);
        sql += productCondition(QStringLiteral("LnkNew2.PrdId"), values);
        sql += QStringLiteral(" Order By LnkNew1.LnkNew1Id");
        RawRows q(cnDat_, sql, values);
        long long offer = 0;
        qsizetype first = 0;   // the current offer's first product
        QList<bool> numbered;  // per product: its first line has a SrNo
        const auto close = [&] {
            if (first == lines_.products.size()) return;
            numbered.clear();
            std::sort(
                lines_.products.begin() + first, lines_.products.end(),
                [](const OfferedProduct& a, const OfferedProduct& b) { return a.prdId < b.prdId; });
            lines_.rangeOf.insert(offer, {first, lines_.products.size()});
            first = lines_.products.size();
        };
        while (q.next()) {
            const long long id = q.int64(0);
            if (id != offer) {
                close();
                offer = id;
            }
            const long long prd = q.int64(1);
            const double qty = q.real(2);
            const int srNo = int(q.int64(3));
            const bool hasSrNo = !q.isNull(3);
            qsizetype at = first;
            while (at < lines_.products.size() && lines_.products[at].prdId != prd) ++at;
            if (at == lines_.products.size()) {
                lines_.products.append(
                    OfferedProduct{prd, 0.0, 0.0, q.int64(4), srNo, qty, q.real(5)});
                numbered << hasSrNo;
            }
            OfferedProduct* p = &lines_.products[at];
            if (hasSrNo && (!numbered[at - first] || srNo < p->srNo)) {
                numbered[at - first] = true;
                p->srNo = srNo;
                p->firstLineId = q.int64(4);
                p->firstQty = qty;
                p->rate = q.real(5);
            }
            p->offered += qty;
        }
        close();
        if (!q.ok()) {
            error = q.error().description;
            return false;
        }
        return true;
    }

    // The selected file, through the caller's connection; its offered lines
    // are the ones read first.
    void readSelected(int i, FileTexts& texts) {
        FileRows& rows = files_[size_t(i)];
        QString failure;
        rows.readable = readCopies(i, cnDat_, rows, texts, failure) &&
                        readConsumed(cnDat_, rows, texts, failure);
        if (!rows.readable) rows.failure = years_list_[i].dbName + QStringLiteral(": ") + failure;
    }

    // Another year file, on a connection of this thread's own.
    void readOther(int i, FileTexts& texts) {
        const YearFile& y = years_list_[i];
        FileRows& rows = files_[size_t(i)];
        YearFileConnection own(s_, y);
        if (!own.isOpen()) {
            rows.failure =
                y.dbName + QStringLiteral(": ") +
                (own.readError().isEmpty() ? QStringLiteral("not found") : own.readError());
            return;
        }
        QString failure;
        rows.readable = readCopies(i, own.db(), rows, texts, failure) &&
                        readOffered(i, own.db(), rows, failure) &&
                        readConsumed(own.db(), rows, texts, failure);
        if (!rows.readable) rows.failure = y.dbName + QStringLiteral(": ") + failure;
    }

    bool readCopies(int i, const QSqlDatabase& db, FileRows& rows, FileTexts& texts,
                    QString& failure) const {
        QVariantList values;
        QString sql = QStringLiteral(
            "Select LnkNew1Id, NewId, OldId, AgQDefId, ActId, DocId, DocNo, "
            "DocPref, TrnId, DocType, DocDate from LnkNew1 where ");
        sql += runCondition(QStringLiteral("LnkNew1"), values);
        sql += QStringLiteral(" And OldId In (");
        sql += placeholders(years_, values);
        sql += QStringLiteral(")");
        RawRows q(db, sql, values);
        while (q.next()) {
            if (q.isNull(10)) continue;
            const OfferIdentity id{
                int(q.int64(1)), int(q.int64(2)),       q.int64(3), q.int64(4), int(q.int64(5)),
                q.int64(6),      compareForm(q.text(7))};
            if (!wanted_.contains(id)) continue;
            rows.copies[id] << OfferCopy{i, q.int64(0), q.int64(8), texts.family(q.latin1(9), q, 9),
                                         texts.text(q.latin1(10), q, 10)};
        }
        if (!q.ok()) {
            failure = q.error().description;
            return false;
        }
        return true;
    }

    // Offered quantities count in the base year's own file only.
    bool readOffered(int i, const QSqlDatabase& db, FileRows& rows, QString& failure) const {
        const int year = years_list_[i].oldId;
        if (!years_.contains(year)) return true;
        QVariantList values;
        QString sql = QStringLiteral(
            "Select LnkNew2.LnkNew1Id, LnkNew2.PrdId, Sum(LnkNew2.Qty) from LnkNew2 Inner Join "
            "LnkNew1 On LnkNew1.LnkNew1Id = LnkNew2.LnkNew1Id where ");
        sql += runCondition(QStringLiteral("LnkNew1"), values);
        sql += QStringLiteral(" And LnkNew1.OldId = ?");
        values << year;
        sql += productCondition(QStringLiteral("LnkNew2.PrdId"), values);
        sql += QStringLiteral(" Group By LnkNew2.LnkNew1Id, LnkNew2.PrdId");
        RawRows q(db, sql, values);
        while (q.next()) rows.offered.insert({q.int64(0), q.int64(1)}, q.real(2));
        if (!q.ok()) {
            failure = q.error().description;
            return false;
        }
        return true;
    }

    bool readConsumed(const QSqlDatabase& db, FileRows& rows, FileTexts& texts,
                      QString& failure) const {
        QVariantList values;
        QString sql = QStringLiteral(
            "Select LnkTrn2.NewId, LnkTrn2.OldId, LnkTrn2.AgQDefId, LnkTrn2.TrnId, "
            "LnkTrn2.DocType, LnkTrn1.DocDate, LnkTrn3.PrdId, LnkTrn3.Qty "
            "from LnkTrn1 Inner Join LnkTrn2 On LnkTrn2.LnkTrn1Id = LnkTrn1.LnkTrn1Id Inner "
            "Join LnkTrn3 On LnkTrn3.LnkTrn2Id = LnkTrn2.LnkTrn2Id where ");
        sql += runCondition(QStringLiteral("LnkTrn2"), values);
        sql += QStringLiteral(" And LnkTrn2.OldId In (");
        sql += placeholders(years_, values);
        sql += QStringLiteral(")");
        sql += productCondition(QStringLiteral("LnkTrn3.PrdId"), values);
        // Line by line, put together per key and date where they are summed.
        sql += QStringLiteral(" And LnkTrn1.DocDate Is Not Null");
        RawRows q(db, sql, values);
        while (q.next()) {
            const ConsumedKey k{int(q.int64(0)),
                                int(q.int64(1)),
                                q.int64(2),
                                q.int64(3),
                                texts.family(q.latin1(4), q, 4),
                                q.int64(6)};
            auto head = rows.consumed.find(k);
            if (head == rows.consumed.end()) head = rows.consumed.insert(k, -1);
            rows.dated.push_back({texts.text(q.latin1(5), q, 5), q.real(7), *head});
            *head = qsizetype(rows.dated.size()) - 1;
        }
        if (!q.ok()) {
            failure = q.error().description;
            return false;
        }
        return true;
    }

    void fillOffers(PendingOffer* filled, qsizetype from, qsizetype to) const {
        for (qsizetype o = from; o < to; ++o) {
            PendingOffer& p = filled[o];
            const LinkOfferRow& r = offers_[o];
            p.offer = r;
            for (int i = 0; i < years_list_.size(); ++i) {
                const YearFile& y = years_list_[i];
                if (!files_[size_t(i)].readable && (y.oldId == r.oldId || !y.to.isValid() ||
                                                    !r.docDate.isValid() || y.to >= r.docDate))
                    p.unreadable = true;
            }
            fillProducts(p);
        }
    }

    void fillProducts(PendingOffer& p) const {
        const LinkOfferRow& r = p.offer;
        const QString date = isoText(r.docDate);
        // The copies of this base document's offer dated up to its own date,
        // file by file.
        QVarLengthArray<const OfferCopy*, 8> matches;
        QVarLengthArray<const OfferCopy*, 8> keys;  // distinct by document, family and date
        if (!date.isEmpty()) {
            const OfferIdentity id = identityOf(r);
            for (const FileRows& f : files_) {
                const auto found = f.copies.constFind(id);
                if (found == f.copies.cend()) continue;
                for (const OfferCopy& c : *found) {
                    if (c.docDate > date) continue;
                    matches.append(&c);
                    bool known = false;
                    for (const OfferCopy* k : keys)
                        known = known || (k->trnId == c.trnId && k->family == c.family &&
                                          k->docDate == c.docDate);
                    if (!known) keys.append(&c);
                }
            }
        }
        const auto range = lines_.rangeOf.value(r.lnkNew1Id);
        p.products.reserve(range.second - range.first);
        for (qsizetype line = range.first; line < range.second; ++line) {
            OfferedProduct op = lines_.products[line];
            const long long prd = op.prdId;
            double offered = 0.0;
            for (const OfferCopy* m : matches) {
                if (years_list_[m->file].oldId != r.oldId) continue;
                if (m->file == selectedFile_) {
                    if (const OfferedProduct* own = lines_.find(m->lnkNew1Id, prd))
                        offered += own->offered;
                } else {
                    offered += files_[size_t(m->file)].offered.value({m->lnkNew1Id, prd});
                }
            }
            // The rows of every file, the last read first.
            double consumed = 0.0;
            for (const OfferCopy* k : keys)
                for (size_t f = files_.size(); f-- > 0;) {
                    const FileRows& rows = files_[f];
                    const auto head = rows.consumed.constFind(
                        ConsumedKey{r.newId, r.oldId, r.agQDefId, k->trnId, k->family, prd});
                    if (head == rows.consumed.cend()) continue;
                    for (qsizetype d = *head; d >= 0; d = rows.dated[size_t(d)].next)
                        if (rows.dated[size_t(d)].date >= k->docDate)
                            consumed += rows.dated[size_t(d)].qty;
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
    int selectedFile_ = -1;
    std::vector<FileRows> files_;  // by position in years_list_
    FamilyCodes codes_;
};

}  // namespace

PendingRead readPending(const Session& s, const QSqlDatabase& cnDat,
                        const QList<LinkOfferRow>& offers, long long prdId) {
    return PendingReader(s, cnDat, offers, prdId).read();
}

}  // namespace hal
