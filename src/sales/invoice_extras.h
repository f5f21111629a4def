// What an invoice carries beside its lines and totals: free-text details of
// each line (SPPrdDet), the values of the company's extra fields of the kind
// (SPFldDet) and the bank through which it is to be paid (SPBOCI). The
// invoice screen keeps them in its own model while the invoice is entered,
// so that two open invoice windows never share them; the save writes them
// inside its transaction and the display reads them back.
#pragma once

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "core/row_writer.h"

namespace hal {
class DocStore;
class Session;
struct Document;
}  // namespace hal

namespace hal::sales {

class InvoiceModel;
struct InvoiceLine;

// A field value as the invoice holds it; the document type is carried as
// it was read (the fields dialog writes it empty).
struct InvoiceFieldValue {
    QString value;
    QString docType;
};

struct InvoiceExtras {
    QMap<long long, InvoiceFieldValue> fields;  // by spFldId
    long long bociId = 0;                       // lngBociId: the bank details row, 0 none
    long long bankActId = 0;                    // lngBankActId: the bank account
};

// A line's details belong to the product they were typed for: a line whose
// product was changed has none.
QStringList lineDetails(const InvoiceLine& line);
void setLineDetails(InvoiceLine& line, const QStringList& details);

// One extra field the company defined for a kind (SpFldMst), in table order.
struct ExtraField {
    long long fldId = 0;
    QString name;
};
QList<ExtraField> extraFieldsOf(Session& session, int docId);
// The fields a company defined for a kind on the masters connection given:
// of trade and stock documents (SPFldMst) or of accounting documents
// (File1FldMst).
enum class ExtraFieldFamily { Documents, Postings };
QList<ExtraField> extraFieldsOf(const QSqlDatabase& cnMst, int companyId, int docId,
                                ExtraFieldFamily family = ExtraFieldFamily::Documents);
// The same, a failed read failing st.
QList<ExtraField> extraFieldsOf(const QSqlDatabase& cnMst, int companyId, int docId,
                                ExtraFieldFamily family, WriteResult& st);

// Writes the details of every line under its new SPDetId and, unless
// `linesOnly` (a proforma keeps its lines' details and nothing more), the
// field values and the bank choice of the saved document; run inside the
// save's transaction after the lines were written.
bool writeInvoiceExtras(DocStore& store, const Session& session, const Document& doc,
                        const InvoiceModel& model, bool linesOnly, WriteResult& st);
// Reads them back into a model whose lines were just loaded, matching each
// detail row to its line by serial number and product.
bool readInvoiceExtras(DocStore& store, long long spId, InvoiceModel& model, WriteResult& st);
// The field values of a deleted invoice, which the document chain leaves
// behind, so that a later invoice under the same id does not inherit them.
bool deleteInvoiceFields(DocStore& store, long long spId, WriteResult& st);

}  // namespace hal::sales
