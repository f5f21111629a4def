#include "tax/tax_parties.h"

#include <QLocale>

#include "core/query.h"

namespace hal::tax {

QString reportDate(const QDate& date) {
    return date.isValid() ? QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy")) : QString();
}

const PartyTexts& PartyBook::of(long long actId) {
    auto it = cache_.find(actId);
    if (it != cache_.end()) return it.value();
    PartyTexts t;
    t.name = GetSqlText(prompter_, cn_,
                        QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"), {actId});
    t.lst = GetSqlText(prompter_, cn_, QStringLiteral("SELECT BSTNo FROM ActDet WHERE ActId = ?"),
                       {actId});
    t.cst = GetSqlText(prompter_, cn_, QStringLiteral("SELECT CSTNo FROM ActDet WHERE ActId = ?"),
                       {actId});
    return cache_.insert(actId, t).value();
}

}  // namespace hal::tax
