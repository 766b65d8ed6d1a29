#pragma once
// The packed result blocks of the simulated counter: an IEEE 488.2 definite-length block ("#", the number
// of length digits, the data length) of 16-byte records, each an 8-byte IEEE double value and an 8-byte
// signed time stamp in picoseconds, both most significant byte first.
#include "engine/lib488/demo/DemoSignalModel.h"

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int64_t kDemoTimeStepPs = 10000;  // 10 ns between generated samples
constexpr size_t kDemoRecordSize = 16;
constexpr size_t kDemoMaxBlockRecords = 100000;

// The process-wide time counter of generated samples: 0 at start, never reset. Each call advances it by
// step and returns the new value.
int64_t NextDemoTimeStamp(int64_t step = kDemoTimeStepPs);

// "#<number of digits><length>" for a block of length data bytes.
std::string DefiniteBlockHeader(size_t length);
void AppendBigEndian(std::string& out, uint64_t bits);
void AppendPackedRecord(std::string& out, double value, int64_t timeStampPs);
// One value as a block of its 8 bytes: "#18" and the double, most significant byte first.
std::string PackedValueBlock(double value);
// The most records whose block, header included, fits into capacity bytes.
size_t DemoRecordsFitting(size_t capacity);

// A block of count samples of function, taken from the model at the next time stamps of the counter.
std::string BuildDemoSampleBlock(size_t count, CDemoSignalModel& model, DemoFunction function);
