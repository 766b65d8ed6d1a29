#pragma once
// The status bar at the bottom of a frame, on the system's status control. Its panes are set from an id list
// (SetIndicators; ID_SEPARATOR panes hold free text) and then given a style and width each (SetPaneInfo):
// SBPS_NOBORDERS, SBPS_STRETCH (takes what the other panes leave), SBPS_OWNERDRAW (drawn by DrawItem, which
// derived classes override). Pane 0 shows the frame's prompts: the window text of the bar is that pane's text.
#include <vector>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"
#include "framework/win32/ControlBar.h"
#include "framework/win32/Win32.h"

constexpr UINT ID_SEPARATOR = 0;

constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = SBT_NOBORDERS;
constexpr UINT SBPS_POPOUT = SBT_POPOUT;
constexpr UINT SBPS_OWNERDRAW = SBT_OWNERDRAW;
constexpr UINT SBPS_STRETCH = 0x08000000;

class ZLFW_API CStatusBar : public CControlBar {
public:
    bool Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    // One pane per id; ids other than ID_SEPARATOR take their text from the string resource of that id.
    bool SetIndicators(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    // The text of an owner-drawn pane is kept but drawn by DrawItem; setting it redraws the pane.
    bool SetPaneText(int index, const wchar_t* text, bool update = true);
    CString GetPaneText(int index) const;
    // The pane's rectangle in the bar's client coordinates (empty outside the panes).
    void GetItemRect(int index, RECT* rect) const;

    // Draws an owner-drawn pane: item->itemID is the pane's index, item->rcItem its rectangle.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    // Draws text in an owner-drawn pane where the control puts the text of its other panes (inset from the
    // left, centred vertically), in the colour the item's DC has.
    static void DrawPaneText(const DRAWITEMSTRUCT& item, const wchar_t* text);

    CSize CalcFixedLayout(bool stretch, bool horizontal) override;

protected:
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    struct Pane {
        UINT id = ID_SEPARATOR;
        UINT style = SBPS_NORMAL;
        int width = 0;
        CString text;
    };
    bool IsPane(int index) const { return index >= 0 && index < GetCount(); }
    // Tells the control the pane edges, with the stretching pane taking what the others leave.
    void UpdateParts();
    void ShowPaneText(int index);

    std::vector<Pane> m_panes;
};
