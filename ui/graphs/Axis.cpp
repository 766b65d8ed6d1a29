/*
 * Turns a value range and a pixel length into ticks, grid lines, labels and a value-to-pixel
 * mapping. Calculate drives it: AdjustRange widens ranges that cannot be drawn, the calculator for
 * the axis type fills the tick lists and sets the span, and then scale, exponent and labels follow
 * in that order, each built on the results before it. On a logarithmic axis the ends are kept as
 * plain values, while span and scale count decades. The conversions between values and pixels read
 * this stored state, so they are meaningful only after Calculate.
 */
#include "ui/graphs/Axis.h"

#include <cmath>

#include "engine/settings/SiPrefix.h"
#include "engine/settings/TextConversion.h"
#include "framework/core/NumberText.h"
#include "engine/numbers/NiceNumbers.h"

namespace {

// An absolute threshold, not scaled to the values: a linear range of 0 to 1e-17 counts as having
// no span.
constexpr double kEpsilon = 2.220446049250313e-16;
// More ticks than any nice step gives (at most about ten): a guard for ranges whose ends round to the same
// doubles as their steps.
constexpr int kMaxLinearTicks = 64;
// Beyond the SI prefixes (y to Y) labels keep an exponent of their own.
constexpr int kMaxExponent = 24;

// Type numbers without a case of their own count as linear too, which matches the default branch
// of Calculate.
bool IsLinearType(int type) { return type != AxisLog10; }

std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// 10^k, exact where a double can hold it (and correctly rounded for negative k down to -22), so that decade
// ticks fall exactly on the ends of a range such as 0.001 to 1 in every build.
double PowerOfTen(int k)
{
    const int magnitude = k < 0 ? -k : k;
    if (magnitude > 22)
        return std::pow(10.0, k);
    double p = 1;
    for (int i = 0; i < magnitude; ++i)
        p *= 10;
    // A single division rounds once, so k = -3 gives the double nearest 0.001; multiplying by 0.1
    // three times would gather errors.
    return k < 0 ? 1 / p : p;
}

}

void CAxis::AdjustRange(double& min, double& max) const
{
    switch (m_type) {
    case AxisLinear:
        if (std::fabs(max - min) < kEpsilon) {
            if (std::fabs(min) < kEpsilon) {
                min = 0;
                max = kEpsilon;
            } else {
                // Equal ends open by one percent each way: 5 to 5 becomes 4.95 to 5.05.
                const double pad = std::fabs(min) * 0.01;
                min -= pad;
                max += pad;
            }
        }
        break;
    case AxisLog10:
        // The upper end is settled first because the lower one is derived from it: -5 to -1
        // becomes 1e-10 to 1, and 0 to 100 becomes 1e-8 to 100.
        if (max <= 0)
            max = 1.0;
        if (min <= 0 || min > max)
            min = max * 1e-10;
        if (std::fabs(max - min) <= std::fabs(max) * 1e-14) {
            min -= std::fabs(min) * 0.1;
            max += std::fabs(max) * 0.1;
        }
        break;
    case AxisCentreDivisions:
        // 100 to 100 becomes 90 to 110; 0 to 0 has no size to take a share of and stays as it is.
        if (min == max && max != 0) {
            const double pad = std::fabs(max) * 0.1;
            max += pad;
            min -= pad;
        }
        break;
    default:
        break;
    }
}

void CAxis::Calculate(double min, double max, int length, bool engineering)
{
    AdjustRange(min, max);
    m_min = min;
    m_max = max;
    m_length = length;
    // Cleared before the early return below, so that a range that is not finite does not keep the
    // ticks of the previous one.
    m_major.clear();
    m_minor.clear();
    m_labels.clear();
    m_exponent = 0;

    // The difference is tested as well, since two finite ends can overflow it: -1e308 to 1e308 has
    // an infinite span.
    const bool finite = std::isfinite(min) && std::isfinite(max) && std::isfinite(max - min);
    if (!finite) {
        m_span = 0;
        m_scale = 1.0;
        return;
    }
    switch (m_type) {
    case AxisLinear:
        CalculateLinear();
        break;
    case AxisLog10:
        CalculateLog10();
        break;
    case AxisThreeTicks:
        CalculateThreeTicks();
        break;
    case AxisCentreDivisions:
        CalculateCentreDivisions();
        break;
    default:
        m_span = m_max - m_min;
        break;
    }
    // Has to wait for the calculators: centre divisions replace both ends, and the logarithmic
    // span is in decades. A range of 0 to 10 over 200 pixels gives 0.05 per pixel.
    m_scale = length > 0 ? m_span / length : m_span;
    if (engineering)
        ComputeExponent();
    FormatLabels();
}

// Starts from a tenth of the power of ten at or above the span and halves it until five steps fit.
// For 0 to 3 the step goes from 1 to 0.5, giving ticks at 0.5, 1, 1.5, 2 and 2.5; the ends get
// none because Inside is strict.
void CAxis::CalculateLinear()
{
    m_span = m_max - m_min;
    if (!(m_span > 0))
        return;
    double step = PowerOfTen(static_cast<int>(std::ceil(std::log10(m_span)))) * 0.1;
    while (5 * step > m_span)
        step *= 0.5;
    const double t0 = std::ceil(m_min / step) * step;
    for (int i = 0; i < kMaxLinearTicks; ++i) {
        // Computed from the index instead of by repeated addition, so rounding errors do not build
        // up along the axis.
        const double t = t0 + i * step;
        if (!(t < m_max))
            break;
        if (Inside(t)) {
            AddMajor(t);
            AddMinor(t);
        }
    }
}

void CAxis::CalculateLog10()
{
    m_span = std::log10(m_max) - std::log10(m_min);
    const bool shortRange = m_span < 3;
    // Begins at the decade at or below the minimum, which may itself lie outside, to reach its
    // multiples: 15 to 300 starts at 10, skips it and labels 20 to 90, 100 and 200.
    for (int k = static_cast<int>(std::floor(std::log10(m_min))); k <= 309; ++k) {
        const double d = PowerOfTen(k);
        if (!(d < m_max))
            break;
        if (Inside(d)) {
            AddMajor(d);
            AddMinor(d);
        }
        for (int j = 2; j <= 9; ++j) {
            const double v = j * d;
            if (Inside(v)) {
                if (shortRange)
                    AddMajor(v);
                AddMinor(v);
            }
        }
    }
}

void CAxis::CalculateThreeTicks()
{
    // Span and ends stay those of the given range, so pixels follow the data; only the ticks are
    // rounded, and they are added without the Inside test.
    m_span = m_max - m_min;
    double low = m_min;
    double high = m_max;
    RoundRangeEnds(low, high);
    const double centre = (low + high) * 0.5;
    AddMinor(centre);
    AddMajor(low);
    AddMajor(centre);
    AddMajor(high);
}

void CAxis::CalculateCentreDivisions()
{
    const double centre = (m_min + m_max) * 0.5;
    const double half = m_max - centre;
    int minExponent = 0;
    int centreExponent = 0;
    int halfExponent = 0;
    double centreMantissa = 0;
    SplitMantissaExponent(m_min, nullptr, &minExponent);
    SplitMantissaExponent(centre, &centreMantissa, &centreExponent);
    SplitMantissaExponent(half, nullptr, &halfExponent);
    const double step = SnapToNiceSeries(1, half * 0.2, false);
    // The narrower the range against its minimum, the more digits the centre keeps: exponents 3
    // and 0 ask for 5 digits, 3 and 2 for only 3.
    RoundToSignificant(&centreMantissa, minExponent - halfExponent + 2);
    const double rounded = PowerOfTen(centreExponent) * centreMantissa;
    // The given range is replaced by one built around the rounded centre: centre 50 and step 2
    // give 40 to 60.
    m_min = rounded - 5 * step;
    m_max = rounded + 5 * step;
    m_span = m_max - m_min;
    AddMinor(rounded);
    AddMajor(m_min);
    AddMajor(rounded);
    AddMajor(m_max);
}

void CAxis::ComputeExponent()
{
    double v = std::fmax(std::fabs(m_max), m_span);
    m_exponent = 0;
    // Zero would otherwise run down to the lowest exponent and infinity up to the highest.
    if (v == 0 || !std::isfinite(v))
        return;
    // Steps of three keep to the SI prefixes: 0.002 becomes 2 with exponent -3, and 25000 becomes
    // 25 with exponent 3.
    while (v < 1 && m_exponent > -kMaxExponent) {
        v *= 1000;
        m_exponent -= 3;
    }
    while (v >= 1000 && m_exponent < kMaxExponent) {
        v *= 0.001;
        m_exponent += 3;
    }
}

// Labels are padded with a decimal point and zeros towards the length of the longest one, so that a column of
// labels reads alike ("0.5", "1.0", "1.5"); the padding goes by length, not by counted decimals.
void CAxis::FormatLabels()
{
    const double divisor = PowerOfTen(m_exponent);
    size_t longest = 0;
    bool longestNegative = false;
    bool longestHasPoint = false;
    for (double v : m_major) {
        std::wstring text = Widen(numtext::FormatG(v / divisor, 15));
        if (text.size() > longest) {
            longest = text.size();
            longestNegative = text[0] == L'-';
            longestHasPoint = text.find(L'.') != std::wstring::npos;
        }
        m_labels.emplace_back(std::move(text));
    }
    for (CString& label : m_labels) {
        std::wstring text = label.str();
        if (text == L"0")
            continue;
        const bool negative = text[0] == L'-';
        int pad = static_cast<int>(longest) - static_cast<int>(text.size());
        // A minus sign takes a place but is no digit, so it is left out of the comparison: beside
        // "-0.5", the label "0.5" needs no padding.
        if (longestNegative && !negative)
            --pad;
        if (!longestNegative && negative)
            ++pad;
        if (text.find(L'.') == std::wstring::npos) {
            if (pad >= 1) {
                text += L'.';
                // The new point uses up a place only if the longest label has one too: beside
                // "0.5", "1" is two short and becomes "1.0".
                if (longestHasPoint)
                    --pad;
            }
        } else if (!longestHasPoint) {
            ++pad;
        }
        if (pad > 0)
            text.append(static_cast<size_t>(pad), L'0');
        label = CString(std::move(text));
    }
}

int CAxis::ValueToPixel(double value) const
{
    double p;
    if (IsLinearType(m_type))
        p = (value - m_min) / m_scale;
    else if (value <= 0)
        return -1;
    else
        p = (std::log10(value) - std::log10(m_min)) / m_scale;
    // Must come before the clamp, because fmin and fmax drop a NaN and would return the limit. A
    // scale of 0 leads here through 0 / 0.
    if (std::isnan(p))
        return -kPixelLimit;
    // Clamped while still a double, since converting one beyond the range of int is undefined.
    p = std::fmax(-kPixelLimit, std::fmin(kPixelLimit, p));
    return static_cast<int>(p >= 0 ? p + 0.5 : p - 0.5);
}

double CAxis::PixelToValue(int offset) const
{
    if (IsLinearType(m_type))
        return m_length > 0 ? offset * m_span / m_length + m_min : m_min;
    // For 1 to 1000 over 300 pixels the scale is 0.01 decades, so offset 100 gives 10.
    return std::pow(10.0, std::log10(m_min) + offset * m_scale);
}

CString AxisUnitText(const CAxis& axis, const std::string& unit)
{
    char letter = ' ';
    if (!SiPrefixForExponent(axis.GetExponent(), letter))
        letter = ' ';
    return CString(static_cast<wchar_t>(static_cast<unsigned char>(letter))) + AnsiToCString(unit);
}
