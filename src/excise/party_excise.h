// Party-wise excise on MRP: per party the percentage of the MRP on which
// excise is charged, from a date on. Every change is a new dated PrtyWEx
// row, so that earlier bills keep the percentage of their date.
#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include "platform/money.h"

namespace hal {
class Session;
struct WriteResult;
}  // namespace hal

namespace hal::excise {

struct PartyExcise {
    long long actId = 0;
    QString name;
    Money percent;  // the percentage, to two decimals
};

// The account groups (name, id) in their order.
QList<QPair<QString, long long>> accountGroups(const Session& session, WriteResult& st);

// The company's accounts of the group with the percentage in force on the
// day (0.00 without a definition, or when it cannot be read: a note of st).
QList<PartyExcise> ShowPartyDefinitions(const Session& session, long long groupId, const QDate& day,
                                        WriteResult& st);

// In one transaction of the masters: a row dated `day` for every party
// without a definition in force on the day or whose percentage in force
// differs from the one given (one that cannot be read counts none, a note
// of the result). The number of rows added in *added.
WriteResult SavePartyDefinitions(const Session& session, const QDate& day,
                                 const QList<PartyExcise>& parties, int* added = nullptr);

// The dates definitions were made from, each once.
QList<QDate> ListDefinitionDates(const Session& session, WriteResult& st);

}  // namespace hal::excise
