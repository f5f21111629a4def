// Changing the details of the selected company: its address, registration
// numbers and GST state (the NewMst row of the selected company).
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "company/company.h"

namespace hal {

class Prompter;
class Session;

// The company's row as text (a Null as empty text); false when there is no
// such company.
bool ReadCompanyDetails(const QSqlDatabase& cnSys, int companyId, CompanyInfo* info);

// The details as they are written: each value trimmed and cut to its
// column's width, but the CST and LST numbers as typed and the state cut only.
CompanyInfo CompanyDetailsToWrite(const CompanyInfo& typed);

enum class EditOutcome {
    Saved,
    EmptyName,  // refused, nothing written
    Failed,     // rolled back after the message
};

// Writes the details of the selected company (session.intSelNewId) on cn in
// one transaction, then reads them into the session's company details.
// chosenCode: the code of the chosen state entry, empty when none is chosen.
// What it tells on its way and why it stopped goes into `told`, in order.
EditOutcome SaveCompanyDetails(Session& session, const QSqlDatabase& cn, const CompanyInfo& typed,
                               const QString& chosenCode, WriteResult& told);

}  // namespace hal
