// What the two steps of "Load from Link" show: the link definitions whose
// next kind is the entry screen's kind, then the lines the party's base
// documents still offer under the chosen one, with the selection the entry
// screen takes over.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "links/pending_links.h"

namespace hal {

class Prompter;

class Session;

// --- link search

struct LinkChoice {
    QString linkName;
    QString baseName;  // from the base kind's id alone; empty when unnamed
    long long agQDefId = 0;
};

// The name shown for a base kind, looked up by its id alone.
QString BaseKindCaption(int docId1);

// The company's definitions whose next kind is this family and kind, by
// name; none when the read fails (the window then says there is no link).
QList<LinkChoice> PopLinks(const QSqlDatabase& cnMst, int newId, const QString& family, int docId);

inline const QString kNoLinkMessage = QStringLiteral("There is no Link defined for this document.");
inline const QString kSearchForDocumentTitle = QStringLiteral("Search for Document");

// --- pending-line picker

// One row of the product list.
struct PendingLinkLine {
    long long prdId = 0;
    QString prdCode, prdName;
    double balQty = 0.0;
    double rate = 0.0;
    long long lnkNew2Id = 0;
    long long lnkNew1Id = 0;
    int srNo = 0;
    double docQty = 0.0;
    QDate docDate;
    QString docNumber;  // DocPref followed by DocNo
    long long trnId = 0;
    long long spDetId = 0;  // SPDetId, or SPOrdDetId of an order or a schedule's order
    double add1Rate = 0.0;
    QString orderNo;  // orders and schedules only

    // The texts of the 16 list columns (the row number left to the list).
    QStringList columns() const;
};

struct PendingLinesRequest {
    long long agQDefId = 0;
    int newId = 0;
    long long actId = 0;
    QDate date;  // the document being made
};

struct PendingLines {
    QString partyName;
    QList<PendingLinkLine> lines;
    int offers = 0;  // offers of the party up to the date, with or without lines
    // "(Populating) ..." texts for the user, each year file once.
    QStringList failures;
};

// Every product the party's offers (oldest first) still offer, in ascending
// product order per offer; products whose quantities a year file that could
// not be read may hold are left out. A read of the party's name or of an
// offer's order that fails is a note of `told` (before the failures).
PendingLines PopListView(const Session& s, const QSqlDatabase& cnDat,
                         const PendingLinesRequest& request, WriteResult& told);

inline const QString kNoRecordFound = QStringLiteral("No record found.");

// The hidden selection grid: one row per list row ever ticked, keyed by the
// line's LnkNew2Id and LnkNew1Id; column 5 "1" while ticked, "0" after.
class PendingSelection {
  public:
    static constexpr int kColumns = 11;
    explicit PendingSelection(const QList<PendingLinkLine>& lines);

    int count() const { return int(lines_.size()); }
    bool ticked(int row) const { return ticked_[row]; }
    void setTicked(int row, bool on) { ticked_[row] = on; }
    // Brings the hidden grid in line with the ticks.
    void synchronise();
    void tickAll(bool on);
    // Ticks every row one of whose shown texts equals `text`, then
    // synchronises.
    void search(const QString& text);
    // Empties the hidden grid and unticks every row.
    void reset();

    // The hidden grid, rows in the order they were first ticked.
    const QList<QStringList>& rows() const { return rows_; }
    // The rows whose column 5 holds 1, as the entry screen takes them.
    QList<QStringList> tickedRows() const;
    // The texts of a list row (columns 1 to 15).
    QStringList shown(int row) const;

  private:
    QList<PendingLinkLine> lines_;
    QList<bool> ticked_;
    QList<QStringList> rows_;
};

}  // namespace hal
