#pragma once
// What an analysis gives back: the points of its curve, in the order the data series stores its samples, and
// how the calculation ended.
#include <vector>

namespace analysis {

struct CurvePoint {
    double x;
    double y;
    bool operator==(const CurvePoint&) const = default;
};

using Curve = std::vector<CurvePoint>;

enum class CalcStatus {
    Done,
    Cancelled,      // stopped on request; the points computed so far are kept
    NotEnoughData,  // the range is too short for the analysis
    NoSpacing,      // the x values of the range do not advance, so there is no sample interval
    ZeroMean,       // frequency data whose mean is 0: nothing to be relative to
    NotFinite,      // the range holds a value that is not a finite number: no answer would be sound
};

struct CurveResult {
    CalcStatus status = CalcStatus::Done;
    Curve points;
};

}
