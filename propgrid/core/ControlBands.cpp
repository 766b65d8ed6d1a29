/*
 * Works out where the buttons, the grid and the comments lie in a client rectangle, and turns
 * mouse messages into a BandsReaction for the caller to carry out. A press on the splitter starts
 * a drag, moves then change the comments height, and the release ends it. Outside a drag, moves
 * keep the two hover flags, from which a press chooses the display mode.
 */
#include "propgrid/core/ControlBands.h"

#include <algorithm>

#include "propgrid/core/GridView.h"

namespace gx {

const CRect ControlBands::kCategorizedButton(3, 2, 26, 24);
const CRect ControlBands::kSortedButton(29, 2, 52, 24);

void ControlBands::ShowButtons(bool show)
{
    m_showButtons = show;
    if (!show)
        m_categorizedHot = m_sortedHot = false;
}

int ControlBands::CommentsBound(const CRect& client) const
{
    // Keeps 25 pixels for the grid, and 28 more for shown buttons: a client 200 high allows
    // comments of 147, or 175 without buttons. In a small client the result can be negative, so
    // callers raise it to the minimum.
    return client.Height() - (m_showButtons ? kButtonsHeight + kCommentsMinimum : kCommentsMinimum);
}

bool ControlBands::SetCommentsHeight(int height, const CRect& client)
{
    height = std::max(height, kCommentsMinimum);
    // The lower bound wins over an upper bound that a small control pushes below it.
    if (client.Height() != 0)
        height = std::max(std::min(height, CommentsBound(client)), kCommentsMinimum);
    // MouseMove passes this result on as relayout, so a drag held at a bound causes no further
    // layout.
    if (height == m_commentsHeight)
        return false;
    m_commentsHeight = height;
    return true;
}

CRect ControlBands::ButtonsRect(const CRect& client) const
{
    return CRect(client.left, client.top, client.right, client.top + kButtonsHeight);
}

CRect ControlBands::GridRect(const CRect& client) const
{
    // With the top at 0, a client 200 high, both bands shown and comments of 40, the grid spans 28
    // .. 160.
    CRect grid = client;
    if (m_showButtons)
        grid.top = kButtonsHeight;
    if (m_showComments)
        grid.bottom -= m_commentsHeight;
    // A small control gives the grid no height rather than a negative one.
    grid.bottom = std::max(grid.bottom, grid.top);
    return grid;
}

CRect ControlBands::CommentsRect(const CRect& client) const
{
    return CRect(client.left, client.bottom - m_commentsHeight, client.right, client.bottom);
}

CRect ControlBands::SplitterRect(const CRect& client) const
{
    const CRect comments = CommentsRect(client);
    // The splitter covers the top six pixels of the comments themselves, so it takes no height
    // from the grid.
    return CRect(comments.left, comments.top, comments.right, comments.top + kSplitterHeight);
}

int ControlBands::HitTest(const CPoint& point, const CRect& client) const
{
    return m_showComments && SplitterRect(client).PtInRect(point) ? kHitCommentsSplitter : kHitNone;
}

BandsReaction ControlBands::ButtonDown(const CPoint& point, const CRect& client)
{
    BandsReaction reaction;
    // The splitter is tested first, so a press there starts a drag even while a button is still
    // marked hot.
    if (HitTest(point, client) == kHitCommentsSplitter) {
        m_dragging = true;
        reaction.capture = true;
        return reaction;
    }
    if (m_showButtons && m_categorizedHot)
        reaction.displayMode = kDisplayCategorized;
    else if (m_showButtons && m_sortedHot)
        reaction.displayMode = kDisplayFlatSorted;
    return reaction;
}

void ControlBands::Hover(bool& hot, const CRect& button, const CPoint& point, BandsReaction& reaction)
{
    const bool inside = button.PtInRect(point);
    if (inside == hot)
        return;
    hot = inside;
    // repaint holds two rectangles, which is enough because a move calls this once for each button
    // on a fresh reaction.
    reaction.repaint[reaction.repaintCount++] = button;
}

BandsReaction ControlBands::MouseMove(const CPoint& point, const CRect& client)
{
    BandsReaction reaction;
    if (m_dragging) {
        // The height is the distance from the bottom edge: bottom 200 and pointer 150 give 50. The
        // inner max keeps the upper limit from falling below the lower one, which std::clamp does
        // not permit.
        const int height = std::clamp(static_cast<int>(client.bottom - point.y), int{kCommentsMinimum},
                                      std::max(CommentsBound(client), int{kCommentsMinimum}));
        reaction.relayout = SetCommentsHeight(height, client);
        return reaction;
    }
    if (!m_showButtons)
        return reaction;
    // Must be read before the Hover calls change the flags, since cancelLeave compares the state
    // before with the state after.
    const bool wasHot = m_categorizedHot || m_sortedHot;
    Hover(m_categorizedHot, kCategorizedButton, point, reaction);
    Hover(m_sortedHot, kSortedButton, point, reaction);
    const bool hot = m_categorizedHot || m_sortedHot;
    // Moving from one button straight onto the other keeps the leave request: only the last frame going
    // cancels it.
    reaction.trackLeave = hot && reaction.repaintCount > 0;
    reaction.cancelLeave = wasHot && !hot;
    return reaction;
}

BandsReaction ControlBands::ButtonUp()
{
    BandsReaction reaction;
    // Read before the flag is cleared, so release is set only when a drag really ends.
    reaction.release = m_dragging;
    m_dragging = false;
    return reaction;
}

BandsReaction ControlBands::MouseLeave()
{
    BandsReaction reaction;
    if (m_categorizedHot)
        reaction.repaint[reaction.repaintCount++] = kCategorizedButton;
    if (m_sortedHot)
        reaction.repaint[reaction.repaintCount++] = kSortedButton;
    m_categorizedHot = m_sortedHot = false;
    return reaction;
}

}
