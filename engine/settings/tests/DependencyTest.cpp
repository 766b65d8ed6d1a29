/*
 * Drives a DependencyTable with rules given as XML and checks which parameters end up enabled.
 * Rules enter the table from a group element through ReadXml or from a file through LoadRulesFile,
 * and reading a group does not evaluate it. Evaluation starts with ApplyAll or with a change of a
 * master, whose OnMasterChanged calls Apply. Disabling a slave comes back through the same call,
 * so rules chain. The table acts on the set named in Reset, which therefore has to come before
 * evaluation.
 */
#include "engine/settings/Dependency.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "engine/settings/EnumParameters.h"
#include "engine/settings/NumberParameters.h"
#include "engine/settings/SettingsTyped.h"
#include "engine/settings/XmlFile.h"
#include "testing/TempFolder.h"

namespace {

enum : int { Function = 1, Time = 2, Arming = 300, ArmingSlope = 301, ArmingDelay = 302 };

// A set that evaluates the rules of a master whenever it changes, as the capture settings do.
class RuleSettings : public CSettingsTyped {
public:
    RuleSettings()
    {
        // Names this set as the one the rules act on. The function starts at Frequency (0) and the
        // switches start On (1), and the expectations below count on both.
        rules.Reset(this);
        auto function = std::make_unique<CPEnum>(Function, L"function", 0u, "");
        function->AddEntry(0, "Frequency", "Frequency", "FREQ");
        function->AddEntry(1, "Period", "Period", "PER");
        AddParameter(std::move(function));
        AddParameter(std::make_unique<CPDouble>(Time, L"time", 1e-3, "s", 0.0, 1.0, ""));
        for (int id : {Arming, ArmingSlope, ArmingDelay})
            AddParameter(std::make_unique<CPOnOff>(id, L"switch", 1u, ""));
    }

    void OnMasterChanged(int id) override
    {
        ++masterChanges;
        rules.Apply(id);
    }

    // The first true writes the key into the parameter, the second has OnMasterChanged called;
    // without it a selection would evaluate no rule.
    void Select(int id, unsigned key) { ExchangeEnum(id, &key, true, true); }
    bool Enabled(int id) const { return GetParameter(id)->IsEnabled(); }

    DependencyTable rules;
    int masterChanges = 0;
};

void ReadGroup(DependencyTable& rules, const std::string& group)
{
    TiXmlDocument document;
    ASSERT_TRUE(ParseXmlText("<Common>" + group + "</Common>", document, XmlEncoding::Legacy)) << group;
    rules.ReadXml(*document.RootElement());
}

// Rule(1, 300, "Frequency", "enable") gives an id1 element holding one id300 element with these
// two attributes. Value and action go in unescaped, so they must hold no markup characters.
std::string Rule(int master, int slave, const std::string& value, const std::string& action)
{
    const std::string masterName = "id" + std::to_string(master);
    return "<" + masterName + "><id" + std::to_string(slave) + " MasterValue=\"" + value + "\" Action=\"" + action
           + "\"/></" + masterName + ">";
}

struct RuleCase {
    const char* action;
    unsigned function;  // key selected
    bool enabled;       // the slave afterwards
};

class RuleOnFunction : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleOnFunction, DecidesTheSlave)
{
    const RuleCase& c = GetParam();
    RuleSettings set;
    ReadGroup(set.rules, Rule(Function, Arming, "Frequency", c.action));
    // Selecting the other key first makes the result come from the last selection and not from the
    // start: for enable with key 0, key 1 disables the slave and key 0 enables it again. Actions
    // are compared with their case, and an unknown or empty one disables the slave for both keys.
    set.Select(Function, 1 - c.function);
    set.Select(Function, c.function);
    EXPECT_EQ(set.Enabled(Arming), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Actions, RuleOnFunction, ::testing::Values(
    RuleCase{"enable", 0, true}, RuleCase{"enable", 1, false},
    RuleCase{"disable", 0, false}, RuleCase{"disable", 1, true},
    RuleCase{"Enable", 0, false}, RuleCase{"Enable", 1, false},
    RuleCase{"", 0, false}, RuleCase{"", 1, false}));

TEST(Dependency, RealNumberMasterIsComparedByItsDisplayText)
{
    RuleSettings set;
    ReadGroup(set.rules, Rule(Time, ArmingSlope, "1 ms", "disable"));
    set.rules.ApplyAll();
    EXPECT_FALSE(set.Enabled(ArmingSlope));
    // 2 ms no longer matches 1 ms, and a disable rule without a match enables its slave.
    double time = 2e-3;
    set.ExchangeDouble(Time, &time, true, true);
    EXPECT_TRUE(set.Enabled(ArmingSlope));
}

TEST(Dependency, DisablingASlaveEvaluatesTheRulesItIsMasterOf)
{
    RuleSettings set;
    ReadGroup(set.rules, Rule(Function, Arming, "Frequency", "enable") + Rule(Arming, ArmingSlope, "Off", "enable"));
    // Still enabled, although 300 is On and the rule asks for Off: the rules have been read but
    // not evaluated.
    EXPECT_TRUE(set.Enabled(ArmingSlope));
    set.Select(Function, 1);  // disables 300, whose value stays "On": its own rule now disables 301
    EXPECT_FALSE(set.Enabled(Arming));
    EXPECT_FALSE(set.Enabled(ArmingSlope));
}

TEST(Dependency, CyclesEndInsteadOfRecursing)
{
    RuleSettings set;
    ReadGroup(set.rules, Rule(Arming, ArmingSlope, "On", "enable") + Rule(ArmingSlope, ArmingDelay, "On", "disable")
                             + Rule(ArmingDelay, Arming, "On", "enable") + Rule(Function, Function, "Period", "enable"));
    // 300 On enables 301, 301 On disables 302, and 302, disabled but still On, enables 300, which
    // closes the circle. The function is its own master: Frequency is not Period, so the rule
    // disables it.
    set.rules.ApplyAll();
    EXPECT_TRUE(set.Enabled(Arming));
    EXPECT_TRUE(set.Enabled(ArmingSlope));
    EXPECT_FALSE(set.Enabled(ArmingDelay));
    EXPECT_FALSE(set.Enabled(Function));

    set.Select(Arming, 0);
    EXPECT_FALSE(set.Enabled(ArmingSlope));
    EXPECT_LT(set.masterChanges, 100);
}

TEST(Dependency, RulesOnAbsentParametersDoNothing)
{
    RuleSettings set;
    ReadGroup(set.rules, Rule(Function, 999, "Frequency", "disable") + Rule(998, Arming, "x", "enable"));
    set.rules.ApplyAll();
    EXPECT_TRUE(set.Enabled(Arming));
    // Both rules stay in the table under masters 1 and 998; a missing slave or master just leaves
    // them without effect.
    EXPECT_EQ(set.rules.GetRules().size(), 2u);
}

TEST(Dependency, UnusableElementsAreSkipped)
{
    RuleSettings set;
    ReadGroup(set.rules, "<idx><id301 MasterValue='On' Action='disable'/></idx>"
                         "<id300>text<!-- note --><id5x MasterValue='On' Action='disable'/>"
                         "<id301 Action='disable'/><id302 MasterValue='On'/>"
                         "<id303 MasterValue='On' Action='disable'><id304 MasterValue='On' Action='disable'/></id303>"
                         "</id300>");
    // idx and id5x hold no usable id, 301 lacks its MasterValue and 302 its Action. That leaves
    // 303 under master 300; the 304 nested inside it is not read.
    const auto& rules = set.rules.GetRules();
    ASSERT_EQ(rules.size(), 1u);
    ASSERT_EQ(rules.at(Arming).size(), 1u);
    EXPECT_EQ(rules.at(Arming)[0].GetSlaveId(), 303);
    EXPECT_EQ(rules.at(Arming)[0].GetAction(), "disable");
}

const char kRulesFile[] =
    "<Dependencies>\n"
    "  <Common> <id300> <id301 MasterValue='On' Action='enable'/> </id300> </Common>\n"
    "  <ZK-941>\n"
    "    <Common> <id300> <id302 MasterValue='On' Action='disable'/> </id300> </Common>\n"
    "    <Repetitive> <id300> <id301 MasterValue='On' Action='disable'/> </id300> </Repetitive>\n"
    "    <SingleShot> <id1> <id300 MasterValue='Frequency' Action='disable'/> </id1> </SingleShot>\n"
    "  </ZK-941>\n"
    "  <ZK-942> <Common> <id1> <id302 MasterValue='Period' Action='enable'/> </id1> </Common> </ZK-942>\n"
    "</Dependencies>\n";

TEST(Dependency, GroupsOfTheModeAreReadInOrder)
{
    TempFolder folder;
    RuleSettings set;
    ASSERT_TRUE(set.rules.LoadRulesFile(folder.Write("rules.xml", kRulesFile), "Repetitive", "ZK-941"));
    const auto& rules = set.rules.GetRules();
    // Master 1 has no entry: the SingleShot group is not the mode asked for, and ZK-942 is another
    // model.
    ASSERT_EQ(rules.size(), 1u);
    ASSERT_EQ(rules.at(Arming).size(), 3u);
    EXPECT_EQ(rules.at(Arming)[0].GetSlaveId(), ArmingSlope);
    EXPECT_EQ(rules.at(Arming)[1].GetSlaveId(), ArmingDelay);
    EXPECT_EQ(rules.at(Arming)[2].GetAction(), "disable");

    set.rules.ApplyAll();
    EXPECT_FALSE(set.Enabled(ArmingSlope));  // the mode's rule comes after the common one
    EXPECT_FALSE(set.Enabled(ArmingDelay));
}

TEST(Dependency, OnlyTheCommonGroupAppliesToAnotherModel)
{
    TempFolder folder;
    RuleSettings set;
    ASSERT_TRUE(set.rules.LoadRulesFile(folder.Write("rules.xml", kRulesFile), "Repetitive", "ZK-900"));
    EXPECT_EQ(set.rules.GetRules().at(Arming).size(), 1u);
    set.rules.Reset(&set);
    EXPECT_TRUE(set.rules.GetRules().empty());
}

TEST(Dependency, FileWithoutRulesRootFails)
{
    TempFolder folder;
    DependencyTable rules;
    EXPECT_FALSE(rules.LoadRulesFile(folder.PathOf("missing.xml"), "SingleShot", "ZK-941"));
    EXPECT_FALSE(rules.LoadRulesFile(folder.Write("other.xml", "<Parameters/>"), "SingleShot", "ZK-941"));
    // The first 120 characters hold the complete common group, so the empty table shows that no
    // part of a damaged file is taken.
    EXPECT_FALSE(rules.LoadRulesFile(folder.Write("cut.xml", std::string(kRulesFile).substr(0, 120)), "SingleShot",
                                     "ZK-941"));
    EXPECT_TRUE(rules.GetRules().empty());
    rules.ApplyAll();  // no set named: nothing to act on
}

}
