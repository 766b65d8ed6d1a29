#pragma once
// The feels of the values that are picked from a dialog or from lines of choices: the font button, the
// multi-check box and the radio buttons.
#include "propgrid/win32/PropertyFeel.h"

class TGX_API TGXPropertyFontButtonFeel : public TGXPropertyFeel {
public:
    const wchar_t* GetRuntimeClassName() const override { return L"TGXPropertyFontButtonFeel"; }

protected:
    CWnd* CreateEditor(const CRect& rect, TGXDeepIterator& row) override;
};

// Placed and bound as the check box is.
class TGX_API TGXPropertyMultiCheckboxFeel : public TGXPropertyCheckboxFeel {
public:
    const wchar_t* GetRuntimeClassName() const override { return L"TGXPropertyMultiCheckboxFeel"; }

protected:
    CWnd* CreateEditor(const CRect& rect, TGXDeepIterator& row) override;
};

class TGX_API TGXPropertyRadioButtonFeel : public TGXPropertyCheckboxFeel {
public:
    const wchar_t* GetRuntimeClassName() const override { return L"TGXPropertyRadioButtonFeel"; }

protected:
    CWnd* CreateEditor(const CRect& rect, TGXDeepIterator& row) override;
};
