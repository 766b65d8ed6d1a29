// The axis-range rows: texts with SI prefixes, the rules that refuse an entry and snap its row back, the
// automatic switches greying their rows, and the modulation-domain centre, span and per-division rows.
#include <gtest/gtest.h>

#include "engine/settings/TextConversion.h"
#include "ui/dialogs/AxisRangeModel.h"

namespace dialogs {
namespace {

CGraphViewState State()
{
    CGraphViewState state;
    state.xMin = 0;
    state.xMax = 0.002;
    state.yMin = 9e6;
    state.yMax = 11e6;
    state.autoX = false;
    state.autoY = false;
    state.unitX = "s";
    state.unitY = "Hz";
    return state;
}

TEST(AxisRangeModel, PlainRowsShowTheStateWithUnits)
{
    CGraphViewState state = State();
    AxisRangeModel model(state);
    std::vector<int> ids;
    for (const AxisRangeRow& row : model.Rows())
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{0, 2, 4, 6, 1, 3, 5, 7}));
    EXPECT_EQ(model.Text(AxisRowXMax), CString(L"2 ms"));
    EXPECT_EQ(model.Text(AxisRowYMin), CString(L"9 MHz"));
    EXPECT_EQ(model.Text(AxisRowYCentre), CString());
}

// Each entry against the state it meets: stored, or refused with the row showing the old value again.
TEST(AxisRangeModel, EntriesAreStoredOrSnapBack)
{
    const struct {
        int id;
        const wchar_t* typed;
        double stored;
        const wchar_t* shown;
    } cases[] = {
        {AxisRowYMin, L"11 MHz", 9e6, L"9 MHz"},           // equal to the maximum
        {AxisRowYMin, L"10.999 MHz", 10.999e6, L"10.999 MHz"},
        {AxisRowYMax, L"5 MHz", 11e6, L"11 MHz"},          // below the minimum
        {AxisRowXMax, L"500 u", 500e-6, L"500 u"},          // scaled, the typed text kept
        {AxisRowXMin, L"3 m", 0, L"0 s"},                   // not below the maximum
        {AxisRowXMin, L"wide", 0, L"0 s"},
        {AxisRowYMax, L"1e308 k", 11e6, L"11 MHz"},         // infinite
        {AxisRowYMax, L"nan", 11e6, L"11 MHz"},
    };
    for (const auto& c : cases) {
        CGraphViewState state = State();
        AxisRangeModel model(state);
        model.OnTextCommitted(c.id, c.typed);
        const double stored = c.id == AxisRowXMin   ? state.xMin
                              : c.id == AxisRowXMax ? state.xMax
                              : c.id == AxisRowYMin ? state.yMin
                                                    : state.yMax;
        EXPECT_DOUBLE_EQ(stored, c.stored) << c.id << " typed " << CStringToAnsi(c.typed);
        EXPECT_EQ(model.Text(c.id), CString(c.shown));
    }
}

TEST(AxisRangeModel, AutomaticRangeGreysItsRows)
{
    CGraphViewState state = State();
    double timeBase = 0.001;
    AxisRangeModel model(state, &timeBase);
    EXPECT_TRUE(model.IsEnabled(AxisRowXMin));
    EXPECT_FALSE(model.IsEnabled(AxisRowTimeBase));
    model.OnCheckChanged(AxisRowAutoX, true);
    EXPECT_TRUE(state.autoX);
    EXPECT_FALSE(model.IsEnabled(AxisRowXMin));
    EXPECT_FALSE(model.IsEnabled(AxisRowXMax));
    EXPECT_TRUE(model.IsEnabled(AxisRowTimeBase));
    model.OnCheckChanged(AxisRowAutoY, true);
    for (int id : {AxisRowYMin, AxisRowYMax, AxisRowYCentre, AxisRowYSpan, AxisRowYPerDivision})
        EXPECT_FALSE(model.IsEnabled(id)) << id;
    EXPECT_TRUE(model.IsChecked(AxisRowAutoY));
}

TEST(AxisRangeModel, ModulationDomainCentreSpanAndDivisions)
{
    CGraphViewState state = State();
    double timeBase = 0.001;
    AxisRangeModel model(state, &timeBase);
    std::vector<int> ids;
    for (const AxisRangeRow& row : model.Rows())
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{0, 11, 2, 4, 6, 1, 3, 7, 5, 8, 9, 10}));
    EXPECT_EQ(model.Text(AxisRowYCentre), CString(L"10 MHz"));
    EXPECT_EQ(model.Text(AxisRowYPerDivision), CString(L"200 kHz"));
    EXPECT_EQ(model.Text(AxisRowTimeBase), CString(L"1 ms/div"));

    // A new span keeps the centre; the other rows are rewritten, the span row keeps what was typed.
    model.OnTextCommitted(AxisRowYSpan, L"4e6");
    EXPECT_DOUBLE_EQ(state.yMin, 8e6);
    EXPECT_DOUBLE_EQ(state.yMax, 12e6);
    EXPECT_EQ(model.Text(AxisRowYSpan), CString(L"4e6"));
    EXPECT_EQ(model.Text(AxisRowYPerDivision), CString(L"400 kHz"));
    EXPECT_EQ(model.Text(AxisRowYMax), CString(L"12 MHz"));

    model.OnTextCommitted(AxisRowYCentre, L"1 MHz");
    EXPECT_DOUBLE_EQ(state.yMin, -1e6);
    EXPECT_DOUBLE_EQ(state.yMax, 3e6);

    model.OnTextCommitted(AxisRowYPerDivision, L"100 kHz");
    EXPECT_DOUBLE_EQ(state.yMax - state.yMin, 1e6);
    for (const wchar_t* refused : {L"0", L"-1 kHz"}) {
        model.OnTextCommitted(AxisRowYPerDivision, refused);
        EXPECT_EQ(model.Text(AxisRowYPerDivision), CString(L"100 kHz"));
        EXPECT_DOUBLE_EQ(state.yMax - state.yMin, 1e6);
    }

    // The x limits are stored here too, and the time base must be a positive number.
    model.OnTextCommitted(AxisRowXMax, L"1 ms");
    EXPECT_DOUBLE_EQ(state.xMax, 0.001);
    model.OnTextCommitted(AxisRowTimeBase, L"0");
    EXPECT_DOUBLE_EQ(timeBase, 0.001);
    model.OnTextCommitted(AxisRowTimeBase, L"5 us/div");
    EXPECT_DOUBLE_EQ(timeBase, 5e-6);
}

}
}
