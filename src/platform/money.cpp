#include "platform/money.h"

#include <cmath>

namespace hal {

double roundHalfAway(double value, int decimals) {
    // Powers of ten up to 10^15 are exact doubles: a table spares the pow()
    // call that reports would otherwise make for every figure.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double scale =
        decimals >= 0 && decimals < 16 ? kPowers[decimals] : std::pow(10.0, decimals);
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
    // Written backwards into a buffer: reports show this for every cell.
    std::uint64_t a = paise_ < 0 ? std::uint64_t(0) - std::uint64_t(paise_) : std::uint64_t(paise_);
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* p = end;
    *--p = char('0' + a % 10);
    a /= 10;
    *--p = char('0' + a % 10);
    a /= 10;
    *--p = '.';
    do {
        *--p = char('0' + a % 10);
        a /= 10;
    } while (a != 0);
    if (paise_ < 0) *--p = '-';
    return QString::fromLatin1(p, end - p);
}

Money Money::times(double factor) const {
    return fromDouble(toDouble() * factor);
}

}  // namespace hal
