/*
 * Installs the hooks that connect the engine to its user interface and removes them again.
 * g_installed carries from one call to the other which optional hooks were set.
 */
#include "engine/capture/StartUp.h"

#include "engine/appservices/AppServices.h"
#include "engine/capture/CaptureEngine.h"
#include "framework/core/UiThread.h"

namespace {

// What the last InstallStartUp installed, so that RemoveStartUp leaves the rest as it is.
struct Installed {
    bool uiThread = false;
    bool uiPump = false;
    bool messageBox = false;
    bool savePath = false;
    bool gridLayouts = false;
};

Installed g_installed;

}

void InstallStartUp(const StartUpHooks& hooks)
{
    g_installed = {};
    if (hooks.makeUiThread) {
        fw::SetUiThread();
        g_installed.uiThread = true;
    }
    if (hooks.uiPump) {
        os::SetUiPump(hooks.uiPump);
        g_installed.uiPump = true;
    }
    if (hooks.messageBox) {
        fw::SetMessageBoxHandler(hooks.messageBox);
        g_installed.messageBox = true;
    }
    if (hooks.savePath) {
        fw::SetSavePathHandler(hooks.savePath);
        g_installed.savePath = true;
    }
    // Unlike the optional hooks, the main window is set even when null, replacing an earlier one.
    SetGUI(hooks.gui);
    if (hooks.gridLayouts.create) {
        InstallGridLayoutFactory(hooks.gridLayouts);
        g_installed.gridLayouts = true;
    }
    // Comes last so that the engine starts with its hooks in place.
    InitCaptureEngine();
}

void RemoveStartUp()
{
    // The engine goes first, while the hooks it may use still exist.
    ExitCaptureEngine();
    if (g_installed.gridLayouts)
        InstallGridLayoutFactory({});
    SetGUI(nullptr);
    if (g_installed.savePath)
        fw::SetSavePathHandler({});
    if (g_installed.messageBox)
        fw::SetMessageBoxHandler({});
    if (g_installed.uiPump)
        os::SetUiPump({});
    if (g_installed.uiThread)
        fw::ClearUiThread();
    // Forgets the installed hooks, so a second call does not clear ones that another layer has set
    // since.
    g_installed = {};
}
