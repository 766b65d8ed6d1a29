// The bus manager as the program builds it, finding the driver libraries by name in the program's folder.
#include "engine/lib488/DriverBase.h"
#include "engine/lib488/ManagerMain.h"
#include "engine/lib488/tests/backends/FakeDriverLibrary.h"

#include <gtest/gtest.h>

using namespace lib488;

TEST(StandardManager, JoinsAChildForEveryDriverLibraryBesideTheProgram)
{
    // The fakes are made before the manager, which looks for the libraries in its constructor, and
    // as earlier locals they also outlive it.
    FakeDriverLibrary visa(kVisaLibrary);
    FakeDriverLibrary ni(kNi4882Library);
    FakeDriverLibrary cec(kCecLibrary);
    // Both instruments sit on the one VISA library, yet each VISA child lists only those of its
    // own interface; otherwise the total would exceed four. The serial numbers follow the order of
    // the children, so index i must show i + 1.
    visa.AddInstrument("USB0::0x2C4B::0x0941::1::INSTR", CounterIdentification(1).c_str());
    visa.AddInstrument("GPIB0::4::INSTR", CounterIdentification(2).c_str());
    ni.AddInstrument("0:4", CounterIdentification(3).c_str());
    cec.AddInstrument("4", CounterIdentification(4).c_str());

    CManagerMain manager(false, StandardChildFactories());
    EXPECT_EQ(manager.GetChildCount(), 4u);
    ASSERT_EQ(manager.FindDevices(), 4u);
    // USB through VISA, GPIB through VISA, NI-488.2, CEC 488.
    const int kinds[][2] = {{DriverKind::VISA, InterfaceKind::USB},
                            {DriverKind::VISA, InterfaceKind::GPIB},
                            {DriverKind::NI4882, InterfaceKind::GPIB},
                            {DriverKind::CEC488, InterfaceKind::GPIB}};
    for (unsigned i = 0; i < 4; ++i) {
        const ILinkInfo* info = manager.GetDeviceInfo(i);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetDriverKind(), kinds[i][0]) << i;
        EXPECT_EQ(info->GetInterfaceKind(), kinds[i][1]) << i;
        EXPECT_STREQ(info->GetSerialNumber(), std::to_string(i + 1).c_str());
    }

    // Each link goes back to the child that opened it.
    for (unsigned i = 0; i < 4; ++i) {
        // The text names driver and interface kind, so it leads back to the right child. The reply
        // to *IDN? then proves that the link reaches that very instrument.
        char text[256];
        ASSERT_TRUE(manager.GetDeviceInfo(i)->ToText(text, sizeof text));
        ILink* link = manager.OpenLinkByText(text);
        ASSERT_NE(link, nullptr) << i;
        EXPECT_TRUE(link->WriteString("*IDN?"));
        char reply[64];
        EXPECT_TRUE(link->Read(reply, sizeof reply));
        EXPECT_EQ(reply, CounterIdentification(static_cast<int>(i) + 1));
        EXPECT_TRUE(manager.CloseLink(link));
    }
}

TEST(StandardManager, AChildWhoseBusCannotWorkIsLeftOut)
{
    FakeDriverLibrary visa(kVisaLibrary);
    FakeDriverLibrary ni(kNi4882Library);
    FakeDriverLibrary cec(kCecLibrary);
    // VISA reports errors as negative values; this one has its top bit set, hence the cast to int.
    // Both VISA children need this call, so one failure removes two of the four.
    visa.Fail("viOpenDefaultRM", static_cast<int>(0xBFFF0000u), -1);
    // A result of 0 means that no board is present, which rules out the CEC child although its
    // library loads.
    cec.Fail("ieee488_board_present", 0, -1);
    CManagerMain manager(false, StandardChildFactories());
    EXPECT_EQ(manager.GetChildCount(), 1u);  // NI-488.2 only
}
