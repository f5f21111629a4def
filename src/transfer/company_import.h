// The import from another company: the masters of a company of this or of
// another data folder brought into the selected company, each master table
// in a transaction of its own, and on request that company's delivery
// challans of the same financial year. Every run writes KImport.log in the
// data folder.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include "platform/write_result.h"

namespace hal {

class Prompter;
class Session;

namespace transfer {

class MergeProgress;

inline const QString kImportLogName = QStringLiteral("KImport.log");

struct ImportSource {
    QString folder;        // the folder of the source's files
    QSqlDatabase system;   // its system file, read-only
    QSqlDatabase masters;  // the company's masters file, read-only
    int companyId = 0;
    int yearId = 0;
    QString label;  // as the screen shows it (the log's source line)
};

class CompanyImport {
  public:
    CompanyImport(Session& destination, const ImportSource& source, MergeProgress& progress);

    // Writes the log's header, then the masters (when masters or
    // transactions) and the challans (when transactions). A failing master
    // table or the challans roll their own transaction back, the failure is
    // written to the log and the run ends: false, with failure() as the user
    // is told ("(Merging) " and the description). What was committed before
    // stays.
    bool run(bool masters, bool transactions);
    const QString& failure() const { return failure_; }
    // What the run told on its way and went on, in order: shown before its
    // failure or its end.
    const WriteResult& told() const { return told_; }

  private:
    Session& session_;
    ImportSource source_;
    MergeProgress& progress_;
    WriteResult told_;
    QString failure_;
};

}  // namespace transfer
}  // namespace hal
