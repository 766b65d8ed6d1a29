#include "engine/settings/LangStrings.h"

#include <gtest/gtest.h>

#include "engine/appservices/AppServices.h"
#include "testing/TempFolder.h"

namespace {

// The strings are inserted as they are, so entities and raw UTF-8 bytes reach the reader
// unchanged.
std::string LanguagesFile(const std::string& strings, const std::string& language = "English")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Languages>\n<" + language + ">\n" + strings + "</" + language
           + ">\n</Languages>\n";
}

class LangStrings : public ::testing::Test {
protected:
    void SetUp() override { g_langStrings.clear(); }
    void TearDown() override { g_langStrings.clear(); }

    bool Load(const std::string& content, const std::string& language = "English")
    {
        return LoadLanguageFile(folder.Write("languages.xml", content), language);
    }

    TempFolder folder;
};

TEST_F(LangStrings, BeforeLoadingKnownIdsGiveQuestionMarkAndUnknownOnesTheirMark)
{
    EXPECT_EQ(GetLangString(20), L"?");
    EXPECT_EQ(GetCaptureParamName(1), L"?");
    EXPECT_EQ(GetCaptureModeName(0), L"?");
    EXPECT_EQ(GetCaptureParamName(4), L"???");
    EXPECT_EQ(GetCommandName(1), L"???");
    EXPECT_EQ(GetSettingName(150), L"???");
    // Mode 3 has an empty name of its own and gets neither mark.
    EXPECT_EQ(GetCaptureModeName(3), L"");
}

TEST_F(LangStrings, TextMissingFromTheLoadedLanguageIsEmpty)
{
    // Capture parameter 6 takes text 22. Parameter 1 is known too, but its text is not in this
    // file, so its name is empty instead of ?.
    ASSERT_TRUE(Load(LanguagesFile("<String id=\"22\" string=\"Inputs\" />\n")));
    EXPECT_EQ(GetCaptureParamName(6), L"Inputs");
    EXPECT_EQ(GetCaptureParamName(1), L"");
    EXPECT_EQ(GetCaptureParamName(4), L"???");
    EXPECT_EQ(GetCaptureParamName(207), L"???");
    EXPECT_EQ(GetCaptureParamName(307), L"???");
}

TEST_F(LangStrings, SharedTextIdsAndLaterDuplicates)
{
    ASSERT_TRUE(Load(LanguagesFile("<String id=\"250\" string=\"first\" />\n"
                                   "<!-- comments between texts are allowed -->\n"
                                   "<String id=\"250\" string=\"FSK\" />\n")));
    // Mode 9 and command 32820 share text 250, and the later of two equal ids wins.
    EXPECT_EQ(GetCaptureModeName(9), L"FSK");
    EXPECT_EQ(GetCommandName(32820), L"FSK");
}

TEST_F(LangStrings, UnusableStringElementsAreSkipped)
{
    ASSERT_TRUE(Load(LanguagesFile("<String id=\"1\" />\n"
                                   "<String string=\"no id\" />\n"
                                   "<String id=\"2x\" string=\"bad id\" />\n"
                                   "<String id=\"99999999999\" string=\"huge id\" />\n"
                                   "<Other id=\"3\" string=\"other element\" />\n"
                                   "<String id=\" 4\" string=\"Z\xC3\xA4hler &amp; more\" />\n")));
    // Id 4 alone is left: a leading blank is accepted, while trailing characters and a number too
    // large for an id are not. The entity and the UTF-8 bytes arrive decoded.
    ASSERT_EQ(g_langStrings.size(), 1u);
    EXPECT_EQ(GetLangString(4), L"Z\u00E4hler & more");
}

TEST_F(LangStrings, MissingLanguageLoadsWithAnEmptyTable)
{
    EXPECT_TRUE(Load(LanguagesFile("<String id=\"0\" string=\"Single shot\" />\n", "German")));
    EXPECT_TRUE(g_langStrings.empty());
    // A file without the language counts as loaded, so names fall back to the mark for an empty
    // table.
    EXPECT_EQ(GetCaptureModeName(0), L"?");
}

TEST_F(LangStrings, FileThatCannotBeLoadedIsReported)
{
    const std::string texts = "<String id=\"0\" string=\"Single shot\" />\n";
    const std::string damaged[] = {
        "",                                              // empty
        LanguagesFile(texts).substr(0, 70),              // truncated
        "\xFF\xFE<\0L\0a\0",                             // another encoding
        LanguagesFile("<String id=\"0\" string=\"\xC3\" />\n"),  // broken UTF-8 sequence
    };
    for (const std::string& content : damaged) {
        // The old entry shows that a failed load empties the table and does not leave the previous
        // texts in use.
        g_langStrings[1] = L"left over";
        const int shown = AppMessageBoxCount();
        const std::string path = folder.Write("languages.xml", content);
        EXPECT_FALSE(LoadLanguageFile(path, "English")) << content;
        EXPECT_TRUE(g_langStrings.empty());
        EXPECT_EQ(AppMessageBoxCount(), shown + 1);
        EXPECT_EQ(LastAppMessageBoxText(), L"Can't open file " + CString(std::wstring(path.begin(), path.end())));
    }
    EXPECT_FALSE(LoadLanguageFile(folder.PathOf("missing.xml"), "English"));
}

// Every id the tables know has an English text in the supplied file.
TEST_F(LangStrings, SuppliedFileHasEveryTextOfTheTables)
{
    ASSERT_TRUE(LoadLanguage("English"));
    for (int id = 0; id < 2000; ++id) {
        const CString name = GetCaptureParamName(id);
        if (name != L"???") {
            EXPECT_FALSE(name.IsEmpty()) << "capture parameter " << id;
        }
    }
    for (unsigned id = 32800; id < 32830; ++id) {
        const CString name = GetCommandName(id);
        EXPECT_TRUE(name == L"???" || !name.IsEmpty()) << "command " << id;
    }
    for (int id = 0; id < 400; ++id) {
        const CString name = GetSettingName(id);
        EXPECT_TRUE(name == L"???" || !name.IsEmpty()) << "setting " << id;
    }
    for (int mode : {0, 1, 2, 5, 6, 7, 8, 9})
        EXPECT_FALSE(GetCaptureModeName(mode).IsEmpty()) << "mode " << mode;
}

}
