// The main frame's View, Calculate and Help commands: the side panel, the data-details panel, the calculation
// options, the help topics and the feedback mail.
#include "ui/shell/MainFrame.h"

#include "engine/appservices/AppServices.h"
#include "engine/instruments/Connection.h"
#include "engine/instruments/Instrument.h"
#include "framework/win32/WinApp.h"
#include "ui/ResourceIds.h"
#include "ui/dialogs/OptionsDlg.h"
#include "ui/model/FeedbackLink.h"

void CMainFrame::OnViewSidePanel()
{
    // Passing the opposite of the present visibility makes the command a toggle, with no flag that
    // could differ from what is on the screen.
    ShowControlBar(&m_sidePanel, !m_sidePanel.IsWindowVisible(), false);
}

void CMainFrame::OnViewDataDetails()
{
    ShowControlBar(&m_dataDetails, !m_dataDetails.IsWindowVisible(), false);
}

void CMainFrame::OnCalculateOptions()
{
    CCalcOptionsDlg dialog(this);
    dialog.DoModal();
}

void CMainFrame::OnHelpTopics()
{
    AfxGetApp()->OnHelpFinder();
}

void CMainFrame::OnHelpSendFeedback()
{
    // May be null: the feedback can be sent without a counter, and the link then gets an empty
    // identification.
    CInstrument* instrument = GetCurrentInstrument();
    const std::wstring link =
        ui::model::BuildFeedbackLink(AfxLoadString(IDS_FEEDBACK_ADDRESS).str(), GetVersionInfoString("", "ProductVersion"),
                                     instrument ? instrument->GetIdnString() : std::string());
    // ShellExecuteW returns a number dressed as a handle: above 32 means success, anything else is
    // an error code. With no program registered for the link it gives 31, for example, and the
    // message below appears.
    const auto result = reinterpret_cast<INT_PTR>(::ShellExecuteW(m_hWnd, L"open", link.c_str(), nullptr, nullptr,
                                                                  SW_SHOWNORMAL));
    if (result <= 32)
        AppMessageBox(L"No mail program could be started for the feedback mail.", kMbOk | kMbIconExclamation);
}
