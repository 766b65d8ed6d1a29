#pragma once
// Parameters without range or entries: a one-word text and a colour.
#include "engine/settings/ParameterTyped.h"
#include "framework/core/WinTypes.h"

// A text value of one word (possibly empty); never sent to the counter.
class CPStr : public CParameterTyped<std::string> {
public:
    CPStr(unsigned id, const CString& name, const std::string& defaultText);
    std::unique_ptr<CParameter> Clone() const override;
};

// A colour reference 0x00BBGGRR, stored and written in decimal; never sent to the counter.
class CPColor : public CParameterTyped<unsigned> {
public:
    CPColor(unsigned id, const CString& name, COLORREF defaultColor);
    std::unique_ptr<CParameter> Clone() const override;
};
