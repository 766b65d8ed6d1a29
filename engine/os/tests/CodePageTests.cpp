/*
 * Checks the code page conversions through ToWide and FromWide: tables of texts that must survive
 * both ways, then the one-way cases where characters are lost, malformed or cut at a zero. Bytes
 * are written as escapes so that the source encoding plays no part.
 */
#include <gtest/gtest.h>

#include "engine/os/CodePage.h"

namespace {

struct CodePageCase {
    unsigned codePage;
    std::string narrow;
    std::wstring wide;
};

// Suits only texts that convert without loss, since one pair is checked in both directions.
class CodePageRoundTrip : public testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageRoundTrip, ConvertsBothWays)
{
    const CodePageCase& c = GetParam();
    EXPECT_EQ(os::ToWide(c.codePage, c.narrow), c.wide);
    EXPECT_EQ(os::FromWide(c.codePage, c.wide), c.narrow);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CodePageRoundTrip,
    testing::Values(CodePageCase{os::kCodePage1252, "Caf\xE9 \xB5s", L"Caf\u00E9 \u00B5s"},
                    CodePageCase{os::kCodePage1252, "\x80\x8A\x9F", L"\u20AC\u0160\u0178"},
                    CodePageCase{os::kCodePage1251, "\xCF\xF0\xE8\xE2\xE5\xF2", L"\u041F\u0440\u0438\u0432\u0435\u0442"},
                    CodePageCase{os::kCodePage1251, "\xA8\xB8\xB9\x88", L"\u0401\u0451\u2116\u20AC"},
                    CodePageCase{os::kCodePageUtf8, "\xC3\xA9\xE2\x82\xAC\xD0\x96", L"\u00E9\u20AC\u0416"},
                    CodePageCase{os::kCodePageUtf8, "plain", L"plain"},
                    CodePageCase{os::kCodePageAnsi, "ASCII 0-9", L"ASCII 0-9"},
                    CodePageCase{os::kCodePageUtf8, "", L""}));

struct UnmappableCase {
    unsigned codePage;
    std::wstring wide;
    std::string expected;
};

// Kept apart from the round trips because the blank cannot be turned back into the lost character.
class CodePageUnmappable : public testing::TestWithParam<UnmappableCase> {};

TEST_P(CodePageUnmappable, BecomesABlank)
{
    EXPECT_EQ(os::FromWide(GetParam().codePage, GetParam().wide), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Characters, CodePageUnmappable,
                         testing::Values(UnmappableCase{os::kCodePage1252, L"a\u0416b", "a b"},
                                         UnmappableCase{os::kCodePage1251, L"\u00E9", " "},
                                         // no look-alike letter either
                                         UnmappableCase{os::kCodePage1252, L"\u0100\u0141", "  "}));

TEST(CodePage, ToWideKeepsEmbeddedZeroBytes)
{
    // The explicit length of 3 is needed: built from the literal alone, the string would end at
    // the zero.
    EXPECT_EQ(os::ToWide(os::kCodePage1252, std::string("a\0b", 3)), std::wstring(L"a\0b", 3));
}

TEST(CodePage, FromWideEndsAtTheFirstZero)
{
    EXPECT_EQ(os::FromWide(os::kCodePageUtf8, std::wstring(L"a\0b", 3)), "a");
}

TEST(CodePage, MalformedUtf8BecomesReplacementCharacters)
{
    // FF fits no lead byte pattern, while the C3 below is a valid lead byte with its continuation
    // missing.
    EXPECT_EQ(os::ToWide(os::kCodePageUtf8, "\xFF"), L"\uFFFD");
    EXPECT_EQ(os::ToWide(os::kCodePageUtf8, "a\xC3"), L"a\uFFFD");
}

TEST(CodePage, CharactersBeyondTheBasicPlaneSurviveUtf8)
{
    const std::string smiley = "\xF0\x9F\x98\x80";
    // Compares only the bytes, as the wide form is one unit or a surrogate pair depending on the
    // size of wchar_t. F0 9F 98 80 is the code point 0x1F600.
    EXPECT_EQ(os::FromWide(os::kCodePageUtf8, os::ToWide(os::kCodePageUtf8, smiley)), smiley);
}

TEST(CodePage, UnknownCodePageGivesEmptyText)
{
    // 12345 is simply a number without a codec; both directions answer with empty text instead of
    // failing.
    EXPECT_EQ(os::ToWide(12345, "abc"), L"");
    EXPECT_EQ(os::FromWide(12345, L"abc"), "");
}

#ifndef _WIN32
TEST(CodePage, NativeAnsiIsWindows1252)
{
    EXPECT_EQ(os::ToWide(os::kCodePageAnsi, "\x80\xE9"), L"\u20AC\u00E9");
}
#endif

}
