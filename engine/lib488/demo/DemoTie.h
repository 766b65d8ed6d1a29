#pragma once
// What the simulated counter streams for time-interval error: a continuous totalize of the carrier's events,
// one record per aperture, each the number of events so far with the time stamp of the last of them. The
// events come at exactly the carrier frequency, their time stamps carry the white phase noise of the model.
#include "engine/lib488/demo/DemoCounter.h"

#include <cstddef>
#include <string>

constexpr int64_t kDemoEventPeriodPs = 100000;  // the carrier, 10 MHz

// True while the ":FUNC" setting selects a totalize.
bool IsDemoTotalize(const CDemoCounter& counter);

// A packed block of count event records, one aperture (":ACQ:APER", at least one step of the time counter,
// at most a second) apart.
std::string BuildDemoTieBlock(size_t count, CDemoCounter& counter);
