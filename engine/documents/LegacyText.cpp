#include "engine/documents/LegacyText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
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

// The line feeds in text, counted in blocks of a fixed size that the compiler turns into vector compares.
size_t CountLineEnds(std::string_view text)
{
    constexpr size_t kBlock = 64;
    size_t count = 0;
    size_t i = 0;
    for (; i + kBlock <= text.size(); i += kBlock) {
        unsigned inBlock = 0;
        for (size_t k = 0; k < kBlock; ++k) inBlock += text[i + k] == '\n';
        count += inBlock;
    }
    for (; i < text.size(); ++i) count += text[i] == '\n';
    return count;
}

void ParseLines(std::string_view text, bool waveform, ParsedLines& parsed)
{
    if (std::memchr(text.data(), '\0', text.size())) {
        parsed.binary = true;
        return;
    }
    // One sample a line at most: the vector never grows (and copies) on the way.
    parsed.samples.reserve(CountLineEnds(text) + 1);
    size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view line = NextLine(text, pos);
        parsed.anyLine = parsed.anyLine || !line.empty();
        double x = 0;
        double y = 0;
        if (ParseSample(line, waveform, x, y)) parsed.samples.push_back({x, y});
    }
}

// A file's whole lines, a chunk at a time: each chunk ends after a line end, except the file's last, and
// holds at least chunkBytes unless the file ends first; a longer line makes its chunk longer.
class LineChunks {
public:
    LineChunks(const LegacyByteSource& read, size_t chunkBytes)
        : m_read(read), m_chunkBytes(std::max<size_t>(chunkBytes, 1))
    {
    }

    // The next chunk, read into buffer, which keeps its size for the next call: reading into a buffer
    // already there costs no fresh pages. Empty at the end of the file.
    std::string_view Next(std::vector<char>& buffer)
    {
        size_t size = m_carry.size();
        Reserve(buffer, size);
        std::copy(m_carry.begin(), m_carry.end(), buffer.begin());
        size_t lastLineEnd = std::string_view::npos;
        while (!m_end && lastLineEnd == std::string_view::npos) {
            Reserve(buffer, size);
            const size_t got = m_read(buffer.data() + size, m_chunkBytes);
            m_end = got < m_chunkBytes;
            const size_t found = std::string_view(buffer.data() + size, got).rfind('\n');
            if (found != std::string_view::npos) lastLineEnd = size + found;
            size += got;
        }
        const size_t stop = m_end ? size : lastLineEnd + 1;
        m_carry.assign(buffer.data() + stop, size - stop);
        return {buffer.data(), stop};
    }

    bool AtEnd() const { return m_end && m_carry.empty(); }

private:
    // Room for one more read after size bytes; a long line doubles the buffer, so that it is read in
    // linear time.
    void Reserve(std::vector<char>& buffer, size_t size) const
    {
        if (buffer.size() < size + m_chunkBytes) buffer.resize(std::max(size + m_chunkBytes, buffer.size() * 2));
    }

    const LegacyByteSource& m_read;
    size_t m_chunkBytes;
    std::string m_carry;  // the start of the line the last chunk stopped in
    bool m_end = false;
};

// Moves the "# " lines at the start of chunk into header; false once a line of another kind is met, which
// stays the first line of chunk.
bool TakeHeaderLines(std::string_view& chunk, std::string& header)
{
    size_t pos = 0;
    while (pos < chunk.size()) {
        const size_t lineStart = pos;
        const std::string_view line = NextLine(chunk, pos);
        if (!IsHeaderLine(line)) {
            chunk.remove_prefix(lineStart);
            return false;
        }
        if (line.find('\0') != std::string_view::npos) throw CLegacyFileError(CLegacyFileError::binary);
        header.append(line.substr(2));
        header += '\n';
    }
    chunk = {};
    return true;
}

size_t WorkerCount() { return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 12); }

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
    // Every worker copies every workers-th run.
    const size_t workers = std::min(runs.size(), WorkerCount());
    RunEach(workers, [&](size_t first) {
        for (size_t i = first; i < runs.size(); i += workers)
            std::copy(runs[i].begin(), runs[i].end(), block + offsets[i]);
    });
}

size_t LegacyText::SampleCount() const
{
    size_t count = 0;
    for (const auto& run : runs) count += run.size();
    return count;
}

LegacyText ReadLegacyText(const LegacyByteSource& read, bool waveform, size_t chunkBytes)
{
    LegacyText result;
    // Numbers take most of the time: while the next chunk is read, workers parse the chunks before it,
    // each into a run of its own. The last chunk is parsed here, where nothing else is left to do.
    std::deque<ParsedLines> parsed;
    struct Slot {
        std::vector<char> text;
        std::unique_ptr<os::Thread> worker;  // parses text; joined before text is read again
    };
    std::vector<Slot> slots(WorkerCount());
    LineChunks chunks(read, chunkBytes);
    bool inHeader = true;
    for (size_t i = 0;; ++i) {
        Slot& slot = slots[i % slots.size()];
        if (slot.worker) slot.worker->Join();
        std::string_view chunk = chunks.Next(slot.text);
        if (chunk.empty()) break;
        if (inHeader) inHeader = TakeHeaderLines(chunk, result.header);
        if (chunk.empty()) continue;
        ParsedLines& lines = parsed.emplace_back();
        const auto parse = [chunk, waveform, &lines] { ParseLines(chunk, waveform, lines); };
        if (!chunks.AtEnd()) {
            slot.worker = std::make_unique<os::Thread>();
            if (slot.worker->Start(parse)) continue;
        }
        parse();
    }
    for (Slot& slot : slots)
        if (slot.worker) slot.worker->Join();
    bool anyLine = false;
    for (ParsedLines& run : parsed) {
        if (run.binary) throw CLegacyFileError(CLegacyFileError::binary);
        anyLine = anyLine || run.anyLine;
        if (!run.samples.empty()) result.runs.push_back(std::move(run.samples));
    }
    if (result.runs.empty() && anyLine) throw CLegacyFileError(CLegacyFileError::noSamples);
    return result;
}

LegacyText ReadLegacyText(std::string_view text, bool waveform, size_t chunkBytes)
{
    size_t pos = 0;
    return ReadLegacyText(
        [text, &pos](char* buffer, size_t count) {
            const size_t taken = text.copy(buffer, count, pos);
            pos += taken;
            return taken;
        },
        waveform, chunkBytes);
}
