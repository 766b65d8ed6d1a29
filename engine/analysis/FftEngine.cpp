#include "engine/analysis/FftEngine.h"

#include "engine/analysis/DoublePair.h"
#include "engine/analysis/Mtie.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace analysis {

namespace {

constexpr std::size_t CancelPollInterval = std::size_t{1} << 16;
// Stages whose butterflies stay within this many complex values run block by block, in the cache.
constexpr std::size_t CacheBlock = std::size_t{1} << 13;

std::size_t PowerOfTwoNotAbove(std::size_t value)
{
    return value == 0 ? 0 : std::size_t{1} << IntLog2(value);
}

}

bool FftEngine::SetLength(std::size_t count, bool autoLength, std::size_t length)
{
    const std::size_t n = PowerOfTwoNotAbove(autoLength ? count : length);
    m_length = n >= 2 ? n : 0;
    m_interval = 0;
    m_re.clear();
    m_im.clear();
    if (m_length == 0)
        return false;
    BuildTwiddles();
    return true;
}

void FftEngine::BuildTwiddles()
{
    const std::size_t half = m_length / 2;
    m_twiddleRe.resize(half);
    m_twiddleIm.resize(half);
    // The first quarter by rotation from an exact sine and cosine every RotationRun entries (so the error stays
    // near 1e-15, where a recurrence over the whole table would drift); the second quarter mirrors the first.
    constexpr std::size_t RotationRun = 64;
    const double step = 2 * std::numbers::pi / static_cast<double>(m_length);
    const double stepRe = std::cos(step), stepIm = -std::sin(step);
    double re = 1, im = 0;
    for (std::size_t k = 0; k < half; ++k) {
        if (4 * k > m_length) {
            m_twiddleRe[k] = -m_twiddleRe[half - k];
            m_twiddleIm[k] = m_twiddleIm[half - k];
            continue;
        }
        if (k % RotationRun == 0) {
            re = std::cos(step * static_cast<double>(k));
            im = -std::sin(step * static_cast<double>(k));
        }
        m_twiddleRe[k] = re;
        m_twiddleIm[k] = im;
        const double nextRe = re * stepRe - im * stepIm;
        im = re * stepIm + im * stepRe;
        re = nextRe;
    }
    // The stages that run block by block get their twiddles side by side: stage `h` at [h, 2h).
    const std::size_t block = std::min(half, CacheBlock);
    m_blockTwiddleRe.assign(block, 0.0);
    m_blockTwiddleIm.assign(block, 0.0);
    for (std::size_t h = 1; h < block; h *= 2)
        for (std::size_t j = 0; j < h; ++j) {
            m_blockTwiddleRe[h + j] = m_twiddleRe[j * (half / h)];
            m_blockTwiddleIm[h + j] = m_twiddleIm[j * (half / h)];
        }
}

double FftEngine::CosineAt(std::size_t sampleIndex) const
{
    const std::size_t half = m_length / 2;
    if (sampleIndex < half)
        return m_twiddleRe[sampleIndex];
    if (sampleIndex == half)
        return -1;
    return m_twiddleRe[m_length - sampleIndex];
}

bool FftEngine::LoadSamples(std::span<const double> x, std::span<const double> y, CalcControl& control)
{
    const std::size_t count = y.size();
    if (m_length == 0 || count < 3 || x.size() != count)
        return false;
    const double span = x[count - 1] - x[0];
    m_interval = span / static_cast<double>(m_length);
    if (!std::isfinite(m_interval) || m_interval <= 0)
        return false;
    m_re.assign(m_length / 2, 0.0);
    m_im.assign(m_length / 2, 0.0);
    auto store = [this](std::size_t k, double value) { (k % 2 == 0 ? m_re : m_im)[k / 2] = value; };

    if (count == m_length + 1) {
        for (std::size_t k = 0; k < m_length; ++k)
            store(k, y[k]);
        return true;
    }
    // The running index only moves forward and never past the last pair of samples, whatever the order of x.
    std::size_t j = 0;
    for (std::size_t k = 0; k < m_length; ++k) {
        if (k % CancelPollInterval == 0 && control.Cancelled())
            return false;
        const double t = x[0] + static_cast<double>(k) * m_interval;
        while (j + 2 < count && x[j + 1] <= t)
            ++j;
        const double gap = x[j + 1] - x[j];
        const double weight = gap > 0 ? std::clamp((t - x[j]) / gap, 0.0, 1.0) : 0.0;
        store(k, y[j] + (y[j + 1] - y[j]) * weight);
    }
    return true;
}

void FftEngine::ApplyWindow(int window)
{
    if (window != FftWindowHamming && window != FftWindowHanning)
        return;
    const auto [a0, a1] = window == FftWindowHamming ? std::pair{0.54, 0.46} : std::pair{0.5, 0.5};
    // The deviations from the first value are summed, not the values: a large offset (a carrier near 10 MHz)
    // would otherwise cost the mean its last digits, and the windowed error would leak into the low bins.
    const double reference = m_re.empty() ? 0.0 : m_re[0];
    double sum = 0;
    for (std::size_t k = 0; k < m_re.size(); ++k)
        sum += (m_re[k] - reference) + (m_im[k] - reference);
    const double offset = sum / static_cast<double>(m_length);
    const double mean = reference + offset;
    for (std::size_t k = 0; k < m_re.size(); ++k) {
        m_re[k] = (m_re[k] - reference - offset) * (a0 - a1 * CosineAt(2 * k)) + mean;
        m_im[k] = (m_im[k] - reference - offset) * (a0 - a1 * CosineAt(2 * k + 1)) + mean;
    }
}

bool FftEngine::BitReverse(CalcControl& control)
{
    const std::size_t size = m_re.size();
    for (std::size_t i = 0, r = 0; i < size; ++i) {
        if (i % CancelPollInterval == 0 && control.Cancelled())
            return false;
        if (r > i) {
            std::swap(m_re[i], m_re[r]);
            std::swap(m_im[i], m_im[r]);
        }
        // r + 1 in reversed bit order
        std::size_t bit = size >> 1;
        while (bit != 0 && (r & bit) != 0) {
            r ^= bit;
            bit >>= 1;
        }
        r |= bit;
    }
    return true;
}

// One radix-2 stage over the complex values [begin, end): groups of 2 half values, twiddle j of a group
// e^(-i pi j / half) = twiddleRe[j x stride] + i twiddleIm[j x stride].
void FftEngine::Stage(std::size_t begin, std::size_t end, std::size_t half, const double* twiddleRe,
                      const double* twiddleIm, std::size_t stride)
{
    double* re = m_re.data();
    double* im = m_im.data();
    if (half == 1) {  // twiddle 1
        for (std::size_t a = begin; a < end; a += 2) {
            const double br = re[a + 1], bi = im[a + 1];
            re[a + 1] = re[a] - br;
            im[a + 1] = im[a] - bi;
            re[a] += br;
            im[a] += bi;
        }
        return;
    }
    for (std::size_t group = begin; group < end; group += 2 * half)
        for (std::size_t j = 0; j < half; j += 2) {  // two butterflies side by side
            const DoublePair wr = {twiddleRe[j * stride], twiddleRe[(j + 1) * stride]};
            const DoublePair wi = {twiddleIm[j * stride], twiddleIm[(j + 1) * stride]};
            const std::size_t a = group + j, b = a + half;
            const DoublePair br = LoadPair(re + b), bi = LoadPair(im + b);
            const DoublePair ar = LoadPair(re + a), ai = LoadPair(im + a);
            const DoublePair tr = wr * br - wi * bi;
            const DoublePair ti = wr * bi + wi * br;
            StorePair(re + b, ar - tr);
            StorePair(im + b, ai - ti);
            StorePair(re + a, ar + tr);
            StorePair(im + a, ai + ti);
        }
}

// Two stages at once (spans half and 2 half), so that a pass over the values in memory does the work of two:
// per group of 4 half values, butterflies (0, 1) and (2, 3) with twiddle W^j of span half, then (0, 2) with W'^j
// and (1, 3) with W'^(j+half) = -i W'^j of span 2 half.
void FftEngine::StagePair(std::size_t half)
{
    const std::size_t size = m_re.size();
    const std::size_t stride = size / half;
    double* re = m_re.data();
    double* im = m_im.data();
    for (std::size_t group = 0; group < size; group += 4 * half)
        for (std::size_t j = 0; j < half; j += 2) {
            const DoublePair w1r = {m_twiddleRe[j * stride], m_twiddleRe[(j + 1) * stride]};
            const DoublePair w1i = {m_twiddleIm[j * stride], m_twiddleIm[(j + 1) * stride]};
            const DoublePair w2r = {m_twiddleRe[j * stride / 2], m_twiddleRe[(j + 1) * stride / 2]};
            const DoublePair w2i = {m_twiddleIm[j * stride / 2], m_twiddleIm[(j + 1) * stride / 2]};
            double* r[4];
            double* i[4];
            for (std::size_t q = 0; q < 4; ++q) {
                r[q] = re + group + j + q * half;
                i[q] = im + group + j + q * half;
            }
            DoublePair xr[4], xi[4];
            for (std::size_t q = 0; q < 4; ++q) {
                xr[q] = LoadPair(r[q]);
                xi[q] = LoadPair(i[q]);
            }
            // span half
            for (std::size_t q = 0; q < 4; q += 2) {
                const DoublePair tr = w1r * xr[q + 1] - w1i * xi[q + 1], ti = w1r * xi[q + 1] + w1i * xr[q + 1];
                xr[q + 1] = xr[q] - tr;
                xi[q + 1] = xi[q] - ti;
                xr[q] += tr;
                xi[q] += ti;
            }
            // span 2 half: (0, 2) with W', (1, 3) with -i W'
            const DoublePair tr = w2r * xr[2] - w2i * xi[2], ti = w2r * xi[2] + w2i * xr[2];
            const DoublePair vr = w2r * xr[3] - w2i * xi[3], vi = w2r * xi[3] + w2i * xr[3];
            const DoublePair ur = vi, ui = -vr;
            StorePair(r[0], xr[0] + tr);
            StorePair(i[0], xi[0] + ti);
            StorePair(r[2], xr[0] - tr);
            StorePair(i[2], xi[0] - ti);
            StorePair(r[1], xr[1] + ur);
            StorePair(i[1], xi[1] + ui);
            StorePair(r[3], xr[1] - ur);
            StorePair(i[3], xi[1] - ui);
        }
}

bool FftEngine::Stages(CalcControl& control)
{
    const std::size_t size = m_re.size();
    const unsigned stages = IntLog2(size);
    const std::size_t block = std::min(size, CacheBlock);
    for (std::size_t begin = 0; begin < size; begin += block) {
        if (control.Cancelled())
            return false;
        for (std::size_t half = 1; half < block; half *= 2)
            Stage(begin, begin + block, half, &m_blockTwiddleRe[half], &m_blockTwiddleIm[half], 1);
    }
    // The stages beyond a block pass over every value in memory: two at a time, and a last single one.
    for (std::size_t half = block; half < size;) {
        control.Progress(static_cast<double>(IntLog2(half)) / stages);
        if (control.Cancelled())
            return false;
        if (4 * half <= size) {
            StagePair(half);
            half *= 4;
        } else {
            Stage(0, size, half, m_twiddleRe.data(), m_twiddleIm.data(), size / half);
            half *= 2;
        }
    }
    control.Progress(1);
    return true;
}

// X_k = E_k + W^k O_k with E_k = (Z_k + conj Z_(h-k)) / 2, O_k = (Z_k - conj Z_(h-k)) / 2i, W = e^(-2 pi i / n),
// computed for k and h - k together, in place.
void FftEngine::SplitRealSpectrum()
{
    const std::size_t h = m_re.size();
    m_re[0] += m_im[0];
    m_im[0] = 0;
    for (std::size_t k = 1; 2 * k <= h; ++k) {
        const std::size_t mirror = h - k;
        const double a = m_re[k], b = m_im[k], c = m_re[mirror], d = m_im[mirror];
        const double er = (a + c) / 2, ei = (b - d) / 2;
        const double orr = (b + d) / 2, oi = (c - a) / 2;
        const double wr = m_twiddleRe[k], wi = m_twiddleIm[k];
        m_re[k] = er + wr * orr - wi * oi;
        m_im[k] = ei + wr * oi + wi * orr;
        if (mirror != k) {
            m_re[mirror] = er - wr * orr + wi * oi;
            m_im[mirror] = -ei + wr * oi + wi * orr;
        }
    }
}

bool FftEngine::Transform(CalcControl& control)
{
    if (m_re.empty())
        return false;
    if (!BitReverse(control) || !Stages(control))
        return false;
    SplitRealSpectrum();
    return true;
}

double FftEngine::GetMagnitude(std::size_t index) const
{
    return std::sqrt(m_re[index] * m_re[index] + m_im[index] * m_im[index]);
}

bool FftEngine::Run(std::span<const double> x, std::span<const double> y, int window, CalcControl& control)
{
    if (!LoadSamples(x, y, control))
        return false;
    ApplyWindow(window);
    return Transform(control);
}

}
