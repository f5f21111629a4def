/*
 * Checks a text character by character, counting the digits on each side of the point, and strips
 * grouping commas from a text before it is read as a number.
 */
#include "platform/figures.h"

namespace hal {

bool isFigureText(const QString& text, bool mayBeNegative, bool grouped) {
    constexpr int kMostDigits = 15;  // what a double holds exactly
    int at = 0;
    if (mayBeNegative && text.startsWith(QLatin1Char('-'))) at = 1;
    int whole = 0;
    int fraction = -1;  // -1: no point yet
    QChar last;
    // last moves on in the loop's step, so continue updates it too: "1,,0" fails at the second
    // comma. It starts null and skips the minus, so ",5" and "-,5" fail as well.
    for (; at < text.size(); last = text.at(at), ++at) {
        const QChar c = text.at(at);
        if (c == QLatin1Char('.')) {
            if (fraction >= 0) return false;
            fraction = 0;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (fraction >= 0 ? ++fraction > kMostDigits : ++whole > kMostDigits) return false;
        } else if (grouped && c == QLatin1Char(',') && fraction < 0 && last.isDigit()) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

QString ungroupedFigure(const QString& text) {
    QString plain = text;
    plain.remove(QLatin1Char(','));
    return plain;
}

}  // namespace hal
