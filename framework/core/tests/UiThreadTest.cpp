/*
 * Tests how worker threads hand calls over to the user-interface thread. The fixture declares the
 * test thread to be that thread, so a test starts a worker that calls InvokeOnUi and then serves
 * the queue itself until an atomic flag says the worker is done. Joining the worker before serving
 * would hang, because the worker is blocked until its call has run. The installed hooks outlast a
 * test's body, so the fixture takes them out again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/core/UiThread.h"

namespace {

class UiThreadTest : public ::testing::Test {
protected:
    UiThreadTest() { fw::SetUiThread(); }
    ~UiThreadTest() override {
        // The hooks capture locals of the test body by reference, and those are gone by now. They
        // are dropped before ClearUiThread, which may still run queued calls.
        fw::SetUiWait({});
        fw::SetUiWakeUp({});
        fw::ClearUiThread();
    }
    // Serves the queue until done is set; the test thread is the user-interface thread.
    static void ServeUntil(const std::atomic<bool>& done) {
        while (!done) fw::ServeUiCallsFor(5);
    }
};

}

// Without the fixture no thread is set as the user-interface thread, so InvokeOnUi has nowhere to
// hand the call over to.
TEST(UiThreadUnset, CallsRunOnTheCallingThread) {
    ASSERT_FALSE(fw::IsUiThread());
    std::thread::id ranOn;
    std::thread worker([&] { fw::InvokeOnUi([&] { ranOn = std::this_thread::get_id(); }); });
    // The id is read before join, since a joined thread object reports an empty id.
    const std::thread::id workerId = worker.get_id();
    worker.join();
    EXPECT_EQ(ranOn, workerId);
}

TEST_F(UiThreadTest, OnTheUiThreadACallRunsAtOnce) {
    EXPECT_TRUE(fw::IsUiThread());
    bool ran = false;
    fw::InvokeOnUi([&] { ran = true; });
    EXPECT_TRUE(ran);
    // The call ran directly and was not queued as well.
    EXPECT_FALSE(fw::ServeUiCalls());
}

TEST_F(UiThreadTest, AWorkerWaitsUntilTheUiThreadHasRunItsCall) {
    std::atomic<int> wakeUps{0};
    fw::SetUiWakeUp([&] { ++wakeUps; });
    std::atomic<bool> ranOnUi{false}, workerDone{false};
    std::thread worker([&] {
        fw::InvokeOnUi([&] { ranOnUi = fw::IsUiThread(); });
        EXPECT_TRUE(ranOnUi);  // the call is over when InvokeOnUi returns
        workerDone = true;
    });
    while (wakeUps == 0) std::this_thread::yield();
    EXPECT_FALSE(workerDone);  // nothing runs before the user-interface thread serves
    ServeUntil(workerDone);
    worker.join();
    EXPECT_TRUE(ranOnUi);
    EXPECT_EQ(wakeUps, 1);
}

TEST_F(UiThreadTest, AnExceptionOfTheCallReachesTheWorker) {
    std::atomic<bool> done{false};
    std::string caught;
    std::thread worker([&] {
        try {
            fw::InvokeOnUi([] { throw std::runtime_error("window gone"); });
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
        done = true;
    });
    ServeUntil(done);
    worker.join();
    EXPECT_EQ(caught, "window gone");
}

TEST_F(UiThreadTest, ManyWorkersAreAllServedInTurn) {
    constexpr int kWorkers = 6, kCalls = 200;
    int total = 0;  // touched only on the user-interface thread
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < kCalls; ++i) fw::InvokeOnUi([&] { ++total; });
            ++finished;
        });
    }
    while (finished < kWorkers) fw::ServeUiCallsFor(5);
    for (std::thread& worker : workers) worker.join();
    // 6 workers with 200 calls each give 1200; a lost or repeated call would change the sum.
    EXPECT_EQ(total, kWorkers * kCalls);
}

TEST_F(UiThreadTest, ServingTimesOutWithoutCallsAndOtherThreadsNeverServe) {
    EXPECT_FALSE(fw::ServeUiCallsFor(1));
    // Starts as true so that the test fails if the thread never assigns it.
    bool servedElsewhere = true;
    std::thread other([&] { servedElsewhere = fw::ServeUiCalls() || fw::ServeUiCallsFor(1); });
    other.join();
    EXPECT_FALSE(servedElsewhere);
}

TEST_F(UiThreadTest, ClearingTheUiThreadRunsWhatIsQueued) {
    std::atomic<bool> queued{false}, ran{false};
    fw::SetUiWakeUp([&] { queued = true; });
    std::thread worker([&] { fw::InvokeOnUi([&] { ran = true; }); });
    while (!queued) std::this_thread::yield();
    // The test never serves the queue, so the join below returns only because clearing runs the
    // waiting call.
    fw::ClearUiThread();
    worker.join();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(fw::IsUiThread());
}

TEST_F(UiThreadTest, WaitsWhileServingUseTheInstalledWait) {
    std::vector<unsigned> waits;
    fw::SetUiWait([&](unsigned ms) { waits.push_back(ms); });
    fw::ServeUiWhileWaiting(3);
    EXPECT_EQ(waits, std::vector<unsigned>{3});

    fw::SetUiWait({});  // the default serves the queue
    std::atomic<bool> done{false};
    std::thread worker([&] {
        fw::InvokeOnUi([] {});
        done = true;
    });
    while (!done) fw::ServeUiWhileWaiting(5);
    worker.join();
    // Still the one entry from before: the removed hook was not called again.
    EXPECT_EQ(waits.size(), 1u);
}
