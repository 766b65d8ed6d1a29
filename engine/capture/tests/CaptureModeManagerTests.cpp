// The current capture mode, its capture and its settings-grid layout.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <filesystem>

#include "engine/appservices/AppServices.h"
#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/GridLayoutFactory.h"
#include "engine/capture/ICapture.h"
#include "engine/capture/Singleshot.h"
#include "engine/capture/tests/CaptureTestSupport.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/documents/CaptureSettingsSource.h"
#include "engine/lib488/demo/DemoConnection.h"
#include "engine/os/Files.h"
#include "engine/settings/XmlFile.h"

// The user interface's layouts, as far as the mode manager sees them.
class IGridLayoutBase {
public:
    explicit IGridLayoutBase(int mode) : mode(mode) {}
    // Lets a test tell which mode the current layout was made for.
    const int mode;
};

namespace {

// The first count only grows and shows how often layouts were built; the second also falls and
// shows how many still exist. They are globals because the two hook functions have no access to
// the fixture, so SetUp has to reset them.
int g_layoutsMade = 0;
int g_layoutsAlive = 0;

IGridLayoutBase* MakeLayout(int mode)
{
    ++g_layoutsMade;
    ++g_layoutsAlive;
    return new IGridLayoutBase(mode);
}

void DeleteLayout(IGridLayoutBase* layout)
{
    --g_layoutsAlive;
    delete layout;
}

class CaptureModeManager : public CaptureTest {
protected:
    void SetUp() override
    {
        g_layoutsMade = 0;
        g_layoutsAlive = 0;
        // The hooks are filled in before the base set-up runs, so that they are in place from the
        // start.
        hooks.gridLayouts = {&MakeLayout, &DeleteLayout};
        CaptureTest::SetUp();
    }

    void TearDown() override
    {
        // The base tear-down comes first, so that a layout still current can be released before
        // the count is checked. A layout left over here was made but not handed back to the delete
        // hook.
        CaptureTest::TearDown();
        EXPECT_EQ(g_layoutsAlive, 0);
    }

    // Each load of the settings shows this status text, so counting the text counts the loads.
    int SettingsLoads() const { return CallCount("SetStatusText(Applying capture settings...)"); }

    CDemoConnectionZK941 demo;
};

TEST_F(CaptureModeManager, OfflineTheModeIsOnlyRemembered)
{
    EXPECT_EQ(GetCurrentCaptureMode(), CaptureModeNone);
    // Offline the call succeeds all the same, but leaves neither a capture nor a layout.
    EXPECT_TRUE(SetCaptureMode(false, CaptureModeSingleShot));
    EXPECT_EQ(GetCurrentCaptureMode(), CaptureModeSingleShot);
    EXPECT_EQ(GetCurrentCapture(), nullptr);
    EXPECT_EQ(GetCurrentGridLayout(), nullptr);

    ASSERT_NE(Connect(demo), nullptr);
    EXPECT_TRUE(SetCaptureMode(false, CaptureModeSingleShot));  // the same mode: nothing happens
    EXPECT_EQ(GetCurrentCapture(), nullptr);
    EXPECT_TRUE(SetCaptureMode(false, CaptureModeNone));  // the remembered mode's objects
    EXPECT_NE(dynamic_cast<CSingleshot941*>(GetCurrentCapture()), nullptr);
    ASSERT_NE(GetCurrentGridLayout(), nullptr);
    EXPECT_EQ(GetCurrentGridLayout()->mode, CaptureModeSingleShot);
    EXPECT_EQ(GetCurrentCaptureMode(), CaptureModeSingleShot);
    // Three calls after the connection and the offline one before it led to a single load: only
    // the call that built the objects read the settings.
    EXPECT_EQ(SettingsLoads(), 1);
}

TEST_F(CaptureModeManager, NoModeRecreatesTheObjectsOfTheCurrentOne)
{
    ASSERT_NE(Connect(demo), nullptr);
    ASSERT_TRUE(SetCaptureMode(false, CaptureModeSingleShot));
    ASSERT_TRUE(SetCaptureMode(false, CaptureModeNone));
    EXPECT_EQ(GetCurrentCaptureMode(), CaptureModeSingleShot);
    EXPECT_NE(GetCurrentCapture(), nullptr);
    EXPECT_EQ(SettingsLoads(), 2);
    // Two layouts made and one alive: the old one was deleted when its successor took over.
    EXPECT_EQ(g_layoutsMade, 2);
    EXPECT_EQ(g_layoutsAlive, 1);
}

TEST_F(CaptureModeManager, AModeTheCounterHasNoCaptureForLeavesNone)
{
    ASSERT_NE(Connect(demo), nullptr);
    ASSERT_TRUE(SetCaptureMode(false, CaptureModeSingleShot));
    // The call succeeds although there is no capture for this mode. The previous capture must not
    // stay behind, so capture and settings are both null afterwards, while the layout is made for
    // the new mode.
    ASSERT_TRUE(SetCaptureMode(false, 3));
    EXPECT_EQ(GetCurrentCaptureMode(), 3);
    EXPECT_EQ(GetCurrentCapture(), nullptr);
    ASSERT_NE(GetCurrentGridLayout(), nullptr);  // the default layout
    EXPECT_EQ(GetCurrentGridLayout()->mode, 3);
    EXPECT_EQ(GetCurrentCaptureSettings(), nullptr);
}

// The defaults take the place of a damaged values file, which stays beside the new one; the user hears once.
TEST_F(CaptureModeManager, ADamagedValuesFileIsReportedOnceAndKept)
{
    // The inner element's tag is not closed before the next one begins, so the file cannot be
    // parsed. It is written before the first mode is chosen, since that is when the values are
    // read.
    const std::string damaged = "<Parameters><ZK-941><SingleShot><id1205 val='7'</SingleShot>";
    const std::string path = dataFolder.Write("CaptureParameters.xml", damaged);
    ASSERT_NE(Connect(demo), nullptr);
    const int shown = AppMessageBoxCount();
    ASSERT_TRUE(SetCaptureMode(false, CaptureModeSingleShot));
    EXPECT_EQ(AppMessageBoxCount(), shown + 1);
    EXPECT_NE(LastAppMessageBoxText().Find(L"The program goes on with default values"), -1);
    // Another mode and the reset both work with the values again, and neither may bring up a
    // second message.
    ASSERT_TRUE(SetCaptureMode(false, CaptureModeRepetitive));
    ResetCaptureMode();
    EXPECT_EQ(AppMessageBoxCount(), shown + 1);
    // The old file is compared byte for byte, so the user's values can still be recovered by hand.
    EXPECT_EQ(TempFolder::ReadBytes(path + ".damaged"), damaged);
    TiXmlDocument saved;
    // The file now under the original name can be parsed again.
    EXPECT_TRUE(LoadXmlFile(path, saved, XmlEncoding::Legacy));
}

TEST_F(CaptureModeManager, ResetForgetsTheModeAndSavesTheSettings)
{
    ASSERT_NE(Connect(demo), nullptr);
    ASSERT_TRUE(SetCaptureMode(false, CaptureModeSingleShot));
    CCaptureSettings& settings = *GetCurrentCapture()->GetSettings();
    EXPECT_EQ(GetCurrentCaptureSettings(), &settings);
    LoadDefinitions(settings);
    unsigned count = 1234;
    settings.ExchangeUint(SampleCount, &count, true, false);

    // The reset deletes the capture and its settings, so the reference taken above must not be
    // used from here on. Until this call, 1234 was only set in memory; the file read below shows
    // that it was saved.
    ResetCaptureMode();
    EXPECT_EQ(GetCurrentCaptureMode(), CaptureModeNone);
    EXPECT_EQ(GetCurrentCapture(), nullptr);
    EXPECT_EQ(GetCurrentGridLayout(), nullptr);
    TiXmlDocument saved;
    ASSERT_TRUE(LoadXmlFile(GetAppDataFolder() + "CaptureParameters.xml", saved, XmlEncoding::Legacy));
    // In the test's own data folder: the one beside the program is shared by every test program.
    EXPECT_NE(std::filesystem::path(GetAppDataFolder()), std::filesystem::path(os::ProgramFolder()) / "AppData" / "");
    // The values are nested by model, mode and setting. The handle passes a missing level on as
    // null, so a gap anywhere in the path ends in the assertion below and not in a crash.
    const TiXmlElement* value = TiXmlHandle(&saved)
                                    .FirstChildElement("Parameters")
                                    .FirstChildElement("ZK-941")
                                    .FirstChildElement("SingleShot")
                                    .FirstChildElement("id1205")
                                    .ToElement();
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value->Attribute("val"), "1234");

    // The reset does not end the connection: choosing the mode again builds a new capture.
    EXPECT_TRUE(SetCaptureMode(false, CaptureModeSingleShot));
    EXPECT_NE(GetCurrentCapture(), nullptr);
}

TEST_F(CaptureModeManager, OfflineNoModeIsOffered)
{
    // The list starts with an entry, to show that it is emptied and not merely left without
    // additions.
    std::list<int> modes = {7};
    GetCaptureModes(modes);
    EXPECT_TRUE(modes.empty());
}

TEST(ReadCaptureModes, TakesTheModeElementsOfTheModelInFileOrder)
{
    TiXmlDocument definitions;
    // Only child elements whose names are known modes count. The comment, Common and Extra are
    // passed over, the lower-case singleshot does not match, and MDA belongs to another model.
    // TIE, SingleShot and FSK remain, in the order of the text.
    ASSERT_TRUE(ParseXmlText("<Parameters>"
                             "<ZK-940><MDA/></ZK-940>"
                             "<ZK-941><!-- the modes --><TIE/><Common/><SingleShot/><Extra/><singleshot/><FSK/>"
                             "</ZK-941></Parameters>",
                             definitions, XmlEncoding::Legacy));
    EXPECT_EQ(ReadCaptureModes(definitions, "ZK-941"),
              (std::list<int>{CaptureModeTIE, CaptureModeSingleShot, CaptureModeFSK}));
    // A model that is not in the definitions gives an empty list.
    EXPECT_TRUE(ReadCaptureModes(definitions, "ZK-999").empty());
}

}
