#pragma once
// The values of a whole parameter set at one moment, to put back when the user cancels. Putting them back
// goes through each parameter with notification, so a set bound to the counter sends every restored value and
// its rules run again: a value that a rule or the counter changed in cascade comes back too, and the
// parameter objects stay the same ones (other threads may hold them).
#include <map>
#include <memory>

class CParameter;
class CSettingsBase;

namespace panels {

class SettingsSnapshot {
public:
    explicit SettingsSnapshot(const CSettingsBase& settings);
    ~SettingsSnapshot();

    // Every parameter whose value differs from the snapshot gets it back, in ascending id order, repeated
    // while a restored value changes one restored before it. False when some value could not be put back
    // (a parameter gone, or an entry no longer offered).
    bool Restore(CSettingsBase& settings) const;

private:
    std::map<int, std::unique_ptr<CParameter>> m_values;
};

}
