#pragma once
// The text data files of the predecessor product: which files they are (by extension) and how their lines
// become a header text and samples. ".ssd" and ".rsd" lines hold "x y"; ".wad" lines hold "x y" and one
// more mark. ".tsd" and ".tot" are known as legacy files but no document opens them.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Sample.h"

#include "framework/core/CString.h"
#include "framework/core/FileExceptions.h"

enum FileType : int {
    FileTypeSsd = 0,
    FileTypeRsd = 1,
    FileTypeWad = 2,
    FileTypeTsd = 3,
    FileTypeTot = 4,
    FileTypeNative = 20,
};

// The file type of an extension with its dot, case ignored; FileTypeNative for any other (".zl3" too).
int FileTypeFromExtension(const CString& extension);
// The file type of a path, from the extension of its last part.
int FileTypeOfPath(const CString& path);

// Why a legacy file cannot be opened. Thrown while loading; the framework shows the message after
// "Can't open file <path>".
class CLegacyFileError : public CException {
public:
    enum Cause {
        binary,     // the file holds bytes no text file has
        noSamples,  // it has lines, but none of them is a sample
        tooManySamples,  // more samples than a series can hold
    };
    explicit CLegacyFileError(Cause cause) : m_cause(cause) {}
    CString GetErrorMessage() const override;
    const char* what() const noexcept override { return "legacy data file error"; }
    Cause GetCause() const { return m_cause; }

private:
    Cause m_cause;
};

// What a legacy file holds: its header text and its samples, in runs that follow each other in file order.
struct LegacyText {
    std::string header;
    std::vector<std::vector<Sample<double, double>>> runs;
    size_t SampleCount() const;
    // Every sample in file order into block, which holds SampleCount samples; a run a worker.
    void CopySamplesTo(Sample<double, double>* block) const;
};

// Where the bytes of a legacy file come from: reads up to count bytes into buffer and gives how many it
// read, fewer than count only at the end of the file.
using LegacyByteSource = std::function<size_t(char* buffer, size_t count)>;

// How much of a legacy file is read at a time: a long file is parsed a chunk of whole lines per worker
// while the next chunk is read.
constexpr size_t kLegacyChunkBytes = size_t{4} << 20;

// Reads the whole of a legacy file. Leading lines that begin with "# " form the header text (each without
// those two characters, with its line end as "\n"); every later line that parses as two finite numbers
// (and, in a waveform file, one more mark that is not blank) gives a sample, and any other line is skipped.
// Lines end with "\n" or "\r\n" and may be of any length; a last line without line end counts too.
// Throws CLegacyFileError for a damaged file, and passes on what read throws. A file of header lines
// alone, or an empty one, holds no samples and is no damage.
LegacyText ReadLegacyText(const LegacyByteSource& read, bool waveform, size_t chunkBytes = kLegacyChunkBytes);
// The same over a text already in memory.
LegacyText ReadLegacyText(std::string_view text, bool waveform, size_t chunkBytes = kLegacyChunkBytes);
