/*
 * Holds the helpers shared by the instrument tests. Samples are turned into the byte layout of a
 * packed reply, from single number to record to block with header. The recording monitor notes its
 * calls and keeps a mode that tests can set or read back. The remaining functions fill, read and
 * empty the global settings, which stay in place until they are deleted.
 */
#include "engine/instruments/tests/InstrumentTestSupport.h"

#include <cstring>

#include "engine/settings/NumberParameters.h"
#include "engine/settings/ZelvaneIIISettings.h"

namespace {

void AppendBigEndian(std::string& out, uint64_t bits)
{
    // Starts with the top byte, so the result does not depend on the byte order of the machine.
    // The stamp 5000 is 0x1388 and comes out as six zero bytes followed by 0x13 and 0x88.
    for (int shift = 56; shift >= 0; shift -= 8)
        out += static_cast<char>((bits >> shift) & 0xFF);
}

}

std::string PackedRecord(double value, int64_t timestamp)
{
    uint64_t bits;
    // Copies the bit pattern of the double. A cast would convert the number and lose its fraction.
    std::memcpy(&bits, &value, sizeof bits);
    std::string record;
    AppendBigEndian(record, bits);
    AppendBigEndian(record, static_cast<uint64_t>(timestamp));
    return record;
}

std::string PackedRecords(const std::vector<PackedSample>& samples)
{
    std::string records;
    for (const PackedSample& sample : samples)
        records += PackedRecord(sample.value, sample.timestamp);
    return records;
}

std::string PackedBlockOf(const std::vector<PackedSample>& samples)
{
    const std::string records = PackedRecords(samples);
    const std::string length = std::to_string(records.size());
    // Two records are 32 bytes, the length text "32" has two digits, and so the block begins with
    // "#232".
    return "#" + std::to_string(length.size()) + length + records;
}

int RecordingMonitor::GetMode()
{
    calls.push_back("GetMode");
    return mode;
}

void RecordingMonitor::SetMode(int newMode)
{
    calls.push_back("SetMode(" + std::to_string(newMode) + ")");
    mode = newMode;
}

void DefineConnectionSettings(unsigned timeoutMs, unsigned checkSignalMode)
{
    g_settings.AddParameter(std::make_unique<CPUint>(GPIBtimeout, L"GPIBtimeout", timeoutMs, "ms", 1000,
                                                     4294967295u, ""));
    g_settings.AddParameter(std::make_unique<CPUint>(CheckSignalMode, L"CheckSignalMode", checkSignalMode, "",
                                                     0, 2, ""));
}

void ForgetGlobalSettings()
{
    g_settings.DeleteAll();
}

unsigned GlobalUint(int id)
{
    unsigned value = 0;
    g_settings.ExchangeUint(id, &value, false, false);
    return value;
}
