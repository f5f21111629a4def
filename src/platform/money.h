// An amount of rupees held as whole paise, so that sums and comparisons are
// exact. Stored values (two-decimal numbers) become Money by rounding to the
// paisa, half away from zero.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

namespace hal {

class Money {
  public:
    constexpr Money() = default;
    static constexpr Money fromPaise(std::int64_t paise) { return Money(paise); }
    // Rounds to the paisa, half away from zero (1.005 is 1.01, -1.005 is -1.01).
    static Money fromDouble(double rupees);
    // Null, empty text and text that is no number read as zero.
    static Money fromVariant(const QVariant& v);

    constexpr std::int64_t paise() const { return paise_; }
    double toDouble() const { return double(paise_) / 100.0; }
    // "#########0.00": no separators, a leading minus for a negative amount.
    QString toString() const;
    QVariant toVariant() const { return toDouble(); }

    constexpr bool isZero() const { return paise_ == 0; }
    constexpr bool isNegative() const { return paise_ < 0; }
    constexpr Money abs() const { return Money(paise_ < 0 ? -paise_ : paise_); }

    constexpr Money operator+(Money o) const { return Money(paise_ + o.paise_); }
    constexpr Money operator-(Money o) const { return Money(paise_ - o.paise_); }
    constexpr Money operator-() const { return Money(-paise_); }
    Money& operator+=(Money o) {
        paise_ += o.paise_;
        return *this;
    }
    Money& operator-=(Money o) {
        paise_ -= o.paise_;
        return *this;
    }
    // Multiplies by a rate or quantity and rounds the product to the paisa.
    Money times(double factor) const;
    // A percentage of this amount, rounded to the paisa.
    Money percent(double pct) const { return times(pct / 100.0); }

    constexpr auto operator<=>(const Money&) const = default;

  private:
    constexpr explicit Money(std::int64_t p) : paise_(p) {}
    std::int64_t paise_ = 0;
};

// Rounds a double to n decimals, half away from zero, removing binary noise
// first (2.675 rounds to 2.68, as a person would).
double roundHalfAway(double value, int decimals);

}  // namespace hal
