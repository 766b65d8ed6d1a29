// The main frame's Instrument commands: connecting through the instrument dialog with the stored capture mode,
// disconnecting, and the bus time-out.
#include "ui/shell/MainFrame.h"

#include "engine/capture/CaptureModeManager.h"
#include "engine/instruments/Connection.h"
#include "framework/win32/WinApp.h"
#include "ui/dialogs/CountersList.h"
#include "ui/dialogs/GPIBSettingsDlg.h"

namespace {
constexpr const wchar_t* kCaptureSection = L"Capture";
constexpr const wchar_t* kModeEntry = L"Mode";
}

// Without a current instrument nothing is set. A profile that has no stored mode yet gives 0, the
// default passed to GetProfileInt.
void RestoreCaptureMode(bool fromInstrument)
{
    if (GetCurrentInstrument())
        SetCaptureMode(fromInstrument, static_cast<int>(AfxGetApp()->GetProfileInt(kCaptureSection, kModeEntry, 0)));
}

void CMainFrame::SetConnected(bool connect)
{
    if (connect) {
        bool useInstrumentSettings = false;
        CCountersList dialog(&useInstrumentSettings, this);
        dialog.DoModal();
        // The dialog's return value is not used: whether an instrument is current afterwards
        // decides if there is a mode to restore.
        if (GetCurrentInstrument()) {
            RestoreCaptureMode(useInstrumentSettings);
            m_toolBar.Refresh(0);
        }
    } else {
        // Stored before the reset and the disconnect, while the mode is still the one in use.
        // CaptureModeNone is not written, so the entry keeps the last real mode for the next
        // connect.
        if (GetCurrentCaptureMode() != CaptureModeNone)
            AfxGetApp()->WriteProfileInt(kCaptureSection, kModeEntry, GetCurrentCaptureMode());
        ResetCaptureMode();
        DisconnectInstrument();
        m_toolBar.Refresh(1);
    }
    RefreshSidePanel();
}

void CMainFrame::OnInstrumentConnect()
{
    // One command does both: it connects when no instrument is current and disconnects otherwise.
    SetConnected(GetCurrentInstrument() == nullptr);
}

void CMainFrame::OnInstrumentTimeout()
{
    CGPIBSettingsDlg dialog;
    dialog.DoModal();
}
