// The fixed tables of the capture engine: units, mode names, trigger sources, and the edge search.
#include <gtest/gtest.h>

#include "engine/capture/CaptureMode.h"
#include "engine/capture/FunctionUnit.h"
#include "engine/capture/SingleShotSettings.h"
#include "engine/capture/Singleshot.h"
#include "engine/data/CData_DoubleTS.h"

TEST(FunctionUnit, EachFunctionHasItsUnit)
{
    // An empty unit has two meanings: the function is a plain ratio, as with Ratio and Duty
    // Factor, or the name is unknown. Names are case-sensitive, so "frequency" gets no unit
    // although "Frequency" gives Hz. The unit of Phase is the degree sign as one single byte, not
    // its two-byte UTF-8 form.
    const struct {
        const char* function;
        const char* unit;
    } cases[] = {
        {"Frequency", "Hz"},       {"Frequency BtB", "Hz"},     {"Burst", "Hz"},           {"PRF", "Hz"},
        {"Period", "s"},           {"Period Average", "s"},     {"Period BtB", "s"},       {"Pulse Width", "s"},
        {"Negative Pulse Width", "s"}, {"Time Interval", "s"},  {"Rise Time", "s"},        {"Fall Time", "s"},
        {"TIE", "s"},              {"Phase", "\xB0"},           {"Voltage Min", "V"},      {"Voltage Max", "V"},
        {"Voltage PTP", "V"},      {"Voltage Ratio", "dB"},     {"Positive Slew Rate", "V/s"},
        {"Negative Slew Rate", "V/s"}, {"Ratio", ""},           {"Duty Factor", ""},       {"Negative Duty Factor", ""},
        {"frequency", ""},         {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFunctionUnit(c.function), c.unit) << c.function;
}

TEST(CaptureModeFromName, NamesAreComparedExactly)
{
    // A name that differs only in case gives CaptureModeNone, and so do "Common", which is a
    // section of the definitions and not a mode, and the empty name.
    const struct {
        const char* name;
        int mode;
    } cases[] = {
        {"SingleShot", CaptureModeSingleShot}, {"Repetitive", CaptureModeRepetitive}, {"Waveform", CaptureModeWaveform},
        {"MDA", CaptureModeMDA},               {"FM", CaptureModeFM},                 {"Burst", CaptureModeBurst},
        {"TIE", CaptureModeTIE},               {"FSK", CaptureModeFSK},               {"singleshot", CaptureModeNone},
        {"Common", CaptureModeNone},           {"Signal readout", CaptureModeNone},   {"", CaptureModeNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaptureModeFromName(c.name), c.mode) << c.name;
}

TEST(SingleShotTriggerSource, TimedFunctionsTriggerOnTheTimer)
{
    for (const char* timed : {"TIE", "Time Interval", "Positive Slew Rate", "Negative Slew Rate", "Period",
                              "Period BtB", "Ratio", "Pulse Width", "Negative Pulse Width", "Duty Factor",
                              "Negative Duty Factor", "Phase", "Rise Time", "Fall Time"})
        EXPECT_STREQ(SingleShotTriggerSource(timed), ":TRIG:SOUR TIM") << timed;
    // Immediate triggering is also the fallback for names that match nothing: "period" fails on
    // its case and "Period " on its trailing blank, although "Period" is timed.
    for (const char* immediate : {"Frequency", "Frequency BtB", "period", "Period ", ""})
        EXPECT_STREQ(SingleShotTriggerSource(immediate), ":TRIG:SOUR IMM") << immediate;
}

namespace {

// FindEdge needs no counter; the capture is never started.
class EdgeCapture final : public CSingleshot940 {
public:
    EdgeCapture() : CSingleshot940(nullptr) {}
};

// Gives the samples the times 0, 1, 2 and so on, so a sample's time equals its index. Add takes
// the value first and the time second.
void Fill(CData_DoubleTS& series, std::initializer_list<double> values)
{
    double x = 0.0;
    for (const double y : values)
        series.Add(y, x++);
}

}

TEST(FindEdge, NeedsTwoSamplesBeyondTheCrossingOnEachSide)
{
    // The search begins at index 2 and stays below the sample count minus 3. Six samples leave
    // only index 2 to test; seven leave 2 and 3, which is why the second case is found at 3 and
    // the last, with its step one sample later, is not.
    const struct {
        std::initializer_list<double> values;
        bool falling;
        bool found;
        unsigned index;
    } cases[] = {
        {{0, 0, 1, 2, 2, 2}, false, true, 2},
        {{0, 0, 0, 0, 2, 2, 2}, false, true, 3},
        {{2, 2, 1, 0, 0, 0}, true, true, 2},
        {{2, 2, 1, 0, 0, 0}, false, false, 2},
        {{0, 0, 1, 2}, false, false, 2},  // 2 is not below 4 - 3
        {{0, 0, 0, 0, 0, 2, 2}, false, false, 2},  // the last possible place is never tested
    };
    EdgeCapture capture;
    for (const auto& c : cases) {
        CData_DoubleTS series;
        Fill(series, c.values);
        // A failed search over enough samples still overwrites this with 2, so the return value,
        // not the index, tells whether there is an edge.
        unsigned index = 99;
        EXPECT_EQ(capture.FindEdge(&series, &index, 0.5, c.falling), c.found);
        EXPECT_EQ(index, c.index);
    }
    // Two samples are too few to begin a search, and then the index is not written at all.
    CData_DoubleTS tooShort;
    Fill(tooShort, {0, 1});
    unsigned untouched = 99;
    EXPECT_FALSE(capture.FindEdge(&tooShort, &untouched, 0.5, false));
    EXPECT_EQ(untouched, 99u);
}
