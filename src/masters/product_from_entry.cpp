#include "masters/product_from_entry.h"

#include <QSqlQuery>
#include <array>

#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "masters/master_store.h"
#include "masters/product_entry.h"
#include "masters/product_parts.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {

namespace {

using masters::compareForm;

const QString kReportLabel = QStringLiteral("Adding product in master: ");
const QString kReportTitle = QStringLiteral("Informtive message");

// The part id of a piece of the name in list part, added when missing.
long long partId(RowWriter& w, const Session& s, int part, const QString& piece, WriteResult& st) {
    const PartTable t = partTable(part);
    const QString &table = t.table, &key = t.key, &column = t.name;
    const std::optional<QVariantList> found =
        w.firstRow(QStringLiteral("SELECT %1 FROM %2 WHERE UCase(Trim(%3)) = ? AND NewId = ?")
                       .arg(key, table, column),
                   {compareForm(piece), s.intSelNewId}, st);
    if (!st) return 0;
    if (found) return found->value(0).toLongLong();
    const long long id = w.nextKey(table, key, st);
    if (st)
        w.insertRow(table, {key, QStringLiteral("NewId"), column}, {id, s.intSelNewId, piece}, st);
    return st ? id : 0;
}

// A new product row: its key, the fixed values of a product added from a
// line, and the caller's.
long long addProduct(RowWriter& w, RowValues row, WriteResult& st) {
    const long long id = w.nextKey(QStringLiteral("PrdMst"), QStringLiteral("PrdId"), st);
    if (!st) return 0;
    row.set(QStringLiteral("PrdId"), id);
    for (const char* blank :
         {"PrdSpec", "PrdTerifCls", "PrdIdMark", "PrdChaptHead", "PrdExt1", "PrdExt2"})
        row.set(QString::fromLatin1(blank), QString());
    for (const char* zero : {"PrdMinLevel", "PrdMaxLevel", "PrdReOrd"})
        row.set(QString::fromLatin1(zero), 0);
    return w.insertRow(QStringLiteral("PrdMst"), row, st) ? id : 0;
}

void report(Prompter& prompter, const WriteResult& st) {
    const DbError& e = st.error;
    prompter.message(kReportLabel + (st.report ? st.report->text : e.description) +
                         QLatin1Char(' ') + QString::number(e.number) + QLatin1Char(' ') + e.source,
                     kReportTitle, MsgIcon::Exclamation);
}

void report(Prompter& prompter, const DbError& e) {
    prompter.message(kReportLabel + e.description + QLatin1Char(' ') + QString::number(e.number) +
                         QLatin1Char(' ') + e.source,
                     kReportTitle, MsgIcon::Exclamation);
}

}  // namespace

long long FindProductByName(const Session& session, const QString& name, Prompter& prompter) {
    return qint64(GetSqlNumber(
        prompter, session.cnMst,
        QStringLiteral("SELECT PrdId FROM PrdMst WHERE NewId = ? AND UCase(Trim(PrdName)) = ?"),
        {session.intSelNewId, compareForm(name.left(200))}));
}

QString AddProductQuestion(const QString& name) {
    return QStringLiteral("The following product not found in master.\n") + name +
           QStringLiteral("\n\nDo you want to add in master?");
}

long long AddProductFromEntry(Session& session, const QString& name,
                              const SubGroupChooser& chooseGroup, Prompter& prompter) {
    const bool numberControl = ReadPrdDefaults(session, prompter).numberControl;
    // The question comes before the transaction: nothing waits for the user
    // while the masters file is locked.
    const long long groupId = chooseGroup ? chooseGroup() : 0;
    if (groupId <= 0) {
        report(prompter, DbError{0, QStringLiteral("No product sub group was selected."),
                                 QStringLiteral("AddProductFromEntry")});
        return 0;
    }
    long long id = 0;
    const WriteResult st = writeInTransaction(session.cnMst, [&](RowWriter& w, WriteResult& st) {
        // The parts are cut from the name without its outer blanks, so that
        // a leading blank moves no character into another part.
        const QString cut = name.trimmed();
        std::array<long long, 5> parts{};
        for (int k = 0; k < 5; ++k) {
            if (k > 0 && cut.size() < 40 * k + 1) break;
            parts[k] = partId(w, session, k + 1, cut.mid(40 * k, 40), st);
            if (!st) return;
        }
        RowValues row;
        row.set(QStringLiteral("NewId"), session.intSelNewId)
            .set(QStringLiteral("PrdName"), name.left(200))
            .set(QStringLiteral("PrdCode"), QString())
            .set(QStringLiteral("Prdtype"), "3")
            .set(QStringLiteral("PrdGrpId"), groupId)
            .set(QStringLiteral("PrdUnit1Id"), 1)
            .set(QStringLiteral("PrdNoCtrl"), numberControl ? "1" : "0");
        for (int k = 0; k < 5; ++k) row.set(QStringLiteral("PrdId%1").arg(k + 1), parts[k]);
        id = addProduct(w, row, st);
    });
    if (!st) {
        report(prompter, st);
        return 0;
    }
    return id;
}

long long OfferProductFromEntry(Session& session, const QString& name,
                                const SubGroupChooser& chooseGroup, Prompter& prompter) {
    if (const long long id = FindProductByName(session, name, prompter); id > 0) return id;
    if (prompter.message(AddProductQuestion(name), QStringLiteral("Confirmation question"),
                         MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return 0;
    return AddProductFromEntry(session, name, chooseGroup, prompter);
}

long long AddProductPrompt(Session& session, const QString& code, const QString& name,
                           Prompter& prompter) {
    if (const long long id = FindProductByName(session, name, prompter); id > 0) return id;
    if (prompter.message(QStringLiteral("Product not found in the master.\nDo you want to add new "
                                        "product?"),
                         kAppTitle, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return 0;
    long long id = 0;
    const WriteResult st = writeInTransaction(session.cnMst, [&](RowWriter& w, WriteResult& st) {
        const QString firstGroup = GetSqlText(
            prompter, session.cnMst,
            QStringLiteral("SELECT PrdGrpId FROM PrdGrpMst WHERE NewId = ? ORDER BY PrdGrpId"),
            {session.intSelNewId});
        const QString firstUnit = GetSqlText(
            prompter, session.cnMst, QStringLiteral("SELECT UnitId FROM UnitMst ORDER BY UnitId"));
        const long long part1 = partId(w, session, 1, name, st);
        if (!st) return;
        RowValues row;
        row.set(QStringLiteral("NewId"), session.intSelNewId)
            .set(QStringLiteral("PrdCode"), code)
            .set(QStringLiteral("PrdName"), name)
            .set(QStringLiteral("Prdtype"), "1")
            .set(QStringLiteral("PrdGrpId"), firstGroup.toLongLong())
            .set(QStringLiteral("PrdNoCtrl"), "0")
            .set(QStringLiteral("PrdUnit1Id"), firstUnit.toLongLong())
            .set(QStringLiteral("PrdId1"), part1);
        for (int k = 2; k <= 5; ++k) row.set(QStringLiteral("PrdId%1").arg(k), 0);
        id = addProduct(w, row, st);
    });
    if (!st) {
        report(prompter, st);
        return 0;
    }
    return id;
}

}  // namespace hal
