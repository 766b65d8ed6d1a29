#pragma once
// The bus library's log "lib488log.txt": one line per bus operation, off unless switched on.
#include <cstdio>
#include <mutex>
#include <string>

namespace lib488 {

class CBusLog {
public:
    static constexpr const char* kFileName = "lib488log.txt";
    static constexpr size_t kMaxLineLength = 1024;

    // An empty folder means the folder of the running program.
    explicit CBusLog(std::string folder = {});
    ~CBusLog();
    CBusLog(const CBusLog&) = delete;
    CBusLog& operator=(const CBusLog&) = delete;

    // Takes effect at the next Open.
    void SetFolder(std::string folder);
    std::string Path() const;
    // Opens the file for writing, discarding earlier content.
    bool Open() noexcept;
    void Close() noexcept;
    bool IsOpen() const;
    // Formats one line (cut to kMaxLineLength characters), writes it with a line end and flushes;
    // does nothing while the log is closed.
    void Line(const char* format, ...) noexcept __attribute__((format(printf, 2, 3)));

private:
    std::string PathLocked() const;

    mutable std::mutex m_mutex;  // several threads log through one file
    std::string m_folder;
    std::FILE* m_file = nullptr;
};

// The process-wide log that the manager switches and the links write to.
CBusLog& BusLog();

// Bus data as log text: printable characters as they are, others (and the backslash) escaped as \xNN,
// at most CBusLog::kMaxLineLength characters. Data need not be terminated.
std::string LogText(const char* data, size_t length);

// One line of a transfer in the process-wide log: format holds "%s" for the data (as LogText gives it), then
// "%d" for the result. Nothing is formatted while the log is closed.
void LogTransfer(const char* format, const char* data, size_t length, int result);

}
