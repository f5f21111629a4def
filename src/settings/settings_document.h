// Document settings: per company and document kind, the options that entry
// screens of that kind read when they load (DocSet.Set1, Set2 and Set8), and
// the number of link steps a sales invoice picks information up through
// (LinkStepSN). Readers elsewhere decode the texts with decodeDocSettings.
#pragma once

#include <QChar>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "core/row_writer.h"

namespace hal {
class Session;
}  // namespace hal

namespace hal::settings {

// Kinds with settings of their own, in list order.
struct DocSettingKind {
    QString name;
    int docId;
};
const QList<DocSettingKind>& docSettingKinds();

constexpr int kSalesInvoiceSettingsKind = 161;  // serves 161 and 165
constexpr int kPurchaseOrderKind = 2;
constexpr int kSet1Width = 50;
constexpr int kSet2Width = 44;
constexpr int kSet8Width = 20;

// The state of the document-settings screen, which is what the texts hold.
// Option groups hold the stored character; a null QChar means none chosen.
struct DocSettings {
    bool rateAmount = false;        // 1  chkRateAmt ("2" when clear)
    QChar bomOption;                // 7  '1' required, '0' not, '2' auto pick up
    QChar pendingQty;               // 8  '0' first quantity, '1' second
    bool exciseManual = false;      // 9  chkEx
    bool exciseCompulsory = false;  // 10 chkExCompl, stored inverted
    bool exciseRequired = false;    // 11 chkExReq
    bool grn = false;               // 12 chkGRN
    bool lr = false;                // 13 chkLR
    bool order = false;             // 14 chkOrder
    bool job = false;               // 15 chkJOB
    bool destination = false;       // 16 chkDest
    bool vehicle = false;           // 17 chkVeh
    bool transport = false;         // 18 chkTRPT
    bool taxMessage = false;        // 19 chkTaxMsg
    bool noConsignee = false;       // 20 chkCustNot, stored inverted
    bool addColumn = false;         // 21 chkAddCol
    QChar addColumnMethod;          // 22 '1'..'5'
    QString columnHeading;          // 23-39 txtColHead
    bool roundExcise = false;       // 45 chkExRound
    QString taxDecimals;            // 46 txtDecTax, as typed
    bool noDocNumber = false;       // 47 chkDocNo
    bool columnInExcise = true;     // 48 chkColForEx, stored inverted
    bool columnInTax = true;        // 49 chkColInTax, stored inverted
    bool exciseOnMRP = false;       // 50 chkExMRP

    QString mrpPercent;            // Set2 1-5 txtExMRP, as typed
    bool exciseOnPacking = false;  // Set2 6 chkExOnPack
    int cess1Method = -1;          // Set2 7: 0, 1, 2; -1 none
    int cess2Method = -1;          // Set2 8
    QString taxOnAmount;           // Set2 9-13 txtTaxOn, as typed
    QString exciseExemptUpto;      // Set2 14-18 txtExExempt, as typed

    QString jobName;  // Set8 1-10 txtJobName
    QString colour;   // Set8 11-20 txtColor
};

// What Show does with the stored texts of a kind: each position sets its
// control, and values outside a control's list leave it as it was.
void applyStoredSet1(const QString& set1, int docId, DocSettings& s);
void applyStoredSet2(const QString& set2, DocSettings& s);
void applyStoredSet8(const QString& set8, DocSettings& s);
// A kind's settings as its entry screens see them.
DocSettings decodeDocSettings(const QString& set1, const QString& set2, const QString& set8,
                              int docId);

// The texts a save stores; each writes every one of its positions.
QString makeSet1(const DocSettings& s);
QString makeSet2(const DocSettings& s);
QString makeSet8(const DocSettings& s);

// The tax-on amount and the excise exemption of Set2. Positions 9-13 and
// 14-18 hold them cut to five characters; the whole figure follows at 19-31
// and 32-44, and is read from there when present.
double taxOnAmountOf(const QString& set2);
double exciseExemptUptoOf(const QString& set2);
// The text the screen shows for them.
QString taxOnAmountText(const QString& set2);
QString exciseExemptUptoText(const QString& set2);

struct DocSetTexts {
    bool stored = false;
    QString set1, set2, set8;
};
// The first DocSet row of the company and kind. A failed read fails st and
// gives an empty row.
DocSetTexts readDocSetTexts(const QSqlDatabase& cnSet, int company, int docId, WriteResult& st);
// The link steps of a kind, 0 when none are stored or the read failed (st
// failing). docType "1" a document, "2" an order.
int readLinkSteps(const QSqlDatabase& cnSet, int company, int docId, WriteResult& st,
                  const QString& docType = QStringLiteral("1"));

// True for the kinds whose link steps this screen keeps (161 and 165).
bool keepsLinkSteps(int docId);

inline const QString kDocSettingsSavedMessage = QStringLiteral("Saved settings");
inline const QString kNoDocumentChosenMessage = QStringLiteral("Please select document.");

// Stores the kind's DocSet row in one transaction and, for the sales invoice
// kinds only, the link steps in a second. linkSteps is the number typed. A
// failure is the result's, in the form the screen tells it; a save that went
// through carries "Saved settings" as its note.
WriteResult saveDocSettings(const Session& session, int docId, const DocSettings& s,
                            const QString& linkSteps);

}  // namespace hal::settings
