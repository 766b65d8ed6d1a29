// Any bytes as a legacy text data file, read as pairs (".ssd", ".rsd") or as waveform lines (".wad") as
// FUZZ_WAVEFORM says: the reader must give finite samples, no more than the text has lines, and a header no
// longer than the text, or fail with its own error; never crash or hang.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/documents/LegacyText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    try {
        const LegacyText read = ReadLegacyText(text, FUZZ_WAVEFORM);
        if (read.header.size() > size || read.SampleCount() > lines) std::abort();
        for (const auto& run : read.runs)
            for (const auto& sample : run)
                if (!std::isfinite(sample.x) || !std::isfinite(sample.y)) std::abort();
    } catch (const CLegacyFileError&) {
    }
    return 0;
}
