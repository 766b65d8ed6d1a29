/*
 * Checks which program states enable each command rule and when the start dialog's gate opens.
 * Three helper states build on one another: offline is the default state, idle adds a connection
 * and a mode 0 capture, and capturing adds the running flags and a busy active document. The rule
 * tests run a table over all three or start from idle and change single fields. In the gate test
 * the order of calls matters, because one gate carries its flag through them.
 */
#include <gtest/gtest.h>

#include "ui/model/CommandRules.h"
#include "ui/model/StartMenuGate.h"

using namespace ui::model;

namespace {

ProgramState Offline()
{
    return {};
}

ProgramState IdleSingleShot()
{
    ProgramState state;
    state.connected = true;
    state.captureExists = true;
    state.captureMode = 0;
    return state;
}

ProgramState Capturing()
{
    ProgramState state = IdleSingleShot();
    state.busy = true;
    state.captureRunning = true;
    state.hasActiveDocument = true;
    state.activeDocumentBusy = true;
    return state;
}

}

TEST(CommandRules, EachRuleOverOfflineIdleAndCapturing)
{
    struct Case {
        CommandRule rule;
        bool offline, idle, capturing;
    };
    // ActiveDocumentReady is false in all three columns because none of the states sets
    // activeDocumentHasData; the next test covers the case where it is true.
    const Case cases[] = {
        {CommandRule::Always, true, true, true},
        {CommandRule::ConnectedAndNotBusy, false, true, false},
        {CommandRule::ActiveDocumentReady, false, false, false},
        {CommandRule::NotBusy, true, true, false},
        {CommandRule::CaptureNotRunning, false, true, false},
        {CommandRule::CaptureIdle, false, true, false},
        {CommandRule::Busy, false, false, true},
        {CommandRule::SignalReadout, false, true, false},
        {CommandRule::MeasurementReadout, false, true, false},
    };
    for (const Case& c : cases) {
        // All rows fail on the same source lines, so the trace adds the number of the rule
        // concerned.
        SCOPED_TRACE(static_cast<int>(c.rule));
        EXPECT_EQ(IsCommandEnabled(c.rule, Offline()), c.offline);
        EXPECT_EQ(IsCommandEnabled(c.rule, IdleSingleShot()), c.idle);
        EXPECT_EQ(IsCommandEnabled(c.rule, Capturing()), c.capturing);
    }
}

TEST(CommandRules, DocumentCommandsNeedCompleteDataOfAnIdleDocument)
{
    ProgramState state = IdleSingleShot();
    state.hasActiveDocument = true;
    EXPECT_FALSE(IsCommandEnabled(CommandRule::ActiveDocumentReady, state));  // no samples yet
    state.activeDocumentHasData = true;
    EXPECT_TRUE(IsCommandEnabled(CommandRule::ActiveDocumentReady, state));
    state.activeDocumentBusy = true;  // a calculation reads it
    EXPECT_FALSE(IsCommandEnabled(CommandRule::ActiveDocumentReady, state));
}

TEST(CommandRules, MeasurementReadoutOnlyForAnIdleSingleShotCapture)
{
    ProgramState state = IdleSingleShot();
    state.captureMode = 1;
    EXPECT_FALSE(IsCommandEnabled(CommandRule::MeasurementReadout, state));
    // A fresh state restores mode 0, so only the missing capture can disable the rule.
    state = IdleSingleShot();
    state.captureExists = false;  // mode 0 remembered offline, but no capture
    EXPECT_FALSE(IsCommandEnabled(CommandRule::MeasurementReadout, state));
}

TEST(StartMenuGate, ShownOncePerPeriodWithoutDocuments)
{
    StartMenuGate gate;
    EXPECT_TRUE(gate.ShouldShow(0));   // the end of start-up
    EXPECT_FALSE(gate.ShouldShow(0));  // still without documents
    // An open document resets the gate without showing the dialog.
    EXPECT_FALSE(gate.ShouldShow(2));
    EXPECT_FALSE(gate.ShouldShow(1));
    EXPECT_TRUE(gate.ShouldShow(0));   // the last one was closed
    EXPECT_FALSE(gate.ShouldShow(0));
}
