/*
 * Checks the path from a link to a connected instrument and back again. CreateInstrument is tried
 * directly on a table of identities, then ConnectInstrument and DisconnectInstrument run against a
 * scripted link, a recording monitor and a recording window. The current instrument, the window,
 * the monitor and the settings are global state, so the fixture installs its own before each test
 * and removes them afterwards. The expectations compare recorded journals, which fixes the order
 * of the steps as well as their effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/appservices/AppServices.h"
#include "engine/instruments/Connection.h"
#include "engine/instruments/InstrumentRef.h"
#include "engine/instruments/ZK940.h"
#include "engine/instruments/tests/InstrumentTestSupport.h"
#include "engine/instruments/tests/ScriptedLink.h"
#include "engine/settings/ZelvaneIIISettings.h"
#include "testing/RecordingGUI.h"

namespace {

// ---- the supported-model table

struct IdentityCase {
    const char* maker;
    const char* model;
    bool accepted;
};

class SupportedModels : public testing::TestWithParam<IdentityCase> {};

TEST_P(SupportedModels, AcceptsTheListedMakersAndModelsInAnyCase)
{
    ScriptedLink link;
    // The identity has to be set before CreateInstrument runs, because the decision rests on the
    // link's description and not on a query.
    link.info.manufacturer = GetParam().maker;
    link.info.model = GetParam().model;
    std::unique_ptr<CInstrument> instrument(CreateInstrument(&link));
    EXPECT_EQ(instrument != nullptr, GetParam().accepted);
    if (instrument) {
        EXPECT_EQ(instrument->GetModelName(), "ZK-941");  // every accepted counter is driven as this model
    } else {
        EXPECT_TRUE(link.journal.empty());  // a refused link is left alone
    }
}

// Upper and lower case do not matter, but the whole text has to match: "KORVALIS " with a trailing
// space and "ZK-9410" with one more digit are both refused. "ZK-940" is refused as well, although
// a class for that model exists.
INSTANTIATE_TEST_SUITE_P(
    Identities, SupportedModels,
    testing::Values(IdentityCase{"KORVALIS", "ZK-941", true}, IdentityCase{"korvalis", "zk-941", true},
                    IdentityCase{"BRAXO", "VX7751", true}, IdentityCase{"Braxo", "ltr4400", true},
                    IdentityCase{"KORVALIS", "LTR4403", true}, IdentityCase{"BRAXO", "LTR4420", true},
                    IdentityCase{"KORVALIS", "ZK-940", false}, IdentityCase{"ACME", "ZK-941", false},
                    IdentityCase{"KORVALIS ", "ZK-941", false}, IdentityCase{"KORVALIS", "ZK-9410", false},
                    IdentityCase{"KORVALIS", "", false}, IdentityCase{"", "", false}));

TEST(SupportedModelsNull, NoLinkGivesNoInstrument)
{
    EXPECT_EQ(CreateInstrument(nullptr), nullptr);
}

// ---- connecting and disconnecting

class Connection : public testing::Test {
protected:
    void SetUp() override
    {
        SetGUI(&gui);
        InstallSignalMonitor(&monitor);
    }
    // The disconnection comes first, while the window, the monitor and the link are still there to
    // receive its calls. The globals are then set back to null because gui and monitor die with
    // the fixture, and the settings are dropped so that the next test starts without any.
    void TearDown() override
    {
        DisconnectInstrument();
        SetGUI(nullptr);
        InstallSignalMonitor(nullptr);
        ForgetGlobalSettings();
    }

    RecordingGUI gui;
    RecordingMonitor monitor;
    ScriptedLink link;
};

TEST_F(Connection, ConnectSendsTheSequenceAndShowsTheModelOnline)
{
    DefineConnectionSettings(5000, 1);
    CInstrument* instrument = ConnectInstrument(&link, true);
    ASSERT_NE(instrument, nullptr);
    EXPECT_EQ(GetCurrentInstrument(), instrument);
    // "*opt?" and its read come from the instrument's constructor, so they precede the timeout.
    // "*RST" is there because the second argument of ConnectInstrument is true.
    EXPECT_EQ(link.journal,
              (std::vector<std::string>{"*opt?", "<read>", "<timeout 5000>", "*RST", ":DISP:ENAB OFF"}));
    EXPECT_EQ(monitor.calls, (std::vector<std::string>{"SetMode(1)", "ClearInputs", "AddInput(1)", "AddInput(2)",
                                                      "AddInput(4)", "StartThread"}));
    EXPECT_EQ(gui.Calls(), std::vector<std::string>{"SetConnectionText(ZK-941 online)"});
}

TEST_F(Connection, WithoutTheSettingsTheLinkGetsOneSecondAndTheMonitorModeZero)
{
    ASSERT_NE(ConnectInstrument(&link, false), nullptr);
    EXPECT_EQ(link.Commands(), (std::vector<std::string>{"*opt?", ":DISP:ENAB OFF"}));
    // Entries 0 and 1 are the option query and its read, so the timeout is the third entry. No
    // settings are defined in this test, hence 1000 ms and monitor mode 0.
    EXPECT_EQ(link.journal[2], "<timeout 1000>");
    EXPECT_EQ(monitor.calls.front(), "SetMode(0)");
}

// Refusal happens before anything is sent or shown, so link, monitor and window all stay untouched
// and no current instrument is left behind.
TEST_F(Connection, ARefusedCounterStaysWithTheCaller)
{
    link.info.model = "ZK-940";
    EXPECT_EQ(ConnectInstrument(&link, true), nullptr);
    EXPECT_EQ(GetCurrentInstrument(), nullptr);
    EXPECT_TRUE(link.journal.empty());
    EXPECT_TRUE(monitor.calls.empty());
    EXPECT_TRUE(gui.Calls().empty());
}

TEST_F(Connection, ASecondCounterIsRefusedWhileOneIsConnected)
{
    CInstrument* first = ConnectInstrument(&link, false);
    ScriptedLink second;
    EXPECT_EQ(ConnectInstrument(&second, false), nullptr);
    EXPECT_EQ(GetCurrentInstrument(), first);
    EXPECT_TRUE(second.journal.empty());
}

TEST_F(Connection, DisconnectSwitchesTheDisplayOnKeepsTheMonitorModeAndShowsOffline)
{
    DefineConnectionSettings(1000, 0);
    ASSERT_NE(ConnectInstrument(&link, false), nullptr);
    // Drops the calls made while connecting, so that the comparison below sees the disconnection
    // alone.
    monitor.calls.clear();
    // The field is set directly because SetMode would add a call to the record.
    monitor.mode = 2;  // the user chose continuous checking while connected

    DisconnectInstrument();
    EXPECT_EQ(GetCurrentInstrument(), nullptr);
    EXPECT_EQ(link.Commands().back(), ":DISP:ENAB ON");
    EXPECT_EQ(monitor.calls, (std::vector<std::string>{"StopThread", "GetMode"}));
    // The setting was defined as 0. It now holds 2, the mode read from the monitor after its
    // thread was stopped, so the user's choice lasts until the next connection.
    EXPECT_EQ(GlobalUint(CheckSignalMode), 2u);
    EXPECT_EQ(gui.ConnectionText(), "Offline");
}

TEST_F(Connection, DisconnectWhileOfflineOnlyShowsOffline)
{
    DisconnectInstrument();
    EXPECT_EQ(gui.Calls(), std::vector<std::string>{"SetConnectionText(Offline)"});
    EXPECT_TRUE(link.journal.empty());
}

TEST_F(Connection, ConnectsWithoutMonitorAndWithoutWindow)
{
    InstallSignalMonitor(nullptr);
    SetGUI(nullptr);
    ASSERT_NE(ConnectInstrument(&link, false), nullptr);
    DisconnectInstrument();
    EXPECT_EQ(link.Commands().back(), ":DISP:ENAB ON");
}

// Disconnecting has to reach each reference to the instrument, whether it was constructed, copied
// or assigned. The reference to an instrument that was never connected keeps its target, so the
// clearing goes by instrument and is not general.
TEST_F(Connection, ReferencesTurnNullWhenTheirInstrumentIsDisconnected)
{
    ScriptedLink otherLink;
    // Declared after its link and before the reference to it, so that destruction in reverse order
    // ends the reference first, then the instrument, then the link.
    CZK941 other(&otherLink);
    CInstrumentRef toOther(&other);
    CInstrumentRef toCurrent(ConnectInstrument(&link, false));
    CInstrumentRef copy(toCurrent);
    CInstrumentRef assigned;
    assigned = copy;
    ASSERT_TRUE(toCurrent);
    EXPECT_EQ(assigned.Get(), GetCurrentInstrument());

    DisconnectInstrument();
    EXPECT_EQ(toCurrent.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_FALSE(assigned);
    EXPECT_EQ(toOther.Get(), &other);
}

TEST_F(Connection, ConnectingReadsTheInputNamesOfTheDataFolder)
{
    // A reply of "0" makes the option "basic", so the names come from that model's basic element.
    link.Reply("*opt?", "0");
    CInstrument* instrument = ConnectInstrument(&link, false);
    ASSERT_NE(instrument, nullptr);
    EXPECT_EQ(instrument->GetOption(), "basic");
    EXPECT_FALSE(instrument->GetInputNames().empty());
}

}
