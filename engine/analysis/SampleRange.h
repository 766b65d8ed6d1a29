#pragma once
// The part of a series an analysis reads. The user's range comes as inclusive first and last indices, where
// last may lie beyond the series (0xFFFFFFFF means "to the end"); every analysis works on [begin, begin + count).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace analysis {

struct SampleRange {
    std::size_t begin = 0;
    std::size_t count = 0;
    bool operator==(const SampleRange&) const = default;

    template <class T>
    std::span<T> Of(std::span<T> samples) const { return samples.subspan(begin, count); }
};

// Empty when the series holds no samples, when first lies beyond its end or when first > last.
SampleRange ClampRange(std::size_t sampleCount, std::uint32_t first, std::uint32_t last);

// Mean spacing (xLast - xFirst) / (count - 1) of a range; none when the range holds fewer than two samples or
// its x does not advance (equal x values, reversed or not finite), since every abscissa would then be 0.
std::optional<double> MeanSpacing(double xFirst, double xLast, std::size_t count);

}
