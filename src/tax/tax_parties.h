// What every tax report shows of a document's party and dates: the party's
// name and LST and CST numbers, read once per account of a run, and dates as
// the reports print them.
#pragma once

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

namespace hal {

class Prompter;

namespace tax {

// dd-MMM-yyyy ("05-Apr-2017"); empty for no date.
QString reportDate(const QDate& date);

struct PartyTexts {
    QString name, lst, cst;
};

// Party names and registration numbers of the masters, read once per account.
class PartyBook {
  public:
    PartyBook(const QSqlDatabase& cnMst, Prompter& prompter) : cn_(cnMst), prompter_(prompter) {}
    const PartyTexts& of(long long actId);

  private:
    QSqlDatabase cn_;
    Prompter& prompter_;
    QHash<long long, PartyTexts> cache_;
};

}  // namespace tax
}  // namespace hal
