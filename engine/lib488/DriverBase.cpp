/*
 * Loads a driver library, reads its version strings while the file path is known, and owns the one
 * string behind all status texts.
 */
#include "engine/lib488/DriverBase.h"

namespace lib488 {

DriverBase::DriverBase(const std::string& libraryName)
{
    m_loaded = m_library.Load(libraryName);
    if (!m_loaded) return;
    const std::string file = m_library.Path();
    m_companyName = os::FileVersionString(file, "CompanyName");
    m_productName = os::FileVersionString(file, "ProductName");
    m_fileVersion = os::FileVersionString(file, "FileVersion");
}

void* DriverBase::Symbol(const char* name) const
{
    // Tests the library and not m_loaded, so lookups continue after a required symbol was missing.
    return m_library.IsLoaded() ? m_library.Symbol(name) : nullptr;
}

const char* DriverBase::KeepStatusText(std::string text)
{
    m_statusText = std::move(text);
    return m_statusText.c_str();
}

const char* DriverBase::JoinBitTexts(unsigned code, std::initializer_list<BitText> table)
{
    std::string text;
    for (const BitText& entry : table) {
        // Skipped bits add no separator either.
        if ((code & entry.bit) == 0) continue;
        if (!text.empty()) text += " + ";
        text += entry.text;
    }
    return KeepStatusText(std::move(text));
}

}
