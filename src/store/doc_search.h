// The documents of one kind in the selected company and year, as the
// document search lists them: number, date and party, by prefix and number.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace hal {

class Prompter;
class Session;

struct DocSearchRow {
    long long spId = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    QString party;  // the account's name
};

QList<DocSearchRow> searchDocuments(const Session& session, int docId, Prompter& prompter);

}  // namespace hal
