/*
 * Keeps the parameters of one capture mode in step with XML files and with the connected counter.
 * LoadDefinitions builds the set from the mode's group and the Common group and must come first,
 * because LoadValues merely fills parameters that exist. A changed parameter passes through
 * OnParameterChanged, which adjusts it, sends it and reads it back, so the set ends up with what
 * the counter accepted. Longer exchanges hold a MonitorPauseScope, and without a connection
 * sending does nothing and queries give empty text.
 */
#include "engine/capturesettings/CaptureSettings.h"

#include <tinyxml.h>

#include <initializer_list>
#include <vector>

#include "engine/appservices/AppServices.h"
#include "engine/capturesettings/MonitorPause.h"
#include "engine/instruments/Instrument.h"
#include "engine/numbers/NiceNumbers.h"
#include "engine/settings/EnumParameters.h"
#include "engine/settings/ParameterFromXml.h"
#include "engine/settings/ProgramXmlFiles.h"
#include "engine/settings/SettingsFileText.h"
#include "engine/settings/TextConversion.h"
#include "engine/settings/ValueText.h"
#include "engine/settings/XmlFile.h"

namespace {

constexpr int kSampleMemoryFlag = 1102;  // on: the counter keeps half its sample memory
constexpr const char kCommonGroup[] = "Common";
constexpr const char kRootName[] = "Parameters";

// A reply without its line end and trailing blanks.
std::string TrimReply(std::string reply)
{
    while (!reply.empty() && (reply.back() == '\r' || reply.back() == '\n' || reply.back() == ' ' || reply.back() == '\t'))
        reply.pop_back();
    return reply;
}

// Reusing an element that is already there makes a repeated save update it instead of adding a
// second one. LinkEndChild hands a new element to the parent, which then owns it.
TiXmlElement* ChildOrNew(TiXmlNode& parent, const std::string& name)
{
    if (TiXmlElement* child = parent.FirstChildElement(name))
        return child;
    return parent.LinkEndChild(new TiXmlElement(name))->ToElement();
}

// The words separated by one blank, leaving out the empty ones and the blanks around each: the function's
// command starts with a blank when the function has no header, and the channel list is empty without inputs.
std::string JoinWords(std::initializer_list<std::string> words)
{
    std::string joined;
    for (const std::string& word : words) {
        const size_t first = word.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        if (!joined.empty())
            joined += ' ';
        // For " PER " the first non-blank is at 1 and the last at 3, so 3 characters, "PER", are
        // taken.
        joined += word.substr(first, word.find_last_not_of(' ') - first + 1);
    }
    return joined;
}

// The ids, taken first: handling a change may replace parameters on the way.
std::vector<int> ParameterIds(const CSettingsBase& set)
{
    std::vector<int> ids;
    for (const auto& [id, parameter] : set.GetParameters())
        ids.push_back(id);
    return ids;
}

}

CCaptureSettings::CCaptureSettings(CInstrument* instrument) : m_instrument(instrument)
{
    m_rules.Reset(this);
}

// The rules are copied with this set as their target, so they act on the copy's parameters and not
// on those of the original.
CCaptureSettings::CCaptureSettings(const CCaptureSettings& other)
    : CSettingsTyped(other),
      m_modeSpecificIds(other.m_modeSpecificIds),
      m_rules(other.m_rules, this),
      m_instrument(other.m_instrument)
{
}

CCaptureSettings::~CCaptureSettings() = default;

void CCaptureSettings::ResetAll()
{
    // One pause spans the whole reset, in which many parameters may change and each change may
    // talk to the counter.
    MonitorPauseScope pause;
    CSettingsTyped::ResetAll();
}

void CCaptureSettings::OnParameterChanged(CParameter* parameter)
{
    if (m_counterSilent)
        return;
    // Adjusting comes before sending, so the counter receives the rounded or limited value.
    // Reading back afterwards picks up whatever the counter made of it.
    AdjustSpecialParameters(parameter);
    if (!ParameterHasScpi(*parameter))
        return;
    MonitorPauseScope pause;
    SendToInstrument(parameter);
    QueryFromInstrument(parameter);
}

void CCaptureSettings::QueryAndSetLimits(CParameter* parameter)
{
    parameter->SetLimits(QueryLimit(parameter, true), QueryLimit(parameter, false));
}

void CCaptureSettings::OnMasterChanged(int id)
{
    CParameter* master = GetParameter(id);
    if (!master)
        return;
    // The inputs on offer depend on the function, so their list is refilled before the rules run
    // and the rules see the new entries.
    if (CInstrument* instrument = m_instrument.Get(); instrument && id == CaptureFunction)
        instrument->FillInputEnum(master->GetDisplayText(),
                                    dynamic_cast<CPEnum*>(GetParameterOfType(ParamTypeEnum, CaptureInputs)));
    m_rules.Apply(id);
}

std::unique_ptr<CCaptureSettings> CCaptureSettings::Clone() const
{
    auto copy = std::make_unique<CCaptureSettings>(*this);
    // The copy outlives the connection it came from, so it must never reach that counter.
    copy->m_instrument = nullptr;
    return copy;
}

// Unlike Clone, the copy keeps its link to the counter, so a run can send and query through
// settings of its own.
std::unique_ptr<CCaptureSettings> CCaptureSettings::CopyForRun() const
{
    return std::make_unique<CCaptureSettings>(*this);
}

void CCaptureSettings::SendToInstrument(CParameter* parameter)
{
    CInstrument* instrument = m_instrument.Get();
    // Parameters that are disabled, for example by the dependency rules, are not sent.
    // QueryFromInstrument has no such condition and reads them all the same.
    if (instrument && ParameterHasScpi(*parameter) && parameter->IsEnabled())
        instrument->Send(parameter->GetScpiCommand().c_str());
}

void CCaptureSettings::QueryFromInstrument(CParameter* parameter)
{
    if (!ParameterHasScpi(*parameter))
        return;
    MonitorPauseScope pause;
    const std::string reply = TrimReply(Query(parameter->GetScpi() + "?"));
    // No counter, a failed query and a blank reply all end here and leave the value as it was.
    if (reply.empty())
        return;
    const int id = static_cast<int>(parameter->GetId());
    const bool impedance = id == ImpedanceA || id == ImpedanceB;
    const bool attenuation = id == AttenuationA || id == AttenuationB;
    if (!impedance && !attenuation) {
        parameter->FromString(reply);
        return;
    }
    // The counter answers these as numbers in any format; the entries are matched by "50"/"1e6", "1"/"10".
    double number = 0;
    if (!valuetext::ParseLeadingValue(reply, number))
        return;
    // A reply such as "+5.0E+01" reads as 50 and selects "50"; any other number selects "1e6".
    // Attenuation works the same way, with 1 against everything else.
    if (impedance)
        parameter->FromString(number == 50 ? "50" : "1e6");
    else
        parameter->FromString(number == 1 ? "1" : "10");
}

void CCaptureSettings::RequestAllLimits()
{
    for (int id : ParameterIds(*this)) {
        // The ids were collected beforehand, so a parameter may be gone by its turn; the null
        // check covers that.
        CParameter* parameter = GetParameter(id);
        if (parameter && ParameterHasScpi(*parameter))
            parameter->RequestLimits();
    }
}

std::string CCaptureSettings::QueryLimit(CParameter* parameter, bool min)
{
    if (!ParameterHasScpi(*parameter))
        return {};
    // For a parameter with the command ":ACQ:APER" this asks ":ACQ:APER? MIN" or ":ACQ:APER? MAX".
    return Query(parameter->GetScpi() + "? " + (min ? "MIN" : "MAX"));
}

bool CCaptureSettings::LoadDefinitions(const std::string& path, const std::string& mode, const std::string& model)
{
    TiXmlDocument document;
    if (!LoadSuppliedXmlFile(path, document, XmlEncoding::Legacy))
        return false;
    const TiXmlElement* modeElement = FindParametersElement(document, mode, model);
    const TiXmlElement* commonElement = FindParametersElement(document, kCommonGroup, model);
    // Both groups are looked up before anything is deleted, so a file that lacks one leaves the
    // present parameters untouched. A failure further down does not: the old set is gone by then.
    if (!modeElement || !commonElement)
        return false;
    DeleteAll();
    m_modeSpecificIds.clear();
    m_rules.Reset(this);
    if (!CreateParametersFromXml(*modeElement))
        return false;
    // Taken between the two groups: whatever exists now belongs to the mode, and what the Common
    // group adds later counts as common. WriteValuesXml divides the file by this.
    for (int id : ParameterIds(*this))
        m_modeSpecificIds.insert(id);
    if (!CreateParametersFromXml(*commonElement))
        return false;
    // The result is not checked, so the definitions load even when no rules can be read.
    LoadDependencyRules(mode, model);
    // The rules act at once, so the enabled states agree with them even when no values are loaded after.
    m_rules.ApplyAll();
    return true;
}

bool CCaptureSettings::SaveValues(const std::string& path, const std::string& mode, const std::string& model)
{
    TiXmlDocument document;
    // The existing file is loaded first, so the values of other models and modes survive the save.
    // When it can't be loaded, a new document is begun.
    if (!LoadXmlFile(path, document, XmlEncoding::Legacy))
        StartSettingsDocument(document);
    TiXmlElement* modelElement = ChildOrNew(*ChildOrNew(document, kRootName), model);
    WriteValuesXml(*ChildOrNew(*modelElement, mode), false);
    WriteValuesXml(*ChildOrNew(*modelElement, kCommonGroup), true);
    CString reason;
    if (SaveXmlFile(document, path, &reason))
        return true;
    AppMessageBox(L"Can't write file " + PathToCString(path) + L"\n" + reason, kMbIconExclamation | kMbOk);
    return false;
}

bool CCaptureSettings::LoadValues(const std::string& path, const std::string& mode, const std::string& model,
                                  bool fromInstrument)
{
    MonitorPauseScope pause;
    TiXmlDocument document;
    if (!LoadXmlFile(path, document, XmlEncoding::Legacy))
        return false;
    const TiXmlElement* modeElement = FindParametersElement(document, mode, model);
    if (!modeElement)
        return false;
    const std::vector<int> ids = ParameterIds(*this);
    for (int id : ids) {
        if (CParameter* parameter = GetParameter(id))
            ApplyXmlValue(*parameter, *modeElement);
    }
    // With a counter connected its own settings take precedence: they are read after the mode's
    // values from the file and may replace them. The Common group is then not consulted, so a file
    // without it is accepted.
    if (fromInstrument) {
        for (int id : ids) {
            if (CParameter* parameter = GetParameter(id))
                QueryFromInstrument(parameter);
        }
        return true;
    }
    const TiXmlElement* commonElement = FindParametersElement(document, kCommonGroup, model);
    if (!commonElement)
        return false;
    for (int id : ids) {
        if (CParameter* parameter = GetParameter(id))
            ApplyXmlValue(*parameter, *commonElement);
    }
    return true;
}

void CCaptureSettings::ApplyAllToInstrument()
{
    CInstrument* instrument = m_instrument.Get();
    if (!instrument)
        return;
    MonitorPauseScope pause;
    // The reset has to come first, since it would undo everything sent after it. Then follow the
    // packed format with time information, the function and the single parameters.
    instrument->Send("*RST; *CLS");
    instrument->Send(":DISP:ENAB OFF");
    instrument->Send(":FORM PACK; :FORM:TINF ON;");
    SendFunction();
    for (int id : ParameterIds(*this)) {
        if (CParameter* parameter = GetParameter(id))
            SendToInstrument(parameter);
    }
}

std::string CCaptureSettings::Query(const std::string& command)
{
    char* reply = nullptr;
    unsigned length = 0;
    CInstrument* instrument = m_instrument.Get();
    if (!instrument || !instrument->Query(command.c_str(), &reply, &length) || !reply)
        return {};
    // Built from the length, not up to a terminator, so zero bytes inside a binary reply are kept.
    return std::string(reply, length);
}

unsigned CCaptureSettings::GetSampleLimit() const
{
    const CInstrument* instrument = m_instrument.Get();
    if (!instrument)
        return 0;
    const CParameter* flag = GetParameterOfType(ParamTypeEnum, kSampleMemoryFlag);
    const bool halfMemory = flag && dynamic_cast<const CPEnum&>(*flag).GetValue() != 0;
    const int limit = instrument->GetMaxSamples(halfMemory);
    // 0 stands for an unknown limit, and AdjustSpecialParameters then leaves the sample count
    // alone.
    return limit > 0 ? static_cast<unsigned>(limit) : 0;
}

std::string CCaptureSettings::GetChannelList() const
{
    const CParameter* inputs = GetParameterOfType(ParamTypeEnum, CaptureInputs);
    std::string channels = inputs ? inputs->ToString() : std::string();
    if (!channels.empty())
        channels[0] = ChannelLetterToDigit(channels[0]);
    // A second channel stands at index 2, after a one-character separator that is kept: "A,B"
    // becomes "1,2", while a plain "B" becomes "2".
    if (channels.size() >= 3)
        channels[2] = ChannelLetterToDigit(channels[2]);
    return channels;
}

void CCaptureSettings::SendFunction()
{
    // Modes without a function parameter (waveform) select their function themselves.
    const CParameter* function = GetParameter(CaptureFunction);
    // In the time-interval-error mode the header "TOT:CONT" and input A give ":FUNC 'TOT:CONT 1'".
    if (CInstrument* instrument = m_instrument.Get(); instrument && function)
        instrument->Send((":FUNC '" + JoinWords({function->GetScpiCommand(), GetChannelList()}) + "'").c_str());
}

bool CCaptureSettings::CreateParametersFromXml(const TiXmlElement& element, bool skipUnreadable)
{
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
        std::unique_ptr<CParameter> parameter = ParameterFromXml(*child);
        if (!parameter || !ReadParameterAttributes(*parameter, *child)) {
            // Either the unreadable element is passed over, or loading stops here and the
            // parameters added so far remain in the set.
            if (skipUnreadable)
                continue;
            return false;
        }
        AddParameter(std::move(parameter));
    }
    // Filling the input list needs both the function and the inputs, so it waits until the whole
    // group has been created.
    OnMasterChanged(CaptureFunction);
    m_rules.ApplyAll();
    return true;
}

void CCaptureSettings::WriteValuesXml(TiXmlElement& element, bool common) const
{
    for (const auto& [id, parameter] : GetParameters()) {
        // The comparison picks one half of the set: a mode-specific id is written when common is
        // false, any other id when it is true.
        if (IsModeSpecific(id) != common)
            WriteParameterAttributes(*parameter, *ChildOrNew(element, ParameterElementName(*parameter)));
    }
}

const TiXmlElement* CCaptureSettings::FindParametersElement(const TiXmlDocument& document, const std::string& group,
                                                            const std::string& model)
{
    const TiXmlElement* root = document.FirstChildElement(kRootName);
    const TiXmlElement* modelElement = root ? root->FirstChildElement(model) : nullptr;
    return modelElement ? modelElement->FirstChildElement(group) : nullptr;
}

bool CCaptureSettings::LoadDependencyRules(const std::string& mode, const std::string& model)
{
    return m_rules.LoadRulesFile(DependencyRulesPath(), mode, model);
}

std::string CCaptureSettings::DependencyRulesPath() const
{
    return GetAppDataFolder() + "CaptureParametersDependencies.xml";
}

void CCaptureSettings::AdjustSpecialParameters(CParameter* parameter)
{
    if (parameter->GetId() == TieNominalFrequency) {
        if (auto* frequency = dynamic_cast<CParameterTyped<double>*>(parameter)) {
            double rounded = frequency->GetValue();
            // Five significant digits match the rational form the error calculation uses: 12345678
            // Hz becomes 12346000 Hz.
            RoundToSignificant(&rounded, 5);
            frequency->SetValue(rounded, true);
        }
    } else if (parameter->GetId() == SampleCount && m_instrument) {
        auto* count = dynamic_cast<CParameterTyped<unsigned>*>(parameter);
        const unsigned limit = GetSampleLimit();
        if (count && limit > 0 && count->GetValue() > limit)
            count->SetValue(limit, true);
    }
}

char ChannelLetterToDigit(char letter)
{
    // The digits do not follow the alphabet, as 'E' is channel 4. Everything not listed, 'A'
    // included, gives '1'.
    switch (letter) {
    case 'B':
        return '2';
    case 'C':
        return '3';
    case 'E':
        return '4';
    default:
        return '1';
    }
}

bool ParameterHasScpi(const CParameter& parameter)
{
    return !parameter.GetScpi().empty();
}

// Takes over just the "val" attribute. A missing element or attribute gives false and leaves the
// parameter alone, which lets LoadValues offer every parameter to both groups and ignore the
// result.
bool ApplyXmlValue(CParameter& parameter, const TiXmlElement& element)
{
    const TiXmlElement* child = element.FirstChildElement(ParameterElementName(parameter));
    const std::string* value = child ? XmlAttribute(*child, "val") : nullptr;
    return value && parameter.FromString(SettingsTextToAnsi(*value));
}
