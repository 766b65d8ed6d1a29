#pragma once
// What the instrument tests share: packed blocks built byte by byte, a signal monitor that records what it is
// told, and the global settings the connection reads; the tests' temporary folder with them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/instruments/SignalMonitorControl.h"
#include "testing/TempFolder.h"

struct PackedSample {
    double value;
    int64_t timestamp;
};

// One 16-byte record, most significant byte first.
std::string PackedRecord(double value, int64_t timestamp);
std::string PackedRecords(const std::vector<PackedSample>& samples);
// A definite-length block with its true header: "#", the digit count, the length, the records.
std::string PackedBlockOf(const std::vector<PackedSample>& samples);

class RecordingMonitor final : public ISignalMonitorControl {
public:
    int mode = 0;
    std::vector<std::string> calls;

    int GetMode() override;
    void SetMode(int newMode) override;
    void ClearInputs() override { calls.push_back("ClearInputs"); }
    void AddInput(char input) override { calls.push_back(std::string("AddInput(") + input + ")"); }
    void StartThread() override { calls.push_back("StartThread"); }
    void StopThread() override { calls.push_back("StopThread"); }
};

// Defines the two global settings the connection uses, and removes every global setting afterwards.
void DefineConnectionSettings(unsigned timeoutMs, unsigned checkSignalMode);
void ForgetGlobalSettings();
unsigned GlobalUint(int id);
