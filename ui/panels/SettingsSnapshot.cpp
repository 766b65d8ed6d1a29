#include "ui/panels/SettingsSnapshot.h"

#include <string>

#include "engine/settings/ParameterTyped.h"
#include "engine/settings/SettingsBase.h"

namespace panels {
namespace {

// The typed value of the saved parameter back into the live one when they differ: true when they agree
// afterwards.
template <class T>
bool RestoreTyped(const CParameter& saved, CParameter& live, bool& changed)
{
    const auto* from = dynamic_cast<const CParameterTyped<T>*>(&saved);
    auto* to = dynamic_cast<CParameterTyped<T>*>(&live);
    if (!from || !to)
        return false;
    if (to->GetValue() == from->GetValue())
        return true;
    changed = true;
    return to->SetValue(from->GetValue(), true) && to->GetValue() == from->GetValue();
}

// An enumeration comes back by its value text: its entries may have been rebuilt since (the inputs follow the
// function), so the same key can stand for another entry.
bool RestoreEnum(const CParameter& saved, CParameter& live, bool& changed)
{
    const std::string text = saved.ToString();
    if (live.ToString() == text)
        return true;
    changed = true;
    return live.FromString(text) && live.ToString() == text;
}

bool RestoreOne(const CParameter& saved, CParameter& live, bool& changed)
{
    if (live.GetType() == ParamTypeEnum)
        return RestoreEnum(saved, live, changed);
    return RestoreTyped<unsigned>(saved, live, changed) || RestoreTyped<int>(saved, live, changed) ||
           RestoreTyped<double>(saved, live, changed) || RestoreTyped<std::string>(saved, live, changed);
}

// Enough rounds for a restored master to settle its slaves, while a set whose rules fight each other ends.
constexpr int kMaxRounds = 4;

}

SettingsSnapshot::SettingsSnapshot(const CSettingsBase& settings)
{
    for (const auto& [id, parameter] : settings.GetParameters())
        m_values[id] = parameter->Clone();
}

SettingsSnapshot::~SettingsSnapshot() = default;

bool SettingsSnapshot::Restore(CSettingsBase& settings) const
{
    for (int round = 0; round < kMaxRounds; ++round) {
        bool changed = false;
        bool allAgree = true;
        for (const auto& [id, saved] : m_values) {
            CParameter* live = settings.GetParameter(id);
            if (!live || !RestoreOne(*saved, *live, changed))
                allAgree = false;
        }
        // A round that had nothing left to change found every value as it was (or one that cannot come back).
        if (!changed)
            return allAgree;
    }
    return false;
}

}
