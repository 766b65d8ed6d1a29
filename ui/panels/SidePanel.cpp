#include "ui/panels/SidePanel.h"

#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/ICapture.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "ui/ResourceIds.h"
#include "ui/panels/GridLayouts.h"

BEGIN_MESSAGE_MAP(CSidePanel, CSizingControlBarG)
    ON_WM_SIZE()
END_MESSAGE_MAP()

bool CSidePanel::Create(const wchar_t* caption, CWnd* parent, UINT id, DWORD style)
{
    if (!CSizingControlBarG::Create(caption, parent, id, style))
        return false;
    SetSCBStyle((GetSCBStyle() & ~SCBS_EDGEALL) | SCBS_SIZECHILD | SCBS_SHOWEDGES);
    const RECT empty{0, 0, 0, 0};
    if (!m_grid.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, empty, this, IDC_SETTINGS_GRID))
        return false;
    m_grid.ShowWindow(SW_SHOW);
    return true;
}

void CSidePanel::ShowCaptureSettings()
{
    ICapture* capture = GetCurrentCapture();
    // The categories the user opened or closed in the settings shown so far are kept for the new rows.
    m_grid.PersistCategoryStates(true);
    m_grid.AttachSettings(capture ? capture->GetSettings() : nullptr, GetCurrentGridLayout());
}

void CSidePanel::RefreshValues()
{
    // A re-read posted before the capture changed must not reach the settings of one that is gone.
    ICapture* capture = GetCurrentCapture();
    const CSettingsBase* current = capture ? capture->GetSettings() : nullptr;
    if (m_grid.GetSettings() != current)
        ShowCaptureSettings();
    else
        m_grid.RefreshItems();
}

void CSidePanel::EnableGrid(bool enable)
{
    m_grid.Model().EnableGrid(enable);
}

bool CSidePanel::PreTranslateMessage(MSG* msg)
{
    // What is typed into a row's editor is the editor's: the frame's one-key accelerators ("+" and "-" zoom
    // the active graph) would otherwise take the sign of a number.
    if (msg->message == WM_CHAR && ::IsChild(m_hWnd, msg->hwnd)) {
        ::DispatchMessageW(msg);
        return true;
    }
    return CSizingControlBarG::PreTranslateMessage(msg);
}

void CSidePanel::OnSize(UINT type, int cx, int cy)
{
    CSizingControlBarG::OnSize(type, cx, cy);  // the bar sizes its grid to the client area
    // A wider panel gives the captions more room, a narrower one keeps the values readable.
    m_grid.AdjustLabelColumn();
    m_grid.Invalidate(false);
}
