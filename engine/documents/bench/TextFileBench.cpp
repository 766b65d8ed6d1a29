// The semicolon-separated export and the legacy import of 10^7 samples, each beside the plain work it is
// measured against in the same run: std::to_chars of the same numbers into one buffer and one write, and
// reading the legacy file's bytes.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/documents/CDocBase.h"
#include "engine/documents/tests/PlainDoc.h"
#include "framework/core/FilePath.h"
#include "testing/TempFolder.h"

namespace {

constexpr unsigned kSamples = 10'000'000;

// The folder object is built on the first call and lives until the process exits, so all
// benchmarks share one place and the legacy file is written once.
const std::filesystem::path& BenchFolder()
{
    static const TempFolder folder;
    return folder.Path();
}

// A carrier near 10 MHz sampled every microsecond, filled once.
PlainDoc& FilledDocument()
{
    // The first caller fills the document and later ones reuse it. Each benchmark fetches it
    // before its timed loop, so the filling is not measured.
    static PlainDoc* doc = [] {
        auto* filled = new PlainDoc;
        // Values repeat every 1000 samples, from 10000000 up to 10000001.233332433, so most of
        // them need the full 15 digits when printed.
        for (unsigned i = 0; i < kSamples; ++i)
            filled->GetData()->Add(10e6 + (i % 1000) * 1.234567e-3, i * 1e-6);
        filled->GetData()->SetName("Frequency");
        return filled;
    }();
    return *doc;
}

void ExportCsv(benchmark::State& state)
{
    PlainDoc& doc = FilledDocument();
    const CString path = fw::FromFsPath(BenchFolder() / "export.csv");
    for (auto _ : state)
        if (!doc.ExportCsv(path))
            state.SkipWithError("export failed");
    // The product needs 64 bits: 215 iterations of 10^7 samples already pass the signed 32-bit
    // limit.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSamples);
}

void ToCharsAndOneWrite(benchmark::State& state)
{
    IData& series = *FilledDocument().GetData();
    const std::string path = (BenchFolder() / "plain.csv").string();
    for (auto _ : state) {
        // A double printed with 15 digits takes at most 22 characters, as in a negative one with a
        // three-digit exponent. Two of them and five separators make 49, so 72 bytes a sample
        // leave room for the separators, which are written without a bounds check.
        std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(kSamples) * 72]);
        char* out = buffer.get();
        char* const end = out + static_cast<size_t>(kSamples) * 72;
        for (unsigned i = 0; i < kSamples; ++i) {
            out = std::to_chars(out, end, series.GetX(i), std::chars_format::general, 15).ptr;
            *out++ = ';';
            *out++ = ' ';
            out = std::to_chars(out, end, series.GetY(i), std::chars_format::general, 15).ptr;
            *out++ = ';';
            *out++ = '\r';
            *out++ = '\n';
        }
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(buffer.get(), 1, static_cast<size_t>(out - buffer.get()), file);
        std::fclose(file);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSamples);
}

// The legacy file: two comment lines, then "x y" per sample.
const std::filesystem::path& LegacyPath()
{
    // The initializer runs once, on the first call, which both legacy benchmarks make before their
    // loops; writing the file therefore stays out of the timings.
    static const std::filesystem::path path = [] {
        const auto file = BenchFolder() / "run.ssd";
        if (!std::filesystem::exists(file)) {
            std::FILE* out = std::fopen(file.string().c_str(), "wb");
            std::fputs("# bench A\n# gate 1 us\n", out);
            IData& series = *FilledDocument().GetData();
            // Each number is at most 22 characters, so a line needs 46 bytes with its space and
            // newline.
            char line[80];
            for (unsigned i = 0; i < kSamples; ++i) {
                char* end = std::to_chars(line, line + 40, series.GetX(i), std::chars_format::general, 15).ptr;
                *end++ = ' ';
                end = std::to_chars(end, line + 78, series.GetY(i), std::chars_format::general, 15).ptr;
                *end++ = '\n';
                std::fwrite(line, 1, static_cast<size_t>(end - line), out);
            }
            std::fclose(out);
        }
        return file;
    }();
    return path;
}

void ImportLegacy(benchmark::State& state)
{
    const CString path = fw::FromFsPath(LegacyPath());
    for (auto _ : state) {
        // A new document for each pass keeps samples from piling up; making and destroying it is
        // part of the time.
        PlainDoc doc;
        if (!doc.OnOpenDocument(path) || doc.GetData()->GetCount() != kSamples)
            state.SkipWithError("import failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(LegacyPath())));
}

void ReadLegacyBytes(benchmark::State& state)
{
    const size_t bytes = std::filesystem::file_size(LegacyPath());
    for (auto _ : state) {
        std::unique_ptr<char[]> buffer(new char[bytes]);
        std::FILE* file = std::fopen(LegacyPath().string().c_str(), "rb");
        if (std::fread(buffer.get(), 1, bytes, file) != bytes)
            state.SkipWithError("read failed");
        std::fclose(file);
        // Nothing else uses the bytes read, so this keeps the compiler from treating the buffer as
        // unused.
        benchmark::DoNotOptimize(buffer.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

}

// Wall-clock time is reported because waiting for the disk does not count as CPU time.
BENCHMARK(ExportCsv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ToCharsAndOneWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ImportLegacy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadLegacyBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
