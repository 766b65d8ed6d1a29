#pragma once
// The counter's packed result blocks: an IEEE 488.2 definite-length block, '#', one digit d, d decimal
// digits of the data length, then one 16-byte record per sample (an IEEE 754 double value and a signed
// 64-bit time stamp in ticks of the time resolution, both most significant byte first).
#include <cstdint>

#include "engine/instruments/SampleProcessor.h"

class IData;

constexpr unsigned kPackedRecordSize = 16;

// Where the data of a block lies within the bytes received.
struct BlockHeader {
    unsigned headerLength = 0;  // '#', the digit and the length digits
    // The data bytes that follow the header and really arrived: the declared length, cut to what was
    // received (a digit 0 declares no length; the data then runs to the end).
    unsigned dataLength = 0;
};

// Reads the header of a block of length received bytes. False, with the header left empty, for anything
// that is not a whole block header: too short for it, no '#', a digit that is none, length digits that
// are not decimal digits.
bool ParseBlockHeader(const char* data, unsigned length, BlockHeader& header);

// Copies count bytes in reverse order: the counter sends most significant byte first.
void ReverseBytes(void* target, const void* source, unsigned count);

// Stores one decoded sample in the target series at its elapsed time since the first sample, which the
// first sample of an empty series sets; the capture, when given, sees the sample first. A value that is
// NaN or infinite, as read or as the capture left it, is dropped (false).
bool AddDecodedSample(int64_t& firstTimestamp, double value, int64_t timestamp, IData& target,
                      ISampleProcessor* capture);

// Decodes every whole record of the block into the target series; a trailing partial record and a final
// line feed are ignored. Returns the number of samples added: 0 for anything that is no block.
int DecodePackedBlock(const char* data, unsigned length, int64_t& firstTimestamp, IData* target,
                      ISampleProcessor* capture);
