#pragma once
// What the simulated counter reads in waveform capture: the signal on each input is a sine of kDemoSineAmplitudeV
// at the carrier frequency, and a time-interval measurement reads the first moment after the hold-off (or
// after the start, with hold-off off) at which the sine crosses the input's trigger level with its slope.
#include "engine/lib488/demo/DemoReplies.h"

#include <optional>

constexpr double kDemoSineAmplitudeV = 0.5;

// The first time after `after` seconds at which the sine (phase 0 at t = 0) crosses level going up (or down,
// with falling); none for a level the sine does not cross.
std::optional<double> DemoSineCrossing(double level, bool falling, double after);

// The reply to ":READ?": the crossing time for a time-interval measurement, "0" when no crossing comes (and
// for any other function).
std::optional<std::string> DemoWaveformReading(CDemoCounter& counter, const DemoProgramUnit& query, size_t capacity);
