#include "masters/year_files.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/query.h"
#include "core/session.h"
#include "masters/master_messages.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {

namespace {
QAtomicInt connectionCount;
}  // namespace

QList<YearFile> CompanyYearFiles(const Session& session) {
    QList<YearFile> out;
    QSqlQuery q =
        runQuery(session.cnSys,
                 QStringLiteral("SELECT OldId, DbName FROM OldMst WHERE NewId = ? ORDER BY OldId"),
                 {session.intSelNewId});
    while (q.next()) out.append({q.value(0).toInt(), ZTISNullStr(q.value(1))});
    return out;
}

YearFileConnection::YearFileConnection(const Session& session, const YearFile& year) {
    name_ = session.connectionName(
        QStringLiteral("YearCheck%1").arg(connectionCount.fetchAndAddRelaxed(1)));
    QString fileName = year.dbName.trimmed();
    fileName.replace(u'\\', u'/');
    fileName = QFileInfo(fileName).fileName();
    if (fileName.isEmpty() || fileName == QStringLiteral("..")) return;
    db_ = openDatabase(name_, session.pathOf(fileName), OpenMode::MustExist);
    open_ = db_.isOpen();
}

YearFileConnection::~YearFileConnection() {
    if (db_.isValid()) db_.close();
    db_ = QSqlDatabase();
    closeDatabase(name_);
}

void ShowYearFileMissing(const YearFile& year, Prompter& prompter) {
    prompter.message(QStringLiteral("File ") + year.dbName + QStringLiteral(" not found"),
                     masters::kTitleFileMissing, MsgIcon::Critical);
}

UsageResult YearFilesUse(const Session& session, const QList<YearReference>& references,
                         long long id, Prompter& prompter) {
    for (const YearFile& year : CompanyYearFiles(session)) {
        YearFileConnection cn(session, year);
        if (!cn.isOpen()) {
            ShowYearFileMissing(year, prompter);
            return UsageResult::FileMissing;
        }
        for (const YearReference& r : references) {
            if (!tableExists(cn.db(), r.table) || !cn.db().record(r.table).contains(r.column))
                continue;
            QSqlQuery q = runQuery(
                cn.db(),
                QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(r.table, r.column),
                {id});
            if (!q.isActive()) return UsageResult::Failed;
            if (q.next()) return UsageResult::Used;
        }
    }
    return UsageResult::Free;
}

}  // namespace hal
