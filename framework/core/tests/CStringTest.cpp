/*
 * Checks CString's formatting, slicing, searching and splitting, mainly at the edges of their
 * ranges.
 */
#include "framework/core/CString.h"

#include <gtest/gtest.h>

TEST(CString, FormatGrowsPastTheFirstBuffer) {
    CString text;
    const std::wstring longWord(1000, L'x');
    text.Format(L"%ls-%d", longWord.c_str(), 42);
    // 1000 letters, the hyphen and two digits make 1003.
    EXPECT_EQ(text.GetLength(), 1003);
    EXPECT_EQ(text.Right(3), CString(L"-42"));
}

TEST(CString, SlicingClampsOutOfRangeArguments) {
    const CString text(L"abcdef");
    EXPECT_EQ(text.Left(10), CString(L"abcdef"));
    EXPECT_EQ(text.Mid(4, 10), CString(L"ef"));
    // A start past the end gives an empty text instead of failing.
    EXPECT_EQ(text.Mid(10), CString(L""));
    EXPECT_EQ(text.Right(-1), CString(L""));
    EXPECT_EQ(text.Find(L"cd"), 2);
    EXPECT_EQ(text.Find(L'z'), -1);
    EXPECT_EQ(text.ReverseFind(L'a'), 0);
}

TEST(CString, ReplaceTrimTokenize) {
    CString text(L"  a,b,,c  ");
    text.Trim();
    EXPECT_EQ(text, CString(L"a,b,,c"));
    EXPECT_EQ(text.Replace(L",", L";;"), 3);
    EXPECT_EQ(text, CString(L"a;;b;;;;c"));
    int pos = 0;
    std::vector<std::wstring> tokens;
    // Tokenize moves pos forward and makes it negative when no token is left. Runs of separators
    // yield no empty tokens.
    for (CString t = text.Tokenize(L";", pos); pos >= 0; t = text.Tokenize(L";", pos)) tokens.push_back(t.str());
    EXPECT_EQ(tokens, (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_EQ(CString(L"Hello").CompareNoCase(L"hELLO"), 0);
}
