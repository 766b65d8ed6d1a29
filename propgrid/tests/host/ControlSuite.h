#pragma once
// One frame window for a whole suite of property-grid control tests (a new top-level window costs seconds under
// Wine): each test puts its control into it, drives it with real messages and takes its pictures.
#include <gtest/gtest.h>

#include "framework/win32/tests/Screenshot.h"
#include "propgrid/tests/host/GridUserInput.h"
#include "propgrid/tests/host/PreTranslatingPump.h"
#include "propgrid/tests/host/StyleVariant.h"
#include "propgrid/win32/InPlaceEdit.h"
#include "propgrid/win32/PropertiesCtrl.h"

inline void Pump() { PumpPreTranslating(); }

// Clicks the value of row, intoValue pixels into its column; the edit that the click opened and focused, null
// when the focus is elsewhere.
inline TGXInPlaceEditCtrl* ClickValue(TGXGridWnd& grid, TGXDeepIterator row, int intoValue = 20)
{
    gridtest::SendValueClick(grid, row, intoValue);
    Pump();
    return gridtest::FocusedEdit();
}

class ControlSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        frameWindow = new CWnd;
        ASSERT_TRUE(frameWindow->CreateEx(0, CWnd::RegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_BTNFACE)),
                                          L"Control", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 60, 60, 360,
                                          300, nullptr, nullptr));
    }
    static void TearDownTestSuite()
    {
        delete frameWindow;
        frameWindow = nullptr;
    }
    // A picture of the window as it stands, named for this build's style.
    void Picture(const wchar_t* what)
    {
        Pump();
        ::RedrawWindow(frame.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_FALSE(SaveScreenshot(frame, CString(L"propgrid-") + kVariant + L"-" + what).IsEmpty());
    }
    // Fills the frame with control.
    static void Place(TGXPropertiesCtrl& control, UINT id)
    {
        CRect client;
        frameWindow->GetClientRect(&client);
        ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, client, frameWindow, id));
    }

    static inline CWnd* frameWindow = nullptr;
    CWnd& frame = *frameWindow;
};
