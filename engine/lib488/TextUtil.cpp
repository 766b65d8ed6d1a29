/*
 * Helpers that split, trim and terminate text; reply termination is layered, with TerminateReply
 * bounding the count, StripNewline writing the terminator and ReplyLength saying where it goes.
 */
#include "engine/lib488/TextUtil.h"

namespace lib488 {

std::vector<std::string> SplitText(std::string_view text, char separator)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, end - start));
        // A separator at the very end puts start at the text's length, which find and substr both
        // accept, so "a," gives "a" and one empty field.
        start = end + 1;
    }
}

std::string TrimChars(std::string_view text, std::string_view characters)
{
    const size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(characters);
    return std::string(text.substr(first, last - first + 1));
}

unsigned ReplyLength(const char* buffer, unsigned count)
{
    return count >= 1 && buffer[count - 1] == '\n' ? count - 1 : count;
}

void StripNewline(char* buffer, unsigned count)
{
    buffer[ReplyLength(buffer, count)] = '\0';
}

unsigned TerminateReply(char* buffer, unsigned size, unsigned reported)
{
    // With size 8 and 20 bytes reported, 7 are kept and the terminator still fits; the returned
    // count includes a line feed that was stripped.
    const unsigned kept = reported < size ? reported : size - 1;
    StripNewline(buffer, kept);
    return kept;
}

std::string ToLowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}
