#include "propgrid/win32/PropertiesCtrl.h"

#include <algorithm>

#include "framework/win32/GdiDC.h"
#include "propgrid/Resource.h"
#include "propgrid/core/FeelTable.h"
#include "propgrid/core/Messages.h"
#include "propgrid/core/ValueFactories.h"
#include "propgrid/win32/LibraryModule.h"

namespace {
constexpr int kButtonsHeight = 28;
constexpr int kCommentsSplitter = 6;
constexpr int kCommentsMinimum = 25;
constexpr UINT kGridId = 1;
}

bool TGXPropertiesCtrl::RegisterWindowClass()
{
    WNDCLASSW existing{};
    if (::GetClassInfoW(tgx::LibraryModule(), L"PropertiesCtrl", &existing))
        return true;
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = tgx::LibraryModule();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"PropertiesCtrl";
    return ::RegisterClassW(&wc) != 0;
}

TGXPropertiesCtrl::TGXPropertiesCtrl()
{
    static const bool commonControls = [] {
        INITCOMMONCONTROLSEX classes{sizeof(classes), 0xFF | ICC_DATE_CLASSES};
        return ::InitCommonControlsEx(&classes) != FALSE;
    }();
    (void)commonControls;
    RegisterWindowClass();
    UINT id = 1;
    for (const gx::FeelSpec& spec : gx::BuiltInFeels()) {
        if (TGXPropertyFeel* feel = tgx::MakeBuiltInFeel(spec)) {
            feel->SetChildId(id);
            RegisterFeel(spec.name, feel);
        }
        ++id;
    }
    gx::FactoryRegistry::RegisterBuiltIns();
    m_categorizedBitmap.Attach(::LoadBitmapW(tgx::LibraryModule(), MAKEINTRESOURCEW(IDB_TGX_CATEGORIZED)));
    m_sortedBitmap.Attach(::LoadBitmapW(tgx::LibraryModule(), MAKEINTRESOURCEW(IDB_TGX_SORTED)));
}

TGXPropertiesCtrl::~TGXPropertiesCtrl()
{
    DestroyWindow();
    for (const auto& feel : m_feels)
        m_grid.ForgetFeel(feel.get());
    m_grid.Clear();
    gx::FactoryRegistry::ReleaseBuiltIns();
}

void TGXPropertiesCtrl::RegisterFeel(const wchar_t* name, TGXPropertyFeel* feel)
{
    if (!name || !feel)
        return;
    feel->SetName(name);
    m_grid.KnowFeel(feel);
    if (std::none_of(m_feels.begin(), m_feels.end(), [&](const auto& kept) { return kept.get() == feel; }))
        m_feels.emplace_back(feel);
    m_feelsByName[name] = feel;
}

TGXPropertyFeel* TGXPropertiesCtrl::GetRegisteredFeel(const wchar_t* name) const
{
    auto found = name ? m_feelsByName.find(name) : m_feelsByName.end();
    return found == m_feelsByName.end() ? nullptr : found->second;
}

bool TGXPropertiesCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    m_createdHere = true;
    if (!CreateEx(0, L"PropertiesCtrl", nullptr, style, rect, parent, id))
        return false;
    CreateGrid();
    PreSubclassWindow();
    return true;
}

void TGXPropertiesCtrl::PreSubclassWindow()
{
    ModifyStyle(0, WS_CLIPCHILDREN);
    if (!m_createdHere)
        CreateGrid();
    Initialize();
}

void TGXPropertiesCtrl::CreateGrid()
{
    if (!m_grid.m_hWnd)
        m_grid.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, GetGridRect(), this, kGridId);
}

CRect TGXPropertiesCtrl::GetButtonsRect() const
{
    CRect client;
    GetClientRect(&client);
    client.bottom = client.top + kButtonsHeight;
    return client;
}

CRect TGXPropertiesCtrl::GetGridRect() const
{
    CRect client;
    GetClientRect(&client);
    if (m_showButtons)
        client.top = kButtonsHeight;
    if (m_showComments)
        client.bottom -= m_commentsHeight;
    // A small control gives the grid no height rather than a negative one.
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

CRect TGXPropertiesCtrl::GetCommentsRect() const
{
    CRect client;
    GetClientRect(&client);
    client.top = client.bottom - m_commentsHeight;
    return client;
}

int TGXPropertiesCtrl::CommentsBound() const
{
    CRect client;
    GetClientRect(&client);
    return client.Height() - (m_showButtons ? kButtonsHeight + kCommentsMinimum : kCommentsMinimum);
}

int TGXPropertiesCtrl::SetCommentsHeight(int height)
{
    height = std::max(height, kCommentsMinimum);
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    if (m_hWnd && client.Height() != 0) {
        // The lower bound wins over an upper bound that a small control pushes below it.
        height = std::max(std::min(height, CommentsBound()), kCommentsMinimum);
        if (height == m_commentsHeight)
            return height;
        m_commentsHeight = height;
        LayOut();
        return height;
    }
    m_commentsHeight = height;
    return height;
}

void TGXPropertiesCtrl::ShowComments(bool show)
{
    m_showComments = show;
    LayOut();
}

void TGXPropertiesCtrl::ShowButtons(bool show)
{
    m_showButtons = show;
    LayOut();
}

void TGXPropertiesCtrl::LayOut()
{
    if (!m_hWnd)
        return;
    if (m_grid.m_hWnd)
        m_grid.MoveWindow(GetGridRect());
    Invalidate(false);
}

void TGXPropertiesCtrl::OnSelectionChanged(TGXDeepIterator)
{
    if (m_hWnd && m_showComments) {
        const CRect comments = GetCommentsRect();
        InvalidateRect(&comments, false);
    }
}

void TGXPropertiesCtrl::DrawButtonsArea(CDC* dc, CRect rect)
{
    TGXCustomDrawManager* style = m_grid.GetCustomDrawManager();
    style->DrawButtonsBackground(dc, rect);
    style->DrawButtonsGap(dc, rect);
    const bool categorized = GetDisplayMode() == DISPLAYMODE_CATEGORIZED;
    const CRect categorizedButton(3, 2, 26, 24), sortedButton(29, 2, 52, 24);
    dc->FillSolidRect(categorized ? categorizedButton : sortedButton, ::GetSysColor(COLOR_ACTIVEBORDER));
    // The bitmaps' magenta stays the background.
    CDC bitmaps;
    bitmaps.CreateCompatibleDC(dc);
    for (auto [bitmap, x] : {std::pair{&m_categorizedBitmap, 6}, std::pair{&m_sortedBitmap, 32}}) {
        HGDIOBJ old = ::SelectObject(bitmaps, bitmap->GetSafeHandle());
        ::TransparentBlt(*dc, x, 5, 16, 16, bitmaps, 0, 0, 16, 16, RGB(255, 0, 255));
        ::SelectObject(bitmaps, old);
    }
    const CRect pressed = categorized ? categorizedButton : sortedButton;
    dc->Draw3dRect(CRect(pressed.left, pressed.top, pressed.left + 23, pressed.top + 22), ::GetSysColor(COLOR_BTNSHADOW),
                   RGB(255, 255, 255));
}

void TGXPropertiesCtrl::DrawCommentsArea(CDC* dc, CRect rect)
{
    TGXCustomDrawManager* style = m_grid.GetCustomDrawManager();
    style->DrawCommentsGap(dc, CRect(rect.left, rect.top, rect.right, rect.top + kCommentsSplitter));
    CRect rest(rect.left, rect.top + kCommentsSplitter, rect.right, rect.bottom);
    style->DrawCommentsBackground(dc, &rest);
    TGXVisibleDeepIterator selection = m_grid.GetSelectedIterItem();
    if (*selection)
        style->DrawCommentText(dc, CRect(rect.left + 4, rect.top + 8, rect.right - 4, rect.bottom), selection);
}

void TGXPropertiesCtrl::Paint()
{
    CPaintDC target(m_hWnd);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    CMemDC dc(target, client);
    CGdiSelection font(dc, *m_grid.GetCtrlFont());
    if (m_showButtons)
        DrawButtonsArea(&dc, GetButtonsRect());
    if (m_showComments)
        DrawCommentsArea(&dc, GetCommentsRect());
}

LRESULT TGXPropertiesCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TGXHOTLINK_CLICKED) {
        if (const TGXDeepIterator* row = gx::ReceivedRow<TGXDeepIterator>(wParam))
            OnHotLinkClicked(*row);
        return 0;
    }
    if (message == WM_TGXREQUESTLISTBOX) {
        const TGXDeepIterator* row = gx::ReceivedRow<TGXDeepIterator>(wParam);
        return row ? reinterpret_cast<LRESULT>(OnRequestListbox(*row)) : 0;
    }
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SIZE:
        Default();
        if (HIWORD(lParam) != 0)
            LayOut();
        return 0;
    case WM_SETFOCUS:
        Default();
        if (m_grid.m_hWnd)
            m_grid.SetFocus();
        return 0;
    case WM_LBUTTONDOWN:
        Default();
        if (m_grid.m_hWnd && ::GetFocus() != m_grid.m_hWnd)
            m_grid.SetFocus();
        if (m_showButtons) {
            const CPoint p(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            if (CRect(3, 2, 26, 24).PtInRect(p))
                SetDisplayMode(DISPLAYMODE_CATEGORIZED);
            else if (CRect(29, 2, 52, 24).PtInRect(p))
                SetDisplayMode(DISPLAYMODE_FLATSORTED);
        }
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
