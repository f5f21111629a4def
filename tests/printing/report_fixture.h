// Data for report tests: a company's masters file and a year file with a few
// accounts, opening balances and products, and the opening balance register
// request as its window makes it.
#pragma once

#include <QString>
#include <QVariantList>

#include "printing/report_runner.h"

namespace hal::test {

struct ReportFiles {
    QString folder;
    QString masters;  // ActMst, PrdGrpMn, PrdGrpMst, PrdMst of companies 1 and 2
    QString year;     // OpBal: two balances of the test selection, one of another
                      // company, one of an earlier date, one of "O'Brien [Ltd]"
};

// Makes the files in folder; an empty text on success, else what failed.
QString makeReportFiles(const QString& folder, ReportFiles* files);

// Runs statements on one file; an empty text on success, else what failed.
QString runOnFile(const QString& path, const QStringList& statements,
                  const QList<QVariantList>& values = {});

// The opening balance register with the company formulas (slot 1 set twice,
// the later value holding) and the given selection formula.
void requestOpeningBalances(ReportRunner& r, const ReportFiles& files, const QString& selection);

}  // namespace hal::test
