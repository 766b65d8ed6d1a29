#include "engine/analysis/Mtie.h"

#include "engine/analysis/DoublePair.h"
#include "engine/analysis/SampleRange.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// The window spreads are computed in two sweeps over the samples, each reading the samples about once, rather
// than one pass over large tables per window length:
// - windows shorter than a block: in tiles that stay in the cache, the maxima and minima of windows of 2^L samples
//   follow from those of 2^(L-1) samples (the doubling step), for every short length at once;
// - windows of a block or more: a window starting at offset o > 0 of block b0 is the tail of b0 from o, the whole
//   blocks between (their extremes come from a table), and the head of the block b1 where it ends, up to o - 1.
//   Its spread is the largest of the differences "a maximum of one part minus a minimum of one part". Over all
//   offsets, each such difference peaks at the first or the last offset, except two that pair the tail with the
//   head: the largest rise max(head[i] - tail[j], i < j) and the largest fall max(tail[j] - head[i], i < j). Only
//   these two need a pass over the blocks, and only when the extremes of the blocks allow them to beat the spread
//   already found: with noise they rarely do, with a steady drift only one of them can.

namespace analysis {

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

constexpr unsigned BlockLevel = 10;
constexpr std::size_t BlockSize = std::size_t{1} << BlockLevel;
constexpr std::size_t TileStarts = 16 * BlockSize;  // window starts per tile of the short-window sweep
constexpr std::size_t Segments = 8;                 // independent running extremes along a block head
constexpr std::size_t SegmentSize = BlockSize / Segments;

// The doubling step: hi[k] = max(srcHi[k], srcHi[k + half]) (lo likewise) for k < total, returning the largest
// spread of the first `counted` windows. Works in place (src = dst): each value is overwritten only after its
// last use.
double WidenWindows(const double* srcHi, const double* srcLo, double* hi, double* lo, std::size_t counted,
                    std::size_t total, std::size_t half)
{
    DoublePair spreads[2] = {{0, 0}, {0, 0}};
    std::size_t k = 0;
    for (; k + 4 <= counted; k += 4)
        for (std::size_t p = 0; p < 2; ++p) {
            const std::size_t i = k + 2 * p;
            const DoublePair h = Larger(LoadPair(srcHi + i), LoadPair(srcHi + i + half));
            const DoublePair l = Smaller(LoadPair(srcLo + i), LoadPair(srcLo + i + half));
            StorePair(hi + i, h);
            StorePair(lo + i, l);
            spreads[p] = Larger(spreads[p], h - l);
        }
    const DoublePair both = Larger(spreads[0], spreads[1]);
    double spread = Larger(both[0], both[1]);
    for (; k < total; ++k) {
        hi[k] = Larger(srcHi[k], srcHi[k + half]);
        lo[k] = Smaller(srcLo[k], srcLo[k + half]);
        if (k < counted)
            spread = Larger(spread, hi[k] - lo[k]);
    }
    return spread;
}

// spread[L] for L = 1 .. topLevel (windows shorter than a block), tile by tile and within a tile level by level.
// A level is complete once the last tile has it; done[L] says which are. False when cancelled.
bool ShortWindowSpreads(std::span<const double> y, unsigned topLevel, std::vector<double>& spread,
                        std::vector<bool>& done, WorkMeter& meter)
{
    const std::size_t n = y.size();
    const std::size_t overlap = (std::size_t{1} << topLevel) - 1;  // the longest window reaches this far past a tile
    std::vector<double> hi(TileStarts + overlap), lo(TileStarts + overlap);
    for (std::size_t start = 0; start + 1 < n; start += TileStarts) {
        const bool lastTile = start + TileStarts + 1 >= n;
        const std::size_t length = std::min(n - start, TileStarts + overlap);
        const double units = static_cast<double>(std::min(length - 1, TileStarts)) / topLevel;
        const double* tile = y.data() + start;
        for (unsigned level = 1; level <= topLevel; ++level) {
            const std::size_t window = std::size_t{1} << level;
            if (length >= window) {
                const std::size_t total = length - window + 1;  // windows inside the tile's samples
                const bool fromSamples = level == 1;
                spread[level] = Larger(spread[level], WidenWindows(fromSamples ? tile : hi.data(),
                                                                   fromSamples ? tile : lo.data(), hi.data(), lo.data(),
                                                                   std::min(total, TileStarts), total, window / 2));
            }
            done[level] = lastTile;
            if (!meter.Advance(units))
                return false;
        }
    }
    return true;
}

// Extremes of every block (also without its first and without its last sample), of the segments of every block,
// and of every run of blocks (a sparse table).
class BlockExtremes {
public:
    explicit BlockExtremes(std::span<const double> y)
    {
        const std::size_t blocks = (y.size() + BlockSize - 1) / BlockSize;
        m_segmentHi.assign(blocks * Segments, -Infinity);
        m_segmentLo.assign(blocks * Segments, Infinity);
        m_hiFromSecond.assign(blocks, -Infinity);
        m_loFromSecond.assign(blocks, Infinity);
        m_hiBeforeLast.assign(blocks, -Infinity);
        m_loBeforeLast.assign(blocks, Infinity);
        for (std::size_t b = 0; b < blocks; ++b) {
            const std::size_t begin = b * BlockSize, end = std::min(y.size(), begin + BlockSize);
            for (std::size_t i = begin; i < end; ++i) {
                const std::size_t segment = i / SegmentSize;
                m_segmentHi[segment] = Larger(m_segmentHi[segment], y[i]);
                m_segmentLo[segment] = Smaller(m_segmentLo[segment], y[i]);
            }
            for (std::size_t i = begin + 1; i < end; ++i) {
                m_hiFromSecond[b] = Larger(m_hiFromSecond[b], y[i]);
                m_loFromSecond[b] = Smaller(m_loFromSecond[b], y[i]);
                m_hiBeforeLast[b] = Larger(m_hiBeforeLast[b], y[i - 1]);
                m_loBeforeLast[b] = Smaller(m_loBeforeLast[b], y[i - 1]);
            }
        }
        m_hi.resize(1);
        m_lo.resize(1);
        m_hi[0].assign(blocks, -Infinity);
        m_lo[0].assign(blocks, Infinity);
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
    double HiFromSecond(std::size_t block) const { return m_hiFromSecond[block]; }
    double LoFromSecond(std::size_t block) const { return m_loFromSecond[block]; }
    double HiBeforeLast(std::size_t block) const { return m_hiBeforeLast[block]; }
    double LoBeforeLast(std::size_t block) const { return m_loBeforeLast[block]; }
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
    std::vector<double> m_hiFromSecond, m_loFromSecond, m_hiBeforeLast, m_loBeforeLast;
};

// The largest rise head[i] - tail[j] and fall tail[j] - head[i] over i < j, for a whole head block; each only
// when asked for. The head's running extremes advance in independent segments, each started from the extremes
// of the segments before it. (j runs up to BlockSize, the first sample after the tail block, which pairs only
// samples of the window that starts there; that window exists because the head block is whole.)
template <bool Rise, bool Fall>
void RiseAndFall(const double* tail, const double* head, const double* segmentHi, const double* segmentLo,
                 double& rise, double& fall)
{
    double headHi[Segments], headLo[Segments], rises[Segments], falls[Segments];
    double hiBefore = -Infinity, loBefore = Infinity;
    for (std::size_t s = 0; s < Segments; ++s) {
        headHi[s] = hiBefore;
        headLo[s] = loBefore;
        rises[s] = falls[s] = -Infinity;
        hiBefore = Larger(hiBefore, segmentHi[s]);
        loBefore = Smaller(loBefore, segmentLo[s]);
    }
    for (std::size_t t = 0; t < SegmentSize; ++t)
        for (std::size_t s = 0; s < Segments; ++s) {
            const std::size_t i = s * SegmentSize + t;
            if constexpr (Rise) {
                headHi[s] = Larger(headHi[s], head[i]);
                rises[s] = Larger(rises[s], headHi[s] - tail[i + 1]);
            }
            if constexpr (Fall) {
                headLo[s] = Smaller(headLo[s], head[i]);
                falls[s] = Larger(falls[s], tail[i + 1] - headLo[s]);
            }
        }
    rise = *std::max_element(rises, rises + Segments);
    fall = *std::max_element(falls, falls + Segments);
}

// Largest spread of the windows starting at o = 1 .. lastOffset of block b0 (at tail) that end in the short
// block at the end of the range (at head), evaluated window by window.
double SpreadOverShortHead(const double* tail, const double* head, std::size_t lastOffset, double betweenHi,
                           double betweenLo)
{
    std::vector<double> tailHi(BlockSize + 1, -Infinity), tailLo(BlockSize + 1, Infinity);
    for (std::size_t o = BlockSize; o-- > 0;) {
        tailHi[o] = Larger(tailHi[o + 1], tail[o]);
        tailLo[o] = Smaller(tailLo[o + 1], tail[o]);
    }
    double headHi = -Infinity, headLo = Infinity, spread = 0;
    for (std::size_t o = 1; o <= lastOffset; ++o) {
        headHi = Larger(headHi, head[o - 1]);
        headLo = Smaller(headLo, head[o - 1]);
        spread = Larger(spread, Larger(Larger(tailHi[o], betweenHi), headHi) -
                                    Smaller(Smaller(tailLo[o], betweenLo), headLo));
    }
    return spread;
}

// Largest spread of the windows of blocksPerWindow blocks that start in block b0; `known` is the spread found so
// far for this length, which the passes over the two blocks must beat to be worth making.
double BlockPairSpread(std::span<const double> y, const BlockExtremes& blocks, std::size_t b0,
                       std::size_t blocksPerWindow, double known)
{
    const std::size_t b1 = b0 + blocksPerWindow;
    double betweenHi = -Infinity, betweenLo = Infinity;
    if (blocksPerWindow >= 2) {
        betweenHi = blocks.HiOver(b0 + 1, blocksPerWindow - 1);
        betweenLo = blocks.LoOver(b0 + 1, blocksPerWindow - 1);
    }
    // The window that is exactly blocks b0 .. b1 - 1.
    const double aligned = Larger(blocks.Hi(b0), betweenHi) - Smaller(blocks.Lo(b0), betweenLo);
    const std::size_t headStart = b1 * BlockSize;
    if (headStart >= y.size())
        return aligned;
    const double* tail = y.data() + b0 * BlockSize;
    const double* head = y.data() + headStart;
    if (y.size() - headStart < BlockSize)
        return Larger(aligned, SpreadOverShortHead(tail, head, std::min(BlockSize - 1, y.size() - headStart),
                                                   betweenHi, betweenLo));

    // The differences that peak at the first offset (the tail without its first sample) or at the last one
    // (the head without its last sample).
    const double tailHi = blocks.HiFromSecond(b0), tailLo = blocks.LoFromSecond(b0);
    const double headHi = blocks.HiBeforeLast(b1), headLo = blocks.LoBeforeLast(b1);
    const double atEnds = Larger(Larger(tailHi, betweenHi) - Smaller(tailLo, betweenLo),
                                 Larger(betweenHi, headHi) - Smaller(betweenLo, headLo));
    const double found = Larger(Larger(known, aligned), atEnds);
    const bool rise = headHi - tailLo > found, fall = tailHi - headLo > found;
    double rises = -Infinity, falls = -Infinity;
    const double* segmentHi = blocks.SegmentHi(b1);
    const double* segmentLo = blocks.SegmentLo(b1);
    if (rise && fall)
        RiseAndFall<true, true>(tail, head, segmentHi, segmentLo, rises, falls);
    else if (rise)
        RiseAndFall<true, false>(tail, head, segmentHi, segmentLo, rises, falls);
    else if (fall)
        RiseAndFall<false, true>(tail, head, segmentHi, segmentLo, rises, falls);
    return Larger(Larger(aligned, atEnds), Larger(rises, falls));
}

// spread[L] for L = BlockLevel .. topLevel, by the block where the windows start. The longest windows have the
// fewest starts, so the levels are complete from the top down; done[L] says which are. False when cancelled.
bool LongWindowSpreads(std::span<const double> y, unsigned topLevel, std::vector<double>& spread,
                       std::vector<bool>& done, WorkMeter& meter)
{
    const BlockExtremes blocks(y);
    for (std::size_t b0 = 0; b0 * BlockSize + BlockSize <= y.size(); ++b0) {
        for (unsigned level = BlockLevel; level <= topLevel; ++level) {
            const std::size_t window = std::size_t{1} << level;
            if (b0 * BlockSize + window > y.size())
                break;
            spread[level] =
                Larger(spread[level], BlockPairSpread(y, blocks, b0, window / BlockSize, spread[level]));
            done[level] = (b0 + 1) * BlockSize + window > y.size();  // no window of this length starts later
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

    // A NaN would win or lose every comparison depending on where it sits.
    if (!std::all_of(timeErrors.begin(), timeErrors.end(), [](double v) { return std::isfinite(v); })) {
        result.status = CalcStatus::NotFinite;
        return result;
    }

    const unsigned topLevel = IntLog2(n);
    const unsigned topShortLevel = std::min(topLevel, BlockLevel - 1);
    std::vector<double> spread(topLevel + 1, 0.0);
    std::vector<bool> done(topLevel + 1, false);
    // The short sweep counts every window start, the long one every block where windows start.
    const std::size_t longUnits = topLevel >= BlockLevel ? n / BlockSize * BlockSize : 0;
    WorkMeter meter(control, static_cast<double>(n - 1 + longUnits));
    const bool finished = ShortWindowSpreads(timeErrors, topShortLevel, spread, done, meter)
                          && (topLevel < BlockLevel || LongWindowSpreads(timeErrors, topLevel, spread, done, meter));
    // A cancel keeps every level that was complete by then.
    if (!finished && !std::all_of(done.begin() + 1, done.end(), [](bool complete) { return complete; }))
        result.status = CalcStatus::Cancelled;

    for (unsigned level = 1; level <= topLevel; ++level) {
        if (done[level])
            result.points.push_back({static_cast<double>((std::size_t{1} << level) - 1) * *tau0, spread[level]});
    }
    if (n > (std::size_t{1} << topLevel)) {
        const auto [lowest, highest] = std::minmax_element(timeErrors.begin(), timeErrors.end());
        result.points.push_back({static_cast<double>(n - 1) * *tau0, *highest - *lowest});
    }
    return result;
}

}
