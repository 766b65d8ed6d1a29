#pragma once
// The up-down control: a pair of arrow buttons that step a number within a range and tell the parent of each
// step (UDN_DELTAPOS) before they take it.
#include "framework/core/FrameworkExport.h"
#include "framework/win32/Wnd.h"

class ZLFW_API CSpinButtonCtrl : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
    void GetRange32(int& lower, int& upper) const;
};
