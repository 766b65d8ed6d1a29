/*
 * Checks conversion between byte strings in a given code page and wide CString text. The
 * parameterized suite runs each pair both ways, so a row must be reversible. The plain tests cover
 * what is not: characters the code page lacks, and zeros inside the text.
 */
#include "engine/settings/TextConversion.h"

#include <gtest/gtest.h>

#include "engine/os/CodePage.h"

namespace {

struct Conversion {
    unsigned codePage;
    std::string narrow;
    std::wstring wide;
};

class BothWays : public ::testing::TestWithParam<Conversion> {};

TEST_P(BothWays, NarrowAndWideTextMatch)
{
    const Conversion& c = GetParam();
    EXPECT_EQ(ToCString(c.codePage, c.narrow).str(), c.wide);
    EXPECT_EQ(ToStdString(c.codePage, CString(c.wide)), c.narrow);
}

INSTANTIATE_TEST_SUITE_P(CodePages, BothWays, ::testing::Values(
    Conversion{os::kCodePage1252, "caf\xE9 \x80", L"caf\u00E9 \u20AC"},
    Conversion{os::kCodePage1251, "\xC6\xE0", L"\u0416\u0430"},
    Conversion{os::kCodePageUtf8, "Z\xC3\xA4hler \xE2\x82\xAC", L"Z\u00E4hler \u20AC"},
    Conversion{os::kCodePageAnsi, "20 \xB0", L"20 \u00B0"},
    Conversion{os::kCodePageUtf8, "", L""}));

TEST(TextConversion, CharactersOutsideTheCodePageBecomeBlanks)
{
    EXPECT_EQ(ToStdString(os::kCodePage1252, CString(L"a\u0416b")), "a b");
    EXPECT_EQ(CStringToAnsi(CString(L"x\u4E2Dy")), "x y");
}

// The explicit length 3 is needed because a plain literal would end at the zero and lose the 'b'.
TEST(TextConversion, NarrowTextKeepsEmbeddedZeroBytes)
{
    const CString wide = ToCString(os::kCodePage1252, std::string("a\0b", 3));
    ASSERT_EQ(wide.GetLength(), 3);
    EXPECT_EQ(wide[2], L'b');
}

// The two directions differ: widening keeps a zero and what follows it, narrowing cuts there, so
// five characters become "ab".
TEST(TextConversion, NarrowResultEndsAtTheFirstZero)
{
    EXPECT_EQ(ToStdString(os::kCodePage1252, CString(L"ab\0cd", 5)), "ab");
}

TEST(TextConversion, AnsiRoundTrip)
{
    const std::string text = "-3 dB, 45 \xB0";
    EXPECT_EQ(CStringToAnsi(AnsiToCString(text)), text);
}

}
