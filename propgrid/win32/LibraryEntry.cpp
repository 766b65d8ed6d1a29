// The library's entry point: it keeps the module handle that the library's own resources are loaded from.
#include <windows.h>

#include "propgrid/win32/LibraryModule.h"

namespace {
HINSTANCE g_module = nullptr;
}

namespace tgx {
HINSTANCE LibraryModule() { return g_module; }
// Width of the drop-down buttons of the list and button editors: the height of a horizontal scroll bar.
int g_dropDownButtonWidth = ::GetSystemMetrics(SM_CYHSCROLL);
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        ::DisableThreadLibraryCalls(module);
    }
    return TRUE;
}
