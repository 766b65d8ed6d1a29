#pragma once
// The one start-up of the program and of the tests that run the engine as the program does. InstallStartUp puts
// every hook in place in a fixed order: the user-interface thread, the engine's pump for it, the message box, the
// save dialog, the main window, the settings-grid layouts, then the capture engine (the capture class of each
// mode, the source of the current capture's settings, the signal monitor and its pause). RemoveStartUp takes them
// away in reverse. A hook left empty is not installed, so what another layer put in place stays: the program's
// windows half makes the user-interface thread and installs the real message box and save dialog itself, and the
// program passes the pump (fw::ServeUiForWorkers), the main frame and the layouts from its InitInstance and calls
// RemoveStartUp from its ExitInstance.
#include "engine/appservices/IGUI.h"
#include "engine/capture/GridLayoutFactory.h"
#include "engine/os/Thread.h"
#include "framework/core/UiHooks.h"

struct StartUpHooks {
    bool makeUiThread = false;  // the calling thread becomes the user-interface thread
    os::UiPump uiPump;          // how the engine's waits on the user-interface thread serve its hand-overs
    fw::MessageBoxHandler messageBox;
    fw::SavePathHandler savePath;
    IGUI* gui = nullptr;  // the main window
    GridLayoutFactory gridLayouts;
};

// Called once on the thread that becomes (or is) the user-interface thread, before the first connection.
void InstallStartUp(const StartUpHooks& hooks);
// Called on the same thread once no capture runs; removes only what InstallStartUp installed.
void RemoveStartUp();
