// The main frame's capture commands: start and abort, continuous capture, auto set and defaults, the signal
// check and the readouts.
#include "ui/shell/MainFrame.h"

#include "engine/appservices/AppServices.h"
#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/ICapture.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/documents/CDocBase.h"
#include "engine/documents/CDocCalc.h"
#include "engine/instruments/SignalMonitorControl.h"
#include "engine/settings/ZelvaneIIISettings.h"
#include "framework/win32/WinApp.h"
#include "ui/ResourceIds.h"
#include "ui/dialogs/ReadoutDlg.h"
#include "ui/dialogs/ReadoutSignalDlg.h"
#include "ui/model/FrameTexts.h"
#include "ui/shell/DocumentTypes.h"

// Without a capture there is nothing to check and the answer is true, so a caller that needs a
// capture tests for it itself, as OnAcquireStart does.
bool CMainFrame::CheckSignalOrAsk()
{
    ICapture* capture = GetCurrentCapture();
    CString missing;
    if (!capture || capture->CheckInputSignals(missing))
        return true;
    return AppMessageBox(ui::model::NoSignalQuestion(missing), kMbYesNo | kMbIconQuestion) == kIdYes;
}

void CMainFrame::OnAcquireStart()
{
    ICapture* capture = GetCurrentCapture();
    if (!capture || !CheckSignalOrAsk())
        return;
    // The document is made only after the signal question, so a No leaves no empty document
    // behind.
    if (CDocBase* document = CreateDocOfType(GetCurrentCaptureMode()))
        capture->Start(document);
}

// Stops only work that belongs to the active document: while a capture fills document A and B is
// in front, the command leaves that capture running.
void CMainFrame::OnAcquireAbort()
{
    CDocBase* active = GetActiveDoc();
    if (!active)
        return;
    ICapture* capture = GetCurrentCapture();
    if (capture && capture->IsRunning() && capture->GetCaller() == static_cast<IDoc*>(active)) {
        capture->Stop();
        return;
    }
    // Loaded once, so the comparison and Cancel use the same pointer even if g_calcDoc changes in
    // between.
    CDocCalc* calculating = g_calcDoc.load();
    if (calculating && static_cast<CDocBase*>(calculating) == active)
        calculating->Cancel();
}

void CMainFrame::OnContinuousCapture()
{
    bool on = false;
    g_settings.ExchangeBool(ContinuousCapture, &on, false, false);
    on = !on;
    g_settings.ExchangeBool(ContinuousCapture, &on, true, true);
}

void CMainFrame::OnAcquireSetDefaults()
{
    if (ICapture* capture = GetCurrentCapture()) {
        capture->GetSettings()->ResetAll();
        // The grid does not follow the reset by itself and has to be refreshed.
        RefreshSettingsValues();
    }
}

void CMainFrame::OnAcquireAutoSet()
{
    if (ICapture* capture = GetCurrentCapture()) {
        capture->AutoSet();
        RefreshSettingsValues();
    }
}

// The three ids must be consecutive and in the table's order: the middle command has index 1 and
// gives mode 1, the last has index 2 and gives mode 0. The id is not checked, so callers pass only
// ids from that range.
int CMainFrame::SignalModeOfCommand(UINT id)
{
    constexpr int kModeOfCommand[] = {2, 1, 0};  // continuously, on start of measurement, never
    return kModeOfCommand[id - ID_CHECK_SIGNAL_CONTINUOUS];
}

void CMainFrame::OnCheckSignalMode(UINT id)
{
    if (ISignalMonitorControl* monitor = GetInstalledSignalMonitor())
        monitor->SetMode(SignalModeOfCommand(id));
}

void CMainFrame::OnAcquireMeasurementReadout()
{
    if (!CheckSignalOrAsk())
        return;
    CReadoutDlg dialog;
    dialog.DoModal();
}

void CMainFrame::OnAcquireSignalReadout()
{
    CReadoutSignalDlg dialog;
    dialog.DoModal();
}
