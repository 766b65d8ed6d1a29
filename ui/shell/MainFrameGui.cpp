// The main window's interface for the engine. Workers call it from their own threads: every operation that
// touches a window runs on the user-interface thread while the caller waits (fw::InvokeOnUi, served by the
// user-interface thread's loop and by its every wait), IsBusy reads only atomic state, and PostToMainWindow
// posts without waiting.
#include <cstdarg>
#include <string>

#include "engine/appservices/AppServices.h"
#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/ICapture.h"
#include "engine/documents/CDocCalc.h"
#include "engine/settings/TextConversion.h"
#include "framework/core/UiThread.h"
#include "ui/shell/MainFrame.h"

void CMainFrame::UpdateSidePanel(bool show)
{
    // The lambdas in these methods capture locals and parameters by reference. That holds only
    // because InvokeOnUi returns after the lambda has run; with a mere post they would refer to a
    // stack frame that is gone.
    fw::InvokeOnUi([&] {
        m_sidePanel.ShowCaptureSettings();
        // Without a current capture the panel is hidden even when show is true, and the toolbar's
        // controls go with it. OnUpdateModeList reads that state to enable the mode list.
        const bool shown = show && GetCurrentCapture() != nullptr;
        ShowControlBar(&m_sidePanel, shown, false);
        m_toolBar.EnableControls(shown);
        m_toolBar.Refresh(0);
    });
}

void CMainFrame::RefreshSidePanel()
{
    UpdateSidePanel(true);
}

void CMainFrame::RefreshSettingsValues()
{
    fw::InvokeOnUi([&] { m_sidePanel.RefreshValues(); });
}

void CMainFrame::EnableSettings(bool enable)
{
    fw::InvokeOnUi([&] { m_sidePanel.EnableGrid(enable); });
}

void CMainFrame::ShowDataDetails(bool show)
{
    fw::InvokeOnUi([&] { ShowControlBar(&m_dataDetails, show, false); });
}

void CMainFrame::SetTableSize(int rows, int cells)
{
    fw::InvokeOnUi([&] { m_dataDetails.SetTableSize(rows, cells); });
}

void CMainFrame::ClearTable()
{
    fw::InvokeOnUi([&] { m_dataDetails.Clear(); });
}

void CMainFrame::SetCell(int row, int cell, const CString& name, const CString& value, COLORREF colour)
{
    // Each cell is a hand-over of its own: a table of 10 rows with 4 cells makes a worker wait 40
    // times.
    fw::InvokeOnUi([&] { m_dataDetails.SetCell(row, cell, name, value, colour); });
}

void CMainFrame::BlankCells()
{
    fw::InvokeOnUi([&] { m_dataDetails.BlankCells(); });
}

void CMainFrame::AutoSizeColumns()
{
    fw::InvokeOnUi([&] { m_dataDetails.AutoSizeColumns(); });
}

int CMainFrame::GetRowCount()
{
    // Written on the user-interface thread and read here after the wait, so it needs no lock.
    int rows = 0;
    fw::InvokeOnUi([&] { rows = m_dataDetails.GetRowCount(); });
    return rows;
}

int CMainFrame::GetColumnCount()
{
    int cells = 0;
    fw::InvokeOnUi([&] { cells = m_dataDetails.GetColumnCount(); });
    return cells;
}

void CMainFrame::GetCellName(CString& out, int row, int cell)
{
    // The caller's string is assigned on the user-interface thread, so no other thread may use it
    // during the call.
    fw::InvokeOnUi([&] { out = m_dataDetails.GetCellName(row, cell); });
}

void CMainFrame::GetCellValue(CString& out, int row, int cell)
{
    fw::InvokeOnUi([&] { out = m_dataDetails.GetCellValue(row, cell); });
}

void CMainFrame::SetProgressRange(int low, int high)
{
    fw::InvokeOnUi([&] { m_statusBar.SetProgressRange(low, high); });
}

void CMainFrame::SetProgressStep(int step)
{
    fw::InvokeOnUi([&] { m_statusBar.SetProgressStep(step); });
}

void CMainFrame::SetProgressPos(int pos)
{
    fw::InvokeOnUi([&] { m_statusBar.SetProgressPos(pos); });
}

void CMainFrame::StepProgress()
{
    fw::InvokeOnUi([&] { m_statusBar.StepProgress(); });
}

void CMainFrame::ShowProgress(bool show)
{
    fw::InvokeOnUi([&] { m_statusBar.ShowProgress(show); });
}

// The arguments pass through an ellipsis, so they must be plain values that match the format; a
// string object has to be given as a char pointer.
void CMainFrame::SetStatusText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Expanded on the calling thread, before va_end, so that only finished text is handed over.
    const std::string text = ExpandStatusText(format, args);
    va_end(args);
    fw::InvokeOnUi([&] { m_statusBar.SetStatusText(AnsiToCString(text)); });
}

void CMainFrame::SetConnectionText(const char* text)
{
    // Null becomes an empty text, since a std::string can't be built from a null pointer.
    const std::string copy = text ? text : "";
    fw::InvokeOnUi([&] { m_statusBar.SetConnectionText(AnsiToCString(copy)); });
}

// Runs on the calling thread without a hand-over, so the answer is a snapshot that may be out of
// date as soon as it returns.
bool CMainFrame::IsBusy()
{
    ICapture* capture = GetCurrentCapture();
    return (capture && capture->IsRunning()) || IsCalculationRunning();
}

// Returns before the message is handled, so a pointer in lParam may be stale on arrival;
// OnCaptureNoData looks its document up for that reason.
void CMainFrame::PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    ::PostMessageW(m_hWnd, message, wParam, lParam);
}
