#pragma once
// A small window of the library's own tests that holds a grid: every kind of value in categories, a
// sub-category, a hot link and a row with a check box, and under the grid a comments band that shows the
// selected row's comment in the grid's painting style. It records what the grid tells its control.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/COleDateTime.h"
#include "framework/win32/GdiObjects.h"
#include "framework/win32/Wnd.h"
#include "propgrid/core/BitVector.h"
#include "propgrid/win32/GridWnd.h"
#include "propgrid/win32/PropertyFeel.h"

class GridTestHost : public CWnd, public gx::GridOwner {
public:
    static constexpr int kCommentsHeight = 64;

    GridTestHost();
    ~GridTestHost() override;
    // A visible top-level window of the given client size, with the grid filled.
    bool Create(int clientWidth, int clientHeight);

    TGXGridWnd grid{this};
    std::vector<std::wstring> events;
    // Rows by name.
    TGXDeepIterator Row(const wchar_t* name);
    TGXPropertyFeel* Feel(const wchar_t* name) const;
    // What the button of a button row does: the colour the host's dialog would choose, or deleting the row.
    COLORREF buttonColour = RGB(0xC0, 0x20, 0x40);
    bool deleteOnButton = false;

    // The host's variables the rows are bound to.
    CString m_text = L"Counter ZK-941";
    CString m_secret = L"opensesame";
    int m_int = -42;
    bool m_flag = true;
    int m_enum = 2;
    COLORREF m_colour = RGB(0x20, 0x80, 0xC0);
    COleDateTime m_when{2024, 3, 7, 9, 5, 2};

    void OnSelectionChanged(TGXDeepIterator row) override;
    void OnPropertyExpanded(TGXDeepIterator row, bool expanded) override;
    void OnEnableItem(TGXDeepIterator row, bool enable, bool manual) override;
    void OnPropertyChanged(TGXDeepIterator row) override;
    void OnPropertyBeginEdit(TGXDeepIterator row) override;
    bool OnPropertyButtonClicked(TGXDeepIterator row) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Fill();
    void PaintComments();
    CRect CommentsRect() const;

    void MakeFeels();

    std::vector<std::unique_ptr<TGXPropertyFeel>> m_feels;
    std::wstring m_wide = L"Channel A \u2192 B";
    unsigned m_uint = 4000000000u;
    double m_double = 3.14159;
    float m_float = 0.5f;
    short m_short = -300;
    unsigned short m_ushort = 65000;
    char m_char = 'Z';
    gx::BitVector m_bits;
    bool m_bitFlags[4] = {true, false, true, true};
    CFont m_font;
    DWORD m_hotKey = (HOTKEYF_CONTROL | HOTKEYF_SHIFT) << 16 | 'K';
    bool m_checked = true;
};
