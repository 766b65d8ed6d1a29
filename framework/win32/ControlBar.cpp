/*
 * Ties a bar to its frame and passes on what the bar does not handle itself. Attaching stores the
 * frame in m_pDockSite and registers the bar with it; detaching undoes both, on a change of frame,
 * when the window is destroyed and when the object goes. Commands and notifications left over go
 * to the owner.
 */
#include "framework/win32/ControlBar.h"

#include "framework/win32/FrameWnd.h"

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CControlBar::~CControlBar()
{
    DetachFromFrame();
}

CSize CControlBar::CalcFixedLayout(bool, bool)
{
    RECT rect{};
    if (m_hWnd)
        GetWindowRect(&rect);
    return CSize(rect.right - rect.left, rect.bottom - rect.top);
}

void CControlBar::OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler)
{
    UpdateDialogControls(target, disableIfNoHandler);
}

void CControlBar::AttachToFrame(CFrameWnd* frame)
{
    DetachFromFrame();
    m_pDockSite = frame;
    if (frame)
        frame->AddControlBar(this);
}

void CControlBar::AttachToParentFrame(CWnd* parent)
{
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(parent);
    // A null parent gives a null frame, which merely detaches the bar.
    AttachToFrame(frame ? frame : parent ? parent->GetParentFrame() : nullptr);
}

void CControlBar::DetachFromFrame()
{
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    // Cleared so that the destructor, running after OnDestroy, does not unregister a second time.
    m_pDockSite = nullptr;
}

void CControlBar::OnDestroy()
{
    DetachFromFrame();
    Default();
}

bool CControlBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return true;
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_COMMAND, wParam, lParam);
    // Counts as handled even without an owner, unlike OnNotify, which then answers false.
    return true;
}

bool CControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (CWnd::OnNotify(wParam, lParam, result))
        return true;
    CWnd* owner = GetOwner();
    if (!owner)
        return false;
    *result = owner->SendMessage(WM_NOTIFY, wParam, lParam);
    return true;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!IsWindowVisible())
        return 0;
    CFrameWnd* target = dynamic_cast<CFrameWnd*>(GetOwner());
    if (!target)
        target = GetParentFrame();
    // wParam carries the flag for disabling controls whose command has no handler.
    if (target)
        OnUpdateCmdUI(target, wParam != 0);
    return 0;
}
