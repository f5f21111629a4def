#include "platform/figures.h"

namespace hal {

bool isFigureText(const QString& text, bool mayBeNegative) {
    constexpr int kMostDigits = 15;  // what a double holds exactly
    int at = 0;
    if (mayBeNegative && text.startsWith(QLatin1Char('-'))) at = 1;
    int whole = 0;
    int fraction = -1;  // -1: no point yet
    for (; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c == QLatin1Char('.')) {
            if (fraction >= 0) return false;
            fraction = 0;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (fraction >= 0 ? ++fraction > kMostDigits : ++whole > kMostDigits) return false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace hal
