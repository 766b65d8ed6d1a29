#pragma once
// The program's start, for its wWinMain:
//     int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show)
//     { return fw::RunApplication(instance, commandLine, show); }
// Inline, so that the engine's waiting helpers in the program learn to serve the user-interface thread's
// hand-overs (os::SetUiPump) in the program's own module.
#include "engine/os/Thread.h"
#include "framework/win32/UiThreadPump.h"
#include "framework/win32/WinApp.h"

namespace fw {
inline int RunApplication(HINSTANCE instance, LPWSTR commandLine, int showCommand)
{
    os::SetUiPump([](unsigned ms) { ServeUiForWorkers(ms); });
    const int result = AfxWinMain(instance, commandLine, showCommand);
    os::SetUiPump({});
    return result;
}
}
