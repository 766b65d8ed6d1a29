#pragma once
// A single-line edit box that shows one parameter of a parameter set and hands what the user typed back to it
// when the box loses the keyboard focus.
#include "engine/settings/SettingsBase.h"
#include "framework/win32/ControlsBasic.h"

class CEditParam : public CEdit {
public:
    CEditParam() = default;

    // The set and the id of the parameter the box shows; the set is not owned.
    void Bind(CSettingsBase* settings, int id);
    // A sunken edit box with empty text in the default GUI font.
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Shows the parameter's display text; with no such parameter the box is emptied and disabled.
    void Refresh();

protected:
    void OnKillFocus(CWnd* newFocus);
    DECLARE_MESSAGE_MAP()

private:
    CParameter* BoundParameter() const;

    CSettingsBase* m_settings = nullptr;
    int m_id = -1;
};
