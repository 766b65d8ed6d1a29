/*
 * Keeps a key as the value and looks it up in a map of entries to get the stored, shown or sent
 * text. FromString goes the other way, from text to key. Lists read from XML replace the entries
 * first and then select through FromString, so the entries must be in place before a value text
 * can be chosen.
 */
#include "engine/settings/EnumParameters.h"

#include "engine/settings/ValueText.h"
#include "engine/settings/XmlFile.h"

namespace {

// The items of a "|" list; empty items (consecutive, leading or trailing separators) are skipped.
std::vector<std::string> SplitList(const std::string& list)
{
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find('|', start);
        if (end == std::string::npos)
            end = list.size();
        if (end > start)
            items.push_back(list.substr(start, end - start));
        // After the last item, end is the size of the list, so start moves beyond it and the loop
        // stops: "a||b" gives the starts 0, 2, 3 and 5.
        start = end + 1;
    }
    return items;
}

}

CPEnum::CPEnum(unsigned id, const CString& name, unsigned defaultKey, const std::string& scpi)
    : CParameterTyped<unsigned>(id, name, ParamTypeEnum, defaultKey, scpi)
{
}

std::unique_ptr<CParameter> CPEnum::Clone() const
{
    return std::unique_ptr<CParameter>(new CPEnum(*this));
}

bool CPEnum::FromString(const std::string& text)
{
    for (const auto& [key, entry] : m_entries) {
        // Entry texts take precedence over keys: with the entries "1" and "0" under the keys 0 and
        // 1, the text "1" selects key 0.
        if (entry.display == text || entry.value == text || entry.scpi == text)
            return SetValue(key, true);
    }
    return CParameterTyped<unsigned>::FromString(text);
}

std::string CPEnum::ToString() const
{
    const EnumEntry* entry = FindEntry(GetValue());
    return entry ? entry->value : std::string();
}

std::string CPEnum::GetDisplayText() const
{
    const EnumEntry* entry = FindEntry(GetValue());
    return entry ? entry->display : std::string();
}

std::string CPEnum::GetScpiCommand() const
{
    const EnumEntry* entry = FindEntry(GetValue());
    // Without an entry, the header and the blank remain.
    return GetScpi() + " " + (entry ? entry->scpi : std::string());
}

bool CPEnum::ReadXml(const TiXmlElement& element)
{
    const std::string* value = XmlAttribute(element, "val");
    if (!value)
        return false;
    const std::string* list = XmlAttribute(element, "enum");
    const std::string* scpiList = XmlAttribute(element, "scpi_enum");
    // A lone val="10" yields one entry, key 0, with "10" as both value and display text.
    if (SetEntriesFromLists(*value, list ? *list : *value, scpiList ? *scpiList : std::string()))
        return true;
    // The writer gives val="" for a key without an entry; such an element describes an enumeration with
    // no entries (a saved input list the counter did not fill), which comes back as it was.
    return value->empty() && m_entries.empty();
}

bool CPEnum::IsValid(const unsigned& key) const
{
    // Validity means that an entry exists, so keys may have gaps and an empty enumeration accepts
    // none.
    return m_entries.count(key) != 0;
}

void CPEnum::GetEntries(std::vector<EnumEntry>& list) const
{
    list.clear();
    for (const auto& [key, entry] : m_entries)
        list.push_back(entry);
}

const EnumEntry* CPEnum::FindEntry(unsigned key) const
{
    // The pointer leads into the map. Adding other keys leaves it usable; SetEntriesFromLists
    // clears the map and ends its life.
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second;
}

void CPEnum::AddEntry(unsigned key, const std::string& value, const std::string& display, const std::string& scpi)
{
    m_entries[key] = EnumEntry{key, value, display, scpi};
}

bool CPEnum::SetEntriesFromLists(const std::string& valueText, const std::string& valueList, const std::string& scpiList)
{
    const std::vector<std::string> values = SplitList(valueList);
    const std::vector<std::string> scpis = SplitList(scpiList);
    m_entries.clear();
    // Value and display text are the same here. If the SCPI list is shorter, the remaining entries
    // get an empty SCPI text.
    for (unsigned key = 0; key < values.size(); ++key)
        AddEntry(key, values[key], values[key], key < scpis.size() ? scpis[key] : std::string());
    // The old entries are already gone when this fails; ReadXml relies on that when it tests for
    // an empty map. With the list "On|Off", the text "Off" selects key 1.
    if (!FromString(valueText))
        return false;
    SetDefault(GetValue());
    return true;
}

CPOnOff::CPOnOff(unsigned id, const CString& name, unsigned defaultKey, const std::string& scpi)
    : CPEnum(id, name, defaultKey, scpi)
{
    AddEntry(0, "0", "Off", "OFF");
    AddEntry(1, "1", "On", "ON");
}

// Needs its own override, since the inherited one would return a plain CPEnum.
std::unique_ptr<CParameter> CPOnOff::Clone() const
{
    return std::unique_ptr<CParameter>(new CPOnOff(*this));
}
