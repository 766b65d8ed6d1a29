#pragma once
// The name and units that the result series of each analysis carries, from those of its source series.
#include <string>

namespace analysis {

enum class Analysis { Smooth, Fft, Histogram, Adev, OverlappingAdev, Madev, Tdev, Rtie, Mtie, Mrtie };

struct SeriesNames {
    std::string name, unitX, unitY;
    bool operator==(const SeriesNames&) const = default;
};

// A series is frequency data when its y unit is exactly "Hz"; any other unit is phase (time error) data.
bool IsFrequencyData(const std::string& unitY);

// percentHistogram: the histogram counts in percent.
SeriesNames ResultNames(Analysis analysis, const SeriesNames& source, bool percentHistogram = false);

}
