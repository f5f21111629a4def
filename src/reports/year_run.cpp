#include "reports/year_run.h"

#include <QByteArray>
#include <QList>
#include <QSqlError>

#include <sqlite3.h>

#include "core/session.h"
#include "platform/database.h"

namespace hal {

namespace {

struct AttachedFile {
    QString path;
    QString schema;  // from this file's constants
};

// Attaches the files to `db` outside any transaction, replaces the run, and
// detaches them whatever its outcome. A file that cannot be attached fails
// the run and leaves the previous one.
WriteResult replaceWithAttached(const QSqlDatabase& db, const QList<AttachedFile>& files,
                                const WorkTable& table, long long& runId, const WorkRunFill& fill) {
    WriteResult st;
    QStringList attached;
    for (const AttachedFile& f : files) {
        QSqlError error;
        if (!attachDatabase(db, f.path, f.schema, &error)) {
            st.fail(DbError::from(error, db));
            break;
        }
        attached.prepend(f.schema);
        // An attached file has SQLite's small default page cache of its own;
        // the runs look up rates and names all over it, so it gets the size
        // every connection of the program opens with.
        execSql(db, QStringLiteral("PRAGMA ") + f.schema + QStringLiteral(".cache_size = -32768"));
        if (f.schema == kRunWorkSchema) RelaxAttachedWorkFlush(db, f.schema);
    }
    if (st) st = ReplaceWorkRun(db, table, runId, fill);
    for (const QString& schema : attached) detachDatabase(db, schema);
    return st;
}

}  // namespace

WriteResult ReplaceWorkRunFromYear(const Session& s, const WorkTable& table, long long& runId,
                                   bool withMasters, const WorkRunFill& fill) {
    RelaxAttachedWorkFlush(s.cnWork, QStringLiteral("main"));
    QList<AttachedFile> files{{s.cnDat.databaseName(), kRunYearSchema}};
    if (withMasters) files.append({s.cnMst.databaseName(), kRunMastersSchema});
    return replaceWithAttached(s.cnWork, files, table, runId, fill);
}

WriteResult ReplaceWorkRunOnYear(const Session& s, const WorkTable& table, long long& runId,
                                 bool withMasters, const WorkRunFill& fill) {
    // The window's close deletes the run on cnWork, whose commit then leaves
    // the log to the work file's checkpointer too.
    RelaxAttachedWorkFlush(s.cnWork, QStringLiteral("main"));
    QList<AttachedFile> files{{s.cnWork.databaseName(), kRunWorkSchema}};
    if (withMasters) files.append({s.cnMst.databaseName(), kRunMastersSchema});
    return replaceWithAttached(s.cnDat, files,
                               {kRunWorkSchema + u'.' + table.table, table.runColumn}, runId, fill);
}

bool RegisterRunFunctions(const QSqlDatabase& db, const QList<RunSqlFunction>& functions,
                          WriteResult& st) {
    sqlite3* handle = sqliteHandle(db);
    for (const RunSqlFunction& f : functions) {
        // Known already when a call of it compiles.
        QByteArray probe = QByteArrayLiteral("SELECT ") + f.name + '(';
        for (int i = 0; i < f.args; ++i) probe += i ? ", NULL" : "NULL";
        probe += ')';
        sqlite3_stmt* known = nullptr;
        if (handle && sqlite3_prepare_v2(handle, probe.constData(), int(probe.size()), &known,
                                         nullptr) == SQLITE_OK) {
            sqlite3_finalize(known);
            continue;
        }
        sqlite3_finalize(known);
        if (!handle || sqlite3_create_function_v2(handle, f.name, f.args, SQLITE_UTF8, nullptr,
                                                  f.call, nullptr, nullptr, nullptr) != SQLITE_OK) {
            st.fail(DbError{handle ? sqlite3_extended_errcode(handle) : -1,
                            QStringLiteral("The function ") + QLatin1String(f.name) +
                                QStringLiteral(" could not be made known to the database."),
                            db.connectionName()});
            return false;
        }
    }
    return true;
}

}  // namespace hal
