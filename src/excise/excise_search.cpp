#include "excise/excise_search.h"

#include <QDate>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include "core/session.h"
#include "excise/excise_records.h"
#include "platform/prompter.h"

namespace hal::excise {

QList<DebitEntryPickRow> debitEntryRows(Session& session, Prompter& prompter) {
    QList<DebitEntryPickRow> out;
    QSqlQuery q(session.cnDat2);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("Select Ex1Id, ExDocPref, ExDocNo, ExDocDate from EX1 where ExDocId "
                       "= ? And NewId = ? And OldId = ? Order By Ex1Id"));
    q.addBindValue(kDebitEntryKind);
    q.addBindValue(session.intSelNewId);
    q.addBindValue(session.intSelOldId);
    if (!q.exec()) {
        prompter.message(QStringLiteral("Form Activate ") + q.lastError().text(),
                         QStringLiteral("Information Message"), MsgIcon::Information);
        return out;
    }
    QHash<QString, QString> dates;
    while (q.next()) {
        DebitEntryPickRow r;
        r.ex1Id = q.value(0).toLongLong();
        const QVariant number = q.value(2);
        const QString no = number.isNull() ? QString() : QString::number(number.toLongLong());
        // A year holds a few hundred days: each is read and written once.
        const QString stored = q.value(3).toString().left(10);
        auto shown = dates.find(stored);
        if (shown == dates.end())
            shown = dates.insert(
                stored,
                QDate::fromString(stored, Qt::ISODate).toString(QStringLiteral("dd-MMM-yyyy")));
        r.cells = {q.value(1).toString() + no, *shown, QString::number(r.ex1Id)};
        out << r;
    }
    return out;
}

}  // namespace hal::excise
