#pragma once
// The signal the simulated counter measures. A carrier near 10 MHz carries white phase noise and a slowly
// wandering (random-walk) frequency, so the Allan deviation of a demo capture falls as 1/tau at short
// averaging times and rises as sqrt(tau) at long ones. Every measurement function has its own generator,
// all driven by one pseudo-random sequence from a fixed seed, so a run can be reproduced exactly.
#include <cstdint>
#include <string_view>

enum class DemoFunction {
    Frequency,
    Period,
    PulseWidth,
    TimeInterval,
    VoltageMin,
    VoltageMax,
    VoltagePeakToPeak,
    Phase,
    Ratio,
    DutyFactor,
};

// The function that a ":FUNC" setting names ("'FREQ A'", "\"PER:AVER 1\"", ...); frequency when it names
// none the counter knows.
DemoFunction DemoFunctionFromSetting(std::string_view setting);

class CDemoSignalModel {
public:
    static constexpr uint64_t kDefaultSeed = 0x3E9417C0FFEEull;
    static constexpr double kCarrierHz = 10e6;
    static constexpr double kSampleIntervalS = 10e-9;  // one step of the time counter
    static constexpr double kPhaseNoiseS = 20e-12;     // white phase noise, rms
    // Random-walk step of the fractional frequency per sample; with the phase noise above the two slopes
    // of the Allan deviation meet near 1 us.
    static constexpr double kFrequencyWalkStep = 6e-6;
    // The wander is pulled back towards the carrier over this many samples (10 ms), beyond the averaging
    // times of a usual capture, so that a long session stays near 10 MHz.
    static constexpr double kWalkRecallSamples = 1e6;

    explicit CDemoSignalModel(uint64_t seed = kDefaultSeed);

    // The next value the counter measures with function at the time stamp (picoseconds).
    double Next(DemoFunction function, int64_t timePs);
    // The next number of the sequence, normally distributed: zero mean, unit variance.
    double Gaussian();
    // One draw of the white phase noise, seconds.
    double WhitePhaseNoise() { return kPhaseNoiseS * Gaussian(); }

private:
    using Generator = double (CDemoSignalModel::*)(int64_t timePs);
    static Generator GeneratorFor(DemoFunction function);

    double Frequency(int64_t timePs);
    double Period(int64_t timePs);
    double PulseWidth(int64_t timePs);
    double TimeInterval(int64_t timePs);
    double VoltageMin(int64_t timePs);
    double VoltageMax(int64_t timePs);
    double VoltagePeakToPeak(int64_t timePs);
    double Phase(int64_t timePs);
    double Ratio(int64_t timePs);
    double DutyFactor(int64_t timePs);

    double Uniform();  // in (0, 1)

    uint64_t m_state;
    double m_spareGaussian = 0.0;
    bool m_hasSpareGaussian = false;
    double m_fractionalFrequency = 0.0;  // the random walk
    double m_phaseError = 0.0;           // white phase noise of the last sample, seconds
};
