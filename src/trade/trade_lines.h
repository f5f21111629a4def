// What the lines of a trade document (the sales invoice, the purchase bill)
// take alike from their cells: a unit by its short name, a packing method by
// its name and a tax type from the document's list of types. Each works on
// any line that holds the fields by these names.
#pragma once

#include <QHash>
#include <QString>

#include "masters/master_lookups.h"
#include "platform/prompter.h"

namespace hal {

class Session;

inline QString unitNotFoundMessage(const QString& text) {
    return QStringLiteral("The following Unit not found in master.\r\n") + text;
}
inline const QString kPackNotFound =
    QStringLiteral("Packing Method does not found in Packing Master");

// The unit typed: none empties the line's; one the unit master does not
// hold is said and refused.
template <class Line>
bool takeLineUnit(const Session& session, Prompter& prompter, Line& l, const QString& text) {
    if (text.trimmed().isEmpty()) {
        l.unit.clear();
        l.unitId = 0;
        return true;
    }
    const long long id = unitIdByShortName(session, text, prompter);
    if (id <= 0) {
        prompter.message(unitNotFoundMessage(text), kTitleInformative, MsgIcon::Information);
        return false;
    }
    l.unit = text;
    l.unitId = id;
    return true;
}

// The packing method typed, as the unit.
template <class Line>
bool takeLinePack(const Session& session, Prompter& prompter, Line& l, const QString& text) {
    if (text.trimmed().isEmpty()) {
        l.packMethod.clear();
        l.packId = 0;
        return true;
    }
    const long long id = packIdByType(session, text, prompter);
    if (id <= 0) {
        prompter.message(kPackNotFound, QStringLiteral("Validation Message"), MsgIcon::Information);
        return false;
    }
    l.packMethod = text;
    l.packId = id;
    return true;
}

// The tax type chosen from the document's list of types (by their ids); a
// text not in the list leaves the line without one.
template <class Line>
void takeLineTaxType(Line& l, const QString& text, const QHash<QString, int>& types) {
    l.taxType = types.contains(text) ? text : QString();
    l.taxTypeId = types.value(text, 0);
}

}  // namespace hal
