#pragma once
// What the tests of the capture modes share: a mode on a scripted counter, with its own definitions and the
// journal of every command; a mode on the simulated counter with the program's own data files; and checks on
// the series a run leaves.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/capture/tests/CaptureTestSupport.h"
#include "engine/capture/tests/FakeDoc.h"
#include "engine/capture/tests/JournalLink.h"
#include "engine/capture/tests/ScriptedCounter.h"
#include "engine/lib488/demo/DemoConnection.h"
#include "engine/capturesettings/CaptureSettings.h"

class CDocBase;
class CInstrument;
class IData;
class ICapture;

using Commands = std::vector<std::string>;

Commands Join(std::initializer_list<Commands> parts);
// The commands from the first one equal to text on (all of them when none is).
Commands CommandsFrom(const Commands& commands, const std::string& text);
// True when no x and no y of the series is NaN or infinite.
bool AllFinite(const IData& series);

// Saves the measured document under the name in the folder, opens the file into loaded, and checks that the
// first series came back whole, with its name.
void ExpectSavedAndReadBack(CDocBase& measured, CDocBase& loaded, const std::filesystem::path& path);

// The commands the common settings send first, for definitions whose parameters have no headers.
extern const Commands kResetCommands;

class ScriptedModeTest : public CaptureTest {
protected:
    void SetUp() override;

    // The mode on the scripted counter, with the definitions of its element; the journal starts afresh.
    template <class Mode>
    std::unique_ptr<Mode> Make(const char* definitions, const char* element)
    {
        auto capture = std::make_unique<Mode>(instrument);
        LoadDefinitions(*capture->GetSettings(), definitions, element);
        link.Forget();
        return capture;
    }
    // Starts the run, asks it to stop once it has written `commands` commands, and waits for its end.
    void StopAfterCommands(ICapture& capture, size_t commands);

    ScriptedCounter counter;
    JournalLink link{counter};
    CInstrument* instrument = nullptr;
    FakeDoc doc;
};

class DemoModeTest : public CaptureTest {
protected:
    // The mode with the program's supplied settings on the simulated counter, connected afresh; null when it
    // is not offered.
    ICapture* Select(int mode);

    CDemoConnectionZK941 demo;
    JournalLink link{demo};
};
