#pragma once
// A parameter set that records what its parameters tell it, with a hook to act inside a change's handling.
#include <functional>
#include <string>
#include <vector>

#include "engine/settings/SettingsTyped.h"

class RecordingSettings : public CSettingsTyped {
public:
    void OnBeforeChange(CParameter* parameter) override
    {
        Record("before", static_cast<int>(parameter->GetId()));
        CSettingsTyped::OnBeforeChange(parameter);
    }
    void OnParameterChanged(CParameter* parameter) override
    {
        Record("handled", static_cast<int>(parameter->GetId()));
        if (whileHandling)
            whileHandling(parameter);
    }
    void OnMasterChanged(int id) override { Record("master", id); }
    void QueryAndSetLimits(CParameter* parameter) override { Record("limits", static_cast<int>(parameter->GetId())); }

    std::vector<std::string> events;
    std::function<void(CParameter*)> whileHandling;

private:
    void Record(const char* what, int id) { events.push_back(std::string(what) + " " + std::to_string(id)); }
};
