/*
 * Gives the tax reports their common query parts and party texts. documentKinds picks the document
 * numbers, linesWhere turns them into conditions with bound values, and countDocuments runs such
 * conditions to size a progress bar. PartyBook reads an account's texts on first use and keeps
 * them.
 */
#include "tax/tax_parties.h"

#include <QLocale>

#include "core/query.h"
#include "core/session.h"
#include "platform/prompter.h"
#include "tax/tax_summary.h"

namespace hal::tax {

QList<int> documentKinds(int optType, KindSet set) {
    const bool summary = set == KindSet::Summary || set == KindSet::Rg1;
    switch (optType) {
        case kPurchaseAll: {
            QList<int> kinds = {1,   6,   8,   13,  86,  92,  107, 109, 111, 113,
                                115, 117, 119, 121, 123, 134, 150, 151, 170, 225};
            if (summary) kinds << 229;
            return kinds;
        }
        case kSalesReturn:
            if (set == KindSet::Vat) return {11, 80, 90, 96, 231};
            return summary ? QList<int>{11, 80, 90, 96, 142, 231} : QList<int>{11, 80, 90, 96, 142};
        case kPurchaseReturn:
            return {12, 81, 91, 97};
        case kCashMemo:
            return {5};
        case kPurchaseManufacturing:
            return {225};
        case kSalesManufacturing:
            return {224};
        default:
            break;
    }
    // The options handled above do not get here, so KindSet::Rg1 narrows the sales alone; with
    // kPurchaseAll it gives the summary's list.
    if (set == KindSet::Rg1) return {165};
    QList<int> kinds = {2,   5,   7,   14,  87,  93,  108, 110, 112, 114, 116, 118, 120,
                        122, 124, 135, 141, 142, 146, 148, 162, 163, 165, 186, 210, 224};
    if (summary) kinds << 228 << 259;
    if (set == KindSet::Detail) kinds << 263;
    return kinds;
}

// The marks are bound by position, so the order of the values matters: two dates, the kinds, the
// company, the year. Two kinds give "IN (?, ?)" and six values. Both end dates belong to the
// period. dateColumn goes into the text as it stands and must name a column.
QString linesWhere(const Session& session, const QString& dateColumn, const QDate& from,
                   const QDate& to, const QList<int>& kinds, QVariantList* values) {
    *values << from.toString(Qt::ISODate) << to.toString(Qt::ISODate);
    QStringList marks;
    for (int kind : kinds) {
        marks << QStringLiteral("?");
        *values << kind;
    }
    *values << session.intSelNewId << session.intSelOldId;
    return QStringLiteral(
               "S.SPId = D.SPId AND %1 >= ? AND %1 <= ? AND S.DocId IN (%2) AND "
               "S.NewId = ? AND S.OldId = ?")
        .arg(dateColumn, marks.join(QStringLiteral(", ")));
}

UserMessage fillFailure(int number, const QString& description) {
    return UserMessage{
        QStringLiteral("(Populating) ") + QString::number(number) + QLatin1Char(' ') + description,
        kTaxReportTitle, MsgIcon::Information};
}

int countDocuments(const Session& session, const QString& where, const QVariantList& values,
                   WriteResult& notes) {
    // EXISTS counts a document once, however many of its lines match.
    const double count = GetSqlNumberNoted(
        session.cnDat2,
        QStringLiteral("SELECT count(*) FROM SP AS S WHERE EXISTS (SELECT 1 FROM SPDet AS D "
                       "WHERE ") +
            where + QLatin1Char(')'),
        values, notes);
    // Never 0, because QProgressBar shows a busy bar for a range of 0 to 0.
    return count > 0 ? int(count) : 1;
}

QString reportDate(const QDate& date) {
    return date.isValid() ? QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy")) : QString();
}

// Texts are kept even when a read failed, so the account is not asked for again. The reference
// points into cache_, and a later call that adds an account can invalidate it; copy the texts
// before that.
const PartyTexts& PartyBook::of(long long actId) {
    auto it = cache_.find(actId);
    if (it != cache_.end()) return it.value();
    PartyTexts t;
    t.name = GetSqlTextNoted(cn_, QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"),
                             {actId}, notes_);
    t.lst = GetSqlTextNoted(cn_, QStringLiteral("SELECT BSTNo FROM ActDet WHERE ActId = ?"),
                            {actId}, notes_);
    t.cst = GetSqlTextNoted(cn_, QStringLiteral("SELECT CSTNo FROM ActDet WHERE ActId = ?"),
                            {actId}, notes_);
    return cache_.insert(actId, t).value();
}

}  // namespace hal::tax
