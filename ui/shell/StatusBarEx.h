#pragma once
// The main frame's status bar: the framework's prompts (pane 0), the engine's status text (pane 1, drawn by
// the bar), a progress bar over pane 2 and the connection state (pane 3). Only the user-interface thread
// touches it; the engine's threads reach it through the main frame's hand-over.
#include "framework/win32/ControlsBasic.h"
#include "framework/win32/StatusBar.h"

class CStatusBarEx : public CStatusBar {
public:
    static constexpr int kStatusPane = 1;
    static constexpr int kProgressPane = 2;
    static constexpr int kConnectionPane = 3;
    static constexpr int kMaxText = 511;

    bool Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    void SetStatusPaneWidth(int width);
    void SetConnectionPaneWidth(int width);
    // Both texts are cut to kMaxText characters.
    void SetStatusText(const CString& text);
    const CString& GetStatusText() const { return m_statusText; }
    void SetConnectionText(const CString& text);

    void SetProgressRange(int low, int high) { m_progress.SetRange32(low, high); }
    void SetProgressStep(int step) { m_progress.SetStep(step); }
    void SetProgressPos(int pos) { m_progress.SetPos(pos); }
    void StepProgress() { m_progress.StepIt(); }
    void ShowProgress(bool show);
    CProgressCtrl& Progress() { return m_progress; }

    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void PlaceProgress();

    CProgressCtrl m_progress;
    COLORREF m_statusTextColour = 0;
    CString m_statusText;
};
