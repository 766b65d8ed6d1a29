/*
 * Wraps the system's hot-key field and splits its packed word.
 */
#include "framework/win32/ControlsHotKey.h"

bool CHotKeyCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_HOTKEY_CLASS};
    ::InitCommonControlsEx(&classes);
    return CreateEx(0, HOTKEY_CLASSW, nullptr, style, rect, parent, id);
}

void CHotKeyCtrl::GetHotKey(WORD& virtualKey, WORD& modifiers) const
{
    const WORD word = GetHotKey();
    // For 0x0241 (Ctrl+A) the key is 0x41 and the modifiers are 0x02, HOTKEYF_CONTROL.
    virtualKey = LOBYTE(word);
    modifiers = HIBYTE(word);
}
