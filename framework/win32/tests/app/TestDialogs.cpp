/*
 * Draws and registers the swatch control and fills the two dialogs that hold it. Each dialog
 * attaches its swatch member to a control of its template in OnInitDialog, after which paints and
 * keys reach CSwatchControl and are counted in the shared log. The class has to be registered
 * before a template that names it is opened.
 */
#include "framework/win32/tests/app/TestDialogs.h"

#include "framework/win32/GdiDC.h"
#include "framework/win32/tests/app/TestAppIds.h"
#include "framework/win32/tests/app/TestLog.h"

BEGIN_MESSAGE_MAP(CSwatchControl, CWnd)
    ON_WM_PAINT()
    ON_WM_GETDLGCODE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CSwatchControl::RegisterClass()
{
    WNDCLASSW wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"ZlTestSwatch";
    // Looking the class up first lets RegisterClass be called again without a second registration.
    WNDCLASSW existing{};
    if (!::GetClassInfoW(wc.hInstance, wc.lpszClassName, &existing))
        ::RegisterClassW(&wc);
}

bool CSwatchControl::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN)
        ++Log().swatchKeysSeen;
    // False lets the key go on to normal handling; this only counts it.
    return false;
}

void CSwatchControl::OnPaint()
{
    ++Log().swatchPaints;
    CPaintDC dc(m_hWnd);
    RECT client{};
    GetClientRect(&client);
    HBRUSH brush = ::CreateSolidBrush(RGB(0, 120, 215));
    ::FillRect(dc, &client, brush);
    ::DeleteObject(brush);
    if (::GetFocus() == m_hWnd)
        ::DrawFocusRect(dc, &client);
}

CModalTestDialog::CModalTestDialog(CWnd* parent) : CDialog(IDD_MODAL, parent) {}

bool CModalTestDialog::OnInitDialog()
{
    m_swatch.SubclassDlgItem(IDC_MODAL_SWATCH, this);
    SetDlgItemText(IDC_MODAL_EDIT, L"Tab reaches this edit");
    return true;
}

bool CModelessTestDialog::Open(CWnd* parent)
{
    return Create(IDD_MODELESS, parent);
}

bool CModelessTestDialog::OnInitDialog()
{
    m_swatch.SubclassDlgItem(IDC_MODELESS_SWATCH, this);
    if (m_page.Create(IDD_PAGE, this)) {
        // The page sits below the swatch, where the template leaves room for it.
        RECT place{7, 42, 0, 0};
        ::MapDialogRect(m_hWnd, &place);
        // MapDialogRect has turned dialog units into pixels; SWP_NOSIZE keeps the page's own size,
        // so the zero extents are not used.
        m_page.SetWindowPos(nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    return true;
}
