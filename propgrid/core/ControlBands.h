#pragma once
// The two bands of the property-grid control around its grid: the mode buttons above it and the comments below
// it, with the splitter at the top edge of the comments that the user drags. Here stand their rectangles, the
// comments height with its bounds, and what a press, a move, a release or the pointer leaving the control
// window does to the drag and to the hover frames of the buttons; the control window carries the answers out.
#include "framework/win32/GdiGeometry.h"
#include "propgrid/TgxApi.h"

namespace gx {

constexpr int kHitCommentsSplitter = 25;

// What the control window must do after a mouse message.
struct BandsReaction {
    bool capture = false;        // take the mouse: a splitter drag started
    bool release = false;        // give the mouse back: the drag ended
    bool relayout = false;       // the comments height changed: move the grid, repaint the bands
    bool trackLeave = false;     // ask to be told when the pointer leaves the window
    bool cancelLeave = false;    // no button is hovered any more: that request is no longer needed
    CRect repaint[2];            // button rectangles whose hover frame changed
    int repaintCount = 0;
    int displayMode = 0;         // a mode button was pressed: this display mode, else 0
};

class TGX_API ControlBands {
public:
    static constexpr int kButtonsHeight = 28;
    static constexpr int kSplitterHeight = 6;
    static constexpr int kCommentsMinimum = 25;
    static const CRect kCategorizedButton;
    static const CRect kSortedButton;

    void ShowComments(bool show) { m_showComments = show; }
    bool ShowsComments() const { return m_showComments; }
    // Hiding the buttons drops their hover frames.
    void ShowButtons(bool show);
    bool ShowsButtons() const { return m_showButtons; }
    int CommentsHeight() const { return m_commentsHeight; }
    // Stores height, at least the minimum and, with a client area of some height, at most what leaves the
    // grid room; true when the stored height changed.
    bool SetCommentsHeight(int height, const CRect& client);

    CRect ButtonsRect(const CRect& client) const;
    CRect GridRect(const CRect& client) const;
    CRect CommentsRect(const CRect& client) const;
    CRect SplitterRect(const CRect& client) const;
    // kHitCommentsSplitter over the splitter of shown comments, else kHitNone.
    int HitTest(const CPoint& point, const CRect& client) const;

    // The mode buttons act on the button under the pointer as the last move saw it, not on the press point.
    BandsReaction ButtonDown(const CPoint& point, const CRect& client);
    BandsReaction MouseMove(const CPoint& point, const CRect& client);
    BandsReaction ButtonUp();
    BandsReaction MouseLeave();

    bool Dragging() const { return m_dragging; }
    bool CategorizedHovered() const { return m_categorizedHot; }
    bool SortedHovered() const { return m_sortedHot; }

private:
    int CommentsBound(const CRect& client) const;
    void Hover(bool& hot, const CRect& button, const CPoint& point, BandsReaction& reaction);

    bool m_showComments = false;
    bool m_showButtons = false;
    int m_commentsHeight = 40;
    bool m_dragging = false;
    bool m_categorizedHot = false;
    bool m_sortedHot = false;
};

}
