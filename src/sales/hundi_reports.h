// The hundi prints: one stored hundi through the letter to the financer,
// the letter to the party or its invoice detail, and the report of the
// hundis of a period, hundi-wise or bill-wise. Each is built as the run the
// report runner is handed.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "platform/prompter.h"
#include "printing/print_run.h"

namespace hal {
class Session;
}

namespace hal::sales {

// RptHundiInv.intDecideReport.
enum class HundiPrint { FinanceLetter = 1, PartyLetter = 2, InvoiceDetail = 3 };

// The hundi as the entry screen names it when OK is pressed.
struct HundiPrintChoice {
    int decideReport = 0;
    long long partyId = 0;
    QString prefix;  // as typed
    QString docNo;   // as typed
};

// The run of RptHundiInv's OK: a file without a name stops with its
// message; a print kind other than 1 to 3 runs nothing.
PrintRun HundiPrintRun(const Session& session, const HundiPrintChoice& choice,
                       const PrintOutput& output);

// --- the report of a period

// The period checks, in their order.
std::optional<Refusal> CheckHundiReportDates(const Session& session, const QDate& from,
                                             const QDate& to);

// "date( 2018,04,01)": a year with one leading blank; a month or day below
// ten with its leading zero, from ten on with one leading blank.
QString hundiFormulaDate(const QDate& date);
QString HundiReportSelection(const Session& session, const QDate& from, const QDate& to);

struct HundiReportChoice {
    QDate from, to;
    bool billWise = false;
    bool printer = false;  // else the screen
};
ReportRunSettings HundiReportSettings(const Session& session, const HundiReportChoice& choice);

}  // namespace hal::sales
