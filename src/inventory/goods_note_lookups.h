// What a receipt note reads from the masters, the settings and the year:
// its window's settings, its numbering and guards (the controller's row),
// a product by code or name, packing methods, the default rate of a new
// line, the extra fields of the kind, and a saved note with its lines.
// Every typed code, name and text goes in as a bound value.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "inventory/goods_note.h"
#include "platform/write_result.h"
#include "trade/document_controller.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

class QSqlDatabase;
class QSqlQuery;

namespace hal::inventory {

// LoadGrnSettings, the kind's DocSet flags, ReadBomSetting, ReadUnitSystem
// and GetDocValid, as the window reads them when it loads. `qcDept` is the
// opener's. A setting that cannot be read is a note of `told`, in the order
// they are read, and is taken as not set.
GoodsNoteSettings readGoodsNoteSettings(Session& session, const GoodsNoteKind& kind, int qcDept,
                                        WriteResult& told);

// The controller's row of the kind: numbering, series and search within
// the company, year and kind; "Do you want to add new GRN?"; the series'
// ends said of "GRN"; "Are you sure to Quit?".
DocumentKind goodsNoteDocumentKind(Session& session, const GoodsNoteKind& kind, Prompter& prompter);

// The edit guard of a shown note. The non-returnable window asks the
// password first, and a note made from a link is then offered for its
// rates only; the other windows refuse a linked note before the password.
// A note consumed by a later document follows its link definitions.
enum class GoodsEdit { Refused, Full, RatesOnly };
GoodsEdit goodsNoteEditGuard(Session& session, const GoodsNoteKind& kind, long long spId,
                             Prompter& prompter);

struct GoodsProduct {
    long long prdId = 0;  // 0: none
    QString code, name;
    int decimals = 0;  // character 3 of PrdExt1
    long long unitId = 0;
    QString unitName;
    long long unit2Id = 0;
    QString unit2Name;
    double unitConv = 0;
};
// By code or by name, trimmed and in any case, within the company; of equal
// names the lowest id.
GoodsProduct productByCode(const Session& session, const QString& code);
GoodsProduct productByName(const Session& session, const QString& name);
// A failed read gives no product; `failed`, when given, is told of it.
GoodsProduct productById(
    const Session& session, long long prdId,
    const std::function<void(const QSqlQuery&, const QSqlDatabase&)>& failed = {});
// Writes the product into the row: id, code, name, decimals, unit (and, on
// the return window, the second unit, factor and converted quantity).
void putProduct(GoodsNoteLines& lines, int row, const GoodsProduct& p);
double productUnitConv(const Session& session, long long prdId);

// The default rate of a new non-returnable line: from the product's newest
// purchase order or requisition of the company and year (the latest date,
// then the highest SPOrdId): by name its net landed rate as computed, by
// code the line's rate with two decimals; "0.00" without one or after a
// failed read (st fails with its text under the program's title).
QString defaultLineRate(Session& session, long long prdId, bool byName, WriteResult& st);

struct GoodsExtraField {
    long long id = 0;
    QString name, valid, value;
};
// The extra fields of the kind, with the note's values (spId 0: none).
QList<GoodsExtraField> goodsExtraFields(const Session& session, int docId, long long spId);

// The lists of the window: products, units and packing methods, by name.
struct GoodsListItem {
    QString text;
    long long id = 0;
};
QList<GoodsListItem> goodsProducts(const Session& session);
QList<GoodsListItem> goodsUnits(const Session& session);
// The units in the order of their names, listed by their names (a
// challan's list) or by their short names (a dispatch note's).
QList<GoodsListItem> goodsUnitsByName(const Session& session, bool fullNames);
QList<GoodsListItem> goodsPackMethods(const Session& session);
// The items' texts, in their order, as a grid's list shows them.
QStringList listTexts(const QList<GoodsListItem>& items);

// The bill of material a receipt for process is made to: its number, its
// output product and quantity, and its inputs in the bill's order.
struct GoodsNoteBill {
    long long bomId = 0;
    QString number;  // prefix and number written together
    GoodsProduct output;
    double outQty = 0;
    QList<GoodsBillLine> inputs;
};
// Nothing when the bill is gone or has no input.
std::optional<GoodsNoteBill> goodsNoteBill(const Session& session, long long bomId);

// FindReturnProduct: the product a bill dated on or before the note makes of
// the received product, with its ratio; no product (id 0) when no bill
// takes it in.
struct ReturnProduct {
    long long prdId = 0;
    QString name;
    BomRatio ratio;
};
ReturnProduct returnProductOf(const Session& session, long long prdId, const QDate& date);

// A saved note's header.
struct GoodsNoteHeader {
    long long spId = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate, billDate, dcDate, poDate, lrDate;
    long long partyId = 0;
    QString partyCode, partyName;
    QString billNo, dcNo, poNo, lrNo, vehNo, transport, remark;
    QString sttsId;
    long long act2Id = 0, file1Id = 0;  // a note for process: output product, bill
    double amtRct = 0;                  // and the quantity it stands for
    bool linked() const { return sttsId == QLatin1String("2"); }
};
// Reads the note of the kind, the session's company and year, with its
// lines into `lines` (its empty entry row after them); false when it has no
// lines or is another kind's, company's or year's (never shown). A unit,
// packing or pack quantity that cannot be read is a note of `told`, in line
// order; the line keeps it empty.
bool loadGoodsNote(Session& session, const GoodsNoteKind& kind, long long spId,
                   GoodsNoteHeader& header, GoodsNoteLines& lines, WriteResult& told);
// The window's caption for a shown note.
QString shownCaption(const GoodsNoteKind& kind, bool linked);

}  // namespace hal::inventory
