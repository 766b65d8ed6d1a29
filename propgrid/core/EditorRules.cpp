/*
 * Works out the results of small editing steps and leaves the window work to the caller. StepValue
 * reads the value's text, steps it by the rule of its type and writes the new text back, with
 * StepChoiceOf serving the types that step through a list. StepChoice, SpinBound and DropDownRect
 * change nothing and answer from their arguments alone.
 */
#include "propgrid/core/EditorRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "propgrid/core/GridKeys.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/core/ValueText.h"

namespace gx {

namespace {

bool StepChoiceOf(TGXPropertyValue& value, int delta)
{
    const int count = value.GetRestrictedValueCount();
    if (count == 0)
        return false;
    const CString text = value.GetStringValue(nullptr);
    for (int i = 0; i < count; ++i) {
        // The current choice is recognised by its text, so among duplicate texts the first one
        // counts.
        if (value.GetRestrictedValue(i)->GetStringValue(nullptr) != text)
            continue;
        // Steps stop at the ends instead of wrapping: with 5 choices, index 3 and delta 4 give 4.
        // A step that goes nowhere writes nothing.
        const int next = std::clamp(i + delta, 0, count - 1);
        if (next == i)
            return false;
        value.SetStringValue(value.GetRestrictedValue(next)->GetStringValue(nullptr));
        return true;
    }
    return false;
}

}

bool StepValue(TGXPropertyValue& value, int delta)
{
    const int type = value.GetType();
    const std::wstring text = value.GetStringValue(nullptr).str();
    // An integer with choices passes this branch by and steps through its list at the end instead.
    if (type == TGXPropertyValue::INT && value.GetRestrictedValueCount() == 0) {
        int64_t number = 0;
        if (!ParseIntegerPrefix(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), number))
            return false;
        // The sum is made in 64 bits, so a step beyond the largest int stops there instead of
        // overflowing.
        const int64_t stepped = std::clamp<int64_t>(number + delta, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max());
        value.SetStringValue(FormatInteger(stepped).c_str());
        return stepped != number;
    }
    if (type == TGXPropertyValue::DOUBLE || type == TGXPropertyValue::FLOAT) {
        double number = 0;
        if (!ParseRealPrefix(text, type == TGXPropertyValue::FLOAT, number))
            return false;
        value.SetStringValue(FormatFixed(number + delta, 6).c_str());
        return true;
    }
    if (type == TGXPropertyValue::BOOL) {
        // The host's own texts for false and true are its first two choices.
        if (delta == 0 || value.GetRestrictedValueCount() < 2)
            return false;
        const CString target = value.GetRestrictedValue(delta > 0 ? 0 : 1)->GetStringValue(nullptr);
        // Repeating the same arrow finds the target text already set and reports no change.
        if (target == value.GetStringValue(nullptr))
            return false;
        value.SetStringValue(target);
        return true;
    }
    if (type == TGXPropertyValue::CSTRING || type == TGXPropertyValue::INT || type == TGXPropertyValue::ENUM)
        return StepChoiceOf(value, delta);
    return false;
}

int StepChoice(int current, int count, int key)
{
    if (count <= 0)
        return -1;
    switch (key) {
    case kKeyUp:
        return current > 0 ? current - 1 : -1;
    case kKeyDown:
        // With 5 choices, Down from 3 gives 4 and from 4 gives -1: the list does not wrap.
        return current < 0 ? 0 : current + 1 < count ? current + 1 : -1;
    case kKeyHome:
        return 0;
    case kKeyEnd:
        return count - 1;
    default:
        return -1;
    }
}

std::optional<int> SpinBound(const std::wstring& text, int delta, int low, int high)
{
    int64_t number = 0;
    if (!ParseIntegerPrefix(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), number))
        return std::nullopt;
    // With bounds 10 and 1, the text 9 stepped by 5 makes 14 and returns 10; stepped by 1 it makes
    // 10, which is still inside, and returns none.
    const int lo = std::min(low, high), hi = std::max(low, high);
    const int64_t stepped = number + delta;
    if (stepped < lo)
        return lo;
    if (stepped > hi)
        return hi;
    return std::nullopt;
}

CRect DropDownRect(const DropDownRequest& r)
{
    // Twelve choices of height 16 with a limit of 8 give 16 * 8 + 2 = 130.
    const bool limited = r.rowLimit != -1 && r.count >= r.rowLimit;
    int height = r.itemHeight * (limited ? r.rowLimit : r.count) + 2;
    // A limit of -1 (all rows) leaves room for a scroll bar as a limit below the count does.
    const bool roomForScrollBar = r.rowLimit == -1 || r.rowLimit < r.count;
    const int width = r.widestText + (roomForScrollBar ? r.scrollBarWidth : 0);
    // The right edge stays with the editor and a wider list grows to the left: right 300 and width
    // 150 put left at 143.
    CRect place = r.editor;
    if (place.Width() < width)
        place.left = place.right - width - 7;
    // A list taller than the screen allows keeps to the larger space, below or above the editor.
    const int below = r.workArea.bottom - r.editor.bottom, above = r.editor.top - r.workArea.top;
    if (height > below && height > above)
        height = std::max(below, above);
    // Below is preferred, above is the fallback. With a work area of 0 .. 1000, an editor at 900
    // .. 920 and a height of 130, the bottom would be 1050, so the list spans 770 .. 900.
    if (r.editor.bottom + height <= r.workArea.bottom) {
        place.top = r.editor.bottom;
        place.bottom = place.top + height;
    } else {
        place.bottom = r.editor.top;
        place.top = place.bottom - height;
    }
    return place;
}

}
