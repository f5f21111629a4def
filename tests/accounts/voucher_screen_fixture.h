// For the tests of the voucher windows (payment, receipt, journal, cash
// deposit and withdrawal): the grid typing and statement helpers, and the
// bank and password every one of them starts from. Header only.
#pragma once

#include "core/session.h"
#include "grid_typing.h"
#include "security/passwords.h"

namespace hal::test {

// The bank "BA" (account 900 of the group 90 "Banks") of the company and
// the edit/delete password "del".
inline void addBankAndPassword(Session& s) {
    execRow(s.cnMst,
            QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                           "ActGrpType) values (90, ?, 0, 'Banks', 'BANK')"),
            {s.intSelNewId});
    execRow(s.cnMst,
            QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                           "ActUsrCode1) values (900, ?, 0, 'STATE BANK', 90, 'BA')"),
            {s.intSelNewId});
    SetEditDeletePassword(s.cnSys, s.intSelNewId, QStringLiteral("del"));
}

}  // namespace hal::test
