// Which kinds of document take part in the weighted-average rate of a
// product: rows of WTRateDocSet (kind and family), chosen per family of kinds
// on one check box each.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "core/row_writer.h"

namespace hal {
class Prompter;
}

namespace hal::settings {

struct WTDocFamily {
    QString caption;
    QString erpDocType;  // "1" document, "2" order, "3" schedule
    QList<int> docIds;   // in the order they are looked up and stored
};

// The eleven boxes chkDoc(0) to chkDoc(10), in index order.
const QList<WTDocFamily>& wtDocFamilies();

// Whether each box opens ticked: the last kind of its family decides. Each
// read that fails is a note of st, in order, and counts as not ticked.
QList<bool> loadWTDocSettings(const QSqlDatabase& cnSet, WriteResult& st);

inline const QString kWTSettingsSavedMessage = QStringLiteral("Setting saved.");

// Adds the rows of every ticked family that are missing and removes those of
// every family not ticked, in one transaction. ticked has one entry per box.
// A failure is the result's, in the form the screen tells it; a save that
// went through carries kWTSettingsSavedMessage as its note.
WriteResult saveWTDocSettings(const QSqlDatabase& cnSet, const QList<bool>& ticked);

}  // namespace hal::settings
