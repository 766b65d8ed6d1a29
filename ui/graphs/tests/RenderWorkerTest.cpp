/*
 * Drives a RenderWorker with a pass the test can hold open, to pin down what happens to requests
 * that arrive while a picture is being drawn. The worker calls HeldPass::Run on its own thread,
 * which records the request and blocks; the test waits for that start, makes its further requests,
 * lets the pass go and then reads what was recorded. The recorded requests and the hold flags are
 * shared by both threads and guarded by one mutex. Each test declares the pass before the worker,
 * so the pass outlives the thread that uses it.
 */
#include "ui/graphs/RenderWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

using graphs::RenderRequest;
using graphs::RenderWorker;

// A pass that can be held at its start, and that records what it was asked for.
class HeldPass {
public:
    bool Run(const RenderRequest& request, const RenderWorker* worker)
    {
        // The timed wait below gives up this lock while it sleeps, which lets Hold, WaitForStarts
        // and Started in during a held pass.
        std::unique_lock lock(m_mutex);
        m_started.push_back(request);
        m_changed.notify_all();
        // Polls: nothing tells the pass when it is cancelled, it asks.
        while (m_held && !(m_cancellable && worker->Cancelled(request.epoch)))
            m_changed.wait_for(lock, std::chrono::milliseconds(1));
        // A pass that is not cancellable reports success even when a newer request has made it
        // stale.
        return !(m_cancellable && worker->Cancelled(request.epoch));
    }
    void Hold(bool held, bool cancellable = false)
    {
        std::lock_guard lock(m_mutex);
        m_held = held;
        m_cancellable = cancellable;
        m_changed.notify_all();
    }
    void WaitForStarts(size_t count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_started.size() >= count; });
    }
    std::vector<RenderRequest> Started()
    {
        std::lock_guard lock(m_mutex);
        return m_started;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<RenderRequest> m_started;
    bool m_held = false;
    bool m_cancellable = false;
};

CGraphViewState StateFrom(unsigned incrementalFrom, double xMax = 1)
{
    CGraphViewState state;
    state.incrementalFrom = incrementalFrom;
    state.xMax = xMax;
    return state;
}

TEST(RenderWorker, RequestsDuringAPassCauseExactlyOneMorePass)
{
    HeldPass pass;
    pass.Hold(true);
    RenderWorker coalescing([&](const RenderRequest& r) { return pass.Run(r, &coalescing); });
    coalescing.Request(StateFrom(0), 100, 50);
    pass.WaitForStarts(1);
    // The requests start at samples 101 to 110 with xMax 1 to 10. Merging them must keep the last
    // xMax, 10, but the lowest start, 101, or samples 101 to 109 would never be drawn.
    for (unsigned i = 1; i <= 10; ++i)
        coalescing.Request(StateFrom(100 + i, i), 100, 50);
    pass.Hold(false);
    pass.WaitForStarts(2);
    coalescing.Stop();
    const auto started = pass.Started();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].state.xMax, 10);               // the newest state
    EXPECT_EQ(started[1].state.incrementalFrom, 101u);  // and every sample still to be added
    EXPECT_GT(started[1].epoch, started[0].epoch);
}

TEST(RenderWorker, ANewerRequestCancelsAPassAndAFullRedrawIsNotLost)
{
    HeldPass pass;
    // Still held, but cancellable: the first pass can leave only once the second request makes its
    // epoch stale.
    pass.Hold(true, true);
    RenderWorker worker([&](const RenderRequest& r) { return pass.Run(r, &worker); });
    worker.Request(StateFrom(0), 100, 50);  // a full redraw ...
    pass.WaitForStarts(1);
    worker.Request(StateFrom(500), 100, 50);  // ... cancelled by an incremental request
    pass.WaitForStarts(2);
    pass.Hold(false);
    worker.Stop();
    const auto started = pass.Started();
    // The cancelled pass never finished its redraw from sample 0, so the next one has to take the
    // lower of 0 and 500.
    EXPECT_EQ(started[1].state.incrementalFrom, 0u);  // still redraws everything
}

TEST(RenderWorker, StopEndsAPassUnderWayAndIgnoresLaterRequests)
{
    HeldPass pass;
    pass.Hold(true, true);
    RenderWorker worker([&](const RenderRequest& r) { return pass.Run(r, &worker); });
    worker.Request(StateFrom(0), 100, 50);
    pass.WaitForStarts(1);
    // Nobody releases the hold here, so the pass ends only if Stop makes Cancelled return true for
    // it.
    worker.Stop();
    EXPECT_EQ(worker.Request(StateFrom(0), 1, 1), 0u);
    EXPECT_EQ(pass.Started().size(), 1u);
    EXPECT_EQ(worker.CompletedPasses(), 0u);
}

TEST(RenderWorker, AbortDropsThePendingWork)
{
    HeldPass pass;
    pass.Hold(true, true);
    RenderWorker worker([&](const RenderRequest& r) { return pass.Run(r, &worker); });
    worker.Request(StateFrom(0), 100, 50);
    pass.WaitForStarts(1);
    worker.Request(StateFrom(0), 100, 50);
    worker.Abort();
    // Cancellable stays set, so the aborted pass still returns false instead of counting as
    // finished.
    pass.Hold(false, true);
    worker.Stop();
    EXPECT_EQ(pass.Started().size(), 1u);
}

}
