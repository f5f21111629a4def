// A product's dated rate entries (PrtyWRate: one general line and any party
// lines per date) and dated tax entries (PrdTax: one row per catalogue tax
// per date), as the rate and tax screens read, replace and delete them.
// Each date is replaced whole: its old rows go and the screen's rows come in
// under new keys, in one transaction, so a failed save keeps the old rows.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "core/row_writer.h"
#include "platform/prompter.h"

namespace hal {

class Session;

// The two kinds of dated entries of a product.
enum class DatedEntries { Rates, Taxes };

// The dates on which the product has entries of that kind, each once,
// earliest first.
QList<QDate> EntryDates(const Session& session, DatedEntries kind, long long prdId);
// True when the product has entries of that kind on the date; false, with
// st failed, when they cannot be read.
bool HasEntriesOn(const Session& session, DatedEntries kind, long long prdId, const QDate& date,
                  WriteResult& st);

// The text of a rate box or rate cell once it is left: the number the text
// starts with, with `decimals` decimals (two when decimals is 0 or below).
QString FormatRateText(const QString& text, int decimals);

// --- rate entries

// The decimals of the product's purchase, sales and abatement rates: the 4th
// character of its PrdExt1 (0 when it has none). These three hand a failed
// read's report back in st.
int RateDecimals(const Session& session, long long prdId, WriteResult& st);
// The number in one character (1 the first) of the product's PrdExt1; 0
// when it has none there or it is no digit.
int PrdExt1Digit(const QSqlDatabase& cnMst, long long prdId, int position, WriteResult& st);
QString ProductNameOf(const Session& session, long long prdId, WriteResult& st);

// An account of the company as the party grid shows it.
struct PartyRef {
    long long actId = 0;
    QString code;  // ActUsrCode1
    QString name;  // ActName
};
// Every account of the company, by name.
QList<PartyRef> CompanyParties(const Session& session);
// By trimmed code or name in any letter case; nothing when none matches.
std::optional<PartyRef> FindPartyByCode(const Session& session, const QString& code);
std::optional<PartyRef> FindPartyByName(const Session& session, const QString& name);

struct GeneralRate {
    double purRate = 0;
    double salRate = 0;
    double mrp = 0;
    double abatementRate = 0;
};

// A party line of the grid; actId 0 when no party has been chosen.
struct PartyRate {
    PartyRef party;
    double purRate = 0;
    double salRate = 0;
    bool hasRate = false;  // a rate was typed on the line
};

struct RateEntries {
    std::optional<GeneralRate> general;
    QList<PartyRate> parties;  // in the order they are stored
};
RateEntries ReadRateEntries(const Session& session, long long prdId, const QDate& date);

inline const QString kPartyFirstMessage = QStringLiteral("Please select the party first.");
inline const QString kNoPartyCodeMessage = QStringLiteral("There is no party with this code!");

// The party lines a save keeps: lines without a party and without a rate are
// dropped. *refusedLine gets the index (in `lines`) of the first line that
// holds a rate but no party, else -1; then nothing may be saved.
QList<PartyRate> PartyLinesToSave(const QList<PartyRate>& lines, int* refusedLine);

// Replaces the product's rate entries of the date by the general line and
// the party lines (each party line carries the general MRP). A line without
// a party is refused with kPartyFirstMessage and nothing is written.
WriteResult SaveRates(Session& session, long long prdId, const QDate& date,
                      const GeneralRate& general, const QList<PartyRate>& parties);

// --- tax entries

struct TaxLine {
    long long taxId = 0;
    QString name;
    QString rate = QStringLiteral("0");  // the grid's texts: two decimals, "0" when none
    QString value = QStringLiteral("0");
};
// Every tax of the catalogue with rate and value "0".
QList<TaxLine> CatalogueTaxLines(const Session& session);
// Every tax of the catalogue with the product's rate and value of the date.
QList<TaxLine> ReadTaxLines(const Session& session, long long prdId, const QDate& date);

// A rate (column 2) or value (column 3) typed on a tax line: an empty text
// changes nothing; otherwise the cell takes the number with two decimals and
// a number above 0 sets the other cell to "0".
void EnterTaxCell(TaxLine& line, int column, const QString& typed);

// Replaces the product's tax entries of the date by one row per line.
WriteResult SaveTaxes(Session& session, long long prdId, const QDate& date,
                      const QList<TaxLine>& lines);

// --- both

// Deletes every entry of the product on the date.
WriteResult DeleteEntriesOn(Session& session, DatedEntries kind, long long prdId,
                            const QDate& date);

// How a failed save or delete of dated entries is told: a busy or locked
// file with the network-conflict message, anything else with the error and
// the advice to save again later.
UserMessage DatedSaveFailure(const WriteResult& result);

}  // namespace hal
