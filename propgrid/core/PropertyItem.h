#pragma once
// The rows of the grid: a property with a typed value, a category heading, a nested sub-category heading and a
// clickable link. Rows are reference counted: every node of the item tree that holds a row holds one reference.
// Each kind lays out its parts (indentation, sign, check box, label, value) inside the row rectangle the grid
// hands it; painting goes through the control's painting style.
#include "framework/core/CString.h"
#include "framework/core/WinTypes.h"
#include "framework/win32/GdiGeometry.h"
#include "propgrid/core/GridHost.h"
#include "propgrid/core/Iterators.h"

class CWnd;
class CDC;
class TGXPropertyFeel;
class TGXPropertyValue;

class TGX_API TGXPropertyItem {
public:
    explicit TGXPropertyItem(int id);
    virtual ~TGXPropertyItem();
    TGXPropertyItem(const TGXPropertyItem&) = delete;
    TGXPropertyItem& operator=(const TGXPropertyItem&) = delete;

    virtual const wchar_t* GetRuntimeClassName() const { return L"TGXPropertyItem"; }

    void AddRef() { ++m_refCount; }
    // One reference less; the row deletes itself with the last one.
    void Release();

    int GetID() const { return m_id; }
    CString GetName() const { return m_name; }
    void SetName(const CString& name);
    const CString& GetComment() const { return m_comment; }
    void SetComment(const wchar_t* comment) { m_comment = comment; }
    void SetUserData(DWORD data) { m_userData = data; }
    DWORD GetUserData() const { return m_userData; }
    TGXPropertyValue* GetValue() const { return m_value; }
    // Takes the value over (a value set before is not deleted).
    void SetValue(TGXPropertyValue* value) { m_value = value; }
    // The type id of the value; -1 for a row without one.
    int GetType() const;
    virtual void SetFeel(TGXPropertyFeel* feel) { m_feel = feel; }
    TGXPropertyFeel* GetFeel() const { return m_feel; }
    void SetParentCtrl(gx::GridHost* control) { m_control = control; }
    gx::GridHost* GetPropCtrl() const { return m_control; }

    bool IsEnabled() const { return m_enabled; }
    // Sets the enabled state of the row that reference names; blocked: some ancestor's check box is off;
    // manual: the host or the user toggled this row itself.
    void Enable(TGXDeepIterator reference, bool enable, bool blocked, bool manual);
    // Gives the row an enable check box bound to variable (its own storage when null).
    void SetManuallyDisabled(bool canDisable, bool* variable);
    bool CanBeManuallyDisabled() const { return m_canDisable; }
    bool GetManuallyDisabledVariable() const;

    void ShowItem(bool show) { m_visible = show; }
    bool IsVisible() const { return m_visible; }
    void Select(bool select) { m_selected = select; }
    bool IsSelected() const { return m_selected; }
    void Expand(bool expand) { m_expanded = expand; }
    bool IsExpanded() const { return m_expanded; }
    void SetTreeLevel(int level) { m_treeLevel = level; }
    int GetTreeLevel() const { return m_treeLevel; }
    int GetHeightMultiplier() const { return m_heightMultiplier; }
    void SetHeightMultiplier(int lines);
    void SetTextColor(COLORREF colour) { m_textColor = colour; }
    COLORREF GetTextColor() const { return m_textColor; }
    void SetInPlaceCtrlInAction(CWnd* editor) { m_inAction = editor; }
    CWnd* GetInPlaceCtrlInAction() const { return m_inAction; }

    // Sets the row's value text from its direct children's texts, joined by the separator and a blank.
    void UpdateValueFromChildren(TGXDeepIterator row);

    // Geometry inside the row rectangle (grid-window client coordinates).
    virtual int GetLabelShift(TGXVisibleDeepIterator row);
    virtual CRect GetLabelRect(CRect* rowRect, TGXVisibleDeepIterator row);
    virtual CRect GetManuallyDisableRect(CRect* rowRect, TGXVisibleDeepIterator row);
    CRect GetValueRect(CRect rowRect) const;
    CRect GetSignRect(CRect rowRect) const;

#ifdef _WIN32
    virtual void DrawItem(CDC* dc, CRect rowRect, TGXVisibleDeepIterator row);
    virtual bool OnSetCursor(CPoint& point, CRect& rowRect, TGXVisibleDeepIterator row);
    virtual void OnPropertyClicked(TGXVisibleDeepIterator& row, CPoint& point, CRect& rowRect);
#endif

protected:
    gx::RowMetrics Metrics() const;
    // The label shift of the property kinds: indentation by level (categorized) or one step (flat).
    int PropertyLabelShift(TGXVisibleDeepIterator row, bool hasVisibleChild) const;
#ifdef _WIN32
    // The label and value colours of the row as it is drawn now.
    void ChooseColours(TGXVisibleDeepIterator row, COLORREF& label, COLORREF& value) const;
#endif

private:
    DWORD m_userData = 0;
    bool m_enabled = true;
    bool m_visible = true;
    CString m_name;
    CString m_comment;
    int m_id;
    gx::GridHost* m_control = nullptr;
    TGXPropertyFeel* m_feel = nullptr;
    bool m_canDisable = false;
    bool* m_checkVariable = nullptr;
    bool m_ownCheck = true;
    bool m_selected = false;
    CWnd* m_inAction = nullptr;
    TGXPropertyValue* m_value = nullptr;
    COLORREF m_textColor;
    int m_refCount = 0;
    int m_treeLevel = 0;
    int m_heightMultiplier = 1;
    bool m_expanded = true;
};

class TGX_API TGXCategoryItem : public TGXPropertyItem {
public:
    TGXCategoryItem(int id, const CString& name, int image);
    const wchar_t* GetRuntimeClassName() const override { return L"TGXCategoryItem"; }
    void SetValueText(const wchar_t* text) { m_valueText = text ? text : L""; }
    std::wstring GetValueText() const { return m_valueText; }
    void SetImageIndex(int image) { m_image = image; }
    int GetImageIndex() const { return m_image; }

    CRect GetLabelRect(CRect* rowRect, TGXVisibleDeepIterator row) override;
    CRect GetManuallyDisableRect(CRect* rowRect, TGXVisibleDeepIterator row) override;
#ifdef _WIN32
    void DrawItem(CDC* dc, CRect rowRect, TGXVisibleDeepIterator row) override;
#endif

protected:
    // The heading's label stops at the label column when it has a value text or a column line runs through it.
    bool LabelStopsAtColumn() const;
#ifdef _WIN32
    void DrawImageAndText(CDC* dc, CRect& text, bool subCategory, TGXVisibleDeepIterator row);
#endif

private:
    int m_image;
    std::wstring m_valueText;
};

class TGX_API TGXSubCategoryItem : public TGXCategoryItem {
public:
    TGXSubCategoryItem(int id, const CString& name, int image) : TGXCategoryItem(id, name, image) {}
    const wchar_t* GetRuntimeClassName() const override { return L"TGXSubCategoryItem"; }
    int GetLabelShift(TGXVisibleDeepIterator row) override;
    CRect GetLabelRect(CRect* rowRect, TGXVisibleDeepIterator row) override;
    CRect GetManuallyDisableRect(CRect* rowRect, TGXVisibleDeepIterator row) override;
#ifdef _WIN32
    void DrawItem(CDC* dc, CRect rowRect, TGXVisibleDeepIterator row) override;
#endif
};

class TGX_API TGXHotLinkItem : public TGXPropertyItem {
public:
    explicit TGXHotLinkItem(int id);
    const wchar_t* GetRuntimeClassName() const override { return L"TGXHotLinkItem"; }
    void SetFeel(TGXPropertyFeel*) override {}
    CRect GetLabelRect(CRect* rowRect, TGXVisibleDeepIterator row) override;
    // The link text's rectangle: right-aligned in the label rectangle, as wide as the name (never reaching left
    // of the label).
    CRect GetLinkRect(CRect* rowRect, TGXVisibleDeepIterator row, int nameWidth);
#ifdef _WIN32
    CRect GetLinkRect(CRect* rowRect, TGXVisibleDeepIterator row);
    void DrawItem(CDC* dc, CRect rowRect, TGXVisibleDeepIterator row) override;
    bool OnSetCursor(CPoint& point, CRect& rowRect, TGXVisibleDeepIterator row) override;
    void OnPropertyClicked(TGXVisibleDeepIterator& row, CPoint& point, CRect& rowRect) override;
#endif
};

namespace gx {
// Whether the row has at least one visible child.
bool HasOneVisibleChild(const TGXDeepIterator& row);
// Whether some ancestor's check box (or, without one, its enabled state) is off.
bool IsAncestorManuallyDisabled(const TGXDeepIterator& row);
// Whether a row is a category or sub-category heading.
bool IsCategory(const TGXPropertyItem* row);
}
