#include "framework/win32/Dialog.h"

#include "framework/win32/HtmlHelp.h"
#include "framework/win32/WinApp.h"

namespace {

// A dialog of its own (not a page inside another window) opens centred on its owner, with the program's icon.
void PrepareTopLevel(HWND dialog)
{
    if (::GetWindowLongPtrW(dialog, GWL_STYLE) & WS_CHILD)
        return;
    fw::CentreWindowOn(dialog);
    AfxSetAppIcon(dialog);
}

// The dialog's own procedure: the object sees every message first; only WM_INITDIALOG is answered here.
INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(window));
    if (!dialog)
        return FALSE;
    PrepareTopLevel(window);  // before OnInitDialog, which may place the dialog itself
    return dialog->OnInitDialog() ? TRUE : FALSE;
}

struct DialogCreation {
    HINSTANCE module;
    const DLGTEMPLATE* dialogTemplate;
    HWND parent;
};

HWND CreateFromResource(void* context)
{
    auto* creation = static_cast<DialogCreation*>(context);
    return ::CreateDialogIndirectParamW(creation->module, creation->dialogTemplate, creation->parent, DialogProc, 0);
}

}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
    ON_COMMAND(IDHELP, &CDialog::OnHelpCommand)
    ON_MESSAGE(WM_HELP, &CDialog::OnHelpInfo)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_templateId(templateId), m_pParent(parent) {}

bool CDialog::CreateFromTemplate(HWND parent)
{
    HINSTANCE module = m_resourceModule ? m_resourceModule : AfxGetResourceHandle();
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(m_templateId), MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
    const auto* dialogTemplate = loaded ? static_cast<const DLGTEMPLATE*>(::LockResource(loaded)) : nullptr;
    if (!dialogTemplate)
        return false;
    if (m_nIDHelp == 0)
        m_nIDHelp = m_templateId;
    DialogCreation creation{module, dialogTemplate, parent};
    return CreateAttached(&CreateFromResource, &creation) != nullptr;
}

bool CDialog::Create(UINT templateId, CWnd* parent)
{
    m_templateId = templateId;
    m_pParent = parent;
    m_modal = false;
    HWND parentWindow = parent ? parent->m_hWnd : (AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr);
    return CreateFromTemplate(parentWindow);
}

INT_PTR CDialog::DoModal()
{
    HWND owner = AfxGetSafeOwner(m_pParent ? m_pParent->m_hWnd : nullptr);
    const bool disableOwner = owner && ::IsWindowEnabled(owner);
    m_modal = true;
    m_endRequested = false;
    m_result = IDCANCEL;
    if (!CreateFromTemplate(owner)) {
        m_modal = false;
        return -1;
    }
    if (disableOwner)
        ::EnableWindow(owner, FALSE);
    ShowWindow(SW_SHOW);
    RunModalLoop();
    // The owner is enabled before the dialog goes, so that it becomes the active window again.
    if (disableOwner) {
        ::EnableWindow(owner, TRUE);
        ::SetActiveWindow(owner);
    }
    DestroyWindow();
    m_modal = false;
    return m_result;
}

void CDialog::RunModalLoop()
{
    CWinApp* app = AfxGetApp();
    while (!m_endRequested && m_hWnd) {
        if (app) {
            if (!app->PumpMessage())
                return;  // the program is quitting: the dialog ends as cancelled
            continue;
        }
        MSG msg;
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

void CDialog::EndDialog(int result)
{
    m_result = result;
    if (!m_modal) {
        DestroyWindow();
        return;
    }
    m_endRequested = true;
    PostMessage(WM_NULL);  // wakes the modal loop if the end came from outside a message of this thread
}

bool CDialog::PreTranslateMessage(MSG* msg)
{
    // A child page leaves the keys to the dialog around it, which moves the focus through its pages too.
    const DWORD style = GetStyle();
    if ((style & WS_CHILD) && (style & DS_CONTROL))
        return false;
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return false;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return false;
    return ::IsDialogMessageW(m_hWnd, msg) != FALSE;
}

void CDialog::OnHelpCommand()
{
    if (CWinApp* app = AfxGetApp())
        app->HtmlHelp(kHelpIdBaseResource + m_nIDHelp, kHelpContext);
}

LRESULT CDialog::OnHelpInfo(WPARAM, LPARAM)
{
    OnHelpCommand();
    return TRUE;
}
