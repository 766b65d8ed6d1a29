#pragma once
// What every in-place editor shares: the row it edits (forgotten when the grid says the row is gone), the grid
// it stands on, the kind that decides which keys it takes, and the messages it sends about its row.
#include <utility>
#include <vector>

#include "framework/win32/GdiDC.h"
#include "framework/win32/GdiObjects.h"
#include "framework/win32/Wnd.h"
#include "propgrid/core/GridKeys.h"
#include "propgrid/core/Iterators.h"

class TGXGridWnd;
class TGXInPlaceEditCtrl;
class TGXPropertyValue;

namespace tgx {
// The background the editors and their controls take: the grid's colour, the window colour without a grid.
COLORREF GridBackgroundColour(TGXGridWnd* grid);

// The brush a control answers its colour message with, in the grid's background colour; it is made again only
// when that colour changed.
class GridBackgroundBrush {
public:
    // Gives dc the grid's background colour and returns the brush of it.
    HBRUSH Answer(HDC dc, TGXGridWnd* grid);

private:
    CBrush m_brush;
    COLORREF m_colour = CLR_INVALID;
};
}

class TGX_API TGXInPlaceCtrl {
public:
    explicit TGXInPlaceCtrl(gx::EditorKind kind) : m_kind(kind) {}
    virtual ~TGXInPlaceCtrl() = default;

    virtual void SetOwnerItem(const TGXDeepIterator& row) { m_row = row; }
    const TGXDeepIterator& GetOwnerItem() const { return m_row; }
    void SetGrid(TGXGridWnd* grid) { m_grid = grid; }
    gx::EditorKind Kind() const { return m_kind; }
    // The editor object behind a window, null for any other window.
    static TGXInPlaceCtrl* FromWindow(HWND window);
    // Shows the row's value again, as it is now; HandleCommonMessage calls it when the grid says the value
    // changed behind the editor.
    virtual void LoadFromValue() = 0;

protected:
    // An editor's font (the default one when null) selected into a DC for the life of the object.
    class FontIn {
    public:
        FontIn(HDC dc, HFONT font)
            : m_dc(dc), m_old(::SelectObject(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT))) {}
        ~FontIn() { ::SelectObject(m_dc, m_old); }
        FontIn(const FontIn&) = delete;
        FontIn& operator=(const FontIn&) = delete;

    private:
        HDC m_dc;
        HGDIOBJ m_old;
    };

    // The painting of an editor that draws itself, for the life of the object: off screen over its client area,
    // its font selected, the grid's background laid first (reaching below pixels under the client area, for an
    // editor that stands short of its cell).
    class Canvas {
    public:
        Canvas(const TGXInPlaceCtrl& editor, HWND window, HFONT font, int below = 0);
        CDC& Dc() { return m_dc; }
        const CRect& Client() const { return m_client; }

    private:
        CPaintDC m_target;
        CRect m_client;
        CMemDC m_dc;
        FontIn m_font;
    };

    TGXPropertyValue* Value() const;
    // Sends a message that names the row to the window (the parent); the row's address is believed only while
    // the send lasts. False when the row went while the message was handled.
    bool SendRowMessage(HWND to, UINT message, LPARAM lParam);
    // Answers the messages every editor knows (the value changed, the row went, a key wanted, the dialog code);
    // true when message was one of them.
    bool HandleCommonMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Whether window belongs to the grid's family: the grid itself, or a window whose owner (or parent) it is.
    static bool InFamilyOf(HWND grid, HWND window);
    COLORREF BackgroundColour() const;
    // Focus gained with no window known to have had it before: the grid is told, which then shows this editor.
    static void TellFocusGained(HWND editor, WPARAM previous);
    // Tab: the parent moves the focus on (back with Shift).
    static void TabOn(HWND editor);
    static bool IsEditCommand(WPARAM wParam);
    // Removes the character messages that the key just pressed leaves queued for window.
    static void DropQueuedCharacters(HWND window);
    // Enter and Escape before they are dispatched: the focus goes back to the parent; true when msg was one.
    static bool HandBackOnEnterOrEscape(HWND editor, const MSG* msg);
    // The brush a control of the editor paints its background with: the grid's background colour.
    HBRUSH BackgroundBrush(HDC dc, tgx::GridBackgroundBrush& brush) const { return brush.Answer(dc, m_grid); }
    // The text height of font (the default one when null) as window draws it.
    static int TextHeight(HWND window, HFONT font);
    // Begin-edit for the row, once in a focus period; false when the row went while it was told.
    bool BeginOnce(HWND editor, bool& begun);
    // What an editor with an edit box of its own does with the box's messages: a change is passed on with the
    // editor's row (lParam -1) and the box shows the value's text again, begin-edit is passed on once, a loss of
    // the focus is passed on, a gain of it is posted as the editor's own. True when message was one of them.
    bool PassOnFromInnerEdit(HWND editor, TGXInPlaceEditCtrl& edit, UINT message, WPARAM wParam, LPARAM lParam,
                             bool& begun);
    // Tells the parent a message about the row once the messages waiting now are served (when the focus has
    // settled); nothing is told of a row that goes meanwhile. HandleCommonMessage does the telling.
    void TellLater(HWND editor, UINT message);

    // Whether the focus going to window `to` leaves the editor: neither the editor nor one of its parts, nor a
    // window of the grid's family.
    static bool FocusLeaves(HWND editor, HWND to);
    // The grid is told the editor lost the focus, when the focus left it (as FocusLeaves); true when told.
    static bool TellFocusLost(HWND editor, HWND to);

    // Fills area of dc with the grid's background colour.
    void PaintBackground(HDC dc, const RECT& area) const;
    // What an editor that paints itself (with an edit box of its own, or edit null) answers alike: no background
    // erase, the font kept in font and handed to the box, no beep for a character, the edit commands handed to
    // the box. True when message was one of them.
    static bool HandlePaintedMessage(UINT message, WPARAM wParam, LPARAM lParam, HFONT& font,
                                     TGXInPlaceEditCtrl* edit, LRESULT& result);
    // Places an editor's own edit box at its left, width wide, its text level with the text of a cell cy high.
    static void PlaceInnerEdit(TGXInPlaceEditCtrl& edit, HFONT font, int width, int cy);
    // Whether an edit box width wide leaves room for text between its margins.
    static bool RoomForText(TGXInPlaceEditCtrl& edit, int width);
    // The editor's own edit box takes the focus, its whole text selected.
    static void FocusInnerEdit(TGXInPlaceEditCtrl& edit);
    // A key pressed on the editor itself starts the typing in its edit box (Enter only gives the box the focus).
    static void StartTypingIn(TGXInPlaceEditCtrl& edit, WPARAM key, LPARAM lParam);
    // A key the grid hands on as typed (typed 1) goes on into the edit box; Tab and Enter only move the focus.
    static void HandTypedKeyOn(TGXInPlaceEditCtrl& edit, WPARAM key, LPARAM typed);

    // The release of the mouse over an editor whose own button was pressed (the mouse captured): the button is let
    // go and repainted; true when it was pressed and the release is over it.
    static bool ReleaseButton(CWnd& editor, bool& pressed, bool over);
    // The capture went elsewhere: a pressed button is let go, unless an action of the row (a dialog it opened)
    // took the capture. Answers the message.
    LRESULT OnButtonCaptureChanged(CWnd& editor, bool& pressed);

    // A platform field over the cell (the hot-key field, the date picker) is drawn flat: the frame is worked
    // out again without the client edge, with the inset of HandleFieldMessage.
    static void FlattenField(CWnd& field);
    // What such a field answers alike: its client area starts level with the cell's text, the inset painted in
    // the grid's background; a focus gained is told; Tab moves on. True when message was one of them.
    bool HandleFieldMessage(CWnd& field, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    TGXDeepIterator m_row;
    TGXGridWnd* m_grid = nullptr;

private:
    void TellWaiting(HWND editor);
    void PaintFieldInset(CWnd& field) const;

    gx::EditorKind m_kind;
    std::vector<std::pair<UINT, TGXDeepIterator>> m_toTell;
};
