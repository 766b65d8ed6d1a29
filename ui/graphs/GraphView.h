#pragma once
// The view of a document in its child window: a graph window over the whole client area and, for time
// series, the panorama strip above it. It fills the main window's data-details table with the cursor
// readouts, the statistics of a measured series and the readouts of its document type, and handles the
// graph, analysis and printing commands.
//
// Capture and calculation threads notify the view through the document; the view only posts the hint to
// itself (a burst of data changes is one message) and does the work on the user-interface thread, where
// the series are read under the document's read lock.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/analysis/RangeStatistics.h"
#include "engine/data/IData.h"
#include "engine/documents/IDoc.h"
#include "framework/core/CString.h"
#include "framework/win32/View.h"
#include "ui/graphs/GraphViewCommands.h"
#include "ui/graphs/GraphViewModel.h"
#include "ui/graphs/GraphWnd.h"
#include "ui/graphs/ViewReadouts.h"

class CDocBase;
class CMenu;
class IGUI;
struct CGraphViewState;

// What the program lends the views: opening an analysis document and its dialogs. A missing entry leaves
// the command without effect.
struct GraphViewServices {
    std::function<bool(UINT command, unsigned first, unsigned last)> openAnalysisDoc;
    // The graph options dialog; false when cancelled.
    std::function<bool(CWnd* parent)> editGraphOptions;
    // The axis-range dialog over a copy of the graph's state; false when cancelled.
    std::function<bool(CWnd* parent, CGraphViewState& state)> editAxisRange;
    // The same for the modulation-domain graph, which edits its time base as well.
    std::function<bool(CWnd* parent, CGraphViewState& state, double& timebase)> editMdaAxisRange;
    std::function<void(CWnd* parent, CDocBase& document)> editDocumentProperties;
};
// The program sets them once at start-up.
void SetGraphViewServices(GraphViewServices services);
const GraphViewServices& GetGraphViewServices();

class CGraphView : public CView {
public:
    ~CGraphView() override;

    // IDocumentView: a document notification (its IDoc as object) or an update of every view.
    void OnUpdate(IDocumentView* sender, LPARAM hint, void* object) override;
    void OnInitialUpdate() override;
    void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
    void OnDraw(CDC* dc) override;
    bool OnPreparePrinting(CPrintInfo* info) override;

    // Any thread: the document's hint (DocHint), handled on the user-interface thread.
    virtual void OnDocumentNotify(int hint);
    virtual void RefreshDataDetails();
    virtual void GetCursorIndices(unsigned& left, unsigned& right) const;
    virtual void RefreshReadouts();
    // Every open document's views hear the hint: 0 redraws the graphs, 1 applies the panorama setting.
    virtual void BroadcastUpdate(int hint);
    virtual bool IsPanoramaVisible() const;
    virtual bool IsAnalysisAllowed(UINT command) const { return true; }
    // Fills a new pop-up menu with the graph commands; false when it cannot be made.
    virtual bool BuildContextMenu(CMenu& menu);

    // Copies what the graph window shows now, then asks where to save it and writes a 16-bit bitmap; a
    // failure is reported in a message box. False when cancelled or failed.
    bool SaveAsPicture();

    CGraphWnd* GetGraph() const { return m_graph.get(); }
    CGraphWnd* GetPanorama() const { return m_panorama.get(); }
    const analysis::RangeStatistics& GetStatistics() const { return m_statistics; }

protected:
    // Graph windows made by the document type's view; without a panorama it is null.
    CGraphView(std::unique_ptr<CGraphWnd> graph, std::unique_ptr<CGraphWnd> panorama, int tableColumns = 3);

    virtual void OnAcquisitionStarted();
    virtual void OnAcquisitionFinished();
    virtual void OnDataLoaded() { OnAcquisitionFinished(); }
    virtual void InitDataDetails();
    virtual void PrintDataDetails(CDC& dc, CRect& area);
    virtual void WriteCursorReadouts();
    virtual void WriteStatistics();
    virtual void WriteModeReadouts() {}
    void WriteCells(const graphs::ReadoutCells& cells);
    virtual void LayoutWindows();
    virtual void ShowVisibleRangeOnPanorama(unsigned first, unsigned last);
    virtual void OnAxisRange();

    // The document as the engine's threads see it, and as the framework's document; null once it closed.
    IDoc* Doc() const;
    CDocBase* DocBase() const;
    bool DocumentHasData() const;
    unsigned SampleCount() const;
    // Calls read with the first series under the document's read lock (a capture may be appending); false,
    // without calling it, when the series holds no sample or the lock fails.
    template <class Read> bool ReadSeries(Read read) const
    {
        IDoc* doc = Doc();
        if (!doc)
            return false;
        DocReadLock lock(*doc);
        IData* series = lock ? doc->GetData() : nullptr;
        if (!series || series->GetCount() == 0)
            return false;
        read(*series);
        return true;
    }
    // Shows or hides the panorama as the setting and the data ask.
    void ShowPanoramaIfVisible();
    void ComputeStatistics();

    std::unique_ptr<CGraphWnd> m_graph;
    std::unique_ptr<CGraphWnd> m_panorama;
    bool m_panoramaShown = false;

    int OnCreate(LPCREATESTRUCTW cs);
    void OnSize(UINT type, int width, int height);
    bool OnEraseBkgnd(CDC*) { return true; }
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnRButtonDown(UINT flags, POINT point);
    void OnGraphRangeChanged(NMHDR* header, LRESULT* result);
    void OnGraphCursorMoved(NMHDR* header, LRESULT* result);
    LRESULT OnDocumentHint(WPARAM hint, LPARAM);
    void OnGraphOptions();
    void OnAxisRangeCommand() { OnAxisRange(); }
    void OnSaveAsPicture() { SaveAsPicture(); }
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomToCursors();
    void OnZoomFull();
    void OnUpdateZoom(CCmdUI* ui);
    void OnViewPanorama();
    void OnUpdateViewPanorama(CCmdUI* ui);
    void OnProperties();
    void OnRangeAllData();
    void OnRangeBetweenCursors();
    void OnUpdateRangeAllData(CCmdUI* ui);
    void OnUpdateRangeBetweenCursors(CCmdUI* ui);
    void OnAnalysisCommand(UINT command);
    void OnUpdateAnalysisCommand(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    void HandleDocumentHint(int hint);
    void PaintProgress();
    void DrawPrintedPage(CDC& dc);
    bool MayMoveCursors() const;

    const int m_tableColumns;
    graphs::KeyStep m_keyStep;
    analysis::RangeStatistics m_statistics;
    std::atomic<bool> m_dataChangePosted{false};
    // The samples of the running capture already drawn; one for the program, as one capture runs at a time.
    static std::atomic<unsigned> s_drawnSoFar;
};
