// Renumbering a series: every document of one class and one prefix gets a
// new prefix and consecutive numbers in date order from a start number,
// each kind of the class counted on its own. Trade documents (SP) take
// their own accounting document (File1 of the same kind) and their stock
// document (SF1) along; accounting vouchers live in File1 alone. The
// bill-wise items and adjustments (AgA1, AgA2) of every renumbered
// accounting document follow it, so that a later edit or delete still finds
// them. The whole run is one transaction on the year data file.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/row_writer.h"

class QSqlDatabase;

namespace hal {
class Prompter;
class Session;
struct DbError;
}  // namespace hal

namespace hal::vouchers {

inline const QString kEnterStartNumber = QStringLiteral("Enter Number To Start From.");
inline const QString kVouchersRenumbered = QStringLiteral("Vouchers Renumbered.");
inline const QString kRenumberTitle = QStringLiteral("Message");

enum class RenumberFamily { None, Trade, Vouchers };

// An entry of the utility's lists: its caption and the document classes
// (DocIdDef.DocType) it stands for.
struct RenumberEntry {
    QString caption;
    QStringList classes;
};
const QList<RenumberEntry>& tradeRenumberEntries();
const QList<RenumberEntry>& voucherRenumberEntries();

// The kinds (DocIdDef.DocId) of the classes, in the catalogue's order; none
// after a failed read ("(DocIdDef) " and the error, in st).
QList<int> kindsOfClasses(Session& session, const QStringList& classes, WriteResult& st);
// The same for classes given as a list such as "'SALE','PURC'": the kinds
// separated by commas, empty when none.
QString GetDocIdsOfTypes(Session& session, const QString& classList, WriteResult& st);

// The distinct prefixes (a missing one as "") the kinds carry in the year
// data file, in order; none after a failed read ("(Prefixes) " and the error,
// in st).
QStringList existingPrefixes(Session& session, RenumberFamily family, const QList<int>& kinds,
                             WriteResult& st);

struct RenumberRequest {
    RenumberFamily family = RenumberFamily::None;
    QList<int> kinds;
    QString oldPrefix;  // compared trimmed, in any case
    QString newPrefix;  // stored as typed
    QString startNo;    // as typed; its leading digits count
};

enum class RenumberOutcome { Nothing, NoStartNumber, Failed, Renumbered };

// Renumbers the request's series of the selected company and year, with the
// note that says so in st; a start number of 0 is refused before any write,
// and a failure rolls the whole run back and fails st with the save's failure
// message. The window shows st once.
RenumberOutcome RenumberDocuments(Session& session, const RenumberRequest& request,
                                  WriteResult& st);

// Gives one document's bill-wise items and adjustments (AgA1 and AgA2 rows
// of the kind, company and year with the old prefix and number) the new
// prefix and number, in one transaction on the year data file cn: both
// tables or neither. A document without such rows changes nothing. A
// statement that fails is the result's error (nothing is then changed).
WriteResult RenumberBillWiseDoc(const QSqlDatabase& cn, const QString& oldPrefix, long long oldNo,
                                const QString& newPrefix, long long newNo, int kind, int companyId,
                                int yearId);

}  // namespace hal::vouchers
