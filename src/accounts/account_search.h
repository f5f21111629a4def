// The rows of the two search lists: accounts and account groups of the
// selected company, by name.
#pragma once

#include <QList>
#include <QString>

#include "core/year_context.h"

namespace hal {

struct SearchRow {
    QString name;  // trimmed
    QString code;  // Null shown empty
    long long id = 0;
};

// Accounts whose group is not 0, ordered by name.
QList<SearchRow> AccountSearchRows(const YearContext& session);
// Every group of the company, reserved ones included, ordered by name.
QList<SearchRow> GroupSearchRows(const YearContext& session);

}  // namespace hal
