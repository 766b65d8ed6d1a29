#pragma once
// The graph window: a child window of a document's view that shows the document's series as a graph with
// axes, labels, grid, title, sample count and two cursors.
//
// It never draws the series on the user-interface thread. Update autoscales the current state and hands a
// copy of it to the window's render thread, which reads the document under its read lock, draws into an
// off-screen bitmap of its own, copies the finished picture to the shown one and posts "ready"; the paint
// handler only copies the shown picture and draws the cursors over it. Requests coalesce and a newer one
// cancels a pass under way (RenderWorker). The render thread ends before the window is destroyed.
//
// Capture and calculation threads tell the window of new samples only through PostDataChanged, which posts;
// everything else runs on the user-interface thread.
#include <atomic>
#include <memory>
#include <mutex>

#include "framework/win32/GdiDC.h"
#include "framework/win32/GdiObjects.h"
#include "framework/win32/Wnd.h"
#include "ui/graphs/GraphModel.h"
#include "ui/graphs/GraphStyle.h"
#include "ui/graphs/PlotFrame.h"
#include "ui/graphs/RenderWorker.h"

class IDoc;

namespace graphs {
class GraphPainter;
}

// Notification codes sent to the parent (WM_NOTIFY with the window's control id).
enum GraphNotification : UINT { GraphRangeChanged = 0, GraphCursorMoved = 2 };

class CGraphWnd : public CWnd {
public:
    CGraphWnd();
    ~CGraphWnd() override;

    virtual bool CreateGraph(const wchar_t* name, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetDocument(IDoc* document) { m_document = document; }
    IDoc* GetDocument() const { return m_document; }

    // Autoscales and asks for a new picture; with at most one sample in the first series, shows a message.
    virtual void Update();
    // Asks for a picture that only adds the samples from fromSample on, when the window's size and the y
    // axis can stay as they are; otherwise for a full one.
    virtual void CheckSize(unsigned fromSample);
    // Any thread: samples from fromSample on were added (0: the data were replaced). Only posts; the window
    // takes it up on the user-interface thread.
    void PostDataChanged(unsigned fromSample);

    virtual void PaintGraph(CDC* dc);
    // Draws the graph and its cursors into rect of a printer or preview surface.
    virtual void Print(CDC* dc, const CRect& rect);

    virtual void SetFrozen(bool frozen) { m_frozen = frozen; }
    virtual unsigned GetFirstVisibleIndex() const { return m_model.State().first; }
    virtual unsigned GetLastVisibleIndex() const { return m_model.State().last; }
    virtual double GetXMin() const { return m_model.State().xMin; }
    virtual double GetXMax() const { return m_model.State().xMax; }
    virtual void SetXRange(bool autoX, double min, double max) { m_model.SetXRange(autoX, min, max); }
    virtual void SetYRange(bool autoY, double min, double max) { m_model.SetYRange(autoY, min, max); }
    virtual void ZoomIn(double factor) { Apply(m_model.ZoomIn(factor)); }
    virtual void ZoomOut(double factor) { Apply(m_model.ZoomOut(factor)); }
    virtual void ZoomToCursors() { Apply(m_model.ZoomToCursors()); }
    virtual void ZoomFull() { Apply(m_model.ZoomFull()); }
    virtual void MoveRightCursor(unsigned step, bool forward) { Apply(m_model.MoveRightCursor(step, forward)); }
    virtual void MoveLeftCursor(unsigned step, bool forward) { Apply(m_model.MoveLeftCursor(step, forward)); }
    virtual void SetCursors(unsigned left, unsigned right) { Apply(m_model.SetCursors(left, right)); }
    virtual unsigned GetLeftCursor() const { return m_model.LeftCursor(); }
    virtual unsigned GetRightCursor() const { return m_model.RightCursor(); }
    virtual void SetLive(bool live) { m_model.SetLive(live); }
    virtual void ShowCursors(bool show) { m_showCursors = show; }
    virtual void GetViewState(CGraphViewState& out) const;
    virtual void SetViewState(const CGraphViewState& state);
    virtual void SetAxisTypes(int xType, int yType);

    bool IsPictureReady() const { return m_pictureReady; }
    // The frame of the picture on screen: where each sample is shown.
    graphs::PlotFrame ShownFrame() const;
    const graphs::GraphModel& Model() const { return m_model; }
    uint64_t CompletedPasses() const { return m_worker ? m_worker->CompletedPasses() : 0; }

protected:
    // The drawing of this kind of graph on a surface; called on the render thread as well, so it reads only
    // what is safe there.
    virtual std::unique_ptr<graphs::GraphPainter> MakePainter(CDC& dc, const GraphStyle& style) const;
    graphs::GraphModel& MutableModel() { return m_model; }
    // Ends the render thread (the window's destroy message does it too). A class that replaces MakePainter
    // calls it from its destructor, so that no pass runs while the object is taken apart.
    void StopRendering();
    // Does what an operation's result asks: repaint, or render the changed range and tell the view.
    void Apply(graphs::Effect effect);

    int OnCreate(LPCREATESTRUCTW cs);
    void OnDestroy();
    void OnPaint();
    bool OnEraseBkgnd(CDC*) { return false; }
    void OnSize(UINT type, int width, int height);
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);
    void OnRButtonDown(UINT flags, POINT point);
    void OnHScroll(UINT code, UINT position, CWnd* scrollBar);
    LRESULT OnPictureReady(WPARAM epoch, LPARAM);
    LRESULT OnDataChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void RequestRender(const CGraphViewState& state);
    bool RenderPass(const graphs::RenderRequest& request);
    void UpdateScrollBar();
    void UpdateZoomBox(graphs::Point from, graphs::Point to);
    void NotifyParent(UINT code);
    bool AnySeriesHasSamples() const;
    int CursorSize() const;

    std::atomic<IDoc*> m_document{nullptr};
    std::atomic<HWND> m_postTarget{nullptr};  // where the render thread posts "ready"; null once destroyed
    graphs::GraphModel m_model;
    std::atomic<int> m_xType{AxisLinear};
    std::atomic<int> m_yType{AxisLinear};
    double m_screenPixelsPerMm = 1.0;
    bool m_inUpdate = false;
    bool m_frozen = false;
    bool m_showCursors = true;
    bool m_pictureReady = false;
    CFont m_font;
    CRect m_lastCheckedClient;  // the client area at the previous CheckSize
    std::atomic<unsigned> m_pendingDataFrom{kNoPendingData};
    static constexpr unsigned kNoPendingData = 0xFFFFFFFFu;

    // The render thread's own: the picture it draws into and the frame of its last full pass.
    CBitmap m_backPicture;
    CFont m_backFont;
    CSize m_backSize;
    graphs::PlotFrame m_backFrame;
    bool m_backValid = false;
    GraphStyle m_renderStyle;  // under m_styleMutex
    std::mutex m_styleMutex;

    // The picture on screen and its frame, replaced by the render thread, copied by the paint handler.
    mutable std::mutex m_pictureMutex;
    CBitmap m_shownPicture;
    CSize m_shownSize;
    graphs::PlotFrame m_shownFrame;
    GraphStyle m_shownStyle;

    std::unique_ptr<graphs::RenderWorker> m_worker;
};
