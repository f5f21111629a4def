#include "transfer/master_merge.h"

#include <QSqlRecord>

#include "core/session.h"
#include "platform/database.h"
#include "platform/raw_rows.h"
#include "schema/schema.h"
#include "transfer/merge_log.h"

namespace hal::transfer {

// A master table as the merge matches it: its key, its name and the column
// of the company where it has one. Every name here is the program's own.
struct MasterMerge::Table {
    const char* name;
    const char* key;
    const char* nameColumn;
    const char* company;  // nullptr: a list shared by every company
    int firstKey = 0;     // keys below it are reserved
};

// What a plain master routine copies of a new row.
struct MasterMerge::Copy {
    struct Reference {
        const char* column;
        const Table* table;  // translated by that table's name
    };
    const Table* table;
    const char* code = nullptr;  // emptied when the destination uses it already
    QList<const char*> texts;    // cut to the destination column's width
    QList<const char*> asTheyAre;
    QList<Reference> references;
    QList<const char*> emptyTexts;  // written empty
    bool year = false;              // OldId takes the selected year
    bool user = false;              // UserId takes the user
    const char* title = nullptr;    // shown while it runs
    const char* label = nullptr;    // its log line
};

namespace {

using Table = MasterMerge::Table;

const Table kCountries{"CountryMst", "CountryId", "CountryName", nullptr};
const Table kStates{"StateMst", "StateId", "StateName", nullptr};
const Table kCities{"CityMst", "CityId", "CityName", nullptr};
const Table kAccountGroups{"ActGrpMst", "ActGrpId", "ActGrpName", "NewId", 31};
const Table kAccounts{"ActMst", "ActId", "ActName", "NewId", 31};
const Table kTerms{"TermMst", "TermId", "TermName", nullptr};
const Table kUnits{"UnitMst", "UnitId", "UnitName", nullptr};
const Table kProductFields{"PrdFld", "PrdFldId", "PrdFldName", "NewId"};
const Table kProducts{"PrdMst", "PrdId", "PrdName", "NewId"};
const Table kProductGroups{"PrdGrpMst", "PrdGrpId", "PrdGrpName", "NewId"};
const Table kMainGroups{"PrdGrpMn", "PrdGrpMnId", "PrdGrpMnName", "NewId"};
const Table kNameParts[5] = {{"PrdMst1", "PrdId1", "PrdName1", "NewId"},
                             {"PrdMst2", "PrdId2", "PrdName2", "NewId"},
                             {"PrdMst3", "PrdId3", "PrdName3", "NewId"},
                             {"PrdMst4", "PrdId4", "PrdName4", "NewId"},
                             {"PrdMst5", "PrdId5", "PrdName5", "NewId"}};
const Table kLocations{"LocMst", "LocId", "LocName", "NewId"};
const Table kStores{"StoreMst", "StoreId", "StoreName", "NewId"};
const Table kGodowns{"GdnMst", "GdnId", "GdnName", "NewId"};
const Table kConsigneeCategories{"CngeeCat", "CatId", "Category", nullptr};
const Table kRemovalNatures{"NatRmvMst", "NatRmvId", "NatOfRmv", nullptr};
const Table kPackingMethods{"PackMst", "TypeId", "PackType", nullptr};
const Table kDocumentFields{"SPFldMst", "SPFldId", "SPFldName", "SpFldNewId"};
const Table kCostCentres{"CostMst", "CostId", "CostName", "NewId"};

QString text(const char* name) {
    return QString::fromLatin1(name);
}

// How a name is matched: trimmed and in upper case.
QString matchKey(const QString& name) {
    return name.trimmed().toUpper();
}

// The width of a destination text column (0: unlimited). The masters' widths
// never change while the program runs: each is looked up once.
int widthOf(const QString& table, const QString& column) {
    static QHash<QString, int> known;
    const QString key = table + u'.' + column;
    auto at = known.constFind(key);
    if (at == known.constEnd())
        at = known.insert(key, schema::textWidth(schema::Role::Masters, table, column));
    return *at;
}

// A source text cut to a width (0: as it stands); Null stays Null.
QVariant cutTo(const QVariant& value, int width) {
    if (value.isNull()) return QVariant();
    const QString s = value.toString();
    return width > 0 ? s.left(width) : s;
}

// A source text as the destination column stores it; Null stays Null.
QVariant cut(const QVariant& value, const QString& table, const QString& column) {
    return cutTo(value, widthOf(table, column));
}

// A source row's name as the destination stores it (a Null name as empty).
QString storedName(const QVariant& value, const QString& table, const QString& column) {
    return cut(value, table, column).toString();
}

// A source value written as text: a Null as an empty text.
QVariant asText(const QVariant& v) {
    const QString s = v.toString();
    return s.isNull() ? QStringLiteral("") : s;
}

long long idOf(const QVariant& v) {
    return v.isNull() ? 0 : v.toLongLong();
}

const QList<MasterMerge::Copy>& plainCopies() {
    using C = MasterMerge::Copy;
    static const QList<C> copies = {
        C{&kCountries, "CountryCode", {}, {}, {}, {}, false, false, nullptr, "Countries Merged : "},
        C{&kStates,
          "StateCode",
          {},
          {},
          {{"CountryId", &kCountries}},
          {},
          false,
          false,
          nullptr,
          "States Merged : "},
        C{&kCities,
          "CityCode",
          {},
          {},
          {{"StateId", &kStates}},
          {},
          false,
          false,
          nullptr,
          "Cities Merged : "},
        C{&kAccountGroups,
          "ActGrpCode",
          {},
          {"ActGrpType"},
          {},
          {},
          true,
          false,
          "Account Group Master",
          "Account Groups Merged : "},
        C{&kTerms, nullptr, {}, {}, {}, {}, false, false, "Term Master", "Terms Merged : "},
        C{&kUnits,
          nullptr,
          {"UnitsName"},
          {},
          {},
          {},
          false,
          false,
          "Unit Master",
          "Units Merged : "},
        C{&kProductFields,
          nullptr,
          {},
          {"PrdFldValId"},
          {},
          {},
          false,
          false,
          "Product Field Master",
          "Product Fields Merged : "},
        C{&kLocations,
          "LocCode",
          {"LocAdd1", "LocAdd2", "LocAdd3", "LocPin", "LocPhone1", "LocPhone2", "LocFax",
           "LocEmail", "LocHead1", "LocHead2"},
          {},
          {{"LocCityId", &kCities}, {"LocStateId", &kStates}, {"LocCountryId", &kCountries}},
          {"LocRmk"},
          false,
          false,
          "Location Master",
          "Locations Merged : "},
        C{&kStores,
          "StoreCode",
          {"StoreRmk"},
          {},
          {{"LocId", &kLocations}},
          {},
          false,
          false,
          nullptr,
          "Stores Merged : "},
        C{&kGodowns,
          "GdnCode",
          {"GdnRmk"},
          {},
          {{"LocId", &kLocations}},
          {},
          false,
          false,
          "Godown Master",
          "Godowns Merged : "},
        C{&kConsigneeCategories,
          nullptr,
          {},
          {},
          {},
          {},
          false,
          false,
          nullptr,
          "Consignor Catgories Merged : "},
        C{&kRemovalNatures,
          nullptr,
          {},
          {},
          {},
          {},
          false,
          false,
          nullptr,
          "No. of Nature of Removal Merged : "},
        C{&kPackingMethods,
          nullptr,
          {},
          {},
          {},
          {},
          false,
          false,
          nullptr,
          "Packing Methods Merged : "},
        C{&kDocumentFields,
          nullptr,
          {},
          {"SPFldDocType", "SpFldDocId", "SpFldValid"},
          {},
          {},
          false,
          false,
          nullptr,
          "Sp Fields Merged : "},
        C{&kCostCentres,
          "CostCode",
          {"CostRmk"},
          {},
          {{"LocId", &kLocations}},
          {"CostExt"},
          false,
          true,
          "Cost Center Master",
          "Cost Entry Merged : "},
    };
    return copies;
}

const MasterMerge::Copy* copyOf(const Table* table) {
    for (const MasterMerge::Copy& c : plainCopies())
        if (c.table == table) return &c;
    return nullptr;
}

// The source rows of a master table: the source company's where the table
// has a company, else all; in key order.
QString sourceSql(const Table& t, const char* what = "*") {
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(text(what), text(t.name));
    if (t.company) sql += QStringLiteral(" WHERE %1 = ?").arg(text(t.company));
    return sql;
}

}  // namespace

// The destination's keys of one table by matched name.
class MasterMerge::NameIndex {
  public:
    long long find(const QString& key) const { return ids_.value(key, 0); }
    // The first row of a name stays the one it finds.
    void add(const QString& key, long long id) {
        if (!ids_.contains(key)) ids_.insert(key, id);
    }

  private:
    QHash<QString, long long> ids_;
};

const QList<MasterStep>& importRunSteps() {
    static const QList<MasterStep> steps = [] {
        QList<MasterStep> all = mergeRunSteps();
        all.removeAll(MasterStep::LinkDefinitions);
        return all;
    }();
    return steps;
}

const QList<MasterStep>& mergeRunSteps() {
    static const QList<MasterStep> steps = {MasterStep::Countries,
                                            MasterStep::States,
                                            MasterStep::Cities,
                                            MasterStep::AccountGroups,
                                            MasterStep::Accounts,
                                            MasterStep::Terms,
                                            MasterStep::Units,
                                            MasterStep::ProductFields,
                                            MasterStep::Products,
                                            MasterStep::Locations,
                                            MasterStep::Stores,
                                            MasterStep::Godowns,
                                            MasterStep::ConsigneeCategories,
                                            MasterStep::RemovalNatures,
                                            MasterStep::PackingMethods,
                                            MasterStep::DocumentFields,
                                            MasterStep::LinkDefinitions};
    return steps;
}

MasterMerge::MasterMerge(Session& destination, const QSqlDatabase& sourceMasters,
                         int sourceCompanyId, MergeLog& log, MergeProgress& progress,
                         MasterRules rules)
    : session_(destination),
      source_(sourceMasters),
      sourceCompany_(sourceCompanyId),
      log_(log),
      progress_(progress),
      rules_(rules) {}

bool MasterMerge::skipsReserved(const Table& t) const {
    return !rules_.readReserved && t.firstKey > 0 && t.company;
}

QString MasterMerge::sourceQuery(const Table& t, const char* what) const {
    QString sql = sourceSql(t, what);
    if (skipsReserved(t)) sql += QStringLiteral(" AND %1 >= ?").arg(text(t.key));
    return sql;
}

QVariantList MasterMerge::sourceValues(const Table& t) const {
    QVariantList values;
    if (t.company) values << sourceCompany_;
    if (skipsReserved(t)) values << t.firstKey;
    return values;
}

MasterMerge::~MasterMerge() = default;

bool MasterMerge::run(const QList<MasterStep>& steps) {
    failure_.clear();
    st_ = WriteResult();
    names_.clear();
    sourceNames_.clear();
    codes_.clear();
    codesRead_.clear();
    nextKeys_.clear();
    insertSql_.clear();
    sourceByKey_.clear();
    found_.clear();
    products_ = ProductCounts();
    Transaction t(session_.cnMst);
    if (!t.active()) return fail(t.error().description);
    writer_ = std::make_unique<RowWriter>(session_.cnMst);
    sourceStatements_ = std::make_unique<RowWriter>(source_);
    bool ok = true;
    for (MasterStep step : steps) {
        if (!runStep(step)) {
            ok = false;
            break;
        }
    }
    writer_.reset();
    sourceStatements_.reset();
    if (!ok) return false;  // the transaction rolls back
    if (!t.commit()) return fail(t.error().description);
    return true;
}

bool MasterMerge::runStep(MasterStep step) {
    switch (step) {
        case MasterStep::Countries:
            return copyTable(*copyOf(&kCountries));
        case MasterStep::States:
            return copyTable(*copyOf(&kStates));
        case MasterStep::Cities:
            return copyTable(*copyOf(&kCities));
        case MasterStep::AccountGroups:
            return copyTable(*copyOf(&kAccountGroups));
        case MasterStep::Accounts:
            return mergeAccounts();
        case MasterStep::Terms:
            return copyTable(*copyOf(&kTerms));
        case MasterStep::Units:
            return copyTable(*copyOf(&kUnits));
        case MasterStep::ProductFields:
            return copyTable(*copyOf(&kProductFields));
        case MasterStep::Products:
            return mergeProducts();
        case MasterStep::Locations:
            return copyTable(*copyOf(&kLocations));
        case MasterStep::Stores:
            return copyTable(*copyOf(&kStores));
        case MasterStep::Godowns:
            return copyTable(*copyOf(&kGodowns));
        case MasterStep::ConsigneeCategories:
            return copyTable(*copyOf(&kConsigneeCategories));
        case MasterStep::RemovalNatures:
            return copyTable(*copyOf(&kRemovalNatures));
        case MasterStep::PackingMethods:
            return copyTable(*copyOf(&kPackingMethods));
        case MasterStep::DocumentFields:
            return copyTable(*copyOf(&kDocumentFields));
        case MasterStep::LinkDefinitions:
            return mergeLinkDefinitions();
        case MasterStep::CostCentres:
            return copyTable(*copyOf(&kCostCentres));
    }
    return false;
}

bool MasterMerge::fail(const QString& description) {
    if (failure_.isEmpty()) failure_ = QStringLiteral("(Merging) ") + description;
    return false;
}

bool MasterMerge::insert(const QString& table, const RowValues& row) {
    return insert(table, row.columns(), row.values());
}

bool MasterMerge::insert(const QString& table, const QStringList& columns,
                         const QVariantList& values) {
    return write(insertSqlOf(table, columns), values);
}

const QString& MasterMerge::insertSqlOf(const QString& table, const QStringList& columns) {
    // The statement of a table and its columns is checked and built once.
    QString& sql = insertSql_[table + u'|' + columns.join(u',')];
    if (sql.isEmpty()) {
        sql = writer_->insertSql(table, columns, st_);
        if (sql.isEmpty()) fail(st_.report ? st_.report->text : st_.error.description);
    }
    return sql;
}

bool MasterMerge::write(const QString& insertSql, const QVariantList& values) {
    if (insertSql.isEmpty()) return false;  // noted when it was built
    if (writer_->exec(insertSql, values, st_)) return true;
    return fail(st_.report ? st_.report->text : st_.error.description);
}

const QList<QVariantList>* MasterMerge::keptSourceRows(const QString& sql, long long key) {
    auto kept = sourceByKey_.find(sql);
    if (kept == sourceByKey_.end()) {
        // Stepped straight through SQLite: a whole table's values are read here.
        RawRows q(source_, sql);
        QHash<long long, QList<QVariantList>> byKey;
        const int width = q.columnCount();
        while (q.next()) {
            QVariantList row;
            row.reserve(width);
            for (int i = 0; i < width; ++i) row << q.value(i);
            byKey[idOf(row.first())] << row;
        }
        if (!q.ok()) {
            fail(q.error().description);
            return nullptr;
        }
        kept = sourceByKey_.insert(sql, byKey);
    }
    static const QList<QVariantList> kNone;
    const auto at = kept->constFind(key);
    return at == kept->constEnd() ? &kNone : &*at;
}

QSqlQuery* MasterMerge::sourceRows(const QString& sql, const QVariantList& values) {
    WriteResult st;
    QSqlQuery* q = sourceStatements_->run(sql, values, st);
    if (!q) fail(st.error.description);
    return q;
}

int MasterMerge::sourceCount(const QString& sql, const QVariantList& values) {
    QSqlQuery q = runQuery(source_, sql, values);
    return q.next() ? q.value(0).toInt() : 0;
}

MasterMerge::NameIndex& MasterMerge::names(const Table& t) {
    std::shared_ptr<NameIndex>& index = names_[text(t.name)];
    if (index) return *index;
    index = std::make_shared<NameIndex>();
    QString sql =
        QStringLiteral("SELECT %1, %2 FROM %3").arg(text(t.key), text(t.nameColumn), text(t.name));
    QVariantList values;
    if (t.company) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(text(t.company));
        values << session_.intSelNewId;
    }
    sql += QStringLiteral(" ORDER BY %1").arg(text(t.key));
    if (QSqlQuery* q = writer_->run(sql, values, st_)) {
        while (q->next()) index->add(matchKey(q->value(1).toString()), idOf(q->value(0)));
        q->finish();
    } else {
        fail(st_.report ? st_.report->text : st_.error.description);
    }
    return *index;
}

QString MasterMerge::sourceName(const Table& t, const QVariant& sourceId, bool* found) {
    const bool read = sourceNames_.contains(text(t.name));
    QHash<long long, QString>& known = sourceNames_[text(t.name)];
    if (!read) {
        QSqlQuery q = runQuery(source_, QStringLiteral("SELECT %1, %2 FROM %3")
                                            .arg(text(t.key), text(t.nameColumn), text(t.name)));
        while (q.next()) known.insert(idOf(q.value(0)), q.value(1).toString());
    }
    const auto at = known.constFind(idOf(sourceId));
    if (found) *found = at != known.constEnd() && idOf(sourceId) > 0;
    // A name read by id is a text: an id that points nowhere, or a Null
    // name, gives an empty one, which a new row stores as it stands.
    return at == known.constEnd() || at->isNull() ? QStringLiteral("") : *at;
}

long long MasterMerge::translate(const Table& t, const QVariant& sourceId) {
    const long long from = idOf(sourceId);
    if (from <= 0) return 0;
    if (const long long id = remembered(t, from)) return id;
    bool found = false;
    const QString name = sourceName(t, sourceId, &found);
    if (!found) return 0;
    return remember(t, from,
                    names(t).find(matchKey(storedName(name, text(t.name), text(t.nameColumn)))));
}

long long MasterMerge::remembered(const Table& t, long long sourceId) const {
    const auto at = found_.constFind(&t);
    return at == found_.constEnd() ? 0 : at->value(sourceId, 0);
}

long long MasterMerge::remember(const Table& t, long long sourceId, long long id) {
    if (id > 0) found_[&t].insert(sourceId, id);
    return id;
}

long long MasterMerge::newKey(const QString& table, const QString& keyColumn, int atLeast) {
    long long& next = nextKeys_[table];
    if (next == 0) {
        next = writer_->nextKey(table, keyColumn, st_, table);
        if (next == 0) {
            fail(st_.report ? st_.report->text : st_.error.description);
            return 0;
        }
    }
    if (next < atLeast) next = atLeast;
    return next++;
}

QString MasterMerge::codeFor(const Table& t, const QString& codeColumn,
                             const QVariant& sourceCode) {
    const QString table = text(t.name);
    const QString code = storedName(sourceCode, table, codeColumn);
    if (!rules_.compareCodes) return code;
    QSet<QString>& codes = codes_[table];
    if (!codesRead_.contains(table)) {  // read once per run
        codesRead_.insert(table);
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(codeColumn, table);
        QVariantList values;
        if (t.company) {
            sql += QStringLiteral(" WHERE %1 = ?").arg(text(t.company));
            values << session_.intSelNewId;
        }
        if (QSqlQuery* q = writer_->run(sql, values, st_)) {
            while (q->next()) codes.insert(matchKey(q->value(0).toString()));
            q->finish();
        } else {
            fail(st_.error.description);
        }
    }
    const QString key = matchKey(code);
    if (codes.contains(key)) return QStringLiteral("");
    codes.insert(key);
    return code;
}

bool MasterMerge::copyTable(const Copy& c) {
    const Table& t = *c.table;
    const QString table = text(t.name);
    if (c.title) progress_.title(text(c.title));
    long long count = 0;
    const QVariantList company = sourceValues(t);
    progress_.rows(sourceCount(sourceQuery(t, "COUNT(*)"), company));
    auto rows =
        sourceRows(sourceQuery(t) + QStringLiteral(" ORDER BY %1").arg(text(t.key)), company);
    if (!rows) return false;
    NameIndex& index = names(t);
    if (!failure_.isEmpty()) return false;
    while (rows->next()) {
        const QSqlRecord r = rows->record();
        const QString name = storedName(r.value(text(t.nameColumn)), table, text(t.nameColumn));
        const QString key = matchKey(name);
        if (index.find(key) == 0) {
            const long long id = newKey(table, text(t.key), t.firstKey);
            if (id == 0) return false;
            RowValues row;
            row.set(text(t.key), QVariant(id));
            if (t.company) row.set(text(t.company), session_.intSelNewId);
            if (c.year) row.set(QStringLiteral("OldId"), session_.intSelOldId);
            row.set(text(t.nameColumn), name);
            if (c.code) row.set(text(c.code), codeFor(t, text(c.code), r.value(text(c.code))));
            for (const char* column : c.texts)
                row.set(text(column), cut(r.value(text(column)), table, text(column)));
            for (const char* column : c.asTheyAre) row.set(text(column), r.value(text(column)));
            for (const Copy::Reference& ref : c.references)
                row.set(text(ref.column),
                        QVariant(translate(*ref.table, r.value(text(ref.column)))));
            for (const char* column : c.emptyTexts) row.set(text(column), QStringLiteral(""));
            if (c.user) row.set(QStringLiteral("UserId"), session_.intUserId);
            if (!insert(table, row)) return false;
            index.add(key, id);
            ++count;
        }
        progress_.advanceRow();
    }
    if (!failure_.isEmpty()) return false;
    log_.writeCount(text(c.label), count);
    return true;
}

bool MasterMerge::mergeAccounts() {
    const QString accounts = text(kAccounts.name);
    static const char* const kDetailTexts[] = {
        "MName",  "MSirName", "MAdd1",   "MAdd2",    "MAdd3",    "MCity",    "MPin",
        "MState", "MCountry", "MPhoneO", "MPhoneO1", "MPhoneO2", "MPhoneO3", "MPhoneO4",
        "MWLL",   "MFax",     "MPhoneR", "MMobile",  "MEmail",   "MURL",     "CSTNo",
        "BSTNo",  "ExRegNo",  "EccNo",   "ExRng",    "ExCom",    "ExDiv"};
    // The details' places, translated by the names the details hold.
    static const struct {
        const char* id;
        const char* name;
        const Table* table;
    } kPlaces[] = {{"MCityId", "MCity", &kCities},
                   {"MStateId", "MState", &kStates},
                   {"MCountryId", "MCountry", &kCountries}};
    progress_.title(QStringLiteral("Account Master"));
    long long count = 0;
    const QVariantList company = sourceValues(kAccounts);
    progress_.rows(sourceCount(sourceQuery(kAccounts, "COUNT(*)"), company));
    auto rows = sourceRows(sourceQuery(kAccounts) + QStringLiteral(" ORDER BY ActId"), company);
    if (!rows) return false;
    NameIndex& index = names(kAccounts);
    QSet<long long> withDetails;
    if (QSqlQuery* q = writer_->run(QStringLiteral("SELECT ActId FROM ActDet"), {}, st_)) {
        while (q->next()) withDetails.insert(idOf(q->value(0)));
        q->finish();
    } else {
        return fail(st_.error.description);
    }
    if (!failure_.isEmpty()) return false;
    QSqlQuery details(source_);
    details.setForwardOnly(true);
    details.prepare(QStringLiteral("SELECT * FROM ActDet WHERE ActId = ?"));
    while (rows->next()) {
        const QSqlRecord r = rows->record();
        const QString name =
            storedName(r.value(QStringLiteral("ActName")), accounts, QStringLiteral("ActName"));
        const QString key = matchKey(name);
        long long id = index.find(key);
        if (id == 0) {
            id = newKey(accounts, QStringLiteral("ActId"), kAccounts.firstKey);
            if (id == 0) return false;
            RowValues row;
            row.set(QStringLiteral("ActId"), QVariant(id))
                .set(QStringLiteral("NewId"), session_.intSelNewId)
                .set(QStringLiteral("OldId"), session_.intSelOldId)
                .set(QStringLiteral("ActName"), name)
                .set(QStringLiteral("ActType"), r.value(QStringLiteral("ActType")))
                .set(QStringLiteral("ActGrpId"),
                     QVariant(translate(kAccountGroups, r.value(QStringLiteral("ActGrpId")))))
                .set(QStringLiteral("ActUsrCode1"),
                     codeFor(kAccounts, QStringLiteral("ActUsrCode1"),
                             r.value(QStringLiteral("ActUsrCode1"))))
                .set(QStringLiteral("ActUsrCode2"), r.value(QStringLiteral("ActUsrCode2")))
                .set(QStringLiteral("Mstts"), r.value(QStringLiteral("Mstts")));
            if (!insert(accounts, row)) return false;
            index.add(key, id);
            ++count;
        }
        // Details go to an account that has none yet, new or matched.
        if (rules_.copyAccountDetails && !withDetails.contains(id)) {
            details.bindValue(0, r.value(QStringLiteral("ActId")));
            if (!details.exec()) return fail(details.lastError().text());
            if (details.next()) {
                const QSqlRecord d = details.record();
                RowValues row;
                row.set(QStringLiteral("ActId"), QVariant(id));
                for (const char* column : kDetailTexts)
                    row.set(text(column),
                            cut(d.value(text(column)), QStringLiteral("ActDet"), text(column)));
                for (const auto& place : kPlaces) {
                    const QString placeName =
                        storedName(d.value(text(place.name)), text(place.table->name),
                                   text(place.table->nameColumn));
                    row.set(text(place.id),
                            QVariant(placeName.trimmed().isEmpty()
                                         ? 0
                                         : names(*place.table).find(matchKey(placeName))));
                }
                row.set(QStringLiteral("MType"), d.value(QStringLiteral("MType")));
                if (!insert(QStringLiteral("ActDet"), row)) return false;
                withDetails.insert(id);
            }
            details.finish();
        }
        progress_.advanceRow();
    }
    if (!failure_.isEmpty()) return false;
    log_.writeCount(QStringLiteral("Accounts Merged : "), count);
    return true;
}

long long MasterMerge::mergeProductMainGroup(const QVariant& sourceId) {
    if (idOf(sourceId) <= 0) return 0;
    if (const long long id = remembered(kMainGroups, idOf(sourceId))) return id;
    const QString table = text(kMainGroups.name);
    const QString name =
        storedName(sourceName(kMainGroups, sourceId), table, QStringLiteral("PrdGrpMnName"));
    const QString key = matchKey(name);
    NameIndex& index = names(kMainGroups);
    if (const long long id = index.find(key)) return remember(kMainGroups, idOf(sourceId), id);
    const long long id = newKey(table, QStringLiteral("PrdGrpMnId"));
    if (id == 0) return 0;
    QSqlQuery* code = sourceRows(
        QStringLiteral("SELECT PrdGrpMnCode FROM PrdGrpMn WHERE PrdGrpMnId = ?"), {sourceId});
    if (!code) return 0;
    const QVariant sourceCode = code->next() ? code->value(0) : QVariant();
    code->finish();
    RowValues row;
    row.set(QStringLiteral("PrdGrpMnId"), QVariant(id))
        .set(QStringLiteral("NewId"), session_.intSelNewId)
        .set(QStringLiteral("PrdGrpMnName"), name)
        .set(QStringLiteral("PrdGrpMnCode"),
             codeFor(kMainGroups, QStringLiteral("PrdGrpMnCode"), sourceCode))
        .set(QStringLiteral("PrdGrpMnRmk"), QStringLiteral(""));
    if (!insert(table, row)) return 0;
    index.add(key, id);
    ++products_.mainGroups;
    return remember(kMainGroups, idOf(sourceId), id);
}

long long MasterMerge::mergeProductGroup(const QVariant& sourceId) {
    if (idOf(sourceId) <= 0) return 0;
    if (const long long id = remembered(kProductGroups, idOf(sourceId))) return id;
    const QString table = text(kProductGroups.name);
    // The source's groups are read once; each product finds its own here.
    const QList<QVariantList>* found = keptSourceRows(
        QStringLiteral("SELECT PrdGrpId, PrdGrpName, PrdGrpMnId, PrdGrpCode, PrdGrpRmk FROM "
                       "PrdGrpMst ORDER BY PrdGrpId"),
        idOf(sourceId));
    // A product whose group the source lacks comes without a group.
    if (!found || found->isEmpty()) return 0;
    const QVariantList& r = found->first();
    const QString name = storedName(r[1], table, QStringLiteral("PrdGrpName"));
    const QString key = matchKey(name);
    NameIndex& index = names(kProductGroups);
    if (const long long id = index.find(key)) return remember(kProductGroups, idOf(sourceId), id);
    const long long mainGroup = mergeProductMainGroup(r[2]);
    if (!failure_.isEmpty()) return 0;
    progress_.productStep(1);
    const long long id = newKey(table, QStringLiteral("PrdGrpId"));
    if (id == 0) return 0;
    RowValues row;
    row.set(QStringLiteral("PrdGrpId"), QVariant(id))
        .set(QStringLiteral("NewId"), session_.intSelNewId)
        .set(QStringLiteral("PrdGrpName"), name)
        .set(QStringLiteral("PrdGrpMnId"), QVariant(mainGroup))
        .set(QStringLiteral("PrdGrpCode"),
             codeFor(kProductGroups, QStringLiteral("PrdGrpCode"), r[3]))
        .set(QStringLiteral("PrdGrpRmk"), cut(r[4], table, QStringLiteral("PrdGrpRmk")));
    if (!insert(table, row)) return 0;
    index.add(key, id);
    ++products_.groups;
    return remember(kProductGroups, idOf(sourceId), id);
}

long long MasterMerge::mergeProductNamePart(const QVariant& sourceId, int part) {
    if (idOf(sourceId) <= 0 || part < 1 || part > 5) return 0;
    const Table& t = kNameParts[part - 1];
    if (const long long id = remembered(t, idOf(sourceId))) return id;
    const QString table = text(t.name);
    const QString name = storedName(sourceName(t, sourceId), table, text(t.nameColumn));
    const QString key = matchKey(name);
    NameIndex& index = names(t);
    if (const long long id = index.find(key)) return remember(t, idOf(sourceId), id);
    const long long id = newKey(table, text(t.key));
    if (id == 0) return 0;
    RowValues row;
    row.set(text(t.key), QVariant(id))
        .set(text(t.nameColumn), name)
        .set(QStringLiteral("NewId"), session_.intSelNewId);
    if (!insert(table, row)) return 0;
    index.add(key, id);
    ++products_.parts[part - 1];
    return remember(t, idOf(sourceId), id);
}

bool MasterMerge::copyProductRows(long long sourceProduct, long long product) {
    // Suppliers, dated rates and extra-field values of the new product. Each
    // table of the source is read once, by product, in key order.
    const QList<QVariantList>* suppliers = keptSourceRows(
        QStringLiteral("SELECT PrdId, PrdSourceDt, ActId, SupplCode FROM PrdSource ORDER BY "
                       "PrdId, PrdSourceId"),
        sourceProduct);
    if (!suppliers) return false;
    for (const QVariantList& r : *suppliers) {
        const long long id = newKey(QStringLiteral("PrdSource"), QStringLiteral("PrdSourceId"));
        if (id == 0) return false;
        RowValues row;
        row.set(QStringLiteral("PrdSourceId"), QVariant(id))
            .set(QStringLiteral("PrdSourceDt"), r[1])
            .set(QStringLiteral("PrdId"), QVariant(product))
            .set(QStringLiteral("ActId"), QVariant(translate(kAccounts, r[2])))
            .set(QStringLiteral("SupplCode"),
                 cut(r[3], QStringLiteral("PrdSource"), QStringLiteral("SupplCode")));
        if (!insert(QStringLiteral("PrdSource"), row)) return false;
    }
    progress_.productStep(8);
    const QList<QVariantList>* rates = keptSourceRows(
        QStringLiteral("SELECT PrdId, RateType, RateDate, ActId, PurRate, SalRate FROM PrtyWRate "
                       "ORDER BY PrdId, PrtyWRateId"),
        sourceProduct);
    if (!rates) return false;
    static const QStringList kRateColumns = {
        QStringLiteral("PrtyWRateId"), QStringLiteral("NewId"),    QStringLiteral("PrdId"),
        QStringLiteral("RateType"),    QStringLiteral("RateDate"), QStringLiteral("ActId"),
        QStringLiteral("PurRate"),     QStringLiteral("SalRate")};
    const QString insertRate =
        rates->isEmpty() ? QString() : insertSqlOf(QStringLiteral("PrtyWRate"), kRateColumns);
    for (const QVariantList& r : *rates) {
        const long long id = newKey(QStringLiteral("PrtyWRate"), QStringLiteral("PrtyWRateId"));
        if (id == 0) return false;
        const QVariantList values{QVariant(id),
                                  session_.intSelNewId,
                                  QVariant(product),
                                  asText(r[1]),
                                  r[2],
                                  QVariant(translate(kAccounts, r[3])),
                                  r[4],
                                  r[5]};
        if (!write(insertRate, values)) return false;
    }
    progress_.productStep(9);
    const QList<QVariantList>* values = keptSourceRows(
        QStringLiteral("SELECT PrdId, PrdFldId, PrdFldVal FROM PrdDetFld ORDER BY PrdId, "
                       "PrdDetFldId"),
        sourceProduct);
    if (!values) return false;
    for (const QVariantList& r : *values) {
        const long long id = newKey(QStringLiteral("PrdDetFld"), QStringLiteral("PrdDetFldId"));
        if (id == 0) return false;
        RowValues row;
        row.set(QStringLiteral("PrdDetFldId"), QVariant(id))
            .set(QStringLiteral("PrdId"), QVariant(product))
            .set(QStringLiteral("PrdFldId"), QVariant(translate(kProductFields, r[1])))
            .set(QStringLiteral("PrdFldVal"),
                 cut(r[2], QStringLiteral("PrdDetFld"), QStringLiteral("PrdFldVal")));
        if (!insert(QStringLiteral("PrdDetFld"), row)) return false;
    }
    progress_.productStep(10);
    return true;
}

bool MasterMerge::mergeProducts() {
    const QString table = text(kProducts.name);
    // What is read of a source product: the key, the name, the code, the
    // references and what is copied, in this order; the insert's columns.
    static const QStringList kRead = {QStringLiteral("PrdId"),       QStringLiteral("PrdName"),
                                      QStringLiteral("PrdCode"),     QStringLiteral("PrdGrpId"),
                                      QStringLiteral("PrdUnit1Id"),  QStringLiteral("PrdId1"),
                                      QStringLiteral("PrdId2"),      QStringLiteral("PrdId3"),
                                      QStringLiteral("PrdId4"),      QStringLiteral("PrdId5"),
                                      QStringLiteral("PrdSpec"),     QStringLiteral("PrdTerifCls"),
                                      QStringLiteral("PrdIdMark"),   QStringLiteral("PrdChaptHead"),
                                      QStringLiteral("PrdExt1"),     QStringLiteral("PrdExt2"),
                                      QStringLiteral("Prdtype"),     QStringLiteral("PrdMinLevel"),
                                      QStringLiteral("PrdMaxLevel"), QStringLiteral("PrdReOrd"),
                                      QStringLiteral("PrdNoCtrl")};
    enum {
        cId,
        cName,
        cCode,
        cGroup,
        cUnit,
        cPart1,
        cTexts = 10,
        cSpecText = cTexts,
        cAsTheyAre = 16,
        cType = cAsTheyAre,
        cNoCtrl = 20,
        cEnd = 21
    };
    static const QStringList kWritten = QStringList{QStringLiteral("NewId")} + kRead;
    // The widths the name and the cut texts are stored in.
    static const QList<int> kWidths = [] {
        QList<int> widths;
        for (const QString& column : kRead) widths << widthOf(QStringLiteral("PrdMst"), column);
        return widths;
    }();
    const QString insertProduct = insertSqlOf(table, kWritten);
    if (insertProduct.isEmpty()) return false;
    const QVariantList company{sourceCompany_};
    progress_.rows(sourceCount(sourceSql(kProducts, "COUNT(*)"), company));
    auto rows = sourceRows(QStringLiteral("SELECT %1 FROM PrdMst WHERE NewId = ? ORDER BY PrdId")
                               .arg(kRead.join(QStringLiteral(", "))),
                           company);
    if (!rows) return false;
    NameIndex& index = names(kProducts);
    if (!failure_.isEmpty()) return false;
    while (rows->next()) {
        const QString name = cutTo(rows->value(cName), kWidths[cName]).toString();
        const QString key = matchKey(name);
        if (index.find(key) == 0) {
            progress_.productStep(0);
            const long long group = mergeProductGroup(rows->value(cGroup));
            progress_.productStep(2);
            long long parts[5];
            for (int k = 0; k < 5; ++k) {
                parts[k] = mergeProductNamePart(rows->value(cPart1 + k), k + 1);
                progress_.productStep(3 + k);
            }
            if (!failure_.isEmpty()) return false;
            const long long id = newKey(table, kRead[cId]);
            if (id == 0) return false;
            long long unit = translate(kUnits, rows->value(cUnit));
            QVariantList values;
            values.reserve(kWritten.size());
            values << session_.intSelNewId << QVariant(id) << name
                   << codeFor(kProducts, kRead[cCode], rows->value(cCode)) << QVariant(group)
                   << QVariant(unit > 0 ? unit : 1);
            for (int k = 0; k < 5; ++k) values << QVariant(parts[k]);
            for (int c = cTexts; c < cAsTheyAre; ++c)
                values << (c == cSpecText && !rules_.copyProductSpecText
                               ? QVariant()
                               : cutTo(rows->value(c), kWidths[c]));
            // The type and the number control are texts; the levels as they are.
            for (int c = cAsTheyAre; c < cEnd; ++c)
                values << (c == cType || c == cNoCtrl ? asText(rows->value(c)) : rows->value(c));
            if (!write(insertProduct, values)) return false;
            index.add(key, id);
            if (!copyProductRows(idOf(rows->value(cId)), id)) return false;
            ++products_.products;
            progress_.productStep(-1);
        }
        progress_.advanceRow();
    }
    if (!failure_.isEmpty()) return false;
    log_.writeCount(QStringLiteral("Product Main Groups Merged : "), products_.mainGroups);
    log_.writeCount(QStringLiteral("Product Sub Groups Merged : "), products_.groups);
    for (int k = 0; k < 5; ++k)
        log_.writeCount(QStringLiteral("Product Part%1 Merged : ").arg(k + 1), products_.parts[k]);
    log_.writeCount(QStringLiteral("Products Merged : "), products_.products);
    return true;
}

bool MasterMerge::mergeLinkDefinitions() {
    progress_.title(QStringLiteral("Link Definition"));
    const QString table = QStringLiteral("AgQDef");
    // A link between the same two document kinds is added once, whatever its name.
    auto linkKey = [](const QVariant& docId1, const QVariant& type1, const QVariant& type2,
                      const QVariant& docId2) {
        return QStringList{QString::number(idOf(docId1)), matchKey(type1.toString()),
                           matchKey(type2.toString()), QString::number(idOf(docId2))}
            .join(u'|');
    };
    QSet<QString> present;
    const QString columns = QStringLiteral("DocId1, DocType1, DocType2, DocId2");
    if (QSqlQuery* q =
            writer_->run(QStringLiteral("SELECT %1 FROM AgQDef WHERE NewID = ?").arg(columns),
                         {session_.intSelNewId}, st_)) {
        while (q->next())
            present.insert(linkKey(q->value(0), q->value(1), q->value(2), q->value(3)));
        q->finish();
    } else {
        return fail(st_.error.description);
    }
    const QVariantList company{sourceCompany_};
    progress_.rows(
        sourceCount(QStringLiteral("SELECT COUNT(*) FROM AgQDef WHERE NewID = ?"), company));
    auto rows = sourceRows(QStringLiteral("SELECT * FROM AgQDef WHERE NewID = ? ORDER BY AgQDefId"),
                           company);
    if (!rows) return false;
    long long count = 0;
    while (rows->next()) {
        const QSqlRecord r = rows->record();
        const QString key =
            linkKey(r.value(QStringLiteral("DocId1")), r.value(QStringLiteral("DocType1")),
                    r.value(QStringLiteral("DocType2")), r.value(QStringLiteral("DocId2")));
        if (!present.contains(key)) {
            const long long id = newKey(table, QStringLiteral("AgQDefId"));
            if (id == 0) return false;
            RowValues row;
            row.set(QStringLiteral("AgQDefId"), QVariant(id))
                .set(QStringLiteral("NewID"), session_.intSelNewId);
            for (const char* column : {"LinkName", "DocType1", "DocId1", "DocType2", "DocId2",
                                       "LinkBase", "BaseEdit", "NextValid"})
                row.set(text(column), r.value(text(column)));
            if (!insert(table, row)) return false;
            present.insert(key);
            ++count;
        }
        progress_.advanceRow();
    }
    log_.writeCount(QStringLiteral("Links Merged : "), count);
    return true;
}

}  // namespace hal::transfer
