#pragma once
// The parameter set of one capture mode on one counter model. Its parameters come from the definitions file
// CaptureParameters_default.xml, the user's values from CaptureParameters.xml, its enable/disable rules from
// CaptureParametersDependencies.xml. A parameter with an SCPI header is bound to the counter: an edit is sent
// at once and read back, and the whole set is applied before a capture.
#include <memory>
#include <set>
#include <string>

#include "engine/instruments/InstrumentRef.h"
#include "engine/settings/Dependency.h"
#include "engine/settings/SettingsTyped.h"

class CInstrument;
class TiXmlDocument;
class TiXmlElement;

// Capture-parameter ids that the program itself reads or writes.
enum CaptureParameterId : int {
    CaptureFunction = 1,
    MeasTime = 2,
    MeasTimeLimit = 4,
    CaptureInputs = 6,
    TriggerLevelA = 101,
    LowPassFilterA = 102,
    ImpedanceA = 104,
    AttenuationA = 106,
    TriggerLevelB = 201,
    LowPassFilterB = 202,
    ImpedanceB = 204,
    AttenuationB = 206,
    StartArmingSource = 300,
    StopArmingSource = 305,
    CountOnArm = 308,
    ArmDelayResolution = 309,
    HoldOffTime = 502,
    HoldOffResolution = 504,
    TieAutoNominal = 700,
    TieNominalFrequency = 701,
    MeasurementTimeout = 1103,
    SampleInterval = 1204,
    SampleCount = 1205,
    MeasurementTime = 1206,
    MdaTimeBase = 1301,
    MdaTriggerLevelMode = 1302,
    MdaTriggerLevel = 1303,
    MdaTriggerSmoothing = 1304,
    MdaTriggerSlope = 1305,
    MdaRepeat = 1306,
    MdaDisplayMode = 1307,
    AutoBurstLength = 1401,
    BurstLength = 1402,
    AutoBurstMeasTime = 1403,
    BurstMeasTime = 1404,
    TimeStep = 1500,
    LevelStep = 1501,
    StartTime = 1502,
    StopTime = 1503,
    AutoLevelStep = 1504,
    AutoStopTime = 1505,
    LevelResolution = 1506,
    StartDelay = 1600,
    StopDelay = 1601,
    DelayStep = 1602,
    DelayCalculation = 1603,
    AutoStopDelay = 1604,
    MdaAutoScale = 1700,
    MdaUpperLimit = 1701,
    MdaLowerLimit = 1702,
    MdaCenter = 1703,
    MdaSpan = 1704,
    MdaSpanPerDivision = 1705,
};

class CCaptureSettings : public CSettingsTyped {
public:
    // An empty set bound to the counter; null for a set that only holds values.
    explicit CCaptureSettings(CInstrument* instrument);
    // Clones of the parameters, the same mode-specific ids, the same rules acting on the copy, the same counter.
    CCaptureSettings(const CCaptureSettings& other);
    ~CCaptureSettings() override;

    // With the signal monitor paused.
    void ResetAll() override;
    // The adjustments of 701 and 1205, then, for a parameter with a header, send and read back.
    void OnParameterChanged(CParameter* parameter) override;
    void QueryAndSetLimits(CParameter* parameter) override;
    // For 1, the counter rebuilds the input names of 6; then the rules whose master is the id.
    void OnMasterChanged(int id) override;

    // A plain copy of any subclass, for a document: it holds values only, so it has no counter.
    virtual std::unique_ptr<CCaptureSettings> Clone() const;
    // A copy of the same class on the same counter, for a run that must not see later edits (the live
    // readout). A subclass that overrides how the set is applied returns one of its own class.
    virtual std::unique_ptr<CCaptureSettings> CopyForRun() const;
    // Sends the parameter's command when it has a header, is enabled and the set has a counter.
    virtual void SendToInstrument(CParameter* parameter);
    // Takes the counter's reply to header + "?" as the value; an empty or failed reply changes nothing.
    virtual void QueryFromInstrument(CParameter* parameter);
    virtual void RequestAllLimits();
    // The reply to header + "? MIN" or "? MAX"; empty without a header.
    virtual std::string QueryLimit(CParameter* parameter, bool min);
    // Replaces every parameter and rule with the definitions of the mode and of the model's "Common";
    // false, with nothing changed, when the file or either element is missing.
    virtual bool LoadDefinitions(const std::string& path, const std::string& mode, const std::string& model);
    // Writes the values under "Parameters"/model/mode and "Parameters"/model/"Common", keeping everything
    // else in the file; a failure to write is reported and leaves the old file as it was.
    virtual bool SaveValues(const std::string& path, const std::string& mode, const std::string& model);
    // Takes the values saved for the mode, and the common ones from the file or from the counter.
    virtual bool LoadValues(const std::string& path, const std::string& mode, const std::string& model,
                            bool fromInstrument);
    // Resets the counter and sends the function and every parameter; nothing without a counter.
    virtual void ApplyAllToInstrument();

    // The counter's reply to the command; empty without a counter or when the exchange fails.
    std::string Query(const std::string& command);
    // The most samples a capture may take on the set's counter, with the memory flag 1102; 0 without one.
    unsigned GetSampleLimit() const;
    // The value text of 6 with its input letters (characters 0 and 2) replaced by the counter's digits.
    std::string GetChannelList() const;
    // ":FUNC '<command of 1> <channel list>'"; nothing when the set has no parameter 1.
    void SendFunction();
    // Creates a parameter from every child element. At an element that gives none, reading stops with
    // false (the parameters before it stay), or, with skipUnreadable, that element alone is left out.
    bool CreateParametersFromXml(const TiXmlElement& element, bool skipUnreadable = false);
    // The value elements of the mode-specific parameters (common false) or of the others (common true).
    void WriteValuesXml(TiXmlElement& element, bool common) const;
    // "Parameters"/model/group, or null when any step is missing.
    static const TiXmlElement* FindParametersElement(const TiXmlDocument& document, const std::string& group,
                                                     const std::string& model);
    // Adds the rules of the mode from the rules file (DependencyRulesPath).
    bool LoadDependencyRules(const std::string& mode, const std::string& model);

    // While on, a change of value sends nothing to the counter and reads nothing back: for the values a run
    // derived, which the counter already has, handed over from the run's copy.
    void SetCounterSilent(bool silent) { m_counterSilent = silent; }

    // The counter, or null once it was disconnected.
    CInstrument* GetInstrument() const { return m_instrument.Get(); }
    bool IsModeSpecific(int id) const { return m_modeSpecificIds.count(id) != 0; }
    const DependencyTable& GetDependencyRules() const { return m_rules; }

protected:
    void AdjustSpecialParameters(CParameter* parameter);
    // Data folder + "CaptureParametersDependencies.xml", whatever file the definitions came from.
    virtual std::string DependencyRulesPath() const;

private:
    std::set<int> m_modeSpecificIds;
    DependencyTable m_rules;
    CInstrumentRef m_instrument;
    bool m_counterSilent = false;
};

// The counter's digit of an input letter: 'B' 2, 'C' 3, 'E' 4, anything else 1.
char ChannelLetterToDigit(char letter);
bool ParameterHasScpi(const CParameter& parameter);
// The value of the parameter's child element ("id%u") of the element, with notification; false when the
// element or its "val" is missing or the value is refused.
bool ApplyXmlValue(CParameter& parameter, const TiXmlElement& element);
