#pragma once
// The command-UI variants that apply a command's state: to a menu item (by position) and to a control window
// whose id is the command (enable, check of a button, window text). Toolbars have their own variant.
#include "framework/core/FrameworkExport.h"
#include "framework/core/CmdTarget.h"
#include "framework/win32/Win32.h"

class CMenu;

class ZLFW_API CMenuCmdUI : public CCmdUI {
public:
    CMenuCmdUI(CMenu* menu, UINT index, UINT count);
    void Enable(bool on = true) override;
    void SetCheck(int check = 1) override;
    void SetText(const wchar_t* text) override;

    CMenu* m_pMenu;
};

class ZLFW_API CWindowCmdUI : public CCmdUI {
public:
    explicit CWindowCmdUI(HWND control) : m_control(control) {}
    void Enable(bool on = true) override;
    void SetCheck(int check = 1) override;
    void SetText(const wchar_t* text) override;

private:
    HWND m_control;
};
