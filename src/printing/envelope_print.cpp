/*
 * Reads and saves a company's envelope settings, checks the margins typed for them, and prints an
 * account's address with them. PrintEnvelope loads the settings and the address and hands both to
 * PrintEnvelopeAddress, which checks the margins, opens the printer through the callback and
 * places the lines. Failures travel back in a WriteResult and nothing is shown from here. Margins
 * are kept in inches and turned into twips for printing.
 */
#include "printing/envelope_print.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

#include "core/query.h"
#include "printing/invoice_text.h"
#include "printing/printer_canvas.h"
#include "printing/text_primitives.h"

namespace hal {

namespace {

const QString kTable = QStringLiteral("EnvLopSet");

// The narrowest margin the print accepts: a quarter inch, in twips.
constexpr double kMinMarginTwips = 360;
// The same limit as kMinMarginTwips, 0.25 * 1440 = 360; change the two together, or a margin the
// settings screen accepts could be refused when printing.
constexpr double kMinMarginInches = 0.25;

QString text(const QSqlQuery& q, const char* column) {
    return ZTISNullStr(q.value(QString::fromLatin1(column)));
}

// Puts a number and its description into one message, such as "Print Envolop 482 Printer error".
UserMessage envelopeError(int number, const QString& description) {
    return {QStringLiteral("Print Envolop ") + QString::number(number) + u' ' + description,
            kEnvelopeMessageTitle, MsgIcon::Information};
}

}  // namespace

// A company without a row gets the defaults, with stored false and both margins 0.
// PrintEnvelopeAddress refuses such margins, so nothing prints until settings are saved.
EnvelopeSettings readEnvelopeSettings(const QSqlDatabase& cnSet, int company) {
    EnvelopeSettings s;
    QSqlQuery q =
        runQuery(cnSet, QStringLiteral("Select * from EnvLopSet where NewId = ?"), {company});
    if (!q.next()) return s;
    s.stored = true;
    s.fontName = text(q, "FontName");
    s.fontSize = text(q, "FontSize");
    s.fontColour = text(q, "FontColour");
    s.fontBold = text(q, "FontBold");
    s.fontItalic = text(q, "FontItalic");
    s.topMargin = ZTISNullNum(q.value(QStringLiteral("TopMargin")));
    s.leftMargin = ZTISNullNum(q.value(QStringLiteral("LeftMargin")));
    s.pageOrientation = text(q, "PageOrion");
    return s;
}

// Updates the company's row or inserts one, with the lookup and the write in one transaction. If a
// company has several rows, the one with the lowest EnlopSetId is updated.
WriteResult saveEnvelopeSettings(const QSqlDatabase& cnSet, int company,
                                 const EnvelopeSettings& s) {
    RowValues row;
    row.set(QStringLiteral("NewId"), company)
        .set(QStringLiteral("FontName"), s.fontName)
        .set(QStringLiteral("FontSize"), s.fontSize)
        .set(QStringLiteral("FontColour"),
             s.fontColour.isEmpty() ? QStringLiteral("0") : s.fontColour)
        .set(QStringLiteral("FontBold"), s.fontBold)
        .set(QStringLiteral("FontItalic"), s.fontItalic)
        .set(QStringLiteral("TopMargin"), QVariant(s.topMargin))
        .set(QStringLiteral("LeftMargin"), QVariant(s.leftMargin))
        .set(QStringLiteral("PageOrion"), s.pageOrientation);
    return writeInTransaction(cnSet, [&](RowWriter& w, WriteResult& st) {
        const std::optional<QVariantList> existing = w.firstRow(
            QStringLiteral("Select EnlopSetId from EnvLopSet where NewId = ? order by EnlopSetId"),
            {company}, st);
        // An empty result can mean a failed lookup as well as a missing row. Without this test a
        // failure would go on to the insert.
        if (!st.ok) return;
        if (existing) {
            w.updateRow(kTable, QStringLiteral("EnlopSetId"), existing->value(0), row, st);
            return;
        }
        const long long id = w.nextKey(kTable, QStringLiteral("EnlopSetId"), st);
        if (!st.ok) return;
        RowValues added = row;
        added.set(QStringLiteral("EnlopSetId"), id);
        w.insertRow(kTable, added, st);
    });
}

// Skips leading spaces, takes one optional sign, then digits with at most one point, and stops at
// the first other character. "-2 in" gives -2, and a second point ends the number. Text without
// digits, such as "+", fails the conversion and gives 0.
double leadingNumber(const QString& text) {
    QString number;
    bool dot = false;
    int i = 0;
    while (i < text.size() && text.at(i) == u' ') ++i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) number += text.at(i++);
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'.' && !dot) {
            dot = true;
        } else if (c < u'0' || c > u'9') {
            break;
        }
        number += c;
    }
    return number.toDouble();
}

// Two tests in this order: the leading number must reach the minimum, then each character must be
// a digit or a point. "0.2" fails the first; "0.5in" passes it as 0.5 and is refused at the "i". A
// leading space or plus sign also passes the first test and is refused by the second.
std::optional<Refusal> checkMarginText(const QString& text, bool topMargin) {
    const QString which = topMargin ? QStringLiteral("Top") : QStringLiteral("Left");
    if (leadingNumber(text) < kMinMarginInches)
        return Refusal{UserMessage{QStringLiteral("Please enter proper value for %1 Margin "
                                                  "greater then 0.5 inch.")
                                       .arg(which),
                                   kEnvelopeMessageTitle, MsgIcon::Information}};
    for (const QChar c : text) {
        if (c == u'.' || (c >= u'0' && c <= u'9')) continue;
        // One text for both boxes: it has always named the top margin.
        return Refusal{UserMessage{
            QStringLiteral("Please enter proper value for Top Margin greater than 0.5 inch.\r"
                           "e.g. If you want to enter 1/2 inch then enter 0.5 inch \r"
                           "If you want to enter 3/4 inch then enter 0.75 inch "),
            kEnvelopeMessageTitle, MsgIcon::Information}};
    }
    return std::nullopt;
}

WriteResult PrintEnvelope(long long actId, int company, const QSqlDatabase& cnMst,
                          const QSqlDatabase& cnSet, const EnvelopePrinter& printer) {
    WriteResult st;
    const EnvelopeSettings settings = readEnvelopeSettings(cnSet, company);
    QSqlQuery q = runQuery(cnMst,
                           QStringLiteral("Select * from ActMst, ActDet where ActMst.ActId = "
                                          "ActDet.ActId and ActMst.ActId = ? and ActMst.NewId = ?"),
                           {actId, company});
    // A query that failed to run is reported with the driver's own number and text, apart from an
    // account that was not found. A native code that is not a number shows as 0.
    if (!q.isActive()) {
        const QSqlError e = q.lastError();
        st.fail(envelopeError(e.nativeErrorCode().toInt(), e.text()));
        return st;
    }
    // The join needs a row in both ActMst and ActDet for this company, so an account lacking its
    // ActDet row ends here too.
    if (!q.next()) {
        st.fail(UserMessage{kBillDeletedMessage, kBillDeletedTitle, MsgIcon::Exclamation});
        return st;
    }
    EnvelopeAddress a;
    a.name = text(q, "ActName");
    a.add1 = text(q, "MAdd1");
    a.add2 = text(q, "MAdd2");
    a.add3 = text(q, "MAdd3");
    a.city = text(q, "MCity");
    a.pin = text(q, "MPin");
    a.phone = text(q, "MPhoneO");
    a.state = text(q, "MState");
    a.country = text(q, "MCountry");
    return PrintEnvelopeAddress(settings, a, printer);
}

WriteResult PrintEnvelopeAddress(const EnvelopeSettings& settings, const EnvelopeAddress& a,
                                 const EnvelopePrinter& printer) {
    WriteResult st;
    // Whole twips, halves to the even number (the default rounding).
    const double x = std::nearbyint(settings.leftMargin * kTwipsPerInch);
    // The limit is compared after rounding: 0.5 inch gives 720 twips, and 0.2499 inch gives
    // 359.856, which rounds to 360 and is accepted.
    const double y = std::nearbyint(settings.topMargin * kTwipsPerInch);
    // The margins are checked before the printer is opened, so that a refused
    // envelope leaves no empty page behind.
    if (x < kMinMarginTwips || y < kMinMarginTwips) {
        st.fail(UserMessage{kEnvelopeMarginsMessage, kEnvelopeMessageTitle, MsgIcon::Information});
        return st;
    }
    // An empty callback and one that returns nullptr end in the same printer error.
    PrinterCanvas* canvas = printer ? printer() : nullptr;
    if (!canvas) {
        st.fail(envelopeError(482, QStringLiteral("Printer error")));
        return st;
    }
    // The font is set before any text is measured, because the indent and the fitting below depend
    // on its widths. A blank name or an unusable size leaves the canvas's own value in place.
    if (!settings.fontName.trimmed().isEmpty()) canvas->FontName = settings.fontName;
    canvas->FontBold = settings.fontBold.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    bool sizeOk = false;
    const double size = settings.fontSize.trimmed().toDouble(&sizeOk);
    if (sizeOk && size > 0) canvas->FontSize = size;
    canvas->FontItalic =
        settings.fontItalic.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;

    // An empty third address line is dropped, while empty first and second lines keep their place.
    // The address therefore takes six lines, or seven with add3.
    QStringList lines = {a.name, a.add1, a.add2};
    if (!a.add3.isEmpty()) lines.append(a.add3);
    lines << a.city + QStringLiteral(", ") + a.pin << QStringLiteral("Ph. ") + a.phone
          << a.state + QStringLiteral(", ") + a.country;

    const double width = canvas->ScaleWidth();
    // The lines are placed left, which notes nothing.
    auto printAt = [&](double left, const QString& line) {
        const QString fitted =
            PositionPrinterText(*canvas, left, width, line, kAlignLeft, canvas->CurrentY, st);
        canvas->Print(fitted);
    };
    // The height is set once, for "To,". Later lines use whatever CurrentY the canvas holds after
    // the line before.
    canvas->CurrentY = y;
    const QString to = QStringLiteral("To,");
    printAt(x, to);
    // The address starts where "To," ends, so its lines stand to the right of that word.
    const double indent = x + canvas->TextWidth(to);
    for (const QString& line : lines) printAt(indent, line);
    canvas->EndDoc();
    return st;
}

}  // namespace hal
