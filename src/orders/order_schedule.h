// Delivery schedules of orders (SPOrdSch, SPOrdSchD, PrdSch): a schedule
// spreads the product lines of one open order over dated periods, month by
// month, and offers its line quantities to later documents through link
// offers of family "3". The model holds the schedule as the window has it
// (header, product lines, the period store of every line), checks a period
// row, a product line and the whole form, and saves and deletes a schedule
// in one transaction each. Sales and purchase schedules are rows of one kind
// table; every query asks for the kind's document id.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/row_writer.h"
#include "platform/prompter.h"
#include "store/save_recipe.h"

namespace hal {
class Session;
}

namespace hal::orders {

struct ScheduleKind {
    int docId = 0;  // SPOrdSch.DocId: the order's kind
    QString formName;
    QString caption;
    QString partyLabel;  // "Account", "Vendor"
    QString orderLabel;  // "SO No", "PO No"
    // The order pick puts the order's date into From Date and To Date.
    bool datesFromOrder = true;
};

const ScheduleKind& salesScheduleKind();
const ScheduleKind& purchaseScheduleKind();
const QList<const ScheduleKind*>& scheduleKinds();

// --- the names a schedule shows
// "Annual", "Monthly", "Weekly", "Daily".
const QStringList& scheduleTypeNames();
// SchType of a shown type (trimmed, any case): "1" to "4"; empty for any
// other text.
QString scheduleTypeCode(const QString& shown);
// The shown type of a stored code; empty for any other.
QString scheduleTypeName(const QString& code);
// "January" to "December".
const QStringList& scheduleMonthNames();
// The month of a typed name (trimmed, any case); 0 when none.
int scheduleMonthNumber(const QString& typed);
// The name of a month number; empty outside 1 to 12.
QString scheduleMonthName(int month);
// The text of a period's date ("dd/MMM/yyyy") and back (null when none).
QString periodDateText(const QDate& date);
QDate periodDate(const QString& text);

// --- the parts of a schedule
// A row of the period grid as shown.
struct PeriodRow {
    QString monthName;
    QString from, to;  // "dd/MMM/yyyy"
    QString qty;
    int month = 0;     // 0: no month chosen
    long long id = 0;  // the row's period in the store; 0 until stored
};

// A stored period: the row's values and the line it belongs to, with its
// dates and quantity read from the row's texts when it was stored (a save
// and the form's check take them from here).
struct StoredPeriod {
    long long id = 0;
    PeriodRow row;
    int line = 0;    // SrNo of the product line
    QDate from, to;  // null when the text is no date
    double qty = 0;
};

// The periods of every product line of the schedule on screen. Ids run
// 1, 2, ... and are never reused until the store is reset.
class PeriodStore {
  public:
    void reset();
    const QList<StoredPeriod>& rows() const { return rows_; }
    // The line's periods as period-grid rows, in store order.
    QList<PeriodRow> rowsOfLine(int line) const;
    // Overwrites the period of the row's id, or appends a new one for the
    // line; the period's id.
    long long put(const PeriodRow& row, int line);
    void remove(long long id);
    // Removes the line's periods and moves the periods of the lines after
    // it one line up.
    void removeLine(int line);

  private:
    QList<StoredPeriod> rows_;
    long long nextId_ = 1;
};

struct ScheduleLine {
    int srNo = 0;
    long long prdId = 0;
    QString code, name;
    QString type;    // as shown
    double qty = 1;  // the sum of its periods once its period grid was checked
    double rate = 0;
};

// The schedule as the window holds it.
struct ScheduleModel {
    int docId = 1;
    long long id = 0;  // lngTrnId; 0 for a new schedule
    QString number;    // as typed
    QDate schDate, frDt, toDt;
    QString remarks;
    long long orderId = 0;
    QDate orderDate;
    QString orderNo;  // prefix and number of the order
    long long actId = 0;
    QString partyCode, partyName;
    QList<ScheduleLine> lines;
    PeriodStore periods;

    // The product line numbered srNo, or nullptr.
    ScheduleLine* line(int srNo);
};

// Checks a period row (a month chosen: both dates, in that month of one
// year, a quantity, From not after To); when it passes, stores it (its id
// written back) under the line `lineIndex` and makes the line's total the
// sum of `rows` (every period-grid row but the trailing empty one).
std::optional<Refusal> ValidateSchedule(ScheduleModel& model, int lineIndex, QList<PeriodRow>& rows,
                                        int row);
// A line with a product whose total is not above 0 is refused.
std::optional<Refusal> CheckProductLine(const ScheduleLine& line);
// A period date on or inside the range of one of the rows before `row`.
bool periodDateTaken(const QList<PeriodRow>& rows, int row, const QDate& date);
// Deletes the product line at the index with its periods; the lines after
// it and their periods move one number up.
void deleteScheduleLine(ScheduleModel& model, int lineIndex);

// The checks before a save, in their order.
std::optional<Refusal> ValidateScheduleForm(const ScheduleModel& model);

// --- the store
// The largest number of the kind's schedules without a prefix, plus one.
// 0 after a failed read, which fails st with the library's report.
long long nextScheduleNo(Session& session, int docId, WriteResult& st);
// Another schedule of the kind of the company and year holds the number;
// false after a failed read, which fails st.
bool scheduleNoTaken(Session& session, int docId, long long number, long long exceptId,
                     WriteResult& st);
// Fills the order, its party and one line per order line (total 1, the
// order's rate) from the order; the periods entered so far go. From Date
// and To Date take the order's date when `datesFromOrder`. False when the
// order is gone. A failed read of the party or a product fails st (the
// first one) and the pick goes on.
bool pickScheduleOrder(Session& session, ScheduleModel& model, long long orderId,
                       bool datesFromOrder, WriteResult& st);
// A stored schedule with its lines and periods; nothing when it has no line
// or cannot be read (st fails, "(DispInfo) "). A product or the order that
// cannot be read is noted in st, in the order met, and the schedule read on.
std::optional<ScheduleModel> loadSchedule(Session& session, long long id, WriteResult& st);
// A later document took from the schedule's offers.
bool scheduleConsumed(Session& session, long long id);
// Why the schedule may not be deleted: a later document took from it and a
// link definition based on the kind's orders forbids deleting it.
std::optional<Refusal> scheduleDeleteRefusal(Session& session, int docId, long long id);

struct ScheduleSaved : SaveOutcome {
    long long id = 0;
    long long number = 0;
};

// Writes the schedule, its lines, periods and offers in one transaction;
// on a failure nothing is written and the failure is in `told`, for the
// caller to show once. A new schedule takes the next free number when its
// number was taken meanwhile; an edited one keeps its id, number and offers.
ScheduleSaved SaveSchedule(Session& session, const ScheduleModel& model);
// Deletes the schedule with its lines, periods, offers and offered lines in
// one transaction.
WriteResult DeleteSchedule(Session& session, int docId, long long id);

}  // namespace hal::orders
