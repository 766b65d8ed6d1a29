/*
 * Turns the main window's placement into profile text and back, and moves a rectangle that has
 * left the screens onto the first one. Parsing is all or nothing: the numbers are collected first,
 * and the record leaves its defaults only when six have been read and the rectangle has an area.
 * The functions hold no state.
 */
#include "ui/model/WindowPlacement.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

namespace ui::model {

namespace {

// How much of the caption must lie on a screen for the user to grab it: a strip this high along the top ...
constexpr int kCaptionGrip = 24;
// ... of which at least this much in width and height is visible.
constexpr int kMinimumGrip = 40;
constexpr int kMinimumGripHeight = 8;

int AsCoordinate(unsigned long long stored)
{
    // Reads the low 32 bits as signed: 4294966096 becomes -1200.
    return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(stored)));
}

bool CaptionVisibleOn(const ScreenRect& window, const ScreenRect& area)
{
    const int left = std::max(window.left, area.left);
    const int right = std::min(window.right, area.right);
    const int top = std::max(window.top, area.top);
    const int bottom = std::min(window.top + kCaptionGrip, area.bottom);
    return right - left >= kMinimumGrip && bottom - top >= kMinimumGripHeight;
}

}

std::wstring FormatPlacement(const PlacementRecord& record)
{
    const ScreenRect& r = record.normal;
    // Six numbers of up to ten digits and five spaces need 65 characters, so the text fits.
    wchar_t text[96];
    std::swprintf(text, 96, L"%u %u %u %u %u %u", static_cast<uint32_t>(r.left), static_cast<uint32_t>(r.top),
                  static_cast<uint32_t>(r.right), static_cast<uint32_t>(r.bottom), record.flags, record.showCommand);
    return text;
}

PlacementRecord ParsePlacement(const std::wstring& text)
{
    unsigned long long numbers[6] = {};
    const wchar_t* cursor = text.c_str();
    int read = 0;
    for (; read < 6; ++read) {
        wchar_t* end = nullptr;
        while (*cursor == L' ')
            ++cursor;
        // wcstoull would accept a sign and wrap "-5" to a huge number, so only a digit may start a
        // number.
        if (*cursor < L'0' || *cursor > L'9')
            break;
        numbers[read] = std::wcstoull(cursor, &end, 10);
        // An overflowing number comes back as the largest value and is caught here too.
        if (end == cursor || numbers[read] > UINT32_MAX)
            break;
        cursor = end;
    }
    PlacementRecord record;
    if (read < 6)
        return record;
    const ScreenRect normal{AsCoordinate(numbers[0]), AsCoordinate(numbers[1]), AsCoordinate(numbers[2]),
                            AsCoordinate(numbers[3])};
    if (normal.Width() <= 0 || normal.Height() <= 0)
        return record;
    record.normal = normal;
    record.flags = static_cast<unsigned>(numbers[4]);
    record.showCommand = static_cast<unsigned>(numbers[5]);
    return record;
}

ScreenRect BringOntoScreen(const ScreenRect& window, const std::vector<ScreenRect>& workAreas)
{
    if (workAreas.empty())
        return window;
    for (const ScreenRect& area : workAreas)
        if (CaptionVisibleOn(window, area))
            return window;
    const ScreenRect& area = workAreas.front();
    const int width = std::min(window.Width(), area.Width());
    const int height = std::min(window.Height(), area.Height());
    // The size was cut to the area first, so the upper bound is never below the lower one, as
    // std::clamp requires. A window from 3000 to 3800 on an area from 0 to 1280 gets left = 1280 -
    // 800 = 480.
    const int left = std::clamp(window.left, area.left, area.right - width);
    const int top = std::clamp(window.top, area.top, area.bottom - height);
    return {left, top, left + width, top + height};
}

}
