/*
 * Makes the records of a totalize: each one moves the shared time counter on by an aperture,
 * counts the whole carrier periods up to it and stamps the last event with phase noise added.
 */
#include "engine/lib488/demo/DemoTie.h"

#include "engine/lib488/demo/DemoSampleBlock.h"
#include "engine/lib488/demo/DemoScpi.h"
#include "framework/core/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int64_t kPicosecondsPerSecond = 1000000000000;

int64_t ApertureTicks(const CDemoCounter& counter)
{
    double aperture = 0.0;
    if (!numtext::ParseDouble(counter.Setting("acq:aper"), aperture) || !std::isfinite(aperture))
        return kDemoTimeStepPs;
    // Clamped before the cast so that the value fits int64_t: 1 ns is raised to 10000 ticks, 50 us
    // gives 50000000.
    const double ticks = std::clamp(aperture * 1e12, static_cast<double>(kDemoTimeStepPs), 1e12);
    return static_cast<int64_t>(ticks);
}

}

bool IsDemoTotalize(const CDemoCounter& counter)
{
    std::string text = counter.Setting("func");
    for (char& c : text)
        if (c == '\'' || c == '"') c = ' ';
    const size_t start = text.find_first_not_of(' ');
    // Three letters are enough, so "TOT:CONT" and "TOTalize" both match.
    return start != std::string::npos && ScpiShortForm(text.substr(start, 3)) == "tot";
}

std::string BuildDemoTieBlock(size_t count, CDemoCounter& counter)
{
    const int64_t step = ApertureTicks(counter);
    std::string block = DefiniteBlockHeader(count * kDemoRecordSize);
    block.reserve(block.size() + count * kDemoRecordSize);
    for (size_t i = 0; i < count; ++i) {
        // The division drops the part period: at 250000 ps, 2 events have passed, the last at
        // 200000 ps.
        const int64_t events = NextDemoTimeStamp(step) / kDemoEventPeriodPs;
        const int64_t noise = std::llround(counter.Model().WhitePhaseNoise() * kPicosecondsPerSecond);
        AppendPackedRecord(block, static_cast<double>(events), events * kDemoEventPeriodPs + noise);
    }
    return block;
}
