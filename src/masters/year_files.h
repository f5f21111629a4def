// The year data files of the selected company, opened one at a time on a
// connection of their own, for the checks that look at documents of every
// year before a master row is deleted.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>

#include "store/last_values.h"

namespace hal {

class Session;
struct UserMessage;
struct WriteResult;

struct YearFile {
    int oldId = 0;
    QString dbName;
    QDate from, to;  // the first and last day of the year
};

// The company's years as the system database lists them; nothing when the
// list cannot be read, which is not "no years": st fails then, its error's
// description the library's reason, for the caller to word its message with.
std::optional<QList<YearFile>> CompanyYearFiles(const Session& session, WriteResult& st);
// The same for a company given by its id.
std::optional<QList<YearFile>> CompanyYearFilesOf(const Session& session, int companyId,
                                                  WriteResult& st);

// One year file, open for reading while this object lives. A stored DbName
// that is not a plain file name in the data folder is not opened.
class YearFileConnection {
  public:
    YearFileConnection(const Session& session, const YearFile& year);
    ~YearFileConnection();
    YearFileConnection(const YearFileConnection&) = delete;
    YearFileConnection& operator=(const YearFileConnection&) = delete;

    // Open and readable as a database.
    bool isOpen() const { return open_; }
    const QSqlDatabase& db() const { return db_; }
    // Why a file that is there could not be read (not a database, locked
    // ...); empty when it is open, or missing.
    const QString& readError() const { return readError_; }

  private:
    QString name_;
    QSqlDatabase db_;
    bool open_ = false;
    QString readError_;
};

// The company's year that ends the day before `date`; nothing when it has
// none. A year list that cannot be read counts as none and fails st with
// `label` and the reason under "Information message".
std::optional<YearFile> PreviousYearFile(const Session& session, const QDate& date, int companyId,
                                         const QString& label, WriteResult& st);
// True when the company has a year that ends the day before `date`.
bool HasPreviousYear(const Session& session, const QDate& date, int companyId, WriteResult& st);
// That year's data file, open for reading (a plain file name in the data
// folder only); nothing when there is no such year or its file cannot be
// opened. A year list that cannot be read, or a listed year whose file cannot
// be opened, fails st.
std::unique_ptr<YearFileConnection> OpenPreviousYearDb(const Session& session, const QDate& date,
                                                       int companyId, WriteResult& st);
// The reader of the year before the selected one (ending the day before
// dtFinYrFr) that GetPrtyLastDocValue falls back on; a year list that
// cannot be read is a note of `told`, which must outlive the reader.
PreviousYearReader SelectedPreviousYear(const Session& session, WriteResult& told);

// "File " + DbName + " not found", the refusal when a year file is missing.
UserMessage YearFileMissing(const YearFile& year);

// A usage check that could not be read stops the delete: "Can't Delete."
// with the reason (title "Validation Message").
UserMessage UsageCheckFailed(const QString& why);

// Failed: a check could not be read (after UsageCheckFailed); the row
// counts as in use.
enum class UsageResult { Free, Used, FileMissing, Failed };

// Free when the year file is open for the checks; else, with st failed with
// the message that says why, FileMissing ("File ... not found") or Failed
// (there but unreadable).
UsageResult YearFileReady(const YearFileConnection& cn, const YearFile& year, WriteResult& st);

// A column that refers to a master row, in a table of a year file.
struct YearReference {
    QString table;
    QString column;
};

// Whether any year file of the company has a row whose column holds id, for
// each reference in turn; a file without one of the tables has no such rows.
// A file that cannot be opened stops the walk after its message; so does a
// year list or a check that cannot be read; st fails with that message.
UsageResult YearFilesUse(const Session& session, const QList<YearReference>& references,
                         long long id, WriteResult& st);

}  // namespace hal
