/*
 * Builds a toolbar whose mode list and auto-set button are child windows laid over separators, and
 * turns their notifications into calls on the current capture. CreateToolbar has to succeed before
 * the other methods have controls to work on. The list holds no mode of its own: filling and
 * selecting read the engine's mode, and a choice is handed back to it. A click on the button only
 * starts a timer and a double click stops it, so one gesture leads to either "Auto set" or "Set
 * defaults", and both ask for an idle capture at the moment they act.
 */
#include "ui/shell/StandardToolbar.h"

#include <list>

#include "engine/appservices/AppServices.h"
#include "engine/capture/CaptureMode.h"
#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/ICapture.h"
#include "engine/settings/LangStrings.h"
#include "framework/win32/FrameWnd.h"
#include "ui/ResourceIds.h"
#include "ui/shell/ThemeHelper.h"

namespace {
constexpr int kModeListWidth = 120;
constexpr int kModeListDropHeight = 200;
constexpr int kAutoSetWidth = 44;

void ForEachChild(HWND parent, void (*apply)(HWND child))
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        apply(child);
}

// The capture the auto-set button talks to; null when there is none or a capture or calculation runs.
ICapture* IdleCapture()
{
    // Without a GUI nothing counts as busy, and the current capture is returned, which may itself
    // be null.
    IGUI* gui = GetGUI();
    return gui && gui->IsBusy() ? nullptr : GetCurrentCapture();
}
}

void CBase::Refresh(int what)
{
    if (what != 0) {
        ReleaseFocus();
        return;
    }
    FillControls();
    AfterUpdate();
}

void CBase::EnableControls(bool enable)
{
    // Set before AfterUpdate, so that an override of it already reads the new state from
    // AreControlsEnabled.
    m_controlsEnabled = enable;
    AfterUpdate();
}

void CBase::ReleaseFocus()
{
    ::SetFocus(nullptr);
}

BEGIN_MESSAGE_MAP(CStandardToolbar, CBase)
    ON_CBN_SELENDOK(ID_TOOLBAR_MODE, &CStandardToolbar::OnModeSelected)
    ON_BN_CLICKED(ID_TOOLBAR_AUTOSET, &CStandardToolbar::OnAutoSetClicked)
    ON_BN_DOUBLECLICKED(ID_TOOLBAR_AUTOSET, &CStandardToolbar::OnAutoSetDoubleClicked)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CStandardToolbar::CStandardToolbar() : m_autoSet(g_themeHelper) {}

bool CStandardToolbar::CreateToolbar(CFrameWnd* parent)
{
    if (!CreateEx(parent, TBSTYLE_FLAT,
                  WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_FIXED) ||
        !LoadToolBar(IDB_TOOLBAR))
        return false;
    SetWindowText(L"Standard toolbar");
    // Both controls take over buttons of the loaded toolbar, so this can only follow LoadToolBar.
    if (!PlaceModeList() || !PlaceAutoSetButton())
        return false;
    m_autoSet.UpdateTheme();
    // Runs after both controls exist, as it reaches only the children present now. The stock font
    // is owned by the system and must not be deleted.
    ForEachChild(m_hWnd, [](HWND child) {
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    });
    return true;
}

RECT CStandardToolbar::MakeRoomFor(UINT id, int width)
{
    const int index = CommandToIndex(id);
    // For a separator the last argument is its width in pixels, not an image index. The rectangle
    // has to be read after this call, or it would still be that of the button.
    SetButtonInfo(index, id, TBBS_SEPARATOR, width);
    RECT place{};
    GetItemRect(index, &place);
    place.top += 1;
    return place;
}

bool CStandardToolbar::PlaceModeList()
{
    RECT place = MakeRoomFor(ID_TOOLBAR_MODE, kModeListWidth);
    // A drop-down list takes its height at creation as that of the opened list, not of the closed
    // field. With the item's top at 3 the bottom becomes 203, whatever the toolbar's height.
    place.bottom = place.top + kModeListDropHeight;
    return m_modeList.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, place,
                             this, ID_TOOLBAR_MODE);
}

bool CStandardToolbar::PlaceAutoSetButton()
{
    const RECT place = MakeRoomFor(ID_TOOLBAR_AUTOSET, kAutoSetWidth);
    return m_autoSet.Create(L"AUTOSET_BMP_", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, place, this,
                            ID_TOOLBAR_AUTOSET);
}

// The argument makes no difference here: the list is filled anew for zero and non-zero alike.
void CStandardToolbar::Refresh(int)
{
    FillModeCombo();
}

void CStandardToolbar::EnableControls(bool enable)
{
    CBase::EnableControls(enable);
    m_modeList.EnableWindow(enable);
}

void CStandardToolbar::FillModeCombo()
{
    std::list<int> modes;
    GetCaptureModes(modes);
    m_modeList.ResetContent();
    for (int mode : modes) {
        // The mode travels as item data under the index AddString returns, so nothing depends on a
        // mode's number matching its position in the list.
        const int item = m_modeList.AddString(GetCaptureModeName(mode));
        m_modeList.SetItemData(item, static_cast<DWORD_PTR>(mode));
    }
    // ResetContent has also dropped the selection, so it has to be set again.
    SelectCurrentMode();
}

void CStandardToolbar::SelectCurrentMode()
{
    const int current = GetCurrentCaptureMode();
    for (int item = 0; item < m_modeList.GetCount(); ++item)
        if (static_cast<int>(m_modeList.GetItemData(item)) == current) {
            m_modeList.SetCurSel(item);
            return;
        }
    // The engine's mode is not in the list: the first entry is shown. Selecting from code sends no
    // selection notification, so OnModeSelected does not run and the engine's mode stays as it is.
    m_modeList.SetCurSel(0);
}

void CStandardToolbar::OnModeSelected()
{
    IGUI* gui = GetGUI();
    // A running capture keeps its mode: switching would delete the capture under its own thread.
    if (gui && gui->IsBusy()) {
        // The list already shows the user's pick; this puts it back to the mode still in force.
        SelectCurrentMode();
        return;
    }
    // GetCurSel gives -1 when nothing is selected, which becomes CaptureModeNone.
    const int item = m_modeList.GetCurSel();
    const int mode = item < 0 ? CaptureModeNone : static_cast<int>(m_modeList.GetItemData(item));
    SetCaptureMode(false, mode);
    if (gui)
        gui->RefreshSidePanel();
}

void CStandardToolbar::OnAutoSetClicked()
{
    // The unsigned difference stays right when the tick count wraps: a double click at 0xFFFFFF00
    // and a click at 0x64 are 0x164, or 356 ms, apart.
    if (::GetTickCount() - m_lastDoubleClick < ::GetDoubleClickTime())
        return;  // the second click of a double click
    // Waits a quarter longer than a double click may take, 625 ms for a setting of 500 ms, so that
    // the second click can still cancel it. A further click restarts the same timer.
    SetTimer(kAutoSetTimer, ::GetDoubleClickTime() * 5 / 4);
}

void CStandardToolbar::OnAutoSetDoubleClicked()
{
    // Stops the timer that the first click of this double click started; otherwise "Auto set"
    // would follow and overwrite the defaults.
    KillTimer(kAutoSetTimer);
    // Noted before the capture is looked for, so the trailing click is swallowed even when there
    // is nothing to reset.
    m_lastDoubleClick = ::GetTickCount();
    ICapture* capture = IdleCapture();
    if (!capture)
        return;
    capture->SetDefaults();
    if (IGUI* gui = GetGUI())
        gui->RefreshSettingsValues();
}

void CStandardToolbar::OnTimer(UINT_PTR id)
{
    if (id == kAutoSetTimer) {
        // Windows timers repeat until killed; stopping it first makes one click lead to one
        // AutoSet.
        KillTimer(kAutoSetTimer);
        // A capture may have started since the click.
        if (ICapture* capture = IdleCapture()) {
            capture->AutoSet();
            if (IGUI* gui = GetGUI())
                gui->RefreshSettingsValues();
        }
    }
    Default();
}
