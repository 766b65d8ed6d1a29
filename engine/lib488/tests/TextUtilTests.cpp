/*
 * Table-driven checks of the helpers that split text at a separator, trim a set of characters from
 * both ends and close received bytes as a C string.
 */
#include "engine/lib488/TextUtil.h"

#include <gtest/gtest.h>

#include <cstring>

using lib488::SplitText;
using lib488::StripNewline;
using lib488::TrimChars;

TEST(SplitText, KeepsEmptyFieldsAndClosesTheLastAtTheEnd)
{
    struct Case {
        const char* text;
        std::vector<std::string> fields;
    };
    // There is one field more than there are separators: "a,,b," has three commas and gives four
    // fields, and empty text gives one empty field.
    const Case cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a,b", {"a", "b"}},
        {",", {"", ""}},
        {"a,,b,", {"a", "", "b", ""}},
        {",,a", {"", "", "a"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitText(c.text, ','), c.fields) << c.text;
}

TEST(TrimChars, RemovesTheSetFromBothEndsOnly)
{
    struct Case {
        const char* text;
        const char* set;
        const char* trimmed;
    };
    // Trimming stops at the first character outside the set, so a tab behind a blank stays when
    // only blanks are listed.
    const Case cases[] = {
        {"  ZK-941 ", " ", "ZK-941"}, {"a b", " ", "a b"},     {"   ", " ", ""}, {"", " ", ""},
        {"\t x \n", " \t\n", "x"},     {" \tx", " ", "\tx"},   {"xx", "", "xx"},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimChars(c.text, c.set), c.trimmed) << '"' << c.text << '"';
}

TEST(StripNewline, ReplacesAFinalLineFeedOrTerminatesAfterTheBytes)
{
    struct Case {
        std::string received;
        std::string text;
    };
    const Case cases[] = {
        {"0\n", "0"}, {"0", "0"}, {"", ""}, {"\n", ""}, {"a\nb", "a\nb"}, {"ab\n\n", "ab\n"},
    };
    for (const Case& c : cases) {
        // Filled with 'x' so that a missing terminator would show. Without a final line feed the
        // zero goes one byte past the received ones, so the buffer must be larger than the data.
        char buffer[8];
        std::memset(buffer, 'x', sizeof buffer);
        std::memcpy(buffer, c.received.data(), c.received.size());
        StripNewline(buffer, static_cast<unsigned>(c.received.size()));
        EXPECT_EQ(std::string(buffer), c.text);
    }
}
