/*
 * Helpers that compare command lists and series, and two fixtures that connect a journaling link
 * to a counter. One fixture scripts the counter's replies and builds a mode directly; the other
 * connects the simulated counter and selects a mode through the mode manager. Both clear the
 * journal once the mode exists, so a test sees the commands from there on.
 */
#include "engine/capture/tests/ModeTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/ICapture.h"
#include "engine/data/IData.h"
#include "engine/documents/CDocBase.h"
#include "engine/instruments/Connection.h"
#include "engine/instruments/Instrument.h"

const Commands kResetCommands = {"*RST; *CLS", ":DISP:ENAB OFF", ":FORM PACK; :FORM:TINF ON;"};

Commands Join(std::initializer_list<Commands> parts)
{
    Commands all;
    for (const Commands& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Commands CommandsFrom(const Commands& commands, const std::string& text)
{
    const auto first = std::find(commands.begin(), commands.end(), text);
    return first == commands.end() ? commands : Commands(first, commands.end());
}

// An empty series counts as finite, so a test that expects readings has to check the count as
// well.
bool AllFinite(const IData& series)
{
    for (unsigned i = 0; i < series.GetCount(); ++i)
        if (!std::isfinite(series.GetX(i)) || !std::isfinite(series.GetY(i)))
            return false;
    return true;
}

void ExpectSavedAndReadBack(CDocBase& measured, CDocBase& loaded, const std::filesystem::path& path)
{
    const CString name(path.wstring().c_str());
    ASSERT_TRUE(measured.DoSave(name));
    ASSERT_TRUE(loaded.OnOpenDocument(name));
    IData& original = *measured.GetData();
    IData& read = *loaded.GetData();
    ASSERT_EQ(read.GetCount(), original.GetCount());
    // Compares sixteen bytes per reading, bit for bit. The counts were found equal first, so
    // neither buffer is read past its end.
    EXPECT_EQ(std::memcmp(read.GetBuffer(IData::kWholeBuffer), original.GetBuffer(IData::kWholeBuffer),
                          static_cast<size_t>(original.GetCount()) * 16),
              0);
    EXPECT_EQ(read.GetName(), original.GetName());
}

void ScriptedModeTest::SetUp()
{
    CaptureTest::SetUp();
    // The replies are in place before Connect, so that queries made while connecting find an
    // answer.
    counter.Reply("*opt?", "0");
    counter.Reply("*SRE 0; *ESR?", "1");
    counter.Reply("*ESR?", "1");
    counter.Reply("*STB?", "0");
    instrument = Connect(link);
    ASSERT_NE(instrument, nullptr);
}

void ScriptedModeTest::StopAfterCommands(ICapture& capture, size_t commands)
{
    // Taken before the start, because a short run may finish before the first check below.
    const int finished = CallCount("SetStatusText(Capture finished)");
    ASSERT_TRUE(capture.Start(&doc));
    // Also ends when the run finishes before it has written that many commands; stopping it then
    // is harmless to the check that follows.
    WaitUntil([&] { return link.Commands().size() >= commands || CallCount("SetStatusText(Capture finished)") > finished; });
    capture.Stop();
    ASSERT_TRUE(WaitUntil([&] { return CallCount("SetStatusText(Capture finished)") > finished; }, 10000))
        << "no end after " << commands << " commands";
}

ICapture* DemoModeTest::Select(int mode)
{
    ResetCaptureMode();
    DisconnectInstrument();
    if (!Connect(link) || !SetCaptureMode(false, mode))
        return nullptr;
    link.Forget();
    return GetCurrentCapture();
}
