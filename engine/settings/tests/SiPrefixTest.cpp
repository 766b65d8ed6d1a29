/*
 * Checks conversion between numbers and text carrying SI prefixes, in both directions. Two
 * parameterized suites feed rows of literal cases to FormatWithSiPrefix and ParseWithSiPrefix, one
 * row per test. The plain tests after them check the lookups between letter and exponent, and the
 * rule that decides whether a unit may be scaled. Text is compared exactly, so digits, blanks and
 * the chosen prefix all count.
 */
#include "engine/settings/SiPrefix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct FormatCase {
    double value;
    int precision;
    const char* unit;
    const char* text;
};

class FormatWithPrefix : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatWithPrefix, GivesText)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatWithSiPrefix(c.value, c.precision, c.unit), c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatWithPrefix, ::testing::Values(
    FormatCase{1500, 6, "Hz", "1.5 kHz"},
    FormatCase{-1500, 6, "Hz", "-1.5 kHz"},
    FormatCase{1000, 6, "Hz", "1000 Hz"},
    FormatCase{1000.5, 6, "Hz", "1.0005 kHz"},
    FormatCase{1e6, 6, "Hz", "1000 kHz"},
    FormatCase{1e30, 6, "Hz", "1e+30 Hz"},
    FormatCase{1e27, 6, "Hz", "1000 YHz"},
    FormatCase{0.001, 6, "s", "1 ms"},
    FormatCase{0.0005, 6, "s", "500 us"},
    FormatCase{0.5, 6, "s", "500 ms"},
    FormatCase{0.0025, 6, "s", "2.5 ms"},
    FormatCase{-2e-6, 6, "A", "-2 uA"},
    FormatCase{1e-24, 6, "s", "1 ys"},
    FormatCase{1e-30, 6, "s", "1e-30 s"},
    FormatCase{0, 6, "V", "0 V"},
    FormatCase{999.5, 3, "V", "1e+03 V"},
    FormatCase{0.001, 6, "dB", "0.001 dB"},
    FormatCase{10, 6, "dB", "10 dB"},
    FormatCase{1500, 6, "\xB0", "1500 \xB0"},
    FormatCase{2.5, 6, "", "2.5"},
    FormatCase{1500, 6, "", "1500"},
    FormatCase{1.23456789e-7, 10, "s/div", "123.456789 ns/div"},
    FormatCase{HUGE_VAL, 6, "Hz", "inf Hz"}));

struct ParseCase {
    const char* text;
    const char* unit;
    bool ok;
    double value;
};

class ParseWithPrefix : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseWithPrefix, GivesNumber)
{
    const ParseCase& c = GetParam();
    // A marker no row expects: refused text must leave the caller's number as it was.
    double value = -1;
    ASSERT_EQ(ParseWithSiPrefix(c.text, c.unit, value), c.ok);
    EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -1);
}

// Only the first character after the number and its blanks can be a prefix, so "5 x k" is 5, not
// 5000. The unit itself may be missing, as in "-2 u". With unit "m", "5 m" still reads the letter
// as the prefix and gives 0.005.
INSTANTIATE_TEST_SUITE_P(Texts, ParseWithPrefix, ::testing::Values(
    ParseCase{"5 Hz", "Hz", true, 5},
    ParseCase{"5 kHz", "Hz", true, 5000},
    ParseCase{"5kHz", "Hz", true, 5000},
    ParseCase{"3 ms", "s", true, 0.003},
    ParseCase{"-2 u", "A", true, -2e-6},
    ParseCase{"2.5 m", "", true, 2.5},
    ParseCase{"5 m", "m", true, 0.005},
    ParseCase{"  7", "Hz", true, 7},
    ParseCase{"1e3 k", "Hz", true, 1e6},
    ParseCase{"5 x k", "Hz", true, 5},
    ParseCase{"abc", "Hz", false, 0},
    ParseCase{"", "s", false, 0},
    ParseCase{"k5", "Hz", false, 0},
    ParseCase{"nan", "s", false, 0}));

TEST(SiPrefix, LettersAndExponents)
{
    const struct {
        int exponent;
        char letter;
    } prefixes[] = {{-24, 'y'}, {-21, 'z'}, {-18, 'a'}, {-15, 'f'}, {-12, 'p'}, {-9, 'n'}, {-6, 'u'}, {-3, 'm'},
                    {3, 'k'}, {6, 'M'}, {9, 'G'}, {12, 'T'}, {15, 'P'}, {18, 'E'}, {21, 'Z'}, {24, 'Y'}};
    for (const auto& prefix : prefixes) {
        char letter = 0;
        int exponent = 0;
        EXPECT_TRUE(SiPrefixForExponent(prefix.exponent, letter));
        EXPECT_EQ(letter, prefix.letter);
        EXPECT_TRUE(ExponentForSiPrefix(prefix.letter, exponent));
        EXPECT_EQ(exponent, prefix.exponent);
    }
    // A failed lookup overwrites its output, here with a blank, unlike ParseWithSiPrefix. 27 is a
    // multiple of three but lies past the last letter.
    for (int exponent : {0, 1, -2, 27, -27}) {
        char letter = 'x';
        EXPECT_FALSE(SiPrefixForExponent(exponent, letter));
        EXPECT_EQ(letter, ' ');
    }
    // Letters are case-sensitive: 'k' is a prefix and 'K' is not. Failure resets the exponent to
    // 0, which scales by one.
    for (char letter : {'x', 'K', 'U', ' ', '\0'}) {
        int exponent = 5;
        EXPECT_FALSE(ExponentForSiPrefix(letter, exponent));
        EXPECT_EQ(exponent, 0);
    }
}

// Units are matched exactly: "dB" is refused while "db" is scaled like other units.
TEST(SiPrefix, UnitsThatAreNeverScaled)
{
    EXPECT_FALSE(UnitTakesSiPrefix("dB"));
    EXPECT_FALSE(UnitTakesSiPrefix("\xB0"));
    EXPECT_TRUE(UnitTakesSiPrefix(""));
    EXPECT_TRUE(UnitTakesSiPrefix("Hz"));
    EXPECT_TRUE(UnitTakesSiPrefix("db"));
}

}
