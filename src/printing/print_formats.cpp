/*
 * Reads and writes print settings across three databases: margins in the print-format one,
 * documents and formats in the catalogue, and the company's choices in the settings file.
 * SavePrintFormatChoice ties the last two together: it resolves the document name, checks the text
 * format, renames the graphic format, then stores the company's rows through StoreFormatRow or
 * deletes the text row. Lookups returning an optional give nothing both for no row and for a
 * failed query, while functions with a WriteResult report failures there. Writes run inside
 * transactions, and a failed step keeps the commit from running.
 */
#include "printing/print_formats.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/row_writer.h"
#include "platform/database.h"
#include "printing/print_settings.h"

namespace hal {
namespace {

// Hands back st after failing it with e.
WriteResult failWith(WriteResult& st, const DbError& e) {
    st.fail(e);
    return st;
}

FormatEntry formatOf(const QSqlQuery& q) {
    // Reads by position: a query passed here must select FrmtListId, FrmtUsrName, FrmtName and
    // FrmtDesc in this order.
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString()};
}

}  // namespace

const QList<MarginDocument>& marginDocuments() {
    static const QList<MarginDocument> docs = {
        {QStringLiteral("Cash Deposit"), 62},
        {QStringLiteral("Cash Withdrawal"), 63},
        {QStringLiteral("Rceipt Voucher"), 67},
        {QStringLiteral("Payment Voucher"), 68},
        {QStringLiteral("JV"), 69},
        {QStringLiteral("Debit Note"), 70},
        {QStringLiteral("Credit Note"), 71},
        {QStringLiteral("Sales Invoice Excise(Halcyra/NOVARK) "), 165},
        {QStringLiteral("Quotation 6X6 Text mode"), 77},
        {QStringLiteral("Sales Invoice excise(Dealers)"), 2},
        {QStringLiteral("GDN For process"), 130},
    };
    return docs;
}

std::optional<MarginRow> ReadMarginRow(const QSqlDatabase& cnFrmt, int docId) {
    QSqlQuery q = runQuery(
        cnFrmt, QStringLiteral("Select FrmtName, TopMargin, BotMargin from Frmt1 where DocId = ?"),
        {docId});
    if (!q.isActive() || !q.next()) return std::nullopt;
    return MarginRow{q.value(0).toString(), ZTISNullNum(q.value(1)), ZTISNullNum(q.value(2))};
}

WriteResult SaveMarginRow(const QSqlDatabase& cnFrmt, int docId, const MarginRow& row) {
    WriteResult st;
    Transaction t(cnFrmt);
    if (!t.active()) return failWith(st, t.error());
    // Looked up inside the transaction, as the result decides between update and insert.
    QSqlQuery found =
        runQuery(cnFrmt, QStringLiteral("Select FrmtId from Frmt1 where DocId = ?"), {docId});
    if (!found.isActive()) return failWith(st, DbError::from(found.lastError(), cnFrmt));
    RowValues values;
    values.set(QStringLiteral("DocId"), docId)
        .set(QStringLiteral("FrmtName"), row.formatName)
        .set(QStringLiteral("TopMargin"), row.top)
        .set(QStringLiteral("BotMargin"), row.bottom);
    {
        RowWriter w(cnFrmt);
        if (found.next()) {
            w.updateRow(QStringLiteral("Frmt1"), QStringLiteral("FrmtId"), found.value(0), values,
                        st);
        } else {
            // Only a new row gets a FrmtId; an existing one keeps its key. A failure in finding
            // the next id is left in st, and the check that follows then skips the insert.
            values.set(QStringLiteral("FrmtId"),
                       w.nextId(QStringLiteral("Select max(FrmtId) from Frmt1"), {}, st));
            if (st) w.insertRow(QStringLiteral("Frmt1"), values, st);
        }
    }
    // A write that failed is not committed, and a failed commit is reported through st like a
    // failed write.
    if (st && !t.commit()) st.fail(t.error());
    return st;
}

QString formatSaveFailure(const WriteResult& st) {
    // A refusal goes before the database's description: a document that is not found reads
    // "(Saving): NO records".
    return QStringLiteral("(Saving): ") +
           (st.refusal.isEmpty() ? st.error.description : st.refusal);
}

QStringList ReadFormListNames(const QSqlDatabase& cnDatSet) {
    QStringList names;
    // next() gives false on a query that failed, so the caller then gets an empty list and no
    // error.
    QSqlQuery q =
        runQuery(cnDatSet, QStringLiteral("select FormUsrName from FormList order by FormUsrName"));
    while (q.next()) names.append(q.value(0).toString());
    return names;
}

std::optional<FormListEntry> FindFormListEntry(const QSqlDatabase& cnDatSet, const QString& name) {
    // Both sides are trimmed and upper-cased, the column by the database and the name here: "
    // Debit Note" is searched as "DEBIT NOTE".
    QSqlQuery q = runQuery(
        cnDatSet,
        QStringLiteral("Select DocId, FormListId from FormList where ucase(Trim(FormUsrName)) = ?"),
        {name.trimmed().toUpper()});
    if (!q.isActive() || !q.next()) return std::nullopt;
    return FormListEntry{q.value(1).toLongLong(), q.value(0).toInt()};
}

QList<FormatEntry> ReadFormats(const QSqlDatabase& cnDatSet, int docId, const QString& winText) {
    QList<FormatEntry> formats;
    QSqlQuery q =
        runQuery(cnDatSet,
                 QStringLiteral("Select FrmtListId, FrmtUsrName, FrmtName, FrmtDesc from FrmtList "
                                "where DocId = ? and WinText = ? order by FrmtListId"),
                 {docId, winText});
    while (q.next()) formats.append(formatOf(q));
    return formats;
}

std::optional<FormatEntry> ReadFormat(const QSqlDatabase& cnDatSet, long long frmtListId) {
    QSqlQuery q =
        runQuery(cnDatSet,
                 QStringLiteral("Select FrmtListId, FrmtUsrName, FrmtName, FrmtDesc from FrmtList "
                                "where FrmtListId = ?"),
                 {frmtListId});
    if (!q.isActive() || !q.next()) return std::nullopt;
    return formatOf(q);
}

long long ReadChosenFormatId(const QSqlDatabase& cnSet, int companyId, int formatKind, int docId,
                             WriteResult& st) {
    // In PrnFrmt the company id is in NewId and the format kind in OldId. The number read is
    // turned into a whole id.
    return static_cast<long long>(GetSqlNumber(
        cnSet,
        QStringLiteral(
            "Select FrmtListId from PrnFrmt where NewId = ? and OldId = ? and DocId = ?"),
        {companyId, formatKind, docId}, st));
}

QString ReadReportHeading(const QSqlDatabase& cnSet, int docId, long long frmtListId,
                          WriteResult& st) {
    return GetSqlText(
        cnSet, QStringLiteral("Select RptHdng from PrnFrmt where DocId = ? and FrmtListId = ?"),
        {docId, frmtListId}, st);
}

WriteResult SavePrintFormatChoice(const QSqlDatabase& cnDatSet, const QSqlDatabase& cnSet,
                                  const PrintFormatChoice& choice) {
    WriteResult st;
    const std::optional<FormListEntry> document = FindFormListEntry(cnDatSet, choice.documentName);
    if (!document) {
        st.refuse(QStringLiteral("NO records"));
        return st;
    }
    // The chosen text format is read before anything is written: one that
    // cannot be read must not count as "no text format" and remove the
    // stored row.
    std::optional<FormatEntry> text;
    if (choice.textFormatId != 0) {
        text = ReadFormat(cnDatSet, choice.textFormatId);
        if (!text) {
            st.refuse(kTextFormatUnreadableMessage);
            return st;
        }
    }
    // A blank combo renames nothing: the format would lose its name in every company.
    if (!choice.graphicName.trimmed().isEmpty()) {
        // The catalogue is another connection than the settings file, so the rename has its own
        // transaction. It is committed before the company's rows are touched: a failure further
        // down leaves the new name in place.
        Transaction rename(cnDatSet);
        if (!rename.active()) return failWith(st, rename.error());
        RowWriter(cnDatSet).updateRow(
            QStringLiteral("FrmtList"), QStringLiteral("FrmtListId"), choice.graphicFormatId,
            RowValues().set(QStringLiteral("FrmtUsrName"), choice.graphicName), st);
        if (!st) return st;
        if (!rename.commit()) return failWith(st, rename.error());
    }

    Transaction t(cnSet);
    if (!t.active()) return failWith(st, t.error());
    if (!choice.graphicName.isEmpty() && choice.graphicFormatId != 0) {
        // Read for the file name and id that the company's row keeps; the display name is not
        // stored there, so the rename above does not affect the row.
        const std::optional<FormatEntry> graphic = ReadFormat(cnDatSet, choice.graphicFormatId);
        RowWriter w(cnSet);
        if (graphic && !StoreFormatRow(w, choice.companyId, document->docId, kFormatTemplate,
                                       *graphic, document->formListId, choice.heading.left(30), st))
            return st;
    }
    if (text) {
        RowWriter w(cnSet);
        if (!StoreFormatRow(w, choice.companyId, document->docId, kFormatText, *text,
                            document->formListId, QString(), st))
            return st;
    } else {
        // Reached only when textFormatId is 0, as an unreadable format has returned above. The
        // three conditions keep the deletion to this company's text rows of this document; its
        // template row has another OldId.
        RowWriter(cnSet).exec(
            QStringLiteral("delete from PrnFrmt where DocId = ? and NewId = ? and OldId = ?"),
            {document->docId, choice.companyId, kFormatText}, st);
        if (!st) return st;
    }
    if (!t.commit()) st.fail(t.error());
    return st;
}

bool StoreFormatRow(RowWriter& w, int companyId, int docId, int formatKind,
                    const FormatEntry& format, long long formListId, const QVariant& heading,
                    WriteResult& st) {
    // Document, company and format kind identify the row. Should several match, the one with the
    // lowest PrnFrmtId is updated and the others stay as they are.
    const auto found = w.firstRow(
        QStringLiteral("select PrnFrmtId from PrnFrmt where DocId = ? and NewId = ? and OldId = ? "
                       "order by PrnFrmtId"),
        {docId, companyId, formatKind}, st);
    // Tested before found is used: a failed read must not be taken for a missing row, which would
    // lead to an insert.
    if (!st) return false;
    RowValues values;
    values.set(QStringLiteral("DocId"), docId)
        .set(QStringLiteral("FrmtName"), format.fileName)
        .set(QStringLiteral("FrmtListId"), format.frmtListId)
        .set(QStringLiteral("FormListId"), formListId)
        .set(QStringLiteral("RptHdng"), heading);
    if (found)
        return w.updateRow(QStringLiteral("PrnFrmt"), QStringLiteral("PrnFrmtId"), (*found)[0],
                           values, st);
    // The key's failure is in st in the library's form, for the caller to show once.
    const long long id = w.nextKey(QStringLiteral("PrnFrmt"), QStringLiteral("PrnFrmtId"), st);
    // Needed for a new row only: an existing one was found by these same company and kind values.
    values.set(QStringLiteral("PrnFrmtId"), id)
        .set(QStringLiteral("NewID"), companyId)
        .set(QStringLiteral("OldId"), formatKind);
    // When nextKey gave no key, st is failing and the insert is not tried.
    return st && w.insertRow(QStringLiteral("PrnFrmt"), values, st);
}

}  // namespace hal
