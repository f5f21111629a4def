/*
 * Builds two small database files by running lists of SQL statements, and fills a report runner
 * with a request that reads them. A failure travels back as text, and an empty text means that all
 * went well. The masters file is made first and the year file after it, and the balances refer to
 * accounts by the ids in the masters. The request takes its paths from the ReportFiles that
 * makeReportFiles filled in, so that call has to come before it.
 */
#include "report_fixture.h"

#include <QAtomicInt>

#include "core/session.h"
#include "platform/database.h"

namespace hal::test {

QString runOnFile(const QString& path, const QStringList& statements,
                  const QList<QVariantList>& values) {
    // Qt keeps connections by name for the whole process. The counter gives each call its own
    // name, so a second call cannot replace the connection of another.
    static QAtomicInt counter;
    const QString name = QStringLiteral("report_fixture_%1").arg(counter.fetchAndAddRelaxed(1));
    QString failure;
    {
        // The handle lives in this inner block so that it is gone before closeDatabase; Qt expects
        // no QSqlDatabase still using a connection when it is removed.
        QSqlDatabase db = openDatabase(name, path, OpenMode::Create);
        // Stops at the first statement that fails. Nothing here undoes the ones before it, so a
        // failed file can be left half filled.
        for (int i = 0; i < statements.size() && failure.isEmpty(); ++i) {
            QSqlError e;
            // values may be shorter than statements: value(i) gives an empty list past its end,
            // which binds nothing.
            if (!execSql(db, statements[i], values.value(i), &e))
                failure = statements[i] + u' ' + e.text();
        }
    }
    closeDatabase(name);
    return failure;
}

QString makeReportFiles(const QString& folder, ReportFiles* files) {
    files->folder = folder;
    files->masters = folder + u'/' + hal::files::masters(1);
    files->year = folder + u'/' + hal::files::yearData(1, 1);
    // The value lists go by statement position. Four empty ones stand for the CREATE statements,
    // and the fifth binds "O'Brien [Ltd]" to the question mark of account 35. Adding or moving a
    // statement before that insert means moving its value too.
    QString failure = runOnFile(
        files->masters,
        {QStringLiteral(
             "CREATE TABLE ActMst (ActId INTEGER PRIMARY KEY, NewId INTEGER, ActName TEXT)"),
         QStringLiteral("CREATE TABLE PrdGrpMn (PrdGrpMnId INTEGER PRIMARY KEY, NewId INTEGER, "
                        "PrdGrpMnName TEXT)"),
         QStringLiteral("CREATE TABLE PrdGrpMst (PrdGrpId INTEGER PRIMARY KEY, NewId INTEGER, "
                        "PrdGrpMnId INTEGER, "
                        "PrdGrpName TEXT)"),
         QStringLiteral("CREATE TABLE PrdMst (PrdId INTEGER PRIMARY KEY, NewId INTEGER, PrdName "
                        "TEXT, PrdCode TEXT, "
                        "PrdGrpId INTEGER, PrdIdMark TEXT, PrdMinLevel REAL, PrdMaxLevel REAL)"),
         QStringLiteral(
             "INSERT INTO ActMst VALUES (31, 1, 'Bharat Steels'), (32, 1, 'Anand Traders'), "
             "(33, 1, 'Other Co Party'), (34, 1, 'Old Year Party'), (35, 1, ?)"),
         QStringLiteral(
             "INSERT INTO PrdGrpMn VALUES (1, 1, 'Raw Material'), (2, 1, 'Finished Goods'), "
             "(3, 2, 'Other Company Group')"),
         QStringLiteral("INSERT INTO PrdGrpMst VALUES (11, 1, 1, 'Steel'), (12, 1, 1, 'Paint'), "
                        "(13, 1, 2, 'Gates'), (14, 2, 3, 'Theirs')"),
         QStringLiteral("INSERT INTO PrdMst VALUES "
                        "(101, 1, 'MS Sheet 2mm', 'RM001', 11, '7208', 10, 100), "
                        "(102, 1, 'MS Angle 40x40', 'RM002', 11, '7216', 5, 50.5), "
                        "(103, 1, 'Red Oxide Primer', 'RM010', 12, '3208', 0, 20), "
                        "(104, 1, 'Sliding Gate', 'FG001', 13, '7308', NULL, NULL), "
                        "(105, 2, 'Their Product', 'X1', 14, '', 0, 0)")},
        {{}, {}, {}, {}, {QStringLiteral("O'Brien [Ltd]")}});
    // Without the masters no year file is made, and the caller sees the first failure.
    if (!failure.isEmpty()) return failure;
    return runOnFile(
        files->year,
        {QStringLiteral(
             "CREATE TABLE OpBal (OpBalId INTEGER PRIMARY KEY, NewId INTEGER, OldId INTEGER, "
             "DocDate TEXT, ActId INTEGER, OpAmt REAL, OpRmk TEXT)"),
         QStringLiteral("INSERT INTO OpBal VALUES "
                        "(1, 1, 1, '2017-04-01', 31, 1500.50, 'Dr'), "
                        "(2, 1, 1, '2017-04-01', 32, -250.25, 'Cr'), "
                        "(3, 2, 1, '2017-04-01', 33, 999, ''), "
                        "(4, 1, 1, '2016-04-01', 34, 100, ''), "
                        "(5, 1, 1, '2017-04-01', 35, 0.10, '')")});
}

void requestOpeningBalances(ReportRunner& r, const ReportFiles& files, const QString& selection) {
    r.Reset();
    // Joined with a backslash, which is a folder separator only on Windows, while the data files
    // above use a slash.
    r.setReportFileName(files.folder + QStringLiteral("\\RptOpBal.rpt"));
    r.setWindowState(2);
    r.setSelectionFormula(selection);
    r.setPassword(QStringLiteral("\n") + kDefaultDbPassword);
    // A wrong value goes into slot 1 first, so a runner that kept the first one would show "Wrong
    // Name" in the report.
    r.setFormula(1, QStringLiteral("CompName= 'Wrong Name'"));
    r.setFormula(1, QStringLiteral("CompName= 'Shree Ganesh Industries'"));
    r.setFormula(2, QStringLiteral("CompAdd1= 'Plot 4, MIDC'"));
    r.setFormula(3, QStringLiteral("CompAdd2= 'Bhosari'"));
    r.setFormula(4, QStringLiteral("CompCity= 'Pune'"));
    r.setFormula(5, QStringLiteral("CompPin= '411026'"));
    // The index matters: the year file is data file 0 and the masters are data file 1.
    r.setDataFile(0, files.year);
    r.setDataFile(1, files.masters);
}

}  // namespace hal::test
