// A saved row's columns as the year file keeps them: each column's quote()
// (its value and its kind: 7 a whole number, 7.0 a real, '7' a text) starts
// as given.
#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <utility>

#include "platform/database.h"

namespace hal::test {

inline void expectStoredColumns(const QSqlDatabase& db, const QString& table, const QString& key,
                                long long id,
                                const QList<std::pair<const char*, QString>>& columns) {
    for (const auto& [column, quoted] : columns) {
        QSqlQuery q = runQuery(db,
                               QStringLiteral("Select quote(%1) from %2 where %3 = ?")
                                   .arg(QString::fromLatin1(column), table, key),
                               {id});
        const QString got = q.next() ? q.value(0).toString() : QString();
        EXPECT_TRUE(got.startsWith(quoted)) << column << " " << got.toStdString();
    }
}

}  // namespace hal::test
