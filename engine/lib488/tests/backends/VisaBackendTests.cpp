// The VISA back end against the fake VISA library: scans of both buses, links, transfers, time-outs,
// service requests and the failure of every entry point.
#include "engine/lib488/BusLog.h"
#include "engine/lib488/LinkVISA.h"
#include "engine/lib488/ManagerVISA.h"
#include "engine/lib488/tests/backends/BackendTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "testing/TempFolder.h"

using namespace lib488;
using namespace lib488::visa;

namespace {

// VISA resource names: board number, primary address and resource class. The three stand for a
// counter, a listener that gives no answer, and an instrument whose answer has no comma-separated
// fields.
constexpr const char* kCounter3 = "GPIB0::3::INSTR";
constexpr const char* kSilent5 = "GPIB0::5::INSTR";
constexpr const char* kOdd7 = "GPIB0::7::INSTR";

class VisaBackend : public BackendTest<CManagerVISA> {
protected:
    // One VISA manager serves one kind of bus, so the fixture has to name GPIB; the USB test
    // creates a second manager.
    VisaBackend() : BackendTest(kVisaLibrary, kCounter3, InterfaceKind::GPIB) {}
    CManagerVISA& gpib = child;
};

TEST_F(VisaBackend, ScanKeepsEveryGpibInstrumentThatAnswersAndReleasesEverySession)
{
    ASSERT_TRUE(initialized);
    fake.AddInstrument(kCounter3, CounterIdentification(3).c_str());
    fake.AddInstrument(kSilent5, nullptr);
    fake.AddInstrument(kOdd7, "no commas here");
    fake.AddInstrument("USB0::0x2C4B::0x0941::9::INSTR", CounterIdentification(9).c_str());
    fake.Forget();

    // Of the four instruments the silent one is dropped and the USB one does not match the GPIB
    // search. The odd one answers, and that is enough to be kept.
    ASSERT_EQ(gpib.FindDevices(), 2u);
    const auto* counter = dynamic_cast<const CLinkInfoVISA*>(gpib.GetDeviceInfo(0));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetResourceName(), kCounter3);
    EXPECT_EQ(counter->GetDriverKind(), DriverKind::VISA);
    EXPECT_EQ(counter->GetInterfaceKind(), InterfaceKind::GPIB);
    EXPECT_STREQ(counter->GetManufacturer(), "KORVALIS");
    EXPECT_STREQ(counter->GetSerialNumber(), "3");
    // A reply that does not parse is kept, unidentified.
    EXPECT_EQ(gpib.GetDeviceInfo(1)->GetDriverKind(), DriverKind::NotIdentified);

    EXPECT_EQ(fake.Calls("viFindRsrc"), std::vector<std::string>{"viFindRsrc GPIB?*INSTR"});
    // The space after viOpen keeps entries with longer names, such as viOpenDefaultRM, out of the
    // count.
    EXPECT_EQ(fake.Calls("viOpen ").size(), 3u);
    EXPECT_EQ(fake.Calls("viOpen ")[0], "viOpen GPIB0::3::INSTR 0 300");
    EXPECT_EQ(fake.Calls("viRead").front(), "viRead 255");
    // Three, not two: the session of the silent instrument is released like the others. The find
    // list is a separate object and is closed once.
    EXPECT_EQ(fake.Calls("viGpibControlREN 0").size(), 3u);
    EXPECT_EQ(fake.Calls("viClose session").size(), 3u);
    EXPECT_EQ(fake.Calls("viClose list").size(), 1u);
}

TEST_F(VisaBackend, UsbScanListsOnlyTheCounterMakersInstrumentsInFindOrder)
{
    // Loads the same fake library as the fixture's manager, so both see one bus and differ only in
    // their search.
    CManagerVISA usb(InterfaceKind::USB, fake.Path());
    ASSERT_TRUE(usb.Initialize());
    EXPECT_EQ(usb.GetFindExpression(), "USB?*INSTR{VI_ATTR_MANF_ID==0x2C4B}");
    // Deliberately unsorted serial numbers, so that a scan which sorted its devices would fail the
    // checks below.
    for (int serial : {31, 12, 27}) {
        const std::string resource = "USB0::0x2C4B::0x0941::" + std::to_string(serial) + "::INSTR";
        fake.AddInstrument(resource, CounterIdentification(serial).c_str());
    }
    // Differs from the three above in its manufacturer number, 0x1111, which the search expression
    // excludes.
    fake.AddInstrument("USB0::0x1111::0x0001::5::INSTR", CounterIdentification(5).c_str());
    fake.AddInstrument(kCounter3, CounterIdentification(3).c_str());

    ASSERT_EQ(usb.FindDevices(), 3u);
    EXPECT_STREQ(usb.GetDeviceInfo(0)->GetSerialNumber(), "31");
    EXPECT_STREQ(usb.GetDeviceInfo(1)->GetSerialNumber(), "12");
    EXPECT_STREQ(usb.GetDeviceInfo(2)->GetSerialNumber(), "27");
    EXPECT_EQ(usb.GetDeviceInfo(0)->GetInterfaceKind(), InterfaceKind::USB);
    EXPECT_EQ(gpib.FindDevices(), 1u);  // the GPIB filter lists every GPIB instrument and no USB one
}

TEST_F(VisaBackend, ALinkHoldsALockedSessionWithQueuedRequestsUntilItIsClosed)
{
    fake.AddInstrument(kCounter3, CounterIdentification(3).c_str());
    ASSERT_EQ(gpib.FindDevices(), 1u);
    fake.Forget();
    // The copy into a plain CLinkInfo drops the VISA part, so the link is opened from the text
    // alone. The temporary string lives until the call has returned.
    ILink* link = gpib.OpenLinkByText(CLinkInfo(*gpib.GetDeviceInfo(0)).Text().c_str());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(gpib.GetLastErrorCode(), ErrorCode::None);
    // Requests are queued before the session is locked. Closing, checked below, goes the other
    // way: unlock first, close the session last.
    EXPECT_EQ(fake.Journal(), (std::vector<std::string>{"viOpen GPIB0::3::INSTR 0 300", "viEnableEvent 1", "viLock 1"}));
    EXPECT_STREQ(link->GetInfo()->GetSerialNumber(), "3");
    ASSERT_NE(link->GetDriver(), nullptr);
    EXPECT_STREQ(link->GetDriver()->GetStatusText(link->GetHandle(), kErrorTimeout), "fake VISA status 0xBFFF0015");

    fake.Forget();
    EXPECT_TRUE(gpib.CloseLink(link));
    EXPECT_EQ(fake.Journal(), (std::vector<std::string>{"viUnlock", "viGpibControlREN 0", "viClose session"}));
}

TEST_F(VisaBackend, ShortAndLongRepliesAreReadWithinTheBuffer)
{
    ILink* link = OpenCounter();
    ASSERT_NE(link, nullptr);
    char reply[64];
    unsigned count = 99;
    ASSERT_TRUE(link->Query("*IDN?", reply, sizeof reply, &count));
    EXPECT_STREQ(reply, CounterIdentification(3).c_str());
    // The identification has 26 characters and the line feed makes 27. A caller that takes the
    // count for the text's length is one too high.
    EXPECT_EQ(count, CounterIdentification(3).size() + 1);  // the line feed counts, the text ends before it
    // One byte less than the 64 of the buffer is requested, which leaves room for the terminator.
    EXPECT_EQ(fake.Calls("viRead"), std::vector<std::string>{"viRead 63"});

    // Longer than the buffer: the first part, terminated, and a failure, as the driver warns; then the rest.
    char part[11];
    ASSERT_TRUE(link->WriteString("*IDN?"));
    // Here a cut reply is a failed read with valid data in the buffer, whereas the CEC and
    // NI-488.2 links return true for it.
    EXPECT_FALSE(link->Read(part, sizeof part, &count));
    EXPECT_EQ(count, 10u);
    EXPECT_STREQ(part, CounterIdentification(3).substr(0, 10).c_str());
    ASSERT_TRUE(link->Read(reply, sizeof reply, &count));
    EXPECT_STREQ(reply, CounterIdentification(3).substr(10).c_str());
    EXPECT_TRUE(gpib.CloseLink(link));
}

TEST_F(VisaBackend, ADriverClaimingMoreThanTheBufferHoldsIsCutToIt)
{
    ILink* link = OpenCounter();
    ASSERT_NE(link, nullptr);
    char reply[16];
    // Filled with x and without a terminator, so the check of the last byte passes only if the
    // read writes one there.
    std::memset(reply, 'x', sizeof reply);
    unsigned count = 0;
    ASSERT_TRUE(link->WriteString(":FETCh?"));
    // Overstates the count by 5000. It has to be cut to 15, or the terminator would be written
    // beyond the 16 bytes.
    fake.OverstateNextCount(5000);
    link->Read(reply, sizeof reply, &count);
    EXPECT_EQ(count, 15u);
    EXPECT_EQ(reply[15], '\0');

    // Nor is a find that reports more matches than it has.
    fake.AddInstrument(kOdd7, CounterIdentification(7).c_str());
    // The next count is now the number of matches of the search. The scan ends with the two that
    // exist, the counter whose link is still open among them.
    fake.OverstateNextCount(100000);
    EXPECT_EQ(gpib.FindDevices(), 2u);
    EXPECT_TRUE(gpib.CloseLink(link));
}

TEST_F(VisaBackend, ANoReplyTimesOutAndTheTimeoutInForceComesBack)
{
    ILink* link = OpenCounter();
    ASSERT_NE(link, nullptr);
    char reply[32] = "stale";
    unsigned count = 7;
    // Nothing was written, so no reply is pending and the read times out, emptying both the text
    // and the count.
    EXPECT_FALSE(link->Read(reply, sizeof reply, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_STREQ(reply, "");
    EXPECT_EQ(link->GetErrorState(), ErrorCode::BusError);

    unsigned ms = 10000;
    EXPECT_TRUE(link->SetTimeout(ms));
    EXPECT_EQ(ms, 10000u);
    // The value is what the driver reports after setting it, so callers must go by the argument
    // after the call and not by what they asked for.
    ms = 2500;
    EXPECT_TRUE(link->SetTimeout(ms));
    EXPECT_EQ(ms, 3000u);  // the fake's hardware steps
    // A later call that succeeds clears the error of the read that timed out.
    EXPECT_EQ(link->GetErrorState(), 0);
    EXPECT_TRUE(gpib.CloseLink(link));
}

TEST_F(VisaBackend, AServiceRequestIsTakenOnceAndServedBySerialPoll)
{
    ILink* link = OpenCounter();
    ASSERT_NE(link, nullptr);
    fake.CompleteAfterPolls(3);
    // *OPC sets bit 0 of the event status register when the measurement ends, *ESE 1 passes that
    // on to the summary bit, worth 32, and *SRE 32 lets this bit request service.
    ASSERT_TRUE(link->WriteString("*ESE 1;*SRE 32;:INIT;*OPC"));
    EXPECT_FALSE(link->CheckSRQ());
    EXPECT_FALSE(link->CheckSRQ());
    EXPECT_TRUE(link->CheckSRQ());
    // Three checks but one serial poll: the status byte is read only when a request event has
    // arrived.
    EXPECT_EQ(fake.Calls("viReadSTB").size(), 1u);
    EXPECT_FALSE(link->CheckSRQ());  // the poll took it; it stays taken until the status is cleared

    // A measurement that never completes: the timed wait gives up.
    fake.CompleteAfterPolls(-1);
    // Switches service requests off and reads the event register, which clears it. Otherwise the
    // finished measurement above could raise a request in the wait below.
    ASSERT_TRUE(link->WriteString("*SRE 0; *ESR?"));
    ASSERT_TRUE(link->WriteString("*ESE 1;*SRE 32;:INIT;*OPC"));
    EXPECT_FALSE(link->WaitSRQ(20));

    // "Received, more are queued" hands over a request as well.
    fake.Fail("viWaitOnEvent", kWarningQueueNotEmpty);
    EXPECT_TRUE(link->CheckSRQ());
    EXPECT_TRUE(gpib.CloseLink(link));
}

// A failing entry point during a scan of two counters, and what the scan keeps.
struct ScanFault {
    const char* entry;
    int times;
    unsigned kept;
};

class VisaScanFault : public VisaBackend, public testing::WithParamInterface<ScanFault> {};

TEST_P(VisaScanFault, SkipsWhatFailedAndStillReleasesTheSessions)
{
    fake.AddInstrument(kCounter3, CounterIdentification(3).c_str());
    fake.AddInstrument(kOdd7, CounterIdentification(7).c_str());
    // The fault is armed before Forget, which hides journal lines only and leaves scripted faults
    // in place.
    fake.Fail(GetParam().entry, kErrorSystem, GetParam().times);
    fake.Forget();
    EXPECT_EQ(gpib.FindDevices(), GetParam().kept);
    // Every session the scan tried to open is closed again, the failed ones included.
    EXPECT_EQ(fake.Calls("viOpen").size(), fake.Calls("viClose").size() - fake.Calls("viClose list").size());
}

// Without viFindRsrc there is no list and nothing is kept; without viFindNext only the first match
// is known. A failed open, write or read costs one of the two counters. Failures while releasing a
// session cost none.
INSTANTIATE_TEST_SUITE_P(EveryScanCall, VisaScanFault,
                         testing::Values(ScanFault{"viFindRsrc", 1, 0}, ScanFault{"viFindNext", 1, 1},
                                         ScanFault{"viOpen", 1, 1}, ScanFault{"viWrite", 1, 1},
                                         ScanFault{"viRead", 1, 1}, ScanFault{"viGpibControlREN", -1, 2},
                                         ScanFault{"viClose", 1, 2}),
                         [](const auto& info) { return std::string(info.param.entry); });

TEST_F(VisaBackend, EveryFailingLinkCallIsReportedAndLeavesTheBufferTerminated)
{
    fake.AddInstrument(kCounter3, CounterIdentification(3).c_str());
    ASSERT_EQ(gpib.FindDevices(), 1u);
    // A refused open has an error code of its own, OpenRefused; failures of later transfers are
    // reported as BusError.
    fake.Fail("viOpen", kErrorSystem);
    EXPECT_EQ(gpib.OpenLink(gpib.GetDeviceInfo(0)), nullptr);
    EXPECT_EQ(gpib.GetLastErrorCode(), ErrorCode::OpenRefused);

    // Event queueing and the lock are asked for, not insisted on.
    fake.Fail("viEnableEvent", kErrorSystem);
    fake.Fail("viLock", kErrorSystem);
    ILink* link = gpib.OpenLink(gpib.GetDeviceInfo(0));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(gpib.GetLastErrorCode(), ErrorCode::None);

    fake.Fail("viWrite", kErrorSystem);
    EXPECT_FALSE(link->WriteString("*IDN?"));
    EXPECT_EQ(link->GetErrorState(), ErrorCode::BusError);

    // This write has to succeed so that a reply is pending and the failed read below is due to the
    // scripted fault alone.
    ASSERT_TRUE(link->WriteString("*IDN?"));
    fake.Fail("viRead", kErrorSystem);
    char reply[32] = "stale";
    unsigned count = 5;
    EXPECT_FALSE(link->Read(reply, sizeof reply, &count));
    EXPECT_STREQ(reply, "");
    EXPECT_EQ(count, 0u);

    unsigned ms = 500;
    // The two ways to fail differ in the argument. If setting fails it becomes 0. If only reading
    // the value back fails, it keeps the 500 asked for.
    fake.Fail("viSetAttribute", kErrorSystem);
    EXPECT_FALSE(link->SetTimeout(ms));
    EXPECT_EQ(ms, 0u);
    ms = 500;
    fake.Fail("viGetAttribute", kErrorSystem);
    EXPECT_FALSE(link->SetTimeout(ms));
    EXPECT_EQ(ms, 500u);

    fake.Fail("viWaitOnEvent", kErrorSystem);
    EXPECT_FALSE(link->CheckSRQ());
    // A status the driver cannot describe gives an empty text, not a null pointer, so it can be
    // printed as it is.
    fake.Fail("viStatusDesc", kErrorSystem);
    EXPECT_STREQ(link->GetDriver()->GetStatusText(link->GetHandle(), kErrorSystem), "");

    // All three steps of closing fail here, and the link still counts as closed.
    fake.Fail("viUnlock", kErrorSystem);
    fake.Fail("viGpibControlREN", kErrorSystem);
    fake.Fail("viClose", kErrorSystem);
    EXPECT_TRUE(gpib.CloseLink(link));
}

TEST_F(VisaBackend, AResourceManagerThatDoesNotOpenDiscardsTheChild)
{
    // Scripted before the second manager exists, because the resource manager is opened during its
    // Initialize.
    fake.Fail("viOpenDefaultRM", kErrorSystem);
    CManagerVISA refused(InterfaceKind::GPIB, fake.Path());
    EXPECT_FALSE(refused.Initialize());
    EXPECT_EQ(refused.GetLastErrorCode(), ErrorCode::BusError);
    // A manager that was refused can still be asked to scan and finds nothing.
    EXPECT_EQ(refused.FindDevices(), 0u);
}

TEST(VisaLibrary, MissingOrIncompleteLibraryIsNotAvailable)
{
    FakeDriverLibrary incomplete(kVisaLibrary, "incomplete");
    for (const std::string& library : {incomplete.Path(), std::string("no_such_visa_library")}) {
        CManagerVISA child(InterfaceKind::GPIB, library);
        EXPECT_FALSE(child.Initialize()) << library;
        EXPECT_EQ(child.GetLastErrorCode(), ErrorCode::LibraryMissing);
        DriverVISA& driver = child.Driver();
        EXPECT_FALSE(driver.IsLoaded());
        ViSession session = 0;
        // Without a usable library each call tried here gives the same result: kErrorSystem as
        // return value and status, and an empty text for it.
        EXPECT_EQ(driver.OpenDefaultRM(&session), kErrorSystem);
        EXPECT_EQ(driver.GetStatus(), kErrorSystem);
        EXPECT_STREQ(driver.GetStatusText(nullptr, kErrorSystem), "");
    }
    EXPECT_TRUE(incomplete.Journal().empty());  // nothing was called through the incomplete library
}

}

namespace {

// Reads the log as lines without their line ends, so that Windows and Unix line ends compare
// equal.
std::vector<std::string> LogLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    // For an empty line find_last_not_of returns npos, and npos + 1 wraps to 0, so the line stays
    // empty.
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find_last_not_of('\r') + 1));
    return lines;
}

}

TEST_F(VisaBackend, TransfersAndTheirFailuresGoToTheLogWhenItIsOn)
{
    ILink* link = OpenCounter();
    ASSERT_NE(link, nullptr);
    const TempFolder folder;
    // The log is one object shared by the whole program, so the folder is set before it is opened
    // and the log is closed and its folder reset before the test ends. The checks in between are
    // expectations, which do not skip the closing.
    BusLog().SetFolder(folder.Text());
    ASSERT_TRUE(BusLog().Open());
    char reply[64];
    EXPECT_TRUE(link->Query("*IDN?", reply, sizeof reply));
    // No command precedes this read, so it times out and supplies the failure line of the log.
    EXPECT_FALSE(link->Read(reply, sizeof reply));
    BusLog().Close();
    BusLog().SetFolder({});
    // A transfer that succeeds is logged with its text and result 0. The failed read has no text
    // and adds the status as a number and in words: -1073807339 is 0xBFFF0015 taken as a signed
    // 32-bit value.
    EXPECT_EQ(LogLines(folder.Text() + CBusLog::kFileName),
              (std::vector<std::string>{"wr: *IDN? res: 0", "rd: " + CounterIdentification(3) + " res: 0",
                                        "rd:  sta[-1073807339]: fake VISA status 0xBFFF0015 err[-1073807339]: fake "
                                        "VISA status 0xBFFF0015"}));
    EXPECT_TRUE(gpib.CloseLink(link));
}
