/*
 * Checks the deviation functions against sources that do not share their code: published values,
 * closed forms, direct definitions in the reference helpers and the known slopes of noise. The
 * earlier tests call PhaseDeviation for a single averaging factor, and the later ones run
 * ComputeDeviationCurve, which picks the factors itself, places each point at factor times mean
 * spacing and reports a status. Frequency series are judged relative to their mean, so they can be
 * compared with phase series of the same clock. Noise comes from fixed seeds, which makes the
 * tolerances repeatable from run to run. The last tests cover cancellation and progress through a
 * control object.
 */
#include "engine/analysis/DeviationCurve.h"
#include "engine/analysis/PhaseDeviations.h"

#include "Reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace analysis {
namespace {

using reference::CancelAfter;
using reference::Noise;

// The ten-point phase data set of NIST SP 1065, tau0 = 1, and the values published for it.
const std::vector<double> PublishedPhase = {0.00000,   103.11111, 123.22222, 157.33333, 166.44444,
                                            48.55555,  -96.33333, -2.22222,  111.88889, 0.00000};

// One row of the published table. The tolerance is half a unit of the last printed decimal, so it
// follows the number of digits given: 91.22945 has five decimals and allows 5e-6, 115.8082 has
// four and allows 5e-5.
struct PublishedValue {
    DeviationKind kind;
    std::size_t m;
    double value;
    double halfLastDigit;
};

const PublishedValue PublishedValues[] = {
    {DeviationKind::Allan, 1, 91.22945, 5e-6},           {DeviationKind::Allan, 2, 115.8082, 5e-5},
    {DeviationKind::OverlappingAllan, 1, 91.22945, 5e-6}, {DeviationKind::OverlappingAllan, 2, 85.95287, 5e-6},
    {DeviationKind::ModifiedAllan, 1, 91.22945, 5e-6},   {DeviationKind::ModifiedAllan, 2, 74.78849, 5e-6},
    {DeviationKind::Time, 1, 52.67135, 5e-6},            {DeviationKind::Time, 2, 86.35831, 5e-6},
};

TEST(PublishedTestSet, PhaseFormReproducesThePublishedValues)
{
    for (const auto& expected : PublishedValues) {
        const auto value = PhaseDeviation(expected.kind, PublishedPhase, expected.m, 1.0);
        // The assertion leaves the test when there is no value, so the dereference below is not
        // reached with an empty result.
        ASSERT_TRUE(value);
        EXPECT_NEAR(*value, expected.value, expected.halfLastDigit)
            << "kind " << static_cast<int>(expected.kind) << " m " << expected.m;
    }
}

TEST(PublishedTestSet, FrequencyFormReproducesThePublishedValues)
{
    std::vector<double> frequency;
    // Ten phases give nine differences, the first being 103.11111 - 0 = 103.11111; with tau0 = 1 a
    // difference is already the mean frequency of its interval.
    for (std::size_t k = 1; k < PublishedPhase.size(); ++k)
        frequency.push_back(PublishedPhase[k] - PublishedPhase[k - 1]);
    // The rebuilt phase need not equal the published one sample by sample. Second differences
    // cancel a constant offset and a constant slope, so the same table applies as long as the
    // scale is kept.
    const std::vector<double> phase = IntegrateFrequency(frequency, 1.0, 0.0, 1.0);
    for (const auto& expected : PublishedValues) {
        const auto value = PhaseDeviation(expected.kind, phase, expected.m, 1.0);
        ASSERT_TRUE(value);
        EXPECT_NEAR(*value, expected.value, expected.halfLastDigit)
            << "kind " << static_cast<int>(expected.kind) << " m " << expected.m;
    }
}

TEST(PhaseDeviation, QuadraticPhaseGivesItsExactAllanDeviation)
{
    // x_k = k^2 / 2: every second difference at factor m is m^2, so every deviation is m^2 / (sqrt(2) m) at tau0 1.
    std::vector<double> phase(24);
    // These values are multiples of one half and exact in a double, so the second differences
    // carry no rounding. At m = 2 one is 0.5 * ((k + 4)^2 - 2 (k + 2)^2 + k^2) = 4, and 4 /
    // (sqrt(2) * 2) = 1.41421.
    for (std::size_t k = 0; k < phase.size(); ++k)
        phase[k] = 0.5 * static_cast<double>(k * k);
    for (std::size_t m : {1, 2, 5}) {
        const double expected = static_cast<double>(m) / std::sqrt(2.0);
        EXPECT_DOUBLE_EQ(*PhaseDeviation(DeviationKind::Allan, phase, m, 1.0), expected);
        EXPECT_DOUBLE_EQ(*PhaseDeviation(DeviationKind::OverlappingAllan, phase, m, 1.0), expected);
        EXPECT_DOUBLE_EQ(*PhaseDeviation(DeviationKind::ModifiedAllan, phase, m, 1.0), expected);
    }
}

// Compares the four kinds with their direct definitions at a tolerance relative to the expected
// value, since the deviations change in size with m.
TEST(PhaseDeviation, MatchesTheDefinitionsOnNoise)
{
    Noise noise(7);
    const std::vector<double> phase = noise.RandomWalk(301);
    // A spacing other than 1 makes a missing or doubled tau0 factor show up as a wrong result.
    const double tau0 = 0.25;
    // The last factor sits close to the limit of the series: with 301 samples and m = 100, the
    // modified form needs 3m = 300 and has just two positions left to average, and the plain Allan
    // form has two second differences, starting at samples 0 and 100.
    for (std::size_t m : {1, 2, 3, 7, 13, 25, 33, 50, 100}) {
        SCOPED_TRACE(m);
        EXPECT_NEAR(*PhaseDeviation(DeviationKind::Allan, phase, m, tau0), reference::Adev(phase, m, tau0),
                    1e-12 * reference::Adev(phase, m, tau0));
        EXPECT_NEAR(*PhaseDeviation(DeviationKind::OverlappingAllan, phase, m, tau0),
                    reference::Oadev(phase, m, tau0), 1e-12 * reference::Oadev(phase, m, tau0));
        EXPECT_NEAR(*PhaseDeviation(DeviationKind::ModifiedAllan, phase, m, tau0), reference::Mdev(phase, m, tau0),
                    1e-12 * reference::Mdev(phase, m, tau0));
        EXPECT_NEAR(*PhaseDeviation(DeviationKind::Time, phase, m, tau0), reference::Tdev(phase, m, tau0),
                    1e-12 * reference::Tdev(phase, m, tau0));
    }
}

TEST(PhaseDeviation, TooShortOrZeroFactorGivesNone)
{
    // A constant phase has a deviation of zero, so the checks below ask whether a result is
    // present, not how large it is. With 10 samples, m = 4 passes the overlapping form (2 * 4 + 1
    // = 9) and m = 3 passes the time form (3 * 3 = 9).
    const std::vector<double> phase(10, 1.0);
    EXPECT_FALSE(PhaseDeviation(DeviationKind::Allan, phase, 0, 1.0));
    EXPECT_FALSE(PhaseDeviation(DeviationKind::Allan, phase, 5, 1.0));          // needs 2m + 1 samples
    EXPECT_TRUE(PhaseDeviation(DeviationKind::OverlappingAllan, phase, 4, 1.0));
    EXPECT_FALSE(PhaseDeviation(DeviationKind::ModifiedAllan, phase, 4, 1.0));  // needs 3m samples
    EXPECT_TRUE(PhaseDeviation(DeviationKind::Time, phase, 3, 1.0));
}

TEST(PhaseDeviation, KeepsPrecisionUnderALargeOffsetAndTrend)
{
    // A time error of 1000 s drifting by 1e-6 per sample with 1 ns of noise: the second differences are the
    // noise only, and must not be lost in the offset.
    Noise noise(11);
    // Doubles near 1000 are about 1.1e-13 apart, which still resolves noise of 1e-9. The rounding
    // made when the offset is added is in the stored samples, so both sides of the comparison see
    // it alike.
    const std::vector<double> white = noise.White(20000, 1e-9);
    std::vector<double> phase(white.size());
    for (std::size_t k = 0; k < phase.size(); ++k)
        phase[k] = 1000.0 + 1e-6 * static_cast<double>(k) + white[k];
    // The factor 400 is the hard one for the time deviation, which averages phases over m samples.
    // A plain sum of 400 values near 1000 is about 4e5, where doubles are 5.8e-11 apart, no longer
    // small beside the noise.
    for (std::size_t m : {1, 10, 400}) {
        SCOPED_TRACE(m);
        EXPECT_NEAR(*PhaseDeviation(DeviationKind::OverlappingAllan, phase, m, 1.0),
                    reference::Oadev(phase, m, 1.0), 1e-6 * reference::Oadev(phase, m, 1.0));
        EXPECT_NEAR(*PhaseDeviation(DeviationKind::Time, phase, m, 1.0), reference::Tdev(phase, m, 1.0),
                    1e-6 * reference::Tdev(phase, m, 1.0));
    }
}

TEST(AveragingFactors, FollowTheRangeLength)
{
    // The largest factor is the sample count divided by 12, rounded down, but 23 samples give an
    // empty list although 23 / 12 is 1. The shortest usable range is 24 samples, with factors 1
    // and 2.
    EXPECT_TRUE(AveragingFactors(23, {}).empty());
    EXPECT_EQ(AveragingFactors(24, {}), (std::vector<std::size_t>{1, 2}));

    // 1200 / 12 = 100, and the default settings list all factors up to it.
    std::vector<std::size_t> everyFactor(100);
    std::iota(everyFactor.begin(), everyFactor.end(), 1);
    EXPECT_EQ(AveragingFactors(1200, {}), everyFactor);

    // The expected list agrees with a step of m / 10 rounded down, and at least 1: 19 goes to 20,
    // 20 to 22, 30 to 33 and 86 to 94. The next step from 94 would give 103, beyond the limit, so
    // the list closes with the limit 100 itself.
    const std::vector<std::size_t> sparse = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                             19, 20, 22, 24, 26, 28, 30, 33, 36, 39, 42, 46, 50, 55, 60, 66, 72, 79,
                                             86, 94, 100};
    EXPECT_EQ(AveragingFactors(1200, {10, 10}), sparse);
}

TEST(AveragingFactors, StepDensityZeroStillEndsAtTheLargestFactor)
{
    // A density of zero must still give a list that moves forward and ends at 100000 / 12 = 8333,
    // in fewer than 40 entries.
    const auto factors = AveragingFactors(100000, {10, 0});
    ASSERT_FALSE(factors.empty());
    EXPECT_TRUE(std::is_sorted(factors.begin(), factors.end()));
    EXPECT_EQ(factors.back(), 100000u / 12);
    EXPECT_LT(factors.size(), 40u);
}

TEST(DeviationCurve, RefusesRangesItCannotUse)
{
    // Each series should fail for one reason alone. The two with 100 samples are long enough, so
    // the equal ends 5 and 5 and the mean of zero decide the status; a frequency series is divided
    // by its mean, which zero does not allow.
    const std::vector<double> short23(23, 1.0), flat(100, 1e7), zeroMean(100, 0.0);
    EXPECT_EQ(ComputeDeviationCurve(DeviationKind::Allan, short23, 0, 22, false, {}, NoControl()).status,
              CalcStatus::NotEnoughData);
    EXPECT_EQ(ComputeDeviationCurve(DeviationKind::Allan, flat, 5, 5, false, {}, NoControl()).status,
              CalcStatus::NoSpacing);
    EXPECT_EQ(ComputeDeviationCurve(DeviationKind::Allan, zeroMean, 0, 99, true, {}, NoControl()).status,
              CalcStatus::ZeroMean);
}

TEST(DeviationCurve, PointsStandAtFactorTimesMeanSpacing)
{
    // 24 samples are the fewest that give a curve, and 24 / 12 = 2 accounts for the two points
    // expected below.
    Noise noise(3);
    const std::vector<double> phase = noise.White(24);
    // Unevenly spaced samples use the mean spacing of the range: (4.6 - 0) / 23 = 0.2.
    const CurveResult curve = ComputeDeviationCurve(DeviationKind::Allan, phase, 0.0, 4.6, false, {}, NoControl());
    ASSERT_EQ(curve.status, CalcStatus::Done);
    ASSERT_EQ(curve.points.size(), 2u);
    EXPECT_DOUBLE_EQ(curve.points[0].x, 0.2);
    EXPECT_DOUBLE_EQ(curve.points[1].x, 0.4);
    EXPECT_NEAR(curve.points[1].y, reference::Adev(phase, 2, 0.2), 1e-12);
}

TEST(DeviationCurve, LinearPhaseAndConstantFrequencyGiveZero)
{
    // A straight phase line has no second differences and a constant frequency does not depart
    // from its mean, so both must give zero in all four kinds, apart from rounding.
    std::vector<double> line(600), constant(600, 10e6);
    for (std::size_t k = 0; k < line.size(); ++k)
        line[k] = 3e-9 * static_cast<double>(k) + 1e-3;
    for (DeviationKind kind : {DeviationKind::Allan, DeviationKind::OverlappingAllan, DeviationKind::ModifiedAllan,
                               DeviationKind::Time}) {
        // The pairs hold pointers, so the series are not copied, and both pairs have the same
        // type, which the braced list needs.
        for (const auto& [values, frequency] : {std::pair{&line, false}, std::pair{&constant, true}}) {
            const CurveResult curve = ComputeDeviationCurve(kind, *values, 0, 599, frequency, {}, NoControl());
            // 600 / 12 = 50 factors.
            ASSERT_EQ(curve.points.size(), 50u);
            for (const CurvePoint& p : curve.points)
                EXPECT_NEAR(p.y, 0.0, 1e-15);
        }
    }
}

TEST(DeviationCurve, FrequencyDataMatchTheirDefinitionsRelativeToTheMean)
{
    // 10 MHz with millihertz fluctuations: the block-average definitions in long double, divided by the mean.
    Noise noise(5);
    // Fluctuations of 1e-3 on 10e6 give relative deviations of the order of 1e-10, hence a
    // tolerance relative to the expected value.
    const std::vector<double> white = noise.White(240, 1e-3);
    std::vector<double> frequency(white.size());
    for (std::size_t k = 0; k < frequency.size(); ++k)
        frequency[k] = 10e6 + white[k];
    const double mean = std::accumulate(frequency.begin(), frequency.end(), 0.0) / 240;

    // Pairs a kind with the reference function that defines it for frequency data. The time
    // deviation is absent here and is tied to the modified one in the next test.
    struct Case {
        DeviationKind kind;
        double (*definition)(const std::vector<double>&, std::size_t);
    };
    for (const Case& c : {Case{DeviationKind::Allan, reference::AdevOfFrequency},
                          Case{DeviationKind::OverlappingAllan, reference::OadevOfFrequency},
                          Case{DeviationKind::ModifiedAllan, reference::MdevOfFrequency}}) {
        const CurveResult curve = ComputeDeviationCurve(c.kind, frequency, 0, 239, true, {}, NoControl());
        ASSERT_EQ(curve.points.size(), 20u);
        for (std::size_t i = 0; i < curve.points.size(); ++i) {
            // The point index maps to the factor like this only because the default settings leave
            // no factor out: 240 / 12 = 20 points stand for m = 1 to 20.
            const std::size_t m = i + 1;
            const double expected = c.definition(frequency, m) / mean;
            EXPECT_NEAR(curve.points[i].y, expected, 1e-9 * expected) << "m " << m;
        }
    }
}

TEST(DeviationCurve, TimeDeviationOfFrequencyDataIsTauTimesModifiedOverRootThree)
{
    Noise noise(9);
    const std::vector<double> white = noise.White(600, 1e-2);
    std::vector<double> frequency(white.size());
    for (std::size_t k = 0; k < frequency.size(); ++k)
        frequency[k] = 5e6 + white[k];
    // 600 samples from 0 to 59.9 have a mean spacing of 59.9 / 599 = 0.1.
    const CurveResult tdev = ComputeDeviationCurve(DeviationKind::Time, frequency, 0, 59.9, true, {}, NoControl());
    const CurveResult mdev =
        ComputeDeviationCurve(DeviationKind::ModifiedAllan, frequency, 0, 59.9, true, {}, NoControl());
    ASSERT_EQ(tdev.points.size(), mdev.points.size());
    for (std::size_t i = 0; i < tdev.points.size(); ++i) {
        // A zero deviation would satisfy the relation below trivially, so it is ruled out first.
        EXPECT_GT(tdev.points[i].y, 0);
        EXPECT_NEAR(tdev.points[i].y, tdev.points[i].x * mdev.points[i].y / std::sqrt(3.0), 1e-12 * tdev.points[i].y);
    }
}

TEST(DeviationCurve, FrequencyAndPhaseOfTheSameClockAgree)
{
    // Fractional frequency y of a 10 MHz oscillator sampled every 0.1 s; its phase is the sum of y tau0.
    Noise noise(13);
    const std::vector<double> fractional = noise.White(3000, 1e-7);
    const double tau0 = 0.1, meanOfFractional = std::accumulate(fractional.begin(), fractional.end(), 0.0) / 3000;
    std::vector<double> frequency(fractional.size()), steps(fractional.size());
    for (std::size_t k = 0; k < frequency.size(); ++k) {
        frequency[k] = 10e6 * (1 + fractional[k]);
        // Dividing 10e6 (1 + y) by its mean 10e6 (1 + mean y) and taking off 1 leaves (y - mean y)
        // / (1 + mean y). Times tau0 this is the phase gained in one interval, scaled the way the
        // curve scales frequency data.
        steps[k] = (fractional[k] - meanOfFractional) / (1 + meanOfFractional) * tau0;
    }
    std::vector<double> phase = reference::Accumulate(steps);
    // The zero is the phase at the start of the first interval, so 3000 frequencies become 3001
    // phases. Without it the first interval would be lost.
    phase.insert(phase.begin(), 0.0);

    for (DeviationKind kind : {DeviationKind::Allan, DeviationKind::OverlappingAllan, DeviationKind::ModifiedAllan,
                               DeviationKind::Time}) {
        const CurveResult fromFrequency = ComputeDeviationCurve(kind, frequency, 0, 299.9, true, {}, NoControl());
        ASSERT_EQ(fromFrequency.points.size(), 250u);
        // The stride of 17 keeps the test quick and still covers the range with 15 factors, from m
        // = 1 to m = 239.
        for (std::size_t i = 0; i < fromFrequency.points.size(); i += 17) {
            const auto fromPhase = PhaseDeviation(kind, phase, i + 1, tau0);
            EXPECT_NEAR(fromFrequency.points[i].y, *fromPhase, 1e-8 * *fromPhase);
        }
    }
}

// Slope of log(deviation) against log(tau) by least squares over the points with m_low <= m <= m_high.
double LogLogSlope(const Curve& curve, double tauLow, double tauHigh)
{
    double sx = 0, sy = 0, sxx = 0, sxy = 0, n = 0;
    for (const CurvePoint& p : curve) {
        // The limits are compared with tau, and both ends are included. They equal factors m only
        // where the spacing is 1, as in the slope test below.
        if (p.x < tauLow || p.x > tauHigh)
            continue;
        const double lx = std::log(p.x), ly = std::log(p.y);
        sx += lx;
        sy += ly;
        sxx += lx * lx;
        sxy += lx * ly;
        n += 1;
    }
    // Needs at least two points at different tau, or the denominator is zero. For logarithms (0,
    // 0) and (1, -1) it gives (2 * -1 - 1 * -1) / (2 * 1 - 1 * 1) = -1.
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

enum class NoiseType { WhitePhase, WhiteFrequency, RandomWalkFrequency };

// Builds the noise types from one another by summation: white phase is used as drawn, white
// frequency is a random walk in phase, and random-walk frequency is that walk summed once more.
// The same seed gives the same series again.
std::vector<double> PhaseOf(NoiseType type, std::size_t n, std::uint64_t seed)
{
    Noise noise(seed);
    switch (type) {
    case NoiseType::WhitePhase:
        return noise.White(n);
    case NoiseType::WhiteFrequency:
        return noise.RandomWalk(n);
    case NoiseType::RandomWalkFrequency:
        return reference::Accumulate(noise.RandomWalk(n));
    }
    // Reached only with a value that matches none of the enumerators.
    return {};
}

struct SlopeCase {
    NoiseType noise;
    DeviationKind kind;
    double slope;
};

class NoiseSlopes : public testing::TestWithParam<SlopeCase> {};

TEST_P(NoiseSlopes, FollowTheKnownPowerLaw)
{
    const SlopeCase& c = GetParam();
    // 131072 samples over 0 to size - 1 have a spacing of 1, so tau equals m.
    const std::vector<double> phase = PhaseOf(c.noise, 1 << 17, 21);
    const CurveResult curve =
        ComputeDeviationCurve(c.kind, phase, 0, static_cast<double>(phase.size() - 1), false, {}, NoControl());
    ASSERT_EQ(curve.status, CalcStatus::Done);
    // The fit stops at 1000 although factors run to 10922, because at longer tau few independent
    // intervals remain and the deviation scatters. At 1000 there are still about 131. The
    // tolerance of 0.1 is well below the 0.5 between neighbouring slopes.
    EXPECT_NEAR(LogLogSlope(curve.points, 8, 1000), c.slope, 0.1);
}

// For each noise type the slope of the time deviation is that of the modified one plus 1, because
// of its extra factor tau. Under white phase noise the modified form falls faster than the other
// two Allan forms, -1.5 against -1.
INSTANTIATE_TEST_SUITE_P(
    Deviations, NoiseSlopes,
    testing::Values(SlopeCase{NoiseType::WhitePhase, DeviationKind::Allan, -1.0},
                    SlopeCase{NoiseType::WhitePhase, DeviationKind::OverlappingAllan, -1.0},
                    SlopeCase{NoiseType::WhitePhase, DeviationKind::ModifiedAllan, -1.5},
                    SlopeCase{NoiseType::WhitePhase, DeviationKind::Time, -0.5},
                    SlopeCase{NoiseType::WhiteFrequency, DeviationKind::Allan, -0.5},
                    SlopeCase{NoiseType::WhiteFrequency, DeviationKind::OverlappingAllan, -0.5},
                    SlopeCase{NoiseType::WhiteFrequency, DeviationKind::ModifiedAllan, -0.5},
                    SlopeCase{NoiseType::WhiteFrequency, DeviationKind::Time, 0.5},
                    SlopeCase{NoiseType::RandomWalkFrequency, DeviationKind::Allan, 0.5},
                    SlopeCase{NoiseType::RandomWalkFrequency, DeviationKind::OverlappingAllan, 0.5},
                    SlopeCase{NoiseType::RandomWalkFrequency, DeviationKind::ModifiedAllan, 0.5},
                    SlopeCase{NoiseType::RandomWalkFrequency, DeviationKind::Time, 1.5}));

TEST(DeviationCurve, CancelStopsPromptlyAndLeavesOutTheFinalFactor)
{
    // Every factor of 100000 samples: 8333 passes if not stopped.
    Noise noise(17);
    const std::vector<double> phase = noise.White(100000);
    CancelAfter control(5);
    const CurveResult curve =
        ComputeDeviationCurve(DeviationKind::Time, phase, 0, 99999, false, {200000, 10}, control);
    EXPECT_EQ(curve.status, CalcStatus::Cancelled);
    // A cancelled curve may keep the points finished so far, but there can be only a few of them.
    EXPECT_LE(curve.points.size(), 5u);
    EXPECT_LE(control.Polled(), 8u);
    // With a spacing of 1, tau 8333 belongs to the largest factor, which would otherwise close the
    // list. Its absence shows that no end point is added after a cancel.
    for (const CurvePoint& p : curve.points)
        EXPECT_LT(p.x, 8333.0);
}

TEST(DeviationCurve, ReportsProgressUpToTheEnd)
{
    Noise noise(19);
    const std::vector<double> phase = noise.White(1200);
    // The limit is far too high to stop this run, so the control serves just to record the
    // progress values.
    CancelAfter control(1000000);
    const CurveResult curve = ComputeDeviationCurve(DeviationKind::Allan, phase, 0, 1199, false, {}, control);
    ASSERT_EQ(curve.status, CalcStatus::Done);
    ASSERT_FALSE(control.progress.empty());
    EXPECT_TRUE(std::is_sorted(control.progress.begin(), control.progress.end()));
    EXPECT_DOUBLE_EQ(control.progress.back(), 1.0);
}

}
}
