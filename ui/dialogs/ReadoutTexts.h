#pragma once
// What the readout dialogs write into their fields: the live value framed by marks that show readings
// arriving, and the ten signal parameters of inputs A and B.
#include <array>
#include <string>

struct SignalReadoutValues;

namespace dialogs {

// Every reading the live readout has shown since the program started; never reset.
extern int g_readoutCounter;

// The marks beside the value: "|" repeated (reading modulo 7) times, so they grow from none to six and start
// again at every seventh reading.
std::string ReadoutMarks(int reading);
// The live readout's text for the reading'th value: marks, the value with six significant digits and the unit
// ("No data" for the largest double, which means the counter gave none), marks again.
std::string LiveReadoutText(int reading, double value, const std::string& unit);

// A signal parameter: "No signal" when not measured, else the value with fifteen significant digits.
std::string SignalValueText(double value, const std::string& unit);

struct SignalField {
    int controlId;
    double value;
    const char* unit;
};
// The ten fields of the signal readout, input A's five and then input B's, each quantity in its own unit.
std::array<SignalField, 10> SignalFields(const SignalReadoutValues& inputA, const SignalReadoutValues& inputB);

}
