#include "platform/money.h"

#include <cmath>

namespace hal {

double roundHalfAway(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Strip the binary noise below the 9th significant place of the scaled
    // value before deciding the half, so 2.675 (stored as 2.67499999...)
    // rounds up as written.
    double scaled = value * scale;
    double cleaned = std::round(scaled * 1e6) / 1e6;
    double r = std::trunc(cleaned);
    double frac = cleaned - r;
    if (frac >= 0.5)
        r += 1.0;
    else if (frac <= -0.5)
        r -= 1.0;
    double out = r / scale;
    return out == 0.0 ? 0.0 : out;  // no negative zero
}

Money Money::fromDouble(double rupees) {
    return Money(
        static_cast<std::int64_t>(roundHalfAway(rupees, 2) * 100.0 + (rupees < 0 ? -0.5 : 0.5)));
}

Money Money::fromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return Money();
    bool ok = false;
    double d = v.toString().trimmed().toDouble(&ok);
    if (!ok) d = v.toDouble(&ok);
    return ok ? fromDouble(d) : Money();
}

QString Money::toString() const {
    std::int64_t a = paise_ < 0 ? -paise_ : paise_;
    QString s = QString::number(a / 100) + QLatin1Char('.') +
                QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    return paise_ < 0 ? QLatin1Char('-') + s : s;
}

Money Money::times(double factor) const {
    return fromDouble(toDouble() * factor);
}

}  // namespace hal
