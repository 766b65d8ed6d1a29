#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/data/CData_DoubleTS.h"

namespace {

// A capture thread appends (growing the block under the write lock now and then) while a render thread
// reads under the read lock: every sample the reader can count is complete.
TEST(SeriesConcurrency, ReaderSeesOnlyCompleteSamplesWhileAppendsGoOn)
{
    constexpr unsigned kSamples = 60000;
    CData_DoubleTS series;
    std::atomic<bool> appending{true};
    std::atomic<long> wrong{0};
    std::thread reader([&] {
        unsigned seen = 0;
        while (appending.load() || seen < kSamples) {
            ASSERT_TRUE(series.LockRead(kLockInfinite));
            const unsigned count = series.GetCount();
            for (unsigned i = seen; i < count; ++i) {
                if (series.GetX(i) != i || series.GetY(i) != 2.0 * i)
                    ++wrong;
            }
            if (count > 0 && series.GetYMax() > 2.0 * (kSamples - 1))
                ++wrong;
            seen = count;
            series.UnlockRead();
        }
    });
    for (unsigned i = 0; i < kSamples; ++i)
        ASSERT_TRUE(series.Add(2.0 * i, i));
    appending = false;
    reader.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(series.GetCount(), kSamples);
}

}
