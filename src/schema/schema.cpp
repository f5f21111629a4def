/*
 * Turns the text declaration of each role into tables, columns and indexes, and brings SQLite
 * files up to it. The declarations are parsed together on first use and kept for the life of the
 * program; a mistake in one of them aborts. Updates go through applyTables, which creates what is
 * absent by name, fills Nulls with defaults, adds seed rows, and leaves the type and key of
 * existing columns alone. A failing statement is noted in the UpgradeResult and the work goes on,
 * so callers must look at ok and failures.
 */
#include "schema/schema.h"

#include <sqlite3.h>
#include <QAtomicInt>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/row_writer.h"
#include "platform/database.h"
#include "schema/schema_internal.h"

namespace hal::schema {

using namespace detail;

// One failed part makes the whole result failed, and a later success cannot turn ok back to true.
void UpgradeResult::merge(const UpgradeResult& other) {
    ok = ok && other.ok;
    failures += other.failures;
    tablesCreated += other.tablesCreated;
    columnsAdded += other.columnsAdded;
}

// parsedRole parses just the roles listed here and looks them up without a check, so a new role
// must be added to this list as well as to the switches below.
const QList<Role>& allRoles() {
    static const QList<Role> roles = {
        Role::System,  Role::Settings,     Role::Catalogue,       Role::Work,
        Role::Masters, Role::PrintFormats, Role::CompanySettings, Role::Security,
        Role::Codes,   Role::ChangeLog,    Role::YearData};
    return roles;
}

// The switch has no default label, which lets a compiler warn when a role is added without a name.
QString roleName(Role role) {
    switch (role) {
        case Role::System:
            return QStringLiteral("System");
        case Role::Settings:
            return QStringLiteral("Settings");
        case Role::Catalogue:
            return QStringLiteral("Catalogue");
        case Role::Work:
            return QStringLiteral("Work");
        case Role::Masters:
            return QStringLiteral("Masters");
        case Role::PrintFormats:
            return QStringLiteral("PrintFormats");
        case Role::CompanySettings:
            return QStringLiteral("CompanySettings");
        case Role::Security:
            return QStringLiteral("Security");
        case Role::Codes:
            return QStringLiteral("Codes");
        case Role::ChangeLog:
            return QStringLiteral("ChangeLog");
        case Role::YearData:
            return QStringLiteral("YearData");
    }
    return {};
}

namespace {

// The text is UTF-8 with one table, column or index to a line; parse gives its rules.
const char* declarationOf(Role role) {
    switch (role) {
        case Role::System:
            return systemDeclaration();
        case Role::Settings:
            return settingsDeclaration();
        case Role::Catalogue:
            return catalogueDeclaration();
        case Role::Work:
            return workDeclaration();
        case Role::Masters:
            return mastersDeclaration();
        case Role::PrintFormats:
            return printFormatsDeclaration();
        case Role::CompanySettings:
            return companySettingsDeclaration();
        case Role::Security:
            return securityDeclaration();
        case Role::Codes:
            return codesDeclaration();
        case Role::ChangeLog:
            return changeLogDeclaration();
        case Role::YearData:
            return yearDataDeclaration();
    }
    return "";
}

// Stops the program in release builds too, unlike an assert. A line number of 0 marks the checks
// made after all lines are read; the text shown is then the name of the index or table.
[[noreturn]] void badDeclaration(Role role, int lineNo, const QString& line, const char* why) {
    std::fprintf(stderr, "schema %s line %d: %s: %s\n", qPrintable(roleName(role)), lineNo, why,
                 qPrintable(line));
    std::abort();
}

// The form of the text decides the type of the default: '12' in quotes stays text, 12 becomes an
// integer and 1.5 a double. Integers are tried before doubles, since 12 would pass as both.
// sqlLiteral later goes by the type chosen here.
QVariant parseLiteral(Role role, int lineNo, const QString& line, const QString& text) {
    if (text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\''))
        return text.mid(1, text.size() - 2);
    bool ok = false;
    if (const qlonglong n = text.toLongLong(&ok); ok) return n;
    if (const double d = text.toDouble(&ok); ok) return d;
    badDeclaration(role, lineNo, line, "bad default");
}

// Date columns are stored as plain TEXT, so the set beside the tables is what still tells them
// from other text.
struct ParsedRole {
    QList<Table> tables;
    QSet<QString> dateColumns;  // "table.column", lower case
};

// Ignores case, as SQLite does when it compares column names.
bool isColumnOf(const Table& t, const QString& name) {
    for (const Column& c : t.columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// "[unique] index NAME (term, term, ...) [where CONDITION]". Terms are split
// at the commas outside brackets and quotes.
Index parseIndex(Role role, int lineNo, const QString& line) {
    const bool unique = line.startsWith(QLatin1String("unique "));
    // Cuts off the keyword, with or without "unique", so that the rest starts at the index name.
    const QString rest = line.mid(int(qstrlen(unique ? "unique index" : "index"))).trimmed();
    const int open = int(rest.indexOf(u'('));
    Index index;
    index.unique = unique;
    index.name = rest.left(open).trimmed();
    // open is -1 without a bracket and 0 without a name; both must stop here, before the loop
    // starts reading behind the bracket.
    if (open <= 0 || index.name.contains(u' '))
        badDeclaration(role, lineNo, line, "bad index line");
    int depth = 0;
    bool inQuote = false;
    int close = -1;
    QString term;
    // For "(a, ifnull(b, 0))" the first comma ends the term "a". The second stands at depth 1 and
    // stays in its term, which gives "ifnull(b, 0)" when the last bracket closes the list.
    for (int i = open + 1; i < rest.size() && close < 0; ++i) {
        const QChar ch = rest.at(i);
        // A doubled quote inside a text flips the state twice and so leaves it as it was.
        if (ch == u'\'') inQuote = !inQuote;
        if (!inQuote && ch == u'(') ++depth;
        // The depth is compared before it is lowered: a bracket met at depth 0 closes the list
        // itself, a deeper one only closes an inner call.
        if (!inQuote && ch == u')' && depth-- == 0) close = i;
        if (!inQuote && (close == i || (ch == u',' && depth == 0))) {
            if (term.trimmed().isEmpty()) badDeclaration(role, lineNo, line, "empty index term");
            index.terms.append(term.trimmed());
            term.clear();
            continue;
        }
        term += ch;
    }
    if (close < 0) badDeclaration(role, lineNo, line, "unclosed index terms");
    const QString tail = rest.mid(close + 1).trimmed();
    if (!tail.isEmpty()) {
        if (!tail.startsWith(QLatin1String("where ")))
            badDeclaration(role, lineNo, line, "bad index condition");
        // The condition is kept as written and goes into the SQL of createIndexes unchanged.
        index.where = tail.mid(int(qstrlen("where "))).trimmed();
    }
    return index;
}

// Reads the lines from top to bottom; a column or index line belongs to the nearest table line
// above it, so the order of the lines matters. Each mistake ends in badDeclaration, so a
// ParsedRole that is returned has passed all the checks.
ParsedRole parse(Role role) {
    ParsedRole parsed;
    const QStringList lines = QString::fromUtf8(declarationOf(role)).split(u'\n');
    QSet<QString> tableNames;
    QSet<QString> columnNames;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // The cut comes before anything else is read, so neither a default nor an index condition
        // can contain '#'.
        if (const int hash = line.indexOf(u'#'); hash >= 0) line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty()) continue;
        // Index lines are taken before the split at '=', because their condition may hold an '='
        // of its own. It follows that no column can be named "index" in lower case.
        if (line.startsWith(QLatin1String("index ")) ||
            line.startsWith(QLatin1String("unique index "))) {
            if (parsed.tables.isEmpty())
                badDeclaration(role, i + 1, lines[i], "index before table");
            // The terms may name columns declared further down; they are checked once all lines
            // are read.
            parsed.tables.last().indexes.append(parseIndex(role, i + 1, line));
            continue;
        }
        // A default may hold blanks (' '): split it off before splitting words.
        QString literal;
        if (const int eq = line.indexOf(u'='); eq >= 0) {
            literal = line.mid(eq + 1).trimmed();
            line = line.left(eq).trimmed();
        }
        // "Name T50 idx = 'x y'" arrives here as "Name T50 idx" with the literal 'x y' set aside.
        // It becomes a TEXT column of width 50 with an index of its own and the default x y.
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words[0] == QLatin1String("table")) {
            if (words.size() != 2 && !(words.size() == 4 && words[2] == QLatin1String("key")))
                badDeclaration(role, i + 1, lines[i], "bad table line");
            Table t;
            t.name = words[1];
            if (words.size() == 4) t.primaryKey = words[3];
            // Names are compared in lower case, because SQLite would take Item and ITEM for the
            // same table.
            if (tableNames.contains(t.name.toLower()))
                badDeclaration(role, i + 1, lines[i], "table declared twice");
            tableNames.insert(t.name.toLower());
            // Column names need to be unique within their table only, so the set starts again with
            // each table.
            columnNames.clear();
            parsed.tables.append(t);
            continue;
        }
        if (parsed.tables.isEmpty() || words.size() < 2 || words.size() > 3)
            badDeclaration(role, i + 1, lines[i], "bad column line");
        Table& t = parsed.tables.last();
        Column c;
        c.name = words[0];
        const QChar kind = words[1].at(0);
        if (kind == u'I')
            c.type = QStringLiteral("INTEGER");
        else if (kind == u'R')
            c.type = QStringLiteral("REAL");
        else if (kind == u'T' || kind == u'M' || kind == u'D')
            c.type = QStringLiteral("TEXT");
        else
            badDeclaration(role, i + 1, lines[i], "bad type");
        if (kind == u'T') {
            bool ok = true;
            // A bare T gets the largest width, T50 gets 50, and T0 or a width above the largest is
            // refused. The width never reaches the SQL, where the type is plain TEXT; it is kept
            // for textWidth.
            c.width = words[1].size() > 1 ? words[1].mid(1).toInt(&ok) : kLargestTextWidth;
            if (!ok || c.width <= 0 || c.width > kLargestTextWidth)
                badDeclaration(role, i + 1, lines[i], "bad text width");
        }
        if (kind == u'D') parsed.dateColumns.insert((t.name + u'.' + c.name).toLower());
        if (words.size() == 3) {
            if (words[2] != QLatin1String("idx")) badDeclaration(role, i + 1, lines[i], "bad flag");
            t.indexes.append(Index{indexName(t, c.name), {c.name}, {}});
        }
        // A column without a default keeps an invalid variant, which columnDefinition and
        // defaultFill test for. An empty text as default must therefore be written as two quotes,
        // since nothing after the '=' counts as no default.
        if (!literal.isEmpty()) c.defaultValue = parseLiteral(role, i + 1, lines[i], literal);
        if (columnNames.contains(c.name.toLower()))
            badDeclaration(role, i + 1, lines[i], "column declared twice");
        columnNames.insert(c.name.toLower());
        t.columns.append(c);
    }
    // Indexes share one name space with the tables of the file.
    QSet<QString> indexNames;
    for (const Table& t : parsed.tables) {
        for (const Index& index : t.indexes) {
            const QString k = index.name.toLower();
            if (indexNames.contains(k) || tableNames.contains(k))
                badDeclaration(role, 0, index.name, "index name used twice");
            indexNames.insert(k);
            static const QRegularExpression bareName(QStringLiteral("^\\w+$"));
            // Only a term that is a single word is checked against the columns. An expression, or
            // a name followed by a sort order, is left for SQLite to judge when the index is
            // created.
            for (const QString& term : index.terms)
                if (bareName.match(term).hasMatch() && !isColumnOf(t, term))
                    badDeclaration(role, 0, index.name, "index on an undeclared column");
        }
        if (t.primaryKey.isEmpty()) continue;
        bool found = false;
        // The key must match its column in case as well, unlike the other name checks here.
        for (const Column& c : t.columns) found = found || c.name == t.primaryKey;
        if (!found) badDeclaration(role, 0, t.name, "key column not declared");
    }
    return parsed;
}

// The first call parses all roles, so a mistake in any declaration shows at the first use of
// whichever role. The hash is not changed afterwards, which keeps the references and pointers
// handed out by tablesOf, findTable and findIndex valid. parse must not call those functions, as
// it runs while this static is still being built.
const ParsedRole& parsedRole(Role role) {
    static const QHash<int, ParsedRole> all = [] {
        QHash<int, ParsedRole> h;
        for (Role r : allRoles()) h.insert(int(r), parse(r));
        return h;
    }();
    return *all.find(int(role));
}

// In double quotes a name that is also an SQL keyword, such as Order, still reads as a name.
QString quoted(const QString& identifier) {
    return u'"' + identifier + u'"';
}

// A default as SQL text. Declarations are fixed in code, so this is not user input.
QString sqlLiteral(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString();
        // A quote within the text is doubled: it's becomes 'it''s'.
        s.replace(u'\'', QLatin1String("''"));
        return u'\'' + s + u'\'';
    }
    // Seventeen significant digits are enough for a double to read back as exactly the same value.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 17);
    return QString::number(v.toLongLong());
}

// Used for new tables and for added columns alike, so both get the same type and default.
QString columnDefinition(const Column& c) {
    QString def = quoted(c.name) + u' ' + c.type;
    if (c.defaultValue.isValid()) def += QStringLiteral(" DEFAULT ") + sqlLiteral(c.defaultValue);
    return def;
}

// Runs statements and notes each failure in the result, so that the steps after it still run. It
// holds the result by reference, which must outlive it.
class Runner {
  public:
    Runner(const QSqlDatabase& db, UpgradeResult& result) : db_(db), result_(result) {}

    bool run(const QString& sql, const QVariantList& values = {}) {
        QSqlError error;
        if (execSql(db_, sql, values, &error)) return true;
        failed(sql, error.text());
        return false;
    }

    // Also called directly for failures that do not come from run, such as a seed row that
    // RowWriter could not insert.
    void failed(const QString& what, const QString& why) {
        result_.ok = false;
        result_.failures.append(what + QStringLiteral(": ") + why);
    }

  private:
    QSqlDatabase db_;
    UpgradeResult& result_;
};

// A failed read gives an empty hash, which looks like a file without tables; upToDate then reports
// a change due, and the update notes what fails.
QHash<QString, QString> existingTables(const QSqlDatabase& db) {
    QHash<QString, QString> names;  // lower case -> as stored
    QSqlQuery q =
        runQuery(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    while (q.next()) names.insert(q.value(0).toString().toLower(), q.value(0).toString());
    return names;
}

QSet<QString> existingColumns(const QSqlDatabase& db, const QString& table) {
    QSet<QString> names;
    // The second field of a table_info row is the column name. A table that does not exist gives
    // no rows rather than an error.
    QSqlQuery q = runQuery(db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)));
    while (q.next()) names.insert(q.value(1).toString().toLower());
    return names;
}

// A lone INTEGER key declared this way is SQLite's own row number, so a row inserted without a key
// value is given one.
void createTable(Runner& runner, const Table& t, UpgradeResult& result) {
    QStringList parts;
    for (const Column& c : t.columns) parts.append(columnDefinition(c));
    // The key constraint carries the column's name, as the older files name theirs.
    if (!t.primaryKey.isEmpty())
        parts.append(QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%1)").arg(quoted(t.primaryKey)));
    // Both values go into one arg call, which replaces the markers in a single pass; a "%2" inside
    // a text default is then left as it is.
    if (runner.run(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(t.name), parts.join(u", "))))
        ++result.tablesCreated;
}

// Columns are matched by name alone. One that the file already has keeps its type and its default,
// even where the declaration now says otherwise, so new rows can still bring in Nulls that
// fillDefaults has to replace.
void addMissingColumns(const QSqlDatabase& db, Runner& runner, const Table& t,
                       UpgradeResult& result) {
    const QSet<QString> have = existingColumns(db, t.name);
    for (const Column& c : t.columns) {
        if (have.contains(c.name.toLower())) continue;
        if (runner.run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                           .arg(quoted(t.name), columnDefinition(c))))
            ++result.columnsAdded;
    }
}

// The columns of a table that have a default: each one's assignment of its
// default to a Null, and the condition that finds a row holding such a Null.
struct DefaultFill {
    QStringList sets;
    QStringList nulls;
    QVariantList values;
    // Empty when the table has no defaults, so callers must test sets before they build a WHERE
    // from it.
    QString where() const { return nulls.join(QStringLiteral(" OR ")); }
};

// With defaults for Qty (0) and Unit ('kg'), a row of Null and 'box' is found by its Null Qty and
// becomes 0 and 'box': IFNULL keeps the values that are there. Sets and values are filled in the
// same loop because the question marks are bound by position.
DefaultFill defaultFill(const Table& t) {
    DefaultFill fill;
    for (const Column& c : t.columns) {
        if (!c.defaultValue.isValid()) continue;
        fill.sets.append(QStringLiteral("%1 = IFNULL(%1, ?)").arg(quoted(c.name)));
        fill.nulls.append(quoted(c.name) + QStringLiteral(" IS NULL"));
        fill.values.append(c.defaultValue);
    }
    return fill;
}

// Rows written before a column had its default, or written with an explicit
// Null, get the default: one pass over the table for all its defaults.
void fillDefaults(Runner& runner, const Table& t) {
    const DefaultFill fill = defaultFill(t);
    if (fill.sets.isEmpty()) return;
    runner.run(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                   .arg(quoted(t.name), fill.sets.join(u", "), fill.where()),
               fill.values);
}

// IF NOT EXISTS goes by the name alone: an index whose terms or condition change in the
// declaration stays as it is in files that have it, unless it also gets a new name. A unique index
// over rows that already hold duplicates fails and is noted as a failure.
void createIndexes(Runner& runner, const Table& t) {
    for (const Index& index : t.indexes) {
        QStringList terms;
        // Only plain column names are quoted; in quotes an expression would be read as one long
        // name.
        for (const QString& term : index.terms)
            terms.append(isColumnOf(t, term) ? quoted(term) : term);
        QString sql = QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                          .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
                               quoted(index.name), quoted(t.name), terms.join(u", "));
        if (!index.where.isEmpty()) sql += QStringLiteral(" WHERE ") + index.where;
        runner.run(sql);
    }
}

// The query that finds a seed row already in its table, by its match columns.
QString seedRowQuery(const SeedRows& seed) {
    QStringList match;
    // IS is used instead of = because Null = Null is not true in SQL; a seed row with a Null in a
    // match column would never be found and would be added again.
    for (const QString& c : seed.matchColumns) match.append(quoted(c) + QStringLiteral(" IS ?"));
    // No match columns: the rows are wanted only in an empty table.
    return match.isEmpty() ? QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoted(seed.table))
                           : QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                 .arg(quoted(seed.table), match.join(QStringLiteral(" AND ")));
}

// Gives the values in the order of matchColumns, the order in which seedRowQuery wrote its
// question marks. Every match column must also be among the seed's columns, since its position
// there picks the value from the row.
QVariantList seedRowKey(const SeedRows& seed, const QVariantList& row) {
    QVariantList key;
    for (const QString& c : seed.matchColumns) key.append(row.at(seed.columns.indexOf(c)));
    return key;
}

void insertSeeds(const QSqlDatabase& db, Runner& runner, const SeedRows& seed) {
    const QString exists = seedRowQuery(seed);
    RowWriter writer(db);
    for (const QVariantList& row : seed.rows) {
        const QVariantList key = seedRowKey(seed, row);
        QSqlQuery q = runQuery(db, exists, key);
        if (!q.isActive()) {
            // The query is run a second time through the runner because that is what puts its
            // error into the result.
            runner.run(exists, key);  // records the failure
            continue;
        }
        // A row found by its match columns is left alone, even if its other columns now differ
        // from the seed.
        if (q.next()) continue;
        // Ends the read before the insert, so that no open statement is left on the table being
        // written.
        q.finish();
        WriteResult st;
        if (!writer.insertRow(seed.table, seed.columns, row, st))
            runner.failed(seed.table, st.error.description);
    }
}

// Includes the indexes SQLite makes for its own constraints; they do no harm, as the set is only
// asked whether it holds a declared name.
QSet<QString> existingIndexes(const QSqlDatabase& db) {
    QSet<QString> names;  // lower case
    QSqlQuery q =
        runQuery(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
    while (q.next()) names.insert(q.value(0).toString().toLower());
    return names;
}

// True when the file holds every table, column, index and seed row given and
// no Null where a column has a default: bringing it up to date would change
// nothing. Found by reading alone; a read that fails counts as a change due,
// which the update then reports.
bool upToDate(const QSqlDatabase& db, const QList<Table>& tables, const QList<SeedRows>& seeds) {
    // Checks the same things that applyTables would change; a new kind of step there needs its
    // test here, or files that seem up to date would never get it.
    const QHash<QString, QString> have = existingTables(db);
    const QSet<QString> indexes = existingIndexes(db);
    for (const Table& t : tables) {
        if (!have.contains(t.name.toLower())) return false;
        const QSet<QString> columns = existingColumns(db, t.name);
        for (const Column& c : t.columns)
            if (!columns.contains(c.name.toLower())) return false;
        for (const Index& index : t.indexes)
            if (!indexes.contains(index.name.toLower())) return false;
        // Nulls are looked for only after all columns are known to exist, because the condition
        // names every column with a default.
        const DefaultFill fill = defaultFill(t);
        if (fill.sets.isEmpty()) continue;
        QSqlQuery q = runQuery(
            db,
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(quoted(t.name), fill.where()));
        if (!q.isActive() || q.next()) return false;
    }
    for (const SeedRows& seed : seeds) {
        const QString exists = seedRowQuery(seed);
        for (const QVariantList& row : seed.rows) {
            QSqlQuery q = runQuery(db, exists, seedRowKey(seed, row));
            if (!q.isActive() || !q.next()) return false;
        }
    }
    return true;
}

}  // namespace

const QList<Table>& tablesOf(Role role) {
    return parsedRole(role).tables;
}

// The pointer leads into the parsed declarations: it stays valid and is not to be deleted. It is
// null for a table that the role does not declare.
const Table* findTable(Role role, const QString& tableName) {
    for (const Table& t : tablesOf(role))
        if (t.name.compare(tableName, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

bool isDateColumn(Role role, const QString& tableName, const QString& columnName) {
    return parsedRole(role).dateColumns.contains((tableName + u'.' + columnName).toLower());
}

// Unknown tables and columns give 0, which limitToColumn takes as no limit.
int textWidth(Role role, const QString& tableName, const QString& columnName) {
    const Table* t = findTable(role, tableName);
    if (!t) return 0;
    for (const Column& c : t->columns)
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0) return c.width;
    return 0;
}

// Column Name of table Item gives Item_Name. Files are compared by these names, so another pattern
// would add a second set of indexes beside the ones they already have.
QString indexName(const Table& table, const QString& column) {
    return table.name + u'_' + column;
}

// The first match is the only one, since parse refuses an index name used twice within a role.
const Index* findIndex(Role role, const QString& indexName) {
    for (const Table& t : tablesOf(role))
        for (const Index& index : t.indexes)
            if (index.name.compare(indexName, Qt::CaseInsensitive) == 0) return &index;
    return nullptr;
}

namespace {

// Brings the given tables up to the declaration and seeds the given rows, in
// one transaction: a new file is made in one write, and a failing statement
// fails alone while the others still commit.
UpgradeResult applyTables(const QSqlDatabase& db, Role role, const QList<Table>& tables,
                          const QList<SeedRows>& seeds) {
    UpgradeResult result;
    if (!db.isOpen()) {
        result.ok = false;
        result.failures.append(
            QStringLiteral("%1: the database file is not open").arg(roleName(role)));
        return result;
    }
    // Inside a caller's transaction (a save that finds a table missing) the
    // statements become part of it; otherwise they get one of their own.
    sqlite3* handle = sqliteHandle(db);
    // SQLite reports autocommit as 0 while a transaction is open. Without a handle the connection
    // is treated as having none.
    const bool own = !handle || sqlite3_get_autocommit(handle) != 0;
    // A file that is up to date is not written at all: the update would
    // change nothing, and a file that can only be read (a data folder on a
    // read-only disk) is still opened every day.
    if (own && upToDate(db, tables, seeds)) return result;
    std::optional<Transaction> tx;
    if (own) {
        tx.emplace(db);
        if (!tx->active()) {
            result.ok = false;
            result.failures.append(tx->error().description);
            return result;
        }
    }
    Runner runner(db, result);
    // Read once before the loop; that is enough, because no table is declared twice and creating
    // one cannot change the answer for another.
    const QHash<QString, QString> have = existingTables(db);
    for (const Table& t : tables) {
        if (!have.contains(t.name.toLower())) {
            createTable(runner, t, result);
        } else {
            // The columns must come first: the one UPDATE of fillDefaults names every column with
            // a default and would fail as a whole if one were absent. A table just created has no
            // rows and needs neither step.
            addMissingColumns(db, runner, t, result);
            fillDefaults(runner, t);
        }
        // Indexes follow the columns because they may name one that was only now added.
        createIndexes(runner, t);
    }
    // Seeds come last, when their tables and columns are in place.
    for (const SeedRows& seed : seeds) insertSeeds(db, runner, seed);
    // Statements that failed before do not hold back the commit, so ok can be false while the rest
    // is stored. In a caller's transaction nothing is committed here; that is left to the caller.
    if (tx && !tx->commit()) {
        result.ok = false;
        result.failures.append(tx->error().description);
    }
    return result;
}

}  // namespace

// The company only affects the seed rows; the tables are the same for all companies of a role.
UpgradeResult applySchema(const QSqlDatabase& db, Role role, int companyId) {
    return applyTables(db, role, tablesOf(role), seedsOf(role, companyId));
}

// Brings a single table up to date, without any seed rows.
UpgradeResult applyTable(const QSqlDatabase& db, Role role, const QString& tableName) {
    const Table* t = findTable(role, tableName);
    if (!t) {
        UpgradeResult result;
        result.ok = false;
        result.failures.append(QStringLiteral("%1: no table %2").arg(roleName(role), tableName));
        return result;
    }
    return applyTables(db, role, {*t}, {});
}

UpgradeResult createDatabaseFile(const QString& path, Role role, int companyId) {
    static QAtomicInt counter;
    // The counter gives each call a connection name of its own, so that two files being made at
    // once do not share a connection.
    const QString name = QStringLiteral("schema_file_%1").arg(counter.fetchAndAddRelaxed(1));
    UpgradeResult result;
    {
        // The handle lives in an inner block so that it is gone before closeDatabase; Qt warns
        // that a connection is still in use if one is removed while a handle to it exists.
        QSqlDatabase db = openDatabase(name, path, OpenMode::Create);
        if (!db.isOpen()) {
            result.ok = false;
            result.failures.append(path + QStringLiteral(": ") + db.lastError().text());
        } else {
            result = applySchema(db, role, companyId);
        }
    }
    closeDatabase(name);
    return result;
}

// Roles without a template file give an empty string, which callers must expect.
QString templateFileName(Role role) {
    switch (role) {
        case Role::Masters:
            return templates::kMasters;
        case Role::YearData:
            return templates::kYearData;
        case Role::PrintFormats:
            return templates::kPrintFormats;
        case Role::CompanySettings:
            return templates::kCompanySettings;
        case Role::Security:
            return templates::kSecurity;
        case Role::Codes:
            return templates::kCodes;
        default:
            return {};
    }
}

}  // namespace hal::schema
