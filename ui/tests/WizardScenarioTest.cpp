// The measurement wizard in the program with the simulated counter, opened by File > New and driven as a user
// would: clicks on its buttons, choices in its lists, text typed into its fields. Each page leaves a screenshot.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/capture/CaptureMode.h"
#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/ICapture.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/settings/TextConversion.h"
#include "engine/settings/ZelvaneIIISettings.h"
#include "framework/win32/StandardIds.h"
#include "framework/win32/tests/WindowTestSupport.h"
#include "ui/ResourceIds.h"
#include "ui/tests/ProgramScenario.h"

using namespace scenario;

namespace {

CZelvaneIIIApp& theApp = App();

CString TextOf(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

// The page the wizard shows: its one visible child dialog.
HWND ShownPage(HWND wizard)
{
    for (HWND child = ::GetWindow(wizard, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (testing_support::IsDialogWindow(child) && ::IsWindowVisible(child))
            return child;
    return nullptr;
}

HWND PageItem(HWND wizard, int id)
{
    return ::GetDlgItem(ShownPage(wizard), id);
}

// A click with the mouse's messages: the button takes the focus and tells its dialog.
void Click(HWND button)
{
    ::SendMessageW(button, BM_CLICK, 0, 0);
}

void Click(HWND wizard, int button)
{
    Click(::GetDlgItem(wizard, button));
}

CString ListText(HWND list)
{
    const LRESULT item = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
    wchar_t text[256] = {};
    if (item >= 0)
        ::SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
    return text;
}

// Chooses an item of a closed drop-down list with the arrow keys, as the keyboard does.
void Choose(HWND list, const wchar_t* text)
{
    const LRESULT wanted = ::SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(text));
    ASSERT_GE(wanted, 0) << CStringToAnsi(text);
    ::SetFocus(list);
    for (int keys = 0; keys < 64; ++keys) {
        const LRESULT current = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
        if (current == wanted)
            return;
        ::SendMessageW(list, WM_KEYDOWN, current < wanted ? VK_DOWN : VK_UP, 0);
    }
    ADD_FAILURE() << "the list did not reach " << CStringToAnsi(text);
}

// Types into a field over what it shows.
void Type(HWND edit, const wchar_t* text)
{
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    for (const wchar_t* c = text; *c; ++c)
        ::SendMessageW(edit, WM_CHAR, *c, 0);
}

CCaptureSettings& Settings()
{
    return *GetCurrentCapture()->GetSettings();
}

std::string Setting(int id)
{
    const CParameter* parameter = Settings().GetParameter(id);
    return parameter ? parameter->ToString() : std::string("(none)");
}

void SetSetting(int id, const char* text)
{
    ASSERT_TRUE(Settings().GetParameter(id)->FromString(text)) << id;
}

bool ShowWizardOn()
{
    bool on = true;
    g_settings.ExchangeBool(ShowWizard, &on, false, false);
    return on;
}

// What the wizard shows on its current page, as the user sees it.
struct WizardFace {
    CString caption;
    CString next;
    bool back;
};

WizardFace FaceOf(HWND wizard)
{
    return {TextOf(wizard), TextOf(::GetDlgItem(wizard, IDC_WIZARD_NEXT)),
            ::IsWindowEnabled(::GetDlgItem(wizard, IDC_WIZARD_BACK)) != FALSE};
}

void ExpectFace(HWND wizard, const wchar_t* title, const wchar_t* next, bool back)
{
    const WizardFace face = FaceOf(wizard);
    EXPECT_EQ(face.caption, CString(L"Measurement wizard: ") + title);
    EXPECT_EQ(face.next, CString(next)) << CStringToAnsi(title);
    EXPECT_EQ(face.back, back) << CStringToAnsi(title);
}

// File > New, the mode chosen, then the wizard answered; false when no wizard came.
bool NewMeasurement(CMainFrame* frame, int mode, const std::function<void(HWND)>& wizard)
{
    const auto dialogs =
        DialogSteps::OnePerDialog({[mode](HWND selectMode) { Press(selectMode, IDC_MODE_FIRST + mode); }, wizard});
    Command(frame, ID_FILE_NEW);  // returns when both dialogs have ended
    return DialogSteps::Done() == 2;
}

// The settings the wizard can change, by id, as their texts.
std::map<int, std::string> WizardSettings()
{
    std::map<int, std::string> values;
    for (int id : {CaptureFunction, CaptureInputs, ImpedanceA, LowPassFilterA, ImpedanceB, LowPassFilterB,
                   SampleInterval, ::SampleCount, MeasurementTime})
        values[id] = Setting(id);
    return values;
}

class WizardScenario : public ProgramScenario {
protected:
    void SetUp() override
    {
        ProgramScenario::SetUp();
        frame = StartDemo();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(SetCaptureMode(false, CaptureModeSingleShot));
    }
    void TearDown() override
    {
        ShutDown();
        ProgramScenario::TearDown();
    }

    CMainFrame* frame = nullptr;
};

TEST_F(WizardScenario, ASingleShotWalkThroughEveryPageKeepsWhatWasChosen)
{
    // Other values than the ones typed below, so that the count can only come of the typing.
    SetSetting(SampleInterval, "0.01");
    SetSetting(MeasurementTime, "0.5");
    SetSetting(::SampleCount, "50");
    ASSERT_EQ(Setting(CaptureInputs), "A");
    const std::string impedanceB = Setting(ImpedanceB);
    const std::string filterB = Setting(LowPassFilterB);

    ASSERT_TRUE(NewMeasurement(frame, CaptureModeSingleShot, [](HWND wizard) {
        // Inputs "A": the basic page, the time page, input A, and OK on the last.
        ExpectFace(wizard, L"basic parameters", L"Next >", false);
        EXPECT_TRUE(::IsWindowEnabled(PageItem(wizard, IDC_WIZARD_FUNCTION)));
        EXPECT_EQ(ListText(PageItem(wizard, IDC_WIZARD_FUNCTION)), CString(L"Frequency"));
        EXPECT_EQ(ListText(PageItem(wizard, IDC_WIZARD_INPUTS)), CString(L"A"));
        Shot(wizard, L"zelvane-wizard-basic");
        Click(wizard, IDC_WIZARD_NEXT);
        ExpectFace(wizard, L"time parameters", L"Next >", true);
        EXPECT_EQ(TextOf(PageItem(wizard, IDC_WIZARD_SAMPLE_INTERVAL)),
                  AnsiToCString(Settings().GetParameter(SampleInterval)->GetDisplayText()));
        Type(PageItem(wizard, IDC_WIZARD_SAMPLE_INTERVAL), L"0.0001");
        Type(PageItem(wizard, IDC_WIZARD_MEASUREMENT_TIME), L"1");
        Shot(wizard, L"zelvane-wizard-time");
        Click(wizard, IDC_WIZARD_NEXT);
        ExpectFace(wizard, L"input A", L"OK", true);
        Shot(wizard, L"zelvane-wizard-input-a");

        // Back to the start: a function on two inputs brings the pages of both.
        Click(wizard, IDC_WIZARD_BACK);
        Click(wizard, IDC_WIZARD_BACK);
        ExpectFace(wizard, L"basic parameters", L"Next >", false);
        Choose(PageItem(wizard, IDC_WIZARD_FUNCTION), L"Time Interval");
        EXPECT_EQ(ListText(PageItem(wizard, IDC_WIZARD_INPUTS)), CString(L"A,B"));
        Click(wizard, IDC_WIZARD_NEXT);
        ExpectFace(wizard, L"time parameters", L"Next >", true);
        Click(wizard, IDC_WIZARD_NEXT);
        ExpectFace(wizard, L"input A", L"Next >", true);
        Choose(PageItem(wizard, IDC_WIZARD_IMPEDANCE), L"50 Ohm");
        Click(PageItem(wizard, IDC_WIZARD_FILTER));
        Click(wizard, IDC_WIZARD_NEXT);
        ExpectFace(wizard, L"input B", L"OK", true);
        Shot(wizard, L"zelvane-wizard-input-b");
        Click(wizard, IDC_WIZARD_NEXT);
    }));
    EXPECT_EQ(Setting(CaptureFunction), "Time Interval");
    EXPECT_EQ(Setting(CaptureInputs), "A,B");
    EXPECT_EQ(Setting(::SampleCount), "10000");
    EXPECT_EQ(Setting(ImpedanceA), "50 Ohm");
    EXPECT_EQ(Setting(LowPassFilterA), "On");
    EXPECT_EQ(Setting(ImpedanceB), impedanceB);
    EXPECT_EQ(Setting(LowPassFilterB), filterB);
}

TEST_F(WizardScenario, CancelPutsBackEverySettingAndAPageOwnOKAppliesNothing)
{
    const std::map<int, std::string> before = WizardSettings();
    // Cancel after the function (written at once), the time fields and an input page were changed.
    ASSERT_TRUE(NewMeasurement(frame, CaptureModeSingleShot, [](HWND wizard) {
        Choose(PageItem(wizard, IDC_WIZARD_FUNCTION), L"Time Interval");
        Click(wizard, IDC_WIZARD_NEXT);
        Type(PageItem(wizard, IDC_WIZARD_SAMPLE_INTERVAL), L"0.002");
        Click(wizard, IDC_WIZARD_NEXT);
        Choose(PageItem(wizard, IDC_WIZARD_IMPEDANCE), L"50 Ohm");
        Click(PageItem(wizard, IDC_WIZARD_FILTER));
        Click(wizard, IDC_WIZARD_NEXT);
        // Esc while a field is being typed in: what it holds is put back as well.
        Click(wizard, IDC_WIZARD_BACK);
        Click(wizard, IDC_WIZARD_BACK);
        HWND time = PageItem(wizard, IDC_WIZARD_MEASUREMENT_TIME);
        Type(time, L"7");
        ::PostMessageW(time, WM_KEYDOWN, VK_ESCAPE, 0);
    }));
    EXPECT_EQ(WizardSettings(), before);

    // An OK the page receives itself ends the wizard without the pages' choices.
    ASSERT_TRUE(NewMeasurement(frame, CaptureModeSingleShot, [](HWND wizard) {
        Click(wizard, IDC_WIZARD_NEXT);
        Click(wizard, IDC_WIZARD_NEXT);
        ASSERT_EQ(FaceOf(wizard).caption, CString(L"Measurement wizard: input A"));
        Choose(PageItem(wizard, IDC_WIZARD_IMPEDANCE), L"50 Ohm");
        ::SendMessageW(ShownPage(wizard), WM_COMMAND, IDOK, 0);
    }));
    EXPECT_EQ(WizardSettings(), before);
}

TEST_F(WizardScenario, TheModulationDomainWizardAsksForInputsOnly)
{
    ASSERT_TRUE(NewMeasurement(frame, CaptureModeMDA, [](HWND wizard) {
        ExpectFace(wizard, L"basic parameters", L"Next >", false);
        EXPECT_FALSE(::IsWindowEnabled(PageItem(wizard, IDC_WIZARD_FUNCTION)));
        EXPECT_EQ(ListText(PageItem(wizard, IDC_WIZARD_FUNCTION)), CString(L"Frequency BtB"));
        Shot(wizard, L"zelvane-wizard-mda-basic");
        Choose(PageItem(wizard, IDC_WIZARD_INPUTS), L"B");
        Click(wizard, IDC_WIZARD_NEXT);
        ExpectFace(wizard, L"input B", L"OK", true);
        Click(PageItem(wizard, IDC_WIZARD_FILTER));
        Click(wizard, IDC_WIZARD_NEXT);
    }));
    EXPECT_EQ(GetCurrentCaptureMode(), CaptureModeMDA);
    EXPECT_EQ(Setting(CaptureInputs), "B");
    EXPECT_EQ(Setting(LowPassFilterB), "On");
}

TEST_F(WizardScenario, DontShowAgainLeavesTheNextNewMeasurementWithoutWizard)
{
    ASSERT_TRUE(ShowWizardOn());
    std::vector<bool> switchAfterClicks;
    ASSERT_TRUE(NewMeasurement(frame, CaptureModeSingleShot, [&](HWND wizard) {
        for (int click = 0; click < 3; ++click) {
            Click(wizard, IDC_WIZARD_DONT_SHOW);
            switchAfterClicks.push_back(ShowWizardOn());
        }
        Click(wizard, IDCANCEL);
    }));
    EXPECT_EQ(switchAfterClicks, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(NewMeasurement(frame, CaptureModeSingleShot, [](HWND wizard) { Press(wizard, IDCANCEL); }));

    // The switch is a setting: it holds after a restart.
    ShutDown();
    frame = StartDemo();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(ShowWizardOn());
    EXPECT_FALSE(NewMeasurement(frame, CaptureModeSingleShot, [](HWND wizard) { Press(wizard, IDCANCEL); }));
    bool on = true;  // for the scenarios after this one
    g_settings.ExchangeBool(ShowWizard, &on, true, false);
}

}
