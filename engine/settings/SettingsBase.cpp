/*
 * Stores parameters by id and runs the steps around a change. A parameter calls OnBeforeChange,
 * stores its value, then calls OnValueChanged, which runs the hooks a subclass may override. For
 * an edit that can be cancelled, switch backup mode on before the first change, then call
 * RestoreBackup to undo or switch the mode off to keep the changes.
 */
#include "engine/settings/SettingsBase.h"

#include <utility>
#include <vector>

CSettingsBase::CSettingsBase(const CSettingsBase& other)
{
    for (const auto& [id, parameter] : other.m_parameters)
        AddParameter(parameter->Clone());
}

CSettingsBase::~CSettingsBase() = default;

void CSettingsBase::ResetAll()
{
    // The ids are taken first: a subclass's change handling may replace parameters on the way.
    std::vector<int> ids;
    for (const auto& [id, parameter] : m_parameters)
        ids.push_back(id);
    for (int id : ids) {
        // Looked up again, because handling an earlier reset may have removed this id.
        if (CParameter* parameter = GetParameter(id))
            parameter->ResetToDefault();
    }
}

void CSettingsBase::OnBeforeChange(CParameter* parameter)
{
    if (m_backupActive && parameter) {
        const int id = static_cast<int>(parameter->GetId());
        // Later changes keep the first copy: when a value goes from 1 to 2 to 3, the backup still
        // holds 1.
        if (!m_backup.count(id))
            m_backup[id] = parameter->Clone();
    }
}

void CSettingsBase::OnValueChanged(CParameter* parameter, bool notify)
{
    // While 5 is being handled, its handler may set 7: m_busyId becomes 7 and then 5 again. If the
    // handler sets 5 itself, the call returns here with the value stored but no hook run.
    if (!parameter || static_cast<int>(parameter->GetId()) == m_busyId)
        return;
    const int id = static_cast<int>(parameter->GetId());
    // A change handled inside another one hands the busy id back when it is done, so the outer parameter
    // stays protected from being handled again.
    const int outerBusyId = std::exchange(m_busyId, id);
    OnParameterChanged(parameter);
    if (notify)
        OnMasterChanged(id);
    m_busyId = outerBusyId;
}

void CSettingsBase::OnParameterChanged(CParameter*)
{
}

void CSettingsBase::QueryAndSetLimits(CParameter*)
{
}

void CSettingsBase::OnMasterChanged(int)
{
}

void CSettingsBase::AddParameter(std::unique_ptr<CParameter> parameter)
{
    if (!parameter)
        return;
    parameter->SetOwner(this);
    const int id = static_cast<int>(parameter->GetId());
    // A previous parameter of this id is destroyed here, so pointers to it from GetParameter
    // become invalid.
    m_parameters[id] = std::move(parameter);
}

bool CSettingsBase::HasParameter(int id) const
{
    return m_parameters.count(id) != 0;
}

CParameter* CSettingsBase::GetParameter(int id) const
{
    const auto found = m_parameters.find(id);
    return found == m_parameters.end() ? nullptr : found->second.get();
}

CParameter* CSettingsBase::GetParameterOfType(unsigned type, int id) const
{
    CParameter* parameter = GetParameter(id);
    return parameter && parameter->GetType() == type ? parameter : nullptr;
}

void CSettingsBase::DeleteAll()
{
    m_parameters.clear();
}

void CSettingsBase::SetBackupMode(bool on)
{
    m_backupActive = on;
    if (!on)
        m_backup.clear();
}

void CSettingsBase::RestoreBackup()
{
    ParameterMap backup = std::move(m_backup);
    m_backup.clear();
    for (auto& [id, parameter] : backup) {
        // The clones carry no owner, so it is set before they replace the changed objects;
        // pointers to those objects become invalid.
        parameter->SetOwner(this);
        m_parameters[id] = std::move(parameter);
    }
}
