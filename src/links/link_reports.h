// The link reports: what base documents of a definition still offer
// (pending), what later documents took (executed), for a run of documents or
// a single one, and how each offered line was adjusted. A run fills the work
// tables under its own run number; the report templates print that run.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "core/row_writer.h"
#include "core/year_context.h"
#include "platform/prompter.h"
#include "printing/print_run.h"

namespace hal {

class Session;

enum class LinkReportKind { Pending, Executed };

// What a report screen's fields hold when OK is pressed.
struct LinkReportChoice {
    long long agQDefId = 0;
    QString baseFamily;  // DocType1 of the link
    int baseDocId = 0;   // DocId1
    QString baseName;    // the kind shown beside the link
    bool single = false;
    QString docNo;
    QDate from, to;
    QString jobWork, color;
    bool allParties = true;
    long long actId = 0;
    bool allProducts = true;
    long long prdId = 0;
};

// The checks of OK (CheckSelection); `yearBounds`: the dates must lie in the
// financial year (executed and adjustment reports). The refusal sends the
// focus to the window's field at fault (txtDocNo, DTPFrDt, DTPToDt, TxtParty,
// TxtPrdCode).
std::optional<Refusal> CheckLinkSelection(const YearContext& s, const LinkReportChoice& c,
                                          bool singleCheck, bool yearBounds);

struct LinkRun {
    WriteResult st;
    int runNumber = 0;
    bool nothingPending = false;  // pending report: no base document at all
    QDate from, to;               // the dates the heading shows
};

// Replaces the previous run of a screen (0: none) by a new one.
LinkRun FillPendingRun(const Session& s, const LinkReportChoice& c, int previousRun);
LinkRun FillExecutedRun(const Session& s, const LinkReportChoice& c, int previousRun);

// Deletes a run's rows from TrnTmp and TrnDetTmp (a screen closing).
WriteResult DeleteLinkRun(const QSqlDatabase& cnWork, int run);

inline const QString kNothingPendingText = QStringLiteral("Nothing is pending.");
inline const QString kNothingPendingTitle = QStringLiteral("Noting is pending");
inline const QString kOutOfYearText = QStringLiteral("Out of financial year.");

// The report run of a pending or executed run.
ReportRunSettings LinkReportSettings(const Session& s, LinkReportKind kind, const QString& baseName,
                                     const QDate& from, const QDate& to, int run,
                                     const PrintOutput& output);

// --- single documents

// The base document of the selected year with that number, as the number
// field finds it; id 0 when none.
struct LinkDocument {
    long long id = 0;
    long long actId = 0;
    QString jobWork;
};
LinkDocument FindLinkDocument(const YearContext& s, const QString& family, int docId1,
                              const QString& number);

LinkRun FillDocRun(const Session& s, LinkReportKind kind, const LinkReportChoice& c,
                   const LinkDocument& doc, int previousRun);
ReportRunSettings LinkDocReportSettings(const Session& s, LinkReportKind kind,
                                        const QString& baseName, int run,
                                        const PrintOutput& output);

// --- adjustment

// Fills TrnTemN and TrnDetTemN under a run of their own, the previous run of
// the same screen deleted first.
LinkRun FillAdjustmentRun(const YearContext& s, const LinkReportChoice& c, int previousRun);
WriteResult DeleteAdjustmentRun(const QSqlDatabase& cnWork, int run);
ReportRunSettings AdjustmentReportSettings(const Session& s, bool customised, const QDate& from,
                                           const QDate& to, int run, const PrintOutput& output);

// The lists of the report screens.
struct LinkListEntry {
    QString text;
    long long agQDefId = 0;
    int docId1 = 0;
    QString docType1;
};
// Every definition of the company, by name as the file keeps them; with
// `baseDocId` only those whose base is that kind.
QList<LinkListEntry> LinkReportLinks(const YearContext& s, int baseDocId = 0);
// The kind name shown beside a link; a failed read fails st (the name "").
QString LinkBaseName(const YearContext& s, int docId1, const QString& docType1, WriteResult& st);
// Party group types the party fields accept.
const QStringList& LinkPartyGroupTypes();

}  // namespace hal
