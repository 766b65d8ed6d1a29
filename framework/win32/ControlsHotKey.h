#pragma once
// The hot-key field: shows the key combination the user presses (a virtual key with Shift, Ctrl, Alt and the
// extended-key flag) and hands it back as one word, the key in the low byte and the flags in the high byte.
#include "framework/core/FrameworkExport.h"
#include "framework/win32/Wnd.h"

class ZLFW_API CHotKeyCtrl : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetHotKey(WORD virtualKey, WORD modifiers) { SendMessage(HKM_SETHOTKEY, MAKEWORD(virtualKey, modifiers)); }
    // The word as the field packs it; 0 when it holds no key.
    WORD GetHotKey() const { return static_cast<WORD>(SendMessage(HKM_GETHOTKEY)); }
    void GetHotKey(WORD& virtualKey, WORD& modifiers) const;
};
