/*
 * Opens the company's settings file on a connection named afresh for each call, has one RowWriter
 * write the year's first entry form choices, and commits only while st still holds no failure.
 */
#include "company/new_company_settings.h"

#include <QAtomicInt>

#include "company/entry_form_setting.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "platform/database.h"

namespace hal {

bool WriteNewCompanySettings(Session& session, int newId, int oldId, WriteResult& st) {
    static QAtomicInt counter;
    const QString name = session.connectionName(
        QStringLiteral("NewCompanySettings%1").arg(counter.fetchAndAddRelaxed(1)));
    {
        QSqlDatabase db =
            openDatabase(name, session.pathOf(files::companySettings(newId)), OpenMode::MustExist);
        Transaction t(db);
        if (!t.active()) {
            st.fail(t.error());
        } else {
            {
                RowWriter w(db);
                entryform::StoreFirstFormChoices(w, session.cnDatSet, newId, oldId, st);
            }
            if (st && !t.commit()) st.fail(t.error());
        }
    }
    // The block above has ended, so db and the transaction are already gone when their connection
    // is closed.
    closeDatabase(name);
    return st.ok;
}

}  // namespace hal
