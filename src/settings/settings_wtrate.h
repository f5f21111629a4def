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

// Whether each box opens ticked: the last kind of its family decides.
QList<bool> loadWTDocSettings(const QSqlDatabase& cnSet, Prompter& prompter);

inline const QString kWTSettingsSavedMessage = QStringLiteral("Setting saved.");

// Adds the rows of every ticked family that are missing and removes those of
// every family not ticked, in one transaction. ticked has one entry per box.
WriteResult saveWTDocSettings(const QSqlDatabase& cnSet, const QList<bool>& ticked,
                              Prompter& prompter);

}  // namespace hal::settings
