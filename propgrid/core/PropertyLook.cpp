#include "propgrid/core/PropertyLook.h"

#include "propgrid/core/Platform.h"
#include "propgrid/core/PropertyValue.h"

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
