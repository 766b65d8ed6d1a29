#pragma once
// One axis of a graph: from a value range and a length in pixels it computes the scale, the tick values that
// carry labels (major), the values of the grid lines (minor) and the labels, and converts values to pixel
// offsets from the axis start and back.
//
// Ranges no axis can draw are opened first (a zero span, a logarithmic range that reaches 0 or below); a range
// that is not finite gives an empty axis (no ticks, exponent 0) instead of a loop that never ends.
#include <string>
#include <vector>

#include "framework/core/CString.h"

enum AxisType : int {
    AxisLinear = 0,           // nice linear steps
    AxisPlain = 1,            // no ticks, only the range and scale
    AxisLog10 = 2,            // decades, and inside short ranges their 2..9 multiples
    AxisThreeTicks = 3,       // labels at the rounded ends and the centre, one grid line at the centre
    AxisCentreDivisions = 4,  // centre +/- 5 nice steps, labels at both ends and the centre
};

class CAxis {
public:
    CAxis() = default;
    virtual ~CAxis() = default;

    void SetType(int type) { m_type = type; }
    int GetType() const { return m_type; }

    // Recomputes range, scale, ticks, exponent and labels. With engineering the labels are divided by a power
    // of 1000 (the exponent) that brings the larger of |max| and the span into [1, 1000).
    void Calculate(double min, double max, int length, bool engineering);

    // Offset from the axis start, rounded half away from zero and held to +/- kPixelLimit. A value of 0 or
    // below on a logarithmic axis lies one pixel before the start.
    int ValueToPixel(double value) const;
    // length - ValueToPixel: for a y axis, whose pixels grow downwards.
    int ValueToPixelReversed(double value) const { return m_length - ValueToPixel(value); }
    double PixelToValue(int offset) const;

    void GetMajorTicks(std::vector<double>& out) const { out = m_major; }
    void GetMinorTicks(std::vector<double>& out) const { out = m_minor; }
    void GetLabels(std::vector<CString>& out) const { out = m_labels; }
    const std::vector<double>& MajorTicks() const { return m_major; }
    const std::vector<double>& MinorTicks() const { return m_minor; }
    const std::vector<CString>& Labels() const { return m_labels; }

    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    double GetSpan() const { return m_span; }
    double GetScale() const { return m_scale; }
    int GetLength() const { return m_length; }
    int GetExponent() const { return m_exponent; }

    // Pixel positions beyond this are drawn at it: far outside any surface, and safe for every drawing call.
    static constexpr int kPixelLimit = 1 << 27;

private:
    void AdjustRange(double& min, double& max) const;
    void CalculateLinear();
    void CalculateLog10();
    void CalculateThreeTicks();
    void CalculateCentreDivisions();
    void AddMajor(double v) { m_major.push_back(v); }
    void AddMinor(double v) { m_minor.push_back(v); }
    bool Inside(double v) const { return m_min < v && v < m_max; }
    void ComputeExponent();
    void FormatLabels();

    int m_type = AxisLinear;
    std::vector<double> m_major;
    std::vector<double> m_minor;
    std::vector<CString> m_labels;
    int m_length = 0;
    double m_min = 0;
    double m_max = 0;
    double m_span = 0;
    double m_scale = 1.0;
    int m_exponent = 0;
};

// The axis caption: the SI prefix letter of the axis exponent (a blank for 0 or an exponent without one)
// followed by the unit (narrow text of the ANSI code page).
CString AxisUnitText(const CAxis& axis, const std::string& unit);
