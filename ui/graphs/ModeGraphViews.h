#pragma once
// The view of each document type: the graph window it shows, whether a panorama rides above it, the size
// of its data-details table and the readouts and reactions of its type. Each has a default constructor, so
// a document template makes it with RUNTIME_CLASS, or with CreateGraphView for the type.
#include "ui/graphs/GraphView.h"

// A new view of the class that shows documents of the type (a DocType); null for a type without one.
CGraphView* CreateGraphView(int docType);

// Single-shot, repetitive, time-error, smoothing and relative time-error documents.
class CSimpleGraphView : public CGraphView {
public:
    CSimpleGraphView();
};

// The deviations and the maximum time-interval errors: both axes logarithmic; the panorama stays linear.
class CSimpleGraphViewLogXY : public CSimpleGraphView {
public:
    CSimpleGraphViewLogXY();
};

class CBurstGraphView : public CGraphView {
public:
    CBurstGraphView();

protected:
    // The bars take the document's measuring time, largest gap and back-to-back flag first.
    void OnAcquisitionFinished() override;
    void WriteModeReadouts() override;
};

class CFFTGraphView : public CGraphView {
public:
    CFFTGraphView();

protected:
    // The cursors go to the constant part and the spectral peak.
    void OnAcquisitionFinished() override;
};

class CFmGraphView : public CGraphView {
public:
    CFmGraphView();

protected:
    void WriteModeReadouts() override;
};

class CFskGraphView : public CGraphView {
public:
    CFskGraphView();

protected:
    void WriteModeReadouts() override;
};

class CHistGraphView : public CGraphView {
public:
    CHistGraphView();

protected:
    // "dN" counts the events in the bins between the cursors.
    void WriteCursorReadouts() override;
};

class CMDAGraphView : public CGraphView {
public:
    CMDAGraphView();
    void RefreshDataDetails() override;

protected:
    void OnAcquisitionStarted() override;
    void WriteModeReadouts() override;
    // The time base and, unless the capture scaled automatically, the fixed y range of the document's
    // capture settings.
    void ApplyCaptureSettings();
    void OnAxisRange() override;
};

class CWaveformGraphView : public CGraphView {
public:
    CWaveformGraphView();
    void RefreshDataDetails() override;
    // The spectrum only of a complete waveform.
    bool IsAnalysisAllowed(UINT command) const override;
    // The axes span the running capture's measuring window.
    virtual void SetRangesFromCapture();

protected:
    void OnAcquisitionStarted() override;
    void OnAcquisitionFinished() override;

private:
    bool m_rangesPending = false;
};
