/*
 * Chooses the graph view for a document type and adapts the common view to the individual
 * measurement modes. The constructors hand the base class a graph window and a panorama, or null
 * for none; the overrides then set ranges, cursors or bars around the base class's handling of an
 * acquisition and write the mode's own readouts. The static casts of m_graph rely on the window
 * type that the same class's constructor passed in. Where a result is needed, the document is
 * first checked for its type, and another type writes nothing.
 */
#include "ui/graphs/ModeGraphViews.h"

#include <memory>

#include "engine/appservices/AppServices.h"
#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/Waveform.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/data/IData.h"
#include "engine/documents/BurstDoc.h"
#include "engine/documents/DocTypes.h"
#include "engine/documents/FmDoc.h"
#include "engine/documents/FskDoc.h"
#include "engine/documents/MeasurementDocs.h"
#include "ui/graphs/ModeGraphWnds.h"
#include "ui/graphs/ModePlots.h"

namespace {

// A mode view's document as its own type, or null (another type, or closed).
template <class Doc> Doc* DocAs(CGraphView& view)
{
    return dynamic_cast<Doc*>(view.GetDocument());
}

}

// Returns null for a document type without a graph view, which the caller has to test for.
CGraphView* CreateGraphView(int docType)
{
    switch (docType) {
    case DocTypeSingleShot:
    case DocTypeRepetitive:
    case DocTypeTie:
    case DocTypeSmooth:
    case DocTypeRtie:
        return new CSimpleGraphView;
    case DocTypeAdev:
    case DocTypeMadev:
    case DocTypeTdev:
    case DocTypeMtie:
    case DocTypeMrtie:
    case DocTypeOverlappingAdev:
        return new CSimpleGraphViewLogXY;
    case DocTypeWaveform:
        return new CWaveformGraphView;
    case DocTypeMda:
        return new CMDAGraphView;
    case DocTypeFm:
        return new CFmGraphView;
    case DocTypeBurst:
        return new CBurstGraphView;
    case DocTypeFsk:
        return new CFskGraphView;
    case DocTypeFft:
        return new CFFTGraphView;
    case DocTypeHistogram:
        return new CHistGraphView;
    default:
        return nullptr;
    }
}

CSimpleGraphView::CSimpleGraphView()
    : CGraphView(std::make_unique<CGraphWnd>(), std::make_unique<CGraphPanorama>())
{
}

CSimpleGraphViewLogXY::CSimpleGraphViewLogXY()
{
    // Set while the window has no picture yet, so the first full pass already draws both axes
    // logarithmically.
    m_graph->SetAxisTypes(AxisLog10, AxisLog10);
}

CBurstGraphView::CBurstGraphView() : CGraphView(std::make_unique<CGraphWndBurst>(), nullptr, 4) {}

void CBurstGraphView::OnAcquisitionFinished()
{
    // The bars are handed over before the base class ends the acquisition, so that a picture it
    // asks for can already use them. With no burst document the window keeps its former bars.
    if (CBurstDoc* doc = DocAs<CBurstDoc>(*this)) {
        const BurstResult result = doc->GetResult();
        graphs::BurstBars bars;
        bars.measuringTime = doc->GetMeasTime();
        bars.maximumGap = result.largestGap;
        bars.joinBars = result.backToBack;
        static_cast<CGraphWndBurst&>(*m_graph).SetBars(bars);
    }
    CGraphView::OnAcquisitionFinished();
}

void CBurstGraphView::WriteModeReadouts()
{
    if (CBurstDoc* doc = DocAs<CBurstDoc>(*this))
        WriteCells(graphs::BurstReadouts(doc->GetResult()));
}

CFFTGraphView::CFFTGraphView() : CGraphView(std::make_unique<CGraphWndFFT>(), nullptr) {}

void CFFTGraphView::OnAcquisitionFinished()
{
    // The base class goes first here, so that the cursors set below are the ones that remain.
    CGraphView::OnAcquisitionFinished();
    unsigned peak = 0;
    // If the series cannot be read there is no peak to point at, and the cursors stay where the
    // base class left them.
    if (!ReadSeries([&](const IData& series) { peak = graphs::FindPeakIndex(series); }))
        return;
    m_graph->SetCursors(0, peak);
    // The cursors have moved since the base class ran, so the readouts are written once more for
    // their new places.
    RefreshReadouts();
}

CFmGraphView::CFmGraphView() : CGraphView(std::make_unique<CGraphWndFM>(), nullptr, 4) {}

void CFmGraphView::WriteModeReadouts()
{
    if (CFmDoc* doc = DocAs<CFmDoc>(*this))
        WriteCells(graphs::FmReadouts(doc->GetResult()));
}

CFskGraphView::CFskGraphView() : CGraphView(std::make_unique<CGraphWndFsk>(), nullptr) {}

void CFskGraphView::WriteModeReadouts()
{
    if (CFskDoc* doc = DocAs<CFskDoc>(*this))
        WriteCells(graphs::FskReadouts(doc->GetResult()));
}

CHistGraphView::CHistGraphView() : CGraphView(std::make_unique<CGraphWndHist>(), nullptr) {}

void CHistGraphView::WriteCursorReadouts()
{
    // The base class writes its cells first, and the dN cell follows them, so it is the last one
    // written.
    CGraphView::WriteCursorReadouts();
    unsigned events = 0;
    // Sums the histogram's counts between the cursors while the series is being read; the cell is
    // left alone if no series could be read.
    if (ReadSeries([&](const IData& series) {
            events = graphs::SumHistogramCounts(series, m_graph->GetLeftCursor(), m_graph->GetRightCursor());
        }))
        WriteCells({graphs::Readout(0, 1, "dN", events, "")});
}

CMDAGraphView::CMDAGraphView()
    : CGraphView(std::make_unique<CGraphWndMDA>(), std::make_unique<CGraphPanorama>(), 4)
{
}

void CMDAGraphView::OnAcquisitionStarted()
{
    // While the graph is live, CGraphWnd ignores mouse button presses, so no zoom box or cursor
    // drag can start; the cursors are hidden as well. The base class's handler is not called.
    m_graph->SetLive(true);
    m_graph->ShowCursors(false);
}

void CMDAGraphView::RefreshDataDetails()
{
    const unsigned count = SampleCount();
    // Leaves early also because count - 1 below would wrap to 4294967295 for an empty series.
    if (count == 0) {
        if (IGUI* gui = GetGUI())
            gui->ClearTable();
        return;
    }
    ShowPanoramaIfVisible();
    // Comes before the visible indices are read for the panorama, since the time base decides
    // which samples are in range.
    ApplyCaptureSettings();
    LayoutWindows();
    // Puts the cursors on the first and last sample, so the values between them cover the whole
    // series.
    m_graph->SetCursors(0, count - 1);
    ShowVisibleRangeOnPanorama(m_graph->GetFirstVisibleIndex(), m_graph->GetLastVisibleIndex());
    ComputeStatistics();
    RefreshReadouts();
}

void CMDAGraphView::ApplyCaptureSettings()
{
    CDocBase* doc = DocBase();
    // Works on a clone owned by this function, so nothing done here reaches the document's own
    // settings.
    const std::unique_ptr<CCaptureSettings> settings = doc ? doc->CloneCaptureSettings() : nullptr;
    if (!settings)
        return;
    double timebase = 0, lower = 0, upper = 0;
    bool autoScale = true;
    settings->ExchangeDouble(MdaTimeBase, &timebase, false, false);
    settings->ExchangeBool(MdaAutoScale, &autoScale, false, false);
    static_cast<CGraphWndMDA&>(*m_graph).SetTimebase(timebase);
    // The limits are read and the y axis fixed only when automatic scaling is off; otherwise the y
    // range stays as it was set.
    if (!autoScale) {
        settings->ExchangeDouble(MdaLowerLimit, &lower, false, false);
        settings->ExchangeDouble(MdaUpperLimit, &upper, false, false);
        m_graph->SetYRange(false, lower, upper);
    }
}

void CMDAGraphView::WriteModeReadouts()
{
    if (CMDAdoc* doc = DocAs<CMDAdoc>(*this))
        WriteCells(graphs::MdaReadouts(doc->GetRate()));
}

void CMDAGraphView::OnAxisRange()
{
    auto& mda = static_cast<CGraphWndMDA&>(*m_graph);
    const auto& edit = GetGraphViewServices().editMdaAxisRange;
    // The editor gets copies of the ranges and the time base. If it is not installed or returns
    // false, the graph stays unchanged; otherwise one Update follows after both have been handed
    // back.
    CGraphViewState state;
    mda.GetViewState(state);
    double timebase = mda.GetTimebase();
    if (edit && edit(this, state, timebase)) {
        mda.SetViewState(state);
        mda.SetTimebase(timebase);
        mda.Update();
    }
}

CWaveformGraphView::CWaveformGraphView() : CGraphView(std::make_unique<CGraphWndWaveform>(), nullptr) {}

void CWaveformGraphView::OnAcquisitionStarted()
{
    // Makes the first refresh of this acquisition take the ranges from the capture. Later
    // refreshes skip that step, so a range changed in the meantime is not overwritten.
    m_rangesPending = true;
    CGraphView::OnAcquisitionStarted();
}

void CWaveformGraphView::RefreshDataDetails()
{
    if (m_rangesPending) {
        SetRangesFromCapture();
        // Cleared even if the current capture is no waveform and gave no ranges; there is one
        // attempt per acquisition.
        m_rangesPending = false;
    }
    CGraphView::RefreshDataDetails();
}

void CWaveformGraphView::SetRangesFromCapture()
{
    auto* waveform = dynamic_cast<CWaveform*>(GetCurrentCapture());
    if (!waveform)
        return;
    double start = 0, stop = 0, minimum = 0, maximum = 0;
    waveform->GetGraphRanges(&start, &stop, &minimum, &maximum);
    // Both axes are fixed to the ranges the capture reports, so they do not shift as samples
    // arrive. While the values stay within the y axis, CheckSize can then add new samples to the
    // existing picture.
    m_graph->SetXRange(false, start, stop);
    m_graph->SetYRange(false, minimum, maximum);
}

void CWaveformGraphView::OnAcquisitionFinished()
{
    // Both axes return to automatic before the base class ends the acquisition. The pair 1.0 and
    // -1.0 has its minimum above its maximum and so describes no real range.
    m_graph->SetXRange(true, 1.0, -1.0);
    m_graph->SetYRange(true, 1.0, -1.0);
    CGraphView::OnAcquisitionFinished();
}

bool CWaveformGraphView::IsAnalysisAllowed(UINT command) const
{
    // The FFT command needs a document with data; other commands are allowed without a check.
    return command != ID_CALC_FFT || DocumentHasData();
}
