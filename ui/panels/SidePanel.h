#pragma once
// The side panel docked in the main frame: the settings grid of the current capture, in the layout of the
// current capture mode. A capture greys it while it runs; the categories the user leaves open are remembered.
// Only the user-interface thread touches it.
#include "framework/win32/SizingBar.h"
#include "ui/panels/SettingsGrid.h"

class CSidePanel : public CSizingControlBarG {
public:
    bool Create(const wchar_t* caption, CWnd* parent, UINT id, DWORD style) override;

    // The grid shows the current capture's settings in the current layout; empty without a capture.
    void ShowCaptureSettings();
    // Every row shows its parameter again (the rows are built anew when the current capture changed).
    void RefreshValues();
    // Greys the grid (saving the open categories first) or brings it back.
    void EnableGrid(bool enable);
    CSettingsGrid& Grid() { return m_grid; }
    bool PreTranslateMessage(MSG* msg) override;

protected:
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CSettingsGrid m_grid;
};
