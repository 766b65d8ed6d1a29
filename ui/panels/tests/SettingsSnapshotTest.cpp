// Cancel puts a whole parameter set back: every value the user changed and every value that changed in
// cascade, through the same parameter objects, with the rules run again on the way.
#include <gtest/gtest.h>

#include <memory>

#include "engine/capture/CaptureMode.h"
#include "engine/capture/MDASettings.h"
#include "engine/settings/EnumParameters.h"
#include "framework/core/Profile.h"
#include "ui/panels/GridLayouts.h"
#include "ui/panels/SettingsGridModel.h"
#include "ui/panels/SettingsSnapshot.h"
#include "ui/panels/tests/RecordingGridBuilder.h"
#include "testing/SuppliedSettings.h"

namespace panels::testing {
namespace {

std::string Text(const CSettingsBase& settings, int id)
{
    return settings.GetParameter(id)->GetDisplayText();
}

TEST(SettingsSnapshot, CancelRestoresCascadedValuesAndRules)
{
    CMDASettings settings(nullptr);
    ASSERT_TRUE(LoadSuppliedDefinitions(settings, "MDA"));
    fw::MemoryProfile profile;
    RecordingGridBuilder builder;
    SettingsGridModel grid(builder, &profile);
    CGridLayoutMDA layout;
    grid.AttachSettings(&settings, &layout);
    const CParameter* upper = settings.GetParameter(MdaUpperLimit);
    const std::string before[] = {Text(settings, MdaAutoScale), Text(settings, MdaUpperLimit),
                                  Text(settings, MdaLowerLimit), Text(settings, MdaSpan),
                                  Text(settings, MdaTimeBase)};

    const SettingsSnapshot snapshot(settings);
    for (auto [id, typed] : {std::pair{MdaAutoScale, L"Off"}, {MdaSpan, L"4 MHz"}, {MdaTimeBase, L"0.3"}}) {
        builder.Type(id, typed);
        grid.OnPropertyChanged(builder.Find(id));
    }
    ASSERT_NE(Text(settings, MdaUpperLimit), before[1]);  // the span moved both limits
    ASSERT_TRUE(builder.IsUsable(MdaUpperLimit));

    EXPECT_TRUE(snapshot.Restore(settings));
    const std::string after[] = {Text(settings, MdaAutoScale), Text(settings, MdaUpperLimit),
                                 Text(settings, MdaLowerLimit), Text(settings, MdaSpan),
                                 Text(settings, MdaTimeBase)};
    for (size_t i = 0; i < std::size(before); ++i)
        EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(settings.GetParameter(MdaUpperLimit), upper);  // the same object, not a copy put in its place
    EXPECT_FALSE(settings.GetParameter(MdaUpperLimit)->IsEnabled());  // automatic scale is on again
    grid.RefreshItems();
    EXPECT_FALSE(builder.IsUsable(MdaUpperLimit));
}

// An enumeration comes back by its value text, whatever key its entry has now; one whose entry is gone is
// reported, and the rest still come back.
TEST(SettingsSnapshot, ReportsAValueThatCannotComeBack)
{
    const auto settings = SuppliedSettings("SingleShot");
    ASSERT_TRUE(settings);
    const SettingsSnapshot snapshot(*settings);
    ASSERT_TRUE(settings->GetParameter(MeasurementTime)->FromString("5"));
    auto* inputs = static_cast<CPEnum*>(settings->GetParameter(CaptureInputs));
    ASSERT_TRUE(inputs->SetEntriesFromLists("C", "C|B", ""));
    EXPECT_FALSE(snapshot.Restore(*settings));
    EXPECT_EQ(Text(*settings, MeasurementTime), "1 s");
    EXPECT_EQ(Text(*settings, CaptureInputs), "C");

    ASSERT_TRUE(inputs->SetEntriesFromLists("B", "B|A", ""));  // "A" is offered again, under another key
    EXPECT_TRUE(snapshot.Restore(*settings));
    EXPECT_EQ(Text(*settings, CaptureInputs), "A");
}

}
}
