/*
 * Exercises CManagerMain with children that have lists of replies in place of a bus. A
 * ChildFactory makes each CTestChild, the manager keeps those that initialize, and the test holds
 * a plain pointer to the child to inject error codes, refusals and exceptions and to count scans
 * and links. A scan comes before opening, because OpenLink matches the wanted description against
 * the instruments the children kept. Later tests turn to the standard factories, the manager
 * shared by the program and the log file.
 */
#include "engine/lib488/BusLog.h"
#include "engine/lib488/ManagerMain.h"
#include "engine/lib488/demo/DemoConnection.h"
#include "engine/lib488/tests/TestLinks.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/os/Files.h"

using lib488::CLinkInfo;
using lib488::CManagerMain;
using lib488::ChildFactory;
namespace DriverKind = lib488::DriverKind;
namespace ErrorCode = lib488::ErrorCode;

namespace {

// A child whose bus holds the instruments that answer with the given identification replies.
class CTestChild final : public lib488::CManagerChildBase {
public:
    CTestChild(int driverKind, std::vector<std::string> replies)
        : CManagerChildBase(driverKind, lib488::InterfaceKind::GPIB), m_replies(std::move(replies))
    {
    }
    // Releases the links while this class is still whole; once the base destructor runs, overrides
    // made here are no longer reached.
    ~CTestChild() override { ReleaseOpenLinks(); }

    int initError = ErrorCode::None;   // makes Initialize refuse the child
    int scanError = ErrorCode::None;   // reported after each scan
    bool refuseLinks = false;
    bool throwOnScan = false;
    int linksCreated = 0;
    int scans = 0;

    bool Initialize() override
    {
        // The base gives the verdict, so the code has to be recorded before it is called.
        SetLastErrorCode(initError);
        return CManagerChildBase::Initialize();
    }
    unsigned FindDevices() override
    {
        ++scans;
        // Thrown before the old list is cleared, but after the scan was counted.
        if (throwOnScan) throw std::runtime_error("scan");
        ClearDevices();
        // A reply that cannot be parsed is kept too, as an unidentified instrument. Clearing first
        // keeps a repeated scan from listing instruments twice.
        for (const std::string& reply : m_replies) {
            auto info = std::make_unique<CLinkInfo>();
            info->SetFromIdentification(reply.c_str(), GetDriverKind(), GetInterfaceKind());
            Keep(std::move(info));
        }
        // Set last, so a scan can report an error code and still return the instruments it found.
        SetLastErrorCode(scanError);
        return GetDeviceCount();
    }
    void SetError(int code) { SetLastErrorCode(code); }

protected:
    std::unique_ptr<lib488::CLinkBase> CreateLink(const CLinkInfo& kept) override
    {
        // Null is how a child says that it cannot open the instrument; such an attempt is not
        // counted in linksCreated.
        if (refuseLinks) return nullptr;
        ++linksCreated;
        return std::make_unique<CScriptedLink>(kept);
    }

private:
    std::vector<std::string> m_replies;
};

// Instruments differ only in the serial number: Id(4) gives "KORVALIS, ZK-941, 4, v1".
std::string Id(int serial) { return "KORVALIS, ZK-941, " + std::to_string(serial) + ", v1"; }

// A factory that needs no library and leaves a pointer to the child it made for the test.
ChildFactory Factory(CTestChild*& made, int driverKind, std::vector<std::string> replies)
{
    // made is captured by reference, so the caller's pointer has to exist for as long as the
    // factory may be called; the kind and the replies are copied. Ownership of the child leaves
    // with the unique_ptr, and made only observes it.
    return {"", [&made, driverKind, replies] {
                auto child = std::make_unique<CTestChild>(driverKind, replies);
                made = child.get();
                return std::unique_ptr<lib488::CManagerChildBase>(std::move(child));
            }};
}

// Two children with two and three instruments.
class ManagerWithTwoChildren : public testing::Test {
protected:
    // Both pointers have to be declared before manager. Members are initialized in order, and the
    // manager's constructor runs the factories that fill them; declared after it, they would be
    // set back to null.
    CTestChild* first = nullptr;
    CTestChild* second = nullptr;
    CManagerMain manager{false, {Factory(first, DriverKind::VISA, {Id(1), Id(2)}),
                                 Factory(second, DriverKind::NI4882, {Id(3), Id(4), Id(5)})}};
};

}

TEST_F(ManagerWithTwoChildren, FindDevicesAddsUpTheChildrenAndIndexesAcrossThem)
{
    EXPECT_EQ(manager.GetDeviceCount(), 0u);
    EXPECT_EQ(manager.FindDevices(), 5u);
    EXPECT_EQ(manager.GetDeviceCount(), 5u);
    const char* serials[] = {"1", "2", "3", "4", "5"};
    for (unsigned i = 0; i < 5; ++i) {
        const lib488::ILinkInfo* info = manager.GetDeviceInfo(i);
        ASSERT_NE(info, nullptr) << i;
        EXPECT_STREQ(info->GetSerialNumber(), serials[i]);
    }
    // The manager hands out the child's own object. Index 2 is past the two instruments of the
    // first child, so it becomes index 0 of the second.
    EXPECT_EQ(manager.GetDeviceInfo(2), second->GetDeviceInfo(0));
    EXPECT_EQ(manager.GetDeviceInfo(5), nullptr);
    // The largest unsigned value would expose index arithmetic that wraps around.
    EXPECT_EQ(manager.GetDeviceInfo(0xFFFFFFFFu), nullptr);
}

TEST_F(ManagerWithTwoChildren, ClearDevicesKeepsTheCountOfTheLastScan)
{
    manager.FindDevices();
    EXPECT_TRUE(manager.ClearDevices());
    // The count alone does not promise an instrument: after clearing, it is still 5 while every
    // child is empty, so a caller has to check GetDeviceInfo for null.
    EXPECT_EQ(manager.GetDeviceCount(), 5u);
    EXPECT_EQ(manager.GetDeviceInfo(0), nullptr);
    EXPECT_EQ(first->GetDeviceCount() + second->GetDeviceCount(), 0u);
}

TEST_F(ManagerWithTwoChildren, ErrorCodeSticksToTheLastNonZeroCode)
{
    EXPECT_EQ(manager.GetLastErrorCode(), ErrorCode::None);
    second->scanError = ErrorCode::BusError;
    manager.FindDevices();
    EXPECT_EQ(manager.GetLastErrorCode(), ErrorCode::BusError);
    second->scanError = ErrorCode::None;
    manager.FindDevices();
    EXPECT_EQ(manager.GetLastErrorCode(), ErrorCode::BusError);  // never reset to 0
    // The code is set in the child without the manager's knowledge; after a plain GetDeviceInfo
    // call it is the manager's last error.
    first->SetError(ErrorCode::OpenRefused);
    manager.GetDeviceInfo(0);
    EXPECT_EQ(manager.GetLastErrorCode(), ErrorCode::OpenRefused);
}

TEST_F(ManagerWithTwoChildren, OpensTheKeptInstrumentThatMatchesAndStopsAtTheFirstChildThatCan)
{
    manager.FindDevices();
    // Built separately from the scan, so the match has to be by value and not by address. Serial
    // number 4 is on the second child's bus, hence no link from the first.
    CLinkInfo wanted;
    wanted.SetFromIdentification(Id(4).c_str(), DriverKind::NI4882, lib488::InterfaceKind::GPIB);
    lib488::ILink* link = manager.OpenLink(&wanted);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(first->linksCreated, 0);
    EXPECT_EQ(second->linksCreated, 1);
    EXPECT_TRUE(link->GetInfo()->IsSameAs(&wanted));

    // Instrument 0 belongs to the first child, so its count rises to 1 while the second child's
    // stays at 1.
    char text[128];
    ASSERT_TRUE(manager.GetDeviceInfo(0)->ToText(text, sizeof text));
    lib488::ILink* byText = manager.OpenLinkByText(text);
    ASSERT_NE(byText, nullptr);
    EXPECT_EQ(first->linksCreated, 1);
    EXPECT_EQ(second->linksCreated, 1);

    // No bus has serial number 9, so a well-formed description still opens nothing.
    wanted.SetFromIdentification(Id(9).c_str(), DriverKind::NI4882, lib488::InterfaceKind::GPIB);
    EXPECT_EQ(manager.OpenLink(&wanted), nullptr);
    EXPECT_EQ(manager.OpenLink(nullptr), nullptr);
    EXPECT_EQ(manager.OpenLinkByText("1;1;too;few"), nullptr);
    EXPECT_EQ(manager.OpenLinkByText(nullptr), nullptr);
    EXPECT_TRUE(manager.CloseLink(link));
    EXPECT_TRUE(manager.CloseLink(byText));
}

TEST(Manager, AChildThatCannotOpenLetsTheNextOneTry)
{
    // The same instrument on both buses: the first child fails to open it, the second succeeds.
    CTestChild* a = nullptr;
    CTestChild* b = nullptr;
    CManagerMain twice(false, {Factory(a, DriverKind::VISA, {Id(1)}), Factory(b, DriverKind::VISA, {Id(1)})});
    twice.FindDevices();
    // Refused only after the scan, so both children list the instrument. The description comes
    // from the first child but equals the second's by value, which lets the second open it.
    a->refuseLinks = true;
    lib488::ILink* link = twice.OpenLink(twice.GetDeviceInfo(0));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(b->linksCreated, 1);
    EXPECT_TRUE(twice.CloseLink(link));
}

TEST_F(ManagerWithTwoChildren, ClosesOnlyLinksItOpenedWhateverTheirKind)
{
    manager.FindDevices();
    // Index 1 is the first child's second instrument; index 3 is the second child's second one,
    // since 3 - 2 = 1.
    lib488::ILink* visa = manager.OpenLink(manager.GetDeviceInfo(1));
    lib488::ILink* ni = manager.OpenLink(manager.GetDeviceInfo(3));
    ASSERT_NE(visa, nullptr);
    ASSERT_NE(ni, nullptr);
    EXPECT_TRUE(manager.CloseLink(ni));
    EXPECT_FALSE(manager.CloseLink(ni));  // handed back twice: nothing is deleted again
    EXPECT_TRUE(manager.CloseLink(visa));
    EXPECT_FALSE(manager.CloseLink(nullptr));

    CLinkInfo visaInfo;
    visaInfo.SetFromIdentification(Id(1).c_str(), DriverKind::VISA, lib488::InterfaceKind::GPIB);
    // Lives on the stack, so deleting it would be an error. A matching driver kind is not enough
    // to make a link the manager's own.
    CScriptedLink foreign(visaInfo);  // made by nobody here, though of a kind the first child handles
    EXPECT_FALSE(manager.CloseLink(&foreign));
}

TEST(Manager, ClosesTheLinkOfAnUnidentifiedInstrument)
{
    CTestChild* child = nullptr;
    // The reply lacks the four fields, so the kept description has no driver kind although its
    // child handles VISA. Closing therefore cannot depend on the kind in the link's description.
    CManagerMain manager(false, {Factory(child, DriverKind::VISA, {"no identification"})});
    ASSERT_EQ(manager.FindDevices(), 1u);
    const lib488::ILinkInfo* info = manager.GetDeviceInfo(0);
    EXPECT_EQ(info->GetDriverKind(), DriverKind::NotIdentified);
    lib488::ILink* link = manager.OpenLink(info);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(manager.CloseLink(link));
}

TEST(Manager, RefusesTheSimulatedLinkWhichStaysUsable)
{
    CTestChild* child = nullptr;
    CManagerMain manager(false, {Factory(child, DriverKind::VISA, {Id(1)})});
    CDemoConnectionZK941 demo;
    EXPECT_FALSE(manager.CloseLink(&demo));
    char reply[32];
    EXPECT_TRUE(demo.Query("*opt?", reply, sizeof reply));
    EXPECT_STREQ(reply, "Standard, 0, 0");
}

TEST(Manager, KeepsOnlyChildrenThatAreMadeAndInitialize)
{
    CTestChild* refused = nullptr;
    CTestChild* kept = nullptr;
    CTestChild* needsLibrary = nullptr;
    ChildFactory refusing = Factory(refused, DriverKind::VISA, {Id(1)});
    // Replaces the maker so that initError is set before the manager calls Initialize, which
    // happens while the manager is being constructed.
    refusing.make = [&refused] {
        auto child = std::make_unique<CTestChild>(DriverKind::VISA, std::vector<std::string>{Id(1)});
        child->initError = ErrorCode::LibraryMissing;
        refused = child.get();
        return std::unique_ptr<lib488::CManagerChildBase>(std::move(child));
    };
    ChildFactory absentLibrary = Factory(needsLibrary, DriverKind::CEC488, {Id(3)});
    absentLibrary.library = "no_such_driver_library_488";
    // An exception from a maker must cost only that child and not escape from the manager's
    // constructor.
    ChildFactory throwing{"", []() -> std::unique_ptr<lib488::CManagerChildBase> { throw std::bad_alloc(); }};
    ChildFactory withoutMaker{"", {}};

    CManagerMain manager(false, {refusing, absentLibrary, throwing, withoutMaker,
                                 Factory(kept, DriverKind::NI4882, {Id(2)})});
    EXPECT_EQ(manager.GetChildCount(), 1u);
    EXPECT_EQ(needsLibrary, nullptr);  // never made
    EXPECT_EQ(manager.FindDevices(), 1u);
    // Children left out take no place in the numbering: the last factory's instrument has index 0.
    // The refused child's LibraryMissing does not become the manager's error either.
    EXPECT_STREQ(manager.GetDeviceInfo(0)->GetSerialNumber(), "2");
    EXPECT_EQ(manager.GetLastErrorCode(), ErrorCode::None);
}

TEST(Manager, AChildThatThrowsCountsAsFailedAndTheOthersGoOn)
{
    CTestChild* throwing = nullptr;
    CTestChild* fine = nullptr;
    CManagerMain manager(false, {Factory(throwing, DriverKind::VISA, {Id(1)}), Factory(fine, DriverKind::VISA, {Id(2)})});
    // The failing child comes first, so a count of 1 shows that the scan went on after the
    // exception.
    throwing->throwOnScan = true;
    EXPECT_EQ(manager.FindDevices(), 1u);
    EXPECT_EQ(fine->scans, 1);
}

TEST(Manager, WithoutDriverLibrariesHasNoChildrenAndFindsNothing)
{
    // Libraries of the drivers' names in the current folder are not taken: only the program's folder and
    // the system's count.
    const std::filesystem::path previous = std::filesystem::current_path();
    // The folder is changed only around the construction, when the libraries are looked for, and
    // restored at once because it applies to the whole process.
    std::filesystem::current_path(os::ProgramFolder() + "fakebus");
    CManagerMain manager(false, lib488::StandardChildFactories());
    std::filesystem::current_path(previous);
    EXPECT_EQ(manager.GetChildCount(), 0u);
    EXPECT_EQ(manager.FindDevices(), 0u);
    EXPECT_EQ(manager.GetDeviceInfo(0), nullptr);
    CLinkInfo any;
    EXPECT_EQ(manager.OpenLink(&any), nullptr);
    // Seven fields make this a valid text, so the null result comes from having no child to ask.
    EXPECT_EQ(manager.OpenLinkByText("0;0;;;;;"), nullptr);
    CScriptedLink link;
    EXPECT_FALSE(manager.CloseLink(&link));
    EXPECT_TRUE(manager.ClearDevices());
    EXPECT_STREQ(manager.GetVersion(), "1.0.0.2");
}

TEST(Manager, StandardChildrenProbeTheThreeDriverLibrariesInOrder)
{
    const std::vector<ChildFactory> factories = lib488::StandardChildFactories();
    std::vector<std::string> libraries;
    for (const ChildFactory& factory : factories) libraries.push_back(factory.library);
#ifdef _WIN32
    // Three libraries but four entries: VISA is listed twice, once for USB and once for GPIB
    // instruments. The order also decides how instruments are numbered.
    EXPECT_EQ(libraries, (std::vector<std::string>{"visa32.dll", "visa32.dll", "gpib-32.dll", "ieee_32m.dll"}));
#else
    EXPECT_EQ(libraries,
              (std::vector<std::string>{"libvisa32.so", "libvisa32.so", "libgpib-32.so", "libieee_32m.so"}));
#endif
}

TEST(Manager, TheProgramGetsOneManagerWithTheLogOff)
{
    lib488::IManager* manager = GetBusManager();
    ASSERT_NE(manager, nullptr);
    // The manager already exists, so the true passed here must not switch the log on.
    EXPECT_EQ(lib488::GetManager(7, true), manager);  // later arguments are ignored
    EXPECT_FALSE(lib488::BusLog().IsOpen());
    EXPECT_EQ(manager->FindDevices(), 0u);
}

TEST(Manager, LogFlagOpensTheLogInItsFolder)
{
    TempFolder folder;
    // The log is shared by the program and opened by the manager's constructor, so its folder has
    // to be set first and reset at the end.
    lib488::BusLog().SetFolder(folder.Text());
    {
        CManagerMain manager(true, {});
        EXPECT_TRUE(lib488::BusLog().IsOpen());
        lib488::BusLog().Line("scan: %d", 0);
        manager.EnableLog(false);
        EXPECT_FALSE(lib488::BusLog().IsOpen());
        lib488::BusLog().Line("not written");
    }
    lib488::BusLog().SetFolder({});
    // Comparing raw bytes checks the line ending as well, and that the line sent after
    // EnableLog(false) left no trace.
    EXPECT_EQ(TempFolder::ReadBytes(folder.Path() / lib488::CBusLog::kFileName), "scan: 0\r\n");
}
