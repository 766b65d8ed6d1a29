/*
 * Checks how setting values are read from text, taken from numbers and written back as text.
 * ParseWholeValue accepts a text only if all of it is the value, while ParseLeadingValue takes the
 * value at the front and ignores the rest. NumberToValue converts a double into the target type.
 * Many tests preload the output, because a refused input must leave it unchanged.
 */
#include "engine/settings/ValueText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// The value is a long long so that one table type holds the limits of both int and unsigned. It is
// ignored when ok is false.
struct IntCase {
    const char* text;
    bool ok;
    long long value;
};

// Naming T at the call fixes the function pointer type, which picks the matching overload of the
// parser. The 77 is a marker that must survive a refusal.
template <class T>
void ExpectParses(bool (*parse)(std::string_view, T&), const IntCase& c)
{
    T value = 77;
    ASSERT_EQ(parse(c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.ok ? static_cast<T>(c.value) : T(77)) << '"' << c.text << '"';
}

// Leading blanks are accepted but trailing ones are not. Out-of-range numbers are refused here,
// not clamped: 2147483648 is one above INT_MAX.
TEST(ValueText, WholeTextIntegers)
{
    const IntCase ints[] = {
        {"12", true, 12}, {"  12", true, 12}, {"+5", true, 5}, {"-5", true, -5},
        {"-2147483648", true, INT_MIN}, {"2147483647", true, INT_MAX}, {"2147483648", false, 0},
        {"12 ", false, 0}, {"12ab", false, 0}, {"", false, 0}, {"   ", false, 0}, {"1.5", false, 0}, {"0x10", false, 0},
    };
    for (const IntCase& c : ints)
        ExpectParses<int>(valuetext::ParseWholeValue, c);

    const IntCase unsigneds[] = {
        {"4294967295", true, 4294967295LL}, {"4294967296", false, 0}, {"-5", false, 0}, {" 7", true, 7},
    };
    for (const IntCase& c : unsigneds)
        ExpectParses<unsigned>(valuetext::ParseWholeValue, c);
}

// Here a number out of range succeeds with the nearest limit, even when it has too many digits for
// 64 bits. Only text without a digit at the front fails.
TEST(ValueText, LeadingIntegersSaturate)
{
    const IntCase ints[] = {
        {"12.7", true, 12}, {" 12 abc", true, 12}, {"5000000000", true, INT_MAX}, {"-5000000000", true, INT_MIN},
        {"99999999999999999999999", true, INT_MAX}, {"-99999999999999999999999", true, INT_MIN},
        {"abc", false, 0}, {"", false, 0}, {"-", false, 0},
    };
    for (const IntCase& c : ints)
        ExpectParses<int>(valuetext::ParseLeadingValue, c);

    // "-5" clamps to 0 for an unsigned, whereas ParseWholeValue refuses the same text.
    const IntCase unsigneds[] = {
        {"-5", true, 0}, {"5000000000", true, UINT_MAX}, {"99999999999999999999999", true, UINT_MAX}, {"10x", true, 10},
    };
    for (const IntCase& c : unsigneds)
        ExpectParses<unsigned>(valuetext::ParseLeadingValue, c);
}

TEST(ValueText, RealNumbers)
{
    double value = 0;
    EXPECT_TRUE(valuetext::ParseWholeValue(" 1e3", value));
    EXPECT_EQ(value, 1000.0);
    EXPECT_FALSE(valuetext::ParseWholeValue("1.5x", value));
    EXPECT_FALSE(valuetext::ParseWholeValue("nan", value));
    EXPECT_FALSE(valuetext::ParseLeadingValue("nan", value));
    EXPECT_TRUE(valuetext::ParseLeadingValue("2.5 ms", value));
    EXPECT_EQ(value, 2.5);
    // Overflow counts as success and yields infinity, but "nan" is refused by both parsers.
    EXPECT_TRUE(valuetext::ParseLeadingValue("1e400", value));
    EXPECT_EQ(value, HUGE_VAL);
}

// A string value is a single word, so "a b" fails as a whole and leaves "old", while the leading
// form succeeds with "a".
TEST(ValueText, TextIsOneWord)
{
    struct Case {
        const char* text;
        bool whole;
        const char* word;
    };
    const Case cases[] = {
        {"abc", true, "abc"}, {"  abc", true, "abc"}, {"", true, ""}, {"   ", true, ""},
        {"a b", false, "a"}, {"abc ", false, "abc"},
    };
    for (const Case& c : cases) {
        std::string whole = "old";
        EXPECT_EQ(valuetext::ParseWholeValue(c.text, whole), c.whole) << c.text;
        EXPECT_EQ(whole, c.whole ? c.word : "old");
        std::string leading;
        EXPECT_TRUE(valuetext::ParseLeadingValue(c.text, leading));
        EXPECT_EQ(leading, c.word);
    }
}

TEST(ValueText, NumbersIntoIntegersTruncateAndSaturate)
{
    struct Case {
        double number;
        int asInt;
        unsigned asUnsigned;
    };
    // Fractions are cut toward zero, so -12.7 gives -12, and negatives become 0 for unsigned.
    // 4294967296.0 is one above UINT_MAX. Casting such doubles directly would be undefined
    // behaviour, so the limits must be applied before the cast.
    const Case cases[] = {
        {12.7, 12, 12}, {-12.7, -12, 0}, {-0.9, 0, 0}, {1e20, INT_MAX, UINT_MAX}, {-1e20, INT_MIN, 0},
        {4294967296.0, INT_MAX, UINT_MAX}, {HUGE_VAL, INT_MAX, UINT_MAX}, {-HUGE_VAL, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        int i = 0;
        unsigned u = 0;
        EXPECT_TRUE(valuetext::NumberToValue(c.number, i));
        EXPECT_TRUE(valuetext::NumberToValue(c.number, u));
        EXPECT_EQ(i, c.asInt) << c.number;
        EXPECT_EQ(u, c.asUnsigned) << c.number;
    }
    // NaN has no nearest limit, so it is refused for each target type, double included, and the
    // old 5 stays.
    int i = 5;
    unsigned u = 5;
    double d = 5;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(valuetext::NumberToValue(nan, i));
    EXPECT_FALSE(valuetext::NumberToValue(nan, u));
    EXPECT_FALSE(valuetext::NumberToValue(nan, d));
    EXPECT_EQ(i, 5);
    EXPECT_EQ(u, 5u);
}

TEST(ValueText, Formats)
{
    EXPECT_EQ(valuetext::FormatValue(-42), "-42");
    EXPECT_EQ(valuetext::FormatValue(4294967295u), "4294967295");
    // Doubles are written with six significant digits, so formatting can lose precision:
    // 1.23456789 does not come back from its text unchanged.
    EXPECT_EQ(valuetext::FormatValue(1.23456789), "1.23457");
    EXPECT_EQ(valuetext::FormatValue(1e-5), "1e-05");
    EXPECT_EQ(valuetext::FormatValue(std::string("A,B")), "A,B");
}

}
