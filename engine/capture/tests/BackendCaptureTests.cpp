// A whole single-shot capture through each bus back end, with the fake driver library's counter at the
// other end: what the capture asks goes over the driver's entry points and comes back as samples.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/ICapture.h"
#include "engine/capture/SignalMonitor.h"
#include "engine/capture/tests/CaptureTestSupport.h"
#include "engine/capture/tests/FakeDoc.h"
#include "engine/lib488/DriverBase.h"
#include "engine/lib488/Manager4882.h"
#include "engine/lib488/ManagerCEC.h"
#include "engine/lib488/ManagerVISA.h"
#include "engine/lib488/tests/backends/FakeDriverLibrary.h"
#include "engine/capturesettings/CaptureSettings.h"

namespace {

// Each table row pairs a driver library with a way to build the bus manager that uses it, and one
// parameterized test takes each row through the same run. The instrument is registered with the
// fake library first, because the bus search that follows has to find it. The link opened from
// that search then carries the single-shot capture, which fills a fake document. The checks look
// at the series first and at the fake library's call log last.
struct Backend {
    const char* name;
    const char* library;
    const char* address;
    std::function<std::unique_ptr<lib488::CManagerChildBase>(const std::string& library)> make;
};

// The name is more than a label: it becomes the test's suffix, so it has to be unique and made of
// letters and digits, and it picks the read function looked up at the end of the test.
const Backend kBackends[] = {
    {"VISA", lib488::kVisaLibrary, "GPIB0::6::INSTR",
     [](const std::string& library) { return std::make_unique<lib488::CManagerVISA>(lib488::InterfaceKind::GPIB, library); }},
    {"NI4882", lib488::kNi4882Library, "0:6",
     [](const std::string& library) { return std::make_unique<lib488::CManager4882>(library); }},
    {"CEC488", lib488::kCecLibrary, "6",
     [](const std::string& library) { return std::make_unique<lib488::CManagerCEC>(library); }},
};

class CaptureThroughBackend : public CaptureTest, public testing::WithParamInterface<Backend> {
protected:
    // Declared before the bus, so it is built first and destroyed last: the bus manager is gone
    // before the library it was made with.
    FakeDriverLibrary fake{GetParam().library};
    std::unique_ptr<lib488::CManagerChildBase> bus;
};

TEST_P(CaptureThroughBackend, ASingleShotRunFillsTheDocument)
{
    fake.AddInstrument(GetParam().address, CounterIdentification(6).c_str());
    fake.CompleteAfterPolls(3);
    bus = GetParam().make(fake.Path());
    ASSERT_TRUE(bus->Initialize());
    ASSERT_EQ(bus->FindDevices(), 1u);
    lib488::ILink* link = bus->OpenLink(bus->GetDeviceInfo(0));
    ASSERT_NE(link, nullptr);

    ASSERT_NE(Connect(*link, CSignalMonitor::NeverCheck), nullptr);
    ASSERT_TRUE(SetCaptureMode(false, CaptureModeSingleShot));
    ICapture* capture = GetCurrentCapture();
    ASSERT_NE(capture, nullptr);
    LoadDefinitions(*capture->GetSettings());
    unsigned count = 10000;
    // With true as the third argument the value is written into the settings; reads pass false.
    capture->GetSettings()->ExchangeUint(SampleCount, &count, true, false);

    FakeDoc doc;
    RunToEnd(*capture, doc);
    CData_DoubleTS& series = doc.series;
    ASSERT_EQ(series.GetCount(), 10000u);
    EXPECT_EQ(series.GetUnitY(), "Hz");
    // The steps are compared one by one, because a lost sample would show as a step of 20 ns and a
    // doubled one as 0, which a count alone may not reveal.
    for (unsigned i = 1; i < series.GetCount(); ++i)
        ASSERT_NEAR(series.GetX(i) - series.GetX(i - 1), 1e-8, 1e-15) << i;
    // The band is 5 % either side of 10 MHz, 9.5 to 10.5 MHz.
    EXPECT_NEAR(series.GetYMin(), 1e7, 5e5);
    EXPECT_NEAR(series.GetYMax(), 1e7, 5e5);
    EXPECT_TRUE(gui.Posted().empty());
    // The blocks came over the driver's reads.
    EXPECT_FALSE(fake.Calls(std::string(GetParam().name) == "VISA"     ? "viRead"
                            : std::string(GetParam().name) == "NI4882" ? "ibrd"
                                                                       : "rarray")
                     .empty());
}

INSTANTIATE_TEST_SUITE_P(EveryBackend, CaptureThroughBackend, testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

}
