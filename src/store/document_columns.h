// The columns of SP and SPDet that every trade document's lines and footer
// keep alike, as one map from column to member: the save writes a line's or
// a footer's values by it, the load reads them back by the same map. A kind
// writes and reads its other columns itself.
#pragma once

#include <QString>
#include <QTime>
#include <QVariant>
#include <initializer_list>
#include <type_traits>

#include "core/row_writer.h"
#include "store/saved_document.h"

namespace hal {

// Calls each(numberColumn, number) and each(dateColumn, date): a reference
// a header keeps (a number and its date) in its two columns.
template <class Each, class Number, class Date>
void eachReference(Each&& each, const char* numberColumn, const char* dateColumn, Number& number,
                   Date& date) {
    each(numberColumn, number);
    each(dateColumn, date);
}

// Calls each(column, member) for the dispatch columns: the delivery
// challan, where the goods go, by whom and in which vehicle.
template <class Header, class Each>
void eachDispatchColumn(Header& h, Each&& each) {
    eachReference(each, "DcNo", "DcDate", h.dcNo, h.dcDate);
    each("Destination", h.destination);
    each("TPTName", h.transport);
    each("VehNo", h.vehNo);
}

// Calls each(column, member) for the header columns every kind's screen
// fills alike.
template <class Header, class Each>
void eachHeaderColumn(Header& h, Each&& each) {
    each("IdMark1", h.jobName);
    each("IdMark2", h.colour);
    each("DueDays", h.dueDays);
    each("TermsDelevary", h.chapterHead);
    eachDispatchColumn(h, each);
    each("DocRmk", h.remark);
    each("STaxType", h.sTaxType);
}

// One value into each of `columns`: the columns a kind stores alike
// whatever is typed (0, a blank, the day of the save).
inline void setColumnsTo(RowValues& m, std::initializer_list<const char*> columns,
                         const QVariant& value) {
    for (const char* column : columns) m.set(QString::fromLatin1(column), value);
}

// The header columns no trade document's screen fills.
inline void setUnfilledHeaderColumns(RowValues& m) {
    setColumnsTo(m, {"SManId", "GdnId", "CatId", "LinkId", "File1Id", "FreightVal"}, 0);
    m.set(QStringLiteral("FreightType"), QStringLiteral(""));
}

// The duty of a line as computed, and its second discount, which no kind
// gives.
template <class Line>
void setLineDutyColumns(RowValues& m, const Line& l) {
    m.set(QStringLiteral("Disc2Rate"), 0)
        .set(QStringLiteral("Disc2Val"), 0)
        .set(QStringLiteral("EDRate"), l.exRate)
        .set(QStringLiteral("EDVal"), l.duty);
}

// Calls each(column, member) for the line columns every kind keeps alike.
template <class Line, class Each>
void eachLineColumn(Line& l, Each&& each) {
    each("Disc1Rate", l.discPct);
    each("Disc1Val", l.discVal);
    each("ECessRate", l.cess1Rate);
    each("ECessVal", l.cess1Val);
    each("HECessRate", l.cess2Rate);
    each("HECessVal", l.cess2Val);
    each("PrdExt3", l.remark);
    each("PackId", l.packId);
}

// The footer's rates and boxes that a document shown again starts from.
template <class Footer, class Each>
void eachFooterColumn(Footer& f, Each&& each) {
    each("DiscRate", f.discRate);
    each("STaxRate", f.sTaxRate);
    each("AddOthRate", f.aoRate);
    each("TOTRate", f.totRate);
    each("PackChrgRate", f.packRate);
    each("PackChrgVal", f.packVal);
    each("LessOthRate", f.lessOthRate);
    each("LessOthVal", f.lessOthVal);
}

// The footer's figures that are kept as they were computed; a document
// shown again computes them afresh.
template <class Footer, class Each>
void eachFooterFigure(Footer& f, Each&& each) {
    each("DiscVal", f.discVal);
    each("STaxVal", f.sTaxVal);
    each("TOTVal", f.totVal);
    each("AddOthVal", f.aoVal);
    each("ExcRate", f.dutyRate);
    each("ExcVal", f.excVal);
    each("ETRate", f.etRate);
    each("ETVal", f.etVal);
    each("RoundUp", f.round);
}

// A member's value into a row being written; a time as "HH:mm".
struct ColumnWriter {
    RowValues& row;
    template <class T>
    void operator()(const char* column, const T& value) const {
        if constexpr (std::is_same_v<T, long long>)
            row.set(QString::fromLatin1(column), QVariant(value));
        else if constexpr (std::is_same_v<T, QTime>)
            row.set(QString::fromLatin1(column), value.toString(QStringLiteral("HH:mm")));
        else
            row.set(QString::fromLatin1(column), value);
    }
};

// A saved row's value into its member.
struct ColumnReader {
    const SavedValues& saved;
    void operator()(const char* column, double& v) const { v = saved.number(column); }
    void operator()(const char* column, Money& v) const { v = saved.money(column); }
    void operator()(const char* column, QString& v) const { v = saved.text(column); }
    void operator()(const char* column, long long& v) const { v = saved.id(column); }
    void operator()(const char* column, int& v) const { v = int(saved.number(column)); }
    void operator()(const char* column, QDate& v) const { v = saved.date(column); }
    void operator()(const char* column, QTime& v) const {
        v = QTime::fromString(saved.text(column).trimmed(), QStringLiteral("HH:mm"));
    }
};

}  // namespace hal
