// The hot-key field's word and the slider's move record, without windows.
#include <gtest/gtest.h>

#include <vector>

#include "propgrid/core/HotKeyWord.h"
#include "propgrid/core/SliderDrag.h"
#include "propgrid/core/ValueText.h"

namespace {

TEST(HotKeyWord, KeyAndFlagsTradePlacesBetweenTheValueAndTheField) {
    struct Case { uint32_t value; uint16_t word; } cases[] = {
        {0, 0},
        {'K', 'K'},
        {(gx::kHotKeyControl | gx::kHotKeyShift) << 16 | 'K', 0x0300 | 'K'},
        {gx::kHotKeyAlt << 16 | 0x73, 0x0473},                       // Alt+F4
        {(gx::kHotKeyExtended | gx::kHotKeyControl) << 16 | 0x2E, 0x0A2E},  // Ctrl+Delete on the extended keys
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gx::HotKeyFieldWord(c.value), c.word) << c.value;
        EXPECT_EQ(gx::HotKeyFromFieldWord(c.word), c.value) << c.word;
    }
    // Bits the field cannot hold are dropped rather than spilling into the other half.
    EXPECT_EQ(gx::HotKeyFieldWord(0xFF01u << 16 | 0x1234), 0x0134);
}

// One move of the bar: the steps (bar position, value before the step), then its end.
struct Move {
    std::vector<std::pair<int, int>> steps;
    int end;
    std::vector<bool> writes;
    bool told;
};

TEST(SliderDrag, AMoveIsToldOnlyWhenItEndsAwayFromWhereItBegan) {
    const Move moves[] = {
        {{{12, 10}, {15, 12}}, 15, {true, true}, true},   // dragged from 10 to 15
        {{{14, 10}, {10, 14}}, 10, {true, true}, false},  // dragged away and back: nothing to tell
        {{{10, 10}}, 10, {false}, false},                 // the thumb pressed and let go
        {{}, 30, {}, false},                              // an end with no step before it
        {{{-1, 0}}, -1, {true}, true},                    // a range that holds -1 is no special case
    };
    gx::SliderDrag drag;
    for (const Move& move : moves) {
        std::vector<bool> writes;
        for (const auto& [position, current] : move.steps)
            writes.push_back(drag.Step(position, current));
        EXPECT_EQ(writes, move.writes);
        EXPECT_EQ(drag.End(move.end), move.told) << move.end;
        EXPECT_FALSE(drag.Moving());
    }
}

TEST(SliderDrag, TheNextMoveBeginsAnewAfterOneThatEndedWhereItBegan) {
    gx::SliderDrag drag;
    drag.Step(20, 20);
    EXPECT_FALSE(drag.End(20));
    // The value is changed elsewhere to 30, then the bar moves to 20: a change from 30, to be told.
    EXPECT_TRUE(drag.Step(20, 30));
    EXPECT_TRUE(drag.End(20));
    // A move cut short by binding the editor to another row is not carried over to it.
    drag.Step(50, 40);
    drag.Reset();
    drag.Step(40, 40);
    EXPECT_FALSE(drag.End(40));
}

}
