/*
 * Sorts document kinds by fixed lists of numbers and answers two questions from the database. The
 * class code, account side, stock and goods note tests depend on the kind alone, and each has its
 * own list, so a new kind must be entered in every list that concerns it. A kind missing from a
 * list gets the empty, zero or false answer without any error. The two look-ups report failures
 * through st, which the caller must check, because 0 or false may also mean a failed read.
 */
#include "core/dockinds.h"

#include <QSqlError>
#include <QSqlQuery>
#include <initializer_list>

#include "core/query.h"
#include "core/session.h"
#include "core/setup_places.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {
namespace {

bool listed(std::initializer_list<int> kinds, int kind) {
    for (int k : kinds)
        if (k == kind) return true;
    return false;
}

bool inRange(int kind, int from, int to) {
    return from <= kind && kind <= to;
}

// An initializer_list does not own its numbers. Here they last as long as the static table in
// GetDocTypeCode that they initialise, so rows should not be built from temporary lists and kept.
struct TypeCodeRow {
    const char* code;
    std::initializer_list<int> kinds;
};

}  // namespace

QString GetDocTypeCode(int kind) {
    static const TypeCodeRow rows[] = {
        {"PURC",
         {1, 6, 8, 86, 92, 107, 109, 111, 113, 115, 117, 119, 121, 123, 134, 143, 150, 151, 170}},
        {"SALE", {2,   5,   7,   87,  93,  104, 105, 106, 108, 110, 112, 114,
                  116, 118, 120, 122, 124, 135, 141, 146, 148, 165, 186, 228}},
        {"GRN", {3, 9, 78, 88, 94, 125, 126, 127, 132, 166, 167, 168, 169, 172, 177}},
        {"GDN",
         {4, 10, 79, 89, 95, 128, 129, 130, 131, 133, 149, 156, 157, 158, 159, 164, 171, 173, 178}},
        {"SLRT", {11, 80, 90, 96, 142}},
        {"PRRT", {12, 81, 91, 97}},
        {"IPRD", {179, 181}},
        {"RPRD", {180, 182}},
        {"RCPT", {15, 67}},
        {"PMNT", {16, 68}},
        {"EXST", {52, 83, 101, 103}},
        {"SHST", {53, 82, 100, 102}},
        {"CSDP", {62}},
        {"CSWT", {63}},
        {"JV", {64, 69, 138, 139}},
        {"DRNT", {65, 70}},
        {"CRNT", {66, 71}},
        {"GDM", {72, 73}},
        {"BILL", {75, 76}},
        {"QTN", {77}},
        {"OPST", {84, 85, 98, 99}},
        {"ISSUE", {209}},
    };
    // The rows are searched from the top and the first match wins, so a kind entered in two rows
    // would get the code of the upper one.
    for (const TypeCodeRow& row : rows)
        if (listed(row.kinds, kind)) return QString::fromLatin1(row.code);
    return {};
}

// For example, kind 1 (PURC) gives 2, kind 2 (SALE) gives 1, and kind 3 (GRN) is in neither list
// and gives 0.
int GetDocSide(int kind) {
    if (listed({1,   6,   8,   11,  13,  15,  67,  80,  86,  90,  92,  96,  107, 109, 111,
                113, 115, 117, 119, 121, 123, 134, 136, 142, 150, 151, 160, 170, 175, 225},
               kind))
        return 2;
    if (listed({2,   5,   7,   12,  14,  16,  68,  75,  76,  81,  87,  91,  93,
                97,  104, 105, 106, 108, 110, 112, 114, 116, 118, 120, 122, 124,
                135, 141, 146, 148, 161, 162, 163, 165, 210, 224, 228},
               kind))
        return 1;
    return 0;
}

// This is not the opposite of IsStockInDoc: kind 225 is in both lists, and kind 64 (JV) is in
// neither.
bool IsStockOutDoc(int kind) {
    return listed({2,   4,   5,   7,   10,  12,  53,  72,  73,  79,  81,  82,  87,  89,  91,  93,
                   95,  97,  100, 102, 104, 105, 106, 108, 110, 112, 114, 116, 118, 120, 122, 124,
                   128, 130, 131, 133, 135, 141, 146, 148, 149, 152, 156, 157, 158, 159, 161, 162,
                   163, 164, 165, 171, 173, 178, 179, 181, 186, 196, 201, 209, 210, 224, 225, 228},
                  kind);
}

bool IsStockInDoc(int kind) {
    return listed(
        {1,   3,   6,   8,   9,   11,  13,  52,  78,  80,  83,  86,  88,  90,  92,  94,  96,
         101, 103, 107, 109, 111, 113, 115, 117, 119, 121, 123, 125, 126, 127, 132, 134, 150,
         151, 153, 166, 167, 168, 169, 170, 172, 177, 180, 197, 199, 200, 223, 225},
        kind);
}

bool IsGoodsNoteDoc(int kind) {
    // Both ends of a range count, so 133 is a goods note while 134, a PURC kind, is not.
    return listed({3, 4, 9, 10, 72, 73, 78, 79, 88, 89, 94, 95, 149, 152, 153, 177, 178}, kind) ||
           inRange(kind, 125, 133) || inRange(kind, 156, 159) || inRange(kind, 166, 169) ||
           inRange(kind, 171, 173);
}

int GetSalesDocId(const Session& session, const QSqlDatabase& cnSet, const QString& menuKey,
                  WriteResult& st) {
    QSqlQuery q =
        runQuery(cnSet,
                 QStringLiteral(
                     "Select FormName from FormDef where NewId = ? and OldId = ? and MenuName = ?"),
                 {session.intSelNewId, session.intSelOldId, menuKey});
    // A failed read is told apart from an empty result before next() is called, since next()
    // returns false for both and the user would be sent to choose a screen that may already be
    // chosen.
    if (!q.isActive() || q.lastError().isValid()) {
        const DbError e = DbError::from(q.lastError(), cnSet);
        st.fail(LibraryErrorMessage(QStringLiteral("Korvane library detected following error."),
                                    QStringLiteral("Korvane internal error"), e.number,
                                    e.description));
        return 0;
    }
    if (!q.next()) {
        st.fail(UserMessage{entryFormNotDefinedMessage(), kTitleInformative, MsgIcon::Information});
        return 0;
    }
    // The name must match exactly, letter case included; an empty FormName also gives 161. Only
    // the first row found is looked at.
    return q.value(0).toString() == QLatin1String("frmSales165") ? 165 : 161;
}

bool IsActInGroupType(const QSqlDatabase& cnMst, long long actId, const QStringList& groupTypes,
                      WriteResult& st) {
    // Without a type, the one placeholder already in the statement would have no value, so the
    // answer is given without a read.
    if (groupTypes.isEmpty()) return false;
    // The same list gives the same statement text, which the connection
    // keeps prepared: a save asks this for its party.
    QString sql = QStringLiteral(
        "Select ActGrpMst.ActGrpId from ActMst, ActGrpMst where "
        "ActMst.ActGrpId = ActGrpMst.ActGrpId and ActId = ? and ActGrpType IN (?");
    // The values must follow the order of the placeholders: the account id first, then the types.
    QVariantList values{actId};
    values.reserve(groupTypes.size() + 1);
    for (const QString& type : groupTypes) values << type;
    // The first placeholder is already in the text, so the count starts at 1. Three types give "IN
    // (?, ?, ?)" and four values with the account id.
    for (qsizetype i = 1; i < groupTypes.size(); ++i) sql += QStringLiteral(", ?");
    sql += QLatin1Char(')');
    // The group id read serves only as a yes or no: a number above 0 means the account's group has
    // one of the types.
    return GetSqlNumber(cnMst, sql, values, st) > 0;
}

}  // namespace hal
