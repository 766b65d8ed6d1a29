/*
 * Checks that numbers turn into text as printf would write them, and that parsing tells a number
 * followed by other text from no number at all.
 */
#include "framework/core/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(NumberText, FormatsLikePrintfG) {
    struct Case { double value; int digits; const char* text; };
    const Case cases[] = {
        {1e-05, 6, "1e-05"}, {0.001, 6, "0.001"}, {1500000, 6, "1.5e+06"}, {100000, 6, "100000"},
        {10e6, 15, "10000000"}, {0.1, 15, "0.1"}, {-2.5, 6, "-2.5"}, {0, 6, "0"}, {123456789, 6, "1.23457e+08"},
    };
    for (const Case& c : cases) EXPECT_EQ(numtext::FormatG(c.value, c.digits), c.text) << c.value;
    EXPECT_EQ(numtext::FormatG(INFINITY), "inf");
    EXPECT_EQ(numtext::FormatG(NAN), "nan");
}

TEST(NumberText, ParsesLikeAStreamAndRefusesNoNumber) {
    double v = -1;
    size_t used = 0;
    EXPECT_TRUE(numtext::ParseDouble("  +1.5e3xyz", v, &used));
    EXPECT_DOUBLE_EQ(v, 1500);
    // Two blanks and the six characters of "+1.5e3" are used; "xyz" is left to the caller.
    EXPECT_EQ(used, 8u);
    EXPECT_TRUE(numtext::ParseDouble("-0.25", v));
    EXPECT_DOUBLE_EQ(v, -0.25);
    v = 7;
    for (const char* bad : {"", "   ", "abc", "+-1", "e5", "."}) {
        EXPECT_FALSE(numtext::ParseDouble(bad, v)) << bad;
        // A refused text leaves the output variable untouched.
        EXPECT_EQ(v, 7);
    }
    // Too large for a double still counts as a number and gives infinity, while an integer out of
    // range is refused below.
    EXPECT_TRUE(numtext::ParseDouble("1e999", v));
    EXPECT_TRUE(std::isinf(v));
    EXPECT_FALSE(numtext::ParseWholeDouble("1.5 ", v));
    int64_t i = 0;
    EXPECT_TRUE(numtext::ParseWholeInt64("-42", i));
    EXPECT_EQ(i, -42);
    EXPECT_FALSE(numtext::ParseInt64("99999999999999999999", i));
}

TEST(NumberText, FormatsFixedLikePrintfF) {
    struct Case { double value; int decimals; const char* text; };
    // A negative count of decimals means six, as in printf. The double nearest to 0.005 lies
    // slightly above it and so rounds up.
    const Case cases[] = {
        {2.5, 2, "2.50"}, {12.0, 0, "12"}, {-0.125, 3, "-0.125"}, {1.5, -1, "1.500000"}, {0.005, 2, "0.01"},
        {1e20, 1, "100000000000000000000.0"}, {-0.0, 1, "-0.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(numtext::FormatFixed(c.value, c.decimals), c.text) << c.value;
    // The largest double has 309 digits before the point, so the output needs room for them.
    EXPECT_EQ(numtext::FormatFixed(1.7976931348623157e308, 0).size(), 309u);
    EXPECT_EQ(numtext::FormatFixed(-INFINITY, 2), "-inf");
}
