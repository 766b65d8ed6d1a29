// Texts of dates, times, hot keys and fonts, built from their parts without the system.
#include <gtest/gtest.h>

#include "propgrid/core/ValueText.h"

// These tests check text functions that get everything they depend on as arguments: locale
// formats, AM and PM texts, key names and screen resolution. Results are therefore the same on
// every machine. A locale's format is first turned into a picture for the cell, the picture then
// writes the date or time, and a further step adapts it for the picker control.
TEST(ValueText, PicturesComeFromTheLocalesFirstFormat) {
    struct Case { const wchar_t* locale; const wchar_t* date; const wchar_t* time; };
    const Case cases[] = {
        {L"d.M.yyyy", L"dd.MM.yyy", L"d.M.yyyy"},
        {L"dddd, MMMM dd, yy", L"dd, MM dd, yyy", L"dddd, MMMM dd, yy"},
        {L"H:mm:ss", L"H:mm:ss", L"HH:mm:ss"},
        {L"h:mm t", L"h:mm t", L"hh:mm tt"},
        {L"y", L"yyy", L"y"},
    };
    for (const Case& c : cases) {
        // For dates, a run of d or M becomes two letters and a run of y three, whatever its
        // length: dddd gives dd, yy gives yyy. For times, H, h and t are doubled instead. Other
        // letters pass through, which is why both functions get every format.
        EXPECT_EQ(gx::DatePicture(c.locale), c.date) << testing::PrintToString(c.locale);
        EXPECT_EQ(gx::TimePicture(c.locale), c.time) << testing::PrintToString(c.locale);
    }
}

TEST(ValueText, PicturesWriteDatesAndTimes) {
    const gx::DateTimeFields morning{2024, 3, 7, 9, 5, 2}, evening{1999, 12, 31, 23, 59, 0};
    struct Case { const wchar_t* picture; gx::DateTimeFields when; const wchar_t* text; };
    // Here yyy writes the full year, a single letter drops the leading zero, and quoted text is
    // copied. On the 12-hour clock 23 becomes 11 and midnight 12.
    const Case cases[] = {
        {L"dd.MM.yyy", morning, L"07.03.2024"}, {L"d/M/yy", morning, L"7/3/24"}, {L"HH:mm:ss", morning, L"09:05:02"},
        {L"hh:mm tt", evening, L"11:59 PM"}, {L"h 'h' t", morning, L"9 h A"}, {L"yyyy-MM-dd", evening, L"1999-12-31"},
        {L"hh", gx::DateTimeFields{2000, 1, 1, 0, 0, 0}, L"12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gx::FormatByPicture(c.picture, c.when, L"AM", L"PM"), c.text) << testing::PrintToString(c.picture);
}

TEST(ValueText, HotKeysNameTheirModifiersInOrder) {
    auto name = [](unsigned key, bool extended) -> std::wstring {
        switch (key) {
        case 0x10: return L"Umschalt";
        case 0x11: return L"Strg";
        case 0x12: return L"Alt";
        default: return std::wstring(extended ? L"ext-" : L"") + static_cast<wchar_t>(key);
        }
    };
    using gx::kHotKeyAlt, gx::kHotKeyControl, gx::kHotKeyExtended, gx::kHotKeyShift;
    // Modifiers sit in the high word, the key in the low one.
    EXPECT_EQ(gx::HotKeyText(((kHotKeyControl | kHotKeyShift) << 16) | 'K', name), L"Strg + Umschalt + K");
    EXPECT_EQ(gx::HotKeyText(((kHotKeyAlt | kHotKeyControl | kHotKeyShift) << 16) | 'A', name),
              L"Strg + Umschalt + Alt + A");
    // The extended flag adds no name of its own; it only reaches the naming function.
    EXPECT_EQ(gx::HotKeyText((kHotKeyExtended << 16) | 'D', name), L"ext-D");
    EXPECT_EQ(gx::HotKeyText(kHotKeyControl << 16, name), L"");
}

TEST(ValueText, FontsShowTheirHeightInPoints) {
    // Points are the height without its sign times 72 over the resolution: 13 x 72 / 96 = 9.75,
    // shown as 10.
    EXPECT_EQ(gx::FontText(L"Arial", -13, 96), L"Arial (10 pts)");
    EXPECT_EQ(gx::FontText(L"Tahoma", 16, 96), L"Tahoma (12 pts)");
    EXPECT_EQ(gx::FontText(L"X", -15, 144), L"X (8 pts)");   // 7.5 rounds away from zero
    // A resolution of 0 gives 0 points instead of a division by zero.
    EXPECT_EQ(gx::FontText(L"X", -1, 0), L"X (0 pts)");
}

TEST(DateTimeText, PickersGetTheCellsPicture) {
    // Only an unquoted yyy grows to yyyy; yy and quoted letters stay.
    EXPECT_EQ(gx::PickerPicture(L"dd.MM.yyy"), L"dd.MM.yyyy");
    EXPECT_EQ(gx::PickerPicture(L"yy/M/d"), L"yy/M/d");
    EXPECT_EQ(gx::PickerPicture(L"dd 'yyy' yyy"), L"dd 'yyy' yyyy");
    EXPECT_EQ(gx::PickerPicture(L"HH:mm:ss"), L"HH:mm:ss");
}
