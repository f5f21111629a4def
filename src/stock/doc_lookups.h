// Small look-ups that entry screens and reports share: the quantity of a
// number of packs, the kinds of the common dispatch numbering series,
// whether a kind's header fields are compulsory, and the names of the
// document kinds in the catalogue.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <optional>

#include "core/year_context.h"
#include "platform/database.h"
#include "platform/write_result.h"

namespace hal {

// The quantity of `packs` packs of a packing method of the product (the
// company's PrdPack row); 0 when the product has none of that method.
// Each look-up here hands a failed read's report back in st (the value as
// after no row), for the caller to show once.
double CalQty(const YearContext& session, long long prdId, long long packId, double packs,
              WriteResult& st);
// The quantity in one pack of that method; 0 without a row.
double packQuantity(const YearContext& session, long long prdId, long long packId, WriteResult& st);

// The kinds of the company's common dispatch series (GDNSr) when `kind`
// belongs to it, the kind included; empty when it does not (numbering then
// goes by the kind alone). Kinds in the order the series was set up. A
// failed read counts as no series.
QList<int> GetGDNSeriesDocs(const QSqlDatabase& cnSet, int companyId, int kind);
// The series kinds other than `kind`, whether or not `kind` is one of them:
// a number already used by one of these is taken. Empty without a series.
QList<int> GetOtherGDNDocs(const QSqlDatabase& cnSet, int companyId, int kind);

// "column IN (?, ?, …)" over the kinds, their values appended to `values`;
// empty for no kinds, so that the caller leaves the condition out.
QString kindCondition(const QString& column, const QList<int>& kinds, QVariantList* values);

// Whether the company made the header fields of the kind compulsory: a
// DocValid row whose text begins with "1". No answer when the read fails.
std::optional<bool> GetDocValid(const QSqlDatabase& cnMst, int companyId, const QString& family,
                                int kind);

// The catalogue's name (module name) of a kind of a family, compared trimmed;
// empty when the catalogue has none.
QString GetDocName(const QSqlDatabase& cnDatSet, int kind, const QString& family, WriteResult& st);
QString GetERPMdlName(const QSqlDatabase& cnDatSet, int kind, const QString& family,
                      WriteResult& st);
// The kind of a module named so (trimmed, in any letter case); 0 when none.
int GetDocIdByName(const QSqlDatabase& cnDatSet, const QString& name, int moduleId,
                   WriteResult& st);

// An old check that always passed; kept for the callers that still ask it.
QString GetDocAllowed(int kind, const QString& family, int companyId);

}  // namespace hal
