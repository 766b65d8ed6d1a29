// The test program on its own, for people to try the framework.
#include "framework/win32/AppMain.h"
#include "framework/win32/tests/app/TestApp.h"

namespace {
CTestApp theApp;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show)
{
    return fw::RunApplication(instance, commandLine, show);
}
