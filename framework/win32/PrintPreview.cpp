/*
 * Shows a view's pages in a preview window and holds the caller in a nested message loop until
 * that window is gone. Buttons and keys change one PreviewState owned by the outer window;
 * ShowState then updates the controls and has the page window lay itself out and repaint. The page
 * window reads that state by reference, asks LayOutPreview where the pages go, and calls
 * RenderPreviewPage only when a cached bitmap no longer fits. Printing from the preview is merely
 * recorded and starts after the window has closed and its owner is enabled again.
 */
#include <algorithm>
#include <array>

#include "framework/win32/ControlsBasic.h"
#include "framework/win32/FrameworkIds.h"
#include "framework/win32/PrintPreviewLayout.h"
#include "framework/win32/Print.h"
#include "framework/win32/View.h"
#include "framework/win32/WinApp.h"
#include "framework/win32/Wnd.h"

namespace {

constexpr int kButtonBarHeight = 34;
constexpr int kButtonWidth = 76;
constexpr int kButtonGap = 6;
// In pixels; the arrow keys, the scroll bar arrows and the mouse wheel all build on it.
constexpr int kScrollLine = 40;

// What the preview shows: which pages, how many at once, how large. The buttons and keys change it.
struct PreviewState {
    UINT firstPage = 1;
    // Either 1 or 2, which is also the number of slots for rendered pages.
    int pagesShown = 1;
    // Kept from 0 to kPreviewMaxZoom by Zoom.
    int zoom = 0;
};

// The window the pages are drawn in, scrolled when they are larger than it. Each page is drawn once for its
// number and size and kept as a bitmap.
class CPreviewPages : public CWnd {
public:
    // The page metrics are read once, here, so info must already have its printer when the object
    // is built. state is kept by reference and must outlive this window.
    CPreviewPages(CView& view, CPrintInfo& info, const PreviewState& state)
        : m_view(view), m_info(info), m_state(state), m_page(PreviewPageMetrics(info)) {}

    bool CreatePages(CWnd* parent) {
        const wchar_t* windowClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                                         ::GetSysColorBrush(COLOR_APPWORKSPACE));
        // Created with no size; the parent's OnSize gives it the room below the buttons.
        return CreateEx(0, windowClass, L"", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0, 0, 0, 0,
                        parent->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_FW_PREVIEW_PAGES)));
    }

    // The state changed: lays the pages out again, back at the top left.
    void Refresh() {
        // Only the position is reset. The rendered bitmaps stay, and DrawPage decides whether they
        // still match.
        m_scroll = CPoint();
        UpdateLayout();
        Invalidate();
    }

    void ScrollBy(int dx, int dy) {
        const CPoint before = m_scroll;
        // The furthest position is the extent less the visible part: an extent of 1000 in a client
        // width of 600 stops at 400. When everything fits, the limit is 0 and the position returns
        // to the origin.
        m_scroll.x = std::clamp<int>(m_scroll.x + dx, 0, std::max<int>(0, m_layout.extent.cx - ClientSize().cx));
        m_scroll.y = std::clamp<int>(m_scroll.y + dy, 0, std::max<int>(0, m_layout.extent.cy - ClientSize().cy));
        // Scrolling against an edge ends here without a repaint.
        if (m_scroll == before)
            return;
        UpdateScrollBars();
        Invalidate();
    }

protected:
    void OnSize(UINT, int, int) {
        UpdateLayout();
        Invalidate();
    }

    bool OnEraseBkgnd(CDC*) { return true; }  // the paint fills everything

    // Composes the whole client area in a memory bitmap and copies it over in one step. Since
    // OnEraseBkgnd leaves the old pixels standing, the background fill here has to cover
    // everything the pages do not.
    void OnPaint() {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap canvas;
        // At least one pixel each way, so a window without any room still has a bitmap to select.
        canvas.CreateCompatibleBitmap(&dc, std::max<int>(1, client.Width()), std::max<int>(1, client.Height()));
        // Declared after the bitmap and the memory context, and therefore destroyed before both.
        CGdiSelection onCanvas(memory, canvas);
        memory.FillSolidRect(client, ::GetSysColor(COLOR_APPWORKSPACE));
        for (int i = 0; i < m_state.pagesShown; ++i) {
            CRect place = m_layout.pages[i];
            if (place.IsRectEmpty())
                continue;
            // Layout coordinates become client coordinates: a page at x 100 with the view scrolled
            // by 40 is drawn at 60.
            place.OffsetRect(-m_scroll.x, -m_scroll.y);
            // Slots belong to positions, not to page numbers. Turning from pages 1 and 2 to pages
            // 2 and 3 therefore renders both slots again.
            DrawPage(memory, m_state.firstPage + static_cast<UINT>(i), place, m_rendered[static_cast<size_t>(i)]);
        }
        dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    }

    void OnHScroll(UINT code, short, CWnd*) { ScrollBy(ScrollStep(SB_HORZ, code, m_scroll.x), 0); }
    void OnVScroll(UINT code, short, CWnd*) { ScrollBy(0, ScrollStep(SB_VERT, code, m_scroll.y)); }

    bool OnMouseWheel(UINT, short delta, POINT) {
        // One wheel notch, a delta of 120, scrolls up by 120 * 40 * 3 / 120 = 120 pixels.
        // Multiplying before dividing keeps the smaller deltas of fine-grained wheels: 30 still
        // moves 30 pixels.
        ScrollBy(0, -delta * kScrollLine * 3 / WHEEL_DELTA);
        return true;
    }

    DECLARE_MESSAGE_MAP()

private:
    // A bitmap with the page number and pixel size it was drawn for; a difference in either makes
    // it stale.
    struct RenderedPage {
        UINT number = 0;
        CSize size;
        CBitmap bitmap;
    };

    CSize ClientSize() const {
        CRect client;
        GetClientRect(&client);
        return client.Size();
    }

    void UpdateLayout() {
        // The layout is made for the room without scroll bars; the bars then show where they are needed.
        CRect window;
        // Measured on the outer rectangle, which does not change when scroll bars come or go.
        // Showing a bar alters the client size and leads back here through OnSize, and that second
        // pass reaches the same layout instead of switching back and forth.
        GetWindowRect(&window);
        const CSize page(m_page.widthPixels, m_page.heightPixels);
        m_layout = fw::LayOutPreview(window.Size(), page, m_state.pagesShown, m_state.zoom);
        // Too large in one direction is enough to lay out again with room set aside for both bars.
        if (m_layout.extent.cx > window.Width() || m_layout.extent.cy > window.Height())
            m_layout = fw::LayOutPreview(ClientSizeWithBars(window.Size()), page, m_state.pagesShown, m_state.zoom);
        UpdateScrollBars();
    }

    static CSize ClientSizeWithBars(CSize window) {
        return CSize(window.cx - ::GetSystemMetrics(SM_CXVSCROLL), window.cy - ::GetSystemMetrics(SM_CYHSCROLL));
    }

    void UpdateScrollBars() {
        const CSize client = ClientSize();
        // The range ends at extent - 1 because the system counts nMax as part of it. With extent
        // 1000 and page 600 the last position is 999 - 600 + 1 = 400, the same limit as in
        // ScrollBy. A bar whose page covers the whole range is hidden.
        SCROLLINFO horizontal{sizeof(SCROLLINFO), SIF_ALL, 0, m_layout.extent.cx - 1, static_cast<UINT>(client.cx),
                              m_scroll.x, 0};
        SCROLLINFO vertical{sizeof(SCROLLINFO), SIF_ALL, 0, m_layout.extent.cy - 1, static_cast<UINT>(client.cy),
                            m_scroll.y, 0};
        ::SetScrollInfo(m_hWnd, SB_HORZ, &horizontal, TRUE);
        ::SetScrollInfo(m_hWnd, SB_VERT, &vertical, TRUE);
    }

    // Turns a scroll code into a distance from position, which ScrollBy then limits. The
    // horizontal codes have the same values as the vertical ones, so one switch serves both bars.
    int ScrollStep(int bar, UINT code, int position) const {
        const CSize client = ClientSize();
        const int pageStep = bar == SB_HORZ ? client.cx : client.cy;
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        switch (code) {
        case SB_LINEUP: return -kScrollLine;
        case SB_LINEDOWN: return kScrollLine;
        case SB_PAGEUP: return -pageStep;
        case SB_PAGEDOWN: return pageStep;
        case SB_TOP: return -position;
        // Goes past the last valid position on purpose of simplicity; ScrollBy cuts it back to the
        // extent less the client size.
        case SB_BOTTOM: return (bar == SB_HORZ ? m_layout.extent.cx : m_layout.extent.cy) - position;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            ::GetScrollInfo(m_hWnd, bar, &info);
            // The position is fetched from the bar because the scroll message carries only 16 bits
            // of it.
            return info.nTrackPos - position;
        // Includes the end-of-scroll notice; a distance of 0 leaves the position as it is.
        default: return 0;
        }
    }

    void DrawPage(CDC& dc, UINT number, const CRect& place, RenderedPage& rendered) {
        // The view draws only on a mismatch, so scrolling or uncovering the window merely copies
        // bitmaps.
        if (rendered.number != number || !(rendered.size == place.Size()))
            Render(dc, number, place.Size(), rendered);
        const COLORREF shadow = ::GetSysColor(COLOR_3DDKSHADOW);
        // The two strips form a shadow 4 pixels wide, shifted down and right. For a page from x
        // 100 to 300 with its bottom at 500, this one covers x 104 to 304 and y 500 to 504.
        dc.FillSolidRect(CRect(place.left + 4, place.bottom, place.right + 4, place.bottom + 4), shadow);
        dc.FillSolidRect(CRect(place.right, place.top + 4, place.right + 4, place.bottom + 4), shadow);
        CDC source;
        source.CreateCompatibleDC(&dc);
        CGdiSelection selection(source, rendered.bitmap);
        dc.BitBlt(place.left, place.top, place.Width(), place.Height(), &source, 0, 0, SRCCOPY);
    }

    void Render(CDC& screen, UINT number, const CSize& size, RenderedPage& rendered) {
        // The old bitmap is released first so that the same object can take one of the new size.
        rendered.bitmap.DeleteObject();
        rendered.bitmap.CreateCompatibleBitmap(&screen, size.cx, size.cy);
        rendered.number = number;
        rendered.size = size;
        CDC memory;
        memory.CreateCompatibleDC(&screen);
        CGdiSelection selection(memory, rendered.bitmap);
        const CRect area(0, 0, size.cx, size.cy);
        // A new bitmap has no defined content, and the view draws only its own marks, so the paper
        // is painted first.
        memory.FillSolidRect(area, RGB(255, 255, 255));
        // The view learns from the shared info which page to draw, so this must be set before the
        // call.
        m_info.m_nCurPage = number;
        RenderPreviewPage(m_view, m_info, m_page, memory, area);
    }

    CView& m_view;
    CPrintInfo& m_info;
    const PreviewState& m_state;
    CDC::PageMetrics m_page;
    fw::PreviewLayout m_layout;
    // The layout point shown at the client's top left, in pixels.
    CPoint m_scroll;
    std::array<RenderedPage, 2> m_rendered;
};

BEGIN_MESSAGE_MAP(CPreviewPages, CWnd)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

// The preview window: a row of buttons ("Print...", the pages, the zoom, "Close") and the page text above the
// pages. It carries the program's icon and belongs to the main window.
class CPrintPreviewWnd : public CWnd {
public:
    // m_pages binds to m_state, which is declared ahead of it and so is constructed earlier and
    // destroyed later.
    CPrintPreviewWnd(CView& view, CPrintInfo& info) : m_info(info), m_pages(view, info, m_state) {
        m_state.firstPage = info.GetMinPage();
    }

    // Builds everything while the window is still hidden: the buttons, then the page window, then
    // their state. ShowState needs both to exist, and the window is shown last, already filled in.
    bool CreatePreview(HWND owner) {
        const wchar_t* windowClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                                         ::GetSysColorBrush(COLOR_BTNFACE));
        const CRect area = InitialPlace(owner);
        if (!CreateEx(0, windowClass, fw::LoadFrameworkString(IDS_FW_PRINT_PREVIEW), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                      area.left, area.top, area.Width(), area.Height(), owner, nullptr))
            return false;
        AfxSetAppIcon(m_hWnd);
        CreateButtons();
        if (!m_pages.CreatePages(this))
            return false;
        // Index 0 is the print button, by the order of kButtons. Without a chosen printer it stays
        // disabled.
        m_buttons[0].EnableWindow(m_info.m_pPD->m_pd.hDevNames != nullptr);
        ShowState();
        ShowWindow(SW_SHOW);
        return true;
    }

    bool PrintRequested() const { return m_printRequested; }

    bool PreTranslateMessage(MSG* msg) override {
        // The preview's own keys go first, because dialog handling would use the arrows to move
        // between buttons and turn Escape into a cancel command.
        if (msg->message == WM_KEYDOWN && HandleKey(static_cast<UINT>(msg->wParam)))
            return true;
        // Tab between the buttons and their access keys, as in a dialog.
        if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && ::IsDialogMessageW(m_hWnd, msg))
            return true;
        return CWnd::PreTranslateMessage(msg);
    }

protected:
    void OnSize(UINT, int cx, int cy) {
        // A size message can arrive before the page window exists. The pages get what is left
        // below the bar: a height of 800 leaves 766, and one below 34 leaves 0.
        if (m_pages.m_hWnd)
            m_pages.MoveWindow(0, kButtonBarHeight, cx, std::max(0, cy - kButtonBarHeight));
    }

    void OnPrintClicked() {
        // Only noted here; ShowPrintPreview reads the flag once the message loop has ended.
        m_printRequested = true;
        Close();
    }
    void OnNextPage() { TurnTo(m_state.firstPage + 1); }
    // In a job starting at page 1, going back from there asks for page 0, which TurnTo raises to 1
    // again.
    void OnPreviousPage() { TurnTo(m_state.firstPage - 1); }
    void OnPagesShown() {
        m_state.pagesShown = m_state.pagesShown == 1 ? 2 : 1;
        // Goes through TurnTo because the last allowed first page depends on the mode. With five
        // pages and page 5 showing, switching to two pages moves the first page to 4.
        TurnTo(m_state.firstPage);
    }
    void OnZoomIn() { Zoom(+1); }
    void OnZoomOut() { Zoom(-1); }
    void OnClose() { Close(); }

    DECLARE_MESSAGE_MAP()

private:
    struct ButtonSpec {
        UINT id;
        UINT text;
    };
    // The order is the order on screen and the index into m_buttons. CreatePreview relies on the
    // print button being first, and Button falls back to the last entry.
    static constexpr std::array<ButtonSpec, 7> kButtons{{
        {IDC_FW_PREVIEW_PRINT, IDS_FW_PREVIEW_PRINT},
        {IDC_FW_PREVIEW_NEXT_PAGE, IDS_FW_PREVIEW_NEXT_PAGE},
        {IDC_FW_PREVIEW_PREVIOUS_PAGE, IDS_FW_PREVIEW_PREVIOUS_PAGE},
        {IDC_FW_PREVIEW_PAGES_SHOWN, IDS_FW_PREVIEW_TWO_PAGES},
        {IDC_FW_PREVIEW_ZOOM_IN, IDS_FW_PREVIEW_ZOOM_IN},
        {IDC_FW_PREVIEW_ZOOM_OUT, IDS_FW_PREVIEW_ZOOM_OUT},
        {IDC_FW_PREVIEW_CLOSE, IDS_FW_PREVIEW_CLOSE},
    }};

    // Over the owner, a little inside it (or a page-shaped window when the owner is small or missing).
    static CRect InitialPlace(HWND owner) {
        CRect area(0, 0, 720, 860);
        if (owner) {
            CRect ownerArea;
            ::GetWindowRect(owner, &ownerArea);
            area = CRect(ownerArea.left + 40, ownerArea.top + 40, ownerArea.right - 40, ownerArea.bottom - 40);
            // An owner 600 pixels wide leaves 520 after the inset, which is under 560, so the
            // window takes the fixed size at the owner's corner instead.
            if (area.Width() < 560 || area.Height() < 400)
                area = CRect(ownerArea.left, ownerArea.top, ownerArea.left + 720, ownerArea.top + 860);
        }
        return area;
    }

    void CreateButtons() {
        const HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        int left = 8;
        for (size_t i = 0; i < kButtons.size(); ++i) {
            constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
            m_buttons[i].Create(fw::LoadFrameworkString(kButtons[i].text), kButtonStyle,
                                CRect(left, 5, left + kButtonWidth, 29), this, kButtons[i].id);
            m_buttons[i].SetFont(font);
            // Each button starts 82 pixels after the one before, from 8 up to 500 for the seventh;
            // the page text then begins at 586.
            left += kButtonWidth + kButtonGap;
        }
        m_pageText.Create(L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE, CRect(left + 4, 5, left + 160, 29),
                          this, IDC_FW_PREVIEW_PAGE_TEXT);
        m_pageText.SetFont(font);
    }

    CButton& Button(UINT id) {
        for (size_t i = 0; i < kButtons.size(); ++i)
            if (kButtons[i].id == id)
                return m_buttons[i];
        return m_buttons.back();
    }

    // The highest page that may come first. Two pages side by side of a five-page job stop at 4,
    // so the right-hand place is not left without a page; a single page may go up to 5.
    UINT LastFirstPage() const {
        const UINT last = m_info.GetMaxPage();
        return m_state.pagesShown == 2 && last > m_info.GetMinPage() ? last - 1 : last;
    }

    // Returns true for a key it has used, which keeps the message from going any further.
    bool HandleKey(UINT key) {
        switch (key) {
        case VK_ESCAPE: Close(); return true;
        case VK_NEXT: OnNextPage(); return true;
        case VK_PRIOR: OnPreviousPage(); return true;
        case VK_HOME: TurnTo(m_info.GetMinPage()); return true;
        case VK_END: TurnTo(LastFirstPage()); return true;
        case VK_UP: m_pages.ScrollBy(0, -kScrollLine); return true;
        case VK_DOWN: m_pages.ScrollBy(0, kScrollLine); return true;
        default: return false;
        }
    }

    void TurnTo(UINT page) {
        // The inner max keeps the upper bound from dropping below the lower one, as std::clamp
        // requires. Asking for a page beyond either end therefore stays at that end, though
        // ShowState still scrolls back to the top left.
        m_state.firstPage = std::clamp(page, m_info.GetMinPage(), std::max(m_info.GetMinPage(), LastFirstPage()));
        ShowState();
    }

    void Zoom(int by) {
        m_state.zoom = std::clamp(m_state.zoom + by, 0, fw::kPreviewMaxZoom);
        ShowState();
    }

    // The buttons and the page text follow the state; the pages are drawn anew.
    void ShowState() {
        const UINT first = m_state.firstPage;
        // Cut to the job's last page; showing one page gives last equal to first and so selects
        // the single-page text.
        const UINT last = std::min(m_info.GetMaxPage(), first + static_cast<UINT>(m_state.pagesShown) - 1);
        CString text;
        if (last > first)
            text.Format(fw::LoadFrameworkString(IDS_FW_PREVIEW_PAGES), first, last, m_info.GetMaxPage());
        else
            text.Format(fw::LoadFrameworkString(IDS_FW_PREVIEW_PAGE), first, m_info.GetMaxPage());
        m_pageText.SetWindowText(text);
        // The label names the mode a press would switch to, not the current one.
        const UINT pagesShownText = m_state.pagesShown == 1 ? IDS_FW_PREVIEW_TWO_PAGES : IDS_FW_PREVIEW_ONE_PAGE;
        Button(IDC_FW_PREVIEW_PAGES_SHOWN).SetWindowText(fw::LoadFrameworkString(pagesShownText));
        Button(IDC_FW_PREVIEW_PAGES_SHOWN).EnableWindow(m_info.GetMaxPage() > m_info.GetMinPage());
        EnableKeepingFocus(IDC_FW_PREVIEW_PREVIOUS_PAGE, first > m_info.GetMinPage());
        EnableKeepingFocus(IDC_FW_PREVIEW_NEXT_PAGE, last < m_info.GetMaxPage());
        EnableKeepingFocus(IDC_FW_PREVIEW_ZOOM_IN, m_state.zoom < fw::kPreviewMaxZoom);
        EnableKeepingFocus(IDC_FW_PREVIEW_ZOOM_OUT, m_state.zoom > 0);
        // Comes after the controls because it lays out and repaints from the same state they now
        // show.
        m_pages.Refresh();
    }

    // A button that goes disabled while it has the focus hands the focus to the pages, so the keys still work.
    void EnableKeepingFocus(UINT id, bool enable) {
        CButton& button = Button(id);
        // Tested before disabling, since a disabled window that keeps the focus receives no
        // keyboard input.
        if (!enable && ::GetFocus() == button.m_hWnd)
            m_pages.SetFocus();
        button.EnableWindow(enable);
    }

    void Close() {
        // The owner comes back before the preview goes, so that it, not another program, is activated.
        if (HWND owner = ::GetWindow(m_hWnd, GW_OWNER))
            ::EnableWindow(owner, TRUE);
        // This clears m_hWnd, the condition RunUntilDestroyed waits for.
        DestroyWindow();
    }

    CPrintInfo& m_info;
    PreviewState m_state;
    CPreviewPages m_pages;
    std::array<CButton, kButtons.size()> m_buttons;
    CStatic m_pageText;
    // Stays readable after the window is destroyed, because it belongs to the object and not to
    // the handle.
    bool m_printRequested = false;
};

BEGIN_MESSAGE_MAP(CPrintPreviewWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_FW_PREVIEW_PRINT, &CPrintPreviewWnd::OnPrintClicked)
    ON_BN_CLICKED(IDC_FW_PREVIEW_NEXT_PAGE, &CPrintPreviewWnd::OnNextPage)
    ON_BN_CLICKED(IDC_FW_PREVIEW_PREVIOUS_PAGE, &CPrintPreviewWnd::OnPreviousPage)
    ON_BN_CLICKED(IDC_FW_PREVIEW_PAGES_SHOWN, &CPrintPreviewWnd::OnPagesShown)
    ON_BN_CLICKED(IDC_FW_PREVIEW_ZOOM_IN, &CPrintPreviewWnd::OnZoomIn)
    ON_BN_CLICKED(IDC_FW_PREVIEW_ZOOM_OUT, &CPrintPreviewWnd::OnZoomOut)
    ON_BN_CLICKED(IDC_FW_PREVIEW_CLOSE, &CPrintPreviewWnd::OnClose)
END_MESSAGE_MAP()

// Serves messages until window is gone (or the program quits).
void RunUntilDestroyed(const CWnd& window) {
    CWinApp* app = AfxGetApp();
    while (window.m_hWnd) {
        // With a program object its own pump does the work, and a false result ends the wait even
        // if the window is still there. The loop below serves when there is none.
        if (app) {
            if (!app->PumpMessage())
                return;
            continue;
        }
        MSG msg;
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The quit message has been taken from the queue, so it is posted again for the loop
            // that called into this one. A result of -1 is an error and just ends the wait.
            if (got == 0)
                ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

}

void ShowPrintPreview(CView& view) {
    CPrintInfo info;
    info.m_bPreview = true;
    info.m_pPD->GetDefaults();  // the page of the program's printer, whether or not the view asks for it
    if (!view.OnPreparePrinting(&info))
        return;
    CWnd* mainWindow = AfxGetMainWnd();
    HWND owner = mainWindow ? mainWindow->m_hWnd : nullptr;
    // Built only after OnPreparePrinting, because the constructor takes the first page from the
    // range the view may have set.
    CPrintPreviewWnd preview(view, info);
    if (!preview.CreatePreview(owner))
        return;
    // Disabling the owner makes the preview modal towards it. This waits until the preview exists,
    // so a failed creation leaves the owner usable.
    if (owner)
        ::EnableWindow(owner, FALSE);
    RunUntilDestroyed(preview);
    // Close has normally done this already; it matters when the loop ended on a quit without Close
    // having run.
    if (owner)
        ::EnableWindow(owner, TRUE);
    // Printing starts over with its own CPrintInfo, so the view prepares again, this time with
    // m_bPreview false.
    if (preview.PrintRequested())
        PrintView(view);
}

