#include "reports/stock_ledger.h"

#include <QSet>
#include <QSqlQuery>
#include <optional>

#include "core/dockinds.h"
#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "reports/report_frame.h"
#include "stock/stock_kinds.h"
#include "stock/stock_sums.h"
#include "stock/store_stock.h"

namespace hal {

namespace {

const QStringList kLedgerColumns = {
    QStringLiteral("SLId"),    QStringLiteral("TempId"),    QStringLiteral("PrdId"),
    QStringLiteral("PrdName"), QStringLiteral("DocDate"),   QStringLiteral("DocNo"),
    QStringLiteral("DocType"), QStringLiteral("PartyName"), QStringLiteral("OpQty"),
    QStringLiteral("RctQty"),  QStringLiteral("IsuQty"),    QStringLiteral("ClStk"),
    QStringLiteral("Rate"),    QStringLiteral("Location")};

// The first value of a read, or nothing; a failed read goes into st.
std::optional<QVariant> ledgerValue(const QSqlDatabase& db, const QString& sql,
                                    const QVariantList& values, WriteResult& st) {
    QSqlQuery q = runQuery(db, sql, values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), db));
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    return q.value(0);
}

// Who or what a line is with: the stock adjustments and production by their
// class, an issue to departments by the department, else the account.
QString ledgerPartyName(const Session& s, const QString& classCode, int kind, long long partyId,
                        QHash<long long, QString>& accounts, QHash<long long, QString>& depts,
                        WriteResult& st) {
    if (classCode == QLatin1String("EXST")) return QStringLiteral("Excess of Stock");
    if (classCode == QLatin1String("SHST")) return QStringLiteral("Shortage of Stock");
    if (classCode == QLatin1String("IPRD")) return QStringLiteral("Issue to production");
    if (classCode == QLatin1String("RPRD")) return QStringLiteral("Receipt from production");
    const bool dept = kind == 209;
    QHash<long long, QString>& cache = dept ? depts : accounts;
    const auto it = cache.constFind(partyId);
    if (it != cache.cend()) return *it;
    const std::optional<QVariant> v =
        ledgerValue(s.cnMst,
                    dept ? QStringLiteral("SELECT DeptName FROM DeptMst WHERE DeptId = ?")
                         : QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"),
                    {partyId}, st);
    const QString name = v ? ZTISNullStr(*v) : QString();
    cache.insert(partyId, name);
    return name;
}

}  // namespace

QHash<int, QString> StockLedgerDirections(const QSqlDatabase& cnDatSet, WriteResult& st) {
    QHash<int, QString> directions;
    QHash<int, bool> fromDocumentRow;
    // An empty or missing family is read as '0', a document's, without
    // writing it back to the catalogue.
    QSqlQuery q = runQuery(
        cnDatSet, QStringLiteral("SELECT DocId, DocStkType, trim(coalesce(ERPDocType, '')) FROM "
                                 "DocIdDef WHERE trim(coalesce(ERPDocType, '')) NOT IN ('2', '3') "
                                 "ORDER BY rowid"));
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cnDatSet));
        return directions;
    }
    while (q.next()) {
        const int kind = q.value(0).toInt();
        const bool document = q.value(2).toString() == QLatin1String("1");
        if (directions.contains(kind) && (fromDocumentRow.value(kind) || !document)) continue;
        directions.insert(kind, ZTISNullStr(q.value(1)).trimmed().toUpper());
        fromDocumentRow.insert(kind, document);
    }
    return directions;
}

namespace {

// The products of a run with their names: the product asked for (none when
// it is not in the masters), or every product of the ticked groups.
QList<QPair<long long, QString>> ledgerProducts(const Session& s, const StockLedgerRequest& r,
                                                WriteResult& st) {
    QList<QPair<long long, QString>> products;
    QString sql;
    QVariantList values;
    if (r.style == StockLedgerStyle::Party) {
        // Every product moved with the party in the year, whatever the date.
        sql = QStringLiteral(
            "SELECT DISTINCT SF2.PrdId FROM SF1 CROSS JOIN SF2 ON SF2.SF1Id = "
            "SF1.SF1Id WHERE SF1.NewId = ? AND SF1.OldId = ? AND SF1.PartyId = ? "
            "AND SF1.DocId <> 209");
        values << s.intSelNewId << s.intSelOldId << r.partyId;
        if (r.prdId > 0) {
            sql += QStringLiteral(" AND SF2.PrdId = ?");
            values << r.prdId;
        }
        QSqlQuery q = runQuery(s.cnDat, sql + QStringLiteral(" ORDER BY SF2.PrdId"), values);
        if (!q.isActive()) {
            st.fail(DbError::from(q.lastError(), s.cnDat));
            return products;
        }
        QList<long long> ids;
        while (q.next()) ids << q.value(0).toLongLong();
        if (ids.isEmpty()) return products;
        // Their names in one read; a product gone from the masters has none.
        QVariantList nameValues;
        const QString condition = stock::productCondition(
            QStringLiteral("PrdId"), stock::ProductScope::set(ids), &nameValues);
        QSqlQuery names = runQuery(
            s.cnMst, QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE ") + condition,
            nameValues);
        if (!names.isActive()) {
            st.fail(DbError::from(names.lastError(), s.cnMst));
            return products;
        }
        QHash<long long, QString> byId;
        while (names.next())
            if (!byId.contains(names.value(0).toLongLong()))
                byId.insert(names.value(0).toLongLong(), ZTISNullStr(names.value(1)));
        for (long long id : ids) products.append({id, byId.value(id)});
        return products;
    }
    if (r.style == StockLedgerStyle::Product) {
        sql = QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE PrdId = ?");
        values << r.prdId;
    } else {
        if (r.groupIds.isEmpty()) return products;
        sql = QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE NewId = ? AND PrdGrpId IN (");
        values << s.intSelNewId;
        for (int i = 0; i < r.groupIds.size(); ++i) {
            sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
            values << r.groupIds[i];
        }
        sql += QStringLiteral(") ORDER BY PrdId");
    }
    QSqlQuery q = runQuery(s.cnMst, sql, values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return products;
    }
    while (q.next()) products.append({q.value(0).toLongLong(), ZTISNullStr(q.value(1))});
    // A product gone from the masters still shows its lines, without a name.
    if (products.isEmpty() && r.style == StockLedgerStyle::Product)
        products.append({r.prdId, QString()});
    return products;
}

// What a listed ledger writes on every row of a product beside its name.
struct ListedProduct {
    QString subGroup, mainGroup, unit;
    long long openingKind = 0, openingUnit = 0;
};

// The listed products of the company in the order given, each once at its
// first place, with their names, groups and first units; an id the
// company's masters do not hold is passed over.
QList<QPair<long long, QString>> listedProducts(const Session& s, const QList<long long>& ids,
                                                QHash<long long, ListedProduct>& details,
                                                WriteResult& st) {
    QList<QPair<long long, QString>> products;
    if (ids.isEmpty()) return products;
    QVariantList values;
    const QString condition =
        stock::productCondition(QStringLiteral("P.PrdId"), stock::ProductScope::set(ids), &values);
    values << s.intSelNewId;
    QSqlQuery q = runQuery(
        s.cnMst,
        QStringLiteral("SELECT P.PrdId, P.PrdName, G.PrdGrpName, M.PrdGrpMnName, U.UnitSName FROM "
                       "PrdMst P LEFT JOIN PrdGrpMst G ON G.PrdGrpId = P.PrdGrpId LEFT JOIN "
                       "PrdGrpMn M ON M.PrdGrpMnId = G.PrdGrpMnId LEFT JOIN UnitMst U ON "
                       "U.UnitId = P.PrdUnit1Id WHERE ") +
            condition + QStringLiteral(" AND P.NewId = ? ORDER BY P.rowid"),
        values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return products;
    }
    QHash<long long, QString> names;
    while (q.next()) {
        const long long id = q.value(0).toLongLong();
        if (names.contains(id)) continue;
        names.insert(id, ZTISNullStr(q.value(1)).trimmed().toUpper());
        details.insert(
            id, {ZTISNullStr(q.value(2)).trimmed().toUpper(),
                 ZTISNullStr(q.value(3)).trimmed().toUpper(), ZTISNullStr(q.value(4)), 0, 0});
    }
    // The opening stock's kind and unit, of any year of the company.
    QSqlQuery op = runQuery(
        s.cnDat,
        QStringLiteral("SELECT PrdId, DocId, UnitId FROM OpStk WHERE NewId = ? ORDER BY rowid"),
        {s.intSelNewId});
    if (!op.isActive()) {
        st.fail(DbError::from(op.lastError(), s.cnDat));
        return products;
    }
    QSet<long long> seen;
    while (op.next()) {
        const long long id = op.value(0).toLongLong();
        const auto it = details.find(id);
        if (it == details.end() || seen.contains(id)) continue;
        seen.insert(id);
        it->openingKind = op.value(1).toLongLong();
        it->openingUnit = op.value(2).toLongLong();
    }
    QSet<long long> taken;
    for (long long id : ids) {
        if (taken.contains(id) || !names.contains(id)) continue;
        taken.insert(id);
        products.append({id, names.value(id)});
    }
    return products;
}

}  // namespace

namespace {

// The party's net quantity of each product (or of prdId alone) from its
// documents dated before `before`, each kind classed by its direction.
QHash<long long, double> partyNetByProduct(const Session& s, const QDate& before, long long partyId,
                                           long long prdId, const QHash<int, QString>& directions,
                                           WriteResult& st) {
    QHash<long long, double> net;
    QVariantList values{s.intSelNewId, s.intSelOldId, partyId, stock::isoDate(before)};
    if (prdId > 0) values << prdId;
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("SELECT SF2.PrdId, SF1.DocId, total(SF2.Qty) FROM SF1 CROSS JOIN SF2 ON "
                       "SF2.SF1Id = SF1.SF1Id WHERE SF1.NewId = ? AND SF1.OldId = ? AND "
                       "SF1.PartyId = ? AND SF1.DocId <> 209 AND SF1.DocDate < ?") +
            (prdId > 0 ? QStringLiteral(" AND SF2.PrdId = ?") : QString()) +
            QStringLiteral(" GROUP BY SF2.PrdId, SF1.DocId"),
        values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return net;
    }
    while (q.next()) {
        const QString direction = directions.value(q.value(1).toInt());
        double& qty = net[q.value(0).toLongLong()];
        if (direction == QLatin1String("IN")) qty += q.value(2).toDouble();
        if (direction == QLatin1String("OUT")) qty -= q.value(2).toDouble();
    }
    return net;
}

// A stock line of a ledger run, as read.
struct LedgerLine {
    QString date, prefix, number;
    long long partyId = 0;
    double qty = 0;
    int kind = 0;
};

// The period's lines of the run's products in one read, by product, each
// product's in date and saving order.
QHash<long long, QList<LedgerLine>> ledgerLines(const Session& s, const StockLedgerRequest& r,
                                                const QList<long long>& ids, WriteResult& st) {
    QHash<long long, QList<LedgerLine>> lines;
    const bool party = r.style == StockLedgerStyle::Party;
    QVariantList values;
    QString condition;
    // A product's lines through its index; a party's through the headers.
    const bool oneProduct = r.style == StockLedgerStyle::Product || r.prdId > 0;
    if (oneProduct)
        condition = stock::productCondition(QStringLiteral("SF2.PrdId"),
                                            stock::ProductScope::one(ids.value(0)), &values) +
                    QStringLiteral(" AND ");
    values << s.intSelNewId << s.intSelOldId << stock::isoDate(r.from)
           << stock::isoDate(r.to.addDays(1));
    if (party) values << r.partyId;
    // The party's lines of every kind but the issues to departments; the
    // other ledgers' lines of every party but kind 147.
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("SELECT SF2.PrdId, SF1.DocDate, SF1.DocPrefix, SF1.DocNo, SF1.PartyId, "
                       "SF2.Qty, SF1.DocId FROM ") +
            (oneProduct ? QStringLiteral("SF2 CROSS JOIN SF1")
                        : QStringLiteral("SF1 CROSS JOIN SF2")) +
            QStringLiteral(" ON SF1.SF1Id = SF2.SF1Id WHERE ") + condition +
            QStringLiteral("SF1.NewId = ? AND SF1.OldId = ? AND SF1.DocDate >= ? AND "
                           "SF1.DocDate < ? AND ") +
            (party ? QStringLiteral("SF1.PartyId = ? AND SF1.DocId <> 209")
                   : QStringLiteral("SF1.DocId <> 147")) +
            QStringLiteral(" ORDER BY SF1.DocDate, SF1.SF1Id, SF2.SF2Id"),
        values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return lines;
    }
    while (q.next()) {
        LedgerLine l;
        l.date = q.value(1).toString().left(10);
        l.prefix = ZTISNullStr(q.value(2));
        l.number = ZTISNullStr(q.value(3));
        l.partyId = q.value(4).toLongLong();
        l.qty = ZTISNullNum(q.value(5));
        l.kind = q.value(6).toInt();
        lines[q.value(0).toLongLong()].append(l);
    }
    return lines;
}

// The rate of each product's first opening stock row of the year.
QHash<long long, double> openingRates(const Session& s, WriteResult& st) {
    QHash<long long, double> rates;
    QSqlQuery q =
        runQuery(s.cnDat,
                 QStringLiteral(
                     "SELECT PrdId, Rate FROM OpStk WHERE NewId = ? AND OldId = ? ORDER BY rowid"),
                 {s.intSelNewId, s.intSelOldId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return rates;
    }
    while (q.next())
        if (!rates.contains(q.value(0).toLongLong()))
            rates.insert(q.value(0).toLongLong(), ZTISNullNum(q.value(1)));
    return rates;
}

}  // namespace

double GetPartyOpeningQty(const Session& s, const QDate& from, const QDate& to, long long partyId,
                          long long prdId, const QString& mode, WriteResult& st) {
    const QHash<int, QString> directions = StockLedgerDirections(s.cnDatSet, st);
    if (!st) return 0;
    const bool closing = mode.trimmed().toUpper() == QLatin1String("CL");
    return partyNetByProduct(s, closing ? to.addDays(1) : from, partyId, prdId, directions, st)
        .value(prdId);
}

namespace {

// The tree and listed ledgers computed inside SQLite: the year and masters
// files attached to the work connection, the products with their openings
// and the kinds with their directions in temporary tables, and the running
// balance a window sum. A million lines are never carried through the
// program one by one. Products are written in the order given.
WriteResult buildLedgerRunInSql(const Session& s, const StockLedgerRequest& r,
                                const QList<QPair<long long, QString>>& products,
                                const QHash<long long, ListedProduct>& listed,
                                const QHash<int, QString>& directions, long long& runId) {
    WriteResult st;
    const bool tree = r.style == StockLedgerStyle::Tree;
    std::optional<DbError> error;
    const QHash<long long, double> openings =
        storeStockByProduct(s, r.from, r.from, s.cnDat, QStringLiteral("OP"), s.intSelNewId,
                            s.intSelOldId, false, &error);
    if (error) {
        st.fail(*error);
        return st;
    }
    const QHash<long long, double> rates = openingRates(s, st);
    if (!st) return st;
    const QString from = stock::isoDate(r.from), until = stock::isoDate(r.to.addDays(1));
    QSqlQuery kinds = runQuery(s.cnDat,
                               QStringLiteral("SELECT DISTINCT DocId FROM SF1 WHERE NewId = ? AND "
                                              "OldId = ? AND DocDate >= ? AND DocDate < ?"),
                               {s.intSelNewId, s.intSelOldId, from, until});
    if (!kinds.isActive()) {
        st.fail(DbError::from(kinds.lastError(), s.cnDat));
        return st;
    }
    QVariantList kindValues;
    while (kinds.next()) {
        const int kind = kinds.value(0).toInt();
        const QString code = GetDocTypeCode(kind);
        const QString upper = code.trimmed().toUpper();
        const QString direction = directions.value(kind);
        QVariant named;
        if (tree && (kind == 179 || kind == 181))
            named = QStringLiteral("Issue to production");
        else if (tree && (kind == 180 || kind == 182))
            named = QStringLiteral("Receive from production");
        else if (upper == QLatin1String("EXST"))
            named = QStringLiteral("Excess of Stock");
        else if (upper == QLatin1String("SHST"))
            named = QStringLiteral("Shortage of Stock");
        kindValues << kind << code
                   << (direction == QLatin1String("IN")    ? 1
                       : direction == QLatin1String("OUT") ? -1
                                                           : 0)
                   << named << (tree && kind == 209 ? 1 : 0);
    }
    // A listed product also carries its groups, unit and opening kind and
    // unit (Full = 1); a tree product leaves those columns empty.
    QVariantList productValues;
    int order = 0;
    for (const auto& [prdId, name] : products) {
        productValues << prdId << order++ << name.left(200) << openings.value(prdId)
                      << rates.value(prdId);
        const auto it = listed.constFind(prdId);
        if (it == listed.cend())
            productValues << 0 << QVariant() << QVariant() << QVariant() << QVariant()
                          << QVariant();
        else
            productValues << 1 << it->subGroup << it->mainGroup << it->unit << it->openingKind
                          << it->openingUnit;
    }

    // ATTACH is refused inside a transaction: the files are attached around
    // the run's own.
    const QSqlDatabase& work = s.cnWork;
    if (!execSql(work, QStringLiteral("ATTACH DATABASE ? AS LdgYear"), {s.cnDat.databaseName()})) {
        st.fail(DbError::from(work.lastError(), work));
        return st;
    }
    if (!execSql(work, QStringLiteral("ATTACH DATABASE ? AS LdgMasters"),
                 {s.cnMst.databaseName()})) {
        st.fail(DbError::from(work.lastError(), work));
        execSql(work, QStringLiteral("DETACH DATABASE LdgYear"));
        return st;
    }
    st = ReplaceWorkRun(
        work, kStockLedgerTable, runId, [&](RowWriter& w, long long run, WriteResult& ws) {
            const long long first = w.nextKey(kStockLedgerTable.table, QStringLiteral("TempId"), ws,
                                              QStringLiteral("StkLdgr"));
            if (!ws) return;
            w.exec(
                QStringLiteral(
                    "CREATE TEMP TABLE IF NOT EXISTS LdgProducts (PrdId INTEGER PRIMARY KEY, Ord "
                    "INTEGER, PrdName TEXT, Opening REAL, Rate REAL, Full INTEGER, "
                    "SubGrp TEXT, MnGrp TEXT, Unit TEXT, OpDocId INTEGER, OpUnitId "
                    "INTEGER)"),
                {}, ws);
            w.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS LdgKinds (DocId INTEGER PRIMARY "
                                  "KEY, Code TEXT, Sign INTEGER, Named TEXT, Dept INTEGER)"),
                   {}, ws);
            w.exec(QStringLiteral("DELETE FROM temp.LdgProducts"), {}, ws);
            w.exec(QStringLiteral("DELETE FROM temp.LdgKinds"), {}, ws);
            if (!ws) return;
            if (!productValues.isEmpty())
                w.insertRows(
                    QStringLiteral("LdgProducts"),
                    {QStringLiteral("PrdId"), QStringLiteral("Ord"), QStringLiteral("PrdName"),
                     QStringLiteral("Opening"), QStringLiteral("Rate"), QStringLiteral("Full"),
                     QStringLiteral("SubGrp"), QStringLiteral("MnGrp"), QStringLiteral("Unit"),
                     QStringLiteral("OpDocId"), QStringLiteral("OpUnitId")},
                    productValues, ws);
            if (ws && !kindValues.isEmpty())
                w.insertRows(
                    QStringLiteral("LdgKinds"),
                    {QStringLiteral("DocId"), QStringLiteral("Code"), QStringLiteral("Sign"),
                     QStringLiteral("Named"), QStringLiteral("Dept")},
                    kindValues, ws);
            if (!ws) return;
            // Each product's opening row, then its lines in date and saving
            // order (kind 147 never listed); the balance runs from the opening.
            w.exec(
                QStringLiteral(
                    "INSERT INTO StkLdgr (SLId, TempId, PrdId, PrdName, DocDate, DocNo, DocType, "
                    "PartyName, OpQty, RctQty, IsuQty, ClStk, Rate, Location, PrdSubGrp, "
                    "PrdMnGrp, TrnId, DocId, MdlId, DocUnitId, Unit) SELECT ?, ? + "
                    "row_number() OVER (ORDER BY Ord, IsLine, D, H1, L2) - 1, PrdId, PrdName, "
                    "Day, DocNo, DocType, PartyName, OpQty, Rct, Isu, Cl, Rate, NULL, SubGrp, "
                    "MnGrp, TrnId, DocId, MdlId, DocUnitId, Unit FROM ("
                    "SELECT PrdId, Ord, 0 AS IsLine, ? AS Day, '' AS D, 0 AS H1, 0 AS L2, CASE "
                    "Full WHEN 1 THEN '' END AS DocNo, 'OPST' AS DocType, 'Opening Stock' AS "
                    "PartyName, Opening AS OpQty, 0.0 AS Rct, 0.0 AS Isu, Opening AS Cl, Rate, "
                    "PrdName, SubGrp, MnGrp, CASE Full WHEN 1 THEN -1 END AS TrnId, OpDocId AS "
                    "DocId, CASE Full WHEN 1 THEN 0 END AS MdlId, OpUnitId AS DocUnitId, Unit "
                    "FROM temp.LdgProducts WHERE Opening <> 0 "
                    "UNION ALL SELECT L.PrdId, P.Ord, 1, substr(H.DocDate, 1, 10), H.DocDate, "
                    "H.SF1Id, L.SF2Id, coalesce(H.DocPrefix, '') || ' ' || coalesce(H.DocNo, ''), "
                    "K.Code, coalesce(K.Named, CASE WHEN K.Dept = 1 THEN (SELECT DeptName FROM "
                    "LdgMasters.DeptMst WHERE DeptId = H.PartyId) ELSE (SELECT ActName FROM "
                    "LdgMasters.ActMst WHERE ActId = H.PartyId) END), P.Opening, CASE K.Sign "
                    "WHEN 1 THEN coalesce(L.Qty, 0) WHEN -1 THEN 0.0 END, CASE K.Sign WHEN -1 "
                    "THEN coalesce(L.Qty, 0) WHEN 1 THEN 0.0 END, CASE WHEN K.Sign <> 0 THEN "
                    "P.Opening + sum(K.Sign * coalesce(L.Qty, 0)) OVER (PARTITION BY L.PrdId "
                    "ORDER BY H.DocDate, H.SF1Id, L.SF2Id ROWS UNBOUNDED PRECEDING) END, "
                    "coalesce(L.Rate, 0), P.PrdName, P.SubGrp, P.MnGrp, CASE P.Full WHEN 1 THEN "
                    "H.SF1Id END, CASE P.Full WHEN 1 THEN H.DocId END, CASE P.Full WHEN 1 THEN 0 "
                    "END, CASE P.Full WHEN 1 THEN L.UnitId END, P.Unit FROM LdgYear.SF1 H CROSS "
                    "JOIN LdgYear.SF2 L ON L.SF1Id = H.SF1Id JOIN temp.LdgProducts P ON P.PrdId "
                    "= +L.PrdId JOIN temp.LdgKinds K ON K.DocId = H.DocId WHERE H.NewId = ? AND "
                    "H.OldId = ? AND H.DocDate >= ? AND H.DocDate < ? AND H.DocId <> 147)"),
                {run, first, from, s.intSelNewId, s.intSelOldId, from, until}, ws);
        });
    execSql(work, QStringLiteral("DETACH DATABASE LdgMasters"));
    execSql(work, QStringLiteral("DETACH DATABASE LdgYear"));
    return st;
}

}  // namespace

WriteResult BuildStockLedgerRun(const Session& s, const StockLedgerRequest& r, long long& runId,
                                const RunProgress& progress) {
    WriteResult st;
    const bool inSql = r.style == StockLedgerStyle::Tree || r.style == StockLedgerStyle::Listed;
    const bool party = r.style == StockLedgerStyle::Party;
    QHash<long long, ListedProduct> listed;
    const QList<QPair<long long, QString>> products = r.style == StockLedgerStyle::Listed
                                                          ? listedProducts(s, r.prdIds, listed, st)
                                                          : ledgerProducts(s, r, st);
    if (!st) return st;
    const QHash<int, QString> directions = StockLedgerDirections(s.cnDatSet, st);
    if (!st) return st;
    if (inSql) {
        const WriteResult built = buildLedgerRunInSql(s, r, products, listed, directions, runId);
        if (progress && built) progress(int(products.size()), int(products.size()));
        return built;
    }
    QList<long long> ids;
    for (const auto& p : products) ids << p.first;

    // Every figure of the run's products read at once: the openings, the
    // opening rates and the period's lines.
    QHash<long long, double> openings;
    if (party) {
        openings = partyNetByProduct(s, r.from, r.partyId, r.prdId, directions, st);
    } else if (!ids.isEmpty()) {
        std::optional<DbError> error;
        openings.insert(ids.first(), storeStockBefore(s, r.from, ids.first(), s.cnDat, &error));
        if (error) st.fail(*error);
    }
    if (!st) return st;
    const QHash<long long, double> rates = openingRates(s, st);
    if (!st) return st;
    const QHash<long long, QList<LedgerLine>> lines =
        ids.isEmpty() ? QHash<long long, QList<LedgerLine>>() : ledgerLines(s, r, ids, st);
    if (!st) return st;

    // Each row: the values of kLedgerColumns after SLId and TempId.
    QList<QVariantList> rows;
    QHash<long long, QString> accounts, depts;
    int done = 0;
    for (const auto& [prdId, fullName] : products) {
        const QString& prdName = fullName;
        const double opening = openings.value(prdId);
        const double rate = rates.value(prdId);
        std::optional<QVariant> location;
        if (!party)
            location = ledgerValue(
                s.cnMst,
                QStringLiteral("SELECT PrdFldVal FROM PrdDetFld WHERE PrdId = ? AND PrdFldId = 1 "
                               "ORDER BY rowid LIMIT 1"),
                {prdId}, st);
        if (!st) return st;
        const QString place = location ? ZTISNullStr(*location) : QString();

        if (opening != 0)
            rows.append(QVariantList{prdId, prdName, stock::isoDate(r.from), QString(),
                                     QStringLiteral("OPST"),
                                     party ? r.partyName : QStringLiteral("Opening Stock"), opening,
                                     0.0, 0.0, opening, rate, place});
        double balance = opening;
        for (const LedgerLine& l : lines.value(prdId)) {
            const QString classCode = GetDocTypeCode(l.kind);
            const QString direction = directions.value(l.kind);
            QVariant rct, isu, cl;
            if (direction == QLatin1String("IN")) {
                balance += l.qty;
                rct = l.qty;
                isu = 0.0;
                cl = balance;
            } else if (direction == QLatin1String("OUT")) {
                balance -= l.qty;
                rct = 0.0;
                isu = l.qty;
                cl = balance;
            }
            const QString code = classCode.trimmed().toUpper();
            const QString with =
                party ? r.partyName
                      : ledgerPartyName(s, code, l.kind, l.partyId, accounts, depts, st);
            if (!st) return st;
            rows.append(QVariantList{prdId, prdName, l.date, l.prefix + u' ' + l.number, classCode,
                                     with, opening, rct, isu, cl, QVariant(), place});
        }
        if (progress) progress(++done, int(products.size()));
    }
    return ReplaceWorkRun(
        s.cnWork, kStockLedgerTable, runId, [&](RowWriter& work, long long run, WriteResult& w) {
            if (rows.isEmpty()) return;
            const long long first = work.nextKey(kStockLedgerTable.table, QStringLiteral("TempId"),
                                                 w, QStringLiteral("StkLdgr"));
            if (!w) return;
            QVariantList values;
            for (int i = 0; i < rows.size(); ++i) values << run << first + i << rows[i];
            work.insertRows(kStockLedgerTable.table, kLedgerColumns, values, w);
        });
}

UserMessage StockLedgerFailure(const WriteResult& st) {
    return ReportRunFailure(QStringLiteral("(Printing) "), st);
}

bool ReadStockLedgerRun(const Session& s, long long runId, QList<StockLedgerRow>& out,
                        WriteResult& st) {
    out.clear();
    QSqlQuery q = runQuery(
        s.cnWork,
        QStringLiteral("SELECT PrdId, PrdName, DocDate, DocNo, DocType, PartyName, OpQty, RctQty, "
                       "IsuQty, ClStk, Rate, Location FROM StkLdgr WHERE SLId = ? ORDER BY "
                       "TempId"),
        {runId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnWork));
        return false;
    }
    while (q.next()) {
        StockLedgerRow row;
        row.prdId = q.value(0).toLongLong();
        row.prdName = ZTISNullStr(q.value(1));
        row.docDate = QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
        row.docNo = ZTISNullStr(q.value(3));
        row.docType = ZTISNullStr(q.value(4));
        row.partyName = ZTISNullStr(q.value(5));
        row.opQty = ZTISNullNum(q.value(6));
        row.rctQty = q.value(7);
        row.isuQty = q.value(8);
        row.clStk = q.value(9);
        row.rate = ZTISNullNum(q.value(10));
        row.location = ZTISNullStr(q.value(11));
        out.append(row);
    }
    return true;
}

ReportRunSettings StockLedgerReportRun(const Session& s, long long runId, const QDate& from,
                                       const QDate& to, bool toFile, StockLedgerStyle style) {
    ReportRunSettings run;
    run.selectionFormula = QStringLiteral("{StkLdgr.SLId} = ") + QString::number(runId);
    const bool tree = style == StockLedgerStyle::Tree || style == StockLedgerStyle::Listed;
    run.reportFileName =
        templatePath(s, tree                               ? kStockLedgerTreeTemplate
                        : style == StockLedgerStyle::Party ? kStockLedgerPartyTemplate
                                                           : kStockLedgerTemplate);
    if (toFile) {
        run.destination = ReportDestination::File;
        run.printFileName = kStockLedgerFile;
    }
    run.formulas.insert(0, QStringLiteral("DateValues = 'From date : ") +
                               from.toString(QStringLiteral("dd/MM/yyyy")) +
                               QStringLiteral("    To Date : ") +
                               to.toString(QStringLiteral("dd/MM/yyyy")) + u'\'');
    addDataFiles(run.dataFiles, s, DataFile::Work, 0, 0);
    if (tree) addDataFiles(run.dataFiles, s, DataFile::Masters, 1, 3);
    return run;
}

namespace {

const QStringList kDateWiseColumns = {QStringLiteral("StdId"),   QStringLiteral("PrdId"),
                                      QStringLiteral("PrdName"), QStringLiteral("DocDate"),
                                      QStringLiteral("OpQty"),   QStringLiteral("RctQty"),
                                      QStringLiteral("IsuQty"),  QStringLiteral("ClStk")};

QSet<int> dateWiseKinds(const char* category) {
    stock::KindList kinds;
    stock::movementCategory(QString::fromLatin1(category), &kinds);
    return QSet<int>(kinds.begin(), kinds.end());
}

// One day of a product: its lines summed by kind.
struct DateWiseDay {
    QString date;
    QList<QPair<int, double>> byKind;
};

}  // namespace

WriteResult BuildStockDateWiseRun(const Session& s, const QDate& from, const QDate& to,
                                  const QList<DateWiseProduct>& products, long long& runId,
                                  const RunProgress& progress) {
    WriteResult st;
    QList<QVariantList> rows;
    if (!products.isEmpty()) {
        // The stock before the period, as GetOpenCloseStock "OP" gives it.
        std::optional<DbError> error;
        const QHash<long long, double> before =
            storeStockByProduct(s, from, from, s.cnDat, QStringLiteral("OP"), s.intSelNewId,
                                s.intSelOldId, false, &error);
        if (error) {
            st.fail(*error);
            return st;
        }
        // Every line of the ticked products in the period, summed by
        // product, day and kind, in one read.
        QList<long long> ids;
        for (const DateWiseProduct& p : products) ids << p.prdId;
        QVariantList values;
        const QString condition = stock::productCondition(QStringLiteral("SF2.PrdId"),
                                                          stock::ProductScope::set(ids), &values);
        values << s.intSelNewId << s.intSelOldId << stock::isoDate(from)
               << stock::isoDate(to.addDays(1));
        QSqlQuery q = runQuery(
            s.cnDat,
            QStringLiteral("SELECT SF2.PrdId, substr(SF1.DocDate, 1, 10) AS Day, SF1.DocId, "
                           "total(SF2.Qty) FROM SF2 CROSS JOIN SF1 ON SF1.SF1Id = SF2.SF1Id "
                           "WHERE ") +
                condition +
                QStringLiteral(" AND SF1.NewId = ? AND SF1.OldId = ? AND SF1.DocDate >= ? AND "
                               "SF1.DocDate < ? GROUP BY SF2.PrdId, Day, SF1.DocId ORDER BY "
                               "SF2.PrdId, Day"),
            values);
        if (!q.isActive()) {
            st.fail(DbError::from(q.lastError(), s.cnDat));
            return st;
        }
        QHash<long long, QList<DateWiseDay>> days;
        while (q.next()) {
            QList<DateWiseDay>& list = days[q.value(0).toLongLong()];
            const QString date = q.value(1).toString();
            if (list.isEmpty() || list.last().date != date) list.append({date, {}});
            list.last().byKind.append({q.value(2).toInt(), q.value(3).toDouble()});
        }

        // The day's receipts and issues by GetMovementQty's lists; the
        // stock carried to the next day by GetOpenCloseStock's, which
        // counts lines from the first day of the year only.
        const QSet<int> receiptKinds = dateWiseKinds("REC");
        const QSet<int> issueKinds = dateWiseKinds("ISS");
        const stock::KindSigns signs(stock::mainKinds());
        const QString yearStart = stock::isoDate(s.dtFinYrFr);
        int done = 0;
        for (const DateWiseProduct& p : products) {
            const QList<DateWiseDay> list = days.value(p.prdId);
            double periodRct = 0, periodIsu = 0;
            for (const DateWiseDay& d : list)
                for (const auto& [kind, qty] : d.byKind) {
                    if (receiptKinds.contains(kind)) periodRct += qty;
                    if (issueKinds.contains(kind)) periodIsu += qty;
                }
            double onHand = before.value(p.prdId);
            if (periodRct == 0 && periodIsu == 0 && onHand != 0)
                rows.append(QVariantList{p.prdId, p.prdName, stock::isoDate(from), onHand, 0.0, 0.0,
                                         onHand});
            for (const DateWiseDay& d : list) {
                double rct = 0, isu = 0, moved = 0;
                for (const auto& [kind, qty] : d.byKind) {
                    if (receiptKinds.contains(kind)) rct += qty;
                    if (issueKinds.contains(kind)) isu += qty;
                    moved += signs.of(kind) * qty;
                }
                if (rct != 0 || isu != 0)
                    rows.append(QVariantList{p.prdId, p.prdName, d.date, onHand, rct, isu,
                                             onHand + rct - isu});
                if (d.date >= yearStart) onHand += moved;
            }
            if (progress) progress(++done, int(products.size()));
        }
    }
    return ReplaceWorkRun(
        s.cnWork, kStockDateWiseTable, runId, [&](RowWriter& work, long long run, WriteResult& w) {
            if (rows.isEmpty()) return;
            QVariantList values;
            for (const QVariantList& row : rows) values << run << row;
            work.insertRows(kStockDateWiseTable.table, kDateWiseColumns, values, w);
        });
}

bool ReadStockDateWiseRun(const Session& s, long long runId, QList<StockDateWiseRow>& out,
                          WriteResult& st) {
    out.clear();
    QSqlQuery q = runQuery(
        s.cnWork,
        QStringLiteral("SELECT PrdId, PrdName, DocDate, OpQty, RctQty, IsuQty, ClStk FROM "
                       "StkMntDtPrd WHERE StdId = ? ORDER BY PrdName, PrdId, DocDate, rowid"),
        {runId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnWork));
        return false;
    }
    while (q.next()) {
        StockDateWiseRow row;
        row.prdId = q.value(0).toLongLong();
        row.prdName = ZTISNullStr(q.value(1));
        row.docDate = QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
        row.opQty = ZTISNullNum(q.value(3));
        row.rctQty = ZTISNullNum(q.value(4));
        row.isuQty = ZTISNullNum(q.value(5));
        row.clStk = ZTISNullNum(q.value(6));
        out.append(row);
    }
    return true;
}

ReportRunSettings StockDateWiseReportRun(const Session& s, long long runId, const QDate& from,
                                         const QDate& to, bool toFile) {
    ReportRunSettings run =
        StockLedgerReportRun(s, runId, from, to, toFile, StockLedgerStyle::Product);
    run.selectionFormula = QStringLiteral("{StkMntDtPrd.StdId} = ") + QString::number(runId);
    run.reportFileName = templatePath(s, kStockDateWiseTemplate);
    if (toFile) run.printFileName = kStockDateWiseFile;
    return run;
}

}  // namespace hal
