#include "generator.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>

#include "store/postings.h"
#include "core/query.h"
#include "platform/database.h"

namespace hal::bench {
namespace {

constexpr long long kFirstParty = 1001;
constexpr long long kFirstProduct = 1;
constexpr long long kPartyGroup = 4;
constexpr long long kSalesGroup = 6;
constexpr long long kSalesAccount = 2;
constexpr long long kTaxGroup = 20;
constexpr long long kTaxAccount = 21;

bool insertMany(QSqlQuery& q, const QString& sql, int rows,
                const std::function<QVariantList(int)>& valuesOf, QString* error) {
    if (!q.prepare(sql)) {
        if (error) *error = q.lastError().text();
        return false;
    }
    for (int i = 0; i < rows; ++i) {
        const QVariantList v = valuesOf(i);
        for (int k = 0; k < v.size(); ++k) q.bindValue(k, v[k]);
        if (!q.exec()) {
            if (error) *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

}  // namespace

bool fillMasters(const QSqlDatabase& cnMst, const GeneratorOptions& o, QString* error) {
    Transaction t(cnMst);
    if (!t.active()) {
        if (error) *error = t.error().description;
        return false;
    }
    QSqlQuery q(cnMst);
    const int n = o.company;
    bool ok =
        insertMany(
            q,
            "Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode) "
            "Values (?,?,?,?)",
            1,
            [&](int) {
                return QVariantList{1, n, "GENERAL", "10"};
            },
            error) &&
        insertMany(
            q,
            "Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, "
            "PrdGrpCode) Values (?,?,?,?,?)",
            1,
            [&](int) {
                return QVariantList{1, n, 1, "GENERAL", "1010"};
            },
            error) &&
        insertMany(
            q,
            "Insert into UnitMst (UnitId, UnitName, UnitsName) Values (?,?,?) "
            "On Conflict Do Nothing",
            1,
            [&](int) {
                return QVariantList{1, "NUMBERS", "NOS"};
            },
            error) &&
        insertMany(
            q, "Insert into ActMst (ActId, NewId, ActName, ActGrpId) Values (?,?,?,?)", o.parties,
            [&](int i) {
                return QVariantList{kFirstParty + i, n, QStringLiteral("PARTY %1").arg(i + 1),
                                    kPartyGroup};
            },
            error) &&
        insertMany(
            q,
            "Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdGrpId, PrdUnit1Id) "
            "Values (?,?,?,?,?,?)",
            o.products,
            [&](int i) {
                return QVariantList{kFirstProduct + i,
                                    n,
                                    QStringLiteral("PRODUCT %1").arg(i + 1),
                                    QStringLiteral("1010%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                                    1,
                                    1};
            },
            error);
    q.finish();
    if (!ok) return false;
    if (!t.commit()) {
        if (error) *error = t.error().description;
        return false;
    }
    return true;
}

Document sampleDocument(long long n, const GeneratorOptions& o) {
    Document d;
    DocumentHeader& h = d.header;
    h.docId = o.docId;
    h.newId = o.company;
    h.oldId = o.year;
    h.docPref = QStringLiteral("INV");
    h.docNo = n + 1;
    h.docDate = QDate(2024, 4, 1).addDays(static_cast<int>(n % 365));
    h.grp1Id = kPartyGroup;
    h.act1Id = kFirstParty + n % o.parties;
    h.grp2Id = kSalesGroup;
    h.act2Id = kSalesAccount;
    h.more.set(QStringLiteral("DocRmk"), QStringLiteral("generated"));
    for (int i = 0; i < o.linesPerDocument; ++i) {
        DocumentLine l;
        l.prdId = kFirstProduct + (n * o.linesPerDocument + i) % o.products;
        l.qty = 1 + (n + i) % 9;
        l.unitId = 1;
        l.rate = 10.0 + (i % 7) * 2.5;
        l.more.set(QStringLiteral("STax1Rate"), 9.0);
        d.lines << l;
    }
    return d;
}

WriteResult saveWithPostings(DocStore& store, Document& doc) {
    WriteResult st = store.saveDocument(doc);
    if (!st) return st;
    postStock(store, PostingEngine::Store, doc.header, stockLinesOf(doc), st);
    Money goods, tax;
    for (const DocumentLine& l : doc.lines) {
        const Money value = Money::fromDouble(l.qty * l.rate);
        goods += value;
        tax += value.percent(9.0);
    }
    AccountHeader h = accountHeaderOf(doc.header);
    h.actEffect = kDebit;
    h.docAmt = goods + tax;
    postAccounts(
        store, doc.header, h,
        {AccountLine{kSalesGroup, kSalesAccount, kCredit, goods, {}, {}, 0, {}},
         AccountLine{kTaxGroup, kTaxAccount, kCredit, tax, QStringLiteral("7"), {}, 0, {}}},
        st);
    return st;
}

bool fillYear(const QSqlDatabase& cnDat, long long documents, const GeneratorOptions& o,
              QString* error) {
    const long long first =
        GetNextId(cnDat, QStringLiteral("Select Max(DocNo) from SP where DocId = ?"),
                  appPrompter(), {}, {o.docId}) -
        1;
    // One long transaction: keep its pages in memory rather than spilling
    // them to the log again and again.
    QSqlQuery cache = runQuery(cnDat, QStringLiteral("PRAGMA cache_size"));
    const QVariant oldCache = cache.next() ? cache.value(0) : QVariant(-2000);
    cache.finish();
    execSql(cnDat, QStringLiteral("PRAGMA cache_size = -262144"));
    struct RestoreCache {
        QSqlDatabase db;
        QVariant size;
        ~RestoreCache() {
            execSql(db, QStringLiteral("PRAGMA cache_size = %1").arg(size.toLongLong()));
        }
    } restore{cnDat, oldCache};
    Transaction t(cnDat);
    if (!t.active()) {
        if (error) *error = t.error().description;
        return false;
    }
    WriteResult st;
    {
        DocStore store(cnDat);
        for (long long n = 0; n < documents && st.ok; ++n) {
            Document doc = sampleDocument(first + n, o);
            st = saveWithPostings(store, doc);
        }
    }
    if (!st) {
        if (error) *error = st.message();
        return false;
    }
    if (!t.commit()) {
        if (error) *error = t.error().description;
        return false;
    }
    return true;
}

}  // namespace hal::bench
