// The values picked from lines of choices: what reads as ticked, which choice a value holds, how the arrows wrap
// round, and how a cell or an editor is cut into lines with their marks, texts and hit rectangles.
#include <gtest/gtest.h>

#include <memory>

#include "propgrid/core/ChoiceLooks.h"
#include "propgrid/core/ChoiceRules.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/core/ValueFactories.h"
#include "propgrid/tests/BuiltInValuesSuite.h"

namespace {

class Choices : public BuiltInValuesSuite {
protected:
    // An enumeration of three texts with the given numbers.
    static std::unique_ptr<TGXPropertyValue> Slopes(int* number, int first)
    {
        auto value = Make(TGXPropertyValue::ENUM, number);
        value->AddRestrictedValue(L"Rising", first);
        value->AddRestrictedValue(L"Falling", first + 1);
        value->AddRestrictedValue(L"Either", first + 2);
        return value;
    }
};

TEST_F(Choices, ArrowsWrapRoundAtEitherEnd) {
    struct Case { int current, count, delta, next; };
    const Case cases[] = {
        {0, 3, -1, 2}, {-1, 3, -1, 2}, {2, 3, -1, 1},  // Up: from the first or none to the last
        {2, 3, 1, 0}, {-1, 3, 1, 0}, {0, 3, 1, 1},     // Down: from the last back to the first
        {5, 3, -1, 2}, {5, 3, 1, 0},                   // a line the value no longer has
        {0, 1, 1, 0}, {0, 1, -1, 0}, {-1, 0, 1, -1}, {-1, 0, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gx::WrapLine(c.current, c.count, c.delta), c.next) << c.current << " of " << c.count << " by " << c.delta;
}

TEST_F(Choices, LinesCutTheCellWithMarksAndTextsAfterTheMargin) {
    // A cell of three 20-pixel lines at (100, 40).
    const gx::ChoiceLines lines(CRect(100, 40, 300, 100), 3);
    EXPECT_EQ(lines.LineHeight(), 20);
    EXPECT_EQ(lines.Line(1), CRect(100, 60, 300, 80));
    EXPECT_EQ(lines.Mark(2, 105), CRect(105, 82, 121, 98));  // two pixels in, as high as the line less four
    EXPECT_EQ(lines.TextLeft(5), 100 + 2 * 5 + 20 - 5);
    EXPECT_EQ(lines.Text(0, 125, 30), CRect(125, 40, 155, 60));
    struct Hit { int y, line; };
    for (const Hit& h : {Hit{40, 0}, Hit{59, 0}, Hit{60, 1}, Hit{99, 2}, Hit{100, 2}, Hit{30, 0}})
        EXPECT_EQ(lines.LineAt(h.y), h.line) << h.y;
}

// The pixels left over below the last whole line, and more lines than pixels, stay on lines the value has.
TEST_F(Choices, LinesNeverNameALineTheValueLacks) {
    const gx::ChoiceLines uneven(CRect(0, 0, 100, 62), 3);
    EXPECT_EQ(uneven.LineHeight(), 20);
    EXPECT_EQ(uneven.LineAt(61), 2);
    const gx::ChoiceLines crowded(CRect(0, 0, 100, 4), 9);
    EXPECT_EQ(crowded.LineHeight(), 1);
    EXPECT_EQ(crowded.LineAt(3), 3);
    EXPECT_EQ(crowded.LineAt(50), 8);
    EXPECT_EQ(crowded.Mark(0, 0).Width(), 0);
    const gx::ChoiceLines none(CRect(0, 0, 100, 60), 0);
    EXPECT_EQ(none.LineHeight(), 0);
    EXPECT_EQ(none.LineAt(10), -1);
    EXPECT_EQ(none.TextLineAt(CPoint(10, 10), 0, {}), -1);
}

TEST_F(Choices, TheTextUnderAPointIsTheFirstHoldingItElseTheLast) {
    const gx::ChoiceLines lines(CRect(0, 0, 200, 60), 3);
    const std::vector<int> widths = {40, 80, 10};
    struct Case { CPoint point; int line; };
    const Case cases[] = {
        {CPoint(30, 5), 0}, {CPoint(99, 30), 1}, {CPoint(25, 45), 2},
        {CPoint(100, 5), 2},   // right of the first text: no text holds it
        {CPoint(10, 30), 2},   // left of the texts
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines.TextLineAt(c.point, 20, widths), c.line) << c.point.x << "," << c.point.y;
}

TEST_F(Choices, TickedFollowsABoolsOwnTextsAndTrueForOthers) {
    bool flag = false;
    auto onOff = Make(TGXPropertyValue::BOOL, &flag);
    onOff->AddRestrictedValue(L"Off", 0);
    onOff->AddRestrictedValue(L"On", 1);
    EXPECT_FALSE(gx::IsTicked(onOff.get()));
    onOff->UpdateStringValue(gx::TickText(onOff.get(), true));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(gx::IsTicked(onOff.get()));
    EXPECT_EQ(gx::TickText(onOff.get(), false), L"Off");

    auto plain = Make(TGXPropertyValue::BOOL);
    plain->SetStringValue(L"True");
    EXPECT_TRUE(gx::IsTicked(plain.get()));
    auto text = Make(TGXPropertyValue::CSTRING);
    text->SetStringValue(L"true");
    EXPECT_FALSE(gx::IsTicked(text.get()));
    EXPECT_EQ(gx::TickText(text.get(), true), L"True");
    // A number that names none of its choices reads as not ticked, and does not throw.
    int index = 7;
    auto restricted = Make(TGXPropertyValue::INT, &index);
    restricted->AddRestrictedValue(L"True", 0);
    EXPECT_FALSE(gx::IsTicked(restricted.get()));
    EXPECT_FALSE(gx::IsTicked(nullptr));
}

TEST_F(Choices, TheCurrentChoiceIsTheLineOfTheValuesText) {
    struct Case { int first, number, line; };
    const Case cases[] = {
        {0, 0, 0}, {0, 2, 2},  // numbers that are the lines
        {1, 3, 2}, {1, 1, 0},  // numbers from 1: found by their text
        {0, 9, -1},            // a number with no text
    };
    for (const Case& c : cases) {
        int number = c.number;
        auto value = Slopes(&number, c.first);
        EXPECT_EQ(gx::CurrentChoice(*value), c.line) << c.first << "/" << c.number;
    }
    auto text = Make(TGXPropertyValue::CSTRING);
    text->AddRestrictedValue(L"A", 0);
    text->AddRestrictedValue(L"B", 1);
    text->SetStringValue(L"B");
    EXPECT_EQ(gx::CurrentChoice(*text), 1);
}

// Each look shows, and tips, what its lines hold: labels of the sub-values, texts of the choices.
TEST_F(Choices, LooksTipTheirLinesAndNothingForLinesTheyLack) {
    gx::BitVector bits;
    bool flags[2] = {true, false};
    auto inputs = Make(TGXPropertyValue::BITSET, &bits);
    inputs->AddRestrictedValue(TGXPropertyValue::BOOL, &flags[0], L"Input A");
    inputs->AddRestrictedValue(TGXPropertyValue::BOOL, &flags[1], L"Input B");
    inputs->SetLook(new TGXPropertyMultiCheckboxLook);
    int number = 1;
    auto slope = Slopes(&number, 0);
    slope->SetLook(new TGXPropertyRadioButtonLook);
    EXPECT_EQ(inputs->GetTooltipString(1), L"Input B");
    EXPECT_EQ(slope->GetTooltipString(2), L"Either");
    for (int line : {-1, 3}) {
        EXPECT_EQ(inputs->GetTooltipString(line), L"") << line;
        EXPECT_EQ(slope->GetTooltipString(line), L"") << line;
    }
    EXPECT_EQ(gx::ChoiceLabel(slope.get(), 0), L"");  // choices of an enumeration carry no label
}

}
