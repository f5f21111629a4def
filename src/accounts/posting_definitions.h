// Posting definitions: for one document kind and from one effective day on,
// the ledger account that each kind of amount of a bill (discount, the taxes,
// the GST parts, the charges, insurance) is posted to. One definition header (TaxSet1) per
// company, year, kind and day; one row (TaxSet2) per kind of amount. Every
// reader of a bill's postings finds its accounts through accountsInForce.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

#include "core/row_writer.h"

namespace hal {

constexpr int kSalesInvoiceKind = 165;
constexpr int kPurchaseInvoiceKind = 170;
// The excise-trading purchase voucher and sales invoice, which the
// definition screen offers beside the two bills.
constexpr int kExcisePurchaseVoucherKind = 1;
constexpr int kExciseSalesInvoiceKind = 2;
// Whether a bill of the kind saved with no definition in force asks first:
// the sales invoice and the purchase. Every other kind goes on unasked.
bool isDefinableKind(int docId);

// The kinds of amount, in the order of the definition screen and its save.
enum class PostingKind {
    VAT,
    CST,
    LST,
    RST,
    Discount,
    TOT,
    Surcharge,
    AddOther,
    LessOther,
    ServiceTax,
    Excise,
    EduCess,
    HECess,
    Insurance,
    CGST,
    SGST,
    IGST,
    GSTCess,
};
constexpr int kPostingKindCount = 18;

struct PostingKindInfo {
    PostingKind kind;
    const char* listName;  // the account list of the definition screen
    const char* label;
    int valType;           // TaxSet2.ValType
    const char* sTaxType;  // TaxSet2.STaxType ("" unless ValType is 2)
};

// The kinds in screen order. Service tax is ValType 2 with tax type "5" and
// insurance ValType 7, on the screen and for every reader alike; the GST
// parts are ValType 2 with tax types "16" (CGST) to "19" (GST cess).
const std::array<PostingKindInfo, kPostingKindCount>& postingKinds();
const PostingKindInfo& postingKindInfo(PostingKind kind);

// One account per kind; 0: the kind has no account.
struct PostingAccounts {
    std::array<long long, kPostingKindCount> ids{};
    long long operator[](PostingKind k) const { return ids[size_t(k)]; }
    long long& operator[](PostingKind k) { return ids[size_t(k)]; }
    bool any() const;
};

// A stored definition with the kinds it holds a row for.
struct PostingDefinition {
    long long id = 0;  // TaxSet1Id
    int docId = 0;
    QDate taxDt;
    std::array<std::optional<long long>, kPostingKindCount> rows{};
};

// The definition in force for a bill of kind docId dated `date`: the one of
// the company and year with the latest effective day on or before the bill's
// day; 0 when there is none. A failed read gives 0 and fails st.
long long definitionInForce(const QSqlDatabase& cnSet, int newId, int oldId, int docId,
                            const QDate& date, WriteResult& st);
// The accounts of a definition (all 0 for id 0).
PostingAccounts accountsOf(const QSqlDatabase& cnSet, long long taxSet1Id, WriteResult& st);
// The accounts a bill posts to: those of the definition in force on its day,
// with the GST accounts lent as lendGstAccounts lends them.
PostingAccounts accountsInForce(const QSqlDatabase& cnSet, int newId, int oldId, int docId,
                                const QDate& date, WriteResult& st);

// The kind whose definition lends its GST accounts to a kind that Accounts
// Posting Setting cannot define: the sales invoice's to the labour-charge
// (228) and commercial (259) invoices; 0 for any other kind.
int gstLenderKind(int docId);
// Each GST part (CGST, SGST, IGST, GST cess) that `accounts` of a bill of
// kind docId leave without an account takes the account of the lender's
// definition in force on the bill's day, so that output GST never stays
// inside Sales unseen. The other kinds keep their own definition's accounts
// alone. A failed read fails st and lends nothing.
void lendGstAccounts(const QSqlDatabase& cnSet, int newId, int oldId, int docId, const QDate& date,
                     PostingAccounts& accounts, WriteResult& st);

// The definition of a kind whose effective day is exactly `day`; nothing when
// there is none or it holds no row.
std::optional<PostingDefinition> definitionOn(const QSqlDatabase& cnSet, int newId, int oldId,
                                              int docId, const QDate& day, WriteResult& st);
// The definition by its id (of the company and year); nothing when missing.
std::optional<PostingDefinition> definitionById(const QSqlDatabase& cnSet, int newId, int oldId,
                                                long long taxSet1Id);
// Its header alone (document kind and effective day), rows or none.
std::optional<PostingDefinition> definitionHeaderById(const QSqlDatabase& cnSet, int newId,
                                                      int oldId, long long taxSet1Id);

// The definitions of the company and year in effective-date order.
QList<PostingDefinition> listDefinitions(const QSqlDatabase& cnSet, int newId, int oldId);

inline const QString kSelectDocumentMessage = QStringLiteral("Please select any of the document.");
inline const QString kSelectAccountsMessage = QStringLiteral(
    "You had not select and of the above accounts. Pleas select the accounts then click 'Save' "
    "button");
inline const QString kDefinitionSavedMessage = QStringLiteral("Definition saved.");
inline const QString kDefinitionNotFoundMessage =
    QStringLiteral("Definition Not found for this date.");

// Saves the definition of the kind for the day in one transaction on cnSet:
// the header is found or added; each kind with an account gets its row
// (added or changed), each kind without one loses the row it had. A failure
// rolls everything back. *savedId gets the TaxSet1Id.
WriteResult saveDefinition(const QSqlDatabase& cnSet, int newId, int oldId, int docId,
                           const QDate& day, const PostingAccounts& accounts,
                           long long* savedId = nullptr);

// A generated year posts as the year it was made from: each definition of
// year fromOldId is copied with all its rows into year toOldId, unless that
// year has a definition of the kind for the day already. A definition whose
// day lies after the new year's last day (a year made before the source
// one) takes the new year's first day; of several such of a kind, the
// earliest stands, as it stood on the source year's first day. Inside the
// caller's transaction on the writer's settings file; false with the
// failure in st.
bool CopyDefinitions(RowWriter& w, int newId, int fromOldId, int toOldId, const QDate& toFirstDay,
                     const QDate& toLastDay, WriteResult& st);

}  // namespace hal
