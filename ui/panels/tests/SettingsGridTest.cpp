// The settings grid over real parameter sets: what each parameter view makes of its row, edits going back
// into the parameters, rows greyed by the rules, and the open categories kept in the profile.
#include <gtest/gtest.h>

#include <memory>

#include "engine/capture/CaptureMode.h"
#include "engine/settings/EnumParameters.h"
#include "engine/settings/PlainParameters.h"
#include "engine/settings/TextConversion.h"
#include "engine/settings/ZelvaneIIISettings.h"
#include "framework/core/Profile.h"
#include "ui/panels/GridLayouts.h"
#include "ui/panels/SettingsGridModel.h"
#include "ui/panels/tests/RecordingGridBuilder.h"
#include "testing/SuppliedSettings.h"

namespace panels::testing {
namespace {

class SettingsGrid : public ::testing::Test {
protected:
    void Show(const char* modeName, int mode)
    {
        settings = SuppliedSettings(modeName);
        ASSERT_TRUE(settings);
        layout.reset(NewModeGridLayout(mode));
        grid.AttachSettings(settings.get(), layout.get());
    }
    // The user commits a text in a row.
    void Edit(int id, const wchar_t* text)
    {
        builder.Type(id, text);
        grid.OnPropertyChanged(builder.Find(id));
    }
    CString Shown(int id) { return builder.Row(id).state.text; }

    fw::MemoryProfile profile;
    RecordingGridBuilder builder;
    SettingsGridModel grid{builder, &profile};
    std::unique_ptr<CCaptureSettings> settings;
    std::unique_ptr<IGridLayoutBase> layout;
};

// Each type code's view: the feel, the value shown, the list of choices of an enumeration, the id as user data.
TEST_F(SettingsGrid, EachTypeGetsItsView)
{
    Show("SingleShot", CaptureModeSingleShot);
    const struct {
        int id;
        RowFeel feel;
        const wchar_t* text;
    } rows[] = {{1, RowFeel::List, L"Frequency"}, {1204, RowFeel::Edit, L"100 us"}, {1205, RowFeel::Edit, L"10000"},
                {304, RowFeel::Edit, L"2"},       {104, RowFeel::List, L"1 MOhm"}};
    for (const auto& r : rows) {
        EXPECT_EQ(builder.Row(r.id).feel, r.feel) << r.id;
        EXPECT_EQ(Shown(r.id), CString(r.text)) << r.id;
        EXPECT_EQ(builder.Row(r.id).state.userData, r.id);
    }
    const auto& choices = builder.Row(104).state.choices;
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].first, CString(L"50 Ohm"));
    EXPECT_EQ(choices[1].second, 1u);
    EXPECT_TRUE(builder.Row(1204).state.choices.empty());
}

// A typed value goes into the parameter; one out of range is clamped and one that is no number is refused,
// and either way the row ends showing what the parameter really holds.
TEST_F(SettingsGrid, EditsShowTheValueTheParameterTook)
{
    Show("SingleShot", CaptureModeSingleShot);
    const struct {
        int id;
        const wchar_t* typed;
        const wchar_t* shown;
    } edits[] = {
        {1204, L"2.5 ms", L"2.5 ms"},   {1204, L"5000", L"1000 s"},  {1204, L"fast", L"1000 s"},
        {1204, L"", L"1000 s"},         {1204, L"nan", L"1000 s"},    {304, L"-3", L"2"},
        {304, L"99999999", L"16777215"}, {1, L"Period", L"Period"},   {1, L"period", L"Period"},
        {104, L"50 Ohm", L"50 Ohm"},
    };
    for (const auto& e : edits) {
        Edit(e.id, e.typed);
        EXPECT_EQ(Shown(e.id), CString(e.shown)) << e.id << " typed " << CStringToAnsi(e.typed);
        EXPECT_EQ(AnsiToCString(settings->GetParameter(e.id)->GetDisplayText()), CString(e.shown));
    }
}

// The rules of the mode grey their slaves at once, through a cascade of masters; the side panel's switch
// greys the whole settings subtree and un-greying brings back each row's own state.
TEST_F(SettingsGrid, DisabledRowsFollowTheRules)
{
    Show("SingleShot", CaptureModeSingleShot);
    Edit(300, L"A");
    Edit(302, L"Events");
    EXPECT_FALSE(builder.IsUsable(303));
    EXPECT_TRUE(builder.IsUsable(304));
    Edit(302, L"Time");
    EXPECT_TRUE(builder.IsUsable(303));
    EXPECT_FALSE(builder.IsUsable(304));
    Edit(300, L"Off");
    EXPECT_FALSE(builder.IsUsable(301));
    EXPECT_FALSE(builder.IsUsable(302));

    grid.EnableGrid(false);
    EXPECT_FALSE(builder.IsUsable(1));
    EXPECT_FALSE(builder.IsUsable(1204));
    grid.EnableGrid(true);
    EXPECT_TRUE(builder.IsUsable(1204));
    EXPECT_FALSE(builder.IsUsable(301));
}

// An enumeration without entries cannot be chosen from; a parameter the view set does not know gets no row.
TEST_F(SettingsGrid, EnumerationWithoutEntriesIsGreyed)
{
    CSettingsBase set;
    set.AddParameter(std::make_unique<CPEnum>(1, L"empty", 0, ""));
    set.AddParameter(std::make_unique<CPOnOff>(6, L"switch", 0, ""));
    CGridLayoutFM fm;
    grid.AttachSettings(&set, &fm);
    EXPECT_FALSE(builder.IsUsable(1));
    EXPECT_TRUE(builder.IsUsable(6));
}

// A read-only grid gives no row a feel and takes no edit.
TEST_F(SettingsGrid, ReadOnlyGridTakesNoEdit)
{
    settings = SuppliedSettings("SingleShot");
    ASSERT_TRUE(settings);
    grid.SetReadOnly(true);
    CGridLayoutSingleShot singleShot;
    grid.AttachSettings(settings.get(), &singleShot);
    for (GridRow row : builder.Rows())
        EXPECT_EQ(builder.Row(builder.RowId(row)).feel, RowFeel::None);
    Edit(1204, L"1 s");
    EXPECT_EQ(settings->GetParameter(1204)->GetDisplayText(), "100 us");
}

// A category is built closed only when the profile says "0"; detaching and greying save the states of the
// categories under the root, not those nested deeper.
TEST_F(SettingsGrid, OpenCategoriesAreRemembered)
{
    profile.WriteString(kCategoryStateSection, L"Settings-Input A-Category", L"0");
    profile.WriteString(kCategoryStateSection, L"Settings-Input B-Category", L"1");
    profile.WriteString(kCategoryStateSection, L"Settings-Reference-Category", L"no");
    Show("SingleShot", CaptureModeSingleShot);
    EXPECT_FALSE(builder.Row(-93).expanded);
    EXPECT_TRUE(builder.Row(-92).expanded);
    EXPECT_TRUE(builder.Row(-91).expanded);
    EXPECT_TRUE(builder.Row(-88).expanded);

    builder.Row(-93).expanded = true;
    builder.Row(-88).expanded = false;
    builder.Row(-95).expanded = false;
    grid.EnableGrid(false);
    EXPECT_EQ(profile.GetString(kCategoryStateSection, L"Settings-Acquisition-Category"), CString(L"0"));
    builder.Row(-92).expanded = false;
    grid.AttachSettings(nullptr, nullptr);
    EXPECT_TRUE(builder.Rows().empty());
    EXPECT_EQ(grid.GetSettings(), nullptr);
    EXPECT_EQ(profile.GetString(kCategoryStateSection, L"Settings-Input A-Category"), CString(L"1"));
    EXPECT_EQ(profile.GetString(kCategoryStateSection, L"Settings-Input B-Category"), CString(L"0"));
    EXPECT_EQ(profile.GetString(kCategoryStateSection, L"Arming-Start arming-Category", L"absent"),
              CString(L"absent"));

    Show("SingleShot", CaptureModeSingleShot);
    EXPECT_TRUE(builder.Row(-93).expanded);
    EXPECT_FALSE(builder.Row(-92).expanded);
    EXPECT_FALSE(builder.Row(-88).expanded);
}

// The colour button: a chosen colour goes into the row and the setting; a cancelled dialog still counts as a
// handled click and changes nothing.
TEST_F(SettingsGrid, ColourButtonChoosesAColour)
{
    ASSERT_TRUE(LoadSuppliedEnglish());
    CZelvaneIIISettings global;
    global.DefineSettings();
    grid.AttachSettings(&global, &g_graphOptionsLayout);
    EXPECT_EQ(builder.Row(53).feel, RowFeel::Button);
    EXPECT_EQ(builder.Row(53).state.colour, 51200u);

    COLORREF offered = 0;
    bool confirm = false;
    grid.SetColourChooser([&](COLORREF& colour) {
        offered = colour;
        colour = 0x123456;
        return confirm;
    });
    EXPECT_TRUE(grid.OnPropertyButtonClicked(builder.Find(53)));
    EXPECT_EQ(offered, 51200u);
    EXPECT_EQ(static_cast<const CPColor*>(global.GetParameter(53))->GetValue(), 51200u);
    confirm = true;
    EXPECT_TRUE(grid.OnPropertyButtonClicked(builder.Find(53)));
    EXPECT_EQ(builder.Row(53).state.colour, 0x123456u);
    EXPECT_EQ(static_cast<const CPColor*>(global.GetParameter(53))->GetValue(), 0x123456u);
    EXPECT_FALSE(grid.OnPropertyButtonClicked(builder.Find(-2)));
}

}
}
