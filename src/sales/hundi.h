// Hundis: a bill of exchange drawn on a group of one party's sales invoices
// and handed to a financer. A hundi is created, shown and deleted, never
// edited. Its header is a Hundi1 row and each invoice it covers a Hundi2 row
// naming the invoice's SPId; that row alone tells that an invoice is on a
// hundi (SP.Ext1 belongs to the invoice's own balance quantity).
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "core/row_writer.h"
#include "core/year_context.h"
#include "platform/money.h"
#include "platform/prompter.h"

namespace hal {
class Session;
}

namespace hal::sales {

inline constexpr int kHundiInvoiceKind = 165;

// One invoice of a hundi, as the entry grid carries it.
struct HundiLine {
    long long spId = 0;
    QString docPref;  // the invoice's prefix as stored
    long long docNo = 0;
    QDate docDate;
    Money amount;
    QString poNo;  // kept as typed
    QString grNo, cenvatNo;
    // "Invoice No": the prefix followed by the number.
    QString invoiceNo() const;
};

struct Hundi {
    long long id = 0;  // Hundi1Id; 0 before it is saved
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    long long partyId = 0, financerId = 0;
    QList<HundiLine> lines;
    Money total() const;
};

// The next hundi number: the largest of the year file plus one, whatever
// the prefix; 0 after a failure (its report in st).
long long NextHundiNo(Session& session, WriteResult& st);
// The hundi of the selected company with that prefix (any case, trimmed)
// and number; 0 when none or after a failure (its report in st).
long long FindHundi(Session& session, const QString& prefix, long long docNo, WriteResult& st);
// Reads a stored hundi with its lines in the order they were written; false
// when it is not there or a read failed (then st fails with the report).
bool LoadHundi(Session& session, long long id, Hundi& hundi, WriteResult& st);

// The checks before a save, a delete or a print, in their order.
std::optional<Refusal> ValidateHundi(const QString& typedDocNo, const Hundi& hundi);
// The checks before the invoice picker opens.
std::optional<Refusal> CheckPickerChoice(long long partyId, long long financerId);

// Writes a new hundi (header and lines, the keys read inside) in one
// transaction; on success hundi.id is its Hundi1Id. A stored hundi
// (id above 0) is refused: a hundi is never saved twice.
WriteResult SaveHundi(const YearContext& year, Hundi& hundi);
// Deletes a stored hundi and its lines in one transaction; its invoices are
// free again.
WriteResult DeleteHundi(Session& session, long long id);

// An invoice the picker offers.
struct PickerInvoice {
    long long spId = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    Money amount;  // the net as saved
    QString poNo;
    QString text() const;  // "Doc No"
    HundiLine line() const;
};
// The party's sales invoices of the selected company and year that are on no
// hundi, in the order they were stored, each with its net as saved. None
// after a failed read, which fails st ("(Popup list) ").
QList<PickerInvoice> UnhundiedInvoices(Session& session, long long partyId, WriteResult& st);

// A stored hundi as the search lists it: only hundis with lines.
struct HundiListEntry {
    long long id = 0;
    QString docNo;  // prefix and number
    QDate docDate;
    QString billNos;  // the first invoice " to " the last
};
// None after a failed read, which fails st ("(Loading List) ").
QList<HundiListEntry> ListHundis(Session& session, WriteResult& st);

// When the invoice is on a hundi (or that cannot be read), the refusal of
// its deletion.
std::optional<Refusal> InvoiceOnHundi(Session& session, long long spId);

}  // namespace hal::sales
