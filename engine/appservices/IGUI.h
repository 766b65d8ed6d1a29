#pragma once
// The main window as the engine sees it: status texts, progress, the side panel, the data-details table and
// two notifications. Worker threads call it as well as the user-interface thread; the main frame hands every
// window operation over to the user-interface thread. The status text and the progress (SetStatusText and the
// progress calls) are posted when a worker calls them: a calculation reports them while it holds its source's
// read lock, and a worker that waited for the user-interface thread there could deadlock with it. Every other
// operation waits until the user-interface thread has carried it out, except PostToMainWindow.
#include "framework/core/CString.h"
#include "framework/core/WinTypes.h"

// The engine's messages to the main window, in the program's own range (framework/core/WinTypes.h), clear of the
// messages that dialogs and controls define from WM_USER on.
// Posted after a run that gave no samples: WPARAM 0, LPARAM the document of the capture.
constexpr UINT WM_CAPTURE_NO_DATA = kWmApp + 1;
// Posted after the repetitive mode rewrote its own settings: both parameters 0.
constexpr UINT WM_REFRESH_SETTINGS_GRID = kWmApp + 6;

class IGUI {
public:
    virtual void RefreshSidePanel() = 0;
    virtual void RefreshSettingsValues() = 0;
    virtual void EnableSettings(bool enable) = 0;
    virtual void ShowDataDetails(bool show) = 0;
    virtual void SetTableSize(int rows, int cells) = 0;
    virtual void ClearTable() = 0;
    virtual void SetCell(int row, int cell, const CString& name, const CString& value, COLORREF colour) = 0;
    virtual void BlankCells() = 0;
    virtual void AutoSizeColumns() = 0;
    virtual int GetRowCount() = 0;
    virtual int GetColumnCount() = 0;
    virtual void GetCellName(CString& out, int row, int cell) = 0;
    virtual void GetCellValue(CString& out, int row, int cell) = 0;
    virtual void SetProgressRange(int low, int high) = 0;
    virtual void SetProgressStep(int step) = 0;
    virtual void SetProgressPos(int pos) = 0;
    virtual void StepProgress() = 0;
    virtual void ShowProgress(bool show) = 0;
    // Expands the format once, into at most kMaxStatusText characters; the result is shown as it stands.
    virtual void SetStatusText(const char* format, ...) = 0;
    virtual void SetConnectionText(const char* text) = 0;
    virtual bool IsBusy() = 0;
    virtual void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    static constexpr int kMaxStatusText = 511;

protected:
    ~IGUI() = default;  // the caller never deletes the main window through this interface
};
