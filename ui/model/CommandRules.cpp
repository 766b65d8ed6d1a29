/*
 * Decides from a snapshot of the program's state whether a command can run, one case per rule and
 * without side effects.
 */
#include "ui/model/CommandRules.h"

namespace ui::model {

namespace {
constexpr int kSingleShotMode = 0;
}

bool IsCommandEnabled(CommandRule rule, const ProgramState& state)
{
    switch (rule) {
    case CommandRule::Always:
        return true;
    case CommandRule::ConnectedAndNotBusy:
        return state.connected && !state.busy;
    case CommandRule::ActiveDocumentReady:
        return state.hasActiveDocument && state.activeDocumentHasData && !state.activeDocumentBusy;
    case CommandRule::NotBusy:
        return !state.busy;
    case CommandRule::CaptureNotRunning:
        // Looks at the capture alone, so a calculation that makes the program busy does not
        // disable it, unlike CaptureIdle.
        return state.captureExists && !state.captureRunning;
    case CommandRule::CaptureIdle:
        return IsCaptureIdle(state);
    case CommandRule::Busy:
        return state.busy;
    case CommandRule::SignalReadout:
        // The readout runs on the connected counter and pauses its signal monitor: never offline.
        return state.connected && !state.busy;
    case CommandRule::MeasurementReadout:
        return IsCaptureIdle(state) && state.captureMode == kSingleShotMode;
    }
    // Reached only by a value outside the enumeration, which leaves the command disabled.
    return false;
}

}
