// The data files the program ships with, read the way the program reads them: the capture settings of every
// mode on the simulated counter, their rules, their display names and the input lists of their functions.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/appservices/AppServices.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/instruments/Connection.h"
#include "engine/instruments/Instrument.h"
#include "engine/lib488/demo/DemoConnection.h"
#include "engine/settings/EnumParameters.h"
#include "engine/settings/LangStrings.h"
#include "engine/settings/ParameterTyped.h"
#include "engine/settings/ValueText.h"
#include "engine/settings/XmlFile.h"
#include "testing/RecordingGUI.h"
#include "testing/TempFolder.h"

namespace {

using Ids = std::vector<int>;

const std::vector<std::string> kModes = {"SingleShot", "Repetitive", "Waveform", "MDA", "FM", "Burst", "TIE", "FSK"};

// The rows each mode's settings grid shows, category by category.
const Ids kInputA = {100, 101, 103, 104, 105, 106, 102, 107, 108};
const Ids kInputB = {200, 201, 203, 204, 205, 206, 202, 208, 209};
const Ids kArming = {308, 300, 301, 302, 303, 304, 305, 306};  // 307 has no name, so it is left undefined
const Ids kArmingNoDelay = {308, 300, 301, 305, 306};
const Ids kMaths = {1000, 1001, 1002, 1003};
const Ids kReference = {600, 601, 602};
const Ids kAcquisition = {1100, 1101, 1102};

Ids Rows(std::initializer_list<Ids> categories)
{
    Ids rows;
    for (const Ids& category : categories)
        rows.insert(rows.end(), category.begin(), category.end());
    return rows;
}

const std::map<std::string, Ids> kGridRows = {
    {"SingleShot", Rows({{1, 6, 1204, 1205}, kInputA, kInputB, kArming, kMaths, kReference, kAcquisition})},
    {"Repetitive", Rows({{1, 6, 2, 1205, 1600, 1601, 1602, 1603, 1604}, kInputA, kInputB, kArmingNoDelay, kMaths,
                         kReference, kAcquisition})},
    {"Waveform", Rows({{6, 1500, 1502, 1505, 1503, 1504, 1501}, {103, 104, 105, 106, 102, 107, 108},
                       {203, 204, 205, 206, 202, 208, 209}, kReference})},
    {"MDA", Rows({{1, 6, 1301, 1306}, {1700, 1701, 1702, 1703, 1704, 1705}, {104, 105, 204, 205},
                  {308, 300, 301, 303}, {1302, 1303, 1305, 1304}, kReference, kAcquisition})},
    {"FM", Rows({{1, 6}, kInputA, kInputB, kArming, kReference, kAcquisition})},
    {"Burst", Rows({{6, 1205, 2}, kInputA, kInputB, kReference, kAcquisition})},
    {"TIE", Rows({{6, 1205, 1204, 700, 701}, kInputA, kInputB, kArming, kReference, kAcquisition})},
    {"FSK", Rows({{1, 6}, kInputA, kInputB, kArming, kReference, kAcquisition})},
};

// Ids the program reads or writes itself that have no display name; no grid shows them.
const std::set<int> kUnnamedIds = {MeasTimeLimit, ArmDelayResolution, HoldOffTime, HoldOffResolution, MeasurementTime,
                                   LevelResolution};

std::string DataFile(const char* name)
{
    return GetAppDataFolder() + name;
}

const CPEnum* AsEnum(const CParameter& parameter)
{
    return dynamic_cast<const CPEnum*>(&parameter);
}

std::vector<EnumEntry> Entries(const CParameter& parameter)
{
    std::vector<EnumEntry> entries;
    if (const CPEnum* enumeration = AsEnum(parameter))
        enumeration->GetEntries(entries);
    return entries;
}

// What the counter is sent after the header: the SCPI text of an entry, or the number.
std::string CommandValue(const CParameter& parameter)
{
    return parameter.GetScpiCommand().substr(parameter.GetScpi().size() + 1);
}

// The value as ValueTexts gives it: the entry's value text, or the number in the digits the counter is sent.
std::string ValueText(const CParameter& parameter)
{
    return AsEnum(parameter) ? parameter.ToString() : CommandValue(parameter);
}

template <class T>
bool AddRange(const CParameter& parameter, std::vector<std::string>& texts)
{
    const auto* number = dynamic_cast<const CParamNumber<T>*>(&parameter);
    if (!number)
        return false;
    for (const T& value : {number->GetMin(), number->GetDefault(), number->GetMax()})
        texts.push_back(valuetext::FormatValue(value));
    return true;
}

// Texts that select every entry of an enumeration, or the bottom, the default and the top of a number's range.
std::vector<std::string> ValueTexts(const CParameter& parameter)
{
    std::vector<std::string> texts;
    for (const EnumEntry& entry : Entries(parameter))
        texts.push_back(entry.value);
    AddRange<int>(parameter, texts) || AddRange<unsigned>(parameter, texts) || AddRange<double>(parameter, texts);
    return texts;
}

// Another value than the current one where the definition allows one: the last entry or the top of the
// range, or else the first entry or the bottom.
std::string OtherValueText(const CParameter& parameter)
{
    const std::vector<std::string> texts = ValueTexts(parameter);
    const std::string current = ValueText(parameter);
    if (texts.empty())
        return current;
    return texts.back() != current ? texts.back() : texts.front();
}

// The input lists that inputs.xml gives the functions of the model with the option.
std::map<std::string, std::string> InputLists(const std::string& model, const std::string& option)
{
    std::map<std::string, std::string> lists;
    TiXmlDocument document;
    if (!LoadXmlFile(DataFile("inputs.xml"), document, XmlEncoding::Legacy))
        return lists;
    const TiXmlElement* root = document.FirstChildElement("inputs");
    const TiXmlElement* modelElement = root ? root->FirstChildElement(model) : nullptr;
    const TiXmlElement* optionElement = modelElement ? modelElement->FirstChildElement(option) : nullptr;
    for (const TiXmlElement* function = optionElement ? optionElement->FirstChildElement() : nullptr; function;
         function = function->NextSiblingElement()) {
        const std::string* name = XmlAttribute(*function, "name");
        const std::string* inputs = XmlAttribute(*function, "enum");
        if (name && inputs)
            lists[*name] = *inputs;
    }
    return lists;
}

std::string JoinValues(const std::vector<EnumEntry>& entries)
{
    std::string joined;
    for (const EnumEntry& entry : entries)
        joined += (joined.empty() ? "" : "|") + entry.value;
    return joined;
}

// The program connected to the simulated counter, with the supplied language loaded.
class SuppliedFiles : public testing::Test {
protected:
    void SetUp() override
    {
        SetGUI(&gui);
        ASSERT_TRUE(LoadLanguage("English"));
        instrument = ConnectInstrument(CreateDemoConnection(), true);
        ASSERT_NE(instrument, nullptr);
    }
    void TearDown() override
    {
        DisconnectInstrument();
        SetGUI(nullptr);
    }

    // A set of the mode loaded from the definitions, bound to the counter.
    std::unique_ptr<CCaptureSettings> Load(const std::string& mode)
    {
        auto settings = std::make_unique<CCaptureSettings>(instrument);
        EXPECT_TRUE(settings->LoadDefinitions(DataFile("CaptureParameters_default.xml"), mode,
                                              instrument->GetModelName()))
            << mode;
        return settings;
    }

    RecordingGUI gui;
    CInstrument* instrument = nullptr;
};

class ModeSettings : public SuppliedFiles, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        SuppliedFiles::SetUp();
        if (!HasFatalFailure())
            settings = Load(GetParam());
    }
    void TearDown() override
    {
        settings.reset();  // before its counter goes
        SuppliedFiles::TearDown();
    }

    CParameter& Parameter(int id) const { return *settings->GetParameter(id); }

    // Every parameter, in ascending id order.
    void ForEach(const std::function<void(CParameter&)>& action) const
    {
        for (const auto& [id, parameter] : settings->GetParameters())
            action(*parameter);
    }

    std::unique_ptr<CCaptureSettings> settings;
};

TEST_F(SuppliedFiles, TheModelOffersEveryModeInOrderAndCommon)
{
    TiXmlDocument document;
    ASSERT_TRUE(LoadXmlFile(DataFile("CaptureParameters_default.xml"), document, XmlEncoding::Legacy));
    const TiXmlElement* model = document.FirstChildElement("Parameters")->FirstChildElement(instrument->GetModelName());
    ASSERT_NE(model, nullptr);
    // The list of offered modes is read from these names, starting at an element.
    ASSERT_NE(model->FirstChild()->ToElement(), nullptr);
    std::vector<std::string> groups;
    for (const TiXmlElement* group = model->FirstChildElement(); group; group = group->NextSiblingElement())
        groups.push_back(group->ValueStr());
    std::vector<std::string> expected = kModes;
    expected.push_back("Common");
    EXPECT_EQ(groups, expected);
}

TEST_P(ModeSettings, DefineEveryGridRowWithItsName)
{
    const Ids& rows = kGridRows.at(GetParam());
    for (int id : rows) {
        ASSERT_TRUE(settings->HasParameter(id)) << id;
        EXPECT_FALSE(kUnnamedIds.count(id)) << id;
    }
    ForEach([&](CParameter& parameter) {
        const CString name = parameter.GetName();
        if (kUnnamedIds.count(static_cast<int>(parameter.GetId())))
            return;
        EXPECT_FALSE(name.IsEmpty()) << parameter.GetId();
        EXPECT_FALSE(name == L"???") << parameter.GetId();
    });
}

TEST_P(ModeSettings, EveryHeaderBelongsToOneParameter)
{
    // A read-back of a header shared by two parameters would hand one of them the other's value.
    std::map<std::string, unsigned> owners;
    ForEach([&](CParameter& parameter) {
        if (!ParameterHasScpi(parameter))
            return;
        const auto [owner, added] = owners.emplace(parameter.GetScpi(), parameter.GetId());
        EXPECT_TRUE(added) << parameter.GetScpi() << " of " << parameter.GetId() << " and " << owner->second;
    });
}

TEST_P(ModeSettings, EveryValueIsSentAndReadBackUnchanged)
{
    ForEach([&](CParameter& parameter) {
        if (!ParameterHasScpi(parameter))
            return;
        parameter.SetEnabled(true);  // a disabled parameter is read back without being sent
        for (const std::string& text : ValueTexts(parameter)) {
            SCOPED_TRACE(parameter.GetScpi() + " " + text);
            ASSERT_TRUE(parameter.FromString(text));
            const std::string sent = CommandValue(parameter);
            EXPECT_EQ(ValueText(parameter), text);
            EXPECT_EQ(settings->Query(parameter.GetScpi() + "?"), sent);

            // The counter's own answer is taken as well, as after a change at its front panel.
            ASSERT_TRUE(parameter.FromString(OtherValueText(parameter)));
            instrument->Send((parameter.GetScpi() + " " + sent).c_str());
            settings->QueryFromInstrument(&parameter);
            EXPECT_EQ(ValueText(parameter), text);
        }
    });
}

TEST_P(ModeSettings, DefinedValuesComeBackUnchangedFromTheCounter)
{
    // Numbers go to the counter with six significant digits, so a definition must not need more.
    ForEach([&](CParameter& parameter) {
        if (!ParameterHasScpi(parameter))
            return;
        const std::string defined = parameter.ToString();
        parameter.SetEnabled(true);
        settings->SendToInstrument(&parameter);
        settings->QueryFromInstrument(&parameter);
        EXPECT_EQ(parameter.ToString(), defined) << parameter.GetId();
    });
}

// Every parameter as the files write it (value, range and unit) and whether it is enabled.
std::map<int, std::string> Described(const CCaptureSettings& settings)
{
    std::map<int, std::string> described;
    for (const auto& [id, parameter] : settings.GetParameters()) {
        TiXmlElement element("id");
        parameter->WriteXml(element);
        TiXmlPrinter printer;
        element.Accept(&printer);
        described[id] = printer.Str() + (parameter->IsEnabled() ? "" : " disabled");
    }
    return described;
}

TEST_P(ModeSettings, LimitsAskedOfTheCounterKeepTheDefinedRanges)
{
    // The simulated counter names no limits, so the definitions' ranges stay as they are.
    const std::map<int, std::string> defined = Described(*settings);
    settings->RequestAllLimits();
    EXPECT_EQ(Described(*settings), defined);
}

TEST_P(ModeSettings, ApplyingTheSetLeavesTheCounterHoldingTheEnabledValues)
{
    settings->ApplyAllToInstrument();
    ForEach([&](CParameter& parameter) {
        if (!ParameterHasScpi(parameter))
            return;
        const std::string held = settings->Query(parameter.GetScpi() + "?");
        EXPECT_EQ(held, parameter.IsEnabled() ? CommandValue(parameter) : "") << parameter.GetId();
    });
    if (!settings->HasParameter(CaptureFunction))
        return;
    // The function's SCPI text and the inputs, with no blank before the text.
    const CParameter& function = Parameter(CaptureFunction);
    EXPECT_EQ(settings->Query(":FUNC?"), "'" + CommandValue(function) + " " + settings->GetChannelList() + "'");
}

TEST_P(ModeSettings, EveryFunctionNamesItsInputs)
{
    const CParameter& inputs = Parameter(CaptureInputs);
    if (!settings->HasParameter(CaptureFunction)) {
        EXPECT_GT(Entries(inputs).size(), 0u);  // the definition's own list stays
        return;
    }
    const auto basic = InputLists(instrument->GetModelName(), "basic");
    const auto optionC = InputLists(instrument->GetModelName(), "OptionC");
    ASSERT_EQ(instrument->GetOption(), "OptionC");
    CParameter& function = Parameter(CaptureFunction);
    for (const EnumEntry& entry : Entries(function)) {
        SCOPED_TRACE(entry.display);
        EXPECT_TRUE(basic.count(entry.display));
        ASSERT_TRUE(optionC.count(entry.display));
        ASSERT_TRUE(function.FromString(entry.display));
        EXPECT_EQ(JoinValues(Entries(inputs)), optionC.at(entry.display));
        EXPECT_EQ(inputs.ToString(), Entries(inputs).at(0).value);
    }
}

// The value each parameter takes instead of its default in the tests below.
void ChangeEveryValue(CCaptureSettings& settings)
{
    for (const auto& [id, parameter] : settings.GetParameters())
        EXPECT_TRUE(parameter->FromString(OtherValueText(*parameter))) << id;
}

TEST_P(ModeSettings, ValuesSaveAndReloadEqual)
{
    TempFolder folder;
    const std::string values = folder.PathOf("CaptureParameters.xml");
    const std::string model = instrument->GetModelName();
    ChangeEveryValue(*settings);
    ASSERT_TRUE(settings->SaveValues(values, GetParam(), model));

    instrument->Send("*RST");  // the counter holds nothing, so disabled values come back from the file alone
    std::unique_ptr<CCaptureSettings> reloaded = Load(GetParam());
    ASSERT_TRUE(reloaded->LoadValues(values, GetParam(), model, false));
    EXPECT_EQ(Described(*reloaded), Described(*settings));
}

TEST_F(SuppliedFiles, EveryModeKeepsItsValuesInOneFileAndExportsAndImportsThem)
{
    TempFolder folder;
    const std::string values = folder.PathOf("CaptureParameters.xml");
    const std::string model = instrument->GetModelName();
    std::map<std::string, std::map<int, std::string>> saved;
    for (const std::string& mode : kModes) {
        std::unique_ptr<CCaptureSettings> settings = Load(mode);
        ChangeEveryValue(*settings);
        ASSERT_TRUE(settings->SaveValues(values, mode, model)) << mode;
        ASSERT_TRUE(settings->SaveValues(folder.PathOf(mode + ".xml"), mode, model)) << mode;  // export
        saved[mode] = Described(*settings);
    }
    for (const std::string& mode : kModes) {
        SCOPED_TRACE(mode);
        instrument->Send("*RST");
        std::unique_ptr<CCaptureSettings> reloaded = Load(mode);
        ASSERT_TRUE(reloaded->LoadValues(values, mode, model, false));
        EXPECT_EQ(Described(*reloaded), saved[mode]);

        instrument->Send("*RST");
        std::unique_ptr<CCaptureSettings> imported = Load(mode);
        ASSERT_TRUE(imported->LoadValues(folder.PathOf(mode + ".xml"), mode, model, false));  // import
        EXPECT_EQ(Described(*imported), saved[mode]);
    }
}

// The slave's enabled state a rule decides for a master's display text.
bool Decides(const CDependency& rule, const std::string& masterText)
{
    return (masterText == rule.GetMasterValue()) == (rule.GetAction() == "enable");
}

TEST_P(ModeSettings, RulesEnableAndDisableTheirSlavesAsWritten)
{
    for (const auto& [masterId, rules] : settings->GetDependencyRules().GetRules()) {
        for (const CDependency& rule : rules) {
            if (!settings->HasParameter(rule.GetMasterId()) || !settings->HasParameter(rule.GetSlaveId()))
                continue;
            SCOPED_TRACE(std::to_string(rule.GetMasterId()) + " -> " + std::to_string(rule.GetSlaveId()));
            CParameter& master = Parameter(rule.GetMasterId());
            const CParameter& slave = Parameter(rule.GetSlaveId());
            EXPECT_EQ(slave.IsEnabled(), Decides(rule, master.GetDisplayText())) << "before the change";
            const std::vector<EnumEntry> entries = Entries(master);
            ASSERT_TRUE(std::any_of(entries.begin(), entries.end(),
                                    [&](const EnumEntry& entry) { return entry.display == rule.GetMasterValue(); }))
                << "no entry " << rule.GetMasterValue();
            for (const EnumEntry& entry : entries) {
                ASSERT_TRUE(master.FromString(entry.value));
                EXPECT_EQ(slave.IsEnabled(), Decides(rule, entry.display)) << entry.display;
            }
        }
    }
}

TEST_P(ModeSettings, RulesFormNoCycleAndGiveEachSlaveOneMaster)
{
    std::map<int, std::set<int>> slavesOf;
    std::map<int, int> masterOf;
    for (const auto& [masterId, rules] : settings->GetDependencyRules().GetRules()) {
        for (const CDependency& rule : rules) {
            EXPECT_NE(rule.GetSlaveId(), CaptureFunction);  // its rules would rebuild the inputs at every turn
            slavesOf[masterId].insert(rule.GetSlaveId());
            if (!settings->HasParameter(masterId) || !settings->HasParameter(rule.GetSlaveId()))
                continue;
            const auto [other, added] = masterOf.emplace(rule.GetSlaveId(), masterId);
            EXPECT_TRUE(added || other->second == masterId)
                << rule.GetSlaveId() << " has the masters " << other->second << " and " << masterId;
        }
    }
    // A depth-first walk from every master: reaching an id that is still on the path closes a cycle.
    std::set<int> onPath;
    std::set<int> done;
    std::function<void(int)> visit = [&](int id) {
        if (done.count(id))
            return;
        ASSERT_TRUE(onPath.insert(id).second) << "a cycle through " << id;
        for (int slave : slavesOf[id])
            visit(slave);
        onPath.erase(id);
        done.insert(id);
    };
    for (const auto& [masterId, slaves] : slavesOf)
        visit(masterId);
}

TEST_F(SuppliedFiles, EveryRuleActsInSomeMode)
{
    std::set<std::pair<int, int>> acting;
    std::set<std::pair<int, int>> written;
    for (const std::string& mode : kModes) {
        std::unique_ptr<CCaptureSettings> settings = Load(mode);
        for (const auto& [masterId, rules] : settings->GetDependencyRules().GetRules()) {
            for (const CDependency& rule : rules) {
                written.emplace(masterId, rule.GetSlaveId());
                if (settings->HasParameter(masterId) && settings->HasParameter(rule.GetSlaveId()))
                    acting.emplace(masterId, rule.GetSlaveId());
            }
        }
    }
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(acting, written);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeSettings, testing::ValuesIn(kModes),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}
