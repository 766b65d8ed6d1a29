// Any bytes as a legacy text data file, read as pairs (".ssd", ".rsd") or as waveform lines (".wad") as
// FUZZ_WAVEFORM says: the reader must give finite samples, no more than the text has lines, and a header no
// longer than the text, or fail with its own error; never crash or hang. Read again in small chunks, the
// text must give the same header and samples, or the same refusal.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/documents/LegacyText.h"

namespace {

struct Read {
    std::string header;
    std::vector<Sample<double, double>> samples;
};

// The read, or nothing when the reader refused the text.
std::optional<Read> ReadText(std::string_view text, size_t chunkBytes)
{
    try {
        const LegacyText read = ReadLegacyText(text, FUZZ_WAVEFORM, chunkBytes);
        Read result{read.header, std::vector<Sample<double, double>>(read.SampleCount())};
        read.CopySamplesTo(result.samples.data());
        return result;
    } catch (const CLegacyFileError&) {
        return std::nullopt;
    }
}

bool Same(const std::optional<Read>& a, const std::optional<Read>& b)
{
    if (!a || !b) return !a && !b;
    if (a->header != b->header || a->samples.size() != b->samples.size()) return false;
    for (size_t i = 0; i < a->samples.size(); ++i)
        if (a->samples[i].x != b->samples[i].x || a->samples[i].y != b->samples[i].y) return false;
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    const std::optional<Read> whole = ReadText(text, kLegacyChunkBytes);
    if (whole) {
        if (whole->header.size() > size || whole->samples.size() > lines) std::abort();
        for (const auto& sample : whole->samples)
            if (!std::isfinite(sample.x) || !std::isfinite(sample.y)) std::abort();
    }
    if (!Same(whole, ReadText(text, 1 + size % 61))) std::abort();
    return 0;
}
