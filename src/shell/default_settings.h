// A company's default settings in one call: its option string, the entry
// screens of three menu keys for a year, the field visibility of three
// document kinds and the report templates of fourteen kinds. Every row is
// written over the one of its key, or added, so that a second call adds
// nothing.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include "platform/write_result.h"

namespace hal {

inline const QString kDefaultNewRes1 =
    QStringLiteral("001626122111012105101201111112200020000000010101");
inline const QString kDefaultFormExt1 = QStringLiteral("112221222221000020020");
inline const QString kDefaultSettingsDone = QStringLiteral("Default setting has been performed.");
inline const QString kDefaultSettingsTitle = QStringLiteral("Informtive message");

// What the two databases' writes gave: each is tried whatever the other gave.
struct DefaultSettingsWrite {
    WriteResult options;  // cnSys
    WriteResult rows;     // cnSet
    bool ok() const { return options.ok && rows.ok; }
    // What the caller shows: each failure in the order written, or the
    // closing message when both were written, as notes.
    WriteResult told;
};

// NewMst.NewRes1 of the company on cnSys, then FormDef (company and year),
// EntFrmDef and PrnFrmt rows on cnSet, each database in one transaction. A
// failure rolls its database back.
DefaultSettingsWrite WriteDefaultSettings(int companyId, int yearId, const QSqlDatabase& cnSys,
                                          const QSqlDatabase& cnSet);

}  // namespace hal
