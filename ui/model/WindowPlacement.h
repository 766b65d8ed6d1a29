#pragma once
// The main window's placement as the profile keeps it: "left top right bottom flags show" of its normal
// (restored) rectangle, and the rule that brings a rectangle left off every screen back onto one.
#include <string>
#include <vector>

namespace ui::model {

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct PlacementRecord {
    ScreenRect normal{0, 0, 800, 500};
    unsigned flags = 0;
    unsigned showCommand = 0;
};

// The six numbers, unsigned as the profile stores them (a coordinate left of or above the primary screen is
// written in two's complement).
std::wstring FormatPlacement(const PlacementRecord& record);
// An empty text, fewer than six numbers or a rectangle without area give the default 0, 0, 800, 500.
PlacementRecord ParsePlacement(const std::wstring& text);

// The rectangle unchanged when a grip of its caption lies on one of the screens' work areas; otherwise moved
// onto the first work area (the primary screen), made no larger than it.
ScreenRect BringOntoScreen(const ScreenRect& window, const std::vector<ScreenRect>& workAreas);

}
