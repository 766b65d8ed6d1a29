/*
 * Turns the bytes of a result block into samples of a series. DecodePackedBlock finds the data
 * through ParseBlockHeader, steps through it record by record and passes each value and stamp to
 * AddDecodedSample, which makes the stamp relative, lets the capture change the value and stores
 * it. The caller keeps the first time stamp, so a series can go on over several blocks.
 */
#include "engine/instruments/PackedBlock.h"

#include <algorithm>
#include <cmath>

#include "engine/data/IData.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reversing gives the right value on a little-endian host. The bytewise copy also lets a record
// start at any address, as the header length varies.
template <typename T>
T ReadBigEndian(const char* bytes)
{
    static_assert(sizeof(T) == 8);
    T value;
    ReverseBytes(&value, bytes, sizeof value);
    return value;
}

}

bool ParseBlockHeader(const char* data, unsigned length, BlockHeader& header)
{
    header = BlockHeader();
    if (!data || length < 2 || data[0] != '#' || !IsDigit(data[1]))
        return false;
    const unsigned digits = static_cast<unsigned>(data[1] - '0');
    const unsigned headerLength = 2 + digits;
    if (headerLength > length)
        return false;
    const unsigned received = length - headerLength;
    if (digits == 0) {
        header = {headerLength, received};
        return true;
    }
    unsigned declared = 0;  // at most nine digits: fits
    for (unsigned i = 2; i < headerLength; ++i) {
        if (!IsDigit(data[i]))
            return false;
        declared = declared * 10 + static_cast<unsigned>(data[i] - '0');
    }
    // "#3048" and 49 more bytes give a header of 5 and 48 data bytes, three records; with only 40
    // bytes after the header the data length is 40, two records.
    header = {headerLength, std::min(declared, received)};
    return true;
}

// The ranges must not overlap: reversing in place would overwrite bytes before they are read.
void ReverseBytes(void* target, const void* source, unsigned count)
{
    auto* out = static_cast<unsigned char*>(target);
    const auto* in = static_cast<const unsigned char*>(source);
    for (unsigned i = 0; i < count; ++i)
        out[i] = in[count - 1 - i];
}

bool AddDecodedSample(int64_t& firstTimestamp, double value, int64_t timestamp, IData& target,
                      ISampleProcessor* capture)
{
    if (!std::isfinite(value))
        return false;
    // The series' count marks the start, so if the capture drops the first sample, the next one
    // sets the stamp anew. Stamps 1000 and 1500 are stored as 0 and 500.
    if (target.GetCount() == 0)
        firstTimestamp = timestamp;
    // Wrapping arithmetic: a stamp far from the first one must not be undefined behaviour.
    const int64_t elapsed =
        static_cast<int64_t>(static_cast<uint64_t>(timestamp) - static_cast<uint64_t>(firstTimestamp));
    if (capture) {
        capture->ProcessSample(elapsed, &value);
        // A capture that can make nothing of the sample leaves no NaN in the series.
        if (!std::isfinite(value))
            return false;
    }
    target.AddTimestamped(value, elapsed);
    return true;
}

int DecodePackedBlock(const char* data, unsigned length, int64_t& firstTimestamp, IData* target,
                      ISampleProcessor* capture)
{
    BlockHeader header;
    if (!target || !ParseBlockHeader(data, length, header))
        return 0;
    const char* record = data + header.headerLength;
    const unsigned records = header.dataLength / kPackedRecordSize;
    int added = 0;
    for (unsigned i = 0; i < records; ++i, record += kPackedRecordSize) {
        const double value = ReadBigEndian<double>(record);
        const int64_t timestamp = ReadBigEndian<int64_t>(record + 8);
        if (AddDecodedSample(firstTimestamp, value, timestamp, *target, capture))
            ++added;
    }
    return added;
}
