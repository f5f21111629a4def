// The material reconciliation of raw materials against the finished goods
// they went into: for a period, one MR1 row per input of the bills of
// material with its opening, receipts and closing quantities, and under it
// one MR2 row per document line of a finished product whose bill lists that
// input, with the quantity the line took of it by the bill's ratio. Party
// mode sets the goods dispatched to one party (sales invoices 165, 161) and
// its rejections (199) against the party's stock; in-house mode sets the
// production receipts (180, 182) against the store stock.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "core/work_run.h"
#include "printing/print_run.h"
#include "reports/document_register.h"

namespace hal {

class Session;

enum class MaterialReconMode { Party, InHouse };

// A main group and one of its groups as the group combos give them; 0 for
// "All main groups" / "All sub groups".
struct ProductGroupChoice {
    long long mainId = 0;
    long long subId = 0;
};

struct MaterialReconRequest {
    MaterialReconMode mode = MaterialReconMode::Party;
    long long partyId = 0;
    QString partyName;  // as the party combo shows it
    QDate from, to;
    // In-house mode only: the groups of the finished and of the input products.
    ProductGroupChoice finished, inputs;
};

// The work tables of a run: MR1 carries the run number, MR2 the same.
inline const WorkTable kMaterialReconRun{QStringLiteral("MR1"), QStringLiteral("RptId")};

inline const QString kNoGroupProductsText = QStringLiteral(
    "There is no product from the selected groups. Rerport for all products will be displayed.");

// The lists of the window, each by name: the accounts of the asset,
// liability, employee and party groups; the products of type 1; the main
// groups; the groups of one main group.
QList<RegisterChoice> MaterialReconParties(const Session& session);
QList<RegisterChoice> MaterialReconProducts(const Session& session);
QList<RegisterChoice> ProductMainGroups(const Session& session);
QList<RegisterChoice> ProductSubGroups(const Session& session, long long mainId);

// The products of a group choice: the products of the sub-group, else of
// every sub-group of the main group; empty for "All main groups".
QList<long long> GroupChoiceProducts(const Session& session, const ProductGroupChoice& choice);

// What a run hands back for the window to show (its failure under
// kTitleInformative with the exclamation icon when it has no message of its
// own).
struct MaterialReconFill {
    // Failed when there is nothing to print: an empty period (its message
    // under "Informtive message"), or a failed read or write. Its notes are
    // what was told beside the run, in the order the run met them: a group
    // choice without products, the bills of material that make nothing.
    WriteResult st;
};

// Builds the run, replacing `runId` (the window's previous run, 0 for none)
// in one transaction on the work database. Ok when the period holds at
// least one source line and the run was written (runId is then the new
// run); a failure rolls the whole run back and keeps the previous one.
MaterialReconFill FillMaterialRecon(const Session& session, const MaterialReconRequest& request,
                                    long long& runId);

// Deletes the rows of a run from both tables, in one transaction.
WriteResult DeleteMaterialReconRun(const Session& session, long long runId);

// The template of a mode: "RptMR1.rpt"/"RptMR1Sum.rpt" for a party,
// "RptMR2.rpt"/"RptMR2Sum.rpt" in house.
QString MaterialReconTemplate(MaterialReconMode mode, bool summary);

// The heading formula (slot 7) of a run.
QString MaterialReconHeading(const MaterialReconRequest& request);

// What Ok hands the report runner for a run: the template by mode and
// report type, "{MR1.RptId} = " and the run, the company's name, address and
// pin in slots 1 to 5, the heading in slot 7 and the work database as data
// files 0 and 1. The destination is the preview window.
ReportRunSettings MaterialReconReportRun(const Session& session,
                                         const MaterialReconRequest& request, bool summary,
                                         long long runId);

}  // namespace hal
