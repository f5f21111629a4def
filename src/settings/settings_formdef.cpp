/*
 * Reads, edits and resets the per-form field customisation, kept as one FormDef1 header per form
 * and the FormDef2 rows that point to it. A reset writes the fixed headers first and then replaces
 * each form's rows with those of a template database, one transaction per form. The loading
 * functions split the rows into fields and grid columns or turn them into rules. Outcomes travel
 * in a WriteResult: notes are messages to tell while the work goes on, and fail marks the result
 * as failed.
 */
#include "settings/settings_formdef.h"

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "schema/schema.h"
#include "settings/settings_sql.h"

namespace hal::settings {

namespace {

const QString kSupplierContact = QStringLiteral("Halcyra support");

// The columns of FormDef2 in table order; the copy writes them in this order.
const QStringList kFormDef2Columns = {
    QStringLiteral("FormDef2Id"),    QStringLiteral("FormDef1Id"),
    QStringLiteral("CtrlType"),      QStringLiteral("CtrlName"),
    QStringLiteral("Ctrlname2"),     QStringLiteral("CtrlLblName"),
    QStringLiteral("Required"),      QStringLiteral("FontName"),
    QStringLiteral("CtrlCaption"),   QStringLiteral("CtrlAlign"),
    QStringLiteral("CtrlTop"),       QStringLiteral("CtrlLeft"),
    QStringLiteral("CtrlWidth"),     QStringLiteral("CtrlTabStop"),
    QStringLiteral("CtrlDefault"),   QStringLiteral("CtrlValidation"),
    QStringLiteral("CtrlCompulsory")};

// id is the FormDef1Id in both the company's tables and the template, so one number serves to
// write the header and to find the template's rows. docId is a separate number: frmSO has id 3 and
// docId 1.
struct FixedHeader {
    int id;
    const char* formName;
    int docId;
};
constexpr FixedHeader kFixedHeaders[] = {
    {1, "frmSales165", 165}, {2, "frmPur170EX", 170}, {3, "frmSO", 1}, {4, "frmPO", 2}};

}  // namespace

QString templateLacksFormMessage(const QString& formName) {
    return QStringLiteral("The template has no fields for ") + formName +
           QStringLiteral("; its customisation is kept as it was.");
}

namespace {

// The label brings its own trailing space. With "(Updating) ", description "locked", number 5 and
// source "db" the text is "(Updating) locked 5 db".
QString labelled(const QString& label, const DbError& e) {
    return label + e.description + QLatin1Char(' ') + QString::number(e.number) + QLatin1Char(' ') +
           e.source;
}

// Missing tables get their own message; anything else the update form.
UserMessage readFailure(const DbError& e) {
    if (isMissingTable(e))
        return {missingCustomisationTablesMessage(), kMissingTablesTitle, MsgIcon::Exclamation};
    return CustomisationErrorMessage(e.number, e.description, e.source);
}

// A failure of the customisation's update, labelled with the step.
UserMessage updateFailure(const QString& label, const DbError& e) {
    return {labelled(label, e), kTitleInformation, MsgIcon::Information};
}

// What a failed step tells when it has no report of its own.
UserMessage toldFailure(const WriteResult& st) {
    return st.report ? *st.report
                     : UserMessage{st.message(), kTitleInformation, MsgIcon::Information};
}

// A run that told several failures and went on fails with the last one it
// told: every message stays in the order it was told.
void failWithLastTold(WriteResult& st) {
    // The message is moved, not copied, so it is not told twice: notes A and B become note A and
    // failure B. A result that has already failed keeps its own failure, and one without notes
    // stays as it is.
    if (st.notes.isEmpty() || !st.ok) return;
    st.fail(st.notes.takeLast());
}

// The statement must select id, caption and Required in that order and take the header id as its
// one parameter. Found rows are appended to the list. Finding none is a success; false means the
// query itself failed.
bool readFields(const QSqlDatabase& cnSet, const QString& sql, long long headerId,
                QList<CustomisationField>* out, WriteResult& st) {
    QSqlQuery q = selectStep(cnSet, sql, {headerId}, st);
    if (!st) return false;
    while (q.next()) {
        const QString caption = q.value(1).toString();
        // A Null caption also arrives here as an empty text, so both kinds of row are left out of
        // the list.
        if (caption.isEmpty()) continue;
        out->append({q.value(0).toLongLong(), caption, q.value(2).toInt() != 0});
    }
    return true;
}

// A null QString would be bound as Null again.
QVariant textOrEmpty(const QVariant& v) {
    return v.isNull() ? QVariant(QStringLiteral("")) : v;
}

// Writes the four headers for the session's company in one transaction. The rows are keyed by
// fixed ids, so repeating a reset rewrites the same headers instead of adding more.
WriteResult writeHeaders(const Session& session) {
    WriteResult st;
    Transaction t(session.cnSet);
    if (!t.active()) st.fail(transactionError(t));
    {
        RowWriter w(session.cnSet);
        for (const FixedHeader& h : kFixedHeaders)
            w.upsertRow(QStringLiteral("FormDef1"), QStringLiteral("FormDef1Id"), h.id,
                        RowValues()
                            .set(QStringLiteral("NewId"), session.intSelNewId)
                            .set(QStringLiteral("FormName"), h.formName)
                            .set(QStringLiteral("DocId"), h.docId)
                            .set(QStringLiteral("FormDef1Ext"), ""),
                        st);
    }
    // The commit is tried only while no step has failed. A failure that brought no report of its
    // own then gets one built from its database error.
    if (st && !t.commit()) st.fail(t.error());
    if (!st && !st.report) st.report = updateFailure(QStringLiteral("(Updating) "), st.error);
    return st;
}

}  // namespace

// The list is built at the first call and lives until the program ends, so callers may keep the
// reference. The ids are the docId values in kFixedHeaders, by which loadCustomisation finds the
// header.
const QList<CustomisationKind>& customisationKinds() {
    static const QList<CustomisationKind> kinds = {{QStringLiteral("Sales Invoice"), 165},
                                                   {QStringLiteral("Purchase bill"), 170},
                                                   {QStringLiteral("Sales order"), 1},
                                                   {QStringLiteral("Purchase order"), 2}};
    return kinds;
}

QString missingCustomisationTablesMessage() {
    return QStringLiteral(
               "This is new release of 'Marindel'. Please make X1, X2 files for this company. For "
               "assistance please contact") +
           QStringLiteral("\r\r") + kSupplierContact;
}

// Looks up the header for the document and then fills two lists from its rows. Missing tables end
// the work with out.ok false, which lets a caller tell them from other errors; another failure in
// one of the lists is noted and the rest is still returned.
CustomisationList loadCustomisation(const QSqlDatabase& cnSet, int docId, WriteResult& st) {
    CustomisationList out;
    WriteResult read;
    QSqlQuery q = selectStep(
        cnSet, QStringLiteral("Select FormDef1Id from FormDef1 where DocId = ?"), {docId}, read);
    if (!read) {
        st.fail(readFailure(read.error));
        out.ok = !isMissingTable(read.error);
        return out;
    }
    // Without a header the id is 0, and the two queries below still run, for header 0. finish then
    // releases the statement before others run on the same connection.
    const long long headerId = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    // 'FG' marks the rows of grid columns, which go into the second list. A row whose CtrlType is
    // Null meets neither condition in SQL and so appears in neither list.
    const QString fields = QStringLiteral(
        "Select FormDef2Id, CtrlCaption, Required from FormDef2 where FormDef1Id = ? and "
        "CtrlType <> 'FG' order by CtrlType, FormDef2Id");
    const QString columns = QStringLiteral(
        "Select FormDef2Id, CtrlCaption, Required from FormDef2 where FormDef1Id = ? and "
        "CtrlType = 'FG' order by Ctrlname2, FormDef2Id");
    // Each pair joins a statement to the list it fills, by pointer, so the rows land directly in
    // out. The result is new on each pass, which keeps a failure of the first query from counting
    // against the second.
    for (auto [sql, list] : {std::pair{fields, &out.fields}, std::pair{columns, &out.columns}}) {
        WriteResult fieldsRead;
        if (!readFields(cnSet, sql, headerId, list, fieldsRead)) {
            if (isMissingTable(fieldsRead.error)) {
                st.fail(readFailure(fieldsRead.error));
                out.ok = false;
                return out;
            }
            // The other list is still read.
            st.note(readFailure(fieldsRead.error));
        }
    }
    return out;
}

// Writes only the Required flag of each row, found by its FormDef2Id; a caption changed in the
// list is not stored. The rows share one transaction, which is committed only if no update failed.
WriteResult saveCustomisationFlags(const QSqlDatabase& cnSet,
                                   const QList<CustomisationField>& rows) {
    WriteResult st;
    Transaction t(cnSet);
    if (!t.active()) st.fail(transactionError(t));
    {
        RowWriter w(cnSet);
        for (const CustomisationField& f : rows)
            w.updateRow(QStringLiteral("FormDef2"), QStringLiteral("FormDef2Id"), f.formDef2Id,
                        RowValues().set(QStringLiteral("Required"), f.required ? 1 : 0), st);
    }
    if (st && !t.commit()) st.fail(t.error());
    if (!st) {
        if (!st.report) st.report = UserMessage{st.message(), kTitleInformation, MsgIcon::Critical};
        return st;
    }
    // Success carries a message too, so a caller has to show the notes even when the result is
    // good. An empty list also ends here once its commit succeeds.
    st.note(
        UserMessage{kCustomisationSavedMessage, kCustomisationSavedTitle, MsgIcon::Information});
    return st;
}

// Replaces the company's rows of one form with the template's. The template is read completely and
// closed before the company's database is changed, so a template that cannot be opened or read
// costs no stored row.
WriteResult SaveFormCustomisation(const Session& session, int formDef1Id) {
    WriteResult st;
    const QString label = QStringLiteral("(Updating customisation) ");
    const QString name = session.connectionName(QStringLiteral("FormDefTemplate"));
    QList<QVariantList> templateRows;
    DbError err;
    {
        // The block ends the life of the database handle and the query before closeDatabase is
        // called; Qt expects neither to be in use when a connection is removed.
        const QSqlDatabase tmpl =
            openDatabase(name, session.pathOf(schema::templates::kCompanySettings));
        QSqlQuery q;
        WriteResult templateRead;
        if (tmpl.isOpen())
            q = selectStep(
                tmpl,
                QStringLiteral("Select ") + kFormDef2Columns.join(QStringLiteral(", ")) +
                    QStringLiteral(" from FormDef2 where FormDef1Id = ? order by FormDef2Id"),
                {formDef1Id}, templateRead);
        const bool read = tmpl.isOpen() && templateRead;
        if (!tmpl.isOpen())
            err = DbError::from(tmpl.lastError(), tmpl);
        else if (!templateRead)
            err = templateRead.error;
        while (read && q.next()) {
            QVariantList row;
            // 17 is the number of names in kFormDef2Columns and has to change with that list,
            // because each row is inserted again under the same names.
            for (int c = 0; c < 17; ++c) row << q.value(c);
            templateRows << row;
        }
    }
    closeDatabase(name);
    if (!err.description.isEmpty()) {
        // Without the template the company keeps the rows it has.
        st.fail(updateFailure(label, err));
        return st;
    }

    const QSqlDatabase& db = session.cnSet;
    if (templateRows.isEmpty()) {
        // A template without rows for the form would empty the company's
        // customisation of it; the company keeps what it has.
        // A failed look-up is told and leaves the rows as they are.
        WriteResult read;
        const bool stored =
            RecordExists(db, QStringLiteral("Select FormDef2Id from FormDef2 where FormDef1Id = ?"),
                         {formDef1Id}, read);
        if (!read) st.note(toldFailure(read));
        // With no rows stored there is nothing to keep, so an empty template does not count as a
        // failure of this form.
        if (!stored) return st;
        // The message names the form where the id is known, frmSO for 3, and otherwise falls back
        // to the number itself.
        QString form = QString::number(formDef1Id);
        for (const FixedHeader& h : kFixedHeaders)
            if (h.id == formDef1Id) form = QString::fromLatin1(h.formName);
        st.fail(
            UserMessage{templateLacksFormMessage(form), kTitleInformation, MsgIcon::Information});
        return st;
    }
    // The deletion and the inserts share one transaction, and the early returns below leave
    // without a commit, so the old rows are not given up unless the copy gets to its end.
    Transaction t(db);
    RowWriter w(db);
    if (!t.active())
        st.fail(transactionError(t));
    else
        w.exec(QStringLiteral("Delete from FormDef2 where FormDef1Id = ?"), {formDef1Id}, st);
    if (!st) {
        st.report = updateFailure(label, st.error);
        return st;
    }
    bool skipped = false;  // a row did not fit
    for (QVariantList row : templateRows) {
        // The template's own FormDef2Id could clash with rows of other forms, so each row gets a
        // new key, asked for after the previous insert. Failing to get one ends the whole copy,
        // unlike a row that cannot be inserted.
        const long long id =
            w.nextKey(QStringLiteral("FormDef2"), QStringLiteral("FormDef2Id"), st);
        if (!st) {
            st.report = toldFailure(st);
            return st;
        }
        row[0] = id;
        // The numbers are positions in kFormDef2Columns: 15 is CtrlValidation and 16 is
        // CtrlCompulsory. A name inserted earlier in that list shifts them.
        for (int c : {7, 14, 15, 16}) row[c] = textOrEmpty(row[c]);  // FontName, CtrlDefault, ...
        if (row[10].isNull()) row[10] = 0;                           // CtrlTop
        // A row that does not fit is skipped; the copy goes on with the next.
        WriteResult one;
        if (!w.insertRow(QStringLiteral("FormDef2"), kFormDef2Columns, row, one)) {
            st.note(updateFailure(label, one.error));
            skipped = true;
        }
    }
    if (!t.commit()) {
        st.fail(updateFailure(label, t.error()));
        return st;
    }
    // The rows that did fit are committed by now. If two of ten failed, eight are stored and the
    // result still counts as failed, with the first message as a note and the second as the
    // failure.
    if (skipped) failWithLastTold(st);
    return st;
}

// The headers come first because the copied rows refer to them, and a failure there ends the reset
// before any form is touched. Each form is then copied in its own transaction, so one that fails
// does not undo the others.
WriteResult resetCustomisation(const Session& session) {
    WriteResult st = writeHeaders(session);
    if (!st) return st;
    // Every form is copied whatever the one before told.
    bool failed = false;
    for (const FixedHeader& h : kFixedHeaders) {
        const WriteResult one = SaveFormCustomisation(session, h.id);
        // The form's notes are added before its failure, which keeps the messages in the order
        // they arose. failWithLastTold later turns the last of them into the failure of the whole
        // reset.
        st.notes += one.notes;
        if (one) continue;
        st.note(toldFailure(one));
        failed = true;
    }
    if (failed) failWithLastTold(st);
    return st;
}

// Joins headers and rows for one company and document, including rows without a caption, which
// loadCustomisation leaves out. An empty list can mean no customisation or a failed read, so the
// caller has to look at st.
QList<CustomisationRule> readFormCustomisation(const QSqlDatabase& cnSet, int company, int docId,
                                               WriteResult& st) {
    QList<CustomisationRule> rules;
    WriteResult read;
    QSqlQuery q = selectStep(
        cnSet,
        QStringLiteral("Select CtrlType, CtrlName, Ctrlname2, CtrlLblName, Required "
                       "from FormDef1, FormDef2 where FormDef1.FormDef1Id = "
                       "FormDef2.FormDef1Id and NewId = ? and DocId = ? order by CtrlType"),
        {company, docId}, read);
    if (!read) {
        st.fail(readFailure(read.error));
        return rules;
    }
    while (q.next()) {
        CustomisationRule r;
        r.gridColumn = q.value(0).toString() == QLatin1String("FG");
        r.ctrlName = q.value(1).toString();
        r.ctrlName2 = q.value(2).toString();
        r.lblName = q.value(3).toString();
        // A Null in Required converts to 0 and therefore counts as not required; any other number
        // than 0 counts as required.
        r.required = q.value(4).toInt() != 0;
        rules << r;
    }
    return rules;
}

}  // namespace hal::settings
