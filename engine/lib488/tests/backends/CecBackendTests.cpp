// The CEC 488 back end against the fake CEC 488 library: the listener scan, addressed transfers, time-outs,
// service requests, the status texts and the failure of every entry point.
#include "engine/lib488/LinkCEC.h"
#include "engine/lib488/ManagerCEC.h"
#include "engine/lib488/tests/backends/BackendTest.h"

#include <gtest/gtest.h>

using namespace lib488;
using namespace lib488::cec488;

namespace {

// Journal lines of preparing board 0, in call order. A scan and the opening of a link both begin
// with them, so a change to the preparation in the back end has to be matched here once for both
// tests.
const std::vector<std::string> kBoardPreparation = {"boardselect 0", "initialize 0 0", "transmit REN",
                                                    "setoutputEOS 0 0", "setinputEOS 0"};

class CecBackend : public BackendTest<CManagerCEC> {
protected:
    CecBackend() : BackendTest(kCecLibrary, "3") {}
    CManagerCEC& cec = child;
};

TEST_F(CecBackend, ScanAsksEveryListenerOfBoardZero)
{
    ASSERT_TRUE(initialized);
    fake.AddInstrument("3", CounterIdentification(3).c_str());
    // A null identification makes an instrument that listens but gives no answer. Three listeners
    // are therefore met and two kept, and the one at address 12 becomes device 1.
    fake.AddInstrument("8", nullptr);
    fake.AddInstrument("12", CounterIdentification(12).c_str());
    // Drops the calls made while the fixture was set up, so that index 0 of the journal below is
    // the scan's first call.
    fake.Forget();

    ASSERT_EQ(cec.FindDevices(), 2u);
    const auto* second = dynamic_cast<const CLinkInfoCEC*>(cec.GetDeviceInfo(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetBoard(), 0);
    EXPECT_EQ(second->GetAddress(), 12);
    EXPECT_EQ(second->GetDriverKind(), DriverKind::CEC488);
    EXPECT_STREQ(second->GetSerialNumber(), "12");

    const std::vector<std::string> journal = fake.Journal();
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 5), kBoardPreparation);
    // One probe for each primary address of the bus, 0 to 30, whether or not something listens
    // there.
    EXPECT_EQ(fake.Calls("listener_present").size(), 31u);
    // Index 9 is the 5 preparation lines plus the probes of addresses 0 to 3. The instrument at 3
    // is thus identified as soon as its listener is seen, before address 4 is probed.
    EXPECT_EQ(std::vector<std::string>(journal.begin() + 9, journal.begin() + 13),
              (std::vector<std::string>{"transmit MTA LISTEN 3", "tarray *IDN? 1", "transmit MLA TALK 3", "rarray 255"}));
}

TEST_F(CecBackend, ALinkAddressesItsInstrumentForEveryTransfer)
{
    fake.AddInstrument("3", CounterIdentification(3).c_str());
    ASSERT_EQ(cec.FindDevices(), 1u);
    fake.Forget();
    ILink* link = cec.OpenLink(cec.GetDeviceInfo(0));
    ASSERT_NE(link, nullptr);
    // Opening prepares the board again although the scan has just done so, then checks that the
    // instrument still listens and sets the time-out to 1000 ms.
    std::vector<std::string> opening = kBoardPreparation;
    opening.insert(opening.end(), {"listener_present 3", "settimeout 1000"});
    EXPECT_EQ(fake.Journal(), opening);

    char reply[64];
    unsigned count = 0;
    ASSERT_TRUE(link->Query("*IDN?", reply, sizeof reply, &count));
    EXPECT_STREQ(reply, CounterIdentification(3).c_str());
    EXPECT_EQ(link->GetDriver()->GetStatus(), kEndedWithEoi);
    EXPECT_EQ(link->GetErrorState(), 0);  // a read ended with EOI is no failure

    // Room for 10 characters and the terminator: the first read gives "KORVALIS, " and the second
    // "ZK-941, 3, v1.02".
    char part[11];
    ASSERT_TRUE(link->WriteString("*IDN?"));
    EXPECT_TRUE(link->Read(part, sizeof part, &count));  // no EOI yet: the rest is still to come
    EXPECT_STREQ(part, CounterIdentification(3).substr(0, 10).c_str());
    ASSERT_TRUE(link->Read(reply, sizeof reply, &count));
    EXPECT_STREQ(reply, CounterIdentification(3).substr(10).c_str());

    // SetTimeout reports the time-out in force through its argument. This back end keeps 2500 as
    // it is, where the NI-488.2 one turns it into 3000.
    unsigned ms = 2500;
    EXPECT_TRUE(link->SetTimeout(ms));
    EXPECT_EQ(ms, 2500u);
    fake.Forget();
    EXPECT_TRUE(cec.CloseLink(link));
    EXPECT_EQ(fake.Journal(), std::vector<std::string>{"transmit UNT UNL GTL"});
}

TEST_F(CecBackend, AReadTimesOutOrIsCutToTheBuffer)
{
    ILink* link = OpenCounter();
    ASSERT_NE(link, nullptr);
    // Nothing was asked, so no reply is pending and the read times out. The stale text and the
    // count of 4 show that a failed read resets both.
    char reply[8] = "stale";
    unsigned count = 4;
    EXPECT_FALSE(link->Read(reply, sizeof reply, &count));
    EXPECT_STREQ(reply, "");
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(link->GetErrorState(), ErrorCode::BusError);
    EXPECT_STREQ(link->GetDriver()->GetStatusText(link->GetHandle(), link->GetDriver()->GetStatus()),
                 "Timeout or no devices listening");

    ASSERT_TRUE(link->WriteString("*IDN?"));
    // The fake claims 100000 bytes more than it delivered. The count has to be limited to the
    // 8-byte buffer less its terminator, or the terminator would land far outside it.
    fake.OverstateNextCount(100000);
    EXPECT_TRUE(link->Read(reply, sizeof reply, &count));
    EXPECT_EQ(count, 7u);
    EXPECT_STREQ(reply, "KORVALI");
    EXPECT_TRUE(cec.CloseLink(link));
}

TEST_F(CecBackend, AServiceRequestLastsUntilItsCauseIsCleared) { ExpectRequestUntilCleared(); }

TEST(CecTexts, JoinTheBitsLowestFirst)
{
    // The texts come from the driver class itself, so they are available with no library loaded.
    DriverCEC driver("no_such_cec_library");
    EXPECT_STREQ(driver.GetStatusText(nullptr, 0), "OK");
    // 9 is 1 + 8, so two texts are joined; 22 below is 2 + 4 + 16 and joins three.
    EXPECT_STREQ(driver.GetStatusText(nullptr, 9), "Illegal command syntax + Timeout or no devices listening");
    EXPECT_STREQ(driver.GetErrorText(nullptr, 32), "Successful transfer ended with EOI");
    EXPECT_STREQ(driver.GetStatusText(nullptr, 22),
                 "Tried to send data when not a talker + A quoted string or END command was found in a LISTEN or "
                 "TALK list + Unknown command");
}

// One entry point that fails once during a scan of two counters, the value it then returns, and
// how many counters the scan still keeps.
struct ScanFault {
    const char* entry;
    int value;
    unsigned kept;
};

class CecScanFault : public CecBackend, public testing::WithParamInterface<ScanFault> {};

TEST_P(CecScanFault, SkipsTheInstrumentThatFailed)
{
    fake.AddInstrument("3", CounterIdentification(3).c_str());
    fake.AddInstrument("4", CounterIdentification(4).c_str());
    fake.Forget();
    fake.Fail(GetParam().entry, GetParam().value);
    EXPECT_EQ(cec.FindDevices(), GetParam().kept);
}

// The single fault hits the first call of its entry. For listener_present that is address 0, where
// nothing sits, and for transmit and boardselect it is the board preparation, so both counters are
// kept. The first tarray and rarray belong to the counter at 3, which is lost. The entry doubles
// as the test name, so it must stay unique and free of characters other than letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryScanCall, CecScanFault,
                         testing::Values(ScanFault{"ieee488_listener_present", 0, 2}, ScanFault{"ieee488_transmit", 1, 2},
                                         ScanFault{"ieee488_tarray", kTimeoutOrNoListener, 1},
                                         ScanFault{"ieee488_rarray", kTimeoutOrNoListener, 1},
                                         ScanFault{"ieee488_boardselect", 0, 2}),
                         [](const auto& info) { return std::string(info.param.entry); });

TEST_F(CecBackend, EveryFailingLinkCallIsReported)
{
    fake.AddInstrument("3", CounterIdentification(3).c_str());
    ASSERT_EQ(cec.FindDevices(), 1u);
    fake.Fail("ieee488_listener_present", 0);
    EXPECT_EQ(cec.OpenLink(cec.GetDeviceInfo(0)), nullptr);
    EXPECT_EQ(cec.GetLastErrorCode(), ErrorCode::BusError);

    // The single fault was used up by the first attempt, so this one succeeds, and it also clears
    // the last error code.
    ILink* link = cec.OpenLink(cec.GetDeviceInfo(0));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(cec.GetLastErrorCode(), ErrorCode::None);
    fake.Fail("ieee488_tarray", kTimeoutOrNoListener);
    EXPECT_FALSE(link->WriteString("*IDN?"));
    EXPECT_EQ(link->GetErrorState(), ErrorCode::BusError);

    ASSERT_TRUE(link->WriteString("*IDN?"));
    // Armed only after the write, because the write addresses its listener through transmit too
    // and would use up the fault.
    fake.Fail("ieee488_transmit", kIllegalSyntax);  // the talker address
    char reply[64] = "stale";
    unsigned count = 3;
    fake.Forget();
    EXPECT_FALSE(link->Read(reply, sizeof reply, &count));
    EXPECT_STREQ(reply, "");
    EXPECT_EQ(count, 0u);
    // The read stops when the talker cannot be addressed, so no data is requested.
    EXPECT_TRUE(fake.Calls("rarray").empty());
    fake.Fail("ieee488_rarray", kNotTalker);
    EXPECT_FALSE(link->Read(reply, sizeof reply, &count));
    fake.Fail("ieee488_srq", 0);
    EXPECT_FALSE(link->CheckSRQ());
    EXPECT_TRUE(cec.CloseLink(link));
}

TEST_F(CecBackend, ABoardThatIsNotThereDiscardsTheChild)
{
    // The fixture's manager is already initialized, so a second one on the same library has to
    // meet the fault. The local child hides the fixture's member of that name.
    fake.Fail("ieee488_board_present", 0);
    CManagerCEC child(fake.Path());
    EXPECT_FALSE(child.Initialize());
    EXPECT_EQ(child.GetLastErrorCode(), ErrorCode::BusError);
}

TEST(CecLibrary, MissingOrIncompleteLibraryIsNotAvailable)
{
    FakeDriverLibrary incomplete(kCecLibrary, "incomplete");
    for (const std::string& library : {incomplete.Path(), std::string("no_such_cec_library")}) {
        CManagerCEC child(library);
        EXPECT_FALSE(child.Initialize()) << library;
        EXPECT_EQ(child.GetLastErrorCode(), ErrorCode::LibraryMissing);
        DriverCEC& driver = child.Driver();
        // Without a usable library the driver's status is a time-out, and its transfers fail while
        // still emptying the caller's buffer and count.
        EXPECT_EQ(driver.GetStatus(), kTimeoutOrNoListener);
        EXPECT_FALSE(driver.SendTo(3, "*IDN?", 5));
        char reply[8] = "stale";
        unsigned count = 1;
        EXPECT_FALSE(driver.ReceiveFrom(3, reply, sizeof reply, count));
        EXPECT_STREQ(reply, "");
        EXPECT_EQ(count, 0u);
    }
    EXPECT_TRUE(incomplete.Journal().empty());
}

}
