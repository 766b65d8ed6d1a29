// The grid layouts against the supplied definitions: which categories and rows each mode gives, in which
// order, the categories that depend on a parameter, the option pages and a document's information section.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>

#include "engine/capture/CaptureMode.h"
#include "engine/documents/CDocBase.h"
#include "engine/settings/NumberParameters.h"
#include "engine/settings/ZelvaneIIISettings.h"
#include "framework/core/Profile.h"
#include "ui/panels/GridLayouts.h"
#include "ui/panels/SettingsGridModel.h"
#include "ui/panels/tests/RecordingGridBuilder.h"
#include "testing/SuppliedSettings.h"

namespace panels::testing {
namespace {

const std::string kInputA = "-93{100 101 103 104 105 106 102 107 108}";
const std::string kInputB = "-92{200 201 203 204 205 206 202 208 209}";
const std::string kArming = "-96{308 -95{300 301 302 303 304} -94{305 306}}";
const std::string kReference = "-91{600 601 602}";
const std::string kAcquisition = "-88{1100 1101 1102}";
const std::string kMath = "-87{1000 1001 1002 1003}";

struct ModeCase {
    int mode;
    const char* name;
    std::string outline;
};

class GridLayouts : public ::testing::Test {
protected:
    std::string BuildOutline(int mode, CSettingsBase& settings)
    {
        std::unique_ptr<IGridLayoutBase> layout(NewModeGridLayout(mode));
        grid.AttachSettings(&settings, layout.get());
        return builder.Outline();
    }

    fw::MemoryProfile profile;
    RecordingGridBuilder builder;
    SettingsGridModel grid{builder, &profile};
};

// Each mode's rows and categories, in order, for the parameters the supplied definitions hold: rows of ids a
// mode's definitions lack (307, 100 in the waveform layout ...) and categories whose parameter is missing are
// left out.
TEST_F(GridLayouts, EveryModeShowsItsRowsInOrder)
{
    const ModeCase cases[] = {
        {CaptureModeSingleShot, "SingleShot",
         "-100{-97{1 6 1204 1205} " + kInputA + " " + kInputB + " " + kArming + " " + kMath + " " + kReference + " " +
             kAcquisition + "}"},
        {CaptureModeRepetitive, "Repetitive",
         "-100{-97{1 6 2 1205 1600 1601 1602 1603 1604} " + kInputA + " " + kInputB +
             " -96{308 -95{300 301} -94{305 306}} " + kMath + " " + kReference + " " + kAcquisition + "}"},
        {CaptureModeWaveform, "Waveform",
         "-100{-97{6 1500 1502 1505 1503 1504 1501} -93{103 104 105 106 102 107 108} "
         "-92{203 204 205 206 202 208 209} " + kReference + "}"},
        {CaptureModeMDA, "MDA",
         "-100{-97{1 6 1301 1306} -85{1700 1701 1702 1703 1704 1705} -93{104 105} -92{204 205} "
         "-96{308 300 301 303} -89{1302 1303 1305 1304} " + kReference + " " + kAcquisition + "}"},
        {CaptureModeFM, "FM",
         "-100{-97{1 6} " + kInputA + " " + kInputB + " " + kArming + " " + kReference + " " + kAcquisition + "}"},
        {CaptureModeFSK, "FSK",
         "-100{-97{1 6} " + kInputA + " " + kInputB + " " + kArming + " " + kReference + " " + kAcquisition + "}"},
        {CaptureModeBurst, "Burst",
         "-100{-97{6 1205 2} " + kInputA + " " + kInputB + " " + kReference + " " + kAcquisition + "}"},
        {CaptureModeTIE, "TIE",
         "-100{-97{6 1205 1204 700 701} " + kInputA + " " + kInputB + " " + kArming + " " + kReference + " " +
             kAcquisition + "}"},
    };
    for (const ModeCase& c : cases) {
        const auto settings = SuppliedSettings(c.name);
        ASSERT_TRUE(settings) << c.name;
        EXPECT_EQ(BuildOutline(c.mode, *settings), c.outline) << c.name;
    }
}

// A category that needs a parameter disappears with it, sub-categories included, in every layout; the
// default layout (any other mode id, the signal readout's among them) builds nothing.
TEST_F(GridLayouts, ConditionalCategoriesFollowTheirParameter)
{
    auto singleShot = SuppliedSettings("SingleShot");
    ASSERT_TRUE(singleShot);
    singleShot->AddParameter(std::make_unique<CPDouble>(700, L"nominal", 0.0, "", 0.0, 1.0, ""));
    EXPECT_NE(BuildOutline(CaptureModeSingleShot, *singleShot).find(kMath + " -86{700} " + kReference),
              std::string::npos);

    const struct {
        int mode;
        const char* name;
    } modes[] = {{CaptureModeSingleShot, "SingleShot"}, {CaptureModeRepetitive, "Repetitive"},
                 {CaptureModeWaveform, "Waveform"},     {CaptureModeMDA, "MDA"},
                 {CaptureModeFM, "FM"},                 {CaptureModeBurst, "Burst"},
                 {CaptureModeTIE, "TIE"}};
    for (const auto& m : modes) {
        const auto supplied = SuppliedSettings(m.name);
        ASSERT_TRUE(supplied);
        CSettingsBase settings;
        for (const auto& [id, parameter] : supplied->GetParameters()) {
            if (id != 600 && id != 305 && id != 300 && id != 1000)
                settings.AddParameter(parameter->Clone());
        }
        const std::string outline = BuildOutline(m.mode, settings);
        EXPECT_EQ(outline.find("-91"), std::string::npos) << m.name;
        EXPECT_EQ(outline.find("-94"), std::string::npos) << m.name;
        EXPECT_EQ(outline.find("-95"), std::string::npos) << m.name;
        EXPECT_EQ(outline.find("-87"), std::string::npos) << m.name;
    }
    EXPECT_EQ(BuildOutline(3, *singleShot), "");
    EXPECT_EQ(BuildOutline(CaptureModeNone, *singleShot), "");
}

TEST_F(GridLayouts, CategoriesAndRowsCarryTheLanguageTexts)
{
    const auto settings = SuppliedSettings("SingleShot");
    ASSERT_TRUE(settings);
    BuildOutline(CaptureModeSingleShot, *settings);
    const struct {
        int id;
        const wchar_t* caption;
    } captions[] = {{-100, L"Settings"}, {-97, L"Basic settings"}, {-93, L"Input A"}, {-92, L"Input B"},
                    {-96, L"Arming"},    {-95, L"Start arming"},   {-94, L"Stop arming"}, {-87, L"Mathematics"},
                    {-91, L"Reference"}, {-88, L"Acquisition"},    {1, L"Function"},      {1204, L"Sample interval"}};
    for (const auto& c : captions)
        EXPECT_EQ(builder.Row(c.id).caption, CString(c.caption)) << c.id;
}

// The option pages: root categories of the global settings, every row present.
TEST_F(GridLayouts, OptionPagesShowTheGlobalSettings)
{
    ASSERT_TRUE(LoadSuppliedEnglish());
    CZelvaneIIISettings settings;
    settings.DefineSettings();
    grid.AttachSettings(&settings, &g_calcOptionsLayout);
    EXPECT_EQ(builder.Outline(), "-1{0} -3{6 5} -2{2 3 4} -4{350 351}");
    EXPECT_EQ(builder.Row(-1).caption, CString(L"Moving average"));
    EXPECT_EQ(builder.Row(-4).caption, CString(L"Deviation analyses"));
    grid.AttachSettings(&settings, &g_graphOptionsLayout);
    EXPECT_EQ(builder.Outline(), "-1{50 51 61} -2{52 53 60 54 55 56 57 58 59}");
    EXPECT_EQ(builder.Row(-2).caption, CString(L"Colors"));
}

// The information section: five text rows above the mode's rows, only the comment editable, in the read-only
// grid of the document properties; the default layout still shows them.
TEST_F(GridLayouts, InformationSectionPrecedesTheSettings)
{
    auto settings = SuppliedSettings("FM");
    ASSERT_TRUE(settings);
    CDocBase document(L"FFT", 0);
    document.SetComment("bench 4");
    grid.SetReadOnly(true);
    for (int mode : {static_cast<int>(CaptureModeFM), 3}) {
        std::unique_ptr<IGridLayoutBase> layout(NewModeGridLayout(mode));
        grid.SetSettings(settings.get());
        layout->BuildInfo(grid, document);
        const std::string outline = builder.Outline();
        EXPECT_EQ(outline.substr(0, outline.find('}') + 1), "-99{0 1 2 3 -98}") << mode;
        EXPECT_EQ(outline.find("-100") == std::string::npos, mode == 3);
    }
    EXPECT_EQ(builder.Row(-99).caption, CString(L"Document information"));
    EXPECT_EQ(builder.Row(3).state.text, CString(L"FFT"));
    EXPECT_EQ(builder.Row(-98).state.text, CString(L"bench 4"));
    EXPECT_EQ(builder.Row(-98).feel, RowFeel::Edit);
    EXPECT_EQ(builder.Row(0).feel, RowFeel::None);

    std::unique_ptr<IGridLayoutBase> layout(NewModeGridLayout(CaptureModeFM));
    grid.SetSettings(settings.get());
    layout->BuildInfo(grid, document);
    for (int id : {6, 100, 308, 600})
        EXPECT_EQ(builder.Row(id).feel, RowFeel::None) << id;

    // Information rows that share an id with a parameter (1: the time, 2: the instrument) keep their texts
    // when the rows are read again.
    builder.Row(1).state.text = L"2026-12-19 10-00-00";
    grid.RefreshItems();
    EXPECT_EQ(builder.Row(1).state.text, CString(L"2026-12-19 10-00-00"));
}

// The factory the program installs: each mode id gets its own layout, any other id the empty one.
TEST(GridLayoutFactory, EachModeGetsItsLayout)
{
    const struct {
        int mode;
        std::type_index layout;
    } cases[] = {
        {CaptureModeSingleShot, typeid(CGridLayoutSingleShot)}, {CaptureModeRepetitive, typeid(CGridLayoutRepetitive)},
        {CaptureModeWaveform, typeid(CGridLayoutWaveform)},     {CaptureModeMDA, typeid(CGridLayoutMDA)},
        {CaptureModeFM, typeid(CGridLayoutFM)},                 {CaptureModeBurst, typeid(CGridLayoutBurst)},
        {CaptureModeTIE, typeid(CGridLayoutTIE)},               {CaptureModeFSK, typeid(CGridLayoutFSK)},
        {3, typeid(CGridLayoutDefault)},                        {CaptureModeNone, typeid(CGridLayoutDefault)},
    };
    InstallGridLayoutFactory(ModeGridLayoutFactory());
    for (const auto& c : cases) {
        IGridLayoutBase* layout = CreateGridLayout(c.mode);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(std::type_index(typeid(*layout)), c.layout) << c.mode;
        DeleteGridLayout(layout);
    }
    InstallGridLayoutFactory({});
}

}
}
