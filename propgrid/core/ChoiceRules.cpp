/*
 * Reads ticks and choices out of property values and does the line arithmetic for showing them. A
 * value's restricted values are its choices, and their index is the line number used throughout.
 * The value functions compare texts and turn a CInvalidArgException from a value's text into "not
 * ticked", "no choice" or empty text where they catch it. ChoiceLines works on rectangles and
 * counts alone.
 */
#include "propgrid/core/ChoiceRules.h"

#include <algorithm>

#include "framework/core/ArgExceptions.h"
#include "propgrid/core/PropertyValue.h"

namespace gx {

bool IsTicked(TGXPropertyValue* value)
{
    if (!value)
        return false;
    try {
        // Comparing with the second choice's own text keeps this right for a bool whose texts are
        // not "True" and "False".
        if (value->GetType() == TGXPropertyValue::BOOL && value->GetRestrictedValueCount() >= 2)
            return value->GetStringValue(nullptr) == value->GetRestrictedValue(1)->GetStringValue(nullptr);
        return value->GetDisplayString() == L"True";
    } catch (const CInvalidArgException&) {
        // A number that names no choice of its own reads as not ticked.
        return false;
    }
}

// The counterpart of IsTicked, with the same test for a bool's own texts; unlike there, value must
// not be null.
CString TickText(TGXPropertyValue* value, bool ticked)
{
    if (value->GetType() == TGXPropertyValue::BOOL && value->GetRestrictedValueCount() >= 2)
        return value->GetRestrictedValue(ticked ? 1 : 0)->GetStringValue(nullptr);
    return ticked ? L"True" : L"False";
}

int CurrentChoice(TGXPropertyValue& value)
{
    const int count = value.GetRestrictedValueCount();
    int number = -1;
    CString text;
    try {
        text = value.GetStringValue(&number);
    } catch (const CInvalidArgException&) {
        return -1;
    }
    // The number is trusted only if the text on that line agrees. With two choices numbered 10 and
    // 20, the number 10 is out of range and the search by text below decides. Where two choices
    // share a text, a matching number picks the right one, while the search would return the
    // first.
    if (number >= 0 && number < count && value.GetRestrictedValue(number)->GetStringValue(nullptr) == text)
        return number;
    for (int line = 0; line < count; ++line)
        if (value.GetRestrictedValue(line)->GetStringValue(nullptr) == text)
            return line;
    return -1;
}

TGXPropertyValue* ChoiceAt(TGXPropertyValue* value, int line)
{
    if (!value || line < 0 || line >= value->GetRestrictedValueCount())
        return nullptr;
    return value->GetRestrictedValue(line);
}

CString ChoiceLabel(TGXPropertyValue* value, int line)
{
    TGXPropertyValue* choice = ChoiceAt(value, line);
    return choice ? choice->GetLabel() : CString();
}

CString ChoiceText(TGXPropertyValue* value, int line)
{
    TGXPropertyValue* choice = ChoiceAt(value, line);
    if (!choice)
        return CString();
    try {
        return choice->GetStringValue(nullptr);
    } catch (const CInvalidArgException&) {
        return CString();
    }
}

int WrapLine(int current, int count, int delta)
{
    if (count <= 0)
        return -1;
    // With 3 lines, Up leads from 0 or -1 to 2, and Down from 2 or -1 to 0; a current line past
    // the end wraps too.
    if (delta < 0)
        return current <= 0 || current >= count ? count - 1 : current - 1;
    return current < 0 || current + 1 >= count ? 0 : current + 1;
}

// The division rounds down: 100 pixels for 3 lines give 33 each and leave one over at the bottom.
// An area too low for its lines still gives each 1 pixel, so the last ones run past its end.
ChoiceLines::ChoiceLines(const CRect& area, int count)
    : m_area(area), m_count(std::max(count, 0)),
      m_lineHeight(m_count > 0 ? std::max(area.Height() / m_count, 1) : 0)
{
}

CRect ChoiceLines::Line(int index) const
{
    const int top = m_area.top + index * m_lineHeight;
    return CRect(m_area.left, top, m_area.right, top + m_lineHeight);
}

CRect ChoiceLines::Mark(int index, int left) const
{
    const CRect line = Line(index);
    const int side = std::max(m_lineHeight - 4, 0);
    return CRect(left, line.top + 2, left + side, line.top + 2 + side);
}

int ChoiceLines::LineAt(int y) const
{
    if (m_count == 0)
        return -1;
    return std::clamp(static_cast<int>(y - m_area.top) / m_lineHeight, 0, m_count - 1);
}

CRect ChoiceLines::Text(int index, int left, int widthOfText) const
{
    const CRect line = Line(index);
    return CRect(left, line.top, left + widthOfText, line.bottom);
}

int ChoiceLines::TextLineAt(const CPoint& point, int left, const std::vector<int>& widths) const
{
    // Lines without a width are left out, so the fallback is the last measured line, or -1 when
    // there is none.
    const int count = std::min<int>(m_count, static_cast<int>(widths.size()));
    for (int line = 0; line < count; ++line)
        if (Text(line, left, widths[line]).PtInRect(point))
            return line;
    return count - 1;
}

}
