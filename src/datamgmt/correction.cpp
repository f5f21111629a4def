#include "datamgmt/correction.h"

#include "platform/database.h"

namespace hal::datamgmt {

QString failureText(const FailureForm& form, const StoreStatus& st) {
    if (!st.refusal.isEmpty()) return form.label + st.refusal;
    const DbError& e = st.error;
    if (form.sourceFirst)
        return e.description + QLatin1Char('\r') + e.source + QLatin1Char(' ') +
               QString::number(e.number);
    return form.label + e.description + QLatin1Char(' ') + QString::number(e.number) +
           QLatin1Char(' ') + e.source;
}

bool runCorrection(DocStore& store, Prompter& prompter, const FailureForm& form,
                   const std::function<void(StoreStatus&)>& correct) {
    StoreStatus st;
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
    prompter.message(failureText(form, st), form.title, form.icon);
    return false;
}

QList<long long> idsOf(DocStore& store, const QString& sql, const QVariantList& values,
                       Prompter& prompter, const FailureForm& form) {
    StoreStatus st;
    QList<long long> ids;
    for (const QVariant& v : store.column(sql, values, st)) ids << v.toLongLong();
    if (!st.ok) prompter.message(failureText(form, st), form.title, form.icon);
    return ids;
}

}  // namespace hal::datamgmt
