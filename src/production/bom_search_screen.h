// "Search for BOM Entry" and "Search for Auto Issue Entry": the company's
// bills of material, or automatic issue entries, on the shared search
// picker: number, date, the hidden id and date key, and the output
// product's code and name.
#pragma once

#include <QList>

#include "platform/doc_search_screen.h"
#include "production/bom.h"

class QWidget;

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::production {

SearchPickLayout bomSearchLayout(BomListKind kind);
// "BM  5", "20/Apr/2023", the id, "2023/04/20", code, name.
QList<SearchPickRow> bomPickRows(const QList<BomListRow>& rows);

// Shows the picker; the chosen id, 0 when cancelled, closed or there is none.
long long PickBom(const Session& session, BomListKind kind, Prompter& prompter, QWidget* parent);

}  // namespace hal::production
