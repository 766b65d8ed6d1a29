/*
 * Turns the ids of modes, commands, settings and capture parameters into names in two steps: a
 * fixed table gives a text id, and the global table of the loaded language gives the text. Loading
 * parses the XML file and replaces the whole global table, so texts of two languages never mix. It
 * has to come before the names are asked for.
 */
#include "engine/settings/LangStrings.h"

#include <tinyxml.h>

#include "engine/appservices/AppServices.h"
#include "engine/os/CodePage.h"
#include "engine/settings/TextConversion.h"
#include "engine/settings/ValueText.h"
#include "engine/settings/XmlFile.h"

std::map<int, CString> g_langStrings;

namespace {

// Several ids may lead to the same text id.
struct IdToText {
    int id;
    int textId;
};

constexpr IdToText kModeTexts[] = {
    {0, 0}, {1, 121}, {2, 106}, {5, 10}, {6, 60}, {7, 61}, {8, 72}, {9, 250},
};

// Command 32820 and mode 9 both use text 250, so changing that text changes both names.
constexpr IdToText kCommandTexts[] = {
    {32811, 80}, {32812, 82}, {32813, 81}, {32814, 83}, {32815, 84}, {32816, 85},
    {32817, 86}, {32818, 87}, {32819, 88}, {32820, 250}, {32821, 89},
};

constexpr IdToText kSettingTexts[] = {
    {0, 130}, {2, 132}, {3, 133}, {4, 136}, {5, 134}, {6, 135}, {50, 221}, {51, 222}, {52, 231}, {53, 240},
    {54, 232}, {55, 233}, {56, 234}, {57, 235}, {58, 236}, {59, 237}, {60, 238}, {61, 239}, {62, 241}, {100, 260},
};

// Ids 100 to 106 have the same texts as 200 to 206, but 107 and 108 pair with 208 and 209. The
// second group therefore cannot be derived by adding 100.
constexpr IdToText kCaptureParamTexts[] = {
    {1, 20}, {2, 30}, {6, 22},
    {100, 23}, {101, 24}, {102, 25}, {103, 26}, {104, 27}, {105, 29}, {106, 28}, {107, 31}, {108, 32},
    {200, 23}, {201, 24}, {202, 25}, {203, 26}, {204, 27}, {205, 29}, {206, 28}, {208, 31}, {209, 32},
    {300, 40}, {301, 41}, {302, 42}, {303, 43}, {304, 43}, {305, 40}, {306, 41}, {308, 53},
    {600, 45}, {601, 47}, {602, 46}, {700, 70}, {701, 71},
    {1000, 281}, {1001, 282}, {1002, 283}, {1003, 284},
    {1100, 270}, {1101, 271}, {1102, 272}, {1103, 273}, {1204, 21}, {1205, 48},
    {1301, 49}, {1302, 50}, {1303, 51}, {1304, 52}, {1305, 26}, {1306, 18}, {1307, 17}, {1308, 19},
    {1400, 62}, {1401, 63}, {1402, 64}, {1403, 65}, {1404, 66},
    {1500, 100}, {1501, 101}, {1502, 102}, {1503, 103}, {1504, 104}, {1505, 105},
    {1600, 122}, {1601, 123}, {1602, 124}, {1603, 125}, {1604, 126},
    {1700, 202}, {1701, 204}, {1702, 203}, {1703, 205}, {1704, 206}, {1705, 209},
};

// The id is a long long so that int and unsigned ids both fit unchanged: command 4294967295 does
// not turn into -1. A pointer is returned because text id 0 is a legal entry (mode 0) and could
// not stand for "not found".
template <size_t N>
const IdToText* FindText(const IdToText (&table)[N], long long id)
{
    // The search is linear, so the tables need no order; of two entries with the same id the first
    // wins.
    for (const IdToText& entry : table) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

template <size_t N>
CString NameFromTable(const IdToText (&table)[N], long long id, const wchar_t* unknown)
{
    const IdToText* entry = FindText(table, id);
    // The unknown text covers only ids that the fixed table lacks. An id it has, but whose text is
    // not loaded, gives whatever GetLangString returns.
    return entry ? GetLangString(entry->textId) : CString(unknown);
}

}

bool LoadLanguage(const std::string& language)
{
    return LoadLanguageFile(GetAppDataFolder() + "languages.xml", language);
}

bool LoadLanguageFile(const std::string& path, const std::string& language)
{
    // Clearing before the file is tried means that a failed load leaves no texts of the previous
    // language.
    g_langStrings.clear();
    TiXmlDocument document;
    if (!LoadXmlFile(path, document, XmlEncoding::Utf8)) {
        AppMessageBox(L"Can't open file " + PathToCString(path), kMbIconExclamation | kMbOk);
        return false;
    }
    ReadLanguage(document, language);
    return true;
}

void ReadLanguage(const TiXmlDocument& document, const std::string& language)
{
    // Cleared here as well, since a caller may pass a parsed document without going through
    // LoadLanguageFile.
    g_langStrings.clear();
    const TiXmlElement* languages = document.FirstChildElement("Languages");
    const TiXmlElement* strings = languages ? languages->FirstChildElement(language) : nullptr;
    if (!strings)
        return;
    for (const TiXmlElement* item = strings->FirstChildElement("String"); item; item = item->NextSiblingElement("String")) {
        const std::string* idText = XmlAttribute(*item, "id");
        const std::string* text = XmlAttribute(*item, "string");
        int id = 0;
        // Items without both attributes, or with an id that does not parse, are skipped. A
        // repeated id overwrites the earlier text.
        if (idText && text && valuetext::ParseWholeValue(*idText, id))
            g_langStrings[id] = ToCString(os::kCodePageUtf8, *text);
    }
}

CString GetLangString(int textId)
{
    // An empty table gives a visible mark, which tells a language that was not loaded from a
    // single missing text.
    if (g_langStrings.empty())
        return L"?";
    const auto found = g_langStrings.find(textId);
    return found == g_langStrings.end() ? CString() : found->second;
}

CString GetCaptureModeName(int modeId)
{
    // Mode 5 leads to text 10; mode 3 is not in the table and gives an empty name.
    return NameFromTable(kModeTexts, modeId, L"");
}

CString GetCommandName(unsigned commandId)
{
    return NameFromTable(kCommandTexts, commandId, L"???");
}

CString GetSettingName(int settingId)
{
    return NameFromTable(kSettingTexts, settingId, L"???");
}

CString GetCaptureParamName(int paramId)
{
    return NameFromTable(kCaptureParamTexts, paramId, L"???");
}
