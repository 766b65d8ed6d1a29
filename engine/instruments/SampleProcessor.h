#pragma once
// What a capture does to each sample the decoder takes from a result block: it sees the sample's elapsed
// time before the sample is stored and may change the value (the time-interval-error mode turns event
// times into errors this way). The capture interface of the capture engine is one of these.
#include <cstdint>

class ISampleProcessor {
public:
    virtual void ProcessSample(int64_t elapsedTicks, double* value) = 0;

protected:
    ~ISampleProcessor() = default;  // nobody deletes a capture through this interface
};
