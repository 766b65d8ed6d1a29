#pragma once
// A tooltip control of its own (as a grid's value tip is): tools added by window or id, their texts, delays and
// margins, and tracking tips that the owner places and shows itself.
#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"
#include "framework/win32/Wnd.h"

class ZLFW_API CToolTipCtrl : public CWnd {
public:
    // A pop-up tooltip window owned by parent (style: TTS_ALWAYSTIP, TTS_NOPREFIX ...).
    bool Create(CWnd* parent, DWORD style = 0);

    // The tool info's size and owner window are filled in here.
    bool AddTool(TTTOOLINFOW& tool);
    void UpdateTipText(const wchar_t* text, HWND window, UINT_PTR toolId);
    void SetMaxTipWidth(int width) { SendMessage(TTM_SETMAXTIPWIDTH, 0, width); }
    // which: TTDT_AUTOPOP, TTDT_INITIAL or TTDT_RESHOW; milliseconds up to 32767.
    void SetDelayTime(UINT which, int milliseconds) { SendMessage(TTM_SETDELAYTIME, which, MAKELPARAM(milliseconds, 0)); }
    void SetMargin(const RECT& margin) { SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin)); }
    // Tracking tools (TTF_TRACK): where the tip stands, in screen coordinates, and whether it is shown.
    void TrackPosition(int x, int y) { SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(x, y)); }
    void TrackActivate(bool activate, HWND window, UINT_PTR toolId);
    // Hands a mouse message of a tool's window to the tip, so that it knows when to appear.
    void RelayEvent(const MSG* message) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message)); }
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
    CString GetText(HWND window, UINT_PTR toolId) const;

private:
    TTTOOLINFOW Tool(HWND window, UINT_PTR toolId) const;
};
