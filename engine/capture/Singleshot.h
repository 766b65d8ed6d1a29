#pragma once
// Single-shot capture, mode 0: the counter measures one block of SampleCount results of the selected function
// at its own pace and the block goes into the one series of the document. The first model waits for the whole
// block and reads it in pieces; the second streams it while the measurement runs.
#include "engine/capture/Capture.h"

class CSingleshot : public CCapture {
public:
    // Applies the settings and takes the block, fetched after completion.
    bool Capture() override;
    // The sample count of the run: SampleCount, read anew at every run.
    void PrepareMode() override;

protected:
    explicit CSingleshot(CInstrument* instrument);  // only the model classes are made
    unsigned GetSampleCount() const { return m_sampleCount; }

private:
    unsigned m_sampleCount = 0;
};

class CSingleshot940 : public CSingleshot {
public:
    explicit CSingleshot940(CInstrument* instrument) : CSingleshot(instrument) {}
    ~CSingleshot940() override;
};

class CSingleshot941 final : public CSingleshot940 {
public:
    explicit CSingleshot941(CInstrument* instrument) : CSingleshot940(instrument) {}
    ~CSingleshot941() override;

    // Applies the settings and takes the block while it streams.
    bool Capture() override;
};
