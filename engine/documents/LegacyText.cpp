#include "engine/documents/LegacyText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/os/Thread.h"

#include "framework/core/NumberText.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// "%lf %lf" (and " %c" in a waveform file) over one line without its line end.
bool ParseSample(std::string_view line, bool waveform, double& x, double& y)
{
    size_t used = 0;
    if (!numtext::ParseDouble(line, x, &used)) return false;
    line.remove_prefix(used);
    if (!numtext::ParseDouble(line, y, &used)) return false;
    line.remove_prefix(used);
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    if (!waveform) return true;
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    return !line.empty();
}

// The next line of text from pos, without its line end; pos moves past it.
std::string_view NextLine(std::string_view text, size_t& pos)
{
    const size_t end = text.find('\n', pos);
    const size_t stop = end == std::string_view::npos ? text.size() : end;
    std::string_view line = text.substr(pos, stop - pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

bool IsHeaderLine(std::string_view line) { return line.size() >= 2 && line[0] == '#' && line[1] == ' '; }

}

int FileTypeFromExtension(const CString& extension)
{
    static const wchar_t* const kExtensions[] = {L".ssd", L".rsd", L".wad", L".tsd", L".tot"};
    for (int type = FileTypeSsd; type <= FileTypeTot; ++type)
        if (extension.CompareNoCase(kExtensions[type]) == 0) return type;
    return FileTypeNative;
}

int FileTypeOfPath(const CString& path)
{
    const std::wstring& text = path.str();
    const size_t name = text.find_last_of(L"\\/");
    const size_t dot = text.find_last_of(L'.');
    if (dot == std::wstring::npos || (name != std::wstring::npos && dot < name)) return FileTypeNative;
    return FileTypeFromExtension(CString(text.substr(dot).c_str()));
}

CString CLegacyFileError::GetErrorMessage() const
{
    switch (m_cause) {
    case binary:
        return L"The file is not a text data file, or it is damaged.";
    case noSamples:
        return L"The file is damaged: none of its lines holds a sample.";
    case tooManySamples:
        return L"The file holds more samples than a document can hold.";
    }
    return L"The file is damaged.";
}

namespace {

// The samples of a run of whole lines, whether any of its lines held anything, and whether it holds bytes
// no text has.
struct ParsedLines {
    std::vector<Sample<double, double>> samples;
    bool anyLine = false;
    bool binary = false;
};

void ParseLines(std::string_view text, bool waveform, ParsedLines& parsed)
{
    if (std::memchr(text.data(), '\0', text.size())) {
        parsed.binary = true;
        return;
    }
    // One sample a line at most: the vector never grows (and copies) on the way.
    parsed.samples.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view line = NextLine(text, pos);
        parsed.anyLine = parsed.anyLine || !line.empty();
        double x = 0;
        double y = 0;
        if (ParseSample(line, waveform, x, y)) parsed.samples.push_back({x, y});
    }
}

// Runs of whole lines, about equal in size: one per worker for a long text, else the text itself.
std::vector<std::string_view> SplitAtLines(std::string_view text)
{
    constexpr size_t kBytesPerWorker = 1 << 20;
    const size_t workers = std::clamp<size_t>(text.size() / kBytesPerWorker, 1,
                                              std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8));
    std::vector<std::string_view> runs;
    size_t start = 0;
    for (size_t i = 1; i < workers && start < text.size(); ++i) {
        const size_t lineEnd = text.find('\n', std::max(start, text.size() * i / workers));
        if (lineEnd == std::string_view::npos) break;
        runs.push_back(text.substr(start, lineEnd + 1 - start));
        start = lineEnd + 1;
    }
    runs.push_back(text.substr(start));
    return runs;
}

// work(i) for every i below count, each on a worker of its own when there are several.
void RunEach(size_t count, const std::function<void(size_t)>& work)
{
    if (count == 1) {
        work(0);
        return;
    }
    std::vector<std::unique_ptr<os::Thread>> workers;
    for (size_t i = 0; i < count; ++i) {
        workers.push_back(std::make_unique<os::Thread>());
        if (!workers.back()->Start([&work, i] { work(i); }))
            work(i);
    }
    for (const auto& worker : workers) worker->Join();
}

}

void LegacyText::CopySamplesTo(Sample<double, double>* block) const
{
    std::vector<size_t> offsets;
    size_t offset = 0;
    for (const auto& run : runs) {
        offsets.push_back(offset);
        offset += run.size();
    }
    RunEach(runs.size(), [&](size_t i) { std::copy(runs[i].begin(), runs[i].end(), block + offsets[i]); });
}

size_t LegacyText::SampleCount() const
{
    size_t count = 0;
    for (const auto& run : runs) count += run.size();
    return count;
}

LegacyText ReadLegacyText(std::string_view text, bool waveform)
{
    LegacyText read;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t lineStart = pos;
        const std::string_view line = NextLine(text, pos);
        if (!IsHeaderLine(line)) {
            pos = lineStart;
            break;
        }
        if (line.find('\0') != std::string_view::npos) throw CLegacyFileError(CLegacyFileError::binary);
        read.header.append(line.substr(2));
        read.header += '\n';
    }
    // Numbers take most of the time: a long file is parsed by several workers, each a run of whole lines.
    const std::vector<std::string_view> runs = SplitAtLines(text.substr(pos));
    std::vector<ParsedLines> parsed(runs.size());
    RunEach(runs.size(), [&](size_t i) { ParseLines(runs[i], waveform, parsed[i]); });
    bool anyLine = false;
    for (ParsedLines& run : parsed) {
        if (run.binary) throw CLegacyFileError(CLegacyFileError::binary);
        anyLine = anyLine || run.anyLine;
        if (!run.samples.empty()) read.runs.push_back(std::move(run.samples));
    }
    if (read.runs.empty() && anyLine) throw CLegacyFileError(CLegacyFileError::noSamples);
    return read;
}
