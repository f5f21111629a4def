// The company's preferences: the one-character options of NewMst.NewRes1 and
// NewRes2, the consumption and quality-check options of SysSet.Set1, the
// text-mode printer and local folder (PrintSet) and the fixed heading lines
// per document kind (RptHead). Screens and routines that read one of these
// options decode it here.
#pragma once

#include <QChar>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/row_writer.h"
#include "printing/print_settings.h"

namespace hal {
class Session;
}  // namespace hal

namespace hal::settings {

// Positions of NewMst.NewRes1.
namespace newres1 {
constexpr int kProductCodeLocked = 1;
constexpr int kNumberControl = 2;
constexpr int kPurchaseRateUpdate = 3;
constexpr int kRoundingStep = 4;
constexpr int kRoundingStyle = 5;
constexpr int kDuplicatesRefused = 7;
constexpr int kStockControl = 8;
constexpr int kSalesRateSource = 18;
constexpr int kIssueQtyControl = 19;
constexpr int kTaxesFromMaster = 25;
constexpr int kTaxCalculation = 34;
constexpr int kRateProtection = 36;
constexpr int kProductsOtherThanSO = 37;
// The length a save extends a shorter text to.
constexpr int kSavedLength = 37;
}  // namespace newres1

// Positions of NewMst.NewRes2. 1-15 belonged to a password kept in the clear;
// they are written blank.
namespace newres2 {
constexpr int kBlankPart = 15;
constexpr int kPaddedLength = 17;
constexpr int kLabelPrinting = 19;
constexpr int kProductSelection = 32;
}  // namespace newres2

// Option groups hold the character stored for the chosen option; a null QChar
// means that no option of the group is chosen (the save then leaves the
// position as it was).
struct CompanyPreferences {
    bool productCodeEditable = true;       // ChPrdCode
    bool numberControl = false;            // ChEnbNoCtrl
    bool purchaseRateUpdate = false;       // ChkPurRate
    int roundingStep = 0;                  // 0 none; 1 "5 Paise" .. 6 "1 Rupee"
    int roundingStyle = 0;                 // 0 none; 1 full, 2 half
    bool duplicatesInOpeningStock = true;  // ChDupPrd
    QChar stockControl;                    // '0' allow negative, '1' refuse, '2' ask
    QChar salesRateSource;         // '5' master, '7' sales order, '8' links, 'B' party's latest
    QChar issueQtyControl;         // '1' ask, '2' allow, '3' refuse
    bool taxesFromMaster = false;  // chkTaxMst
    QChar taxCalculation;          // '0' on total, '1' on percentage
    QChar rateProtection;          // '1' protected by password, '0' not
    QChar productsOtherThanSO;     // '0' allowed, '1' refused
    QChar productSelection;        // NewRes2: '1' by code, '0' by name
};

CompanyPreferences decodePreferences(const QString& newRes1, const QString& newRes2);
// The texts a save stores, from the stored texts and the chosen options.
QString encodeNewRes1(const QString& stored, const CompanyPreferences& p);
QString encodeNewRes2(const QString& stored, const CompanyPreferences& p);

// The stock-control mode of NewRes1 position 8 (0 allow, 1 refuse, 2 ask).
int stockControlMode(const QString& newRes1);

// SysSet.Set1.
struct SystemSettings {
    int consumeMode = 0;      // 0 none; 1 manual, 2 consume by document, 3 consume and receive
    int consumeDocument = 0;  // 0 none; 1 sales invoice, 2 GDN - Sales, 3 GDN - Chargeable,
                              // 4 receipt from production (mode 2 only)
    bool qcInReceipt = false;
    bool qcInProduction = false;
    bool autoByProduct = false;
};

SystemSettings decodeSysSet1(const QString& set1);
// The stored text with positions 1-6 replaced; nothing when a consuming mode
// has no document chosen.
std::optional<QString> encodeSysSet1(const QString& stored, const SystemSettings& s);

// PrintSet: the printer name and local folder exactly as typed. They reach
// the print delivery as one argument and one path, never through a shell.
// The print routines read the same row through the same reader.
using PrintSettings = PrintSetRow;

// --- readers for the screens and routines of the company
// A failed read fails st with the library's report and gives the value as
// when nothing is stored.
QString readNewRes1(const QSqlDatabase& cnSys, int company, WriteResult& st);
// Character 8 or 9 of the company's NewRes1 (an empty text for another
// position or a shorter text); "E" with st failing when the company has no
// row, or after a failed read.
QString GetCompOptChar(const QSqlDatabase& cnSys, int company, int position, WriteResult& st);
inline const QString kCompanyNotFound =
    QStringLiteral("The requested company information can not be retrieved. (LibFun01/20)");
inline const QString kCompanyNotFoundTitle = QStringLiteral("Internal working error");
// How the label buttons of the entry screens print (NewRes2 position 19):
// 0 through the label dialog, 1 at once; 0 when the company or the digit is
// missing.
int readLabelPrintMode(const QSqlDatabase& cnSys, int company, WriteResult& st);
CompanyPreferences readCompanyPreferences(const QSqlDatabase& cnSys, int company, WriteResult& st);
// The first SysSet row of the company with the location of the session.
QString readSysSet1(const QSqlDatabase& cnSet, int company, int locId, WriteResult& st);
// The first SysSet row of the company, whatever its location (as the entry
// screens read it).
QString readCompanySysSet1(const QSqlDatabase& cnSet, int company, WriteResult& st);
// A failed read is a note of st (the print routines' reader), the row empty.
PrintSettings readPrintSettings(const QSqlDatabase& cnSet, int company, WriteResult& st);
// The five heading lines of a kind; five empty lines when none are stored.
QStringList readFixedHeading(const QSqlDatabase& cnSet, int company, int docId, WriteResult& st);

// --- the preferences screen's save
struct PreferencesInput {
    CompanyPreferences prefs;
    SystemSettings system;
    QString printerName;   // the text of the printer list; empty when none chosen
    QString localFolder;   // as typed
    int headingDocId = 0;  // 0: no document chosen for the fixed heading
    QStringList headingLines;
};

// NoConsumptionDocument: an automatic consumption mode (2 or 3) with no
// document chosen to trigger it.
enum class PreferencesCheck {
    Ok,
    NoPrinter,
    NoRoundingStyle,
    PrinterNameHasSpaces,
    NoConsumptionDocument
};
PreferencesCheck validatePreferences(const PreferencesInput& in);
// The message of a failed check. saveCompanyPreferences runs the checks
// again and stores nothing when one fails.
QString preferencesCheckMessage(PreferencesCheck check);
inline const QString kPreferencesCheckTitle = QStringLiteral("Message");
inline const QString kNoConsumptionDocumentMessage = QStringLiteral(
    "Select the document on which raw material is consumed automatically (tab \"Systems-1\"), "
    "or choose \"1. Manual system\".");

inline const QString kPreferencesSavedMessage = QStringLiteral("Settings Saved");
inline const QString kPreferencesSavedTitle = QStringLiteral("Product Master Settings");
inline const QString kPreferencesFailureTitle = QStringLiteral("Notable message");

// Creates the local folder when it is missing, then stores everything in two
// transactions (the system database through sysDb, the company settings
// through session.cnSet). Any failure rolls both back and is the result's
// failure, in the form the preferences screen tells it; a save that went
// through carries "Settings Saved" as its note. Run validatePreferences first.
WriteResult saveCompanyPreferences(const Session& session, const QSqlDatabase& sysDb,
                                   const PreferencesInput& in);

}  // namespace hal::settings
