// The printed excise registers of a period: the CENVAT register (standard,
// over the register rows, or customised, over the purchase bills) with the
// list of sales paid from the CENVAT credit, the PLA register through the
// work table TPLA, and the monthly E.R.-1 return through the year table ER1.
// Each window keeps one run and deletes only its own rows.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "excise/excise_records.h"
#include "printing/print_run.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::excise {

// --- CENVAT register

// The sales documents of the period whose duty was met from the CENVAT
// credit (kind 165, IsPay "1"), one entry per register row, the whole list.
QString ListCenvatPaidSales(const Session& session, const QDate& from, const QDate& to,
                            WriteResult& st, int* rows = nullptr);
// Replaces the window's tempEx row: the company and "'" + list + ")'".
WriteResult WriteCenvatSalesList(const Session& session, const QString& list, long long& runId);
WriteResult DeleteCenvatRun(const Session& session, long long runId);

// "date(2018,10,05)": a date of a selection formula, month and day in two digits.
QString formulaDate(const QDate& day);

struct CenvatChoice {
    QDate from, to;
    bool standard = false;  // "&Standard", else "&Customised"
};
// The report of a run; `output` has passed CheckPrintOutput. Here and in the
// other register prints a failed read of a formula's value is a note of
// `notes` and the formula goes without it.
ReportRunSettings CenvatRunSettings(const Session& session, const CenvatChoice& choice,
                                    const PrintOutput& output, long long runId, WriteResult& notes);

// --- PLA register

struct PlaRow {
    long long srNo = 0;
    QDate date;  // invalid on the opening row
    QString docName, docNo;
    DutyAmounts credit, debit, balance;
};

struct PlaRegister {
    DutyAmounts opening;
    QList<PlaRow> rows;  // the opening row first
};

// The PLA rows of the company and year dated in the period after the
// opening row, with running balances per head. A failed read of an opening
// balance is a note of st (it counts 0); a failed read of the rows, its failure.
PlaRegister ReadPlaRegister(const Session& session, const QDate& from, const QDate& to,
                            WriteResult& st);
// Replaces the window's run in TPLA with the register's rows.
WriteResult BuildPlaRegister(const Session& session, const PlaRegister& reg, long long& runId);
WriteResult DeletePlaRun(const Session& session, long long runId);
ReportRunSettings PlaRunSettings(const Session& session, const QDate& from, const PlaRegister& reg,
                                 const PrintOutput& output, long long runId, WriteResult& notes);

// --- E.R.-1 return

struct Er1Row {
    QString heading;
    QString unit;
    double qty = 0;
    Money assVal;
    double exRate = 0;
    Money exVal;
    double etRate = 0;
    Money etVal;
};

// Per chapter heading of the company's products, the excise sales (kind 165)
// of every day of the months from From's to To's.
QList<Er1Row> ComputeEr1Rows(const Session& session, const QDate& from, const QDate& to,
                             WriteResult& st);
// In one transaction of the year file: deletes the rows of runId, writes the
// rows under the next ER1Id; on success runId is the new run.
WriteResult BuildEr1Rows(const Session& session, const QDate& from, const QDate& to,
                         long long& runId);
WriteResult DeleteEr1Run(const Session& session, long long runId);
// The sales of the months not paid from CENVAT (IsPay "2").
QString ListEr1Sales(const Session& session, const QDate& from, const QDate& to, WriteResult& st);
ReportRunSettings Er1RunSettings(const Session& session, const QDate& from, const QDate& to,
                                 const PrintOutput& output, long long runId,
                                 const QString& salesList, WriteResult& notes);

}  // namespace hal::excise
