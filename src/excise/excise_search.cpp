#include "excise/excise_search.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <charconv>

#include "core/session.h"
#include "excise/excise_records.h"
#include "platform/prompter.h"
#include "platform/raw_rows.h"

namespace hal::excise {

QList<DebitEntryPickRow> debitEntryRows(Session& session, WriteResult& st) {
    QList<DebitEntryPickRow> out;
    // A whole year's entries: stepped straight through SQLite.
    RawRows q(session.cnDat2,
              QStringLiteral("Select Ex1Id, ExDocPref, ExDocNo, ExDocDate from EX1 where ExDocId "
                             "= ? And NewId = ? And OldId = ? Order By Ex1Id"),
              {kDebitEntryKind, session.intSelNewId, session.intSelOldId});
    // A year holds a few hundred days: each is formatted once, and entries
    // in a row mostly share the day of the one before.
    QHash<QString, QString> dates;
    QString lastStored, lastShown;
    bool anyDay = false;
    while (q.next()) {
        DebitEntryPickRow r;
        r.ex1Id = q.int64(0);
        // Prefix and number in one string, with no string for the number.
        char digits[24];
        const char* end = digits;
        if (!q.isNull(2)) end = std::to_chars(digits, digits + sizeof digits, q.int64(2)).ptr;
        const QString prefix = q.text(1);
        QString no(prefix.size() + (end - digits), Qt::Uninitialized);
        std::copy(prefix.cbegin(), prefix.cend(), no.begin());
        std::copy(static_cast<const char*>(digits), end, no.begin() + prefix.size());
        const QLatin1StringView stored = q.latin1(3).left(10);
        if (!anyDay || lastStored != stored) {
            anyDay = true;
            lastStored = stored;
            auto shown = dates.find(lastStored);
            if (shown == dates.end())
                shown = dates.insert(lastStored, QDate::fromString(lastStored, Qt::ISODate)
                                                     .toString(QStringLiteral("dd-MMM-yyyy")));
            lastShown = *shown;
        }
        r.cells = {no, lastShown, QString::number(r.ex1Id)};
        out.append(std::move(r));
    }
    if (!q.ok())
        st.fail(UserMessage{QStringLiteral("Form Activate ") + QString::number(q.error().number) +
                                QLatin1Char(' ') + q.error().description,
                            QStringLiteral("Information Message"), MsgIcon::Information});
    return out;
}

}  // namespace hal::excise
