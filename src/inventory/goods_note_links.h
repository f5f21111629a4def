// Lines of a receipt note taken from what earlier documents of the party
// still offer: the picker's ticked lines become the note's lines, and the
// header takes its references (order, challan, carrier) from the document
// behind the first line, by the kind of that document.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "inventory/challan_links.h"
#include "inventory/goods_note.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::inventory {

// The header fields a link load fills, as a challan's (a receipt note has no
// bill reference); one left empty is not touched.
using GoodsLinkHeader = ChallanLinkHeader;

// ShowGrid: the lines become the picker's ticked rows (columns as the
// picker's selection grid holds them: 0 product, 1 pending quantity, 2
// rate, 4 offer, 5 "1" ticked, 7 quantity offered), then the empty entry
// row. Returns how many lines came in; with none the header is left as it
// was. The return window's balances count in the first unit. The class of
// the document behind the offer that cannot be read is a note of `told`.
int loadLinkedLines(Session& session, GoodsNoteLines& lines, const QList<QStringList>& picked,
                    GoodsLinkHeader& header, WriteResult& told);

}  // namespace hal::inventory
