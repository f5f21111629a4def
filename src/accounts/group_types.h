// The group types (GroupType) an account group can have, in the order the
// group master lists them: the list's number, its text and the code stored
// in ActGrpMst.ActGrpType.
#pragma once

#include <QList>
#include <QString>

namespace hal {

struct GroupType {
    int number;
    QString text;
    QString code;
};

// The eleven types: 0 "Asset" ASST ... 10 "Supplier" SUPL.
const QList<GroupType>& GroupTypes();
// The list number of a stored code; -1 for a code not among the eleven.
int GroupTypeNumber(const QString& code);
// The code of a list number; empty for a number not in the list.
QString GroupTypeCode(int number);

// The types whose accounts carry address, contact and tax details.
bool GroupTypeHasDetails(const QString& code);

// Character 1 of ActGrpExt: "1" marks a group whose accounts belong in the
// trading account.
bool IsTradingGroup(const QString& actGrpExt);
// ActGrpExt with character 1 set from the flag, characters 2 onward kept.
QString WithTradingFlag(const QString& actGrpExt, bool trading);

}  // namespace hal
