#pragma once
// Serves the waiting messages as the program's loop does: each is offered to the windows' pre-translation
// before it is dispatched (bounded, so that a window that keeps posting cannot hold a test).
#include "framework/win32/Wnd.h"

inline void PumpPreTranslating()
{
    MSG msg;
    for (int i = 0; i < 2000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}
