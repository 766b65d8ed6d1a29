/*
 * Writes a line-based log file whose handle and folder are guarded by one mutex. Line writes only
 * between a successful Open and the next Close. LogTransfer turns raw bus bytes into printable
 * text with LogText and sends them to the process-wide log.
 */
#include "engine/lib488/BusLog.h"

#include "engine/lib488/NoThrow.h"
#include "engine/os/Files.h"

#include <cstdarg>

namespace lib488 {

namespace {
// The same bytes in every build: the line end is written explicitly into a binary file.
constexpr char kLineEnd[] = "\r\n";
}

CBusLog::CBusLog(std::string folder) : m_folder(std::move(folder)) {}

CBusLog::~CBusLog() { Close(); }

void CBusLog::SetFolder(std::string folder)
{
    std::lock_guard lock(m_mutex);
    m_folder = std::move(folder);
}

std::string CBusLog::Path() const
{
    std::lock_guard lock(m_mutex);
    return PathLocked();
}

// The caller must hold m_mutex. It is not recursive, so Open uses this method and not Path(),
// which would lock it again.
std::string CBusLog::PathLocked() const
{
    std::string folder = m_folder.empty() ? os::ProgramFolder() : m_folder;
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += os::PathSeparator();
    return folder + kFileName;
}

bool CBusLog::Open() noexcept
{
    return NoThrow(false, [&] {
        std::lock_guard lock(m_mutex);
        // Reopening closes the earlier handle first; if fopen then fails, m_file is null and the
        // log counts as closed.
        if (m_file) std::fclose(m_file);
        m_file = std::fopen(PathLocked().c_str(), "wb");
        return m_file != nullptr;
    });
}

void CBusLog::Close() noexcept
{
    NoThrowDo([&] {
        std::lock_guard lock(m_mutex);
        if (m_file) std::fclose(m_file);
        // The null makes a second Close harmless, such as the destructor's after an explicit one.
        m_file = nullptr;
    });
}

bool CBusLog::IsOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_file != nullptr;
}

void CBusLog::Line(const char* format, ...) noexcept
{
    va_list args;
    va_start(args, format);
    NoThrowDo([&] {
        std::lock_guard lock(m_mutex);
        if (!m_file) return;
        char line[kMaxLineLength + 1];
        // Longer text is cut to fit with its terminator; a negative result is a formatting error
        // and drops the line.
        if (std::vsnprintf(line, sizeof line, format, args) < 0) return;
        std::fputs(line, m_file);
        std::fputs(kLineEnd, m_file);
        // Flushing each line keeps it out of the stdio buffer, where a crash would lose it.
        std::fflush(m_file);
    });
    // Stands outside the lambda so that its early returns still reach it.
    va_end(args);
}

CBusLog& BusLog()
{
    static CBusLog log;
    return log;
}

std::string LogText(const char* data, size_t length)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    if (!data) return text;
    for (size_t i = 0; i < length && text.size() < CBusLog::kMaxLineLength; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            text += static_cast<char>(byte);
        } else {
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xF];
        }
    }
    // An escape adds four characters at once, so text of 1023 can grow to 1027 before the loop
    // stops; the cut may split that last escape.
    if (text.size() > CBusLog::kMaxLineLength) text.resize(CBusLog::kMaxLineLength);
    return text;
}

void LogTransfer(const char* format, const char* data, size_t length, int result)
{
    // The check spares the escaping while the log is closed. Line checks again under its own lock,
    // since another thread may close the log in between.
    if (BusLog().IsOpen()) BusLog().Line(format, LogText(data, length).c_str(), result);
}

}
