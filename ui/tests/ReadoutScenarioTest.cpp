// The readouts in the running program with the simulated counter: the live value of the single-shot function,
// and the signal parameters of both inputs, finished or stopped early.
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "framework/core/UiHooks.h"
#include "framework/win32/tests/WindowTestSupport.h"
#include "ui/ResourceIds.h"
#include "ui/tests/ProgramScenario.h"

using namespace scenario;

namespace {

CZelvaneIIIApp& theApp = App();

constexpr DWORD kReadoutWaitMs = 30000;

const int kSignalFields[] = {
    IDC_SIGNAL_PERIOD_A, IDC_SIGNAL_PULSE_WIDTH_A, IDC_SIGNAL_MINIMUM_A, IDC_SIGNAL_MAXIMUM_A, IDC_SIGNAL_PEAK_TO_PEAK_A,
    IDC_SIGNAL_PERIOD_B, IDC_SIGNAL_PULSE_WIDTH_B, IDC_SIGNAL_MINIMUM_B, IDC_SIGNAL_MAXIMUM_B, IDC_SIGNAL_PEAK_TO_PEAK_B,
};

std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[128] = {};
    ::GetDlgItemTextW(dialog, id, text, 128);
    return text;
}

// The texts a dialog's button is given while it runs, in order. A run of the simulated counter can end before
// a test's timer first looks at its dialog: what the button read meanwhile is only seen as it is set.
class ButtonTexts {
public:
    explicit ButtonTexts(int id)
    {
        s_id = id;
        s_texts.clear();
        m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &ButtonTexts::OnSent, nullptr, ::GetCurrentThreadId());
    }
    ~ButtonTexts() { ::UnhookWindowsHookEx(m_hook); }
    ButtonTexts(const ButtonTexts&) = delete;
    ButtonTexts& operator=(const ButtonTexts&) = delete;
    static const std::vector<std::wstring>& Texts() { return s_texts; }

private:
    static LRESULT CALLBACK OnSent(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent->message == WM_SETTEXT && ::GetDlgCtrlID(sent->hwnd) == s_id &&
            testing_support::IsDialogWindow(::GetParent(sent->hwnd)))
            s_texts.emplace_back(reinterpret_cast<const wchar_t*>(sent->lParam));
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK m_hook = nullptr;
    static inline int s_id = 0;
    static inline std::vector<std::wstring> s_texts;
};

size_t LeadingMarks(const std::wstring& text)
{
    return text.find_first_not_of(L'|');
}

// The live text as the readout shows a value: as many marks on either side, a number and the unit between.
bool IsLiveValue(const std::wstring& text)
{
    const size_t marks = LeadingMarks(text);
    if (marks == std::wstring::npos || text.size() < 2 * marks + 3)
        return false;
    const std::wstring inner = text.substr(marks, text.size() - 2 * marks);
    return text.substr(text.size() - marks) == std::wstring(marks, L'|') && inner.front() == L' ' &&
           inner.back() == L' ' && inner.find_first_of(L"0123456789") != std::wstring::npos;
}

// A measured parameter ("1.5 us", "-20 mV") or "No signal".
bool IsSignalText(const std::wstring& text)
{
    if (text == L"No signal")
        return true;
    return !text.empty() && (std::iswdigit(text.front()) || text.front() == L'-') &&
           (text.ends_with(L"s") || text.ends_with(L"V"));
}

class ReadoutScenario : public ProgramScenario {
protected:
    void SetUp() override
    {
        ProgramScenario::SetUp();
        // "No signal on following inputs ... Continue anyway?" is answered Yes.
        fw::SetMessageBoxHandler([this](const CString& text, unsigned type) {
            messages.push_back(text);
            return (type & 0x0F) == fw::kMbYesNo ? fw::kIdYes : fw::kIdOk;
        });
        frame = StartDemo();
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        ShutDown();
        ProgramScenario::TearDown();
    }

    // Opens the signal readout; answer runs inside it. False when it did not open.
    bool RunSignalReadout(const std::function<void(HWND)>& answer)
    {
        DialogAnswer readout(answer);
        Command(frame, ID_ACQUIRE_SIGNAL_READOUT);
        return DialogAnswer::Answered();
    }

    // The fields once the button reads "OK" again; false when the run did not end in time.
    static bool WaitForResults(HWND dialog)
    {
        return PumpUntil([&] { return ItemText(dialog, IDOK) == L"OK"; }, kReadoutWaitMs);
    }

    CMainFrame* frame = nullptr;
};

TEST_F(ReadoutScenario, MeasurementReadoutShowsLiveCounterValuesAndClosesOnceTheEngineHasEnded)
{
    ASSERT_TRUE(IsEnabledInMenu(frame, ID_ACQUIRE_MEASUREMENT_READOUT));
    std::wstring caption, first, later;
    HWND shown = nullptr;
    {
        DialogAnswer readout([&](HWND dialog) {
            shown = dialog;
            wchar_t title[64] = {};
            ::GetWindowTextW(dialog, title, 64);
            caption = title;
            PumpUntil([&] { return IsLiveValue(first = ItemText(dialog, IDC_READOUT_VALUE)); }, kReadoutWaitMs);
            // Further readings change the marks.
            PumpUntil([&] {
                later = ItemText(dialog, IDC_READOUT_VALUE);
                return IsLiveValue(later) && LeadingMarks(later) != LeadingMarks(first);
            }, kReadoutWaitMs);
            Shot(dialog, L"zelvane-measurement-readout");
            // OK asks the engine to stop; the dialog closes once the engine's thread has ended.
            Press(dialog, IDOK);
        });
        Command(frame, ID_ACQUIRE_MEASUREMENT_READOUT);
        ASSERT_TRUE(DialogAnswer::Answered());
    }
    EXPECT_EQ(caption, L"Measurement readout");
    EXPECT_TRUE(IsLiveValue(first)) << first;
    EXPECT_TRUE(IsLiveValue(later)) << later;
    EXPECT_FALSE(::IsWindow(shown));
    // The readout gave the counter back: the signal readout can measure with it.
    bool measured = false;
    ASSERT_TRUE(RunSignalReadout([&](HWND dialog) {
        measured = WaitForResults(dialog);
        Press(dialog, IDOK);
    }));
    EXPECT_TRUE(measured);
    EXPECT_TRUE(IsEnabledInMenu(frame, ID_ACQUIRE_START));
}

TEST_F(ReadoutScenario, SignalReadoutFillsEveryFieldAndClosesWithOk)
{
    ASSERT_TRUE(IsEnabledInMenu(frame, ID_ACQUIRE_SIGNAL_READOUT));
    const ButtonTexts button(IDOK);
    bool finished = false;
    std::wstring fields[std::size(kSignalFields)];
    HWND shown = nullptr;
    ASSERT_TRUE(RunSignalReadout([&](HWND dialog) {
        shown = dialog;
        finished = WaitForResults(dialog);
        for (size_t i = 0; i < std::size(kSignalFields); ++i)
            fields[i] = ItemText(dialog, kSignalFields[i]);
        Shot(dialog, L"zelvane-signal-readout");
        Press(dialog, IDOK);
    }));
    // "STOP" while it measures, "OK" once it has measured.
    const std::vector<std::wstring>& texts = ButtonTexts::Texts();
    const auto measuring = std::find(texts.begin(), texts.end(), L"STOP");
    EXPECT_NE(measuring, texts.end());
    EXPECT_NE(std::find(measuring, texts.end(), L"OK"), texts.end());
    EXPECT_TRUE(finished);
    for (size_t i = 0; i < std::size(kSignalFields); ++i)
        EXPECT_TRUE(IsSignalText(fields[i])) << "field " << kSignalFields[i] << ": " << fields[i];
    EXPECT_FALSE(::IsWindow(shown));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReadoutScenario, SignalReadoutStoppedWhileMeasuringStaysOpenAndShowsWhatWasMeasured)
{
    // With continuous capture on the readout measures again and again until it is stopped, so "STOP" always
    // finds it running.
    Command(frame, ID_ACQUIRE_CONTINUOUS);
    std::wstring fields[std::size(kSignalFields)];
    size_t stepsDone = 0;
    {
        DialogSteps steps({
            [](HWND dialog) {
                Press(dialog, IDOK);  // "STOP", or "OK" after a repetition: the run goes on either way
                return true;
            },
            // The run has ended: its thread said so last.
            [&](HWND dialog) {
                if (frame->m_statusBar.GetPaneText(CStatusBarEx::kStatusPane) != CString(L"Capture finished") ||
                    ItemText(dialog, IDOK) != L"OK")
                    return false;
                for (size_t i = 0; i < std::size(kSignalFields); ++i)
                    fields[i] = ItemText(dialog, kSignalFields[i]);
                Press(dialog, IDOK);
                return true;
            },
        });
        Command(frame, ID_ACQUIRE_SIGNAL_READOUT);
        stepsDone = steps.Done();
    }
    Command(frame, ID_ACQUIRE_CONTINUOUS);
    // Had "STOP" closed the dialog, the second step would have found none.
    ASSERT_EQ(stepsDone, 2u);
    for (size_t i = 0; i < std::size(kSignalFields); ++i)
        EXPECT_TRUE(IsSignalText(fields[i])) << "field " << kSignalFields[i] << ": " << fields[i];
}

TEST_F(ReadoutScenario, ReadoutsWaitWhileACaptureRuns)
{
    // With continuous capture on the capture goes on until it is switched off; then it ends with its data.
    Command(frame, ID_ACQUIRE_CONTINUOUS);
    Command(frame, ID_ACQUIRE_START);
    ASSERT_TRUE(PumpUntil([&] { return frame->IsBusy(); }));
    ExpectMenuStates(frame, {{ID_ACQUIRE_SIGNAL_READOUT, false}, {ID_ACQUIRE_MEASUREMENT_READOUT, false}},
                     "while a capture runs");
    Command(frame, ID_ACQUIRE_CONTINUOUS);
    ASSERT_TRUE(PumpUntil([&] { return !frame->IsBusy(); }, 60000));
    ExpectMenuStates(frame, {{ID_ACQUIRE_SIGNAL_READOUT, true}, {ID_ACQUIRE_MEASUREMENT_READOUT, true}},
                     "after the capture");
}

}
