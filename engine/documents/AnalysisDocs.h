#pragma once
// The analyses that turn the source range into another curve: smoothing, spectrum and histogram (with the
// global settings read when the calculation starts), and the time-interval-error analyses RTIE, MTIE and
// MRTIE. Each computes with the numerical kernel on a copy of the range and appends the kernel's points.
#include <cstddef>
#include <vector>

#include "engine/documents/CDocCalc.h"

// Moving average over "SmoothWindow" samples.
class CSmoothDoc : public CDocCalc {
public:
    CSmoothDoc();
    void GetAnalysisCommands(std::vector<UINT>& commands) override;
    bool Calculate(IData* source) override;
    void SetResultNames(IData* source) override;

protected:
    void ReadSettings() override;

private:
    std::size_t m_window = 10;
};

// Amplitude spectrum with "FftWindow", "FftAutoLength" and "FftLength".
class CFftDoc : public CDocCalc {
public:
    CFftDoc();
    bool Calculate(IData* source) override;
    void SetResultNames(IData* source) override;

protected:
    void ReadSettings() override;

private:
    int m_window = 0;
    bool m_autoLength = true;
    std::size_t m_length = 512;
};

// Histogram of "HistogramBins" bins, in percent when "HistogramMode" is not 0.
class CHistDoc : public CDocCalc {
public:
    CHistDoc();
    bool Calculate(IData* source) override;
    void SetResultNames(IData* source) override;

protected:
    void ReadSettings() override;

private:
    std::size_t m_bins = 55;
    bool m_percent = false;
};

// The time errors with their frequency offset (least-squares slope) removed.
class CRtieDoc : public CDocCalc {
public:
    CRtieDoc();
    bool Calculate(IData* source) override;
    void SetResultNames(IData* source) override;
};

class CMtieDoc : public CDocCalc {
public:
    CMtieDoc();
    bool Calculate(IData* source) override;
    void SetResultNames(IData* source) override;
};

// MTIE of the RTIE series.
class CMrtieDoc : public CDocCalc {
public:
    CMrtieDoc();
    bool Calculate(IData* source) override;
    void SetResultNames(IData* source) override;
};
