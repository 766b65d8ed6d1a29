/*
 * Reads rules from XML and lets the text of a master parameter switch its slaves on or off. Reset
 * empties the table and names the set, the reading functions append rules, and Apply or ApplyAll
 * then evaluates them against that set. Without a set, applying does nothing. Rules hold ids
 * instead of pointers, so the same rules can serve a copy of the set.
 */
#include "engine/settings/Dependency.h"

#include <tinyxml.h>

#include "engine/settings/Parameter.h"
#include "engine/settings/SettingsBase.h"
#include "engine/settings/ProgramXmlFiles.h"

CDependency::CDependency(int masterId, int slaveId, const std::string& masterValue, const std::string& action)
    : m_masterId(masterId), m_slaveId(slaveId), m_masterValue(masterValue), m_action(action)
{
}

void CDependency::Evaluate(CSettingsBase& set) const
{
    CParameter* master = set.GetParameter(m_masterId);
    CParameter* slave = set.GetParameter(m_slaveId);
    if (!master || !slave)
        return;
    // With the master value "On" and the action "enable", a master showing "On" enables the slave
    // and any other text disables it; "disable" reverses this. Any other action disables the slave
    // either way.
    const bool matches = master->GetDisplayText() == m_masterValue;
    slave->SetEnabled((matches && m_action == "enable") || (!matches && m_action == "disable"));
}

// The set of masters under evaluation starts empty, so a copy made during an evaluation skips
// nothing.
DependencyTable::DependencyTable(const DependencyTable& rules, CSettingsBase* set) : m_rules(rules.m_rules), m_set(set)
{
}

void DependencyTable::Reset(CSettingsBase* set)
{
    m_rules.clear();
    m_set = set;
}

void DependencyTable::ReadXml(const TiXmlElement& group)
{
    for (const TiXmlElement* master = group.FirstChildElement(); master; master = master->NextSiblingElement()) {
        unsigned masterId = 0;
        // An element whose name gives no id is passed over with all its children.
        if (!ParameterIdFromName(master->ValueStr(), masterId))
            continue;
        for (const TiXmlElement* slave = master->FirstChildElement(); slave; slave = slave->NextSiblingElement()) {
            unsigned slaveId = 0;
            const std::string* masterValue = XmlAttribute(*slave, "MasterValue");
            const std::string* action = XmlAttribute(*slave, "Action");
            // A rule lacking an attribute is dropped; one with an empty attribute text is kept.
            if (ParameterIdFromName(slave->ValueStr(), slaveId) && masterValue && action)
                m_rules[static_cast<int>(masterId)].emplace_back(static_cast<int>(masterId), static_cast<int>(slaveId),
                                                                 *masterValue, *action);
        }
    }
}

bool DependencyTable::ReadRules(const TiXmlDocument& document, const std::string& mode, const std::string& model)
{
    const TiXmlElement* root = document.FirstChildElement("Dependencies");
    if (!root)
        return false;
    // The groups are read from general to specific. Within one master the rules run in this order,
    // so for the same slave a mode's rule has the last word over a common one.
    if (const TiXmlElement* common = root->FirstChildElement("Common"))
        ReadXml(*common);
    if (const TiXmlElement* modelElement = root->FirstChildElement(model)) {
        if (const TiXmlElement* common = modelElement->FirstChildElement("Common"))
            ReadXml(*common);
        if (const TiXmlElement* modeElement = modelElement->FirstChildElement(mode))
            ReadXml(*modeElement);
    }
    return true;
}

bool DependencyTable::LoadRulesFile(const std::string& path, const std::string& mode, const std::string& model)
{
    TiXmlDocument document;
    return LoadSuppliedXmlFile(path, document, XmlEncoding::Legacy) && ReadRules(document, mode, model);
}

void DependencyTable::Apply(int masterId)
{
    const auto found = m_rules.find(masterId);
    // The insert must stay last: it marks the master as busy, and a return for another reason
    // after it would leave the mark behind and block later calls.
    if (!m_set || found == m_rules.end() || !m_evaluating.insert(masterId).second)
        return;
    // A copy, since evaluating a rule runs the set's handling, which may come back into this table.
    const std::vector<CDependency> rules = found->second;
    for (const CDependency& rule : rules)
        rule.Evaluate(*m_set);
    m_evaluating.erase(masterId);
}

void DependencyTable::ApplyAll()
{
    // The ids are gathered first, since Apply may change the map and invalidate an iterator over
    // it. Apply looks each id up again.
    std::vector<int> masters;
    for (const auto& [masterId, rules] : m_rules)
        masters.push_back(masterId);
    for (int masterId : masters)
        Apply(masterId);
}
