/*
 * Builds the mode selection at run time and turns a click into the current capture mode. The
 * template holds no mode buttons: on opening, the dialog asks for the list of modes and grows by
 * one row for each. The mode number travels in the button's control id, so a single range handler
 * serves every button.
 */
#include "ui/dialogs/SelectModeDlg.h"

#include <list>

#include "engine/appservices/AppServices.h"
#include "engine/capture/CaptureModeManager.h"
#include "engine/settings/LangStrings.h"
#include "ui/ResourceIds.h"

BEGIN_MESSAGE_MAP(CSelectModeDlg, CDialog)
    ON_COMMAND_RANGE(IDC_MODE_FIRST, IDC_MODE_LAST, &CSelectModeDlg::OnModeButton)
END_MESSAGE_MAP()

CSelectModeDlg::CSelectModeDlg(CWnd* parent) : CDialog(IDD_SELECT_MODE, parent) {}

bool CSelectModeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    LOGFONTW font{};
    ::GetObjectW(GetFont(), sizeof(font), &font);
    // All mode buttons share this one font, so it has to exist before they are made.
    m_font.CreateFontIndirect(font);
    AddModeButtons();
    // Centred only now, because the buttons have changed the dialog's height.
    CenterWindow();
    return true;
}

void CSelectModeDlg::AddModeButtons()
{
    std::list<int> modes;
    GetCaptureModes(modes);
    for (int mode : modes)
        AddModeButton(mode);
}

void CSelectModeDlg::AddModeButton(int mode)
{
    RECT window{};
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.right - window.left, window.bottom - window.top + kButtonPitch,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(&client);
    const int n = ButtonCount();
    // The dialog has already grown, so the client width is current. Rows are 30 high and touch
    // each other: button 0 spans 10 to 40, button 2 spans 70 to 100.
    const RECT place{10, 10 + kButtonPitch * n, client.right - 10, 40 + kButtonPitch * n};
    auto button = std::make_unique<CButton>();
    if (!button->Create(GetCaptureModeName(mode), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, place, this,
                        static_cast<UINT>(IDC_MODE_FIRST + mode)))
        return;
    button->SetFont(m_font);
    m_buttons.push_back(std::move(button));
}

void CSelectModeDlg::OnModeButton(UINT id)
{
    // Subtracting the first id undoes the addition made when the button was created. The mode is
    // set before the side panel is refreshed, so that the panel is redrawn for the new mode.
    SetCaptureMode(false, static_cast<int>(id) - IDC_MODE_FIRST);
    if (IGUI* gui = GetGUI())
        gui->RefreshSidePanel();
    EndDialog(IDOK);
}
