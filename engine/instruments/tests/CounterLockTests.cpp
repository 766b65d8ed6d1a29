// Who may talk to the counter while a run claims it, is stopped or the counter is disconnected.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "engine/instruments/CounterLock.h"

namespace {

using instruments::CounterLock;

bool ExchangeOnAnotherThread(CounterLock& lock)
{
    return std::async(std::launch::async, [&] {
               const bool begun = lock.BeginExchange();
               if (begun)
                   lock.EndExchange();
               return begun;
           })
        .get();
}

const int kRun = 0;

TEST(CounterLock, AClaimKeepsEveryOtherThreadOffTheCounter)
{
    CounterLock lock;
    ASSERT_TRUE(lock.Claim(&kRun, nullptr));
    EXPECT_FALSE(ExchangeOnAnotherThread(lock));
    EXPECT_FALSE(lock.Claim(&lock, nullptr));  // a second run
    ASSERT_TRUE(lock.BeginExchange());         // the claiming thread, nested
    EXPECT_TRUE(lock.BeginExchange());
    lock.EndExchange();
    lock.EndExchange();

    // The run's thread adopts the claim: from then on only it talks.
    std::async(std::launch::async, [&] {
        lock.Adopt(&kRun);
        EXPECT_TRUE(lock.BeginExchange());
        lock.EndExchange();
    }).get();
    EXPECT_FALSE(lock.BeginExchange());
    lock.Release(&kRun);
    EXPECT_TRUE(ExchangeOnAnotherThread(lock));
}

TEST(CounterLock, AStoppedRunIsRefusedSaveForItsLastWord)
{
    CounterLock lock;
    ASSERT_TRUE(lock.Claim(&kRun, nullptr));
    lock.Cancel(&lock);  // not the claim's token: nothing changes
    EXPECT_TRUE(lock.BeginExchange());
    lock.EndExchange();
    lock.Cancel(&kRun);
    EXPECT_FALSE(lock.BeginExchange());
    EXPECT_TRUE(lock.BeginExchange(true));
    lock.EndExchange();
    lock.Release(&kRun);
    EXPECT_TRUE(lock.BeginExchange());  // the next run starts afresh
    lock.EndExchange();
}

// An exchange of another thread is waited for, never interleaved.
TEST(CounterLock, ExchangesOfTwoThreadsFollowEachOther)
{
    CounterLock lock;
    ASSERT_TRUE(lock.BeginExchange());
    std::atomic<bool> secondBegun{false};
    std::thread second([&] {
        if (lock.BeginExchange()) {
            secondBegun = true;
            lock.EndExchange();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(secondBegun.load());
    lock.EndExchange();
    second.join();
    EXPECT_TRUE(secondBegun.load());
}

// Starting a run never waits for the monitor's measurement under way: that one ends, the run's exchanges follow.
TEST(CounterLock, AClaimLetsTheExchangeUnderWayFinishFirst)
{
    CounterLock lock;
    std::promise<void> begun;
    std::promise<void> claimed;
    std::atomic<bool> nestedWentOn{false};
    std::thread measuring([&] {
        EXPECT_TRUE(lock.BeginExchange());
        begun.set_value();
        claimed.get_future().wait();
        nestedWentOn = lock.BeginExchange();
        if (nestedWentOn)
            lock.EndExchange();
        lock.EndExchange();
    });
    begun.get_future().wait();
    ASSERT_TRUE(lock.Claim(&kRun, nullptr));
    claimed.set_value();
    ASSERT_TRUE(lock.BeginExchange());  // after the measurement
    lock.EndExchange();
    measuring.join();
    EXPECT_TRUE(nestedWentOn.load());
    EXPECT_FALSE(ExchangeOnAnotherThread(lock));
    lock.Release(&kRun);
}

TEST(CounterLock, ClosingStopsTheClaimAndWaitsForItsRelease)
{
    CounterLock lock;
    std::atomic<bool> stopped{false};
    std::promise<void> adopted;
    ASSERT_TRUE(lock.Claim(&kRun, [&] { stopped = true; }));
    std::thread run([&] {
        lock.Adopt(&kRun);
        adopted.set_value();
        while (!stopped)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_FALSE(lock.BeginExchange());  // a stopped run reaches the counter no more
        lock.Release(&kRun);
    });
    adopted.get_future().wait();
    lock.Close();
    EXPECT_TRUE(stopped.load());
    EXPECT_FALSE(lock.IsClaimed());
    run.join();

    EXPECT_TRUE(lock.BeginExchange());  // the closing thread has its last word
    lock.EndExchange();
    EXPECT_FALSE(ExchangeOnAnotherThread(lock));
    EXPECT_FALSE(lock.Claim(&kRun, nullptr));
}

}
