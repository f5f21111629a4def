#include "masters/product_from_entry.h"

#include <QSqlQuery>
#include <array>

#include "core/query.h"
#include "core/session.h"
#include "masters/master_store.h"
#include "masters/product_entry.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {

namespace {

using masters::compareForm;

const QString kReportLabel = QStringLiteral("Adding product in master: ");
const QString kReportTitle = QStringLiteral("Informtive message");

// The part id of a piece of the name in list part, added when missing.
bool partId(const Session& s, int part, const QString& piece, long long* id, DbError* e) {
    const QString k = QString::number(part);
    const QString table = QStringLiteral("PrdMst") + k, key = QStringLiteral("PrdId") + k,
                  column = QStringLiteral("PrdName") + k;
    QSqlQuery q =
        runQuery(s.cnMst,
                 QStringLiteral("SELECT %1 FROM %2 WHERE UCase(Trim(%3)) = ? AND NewId = ?")
                     .arg(key, table, column),
                 {compareForm(piece), s.intSelNewId});
    if (!q.isActive()) {
        *e = DbError::from(q.lastError(), s.cnMst);
        return false;
    }
    if (q.next()) {
        *id = q.value(0).toLongLong();
        return true;
    }
    if (!masters::nextKey(s.cnMst, table, key, id, e)) return false;
    return masters::execCount(s.cnMst,
                              QStringLiteral("INSERT INTO %1 (%2, NewId, %3) VALUES (?, ?, ?)")
                                  .arg(table, key, column),
                              {*id, s.intSelNewId, piece}, e) > 0;
}

long long nextProductId(const Session& s, DbError* e) {
    long long id = 0;
    return masters::nextKey(s.cnMst, QStringLiteral("PrdMst"), QStringLiteral("PrdId"), &id, e) ? id
                                                                                                : 0;
}

void report(Prompter& prompter, const DbError& e) {
    prompter.message(kReportLabel + e.description + QLatin1Char(' ') + QString::number(e.number) +
                         QLatin1Char(' ') + e.source,
                     kReportTitle, MsgIcon::Exclamation);
}

}  // namespace

long long FindProductByName(const Session& session, const QString& name) {
    return qint64(GetSqlNumber(
        session.cnMst,
        QStringLiteral("SELECT PrdId FROM PrdMst WHERE NewId = ? AND UCase(Trim(PrdName)) = ?"),
        {session.intSelNewId, compareForm(name.left(200))}));
}

QString AddProductQuestion(const QString& name) {
    return QStringLiteral("The following product not found in master.\n") + name +
           QStringLiteral("\n\nDo you want to add in master?");
}

long long AddProductFromEntry(Session& session, const QString& name,
                              const SubGroupChooser& chooseGroup, Prompter& prompter) {
    const bool numberControl = ReadPrdDefaults(session).numberControl;
    // The question comes before the transaction: nothing waits for the user
    // while the masters file is locked.
    const long long groupId = chooseGroup ? chooseGroup() : 0;
    if (groupId <= 0) {
        report(prompter, DbError{0, QStringLiteral("No product sub group was selected."),
                                 QStringLiteral("AddProductFromEntry")});
        return 0;
    }
    DbError error;
    long long id = 0;
    const bool ok = masters::inTransaction(
        session.cnMst,
        [&](DbError* e) {
            std::array<long long, 5> parts{};
            for (int k = 0; k < 5; ++k) {
                if (k > 0 && name.size() < 40 * k + 1) break;
                if (!partId(session, k + 1, name.mid(40 * k, 40), &parts[k], e)) return false;
            }
            id = nextProductId(session, e);
            return id > 0 &&
                   masters::execCount(
                       session.cnMst,
                       QStringLiteral(
                           "INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdSpec, PrdCode, Prdtype, "
                           "PrdGrpId, PrdUnit1Id, PrdMinLevel, PrdMaxLevel, PrdReOrd, "
                           "PrdTerifCls, PrdIdMark, PrdChaptHead, PrdNoCtrl, PrdExt1, PrdExt2, "
                           "PrdId1, PrdId2, PrdId3, PrdId4, PrdId5) VALUES (?, ?, ?, '', '', "
                           "'3', ?, 1, 0, 0, 0, '', '', '', ?, '', '', ?, ?, ?, ?, ?)"),
                       {id, session.intSelNewId, name.left(200), groupId,
                        numberControl ? QStringLiteral("1") : QStringLiteral("0"), parts[0],
                        parts[1], parts[2], parts[3], parts[4]},
                       e) > 0;
        },
        &error);
    if (!ok) {
        report(prompter, error);
        return 0;
    }
    return id;
}

long long OfferProductFromEntry(Session& session, const QString& name,
                                const SubGroupChooser& chooseGroup, Prompter& prompter) {
    if (const long long id = FindProductByName(session, name); id > 0) return id;
    if (prompter.message(AddProductQuestion(name), QStringLiteral("Confirmation question"),
                         MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return 0;
    return AddProductFromEntry(session, name, chooseGroup, prompter);
}

long long AddProductPrompt(Session& session, const QString& code, const QString& name,
                           Prompter& prompter) {
    if (const long long id = FindProductByName(session, name); id > 0) return id;
    if (prompter.message(QStringLiteral("Product not found in the master.\nDo you want to add new "
                                        "product?"),
                         kAppTitle, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return 0;
    DbError error;
    long long id = 0;
    const bool ok = masters::inTransaction(
        session.cnMst,
        [&](DbError* e) {
            const QString firstGroup = GetSqlText(
                session.cnMst,
                QStringLiteral("SELECT PrdGrpId FROM PrdGrpMst WHERE NewId = ? ORDER BY PrdGrpId"),
                {session.intSelNewId});
            const QString firstUnit = GetSqlText(
                session.cnMst, QStringLiteral("SELECT UnitId FROM UnitMst ORDER BY UnitId"));
            long long part1 = 0;
            if (!partId(session, 1, name, &part1, e)) return false;
            id = nextProductId(session, e);
            return id > 0 &&
                   masters::execCount(
                       session.cnMst,
                       QStringLiteral(
                           "INSERT INTO PrdMst (PrdId, NewId, PrdCode, PrdName, PrdSpec, Prdtype, "
                           "PrdGrpId, PrdMinLevel, PrdMaxLevel, PrdReOrd, PrdTerifCls, "
                           "PrdIdMark, PrdChaptHead, PrdNoCtrl, PrdExt1, PrdExt2, PrdId1, PrdId2, "
                           "PrdId3, PrdId4, PrdId5, PrdUnit1Id) VALUES (?, ?, ?, ?, '', '1', ?, "
                           "0, 0, 0, '', '', '', '0', '', '', ?, 0, 0, 0, 0, ?)"),
                       {id, session.intSelNewId, code, name, firstGroup.toLongLong(), part1,
                        firstUnit.toLongLong()},
                       e) > 0;
        },
        &error);
    if (!ok) {
        report(prompter, error);
        return 0;
    }
    return id;
}

}  // namespace hal
