#include "framework/win32/ControlsToolTipCtrl.h"

bool CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    return CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, parent ? parent->m_hWnd : nullptr, nullptr);
}

TTTOOLINFOW CToolTipCtrl::Tool(HWND window, UINT_PTR toolId) const {
    TTTOOLINFOW tool{};
    // The size without the reserved last member, which tooltips of the first common-controls version refuse.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = window;
    tool.uId = toolId;
    return tool;
}

bool CToolTipCtrl::AddTool(TTTOOLINFOW& tool) {
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    return SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

void CToolTipCtrl::UpdateTipText(const wchar_t* text, HWND window, UINT_PTR toolId) {
    TTTOOLINFOW tool = Tool(window, toolId);
    tool.lpszText = const_cast<wchar_t*>(text ? text : L"");
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CToolTipCtrl::TrackActivate(bool activate, HWND window, UINT_PTR toolId) {
    TTTOOLINFOW tool = Tool(window, toolId);
    SendMessage(TTM_TRACKACTIVATE, activate, reinterpret_cast<LPARAM>(&tool));
}

CString CToolTipCtrl::GetText(HWND window, UINT_PTR toolId) const {
    // The buffer's size goes with the request; tips keep at most this many characters of a text anyway.
    wchar_t text[INFOTIPSIZE] = {};
    TTTOOLINFOW tool = Tool(window, toolId);
    tool.lpszText = text;
    SendMessage(TTM_GETTEXTW, INFOTIPSIZE, reinterpret_cast<LPARAM>(&tool));
    return CString(text);
}
