/*
 * Checks the noise of the simulated signal by its statistics. Frequency samples are drawn in
 * sequence, turned into fractional deviations from the carrier, and their Allan deviation is
 * compared at several averaging lengths. The model keeps state between draws, so the order of
 * calls is part of the result.
 */
#include "engine/lib488/demo/DemoSignalModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Gives y = f / f0 - 1, so 10.1 MHz becomes 0.01. The time stamp is 0 throughout; the series comes
// from the order of the draws.
std::vector<double> FractionalFrequencies(size_t count)
{
    CDemoSignalModel model;
    std::vector<double> y(count);
    for (size_t i = 0; i < count; ++i)
        y[i] = model.Next(DemoFunction::Frequency, 0) / CDemoSignalModel::kCarrierHz - 1.0;
    return y;
}

// The plain Allan deviation of fractional frequencies averaged over m samples.
double AllanDeviation(const std::vector<double>& y, size_t m)
{
    std::vector<double> means;
    // An incomplete group at the end is left out.
    for (size_t start = 0; start + m <= y.size(); start += m) {
        double sum = 0;
        for (size_t i = start; i < start + m; ++i) sum += y[i];
        means.push_back(sum / static_cast<double>(m));
    }
    double sum = 0;
    for (size_t k = 1; k < means.size(); ++k) sum += (means[k] - means[k - 1]) * (means[k] - means[k - 1]);
    // Half the mean squared difference of neighbouring means, under the root. It needs at least
    // two means, so y must hold 2 * m samples or more.
    return std::sqrt(sum / (2.0 * static_cast<double>(means.size() - 1)));
}

// The exponent of a power law between two averaging lengths: a deviation that falls to an eighth
// from m = 1 to m = 8 gives -1.
double Slope(const std::vector<double>& y, size_t m1, size_t m2)
{
    return std::log(AllanDeviation(y, m2) / AllanDeviation(y, m1)) / std::log(static_cast<double>(m2) / m1);
}

}

TEST(DemoSignalModel, TheSameSeedRepeatsTheSequenceExactly)
{
    const DemoFunction mix[] = {DemoFunction::Frequency, DemoFunction::Period, DemoFunction::VoltageMax,
                                DemoFunction::TimeInterval, DemoFunction::Frequency};
    auto sequence = [&](uint64_t seed) {
        CDemoSignalModel model(seed);
        std::vector<double> values;
        for (int round = 0; round < 100; ++round)
            for (DemoFunction f : mix) values.push_back(model.Next(f, round));
        return values;
    };
    EXPECT_EQ(sequence(42), sequence(42));
    EXPECT_NE(sequence(42), sequence(43));
}

TEST(DemoSignalModel, TheCarrierStaysNearTenMegahertz)
{
    const std::vector<double> y = FractionalFrequencies(1 << 20);
    double sum = 0;
    for (double v : y) sum += v;
    EXPECT_LT(std::fabs(sum / static_cast<double>(y.size())), 1e-2);
    for (double v : y) ASSERT_LT(std::fabs(v), 0.05);
}

TEST(DemoSignalModel, AllanDeviationFallsAsOneOverTauThenRisesAsRootTau)
{
    const std::vector<double> y = FractionalFrequencies(1 << 20);
    // White phase noise at short averaging times, random-walk frequency at long ones.
    EXPECT_NEAR(Slope(y, 1, 8), -1.0, 0.1);
    // 2^20 samples leave only 64 means at m = 16384, so this estimate scatters more and gets the
    // wider tolerance.
    EXPECT_NEAR(Slope(y, 2048, 16384), 0.5, 0.15);
    // The two meet near 1 us (100 samples of 10 ns).
    EXPECT_LT(AllanDeviation(y, 100), AllanDeviation(y, 10));
    EXPECT_LT(AllanDeviation(y, 100), AllanDeviation(y, 10000));
}
