/*
 * Holds an instrument description as seven values and converts it to and from a line of text
 * joined by semicolons. Text and FromText share one field order, so a stored line can be read back
 * and matched against scanned descriptions with IsSameAs. SetFromIdentification fills the same
 * values from an instrument's reply.
 */
#include "engine/lib488/LinkInfo.h"

#include "engine/lib488/NoThrow.h"
#include "engine/lib488/TextUtil.h"
#include "framework/core/NumberText.h"

#include <climits>
#include <cstring>

namespace lib488 {

namespace {

// A std::string must not be built from or compared with a null pointer.
const char* OrEmpty(const char* text) { return text ? text : ""; }

// A kind field reads like atoi: leading digits count, anything else reads as 0.
int KindFromText(const std::string& field)
{
    // The range check comes before the cast: 4294967297 fits int64_t but not int, so it reads as 0
    // and not as a wrapped 1.
    int64_t value = 0;
    if (!numtext::ParseInt64(field, value) || value < INT_MIN || value > INT_MAX) return 0;
    return static_cast<int>(value);
}

}

CLinkInfo::CLinkInfo(const ILinkInfo& other)
    : m_driverKind(other.GetDriverKind()),
      m_interfaceKind(other.GetInterfaceKind()),
      m_identification(OrEmpty(other.GetIdentification())),
      m_manufacturer(OrEmpty(other.GetManufacturer())),
      m_model(OrEmpty(other.GetModel())),
      m_serialNumber(OrEmpty(other.GetSerialNumber())),
      m_firmwareVersion(OrEmpty(other.GetFirmwareVersion()))
{
}

std::string CLinkInfo::Text() const
{
    return numtext::FormatInt(m_driverKind) + ';' + numtext::FormatInt(m_interfaceKind) + ';' + m_identification + ';' +
           m_manufacturer + ';' + m_model + ';' + m_serialNumber + ';' + m_firmwareVersion;
}

bool CLinkInfo::ToText(char* buffer, unsigned size) const
{
    return NoThrow(false, [&] {
        const std::string text = Text();
        // size counts the terminator too: 20 characters need a size of 21, and a buffer that is
        // too small stays untouched.
        if (!buffer || text.size() >= size) return false;
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        return true;
    });
}

bool CLinkInfo::FromText(const char* text)
{
    return NoThrow(false, [&] {
        if (!text) return false;
        std::vector<std::string> fields = SplitText(text, ';');
        // Checked before the first assignment, so a text with the wrong number of fields leaves
        // the description as it was.
        if (fields.size() != 7) return false;
        m_driverKind = KindFromText(fields[0]);
        m_interfaceKind = KindFromText(fields[1]);
        m_identification = std::move(fields[2]);
        m_manufacturer = std::move(fields[3]);
        m_model = std::move(fields[4]);
        m_serialNumber = std::move(fields[5]);
        m_firmwareVersion = std::move(fields[6]);
        return true;
    });
}

// A bus address that a derived class adds plays no part in the comparison.
bool CLinkInfo::IsSameAs(const ILinkInfo* other) const
{
    return other && other->GetDriverKind() == m_driverKind && other->GetInterfaceKind() == m_interfaceKind &&
           m_identification == OrEmpty(other->GetIdentification()) &&
           m_manufacturer == OrEmpty(other->GetManufacturer()) && m_model == OrEmpty(other->GetModel()) &&
           m_serialNumber == OrEmpty(other->GetSerialNumber()) &&
           m_firmwareVersion == OrEmpty(other->GetFirmwareVersion());
}

// The reset comes before reply is read, so reply must not point into this object's own strings. It
// covers the base part alone, so a derived class keeps its address. For "A, B,7,1.0" the model
// becomes "B", while the identification keeps its inner blank.
void CLinkInfo::SetFromIdentification(const char* reply, int driverKind, int interfaceKind)
{
    *this = CLinkInfo();
    const std::vector<std::string> fields = SplitText(OrEmpty(reply), ',');
    if (fields.size() != 4) return;
    m_driverKind = driverKind;
    m_interfaceKind = interfaceKind;
    m_identification = TrimChars(OrEmpty(reply), " ");
    m_manufacturer = TrimChars(fields[0], " ");
    m_model = TrimChars(fields[1], " ");
    m_serialNumber = TrimChars(fields[2], " ");
    m_firmwareVersion = TrimChars(fields[3], " ");
}

}
