// The rows of any query as a report list: one column per field, titled with
// its name, numeric columns (by the first row's value) right-aligned and,
// when asked, summed in a bold "Total" row.
#pragma once

#include <QSqlQuery>
#include <QString>

#include "printing/list_view_model.h"

namespace hal::gst {

// Reads every row of the active query. The heading goes into the list's tag.
ListViewModel recordListModel(QSqlQuery& query, const QString& title, bool withTotal);

}  // namespace hal::gst
