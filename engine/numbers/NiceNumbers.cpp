#include "engine/numbers/NiceNumbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

const double g_niceSeries[kNiceSeriesCount][12] = {
    {1, 2, 5, 10, -1},
    {1, 1.5, 2, 3, 5, 7.5, 10, -1},
    {1, 1.25, 1.5, 2, 2.5, 3, 4, 5, 6, 8, 10, -1},
};

namespace {

// A finite value > 0 as its shortest decimal that reads back exactly: digits d1 d2 ... (d1 not 0) standing
// for d1.d2... x 10^exponent. Working on these digits makes the results the decimals a user reads, the same
// in every build, and free of overflow or underflow on the way.
struct Decimal {
    std::string digits;
    long long exponent = 0;
};

Decimal ToDecimal(double a) {
    char text[64];
    const char* end = std::to_chars(text, text + sizeof text, a, std::chars_format::scientific).ptr;
    const char* e = std::find(static_cast<const char*>(text), end, 'e');
    Decimal decimal;
    for (const char* p = text; p < e; ++p) {
        if (*p != '.') decimal.digits.push_back(*p);
    }
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    decimal.exponent = exponent;
    return decimal;
}

// The double nearest to the decimal; 0 or infinity beyond the range of doubles.
double FromDecimal(const Decimal& decimal) {
    const std::string text = decimal.digits.substr(0, 1) + "." + decimal.digits.substr(1) + "e" +
                             std::to_string(decimal.exponent);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        return decimal.exponent < 0 ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return value;
}

// m x 10^e for a finite m > 0.
double TimesPowerOfTen(double m, long long e) {
    Decimal decimal = ToDecimal(m);
    decimal.exponent += e;
    return FromDecimal(decimal);
}

int ExponentOf(double v) {
    int exponent = 0;
    SplitMantissaExponent(v, nullptr, &exponent);
    return exponent;
}

}

void SplitMantissaExponent(double v, double* mantissa, int* exponent) {
    double m = v;
    int e = 0;
    if (v != 0 && std::isfinite(v)) {
        Decimal decimal = ToDecimal(std::fabs(v));
        e = static_cast<int>(decimal.exponent);
        decimal.exponent = 0;
        m = std::copysign(FromDecimal(decimal), v);
    }
    if (mantissa) *mantissa = m;
    if (exponent) *exponent = e;
}

// floor(|v| / 10^(e + 1 - digits) + 0.5) x 10^(e + 1 - digits), done on the decimal digits of |v|.
void RoundToSignificant(double* v, int digits) {
    if (!v || *v == 0 || !std::isfinite(*v)) return;
    Decimal decimal = ToDecimal(std::fabs(*v));
    if (digits >= static_cast<int>(decimal.digits.size())) return;  // nothing to round away
    double rounded = 0;
    if (digits == 0) {
        decimal = Decimal{decimal.digits[0] >= '5' ? "1" : "0", decimal.exponent + 1};
        rounded = decimal.digits == "0" ? 0.0 : FromDecimal(decimal);
    } else if (digits > 0) {
        const bool up = decimal.digits[static_cast<size_t>(digits)] >= '5';
        decimal.digits.resize(static_cast<size_t>(digits));
        for (size_t i = decimal.digits.size(); up && i-- > 0;) {
            if (decimal.digits[i] != '9') {
                ++decimal.digits[i];
                break;
            }
            decimal.digits[i] = '0';
            if (i == 0) {  // 9.99 -> 10.0
                decimal.digits.insert(decimal.digits.begin(), '1');
                ++decimal.exponent;
            }
        }
        rounded = FromDecimal(decimal);
    }
    if (std::isfinite(rounded)) *v = std::copysign(rounded, *v);
}

double SnapToNiceValue(double v, bool nearest, const double* series) {
    if (!series || v == 0 || !std::isfinite(v)) return v;
    double m = 0;
    int e = 0;
    SplitMantissaExponent(std::fabs(v), &m, &e);
    size_t i = 0;
    while (series[i] >= 0 && m > series[i]) ++i;
    const double above = series[i] >= 0 ? series[i] : 10.0;
    double chosen = above;
    if (nearest && i > 0 && m - series[i - 1] <= above - m) chosen = series[i - 1];
    return std::copysign(TimesPowerOfTen(chosen, e), v);
}

double SnapToNiceSeries(int index, double v, bool nearest) {
    if (index < 0 || index >= kNiceSeriesCount) return v;
    return SnapToNiceValue(v, nearest, g_niceSeries[index]);
}

double RoundTo125(double v) { return SnapToNiceSeries(0, v, true); }

// Rounding min to d significant digits is rounding its mantissa to d digits and scaling back.
void RoundRangeEnds(double& min, double& max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    const double centre = min * 0.5 + max * 0.5;  // (min + max) x 0.5 without overflow
    const int halfExponent = ExponentOf(max - centre);
    RoundToSignificant(&min, ExponentOf(min) - halfExponent + 2);
    RoundToSignificant(&max, ExponentOf(max) - halfExponent + 2);
}

void NiceRangeAroundCentre(double& min, double& max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    double centre = min * 0.5 + max * 0.5;
    const double half = max - centre;
    const double step = SnapToNiceSeries(1, half * 0.2, false);
    RoundToSignificant(&centre, ExponentOf(min) - ExponentOf(half) + 2);
    const double newMin = centre - 5 * step;
    const double newMax = centre + 5 * step;
    if (!std::isfinite(newMin) || !std::isfinite(newMax)) return;
    min = newMin;
    max = newMax;
}

unsigned IntLog2(unsigned n) { return n < 2 ? 0 : static_cast<unsigned>(std::bit_width(n)) - 1; }
