#pragma once
// The property-grid control a host puts in its window or dialog: the grid window, a band of mode buttons above
// it and a band with the selected row's comment below it, the feels every row may be given, and the notification
// operations a host overrides. Dialog templates name its window class, "PropertiesCtrl".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/win32/GdiObjects.h"
#include "framework/win32/Wnd.h"
#include "propgrid/core/ControlBands.h"
#include "propgrid/win32/GridWnd.h"
#include "propgrid/win32/PropertyFeel.h"

class TGX_API TGXPropertiesCtrl : public CWnd, public gx::GridOwner {
public:
    static constexpr int DISPLAYMODE_CATEGORIZED = gx::kDisplayCategorized, DISPLAYMODE_FLAT = gx::kDisplayFlat,
                         DISPLAYMODE_FLATSORTED = gx::kDisplayFlatSorted;
    static constexpr int MULTISELECTMODE_NONE = gx::kMultiSelectNone,
                         MULTISELECTMODE_SAMELEVEL = gx::kMultiSelectSameLevel,
                         MULTISELECTMODE_GLOBAL = gx::kMultiSelectGlobal;

    TGXPropertiesCtrl();
    ~TGXPropertiesCtrl() override;

    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void PreSubclassWindow() override;
    TGXGridWnd* GetGridWindow() { return &m_grid; }
    // Called once the control's window exists, however it was made.
    virtual void Initialize() {}

    // Feels by name. A feel registered again under a name replaces the old one for lookups; the old one lives
    // on with the control, as rows may still hold it.
    void RegisterFeel(const wchar_t* name, TGXPropertyFeel* feel);
    TGXPropertyFeel* GetRegisteredFeel(const wchar_t* name) const;
    void SetDefaultFeel(TGXPropertyFeel* feel) { m_defaultFeel = feel; }
    TGXPropertyFeel* GetDefaultFeel() override { return m_defaultFeel; }

    void SetDisplayMode(int mode) { m_grid.SetDisplayMode(mode); Invalidate(false); }
    int GetDisplayMode() const { return m_grid.GetDisplayMode(); }
    void SetMultiSelectionMode(int mode) { m_grid.SetMultiSelectionMode(mode); }
    int GetMultiSelectionMode() const { return m_grid.GetMultiSelectionMode(); }

    void ShowComments(bool show);
    bool DoesShowComments() const { return m_bands.ShowsComments(); }
    int SetCommentsHeight(int height);
    int GetCommentsHeight() const { return m_bands.CommentsHeight(); }
    void ShowButtons(bool show);
    bool DoesShowButtons() const { return m_bands.ShowsButtons(); }

    // Category images; giving or taking a list puts the view back to categorized.
    void SetImageList(CImageList* images) { m_grid.SetImageList(images); }
    bool DrawImage(int index, CDC* dc, int x, int y) { return m_grid.DrawImage(index, dc, x, y); }

    virtual CRect GetButtonsRect() const;
    virtual CRect GetGridRect() const;
    virtual CRect GetCommentsRect() const;

    void OnSelectionChanged(TGXDeepIterator row) override;
    void OnDisplayModeChanged() override { Invalidate(false); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawButtonsArea(CDC* dc, CRect rect);
    void DrawCommentsArea(CDC* dc, CRect rect);
    static bool RegisterWindowClass();
    // gx::kHitCommentsSplitter over the splitter at the top of shown comments, else gx::kHitNone.
    UINT HitTest(CPoint& point) const;

private:
    void CreateGrid();
    void LayOut();
    void Paint();
    CRect ClientArea() const;
    // Does what a mouse message asks of the window: capture, layout, repaints, leave tracking, display mode.
    void Carry(const gx::BandsReaction& reaction);

    TGXGridWnd m_grid{this};
    std::map<std::wstring, TGXPropertyFeel*> m_feelsByName;
    std::vector<std::unique_ptr<TGXPropertyFeel>> m_feels;  // every feel registered, replaced ones included
    TGXPropertyFeel* m_defaultFeel = nullptr;
    gx::ControlBands m_bands;
    bool m_createdHere = false;
    CBitmap m_categorizedBitmap;
    CBitmap m_sortedBitmap;
};
