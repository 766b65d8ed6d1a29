#pragma once
// The graph windows of the document types whose picture differs from the base one: the panorama strip over
// a simple graph, burst bars, spectrum stems on a logarithmic axis, FM series in list order, FSK dots,
// hatched histogram bins, the oscilloscope-like modulation-domain screen, and waveforms shown as dots while
// they are captured. Each replaces only the steps
// of the drawing it changes (its painter).
#include <mutex>

#include "ui/graphs/GraphWnd.h"
#include "ui/graphs/MdaTimebase.h"
#include "ui/graphs/ModePlots.h"

// The whole series in a strip without labels or title; its two cursors are vertical lines that mark the part
// the main graph shows. The view makes it live, so it takes no mouse input and has no scroll bar.
class CGraphPanorama : public CGraphWnd {
public:
    ~CGraphPanorama() override { StopRendering(); }
    void Update() override;

protected:
    std::unique_ptr<graphs::GraphPainter> MakePainter(CDC& dc, const GraphStyle& style) const override;
};

// Each sample a horizontal bar of the burst's measuring time.
class CGraphWndBurst : public CGraphWnd {
public:
    ~CGraphWndBurst() override { StopRendering(); }
    // Set from the burst document when a measurement ends, before the graph is refreshed.
    void SetBars(const graphs::BurstBars& bars);

protected:
    std::unique_ptr<graphs::GraphPainter> MakePainter(CDC& dc, const GraphStyle& style) const override;

private:
    mutable std::mutex m_barsMutex;
    graphs::BurstBars m_bars;
};

// A spectrum: stems from the bottom on a logarithmic y axis.
class CGraphWndFFT : public CGraphWnd {
public:
    ~CGraphWndFFT() override { StopRendering(); }
    CGraphWndFFT() { SetAxisTypes(AxisLinear, AxisLog10); }

protected:
    std::unique_ptr<graphs::GraphPainter> MakePainter(CDC& dc, const GraphStyle& style) const override;
};

// The series in list order: the model curve lies on top of the measured one.
class CGraphWndFM : public CGraphWnd {
public:
    ~CGraphWndFM() override { StopRendering(); }

protected:
    std::unique_ptr<graphs::GraphPainter> MakePainter(CDC& dc, const GraphStyle& style) const override;
};

// Always dots, whatever the line style setting.
class CGraphWndFsk : public CGraphWnd {
public:
    ~CGraphWndFsk() override { StopRendering(); }

protected:
    std::unique_ptr<graphs::GraphPainter> MakePainter(CDC& dc, const GraphStyle& style) const override;
};

// Bins as hatched bars; the sample count counts events; the y range is not padded.
class CGraphWndHist : public CGraphWnd {
public:
    ~CGraphWndHist() override { StopRendering(); }

protected:
    std::unique_ptr<graphs::GraphPainter> MakePainter(CDC& dc, const GraphStyle& style) const override;
};

// Dots while the waveform is still being captured (its samples then arrive out of time order).
class CGraphWndWaveform : public CGraphWnd {
public:
    ~CGraphWndWaveform() override { StopRendering(); }

protected:
    std::unique_ptr<graphs::GraphPainter> MakePainter(CDC& dc, const GraphStyle& style) const override;
};

// The modulation-domain screen: 10 x 10 divisions, a range of ten time bases, 1-2-5 time base steps, a
// centred nice y range and three labels per axis.
class CGraphWndMDA : public CGraphWnd {
public:
    ~CGraphWndMDA() override { StopRendering(); }
    CGraphWndMDA();

    void SetTimebase(double secondsPerDivision) { m_timebase.Set(secondsPerDivision); }
    double GetTimebase() const { return m_timebase.Get(); }

    void Update() override;
    void SetXRange(bool autoX, double min, double max) override;
    void ZoomIn(double) override { Apply(m_timebase.ZoomIn(MutableModel())); }
    void ZoomOut(double) override { Apply(m_timebase.ZoomOut(MutableModel())); }
    void ZoomToCursors() override { Apply(m_timebase.ZoomToCursors(MutableModel())); }
    void ZoomFull() override { Apply(m_timebase.ZoomFull(MutableModel())); }
    // With autoY, the y range is the one drawn: the rounded ends of the picture's y axis.
    void GetViewState(CGraphViewState& out) const override;

protected:
    std::unique_ptr<graphs::GraphPainter> MakePainter(CDC& dc, const GraphStyle& style) const override;

private:
    graphs::MdaTimebase m_timebase;
};
