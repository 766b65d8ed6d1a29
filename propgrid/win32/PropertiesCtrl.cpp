/*
 * Runs the control's window around the grid: it paints the bands, lays out the grid window and
 * routes messages. The geometry and mouse state live in m_bands; a mouse message is passed to it
 * and Carry performs the reaction it returns. The constructor prepares the window class, the feels
 * and the bitmaps, while the grid window waits until the control has a window of its own. Band
 * settings may be changed before that, because LayOut does nothing without a window.
 */
#include "propgrid/win32/PropertiesCtrl.h"

#include <algorithm>

#include "framework/win32/GdiDC.h"
#include "propgrid/Resource.h"
#include "propgrid/core/FeelTable.h"
#include "propgrid/core/Messages.h"
#include "propgrid/core/ValueFactories.h"
#include "propgrid/win32/LibraryModule.h"

namespace {
constexpr UINT kGridId = 1;
}

bool TGXPropertiesCtrl::RegisterWindowClass()
{
    // A second control finds the class already there and succeeds at once; registering the same
    // name again would fail.
    WNDCLASSW existing{};
    if (::GetClassInfoW(tgx::LibraryModule(), L"PropertiesCtrl", &existing))
        return true;
    WNDCLASSW wc{};
    // CS_GLOBALCLASS lets other modules of the process create the class by name, which a dialog
    // template in the program needs when the class belongs to a library.
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = tgx::LibraryModule();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"PropertiesCtrl";
    return ::RegisterClassW(&wc) != 0;
}

TGXPropertiesCtrl::TGXPropertiesCtrl()
{
    // A function-local static, so the common controls are initialized once per process, however
    // many controls are made.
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
        // The number advances even when no feel was made, so a feel's child id stays its position
        // in the table, counted from 1.
        ++id;
    }
    gx::FactoryRegistry::RegisterBuiltIns();
    m_categorizedBitmap.Attach(::LoadBitmapW(tgx::LibraryModule(), MAKEINTRESOURCEW(IDB_TGX_CATEGORIZED)));
    m_sortedBitmap.Attach(::LoadBitmapW(tgx::LibraryModule(), MAKEINTRESOURCEW(IDB_TGX_SORTED)));
}

TGXPropertiesCtrl::~TGXPropertiesCtrl()
{
    // The window goes first, while the feels and rows still exist. m_feels is declared after
    // m_grid and is therefore destroyed before it, so the grid has to drop its feel pointers and
    // its rows here, not in its own destructor.
    DestroyWindow();
    for (const auto& feel : m_feels)
        m_grid.ForgetFeel(feel.get());
    m_grid.Clear();
    gx::FactoryRegistry::ReleaseBuiltIns();
}

// Takes ownership of the feel; a null name or feel is ignored, and then ownership stays with the
// caller.
void TGXPropertiesCtrl::RegisterFeel(const wchar_t* name, TGXPropertyFeel* feel)
{
    if (!name || !feel)
        return;
    feel->SetName(name);
    m_grid.KnowFeel(feel);
    // One feel may be registered under several names, but it is kept once: two unique_ptrs to it
    // would delete it twice. Its own name becomes the last one given.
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
    // Set before the window is made, because PreSubclassWindow reads it to tell a window made here
    // from one made elsewhere, such as by a dialog template.
    m_createdHere = true;
    if (!CreateEx(0, L"PropertiesCtrl", nullptr, style, rect, parent, id))
        return false;
    CreateGrid();
    PreSubclassWindow();
    return true;
}

void TGXPropertiesCtrl::PreSubclassWindow()
{
    // Keeps the control's own painting, which covers the whole client area, from drawing over the
    // grid window.
    ModifyStyle(0, WS_CLIPCHILDREN);
    if (!m_createdHere)
        CreateGrid();
    Initialize();
}

void TGXPropertiesCtrl::CreateGrid()
{
    // The window check makes a repeated call harmless; a second grid window is not made.
    if (!m_grid.m_hWnd)
        m_grid.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, GetGridRect(), this, kGridId);
}

CRect TGXPropertiesCtrl::ClientArea() const
{
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    return client;
}

CRect TGXPropertiesCtrl::GetButtonsRect() const { return m_bands.ButtonsRect(ClientArea()); }

CRect TGXPropertiesCtrl::GetGridRect() const { return m_bands.GridRect(ClientArea()); }

CRect TGXPropertiesCtrl::GetCommentsRect() const { return m_bands.CommentsRect(ClientArea()); }

UINT TGXPropertiesCtrl::HitTest(CPoint& point) const { return m_bands.HitTest(point, ClientArea()); }

// The result is read back from the bands, so it is the height in force and not merely the one
// asked for.
int TGXPropertiesCtrl::SetCommentsHeight(int height)
{
    if (m_bands.SetCommentsHeight(height, ClientArea()))
        LayOut();
    return m_bands.CommentsHeight();
}

void TGXPropertiesCtrl::ShowComments(bool show)
{
    m_bands.ShowComments(show);
    LayOut();
}

void TGXPropertiesCtrl::ShowButtons(bool show)
{
    m_bands.ShowButtons(show);
    LayOut();
}

void TGXPropertiesCtrl::LayOut()
{
    // Without a window there is nothing to move; the bands keep the new setting, and CreateGrid
    // uses it through GetGridRect.
    if (!m_hWnd)
        return;
    if (m_grid.m_hWnd)
        m_grid.MoveWindow(GetGridRect());
    Invalidate(false);
}

void TGXPropertiesCtrl::OnSelectionChanged(TGXDeepIterator)
{
    if (m_hWnd && m_bands.ShowsComments()) {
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
    const CRect& categorizedButton = gx::ControlBands::kCategorizedButton;
    // The sorted button stands for both flat modes, since any mode other than categorized makes it
    // the current one.
    const CRect& sortedButton = gx::ControlBands::kSortedButton;
    const CRect& current = categorized ? categorizedButton : sortedButton;
    const bool currentHovered = categorized ? m_bands.CategorizedHovered() : m_bands.SortedHovered();
    if (!currentHovered)
        dc->FillSolidRect(current, ::GetSysColor(COLOR_ACTIVEBORDER));
    // The bitmaps' magenta stays the background.
    CDC bitmaps;
    bitmaps.CreateCompatibleDC(dc);
    for (auto [bitmap, x] : {std::pair{&m_categorizedBitmap, 6}, std::pair{&m_sortedBitmap, 32}}) {
        // The previous bitmap is put back after each copy, so that neither member bitmap is still
        // selected when the memory DC goes away.
        HGDIOBJ old = ::SelectObject(bitmaps, bitmap->GetSafeHandle());
        ::TransparentBlt(*dc, x, 5, 16, 16, bitmaps, 0, 0, 16, 16, RGB(255, 0, 255));
        ::SelectObject(bitmaps, old);
    }
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), white = RGB(255, 255, 255);
    auto frame = [&](const CRect& button, COLORREF topLeft, COLORREF bottomRight) {
        dc->Draw3dRect(CRect(button.left, button.top, button.left + 23, button.top + 22), topLeft, bottomRight);
    };
    // Shadow on the top and left with white on the bottom and right looks pressed in; the other
    // button gets the reverse, a raised frame, and only under the mouse.
    frame(current, shadow, white);
    const bool otherHovered = categorized ? m_bands.SortedHovered() : m_bands.CategorizedHovered();
    if (otherHovered)
        frame(categorized ? sortedButton : categorizedButton, white, shadow);
}

void TGXPropertiesCtrl::DrawCommentsArea(CDC* dc, CRect rect)
{
    TGXCustomDrawManager* style = m_grid.GetCustomDrawManager();
    const int splitter = gx::ControlBands::kSplitterHeight;
    style->DrawCommentsGap(dc, CRect(rect.left, rect.top, rect.right, rect.top + splitter));
    CRect rest(rect.left, rect.top + splitter, rect.right, rect.bottom);
    style->DrawCommentsBackground(dc, &rest);
    TGXVisibleDeepIterator selection = m_grid.GetSelectedIterItem();
    // With no row selected the iterator yields null, and the band shows its background alone.
    if (*selection)
        style->DrawCommentText(dc, CRect(rect.left + 4, rect.top + 8, rect.right - 4, rect.bottom), selection);
}

void TGXPropertiesCtrl::Paint()
{
    // Made before the empty-area test on purpose: it validates the update region, and without that
    // Windows would keep sending WM_PAINT.
    CPaintDC target(m_hWnd);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    CMemDC dc(target, client);
    CGdiSelection font(dc, *m_grid.GetCtrlFont());
    if (m_bands.ShowsButtons())
        DrawButtonsArea(&dc, GetButtonsRect());
    if (m_bands.ShowsComments())
        DrawCommentsArea(&dc, GetCommentsRect());
}

void TGXPropertiesCtrl::Carry(const gx::BandsReaction& reaction)
{
    if (reaction.capture)
        SetCapture();
    // Checks the holder first, because ReleaseCapture would also take the mouse from another
    // window of this thread.
    if (reaction.release && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (reaction.relayout)
        LayOut();
    for (int i = 0; i < reaction.repaintCount; ++i)
        InvalidateRect(&reaction.repaint[i], false);
    if (reaction.trackLeave || reaction.cancelLeave) {
        // Cancelling wins when both flags are set, since TME_CANCEL turns the same request into a
        // withdrawal.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | (reaction.cancelLeave ? TME_CANCEL : 0u), m_hWnd, 0};
        ::TrackMouseEvent(&track);
    }
    // Zero means that no mode was chosen. The change comes last, after the capture, layout and
    // tracking requests have been carried out.
    if (reaction.displayMode)
        SetDisplayMode(reaction.displayMode);
}

LRESULT TGXPropertiesCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TGXHOTLINK_CLICKED) {
        // A message without a usable row is still answered here, with 0, and does not reach the
        // host's override.
        if (const TGXDeepIterator* row = gx::ReceivedRow<TGXDeepIterator>(wParam))
            OnHotLinkClicked(*row);
        return 0;
    }
    if (message == WM_TGXREQUESTLISTBOX) {
        const TGXDeepIterator* row = gx::ReceivedRow<TGXDeepIterator>(wParam);
        return row ? reinterpret_cast<LRESULT>(OnRequestListbox(*row)) : 0;
    }
    switch (message) {
    // Claims the background as erased to avoid flicker; Paint then draws the bands through CMemDC.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SIZE:
        Default();
        // The new height is in the high word. At zero height there is no room for bands, so the
        // grid keeps its former place.
        if (HIWORD(lParam) != 0)
            LayOut();
        return 0;
    case WM_SETFOCUS:
        Default();
        // The control does not keep the focus: it passes it to the grid, where the rows take the
        // keys.
        if (m_grid.m_hWnd)
            m_grid.SetFocus();
        return 0;
    case WM_SETCURSOR: {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        // A child window's WM_SETCURSOR also comes to its parent, so wParam is compared with this
        // window before the splitter cursor is set. Returning TRUE stops further cursor handling.
        if (reinterpret_cast<HWND>(wParam) == m_hWnd && HitTest(point) == gx::kHitCommentsSplitter) {
            ::SetCursor(::LoadCursorW(tgx::LibraryModule(), MAKEINTRESOURCEW(IDC_TGX_COMMENTSSPLITTER)));
            return TRUE;
        }
        break;
    }
    case WM_LBUTTONDOWN:
        Default();
        if (m_grid.m_hWnd && ::GetFocus() != m_grid.m_hWnd)
            m_grid.SetFocus();
        Invalidate(false);
        Carry(m_bands.ButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), ClientArea()));
        return 0;
    case WM_MOUSEMOVE:
        Default();
        // The GET_X and GET_Y macros keep the sign, which matters while a captured drag leaves the
        // window: a low word of 0xFFFB is -5, not 65531.
        Carry(m_bands.MouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), ClientArea()));
        return 0;
    case WM_LBUTTONUP:
        Default();
        Carry(m_bands.ButtonUp());
        return 0;
    // lParam names the window that gains the mouse; when it is this control, no drag is ended.
    case WM_CAPTURECHANGED:
        // Losing the mouse to another window ends a drag as a release would.
        if (reinterpret_cast<HWND>(lParam) != m_hWnd && m_bands.Dragging())
            m_bands.ButtonUp();
        break;
    case WM_MOUSELEAVE:
        Carry(m_bands.MouseLeave());
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
