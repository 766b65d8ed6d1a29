// Values, their texts and their restricted choices: the same results natively and in the windows build.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/ArgExceptions.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/core/ValueFactories.h"
#include "propgrid/tests/BuiltInValuesSuite.h"

namespace {

// Each test makes a value from its type id, either bound to a host variable or with storage of its
// own, feeds it text and reads back the text or the variable. A bound value reads its variable
// afresh each time, so tests also change the variable directly and expect the new text. Type ids
// are variables filled in at registration, not constants, and the last test replaces them all by
// releasing and registering the factories again. Restricted choices cut across the types: the same
// calls map a text to a position, a number, a bool or a bit.
class Values : public BuiltInValuesSuite {
protected:
    static std::wstring Text(TGXPropertyValue& v) { return v.GetStringValue(nullptr).str(); }
    // The text a value of type shows after reading input.
    static std::wstring RoundTrip(int type, const wchar_t* input, const wchar_t* before = nullptr)
    {
        // No variable is passed, so the text shown can only come from what the value itself
        // stored.
        auto v = Make(type);
        if (before)
            v->SetStringValue(before);
        v->SetStringValue(input);
        return Text(*v);
    }
};

TEST_F(Values, NumbersReadAsTheirScanfConversionsAndKeepTheirDataOnBadText) {
    // Where shown equals before, the input was refused and the old data kept.
    struct Case { int* type; const wchar_t* before; const wchar_t* input; const wchar_t* shown; };
    const Case cases[] = {
        {&TGXPropertyValue::INT, nullptr, L"42", L"42"},
        {&TGXPropertyValue::INT, nullptr, L"  -17xyz", L"-17"},
        {&TGXPropertyValue::INT, nullptr, L"3.7", L"3"},
        {&TGXPropertyValue::INT, L"5", L"abc", L"5"},
        {&TGXPropertyValue::INT, L"5", L"", L"0"},
        {&TGXPropertyValue::INT, nullptr, L"2147483647", L"2147483647"},
        {&TGXPropertyValue::INT, nullptr, L"-2147483648", L"-2147483648"},
        {&TGXPropertyValue::INT, L"5", L"2147483648", L"5"},
        {&TGXPropertyValue::UINT, nullptr, L"4294967295", L"4294967295"},
        {&TGXPropertyValue::UINT, L"7", L"-1", L"7"},
        {&TGXPropertyValue::UINT, L"7", L"4294967296", L"7"},
        {&TGXPropertyValue::SHORT, L"9", L"32768", L"9"},
        {&TGXPropertyValue::SHORT, nullptr, L"-32768", L"-32768"},
        {&TGXPropertyValue::USHORT, nullptr, L"65535", L"65535"},
        {&TGXPropertyValue::USHORT, L"3", L"-2", L"3"},
        {&TGXPropertyValue::DOUBLE, nullptr, L"2.5", L"2.50"},
        {&TGXPropertyValue::DOUBLE, nullptr, L" -1e3 rest", L"-1000.00"},
        {&TGXPropertyValue::DOUBLE, L"1.25", L"inf", L"1.25"},
        {&TGXPropertyValue::DOUBLE, L"1.25", L"nan", L"1.25"},
        {&TGXPropertyValue::DOUBLE, L"1.25", L"1e999", L"1.25"},
        {&TGXPropertyValue::DOUBLE, L"1.25", L"x1", L"1.25"},
        {&TGXPropertyValue::FLOAT, nullptr, L"0.125", L"0.12"},  // ties to even, in every build
        {&TGXPropertyValue::FLOAT, L"2", L"1e39", L"2.00"},
        {&TGXPropertyValue::CHAR, nullptr, L"Zebra", L"Z"},
        {&TGXPropertyValue::CHAR, nullptr, L"\u00E9", L"\u00E9"},
        {&TGXPropertyValue::CHAR, L"q", L"\u0416", L"q"},
        {&TGXPropertyValue::CSTRING, nullptr, L" any text ", L" any text "},
        {&TGXPropertyValue::STLSTRING, nullptr, L"wide \u0416", L"wide \u0416"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundTrip(*c.type, c.input, c.before), c.shown) << "input '" << testing::PrintToString(c.input) << "'";
}

TEST_F(Values, RealsFollowTheirPrecision) {
    double number = 12.0;
    auto v = Make(TGXPropertyValue::DOUBLE, &number);
    v->SetPrecision(0);
    EXPECT_EQ(Text(*v), L"12");
    // The variable is changed behind the value's back; the next text shows it without any notice.
    number = 2.5;
    v->SetPrecision(2);
    EXPECT_EQ(Text(*v), L"2.50");
    // A negative precision counts as none given, as in printf, which then writes six decimals.
    v->SetPrecision(-1);
    EXPECT_EQ(Text(*v), L"2.500000");
}

TEST_F(Values, BooleansUseTheirRestrictedTexts) {
    auto v = Make(TGXPropertyValue::BOOL);
    EXPECT_EQ(v->GetRestrictedValueCount(), 2);
    EXPECT_EQ(Text(*v), L"False");
    v->SetStringValue(L"True");
    EXPECT_EQ(Text(*v), L"True");
    // Texts are matched with their case, so "false" is no choice and the value stays true.
    v->SetStringValue(L"false");
    EXPECT_EQ(Text(*v), L"True");

    bool on = true;
    CString no = L"Off", yes = L"On";
    auto own = Make(TGXPropertyValue::BOOL, &on);
    // The list of addresses ends with the null pointer. Order gives the meaning: the first text
    // stands for false, the second for true.
    own->RestrictValues(TGXPropertyValue::CSTRING, &no, &yes, nullptr);
    EXPECT_EQ(own->GetRestrictedValueCount(), 2);
    EXPECT_EQ(Text(*own), L"On");
    own->SetStringValue(L"Off");
    EXPECT_FALSE(on);
    // Texts added one by one replace the default pair too, and still mean false and true.
    bool flag = false;
    auto added = Make(TGXPropertyValue::BOOL, &flag);
    added->AddRestrictedValue(TGXPropertyValue::CSTRING, &no, L"");
    added->AddRestrictedValue(TGXPropertyValue::CSTRING, &yes, L"");
    added->SetStringValue(L"On");
    EXPECT_TRUE(flag);
}

TEST_F(Values, RestrictedNumbersShowTheirChoiceAndThrowWithoutOne) {
    int choice = 1;
    // For an INT the number stands for the position of the text, counted from 0. All three texts
    // are added with the same 0 and are still told apart: 1 shows "mid", and "high" stores 2.
    auto v = Make(TGXPropertyValue::INT, &choice);
    for (const wchar_t* text : {L"low", L"mid", L"high"})
        v->AddRestrictedValue(text, 0);
    EXPECT_EQ(Text(*v), L"mid");
    v->SetStringValue(L"high");
    EXPECT_EQ(choice, 2);
    // A text that is no choice leaves the number alone.
    v->SetStringValue(L"other");
    EXPECT_EQ(choice, 2);
    // Set directly, the number can leave the range 0 to 2. Asking for its text then throws, as
    // does asking for a choice just outside either end.
    choice = 5;
    EXPECT_THROW(v->GetStringValue(nullptr), CInvalidArgException);
    EXPECT_THROW(v->GetRestrictedValue(3), CInvalidArgException);
    EXPECT_THROW(v->GetRestrictedValue(-1), CInvalidArgException);
}

TEST_F(Values, EnumsMapTextsToNumbers) {
    int number = 1;
    auto v = Make(TGXPropertyValue::ENUM, &number);
    // Two texts share the number 1; A, added last, is the one shown.
    v->AddRestrictedValue(L"B", 1);
    v->AddRestrictedValue(L"A", 1);
    int matched = -1;
    EXPECT_EQ(v->GetStringValue(&matched).str(), L"A");
    EXPECT_EQ(matched, 1);
    v->SetStringValue(L"C");
    EXPECT_EQ(number, 1);
    // Unlike an INT with choices, an ENUM whose number has no text does not throw: the text is
    // empty and matched is still -1.
    number = 7;
    matched = -1;
    EXPECT_EQ(v->GetStringValue(&matched).str(), L"");
    EXPECT_EQ(matched, -1);
}

TEST_F(Values, BitSetsShowOneCharacterPerChoiceLastFirst) {
    gx::BitVector bits;
    auto v = Make(TGXPropertyValue::BITSET, &bits);
    bool flags[4] = {true, false, true, false};
    for (bool& flag : flags)
        v->AddRestrictedValue(TGXPropertyValue::BOOL, &flag, L"bit");
    // The flags at 0 and 2 are true; written from choice 3 down to choice 0 that reads 0, 1, 0, 1.
    EXPECT_EQ(Text(*v), L"0101");
    // Text is read from its right end, and choices it does not reach are cleared: "1" sets choice
    // 0 and turns choice 2 off.
    v->SetStringValue(L"1");
    EXPECT_TRUE(bits.test(0));
    EXPECT_FALSE(bits.test(2));
    EXPECT_EQ(Text(*v), L"0001");
    // Bits far beyond the four choices can be set, and testing one that was never set answers
    // false.
    bits.set(200);
    EXPECT_TRUE(bits.test(200));
    EXPECT_FALSE(bits.test(100000));
}

TEST_F(Values, ColoursReadHexTriplesAndIgnoreGarbage) {
    struct Case { const wchar_t* input; COLORREF stored; };
    // Text runs red, green, blue, while a COLORREF keeps red in its lowest byte, so "123456" is
    // stored as 0x563412. Components missing at the end become 0, and digits after the sixth are
    // ignored.
    const Case cases[] = {
        {L"123456", 0x563412}, {L"00FF", 0x00FF00}, {L"ab", 0x0000AB}, {L" 1 2 3", 0x030201},
        {L"zzz", 0xABCDEF}, {L"", 0}, {L"FFFFFFFF", 0xFFFFFF},
    };
    for (const Case& c : cases) {
        // No case reads as this starting colour, so finding it afterwards means that nothing was
        // stored.
        COLORREF colour = 0xABCDEF;
        auto v = Make(TGXRGBPropertyValue::COLORRGB, &colour);
        v->SetStringValue(c.input);
        EXPECT_EQ(colour, c.stored) << testing::PrintToString(c.input);
    }
    COLORREF colour = 0x563412;
    EXPECT_EQ(Text(*Make(TGXRGBPropertyValue::COLORRGB, &colour)), L"123456");
    // Without a variable a colour starts out white.
    EXPECT_EQ(Text(*Make(TGXRGBPropertyValue::COLORRGB)), L"FFFFFF");
}

TEST_F(Values, DatesAndTimesUseTheLocalePictures) {
    COleDateTime when(2024, 3, 7, 9, 5, 2);
    auto date = Make(TGXDateTimePropertyValue::DATE, &when);
    auto time = Make(TGXDateTimePropertyValue::TIME, &when);
    ASSERT_FALSE(TGXDateTimePropertyValue::m_dateFormat.IsEmpty());
    // Separators and order depend on the machine's locale, so only digit groups are searched for:
    // the full year, the day padded to 07 and the minutes padded to 05.
    const std::wstring dateText = Text(*date), timeText = Text(*time);
    EXPECT_NE(dateText.find(L"2024"), std::wstring::npos) << dateText;  // the cell shows the year as the editor does
    EXPECT_NE(dateText.find(L"07"), std::wstring::npos) << dateText;
    EXPECT_NE(timeText.find(L"05"), std::wstring::npos) << timeText;
    // A date marked null shows no text, although its day and time were set before.
    when.SetStatus(COleDateTime::null);
    EXPECT_EQ(Text(*date), L"");
}

TEST_F(Values, TypeIdsComeFromOneCounterAndAreNeverReused) {
    // Kept as a copy, because registering again overwrites the static id.
    const int first = TGXPropertyValue::CSTRING;
    // One round of registration hands out 18 ids, first to first + 17.
    EXPECT_EQ(TGXPropertyValue::BITSET, first + 11);
    EXPECT_EQ(TGXRGBPropertyValue::COLORRGB, first + 12);
    EXPECT_EQ(TGXHotKeyPropertyValue::HOTKEY, first + 17);
    // A second control only adds references.
    gx::FactoryRegistry::RegisterBuiltIns();
    gx::FactoryRegistry::ReleaseBuiltIns();
    EXPECT_EQ(TGXPropertyValue::CSTRING, first);
    // All released: the next generation takes fresh ids, and old ones name nothing.
    gx::FactoryRegistry::ReleaseBuiltIns();
    // One extra registration took two releases to undo, so the suite itself holds one; the
    // factories go only with the last reference.
    EXPECT_TRUE(gx::FactoryRegistry::Factories().empty());
    gx::FactoryRegistry::RegisterBuiltIns();
    // The counter runs on after the release: the new round starts at first + 18 and its hot key is
    // 18 + 17 = 35 above first.
    EXPECT_EQ(TGXPropertyValue::CSTRING, first + 18);
    EXPECT_EQ(TGXHotKeyPropertyValue::HOTKEY, first + 35);
    // An id from the released round yields null, not a value of some newer type.
    EXPECT_EQ(Make(first), nullptr);
    EXPECT_NE(Make(TGXPropertyValue::CSTRING), nullptr);
}

}
