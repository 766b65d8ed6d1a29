/*
 * Stands in for a GUI by storing state and logging calls. Each interface method takes m_mutex,
 * updates its part of the state if it has one, and appends a line through Record; the interface's
 * getters are logged too. The methods that tests use to set the busy flag or read results take the
 * same lock but log nothing. Results are handed out as copies, so they stay valid while other
 * threads go on calling.
 */
#include "testing/RecordingGUI.h"

#include <algorithm>

#include "engine/appservices/AppServices.h"
#include "engine/os/CodePage.h"

namespace {

// The log holds narrow strings, so wide cell texts are stored as UTF-8 and a test must compare
// with UTF-8 too.
std::string Utf8(const CString& text)
{
    return os::FromWide(os::kCodePageUtf8, text.str());
}

std::string Flag(bool value)
{
    return value ? "true" : "false";
}

// Joins with commas and no spaces: {3, 4} becomes "3,4", and an empty list gives an empty string.
std::string Numbers(std::initializer_list<long long> values)
{
    std::string text;
    for (long long value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

}

// The caller must already hold m_mutex. The mutex is not recursive, so taking it here again would
// hang.
void RecordingGUI::Record(const std::string& line)
{
    m_calls.push_back(line);
}

// Also needs the lock held, since it reads the table size. With 3 cells in a row, row 2 and cell 1
// give 2 * 3 + 1 = 7. Negative values are refused before the casts, which would turn them into
// huge indexes.
size_t RecordingGUI::IndexOf(int row, int cell) const
{
    if (row < 0 || cell < 0 || row >= m_rows || cell >= m_cells)
        return kOutside;
    return static_cast<size_t>(row) * static_cast<size_t>(m_cells) + static_cast<size_t>(cell);
}

void RecordingGUI::RefreshSidePanel()
{
    std::lock_guard lock(m_mutex);
    Record("RefreshSidePanel()");
}

void RecordingGUI::RefreshSettingsValues()
{
    std::lock_guard lock(m_mutex);
    Record("RefreshSettingsValues()");
}

void RecordingGUI::EnableSettings(bool enable)
{
    std::lock_guard lock(m_mutex);
    m_settingsEnabled = enable;
    Record("EnableSettings(" + Flag(enable) + ")");
}

void RecordingGUI::ShowDataDetails(bool show)
{
    std::lock_guard lock(m_mutex);
    m_dataDetailsShown = show;
    Record("ShowDataDetails(" + Flag(show) + ")");
}

void RecordingGUI::SetTableSize(int rows, int cells)
{
    std::lock_guard lock(m_mutex);
    // Negative sizes count as zero, but the log shows the arguments as given: SetTableSize(-1, 4)
    // leaves no rows and records "SetTableSize(-1,4)". All earlier cell contents are dropped.
    m_rows = std::max(rows, 0);
    m_cells = std::max(cells, 0);
    m_table.assign(static_cast<size_t>(m_rows) * static_cast<size_t>(m_cells), Cell{});
    Record("SetTableSize(" + Numbers({rows, cells}) + ")");
}

void RecordingGUI::ClearTable()
{
    std::lock_guard lock(m_mutex);
    m_rows = m_cells = 0;
    m_table.clear();
    Record("ClearTable()");
}

void RecordingGUI::SetCell(int row, int cell, const CString& name, const CString& value, COLORREF colour)
{
    std::lock_guard lock(m_mutex);
    // A cell outside the table changes nothing, yet the call is still logged. The colour is
    // written as a decimal number, so RGB(255, 0, 0) ends the line with 255.
    if (const size_t index = IndexOf(row, cell); index != kOutside)
        m_table[index] = Cell{name, value, colour};
    Record("SetCell(" + Numbers({row, cell}) + "," + Utf8(name) + "," + Utf8(value) + "," +
           std::to_string(colour) + ")");
}

void RecordingGUI::BlankCells()
{
    std::lock_guard lock(m_mutex);
    // Only the values are emptied; names, colours and the table size stay.
    for (Cell& cell : m_table)
        cell.value = CString();
    Record("BlankCells()");
}

void RecordingGUI::AutoSizeColumns()
{
    std::lock_guard lock(m_mutex);
    Record("AutoSizeColumns()");
}

int RecordingGUI::GetRowCount()
{
    std::lock_guard lock(m_mutex);
    Record("GetRowCount()");
    return m_rows;
}

int RecordingGUI::GetColumnCount()
{
    std::lock_guard lock(m_mutex);
    Record("GetColumnCount()");
    return m_cells;
}

void RecordingGUI::GetCellName(CString& out, int row, int cell)
{
    std::lock_guard lock(m_mutex);
    const size_t index = IndexOf(row, cell);
    // Outside the table the caller's string is emptied rather than left as it was.
    out = index != kOutside ? m_table[index].name : CString();
    Record("GetCellName(" + Numbers({row, cell}) + ")");
}

void RecordingGUI::GetCellValue(CString& out, int row, int cell)
{
    std::lock_guard lock(m_mutex);
    const size_t index = IndexOf(row, cell);
    out = index != kOutside ? m_table[index].value : CString();
    Record("GetCellValue(" + Numbers({row, cell}) + ")");
}

void RecordingGUI::SetProgressRange(int low, int high)
{
    std::lock_guard lock(m_mutex);
    // The position is not moved into the new range.
    m_progress.low = low;
    m_progress.high = high;
    Record("SetProgressRange(" + Numbers({low, high}) + ")");
}

void RecordingGUI::SetProgressStep(int step)
{
    std::lock_guard lock(m_mutex);
    m_progress.step = step;
    Record("SetProgressStep(" + Numbers({step}) + ")");
}

void RecordingGUI::SetProgressPos(int pos)
{
    std::lock_guard lock(m_mutex);
    m_progress.pos = pos;
    Record("SetProgressPos(" + Numbers({pos}) + ")");
}

void RecordingGUI::StepProgress()
{
    std::lock_guard lock(m_mutex);
    // A progress bar wraps round to its start when a step passes the end.
    m_progress.pos += m_progress.step;
    // With the range 0 to 100 and a step of 10, a step from 90 stops at 100 and the next one goes
    // to 0. Any overshoot is dropped: 95 also goes to 0, not 5.
    if (m_progress.pos > m_progress.high)
        m_progress.pos = m_progress.low;
    Record("StepProgress()");
}

void RecordingGUI::ShowProgress(bool show)
{
    std::lock_guard lock(m_mutex);
    m_progress.shown = show;
    Record("ShowProgress(" + Flag(show) + ")");
}

void RecordingGUI::SetStatusText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The text is expanded before the lock is taken, so the lock covers only the storing. The log
    // shows the finished text, not the format.
    const std::string text = ExpandStatusText(format, args);
    va_end(args);
    std::lock_guard lock(m_mutex);
    m_statusText = text;
    Record("SetStatusText(" + text + ")");
}

void RecordingGUI::SetConnectionText(const char* text)
{
    std::lock_guard lock(m_mutex);
    // Null is stored and logged as an empty text.
    m_connectionText = text ? text : "";
    Record("SetConnectionText(" + m_connectionText + ")");
}

bool RecordingGUI::IsBusy()
{
    std::lock_guard lock(m_mutex);
    Record("IsBusy()");
    return m_busy;
}

void RecordingGUI::PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    std::lock_guard lock(m_mutex);
    // The message is only kept, not sent to a window. The log line shows wParam as a signed
    // number; the stored message has the original value.
    m_posted.push_back(PostedMessage{message, wParam, lParam});
    Record("PostToMainWindow(" + Numbers({message, static_cast<long long>(wParam), lParam}) + ")");
}

void RecordingGUI::SetBusy(bool busy)
{
    std::lock_guard lock(m_mutex);
    m_busy = busy;
}

std::vector<std::string> RecordingGUI::Calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

int RecordingGUI::CountOf(const std::string& operation) const
{
    std::lock_guard lock(m_mutex);
    // The bracket makes the name match in full: "SetProgress" does not count "SetProgressPos(5)".
    const std::string prefix = operation + "(";
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(),
                                          [&](const std::string& call) { return call.starts_with(prefix); }));
}

void RecordingGUI::ForgetCalls()
{
    std::lock_guard lock(m_mutex);
    // Only the log is emptied. The table, progress, texts and posted messages stay, so a test can
    // clear the log after its setup and still check the state.
    m_calls.clear();
}

std::string RecordingGUI::StatusText() const
{
    std::lock_guard lock(m_mutex);
    return m_statusText;
}

std::string RecordingGUI::ConnectionText() const
{
    std::lock_guard lock(m_mutex);
    return m_connectionText;
}

bool RecordingGUI::SettingsEnabled() const
{
    std::lock_guard lock(m_mutex);
    return m_settingsEnabled;
}

bool RecordingGUI::DataDetailsShown() const
{
    std::lock_guard lock(m_mutex);
    return m_dataDetailsShown;
}

RecordingGUI::Cell RecordingGUI::CellAt(int row, int cell) const
{
    std::lock_guard lock(m_mutex);
    const size_t index = IndexOf(row, cell);
    return index != kOutside ? m_table[index] : Cell{};
}

RecordingGUI::Progress RecordingGUI::ProgressState() const
{
    std::lock_guard lock(m_mutex);
    // Copied as a whole under the lock, so the fields all belong to the same moment.
    return m_progress;
}

std::vector<RecordingGUI::PostedMessage> RecordingGUI::Posted() const
{
    std::lock_guard lock(m_mutex);
    return m_posted;
}
