// The editors' arithmetic: stepping values up and down, stepping through choices, the spin editor's bounds and
// where a drop-down list opens.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "propgrid/core/EditorRules.h"
#include "propgrid/core/GridKeys.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/core/ValueFactories.h"
#include "propgrid/tests/BuiltInValuesSuite.h"

namespace {

class Stepping : public BuiltInValuesSuite {
protected:
    // Makes a value with no host variable behind it, the null argument, and fills it from text.
    // The caller owns the result.
    static std::unique_ptr<TGXPropertyValue> Value(int type, const wchar_t* text)
    {
        std::unique_ptr<TGXPropertyValue> value(gx::FactoryRegistry::Create(1, type, nullptr));
        value->SetStringValue(text);
        return value;
    }
};

TEST_F(Stepping, ValuesStepByTheirType) {
    struct Case { int type; const wchar_t* before; int delta; const wchar_t* after; bool changed; };
    // The delta is added to numbers, so -3 and -2 give -5, and doubles and floats read back with
    // two decimals. A bool flips for a step in either direction but not for 0. The last column is
    // StepValue's result, which is false when the value stays as it was.
    const Case cases[] = {
        {TGXPropertyValue::INT, L"41", 1, L"42", true},
        {TGXPropertyValue::INT, L"-3", -2, L"-5", true},
        {TGXPropertyValue::INT, L"2147483647", 1, L"2147483647", false},  // saturates
        {TGXPropertyValue::DOUBLE, L"1.5", 1, L"2.50", true},
        {TGXPropertyValue::FLOAT, L"0.25", -1, L"-0.75", true},
        {TGXPropertyValue::BOOL, L"True", 1, L"False", true},
        {TGXPropertyValue::BOOL, L"False", -1, L"True", true},
        {TGXPropertyValue::BOOL, L"False", 0, L"False", false},
        {TGXPropertyValue::UINT, L"7", 1, L"7", false},                    // not a stepping type
    };
    for (const Case& c : cases) {
        auto value = Value(c.type, c.before);
        EXPECT_EQ(gx::StepValue(*value, c.delta), c.changed) << c.before << " " << c.delta;
        EXPECT_EQ(value->GetStringValue(nullptr).str(), c.after) << c.before << " " << c.delta;
    }
}

TEST_F(Stepping, ChoicesStepWithinTheList) {
    auto value = Value(TGXPropertyValue::ENUM, L"");
    value->AddRestrictedValue(L"One", 1);
    value->AddRestrictedValue(L"Two", 2);
    value->AddRestrictedValue(L"Three", 3);
    value->SetStringValue(L"Two");
    // A step past the end stops at the last choice: from Two, 5 steps lead to Three. That still
    // counts as a change, while the next step up finds nowhere to go and returns false.
    EXPECT_TRUE(gx::StepValue(*value, 5));
    EXPECT_EQ(value->GetStringValue(nullptr).str(), L"Three");
    EXPECT_FALSE(gx::StepValue(*value, 1));
    EXPECT_TRUE(gx::StepValue(*value, -2));
    EXPECT_EQ(value->GetStringValue(nullptr).str(), L"One");
    // A bool with the host's own texts steps to them.
    auto flag = Value(TGXPropertyValue::BOOL, L"");
    flag->ClearRestrictedValues();
    flag->AddRestrictedValue(L"Off", 0);
    flag->AddRestrictedValue(L"On", 1);
    flag->SetStringValue(L"On");
    // On is the last text in the list, yet a step up reaches Off: a bool switches between its two
    // choices where an enum would stop at the end.
    EXPECT_TRUE(gx::StepValue(*flag, 1));
    EXPECT_EQ(flag->GetStringValue(nullptr).str(), L"Off");
}

TEST(EditorRules, ListKeysStepThroughTheChoices) {
    struct Case { int current, count, key, next; };
    // A result of -1 means no move: at either end, for an empty list or for a key that is no list
    // key. A current index of -1 means nothing is chosen yet, and Down then starts at 0.
    const Case cases[] = {
        {1, 3, gx::kKeyUp, 0},   {0, 3, gx::kKeyUp, -1},  {-1, 3, gx::kKeyUp, -1},
        {1, 3, gx::kKeyDown, 2}, {2, 3, gx::kKeyDown, -1}, {-1, 3, gx::kKeyDown, 0},
        {1, 3, gx::kKeyHome, 0}, {1, 3, gx::kKeyEnd, 2},   {-1, 0, gx::kKeyEnd, -1}, {1, 3, 'A', -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gx::StepChoice(c.current, c.count, c.key), c.next) << c.current << " " << c.key;
}

TEST(EditorRules, SpinStepsStopAtTheRange) {
    // A bound is returned only when the step would go past it: 9 + 1 is 10, still inside the
    // range, so there is none, while 10 + 1 is held at 10. Text that is not a number gives none
    // either.
    EXPECT_EQ(gx::SpinBound(L"9", 1, 0, 10), std::nullopt);
    EXPECT_EQ(gx::SpinBound(L"10", 1, 0, 10), 10);
    EXPECT_EQ(gx::SpinBound(L"0", -1, 10, 0), 0);  // a range given high to low
    // The sum would not fit in an int, so the limit must be found without overflowing.
    EXPECT_EQ(gx::SpinBound(L"2147483647", 1, INT_MIN, INT_MAX), INT_MAX);
    EXPECT_EQ(gx::SpinBound(L"abc", 1, 0, 10), std::nullopt);
}

TEST(EditorRules, DropDownOpensBelowOrAboveTheEditor) {
    gx::DropDownRequest r;
    r.editor = CRect(100, 200, 250, 218);
    r.workArea = CRect(0, 0, 1280, 1000);
    r.itemHeight = 16;
    r.count = 30;
    r.rowLimit = 8;
    r.widestText = 60;
    r.scrollBarWidth = 17;
    // Eight rows of 16 and 2 more make 130 high. The text needs only 60 + 17 + 7 = 84, so the list
    // keeps the editor's width of 150.
    EXPECT_EQ(gx::DropDownRect(r), CRect(100, 218, 250, 218 + 8 * 16 + 2));
    // A row limit of -1 means no limit, so all 30 rows show.
    r.rowLimit = -1;
    EXPECT_EQ(gx::DropDownRect(r).Height(), 30 * 16 + 2);
    // Near the bottom of the screen it opens above the cell.
    r.rowLimit = 8;
    r.editor = CRect(100, 950, 250, 968);
    // Below, the list would end at 968 + 130 = 1098, past the work area's 1000, so its bottom goes
    // to the editor's top.
    EXPECT_EQ(gx::DropDownRect(r), CRect(100, 950 - 130, 250, 950));
    // Wider than the editor: it grows to the left.
    r.widestText = 200;
    EXPECT_EQ(gx::DropDownRect(r).left, 250 - 217 - 7);
    // Taller than the screen allows: it keeps to the larger space.
    r.rowLimit = -1;
    r.count = 100;
    r.editor = CRect(100, 300, 250, 318);
    // The 100 rows need 1602, more than the 300 above or the 682 below. The list takes the larger
    // space and is cut off at 1000; its left edge of 26 still comes from the wide text.
    EXPECT_EQ(gx::DropDownRect(r), CRect(26, 318, 250, 1000));
}

}
