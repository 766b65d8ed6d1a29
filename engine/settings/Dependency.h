#pragma once
// Enable/disable rules between parameters: a rule enables or disables its slave by comparing the display
// text of its master with a fixed text. The rules of a capture mode come from
// CaptureParametersDependencies.xml.
#include <map>
#include <set>
#include <string>
#include <vector>

class CSettingsBase;
class TiXmlDocument;
class TiXmlElement;

class CDependency {
public:
    CDependency(int masterId, int slaveId, const std::string& masterValue, const std::string& action);
    CDependency(const CDependency& other) = default;
    virtual ~CDependency() = default;

    // Enables the slave when the master's display text equals the master value and the action is
    // "enable", or differs from it and the action is "disable"; disables it otherwise. Nothing when the
    // set lacks either parameter.
    virtual void Evaluate(CSettingsBase& set) const;

    int GetMasterId() const { return m_masterId; }
    int GetSlaveId() const { return m_slaveId; }
    const std::string& GetMasterValue() const { return m_masterValue; }
    const std::string& GetAction() const { return m_action; }

private:
    int m_masterId;
    int m_slaveId;
    std::string m_masterValue;
    std::string m_action;
};

class DependencyTable {
public:
    DependencyTable() = default;
    // The same rules, acting on another set (the copy of the set the rules came with).
    DependencyTable(const DependencyTable& rules, CSettingsBase* set);
    DependencyTable(const DependencyTable&) = delete;
    DependencyTable& operator=(const DependencyTable&) = delete;

    // Removes every rule and names the set the rules act on.
    void Reset(CSettingsBase* set);
    // Appends the rules of one group: children "id<master>", each holding children "id<slave>" with the
    // attributes "MasterValue" and "Action".
    void ReadXml(const TiXmlElement& group);
    // Reads, each when present, the groups that apply to a mode of a model: the root's "Common", the
    // model's "Common" and the model's mode element. False when the root "Dependencies" is missing.
    bool ReadRules(const TiXmlDocument& document, const std::string& mode, const std::string& model);
    bool LoadRulesFile(const std::string& path, const std::string& mode, const std::string& model);

    // Evaluates the rules of one master, in the order they were read. A master whose rules are being
    // evaluated further up the same call chain is skipped, so a cycle of rules ends instead of recursing.
    void Apply(int masterId);
    // Every rule: masters in ascending id order.
    void ApplyAll();

    const std::map<int, std::vector<CDependency>>& GetRules() const { return m_rules; }

private:
    std::map<int, std::vector<CDependency>> m_rules;
    CSettingsBase* m_set = nullptr;
    std::set<int> m_evaluating;
};
