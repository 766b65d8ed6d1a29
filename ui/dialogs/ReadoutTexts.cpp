/*
 * Builds the strings and field lists the readout dialogs show, and holds the count of live
 * readings. The live text takes its marks from the reading number and its value from the SI-prefix
 * formatter. The signal fields come from one table that pairs each quantity with its control for
 * input A and for input B; SignalValueText turns a single value into text separately.
 */
#include "ui/dialogs/ReadoutTexts.h"

#include <limits>

#include "engine/capture/ReadoutSignal.h"
#include "engine/settings/SiPrefix.h"
#include "ui/ResourceIds.h"

namespace dialogs {

int g_readoutCounter = 0;

namespace {

constexpr int kMarkCycle = 7;
constexpr int kLivePrecision = 6;
constexpr int kSignalPrecision = 15;

struct SignalQuantity {
    double SignalReadoutValues::*value;
    int inputAId;
    int inputBId;
    const char* unit;
};

// The member pointer lets one row serve both inputs. The order of the rows is the order of the
// fields within each input's half.
constexpr SignalQuantity kSignalQuantities[] = {
    {&SignalReadoutValues::period, IDC_SIGNAL_PERIOD_A, IDC_SIGNAL_PERIOD_B, "s"},
    {&SignalReadoutValues::pulseWidth, IDC_SIGNAL_PULSE_WIDTH_A, IDC_SIGNAL_PULSE_WIDTH_B, "s"},
    {&SignalReadoutValues::minimum, IDC_SIGNAL_MINIMUM_A, IDC_SIGNAL_MINIMUM_B, "V"},
    {&SignalReadoutValues::maximum, IDC_SIGNAL_MAXIMUM_A, IDC_SIGNAL_MAXIMUM_B, "V"},
    {&SignalReadoutValues::peakToPeak, IDC_SIGNAL_PEAK_TO_PEAK_A, IDC_SIGNAL_PEAK_TO_PEAK_B, "V"},
};
constexpr size_t kQuantityCount = std::size(kSignalQuantities);

}

std::string ReadoutMarks(int reading)
{
    // The second modulo keeps the count in 0 to 6 for negative readings too: -1 % 7 is -1, plus 7
    // is 6, and 6 % 7 stays 6, where a bare -1 would become a huge string length.
    const int count = ((reading % kMarkCycle) + kMarkCycle) % kMarkCycle;
    return std::string(static_cast<size_t>(count), '|');
}

std::string LiveReadoutText(int reading, double value, const std::string& unit)
{
    const std::string marks = ReadoutMarks(reading);
    const std::string shown = value == std::numeric_limits<double>::max()
                                  ? std::string("No data")
                                  : FormatWithSiPrefix(value, kLivePrecision, unit);
    return marks + " " + shown + " " + marks;
}

std::string SignalValueText(double value, const std::string& unit)
{
    if (value == SignalReadoutValues::kNotMeasured)
        return "No signal";
    return FormatWithSiPrefix(value, kSignalPrecision, unit);
}

std::array<SignalField, 10> SignalFields(const SignalReadoutValues& inputA, const SignalReadoutValues& inputB)
{
    static_assert(2 * kQuantityCount == 10);
    std::array<SignalField, 10> fields{};
    for (size_t i = 0; i < kQuantityCount; ++i) {
        const SignalQuantity& quantity = kSignalQuantities[i];
        fields[i] = {quantity.inputAId, inputA.*quantity.value, quantity.unit};
        // Input B's half starts after input A's five, so its period lands in fields[5] and its
        // peak-to-peak value in fields[9].
        fields[kQuantityCount + i] = {quantity.inputBId, inputB.*quantity.value, quantity.unit};
    }
    return fields;
}

}
