#include "datamgmt/correction.h"

#include "platform/database.h"

namespace hal::datamgmt {

QString failureText(const FailureForm& form, const WriteResult& st) {
    if (!st.refusal.isEmpty()) return form.label + st.refusal;
    const DbError& e = st.error;
    if (form.sourceFirst)
        return e.description + QLatin1Char('\r') + e.source + QLatin1Char(' ') +
               QString::number(e.number);
    return form.label + e.description + QLatin1Char(' ') + QString::number(e.number) +
           QLatin1Char(' ') + e.source;
}

void showFailure(const FailureForm& form, const WriteResult& st, Prompter& prompter) {
    if (st.ok) return;
    if (st.report)
        st.report->showOn(prompter);
    else
        prompter.message(failureText(form, st), form.title, form.icon);
}

bool runCorrection(RowWriter& store, Prompter& prompter, const FailureForm& form,
                   const std::function<void(WriteResult&)>& correct) {
    WriteResult st;
    {
        Transaction t(store.db());
        if (!t.active()) {
            st.fail(t.error());
        } else {
            correct(st);
            if (st.ok && !t.commit()) st.fail(t.error());
        }
    }  // rolled back here unless committed
    if (st.ok) return true;
    showFailure(form, st, prompter);
    return false;
}

QList<long long> idsOf(RowWriter& store, const QString& sql, const QVariantList& values,
                       Prompter& prompter, const FailureForm& form) {
    WriteResult st;
    QList<long long> ids;
    for (const QVariant& v : store.column(sql, values, st)) ids << v.toLongLong();
    if (!st.ok) showFailure(form, st, prompter);
    return ids;
}

}  // namespace hal::datamgmt
