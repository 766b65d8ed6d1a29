/*
 * Runs the connection code against the simulated counter instead of a scripted link. The fixture
 * creates the link, connects it with a reset and disconnects after each test. The tests then send
 * commands, fetch packed blocks and decode them into a series. They also check that the link can
 * be used again after a disconnection and that the counter's settings can be read from outside.
 */
#include <gtest/gtest.h>

#include "engine/appservices/AppServices.h"
#include "engine/data/CData_DoubleTS.h"
#include "engine/instruments/Connection.h"
#include "engine/instruments/Instrument.h"
#include "engine/lib488/demo/DemoConnection.h"
#include "testing/RecordingGUI.h"

namespace {

// The whole connection with the simulated counter, as the program makes it at start-up in demo mode.
class DemoConnection : public testing::Test {
protected:
    void SetUp() override
    {
        SetGUI(&gui);
        link = CreateDemoConnection();
        // A null link ends SetUp here, before it could be handed on to ConnectInstrument.
        ASSERT_NE(link, nullptr);
        instrument = ConnectInstrument(link, true);
        ASSERT_NE(instrument, nullptr);
    }
    void TearDown() override
    {
        // Has to run while the window is still installed and alive, since the disconnection writes
        // "Offline" to it.
        DisconnectInstrument();
        SetGUI(nullptr);
    }

    // Fetches a block and decodes it into the series.
    int Fetch(const char* command, IData& series)
    {
        char* reply = nullptr;
        unsigned length = 0;
        EXPECT_TRUE(instrument->Query(command, &reply, &length)) << command;
        // The reply points into the buffer that instruments share, so it is decoded at once,
        // before another query overwrites it.
        return instrument->DecodeBlock(reply, length, &series, nullptr);
    }

    RecordingGUI gui;
    lib488::ILink* link = nullptr;
    CInstrument* instrument = nullptr;
};

TEST_F(DemoConnection, IsTheSecondModelWithTheThirdInputOnline)
{
    EXPECT_EQ(instrument->GetModelName(), "ZK-941");
    EXPECT_EQ(instrument->GetOption(), "OptionC");
    EXPECT_EQ(instrument->GetIdnString(), "KORVALIS, ZK-941, 000000, v0.00");
    EXPECT_EQ(gui.ConnectionText(), "ZK-941 online");
    EXPECT_EQ(instrument->GetInputNames().at("Frequency"), "A|B|C");
}

TEST_F(DemoConnection, EveryFetchedRecordBecomesASample)
{
    CData_DoubleTS series;
    series.SetTimeScale(instrument->GetTimeResolution());
    instrument->Send("*CLS;:FORM PACK;:FORM:TINF ON");
    ASSERT_EQ(Fetch(":FETCH:ARR? 10", series), 10);
    // The second block goes into the same series and continues its time axis. Sample 19 therefore
    // lies 19 * 10 ns = 190 ns after the first, with no restart at sample 10.
    ASSERT_EQ(Fetch(":FETCH:ARR? 10", series), 10);
    EXPECT_DOUBLE_EQ(series.GetX(0), 0.0);
    EXPECT_NEAR(series.GetX(19), 19 * 10e-9, 1e-15);  // 10 ns between simulated samples
    EXPECT_NEAR(series.GetY(0), 10e6, 1e5);  // a carrier near 10 MHz
}

TEST_F(DemoConnection, TheLargestBlockFitsTheReplyBuffer)
{
    CData_DoubleTS series;
    instrument->Send("*CLS;:FORM PACK;:FORM:TINF ON");
    instrument->Send(":FORMat:SMAX 6399");
    // 6399 records of 16 bytes are 102384 bytes, and the header "#6102384" adds 8, which makes
    // 102392. One record more would give 102408 and exceed a buffer of 102400 bytes.
    EXPECT_EQ(Fetch(":FETCh:ARR? MAX", series), 6399);
}

TEST_F(DemoConnection, TheLinkOutlivesTheDisconnection)
{
    DisconnectInstrument();
    EXPECT_EQ(gui.ConnectionText(), "Offline");
    char reply[64] = {};
    EXPECT_TRUE(link->Query("*IDN?", reply, sizeof reply));
    EXPECT_STREQ(reply, "KORVALIS, ZK-941, 000000, v0.00");
    // The old instrument pointer is of no use after the disconnection, so it is replaced here.
    // TearDown then disconnects this second connection.
    instrument = ConnectInstrument(link, false);
    EXPECT_NE(instrument, nullptr);
}

// What the program sent the counter can be watched from outside the bus, on the counter made last.
TEST_F(DemoConnection, TheLastCounterShowsWhatItWasSent)
{
    instrument->Send(":ACQ:APER 0.002;:ARM:SOUR EXT1");
    // The setting is asked for in lower case and without the leading colon, although it was sent
    // as ":ACQ:APER" and as one of two commands joined by a semicolon.
    EXPECT_EQ(LastDemoCounterSetting("acq:aper"), "0.002");
    EXPECT_EQ(LastDemoCounterSetting("arm:sour"), "EXT1");
}

}
