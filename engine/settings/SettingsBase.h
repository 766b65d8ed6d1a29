#pragma once
// A set of typed parameters addressed by id. The set owns them and is the one place where a change of any
// of them is observed: it keeps backups while a dialog may still cancel, keeps a parameter's own change
// handling from running again inside itself, and gives subclasses their hooks.
#include <map>
#include <memory>

#include "engine/settings/Parameter.h"

class CSettingsBase {
public:
    using ParameterMap = std::map<int, std::unique_ptr<CParameter>>;

    CSettingsBase() = default;
    // Clones of every parameter, adopted by the new set; backup mode off, no backups.
    CSettingsBase(const CSettingsBase& other);
    CSettingsBase& operator=(const CSettingsBase&) = delete;
    virtual ~CSettingsBase();

    // Every parameter back to its default, in ascending id order.
    virtual void ResetAll();
    // While backup mode is on, keeps the state of a parameter before its first change.
    virtual void OnBeforeChange(CParameter* parameter);
    // Called by a parameter after it stored a new value: runs OnParameterChanged and, when notify is set,
    // OnMasterChanged, unless the change is one of the parameter whose change is being handled.
    virtual void OnValueChanged(CParameter* parameter, bool notify);
    virtual void OnParameterChanged(CParameter* parameter);
    virtual void QueryAndSetLimits(CParameter* parameter);
    virtual void OnMasterChanged(int id);

    // Adopts the parameter, replacing (and deleting) one of the same id.
    void AddParameter(std::unique_ptr<CParameter> parameter);
    bool HasParameter(int id) const;
    CParameter* GetParameter(int id) const;
    // The parameter when it exists and has the type code, else null.
    CParameter* GetParameterOfType(unsigned type, int id) const;
    // Every parameter, in ascending id order.
    const ParameterMap& GetParameters() const { return m_parameters; }
    void DeleteAll();

    // Switching it off forgets the backups, so the changes stay.
    void SetBackupMode(bool on);
    // Puts every backed-up state back in place of its parameter, without notifying anyone.
    void RestoreBackup();

private:
    ParameterMap m_backup;
    bool m_backupActive = false;
    int m_busyId = -1;
    ParameterMap m_parameters;
};
