// Envelopes: a party's postal address printed on the default printer in the
// font and at the margins the company keeps in its envelope settings, and
// those settings (one EnvLopSet row per company).
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

#include "core/row_writer.h"
#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal {

class PrinterCanvas;

struct EnvelopeSettings {
    bool stored = false;  // the company has a row
    QString fontName;
    QString fontSize;         // as the font dialog gives it ("12", "10.5")
    QString fontColour;       // decimal text of the RGB number; "0" when none was chosen
    QString fontBold;         // "True" or "False"
    QString fontItalic;       // "True" or "False"
    double topMargin = 0;     // inches
    double leftMargin = 0;    // inches
    QString pageOrientation;  // "Land Scape", "Portrait" or empty
};

inline const QString kEnvelopeLandscape = QStringLiteral("Land Scape");
inline const QString kEnvelopePortrait = QStringLiteral("Portrait");

EnvelopeSettings readEnvelopeSettings(const QSqlDatabase& cnSet, int company);
// Writes the company's row, adding it under the largest id plus one when the
// company has none.
WriteResult saveEnvelopeSettings(const QSqlDatabase& cnSet, int company,
                                 const EnvelopeSettings& settings);

// --- the margin boxes of the settings screen
// The number at the start of the text ("0.5.5" 0.5, "1,5" 1, "" 0).
double leadingNumber(const QString& text);
// The refusal of a margin text, or nothing when it is accepted: below a
// quarter inch, or holding anything but digits and ".".
std::optional<Refusal> checkMarginText(const QString& text, bool topMargin);

inline const QString kEnvelopeMessageTitle = QStringLiteral("Information Message");
inline const QString kEnvelopeMarginsMessage =
    QStringLiteral("Please set Top and Left Margins greater than 0.5 Inches");

// Opens the printer to print on when the envelope is about to be printed;
// nullptr when there is none.
using EnvelopePrinter = std::function<PrinterCanvas*()>;

// Prints the address of the account (of the company) on an envelope: "Bill is
// deleted by somebody." when the account is gone, the margins message when a
// margin is below a quarter inch, a printer error without a printer; in each
// of these nothing is printed and the result fails with the message, for the
// window to show once.
WriteResult PrintEnvelope(long long actId, int company, const QSqlDatabase& cnMst,
                          const QSqlDatabase& cnSet, const EnvelopePrinter& printer);

// One envelope's address lines.
struct EnvelopeAddress {
    QString name, add1, add2, add3, city, pin, phone, state, country;
};

// Prints the address with the settings on the printer (the printing step of
// PrintEnvelope); refuses margins below a quarter inch.
WriteResult PrintEnvelopeAddress(const EnvelopeSettings& settings, const EnvelopeAddress& address,
                                 const EnvelopePrinter& printer);

}  // namespace hal
