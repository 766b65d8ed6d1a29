#pragma once
// Feels: the named launchers of the in-place editors. A feel makes its editor window the first time a row of it
// is selected (a child of the grid window), binds it to the row and places it over the value cell; every row of
// the feel shares that one editor.
#include <string>

#include "framework/win32/GdiGeometry.h"
#include "propgrid/core/FeelTable.h"
#include "propgrid/core/Iterators.h"

class CWnd;
class TGXGridWnd;
class TGXInPlaceCtrl;

class TGX_API TGXPropertyFeel {
public:
    TGXPropertyFeel() = default;
    virtual ~TGXPropertyFeel();
    TGXPropertyFeel(const TGXPropertyFeel&) = delete;
    TGXPropertyFeel& operator=(const TGXPropertyFeel&) = delete;
    virtual const wchar_t* GetRuntimeClassName() const { return L"TGXPropertyFeel"; }

    void SetChildId(UINT id) { m_childId = id; }
    UINT GetChildId() const { return m_childId; }
    void SetGridWindow(TGXGridWnd* grid) { m_grid = grid; }
    void SetName(const wchar_t* name) { m_name = name ? name : L""; }
    const std::wstring& GetName() const { return m_name; }

    // Shows the editor over the value cell of row and returns it.
    virtual CWnd* ShowControl(CRect cell, TGXDeepIterator& row);
    virtual void MoveControl(CRect cell, TGXDeepIterator& row);
    // Gives the editor the control's font.
    void UpdateFont();
    CWnd* GetEditor() const { return m_editor; }
    // Whether window is this feel's editor now.
    bool IsEditorWindow(HWND window) const;

protected:
    // Makes the editor object and its window.
    virtual CWnd* CreateEditor(const CRect& rect, TGXDeepIterator& row) = 0;
    // Binds the editor to the row and places it, in the order of the feel.
    virtual void Bind(CRect cell, TGXDeepIterator& row);
    void MoveBase(const CRect& cell);
    TGXInPlaceCtrl* Editor() const;
    // Gives a new editor the grid and makes its window there (style as the editor's Create takes it).
    template <class InPlace> InPlace* CreateOnGrid(InPlace* editor, DWORD style, const CRect& rect)
    {
        editor->SetGrid(m_grid);
        editor->Create(style, rect, m_grid, m_childId);
        return editor;
    }

    CWnd* m_editor = nullptr;
    UINT m_childId = 0;
    TGXGridWnd* m_grid = nullptr;
    std::wstring m_name;
};

// The text editors: one-line, password and multi-line.
class TGX_API TGXPropertyEditFeel : public TGXPropertyFeel {
public:
    explicit TGXPropertyEditFeel(bool password, bool multiline = false) : m_password(password), m_multiline(multiline) {}
    const wchar_t* GetRuntimeClassName() const override { return L"TGXPropertyEditFeel"; }
    void MoveControl(CRect cell, TGXDeepIterator& row) override;

protected:
    CWnd* CreateEditor(const CRect& rect, TGXDeepIterator& row) override;
    void Bind(CRect cell, TGXDeepIterator& row) override;

private:
    bool m_password;
    bool m_multiline;
};

class TGX_API TGXPropertyMultilineEditFeel : public TGXPropertyEditFeel {
public:
    TGXPropertyMultilineEditFeel() : TGXPropertyEditFeel(false, true) {}
    const wchar_t* GetRuntimeClassName() const override { return L"TGXPropertyMultilineEditFeel"; }
};

class TGX_API TGXPropertyListFeel : public TGXPropertyFeel {
public:
    TGXPropertyListFeel(bool withEdit, bool custom) : m_withEdit(withEdit), m_custom(custom) {}
    const wchar_t* GetRuntimeClassName() const override { return L"TGXPropertyListFeel"; }

protected:
    CWnd* CreateEditor(const CRect& rect, TGXDeepIterator& row) override;

private:
    bool m_withEdit;
    bool m_custom;
};

class TGX_API TGXPropertyButtonFeel : public TGXPropertyFeel {
public:
    TGXPropertyButtonFeel(bool withEdit, bool popup) : m_withEdit(withEdit), m_popup(popup) {}
    const wchar_t* GetRuntimeClassName() const override { return L"TGXPropertyButtonFeel"; }

protected:
    CWnd* CreateEditor(const CRect& rect, TGXDeepIterator& row) override;
    void Bind(CRect cell, TGXDeepIterator& row) override;

private:
    bool m_withEdit;
    bool m_popup;
};

class TGX_API TGXPropertyCheckboxFeel : public TGXPropertyFeel {
public:
    const wchar_t* GetRuntimeClassName() const override { return L"TGXPropertyCheckboxFeel"; }

protected:
    CWnd* CreateEditor(const CRect& rect, TGXDeepIterator& row) override;
    void Bind(CRect cell, TGXDeepIterator& row) override;
};

// Dates and times: one picker for dates and one for times (the time style is fixed when a picker is made), each
// made once and kept, so that nothing ever names an editor that is gone.
class TGX_API TGXPropertyDateTimeFeel : public TGXPropertyFeel {
public:
    TGXPropertyDateTimeFeel() = default;
    ~TGXPropertyDateTimeFeel() override;
    const wchar_t* GetRuntimeClassName() const override { return L"TGXPropertyDateTimeFeel"; }
    CWnd* ShowControl(CRect cell, TGXDeepIterator& row) override;

protected:
    CWnd* CreateEditor(const CRect& rect, TGXDeepIterator& row) override;

private:
    CWnd* m_pickers[2] = {nullptr, nullptr};  // date, time
};

// An edit box with up and down arrows.
class TGX_API TGXPropertySpinFeel : public TGXPropertyFeel {
public:
    const wchar_t* GetRuntimeClassName() const override { return L"TGXPropertySpinFeel"; }

protected:
    CWnd* CreateEditor(const CRect& rect, TGXDeepIterator& row) override;
};

// The platform's hot-key field, loaded with the value's keys.
class TGX_API TGXPropertyHotKeyFeel : public TGXPropertyFeel {
public:
    const wchar_t* GetRuntimeClassName() const override { return L"TGXPropertyHotKeyFeel"; }
    void MoveControl(CRect cell, TGXDeepIterator& row) override;

protected:
    CWnd* CreateEditor(const CRect& rect, TGXDeepIterator& row) override;
};

// A slider bar; without an edit box of its own it leaves the value's number showing on its left.
class TGX_API TGXPropertySliderFeel : public TGXPropertyFeel {
public:
    explicit TGXPropertySliderFeel(bool withEdit) : m_withEdit(withEdit) {}
    const wchar_t* GetRuntimeClassName() const override { return L"TGXPropertySliderFeel"; }
    void MoveControl(CRect cell, TGXDeepIterator& row) override;

protected:
    CWnd* CreateEditor(const CRect& rect, TGXDeepIterator& row) override;

private:
    bool m_withEdit;
};

namespace tgx {
// The feel of a built-in kind: every kind has one; null only for a number that names no kind.
TGX_API TGXPropertyFeel* MakeBuiltInFeel(const gx::FeelSpec& spec);
}
