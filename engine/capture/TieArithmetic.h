#pragma once
// Exact ideal event times for the time-interval-error mode. The nominal frequency is held as the rational
// m x num / den (m of five significant digits, num and den powers of ten), and the ideal time of event K is
// K x P / m picoseconds with the scaled period P = 1e12 x den / num, computed in 64 x 64 -> 128-bit integer
// arithmetic, so that picosecond resolution holds for event indices of many billions.
#include <cstdint>

struct TieRational {
    uint32_t m = 0;    // 10000 to 99999
    uint64_t num = 1;  // a power of ten
    uint64_t den = 1;  // a power of ten; num or den is 1
};

// The lowest and highest nominal frequencies (hertz) whose scaled period is a whole, non-zero 64-bit number.
constexpr double kTieLowestNominal = 1e-3;
constexpr double kTieHighestNominal = 1e12;

// The rational of value with digits (10000: five significant digits). False, with the rational untouched, for
// a value that is not finite or lies outside [kTieLowestNominal, kTieHighestNominal].
bool TieRationalFromDouble(double value, uint32_t digits, TieRational& rational);
// 1e12 x den / num in unsigned 64-bit division.
uint64_t TieSetScaledPeriod(uint64_t num, uint64_t den);
// The 128-bit value high:low divided by a non-zero divisor, as three 64-by-32-bit divisions; the quotient is
// exact in full 128 bits.
void TieDivide96By32(uint64_t high, uint64_t low, uint32_t divisor, uint64_t& quotientHigh, uint64_t& quotientLow);
// The ideal time of event K minus the measured time (elapsed ticks of 1 ps), in seconds: positive when the
// event came earlier than its ideal time. K may be negative (an event value below the first one).
double TieIdealMinusMeasured(int64_t elapsedTicks, int64_t eventIndex, uint32_t m, uint64_t scaledPeriod);

class IData;
class CData_int64TS;

// Turns event records (an event value, its time stamp in elapsed ticks of 1 ps) into time-interval errors
// at a nominal frequency, counting events from a reference value (that of the first record of a run).
class CTieConverter {
public:
    // False, with the nominal unchanged, for a frequency no exact nominal exists for.
    bool SetNominal(double frequency);
    bool HasNominal() const { return m_rational.m != 0; }
    double GetNominal() const { return m_nominal; }
    const TieRational& GetRational() const { return m_rational; }
    uint64_t GetScaledPeriod() const { return m_scaledPeriod; }
    void SetReference(double value) { m_reference = value; }
    // The error of the record in seconds; NaN without a nominal or for an event value whose distance from the
    // reference does not fit a 64-bit event index.
    double Compute(int64_t elapsedTicks, double value) const;
    // Appends every record of raw, converted, to target at the record's time (records whose error is NaN
    // are left out); the number appended.
    unsigned ConvertAll(const CData_int64TS& raw, IData& target) const;
    void Forget() { *this = CTieConverter(); }

private:
    double m_nominal = 0.0;
    TieRational m_rational{};
    uint64_t m_scaledPeriod = 0;
    double m_reference = 0.0;
};
