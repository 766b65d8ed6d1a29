// The program's start.
#include "framework/win32/AppMain.h"
#include "ui/shell/ZelvaneIIIApp.h"

namespace {
// Constructed before wWinMain runs, so the application object exists when RunApplication starts.
CZelvaneIIIApp theApp;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show)
{
    return fw::RunApplication(instance, commandLine, show);
}
