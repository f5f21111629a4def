// What a delivery challan reads from the masters, the settings and the year:
// its window's settings, its numbering over the kind or the common dispatch
// series with the guards of edit and delete (the controller's row), the
// departments, units and default rate of a line, a saved challan with its
// lines, and the rows of its search. Every typed code, name and text goes in
// as a bound value.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "inventory/challan.h"
#include "inventory/goods_note_lookups.h"
#include "platform/write_result.h"
#include "trade/document_controller.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::inventory {

// The settings the window reads when it loads (DocSet.Set1 of the kind,
// NewRes1's stock control and rate source, SysSet.Set1's automatic
// production mode, GetDocValid). A setting that cannot be read is a note of
// `told`, in the order they are read, and is taken as not set.
ChallanSettings readChallanSettings(Session& session, const ChallanKind& kind, WriteResult& told);

// The next number of the prefix: over every kind of the common dispatch
// series when the kind is in it, else over the kind alone; 0 after a
// failure, which fails st.
long long nextChallanNo(Session& session, int docId, const QString& prefix, WriteResult& st);
// Whether a kind of the common series other than this one already holds the
// number under the prefix (in the series or not, every kind is checked). A
// kind whose look-up fails is noted in st (the library's report) and the
// check goes on with the next.
bool numberInOtherSeriesKind(Session& session, int docId, const QString& prefix, long long docNo,
                             WriteResult& st);

// The controller's row of the kind: numbering, series and search within the
// company, year and kind; the clash with the common series; "Do you want to
// add new delivery challan?"; the series' ends said of "DC"; the link
// guards of Edit and Delete; the delete of the challan with its chain;
// "Are you sure to Quit?". Each hook adds what it found to tell to its
// `told`, for the controller to show between its questions (the new
// number, the delete); the Edit guard tells on the prompter what comes
// before the password it asks.
DocumentKind challanDocumentKind(Session& session, const ChallanKind& kind, Prompter& prompter);

// A department of the company by code or by name (trimmed, any case).
struct Department {
    long long id = 0;  // 0: none
    QString code, name;
};
Department departmentByCode(const Session& session, const QString& code);
Department departmentByName(const Session& session, const QString& name);
// The departments of the company and location, by name.
QList<Department> departments(const Session& session);

// The rate a product chosen from the list starts with: the newest sales
// order's rate when the company takes rates from orders (rate source 7)
// and the choice came by Enter; else the party's (or the general) dated
// sale rate on the challan's date. Two decimals. A rate that cannot be read
// is a note of `told`.
QString challanDefaultRate(Session& session, const ChallanSettings& settings, const QDate& date,
                           long long prdId, long long partyId, bool byEnter, WriteResult& told);

// A product put on line `row` of a challan or dispatch note by its code
// (`byCode`) or name: its id, the code and the name (the one typed as
// typed), its unit. The rest of the line is the kind's.
void putLineProduct(ChallanLines& lines, int row, const GoodsProduct& p, const QString& typed,
                    bool byCode);
// A product put on line `row` of a challan: the line's product and unit, the
// stock on hand where the kind shows it, the quantity decimals (by name, and
// on the resale challan by code too); by name also the second unit of the
// process challan, a quantity of 1 and the default rate (as the amount too),
// the rate read on `date` for `partyId`. A product on the last row gets an
// entry row after it. `byEnter` false: chosen by leaving the name list, for
// which the sale screen takes the rate list's rate whatever its rate source.
void putChallanProduct(Session& session, ChallanLines& lines, int row, const GoodsProduct& p,
                       const QString& typed, bool byCode, const QDate& date, long long partyId,
                       WriteResult& told, bool byEnter = true);

// A saved challan's header.
struct ChallanHeader {
    long long spId = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate, poDate, lrDate, billDate;
    long long act1Id = 0;
    QString partyCode, partyName;  // the department's for kind 209
    QString poNo, lrNo, vehNo, transport, remark, billNo;
    QString sttsId;
    // A process challan's bill of material, output product and its quantity.
    long long bomId = 0, outPrdId = 0;
    double outQty = 0;
    bool linked() const { return sttsId.trimmed() == QLatin1String("2"); }
};
// Reads the challan of the kind with its lines into `lines` (the entry row
// after them); false when it has no lines. Shows nothing: a master's name
// that cannot be read is left empty.
bool loadChallan(Session& session, const ChallanKind& kind, long long spId, ChallanHeader& header,
                 ChallanLines& lines);
// The window's caption for a shown challan ("   (Linked)" after a linked one).
QString shownChallanCaption(const ChallanKind& kind, bool linked);

// The rows of the search dialog: number ("PREFIX  NUMBER"), date
// (dd/MMM/yyyy), party (the department for kind 209), id and the date's
// sort key (yyyy/MM/dd), in prefix and number order.
struct ChallanSearchRow {
    long long spId = 0;
    QStringList cells;
};
// What the list's reads did without are notes of `told`, in order.
QList<ChallanSearchRow> challanSearchRows(Session& session, const ChallanKind& kind,
                                          WriteResult& told);

}  // namespace hal::inventory
