// The option dialogs' Cancel and "Set defaults" over the global settings, and the document properties'
// comment and legacy header.
#include <gtest/gtest.h>

#include "engine/documents/CDocBase.h"
#include "engine/settings/ZelvaneIIISettings.h"
#include "framework/core/Profile.h"
#include "testing/SuppliedSettings.h"
#include "ui/dialogs/OptionsSession.h"
#include "ui/panels/GridLayouts.h"
#include "ui/panels/SettingsGridModel.h"
#include "ui/panels/tests/RecordingGridBuilder.h"

namespace dialogs {
namespace {

using panels::testing::RecordingGridBuilder;

class Options : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadSuppliedEnglish());
        settings.DefineSettings();
    }
    // Typing only fills the recorded row. The change notification that follows makes the grid
    // model write the text to the setting, so the setting already holds the new value before any
    // OK or Cancel.
    void Edit(int id, const wchar_t* text)
    {
        builder.Type(id, text);
        grid.OnPropertyChanged(builder.Find(id));
    }
    std::string Text(int id) { return settings.GetParameter(id)->GetDisplayText(); }

    CZelvaneIIISettings settings;
    fw::MemoryProfile profile;
    RecordingGridBuilder builder;
    // Built from the builder and the profile's address, so it has to stay declared after both:
    // members are constructed in declaration order and destroyed in reverse.
    panels::SettingsGridModel grid{builder, &profile};
};

TEST_F(Options, CancelPutsEveryChangedValueBack)
{
    ASSERT_TRUE(settings.GetParameter(3)->FromString("2048"));  // a value from before the dialog
    // Compared again after Cancel: the old value must return into the same parameter object, so
    // that pointers held to it stay good.
    const CParameter* fftLength = settings.GetParameter(3);
    OptionsSession session(settings, g_calcOptionsLayout, grid);
    Edit(0, L"50");
    Edit(3, L"4096");
    Edit(4, L"Hanning");
    EXPECT_EQ(Text(3), "4096");
    session.Cancel();
    EXPECT_EQ(Text(0), "10");
    EXPECT_EQ(Text(3), "2048");
    EXPECT_EQ(Text(4), "Rectangular");
    EXPECT_EQ(settings.GetParameter(3), fftLength);
    // Cancel restores the values, and after Close the grid has no rows left.
    session.Close();
    EXPECT_TRUE(builder.Rows().empty());
}

TEST_F(Options, SetDefaultsThenCancelRestoresTheOpeningValues)
{
    // Opening values that differ from the defaults, Off against On for 61 and 255 against 0 for
    // 52, so Cancel cannot pass by leaving the defaults in place.
    ASSERT_TRUE(settings.GetParameter(61)->FromString("Off"));
    ASSERT_TRUE(settings.GetParameter(52)->FromString("255"));
    ASSERT_TRUE(settings.GetParameter(62)->FromString("On"));  // not on the page
    OptionsSession session(settings, g_graphOptionsLayout, grid);
    session.SetDefaults();
    EXPECT_EQ(Text(61), "On");
    // Read from the row, not the setting, to prove that the grid shows the default too.
    EXPECT_EQ(builder.Row(52).state.colour, 0u);
    EXPECT_EQ(Text(62), "On");
    session.Cancel();
    EXPECT_EQ(Text(61), "Off");
    EXPECT_EQ(Text(52), "255");
}

TEST(DocumentProperties, HeaderShowsOneLinePerLine)
{
    // A lone \n gains a \r, while an existing \r\n is not doubled.
    EXPECT_EQ(HeaderTextForDisplay("# one\n# two\r\n# three"), CString(L"# one\r\n# two\r\n# three"));
}

TEST(DocumentProperties, OnlyAChangedCommentMarksTheDocument)
{
    ASSERT_TRUE(LoadSuppliedEnglish());
    CDocBase document(L"SingleShot", 0);
    document.SetComment("bench 4");
    fw::MemoryProfile profile;
    RecordingGridBuilder builder;
    panels::SettingsGridModel grid{builder, &profile};
    grid.SetReadOnly(true);
    // Neither header nor settings: an empty grid, and OK stores nothing.
    EXPECT_FALSE(CommitComment(document, "bench 4", builder));
    CGridLayoutDefault().BuildInfo(grid, document);
    // The comment row stays editable although the grid is read-only.
    EXPECT_EQ(builder.Row(panels::kCommentRowId).feel, panels::RowFeel::Edit);
    EXPECT_FALSE(CommitComment(document, "bench 4", builder));
    EXPECT_FALSE(document.IsModified());
    // No change notification here: CommitComment takes the text from the row itself and compares
    // it with the comment passed in.
    builder.Type(panels::kCommentRowId, L"bench 5");
    EXPECT_TRUE(CommitComment(document, "bench 4", builder));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetComment(), "bench 5");
}

}
}
