// The columns of SP and SPDet that every trade document's lines and footer
// keep alike, as one map from column to member: the save writes a line's or
// a footer's values by it, the load reads them back by the same map. A kind
// writes and reads its other columns itself.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <concepts>
#include <initializer_list>
#include <type_traits>

#include "core/dates.h"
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

// Calls each(column, member) for a document's prefix, number and date.
template <class Each, class Prefix, class Number, class Date>
void eachNumberColumn(Each&& each, Prefix& prefix, Number& number, Date& date) {
    each("DocPref", prefix);
    each("DocNo", number);
    each("DocDate", date);
}

// Calls each(column, member) for what a stock note's header keeps alike:
// the party; the order, the lorry receipt, the vehicle and transport, the
// remark and the bill it names; whether it was made from links; and, for
// goods sent to or back from process, the bill of material, the output
// product and its quantity.
template <class Header, class Each, class Id, class Quantity>
void eachStockNoteColumn(Header& h, Each&& each, Id& party, Id& bom, Id& outPrd, Quantity& outQty) {
    each("Act1Id", party);
    eachReference(each, "PONo", "PODate", h.poNo, h.poDate);
    eachReference(each, "LRNo", "LRDate", h.lrNo, h.lrDate);
    each("VehNo", h.vehNo);
    each("TPTName", h.transport);
    each("DocRmk", h.remark);
    eachReference(each, "BillNo", "BillDate", h.billNo, h.billDate);
    each("SttsId", h.sttsId);
    each("File1Id", bom);
    each("Act2Id", outPrd);
    each("AmtRct", outQty);
}

// Calls each(column, member) for a line's product, quantity, unit and rate,
// for the kinds that keep them as members of their own.
template <class Line, class Each>
void eachLineQuantityColumn(Line& l, Each&& each) {
    each("PrdId", l.prdId);
    each("Qty", l.qty);
    each("UnitId", l.unitId);
    each("Rate", l.rate);
}

// Calls each(column, member) for what a stock note's line keeps alike: its
// packing and packs, its remark, its fourth quantity, and its quantity in
// the second unit with that unit.
template <class Each, class Packs, class Remark, class Fourth, class Converted, class Unit>
void eachStockLineColumn(Each&& each, long long& packId, Packs& packs, Remark& remark, Fourth& qty4,
                         Converted& qty5, Unit& unit2Id) {
    each("PackId", packId);
    each("ArtNo", packs);
    each("PrdExt3", remark);
    each("Qty4", qty4);
    each("Qty5", qty5);
    each("Unit2Id", unit2Id);
}

// Calls each(column, member) for the day and time an invoice was made
// out and the day and time its goods were removed: IssDate, IssTime,
// RemvDate, RemvTime. A time may come wrapped in a rule of its own.
template <class Each, class Date, class IssTime, class RemvTime>
void eachRemovalColumn(Each&& each, Date& issDate, IssTime&& issTime, Date& remvDate,
                       RemvTime&& remvTime) {
    each("IssDate", issDate);
    each("IssTime", issTime);
    each("RemvDate", remvDate);
    each("RemvTime", remvTime);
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
    for (const char* column : columns) m.setNamed(QLatin1StringView(column), value);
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

// Calls each(column, member) for the line columns every kind keeps alike
// under the same member names.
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

// Calls each(column, member) for a line's GST, each tax its rate and value:
// the central tax (before GST the one sales tax), the state's and the
// integrated tax. Kinds name the members their own way.
template <class Each, class Rate, class Value>
void eachLineGstColumn(Each&& each, Rate& centralRate, Value& centralVal, Rate& stateRate,
                       Value& stateVal, Rate& integratedRate, Value& integratedVal) {
    each("STax1Rate", centralRate);
    each("STax1Val", centralVal);
    each("SGSTRate", stateRate);
    each("SGSTVal", stateVal);
    each("IGSTRate", integratedRate);
    each("IGSTVal", integratedVal);
}

// Calls each(column, member) for a line's packs (a number typed as text,
// kept by a rule such as numberAsText), the addition after the duty and the
// packing charge carried on the line.
template <class Each, class Packs, class Amount>
void eachLineChargeColumn(Each&& each, Packs&& packs, Amount& addition, Amount& packing) {
    each("ArtNo", packs);
    each("Add1Val", addition);
    each("PackChrgVal", packing);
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

// A map's entry that keeps its member its own way instead of by the
// member's type: stored() is the value written, readFrom() puts the saved
// value back into the member. A kind wraps a member in one where the rows it
// has always written differ from the plain form.
template <class Rule>
concept OwnColumnRule = requires(const Rule& rule) {
    { rule.stored() } -> std::convertible_to<QVariant>;
};
// A map's entry that a load reads its own way: readFrom() puts the saved
// value into what it wraps. Every OwnColumnRule is one.
template <class Rule>
concept ColumnReadRule = requires(const Rule& rule, const SavedValues& saved) {
    rule.readFrom(saved, "");
};

// A time as a screen's time box gives it: "HH:mm", an invalid time an empty
// text; read back as stored, blanks included (a blank makes it invalid).
template <class Time>
struct TimeAsTyped {
    Time& time;
    QVariant stored() const {
        return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
    }
    void readFrom(const SavedValues& saved, const char* column) const {
        time = QTime::fromString(saved.text(column), QStringLiteral("HH:mm"));
    }
};
template <class Time>
TimeAsTyped<Time> timeAsTyped(Time& time) {
    return {time};
}

// A text stored with its blanks trimmed, cut to `width` characters first
// when a width is given; read back as stored.
template <class Text>
struct TrimmedText {
    Text& text;
    qsizetype width = -1;
    QVariant stored() const { return (width < 0 ? text : text.left(width)).trimmed(); }
    void readFrom(const SavedValues& saved, const char* column) const { text = saved.text(column); }
};
template <class Text>
TrimmedText<Text> trimmedText(Text& text, qsizetype width = -1) {
    return {text, width};
}

// An id kept in a text column: its digits, none for 0.
template <class Id>
struct IdAsText {
    Id& id;
    QVariant stored() const { return id > 0 ? QString::number(id) : QString(); }
    void readFrom(const SavedValues& saved, const char* column) const {
        id = saved.text(column).toLongLong();
    }
};
template <class Id>
IdAsText<Id> idAsText(Id& id) {
    return {id};
}

// A text stored with one blank after it; read back trimmed.
template <class Text>
struct SpacedText {
    Text& text;
    QVariant stored() const { return text + QLatin1Char(' '); }
    void readFrom(const SavedValues& saved, const char* column) const {
        text = saved.text(column).trimmed();
    }
};
template <class Text>
SpacedText<Text> spacedText(Text& text) {
    return {text};
}

// A number typed as text: stored as the number `parse` reads from it, read
// back as its digits, none for 0.
template <class Text, class Parse>
struct NumberAsText {
    Text& text;
    Parse parse;
    QVariant stored() const { return QVariant(double(parse(text))); }
    void readFrom(const SavedValues& saved, const char* column) const {
        const double n = saved.number(column);
        text = n != 0 ? QString::number(n) : QString();
    }
};
template <class Text, class Parse>
NumberAsText<Text, Parse> numberAsText(Text& text, Parse parse) {
    return {text, parse};
}

// A date typed as "dd-MM-yyyy" (blanks around it ignored): stored as an ISO
// date, with no value when it is not a date; read back in the typed form,
// empty for none.
template <class Text>
struct DateAsTyped {
    Text& text;
    QVariant stored() const {
        const QString typed = text.trimmed();
        if (typed.isEmpty()) return QVariant();  // most lines have none: no parse
        const QDate d = QDate::fromString(typed, QStringLiteral("dd-MM-yyyy"));
        return d.isValid() ? QVariant(IsoDateText(d)) : QVariant();
    }
    void readFrom(const SavedValues& saved, const char* column) const {
        const QDate d = saved.date(column);
        text = d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
    }
};
template <class Text>
DateAsTyped<Text> dateAsTyped(Text& text) {
    return {text};
}

// A member's value into a row being written, as RowValues::set stores it;
// a time as "HH:mm".
struct ColumnWriter {
    RowValues& row;
    template <class T>
    void operator()(const char* column, const T& value) const {
        row.setNamed(QLatin1StringView(column), stored(value));
    }
    template <class T>
    static QVariant stored(const T& value) {
        if constexpr (OwnColumnRule<T>)
            return value.stored();
        else if constexpr (std::is_same_v<T, Money>)
            return value.toVariant();
        else if constexpr (std::is_same_v<T, QTime>)
            return value.toString(QStringLiteral("HH:mm"));
        else if constexpr (std::is_convertible_v<T, const char*>)
            return QString::fromUtf8(value);
        else
            return QVariant(value);  // a date becomes ISO text in the row
    }
};

// A saved row's value into its member.
struct ColumnReader {
    const SavedValues& saved;
    template <class T>
    requires(!ColumnReadRule<T>) void operator()(const char* column, T& member) const {
        readSavedValue(saved.value(column), member);
    }
    template <ColumnReadRule Rule>
    void operator()(const char* column, const Rule& rule) const {
        rule.readFrom(saved, column);
    }
};

}  // namespace hal
