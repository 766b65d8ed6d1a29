#pragma once
// The platform-free half of the grid window: the row tree and the flat list, the selection and the top row of
// the view, line height and columns, the layout of the rows on the screen and the vertical scrolling. The grid
// window (a real window) derives from it and answers the few window operations it asks for; natively it runs on
// its own, with a client size given by the caller, so that layout and scrolling are tested without windows.
#include <vector>

#include "framework/core/CString.h"
#include "propgrid/core/GridHost.h"
#include "propgrid/core/ItemTree.h"
#include "propgrid/core/PropertyItem.h"

class CWnd;
class TGXListBox;
class TGXPropertyFeel;

namespace gx {

// The control that holds the grid: it hears of the user's changes and makes the values.
class TGX_API GridOwner {
public:
    virtual ~GridOwner() = default;
    virtual void OnEnableItem(TGXDeepIterator row, bool enable, bool manual) {}
    virtual void OnPropertyExpanded(TGXDeepIterator row, bool expanded) {}
    virtual void OnSelectionChanged(TGXDeepIterator row) {}
    // A value of the type through the registered factories, null when none knows it.
    virtual TGXPropertyValue* CreatePropertyValue(int id, int type, void* data);
    virtual TGXPropertyFeel* GetDefaultFeel() { return nullptr; }
    // Whether candidate may join the multi-selection whose selected row is first.
    virtual bool OnValidateMultiSelection(TGXVisibleDeepIterator first, TGXVisibleDeepIterator candidate) { return true; }
    virtual void OnDisplayModeChanged() {}
    // An editor committed a new value (and grouped rows were brought in line).
    virtual void OnPropertyChanged(TGXDeepIterator row) {}
    // An editor reports the first change of an edit.
    virtual void OnPropertyBeginEdit(TGXDeepIterator row) {}
    // The button of a button editor was pressed; true when the host changed the row's value.
    virtual bool OnPropertyButtonClicked(TGXDeepIterator row) { return false; }
    virtual void OnPropertyValueBkgClicked(TGXDeepIterator row) {}
    virtual void OnShowInPlaceCtrl(CWnd* editor, TGXDeepIterator row) {}
    // An arrow or spin step asks to change the value by delta: by default the value steps by its type.
    virtual void OnPropertyUpDown(TGXDeepIterator row, int delta);
    // Whether the control takes a key press on the grid before the shown editor does.
    virtual bool WantToProcessKey(DWORD key) { return false; }
    virtual void OnHotLinkClicked(TGXDeepIterator row) {}
    // The list box a "customlist" row drops down, null when the host has none.
    virtual TGXListBox* OnRequestListbox(TGXDeepIterator row) { return nullptr; }
};

// What the vertical scroll bar shows.
struct ScrollState {
    bool shown = false;
    int max = 0, page = 0, pos = 0;
    bool upEnabled = true, downEnabled = true;
};

// A row as it stands on the screen.
struct ScreenRow {
    TGXVisibleDeepIterator row;
    CRect rect;
};

constexpr int kDisplayCategorized = 1, kDisplayFlat = 2, kDisplayFlatSorted = 3;
constexpr int kMultiSelectNone = 1, kMultiSelectSameLevel = 2, kMultiSelectGlobal = 3;
constexpr int kHitNone = 1, kHitColumnSplitter = 22, kHitSign = 23, kHitValue = 24, kHitCheckBox = 26;
constexpr int kScrollLineUp = 0, kScrollLineDown = 1, kScrollPageUp = 2, kScrollPageDown = 3,
              kScrollThumbPosition = 4, kScrollThumbTrack = 5, kScrollEnd = 8;

class TGX_API GridView : public GridHost {
public:
    explicit GridView(GridOwner* owner = nullptr);
    ~GridView() override;
    GridView(const GridView&) = delete;
    GridView& operator=(const GridView&) = delete;

    // ---- rows ------------------------------------------------------------------------------------------------
    TGXDeepIterator AddRootCategory(int id, const CString& name, int image);
    TGXDeepIterator InsertRootCategoryBefore(TGXDeepIterator& pos, int id, const CString& name, int image);
    TGXDeepIterator AddSubCategoryUnderCategory(TGXDeepIterator& parent, int id, const CString& name, int image);
    TGXDeepIterator InsertSubCategoryBeforeProperty(TGXDeepIterator& pos, int id, const CString& name, int image);
    TGXDeepIterator AddPropertyUnderCategory(TGXDeepIterator& parent, int id, const CString& name, int type,
                                             void* data, const wchar_t* comment);
    TGXDeepIterator InsertPropertyBeforeProperty(TGXDeepIterator& pos, int id, const CString& name, int type,
                                                 void* data, const wchar_t* comment);
    TGXDeepIterator AddHotLinkUnderCategory(TGXDeepIterator& parent, int id, const CString& name, const wchar_t* comment);
    TGXDeepIterator InsertHotLinkBeforeProperty(TGXDeepIterator& pos, int id, const CString& name, const wchar_t* comment);
    TGXDeepIterator AddPropertyUnder(TGXDeepIterator& parent, TGXPropertyItem* row);
    TGXDeepIterator AddPropertyBefore(TGXDeepIterator& pos, TGXPropertyItem* row);
    void DeleteProperty(TGXDeepIterator& row);
    void Clear();
    void SwapSiblingProperties(TGXDeepIterator& a, TGXDeepIterator& b);
    void ExpandProperty(TGXDeepIterator row, bool expand);
    void ExpandCategory(TGXDeepIterator row, bool expand) { ExpandProperty(row, expand); }
    void ShowItem(TGXDeepIterator row, bool show);
    void EnableItem(TGXDeepIterator& row, bool enable);
    bool IsItemEnabled(TGXDeepIterator& row) const { return *row && (*row)->IsEnabled(); }
    void EnableItemAndChildren(TGXDeepIterator row, bool enable, bool blocked, bool manual);

    void SetUserData(TGXDeepIterator& row, DWORD data) { if (*row) (*row)->SetUserData(data); }
    DWORD GetUserData(TGXDeepIterator& row) const { return *row ? (*row)->GetUserData() : 0; }
    TGXDeepIterator GetParentItem(TGXDeepIterator& row) const;
    int GetPropertyChildrenCount(TGXDeepIterator& row) const;
    bool IsDescendantOf(const TGXDeepIterator& row, const TGXDeepIterator& ancestor) const;
    int GetCategoriesCount() const { return m_tree.size(); }
    TGXDeepIterator FindItem(int id) { return m_current->find(id); }

    // ---- iteration over the current collection ---------------------------------------------------------------
    TGXDeepIterator dbegin() { return m_current->dbegin(); }
    const TGXDeepIterator& dend() const { return m_current->dend(); }
    TGXVisibleDeepIterator vbegin() { return m_current->vbegin(); }
    const TGXVisibleDeepIterator& vend() const { return m_current->vend(); }
    TGXWrappedItemCollection& Collection() { return *m_current; }
    TGXVisibleDeepIterator GetFirstDisplayedItem() const { return m_top; }

    // ---- selection -------------------------------------------------------------------------------------------
    void SelectIterItem(TGXVisibleDeepIterator row);
    TGXVisibleDeepIterator GetSelectedIterItem() const override { return m_selection; }
    // Appends the selection, then the other selected rows in the order they were chosen.
    void GetMultiSelectedProperties(std::vector<TGXVisibleDeepIterator>& rows) const;
    void SetMultiSelectionMode(int mode) { m_multiSelectMode = mode; }
    int GetMultiSelectionMode() const { return m_multiSelectMode; }
    // A left press on row r (the hit code at the press point): a plain click selects r, Ctrl adds r to the
    // multi-selection or takes it out, Shift selects from the selection to r. focusFromOutside: the focus was
    // neither on the grid nor on its editor before the press.
    void ClickRow(TGXVisibleDeepIterator r, int hit, bool ctrl, bool shift, bool focusFromOutside);
    // Ctrl+A: every row the multi-selection mode allows joins the selection.
    void SelectAllRows();
    void SetDisplayMode(int mode);
    // A key pressed on the grid (the selection moves, rows open and close); false when nothing is selected.
    bool KeyDown(int key, bool ctrl);

    // ---- geometry and layout ---------------------------------------------------------------------------------
    void SetClientSize(int width, int height);
    CRect ClientRect() const { return CRect(0, 0, m_clientWidth, m_clientHeight); }
    int GetItemHeight() const { return m_lineHeight; }
    void SetLineHeight(int lineHeight);
    CRect GetItemRect(const TGXDeepIterator& row) const;
    CRect GetItemRectUnclipped(const TGXDeepIterator& row) const;
    TGXVisibleDeepIterator PropertyItemFromPoint(const CPoint& point, CRect& rowRect) const;
    int GetVisibleItemCount();
    int GetVisibleLineCount();
    int GetDisplayedItemCount() const;
    // The rows the screen shows now, from the top row down, each in its rectangle.
    std::vector<ScreenRow> ScreenRows() const;
    void InvalidateCounts() { m_countsValid = false; m_topLineValid = false; }

    // ---- scrolling -------------------------------------------------------------------------------------------
    void RefreshLayout();
    void RecalcScroll();
    void UpdateScrollPos();
    void VScroll(int code, int thumbPosition);
    void MouseWheel(int delta);
    bool EnsureVisible(TGXVisibleDeepIterator row);
    const ScrollState& Scroll() const { return m_scroll; }
    int GetLineOffset() const { return m_lineOffset; }

    // ---- columns, colours, modes -----------------------------------------------------------------------------
    void SetSecondColumnWidth(int width);
    int GetSecondColumnWidth() const { return m_labelWidth; }
    void Resize(int width, int height);
    int CalcLabelColumnWidth();
    void AdjustLabelColumn();
    void ShowLeftBorder(bool show);
    int GetLeftBorder() const { return m_border; }
    void ShowCategoryLine(bool show);
    bool DoesShowCategoryLine() const { return m_showCategoryLine; }
    int GetDisplayMode() const { return m_displayMode; }
    void SetRefColor(COLORREF colour, bool exact);
    COLORREF GetRefColor() const { return m_refColour; }
    void SetSelectedBkgColor(COLORREF colour) { m_selectedColour = colour; Repaint(); }
    void SetBkgColor(COLORREF colour) { m_bkgColour = colour; Repaint(); }
    // An image list was given or taken away (the line height already follows it): back to the categorized
    // view, the editor hidden, the scroll bar laid out again.
    void ResetForImages();
    void LockRefresh();
    void UnlockRefresh();
    bool IsRefreshLocked() const { return m_lockCount > 0; }

    // ---- what rows and values ask (GridHost) -----------------------------------------------------------------
    RowMetrics Metrics() const override;
    void OnEnableItem(TGXDeepIterator row, bool enable, bool manual) override;
    void NotifySetStringValue(TGXDeepIterator row) override;
    void RowChanged(bool countsStale) override;
    COLORREF GetBkgColor() const override { return m_bkgColour; }
    COLORREF GetGridColor() const override { return m_refColour; }
    COLORREF GetSelectedBkgColor() const override { return m_selectedColour; }
    bool FocusInControl() const override { return false; }
    // What lies under a point: one of the kHit codes.
    int HitTest(const CPoint& point) const;

    // Splits a row's text over its child rows and rebuilds the parent's text from its children.
    void UpdateGroupedValue(TGXDeepIterator row);

protected:
    // The window side; natively nothing happens and the view counts as shown.
    virtual bool HasWindow() const { return true; }
    virtual void Repaint() {}
    // The first refresh lock stops the window's updates, the last unlock allows them again.
    virtual void AllowWindowUpdates(bool allow) {}
    virtual void ScrollStateChanged(bool shownChanged) {}
    virtual void HideInPlaceCtrl() {}
    virtual void ShowInPlaceCtrl(TGXVisibleDeepIterator row) {}
    virtual void MoveInPlaceCtrl(const CRect& valueRect) {}
    virtual void RepaintInPlaceCtrl() {}
    // The shown editor reloads its text from its row's value, which changed outside it.
    virtual void ReloadInPlaceCtrl() {}
    virtual bool HasShownEditor() const { return false; }
    virtual void TellDeletedToEditor(TGXPropertyItem* row) {}
    // The rows the editors are bound to are going (the flat list is emptied, the grid cleared).
    virtual void UnbindEditors() {}
    // The row is going: editors bound to it forget it.
    virtual void UnbindEditorsOf(TGXPropertyItem* row) {}
    // Enter or Space on a hot-link row.
    virtual void ActivateHotLink(TGXVisibleDeepIterator row) {}
    // The one-line width of text in the grid's font (label column fitting).
    virtual int TextWidth(const CString& text) { return 0; }
    virtual bool FocusInsideGrid() const { return false; }
    virtual void FocusGrid() {}

    GridOwner* Owner() const { return m_owner; }
    TGXPropertyValue* CreateValue(int id, int type, void* data);

private:
    // Puts a new row under where (or before it), binds its value (and, bound to a host variable, shows that
    // variable's text through the grouped rows), and lays the view out.
    TGXDeepIterator Place(TGXPropertyItem* row, TGXDeepIterator& where, bool before, bool boundToHost = false);
    TGXDeepIterator PlaceProperty(TGXDeepIterator& where, bool before, int id, const CString& name, int type,
                                  void* data, const wchar_t* comment);
    TGXDeepIterator PlaceHotLink(TGXDeepIterator& where, bool before, int id, const CString& name, const wchar_t* comment);
    void DisableWhenBlocked(TGXDeepIterator row);
    void DeselectMultiSelection();
    bool IsSelfOrDescendant(const TGXDeepIterator& row, const TGXDeepIterator& ancestor) const;
    // One line of the view up or down; false when the view did not move.
    bool LineDown();
    bool LineUp();
    // The view starts at row's first line; the count of lines above it is worked out again when next asked.
    void PutAtTop(const TGXVisibleDeepIterator& row);
    int LinesAboveTop();
    int RowHeight(const TGXPropertyItem* row) const { return row->GetHeightMultiplier() * m_lineHeight; }
    int RowsPerPage() const { return m_lineHeight > 0 ? m_clientHeight / m_lineHeight : 0; }
    int MaxScrollPos() const { return m_scroll.max - m_scroll.page + 1; }
    void SetScrollPos(int pos);
    void ScrollToPosition(int target);
    bool LastRowEndsAboveBottomByALine();
    void UpdateEditorPlacement();
    // The row whose subtree a same-level multi-selection keeps to: the selection when it is a category, else
    // its parent.
    TGXDeepIterator MultiSelectionAnchor() const;
    bool MayJoinMultiSelection(const TGXVisibleDeepIterator& row);
    void JoinMultiSelection(const TGXVisibleDeepIterator& row);
    void SelectKeepingMultiSelection(TGXVisibleDeepIterator r);
    void CtrlClick(TGXVisibleDeepIterator r);
    void ShiftClick(TGXVisibleDeepIterator r);
    void BuildFlatList();
    // Scrolls line by line until the row stands in the view, then selects it.
    void ScrollToAndSelect(TGXVisibleDeepIterator row);
    void PageUp();
    void PageDown();
    void SelectLastPage();

    GridOwner* m_owner;
    TGXWrappedItemCollection m_tree;
    TGXWrappedItemCollection m_flat;
    TGXWrappedItemCollection* m_current = &m_tree;
    TGXVisibleDeepIterator m_selection;
    TGXVisibleDeepIterator m_top;
    int m_border = 16;
    int m_lineHeight = -1;
    int m_labelWidth = 150;
    bool m_showCategoryLine = true;
    int m_displayMode = kDisplayCategorized;
    COLORREF m_refColour = 0xC0C0C0;
    COLORREF m_selectedColour = 0;
    COLORREF m_bkgColour = 0xFFFFFF;
    int m_lockCount = 0;
    int m_visibleRows = 0;
    int m_visibleLines = 0;
    bool m_countsValid = false;
    // Lines of the visible rows above the top row, kept while scrolling so that no step walks the tree.
    int m_topLine = 0;
    bool m_topLineValid = false;
    int m_lineOffset = 1;
    bool m_groupedUpdate = false;
    std::vector<TGXVisibleDeepIterator> m_multiSelected;
    int m_multiSelectMode = kMultiSelectNone;
    bool m_multiChangeInProgress = false;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    ScrollState m_scroll;
};

}
