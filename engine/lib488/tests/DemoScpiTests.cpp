/*
 * Checks the text layer of the simulated counter, from raw command line to measured function. A
 * message is split into units, each with a normalised header, a query flag and its parameters; the
 * parameter of a function setting is then mapped to a DemoFunction. Since headers are reduced to
 * one spelling, the long and short forms of a command can be handled alike.
 */
#include "engine/lib488/demo/DemoScpi.h"
#include "engine/lib488/demo/DemoSignalModel.h"

#include <gtest/gtest.h>

TEST(DemoScpi, HeadersTakeTheirShortFormInLowerCase)
{
    struct Case {
        const char* header;
        const char* shortForm;
    };
    // In these cases a word is cut to four letters, or to three if the fourth is a vowel: SYSTem
    // gives "syst", ERRor gives "err". Capitals do not decide, since FETCH and FETCh both give
    // "fetc". A leading colon goes, while a star or a trailing number stays.
    const Case cases[] = {
        {"FORMat:SMAX", "form:smax"}, {":form:smax", "form:smax"},   {":FETCh:ARRay", "fetc:arr"},
        {"FETCH:ARR", "fetc:arr"},    {":SYST:ERR", "syst:err"},     {":SYSTem:ERRor", "syst:err"},
        {"*OPT", "*opt"},             {"INPut2:LEVel", "inp2:lev"},  {":TRIGger:COUNt", "trig:coun"},
        {"READ", "read"},             {":ACQuisition:APERture", "acq:aper"}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ScpiShortForm(c.header), c.shortForm) << c.header;
}

TEST(DemoScpi, CommandLinesSplitIntoUnitsOutsideQuotes)
{
    struct Unit {
        std::string header;
        bool query;
        std::string parameters;
    };
    struct Case {
        const char* message;
        std::vector<Unit> units;
    };
    // Only headers are lower-cased; parameters keep their case and lose the blanks around them.
    // Empty units, as from ";;" or a trailing semicolon, are dropped.
    const Case cases[] = {
        {"*CLS;:FORM PACK;:FORM:TINF ON", {{"*cls", false, ""}, {"form", false, "PACK"}, {"form:tinf", false, "ON"}}},
        {"*SRE 0; *ESR?", {{"*sre", false, "0"}, {"*esr", true, ""}}},
        {":FETCH:ARR? 10", {{"fetc:arr", true, "10"}}},
        {":FUNC 'FREQ;A B'", {{"func", false, "'FREQ;A B'"}}},
        {":INP:LEV?  MAX ", {{"inp:lev", true, "MAX"}}},
        {"*ESE 1;*SRE 32;;:INIT;", {{"*ese", false, "1"}, {"*sre", false, "32"}, {"init", false, ""}}},
        {"  ", {}},
    };
    for (const Case& c : cases) {
        const std::vector<DemoProgramUnit> units = SplitProgramMessage(c.message);
        // Must stop the test on a mismatch, because the loop indexes both lists with one counter.
        ASSERT_EQ(units.size(), c.units.size()) << c.message;
        for (size_t i = 0; i < units.size(); ++i) {
            EXPECT_EQ(units[i].header, c.units[i].header) << c.message;
            EXPECT_EQ(units[i].isQuery, c.units[i].query) << c.message;
            EXPECT_EQ(units[i].parameters, c.units[i].parameters) << c.message;
        }
    }
}

TEST(DemoScpi, TheFunctionSettingNamesTheMeasuredFunction)
{
    struct Case {
        const char* setting;
        DemoFunction function;
    };
    // Quotes, a leading ":FUNC" and the channel do not matter. PER:AVER still counts as a period,
    // while VOLT needs its second word to choose between minimum and maximum. An empty or
    // unmatched setting such as TOTalize falls back to frequency.
    const Case cases[] = {
        {"'FREQ A'", DemoFunction::Frequency},        {"\"FREQ:BTB 1\"", DemoFunction::Frequency},
        {"'PER A'", DemoFunction::Period},            {"':FUNC PER:AVER A'", DemoFunction::Period},
        {"'PWID A'", DemoFunction::PulseWidth},       {"'TINT AB'", DemoFunction::TimeInterval},
        {"'VOLTage:MINimum A'", DemoFunction::VoltageMin}, {"'VOLT:MAX B'", DemoFunction::VoltageMax},
        {"'PHASe AB'", DemoFunction::Phase},          {"'TOTalize A'", DemoFunction::Frequency},
        {"", DemoFunction::Frequency},
    };
    for (const Case& c : cases) EXPECT_EQ(DemoFunctionFromSetting(c.setting), c.function) << c.setting;
}
