#pragma once
// The measurement wizard without its windows: which pages a mode and a choice of inputs give, in which order,
// what the buttons and the caption say, what each page writes into the capture settings on OK, and Cancel
// putting back every capture setting changed while the wizard was open. The dialog and its pages show this
// state and pass the user's choices in.
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/CString.h"
#include "framework/core/WinTypes.h"
#include "ui/panels/SettingsSnapshot.h"

class CSettingsBase;

namespace dialogs {

enum class WizardStep { Basic, Time, InputA, InputB };

// The choices of an enumerated setting as a drop-down list shows them: display text and key, in key order.
using WizardChoices = std::vector<std::pair<CString, unsigned>>;

class WizardModel {
public:
    // Notes the capture settings as they are now (Cancel goes back to them) and what each page shows; the
    // step list follows the inputs setting. Neither set is owned.
    WizardModel(int mode, CSettingsBase& captureSettings, CSettingsBase& globalSettings);
    ~WizardModel();

    const std::vector<WizardStep>& Steps() const { return m_steps; }
    WizardStep CurrentStep() const { return m_steps[m_index]; }
    size_t CurrentIndex() const { return m_index; }
    bool IsBackEnabled() const { return m_index > 0; }
    // The next button reads "OK" on the last step.
    CString NextButtonText() const;
    // "Measurement wizard: " and the current step's title.
    CString Caption() const;
    static CString StepTitle(WizardStep step);

    // Basic page: the function can be chosen only in single-shot mode.
    bool IsFunctionListEnabled() const;
    WizardChoices FunctionChoices() const;
    WizardChoices InputChoices() const;
    const CString& FunctionText() const { return m_function; }
    const CString& InputsText() const { return m_inputs; }
    // A new function is written at once (the counter's inputs follow it); the input list then shows the
    // setting's inputs again and the steps follow them.
    void OnFunctionChosen(const CString& text);
    // The steps follow the inputs chosen; the wizard goes back to its first step.
    void OnInputsChosen(const CString& text);

    // Input pages: the impedance list and the low-pass filter box of an input step.
    WizardChoices ImpedanceChoices(WizardStep step) const;
    CString ImpedanceText(WizardStep step) const;
    bool IsFilterOn(WizardStep step) const;
    void OnImpedanceChosen(WizardStep step, const CString& text);
    void OnFilterChecked(WizardStep step, bool on);

    // "Next >": true when it was the last step, and the wizard is to end with OK.
    bool Next();
    void Back();
    // OK: every step in the list writes its page into the settings, in order.
    void Apply();
    // Cancel: every capture setting changed since the wizard opened gets its old value back.
    void Cancel();
    // "Don't show this dialog again": the wizard's global switch follows the box at each click.
    void OnDontShowAgain(bool checked);

    // The number of samples from the sample interval and the measurement time, as OK writes it.
    void UpdateSampleCount();

private:
    struct InputPage {
        int impedanceId;
        int filterId;
        CString impedance;
        bool filter = false;
    };
    void BuildSteps(const CString& inputs);
    InputPage* PageOf(WizardStep step);
    const InputPage* PageOf(WizardStep step) const;
    WizardChoices ChoicesOf(int id) const;
    CString DisplayText(int id) const;

    int m_mode;
    CSettingsBase& m_settings;
    CSettingsBase& m_global;
    panels::SettingsSnapshot m_opened;
    CString m_function;
    CString m_inputs;
    InputPage m_inputA;
    InputPage m_inputB;
    std::vector<WizardStep> m_steps;
    size_t m_index = 0;
};

}
