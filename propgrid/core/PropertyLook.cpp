/*
 * Turns a value's stored text into what a cell or tooltip shows and, for the decimal colour look,
 * turns edited numbers back into the hex text the value reads. With no value attached, the text is
 * empty.
 */
#include "propgrid/core/PropertyLook.h"

#include "propgrid/core/LookLayout.h"
#include "propgrid/core/Platform.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/core/ValueText.h"

CString TGXPropertyLook::GetDisplayString() { return m_value ? m_value->GetStringValue(nullptr) : CString(); }

namespace gx {
CString MaskedText(const CString& text, wchar_t mask)
{
    return CString(std::wstring(static_cast<size_t>(text.GetLength()), mask));
}
}

CString TGXPropertyPasswordLook::GetDisplayString()
{
    return gx::MaskedText(TGXPropertyLook::GetDisplayString(), gx::PasswordMask(m_value));
}

CString TGXPropertyCheckboxLook::GetTooltipString(int)
{
    return m_value ? m_value->GetLabel() : CString();
}

namespace {
TGXRGBPropertyValue* ColourOf(TGXPropertyValue* value) { return dynamic_cast<TGXRGBPropertyValue*>(value); }
}

CString TGXPropertyDataColorLook::GetDisplayString()
{
    TGXRGBPropertyValue* colour = ColourOf(m_value);
    if (!colour)
        return TGXPropertyLook::GetDisplayString();
    // A COLORREF keeps red in its low byte: 0x000080FF splits into 255, 128, 0.
    const COLORREF c = colour->GetColor();
    return CString(gx::DataColourText(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, m_hex));
}

CString TGXPropertyDataColorLook::TransformDisplayString(CString text)
{
    // Hex text is already in the value's own form, so only decimal numbers need rewriting.
    if (m_hex)
        return text;
    uint8_t red = 0, green = 0, blue = 0;
    // With no number to read, the value's current text goes back, so storing it changes nothing.
    if (!gx::ReadDataColour(text.str(), red, green, blue))
        return m_value ? m_value->GetStringValue(nullptr) : CString();
    return CString(gx::FormatRgbHex(red, green, blue));
}
