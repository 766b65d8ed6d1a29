/*
 * Lays out a status bar of four panes, keeps a progress control placed over one of them and paints
 * the status text itself. Create makes the panes and then the control. The control is a separate
 * child window that does not follow its pane, so each change of a pane width or of the bar's size
 * ends in PlaceProgress. Status and connection texts are cut before use, and the status text is
 * kept in a member that DrawItem paints from.
 */
#include "ui/shell/StatusBarEx.h"

namespace {
// Placeholders that only fix the number of panes; Create gives them their ids, styles and widths.
const UINT kPanes[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};

CString Cut(const CString& text)
{
    return text.GetLength() > CStatusBarEx::kMaxText ? text.Left(CStatusBarEx::kMaxText) : text;
}
}

BEGIN_MESSAGE_MAP(CStatusBarEx, CStatusBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

bool CStatusBarEx::Create(CWnd* parent, DWORD style, UINT id)
{
    if (!CStatusBar::Create(parent, style, id) || !SetIndicators(kPanes, 4))
        return false;
    const RECT empty{0, 0, 0, 0};
    // Created hidden and without a size: PlaceProgress gives it its place and ShowProgress makes
    // it visible.
    if (!m_progress.Create(WS_CHILD | PBS_SMOOTH, empty, this, 0))
        return false;
    SetPaneInfo(0, ID_SEPARATOR, SBPS_NOBORDERS, 240);
    SetPaneInfo(kStatusPane, kStatusPane, SBPS_NORMAL, 290);
    // The stretching pane takes the width the others leave, so its rectangle changes whenever one
    // of theirs does.
    SetPaneInfo(kProgressPane, kProgressPane, SBPS_STRETCH, 0);
    SetPaneInfo(kConnectionPane, kConnectionPane, SBPS_NORMAL, 120);
    SetPaneText(kStatusPane, L"");
    SetPaneText(kProgressPane, L"");
    SetPaneText(kConnectionPane, L"Off-line");
    ShowProgress(true);
    return true;
}

void CStatusBarEx::SetStatusPaneWidth(int width)
{
    SetPaneInfo(kStatusPane, kStatusPane, SBPS_NORMAL, width);
    PlaceProgress();
}

void CStatusBarEx::SetConnectionPaneWidth(int width)
{
    SetPaneInfo(kConnectionPane, kConnectionPane, SBPS_NORMAL, width);
    PlaceProgress();
}

void CStatusBarEx::SetStatusText(const CString& text)
{
    m_statusText = Cut(text);
    m_statusTextColour = 0;
    // Owner drawing makes the bar call DrawItem for this pane. The text member is set before, as
    // the painting reads it and not the pane's own text.
    SetPaneStyle(kStatusPane, SBPS_OWNERDRAW);
    SetPaneText(kStatusPane, m_statusText);
}

void CStatusBarEx::SetConnectionText(const CString& text)
{
    SetPaneText(kConnectionPane, Cut(text));
}

void CStatusBarEx::ShowProgress(bool show)
{
    m_progress.ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    m_progress.UpdateWindow();
}

void CStatusBarEx::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (item->itemID != static_cast<UINT>(kStatusPane))
        return;
    ::SetBkMode(item->hDC, TRANSPARENT);
    ::SetTextColor(item->hDC, m_statusTextColour);
    // Centred in the pane's height, so that it lines up with the texts of the other panes.
    RECT text = item->rcItem;
    text.left += 2;
    ::DrawTextW(item->hDC, m_statusText, m_statusText.GetLength(), &text,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CStatusBarEx::OnSize(UINT type, int cx, int cy)
{
    // The base class arranges the panes first; PlaceProgress then reads their new rectangles.
    CStatusBar::OnSize(type, cx, cy);
    PlaceProgress();
}

void CStatusBarEx::PlaceProgress()
{
    // A size message can arrive while the bar itself is being created, before the progress control
    // exists.
    if (!m_progress.m_hWnd)
        return;
    RECT pane{};
    GetItemRect(kProgressPane, &pane);
    m_progress.MoveWindow(pane);
}
