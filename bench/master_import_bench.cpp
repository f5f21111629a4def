// The import of 20,000 product rows from an import database (50 names a
// name part, 10 units, 200 groups under 20 main groups) into an empty
// company; against reading the same rows straight through SQLite with the
// same cleaning, look-ups in maps and prepared inserts, timed in turns.
// Every import starts from a fresh copy of an empty masters file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/session.h"
#include "in_turns.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "targets.h"
#include "transfer/master_import.h"
#include "transfer/master_merge.h"

using namespace hal;

namespace {

// Serves both as the number of source rows and as the count each import is checked against. The
// title in main repeats the figure as text and has to follow a change here.
constexpr int kRows = 20000;

// The session is declared after the folder, so it is destroyed first and lets go of its database
// handle before the temporary folder is deleted.
struct ImportFixture {
    QTemporaryDir folder;
    QString emptyMasters;
    std::unique_ptr<Session> session;
    int round = 0;
};

// Failure ends the program in qFatal, so callers need not look at the result.
bool run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QSqlError error;
    if (execSql(db, sql, values, &error)) return true;
    qFatal("%s: %s", qPrintable(sql), qPrintable(error.text()));
}

void makeImportDatabase(const QString& path) {
    {
        // The inner block ends the life of the handle and its transaction before closeDatabase is
        // called, since Qt warns about a connection that is removed while a handle to it is still
        // in use.
        QSqlDatabase db = openDatabase(QStringLiteral("benchImportMake"), path, OpenMode::Create);
        run(db, QStringLiteral("CREATE TABLE Products (") +
                    transfer::importProductColumns().join(QStringLiteral(" TEXT, ")) +
                    QStringLiteral(" TEXT)"));
        Transaction t(db);
        // The first three parts together number the row, so no two product names are equal and
        // every row must give one product: row 12,345 gets parts 45, 46 and 4, and 4 * 2500 + 46 *
        // 50 + 45 is 12,345 again. Part one's leading space gives the cleaning something to trim,
        // and every third row has no part five. A main group is the group number modulo 20, so
        // each group stays under one main group.
        for (int i = 0; i < kRows; ++i)
            run(db, QStringLiteral("INSERT INTO Products VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral(" Part one %1").arg(i % 50),
                 QStringLiteral("Part two %1").arg(i / 50 % 50),
                 QStringLiteral("Part three %1").arg(i / 2500),
                 QStringLiteral("Part four %1").arg(i % 7),
                 i % 3 ? QStringLiteral("Part five %1").arg(i % 11) : QString(),
                 QStringLiteral("Unit %1").arg(i % 10), QStringLiteral("grade A"),
                 QStringLiteral("C%1").arg(i), QStringLiteral("Group %1").arg(i % 200),
                 QStringLiteral("Main %1").arg(i % 200 % 20)});
        if (!t.commit()) qFatal("Could not fill the import database");
    }
    closeDatabase(QStringLiteral("benchImportMake"));
}

ImportFixture& importFixture() {
    static std::unique_ptr<ImportFixture> f;
    if (f) return *f;
    f = std::make_unique<ImportFixture>();
    // The lambda captures nothing because f is static. Resetting f destroys the session and the
    // folder, and a later call would build the fixture again.
    bench::releaseAfterRun([] { f.reset(); });
    makeImportDatabase(f->folder.filePath(transfer::kImportDatabaseName));
    f->emptyMasters = f->folder.filePath(QStringLiteral("empty.sdb"));
    if (!schema::createDatabaseFile(f->emptyMasters, schema::Role::Masters, 1).ok)
        qFatal("Could not create the empty masters file");
    f->session = std::make_unique<Session>(f->folder.path());
    f->session->intSelNewId = 1;
    f->session->intSelOldId = 1;
    return *f;
}

// The last round's file is removed, so that the folder does not grow with
// the rounds.
void freshMasters(ImportFixture& f) {
    const QString name = QStringLiteral("benchImportDestination");
    // The session's handle is dropped before the connection is closed under its name, so that no
    // handle outlives the connection.
    f.session->cnMst = QSqlDatabase();
    closeDatabase(name);
    // Round 0 has no earlier file. After round 2, M2.sdb is removed with the -wal and -shm files
    // SQLite may have left beside it, and the next copy becomes M3.sdb.
    if (f.round > 0) {
        const QString last = f.folder.filePath(QStringLiteral("M%1.sdb").arg(f.round));
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(last + QLatin1String(suffix));
    }
    const QString path = f.folder.filePath(QStringLiteral("M%1.sdb").arg(++f.round));
    // QFile::copy does not overwrite an existing file, so the target name has to be free.
    QFile::remove(path);
    if (!QFile::copy(f.emptyMasters, path)) qFatal("Could not copy the empty masters file");
    f.session->cnMst = openDatabase(name, path);
    if (!f.session->cnMst.isOpen()) qFatal("Could not open the destination");
}

long long productRows(const QSqlDatabase& db) {
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT COUNT(*) FROM PrdMst"));
    // A query that gives no row returns -1, which can never equal kRows, so it is reported as
    // missing products.
    return q.next() ? q.value(0).toLongLong() : -1;
}

// The same import in raw SQLite: every row read, its texts cleaned, each
// name looked up in a map of the destination's names and inserted through a
// prepared statement when missing.
class RawImport {
  public:
    RawImport(sqlite3* src, sqlite3* dst) : src_(src), dst_(dst) {}
    ~RawImport() {
        // Each statement made by prepare is owned here, including the one-off ones of exec. A
        // failed prepare leaves a null entry, which sqlite3_finalize ignores.
        for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
    }

    // Does the whole import in one transaction and returns false at the first failure. The
    // position of a table in kTables is its index in levels: 0 to 4 are the name parts, 5 the
    // units, 6 the main groups, 7 the groups and 8 the products, so the order must not change
    // without the indexes below.
    bool run() {
        if (!exec("BEGIN")) return false;
        static const char* const kTables[][3] = {{"PrdMst1", "PrdId1", "PrdName1"},
                                                 {"PrdMst2", "PrdId2", "PrdName2"},
                                                 {"PrdMst3", "PrdId3", "PrdName3"},
                                                 {"PrdMst4", "PrdId4", "PrdName4"},
                                                 {"PrdMst5", "PrdId5", "PrdName5"},
                                                 {"UnitMst", "UnitId", "UnitName"},
                                                 {"PrdGrpMn", "PrdGrpMnId", "PrdGrpMnName"},
                                                 {"PrdGrpMst", "PrdGrpId", "PrdGrpName"},
                                                 {"PrdMst", "PrdId", "PrdName"}};
        // The name maps start empty and are not filled from the tables, which suits the fresh
        // masters copy each round gets. Only the next id is read from the destination: one above
        // the highest there, or 1 for an empty table.
        std::vector<Level> levels;
        for (const auto& t : kTables) {
            Level l;
            l.add =
                prepare(dst_, std::string("INSERT INTO ") + t[0] + " (" + t[1] + ", " + t[2] +
                                  (std::string(t[0]) == "UnitMst" ? ", UnitsName) VALUES (?, ?, ?)"
                                                                  : ", NewId) VALUES (?, ?, 1)"));
            sqlite3_stmt* max = prepare(
                dst_, std::string("SELECT COALESCE(MAX(") + t[1] + "), 0) + 1 FROM " + t[0]);
            if (!max || sqlite3_step(max) != SQLITE_ROW) return false;
            l.next = sqlite3_column_int64(max, 0);
            levels.push_back(l);
        }
        // Products are inserted through this wide statement. Its parameters 7 to 11 are the five
        // part ids and 12 the second unit, which gets the same id as the first.
        sqlite3_stmt* product = prepare(
            dst_,
            "INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdSpec, PrdCode, Prdtype, PrdGrpId, "
            "PrdUnit1Id, PrdMinLevel, PrdMaxLevel, PrdReOrd, PrdTerifCls, PrdIdMark, PrdChaptHead, "
            "PrdNoCtrl, PrdExt1, PrdExt2, PrdId1, PrdId2, PrdId3, PrdId4, PrdId5, Unit2Id, "
            "UnitConv) VALUES (?, 1, ?, ?, ?, '3', ?, ?, 0, 0, 0, '', '', '', '0', '', '', ?, ?, "
            "?, ?, ?, ?, 0)");
        sqlite3_stmt* rows = prepare(src_, "SELECT * FROM Products");
        // One test covers all the statements above, because prepare records a failure in failed_
        // instead of stopping.
        if (failed_) return false;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            std::string name;
            long long parts[5] = {0, 0, 0, 0, 0};
            for (int k = 0; k < 5; ++k) {
                const std::string part = cleaned(rows, k);
                // An empty part after the first is left out together with its dash and keeps id 0.
                // Row 0 has no part five, so its name ends in "-Part four 0" and parts[4] stays 0.
                // The first part is looked up even when empty.
                if (k > 0 && part.empty()) continue;
                // Only the stored part is cut to 40 bytes; the product name is joined from the
                // full parts and cut to 200 bytes afterwards.
                parts[k] = find(levels[k], part.substr(0, 40));
                if (k > 0) name += '-';
                name += part;
            }
            const std::string unit = cleaned(rows, 5);
            const long long unitId = find(levels[5], unit, true);
            name = name.substr(0, 200);
            // A name already seen adds no second product, though its parts and unit have been
            // looked up, and added if new, by then.
            if (!levels[8].names.count(upper(name))) {
                std::string mainName = cleaned(rows, 9);
                if (mainName.empty()) mainName = "MAIN GROUP";
                // Called for its insert alone; the returned id is not needed for the product row.
                find(levels[6], mainName.substr(0, 100));
                const long long group = find(levels[7], cleaned(rows, 8).substr(0, 100));
                const long long id = levels[8].next++;
                sqlite3_bind_int64(product, 1, id);
                sqlite3_bind_text(product, 2, name.c_str(), -1, SQLITE_TRANSIENT);
                // Columns 6 and 7 go over as they are, without cleaning. SQLite copies the value
                // when binding, so the next step of rows cannot disturb it.
                sqlite3_bind_value(product, 3, sqlite3_column_value(rows, 6));
                sqlite3_bind_value(product, 4, sqlite3_column_value(rows, 7));
                sqlite3_bind_int64(product, 5, group);
                sqlite3_bind_int64(product, 6, unitId);
                for (int k = 0; k < 5; ++k) sqlite3_bind_int64(product, 7 + k, parts[k]);
                sqlite3_bind_int64(product, 12, unitId);
                if (!write(product)) return false;
                levels[8].names.emplace(upper(name), id);
            }
            // find returns an id even when its insert fails, so the flag is tested once per row,
            // before the next row is read.
            if (failed_) return false;
        }
        return exec("COMMIT");
    }

  private:
    struct Level {
        sqlite3_stmt* add = nullptr;
        long long next = 1;
        std::unordered_map<std::string, long long> names;
    };

    static std::string trim(const std::string& s) {
        const auto first = s.find_first_not_of(' ');
        if (first == std::string::npos) return {};
        return s.substr(first, s.find_last_not_of(' ') - first + 1);
    }
    // Makes the key for the name maps: names that differ only in case or in outer spaces share one
    // entry. The cast to unsigned char is needed because toupper is undefined for negative values.
    static std::string upper(std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return trim(s);
    }
    // Reads a column as text, taking NULL as empty, and drops apostrophes. The second trim removes
    // spaces that an apostrophe had shielded: "' A'" becomes " A" and then "A".
    static std::string cleaned(sqlite3_stmt* s, int column) {
        const unsigned char* t = sqlite3_column_text(s, column);
        std::string text = trim(t ? reinterpret_cast<const char*>(t) : "");
        std::erase(text, '\'');
        return trim(text);
    }
    // Returns the id of a name, inserting it on first sight in the spelling met first: "Unit 1"
    // followed by "UNIT 1" gives one row and the same id twice. With unit set, the third parameter
    // of the unit table's insert gets the name as well.
    long long find(Level& level, const std::string& name, bool unit = false) {
        const std::string key = upper(name);
        if (auto at = level.names.find(key); at != level.names.end()) return at->second;
        const long long id = level.next++;
        sqlite3_bind_int64(level.add, 1, id);
        sqlite3_bind_text(level.add, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        if (unit) sqlite3_bind_text(level.add, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        if (!write(level.add)) failed_ = true;
        level.names.emplace(key, id);
        return id;
    }
    sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) failed_ = true;
        statements_.push_back(s);
        return s;
    }
    bool exec(const char* sql) {
        sqlite3_stmt* s = prepare(dst_, sql);
        return s && sqlite3_step(s) == SQLITE_DONE;
    }
    // The reset readies the statement for its next use but keeps its bindings, so callers have to
    // bind every parameter that changes.
    bool write(sqlite3_stmt* s) {
        const bool ok = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_reset(s);
        return ok;
    }

    sqlite3* src_;
    sqlite3* dst_;
    bool failed_ = false;
    std::vector<sqlite3_stmt*> statements_;
};

// The program's import in turns with the raw one, each into a fresh copy of
// the empty masters file and each checked for every product row.
void BM_ImportProducts(benchmark::State& state) {
    ImportFixture& f = importFixture();
    const QString path = f.folder.filePath(transfer::kImportDatabaseName);
    // Runs after either import: it counts the products first, because freshMasters then throws
    // that file away. An empty string means success.
    const bench::TurnStep checkedAndFresh = [&] {
        if (productRows(f.session->cnMst) != kRows) return QStringLiteral("products missing");
        freshMasters(f);
        return QString();
    };
    // The first turn needs a destination too; later ones get theirs from checkedAndFresh.
    freshMasters(f);
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            transfer::MergeProgress progress;
            transfer::MasterImport importRun(*f.session, progress);
            if (importRun.run(f.folder.path(), transfer::ImportKind::Products)) return QString();
            // The fallback text matters, because an empty failure message would otherwise read as
            // success.
            return importRun.failure().isEmpty() ? QStringLiteral("the import failed")
                                                 : importRun.failure();
        },
        checkedAndFresh,
        [&] {
            sqlite3* src = nullptr;
            if (sqlite3_open_v2(QFile::encodeName(path).constData(), &src, SQLITE_OPEN_READONLY,
                                nullptr) != SQLITE_OK) {
                // SQLite usually hands out a handle even when opening fails, and it has to be
                // closed all the same.
                sqlite3_close(src);
                return QStringLiteral("Could not open the import database");
            }
            QString error;
            {
                // The block destroys raw, and with it the statement reading src, before src is
                // closed; sqlite3_close refuses a connection that still has open statements.
                RawImport raw(src, sqliteHandle(f.session->cnMst));
                if (!raw.run())
                    error = QString::fromUtf8(sqlite3_errmsg(sqliteHandle(f.session->cnMst)));
            }
            sqlite3_close(src);
            return error;
        },
        checkedAndFresh);
}
BENCHMARK(BM_ImportProducts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A single registered benchmark yields both timings, so the baseline's name is derived with
    // rawOf instead of naming a second function.
    return bench::runBenchmarks(
        argc, argv,
        {{"Import of 20,000 product rows from an import database", "BM_ImportProducts",
          bench::rawOf("BM_ImportProducts"),
          "reading the rows and the same look-ups and inserts in raw SQLite", 3.0}});
}
