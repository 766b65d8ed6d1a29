#include "ui/dialogs/EditParam.h"

#include "engine/settings/TextConversion.h"

BEGIN_MESSAGE_MAP(CEditParam, CEdit)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CEditParam::Bind(CSettingsBase* settings, int id) {
    m_settings = settings;
    m_id = id;
}

bool CEditParam::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"", style, rect, parent, id))
        return false;
    SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    return true;
}

CParameter* CEditParam::BoundParameter() const {
    return m_settings && m_settings->HasParameter(m_id) ? m_settings->GetParameter(m_id) : nullptr;
}

void CEditParam::Refresh() {
    if (CParameter* parameter = BoundParameter()) {
        SetWindowText(AnsiToCString(parameter->GetDisplayText()));
    } else {
        SetWindowText(L"");
        EnableWindow(false);
    }
    // What Refresh shows is the parameter's own text: only the user's typing counts as a change.
    SendMessage(EM_SETMODIFY, FALSE);
}

void CEditParam::OnKillFocus(CWnd* newFocus) {
    // The display text is rounded to a few digits: handing back text the user did not touch would round the
    // value and send it to the counter again, so only an edited text goes back.
    CParameter* parameter = BoundParameter();
    if (parameter && SendMessage(EM_GETMODIFY) != 0) {
        parameter->FromString(CStringToAnsi(GetWindowText()));
        Refresh();
    }
    CEdit::OnKillFocus(newFocus);
}
