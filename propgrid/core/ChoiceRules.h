#pragma once
// The rules of the values shown as boxes to tick or buttons to choose, without windows: what reads as ticked,
// the text that ticks, which choice a value holds, and the lines (one per choice) a cell or an editor is cut into,
// with their boxes, their texts and the line under a point.
#include <vector>

#include "framework/core/CString.h"
#include "framework/win32/GdiGeometry.h"
#include "propgrid/TgxApi.h"

class TGXPropertyValue;

namespace gx {

// Whether a value reads as ticked: a bool by its own texts (its second choice is true), any other value when its
// text is "True".
TGX_API bool IsTicked(TGXPropertyValue* value);
// The text that ticks or unticks the value.
TGX_API CString TickText(TGXPropertyValue* value, bool ticked);

// The line of the choice a value holds, -1 for none: the line whose text the value reads as. A value whose
// number is its choice's line is found by that number first.
TGX_API int CurrentChoice(TGXPropertyValue& value);

// The restricted value of a line, null for a line the value does not have.
TGX_API TGXPropertyValue* ChoiceAt(TGXPropertyValue* value, int line);
// What a line shows: the label of its sub-value (boxes to tick), or its text (buttons to choose); empty for a
// line the value does not have.
TGX_API CString ChoiceLabel(TGXPropertyValue* value, int line);
TGX_API CString ChoiceText(TGXPropertyValue* value, int line);

// The line the arrows lead to from current (-1: none) among count lines, wrapping round at either end: Up
// (delta < 0) from the first line or from none to the last, Down from the last to the first. -1 without lines.
TGX_API int WrapLine(int current, int count, int delta);

// An area cut into count lines of equal height, one per choice.
class TGX_API ChoiceLines {
public:
    ChoiceLines(const CRect& area, int count);
    int Count() const { return m_count; }
    // The height of one line, never below 1 with lines; 0 without.
    int LineHeight() const { return m_lineHeight; }
    CRect Line(int index) const;
    // The square box or button of a line, its left edge at left: two pixels in from the line's top and bottom.
    CRect Mark(int index, int left) const;
    // The line under y, kept to the lines there are; -1 without lines.
    int LineAt(int y) const;
    // Where the lines' texts start: right of the marks, by the margin.
    int TextLeft(int margin) const { return m_area.left + 2 * margin + m_lineHeight - 5; }
    // The rectangle of a line's text, widthOfText wide from left.
    CRect Text(int index, int left, int widthOfText) const;
    // The line whose text (from left, widths[i] wide) holds point; the last line when none does; -1 without.
    int TextLineAt(const CPoint& point, int left, const std::vector<int>& widths) const;

private:
    CRect m_area;
    int m_count;
    int m_lineHeight;
};

}
