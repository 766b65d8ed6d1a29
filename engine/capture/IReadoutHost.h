#pragma once
// Receives the values of the live readout. OnReadoutValue runs on the readout thread: the host passes the
// value to its window in a way that is safe from another thread.
class IReadoutHost {
public:
    virtual ~IReadoutHost() = default;
    virtual void OnReadoutValue(double value) = 0;
};
