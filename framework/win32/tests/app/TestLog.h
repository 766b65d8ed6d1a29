#pragma once
// What the test program's handlers did, for the scenario tests to check.
#include "framework/core/CString.h"

struct TestLog {
    int viewCommands = 0;
    int documentCommands = 0;
    int frameCommands = 0;
    int appCommands = 0;
    int toggleableCommands = 0;
    int workerHandOvers = 0;
    bool progressShownByWorker = false;  // the status bar's progress bar was visible while the worker ran
    int swatchKeysSeen = 0;   // keys the dialog's custom control saw in pre-translation
    int swatchPaints = 0;
    CString focusAfterTab;    // class name of the window that had the focus after Tab in the modal dialog
};

TestLog& Log();
