// The sales and purchase tax registers of "Other Reports": the register
// kinds, the documents each report option selects, the template each kind
// and option runs through, the selection formula and heading handed to the
// report runner, and the OK command's checks in their order.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "printing/print_run.h"

namespace hal {

class Prompter;
class ReportRunner;
class Session;

namespace tax {

// Register kinds: 1 sales and 2 purchase by product lines, 3 sales and 4
// purchase by bills.
enum RegisterKind {
    kRegSalesLines = 1,
    kRegPurchaseLines = 2,
    kRegSalesBills = 3,
    kRegPurchaseBills = 4
};
enum RegisterSide { kSideSales = 1, kSidePurchase = 2 };
// The report options, top to bottom; the purchase side offers the first and
// the last ("Purchase", "Purchase Return").
enum class RegisterOption { Sales, CashMemo, SalesAndCashMemo, SalesReturn };

struct RegisterTaxType {
    QString text;
    QString code;
};
// "All taxes" (no condition), "VAT", "CST", ... "No tax".
const QList<RegisterTaxType>& registerTaxTypes();

inline const QString kRegisterAllAccounts = QStringLiteral("All Account");
inline const QString kInvalidIndicatorMessage = QStringLiteral("Invalid Indicator Passed");
inline const QString kRegisterFileTitle = QStringLiteral("Stock Transfer Out Report ( To File )");

// The names of the sales (SALE) or purchase (PURC) accounts, after "All Account".
QStringList registerAccounts(const Session& session, int side, WriteResult& st);
// The account of that name (trimmed, any letter case); 0 for none.
long long registerAccountId(const Session& session, const QString& name, WriteResult& st);

// The document kinds an option selects on a side.
QList<int> registerDocumentKinds(int side, RegisterOption option);
// The template a kind runs through.
QString registerTemplate(int kind, bool withProducts, bool reverse);

struct TaxRegisterRequest {
    int kind = kRegSalesBills;
    int side = kSideSales;
    RegisterOption option = RegisterOption::Sales;
    QDate from, to;
    long long actId = 0;  // 0: every account
    QString actName = kRegisterAllAccounts;
    int taxType = 0;    // row of registerTaxTypes()
    QString rateText;   // "Tax %age"
    QString taxOnText;  // the second "Tax %age"
    bool withProducts = true;
    bool reverse = false;
    PrintOutput output;
    long long taxRun = 0;  // the TempTax run the reverse templates read
};

// "{Sp.DocDate} >= date( 2017,04,01)and {Sp.DocDate} <= date( 2018,03, 31)".
QString registerDateFormula(const QDate& from, const QDate& to);
QString registerSelectionFormula(const Session& session, const TaxRegisterRequest& request);
// Formula 5, "RptHead='...'"; empty for "Sales && Cash Memo" and "Cash Memo".
QString registerHeading(const TaxRegisterRequest& request);
// Everything the run hands to the report runner.
ReportRunSettings BuildTaxRegisterRun(const Session& session, const TaxRegisterRequest& request);

// What the OK command did with the dates and where the focus goes.
struct TaxRegisterOutcome {
    bool ran = false;
    QDate from, to;  // the pickers' dates after the command
    bool focusFileName = false;
};

// The period of the OK command: both dates fitted into the year (each move
// told), then a start after the end refused ("Invalid Date Entered.", which
// the caller shows) with both dates made today, fitted to the year.
std::optional<UserMessage> CheckTaxRegisterPeriod(const Session& session, QDate& from, QDate& to,
                                                  Prompter& prompter);

// The OK command: both dates fitted into the year (with their messages),
// the period checked ("Invalid Date Entered."; then both dates become today,
// fitted to the year), the file name checked, the reverse lookup when asked
// (through `lookup`, on the request's taxRun), then the run and, for a file,
// where it went. A failed run is told once. It shows its messages itself:
// the lookup may ask its question between the dates' messages and the run's.
TaxRegisterOutcome RunTaxRegister(Session& session, TaxRegisterRequest& request,
                                  ReportRunner& runner, Prompter& prompter,
                                  const std::function<void(TaxRegisterRequest&)>& lookup);

}  // namespace tax
}  // namespace hal
