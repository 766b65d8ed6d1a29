// What the simulated counter gives the repetitive, waveform and time-interval-error modes.
#include "engine/lib488/demo/DemoConnection.h"
#include "engine/lib488/demo/DemoRepetitive.h"
#include "engine/lib488/demo/DemoSampleBlock.h"
#include "engine/lib488/demo/DemoTie.h"
#include "engine/lib488/demo/DemoWaveform.h"

#include "framework/core/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The unsigned cast keeps a byte of 0x80 or more from sign-extending over the bytes already
// shifted in.
uint64_t BigEndianAt(const std::string& bytes, size_t offset)
{
    uint64_t value = 0;
    for (size_t i = 0; i < 8; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// Builds the string from the reported count, not up to a terminator, because binary blocks may
// contain zero bytes.
std::string Ask(lib488::ILink& link, const std::string& command)
{
    std::vector<char> buffer(102400);
    unsigned count = 0;
    EXPECT_TRUE(link.Query(command.c_str(), buffer.data(), static_cast<unsigned>(buffer.size()), &count)) << command;
    return std::string(buffer.data(), count);
}

// The reference signal: it rises through 0 at t = 0 and repeats every 100 ns.
double Sine(double t) { return kDemoSineAmplitudeV * std::sin(2.0 * std::numbers::pi * 10e6 * t); }

}

TEST(DemoModeSignals, SineCrossingsAreTheFirstAfterTheGivenTimeWithTheirSlope)
{
    constexpr double kPeriod = 100e-9;
    struct Case {
        double level;
        bool falling;
        double after;
        double expected;
    };
    // The amplitude is 0.5 V, so rising through 0.25 V comes at asin(0.5) / 2 pi = 1/12 of the
    // period, about 8.3 ns. The falling crossing mirrors it about the quarter period, at 5/12, and
    // rising through -0.25 V comes at 11/12.
    const Case cases[] = {
        {0.0, false, 0.0, kPeriod},             // strictly after: the start itself is no crossing
        {0.0, true, 0.0, kPeriod / 2},          // going down through 0 half a period in
        {0.25, false, 0.0, kPeriod / 12},       // asin(0.5) is a twelfth of the turn
        {0.25, true, 0.0, kPeriod * 5 / 12},
        {-0.25, false, 0.0, kPeriod * 11 / 12},
        {0.25, false, 30e-9, kPeriod * 13 / 12},  // past the first one: the next period's
    };
    for (const Case& c : cases) {
        const std::optional<double> t = DemoSineCrossing(c.level, c.falling, c.after);
        ASSERT_TRUE(t.has_value()) << c.level;
        EXPECT_NEAR(*t, c.expected, 1e-15) << c.level << (c.falling ? " falling" : " rising") << " after " << c.after;
        // Near these levels the sine changes by about 3e7 V/s, so 1e-9 V is a stricter demand on
        // the time than the 1e-15 s above.
        EXPECT_NEAR(Sine(*t), c.level, 1e-9);
    }
    EXPECT_FALSE(DemoSineCrossing(0.5, false, 0.0).has_value());  // the top is touched, not crossed
    EXPECT_FALSE(DemoSineCrossing(-0.7, true, 0.0).has_value());
}

TEST(DemoModeSignals, ATimeIntervalReadAnswersTheCrossingAfterTheHoldOff)
{
    CDemoConnectionZK941 link;
    ASSERT_TRUE(link.WriteString(":INP2:SLOPE NEG;:INP2:LEVEL 0.25"));
    ASSERT_TRUE(link.WriteString(":FUNC 'TINT 2,2'"));
    // The slope is negative and the level 0.25 V, so the answer is the falling crossing at 5/12 of
    // 100 ns, about 41.7 ns.
    EXPECT_NEAR(std::stod(Ask(link, ":READ?")), 100e-9 * 5 / 12, 1e-15);
    ASSERT_TRUE(link.WriteString(":ACQ:HOFF ON"));
    ASSERT_TRUE(link.WriteString(":ACQ:HOFF:TIME 6e-08"));
    // The hold-off of 60 ns lies past the crossing at 41.7 ns, so the next period's counts: 17/12
    // of 100 ns, about 141.7 ns.
    EXPECT_NEAR(std::stod(Ask(link, ":READ?")), 100e-9 * 17 / 12, 1e-15);
    ASSERT_TRUE(link.WriteString(":INP2:LEVEL 0.8"));  // above the signal: the counter times out
    EXPECT_EQ(Ask(link, ":READ?"), "0");
    ASSERT_TRUE(link.WriteString(":FUNC 'FREQ 1'"));
    EXPECT_EQ(Ask(link, ":READ?"), "0");
}

TEST(DemoModeSignals, AnArmedMeasurementFollowsTheRepetitionAtItsDelay)
{
    CDemoConnectionZK941 link;
    ASSERT_TRUE(link.WriteString(":FUNC 'FREQ 1'"));
    ASSERT_TRUE(link.WriteString(":ARM:SOUR EXT1"));
    ASSERT_TRUE(link.WriteString(":FORMAT REAL;:ARM:COUN 1;:TRIG:COUN 1"));
    // The delays are quarters of the 1 us repetition, so the expected swing is none, the full
    // depth upwards, none, and the full depth downwards.
    for (const double delay : {0.0, 0.25e-6, 0.5e-6, 0.75e-6}) {
        ASSERT_TRUE(link.WriteString((":ARM:DEL " + numtext::FormatG(delay)).c_str()));
        const std::string reply = Ask(link, ":FETC?");
        ASSERT_EQ(reply.size(), 11u);
        const double value = std::bit_cast<double>(BigEndianAt(reply, 3));
        const double swing = 10e6 * kDemoRepetitionDepth * std::sin(2.0 * std::numbers::pi * delay / 1e-6);
        EXPECT_NEAR(value, 10e6 + swing, 1.5e5) << delay;  // a single 10 ns gate is noisy
    }
    // The delay of 0.75 us from the last round is still set. Without the external arm source it
    // must have no effect, or the value would sit a full swing too low.
    ASSERT_TRUE(link.WriteString(":ARM:SOUR IMM"));  // not armed: the plain signal
    EXPECT_NEAR(std::bit_cast<double>(BigEndianAt(Ask(link, ":FETC?"), 3)), 10e6, 1.5e5);
}

TEST(DemoModeSignals, ATotalizeStreamsEventCountsAtTheCarrierOneAperture)
{
    CDemoConnectionZK941 link;
    ASSERT_TRUE(link.WriteString(":FUNC 'TOT:CONT 1'"));
    ASSERT_TRUE(link.WriteString(":ACQ:APER 0.0001"));
    ASSERT_TRUE(link.WriteString(":ARM:COUN 1;:TRIG:COUN 300;:INIT"));
    // The buffer has room for 6399 records, but MAX returns the 300 that the trigger count set:
    // 300 * 16 = 4800 bytes behind a six-character header.
    const std::string block = Ask(link, ":FETCh:ARR? MAX");
    ASSERT_EQ(block.substr(0, 6), "#44800");
    double lastEvents = 0.0;
    for (size_t i = 0; i < 300; ++i) {
        const size_t at = 6 + i * kDemoRecordSize;
        const double events = std::bit_cast<double>(BigEndianAt(block, at));
        const auto stamp = static_cast<int64_t>(BigEndianAt(block, at + 8));
        // The value is a running count of events, so it must be whole, and an exact comparison is
        // right.
        ASSERT_EQ(events, std::floor(events));  // whole events
        // The stamp is the time of the last counted event, so it follows from the count times the
        // carrier period. The tolerance is ten times the noise.
        EXPECT_NEAR(static_cast<double>(stamp), events * kDemoEventPeriodPs, 200.0);  // the phase noise, 20 ps
        if (i > 0) {
            EXPECT_EQ(events - lastEvents, 1000.0);  // 100 us of a 10 MHz carrier
        }
        lastEvents = events;
    }
}
