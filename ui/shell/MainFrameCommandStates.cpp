// The main frame's command states: which rule each command follows, and the commands with a check mark or a
// text of their own.
#include "ui/shell/MainFrame.h"

#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/ICapture.h"
#include "engine/documents/CDocBase.h"
#include "engine/documents/CDocCalc.h"
#include "engine/instruments/Connection.h"
#include "engine/instruments/SignalMonitorControl.h"
#include "engine/settings/ZelvaneIIISettings.h"
#include "ui/ResourceIds.h"

using ui::model::CommandRule;

namespace {

struct RuledCommand {
    UINT id;
    CommandRule rule;
};

const RuledCommand kRuledCommands[] = {
    {ID_FILE_NEW, CommandRule::ConnectedAndNotBusy},
    {ID_FILE_OPEN, CommandRule::Always},
    {ID_FILE_CLOSE, CommandRule::ActiveDocumentReady},
    {ID_FILE_SAVE, CommandRule::ActiveDocumentReady},
    {ID_FILE_SAVE_AS, CommandRule::ActiveDocumentReady},
    {ID_FILE_EXPORT, CommandRule::ActiveDocumentReady},
    {ID_FILE_PRINT, CommandRule::ActiveDocumentReady},
    {ID_FILE_PRINT_PREVIEW, CommandRule::ActiveDocumentReady},
    {ID_FILE_PROPERTIES, CommandRule::ActiveDocumentReady},
    {ID_FILE_PRINT_SETUP, CommandRule::Always},
    {ID_FILE_CLOSE_ALL, CommandRule::NotBusy},
    {ID_FILE_EXPORT_CAPTURE_SETTINGS, CommandRule::CaptureNotRunning},
    {ID_FILE_IMPORT_CAPTURE_SETTINGS, CommandRule::CaptureNotRunning},
    {ID_INSTRUMENT_TIMEOUT, CommandRule::CaptureIdle},
    {ID_ACQUIRE_START, CommandRule::CaptureIdle},
    {ID_ACQUIRE_ABORT, CommandRule::Busy},
    {ID_ACQUIRE_AUTO_SET, CommandRule::CaptureIdle},
    {ID_ACQUIRE_SET_DEFAULTS, CommandRule::CaptureIdle},
    {ID_TOOLBAR_AUTOSET, CommandRule::CaptureIdle},
    {ID_ACQUIRE_SIGNAL_READOUT, CommandRule::SignalReadout},
    {ID_ACQUIRE_MEASUREMENT_READOUT, CommandRule::MeasurementReadout},
    // The option dialogs edit only the global settings: a calculation reads its options before its thread
    // starts, and the graphs' render threads keep the same parameter objects through a Cancel.
    {ID_CALCULATE_OPTIONS, CommandRule::Always},
    {ID_GRAPH_OPTIONS, CommandRule::Always},
    {ID_HELP_TOPICS, CommandRule::Always},
    {ID_HELP_SEND_FEEDBACK, CommandRule::Always},
};

const RuledCommand* FindRule(UINT id)
{
    for (const RuledCommand& command : kRuledCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

}

ui::model::ProgramState CMainFrame::CurrentState()
{
    ui::model::ProgramState state;
    ICapture* capture = GetCurrentCapture();
    state.connected = GetCurrentInstrument() != nullptr;
    state.busy = IsBusy();
    state.captureExists = capture != nullptr;
    state.captureRunning = capture && capture->IsRunning();
    state.captureMode = GetCurrentCaptureMode();
    if (CDocBase* document = GetActiveDoc()) {
        state.hasActiveDocument = true;
        state.activeDocumentHasData = document->HasData();
        state.activeDocumentBusy = document->IsBusy();
    }
    return state;
}

void CMainFrame::OnUpdateRuledCommand(CCmdUI* cmdUI)
{
    const RuledCommand* command = FindRule(cmdUI->m_nID);
    if (!command) {
        cmdUI->ContinueRouting();  // a command of the views, or of the framework
        return;
    }
    cmdUI->Enable(ui::model::IsCommandEnabled(command->rule, CurrentState()));
}

void CMainFrame::OnUpdateInstrumentConnect(CCmdUI* cmdUI)
{
    cmdUI->SetText(GetCurrentInstrument() ? L"Disconnect" : L"Connect");
    cmdUI->Enable(!IsBusy());
}

void CMainFrame::OnUpdateModeList(CCmdUI* cmdUI)
{
    // A mode change while a capture runs would delete the capture under its own thread.
    cmdUI->Enable(m_toolBar.AreControlsEnabled() && !IsBusy());
}

void CMainFrame::OnUpdateCheckSignalMode(CCmdUI* cmdUI)
{
    ISignalMonitorControl* monitor = GetInstalledSignalMonitor();
    cmdUI->SetCheck(monitor && monitor->GetMode() == SignalModeOfCommand(cmdUI->m_nID) ? 1 : 0);
}

void CMainFrame::OnUpdateContinuousCapture(CCmdUI* cmdUI)
{
    bool on = false;
    g_settings.ExchangeBool(ContinuousCapture, &on, false, false);
    cmdUI->SetCheck(on ? 1 : 0);
}

void CMainFrame::OnUpdateViewSidePanel(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_sidePanel.IsWindowVisible() ? 1 : 0);
}

void CMainFrame::OnUpdateViewDataDetails(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_dataDetails.IsWindowVisible() ? 1 : 0);
}
