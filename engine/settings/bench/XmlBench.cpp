// Reading XML text against its size: text the reader accepts costs a few linear passes, and an element with
// tens of thousands of attributes (quadratic for the parser) is refused in one.
#include <benchmark/benchmark.h>

#include <tinyxml.h>

#include <string>

#include "engine/settings/XmlFile.h"

namespace {

std::string Attributes(size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"1\"";
    return text;
}

void SetBytes(benchmark::State& state, const std::string& text)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// One element with state.range(0) attributes: refused, in time proportional to the text.
void BM_RefuseWideElement(benchmark::State& state)
{
    const std::string text =
        "<FileDescription><Data" + Attributes(static_cast<size_t>(state.range(0))) + "/></FileDescription>";
    for (auto _ : state) {
        TiXmlDocument document;
        benchmark::DoNotOptimize(ParseXmlText(text, document, XmlEncoding::Utf8));
    }
    SetBytes(state, text);
}
BENCHMARK(BM_RefuseWideElement)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

// The most the reader accepts per element, in as many elements as a file may hold: the parsing time grows
// with the element count alone.
void BM_ParseWidestAcceptedElements(benchmark::State& state)
{
    const std::string element = "<id1" + Attributes(kMaxXmlAttributes) + "/>";
    std::string text = "<Settings>";
    for (int64_t i = 0; i < state.range(0); ++i)
        text += element;
    text += "</Settings>";
    for (auto _ : state) {
        TiXmlDocument document;
        benchmark::DoNotOptimize(ParseXmlText(text, document, XmlEncoding::Legacy));
    }
    SetBytes(state, text);
}
BENCHMARK(BM_ParseWidestAcceptedElements)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
