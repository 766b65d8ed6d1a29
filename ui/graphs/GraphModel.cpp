/*
 * Keeps the visible part of a data series: an x range, the samples first to last inside it, a y
 * range and two cursors, and changes them on zooming, scrolling and mouse input. New x ranges end
 * in ApplyXRange, which lets an optional rule see the range, finds its samples and pulls the
 * cursors back into it. SetXRange only stores values, so ApplyXRange or AutoScale has to follow
 * before the sample indices match. The returned Effect tells the caller what has changed.
 */
#include "ui/graphs/GraphModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/data/IData.h"

namespace graphs {

unsigned GraphModel::Count() const { return m_series ? m_series->GetCount() : 0; }

// Needs a series and an index below Count(); neither is checked here.
double GraphModel::X(unsigned i) const { return m_series->GetX(i); }

unsigned GraphModel::ClampIndex(int64_t i) const
{
    const int64_t last = static_cast<int64_t>(Count()) - 1;
    // The inner max covers an empty series, where last is -1: clamp requires its upper bound not
    // to be below the lower one, and the result is then 0.
    return static_cast<unsigned>(std::clamp<int64_t>(i, 0, std::max<int64_t>(last, 0)));
}

void GraphModel::XRangeFromData()
{
    const unsigned count = Count();
    m_emptyWindow = count == 0;
    if (count == 0) {
        m_state.first = m_state.last = 0;
        return;
    }
    // Signed arithmetic: a range that lies wholly before or after the samples gives first > last.
    int64_t first = m_series->FindX(m_state.xMin);
    int64_t last = std::min(m_series->FindX(m_state.xMax), count - 1);
    // FindX may name a neighbour just outside the range, so each end steps inwards by one. With
    // samples at 0 and 1, a range of 0.4 to 0.6 ends with first 1 and last 0, whichever neighbour
    // was found, and so counts as empty.
    if (X(static_cast<unsigned>(first)) < m_state.xMin)
        ++first;
    if (X(static_cast<unsigned>(last)) > m_state.xMax)
        --last;
    m_emptyWindow = first > last;
    m_state.first = ClampIndex(first);
    // An empty window still names one existing sample, so the indices stay usable; m_emptyWindow
    // alone tells the difference.
    m_state.last = m_emptyWindow ? m_state.first : ClampIndex(last);
    ClampCursors();
}

void GraphModel::AutoScale()
{
    XRangeFromData();
    if (!m_state.autoY)
        return;
    // Also catches a missing series, whose count is 0, before m_series is used below. The y limits
    // are left inverted, so merging them with a real range yields that range.
    if (m_emptyWindow) {
        m_state.yMin = std::numeric_limits<double>::max();
        m_state.yMax = std::numeric_limits<double>::lowest();
        return;
    }
    // The whole series: its kept bounds answer without a scan (unless they were never computed).
    const bool whole = m_state.first == 0 && m_state.last + 1 == Count();
    if (whole && m_series->GetYMin() <= m_series->GetYMax()) {
        m_state.yMin = m_series->GetYMin();
        m_state.yMax = m_series->GetYMax();
        return;
    }
    m_series->GetYRange(m_state.first, m_state.last, &m_state.yMin, &m_state.yMax);
}

// Brings each cursor back to its own edge of the window and then enforces left < right. In a
// window holding only sample 5, right becomes 6; if the series ends at 5, the pair becomes 4 and
// 5. With a single sample right stays at 1, off the series, which is why HitCursor and
// ZoomToCursors compare with Count().
void GraphModel::ClampCursors()
{
    const unsigned first = m_state.first;
    const unsigned last = m_state.last;
    if (m_left < first || m_left > last)
        m_left = first;
    if (m_right < first || m_right > last)
        m_right = last;
    if (m_right <= m_left) {
        m_right = m_left + 1;
        if (m_left >= m_right)
            m_left = m_right - 1;
    }
    // Both cursors stay on samples: the right one may pass last by one, never the end of the series.
    const unsigned count = Count();
    if (count >= 2 && m_right >= count) {
        m_right = count - 1;
        m_left = std::min(m_left, m_right - 1);
    }
}

Effect GraphModel::ApplyXRange()
{
    if (!m_series)
        return Effect::None;
    // Runs before the sample search, so that the search sees the range as the rule leaves it. The
    // flag tells the rule whether the range comes from a zoom box.
    if (m_rangeRule)
        m_rangeRule(m_state, m_applyingZoomBox);
    XRangeFromData();
    // XRangeFromData steps back by one sample at most; this drops further ones beyond xMax but
    // keeps at least two in the window. The cursors are clamped again because last may have moved.
    while (Count() > 0 && m_state.last > m_state.first + 1 && X(m_state.last) > m_state.xMax)
        --m_state.last;
    ClampCursors();
    return Effect::RangeChanged;
}

// Uses the same inward steps as XRangeFromData but changes no state, so a zoom can test a range
// before taking it.
unsigned GraphModel::CountSamplesInRange(double x0, double x1) const
{
    const unsigned count = Count();
    if (count == 0)
        return 0;
    int64_t a = m_series->FindX(x0);
    int64_t b = std::min(m_series->FindX(x1), count - 1);
    if (X(static_cast<unsigned>(a)) < x0)
        ++a;
    if (X(static_cast<unsigned>(b)) > x1)
        --b;
    return b >= a ? static_cast<unsigned>(b - a + 1) : 0;
}

void GraphModel::SetXRange(bool autoX, double min, double max)
{
    m_state.autoX = autoX;
    // An inverted, infinite or NaN range is ignored and the old one kept, although the auto flag
    // above has already been stored. Equal ends are accepted.
    if (max >= min && std::isfinite(min) && std::isfinite(max)) {
        m_state.xMin = min;
        m_state.xMax = max;
    }
}

void GraphModel::SetYRange(bool autoY, double min, double max)
{
    m_state.autoY = autoY;
    if (max >= min && std::isfinite(min) && std::isfinite(max)) {
        m_state.yMin = min;
        m_state.yMax = max;
    }
}

Effect GraphModel::SetCursors(unsigned left, unsigned right)
{
    m_left = left;
    m_right = right;
    ClampCursors();
    return Effect::Repaint;
}

Effect GraphModel::ShowRange(double min, double max)
{
    m_state.xMin = min;
    m_state.xMax = max;
    return ApplyXRange();
}

// The factor is the share of the span that remains: 0.5 on 0 to 100 gives a margin of 25 and shows
// 25 to 75.
Effect GraphModel::ZoomIn(double factor)
{
    if (!ZoomAllowed())
        return Effect::None;
    const double margin = (m_state.xMax - m_state.xMin) * (1 - factor) * 0.5;
    const double min = m_state.xMin + margin;
    const double max = m_state.xMax - margin;
    // Written as a negation so that a NaN is refused along with an inverted range.
    if (!(min <= max) || CountSamplesInRange(min, max) < 2)
        return Effect::None;  // a zoom never shows fewer than two samples
    return ShowRange(min, max);
}

Effect GraphModel::ZoomOut(double factor)
{
    if (!ZoomAllowed() || !(factor > 0))
        return Effect::None;
    // span x (1 - f) / 2f is the margin that ZoomIn(f) took away, exactly where the arithmetic allows it.
    const double span = m_state.xMax - m_state.xMin;
    // Undoes the example of ZoomIn: span 50 and factor 0.5 give a margin of 25, leading from 25 to
    // 75 back to 0 to 100.
    const double margin = span * (1 - factor) / (2 * factor);
    const double x0 = X(0);
    const double xN = X(Count() - 1);
    // Each side grows only as far as the data reach. If the window already extends past an end,
    // the difference is negative and pulls it back to that end.
    double min = m_state.xMin - std::min(margin, m_state.xMin - x0);
    double max = m_state.xMax + std::min(margin, xN - m_state.xMax);
    // An end within a billionth of the width is set exactly on the data, as a rounding error just
    // inside would drop the outermost sample.
    const double snap = (max - min) * 1e-9;
    if (min - x0 <= snap)
        min = x0;
    if (xN - max <= snap)
        max = xN;
    return ShowRange(min, max);
}

Effect GraphModel::ZoomToCursors()
{
    if (!ZoomAllowed() || m_right >= Count())
        return Effect::None;
    return ShowRange(X(m_left), X(m_right));
}

Effect GraphModel::ZoomFull()
{
    if (!ZoomAllowed(1))
        return Effect::None;
    return ShowRange(m_series->GetXMin(), m_series->GetXMax());
}

Effect GraphModel::MoveRightCursor(unsigned step, bool forward)
{
    if (!Usable())
        return Effect::None;
    const unsigned count = Count();
    // A backward step past 0 wraps to a huge unsigned number, which the next test catches: 3 - 5
    // lands far above count, and the cursor goes next to the left one.
    m_right = forward ? m_right + step : m_right - step;
    if (m_right >= count || m_right <= m_left)
        m_right = forward ? count - 1 : m_left + 1;
    // Past the window, a fixed range holds the cursor at last, while an automatic one scrolls:
    // with samples 10 to 20 shown, a cursor at 25 moves the window to 15 to 25.
    if (m_right > m_state.last) {
        if (!m_state.autoX) {
            m_right = m_state.last;
            ClampCursors();
            return Effect::Repaint;
        }
        // The window scrolls so that it ends at the cursor, keeping its number of samples.
        m_state.xMin = X(std::min(m_state.first + m_right - m_state.last, count - 1));
        m_state.xMax = X(std::min(m_right, count - 1));
        return ApplyXRange();
    }
    ClampCursors();
    return Effect::Repaint;
}

Effect GraphModel::MoveLeftCursor(unsigned step, bool forward)
{
    if (!Usable())
        return Effect::None;
    m_left = forward ? m_left + step : m_left - step;
    if (m_left >= m_right)
        m_left = forward ? m_right - 1 : 0;  // a step past the start gives 0
    // Only the start needs a test: m_left stays below m_right, which ClampCursors lets pass last
    // by one at most.
    if (m_left < m_state.first) {
        if (!m_state.autoX) {
            m_left = m_state.first;
            return Effect::Repaint;
        }
        // The window scrolls so that it starts at the cursor.
        m_state.xMin = X(m_left);
        // Samples 10 to 20 with the cursor at 7 become 7 to 17, cut off at the end of the series.
        m_state.xMax = X(std::min(m_state.last - m_state.first + m_left, Count() - 1));
        return ApplyXRange();
    }
    return Effect::Repaint;
}

ScrollBarState GraphModel::ScrollBar() const
{
    const unsigned count = Count();
    ScrollBarState bar;
    bar.visible = count > 0 && !m_live && m_state.autoX && (m_state.first > 0 || m_state.last < count - 1);
    if (bar.visible) {
        bar.max = count - 1;
        // The page is last - first, one less than the samples shown, matching the way Scroll adds
        // a page to first.
        bar.page = m_state.last - m_state.first;
        bar.position = m_state.first;
    }
    return bar;
}

Effect GraphModel::Scroll(ScrollCode code, unsigned trackPosition, unsigned page)
{
    if (!Usable(1) || !m_state.autoX)
        return Effect::None;
    const unsigned count = Count();
    const double x0 = X(0);
    const double xN = X(count - 1);
    const double width = m_state.xMax - m_state.xMin;
    // Keeps count - 1 - page in the PageRight case from wrapping below 0.
    page = std::min(page, count - 1);
    auto showIndices = [&](unsigned first, unsigned last) {
        m_state.xMin = X(first);
        m_state.xMax = X(std::min(last, count - 1));
    };
    // Line steps speed up while the button is held: with a mean sample spacing of 2 the window
    // moves by 2, then 4, then 6, never further than the room left. EndScroll sets the step to 0,
    // so the next press starts slowly again.
    auto lineStep = [&](double room) {
        if (m_lineStep == 0) {
            const unsigned samples = m_state.last - m_state.first;
            m_lineSpacing = samples > 0 ? width / samples : width;
            m_lineStep = m_lineSpacing;
        }
        m_lineStep = std::min(m_lineStep, std::max(room, 0.0));
        const double step = m_lineStep;
        m_lineStep += m_lineSpacing;
        return step;
    };
    switch (code) {
    case ScrollCode::LineLeft: {
        const double step = lineStep(m_state.xMin - x0);
        m_state.xMin -= step;
        m_state.xMax -= step;
        break;
    }
    case ScrollCode::LineRight: {
        const double step = lineStep(xN - m_state.xMax);
        m_state.xMin += step;
        m_state.xMax += step;
        break;
    }
    case ScrollCode::PageLeft: {
        const unsigned first = m_state.first > page ? m_state.first - page : 0;
        showIndices(first, first + page);
        break;
    }
    case ScrollCode::PageRight:
        if (m_state.last < count - 1) {
            // The limit keeps the last page full: with 100 samples and page 30, going right from
            // 65 shows 69 to 99.
            const unsigned first = std::min(m_state.first + page, count - 1 - page);
            showIndices(first, first + page);
        }
        break;
    case ScrollCode::Thumb:
        // Summed in 64 bits, because a large track position plus last could wrap in 32.
        m_state.xMax = X(static_cast<unsigned>(
            std::min<uint64_t>(uint64_t{trackPosition} + m_state.last - m_state.first, count - 1)));
        m_state.xMin = X(std::min(trackPosition, count - 1));
        break;
    case ScrollCode::LeftEdge:
        m_state.xMin = x0;
        m_state.xMax = x0 + width;
        break;
    case ScrollCode::RightEdge:
        m_state.xMax = xN;
        m_state.xMin = xN - width;
        break;
    case ScrollCode::EndScroll:
        m_lineStep = 0;
        break;
    }
    return ApplyXRange();
}

bool GraphModel::HitCursor(const PlotFrame& frame, int cursorSize, Point point, unsigned sample) const
{
    if (sample >= Count())
        return false;
    const int px = frame.X(X(sample));
    const int py = frame.Y(m_series->GetY(sample));
    // The target is a square around the sample: size 9 accepts up to 4 pixels each way.
    const int half = cursorSize / 2;
    return std::abs(px - point.x) <= half && std::abs(py - point.y) <= half;
}

void GraphModel::ButtonDown(const PlotFrame& frame, int cursorSize, Point point)
{
    if (!Usable(1))
        return;
    // The left cursor is tried first, so it wins where the two markers overlap.
    if (HitCursor(frame, cursorSize, point, m_left)) {
        m_mode = MouseDragLeft;
    } else if (HitCursor(frame, cursorSize, point, m_right)) {
        m_mode = MouseDragRight;
    } else if (frame.Contains(point.x, point.y)) {
        m_mode = MouseZoomBox;
        m_boxStart = m_boxEnd = point;
    }
}

// Dragging onto or past the other cursor swaps their roles, so left < right holds throughout: with
// cursors at 3 and 8, dragging left to 10 gives 7 and 10. DragRight mirrors this.
void GraphModel::DragLeft(unsigned i)
{
    i = std::clamp(i, m_state.first, m_state.last);
    if (i >= m_right) {
        m_left = m_right - 1;
        m_right = i;
        m_mode = MouseDragRight;  // the dragged marker is now the right cursor
    } else {
        m_left = i;
    }
}

void GraphModel::DragRight(unsigned i)
{
    i = std::clamp(i, m_state.first, m_state.last);
    if (i <= m_left) {
        m_right = m_left + 1;
        m_left = i;
        m_mode = MouseDragLeft;
    } else {
        m_right = i;
    }
}

GraphModel::MoveResult GraphModel::MouseMove(const PlotFrame& frame, int cursorSize, Point point, bool pictureReady)
{
    MoveResult result;
    if (!Usable(1))
        return result;
    if (m_mode == MouseZoomBox && m_state.autoX) {
        // Saved before the corner moves, so the caller gets the old outline along with the new
        // one.
        result.previousBoxEnd = m_boxEnd;
        // The corner is held inside the frame; the inner max keeps the bounds in order for a frame
        // too narrow to have an inside.
        m_boxEnd.x = std::clamp(point.x, frame.left + 1, std::max(frame.left + 1, frame.right));
        m_boxEnd.y = std::clamp(point.y, frame.top + 1, std::max(frame.top + 1, frame.bottom));
        result.zoomBoxMoved = true;
    } else if (m_mode == MouseDragLeft || m_mode == MouseDragRight) {
        const unsigned i = m_series->FindX(frame.xAxis.PixelToValue(point.x - frame.left));
        if (m_mode == MouseDragLeft)
            DragLeft(i);
        else
            DragRight(i);
        result.effect = Effect::CursorMoved;
    } else {
        result.onCursor = Count() > 1 && pictureReady &&
                          (HitCursor(frame, cursorSize, point, m_left) || HitCursor(frame, cursorSize, point, m_right));
    }
    return result;
}

Effect GraphModel::ButtonUp(const PlotFrame& frame)
{
    const int mode = m_mode;
    // Cleared before the first return, so no path leaves a drag running after the button is up.
    m_mode = MouseIdle;
    if (!Usable(1) || mode != MouseZoomBox)
        return Effect::None;
    if (m_boxStart.x == m_boxEnd.x || !m_state.autoX)
        return Effect::Repaint;  // a click sets no range; the repaint removes any outline
    // The box may have been drawn in either direction. Only its x extent is used; the y range is
    // not zoomed.
    const int boxLeft = std::min(m_boxStart.x, m_boxEnd.x);
    const int boxRight = std::max(m_boxStart.x, m_boxEnd.x);
    const double x0 = frame.xAxis.PixelToValue(boxLeft - frame.left);
    const double x1 = frame.xAxis.PixelToValue(boxRight - frame.left);
    if (CountSamplesInRange(x0, x1) < 2)
        return Effect::Repaint;  // removes the outline
    // Set only around ShowRange, so that the range rule sees it for this one change and not for
    // later ones.
    m_applyingZoomBox = true;
    const Effect effect = ShowRange(x0, x1);
    m_applyingZoomBox = false;
    return effect;
}

}
