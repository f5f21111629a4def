// The document registers: the documents of one kind in a period, listed by
// date, by party, by product, by party and product or as a summary, and the
// sales register. A register fills no work table: its run hands the report
// template a selection formula over the year's document headers (SP) and
// lines (SPDet), the company heading and a title, and the template reads and
// groups the documents itself.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "platform/database.h"
#include "platform/prompter.h"
#include "printing/print_run.h"

namespace hal {

class Session;

enum class RegisterScreen {
    DateWise,
    PartyWise,
    ProductWise,
    Summary,
    PartyProductWise,
    ProductPartyWise
};

// The families of registers on those screens: the documents of a kind, the
// receipt-note lines with a rejected quantity (Qty2 above 0), and the sales
// (kind 1) and purchase (kind 2) orders of SPOrd.
enum class RegisterFamily { Documents, Rejections, Orders };

// The window of each register ("RptVOKDatewise", "RptRejDatewise",
// "RptSODatewise", ...); empty for a screen the family has not.
QString RegisterFormName(RegisterScreen screen, RegisterFamily family = RegisterFamily::Documents);

// How a register is opened: the menu item (empty for the sales commercial
// menu's), the kind it sets (0 for the sales items, whose kind comes from the
// company's entry form for "mnuSal1") and the caption.
struct RegisterOpening {
    QString menuItem;
    int kind = 0;
    RegisterScreen screen = RegisterScreen::DateWise;
    QString caption;
    RegisterFamily family = RegisterFamily::Documents;
};
// The openings of one family (the document registers by default).
const QList<RegisterOpening>& RegisterOpenings(RegisterFamily family = RegisterFamily::Documents);
// The opening of a kind on a screen; nothing when no menu opens it. The
// caption of an order register is the window's own, chosen by its kind.
std::optional<RegisterOpening> RegisterOpeningOf(int kind, RegisterScreen screen,
                                                 RegisterFamily family = RegisterFamily::Documents);

inline constexpr int kSalesCommercialKind = 259;

// The name of a kind in a register's title; empty for a kind the screen
// does not name.
QString RegisterKindName(int kind, RegisterScreen screen);

// The template of a kind on a screen; empty when the screen has none for it.
// `customised` chooses the date-wise sales template, `byDocNumbers` the
// summary's sales template arranged by document numbers.
QString RegisterTemplate(int kind, RegisterScreen screen, bool customised = false,
                         bool byDocNumbers = false);
// The template of an order kind (1 sales, 2 purchase) on a screen; empty for
// another kind or screen.
QString OrderRegisterTemplate(int kind, RegisterScreen screen);

// What one Ok of a register asks.
struct RegisterRequest {
    RegisterScreen screen = RegisterScreen::DateWise;
    RegisterFamily family = RegisterFamily::Documents;
    int kind = 0;
    QDate from, to;
    // The chosen party (0: all): on the date-wise screen only for kinds 179
    // and 180 (the document's party), on the summary the customer of the
    // document, on the party screens the party.
    long long partyId = 0;
    QString partyName;
    long long productId = 0;  // the product screens; 0: all
    bool customised = false;
    bool byDocNumbers = false;
    PrintOutput output;
};

// The period part of the selection formula as the screen writes it: the
// date-wise and summary screens in one form, the party and product screens
// in the other.
QString RegisterPeriodFormula(const Session& session, RegisterScreen screen, int kind,
                              const QDate& from, const QDate& to);

// Everything one run hands to the report runner: the template in the data
// folder, the selection formula with the screen's own condition (ids as
// numbers only), the destination, the heading in slots 1 to 6, the title in
// slot 7 and the data files (the year file in 0 and 1, the masters in 2 to 5,
// and in 6 and 7 for the sales and purchase kinds 165 and 170). A rejection
// register reads only the lines whose rejected quantity is above 0; an order
// register reads SPOrd and SPOrdDet, the masters in 2 to 4.
ReportRunSettings RegisterReportRun(const Session& session, const RegisterRequest& request);

// "date(yyyy,mm,dd)": a day in a selection formula, month and day with two
// digits.
QString RegisterFormulaDate(const QDate& date);

// The kind a sales register runs for: a sales item opened while the company
// had chosen no entry form holds kind 0; Ok asks the setting again, which
// tells the user when there is still none (a note of `told`, as a failed read
// is). 0: nothing may run.
int RegisterRunKind(const Session& session, int kind, WriteResult& told);

// How a failed run is told: description, number and source under
// "Informative message".
QString RegisterFailureText(const ReportError& e, const ReportRunSettings& run);

// The checks of a register's Ok.
inline const QString kOutOfYearText = QStringLiteral("Out of financial year.");
inline const QString kFromAfterToRegisterText =
    QStringLiteral("From Date Should not be Greater than To Date");
inline const QString kSelectPartyText = QStringLiteral("Please Select the Party.");
inline const QString kSelectProductText = QStringLiteral("Please Select the product.");
inline const QString kPartyNotFoundText = QStringLiteral("Party Name does not found");
inline const QString kProductNotFoundText = QStringLiteral("Product Name doesn't found");

// The date-wise, party-wise and product-wise check: either date outside
// the selected year ("Out of financial year."), or the start after the end
// (a message without title); a date outside the year names the window's
// date at fault (dtpStartDate or dtpEndDate) for the focus, a reversed
// period names none.
std::optional<Refusal> CheckRegisterPeriod(const Session& session, const QDate& from,
                                           const QDate& to);

// An entry of a register's list: the name, with the id behind it.
struct RegisterChoice {
    long long id = 0;
    QString name;
};
// Every account of the company by name. When the read fails the list is
// left short and, when asked, *failure holds the database's error.
QList<RegisterChoice> RegisterAccounts(const Session& session,
                                       std::optional<DbError>* failure = nullptr);
// The accounts of the party group types (assets, employees, parties, cash,
// liabilities) by name.
QList<RegisterChoice> RegisterPartyAccounts(const Session& session);
// The company's products by name.
QList<RegisterChoice> RegisterProducts(const Session& session);
// The account or product of the company whose name, trimmed and in
// capitals, is the text so treated; 0 when there is none. Any account is
// found, whatever its group.
long long FindRegisterParty(const Session& session, const QString& text);
long long FindRegisterProduct(const Session& session, const QString& text);

// The sales register: the sales invoices (kind 165) of a period, of one
// party (partyId above 0) or all, through "RptSalReg.rpt".
inline const QString kSalesRegisterTemplate = QStringLiteral("RptSalReg.rpt");
ReportRunSettings SalesRegisterReportRun(const Session& session, const QDate& from, const QDate& to,
                                         long long partyId, const PrintOutput& output);
// "Following file is missing." and the template for a missing template,
// else "(Printing) " with the description, number and source.
QString SalesRegisterFailureText(const ReportError& e, const ReportRunSettings& run);

}  // namespace hal
