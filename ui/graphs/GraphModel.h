#pragma once
// What a graph window knows and decides without any window: the current view state, the two cursors, the
// mouse mode and the first series, and every operation on them (autoscale, zoom, cursor moves, scrolling,
// mouse drags). Each operation says what the window must do next (repaint, or apply the changed range:
// render again and tell the view). Runs on the user-interface thread only.
//
// Operations on a missing or too short series (fewer than two samples; one for ZoomFull) do nothing, and so
// do zooms, cursor keys, the mouse and scrolling while a capture runs into the series (the series may move
// in memory then).
#include <cstdint>
#include <functional>

#include "ui/graphs/GraphViewState.h"
#include "ui/graphs/PlotFrame.h"

class IData;

namespace graphs {

enum class Effect {
    None,
    Repaint,       // only the cursors moved on the picture
    CursorMoved,   // repaint and tell the view that a cursor moved (while dragging)
    RangeChanged,  // the visible range changed: render again and tell the view
};

enum MouseMode : int { MouseZoomBox = 0, MouseDragLeft = 1, MouseDragRight = 2, MouseIdle = 3 };

enum class ScrollCode { LineLeft, LineRight, PageLeft, PageRight, Thumb, LeftEdge, RightEdge, EndScroll };

struct ScrollBarState {
    bool visible = false;
    unsigned max = 0;
    unsigned page = 0;
    unsigned position = 0;
};

struct Point {
    int x = 0;
    int y = 0;
};

class GraphModel {
public:
    void SetData(IData* series) { m_series = series; }
    IData* Data() const { return m_series; }
    unsigned Count() const;

    CGraphViewState& State() { return m_state; }
    const CGraphViewState& State() const { return m_state; }
    unsigned LeftCursor() const { return m_left; }
    unsigned RightCursor() const { return m_right; }
    void SetLive(bool live) { m_live = live; }
    bool IsLive() const { return m_live; }

    // first and last from the x range (first > last when no sample lies inside), then ClampCursors.
    void XRangeFromData();
    // XRangeFromData, and with autoY the y range of the visible samples (the series' own bounds when all of
    // it is visible).
    void AutoScale();
    void ClampCursors();
    Effect ApplyXRange();
    unsigned CountSamplesInRange(double x0, double x1) const;

    // Shows [min, max] (ApplyXRange).
    Effect ShowRange(double min, double max);
    // A rule that every change of the x range passes before it is applied (a graph that keeps its range a
    // fixed number of divisions wide); fromZoomBox tells that a zoom box set the range.
    using RangeRule = std::function<void(CGraphViewState& state, bool fromZoomBox)>;
    void SetRangeRule(RangeRule rule) { m_rangeRule = std::move(rule); }
    // Whether zooms may act: a series of at least minimum samples, no capture running, autoX.
    bool ZoomAllowed(unsigned minimum = 2) const { return Usable(minimum) && m_state.autoX; }
    double X(unsigned i) const;

    // The flag is stored; the range only when max >= min (both finite).
    void SetXRange(bool autoX, double min, double max);
    void SetYRange(bool autoY, double min, double max);
    Effect SetCursors(unsigned left, unsigned right);

    Effect ZoomIn(double factor);
    Effect ZoomOut(double factor);
    Effect ZoomToCursors();
    Effect ZoomFull();
    Effect MoveLeftCursor(unsigned step, bool forward);
    Effect MoveRightCursor(unsigned step, bool forward);

    ScrollBarState ScrollBar() const;
    // trackPosition and page as the scroll bar has them.
    Effect Scroll(ScrollCode code, unsigned trackPosition, unsigned page);

    // Mouse, in the window's client coordinates, with the frame of the picture on screen; cursorSize is the
    // marker size in pixels (3 mm).
    bool HitCursor(const PlotFrame& frame, int cursorSize, Point point, unsigned sample) const;
    void ButtonDown(const PlotFrame& frame, int cursorSize, Point point);
    // The zoom box's new corner is ZoomBoxEnd(); onCursor tells whether the pointer is over a cursor.
    struct MoveResult {
        Effect effect = Effect::None;
        bool zoomBoxMoved = false;  // erase the box to previousBoxEnd, draw the one to ZoomBoxEnd()
        Point previousBoxEnd;
        bool onCursor = false;
    };
    MoveResult MouseMove(const PlotFrame& frame, int cursorSize, Point point, bool pictureReady);
    Effect ButtonUp(const PlotFrame& frame);
    int Mode() const { return m_mode; }
    Point ZoomBoxStart() const { return m_boxStart; }
    Point ZoomBoxEnd() const { return m_boxEnd; }

private:
    bool Usable(unsigned minimum = 2) const { return m_series && !m_live && Count() >= minimum; }
    unsigned ClampIndex(int64_t i) const;
    void DragLeft(unsigned i);
    void DragRight(unsigned i);

    IData* m_series = nullptr;
    CGraphViewState m_state;
    unsigned m_left = 0;
    unsigned m_right = 0;
    bool m_live = false;
    bool m_emptyWindow = false;  // no sample lies inside the x range
    bool m_applyingZoomBox = false;
    RangeRule m_rangeRule;
    int m_mode = MouseIdle;
    Point m_boxStart;
    Point m_boxEnd;
    // A run of line scrolls starts with the mean spacing of the visible samples and speeds up by it at every
    // step; the end of the scroll ends the run.
    double m_lineSpacing = 0;
    double m_lineStep = 0;
};

}
