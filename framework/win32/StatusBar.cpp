/*
 * Keeps the list of panes in m_panes and mirrors it into the system's status control, which does
 * the drawing. Changes go to the list first, then UpdateParts sends the pane edges and
 * ShowPaneText the text and border style of one pane; the edges go first, since the control takes
 * text only for a part it has. A resize recomputes the edges from the same list. The window text
 * messages are redirected to pane 0, so setting the bar's text and setting that pane's text come
 * to the same thing.
 */
#include "framework/win32/StatusBar.h"

#include <algorithm>

#include "framework/win32/GdiDC.h"
#include "framework/win32/WinApp.h"

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_WM_DRAWITEM_REFLECT()
    ON_MESSAGE(WM_SETTEXT, &CStatusBar::OnSetText)
    ON_MESSAGE(WM_GETTEXT, &CStatusBar::OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, &CStatusBar::OnGetTextLength)
END_MESSAGE_MAP()

namespace {
// Room around a pane's text: its border and the gap to the next pane.
constexpr int kPaneExtra = 6;
constexpr int kTextInset = 2;
}

// The CBRS_ bits stay in m_dwStyle and are stripped from the window style. The CCS_ flags stop the
// control from placing and sizing itself, which is left to the bar layout.
bool CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    m_dwStyle = style & CBRS_ALL;
    DWORD windowStyle = (style & ~CBRS_ALL) | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (parent && (parent->GetStyle() & WS_THICKFRAME))
        windowStyle |= SBARS_SIZEGRIP;
    if (!CWnd::CreateEx(0, STATUSCLASSNAMEW, nullptr, windowStyle, CRect(), parent, id))
        return false;
    // A null font means the control would draw in the system font. The font has to be settled
    // before SetIndicators, which measures pane widths with it.
    if (!::SendMessageW(m_hWnd, WM_GETFONT, 0, 0))
        SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)), false);
    AttachToParentFrame(parent);
    return true;
}

// Replaces all panes and drops their earlier texts and styles. Widths are measured in the bar's
// font, so the window must exist by now.
bool CStatusBar::SetIndicators(const UINT* ids, int count) {
    if (count < 0 || (count > 0 && !ids))
        return false;
    m_panes.assign(static_cast<size_t>(count), Pane{});
    for (int i = 0; i < count; ++i) {
        Pane& pane = m_panes[static_cast<size_t>(i)];
        pane.id = ids[i];
        if (pane.id != ID_SEPARATOR) {
            pane.text = AfxLoadString(pane.id);
            CClientDC dc(m_hWnd);
            CGdiSelection font(dc, reinterpret_cast<HGDIOBJ>(GetFont()));
            pane.width = dc.GetTextExtent(pane.text).cx;
        }
    }
    // A leading separator becomes the borderless prompt area that takes the free width; separators
    // further on keep width 0 until SetPaneInfo gives them one.
    if (!m_panes.empty() && m_panes[0].id == ID_SEPARATOR)
        m_panes[0].style = SBPS_NOBORDERS | SBPS_STRETCH;
    UpdateParts();
    for (int i = 0; i < count; ++i)
        ShowPaneText(i);
    return true;
}

// The first match wins, so ID_SEPARATOR finds the first separator only. An unknown id gives -1.
int CStatusBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[static_cast<size_t>(i)].id == id)
            return i;
    }
    return -1;
}

UINT CStatusBar::GetItemID(int index) const {
    return IsPane(index) ? m_panes[static_cast<size_t>(index)].id : ID_SEPARATOR;
}

// A negative width counts as 0, and a stretching pane's width is stored but not used for its edge.
// The text is sent again because the control takes the border style along with it.
void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
    if (!IsPane(index))
        return;
    Pane& pane = m_panes[static_cast<size_t>(index)];
    pane.id = id;
    pane.style = style;
    pane.width = std::max(width, 0);
    UpdateParts();
    ShowPaneText(index);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
    const Pane pane = IsPane(index) ? m_panes[static_cast<size_t>(index)] : Pane{};
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

UINT CStatusBar::GetPaneStyle(int index) const {
    return IsPane(index) ? m_panes[static_cast<size_t>(index)].style : SBPS_NORMAL;
}

void CStatusBar::SetPaneStyle(int index, UINT style) {
    if (!IsPane(index))
        return;
    m_panes[static_cast<size_t>(index)].style = style;
    UpdateParts();
    ShowPaneText(index);
}

// Null text empties the pane. With update false only the list changes, and the control shows the
// new text at the next ShowPaneText for this pane.
bool CStatusBar::SetPaneText(int index, const wchar_t* text, bool update) {
    if (!IsPane(index))
        return false;
    m_panes[static_cast<size_t>(index)].text = text ? text : L"";
    if (update)
        ShowPaneText(index);
    return true;
}

CString CStatusBar::GetPaneText(int index) const {
    return IsPane(index) ? m_panes[static_cast<size_t>(index)].text : CString();
}

void CStatusBar::GetItemRect(int index, RECT* rect) const {
    *rect = RECT{};
    if (IsPane(index))
        SendMessage(SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
}

// The caller must have checked the index. Only the drawing bits of the style are passed on, as
// SBPS_STRETCH means nothing to the control: pane 2 with SBPS_POPOUT | SBPS_STRETCH sends 2 |
// SBT_POPOUT.
void CStatusBar::ShowPaneText(int index) {
    const Pane& pane = m_panes[static_cast<size_t>(index)];
    const WPARAM how = static_cast<WPARAM>(index) | (pane.style & (SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW));
    // An owner-drawn pane carries its index as item data; the control keeps no text for it.
    const LPARAM what = (pane.style & SBT_OWNERDRAW) ? static_cast<LPARAM>(index) : reinterpret_cast<LPARAM>(pane.text.GetString());
    SendMessage(SB_SETTEXTW, how, what);
}

// The control wants the right edge of each part, so widths are summed from the left. In a 500
// pixel client with a 17 pixel grip, a stretching pane and panes of 30 and 40 need 36 + 46 = 82
// fixed pixels; the first gets 401, and the edges are 401, 437 and -1.
void CStatusBar::UpdateParts() {
    if (!m_hWnd || m_panes.empty())
        return;
    CRect client;
    GetClientRect(&client);
    int fixed = 0;
    for (const Pane& pane : m_panes) {
        if (!(pane.style & SBPS_STRETCH))
            fixed += pane.width + kPaneExtra;
    }
    const int grip = (GetStyle() & SBARS_SIZEGRIP) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    // A bar narrower than its fixed panes gives the stretching pane no width rather than a
    // negative one.
    const int stretch = std::max(0, client.Width() - fixed - grip);
    std::vector<int> rights;
    int right = 0;
    for (const Pane& pane : m_panes) {
        right += (pane.style & SBPS_STRETCH) ? stretch : pane.width + kPaneExtra;
        rights.push_back(right);
    }
    rights.back() = -1;  // the last pane reaches the right edge, over the size grip
    SendMessage(SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
}

void CStatusBar::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!IsPane(static_cast<int>(item->itemID)))
        return;
    DrawPaneText(*item, m_panes[item->itemID].text);
}

void CStatusBar::DrawPaneText(const DRAWITEMSTRUCT& item, const wchar_t* text) {
    RECT area = item.rcItem;
    area.left += kTextInset;
    const int mode = ::SetBkMode(item.hDC, TRANSPARENT);
    ::DrawTextW(item.hDC, text, -1, &area, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SetBkMode(item.hDC, mode);
}

// The height fits the taller of the font and a small icon: 15 and 16 pixels give 16 + 9 = 25. The
// width is simply a very large one, not measured from the panes.
CSize CStatusBar::CalcFixedLayout(bool, bool) {
    CClientDC dc(m_hWnd);
    CGdiSelection font(dc, reinterpret_cast<HGDIOBJ>(GetFont()));
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    const int height = std::max<int>(metrics.tmHeight, ::GetSystemMetrics(SM_CYSMICON)) + 9;
    return CSize(32767, height);
}

// The control handles the new size first; the edges are then computed from the new client width.
void CStatusBar::OnSize(UINT, int, int) {
    Default();
    UpdateParts();
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
    if (m_panes.empty())
        return Default();
    SetPaneText(0, reinterpret_cast<const wchar_t*>(lParam));
    return TRUE;
}

// Copies at most wParam - 1 characters and always ends them with a null: "Ready" into room for 5
// gives "Read" and returns 4.
LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
    if (m_panes.empty())
        return Default();
    auto* buffer = reinterpret_cast<wchar_t*>(lParam);
    const int room = static_cast<int>(wParam);
    if (!buffer || room <= 0)
        return 0;
    const CString& text = m_panes[0].text;
    const int copied = std::min(text.GetLength(), room - 1);
    std::copy_n(text.GetString(), copied, buffer);
    buffer[copied] = L'\0';
    return copied;
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM) {
    return m_panes.empty() ? Default() : m_panes[0].text.GetLength();
}
