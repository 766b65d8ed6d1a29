// The grid inside a modal dialog of the framework: Tab moves from the grid's editor on to the dialog's next
// control, and OK taken from the keyboard (which leaves the focus where it is) still sees the last edit.
#include <gtest/gtest.h>

#include <functional>

#include "framework/win32/Dialog.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/tests/host/GridUserInput.h"
#include "propgrid/tests/host/PreTranslatingPump.h"
#include "propgrid/core/ValueFactories.h"
#include "propgrid/tests/host/GridDialogIds.h"
#include "propgrid/win32/GridWnd.h"
#include "propgrid/win32/InPlaceEdit.h"
#include "propgrid/win32/PropertyFeel.h"

namespace {

void Pump() { PumpPreTranslating(); }

// Runs a test script inside a real modal loop: OnInitDialog builds the grid and posts WM_APP,
// WindowProc answers that by calling script, and OnOK records what the host's variables hold at
// that moment. The script must be set before DoModal and must end the dialog itself.
class GridDialog : public CDialog, public gx::GridOwner {
public:
    GridDialog() : CDialog(IDD_GRID_DIALOG) {}
    // feel is declared after grid and so destroyed before it; the grid has to drop its pointer
    // while both still exist.
    ~GridDialog() override { grid.ForgetFeel(&feel); }

    bool OnInitDialog() override
    {
        CRect area(8, 8, 340, 200);
        // WS_EX_CONTROLPARENT lets the dialog's Tab handling look inside this window, where the
        // grid is a child and not a direct control of the dialog.
        control.CreateEx(WS_EX_CONTROLPARENT, CWnd::RegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                         area, this, 1035);
        // The grid is placed in its parent's coordinates, so it starts at 0, 0 and measures 332 by
        // 192.
        CRect client(0, 0, area.Width(), area.Height());
        grid.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, client, &control, 1);
        feel.SetChildId(4);
        grid.KnowFeel(&feel);
        TGXDeepIterator category = grid.AddRootCategory(1, L"Counter", -1);
        (*grid.AddPropertyUnderCategory(category, 2, L"Text", TGXPropertyValue::CSTRING, &text, L""))->SetFeel(&feel);
        (*grid.AddPropertyUnderCategory(category, 3, L"Number", TGXPropertyValue::INT, &number, L""))->SetFeel(&feel);
        // Posted and not called, so that the script starts from the message loop after
        // OnInitDialog has returned.
        PostMessage(WM_APP);
        return true;
    }
    void OnOK() override
    {
        // Copied before the base class ends the dialog: an edit that is stored only when the
        // windows close would come too late to be seen here.
        textAtOk = text;
        numberAtOk = number;
        CDialog::OnOK();
    }
    CPoint ValueOf(int id)
    {
        return gridtest::ValuePoint(grid, grid.FindItem(id));
    }
    void Click(CPoint p)
    {
        gridtest::SendClick(grid, p);
        Pump();
    }
    void Type(const wchar_t* chars)
    {
        // Selecting everything makes the typed text replace the old value instead of joining it.
        if (TGXInPlaceEditCtrl* edit = gridtest::FocusedEdit())
            edit->SetSel(0, -1);
        for (const wchar_t* c = chars; *c; ++c)
            ::PostMessageW(::GetFocus(), WM_CHAR, *c, 1);
        Pump();
    }

    std::function<void()> script;
    CWnd control;
    TGXGridWnd grid{this};
    TGXPropertyEditFeel feel{false};
    CString text = L"before";
    int number = 5;
    CString textAtOk;
    int numberAtOk = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP) {
            script();
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

TEST(GridInDialog, TabMovesOnFromTheEditorAndOkSeesTheLastEdit) {
    gx::FactoryRegistry::RegisterBuiltIns();
    GridDialog dialog;
    HWND focusAfterTab = nullptr, ok = nullptr, editor = nullptr;
    CString textAfterTab;
    // Capturing the locals by reference is sound because the script runs within DoModal below,
    // while they are still alive.
    dialog.script = [&] {
        ok = ::GetDlgItem(dialog.m_hWnd, IDOK);
        dialog.Click(dialog.ValueOf(2));
        editor = ::GetFocus();
        dialog.Type(L"after");
        ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_TAB, 1);
        Pump();
        focusAfterTab = ::GetFocus();
        textAfterTab = dialog.text;
        // The last edit, then OK from the keyboard: the focus is still in the editor when the command comes.
        dialog.Click(dialog.ValueOf(3));
        dialog.Type(L"77");
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Proves that the click put the focus in an editor; had it stayed on the grid, the Tab check
    // would say nothing about leaving an editor.
    EXPECT_NE(editor, dialog.grid.m_hWnd);
    EXPECT_EQ(focusAfterTab, ok);
    EXPECT_EQ(textAfterTab, L"after");
    EXPECT_EQ(dialog.textAtOk, L"after");
    EXPECT_EQ(dialog.numberAtOk, 77);
    gx::FactoryRegistry::ReleaseBuiltIns();
}

}
