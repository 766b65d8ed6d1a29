#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "engine/documents/tests/DocTestSupport.h"

namespace {

constexpr unsigned kProbeMs = 20;

// Whether another thread could take the write lock now (it releases it at once). The lock records its
// writer by thread, so the probe must not run on the thread that holds the read locks.
bool WritableElsewhere(const std::function<bool(unsigned)>& lock, const std::function<void()>& unlock)
{
    return std::async(std::launch::async, [&] {
               if (!lock(kProbeMs))
                   return false;
               unlock();
               return true;
           }).get();
}

bool DocumentWritable(TestDoc& doc)
{
    return WritableElsewhere([&](unsigned ms) { return doc.LockWrite(ms); }, [&] { doc.UnlockWrite(); });
}

bool SeriesWritable(IData& series)
{
    return WritableElsewhere([&](unsigned ms) { return series.LockWrite(ms); }, [&] { series.UnlockWrite(); });
}

// Polls until the condition holds; the reader thread gets there on its own.
void WaitUntil(const std::function<bool()>& condition)
{
    while (!condition())
        std::this_thread::yield();
}

}

TEST(DocumentLocks, ReadLockHoldsTheDocumentAndEverySeries)
{
    TestDoc doc(2);
    ASSERT_TRUE(doc.LockRead());
    EXPECT_FALSE(DocumentWritable(doc));
    EXPECT_FALSE(SeriesWritable(doc.Series(0)));
    EXPECT_FALSE(SeriesWritable(doc.Series(1)));
    doc.UnlockRead();
    EXPECT_TRUE(DocumentWritable(doc));
    EXPECT_TRUE(SeriesWritable(doc.Series(0)));
    EXPECT_TRUE(SeriesWritable(doc.Series(1)));
}

TEST(DocumentLocks, ReadersShareTheDocument)
{
    TestDoc doc(2);
    ASSERT_TRUE(doc.LockRead());
    EXPECT_TRUE(std::async(std::launch::async, [&] {
                    const bool locked = doc.LockRead();
                    if (locked)
                        doc.UnlockRead();
                    return locked;
                }).get());
    doc.UnlockRead();
}

// A reader takes the document lock first, then the series in list order: held up at the second series by
// a writer, it already holds the document and the first series, and not the series after.
TEST(DocumentLocks, ReaderTakesTheDocumentThenTheSeriesInListOrder)
{
    TestDoc doc(3);
    ASSERT_TRUE(doc.Series(1).LockWrite(kLockInfinite));
    std::atomic<bool> locked{false};
    std::thread reader([&] {
        locked = doc.LockRead();
    });
    WaitUntil([&] { return !DocumentWritable(doc); });
    WaitUntil([&] { return !SeriesWritable(doc.Series(0)); });
    EXPECT_FALSE(locked.load());
    EXPECT_TRUE(SeriesWritable(doc.Series(2)));

    doc.Series(1).UnlockWrite();
    reader.join();
    EXPECT_TRUE(locked.load());
    EXPECT_FALSE(SeriesWritable(doc.Series(2)));
    doc.UnlockRead();
    EXPECT_TRUE(DocumentWritable(doc));
    EXPECT_TRUE(SeriesWritable(doc.Series(1)));
}

TEST(DocumentLocks, WriterKeepsReadersOut)
{
    TestDoc doc;
    ASSERT_TRUE(doc.LockWrite(kLockInfinite));
    EXPECT_FALSE(DocumentWritable(doc));
    std::atomic<bool> locked{false};
    std::thread reader([&] {
        locked = doc.LockRead();
    });
    EXPECT_TRUE(SeriesWritable(doc.Series()));  // the waiting reader holds no series
    EXPECT_FALSE(locked.load());
    doc.UnlockWrite();
    reader.join();
    EXPECT_TRUE(locked.load());
    doc.UnlockRead();
}
