/*
 * Gives text and colour values their type codes and their copying; parsing, storing and notifying
 * come from CParameterTyped.
 */
#include "engine/settings/PlainParameters.h"

CPStr::CPStr(unsigned id, const CString& name, const std::string& defaultText)
    : CParameterTyped<std::string>(id, name, ParamTypeString, defaultText, "")
{
}

std::unique_ptr<CParameter> CPStr::Clone() const
{
    // The copy has no owner, so a set must adopt it before its changes notify.
    return std::unique_ptr<CParameter>(new CPStr(*this));
}

CPColor::CPColor(unsigned id, const CString& name, COLORREF defaultColor)
    : CParameterTyped<unsigned>(id, name, ParamTypeColor, static_cast<unsigned>(defaultColor), "")
{
}

std::unique_ptr<CParameter> CPColor::Clone() const
{
    return std::unique_ptr<CParameter>(new CPColor(*this));
}
