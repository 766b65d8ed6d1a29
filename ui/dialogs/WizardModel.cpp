/*
 * Keeps the wizard's choices and step list apart from the capture settings and writes most of them
 * only on OK. The function is the exception: it goes to the settings at once, because the inputs
 * on offer depend on it, and the time page edits the settings directly. Cancel can therefore not
 * just drop the model's state but restores a snapshot taken on construction. The step list is
 * rebuilt from the mode and the inputs text whenever either the function or the inputs are chosen.
 */
#include "ui/dialogs/WizardModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/capture/CaptureMode.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/settings/EnumParameters.h"
#include "engine/settings/NumberParameters.h"
#include "engine/settings/SettingsBase.h"
#include "engine/settings/TextConversion.h"
#include "ui/panels/ParameterViews.h"

namespace dialogs {
namespace {

// The global switch of the wizard.
constexpr int kShowWizard = 300;
// A quotient a hair below a whole number (0.7 / 0.0001) still counts that whole number.
constexpr double kCountTolerance = 1e-9;

// The cast gives null both for a missing parameter and for one that does not hold a double; either
// way the caller gets the fallback.
double DoubleOr(const CSettingsBase& settings, int id, double fallback)
{
    const auto* parameter = dynamic_cast<const CParameterTyped<double>*>(settings.GetParameter(id));
    return parameter ? parameter->GetValue() : fallback;
}

void SetSwitch(CSettingsBase& settings, int id, bool on)
{
    if (auto* parameter = dynamic_cast<CPEnum*>(settings.GetParameterOfType(ParamTypeEnum, id)))
        parameter->SetValue(on ? 1 : 0, true);
}

// A missing parameter, or one that is no enumeration, counts as switched off.
bool IsSwitchOn(const CSettingsBase& settings, int id)
{
    const auto* parameter = dynamic_cast<const CPEnum*>(settings.GetParameterOfType(ParamTypeEnum, id));
    return parameter && parameter->GetValue() != 0;
}

void SetFromText(CSettingsBase& settings, int id, const CString& text)
{
    if (CParameter* parameter = settings.GetParameter(id))
        parameter->FromString(CStringToAnsi(text));
}

}

// The texts are read through m_settings, so that member must stay declared before them: members
// are initialised in the order of their declaration. The snapshot likewise comes before anything
// the wizard can change.
WizardModel::WizardModel(int mode, CSettingsBase& captureSettings, CSettingsBase& globalSettings)
    : m_mode(mode),
      m_settings(captureSettings),
      m_global(globalSettings),
      m_opened(captureSettings),
      m_function(DisplayText(CaptureFunction)),
      m_inputs(DisplayText(CaptureInputs)),
      m_inputA{ImpedanceA, LowPassFilterA, DisplayText(ImpedanceA), IsSwitchOn(captureSettings, LowPassFilterA)},
      m_inputB{ImpedanceB, LowPassFilterB, DisplayText(ImpedanceB), IsSwitchOn(captureSettings, LowPassFilterB)}
{
    BuildSteps(m_inputs);
}

WizardModel::~WizardModel() = default;

CString WizardModel::NextButtonText() const
{
    // Adding one to the index, rather than taking one from the size, keeps the unsigned arithmetic
    // from wrapping. With three steps, index 2 gives "OK" and index 1 gives "Next >".
    return m_index + 1 >= m_steps.size() ? CString(L"OK") : CString(L"Next >");
}

CString WizardModel::Caption() const
{
    return L"Measurement wizard: " + StepTitle(CurrentStep());
}

CString WizardModel::StepTitle(WizardStep step)
{
    switch (step) {
    case WizardStep::Basic: return L"basic parameters";
    case WizardStep::Time: return L"time parameters";
    case WizardStep::InputA: return L"input A";
    case WizardStep::InputB: return L"input B";
    }
    return CString();
}

bool WizardModel::IsFunctionListEnabled() const
{
    return m_mode == CaptureModeSingleShot;
}

WizardChoices WizardModel::FunctionChoices() const
{
    return ChoicesOf(CaptureFunction);
}

WizardChoices WizardModel::InputChoices() const
{
    return ChoicesOf(CaptureInputs);
}

void WizardModel::OnFunctionChosen(const CString& text)
{
    SetFromText(m_settings, CaptureFunction, text);
    // Both texts are read back from the settings instead of being taken from the argument, so the
    // model shows what the settings hold after the change, including the inputs that came with the
    // function.
    m_function = DisplayText(CaptureFunction);
    m_inputs = DisplayText(CaptureInputs);
    BuildSteps(m_inputs);
}

void WizardModel::OnInputsChosen(const CString& text)
{
    // Held in the model alone until Apply; only the step list reacts now.
    m_inputs = text;
    BuildSteps(m_inputs);
}

WizardChoices WizardModel::ImpedanceChoices(WizardStep step) const
{
    const InputPage* page = PageOf(step);
    return page ? ChoicesOf(page->impedanceId) : WizardChoices();
}

CString WizardModel::ImpedanceText(WizardStep step) const
{
    const InputPage* page = PageOf(step);
    return page ? page->impedance : CString();
}

bool WizardModel::IsFilterOn(WizardStep step) const
{
    const InputPage* page = PageOf(step);
    return page && page->filter;
}

void WizardModel::OnImpedanceChosen(WizardStep step, const CString& text)
{
    if (InputPage* page = PageOf(step))
        page->impedance = text;
}

void WizardModel::OnFilterChecked(WizardStep step, bool on)
{
    if (InputPage* page = PageOf(step))
        page->filter = on;
}

bool WizardModel::Next()
{
    if (m_index + 1 >= m_steps.size())
        return true;
    ++m_index;
    return false;
}

void WizardModel::Back()
{
    if (m_index > 0)
        --m_index;
}

void WizardModel::Apply()
{
    // Only steps in the list are written, so choices made on the page of an input that was later
    // deselected are dropped.
    for (WizardStep step : m_steps) {
        if (step == WizardStep::Basic) {
            // The function goes first because setting it can change the inputs; in the other order
            // the chosen inputs could be overwritten.
            SetFromText(m_settings, CaptureFunction, m_function);
            SetFromText(m_settings, CaptureInputs, m_inputs);
        } else if (step == WizardStep::Time) {
            UpdateSampleCount();
        } else if (const InputPage* page = PageOf(step)) {
            SetFromText(m_settings, page->impedanceId, page->impedance);
            SetSwitch(m_settings, page->filterId, page->filter);
        }
    }
}

void WizardModel::Cancel()
{
    m_opened.Restore(m_settings);
}

void WizardModel::OnDontShowAgain(bool checked)
{
    // The box says "don't show" while the switch says "show", hence the negation. This is a global
    // setting and not part of the snapshot, so Cancel does not undo it.
    SetSwitch(m_global, kShowWizard, !checked);
}

void WizardModel::UpdateSampleCount()
{
    auto* count = dynamic_cast<CParamNumber<unsigned>*>(m_settings.GetParameterOfType(ParamTypeUint, SampleCount));
    const double interval = DoubleOr(m_settings, SampleInterval, 1.0);
    const double time = DoubleOr(m_settings, MeasurementTime, 1.0);
    // No count can come of an interval of zero or below, or of values that are no numbers.
    if (!count || !(interval > 0) || !std::isfinite(interval) || !std::isfinite(time))
        return;
    // For 0.7 s at 0.0001 s the quotient comes out just below 7000 and floor alone would give
    // 6999; the tolerance lifts it by about 0.000007, and the result is 7000.
    double samples = std::floor(time / interval * (1 + kCountTolerance));
    // Clamped while still a double, because converting a value outside the range of unsigned is
    // undefined. A quotient that overflows to infinity ends at the maximum, a negative one at the
    // minimum.
    samples = std::clamp(samples, static_cast<double>(count->GetMin()), static_cast<double>(count->GetMax()));
    count->SetValue(static_cast<unsigned>(samples), true);
}

void WizardModel::BuildSteps(const CString& inputs)
{
    // Basic is in every list, so the list is never empty and CurrentStep can index it without a
    // check. Single-shot mode with an inputs text naming both A and B gives all four steps;
    // another mode with only B gives Basic and InputB.
    m_steps = {WizardStep::Basic};
    if (m_mode == CaptureModeSingleShot)
        m_steps.push_back(WizardStep::Time);
    if (inputs.Find(L'A') >= 0)
        m_steps.push_back(WizardStep::InputA);
    if (inputs.Find(L'B') >= 0)
        m_steps.push_back(WizardStep::InputB);
    // The new list may be shorter than the old one, so the old index could point past its end.
    m_index = 0;
}

WizardModel::InputPage* WizardModel::PageOf(WizardStep step)
{
    // Casting const away is allowed here because this overload is called only on a model that is
    // not const.
    return const_cast<InputPage*>(std::as_const(*this).PageOf(step));
}

const WizardModel::InputPage* WizardModel::PageOf(WizardStep step) const
{
    // Null for the Basic and Time steps, which have no input page; callers test for it.
    return step == WizardStep::InputA ? &m_inputA : step == WizardStep::InputB ? &m_inputB : nullptr;
}

WizardChoices WizardModel::ChoicesOf(int id) const
{
    const CParameter* parameter = m_settings.GetParameter(id);
    return parameter ? panels::EnumChoices(*parameter) : WizardChoices();
}

CString WizardModel::DisplayText(int id) const
{
    const CParameter* parameter = m_settings.GetParameter(id);
    return parameter ? AnsiToCString(parameter->GetDisplayText()) : CString();
}

}
