/*
 * Builds a top-level window with a filled grid above a comments band, and turns the grid's
 * callbacks into short strings that tests can look up. Create makes the host window, then the grid
 * as its child, then the feels, and last the rows, because the rows look their feels up by name.
 * The rows are bound to the host's own member variables, so those must live as long as the grid
 * does. A selection change is recorded and also invalidates the band, which WM_PAINT then redraws
 * through the grid's current draw manager.
 */
#include "propgrid/tests/host/GridTestHost.h"

#include "framework/win32/GdiDC.h"
#include "propgrid/core/FontValue.h"
#include "propgrid/core/PropertyValue.h"

GridTestHost::GridTestHost() = default;

GridTestHost::~GridTestHost()
{
    // The windows go first, while the feels and the bound variables still exist.
    DestroyWindow();
    // m_feels is declared after grid and is therefore destroyed before it. Making the grid forget
    // each feel here keeps it from holding pointers to freed objects.
    for (const auto& feel : m_feels)
        grid.ForgetFeel(feel.get());
}

void GridTestHost::MakeFeels()
{
    // The id counts positions in the built-in list, not feels made: if the second spec yields
    // null, the third feel still gets id 3.
    UINT id = 1;
    for (const gx::FeelSpec& spec : gx::BuiltInFeels()) {
        TGXPropertyFeel* feel = tgx::MakeBuiltInFeel(spec);
        if (feel) {
            feel->SetName(spec.name);
            feel->SetChildId(id);
            // The grid is given a plain pointer; m_feels on the next line takes the ownership.
            grid.KnowFeel(feel);
            m_feels.emplace_back(feel);
        }
        ++id;
    }
}

// Gives null for a name that MakeFeels did not register, and so for every name before MakeFeels
// has run. The pointer stays owned by m_feels.
TGXPropertyFeel* GridTestHost::Feel(const wchar_t* name) const
{
    for (const auto& feel : m_feels)
        if (feel->GetName() == name)
            return feel.get();
    return nullptr;
}

void GridTestHost::OnPropertyChanged(TGXDeepIterator row)
{
    // An event is a verb, a space and the row's name, such as "changed Integer"; tests compare the
    // whole string.
    events.push_back(L"changed " + (*row)->GetName().str());
}

void GridTestHost::OnPropertyBeginEdit(TGXDeepIterator row)
{
    events.push_back(L"begin " + (*row)->GetName().str());
}

bool GridTestHost::OnPropertyButtonClicked(TGXDeepIterator row)
{
    // Recorded before the row may be deleted, since the name is read from the row.
    events.push_back(L"button " + (*row)->GetName().str());
    if (deleteOnButton) {
        grid.DeleteProperty(row);
        // The iterator's row has just been deleted, so the method leaves without touching it
        // again.
        return true;
    }
    // A row whose value is of another type, or that has no value, gives null here; nothing is
    // changed and the result is false.
    auto* colour = dynamic_cast<TGXRGBPropertyValue*>((*row)->GetValue());
    if (colour)
        colour->SetColor(buttonColour);
    return colour != nullptr;
}

bool GridTestHost::Create(int clientWidth, int clientHeight)
{
    const wchar_t* windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                                     ::GetSysColorBrush(COLOR_BTNFACE));
    // The wanted size is that of the client area. The adjusted frame has a negative left and top,
    // so the window's size below is the difference of the edges.
    RECT frame{0, 0, clientWidth, clientHeight};
    ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    if (!CWnd::CreateEx(0, windowClass, L"Tessgrid test host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                        40, 40, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr))
        return false;
    // The band keeps the lowest 64 pixels: a client of 460 by 420 leaves the grid 460 by 356.
    const CRect gridRect(0, 0, clientWidth, clientHeight - kCommentsHeight);
    if (!grid.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, gridRect, this, 1))
        return false;
    // Must come before Fill, which would otherwise get null from Feel for its rows.
    MakeFeels();
    Fill();
    grid.SetFocus();
    return true;
}

void GridTestHost::Fill()
{
    // The face comes from the user's icon title font, but the height is fixed; a negative height
    // means the character height rather than the cell height.
    LOGFONTW face{};
    ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(face), &face, 0);
    face.lfHeight = -16;
    m_font.CreateFontIndirect(face);
    m_bits.set(0);

    // Held until UnlockRefresh at the end, so the two calls must stay paired around the rows being
    // added.
    grid.LockRefresh();
    TGXDeepIterator text = grid.AddRootCategory(1, L"Text", -1);
    TGXDeepIterator name = grid.AddPropertyUnderCategory(text, 10, L"Name", TGXPropertyValue::CSTRING, &m_text, L"The counter's name as the host keeps it.");
    (*name)->SetFeel(Feel(L"edit"));
    grid.AddPropertyUnderCategory(text, 11, L"Wide text", TGXPropertyValue::STLSTRING, &m_wide, L"A standard wide string.");
    grid.AddPropertyUnderCategory(text, 12, L"Initial", TGXPropertyValue::CHAR, &m_char, L"One character.");
    // No variable is bound to this row, so its text is set on the value itself.
    TGXDeepIterator longText = grid.AddPropertyUnderCategory(text, 13, L"Long text", TGXPropertyValue::CSTRING, nullptr,
                                                             L"A value wider than its cell shows in a tooltip.");
    (*longText)->GetValue()->SetStringValue(L"A value far too long for the cell it stands in, shown whole in its tip");
    (*longText)->SetFeel(Feel(L"multilineedit"));

    TGXDeepIterator numbers = grid.AddRootCategory(2, L"Numbers", -1);
    TGXDeepIterator integer = grid.AddPropertyUnderCategory(numbers, 20, L"Integer", TGXPropertyValue::INT, &m_int, L"A signed integer.");
    (*integer)->SetFeel(Feel(L"edit"));
    grid.AddPropertyUnderCategory(numbers, 21, L"Unsigned", TGXPropertyValue::UINT, &m_uint, L"An unsigned integer.");
    grid.AddPropertyUnderCategory(numbers, 22, L"Double", TGXPropertyValue::DOUBLE, &m_double, L"Two decimals.");
    grid.AddPropertyUnderCategory(numbers, 23, L"Float", TGXPropertyValue::FLOAT, &m_float, L"Single precision.");
    TGXDeepIterator small = grid.AddSubCategoryUnderCategory(numbers, 24, L"Small numbers", -1);
    grid.AddPropertyUnderCategory(small, 25, L"Short", TGXPropertyValue::SHORT, &m_short, L"16 bits, signed.");
    grid.AddPropertyUnderCategory(small, 26, L"Unsigned short", TGXPropertyValue::USHORT, &m_ushort, L"16 bits.");

    TGXDeepIterator choices = grid.AddRootCategory(3, L"Choices", -1);
    TGXDeepIterator enabled = grid.AddPropertyUnderCategory(choices, 30, L"Enabled", TGXPropertyValue::BOOL, &m_flag, L"On or off.");
    (*enabled)->SetFeel(Feel(L"checkbox"));
    // m_enum starts at 2, the number paired with "Period".
    TGXDeepIterator mode = grid.AddPropertyUnderCategory(choices, 31, L"Mode", TGXPropertyValue::ENUM, &m_enum, L"One of three modes.");
    (*mode)->GetValue()->AddRestrictedValue(L"Frequency", 1);
    (*mode)->GetValue()->AddRestrictedValue(L"Period", 2);
    (*mode)->GetValue()->AddRestrictedValue(L"Time interval", 3);
    (*mode)->SetFeel(Feel(L"list"));
    TGXDeepIterator bits = grid.AddPropertyUnderCategory(choices, 32, L"Inputs", TGXPropertyValue::BITSET, &m_bits, L"One bit per input.");
    // Four choices share the label "input"; they differ only in the flag whose address they are
    // given.
    for (bool& flag : m_bitFlags)
        (*bits)->GetValue()->AddRestrictedValue(TGXPropertyValue::BOOL, &flag, L"input");
    // Bound to the same m_int as the "Integer" row, so the two rows share one variable.
    TGXDeepIterator gate = grid.AddPropertyUnderCategory(choices, 33, L"Gate", TGXPropertyValue::INT, &m_int, L"A row that can be switched off.");
    (*gate)->SetManuallyDisabled(true, &m_checked);
    grid.AddHotLinkUnderCategory(choices, 34, L"Reset to defaults", L"A link the host acts on.");

    TGXDeepIterator look = grid.AddRootCategory(4, L"Appearance", -1);
    TGXDeepIterator colour = grid.AddPropertyUnderCategory(look, 40, L"Colour", TGXRGBPropertyValue::COLORRGB, &m_colour, L"Shown as a swatch.");
    (*colour)->SetFeel(Feel(L"button"));
    grid.AddPropertyUnderCategory(look, 41, L"Font", TGXFontPropertyValue::FONT, &m_font, L"Face and size.");
    grid.AddPropertyUnderCategory(look, 42, L"Font and colour", TGXFontPropertyValue::FONTCOLOR, &m_font, L"In its colour.");
    // The date and the time row are both bound to m_when, one variable for two rows.
    TGXDeepIterator date = grid.AddPropertyUnderCategory(look, 43, L"Date", TGXDateTimePropertyValue::DATE, &m_when, L"The locale's short date.");
    TGXDeepIterator time = grid.AddPropertyUnderCategory(look, 44, L"Time", TGXDateTimePropertyValue::TIME, &m_when, L"The locale's time.");
    (*date)->SetFeel(Feel(L"datetime"));
    (*time)->SetFeel(Feel(L"datetime"));
    grid.AddPropertyUnderCategory(look, 45, L"Hot key", TGXHotKeyPropertyValue::HOTKEY, &m_hotKey, L"Keys as the layout names them.");
    grid.UnlockRefresh();
}

TGXDeepIterator GridTestHost::Row(const wchar_t* name)
{
    // Walks the rows in the grid's deep order, so the first of several rows with one name wins. An
    // unknown name gives dend(), which a caller must not use as a row.
    for (TGXDeepIterator row = grid.dbegin(); !row.IsEnd(); ++row)
        if ((*row)->GetName() == name)
            return row;
    return grid.dend();
}

void GridTestHost::OnSelectionChanged(TGXDeepIterator row)
{
    // When nothing is selected the row is null and the event reads "select -".
    events.push_back(L"select " + (*row ? (*row)->GetName().str() : std::wstring(L"-")));
    ::InvalidateRect(m_hWnd, CommentsRect(), FALSE);
}

void GridTestHost::OnPropertyExpanded(TGXDeepIterator row, bool expanded)
{
    events.push_back((expanded ? L"open " : L"close ") + (*row)->GetName().str());
}

void GridTestHost::OnEnableItem(TGXDeepIterator row, bool enable, bool manual)
{
    // Only a change made by hand is recorded; others pass silently.
    if (manual)
        events.push_back((enable ? L"enable " : L"disable ") + (*row)->GetName().str());
}

CRect GridTestHost::CommentsRect() const
{
    CRect client;
    GetClientRect(&client);
    client.top = client.bottom - kCommentsHeight;
    return client;
}

void GridTestHost::PaintComments()
{
    // CPaintDC validates the update region, without which WM_PAINT would keep coming. Locals are
    // destroyed in reverse, so the font is deselected before dc goes, and dc goes before target.
    CPaintDC target(m_hWnd);
    const CRect band = CommentsRect();
    CMemDC dc(target, band);
    CGdiSelection font(dc, *grid.GetCtrlFont());
    TGXCustomDrawManager* style = grid.GetCustomDrawManager();
    // The gap takes the top 6 pixels, the background starts right under it, and the text 2 pixels
    // lower still.
    style->DrawCommentsGap(&dc, CRect(band.left, band.top, band.right, band.top + 6));
    CRect rest(band.left, band.top + 6, band.right, band.bottom);
    style->DrawCommentsBackground(&dc, &rest);
    if (*grid.GetSelectedIterItem())
        style->DrawCommentText(&dc, CRect(band.left + 4, band.top + 8, band.right - 4, band.bottom), grid.GetSelectedIterItem());
}

LRESULT GridTestHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        PaintComments();
        return 0;
    case WM_SIZE:
        // CreateEx sends a WM_SIZE before the grid has been created, so the grid's handle is
        // tested first.
        if (grid.m_hWnd)
            grid.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam) - kCommentsHeight);
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
