/*
 * Reads and writes what an invoice carries beside its document rows: detail texts per line in
 * SPPrdDet, extra field values in SpFldDet and the chosen bank in SPBOCI. writeInvoiceExtras runs
 * once the document has its spId and its lines their spDetId, because the rows refer to them;
 * readInvoiceExtras fills the same parts of the model back from the tables. The steps share one
 * WriteResult and stop at the first failure. The field definitions offered for entry come
 * separately, from the master database.
 */
#include "sales/invoice_extras.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/session.h"
#include "platform/database.h"
#include "sales/invoice_model.h"
#include "store/docstore.h"

namespace hal::sales {

// The texts belong to the product they were entered for. When the line's product changes they are
// no longer returned, though they stay on the line and show again if the product is put back.
QStringList lineDetails(const InvoiceLine& line) {
    return line.prdId != 0 && line.detailsPrdId == line.prdId ? line.details : QStringList{};
}

void setLineDetails(InvoiceLine& line, const QStringList& details) {
    line.details = details;
    // Remembers the product as it is now, so the product must be on the line before its details
    // are set.
    line.detailsPrdId = details.isEmpty() ? 0 : line.prdId;
}

QList<ExtraField> extraFieldsOf(Session& session, int docId) {
    return extraFieldsOf(session.cnMst, session.intSelNewId, docId);
}

QList<ExtraField> extraFieldsOf(const QSqlDatabase& cnMst, int companyId, int docId,
                                ExtraFieldFamily family) {
    // The error is dropped, so a failed query looks like a document without extra fields. Callers
    // that must tell the two apart use the overload with a WriteResult.
    WriteResult ignored;
    return extraFieldsOf(cnMst, companyId, docId, family, ignored);
}

QList<ExtraField> extraFieldsOf(const QSqlDatabase& cnMst, int companyId, int docId,
                                ExtraFieldFamily family, WriteResult& st) {
    QList<ExtraField> out;
    // Both families select the id first and the name second, so the loop below can read either by
    // position.
    const QString sql =
        family == ExtraFieldFamily::Documents
            ? QStringLiteral(
                  "Select SPFldId, SPFldName from SPFldMst where SpFldNewId = ? And "
                  "SpFldDocId = ? Order By SPFldId")
            : QStringLiteral(
                  "Select File1FldId, File1FldName from File1FldMst where "
                  "File1FldNewId = ? And File1FldDocId = ? Order By File1FldId");
    QSqlQuery q = runQuery(cnMst, sql, {companyId, docId});
    // The query is inactive when it could not be run; one that merely found no rows is active and
    // gives an empty list.
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cnMst));
        return out;
    }
    while (q.next()) out << ExtraField{q.value(0).toLongLong(), q.value(1).toString()};
    return out;
}

namespace {

bool SaveLineDetails(DocStore& store, const Document& doc, const InvoiceModel& model,
                     WriteResult& st) {
    const long long spId = doc.header.spId;
    // The old rows are all deleted and the present ones inserted anew, so removed, moved or
    // changed lines need no matching.
    if (!store.exec(QStringLiteral("Delete from SPPrdDet where SPId = ?"), {spId}, st))
        return false;
    // The model's lines and the document's are paired by position and must be in the same order;
    // otherwise a text would be stored under another line's spDetId.
    for (int i = 0; i < model.lineCount() && i < doc.lines.size(); ++i) {
        const InvoiceLine& l = model.lines[i];
        for (const QString& text : lineDetails(l)) {
            const long long id =
                store.nextKey(QStringLiteral("SPPrdDet"), QStringLiteral("SPPrdDetId"), st);
            if (!st) return false;
            RowValues v;
            // A line with two texts makes two rows with the same SrNo, told apart by their own
            // SPPrdDetId. LoadLineDetails reads in the order of that key.
            v.set(QStringLiteral("SPPrdDetId"), QVariant(id))
                .set(QStringLiteral("SPId"), QVariant(spId))
                .set(QStringLiteral("SPDetId"), QVariant(doc.lines[i].spDetId))
                .set(QStringLiteral("SrNo"), i + 1)
                .set(QStringLiteral("PrdId"), QVariant(l.prdId))
                .set(QStringLiteral("PrdDet"), text);
            if (!store.insertRow(QStringLiteral("SPPrdDet"), v, st)) return false;
        }
    }
    return true;
}

bool SaveInvoiceFields(DocStore& store, long long spId, const InvoiceExtras& extras,
                       WriteResult& st) {
    for (auto it = extras.fields.cbegin(); it != extras.fields.cend(); ++it) {
        RowValues v;
        v.set(QStringLiteral("SpId"), QVariant(spId))
            .set(QStringLiteral("SPFldDocType"), it->docType)
            .set(QStringLiteral("spFldId"), QVariant(it.key()))
            .set(QStringLiteral("SpFldVal"), it->value);
        auto row = store.firstRow(QStringLiteral("Select SpFldDetId from SpFldDet where SpId = ? "
                                                 "And spFldId = ? Order By SpFldDetId"),
                                  {spId, it.key()}, st);
        // No row may mean a new field or a failed query, so the result is tested first; otherwise
        // a failure would lead to a second row for the field.
        if (!st) return false;
        if (row) {
            if (!store.updateRow(QStringLiteral("SpFldDet"), QStringLiteral("SpFldDetId"),
                                 (*row)[0], v, st))
                return false;
            continue;
        }
        const long long id =
            store.nextKey(QStringLiteral("SpFldDet"), QStringLiteral("SpFldDetId"), st);
        if (!st) return false;
        // The key is added for the insert alone; an update finds its row by the existing key and
        // leaves it as it is.
        v.set(QStringLiteral("SpFldDetId"), QVariant(id));
        if (!store.insertRow(QStringLiteral("SpFldDet"), v, st)) return false;
    }
    return true;
}

// The invoice's one SPBOCI row: gone when no bank is named, else written
// with the bank chosen now, so that the print finds the BankSet row of the
// pair.
bool SaveInvoiceBank(DocStore& store, const Session& session, const DocumentHeader& dh,
                     const InvoiceExtras& extras, WriteResult& st) {
    if (extras.bociId <= 0)
        return store.exec(QStringLiteral("Delete from SPBOCI where SPid = ?"), {dh.spId}, st);
    RowValues v;
    v.set(QStringLiteral("SPid"), QVariant(dh.spId))
        .set(QStringLiteral("NewId"), session.intSelNewId)
        .set(QStringLiteral("OldId"), session.intSelOldId)
        .set(QStringLiteral("LocId"), session.intLocId)
        .set(QStringLiteral("DocId"), dh.docId)
        .set(QStringLiteral("DocPref"), dh.docPref.trimmed())
        .set(QStringLiteral("DocNo"), QVariant(dh.docNo))
        .set(QStringLiteral("ActId"), QVariant(extras.bankActId))
        .set(QStringLiteral("BOCIId"), QVariant(extras.bociId));
    auto row = store.firstRow(
        QStringLiteral("Select SPBOCIId from SPBOCI where SPid = ? Order By SPBOCIId"), {dh.spId},
        st);
    if (!st) return false;
    // The existing row keeps its SPBOCIId when another bank is chosen, and the other columns are
    // overwritten.
    if (row)
        return store.updateRow(QStringLiteral("SPBOCI"), QStringLiteral("SPBOCIId"), (*row)[0], v,
                               st);
    const long long id = store.nextKey(QStringLiteral("SPBOCI"), QStringLiteral("SPBOCIId"), st);
    if (!st) return false;
    v.set(QStringLiteral("SPBOCIId"), QVariant(id));
    return store.insertRow(QStringLiteral("SPBOCI"), v, st);
}

}  // namespace

bool writeInvoiceExtras(DocStore& store, const Session& session, const Document& doc,
                        const InvoiceModel& model, bool linesOnly, WriteResult& st) {
    // The line details are written in either case, as their rows depend on the lines just saved;
    // linesOnly leaves the stored fields and bank as they are.
    if (!SaveLineDetails(store, doc, model, st)) return false;
    if (linesOnly) return true;
    return SaveInvoiceFields(store, doc.header.spId, model.extras, st) &&
           SaveInvoiceBank(store, session, doc.header, model.extras, st);
}

namespace {

bool LoadLineDetails(DocStore& store, long long spId, InvoiceModel& model, WriteResult& st) {
    // Cleared before the query, so texts from an earlier load do not remain if it fails or finds
    // nothing.
    for (InvoiceLine& l : model.lines) setLineDetails(l, {});
    QSqlQuery* q = store.run(QStringLiteral("Select SrNo, PrdId, PrdDet from SPPrdDet where "
                                            "SPId = ? Order By SPPrdDetId"),
                             {spId}, st);
    if (!q) return false;
    // One list per line is gathered first, because setLineDetails replaces a line's texts and does
    // not add to them.
    QList<QStringList> details(model.lineCount());
    while (q->next()) {
        const int srNo = q->value(0).toInt();
        if (srNo < 1 || srNo > model.lineCount()) continue;
        // A text is dropped when the line at its number now holds another product, so it cannot
        // appear under the wrong one.
        if (model.line(srNo).prdId != q->value(1).toLongLong()) continue;
        details[srNo - 1] << q->value(2).toString();
    }
    q->finish();
    for (int i = 0; i < details.size(); ++i) setLineDetails(model.lines[i], details[i]);
    return true;
}

bool LoadInvoiceFields(DocStore& store, long long spId, InvoiceExtras& extras, WriteResult& st) {
    // The map is filled by key, so without this the fields of an earlier invoice would stay beside
    // those of this one.
    extras.fields.clear();
    QSqlQuery* q = store.run(QStringLiteral("Select spFldId, SpFldVal, SPFldDocType from SpFldDet "
                                            "where SpId = ? Order By SpFldDetId"),
                             {spId}, st);
    if (!q) return false;
    while (q->next())
        extras.fields[q->value(0).toLongLong()] =
            InvoiceFieldValue{q->value(1).toString(), q->value(2).toString()};
    q->finish();
    return true;
}

bool LoadInvoiceBank(DocStore& store, long long spId, InvoiceExtras& extras, WriteResult& st) {
    auto bank = store.firstRow(QStringLiteral("Select BOCIId, ActId from SPBOCI where SPid = ? "
                                              "Order By SPBOCIId"),
                               {spId}, st);
    // Zero stands for no bank, the same value on which SaveInvoiceBank deletes the row. A failed
    // query gives zeros too, and st tells the difference.
    extras.bociId = bank ? (*bank)[0].toLongLong() : 0;
    extras.bankActId = bank ? (*bank)[1].toLongLong() : 0;
    return st.ok;
}

}  // namespace

// The model's lines must be loaded before this, since the details are matched to them by number
// and product. After a failure the later parts keep what they held.
bool readInvoiceExtras(DocStore& store, long long spId, InvoiceModel& model, WriteResult& st) {
    return LoadLineDetails(store, spId, model, st) &&
           LoadInvoiceFields(store, spId, model.extras, st) &&
           LoadInvoiceBank(store, spId, model.extras, st);
}

// Removes the field values without a document type and leaves the others. The coalesce is needed
// because a null type would fail a plain comparison and its row would stay.
bool deleteInvoiceFields(DocStore& store, long long spId, WriteResult& st) {
    return store.exec(QStringLiteral("Delete from SpFldDet where SpId = ? And "
                                     "coalesce(SPFldDocType, '') = ''"),
                      {spId}, st);
}

}  // namespace hal::sales
