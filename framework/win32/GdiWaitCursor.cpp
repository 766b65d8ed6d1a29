#include "framework/win32/GdiWaitCursor.h"

namespace {
// Only the user-interface thread shows a wait cursor, so plain statics suffice.
int g_waitDepth = 0;
HCURSOR g_cursorBeforeWait = nullptr;
}

CWaitCursor::CWaitCursor() {
    HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    if (g_waitDepth++ == 0)
        g_cursorBeforeWait = previous;
}

CWaitCursor::~CWaitCursor() {
    if (--g_waitDepth == 0)
        ::SetCursor(g_cursorBeforeWait ? g_cursorBeforeWait : ::LoadCursorW(nullptr, IDC_ARROW));
}

void CWaitCursor::Restore() {
    ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

bool CWaitCursor::IsWaiting() {
    return g_waitDepth > 0;
}
