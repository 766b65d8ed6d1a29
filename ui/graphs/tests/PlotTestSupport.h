#pragma once
// Series and drawing surfaces for the tests and benchmarks of the graph drawing: a series built from a
// function, one that counts how often its samples are read, and a sink that records or counts calls.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/data/CData_DoubleTS.h"
#include "ui/graphs/SeriesPlot.h"

namespace graphs::testing {

inline void Fill(CData_DoubleTS& series, unsigned count, const std::function<double(unsigned)>& y)
{
    for (unsigned i = 0; i < count; ++i)
        series.Add(y(i), static_cast<double>(i));
}

// Counts the per-sample reads (GetX, GetY and the samples that GetYRange scans).
class CountingSeries final : public IData {
public:
    explicit CountingSeries(const CData_DoubleTS& inner) : m_inner(inner) {}
    mutable uint64_t reads = 0;

    unsigned GetCount() const override { return m_inner.GetCount(); }
    bool HasSamples() const override { return m_inner.HasSamples(); }
    void Clear() override {}
    void Erase(unsigned, unsigned) override {}
    void ShiftToZero() override {}
    void* GetBuffer(unsigned) override { return nullptr; }
    unsigned GetByteSize() const override { return 0; }
    void UpdateBounds() override {}
    void GetYRange(unsigned first, unsigned last, double* min, double* max) const override
    {
        reads += last >= first ? last - first + 1 : 0;
        m_inner.GetYRange(first, last, min, max);
    }
    void SetName(const std::string&) override {}
    void SetUnitX(const std::string&) override {}
    void SetUnitY(const std::string&) override {}
    std::string GetName() const override { return {}; }
    std::string GetUnitX() const override { return {}; }
    std::string GetUnitY() const override { return {}; }
    double GetY(unsigned i) const override { ++reads; return m_inner.GetY(i); }
    double GetX(unsigned i) const override { ++reads; return m_inner.GetX(i); }
    unsigned FindX(double x) const override { return m_inner.FindX(x); }
    double GetXMin() const override { return m_inner.GetXMin(); }
    double GetXMax() const override { return m_inner.GetXMax(); }
    bool LockWrite(unsigned) override { return true; }
    void UnlockWrite() override {}
    bool LockRead(unsigned) override { return true; }
    void UnlockRead() override {}
    void SortByX() override {}

private:
    const CData_DoubleTS& m_inner;
};

struct Call {
    char kind;  // 'M' move, 'L' line, 'D' dot
    int x, y;
    friend bool operator==(const Call& a, const Call& b) { return a.kind == b.kind && a.x == b.x && a.y == b.y; }
};

class RecordingSink final : public IPlotSink {
public:
    std::vector<Call> calls;
    void MoveTo(int x, int y) override { calls.push_back({'M', x, y}); }
    void LineTo(int x, int y) override { calls.push_back({'L', x, y}); }
    void Dot(int x, int y) override { calls.push_back({'D', x, y}); }
};

class CountingSink final : public IPlotSink {
public:
    uint64_t calls = 0;
    void MoveTo(int, int) override { ++calls; }
    void LineTo(int, int) override { ++calls; }
    void Dot(int, int) override { ++calls; }
};

// A frame of the given plot size showing x in [xMin, xMax] and y in [yMin, yMax].
inline PlotFrame Frame(int width, int height, double xMin, double xMax, double yMin, double yMax)
{
    PlotFrame frame;
    frame.left = 10;
    frame.top = 5;
    frame.right = 10 + width;
    frame.bottom = 5 + height;
    frame.xAxis.Calculate(xMin, xMax, width, true);
    frame.yAxis.Calculate(yMin, yMax, height, false);
    return frame;
}

}
