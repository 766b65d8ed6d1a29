// The NI-488.2 back end against the fake NI-488.2 library: board scans, device descriptors, transfers,
// the time-out table, service requests, the status texts and the failure of every entry point.
#include "engine/lib488/Link4882.h"
#include "engine/lib488/Manager4882.h"
#include "engine/lib488/tests/backends/BackendTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace lib488;
using namespace lib488::ni4882;

namespace {

class Ni4882Backend : public BackendTest<CManager4882> {
protected:
    // Addresses are written board:primary, with an optional :secondary, so this is the instrument
    // at primary address 3 of board 0.
    Ni4882Backend() : BackendTest(kNi4882Library, "0:3") {}
    CManager4882& ni = child;
};

TEST_F(Ni4882Backend, ScanIdentifiesTheListenersOfBothBoards)
{
    ASSERT_TRUE(initialized);
    fake.AddInstrument("0:3", CounterIdentification(3).c_str());
    // Secondary address 96 is 0x60, the form in which the driver takes it and in which the device
    // info returns it below.
    fake.AddInstrument("0:9:96", CounterIdentification(9).c_str());
    // Listens but does not answer, so four instruments give three devices and the one on board 1
    // gets index 2.
    fake.AddInstrument("0:12", nullptr);
    fake.AddInstrument("1:5", CounterIdentification(5).c_str());
    fake.Forget();

    ASSERT_EQ(ni.FindDevices(), 3u);
    const auto* secondary = dynamic_cast<const CLinkInfo4882*>(ni.GetDeviceInfo(1));
    ASSERT_NE(secondary, nullptr);
    EXPECT_EQ(secondary->GetBoard(), 0);
    EXPECT_EQ(secondary->GetPrimary(), 9);
    EXPECT_EQ(secondary->GetSecondary(), 0x60);
    EXPECT_EQ(secondary->GetDriverKind(), DriverKind::NI4882);
    EXPECT_EQ(secondary->GetInterfaceKind(), InterfaceKind::GPIB);
    const auto* onBoard1 = dynamic_cast<const CLinkInfo4882*>(ni.GetDeviceInfo(2));
    ASSERT_NE(onBoard1, nullptr);
    EXPECT_EQ(onBoard1->GetBoard(), 1);
    EXPECT_STREQ(onBoard1->GetSerialNumber(), "5");

    const std::vector<std::string> journal = fake.Journal();
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 7),
              (std::vector<std::string>{"SendIFC 0", "FindLstn 0 32", "ibdev 0:3 9 1 0", "ibclr", "ibwrt *IDN?",
                                        "ibrd 255", "ibonl device 0"}));
    EXPECT_EQ(fake.Calls("ibdev 0:9:96 9 1 0").size(), 1u);  // the secondary address opens the device
    EXPECT_EQ(fake.Calls("ibonl device").size(), fake.Calls("ibdev").size() + 1);  // the silent one twice
}

TEST_F(Ni4882Backend, AMissingBoardIsTakenOfflineAndSkipped)
{
    // The only instrument is on board 0, so board 1 is the missing one.
    fake.AddInstrument("0:3", CounterIdentification(3).c_str());
    fake.Forget();
    EXPECT_EQ(ni.FindDevices(), 1u);
    // The trailing 0 is ibonl's offline argument, as in the device lines, and not a board number.
    EXPECT_EQ(fake.Calls("ibonl board"), std::vector<std::string>{"ibonl board 0"});
    // The error of the missing board remains readable although the scan found a device, so a count
    // above zero does not mean that no error is recorded.
    EXPECT_EQ(ni.GetLastErrorCode(), ErrorCode::BusError);
}

TEST_F(Ni4882Backend, DriverCountsBeyondTheBuffersAreNotBelieved)
{
    fake.AddInstrument("0:3", CounterIdentification(3).c_str());
    fake.AddInstrument("0:4", CounterIdentification(4).c_str());
    // FindLstn is given room for 32 listeners, as the journal of the scan test shows. A count
    // raised by 1000 points far beyond that list, yet the scan must end with the two that exist.
    fake.OverstateNextCount(1000);  // the listener count
    EXPECT_EQ(ni.FindDevices(), 2u);

    ILink* link = ni.OpenLink(ni.GetDeviceInfo(0));
    ASSERT_NE(link, nullptr);
    char reply[8];
    unsigned count = 0;
    ASSERT_TRUE(link->WriteString("*IDN?"));
    // The read must limit the driver's count to 7 characters and the terminator, since a count of
    // over a million used as an index would write far outside the 8-byte buffer.
    fake.OverstateNextCount(1u << 20);
    EXPECT_TRUE(link->Read(reply, sizeof reply, &count));
    EXPECT_EQ(count, 7u);
    EXPECT_STREQ(reply, "KORVALI");
    EXPECT_TRUE(ni.CloseLink(link));
}

TEST_F(Ni4882Backend, ALinkIsADescriptorWithASecondTimeoutUntilItIsClosed)
{
    fake.AddInstrument("0:3", CounterIdentification(3).c_str());
    ASSERT_EQ(ni.FindDevices(), 1u);
    fake.Forget();
    ILink* link = ni.OpenLink(ni.GetDeviceInfo(0));
    ASSERT_NE(link, nullptr);
    // The device is opened with time-out code 9, as in a scan, and then moved to code 11, which
    // stands for 1000 ms in the table test below. Option 3 of ibconfig is the time-out.
    EXPECT_EQ(fake.Journal(), (std::vector<std::string>{"ibdev 0:3 9 1 0", "ibconfig 3 11"}));

    char reply[64];
    unsigned count = 0;
    ASSERT_TRUE(link->Query("*IDN?", reply, sizeof reply, &count));
    EXPECT_STREQ(reply, CounterIdentification(3).c_str());
    // Longer than the buffer: the first part completes the read; the rest comes next.
    char part[11];
    ASSERT_TRUE(link->WriteString("*IDN?"));
    EXPECT_TRUE(link->Read(part, sizeof part, &count));
    EXPECT_STREQ(part, CounterIdentification(3).substr(0, 10).c_str());
    ASSERT_TRUE(link->Read(reply, sizeof reply, &count));
    EXPECT_STREQ(reply, CounterIdentification(3).substr(10).c_str());

    fake.Forget();
    EXPECT_TRUE(ni.CloseLink(link));
    // The descriptor is the only thing a link holds, so one ibonl with 0 releases it.
    EXPECT_EQ(fake.Journal(), std::vector<std::string>{"ibonl device 0"});
}

TEST_F(Ni4882Backend, ATimedOutReadKeepsThePartItGotAndFollowsTheCompletionBit)
{
    ILink* link = OpenCounter();
    ASSERT_NE(link, nullptr);
    char reply[64] = "stale";
    unsigned count = 0;
    ASSERT_TRUE(link->WriteString("*IDN?"));
    // The transfer breaks off after 8 bytes, exactly "KORVALIS". The remaining text stays in the
    // fake and is what the next read returns.
    fake.CutNextRead(8);
    EXPECT_TRUE(link->Read(reply, sizeof reply, &count));
    EXPECT_STREQ(reply, "KORVALIS");
    EXPECT_EQ(count, 8u);
    // Read has returned true and the error state is set all the same. A caller that needs a
    // complete reply has to look at both.
    EXPECT_EQ(link->GetErrorState(), ErrorCode::BusError);

    EXPECT_TRUE(link->Read(reply, sizeof reply, &count));
    EXPECT_STREQ(reply, ", ZK-941, 3, v1.02");
    EXPECT_TRUE(link->Read(reply, sizeof reply, &count));  // nothing more: an empty reply, timed out
    EXPECT_STREQ(reply, "");
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(link->GetErrorState(), ErrorCode::BusError);
    EXPECT_TRUE(ni.CloseLink(link));
}

TEST_F(Ni4882Backend, TimeoutsBecomeTheNextStepOfTheDriversTable)
{
    ILink* link = OpenCounter();
    ASSERT_NE(link, nullptr);
    // The time-out asked for, the one reported back through the argument, and the code handed to
    // the driver.
    struct Case {
        unsigned requested;
        unsigned becomes;
        int code;
    };
    // The driver knows fixed steps only. 1000 is a step and stays, 2500 becomes 3000 with code 12,
    // and 10001 is just past a step and becomes 30000. A request of 0 becomes 1 ms rather than no
    // limit, and 300001 reaches 1000000 with code 17.
    const Case cases[] = {{0, 1, 5},         {3, 1, 5},         {4, 10, 7},          {100, 100, 9},
                          {1000, 1000, 11},  {2500, 3000, 12},  {10001, 30000, 14},  {300000, 300000, 16},
                          {300001, 1000000, 17}};
    for (const Case& c : cases) {
        unsigned ms = c.requested;
        // Forgetting inside the loop leaves one journal line for each case to compare.
        fake.Forget();
        EXPECT_TRUE(link->SetTimeout(ms)) << c.requested;
        EXPECT_EQ(ms, c.becomes) << c.requested;
        EXPECT_EQ(fake.Journal(), std::vector<std::string>{"ibconfig 3 " + std::to_string(c.code)}) << c.requested;
    }
    EXPECT_TRUE(ni.CloseLink(link));
}

TEST_F(Ni4882Backend, AServiceRequestLastsUntilItsCauseIsCleared) { ExpectRequestUntilCleared(); }

// An entry point that fails once during a scan of three counters, two on board 0 and one on board
// 1, and how many are kept.
struct ScanFault {
    const char* entry;
    unsigned kept;
};

class Ni4882ScanFault : public Ni4882Backend, public testing::WithParamInterface<ScanFault> {};

TEST_P(Ni4882ScanFault, SkipsTheDeviceOrBoardThatFailed)
{
    fake.AddInstrument("0:3", CounterIdentification(3).c_str());
    fake.AddInstrument("0:4", CounterIdentification(4).c_str());
    fake.AddInstrument("1:5", CounterIdentification(5).c_str());
    fake.Fail(GetParam().entry, 4);  // EARG
    EXPECT_EQ(ni.FindDevices(), GetParam().kept);
}

// A failed SendIFC or FindLstn costs the whole of board 0 and leaves the one counter on board 1. A
// failed ibdev, ibwrt or ibrd costs just the first counter. Clearing a device and taking it
// offline may fail without losing anything.
INSTANTIATE_TEST_SUITE_P(EveryScanCall, Ni4882ScanFault,
                         testing::Values(ScanFault{"SendIFC", 1}, ScanFault{"FindLstn", 1}, ScanFault{"ibdev", 2},
                                         ScanFault{"ibclr", 3}, ScanFault{"ibwrt", 2}, ScanFault{"ibrd", 2},
                                         ScanFault{"ibonl", 3}),
                         [](const auto& info) { return std::string(info.param.entry); });

TEST_F(Ni4882Backend, EveryFailingLinkCallIsReported)
{
    fake.AddInstrument("0:3", CounterIdentification(3).c_str());
    ASSERT_EQ(ni.FindDevices(), 1u);
    // The fault is used up by the first attempt, so the second OpenLink with the same device info
    // succeeds.
    fake.Fail("ibdev", 7);
    EXPECT_EQ(ni.OpenLink(ni.GetDeviceInfo(0)), nullptr);
    EXPECT_EQ(ni.GetLastErrorCode(), ErrorCode::BusError);

    ILink* link = ni.OpenLink(ni.GetDeviceInfo(0));
    ASSERT_NE(link, nullptr);
    fake.Fail("ibwrt", 2);
    EXPECT_FALSE(link->WriteString("*IDN?"));
    EXPECT_EQ(link->GetErrorState(), ErrorCode::BusError);
    unsigned ms = 2500;
    fake.Fail("ibconfig", 4);
    EXPECT_FALSE(link->SetTimeout(ms));
    // A failed wait gives the same false as no request pending.
    fake.Fail("ibwait", 4);
    EXPECT_FALSE(link->CheckSRQ());
    // A write has to succeed first so that a reply is waiting and only the scripted ibrd fault can
    // empty the result.
    ASSERT_TRUE(link->WriteString("*IDN?"));
    fake.Fail("ibrd", 6);
    char reply[16] = "stale";
    unsigned count = 9;
    EXPECT_TRUE(link->Read(reply, sizeof reply, &count));  // the completion bit, as every failed call sets it
    EXPECT_STREQ(reply, "");
    EXPECT_EQ(count, 0u);
    // Closing a link reports success even when the driver refuses to take the device offline.
    fake.Fail("ibonl", 4);
    EXPECT_TRUE(ni.CloseLink(link));
}

TEST(Ni4882Texts, NameEveryStatusBitAndErrorCode)
{
    Driver4882 driver("no_such_gpib_library");
    // 0xC100 is 0x8000 + 0x4000 + 0x100, and 0x2001 below is 0x2000 + 1. The texts are joined from
    // the highest bit down, the reverse of the CEC back end.
    EXPECT_STREQ(driver.GetStatusText(nullptr, 0xC100), "NI-488.2 error. + Time limit exceeded. + I/O completed.");
    EXPECT_STREQ(driver.GetStatusText(nullptr, 0x2001), "END or EOS detected. + Device Clear State.");
    EXPECT_STREQ(driver.GetErrorText(nullptr, 0), "System error");
    EXPECT_STREQ(driver.GetErrorText(nullptr, 6), "I/O operation aborted (timeout)");
    EXPECT_STREQ(driver.GetErrorText(nullptr, 27),
                 "The event notification was canceled due to a reset of the interface");
    EXPECT_STREQ(driver.GetErrorText(nullptr, 9), "The interface lost power");
}

TEST(Ni4882Library, MissingOrIncompleteLibraryIsNotAvailable)
{
    FakeDriverLibrary incomplete(kNi4882Library, "incomplete");
    for (const std::string& library : {incomplete.Path(), std::string("no_such_gpib_library")}) {
        CManager4882 child(library);
        EXPECT_FALSE(child.Initialize()) << library;
        EXPECT_EQ(child.GetLastErrorCode(), ErrorCode::LibraryMissing);
        Driver4882& driver = child.Driver();
        // Without a usable library the status is the bare error bit with code 0 and count 0, and
        // ibdev returns kNoBoard, so callers take their normal failure paths.
        EXPECT_EQ(driver.Status(), kErr);
        EXPECT_EQ(driver.Error(), 0);
        EXPECT_EQ(driver.Count(), 0);
        EXPECT_EQ(driver.ibdev(0, 3, 0, 9, 1, 0), kNoBoard);
        EXPECT_EQ(driver.ibwrt(0, "x", 1), kErr);
    }
    EXPECT_TRUE(incomplete.Journal().empty());
}

TEST(Ni4882Library, StatusWordsAreFoundUnderTheirUserNamesToo)
{
    FakeDriverLibrary fake(kNi4882Library, "usernames");
    // A complete scan is the proof here: it judges its calls by the status words, so it finds the
    // counter only if they were resolved.
    fake.AddInstrument("0:3", CounterIdentification(3).c_str());
    CManager4882 child(fake.Path());
    ASSERT_TRUE(child.Initialize());
    EXPECT_EQ(child.FindDevices(), 1u);
}

TEST(Ni4882Library, ALibraryMadeForCec488IsLeftToItsOwnBackEnd)
{
    FakeDriverLibrary fake(kNi4882Library, "cecmade");
    // The refusal depends on the library's product name, which is read from the file on Windows
    // only. A refused library is reported as missing although it exists and loads.
    CManager4882 child(fake.Path());
#ifdef _WIN32
    EXPECT_STREQ(child.Driver().GetProductName(), "CEC488 compatible NI-488.2 driver");
    EXPECT_FALSE(child.Initialize());
    EXPECT_EQ(child.GetLastErrorCode(), ErrorCode::LibraryMissing);
#else
    GTEST_SKIP() << "shared objects carry no product name";
#endif
}

}
