// Saving and loading a native document of 10^7 samples, each beside plain stdio moving the same bytes in
// the same run: the document's own cost is the header, the temporary file and its rename, and the checks.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/documents/CDocBase.h"
#include "engine/documents/tests/PlainDoc.h"
#include "framework/core/FilePath.h"
#include "testing/TempFolder.h"

namespace {

constexpr unsigned kSamples = 10'000'000;

const std::filesystem::path& BenchFolder()
{
    static const TempFolder folder;
    return folder.Path();
}

const std::filesystem::path& DocumentPath()
{
    static const std::filesystem::path path = BenchFolder() / "document.zl3";
    return path;
}

const std::filesystem::path& PlainPath()
{
    static const std::filesystem::path path = BenchFolder() / "plain.bin";
    return path;
}

// One document filled once: a carrier near 10 MHz sampled every microsecond.
PlainDoc& FilledDocument()
{
    static PlainDoc* doc = [] {
        auto* filled = new PlainDoc;
        for (unsigned i = 0; i < kSamples; ++i)
            filled->GetData()->Add(10e6 + (i % 1000) * 1e-3, i * 1e-6);
        filled->GetData()->SetName("Frequency");
        filled->GetData()->SetUnitX("s");
        filled->GetData()->SetUnitY("Hz");
        return filled;
    }();
    return *doc;
}

std::uintmax_t DocumentBytes()
{
    if (!std::filesystem::exists(DocumentPath()))
        FilledDocument().OnSaveDocument(fw::FromFsPath(DocumentPath()));
    return std::filesystem::file_size(DocumentPath());
}

void SaveDocument(benchmark::State& state)
{
    PlainDoc& doc = FilledDocument();
    const CString path = fw::FromFsPath(DocumentPath());
    for (auto _ : state) {
        if (!doc.OnSaveDocument(path))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * DocumentBytes()));
}

void WriteWithStdio(benchmark::State& state)
{
    const size_t bytes = DocumentBytes();
    const void* block = FilledDocument().GetData()->GetBuffer(IData::kWholeBuffer);
    for (auto _ : state) {
        std::FILE* file = std::fopen(PlainPath().c_str(), "wb");
        // The same bytes as the document: its samples, and as much again as its header line takes.
        const size_t sampleBytes = static_cast<size_t>(kSamples) * 16;
        std::fwrite(block, 1, sampleBytes, file);
        std::fwrite(block, 1, bytes - sampleBytes, file);
        std::fclose(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void LoadDocument(benchmark::State& state)
{
    const size_t bytes = DocumentBytes();
    const CString path = fw::FromFsPath(DocumentPath());
    for (auto _ : state) {
        PlainDoc doc;
        if (!doc.OnOpenDocument(path) || doc.GetData()->GetCount() != kSamples)
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// A fresh buffer each time, as loading needs memory for the samples it reads.
void ReadWithStdio(benchmark::State& state)
{
    const size_t bytes = DocumentBytes();
    for (auto _ : state) {
        std::unique_ptr<char[]> buffer(new char[bytes]);
        std::FILE* file = std::fopen(DocumentPath().c_str(), "rb");
        if (std::fread(buffer.get(), 1, bytes, file) != bytes)
            state.SkipWithError("read failed");
        std::fclose(file);
        benchmark::DoNotOptimize(buffer.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

}

BENCHMARK(SaveDocument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WriteWithStdio)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadDocument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadWithStdio)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
