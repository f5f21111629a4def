// The year data files of the selected company, opened one at a time on a
// connection of their own, for the checks that look at documents of every
// year before a master row is deleted.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace hal {

class Prompter;
class Session;

struct YearFile {
    int oldId = 0;
    QString dbName;
};

// The company's years as the system database lists them.
QList<YearFile> CompanyYearFiles(const Session& session);

// One year file, open for reading while this object lives. Only the file
// name of the stored DbName counts: a stored folder never leads the program
// outside its data folder.
class YearFileConnection {
  public:
    YearFileConnection(const Session& session, const YearFile& year);
    ~YearFileConnection();
    YearFileConnection(const YearFileConnection&) = delete;
    YearFileConnection& operator=(const YearFileConnection&) = delete;

    bool isOpen() const { return open_; }
    const QSqlDatabase& db() const { return db_; }

  private:
    QString name_;
    QSqlDatabase db_;
    bool open_ = false;
};

// "File " + DbName + " not found", the refusal when a year file is missing.
void ShowYearFileMissing(const YearFile& year, Prompter& prompter);

// Failed: a check could not be read; the row counts as in use.
enum class UsageResult { Free, Used, FileMissing, Failed };

// A column that refers to a master row, in a table of a year file.
struct YearReference {
    QString table;
    QString column;
};

// Whether any year file of the company has a row whose column holds id, for
// each reference in turn; a file without one of the tables has no such rows.
// A file that cannot be opened stops the walk after its message.
UsageResult YearFilesUse(const Session& session, const QList<YearReference>& references,
                         long long id, Prompter& prompter);

}  // namespace hal
