// Pieces of the schema module shared between its source files: the compact
// declaration text of each role and the seed rows.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "schema/schema.h"

namespace hal::schema::detail {

// Declaration text, one table after another:
//   table SP key SPId
//     SPId      I             (I integer, R real, T or T50 text, M memo, D date)
//     SPDetExt  T20 idx = ''  (idx: single-column index; = literal: default and fill)
//     index SP_Series (NewId, upper(trim(DocPref)), DocNo) where DocNo > 0
//                             (an index over columns and expressions of the
//                              table, partial when a condition follows;
//                              "unique index" for one row per key)
// '#' starts a comment. Index names are unique within a file. Parsed once; a malformed line stops
// the program at start-up in every test run, so it cannot ship.
const char* systemDeclaration();
const char* settingsDeclaration();
const char* catalogueDeclaration();
const char* workDeclaration();
const char* mastersDeclaration();
const char* printFormatsDeclaration();
const char* companySettingsDeclaration();
const char* securityDeclaration();
const char* codesDeclaration();
const char* changeLogDeclaration();
const char* yearDataDeclaration();

// Rows a file of a role must hold. A row is inserted only when no row with
// the same values in matchColumns exists, so that running the declaration
// again never duplicates it.
struct SeedRows {
    QString table;
    QStringList columns;
    QStringList matchColumns;
    QList<QVariantList> rows;
};
QList<SeedRows> seedsOf(Role role, int companyId);

// Seed rows written as text, one row a line, values separated by '|', each
// converted to its declared column type (an empty INTEGER or REAL is Null).
SeedRows seedFromText(Role role, const QString& table, const QStringList& columns,
                      const QStringList& matchColumns, const char* text);

// Catalogue rows (kept apart, they are long lists).
QList<SeedRows> catalogueSeeds();
// The reserved account groups and accounts of a new company's masters.
QList<SeedRows> mastersSeeds();

// The DocWFrmt layouts of the sales invoice that every company settings file carries.
SeedRows docWFrmtRows(int companyId);

}  // namespace hal::schema::detail
