// Products and units added by name alone, for routines that meet a name the
// masters do not know, and single values of a product or a bill of
// material; the price code that hides an amount on a label.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace hal {

class Session;
struct WriteResult;

// Adds a product of that name to the company, even when one of the name
// exists: a finished product (type "3") of unit 1 in the company's first
// group, its name in part list 1 (an entry of the same name, any case and
// outer blanks, is shared). The new id; 0 after a failure, which fails st
// as "(Util-01/05) ...".
long long AddPrdByName(Session& session, const QString& name, int companyId, WriteResult& st);

// The selected company's product of that name (trimmed, any case); when
// there is none, a raw material (type 1) of that code and name added in the
// company's lowest group with the lowest unit id (0 without units). What
// went wrong is in st as AddNamedProduct hands it back.
long long GetAddPrdId(Session& session, int companyId, const QString& code, const QString& name,
                      WriteResult& st);

// Adds a unit of that name (no check for one of the same name) with empty
// short name and today's dates; the new id, 0 after a failure (in st).
long long AddUnitByName(const QSqlDatabase& cnMst, const QString& name, WriteResult& st);

// The number of quantity decimals of the product: the third character of
// its PrdExt1; 0 without one.
// A failed read fails st and counts 0.
int GetPrdQtyDecimals(const QSqlDatabase& cnMst, long long prdId, WriteResult& st);

// Selectors of GetBOMQty.
constexpr int kBomOutputQty = 1;
constexpr int kBomInputQty = 2;

// Of bill of material bom1Id: the output quantity (selector 1), or the
// input quantity of the material in the company's bill (selector 2); 0 when
// there is no such row; nothing for another selector. A failing read fails
// st with the library's report and gives 0.
std::optional<double> GetBOMQty(const QSqlDatabase& cnMst, long long bom1Id, long long materialId,
                                int selector, int companyId, WriteResult& st);

// A price code: the initials of the name's words (split at single blanks)
// cut or padded with "0" to `width`, followed by the digits of the amount
// rounded to a whole number (halves to even), each digit d written as
// character d + 1 of the alphabet (at least ten characters). A too short
// alphabet fails st with "(GetPurCode) " under "Information Message" and
// gives the initials alone.
QString GetPurCode(const QString& name, double amount, int width, const QString& alphabet,
                   WriteResult& st);

}  // namespace hal
