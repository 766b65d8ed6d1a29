#pragma once
// What the tests of every back end share: the child on its fake library, the counter it opens a link to,
// and the service-request behaviour of the back ends without a serial poll.
#include "engine/lib488/tests/backends/FakeDriverLibrary.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/lib488/Lib488.h"

template <class Child>
class BackendTest : public testing::Test {
protected:
    // The child on the fake library named libraryName, whose counter sits at counterAddress.
    template <typename... ChildArguments>
    BackendTest(const char* libraryName, std::string counterAddress, ChildArguments... arguments)
        : fake(libraryName), child(arguments..., fake.Path()), m_counterAddress(std::move(counterAddress))
    {
        initialized = child.Initialize();
    }

    // Opens a link to the counter (serial number 3), the only instrument on the bus; the journal starts after.
    lib488::ILink* OpenCounter()
    {
        fake.AddInstrument(m_counterAddress, CounterIdentification(3).c_str());
        EXPECT_EQ(child.FindDevices(), 1u);
        lib488::ILink* link = child.OpenLink(child.GetDeviceInfo(0));
        fake.Forget();
        return link;
    }

    // Without a serial poll a request lasts until its cause is cleared; a measurement that never completes
    // lets the timed wait give up.
    void ExpectRequestUntilCleared()
    {
        lib488::ILink* link = OpenCounter();
        ASSERT_NE(link, nullptr);
        fake.CompleteAfterPolls(2);
        ASSERT_TRUE(link->WriteString("*ESE 1;*SRE 32;:INIT;*OPC"));
        EXPECT_FALSE(link->CheckSRQ());
        EXPECT_TRUE(link->CheckSRQ());
        EXPECT_TRUE(link->CheckSRQ());
        ASSERT_TRUE(link->WriteString("*SRE 0; *ESR?"));
        EXPECT_FALSE(link->CheckSRQ());
        fake.CompleteAfterPolls(-1);
        ASSERT_TRUE(link->WriteString("*ESE 1;*SRE 32;:INIT;*OPC"));
        EXPECT_FALSE(link->WaitSRQ(20));
        EXPECT_TRUE(child.CloseLink(link));
    }

    FakeDriverLibrary fake;
    Child child;
    bool initialized = false;

private:
    std::string m_counterAddress;
};
