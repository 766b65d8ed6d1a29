/*
 * Scales a reading by a sine of the arming delay when an arm source other than immediate is set
 * together with a readable delay.
 */
#include "engine/lib488/demo/DemoRepetitive.h"

#include "engine/lib488/TextUtil.h"
#include "engine/lib488/demo/DemoCounter.h"
#include "framework/core/NumberText.h"

#include <cmath>
#include <numbers>

double DemoArmedValue(const CDemoCounter& counter, double value)
{
    const std::string source = lib488::ToLowerAscii(counter.Setting("arm:sour"));
    double delay = 0.0;
    if (source.empty() || source == "imm" || !numtext::ParseDouble(counter.Setting("arm:del"), delay))
        return value;
    // A delay of 250 ns, a quarter period, gives 1.05 times the value.
    return value * (1.0 + kDemoRepetitionDepth * std::sin(2.0 * std::numbers::pi * delay / kDemoRepetitionPeriodS));
}
