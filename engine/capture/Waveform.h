#pragma once
// Waveform capture, mode 2: reconstructs the voltage waveform of a repetitive signal with a counter that can
// only time level crossings. The mode measures the signal's minimum and maximum voltage, then sweeps a trigger
// level from the top of the signal to its bottom; at every level and for both slopes it sweeps the counter's
// hold-off across a time window and reads, with one time-interval measurement each, the moments at which the
// signal crosses the level. Every crossing becomes one point (time, level) of the series "Voltage"; the
// finest level spacing is used within two level steps of the extremes.
#include <mutex>
#include <string>

#include "engine/capture/Capture.h"

class CWaveform final : public CCapture {
public:
    explicit CWaveform(CInstrument* instrument);
    ~CWaveform() override;

    // Switches the automatic stop time and level step on and sets start time, time step and level step to
    // their minima; only writes settings.
    void AutoSet() override;
    bool Capture() override;
    void PrepareMode() override;
    void SetupData() override;

    // The axis ranges of the last run for the graph view: the start time setting, the stop time, and the
    // measured voltages. Safe from any thread.
    void GetGraphRanges(double* start, double* stop, double* minimum, double* maximum);
    // Takes the stop time from its setting, or from two periods of the signal.
    void ComputeStopTime();
    // The signal's minimum and maximum, the attenuation they need and the level step; false when the counter
    // gave no usable range.
    bool MeasureVoltageRange();
    void SetupInstrument();
    // The hold-off sweep at one level and slope (0 positive, any other negative).
    void MeasureAtLevel(double level, int slope);
    // Switches hold-off on for times from the threshold on, off below it, sending only what changes.
    void SetHoldOff(double time, double threshold, bool* holdOffOn);
    // The decimal number at the start of the text; 0 when there is none.
    static double ParseNumber(const char* text);

private:
    struct Run {
        double startTime = 0.0;
        double stopTime = 0.0;
        double levelStep = 0.0;
        double levelResolution = 0.0;
        double timeStep = 0.0;
        double holdOffResolution = 0.0;
        bool autoStopTime = false;
        bool autoLevelStep = false;
        double minimumVoltage = 0.0;
        double maximumVoltage = 0.0;
        int attenuation = 10;
    };

    // False when a step or resolution is not above 0 (the sweeps would never end).
    bool HasUsableSteps() const;
    // The level sweep from the top of the signal to its bottom.
    void SweepLevels();
    // Both slopes at the level; false when a stop was requested.
    bool MeasureBothSlopes(double level);
    // The minimum or maximum of a real setting; 0 when the set does not hold it.
    double Limit(int id, bool maximum);

    // The capture thread writes, the graph view reads the stop time and the voltages.
    mutable std::mutex m_rangesMutex;
    Run m_run;
};
