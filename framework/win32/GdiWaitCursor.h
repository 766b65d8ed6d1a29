#pragma once
// The hourglass for the length of a long operation on the user-interface thread. Waits may nest; the cursor that
// was shown before the outermost one comes back when it ends. While any wait runs, windows that set their own
// cursor should leave it alone (IsWaiting).
#include <windows.h>

#include "framework/core/FrameworkExport.h"

class ZLFW_API CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Shows the hourglass again, after something (a message box) has changed the cursor.
    void Restore();
    static bool IsWaiting();
};
