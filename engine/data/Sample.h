#pragma once
// One point of a series and the block that holds a series' points. The samples lie contiguous in insertion
// order; the block is also the raw data of the native document file, so a sample is exactly 16 bytes.
#include <atomic>

template <typename X, typename Y>
struct Sample {
    X x;  // abscissa: seconds, an analysis abscissa, or a raw time stamp in ticks
    Y y;
};

static_assert(sizeof(Sample<double, double>) == 16);
static_assert(sizeof(Sample<long long, double>) == 16);

template <typename X, typename Y>
struct SampleBuffer {
    Sample<X, Y>* data = nullptr;
    // Readers may look at the count while the appending thread adds samples without a lock: the count is
    // published with release after the sample is stored, and read with acquire.
    std::atomic<unsigned> count{0};
    unsigned capacity = 0;
};
