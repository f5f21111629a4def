/*
 * Writes repeatable benchmark data: values are worked out from row and document numbers, with
 * nothing random. fillMasters adds the parties and products, then fillYear builds each document
 * with sampleDocument and hands it to saveWithPostings, which works through a DocStore. Documents
 * name parties and products by computed key, so both fills need the same options. fillStockYear
 * stands apart and inserts its movement rows by plain SQL, with no store or postings. Each fill
 * runs in one transaction and commits as its last step, so a failed row returns false before the
 * commit.
 */
#include "generator.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>

#include "core/query.h"
#include "platform/database.h"
#include "store/postings.h"

namespace hal::bench {
namespace {

// Party keys run from 1001 to 1000 + parties, clear of the fixed accounts 2 and 21 below.
// fillStockYear does not use them: its parties count from 1.
constexpr long long kFirstParty = 1001;
constexpr long long kFirstProduct = 1;
constexpr long long kPartyGroup = 4;
constexpr long long kSalesGroup = 6;
constexpr long long kSalesAccount = 2;
constexpr long long kTaxGroup = 20;
constexpr long long kTaxAccount = 21;

// Prepares the statement once and runs it for rows 0 to rows - 1, stopping at the first failure.
// valuesOf must return its values in the order of the placeholders, as they are bound by position.
// It opens no transaction, so the caller must hold one for the rows to stand or fall together.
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

// ISO text such as 2024-04-01 sorts in date order, so SQL can compare these dates as strings.
QString isoDay(const QDate& d) {
    return d.toString(Qt::ISODate);
}

// The kinds of the generated movements, in turn: receipts (125, 180),
// issues (165, 179) and a kind that moves no store stock (259).
constexpr int kStockKinds[] = {125, 165, 180, 165, 179, 125, 165, 259};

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
                // Units carry no company key, so the row may be there already; the conflict clause
                // lets the chain go on in that case.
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
                // The number is padded to at least three digits: product 1 gets code 1010001,
                // product 1000 gets 10101000.
                return QVariantList{kFirstProduct + i,
                                    n,
                                    QStringLiteral("PRODUCT %1").arg(i + 1),
                                    QStringLiteral("1010%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                                    1,
                                    1};
            },
            error);
    // Releases the last insert so that no statement is still active when the transaction ends.
    q.finish();
    if (!ok) return false;
    if (!t.commit()) {
        if (error) *error = t.error().description;
        return false;
    }
    return true;
}

// The same n and options give the same document. Parties and products must be above zero, since
// both are divisors here.
Document sampleDocument(long long n, const GeneratorOptions& o) {
    Document d;
    DocumentHeader& h = d.header;
    h.docId = o.docId;
    h.newId = o.company;
    h.oldId = o.year;
    h.docPref = QStringLiteral("INV");
    h.docNo = n + 1;
    // Day offsets run from 0 to 364, so dates stay within 1 April 2024 to 31 March 2025 and start
    // over with document 365.
    h.docDate = QDate(2024, 4, 1).addDays(static_cast<int>(n % 365));
    h.grp1Id = kPartyGroup;
    h.act1Id = kFirstParty + n % o.parties;
    h.grp2Id = kSalesGroup;
    h.act2Id = kSalesAccount;
    h.more.set(QStringLiteral("DocRmk"), QStringLiteral("generated"));
    for (int i = 0; i < o.linesPerDocument; ++i) {
        DocumentLine l;
        // Products carry on from one document to the next: with 500 products and ten lines,
        // document 0 takes 1 to 10, document 49 takes 491 to 500 and document 50 starts at 1
        // again.
        l.prdId = kFirstProduct + (n * o.linesPerDocument + i) % o.products;
        l.qty = 1 + (n + i) % 9;
        l.unitId = 1;
        l.rate = 10.0 + (i % 7) * 2.5;
        // Must stay equal to the percentage saveWithPostings uses, or the posted tax no longer
        // matches the rate on the lines.
        l.more.set(QStringLiteral("STax1Rate"), 9.0);
        d.lines << l;
    }
    return d;
}

// Nothing is posted if the save itself fails. Otherwise the save's result is handed to both
// postings and returned for the caller to test.
WriteResult saveWithPostings(DocStore& store, Document& doc) {
    WriteResult st = store.saveDocument(doc);
    if (!st) return st;
    postStock(store, PostingEngine::Store, doc.header, stockLinesOf(doc), st);
    Money goods, tax;
    for (const DocumentLine& l : doc.lines) {
        // Tax is taken line by line and then added up. Document 0 with two lines has 1 x 10.00 and
        // 2 x 12.50, so goods are 35.00 and tax is 0.90 + 2.25 = 3.15.
        const Money value = Money::fromDouble(l.qty * l.rate);
        goods += value;
        tax += value.percent(9.0);
    }
    AccountHeader h = accountHeaderOf(doc.header);
    // The party's debit equals the two credits below, so the entry balances: 38.15 against 35.00
    // and 3.15 in that example.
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
    WriteResult read;
    // sampleDocument adds one to its n, hence the subtraction: if the largest number is 40, first
    // is 40 and the first new document is 41.
    const long long first =
        GetNextId(cnDat, QStringLiteral("Select Max(DocNo) from SP where DocId = ?"), read, {},
                  {o.docId}) -
        1;
    if (!read) {
        if (error) *error = read.message();
        return false;
    }
    // One long transaction: keep its pages in memory rather than spilling
    // them to the log again and again.
    QSqlQuery cache = runQuery(cnDat, QStringLiteral("PRAGMA cache_size"));
    const QVariant oldCache = cache.next() ? cache.value(0) : QVariant(-2000);
    cache.finish();
    // SQLite reads a negative cache size as KiB, so this allows 256 MiB.
    execSql(cnDat, QStringLiteral("PRAGMA cache_size = -262144"));
    // Puts the old cache size back on every return path. Declared before the transaction, it is
    // destroyed after it, so the size changes only once the transaction object is gone.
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
        // The inner block destroys the store before the commit.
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

// Keys count from 1 without looking at existing rows, so the tables should hold none of them.
// Products and parties must be above zero, and error must not be null.
bool fillStockYear(const QSqlDatabase& db, const StockYearOptions& opt, QString* error) {
    constexpr int kLinesPerHeader = 10;
    // Rounds down: 1,005 lines make 100 headers and 1,000 lines. Under ten lines there are no
    // headers, and the loop that divides by this count never runs.
    const long long headers = opt.lines / kLinesPerHeader;
    Transaction t(db);
    QSqlQuery header(db), line(db), opening(db), order(db), orderLine(db);
    header.prepare(
        QStringLiteral("INSERT INTO SF1 (SF1Id, NewId, OldId, DocId, DocDate, PartyId) "
                       "VALUES (?, 1, 1, ?, ?, ?)"));
    line.prepare(
        QStringLiteral("INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty) VALUES (?, ?, ?, ?, ?)"));
    QSqlQuery partyOpening(db);
    partyOpening.prepare(
        QStringLiteral("INSERT INTO OpStkPrty (OpStkPrtyId, NewId, OldId, ActId, "
                       "PrdId, Qty) VALUES (?, 1, 1, ?, ?, ?)"));
    opening.prepare(
        QStringLiteral("INSERT INTO OpStk (OpStkId, NewId, OldId, DocId, PrdId, Qty, "
                       "Rate) VALUES (?, 1, 1, 85, ?, ?, ?)"));
    order.prepare(QStringLiteral(
        "INSERT INTO SPOrd (SPOrdId, NewId, OldId, DocId, DocDate) VALUES (?, 1, 1, 2, ?)"));
    orderLine.prepare(
        QStringLiteral("INSERT INTO SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, "
                       "Rate, EDRate) VALUES (?, ?, ?, ?, 10, ?, 5)"));
    auto run = [&](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        if (q.exec()) return true;
        *error = q.lastError().text();
        return false;
    };
    for (int p = 1; p <= opt.products; ++p)
        if (!run(opening, {p, p, 1000 + p % 50, 10.0 + p % 7}) ||
            !run(partyOpening, {p, 1 + p % opt.parties, p, 100 + p % 9}))
            return false;
    long long lineId = 0;
    for (long long h = 1; h <= headers; ++h) {
        // Dates never go back as h grows. With 100,000 headers, 1 to 273 fall on yearStart and 274
        // is the first on the next day.
        const QDate date = opt.yearStart.addDays(int(h * 365 / headers));
        // The party changes when the kinds start over, so it meets all eight slots. With h % 50
        // instead, a party would meet only four of them.
        if (!run(header, {h, kStockKinds[h % 8], isoDay(date), 1 + (h / 8) % opt.parties}))
            return false;
        for (int i = 0; i < kLinesPerHeader; ++i) {
            // The step of 499 scatters a header's lines: with 5,000 products, header 1 takes 11,
            // 510, 1009 and so on.
            const int prd = int((h * kLinesPerHeader + i * 499) % opt.products) + 1;
            // Quantities run from 0.25 to 5 in quarters, which a double holds exactly.
            if (!run(line, {++lineId, h, i + 1, prd, double(1 + (h + i) % 20) / 4})) return false;
        }
    }
    long long orderLineId = 0;
    for (int o = 1; o <= opt.orders; ++o) {
        if (!run(order, {o, isoDay(opt.yearStart.addDays(o * 365 / opt.orders))})) return false;
        // Consecutive orders take consecutive products: order 1 has 6 to 10, order 2 has 11 to 15,
        // wrapping after the last product.
        for (int i = 0; i < 5; ++i)
            if (!run(orderLine,
                     {++orderLineId, o, i + 1, (o * 5 + i) % opt.products + 1, 12.0 + (o + i) % 9}))
                return false;
    }
    if (t.commit()) return true;
    *error = t.error().description;
    return false;
}

// The column counts from 0. No rows give 0.0, and a null or non-numeric value adds nothing.
double scanColumnTotal(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                       int column) {
    QSqlQuery q = runQuery(db, sql, values);
    double total = 0.0;
    while (q.next()) total += q.value(column).toDouble();
    return total;
}

}  // namespace hal::bench
