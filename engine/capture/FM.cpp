/*
 * Measures a frequency-modulated signal in two block captures. The first, at the minimum aperture,
 * yields the carrier, the deviation and, from the peak of its smoothed spectrum, the modulation
 * frequency. The second fills the target at an aperture derived from that frequency, and a sine is
 * fitted to it, first its phase and then its amplitude. Each step starts from what the one before
 * left in the shared result, which a mutex guards.
 */
#include "engine/capture/FM.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/analysis/CalcParams.h"
#include "engine/capture/CaptureStatus.h"
#include "engine/capture/SeriesAnalysis.h"
#include "engine/data/CData_DoubleTS.h"
#include "engine/instruments/Instrument.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "framework/core/NumberText.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kPhaseReach = std::numbers::pi / 4;  // either side of the phase of the first crossing
constexpr double kPhaseTolerance = 1e-5;
constexpr double kAmplitudeTolerance = 1e-4;           // of the deviation estimate
constexpr int kMaxFitSteps = 1000;
constexpr std::size_t kSpectrumSmoothing = 3;
constexpr double kWindowPerPeriod = 0.2;

// Narrows [a, b] around the least residual: the end with the larger residual moves to the middle.
template <class Residual>
double NarrowToMinimum(double a, double b, double tolerance, Residual residual)
{
    double m = (a + b) / 2;
    double ra = residual(a), rb = residual(b), rm = residual(m);
    // Each step halves the interval and needs one new residual. The phase interval of pi/2 falls
    // below 1e-5 after 18 steps. Choosing the half by its ends relies on a single minimum with
    // similar slopes on both sides.
    for (int step = 0; b - a > tolerance && step < kMaxFitSteps; ++step) {
        if (ra >= rb) {
            a = m;
            ra = rm;
        } else {
            b = m;
            rb = rm;
        }
        m = (a + b) / 2;
        rm = residual(m);
    }
    return m;
}

}

CFM::CFM(CInstrument* instrument) : CCapture("FM", instrument, std::make_unique<CCaptureSettings>(instrument)) {}

CFM::~CFM()
{
    EndCaptureThread();
}

std::optional<FmResult> CFM::GetFmResult() const
{
    // The returned optional holds a value every time, so calling value() on it does not throw.
    // During a run it can be an estimate that the fit has yet to refine.
    std::lock_guard lock(m_resultMutex);
    return m_result;
}

bool CFM::Capture()
{
    if (IsStopRequested())
        return false;
    GetSettings()->ApplyAllToInstrument();
    // Sent after the settings, so that an aperture among them does not replace the minimum.
    GetInstrument()->Send(":ACQ:APER MIN");
    return EstimateModulation() && CaptureAndFit();
}

bool CFM::EstimateModulation()
{
    CData_DoubleTS readings;
    if (!Acquire(kEstimateSamples, &readings, false) || readings.GetCount() < 2)
        return false;
    const unsigned count = readings.GetCount();
    // Takes the first reading to be at time 0: 101 readings ending at 1 ms give 10 us. The check
    // for two readings keeps the divisor above zero.
    const double interval = readings.GetX(count - 1) / (count - 1);
    const analysis::RangeStatistics range = capture::StatisticsOf(readings);
    capture::ShowStatus("Calculating...");
    const analysis::Curve spectrum = capture::SpectrumOf(readings);
    if (spectrum.size() < 2)
        return false;
    std::vector<double> frequencies(spectrum.size()), magnitudes(spectrum.size());
    for (std::size_t i = 0; i < spectrum.size(); ++i) {
        frequencies[i] = spectrum[i].x;
        magnitudes[i] = spectrum[i].y;
    }
    analysis::Curve smoothed;
    analysis::CalcParams(frequencies, magnitudes, smoothed).MovingAverage(kSpectrumSmoothing);
    // The first and the last point are not examined; a magnitude must exceed 0, the first of equal maxima wins.
    double modulation = 0, largest = 0;
    for (std::size_t i = 1; i + 1 < smoothed.size(); ++i) {
        if (smoothed[i].y > largest) {
            largest = smoothed[i].y;
            modulation = smoothed[i].x;
        }
    }
    // Without a modulation there is no period to capture: the run ends with no samples.
    if (!(modulation > 0) || !std::isfinite(modulation) || !(interval > 0) || !std::isfinite(interval))
        return false;
    // Stored only once the whole estimate holds, so a failed estimate leaves the earlier result in
    // place.
    std::lock_guard lock(m_resultMutex);
    m_result.carrierFrequency = range.mean;
    m_result.deviation = range.max - range.mean;
    m_result.modulationFrequency = modulation;
    m_sampleInterval = interval;
    return true;
}

bool CFM::CaptureAndFit()
{
    const FmResult estimate = GetFmResult().value();
    const double period = 1 / estimate.modulationFrequency;
    // A 1 kHz modulation read every 10 us gives 100 samples per period, unless the cap is lower.
    const double perPeriod = std::min(period / m_sampleInterval, static_cast<double>(kMaxSamplesPerPeriod));
    // Written as a negation so that NaN is refused as well.
    if (!(perPeriod >= 1))
        return false;
    const unsigned samples = static_cast<unsigned>(perPeriod);
    // Dividing by the whole number keeps the samples spanning the full period: 99.6 becomes 99
    // samples, each slightly longer.
    GetInstrument()->Send((":ACQ:APER " + numtext::FormatG(period / samples)).c_str());
    if (!Acquire(kFittedPeriods * samples, GetTarget(), false) || GetTarget()->GetCount() < 2)
        return false;
    capture::ShowStatus("Calculating...");
    const double phase = FitPhase();
    {
        std::lock_guard lock(m_resultMutex);
        m_result.phase = phase;
    }
    FitAmplitude(phase);
    return true;
}

unsigned CFM::GetSmoothingWindow()
{
    const IData& target = *GetTarget();
    const unsigned count = target.GetCount();
    const double span = count > 0 ? target.GetX(count - 1) : 0.0;
    // The span times the modulation frequency is the number of periods, so the window is a fifth
    // of the samples in one: 100 per period give 20. An empty target or a zero span gives NaN or
    // infinity, which falls back to 1 below.
    const double window = count / (span * GetFmResult()->modulationFrequency) * kWindowPerPeriod;
    // Fewer than five samples per period still smooth over one.
    return window >= 1 && std::isfinite(window) ? static_cast<unsigned>(std::min(window, 1e9)) : 1;
}

double CFM::FitPhase()
{
    const FmResult estimate = GetFmResult().value();
    IData& target = *GetTarget();
    CData_DoubleTS smoothed;
    unsigned index = 0;
    // If smoothing fails, index stays 0 and the phase estimate starts from the first sample.
    if (capture::SmoothInto(target, GetSmoothingWindow(), smoothed))
        FindEdge(&smoothed, &index, estimate.carrierFrequency, false);
    // The index of the smoothed series is taken into the target itself.
    const double firstCrossing = target.GetX(std::min(index, target.GetCount() - 1));
    const double w = kTwoPi * estimate.modulationFrequency;
    // A sine rises through its offset where w * t + phase is 0, hence the search for a rising
    // edge. At 1 kHz a crossing at 0.25 ms gives -pi/2.
    const double phase = -w * firstCrossing;
    return NarrowToMinimum(phase - kPhaseReach, phase + kPhaseReach, kPhaseTolerance, [&](double p) {
        return SineResidual(estimate.carrierFrequency, estimate.deviation, w, p);
    });
}

void CFM::FitAmplitude(double phase)
{
    const FmResult estimate = GetFmResult().value();
    const double w = kTwoPi * estimate.modulationFrequency;
    const double tolerance = estimate.deviation * kAmplitudeTolerance;
    double amplitude = estimate.deviation / 2;
    // A deviation of 0 makes the tolerance 0 too, so the fit is skipped and 0 is stored. Otherwise
    // the estimate is the upper bound, and the fitted amplitude stays below it.
    if (estimate.deviation > tolerance)
        amplitude = NarrowToMinimum(0.0, estimate.deviation, tolerance, [&](double a) {
            return SineResidual(estimate.carrierFrequency, a, w, phase);
        });
    std::lock_guard lock(m_resultMutex);
    m_result.deviation = amplitude;
}

double CFM::SineResidual(double offset, double amplitude, double angularFrequency, double phase)
{
    const IData& target = *GetTarget();
    double sum = 0;
    const unsigned count = target.GetCount();
    // Each call passes over the whole target, so every narrowing step costs one pass.
    for (unsigned i = 0; i < count; ++i) {
        const double d = offset + amplitude * std::sin(angularFrequency * target.GetX(i) + phase) - target.GetY(i);
        sum += d * d;
    }
    return sum;
}
