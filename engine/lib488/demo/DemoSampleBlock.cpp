/*
 * Builds definite-length blocks: the header is written first from the known data length, then the
 * big-endian fields are appended, with sample stamps from one process-wide counter that runs on
 * from block to block.
 */
#include "engine/lib488/demo/DemoSampleBlock.h"

#include "framework/core/NumberText.h"

#include <atomic>
#include <bit>

namespace {
std::atomic<int64_t> g_demoTimeCounter{0};
}

// fetch_add returns the value before the step, so step is added again; being atomic, it gives
// parallel calls with a positive step different stamps.
int64_t NextDemoTimeStamp(int64_t step) { return g_demoTimeCounter.fetch_add(step) + step; }

std::string DefiniteBlockHeader(size_t length)
{
    const std::string digits = numtext::FormatUint(length);
    return '#' + numtext::FormatUint(digits.size()) + digits;
}

void AppendBigEndian(std::string& out, uint64_t bits)
{
    for (int shift = 56; shift >= 0; shift -= 8) out += static_cast<char>((bits >> shift) & 0xFF);
}

void AppendPackedRecord(std::string& out, double value, int64_t timeStampPs)
{
    AppendBigEndian(out, std::bit_cast<uint64_t>(value));
    AppendBigEndian(out, static_cast<uint64_t>(timeStampPs));
}

std::string PackedValueBlock(double value)
{
    std::string block = DefiniteBlockHeader(sizeof value);
    AppendBigEndian(block, std::bit_cast<uint64_t>(value));
    return block;
}

size_t DemoRecordsFitting(size_t capacity)
{
    size_t count = capacity / kDemoRecordSize;
    // The header takes room too: 16 bytes hold one record's data, but "#216" makes it 20, so the
    // count drops to 0.
    while (count > 0 && DefiniteBlockHeader(count * kDemoRecordSize).size() + count * kDemoRecordSize > capacity)
        --count;
    return count;
}

std::string BuildDemoSampleBlock(size_t count, CDemoSignalModel& model, DemoFunction function)
{
    std::string block = DefiniteBlockHeader(count * kDemoRecordSize);
    block.reserve(block.size() + count * kDemoRecordSize);
    for (size_t i = 0; i < count; ++i) {
        const int64_t stamp = NextDemoTimeStamp();
        AppendPackedRecord(block, model.Next(function, stamp), stamp);
    }
    return block;
}
