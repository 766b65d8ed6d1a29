/*
 * Keeps a typed variable behind a void pointer and converts it to and from text, with the run-time
 * type id choosing the C++ type. Until ChangeDataPointer binds data, reads give empty text and
 * writes do nothing. Hosts write through SetStringValue, which stores and then notifies the
 * control; editors use UpdateStringValue, which lets the look convert the text first. Choices are
 * child values owned by their parent, and their position serves as the stored Boolean or
 * restricted number, or as the bit number in a bit set. Colour, date and hot key kinds bind typed
 * pointers of their own instead of the base storage.
 */
#include "propgrid/core/PropertyValue.h"

#include <algorithm>
#include <cstdarg>
#include <limits>
#include <string>
#include <type_traits>

#include "framework/core/ArgExceptions.h"
#include "propgrid/core/ItemTree.h"
#include "propgrid/core/Platform.h"
#include "propgrid/core/PropertyItem.h"
#include "propgrid/core/PropertyLook.h"
#include "propgrid/core/ValueFactories.h"
#include "propgrid/core/ValueText.h"

int TGXPropertyValue::CSTRING = 0, TGXPropertyValue::STLSTRING = 0, TGXPropertyValue::BOOL = 0,
    TGXPropertyValue::INT = 0, TGXPropertyValue::UINT = 0, TGXPropertyValue::DOUBLE = 0,
    TGXPropertyValue::FLOAT = 0, TGXPropertyValue::SHORT = 0, TGXPropertyValue::USHORT = 0,
    TGXPropertyValue::CHAR = 0, TGXPropertyValue::ENUM = 0, TGXPropertyValue::BITSET = 0;
// Default choices point straight at these two strings, and DropDefaultBoolPair recognises them by
// address, so the array must outlive the values that use it.
CString TGXPropertyValue::m_defaultBool[2] = {L"False", L"True"};

namespace {

// Unchecked cast: the caller must have matched m_type to T and ruled out a null pointer first.
template <class T> T& As(void* data) { return *static_cast<T*>(data); }

// Calls use with std::type_identity of the C++ type that holds a value of the type id; false (use not called)
// for a type without storage of the base value's own.
template <class Use> bool WithStorageType(int type, Use&& use)
{
    using V = TGXPropertyValue;
    // The ids are variables filled at run time, so they cannot be switch labels. ENUM shares int
    // storage with INT.
    if (type == V::CSTRING) use(std::type_identity<CString>{});
    else if (type == V::STLSTRING) use(std::type_identity<std::wstring>{});
    else if (type == V::BOOL) use(std::type_identity<bool>{});
    else if (type == V::INT || type == V::ENUM) use(std::type_identity<int>{});
    else if (type == V::UINT) use(std::type_identity<unsigned>{});
    else if (type == V::DOUBLE) use(std::type_identity<double>{});
    else if (type == V::FLOAT) use(std::type_identity<float>{});
    else if (type == V::SHORT) use(std::type_identity<short>{});
    else if (type == V::USHORT) use(std::type_identity<unsigned short>{});
    else if (type == V::CHAR) use(std::type_identity<char>{});
    else if (type == V::BITSET) use(std::type_identity<gx::BitVector>{});
    else return false;
    return true;
}

// Reads an integer of type T at the start of text; false when it does not read or does not fit.
template <class T> bool ReadInteger(const CString& text, T& out)
{
    int64_t value = 0;
    // The limits of T go to the parser as 64-bit numbers, which hold the full range of unsigned
    // too. Since out is written only on success, a failed read keeps the old number.
    if (!gx::ParseIntegerPrefix(text.str(), std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value))
        return false;
    out = static_cast<T>(value);
    return true;
}

}

TGXPropertyValue::TGXPropertyValue(int id, int type) : m_type(type), m_id(id) {}

// Frees the choices, the look and the base storage. The typed kinds release their own pointer in
// their own destructors, because a virtual ChangeDataPointer call from here would no longer reach
// their overrides.
TGXPropertyValue::~TGXPropertyValue()
{
    ClearRestrictedValues();
    delete m_look;
    FreeData();
}

// ---- storage -------------------------------------------------------------------------------------------------

void TGXPropertyValue::FreeData()
{
    // Data that is not owned is the host's variable and must not be deleted.
    if (!m_ownsData || !m_data)
        return;
    // Deleting through void* would run no destructor, so the pointer is cast back to the type that
    // ChangeDataPointer allocated for the same type id.
    WithStorageType(m_type, [this](auto stored) { delete static_cast<typename decltype(stored)::type*>(m_data); });
    m_data = nullptr;
}

void TGXPropertyValue::ChangeDataPointer(void* data, bool owned)
{
    // Must come first: FreeData decides by the old m_ownsData and m_data, which are overwritten
    // below.
    FreeData();
    if (!owned) {
        m_ownsData = false;
        m_data = data;
        return;
    }
    // When owned, data is ignored and the new storage is value-initialised: numbers start at 0, a
    // bool at false, strings empty. A type without base storage leaves the value not owning
    // anything.
    m_ownsData =
        WithStorageType(m_type, [this](auto stored) { m_data = new typename decltype(stored)::type(); });
}

// ---- text ----------------------------------------------------------------------------------------------------

bool TGXPropertyValue::IsRestrictedNumber() const
{
    // With choices present, an INT or UINT holds the position of a choice and is shown as that
    // choice's text rather than as digits.
    return (m_type == INT || m_type == UINT) && !m_restricted.empty();
}

TGXPropertyValue* TGXPropertyValue::RestrictedById(int index)
{
    if (index < 0 || index >= GetRestrictedValueCount())
        return nullptr;
    return GetRestrictedValue(index);
}

// Picks the conversion by type id. Text types return their content, Booleans and restricted
// numbers return the text of the choice they index, and a value without data gives empty text.
CString TGXPropertyValue::GetStringValue(int* outValue)
{
    if (!m_data)
        return CString();
    if (m_type == CSTRING) return As<CString>(m_data);
    if (m_type == STLSTRING) return CString(As<std::wstring>(m_data));
    if (m_type == BOOL || IsRestrictedNumber()) {
        // The wider type holds int and unsigned alike, so the range check sees the true number: an
        // unsigned 4294967295 is refused as too large, and the later cast to int cannot overflow.
        const long long index = m_type == BOOL ? (As<bool>(m_data) ? 1 : 0)
                                : m_type == INT ? As<int>(m_data) : static_cast<long long>(As<unsigned>(m_data));
        if (index < 0 || index >= GetRestrictedValueCount())
            throw CInvalidArgException();
        return GetRestrictedValue(static_cast<int>(index))->GetStringValue(nullptr);
    }
    if (m_type == INT) return CString(gx::FormatInteger(As<int>(m_data)));
    if (m_type == UINT) return CString(gx::FormatInteger(As<unsigned>(m_data)));
    if (m_type == DOUBLE) return CString(gx::FormatFixed(As<double>(m_data), m_precision));
    if (m_type == FLOAT) return CString(gx::FormatFixed(As<float>(m_data), m_precision));
    if (m_type == SHORT) return CString(gx::FormatInteger(As<short>(m_data)));
    if (m_type == USHORT) return CString(gx::FormatInteger(As<unsigned short>(m_data)));
    // Going through unsigned char prevents sign extension where char is signed: byte 0xE9 becomes
    // character 0x00E9, not 0xFFE9.
    if (m_type == CHAR) return CString(static_cast<wchar_t>(static_cast<unsigned char>(As<char>(m_data))));
    if (m_type == ENUM) {
        // Searches the map by number. It is sorted by text, so if two texts share a number, the
        // one that sorts first is shown. A number without a text gives an empty string.
        for (const auto& [text, number] : m_textToValue)
            if (number == As<int>(m_data)) {
                if (outValue)
                    *outValue = number;
                return CString(text);
            }
        return CString();
    }
    if (m_type == BITSET) {
        CString bits;
        // Each bit is put in front of the earlier ones, so bit 0 ends up rightmost: three choices
        // with only bit 0 set read "001".
        for (int i = 0; i < GetRestrictedValueCount(); ++i)
            bits = CString(As<gx::BitVector>(m_data).test(static_cast<size_t>(i)) ? L"1" : L"0") + bits;
        return bits;
    }
    return CString();
}

// The reverse of GetStringValue, also chosen by type id. It reports no result: text that matches
// no choice or does not parse leaves the data alone. It does not notify the control, which is left
// to SetStringValue.
void TGXPropertyValue::_SetStringValue(CString text)
{
    if (!m_data)
        return;
    if (m_type == CSTRING) { As<CString>(m_data) = text; return; }
    if (m_type == STLSTRING) { As<std::wstring>(m_data) = text.str(); return; }
    if (m_type == BOOL || IsRestrictedNumber()) {
        for (int i = 0; i < GetRestrictedValueCount(); ++i) {
            TGXPropertyValue* choice = GetRestrictedValue(i);
            // The whole text must match exactly, and the first matching choice wins.
            if (choice->GetStringValue(nullptr) != text)
                continue;
            // The choice's id is stored, and GetStringValue later uses it as an index. This works
            // because ids are handed out as positions in the list; for a Boolean, id 1 means true.
            if (m_type == BOOL) As<bool>(m_data) = choice->GetID() == 1;
            else if (m_type == INT) As<int>(m_data) = choice->GetID();
            else As<unsigned>(m_data) = static_cast<unsigned>(choice->GetID());
            // A Boolean tied to a bit set passes its new state on, so that the parent's bit and
            // the sub-value agree.
            if (m_bitsetOwner)
                m_bitsetOwner->FollowSubValue(this);
            return;
        }
        return;
    }
    if (m_type == ENUM) {
        // ENUM stores the number paired with the text, not the choice's position.
        const auto found = m_textToValue.find(text.str());
        if (found != m_textToValue.end())
            As<int>(m_data) = found->second;
        return;
    }
    if (m_type == BITSET) {
        // Bits are read from the right end of the text, so "100" sets bit 2 only; a character
        // other than '1' counts as 0. Bound sub-values are then written directly, which avoids a
        // call back through FollowSubValue for each one.
        gx::BitVector& bits = As<gx::BitVector>(m_data);
        bits.clear();
        const int length = text.GetLength();
        for (int i = 0; i < length; ++i)
            bits.set(static_cast<size_t>(i), text[length - 1 - i] == L'1');
        // The sub-values bound to the bits show them too.
        for (size_t i = 0; i < m_restricted.size(); ++i)
            if (m_restricted[i]->m_bitsetOwner == this && m_restricted[i]->m_data)
                As<bool>(m_restricted[i]->m_data) = bits.test(i);
        return;
    }
    // For the numeric types and CHAR, clearing the text means zero, while unreadable text keeps
    // the old data.
    const bool empty = text.IsEmpty();
    if (m_type == INT) { if (empty) As<int>(m_data) = 0; else ReadInteger(text, As<int>(m_data)); }
    else if (m_type == UINT) { if (empty) As<unsigned>(m_data) = 0; else ReadInteger(text, As<unsigned>(m_data)); }
    else if (m_type == SHORT) { if (empty) As<short>(m_data) = 0; else ReadInteger(text, As<short>(m_data)); }
    else if (m_type == USHORT) {
        if (empty) As<unsigned short>(m_data) = 0; else ReadInteger(text, As<unsigned short>(m_data));
    } else if (m_type == DOUBLE || m_type == FLOAT) {
        double number = 0;
        // Empty text skips the parser, so number keeps its initial 0 and is stored below.
        if (!empty && !gx::ParseRealPrefix(text.str(), m_type == FLOAT, number))
            return;
        if (m_type == DOUBLE) As<double>(m_data) = number;
        else As<float>(m_data) = static_cast<float>(number);
    } else if (m_type == CHAR) {
        // One byte: the first character when it fits one, else the data stays.
        if (empty) As<char>(m_data) = 0;
        else if (static_cast<unsigned long>(text[0]) <= 0xFF) As<char>(m_data) = static_cast<char>(text[0]);
    }
}

CString TGXPropertyValue::GetDisplayString()
{
    return m_look ? m_look->GetDisplayString() : GetStringValue(nullptr);
}

CString TGXPropertyValue::GetTooltipString(int line)
{
    return m_look ? m_look->GetTooltipString(line) : GetDisplayString();
}

// Keeps a bad index from interrupting painting: an INT with three choices that holds 5 draws as
// blank, while GetStringValue throws.
CString TGXPropertyValue::DrawnText()
{
    try {
        return GetStringValue(nullptr);
    } catch (const CInvalidArgException&) {
        return CString();
    }
}

// The control is told even when the text did not read and the data stayed the same.
void TGXPropertyValue::SetStringValue(CString text)
{
    _SetStringValue(text);
    NotifySetStringValueToPropCtrl();
}

// The look turns its display form into storage text before the store, for example decimal colour
// numbers into hex.
void TGXPropertyValue::UpdateStringValue(CString text)
{
    _SetStringValue(m_look ? m_look->TransformDisplayString(text) : text);
}

void TGXPropertyValue::NotifySetStringValueToPropCtrl()
{
    // A bit of a bit set tells as its bit set does; other sub-values carry no row: nothing to tell about them.
    if (m_bitsetOwner)
        m_bitsetOwner->NotifySetStringValueToPropCtrl();
    else if (m_control && !m_ownerItem.IsEnd())
        m_control->NotifySetStringValue(m_ownerItem);
}

// Takes ownership of the look and points it back at this value. The previous look is deleted
// unless it is the same object. One look must not be given to two values, since both would delete
// it; null removes the look.
void TGXPropertyValue::SetLook(TGXPropertyLook* look)
{
    if (look != m_look)
        delete m_look;
    m_look = look;
    if (look)
        look->SetValue(this);
}

// ---- restricted values ---------------------------------------------------------------------------------------

int TGXPropertyValue::GetRestrictedValueCount() const
{
    // Reports the default pair before it exists, so counting stays const and GetRestrictedValue
    // can create the pair on first use.
    if (m_type == BOOL && m_restricted.empty())
        return 2;
    return static_cast<int>(m_restricted.size());
}

TGXPropertyValue* TGXPropertyValue::GetRestrictedValue(int index)
{
    if (m_type == BOOL && m_restricted.empty()) {
        for (int i = 0; i < 2; ++i) {
            auto* text = new TGXPropertyValue(i, CSTRING);
            // The pair is bound to the shared strings without owning them, so a change to
            // m_defaultBool shows in every Boolean that uses the defaults. The ids 0 and 1 match
            // false and true.
            text->ChangeDataPointer(&m_defaultBool[i], false);
            m_restricted.push_back(text);
        }
    }
    if (index < 0 || index >= static_cast<int>(m_restricted.size()))
        throw CInvalidArgException();
    return m_restricted[static_cast<size_t>(index)];
}

// The host's own texts must start at position 0, because a stored bool is used as an index. The
// pair is removed only while it still points at the shared strings and they still read "False" and
// "True".
void TGXPropertyValue::DropDefaultBoolPair()
{
    if (m_type != BOOL || m_restricted.size() != 2 || m_restricted[0]->GetData() != &m_defaultBool[0] ||
        m_restricted[1]->GetData() != &m_defaultBool[1] || m_defaultBool[0] != L"False" || m_defaultBool[1] != L"True")
        return;
    ClearRestrictedValues();
}

// Adds a choice to the list and its number to the text map. The id is the position, not value:
// ("Red", 10) added first gets id 0, while an ENUM set to "Red" stores 10. Repeating a text adds
// another choice, but emplace keeps the first number.
void TGXPropertyValue::AddRestrictedValue(const wchar_t* text, int value)
{
    const int id = static_cast<int>(m_restricted.size());
    auto* choice = new TGXPropertyValue(id, CSTRING);
    // Allocates the choice's own string, which must exist before the next line writes to it.
    choice->ChangeDataPointer(nullptr, true);
    As<CString>(choice->GetData()) = text;
    m_restricted.push_back(choice);
    m_textToValue.emplace(text ? text : L"", value);
}

// Creates the choice through the registered factories and returns null, adding nothing, if they
// make none. The returned pointer stays owned by this value and lasts until ClearRestrictedValues
// or destruction.
TGXPropertyValue* TGXPropertyValue::AddRestrictedValue(int type, void* data, const wchar_t* label)
{
    DropDefaultBoolPair();
    const int id = static_cast<int>(m_restricted.size());
    TGXPropertyValue* choice = gx::FactoryRegistry::Create(id, type, data);
    if (!choice)
        return nullptr;
    choice->SetPropCtrl(m_control);
    choice->SetLabel(label ? label : L"");
    // In a bit set, a Boolean choice stands for the bit at its own position: a third choice bound
    // to a true variable sets bit 2. Setting m_bitsetOwner then makes later text changes of the
    // choice update that bit.
    if (m_type == BITSET && type == BOOL) {
        if (data && m_data)
            As<gx::BitVector>(m_data).set(static_cast<size_t>(id), As<bool>(data));
        choice->m_bitsetOwner = this;
    }
    m_restricted.push_back(choice);
    return choice;
}

void TGXPropertyValue::RestrictValues(int type, ...)
{
    DropDefaultBoolPair();
    va_list args;
    va_start(args, type);
    // Each argument is read as a void*, so the list must end with a null of pointer type such as
    // nullptr; a plain 0 is passed as an int.
    for (void* data = va_arg(args, void*); data; data = va_arg(args, void*)) {
        auto* choice = gx::FactoryRegistry::Create(static_cast<int>(m_restricted.size()), type, data);
        if (choice)
            m_restricted.push_back(choice);
    }
    va_end(args);
}

// Copies the sub-value's state into the bit at its position in the list. Nothing happens if it is
// not in the list or either side has no data.
void TGXPropertyValue::FollowSubValue(TGXPropertyValue* bit)
{
    const auto found = std::find(m_restricted.begin(), m_restricted.end(), bit);
    if (m_data && found != m_restricted.end() && bit->m_data)
        As<gx::BitVector>(m_data).set(static_cast<size_t>(found - m_restricted.begin()), As<bool>(bit->m_data));
}

// Pointers obtained earlier from GetRestrictedValue or AddRestrictedValue dangle after this. The
// text map goes too, so an ENUM accepts no text until choices are added again.
void TGXPropertyValue::ClearRestrictedValues()
{
    for (TGXPropertyValue* choice : m_restricted)
        delete choice;
    m_restricted.clear();
    m_textToValue.clear();
}

// ---- grouped rows --------------------------------------------------------------------------------------------

void TGXPropertyValue::CheckGroupedProperty(CString& text)
{
    TGXWrappedItemCollection* children = m_ownerItem.GetChildren();
    if (m_ownerItem.IsEnd() || !children)
        return;
    // The text is rebuilt with one part per child; children beyond the typed parts supply their
    // own text. With ';' and three children, the last holding 30, "10;20" becomes "10; 20; 30".
    // Parts beyond the last child are dropped.
    CString rest = text;
    text.Empty();
    for (TGXSiblingIterator child = children->sbegin(); !child.IsEnd(); ++child) {
        if (child != children->sbegin()) {
            text += m_separator;
            text += L' ';
        }
        if (!rest.IsEmpty()) {
            // Removes the space this method writes after a separator, so its own output can be
            // split again without gathering spaces.
            rest.TrimLeft();
            const int cut = rest.Find(m_separator);
            text += cut < 0 ? rest : rest.Left(cut);
            rest = cut < 0 ? CString() : rest.Mid(cut + 1);
        } else if (TGXPropertyValue* value = (*child)->GetValue()) {
            text += value->GetStringValue(nullptr);
        }
    }
}

// ---- colour --------------------------------------------------------------------------------------------------

int TGXRGBPropertyValue::COLORRGB = 0;

// Owned storage starts as white. The base m_data stays null for this kind, so GetData returns null
// and the colour is reached through GetColor.
void TGXRGBPropertyValue::ChangeDataPointer(void* data, bool owned)
{
    BindTyped(m_colour, m_ownsColour, data, owned, [] { return COLORREF(0xFFFFFF); });
}

CString TGXRGBPropertyValue::GetStringValue(int*)
{
    if (!m_colour)
        return CString();
    const COLORREF c = *m_colour;
    return CString(gx::FormatRgbHex(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
}

void TGXRGBPropertyValue::_SetStringValue(CString text)
{
    uint8_t red = 0, green = 0, blue = 0;
    // The colour is replaced only if the whole call succeeds. Red goes in the low byte: 255, 128,
    // 0 is stored as 0x000080FF.
    if (m_colour && gx::ParseRgbHex(text.str(), red, green, blue))
        *m_colour = static_cast<COLORREF>(red | (green << 8) | (blue << 16));
}

// Unlike SetStringValue, this does not notify the control when there is no storage to write.
void TGXRGBPropertyValue::SetColor(COLORREF colour)
{
    if (!m_colour)
        return;
    *m_colour = colour;
    NotifySetStringValueToPropCtrl();
}

// ---- date and time -------------------------------------------------------------------------------------------

int TGXDateTimePropertyValue::DATE = 0, TGXDateTimePropertyValue::TIME = 0;
CString TGXDateTimePropertyValue::m_dateFormat, TGXDateTimePropertyValue::m_timeFormat;

TGXDateTimePropertyValue::TGXDateTimePropertyValue(int id, int type) : TGXPropertyValue(id, type)
{
    // The pictures are shared by all values of this kind. An empty time picture triggers filling
    // both, so a time picture set beforehand also keeps the date picture from being filled.
    if (m_timeFormat.IsEmpty()) {
        const gx::LocaleFormats locale = gx::UserLocaleFormats();
        m_timeFormat = CString(gx::TimePicture(locale.firstTimeFormat));
        m_dateFormat = CString(gx::DatePicture(locale.firstShortDateFormat));
    }
}

// Owned storage starts at the current time. As the base m_data stays null and _SetStringValue is
// not overridden, writing text does not alter the date; it is changed through GetTime.
void TGXDateTimePropertyValue::ChangeDataPointer(void* data, bool owned)
{
    BindTyped(m_time, m_ownsTime, data, owned, [] { return COleDateTime::GetCurrentTime(); });
}

CString TGXDateTimePropertyValue::GetStringValue(int*)
{
    // Fields are read only from a valid date; a null or invalid one shows as empty.
    if (!m_time || m_time->GetStatus() != COleDateTime::valid)
        return CString();
    // Read once on first use and then kept, so later locale changes do not affect the morning and
    // afternoon marks.
    static const gx::LocaleFormats locale = gx::UserLocaleFormats();
    const gx::DateTimeFields when{m_time->GetYear(), m_time->GetMonth(), m_time->GetDay(),
                                  m_time->GetHour(), m_time->GetMinute(), m_time->GetSecond()};
    const CString& picture = DoesDisplayTime() ? m_timeFormat : m_dateFormat;
    return CString(gx::FormatByPicture(picture.str(), when, locale.am, locale.pm));
}

// ---- hot key -------------------------------------------------------------------------------------------------

int TGXHotKeyPropertyValue::HOTKEY = 0;

// Owned storage starts at 0, with no key and no modifiers.
void TGXHotKeyPropertyValue::ChangeDataPointer(void* data, bool owned)
{
    BindTyped(m_hotKey, m_ownsHotKey, data, owned, [] { return DWORD(0); });
}

// KeyName is handed over as the function that names the key. A stored 0x00020041 is flag 2, Ctrl,
// with virtual key 0x41, the A key.
CString TGXHotKeyPropertyValue::GetStringValue(int*)
{
    return m_hotKey ? CString(gx::HotKeyText(*m_hotKey, gx::KeyName)) : CString();
}
