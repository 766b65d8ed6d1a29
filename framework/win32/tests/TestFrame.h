#pragma once
// The frame that the bar and control tests share (one per test program, as taking a top-level window down costs
// Wine seconds without a window manager). It handles New (counting), Save (checked) and disables Open, so that
// command states reach its bars; About has no handler.
#include "framework/win32/FrameWnd.h"

class TestFrame : public CFrameWnd {
public:
    // Made on first use with the given client size; later calls only resize it.
    static TestFrame* Shared(int clientWidth, int clientHeight);

    int newCommands = 0;

protected:
    void OnNew() { ++newCommands; }
    void OnSave() {}
    void OnUpdateOpen(CCmdUI* state) { state->Enable(false); }
    void OnUpdateSave(CCmdUI* state) { state->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};
