// The rows a new company's masters file starts with: the reserved account
// groups and accounts that documents post to by number, a bank group for the
// accounts that the bank vouchers offer, and the denominations of the cash
// deposits. Company creation stamps the groups and accounts with the
// company's id.
#include "schema/schema_internal.h"

namespace hal::schema::detail {

QList<SeedRows> mastersSeeds() {
    SeedRows groups;
    groups.table = QStringLiteral("ActGrpMst");
    groups.columns = {QStringLiteral("ActGrpId"),   QStringLiteral("NewId"),
                      QStringLiteral("OldId"),      QStringLiteral("ActGrpCode"),
                      QStringLiteral("ActGrpName"), QStringLiteral("ActGrpType"),
                      QStringLiteral("ActGrpExt")};
    groups.matchColumns = {QStringLiteral("ActGrpId")};
    const QList<std::tuple<int, const char*, const char*>> groupRows = {
        {1, "Capital Account", "LIAB"},   {2, "Cash-in-hand", "CASH"},
        {3, "Bank Accounts", "BANK"},     {4, "Sundry Debtors", "ASST"},
        {5, "Sundry Creditors", "LIAB"},  {6, "Sales Accounts", "SALE"},
        {7, "Purchase Accounts", "PURC"}, {8, "Indirect Expenses", "EXPN"},
        {19, "Current Assets", "ASST"},   {24, "Duties & Taxes", "LIAB"},
    };
    for (const auto& [id, name, type] : groupRows)
        groups.rows.append({id, 0, 0, QStringLiteral(""), QString::fromUtf8(name),
                            QString::fromUtf8(type), QStringLiteral("0")});

    SeedRows accounts;
    accounts.table = QStringLiteral("ActMst");
    accounts.columns = {
        QStringLiteral("ActId"),       QStringLiteral("NewId"),       QStringLiteral("OldId"),
        QStringLiteral("ActName"),     QStringLiteral("ActType"),     QStringLiteral("ActGrpId"),
        QStringLiteral("ActUsrCode1"), QStringLiteral("ActUsrCode2"), QStringLiteral("Mstts")};
    accounts.matchColumns = {QStringLiteral("ActId")};
    const QList<std::tuple<int, const char*, int>> accountRows = {
        {1, "Cash", 2},
        {2, "Sales", 6},
        {3, "Purchase", 7},
        {11, "Excise Duty", 24},
        {12, "Education Cess", 24},
        {24, "Other Excise Duty", 24},
        {26, "Round Off", 8},
    };
    for (const auto& [id, name, group] : accountRows)
        accounts.rows.append({id, 0, 0, QString::fromUtf8(name), QStringLiteral(""), group,
                              QStringLiteral(""), 0, 1});
    // The denominations a cash deposit counts, "-1" standing for the coins.
    SeedRows notes;
    notes.table = QStringLiteral("NoteMst");
    notes.columns = {QStringLiteral("Note")};
    notes.matchColumns = {QStringLiteral("Note")};
    for (const char* note : {"2000", "500", "200", "100", "50", "20", "10", "5", "2", "-1"})
        notes.rows.append({QString::fromLatin1(note)});
    return {groups, accounts, notes};
}

}  // namespace hal::schema::detail
