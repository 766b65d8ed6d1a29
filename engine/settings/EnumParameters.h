#pragma once
// Enumerations: the value is the key of one entry; each entry has a value text (stored in the files),
// a display text (shown) and an SCPI text (sent to the counter). CPOnOff is the two-entry switch.
#include <map>
#include <vector>

#include "engine/settings/ParameterTyped.h"

struct EnumEntry {
    unsigned key = 0;
    std::string value;
    std::string display;
    std::string scpi;
};

class CPEnum : public CParameterTyped<unsigned> {
public:
    CPEnum(unsigned id, const CString& name, unsigned defaultKey, const std::string& scpi);
    std::unique_ptr<CParameter> Clone() const override;

    // The first entry, in key order, whose display, value or SCPI text equals the text exactly; failing
    // that, the text read as a key.
    bool FromString(const std::string& text) override;
    // The value text of the current entry; empty when the key has none.
    std::string ToString() const override;
    // The display text of the current entry; empty when the key has none.
    std::string GetDisplayText() const override;
    // Header, a blank and the SCPI text of the current entry.
    std::string GetScpiCommand() const override;
    // "val", "enum" (the "|" list of texts; absent: one entry, "val") and "scpi_enum".
    bool ReadXml(const TiXmlElement& element) override;
    bool IsValid(const unsigned& key) const override;

    size_t GetEntryCount() const { return m_entries.size(); }
    // Empties the list, then copies every entry into it in key order.
    void GetEntries(std::vector<EnumEntry>& list) const;
    // The entry of the key, or null.
    const EnumEntry* FindEntry(unsigned key) const;
    // Inserts or replaces the entry of the key; value and default stay.
    void AddEntry(unsigned key, const std::string& value, const std::string& display, const std::string& scpi);
    // Replaces every entry with the items of the "|" lists (keys 0, 1, 2 ...; empty items are skipped),
    // selects the value text and makes it the default; false when the text selects no entry.
    bool SetEntriesFromLists(const std::string& valueText, const std::string& valueList, const std::string& scpiList);

private:
    std::map<unsigned, EnumEntry> m_entries;
};

class CPOnOff : public CPEnum {
public:
    // Entry 0: "0" / "Off" / "OFF"; entry 1: "1" / "On" / "ON".
    CPOnOff(unsigned id, const CString& name, unsigned defaultKey, const std::string& scpi);
    std::unique_ptr<CParameter> Clone() const override;
};
