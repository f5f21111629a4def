#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlQuery>

#include "core/row_writer.h"
#include "core/session.h"
#include "platform/money.h"
#include "platform/prompter.h"
#include "stock/stock_sums.h"
#include "yearend/carry_common.h"
#include "yearend/carry_forward.h"

namespace hal::yearend {

std::optional<NextYear> FindNextYearFile(const Session& session, CarryMode, Prompter& prompter) {
    QSqlQuery q =
        runQuery(session.cnSys,
                 QStringLiteral("SELECT OldId, DbName, OldFrDt FROM OldMst WHERE NewId = ? "
                                "AND OldFrDt = ? ORDER BY OldId LIMIT 1"),
                 {session.intSelNewId, session.dtFinYrTo.addDays(1).toString(Qt::ISODate)});
    if (!q.isActive()) {
        detail::showFailure(prompter, QStringLiteral("(Validating year) "),
                            DbError::from(q.lastError(), session.cnSys));
        return std::nullopt;
    }
    if (!q.next()) {
        prompter.message(kNoNextYearMessage, QStringLiteral("Validation Message"),
                         MsgIcon::Exclamation);
        return std::nullopt;
    }
    const QString dbName = q.value(1).toString();
    // Only a file of the data folder, named alone, is ever opened.
    const QString path = session.yearFilePath(dbName);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        prompter.message(QStringLiteral("File Name ") + dbName +
                             QStringLiteral(" not found.\nFile has been deleted or renamed or "
                                            "removed by somebody.\nIf you have taken Backup then "
                                            "restore data from it. Or \nGoto Menu 'Main\\Generate "
                                            "Year' and generate next year once again"),
                         QStringLiteral("File search message"), MsgIcon::Exclamation);
        return std::nullopt;
    }
    return NextYear{q.value(0).toInt(), q.value(2).toDate(), path};
}

namespace detail {

NextYearConnection::NextYearConnection(const Session& session, const NextYear& next,
                                       const QString& role) {
    static QAtomicInt counter;
    name_ = session.connectionName(
        QStringLiteral("NextYear%1%2").arg(role).arg(counter.fetchAndAddRelaxed(1)));
    db_ = openDatabase(name_, next.path, OpenMode::MustExist);
}

NextYearConnection::~NextYearConnection() {
    db_ = QSqlDatabase();
    closeDatabase(name_);
}

DbError NextYearConnection::error() const {
    return DbError::from(db_.lastError(), db_);
}

void showFailure(Prompter& prompter, const QString& label, const DbError& e) {
    prompter.message(stock::labelledText(label, e), kTitleInformation, MsgIcon::Information);
}

void showFailure(Prompter& prompter, const QString& label, const WriteResult& st) {
    if (!st.refusal.isEmpty() || st.report) {
        prompter.message(label + st.message(), kTitleInformation, MsgIcon::Information);
        return;
    }
    showFailure(prompter, label, st.error);
}

double written(double value, CarryMode mode) {
    return mode == CarryMode::Update ? roundHalfAway(value, 2) : value;
}

}  // namespace detail
namespace detail {

bool readFirstRows(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                   const QString& idColumn, int newId, int oldId,
                   QHash<long long, long long>* found, WriteResult& st) {
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT %1, %2 FROM %3 WHERE NewId = ? AND OldId = ? "
                                          "ORDER BY %2 DESC")
                               .arg(keyColumn, idColumn, table),
                           {newId, oldId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), db));
        return false;
    }
    while (q.next()) found->insert(q.value(0).toLongLong(), q.value(1).toLongLong());
    return true;
}

}  // namespace detail

}  // namespace hal::yearend
