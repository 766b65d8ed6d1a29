/*
 * Cuts a command line into units at semicolons outside quotes, then splits each trimmed unit at
 * its first blank into header and parameters. Headers are lowered and shortened node by node, so
 * that long and short spellings give the same lookup key. Parameters keep their case and quotes.
 */
#include "engine/lib488/demo/DemoScpi.h"

#include "engine/lib488/TextUtil.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string ShortNode(std::string_view node)
{
    // Trailing digits are set aside first, so that they neither count towards the length nor get
    // cut off.
    size_t letters = node.size();
    while (letters > 0 && IsDigit(node[letters - 1])) --letters;
    std::string keyword(node.substr(0, letters));
    // "frequency" becomes "freq", "period" becomes "per" since its fourth letter is a vowel, and
    // "input2" becomes "inp2".
    if (keyword.size() > 4) keyword.resize(IsVowel(keyword[3]) ? 3 : 4);
    return keyword + std::string(node.substr(letters));
}

std::vector<std::string_view> SplitOutsideQuotes(std::string_view message)
{
    std::vector<std::string_view> units;
    char quote = 0;
    size_t start = 0;
    for (size_t i = 0; i < message.size(); ++i) {
        const char c = message[i];
        if (quote) {
            // Only the quote character that opened the text closes it, so the other kind may stand
            // inside.
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            units.push_back(message.substr(start, i - start));
            start = i + 1;
        }
    }
    units.push_back(message.substr(start));
    return units;
}

}

std::string ScpiShortForm(std::string_view header)
{
    const std::string lower = lib488::ToLowerAscii(header);
    std::string_view rest(lower);
    while (!rest.empty() && rest.front() == ':') rest.remove_prefix(1);
    std::string shortForm;
    for (const std::string& node : lib488::SplitText(rest, ':')) {
        if (!shortForm.empty()) shortForm += ':';
        shortForm += ShortNode(node);
    }
    return shortForm;
}

std::vector<DemoProgramUnit> SplitProgramMessage(std::string_view message)
{
    std::vector<DemoProgramUnit> units;
    for (std::string_view text : SplitOutsideQuotes(message)) {
        const std::string unit = lib488::TrimChars(text, kBlanks);
        if (unit.empty()) continue;
        const size_t headerEnd = unit.find_first_of(kBlanks);
        std::string_view header = std::string_view(unit).substr(0, headerEnd);
        DemoProgramUnit parsed;
        parsed.isQuery = !header.empty() && header.back() == '?';
        // The mark goes before shortening, or it would count as a letter of the last node.
        if (parsed.isQuery) header.remove_suffix(1);
        parsed.header = ScpiShortForm(header);
        if (headerEnd != std::string::npos) parsed.parameters = lib488::TrimChars(unit.substr(headerEnd), kBlanks);
        units.push_back(std::move(parsed));
    }
    return units;
}
