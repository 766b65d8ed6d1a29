/*
 * Wraps the system's toolbar control and keeps no button list of its own: counts, ids and
 * rectangles are asked from the control each time. Loading runs from the toolbar resource through
 * SetSizes and LoadBitmap to SetButtons, and the image size has to be set before the strip is cut
 * up. CalcFixedLayout, OnNcCalcSize and OnNcPaint share one geometry, in which the gripper,
 * borders and a pixel above and below lie outside the client area; a change to one needs the same
 * change in the others. Command states reach the buttons through OnUpdateCmdUI, and tips and
 * status prompts come from the string resources of the commands.
 */
#include "framework/win32/ToolBar.h"

#include <algorithm>
#include <cstring>

#include "framework/win32/CmdUI.h"
#include "framework/win32/FrameWnd.h"
#include "framework/win32/GdiDC.h"
#include "framework/win32/WinApp.h"

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_NOTIFY_RANGE(TTN_GETDISPINFOW, 0, 0xFFFF, &CToolBar::OnToolTipText)
    ON_NOTIFY_REFLECT(TBN_HOTITEMCHANGE, &CToolBar::OnHotItemChange)
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

namespace {
const wchar_t* const kToolBarResourceType = MAKEINTRESOURCEW(241);
constexpr COLORREF kTransparentColour = RGB(192, 192, 192);
// Just holds the two grooves of OnNcPaint, each 3 pixels wide, at 2 and 5: the second ends at 8.
constexpr int kGripperWidth = 8;

// The command ids and image size of a toolbar resource. Two layouts exist: 16-bit fields behind a version
// word of 1, and the 32-bit fields that the mingw resource compiler writes; the size must match either exactly.
bool ParseToolBarResource(const BYTE* data, DWORD size, CSize& imageSize, std::vector<UINT>& ids) {
    // Fields are copied out with memcpy, so the data needs no particular alignment.
    auto word = [&](DWORD i) { WORD v; std::memcpy(&v, data + 2 * i, 2); return static_cast<UINT>(v); };
    auto dword = [&](DWORD i) { DWORD v; std::memcpy(&v, data + 4 * i, 4); return static_cast<UINT>(v); };
    ids.clear();
    // The size test comes first so that word(3), the count, can be read. Three ids make 8 + 2 * 3
    // = 14 bytes.
    if (size >= 8 && word(0) == 1 && size == 8 + 2 * word(3)) {
        imageSize = CSize(static_cast<int>(word(1)), static_cast<int>(word(2)));
        for (DWORD i = 0; i < word(3); ++i)
            ids.push_back(word(4 + i));
        return true;
    }
    // Checking for 12 bytes first keeps size - 12 from wrapping round. Dividing the size, rather
    // than multiplying the count, means a huge count cannot overflow into a match; three ids make
    // 24 bytes.
    if (size >= 12 && (size - 12) % 4 == 0 && dword(2) == (size - 12) / 4) {
        imageSize = CSize(static_cast<int>(dword(0)), static_cast<int>(dword(1)));
        for (DWORD i = 0; i < dword(2); ++i)
            ids.push_back(dword(3 + i));
        return true;
    }
    return false;
}

// Applies a command's state to one toolbar button.
class CToolCmdUI : public CCmdUI {
public:
    explicit CToolCmdUI(HWND toolBar) : m_toolBar(toolBar) {}
    // The control finds the button by command id, not by index, so m_nID must be set before
    // DoUpdate runs.
    void Enable(bool on = true) override {
        CCmdUI::Enable(on);
        ::SendMessageW(m_toolBar, TB_ENABLEBUTTON, m_nID, MAKELPARAM(on ? TRUE : FALSE, 0));
    }
    // A button is either checked or not here, so any nonzero value, such as 2 for indeterminate,
    // shows as checked.
    void SetCheck(int check = 1) override {
        CCmdUI::SetCheck(check);
        ::SendMessageW(m_toolBar, TB_CHECKBUTTON, m_nID, MAKELPARAM(check != 0, 0));
    }

private:
    HWND m_toolBar;
};
}

// The bar style and borders are stored before the window is made, because OnNcCalcSize reads them
// and Windows asks for the client area during creation.
bool CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, const CRect& borders, UINT id) {
    m_dwStyle = style & CBRS_ALL;
    m_borders = borders;
    DWORD windowStyle = (style & ~CBRS_ALL) | ctrlStyle | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (m_dwStyle & CBRS_TOOLTIPS)
        windowStyle |= TBSTYLE_TOOLTIPS;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEW, nullptr, windowStyle, CRect(), parent, id))
        return false;
    // The control must know the size of TBBUTTON before any button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    AttachToParentFrame(parent);
    return true;
}

// A resource that is absent or matches neither layout returns false before the toolbar is touched.
// A failure in the bitmap or the buttons comes later, when the new sizes are already set.
bool CToolBar::LoadToolBar(UINT resourceId) {
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(resourceId), kToolBarResourceType);
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const auto* data = loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    CSize imageSize;
    std::vector<UINT> ids;
    if (!data || !ParseToolBarResource(data, ::SizeofResource(module, found), imageSize, ids))
        return false;
    // Buttons are 7 pixels larger than their images each way: a 16 x 15 image gets a 23 x 22
    // button. This also sets m_imageSize, which LoadBitmap divides the strip by.
    SetSizes(CSize(imageSize.cx + 7, imageSize.cy + 7), imageSize);
    return LoadBitmap(resourceId) && SetButtons(ids.data(), static_cast<int>(ids.size()));
}

bool CToolBar::LoadBitmap(UINT resourceId) {
    CBitmap strip;
    if (!strip.LoadBitmap(resourceId))
        return false;
    const CSize size = strip.GetSize();
    // The number of images follows from the strip's width: 160 pixels at 16 each give 10. An image
    // width of 0 gives no images instead of a division by zero.
    const int count = m_imageSize.cx > 0 ? size.cx / m_imageSize.cx : 0;
    if (!m_images.Create(m_imageSize.cx, m_imageSize.cy, ILC_COLOR24 | ILC_MASK, count, 0))
        return false;
    m_images.Add(&strip, kTransparentColour);
    // The control only refers to the image list, so m_images has to live as long as the control
    // uses it.
    SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_images.GetSafeHandle()));
    return true;
}

// Replaces all buttons. Separators use up no image, so ids {A, 0, B} give A image 0 and B image 1,
// and the strip needs no gap for them.
bool CToolBar::SetButtons(const UINT* ids, int count) {
    if (count < 0 || (count > 0 && !ids))
        return false;
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    std::vector<TBBUTTON> buttons(static_cast<size_t>(count));
    int image = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON& button = buttons[static_cast<size_t>(i)];
        button.idCommand = static_cast<int>(ids[i]);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = ids[i] == 0 ? BTNS_SEP : BTNS_BUTTON;
        button.iBitmap = ids[i] == 0 ? 0 : image++;
    }
    return count == 0 || SendMessage(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())) != 0;
}

void CToolBar::SetSizes(const SIZE& button, const SIZE& image) {
    m_imageSize = image;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
}

int CToolBar::GetCount() const {
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

// The button is cleared first, so callers that ignore the result, as GetButtonInfo does, read
// zeros for an index out of range.
bool CToolBar::GetButton(int index, TBBUTTON& button) const {
    button = TBBUTTON{};
    return index >= 0 && index < GetCount() &&
           SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)) != 0;
}

// Gives 0 for an index out of range as well as for the separators SetButtons makes.
UINT CToolBar::GetItemID(int index) const {
    TBBUTTON button;
    return GetButton(index, button) ? static_cast<UINT>(button.idCommand) : 0;
}

int CToolBar::CommandToIndex(UINT id) const {
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id));
}

void CToolBar::GetItemRect(int index, RECT* rect) const {
    *rect = RECT{};
    SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
}

// The state of the old item is kept, since its data is read, altered and inserted again at the
// same index. With TBBS_SEPARATOR an imageOrWidth of 150 makes a gap 150 pixels wide.
void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int imageOrWidth) {
    TBBUTTON button;
    if (!GetButton(index, button))
        return;
    // A separator keeps its width where a button keeps its image, so the item is made anew.
    button.idCommand = static_cast<int>(id);
    button.fsStyle = static_cast<BYTE>(style);
    button.iBitmap = imageOrWidth;
    SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(index));
    SendMessage(TB_INSERTBUTTONW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& imageOrWidth) const {
    TBBUTTON button;
    GetButton(index, button);
    id = static_cast<UINT>(button.idCommand);
    style = button.fsStyle;
    imageOrWidth = button.iBitmap;
}

int CToolBar::GripperWidth() const {
    return (m_dwStyle & CBRS_GRIPPER) ? kGripperWidth : 0;
}

// The extent is that of the furthest item edges, plus the room OnNcCalcSize takes off again. Items
// reaching 230 x 22, with a gripper and no borders, give 238 x 24.
CSize CToolBar::CalcFixedLayout(bool, bool) {
    CSize size;
    for (int i = 0; i < GetCount(); ++i) {
        CRect item;
        GetItemRect(i, &item);
        size.cx = std::max<int>(size.cx, item.right);
        size.cy = std::max<int>(size.cy, item.bottom);
    }
    // Without items to measure, the control's button height keeps the bar from collapsing.
    if (size.cy == 0)
        size.cy = HIWORD(SendMessage(TB_GETBUTTONSIZE));
    size.cx += GripperWidth() + m_borders.left + m_borders.right;
    size.cy += m_borders.top + m_borders.bottom + 2;  // a pixel of air above and below the buttons
    return size;
}

// Separators are skipped, as they have no command to ask about; this also covers those that make
// room for a child control, which the base class call updates.
void CToolBar::OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) {
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        TBBUTTON button;
        if (!GetButton(i, button) || (button.fsStyle & BTNS_SEP))
            continue;
        CToolCmdUI state(m_hWnd);
        state.m_nID = static_cast<UINT>(button.idCommand);
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(count);
        state.DoUpdate(target, disableIfNoHandler);
    }
    CControlBar::OnUpdateCmdUI(target, disableIfNoHandler);
}

CWnd* CToolBar::MessageTarget() const {
    return m_pDockSite ? static_cast<CWnd*>(m_pDockSite) : GetParent();
}

// The text is kept in m_tipText because the tooltip reads the pointer after this handler has
// returned. "Open a file\nOpen" gives the tip "Open"; a string without a line feed is used whole.
void CToolBar::OnToolTipText(UINT id, NMHDR* header, LRESULT* result) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    // With this flag idFrom is the handle of a child window, so the command id is taken from that
    // window.
    if (info->uFlags & TTF_IDISHWND)
        id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
    const CString resource = AfxLoadString(id);
    const int lineFeed = resource.Find(L'\n');
    m_tipText = lineFeed < 0 ? resource : resource.Mid(lineFeed + 1);
    info->lpszText = const_cast<wchar_t*>(m_tipText.GetString());
    info->hinst = nullptr;
    *result = 0;
}

void CToolBar::OnHotItemChange(NMHDR* header, LRESULT* result) {
    *result = 0;  // the hot item may change
    if (!(m_dwStyle & CBRS_FLYBY))
        return;
    const auto* change = reinterpret_cast<NMTBHOTITEM*>(header);
    // When the mouse leaves the buttons there is no new item, so the idle message takes the
    // prompt's place.
    const bool leaving = (change->dwFlags & HICF_LEAVING) != 0;
    if (CWnd* target = MessageTarget())
        target->SendMessage(WM_SETMESSAGESTRING, leaving ? AFX_IDS_IDLEMESSAGE : static_cast<UINT>(change->idNew));
}

bool CToolBar::OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(client, ::GetSysColor(COLOR_BTNFACE));
    return true;
}

// The control computes its own client area first, and the bar's margins then come off that. The
// rectangle lies at the start of params, so rgrc[0] is right for both forms of the message.
LRESULT CToolBar::OnNcCalcSize(bool, NCCALCSIZE_PARAMS* params) {
    const LRESULT result = Default();
    RECT& client = params->rgrc[0];
    client.left += GripperWidth() + m_borders.left;
    client.top += m_borders.top + 1;
    client.right -= m_borders.right;
    client.bottom -= m_borders.bottom + 1;
    return result;
}

void CToolBar::OnNcPaint() {
    Default();
    CRect window;
    GetWindowRect(&window);
    POINT clientOrigin{0, 0};
    ClientToScreen(&clientOrigin);
    CRect client;
    GetClientRect(&client);
    // Both rectangles are moved to window coordinates, whose origin is the window's top left
    // corner. The client goes first, since it needs the window's screen position that the next
    // line resets to 0.
    client.OffsetRect(clientOrigin.x - window.left, clientOrigin.y - window.top);
    window.OffsetRect(-window.left, -window.top);

    // This DC covers the whole window, so the client is cut out to keep the fill from painting
    // over the buttons.
    CWindowDC dc(this);
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    dc.FillSolidRect(window, ::GetSysColor(COLOR_BTNFACE));
    if (!GripperWidth())
        return;
    // Two raised grooves, as a handle at the left end of the bar.
    for (int x : {2, 5})
        dc.Draw3dRect(CRect(x, 3, x + 3, window.bottom - 3), ::GetSysColor(COLOR_3DHILIGHT), ::GetSysColor(COLOR_3DSHADOW));
}
