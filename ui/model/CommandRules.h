#pragma once
// When the main frame's commands can run: each command follows one rule over what the program is doing now
// (connection, capture, calculation, the active document). The frame maps its command ids to these rules.
namespace ui::model {

struct ProgramState {
    bool connected = false;        // an instrument is connected
    bool busy = false;             // a capture or a calculation runs
    bool captureExists = false;    // a current capture object exists
    bool captureRunning = false;   // it is running
    int captureMode = 20;          // the current capture mode (20: none)
    bool hasActiveDocument = false;
    bool activeDocumentHasData = false;
    bool activeDocumentBusy = false;
};

enum class CommandRule {
    Always,
    ConnectedAndNotBusy,     // New
    ActiveDocumentReady,     // Close, Save, Save As, Export, Print, Print Preview, Properties
    NotBusy,                 // Close all, Connect / Disconnect
    CaptureNotRunning,       // capture-settings export and import
    CaptureIdle,             // Start, Auto set, Set defaults, time-out, the auto-set button
    Busy,                    // Abort
    SignalReadout,           // needs the connected counter
    MeasurementReadout,      // needs the single-shot capture
};

bool IsCommandEnabled(CommandRule rule, const ProgramState& state);

// A capture exists and nothing runs.
inline bool IsCaptureIdle(const ProgramState& state)
{
    return state.captureExists && !state.busy;
}

}
