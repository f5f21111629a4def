// Classifications of a document kind (DocKind) that screens and reports need
// without a database read, and two look-ups on the settings and masters.
// The lists also hold older kinds that only imported or carried-forward data
// carries.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace hal {

class Prompter;
class Session;
struct WriteResult;

// Class code of a kind ("PURC", "SALE", "GRN", ...); empty for a kind not listed.
QString GetDocTypeCode(int kind);
// Side of the party's account: 1 debit, 2 credit, 0 none.
int GetDocSide(int kind);
// Kinds that take goods out of stock.
bool IsStockOutDoc(int kind);
// Kinds that bring goods into stock: purchases, receipt notes, sales
// returns, excess stock and receipts from production.
bool IsStockInDoc(int kind);
// Goods receipt and dispatch note kinds.
bool IsGoodsNoteDoc(int kind);

// The sales kind the entry screen chosen for a menu key opens (FormDef of the
// company settings, cnSet, for the selected company and year): 165 for
// "frmSales165", 161 for any other screen; 0 when no screen is chosen (st
// fails with the message that says where to choose one) or after a failed
// read (the library's report).
int GetSalesDocId(const Session& session, const QSqlDatabase& cnSet, const QString& menuKey,
                  WriteResult& st);

// The group types whose accounts are not party accounts: a party account is
// one outside these, and its bills are adjusted bill-wise.
inline const QStringList kNonPartyGroupTypes = {QStringLiteral("CASH"), QStringLiteral("BANK"),
                                                QStringLiteral("INCO"), QStringLiteral("EXPN"),
                                                QStringLiteral("SALE"), QStringLiteral("PURC")};

// True when the account's group (ActMst/ActGrpMst on the masters connection)
// has one of the group types. A failed read answers false with the
// library's report in st.
bool IsActInGroupType(const QSqlDatabase& cnMst, long long actId, const QStringList& groupTypes,
                      WriteResult& st);

}  // namespace hal
