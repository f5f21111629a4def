/*
 * Reads products, customers or suppliers from an import database and adds to the selected company
 * those whose names it does not yet have. The run opens the source, starts one transaction on the
 * destination and walks the source rows, resolving each name to a key through findOrAdd. That
 * function works on in-memory caches of names, next keys and statements, which are filled on first
 * use and hold for one run. Records already present are left as they are. The first error is kept
 * as the failure text and stops the import before the commit, so the destination takes either the
 * whole import or nothing.
 */
#include "transfer/master_import.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include "core/session.h"
#include "core/values.h"
#include "platform/raw_rows.h"
#include "transfer/master_merge.h"
#include "transfer/merge_source.h"

namespace hal::transfer {

// A master table the import finds names in: its key, its name column,
// whether it belongs to a company, and the width a name is cut to.
struct MasterImport::Level {
    // Table and column names are pasted into SQL text, not bound as values, so they have to be
    // fixed identifiers and not user input.
    const char* table;
    const char* key;
    const char* name;
    // When set, lookups are limited to the session's intSelNewId and new rows are stamped with it
    // in NewId. When clear, one list of names serves every company.
    bool company;
    // Counted in characters; 0 means the name is not cut.
    int width;
};

namespace {

using Level = MasterImport::Level;

// The caches use the address of a Level as their key, so pass these constants themselves: a copy
// would get its own empty cache and its own key counter. The index runs with the source columns,
// so entry 0 serves Part1 and entry 4 serves Part5.
const Level kImportParts[5] = {{"PrdMst1", "PrdId1", "PrdName1", true, 40},
                               {"PrdMst2", "PrdId2", "PrdName2", true, 40},
                               {"PrdMst3", "PrdId3", "PrdName3", true, 40},
                               {"PrdMst4", "PrdId4", "PrdName4", true, 40},
                               {"PrdMst5", "PrdId5", "PrdName5", true, 40}};
// Units are the one level here without a company and without a width, so their names are matched
// across companies and at full length.
const Level kImportUnits{"UnitMst", "UnitId", "UnitName", false, 0};
const Level kImportMainGroups{"PrdGrpMn", "PrdGrpMnId", "PrdGrpMnName", true, 100};
const Level kImportGroups{"PrdGrpMst", "PrdGrpId", "PrdGrpName", true, 100};
const Level kImportProducts{"PrdMst", "PrdId", "PrdName", true, 200};
const Level kImportAccounts{"ActMst", "ActId", "ActName", true, 50};

// Each lead opens a failure text and tells the user which step of the import stopped.
const QString kProductsLead = QStringLiteral("(Importing products) ");
const QString kGroupsLead = QStringLiteral("(Importing sub groups) ");
const QString kMainGroupsLead = QStringLiteral("(Importing Main groups) ");
const QString kAccountsLead = QStringLiteral("(Importing customers/suppliers) ");
const QString kInformationTitle = QStringLiteral("Information message");

QString importText(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

QString withoutQuotes(const QString& s) {
    return ReplaceText(s, QStringLiteral("'"), QString());
}

// Names are compared without regard to case or outer spaces: " Bolt " and "BOLT" both give "BOLT".
// Whatever looks into a map from names() must build its key here, or known names would be added a
// second time.
QString importKey(const QString& name) {
    return name.trimmed().toUpper();
}

QString levelText(const char* s) {
    return QString::fromLatin1(s);
}

}  // namespace

// The empty folder is ruled out first because QDir takes an empty path as the current directory.
// Only the presence of a plain file is checked; whether it opens as a database shows in run.
bool holdsImportDatabase(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(kImportDatabaseName)).isFile();
}

MasterImport::MasterImport(Session& destination, MergeProgress& progress)
    : session_(destination), progress_(progress) {}

MasterImport::~MasterImport() = default;

// The first failure is the one kept, so a later one cannot cover the cause. The result is false in
// every case, which lets callers record and leave in one return statement.
bool MasterImport::fail(const QString& lead, const QString& title, const QString& description) {
    if (failure_.isEmpty()) {
        failure_ = lead + description;
        failureTitle_ = title;
    }
    return false;
}

bool MasterImport::failWrite(const QString& lead, const QString& title) {
    // The report's text is preferred when there is one; otherwise the plain error description is
    // used.
    return fail(lead, title, st_.report ? st_.report->text : st_.error.description);
}

bool MasterImport::run(const QString& folder, ImportKind kind) {
    // Everything kept from an earlier run is dropped. Its keys may belong to rows that were rolled
    // back, and its names to another company.
    failure_.clear();
    failureTitle_.clear();
    st_ = WriteResult();
    names_.clear();
    nextKeys_.clear();
    insertSql_.clear();
    levelSql_.clear();
    const QString lead = kind == ImportKind::Products ? kProductsLead : kAccountsLead;
    const QString title =
        kind == ImportKind::Products ? kInformationTitle : QStringLiteral("information message");
    const QString connection = session_.connectionName(QStringLiteral("importDb"));
    bool ok = false;
    {
        source_ = openSourceFile(connection, QDir(folder).filePath(kImportDatabaseName));
        if (!source_.isOpen()) {
            fail(lead, title, source_.lastError().text());
        } else {
            // The transaction covers the destination alone; the source is only read from.
            Transaction t(session_.cnMst);
            if (!t.active()) {
                fail(lead, title, t.error().description);
            } else {
                // The writer exists just for the span of the import call. names, newKey, insert
                // and findOrAdd use it without a check, so they must not be called outside that
                // span.
                writer_ = std::make_unique<RowWriter>(session_.cnMst);
                ok = kind == ImportKind::Products ? importProducts() : importAccounts(kind);
                writer_.reset();
                // A failure rolls the whole import back.
                if (ok && !t.commit()) ok = fail(lead, title, t.error().description);
            }
        }
        // The member handle is let go before closeDatabase, because Qt expects no open handle or
        // query on a connection that is being removed. The queries on it were locals of the import
        // methods and are gone by now.
        source_ = QSqlDatabase();
    }
    closeDatabase(connection);
    return ok;
}

long long MasterImport::newKey(const Level& level) {
    // A level not seen before starts at 0, which stands for not asked yet. The writer is asked
    // once and the count then goes on in memory: if it answers 41, this call returns 41 and leaves
    // 42 for the next one. This relies on all new rows of the table taking their keys from here
    // during the run. A returned 0 means failure, with the cause in st_.
    long long& next = nextKeys_[&level];
    if (next == 0) {
        const QString table = levelText(level.table);
        next = writer_->nextKey(table, levelText(level.key), st_, table);
        if (next == 0) return 0;
    }
    return next++;
}

// The cached statement is found by table name alone. A second row with other columns, or the same
// ones in another order, would be bound to the wrong places.
bool MasterImport::insert(const QString& table, const RowValues& row) {
    // Every table is written with one list of columns: its statement is
    // built once.
    QString& sql = insertSql_[table];
    // An empty text stands for not built, so a failed build yields false and leaves nothing usable
    // behind in the cache.
    if (sql.isEmpty()) sql = writer_->insertSql(table, row.columns(), st_);
    return !sql.isEmpty() && writer_->exec(sql, row.values(), st_);
}

// Loads a level's names once and afterwards returns the same map, or null if the read fails. The
// pointer leads into names_, and loading a further level inserts there and may move the entries,
// so do not hold it across a first use of another level.
QHash<QString, long long>* MasterImport::names(const Level& level) {
    auto at = names_.find(&level);
    if (at != names_.end()) return &*at;
    const QString table = levelText(level.table);
    QHash<QString, long long> found;
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                      .arg(levelText(level.key), levelText(level.name), table);
    QVariantList values;
    // The same name under another company must not count as known, or the new rows would point at
    // that company's records.
    if (level.company) {
        sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE NewId = ? ORDER BY %1")
                  .arg(levelText(level.key), levelText(level.name), table);
        values << session_.intSelNewId;
    }
    QSqlQuery* q = writer_->run(sql, values, st_);
    if (!q) return nullptr;
    while (q->next()) {
        const QString key = importKey(q->value(1).toString());
        // Rows arrive by ascending key and the first one stays, so the lowest key wins among equal
        // names: with 3 "Bolt" and 8 "BOLT", the map gives 3.
        if (!found.contains(key)) found.insert(key, q->value(0).toLongLong());
    }
    q->finish();
    return &*names_.insert(&level, found);
}

// Returns the key of the named record, adding the record if needed, or 0 on failure. The extra
// columns and values are used only for a new record; a known one is not updated. They pair up by
// position, and a level must come with the same columns on each call because its statement is
// built once.
long long MasterImport::findOrAdd(const Level& level, const QString& name,
                                  const QStringList& moreColumns, const QVariantList& moreValues) {
    // The cut comes before the lookup, as the table holds cut names. With a width of 40, two names
    // that differ only from character 41 on are the same record; looked up at full length, the
    // second would be added again.
    const QString stored = level.width > 0 ? name.left(level.width) : name;
    QHash<QString, long long>* known = names(level);
    if (!known) return 0;
    const QString key = importKey(stored);
    // 0 doubles as the sign for an unknown name, so keys are taken to be nonzero.
    if (const long long id = known->value(key, 0)) return id;
    const long long id = newKey(level);
    if (id == 0) return 0;
    // A level is always written with the same columns: its statement is
    // checked and built once.
    QString& sql = levelSql_[&level];
    if (sql.isEmpty()) {
        QStringList columns{levelText(level.key), levelText(level.name)};
        if (level.company) columns << QStringLiteral("NewId");
        sql = writer_->insertSql(levelText(level.table), columns + moreColumns, st_);
        if (sql.isEmpty()) return 0;
    }
    QVariantList values;
    values.reserve(3 + moreValues.size());
    // The order has to follow the column list above: key, name, NewId for company levels, then the
    // extras.
    values << QVariant(id) << stored;
    if (level.company) values << session_.intSelNewId;
    values << moreValues;
    if (!writer_->exec(sql, values, st_)) return 0;
    // The name is noted only once the row is written, so a later source row finds it without a
    // query. If "Tools" was just added as 12, a following "TOOLS" gets 12 too.
    known->insert(key, id);
    return id;
}

// The order here is what the column numbers in importProducts stand for; a change in one needs the
// same change in the other.
const QStringList& importProductColumns() {
    static const QStringList columns = [] {
        QStringList c;
        for (int k = 1; k <= 5; ++k) c << QStringLiteral("Part%1").arg(k);
        c << QStringLiteral("Unit") << QStringLiteral("Specification")
          << QStringLiteral("ProductCode") << QStringLiteral("SubGroup")
          << QStringLiteral("MainGroup");
        return c;
    }();
    return columns;
}

bool MasterImport::importProducts() {
    auto failed = [this](const QString& lead, const QString& title) {
        return failWrite(lead, title);
    };
    // The count serves only to size the progress bar; the loop below runs until the rows end.
    QSqlQuery count = runQuery(source_, QStringLiteral("SELECT COUNT(*) FROM Products"));
    if (!count.isActive()) return fail(kProductsLead, kInformationTitle, count.lastError().text());
    progress_.rows(count.next() ? count.value(0).toInt() : 0);
    count.finish();
    // Stepped straight through SQLite: every row of the table is read.
    RawRows rows(source_, QStringLiteral("SELECT ") +
                              importProductColumns().join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM Products"));
    if (!rows.ok()) return fail(kProductsLead, kInformationTitle, rows.error().description);
    // Part2 to Part5 have no names of their own: they fill columns 1 to 4 and are read as cPart1 +
    // k, which is why cUnit is set to 5.
    enum { cPart1, cUnit = 5, cSpec, cCode, cGroup, cMainGroup };
    // A Null as a null text, as Qt's driver gives it.
    auto textAt = [&rows](int column) {
        return rows.isNull(column) ? QString() : rows.text(column);
    };
    const QString noGroup = QStringLiteral("MAIN GROUP");
    static const QStringList kUnitColumns = {QStringLiteral("UnitsName")};
    static const QStringList kMainGroupColumns = {QStringLiteral("PrdGrpMnCode"),
                                                  QStringLiteral("PrdGrpMnRmk")};
    static const QStringList kGroupColumns = {
        QStringLiteral("PrdGrpMnId"), QStringLiteral("PrdGrpCode"), QStringLiteral("PrdGrpRmk")};
    // These columns pair by position with the product list built further down, 21 on each side.
    // Add or move an entry in both.
    static const QStringList kProductColumns = {
        QStringLiteral("PrdSpec"),      QStringLiteral("PrdCode"),
        QStringLiteral("Prdtype"),      QStringLiteral("PrdGrpId"),
        QStringLiteral("PrdUnit1Id"),   QStringLiteral("PrdMinLevel"),
        QStringLiteral("PrdMaxLevel"),  QStringLiteral("PrdReOrd"),
        QStringLiteral("PrdTerifCls"),  QStringLiteral("PrdIdMark"),
        QStringLiteral("PrdChaptHead"), QStringLiteral("PrdNoCtrl"),
        QStringLiteral("PrdExt1"),      QStringLiteral("PrdExt2"),
        QStringLiteral("PrdId1"),       QStringLiteral("PrdId2"),
        QStringLiteral("PrdId3"),       QStringLiteral("PrdId4"),
        QStringLiteral("PrdId5"),       QStringLiteral("Unit2Id"),
        QStringLiteral("UnitConv")};
    const QString none = QStringLiteral("");
    while (rows.next()) {
        QString name;
        long long parts[5] = {0, 0, 0, 0, 0};
        // The product name is put together from its parts. Part1 "Bolt", an empty Part2 and Part3
        // "M8" give "Bolt-M8", with 0 left in parts[1] for the unused place. The name takes each
        // part at full length, although the part's own record is cut to 40.
        for (int k = 0; k < 5; ++k) {
            const QString part = StripQuotes(textAt(cPart1 + k));
            // The first part is found or added even when empty.
            if (k > 0 && part.isEmpty()) continue;
            parts[k] = findOrAdd(kImportParts[k], part);
            if (parts[k] == 0) return failed(kProductsLead, kInformationTitle);
            if (k > 0) name += u'-';
            name += part;
        }
        const QString unitName = StripQuotes(textAt(cUnit));
        // The unit name goes into both UnitName and UnitsName of a new unit. An empty one is
        // looked up or added like any other.
        const long long unit = findOrAdd(kImportUnits, unitName, kUnitColumns, {unitName});
        if (unit == 0) return failed(kProductsLead, kInformationTitle);

        // The name is cut here as findOrAdd would cut it, so that the test below asks for the same
        // key that was stored.
        name = StripQuotes(name).left(kImportProducts.width);
        // The map is fetched anew on each row, after the parts and the unit, since those calls can
        // load further levels into names_. Past the first row this is just a lookup.
        QHash<QString, long long>* products = names(kImportProducts);
        if (!products) return failed(kProductsLead, kInformationTitle);
        // A known product is passed over: neither its fields nor its groups are touched. Its parts
        // and unit have been found or added by this point all the same.
        if (!products->contains(importKey(name))) {
            QString mainName = StripQuotes(textAt(cMainGroup));
            // Only the main group has a default name; an empty sub group name goes to the lookup
            // as it is.
            if (mainName.isEmpty()) mainName = noGroup;
            const long long mainGroup =
                findOrAdd(kImportMainGroups, mainName, kMainGroupColumns, {none, none});
            if (mainGroup == 0) return failed(kMainGroupsLead, kInformationTitle);
            // An existing group keeps its own main group.
            const long long group = findOrAdd(kImportGroups, StripQuotes(textAt(cGroup)),
                                              kGroupColumns, {QVariant(mainGroup), none, none});
            if (group == 0) return failed(kGroupsLead, QStringLiteral("Information messgae"));
            // The one source unit is written twice, as PrdUnit1Id and as Unit2Id, with a UnitConv
            // of 0.
            const QVariantList product{textAt(cSpec).left(200),
                                       textAt(cCode).left(20),
                                       QStringLiteral("3"),
                                       QVariant(group),
                                       QVariant(unit),
                                       0,
                                       0,
                                       0,
                                       none,
                                       none,
                                       none,
                                       QStringLiteral("0"),
                                       none,
                                       none,
                                       QVariant(parts[0]),
                                       QVariant(parts[1]),
                                       QVariant(parts[2]),
                                       QVariant(parts[3]),
                                       QVariant(parts[4]),
                                       QVariant(unit),
                                       0};
            if (findOrAdd(kImportProducts, name, kProductColumns, product) == 0)
                return failed(kProductsLead, kInformationTitle);
        }
        // Skipped products are counted too, as the total came from all rows of the table.
        progress_.advanceRow();
    }
    // The loop ends in the same way at the last row and on a read error. Without this test a table
    // read halfway would be committed as a full import.
    if (!rows.ok()) return fail(kProductsLead, kInformationTitle, rows.error().description);
    return true;
}

bool MasterImport::importAccounts(ImportKind kind) {
    // Customers and suppliers share one layout; just the source table and the account group
    // differ.
    const QString table =
        kind == ImportKind::Customers ? QStringLiteral("Customers") : QStringLiteral("Suppliers");
    const QString title = QStringLiteral("information message");
    QSqlQuery count = runQuery(source_, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    if (!count.isActive()) return fail(kAccountsLead, title, count.lastError().text());
    progress_.rows(count.next() ? count.value(0).toInt() : 0);
    count.finish();
    QSqlQuery rows(source_);
    // The rows are read once from front to back, so Qt need not keep earlier ones in memory.
    rows.setForwardOnly(true);
    if (!rows.exec(QStringLiteral("SELECT Name, Code, Address1, Address2, City, PIN, phone1, "
                                  "Phone2, Phone3, Phone4, LST, CST, ExRegNo, EccNo, ExRange, "
                                  "ExCommissionerate, ExDivision FROM %1")
                       .arg(table)))
        return fail(kAccountsLead, title, rows.lastError().text());
    // The numbers follow the SELECT list above. The address test further down also depends on
    // cAdd1 to cCst standing side by side.
    enum {
        cName,
        cCode,
        cAdd1,
        cAdd2,
        cCity,
        cPin,
        cPhone1,
        cPhone2,
        cPhone3,
        cPhone4,
        cLst,
        cCst,
        cExReg,
        cEcc,
        cExRange,
        cExCom,
        cExDiv
    };
    // This pointer may be held through the whole loop because no other level is loaded here, and
    // findOrAdd adds new accounts to this same map.
    QHash<QString, long long>* accounts = names(kImportAccounts);
    if (!accounts) return failWrite(kAccountsLead, title);
    const int group = kind == ImportKind::Customers ? 4 : 5;
    while (rows.next()) {
        auto value = [&rows](int column) { return importText(rows.value(column)); };
        // The name as the account stores it, and so as it is found again.
        const QString name = withoutQuotes(value(cName).left(kImportAccounts.width));
        // A known account is skipped together with its address. This covers repeats within the
        // source as well: after "Acme", a row "ACME" adds nothing, even if its address differs.
        if (!accounts->contains(importKey(name))) {
            RowValues account;
            account.set(QStringLiteral("OldId"), session_.intSelOldId)
                .set(QStringLiteral("ActType"), QStringLiteral(""))
                .set(QStringLiteral("ActGrpId"), group)
                .set(QStringLiteral("ActUsrCode1"), value(cCode).left(15))
                .set(QStringLiteral("ActUsrCode2"), 0)
                .set(QStringLiteral("Mstts"), 1);
            const long long id =
                findOrAdd(kImportAccounts, name, account.columns(), account.values());
            if (id == 0) return failWrite(kAccountsLead, title);
            bool address = false;
            // An address row is written only if something in columns 2 to 11, from Address1 to
            // CST, holds more than spaces. Excise details alone do not bring one about.
            for (int c = cAdd1; c <= cCst; ++c) address = address || !value(c).trimmed().isEmpty();
            if (address) {
                RowValues d;
                // The new account's key ties the two rows together. Texts are cut first and then
                // lose their quotes, so a stored text can be shorter than its limit: a
                // 50-character address line with one quote keeps 49.
                d.set(QStringLiteral("ActId"), QVariant(id))
                    .set(QStringLiteral("MName"), withoutQuotes(value(cName).left(30)))
                    .set(QStringLiteral("MSirName"), QStringLiteral(""))
                    .set(QStringLiteral("MAdd1"), withoutQuotes(value(cAdd1).left(50)))
                    .set(QStringLiteral("MAdd2"), withoutQuotes(value(cAdd2).left(50)))
                    .set(QStringLiteral("MAdd3"), QStringLiteral(""))
                    .set(QStringLiteral("MCity"), withoutQuotes(value(cCity).left(30)))
                    .set(QStringLiteral("MCityId"), 0)
                    .set(QStringLiteral("MStateId"), 0)
                    .set(QStringLiteral("MCountryId"), 0)
                    .set(QStringLiteral("MPin"), value(cPin).left(10))
                    .set(QStringLiteral("MState"), QStringLiteral(""))
                    .set(QStringLiteral("MCountry"), QStringLiteral("0"))
                    .set(QStringLiteral("MPhoneO"), value(cPhone1).left(30))
                    .set(QStringLiteral("MPhoneO1"), value(cPhone2).left(20))
                    .set(QStringLiteral("MPhoneO2"), value(cPhone3).left(20))
                    .set(QStringLiteral("MPhoneO3"), value(cPhone4).left(20))
                    .set(QStringLiteral("MEmail"), QStringLiteral(""))
                    .set(QStringLiteral("CSTNo"), value(cCst).left(20))
                    .set(QStringLiteral("BSTNo"), value(cLst).left(20))
                    .set(QStringLiteral("ExRegNo"), value(cExReg).left(50))
                    .set(QStringLiteral("EccNo"), value(cEcc).left(50))
                    .set(QStringLiteral("ExRng"), value(cExRange).left(50))
                    .set(QStringLiteral("ExCom"), value(cExCom).left(50))
                    .set(QStringLiteral("ExDiv"), value(cExDiv).left(50));
                // The remaining text columns are filled for each account alike, so the column list
                // stays the same and fits the statement that insert keeps for ActDet.
                for (const char* empty : {"MPhoneO4", "MWLL", "MFax", "MPhoneR", "MMobile", "MURL"})
                    d.set(QString::fromLatin1(empty), QStringLiteral(""));
                d.set(QStringLiteral("MType"), QVariant());
                // A failure here also undoes the account row added just above, as run leaves
                // without a commit.
                if (!insert(QStringLiteral("ActDet"), d)) return failWrite(kAccountsLead, title);
            }
        }
        progress_.advanceRow();
    }
    return true;
}

}  // namespace hal::transfer
