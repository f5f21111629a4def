// The bank through which an invoice is to be paid: the company's bank
// accounts, the details of each account (its number, SWIFT code and address
// in the account master) and, per account and country, the details under
// which payments from that country reach it (BOCI), with the print setting
// of the pair (BankSet). The "Bank Information for Payment" dialog reads and
// stores them here; the invoice records its choice in SPBOCI when it is
// saved (invoice_extras.h).
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/row_writer.h"

namespace hal {
class Session;
}

namespace hal::sales {

struct BankAccount {
    long long actId = 0;
    QString name;
};
// The company's accounts of group type BANK, by name.
QList<BankAccount> bankAccounts(Session& session);

// The account's own details: ActUsrCode1, ActDet's CSTNo and address.
struct OwnBankDetails {
    QString accNo, swiftCode, add1, add2, add3, city, state, country;
};
// Nothing when the account has no ActDet row.
std::optional<OwnBankDetails> ownBankDetails(Session& session, long long actId);

// A country's details of a bank account (one BOCI row).
struct CountryBankDetails {
    QString bankName, state, city, swiftCode, accNo, iban, accName, chipsAba, fedwireAba, chipsUid;
};
struct BociRow {
    long long bociId = 0;
    long long actId = 0;
    QString countryName;
    CountryBankDetails details;
};
std::optional<BociRow> bociRow(Session& session, long long bociId);
// The countries stored for the account, in table order.
QList<BociRow> countriesOf(Session& session, long long actId);
// The row of the country (the text, trimmed, in any case): the chosen
// account's own row when it has one, else the first of any account, so that
// a country known for another bank offers its details to start from.
std::optional<BociRow> bociByCountry(Session& session, const QString& country, long long actId = 0);

// BankSet.PrintSet of the pair: 1 both captions, 2 the country's only, 3 the
// bank's only; 0 when the pair has no row.
enum BankPrintSetting { kPrintBoth = 1, kPrintCountryOnly = 2, kPrintBankOnly = 3 };
int bankPrintSetting(Session& session, long long actId, long long bociId);

struct BankInfoEntry {
    long long actId = 0;
    QString country;
    OwnBankDetails own;
    CountryBankDetails details;
    int printSetting = kPrintCountryOnly;
};
struct BankInfoSaved {
    WriteResult result;
    long long bociId = 0;  // the stored bank details row
};
// Stores the account's own details (when the account exists), the country's
// row of the account (found by the country in any case, else added) and the
// print setting of the pair, all in one transaction or none. Texts are
// stored trimmed; the country keeps the spelling typed now.
BankInfoSaved SaveBankInfo(Session& session, const BankInfoEntry& entry);

}  // namespace hal::sales
