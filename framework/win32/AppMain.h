#pragma once
// The program's start, for its wWinMain:
//     int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show)
//     { return fw::RunApplication(instance, commandLine, show); }
// What the program installs for its own layers (the engine's waiting helpers serving the user-interface
// thread's hand-overs among them) it installs in its application object's InitInstance and removes in its
// ExitInstance.
#include "framework/win32/WinApp.h"

namespace fw {
inline int RunApplication(HINSTANCE instance, LPWSTR commandLine, int showCommand)
{
    return AfxWinMain(instance, commandLine, showCommand);
}
}
