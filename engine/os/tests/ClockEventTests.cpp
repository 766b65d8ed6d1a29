/*
 * Checks the clock and the manual-reset Event: its state, its time-outs, copies, and waiting on
 * two events at once. Timed expectations leave a few milliseconds of slack, and waits that should
 * succeed are released by another thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/os/Clock.h"
#include "engine/os/Event.h"

namespace {

TEST(Clock, SleepAdvancesTheMonotonicClock)
{
    const uint64_t before = os::MonotonicMs();
    os::SleepMs(30);
    const uint64_t after = os::MonotonicMs();
    // The system tick may round a little; the clock never runs backwards.
    EXPECT_GE(after, before + 25);
}

TEST(Event, StartsInTheGivenStateAndStaysSetUntilReset)
{
    os::Event set(true);
    os::Event unset;
    EXPECT_TRUE(set.IsSet());
    EXPECT_FALSE(unset.IsSet());

    unset.Set();
    // A time-out of 0 polls: the wait reports the current state without blocking.
    EXPECT_TRUE(unset.Wait(0));
    EXPECT_TRUE(unset.Wait(0)) << "a manual-reset event stays set for every waiter";
    unset.Reset();
    EXPECT_FALSE(unset.Wait(0));
}

TEST(Event, WaitGivesUpAfterTheTimeOut)
{
    os::Event event;
    const uint64_t before = os::MonotonicMs();
    EXPECT_FALSE(event.Wait(40));
    // Checks that the wait lasted; 5 of the 40 milliseconds are allowed for clock rounding.
    EXPECT_GE(os::MonotonicMs(), before + 35);
}

TEST(Event, CopiesShareOneEvent)
{
    os::Event event;
    // The copy refers to the same underlying state, so setting one is seen through the other.
    os::Event copy = event;
    copy.Set();
    EXPECT_TRUE(event.IsSet());
}

TEST(Event, SetFromAnotherThreadReleasesEveryWaiter)
{
    os::Event event;
    bool released[2] = {false, false};
    std::thread first([&] { released[0] = event.Wait(os::kInfinite); });
    std::thread second([&] { released[1] = event.Wait(5000); });
    // Gives both threads time to block. Should one arrive late, the event is still set and the
    // test passes all the same.
    os::SleepMs(10);
    event.Set();
    first.join();
    second.join();
    EXPECT_TRUE(released[0]);
    EXPECT_TRUE(released[1]);
}

// Expected is the index of the event found set, or -1 on time-out.
struct WaitAnyCase {
    bool firstSet;
    bool secondSet;
    int expected;
};

class EventWaitAny : public testing::TestWithParam<WaitAnyCase> {};

TEST_P(EventWaitAny, ReportsTheFirstEventFoundSet)
{
    const WaitAnyCase& c = GetParam();
    os::Event first(c.firstSet);
    os::Event second(c.secondSet);
    EXPECT_EQ(os::Event::WaitAny(first, second, 20), c.expected);
}

// With both events set the first argument wins, hence 0 in the last case.
INSTANTIATE_TEST_SUITE_P(States, EventWaitAny,
                         testing::Values(WaitAnyCase{false, false, -1}, WaitAnyCase{true, false, 0},
                                         WaitAnyCase{false, true, 1}, WaitAnyCase{true, true, 0}));

TEST(EventWaitAnyLater, WakesWhenEitherIsSetMeanwhile)
{
    // Either position must wake the waiter, so each is set in turn while the other stays unset.
    for (int which : {0, 1}) {
        os::Event events[2];
        std::thread setter([&] {
            os::SleepMs(10);
            events[which].Set();
        });
        EXPECT_EQ(os::Event::WaitAny(events[0], events[1], os::kInfinite), which);
        setter.join();
    }
}

TEST(EventWaitAnyLater, LeavesNoTraceInTheEvents)
{
    os::Event first;
    os::Event second;
    EXPECT_EQ(os::Event::WaitAny(first, second, 0), -1);
    // A later Set must not touch the waiter that has gone.
    first.Set();
    second.Set();
    // Both are set now and the arguments are swapped, so 0 stands for the event named second.
    EXPECT_EQ(os::Event::WaitAny(second, first, 0), 0);
}

}
