// What every tax report shares: the document kinds of each transaction
// option, the conditions of its line query and the count its progress bar
// takes, the party's name and LST and CST numbers, read once per account of
// a run, and dates as the reports print them.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include "platform/write_result.h"

namespace hal {

class Session;

namespace tax {

// Each report has its own kinds per option: the summary's lists carry the
// GST kinds (and the RG-1 listing takes the sales invoices alone), the
// detail's sales carry the cash-customer bills of kind 263. The VAT
// computation counts the trade kinds alone, and its sales returns leave out
// kind 142, which its sales list holds.
enum class KindSet { Summary, Rg1, Detail, Custom, Vat };
QList<int> documentKinds(int optType, KindSet set);

// "S.SPId = D.SPId AND" the period on dateColumn, the kinds, the company and
// the year, with their values appended.
QString linesWhere(const Session& session, const QString& dateColumn, const QDate& from,
                   const QDate& to, const QList<int>& kinds, QVariantList* values);
// A fill that failed: "(Populating) ", the error number and description.
UserMessage fillFailure(int number, const QString& description);
// The documents that have a line meeting the conditions, for a progress bar
// (a failed count is a note of `notes`, and the bar takes 1).
int countDocuments(const Session& session, const QString& where, const QVariantList& values,
                   WriteResult& notes);

// dd-MMM-yyyy ("05-Apr-2017"); empty for no date.
QString reportDate(const QDate& date);

struct PartyTexts {
    QString name, lst, cst;
};

// Party names and registration numbers of the masters, read once per account.
class PartyBook {
  public:
    // A read that fails is a note of `notes` and reads as "".
    PartyBook(const QSqlDatabase& cnMst, WriteResult& notes) : cn_(cnMst), notes_(notes) {}
    const PartyTexts& of(long long actId);

  private:
    QSqlDatabase cn_;
    WriteResult& notes_;
    QHash<long long, PartyTexts> cache_;
};

}  // namespace tax
}  // namespace hal
