#include "engine/analysis/ResultNames.h"

namespace analysis {

bool IsFrequencyData(const std::string& unitY)
{
    return unitY == "Hz";
}

SeriesNames ResultNames(Analysis analysis, const SeriesNames& source, bool percentHistogram)
{
    SeriesNames result = source;
    switch (analysis) {
    case Analysis::Smooth:
        break;
    case Analysis::Fft:
        result = {"FFT", "Hz", source.unitY};
        break;
    case Analysis::Histogram:
        // Its x axis carries the source's values, so it takes their unit.
        result = {"Histogram", source.unitY, percentHistogram ? "%" : ""};
        break;
    case Analysis::Adev:
    case Analysis::OverlappingAdev:
        result = {"ADEV", source.unitX, ""};
        break;
    case Analysis::Madev:
        result = {"MADEV", source.unitX, ""};
        break;
    case Analysis::Tdev:
        // A time deviation is a time: the source's own unit for phase data, the unit of tau for frequency data.
        result = {"TDEV", source.unitX, IsFrequencyData(source.unitY) ? source.unitX : source.unitY};
        break;
    case Analysis::Rtie:
        result.name = "RTIE";
        break;
    case Analysis::Mtie:
        result.name = "MTIE";
        break;
    case Analysis::Mrtie:
        result.name = "MRTIE";
        break;
    }
    return result;
}

}
