/*
 * Checks how the input names of each measurement function are read from an XML file, and then
 * checks the supplied inputs.xml itself. An instrument picks the element of its model and, inside
 * it, the element of its option. Each element found there maps a function name to a list of inputs
 * separated by bars. The first tests use files written to a temporary folder, while the
 * parameterised ones read the application's data folder once per option.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/appservices/AppServices.h"
#include "engine/instruments/ZK940.h"
#include "engine/instruments/tests/InstrumentTestSupport.h"
#include "engine/instruments/tests/ScriptedLink.h"

namespace {

using Names = std::map<std::string, std::string>;

// The ZK-940 part has the list "Z", which would show up in the results if the model were ignored.
// The OptionC part holds the irregular cases: a function listed twice, comments, an element not
// called fn, and elements without a name or without a list.
const char* const kGoodFile = R"(<?xml version="1.0" encoding="windows-1251" standalone="yes" ?>
<inputs>
  <ZK-940><basic><fn name="Frequency" enum="Z"/></basic></ZK-940>
  <ZK-941>
    <basic>
      <fn name="Frequency" enum="A|B"/>
      <fn name="Time Interval" enum="A,B|B,A"/>
    </basic>
    <OptionC>
      <!-- the third input measures frequencies only -->
      <fn name="Frequency" enum="A|B"/>
      <fn name="Frequency" enum="A|B|C"/>
      <!-- a comment between the functions -->
      <anything name="Ratio" enum="A,B|C,A"/>
      <fn enum="A"/>
      <fn name="Phase"/>
    </OptionC>
  </ZK-941>
</inputs>
)";

class InputNames : public testing::Test {
protected:
    // An instrument on a link of its own whose counter reports the option.
    std::unique_ptr<CZK941> Instrument(const char* optionReply)
    {
        // Each link is allocated on its own, so its address stays the same when the vector grows
        // and the earlier instruments keep a valid pointer.
        links.push_back(std::make_unique<ScriptedLink>());
        // Has to come before the instrument is made, because the constructor already sends the
        // option query.
        links.back()->Reply("*opt?", optionReply);
        return std::make_unique<CZK941>(links.back().get());
    }

    std::vector<std::unique_ptr<ScriptedLink>> links;  // for the whole test: the instruments use them
    TempFolder folder;
};

TEST_F(InputNames, TheModelAndOptionElementGiveTheNames)
{
    const std::string path = folder.Write("inputs.xml", kGoodFile);
    auto basic = Instrument("0");
    ASSERT_TRUE(basic->LoadInputNames(path));
    EXPECT_EQ(basic->GetInputNames(), (Names{{"Frequency", "A|B"}, {"Time Interval", "A,B|B,A"}}));

    auto withC = Instrument("1");
    ASSERT_TRUE(withC->LoadInputNames(path));
    // A later element replaces an earlier one of the same function; comments are skipped; missing
    // attributes are empty.
    EXPECT_EQ(withC->GetInputNames(),
              (Names{{"Frequency", "A|B|C"}, {"Ratio", "A,B|C,A"}, {"", "A"}, {"Phase", ""}}));
}

TEST_F(InputNames, AnUnusableFileLeavesTheNamesAsTheyWere)
{
    const std::string good = folder.Write("inputs.xml", kGoodFile);
    // The cases fail at different depths: no file, broken XML, a wrong root, no element for the
    // model, no element for the option. The binary case passes its length of 8 explicitly, since
    // its first byte is zero and would otherwise end the string. The 100000 opening brackets must
    // end in a refusal and not in exhausted recursion.
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"missing", folder.PathOf("absent.xml")},
        {"truncated", folder.Write("truncated.xml", std::string(kGoodFile).substr(0, 200))},
        {"not xml", folder.Write("binary.xml", std::string("\x00\xff\xfe<<>>\x01", 8))},
        {"empty", folder.Write("empty.xml", "")},
        {"deeply nested", folder.Write("deep.xml", std::string(100000, '<'))},
        {"other root", folder.Write("root.xml", "<outputs><ZK-941><basic><fn name='F' enum='A'/></basic></ZK-941></outputs>")},
        {"no model", folder.Write("model.xml", "<inputs><ZK-940><basic><fn name='F' enum='A'/></basic></ZK-940></inputs>")},
        {"no option", folder.Write("option.xml", "<inputs><ZK-941><OptionC><fn name='F' enum='A'/></OptionC></ZK-941></inputs>")},
    };
    // The reply "0" selects basic, which is why the file offering nothing but OptionC counts as
    // unusable for this instrument.
    auto instrument = Instrument("0");
    ASSERT_TRUE(instrument->LoadInputNames(good));
    // The good file is loaded first so that there are names to lose. A loader that cleared them
    // before it had checked the new file would fail here.
    const Names before = instrument->GetInputNames();
    for (const auto& [what, path] : bad) {
        EXPECT_FALSE(instrument->LoadInputNames(path)) << what;
        EXPECT_EQ(instrument->GetInputNames(), before) << what;
    }
}

TEST_F(InputNames, WithoutAFileEveryFunctionHasNoInputs)
{
    auto instrument = Instrument("0");
    EXPECT_FALSE(instrument->LoadInputNames(folder.PathOf("inputs.xml")));
    EXPECT_TRUE(instrument->GetInputNames().empty());
}

// ---- the supplied inputs.xml

// Every measurement function that a capture mode offers or sets.
const std::vector<std::string> kFunctions = {
    "Frequency", "Frequency BtB", "Burst", "PRF", "Period", "Period Average", "Period BtB", "Pulse Width",
    "Negative Pulse Width", "Time Interval", "Rise Time", "Fall Time", "TIE", "Phase", "Voltage Min",
    "Voltage Max", "Voltage PTP", "Voltage Ratio", "Positive Slew Rate", "Negative Slew Rate", "Ratio",
    "Duty Factor", "Negative Duty Factor"};

// Splits at each bar and keeps empty pieces: "A|B" gives two items, "A|" gives "A" and an empty
// one, and an empty list gives one empty item. IsInputText refuses empty items, so a stray bar in
// the file is noticed.
std::vector<std::string> Items(const std::string& list)
{
    std::vector<std::string> items;
    size_t start = 0;
    for (size_t bar; (bar = list.find('|', start)) != std::string::npos; start = bar + 1)
        items.push_back(list.substr(start, bar - start));
    items.push_back(list.substr(start));
    return items;
}

bool IsInputLetter(char c) { return c == 'A' || c == 'B' || c == 'C' || c == 'E'; }

// "A", or two inputs as "A,B": the channel list reads the first and the third character.
bool IsInputText(const std::string& text)
{
    if (text.size() == 1)
        return IsInputLetter(text[0]);
    // "B,A" passes, while "A,A" fails because the two inputs have to differ, and "A, B" fails
    // because its four characters would move the second letter away from the third place.
    return text.size() == 3 && IsInputLetter(text[0]) && text[1] == ',' && IsInputLetter(text[2]) && text[0] != text[2];
}

class SuppliedInputs : public InputNames, public testing::WithParamInterface<const char*> {};

TEST_P(SuppliedInputs, EveryFunctionHasAListOfInputTexts)
{
    auto instrument = Instrument(GetParam());
    ASSERT_TRUE(instrument->LoadInputNames(GetAppDataFolder() + "inputs.xml"));
    const Names& names = instrument->GetInputNames();
    const bool withC = instrument->GetOption() == "OptionC";
    for (const std::string& function : kFunctions) {
        const auto found = names.find(function);
        // Ends the test when a function is missing, because the next line reads through the
        // iterator.
        ASSERT_NE(found, names.end()) << function;
        for (const std::string& item : Items(found->second)) {
            EXPECT_TRUE(IsInputText(item)) << function << ": '" << item << "'";
            if (!withC) {
                EXPECT_EQ(item.find('C'), std::string::npos) << function << " offers input C without the option";
            }
        }
    }
    // The loop has found each expected function, so an equal count means that the file holds no
    // others.
    EXPECT_EQ(names.size(), kFunctions.size()) << "a list for a function no mode offers";
    if (withC) {
        EXPECT_NE(names.at("Frequency").find('C'), std::string::npos) << "the option's input";
    }
    EXPECT_NE(names.at("Time Interval").find(','), std::string::npos) << "two inputs";
}

// The first reply gives the option basic, the second OptionC, so both parts of the model's element
// are read.
INSTANTIATE_TEST_SUITE_P(Options, SuppliedInputs, testing::Values("0", "Standard, 0, 0"));

}
