// What the lines of a trade document (the sales invoice, the purchase bill)
// take alike from their cells: a unit by its short name, a packing method by
// its name and a tax type from the document's list of types. Each works on
// any line that holds the fields by these names.
#pragma once

#include <QHash>
#include <QString>

#include "masters/master_lookups.h"
#include "platform/write_result.h"

namespace hal {

class Session;

inline QString unitNotFoundMessage(const QString& text) {
    return QStringLiteral("The following Unit not found in master.\r\n") + text;
}
inline const QString kPackNotFound =
    QStringLiteral("Packing Method does not found in Packing Master");

// The unit typed: none empties the line's; one the unit master does not
// hold is refused, what the look-up told before it kept.
template <class Line>
WriteResult takeLineUnit(const Session& session, Line& l, const QString& text) {
    WriteResult st;
    if (text.trimmed().isEmpty()) {
        l.unit.clear();
        l.unitId = 0;
        return st;
    }
    WriteResult read;
    const long long id = unitIdByShortName(session, text, read);
    st.noteFailure(read);
    if (id <= 0) {
        st.fail(UserMessage{unitNotFoundMessage(text), kTitleInformative, MsgIcon::Information});
        return st;
    }
    l.unit = text;
    l.unitId = id;
    return st;
}

// The packing method typed, as the unit.
template <class Line>
WriteResult takeLinePack(const Session& session, Line& l, const QString& text) {
    WriteResult st;
    if (text.trimmed().isEmpty()) {
        l.packMethod.clear();
        l.packId = 0;
        return st;
    }
    WriteResult read;
    const long long id = packIdByType(session, text, read);
    st.noteFailure(read);
    if (id <= 0) {
        st.fail(
            UserMessage{kPackNotFound, QStringLiteral("Validation Message"), MsgIcon::Information});
        return st;
    }
    l.packMethod = text;
    l.packId = id;
    return st;
}

// The tax type chosen from the document's list of types (by their ids); a
// text not in the list leaves the line without one.
template <class Line>
void takeLineTaxType(Line& l, const QString& text, const QHash<QString, int>& types) {
    l.taxType = types.contains(text) ? text : QString();
    l.taxTypeId = types.value(text, 0);
}

}  // namespace hal
