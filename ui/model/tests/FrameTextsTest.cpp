/*
 * Checks the frame texts, the feedback link, the time-out choice and the Calculate menu. The tests
 * feed literal input to free functions and share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "ui/model/CalculateMenu.h"
#include "ui/model/FeedbackLink.h"
#include "ui/model/FrameTexts.h"
#include "ui/model/TimeoutChoice.h"

using namespace ui::model;

TEST(FrameTexts, NoSignalQuestionJoinsTheInputs)
{
    EXPECT_EQ(NoSignalQuestion(L"AB"), CString(L"No signal on following inputs: A, B\nContinue anyway?"));
    EXPECT_EQ(NoSignalQuestion(L"B"), CString(L"No signal on following inputs: B\nContinue anyway?"));
}

TEST(FrameTexts, XmlExtensionIsAppendedOnlyWhereThePathDoesNotEndInIt)
{
    EXPECT_EQ(WithXmlExtension(L"C:\\s\\Capture settings"), CString(L"C:\\s\\Capture settings.xml"));
    EXPECT_EQ(WithXmlExtension(L"C:\\s\\settings.XML"), CString(L"C:\\s\\settings.XML"));
    // Only the end of the path counts; ".xml" in a folder name does not stop the extension from
    // being added.
    EXPECT_EQ(WithXmlExtension(L"C:\\dir.xml\\name"), CString(L"C:\\dir.xml\\name.xml"));
    EXPECT_EQ(FolderOf(L"C:\\data\\run.zl3"), CString(L"C:\\data"));
    EXPECT_EQ(FolderOf(L"run.zl3"), CString());
}

TEST(FrameTexts, DemoWordInAnyCase)
{
    for (const wchar_t* word : {L"demo", L"DEMO", L"Demo"})
        EXPECT_TRUE(IsDemoWord(word)) << word;
    // The whole parameter must match, so a longer or shorter word or a path ending in it is
    // refused.
    for (const wchar_t* word : {L"demos", L"dem", L"", L"C:\\demo"})
        EXPECT_FALSE(IsDemoWord(word)) << word;
}

TEST(FeedbackLink, EveryInsertedTextIsPercentEncoded)
{
    // The identification holds "&", "=", "?", "#" and "%", which would have a meaning of their own
    // in a link if left unencoded.
    const std::wstring link =
        BuildFeedbackLink(L"feedback@korvalis.example", "3.0.0", "KORVALIS,ZK-941&cc=x@y?#%,1,OptionC");
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(link.rfind(L"mailto:feedback@korvalis.example?subject=Zelvane%20III%20Feedback&body=Hello%2C%20%0D%0A", 0),
              0u);
    // One "?" and one "&" of its own: the identification adds no header field.
    EXPECT_EQ(link.find(L'?'), link.rfind(L'?'));
    // Equal first and last positions mean that the character occurs no more than once.
    EXPECT_EQ(link.find(L'&'), link.rfind(L'&'));
    EXPECT_EQ(link.find(L'\n'), std::wstring::npos);
    EXPECT_NE(link.find(L"%0D%0A%0D%0A%0D%0AZelvane%20III%20version%3A%203.0.0"), std::wstring::npos);
    EXPECT_NE(link.find(L"Instrument%3A%20KORVALIS%2CZK-941%26cc%3Dx%40y%3F%23%25%2C1%2COptionC"), std::wstring::npos);
}

TEST(TimeoutChoice, StoredValuesSelectTheFirstLongEnoughChoice)
{
    // 1000 matches a choice exactly and gives index 0, 1001 moves up to index 1, and -5 and
    // 2000000 are clamped to the first and last choice.
    const std::pair<long long, int> cases[] = {{5000, 1}, {200, 0}, {2000000, 3}, {1000, 0}, {1001, 1},
                                               {100000, 2}, {-5, 0}};
    for (auto [stored, index] : cases)
        EXPECT_EQ(ChooseTimeout(stored), index) << stored;
}

TEST(CalculateMenu, OptionsAndDataRangeThenTheDocumentsAnalyses)
{
    const auto name = [](unsigned command) { return command == 32815 ? CString(L"Allan deviation") : CString(L"MTIE"); };
    using Item = CalculateMenuItem;
    // Without analyses the separator is left out as well.
    EXPECT_EQ(BuildCalculateMenu({}, name), (std::vector<Item>{{Item::Options}, {Item::DataRange}}));
    EXPECT_EQ(BuildCalculateMenu({32815, 32818}, name),
              (std::vector<Item>{{Item::Options}, {Item::DataRange}, {Item::Separator},
                                 {Item::Analysis, 32815, L"Allan deviation"}, {Item::Analysis, 32818, L"MTIE"}}));
}
