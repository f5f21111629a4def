// Carrying the end of the selected financial year into the company's next
// year: closing balances of balance-sheet accounts become opening balances
// (OpBal), closing store stock becomes opening stock (OpStk), and still
// pending link offers become offers of the next year (LnkNew1/LnkNew2).
//
// Each operation reads the selected year first, with any message shown
// then, and writes afterwards in one transaction on the next year's file,
// during which nothing waits for the user. A failing write takes back the
// whole operation; the operation hands back "(Updating ...) " with the error
// for the screen to show.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "core/setup_places.h"
#include "platform/write_result.h"

namespace hal {

class Prompter;
class Session;
struct DbError;

namespace yearend {

// Generate: right after the next year was made; Update: refreshing a next
// year made earlier, where rows whose source became 0 are removed and the
// figures are rounded to two decimals.
enum class CarryMode { Generate, Update };

// The source of the rate of carried stock, numbered as the screens' options.
enum class RateSource {
    LastPurchase = 0,
    LastSales = 1,
    MasterPurchase = 2,
    MasterSales = 3,
    RevisedPurchase = 4,
    PurchaseOrder = 5,   // Update only
    WeightedAverage = 6  // Update only
};

// The next year of the selected one: the company's year that starts on the
// day after the selected year's end (of several, the lowest id).
struct NextYear {
    int oldId = 0;
    QDate from;    // its first day
    QString path;  // its data file, inside the data folder
};

inline const QString kNoNextYearMessage =
    QStringLiteral("You had not yet generated next year.\nGo to menu '") +
    setup::generateYear().path() + QStringLiteral("' and generate next year & proceed");

// The next year with its file; nothing (st says why) when there is no such
// year, its file name is not a file of the data folder, or the file is
// missing.
std::optional<NextYear> FindNextYearFile(const Session& session, CarryMode mode, WriteResult& st);

// What a long operation tells the screen as it goes; every call may be left
// out.
class CarryFeedback {
  public:
    virtual ~CarryFeedback() = default;
    virtual void progressStart(int maximum) { (void)maximum; }
    virtual void progressStep() {}
    // The offers of one link definition.
    virtual void subProgressStart(int maximum) { (void)maximum; }
    virtual void subProgressStep() {}
    virtual void definitionName(const QString& name) { (void)name; }
    // The operation's closing line.
    virtual void closingLine(const QString& line) { (void)line; }
};

// The carries hand back what they told on the way (in Update mode how many
// rows will be carried; a stock or a rate that could not be read, which
// counts 0), then their failure, for the screen to show once.
WriteResult CarryAccountBalances(Session& session, const NextYear& next, CarryMode mode,
                                 CarryFeedback* feedback = nullptr);
WriteResult CarryProductStock(Session& session, const NextYear& next, CarryMode mode,
                              RateSource source, CarryFeedback* feedback = nullptr);
WriteResult CarryOpenLinks(Session& session, const NextYear& next, CarryMode mode,
                           CarryFeedback* feedback = nullptr);

// The carry does not book the year's profit or loss: the next year's opening
// balances then do not add up to zero. A note that says by how much, and
// where the clerk books it; nothing when they add up. A read that fails is
// told instead.
WriteResult OpeningDifference(const Session& session, const NextYear& next);
QString openingDifferenceMessage(const QString& difference);

// The landed cost per unit of the product's last purchase line of the listed
// kinds up to `date` in the selected year: the line's quantity times rate less
// its discounts, less the header's discount, plus its sales tax, turnover
// tax and other additions, less other deductions (each a percentage rate of
// the header), and in Update mode plus its surcharge rate; divided by the
// quantity. 0 without such a line or with a quantity of 0.
double GetRevisedPurchaseRate(const Session& session, const QDate& date, long long prdId,
                              const QString& kinds, CarryMode mode, WriteResult& st);

// The labels of the operations' failures.
inline const QString kAccountsLabel = QStringLiteral("(Updating Accounts bal) ");
inline const QString kStockLabel = QStringLiteral("(Updating stock) ");
inline const QString kLinksLabel = QStringLiteral("(Updating links) ");

}  // namespace yearend
}  // namespace hal
