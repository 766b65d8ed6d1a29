#pragma once
// The main window's stand-in where the engine runs without one: it keeps what it is told (the table, the
// progress, the texts, the posted messages) and a line for every call, so tests can see what happened.
// Every operation may be called from any thread.
#include <mutex>
#include <string>
#include <vector>

#include "engine/appservices/IGUI.h"

class RecordingGUI : public IGUI {
public:
    struct Cell {
        CString name;
        CString value;
        COLORREF colour = 0;
    };
    struct Progress {
        int low = 0;
        int high = 100;
        int step = 10;
        int pos = 0;
        bool shown = false;
    };
    struct PostedMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    void RefreshSidePanel() override;
    void RefreshSettingsValues() override;
    void EnableSettings(bool enable) override;
    void ShowDataDetails(bool show) override;
    void SetTableSize(int rows, int cells) override;
    void ClearTable() override;
    void SetCell(int row, int cell, const CString& name, const CString& value, COLORREF colour) override;
    void BlankCells() override;
    void AutoSizeColumns() override;
    int GetRowCount() override;
    int GetColumnCount() override;
    void GetCellName(CString& out, int row, int cell) override;
    void GetCellValue(CString& out, int row, int cell) override;
    void SetProgressRange(int low, int high) override;
    void SetProgressStep(int step) override;
    void SetProgressPos(int pos) override;
    void StepProgress() override;
    void ShowProgress(bool show) override;
    void SetStatusText(const char* format, ...) override;
    void SetConnectionText(const char* text) override;
    bool IsBusy() override;
    void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) override;

    // What IsBusy answers.
    void SetBusy(bool busy);

    // One line per call, in call order, such as "SetProgressPos(5)" or "SetStatusText(Ready)".
    std::vector<std::string> Calls() const;
    int CountOf(const std::string& operation) const;  // calls of that operation
    void ForgetCalls();

    std::string StatusText() const;
    std::string ConnectionText() const;
    bool SettingsEnabled() const;
    bool DataDetailsShown() const;
    Cell CellAt(int row, int cell) const;  // an empty cell outside the table
    Progress ProgressState() const;
    std::vector<PostedMessage> Posted() const;

private:
    void Record(const std::string& line);
    static constexpr size_t kOutside = static_cast<size_t>(-1);
    size_t IndexOf(int row, int cell) const;  // kOutside when the cell is not in the table

    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    std::string m_statusText;
    std::string m_connectionText;
    bool m_busy = false;
    bool m_settingsEnabled = true;
    bool m_dataDetailsShown = false;
    int m_rows = 0;
    int m_cells = 0;
    std::vector<Cell> m_table;  // row after row
    Progress m_progress;
    std::vector<PostedMessage> m_posted;
};
