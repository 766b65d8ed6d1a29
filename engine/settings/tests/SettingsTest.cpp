/*
 * Checks parameter sets: first a small set that records its events, then the program's global
 * settings and their XML file. A change passes from the parameter to its set as before, handled
 * and, when asked for, master; the backup and the guard against repeated handling hang on this
 * path. For the global settings DefineSettings must run first, because the file supplies values
 * and not definitions. Saving writes the parameters in id order, and a file that cannot be used
 * leaves the defaults untouched.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "engine/settings/EnumParameters.h"
#include "engine/settings/LangStrings.h"
#include "engine/settings/NumberParameters.h"
#include "engine/settings/PlainParameters.h"
#include "engine/settings/TextConversion.h"
#include "engine/settings/XmlFile.h"
#include "engine/settings/ZelvaneIIISettings.h"
#include "engine/settings/tests/RecordingSettings.h"
#include "engine/appservices/AppServices.h"
#include "testing/TempFolder.h"

namespace {

using Events = std::vector<std::string>;

class ParameterSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        set.AddParameter(std::make_unique<CPUint>(1, L"first", 5, "", 0, 100, ""));
        set.AddParameter(std::make_unique<CPUint>(2, L"second", 6, "", 0, 100, ""));
        set.AddParameter(std::make_unique<CPOnOff>(3, L"switch", 0, ""));
        set.AddParameter(std::make_unique<CPColor>(4, L"colour", 0x00FF00));
        set.AddParameter(std::make_unique<CPDouble>(5, L"time", 1, "s", 0, 10, ""));
    }

    // Looks the parameter up anew at each call, so it still fits after a restore or a replacement.
    // The id must be present, as the pointer is dereferenced, and a wrong class throws
    // std::bad_cast.
    CPUint& Uint(int id) { return dynamic_cast<CPUint&>(*set.GetParameter(id)); }

    RecordingSettings set;
};

TEST_F(ParameterSet, AChangeMadeWhileItIsHandledIsNotHandledAgain)
{
    set.whileHandling = [this](CParameter* parameter) {
        if (parameter->GetId() == 1 && Uint(1).GetValue() == 10)
            Uint(1).SetValue(11, true);  // the parameter's own adjustment
    };
    // Setting 10 is handled; the hook then sets 11, which is stored and announced with before but
    // not handled, since 1 is still being handled. The single master event comes last, when the
    // value is final.
    Uint(1).SetValue(10, true);
    EXPECT_EQ(set.events, (Events{"before 1", "handled 1", "before 1", "master 1"}));
    EXPECT_EQ(Uint(1).GetValue(), 11u);
}

TEST_F(ParameterSet, NestedHandlingHandsTheBusyIdBack)
{
    int nested = 0;
    set.whileHandling = [&](CParameter* parameter) {
        if (parameter->GetId() == 1 && nested++ == 0) {
            Uint(2).SetValue(20, true);  // handled in its own right
            Uint(1).SetValue(30, true);  // still inside the handling of 1: not handled again
        }
    };
    // Handling 2 makes 2 the busy id, and afterwards 1 must be busy again. Were the mark just
    // cleared, setting 1 to 30 would be handled a second time.
    Uint(1).SetValue(10, true);
    EXPECT_EQ(set.events, (Events{"before 1", "handled 1", "before 2", "handled 2", "master 2", "before 1", "master 1"}));
}

TEST_F(ParameterSet, BackupKeepsTheStateBeforeTheFirstChange)
{
    set.SetBackupMode(true);
    Uint(1).SetValue(50, true);
    Uint(1).SetEnabled(false);
    // The backup was taken before 50 was set, so this later change must not replace it with the
    // disabled state holding 50.
    Uint(1).SetValue(60, true);
    set.RestoreBackup();
    EXPECT_EQ(Uint(1).GetValue(), 5u);
    EXPECT_TRUE(Uint(1).IsEnabled());
    // Clones have no owner, so a restored parameter must belong to its set again, or later changes
    // would go unreported.
    EXPECT_EQ(Uint(1).GetOwner(), &set);
    EXPECT_EQ(Uint(2).GetValue(), 6u);

    Uint(2).SetValue(70, true);  // backup mode is still on
    set.RestoreBackup();
    EXPECT_EQ(Uint(2).GetValue(), 6u);
}

TEST_F(ParameterSet, BackupModeOffKeepsTheChanges)
{
    set.SetBackupMode(true);
    Uint(1).SetValue(50, true);
    // Turning the mode off drops the saved states, so the restore that follows finds nothing and
    // 50 stays.
    set.SetBackupMode(false);
    set.RestoreBackup();
    EXPECT_EQ(Uint(1).GetValue(), 50u);
}

TEST_F(ParameterSet, CopyHoldsItsOwnClones)
{
    set.SetBackupMode(true);
    // Copies the base part of the recording set: the copy is a plain CSettingsBase, and its
    // parameters are clones that name the copy as owner.
    CSettingsBase copy(set);
    ASSERT_EQ(copy.GetParameters().size(), set.GetParameters().size());
    for (const auto& [id, parameter] : copy.GetParameters()) {
        EXPECT_NE(parameter.get(), set.GetParameter(id));
        EXPECT_EQ(parameter->GetOwner(), &copy);
        EXPECT_EQ(parameter->ToString(), set.GetParameter(id)->ToString());
    }
    dynamic_cast<CPUint&>(*copy.GetParameter(1)).SetValue(99, true);
    EXPECT_EQ(Uint(1).GetValue(), 5u);
    copy.RestoreBackup();  // the copy kept no backups
    EXPECT_EQ(copy.GetParameter(1)->ToString(), "99");
}

TEST_F(ParameterSet, ParametersByIdAndType)
{
    EXPECT_TRUE(set.HasParameter(3));
    EXPECT_FALSE(set.HasParameter(9));
    EXPECT_EQ(set.GetParameter(9), nullptr);
    // The type has to match as well as the id: a switch counts as an enumeration, so asking for 3
    // as an unsigned number gives null.
    EXPECT_EQ(set.GetParameterOfType(ParamTypeEnum, 3), set.GetParameter(3));
    EXPECT_EQ(set.GetParameterOfType(ParamTypeUint, 3), nullptr);

    // A parameter with an id in use takes the place of the old one, and the null pointer added
    // below is ignored.
    set.AddParameter(std::make_unique<CPUint>(3, L"replacement", 1, "", 0, 9, ""));
    EXPECT_EQ(set.GetParameter(3)->GetType(), unsigned(ParamTypeUint));
    set.AddParameter(nullptr);
    set.DeleteAll();
    EXPECT_TRUE(set.GetParameters().empty());
}

TEST_F(ParameterSet, ResetAllRestoresEveryDefault)
{
    Uint(1).SetValue(50, false);
    Uint(2).SetValue(60, false);
    set.events.clear();
    set.ResetAll();
    EXPECT_EQ(Uint(1).GetValue(), 5u);
    EXPECT_EQ(Uint(2).GetValue(), 6u);
    // Resetting passes through OnBeforeChange as other changes do, so a backup can catch it.
    EXPECT_EQ(set.events.front(), "before 1");
}

TEST_F(ParameterSet, ExchangeByIdAndType)
{
    bool flag = true;
    // The third argument gives the direction: true writes the variable into the parameter, false
    // reads the parameter into the variable.
    set.ExchangeBool(3, &flag, true, true);
    EXPECT_EQ(set.GetParameter(3)->ToString(), "1");
    unsigned key = 0;
    set.ExchangeEnum(3, &key, true, false);
    set.ExchangeBool(3, &flag, false, false);
    EXPECT_FALSE(flag);

    // 77 would change if a mismatched type or an absent id were read. Writing it to the switch is
    // ignored as well, so the switch stays 0.
    unsigned untouched = 77;
    set.ExchangeUint(3, &untouched, false, false);  // an on/off switch is type 3, not 2
    set.ExchangeUint(9, &untouched, false, false);
    EXPECT_EQ(untouched, 77u);
    set.ExchangeUint(3, &untouched, true, false);
    EXPECT_EQ(set.GetParameter(3)->ToString(), "0");

    key = 5;  // no entry
    set.ExchangeEnum(3, &key, true, false);
    EXPECT_EQ(set.GetParameter(3)->ToString(), "0");

    COLORREF color = 0;
    set.ExchangeColor(4, &color, false, false);
    EXPECT_EQ(color, 0x00FF00u);
    color = 0x0000FF;
    set.ExchangeColor(4, &color, true, false);
    EXPECT_EQ(set.GetParameter(4)->ToString(), "255");

    // Written as 50 and clamped to 10, which the second call reads back.
    double time = 50;
    set.ExchangeDouble(5, &time, true, false);
    set.ExchangeDouble(5, &time, false, false);
    EXPECT_EQ(time, 10.0);

    unsigned count = 150;
    set.events.clear();
    set.ExchangeUint(1, &count, true, false);
    EXPECT_EQ(Uint(1).GetValue(), 100u);
    EXPECT_EQ(set.events, (Events{"before 1", "handled 1"}));
}

// What DefineSettings followed by a save must give, byte for byte, so a change of a default, a
// limit, the order or the layout shows here. Numbers carry min and max, the other types do not,
// and id350 alone has a unit. Colours are decimal COLORREF values: 51200 is 200 times 256, a green
// of 200.
const char kDefaultSettingsFile[] =
    "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>\n"
    "<Settings>\n"
    "    <id0 type=\"2\" val=\"10\" min=\"2\" max=\"10000\" />\n"
    "    <id2 type=\"3\" val=\"1\" />\n"
    "    <id3 type=\"2\" val=\"512\" min=\"128\" max=\"1048576\" />\n"
    "    <id4 type=\"3\" val=\"WinFuncRect\" />\n"
    "    <id5 type=\"3\" val=\"SamplesPerBin\" />\n"
    "    <id6 type=\"2\" val=\"55\" min=\"10\" max=\"1000\" />\n"
    "    <id50 type=\"3\" val=\"Lines\" />\n"
    "    <id51 type=\"3\" val=\"Cross\" />\n"
    "    <id52 type=\"6\" val=\"0\" />\n"
    "    <id53 type=\"6\" val=\"51200\" />\n"
    "    <id54 type=\"6\" val=\"16777215\" />\n"
    "    <id55 type=\"6\" val=\"11842740\" />\n"
    "    <id56 type=\"6\" val=\"0\" />\n"
    "    <id57 type=\"6\" val=\"255\" />\n"
    "    <id58 type=\"6\" val=\"255\" />\n"
    "    <id59 type=\"6\" val=\"38400\" />\n"
    "    <id60 type=\"6\" val=\"0\" />\n"
    "    <id61 type=\"3\" val=\"1\" />\n"
    "    <id62 type=\"3\" val=\"0\" />\n"
    "    <id100 type=\"3\" val=\"0\" />\n"
    "    <id150 type=\"3\" val=\"AllData\" />\n"
    "    <id200 type=\"2\" val=\"10000\" min=\"1000\" max=\"4294967295\" />\n"
    "    <id250 type=\"2\" val=\"0\" min=\"0\" max=\"2\" />\n"
    "    <id300 type=\"3\" val=\"1\" />\n"
    "    <id350 type=\"2\" val=\"20000\" min=\"10\" max=\"4294967295\" unit=\"samples\" />\n"
    "    <id351 type=\"2\" val=\"10\" min=\"1\" max=\"4294967295\" />\n"
    "</Settings>\n";

std::string SettingsFile(const std::string& elements)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>\n<Settings>\n" + elements + "</Settings>\n";
}

class GlobalSettings : public ::testing::Test {
protected:
    void SetUp() override { settings.DefineSettings(); }

    std::string Written() const
    {
        const std::string path = folder.PathOf("written.xml");
        EXPECT_TRUE(settings.SaveSettingsFile(path));
        return TempFolder::ReadBytes(path);
    }

    bool Load(const std::string& content) { return settings.LoadSettingsFile(folder.Write("Settings.xml", content)); }

    std::string Value(int id) const { return settings.GetParameter(id)->ToString(); }

    TempFolder folder;
    CZelvaneIIISettings settings;
};

TEST_F(GlobalSettings, DefaultsAreWrittenInIdOrder)
{
    EXPECT_EQ(Written(), kDefaultSettingsFile);
}

TEST_F(GlobalSettings, SavedFileReplacesTheOldOneWhole)
{
    // The old file is far longer than the new one, so bytes left over from it would show at the
    // end.
    const std::string path = folder.Write("Settings.xml", std::string(100000, 'x'));
    ASSERT_TRUE(settings.SaveSettingsFile(path));
    EXPECT_EQ(TempFolder::ReadBytes(path), kDefaultSettingsFile);
    EXPECT_FALSE(settings.SaveSettingsFile(folder.PathOf("missing folder/Settings.xml")));
}

// The user is told once, and the damaged file stays beside the defaults that replace it.
TEST_F(GlobalSettings, DamagedFileIsReportedOnceAndKept)
{
    const std::string damaged = SettingsFile("<id3 val=\"1\" <id4 val=\"2\"/>\n");
    const std::string path = folder.Write("Settings.xml", damaged);
    const int shown = AppMessageBoxCount();
    EXPECT_FALSE(settings.LoadSettingsFile(path));
    EXPECT_EQ(AppMessageBoxCount(), shown + 1);
    const std::string backup = path + ".damaged";
    EXPECT_EQ(LastAppMessageBoxText(), L"Can't read file " + PathToCString(path) + L"\n"
                                           L"The file is damaged: it is not well-formed XML.\n"
                                           L"The program goes on with default values; the damaged file is kept as "
                                           + PathToCString(backup) + L".");
    EXPECT_EQ(TempFolder::ReadBytes(backup), damaged);

    EXPECT_FALSE(settings.LoadSettingsFile(path));  // no file any more: the defaults, without a word
    EXPECT_EQ(AppMessageBoxCount(), shown + 1);
    // Saving fills the free path with the defaults and must leave the file moved aside alone.
    ASSERT_TRUE(settings.SaveSettingsFile(path));
    EXPECT_EQ(TempFolder::ReadBytes(backup), damaged);
}

// As a read-only document is: refused with the reason, and left as it was.
TEST_F(GlobalSettings, ReadOnlyFileIsNotReplaced)
{
    const std::string path = folder.Write("Settings.xml", "kept");
    std::filesystem::permissions(path, std::filesystem::perms::owner_write | std::filesystem::perms::group_write
                                           | std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    CString reason;
    EXPECT_FALSE(settings.SaveSettingsFile(path, &reason));
    EXPECT_EQ(reason, L"Access to the file is denied.");
    EXPECT_EQ(TempFolder::ReadBytes(path), "kept");
}

TEST_F(GlobalSettings, DisplayNames)
{
    g_langStrings = {{130, L"Smoothing window"}};
    // Names are looked up when DefineSettings runs and then kept: this set is defined while the
    // table holds text 130, the fixture's own set while the table was empty.
    CZelvaneIIISettings named;
    named.DefineSettings();
    g_langStrings.clear();
    EXPECT_EQ(named.GetParameter(SmoothWindow)->GetName(), L"Smoothing window");
    // The table has a text but not this one, which gives an empty name; the next three names do
    // not come from the table.
    EXPECT_EQ(named.GetParameter(FftLength)->GetName(), L"");
    EXPECT_EQ(named.GetParameter(CalculationRange)->GetName(), L"NoName");
    EXPECT_EQ(named.GetParameter(GPIBtimeout)->GetName(), L"GPIBtimeout");
    EXPECT_EQ(named.GetParameter(ExactCalculationLimit)->GetName(), L"Exact calculation limit");
    EXPECT_EQ(settings.GetParameter(SmoothWindow)->GetName(), L"?");  // defined before any language
}

TEST_F(GlobalSettings, SavedValuesComeBack)
{
    unsigned length = 2048;
    settings.ExchangeUint(FftLength, &length, true, true);
    bool on = true;
    settings.ExchangeBool(ShowPanorama, &on, true, true);
    const std::string saved = Written();

    // A second set starts from the defaults, so 2048 and 1 can come only from the file.
    CZelvaneIIISettings reloaded;
    reloaded.DefineSettings();
    ASSERT_TRUE(reloaded.LoadSettingsFile(folder.Write("Settings.xml", saved)));
    EXPECT_EQ(reloaded.GetParameter(FftLength)->ToString(), "2048");
    EXPECT_EQ(reloaded.GetParameter(ShowPanorama)->ToString(), "1");
}

struct LoadCase {
    const char* elements;
    int id;
    const char* value;
};

// WithParamInterface adds the test parameter alone; TestWithParam would bring in a second
// testing::Test beside the one of GlobalSettings.
class LoadedValue : public GlobalSettings, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadedValue, IsTakenClampedOrIgnored)
{
    const LoadCase& c = GetParam();
    // An element that cannot be used does not make the load fail, so true is expected even where
    // the value stays at its default.
    ASSERT_TRUE(Load(SettingsFile(c.elements)));
    EXPECT_EQ(Value(c.id), c.value) << c.elements;
}

// An enumeration may be given by display text, value or key and comes back as its value: Hamming
// gives WinFuncHamming and 2 gives WinFuncHanning. A count saturates, so 1e30 gives 4294967295,
// but a colour beyond 32 bits or with a trailing blank is refused and stays 0. Of a repeated id
// the last one counts, and elements nested in others are not read.
INSTANTIATE_TEST_SUITE_P(Elements, LoadedValue, ::testing::Values(
    LoadCase{"<id3 type='2' val='5' min='128' max='1048576'/>", FftLength, "128"},
    LoadCase{"<id3 val='4096'/>", FftLength, "4096"},
    LoadCase{"<id3 type='4' val='256' min='0' max='1'/>", FftLength, "256"},  // only "val" is read
    LoadCase{"<id3 val='256'/><id3 val='1024'/>", FftLength, "1024"},
    LoadCase{"<id4 val='Hamming'/>", FftWindow, "WinFuncHamming"},
    LoadCase{"<id4 val='2'/>", FftWindow, "WinFuncHanning"},
    LoadCase{"<id4 val='hamming'/>", FftWindow, "WinFuncRect"},
    LoadCase{"<id4 val='7'/>", FftWindow, "WinFuncRect"},
    LoadCase{"<id2 val='OFF'/>", FftAutoLength, "0"},
    LoadCase{"<id2 val='Off'/>", FftAutoLength, "0"},
    LoadCase{"<id0 val='abc'/>", SmoothWindow, "10"},
    LoadCase{"<id0 val=''/>", SmoothWindow, "10"},
    LoadCase{"<id0/>", SmoothWindow, "10"},
    LoadCase{"<id0 val='nan'/>", SmoothWindow, "10"},
    LoadCase{"<id200 val='1e30'/>", GPIBtimeout, "4294967295"},
    LoadCase{"<id200 val='99999999999999999999999999'/>", GPIBtimeout, "4294967295"},
    LoadCase{"<id250 val='-1'/>", CheckSignalMode, "0"},
    LoadCase{"<id52 val='255'/>", GraphStyleColor0, "255"},
    LoadCase{"<id52 val='-1'/>", GraphStyleColor0, "0"},
    LoadCase{"<id52 val='4294967296'/>", GraphStyleColor0, "0"},
    LoadCase{"<id52 val='12 '/>", GraphStyleColor0, "0"},
    LoadCase{"<id_3 val='256'/>", FftLength, "512"},
    LoadCase{"<id3x val='256'/><ID3 val='256'/><idx val='256'/><id-3 val='256'/>", FftLength, "512"},
    LoadCase{"<id999 val='1'/><id00003 val='256'/>", FftLength, "256"},
    LoadCase{"<!-- comment --><other><id3 val='256'/></other>text<id6 val='100'><id3 val='256'/></id6>", FftLength, "512"},
    LoadCase{"<id6 val='100'><id3 val='256'/></id6>", HistogramBins, "100"}));

TEST_F(GlobalSettings, DamagedFileLeavesTheDefaults)
{
    // id3 is complete even in the truncated text, so 4096 in the result would mean that part of a
    // damaged file was taken.
    const std::string complete = SettingsFile("<id3 val='4096'/>");
    const std::string damaged[] = {
        "",
        complete.substr(0, complete.size() - 5),  // truncated
        "<Parameters><id3 val='4096'/></Parameters>",
        "<?xml version=\"1.0\" ?>",
        "\x01\x02\x03 binary",
        "<Settings>" + std::string(300, '<') + "</Settings>",
        "<Settings>" + std::string("<id3 val='4096'>", 16) + [] {
            // Ten thousand open elements: TinyXML parses nested elements by recursion, so such
            // depth has to be refused before it uses up the stack.
            std::string deep;
            for (int i = 0; i < 10000; ++i)
                deep += "<a>";
            return deep;
        }(),
    };
    for (const std::string& content : damaged) {
        EXPECT_FALSE(Load(content)) << content.substr(0, 60);
        // The same set meets the texts one after another, so a value left behind by one of them
        // would show here.
        EXPECT_EQ(Written(), kDefaultSettingsFile);
    }
    EXPECT_FALSE(settings.LoadSettingsFile(folder.PathOf("missing.xml")));
}

TEST_F(GlobalSettings, TextIsWrittenInTheDeclaredCodePage)
{
    // The literal is split because the hex escape would otherwise take the C as a further digit.
    // B0 is the degree sign in windows-1251; as UTF-8 it would be written as two bytes.
    settings.AddParameter(std::make_unique<CPStr>(999, L"unit", "\xB0" "C"));
    TiXmlDocument document;
    settings.WriteSettings(document);
    // 999 is the highest id in the set, so its element comes last.
    const TiXmlElement* element = document.RootElement()->LastChild()->ToElement();
    EXPECT_EQ(*XmlAttribute(*element, "val"), "\xB0" "C");

    // Sets another value first, so that the degree sign can come only from the file.
    dynamic_cast<CPStr&>(*settings.GetParameter(999)).SetValue("x", false);
    ASSERT_TRUE(Load(SettingsFile("<id999 val='\xB0" "F'/>")));
    EXPECT_EQ(Value(999), "\xB0" "F");
}

}
