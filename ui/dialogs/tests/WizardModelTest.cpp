// The measurement wizard's pages over the supplied settings: the steps of each mode and input choice, the
// buttons and caption, what OK writes, Cancel putting every setting back, and the global switch.
#include <gtest/gtest.h>

#include <memory>

#include "engine/capture/CaptureMode.h"
#include "engine/settings/NumberParameters.h"
#include "engine/settings/ZelvaneIIISettings.h"
#include "testing/SuppliedSettings.h"
#include "ui/dialogs/WizardModel.h"

namespace dialogs {
namespace {

using Steps = std::vector<WizardStep>;

class Wizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadSuppliedEnglish());
        global.DefineSettings();
    }
    std::string Text(int id) { return settings->GetParameter(id)->GetDisplayText(); }

    CZelvaneIIISettings global;
    std::unique_ptr<CCaptureSettings> settings;
};

TEST_F(Wizard, StepsFollowModeAndInputs)
{
    const struct {
        int mode;
        const char* name;
        const wchar_t* inputs;  // chosen on the basic page; null keeps the setting's
        Steps steps;
    } cases[] = {
        {CaptureModeSingleShot, "SingleShot", nullptr, {WizardStep::Basic, WizardStep::Time, WizardStep::InputA}},
        {CaptureModeSingleShot, "SingleShot", L"B", {WizardStep::Basic, WizardStep::Time, WizardStep::InputB}},
        {CaptureModeSingleShot, "SingleShot", L"A-B",
         {WizardStep::Basic, WizardStep::Time, WizardStep::InputA, WizardStep::InputB}},
        {CaptureModeMDA, "MDA", nullptr, {WizardStep::Basic, WizardStep::InputA}},
        {CaptureModeMDA, "MDA", L"B", {WizardStep::Basic, WizardStep::InputB}},
    };
    for (const auto& c : cases) {
        settings = SuppliedSettings(c.name);
        ASSERT_TRUE(settings);
        WizardModel wizard(c.mode, *settings, global);
        EXPECT_EQ(wizard.IsFunctionListEnabled(), c.mode == CaptureModeSingleShot);
        if (c.inputs) {
            wizard.Next();
            wizard.OnInputsChosen(c.inputs);
            EXPECT_EQ(wizard.CurrentIndex(), 0u);  // back to the first step
        }
        EXPECT_EQ(wizard.Steps(), c.steps) << c.name;
    }
}

// Walking through: Back greyed on the first step, "OK" on the last, the caption naming the step; Next on the
// last step ends the wizard.
TEST_F(Wizard, ButtonsAndCaptionFollowTheStep)
{
    settings = SuppliedSettings("SingleShot");
    ASSERT_TRUE(settings);
    WizardModel wizard(CaptureModeSingleShot, *settings, global);
    EXPECT_FALSE(wizard.IsBackEnabled());
    EXPECT_EQ(wizard.Caption(), CString(L"Measurement wizard: basic parameters"));
    EXPECT_EQ(wizard.NextButtonText(), CString(L"Next >"));
    EXPECT_FALSE(wizard.Next());
    EXPECT_TRUE(wizard.IsBackEnabled());
    EXPECT_EQ(wizard.Caption(), CString(L"Measurement wizard: time parameters"));
    EXPECT_FALSE(wizard.Next());
    EXPECT_EQ(wizard.Caption(), CString(L"Measurement wizard: input A"));
    EXPECT_EQ(wizard.NextButtonText(), CString(L"OK"));
    EXPECT_TRUE(wizard.Next());
    wizard.Back();
    EXPECT_EQ(wizard.CurrentStep(), WizardStep::Time);
}

// OK writes every page: the choices, the input settings and the number of samples from interval and time.
TEST_F(Wizard, OkWritesEveryPage)
{
    settings = SuppliedSettings("SingleShot");
    ASSERT_TRUE(settings);
    WizardModel wizard(CaptureModeSingleShot, *settings, global);
    ASSERT_EQ(wizard.FunctionChoices().front().first, CString(L"Frequency"));
    EXPECT_EQ(wizard.ImpedanceText(WizardStep::InputA), CString(L"1 MOhm"));
    wizard.OnFunctionChosen(L"Period");
    EXPECT_EQ(Text(CaptureFunction), "Period");  // at once
    wizard.OnInputsChosen(L"B");
    wizard.OnImpedanceChosen(WizardStep::InputB, L"50 Ohm");
    wizard.OnFilterChecked(WizardStep::InputB, true);
    wizard.OnImpedanceChosen(WizardStep::InputA, L"50 Ohm");  // not a step any more
    ASSERT_TRUE(settings->GetParameter(SampleInterval)->FromString("0.0001"));
    ASSERT_TRUE(settings->GetParameter(MeasurementTime)->FromString("0.7"));
    wizard.Apply();
    EXPECT_EQ(Text(CaptureInputs), "B");
    EXPECT_EQ(Text(ImpedanceB), "50 Ohm");
    EXPECT_EQ(Text(LowPassFilterB), "On");
    EXPECT_EQ(Text(ImpedanceA), "1 MOhm");
    EXPECT_EQ(Text(SampleCount), "7000");
}

// The number of samples: exact decimal ratios give the expected count, a count beyond the range is limited,
// and an interval of zero leaves the count alone.
TEST_F(Wizard, SampleCountFromIntervalAndTime)
{
    const struct {
        const char* interval;
        const char* time;
        const char* count;
    } cases[] = {{"0.0001", "1", "10000"}, {"0.001", "0.3", "300"}, {"2e-08", "100000", "3800000"},
                 {"1000", "1e-06", "1"}};
    for (const auto& c : cases) {
        settings = SuppliedSettings("SingleShot");
        ASSERT_TRUE(settings);
        ASSERT_TRUE(settings->GetParameter(SampleInterval)->FromString(c.interval));
        ASSERT_TRUE(settings->GetParameter(MeasurementTime)->FromString(c.time));
        WizardModel(CaptureModeSingleShot, *settings, global).UpdateSampleCount();
        EXPECT_EQ(Text(SampleCount), c.count) << c.interval << " " << c.time;
    }

    // An interval the set lets through as zero (its own range starts at zero) is no interval.
    settings = SuppliedSettings("SingleShot");
    auto* interval = static_cast<CPDouble*>(settings->GetParameter(SampleInterval));
    interval->SetRange(0, 1);
    interval->SetValue(0, true);
    WizardModel(CaptureModeSingleShot, *settings, global).UpdateSampleCount();
    EXPECT_EQ(Text(SampleCount), "10000");
}

// Cancel puts back what was written at once (the function, the times typed on the time page) and everything
// that changed with it.
TEST_F(Wizard, CancelPutsTheSettingsBack)
{
    settings = SuppliedSettings("SingleShot");
    ASSERT_TRUE(settings);
    WizardModel wizard(CaptureModeSingleShot, *settings, global);
    wizard.OnFunctionChosen(L"Period");
    ASSERT_TRUE(settings->GetParameter(SampleInterval)->FromString("1 ms"));
    wizard.OnInputsChosen(L"B");
    wizard.Cancel();
    EXPECT_EQ(Text(CaptureFunction), "Frequency");
    EXPECT_EQ(Text(SampleInterval), "100 us");
    EXPECT_EQ(Text(CaptureInputs), "A");
}

TEST_F(Wizard, DontShowAgainFollowsTheBox)
{
    settings = SuppliedSettings("MDA");
    ASSERT_TRUE(settings);
    WizardModel wizard(CaptureModeMDA, *settings, global);
    bool show = true;
    wizard.OnDontShowAgain(true);
    global.ExchangeBool(300, &show, false, false);
    EXPECT_FALSE(show);
    wizard.OnDontShowAgain(false);
    global.ExchangeBool(300, &show, false, false);
    EXPECT_TRUE(show);
}

}
}
