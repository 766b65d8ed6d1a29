#pragma once
// The two counter models. Only the second is ever connected; the first is its base and supplies most of
// its behaviour.
#include "engine/instruments/Instrument.h"

class CZK940 : public CInstrument {
public:
    static constexpr double kTimeResolution = 1e-12;  // seconds per time-stamp tick

    explicit CZK940(lib488::ILink* link);

    std::string GetModelName() const override { return "ZK-940"; }
    // The whole records of the block that really arrived; the length is never taken beyond the reply
    // buffer.
    int DecodeBlock(const char* data, unsigned length, IData* target, ISampleProcessor* capture) override;
    int GetMaxSamples(bool halfMemory) const override { return halfMemory ? 75000 : 750000; }
    double GetFixedValue() const override { return 0.0025; }
    ICapture* CreateCapture(int mode) override;
    void FillFixedList(std::vector<int>& list) const override;
};

class CZK941 : public CZK940 {
public:
    explicit CZK941(lib488::ILink* link) : CZK940(link) {}

    std::string GetModelName() const override { return "ZK-941"; }
    int GetMaxSamples(bool halfMemory) const override { return halfMemory ? 1900000 : 3800000; }
    // Adds the time-interval-error and frequency-shift-keying modes.
    ICapture* CreateCapture(int mode) override;
    void FillFixedList(std::vector<int>& list) const override {}
};
