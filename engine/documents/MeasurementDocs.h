#pragma once
// The documents that the capture modes fill, each with one series of samples, and the analyses each offers.
// Those whose graph follows a running capture show the first series as soon as it holds samples; the others
// wait until the data are complete. The FM, burst and FSK documents, which keep result values beside their
// samples, have files of their own.
#include <atomic>
#include <vector>

#include "engine/documents/CDocBase.h"

class CSingleShotDoc : public CDocBase {
public:
    CSingleShotDoc();
    // Smoothing, histogram and spectrum always; the deviations for phase and frequency measurements (by the
    // name of the series, the measurement function); the time-error analyses for time-error data.
    void GetAnalysisCommands(std::vector<UINT>& commands) override;
    bool HasDataToShow() override;
};

class CRepetitiveDoc : public CDocBase {
public:
    CRepetitiveDoc();
    void GetAnalysisCommands(std::vector<UINT>& commands) override;
    bool HasDataToShow() override;
};

class CWaveFormDoc : public CDocBase {
public:
    CWaveFormDoc();
    void GetAnalysisCommands(std::vector<UINT>& commands) override;
    bool HasDataToShow() override;
    // Names the series "Voltage" in "s" and "V" before the capture starts.
    void OnMeasurementStart() override;
    // The samples arrive in any order: they are sorted by x, under the document's write lock, so no view
    // draws the series meanwhile.
    void OnMeasurementEnd() override;
};

class CMDAdoc : public CDocBase {
public:
    CMDAdoc();
    void GetAnalysisCommands(std::vector<UINT>& commands) override;
    // The further series (earlier traces) show even while the first one is empty.
    bool HasDataToShow() override;
    // An empty first series that further traces follow is removed (under the document's write lock: views
    // may be drawing every series); the rate is taken from the capture.
    void OnMeasurementEnd() override;
    // The views are told once the trace is complete.
    void OnDataChanged() override;
    // The modulation rate of the last trace, hertz; not stored in the file.
    virtual double GetRate();

private:
    std::atomic<double> m_rate{0.0};
};

class CTieDoc : public CDocBase {
public:
    CTieDoc();
    void GetAnalysisCommands(std::vector<UINT>& commands) override;
    bool HasDataToShow() override;
};
