// The master stage of a merge: a source company of 20,000 products, each with
// a group (200 of them under 20 main groups), the five name parts and two
// dated rates, brought into an empty company; against raw SQLite doing the
// same look-ups and inserts with prepared statements, in the same run. Every
// iteration starts from a fresh copy of an empty masters file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <unordered_map>

#include "company_year.h"
#include "core/session.h"
#include "in_turns.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "targets.h"
#include "transfer/master_merge.h"
#include "transfer/merge_log.h"

using namespace hal;

namespace {

// These sizes are shared by the fill and the check: kProducts is also the count BM_MergeMasters
// expects in the destination after each merge, and the group and part counts are the moduli that
// spread products over them.
constexpr int kProducts = 20000;
constexpr int kGroups = 200;
constexpr int kMainGroups = 20;
constexpr int kPartNames = 50;

// Members are destroyed in reverse order, so the session goes before the temporary directory its
// path points to, and the source company goes last.
struct Fixture {
    bench::GeneratedCompany source;
    QTemporaryDir destination;
    // Creating the schema once and copying the file afterwards keeps each round's set-up down to a
    // file copy.
    QString emptyMasters;  // an empty company's masters file, copied per iteration
    std::unique_ptr<Session> session;
    // Counts the destination copies made so far and numbers their files, so no two rounds share a
    // path.
    int round = 0;
};

// Returns true or does not return at all: qFatal ends the process on a failed statement, so
// callers here ignore the result.
bool exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QSqlError error;
    if (execSql(db, sql, values, &error)) return true;
    qFatal("%s: %s", qPrintable(sql), qPrintable(error.text()));
}

// The generated masters, and on them the groups, the name parts and the rates.
void fillSource(const QSqlDatabase& db) {
    // One transaction holds the whole fill, which spares a commit for every row. The order matters
    // for reading, not for the engine: the groups and name parts go in first, then the products
    // are pointed at them, and the rates are derived from the product rows.
    Transaction t(db);
    // Numbering starts at 2 here and for the groups below, while the ids computed later also use
    // 1.
    for (int g = 2; g <= kMainGroups; ++g)
        exec(db,
             QStringLiteral("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode) "
                            "VALUES (?, 1, ?, ?)"),
             {g, QStringLiteral("MAIN GROUP %1").arg(g), QStringLiteral("M%1").arg(g)});
    // The main group is 1 + g % 20, so it stays within 1 to 20: group 19 goes under main group 20,
    // and groups 20 and 200 both go under main group 1.
    for (int g = 2; g <= kGroups; ++g)
        exec(db,
             QStringLiteral("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, "
                            "PrdGrpCode, PrdGrpRmk) VALUES (?, 1, ?, ?, ?, 'generated')"),
             {g, 1 + g % kMainGroups, QStringLiteral("GROUP %1").arg(g),
              QStringLiteral("G%1").arg(g)});
    // QString::arg replaces every occurrence of the lowest-numbered marker, so a single arg(part)
    // fills in the table name and both column names. With five tables of 50 names this makes 250
    // rows.
    for (int part = 1; part <= 5; ++part)
        for (int n = 1; n <= kPartNames; ++n)
            exec(db,
                 QStringLiteral("INSERT INTO PrdMst%1 (PrdId%1, NewId, PrdName%1) VALUES (?, 1, ?)")
                     .arg(part),
                 {n, QStringLiteral("PART %1 NAME %2").arg(part).arg(n)});
    // Integer division gives each name part its own rhythm, so products share parts in different
    // combinations. Product 100 gets group 1 + 99 % 200 = 100 and parts 1, 1, 34, 21 and 15.
    // Groups wrap after 200 products: 200 is in group 200 and 201 is in group 1 again.
    exec(db,
         QStringLiteral("UPDATE PrdMst SET PrdGrpId = 1 + (PrdId - 1) % ?, PrdId1 = 1 + PrdId % ?, "
                        "PrdId2 = 1 + (PrdId / 2) % ?, PrdId3 = 1 + (PrdId / 3) % ?, PrdId4 = 1 "
                        "+ (PrdId / 5) % ?, PrdId5 = 1 + (PrdId / 7) % ?, PrdSpec = 'grade A'"),
         {kGroups, kPartNames, kPartNames, kPartNames, kPartNames, kPartNames});
    // The cross join with k = 0 and 1 yields two rates per product, and 2 * PrdId - 1 + k keeps
    // their ids unique and without gaps. Product 7 gets rates 13 and 14, both for account 1008,
    // with purchase rates 17 and 18 and sale rates 19 and 20.
    exec(db, QStringLiteral(
                 "INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, ActId, "
                 "PurRate, SalRate) SELECT 2 * PrdId - 1 + r.k, 1, PrdId, 'R', "
                 "CASE r.k WHEN 0 THEN '2024-04-01' ELSE '2024-10-01' END, "
                 "1001 + PrdId % 100, 10 + PrdId % 90 + r.k, 12 + PrdId % 90 + r.k FROM PrdMst, "
                 "(SELECT 0 AS k UNION ALL SELECT 1) r"));
    if (!t.commit()) qFatal("Could not fill the source");
}

// Builds the source company on the first call and returns the same object afterwards, so the
// costly fill is done once for the run.
Fixture& fixture() {
    static std::unique_ptr<Fixture> f;
    if (f) return *f;
    f = std::make_unique<Fixture>();
    // The callback can be captureless because f is static. Left to static destruction, the fixture
    // would outlive the QCoreApplication in main, and its database connections with it.
    bench::releaseAfterRun([] { f.reset(); });
    bench::GeneratorOptions options;
    options.products = kProducts;
    bench::makeGeneratedCompany(f->source, QStringLiteral("benchMergeSource"), 0, options);
    fillSource(f->source.session->cnMst);
    // Gives SQLite's planner statistics on the filled tables, so it has to follow fillSource.
    execSql(f->source.session->cnMst, QStringLiteral("Analyze"));
    f->emptyMasters = f->destination.filePath(QStringLiteral("empty.sdb"));
    if (!schema::createDatabaseFile(f->emptyMasters, schema::Role::Masters, 1).ok)
        qFatal("Could not create the empty masters file");
    f->session = std::make_unique<Session>(f->destination.path());
    // Company 1 is the NewId that the source rows carry and that RawMerge filters on and writes.
    f->session->intSelNewId = 1;
    f->session->intSelOldId = 1;
    return *f;
}

// A fresh copy of the empty company's masters, open as the session's.
void freshDestination(Fixture& f) {
    // Swaps the session's masters for an untouched copy. Anything that kept the earlier connection
    // or its raw SQLite handle must fetch it again after this call.
    const QString name = QStringLiteral("benchMergeDestination");
    // The session's own handle is dropped first, because Qt expects no QSqlDatabase copy to be in
    // use when a named connection is removed.
    f.session->cnMst = QSqlDatabase();
    closeDatabase(name);
    const QString path = f.destination.filePath(QStringLiteral("M%1.sdb").arg(++f.round));
    // QFile::copy refuses to overwrite, so a file already at the target would make the copy fail.
    QFile::remove(path);
    if (!QFile::copy(f.emptyMasters, path)) qFatal("Could not copy the empty masters file");
    f.session->cnMst = openDatabase(name, path);
    if (!f.session->cnMst.isOpen()) qFatal("Could not open the destination");
}

// A failed query gives -1, which can never equal the expected count and so reads as a failed
// merge.
long long productsIn(const QSqlDatabase& db) {
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT COUNT(*) FROM PrdMst"));
    return q.next() ? q.value(0).toLongLong() : -1;
}

// The raw merge of the products: the destination's names read once into
// maps, the source rows walked, and per product the same look-ups of its
// group, main group, name parts, suppliers, rates and field values, and the
// inserts of what is missing, all with prepared statements.
class RawMerge {
  public:
    // Both connections are borrowed and must stay open until this object is destroyed, since its
    // statements belong to them. An instance serves one run: the name maps and next keys it
    // gathers describe the destination as that run found and changed it.
    RawMerge(sqlite3* src, sqlite3* dst) : src_(src), dst_(dst) {}
    ~RawMerge() {
        // Finalizing a null statement does nothing, so entries left by a failed prepare need no
        // check.
        for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
    }

    // Loads the destination's names and next keys, prepares the per-row statements once, then
    // walks the source products and commits at the end. After the load, existing names are looked
    // up in memory and the destination is only written to. False means that a statement could not
    // be prepared or an insert, the opening or the commit failed.
    bool run() {
        // Without an explicit transaction SQLite would commit each insert on its own, and the disk
        // work of that would swamp the look-ups being measured.
        if (!step(dst_, "BEGIN")) return false;
        for (const char* t : {"PrdMst", "PrdGrpMst", "PrdGrpMn", "PrdMst1", "PrdMst2", "PrdMst3",
                              "PrdMst4", "PrdMst5", "PrdSource", "PrtyWRate", "PrdDetFld"})
            if (!readTable(t)) return false;
        // The order by PrdId makes new ids follow the source's order and decides which of two
        // products with the same matched name is taken: the one with the lower id.
        sqlite3_stmt* products =
            prepare(src_, "SELECT * FROM PrdMst WHERE NewId = 1 ORDER BY PrdId");
        // The group's columns are read by position below: 2 is the main group id, 3 the name, 4
        // the code and 5 the remark. A change to the table's column order has to be followed
        // there.
        sqlite3_stmt* group = prepare(src_, "SELECT * FROM PrdGrpMst WHERE PrdGrpId = ?");
        sqlite3_stmt* mainGroup =
            prepare(src_, "SELECT PrdGrpMnName, PrdGrpMnCode FROM PrdGrpMn WHERE PrdGrpMnId = ?");
        // SQLite can bind values but not table or column names, so each of the five part tables
        // needs a statement of its own.
        sqlite3_stmt* part[5];
        static const char* const kPartSql[5] = {"SELECT PrdName1 FROM PrdMst1 WHERE PrdId1 = ?",
                                                "SELECT PrdName2 FROM PrdMst2 WHERE PrdId2 = ?",
                                                "SELECT PrdName3 FROM PrdMst3 WHERE PrdId3 = ?",
                                                "SELECT PrdName4 FROM PrdMst4 WHERE PrdId4 = ?",
                                                "SELECT PrdName5 FROM PrdMst5 WHERE PrdId5 = ?"};
        for (int k = 0; k < 5; ++k) part[k] = prepare(src_, kPartSql[k]);
        sqlite3_stmt* suppliers = prepare(src_, "SELECT * FROM PrdSource WHERE PrdId = ?");
        // Ordered by id so that the new rate ids keep the source's sequence within a product.
        sqlite3_stmt* rates = prepare(
            src_,
            "SELECT RateType, RateDate, ActId, PurRate, SalRate FROM PrtyWRate WHERE PrdId = ? "
            "ORDER BY PrtyWRateId");
        sqlite3_stmt* values = prepare(src_, "SELECT * FROM PrdDetFld WHERE PrdId = ?");
        sqlite3_stmt* account = prepare(src_, "SELECT ActName FROM ActMst WHERE ActId = ?");
        sqlite3_stmt* addMain = prepare(dst_,
                                        "INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, "
                                        "PrdGrpMnCode, PrdGrpMnRmk) VALUES (?, 1, ?, ?, '')");
        sqlite3_stmt* addGroup = prepare(dst_,
                                         "INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpName, "
                                         "PrdGrpMnId, PrdGrpCode, PrdGrpRmk) VALUES (?, 1, ?, ?, "
                                         "?, ?)");
        sqlite3_stmt* addPart[5];
        static const char* const kAddPartSql[5] = {
            "INSERT INTO PrdMst1 (PrdId1, PrdName1, NewId) VALUES (?, ?, 1)",
            "INSERT INTO PrdMst2 (PrdId2, PrdName2, NewId) VALUES (?, ?, 1)",
            "INSERT INTO PrdMst3 (PrdId3, PrdName3, NewId) VALUES (?, ?, 1)",
            "INSERT INTO PrdMst4 (PrdId4, PrdName4, NewId) VALUES (?, ?, 1)",
            "INSERT INTO PrdMst5 (PrdId5, PrdName5, NewId) VALUES (?, ?, 1)"};
        for (int k = 0; k < 5; ++k) addPart[k] = prepare(dst_, kAddPartSql[k]);
        // Company and unit are literals, leaving 20 parameters: 1 to 4 are id, name, code and
        // group, 5 to 15 the eleven copied columns and 16 to 20 the name parts. The bind calls
        // below count on exactly this order.
        sqlite3_stmt* addProduct = prepare(
            dst_,
            "INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, PrdGrpId, PrdSpec, "
            "PrdTerifCls, PrdIdMark, PrdChaptHead, PrdExt1, PrdExt2, Prdtype, PrdMinLevel, "
            "PrdMaxLevel, PrdReOrd, PrdNoCtrl, PrdId1, PrdId2, PrdId3, PrdId4, PrdId5) VALUES (?, "
            "1, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        sqlite3_stmt* addRate = prepare(dst_,
                                        "INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, "
                                        "RateType, RateDate, ActId, PurRate, SalRate) VALUES (?, "
                                        "1, ?, ?, ?, ?, ?, ?)");
        // One check covers all the prepares above, because a failed one still returns, leaving a
        // null statement and setting the flag. It must come before the first use of any of them.
        if (failed_) return false;
        // Finds a result column by its exact, case-sensitive name and gives -1 if there is none.
        // It is called before the loop so that no names are compared per product.
        auto column = [](sqlite3_stmt* s, const char* name) {
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                if (std::string(sqlite3_column_name(s, i)) == name) return i;
            return -1;
        };
        const int cId = column(products, "PrdId"), cName = column(products, "PrdName"),
                  cCode = column(products, "PrdCode"), cGroup = column(products, "PrdGrpId");
        // The order here must match the order of these columns in addProduct, since entry i is
        // bound to parameter 5 + i. The spelling counts too, including the lower-case t of
        // Prdtype.
        const char* copied[] = {"PrdSpec",     "PrdTerifCls", "PrdIdMark", "PrdChaptHead",
                                "PrdExt1",     "PrdExt2",     "Prdtype",   "PrdMinLevel",
                                "PrdMaxLevel", "PrdReOrd",    "PrdNoCtrl"};
        int cCopied[11], cPart[5];
        for (int i = 0; i < 11; ++i) cCopied[i] = column(products, copied[i]);
        for (int k = 0; k < 5; ++k)
            cPart[k] = column(products, ("PrdId" + std::to_string(k + 1)).c_str());
        while (sqlite3_step(products) == SQLITE_ROW) {
            const std::string name = key(products, cName);
            // A reference into an unordered_map stays valid when other keys are added, so the
            // look-ups of further tables in names_ below do not disturb it.
            auto& known = names_["PrdMst"];
            // Skips a name that the destination already had or that an earlier source row brought
            // in. Its group, parts and rates are skipped with it.
            if (known.count(name)) continue;
            // The group, its main group.
            long long groupId = 0;
            // A null group id is read as 0. If no group row matches, groupId stays 0 and the
            // product is still inserted.
            sqlite3_bind_int64(group, 1, sqlite3_column_int64(products, cGroup));
            if (sqlite3_step(group) == SQLITE_ROW) {
                const std::string groupName = key(group, 3);
                auto& groups = names_["PrdGrpMst"];
                auto at = groups.find(groupName);
                // A group already known by name is reused as it stands. Its main group is looked
                // up only when the group itself has to be added.
                if (at != groups.end()) {
                    groupId = at->second;
                } else {
                    long long mainId = 0;
                    sqlite3_bind_int64(mainGroup, 1, sqlite3_column_int64(group, 2));
                    if (sqlite3_step(mainGroup) == SQLITE_ROW) {
                        const std::string mainName = key(mainGroup, 0);
                        auto& mains = names_["PrdGrpMn"];
                        auto m = mains.find(mainName);
                        if (m != mains.end()) {
                            mainId = m->second;
                        } else {
                            // Keys are handed out from memory instead of being queried again,
                            // which holds only while nothing else inserts into these tables during
                            // the run. With a highest key of 1, the first new row gets 2 and the
                            // next one 3.
                            mainId = next_["PrdGrpMn"]++;
                            sqlite3_bind_int64(addMain, 1, mainId);
                            // Binding the column value itself carries over its type, so null stays
                            // null, and the text keeps its original case and blanks. The folded
                            // key serves for matching alone.
                            sqlite3_bind_value(addMain, 2, sqlite3_column_value(mainGroup, 0));
                            sqlite3_bind_value(addMain, 3, sqlite3_column_value(mainGroup, 1));
                            if (!write(addMain)) return false;
                            // Recorded once the row is written, so the next group under the same
                            // main group finds this id instead of inserting a second row.
                            mains.emplace(mainName, mainId);
                        }
                    }
                    // The reset waits until the name and code have been bound, as stepping or
                    // resetting a statement invalidates its column values.
                    sqlite3_reset(mainGroup);
                    groupId = next_["PrdGrpMst"]++;
                    sqlite3_bind_int64(addGroup, 1, groupId);
                    sqlite3_bind_value(addGroup, 2, sqlite3_column_value(group, 3));
                    sqlite3_bind_int64(addGroup, 3, mainId);
                    sqlite3_bind_value(addGroup, 4, sqlite3_column_value(group, 4));
                    sqlite3_bind_value(addGroup, 5, sqlite3_column_value(group, 5));
                    if (!write(addGroup)) return false;
                    groups.emplace(groupName, groupId);
                }
            }
            // Runs whether or not a row was found. SQLite rejects new bindings on a statement that
            // has been stepped and not reset, so leaving this out would break the look-up for the
            // next product.
            sqlite3_reset(group);
            // The name parts.
            long long parts[5] = {0, 0, 0, 0, 0};
            // Each part is resolved on its own, from the source id to its name and from there to
            // the destination's id. A part without a source row leaves 0 in its slot.
            for (int k = 0; k < 5; ++k) {
                sqlite3_bind_int64(part[k], 1, sqlite3_column_int64(products, cPart[k]));
                if (sqlite3_step(part[k]) == SQLITE_ROW) {
                    const std::string table = "PrdMst" + std::to_string(k + 1);
                    const std::string partName = key(part[k], 0);
                    // This hides the outer map of product names until the end of the block; the
                    // emplace after the product insert uses the outer one again.
                    auto& known = names_[table];
                    auto at = known.find(partName);
                    if (at != known.end()) {
                        parts[k] = at->second;
                    } else {
                        parts[k] = next_[table]++;
                        sqlite3_bind_int64(addPart[k], 1, parts[k]);
                        sqlite3_bind_value(addPart[k], 2, sqlite3_column_value(part[k], 0));
                        if (!write(addPart[k])) return false;
                        known.emplace(partName, parts[k]);
                    }
                }
                sqlite3_reset(part[k]);
            }
            // The product.
            const long long id = next_["PrdMst"]++;
            sqlite3_bind_int64(addProduct, 1, id);
            sqlite3_bind_value(addProduct, 2, sqlite3_column_value(products, cName));
            sqlite3_bind_value(addProduct, 3, sqlite3_column_value(products, cCode));
            sqlite3_bind_int64(addProduct, 4, groupId);
            // Parameters 5 to 15 are filled here, PrdSpec first and PrdNoCtrl last, and the next
            // loop fills 16 to 20 with the resolved parts.
            for (int i = 0; i < 11; ++i)
                sqlite3_bind_value(addProduct, 5 + i, sqlite3_column_value(products, cCopied[i]));
            for (int k = 0; k < 5; ++k) sqlite3_bind_int64(addProduct, 16 + k, parts[k]);
            if (!write(addProduct)) return false;
            // Makes a later source row with the same trimmed, upper-case name count as a
            // duplicate.
            known.emplace(name, id);
            // Its suppliers, rates and field values.
            const sqlite3_int64 sourceId = sqlite3_column_int64(products, cId);
            // Both queries are stepped to their end so that the reading is part of the timing;
            // nothing is stored from the rows.
            for (sqlite3_stmt* s : {suppliers, values}) {
                sqlite3_bind_int64(s, 1, sourceId);
                while (sqlite3_step(s) == SQLITE_ROW) {
                }
                sqlite3_reset(s);
            }
            sqlite3_bind_int64(rates, 1, sourceId);
            while (sqlite3_step(rates) == SQLITE_ROW) {
                // Account ids differ between companies, so the source id is turned into a name and
                // the name into the destination's id. If either step finds nothing, the rate is
                // written with account 0.
                sqlite3_bind_int64(account, 1, sqlite3_column_int64(rates, 2));
                long long accountId = 0;
                if (sqlite3_step(account) == SQLITE_ROW) {
                    auto& accounts = names_["ActMst"];
                    auto at = accounts.find(key(account, 0));
                    if (at != accounts.end()) accountId = at->second;
                }
                sqlite3_reset(account);
                // Rates are inserted without looking for existing ones, since only products new to
                // the destination get this far.
                sqlite3_bind_int64(addRate, 1, next_["PrtyWRate"]++);
                sqlite3_bind_int64(addRate, 2, id);
                sqlite3_bind_value(addRate, 3, sqlite3_column_value(rates, 0));
                sqlite3_bind_value(addRate, 4, sqlite3_column_value(rates, 1));
                sqlite3_bind_int64(addRate, 5, accountId);
                sqlite3_bind_value(addRate, 6, sqlite3_column_value(rates, 3));
                sqlite3_bind_value(addRate, 7, sqlite3_column_value(rates, 4));
                if (!write(addRate)) return false;
            }
            sqlite3_reset(rates);
        }
        return !failed_ && step(dst_, "COMMIT");
    }

  private:
    // On failure SQLite sets the statement to null. It is recorded all the same and failed_ is
    // set, so a caller may prepare several statements and check once.
    sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) failed_ = true;
        statements_.push_back(s);
        return s;
    }
    // For one-off statements that yield no rows, such as BEGIN and COMMIT; a returned row would
    // count as failure.
    bool step(sqlite3* db, const std::string& sql) {
        sqlite3_stmt* s = prepare(db, sql);
        return s && sqlite3_step(s) == SQLITE_DONE;
    }
    // The result is taken before the reset, which readies the statement for the next row. A reset
    // keeps the bindings, so a parameter added to an insert must be bound for every row or it
    // repeats the previous row's value.
    bool write(sqlite3_stmt* s) {
        const bool ok = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_reset(s);
        return ok;
    }
    // A name as it is matched: trimmed, in upper case.
    static std::string key(sqlite3_stmt* s, int column) {
        // Null text is treated as an empty name, and so is a name of blanks only. Just spaces are
        // trimmed, not tabs: "  Ab " has its first letter at 2 and its last at 3, so two
        // characters are kept and become "AB".
        const unsigned char* t = sqlite3_column_text(s, column);
        std::string k = t ? reinterpret_cast<const char*>(t) : "";
        const auto first = k.find_first_not_of(' ');
        const auto last = k.find_last_not_of(' ');
        k = first == std::string::npos ? std::string() : k.substr(first, last - first + 1);
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which bytes above 127 can be in a plain char.
        for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return k;
    }
    // The destination's names and next key of a table.
    bool readTable(const std::string& table) {
        // Per table: its next key, and its keys by name (none for tables
        // matched on other columns).
        static const std::unordered_map<std::string, std::pair<const char*, const char*>> kSql = {
            {"PrdMst",
             {"SELECT COALESCE(MAX(PrdId), 0) + 1 FROM PrdMst",
              "SELECT PrdId, PrdName FROM PrdMst WHERE NewId = 1 ORDER BY PrdId"}},
            {"PrdGrpMst",
             {"SELECT COALESCE(MAX(PrdGrpId), 0) + 1 FROM PrdGrpMst",
              "SELECT PrdGrpId, PrdGrpName FROM PrdGrpMst WHERE NewId = 1 ORDER BY PrdGrpId"}},
            {"PrdGrpMn",
             {"SELECT COALESCE(MAX(PrdGrpMnId), 0) + 1 FROM PrdGrpMn",
              "SELECT PrdGrpMnId, PrdGrpMnName FROM PrdGrpMn WHERE NewId = 1 ORDER BY PrdGrpMnId"}},
            {"PrdMst1",
             {"SELECT COALESCE(MAX(PrdId1), 0) + 1 FROM PrdMst1",
              "SELECT PrdId1, PrdName1 FROM PrdMst1 WHERE NewId = 1 ORDER BY PrdId1"}},
            {"PrdMst2",
             {"SELECT COALESCE(MAX(PrdId2), 0) + 1 FROM PrdMst2",
              "SELECT PrdId2, PrdName2 FROM PrdMst2 WHERE NewId = 1 ORDER BY PrdId2"}},
            {"PrdMst3",
             {"SELECT COALESCE(MAX(PrdId3), 0) + 1 FROM PrdMst3",
              "SELECT PrdId3, PrdName3 FROM PrdMst3 WHERE NewId = 1 ORDER BY PrdId3"}},
            {"PrdMst4",
             {"SELECT COALESCE(MAX(PrdId4), 0) + 1 FROM PrdMst4",
              "SELECT PrdId4, PrdName4 FROM PrdMst4 WHERE NewId = 1 ORDER BY PrdId4"}},
            {"PrdMst5",
             {"SELECT COALESCE(MAX(PrdId5), 0) + 1 FROM PrdMst5",
              "SELECT PrdId5, PrdName5 FROM PrdMst5 WHERE NewId = 1 ORDER BY PrdId5"}},
            {"PrdSource", {"SELECT COALESCE(MAX(PrdSourceId), 0) + 1 FROM PrdSource", nullptr}},
            {"PrtyWRate", {"SELECT COALESCE(MAX(PrtyWRateId), 0) + 1 FROM PrtyWRate", nullptr}},
            {"PrdDetFld", {"SELECT COALESCE(MAX(PrdDetFldId), 0) + 1 FROM PrdDetFld", nullptr}}};
        // at() throws for a table that is not in the list, so a name added to the loop in run()
        // needs an entry here as well.
        const auto& [nextKeySql, namesSql] = kSql.at(table);
        sqlite3_stmt* s = prepare(dst_, nextKeySql);
        if (!s || sqlite3_step(s) != SQLITE_ROW) return false;
        // COALESCE turns the null maximum of an empty table into 0, so numbering begins at 1.
        next_[table] = sqlite3_column_int64(s, 0);
        // Without a name query the table gets a next key and no map of names.
        if (!namesSql) return true;
        s = prepare(dst_, namesSql);
        if (!s) return false;
        // emplace leaves an existing entry alone, and the rows come in key order, so of several
        // rows with the same matched name the lowest key is used.
        auto& known = names_[table];
        while (sqlite3_step(s) == SQLITE_ROW) known.emplace(key(s, 1), sqlite3_column_int64(s, 0));
        if (table == "PrdMst") {  // the accounts the rates name, as the accounts step left them
            s = prepare(dst_, "SELECT ActId, ActName FROM ActMst WHERE NewId = 1");
            if (!s) return false;
            // Names only: the merge adds no accounts, so next_ gets no entry for them.
            auto& accounts = names_["ActMst"];
            while (sqlite3_step(s) == SQLITE_ROW)
                accounts.emplace(key(s, 1), sqlite3_column_int64(s, 0));
        }
        return true;
    }

    sqlite3* src_;
    sqlite3* dst_;
    // Set by prepare and never cleared.
    bool failed_ = false;
    std::vector<sqlite3_stmt*> statements_;
    // By table, the matched name and its key in the destination, covering both the rows found at
    // the start and those added since.
    std::unordered_map<std::string, std::unordered_map<std::string, long long>> names_;
    std::unordered_map<std::string, long long> next_;
};

// The master stage, timed in turns with the raw merge of the products; each
// into a fresh copy of the empty company's masters, made untimed.
void BM_MergeMasters(benchmark::State& state) {
    // Built before the timing starts, so generating the source is not measured.
    Fixture& f = fixture();
    std::unique_ptr<transfer::MergeLog> log;
    transfer::MergeProgress progress;
    const bench::TurnStep fresh = [&] {
        // The old log goes first because the new one opens the same path, and the destination is
        // replaced while no log exists.
        log.reset();
        freshDestination(f);
        log = std::make_unique<transfer::MergeLog>();
        return log->open(f.destination.filePath(QStringLiteral("merge.log")))
                   ? QString()
                   : QStringLiteral("Could not open the log");
    };
    // Each merge is checked, then the next one meets a fresh copy.
    const bench::TurnStep checkedThenFresh = [&] {
        // An empty text means success. The count works as a check on both contenders because the
        // destination starts without products and every source product should arrive under a
        // distinct name.
        return productsIn(f.session->cnMst) == kProducts ? fresh()
                                                         : QStringLiteral("products missing");
    };
    // The first merge needs a copy too; later ones get theirs from the step that follows each
    // merge.
    if (const QString error = fresh(); !error.isEmpty()) qFatal("%s", qPrintable(error));
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            transfer::MasterMerge merge(*f.session, f.source.session->cnMst, 1, *log, progress);
            return merge.run() ? QString() : merge.failure();
        },
        checkedThenFresh,
        [&] {
            // The handles are fetched anew for each merge because freshDestination replaces the
            // connection. The merge object is local, so its statements are finalized before that
            // connection is closed.
            RawMerge raw(sqliteHandle(f.source.session->cnMst), sqliteHandle(f.session->cnMst));
            return raw.run() ? QString()
                             : QString::fromUtf8(sqlite3_errmsg(sqliteHandle(f.session->cnMst)));
        },
        checkedThenFresh);
}
BENCHMARK(BM_MergeMasters)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt's SQL drivers need an application object, so it is created before any benchmark opens a
    // database.
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Master stage of a merge, 20,000 products with groups, parts and two rates",
          "BM_MergeMasters", bench::rawOf("BM_MergeMasters"),
          "the same look-ups and inserts in raw SQLite", 2.0}});
}
