/*
 * Checks starting, finishing and joining of worker threads, then the hand-over of calls to the
 * user-interface thread. HandOverQueue plays the framework's part: workers queue a call and wait,
 * and the installed pump runs it on the thread that joins them. The test's own thread acts as the
 * user-interface thread, because it installs the pump.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/os/Clock.h"
#include "engine/os/Event.h"
#include "engine/os/Thread.h"

namespace {

TEST(Thread, RunsTheBodyAndJoins)
{
    // Both priorities take the same path through Start, so the body must run exactly once either
    // way.
    for (bool lowPriority : {false, true}) {
        os::Thread thread;
        EXPECT_FALSE(thread.IsStarted());
        std::atomic<int> runs{0};
        ASSERT_TRUE(thread.Start([&] { ++runs; }, lowPriority));
        thread.Join();
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(thread.IsFinished());
        EXPECT_FALSE(thread.IsStarted());
    }
}

TEST(Thread, ReportsFinishedOnlyAfterTheBody)
{
    os::Thread thread;
    // Holds the body open, so that the checks before Set see a thread that is certainly still
    // running.
    os::Event release;
    ASSERT_TRUE(thread.Start([&] { release.Wait(os::kInfinite); }));
    EXPECT_TRUE(thread.IsStarted());
    EXPECT_FALSE(thread.IsFinished());
    EXPECT_FALSE(thread.Start([] {})) << "one body at a time";
    release.Set();
    thread.Join();
    EXPECT_TRUE(thread.IsFinished());
    EXPECT_TRUE(thread.Start([] {})) << "a joined thread can start again";
}

TEST(Thread, DestructorJoins)
{
    std::atomic<bool> done{false};
    {
        // Declared after done and in an inner scope: the destructor has to wait for the body,
        // which still writes to done.
        os::Thread thread;
        thread.Start([&] {
            os::SleepMs(10);
            done = true;
        });
    }
    EXPECT_TRUE(done);
}

// Calls that workers hand to the user-interface thread, and the pump that serves them.
class HandOverQueue {
public:
    // Runs the call on the serving thread; false when nobody served it within ms.
    bool HandOver(std::function<void()> call, unsigned ms)
    {
        // Shared with the queued call, since the caller may give up waiting before the call is
        // run. A time-out does not withdraw the call, so whatever it refers to must live long
        // enough.
        auto done = std::make_shared<os::Event>();
        {
            std::lock_guard lock(m_mutex);
            m_calls.push_back([call, done] {
                call();
                done->Set();
            });
        }
        m_pending.notify_one();
        return done->Wait(ms);
    }

    void Serve(unsigned ms)
    {
        std::unique_lock lock(m_mutex);
        // The condition is tested before sleeping, so a call queued before the pump arrived is
        // served at once.
        if (!m_pending.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !m_calls.empty(); }))
            return;
        auto call = std::move(m_calls.front());
        m_calls.pop_front();
        // The lock is released before the call runs, so workers can queue more meanwhile and the
        // call itself may use the queue.
        lock.unlock();
        call();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_pending;
    std::deque<std::function<void()>> m_calls;
};

class ThreadWithUiPump : public testing::Test {
protected:
    void SetUp() override
    {
        // The thread is noted at installation, so that each later pump call can be compared with
        // it.
        os::SetUiPump([this, uiThread = std::this_thread::get_id()](unsigned ms) {
            ++m_pumpCalls;
            m_calledOffUi = m_calledOffUi || std::this_thread::get_id() != uiThread;
            m_queue.Serve(ms);
        });
    }
    // The pump captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { os::SetUiPump(nullptr); }

    HandOverQueue m_queue;
    std::atomic<int> m_pumpCalls{0};
    std::atomic<bool> m_calledOffUi{false};
};

TEST_F(ThreadWithUiPump, JoinServingUiServesTheWorkersHandOvers)
{
    const std::thread::id uiThread = std::this_thread::get_id();
    std::atomic<int> servedOnUi{0};
    os::Thread worker;
    worker.Start([&] {
        for (int i = 0; i < 3; ++i) {
            // The comparison adds 1 only when the call runs on the user-interface thread, so 3
            // proves both the count and the place.
            if (m_queue.HandOver([&] { servedOnUi += std::this_thread::get_id() == uiThread; }, 10000))
                continue;
            return;  // not served: the join below would have deadlocked
        }
    });
    worker.JoinServingUi();
    EXPECT_EQ(servedOnUi, 3);
}

TEST_F(ThreadWithUiPump, PumpOrSleepServesOnlyOnTheUiThread)
{
    os::PumpOrSleep(1);
    os::Thread worker;
    worker.Start([] { os::PumpOrSleep(1); });
    worker.Join();
    // Only the first call reached the pump; the worker's call slept instead.
    EXPECT_EQ(m_pumpCalls, 1);
    EXPECT_FALSE(m_calledOffUi);
}

// Without a pump there is nothing to serve, and JoinServingUi goes straight to the plain join.
TEST(ThreadWithoutUiPump, JoinServingUiSimplyJoins)
{
    os::Thread worker;
    std::atomic<bool> done{false};
    worker.Start([&] { done = true; });
    worker.JoinServingUi();
    EXPECT_TRUE(done);
    EXPECT_TRUE(worker.IsFinished());
}

}
