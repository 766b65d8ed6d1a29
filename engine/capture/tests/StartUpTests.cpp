/*
 * Installs a full set of start-up hooks, asks the global access functions whether each one is in
 * effect, then removes them and asks again. Counters, a recording GUI and the address of a dummy
 * variable show which hook answered. A message box handler that is set beforehand has to survive
 * both steps.
 */
#include <gtest/gtest.h>

#include "engine/appservices/AppServices.h"
#include "engine/capture/SignalMonitor.h"
#include "engine/capture/StartUp.h"
#include "engine/capturesettings/MonitorPause.h"
#include "engine/instruments/SignalMonitorControl.h"
#include "framework/core/UiThread.h"
#include "testing/RecordingGUI.h"

namespace {

// Only its address matters: it is recognised as the layout and not used as one.
int g_layoutToken;

TEST(StartUp, InstallsWhatItIsGivenAndRemovesOnlyThat)
{
    // The windows half installs the real message box before the start-up, which then brings none of its own.
    int earlierBoxes = 0;
    fw::SetMessageBoxHandler([&](const CString&, unsigned) { return ++earlierBoxes, fw::kIdOk; });
    RecordingGUI gui;
    int pumped = 0;
    StartUpHooks hooks;
    hooks.makeUiThread = true;
    hooks.uiPump = [&](unsigned) { ++pumped; };
    // The comma expression stores the path and then returns true, which means that the user chose
    // a file.
    hooks.savePath = [](const fw::SaveDialogRequest&, CString& path) { return path = L"chosen.zl3", true; };
    hooks.gui = &gui;
    hooks.gridLayouts = {[](int) { return reinterpret_cast<IGridLayoutBase*>(&g_layoutToken); },
                         [](IGridLayoutBase*) {}};

    InstallStartUp(hooks);
    EXPECT_TRUE(fw::IsUiThread());
    os::PumpOrSleep(0);
    // The count shows that waiting goes through the installed pump; after the removal it has to
    // stay at 1.
    EXPECT_EQ(pumped, 1);
    CString path;
    EXPECT_TRUE(fw::AskSavePath({}, path));
    EXPECT_EQ(GetGUI(), &gui);
    EXPECT_EQ(CreateGridLayout(0), reinterpret_cast<IGridLayoutBase*>(&g_layoutToken));
    EXPECT_EQ(GetInstalledSignalMonitor(), &GetSignalMonitor());
    EXPECT_EQ(GetInstalledMonitorPause(), &GetSignalMonitor());
    AppMessageBox(L"while started");
    EXPECT_EQ(earlierBoxes, 1);

    RemoveStartUp();
    EXPECT_FALSE(fw::IsUiThread());
    os::PumpOrSleep(0);
    EXPECT_EQ(pumped, 1);
    EXPECT_FALSE(fw::AskSavePath({}, path));
    EXPECT_EQ(GetGUI(), nullptr);
    EXPECT_EQ(CreateGridLayout(0), nullptr);
    EXPECT_EQ(GetInstalledSignalMonitor(), nullptr);
    EXPECT_EQ(GetInstalledMonitorPause(), nullptr);
    AppMessageBox(L"after");
    EXPECT_EQ(earlierBoxes, 2) << "the handler installed before stays";
    // The handler refers to a local variable, so it must not outlive the test.
    fw::SetMessageBoxHandler({});
}

}
