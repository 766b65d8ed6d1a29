/*
 * Splits the work into a part done once per nominal and a part done per record. SetNominal turns
 * the frequency into a rational and its scaled period; Compute then needs only one wide
 * multiplication and one division for each record, and ConvertAll applies it to a whole series.
 * Until SetNominal has succeeded, m stays 0 and every error is NaN.
 */
#include "engine/capture/TieArithmetic.h"

#include <cmath>

#include "engine/data/CData_int64TS.h"
#include "engine/data/IData.h"

namespace {

constexpr uint64_t kPicosecondsPerSecond = 1000000000000ull;

using u128 = unsigned __int128;
using i128 = __int128;

}

bool TieRationalFromDouble(double value, uint32_t digits, TieRational& rational)
{
    if (!std::isfinite(value) || value < kTieLowestNominal || value > kTieHighestNominal || digits == 0)
        return false;
    uint64_t num = 1;
    uint64_t den = 1;
    double s = value;
    if (value < 1.0) {
        while (value * static_cast<double>(den) < 1.0)
            den *= 10;
        s = value * static_cast<double>(den);
    }
    while (s >= 10.0) {
        num *= 10;
        // Divides the original value each time, so rounding errors do not build up over the steps.
        s = value / static_cast<double>(num);
    }
    const uint32_t m = static_cast<uint32_t>(digits * s + 0.5);
    if (num >= digits) {
        num /= digits;
    } else {
        // Too few powers of ten in num to take out digits, so the rest goes to den: 50 Hz gives m
        // 50000, num 1, den 1000. In the other branch 12345678 Hz gives m 12346, num 1000, den 1.
        den = (digits / num) * den;
        num = 1;
    }
    rational = {m, num, den};
    return true;
}

uint64_t TieSetScaledPeriod(uint64_t num, uint64_t den)
{
    if (num == 0 || den == 0)
        return 0;
    if (num > den)
        return kPicosecondsPerSecond * den / num;
    // Here the rationals built above have num 1, so dividing first loses nothing. At 1e-3 Hz den
    // is 1e7 and the result 1e19, still below 2^64.
    return kPicosecondsPerSecond / num * den;
}

void TieDivide96By32(uint64_t high, uint64_t low, uint32_t divisor, uint64_t& quotientHigh, uint64_t& quotientLow)
{
    // Long division by 32-bit digits: every partial dividend is a remainder (below 2^32) and one digit.
    const uint64_t q1 = high / divisor;
    uint64_t remainder = high % divisor;
    const uint64_t middle = (remainder << 32) | (low >> 32);
    const uint64_t q2 = middle / divisor;
    remainder = middle % divisor;
    const uint64_t bottom = (remainder << 32) | (low & 0xFFFFFFFFull);
    const uint64_t q3 = bottom / divisor;
    quotientHigh = q1;
    // Each remainder is below the divisor, so q2 and q3 stay below 2^32 and the sum cannot carry
    // into quotientHigh.
    quotientLow = (q2 << 32) + q3;
}

double TieIdealMinusMeasured(int64_t elapsedTicks, int64_t eventIndex, uint32_t m, uint64_t scaledPeriod)
{
    if (m == 0)
        return std::nan("");
    // Negating as unsigned also gives the lowest 64-bit index its magnitude, 2^63, where a signed
    // negation would overflow.
    const uint64_t magnitude =
        eventIndex < 0 ? 0 - static_cast<uint64_t>(eventIndex) : static_cast<uint64_t>(eventIndex);
    const u128 product = static_cast<u128>(magnitude) * scaledPeriod;
    const uint64_t high = static_cast<uint64_t>(product >> 64);
    const uint64_t low = static_cast<uint64_t>(product);
    uint64_t quotientHigh = 0;
    uint64_t quotientLow = low / m;
    if (high != 0)
        TieDivide96By32(high, low, m, quotientHigh, quotientLow);
    const i128 ideal = static_cast<i128>((static_cast<u128>(quotientHigh) << 64) | quotientLow);
    // Subtracted as integers, so only the small difference is rounded to a double. At 10 MHz (m
    // 10000, period 1e9) event 3 is ideal at 300000 ps; measured at 300250 ps, its error is -250
    // ps.
    const i128 error = (eventIndex < 0 ? -ideal : ideal) - elapsedTicks;
    return static_cast<double>(error) * 1e-12;
}

bool CTieConverter::SetNominal(double frequency)
{
    TieRational rational;
    if (!TieRationalFromDouble(frequency, 10000, rational))
        return false;
    const uint64_t period = TieSetScaledPeriod(rational.num, rational.den);
    if (period == 0)
        return false;
    // Members change only after both steps succeeded. m_nominal keeps the frequency as given,
    // while the errors follow the rational with its five digits.
    m_nominal = frequency;
    m_rational = rational;
    m_scaledPeriod = period;
    return true;
}

double CTieConverter::Compute(int64_t elapsedTicks, double value) const
{
    const double events = value - m_reference;
    // Beyond +-2^63 an event index has no 64-bit form (and NaN none at all).
    constexpr double kIndexLimit = 9223372036854775807.0;
    if (!HasNominal() || !(std::fabs(events) < kIndexLimit))
        return std::nan("");
    return TieIdealMinusMeasured(elapsedTicks, static_cast<int64_t>(events), m_rational.m, m_scaledPeriod);
}

unsigned CTieConverter::ConvertAll(const CData_int64TS& raw, IData& target) const
{
    const unsigned count = raw.GetCount();
    unsigned added = 0;
    for (unsigned i = 0; i < count; ++i) {
        const int64_t ticks = raw.GetTicks(i);
        const double error = Compute(ticks, raw.GetY(i));
        if (!std::isnan(error) && target.AddTimestamped(error, ticks))
            ++added;
    }
    return added;
}
