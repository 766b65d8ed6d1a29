#pragma once
// How a calculation routine talks to whoever runs it: it polls for a cancel request between its steps and
// reports how far it has got. A calculated document is such a caller; routines run without one (by the
// capture modes, for their own estimates) get g_dummyCaller.
#include "engine/analysis/CalcControl.h"

class ICallerInterface {
public:
    // Tested without waiting.
    virtual bool IsCancelled() = 0;
    // Fraction of the work done, 0 to 1.
    virtual void ReportProgress(double fraction) = 0;

protected:
    ~ICallerInterface() = default;  // callers are never deleted through this interface
};

// Never cancels and ignores progress.
class CDummyCaller final : public ICallerInterface {
public:
    bool IsCancelled() override { return false; }
    void ReportProgress(double) override {}
};

extern CDummyCaller g_dummyCaller;

// A caller as the numerical kernels see it.
class CallerControl final : public analysis::CalcControl {
public:
    explicit CallerControl(ICallerInterface& caller) : m_caller(caller) {}
    bool Cancelled() override { return m_caller.IsCancelled(); }
    void Progress(double fraction) override { m_caller.ReportProgress(fraction); }

private:
    ICallerInterface& m_caller;
};
