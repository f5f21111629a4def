// Another installation's data folder as the source of a merge or an import:
// its system file and a company's masters file, opened only to be read, and
// the companies and years its system file lists.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "core/row_writer.h"

namespace hal {

class Prompter;
class Session;

namespace transfer {

inline const QString kSourceNotFoundMessage =
    QStringLiteral("Database files not found in the Selected path.");

// True when the folder holds a system file of this program.
bool holdsSystemFile(const QString& folder);

// Opens a file of another data folder under connectionName, read-only: the
// source of a merge is never written. A missing file is not created; check
// isOpen().
QSqlDatabase openSourceFile(const QString& connectionName, const QString& path);

struct SourceYear {
    int oldId = 0;
    QDate from, to;
};

struct SourceCompany {
    int newId = 0;
    QString name;
    QList<SourceYear> years;  // by start date
};

// The companies of a source system file by name, each with its years; empty
// after a failure, which is in st.
QList<SourceCompany> ReadSourceCompanies(const QSqlDatabase& sys, WriteResult& st);

// A year as the picker's tree shows it: "From   01/Apr/2023  To  31/Mar/2024".
QString sourceYearText(const SourceYear& year);

// The chosen source as the merge screen shows it and its log writes it: the
// company's name, two blanks, a line feed and " (From 01-Apr-2023  To
// 31-Mar-2024)". A failed read of the name is in st (the label goes without it).
QString sourceLabel(const QSqlDatabase& sys, int companyId, int yearId, WriteResult& st);

// The selected company's reserved account 29 "TDS", added when missing.
WriteResult EnsureTdsAccount(Session& session);

}  // namespace transfer
}  // namespace hal
