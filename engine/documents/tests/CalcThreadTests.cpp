#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <new>
#include <stdexcept>

#include "engine/data/CData.h"
#include "engine/data/CData_DoubleTS.h"
#include "engine/documents/CDocCalc.h"
#include "engine/documents/tests/CalcTestSupport.h"
#include "engine/settings/ZelvaneIIISettings.h"

// GCC takes the destroying delete of a document for a release that does not match its allocation.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

const CString kBusyText = L"Can't close document while it is busy";

// An analysis whose worker can be held at its first step or inside the calculation, and whose calculation
// can fail or run until it is cancelled. It adds one point.
class GatedDoc : public CDocCalc {
public:
    GatedDoc() : CDocCalc(L"Gated", DocTypeSmooth)
    {
        AddSeries(std::make_unique<CData_DoubleTS>());
        m_bAutoDelete = false;
    }

    void OnUpdateStart() override
    {
        if (startGate)
            startGate->Arrive();
        CDocCalc::OnUpdateStart();
    }

    bool Calculate(IData*) override
    {
        range = Range();
        if (calculateGate)
            calculateGate->Arrive();
        if (fail)
            fail();
        GetData()->Add(1.0, 0.0);
        return true;
    }

    Gate* startGate = nullptr;
    Gate* calculateGate = nullptr;
    std::function<void()> fail;
    analysis::SampleRange range;
};

// A series that keeps the deepest nesting of read locks it has seen.
class CountingSeries final : public CData<double, double> {
public:
    bool Add(double y, double x) override { return AddSample({x, y}); }
    double GetX(unsigned index) const override { return SampleAt(index).x; }
    unsigned FindX(double x) const override { return FindStoredX(x); }
    bool LockRead(unsigned timeoutMs) override
    {
        const int nested = ++m_depth;
        if (nested > deepest.load())
            deepest.store(nested);
        return CData::LockRead(timeoutMs);
    }
    void UnlockRead() override
    {
        CData::UnlockRead();
        --m_depth;
    }

    std::atomic<int> deepest{0};

private:
    std::atomic<int> m_depth{0};
};

class CountingSourceDoc : public CDocBase {
public:
    CountingSourceDoc() : CDocBase(L"SingleShot", DocTypeSingleShot)
    {
        auto series = std::make_unique<CountingSeries>();
        counting = series.get();
        AddSeries(std::move(series));
        m_bAutoDelete = false;
    }
    CountingSeries* counting;
};

std::unique_ptr<CDocBase> FrequencySource(size_t count)
{
    std::unique_ptr<CDocBase> source = NewDocument(DocTypeSingleShot);
    Fill(*source->GetData(), EvenTimes(count, 1e-3), Noise(count, 10e6, 1.0), "Frequency", "s", "Hz");
    return source;
}

class Calculation : public testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_FALSE(IsCalculationRunning());
        g_settings.DeleteAll();
    }

    MessageBoxLog boxes;
};

}

// --- busy and closing ---------------------------------------------------------------------------------------

enum class HeldAt { Start, Calculate };

class ClosingDuringCalculation : public Calculation, public testing::WithParamInterface<HeldAt> {};

// Both documents are marked busy by the thread that starts the calculation, so neither can be closed from
// the moment SetSource returns until the worker has finished.
TEST_P(ClosingDuringCalculation, IsRefusedForBothDocuments)
{
    HintRecorder sourceViews, analysisViews;
    std::unique_ptr<CDocBase> source = FrequencySource(100);
    GatedDoc analysis;
    source->AddView(&sourceViews);
    analysis.AddView(&analysisViews);
    Gate gate;
    (GetParam() == HeldAt::Start ? analysis.startGate : analysis.calculateGate) = &gate;

    ASSERT_TRUE(analysis.SetSource(source.get()));
    if (GetParam() == HeldAt::Calculate)
        gate.WaitForArrival();
    EXPECT_TRUE(analysis.IsBusy());
    EXPECT_TRUE(source->IsBusy());
    EXPECT_EQ(g_calcDoc.load(), &analysis);
    analysis.OnCloseDocument();
    source->OnCloseDocument();
    EXPECT_EQ(analysisViews.Closings() + sourceViews.Closings(), 0);
    EXPECT_EQ(boxes.Texts(), std::vector<CString>(2, kBusyText));

    gate.Open();
    WaitUntilIdle(analysis);
    EXPECT_FALSE(source->IsBusy());
    source->OnCloseDocument();
    analysis.OnCloseDocument();
    EXPECT_EQ(analysisViews.Closings() + sourceViews.Closings(), 2);
}

INSTANTIATE_TEST_SUITE_P(Calculation, ClosingDuringCalculation, testing::Values(HeldAt::Start, HeldAt::Calculate),
                         [](const testing::TestParamInfo<HeldAt>& info) {
                             return info.param == HeldAt::Start ? "WhileItStarts" : "WhileItRuns";
                         });

TEST_F(Calculation, OnlyOneRunsAtATime)
{
    std::unique_ptr<CDocBase> firstSource = FrequencySource(10);
    std::unique_ptr<CDocBase> secondSource = FrequencySource(10);
    GatedDoc first, second;
    Gate gate;
    first.startGate = &gate;
    ASSERT_TRUE(first.SetSource(firstSource.get()));

    EXPECT_FALSE(second.SetSource(secondSource.get()));
    EXPECT_FALSE(first.SetSource(firstSource.get()));
    EXPECT_FALSE(second.IsBusy());
    EXPECT_FALSE(secondSource->IsBusy());
    EXPECT_TRUE(second.GetTitle().IsEmpty());
    EXPECT_EQ(g_calcDoc.load(), &first);

    gate.Open();
    WaitUntilIdle(first);
    EXPECT_FALSE(firstSource->IsBusy());
    ASSERT_TRUE(second.SetSource(secondSource.get()));
    WaitUntilIdle(second);
    EXPECT_EQ(second.GetData()->GetCount(), 1u);
}

// The worker is inside the derived class's Calculate, which reads the derived class's members after the
// gate opens: the delete must wait for it before any of them is destroyed (the thread sanitizer sees it).
TEST_F(Calculation, DeletingADocumentWhoseCalculationRunsWaitsForTheWorkerFirst)
{
    std::unique_ptr<CDocBase> source = FrequencySource(10);
    auto analysis = std::make_unique<GatedDoc>();
    Gate gate;
    analysis->calculateGate = &gate;
    std::atomic<int> calls{0};
    analysis->fail = [&calls] { ++calls; };
    ASSERT_TRUE(analysis->SetSource(source.get()));
    gate.WaitForArrival();
    gate.Open();
    std::unique_ptr<CDocBase> asBase(analysis.release());
    asBase.reset();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_FALSE(source->IsBusy());
}

TEST_F(Calculation, DocumentIsNeverItsOwnSource)
{
    GatedDoc analysis;
    EXPECT_FALSE(analysis.SetSource(&analysis));
    EXPECT_FALSE(analysis.SetSource(nullptr));
    EXPECT_FALSE(analysis.IsBusy());
    EXPECT_FALSE(IsCalculationRunning());
}

// --- failures, cancel, progress -----------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    std::function<void()> fail;
    const wchar_t* message;
};

class FailingCalculation : public Calculation, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailingCalculation, EndsWithBothDocumentsFreeAndTellsTheUser)
{
    HintRecorder views;
    std::unique_ptr<CDocBase> source = FrequencySource(10);
    GatedDoc analysis;
    analysis.AddView(&views);
    analysis.fail = GetParam().fail;
    ASSERT_TRUE(analysis.SetSource(source.get()));
    WaitUntilIdle(analysis);

    EXPECT_FALSE(source->IsBusy());
    EXPECT_EQ(views.Hints().back(), DocHintFinished);
    EXPECT_EQ(boxes.Texts(), std::vector<CString>{GetParam().message});
    // The source's lock is free again: a capture could clear it.
    ASSERT_TRUE(source->LockWrite(0));
    source->UnlockWrite();
}

INSTANTIATE_TEST_SUITE_P(
    Calculation, FailingCalculation,
    testing::Values(FailureCase{"OutOfMemory", [] { throw std::bad_alloc(); }, L"Not enough memory for this calculation"},
                    FailureCase{"Exception", [] { throw std::runtime_error("x"); }, L"The calculation failed"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// An overlapping Allan deviation evaluated at every factor of a million samples would run for hours: cancel
// ends it at the next factor, keeps what it has, and the next start computes again.
TEST_F(Calculation, CancelEndsALongCalculationAndLeavesBothDocumentsUsable)
{
    g_settings.DefineSettings();
    unsigned everyFactor = 4294967295u;
    g_settings.ExchangeUint(ExactCalculationLimit, &everyFactor, true, false);
    HintRecorder views;
    std::unique_ptr<CDocBase> source = FrequencySource(1000000);
    std::unique_ptr<CDocCalc> analysis = NewAnalysis(DocTypeOverlappingAdev);
    analysis->AddView(&views);

    ASSERT_TRUE(analysis->SetSource(source.get()));
    views.WaitFor(DocHintProgress);
    analysis->Cancel();
    WaitUntilIdle(*analysis);
    EXPECT_LT(analysis->GetData()->GetCount(), 1000000u / 12);
    EXPECT_EQ(views.Hints().back(), DocHintFinished);
    EXPECT_FALSE(source->IsBusy());

    analysis->SetRange(0, 999);
    ASSERT_TRUE(analysis->SetSource(source.get()));
    WaitUntilIdle(*analysis);
    EXPECT_EQ(analysis->GetData()->GetCount(), 1000u / 12);
}

TEST_F(Calculation, ProgressReachesTheViewsBetweenStartAndEnd)
{
    HintRecorder views;
    std::unique_ptr<CDocBase> source = NewDocument(DocTypeTie);
    Fill(*source->GetData(), EvenTimes(1 << 16, 1e-3), Noise(1 << 16, 0, 1e-9), "TIE", "s", "s");
    std::unique_ptr<CDocCalc> analysis = NewAnalysis(DocTypeMtie);
    analysis->AddView(&views);
    ASSERT_TRUE(analysis->SetSource(source.get()));
    WaitUntilIdle(*analysis);

    const std::vector<LPARAM> hints = views.Hints();
    ASSERT_GE(hints.size(), 4u);
    EXPECT_EQ(hints.front(), DocHintStarted);
    EXPECT_EQ(hints[1], DocHintProgress);
    EXPECT_EQ(hints[hints.size() - 2], DocHintDataChanged);
    EXPECT_EQ(hints.back(), DocHintFinished);
    EXPECT_DOUBLE_EQ(analysis->GetProgress(), 1.0);
    EXPECT_FALSE(analysis->IsModified());
}

// --- the source's lock and range ----------------------------------------------------------------------------

// The calculation holds the source's read lock once; a second read lock on the same thread would wait for a
// capture that queues for the write lock in between, and that capture waits for the first one.
TEST_F(Calculation, SpectrumReadLocksTheSourceOnlyOnce)
{
    CountingSourceDoc source;
    Fill(*source.counting, EvenTimes(1000, 1e-3), Noise(1000, 1, 0.1), "Voltage", "s", "V");
    std::unique_ptr<CDocCalc> analysis = NewAnalysis(DocTypeFft);
    ASSERT_TRUE(analysis->SetSource(&source));
    WaitUntilIdle(*analysis);
    EXPECT_EQ(source.counting->deepest.load(), 1);
    EXPECT_EQ(analysis->GetData()->GetCount(), 256u);
}

struct RangeCase {
    unsigned samples, first, last;
    analysis::SampleRange expected;
};

class SourceRange : public Calculation, public testing::WithParamInterface<RangeCase> {};

TEST_P(SourceRange, IsClampedToTheSamples)
{
    std::unique_ptr<CDocBase> source = FrequencySource(GetParam().samples);
    GatedDoc analysis;
    analysis.SetRange(GetParam().first, GetParam().last);
    ASSERT_TRUE(analysis.SetSource(source.get()));
    WaitUntilIdle(analysis);
    EXPECT_EQ(analysis.range, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Calculation, SourceRange,
                         testing::Values(RangeCase{0, 0, 0xFFFFFFFFu, {0, 0}},      // empty source, all samples
                                         RangeCase{0, 0, 1, {0, 0}},                // empty source, cursor range
                                         RangeCase{10, 0, 0xFFFFFFFFu, {0, 10}},    // all samples
                                         RangeCase{10, 3, 20, {3, 7}},              // last beyond the source
                                         RangeCase{10, 6, 5, {0, 0}},               // first after last
                                         RangeCase{10, 10, 12, {0, 0}}));           // first beyond the source
