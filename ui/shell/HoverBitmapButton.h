#pragma once
// A bitmap button that knows when the mouse is over it and, with a visual style, draws the themed push button
// behind its bitmap. Its window text is the stem of its bitmap names: stem + "U", "D", "F", "X" for up, down,
// focus and disabled, with "XP" in front for the themed look.
#include "framework/win32/ControlsBitmapButton.h"

class ThemeHelper;

class CHoverBitmapButton : public CBitmapButton {
public:
    explicit CHoverBitmapButton(ThemeHelper& theme);
    // Takes the theme's state and reloads the bitmaps of the look.
    void UpdateTheme();
    bool IsThemed() const { return m_themed; }
    bool IsHovering() const { return m_hover; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    void OnMouseMove(UINT flags, POINT point);
    void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

private:
    int ThemeState(UINT itemState) const;

    bool m_hover = false;
    bool m_themed = false;
    CString m_themedPrefix = L"XP";
    ThemeHelper& m_theme;
};
