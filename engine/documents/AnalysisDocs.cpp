/*
 * Each document here owns one series and fills it the same way: Calculate copies its range of the
 * source, hands the copy to a numerical kernel and appends the resulting points, while
 * SetResultNames derives the names from those of the source. Smoothing, spectrum and histogram
 * take their parameters from the global settings in ReadSettings and keep them in members, so a
 * run works with the values read before it. The result of Calculate tells whether the kernel
 * finished; the points of a run that did not are appended all the same.
 */
#include "engine/documents/AnalysisDocs.h"

#include <memory>

#include "engine/analysis/CalcParams.h"
#include "engine/analysis/FftEngine.h"
#include "engine/analysis/Mtie.h"
#include "engine/analysis/TimeIntervalError.h"
#include "engine/data/CData_DoubleTS.h"
#include "engine/documents/AnalysisCommandIds.h"
#include "engine/documents/CalcSeries.h"
#include "engine/settings/ZelvaneIIISettings.h"

namespace {

// Runs the kernel on a copy of the range and appends its points to the document's series; the kernel's
// verdict is the result.
template <class Kernel>
bool ComputeCurve(CDocCalc& doc, IData& source, analysis::SampleRange range, Kernel kernel)
{
    // The kernel runs to its end inside this call, so the lambdas of the callers may hold
    // references to their own locals, such as the CallerControl.
    const RangeSamples samples = CopyRange(source, range);
    analysis::Curve curve;
    const bool done = kernel(samples, curve);
    AppendCurve(*doc.GetData(), curve);
    return done;
}

void NameResult(CDocCalc& doc, analysis::Analysis analysis, IData& source, bool percentHistogram = false)
{
    SetNames(*doc.GetData(), analysis::ResultNames(analysis, NamesOf(source), percentHistogram));
}

// The points of a curve whose calculation may stop early: whatever was computed stays. Data that hold a value
// that is no finite number give no curve, and the user is told.
bool KeepPoints(CDocCalc& doc, const analysis::CurveResult& result, analysis::Curve& curve)
{
    // The points are taken over before the status is looked at, so a stopped run keeps its partial
    // curve although the result is false. Only Done counts as success.
    curve = result.points;
    if (result.status == analysis::CalcStatus::NotFinite)
        doc.ReportFailure(L"The data hold values that are not numbers. Can not calculate function");
    return result.status == analysis::CalcStatus::Done;
}

unsigned UintSetting(int id, unsigned value)
{
    // The parameter doubles as the buffer of the exchange: the caller's default goes in and is
    // what comes back if the exchange writes nothing.
    g_settings.ExchangeUint(id, &value, false, false);
    return value;
}

}

// --- smoothing ----------------------------------------------------------------------------------------------

CSmoothDoc::CSmoothDoc() : CDocCalc(L"Smooth", DocTypeSmooth)
{
    AddSeries(std::make_unique<CData_DoubleTS>());
}

void CSmoothDoc::GetAnalysisCommands(std::vector<UINT>& commands)
{
    // The assignment replaces whatever the caller's vector held; it does not append.
    commands = {ID_CALC_SMOOTH, ID_CALC_HISTOGRAM};
}

void CSmoothDoc::ReadSettings()
{
    m_window = UintSetting(SmoothWindow, 10);
}

bool CSmoothDoc::Calculate(IData* source)
{
    CallerControl control(*this);
    return ComputeCurve(*this, *source, Range(), [&](const RangeSamples& samples, analysis::Curve& curve) {
        return analysis::CalcParams(samples.x, samples.y, curve, &control).MovingAverage(m_window);
    });
}

void CSmoothDoc::SetResultNames(IData* source)
{
    NameResult(*this, analysis::Analysis::Smooth, *source);
}

// --- spectrum -----------------------------------------------------------------------------------------------

CFftDoc::CFftDoc() : CDocCalc(L"FFT", DocTypeFft)
{
    AddSeries(std::make_unique<CData_DoubleTS>());
}

void CFftDoc::ReadSettings()
{
    // Each default is set again before its exchange, so that a choice from an earlier run is not
    // carried over. The window passes through an unsigned because the exchange works on that type,
    // while the member is an int.
    unsigned window = analysis::FftWindowRectangular;
    g_settings.ExchangeEnum(FftWindow, &window, false, false);
    m_window = static_cast<int>(window);
    m_autoLength = true;
    g_settings.ExchangeBool(FftAutoLength, &m_autoLength, false, false);
    m_length = UintSetting(FftLength, 512);
}

bool CFftDoc::Calculate(IData* source)
{
    CallerControl control(*this);
    return ComputeCurve(*this, *source, Range(), [&](const RangeSamples& samples, analysis::Curve& curve) {
        return analysis::CalcParams(samples.x, samples.y, curve, &control).FftSpectrum(m_window, m_autoLength,
                                                                                         m_length);
    });
}

void CFftDoc::SetResultNames(IData* source)
{
    NameResult(*this, analysis::Analysis::Fft, *source);
}

// --- histogram ----------------------------------------------------------------------------------------------

CHistDoc::CHistDoc() : CDocCalc(L"Histogram", DocTypeHistogram)
{
    AddSeries(std::make_unique<CData_DoubleTS>());
}

void CHistDoc::ReadSettings()
{
    m_bins = UintSetting(HistogramBins, 55);
    unsigned mode = 0;
    g_settings.ExchangeEnum(HistogramMode, &mode, false, false);
    m_percent = mode != 0;
}

bool CHistDoc::Calculate(IData* source)
{
    CallerControl control(*this);
    return ComputeCurve(*this, *source, Range(), [&](const RangeSamples& samples, analysis::Curve& curve) {
        return analysis::CalcParams(samples.x, samples.y, curve, &control).Histogram(m_bins, m_percent);
    });
}

void CHistDoc::SetResultNames(IData* source)
{
    // The percent flag goes into the names, and only ReadSettings sets it. Names made before the
    // settings are read would describe the mode of the previous run.
    NameResult(*this, analysis::Analysis::Histogram, *source, m_percent);
}

// --- time interval error ------------------------------------------------------------------------------------

CRtieDoc::CRtieDoc() : CDocCalc(L"RTIE", DocTypeRtie)
{
    AddSeries(std::make_unique<CData_DoubleTS>());
}

bool CRtieDoc::Calculate(IData* source)
{
    return ComputeCurve(*this, *source, Range(), [](const RangeSamples& samples, analysis::Curve& curve) {
        // This kernel gets no control object and reports no status, so the calculation counts as
        // done even for an empty range.
        curve = analysis::ComputeRtie(samples.x, samples.y);
        return true;
    });
}

void CRtieDoc::SetResultNames(IData* source)
{
    NameResult(*this, analysis::Analysis::Rtie, *source);
}

CMtieDoc::CMtieDoc() : CDocCalc(L"MTIE", DocTypeMtie)
{
    AddSeries(std::make_unique<CData_DoubleTS>());
}

bool CMtieDoc::Calculate(IData* source)
{
    CallerControl control(*this);
    return ComputeCurve(*this, *source, Range(), [&](const RangeSamples& samples, analysis::Curve& curve) {
        // An empty range has no first or last time, and front() and back() on an empty vector are
        // undefined. The document then gets no points and the result is false.
        if (samples.x.empty())
            return false;
        return KeepPoints(*this, analysis::ComputeMtie(samples.y, samples.x.front(), samples.x.back(), control), curve);
    });
}

void CMtieDoc::SetResultNames(IData* source)
{
    NameResult(*this, analysis::Analysis::Mtie, *source);
}

CMrtieDoc::CMrtieDoc() : CDocCalc(L"MRTIE", DocTypeMrtie)
{
    AddSeries(std::make_unique<CData_DoubleTS>());
}

bool CMrtieDoc::Calculate(IData* source)
{
    CallerControl control(*this);
    return ComputeCurve(*this, *source, Range(), [&](const RangeSamples& samples, analysis::Curve& curve) {
        // All times are passed on here, not just the first and last as for MTIE, because removing
        // the frequency offset needs the time of each sample.
        return KeepPoints(*this, analysis::ComputeMrtie(samples.x, samples.y, control), curve);
    });
}

void CMrtieDoc::SetResultNames(IData* source)
{
    NameResult(*this, analysis::Analysis::Mrtie, *source);
}
