// A single number read by a routine that hands its failure to the caller
// instead of showing it.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include "platform/write_result.h"

namespace hal {

// The first value of the query's first row as a number: 0 without a row or
// for a Null; 0 with st failed when the query fails.
double QueryNumber(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                   WriteResult& st);

}  // namespace hal
