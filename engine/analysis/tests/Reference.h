#pragma once
// Independent reference values for the analysis tests: the standard definitions evaluated directly (nested sums
// in long double, no running sums), seeded noise, and controls that cancel on cue.
#include "engine/analysis/CalcControl.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace analysis::reference {

// Deviations of phase data x (time error per sample) at tau = m tau0, NIST SP 1065 definitions.
double Adev(const std::vector<double>& x, std::size_t m, double tau0);
double Oadev(const std::vector<double>& x, std::size_t m, double tau0);
double Mdev(const std::vector<double>& x, std::size_t m, double tau0);
double Tdev(const std::vector<double>& x, std::size_t m, double tau0);

// The same statistics by their frequency-data definitions (block averages of y), not by way of the phase.
double AdevOfFrequency(const std::vector<double>& y, std::size_t m);
double OadevOfFrequency(const std::vector<double>& y, std::size_t m);
double MdevOfFrequency(const std::vector<double>& y, std::size_t m);

// Largest peak-to-peak value over every window of `window` consecutive samples.
double Mtie(const std::vector<double>& x, std::size_t window);

// Direct discrete Fourier transform magnitude |sum a_j e^(-2 pi i j k / n)|.
std::vector<double> DftMagnitudes(const std::vector<double>& a);

// Deterministic Gaussian noise (own generator, so every platform draws the same numbers).
class Noise {
public:
    explicit Noise(std::uint64_t seed) : m_state(seed) {}
    double Gaussian();
    std::vector<double> White(std::size_t n, double sigma = 1);
    std::vector<double> RandomWalk(std::size_t n, double sigma = 1);

private:
    std::uint64_t Next();
    std::uint64_t m_state;
    bool m_hasSpare = false;
    double m_spare = 0;
};

// Cumulative sums: phase from frequency, random walk from steps.
std::vector<double> Accumulate(const std::vector<double>& steps);

// A control that reports cancelled from its n-th poll on, and records the progress it was given.
class CancelAfter final : public CalcControl {
public:
    explicit CancelAfter(std::size_t polls) : m_polls(polls) {}
    bool Cancelled() override { return ++m_polled > m_polls; }
    void Progress(double fraction) override { progress.push_back(fraction); }
    std::size_t Polled() const { return m_polled; }
    std::vector<double> progress;

private:
    std::size_t m_polls;
    std::size_t m_polled = 0;
};

}
