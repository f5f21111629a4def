/*
 * Runs a set of statements as one transaction and words a failure the way the calling check wants
 * it. runCorrection and idsOf both hand failures to inForm, which gets its text from failureText,
 * so what they return is ready to show.
 */
#include "datamgmt/correction.h"

#include "platform/database.h"

namespace hal::datamgmt {

// A refusal outranks the error, and descriptionOnly outranks sourceFirst, which drops the label.
// In the default form the label "(Checking) ", description "Locked", number 5 and source "db" give
// "(Checking) Locked 5 db".
QString failureText(const FailureForm& form, const WriteResult& st) {
    if (!st.refusal.isEmpty()) return form.label + st.refusal;
    const DbError& e = st.error;
    if (form.descriptionOnly) return form.label + e.description;
    if (form.sourceFirst)
        return e.description + QLatin1Char('\r') + e.source + QLatin1Char(' ') +
               QString::number(e.number);
    return form.label + e.description + QLatin1Char(' ') + QString::number(e.number) +
           QLatin1Char(' ') + e.source;
}

WriteResult inForm(const FailureForm& form, WriteResult st) {
    if (st.ok || st.report) return st;
    WriteResult formed;
    formed.fail(UserMessage{failureText(form, st), form.title, form.icon});
    // The result is built afresh, so the error is copied over to keep its number and source for
    // the caller.
    formed.error = st.error;
    return formed;
}

WriteResult runCorrection(RowWriter& store, const FailureForm& form,
                          const std::function<void(WriteResult&)>& correct) {
    WriteResult st;
    {
        Transaction t(store.db());
        if (!t.active()) {
            st.fail(t.error());
        } else {
            correct(st);
            // Testing st.ok first keeps a half-done correction from being committed; a failed
            // commit is reported like a failed statement.
            if (st.ok && !t.commit()) st.fail(t.error());
        }
    }  // rolled back here unless committed
    return inForm(form, st);
}

QList<long long> idsOf(RowWriter& store, const QString& sql, const QVariantList& values,
                       const FailureForm& form, WriteResult& st) {
    WriteResult read;
    QList<long long> ids;
    for (const QVariant& v : store.column(sql, values, read)) ids << v.toLongLong();
    // An earlier failure in st is kept and not overwritten by this one.
    if (!read.ok && st.ok) st = inForm(form, read);
    return ids;
}

}  // namespace hal::datamgmt
