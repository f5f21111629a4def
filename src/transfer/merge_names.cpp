/*
 * Turns a source company's master ids into the destination's by way of names. id() has side() load
 * both tables of a master on first use, then goes from source id to name to destination id in
 * memory. groupOf() keeps a similar map of account groups. A failed read shows only in failure(),
 * as the lookups then just return 0.
 */
#include "transfer/merge_names.h"

#include <QSqlError>
#include <QSqlQuery>

#include "platform/database.h"

namespace hal::transfer {

namespace {

struct MasterTable {
    const char* table;
    const char* key;
    const char* name;
    const char* company;  // nullptr: a list shared by every company
};

const MasterTable& tableOf(Master master) {
    // Indexed by the Master value, so the rows must stay in the order of that enum: Master::Unit
    // is 4 and picks UnitMst.
    static const MasterTable kTables[] = {
        {"ActMst", "ActId", "ActName", "NewId"},
        {"GdnMst", "GdnId", "GdnName", "NewId"},
        {"CostMst", "CostId", "CostName", "NewId"},
        {"PrdMst", "PrdId", "PrdName", "NewId"},
        {"UnitMst", "UnitId", "UnitName", nullptr},
        {"PackMst", "TypeId", "PackType", nullptr},
        {"SPFldMst", "SPFldId", "SPFldName", "SpFldNewId"},
        {"NatRmvMst", "NatRmvId", "NatOfRmv", nullptr},
        {"CngeeCat", "CatId", "Category", nullptr},
        {"TermMst", "TermId", "TermName", nullptr},
    };
    return kTables[int(master)];
}

QString matchedName(const QString& name) {
    return name.trimmed().toUpper();
}

}  // namespace

MergeNames::MergeNames(const QSqlDatabase& sourceMasters, const QSqlDatabase& destinationMasters,
                       int newId)
    : source_(sourceMasters), destination_(destinationMasters), newId_(newId) {}

void MergeNames::forgetDestination() {
    // This drops the source names too, as both halves of a Side share one read flag; the next id()
    // reads both again. failure_ keeps its text.
    sides_.clear();
    groups_.clear();
    groupsRead_ = false;
}

MergeNames::Side& MergeNames::side(Master master) {
    Side& s = sides_[int(master)];
    if (s.read) return s;
    // Set before the queries run, so a failed read is not repeated on each lookup; the maps then
    // stay empty or partial until forgetDestination().
    s.read = true;
    const MasterTable& t = tableOf(master);
    const QString key = QString::fromLatin1(t.key), name = QString::fromLatin1(t.name),
                  table = QString::fromLatin1(t.table);
    QSqlQuery src =
        runQuery(source_, QStringLiteral("SELECT %1, %2 FROM %3").arg(key, name, table));
    if (!src.isActive() && failure_.isEmpty()) failure_ = src.lastError().text();
    while (src.next()) s.sourceNames.insert(src.value(0).toLongLong(), src.value(1).toString());
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(key, name, table);
    QVariantList values;
    if (t.company) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(QString::fromLatin1(t.company));
        values << newId_;
    }
    sql += QStringLiteral(" ORDER BY %1").arg(key);
    QSqlQuery dst = runQuery(destination_, sql, values);
    if (!dst.isActive() && failure_.isEmpty()) failure_ = dst.lastError().text();
    while (dst.next()) {
        const QString matched = matchedName(dst.value(1).toString());
        // Rows come in key order and the first one wins: if keys 31 and 47 hold "Cash" and "CASH
        // ", both match as "CASH" and 31 is kept.
        if (!s.ids.contains(matched)) s.ids.insert(matched, dst.value(0).toLongLong());
    }
    return s;
}

long long MergeNames::id(Master master, const QVariant& sourceId) {
    const long long from = sourceId.isNull() ? 0 : sourceId.toLongLong();
    if (from <= 0) return 0;
    Side& s = side(master);
    const auto name = s.sourceNames.constFind(from);
    if (name == s.sourceNames.constEnd()) return 0;
    return s.ids.value(matchedName(*name), 0);
}

long long MergeNames::groupOf(long long actId) {
    if (!groupsRead_) {
        groupsRead_ = true;
        // Read without a company condition, since the lookup goes by the account's key alone.
        QSqlQuery q = runQuery(destination_, QStringLiteral("SELECT ActId, ActGrpId FROM ActMst"));
        if (!q.isActive() && failure_.isEmpty()) failure_ = q.lastError().text();
        while (q.next()) groups_.insert(q.value(0).toLongLong(), q.value(1).toLongLong());
    }
    return groups_.value(actId, 0);
}

}  // namespace hal::transfer
