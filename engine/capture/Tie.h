#pragma once
// Time-interval-error capture, mode 8, second model only: the counter streams records of an event count with
// its time stamp, and each record becomes the error of that event, its ideal time at the nominal frequency
// minus its measured time, in seconds. The nominal is a setting or is estimated from the first second of
// data; until it is known the records wait in a raw series of the capture's own and are converted then.
#include "engine/capture/Capture.h"
#include "engine/capture/TieArithmetic.h"
#include "engine/data/CData_int64TS.h"

class CTIE final : public CCapture {
public:
    explicit CTIE(CInstrument* instrument);
    ~CTIE() override;

    // While collecting, refines the estimate once the raw records span more than a second; otherwise turns
    // the event value into its error.
    void ProcessSample(int64_t elapsedTicks, double* value) override;
    bool Capture() override;
    void PrepareMode() override;
    // Streams blocks into the raw series or the target until count records arrived, a stop, or a reply that
    // holds no record. Raw records still waiting at the end, also after a stop, are converted (with an
    // estimate where the nominal is not known yet).
    bool FetchStreaming(unsigned count, IData* data) override;
    // "TIE", x and y in seconds.
    void SetupData() override;

    double ComputeTie(int64_t elapsedTicks, double value) const { return m_converter.Compute(elapsedTicks, value); }
    // Appends every raw record, converted, to the target and empties the raw series.
    void ConvertRawSamples(IData& target);
    // The nominal from the span of the raw records; false, with the nominal unknown, when they give no usable
    // frequency (no time passed, event values that did not advance).
    bool EstimateNominalFrequency();
    double GetNominalFrequency() const { return m_converter.GetNominal(); }

private:
    // Converts what waits in the raw series, estimating the nominal first where needed.
    void FlushRawSamples(IData& target);

    CTieConverter m_converter;
    CData_int64TS m_raw;
    bool m_autoNominal = false;
    bool m_collectingRaw = true;
    bool m_haveReference = false;
    unsigned m_sampleCount = 0;
};
