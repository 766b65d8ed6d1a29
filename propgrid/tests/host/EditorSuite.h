#pragma once
// The steps of the editor tests: a value clicked as the mouse would, keys pressed and text typed on the window
// with the focus, the editor shown taken, the host's window pictured and its events looked up. Messages travel
// through the message loop's pre-translation, as in the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/win32/tests/Screenshot.h"
#include "propgrid/tests/host/GridHostSuite.h"
#include "propgrid/tests/host/PreTranslatingPump.h"
#include "propgrid/tests/host/StyleVariant.h"

class EditorSuite : public GridHostSuite<PumpPreTranslating> {
protected:
    // Each test starts on the categorised grid scrolled to its top, nothing selected, the focus on the grid.
    void SetUp() override
    {
        grid().SetDisplayMode(gx::kDisplayCategorized);
        grid().SetMultiSelectionMode(gx::kMultiSelectNone);
        grid().SelectIterItem(grid().vend());
        grid().VScroll(gx::kScrollThumbTrack, 0);
        grid().SetFocus();
        Pump();
        host->events.clear();
    }
    static void Pump() { PumpPreTranslating(); }
    // A point in the value cell of the row: its middle line, or the middle of line of lines.
    static CPoint ValueOf(const wchar_t* name, int line = 0, int lines = 1)
    {
        TGXDeepIterator row = host->Row(name);
        grid().EnsureVisible(row);
        const CRect rect = grid().GetItemRect(row);
        const int lineHeight = rect.Height() / lines;
        return CPoint(grid().GetLeftBorder() + grid().GetSecondColumnWidth() + 30,
                      rect.top + line * lineHeight + lineHeight / 2);
    }
    static void Click(CPoint p, UINT keys = 0)
    {
        grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, At(p));
        grid().SendMessage(WM_LBUTTONUP, keys, At(p));
        Pump();
    }
    // A key pressed (or let go) on the window that has the focus, as the keyboard would deliver it: with its scan
    // code, Alt for the system keys, and the up flags on a release.
    static void Key(UINT key, UINT message = WM_KEYDOWN)
    {
        const bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
        const bool alt = message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
        const UINT scan = ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC) & 0xFF;
        const LPARAM flags = 1 | scan << 16 | (alt ? 1u << 29 : 0) | (up ? 0xC0000000u : 0);
        ::PostMessageW(::GetFocus(), message, key, flags);
        Pump();
    }
    static void Type(const wchar_t* text)
    {
        for (const wchar_t* c = text; *c; ++c)
            ::PostMessageW(::GetFocus(), WM_CHAR, *c, 1);
        Pump();
    }
    template <class Editor> static Editor* Shown()
    {
        CWnd* editor = grid().GetShownEditor();
        return editor && editor->IsWindowVisible() ? dynamic_cast<Editor*>(editor) : nullptr;
    }
    static void Picture(const wchar_t* what)
    {
        ::RedrawWindow(host->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const CString name = CString(L"propgrid-") + kVariant + L"-" + what;
        EXPECT_FALSE(SaveScreenshot(*host, name).IsEmpty()) << name.GetString();
    }
    static bool Heard(const std::wstring& event)
    {
        return std::find(host->events.begin(), host->events.end(), event) != host->events.end();
    }
    static long Count(const std::wstring& event) { return std::count(host->events.begin(), host->events.end(), event); }
};
