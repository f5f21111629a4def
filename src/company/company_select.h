// Choosing the company and financial year to work in: the tree of companies
// and years, and what choosing one sets up (ids, period, files, connections).
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "platform/write_result.h"

namespace hal {

class Session;

struct YearEntry {
    int oldId = 0;
    QDate from, to;
    QString text;  // "From   01/Apr/2017  To  31/Mar/2018"
};

struct CompanyEntry {
    int newId = 0;
    QString name;
    QList<YearEntry> years;
};

// Companies by name, each with its years by start date. A list that cannot
// be read fails st and comes back empty.
QList<CompanyEntry> ReadCompanyTree(const QSqlDatabase& cnSys, WriteResult& st);

QString YearNodeText(const QDate& from, const QDate& to);
// Status bar panel 2: "01-Apr-2017 - 31-Mar-2018".
QString PeriodPanelText(const QDate& from, const QDate& to);

enum class SelectOutcome {
    Selected,
    NoYear,          // "Please select year."
    CompanyMissing,  // the company row has gone
    OpenFailed,      // a file of the company or year cannot be opened
};
// After CompanyMissing or OpenFailed no company is selected: the ids are 0,
// the company's connections closed and nobody is logged in. A file of the
// company or year that is missing, damaged (SQLite's quick check) or not of
// its kind is named with the advice to restore the last backup; a data
// folder that cannot be written opens the company to view, with a note.

// No company or year selected: the ids 0, the company's connections closed
// and nobody logged in (the rights were those of that company).
void ForgetSelection(Session& session);

// Makes company newId and year oldId the working context: ids, period, file
// paths and connections, the company's details and the status filter. Rights
// belong to a company, so whoever was logged in into another company has to
// log in again; another year of the same company keeps its user.
// oldId 0 means no year was chosen.
struct Selection {
    SelectOutcome outcome = SelectOutcome::Selected;
    // Why the selection failed, after what the reads of the company's details
    // told on the way (notes); the caller shows it once.
    WriteResult told;
};
Selection SelectCompanyYear(Session& session, int newId, int oldId);

}  // namespace hal
