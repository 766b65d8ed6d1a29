#include "engine/analysis/Mtie.h"

#include "engine/analysis/SampleRange.h"

#include <algorithm>
#include <limits>
#include <vector>

// The window spreads are computed in two sweeps over the samples, each touching the samples about once, rather
// than one pass over large tables per window length:
// - windows shorter than a block: in tiles that stay in the cache, the maxima and minima of windows of 2^L samples
//   follow from those of 2^(L-1) samples (the doubling step), for every short length at once;
// - windows of a block or more: a window starting at offset o of block b0 is the tail of b0 from o, the whole
//   blocks between, and the head of the block b1 where it ends, up to o - 1. The blocks between come from a
//   table of block extremes; the tail and head extremes from running extremes over the two blocks, skipped for a
//   pair of blocks whose whole extremes cannot beat the spread already found.

namespace analysis {

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// Value forms of max and min that the compiler turns into vector instructions.
inline double Larger(double a, double b) { return a < b ? b : a; }
inline double Smaller(double a, double b) { return b < a ? b : a; }

constexpr unsigned BlockLevel = 10;
constexpr std::size_t BlockSize = std::size_t{1} << BlockLevel;
constexpr std::size_t TileStarts = 16 * BlockSize;  // window starts per tile of the short-window sweep
constexpr std::size_t Segments = 8;                 // independent running extremes along a block head
constexpr std::size_t SegmentSize = BlockSize / Segments;

// Largest hi[k] - lo[k] over k < count.
double LargestSpread(const double* hi, const double* lo, std::size_t count)
{
    constexpr std::size_t Lanes = 8;
    double spread[Lanes] = {};
    std::size_t k = 0;
    for (; k + Lanes <= count; k += Lanes)
        for (std::size_t lane = 0; lane < Lanes; ++lane)
            spread[lane] = Larger(spread[lane], hi[k + lane] - lo[k + lane]);
    for (; k < count; ++k)
        spread[0] = Larger(spread[0], hi[k] - lo[k]);
    return *std::max_element(spread, spread + Lanes);
}

// The doubling step in place: hi[k] = max(hi[k], hi[k + half]) (lo likewise) for k < total; gives the largest
// spread of the first `counted` windows on the way.
double WidenWindows(double* hi, double* lo, std::size_t counted, std::size_t total, std::size_t half)
{
    constexpr std::size_t Lanes = 4;
    double spread[Lanes] = {};
    std::size_t k = 0;
    for (; k + Lanes <= counted; k += Lanes)
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            const double h = Larger(hi[k + lane], hi[k + lane + half]);
            const double l = Smaller(lo[k + lane], lo[k + lane + half]);
            hi[k + lane] = h;
            lo[k + lane] = l;
            spread[lane] = Larger(spread[lane], h - l);
        }
    for (; k < total; ++k) {
        hi[k] = Larger(hi[k], hi[k + half]);
        lo[k] = Smaller(lo[k], lo[k + half]);
        if (k < counted)
            spread[0] = Larger(spread[0], hi[k] - lo[k]);
    }
    return *std::max_element(spread, spread + Lanes);
}

// spread[L] for L = 1 .. topLevel (windows shorter than a block); false when cancelled.
bool ShortWindowSpreads(std::span<const double> y, unsigned topLevel, std::vector<double>& spread, WorkMeter& meter)
{
    const std::size_t n = y.size();
    const std::size_t overlap = (std::size_t{1} << topLevel) - 1;  // the longest window reaches this far past a tile
    std::vector<double> hi(TileStarts + overlap), lo(TileStarts + overlap);
    for (std::size_t start = 0; start + 1 < n; start += TileStarts) {
        const std::size_t length = std::min(n - start, TileStarts + overlap);
        const double* tile = y.data() + start;
        for (std::size_t k = 0; k + 1 < length; ++k) {
            hi[k] = Larger(tile[k], tile[k + 1]);
            lo[k] = Smaller(tile[k], tile[k + 1]);
        }
        spread[1] = Larger(spread[1], LargestSpread(hi.data(), lo.data(), std::min(length - 1, TileStarts)));
        for (unsigned level = 2; level <= topLevel; ++level) {
            const std::size_t window = std::size_t{1} << level;
            if (length < window)
                break;
            const std::size_t total = length - window + 1;  // windows inside the tile's samples
            spread[level] = Larger(spread[level], WidenWindows(hi.data(), lo.data(), std::min(total, TileStarts),
                                                               total, window / 2));
        }
        if (!meter.Advance(static_cast<double>(TileStarts)))
            return false;
    }
    return true;
}

// Extremes of every block, of the segments of every block, and of every run of blocks (a sparse table).
class BlockExtremes {
public:
    explicit BlockExtremes(std::span<const double> y)
    {
        const std::size_t blocks = (y.size() + BlockSize - 1) / BlockSize;
        m_segmentHi.assign(blocks * Segments, -Infinity);
        m_segmentLo.assign(blocks * Segments, Infinity);
        m_hi.resize(1);
        m_lo.resize(1);
        m_hi[0].assign(blocks, -Infinity);
        m_lo[0].assign(blocks, Infinity);
        for (std::size_t i = 0; i < y.size(); ++i) {
            const std::size_t segment = i / SegmentSize;
            m_segmentHi[segment] = Larger(m_segmentHi[segment], y[i]);
            m_segmentLo[segment] = Smaller(m_segmentLo[segment], y[i]);
        }
        for (std::size_t b = 0; b < blocks; ++b)
            for (std::size_t s = 0; s < Segments; ++s) {
                m_hi[0][b] = Larger(m_hi[0][b], m_segmentHi[b * Segments + s]);
                m_lo[0][b] = Smaller(m_lo[0][b], m_segmentLo[b * Segments + s]);
            }
        for (std::size_t run = 2; run <= blocks; run *= 2) {
            const std::vector<double>& hi = m_hi.back();
            const std::vector<double>& lo = m_lo.back();
            std::vector<double> nextHi(blocks - run + 1), nextLo(blocks - run + 1);
            for (std::size_t b = 0; b < nextHi.size(); ++b) {
                nextHi[b] = Larger(hi[b], hi[b + run / 2]);
                nextLo[b] = Smaller(lo[b], lo[b + run / 2]);
            }
            m_hi.push_back(std::move(nextHi));
            m_lo.push_back(std::move(nextLo));
        }
    }

    double Hi(std::size_t block) const { return m_hi[0][block]; }
    double Lo(std::size_t block) const { return m_lo[0][block]; }
    const double* SegmentHi(std::size_t block) const { return &m_segmentHi[block * Segments]; }
    const double* SegmentLo(std::size_t block) const { return &m_segmentLo[block * Segments]; }
    // Extremes over blocks first .. first + count - 1 (count >= 1): two overlapping runs of a power of two.
    double HiOver(std::size_t first, std::size_t count) const
    {
        const unsigned j = IntLog2(count);
        return Larger(m_hi[j][first], m_hi[j][first + count - (std::size_t{1} << j)]);
    }
    double LoOver(std::size_t first, std::size_t count) const
    {
        const unsigned j = IntLog2(count);
        return Smaller(m_lo[j][first], m_lo[j][first + count - (std::size_t{1} << j)]);
    }

private:
    std::vector<std::vector<double>> m_hi, m_lo;
    std::vector<double> m_segmentHi, m_segmentLo;
};

// The extremes of the windows that start in one block b0: its tail extremes from each offset o, and the
// extremes of the blocks between b0 and the block b1 where the windows end.
struct WindowParts {
    const double* tailHi;  // tailHi[o]: max of b0 from o on; tailHi[BlockSize] = -infinity
    const double* tailLo;
    double betweenHi;  // -infinity / +infinity when b1 follows b0
    double betweenLo;
};

// Largest spread of the windows starting at o = 1 .. BlockSize - 1 of b0, where b1 (at head) is a whole block.
// Runs the head extremes in independent segments started from the segment extremes of b1. (The last step, o =
// BlockSize, measures the window starting at the next block, which exists since b1 is whole.)
double SpreadOverWholeHead(const WindowParts& parts, const double* head, const double* segmentHi,
                           const double* segmentLo)
{
    double headHi[Segments], headLo[Segments], spread[Segments];
    double hiBefore = -Infinity, loBefore = Infinity;
    for (std::size_t s = 0; s < Segments; ++s) {
        headHi[s] = hiBefore;
        headLo[s] = loBefore;
        spread[s] = 0;
        hiBefore = Larger(hiBefore, segmentHi[s]);
        loBefore = Smaller(loBefore, segmentLo[s]);
    }
    for (std::size_t t = 0; t < SegmentSize; ++t)
        for (std::size_t s = 0; s < Segments; ++s) {
            const std::size_t i = s * SegmentSize + t;  // the window from o = i + 1 ends at head[i]
            headHi[s] = Larger(headHi[s], head[i]);
            headLo[s] = Smaller(headLo[s], head[i]);
            const double hi = Larger(Larger(parts.tailHi[i + 1], parts.betweenHi), headHi[s]);
            const double lo = Smaller(Smaller(parts.tailLo[i + 1], parts.betweenLo), headLo[s]);
            spread[s] = Larger(spread[s], hi - lo);
        }
    return *std::max_element(spread, spread + Segments);
}

// Largest spread of the windows starting at o = 1 .. lastOffset of b0, with a short b1 (the end of the range).
double SpreadOverShortHead(const WindowParts& parts, const double* head, std::size_t lastOffset)
{
    double headHi = -Infinity, headLo = Infinity, spread = 0;
    for (std::size_t o = 1; o <= lastOffset; ++o) {
        headHi = Larger(headHi, head[o - 1]);
        headLo = Smaller(headLo, head[o - 1]);
        spread = Larger(spread, Larger(Larger(parts.tailHi[o], parts.betweenHi), headHi) -
                                    Smaller(Smaller(parts.tailLo[o], parts.betweenLo), headLo));
    }
    return spread;
}

// Largest spread of the windows of blocksPerWindow blocks that start in block b0; `known` is the spread found so
// far for this length, which pairs of blocks that cannot exceed it skip.
double BlockPairSpread(std::span<const double> y, const BlockExtremes& blocks, std::size_t b0,
                       std::size_t blocksPerWindow, const double* tailHi, const double* tailLo, double known)
{
    const std::size_t b1 = b0 + blocksPerWindow;
    WindowParts parts{tailHi, tailLo, -Infinity, Infinity};
    if (blocksPerWindow >= 2) {
        parts.betweenHi = blocks.HiOver(b0 + 1, blocksPerWindow - 1);
        parts.betweenLo = blocks.LoOver(b0 + 1, blocksPerWindow - 1);
    }
    // The window that is exactly blocks b0 .. b1 - 1.
    const double aligned = Larger(tailHi[0], parts.betweenHi) - Smaller(tailLo[0], parts.betweenLo);
    const std::size_t headStart = b1 * BlockSize;
    if (headStart >= y.size())
        return aligned;
    const std::size_t headLength = y.size() - headStart;
    const double bound = Larger(Larger(tailHi[1], parts.betweenHi), blocks.Hi(b1)) -
                         Smaller(Smaller(tailLo[1], parts.betweenLo), blocks.Lo(b1));
    if (bound <= Larger(known, aligned))
        return aligned;
    const double* head = y.data() + headStart;
    const double shifted = headLength >= BlockSize
                               ? SpreadOverWholeHead(parts, head, blocks.SegmentHi(b1), blocks.SegmentLo(b1))
                               : SpreadOverShortHead(parts, head, std::min(BlockSize - 1, headLength));
    return Larger(aligned, shifted);
}

// spread[L] for L = BlockLevel .. topLevel; false when cancelled.
bool LongWindowSpreads(std::span<const double> y, unsigned topLevel, std::vector<double>& spread, WorkMeter& meter)
{
    const BlockExtremes blocks(y);
    std::vector<double> tailHi(BlockSize + 1, -Infinity), tailLo(BlockSize + 1, Infinity);
    for (std::size_t b0 = 0; b0 * BlockSize + BlockSize <= y.size(); ++b0) {
        const double* block = y.data() + b0 * BlockSize;
        double hi = -Infinity, lo = Infinity;
        for (std::size_t o = BlockSize; o-- > 0;) {
            hi = Larger(hi, block[o]);
            lo = Smaller(lo, block[o]);
            tailHi[o] = hi;
            tailLo[o] = lo;
        }
        for (unsigned level = BlockLevel; level <= topLevel; ++level) {
            const std::size_t window = std::size_t{1} << level;
            if (b0 * BlockSize + window > y.size())
                break;
            spread[level] = Larger(spread[level], BlockPairSpread(y, blocks, b0, window / BlockSize, tailHi.data(),
                                                                  tailLo.data(), spread[level]));
        }
        if (!meter.Advance(static_cast<double>(BlockSize)))
            return false;
    }
    return true;
}

}

unsigned IntLog2(std::size_t n)
{
    unsigned log = 0;
    while (n >= 2) {
        n >>= 1;
        ++log;
    }
    return log;
}

CurveResult ComputeMtie(std::span<const double> timeErrors, double xFirst, double xLast, CalcControl& control)
{
    CurveResult result;
    const std::size_t n = timeErrors.size();
    if (n < 2) {
        result.status = CalcStatus::NotEnoughData;
        return result;
    }
    const auto tau0 = MeanSpacing(xFirst, xLast, n);
    if (!tau0) {
        result.status = CalcStatus::NoSpacing;
        return result;
    }

    const unsigned topLevel = IntLog2(n);
    const unsigned topShortLevel = std::min(topLevel, BlockLevel - 1);
    std::vector<double> spread(topLevel + 1, 0.0);
    WorkMeter meter(control, static_cast<double>(topLevel >= BlockLevel ? 2 * n : n));
    unsigned completed = 0;
    if (ShortWindowSpreads(timeErrors, topShortLevel, spread, meter)) {
        completed = topShortLevel;
        if (topLevel >= BlockLevel && LongWindowSpreads(timeErrors, topLevel, spread, meter))
            completed = topLevel;
    }
    if (completed < topLevel)
        result.status = CalcStatus::Cancelled;

    for (unsigned level = 1; level <= completed; ++level)
        result.points.push_back({static_cast<double>((std::size_t{1} << level) - 1) * *tau0, spread[level]});
    if (n > (std::size_t{1} << topLevel)) {
        const auto [lowest, highest] = std::minmax_element(timeErrors.begin(), timeErrors.end());
        result.points.push_back({static_cast<double>(n - 1) * *tau0, *highest - *lowest});
    }
    return result;
}

}
